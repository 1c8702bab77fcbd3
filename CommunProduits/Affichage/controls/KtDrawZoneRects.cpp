/*
 * Draws a horizontal strip of zones, sized as shares of a total or as boxes of equal width, and
 * lets the mouse select one or a range. Dessiner sums the values, refreshes the labels, lays out
 * the rectangles for ModeAffichage, then paints. ZoneEn tests the rectangles that layout left, so
 * hits, hints and cursor follow the last paint. A press sets ZoneAppuyee, moves extend the range
 * through Glisser, and the release resets both zone indexes before OnClicZone. An optional
 * ControleAssocie, owned here, sits after the boxes and receives the mouse calls that fall on it.
 */
#include "CommunProduits/Affichage/controls/KtDrawZoneRects.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtDrawFunctions.h"
#include "CommunProduits/Affichage/base/KtDrawTessFont.h"
#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtDrawTypes.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/RoutinesCouleurs.h"
#include "CommunProduits/Affichage/controls/KtDrawBoutons.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

KT_DEFINIR_CLASSE(TDrawZoneRects, TDrawControl)

namespace {

// The unselected day-like boxes: the colour darkened and dulled.
constexpr int32_t kLuminositeNonSelectionnee = 41;
constexpr int32_t kSaturationNonSelectionnee = 83;
// Fill of an unselected box when CouleurPaire and CouleurImpaire are the same.
constexpr TColor kGrisNonSelectionne = KtJeuxCouleurs::GrisNeutres[7];

bool EstHachure(TBrushStyle AStyle) {
    return AStyle != bsSolid && AStyle != bsClear;
}

} // namespace

// --- life and sizes
// -------------------------------------------------------------------------------

void TDrawZoneRects::Initialiser() {
    TDrawControl::Initialiser();
    Zones.clear();
    Sauvegarde.clear();
    CalculAvantDessin = true;
    AutoSize = true;
    // -1 means no zone, for both indexes.
    ZoneAppuyee = -1;
    ZoneSurvolee = -1;
    Colors = TCtrlColors::CreateMulti(clNone, KtJeuxCouleurs::CouleurFondPanneau(),
                                      KtJeuxCouleurs::GrisNeutres[8], 0);
}

void TDrawZoneRects::Finaliser() {
    // The associated control belongs to this one, which frees it before the base class shuts down.
    FreeAndNil(ControleAssocie);
    TDrawControl::Finaliser();
}

int32_t TDrawZoneRects::GetHauteur() {
    PreparerCanvas();
    // One text line plus a margin of 2, scaled for zoom and font, above and below.
    return 2 * KtControlsUtils::AjusterSelonPolice(AppliquerZoom(2)) + TailleCar.cy;
}

int32_t TDrawZoneRects::GetLargeur() {
    const int32_t l = TDrawControl::GetLargeur();
    return LargeurMax > 0 ? std::min(l, LargeurMax) : l;
}

int32_t TDrawZoneRects::LargeurCalculee() {
    // A width that has been set wins, LargeurMax before Largeur. Otherwise the width comes from
    // the number of zones and the text height: with 2 zones and a height of 16, mode 0 gives 3 *
    // 16 * 5 = 240 and mode 3 gives 96, since both count at least three zones.
    const int32_t a = LargeurMax > 0 ? LargeurMax : Largeur;
    if (a > 0) return AppliquerZoom(KtControlsUtils::AjusterSelonPolice(a));
    const int32_t n = Nombre();
    const int32_t h = TailleCar.cy;
    switch (ModeAffichage) {
    case 0:
        return std::max(3, n) * h * 5;
    case 1:
        return LargeurZone * n;
    case 3:
        return std::max(3, n) * h * 2;
    default:
        return n * h;
    }
}

// --- interfaces
// -----------------------------------------------------------------------------------

int32_t TDrawZoneRects::ZoneEn(int32_t X, int32_t Y) const {
    for (int32_t i = 0; i < Nombre(); ++i) {
        const TZoneRect& z = Zones[i];
        if (!z.FRect.Contains(TPoint{X, Y})) continue;
        if (z.FStates.Contient(zsDisabled) || z.FStates.Contient(zsInvisible)) return -1;
        return i;
    }
    return -1;
}

void TDrawZoneRects::SelectionnerSeule(int32_t I) {
    for (int32_t i = 0; i < Nombre(); ++i) {
        if (i == I)
            Zones[i].FStates.Inclure(zsSelected);
        else
            Zones[i].FStates.Exclure(zsSelected);
    }
}

