/*
 * Simulates an administrable server for tests: a table file sets its state, the console calls
 * services that read and change that state, and text commands steer and inspect the run.
 * CreerServeurAdministre feeds the table to TServeurAdministre::Traiter, then Offrir creates the
 * services on the interlocutor, and later commands go through Traiter again. The services hold
 * references to the one TEtatServeur inside TServeurAdministre, so it has to outlive them. A login
 * runs InitialiserLogin, IdentifierUtilisateur, AuthentifierUtilisateur, then SeLoguer, each step
 * leaning on what the previous one left in the state. The peer can also act as a starting server
 * that signals itself to a console.
 */
#include "tests/peers/ServeurAdministrePair.h"

#include "administration/delegations/NotifAS_IntegrationWsFed.h"
#include "administration/servers/InterfaceSignalementServeursAdministrables.h"
#include "application/DarudEreraduJournalEvenement.h"
#include "application/IdentiteInformationApplication.h"
#include "application/ImplDossierSpecial.h"
#include "application/ImplInformationApplicationCommuneKorva.h"
#include "communication/ConnecteurServiceCommunication.h"
#include "communication/DeclProxyNotification.h"
#include "communication/InterlocuteurServiceCommunication.h"
#include "communication/InvocateurInterlocuteur.h"
#include "communication/MessagesInterlocuteur.h"
#include "communication/OptionsServicesDeclarees.h"
#include "communication/ProxyGeneriqueServiceInvocable.h"
#include "communication/SerialisationAuto.h"
#include "communication/ServiceInvocable.h"
#include "communication/UtilitaireInterlocuteursDistants.h"
#include "foundation/declarations/I_ClientSvcMaj.h"
#include "foundation/declarations/I_DossierSpecial.h"
#include "foundation/declarations/I_MessagesServeur.h"
#include "foundation/declarations/KtPatience.h"
#include "foundation/declarations/NotifAS_AdministrationApplicatifServeur.h"
#include "foundation/declarations/NotifAS_IntegrationEduConnect.h"
#include "foundation/declarations/NotifAS_IntegrationSaml.h"
#include "foundation/declarations/ServiceASAuthentification.h"
#include "foundation/declarations/ServiceASConnexionServeurSecondaire.h"
#include "foundation/declarations/ServiceASPublicationDataServeurHttp.h"
#include "foundation/declarations/ServiceAdministrationApplicatifServeur.h"
#include "foundation/declarations/ServiceFournisseurJournalEvenements.h"
#include "foundation/services/AttenteBloquante.h"
#include "foundation/system/OffuscationMemoire.h"
#include "foundation/text/Chaine.h"
#include "foundation/text/EmpreinteLogin.h"
#include "platform/rtl/Aleatoire.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Hexadecimal.h"
#include "platform/rtl/InterfacesGenerees.h"
#include "platform/rtl/OrdreOctets.h"
#include "serialization/json/I_RefJsonObject.h"
#include "serialization/parameters/PersistanceInfosServeursAdministres.h"
#include "serialization/xml/XMLUtils.h"
#include "sessions/identities/ExceptionsServiceASAuthentification.h"
#include "sessions/identities/ServiceASGestionUtilisateurs.h"
#include "sessions/passwords/DefiLogin.h"
#include "tests/peers/GroupesServicesPair.h"
#include "tests/peers/ProtocolePairServeur.h"
#include "windows/Chiffrement.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include <unistd.h>

using namespace pair_serveur;

