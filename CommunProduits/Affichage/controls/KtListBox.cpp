/*
 * Gives the toolkit its list box, a pop-up list built on it, and a linker that exposes the pop-up
 * through the abstract drop-down interface. DropDown fills the list, works out its screen
 * rectangle, shows it and takes the focus; from then on WndProc turns mouse, key and focus
 * messages into Hide or CloseAccept. A lost focus closes the list in two steps: FocusPerdu posts
 * WM_FERMERLISTE, and WndProc hides the list when it arrives. FBoundsRect and FComboRect are the
 * shared state: the first pins the shown window, the second tells a click on the opener from one
 * elsewhere.
 */
#include "CommunProduits/Affichage/controls/KtListBox.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/ListesSurgissantes.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Themes.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TKtListBox, TCustomListBox)
KT_DEFINIR_CLASSE(TAutoCloseListBox, TKtListBox)
KT_DEFINIR_CLASSE(TAutoCloseListBoxAbstractLinker, TAbstractAutoCloseListBox)

namespace {

// Calls of Initialiser not yet matched by Finaliser: the style hook is registered on the first and
// withdrawn on the last.
int gInitialisations = 0;
constexpr uint32_t CS_SAVEBITS = 0x0800u;
constexpr uint16_t ToucheEntree = 13;
constexpr uint16_t ToucheEchap = 27;
constexpr TColor CouleurSurvol = static_cast<TColor>(0xE47501);

} // namespace

// --- TKtListBox -----------------------------------------------------------------------------

TKtListBox::TKtListBox(TComponent* AOwner) : TCustomListBox(AOwner) {
    KtControlsUtils::PreparerControle(this, KtJeuxCouleurs::StyleElementsBordure);
    KtJeuxCouleurs::InitialiserPoliceGras(Font(), clWindowText);
    SetColor(KtJeuxCouleurs::CouleurFondSaisie(false));
}

bool TKtListBox::DonnerFocusSiPossible() {
    return ::DonnerFocusSiPossible(this);
}

// --- TAutoCloseListBox ----------------------------------------------------------------------

TAutoCloseListBox::TAutoCloseListBox(TComponent* AOwner)
    : TKtListBox(AOwner), FHote(dynamic_cast<TWinControl*>(AOwner)) {
    SetVisible(false);
    ControlStyle.Inclure(csCaptureMouse);
    ControlStyle.Inclure(csClickEvents);
    // Fixed owner drawing gives one height to the rows, which DropDown sets, and sends their
    // painting through DrawItem.
    SetStyle(lbOwnerDrawFixed);
    SetExtendedSelect(false);
    FDropDownCount = 8;
}

void TAutoCloseListBox::CreateParams(TCreateParams& AParams) {
    TKtListBox::CreateParams(AParams);
    // As a pop-up the window is not clipped by its parent and is placed in screen coordinates,
    // hence the conversion in DropDown.
    AParams.Style |= WS_POPUP;
    AParams.WindowClass.style |= CS_DROPSHADOW | CS_SAVEBITS;
}

void TAutoCloseListBox::CreateWnd() {
    TKtListBox::CreateWnd();
    // Done here rather than in the constructor because it concerns the window, so a recreated
    // window is set up again.
    plateforme::RendreListeDeroulante(*this, [this](const TPoint& P) { PressionExterieure(P); });
}

void TAutoCloseListBox::DrawItem(int32_t AIndex, const TRect& ARect, TOwnerDrawState AState) {
    if (FOnDrawItem)
        FOnDrawItem(this, AIndex, ARect, AState);
    else
        TKtListBox::DrawItem(AIndex, ARect, AState);
    // No frame is drawn until the mouse has moved over the open list, since Survoler is what sets
    // FCadresSurvol.
    if (!FCadresSurvol || AIndex < FTopItem) return;
    // The hover frame, drawn with the item: the others' frames erase a former one.
    TCanvas* c = Canvas();
    c->Brush()->SetColor(AIndex == FItemSurvole ? CouleurSurvol
                                                : KtJeuxCouleurs::CouleurFondSaisie(false));
    c->FrameRect(ARect);
}

