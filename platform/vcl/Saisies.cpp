/*
 * Puts single-line, multi-line and masked edits over Qt's QLineEdit and QPlainTextEdit while
 * keeping a Windows-like message interface. FText holds the control's text: program changes write
 * it and then the widget, user changes come back by textChanged into TexteWidgetChange.
 * FEcritureInterne is raised round the control's own writes so that the signal does not report
 * them a second time. Selection, clipboard and undo methods send messages, which lets the memo and
 * the mask edit answer with their own handlers. The memo also converts line breaks and positions,
 * and the mask edit passes its text through FMasque before showing it.
 */
#include "platform/vcl/Saisies.h"

#include "platform/rtl/Chaines.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/ChainesQt.h"
#include "platform/vcl/Focus.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Themes.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <utility>

using plateforme::DeQString;
using plateforme::VersQString;

KT_DEFINIR_CLASSE(TCustomEdit, TWinControl)
KT_DEFINIR_CLASSE(TEdit, TCustomEdit)
KT_DEFINIR_CLASSE(TCustomMemo, TCustomEdit)
KT_DEFINIR_CLASSE(TMemo, TCustomMemo)
KT_DEFINIR_CLASSE(EDBEditError, Exception)
KT_DEFINIR_CLASSE(TCustomMaskEdit, TCustomEdit)
KT_DEFINIR_CLASSE(TMaskEdit, TCustomMaskEdit)

const Char* const RS_SMaskEditErr =
    u"Valeur d'entrée incorrecte. Utilisez la touche Échap pour abandonner les modifications";

namespace {

// Qt's setAlignment replaces both axes at once, so each case carries the vertical centring as
// well.
Qt::Alignment AlignementQt(TAlignment AAlignement) {
    switch (AAlignement) {
    case taRightJustify:
        return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// One character gives one character, so the length of a text and the positions in it survive the
// change of case; a letter without a single-character capital, such as ß, stays as it is.
Char Casse(Char AChar, TEditCharCase ACasse) {
    if (ACasse == ecUpperCase) return static_cast<Char>(QChar(AChar).toUpper().unicode());
    if (ACasse == ecLowerCase) return static_cast<Char>(QChar(AChar).toLower().unicode());
    return AChar;
}

String Casse(const String& ATexte, TEditCharCase ACasse) {
    if (ACasse == ecNormal) return ATexte;
    String r = ATexte;
    for (Char& c : r)
        c = Casse(c, ACasse);
    return r;
}

// The memo's text: CR LF between lines in Text, one '\n' in the widget.
String VersLignesWidget(const String& ATexte) {
    return plateforme::UnifierSautsDeLigne(ATexte, u"\n");
}

// The reverse of VersLignesWidget: "a\nb", 3 characters, becomes "a\r\nb", 4 characters. 0x2029 is
// Unicode's paragraph separator, which Qt uses between blocks in some of the texts it hands out.
String DepuisLignesWidget(const String& ATexte) {
    String r;
    r.reserve(ATexte.size());
    for (const Char c : ATexte) {
        if (c == u'\n' || c == 0x2029) {
            r += u"\r\n";
        } else
            r += c;
    }
    return r;
}

// The Qt line edit: its paint is offered to the control first as WM_PAINT on the client
// area, and a non-client area of the control's (WM_NCCALCSIZE) is painted after it as
// WM_NCPAINT on the whole widget.
class TChampQt : public QLineEdit {
public:
    explicit TChampQt(TCustomEdit* AControle) : FControle(AControle) {}
    // Called by the control's destructor; from then on paintEvent leaves the drawing to Qt alone
    // and no longer follows the pointer.
    void Oublier() { FControle = nullptr; }

protected:
    void paintEvent(QPaintEvent* AEvenement) override {
        if (!FControle) {
            QLineEdit::paintEvent(AEvenement);
            return;
        }
        // Starts true so that Qt still draws the field when the assignment below is not reached.
        bool natif = true;
        const TRect e = FControle->Encart();
        {
            // This painter must end with its block: QLineEdit::paintEvent opens its own on the
            // same widget, and Qt allows one active painter per device.
            QPainter peintre(this);
            const TRect client = FControle->ClientRect();
            // The background erased first, as the system does before WM_PAINT.
            peintre.fillRect(QRect(e.Left, e.Top, client.Width(), client.Height()),
                             QColor::fromRgba(plateforme::CouleurArgbSelonStyle(
                                 FControle, seClient, FControle->Color())));
            Proteger([&] {
                plateforme::PeindreDansZone(
                    peintre, Bounds(e.Left, e.Top, client.Width(), client.Height()),
                    [&](TCanvas& ACanevas) { natif = FControle->PeindrePeer(ACanevas); });
            });
        }
        if (natif) QLineEdit::paintEvent(AEvenement);
        // FControle is tested again because a handler run by the painting may have led to Oublier.
        // Without an inset there is no non-client area, so no WM_NCPAINT is sent.
        if (!FControle || (e.Left == 0 && e.Top == 0 && e.Right == 0 && e.Bottom == 0)) return;
        QPainter peintre(this);
        TCanevasQt nc;
        // The canvas covers the full widget, so a WM_NCPAINT handler draws from the window's
        // corner, not from the client area's.
        nc.AttacherPeintre(&peintre, {width(), height()});
        Proteger([&] {
            FControle->Perform(WM_NCPAINT, reinterpret_cast<WPARAM>(static_cast<TCanvas*>(&nc)), 0);
        });
        nc.Detacher();
    }

private:
    // Handlers called from a Qt event must not let an exception travel through Qt's own code,
    // which does not support it; control code run by the painting goes through here.
    template <class F>
    void Proteger(F&& AAction) {
        plateforme::SansExceptionVersQt(FControle, std::forward<F>(AAction));
    }

    TCustomEdit* FControle;
};

} // namespace

// --- TCustomEdit -----------------------------------------------------------------------------

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
    ControlStyle = {csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight};
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    // The field keeps a window colour of its own instead of taking its parent's. Both fields are
    // written directly, as there is no widget to refresh yet.
    FParentColor = false;
    FColor = clWindow;
}

TCustomEdit::~TCustomEdit() {
    // The widget still exists here and holds a pointer to this control, which has to be cut. The
    // cast gives null for a memo, whose widget is a QPlainTextEdit with no such pointer, and the
    // null operand covers a control that never had a widget.
    if (auto* champ = dynamic_cast<TChampQt*>(WidgetAllocated() ? Widget() : nullptr))
        champ->Oublier();
}

// Alignment and border are described here as Windows style bits; AppliquerApparence gives the same
// two settings to the Qt field.
void TCustomEdit::CreateParams(TCreateParams& AParams) {
    TWinControl::CreateParams(AParams);
    if (FAlignment == taRightJustify) AParams.Style |= ES_RIGHT;
    if (FAlignment == taCenter) AParams.Style |= ES_CENTER;
    if (FBorderStyle == bsSingle) AParams.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomEdit::CreerWidget() {
    auto* champ = new TChampQt(this);
    // The text goes in before the signal is connected, so creating the widget does not count as a
    // change by the user.
    champ->setText(VersQString(FText));
    AdopterWidget(champ);
    // textChanged fires for any change of the widget's text, including those made by insert, cut
    // or undo from the message handlers, so those need no call to Change of their own.
    QObject::connect(champ, &QLineEdit::textChanged, champ, [this](const QString& ATexte) {
        if (FEcritureInterne) return;
        plateforme::SansExceptionVersQt(this, [&] { TexteWidgetChange(DeQString(ATexte)); });
    });
    AppliquerApparence();
}

// Pushes the whole look again from the fields, so a setter only has to store its value and call
// this. Before the widget exists it does nothing, and CreerWidget calls it once there is one. On a
// memo only the font and the palette apply, since the cast to QLineEdit gives null.
void TCustomEdit::AppliquerApparence() {
    if (!WidgetAllocated()) return;
    QWidget* w = Widget();
    QFont police;
    plateforme::PoliceQt(*Font(), police);
    w->setFont(police);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Base,
                     QColor::fromRgba(plateforme::CouleurArgbSelonStyle(this, seClient, FColor)));
    palette.setColor(QPalette::Text, QColor::fromRgba(plateforme::CouleurArgbSelonStyle(
                                         this, seFont, Font()->Color())));
    w->setPalette(palette);
    if (auto* champ = qobject_cast<QLineEdit*>(w)) {
        // A FMaxLength of 0 means no limit of the control's own; 32767 is QLineEdit's default
        // maximum.
        champ->setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
        champ->setReadOnly(FReadOnly);
        champ->setPlaceholderText(VersQString(FTextHint));
        champ->setAlignment(AlignementQt(FAlignment));
        // A frame of the control's own (WM_NCCALCSIZE) replaces Qt's.
        const TRect e = Encart();
        const bool encart = e.Left != 0 || e.Top != 0 || e.Right != 0 || e.Bottom != 0;
        champ->setFrame(FBorderStyle == bsSingle && !encart);
        // The margins keep Qt's text inside the client area left by the inset, so it does not run
        // under what WM_NCPAINT draws.
        champ->setTextMargins(e.Left, e.Top, e.Right, e.Bottom);
        if (FPasswordChar != 0) {
            champ->setEchoMode(QLineEdit::Password);
            // The style property takes the character as its Unicode number: '*' is written as 42.
            champ->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1 }")
                                     .arg(static_cast<int>(FPasswordChar)));
        } else {
            champ->setEchoMode(QLineEdit::Normal);
            champ->setStyleSheet(QString());
        }
    }
}