namespace {

// Splits with getline, which keeps empty fields in the middle but yields none after a final
// separator. With a comma, "a,,b" gives three fields, "a,b," gives two and an empty text gives
// none, so callers test the size before they index.
std::vector<std::string> Champs(const std::string& ATexte, char ASeparateur) {
    std::vector<std::string> r;
    std::string champ;
    std::istringstream flux(ATexte);
    while (std::getline(flux, champ, ASeparateur))
        r.push_back(champ);
    return r;
}

// Table and command texts are UTF-8 bytes, while the state and the services use String; commands
// convert here on the way in and Etat converts back on the way out.
String U(const std::string& ATexte) {
    return plateforme::DeUtf8(ATexte);
}

std::string Hexa(const TBytes& AOctets) {
    return plateforme::EnUtf8(plateforme::OctetsEnHexa(AOctets.data(), AOctets.size(), false));
}

TBytes Aleatoires(size_t ATaille) {
    TBytes r(ATaille);
    Chiffrement::RemplirAleatoire(r.data(), static_cast<uint32_t>(r.size()));
    return r;
}

// Any other text, the empty one included, counts as no.
bool Oui(const std::string& AValeur) {
    return AValeur == "1" || AValeur == "oui";
}

// One account the peer accepts. The clear password is kept because ChiffreurDe has to derive the
// login cipher from it, with the salt and the two option codes, as the console does from what the
// user types.
struct TUtilisateurPair {
    String Login;
    String MotDePasse;
    uint32_t CodeLogin = 3; // case and accents ignored
    uint32_t CodeMotDePasse = 0;
    String Sel;
    uint32_t Ident = 0;
    bool Autorise = true;
};

// Offrir reads this to decide whether the authentication services exist at all;
// AuthentificationNecessaire then reads it on each call to choose between an automatic answer and
// the login with a challenge.
enum class TModeAuthentification { Aucune, Automatique, Identifiants };

// One event of the peer's journal, its date as the text it is served with (a test may make it
// malformed).
struct TEvenementJournalPair {
    // Kept as text and written unchanged into the page, so that journaldate can serve a date that
    // does not parse.
    String Date;
    std::vector<String> Categories;
    String Statut;
    String Message;
};

// What a fresh peer's current journal holds.
std::vector<std::vector<TEvenementJournalPair>> JournalInitial() {
    // All three events share one date, which leaves their position in the page as what tells them
    // apart.
    const String date = u"2026-01-15T10:30:00.000Z";
    // The outer braces make the list of pages and the next ones its single page, so a fresh peer
    // has page 0 with three events and no older page.
    return {{
        {date, {u"HIST"}, u"0", u"Démarrage du serveur"},
        {date, {u"SECURITE"}, u"1", u"Tentative de connexion refusée"},
        {date, {u"HIST"}, u"2", u"Arrêt de la publication"},
    }};
}

// Everything the simulated server knows, shared by reference between the services and the command
// handler. The first part is set by table lines or later commands, the armed part is used up by
// one call, and the run part records what the console did so that Etat can report it.
struct TEtatServeur {
    // The table.
    TModeAuthentification Mode = TModeAuthentification::Identifiants;
    std::vector<TUtilisateurPair> Utilisateurs;
    TBytes CleAutomatique;
    // Makes InitialiserLogin return an empty challenge, the same answer as when the number of
    // failed attempts has been reached.
    bool DefiVide = false;
    bool ReponseForgee = false;
    bool NecessiteSuperAdministrateur = false;
    uint8_t Hebergement = 0;
    uint8_t BaseUtilisateurs = 0;
    // Zero means no limit. Otherwise, once Echecs reaches this number, InitialiserLogin hands out
    // no further challenge.
    int TentativesMax = 0;
    bool ServicesSousCleFixe = false;
    std::string Application; // "module\tproduit\tgenre\tversion\tplateforme\tpays", or empty
    // The component of the list of administrable servers and the service identifier of the
    // peer's entry there; empty for no entry.
    std::string ComposantListe, ServiceListe;
    // Armed for one call.
    bool EchecArme = false;
    String MessageEchec;
    bool RefusArme = false;
    String MessageRefus;
    // The run.
    TBytes Alea;
    // The opaque data of the last automatic answer, which SeLoguer accepts just as it accepts the
    // login challenge.
    TBytes DonneesAutomatiques;
    // Index into Utilisateurs, or -1 for none. IdentifierUtilisateur sets it and
    // AuthentifierUtilisateur relies on it, which holds because accounts are added at the end and
    // not removed.
    int UtilisateurIdentifie = -1;
    // Counts the failed proofs since the last successful one; AuthentifierUtilisateur resets it to
    // zero when an authorised user proves the password.
    int Echecs = 0;
    int SessionsOuvertes = 0;
    int Delogues = 0;
    std::vector<std::string> Appels;
    // Hexadecimal form of the last key given to InstallerCle, for a test to compare with the
    // console's own key; empty after SeDeloguer.
    std::string DerniereCle;
    bool HebergementDemande = false;
    bool Arrete = false;
    String Nom, Descriptif;
    bool RapportErreur = false;
    String SuperAdministrateurCree;
    // The journal: its pages, page 0 the current one; the last page asked ("<index>:<categories>"
    // or "extraction:<fields>") and every page asked, in order.
    std::vector<std::vector<TEvenementJournalPair>> PagesJournal = JournalInitial();
    std::string DernierJournal;
    std::vector<std::string> DemandesJournal;
    TypeParametresConnexion ParametresSecondaire{u"127.0.0.1", 8092};
    TypeInfosEtatConnexionServeur EtatSecondaire;
    String LoginSecondaire;
    TypeInfosPublicationDataServeurHttp Publication;
    // "panne <method> <message>": the next call of that method raises EErreurPairServeur.
    std::map<std::string, String> Pannes;
};

// Every call is recorded; one armed to fail raises before it acts.
void Appeler(TEtatServeur& AEtat, const char* AMethode) {
    // Recorded before the fault is looked up, so a call that is made to fail still shows in Etat.
    AEtat.Appels.emplace_back(AMethode);
    const auto panne = AEtat.Pannes.find(AMethode);
    if (panne == AEtat.Pannes.end()) return;
    // The message is copied out before the erase, which destroys the map entry that holds it.
    // Erasing before the throw makes the fault hit one call: the next call of the same method goes
    // through.
    const String message = panne->second;
    AEtat.Pannes.erase(panne);
    throw EErreurPairServeur(message);
}

// The channel key (or none, for an empty one) on the channel toward every interlocutor the
// peer knows: the console it serves.
void InstallerCle(TInterlocuteurServiceCommunication* AObjet, TEtatServeur& AEtat,
                  const TBytes& ACle) {
    // The key goes to the connected interlocutors at the time of the call; one that connects later
    // is not reached by it.
    for (const Ref<IInterlocuteur>& i : AObjet->GetInterlocuteursConnectes())
        UtilitaireInterlocuteursDistants::TransmettreCleCanal(i.Get(), ACle);
    AEtat.DerniereCle = Hexa(ACle);
}

// The authentication services run under the fixed key because they are called before a channel key
// exists, and because their own answers are what deliver or remove that key.
int32_t OptionsAuthentification() {
    return static_cast<int32_t>(MSG_CHIFFREMENT_FIXE);
}

// Zero adds no option, which leaves these services to the channel's ordinary protection; "services
// fixe" puts them under the fixed key instead.
int32_t OptionsAdministration(const TEtatServeur& AEtat) {
    return AEtat.ServicesSousCleFixe ? static_cast<int32_t>(MSG_CHIFFREMENT_FIXE) : 0;
}

// The answer's clear form: the user id (little-endian), whether a first super-administrator
// is needed, then the secret.
TBytes ReponseEnClair(uint32_t AIdent, bool ANecessiteCreation, const TBytes& ASecret) {
    // The five leading bytes are four for the id and one for the flag. With id 258, a needed
    // creation and a 32-byte secret the result has 37 bytes and starts 02 01 00 00 01; the secret
    // begins at offset 5.
    TBytes r(5 + ASecret.size());
    plateforme::EcrireLE32(r.data(), AIdent);
    r[4] = ANecessiteCreation ? 1 : 0;
    std::copy(ASecret.begin(), ASecret.end(), r.begin() + 5);
    return r;
}

// Undecipherable under any AES key: not a whole number of blocks.
TBytes ReponseForgee() {
    // An AES block has 16 bytes, so a length of 15 cannot be a sequence of whole blocks, whatever
    // the bytes hold.
    return TBytes(15, 0xA5);
}

// The server's side of the login. Its calls form a sequence through the shared state:
// InitialiserLogin stores the challenge, IdentifierUtilisateur picks the account,
// AuthentifierUtilisateur checks the proof and installs the channel key, and SeLoguer gives the
// session token. In automatic mode AuthentificationNecessaire takes the place of the first three.
class TServiceAuthentificationPair : public TServiceInvocable,
                                     public virtual IServiceASAuthentification {
    KT_CLASSE(TServiceAuthentificationPair, TServiceInvocable)
public:
    TServiceAuthentificationPair(TInterlocuteurServiceCommunication* AObjet, TEtatServeur* AEtat)
        : TServiceInvocable(AObjet->GetListeProxies()), FObjet(AObjet), FEtat(*AEtat) {}

    // Answers with the encrypted secret in automatic mode and with empty bytes in identifier mode,
    // which sends the console on to the challenge. The hosting flag is stored for Etat and does
    // not change the answer.
    TBytes AuthentificationNecessaire(bool ACasHeberge, TBytes& ADonneesOpaques) override {
        Appeler(FEtat, "AuthentificationNecessaire");
        FEtat.HebergementDemande = ACasHeberge;
        ADonneesOpaques.clear();
        if (FEtat.Mode != TModeAuthentification::Automatique) return {};
        // Sixteen fresh bytes identify this automatic login. They are stored before the forged
        // answer may return, so the opaque data is the same kind in both cases.
        FEtat.DonneesAutomatiques = Aleatoires(16);
        ADonneesOpaques = FEtat.DonneesAutomatiques;
        // Returning here skips InstallerCle: the console cannot read the answer, so it would not
        // know a new key.
        if (FEtat.ReponseForgee) return ReponseForgee();
        // The secret travels inside the encrypted answer and also becomes the channel key on this
        // side, so both ends hold the same 32 bytes once the console has decrypted it.
        const TBytes secret = Aleatoires(32);
        const Ref<IChiffreur> chiffreur =
            Chiffrement::CreerChiffreurAES(FEtat.CleAutomatique, TBytes());
        const TBytes reponse =
            chiffreur->Chiffrer(ReponseEnClair(0, FEtat.NecessiteSuperAdministrateur, secret));
        InstallerCle(FObjet, FEtat, secret);
        return reponse;
    }

    TBytes InitialiserLogin() override {
        Appeler(FEtat, "InitialiserLogin");
        // Clearing first matters when no challenge is granted: an older one would otherwise remain
        // valid for AuthentifierUtilisateur and SeLoguer.
        FEtat.Alea.clear();
        // With a limit of 3, a call that finds Echecs at 2 still gets a challenge and one that
        // finds it at 3 gets empty bytes. The test on a positive limit keeps the default of 0 from
        // blocking the first attempt.
        if (FEtat.DefiVide || (FEtat.TentativesMax > 0 && FEtat.Echecs >= FEtat.TentativesMax))
            return {};
        FEtat.Alea = Aleatoires(32);
        return FEtat.Alea;
    }

    TypeReponseIdentificationASUtilisateur
    IdentifierUtilisateur(TBytes& ADonneesOpaques,
                          const TBytes& AEmpreinteLoginOffusquee) override {
        // Finds the account by comparing digests, since the login itself is not sent, then returns
        // what the console needs to derive the same cipher: both comparison modes and the password
        // salt.
        Appeler(FEtat, "IdentifierUtilisateur");
        // The digest may come clear or obfuscated (its seed travels with it).
        TBytes empreinte = AEmpreinteLoginOffusquee;
        if (empreinte.size() != 32 &&
            !OffuscationMemoire::EssayerDesoffusquer(AEmpreinteLoginOffusquee, empreinte))
            empreinte.clear();
        // Forgets the account of an earlier attempt before searching, so that a failed search
        // cannot leave it selected.
        FEtat.UtilisateurIdentifie = -1;
        // The loop does not stop at the first match: if two accounts have the same login digest,
        // the one added last is chosen.
        for (size_t i = 0; i < FEtat.Utilisateurs.size(); ++i)
            if (!empreinte.empty() &&
                EmpreinteLogin::EmpreinteTexteLogin(FEtat.Utilisateurs[i].Login) == empreinte)
                FEtat.UtilisateurIdentifie = static_cast<int>(i);
        TypeReponseIdentificationASUtilisateur r;
        // The caller must return the challenge as its opaque data. A wrong value is treated like
        // an unknown login: no account stays selected, and the next AuthentifierUtilisateur counts
        // a failure.
        if (FEtat.UtilisateurIdentifie < 0 || ADonneesOpaques != FEtat.Alea) {
            // Nothing tells an unknown login from a known one.
            FEtat.UtilisateurIdentifie = -1;
            r.ModeComparaisonLogin = OffuscationMemoire::CodeStockageEnMode(3);
            // Eight random bytes give a salt of 16 hexadecimal digits, the same form as the one
            // CreerPremierSuperAdministrateur makes. The temporary bytes live until the end of the
            // full expression, so the pointer stays valid during the conversion.
            r.AleaPourEmpreinteMotDePasse = TypeMotDePasseOffusque::Create(
                plateforme::OctetsEnHexa(Aleatoires(8).data(), 8, true));
            return r;
        }
        const TUtilisateurPair& u =
            FEtat.Utilisateurs[static_cast<size_t>(FEtat.UtilisateurIdentifie)];
        r.ModeComparaisonLogin = OffuscationMemoire::CodeStockageEnMode(u.CodeLogin);
        r.ModeComparaisonMotDePasse = OffuscationMemoire::CodeStockageEnMode(u.CodeMotDePasse);
        r.AleaPourEmpreinteMotDePasse = TypeMotDePasseOffusque::Create(u.Sel);
        return r;
    }

    TBytes AuthentifierUtilisateur(TBytes& ADonneesOpaques,
                                   const TBytes& AReponseDefiAuthentification) override {
        // The proof is the challenge encrypted under a cipher derived from login, password and
        // salt. The peer derives the same cipher, decrypts and compares, then uses that cipher
        // again for its own answer.
        Appeler(FEtat, "AuthentifierUtilisateur");
        // The exchange disarms the failure before raising it, so one "echec" command fails one
        // call. It comes ahead of the checks and leaves Echecs as it was.
        if (std::exchange(FEtat.EchecArme, false))
            throw ESAEchecAuthentification(FEtat.MessageEchec);
        // The empty challenge has to be refused explicitly: after InitialiserLogin granted none,
        // empty opaque data would equal it.
        if (FEtat.UtilisateurIdentifie < 0 || FEtat.Alea.empty() || ADonneesOpaques != FEtat.Alea) {
            ++FEtat.Echecs;
            return {};
        }
        const TUtilisateurPair& u =
            FEtat.Utilisateurs[static_cast<size_t>(FEtat.UtilisateurIdentifie)];
        const Ref<IChiffreur> chiffreur = ChiffreurDe(u);
        TBytes preuve;
        // A proof that cannot be decrypted and one that decrypts to other bytes are handled alike:
        // one more failure and an empty answer, with no hint of which it was.
        if (!chiffreur->EssayerDechiffrer(AReponseDefiAuthentification, preuve) ||
            preuve != FEtat.Alea) {
            ++FEtat.Echecs;
            return {};
        }
        // Reached once the password is proved, so an account without permission gets its own
        // exception instead of an empty answer. The failure count is neither raised nor reset on
        // this path.
        if (!u.Autorise) throw ESANonAutorise(String());
        FEtat.Echecs = 0;
        // The login has been accepted and the count reset, but no secret is made and the channel
        // key stays as it was.
        if (FEtat.ReponseForgee) return ReponseForgee();
        const TBytes secret = Aleatoires(32);
        const TBytes reponse = chiffreur->Chiffrer(
            ReponseEnClair(u.Ident, FEtat.NecessiteSuperAdministrateur, secret));
        // Its answer goes under the fixed key, so the channel key may take its place now.
        InstallerCle(FObjet, FEtat, secret);
        return reponse;
    }

    // Turns the opaque data of a finished exchange into a session token. A refusal is reported by
    // false and a message, not by an exception, and leaves the token zeroed.
    bool SeLoguer(const TBytes& ADonneesOpaques, TypeJetonLogin& AJetonObtenu,
                  String& AMessageRefus) override {
        Appeler(FEtat, "SeLoguer");
        AJetonObtenu = TGUID{};
        AMessageRefus.clear();
        // One "refus" command refuses one call, whatever data it brings; the exchange clears the
        // mark so that the next call is judged normally.
        if (std::exchange(FEtat.RefusArme, false)) {
            AMessageRefus = FEtat.MessageRefus;
            return false;
        }
        // Both stored values are empty until a login starts, so without the first test a caller
        // with empty data would match them.
        const bool connues =
            !ADonneesOpaques.empty() &&
            (ADonneesOpaques == FEtat.Alea || ADonneesOpaques == FEtat.DonneesAutomatiques);
        if (!connues) {
            AMessageRefus = u"Données de connexion inconnues.";
            return false;
        }
        // Counts the sessions granted over the whole run; SeDeloguer counts separately in Delogues
        // and does not lower this.
        ++FEtat.SessionsOuvertes;
        AJetonObtenu = plateforme::NouveauGuid();
        return true;
    }

    TypeModeDeverrouillageSpecialHebergement GetModeDeverrouillageSpecialHebergement() override {
        Appeler(FEtat, "GetModeDeverrouillageSpecialHebergement");
        return static_cast<TypeModeDeverrouillageSpecialHebergement>(FEtat.Hebergement);
    }

    TypeEtatBaseUtilisateurPrete BaseUtilisateursPrete() override {
        Appeler(FEtat, "BaseUtilisateursPrete");
        return static_cast<TypeEtatBaseUtilisateurPrete>(FEtat.BaseUtilisateurs);
    }

protected:
    // Declares the interface for all client types, with the fixed-key option described at
    // OptionsAuthentification.
    void DeclarerProxies() override {
        AjouterProxy(
            CreerProxy<IServiceASAuthentification>(TYPE_CLIENT_TOUS, OptionsAuthentification())
                .Get());
    }

private:
    // The cipher both sides derive, by the console's own function, so that the two ends
    // cannot drift apart.
    static Ref<IChiffreur> ChiffreurDe(const TUtilisateurPair& AUtilisateur) {
        // The login code becomes comparison options and the password code a yes or no: a code that
        // decodes to no options leaves the password as typed, any other has it normalised before
        // the digest.
        const TCompareOptions optionsLogin =
            OffuscationMemoire::CodeStockageEnMode(AUtilisateur.CodeLogin);
        const bool normaliser =
            !OffuscationMemoire::CodeStockageEnMode(AUtilisateur.CodeMotDePasse).EstVide();
        const TypeMotDePasseOffusque empreinte = EmpreinteLogin::EmpreinteMotDePasse(
            TypeMotDePasseOffusque::Create(AUtilisateur.MotDePasse),
            TypeMotDePasseOffusque::Create(AUtilisateur.Sel), normaliser);
        return DefiLogin::CreerChiffreurAuthentification(
            TypeLoginOffusque::Create(AUtilisateur.Login), optionsLogin, empreinte);
    }

    TInterlocuteurServiceCommunication* FObjet;
    TEtatServeur& FEtat;
};

// Holds the logout apart from the other authentication calls because it is declared without reply:
// the caller does not wait for an answer.
class TServiceAuthentificationAsyncPair : public TServiceInvocable,
                                          public virtual IServiceASAuthentificationAsync {
    KT_CLASSE(TServiceAuthentificationAsyncPair, TServiceInvocable)
public:
    TServiceAuthentificationAsyncPair(TInterlocuteurServiceCommunication* AObjet,
                                      TEtatServeur* AEtat)
        : TServiceInvocable(AObjet->GetListeProxies()), FObjet(AObjet), FEtat(*AEtat) {}

    void SeDeloguer() override {
        Appeler(FEtat, "SeDeloguer");
        ++FEtat.Delogues;
        // The empty key removes the channel key, and DerniereCle becomes empty with it. Without
        // this the channel would keep the key of a login that has ended.
        InstallerCle(FObjet, FEtat, TBytes());
    }

protected:
    void DeclarerProxies() override {
        AjouterProxy(CreerProxy<IServiceASAuthentificationAsync>(
                         TYPE_CLIENT_TOUS, OptionsAuthentification() | MSG_SANS_REPONSE, true)
                         .Get());
    }

private:
    TInterlocuteurServiceCommunication* FObjet;
    TEtatServeur& FEtat;
};

// The account service as the console sees it: the rules for generated passwords and the creation
// of the first super-administrator. Accounts created here join the same list the login searches.
class TServiceUtilisateursPair : public TServiceInvocable,
                                 public virtual IServiceASGestionUtilisateurs {
    KT_CLASSE(TServiceUtilisateursPair, TServiceInvocable)
public:
    TServiceUtilisateursPair(TInterlocuteurServiceCommunication* AObjet, TEtatServeur* AEtat)
        : TServiceInvocable(AObjet->GetListeProxies()), FEtat(*AEtat) {}

    void RecupererOptionsGenerationMotDePasse(
        TypeOptionsGenerationMotDePasse& AOptionsGenerationMotDePasse,
        int32_t& ATailleMinMotDePasse) override {
        Appeler(FEtat, "RecupererOptionsGenerationMotDePasse");
        // Fixed rules: at least one letter, at least one digit and a length of 8 or more. No table
        // line changes them.
        AOptionsGenerationMotDePasse = {OGMDP_AvecAuMoinsUneLettre, OGMDP_AvecAuMoinsUnChiffre};
        ATailleMinMotDePasse = 8;
    }

    // The two unnamed texts are ignored. The new account keeps the default codes of
    // TUtilisateurPair, is authorised at once and can log in with the next challenge.
    void CreerPremierSuperAdministrateur(String, String, const TypeLoginOffusque& ALogin,
                                         const TypeMotDePasseOffusque& AMotDePasse) override {
        Appeler(FEtat, "CreerPremierSuperAdministrateur");
        TUtilisateurPair u;
        u.Login = ALogin.EnClair();
        u.MotDePasse = AMotDePasse.EnClair();
        u.Sel = plateforme::OctetsEnHexa(Aleatoires(8).data(), 8, true);
        // Takes one more than the highest id in use: with ids 2 and 7 the new one is 8, and with
        // no accounts it stays 0.
        for (const TUtilisateurPair& autre : FEtat.Utilisateurs)
            u.Ident = std::max(u.Ident, autre.Ident + 1);
        FEtat.Utilisateurs.push_back(u);
        // Later login answers stop asking for the creation, as the flag is read each time an
        // answer is built.
        FEtat.NecessiteSuperAdministrateur = false;
        FEtat.SuperAdministrateurCree = u.Login;
    }

protected:
    void DeclarerProxies() override {
        AjouterProxy(CreerProxy<IServiceASGestionUtilisateurs>(TYPE_CLIENT_TOUS,
                                                               OptionsAdministration(FEtat))
                         .Get());
    }

private:
    TEtatServeur& FEtat;
};

// The service that controls the server itself: stopping it, its labels, its error-report setting
// and an exception on demand.
class TServiceAdministrationPair : public TServiceInvocable,
                                   public virtual IServiceAdministrationApplicatifServeur {
    KT_CLASSE(TServiceAdministrationPair, TServiceInvocable)
public:
    TServiceAdministrationPair(TInterlocuteurServiceCommunication* AObjet, TEtatServeur* AEtat,
                               std::function<void()> AArreter)
        : TServiceInvocable(AObjet->GetListeProxies()), FObjet(AObjet), FEtat(*AEtat),
          FArreter(std::move(AArreter)) {}

    void StopperApplication() override {
        Appeler(FEtat, "StopperApplication");
        // The state is marked before the callback runs, so that code reached from it already sees
        // the server as stopped. The callback may be empty; then the mark is all that happens.
        FEtat.Arrete = true;
        if (FArreter) FArreter();
    }
    // Stores the labels first, then notifies the consoles with the same values, as the libelles
    // command does from the other side.
    void AffecterLibelles(String ANom, String ADescriptif) override {
        Appeler(FEtat, "AffecterLibelles");
        FEtat.Nom = ANom;
        FEtat.Descriptif = ADescriptif;
        FObjet->GetGestionnaireInvocateursMultiples()
            ->GetInvocateur<INotifieurCSAdministrationApplicatifServeur>()
            ->Invocateur()
            ->SurChangementsLibelles(ANom, ADescriptif);
    }
    bool GetConfigRapportErreur() override {
        Appeler(FEtat, "GetConfigRapportErreur");
        return FEtat.RapportErreur;
    }
    void SetConfigRapportErreur(bool ActiveAuto) override {
        Appeler(FEtat, "SetConfigRapportErreur");
        FEtat.RapportErreur = ActiveAuto;
    }
    void GenererException() override {
        Appeler(FEtat, "GenererException");
        // Lets a test see how an exception raised inside a service reaches the console; Appeler
        // has already recorded the call.
        throw EErreurPairServeur(u"Exception générée à la demande.");
    }

protected:
    void DeclarerProxies() override {
        AjouterProxy(CreerProxy<IServiceAdministrationApplicatifServeur>(
                         TYPE_CLIENT_TOUS, OptionsAdministration(FEtat))
                         .Get());
    }

private:
    TInterlocuteurServiceCommunication* FObjet;
    TEtatServeur& FEtat;
    std::function<void()> FArreter;
};

// A page in the journal's form, built as the console's own journal builds it: the page's
// events in a journal document, those of the categories asked (all for none) selected by the
// same XPath. Empty for a page that does not exist.
String PageJournal(const TEtatServeur& AEtat, std::span<const String> ACategories,
                   int32_t AIndice) {
    // The sign is tested before the cast, since a negative index cast to size_t would become a
    // very large number.
    if (AIndice < 0 || static_cast<size_t>(AIndice) >= AEtat.PagesJournal.size()) return {};
    const Ref<IDocumentXml> document = TXMLUtils::NouveauDocumentAvecRacine(u"ROOT");
    const Ref<IElementXml> evenements =
        TXMLUtils::AjouterNoeudFils(document->RacineDocument(), u"EVENTS");
    for (const TEvenementJournalPair& e : AEtat.PagesJournal[static_cast<size_t>(AIndice)]) {
        const Ref<IElementXml> evenement = TXMLUtils::AjouterNoeudFils(evenements, u"EVENT");
        for (const String& c : e.Categories)
            TXMLUtils::AjouterNoeudTexte(evenement, u"CATEGORIE", c);
        TXMLUtils::AjouterNoeudTexte(evenement, u"STATUT", e.Statut);
        TXMLUtils::AjouterNoeudTexte(evenement, u"MESSAGE", e.Message);
        TXMLUtils::AjouterNoeudTexte(evenement, u"DATE", e.Date);
    }
    // With three pages, page 0 has a next page but no previous one, page 1 has both, and page 2
    // has a previous one alone. The two flags let the console offer the neighbouring pages.
    const bool suivant = static_cast<size_t>(AIndice) + 1 < AEtat.PagesJournal.size();
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>" +
           TDarudEreraduJournalEvenement::Page(document, ACategories, AIndice > 0, suivant)->Xml();
}

// Serves the journal from PagesJournal and notes what was asked. The pages are built anew for each
// call, so a journal command takes effect at the next request.
class TServiceJournalPair : public TServiceInvocable,
                            public virtual IServiceFournisseurJournalEvenements {
    KT_CLASSE(TServiceJournalPair, TServiceInvocable)
public:
    TServiceJournalPair(TInterlocuteurServiceCommunication* AObjet, TEtatServeur* AEtat)
        : TServiceInvocable(AObjet->GetListeProxies()), FEtat(*AEtat) {}

    String GetJournal(std::span<const String> ACategories, int32_t AIndiceJournal) override {
        Appeler(FEtat, "GetJournal");
        // Noted before the page is built, so that a request for a missing page is visible too.
        // Page 2 with categories HIST and SECURITE is noted as "2:HIST,SECURITE"; without
        // categories it is "2:".
        FEtat.DernierJournal = std::to_string(AIndiceJournal) + ":";
        for (size_t i = 0; i < ACategories.size(); ++i)
            FEtat.DernierJournal += (i ? "," : "") + plateforme::EnUtf8(ACategories[i]);
        FEtat.DemandesJournal.push_back(FEtat.DernierJournal);
        return PageJournal(FEtat, ACategories, AIndiceJournal);
    }
    // The descriptor is not applied: the answer is the whole current page, and the number of its
    // fields is noted, as in "extraction:3".
    String GetExtractionJournal(const TypeDescripteurArticle& ADescripteur) override {
        Appeler(FEtat, "GetExtractionJournal");
        FEtat.DernierJournal = "extraction:" + std::to_string(ADescripteur.size());
        FEtat.DemandesJournal.push_back(FEtat.DernierJournal);
        return PageJournal(FEtat, {}, 0);
    }
    // Serves the same pages as GetJournal whatever the application kind, and leaves DernierJournal
    // and DemandesJournal untouched, so this call shows in Appels alone.
    String GetJournalServeurAnnexe(TypeGenreApplicationKorva, std::span<const String> ACategories,
                                   int32_t AIndiceJournal) override {
        Appeler(FEtat, "GetJournalServeurAnnexe");
        return PageJournal(FEtat, ACategories, AIndiceJournal);
    }

protected:
    void DeclarerProxies() override {
        AjouterProxy(CreerProxy<IServiceFournisseurJournalEvenements>(TYPE_CLIENT_TOUS,
                                                                      OptionsAdministration(FEtat))
                         .Get());
    }

private:
    TEtatServeur& FEtat;
};

// Simulates the link to a secondary server by changing stored values; no connection is opened.
class TServiceSecondairePair : public TServiceInvocable,
                               public virtual IServiceASConnexionServeurSecondaire {
    KT_CLASSE(TServiceSecondairePair, TServiceInvocable)
public:
    TServiceSecondairePair(TInterlocuteurServiceCommunication* AObjet, TEtatServeur* AEtat)
        : TServiceInvocable(AObjet->GetListeProxies()), FEtat(*AEtat) {}

    TypeParametresConnexion GetParametresConnexion() override {
        Appeler(FEtat, "GetParametresConnexion");
        return FEtat.ParametresSecondaire;
    }
    TypeInfosEtatConnexionServeur GetInfosEtatConnexionServeur() override {
        Appeler(FEtat, "GetInfosEtatConnexionServeur");
        return FEtat.EtatSecondaire;
    }
    void InitialiserParametres() override {
        Appeler(FEtat, "InitialiserParametres");
        // Puts back the defaults of the type itself, not the address and port 8092 that a fresh
        // peer starts with.
        FEtat.ParametresSecondaire = {};
    }
    void SetAdresseIpServeur(String AAdresseIp) override {
        Appeler(FEtat, "SetAdresseIpServeur");
        FEtat.ParametresSecondaire.AdresseIp = AAdresseIp;
    }
    void SetPortTcpServeur(uint16_t APortTcp) override {
        Appeler(FEtat, "SetPortTcpServeur");
        FEtat.ParametresSecondaire.PortTcp = APortTcp;
    }
    // Any login and password succeed: the login is kept for the test to check, the password is
    // ignored, and the state becomes active and connected at once. The reconnection and
    // loaded-base marks keep their values.
    void SeConnecterAuServeur(const TypeLoginOffusque& ALogin,
                              const TypeMotDePasseOffusque&) override {
        Appeler(FEtat, "SeConnecterAuServeur");
        FEtat.LoginSecondaire = ALogin.EnClair();
        FEtat.EtatSecondaire.Actif = true;
        FEtat.EtatSecondaire.Connecte = true;
    }

protected:
    void DeclarerProxies() override {
        AjouterProxy(CreerProxy<IServiceASConnexionServeurSecondaire>(TYPE_CLIENT_TOUS,
                                                                      OptionsAdministration(FEtat))
                         .Get());
    }

private:
    TEtatServeur& FEtat;
};

// The disconnection, declared without reply and therefore kept apart from the calls that return a
// result.
class TServiceSecondaireAsyncPair : public TServiceInvocable,
                                    public virtual IServiceASConnexionServeurSecondaireAsync {
    KT_CLASSE(TServiceSecondaireAsyncPair, TServiceInvocable)
public:
    TServiceSecondaireAsyncPair(TInterlocuteurServiceCommunication* AObjet, TEtatServeur* AEtat)
        : TServiceInvocable(AObjet->GetListeProxies()), FEtat(*AEtat) {}

    void SeDeconnecterDuServeur() override {
        Appeler(FEtat, "SeDeconnecterDuServeur");
        FEtat.EtatSecondaire.Actif = false;
        FEtat.EtatSecondaire.Connecte = false;
    }

protected:
    void DeclarerProxies() override {
        AjouterProxy(CreerProxy<IServiceASConnexionServeurSecondaireAsync>(
                         TYPE_CLIENT_TOUS, OptionsAdministration(FEtat) | MSG_SANS_REPONSE, true)
                         .Get());
    }

private:
    TEtatServeur& FEtat;
};

// Publishing and unpublishing flip one mark; the base name and the addresses stay as the
// publication command set them.
class TServicePublicationPair : public TServiceInvocable,
                                public virtual IServiceASPublicationDataServeurHttp {
    KT_CLASSE(TServicePublicationPair, TServiceInvocable)
public:
    TServicePublicationPair(TInterlocuteurServiceCommunication* AObjet, TEtatServeur* AEtat)
        : TServiceInvocable(AObjet->GetListeProxies()), FEtat(*AEtat) {}

    TypeInfosPublicationDataServeurHttp GetInfos() override {
        Appeler(FEtat, "GetInfos");
        return FEtat.Publication;
    }
    void Publier() override {
        Appeler(FEtat, "Publier");
        FEtat.Publication.Publie = true;
    }
    void Depublier() override {
        Appeler(FEtat, "Depublier");
        FEtat.Publication.Publie = false;
    }

protected:
    void DeclarerProxies() override {
        AjouterProxy(CreerProxy<IServiceASPublicationDataServeurHttp>(TYPE_CLIENT_TOUS,
                                                                      OptionsAdministration(FEtat))
                         .Get());
    }

private:
    TEtatServeur& FEtat;
};

// The notifications the peer sends every console, under the fixed key so that they reach a
// console that has not logged on yet.
class TDeclNotificationsPair : public TDeclProxyNotification {
    KT_CLASSE(TDeclNotificationsPair, TDeclProxyNotification)
public:
    using TDeclProxyNotification::TDeclProxyNotification;

protected:
    // Each interface used by Notifieur in this code has to be declared here: the labels, progress,
    // update and message notifications are sent through these proxies.
    void DefinirProxies() override {
        Ajouter<INotifieurCSAdministrationApplicatifServeur>();
        Ajouter<IFabriqueProgressionAsync>();
        Ajouter<IAbonneClientSvcMaj>();
        Ajouter<INotificationMessagesServeur>();
        Ajouter<INotifASIntegrationSaml>();
        Ajouter<INotifASIntegrationWsFed>();
        Ajouter<INotifASIntegrationEduConnect>();
    }

private:
    template <class I>
    void Ajouter() {
        // Makes the interface known as invocable, then describes it under the fixed key and adds
        // the notification proxy for all client types.
        plateforme::DeclarerInterfaceInvocable<I>();
        AjouterProxyNotification(
            Ref<TProxyGeneriqueServiceInvocable>(Creer<TProxyGeneriqueServiceInvocable>(
                                                     SerialisationAuto::DecrireInterface<I>(
                                                         static_cast<int32_t>(MSG_CHIFFREMENT_FIXE))
                                                         .Get(),
                                                     TYPE_CLIENT_TOUS, true))
                .Get());
    }
};

// The waits of the start-up signal run the idle services, as the peer's main loop does.
class TAttenteSignalement : public TAttenteBloquante {
    KT_CLASSE(TAttenteSignalement, TAttenteBloquante)
protected:
    void TraiterTour(bool& ADormir, bool& AInactif) override {
        const bool fait = TServicesApplication::Invoquer(dsiIdle);
        ADormir = fait;
        AInactif = fait;
    }
};

// Ends a wait on one of three grounds: the wait is being stopped, the given test holds, or 20
// seconds have passed. The caller cannot tell which from the wait itself and has to check the
// result again.
class TConditionSignalement : public TObjetInterfacable, public virtual IConditionFinDAttente {
    KT_CLASSE(TConditionSignalement, TObjetInterfacable)
public:
    // The deadline starts when the condition is built, not when the wait begins, so it should be
    // built just before use.
    explicit TConditionSignalement(std::function<bool()> ACondition)
        : TObjetInterfacable(true), FCondition(std::move(ACondition)),
          FEcheance(std::chrono::steady_clock::now() + std::chrono::seconds(20)) {}
    bool EstAtteinte(bool AArret, bool) override {
        return AArret || FCondition() || std::chrono::steady_clock::now() > FEcheance;
    }

private:
    std::function<bool()> FCondition;
    std::chrono::steady_clock::time_point FEcheance;
};

// As a server starting up tells the console serving ATube ("Declaration") about itself: a
// client of its own calls SignalerDemarrageServeur under the fixed key, then goes. "ok", or
// "echec <reason>".
std::string SignalerDemarrage(const String& ATube) {
    // The interface must be declared with the fixed-key option before the client connects, because
    // this client does not log on and so has no channel key.
    plateforme::DeclarerInterfaceInvocable<IServiceSignalerServeurAdministrable>();
    OptionsServicesDeclarees::Declarer(IServiceSignalerServeurAdministrable::IID,
                                       {static_cast<int32_t>(MSG_CHIFFREMENT_FIXE), {}});
    Ref<IAttente> attente(Creer<TAttenteSignalement>());
    // The console offers the service to this kind of client only.
    Ref<IFabriqueInvocateursInterlocuteurs> fabrique(
        Creer<TFabriqueInvocateursInterlocuteurs>(2048, attente.Get(), nullptr));
    Ref<IConnecteurServiceCommunication> connecteur(Creer<TConnecteurClientTubeNomme>(
        attente.Get(), ATube, fabrique.Get(), VERSION_ECHANGES_ACTUELLE, ACCES_CLIENT_TUBE, 0));
    // The raw pointer is kept beside the reference because Liberer is called on the object itself
    // at the end.
    auto* objet = Creer<TInterlocuteurServiceCommunication>(0x100, connecteur.Get(), nullptr, false,
                                                            nullptr, nullptr);
    Ref<IInterlocuteur> interlocuteur(static_cast<IInterlocuteur*>(objet));
    std::string reponse = KOk;
    try {
        // Activation starts the connection; the console appears among the connected interlocutors
        // later, which is why a wait follows.
        interlocuteur->ActiverConnecteur(true);
        Ref<IConditionFinDAttente> joint(Creer<TConditionSignalement>(
            [&] { return !interlocuteur->GetInterlocuteursConnectes().empty(); }));
        attente->Attendre(joint.Get(), 10);
        const TypeTableauInterlocuteurs consoles = interlocuteur->GetInterlocuteursConnectes();
        // The wait also ends at its deadline, so an empty list here means that no console joined
        // in time.
        if (consoles.empty()) throw Exception(u"aucune console ne répond sur le tube");
        // Loads what the console offers; the service is looked up in that list next, and a refusal
        // is reported with the reason the list gives.
        consoles[0]->ChargerProxies(nullptr);
        Ref<IServiceSignalerServeurAdministrable> service;
        if (!consoles[0]->GetListeProxies()->TryGetService(service))
            throw Exception(consoles[0]->GetListeProxies()->RaisonRefus(
                IServiceSignalerServeurAdministrable::IID));
        service->SignalerDemarrageServeur();
    } catch (const Exception& E) {
        // The failure becomes the reply text instead of leaving the function, so the test reads it
        // like any other answer. Execution then goes on to release the client, as after a success.
        reponse = "echec " + plateforme::EnUtf8(E.Message);
    }
    objet->Liberer();
    return reponse;
}

} // namespace

