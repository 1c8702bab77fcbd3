#pragma once
// The tab control and the page control with its tab sheets. The strip of tabs is Qt's own
// tab bar inside our peer; the pages are our windowed children placed by us in the display
// rectangle under the strip. A click on a tab asks OnChanging first, then OnChange; a
// change made by the program raises neither, as the class library's.

#include "platform/vcl/Controles.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TStrings;
class TStringList;
class TTabSheet;

using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

class TCustomTabControl : public TWinControl {
    KT_CLASSE(TCustomTabControl, TWinControl)
public:
    // 289 x 193, a tab stop.
    explicit TCustomTabControl(TComponent* AOwner);
    ~TCustomTabControl() override;

    // The strip's height; 0: the height the tabs' font asks for.
    int32_t TabHeight() const { return FTabHeight; }
    void SetTabHeight(int32_t AValue);
    // The selected tab among the shown tabs (-1: none). Set by the program: no event.
    int32_t TabIndex() const { return FTabIndex; }
    void SetTabIndex(int32_t AValue);
    // The rectangle under the strip where pages go (the client less the frame).
    TRect DisplayRect();
    // The strip's height now.
    int32_t HauteurOnglets();
    // The shown tab under a client point; -1 when none.
    int32_t IndexOfTabAt(int32_t X, int32_t Y);

    TTabChangingEvent OnChanging;
    TNotifyEvent OnChange;

    // The user clicked tab AIndex: CanChange, then the selection and Change. Platform use.
    void ClicOnglet(int32_t AIndex);

protected:
    // OnChanging; false keeps the tab.
    virtual bool CanChange();
    // After the user changed the tab: OnChange.
    virtual void Change();
    void CreateWnd() override;
    void AdjustClientRect(TRect& ARect) override;
    void Resize() override;
    void PaintWindow(TCanvas& ACanvas) override;
    // The background in the style's colours when the control follows it.
    void EraseBackground(TCanvas& ACanvas) override;
    // The captions of the shown tabs have changed: the strip follows.
    void DefinirOnglets(const std::vector<String>& ACaptions);
    const std::vector<String>& Onglets() const { return FOnglets; }

private:
    struct TEtat;
    void Synchroniser();
    void PlacerBarre();

    std::unique_ptr<TEtat> FEtat;
    std::vector<String> FOnglets;
    int32_t FTabHeight = 0;
    int32_t FTabIndex = -1;
};

// A strip of tabs without pages: Tabs are its captions.
class TTabControl : public TCustomTabControl {
    KT_CLASSE(TTabControl, TCustomTabControl)
public:
    explicit TTabControl(TComponent* AOwner);
    ~TTabControl() override;
    TStrings* Tabs() const;

private:
    void TabsChanged(TObject* Sender);
    std::unique_ptr<TStringList> FTabs;
};

class TPageControl : public TCustomTabControl {
    KT_CLASSE(TPageControl, TCustomTabControl)
public:
    explicit TPageControl(TComponent* AOwner);
    ~TPageControl() override;

    int32_t PageCount() const { return static_cast<int32_t>(FPages.size()); }
    // EListError outside 0 .. PageCount - 1.
    TTabSheet* Pages(int32_t AIndex) const;
    TTabSheet* ActivePage() const { return FActivePage; }
    // Shows that page (null: none) and selects its tab; a page of another control is
    // refused. No event.
    void SetActivePage(TTabSheet* APage);
    int32_t ActivePageIndex() const;
    void SetActivePageIndex(int32_t AValue);
    // The next (or previous) page after ACurPage, wrapping, among those whose tab shows
    // when ACheckTabVisible; null when none.
    TTabSheet* FindNextPage(TTabSheet* ACurPage, bool AGoForward, bool ACheckTabVisible);
    // As the user's Ctrl+Tab: with ACheckTabVisible, CanChange and Change around it.
    void SelectNextPage(bool AGoForward, bool ACheckTabVisible = true);

protected:
    void Change() override;
    void AlignControls(TControl* AControl, TRect& ARect) override;
    void KeyDown(uint16_t& AKey, TShiftState AShift) override;

private:
    friend class TTabSheet;
    void InsererPage(TTabSheet* APage);
    void RetirerPage(TTabSheet* APage);
    // The tabs from the pages whose tab shows; the selection follows the active page.
    void ActualiserOnglets();
    void MontrerPage(TTabSheet* APage);
    TTabSheet* PageDOnglet(int32_t ATabIndex) const;

    std::vector<TTabSheet*> FPages;
    TTabSheet* FActivePage = nullptr;
};

class TTabSheet : public TWinControl {
    KT_CLASSE(TTabSheet, TWinControl)
public:
    explicit TTabSheet(TComponent* AOwner);
    ~TTabSheet() override;

    TPageControl* PageControl() const { return FPageControl; }
    // A page of that control (its parent too), last in its order.
    void SetPageControl(TPageControl* AValue) { SetParent(AValue); }
    void SetParent(TWinControl* AParent) override;
    // Its place among its control's pages (-1 without one).
    int32_t PageIndex() const;
    void SetPageIndex(int32_t AValue);
    // Its place among the shown tabs (-1 when its tab is hidden or it has no control).
    int32_t TabIndex() const;
    bool TabVisible() const { return FTabVisible; }
    // A hidden tab's page can still be made active by the program, as the class library's.
    void SetTabVisible(bool AValue);
    int32_t ImageIndex = -1;
    void SetText(const String& AValue) override;

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;

protected:
    // The background in the style's colours when the control follows it.
    void EraseBackground(TCanvas& ACanvas) override;

private:
    friend class TPageControl;
    TPageControl* FPageControl = nullptr;
    bool FTabVisible = true;
};
