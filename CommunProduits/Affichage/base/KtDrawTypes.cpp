/*
 * Fills the colour and shape records, compares check mark states and computes where a picture goes
 * in a rectangle. For a picture, DessinerPngDansRect asks RectPngDansRect for the place, which
 * passes the image's size to RectTailleDansRect; that one shrinks it and leaves the alignment to
 * RectAligne. Nothing is kept between calls.
 */
#include "CommunProduits/Affichage/base/KtDrawTypes.h"

#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "platform/vcl/Canevas.h"

TCtrlColors TCtrlColors::CreateMulti(TColor AFontColor, TColor AClientColor, TColor ABorderColor,
                                     TColor ABkgClr) {
    return TCtrlColors{AFontColor, AClientColor, ABorderColor, ABkgClr};
}

TCtrlColors TCtrlColors::CreateOne(TColor AColor, TColor ABkgClr) {
    return TCtrlColors{AColor, AColor, AColor, ABkgClr};
}

void TShapeInfos::CreateFull(TypeCharShape AShape, const String& AText,
                             const TCtrlColors& ACtrlColors, const String& AHint,
                             TypePerimetre APerimetre) {
    // The record is emptied before the arguments are read, so they must not refer to this record's
    // own fields.
    Reset();
    FShape = AShape;
    FText = AText;
    Colors = ACtrlColors;
    FHint = AHint;
    FPerimetre = APerimetre;
}

void TShapeInfos::Reset() {
    *this = TShapeInfos{};
}

// A field added to TEtatCoche must be compared here too, or a change in it alone would go
// unnoticed.
bool EtatsDessinCocheDifferents(const TEtatCoche& A, const TEtatCoche& B) {
    return A.Coche != B.Coche || A.Indetermine != B.Indetermine || A.Actif != B.Actif ||
           A.Survole != B.Survole || A.CadreNoir != B.CadreNoir || A.Rond != B.Rond;
}

TypeAlignTexte AlignTexteDe(TAlignment AAlignement) {
    switch (AAlignement) {
    case taRightJustify:
        return atDroite;
    case taCenter:
        return atCentre;
    default:
        return atGauche;
    }
}

namespace KtDrawTypes {

TRect RectAligne(int32_t AW, int32_t AH, const TRect& ARect, TAlignment AHorz,
                 TVerticalAlignment AVert) {
    TRect r = ARect;
    switch (AHorz) {
    case taLeftJustify:
        r.Right = r.Left + AW;
        break;
    case taRightJustify:
        r.Left = r.Right - AW;
        break;
    case taCenter: {
        // Equal margins: an odd difference leaves the rectangle one pixel wider.
        const int32_t a = (ARect.Width() - AW) / 2;
        // A width of 40 in a rectangle from 0 to 101 gives a = 30, so 30 to 71, 41 wide. An AW
        // larger than the rectangle makes the margin negative and overhangs both sides.
        r.Left = ARect.Left + a;
        r.Right = ARect.Right - a;
        break;
    }
    default:
        break;
    }
    switch (AVert) {
    case taAlignTop:
        r.Bottom = r.Top + AH;
        break;
    case taAlignBottom:
        r.Top = r.Bottom - AH;
        break;
    case taVerticalCenter:
        // Here the height stays exactly AH and the odd pixel goes below: 10 in 31 leaves 10 above
        // and 11 under.
        r.Top = ARect.Top + (ARect.Height() - AH) / 2;
        r.Bottom = r.Top + AH;
        break;
    default:
        break;
    }
    return r;
}

bool RectTailleDansRect(const TRect& ARect, const TSize& ATaille, TAlignment AHorz,
                        TVerticalAlignment AVert, TRect& ARectImage) {
    // This also keeps the divisions below from dividing by zero.
    if (ATaille.cx <= 0 || ATaille.cy <= 0 || ARect.Width() < 1 || ARect.Height() < 1) {
        ARectImage = TRect{ARect.Left, ARect.Top, ARect.Left, ARect.Bottom};
        return false;
    }
    int64_t w = ATaille.cx;
    int64_t h = ATaille.cy;
    // An image that fits keeps its size; it is never enlarged. Otherwise the width is limited
    // first, then the height, each time from the original proportions. An image of 200 x 100 in 80
    // x 30 becomes 80 x 40, then 60 x 30. The products are 64-bit so that large sizes don't
    // overflow.
    if (ARect.Width() < w) {
        w = ARect.Width();
        h = static_cast<int64_t>(ARect.Width()) * ATaille.cy / ATaille.cx;
    }
    if (ARect.Height() < h) {
        h = ARect.Height();
        w = static_cast<int64_t>(ARect.Height()) * ATaille.cx / ATaille.cy;
    }
    ARectImage = RectAligne(static_cast<int32_t>(w), static_cast<int32_t>(h), ARect, AHorz, AVert);
    return true;
}

bool RectPngDansRect(const TRect& ARect, const TKtPngImage* AImage, TAlignment AHorz,
                     TVerticalAlignment AVert, TRect& ARectImage) {
    // A null or empty image becomes a zero size, which RectTailleDansRect refuses.
    const TSize taille = AImage != nullptr && !AImage->Empty()
                             ? TSize{AImage->Width(), AImage->Height()}
                             : TSize{0, 0};
    return RectTailleDansRect(ARect, taille, AHorz, AVert, ARectImage);
}

TRect DessinerPngDansRect(TCanvas& ACanvas, const TRect& ARect, TKtPngImage* AImage,
                          TAlignment AHorz, TVerticalAlignment AVert) {
    TRect r;
    // Past this test AImage is known not to be null, which the code below relies on.
    if (!RectPngDansRect(ARect, AImage, AHorz, AVert, r)) {
        return r;
    }
    // Centring may leave the rectangle one pixel larger than the image: it is then drawn at
    // its own size, never blown up by that pixel.
    if (r.Width() >= AImage->Width() && r.Height() >= AImage->Height()) {
        // An image 40 wide centred in 101 gets a rectangle 41 wide and is drawn 40 wide from its
        // left edge.
        ACanvas.Draw(r.Left, r.Top, AImage);
    } else {
        ACanvas.StretchDraw(r, AImage);
    }
    return r;
}

} // namespace KtDrawTypes
