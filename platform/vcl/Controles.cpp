/*
 * Gives controls their geometry, painting, input and inheritance of colour, font and hint setting
 * from the parent, with the platform work left to the services of EnvironnementControles. A setter
 * stores its value and announces it with Perform; mouse messages are filtered in WndProc before
 * Dispatch reaches the handlers, which call the virtual methods and events. Plain controls have no
 * window: their parent paints them and forwards the mouse to them. A windowed control owns a
 * widget, created on demand, and keeps plain children, windowed children and tab order in separate
 * lists. Bounds changes pass through SetBounds and end in a request for the parent to align, which
 * is put off while alignment is disabled or loading is under way.
 */
#include "platform/vcl/Controles.h"

#include "platform/rtl/Arrondi.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/EnvironnementControles.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <unordered_map>

KT_DEFINIR_CLASSE(TMargins, TPersistent)
KT_DEFINIR_CLASSE(TPadding, TMargins)
KT_DEFINIR_CLASSE(TSizeConstraints, TPersistent)
KT_DEFINIR_CLASSE(TControl, TComposantMessages)
KT_DEFINIR_CLASSE(TWinControl, TControl)
KT_DEFINIR_CLASSE(TGraphicControl, TControl)
KT_DEFINIR_CLASSE(TCustomControl, TWinControl)

namespace {

plateforme::TEnvironnementControles& Environnement() {
    return plateforme::EnvironnementControles();
}

plateforme::IPairsControles& Pairs() {
    return Environnement().Pairs();
}

// The windowed controls by handle: process-wide, as the handles are.
std::unordered_map<HWND, TWinControl*>& Fenetres() {
    // Built at the first call; CreateHandle adds the entries, DestroyHandle and the destructor
    // take them out.
    static std::unordered_map<HWND, TWinControl*> fenetres;
    return fenetres;
}

// The anchors that go with an alignment: the docked edge and the two edges the control stretches
// between, so alTop gives left, top and right. Any value without a case of its own falls back to
// left and top.
TAnchors AncresAlignement(TAlign AAlign) {
    switch (AAlign) {
    case alTop:
        return {akLeft, akTop, akRight};
    case alBottom:
        return {akLeft, akRight, akBottom};
    case alLeft:
        return {akLeft, akTop, akBottom};
    case alRight:
        return {akRight, akTop, akBottom};
    case alClient:
        return {akLeft, akTop, akRight, akBottom};
    default:
        return {akLeft, akTop};
    }
}

} // namespace

// --- TMargins, TPadding, TSizeConstraints ------------------------------------------------

TMargins::TMargins(TControl* AControl) : TMargins(AControl, 3) {}

// One starting value for the four sides, 3 for margins and 0 for padding. The fields are set
// directly, so construction raises no OnChange.
TMargins::TMargins(TControl* AControl, int32_t AValeurParDefaut)
    : FControl(AControl), FLeft(AValeurParDefaut), FTop(AValeurParDefaut), FRight(AValeurParDefaut),
      FBottom(AValeurParDefaut) {}

// Accepts a TPadding too, since it derives from TMargins. Only the four sides are taken: the
// control and the OnChange of this object stay. Another kind of source is left to the inherited
// Assign.
void TMargins::Assign(TPersistent* Source) {
    if (auto* m = dynamic_cast<TMargins*>(Source)) {
        SetBounds(m->FLeft, m->FTop, m->FRight, m->FBottom);
        return;
    }
    TPersistent::Assign(Source);
}

void TMargins::SetLeft(int32_t AValue) {
    SetBounds(AValue, FTop, FRight, FBottom);
}
void TMargins::SetTop(int32_t AValue) {
    SetBounds(FLeft, AValue, FRight, FBottom);
}
void TMargins::SetRight(int32_t AValue) {
    SetBounds(FLeft, FTop, AValue, FBottom);
}
void TMargins::SetBottom(int32_t AValue) {
    SetBounds(FLeft, FTop, FRight, AValue);
}

// The four setters and Assign come through here, so that several sides changed together raise a
// single Change, and equal values raise none and start no realignment.
void TMargins::SetBounds(int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom) {
    if (ALeft == FLeft && ATop == FTop && ARight == FRight && ABottom == FBottom) return;
    FLeft = ALeft;
    FTop = ATop;
    FRight = ARight;
    FBottom = ABottom;
    Change();
}

// Shrinks the rectangle by the four sides, or grows it when AGrandir is set. With sides of 3, the
// rectangle 0, 0, 100, 50 shrinks to 3, 3, 97, 47 and grows to -3, -3, 103, 53. The result is not
// clamped, so a rectangle narrower than its margins comes out with Right below Left.
TRect TMargins::AppliquerA(const TRect& ARect, bool AGrandir) const {
    const int32_t s = AGrandir ? -1 : 1;
    return {ARect.Left + s * FLeft, ARect.Top + s * FTop, ARect.Right - s * FRight,
            ARect.Bottom - s * FBottom};
}

// The width taken up in the parent, from the control's present Width and not from its
// FExplicitWidth. A width of 80 with sides of 3 gives 86 when AlignWithMargins is on and 80 when
// it is off; without a control the answer is 0.
int32_t TMargins::ExplicitWidth() const {
    if (!FControl) return 0;
    return FControl->Width() + (FControl->AlignWithMargins() ? FLeft + FRight : 0);
}

int32_t TMargins::ExplicitHeight() const {
    if (!FControl) return 0;
    return FControl->Height() + (FControl->AlignWithMargins() ? FTop + FBottom : 0);
}

void TMargins::Change() {
    if (OnChange) OnChange(this);
}

TPadding::TPadding(TControl* AControl) : TMargins(AControl, 0) {}

TSizeConstraints::TSizeConstraints(TControl* AControl) : FControl(AControl) {}

// The four limits are copied directly, because the setters adjust minimum and maximum to each
// other and the outcome would depend on the order of the calls. Change follows once, even when the
// values were already equal.
void TSizeConstraints::Assign(TPersistent* Source) {
    if (auto* c = dynamic_cast<TSizeConstraints*>(Source)) {
        FMinHeight = c->FMinHeight;
        FMaxHeight = c->FMaxHeight;
        FMinWidth = c->FMinWidth;
        FMaxWidth = c->FMaxWidth;
        Change();
        return;
    }
    TPersistent::Assign(Source);
}

// Zero stands for no limit. The last value set wins over its partner: with a minimum of 50, a
// maximum of 30 brings the minimum down to 30 as well.
void TSizeConstraints::SetMaxHeight(int32_t AValue) {
    if (AValue == FMaxHeight) return;
    FMaxHeight = AValue;
    if (AValue > 0 && AValue < FMinHeight) FMinHeight = AValue;
    Change();
}
void TSizeConstraints::SetMaxWidth(int32_t AValue) {
    if (AValue == FMaxWidth) return;
    FMaxWidth = AValue;
    if (AValue > 0 && AValue < FMinWidth) FMinWidth = AValue;
    Change();
}
// The other direction: a minimum above an existing maximum raises that maximum to it, while a
// maximum of 0 stays 0 and goes on meaning no limit.
void TSizeConstraints::SetMinHeight(int32_t AValue) {
    if (AValue == FMinHeight) return;
    FMinHeight = AValue;
    if (FMaxHeight > 0 && AValue > FMaxHeight) FMaxHeight = AValue;
    Change();
}
void TSizeConstraints::SetMinWidth(int32_t AValue) {
    if (AValue == FMinWidth) return;
    FMinWidth = AValue;
    if (FMaxWidth > 0 && AValue > FMaxWidth) FMaxWidth = AValue;
    Change();
}

void TSizeConstraints::Change() {
    if (OnChange) OnChange(this);
}

// --- TControl ---------------------------------------------------------------------------------

KT_DEFINIR_MESSAGES(
    TControl, KT_MESSAGE(WM_MOUSEMOVE, WMMouseMove), KT_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown),
    KT_MESSAGE(WM_LBUTTONUP, WMLButtonUp), KT_MESSAGE(WM_LBUTTONDBLCLK, WMLButtonDblClk),
    KT_MESSAGE(WM_RBUTTONDOWN, WMRButtonDown), KT_MESSAGE(WM_RBUTTONUP, WMRButtonUp),
    KT_MESSAGE(WM_MBUTTONDOWN, WMMButtonDown), KT_MESSAGE(WM_MBUTTONUP, WMMButtonUp),
    KT_MESSAGE(WM_MOUSEWHEEL, WMMouseWheel), KT_MESSAGE(WM_CONTEXTMENU, WMContextMenu),
    KT_MESSAGE(CM_PARENTCOLORCHANGED, CMParentColorChanged),
    KT_MESSAGE(CM_PARENTFONTCHANGED, CMParentFontChanged),
    KT_MESSAGE(CM_PARENTSHOWHINTCHANGED, CMParentShowHintChanged),
    KT_MESSAGE(CM_MOUSEENTER, CMMouseEnter), KT_MESSAGE(CM_MOUSELEAVE, CMMouseLeave),
    KT_MESSAGE(CM_HITTEST, CMHitTest))

TControl::TControl(TComponent* AOwner)
    : TComposantMessages(AOwner), FFont(std::make_unique<TFont>()),
      FMargins(std::make_unique<TMargins>(this)),
      FConstraints(std::make_unique<TSizeConstraints>(this)) {
    ControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    FParentColor = true;
    // The font, margins and constraints belong to this control, so their handlers can capture
    // this. A font change goes through FontChanged, which also cuts the link with the parent's
    // font.
    FFont->OnChange = [this](TObject* Sender) { FontChanged(Sender); };
    FMargins->OnChange = [this](TObject* Sender) { ChangementAlignement(Sender); };
    // New limits take effect at once by sending the present bounds through SetBounds again, where
    // DoConstrainSize applies them.
    FConstraints->OnChange = [this](TObject*) {
        if (!EnEtat(csLoading)) SetBounds(FLeft, FTop, FWidth, FHeight);
    };
}

TControl::~TControl() {
    Destroying();
    // A control is announced once. The destructor of TWinControl runs first, makes its own
    // announcement and sets the flag, so nothing is sent again when the object is already reduced
    // to a TControl.
    if (!std::exchange(FDestructionAnnoncee, true)) Environnement().ControleDetruit(this);
    // A windowed control has left its parent by now, in its own destructor; this serves the plain
    // ones.
    if (FParent) FParent->RemoveControl(this);
}

