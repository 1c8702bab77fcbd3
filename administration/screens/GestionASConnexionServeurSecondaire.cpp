/*
 * Drives an administered server's connection to another server, through services that the
 * administered server offers. The kept state and parameters come only from Actualiser: connecting
 * or disconnecting sends a request and schedules refreshes, and the outcome is seen when one of
 * them reads the state again. BasculerConnexion picks the request from the last state read, not
 * from a fresh one.
 */
#include "administration/screens/GestionASConnexionServeurSecondaire.h"

#include "administration/servers/GestionServeurAdministre.h"
#include "application/I_MessageSimple.h"
#include "sessions/dialogs/Fiche_VerificationMDP.h"

KT_DEFINIR_CLASSE(TGestionASConnexionServeurSecondaire, TObjetInterfacable,
                  IGestionConnexionServeur, IActualisable)

namespace {
// After a connection request, the screens follow it: a refresh every 400 ms for 4 s.
constexpr uint64_t kDureeSuivi = 4000;
// 4000 / 400 makes about ten refreshes for each request.
constexpr uint64_t kPasSuivi = 400;
} // namespace

TGestionASConnexionServeurSecondaire::TGestionASConnexionServeurSecondaire(
    TGestionServeurAdministre* AServeur)
    : TObjetInterfacable(false), FServeur(AServeur) {
    FServeur->EnregistrerObjet(ClassType(), this, true, true, true);
}

// Only what runs inside AAppel is caught and shown. Callers get the service beforehand, so its
// absence raises to their own caller.
template <class F>
void TGestionASConnexionServeurSecondaire::Appeler(F AAppel) {
    try {
        AAppel();
    } catch (const Exception& e) {
        I_MessageSimple::MessageInformation(e.Message, String());
    }
}

// Automatic reconnection is tested first, so it gives 2 whatever Connecte says. Without it, 3
// means connected and 1 not connected.
uint8_t TGestionASConnexionServeurSecondaire::GetEtatConnexion() {
    if (FEtat.ReconnexionAutomatique) return 2;
    return FEtat.Connecte ? 3 : 1;
}

void TGestionASConnexionServeurSecondaire::SetPortTcp(uint16_t APort) {
    Ref<IServiceASConnexionServeurSecondaire> service =
        FServeur->GetService<IServiceASConnexionServeurSecondaire>();
    Appeler([&] { service->SetPortTcpServeur(APort); });
}

void TGestionASConnexionServeurSecondaire::SetAdresseIp(const String& AAdresse) {
    Ref<IServiceASConnexionServeurSecondaire> service =
        FServeur->GetService<IServiceASConnexionServeurSecondaire>();
    Appeler([&] { service->SetAdresseIpServeur(AAdresse); });
}

void TGestionASConnexionServeurSecondaire::BasculerConnexion() {
    // States 2 and 3 both lead to SeDeconnecter: a server that is still reconnecting by itself is
    // told to stop, and no login is asked for.
    if (GetEtatConnexion() == 1)
        SeConnecter();
    else
        SeDeconnecter();
}

void TGestionASConnexionServeurSecondaire::Actualiser() {
    Ref<IServiceASConnexionServeurSecondaire> service;
    if (!FServeur->TryGetService(service)) return;
    FEtat = service->GetInfosEtatConnexionServeur();
    FParametres = service->GetParametresConnexion();
    // Set last, so a first read that raises does not count as done.
    FInfosLues = true;
}

// An empty address or a port of 0 counts as not filled in.
bool TGestionASConnexionServeurSecondaire::EstPretPourConnexion() const {
    return !FParametres.AdresseIp.empty() && FParametres.PortTcp != 0;
}

void TGestionASConnexionServeurSecondaire::SeConnecter() {
    Ref<IServiceASConnexionServeurSecondaire> service =
        FServeur->GetService<IServiceASConnexionServeurSecondaire>();
    Appeler([&] {
        String login;
        TypeMotDePasseOffusque motDePasse;
        const String precedent = FLogin.ValeurOffusquee.empty() ? String() : FLogin.EnClair();
        // This return leaves the lambda, not the method: when the entry is given up, nothing is
        // stored or sent, but the refreshes below are still scheduled.
        if (!Fiche_VerificationMDP::SaisirLoginEtMotDePasse(String(), String(), precedent, login,
                                                            motDePasse))
            return;
        FLogin.Affecter(login);
        FServeur->MemoriserIdentifiants(login, motDePasse);
        service->SeConnecterAuServeur(TypeLoginOffusque::Create(login), motDePasse);
    });
    FServeur->ForcerActualisationDans(kDureeSuivi, kPasSuivi);
}

void TGestionASConnexionServeurSecondaire::SeDeconnecter() {
    // If authentication does not succeed, neither the request nor the refreshes take place.
    if (!FServeur->Authentifier()) return;
    Ref<IServiceASConnexionServeurSecondaireAsync> service =
        FServeur->GetService<IServiceASConnexionServeurSecondaireAsync>();
    Appeler([&] { service->SeDeconnecterDuServeur(); });
    FServeur->ForcerActualisationDans(kDureeSuivi, kPasSuivi);
}
