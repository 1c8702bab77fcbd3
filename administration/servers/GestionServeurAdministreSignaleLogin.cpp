// The log-in operations of an administered server: the automatic log-in a genuine server
// grants, the challenge and response with credentials (LoginServeur.h), the first
// super-administrator's creation, the silent re-login with the kept credentials, and the
// channel's key taken back at log-off.

#include "administration/servers/GestionServeurAdministreSignale.h"

#include "administration/servers/GestionCreationSessionUtilisateur.h"

#include "application/I_GestionTraitementDiffere.h"
#include "application/I_MessageSimple.h"
#include "communication/I_Interlocuteur.h"
#include "communication/InvocateurMultiple.h"
#include "communication/UtilitaireInterlocuteursDistants.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/ServiceASAuthentification.h"
#include "platform/rtl/Exceptions.h"
#include "sessions/dialogs/Fiche_CreationNouvelUtilisateur.h"
#include "sessions/dialogs/Fiche_VerificationMDP.h"
#include "sessions/identities/CleLoginAutomatique.h"
#include "sessions/identities/ExceptionsServiceASAuthentification.h"
#include "sessions/identities/LoginServeur.h"
#include "sessions/identities/ServiceASGestionUtilisateurs.h"
#include "sessions/lock/I_VerrouillageAdministrationAuthentification.h"
#include "sessions/manager/I_GestionSessionsUtilisateurs.h"
#include "sessions/passwords/DefiLogin.h"
#include "windows/Chiffrement.h"

KT_CHAINE_RESSOURCE(RS_QuestionDeverrouillageSpecial,
                    u"Voulez-vous déverrouiller l'interface utilisateur ?");
KT_CHAINE_RESSOURCE(RS_TitreDeverrouillageSpecial, u"SPECIAL HEBERGEMENT !!!");
KT_CHAINE_RESSOURCE(RS_TitreCreationSuperAdministrateur, u"Création d'un superadministrateur");
KT_CHAINE_RESSOURCE(
    RS_ExplicationCreationSuperAdministrateur,
    u"La mise en service de la base nécessite la création d'au moins un superadministrateur qui "
    u"aura tous les droits sur la base et ses données.\r\nMerci de renseigner tous les champs "
    u"ci-dessous afin de créer le premier superadministrateur.");

namespace {

void NotifierReussiteLogin(TGestionServeurAdministre& AServeur, const String& ALogin,
                           const TGUID& AIdSession, uint32_t AIdentUtilisateur) {
    AServeur.AbonnesEvenementLogin()->Invocateur()->SurReussiteLogin(ALogin, AIdSession,
                                                                     AIdentUtilisateur);
}

// The cipher of the automatic answers: AES under this installation's key, without IV. No key
// provisioned: the reason is raised, and credentials are asked instead.
Ref<IChiffreur> ChiffreurLoginAutomatique() {
    String raison;
    const TBytes offusquee = CleLoginAutomatique::LireCleOffusquee(raison);
    if (offusquee.empty()) throw Exception(raison);
    TBytes cle = OffuscationMemoire::Desoffusquer(offusquee);
    struct TEffacement {
        TBytes& Cle;
        ~TEffacement() { OffuscationMemoire::Effacer(Cle); }
    } effacement{cle};
    return DefiLogin::CreerChiffreurLoginAutomatique(cle);
}

// The silent re-login with the kept credentials; whether it went through (else the console
// is locked).
bool Reconnecter(TGestionServeurAdministreSignale& AServeur, TGUID& AIdSession,
                 uint32_t& AIdentUtilisateur, bool ANotifier) {
    String login;
    TypeMotDePasseOffusque motDePasse;
    if (!AServeur.ExtraireIdentifiants(login, motDePasse)) {
        AServeur.Verrouillage()->DefinirVerrouillage(true);
        return false;
    }
    AServeur.SetServiceActualisationActif(false);
    bool reussi = false;
    try {
        AServeur.GestionSessions()->QuitterSessionClientCourante();
        AServeur.SeLoguerAvecIdentifiants(login, motDePasse, AIdSession, AIdentUtilisateur);
        reussi = true;
        if (ANotifier) NotifierReussiteLogin(AServeur, login, AIdSession, AIdentUtilisateur);
    } catch (const Exception&) {
        reussi = false;
        AServeur.Verrouillage()->DefinirVerrouillage(true);
    }
    OffuscationMemoire::Effacer(login);
    AServeur.SetServiceActualisationActif(true);
    return reussi;
}

} // namespace

