/*
 * Draws a glyph or a plain text in a rectangle, with an optional sign laid over it, and lays out
 * and paints the picture and caption of a button. The sign's colour and fill are resolved first;
 * then one engine measures the glyph and the sign, aligns both and paints from back to front, or
 * stops after measuring. The steps communicate through the canvas: measuring changes its font, so
 * a prepared description records the font it was measured with and selects it again just before
 * drawing. A description needs its size and its zone before it can be aligned. Button layout works
 * on rectangles alone, so it can be computed without painting, and the painting code uses the same
 * result.
 */
#include "CommunProduits/Affichage/base/KtDrawTessFont.h"

#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtGdiPlus.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "platform/rtl/Arrondi.h"
#include "platform/vcl/TexteGdi.h"
#include "serialization/tracing/TracePngEcran.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Everything the engine changes on the canvas.
struct TEtatCanevas {
    int32_t HauteurPolice;
    String NomPolice;
    TFontStyles StylePolice;
    TColor CouleurPolice;
    TColor CouleurStylo;
    TColor CouleurPinceau;
    TBrushStyle StylePinceau;

    // Reads the canvas when constructed, so it must be created before the first change of font,
    // brush or pen. There is no destructor to undo the changes: each way out after that point has
    // to call Restaurer.
    explicit TEtatCanevas(TCanvas& C)
        : HauteurPolice(C.Font()->Height()), NomPolice(C.Font()->Name()),
          StylePolice(C.Font()->Style()), CouleurPolice(C.Font()->Color()),
          CouleurStylo(C.Pen()->Color()), CouleurPinceau(C.Brush()->Color()),
          StylePinceau(C.Brush()->Style()) {}

    void Restaurer(TCanvas& C) const {
        C.Font()->SetHeight(HauteurPolice);
        C.Font()->SetName(NomPolice);
        C.Font()->SetStyle(StylePolice);
        C.Font()->SetColor(CouleurPolice);
        C.Pen()->SetColor(CouleurStylo);
        C.Brush()->SetColor(CouleurPinceau);
        C.Brush()->SetStyle(StylePinceau);
    }
};

// Selects the font a description was measured with, since the canvas may since have been left on
// another one. The colour is not part of it and must be set separately.
void AppliquerPolice(TCanvas& C, const TypeDrawInfo& AInfo) {
    C.Font()->SetName(AInfo.FontName);
    C.Font()->SetHeight(AInfo.FontHeight);
    C.Font()->SetStyle(AInfo.FontStyles);
}

// Kinds of sign whose colour is fixed whatever the description asks.
bool CouleurImposee(TypeTessFontSuperposition AType, TypeTessFontColor& ACouleur) {
    switch (AType) {
    case fsCheckNone:
    case fsDelete:
    case fsVS:
        ACouleur = fcRed;
        return true;
    case fsCheckPartial:
        ACouleur = fcGrayed;
        return true;
    case fsCheckAll:
        ACouleur = fcGreen;
        return true;
    // ACouleur is left untouched here, so a caller can load it with the requested colour and read
    // it back whatever the answer.
    default:
        return false;
    }
}

// Picks the shape painted behind a sign. fmDetoure paints no shape: DessinerSigne gives the sign a
// halo instead. Kinds not named here get an ellipse, and a text sign inside the frame later
// replaces this choice with a rectangle.
TypeTessFillMode ModeRemplissage(TypeTessFontSuperposition AType) {
    switch (AType) {
    case fsInformation:
    case fsVS:
    case fsEntreprise:
    case fsEditer:
    case fsAlternance:
    case fsListe:
    case fsPremierSecours:
    case fsFicheTVide:
    case fsFicheTPleine:
        return fmRect;
    case fsNone:
    case fsCheckNone:
    case fsCheckPartial:
    case fsCheckAll:
    case fsDelete:
    case fsQuestion:
    case fsExclamation:
    case fsSablier:
    case fsFood:
        return fmDetoure;
    default:
        return fmEllipse;
    }
}

// Share of the cell's height given to a full-frame character: on a cell 50 high, rNormal gives 45
// and rPetit 30. An unlisted ratio counts as rPetit.
double FacteurRatio(TypeTessFontRatio ARatio) {
    switch (ARatio) {
    case rGrand:
        return 0.95;
    case rNormal:
        return 0.9;
    case rMoyen:
        return 0.85;
    case rPetit:
    default:
        return 0.6;
    }
}

// Moves the rectangle to (X, Z.Top), keeping its size.
void Placer(TRect& R, int32_t X, const TRect& Z) {
    // The new rectangle is built in full before it is assigned, so the width and height read here
    // are still the old ones.
    R = TRect{X, Z.Top, X + R.Width(), Z.Top + R.Height()};
}

// Aligns horizontally and sets the top to that of Z; vertical centring is left to the caller. A
// width of 30 centred in a zone from 0 to 100 starts at 35. A rectangle wider than the zone sticks
// out on both sides when centred.
void PlacerSelonAlignement(TRect& R, TAlignment AAlign, const TRect& Z) {
    switch (AAlign) {
    case taLeftJustify:
        Placer(R, Z.Left, Z);
        break;
    case taRightJustify:
        Placer(R, Z.Right - R.Width(), Z);
        break;
    case taCenter:
        Placer(R, Z.Left + (Z.Width() - R.Width()) / 2, Z);
        break;
    }
}

// Narrowing never widens.
void Retrecir(TRect& R, int32_t ALargeur) {
    // A negative limit, which a narrow face can produce, gives an empty rectangle at R.Left rather
    // than an inverted one.
    R.Right = R.Left + std::max(0, std::min(R.Width(), ALargeur));
}

} // namespace

// Needs Size and ZoneRect to be set. Centring moves Top alone: a height of 20 in a zone from 0 to
// 40 gives Top 10 while Bottom stays at 40. Code that wants the height of the content must
// therefore take it from Size, not from the zone.
void TypeDrawInfo::VAlign(TVerticalAlignment AAlign) {
    switch (AAlign) {
    case taAlignTop:
        ZoneRect.Bottom = ZoneRect.Top + Size.cy;
        break;
    case taAlignBottom:
        ZoneRect.Top = ZoneRect.Bottom - Size.cy;
        break;
    case taVerticalCenter:
        ZoneRect.Top += Round((ZoneRect.Height() - Size.cy) / 2.0);
        break;
    }
}

