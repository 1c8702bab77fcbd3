/*
 * Keeps a list of captions and a selected index, and mirrors both into a Qt tab bar once the peer
 * exists. A user's click passes through ClicOnglet, which may be refused, moves the index and then
 * calls Change; program setters go straight to the index and the mirror. The page control does not
 * edit captions itself: it rebuilds them from its pages whenever a page comes, goes, moves, is
 * renamed or has its tab shown or hidden. Pages with hidden tabs are left out of the strip, so a
 * tab index and a page index can differ, and conversions between them count visible tabs only.
 */
#include "platform/vcl/Onglets.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/ChainesQt.h"
#include "platform/vcl/Panneaux.h"
#include "platform/vcl/Themes.h"

#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QWheelEvent>

#include <algorithm>

KT_DEFINIR_CLASSE(TCustomTabControl, TWinControl)
KT_DEFINIR_CLASSE(TTabControl, TCustomTabControl)
KT_DEFINIR_CLASSE(TPageControl, TCustomTabControl)
KT_DEFINIR_CLASSE(TTabSheet, TWinControl)

namespace {

// The frame between the control's edge and its pages, as the system's.
constexpr int32_t MargeCadre = 4;
// The strip's height before Qt's tab bar exists.
constexpr int32_t HauteurOngletsParDefaut = 21;

// Qt's tab bar: a press on another tab goes to the control, which asks OnChanging before
// it selects the tab itself; the wheel does not turn the pages.
class TBarreOngletsQt : public QTabBar {
public:
    TBarreOngletsQt(TCustomTabControl* AControle, QWidget* AParent)
        : QTabBar(AParent), FControle(AControle) {
        // The bar takes no keyboard focus; the tab stop is the control around it.
        setFocusPolicy(Qt::NoFocus);
        setExpanding(false);
        setDrawBase(true);
    }

protected:
    void mousePressEvent(QMouseEvent* AEvent) override {
        const int index = tabAt(AEvent->position().toPoint());
        // The press is not passed on to QTabBar, which would select the tab at once: if the change
        // is refused, the bar has not moved. Presses beside the tabs (index -1), on the current
        // tab or with another button keep Qt's handling.
        if (AEvent->button() == Qt::LeftButton && index >= 0 && index != currentIndex()) {
            AEvent->accept();
            FControle->ClicOnglet(index);
            return;
        }
        QTabBar::mousePressEvent(AEvent);
    }
    void wheelEvent(QWheelEvent* AEvent) override { AEvent->accept(); }

private:
    TCustomTabControl* FControle;
};

} // namespace

// --- TCustomTabControl --------------------------------------------------------------------------

struct TCustomTabControl::TEtat {
    // The bar is a child of the peer widget, so Qt deletes it along with the peer. QPointer then
    // turns null, which is what the tests on Barre rely on.
    QPointer<TBarreOngletsQt> Barre;
};

TCustomTabControl::TCustomTabControl(TComponent* AOwner)
    : TWinControl(AOwner), FEtat(std::make_unique<TEtat>()) {
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
}

TCustomTabControl::~TCustomTabControl() {
    // The bar's handler points here: it goes before this object does.
    delete FEtat->Barre.data();
}

// The base call comes first because the bar needs the peer as its parent. Captions and index may
// have been set before this point, so Synchroniser copies them in; placing and realigning follow
// because the strip's height now comes from the bar's size hint.
void TCustomTabControl::CreateWnd() {
    TWinControl::CreateWnd();
    FEtat->Barre = new TBarreOngletsQt(this, Widget());
    FEtat->Barre->show();
    Synchroniser();
    PlacerBarre();
    Realign();
}

void TCustomTabControl::SetTabHeight(int32_t AValue) {
    if (FTabHeight == AValue) return;
    // A negative height becomes 0, which means the natural height.
    FTabHeight = std::max(AValue, 0);
    PlacerBarre();
    Realign();
}