bool TGestionServeurAdministreSignale::Authentifier() {
    if (!AuthentificationNecessaire()) return true;
    bool deverrouillageSpecial = false;
    if (ModeDeverrouillageSpecialHebergement() == MDSH_Korva)
        deverrouillageSpecial =
            I_MessageSimple::MessageConfirmation(RS_QuestionDeverrouillageSpecial,
                                                 RS_TitreDeverrouillageSpecial) == 6;
    TGUID idSession{};
    uint32_t identUtilisateur = 0;
    String login;
    bool proposerCreation = false;
    bool identifie = false;
    try {
        identifie = !LoginAutomatique(deverrouillageSpecial, idSession, identUtilisateur);
        if (identifie)
            proposerCreation =
                ProposerCreationPremierSuperAdministrateur() && !deverrouillageSpecial;
        int echecs = 0;
        while (!identifie && echecs < 3) {
            String saisi;
            TypeMotDePasseOffusque motDePasse;
            String propose =
                LoginPrecedent().ValeurOffusquee.empty() ? String() : LoginPrecedent().EnClair();
            const bool valide = Fiche_VerificationMDP::SaisirLoginEtMotDePasse(
                String(), String(), propose, saisi, motDePasse);
            OffuscationMemoire::Effacer(propose);
            if (!valide) break;
            SetLoginPrecedent(saisi);
            try {
                SeLoguerAvecIdentifiants(saisi, motDePasse, idSession, identUtilisateur);
                MemoriserIdentifiants(saisi, motDePasse);
                login = saisi;
                identifie = true;
            } catch (const ESAEchecAuthentification& e) {
                ++echecs;
                I_MessageSimple::MessageSansTitre(e.Message);
            } catch (const EServeurNonAuthentique&) {
                throw;
            } catch (const Exception& e) {
                I_MessageSimple::MessageSansTitre(e.Message);
            }
            OffuscationMemoire::Effacer(saisi);
        }
    } catch (const EServeurNonAuthentique& e) {
        // A server that cannot prove it knows the key is told nothing more: no prompt, so no
        // proof of a password for it to guess at offline.
        I_MessageSimple::MessageSansTitre(e.Message);
        Verrouillage()->DefinirVerrouillage(true);
        return false;
    }
    if (!identifie) return false;

    bool succes = true;
    if (AuthentificationNecessaire()) {
        NotifierReussiteLogin(*this, login, idSession, identUtilisateur);
        if (proposerCreation) {
            String nouveau;
            // A re-login that fails leaves the console locked, not unlocked below as if it
            // had gone through.
            if (CreerPremierSuperAdministrateur(nouveau)) {
                succes = Reconnecter(*this, idSession, identUtilisateur, true);
                SetLoginPrecedent(nouveau);
            } else
                succes = false;
        }
    }
    if (succes) {
        AbonnesEvenementLogin()->Invocateur()->SurMemorisationLogin(login);
        Verrouillage()->DefinirVerrouillage(false);
        // The lock clears it for the current server; this one may not be current yet.
        if (AuthentificationNecessaire()) SetAuthentificationNecessaire(false);
        return true;
    }
    if (AuthentificationNecessaire()) Verrouillage()->DefinirVerrouillage(true);
    return false;
}

