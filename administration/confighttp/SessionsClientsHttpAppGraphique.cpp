/*
 * Runs the configuration window as a modal session and collects proxy credentials.
 * AfficherFicheConfig launches the background searches, then keeps an idle service checking for
 * changes around the window's whole life, and undoes both form and service on normal return as on
 * exception. DemanderInfoAuthProxy fills its result only after the log-on dialog was accepted, so
 * a refusal leaves the caller's record untouched.
 */
#include "administration/confighttp/SessionsClientsHttpAppGraphique.h"

#include "administration/confighttp/FicheConfigClientsHttp.h"
#include "administration/confighttp/ServiceVerificationChangementConfig.h"
#include "foundation/services/ServiceKorva.h"
#include "platform/rtl/Format.h"
#include "sessions/dialogs/Fiche_VerificationMDP.h"

KT_CHAINE_RESSOURCE(RS_AuthentificationNecessaire, u"Demande d'authentification");
KT_CHAINE_RESSOURCE(RS_AuthentificationNecessaire_S,
                    u"Veuillez vous authentifier auprès du serveur proxy %s");

KT_DEFINIR_CLASSE(TSessionsClientsHttpAppGraphique, TSessionsClientsHttp,
                  ISessionsClientsHttpAppGraphique)

TSessionsClientsHttpAppGraphique::TSessionsClientsHttpAppGraphique(
    IInformationApplication* AInformationApplication, IDossierSpecial* ADossierSpecial,
    bool AUserAgentAvecNomOrdinateur)
    : TSessionsClientsHttp(AInformationApplication, ADossierSpecial, AUserAgentAvecNomOrdinateur),
      FUserAgentAvecNomOrdinateur(AUserAgentAvecNomOrdinateur) {}

// The computer-name flag keeps its in-class false here, since the watcher arrives ready made.
TSessionsClientsHttpAppGraphique::TSessionsClientsHttpAppGraphique(
    TThreadConfigClientsHttp* AThreadConfig)
    : TSessionsClientsHttp(AThreadConfig) {}

void TSessionsClientsHttpAppGraphique::AfficherFicheConfig(TWinControl* AOwner, IAttente* AAttente,
                                                           bool ARechercher) {
    LancerRecherchesArrierePlan();
    Ref<TServiceVerificationChangementConfig> verification(
        Creer<TServiceVerificationChangementConfig>(this));
    // Registered just before the try block, so a failure while building the form also reaches the
    // outer catch that removes the service.
    TServicesApplication::Ajouter(verification.Get(), dsiIdle, psiIndifferent, true);
    try {
        auto* fiche = Creer<TFicheConfigClientsHttp>(AOwner, this, AAttente, ARechercher);
        try {
            fiche->ShowModal();
        } catch (...) {
            // The form is freed before the exception moves on to the outer catch, which keeps the
            // order of the normal path: form first, service second.
            fiche->Free();
            throw;
        }
        fiche->Free();
    } catch (...) {
        TServicesApplication::Enlever(verification.Get());
        throw;
    }
    TServicesApplication::Enlever(verification.Get());
}

bool TSessionsClientsHttpAppGraphique::DemanderInfoAuthProxy(const String& AProxy,
                                                             TypeInfoAuthHttp& AInfoAuth) {
    String login;
    TypeMotDePasseOffusque motDePasse;
    if (!Fiche_VerificationMDP::SaisirLoginEtMotDePasse(
            RS_AuthentificationNecessaire, Format(RS_AuthentificationNecessaire_S, {AProxy}),
            String(), login, motDePasse))
        return false;
    AInfoAuth.Identifiant.Affecter(login);
    // The password never leaves its obfuscated form here.
    AInfoAuth.MotDePasse = motDePasse.Dupliquer();
    return true;
}