// Whole values are written without decimals. For the others, "g" counts significant digits, so the
// digits of the integer part are added to Decimales: 12.345 with 1 decimal has 2 integer digits,
// hence "%.3g" and 12.3. The absolute value keeps a minus sign from counting as a digit.
String TDrawZoneRects::FormatValeur(double V, int32_t Decimales) {
    const double entier = std::trunc(V);
    if (V == entier) return IntToStr(static_cast<int64_t>(entier));
    const auto chiffres =
        static_cast<int32_t>(IntToStr(std::llabs(static_cast<int64_t>(entier))).size());
    return Format(String(u"%.") + IntToStr(Decimales + chiffres) + u"g", {V});
}

// Needs an up-to-date Total, which Dessiner computes just before. A positive Total puts
// percentages in the labels, even when AfficherNumeros is set: values 1 and 3 give 25% and 75%. As
// Total sums absolute values, a negative value gets a negative percentage.
void TDrawZoneRects::RecalculerLibelles() {
    if (Total > 0 || AfficherNumeros) {
        for (TZoneRect& z : Zones) {
            if (Total > 0)
                z.FNumCaption = FormatValeur(z.FValue * 100 / Total, 1) + u"%";
            else
                z.FNumCaption = IntToStr(z.FNumeroAffiche);
        }
    }
    LibellesARecalculer = false;
}

// Two nested outlines, the selection colour outside and white one pixel inside. The clear brush
// leaves the zones visible under the frame, and the solid style is put back for the painting that
// follows.
void TDrawZoneRects::CadreSelection(const TRect& R) {
    TCanvas* c = GetCanvas();
    if (!c) return;
    c->Pen()->SetWidth(1);
    c->Brush()->SetStyle(bsClear);
    c->Pen()->SetColor(KtJeuxCouleurs::CouleurSelection());
    c->Rectangle(R);
    TRect interieur = R;
    interieur.Inflate(-1, -1);
    c->Pen()->SetColor(clWhite);
    c->Rectangle(interieur);
    c->Brush()->SetStyle(bsSolid);
}

// Brings a point at least one pixel inside the strip, between the first zone's left edge and the
// last zone's right edge. It relies on zones laid out from left to right on one row. Returns
// false, with the point unchanged, when there are no zones.
bool TDrawZoneRects::AjusterPoint(int32_t& X, int32_t& Y) {
    if (Zones.empty()) return false;
    const TRect& premiere = Zones.front().FRect;
    X = std::max(premiere.Left + 1, std::min(X, Zones.back().FRect.Right - 1));
    Y = std::max(premiere.Top + 1, std::min(Y, premiere.Bottom - 1));
    return true;
}

// --- layout
// ---------------------------------------------------------------------------------------

int32_t TDrawZoneRects::DisposerEgales(const TRect& R, bool& ADebordement) {
    const int32_t n = Nombre();
    const int32_t w = R.Width();
    int32_t zw = 0;
    if (ModeAffichage == 1) {
        zw = LargeurZone;
        // The loop below may stop early on overflow. Emptied rectangles keep the boxes it did not
        // reach from being painted or hit at their old place.
        for (TZoneRect& z : Zones)
            z.FRect = TRect();
    } else if (ControleAssocie) {
        const int32_t h = R.Height();
        // Read before the control is moved and resized, then given back through SetSurvol once it
        // is in place.
        const bool survole = ControleAssocie->EstSurvole();
        ControleAssocie->SetOrigine(Origine);
        if (auto* picto = dynamic_cast<TDrawPictoClass*>(ControleAssocie)) picto->SetTaillePicto(h);
        ControleAssocie->SetLargeur(h);
        ControleAssocie->SetHauteur(h);
        // Keeps room for the square control of side h and a gap. With a width of 200, h = 20 and 7
        // zones, each box gets (200 - 21 - 20) / 7 = 22 pixels, and the control starts 155 pixels
        // from the left edge.
        zw = std::max(2, (w - (h + 1) - h) / n);
        if (!ControleAssocie->GetVisible()) ControleAssocie->SetVisible(true);
        ControleAssocie->SetPosition({R.Left + n * zw + 1, R.Top});
        ControleAssocie->SetSurvol(survole, TailleCar);
    } else {
        zw = std::max(2, w / n);
    }
    int32_t x = R.Left;
    int32_t fin = R.Right;
    for (int32_t i = 0; i < n; ++i) {
        TRect& r = Zones[i].FRect;
        r = TRect{x, R.Top, x + zw, R.Bottom};
        if (ModeAffichage != 1) {
            x = r.Right;
            fin = x;
            continue;
        }
        // Mode 1 leaves one pixel between boxes, which Dessiner counts in LargeurMax as
        // LargeurZone + 1 per zone.
        x = r.Right + 1;
        fin = x;
        if (r.Right <= R.Right) continue;
        const int32_t perdu = r.Right - R.Right;
        r.Right = R.Right;
        // A last box that keeps most of itself is only cut; otherwise the overflow shows.
        if (i == n - 1 && perdu <= zw - 4) return R.Right;
        ADebordement = true;
        // Stops the background one text height before the edge, where Dessiner puts the overflow
        // triangle.
        return R.Right - TailleCar.cy;
    }
    return fin;
}

