/*
 * Turns a caption, its alignment and its options into DrawText calls, and measures texts without
 * painting them. A text is first cut to a length limit, then measured, placed in a rectangle and
 * handed to DessinerTexteFormate, which paints it and its halo; DessinerTexteAligne and
 * DessinerTexteDansRect are the two ways to that painter. Much of the state lives in the caller's
 * canvas: the font style set while measuring is the one used for painting, and a halo leaves the
 * brush clear. Measuring for another resolution or for the ink box works on small private bitmaps,
 * so the caller's font is not changed there.
 */
#include "CommunProduits/Affichage/base/KtDrawText.h"

#include "CommunProduits/Affichage/base/RoutinesCouleurs.h"
#include "platform/rtl/Chaines.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// atFinEnX shares the right flag because DessinerTexteAligne gives it a rectangle whose right edge
// is AX.
uint32_t DrapeauAlignement(TypeAlignTexte AAlign) {
    switch (AAlign) {
    case atDroite:
    case atFinEnX:
        return DT_RIGHT;
    case atCentre:
        return DT_CENTER;
    default:
        return DT_LEFT;
    }
}

// Measures on the screen's terms; made at the first use, freed when the program ends.
TBitmap& BitmapMesureEcran() {
    // The canvas is shared by successive measurements and keeps the last font, so a caller must
    // assign its own font first. The clear brush keeps the text's background cell from being drawn
    // with the letters.
    static const std::unique_ptr<TBitmap> bitmap = [] {
        auto b = std::make_unique<TBitmap>(1, 1);
        b->Canvas()->Brush()->SetStyle(bsClear);
        return b;
    }();
    return *bitmap;
}

// A canvas whose font is AFont rescaled to APixelsPerInch: the point size stays, the pixel
// height follows the resolution.
void PreparerPoliceSelonDPI(TBitmap& ABitmap, const TFont& AFont, int32_t APixelsPerInch) {
    // The point size is read first and set last because the pixel height is derived from it and
    // the resolution in force at that moment. A 9-point font is 12 pixels high at 96 per inch (9 *
    // 96 / 72) and 18 at 144.
    TFont* police = ABitmap.Canvas()->Font();
    const int32_t taille = AFont.Size();
    police->Assign(const_cast<TFont*>(&AFont));
    police->SetPixelsPerInch(APixelsPerInch);
    police->SetSize(taille);
}

} // namespace

// ATexte serves only for its length. A caller that wants the ellipsis on an over-long single line
// must therefore pass the text before TronquerTexte: once cut, it can no longer exceed the limit.
uint32_t FormatDrawText(const String& ATexte, TypeAlignTexte AAlign, TypeOptionsTexte AOptions) {
    uint32_t format = DrapeauAlignement(AAlign);
    if ((AOptions & otPrefixe) == 0) format |= DT_NOPREFIX;
    if ((AOptions & otLigneUnique) == 0) format |= DT_WORDBREAK;
    // otSansEllipse still yields to an end ellipsis when a single line exceeds 2000 units, since
    // its end is then really lost. A wrapped text with otSansEllipse gets no ellipsis flag at all.
    if ((AOptions & otLigneUnique) != 0 && (AOptions & otSansEllipse) != 0 &&
        ATexte.size() > static_cast<size_t>(LongueurMaxTexteLigne))
        format |= DT_END_ELLIPSIS;
    else if ((AOptions & otSansEllipse) == 0)
        format |= DT_END_ELLIPSIS | DT_WORD_ELLIPSIS;
    return format;
}

String TronquerTexte(const String& ATexte, TypeOptionsTexte AOptions) {
    const size_t limite =
        (AOptions & otLigneUnique) != 0 ? LongueurMaxTexteLigne : LongueurMaxTexteMultiligne;
    if (ATexte.size() < limite) return ATexte;
    return plateforme::DebutSansScinder(ATexte, limite);
}

TRect DessinerTexteXY(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t AWidth,
                      const String& ATexte, TypeAlignTexte AAlign, const TFontStyles& AStyles,
                      TypeOptionsTexte AOptions) {
    // The style comes before any measurement, as bold or italic changes the widths. It stays on
    // the canvas, and DessinerTexteAligne relies on that when it paints afterwards.
    ACanvas.Font()->SetStyle(AStyles);
    const String texte = TronquerTexte(ATexte, AOptions);
    int32_t largeur = AWidth;
    if (largeur == 0) {
        // An italic text's slant overhangs its advances.
        largeur =
            AStyles.Contient(fsItalic) ? ACanvas.TextWidth(texte + u" ") : ACanvas.TextWidth(texte);
    }
    // The one-line height is only a starting value: DT_CALCRECT makes DrawText adjust the
    // rectangle to the text instead of painting.
    TRect r{AX, AY, AX + largeur, AY + ACanvas.TextHeight(u"M")};
    DrawText(ACanvas, std::u16string_view(texte), r,
             DT_CALCRECT | FormatDrawText(texte, AAlign, AOptions));
    // The halo adds one pixel on each side, so a 50 x 13 text at (10, 10) gives a rectangle from
    // (9, 9) to (61, 24), 52 x 15.
    if ((AOptions & otHalo) != 0) r = TRect{r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1};
    return r;
}