int32_t TCustomTabControl::HauteurOnglets() {
    if (FTabHeight > 0) return FTabHeight;
    return FEtat->Barre ? FEtat->Barre->sizeHint().height() : HauteurOngletsParDefaut;
}

// With a client area of 289 x 193 and a strip 21 high, the result is 4, 25, 285, 189. In a client
// area too small for strip and frame, right and bottom are raised to left and top, giving an empty
// rectangle instead of an inverted one.
TRect TCustomTabControl::DisplayRect() {
    const TRect client = ClientRect();
    TRect r{client.Left + MargeCadre, client.Top + HauteurOnglets() + MargeCadre,
            client.Right - MargeCadre, client.Bottom - MargeCadre};
    r.Right = std::max(r.Right, r.Left);
    r.Bottom = std::max(r.Bottom, r.Top);
    return r;
}

void TCustomTabControl::AdjustClientRect(TRect& ARect) {
    // The caller's rectangle is replaced, not narrowed: whatever it held is ignored.
    ARect = DisplayRect();
    TWinControl::AdjustClientRect(ARect);
}

void TCustomTabControl::Resize() {
    PlacerBarre();
    TWinControl::Resize();
}

void TCustomTabControl::SetTabIndex(int32_t AValue) {
    // An index out of range is ignored and the selection stays; -1 is accepted and means no tab.
    if (AValue < -1 || AValue >= static_cast<int32_t>(FOnglets.size())) return;
    FTabIndex = AValue;
    Synchroniser();
}

int32_t TCustomTabControl::IndexOfTabAt(int32_t X, int32_t Y) {
    if (!FEtat->Barre) return -1;
    return FEtat->Barre->tabAt(FEtat->Barre->mapFrom(Widget(), QPoint(X, Y)));
}

void TCustomTabControl::ClicOnglet(int32_t AIndex) {
    if (AIndex == FTabIndex || AIndex < 0 || AIndex >= static_cast<int32_t>(FOnglets.size()))
        return;
    if (!CanChange()) return;
    // The index moves before Change is called, because the page control's Change reads TabIndex to
    // find the page to show.
    FTabIndex = AIndex;
    Synchroniser();
    Change();
}

bool TCustomTabControl::CanChange() {
    bool accepter = true;
    if (OnChanging) OnChanging(this, accepter);
    return accepter;
}

void TCustomTabControl::Change() {
    if (OnChange) OnChange(this);
}

void TCustomTabControl::DefinirOnglets(const std::vector<String>& ACaptions) {
    FOnglets = ACaptions;
    // The selection is kept by position, not by caption. If index 3 was selected and two captions
    // remain, it becomes 1; with none left it becomes -1.
    if (FTabIndex >= static_cast<int32_t>(FOnglets.size()))
        FTabIndex = FOnglets.empty() ? -1 : static_cast<int32_t>(FOnglets.size()) - 1;
    Synchroniser();
}

void TCustomTabControl::Synchroniser() {
    TBarreOngletsQt* barre = FEtat->Barre;
    if (!barre) return;
    // Qt can move its current tab by itself while tabs are added or removed, so the bar's signals
    // stay blocked until this method returns.
    const QSignalBlocker blocage(barre);
    while (barre->count() > static_cast<int>(FOnglets.size()))
        barre->removeTab(barre->count() - 1);
    for (size_t i = 0; i < FOnglets.size(); ++i) {
        const QString texte = plateforme::VersQString(FOnglets[i]);
        if (static_cast<int>(i) < barre->count())
            barre->setTabText(static_cast<int>(i), texte);
        else
            barre->addTab(texte);
    }
    barre->setCurrentIndex(FTabIndex);
    // The strip's natural height comes with its first tab: the bar and the pages follow.
    if (barre->height() != HauteurOnglets()) {
        PlacerBarre();
        Realign();
    }
}

