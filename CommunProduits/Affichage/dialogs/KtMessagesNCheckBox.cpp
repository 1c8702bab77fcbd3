/*
 * Passes the callers' texts, options and added controls on to the message frame inside a box, and
 * keeps the box's size in step with them. Each box creates the frame while calling its base
 * constructor, then Adopter makes the box its owner and builds the companion that holds both
 * pointers. From then on the companion reads from the frame directly, and a text, display mode or
 * added control is written to the frame first and followed by AjusterTaille. Checked and enabled
 * states, and click handlers, are changed without a new fit.
 */
#include "CommunProduits/Affichage/dialogs/KtMessagesNCheckBox.h"

#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/dialogs/KtSkinCadreNCheckBox.h"
#include "platform/vcl/Boutons.h"

KT_DEFINIR_CLASSE(TKtCustomNCheckBox, TPersistent)
KT_DEFINIR_CLASSE(TKtSkinBoiteDeDialogueNCheckBox, TKtBoiteDeDialogueGenerale, INCheckBoxable)
KT_DEFINIR_CLASSE(TKtConfirmationNCheckBox, TKtConfirmation, INCheckBoxable)
KT_DEFINIR_CLASSE(TKtInformationNCheckBox, TKtInformation, INCheckBoxable)

// --- companion -----------------------------------------------------------------------------

using TTexte = TFrameNCheckBox::TypeTexte;

TKtCustomNCheckBox::TKtCustomNCheckBox(TKtCustomBoiteDeDialogue* AParent, TFrameNCheckBox* AFrame)
    : FParent(AParent), FFrameNCheck(AFrame) {}

String TKtCustomNCheckBox::TitreMessage() const {
    return FFrameNCheck->Texte(TFrameNCheckBox::ttTitreMessage);
}

String TKtCustomNCheckBox::TexteMessage() const {
    return FFrameNCheck->Texte(TFrameNCheckBox::ttTexteMessage);
}

String TKtCustomNCheckBox::TitreQuestion() const {
    return FFrameNCheck->Texte(TFrameNCheckBox::ttTitreQuestion);
}

String TKtCustomNCheckBox::TexteQuestion() const {
    return FFrameNCheck->Texte(TFrameNCheckBox::ttTexteQuestion);
}

String TKtCustomNCheckBox::TexteCheckBoxBas() const {
    return FFrameNCheck->Texte(TFrameNCheckBox::ttTexteCheckBoxBas);
}

// The shared path of the five text setters. ANumero is a TTexte value passed as a byte and is not
// checked for range here, so pass only the frame's own constants. The frame must hold the new text
// before the fit, or the box would be sized for the old one.
void TKtCustomNCheckBox::SetTexte(uint8_t ANumero, const String& AValue) {
    FFrameNCheck->SetTexte(static_cast<TTexte>(ANumero), AValue);
    FParent->AjusterTaille(true);
}

void TKtCustomNCheckBox::SetTitreMessage(const String& AValue) {
    SetTexte(TFrameNCheckBox::ttTitreMessage, AValue);
}

void TKtCustomNCheckBox::SetTexteMessage(const String& AValue) {
    SetTexte(TFrameNCheckBox::ttTexteMessage, AValue);
}

void TKtCustomNCheckBox::SetTitreQuestion(const String& AValue) {
    SetTexte(TFrameNCheckBox::ttTitreQuestion, AValue);
}

void TKtCustomNCheckBox::SetTexteQuestion(const String& AValue) {
    SetTexte(TFrameNCheckBox::ttTexteQuestion, AValue);
}

void TKtCustomNCheckBox::SetTexteCheckBoxBas(const String& AValue) {
    SetTexte(TFrameNCheckBox::ttTexteCheckBoxBas, AValue);
}

bool TKtCustomNCheckBox::DisplayHTML() const {
    return FFrameNCheck->DisplayHTML();
}

// The interface promises an effect only from the next text change, so choose the mode before
// setting the texts.
void TKtCustomNCheckBox::SetDisplayHTML(bool AValue) {
    FFrameNCheck->SetDisplayHTML(AValue);
    FParent->AjusterTaille(true);
}

bool TKtCustomNCheckBox::CheckBoxBasChecked() const {
    return FFrameNCheck->CheckBoxBas()->Checked();
}

void TKtCustomNCheckBox::SetCheckBoxBasChecked(bool AValue) {
    FFrameNCheck->CheckBoxBas()->SetChecked(AValue);
}

bool TKtCustomNCheckBox::CheckBoxBasEnabled() const {
    return FFrameNCheck->CheckBoxBas()->Enabled();
}

void TKtCustomNCheckBox::SetCheckBoxBasEnabled(bool AValue) {
    FFrameNCheck->CheckBoxBas()->SetEnabled(AValue);
}

TKtHTMLViewer* TKtCustomNCheckBox::HtmlViewer() const {
    return FFrameNCheck->HTMLViewer();
}

// Each addition fits the box again, so adding five controls fits it five times.
void TKtCustomNCheckBox::AjouterUneCheckBox(const String& ATexte, int32_t ANiveau,
                                            const String& ANom, int32_t APosition, bool AChecked,
                                            TNotifyEvent AOnClick) {
    FFrameNCheck->AjouterUneCheckBox(ATexte, ANiveau, ANom, APosition, AChecked,
                                     std::move(AOnClick));
    FParent->AjusterTaille(true);
}