int32_t TAutoCloseListBox::ComputeWidth() {
    TCanvas* c = Canvas();
    const int32_t hauteur0 = c->TextHeight(u"0");
    const int32_t n = Items()->Count();
    // With no item to measure, an empty list is still five text heights wide.
    if (n == 0) return 5 * hauteur0;
    int32_t largeur = 0;
    for (int32_t i = 0; i < n; ++i)
        largeur = std::max(largeur, c->TextWidth(Items()->Strings(i)));
    // The scroll bar takes room only when there are more items than visible rows. With 10 items
    // for 8 rows, a widest text of 100, a bar of 17 and a text height of 14, the result is 100 +
    // 17 + 14 = 131.
    if (n > FDropDownCount)
        largeur += GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<uint32_t>(CurrentPPI()));
    return largeur + hauteur0;
}

void TAutoCloseListBox::DropDown(const TPoint& APos, const TStrings* AItems, int32_t ARefWidth,
                                 int32_t ARefHeight, int32_t AItemIndex) {
    TCanvas* c = Canvas();
    // The canvas must have the list's font before the row height is taken and before ComputeWidth
    // measures the items.
    c->SetFont(Font());
    const int32_t m = KtControlsUtils::MulDiv96(4, CurrentPPI());
    const int32_t h = c->TextHeight(u"0") + m;
    if (AItems != nullptr)
        Items()->Assign(const_cast<TStrings*>(AItems));
    else
        Items()->Clear();
    // APos is relative to the host's client area, while the pop-up is placed on the screen.
    // Without a host the origin is 0, 0.
    const TPoint origine = FHote != nullptr ? FHote->ClientOrigin() : TPoint{};
    const int32_t gauche = APos.X + origine.X;
    const int32_t haut = APos.Y + origine.Y;
    const int32_t largeur = std::max(ComputeWidth(), ARefWidth);
    // At most FDropDownCount rows are shown. With h = 18 and m = 4, 20 items and a limit of 8 give
    // a height of 18 * 8 + 4 = 148.
    const int32_t n = std::min(Items()->Count(), FDropDownCount);
    int32_t hauteur = h * n + m;
    int32_t t = haut + ARefHeight + 1;
    TMonitor* moniteur = (Screen != nullptr && FHote != nullptr)
                             ? Screen->MonitorFromWindow(FHote->Handle())
                             : nullptr;
    if (moniteur != nullptr) {
        const TRect zone = moniteur->WorkareaRect();
        const int32_t dessus = t - zone.Top;
        const int32_t dessous = zone.Bottom - t;
        // The list moves above only when it overflows below and there is more room above;
        // otherwise it stays below, shortened. With a work area from 0 to 1040, a reference at
        // 1000 of height 20 and a list of 148, t is 1021 and the bottom would be 1169. Room above
        // is 1021 against 19 below, so the list opens at 1000 - 148 = 852.
        if (t + hauteur > zone.Bottom) {
            hauteur = std::min(hauteur, std::max(dessus, dessous));
            if (dessus > dessous) {
                // Above the reference, the room ends at its top, not under it: the list
                // stays inside the work area.
                hauteur = std::min(hauteur, haut - zone.Top);
                t = haut - hauteur;
            }
        }
    }
    // Stored before the list is shown: once visible, SetBounds uses this rectangle whatever it is
    // given.
    FBoundsRect = Rect(gauche, t, gauche + largeur, t + hauteur);
    Perform(LB_SETITEMHEIGHT, 0, h);
    SetVisible(true);
    SetBoundsRect(FBoundsRect);
    SetItemIndex(AItemIndex);
    DonnerFocusSiPossible();
}

void TAutoCloseListBox::Hide() {
    // Cleared at each closing, so the opener's rectangle has to be set again for a later opening.
    // It also keeps the focus change below from being taken for a click on the opener.
    FComboRect = TRect{};
    // The focus moves while the list is still visible, so a WM_KILLFOCUS raised here goes through
    // FocusPerdu and posts WM_FERMERLISTE. That message then finds the list hidden, and WndProc
    // ignores it.
    if (Visible() && FHote != nullptr) ::DonnerFocusSiPossible(FHote);
    TKtListBox::Hide();
    FItemSurvole = -1;
    FCadresSurvol = false;
    if (FOnHide) FOnHide(this);
}

void TAutoCloseListBox::CloseAccept() {
    // Hiding comes first, so OnHide is called before OnCloseAccept and the accept handler runs
    // with the list closed.
    Hide();
    if (FOnCloseAccept) FOnCloseAccept(this);
}

