#pragma once
// The viewer's text selection: the list of selected text pieces and the band computation that
// fills it from the anchor and the mouse point, over the rectangles of the last painting pass.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"

#include <cstdint>
#include <vector>

class THtmlDocument;

// One piece of selected text as laid out, and where it was drawn (document coordinates).
struct TRectTextInfo {
    String FTxtInfo;
    TRect FTxtRect;
};

// The selection: entries ordered by top, then left.
class TListTxtInfo {
public:
    std::vector<TRectTextInfo> Entrees;
    void Sort();
    void Clear() { Entrees.clear(); }
    size_t Count() const { return Entrees.size(); }
};

// The text pieces between AP1 (the anchor) and AP2 in a viewer AWidth wide: the end of the
// upper line from the upper point, the lines between whole, the start of the lower line up
// to the lower point; on one line, the pieces whose span meets the two points' span.
void CalculerSelection(const THtmlDocument& ADocument, int32_t AWidth, TPoint AP1, TPoint AP2,
                       TListTxtInfo& AList);
