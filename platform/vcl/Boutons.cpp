/*
 * Implements the push button, check box and radio button over Qt widgets that keep no state of
 * their own. A Qt click becomes CN_COMMAND with BN_CLICKED, and the control's handler toggles,
 * checks or clicks; a new check state returns through BM_SETCHECK, which records it in FEtatWidget
 * and refreshes the widget. Painting goes from widget to control as WM_PAINT, and Qt draws only
 * when the base handler is reached. Properties may be set before the widget exists, since
 * CreateWnd applies the stored values.
 */
#include "platform/vcl/Boutons.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/ChainesQt.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Focus.h"
#include "platform/vcl/Themes.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <type_traits>
#include <utility>

namespace {

// The notification code sits in the high word of WParam, and CodeNotification takes it out again:
// a code of 5 travels as 0x50000 and comes back as 5.
constexpr WPARAM MotCommande(uint16_t ACode) {
    return static_cast<WPARAM>(ACode) << 16;
}

uint16_t CodeNotification(WPARAM AWParam) {
    return static_cast<uint16_t>((AWParam >> 16) & 0xFFFF);
}

// A Qt button that never changes its own check state: its click is the control's
// CN_COMMAND, and its paint is offered to the control first as WM_PAINT.
template <class TBase>
class TBoutonQt : public TBase {
public:
    explicit TBoutonQt(TButtonControl* AControle) : FControle(AControle) {
        this->setAutoFillBackground(false);
        // Qt emits clicked after nextCheckState even though that does nothing here, so each click
        // reaches the control while the widget still shows the old state.
        QObject::connect(this, &QAbstractButton::clicked, this, [this] {
            if (FControle) Envoyer(CN_COMMAND, MotCommande(BN_CLICKED));
        });
    }

protected:
    // Qt calls this on a click to move to the next state. Left empty, it makes ActualiserWidget
    // the place where the check state changes.
    void nextCheckState() override {}

    bool hitButton(const QPoint& APoint) const override {
        if (FControle && FControle->ClicSurToutLeControle()) return this->rect().contains(APoint);
        return TBase::hitButton(APoint);
    }

    void paintEvent(QPaintEvent* AEvenement) override {
        // Stays true when there is no control, or when PeindrePeer throws before the assignment:
        // Qt then draws the button.
        bool natif = true;
        if (FControle) {
            // The painter lives in this inner block because Qt allows one active painter per
            // widget: it must end before TBase::paintEvent and CadrerIndicateur open their own.
            QPainter peintre(this);
            TCanevasQt canevas;
            canevas.AttacherPeintre(&peintre, {this->width(), this->height()});
            plateforme::SansExceptionVersQt(FControle,
                                            [&] { natif = FControle->PeindrePeer(canevas); });
            canevas.Detacher();
        }
        if (natif) TBase::paintEvent(AEvenement);
        if (natif && FControle) CadrerIndicateur();
    }

private:
    // Under a custom style, the box or circle gets a frame in the style's grey text: Qt's own
    // frame comes from the background, dark on dark in a dark style.
    void CadrerIndicateur() {
        // Decided at compile time: a push button has no indicator, so the whole body drops out for
        // it.
        constexpr bool caseACocher = std::is_same_v<TBase, QCheckBox>;
        if constexpr (caseACocher || std::is_same_v<TBase, QRadioButton>) {
            if (!plateforme::SuitLeStyle(FControle, seClient)) return;
            QStyleOptionButton option;
            this->initStyleOption(&option);
            const QRect r = this->style()->subElementRect(
                caseACocher ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator,
                &option, this);
            QPainter peintre(this);
            peintre.setRenderHint(QPainter::Antialiasing, !caseACocher);
            peintre.setPen(QColor::fromRgba(
                plateforme::CouleurArgbSelonStyle(FControle, seClient, clGrayText)));
            peintre.setBrush(Qt::NoBrush);
            // The half pixel puts the one-pixel pen on pixel centres, inside the indicator: a 13
            // by 13 box at 0 gives a frame from 0.5 to 12.5.
            const QRectF cadre = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
            if (caseACocher)
                peintre.drawRect(cadre);
            else
                peintre.drawEllipse(cadre);
        }
    }

