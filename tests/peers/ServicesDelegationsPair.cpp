/*
 * Plays the server side of delegated authentication for the tests: services answer the console's
 * calls from one shared TEtatDelegations, which steering lines fill and the state report prints.
 * Calls report their name through FAppeler, then read or change that state, and the changes are
 * noted as text in call order. Metadata checks and the EduConnect declaration give their result
 * apart from the call: they queue a closure, which an idle-time service runs to send a
 * notification, or which a steering line releases when answers are deferred. The group object owns
 * the state and must offer the services before any notification can be sent.
 */
#include "tests/peers/ServicesDelegationsPair.h"

#include "administration/delegations/NotifAS_IntegrationWsFed.h"
#include "administration/delegations/ParametresASDelegationAuthentification.h"
#include "administration/delegations/ParametresASDelegationCAS.h"
#include "administration/delegations/ParametresASDelegationEduConnect.h"
#include "administration/delegations/ParametresASDelegationOidc.h"
#include "administration/delegations/ParametresASDelegationSaml.h"
#include "administration/delegations/ParametresASDelegationWsFed.h"
#include "administration/delegations/ServiceASGestionDelegationsAuthentifications.h"
#include "administration/delegations/ServiceASModelesDelegations.h"
#include "communication/InterlocuteurServiceCommunication.h"
#include "communication/InvocateurMultipleCS.h"
#include "communication/ServiceInvocable.h"
#include "foundation/declarations/NotifAS_IntegrationEduConnect.h"
#include "foundation/declarations/NotifAS_IntegrationSaml.h"
#include "foundation/declarations/ServiceASIntegrationEduConnect.h"
#include "foundation/declarations/ServiceASIntegrationSaml.h"
#include "foundation/declarations/ServiceASIntegrationWsFed.h"
#include "foundation/services/ServiceKorva.h"
#include "platform/rtl/Aleatoire.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Hexadecimal.h"
#include "tests/peers/LignesPilotagePair.h"
#include "tests/peers/ProtocolePairServeur.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pair_serveur {

namespace {

// These texts travel in EErreurPairServeur: the first is thrown by Existante, the next two by
// Nouvelle and the last by the search for a template.
KT_CHAINE_RESSOURCE(RS_DelegationInconnue, u"Cette délégation n'existe pas sur le serveur.");
KT_CHAINE_RESSOURCE(RS_ProtocoleNonOffert, u"Ce protocole n'est pas proposé par le serveur.");
KT_CHAINE_RESSOURCE(RS_DelegationUnique, u"Ce protocole n'accepte qu'une seule délégation.");
KT_CHAINE_RESSOURCE(RS_ModeleInconnu, u"Ce modèle de configuration n'existe pas.");

String U(const std::string& A) {
    return plateforme::DeUtf8(A);
}
std::string U8(const String& A) {
    return plateforme::EnUtf8(A);
}

// Empty fields are kept and the result has at least one element, even for an empty text, which is
// why callers may read c[0] without a check. "a,,b" cut at commas gives "a", "" and "b".
std::vector<std::string> Champs(const std::string& ATexte, char ASeparateur) {
    std::vector<std::string> r;
    size_t debut = 0;
    for (;;) {
        const size_t fin = ATexte.find(ASeparateur, debut);
        // For the last field fin is npos; the length is then larger than what remains and substr
        // stops at the end of the text.
        r.push_back(ATexte.substr(debut, fin - debut));
        if (fin == std::string::npos) return r;
        debut = fin + 1;
    }
}

// One table serves both directions, steering names to protocols and protocols to journal names.
// Its order is also the order in which GetInfos lists the protocols. daAucune is left out, so no
// steering line can name it.
constexpr std::array<std::pair<TypeDelegationAuthentification, const char*>, 5> kProtocoles{{
    {daCAS, "cas"},
    {daWsFed, "wsfed"},
    {daEduConnect, "educonnect"},
    {daSAML, "saml"},
    {daOidc, "oidc"},
}};

std::optional<TypeDelegationAuthentification> Protocole(const std::string& ANom) {
    for (const auto& [p, nom] : kProtocoles)
        if (ANom == nom) return p;
    return std::nullopt;
}

// A protocol outside the table, such as daAucune, is written as its ordinal, so a journal entry
// still shows what the console sent.
std::string NomProtocole(TypeDelegationAuthentification AProtocole) {
    for (const auto& [p, nom] : kProtocoles)
        if (p == AProtocole) return nom;
    return std::to_string(static_cast<int>(AProtocole));
}

// "0,2" or "-" into a set of ordinals; false on a bad one.
template <class E>
bool LireEnsemble(const std::string& ATexte, Ensemble<E>& AEnsemble) {
    // The set is emptied first, so the defaults of the caller's set do not mix with what is read.
    // After a false return it may hold the ordinals that came before the bad one; a caller that
    // must keep its old value reads into a local.
    AEnsemble = {};
    if (ATexte == "-") return true;
    for (const std::string& e : ElementsListe(ATexte)) {
        char* fin = nullptr;
        const long n = std::strtol(e.c_str(), &fin, 10);
        // The range is checked before the cast to the enumeration. Text left after the digits, as
        // in "2x", also refuses the whole list.
        if (*fin != '\0' || n < Ensemble<E>::Min || n > Ensemble<E>::Max) return false;
        AEnsemble.Inclure(static_cast<E>(n));
    }
    return true;
}

// The ordinals come out in ascending order whatever the order of insertion, so equal sets give
// equal texts: a set of 2 and 0 with "." gives "0.2", and an empty set gives an empty text.
template <class E>
std::string TexteEnsemble(const Ensemble<E>& AEnsemble, const char* ASeparateur) {
    std::string r;
    for (int64_t n = Ensemble<E>::Min; n <= Ensemble<E>::Max; ++n)
        if (AEnsemble.Contient(static_cast<E>(n)))
            r += (r.empty() ? "" : ASeparateur) + std::to_string(n);
    return r;
}

// An unknown name returns false and leaves AStatut as it was, so callers can pass a field of the
// state directly.
bool LireStatut(const std::string& ANom, TypeStatutContactServeur& AStatut) {
    const std::pair<const char*, TypeStatutContactServeur> noms[] = {{"inconnu", scs_Inconnu},
                                                                     {"contacte", scs_Contacte},
                                                                     {"encours", scs_EnCours},
                                                                     {"erreur", scs_Erreur}};
    for (const auto& [nom, statut] : noms)
        if (ANom == nom) {
            AStatut = statut;
            return true;
        }
    return false;
}

// What the server announces for one protocol. The defaults describe a protocol offered with three
// log-in modes, no space and several delegations allowed; the steering line "protocole" starts
// from them again and so offers a withdrawn protocol anew.
struct TProtocolePair {
    bool Offert = true;
    TypeModesDeLogin Modes{ML_ModeAdministratif, ML_ModeEnseignant, ML_VieScolaire};
    TypeOrdinauxEspaces Espaces;
    bool Multiples = true;
    bool EntityIdForce = false;
};

// One delegation configured on the server: its line in its protocol's description and the
// settings of its protocol.
struct TDelegationPair {
    // Tells which of the settings blocks below is in use; the others keep their default values.
    TypeDelegationAuthentification Protocole = daAucune;
    // The line sent by GetInfos. Its identifier, together with the protocol, is the key used by
    // the searches, and its name is the one the journals print.
    TypeParametresASDelegation Entete;
    TypeParametresCas Cas;
    TypeParamAuthWsFed WsFed;
    TypeParametresSaml Saml;
    TypeParametresOidc Oidc;
    // The service URL read back by the CAS, WS-Federation, SAML and OIDC calls, whatever copy the
    // protocol's own block holds.
    String UrlDeService;
    TypeStatutContactServeur Contact = scs_Contacte;
    // Reads left before the contact is made; -1: never.
    int32_t LecturesAvantContact = 0;
};

struct TModelePair {
    TypeModeleConfigENT Modele;
};

// An answer ready to go: the closure carries its own copies of what it sends, so steering lines
// read after the call do not alter an answer already queued.
struct TReponseIntegration {
    std::function<void()> Envoyer;
};

// The state shared by the group's services and its steering lines: first what the server is set up
// with, then the journals of what the console did, the templates, and last the outcome and queue
// of the integration answers.
struct TEtatDelegations {
    // Indexed by the protocol's ordinal, so the enumerators used as index must stay between 0 and
    // 5. All start with the defaults of TProtocolePair except two: daAucune is not offered and
    // EduConnect takes a single delegation.
    std::array<TProtocolePair, 6> Protocoles = [] {
        std::array<TProtocolePair, 6> r{};
        r[daAucune].Offert = false;
        r[daEduConnect].Multiples = false;
        return r;
    }();
    TBytes Empreinte;
    bool GereEntityIdForce = false;
    std::vector<TDelegationPair> Delegations;
    // Given, with the number of reads below, to the SAML and WS-Federation delegations at the
    // moment they are created. Changing it leaves existing delegations alone.
    TypeStatutContactServeur ContactCreation = scs_Contacte;
    int32_t LecturesAvantContact = 0;
    String Metadata;
    // Decides the outcome of a URL declaration: the peer accepts it when this is true and answers
    // with a failure otherwise.
    bool EduPilote = true;
    std::vector<String> EduUrls;
    String EduUrlService;
    bool EduDeclaree = false;