void DessinerTexteAvecHalo(TCanvas& ACanvas, int32_t AX, int32_t AY, const String& ATexte,
                           TColor ACouleurTexte, TColor ACouleurHalo) {
    static constexpr TPoint kDecalages[] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0},
                                            {-1, 0},  {-1, 1}, {0, 1},  {1, 1}};
    // One line: cut at the single-line length like every other drawing of a text.
    const String texte = TronquerTexte(ATexte, otLigneUnique);
    // With a filled brush each pass would paint its background over the previous ones. The eight
    // shifted copies go first and the text last, so that it covers their middle. The canvas keeps
    // the clear brush and the text colour.
    ACanvas.Brush()->SetStyle(bsClear);
    ACanvas.Font()->SetColor(ACouleurHalo == clNone ? CouleurTexteContrastee(ACouleurTexte)
                                                    : ACouleurHalo);
    for (const TPoint& d : kDecalages)
        ACanvas.TextOut(AX + d.X, AY + d.Y, texte);
    ACanvas.Font()->SetColor(ACouleurTexte);
    ACanvas.TextOut(AX, AY, texte);
}

TRect DessinerTexteFormate(TCanvas& ACanvas, const TRect& ARect, const String& ATexte,
                           uint32_t AFormat, TypeOptionsTexte AOptions, TColor ACouleurHalo) {
    static constexpr TPoint kDecalages[] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0},
                                            {-1, 0},  {-1, 1}, {0, 1},  {1, 1}};
    const String texte = TronquerTexte(ATexte, AOptions);
    // Each pass works on its own shifted copy of ARect, so the halo is laid out exactly like the
    // text. A single-line text gets the height of one line, whatever the height of ARect.
    const auto dessiner = [&](const TPoint& ADecalage) {
        TRect r{ARect.Left + ADecalage.X, ARect.Top + ADecalage.Y, ARect.Right + ADecalage.X,
                ARect.Bottom + ADecalage.Y};
        if ((AOptions & otLigneUnique) != 0) r.SetHeight(ACanvas.TextHeight(u"0"));
        DrawText(ACanvas, std::u16string_view(texte), r, AFormat);
        return r;
    };
    if ((AOptions & otHalo) != 0) {
        ACanvas.Brush()->SetStyle(bsClear);
        // The text colour is taken from the canvas font, so the caller sets it beforehand. It is
        // put back before the last pass, which paints the text itself and supplies the returned
        // rectangle.
        const TColor couleur = ACanvas.Font()->Color();
        ACanvas.Font()->SetColor(ACouleurHalo == clNone ? CouleurTexteContrastee(couleur)
                                                        : ACouleurHalo);
        for (const TPoint& d : kDecalages)
            dessiner(d);
        ACanvas.Font()->SetColor(couleur);
    }
    return dessiner(TPoint{0, 0});
}

