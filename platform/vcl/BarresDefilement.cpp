/*
 * Puts TScrollBar and TTrackBar over Qt's QScrollBar and QSlider: the controls hold the range and
 * the position, the Qt widgets draw them and take the mouse. A mouse action on the scroll bar
 * becomes a CN_HSCROLL or CN_VSCROLL message, which DoScroll turns into a position; the widget
 * then takes back the position the control kept. Keys arrive through KeyDown and share one table
 * of codes. Changes made by the program reach the widget through Synchroniser, which does nothing
 * until CreerWidget has made one.
 */
#include "platform/vcl/BarresDefilement.h"

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/FonctionsSysteme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSlider>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

KT_DEFINIR_CLASSE(TScrollBar, TWinControl)
KT_DEFINIR_CLASSE(TTrackBar, TWinControl)

const Char* const RS_ScrollBarRange = u"Propriété de barre de défilement hors limites";

namespace {

// The keys Qt's sliders would act on by themselves. Both widgets accept them without moving, so
// that a key already handled by the control's KeyDown does not count twice.
bool ToucheDeplacement(int ACle) {
    switch (ACle) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

// Qt's bar: the mouse is its own; the keys are the control's (the system's mapping, from
// KeyDown), the wheel is the parent's.
class TBarreQt : public QScrollBar {
public:
    explicit TBarreQt(TScrollBar* AControle) : FControle(AControle) {
        setFocusPolicy(Qt::NoFocus);
        connect(this, &QAbstractSlider::actionTriggered, this,
                [this](int AAction) { Action(AAction); });
        // Qt reports the release of the thumb apart from the actions, so the final scPosition is
        // sent from here.
        connect(this, &QAbstractSlider::sliderReleased, this,
                [this] { FControle->ActionUtilisateur(scPosition, sliderPosition()); });
    }

protected:
    void mousePressEvent(QMouseEvent* AEvent) override {
        FActionDepuisAppui = false;
        QScrollBar::mousePressEvent(AEvent);
    }
    // Qt's handler runs first: the scPosition it causes through sliderReleased comes before
    // scEndScroll. A press that triggered no action sends no scEndScroll.
    void mouseReleaseEvent(QMouseEvent* AEvent) override {
        QScrollBar::mouseReleaseEvent(AEvent);
        // The system ends every scroll made with the mouse with SB_ENDSCROLL.
        if (std::exchange(FActionDepuisAppui, false))
            FControle->ActionUtilisateur(scEndScroll, sliderPosition());
    }
    void keyPressEvent(QKeyEvent* AEvent) override {
        if (ToucheDeplacement(AEvent->key()))
            AEvent->accept();
        else
            QScrollBar::keyPressEvent(AEvent);
    }
    void wheelEvent(QWheelEvent* AEvent) override { AEvent->ignore(); }

private:
    // Runs while Qt is still inside the action, before it commits the value. The zero passed with
    // the line, page and end codes is not used, as DoScroll reads the thumb only for scTrack and
    // scPosition.
    void Action(int AAction) {
        FActionDepuisAppui = true;
        switch (AAction) {
        case SliderSingleStepAdd:
            FControle->ActionUtilisateur(scLineDown, 0);
            break;
        case SliderSingleStepSub:
            FControle->ActionUtilisateur(scLineUp, 0);
            break;
        case SliderPageStepAdd:
            FControle->ActionUtilisateur(scPageDown, 0);
            break;
        case SliderPageStepSub:
            FControle->ActionUtilisateur(scPageUp, 0);
            break;
        case SliderToMinimum:
            FControle->ActionUtilisateur(scTop, 0);
            break;
        case SliderToMaximum:
            FControle->ActionUtilisateur(scBottom, 0);
            break;
        case SliderMove:
            FControle->ActionUtilisateur(scTrack, sliderPosition());
            break;
        default:
            return;
        }
        // The position the control chose (OnScroll may have changed it) is the one shown.
        setSliderPosition(FControle->Position());
    }

    TScrollBar* FControle;
    bool FActionDepuisAppui = false;
};

// Qt's slider for the track bar, with keys and wheel refused as on the scroll bar. No scroll
// message is involved: the slider's position goes straight to the control, then the position the
// control kept is shown.
class TRegletteQt : public QSlider {
public:
    explicit TRegletteQt(TTrackBar* AControle) : FControle(AControle) {
        setFocusPolicy(Qt::NoFocus);
        connect(this, &QAbstractSlider::actionTriggered, this, [this](int AAction) {
            if (AAction == SliderNoAction) return;
            FControle->ActionUtilisateur(sliderPosition());
            setSliderPosition(FControle->Position());
        });
    }

protected:
    void keyPressEvent(QKeyEvent* AEvent) override {
        if (ToucheDeplacement(AEvent->key()))
            AEvent->accept();
        else
            QSlider::keyPressEvent(AEvent);
    }
    void wheelEvent(QWheelEvent* AEvent) override { AEvent->ignore(); }

private:
    TTrackBar* FControle;
};

// Left/Up lower, Right/Down raise, as the system's bars.
bool CodeTouche(uint16_t AKey, TScrollCode& ACode) {
    switch (AKey) {
    case VK_LEFT:
    case VK_UP:
        ACode = scLineUp;
        return true;
    case VK_RIGHT:
    case VK_DOWN:
        ACode = scLineDown;
        return true;
    case VK_PRIOR:
        ACode = scPageUp;
        return true;
    case VK_NEXT:
        ACode = scPageDown;
        return true;
    case VK_HOME:
        ACode = scTop;
        return true;
    case VK_END:
        ACode = scBottom;
        return true;
    default:
        return false;
    }
}

} // namespace

// --- TScrollBar ---------------------------------------------------------------------------------

KT_DEFINIR_MESSAGES(TScrollBar, KT_MESSAGE(CN_HSCROLL, CNHScroll),
                    KT_MESSAGE(CN_VSCROLL, CNVScroll), KT_MESSAGE(WM_GETDLGCODE, WMGetDlgCode))

TScrollBar::TScrollBar(TComponent* AOwner) : TWinControl(AOwner) {
    // Designed at 96 dpi, as every control: ChangeScale takes it to the screen's.
    SetBounds(0, 0, 121, GetSystemMetricsForDpi(SM_CYHSCROLL, 96));
    SetTabStop(true);
}

TScrollBar::~TScrollBar() = default;

void TScrollBar::CreerWidget() {
    AdopterWidget(new TBarreQt(this));
    // Needed after the adoption: properties set before the widget existed have not reached it yet.
    Synchroniser();
}

void TScrollBar::SetKind(TScrollBarKind AValue) {
    if (FKind == AValue) return;
    FKind = AValue;
    // Turning the bar swaps its sides, so 121 by 17 becomes 17 by 121. While loading, the bounds
    // are left as they are.
    if (!ComponentState().Contient(csLoading)) SetBounds(Left(), Top(), Height(), Width());
    Synchroniser();
}

void TScrollBar::SetParams(int32_t APosition, int32_t AMin, int32_t AMax) {
    // Checked before any field changes, so a refused call leaves the bar as it was.
    if (AMax < AMin || AMax < FPageSize) throw EInvalidOperation(String(RS_ScrollBarRange));
    // Clamped to AMax, not to the last position the user can reach: with 0 to 100 and a page of
    // 10, the program may set 100 although the widget stops at 91.
    APosition = std::clamp(APosition, AMin, AMax);
    FMin = AMin;
    FMax = AMax;
    const bool bouge = FPosition != APosition;
    FPosition = APosition;
    Synchroniser();
    // Last, so that an OnChange handler finds the fields and the widget up to date.
    if (bouge) Change();
}

void TScrollBar::SetSmallChange(int32_t AValue) {
    FSmallChange = AValue;
    Synchroniser();
}

void TScrollBar::SetLargeChange(int32_t AValue) {
    FLargeChange = AValue;
    Synchroniser();
}

void TScrollBar::SetPageSize(int32_t AValue) {
    if (FPageSize == AValue) return;
    // A page may cover the whole range, both ends included: 0 to 100 allows up to 101.
    if (AValue < 0 || AValue > FMax - FMin + 1) throw EInvalidOperation(String(RS_ScrollBarRange));
    FPageSize = AValue;
    Synchroniser();
}

// The last position at which the page still fits in the range: 0 to 100 with a page of 10 gives
// 91, and a page of 0 or 1 gives 100. The floor at FMin matters when the page is larger than the
// range, as 50 to 60 with a page of 20 would give 41; DoScroll's clamp needs a maximum that is not
// below FMin.
int32_t TScrollBar::PositionMaxAtteignable() const {
    return std::max(FMin, FMax - std::max(FPageSize - 1, 0));
}

void TScrollBar::Change() {
    if (OnChange) OnChange(this);
}

void TScrollBar::Scroll(TScrollCode AScrollCode, int32_t& AScrollPos) {
    if (OnScroll) OnScroll(this, AScrollCode, AScrollPos);
}

// The message has only 16 bits for the thumb, so 70000 would arrive as 4464. The full value waits
// in FPositionPouce, which DoScroll prefers while FPouceConnu is set; the flag is cleared even
// when a handler raises, or a later message from elsewhere would read an old thumb.
void TScrollBar::ActionUtilisateur(TScrollCode ACode, int32_t APositionPouce) {
    const uint32_t message = FKind == sbHorizontal ? CN_HSCROLL : CN_VSCROLL;
    FPositionPouce = APositionPouce;
    FPouceConnu = true;
    try {
        Perform(message,
                static_cast<WPARAM>(ACode) | (static_cast<WPARAM>(APositionPouce & 0xFFFF) << 16),
                0);
    } catch (...) {
        FPouceConnu = false;
        throw;
    }
    FPouceConnu = false;
}

void TScrollBar::DoScroll(TMessage& AMessage) {
    const auto code = static_cast<TScrollCode>(AMessage.WParam & 0xFFFF);
    // A message not sent by ActionUtilisateur has just its high word, read as signed: 0xFFFF is
    // -1.
    const int32_t pouce =
        FPouceConnu ? FPositionPouce : static_cast<int16_t>((AMessage.WParam >> 16) & 0xFFFF);
    int32_t pos = FPosition;
    switch (code) {
    case scLineUp:
        pos -= FSmallChange;
        break;
    case scLineDown:
        pos += FSmallChange;
        break;
    case scPageUp:
        pos -= FLargeChange;
        break;
    case scPageDown:
        pos += FLargeChange;
        break;
    case scPosition:
    case scTrack:
        pos = pouce;
        break;
    case scTop:
        pos = FMin;
        break;
    case scBottom:
        pos = FMax;
        break;
    // scEndScroll asks for no movement, yet OnScroll still hears of it below.
    default:
        break;
    }
    // Clamped before OnScroll, so the handler starts from a reachable position; what it leaves in
    // pos is what SetPosition gets.
    pos = std::clamp(pos, FMin, PositionMaxAtteignable());
    Scroll(code, pos);
    SetPosition(pos);
    AMessage.Result = 0;
}

void TScrollBar::CNHScroll(TMessage& AMessage) {
    DoScroll(AMessage);
}

void TScrollBar::CNVScroll(TMessage& AMessage) {
    DoScroll(AMessage);
}

void TScrollBar::WMGetDlgCode(TMessage& AMessage) {
    // Asks for the arrow keys, which dialog navigation would otherwise take to change the focus.
    AMessage.Result = DLGC_WANTARROWS;
}

void TScrollBar::KeyDown(uint16_t& AKey, TShiftState AShift) {
    // The inherited handler goes first and may change AKey; the key it leaves is the one looked
    // up.
    TWinControl::KeyDown(AKey, AShift);
    TScrollCode code;
    if (!CodeTouche(AKey, code)) return;
    FDefilementTouche = true;
    ActionUtilisateur(code, FPosition);
}

void TScrollBar::KeyUp(uint16_t& AKey, TShiftState AShift) {
    TWinControl::KeyUp(AKey, AShift);
    TScrollCode code;
    // A key held down repeats KeyDown, but its release ends the scroll once. Releasing a key
    // outside the table leaves the flag set.
    if (CodeTouche(AKey, code) && std::exchange(FDefilementTouche, false))
        ActionUtilisateur(scEndScroll, FPosition);
}

// Copies the control's state to the widget with its signals blocked, so that nothing comes back as
// a user action. FSynchronisation stops a nested call.
void TScrollBar::Synchroniser() {
    auto* barre = WidgetAllocated() ? static_cast<QScrollBar*>(Widget()) : nullptr;
    if (!barre || FSynchronisation) return;
    FSynchronisation = true;
    const QSignalBlocker blocage(barre);
    barre->setOrientation(FKind == sbHorizontal ? Qt::Horizontal : Qt::Vertical);
    // Qt's range ends at the last reachable position and leaves the page out, unlike FMax.
    barre->setRange(FMin, PositionMaxAtteignable());
    barre->setSingleStep(std::max(FSmallChange, 1));
    // Qt sizes the thumb from the page step, hence FPageSize when there is one. A page click still
    // moves by FLargeChange, since DoScroll computes the position itself.
    barre->setPageStep(std::max(FPageSize > 0 ? FPageSize : FLargeChange, 1));
    barre->setValue(std::min(FPosition, PositionMaxAtteignable()));
    FSynchronisation = false;
}

// --- TTrackBar ----------------------------------------------------------------------------------

KT_DEFINIR_MESSAGES(TTrackBar, KT_MESSAGE(WM_GETDLGCODE, WMGetDlgCode))

TTrackBar::TTrackBar(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 150, 45);
    SetTabStop(true);
}

