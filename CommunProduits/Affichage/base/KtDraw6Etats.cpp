/*
 * Chooses the fill, outline and caption colours of a button face from its state, the light or dark
 * mode and the caller's overrides, then paints the face. CouleurFondEtat gives the base fill;
 * DessinerFondEtat refines it and paints either a plain rectangle or the cut-corner outline of
 * PointsCadreEtat. The canvas's font, brush and, when framed, pen are left changed, so the caption
 * can be written right afterwards.
 */
#include "CommunProduits/Affichage/base/KtDraw6Etats.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"

namespace KtDraw6Etats {

// Colours are written blue, green, red: 0x776E6B has 6B as its red. A framed face in light mode
// replaces most of these values in DessinerFondEtat.
TColor CouleurFondEtat(EnumFBITypeImage AEtat) {
    switch (AEtat) {
    case FBITI_Disabled:
        return 0xEDEDED;
    case FBITI_Click:
    case FBITI_Down:
        return 0x776E6B;
    case FBITI_DownMouseOn:
        return 0x4B4B4B;
    case FBITI_MouseOn:
        return KtJeuxCouleurs::ModeSombre() ? TColor(0x776E6B) : TColor(0xE2E2E2);
    default:
        // The panel's background, on which the theme's glyph colour stays readable: the dark
        // theme's white glyph vanished on the light grey.
        return KtJeuxCouleurs::CouleurFondPanneau();
    }
}

// Right and bottom are exclusive, hence the -1 and -3. For (0, 0, 20, 10) the path runs (2,0),
// (17,0), (19,2), (19,7), (17,9), (2,9), (0,7), (0,2) and back to (2,0). The sides keep their
// order from 5 pixels in each direction upwards.
std::array<TPoint, 9> PointsCadreEtat(const TRect& R) {
    return {TPoint{R.Left + 2, R.Top},         TPoint{R.Right - 3, R.Top},
            TPoint{R.Right - 1, R.Top + 2},    TPoint{R.Right - 1, R.Bottom - 3},
            TPoint{R.Right - 3, R.Bottom - 1}, TPoint{R.Left + 2, R.Bottom - 1},
            TPoint{R.Left, R.Bottom - 3},      TPoint{R.Left, R.Top + 2},
            TPoint{R.Left + 2, R.Top}};
}

void DessinerFondEtat(TCanvas* ACanevas, const TRect& ARect, EnumFBITypeImage AEtat, bool AEncadre,
                      bool AIconeSeule, TColor ACouleurFond, TColor ACouleurTexte,
                      TColor ACouleurTexteEnfonce, TColor ACouleurCadre) {
    const TColor texteEnfonce = ACouleurTexteEnfonce == clNone ? clWhite : ACouleurTexteEnfonce;
    const TColor texte =
        ACouleurTexte == clNone ? KtJeuxCouleurs::CouleurPictogramme(true) : ACouleurTexte;
    TColor pinceau = CouleurFondEtat(AEtat);
    switch (AEtat) {
    case FBITI_Normal:
    case FBITI_MouseOn:
        ACanevas->Font()->SetColor(texte);
        break;
    // A disabled face ignores the caller's text colour and takes the inactive glyph colour.
    case FBITI_Disabled:
        ACanevas->Font()->SetColor(KtJeuxCouleurs::CouleurPictogramme(false));
        break;
    default:
        ACanevas->Font()->SetColor(texteEnfonce);
        break;
    }
    // The caller's background applies only at rest or disabled; hovered and pressed faces keep
    // their state colour so that they still differ from it.
    const bool fondDonne =
        ACouleurFond != clNone && (AEtat == FBITI_Normal || AEtat == FBITI_Disabled);
    if (fondDonne) {
        pinceau = ACouleurFond;
    }
    ACanevas->Brush()->SetStyle(bsSolid);
    // Without a frame the whole rectangle is filled, corners included; the pen, the frame colour
    // and AIconeSeule play no part.
    if (!AEncadre) {
        ACanevas->Brush()->SetColor(pinceau);
        ACanevas->FillRect(ARect);
        return;
    }
    TColor stylo = ACanevas->Pen()->Color();
    // In dark mode only the outline is chosen here; the fill stays the state colour or the
    // caller's background.
    if (KtJeuxCouleurs::ModeSombre()) {
        switch (AEtat) {
        case FBITI_Click:
        case FBITI_Down:
            stylo = 0xF8F8F8;
            break;
        case FBITI_MouseOn:
        case FBITI_DownMouseOn:
            stylo = 0xE2E2E2;
            break;
        default:
            stylo = KtJeuxCouleurs::CouleurTrait();
            break;
        }
    } else {
        switch (AEtat) {
        case FBITI_Disabled:
            stylo = 0xDCDBD9;
            // The caller's background is tested again because this branch sets the brush anew and
            // would otherwise lose it.
            pinceau = fondDonne ? ACouleurFond : TColor(0xF6F6F6);
            break;
        case FBITI_Click:
        case FBITI_Down:
            // An icon-only button keeps the canvas's pen and the state colour.
            if (!AIconeSeule) {
                stylo = KtJeuxCouleurs::CouleurNoire();
                pinceau = 0xC5C5C5;
            }
            break;
        case FBITI_MouseOn:
        case FBITI_DownMouseOn:
            stylo = 0x4B4B4B;
            pinceau = 0xE2E2E2;
            break;
        default:
            stylo = 0x776E6B;
            pinceau = fondDonne ? ACouleurFond : TColor(0xEDEDED);
            break;
        }
    }
    // Comes after the choice by state, so a given frame colour wins in both modes and in every
    // state.
    if (ACouleurCadre != clNone) {
        stylo = ACouleurCadre;
    }
    ACanevas->Pen()->SetColor(stylo);
    ACanevas->Pen()->SetStyle(psSolid);
    ACanevas->Brush()->SetColor(pinceau);
    // One call fills and outlines. The cut corners are not painted, so what was there before shows
    // through.
    ACanevas->Polygon(PointsCadreEtat(ARect));
}

} // namespace KtDraw6Etats