// The case is applied first, then compared: in upper case, SetText("ab") over "AB" raises no
// Change. The comparison must come before TControl::SetText receives the new text. Change runs
// last, with the flag lowered again, so an OnChange handler reads the new text and may itself call
// SetText.
void TCustomEdit::SetText(const String& AValue) {
    const String texte = Casse(AValue, FCharCase);
    const bool change = texte != FText;
    TControl::SetText(texte);
    if (WidgetAllocated()) {
        FEcritureInterne = true;
        EcrireWidget(texte);
        FEcritureInterne = false;
    }
    if (change) Change();
}

void TCustomEdit::EcrireWidget(const String& ATexte) {
    auto* champ = static_cast<QLineEdit*>(Widget());
    // QLineEdit::setText moves the caret to the end and clears the undo history, so an equal text
    // is not written again.
    if (DeQString(champ->text()) != ATexte) champ->setText(VersQString(ATexte));
}

// The way in for edits made in the widget. The widget already shows the text, so only FText
// follows; an equal text ends here without a Change.
void TCustomEdit::TexteWidgetChange(const String& ATexte) {
    if (ATexte == FText) return;
    FText = ATexte;
    Change();
}

// insert replaces the selection and emits textChanged with the flag down, so FText and Change
// follow through TexteWidgetChange.
void TCustomEdit::InsererCaractere(Char AChar) {
    static_cast<QLineEdit*>(Widget())->insert(QString(QChar(AChar)));
}

void TCustomEdit::Change() {
    if (OnChange) OnChange(this);
}

// The base runs first, so the digit filter and the case apply to whatever character it leaves. A
// key of 0 means swallowed. With FNumbersOnly, 'a' becomes 0 while Backspace, 8, passes because it
// lies below 0x20.
void TCustomEdit::KeyPress(Char& AKey) {
    TWinControl::KeyPress(AKey);
    if (AKey == 0) return;
    // ES_NUMBER: only digits, control characters pass.
    if (FNumbersOnly && AKey >= 0x20 && !(AKey >= u'0' && AKey <= u'9')) {
        AKey = 0;
        return;
    }
    if (AKey >= 0x20) AKey = Casse(AKey, FCharCase);
}

// With ecUpperCase a typed 'a' comes back from KeyPress as 'A': the two differ, so 'A' is inserted
// here and Result 1 marks the message as handled. A typed 'A' comes back equal and is left to Qt.
void TCustomEdit::WMChar(TMessage& AMessage) {
    const auto avant = static_cast<Char>(AMessage.WParam);
    if (DoKeyPress(AMessage)) {
        AMessage.Result = 1;
        return;
    }
    const auto apres = static_cast<Char>(AMessage.WParam);
    // KeyPress gave another character: that one is typed instead of Qt's.
    if (apres != avant && WidgetAllocated() && !FReadOnly) {
        InsererCaractere(apres);
        AMessage.Result = 1;
    }
}

void TCustomEdit::SetMaxLength(int32_t AValue) {
    // A negative length counts as 0, no limit.
    FMaxLength = std::max(AValue, 0);
    AppliquerApparence();
}

void TCustomEdit::SetReadOnly(bool AValue) {
    FReadOnly = AValue;
    AppliquerApparence();
}

void TCustomEdit::SetPasswordChar(Char AValue) {
    if (AValue == FPasswordChar) return;
    FPasswordChar = AValue;
    AppliquerApparence();
}

void TCustomEdit::SetCharCase(TEditCharCase AValue) {
    if (AValue == FCharCase) return;
    FCharCase = AValue;
    // SetText with the present text converts it to the new case. Going back to ecNormal changes
    // nothing, as the former case of the letters is not kept.
    if (FCharCase != ecNormal) SetText(FText);
}