    // These journals grow for as long as the state lives and nothing empties them, so a test reads
    // everything done since the start, in call order.
    std::vector<std::string> Creees;
    std::vector<std::string> Modifiees;
    std::vector<std::string> Affectations;
    std::vector<std::string> Activations;
    std::vector<std::string> Suppressions;
    // Counts requests for a delegation's settings, including those whose identifier is unknown.
    int32_t Lectures = 0;

    // Templates are kept in the order the steering lines add them. A protocol without any gets an
    // empty list, and a false flag below, on first access through the map.
    std::map<TypeDelegationAuthentification, std::vector<TypeModeleConfigENT>> Modeles;
    std::map<TypeDelegationAuthentification, bool> ModelesAJour;
    std::vector<std::string> MisesAJourModeles;

    // Outcome given to metadata checks: success sends UrlLogin and Claims, failure sends
    // MessageErreur. It is read when the check is asked for, not when its answer leaves.
    bool Reussite = true;
    String UrlLogin = u"https://idp.essai/sso";
    std::vector<TypeClaim> Claims;
    String MessageErreur;
    // While true, the idle turns leave the queue alone and "integration repondre" sends it.
    bool Differer = false;
    std::deque<TReponseIntegration> Attente;
    std::vector<std::string> Verifications;
    int32_t Declarations = 0;

    // The protocol must match as well as the identifier: a CAS delegation's identifier presented
    // as SAML finds nothing. The pointer goes into the vector, so it must not be used after a
    // delegation is added or removed.
    TDelegationPair* Trouver(TypeDelegationAuthentification AProtocole, const TGUID& AId) {
        for (TDelegationPair& d : Delegations)
            if (d.Protocole == AProtocole && d.Entete.IdParametres == AId) return &d;
        return nullptr;
    }
    // Used by the calls that change something: an unknown delegation ends them with an error
    // before anything is written, where the reading calls answer false.
    TDelegationPair& Existante(TypeDelegationAuthentification AProtocole, const TGUID& AId) {
        TDelegationPair* d = Trouver(AProtocole, AId);
        if (!d) throw EErreurPairServeur(String(RS_DelegationInconnue));
        return *d;
    }
    // A new delegation of the protocol, refused as the server refuses it.
    TDelegationPair& Nouvelle(TypeDelegationAuthentification AProtocole, const TGUID& AId,
                              const String& ANom) {
        // Both refusals come before the insertion, so a refused creation leaves the list as it
        // was. The caller gets no reference and so writes no journal entry either.
        const TProtocolePair& p = Protocoles[AProtocole];
        if (!p.Offert) throw EErreurPairServeur(String(RS_ProtocoleNonOffert));
        if (!p.Multiples &&
            std::any_of(Delegations.begin(), Delegations.end(),
                        [&](const TDelegationPair& d) { return d.Protocole == AProtocole; }))
            throw EErreurPairServeur(String(RS_DelegationUnique));
        TDelegationPair d;
        d.Protocole = AProtocole;
        d.Entete.IdParametres = AId;
        d.Entete.Nom = ANom;
        // Contact with a remote server is reported for these two protocols only; the others keep
        // the default, already contacted.
        if (AProtocole == daSAML || AProtocole == daWsFed) {
            d.Contact = ContactCreation;
            d.LecturesAvantContact = LecturesAvantContact;
        }
        Delegations.push_back(d);
        // Valid until the next insertion or removal; callers finish with it inside the same call.
        return Delegations.back();
    }
    // The contact state of this read: after the reads it waited for, the contact is made.
    TypeStatutContactServeur Lire(TDelegationPair& ADelegation) {
        // With a pending state and 2 reads to wait, the first read lowers the count to 1, the
        // second to 0, both still answering the pending state; the third answers scs_Contacte. A
        // count of 0 makes the very first read answer contacted, and a negative one keeps the
        // state for good.
        if (ADelegation.Contact != scs_Contacte && ADelegation.LecturesAvantContact >= 0) {
            if (ADelegation.LecturesAvantContact == 0)
                ADelegation.Contact = scs_Contacte;
            else
                --ADelegation.LecturesAvantContact;
        }
        return ADelegation.Contact;
    }

    // The name is taken from the header, so callers store the new name before asking for the line.
    // A CAS delegation named Essai gives "cas:Essai:" followed by the URL.
    std::string Ligne(const TDelegationPair& ADelegation, const String& AUrl) const {
        return NomProtocole(ADelegation.Protocole) + ":" + U8(ADelegation.Entete.Nom) + ":" +
               U8(AUrl);
    }