void TCustomTabControl::EraseBackground(TCanvas& ACanvas) {
    const plateforme::TPeintureSelonStyle selonStyle(plateforme::SuitLeStyle(this));
    TWinControl::EraseBackground(ACanvas);
}

void TCustomTabControl::PaintWindow(TCanvas& ACanvas) {
    const plateforme::TPeintureSelonStyle selonStyle(plateforme::SuitLeStyle(this));
    // The pane's raised frame under the strip, as the system's tab control draws it.
    const TRect client = ClientRect();
    TRect cadre{client.Left, client.Top + HauteurOnglets(), client.Right, client.Bottom};
    // A strip as tall as the client area leaves no pane to frame.
    if (cadre.Bottom <= cadre.Top) return;
    Frame3D(ACanvas, cadre, clBtnHighlight, cl3DDkShadow, 1);
    // As in the class library, Frame3D shrinks the rectangle by the width it drew, so this second
    // call draws the inner ring.
    Frame3D(ACanvas, cadre, cl3DLight, clBtnShadow, 1);
}

void TCustomTabControl::PlacerBarre() {
    if (FEtat->Barre) FEtat->Barre->setGeometry(0, 0, Width(), HauteurOnglets());
}

// --- TTabControl --------------------------------------------------------------------------------

TTabControl::TTabControl(TComponent* AOwner)
    : TCustomTabControl(AOwner), FTabs(std::make_unique<TStringList>()) {
    FTabs->OnChange = [this](TObject* Sender) { TabsChanged(Sender); };
}

TTabControl::~TTabControl() {
    // The list is destroyed after this body; without its handler it can no longer call back into
    // an object being torn down.
    FTabs->OnChange = nullptr;
}

TStrings* TTabControl::Tabs() const {
    return FTabs.get();
}

void TTabControl::TabsChanged(TObject*) {
    std::vector<String> captions;
    for (int32_t i = 0; i < FTabs->Count(); ++i)
        captions.push_back(FTabs->Strings(i));
    // Read before DefinirOnglets replaces the captions. Adding a first caption to an empty strip
    // moves the index from -1 to 0; adding a second one leaves it at 0.
    const bool premier = Onglets().empty() && TabIndex() < 0;
    DefinirOnglets(captions);
    // The system's tab control selects its first tab.
    if (premier && !captions.empty()) SetTabIndex(0);
}

// --- TPageControl -------------------------------------------------------------------------------

TPageControl::TPageControl(TComponent* AOwner) : TCustomTabControl(AOwner) {}

TPageControl::~TPageControl() {
    // The pages are freed with the children, after this object's list is gone.
    for (TTabSheet* page : FPages)
        page->FPageControl = nullptr;
    // With their back pointers cleared above, the pages' destructors skip RetirerPage and do not
    // touch this list.
    FPages.clear();
    FActivePage = nullptr;
}

TTabSheet* TPageControl::Pages(int32_t AIndex) const {
    if (AIndex < 0 || AIndex >= PageCount())
        throw EListError(Format(u"Indice de liste hors limites (%d)", {AIndex}));
    return FPages[static_cast<size_t>(AIndex)];
}

void TPageControl::SetActivePage(TTabSheet* APage) {
    if (APage && APage->FPageControl != this) return;
    MontrerPage(APage);
}

