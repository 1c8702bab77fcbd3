/*
 * Reacts to the log-in notices of a server entity and supplies the deferred treatments that go
 * with them. When the user base is ready, a treatment is queued that waits on the authentication
 * service and then logs in again with the memorised credentials; a successful log-in creates the
 * client session. Two further treatments read the special-hosting unlock mode and show the log-in
 * prompt, each checking the state of the server when it runs rather than when it was queued.
 */
#include "administration/servers/GestionCreationSessionUtilisateur.h"

#include "administration/servers/GestionServeurAdministreSignale.h"
#include "application/I_GestionTraitementDiffere.h"
#include "communication/InvocateurMultiple.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/I_SessionUtilisateur.h"
#include "foundation/declarations/ServiceASAuthentification.h"
#include "foundation/values/Version.h"
#include "platform/rtl/Aleatoire.h"
#include "platform/rtl/Exceptions.h"
#include "sessions/manager/I_GestionSessionsUtilisateurs.h"

KT_DEFINIR_CLASSE(TGestionCreationSessionUtilisateur, TObjetInterfacable,
                  IAbonneEvenementLoginServeurAdministre)
KT_DEFINIR_CLASSE(TTraitementDiffereCreerSessionComplete,
                  TTraitementDiffereAbonneEntiteAdministrable)
KT_DEFINIR_CLASSE(TTraitementDiffereGestionAuthentificationSpecialHebergement,
                  TTraitementDiffereAbonneEntiteAdministrable)
KT_DEFINIR_CLASSE(TTraitementDiffereDeverrouillerGestionServeurAdministre,
                  TTraitementDiffereAbonneEntiteAdministrable)

TGestionCreationSessionUtilisateur::TGestionCreationSessionUtilisateur(
    TGestionServeurAdministreSignale* AEntite)
    : TObjetInterfacable(false), FEntite(AEntite) {
    // AEntite must not be null and must outlive this object, since it is used here and again in
    // the destructor. Wrapping this in a Ref during construction relies on the false given to the
    // base, which turns reference counting off.
    FEntite->AbonnesEvenementLogin()->Abonner(Ref<IAbonneEvenementLoginServeurAdministre>(this),
                                              false);
}

TGestionCreationSessionUtilisateur::~TGestionCreationSessionUtilisateur() {
    // Without this the entity's subscriber list would keep a reference to a destroyed object, as
    // the subscription does not keep it alive.
    FEntite->AbonnesEvenementLogin()->Desabonner(Ref<IAbonneEvenementLoginServeurAdministre>(this));
}

void TGestionCreationSessionUtilisateur::SurServeurBaseUtilisateursPret() {
    // Nothing is queued while the server still needs a log-in: the treatment would replay
    // memorised credentials, which only makes sense once a log-in has been accepted.
    if (!FEntite->EstConnecte() || FEntite->AuthentificationNecessaire()) return;
    FEntite->GestionTraitementDiffere()->AjouterTraitement(
        Creer<TTraitementDiffereCreerSessionComplete>(FEntite), true);
}

void TGestionCreationSessionUtilisateur::SurReussiteLogin(String, TGUID AIdSession,
                                                          uint32_t AIdentUtilisateur) {
    // The console's product, kind and version; the server's session and a new reconnection
    // token; an administrator (category 3) without the connection option, which would leave
    // the session without an identified user's rights; made current, so that calls carry it.
    IInformationApplication* console = FEntite->InformationApplicationConsole();
    // The session takes over the identifier the server gave, while the reconnection token is drawn
    // afresh at each call, so two log-ins do not share one.
    FEntite->GestionSessions()->CreerSessionClientExecutable(
        console->GetProduit(), console->GetGenre(), console->GetVersion(), String(), false, TGUID{},
        false, AIdSession, plateforme::NouveauGuid(), TGUID{}, nullptr,
        TypeProfilSession::Creer(3, TypeStatutConnexion{}, false,
                                 static_cast<int32_t>(AIdentUtilisateur), 0),
        TypeModeDeLogin{}, true, 0);
}

