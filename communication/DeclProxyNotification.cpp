/*
 * Hands every proxy the service invoker before subscribing it to the manager, working from the
 * list that the derived class gives in DefinirProxies.
 */
#include "communication/DeclProxyNotification.h"

KT_DEFINIR_CLASSE(TDeclProxyNotification, TObject)

TDeclProxyNotification::TDeclProxyNotification(
    TGestionnaireInvocateursMultiplesCS* AGestInvocateursCS, IInvocateurService* AInvocateurService)
    : FGestInvocateursCS(AGestInvocateursCS), FInvocateurService(AInvocateurService) {}

void TDeclProxyNotification::AfterConstruction() {
    inherited::AfterConstruction();
    // A pure virtual here: it can be called only once the derived object is fully constructed.
    DefinirProxies();
}

void TDeclProxyNotification::AjouterProxyNotification(IProxyServiceInvocable* AProxy) {
    AProxy->SetInvocateur(FInvocateurService.Get());
    FGestInvocateursCS->AjouterProxy(AProxy, apiInvocateurDelencheProxy);
}