// Requires Total > 0, by which each share is divided. Over a width of 100, values 1 and 3 give 25
// and 75 pixels: the first zone covers 0 to 26, the second 25 to 100. A tiny or zero value still
// gets 2 pixels, and the last zone runs to the right edge to absorb the rounding.
void TDrawZoneRects::DisposerProportionnelles(const TRect& R) {
    const int32_t n = Nombre();
    int32_t x = R.Left;
    for (int32_t i = 0; i < n; ++i) {
        const auto zw = std::max(
            static_cast<int32_t>(std::trunc(R.Width() * std::abs(Zones[i].FValue) / Total)), 2);
        TRect& r = Zones[i].FRect;
        r = TRect{x, R.Top, x + zw, R.Bottom};
        x = r.Right;
        // Each zone overlaps the next by one pixel: their borders merge.
        if (i < n - 1)
            r.Right += 1;
        else
            r.Right = R.Right;
    }
}

// Spreads the pixels lost by the integer division over the last zones, one each, shifting each
// zone by what those before it gained. With 7 zones in 100 pixels, each has 14 and 2 remain: zone
// 5 grows by one on its right, zone 6 moves by one and also grows by one.
void TDrawZoneRects::RepartirReste(int32_t AReste) {
    int32_t r = AReste % Nombre();
    for (int32_t i = Nombre() - 1; i >= 0 && r - 1 >= 0; --i, --r) {
        Zones[i].FRect.Left += r - 1;
        Zones[i].FRect.Right += r;
    }
}

// --- painting
// -------------------------------------------------------------------------------------

void TDrawZoneRects::Dessiner() {
    TCanvas* c = GetCanvas();
    if (!c) return;
    // Summed again at each paint, before the labels and the proportional layout that depend on it.
    // Absolute values let a negative value take its share of the width.
    Total = 0;
    for (const TZoneRect& z : Zones)
        Total += std::abs(z.FValue);
    if (LibellesARecalculer) RecalculerLibelles();
    PreparerCanvas();
    const int32_t n = Nombre();
    // Mode 1 derives its box width from the text, so it must be measured before GetRect and the
    // layout.
    if (ModeAffichage == 1) {
        LargeurZone = TexteLargeurZone.empty() ? TailleCar.cx : c->TextWidth(TexteLargeurZone);
        LargeurMax = (LargeurZone + 1) * n;
    }
    TRect r = GetRect();
    r.Top += 1;
    r.Bottom -= 1;
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Colors.FClientColor == clNone ? KtJeuxCouleurs::CouleurFondPanneau()
                                                       : Colors.FClientColor);
    if (r.Width() <= 0) return;
    int32_t fin = r.Right;
    bool debordement = false;
    if (n > 0 && ModeAffichage >= 1 && ModeAffichage <= 3)
        fin = DisposerEgales(r, debordement);
    else if (n > 0 && ModeAffichage == 0 && Total > 0)
        DisposerProportionnelles(r);

    TRect fond = r;
    if (n > 0) {
        // Modes 1 and 3 paint the background up to the last box and no further; mode 2 widens
        // boxes to use up the remainder.
        if (ModeAffichage == 1 || ModeAffichage == 3)
            fond.Right = fin;
        else if (ModeAffichage <= 2 && r.Right - fin > 0)
            RepartirReste(r.Right - fin);
    }
    c->FillRect(fond);

    c->Pen()->SetColor(Colors.FBorderColor);
    c->Font()->SetStyle({});
    for (int32_t i = 0; i < n; ++i) {
        TZoneRect& z = Zones[i];
        // Zones run from left to right, so the first one past the edge ends the painting.
        if (z.FRect.Right > r.Right) break;
        if (z.FStates.Contient(zsInvisible) || z.FRect.IsEmpty()) continue;
        DessinerZone(c, z, i);
    }

    if (debordement) {
        r.Right += TailleCar.cy / 3;
        KtDrawFunctions::DessinerTriangleDansRect(c, r, r.Height() - 2, 1, taRightJustify,
                                                  taVerticalCenter, clWhite,
                                                  KtJeuxCouleurs::CouleurRouge(false));
    }
}

