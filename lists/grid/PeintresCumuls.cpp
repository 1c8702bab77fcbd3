/*
 * Draws the grouping lines, total cells and titles of the grid, taking colours from the cell
 * painters' table and handing text, images and exported cells on to the cell and image painters. A
 * picture variant first lays its background by calling the plain painter with an empty text, then
 * places picture and caption over it. Results are the rectangles used, and a zero-width one at the
 * cell's left stands for no text. The title font must be on the canvas before a caption is
 * measured, so the title methods apply it themselves. Brush, pen and font are shared canvas state
 * that stays changed after a call.
 */
#include "lists/grid/PeintresCumuls.h"

#include "CommunProduits/Affichage/base/KtDrawTessFont.h"
#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/RoutinesCouleurs.h"
#include "lists/grid/PeintresCellules.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Images.h"

#include <algorithm>

namespace {

// Keeps the top and bottom but gives no width, so a painter that wrote nothing still reports where
// its cell is.
TRect RectVideAGauche(const TRect& ARect) {
    return TRect{ARect.Left, ARect.Top, ARect.Left, ARect.Bottom};
}

// The state comes in by value, so removing the selection here leaves the caller's state as it was.
TListOrmelDrawState EtatSansSelection(TListOrmelDrawState AEtat) {
    AEtat.Exclure(gdSelected);
    return AEtat;
}

} // namespace

TPeintresCumuls::TPeintresCumuls(TPeintresCellules& APeintres, TPeintresImages& AImages,
                                 IGrillePeintre& AGrille, IGrilleCumuls& ACumuls)
    : FPeintres(APeintres), FImages(AImages), FGrille(AGrille), FCumuls(ACumuls) {}

// Asked of the grid at each use rather than kept, because the canvas can be the export one, the
// substitute or the bitmap's from one paint to the next. The result is dereferenced at once, so
// the grid must have a canvas whenever a painter runs.
TCanvas& TPeintresCumuls::Canvas() {
    return *FGrille.GetCanvas();
}

// ---------------------------------------------------------------------------------------------
// Grouping lines

bool TPeintresCumuls::NiveauCumulColore(int32_t ANiveau, int32_t ANombre) {
    // Levels count from 0: with three levels, 0 to 2 are coloured and 3 is not. A count of zero or
    // less sets no limit, so the level then always passes.
    return ANiveau < ANombre || ANombre <= 0;
}

// Selection wins over everything, then the number of levels picks the group of colours and the
// level picks one inside it. The other methods get their grouping background here, so a change of
// palette belongs in this one place.
TColor TPeintresCumuls::CouleurFondCumul(TListOrmelDrawState AEtat, int32_t ANiveau,
                                         int32_t ANombre) {
    if (AEtat.Contient(gdSelected)) return FPeintres.CouleurSelectionCourante();
    // Only -1 asks the grid for its number of levels; another value, zero included, is used as
    // given.
    const int32_t n = ANombre == -1 ? FCumuls.NombreNiveauxCumul() : ANombre;
    if (!NiveauCumulColore(ANiveau, n)) {
        // A level beyond the coloured ones looks like an ordinary cell that can't be edited. The
        // flag is added to the local copy of the state only.
        AEtat.Inclure(gdNotEditable);
        return FPeintres.CouleurFondEtat(AEtat);
    }
    // Index 0 serves one or two levels, and also a count of zero or less.
    int32_t indice = 0;
    // Six levels or more use entries 5 to 9, three to five levels use entries 1 to 4. Levels 0 and
    // 1 share a colour because of the lower clamp: with six levels, level 0 and level 1 both give
    // 5 and level 5 gives 9; with four, level 3 gives 3. The upper clamp keeps deeper levels
    // inside the ten entries.
    if (n >= 6)
        indice = 5 + std::clamp(ANiveau, 1, 5) - 1;
    else if (n >= 3)
        indice = 1 + std::clamp(ANiveau, 1, 4) - 1;
    return FPeintres.Couleur(TPeintresCellules::ccNiveauxCumul + indice);
}