void TCustomEdit::SetTextHint(const String& AValue) {
    FTextHint = AValue;
    AppliquerApparence();
}

void TCustomEdit::SetAlignment(TAlignment AValue) {
    FAlignment = AValue;
    AppliquerApparence();
}

void TCustomEdit::SetBorderStyle(TBorderStyle AValue) {
    if (AValue == FBorderStyle) return;
    FBorderStyle = AValue;
    AppliquerApparence();
    Perform(CM_BORDERCHANGED, 0, 0);
}

// Asked by message so that a memo answers in its own positions. The variable has to be an LRESULT,
// because EMGetSel writes that width through the pointer.
int32_t TCustomEdit::SelStart() {
    LRESULT debut = 0;
    Perform(EM_GETSEL, reinterpret_cast<WPARAM>(&debut), 0);
    return static_cast<int32_t>(debut);
}

int32_t TCustomEdit::SelLength() {
    LRESULT debut = 0, fin = 0;
    Perform(EM_GETSEL, reinterpret_cast<WPARAM>(&debut), reinterpret_cast<LPARAM>(&fin));
    return static_cast<int32_t>(fin - debut);
}

// Equal start and end leave no selection, just the caret at that place.
void TCustomEdit::SetSelStart(int32_t AValue) {
    Perform(EM_SETSEL, static_cast<WPARAM>(AValue), AValue);
}

// The message takes an end, not a length: from start 3, a length of 4 sends EM_SETSEL(3, 7).
void TCustomEdit::SetSelLength(int32_t AValue) {
    const int32_t debut = SelStart();
    Perform(EM_SETSEL, static_cast<WPARAM>(debut), debut + AValue);
}

// Cuts from FText, whose positions are those EM_GETSEL reports. In a memo holding "ab\r\ncd" with
// the second line selected, the start is 4 and the length 2, which gives "cd". No selection gives
// an empty string.
String TCustomEdit::SelText() {
    const int32_t debut = SelStart();
    const int32_t longueur = SelLength();
    if (debut < 0 || longueur <= 0 || static_cast<size_t>(debut) >= FText.size()) return String();
    return FText.substr(static_cast<size_t>(debut), static_cast<size_t>(longueur));
}

// Passed as a zero-terminated string, so a zero character inside the value ends the inserted text.
void TCustomEdit::SetSelText(const String& AValue) {
    Perform(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(AValue.c_str()));
}

void TCustomEdit::SelectAll() {
    // EMSetSel reads -1 as the end of the text.
    Perform(EM_SETSEL, 0, -1);
}

void TCustomEdit::ClearSelection() {
    Perform(WM_CLEAR, 0, 0);
}

void TCustomEdit::CopyToClipboard() {
    Perform(WM_COPY, 0, 0);
}

void TCustomEdit::CutToClipboard() {
    Perform(WM_CUT, 0, 0);
}

void TCustomEdit::PasteFromClipboard() {
    Perform(WM_PASTE, 0, 0);
}

void TCustomEdit::Undo() {
    Perform(WM_UNDO, 0, 0);
}

bool TCustomEdit::CanUndo() {
    return Perform(EM_CANUNDO, 0, 0) != 0;
}

bool TCustomEdit::Modified() {
    return Perform(EM_GETMODIFY, 0, 0) != 0;
}

void TCustomEdit::SetModified(bool AValue) {
    Perform(EM_SETMODIFY, AValue ? 1 : 0, 0);
}

// The arrows stay with the edit to move its caret. Tab and Enter are not asked for, so the form
// can use them; DLGC_HASSETSEL announces that EM_SETSEL is understood.
void TCustomEdit::WMGetDlgCode(TMessage& AMessage) {
    AMessage.Result = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
}

// FReadOnly has to be tested here, since QLineEdit's cut slot does not look at it.
void TCustomEdit::WMCut(TMessage&) {
    if (!FReadOnly) static_cast<QLineEdit*>(Widget())->cut();
}
void TCustomEdit::WMCopy(TMessage&) {
    static_cast<QLineEdit*>(Widget())->copy();
}
void TCustomEdit::WMPaste(TMessage&) {
    if (!FReadOnly) static_cast<QLineEdit*>(Widget())->paste();
}
void TCustomEdit::WMClear(TMessage&) {
    if (!FReadOnly) static_cast<QLineEdit*>(Widget())->del();
}
void TCustomEdit::WMUndo(TMessage& AMessage) {
    auto* champ = static_cast<QLineEdit*>(Widget());
    // Read before undo, which may use up the last step and would then make a successful undo look
    // like a refusal.
    AMessage.Result = champ->isUndoAvailable() ? 1 : 0;
    champ->undo();
}

// EM_GETSEL: the start and the end in the words WParam and LParam point to, when given;
// the result packs both in 16 bits each, as the system's.
void TCustomEdit::EMGetSel(TMessage& AMessage) {
    auto* champ = static_cast<QLineEdit*>(Widget());
    int32_t debut = champ->cursorPosition();
    int32_t fin = debut;
    // Without a selection QLineEdit gives -1 as selection start, so the caret serves as both ends.
    if (champ->hasSelectedText()) {
        debut = champ->selectionStart();
        fin = debut + champ->selectionLength();
    }
    if (AMessage.WParam) *reinterpret_cast<LRESULT*>(AMessage.WParam) = debut;
    if (AMessage.LParam) *reinterpret_cast<LRESULT*>(AMessage.LParam) = fin;
    // Start 2 and end 5 pack as 0x00050002. Above 65535 the packed halves are cut, and only the
    // two pointed variables hold the full positions.
    AMessage.Result = static_cast<LRESULT>((static_cast<uint32_t>(fin) << 16) |
                                           (static_cast<uint32_t>(debut) & 0xFFFF));
}

// EM_SETSEL(start, end): -1 as start deselects, -1 as end (or past the text) is the end;
// the caret goes to the end given.
void TCustomEdit::EMSetSel(TMessage& AMessage) {
    auto* champ = static_cast<QLineEdit*>(Widget());
    const auto longueur = static_cast<int32_t>(champ->text().size());
    // The signed conversion comes first so that a -1 passed in the unsigned WParam is negative
    // again for the test below.
    auto debut = static_cast<int32_t>(static_cast<LPARAM>(AMessage.WParam));
    auto fin = static_cast<int32_t>(AMessage.LParam);
    if (debut < 0) {
        champ->deselect();
        return;
    }
    if (fin < 0 || fin > longueur) fin = longueur;
    debut = std::min(debut, longueur);
    if (fin == debut)
        champ->setCursorPosition(debut);
    else
        champ->setSelection(debut, fin - debut);
}