// Places the zone horizontally and gives it the width Size.cx. AHorsCadre counts for right
// alignment alone, where it lets the content overhang the zone: with a zone from 0 to 30 and a
// content 15 wide, hcNone gives 15 to 30, hcMoins1_3 gives 20 to 35 and hcACote gives 30 to 45.
void TypeDrawInfo::HAlign(TAlignment AAlign, TypeTessFontHorsCadre AHorsCadre) {
    const int32_t largeur = ZoneRect.Width();
    switch (AAlign) {
    case taLeftJustify:
        break;
    case taCenter:
        ZoneRect.Left += Round((largeur - Size.cx) / 2.0);
        break;
    case taRightJustify:
        switch (AHorsCadre) {
        case hcNone:
            ZoneRect.Left = ZoneRect.Right - Size.cx;
            // Right is already at Left + Size.cx, so the common ending has nothing to add.
            return;
        case hcMoins1_3:
            ZoneRect.Left = ZoneRect.Right - largeur / 3;
            break;
        case hcMoins1_4:
            ZoneRect.Left = ZoneRect.Right - largeur / 4;
            break;
        case hcACote:
            ZoneRect.Left = ZoneRect.Right;
            break;
        }
        break;
    }
    ZoneRect.Right = ZoneRect.Left + Size.cx;
}

