/*
 * Wraps a procedure in an owned component and returns a lambda that holds only a bare pointer to
 * it; an empty procedure makes the event do nothing.
 */
#include "CommunProduits/Affichage/controls/KtForwardEvent.h"

KT_DEFINIR_CLASSE(TForwardNotifyEvent, TComponent)

TForwardNotifyEvent::TForwardNotifyEvent(TComponent* AOwner, TProcNotify AProc)
    : TComponent(AOwner), FProc(std::move(AProc)) {}

void TForwardNotifyEvent::Executer(TObject* Sender) {
    if (FProc) FProc(Sender);
}

TNotifyEvent KtForwardEvent::CreerNotifyEvent(TComponent* AOwner, TProcNotify AProc) {
    auto* relais = Creer<TForwardNotifyEvent>(AOwner, std::move(AProc));
    return [relais](TObject* Sender) { relais->Executer(Sender); };
}