// insert puts the text in place of the selection, or at the caret when there is none. FReadOnly is
// not consulted: the replacement comes from the program, not from the user.
void TCustomEdit::EMReplaceSel(TMessage& AMessage) {
    const auto* texte = reinterpret_cast<const Char*>(AMessage.LParam);
    if (texte == nullptr) return;
    static_cast<QLineEdit*>(Widget())->insert(VersQString(String(texte)));
}

void TCustomEdit::EMLimitText(TMessage& AMessage) {
    // A limit of 0 lifts the restriction, as in SetMaxLength.
    SetMaxLength(static_cast<int32_t>(AMessage.WParam));
}

void TCustomEdit::EMSetReadOnly(TMessage& AMessage) {
    SetReadOnly(AMessage.WParam != 0);
    AMessage.Result = 1;
}

void TCustomEdit::EMGetModify(TMessage& AMessage) {
    AMessage.Result = static_cast<QLineEdit*>(Widget())->isModified() ? 1 : 0;
}

void TCustomEdit::EMSetModify(TMessage& AMessage) {
    static_cast<QLineEdit*>(Widget())->setModified(AMessage.WParam != 0);
}

void TCustomEdit::EMCanUndo(TMessage& AMessage) {
    AMessage.Result = static_cast<QLineEdit*>(Widget())->isUndoAvailable() ? 1 : 0;
}

// QLineEdit keeps its caret in view by itself, so there is nothing to scroll.
void TCustomEdit::EMScrollCaret(TMessage& AMessage) {
    AMessage.Result = 1;
}

// On a click the caret belongs where the user pointed, and selecting everything would override
// that. The selection is made before the inherited handling, so what runs there already finds it.
void TCustomEdit::CMEnter(TMessage& AMessage) {
    // AutoSelect: entered by the keyboard, not by a click.
    if (AutoSelect && !ControlState.Contient(csLButtonDown) &&
        !(QApplication::mouseButtons() & Qt::LeftButton))
        SelectAll();
    DispatchHerite(TCustomEdit::ClassInfo(), AMessage);
}

// The Qt widget does not see the control's properties, so a change of font, colour or style has to
// be pushed to it again before the ancestors handle the message.
void TCustomEdit::CMFontChanged(TMessage& AMessage) {
    AppliquerApparence();
    DispatchHerite(TCustomEdit::ClassInfo(), AMessage);
}

void TCustomEdit::CMColorChanged(TMessage& AMessage) {
    AppliquerApparence();
    DispatchHerite(TCustomEdit::ClassInfo(), AMessage);
}

void TCustomEdit::CMStyleChanged(TMessage& AMessage) {
    AppliquerApparence();
    DispatchHerite(TCustomEdit::ClassInfo(), AMessage);
}

// Tells TChampQt whether Qt should draw. The flag is cleared, WM_PAINT is sent, and it comes back
// true when the message reached WMPaint. A descendant that handles WM_PAINT without passing it on
// leaves it false, and its own drawing stands.
bool TCustomEdit::PeindrePeer(TCanvas& ACanevas) {
    FPeintureNative = false;
    Perform(WM_PAINT, reinterpret_cast<WPARAM>(&ACanevas), 0);
    return FPeintureNative;
}

void TCustomEdit::WMPaint(TMessage&) {
    // The Qt widget draws the edit.
    FPeintureNative = true;
}

void TCustomEdit::WMNCCalcSize(TMessage& AMessage) {
    // A zero WParam means in Win32 that LParam points to a plain rectangle, not to
    // NCCALCSIZE_PARAMS.
    if (AMessage.WParam == 0 || AMessage.LParam == 0) return;
    if (FBorderStyle != bsSingle) return;
    TRect& r = reinterpret_cast<NCCALCSIZE_PARAMS*>(AMessage.LParam)->rgrc[0];
    // Takes 2 pixels from each side: 0, 0, 121, 21 becomes 2, 2, 119, 19. For a window narrower
    // than 4 pixels the maximum keeps the right edge from passing the left, so the client width is
    // 0 and not negative; the height works the same way.
    r = TRect{r.Left + 2, r.Top + 2, std::max(r.Left + 2, r.Right - 2),
              std::max(r.Top + 2, r.Bottom - 2)};
}

// The inset in the control's colour, and the client edge of bsSingle: a grey line round the
// window, the inner pixel in the control's colour.
void TCustomEdit::WMNCPaint(TMessage& AMessage) {
    DispatchHerite(TCustomEdit::ClassInfo(), AMessage);
    auto* canevas = reinterpret_cast<TCanvas*>(AMessage.WParam);
    if (!canevas || FBorderStyle != bsSingle) return;
    // With a clear brush Rectangle draws its outline alone; a filled one would cover the text Qt
    // has just painted.
    canevas->Brush()->SetStyle(bsClear);
    canevas->Pen()->SetColor(clBtnShadow);
    canevas->Pen()->SetWidth(1);
    canevas->Rectangle(0, 0, FWidth, FHeight);
}

void TCustomEdit::CMBorderChanged(TMessage& AMessage) {
    AppliquerApparence();
    DispatchHerite(TCustomEdit::ClassInfo(), AMessage);
}

KT_DEFINIR_MESSAGES(TCustomEdit, KT_MESSAGE(WM_CHAR, WMChar), KT_MESSAGE(WM_PAINT, WMPaint),
                    KT_MESSAGE(WM_NCCALCSIZE, WMNCCalcSize), KT_MESSAGE(WM_NCPAINT, WMNCPaint),
                    KT_MESSAGE(CM_BORDERCHANGED, CMBorderChanged),
                    KT_MESSAGE(WM_GETDLGCODE, WMGetDlgCode), KT_MESSAGE(WM_CUT, WMCut),
                    KT_MESSAGE(WM_COPY, WMCopy), KT_MESSAGE(WM_PASTE, WMPaste),
                    KT_MESSAGE(WM_CLEAR, WMClear), KT_MESSAGE(WM_UNDO, WMUndo),
                    KT_MESSAGE(EM_UNDO, WMUndo), KT_MESSAGE(EM_GETSEL, EMGetSel),
                    KT_MESSAGE(EM_SETSEL, EMSetSel), KT_MESSAGE(EM_REPLACESEL, EMReplaceSel),
                    KT_MESSAGE(EM_LIMITTEXT, EMLimitText),
                    KT_MESSAGE(EM_SETREADONLY, EMSetReadOnly),
                    KT_MESSAGE(EM_GETMODIFY, EMGetModify), KT_MESSAGE(EM_SETMODIFY, EMSetModify),
                    KT_MESSAGE(EM_CANUNDO, EMCanUndo), KT_MESSAGE(EM_SCROLLCARET, EMScrollCaret),
                    KT_MESSAGE(CM_ENTER, CMEnter), KT_MESSAGE(CM_FONTCHANGED, CMFontChanged),
                    KT_MESSAGE(CM_COLORCHANGED, CMColorChanged),
                    KT_MESSAGE(CM_STYLECHANGED, CMStyleChanged))