namespace KtDrawTessFont {

// The first character alone decides: "12 h" gets Calibri and "A1" gets Tahoma. The test for an
// empty text comes first because the next one reads character 0.
String PoliceTexte(const String& ATexte) {
    if (ATexte.empty() || (ATexte[0] >= u'0' && ATexte[0] <= u'9')) return u"Calibri";
    return u"Tahoma";
}

// One character strictly above 0xE000 is enough for the whole string to be handled as a glyph,
// even when it is mixed with ordinary letters. An empty string is not a glyph.
bool ContientGlyphe(const String& ATexte) {
    return std::any_of(ATexte.begin(), ATexte.end(), [](Char c) { return c > 0xE000; });
}

// The disabled state wins over the requested colour. The pressed state selects the light variant,
// except for white and black, which have none. With no particular colour, a pressed glyph takes
// the background colour and any other the normal pictogram colour.
TColor CouleurTessFont(TypeTessFontColor AColor, TypeTessFontState AState) {
    if (AState == efsDisabled) return KtJeuxCouleurs::CouleurPictogramme(false);
    const bool clair = AState == efsDown;
    switch (AColor) {
    case fcRed:
        return KtJeuxCouleurs::CouleurRouge(clair);
    case fcGreen:
        return KtJeuxCouleurs::CouleurVerte(clair);
    case fcBlue:
        return KtJeuxCouleurs::CouleurBleue(clair);
    case fcLightBlue:
        return KtJeuxCouleurs::CouleurBleuClair(clair);
    case fcOrange:
        return KtJeuxCouleurs::CouleurOrange(clair);
    case fcGrayed:
        return KtJeuxCouleurs::CouleurGrisee(clair);
    case fcWhite:
        return KtJeuxCouleurs::CouleurFond();
    case fcBlack:
        return KtJeuxCouleurs::CouleurNoire();
    case fcNone:
    case fcBaseColor:
    default:
        return clair ? KtJeuxCouleurs::CouleurFond() : KtJeuxCouleurs::CouleurPictogramme(true);
    }
}

// Turns the description of a sign into what the engine needs: character, final colour and
// background shape. It reads the canvas's font colour, so that colour must be set before the call,
// as DessinerGlyphe does.
TypeInfoSuperpositionInternalReserved ResoudreSuperposition(TCanvas& ACanvas,
                                                            const TypeInfoSuperposition& AInfo,
                                                            TypeTessFontState AState) {
    TypeInfoSuperpositionInternalReserved r;
    r.Origin = AInfo;
    r.SuperposChar = KtTessFontCombinaisons::CodeSuperposition(AInfo.Superposition);
    // This test comes before the imposed colours, so a sign asking for fcBaseColor follows the
    // glyph's colour even if its kind has a fixed one.
    if (AInfo.SuperposClr == fcBaseColor) {
        r.SuperposTColor = AState == efsDisabled ? KtJeuxCouleurs::CouleurPictogramme(false)
                                                 : ACanvas.Font()->Color();
    } else {
        TypeTessFontColor couleur = AInfo.SuperposClr;
        // couleur enters with the requested value and CouleurImposee may replace it. If nothing is
        // imposed, fsLock and fsNePasDeranger turn red when no colour was requested; a requested
        // colour is kept.
        if (!CouleurImposee(AInfo.Superposition, couleur) && couleur == fcNone &&
            (AInfo.Superposition == fsLock || AInfo.Superposition == fsNePasDeranger))
            couleur = fcRed;
        r.SuperposTColor = CouleurTessFont(couleur, AState);
    }
    r.FillMode = ModeRemplissage(AInfo.Superposition);
    return r;
}

// Tells whether the sign has a colour of its own: requested, imposed by its kind, or red by
// default. It repeats the cases of ResoudreSuperposition, so a kind added to the red default there
// has to be added here too. The local colour only serves the call and its result is dropped.
bool SuperpositionRemplie(const TypeInfoChar& AInfo) {
    const TypeInfoSuperposition& s = AInfo.InfoSuperposition;
    TypeTessFontColor couleur = s.SuperposClr;
    return s.SuperposClr != fcNone || CouleurImposee(s.Superposition, couleur) ||
           s.Superposition == fsLock || s.Superposition == fsNePasDeranger;
}

// Selects the glyph font on the canvas without any style, fits it to the box and records the
// outcome. The canvas keeps that font afterwards, and ZoneRect is left for the caller to set.
TypeDrawInfo PreparerGlyphe(TCanvas& ACanvas, const String& ATexte, int32_t AW, int32_t AH) {
    TypeDrawInfo d;
    d.Texte = ATexte;
    TFont* police = ACanvas.Font();
    police->SetStyle({});
    police->SetName(NomPoliceTessFont);
    // The box goes in as the room available and is then stored as the size of the glyph.
    TSize taille{AW, AH};
    AjusterPoliceALargeur(ACanvas, taille, ATexte);
    d.Size = taille;
    d.FontHeight = police->Height();
    d.FontName = police->Name();
    d.FontStyles = police->Style();
    d.TexteWidth = taille.cx;
    TDebuggerListeImage::TraceTessFontChar(ATexte);
    return d;
}

// Fits the text, then scales the font so that the ink, rather than the line height, fills AH. The
// canvas's font style is kept, unlike in PreparerGlyphe, and the canvas is left on the resulting
// font.
TypeDrawInfo PreparerTexte(TCanvas& ACanvas, const String& ATexte, int32_t AW, int32_t AH) {
    TypeDrawInfo d;
    d.Texte = ATexte;
    TFont* police = ACanvas.Font();
    police->SetName(PoliceTexte(ATexte));
    TSize taille{AW, AH};
    AjusterPoliceALargeur(ACanvas, taille, ATexte);
    TSize encre;
    TPoint decalage;
    BoiteEncreTexte(ACanvas, ATexte, encre, decalage);
    double s = 1.0;
    // A text without ink, such as a blank one, keeps a scale of 1 and avoids a division by zero.
    // The width limits the scale when the ink is wider than tall: ink of 20 by 10 for a box of 30
    // by 20 gives 2 by height but 1.5 by width, so 1.5 is used.
    if (encre.cy > 0) {
        s = static_cast<double>(AH) / encre.cy;
        if (encre.cx > encre.cy) s = std::min(s, static_cast<double>(AW) / encre.cx);
    }
    const int32_t hauteur = static_cast<int32_t>(police->Height() * s);
    police->SetHeight(hauteur);
    // Measured after the new height is set, so this is the real width in the final font. The
    // height below comes from the scaled ink instead.
    d.TexteWidth = ACanvas.TextWidth(ATexte);
    d.Size.cx = d.TexteWidth;
    d.Size.cy = static_cast<int32_t>(encre.cy * s);
    // The offset of the ink follows the same scale. Drawing code subtracts Origin from the zone so
    // that the ink, not the character cell, lands on the aligned position.
    d.Origin = TPoint{static_cast<int32_t>(decalage.X * s), static_cast<int32_t>(decalage.Y * s)};
    d.FontHeight = police->Height();
    d.FontName = police->Name();
    d.FontStyles = police->Style();
    TDebuggerListeImage::TraceTexteBrut(ATexte);
    return d;
}

// Prepares one full-frame character centred in ARect. A glyph takes the height given by its ratio
// directly; a text goes through the ink fitting of PreparerTexte, with that height as its limit.
TypeDrawInfo PreparerPleinCadre(TCanvas& ACanvas, const TRect& ARect,
                                const TypeFullFrameSuperpositionInfoChar& AInfo) {
    const String texte = AInfo.FullFrameCharsString();
    const int32_t hauteur = static_cast<int32_t>(ARect.Height() * FacteurRatio(AInfo.Ratio));
    TypeDrawInfo d;
    if (ContientGlyphe(texte)) {
        d.Texte = texte;
        ACanvas.Font()->SetName(NomPoliceTessFont);
        ACanvas.Font()->SetStyle({});
        ACanvas.Font()->SetHeight(hauteur);
        d.Size = ACanvas.TextExtent(texte);
        d.TexteWidth = d.Size.cx;
        d.FontHeight = hauteur;
        d.FontName = NomPoliceTessFont;
        TDebuggerListeImage::TraceTessFontChar(texte);
    } else {
        d = PreparerTexte(ACanvas, texte, ARect.Width(), hauteur);
    }
    // Set after the branches because the text branch replaces the whole description. The zone must
    // also be in place before the two alignments that follow.
    d.Detoure = AInfo.Detoure;
    d.ZoneRect = ARect;
    d.VAlign(taVerticalCenter);
    d.HAlign(taCenter, hcNone);
    d.ZoneRect.Offset(-d.Origin.X, -d.Origin.Y);
    if (d.Detoure) {
        // Two units less in height are balanced by a shift of one pixel right and down. The change
        // is made in the description alone; the canvas keeps the measured height until
        // AppliquerPolice is called.
        d.FontHeight -= 2;
        d.ZoneRect.Offset(1, 1);
    }
    return d;
}

namespace {

// Base options for glyphs, signs and full-frame characters; otHalo is added to them where an
// outline is wanted.
constexpr TypeOptionsTexte kOptionsGlyphe = otLigneUnique | otSansEllipse;

// The sign laid over the glyph: a text or a character, sized to the glyph's cell; false when
// there is none. A text inside the frame fills a rectangle behind it.
bool PreparerSigne(TCanvas& ACanvas, const TypeInfoSuperpositionInternalReserved& ASuperposition,
                   int32_t AW, int32_t AH, TypeDrawInfo& ASigne, TypeTessFillMode& ARemplissage) {
    const TypeInfoSuperposition& sup = ASuperposition.Origin;
    if (!sup.SuperposText.empty()) {
        // Outside the frame, the width allowed grows with the number of characters: three
        // characters on a cell 30 high may take 3 * 30 / 3 = 30 in width and 15 in height. Inside
        // the frame, the text is held to half the cell each way.
        if (sup.SuperposHorsCadre != hcNone) {
            ASigne = PreparerTexte(ACanvas, sup.SuperposText,
                                   static_cast<int32_t>(sup.SuperposText.size()) * AH / 3, AH / 2);
        } else {
            ASigne = PreparerTexte(ACanvas, sup.SuperposText, AW / 2, AH / 2);
            ARemplissage = fmRect;
        }
        return true;
    }
    // Reached when there is no text, since a text takes precedence over the character. Code 0
    // means the kind has no character, and ASigne is then left as it was.
    if (ASuperposition.SuperposChar == 0) return false;
    ASigne = PreparerGlyphe(ACanvas, String(1, ASuperposition.SuperposChar), AW / 2, AH / 2);
    return true;
}

// Paints the disc under the glyph. Drawing the shape goes through the canvas's font, so the
// glyph's font is selected again afterwards, and the brush returns to clear so that the glyph's
// text does not paint a box over the disc.
void DessinerRondBlanc(TCanvas& ACanvas, const TRect& ARect, TColor ACouleurPolice,
                       const TypeDrawInfo& AGlyphe) {
    // The shape fills with the canvas's brush, which must be solid for the disc.
    ACanvas.Brush()->SetStyle(bsSolid);
    // The description must stay without a sign: DessinerFormeGlyphe calls DessinerGlyphe when
    // there is one, which could lead back here.
    TypeInfoChar vide;
    DessinerFormeGlyphe(ACanvas, ARect, vide, csCircle,
                        TCtrlColors::CreateMulti(ACouleurPolice, clWhite, clWhite, clBlack), pSans,
                        false, true);
    AppliquerPolice(ACanvas, AGlyphe);
    ACanvas.Brush()->SetStyle(bsClear);
}

// Three ways to draw. A glyph with a halo uses the aligned routine and a glyph without one goes
// straight to TextOut, while an ordinary text is centred in its zone with or without a halo. AHalo
// equal to clNone means no halo.
void DessinerTextePrincipal(TCanvas& ACanvas, const TypeDrawInfo& AGlyphe, bool AEstGlyphe,
                            TColor AHalo) {
    const bool halo = AHalo != clNone;
    if (AEstGlyphe && halo) {
        DessinerTexteAligneDansRect(ACanvas, AGlyphe.ZoneRect, AGlyphe.Texte, atGauche,
                                    AGlyphe.FontStyles, kOptionsGlyphe | otHalo, AHalo);
    } else if (AEstGlyphe) {
        // Only the corner of the zone matters here, so the position rests entirely on the
        // alignment and the Origin offset applied earlier.
        ACanvas.TextOut(AGlyphe.ZoneRect.Left, AGlyphe.ZoneRect.Top, AGlyphe.Texte);
    } else {
        DessinerTexteDansRect(ACanvas, AGlyphe.ZoneRect, AGlyphe.Texte, taCenter,
                              halo ? kOptionsGlyphe | otHalo : kOptionsGlyphe, AHalo);
    }
}

void RemplirEllipseSigne(TCanvas& ACanvas, const TRect& ARect) {
    auto graphiques = KtGdiPlus::CreerGraphiquesGdiPlus(&ACanvas);
    KtGdiPlus::RemplirEllipseGdiPlus(*graphiques, &ACanvas, ARect);
}

// The background behind the sign, in the brush and pen colours already set.
void RemplirFondSigne(TCanvas& ACanvas, const TypeDrawInfo& ASigne, TypeTessFillMode ARemplissage) {
    const TRect z = ASigne.ZoneRect;
    const TSize t = ASigne.Size;
    const TRect boite{z.Left, z.Top, z.Left + t.cx, z.Top + t.cy};
    switch (ARemplissage) {
    case fmRect:
        // The height comes from Size because the zone's Bottom does not follow when the sign is
        // centred vertically. The extra pixel leaves a thin border around the sign.
        ACanvas.Rectangle(TRect{z.Left - 1, z.Top - 1, z.Right + 1, z.Top + t.cy + 1});
        break;
    case fmWideRect:
        ACanvas.Rectangle(TRect{z.Left - 3, z.Top - 1, z.Right + 3, z.Top + t.cy + 1});
        break;
    case fmEllipse: {
        // A tenth of the size is added on each side: a sign of 20 by 10 gets an ellipse of 24 by
        // 12.
        const int32_t dx = static_cast<int32_t>(t.cx * 0.1);
        const int32_t dy = static_cast<int32_t>(t.cy * 0.1);
        RemplirEllipseSigne(
            ACanvas, TRect{boite.Left - dx, boite.Top - dy, boite.Right + dx, boite.Bottom + dy});
        break;
    }
    case fmCircle: {
        const TPoint c = boite.CenterPoint();
        // Radius of the circle around the square built on the longer side: for a sign of 20 by 10,
        // 1.414 * 20 / 2 gives 14 after truncation.
        const int32_t rayon = static_cast<int32_t>(std::sqrt(2.0) * std::max(t.cx, t.cy) / 2);
        RemplirEllipseSigne(ACanvas, TRect{c.X - rayon, c.Y - rayon, c.X + rayon, c.Y + rayon});
        break;
    }
    // Nothing is painted behind; DessinerSigne draws the text with a halo in the background colour
    // instead.
    case fmDetoure:
        break;
    }
}

// The sign on its background, which is white over the white disc, else the first colour set
// among the background, the glyph's and the canvas's brush.
void DessinerSigne(TCanvas& ACanvas, const TypeDrawInfo& ASigne, TypeTessFillMode ARemplissage,
                   TColor ACouleur, TColor AFondSigne) {
    ACanvas.Brush()->SetStyle(bsSolid);
    ACanvas.Brush()->SetColor(AFondSigne);
    // With the pen in the brush's colour, the rectangle's outline merges with its fill.
    ACanvas.Pen()->SetColor(AFondSigne);
    RemplirFondSigne(ACanvas, ASigne, ARemplissage);
    // The background is done, so the brush becomes clear to keep the text from painting its own
    // box over it.
    ACanvas.Brush()->SetStyle(bsClear);
    AppliquerPolice(ACanvas, ASigne);
    ACanvas.Font()->SetColor(ACouleur);
    TRect zone = ASigne.ZoneRect;
    // The offset is applied to a copy after the background is painted: the background follows the
    // aligned box, while the text is shifted so that its ink falls inside it.
    zone.Offset(-ASigne.Origin.X, -ASigne.Origin.Y);
    // Doubling the room to the right and below gives the text space beyond its measured box. The
    // top left corner stays put, and no centring or right-alignment flag is passed. DT_NOPREFIX
    // keeps an ampersand as an ordinary character.
    zone.Right = zone.Left + 2 * zone.Width();
    zone.Bottom = zone.Top + 2 * zone.Height();
    DessinerTexteFormate(ACanvas, zone, ASigne.Texte, DT_NOPREFIX,
                         ARemplissage == fmDetoure ? kOptionsGlyphe | otHalo : kOptionsGlyphe,
                         AFondSigne);
}

// The full-frame characters over the whole cell, in their colour or the saved font's.
void DessinerPleinsCadres(TCanvas& ACanvas, const TRect& ARect,
                          std::span<const TypeFullFrameSuperpositionInfoChar> APleinCadre,
                          TColor ACouleurPolice, int32_t AHauteurGlyphe, TColor AFondHalo) {
    for (const TypeFullFrameSuperpositionInfoChar& plein : APleinCadre) {
        if (!plein.FFInitialized()) continue;
        // The saved colour is used because drawing a sign leaves the font in the sign's colour.
        // Other colours are resolved for the normal state, whatever state the glyph is in.
        ACanvas.Font()->SetColor(plein.TessFontColor == fcBaseColor
                                     ? ACouleurPolice
                                     : CouleurTessFont(plein.TessFontColor, efsNormal));
        const String texte = plein.FullFrameCharsString();
        // In this case the ratio no longer sets the size: the character takes the main glyph's
        // font height and starts at the corner of the cell, without centring.
        if (ContientGlyphe(texte) && (plein.Ratio == rGrand || plein.Ratio == rNormal) &&
            !plein.Detoure) {
            // Drawn like the main glyph, over its whole cell.
            ACanvas.Font()->SetName(NomPoliceTessFont);
            ACanvas.Font()->SetStyle({});
            ACanvas.Font()->SetHeight(AHauteurGlyphe);
            ACanvas.TextOut(ARect.Left, ARect.Top, texte);
            continue;
        }
        const TypeDrawInfo d = PreparerPleinCadre(ACanvas, ARect, plein);
        // Needed even though the font was just measured, because an outlined character has had its
        // recorded height reduced since then.
        AppliquerPolice(ACanvas, d);
        DessinerTexteDansRect(ACanvas, d.ZoneRect, d.Texte, taCenter,
                              d.Detoure ? kOptionsGlyphe | otHalo : kOptionsGlyphe, AFondHalo);
    }
}

} // namespace

// The common engine: it measures the glyph, then the sign, aligns them and paints the cell's
// background, the white disc, the glyph, the sign and the full-frame characters in that order,
// each over the one before. It returns the aligned box of the glyph, stretched to the right when
// the sign lies outside the frame.
TRect DessinerGlypheComplet(TCanvas& ACanvas, const TRect& ARect, const String& ATexte,
                            TAlignment AAlign, TVerticalAlignment AVAlign,
                            const TypeInfoSuperpositionInternalReserved& ASuperposition,
                            std::span<const TypeFullFrameSuperpositionInfoChar> APleinCadre,
                            TColor AFond, TColor AFondGlyphe, TColor AHalo, bool ARondBlanc,
                            bool AMesureSeule) {
    TRect resultat = ARect;
    // Without characters nothing is painted, neither background nor sign, and the whole rectangle
    // is returned. The canvas has not been touched yet, so there is nothing to restore.
    if (ATexte.empty()) return resultat;
    const TEtatCanevas sauve(ACanvas);
    const int32_t w = ARect.Width();
    const int32_t h = ARect.Height();
    const bool glyphe = ContientGlyphe(ATexte);
    TypeDrawInfo m =
        glyphe ? PreparerGlyphe(ACanvas, ATexte, w, h) : PreparerTexte(ACanvas, ATexte, w, h);
    m.ZoneRect = ARect;

    const TypeInfoSuperposition& sup = ASuperposition.Origin;
    TypeTessFillMode remplissage = ASuperposition.FillMode;
    TypeDrawInfo s;
    // Measuring the sign moves the canvas to the sign's font, which is why m must already be
    // complete and its font is selected again before drawing.
    const bool avecSigne = PreparerSigne(ACanvas, ASuperposition, w, h, s, remplissage);
    m.VAlign(AVAlign);
    m.HAlign(AAlign, hcNone);
    if (avecSigne) {
        // The sign is placed relative to the glyph's aligned box, not to the cell, so the glyph
        // has to be aligned first.
        s.ZoneRect = m.ZoneRect;
        s.HAlign(taRightJustify, sup.SuperposHorsCadre);
        s.VAlign(sup.SuperposVAlign);
    }
    // Taken before the Origin offset, so the result describes the aligned box and not the shifted
    // drawing position. For a glyph from 0 to 20 with a sign 8 wide under hcACote, the result runs
    // from 0 to 28.
    resultat = m.ZoneRect;
    if (avecSigne && sup.SuperposHorsCadre != hcNone) resultat.Right = s.ZoneRect.Right;
    if (AMesureSeule) {
        sauve.Restaurer(ACanvas);
        return resultat;
    }

    AppliquerPolice(ACanvas, m);
    m.ZoneRect.Offset(-m.Origin.X, -m.Origin.Y);
    if (AFondGlyphe != clNone) {
        ACanvas.Brush()->SetStyle(bsSolid);
        ACanvas.Brush()->SetColor(AFondGlyphe);
        // The background covers the whole cell, including the part the aligned glyph does not use.
        ACanvas.FillRect(ARect);
    }
    ACanvas.Brush()->SetStyle(bsClear);
    if (ARondBlanc) DessinerRondBlanc(ACanvas, ARect, sauve.CouleurPolice, m);
    DessinerTextePrincipal(ACanvas, m, glyphe, AHalo);
    if (avecSigne) {
        const TColor fondSigne = ARondBlanc              ? clWhite
                                 : AFond != clNone       ? AFond
                                 : AFondGlyphe != clNone ? AFondGlyphe
                                                         : sauve.CouleurPinceau;
        DessinerSigne(ACanvas, s, remplissage, ASuperposition.SuperposTColor, fondSigne);
    }
    // Drawn last so that they lie over the sign. The glyph's height is passed so that the large
    // ones match it, and their halo prefers the glyph's background to AFond, the reverse of the
    // order used for the sign.
    DessinerPleinsCadres(ACanvas, ARect, APleinCadre, sauve.CouleurPolice, m.FontHeight,
                         AFondGlyphe != clNone ? AFondGlyphe : AFond);
    sauve.Restaurer(ACanvas);
    return resultat;
}

// Draws a glyph from its full description. The font colour is set before the sign is resolved,
// because a sign in the base colour copies it.
TRect DessinerGlyphe(TCanvas& ACanvas, const TRect& ARect, const TypeInfoChar& AInfo,
                     TAlignment AAlign, TVerticalAlignment AVAlign, TColor AFond) {
    const TColor couleurSauvee = ACanvas.Font()->Color();
    if (AInfo.FontColor != clNone) ACanvas.Font()->SetColor(AInfo.FontColor);
    const TypeInfoSuperpositionInternalReserved signe =
        ResoudreSuperposition(ACanvas, AInfo.InfoSuperposition, AInfo.PictoState);
    const TRect r = DessinerGlypheComplet(
        ACanvas, ARect, AInfo.CharsString(), AAlign, AVAlign, signe,
        AInfo.FullFrameSuperpositionInfo, AFond, AInfo.BkgColor,
        AInfo.DetourageForce ? AInfo.DetourageColor : clNone, AInfo.AvecRondBlancDessous, false);
    // The engine restores the canvas as it found it, which is with the description's colour, so
    // the caller's own colour is put back here.
    ACanvas.Font()->SetColor(couleurSauvee);
    return r;
}

// Measures without painting, aligned to the top left, so the result starts at the corner of ARect
// and includes a sign placed outside the frame. The description's font colour is not applied
// because it has no effect on size.
TRect RectGlyphe(TCanvas& ACanvas, const TRect& ARect, const TypeInfoChar& AInfo) {
    const TypeInfoSuperpositionInternalReserved signe =
        ResoudreSuperposition(ACanvas, AInfo.InfoSuperposition, AInfo.PictoState);
    return DessinerGlypheComplet(
        ACanvas, ARect, AInfo.CharsString(), taLeftJustify, taAlignTop, signe,
        AInfo.FullFrameSuperpositionInfo, AInfo.BkgColor, AInfo.BkgColor,
        AInfo.DetourageForce ? AInfo.DetourageColor : clNone, AInfo.AvecRondBlancDessous, true);
}

// Uses the same engine with a default sign description and no full-frame characters. The text is
// drawn in the font colour already on the canvas.
TRect DessinerChaineTessFont(TCanvas& ACanvas, const TRect& ARect, const String& ATexte,
                             TAlignment AAlign, TVerticalAlignment AVAlign, TColor AFond,
                             TColor AFondGlyphe) {
    TypeInfoSuperposition aucun;
    const TypeInfoSuperpositionInternalReserved signe =
        ResoudreSuperposition(ACanvas, aucun, efsNormal);
    return DessinerGlypheComplet(ACanvas, ARect, ATexte, AAlign, AVAlign, signe, {}, AFond,
                                 AFondGlyphe, clNone, false, false);
}

bool AjusterGlypheATaille(TCanvas& ACanvas, TSize& ATaille, const String& ATexte) {
    TFont* police = ACanvas.Font();
    const String nom = police->Name();
    const int32_t hauteur = police->Height();
    police->SetName(NomPoliceTessFont);
    // A string containing a glyph is fitted without style, an ordinary text in bold.
    police->SetStyle(ContientGlyphe(ATexte) ? TFontStyles{} : TFontStyles{fsBold});
    const bool tient = AjusterPoliceALargeur(ACanvas, ATaille, ATexte);
    police->SetName(nom);
    police->SetHeight(hauteur);
    return tient;
}

namespace {

// The caption t and the picture p placed side by side on the face z, with the margin a and
// the picture's width with its margin pw.
struct TPlacementBouton {
    // These are references, so the placement functions write into the caller's rectangles even
    // though they receive this structure as const.
    TRect& t;
    TRect& p;
    const TRect& z;
    int32_t a;
    // Wider than the picture's rectangle by three margins: with a margin of 2, a picture box 20
    // wide gives a rectangle of 16 and a pw of 22.
    int32_t pw;
    TAlignment at;
    TAlignment ai;
};

// Both on the same side, or both centred: the first one, then the other next to it. False
// for the other pairs of alignments.
bool PlacerMemeAlignement(const TPlacementBouton& P, bool AImageDAbord) {
    TRect& t = P.t;
    TRect& p = P.p;
    const TRect& z = P.z;
    // f comes first from the left and g second, so the branches for matching alignments serve both
    // orders. On opposite sides the order has no effect.
    TRect& f = AImageDAbord ? p : t;
    TRect& g = AImageDAbord ? t : p;
    if (P.at == taLeftJustify && P.ai == taLeftJustify) {
        Placer(f, z.Left, z);
        Placer(g, f.Right + P.a, z);
    } else if (P.at == taLeftJustify && P.ai == taRightJustify) {
        Placer(p, z.Right - p.Width(), z);
        Placer(t, z.Left, z);
    } else if (P.at == taRightJustify && P.ai == taLeftJustify) {
        Placer(p, z.Left, z);
        Placer(t, z.Right - P.a - t.Width(), z);
    } else if (P.at == taRightJustify && P.ai == taRightJustify) {
        // Against the right edge the second one is placed first, as the position of the first
        // depends on it.
        Placer(g, z.Right - g.Width(), z);
        Placer(f, g.Left - f.Width(), z);
    } else if (P.at == taCenter && P.ai == taCenter) {
        // The pair is centred on the sum of the two widths, without the gap: on a face 100 wide, a
        // picture of 16 and a caption of 40 start at 22, and with a margin of 2 the caption begins
        // at 40.
        Placer(f, z.Left + (z.Width() - t.Width() - p.Width()) / 2, z);
        Placer(g, f.Right + P.a, z);
    } else {
        // What remains is the pairs where exactly one of the two is centred, and the functions
        // below rely on that.
        return false;
    }
    return true;
}

// Mode 1: the picture near the middle, the caption shortened to stay clear of it.
void PlacerAutourDuMilieu(const TPlacementBouton& P) {
    TRect& t = P.t;
    TRect& p = P.p;
    const TRect& z = P.z;
    const int32_t a = P.a, pw = P.pw;
    // The picture is the centred one here. With a face from 0 to 200, a margin of 4 and pw 40, it
    // starts at 100 + 8 - 20 = 88, and a caption of 120 is cut to 80 to stay two margins clear of
    // it.
    if (P.at == taLeftJustify) {
        Placer(p, z.Left + z.Width() / 2 + 2 * a - pw / 2, z);
        Placer(t, z.Left, z);
        if (t.Right > p.Left - 2 * a) Retrecir(t, p.Left - z.Left - 2 * a);
        return;
    }
    if (P.at == taRightJustify) {
        Placer(p, z.Left + z.Width() / 2 + a - pw / 2, z);
        const int32_t place = z.Right - p.Right;
        if (t.Width() >= place - a) Retrecir(t, place - 2 * a);
        // Left is computed from the caption's current width before Right changes. The final box is
        // two margins wider than the caption: a width of 80 on a face ending at 200 gives 112 to
        // 200.
        t.Left = z.Right - 2 * a - t.Width();
        t.Right = z.Right;
        return;
    }
    Retrecir(t, z.Width() - pw - a);
    // The caption starts a third of its width before the middle, so it leans to the right: 60 wide
    // on a face of 200, it runs from 80 to 140. The picture then goes to the side it asks for.
    const int32_t x = z.Left + z.Width() / 2 - t.Width() / 3;
    Placer(t, x, z);
    if (P.ai == taLeftJustify) {
        Placer(p, z.Left, z);
        if (z.Right - x < x + t.Width()) Retrecir(t, z.Right - a - x);
    } else {
        Placer(p, z.Right - a - p.Width(), z);
        if (z.Right - pw - x < x + t.Width()) Retrecir(t, p.Left - a - x);
    }
}

// The other modes: the caption at its place, the picture in the room it leaves.
void PlacerSelonTexte(const TPlacementBouton& P) {
    TRect& t = P.t;
    TRect& p = P.p;
    const TRect& z = P.z;
    const int32_t a = P.a, pw = P.pw;
    if (P.at == taRightJustify) {
        Placer(t, z.Right - t.Width(), z);
        // When the room left of the caption is too small, the picture is tucked against it. With a
        // face of 100, a margin of 2, a picture of 16 and a caption of 80, 16 is less than 26 and
        // the picture runs from 6 to 22. With a caption of 40, it goes near the middle of the free
        // room, at 28 - 7 = 21.
        if (t.Left - z.Left - 2 * a < pw + 2 * a) {
            Placer(p, t.Left + a - p.Width(), z);
        } else {
            const TRect m{z.Left, z.Top, z.Right - 2 * a - t.Width(), z.Bottom};
            Placer(p, m.Left + m.Width() / 2 - pw / 3, z);
        }
    } else if (P.at == taCenter) {
        Retrecir(t, z.Width() - pw - a);
        if (P.ai == taLeftJustify) {
            Placer(p, z.Left, z);
            Placer(t, p.Right + (z.Right - p.Right - t.Width()) / 2, z);
        } else {
            Placer(p, z.Right - pw, z);
            const int32_t x = a + z.Left + z.Width() / 2 - t.Width() / 2;
            // The caption stays near the middle of the face if it ends before the picture;
            // otherwise it is centred in the room to the left. With a face of 100, a margin of 2
            // and the picture at 78, a caption of 40 starts at 32, but one of 60 would start at 22
            // and overrun, so it starts at 9.
            if (p.Left - x < t.Width())
                Placer(t, z.Left + (p.Left - z.Left - t.Width()) / 2, z);
            else
                Placer(t, x, z);
        }
    } else {
        Placer(t, z.Left, z);
        // With less than two picture widths left, the picture follows the caption directly.
        // Otherwise it goes near the middle of the free room, pulled left by a third of the
        // caption: for a face of 100, a margin of 2 and a caption of 40, 70 + 2 - 13 = 59.
        if (z.Right - t.Right < 2 * pw) {
            Placer(p, t.Right + a, z);
        } else {
            const TRect m{t.Right, z.Top, z.Right, z.Bottom};
            Placer(p, m.Left + m.Width() / 2 + a - t.Width() / 3, z);
        }
    }
}

// Matching or opposite alignments are settled the same way in every mode that comes here; the mode
// matters only when one of the two is centred. Mode 2 is handled by DisposerContenuBouton and does
// not reach this function.
void PlacerCoteACote(const TPlacementBouton& P, int32_t AMode, bool AImageDAbord) {
    if (PlacerMemeAlignement(P, AImageDAbord)) return;
    if (AMode == 1)
        PlacerAutourDuMilieu(P);
    else
        PlacerSelonTexte(P);
}

// The picture's box: the three dots' square, the glyph's, or the image's; no taller than AZ.
TSize BoiteImageBouton(TCanvas& ACanvas, const TRect& AZ, const TypeInfoChar& AInfo,
                       const TKtPngImage* AImage, TSize ATailleTexte, bool ATroisPoints) {
    TSize boite;
    // The three dots take precedence over the glyph, and the glyph over the image. If none
    // applies, the default size is returned, and the caller treats a width of zero as no picture.
    if (ATroisPoints) {
        boite = TSize{ATailleTexte.cy, ATailleTexte.cy};
    } else if (AInfo.Initialized()) {
        TRect g = RectGlyphe(ACanvas, AZ, AInfo);
        boite = g.Size();
    } else if (AImage && !AImage->Empty()) {
        boite = TSize{AImage->Width(), AImage->Height()};
    }
    // The height alone is limited: an image of 64 by 64 on a face 24 high gives a box of 64 by 24.
    boite.cy = std::min(boite.cy, AZ.Height());
    return boite;
}

} // namespace

// Computes the two rectangles without painting; the canvas serves to measure a glyph. Both start
// at the top left of the face, are then placed horizontally according to the mode, and get their
// vertical position last.
TypeContenuBouton DisposerContenuBouton(TCanvas& ACanvas, const TRect& AFace, const String& ATexte,
                                        const TypeInfoChar& AInfo, const TKtPngImage* AImage,
                                        int32_t AMarge, TSize ATailleTexte, bool ATroisPoints,
                                        bool ALargeurTexteFixe, int32_t AMode,
                                        TAlignment AAlignTexte, TAlignment AAlignImage,
                                        bool AImageDAbord) {
    const TRect& z = AFace;
    const int32_t a = AMarge;
    TypeContenuBouton r;

    // 1. The picture's box.
    const TSize boite = BoiteImageBouton(ACanvas, z, AInfo, AImage, ATailleTexte, ATroisPoints);
    const bool avecImage = boite.cx > 0;
    const int32_t pw = avecImage ? boite.cx + a : 0;
    TRect& p = r.RectImage;
    // The margin is taken off on each side: a box of 20 by 20 with a margin of 2 leaves 16 by 16.
    // Without a picture the same formula would give a negative width, hence the empty rectangle
    // below.
    p = TRect{z.Left, z.Top, z.Left + boite.cx - 2 * a, z.Top + boite.cy - 2 * a};
    if (!avecImage) p = TRect{z.Left, z.Top, z.Left, z.Top};

    // 2. The caption.
    TRect& t = r.RectTexte;
    const bool avecTexte = !ATexte.empty();
    if (avecTexte) {
        int32_t cx = std::min(ATailleTexte.cx, avecImage ? z.Width() - pw - a : z.Width() - a);
        // The measured width, limited to the room left, counts only for a fixed-width caption.
        // Otherwise the caption takes all the room beside the picture: on a face of 100 with a
        // picture of 16 and a margin of 2, it is 82 wide even for a short text.
        const int32_t droite = ALargeurTexteFixe ? z.Left + cx : z.Right - p.Width() - a;
        t = TRect{z.Left, z.Top, droite, z.Bottom};
    } else {
        t = TRect{z.Left, z.Top, z.Left, z.Top};
    }

    // 3. Placement.
    if (AMode == 2) {
        // In mode 2 each is aligned on the full face without regard to the other, so they may
        // overlap.
        if (avecTexte) PlacerSelonAlignement(t, AAlignTexte, z);
        if (avecImage) PlacerSelonAlignement(p, AAlignImage, z);
    } else if (avecTexte && avecImage) {
        PlacerCoteACote({t, p, z, a, pw, AAlignTexte, AAlignImage}, AMode, AImageDAbord);
    } else if (avecTexte) {
        PlacerSelonAlignement(t, AAlignTexte, z);
    } else if (avecImage) {
        PlacerSelonAlignement(p, AAlignImage, z);
    }

    // 4. The picture centred vertically; the caption keeps the face's height.
    p.Offset(0, (z.Height() - p.Height()) / 2);
    t.Top = z.Top;
    t.Bottom = z.Bottom;
    return r;
}

// Paints the contents at the places given by DisposerContenuBouton and returns them, so that the
// caller has the rectangles actually used.
TypeContenuBouton DessinerContenuBouton(TCanvas& ACanvas, const TRect& AFace, const String& ATexte,
                                        const TypeInfoChar& AInfo, TKtPngImage* AImage,
                                        int32_t AMarge, TSize ATailleTexte, TColor AFond,
                                        TypeOptionsTexte AOptions, bool ATroisPoints,
                                        bool ALargeurTexteFixe, int32_t AMode,
                                        TAlignment AAlignTexte, TAlignment AAlignImage,
                                        bool AImageDAbord) {
    const TypeContenuBouton r = DisposerContenuBouton(
        ACanvas, AFace, ATexte, AInfo, AImage, AMarge, ATailleTexte, ATroisPoints,
        ALargeurTexteFixe, AMode, AAlignTexte, AAlignImage, AImageDAbord);
    // The caption takes the glyph's colour for this face only.
    const TColor couleurPolice = ACanvas.Font()->Color();
    if (AInfo.AvecRondBlancDessous) ACanvas.Font()->SetColor(AInfo.FontColor);

    auto dessinerImage = [&] {
        if (ATroisPoints) {
            // The dots are drawn relative to the whole face, not to the picture's rectangle.
            KtGdiPlus::DessinerTroisPoints(&ACanvas, AFace, 2 * AMarge, ACanvas.Font()->Color());
        } else if (AInfo.Initialized()) {
            DessinerGlyphe(ACanvas, r.RectImage, AInfo, AAlignImage, taVerticalCenter, AFond);
        } else if (AImage && !AImage->Empty()) {
            // Mode 2 draws the image at its own size from the corner of its rectangle; the other
            // modes have it drawn within the rectangle, centred.
            if (AMode == 2)
                ACanvas.Draw(r.RectImage.Left, r.RectImage.Top, AImage);
            else
                KtDrawTypes::DessinerPngDansRect(ACanvas, r.RectImage, AImage, taCenter,
                                                 taVerticalCenter);
        }
    };
    auto dessinerTexte = [&] {
        if (ATexte.empty()) return;
        // The caption needs a clear brush so that it does not paint over what is behind it; the
        // previous style is put back for whatever is drawn next.
        const TBrushStyle style = ACanvas.Brush()->Style();
        ACanvas.Brush()->SetStyle(bsClear);
        DessinerTexteDansRect(ACanvas, r.RectTexte, ATexte, AAlignTexte, AOptions, clNone);
        ACanvas.Brush()->SetStyle(style);
    };
    // The order decides what stays on top if the two overlap: the picture in mode 2, the caption
    // in the others.
    if (AMode == 2) {
        dessinerTexte();
        dessinerImage();
    } else {
        dessinerImage();
        dessinerTexte();
    }
    ACanvas.Font()->SetColor(couleurPolice);
    return r;
}

// Draws a shape with a glyph inside. Without a sign, the GDI+ helper does it all in one call. With
// one, the shape is measured with its text, painted empty, and the glyph and its sign are then
// drawn over it by DessinerGlyphe.
KtGdiPlus::TFormeAvecTexte DessinerFormeGlyphe(TCanvas& ACanvas, const TRect& ARect,
                                               const TypeInfoChar& AInfo, TypeCharShape AForme,
                                               const TCtrlColors& ACouleurs,
                                               TypePerimetre APerimetre, bool AMesureSeule,
                                               bool AGdiPlus) {
    const String nom = ACanvas.Font()->Name();
    ACanvas.Font()->SetName(NomPoliceTessFont);
    const bool avecSigne = AInfo.InfoSuperposition.Superposition != fsNone ||
                           !AInfo.InfoSuperposition.SuperposText.empty();
    const String texte = AInfo.Initialized() ? AInfo.CharsString() : String();
    KtGdiPlus::TFormeAvecTexte r;
    if (!avecSigne) {
        r = KtGdiPlus::DessinerFormeAvecTexte(&ACanvas, AForme, ARect, ACouleurs, texte, APerimetre,
                                              AMesureSeule, AGdiPlus);
    } else {
        // Always a measurement, made with the real text so that the result has room for the glyph.
        // This is also the result returned.
        r = KtGdiPlus::DessinerFormeAvecTexte(&ACanvas, AForme, ARect, ACouleurs, texte, APerimetre,
                                              true, AGdiPlus);
        if (!AMesureSeule) {
            // The empty string keeps the glyph from being drawn twice, as DessinerGlyphe adds it
            // below.
            KtGdiPlus::DessinerFormeAvecTexte(&ACanvas, AForme, ARect, ACouleurs, String(),
                                              APerimetre, false, AGdiPlus);
            TRect carre = r.RectTexte;
            // The square takes the longer side and keeps its top left corner: 20 by 30 becomes 30
            // by 30.
            const int32_t cote = std::max(carre.Width(), carre.Height());
            carre.SetWidth(cote);
            carre.SetHeight(cote);
            TypeInfoChar info = AInfo;
            // Set on a copy: the shape's font colour replaces the one in the description. The
            // shape's brush colour, passed as the background below, lets the sign's background
            // blend into the shape.
            info.FontColor = ACouleurs.FFontColor;
            DessinerGlyphe(ACanvas, carre, info, taCenter, taVerticalCenter, r.CouleurPinceau);
        }
    }
    ACanvas.Font()->SetName(nom);
    return r;
}

// Returns a new square bitmap that the caller owns and must delete. Until the release at the end,
// the smart pointer frees it if drawing throws.
TBitmap* GlypheEnBitmap(const TypeInfoChar& AInfo, int32_t ATaille, TColor AFond) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(ATaille, ATaille);
    TCanvas& c = *bitmap->Canvas();
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(AFond);
    const TRect zone{0, 0, ATaille, ATaille};
    c.FillRect(zone);
    DessinerGlyphe(c, zone, AInfo, taCenter, taVerticalCenter, AFond);
    bitmap->SetTransparent(true);
    // The background colour doubles as the transparency key, so AFond should be a colour absent
    // from the glyph: pixels of exactly that colour become transparent wherever they are.
    bitmap->SetTransparentColor(AFond);
    return bitmap.release();
}

} // namespace KtDrawTessFont