    // Sent at the next idle turn, or when the test asks.
    void Repondre(std::function<void()> AEnvoyer) { Attente.push_back({std::move(AEnvoyer)}); }
    bool EnvoyerReponses(bool AToutes) {
        // Deferral holds back the idle turns only: AToutes, passed as true by the steering line
        // "repondre", overrides it.
        if (Attente.empty() || (Differer && !AToutes)) return true;
        std::deque<TReponseIntegration> reponses;
        // The queue is taken out before anything is sent. An answer added while these are going
        // out lands in the emptied queue and waits for a later turn, and the loop runs over a
        // deque that nobody changes.
        reponses.swap(Attente);
        for (TReponseIntegration& r : reponses)
            r.Envoyer();
        return true;
    }
};

template <class I>
Ref<I> Notifieur(TInterlocuteurServiceCommunication* AObjet) {
    return AObjet->GetGestionnaireInvocateursMultiples()->GetInvocateur<I>()->Invocateur();
}

// The common frame of the group's services: the state, the options, the call recorder.
template <class I>
class TServiceDelegationPair : public TServiceInvocable, public virtual I {
public:
    // The state is held by reference and the interlocutor by plain pointer: both must outlive the
    // service.
    TServiceDelegationPair(TInterlocuteurServiceCommunication* AObjet, TEtatDelegations* AEtat,
                           int32_t AOptions, TAppelPair AAppeler)
        : TServiceInvocable(AObjet->GetListeProxies()), FObjet(AObjet), FEtat(*AEtat),
          FOptions(AOptions), FAppeler(std::move(AAppeler)) {}

protected:
    // Derived services inherit this declaration, so they write just the methods of their
    // interface. The proxy is opened to all client types with the group's options.
    void DeclarerProxies() override {
        this->AjouterProxy(this->template CreerProxy<I>(TYPE_CLIENT_TOUS, FOptions).Get());
    }

