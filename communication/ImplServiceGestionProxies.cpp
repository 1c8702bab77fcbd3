/*
 * Answers a peer's request for proxies out of the list of services and two optional collaborators,
 * a notification manager and a source of annex data. The constructor only stores what it is given;
 * DeclarerProxies adds the service's own proxy, and RecupererProxies then filters by client kind
 * at each call.
 */
#include "communication/ImplServiceGestionProxies.h"

#include "communication/InvocateurMultipleCS.h"

KT_DEFINIR_CLASSE(TServiceGestionProxies, TServiceInvocable, IServiceGestionProxies)

TServiceGestionProxies::TServiceGestionProxies(
    TListeProxiesServicesInvocables* AListeProxies,
    TGestionnaireInvocateursMultiplesCS* AGestInvocateursCS,
    IAvecGestionDonneesAnnexes* AAvecGestion, TypeClasseFormatSerialisation AFormat)
    : TServiceInvocable(AListeProxies), FGestInvocateursCS(AGestInvocateursCS),
      FAvecGestion(AAvecGestion), FFormat(AFormat) {}

void TServiceGestionProxies::DeclarerProxies() {
    AjouterProxy(CreerProxy<IServiceGestionProxies>(kTypeClientServiceGestionProxies,
                                                    kAutorisationsServiceGestionProxies, false,
                                                    FFormat)
                     .Get());
}

void TServiceGestionProxies::RecupererProxies(uint32_t ATypeDeClient,
                                              TypeTableauProxies& ATableauProxies,
                                              Ref<IGestionDonneesAnnexes>& AGestion,
                                              TypeTableauProxies& ATableauProxiesNotif) {
    // All three results are reset first, so a missing collaborator leaves an empty table or a null
    // manager, not what the caller's variables held before.
    ATableauProxies.clear();
    AGestion = nullptr;
    ATableauProxiesNotif.clear();
    ATableauProxies = ListeProxies()->TableauProxies(ATypeDeClient);
    if (FAvecGestion != nullptr) AGestion = FAvecGestion->GetGestionDonneesAnnexes();
    if (FGestInvocateursCS != nullptr)
        ATableauProxiesNotif = FGestInvocateursCS->TableauProxies(ATypeDeClient);
}