namespace pair_serveur {

// Joins the state, the services and the commands. Lines may be handled both before and after
// Offrir; until Offrir has run there is no notification invoker, and the commands that notify
// behave differently then.
class TServeurAdministre {
public:
    TServeurAdministre(TInterlocuteurServiceCommunication* AObjet, std::function<void()> AArreter)
        : FObjet(AObjet), FArreter(std::move(AArreter)) {}

    void Offrir() {
        // The mode is read once here. Changing to "aucune" afterwards does not take the
        // authentication services away, whereas a change between the other two modes is seen by
        // the next call.
        if (FEtat.Mode != TModeAuthentification::Aucune) {
            Creer<TServiceAuthentificationPair>(FObjet, &FEtat);
            Creer<TServiceAuthentificationAsyncPair>(FObjet, &FEtat);
        }
        Creer<TServiceUtilisateursPair>(FObjet, &FEtat);
        Creer<TServiceAdministrationPair>(FObjet, &FEtat, FArreter);
        Creer<TServiceJournalPair>(FObjet, &FEtat);
        Creer<TServiceSecondairePair>(FObjet, &FEtat);
        Creer<TServiceSecondaireAsyncPair>(FObjet, &FEtat);
        Creer<TServicePublicationPair>(FObjet, &FEtat);
        // The groups share the recording and the armed faults of this server through the callback,
        // which captures this. Their options are computed now, so a later "services" command does
        // not change the value they received.
        for (const std::unique_ptr<TGroupeServicesPair>& g : FGroupes)
            g->Offrir(FObjet, OptionsAdministration(FEtat),
                      [this](const char* AMethode) { Appeler(FEtat, AMethode); });
        // Kept as a member for two reasons: the notification proxies are declared on it, and its
        // presence tells Traiter that consoles can be notified.
        FInvocateurNotifications =
            InvocateurInterlocuteur::CreerInvocateurNotification(FObjet, TYPE_CLIENT_TOUS);
        TDeclProxyNotification::Declarer<TDeclNotificationsPair>(
            FObjet->GetGestionnaireInvocateursMultiples(), FInvocateurNotifications.Get());
    }