// The ancestors are asked through ShowControl before Visible is set, so that a container can first
// bring forward the part that holds this control.
void TControl::Show() {
    if (FParent) FParent->ShowControl(this);
    SetVisible(true);
    // A window without a parent may already have Visible set, in which case SetVisible returns
    // without doing anything. Its peer is therefore shown here, created if needed, and the showing
    // state is worked out again.
    if (auto* w = dynamic_cast<TWinControl*>(this); w && !FParent) {
        Pairs().MontrerPair(w->Widget(), true);
        w->UpdateShowing();
    }
}

// The control leaves its former parent before it enters the new one, because InsertControl does
// not take it out of another parent's lists. A null parent simply detaches it.
void TControl::SetParent(TWinControl* AParent) {
    if (AParent == FParent) return;
    if (AParent == this) throw EInvalidOperation(u"Un contrôle ne peut pas être son propre parent");
    if (FParent) FParent->RemoveControl(this);
    if (AParent) AParent->InsertControl(this);
}

void TControl::SetLeft(int32_t AValue) {
    SetBounds(AValue, FTop, FWidth, FHeight);
}
void TControl::SetTop(int32_t AValue) {
    SetBounds(FLeft, AValue, FWidth, FHeight);
}
void TControl::SetWidth(int32_t AValue) {
    SetBounds(FLeft, FTop, AValue, FHeight);
}
void TControl::SetHeight(int32_t AValue) {
    SetBounds(FLeft, FTop, FWidth, AValue);
}
void TControl::SetBoundsRect(const TRect& ARect) {
    SetBounds(ARect.Left, ARect.Top, ARect.Width(), ARect.Height());
}

// The setters of position and size end here. The order matters: the size is settled first, then
// the fields are stored, the anchors recorded and the peer moved, and only then are the messages
// sent, so handlers read the new bounds. The parent is asked to align last. When the settled
// bounds equal the present ones nothing is sent, which also ends the calls coming back from an
// alignment that has nothing left to move.
void TControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
    // The class library's size check: CanResize and the constraints, then AutoSize.
    int32_t w = AWidth, h = AHeight;
    // CanResize may refuse the size or change it through its references. The limits are applied
    // after it, so they also hold for what a handler has put in.
    auto peutRedimensionner = [this](int32_t& W, int32_t& H) {
        if (!CanResize(W, H)) return false;
        DoConstrainSize(W, H);
        return true;
    };
    if (!peutRedimensionner(w, h)) return;
    // The automatic size rules only the axes the alignment leaves free: alTop and alBottom take
    // the computed height and keep the given width, alLeft and alRight do the reverse, alNone
    // takes both. With alClient the parent decides both.
    if (FAutoSize && FAlign != alClient) {
        int32_t w2 = w, h2 = h;
        if (CanAutoSize(w2, h2)) {
            if (FAlign == alNone || FAlign == alLeft || FAlign == alRight) w = w2;
            if (FAlign == alNone || FAlign == alTop || FAlign == alBottom) h = h2;
            // The computed size passes the same check again: content 140 wide under a maximum
            // width of 100 comes back to 100.
            if (!peutRedimensionner(w, h)) return;
        }
    }
    if (ALeft == FLeft && ATop == FTop && w == FWidth && h == FHeight) return;
    const bool taille = w != FWidth || h != FHeight;
    const bool deplace = ALeft != FLeft || ATop != FTop;
    // The old place is marked while the fields still describe it; the call after BoundsChanged
    // marks the new one.
    if (FParent && FVisible) Invalidate();
    FLeft = ALeft;
    FTop = ATop;
    FWidth = w;
    FHeight = h;
    // While DeplacementParAncres is set the anchor record stays as it was. Recording again would
    // replace the reference figures with bounds that were themselves derived from them.
    if (!DeplacementParAncres) MemoriserAncres();
    // The explicit bounds are those given outside an alignment. SetAlign returns to them when the
    // alignment goes back to alNone, so a size imposed by the parent must not overwrite them.
    if (!ControlState.Contient(csAligning)) {
        FExplicitLeft = FLeft;
        FExplicitTop = FTop;
        FExplicitWidth = FWidth;
        FExplicitHeight = FHeight;
    }
    BoundsChanged();
    Invalidate();
    if (taille) Perform(WM_SIZE, 0, PointVersLParam(FWidth, FHeight));
    if (deplace) Perform(WM_MOVE, 0, PointVersLParam(FLeft, FTop));
    Perform(WM_WINDOWPOSCHANGED, 0, 0);
    RequestAlign();
    // A windowed control raises Resize from WMSize, so calling it here too would raise it twice.
    if (!EnEtat(csLoading) && !dynamic_cast<TWinControl*>(this)) Resize();
}

TRect TControl::ClientRect() {
    return {0, 0, FWidth, FHeight};
}

// The frame is the difference between the outer and the client size, which a window smaller
// than its frame does not show (its client is empty, not negative): such a window is first
// given room for the client, so that the frame counts.
void TControl::SetClientWidth(int32_t AValue) {
    // With a frame of 4 in all, a width of 2 and a wanted client of 50, the client measures 0, so
    // the width first becomes 52. The client then measures 48, and the next line gives 52 - 48 +
    // 50 = 54.
    if (ClientWidth() == 0 && AValue > 0) SetWidth(FWidth + AValue);
    SetWidth(FWidth - ClientWidth() + AValue);
}
void TControl::SetClientHeight(int32_t AValue) {
    if (ClientHeight() == 0 && AValue > 0) SetHeight(FHeight + AValue);
    SetHeight(FHeight - ClientHeight() + AValue);
}

// Adds the positions up the chain of parents; for a windowed parent, its own ClientOrigin brings
// in the frame. Without a parent the control's position is the answer.
TPoint TControl::ClientOrigin() {
    if (!FParent) return {FLeft, FTop};
    return FParent->ClientOrigin() + TPoint{FLeft, FTop};
}

TPoint TControl::ClientToScreen(const TPoint& APoint) {
    return APoint + ClientOrigin();
}
TPoint TControl::ScreenToClient(const TPoint& APoint) {
    return APoint - ClientOrigin();
}

// Adds Left and Top of this control and of its ancestors up to AParent, which is left out; a null
// AParent stands for the direct parent. In a panel at 5, 5 on a form, a control at 10, 20 turns
// the point 1, 1 into 16, 26 for the form. Reaching the top without meeting AParent throws, as
// does a control without a parent when none is named.
TPoint TControl::ClientToParent(const TPoint& APoint, TWinControl* AParent) {
    TPoint p = APoint;
    if (!AParent) AParent = FParent;
    for (TControl* c = this; c && c != AParent; c = c->FParent) {
        if (!c->FParent) throw EInvalidOperation(u"Le contrôle n'a pas de parent");
        p = p + TPoint{c->FLeft, c->FTop};
    }
    return p;
}

TPoint TControl::ParentToClient(const TPoint& APoint, TWinControl* AParent) {
    const TPoint origine = ClientToParent({0, 0}, AParent);
    return APoint - origine;
}

void TControl::SetAlign(TAlign AValue) {
    if (AValue == FAlign) return;
    const TAlign ancien = FAlign;
    FAlign = AValue;
    // The anchors are replaced by the set that goes with the new alignment, so anchors chosen
    // earlier are lost and must be set after the alignment.
    FAnchors = AncresAlignement(AValue);
    if (!EnEtat(csLoading) && AValue != alCustom && ancien != alCustom) {
        const bool ancienVertical = ancien == alTop || ancien == alBottom;
        const bool nouveauHorizontal = AValue == alLeft || AValue == alRight;
        // Equal flags mean that the control turns from a horizontal bar to a vertical one or back,
        // and width and height change places: a bar at alTop, 200 wide and 30 high, is sent to
        // alLeft 30 wide and 200 high and keeps its thickness. Leaving an alignment for alNone
        // restores the explicit bounds instead.
        if (ancienVertical == nouveauHorizontal && ancien != alNone && ancien != alClient &&
            AValue != alNone && AValue != alClient)
            SetBounds(FLeft, FTop, FHeight, FWidth);
        else if (ancien != alNone && AValue == alNone)
            SetBounds(FExplicitLeft, FExplicitTop, FExplicitWidth, FExplicitHeight);
    }
    RequestAlign();
}

void TControl::SetAnchors(TAnchors AValue) {
    if (AValue == FAnchors) return;
    FAnchors = AValue;
    // While loading, the record waits for Loaded, which takes it from the bounds that were read.
    if (!EnEtat(csLoading)) MemoriserAncres();
}

void TControl::SetAlignWithMargins(bool AValue) {
    if (AValue == FAlignWithMargins) return;
    FAlignWithMargins = AValue;
    RequestAlign();
}

void TControl::SetAutoSize(bool AValue) {
    if (AValue == FAutoSize) return;
    FAutoSize = AValue;
    if (AValue) AdjustSize();
}

void TControl::RequestAlign() {
    if (FParent) FParent->AlignerSiPossible(this);
}

// Sends the present bounds through SetBounds, where the automatic size and the limits are worked
// out afresh; if they give the same size, nothing more happens.
void TControl::AdjustSize() {
    if (!EnEtat(csLoading)) SetBounds(FLeft, FTop, FWidth, FHeight);
}

// Records what the anchors hold fixed, together with the parent's size at that moment. On the
// horizontal axis X is the width when both sides are anchored, the left position when only the
// right is, and the centre otherwise.
void TControl::MemoriserAncres() {
    if (EnEtat(csLoading)) return;
    // The default anchors need no record, so an older one is dropped along with its flag.
    if (FAnchors == AnchorsParDefaut) {
        FTailleParentAncres = {};
        FAncresMemorisees = false;
        return;
    }
    // The class library's anchor rules: what stays fixed on each axis.
    if (FAnchors.Contient(akRight))
        FOrigineAncres.X = FAnchors.Contient(akLeft) ? FWidth : FLeft;
    else
        FOrigineAncres.X = FLeft + FWidth / 2;
    // The vertical axis follows the same rule. Without the bottom anchor the centre is kept, by
    // integer division: top 10 and height 25 give 10 + 12 = 22.
    if (FAnchors.Contient(akBottom))
        FOrigineAncres.Y = FAnchors.Contient(akTop) ? FHeight : FTop;
    else
        FOrigineAncres.Y = FTop + FHeight / 2;
    // The origin is only meaningful against the client size the parent had when it was taken, so
    // both are recorded in the same call.
    if (FParent) {
        const TRect r = FParent->ClientRect();
        FTailleParentAncres = {r.Right, r.Bottom};
    }
    FAncresMemorisees = true;
}