// Outside a selection the font colour has no table entry: it is worked out by contrast with the
// background, so it follows a theme change without further care. ANombre is passed on untouched,
// since -1 is resolved by CouleurFondCumul.
TColor TPeintresCumuls::CouleurPoliceCumul(TListOrmelDrawState AEtat, int32_t ANiveau,
                                           int32_t ANombre) {
    if (AEtat.Contient(gdSelected)) return clHighlightText;
    return CouleurTexteContrastee(CouleurFondCumul(AEtat, ANiveau, ANombre));
}

// Fills the band, then writes the text on one line over it. An AFontColor of 0 means the
// contrasting colour is chosen here, whereas the total painters use clNone for that purpose.
TRect TPeintresCumuls::DrawStdCumul(const TRect& ARect, const String& ATexte,
                                    TListOrmelDrawState AEtat, int32_t ANiveau, int32_t ANombre,
                                    TAlignment AHAlign, TFontStyles AStyle, TColor AFontColor) {
    TRect resultat = RectVideAGauche(ARect);
    // The export gets the colours of the unselected line, so the file doesn't depend on what is
    // selected on screen.
    const TListOrmelDrawState sans = EtatSansSelection(AEtat);
    if (FPeintres.EstVirtuel()) {
        FPeintres.AjouterTexteExport(resultat, 0, ATexte, AStyle,
                                     CouleurPoliceCumul(sans, ANiveau, ANombre),
                                     CouleurFondCumul(sans, ANiveau, ANombre));
        return resultat;
    }
    TCanvas& canvas = Canvas();
    const TColor fond = CouleurFondCumul(AEtat, ANiveau, ANombre);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(fond);
    canvas.FillRect(ARect);
    canvas.Font()->SetColor(AFontColor == 0 ? CouleurPoliceCumul(AEtat, ANiveau, ANombre)
                                            : AFontColor);
    canvas.Font()->SetStyle(AStyle);
    // The picture variant relies on this exit: it passes no text and wants just the background and
    // the font colour.
    if (ATexte.empty()) return resultat;
    // The clear brush lets the text be drawn without filling behind it. The solid brush in the
    // band's colour is put back afterwards, so the canvas is left the same way as on the exit for
    // an empty text.
    canvas.Brush()->SetStyle(bsClear);
    resultat = FPeintres.DessinerTexteCellule(ARect, ATexte, TListOrmelDrawState{},
                                              FPeintres.MargeCellule(), AHAlign, taVerticalCenter,
                                              AStyle, otLigneUnique | otSansEllipse);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(fond);
    return resultat;
}

// The background must come first, as its fill would cover the picture. Its rectangle is dropped:
// the answer is that of the picture and caption drawn in the second step, in bold.
TImageEtTexte TPeintresCumuls::DrawPicCumul(const TRect& ARect, TGraphic* AImage,
                                            TAlignment APicHAlign, TVerticalAlignment APicVAlign,
                                            TListOrmelDrawState AEtat, const String& ATexte,
                                            int32_t ANiveau, int32_t ANombre,
                                            TAlignment ATxtAlign) {
    DrawStdCumul(ARect, {}, AEtat, ANiveau, ANombre, ATxtAlign, {fsBold}, 0);
    return FImages.DessinerImageEtTexte(ARect, AImage, TypeInfoChar{}, TShapeInfos{}, APicHAlign,
                                        APicVAlign, AEtat, ATexte, ATxtAlign, {fsBold},
                                        TColor(0x000000), bsClear, true);
}

// The grouping colour is passed as the band of the editable cell. The font colour comes from the
// cell's state, not from the contrast with the band as in DrawStdCumul.
TRect TPeintresCumuls::DrawEditableCumul(const TRect& ARect, const String& ATexte,
                                         TListOrmelDrawState AEtat, TAlignment AHAlign,
                                         int32_t ANiveau, int32_t ANombre, TFontStyles AStyle) {
    return FPeintres.DessinerCelluleSaisissable(
        ARect, ATexte, AEtat, CouleurFondCumul(AEtat, ANiveau, ANombre), AHAlign,
        FPeintres.CouleurPoliceEtat(AEtat, TColor(0x000000)), AStyle);
}

