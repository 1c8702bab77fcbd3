#include "CommunProduits/Affichage/dialogs/KtMessagesNCheckBox.h"

#include "CommunProduits/Affichage/dialogs/KtSkinCadreNCheckBox.h"

KT_DEFINIR_CLASSE(TKtCustomNCheckBox, TPersistent)
KT_DEFINIR_CLASSE(TKtSkinBoiteDeDialogueNCheckBox, TKtBoiteDeDialogueGenerale, INCheckBoxable)
KT_DEFINIR_CLASSE(TKtConfirmationNCheckBox, TKtConfirmation, INCheckBoxable)
KT_DEFINIR_CLASSE(TKtInformationNCheckBox, TKtInformation, INCheckBoxable)

// --- companion -----------------------------------------------------------------------------

TKtCustomNCheckBox::TKtCustomNCheckBox(TKtCustomBoiteDeDialogue* AParent, TFrameNCheckBox* AFrame)
    : FParent(AParent), FFrameNCheck(AFrame) {}

String TKtCustomNCheckBox::TitreMessage() const {
    return FFrameNCheck->TitreMessage();
}

String TKtCustomNCheckBox::TexteMessage() const {
    return FFrameNCheck->TexteMessage();
}

void TKtCustomNCheckBox::SetTitreMessage(const String& AValue) {
    FFrameNCheck->SetTitreMessage(AValue);
    FParent->AjusterTaille(true);
}

void TKtCustomNCheckBox::SetTexteMessage(const String& AValue) {
    FFrameNCheck->SetTexteMessage(AValue);
    FParent->AjusterTaille(true);
}

bool TKtCustomNCheckBox::DisplayHTML() const {
    return FFrameNCheck->DisplayHTML();
}

void TKtCustomNCheckBox::SetDisplayHTML(bool AValue) {
    FFrameNCheck->SetDisplayHTML(AValue);
    FParent->AjusterTaille(true);
}

TFrameNCheckBox* TNCheckBoxableDelegue::CreerFrame() {
    return Creer<TFrameNCheckBox>(nullptr);
}

namespace {

// The box owns the frame it was given as content.
std::unique_ptr<TKtCustomNCheckBox> Adopter(TKtCustomBoiteDeDialogue* ABoite) {
    auto* frame = static_cast<TFrameNCheckBox*>(ABoite->Contenu());
    ABoite->InsertComponent(frame);
    return std::make_unique<TKtCustomNCheckBox>(ABoite, frame);
}

} // namespace

// --- boxes ---------------------------------------------------------------------------------

TKtSkinBoiteDeDialogueNCheckBox::TKtSkinBoiteDeDialogueNCheckBox(TComponent* AOwner,
                                                                 TKtBDBoutons ABoutons,
                                                                 const String& ATitre)
    : TKtBoiteDeDialogueGenerale(AOwner, ABoutons, ATitre, CreerFrame()),
      FNCheckBox(Adopter(this)) {}

TKtSkinBoiteDeDialogueNCheckBox::~TKtSkinBoiteDeDialogueNCheckBox() = default;

TKtConfirmationNCheckBox::TKtConfirmationNCheckBox(TComponent* AOwner, TKtBDBoutons ABoutons)
    : TKtConfirmation(AOwner, ABoutons, CreerFrame()), FNCheckBox(Adopter(this)) {}

TKtConfirmationNCheckBox::~TKtConfirmationNCheckBox() = default;

TKtInformationNCheckBox::TKtInformationNCheckBox(TComponent* AOwner, TKtBDBoutons ABoutons)
    : TKtInformation(AOwner, ABoutons + TKtBDBoutons{KtBFermer}, CreerFrame()),
      FNCheckBox(Adopter(this)) {}

TKtInformationNCheckBox::~TKtInformationNCheckBox() = default;