TTrackBar::~TTrackBar() = default;

void TTrackBar::CreerWidget() {
    AdopterWidget(new TRegletteQt(this));
    Synchroniser();
}

void TTrackBar::SetOrientation(TTrackBarOrientation AValue) {
    if (FOrientation == AValue) return;
    FOrientation = AValue;
    if (!ComponentState().Contient(csLoading)) SetBounds(Left(), Top(), Height(), Width());
    Synchroniser();
}

void TTrackBar::SetMin(int32_t AValue) {
    if (FMin == AValue) return;
    FMin = AValue;
    // The other bound follows rather than raising: a minimum of 20 over a maximum of 10 makes both
    // 20. SetMax does the same downwards.
    if (FMax < FMin) FMax = FMin;
    // Called here as well because SetPosition returns early when the position is still within the
    // new range; OnChange fires only if the clamp moves it.
    Synchroniser();
    SetPosition(FPosition);
}

void TTrackBar::SetMax(int32_t AValue) {
    if (FMax == AValue) return;
    FMax = AValue;
    if (FMin > FMax) FMin = FMax;
    Synchroniser();
    SetPosition(FPosition);
}

void TTrackBar::SetPosition(int32_t AValue) {
    AValue = std::clamp(AValue, FMin, FMax);
    if (AValue == FPosition) return;
    FPosition = AValue;
    Synchroniser();
    Changed();
}