int32_t TPageControl::ActivePageIndex() const {
    return FActivePage ? FActivePage->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(int32_t AValue) {
    // An index out of range becomes null, so no page is shown.
    SetActivePage(AValue >= 0 && AValue < PageCount() ? FPages[static_cast<size_t>(AValue)]
                                                      : nullptr);
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* ACurPage, bool AGoForward, bool ACheckTabVisible) {
    if (FPages.empty()) return nullptr;
    const int32_t n = PageCount();
    int32_t debut = ACurPage ? ACurPage->PageIndex() : -1;
    // Without a current page, the start is chosen so that the first step lands on the first page
    // going forward (n - 1 wraps to 0) or on the last going back (0 wraps to n - 1).
    if (debut < 0) debut = AGoForward ? n - 1 : 0;
    int32_t i = debut;
    // The n steps end on the starting page itself, so it is returned when no other page qualifies.
    // With three pages, going forward from index 2 tries 0, 1, then 2.
    for (int32_t pas = 0; pas < n; ++pas) {
        i = AGoForward ? (i + 1) % n : (i + n - 1) % n;
        TTabSheet* page = FPages[static_cast<size_t>(i)];
        if (!ACheckTabVisible || page->FTabVisible) return page;
    }
    return nullptr;
}

void TPageControl::SelectNextPage(bool AGoForward, bool ACheckTabVisible) {
    TTabSheet* page = FindNextPage(FActivePage, AGoForward, ACheckTabVisible);
    if (!page || page == FActivePage || !CanChange()) return;
    MontrerPage(page);
    // The base method is called directly: the page is already shown, and this class's own Change
    // would look it up again from the tab index.
    TCustomTabControl::Change();
}

void TPageControl::Change() {
    // The user's tab: its page shows, then OnChange.
    if (TTabSheet* page = PageDOnglet(TabIndex())) MontrerPage(page);
    TCustomTabControl::Change();
}

void TPageControl::AlignControls(TControl* AControl, TRect& ARect) {
    // The pages fill the display rectangle; the other children align as usual.
    TRect affichage = ARect;
    // Works on a copy, so the base alignment below still receives the caller's rectangle. Hidden
    // pages are sized too and already fit when they are shown.
    AdjustClientRect(affichage);
    for (TTabSheet* page : FPages)
        if (page->BoundsRect() != affichage)
            page->SetBounds(affichage.Left, affichage.Top, affichage.Width(), affichage.Height());
    TCustomTabControl::AlignControls(AControl, ARect);
}

void TPageControl::KeyDown(uint16_t& AKey, TShiftState AShift) {
    // The base goes first: if it sets AKey to 0, the pages do not turn.
    TCustomTabControl::KeyDown(AKey, AShift);
    // Ctrl+Tab and Ctrl+Shift+Tab turn the pages, as the system's.
    if (AKey == VK_TAB && AShift.Contient(ssCtrl)) {
        SelectNextPage(!AShift.Contient(ssShift));
        AKey = 0;
    }
}

void TPageControl::InsererPage(TTabSheet* APage) {
    FPages.push_back(APage);
    // Set before the page is shown, since the sheet's TabIndex returns -1 without it. Both
    // branches below end by rebuilding the tabs.
    APage->FPageControl = this;
    if (!FActivePage && APage->FTabVisible)
        MontrerPage(APage);
    else
        ActualiserOnglets();
    Realign();
}

void TPageControl::RetirerPage(TTabSheet* APage) {
    TTabSheet* suivante = nullptr;
    if (APage == FActivePage) {
        // Looked up before the erase, because the search starts from the leaving page's index.
        // With A, B, C and C active, it wraps to A; if only the leaving page qualifies, none
        // follows.
        suivante = FindNextPage(APage, true, true);
        if (suivante == APage) suivante = nullptr;
    }
    FPages.erase(std::remove(FPages.begin(), FPages.end(), APage), FPages.end());
    APage->FPageControl = nullptr;
    if (APage == FActivePage) {
        // Cleared first so that MontrerPage does not see the leaving page as the old one: it is
        // neither hidden nor sent OnHide, and it may be in its destructor.
        FActivePage = nullptr;
        MontrerPage(suivante);
    } else
        ActualiserOnglets();
}

// The inverse of TTabSheet::TabIndex. With pages A, B, C and B's tab hidden, tab 1 is C, whose
// page index is 2.
TTabSheet* TPageControl::PageDOnglet(int32_t ATabIndex) const {
    if (ATabIndex < 0) return nullptr;
    int32_t i = 0;
    for (TTabSheet* page : FPages) {
        if (!page->FTabVisible) continue;
        if (i++ == ATabIndex) return page;
    }
    return nullptr;
}

void TPageControl::ActualiserOnglets() {
    std::vector<String> captions;
    for (TTabSheet* page : FPages)
        if (page->FTabVisible) captions.push_back(page->Caption());
    DefinirOnglets(captions);
    // Must follow DefinirOnglets, because SetTabIndex checks its range against the new captions.
    // An active page whose tab is hidden gives -1.
    SetTabIndex(FActivePage ? FActivePage->TabIndex() : -1);
}

void TPageControl::MontrerPage(TTabSheet* APage) {
    TTabSheet* ancienne = FActivePage;
    if (APage != ancienne) {
        // Set before the handlers run, so OnShow and OnHide already see the new active page. The
        // new page is shown before the old one is hidden; showing the same page again only
        // refreshes the tabs.
        FActivePage = APage;
        if (APage) {
            APage->BringToFront();
            APage->SetVisible(true);
            if (APage->OnShow) APage->OnShow(APage);
        }
        if (ancienne) {
            ancienne->SetVisible(false);
            if (ancienne->OnHide) ancienne->OnHide(ancienne);
        }
    }
    ActualiserOnglets();
}

// --- TTabSheet ----------------------------------------------------------------------------------

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
    // A sheet starts hidden; its page control shows it when it becomes the active page.
    SetVisible(false);
    SetColor(clBtnFace);
}