// Works in two passes like DrawPicCumul, with the editable look as background. The first pass has
// no text, so AStyle matters for the caption alone, where bold is added to it.
TImageEtTexte TPeintresCumuls::DrawPicEditableCumul(const TRect& ARect, TGraphic* AImage,
                                                    TAlignment APicHAlign,
                                                    TVerticalAlignment APicVAlign,
                                                    TListOrmelDrawState AEtat, const String& ATexte,
                                                    TAlignment AHAlign, int32_t ANiveau,
                                                    int32_t ANombre, TFontStyles AStyle) {
    DrawEditableCumul(ARect, {}, AEtat, AHAlign, ANiveau, ANombre, AStyle);
    TFontStyles style = AStyle;
    style.Inclure(fsBold);
    return FImages.DessinerImageEtTexte(ARect, AImage, TypeInfoChar{}, TShapeInfos{}, APicHAlign,
                                        APicVAlign, AEtat, ATexte, AHAlign, style, TColor(0x000000),
                                        bsClear, true);
}

// ---------------------------------------------------------------------------------------------
// Totals

TCouleursTotal TPeintresCumuls::CouleursTotal(TListOrmelDrawState AEtat,
                                              TypeTotalStyle AStyle) const {
    // Uses the selection colour stored by PrendreCouleurSelection, which therefore has to run
    // before a paint; the grouping lines ask for the current one instead.
    if (AEtat.Contient(gdSelected)) return {FPeintres.FCouleurSelection, clHighlightText};
    // A style owns four consecutive entries, three bands then the font. Style 1 starts at 21 + 4 =
    // 25, so its second band is 26 and its font 28. The clamp keeps the last index at 32, just
    // before the shade colours.
    const int32_t base = TPeintresCellules::ccTotaux + 4 * std::clamp<int32_t>(AStyle, 0, 2);
    // gdAlternate1 wins if both band flags are set; with neither, the third band is used.
    const int32_t bande = AEtat.Contient(gdAlternate1) ? 0 : AEtat.Contient(gdAlternate2) ? 1 : 2;
    return {FPeintres.Couleur(base + bande), FPeintres.Couleur(base + 3)};
}

// The answer tells whether the cell has the total look, not whether something was painted: it is
// also true on a canvas without device, where the fill is skipped.
bool TPeintresCumuls::RemplirFondCumul(const TypeInfosCell& ACellule, const TRect& ARect,
                                       TListOrmelDrawState AEtat) {
    if (ACellule.FLookCell != lcTotal) return false;
    TColor fond = CouleursTotal(AEtat, ACellule.FTotalStyle).Fond;
    // Zero means no custom colour. Any other value replaces the selection colour as well as the
    // band.
    if (ACellule.FCustomBkgColor != 0) fond = ACellule.FCustomBkgColor;
    if (!FPeintres.EstVirtuel()) {
        TCanvas& canvas = Canvas();
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(fond);
        canvas.FillRect(ARect);
    }
    return true;
}

// The selection and band come from CouleursTotal, and a font colour other than clNone replaces
// only the font part, even on a selected cell.
TRect TPeintresCumuls::DrawTotalCell(const TRect& ARect, const String& ATexte,
                                     TListOrmelDrawState AEtat, TAlignment AHAlign,
                                     TypeTotalStyle ATotal, TFontStyles AStyle, TColor AFontColor,
                                     TVerticalAlignment AVAlign) {
    const int32_t marge = FPeintres.MargeCellule();
    TCouleursTotal couleurs = CouleursTotal(AEtat, ATotal);
    if (AFontColor != clNone) couleurs.Police = AFontColor;
    TRect resultat = RectVideAGauche(ARect);
    // This call doubles as the test for a canvas without device: when it answers false, nothing
    // was exported and the cell is drawn below.
    if (FPeintres.AjouterTexteExport(resultat, marge, ATexte, AStyle, couleurs.Police,
                                     couleurs.Fond))
        return resultat;
    TCanvas& canvas = Canvas();
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(couleurs.Fond);
    canvas.FillRect(ARect);
    canvas.Font()->SetColor(couleurs.Police);
    return FPeintres.DessinerTexteCellule(ARect, ATexte, AEtat, marge, AHAlign, AVAlign, AStyle,
                                          otSansEllipse);
}