    // A line of the table or of the steering; false when it is none of this server's.
    bool Traiter(const std::string& ALigne, std::string& AReponse);

    // Public because CreerServeurAdministre reads it for the list entry. Being declared before the
    // private members, it is destroyed after the groups, whose callbacks refer to it.
    TEtatServeur FEtat;

private:
    template <class I>
    Ref<I> Notifieur() {
        return FObjet->GetGestionnaireInvocateursMultiples()->GetInvocateur<I>()->Invocateur();
    }
    bool Progression(const std::vector<std::string>& AMots, const std::string& AReste);
    std::string Etat() const;

    TInterlocuteurServiceCommunication* FObjet;
    std::function<void()> FArreter;
    std::vector<std::unique_ptr<TGroupeServicesPair>> FGroupes = CreerGroupesServicesPair();
    Ref<IInvocateurService> FInvocateurNotifications;
};

// The return value says whether the command is known, and the reply says whether it was well
// formed. A known command with bad arguments therefore returns true with "invalide", and false is
// left for a command nobody claims.
bool TServeurAdministre::Traiter(const std::string& ALigne, std::string& AReponse) {
    const size_t espace = ALigne.find(' ');
    const std::string commande = ALigne.substr(0, espace);
    // The text after the first space is kept whole beside its split words, because fields
    // separated by tabs and messages may contain spaces.
    const std::string reste = espace == std::string::npos ? "" : ALigne.substr(espace + 1);
    const std::vector<std::string> mots = Champs(reste, ' ');
    const std::string premier = mots.empty() ? "" : mots[0];
    AReponse = KOk;
    if (commande == "authentification") {
        // Any word other than "aucune" and "automatique", an empty one included, selects the login
        // with identifiers.
        FEtat.Mode = premier == "aucune"        ? TModeAuthentification::Aucune
                     : premier == "automatique" ? TModeAuthentification::Automatique
                                                : TModeAuthentification::Identifiants;
    } else if (commande == "utilisateur") {
        // login, password, login options code, password options code, salt, id, authorised;
        // separated by tabs.
        const std::vector<std::string> c = Champs(reste, '\t');
        // All seven fields are required. As Champs drops an empty last field, a line that ends in
        // a tab after the id has six and is refused.
        if (c.size() < 7) {
            AReponse = "invalide " + ALigne;
            return true;
        }
        TUtilisateurPair u;
        u.Login = U(c[0]);
        u.MotDePasse = U(c[1]);
        u.CodeLogin = static_cast<uint32_t>(std::strtoul(c[2].c_str(), nullptr, 10));
        u.CodeMotDePasse = static_cast<uint32_t>(std::strtoul(c[3].c_str(), nullptr, 10));
        u.Sel = U(c[4]);
        u.Ident = static_cast<uint32_t>(std::strtoul(c[5].c_str(), nullptr, 10));
        u.Autorise = Oui(c[6]);
        FEtat.Utilisateurs.push_back(u);
    } else if (commande == "cleauto") {
        // Two digits make one byte, so the 64 required digits fill the 32 bytes of an AES-256 key.
        // The length is tested first, and conversion is not tried on a text of another size.
        FEtat.CleAutomatique.assign(premier.size() / 2, 0);
        if (premier.size() != 64 ||
            !plateforme::HexaEnOctets(std::string_view(premier), FEtat.CleAutomatique.data(),
                                      FEtat.CleAutomatique.size()))
            AReponse = "invalide cleauto";
    } else if (commande == "defivide") {
        FEtat.DefiVide = Oui(premier);
    } else if (commande == "forgee") {
        FEtat.ReponseForgee = Oui(premier);
    } else if (commande == "superadmin") {
        FEtat.NecessiteSuperAdministrateur = Oui(premier);
    } else if (commande == "hebergement") {
        FEtat.Hebergement = static_cast<uint8_t>(std::atoi(premier.c_str()));
    } else if (commande == "base") {
        FEtat.BaseUtilisateurs = static_cast<uint8_t>(std::atoi(premier.c_str()));
    } else if (commande == "tentatives") {
        FEtat.TentativesMax = std::atoi(premier.c_str());
    } else if (commande == "services") {
        FEtat.ServicesSousCleFixe = premier == "fixe";
    } else if (commande == "panne") {
        if (premier.empty()) {
            AReponse = "invalide " + ALigne;
            return true;
        }
        // The key must be the exact name given to Appeler. For "GetJournal disque plein" the name
        // has 10 characters and the message starts at offset 11, giving "disque plein". A second
        // fault for the same method replaces the first.
        FEtat.Pannes[premier] =
            U(reste.size() > premier.size() ? reste.substr(premier.size() + 1) : "");
    } else if (commande == "liste") {
        if (mots.size() < 2) {
            AReponse = "invalide " + ALigne;
            return true;
        }
        // A component that is set makes CreerServeurAdministre write the list entry. That happens
        // once, after the table is read, so this command has no such effect later in the run.
        FEtat.ComposantListe = mots[0];
        FEtat.ServiceListe = mots[1];
    } else if (commande == "application") {
        FEtat.Application = reste;
    } else if (commande == "echec") {
        FEtat.EchecArme = true;
        FEtat.MessageEchec = U(reste);
    } else if (commande == "refus") {
        FEtat.RefusArme = true;
        FEtat.MessageRefus = U(reste);
    } else if (commande == "secondaire") {
        // actif connecte reconnexion basechargee [nom base [identifiant]]
        const std::vector<std::string> c = Champs(reste, '\t');
        if (c.size() < 4) {
            AReponse = "invalide " + ALigne;
            return true;
        }
        FEtat.EtatSecondaire.Actif = Oui(c[0]);
        FEtat.EtatSecondaire.Connecte = Oui(c[1]);
        FEtat.EtatSecondaire.ReconnexionAutomatique = Oui(c[2]);
        FEtat.EtatSecondaire.BaseChargee = Oui(c[3]);
        // Optional fields that are left out become empty; values from an earlier secondaire line
        // are not kept.
        FEtat.EtatSecondaire.NomBaseOuverte = c.size() > 4 ? U(c[4]) : String();
        FEtat.EtatSecondaire.IdentifiantBaseChargee = c.size() > 5 ? U(c[5]) : String();
    } else if (commande == "publication") {
        // publie basechargee [nom base [url saisie [url calculee]]]
        const std::vector<std::string> c = Champs(reste, '\t');
        if (c.size() < 2) {
            AReponse = "invalide " + ALigne;
            return true;
        }
        FEtat.Publication.Publie = Oui(c[0]);
        FEtat.Publication.BaseChargee = Oui(c[1]);
        // As for the secondary server, each line replaces the whole publication state, so missing
        // fields are emptied.
        FEtat.Publication.NomBaseAssociee = c.size() > 2 ? U(c[2]) : String();
        FEtat.Publication.UrlPubliqueSaisie = c.size() > 3 ? U(c[3]) : String();
        FEtat.Publication.UrlPubliqueCalculee = c.size() > 4 ? U(c[4]) : String();
    } else if (commande == "libelles") {
        const std::vector<std::string> c = Champs(reste, '\t');
        FEtat.Nom = c.empty() ? String() : U(c[0]);
        FEtat.Descriptif = c.size() > 1 ? U(c[1]) : String();
        // In the table the labels are just stored, as there is no invoker yet; during the run the
        // consoles are told as well.
        if (FInvocateurNotifications)
            Notifieur<INotifieurCSAdministrationApplicatifServeur>()->SurChangementsLibelles(
                FEtat.Nom, FEtat.Descriptif);
    } else if (commande == "progression") {
        // Before Offrir there is nobody to notify and the line is reported as invalid, so a
        // progression line in the table makes the creation fail. The message and arretmaj commands
        // do nothing in that case and still answer ok.
        if (!FInvocateurNotifications || !Progression(mots, reste)) AReponse = "invalide " + ALigne;
    } else if (commande == "message") {
        const std::vector<std::string> c = Champs(reste, '\t');
        if (FInvocateurNotifications)
            Notifieur<INotificationMessagesServeur>()->SurAjoutMessage(
                c.empty() ? String() : U(c[0]), c.size() > 1 ? U(c[1]) : String(),
                c.size() > 2 && Oui(c[2]));
    } else if (commande == "arretmaj") {
        if (FInvocateurNotifications) Notifieur<IAbonneClientSvcMaj>()->SurArretPourMaj();
    } else if (commande == "signaler") {
        // Runs the whole exchange before replying, so the command can block for up to the 20
        // seconds of the wait, plus the call itself.
        AReponse = reste.empty() ? "invalide " + ALigne : SignalerDemarrage(U(reste));
    } else if (commande == "journalvide") {
        // Leaves one page without events instead of no page: page 0 still exists, and GetJournal
        // returns a document for it rather than an empty text.
        FEtat.PagesJournal.assign(1, {});
    } else if (commande == "journalevenement") {
        // page, date, categories (by commas), status, message; separated by tabs.
        const std::vector<std::string> c = Champs(reste, '\t');
        int32_t page = -1;
        // The message may be missing, the four other fields may not. The bound of 1000 limits how
        // far the resize below can grow the journal.
        if (c.size() < 4 || !TryStrToInt(U(c[0]), page) || page < 0 || page > 1000) {
            AReponse = "invalide " + ALigne;
            return true;
        }
        // Creates the pages in between as empty ones: with one page present, an event for page 3
        // grows the journal to four pages, of which 1 and 2 have no events.
        if (FEtat.PagesJournal.size() <= static_cast<size_t>(page))
            FEtat.PagesJournal.resize(static_cast<size_t>(page) + 1);
        TEvenementJournalPair e{U(c[1]), {}, U(c[3]), c.size() > 4 ? U(c[4]) : String()};
        // Empty names are skipped, so "HIST,,SECURITE" gives two categories and an empty field
        // gives none.
        for (const std::string& categorie : Champs(c[2], ','))
            if (!categorie.empty()) e.Categories.push_back(U(categorie));
        FEtat.PagesJournal[static_cast<size_t>(page)].push_back(e);
    } else if (commande == "journaldate") {
        // page, index of the event in the page, the date's new text; separated by tabs.
        const std::vector<std::string> c = Champs(reste, '\t');
        int32_t page = -1, indice = -1;
        // The order of the tests matters: the page number is checked before it is used to reach
        // the page whose size bounds the event index.
        if (c.size() < 3 || !TryStrToInt(U(c[0]), page) || !TryStrToInt(U(c[1]), indice) ||
            page < 0 || static_cast<size_t>(page) >= FEtat.PagesJournal.size() || indice < 0 ||
            static_cast<size_t>(indice) >= FEtat.PagesJournal[static_cast<size_t>(page)].size()) {
            AReponse = "invalide " + ALigne;
            return true;
        }
        FEtat.PagesJournal[static_cast<size_t>(page)][static_cast<size_t>(indice)].Date = U(c[2]);
    } else if (commande == "etatserveur") {
        AReponse = std::string(KOk) + " " + Etat();
    } else {
        // The groups are asked last, so a command named above cannot reach them. The first group
        // that accepts the command ends the search and has set the reply.
        for (const std::unique_ptr<TGroupeServicesPair>& g : FGroupes)
            if (g->Traiter(commande, mots, reste, AReponse)) return true;
        return false;
    }
    return true;
}

// "progression <verb> <GUID> [value]": instancier (value: the title), afficher, masquer,
// liberer, valeur, min, max (value: a number), titre, info (value: a text).
bool TServeurAdministre::Progression(const std::vector<std::string>& AMots,
                                     const std::string& AReste) {
    // Sends one progress notification. False means a missing or malformed identifier or an unknown
    // verb, which Traiter turns into "invalide".
    if (AMots.size() < 2) return false;
    TGUID guid{};
    if (!EssayerStringToGUID(U(AMots[1]), guid)) return false;
    // The value is cut from the whole text rather than from the words, so that a title keeps its
    // spaces. For "titre", 5 characters, and a 38-character identifier in braces, it starts at 5 +
    // 1 + 38 + 1 = 45.
    const size_t debutValeur = AMots[0].size() + 1 + AMots[1].size() + 1;
    const String valeur = debutValeur < AReste.size() ? U(AReste.substr(debutValeur)) : String();
    // Computed for all verbs but used by the three numeric ones; a text that does not start with a
    // number gives 0.
    const int32_t nombre = static_cast<int32_t>(std::atoi(plateforme::EnUtf8(valeur).c_str()));
    const Ref<IFabriqueProgressionAsync> p = Notifieur<IFabriqueProgressionAsync>();
    const std::string& verbe = AMots[0];
    if (verbe == "instancier")
        p->Instancier(guid, TKtPatienceOptions{}, valeur);
    else if (verbe == "afficher")
        p->Afficher(guid);
    else if (verbe == "masquer")
        p->Masquer(guid);
    else if (verbe == "liberer")
        p->Liberer(guid);
    else if (verbe == "valeur")
        p->SetValeur(guid, nombre);
    else if (verbe == "min")
        p->SetValeurMin(guid, nombre);
    else if (verbe == "max")
        p->SetValeurMax(guid, nombre);
    else if (verbe == "titre")
        p->SetChangeTitre(guid, valeur);
    else if (verbe == "info")
        p->SetTexteInfo(guid, valeur);
    else
        return false;
    return true;
}

// Tab-separated "name=value" pairs.
std::string TServeurAdministre::Etat() const {
    std::string appels;
    for (const std::string& a : FEtat.Appels)
        appels += (appels.empty() ? "" : ",") + a;
    std::string demandesJournal;
    for (const std::string& d : FEtat.DemandesJournal)
        demandesJournal += (demandesJournal.empty() ? "" : ";") + d;
    std::string pagesJournal;
    // One event count per page, in page order: a fresh peer gives "3", and after one event is
    // added on page 2 it gives "3,0,1".
    for (const std::vector<TEvenementJournalPair>& page : FEtat.PagesJournal)
        pagesJournal += (pagesJournal.empty() ? "" : ",") + std::to_string(page.size());
    // The names on the left are what the tests look for in the reply, so renaming one breaks its
    // readers.
    const std::vector<std::pair<std::string, std::string>> paires = {
        {"sessions", std::to_string(FEtat.SessionsOuvertes)},
        {"delogues", std::to_string(FEtat.Delogues)},
        {"echecs", std::to_string(FEtat.Echecs)},
        {"appels", appels},
        {"cle", FEtat.DerniereCle},
        {"arrete", FEtat.Arrete ? "1" : "0"},
        {"hebergementdemande", FEtat.HebergementDemande ? "1" : "0"},
        {"nom", plateforme::EnUtf8(FEtat.Nom)},
        {"descriptif", plateforme::EnUtf8(FEtat.Descriptif)},
        {"rapporterreur", FEtat.RapportErreur ? "1" : "0"},
        {"superadmin", plateforme::EnUtf8(FEtat.SuperAdministrateurCree)},
        {"utilisateurs", std::to_string(FEtat.Utilisateurs.size())},
        {"journal", FEtat.DernierJournal},
        {"journaldemandes", demandesJournal},
        {"journalpages", pagesJournal},
        {"secondaireadresse", plateforme::EnUtf8(FEtat.ParametresSecondaire.AdresseIp)},
        {"secondaireport", std::to_string(FEtat.ParametresSecondaire.PortTcp)},
        {"secondaireconnecte", FEtat.EtatSecondaire.Connecte ? "1" : "0"},
        {"secondairelogin", plateforme::EnUtf8(FEtat.LoginSecondaire)},
        {"publie", FEtat.Publication.Publie ? "1" : "0"},
    };
    std::vector<std::pair<std::string, std::string>> autres;
    for (const std::unique_ptr<TGroupeServicesPair>& g : FGroupes)
        g->Etat(autres);
    std::string r;
    // This server's pairs come first, then those the groups added. The tab is written before each
    // pair but the first, so the text has none at either end.
    for (const auto& liste : {paires, autres})
        for (const auto& [nom, valeur] : liste)
            r += (r.empty() ? "" : "\t") + nom + "=" + valeur;
    return r;
}

namespace {

// Skips empty lines and those whose first character is '#'; a '#' further on belongs to the line.
// A file that cannot be opened gives no lines and no error, which leaves the peer with its
// defaults.
std::vector<std::string> LignesTable(const std::string& ACheminTable) {
    std::vector<std::string> r;
    std::ifstream flux(ACheminTable);
    for (std::string ligne; std::getline(flux, ligne);)
        if (!ligne.empty() && ligne[0] != '#') r.push_back(ligne);
    return r;
}

} // namespace

namespace {

// The peer's entry in the list of administrable servers, as a server signals itself.
void EnregistrerDansLaListe(const TEtatServeur& AEtat, const std::string& ACheminTable,
                            const std::string& ANomTube) {
    // The identity is read back from the same JSON the peer presents, so that the list entry and
    // the connection show the same version, platform and country.
    const Ref<IInformationApplication> info =
        IdentiteInformationApplication::Lire(IdentiteServeurAdministre(ACheminTable).Get());
    char exe[4096];
    // On Linux this link gives the path of the running program. readlink does not add a final
    // zero, so one byte of the buffer is held back for the one written below.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0 || !info) throw Exception(u"Entrée de la liste des serveurs impossible.");
    exe[n] = '\0';
    TypeInfosServeurAdministre entree;
    entree.CheminCompletExe = U(exe);
    entree.NomTubeNomme = U(ANomTube);
    entree.Nom = AEtat.Nom.empty() ? String(u"Serveur simulé") : AEtat.Nom;
    entree.Descriptif = AEtat.Descriptif;
    entree.IdentifiantServiceWindows = U(AEtat.ServiceListe);
    entree.Version = info->GetVersion();
    entree.Plateforme = info->GetPlateforme();
    entree.PaysDistribution = info->GetPays();
    // A new identifier is drawn at each registration, so two runs of the peer do not share one.
    entree.GUID = GUIDToString(plateforme::NouveauGuid());
    const Ref<IDossierSpecial> dossiers(Creer<TDossierSpecial>(info.Get()));
    TPersistanceInfosServeursAdministres(info.Get(), dossiers.Get(), U(AEtat.ComposantListe))
        .EnregistrerServeur(entree);
}

} // namespace

PServeurAdministre CreerServeurAdministre(TInterlocuteurServiceCommunication* AObjet,
                                          const std::string& ACheminTable,
                                          const std::string& ANomTube,
                                          std::function<void()> AArreter) {
    // Set up before the services are offered, and so before one of them can raise an
    // authentication exception.
    ExceptionsServiceASAuthentification::Initialiser();
    PServeurAdministre serveur(new TServeurAdministre(AObjet, std::move(AArreter)));
    std::string reponse;
    // The first line that is unknown or does not answer plain ok stops the creation, with that
    // line in the message. This also refuses etatserveur in a table, since its reply carries more
    // than ok.
    for (const std::string& ligne : LignesTable(ACheminTable))
        if (!serveur->Traiter(ligne, reponse) || reponse != KOk)
            throw Exception(U("Ligne de table refusée : " + ligne));
    // Comes after the table because the mode and the options of the services are read at this
    // point.
    serveur->Offrir();
    // The entry is written once the services have been created, so a console that finds the peer
    // in the list does not get ahead of them.
    if (!serveur->FEtat.ComposantListe.empty())
        EnregistrerDansLaListe(serveur->FEtat, ACheminTable, ANomTube);
    return serveur;
}

Ref<IRefJsonObject> IdentiteServeurAdministre(const std::string& ACheminTable) {
    std::string application;
    // Reads the table on its own, so the identity can be asked for without a TServeurAdministre.
    // The prefix with its space has 12 characters, hence the cut; if several lines match, the last
    // one counts.
    for (const std::string& ligne : LignesTable(ACheminTable))
        if (ligne.rfind("application ", 0) == 0) application = ligne.substr(12);
    Ref<IInformationApplication> info;
    const std::vector<std::string> c = Champs(application, '\t');
    TypeVersion version;
    // All six fields and a readable version are needed. Otherwise the application line is passed
    // over without an error and the default identity below is used.
    if (c.size() >= 6 && TypeVersion::TryDepuisChaine(U(c[3]), version)) {
        info = Creer<TInformationApplication>(
            U(c[0]), static_cast<TypeProduitKorvaTessaline>(std::atoi(c[1].c_str())),
            static_cast<TypeGenreApplicationKorva>(std::atoi(c[2].c_str())), version,
            static_cast<TypePlateforme>(std::atoi(c[4].c_str())),
            static_cast<TypePaysDistribution>(std::atoi(c[5].c_str())), 0);
    } else {
        // The default presents the peer as an HTTP server of the console's product, distributed in
        // France.
        info = Creer<TInformationApplicationCommuneKorva>(
            InformationApplicationCommuneKorva::kProduitConsole, GAI_ServeurHttp, false, FRANCE, 0);
    }
    Ref<IRefJsonObject> identite = I_RefJsonObject::RefJsonObject(nullptr, true);
    IdentiteInformationApplication::Ecrire(identite.Get(), info.Get());
    return identite;
}

// Gives callers access to Traiter through a plain function, as the class itself is defined in this
// source and not in a header.
bool TraiterCommandeAdministre(TServeurAdministre& AServeur, const std::string& ALigne,
                               std::string& AReponse) {
    return AServeur.Traiter(ALigne, AReponse);
}

// Deletion has to be compiled here, where TServeurAdministre is a complete type; this lets an
// owning pointer be held where the class is merely declared.
void TSuppresseurServeurAdministre::operator()(TServeurAdministre* AServeur) const {
    delete AServeur;
}

} // namespace pair_serveur