    TInterlocuteurServiceCommunication* FObjet;
    TEtatDelegations& FEtat;
    int32_t FOptions;
    TAppelPair FAppeler;
};

// Manages the delegations themselves. Two conventions run through it: a settings read with an
// unknown identifier returns false, while a change to an unknown delegation throws. Journal
// entries are added after the delegation was found or created, so they show accepted requests
// only.
class TServiceGestionDelegationsPair
    : public TServiceDelegationPair<IServiceASGestionDelegationsAuthentifications> {
    KT_CLASSE(TServiceGestionDelegationsPair, TServiceInvocable)
public:
    using TServiceDelegationPair::TServiceDelegationPair;

    void GetInfos(TBytes& AEmpreinteCertificat, bool& AGereEntityIdForce,
                  TArrayDelegationAuthentification& ADelegationsAuthentification) override {
        FAppeler("GetInfos");
        AEmpreinteCertificat = FEtat.Empreinte;
        AGereEntityIdForce = FEtat.GereEntityIdForce;
        // The list is the caller's variable, so earlier content is dropped before the descriptions
        // are added.
        ADelegationsAuthentification.clear();
        for (const auto& [protocole, nom] : kProtocoles) {
            const TProtocolePair& p = FEtat.Protocoles[protocole];
            // A withdrawn protocol disappears from the answer together with its delegations,
            // though these stay in the state and come back if the protocol is offered again. An
            // offered protocol without delegations is still described, with an empty list.
            if (!p.Offert) continue;
            TypeTableauParametresASDelegation lignes;
            for (const TDelegationPair& d : FEtat.Delegations)
                if (d.Protocole == protocole) lignes.push_back(d.Entete);
            TDelegationAuthentificationAS* objet = Description(protocole);
            objet->Affecter(protocole, p.Modes, p.Espaces, p.Multiples, p.EntityIdForce,
                            std::move(lignes));
            ADelegationsAuthentification.push_back(Ref<IDelegationAuthentificationAS>(objet));
        }
    }

    // On false the output parameters are left as the caller passed them. The same holds for the
    // other settings reads below.
    bool RecupererParametresCas(TGUID AIdParametres, TypeParamAuthCas& AParametres,
                                TypePremiereReconnaissance& APremiereReconnaissance,
                                String& AUrlDeService) override {
        FAppeler("RecupererParametresCas");
        TDelegationPair* d = Lue(daCAS, AIdParametres);
        if (!d) return false;
        AParametres = d->Cas.ParamAuthCas;
        APremiereReconnaissance = d->Cas.PremierReconnaissance;
        AUrlDeService = d->UrlDeService;
        return true;
    }
    bool RecupererParametresWsFed(TGUID AIdParametres, TypeParamAuthWsFed& AParamAuthWsFed,
                                  String& AUrlDeService,
                                  TypeStatutContactServeur& AServeurContacte) override {
        FAppeler("RecupererParametresWsFed");
        TDelegationPair* d = Lue(daWsFed, AIdParametres);
        if (!d) return false;
        AParamAuthWsFed = d->WsFed;
        AUrlDeService = d->UrlDeService;
        // Reading the settings is what moves the contact forward: each successful call uses up one
        // of the reads the delegation was told to wait for.
        AServeurContacte = FEtat.Lire(*d);
        return true;
    }
    bool RecupererParametresSaml(TGUID AIdParametres, TypeParametresSaml& AParametres) override {
        FAppeler("RecupererParametresSaml");
        TDelegationPair* d = Lue(daSAML, AIdParametres);
        if (!d) return false;
        AParametres = d->Saml;
        // The stored block is what the console last sent, and stays at its defaults for a
        // delegation added by a steering line. Name, identifier, URL and contact state are
        // therefore put over it from the server's own record.
        AParametres.Nom = d->Entete.Nom;
        AParametres.IdParametres = d->Entete.IdParametres;
        AParametres.UrlDeService = d->UrlDeService;
        AParametres.ServeurContacte = FEtat.Lire(*d);
        return true;
    }
    bool RecupererParametresEduConnect(TGUID AIdParametres,
                                       TypeParametresEduconnect& AParametres) override {
        FAppeler("RecupererParametresEduConnect");
        TDelegationPair* d = Lue(daEduConnect, AIdParametres);
        if (!d) return false;
        // The answer is rebuilt from blank values. The delegation supplies its identifier and
        // name; the pilot flag and the declared URLs belong to the server's state as a whole.
        AParametres = {};
        AParametres.IdParametres = d->Entete.IdParametres;
        AParametres.Nom = d->Entete.Nom;
        AParametres.EstPilote = FEtat.EduPilote;
        AParametres.UrlDeServiceDeclaree = FEtat.EduDeclaree;
        AParametres.UrlsDeServicesDeclarees = FEtat.EduUrls;
        return true;
    }
    bool RecupererParametresOidc(TGUID AIdParametres, TypeParametresOidc& AParametres) override {
        FAppeler("RecupererParametresOidc");
        TDelegationPair* d = Lue(daOidc, AIdParametres);
        if (!d) return false;
        AParametres = d->Oidc;
        // As for SAML, the server's own identifier, name and URL replace those in the stored
        // block.
        AParametres.IdParametres = d->Entete.IdParametres;
        AParametres.Nom = d->Entete.Nom;
        AParametres.UrlDeService = d->UrlDeService;
        return true;
    }

    // The peer draws the identifier and returns it; the console needs it for later reads, changes
    // and removal. EcrireCas runs before the journal line, which prints the stored name.
    TGUID CreerParametresCas(String ANom, String AUrlDeService, TypeParamAuthCas AParametres,
                             TypePremiereReconnaissance APremiereReconnaissance) override {
        FAppeler("CreerParametresCas");
        TDelegationPair& d = FEtat.Nouvelle(daCAS, plateforme::NouveauGuid(), ANom);
        EcrireCas(d, ANom, AUrlDeService, AParametres, APremiereReconnaissance);
        FEtat.Creees.push_back(FEtat.Ligne(d, AUrlDeService));
        return d.Entete.IdParametres;
    }
    void ModifierParametresCas(TGUID AIdParametres, String ANom, String AUrlDeService,
                               TypeParamAuthCas AParametres,
                               TypePremiereReconnaissance APremiereReconnaissance) override {
        FAppeler("ModifierParametresCas");
        TDelegationPair& d = FEtat.Existante(daCAS, AIdParametres);
        EcrireCas(d, ANom, AUrlDeService, AParametres, APremiereReconnaissance);
        FEtat.Modifiees.push_back(FEtat.Ligne(d, AUrlDeService));
    }
    // Creation carries no choice of a forced entity identifier: the header keeps its default until
    // ModifierParametresWsFed sets it.
    TGUID CreerParametresWsFed(String ANom, String AUrlDeService,
                               TypeParamAuthWsFed AParamAuthWsFed) override {
        FAppeler("CreerParametresWsFed");
        TDelegationPair& d = FEtat.Nouvelle(daWsFed, plateforme::NouveauGuid(), ANom);
        d.UrlDeService = AUrlDeService;
        d.WsFed = std::move(AParamAuthWsFed);
        FEtat.Creees.push_back(FEtat.Ligne(d, AUrlDeService));
        return d.Entete.IdParametres;
    }
    void ModifierParametresWsFed(TGUID AIdParametres, String ANom, String AUrlDeService,
                                 TypeParamAuthWsFed AParamAuthWsFed,
                                 bool AEstEntityIdForce) override {
        FAppeler("ModifierParametresWsFed");
        TDelegationPair& d = FEtat.Existante(daWsFed, AIdParametres);
        d.Entete.Nom = ANom;
        d.Entete.EstEntityIdForce = AEstEntityIdForce;
        d.UrlDeService = AUrlDeService;
        d.WsFed = std::move(AParamAuthWsFed);
        FEtat.Modifiees.push_back(FEtat.Ligne(d, AUrlDeService));
    }
    TGUID CreerParametresSaml(TypeParametresSaml AParametres) override {
        FAppeler("CreerParametresSaml");
        // The name is used here, before AParametres is moved into EcrireSaml on the next step. The
        // identifier inside AParametres is ignored; the new one is returned.
        TDelegationPair& d = FEtat.Nouvelle(daSAML, plateforme::NouveauGuid(), AParametres.Nom);
        EcrireSaml(d, std::move(AParametres));
        FEtat.Creees.push_back(FEtat.Ligne(d, d.UrlDeService));
        return d.Entete.IdParametres;
    }
    void ModifierParametresSaml(TypeParametresSaml AParametres) override {
        FAppeler("ModifierParametresSaml");
        // The identifier sent by the console selects the delegation and must be read before the
        // block is moved away.
        TDelegationPair& d = FEtat.Existante(daSAML, AParametres.IdParametres);
        EcrireSaml(d, std::move(AParametres));
        FEtat.Modifiees.push_back(FEtat.Ligne(d, d.UrlDeService));
    }
    TGUID CreerParametresOidc(TypeParametresOidc AParametres) override {
        FAppeler("CreerParametresOidc");
        TDelegationPair& d = FEtat.Nouvelle(daOidc, plateforme::NouveauGuid(), AParametres.Nom);
        EcrireOidc(d, std::move(AParametres));
        FEtat.Creees.push_back(FEtat.Ligne(d, d.UrlDeService));
        return d.Entete.IdParametres;
    }
    void ModifierParametresOidc(TypeParametresOidc AParametres) override {
        FAppeler("ModifierParametresOidc");
        TDelegationPair& d = FEtat.Existante(daOidc, AParametres.IdParametres);
        EcrireOidc(d, std::move(AParametres));
        FEtat.Modifiees.push_back(FEtat.Ligne(d, d.UrlDeService));
    }

    void AffecterEmpreinteCertificat(TBytes AEmpreinteSha1) override {
        FAppeler("AffecterEmpreinteCertificat");
        FEtat.Empreinte = std::move(AEmpreinteSha1);
    }
    // Touches the one delegation named by protocol and identifier; others of the same protocol
    // keep their own flag.
    void AffecterActif(TypeDelegationAuthentification AProtocole, TGUID AIdParametres,
                       bool AActif) override {
        FAppeler("AffecterActif");
        TDelegationPair& d = FEtat.Existante(AProtocole, AIdParametres);
        d.Entete.Actif = AActif;
        FEtat.Activations.push_back(NomProtocole(AProtocole) + ":" + U8(d.Entete.Nom) + ":" +
                                    (AActif ? "1" : "0"));
    }
    // One call makes one journal entry, with the protocols separated by ";". Modes 0 and 2 with
    // space 1 for CAS, then empty sets for SAML, give "cas/0.2/1;saml//". A protocol without
    // delegations is noted all the same.
    void AffecterModesDeLoginOuEspaces(TArrayAffectationProtocole AAffectations) override {
        FAppeler("AffecterModesDeLoginOuEspaces");
        std::string appel;
        for (const TypeAffectationsProtocole& a : AAffectations) {
            appel += (appel.empty() ? "" : ";") + NomProtocole(a.Protocole) + "/" +
                     TexteEnsemble(a.ModesDeLogin, ".") + "/" + TexteEnsemble(a.Espaces, ".");
            // The sets go to all delegations of the protocol. The modes and spaces the protocol
            // itself offers, in Protocoles, do not change.
            for (TDelegationPair& d : FEtat.Delegations)
                if (d.Protocole == a.Protocole) {
                    d.Entete.ModesDeLogin = a.ModesDeLogin;
                    d.Entete.Espaces = a.Espaces;
                }
        }
        FEtat.Affectations.push_back(appel);
    }
    void SupprimerConfiguration(TypeDelegationAuthentification AProtocole,
                                TGUID AIdParametres) override {
        FAppeler("SupprimerConfiguration");
        const TDelegationPair& d = FEtat.Existante(AProtocole, AIdParametres);
        // Noted before the removal, because d refers to the element that is about to be erased.
        FEtat.Suppressions.push_back(NomProtocole(AProtocole) + ":" + U8(d.Entete.Nom));
        // The position is recovered from the element's address: for the third delegation the
        // difference is 2, hence begin() + 2.
        FEtat.Delegations.erase(FEtat.Delegations.begin() + (&d - FEtat.Delegations.data()));
    }
    String GetFederationMetadata() override {
        FAppeler("GetFederationMetadata");
        return FEtat.Metadata;
    }

private:
    // Chooses the description class that matches the protocol. The default branch stands for
    // EduConnect, the one protocol of kProtocoles without a case of its own.
    static TDelegationAuthentificationAS* Description(TypeDelegationAuthentification AProtocole) {
        switch (AProtocole) {
        case daCAS:
            return Creer<TDelegationCASAS>(true);
        case daWsFed:
            return Creer<TDelegationWsFedAS>(true);
        case daSAML:
            return Creer<TDelegationSamlAS>(true);
        case daOidc:
            return Creer<TDelegationOidcAS>(true);
        default:
            return Creer<TDelegationEduConnectAS>(true);
        }
    }
    // Counts the read before searching, so a request with an unknown identifier shows in
    // "delegationlectures" too.
    TDelegationPair* Lue(TypeDelegationAuthentification AProtocole, const TGUID& AId) {
        ++FEtat.Lectures;
        return FEtat.Trouver(AProtocole, AId);
    }
    // The CAS block has its own name, URL and identifier; they are written together with the
    // header so that the copies agree after a creation and after a change.
    static void EcrireCas(TDelegationPair& ADelegation, const String& ANom, const String& AUrl,
                          const TypeParamAuthCas& AParametres,
                          const TypePremiereReconnaissance& APremiere) {
        ADelegation.Entete.Nom = ANom;
        ADelegation.UrlDeService = AUrl;
        ADelegation.Cas.Nom = ANom;
        ADelegation.Cas.UrlDeService = AUrl;
        ADelegation.Cas.IdParametres = ADelegation.Entete.IdParametres;
        ADelegation.Cas.ParamAuthCas = AParametres;
        ADelegation.Cas.PremierReconnaissance = APremiere;
    }
    // The server keeps its own identifier and contact state.
    static void EcrireSaml(TDelegationPair& ADelegation, TypeParametresSaml AParametres) {
        // Name and URL are copied out first, since the move on the last line empties the
        // parameters.
        ADelegation.Entete.Nom = AParametres.Nom;
        ADelegation.UrlDeService = AParametres.UrlDeService;
        ADelegation.Saml = std::move(AParametres);
    }
    static void EcrireOidc(TDelegationPair& ADelegation, TypeParametresOidc AParametres) {
        ADelegation.Entete.Nom = AParametres.Nom;
        ADelegation.UrlDeService = AParametres.UrlDeService;
        ADelegation.Oidc = std::move(AParametres);
    }
};

// Serves the configuration templates put in by the "modeles" steering lines and turns a chosen one
// into starting settings. It creates no delegation.
class TServiceModelesPair : public TServiceDelegationPair<IServiceASModelesDelegations> {
    KT_CLASSE(TServiceModelesPair, TServiceInvocable)
public:
    using TServiceDelegationPair::TServiceDelegationPair;