// With clNone the font follows the cell's state, not the font entry of the total style; only the
// background is taken from CouleursTotal.
TRect TPeintresCumuls::DrawEditableTotalCell(const TRect& ARect, const String& ATexte,
                                             TListOrmelDrawState AEtat, TAlignment AHAlign,
                                             TypeTotalStyle ATotal, TFontStyles AStyle,
                                             TColor AFontColor) {
    const TColor police =
        AFontColor == clNone ? FPeintres.CouleurPoliceEtat(AEtat, clNone) : AFontColor;
    return FPeintres.DessinerCelluleSaisissable(
        ARect, ATexte, AEtat, CouleursTotal(AEtat, ATotal).Fond, AHAlign, police, AStyle);
}

// ---------------------------------------------------------------------------------------------
// Titles

TColor TPeintresCumuls::CouleurFondTitre() const {
    return FPeintres.Couleur(TPeintresCellules::ccFondTitre);
}

TColor TPeintresCumuls::CouleurPoliceTitre() const {
    return FPeintres.Couleur(TPeintresCellules::ccPoliceTitre);
}

TColor TPeintresCumuls::CouleurCadre() const {
    return FPeintres.Couleur(TPeintresCellules::ccCadre);
}

void TPeintresCumuls::AppliquerPoliceTitre() {
    TFont* police = Canvas().Font();
    police->SetName(String(KtJeuxCouleurs::PolicesParType[KtJeuxCouleurs::fontDefault]));
    // Zoom level 1 is the base size, and each level above adds one to it: level 3 gives the
    // default size plus 2.
    police->SetSize(KtJeuxCouleurs::TaillesParType[KtJeuxCouleurs::fontDefault] +
                    FCumuls.NiveauZoom() - 1);
    police->SetStyle({fsBold});
}

// Lays the background, the optional frame and then the caption. With ACouleursPerso false,
// APolice, AFond and AStyle are ignored and the caption is bold in the table's title colours.
// DessinerTitreImage also calls it with an empty text to get the background alone.
TRect TPeintresCumuls::DrawTitleExt(const TRect& ARect, const String& ATexte, TColor ACadre,
                                    TAlignment AHAlign, TVerticalAlignment AVAlign,
                                    bool ACouleursPerso, TColor APolice, TColor AFond,
                                    TFontStyles AStyle) {
    AppliquerPoliceTitre();
    TRect resultat = RectVideAGauche(ARect);
    // The export always gets the standard title colours and bold, whatever custom colours were
    // asked for.
    if (FPeintres.AjouterTexteExport(resultat, FPeintres.MargeCellule(), ATexte, {fsBold},
                                     CouleurPoliceTitre(), CouleurFondTitre()))
        return resultat;
    TCanvas& canvas = Canvas();
    // Shrinks as the frame is laid, so that the caption is placed inside the frame and not in the
    // whole cell.
    TRect r = ARect;
    TFontStyles style{fsBold};
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Pen()->SetWidth(1);
    if (ACouleursPerso) {
        const TColor fond = AFond == clNone ? CouleurFondTitre() : AFond;
        canvas.Brush()->SetColor(fond);
        canvas.FillRect(r);
        // The custom frame is a line set 2 pixels in, followed by 2 more pixels of margin: a 100
        // by 20 cell leaves 92 by 12 for the caption. The brush still holds the background colour,
        // so the rectangle's inside keeps it.
        if (ACadre != clNone) {
            r.Inflate(-2, -2);
            canvas.Pen()->SetColor(ACadre);
            canvas.Rectangle(r);
            r.Inflate(-2, -2);
        }
        canvas.Font()->SetColor(APolice == clNone ? CouleurPoliceTitre() : APolice);
        style = AStyle;
    } else {
        // The standard frame is made of nested fills, from the outside in: one pixel of ACadre,
        // one of the fixed line colour, then the title background. A 100 by 20 cell leaves 96 by
        // 16. The order matters, as each fill covers the middle of the one before.
        if (ACadre != clNone) {
            canvas.Pen()->SetColor(ACadre);
            canvas.Brush()->SetColor(ACadre);
            canvas.Rectangle(r);
            r.Inflate(-1, -1);
            canvas.Brush()->SetColor(FPeintres.FCouleurTraitFixe);
            canvas.FillRect(r);
            r.Inflate(-1, -1);
        }
        canvas.Brush()->SetColor(CouleurFondTitre());
        canvas.FillRect(r);
        canvas.Font()->SetColor(CouleurPoliceTitre());
    }
    if (ATexte.empty()) return resultat;
    canvas.Brush()->SetStyle(bsClear);
    resultat = FPeintres.DessinerTexteCellule(r, ATexte, TListOrmelDrawState{gdFixed}, -1, AHAlign,
                                              AVAlign, style, 0);
    canvas.Brush()->SetStyle(bsSolid);
    return resultat;
}