// Sets the record from outside instead of taking it from the present bounds. Origin and parent
// size must belong to the same moment.
void TControl::DefinirMemoireAncres(TPoint AOrigine, TSize ATailleParent) {
    FOrigineAncres = AOrigine;
    FTailleParentAncres = ATailleParent;
    FAncresMemorisees = true;
}

void TControl::ChangeScale(int32_t AM, int32_t AD) {
    Environnement().Alignement().ChangerEchelle(this, AM, AD);
}

void TControl::SetVisible(bool AValue) {
    if (AValue == FVisible) return;
    VisibleChanging();
    // TControl::Invalidate ignores an invisible control, so one being hidden is marked before the
    // field changes, and one being shown is marked after.
    if (FParent && FVisible) Invalidate();
    FVisible = AValue;
    Perform(CM_VISIBLECHANGED, AValue ? 1 : 0, 0);
    if (FParent && FVisible) Invalidate();
    RequestAlign();
}

// A plain control stores no showing state: it is visible under a parent that shows, and without a
// parent it does not show.
bool TControl::Showing() {
    return FVisible && FParent && FParent->Showing();
}

void TControl::SetEnabled(bool AValue) {
    if (AValue == FEnabled) return;
    FEnabled = AValue;
    Perform(CM_ENABLEDCHANGED, 0, 0);
    Invalidate();
}