// --- TCustomMemo -----------------------------------------------------------------------------

// The memo's lines: each change rewrites the memo's text.
class TLignesMemo : public TStrings {
public:
    // Stores no lines: reads split the memo's text afresh and writes go back through SetText, so
    // the list cannot drift from the text. Each call costs a pass over the whole text, which
    // matters in loops over the lines.
    explicit TLignesMemo(TCustomMemo* AMemo) : FMemo(AMemo) {}

    int Count() const override { return static_cast<int>(Lignes().size()); }
    String Strings(int AIndex) const override {
        const auto lignes = Lignes();
        if (AIndex < 0 || AIndex >= static_cast<int>(lignes.size()))
            Error(RS_ListIndexError, AIndex);
        return lignes[static_cast<size_t>(AIndex)];
    }
    // A value that itself contains CR LF shows up as several lines at the next read, because only
    // the joined text is kept.
    void SetStrings(int AIndex, const String& AValeur) override {
        auto lignes = Lignes();
        if (AIndex < 0 || AIndex >= static_cast<int>(lignes.size()))
            Error(RS_ListIndexError, AIndex);
        lignes[static_cast<size_t>(AIndex)] = AValeur;
        Ecrire(lignes);
    }
    void Insert(int AIndex, const String& ALigne) override {
        auto lignes = Lignes();
        // An index equal to the number of lines is accepted and appends.
        if (AIndex < 0 || AIndex > static_cast<int>(lignes.size()))
            Error(RS_ListIndexError, AIndex);
        lignes.insert(lignes.begin() + AIndex, ALigne);
        Ecrire(lignes);
    }
    void Delete(int AIndex) override {
        auto lignes = Lignes();
        if (AIndex < 0 || AIndex >= static_cast<int>(lignes.size()))
            Error(RS_ListIndexError, AIndex);
        lignes.erase(lignes.begin() + AIndex);
        Ecrire(lignes);
    }
    void Clear() override { FMemo->SetText(String()); }

private:
    // The text split at CR LF; a break at the end adds no empty line.
    std::vector<String> Lignes() const {
        std::vector<String> lignes;
        const String& texte = FMemo->Text();
        size_t debut = 0;
        while (debut < texte.size()) {
            size_t fin = texte.find(u"\r\n", debut);
            if (fin == String::npos) {
                lignes.push_back(texte.substr(debut));
                break;
            }
            lignes.push_back(texte.substr(debut, fin - debut));
            debut = fin + 2;
        }
        return lignes;
    }
    // Ends each line with CR LF, the last one included, which Lignes does not count as a further
    // line. Inserting "x" at 1 in "a\r\nb" writes "a\r\nx\r\nb\r\n", read back as three lines.
    void Ecrire(const std::vector<String>& ALignes) {
        String texte;
        for (const String& l : ALignes)
            texte += l + u"\r\n";
        FMemo->SetText(texte);
    }

    TCustomMemo* FMemo;
};

namespace {

// An unchecked cast: it holds because the memo's CreerWidget adopts a QPlainTextEdit.
QPlainTextEdit* Zone(QWidget* AWidget) {
    return static_cast<QPlainTextEdit*>(AWidget);
}

// Positions: CR LF counts two in the class library's memo, one '\n' in the widget.
int32_t VersPositionMemo(QPlainTextEdit* AZone, int32_t APosition) {
    const QTextBlock bloc = AZone->document()->findBlock(APosition);
    return APosition + (bloc.isValid() ? bloc.blockNumber() : 0);
}

// Walks the lines, taking from the position each line's length and 2 for its CR LF. In "ab\r\ncd"
// position 4 leaves 0 after the first line and gives 3, the start of the second block. A position
// past the text stops at the end of the last line.
int32_t VersPositionWidget(QPlainTextEdit* AZone, int32_t APosition) {
    int32_t reste = APosition;
    for (QTextBlock b = AZone->document()->begin(); b.isValid(); b = b.next()) {
        const int32_t longueur = b.length() - 1; // without its separator
        if (reste <= longueur || !b.next().isValid())
            return b.position() + std::min(reste, longueur);
        reste -= longueur + 2;
        // The position fell between CR and LF, a place the widget does not have: position 3 of
        // "ab\r\ncd" gives 2, the end of the first line.
        if (reste < 0) return b.position() + longueur;
    }
    return 0;
}

} // namespace

// Undoes what suits only a single line: the height is free and entering the memo does not select
// all its text.
TCustomMemo::TCustomMemo(TComponent* AOwner)
    : TCustomEdit(AOwner), FLines(std::make_unique<TLignesMemo>(this)) {
    ControlStyle.Exclure(csFixedHeight);
    SetBounds(0, 0, 185, 89);
    AutoSelect = false;
}

TCustomMemo::~TCustomMemo() = default;

// The strings are copied into FLines; the object itself is not replaced, since it is the one tied
// to this memo's text.
void TCustomMemo::SetLines(TStrings* AValue) {
    FLines->Assign(AValue);
}

// Same order as the single-line edit: text first, signal afterwards. AppliquerApparence sets just
// font and palette on this widget, so wrapping, scroll bars and read-only are replayed by their
// setters, which had only stored their values until now.
void TCustomMemo::CreerWidget() {
    auto* zone = new QPlainTextEdit;
    zone->setPlainText(VersQString(VersLignesWidget(FText)));
    AdopterWidget(zone);
    // In a Qt scroll area the viewport, not the outer widget, receives the mouse.
    AdopterWidgetInterieur(zone->viewport());
    QObject::connect(zone, &QPlainTextEdit::textChanged, zone, [this, zone]() {
        if (FEcritureInterne) return;
        plateforme::SansExceptionVersQt(
            this, [&] { TexteWidgetChange(DepuisLignesWidget(DeQString(zone->toPlainText()))); });
    });
    AppliquerApparence();
    SetWordWrap(FWordWrap);
    SetScrollBars(FScrollBars);
    SetReadOnly(FReadOnly);
}

// Compared in the widget's form, with single '\n' breaks. setPlainText resets the caret and the
// undo history, so an equal text is left alone.
void TCustomMemo::EcrireWidget(const String& ATexte) {
    const QString texte = VersQString(VersLignesWidget(ATexte));
    if (Zone(Widget())->toPlainText() != texte) Zone(Widget())->setPlainText(texte);
}