TTabSheet::~TTabSheet() {
    if (FPageControl) FPageControl->RetirerPage(this);
}

void TTabSheet::EraseBackground(TCanvas& ACanvas) {
    const plateforme::TPeintureSelonStyle selonStyle(plateforme::SuitLeStyle(this));
    TWinControl::EraseBackground(ACanvas);
}

void TTabSheet::SetParent(TWinControl* AParent) {
    if (AParent == Parent()) return;
    // The old control drops the sheet before the parent changes, and the new one takes it only
    // afterwards, because inserting may show the page and realigns the control. Under any other
    // kind of parent, or none, the sheet has no page control.
    if (FPageControl) FPageControl->RetirerPage(this);
    TWinControl::SetParent(AParent);
    if (auto* pages = dynamic_cast<TPageControl*>(AParent)) pages->InsererPage(this);
}

int32_t TTabSheet::PageIndex() const {
    if (!FPageControl) return -1;
    const auto& pages = FPageControl->FPages;
    return static_cast<int32_t>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int32_t AValue) {
    if (!FPageControl) return;
    auto& pages = FPageControl->FPages;
    // This sheet is in the list, so the upper bound is at least 0. After the erase the list is one
    // shorter, and the highest index inserts at its end: in A, B, C, moving A to 99 gives B, C, A.
    AValue = std::clamp(AValue, 0, static_cast<int32_t>(pages.size()) - 1);
    pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
    pages.insert(pages.begin() + AValue, this);
    FPageControl->ActualiserOnglets();
}

int32_t TTabSheet::TabIndex() const {
    if (!FPageControl || !FTabVisible) return -1;
    int32_t i = 0;
    for (const TTabSheet* page : FPageControl->FPages) {
        if (page == this) return i;
        if (page->FTabVisible) ++i;
    }
    return -1;
}

void TTabSheet::SetTabVisible(bool AValue) {
    if (FTabVisible == AValue) return;
    FTabVisible = AValue;
    // Hiding the active page's tab leaves that page active and visible; only the tab index drops
    // to -1.
    if (FPageControl) FPageControl->ActualiserOnglets();
}

void TTabSheet::SetText(const String& AValue) {
    // The text is stored first, because the rebuild reads it back through Caption.
    TWinControl::SetText(AValue);
    if (FPageControl) FPageControl->ActualiserOnglets();
}
