/*
 * Binds a button to a replaceable action: the click handler reads FAction when it runs, so Lier
 * can change the action without a new handler.
 */
#include "administration/screens/BoutonAction.h"

#include "platform/vcl/Boutons.h"
#include "platform/vcl/ListesActions.h"

TLiaisonBoutonAction::TLiaisonBoutonAction(TButton* ABouton) : FBouton(ABouton) {
    FBouton->OnClick = [this](TObject*) {
        if (!FAction) return;
        // The state may have changed since the last refresh.
        FAction->Update();
        if (FAction->Enabled()) FAction->Execute();
    };
}

void TLiaisonBoutonAction::Lier(TAction* AAction) {
    FAction = AAction;
    Suivre();
}

void TLiaisonBoutonAction::Suivre() {
    if (!FAction) {
        // Caption and visibility stay as the previous action left them.
        FBouton->SetEnabled(false);
        return;
    }
    FAction->Update();
    FBouton->SetCaption(FAction->Caption());
    FBouton->SetEnabled(FAction->Enabled());
    FBouton->SetVisible(FAction->Visible());
}