// Outside mode 3 a zone has its own colour. In mode 3, disabled and holiday boxes come first,
// whatever their selection; then the box's parity picks the colour, unless both colours are equal,
// in which case selection alone decides between the box's colour and grey.
TColor TDrawZoneRects::CouleurRemplissage(const TZoneRect& Z, int32_t I) const {
    if (ModeAffichage != 3) return Z.FColor;
    if (Z.FStates.Contient(zsDisabled) || Z.FStates.Contient(zsFerie)) return CouleurInactive;
    const bool selectionnee = Z.FStates.Contient(zsSelected);
    if (CouleurPaire == CouleurImpaire) {
        if (!selectionnee) return kGrisNonSelectionne;
        // A colour of 0 counts as not set, so a black box takes CouleurPaire.
        return Z.FColor != 0 ? Z.FColor : CouleurPaire;
    }
    const TColor couleur = I % 2 == 0 ? CouleurPaire : CouleurImpaire;
    return selectionnee ? couleur
                        : ModulerLuminositeSaturation(true, couleur, kLuminositeNonSelectionnee,
                                                      kSaturationNonSelectionnee);
}

void TDrawZoneRects::DessinerZone(TCanvas* C, TZoneRect& Z, int32_t I) {
    const TColor remplissage = CouleurRemplissage(Z, I);
    if (Z.FBrushStyle != bsClear) {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(remplissage);
        C->Rectangle(Z.FRect);
        // The hatch goes over the solid fill already drawn, then the brush returns to the fill
        // colour.
        if (EstHachure(Z.FBrushStyle)) {
            C->Brush()->SetStyle(Z.FBrushStyle);
            C->Brush()->SetColor(Z.FHatchColor);
            C->Rectangle(Z.FRect);
            C->Brush()->SetStyle(bsSolid);
            C->Brush()->SetColor(remplissage);
        }
    }
    // A zone no wider than one character gets its fill but no content.
    if (Z.FRect.Width() <= TailleCar.cx) return;
    C->Font()->SetColor(CouleurTexteContrastee(remplissage));
    C->Brush()->SetStyle(bsClear);
    DessinerTexteZone(C, Z, remplissage);
    C->Brush()->SetStyle(bsSolid);
}

// Shows the first content available: the caption, else the glyph, else the number when
// AfficherNumeros is set.
void TDrawZoneRects::DessinerTexteZone(TCanvas* C, TZoneRect& Z, TColor AFond) {
    const int32_t marge = KtControlsUtils::DpiEcran(2);
    const auto contenu = [&](const TRect& R, const String& ATexte, const TypeInfoChar& AGlyphe) {
        KtDrawTessFont::DessinerContenuBouton(
            *C, R, ATexte, AGlyphe, nullptr, marge,
            ATexte.empty() ? TailleCar : C->TextExtent(ATexte), AFond, otLigneUnique, false,
            AutoSize, OptionDessin ? 1 : 0, Z.FTxtHAlign, Z.FPicHAlign, false);
    };
    if (!Z.FCaption.empty()) {
        contenu(Z.FRect, Z.FCaption, Z.FTessFont);
        return;
    }
    if (Z.FTessFont.Initialized()) {
        TRect r = KtDrawTypes::RectAligne(Z.FRect.Width() - 2, Z.FRect.Height() - 2, Z.FRect,
                                          taCenter, taVerticalCenter);
        r.Inflate(-marge, 0);
        contenu(r, String(), Z.FTessFont);
        return;
    }
    // The empty test also protects the last-character extraction below, which subtracts one from
    // the size.
    if (!AfficherNumeros || Z.FNumCaption.empty()) return;
    if (ModeAffichage == 0) {
        if (Z.FRect.Width() < 4 * TailleCar.cx) return;
        TRect r = Z.FRect;
        r.Inflate(-marge, 0);
        contenu(r, Z.FNumCaption, TypeInfoChar());
        return;
    }
    // The boxes: a holiday shows its mark, a narrow box the last digit.
    if (Z.FStates.Contient(zsFerie)) {
        C->Font()->SetStyle({fsBold});
        C->Font()->SetColor(clMaroon);
        DessinerTexteDansRect(*C, Z.FRect, u"F", taCenter, otLigneUnique, clNone);
        C->Font()->SetStyle({});
    } else if (Z.FRect.Width() < 2 * TailleCar.cx) {
        DessinerTexteDansRect(*C, Z.FRect, Z.FNumCaption.substr(Z.FNumCaption.size() - 1), taCenter,
                              otLigneUnique, clNone);
    } else {
        DessinerTexteDansRect(*C, Z.FRect, Z.FNumCaption, taCenter, otLigneUnique, clNone);
    }
}