    TypeInfosModelesConfiguration
    GetTypeInfosModelesConfiguration(TypeDelegationAuthentification AProtocole) override {
        FAppeler("GetTypeInfosModelesConfiguration");
        TypeInfosModelesConfiguration r;
        // The map's index operator gives a protocol never mentioned an empty list and a flag of
        // false, so this call does not fail for it.
        r.Modeles = FEtat.Modeles[AProtocole];
        r.EstAJour = FEtat.ModelesAJour[AProtocole];
        // The date is filled in only when the templates are marked up to date; otherwise it keeps
        // its default.
        if (r.EstAJour) r.Date = kDateMiseAJour;
        return r;
    }
    void MettreAJourModelesConfiguration(bool AAvecProgression) override {
        FAppeler("MettreAJourModelesConfiguration");
        FEtat.MisesAJourModeles.push_back(AAvecProgression ? "1" : "0");
        // An update marks the CAS and OIDC templates as current and leaves the lists themselves
        // unchanged. These are the two protocols whose templates can be fetched below.
        FEtat.ModelesAJour[daCAS] = FEtat.ModelesAJour[daOidc] = true;
    }
    TypeParametresCas GetModeleConfigurationCas(uint32_t ANumeroModele) override {
        FAppeler("GetModeleConfigurationCas");
        // Number 0 is the manual configuration: a new delegation's settings.
        if (ANumeroModele == 0) return TypeParametresCas{};
        // An unknown number throws. A found template supplies the name, its number and a server
        // URL built from its domain; the remaining settings keep their defaults.
        const TypeModeleConfigENT& m = Modele(daCAS, ANumeroModele);
        TypeParametresCas r;
        r.Nom = m.Libelle;
        r.ParamAuthCas.IDModeleConfig = ANumeroModele;
        r.ParamAuthCas.UrlServeurCas = UrlCas(m);
        return r;
    }
    // Number 0 has no special meaning here: it is searched for like any other, and throws if no
    // template bears it.
    TypeParametresOidc GetModeleConfigurationOidc(uint32_t ANumeroModele) override {
        FAppeler("GetModeleConfigurationOidc");
        const TypeModeleConfigENT& m = Modele(daOidc, ANumeroModele);
        TypeParametresOidc r;
        r.Nom = m.Libelle;
        r.IDModeleConfig = ANumeroModele;
        r.UrlWellKnown = u"https://" + m.DomaineENT + u"/.well-known/openid-configuration";
        return r;
    }
    // Settings count as customised when their server URL differs from the one the template
    // produces; the comparison is exact and looks at no other field. The manual configuration,
    // number 0, is not customised by definition.
    bool EstUnModeleCasPersonnalise(TypeParametresCas AParametres,
                                    uint32_t ANumeroModele) override {
        FAppeler("EstUnModeleCasPersonnalise");
        if (ANumeroModele == 0) return false;
        return AParametres.ParamAuthCas.UrlServeurCas != UrlCas(Modele(daCAS, ANumeroModele));
    }

private:
    // 2026-03-02, the day the peer's templates were fetched.
    static constexpr TDateTime kDateMiseAJour{46083.0};

    // Shared by the call that hands out the template and the one that compares with it, so
    // settings left untouched compare equal.
    static String UrlCas(const TypeModeleConfigENT& AModele) {
        return u"https://" + AModele.DomaineENT + u"/cas";
    }
    // If two templates of a protocol bear the same number, the one added first is returned. The
    // reference points into the state's list and holds until a template is added there.
    const TypeModeleConfigENT& Modele(TypeDelegationAuthentification AProtocole, uint32_t ANumero) {
        for (const TypeModeleConfigENT& m : FEtat.Modeles[AProtocole])
            if (m.IDModeleConfig == ANumero) return m;
        throw EErreurPairServeur(String(RS_ModeleInconnu));
    }
};

// The metadata checks of both protocols: answered later with the caller's call identifier.
class TVerificationsPair {
public:
    static void Verifier(TInterlocuteurServiceCommunication* AObjet, TEtatDelegations& AEtat,
                         TypeDelegationAuthentification AProtocole, const TGUID& AIdAppel,
                         const String& ANom, const String& AUrl) {
        AEtat.Verifications.push_back(NomProtocole(AProtocole) + ":" + U8(ANom) + ":" + U8(AUrl));
        // The outcome is copied now. A steering line that changes it between the call and the
        // answer affects later checks only.
        const bool reussite = AEtat.Reussite;
        const String message = AEtat.MessageErreur;
        TypeParamAuthWsFed wsfed;
        wsfed.UrlLogin = AEtat.UrlLogin;
        wsfed.Claims = AEtat.Claims;
        const String login = AEtat.UrlLogin;
        const std::vector<TypeClaim> claims = AEtat.Claims;
        // Capture by value copies even the parameters received by reference, such as the call
        // identifier, which would no longer exist when the closure runs. The interlocutor is
        // captured as a pointer and must still be alive then.
        AEtat.Repondre([=] {
            // The two protocols have separate notification interfaces: SAML takes the login URL
            // and the claims as separate arguments, WS-Federation takes them in one record.
            // Failure sends the message and scs_Erreur in both.
            if (AProtocole == daSAML) {
                const Ref<INotifASIntegrationSaml> n = Notifieur<INotifASIntegrationSaml>(AObjet);
                if (reussite)
                    n->SurReussiteVerificationMetadata(AIdAppel, login, claims, scs_Contacte);
                else
                    n->SurErreurVerificationMetadata(AIdAppel, message, scs_Erreur);
            } else {
                const Ref<INotifASIntegrationWsFed> n = Notifieur<INotifASIntegrationWsFed>(AObjet);
                if (reussite)
                    n->SurReussiteVerificationMetadata(AIdAppel, wsfed, scs_Contacte);
                else
                    n->SurErreurVerificationMetadata(AIdAppel, message, scs_Erreur);
            }
        });
    }
};

class TServiceIntegrationSamlPair : public TServiceDelegationPair<IServiceASIntegrationSaml> {
    KT_CLASSE(TServiceIntegrationSamlPair, TServiceInvocable)
public:
    using TServiceDelegationPair::TServiceDelegationPair;