// Each class marked with KT_CLASSE above has its definition here, naming its base and the
// interfaces it implements. A new service class needs an entry in this list as well.
KT_DEFINIR_CLASSE(TAttenteSignalement, TAttenteBloquante)
KT_DEFINIR_CLASSE(TConditionSignalement, TObjetInterfacable, IConditionFinDAttente)
KT_DEFINIR_CLASSE(TServiceAuthentificationPair, TServiceInvocable, IServiceASAuthentification)
KT_DEFINIR_CLASSE(TServiceAuthentificationAsyncPair, TServiceInvocable,
                  IServiceASAuthentificationAsync)
KT_DEFINIR_CLASSE(TServiceUtilisateursPair, TServiceInvocable, IServiceASGestionUtilisateurs)
KT_DEFINIR_CLASSE(TServiceAdministrationPair, TServiceInvocable,
                  IServiceAdministrationApplicatifServeur)
KT_DEFINIR_CLASSE(TServiceJournalPair, TServiceInvocable, IServiceFournisseurJournalEvenements)
KT_DEFINIR_CLASSE(TServiceSecondairePair, TServiceInvocable, IServiceASConnexionServeurSecondaire)
KT_DEFINIR_CLASSE(TServiceSecondaireAsyncPair, TServiceInvocable,
                  IServiceASConnexionServeurSecondaireAsync)
KT_DEFINIR_CLASSE(TServicePublicationPair, TServiceInvocable, IServiceASPublicationDataServeurHttp)
KT_DEFINIR_CLASSE(TDeclNotificationsPair, TDeclProxyNotification)