    // FControle must not be null here; the click handler tests it before calling.
    void Envoyer(uint32_t AMessage, WPARAM AWParam) {
        plateforme::SansExceptionVersQt(FControle, [&] {
            FControle->Perform(AMessage, AWParam, reinterpret_cast<LPARAM>(FControle->Handle()));
        });
    }

    TButtonControl* FControle;
};

// The caption with its accelerator shown by Qt's style, without the shortcut Qt would make
// of it: accelerators are our dialog characters.
template <class TBouton>
void DonnerTexte(TBouton* ABouton, const String& ACaption) {
    ABouton->setText(plateforme::VersQString(ACaption));
    // Must follow setText, which makes a new shortcut from the caption's accelerator each time it
    // is called.
    ABouton->setShortcut(QKeySequence());
}

Qt::LayoutDirection Direction(TLeftRight AAlignement) {
    // taLeftJustify puts the box on the right of its caption.
    return AAlignement == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight;
}

} // namespace

// --- TButtonControl ----------------------------------------------------------------------------

KT_DEFINIR_CLASSE(TButtonControl, TWinControl)
KT_DEFINIR_MESSAGES(TButtonControl, KT_MESSAGE(BM_CLICK, BMClick),
                    KT_MESSAGE(BM_GETCHECK, BMGetCheck), KT_MESSAGE(BM_SETCHECK, BMSetCheck),
                    KT_MESSAGE(CM_TEXTCHANGED, CMTextChanged),
                    KT_MESSAGE(CM_FONTCHANGED, CMFontChanged), KT_MESSAGE(WM_PAINT, WMPaint))

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {
    ControlStyle = {csSetCaption, csDoubleClicks};
}

// No state is kept at this level, in line with GetChecked, which answers false; the check box and
// the radio button override both.
void TButtonControl::SetChecked(bool) {}

void TButtonControl::SetWordWrap(bool AValue) {
    if (FWordWrap == AValue) return;
    FWordWrap = AValue;
    if (WidgetAllocated()) ActualiserWidget();
}

void TButtonControl::Changed() {
    Perform(CM_CHANGED, 0, reinterpret_cast<LPARAM>(this));
}

void TButtonControl::CreateWnd() {
    TWinControl::CreateWnd();
    // A font given before the widget existed reached no Qt widget: Qt's own would paint a
    // natively drawn box or circle, wider than the caption the control measured.
    QFont police;
    plateforme::PoliceQt(*Font(), police);
    Widget()->setFont(police);
    // Brings over what was set while there was no widget: the setters skip the refresh then and
    // only store their value.
    ActualiserWidget();
}

// The message is handled before Perform returns, so the flag can serve as the answer. A derived
// handler that paints by itself and does not pass WM_PAINT on leaves it false, and the Qt widget
// then skips its own drawing.
bool TButtonControl::PeindrePeer(TCanvas& ACanevas) {
    FPeintureNative = false;
    Perform(WM_PAINT, reinterpret_cast<WPARAM>(&ACanevas), 0);
    return FPeintureNative;
}

void TButtonControl::WMPaint(TMessage&) {
    // The Qt widget draws the button; the windowless children of a button are none.
    FPeintureNative = true;
}

void TButtonControl::BMClick(TMessage&) {
    // As the system's button: a press and release, hence its BN_CLICKED; nothing when
    // disabled.
    if (!Enabled()) return;
    // The same message as a real click sends, so a click made by code goes through the derived
    // control's CNCommand too.
    Perform(CN_COMMAND, MotCommande(BN_CLICKED), reinterpret_cast<LPARAM>(Handle()));
}

void TButtonControl::BMGetCheck(TMessage& AMessage) {
    AMessage.Result = static_cast<LRESULT>(FEtatWidget);
}

// Changes only what the widget shows. The controls' own FState and FChecked are set by their
// setters, which send this message afterwards; without a widget the value waits in FEtatWidget for
// CreateWnd.
void TButtonControl::BMSetCheck(TMessage& AMessage) {
    FEtatWidget = AMessage.WParam;
    if (WidgetAllocated()) ActualiserWidget();
}