// Chooses between the long and the short caption, then draws it centred. Without a short caption
// the long one is used even if it overflows.
TRect TPeintresCumuls::DrawTitle(const TRect& ARect, const String& ALong, const String& ACourt,
                                 bool ACouleursPerso, TColor ACadre, TColor APolice, TColor AFond,
                                 TFontStyles AStyle) {
    const String* texte = &ALong;
    if (!ACourt.empty()) {
        // A title with no long caption shows its short one rather than nothing.
        if (ALong.empty())
            texte = &ACourt;
        else {
            // The extent depends on the canvas font, so measuring before this call would compare
            // the cell with text in the font of the last cell painted.
            AppliquerPoliceTitre();
            const TSize taille = Canvas().TextExtent(ALong);
            const bool calcul = FPeintres.EstCalculTaille();
            // While sizes are being computed, the cell's present size is no guide. The long
            // caption is then kept if goColSizing is off, and the short one is taken if it is on,
            // whether or not the long one would fit.
            const bool garder = calcul && !FGrille.GetOptions().Contient(goColSizing);
            if (!garder && (taille.cy > ARect.Height() || taille.cx > ARect.Width() || calcul))
                texte = &ACourt;
        }
    }
    return DrawTitleExt(ARect, *texte, ACadre, taCenter, taVerticalCenter, ACouleursPerso, APolice,
                        AFond, AStyle);
}

// The three picture titles differ only in the source they fill in. Here the glyph and the shape
// stay empty, and a null AImage makes DessinerImageTitre fall through to the shape.
TImageEtTexte TPeintresCumuls::DrawPicTitle(const TRect& ARect, TGraphic* AImage,
                                            TPicTextPosition APosition, const String& ALong,
                                            const String& ACourt) {
    return DessinerTitreImage(ARect, AImage, TypeInfoChar{}, TShapeInfos{}, APosition, ALong,
                              ACourt);
}

TImageEtTexte TPeintresCumuls::DrawTessFontTitle(const TRect& ARect, const TypeInfoChar& AGlyphe,
                                                 TPicTextPosition APosition, const String& ALong,
                                                 const String& ACourt) {
    // Works on a copy, since the glyph is const and two of its colours may need a default: the
    // base colour for an overlay not filled in, the title font colour for clNone.
    TypeInfoChar glyphe = AGlyphe;
    if (!KtDrawTessFont::SuperpositionRemplie(glyphe))
        glyphe.InfoSuperposition.SuperposClr = fcBaseColor;
    if (glyphe.FontColor == clNone) glyphe.FontColor = CouleurPoliceTitre();
    return DessinerTitreImage(ARect, nullptr, glyphe, TShapeInfos{}, APosition, ALong, ACourt);
}

TImageEtTexte TPeintresCumuls::DrawShapeTitle(const TRect& ARect, const TShapeInfos& AForme,
                                              TPicTextPosition APosition, const String& ALong,
                                              const String& ACourt) {
    // Copied so that a clNone font colour can be replaced by the title's.
    TShapeInfos forme = AForme;
    if (forme.Colors.FFontColor == clNone) forme.Colors.FFontColor = CouleurPoliceTitre();
    return DessinerTitreImage(ARect, nullptr, TypeInfoChar{}, forme, APosition, ALong, ACourt);
}