void TControl::SetColor(TColor AValue) {
    // Giving a colour, even the one already in use, makes it the control's own and ends the link
    // with the parent. Only the message is spared when the value is unchanged.
    if (AValue == FColor) {
        FParentColor = false;
        return;
    }
    FColor = AValue;
    FParentColor = false;
    Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool AValue) {
    if (AValue == FParentColor) return;
    FParentColor = AValue;
    // Turning the link on fetches the parent's colour at once. Turning it off sends the same
    // message, which the handler ignores because FParentColor is then false, so the present colour
    // stays.
    if (FParent && !EnEtat(csReading)) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::SetFont(TFont* AValue) {
    // FFont stays the control's own object, with its handler; AValue only serves as the source of
    // the Assign.
    FFont->Assign(AValue);
}

void TControl::SetParentFont(bool AValue) {
    if (AValue == FParentFont) return;
    FParentFont = AValue;
    if (FParent && !EnEtat(csReading)) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::FontChanged(TObject*) {
    // A change made to the font makes it the control's own. CMParentFontChanged, which changes it
    // on the parent's behalf, sets the flag again afterwards.
    FParentFont = false;
    Perform(CM_FONTCHANGED, 0, 0);
    if (FAutoSize) AdjustSize();
}

void TControl::SetText(const String& AValue) {
    if (AValue == FText) return;
    FText = AValue;
    Perform(CM_TEXTCHANGED, 0, 0);
    Invalidate();
}

void TControl::SetShowHint(bool AValue) {
    // Cleared before the comparison, so that asking for the value already in use still detaches
    // the control from its parent's setting.
    FParentShowHint = false;
    if (AValue == FShowHint) return;
    FShowHint = AValue;
    Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool AValue) {
    if (AValue == FParentShowHint) return;
    FParentShowHint = AValue;
    if (FParent && !EnEtat(csReading)) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::SetCursor(TCursor AValue) {
    if (AValue == FCursor) return;
    FCursor = AValue;
    Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetPopupMenu(TPopupMenu* AValue) {
    if (AValue == FPopupMenu) return;
    plateforme::IMenusControles& menus = Environnement().Menus();
    // The former menu's link is withdrawn before the new one is made. The link brings the menu's
    // destruction to Notification, which then clears FPopupMenu. The menu service gives the
    // TComponent behind a TPopupMenu, and Notification compares through the same call.
    if (FPopupMenu) menus.Composant(FPopupMenu)->RemoveFreeNotification(this);
    FPopupMenu = AValue;
    if (FPopupMenu) menus.Composant(FPopupMenu)->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation AOperation) {
    TComponent::Notification(AComponent, AOperation);
    if (AOperation == opRemove && FPopupMenu &&
        AComponent == Environnement().Menus().Composant(FPopupMenu))
        FPopupMenu = nullptr;
}

// A plain control has no surface of its own, so it marks its rectangle in the parent's widget. A
// parent without a widget yet has nothing to repaint, and none is created for this.
void TControl::Invalidate() {
    if (!FParent || !FVisible) return;
    if (!FParent->FWidget) return;
    // Positions count from the client area, while the widget also contains the border: with an
    // inset of 2, a control at Left 10 begins at 12 in the widget.
    const TRect e = FParent->Encart();
    const TRect zone = Bounds(FLeft + e.Left, FTop + e.Top, FWidth, FHeight);
    Pairs().InvaliderPair(FParent->FWidget, &zone);
}

void TControl::Update() {
    if (FParent) FParent->Update();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

void TControl::BringToFront() {
    SetZOrder(true);
}
void TControl::SendToBack() {
    SetZOrder(false);
}

// The list runs from back to front: PaintControls paints it in order and ControlAtPos searches it
// from the end, so the last control is both on top and the first to be hit. Plain controls are
// ordered only among themselves.
void TControl::SetZOrder(bool ATopMost) {
    if (!FParent) return;
    auto& liste = FParent->FControls;
    const auto it = std::find(liste.begin(), liste.end(), this);
    if (it == liste.end()) return;
    liste.erase(it);
    if (ATopMost)
        liste.push_back(this);
    else
        liste.insert(liste.begin(), this);
    Invalidate();
}

bool TControl::MouseCapture() const {
    return Environnement().Capture().Capture() == this;
}

void TControl::SetMouseCapture(bool AValue) {
    // Turning capture off from a control that does not hold it stops here, so it cannot take the
    // capture from another control.
    if (AValue == MouseCapture()) return;
    SetCaptureControl(AValue ? this : nullptr);
}

void TControl::BeginDrag(bool AImmediate, int32_t AThreshold) {
    Environnement().Glisser().CommencerGlisser(this, AImmediate, AThreshold);
}

void TControl::EndDrag(bool ADrop) {
    Environnement().Glisser().TerminerGlisser(this, ADrop);
}

bool TControl::Dragging() const {
    return Environnement().Glisser().EnGlisser(this);
}

void TControl::DragOver(TObject* ASource, int32_t AX, int32_t AY, TDragState AState,
                        bool& AAccept) {
    // Without a handler the drop is refused. With one, the answer starts as accepted, and the
    // handler need only act to refuse.
    AAccept = false;
    if (OnDragOver) {
        AAccept = true;
        OnDragOver(this, ASource, AX, AY, AState, AAccept);
    }
}

void TControl::DragDrop(TObject* ASource, int32_t AX, int32_t AY) {
    if (OnDragDrop) OnDragDrop(this, ASource, AX, AY);
}

void TControl::DoStartDrag(TDragObject*& ADragObject) {
    if (OnStartDrag) OnStartDrag(this, ADragObject);
}

void TControl::DoEndDrag(TObject* ATarget, int32_t AX, int32_t AY) {
    if (OnEndDrag) OnEndDrag(this, ATarget, AX, AY);
}

// Climbs to the control that has no parent, possibly this one. The answer is null when that
// topmost control is not a windowed one.
TWinControl* TControl::ParentWindowControl() {
    TControl* c = this;
    while (c->FParent)
        c = c->FParent;
    return dynamic_cast<TWinControl*>(c);
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}
void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}
void TControl::MouseDown(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) {
    if (OnMouseDown) OnMouseDown(this, AButton, AShift, AX, AY);
}
void TControl::MouseMove(TShiftState AShift, int32_t AX, int32_t AY) {
    if (OnMouseMove) OnMouseMove(this, AShift, AX, AY);
}
void TControl::MouseUp(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) {
    if (OnMouseUp) OnMouseUp(this, AButton, AShift, AX, AY);
}

bool TControl::DoMouseWheel(TShiftState AShift, int32_t AWheelDelta, TPoint AMousePos) {
    bool traite = false;
    if (OnMouseWheel) OnMouseWheel(this, AShift, AWheelDelta, AMousePos, traite);
    return traite;
}

void TControl::Resize() {
    if (OnResize) OnResize(this);
}

bool TControl::CanResize(int32_t& ANewWidth, int32_t& ANewHeight) {
    bool resultat = true;
    if (OnCanResize) OnCanResize(this, ANewWidth, ANewHeight, resultat);
    return resultat;
}

// Leaves the proposed size as it is; an override writes the size its content needs into the two
// references.
bool TControl::CanAutoSize(int32_t&, int32_t&) {
    return true;
}

void TControl::ConstrainedResize(int32_t& AMinWidth, int32_t& AMinHeight, int32_t& AMaxWidth,
                                 int32_t& AMaxHeight) {
    if (OnConstrainedResize)
        OnConstrainedResize(this, AMinWidth, AMinHeight, AMaxWidth, AMaxHeight);
}

// Limits of 0 or below are treated as none. ConstrainedResize works on local copies, so a handler
// can tighten the limits for one call without altering Constraints. The maximum is tested first
// and excludes the minimum: if a handler leaves a minimum of 100 and a maximum of 60, a width of
// 80 becomes 60.
void TControl::DoConstrainSize(int32_t& AWidth, int32_t& AHeight) {
    int32_t minW = std::max(FConstraints->MinWidth(), 0);
    int32_t minH = std::max(FConstraints->MinHeight(), 0);
    int32_t maxW = std::max(FConstraints->MaxWidth(), 0);
    int32_t maxH = std::max(FConstraints->MaxHeight(), 0);
    ConstrainedResize(minW, minH, maxW, maxH);
    if (maxW > 0 && AWidth > maxW)
        AWidth = maxW;
    else if (minW > 0 && AWidth < minW)
        AWidth = minW;
    if (maxH > 0 && AHeight > maxH)
        AHeight = maxH;
    else if (minH > 0 && AHeight < minH)
        AHeight = minH;
}

void TControl::DoContextPopup(TPoint AMousePos, bool& AHandled) {
    if (OnContextPopup) OnContextPopup(this, AMousePos, AHandled);
}

// Tells the focused control that another one is taking over. A control does not cancel itself, and
// a null sender spares nobody.
void TControl::SendCancelMode(TControl* ASender) {
    TWinControl* focus = Environnement().Focus().ControleFocus();
    if (focus && focus != ASender) focus->Perform(CM_CANCELMODE, 0, LPARAM(ASender));
}

// Does once what was held back during loading. The inherited step must come first because it
// leaves the loading state, and MemoriserAncres returns at once while csLoading is set.
void TControl::Loaded() {
    TComposantMessages::Loaded();
    MemoriserAncres();
    FExplicitLeft = FLeft;
    FExplicitTop = FTop;
    FExplicitWidth = FWidth;
    FExplicitHeight = FHeight;
    RequestAlign();
}

void TControl::WndProc(TMessage& AMessage) {
    // The range ends before the wheel message, which therefore goes directly to Dispatch.
    if (AMessage.Msg >= WM_MOUSEMOVE && AMessage.Msg <= WM_MBUTTONDBLCLK) {
        if (AMessage.Msg == WM_MOUSEMOVE)
            Environnement().Bulles().SourisSurControle(
                this, ClientToScreen(LParamVersPoint(AMessage.LParam)));
        switch (AMessage.Msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // In automatic mode a left press starts a drag and is used up by it: the handler does
            // not run, so there is no capture, click or MouseDown. During a drag the press takes
            // the normal way.
            if (DragMode == dmAutomatic && !Dragging()) {
                BeginDrag(true, -1);
                return;
            }
            ControlState.Inclure(csLButtonDown);
            break;
        case WM_LBUTTONUP:
            ControlState.Exclure(csLButtonDown);
            break;
        default:
            break;
        }
    }
    Dispatch(AMessage);
}

// The common end of the button handlers. A double click arrives as a MouseDown with ssDouble added
// to the shift state. csNoStdEvents silences the event only; the callers have already dealt with
// capture and click.
void TControl::TraiterBouton(TMessage& AMessage, TMouseButton AButton, bool ABas, bool ADouble) {
    const TPoint p = LParamVersPoint(AMessage.LParam);
    TShiftState shift = KeysToShiftState(AMessage.WParam);
    if (ADouble) shift.Inclure(ssDouble);
    if (ControlStyle.Contient(csNoStdEvents)) return;
    if (ABas)
        MouseDown(AButton, shift, p.X, p.Y);
    else
        MouseUp(AButton, shift, p.X, p.Y);
}

void TControl::WMMouseMove(TMessage& AMessage) {
    if (ControlStyle.Contient(csNoStdEvents)) return;
    const TPoint p = LParamVersPoint(AMessage.LParam);
    MouseMove(KeysToShiftState(AMessage.WParam), p.X, p.Y);
}

void TControl::WMLButtonDown(TMessage& AMessage) {
    SendCancelMode(this);
    if (ControlStyle.Contient(csCaptureMouse)) SetMouseCapture(true);
    // Remembers that the press began on this control; without this mark WMLButtonUp makes no click
    // of the release.
    if (ControlStyle.Contient(csClickEvents)) ControlState.Inclure(csClicked);
    TraiterBouton(AMessage, mbLeft, true, false);
}

void TControl::WMLButtonUp(TMessage& AMessage) {
    // Capture and csClicked are both given up before Click runs, so that a handler which opens
    // another window does not leave the mouse held or the click pending.
    if (ControlStyle.Contient(csCaptureMouse)) SetMouseCapture(false);
    if (ControlState.Contient(csClicked)) {
        ControlState.Exclure(csClicked);
        // A release outside the client area abandons the click. When it does count, Click comes
        // before MouseUp.
        if (ClientRect().Contains(LParamVersPoint(AMessage.LParam))) Click();
    }
    TraiterBouton(AMessage, mbLeft, false, false);
}

void TControl::WMLButtonDblClk(TMessage& AMessage) {
    SendCancelMode(this);
    if (ControlStyle.Contient(csCaptureMouse)) SetMouseCapture(true);
    // csClicked is not set here, so the release that follows a double click raises MouseUp without
    // a further Click.
    if (ControlStyle.Contient(csClickEvents)) DblClick();
    TraiterBouton(AMessage, mbLeft, true, true);
}

void TControl::WMRButtonDown(TMessage& AMessage) {
    TraiterBouton(AMessage, mbRight, true, false);
}
void TControl::WMRButtonUp(TMessage& AMessage) {
    TraiterBouton(AMessage, mbRight, false, false);
}
void TControl::WMMButtonDown(TMessage& AMessage) {
    TraiterBouton(AMessage, mbMiddle, true, false);
}
void TControl::WMMButtonUp(TMessage& AMessage) {
    TraiterBouton(AMessage, mbMiddle, false, false);
}

void TControl::WMMouseWheel(TMessage& AMessage) {
    // The high word is a signed distance, and the cast restores its sign: 0xFF88 becomes -120. The
    // low word holds the keys and buttons.
    const auto delta = static_cast<int16_t>((AMessage.WParam >> 16) & 0xFFFF);
    const TPoint p = LParamVersPoint(AMessage.LParam);
    if (DoMouseWheel(KeysToShiftState(AMessage.WParam & 0xFFFF), delta, p)) {
        AMessage.Result = 1;
        return;
    }
    // Not taken: the parent's turn, as the system's default handling.
    if (FParent)
        AMessage.Result = FParent->Perform(WM_MOUSEWHEEL, AMessage.WParam, AMessage.LParam);
}

void TControl::WMContextMenu(TMessage& AMessage) {
    // A result already filled in means that the request has been answered.
    if (AMessage.Result != 0) return;
    const TPoint pt = LParamVersPoint(AMessage.LParam);
    // The point is in screen coordinates, and -1, -1 is the system's sign for a menu asked for by
    // the keyboard. It reaches the handler unconverted so that the two cases can be told apart.
    const bool invalide = pt.X == -1 && pt.Y == -1;
    bool traite = false;
    DoContextPopup(invalide ? TPoint{-1, -1} : ScreenToClient(pt), traite);
    AMessage.Result = traite ? 1 : 0;
    // The control's own menu, at the point, or at its client origin when asked by the keyboard.
    plateforme::IMenusControles& menus = Environnement().Menus();
    if (!traite && FPopupMenu && menus.Automatique(FPopupMenu) &&
        !ComponentState().Contient(csDesigning)) {
        SendCancelMode(nullptr);
        menus.Montrer(FPopupMenu, this, invalide ? ClientToScreen(TPoint{0, 0}) : pt);
        AMessage.Result = 1;
        return;
    }
    // The message goes up unchanged, since a screen point means the same to every parent.
    if (!traite && FParent)
        AMessage.Result = FParent->Perform(WM_CONTEXTMENU, AMessage.WParam, AMessage.LParam);
}

void TControl::CMParentColorChanged(TMessage& AMessage) {
    // A control with its own colour ignores the message. For the others, a non-zero WParam means
    // that LParam carries the colour; otherwise it is read from the parent.
    if (!FParentColor) return;
    if (AMessage.WParam != 0)
        SetColor(static_cast<TColor>(AMessage.LParam));
    else if (FParent)
        SetColor(FParent->FColor);
    // SetColor has just cleared the flag, as for any colour given directly, and the control would
    // no longer follow its parent.
    FParentColor = true;
}

void TControl::CMParentFontChanged(TMessage& AMessage) {
    if (!FParentFont) return;
    if (AMessage.WParam != 0)
        SetFont(reinterpret_cast<TFont*>(AMessage.LParam));
    else if (FParent)
        SetFont(FParent->FFont.get());
    // Set again because copying the font leads to FontChanged, which drops the flag.
    FParentFont = true;
}

void TControl::CMParentShowHintChanged(TMessage&) {
    if (!FParentShowHint || !FParent) return;
    SetShowHint(FParent->FShowHint);
    FParentShowHint = true;
}

// The message climbs to the ancestors with the control first entered in LParam. Only the control
// that receives a zero LParam sets its flag and raises the event; an ancestor merely passes it on.
// CMMouseLeave works the same way.
void TControl::CMMouseEnter(TMessage& AMessage) {
    if (FParent)
        FParent->Perform(CM_MOUSEENTER, 0, AMessage.LParam ? AMessage.LParam : LPARAM(this));
    if (AMessage.LParam == 0) {
        FMouseInClient = true;
        if (OnMouseEnter) OnMouseEnter(this);
    }
}

void TControl::CMMouseLeave(TMessage& AMessage) {
    if (FParent)
        FParent->Perform(CM_MOUSELEAVE, 0, AMessage.LParam ? AMessage.LParam : LPARAM(this));
    if (AMessage.LParam == 0) {
        FMouseInClient = false;
        if (OnMouseLeave) OnMouseLeave(this);
    }
}

// The whole rectangle counts as hit. ControlAtPos takes any answer other than 0, so an override
// can answer 0 for the places the mouse should pass through.
void TControl::CMHitTest(TMessage& AMessage) {
    AMessage.Result = HTCLIENT;
}

void TControl::ChangementAlignement(TObject*) {
    RequestAlign();
}

// --- TWinControl ------------------------------------------------------------------------------

KT_DEFINIR_MESSAGES(
    TWinControl, KT_MESSAGE(WM_PAINT, WMPaint), KT_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd),
    KT_MESSAGE(WM_SIZE, WMSize), KT_MESSAGE(WM_SETFOCUS, WMSetFocus),
    KT_MESSAGE(WM_KILLFOCUS, WMKillFocus), KT_MESSAGE(WM_KEYDOWN, WMKeyDown),
    KT_MESSAGE(WM_SYSKEYDOWN, WMKeyDown), KT_MESSAGE(WM_KEYUP, WMKeyUp),
    KT_MESSAGE(WM_SYSKEYUP, WMKeyUp), KT_MESSAGE(WM_CHAR, WMChar), KT_MESSAGE(WM_SYSCHAR, WMChar),
    KT_MESSAGE(WM_NCHITTEST, WMNCHitTest), KT_MESSAGE(WM_NCPAINT, WMNCPaint),
    KT_MESSAGE(CN_KEYDOWN, CNKeyDown), KT_MESSAGE(CN_SYSKEYDOWN, CNKeyDown),
    KT_MESSAGE(CN_CHAR, CNChar), KT_MESSAGE(CN_SYSCHAR, CNChar), KT_MESSAGE(CM_ENTER, CMEnter),
    KT_MESSAGE(CM_EXIT, CMExit), KT_MESSAGE(CM_COLORCHANGED, CMColorChanged),
    KT_MESSAGE(CM_FONTCHANGED, CMFontChanged), KT_MESSAGE(CM_SHOWINGCHANGED, CMShowingChanged),
    KT_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged),
    KT_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged), KT_MESSAGE(CM_BORDERCHANGED, CMBorderChanged),
    KT_MESSAGE(CM_SHOWHINTCHANGED, CMShowHintChanged), KT_MESSAGE(WM_CLOSE, WMCloseFenetre),
    KT_MESSAGE(WM_SETCURSOR, WMSetCursor))

TWinControl::TWinControl(TComponent* AOwner)
    : TControl(AOwner), FPadding(std::make_unique<TPadding>(this)),
      FBrush(std::make_unique<TBrush>()) {
    // The brush repeats the colour, and CMColorChanged keeps the two in step.
    FBrush->SetColor(FColor);
    FPadding->OnChange = [this](TObject* Sender) { ChangementPadding(Sender); };
}

TWinControl::~TWinControl() {
    Destroying();
    // Told while still a windowed control.
    FDestructionAnnoncee = true;
    Environnement().ControleDetruit(this);
    // The children go first, each leaving this list as it goes.
    while (!FControls.empty() || !FWinControls.empty()) {
        // Windowed children go before plain ones, the last first. The parent frees its children
        // whoever owns them; each is detached beforehand, so its destructor finds no parent to
        // leave.
        TControl* enfant =
            !FWinControls.empty() ? static_cast<TControl*>(FWinControls.back()) : FControls.back();
        RemoveControl(enfant);
        delete enfant;
    }
    // The base's destructor frees the handle without reaching this class's DestroyHandle: a
    // freed control must not be found by its handle.
    if (FHandle) Fenetres().erase(FHandle);
    if (FParent) FParent->RemoveControl(this);
    // FWidget is null before Liberer starts, so a call that comes back during the release finds no
    // widget to use.
    if (FWidget) Pairs().Liberer(this, std::exchange(FWidget, nullptr));
}

// One index covers both lists, plain controls first: with 2 plain and 3 windowed children, 1 is
// the last plain one, 2 the first windowed one, and 5 throws.
TControl* TWinControl::Controls(int32_t AIndex) const {
    const auto n = static_cast<int32_t>(FControls.size());
    if (AIndex < 0 || AIndex >= ControlCount())
        throw EListError(Format(u"Indice de liste hors limites (%d)", {AIndex}));
    if (AIndex < n) return FControls[static_cast<size_t>(AIndex)];
    return FWinControls[static_cast<size_t>(AIndex - n)];
}

int32_t TWinControl::ControlIndex(const TControl* AControl) const {
    for (int32_t i = 0; i < ControlCount(); ++i)
        if (Controls(i) == AControl) return i;
    return -1;
}

// A control contains itself. InsertControl relies on this walk to refuse a parent that lies inside
// the control being inserted.
bool TWinControl::ContainsControl(const TControl* AControl) const {
    for (const TControl* c = AControl; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

// Each list is searched from its end, where the topmost control is, and windowed children come
// first because their widgets lie over the surface that plain ones are painted on. APos is in this
// control's client coordinates.
TControl* TWinControl::ControlAtPos(const TPoint& APos, bool AAllowDisabled,
                                    bool AAllowWinControls) {
    auto touche = [&](TControl* c) {
        const TPoint p{APos.X - c->FLeft, APos.Y - c->FTop};
        return c->ClientRect().Contains(p) && c->FVisible && (c->FEnabled || AAllowDisabled) &&
               c->Perform(CM_HITTEST, 0, PointVersLParam(p.X, p.Y)) != 0;
    };
    if (AAllowWinControls)
        for (auto it = FWinControls.rbegin(); it != FWinControls.rend(); ++it)
            if (touche(*it)) return *it;
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it)
        if (touche(*it)) return *it;
    return nullptr;
}

// CM_CONTROLLISTCHANGE is sent before the lists change and CM_CONTROLCHANGE once the control is in
// place; RemoveControl sends them in the reverse order. Inserting null, itself or a child already
// here does nothing.
void TWinControl::InsertControl(TControl* AControl) {
    if (!AControl || AControl == this) return;
    if (AControl->FParent == this) return;
    // A loop of parents would make the climbs, such as ClientOrigin and ParentWindowControl, run
    // without end.
    if (auto* w = dynamic_cast<TWinControl*>(AControl); w && w->ContainsControl(this))
        throw EInvalidOperation(u"Un contrôle ne peut pas être son propre parent");
    Perform(CM_CONTROLLISTCHANGE, WPARAM(AControl), 1);
    auto* fenetre = dynamic_cast<TWinControl*>(AControl);
    if (fenetre) {
        FWinControls.push_back(fenetre);
        FTabList.push_back(fenetre);
    } else {
        FControls.push_back(AControl);
    }
    AControl->FParent = this;
    // A child that already has a peer is moved under this one's, which is created for it. A child
    // without one gets it now only if this control has its own; otherwise AdopterWidget will see
    // to it.
    if (fenetre && fenetre->FWidget) {
        Pairs().ParenterPair(fenetre->FWidget, Widget());
        fenetre->PlacerWidget();
    } else if (fenetre && FWidget) {
        fenetre->Widget();
    }
    // While the child is being read it does not take over the parent's colour, font and hint
    // setting, nor is it aligned here; its Loaded asks for the alignment.
    if (!AControl->EnEtat(csReading)) {
        AControl->Perform(CM_PARENTCOLORCHANGED, 0, 0);
        AControl->Perform(CM_PARENTFONTCHANGED, 0, 0);
        AControl->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
        if (fenetre)
            fenetre->UpdateShowing();
        else
            AControl->Invalidate();
        AlignerSiPossible(AControl);
    }
    Perform(CM_CONTROLCHANGE, WPARAM(AControl), 1);
}

void TWinControl::RemoveControl(TControl* AControl) {
    if (!AControl || AControl->FParent != this) return;
    Perform(CM_CONTROLCHANGE, WPARAM(AControl), 0);
    // Otherwise the next mouse move would send CM_MOUSELEAVE to a control that may have been
    // freed.
    if (FControleSouris == AControl) FControleSouris = nullptr;
    if (auto* fenetre = dynamic_cast<TWinControl*>(AControl)) {
        if (fenetre->FWidget) {
            // Qt treats a widget without a parent as a window of its own, so the peer is hidden
            // before it is detached.
            Pairs().MontrerPair(fenetre->FWidget, false);
            Pairs().ParenterPair(fenetre->FWidget, nullptr);
        }
        std::erase(FWinControls, fenetre);
        std::erase(FTabList, fenetre);
        fenetre->FShowing = false;
    } else {
        // Marked while FParent is still set, since Invalidate needs the parent's widget.
        AControl->Invalidate();
        std::erase(FControls, AControl);
    }
    std::erase(FOrdreAlignement, AControl);
    AControl->FParent = nullptr;
    Perform(CM_CONTROLLISTCHANGE, WPARAM(AControl), 0);
    // A parent being destroyed sheds its children one by one, and aligning the rest after each
    // would be wasted work.
    if (!EnEtat(csDestroying)) Realign();
}

void TWinControl::SetBorderWidth(int32_t AValue) {
    if (AValue == FBorderWidth) return;
    FBorderWidth = AValue;
    Perform(CM_BORDERCHANGED, 0, 0);
}

// Calls nest: each must be matched by an EnableAlign, and alignment resumes with the last one.
void TWinControl::DisableAlign() {
    ++FAlignLevel;
}

void TWinControl::EnableAlign() {
    if (FAlignLevel > 0) --FAlignLevel;
    // Runs the alignment that AlignerSiPossible noted while it was held back. A surplus call
    // leaves the level at 0.
    if (FAlignLevel == 0 && ControlState.Contient(csAlignmentNeeded)) Realign();
}

void TWinControl::Realign() {
    AlignerSiPossible(nullptr);
}

void TWinControl::AlignerSiPossible(TControl* AControl) {
    if (EnEtat(csDestroying)) return;
    // Only a note is left here. EnableAlign acts on it when the level returns to 0, and Loaded
    // realigns in any case.
    if (FAlignLevel != 0 || EnEtat(csLoading)) {
        ControlState.Inclure(csAlignmentNeeded);
        return;
    }
    // Children moved by the alignment ask for another through RequestAlign. With the level raised,
    // these requests only set the flag instead of starting again from within.
    DisableAlign();
    try {
        TRect r = ClientRect();
        AlignControls(AControl, r);
    } catch (...) {
        ControlState.Exclure(csAlignmentNeeded);
        EnableAlign();
        throw;
    }
    // The flag set by the children moved in this pass must go before EnableAlign, which would
    // otherwise take it for a pending request and align again.
    ControlState.Exclure(csAlignmentNeeded);
    EnableAlign();
}

void TWinControl::AlignControls(TControl* AControl, TRect& ARect) {
    Environnement().Alignement().AlignerControles(this, AControl, ARect);
}

void TWinControl::AdjustClientRect(TRect& ARect) {
    ARect = FPadding->AppliquerA(ARect);
}

void TWinControl::SetBordureNonCliente(const TRect& AInset) {
    if (AInset == FBordureNonCliente) return;
    FBordureNonCliente = AInset;
    Perform(CM_BORDERCHANGED, 0, 0);
}

// The non-client inset plus the border width, side by side: an inset of 1 and a border of 2 give
// 3. This is the offset between client coordinates and those of the widget.
TRect TWinControl::Encart() const {
    return {FBordureNonCliente.Left + FBorderWidth, FBordureNonCliente.Top + FBorderWidth,
            FBordureNonCliente.Right + FBorderWidth, FBordureNonCliente.Bottom + FBorderWidth};
}

// Starts at 0, 0 whatever the frame, and stops at an empty size: a width of 5 with insets of 3 on
// both sides gives 0, not -1.
TRect TWinControl::ClientRect() {
    const TRect e = Encart();
    return {0, 0, std::max(0, FWidth - e.Left - e.Right), std::max(0, FHeight - e.Top - e.Bottom)};
}

TPoint TWinControl::ClientOrigin() {
    const TRect e = Encart();
    // With a peer, Qt's own placement: the points of its events are in the same terms.
    if (FWidget) return Pairs().PairVersEcran(FWidget, {e.Left, e.Top});
    // Without a peer the origin is computed from the parent's, or from the host widget's place on
    // screen. The inset comes last, as the client area begins inside the frame.
    TPoint origine{FLeft, FTop};
    if (FParent)
        origine = FParent->ClientOrigin() + origine;
    else if (FParentWindow)
        origine = origine + Pairs().PairVersEcran(FParentWindow, {0, 0});
    return origine + TPoint{e.Left, e.Top};
}

void TWinControl::ChangeScale(int32_t AM, int32_t AD) {
    TControl::ChangeScale(AM, AD);
}

bool TWinControl::CanAutoSize(int32_t& ANewWidth, int32_t& ANewHeight) {
    return Environnement().Alignement().TailleAuto(this, ANewWidth, ANewHeight);
}

QWidget* TWinControl::Widget() {
    if (!FWidget) {
        FParametres = {};
        CreateParams(FParametres);
        CreerWidget();
        // A CreerWidget override that adopts nothing falls back on the standard peer, so CreateWnd
        // has a widget to work with.
        if (!FWidget) AdopterWidget(Pairs().CreerPair(this));
        CreateWnd();
    }
    return FWidget;
}

void TWinControl::CreateParams(TCreateParams& AParams) {
    AParams.Caption = FText;
    AParams.Style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    // A parent control makes a child window and no parent at all makes a popup; under a host
    // widget neither style is added.
    if (FParent)
        AParams.Style |= WS_CHILD;
    else if (!FParentWindow)
        AParams.Style |= WS_POPUP;
    if (FVisible) AParams.Style |= WS_VISIBLE;
    if (FTabStop) AParams.Style |= WS_TABSTOP;
    AParams.X = FLeft;
    AParams.Y = FTop;
    AParams.Width = FWidth;
    AParams.Height = FHeight;
    AParams.WindowClass.style = CS_DBLCLKS;
}

void TWinControl::CreerWidget() {
    AdopterWidget(Pairs().CreerPair(this));
}

// FWidget is set before anything else because asking for the parent's widget can come back here: a
// parent without a peer creates its own and then calls Widget on its children. This control must
// then already answer with its widget, or a second one would be made.
void TWinControl::AdopterWidget(QWidget* AWidget) {
    FWidget = AWidget;
    Pairs().Adopter(this, AWidget);
    if (FParent)
        Pairs().ParenterPair(AWidget, FParent->Widget());
    else if (FParentWindow)
        Pairs().ParenterPair(AWidget, FParentWindow);
    Pairs().ActiverPair(AWidget, FEnabled);
    PlacerWidget();
    // A peer without a parent is not shown at this point; Show and CMVisibleChanged do that.
    if (FParent || FParentWindow) Pairs().MontrerPair(AWidget, FVisible);
    // The children made before the peer get theirs now.
    for (TWinControl* enfant : FWinControls)
        enfant->Widget();
}

void TWinControl::AdopterWidgetInterieur(QWidget* AInterieur) {
    if (AInterieur == nullptr || FWidget == nullptr || AInterieur == FWidget) return;
    Pairs().AdopterInterieur(this, FWidget, AInterieur);
}

TWinControl* TWinControl::ControleDeWidget(const QWidget* AWidget) {
    return Pairs().ControleDeWidget(AWidget);
}

void TWinControl::PlacerWidget() {
    if (!FWidget) return;
    // Raised around the move, so that a geometry event arriving in the meantime can be told from
    // one that started outside.
    FPlacementEnCours = true;
    int32_t x = FLeft, y = FTop;
    if (FParent) {
        const TRect e = FParent->Encart();
        x += e.Left;
        y += e.Top;
    }
    Pairs().PlacerPair(FWidget, Bounds(x, y, FWidth, FHeight));
    FPlacementEnCours = false;
    // The clip depends on the new place in the parent, and that of the children on the new size,
    // so both follow the move.
    DecouperWidget();
    DecouperWidgetsEnfants();
}

void TWinControl::PlacerWidgetsEnfants() {
    // The zone is noted first because PlacerWidget clips each child against it anyway;
    // DecouperWidgetsEnfants then finds it unchanged and does not repeat the work.
    if (FWidget) FZoneDecoupe = ZoneEnfants();
    for (TWinControl* enfant : FWinControls)
        enfant->PlacerWidget();
}

// The part of the widget left to the children, in widget coordinates and from the peer's actual
// size. It requires a peer, which the callers check. It does not turn inside out: a width of 10
// with insets of 6 gives left 6 and right 6, which is empty.
TRect TWinControl::ZoneEnfants() const {
    const TRect e = Encart();
    const TSize taille = Pairs().BornesPair(FWidget).Size();
    return Rect(e.Left, e.Top, std::max(e.Left, taille.cx - e.Right),
                std::max(e.Top, taille.cy - e.Bottom));
}

void TWinControl::DecouperWidget() {
    if (!FWidget) return;
    TRect decoupe;
    if (FParent && FParent->FWidget && Pairs().ParentPair(FWidget) == FParent->FWidget) {
        const TRect e = FParent->Encart();
        // Without an inset Qt's own clipping to the parent is the system's.
        if (e.Left != 0 || e.Top != 0 || e.Right != 0 || e.Bottom != 0) {
            const TRect zone = FParent->ZoneEnfants();
            const TRect place = Pairs().BornesPair(FWidget);
            if (place.Left < zone.Left || place.Top < zone.Top || place.Right > zone.Right ||
                place.Bottom > zone.Bottom) {
                // The mask is in the child's own coordinates. With a zone from 3 to 97 and a child
                // from 90 to 120, it runs from 0 to 7, so only the first 7 columns stay visible.
                decoupe = Rect(std::max(zone.Left, place.Left) - place.Left,
                               std::max(zone.Top, place.Top) - place.Top,
                               std::min(zone.Right, place.Right) - place.Left,
                               std::min(zone.Bottom, place.Bottom) - place.Top);
                // An empty mask would mean none: a child wholly outside keeps one pixel,
                // outside itself.
                if (decoupe.Right <= decoupe.Left || decoupe.Bottom <= decoupe.Top)
                    decoupe = Rect(-1, -1, 0, 0);
            }
        }
    }
    // The last mask sent is remembered and an equal one is not sent again. A child back inside the
    // zone yields the empty rectangle, which lifts the clip.
    if (decoupe == FDecoupe) return;
    FDecoupe = decoupe;
    Pairs().DecouperPair(FWidget, decoupe);
}

void TWinControl::DecouperWidgetsEnfants() {
    if (!FWidget) return;
    const TRect zone = ZoneEnfants();
    if (zone == FZoneDecoupe) return;
    FZoneDecoupe = zone;
    for (TWinControl* enfant : FWinControls)
        enfant->DecouperWidget();
}

bool TWinControl::Showing() {
    return FShowing;
}

// Works from the parent down: each control derives its state from its parent's stored one, or from
// the peer's visibility when it has no parent. FShowing must therefore be up to date before the
// children are visited.
void TWinControl::UpdateShowing() {
    bool montre;
    if (FParent)
        montre = FVisible && FParent->Showing();
    else
        montre = FVisible && FWidget && Pairs().PairVisible(FWidget);
    if (FWidget && FParent) Pairs().MontrerPair(FWidget, FVisible);
    if (montre != FShowing) {
        FShowing = montre;
        Perform(CM_SHOWINGCHANGED, 0, 0);
    }
    // A copy, since the handlers called on the way may add or remove children.
    for (TWinControl* enfant : std::vector<TWinControl*>(FWinControls))
        enfant->UpdateShowing();
}

void TWinControl::SetParent(TWinControl* AParent) {
    TControl::SetParent(AParent);
}

void TWinControl::SetEnabled(bool AValue) {
    TControl::SetEnabled(AValue);
}

// A host widget that takes the place of a parent control. Without a peer it is only noted, for
// AdopterWidget to use; under a parent control it has no effect on the peer.
void TWinControl::SetParentWindow(QWidget* AParent) {
    FParentWindow = AParent;
    if (FWidget && !FParent) {
        Pairs().ParenterPair(FWidget, AParent);
        PlacerWidget();
        Pairs().MontrerPair(FWidget, FVisible);
        UpdateShowing();
    }
}

void TWinControl::Invalidate() {
    if (FWidget) Pairs().InvaliderPair(FWidget, nullptr);
}

void TWinControl::Update() {
    if (FWidget) Pairs().PeindreMaintenant(FWidget);
}

void TWinControl::Repaint() {
    Invalidate();
    Update();
}

// Reorders the windowed children's list and the peer together, so that hit testing agrees with
// what is on screen. The inherited version would search the list of plain controls.
void TWinControl::SetZOrder(bool ATopMost) {
    if (FParent) {
        auto& liste = FParent->FWinControls;
        const auto it = std::find(liste.begin(), liste.end(), this);
        if (it != liste.end()) {
            liste.erase(it);
            if (ATopMost)
                liste.push_back(this);
            else
                liste.insert(liste.begin(), this);
        }
    }
    if (FWidget) Pairs().OrdonnerPair(FWidget, ATopMost);
}

void TWinControl::SetParentBackground(bool AValue) {
    if (AValue == ParentBackground()) return;
    if (AValue)
        ControlStyle.Inclure(csParentBackground);
    else
        ControlStyle.Exclure(csParentBackground);
    Invalidate();
}

void TWinControl::SetTabStop(bool AValue) {
    if (AValue == FTabStop) return;
    FTabStop = AValue;
    Perform(CM_TABSTOPCHANGED, 0, 0);
}

int32_t TWinControl::TabOrder() const {
    if (!FParent) return -1;
    const auto& liste = FParent->FTabList;
    const auto it = std::find(liste.begin(), liste.end(), this);
    return it == liste.end() ? -1 : static_cast<int32_t>(it - liste.begin());
}

void TWinControl::SetTabOrder(int32_t AValue) {
    if (EnEtat(csLoading) || ControlState.Contient(csReadingState)) {
        // The siblings may not all be there yet, so the value read is kept aside; the parent's
        // Loaded sorts its list by it.
        FTabOrderLu = AValue;
        return;
    }
    const int32_t courant = TabOrder();
    if (courant < 0) return;
    auto& liste = FParent->FTabList;
    const auto n = static_cast<int32_t>(liste.size());
    // A target beyond the ends is brought back to them. The list is one shorter when the control
    // is put back, and n - 1 is then its end: moving A to 2 in A B C gives B C, then B C A.
    const int32_t cible = std::clamp(AValue, 0, n - 1);
    if (cible == courant) return;
    liste.erase(liste.begin() + courant);
    liste.insert(liste.begin() + cible, this);
}

// Depth first: each child is followed by its own descendants before the next sibling. The results
// are added to what AList already holds.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& AList) {
    for (TWinControl* c : FTabList) {
        AList.push_back(c);
        c->GetTabOrderList(AList);
    }
}

// Requires every level from this control up to the form to be visible and enabled; the form itself
// is not examined.
bool TWinControl::CanFocus() {
    TWinControl* forme = GetParentForm(this);
    if (!forme) return false;
    for (TControl* c = this; c && c != forme; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

void TWinControl::SetFocus() {
    Environnement().Focus().DonnerFocus(this);
}

bool TWinControl::Focused() {
    return Environnement().Focus().ControleFocus() == this;
}

TWinControl* TWinControl::FindNextControl(TWinControl* ACurControl, bool AGoForward,
                                          bool ACheckTabStop, bool ACheckParent) {
    std::vector<TWinControl*> liste;
    GetTabOrderList(liste);
    if (liste.empty()) return nullptr;
    const auto n = static_cast<int32_t>(liste.size());
    const auto it = std::find(liste.begin(), liste.end(), ACurControl);
    // An unknown starting control is replaced by the end that makes the first step wrap: forward
    // from n - 1 to the first, backward from 0 to the last.
    int32_t debut =
        it == liste.end() ? (AGoForward ? n - 1 : 0) : static_cast<int32_t>(it - liste.begin());
    int32_t i = debut;
    // The step comes before the test, so the starting control is looked at last and is returned
    // when it alone qualifies. A full turn without a match gives null.
    do {
        if (AGoForward) {
            if (++i == n) i = 0;
        } else {
            if (i == 0) i = n;
            --i;
        }
        TWinControl* c = liste[static_cast<size_t>(i)];
        if (c->CanFocus() && (!ACheckTabStop || c->TabStop()) &&
            (!ACheckParent || c->Parent() == this))
            return c;
    } while (i != debut);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* ACurControl, bool AGoForward, bool ACheckTabStop) {
    // Without the tab stop check the search is limited to direct children; with it, it covers all
    // descendants.
    if (TWinControl* c = FindNextControl(ACurControl, AGoForward, ACheckTabStop, !ACheckTabStop))
        c->SetFocus();
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}
void TWinControl::DoExit() {
    if (OnExit) OnExit(this);
}
void TWinControl::KeyDown(uint16_t& AKey, TShiftState AShift) {
    if (OnKeyDown) OnKeyDown(this, AKey, AShift);
}
void TWinControl::KeyPress(Char& AKey) {
    if (OnKeyPress) OnKeyPress(this, AKey);
}
void TWinControl::KeyUp(uint16_t& AKey, TShiftState AShift) {
    if (OnKeyUp) OnKeyUp(this, AKey, AShift);
}

LRESULT TWinControl::EnvoyerMessagePeer(uint32_t AMessage, WPARAM AWParam, LPARAM ALParam) {
    return Environnement().Pairs().Envoyer(this, AMessage, AWParam, ALParam);
}

// True means that the key is used up. The focus service sees it first, then the event. A handler
// swallows the key by setting it to 0, and another value is written back to WParam for whatever
// handles the message next.
bool TWinControl::DoKeyDown(TMessage& AMessage) {
    if (Environnement().Focus().ApercuToucheBas(this, AMessage)) return true;
    if (!ControlStyle.Contient(csNoStdEvents)) {
        auto touche = static_cast<uint16_t>(AMessage.WParam);
        KeyDown(touche, KeyDataToShiftState(AMessage.LParam));
        AMessage.WParam = touche;
        if (touche == 0) return true;
    }
    return false;
}

// Follows the same course as DoKeyDown for a character, with 0 again meaning swallowed.
bool TWinControl::DoKeyPress(TMessage& AMessage) {
    if (Environnement().Focus().ApercuCaractere(this, AMessage)) return true;
    if (!ControlStyle.Contient(csNoStdEvents)) {
        auto c = static_cast<Char>(AMessage.WParam);
        KeyPress(c);
        AMessage.WParam = c;
        if (c == 0) return true;
    }
    return false;
}

bool TWinControl::DoKeyUp(TMessage& AMessage) {
    if (Environnement().Focus().ApercuToucheHaut(this, AMessage)) return true;
    if (!ControlStyle.Contient(csNoStdEvents)) {
        auto touche = static_cast<uint16_t>(AMessage.WParam);
        KeyUp(touche, KeyDataToShiftState(AMessage.LParam));
        AMessage.WParam = touche;
        if (touche == 0) return true;
    }
    return false;
}

// Does no more than pass the request up; a container that shows one part at a time can override it
// to bring forward the part holding AControl.
void TWinControl::ShowControl(TControl* AControl) {
    (void)AControl;
    if (FParent) FParent->ShowControl(this);
}

void TWinControl::PaintWindow(TCanvas&) {}

void TWinControl::PaintControls(TCanvas& ACanvas, TControl* AFirst) {
    auto it = FControls.begin();
    // Painting starts at AFirst and goes on to the controls above it; an AFirst that is not in the
    // list selects none.
    if (AFirst) it = std::find(FControls.begin(), FControls.end(), AFirst);
    std::vector<TControl*> visibles;
    std::vector<TRect> zones;
    for (; it != FControls.end(); ++it) {
        if (!(*it)->FVisible) continue;
        visibles.push_back(*it);
        zones.push_back(Bounds((*it)->FLeft, (*it)->FTop, (*it)->FWidth, (*it)->FHeight));
    }
    // visibles and zones are filled together, so the index received for a zone also finds its
    // control. The canvas travels as a pointer in WParam, where the WM_PAINT handlers expect it.
    Pairs().PeindreZones(ACanvas, zones, [&visibles](size_t AIndice, TCanvas& ACanevas) {
        visibles[AIndice]->Perform(WM_PAINT, reinterpret_cast<WPARAM>(&ACanevas), 0);
    });
}

void TWinControl::EraseBackground(TCanvas& ACanvas) {
    // Controls that let the parent's background through are skipped on the way up, and the first
    // one with its own gives the colour. At the top the search stops whatever the style.
    TWinControl* source = this;
    while (source->ParentBackground() && source->FParent)
        source = source->FParent;
    ACanvas.Brush()->SetColor(source->FColor);
    ACanvas.Brush()->SetStyle(bsSolid);
    ACanvas.FillRect(ClientRect());
}

void TWinControl::BoundsChanged() {
    PlacerWidget();
}

void TWinControl::Loaded() {
    TControl::Loaded();
    // The tab order read while loading: the list sorted by it, the others after.
    std::stable_sort(FTabList.begin(), FTabList.end(), [](TWinControl* A, TWinControl* B) {
        // A negative value means that no order was read, and it sorts as the largest number. The
        // stable sort keeps insertion order between equals: children read as 2, none, 0 end up as
        // 0, 2, none.
        const int32_t a = A->FTabOrderLu < 0 ? INT32_MAX : A->FTabOrderLu;
        const int32_t b = B->FTabOrderLu < 0 ? INT32_MAX : B->FTabOrderLu;
        return a < b;
    });
    Realign();
}

// WParam carries a canvas, and a message without one is ignored. The control's own drawing comes
// first, then the plain children over it; windowed children have their own widgets.
void TWinControl::WMPaint(TMessage& AMessage) {
    auto* canevas = reinterpret_cast<TCanvas*>(AMessage.WParam);
    if (!canevas) return;
    PaintWindow(*canevas);
    PaintControls(*canevas, nullptr);
}

void TWinControl::WMEraseBkgnd(TMessage& AMessage) {
    auto* canevas = reinterpret_cast<TCanvas*>(AMessage.WParam);
    if (canevas) EraseBackground(*canevas);
    // Answers that the background is dealt with, even when no canvas came with the message.
    AMessage.Result = 1;
}

void TWinControl::WMSize(TMessage&) {
    // The children are aligned before Resize is raised, so that a handler finds them in their new
    // places.
    Realign();
    if (!EnEtat(csLoading)) Resize();
}

void TWinControl::WMSetFocus(TMessage&) {
    Environnement().Focus().FocusPeerChange(this, true);
}

void TWinControl::WMKillFocus(TMessage&) {
    Environnement().Focus().FocusPeerChange(this, false);
}

void TWinControl::WMKeyDown(TMessage& AMessage) {
    if (DoKeyDown(AMessage)) AMessage.Result = 1;
}

void TWinControl::WMKeyUp(TMessage& AMessage) {
    if (DoKeyUp(AMessage)) AMessage.Result = 1;
}

void TWinControl::WMChar(TMessage& AMessage) {
    if (DoKeyPress(AMessage)) AMessage.Result = 1;
}

// The client area, the border around it, or nowhere.
void TWinControl::WMNCHitTest(TMessage& AMessage) {
    const TPoint point = ScreenToClient(LParamVersPoint(AMessage.LParam));
    const TRect encart = Encart();
    // The whole window in client coordinates: a width of 100 with insets of 3 runs from -3 to 97.
    // The client area is tested first, so what remains of this rectangle is the border.
    const TRect fenetre{-encart.Left, -encart.Top, FWidth - encart.Left, FHeight - encart.Top};
    if (ClientRect().Contains(point))
        AMessage.Result = HTCLIENT;
    else if (fenetre.Contains(point))
        AMessage.Result = HTBORDER;
    else
        AMessage.Result = HTNOWHERE;
}

void TWinControl::WMSetCursor(TMessage& AMessage) {
    if (AMessage.Result != 0) return;
    // WndProc puts the control under the mouse in WParam, which lets a plain child show its cursor
    // through its parent's window.
    auto* sous = reinterpret_cast<TControl*>(AMessage.WParam);
    MontrerCurseur(sous ? sous->Cursor() : FCursor);
    AMessage.Result = 1;
}

void TWinControl::MontrerCurseur(TCursor ACurseur) {
    Environnement().Bulles().AppliquerCurseur(this, ACurseur);
}

void TWinControl::WMNCPaint(TMessage& AMessage) {
    auto* canevas = reinterpret_cast<TCanvas*>(AMessage.WParam);
    if (!canevas) return;
    // The border width is painted in the control's colour, the rest left to the unit
    // that draws the non-client area.
    canevas->Brush()->SetColor(FColor);
    canevas->Brush()->SetStyle(bsSolid);
    const TRect e = Encart();
    // Top and bottom strips take the full width and the side strips only the height between them,
    // so no corner is painted twice.
    canevas->FillRect({0, 0, FWidth, e.Top});
    canevas->FillRect({0, FHeight - e.Bottom, FWidth, FHeight});
    canevas->FillRect({0, e.Top, e.Left, FHeight - e.Bottom});
    canevas->FillRect({FWidth - e.Right, e.Top, FWidth, FHeight - e.Bottom});
}

void TWinControl::CNKeyDown(TMessage& AMessage) {
    AMessage.Result = Environnement().Focus().ToucheDialogue(this, AMessage) ? 1 : 0;
}

void TWinControl::CNChar(TMessage& AMessage) {
    AMessage.Result = Environnement().Focus().CaractereDialogue(this, AMessage) ? 1 : 0;
}

void TWinControl::CMEnter(TMessage&) {
    DoEnter();
}

void TWinControl::CMExit(TMessage&) {
    DoExit();
}

void TWinControl::CMColorChanged(TMessage&) {
    // The brush must follow before the repaint. The children are all told, but only those with
    // ParentColor set take the new colour, and windowed ones pass it on in turn.
    FBrush->SetColor(FColor);
    Invalidate();
    for (int32_t i = 0; i < ControlCount(); ++i)
        Controls(i)->Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TWinControl::CMFontChanged(TMessage&) {
    Invalidate();
    for (int32_t i = 0; i < ControlCount(); ++i)
        Controls(i)->Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TWinControl::CMShowHintChanged(TMessage&) {
    for (int32_t i = 0; i < ControlCount(); ++i)
        Controls(i)->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TWinControl::CMShowingChanged(TMessage&) {}

void TWinControl::CMEnabledChanged(TMessage&) {
    if (FWidget) Pairs().ActiverPair(FWidget, FEnabled);
}

void TWinControl::CMVisibleChanged(TMessage&) {
    // A window without a parent gets its peer when first made visible, but hiding one that has
    // none creates nothing. A child waits until its parent has a peer. UpdateShowing then shows or
    // hides the child's peer.
    if (!FParent) {
        if (FVisible)
            Pairs().MontrerPair(Widget(), true);
        else if (FWidget)
            Pairs().MontrerPair(FWidget, false);
    } else if (FVisible && FParent->FWidget) {
        Widget();
    }
    UpdateShowing();
}

void TWinControl::CMBorderChanged(TMessage&) {
    // A new inset moves the children within the widget although their Left and Top stay the same.
    // SetBounds would see no change and return, so the peers are placed again directly.
    PlacerWidgetsEnfants();
    Realign();
    Invalidate();
}

void TWinControl::CreateHandle() {
    TControl::CreateHandle();
    // The inherited step sets FHandle, so the entry can only be made after it; DestroyHandle takes
    // the entry out before the handle goes.
    Fenetres()[FHandle] = this;
}

void TWinControl::DestroyHandle() {
    if (FHandle) Fenetres().erase(FHandle);
    TControl::DestroyHandle();
}

void TWinControl::ChangementPadding(TObject*) {
    Realign();
}

void TWinControl::WndProc(TMessage& AMessage) {
    const uint32_t m = AMessage.Msg;
    if (m >= WM_MOUSEMOVE && m <= WM_MBUTTONDBLCLK) {
        const TPoint p = LParamVersPoint(AMessage.LParam);
        TControl* capture = Environnement().Capture().Capture();
        TControl* enfant = nullptr;
        // With the capture held by a plain child of this control, the message goes to that child
        // wherever the mouse is. A capture held elsewhere leaves enfant null, and this control
        // handles the message itself. Without capture the position decides, and disabled children
        // are passed over.
        if (capture && capture != this) {
            if (capture->Parent() == this && !dynamic_cast<TWinControl*>(capture)) enfant = capture;
        } else if (!capture) {
            enfant = ControlAtPos(p, false);
        }
        // Entering and leaving are followed only without capture, so a child holding the mouse is
        // not left while a button is down. The field changes before the two messages, and the old
        // child is told before the new one.
        if (m == WM_MOUSEMOVE && !capture && enfant != FControleSouris) {
            TControl* ancien = std::exchange(FControleSouris, enfant);
            if (ancien) ancien->Perform(CM_MOUSELEAVE, 0, 0);
            if (enfant) enfant->Perform(CM_MOUSEENTER, 0, 0);
        }
        // The window's cursor request: a handler may show its own cursor (and answer 1).
        if (m == WM_MOUSEMOVE)
            Perform(WM_SETCURSOR, reinterpret_cast<WPARAM>(enfant ? enfant : this),
                    PointVersLParam(HTCLIENT, WM_MOUSEMOVE));
        // The child receives the point in its own coordinates: 50, 40 here becomes 20, 30 for a
        // child at 30, 10. The message ends there, so this control's own mouse handlers do not see
        // it.
        if (enfant) {
            AMessage.Result = enfant->Perform(
                m, AMessage.WParam, PointVersLParam(p.X - enfant->FLeft, p.Y - enfant->FTop));
            return;
        }
    }
    TControl::WndProc(AMessage);
}

// --- TGraphicControl, TCustomControl ----------------------------------------------------------

namespace {

std::unique_ptr<TCanvas> CanevasMesure(TFont* AFont) {
    auto canevas = plateforme::CanevasDeMesure();
    canevas->SetFont(AFont);
    return canevas;
}

} // namespace

KT_DEFINIR_MESSAGES(TGraphicControl, KT_MESSAGE(WM_PAINT, WMPaint))

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}
TGraphicControl::~TGraphicControl() = default;

// During painting this is the canvas being painted on. At other times it is a measuring canvas,
// made once and kept; the font is set at each call because it may have changed since.
TCanvas* TGraphicControl::Canvas() {
    if (FCanvas) return FCanvas;
    if (!FCanevasMesure) FCanevasMesure = CanevasMesure(FFont.get());
    FCanevasMesure->SetFont(FFont.get());
    return FCanevasMesure.get();
}

void TGraphicControl::WMPaint(TMessage& AMessage) {
    auto* canevas = reinterpret_cast<TCanvas*>(AMessage.WParam);
    if (!canevas) return;
    canevas->SetFont(FFont.get());
    FCanvas = canevas;
    // FCanvas is borrowed for the length of Paint. It is cleared on an exception too, or Canvas
    // would go on handing out a canvas whose painting is over.
    try {
        Paint();
    } catch (...) {
        FCanvas = nullptr;
        throw;
    }
    FCanvas = nullptr;
}

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}
TCustomControl::~TCustomControl() = default;

TCanvas* TCustomControl::Canvas() {
    if (FCanvas) return FCanvas;
    if (!FCanevasMesure) FCanevasMesure = CanevasMesure(FFont.get());
    FCanevasMesure->SetFont(FFont.get());
    return FCanevasMesure.get();
}

void TCustomControl::PaintWindow(TCanvas& ACanvas) {
    // Paint starts with the control's own font and brush, whatever was drawn on this canvas
    // before.
    ACanvas.SetFont(FFont.get());
    ACanvas.SetBrush(FBrush.get());
    const TCanevasPeinture peinture(FCanvas, ACanvas);
    Paint();
}

// --- free functions ---------------------------------------------------------------------------

TControl* GetCaptureControl() {
    return Environnement().Capture().Capture();
}

void SetCaptureControl(TControl* AControl) {
    Environnement().Capture().DefinirCapture(AControl);
}

void TWinControl::WMCloseFenetre(TMessage& /*AMessage*/) {
    // The system destroys a top-level window that does not handle the message; the control
    // is its owner's to free, so its window only goes away.
    if (!FParent) SetVisible(false);
}

// Knows only the controls whose handle was made by CreateHandle and not yet destroyed; another
// handle gives null.
TWinControl* FindControl(HWND AHandle) {
    const auto it = Fenetres().find(AHandle);
    return it == Fenetres().end() ? nullptr : it->second;
}

TWinControl* GetParentForm(TControl* AControl) {
    return AControl ? AControl->ParentWindowControl() : nullptr;
}

TShiftState KeysToShiftState(WPARAM AKeys) {
    TShiftState s;
    if (AKeys & MK_SHIFT) s.Inclure(ssShift);
    if (AKeys & MK_CONTROL) s.Inclure(ssCtrl);
    if (AKeys & MK_LBUTTON) s.Inclure(ssLeft);
    if (AKeys & MK_RBUTTON) s.Inclure(ssRight);
    if (AKeys & MK_MBUTTON) s.Inclure(ssMiddle);
    // The mouse message's key flags have no bit for Alt, so its state is asked of the keyboard.
    if (Environnement().Pairs().Modificateurs().Alt) s.Inclure(ssAlt);
    return s;
}

TShiftState KeyDataToShiftState(LPARAM AKeyData) {
    TShiftState s;
    const plateforme::TModificateursClavier modificateurs = Environnement().Pairs().Modificateurs();
    if (modificateurs.Maj) s.Inclure(ssShift);
    if (modificateurs.Ctrl) s.Inclure(ssCtrl);
    // Bit 29 of a key message's data is set while Alt is held down; the data says nothing of Shift
    // and Ctrl, which come from the keyboard state.
    if (AKeyData & (LPARAM(1) << 29)) s.Inclure(ssAlt);
    return s;
}
