#pragma once
// A white hint window that an edit control keeps to show a tip next to its text caret.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"
#include "platform/vcl/Bulles.h"

class TInfoTipWindow : public THintWindow {
    KT_CLASSE(TInfoTipWindow, THintWindow)
public:
    // AControl: the edit control, which owns the window.
    explicit TInfoTipWindow(TControl* AControl);

    TControl* Control() const { return FControl; }
    // Shows AHint at APoint (screen pixels), at most 250 pixels (at 96 dpi) wide. A tip that
    // would pass ABounds' right edge goes above the point when it then stays below ABounds'
    // top, else below by the window's current height; the horizontal place never changes.
    // Gives the window's client origin.
    TPoint DisplayHint(const String& AHint, const TRect& ABounds, const TPoint& APoint);

private:
    TControl* FControl;
};