// Draws whichever source is present: the image first, then an initialized glyph, and the shape
// when there is neither. On a canvas without device nothing is drawn and the zone comes back
// whole, so the caller can still place the caption beside it.
TRect TPeintresCumuls::DessinerImageTitre(const TRect& ARect, TGraphic* AImage,
                                          const TypeInfoChar& AGlyphe, const TShapeInfos& AForme,
                                          TAlignment AHAlign) {
    if (FPeintres.EstVirtuel()) return ARect;
    if (AImage || !AGlyphe.Initialized()) {
        int32_t largeur = 0;
        if (!AImage) {
            const int32_t h = FImages.HauteurForme(ARect, taVerticalCenter);
            largeur = FImages.LargeurFormeMesuree(AForme, h);
            // Shapes other than the two rectangles are held to a width no greater than their
            // height; a rectangle may keep its full measured width.
            if (AForme.FShape != csRect && AForme.FShape != csRoundRect)
                largeur = std::min(largeur, h);
        }
        return FImages.DessinerImageSeule(ARect, AImage, AGlyphe, AForme, largeur, AHAlign,
                                          taVerticalCenter, TListOrmelDrawState{gdFixed});
    }
    // On the title's back, which decides the glyph's outline.
    return FImages.DrawTessFontType(ARect, AGlyphe, TListOrmelDrawState{gdFixed}, AHAlign,
                                    taVerticalCenter, CouleurFondTitre());
}