void TButtonControl::CMTextChanged(TMessage& AMessage) {
    DispatchHerite(TButtonControl::ClassInfo(), AMessage);
    if (WidgetAllocated()) ActualiserWidget();
}

void TButtonControl::CMFontChanged(TMessage& AMessage) {
    DispatchHerite(TButtonControl::ClassInfo(), AMessage);
    // Without a widget nothing is lost: CreateWnd reads Font() when it makes one.
    if (WidgetAllocated()) {
        QFont police;
        plateforme::PoliceQt(*Font(), police);
        Widget()->setFont(police);
    }
}

// --- TCustomButton ------------------------------------------------------------------------------

KT_DEFINIR_CLASSE(TCustomButton, TButtonControl)
KT_DEFINIR_CLASSE(TButton, TCustomButton)
KT_DEFINIR_MESSAGES(TCustomButton, KT_MESSAGE(CM_DIALOGKEY, CMDialogKey),
                    KT_MESSAGE(CM_DIALOGCHAR, CMDialogChar),
                    KT_MESSAGE(CM_FOCUSCHANGED, CMFocusChanged), KT_MESSAGE(CN_COMMAND, CNCommand))

TCustomButton::TCustomButton(TComponent* AOwner) : TButtonControl(AOwner) {
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

void TCustomButton::CreerWidget() {
    auto* bouton = new TBoutonQt<QPushButton>(this);
    // Qt turns on auto-default for push buttons inside a QDialog, which would let Qt answer Enter
    // as well; here Enter goes through CMDialogKey.
    bouton->setAutoDefault(false);
    AdopterWidget(bouton);
}

void TCustomButton::ActualiserWidget() {
    // The cast relies on CreerWidget, which adopts a QPushButton; a derived class that creates
    // another kind of widget must override this method too.
    auto* bouton = static_cast<QPushButton*>(Widget());
    DonnerTexte(bouton, Caption());
    bouton->setDefault(FDefault);
    QFont police;
    plateforme::PoliceQt(*Font(), police);
    bouton->setFont(police);
}

void TCustomButton::SetDefault(bool AValue) {
    FDefault = AValue;
    if (WidgetAllocated()) ActualiserWidget();
    // Active follows the form's active control again.
    TCustomForm* fiche = FormeDe(this);
    TWinControl* actif = fiche != nullptr ? Focus::ControleActif(fiche) : nullptr;
    // Replays a focus change to this button alone, so CMFocusChanged computes FActive from the new
    // FDefault. Without a form or an active control the pointer is null, which counts as "not a
    // button": FActive then equals FDefault.
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(actif));
}

void TCustomButton::Click() {
    // Set before the inherited click, so an OnClick handler can still replace the form's result.
    if (TCustomForm* fiche = FormeDe(this)) fiche->SetModalResult(FModalResult);
    TButtonControl::Click();
}

void TCustomButton::CMDialogKey(TMessage& AMessage) {
    const TShiftState etat = KeyDataToShiftState(AMessage.LParam);
    // Enter needs FActive and Escape needs FCancel, both without modifiers: Shift+Enter goes on to
    // the inherited handling. Result 1 marks the key as taken.
    if (((AMessage.WParam == VK_RETURN && FActive) || (AMessage.WParam == VK_ESCAPE && FCancel)) &&
        etat == TShiftState{} && CanFocus()) {
        Click();
        AMessage.Result = 1;
    } else
        DispatchHerite(TCustomButton::ClassInfo(), AMessage);
}

void TCustomButton::CMDialogChar(TMessage& AMessage) {
    if (IsAccel(static_cast<uint16_t>(AMessage.WParam), Caption()) && CanFocus()) {
        Click();
        AMessage.Result = 1;
    } else
        DispatchHerite(TCustomButton::ClassInfo(), AMessage);
}