void TAutoCloseListBox::MoveSelection(bool ADown) {
    const int32_t i = ItemIndex() + (ADown ? 1 : -1);
    // The selection stops at both ends instead of wrapping. From no selection (-1), up gives -2
    // and down gives 0, both brought to 0. The inner max keeps the upper bound from falling under
    // the lower one when the list is empty.
    SetItemIndex(std::clamp(i, 0, std::max(0, Count() - 1)));
}

void TAutoCloseListBox::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
    // Shown, the pop-up stays where it was opened.
    if (Visible())
        TKtListBox::SetBounds(FBoundsRect.Left, FBoundsRect.Top, FBoundsRect.Width(),
                              FBoundsRect.Height());
    else
        TKtListBox::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TAutoCloseListBox::PressionExterieure(const TPoint& APointEcran) {
    if (!Visible() || !Focused()) return;
    // The point of the press is kept during the focus change, so that FocusPerdu, reached through
    // WM_KILLFOCUS, judges that point and not the cursor's current position.
    FPressionConnue = true;
    FPointPression = APointEcran;
    // When the host cannot take the focus no focus loss will follow, so its handling is called
    // directly.
    if (FHote == nullptr || !::DonnerFocusSiPossible(FHote)) FocusPerdu();
    FPressionConnue = false;
}

void TAutoCloseListBox::FocusPerdu() {
    TPoint p = FPointPression;
    const bool connu = FPressionConnue || GetCursorPos(p);
    // FComboRect is in the host's client coordinates, so the screen point is converted before the
    // test.
    if (connu && FHote != nullptr && PtInRect(FComboRect, FHote->ScreenToClient(p))) {
        // The opener takes this click itself.
        ::DonnerFocusSiPossible(FHote);
        return;
    }
    // Posted rather than hidden at once, because this can run inside WM_KILLFOCUS and Hide moves
    // the focus itself.
    PostMessage(Handle(), KtListBox::WM_FERMERLISTE, 0, 0);
}

void TAutoCloseListBox::Survoler(const TPoint& APoint) {
    const int32_t item = ItemAtPos(APoint, true);
    // Mouse moves within one row cause no repaint. Off the rows the item is -1, which matches no
    // row, so the next painting leaves none highlighted.
    if (FCadresSurvol && item == FItemSurvole) return;
    FCadresSurvol = true;
    FItemSurvole = item;
    Invalidate();
}

void TAutoCloseListBox::WndProc(TMessage& AMessage) {
    // The base handles the message first, so the item index and the scroll position read below are
    // already up to date. A hidden list reacts to nothing further.
    TKtListBox::WndProc(AMessage);
    if (!Visible()) return;
    switch (AMessage.Msg) {
    case WM_KILLFOCUS:
        if (!Focused()) FocusPerdu();
        break;
    case WM_ACTIVATEAPP:
        Hide();
        break;
    case WM_NCLBUTTONDOWN:
        FNonClientDown = true;
        break;
    case WM_LBUTTONDOWN:
        FNonClientDown = false;
        break;
    case WM_LBUTTONUP:
        // A release that follows a press on the non-client area, such as the scroll bar, is not a
        // choice of item.
        if (!FNonClientDown) {
            CloseAccept();
            Hide();
        }
        break;
    case WM_KEYUP:
        if (AMessage.WParam == ToucheEntree) {
            CloseAccept();
            AMessage.WParam = 0;
        } else if (AMessage.WParam == ToucheEchap) {
            Hide();
            AMessage.WParam = 0;
        }
        break;
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
    case CM_VISIBLECHANGED:
        // Read again after the base has scrolled or shown the list; DrawItem frames no row above
        // it.
        FTopItem = TopIndex();
        break;
    case WM_MOUSEMOVE:
        Survoler(LParamVersPoint(AMessage.LParam));
        break;
    case KtListBox::WM_FERMERLISTE:
        Hide();
        break;
    default:
        break;
    }
}

// --- TAutoCloseListBoxAbstractLinker --------------------------------------------------------