// Lays out a picture and a caption in a title. The caption is measured first; if both don't fit,
// it is shortened, then wrapped or dropped, and only then are the two zones placed according to
// the position. RectTexte stays without width when no caption is drawn.
TImageEtTexte TPeintresCumuls::DessinerTitreImage(const TRect& ARect, TGraphic* AImage,
                                                  const TypeInfoChar& AGlyphe,
                                                  const TShapeInfos& AForme,
                                                  TPicTextPosition APosition, const String& ALong,
                                                  const String& ACourt) {
    TImageEtTexte res;
    res.RectTexte = RectVideAGauche(ARect);
    res.RectImage = RectVideAGauche(ARect);
    const int32_t s = FPeintres.EspaceTitre();
    DrawTitleExt(ARect, {}, clNone, taCenter, taVerticalCenter, false, clNone, clNone, {});
    String legende = ALong.empty() ? ACourt : ALong;
    const int32_t largeur = ARect.Width();
    const int32_t hauteur = ARect.Height();
    TPicTextPosition position = APosition;
    // Width and height of the caption, then width reserved for the picture. A glyph or shape gets
    // a square as high as the text; an image gets its own width, cut to the cell's.
    int32_t w = 0, h = 0, p = 0;
    if (!legende.empty()) {
        AppliquerPoliceTitre();
        TSize taille = Canvas().TextExtent(legende);
        w = taille.cx;
        h = taille.cy;
        p = AImage ? std::min(AImage->Width(), largeur) : h;
        // The export never shortens a caption. On screen, with a width of 100, a gap of 3 and a
        // picture of 16, a caption of 90 needs 109 and the title is marked as compressed; a short
        // one of 40 needs 59 and fits, but the mark stays.
        if (!FPeintres.EstVirtuel() && largeur < w + s + p) {
            res.Compresse = true;
            if (!ALong.empty() && !ACourt.empty()) {
                legende = ACourt;
                taille = Canvas().TextExtent(legende);
                w = taille.cx;
                h = taille.cy;
                // The picture's square follows the height of the new caption; an image keeps its
                // width.
                if (!AImage) p = h;
            }
            if (largeur < w + s + p) {
                // What is left for the caption beside the picture and one gap: 100 - 3 - 16 = 81
                // in the same example.
                const int32_t place = largeur - s - p;
                // The grid's text height, measured here while the grid has not set it yet.
                int32_t hauteurTexte = FPeintres.FTailleChiffre.cy;
                if (hauteurTexte <= 0) hauteurTexte = Canvas().TextHeight(u"0");
                if (place < 2 * hauteurTexte) {
                    // No room for a readable caption: the picture alone, centred.
                    legende.clear();
                    // This position makes the code at the end centre the picture, whatever side
                    // was asked for.
                    position = ptpCenterPicRightTxt;
                } else if (2 * h < hauteur && h < place) {
                    // The cell is more than two text lines high, so the caption can wrap. Its
                    // width becomes that of the wrapped block, which the centred positions below
                    // need in order to centre caption and picture together.
                    const TRect enveloppe =
                        DessinerTexteXY(Canvas(), 0, 0, place, legende, atGauche, {fsBold}, 0);
                    w = enveloppe.Width();
                    h = std::min(enveloppe.Height(), hauteur);
                }
            }
        }
    }

    if (!legende.empty()) {
        const int32_t gauche = ARect.Left;
        const int32_t droite = ARect.Right;
        // The caption has already been chosen, so it is passed as the long one with no short one,
        // and DrawTitle doesn't choose again.
        const auto titre = [&](const TRect& AZone) {
            return DrawTitle(AZone, legende, {}, false, clNone, clNone, clNone, {});
        };
        const auto texte = [&](const TRect& AZone, TAlignment AAlign) {
            return DrawTitleExt(AZone, legende, clNone, AAlign, taVerticalCenter, false, clNone,
                                clNone, {});
        };
        const auto aGauche = [&] {
            res.RectImage = DessinerImageTitre(
                TRect{gauche + s, ARect.Top, std::min(droite, gauche + s + p), ARect.Bottom},
                AImage, AGlyphe, AForme, taLeftJustify);
            // DrawTitle fills its zone with the title background, so the zone must start after the
            // picture's real right edge or it would paint over it. With a gap of 3 and a picture
            // of 16, it starts at 19, or further if the picture came out wider.
            res.RectTexte = titre(TRect{std::max(gauche + s + p, res.RectImage.Right), ARect.Top,
                                        droite, ARect.Bottom});
        };
        // Mirror of the left case: in a width of 100 the picture takes 81 to 97 and the caption's
        // zone ends at 81, or earlier if the picture reaches further left.
        const auto aDroite = [&] {
            res.RectImage = DessinerImageTitre(
                TRect{std::max(gauche, droite - s - p), ARect.Top, droite - s, ARect.Bottom},
                AImage, AGlyphe, AForme, taRightJustify);
            res.RectTexte = titre(TRect{
                gauche, ARect.Top, std::min(droite - s - p, res.RectImage.Left), ARect.Bottom});
        };
        switch (position) {
        case ptpLeftPicCenterTxt:
            aGauche();
            break;
        case ptpRightPicCenterTxt:
            aDroite();
            break;
        case ptpCenterPicLeftTxt: {
            // Caption, gap and picture are centred as one block. For 100 wide, a caption of 40, a
            // gap of 3 and a picture of 16, the block starts at (100 - 59) / 2 = 20, so the
            // picture is at 63 and the caption's zone ends at 60, aligned right against the gap.
            // The minimum keeps the picture inside the cell when the caption is too wide.
            const int32_t x = std::min(droite - s - p, gauche + (largeur - w - s - p) / 2 + w + s);
            if (x > droite) {
                aDroite();
                break;
            }
            res.RectImage = DessinerImageTitre(TRect{x, ARect.Top, x + p, ARect.Bottom}, AImage,
                                               AGlyphe, AForme, taLeftJustify);
            res.RectTexte = texte(TRect{gauche, ARect.Top, x - s, ARect.Bottom}, taRightJustify);
            break;
        }
        case ptpCenterPicRightTxt: {
            // With the same numbers the picture is at 20 and the caption's zone starts at 39. A
            // block too wide for the cell gives a negative offset and falls back to the left
            // layout; one pixel too many is rounded to zero and stays here.
            const int32_t x = gauche + (largeur - w - s - p) / 2;
            if (x < gauche) {
                aGauche();
                break;
            }
            res.RectImage = DessinerImageTitre(TRect{x, ARect.Top, x + p, ARect.Bottom}, AImage,
                                               AGlyphe, AForme, taLeftJustify);
            res.RectTexte = texte(TRect{x + p + s, ARect.Top, droite, ARect.Bottom}, taLeftJustify);
            break;
        }
        }
        return res;
    }

    // Reached with no caption from the start, or after it was dropped for lack of room. The export
    // has no use for a picture alone, so both rectangles stay without width.
    if (FPeintres.EstVirtuel()) return res;
    const TRect zone{ARect.Left + s, ARect.Top, ARect.Right - s, ARect.Bottom};
    // Both centred positions give a centred picture, as there is no caption left to set it
    // against.
    const TAlignment align = position == ptpLeftPicCenterTxt    ? taLeftJustify
                             : position == ptpRightPicCenterTxt ? taRightJustify
                                                                : taCenter;
    res.RectImage = DessinerImageTitre(zone, AImage, AGlyphe, AForme, align);
    return res;
}
