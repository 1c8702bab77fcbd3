/*
 * Subscribes an object to an invoker only after its construction is complete, and ends that
 * subscription on request, both calls passing the object through the same interface.
 */
#include "communication/I_NotifsRetablissementConnexion.h"

KT_DEFINIR_CLASSE(TAbonneGestionRetablissementConnexion, TObjetInterfacable,
                  IAbonneGestionRetablissementConnexion_, IAbonneGestionRetablissementConnexion)

TAbonneGestionRetablissementConnexion::TAbonneGestionRetablissementConnexion(
    TypeInvocateurRetablissementConnexion* AInvocateur)
    : TObjetInterfacable(true), FInvocateur(AInvocateur) {}

void TAbonneGestionRetablissementConnexion::AfterConstruction() {
    inherited::AfterConstruction();
    // Once whole: the subscription's reference must not be the one that frees a half-made
    // object.
    if (FInvocateur)
        FInvocateur->Abonner(static_cast<IAbonneGestionRetablissementConnexion_*>(this), false);
}

// With no invoker nothing was subscribed, so nothing is done. FInvocateur is kept, not cleared,
// after the call.
void TAbonneGestionRetablissementConnexion::Desabonner() {
    if (FInvocateur)
        FInvocateur->Desabonner(static_cast<IAbonneGestionRetablissementConnexion_*>(this));
}