// --- mouse
// ----------------------------------------------------------------------------------------

bool TDrawZoneRects::AssocieContient(int32_t X, int32_t Y) {
    return ControleAssocie && ControleAssocie->ContientPoint({X, Y});
}

void TDrawZoneRects::MouseDown(TShiftState AShift, int32_t X, int32_t Y) {
    TDrawControl::MouseDown(AShift, X, Y);
    if (!Enabled) return;
    if (ModeSelection >= 1 && ModeSelection <= 3) {
        // Stored even when it is -1, so a press outside the zones starts no drag.
        ZoneAppuyee = ZoneEn(X, Y);
        const int32_t i = ZoneAppuyee;
        if (i != -1) {
            // Mode 3 toggles the pressed zone and keeps the others; modes 1 and 2 select it alone.
            if (ModeSelection == 3) {
                if (Zones[i].FStates.Contient(zsSelected))
                    Zones[i].FStates.Exclure(zsSelected);
                else
                    Zones[i].FStates.Inclure(zsSelected);
            } else {
                SelectionnerSeule(i);
            }
            // Copied after the press has changed the zone, so Glisser finds there the state to
            // spread over the range. Mode 1 selects a single zone and needs no copy.
            if (ModeSelection != 1) Sauvegarde = Zones;
            if (OnSelection) OnSelection(this, i, i, Zones[i].FStates.Contient(zsSelected));
            SetSurvol(false, TailleCar);
        }
    }
    if (AssocieContient(X, Y)) ControleAssocie->MouseDown(AShift, X, Y);
}

void TDrawZoneRects::SurvolerAssocie(int32_t X, int32_t Y) {
    if (!ControleAssocie) return;
    const bool dedans = ControleAssocie->ContientPoint({X, Y});
    // Acts when the pointer enters or leaves the control, not on each move inside it.
    if (dedans == FAssocieSurvole) return;
    FAssocieSurvole = dedans;
    if (dedans) {
        ControleAssocie->SetSurvol(true, TailleCar);
        return;
    }
    // Its normal look drawn where this control draws now.
    ControleAssocie->Canvas = GetCanvas();
    ControleAssocie->SetSurvol(false, TailleCar);
    ControleAssocie->Canvas = Canvas;
}

// Extends the selection from the pressed zone to zone I, in either direction. In modes 2 and 3 the
// range takes the pressed zone's state, so in mode 3 a drag begun on a selected zone deselects.
// Pressing 2 and moving to 5 covers 2 to 5; coming back to 3 restores 4 and 5 from the copy.
void TDrawZoneRects::Glisser(int32_t I) {
    ZoneSurvolee = I;
    const int32_t bas = std::min(I, ZoneAppuyee);
    const int32_t haut = std::max(I, ZoneAppuyee);
    if (ModeSelection == 1) {
        SelectionnerSeule(I);
        if (OnSelection) OnSelection(this, I, I, true);
    } else {
        // Each move starts again from the zones as the press left them.
        if (Sauvegarde.size() == Zones.size()) Zones = Sauvegarde;
        const bool s = Zones[ZoneAppuyee].FStates.Contient(zsSelected);
        for (int32_t k = bas; k <= haut; ++k) {
            if (s)
                Zones[k].FStates.Inclure(zsSelected);
            else
                Zones[k].FStates.Exclure(zsSelected);
        }
        if (OnSelection) OnSelection(this, bas, haut, s);
    }
    SetSurvol(EstSurvole(), TailleCar);
    // Dessiner does not draw this frame, so it is drawn after SetSurvol, over the zones. The union
    // of both end zones covers the whole range because they sit on one row.
    TRect cadre = Zones[I].FRect;
    if (ModeSelection != 1) UnionRect(cadre, Zones[bas].FRect, Zones[haut].FRect);
    CadreSelection(cadre);
}