void TTrackBar::SetFrequency(int32_t AValue) {
    FFrequency = AValue;
    Synchroniser();
}

void TTrackBar::SetTickStyle(TTickStyle AValue) {
    FTickStyle = AValue;
    Synchroniser();
}

void TTrackBar::SetTickMarks(TTickMark AValue) {
    FTickMarks = AValue;
    Synchroniser();
}

void TTrackBar::Changed() {
    if (OnChange) OnChange(this);
}

void TTrackBar::WMGetDlgCode(TMessage& AMessage) {
    AMessage.Result = DLGC_WANTARROWS;
}

void TTrackBar::KeyDown(uint16_t& AKey, TShiftState AShift) {
    TWinControl::KeyDown(AKey, AShift);
    TScrollCode code;
    if (!CodeTouche(AKey, code)) return;
    switch (code) {
    case scLineUp:
        SetPosition(FPosition - FLineSize);
        break;
    case scLineDown:
        SetPosition(FPosition + FLineSize);
        break;
    case scPageUp:
        SetPosition(FPosition - FPageSize);
        break;
    case scPageDown:
        SetPosition(FPosition + FPageSize);
        break;
    case scTop:
        SetPosition(FMin);
        break;
    // Only scBottom is left among the codes CodeTouche gives.
    default:
        SetPosition(FMax);
        break;
    }
}