TRect DessinerTexteAligne(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t AWidth, int32_t AHeight,
                          const String& ATexte, TypeAlignTexte AAlign, const TFontStyles& AStyles,
                          TypeOptionsTexte AOptions, TColor ACouleurHalo) {
    TRect resultat{AX, AY, AX, AY};
    // Nothing to draw gives a zero-size rectangle at (AX, AY), and the font style is not touched.
    if (ATexte.empty() || AWidth < 0) return resultat;
    const String texte = TronquerTexte(ATexte, AOptions);
    const TRect t = DessinerTexteXY(ACanvas, AX, AY, AWidth, texte, AAlign, AStyles, AOptions);
    // Two rectangles are built from here: resultat, the place the text takes, with its full
    // measured width even beyond AWidth, and d, the area handed to DrawText. A height or width
    // given as 0 imposes no limit.
    const int32_t h = (AHeight > 0 && AHeight < t.Height()) ? AHeight : t.Height();
    int32_t w = (AWidth > 0 && AWidth < t.Width()) ? AWidth : t.Width();
    const int32_t bas = AY + h;
    switch (AAlign) {
    case atDroite:
        // With AX 10, AWidth 100 and a text 40 wide, resultat runs from 70 to 110.
        resultat = AWidth > 0 ? TRect{AX + AWidth - t.Width(), AY, AX + AWidth, bas}
                              : TRect{AX, AY, AX + t.Width(), bas};
        break;
    case atCentre: {
        const int32_t x = AX + (AWidth - t.Width()) / 2;
        resultat = TRect{x, AY, x + t.Width(), bas};
        break;
    }
    case atFinEnX:
        resultat = TRect{AX - t.Width(), AY, AX, bas};
        break;
    default:
        resultat = TRect{AX, AY, AX + t.Width(), bas};
        break;
    }
    // DrawText does the right or centre alignment itself, so it needs the whole width: in a d cut
    // down to the text's width, the text would sit at the left.
    if ((AAlign == atDroite || AAlign == atCentre) && AWidth > 0) w = AWidth;
    TRect d = AAlign == atFinEnX ? TRect{AX - w, AY, AX, bas} : TRect{AX, AY, AX + w, bas};
    // Without a handle there is nothing to paint on, but the caller still gets the rectangle.
    if (!ACanvas.HandleAllocated()) return resultat;
    // With lines of 13, a height of 45 becomes 39, three lines. A height under one line is kept.
    // The two pixels a halo added to the measure go too (15 becomes 13), without cutting the halo,
    // whose passes shift the rectangle itself.
    const int32_t ligne = HauteurLigneTexte(ACanvas).cy;
    // Whole lines only: a half line would show cut glyphs.
    if (ligne > 0 && d.Height() > ligne) d.SetHeight(d.Height() - d.Height() % ligne);
    // The format from the text as given: a single-line text cut at its limit keeps the end
    // ellipsis that shows it was cut.
    DessinerTexteFormate(ACanvas, d, texte, FormatDrawText(ATexte, AAlign, AOptions), AOptions,
                         ACouleurHalo);
    return resultat;
}

TRect DessinerTexteAligneXY(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t AWidth,
                            const String& ATexte, TypeAlignTexte AAlign, const TFontStyles& AStyles,
                            TypeOptionsTexte AOptions, TColor ACouleurHalo) {
    return DessinerTexteAligne(ACanvas, AX, AY, AWidth, 0, ATexte, AAlign, AStyles, AOptions,
                               ACouleurHalo);
}

TRect DessinerTexteAligneDansRect(TCanvas& ACanvas, const TRect& ARect, const String& ATexte,
                                  TypeAlignTexte AAlign, const TFontStyles& AStyles,
                                  TypeOptionsTexte AOptions, TColor ACouleurHalo) {
    return DessinerTexteAligne(ACanvas, ARect.Left, ARect.Top, ARect.Width(), ARect.Height(),
                               ATexte, AAlign, AStyles, AOptions, ACouleurHalo);
}

// Unlike DessinerTexteAligne, this takes the font style as it stands on the canvas.
TRect DessinerTexteDansRect(TCanvas& ACanvas, const TRect& ARect, const String& ATexte,
                            TAlignment AAlign, TypeOptionsTexte AOptions, TColor ACouleurHalo) {
    const String texte = TronquerTexte(ATexte, AOptions);
    TypeAlignTexte align = AlignTexteDe(AAlign);
    uint32_t format = FormatDrawText(ATexte, align, AOptions);
    TRect m = ARect;
    // Measured whole: an ellipsis would make a too wide text look as if it fitted.
    DrawText(ACanvas, std::u16string_view(texte), m,
             (format | DT_CALCRECT) & ~(DT_END_ELLIPSIS | DT_WORD_ELLIPSIS));
    // Too wide a text is clamped and turned to the left so that its beginning shows. The format is
    // rebuilt because it carries the alignment flag.
    if (m.Width() > ARect.Width()) {
        m.SetWidth(ARect.Width());
        align = atGauche;
        format = FormatDrawText(ATexte, align, AOptions);
    }
    if (m.Height() > ARect.Height()) m.SetHeight(ARect.Height());
    int32_t dx = 0;
    if (align == atDroite)
        dx = ARect.Width() - m.Width();
    else if (align == atCentre)
        dx = (ARect.Width() - m.Width()) / 2;
    // In a 100 x 30 rectangle, a centred 40 x 13 text moves by dx 30 and dy 8. Both clamps above
    // keep these offsets from going negative.
    const int32_t dy = (ARect.Height() - m.Height()) / 2;
    m = TRect{m.Left + dx, m.Top + dy, m.Right + dx, m.Bottom + dy};
    return DessinerTexteFormate(ACanvas, m, texte, format, AOptions, ACouleurHalo);
}