void TCustomMemo::TexteWidgetChange(const String& ATexte) {
    // MaxLength counts the text's characters, CR LF as two.
    if (FMaxLength > 0 && static_cast<int32_t>(ATexte.size()) > FMaxLength) {
        QPlainTextEdit* zone = Zone(Widget());
        // Converted before the text is restored, because the conversion counts the line breaks now
        // in the widget. With a limit of 5, typing a sixth character at the end gives 6, brought
        // back to 5 below.
        const int32_t curseur = VersPositionMemo(zone, zone->textCursor().position());
        FEcritureInterne = true;
        EcrireWidget(FText);
        FEcritureInterne = false;
        Perform(EM_SETSEL, static_cast<WPARAM>(std::min<int32_t>(curseur, FText.size())),
                std::min<int32_t>(curseur, FText.size()));
        return;
    }
    TCustomEdit::TexteWidgetChange(ATexte);
}

void TCustomMemo::InsererCaractere(Char AChar) {
    Zone(Widget())->insertPlainText(QString(QChar(AChar)));
}

// Dropped here, Enter and Tab do not reach the text. WMGetDlgCode reads the same two properties,
// so the keys asked of the form and those accepted agree.
void TCustomMemo::KeyPress(Char& AKey) {
    TCustomEdit::KeyPress(AKey);
    if (AKey == u'\r' && !WantReturns) AKey = 0;
    if (AKey == u'\t' && !WantTabs) AKey = 0;
}

// Only stored: QPlainTextEdit has no limit on characters, so TexteWidgetChange enforces it at the
// next edit.
void TCustomMemo::SetMaxLength(int32_t AValue) {
    FMaxLength = std::max(AValue, 0);
}

void TCustomMemo::SetReadOnly(bool AValue) {
    FReadOnly = AValue;
    if (WidgetAllocated()) Zone(Widget())->setReadOnly(AValue);
}

void TCustomMemo::SetWordWrap(bool AValue) {
    FWordWrap = AValue;
    if (WidgetAllocated())
        Zone(Widget())->setLineWrapMode(AValue ? QPlainTextEdit::WidgetWidth
                                               : QPlainTextEdit::NoWrap);
}