    // Returns without a result; the console recognises the later notification by AIdAppel. The
    // second identifier is not used.
    void VerifierUrlMetadata(TGUID AIdAppel, TGUID, String ANom, String AUrl) override {
        FAppeler("VerifierUrlMetadata");
        TVerificationsPair::Verifier(FObjet, FEtat, daSAML, AIdAppel, ANom, AUrl);
    }
};

class TServiceIntegrationWsFedPair : public TServiceDelegationPair<IServiceASIntegrationWsFed> {
    KT_CLASSE(TServiceIntegrationWsFedPair, TServiceInvocable)
public:
    using TServiceDelegationPair::TServiceDelegationPair;

    // The same text is given whatever the arguments, and it is the one the management service
    // returns too.
    String GetFederationMetadata(TGUID, String) override {
        FAppeler("GetFederationMetadata");
        return FEtat.Metadata;
    }
    void VerifierUrlMetadata(TGUID AIdAppel, TGUID, String ANom, String AUrl) override {
        FAppeler("VerifierUrlMetadata");
        TVerificationsPair::Verifier(FObjet, FEtat, daWsFed, AIdAppel, ANom, AUrl);
    }
};

// Simulates the declaration of the service URL to EduConnect. Success or failure depends on the
// pilot flag alone.
class TServiceIntegrationEduConnectPair
    : public TServiceDelegationPair<IServiceASIntegrationEduConnect> {
    KT_CLASSE(TServiceIntegrationEduConnectPair, TServiceInvocable)
public:
    using TServiceDelegationPair::TServiceDelegationPair;

    void DeclarerUrlDeService() override {
        FAppeler("DeclarerUrlDeService");
        // Attempts are counted, including those that the pilot flag makes fail.
        ++FEtat.Declarations;
        const bool pilote = FEtat.EduPilote;
        if (pilote) {
            FEtat.EduDeclaree = true;
            // The URL joins the list if one was set and it is not there yet, so declaring twice
            // leaves a single entry.
            if (!FEtat.EduUrlService.empty() &&
                std::find(FEtat.EduUrls.begin(), FEtat.EduUrls.end(), FEtat.EduUrlService) ==
                    FEtat.EduUrls.end())
                FEtat.EduUrls.push_back(FEtat.EduUrlService);
        }
        // The pointer is copied to a local so that the closure does not capture this service.
        TInterlocuteurServiceCommunication* objet = FObjet;
        FEtat.Repondre([objet, pilote] {
            // The first argument says whether the URL was declared, the second whether the server
            // is the pilot. Here they have the same value, since the declaration succeeds exactly
            // when the server is the pilot.
            Notifieur<INotifASIntegrationEduConnect>(objet)->SurResulatDeclarationUrl(pilote,
                                                                                      pilote);
        });
    }
    bool GetUrlDeServiceDeclaree() override {
        FAppeler("GetUrlDeServiceDeclaree");
        return FEtat.EduDeclaree;
    }
};

KT_DEFINIR_CLASSE(TServiceGestionDelegationsPair, TServiceInvocable,
                  IServiceASGestionDelegationsAuthentifications)
KT_DEFINIR_CLASSE(TServiceModelesPair, TServiceInvocable, IServiceASModelesDelegations)
KT_DEFINIR_CLASSE(TServiceIntegrationSamlPair, TServiceInvocable, IServiceASIntegrationSaml)
KT_DEFINIR_CLASSE(TServiceIntegrationWsFedPair, TServiceInvocable, IServiceASIntegrationWsFed)
KT_DEFINIR_CLASSE(TServiceIntegrationEduConnectPair, TServiceInvocable,
                  IServiceASIntegrationEduConnect)

// The answers waiting go at the peer's idle turns, after the calls' answers.
class TServiceReponsesPair : public TServiceKorvaNonReentrant {
    KT_CLASSE(TServiceReponsesPair, TServiceKorvaNonReentrant)
public:
    explicit TServiceReponsesPair(TEtatDelegations* AEtat)
        : TServiceKorvaNonReentrant(true), FEtat(AEtat) {}
    // Cuts the link to the state when the group goes away. Someone else may still hold this
    // service; its later turns then do nothing.
    void Oublier() { FEtat = nullptr; }
    // Passing false respects deferral: answers held by "integration differer 1" stay in the queue.
    bool Executer() override { return !FEtat || FEtat->EnvoyerReponses(false); }

private:
    TEtatDelegations* FEtat;
};

KT_DEFINIR_CLASSE(TServiceReponsesPair, TServiceKorvaNonReentrant)

class TGroupeDelegationsPair : public TGroupeServicesPair {
public:
    ~TGroupeDelegationsPair() override {
        // FReponses is null if Offrir was never run. Otherwise the link to the state is cut first,
        // then the service is taken out of the application's list, so no turn can reach the state
        // once it is destroyed.
        if (FReponses) {
            dynamic_cast<TServiceReponsesPair*>(FReponses.Get())->Oublier();
            TServicesApplication::Enlever(FReponses.Get());
        }
    }

    void Offrir(TInterlocuteurServiceCommunication* AObjet, int32_t AOptions,
                const TAppelPair& AAppeler) override {
        // The descriptions returned by GetInfos travel as objects, so their classes are declared
        // before any service can be called.
        ParametresASDelegationAuthentification::DeclarerClassesSerialisables();
        FObjet = AObjet;
        // The services receive the address of the group's own state, which is how a delegation
        // created through one call and a steering line read later see the same data.
        Creer<TServiceGestionDelegationsPair>(AObjet, &FEtat, AOptions, AAppeler);
        Creer<TServiceModelesPair>(AObjet, &FEtat, AOptions, AAppeler);
        Creer<TServiceIntegrationSamlPair>(AObjet, &FEtat, AOptions, AAppeler);
        Creer<TServiceIntegrationWsFedPair>(AObjet, &FEtat, AOptions, AAppeler);
        Creer<TServiceIntegrationEduConnectPair>(AObjet, &FEtat, AOptions, AAppeler);
        FReponses = Ref<IServiceKorva>(Creer<TServiceReponsesPair>(&FEtat));
        // Registered for idle time, which is what puts the notifications after the answer of the
        // call that queued them.
        TServicesApplication::Ajouter(FReponses.Get(), dsiIdle, psiIndifferent, true);
    }

