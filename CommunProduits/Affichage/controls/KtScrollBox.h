#pragma once
// The toolkit's scroll box: the panel colour, no border, scroll bars only when the content
// passes the box, the wheel scrolling the vertical bar, scroll notifications, and one
// notification after a burst of resizes.

#include "platform/vcl/BarresDefilement.h"
#include "platform/vcl/Panneaux.h"

#include <cstdint>

// The window timer that waits for the end of a burst of resizes.
constexpr uintptr_t IdMinuteriePostResizeDefilement = 1;

class TKtScrollBox : public TScrollBox {
    KT_CLASSE(TKtScrollBox, TScrollBox)
    KT_TABLE_MESSAGES(TKtScrollBox)
public:
    explicit TKtScrollBox(TComponent* AOwner);
    ~TKtScrollBox() override;

    // The box scrolls itself by the wheel; a screen that zooms with it clears it.
    bool WheelScrolling = true;
    TScrollEvent OnHScroll;
    TScrollEvent OnVScroll;
    TNotifyEvent OnPostResize;

    void AdjustClientRect(TRect& ARect) override;
    void AlignControls(TControl* AControl, TRect& ARect) override;
    void ChangeScale(int32_t AM, int32_t AD) override;

protected:
    virtual void DoPostResize();
    void CreateWnd() override;
    bool DoMouseWheel(TShiftState AShift, int32_t AWheelDelta, TPoint AMousePos) override;

private:
    void AjusterBarres();
    void ArreterMinuterie();
    void TerminerPostResize();
    void NotifierDefilement(const TScrollEvent& AEvent, TMessage& AMessage);

    void WMHScroll(TMessage& AMessage);
    void WMVScroll(TMessage& AMessage);
    void WMSize(TMessage& AMessage);
    void WMTimer(TMessage& AMessage);
    void CMVisibleChanged(TMessage& AMessage);

    uint64_t FTimerResize = 0;
};

namespace KtScrollBox {

// The style hook of the scroll box, registered once however often it is asked.
void Initialiser();
void Finaliser();

} // namespace KtScrollBox