TSize HauteurLigneTexte(TCanvas& ACanvas) {
    return ACanvas.TextExtent(u"M");
}

bool AjusterPoliceALargeur(TCanvas& ACanvas, TSize& ATaille, const String& ATexte) {
    constexpr int32_t kHauteurMin = 3;
    TFont* police = ACanvas.Font();
    int32_t hauteur = ATaille.cy;
    police->SetHeight(hauteur);
    TSize mesure = ACanvas.TextExtent(ATexte);
    // The first guess is proportional: a text 150 wide at height 20, with 100 available, goes to
    // 20 * 100 / 150 = 13. Widths don't scale exactly with height, so the loop then steps down one
    // pixel at a time until the text fits or the height is 3. The 64-bit product can't overflow,
    // and the divisor is kept at 1 or more.
    if (mesure.cx > ATaille.cx) {
        hauteur = std::max<int64_t>(kHauteurMin, static_cast<int64_t>(hauteur) * ATaille.cx /
                                                     std::max(mesure.cx, 1));
        police->SetHeight(hauteur);
        mesure = ACanvas.TextExtent(ATexte);
        while (mesure.cx > ATaille.cx && hauteur > kHauteurMin) {
            police->SetHeight(--hauteur);
            mesure = ACanvas.TextExtent(ATexte);
        }
    }
    // Compared before ATaille is overwritten, because the available width is lost on the next
    // line.
    const bool tient = ATaille.cx >= mesure.cx;
    ATaille = mesure;
    return tient;
}

TSize TailleTexteSelonDPI(const TFont* AFont, const String& ATexte, int32_t APixelsPerInch) {
    if (!AFont) return TSize{0, 0};
    TBitmap brouillon(1, 1);
    PreparerPoliceSelonDPI(brouillon, *AFont, APixelsPerInch);
    return brouillon.Canvas()->TextExtent(ATexte);
}

TSize TailleTexteDansRectSelonDPI(const TFont* AFont, const String& ATexte, const TRect& ARect,
                                  uint32_t AFormat, int32_t APixelsPerInch) {
    if (!AFont) return TSize{0, 0};
    TBitmap brouillon(1, 1);
    PreparerPoliceSelonDPI(brouillon, *AFont, APixelsPerInch);
    // The width of ARect is where the text wraps when AFormat asks for wrapping; DT_CALCRECT is
    // added here, so callers needn't pass it.
    TRect r = ARect;
    DrawText(*brouillon.Canvas(), std::u16string_view(ATexte), r, AFormat | DT_CALCRECT);
    return r.Size();
}

bool BoiteEncreTexte(TCanvas& ACanvas, const String& ATexte, TSize& ATaille, TPoint& ADecalage) {
    TCanvas& mesure = *BitmapMesureEcran().Canvas();
    mesure.Font()->Assign(ACanvas.Font());
    // The text is recorded as outlines instead of pixels. Flattening replaces curves with line
    // segments, whose points lie on the outline; the control points of a curve could lie outside
    // it and widen the box.
    mesure.BeginPath();
    mesure.TextOut(0, 0, ATexte);
    mesure.EndPath();
    mesure.FlattenPath();
    std::vector<TPoint> points;
    std::vector<uint8_t> genres;
    mesure.GetPath(points, genres);
    // The limits start inverted, so the first point kept sets all four.
    int32_t gauche = std::numeric_limits<int32_t>::max();
    int32_t haut = gauche;
    int32_t droite = std::numeric_limits<int32_t>::min();
    int32_t bas = droite;
    bool trouve = false;
    for (size_t i = 0; i < points.size() && i < genres.size(); ++i) {
        // Pen moves don't count: a path made only of moves is treated as having no outline.
        if (genres[i] == PT_MOVETO) continue;
        trouve = true;
        gauche = std::min(gauche, points[i].X);
        droite = std::max(droite, points[i].X);
        haut = std::min(haut, points[i].Y);
        bas = std::max(bas, points[i].Y);
    }
    // trouve is tested first because with the starting limits bas - haut would overflow.
    if (!trouve || bas - haut < 1) {
        ATaille = mesure.TextExtent(ATexte);
        ADecalage = TPoint{0, 0};
        return false;
    }
    // Points from (2, 4) to (30, 14) give a size of 28 x 10 and an offset of (2, 4). A caller
    // subtracts the offset from its drawing position to put the ink exactly where it wants it.
    ATaille = TSize{droite - gauche, bas - haut};
    ADecalage = TPoint{gauche, haut};
    return true;
}

bool ChargerIconeBouclier(TBitmap& ABitmap) {
    // This system has no stock elevation shield: the bitmap is left as it is.
    (void)ABitmap;
    return false;
}