    // False means that the command belongs to another group. A command of this group returns true
    // even when its content is bad; the answer then becomes "invalide" followed by the line, and
    // otherwise it is left untouched.
    bool Traiter(const std::string& ACommande, const std::vector<std::string>& AMots,
                 const std::string& AReste, std::string& AReponse) override {
        if (ACommande != "delegation" && ACommande != "modeles" && ACommande != "integration")
            return false;
        const std::string quoi = AMots.empty() ? std::string() : AMots[0];
        // The value is the rest of the line after the keyword, uncut, so it may hold spaces and
        // tabs; the separate words in AMots suit the simpler lines.
        const std::string valeur = ValeurApres(AReste, quoi);
        const bool fait = ACommande == "delegation" ? Delegation(quoi, AMots, valeur)
                          : ACommande == "modeles"  ? Modeles(quoi, AMots, valeur)
                                                    : Integration(quoi, valeur);
        if (!fait) AReponse = "invalide " + ACommande + " " + AReste;
        return true;
    }

    void Etat(std::vector<std::pair<std::string, std::string>>& APaires) const override {
        std::vector<std::string> delegations;
        for (const TDelegationPair& d : FEtat.Delegations)
            delegations.push_back(NomProtocole(d.Protocole) + ":" + U8(d.Entete.Nom) + ":" +
                                  (d.Entete.Actif ? "1" : "0"));
        // Calls are joined by "|" because an entry already uses ";", "/" and "." inside. Two calls
        // on CAS could read "cas/0/|cas/0.2/1".
        std::string affectations;
        for (const std::string& a : FEtat.Affectations)
            affectations += (affectations.empty() ? "" : "|") + a;
        APaires.insert(
            APaires.end(),
            {{"delegationempreinte",
              plateforme::OctetsEnHexaAscii(FEtat.Empreinte.data(), FEtat.Empreinte.size(), true)},
             {"delegations", JoindreListe(delegations)},
             {"delegationcreees", JoindreListe(FEtat.Creees)},
             {"delegationmodifiees", JoindreListe(FEtat.Modifiees)},
             {"delegationaffectations", affectations},
             {"delegationactivations", JoindreListe(FEtat.Activations)},
             {"delegationsuppressions", JoindreListe(FEtat.Suppressions)},
             {"delegationlectures", std::to_string(FEtat.Lectures)},
             {"modelesmaj", JoindreListe(FEtat.MisesAJourModeles)},
             {"integrationverifications", JoindreListe(FEtat.Verifications)},
             {"integrationattente", std::to_string(FEtat.Attente.size())},
             {"integrationdeclarations", std::to_string(FEtat.Declarations)}});
        EtatCas(APaires);
    }

    // The CAS settings each CAS delegation holds, by commas, the fields by ";".
    void EtatCas(std::vector<std::pair<std::string, std::string>>& APaires) const {
        std::vector<std::string> cas;
        for (const TDelegationPair& d : FEtat.Delegations) {
            if (d.Protocole != daCAS) continue;
            const TypeParamAuthCas& p = d.Cas.ParamAuthCas;
            auto b = [](bool A) { return std::string(A ? "1" : "0"); };
            // Thirteen fields in a fixed order, from the name to the service URL. Readers find
            // them by position, so adding one in the middle shifts those after it.
            cas.push_back(U8(d.Entete.Nom) + ";" + std::to_string(p.IDModeleConfig) + ";" +
                          b(p.ModelePersonnalisee) + ";" + b(p.ConfigStandard) + ";" +
                          U8(p.UrlServeurCas) + ";" + U8(p.UrlLoginCas) + ";" +
                          U8(p.UrlValidationCas) + ";" + b(p.LoginDirect) + ";" +
                          b(p.DirectToutLeTemps) + ";" + b(p.DirectPasDeReponse) + ";" +
                          std::to_string(int(d.Cas.PremierReconnaissance.ModePremiereConnexion)) +
                          ";" + U8(p.AttributLogin) + ";" + U8(d.UrlDeService));
        }
        APaires.emplace_back("delegationcas", JoindreListe(cas));
    }

private:
    bool Delegation(const std::string& AQuoi, const std::vector<std::string>& AMots,
                    const std::string& AValeur) {
        if (AQuoi == "protocole") {
            const auto p = AMots.size() >= 5 ? Protocole(AMots[1]) : std::nullopt;
            // The words are read into a local record, so a bad line leaves the protocol as it was.
            // "protocole cas 0,2 - 1" offers CAS with modes 0 and 2, no space and several
            // delegations; the sixth word, the forced entity identifier, may be missing and then
            // counts as no.
            TProtocolePair lu;
            if (!p || !LireEnsemble(AMots[2], lu.Modes) || !LireEnsemble(AMots[3], lu.Espaces))
                return false;
            lu.Multiples = AMots[4] == "1";
            lu.EntityIdForce = AMots.size() > 5 && AMots[5] == "1";
            FEtat.Protocoles[*p] = lu;
        } else if (AQuoi == "sansprotocole") {
            const auto p = AMots.size() >= 2 ? Protocole(AMots[1]) : std::nullopt;
            if (!p) return false;
            // Clears the offer flag alone: delegations already configured stay in the state and
            // can still be read or changed by identifier.
            FEtat.Protocoles[*p].Offert = false;
        } else if (AQuoi == "ajouter") {
            // Fields separated by tabs: protocol, identifier, name and, optionally, "1" for
            // active. The test picks the identifier itself and so knows it for later calls.
            const std::vector<std::string> c = Champs(AValeur, '\t');
            const auto p = Protocole(c[0]);
            TGUID id{};
            // The order of the tests matters: the field count is checked before the second field
            // is read.
            if (!p || c.size() < 3 || !EssayerStringToGUID(U(c[1]), id)) return false;
            try {
                TDelegationPair& d = FEtat.Nouvelle(*p, id, U(c[2]));
                d.Entete.Actif = c.size() > 3 && c[3] == "1";
                // Replaces the contact state that Nouvelle took from the "contact" line: a
                // delegation put there by a test is contacted from the start, until
                // "contactexistantes" says otherwise.
                d.Contact = scs_Contacte;
            } catch (const Exception&) {
                // A refusal by Nouvelle, such as a second EduConnect delegation, is reported as an
                // invalid line.
                return false;
            }
        } else if (AQuoi == "empreinte") {
            // Two digits make one byte, so the buffer gets half the length before the conversion
            // writes into it: "0aff" needs 2 bytes. A lone "-" stands for no thumbprint, and an
            // odd length is refused.
            FEtat.Empreinte.assign(AValeur.size() / 2, 0);
            if (AValeur == "-")
                FEtat.Empreinte.clear();
            else if (AValeur.size() % 2 != 0 ||
                     !plateforme::HexaEnOctets(std::string_view(AValeur), FEtat.Empreinte.data(),
                                               FEtat.Empreinte.size()))
                return false;
        } else if (AQuoi == "gereentityid") {
            FEtat.GereEntityIdForce = AValeur == "1";
        } else if (AQuoi == "contact") {
            // Applies to delegations the console creates from now on. "contact encours 2" makes
            // the first two reads of a new SAML delegation answer scs_EnCours.
            if (AMots.size() < 3 || !LireStatut(AMots[1], FEtat.ContactCreation)) return false;
            FEtat.LecturesAvantContact = std::atoi(AMots[2].c_str());
        } else if (AQuoi == "contactexistantes") {
            return ContactExistantes(AMots);
        } else if (AQuoi == "metadata") {
            FEtat.Metadata = U(AValeur);
        } else if (AQuoi == "educonnect") {
            if (AMots.size() < 2) return false;
            FEtat.EduPilote = AMots[1] == "1";
            // The line describes a fresh state: the declaration is forgotten and the URLs are
            // replaced by those of the third word, or by none when it is missing.
            FEtat.EduDeclaree = false;
            FEtat.EduUrls.clear();
            if (AMots.size() > 2)
                for (const std::string& u : ElementsListe(AMots[2]))
                    FEtat.EduUrls.push_back(U(u));
        } else {
            return false;
        }
        return true;
    }