void TDrawZoneRects::MouseMove(TShiftState AShift, int32_t X, int32_t Y) {
    TDrawControl::MouseMove(AShift, X, Y);
    if (!Enabled) return;
    SurvolerAssocie(X, Y);
    if (ModeSelection < 1 || ModeSelection > 3) return;
    const int32_t i = ZoneEn(X, Y);
    // Nothing to do while the pointer stays in the same zone, which avoids repeated OnSelection
    // calls during a drag.
    if (i == -1 || i == ZoneSurvolee) return;
    // Back on the pressed zone after leaving it, the range shrinks to it again.
    const bool glisse =
        ZoneAppuyee != -1 && AShift.Contient(ssLeft) && (i != ZoneAppuyee || ZoneSurvolee != -1);
    if (glisse) {
        Glisser(i);
        return;
    }
    TCanvas* c = GetCanvas();
    if (!c) return;
    c->Brush()->SetStyle(bsSolid);
    // Without a drag, only outlines change: the previous zone gets its border colour back, then
    // the new one is framed in a contrasting colour.
    if (Existe(ZoneSurvolee)) {
        c->Brush()->SetColor(Colors.FBorderColor);
        c->FrameRect(Zones[ZoneSurvolee].FRect);
    }
    ZoneSurvolee = i;
    c->Brush()->SetColor(CouleurTexteContrastee(Colors.FBorderColor));
    c->FrameRect(Zones[i].FRect);
}

bool TDrawZoneRects::MouseUp(TShiftState AShift, int32_t X, int32_t Y) {
    TDrawControl::MouseUp(AShift, X, Y);
    // Kept aside because the indexes are reset before OnClicZone runs, so the handler finds no
    // press in progress. The zone reported is the pressed one, wherever the button is released,
    // and the result tells whether there was one.
    const int32_t zone = ZoneAppuyee;
    ZoneAppuyee = -1;
    ZoneSurvolee = -1;
    if (zone != -1) {
        Redessiner();
        if (OnClicZone) OnClicZone(this, zone);
    }
    if (AssocieContient(X, Y)) ControleAssocie->MouseUp(AShift, X, Y);
    return zone != -1;
}

void TDrawZoneRects::MouseEnter() {
    ZoneAppuyee = -1;
    ZoneSurvolee = -1;
}

void TDrawZoneRects::MouseLeave() {
    TDrawControl::MouseLeave();
    ZoneAppuyee = -1;
    ZoneSurvolee = -1;
    // Told only if the pointer was on it, and before the flag is cleared.
    if (ControleAssocie && FAssocieSurvole) ControleAssocie->MouseLeave();
    FAssocieSurvole = false;
}

void TDrawZoneRects::Click() {
    // The press point, not the current position, decides which control gets the click.
    if (ControleAssocie && ControleAssocie->ContientPoint(PointAppui))
        ControleAssocie->Click();
    else
        TDrawControl::Click();
}

TCursor TDrawZoneRects::GetCurseur(int32_t X, int32_t Y, TCursor ADefaut) {
    const bool selection = ModeSelection >= 1 && ModeSelection <= 3;
    return selection && ZoneEn(X, Y) != -1 ? crHandPoint : ADefaut;
}

// The zone's own hint wins. Otherwise the caption is given when it is too wide for the zone,
// followed by the percentage, value and total when there is a total: 3 out of 4 gives " 75 (3/4)".
// A zone with neither hint nor caption gives nothing.
String TDrawZoneRects::GetHintEn(int32_t X, int32_t Y) {
    const int32_t i = ZoneEn(X, Y);
    if (i == -1) return AssocieContient(X, Y) ? ControleAssocie->GetHint() : String();
    const TZoneRect& z = Zones[i];
    if (!z.FHint.empty() || z.FCaption.empty()) return z.FHint;
    PreparerCanvas();
    String bulle;
    TCanvas* c = GetCanvas();
    if (c && c->TextWidth(z.FCaption) > z.FRect.Width()) bulle = z.FCaption;
    if (Total > 0) {
        if (!bulle.empty()) bulle += u"\r\n";
        bulle += Format(u" %s (%s/%s)", {FormatValeur(z.FValue * 100 / Total, 3),
                                         FormatValeur(z.FValue, 3), FormatValeur(Total, 3)});
    }
    return bulle;
}