// The bars are either always shown or always hidden, whatever the length of the text.
void TCustomMemo::SetScrollBars(TScrollStyle AValue) {
    FScrollBars = AValue;
    if (!WidgetAllocated()) return;
    QPlainTextEdit* zone = Zone(Widget());
    const bool h = AValue == ssHorizontal || AValue == ssBoth;
    const bool v = AValue == ssVertical || AValue == ssBoth;
    zone->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    zone->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

// The column as X and the line as Y, both counted from 0.
TPoint TCustomMemo::CaretPos() {
    const QTextCursor c = Zone(Widget())->textCursor();
    return {c.positionInBlock(), c.blockNumber()};
}

// Without DLGC_WANTTAB and DLGC_WANTALLKEYS the form keeps Tab for moving the focus and Enter for
// its default button.
void TCustomMemo::WMGetDlgCode(TMessage& AMessage) {
    AMessage.Result = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    if (WantTabs) AMessage.Result |= DLGC_WANTTAB;
    if (WantReturns) AMessage.Result |= DLGC_WANTALLKEYS;
}

void TCustomMemo::EMGetSel(TMessage& AMessage) {
    QPlainTextEdit* zone = Zone(Widget());
    const QTextCursor c = zone->textCursor();
    // QTextCursor gives the smaller position as the start whichever end the caret is on; with no
    // selection both are the caret.
    const int32_t debut = VersPositionMemo(zone, c.selectionStart());
    const int32_t fin = VersPositionMemo(zone, c.selectionEnd());
    if (AMessage.WParam) *reinterpret_cast<LRESULT*>(AMessage.WParam) = debut;
    if (AMessage.LParam) *reinterpret_cast<LRESULT*>(AMessage.LParam) = fin;
    AMessage.Result = static_cast<LRESULT>((static_cast<uint32_t>(fin) << 16) |
                                           (static_cast<uint32_t>(debut) & 0xFFFF));
}

void TCustomMemo::EMSetSel(TMessage& AMessage) {
    QPlainTextEdit* zone = Zone(Widget());
    QTextCursor c = zone->textCursor();
    auto debut = static_cast<int32_t>(static_cast<LPARAM>(AMessage.WParam));
    auto fin = static_cast<int32_t>(AMessage.LParam);
    if (debut < 0) {
        c.clearSelection();
        zone->setTextCursor(c);
        return;
    }
    const auto total = static_cast<int32_t>(FText.size());
    // Limits are applied in the memo's count, CR LF as two, before the conversion; this relies on
    // FText matching what the widget shows.
    if (fin < 0 || fin > total) fin = total;
    c.setPosition(VersPositionWidget(zone, std::min(debut, total)));
    // The first setPosition drops the anchor at the start, and KeepAnchor stretches the selection
    // from there, leaving the caret at the end given.
    c.setPosition(VersPositionWidget(zone, fin), QTextCursor::KeepAnchor);
    zone->setTextCursor(c);
}

void TCustomMemo::EMReplaceSel(TMessage& AMessage) {
    const auto* texte = reinterpret_cast<const Char*>(AMessage.LParam);
    if (texte == nullptr) return;
    // The insertion emits textChanged, so the MaxLength check in TexteWidgetChange applies to it
    // as well.
    Zone(Widget())->insertPlainText(VersQString(VersLignesWidget(String(texte))));
}

// EM_LINESCROLL(columns, lines): the view moves by that many lines.
void TCustomMemo::EMLineScroll(TMessage& AMessage) {
    QScrollBar* barre = Zone(Widget())->verticalScrollBar();
    // QPlainTextEdit's vertical bar counts in lines, so the number is added as it is, and the bar
    // stops at its own limits. The columns in WParam are not read.
    barre->setValue(barre->value() + static_cast<int32_t>(AMessage.LParam));
    AMessage.Result = 1;
}

void TCustomMemo::EMScrollCaret(TMessage& AMessage) {
    Zone(Widget())->ensureCursorVisible();
    AMessage.Result = 1;
}

void TCustomMemo::EMGetLineCount(TMessage& AMessage) {
    // A line is a block, the text between two breaks: wrapped on several rows it still counts
    // once. The other line messages count the same way.
    AMessage.Result = Zone(Widget())->document()->blockCount();
}

// EM_LINEINDEX(line): the position of the line's first character; -1 for the caret's line.
void TCustomMemo::EMLineIndex(TMessage& AMessage) {
    QPlainTextEdit* zone = Zone(Widget());
    auto ligne = static_cast<int32_t>(static_cast<LPARAM>(AMessage.WParam));
    if (ligne < 0) ligne = zone->textCursor().blockNumber();
    const QTextBlock b = zone->document()->findBlockByNumber(ligne);
    AMessage.Result = b.isValid() ? VersPositionMemo(zone, b.position()) : -1;
}

void TCustomMemo::EMLineFromChar(TMessage& AMessage) {
    QPlainTextEdit* zone = Zone(Widget());
    auto position = static_cast<int32_t>(static_cast<LPARAM>(AMessage.WParam));
    // A negative position stands for the caret, already in the widget's count and so not
    // converted.
    const int32_t p =
        position < 0 ? zone->textCursor().position() : VersPositionWidget(zone, position);
    AMessage.Result = zone->document()->findBlock(p).blockNumber();
}

void TCustomMemo::EMLineLength(TMessage& AMessage) {
    QPlainTextEdit* zone = Zone(Widget());
    auto position = static_cast<int32_t>(static_cast<LPARAM>(AMessage.WParam));
    const int32_t p =
        position < 0 ? zone->textCursor().position() : VersPositionWidget(zone, position);
    // WParam is a character position, not a line number: 4 in "ab\r\ncd" gives 2, the length of
    // "cd". The block's length includes its separator, hence the subtraction.
    AMessage.Result = zone->document()->findBlock(p).length() - 1;
}

void TCustomMemo::EMGetFirstVisibleLine(TMessage& AMessage) {
    QPlainTextEdit* zone = Zone(Widget());
    AMessage.Result = zone->cursorForPosition(QPoint(0, 0)).blockNumber();
}

void TCustomMemo::WMCut(TMessage&) {
    if (!FReadOnly) Zone(Widget())->cut();
}
void TCustomMemo::WMCopy(TMessage&) {
    Zone(Widget())->copy();
}
void TCustomMemo::WMPaste(TMessage&) {
    if (!FReadOnly) Zone(Widget())->paste();
}
void TCustomMemo::WMClear(TMessage&) {
    // textCursor returns a copy, yet removing through it edits the document itself; without a
    // selection nothing is removed.
    if (!FReadOnly) Zone(Widget())->textCursor().removeSelectedText();
}
void TCustomMemo::WMUndo(TMessage& AMessage) {
    AMessage.Result = Zone(Widget())->document()->isUndoAvailable() ? 1 : 0;
    Zone(Widget())->undo();
}
void TCustomMemo::EMCanUndo(TMessage& AMessage) {
    AMessage.Result = Zone(Widget())->document()->isUndoAvailable() ? 1 : 0;
}
void TCustomMemo::EMGetModify(TMessage& AMessage) {
    AMessage.Result = Zone(Widget())->document()->isModified() ? 1 : 0;
}
void TCustomMemo::EMSetModify(TMessage& AMessage) {
    Zone(Widget())->document()->setModified(AMessage.WParam != 0);
}

// A message whose TCustomEdit handler casts the widget to QLineEdit needs an entry of its own
// here, because a memo's widget is a QPlainTextEdit.
KT_DEFINIR_MESSAGES(
    TCustomMemo, KT_MESSAGE(WM_GETDLGCODE, WMGetDlgCode), KT_MESSAGE(EM_GETSEL, EMGetSel),
    KT_MESSAGE(EM_SETSEL, EMSetSel), KT_MESSAGE(EM_REPLACESEL, EMReplaceSel),
    KT_MESSAGE(EM_LINESCROLL, EMLineScroll), KT_MESSAGE(EM_SCROLLCARET, EMScrollCaret),
    KT_MESSAGE(EM_GETLINECOUNT, EMGetLineCount), KT_MESSAGE(EM_LINEINDEX, EMLineIndex),
    KT_MESSAGE(EM_LINEFROMCHAR, EMLineFromChar), KT_MESSAGE(EM_LINELENGTH, EMLineLength),
    KT_MESSAGE(EM_GETFIRSTVISIBLELINE, EMGetFirstVisibleLine), KT_MESSAGE(WM_CUT, WMCut),
    KT_MESSAGE(WM_COPY, WMCopy), KT_MESSAGE(WM_PASTE, WMPaste), KT_MESSAGE(WM_CLEAR, WMClear),
    KT_MESSAGE(WM_UNDO, WMUndo), KT_MESSAGE(EM_UNDO, WMUndo), KT_MESSAGE(EM_CANUNDO, EMCanUndo),
    KT_MESSAGE(EM_GETMODIFY, EMGetModify), KT_MESSAGE(EM_SETMODIFY, EMSetModify))

// --- TCustomMaskEdit -------------------------------------------------------------------------

TCustomMaskEdit::TCustomMaskEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

void TCustomMaskEdit::SetEditMask(const String& AValue) {
    // Read while the old mask is still in place, since GetText goes through it; the value is then
    // entered again under the new one.
    const String valeur = GetText();
    FEditMask = AValue;
    FMasque = TMasqueSaisie(AValue);
    if (IsMasked()) {
        FMasque.DefinirTexte(valeur);
        // The length is set before the text is shown, as a shorter limit left by the previous mask
        // would make Qt cut it.
        SetMaxLength(FMasque.Longueur());
        Afficher(0);
    } else
        SetMaxLength(0);
}

String TCustomMaskEdit::EditText() {
    return IsMasked() ? FMasque.TexteEdition() : FText;
}

void TCustomMaskEdit::SetEditText(const String& AValue) {
    if (!IsMasked()) {
        TCustomEdit::SetText(AValue);
        return;
    }
    FMasque.DefinirTexteEdition(AValue);
    Afficher(0);
}

// Under a mask this is the engine's value while EditText is what the field shows; without one both
// are FText.
String TCustomMaskEdit::GetText() {
    return IsMasked() ? FMasque.Texte() : FText;
}

// The masked path goes round TCustomEdit::SetText: the engine takes the value first and Afficher
// then writes FText and the widget from it.
void TCustomMaskEdit::SetText(const String& AValue) {
    if (!IsMasked()) {
        TCustomEdit::SetText(AValue);
        return;
    }
    FMasque.DefinirTexte(AValue);
    Afficher(0);
}

// The engine's text shown; Text is the shown text, as the widget holds it, so that the
// edit's selection and positions stay those of what is shown (GetText gives the value).
// Typed by the user, Modified is set before OnChange runs.
void TCustomMaskEdit::Afficher(int32_t ACurseur, bool AParUtilisateur) {
    const String texte = FMasque.TexteEdition();
    const bool change = texte != FText;
    FText = texte;
    if (WidgetAllocated()) {
        FEcritureInterne = true;
        EcrireWidget(texte);
        FEcritureInterne = false;
        // Typed text sets Modified, a different text set by the program clears it, and an
        // unchanged one leaves it as it was.
        static_cast<QLineEdit*>(Widget())->setModified(AParUtilisateur || (!change && Modified()));
        // Comes after the writing, which moves the caret. Change follows last, so a handler finds
        // text, Modified and caret all in place.
        Perform(EM_SETSEL, static_cast<WPARAM>(ACurseur), ACurseur);
    }
    if (change) Change();
}

void TCustomMaskEdit::TexteWidgetChange(const String& ATexte) {
    // Only our own keys change a masked text: anything else the widget did (a drop, its own
    // undo) is read back position by position.
    if (IsMasked() && ATexte != FMasque.TexteEdition()) {
        FMasque.DefinirTexteEdition(ATexte);
        // The caret is taken before Afficher rewrites the widget and moves it.
        const int32_t curseur = SelStart();
        Afficher(curseur);
        return;
    }
    TCustomEdit::TexteWidgetChange(ATexte);
}

void TCustomMaskEdit::KeyDown(uint16_t& AKey, TShiftState AShift) {
    TCustomEdit::KeyDown(AKey, AShift);
    if (!IsMasked() || AKey == 0 || AShift.Contient(ssAlt)) return;
    // Escape first puts back the text held on entry and is consumed. Once a different text has
    // been restored Modified is false, so the next Escape goes on to the form.
    if (AKey == VK_ESCAPE && Modified()) {
        Reset();
        AKey = 0;
        return;
    }
    // Delete produces no character and so does not come through KeyPress; it has to be caught
    // here.
    if (AKey == VK_DELETE && !FReadOnly) {
        Afficher(FMasque.Supprimer(SelStart(), SelLength()), true);
        AKey = 0;
    }
}

void TCustomMaskEdit::KeyPress(Char& AKey) {
    TCustomEdit::KeyPress(AKey);
    // Ctrl+C, Ctrl+V and Ctrl+X are the clipboard's.
    if (!IsMasked() || AKey == 0 || AKey == 3 || AKey == 22 || AKey == 24) return;
    const Char touche = AKey;
    // Cleared for every remaining key, so that Qt types nothing itself: the engine edits its text
    // and Afficher shows the result.
    AKey = 0;
    if (FReadOnly || touche == u'\r' || touche == 27 || touche == u'\t') return;
    const int32_t debut = SelStart();
    const int32_t longueur = SelLength();
    if (touche == u'\b') {
        Afficher(FMasque.RetourArriere(debut, longueur), true);
        return;
    }
    if (touche < 0x20) return;
    // Saisir yields the new caret when the mask accepts the character. A refused one beeps and
    // leaves text and caret alone.
    if (auto apres = FMasque.Saisir(touche, debut, longueur))
        Afficher(*apres, true);
    else
        QApplication::beep();
}

// FAuDepart is the shown text recorded by CMEnter, so it goes back in as edited text, not as a
// value.
void TCustomMaskEdit::Reset() {
    if (!IsMasked()) return;
    FMasque.DefinirTexteEdition(FAuDepart);
    Afficher(0);
}

void TCustomMaskEdit::ValidateEdit() {
    int32_t manquante = 0;
    if (!IsMasked() || FMasque.Valide(&manquante)) return;
    // Focus comes before the selection, because CMEnter places the caret itself on entry and would
    // override the missing position set here.
    if (CanFocus()) SetFocus();
    Perform(EM_SETSEL, static_cast<WPARAM>(manquante), manquante);
    ValidateError();
}

void TCustomMaskEdit::ValidateError() {
    QApplication::beep();
    throw EDBEditError(RS_SMaskEditErr);
}

void TCustomMaskEdit::CMEnter(TMessage& AMessage) {
    // Recorded before the inherited handling, so that Reset returns to the text as it stood before
    // anything ran on entry.
    FAuDepart = EditText();
    DispatchHerite(TCustomMaskEdit::ClassInfo(), AMessage);
    // Without a selection the caret goes to the first place.
    if (IsMasked() && SelLength() == 0)
        Perform(EM_SETSEL, static_cast<WPARAM>(FMasque.PlaceSuivante(0)), FMasque.PlaceSuivante(0));
}

void TCustomMaskEdit::CMExit(TMessage& AMessage) {
    // An incomplete field the user has not touched can be left. When ValidateEdit throws, the
    // inherited exit handling does not run.
    if (IsMasked() && Modified()) ValidateEdit();
    DispatchHerite(TCustomMaskEdit::ClassInfo(), AMessage);
}

// A paste types the clipboard's characters from the caret, through the mask.
void TCustomMaskEdit::WMPaste(TMessage& AMessage) {
    if (!IsMasked()) {
        DispatchHerite(TCustomMaskEdit::ClassInfo(), AMessage);
        return;
    }
    if (FReadOnly) return;
    const String texte = DeQString(QGuiApplication::clipboard()->text());
    int32_t curseur = SelStart();
    int32_t longueur = SelLength();
    for (const Char c : texte)
        if (auto apres = FMasque.Saisir(c, curseur, longueur)) {
            curseur = *apres;
            longueur = 0;
        }
    Afficher(curseur, true);
}

void TCustomMaskEdit::WMCut(TMessage& AMessage) {
    if (!IsMasked()) {
        DispatchHerite(TCustomMaskEdit::ClassInfo(), AMessage);
        return;
    }
    // The copy must come first, while the selection still exists. Both steps go by message so that
    // the removal passes through the engine in WMClear and not through QLineEdit's own cut.
    Perform(WM_COPY, 0, 0);
    Perform(WM_CLEAR, 0, 0);
}

void TCustomMaskEdit::WMClear(TMessage& AMessage) {
    if (!IsMasked()) {
        DispatchHerite(TCustomMaskEdit::ClassInfo(), AMessage);
        return;
    }
    if (FReadOnly) return;
    // The engine removes the characters and returns the caret; the widget is then rewritten from
    // the engine's text.
    Afficher(FMasque.Supprimer(SelStart(), SelLength()), true);
}

KT_DEFINIR_MESSAGES(TCustomMaskEdit, KT_MESSAGE(CM_ENTER, CMEnter), KT_MESSAGE(CM_EXIT, CMExit),
                    KT_MESSAGE(WM_PASTE, WMPaste), KT_MESSAGE(WM_CUT, WMCut),
                    KT_MESSAGE(WM_CLEAR, WMClear))