void TCustomButton::CMFocusChanged(TMessage& AMessage) {
    auto* focus = reinterpret_cast<TWinControl*>(AMessage.LParam);
    // With the focus on an edit or a check box, the default button is active; once it moves to
    // another push button, only that one is, even if this one is the default. A null focus makes
    // the cast give null and takes the second branch.
    if (dynamic_cast<TCustomButton*>(focus) != nullptr)
        FActive = focus == this;
    else
        FActive = FDefault;
    DispatchHerite(TCustomButton::ClassInfo(), AMessage);
}

void TCustomButton::CNCommand(TMessage& AMessage) {
    if (CodeNotification(AMessage.WParam) == BN_CLICKED) Click();
}

// --- TCustomCheckBox ----------------------------------------------------------------------------

KT_DEFINIR_CLASSE(TCustomCheckBox, TButtonControl)
KT_DEFINIR_CLASSE(TCheckBox, TCustomCheckBox)
KT_DEFINIR_MESSAGES(TCustomCheckBox, KT_MESSAGE(CN_COMMAND, CNCommand))

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
}

void TCustomCheckBox::CreerWidget() {
    auto* boite = new TBoutonQt<QCheckBox>(this);
    // The widget can show the grey state at any time; whether a click may lead to it is decided by
    // FAllowGrayed in Toggle.
    boite->setTristate(true);
    AdopterWidget(boite);
}

void TCustomCheckBox::ActualiserWidget() {
    auto* boite = static_cast<QCheckBox*>(Widget());
    DonnerTexte(boite, Caption());
    boite->setLayoutDirection(Direction(FAlignment));
    // A value other than these two BST_ states shows as unchecked.
    boite->setCheckState(FEtatWidget == BST_CHECKED         ? Qt::Checked
                         : FEtatWidget == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                            : Qt::Unchecked);
}

void TCustomCheckBox::SetAlignment(TLeftRight AValue) {
    if (FAlignment == AValue) return;
    FAlignment = AValue;
    if (WidgetAllocated()) ActualiserWidget();
}

void TCustomCheckBox::SetState(TCheckBoxState AValue) {
    // Setting the same state again sends no message and raises no click.
    if (FState == AValue) return;
    FState = AValue;
    // The cast needs the enumeration's order to match the BST_ values: cbUnchecked 0, cbChecked 1,
    // cbGrayed 2. FState is already written, so the handlers run by Click read the new state.
    Perform(BM_SETCHECK, static_cast<WPARAM>(FState), 0);
    if (!ClicksDisabled()) Click();
}

void TCustomCheckBox::SetChecked(bool AValue) {
    SetState(AValue ? cbChecked : cbUnchecked);
}

// A grey box goes to checked whether or not FAllowGrayed is set. A box greyed by code with it off
// therefore leaves the grey at the first click and does not come back to it by clicking.
void TCustomCheckBox::Toggle() {
    switch (FState) {
    case cbUnchecked:
        SetState(FAllowGrayed ? cbGrayed : cbChecked);
        break;
    case cbChecked:
        SetState(cbUnchecked);
        break;
    case cbGrayed:
        SetState(cbChecked);
        break;
    }
}

// Only notifies. The state changes in Toggle or SetState, and the latter calls this afterwards, so
// calling Click directly leaves the box as it was.
void TCustomCheckBox::Click() {
    Changed();
    TButtonControl::Click();
}

void TCustomCheckBox::CNCommand(TMessage& AMessage) {
    if (CodeNotification(AMessage.WParam) == BN_CLICKED) Toggle();
}

// --- TRadioButton
// ---------------------------------------------------------------------------------

KT_DEFINIR_CLASSE(TRadioButton, TButtonControl)
KT_DEFINIR_MESSAGES(TRadioButton, KT_MESSAGE(CM_DIALOGCHAR, CMDialogChar),
                    KT_MESSAGE(CN_COMMAND, CNCommand), KT_MESSAGE(WM_SETFOCUS, WMSetFocus))

// Installed after the adoption's filter, so it runs first: notes whether Qt's focus comes
// from the mouse before the focus message goes out.
class TFiltreFocusRadio : public QObject {
public:
    TFiltreFocusRadio(TRadioButton* ARadio, QObject* AParent) : QObject(AParent), FRadio(ARadio) {}