namespace {
// Tells the linker when its list box goes with its owner before the linker does.
class TGardeListe : public TComponent {
public:
    // The guard holds a reference to the linker's own pointer, not a copy: clearing FListe in
    // Notification also clears the linker's FListBox.
    TGardeListe(TAutoCloseListBox*& AListe) : TComponent(nullptr), FListe(AListe) {
        FListe->FreeNotification(this);
    }
    ~TGardeListe() override {
        if (FListe != nullptr) FListe->RemoveFreeNotification(this);
    }

protected:
    void Notification(TComponent* AComponent, TOperation AOperation) override {
        TComponent::Notification(AComponent, AOperation);
        if (AOperation == opRemove && AComponent == FListe) FListe = nullptr;
    }

private:
    TAutoCloseListBox*& FListe;
};
} // namespace

TAutoCloseListBoxAbstractLinker::TAutoCloseListBoxAbstractLinker(TWinControl* AOwner)
    : FListBox(Creer<TAutoCloseListBox>(AOwner)) {
    FGarde = new TGardeListe(FListBox);
}

TAutoCloseListBoxAbstractLinker::~TAutoCloseListBoxAbstractLinker() {
    // The guard goes first and withdraws its notification request, so freeing the list no longer
    // calls back into it. If the owner has already destroyed the list, the pointer is null and
    // nothing is freed twice.
    TAutoCloseListBox* liste = FListBox;
    delete FGarde;
    if (liste != nullptr) FreeAndNil(liste);
}

TNotifyEvent TAutoCloseListBoxAbstractLinker::GetOnCloseAccept() {
    return FListBox->GetOnCloseAccept();
}
void TAutoCloseListBoxAbstractLinker::SetOnCloseAccept(TNotifyEvent AValue) {
    FListBox->SetOnCloseAccept(std::move(AValue));
}
TNotifyEvent TAutoCloseListBoxAbstractLinker::GetOnHide() {
    return FListBox->GetOnHide();
}
void TAutoCloseListBoxAbstractLinker::SetOnHide(TNotifyEvent AValue) {
    FListBox->SetOnHide(std::move(AValue));
}
TAbstractAutoCloseListBox::TDrawItemEvent TAutoCloseListBoxAbstractLinker::GetOnDrawItem() {
    return FListBox->GetOnDrawItem();
}
void TAutoCloseListBoxAbstractLinker::SetOnDrawItem(TDrawItemEvent AValue) {
    FListBox->SetOnDrawItem(std::move(AValue));
}
int32_t TAutoCloseListBoxAbstractLinker::GetItemIndex() {
    return FListBox->ItemIndex();
}
void TAutoCloseListBoxAbstractLinker::SetItemIndex(int32_t AValue) {
    FListBox->SetItemIndex(AValue);
}
TFont* TAutoCloseListBoxAbstractLinker::GetFont() {
    return FListBox->Font();
}
TCanvas* TAutoCloseListBoxAbstractLinker::GetCanvas() {
    return FListBox->Canvas();
}
void TAutoCloseListBoxAbstractLinker::SetDropDownCount(int32_t AValue) {
    FListBox->SetDropDownCount(AValue);
}
void TAutoCloseListBoxAbstractLinker::SetBoundsRect(const TRect& AValue) {
    FListBox->SetBoundsRectPopup(AValue);
}
void TAutoCloseListBoxAbstractLinker::SetComboRect(const TRect& AValue) {
    FListBox->SetComboRect(AValue);
}
bool TAutoCloseListBoxAbstractLinker::DroppedDown() {
    // After the owner has destroyed the list the pointer is null, and the answer is simply false.
    return FListBox != nullptr && FListBox->Visible();
}
void TAutoCloseListBoxAbstractLinker::Hide() {
    FListBox->Hide();
}
void TAutoCloseListBoxAbstractLinker::DropDown(const TPoint& APos, const TStrings* AItems,
                                               int32_t ARefWidth, int32_t ARefHeight,
                                               int32_t AItemIndex) {
    FListBox->DropDown(APos, AItems, ARefWidth, ARefHeight, AItemIndex);
}

// --- unit -------------------------------------------------------------------------------------

void KtListBox::Initialiser() {
    if (gInitialisations++ > 0) return;
    TCustomStyleEngine::RegisterStyleHook(TKtListBox::ClassInfo(),
                                          ClasseCrochetStyle<TListBoxStyleHook>());
}

void KtListBox::Finaliser() {
    // A call without a matching Initialiser does nothing, so the count cannot go below zero.
    if (gInitialisations == 0 || --gInitialisations > 0) return;
    TCustomStyleEngine::UnRegisterStyleHook(TKtListBox::ClassInfo(),
                                            ClasseCrochetStyle<TListBoxStyleHook>());
}
