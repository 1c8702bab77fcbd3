#pragma once
// The grid's painting of a cell record in its rectangle: the back and its look (total,
// hatching, input field), the record's picture elements on the left, right or centre (an
// in-cell control among them), then the painter of the record's kind, and the hint zones.
// A split cell paints its sub-cells; a deactivated cell ignores the record.

#include "lists/data/TypesListeKorva.h"
#include "platform/rtl/Geometrie.h"
#include "platform/vcl/AlignementTexte.h"

#include <cstdint>

class IGrilleCumuls;
class IGrilleImages;
class IGrillePeintre;
class TPeintresCellules;
class TPeintresCumuls;
class TPeintresHtml;
class TPeintresImages;
struct TElementInfo;

class TPeintreInfosCell {
public:
    TPeintreInfosCell(TPeintresCellules& APeintres, TPeintresImages& AImages,
                      TPeintresCumuls& ACumuls, TPeintresHtml& AHtml, IGrillePeintre& AGrille,
                      IGrilleImages& AGrilleImages, IGrilleCumuls& AGrilleCumuls);

    // Paints ACellule in its FCellRect. ACumulEditable: the record is painted on an editable
    // grouping line, whose back stays as already painted, and its text is bold.
    void DessinerInfosCell(TypeInfosCell& ACellule, TListOrmelDrawState AEtat, bool ACumulEditable);

private:
    // Paints one element in ARect by its side (left, right or centre); the rectangle used.
    TRect DessinerElement(const TElementInfo& AElement, const TRect& ARect, TAlignment AAlign,
                          TListOrmelDrawState AEtat, TColor AFond, int32_t APart, int32_t ACote);

    TPeintresCellules& FPeintres;
    TPeintresImages& FImages;
    TPeintresCumuls& FCumuls;
    TPeintresHtml& FHtml;
    IGrillePeintre& FGrille;
    IGrilleImages& FGrilleImages;
    IGrilleCumuls& FGrilleCumuls;
};
