/*
 * Arms a timer that closes a message box by itself, and fits three kinds of box with it. SetDelai
 * makes or restarts the timer, whose tick runs FermerSurDelai to set the box's result and close it
 * if it is modal. The boxes make their delay object in InitialiserApparence, so a delay set before
 * that step has no effect.
 */
#include "CommunProduits/Affichage/dialogs/KtMessagesAvecDelai.h"

#include "platform/vcl/Minuteries.h"

KT_DEFINIR_CLASSE(TKtCustomDelai, TComponent)
KT_DEFINIR_CLASSE(TKtSkinBoiteDeDialogueNCheckBoxAvecDelai, TKtSkinBoiteDeDialogueNCheckBox, IDelai)
KT_DEFINIR_CLASSE(TKtConfirmationNCheckBoxAvecDelai, TKtConfirmationNCheckBox, IDelai)
KT_DEFINIR_CLASSE(TKtInformationNCheckBoxAvecDelai, TKtInformationNCheckBox, IDelai)

TKtCustomDelai::TKtCustomDelai(TKtCustomBoiteDeDialogue* ABoite)
    : TComponent(ABoite), FBoite(ABoite) {}

TKtCustomDelai::~TKtCustomDelai() {
    // No tick may reach the box once its delay object goes.
    FreeAndNil(FMinuterie);
    FBoite = nullptr;
}

// The interval that was set, not the time left.
int32_t TKtCustomDelai::GetDelai() const {
    return FMinuterie ? int32_t(FMinuterie->Interval()) : 0;
}

void TKtCustomDelai::SetDelai(int32_t ADelai) {
    if (!FBoite) return;
    if (ADelai == 0) {
        if (FMinuterie) FMinuterie->Free();
        // Cleared so that GetDelai reads 0 and the next nonzero delay makes a new timer.
        FMinuterie = nullptr;
        return;
    }
    if (!FMinuterie) {
        FMinuterie = Creer<TTimer>(this);
        FMinuterie->SetOnTimer([this](TObject*) { FermerSurDelai(); });
    }
    // Off and on again, so the count starts over: 5000 set again 3 s after a first 5000 closes the
    // box 8 s after the first call.
    FMinuterie->SetEnabled(false);
    FMinuterie->SetInterval(uint32_t(ADelai));
    FMinuterie->SetEnabled(true);
}

void TKtCustomDelai::FermerSurDelai() {
    if (!FBoite) return;
    FBoite->SetModalResult(mrOk);
    // A box shown otherwise only gets its result and stays open, and the timer goes on ticking.
    if (FBoite->FormState().Contient(fsModal)) FBoite->Perform(WM_SYSCOMMAND, SC_CLOSE, 0);
}

TKtSkinBoiteDeDialogueNCheckBoxAvecDelai::TKtSkinBoiteDeDialogueNCheckBoxAvecDelai(
    TComponent* AOwner, TKtBDBoutons ABoutons, const String& ATitre)
    : TKtSkinBoiteDeDialogueNCheckBox(AOwner, ABoutons, ATitre) {}

void TKtSkinBoiteDeDialogueNCheckBoxAvecDelai::InitialiserApparence() {
    TKtSkinBoiteDeDialogueNCheckBox::InitialiserApparence();
    // The box is the owner and frees it; the test keeps a second call from adding another.
    if (!FDelai) FDelai = Creer<TKtCustomDelai>(this);
}

TKtConfirmationNCheckBoxAvecDelai::TKtConfirmationNCheckBoxAvecDelai(TComponent* AOwner,
                                                                     TKtBDBoutons ABoutons)
    : TKtConfirmationNCheckBox(AOwner, ABoutons) {}

void TKtConfirmationNCheckBoxAvecDelai::InitialiserApparence() {
    TKtConfirmationNCheckBox::InitialiserApparence();
    if (!FDelai) FDelai = Creer<TKtCustomDelai>(this);
}

TKtInformationNCheckBoxAvecDelai::TKtInformationNCheckBoxAvecDelai(TComponent* AOwner,
                                                                   TKtBDBoutons ABoutons)
    : TKtInformationNCheckBox(AOwner, ABoutons) {}

void TKtInformationNCheckBoxAvecDelai::InitialiserApparence() {
    TKtInformationNCheckBox::InitialiserApparence();
    if (!FDelai) FDelai = Creer<TKtCustomDelai>(this);
}