    bool Modeles(const std::string& AQuoi, const std::vector<std::string>& AMots,
                 const std::string& AValeur) {
        if (AQuoi == "ajouter") {
            const std::vector<std::string> c = Champs(AValeur, '\t');
            const auto p = Protocole(c[0]);
            // Six fields are needed: protocol, number, label, description, documentation URL and
            // domain. The size is checked before the fields beyond the first are read.
            if (!p || c.size() < 6) return false;
            TypeModeleConfigENT m;
            m.IDModeleConfig = static_cast<uint32_t>(std::strtoul(c[1].c_str(), nullptr, 10));
            m.Libelle = U(c[2]);
            m.Description = U(c[3]);
            m.URLDocumentation = U(c[4]);
            m.DomaineENT = U(c[5]);
            FEtat.Modeles[*p].push_back(m);
        } else if (AQuoi == "ajour") {
            const auto p = AMots.size() >= 3 ? Protocole(AMots[1]) : std::nullopt;
            if (!p) return false;
            // Sets the flag either way, so a test can also make templates outdated again after an
            // update.
            FEtat.ModelesAJour[*p] = AMots[2] == "1";
        } else {
            return false;
        }
        return true;
    }

    // The SAML and WS-Federation delegations already configured report that state for n
    // reads, as the editing windows find them when they open.
    bool ContactExistantes(const std::vector<std::string>& AMots) {
        TypeStatutContactServeur etat = scs_Contacte;
        // The words are checked before the loop, so a bad line changes no delegation. A count of
        // -1 keeps the state for all later reads.
        if (AMots.size() < 3 || !LireStatut(AMots[1], etat)) return false;
        for (TDelegationPair& d : FEtat.Delegations)
            if (d.Protocole == daSAML || d.Protocole == daWsFed) {
                d.Contact = etat;
                d.LecturesAvantContact = std::atoi(AMots[2].c_str());
            }
        return true;
    }

    bool Integration(const std::string& AQuoi, const std::string& AValeur) {
        if (AQuoi == "reussite") {
            // The first field is the login URL, and those after it are claims written name=value.
            // With a single field the check succeeds without claims.
            const std::vector<std::string> c = Champs(AValeur, '\t');
            FEtat.Reussite = true;
            FEtat.UrlLogin = U(c[0]);
            FEtat.Claims.clear();
            for (size_t i = 1; i < c.size(); ++i) {
                // The cut is made at the first equals sign, so a value may contain others: "a=b=c"
                // gives the name "a" and the value "b=c".
                const size_t egal = c[i].find('=');
                if (egal == std::string::npos) return false;
                FEtat.Claims.push_back({U(c[i].substr(0, egal)), U(c[i].substr(egal + 1))});
            }
        } else if (AQuoi == "erreur") {
            FEtat.Reussite = false;
            FEtat.MessageErreur = U(AValeur);
        } else if (AQuoi == "differer") {
            // Turning deferral off sends nothing by itself; the held answers leave at the next
            // idle turn.
            FEtat.Differer = AValeur == "1";
        } else if (AQuoi == "repondre") {
            FEtat.EnvoyerReponses(true);
        } else if (AQuoi == "fauxid") {
            const auto p = Protocole(AValeur);
            if (!FObjet || !p || (*p != daSAML && *p != daWsFed)) return false;
            // A fresh identifier matches no check the console asked for. The notification reports
            // success and goes out directly, without passing through the queue or its deferral.
            const TGUID inconnu = plateforme::NouveauGuid();
            if (*p == daSAML)
                Notifieur<INotifASIntegrationSaml>(FObjet)->SurReussiteVerificationMetadata(
                    inconnu, FEtat.UrlLogin, FEtat.Claims, scs_Contacte);
            else {
                TypeParamAuthWsFed wsfed;
                wsfed.UrlLogin = FEtat.UrlLogin;
                wsfed.Claims = FEtat.Claims;
                Notifieur<INotifASIntegrationWsFed>(FObjet)->SurReussiteVerificationMetadata(
                    inconnu, wsfed, scs_Contacte);
            }
        } else if (AQuoi == "urlservice") {
            // The URL added to the declared list by the next successful declaration.
            FEtat.EduUrlService = U(AValeur);
        } else if (AQuoi == "educonnectreponse") {
            return EnvoyerReponseEduConnect(AValeur);
        } else {
            return false;
        }
        return true;
    }

    // "<declaree 0|1> <pilote 0|1>": an EduConnect answer nobody asked for, sent at once.
    bool EnvoyerReponseEduConnect(const std::string& AValeur) {
        const std::vector<std::string> c = Champs(AValeur, ' ');
        // Exactly two fields separated by one space are accepted: a double space makes an empty
        // third field and refuses the line. The services must have been offered, since sending
        // needs the interlocutor.
        if (!FObjet || c.size() != 2) return false;
        for (const std::string& b : c)
            if (b != "0" && b != "1") return false;
        // The state is left alone: GetUrlDeServiceDeclaree keeps answering what the real
        // declarations made of it.
        Notifieur<INotifASIntegrationEduConnect>(FObjet)->SurResulatDeclarationUrl(c[0] == "1",
                                                                                   c[1] == "1");
        return true;
    }

    // The services and the idle-time service hold this member's address, so the group must stay
    // where it was built while they are in use.
    TEtatDelegations FEtat;
    // Null until Offrir; the steering lines that send a notification directly check it and are
    // refused before then.
    TInterlocuteurServiceCommunication* FObjet = nullptr;
    Ref<IServiceKorva> FReponses;
};

} // namespace

// The group starts with the default state. Steering lines may fill it before Offrir puts the
// services on the interlocutor.
std::unique_ptr<TGroupeServicesPair> CreerGroupeDelegationsPair() {
    return std::make_unique<TGroupeDelegationsPair>();
}

} // namespace pair_serveur