// Steps and tick interval are raised to at least 1, and the range is set before the value, which
// Qt would otherwise clamp to the old range.
void TTrackBar::Synchroniser() {
    auto* reglette = WidgetAllocated() ? static_cast<QSlider*>(Widget()) : nullptr;
    if (!reglette) return;
    const QSignalBlocker blocage(reglette);
    const bool vertical = FOrientation == trVertical;
    reglette->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    // The system's vertical bar has its minimum at the top.
    reglette->setInvertedAppearance(vertical);
    reglette->setRange(FMin, FMax);
    reglette->setSingleStep(std::max(FLineSize, 1));
    reglette->setPageStep(std::max(FPageSize, 1));
    reglette->setTickInterval(std::max(FFrequency, 1));
    // Qt's TicksAbove and TicksBelow also stand for left and right, so one choice serves both
    // orientations.
    QSlider::TickPosition ticks = QSlider::NoTicks;
    if (FTickStyle != tsNone) {
        if (FTickMarks == tmBoth)
            ticks = QSlider::TicksBothSides;
        else if (FTickMarks == tmTopLeft)
            ticks = QSlider::TicksAbove;
        else
            ticks = QSlider::TicksBelow;
    }
    reglette->setTickPosition(ticks);
    reglette->setValue(FPosition);
}