void TKtCustomNCheckBox::AjouterUnRadioButton(const String& ATexte, int32_t ANiveau,
                                              const String& ANom, int32_t APosition, bool AChecked,
                                              TNotifyEvent AOnClick) {
    FFrameNCheck->AjouterUnRadioButton(ATexte, ANiveau, ANom, APosition, AChecked,
                                       std::move(AOnClick));
    FParent->AjusterTaille(true);
}

void TKtCustomNCheckBox::AjouterUnBouton(const String& ATitre, const String& ANom,
                                         int32_t APosition, TNotifyEvent AOnClick) {
    FFrameNCheck->AjouterUnBouton(ATitre, ANom, APosition, std::move(AOnClick));
    FParent->AjusterTaille(true);
}

// The state is read through the button's own accessors: a radio button's, a check box's, a
// choice button's (never checked).
bool TKtCustomNCheckBox::GetCheckBoxChecked(const String& ANom) const {
    TButtonControl* c = FFrameNCheck->Controle(ANom);
    return c != nullptr && c->Checked();
}

// The handler is not called from here; whether the control raises its click event is left to
// SetChecked.
void TKtCustomNCheckBox::SetCheckBoxChecked(const String& ANom, bool AValue) {
    if (TButtonControl* c = FFrameNCheck->Controle(ANom)) c->SetChecked(AValue);
}

// False means either a disabled control or an unknown name; the two cannot be told apart here.
bool TKtCustomNCheckBox::GetCheckBoxEnabled(const String& ANom) const {
    TButtonControl* c = FFrameNCheck->Controle(ANom);
    return c != nullptr && c->Enabled();
}

void TKtCustomNCheckBox::SetCheckBoxEnabled(const String& ANom, bool AValue) {
    if (TButtonControl* c = FFrameNCheck->Controle(ANom)) c->SetEnabled(AValue);
}

// An unknown name and a control without a handler both give an empty event, so test it before
// calling it.
TNotifyEvent TKtCustomNCheckBox::GetCheckBoxOnClick(const String& ANom) const {
    TButtonControl* c = FFrameNCheck->Controle(ANom);
    return c != nullptr ? c->OnClick : TNotifyEvent{};
}

void TKtCustomNCheckBox::SetCheckBoxOnClick(const String& ANom, TNotifyEvent AValue) {
    if (TButtonControl* c = FFrameNCheck->Controle(ANom)) c->OnClick = std::move(AValue);
}

// Counted afresh at each call, so hiding or showing a control changes the result at once.
uint32_t TKtCustomNCheckBox::NbCheckBox() const {
    uint32_t n = 0;
    for (int32_t i = 0; i < FFrameNCheck->NombreControles(); ++i)
        if (FFrameNCheck->IemeControle(i)->Visible()) ++n;
    return n;
}

// Valid ranks run from 0 to NbCheckBox() - 1. They shift when a control is hidden, so do not keep
// one across a change of visibility.
String TKtCustomNCheckBox::GetNomIemeCheckBoxVisible(uint32_t AIeme) const {
    uint32_t n = 0;
    for (int32_t i = 0; i < FFrameNCheck->NombreControles(); ++i) {
        if (!FFrameNCheck->IemeControle(i)->Visible()) continue;
        // n counts the visible controls already passed. With three controls and the second hidden,
        // rank 1 skips index 1 and returns the key at index 2; rank 2 runs off the end and gives
        // an empty string.
        if (n++ == AIeme) return FFrameNCheck->IemeCle(i);
    }
    return String();
}

TFrameNCheckBox* TNCheckBoxableDelegue::CreerFrame() {
    return Creer<TFrameNCheckBox>(nullptr);
}

namespace {

// The box owns the frame it was given as content.
std::unique_ptr<TKtCustomNCheckBox> Adopter(TKtCustomBoiteDeDialogue* ABoite) {
    // The cast holds because the three constructors that call this pass a frame from CreerFrame as
    // content. The base constructor must have run first, since Contenu() is read from it.
    auto* frame = static_cast<TFrameNCheckBox*>(ABoite->Contenu());
    // The frame was made without an owner; from here the box frees it along with its other
    // components.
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

// The companion goes first, as a member, and the frame later, with the components the box owns.
// The companion only holds plain pointers, so it frees neither the frame nor the box.
TKtSkinBoiteDeDialogueNCheckBox::~TKtSkinBoiteDeDialogueNCheckBox() = default;

TKtConfirmationNCheckBox::TKtConfirmationNCheckBox(TComponent* AOwner, TKtBDBoutons ABoutons)
    : TKtConfirmation(AOwner, ABoutons, CreerFrame()), FNCheckBox(Adopter(this)) {}

TKtConfirmationNCheckBox::~TKtConfirmationNCheckBox() = default;

// The sum is a set union: no buttons given yields exactly {Fermer}, the set for which the message
// box focuses that button, and passing KtBFermer as well does not add a second one.
TKtInformationNCheckBox::TKtInformationNCheckBox(TComponent* AOwner, TKtBDBoutons ABoutons)
    : TKtInformation(AOwner, ABoutons + TKtBDBoutons{KtBFermer}, CreerFrame()),
      FNCheckBox(Adopter(this)) {}

TKtInformationNCheckBox::~TKtInformationNCheckBox() = default;