    bool eventFilter(QObject*, QEvent* AEvenement) override {
        // Written at each FocusIn, true or false, so a focus that comes by Tab clears the note of
        // an earlier press.
        if (AEvenement->type() == QEvent::FocusIn)
            FRadio->FFocusSouris =
                static_cast<QFocusEvent*>(AEvenement)->reason() == Qt::MouseFocusReason;
        // The event is only observed: false lets it go on to the adoption's filter and the widget.
        return false;
    }

private:
    TRadioButton* FRadio;
};

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
    // TabStop is not turned on here as in the other two controls, because SetChecked moves it
    // together with the state.
    SetBounds(0, 0, 113, 17);
}

void TRadioButton::CreerWidget() {
    auto* radio = new TBoutonQt<QRadioButton>(this);
    // Exclusivity is ours, among the parent's radio buttons.
    radio->setAutoExclusive(false);
    AdopterWidget(radio);
    radio->installEventFilter(new TFiltreFocusRadio(this, radio));
}

void TRadioButton::WMSetFocus(TMessage& AMessage) {
    DispatchHerite(TRadioButton::ClassInfo(), AMessage);
    // The system's radio button checks itself when it gets the focus but not by a press.
    const bool souris = std::exchange(FFocusSouris, false);
    // Focused() is asked after the inherited handling, in case that moved the focus elsewhere; a
    // button that no longer has it must not take the check from its siblings.
    if (!souris && !FChecked && Focused()) SetChecked(true);
}

void TRadioButton::ActualiserWidget() {
    auto* radio = static_cast<QRadioButton*>(Widget());
    DonnerTexte(radio, Caption());
    radio->setLayoutDirection(Direction(FAlignment));
    // Unchecking works because CreerWidget turned auto-exclusivity off: Qt refuses to uncheck the
    // checked button of an exclusive group.
    radio->setChecked(FEtatWidget == BST_CHECKED);
}

void TRadioButton::SetAlignment(TLeftRight AValue) {
    if (FAlignment == AValue) return;
    FAlignment = AValue;
    if (WidgetAllocated()) ActualiserWidget();
}

void TRadioButton::SetChecked(bool AValue) {
    // With A checked among A, B and C, checking C sets its own state first, then unchecks A, while
    // B returns here at once. A leaves before Changed and Click, so only C notifies.
    if (FChecked == AValue) return;
    FChecked = AValue;
    SetTabStop(AValue);
    Perform(BM_SETCHECK, FChecked ? BST_CHECKED : BST_UNCHECKED, 0);
    if (!AValue) return;
    // Exclusivity covers the parent's direct children only; without a parent the button is checked
    // alone.
    if (TWinControl* parent = Parent()) {
        for (int32_t i = 0; i < parent->ControlCount(); ++i) {
            auto* autre = dynamic_cast<TRadioButton*>(parent->Controls(i));
            if (autre != nullptr && autre != this) autre->SetChecked(false);
        }
    }
    Changed();
    // Comes last, so an OnClick handler finds the siblings already unchecked.
    if (!ClicksDisabled()) Click();
}

void TRadioButton::CMDialogChar(TMessage& AMessage) {
    // The accelerator gives the focus; the system's radio button checks itself on it.
    if (IsAccel(static_cast<uint16_t>(AMessage.WParam), Caption()) && CanFocus()) {
        SetFocus();
        // When SetFocus brings WM_SETFOCUS, its handler has already checked the button and this
        // call changes nothing, so there is one click. It matters when the button had the focus
        // before. If the focus was refused the button stays as it was, yet the key counts as
        // taken.
        if (Focused()) SetChecked(true);
        AMessage.Result = 1;
    } else
        DispatchHerite(TRadioButton::ClassInfo(), AMessage);
}

void TRadioButton::CNCommand(TMessage& AMessage) {
    switch (CodeNotification(AMessage.WParam)) {
    case BN_CLICKED:
        // Clicking a button that is already checked changes nothing and raises no OnClick, as
        // SetChecked returns at once.
        SetChecked(true);
        break;
    case BN_DOUBLECLICKED:
        DblClick();
        break;
    default:
        break;
    }
}