void TGestionCreationSessionUtilisateur::SurDeLogin(bool AAvecDeconnexion) {
    // A log-off that keeps the connection sends nothing to the server from here.
    if (!AAvecDeconnexion) return;
    Ref<IServiceASAuthentificationAsync> service;
    // A server that does not offer the asynchronous service is passed over silently.
    if (FEntite->TryGetService(service)) service->SeDeloguer();
}

TTraitementDiffereCreerSessionComplete::TTraitementDiffereCreerSessionComplete(
    TGestionServeurAdministreSignale* AEntite)
    : TTraitementDiffereAbonneEntiteAdministrable(AEntite, u"CreerSessionComplete"),
      FServeur(AEntite) {}

// Decides between running, waiting and dropping by asking the server for the state of its user
// base, so each evaluation can cost a service call.
int32_t TTraitementDiffereCreerSessionComplete::EtatExecutionSurEntite(bool) {
    try {
        Ref<IServiceASAuthentification> service;
        if (!FServeur->TryGetService(service)) return eePasEncore;
        switch (service->BaseUtilisateursPrete()) {
        case EBUP_Prete:
            return eeExecuter;
        case EBUP_EnAttente:
            return eePasEncore;
        // Any state other than ready or pending ends the wait, so the treatment does not stay
        // queued for a base that will not come.
        default:
            return eeAbandonner;
        }
    } catch (const Exception&) {
        // A failed call counts as "not yet" rather than as a refusal: a passing communication
        // error does not lose the treatment.
        return eePasEncore;
    }
}

bool TTraitementDiffereCreerSessionComplete::ExecuterSurEntite() {
    TGUID idSession{};
    uint32_t identUtilisateur = 0;
    // The call requires both output variables, but their values are not used here, and the result
    // is true whatever they hold.
    FServeur->ReconnecterAvecIdentifiantsMemorises(idSession, identUtilisateur, true);
    return true;
}

TTraitementDiffereGestionAuthentificationSpecialHebergement::
    TTraitementDiffereGestionAuthentificationSpecialHebergement(
        TGestionServeurAdministreSignale* AEntite)
    : TTraitementDiffereAbonneEntiteAdministrable(AEntite,
                                                  u"GestionAuthentificationSpecialHebergement"),
      FServeur(AEntite) {}

// The mode is written in every case, even after a failed read, so a value left by an earlier
// connection cannot linger on the entity.
bool TTraitementDiffereGestionAuthentificationSpecialHebergement::ExecuterSurEntite() {
    TypeModeDeverrouillageSpecialHebergement mode = MDSH_Aucun;
    try {
        mode = FServeur->GetService<IServiceASAuthentification>()
                   ->GetModeDeverrouillageSpecialHebergement();
    } catch (const Exception&) {
        mode = MDSH_Aucun;
    }
    FServeur->SetModeDeverrouillageSpecialHebergement(mode);
    return true;
}

namespace {

// The console supplies this test as a callable that may be unset; unset counts as not minimised,
// so the prompt is then not held back.
bool MinimiseeSelonConsole() {
    const auto& minimisee =
        TGestionServeurAdministreSignale::ServicesConsole().FenetrePrincipaleMinimisee;
    return minimisee && minimisee();
}

} // namespace

TTraitementDiffereDeverrouillerGestionServeurAdministre::
    TTraitementDiffereDeverrouillerGestionServeurAdministre(
        TGestionServeurAdministreSignale* AEntite)
    : TTraitementDiffereAbonneEntiteAdministrable(AEntite,
                                                  u"DeverrouillerGestionServeurAdministre"),
      FServeur(AEntite) {}

bool TTraitementDiffereDeverrouillerGestionServeurAdministre::ExecuterSurEntite() {
    // The conditions may have changed since the treatment was queued: a log-in made meanwhile, a
    // display control gone or a minimised window each lead to no prompt. The treatment still
    // returns true, so it reports the same result whether or not it prompted.
    if (FServeur->AuthentificationNecessaire() && FServeur->ControleAffichage() != nullptr &&
        !MinimiseeSelonConsole())
        FServeur->Authentifier();
    return true;
}