bool TGestionServeurAdministreSignale::LoginAutomatique(bool ADeverrouillageSpecial,
                                                        TGUID& AIdSession,
                                                        uint32_t& AIdentUtilisateur) {
    Ref<IServiceASAuthentification> service;
    if (!TryGetService(service)) return false;
    try {
        TBytes donneesLogin;
        const TBytes donnees =
            service->AuthentificationNecessaire(ADeverrouillageSpecial, donneesLogin);
        if (donnees.empty()) return true;
        const Ref<IChiffreur> chiffreur = ChiffreurLoginAutomatique();
        bool necessiteCreation = false;
        LireReponseAuthentification(chiffreur.Get(), donnees, AIdentUtilisateur, necessiteCreation);
        EffacerIdentifiants();
        String message;
        if (!service->SeLoguer(donneesLogin, AIdSession, message)) {
            I_MessageSimple::MessageInformation(message, String());
            return true;
        }
        return false;
    } catch (const EServeurNonAuthentique&) {
        throw;
    } catch (const Exception&) {
        return true;
    }
}

void TGestionServeurAdministreSignale::SeLoguerAvecIdentifiants(
    const String& ALogin, const TypeMotDePasseOffusque& AMotDePasse, TGUID& AIdSession,
    uint32_t& AIdentUtilisateur) {
    const Ref<IServiceASAuthentification> service = GetService<IServiceASAuthentification>();
    bool necessiteCreation = false;
    LoginServeur::SeLoguerAvecIdentifiants(*service, InterlocuteurServeur(),
                                           TypeLoginOffusque::Create(ALogin), AMotDePasse,
                                           AIdSession, AIdentUtilisateur, necessiteCreation);
}

void TGestionServeurAdministreSignale::LireReponseAuthentification(IChiffreur* AChiffreur,
                                                                   const TBytes& AReponseChiffree,
                                                                   uint32_t& AIdentUtilisateur,
                                                                   bool& ANecessiteCreation) {
    LoginServeur::LireReponseAuthentification(*AChiffreur, AReponseChiffree, InterlocuteurServeur(),
                                              AIdentUtilisateur, ANecessiteCreation);
}

bool TGestionServeurAdministreSignale::CreerPremierSuperAdministrateur(String& ALogin) {
    const Ref<IServiceASGestionUtilisateurs> service = GetService<IServiceASGestionUtilisateurs>();
    TypeOptionsGenerationMotDePasse options;
    int32_t tailleMin = 0;
    service->RecupererOptionsGenerationMotDePasse(options, tailleMin);
    String nom, prenom;
    TypeLoginOffusque login;
    TypeMotDePasseOffusque motDePasse;
    for (;;) {
        if (!Fiche_CreationNouvelUtilisateur::SaisirPremierSuperAdministrateur(
                RS_TitreCreationSuperAdministrateur, RS_ExplicationCreationSuperAdministrateur,
                options, tailleMin, InformationApplication(), nom, prenom, login, motDePasse))
            return false;
        try {
            service->CreerPremierSuperAdministrateur(nom, prenom, login, motDePasse);
            ALogin = login.EnClair();
            MemoriserIdentifiants(ALogin, motDePasse);
            return true;
        } catch (const Exception& e) {
            I_MessageSimple::MessageSansTitre(e.Message);
        }
    }
}

void TGestionServeurAdministreSignale::ReconnecterAvecIdentifiantsMemorises(
    TGUID& AIdSession, uint32_t& AIdentUtilisateur, bool ANotifier) {
    Reconnecter(*this, AIdSession, AIdentUtilisateur, ANotifier);
}

void TGestionServeurAdministreSignale::ProgrammerLectureModeDeverrouillageSpecialHebergement() {
    if (GestionTraitementDiffere() == nullptr) return;
    GestionTraitementDiffere()->AjouterTraitement(
        Creer<TTraitementDiffereGestionAuthentificationSpecialHebergement>(this), true);
}

void TGestionServeurAdministreSignale::RetablirChiffrementIdentification() {
    if (!FInterlocuteurServeur) throw Exception(RS_CanalAChiffrerNonIdentifie);
    UtilitaireInterlocuteursDistants::ActiverChiffrementCanal(FInterlocuteurServeur.Get(),
                                                              TBytes());
}
