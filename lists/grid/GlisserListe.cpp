/*
 * Works out, from a pointer position and plain values passed in, what a drag over a grid targets,
 * scrolls, shows and is called. No function here keeps state or calls another, so the caller
 * passes results along: a target cell becomes a rectangle, which the drawing then veils and marks.
 * Only the drawing has an effect, and it leaves its colours set on the canvas.
 */
#include "lists/grid/GlisserListe.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtDrawFunctions.h"
#include "platform/vcl/Canevas.h"

#include <algorithm>

namespace GlisserListe {

TListCoord CibleAuPoint(const TListCoord& ACellule, int32_t X, int32_t Y,
                        const TypeCellulesVisibles& AVisibles) {
    TListCoord c = ACellule;
    // The far edge is tested first because a point past it may come with column -1: with FinX 400
    // and X 450, -1 gives the last visible column, not the first.
    if (X >= AVisibles.FinX)
        c.X = AVisibles.DerniereColonne;
    else if (c.X < AVisibles.PremiereColonne)
        c.X = AVisibles.PremiereColonne;
    if (Y >= AVisibles.FinY)
        c.Y = AVisibles.DerniereLigne;
    else if (c.Y < AVisibles.PremiereLigne)
        c.Y = AVisibles.PremiereLigne;
    return c;
}

TListCoord PasDefilement(const TRect& AZone, const TPoint& APoint, int32_t ALargeurBarre,
                         int32_t AHauteurBarre, const TListCoord& ACoin, const TListCoord& AMin,
                         const TListCoord& AMax, bool AColonnesMasquees) {
    const TRect bande{-ALargeurBarre, -AHauteurBarre, AZone.Right + ALargeurBarre,
                      AZone.Bottom + AHauteurBarre};
    const auto dans = [&APoint](const TRect& R) {
        return APoint.X >= R.Left && APoint.X < R.Right && APoint.Y >= R.Top && APoint.Y < R.Bottom;
    };
    // With a zone from 100 to 400 and a bar of 17, X 50 steps left, 400 steps right, and 417 is
    // outside the band and changes nothing.
    if (!dans(bande) || dans(AZone)) return ACoin;
    TListCoord c = ACoin;
    if (AColonnesMasquees || ACoin.X != AMin.X) {
        if (APoint.X < AZone.Left)
            --c.X;
        else if (APoint.X >= AZone.Right)
            ++c.X;
    }
    if (APoint.Y < AZone.Top)
        --c.Y;
    else if (APoint.Y >= AZone.Bottom)
        ++c.Y;
    // The inner max covers an AMax below AMin: with AMin.X 2 and AMax.X 0, a column 3 comes back
    // as 2.
    c.X = std::max(AMin.X, std::min(c.X, std::max(AMin.X, AMax.X)));
    c.Y = std::max(AMin.Y, std::min(c.Y, std::max(AMin.Y, AMax.Y)));
    return c;
}

TRect RectRetour(const TRect& AOverlay, TDragAction AAction, const TRect& AClient,
                 const TRect& ACellule, bool AModeLigne) {
    if (!AOverlay.IsEmpty()) return AOverlay;
    if (AAction == dlaDeplacement) return AClient;
    TRect r = ACellule;
    if (AModeLigne) {
        r.Left = AClient.Left;
        r.Right = AClient.Right;
    }
    return r;
}

bool RetourVisible(TDragAction AAction, bool AAccepte, bool ASortie) {
    if (ASortie) return false;
    // A refused position change still shows, which is when the red veil appears; the other two
    // actions need acceptance.
    return AAction == dlaChangerPosition ||
           (AAccepte && (AAction == dlaDeplacement || AAction == dlaInsererDedans));
}

void DessinerRetour(TCanvas& ACanvas, const TRect& ARect, TDropLinePosition ALigne, bool AAccepte,
                    int32_t ADpi) {
    if (ARect.IsEmpty()) return;
    const TColor couleur = kCouleursRetour[AAccepte ? 1 : 0];
    KtDrawFunctions::VoilerRectRougeOuVert(&ACanvas, ARect, AAccepte ? 1 : 0);
    ACanvas.Brush()->SetStyle(bsSolid);
    ACanvas.Brush()->SetColor(couleur);
    ACanvas.Pen()->SetColor(couleur);
    ACanvas.Font()->SetColor(couleur);
    switch (ALigne) {
    case dlpInside: {
        const int32_t marge = KtControlsUtils::MulDiv96(3, ADpi);
        // At 96 dpi a row 20 high gives a triangle of 14; at 6 or less nothing is left and only
        // the veil shows.
        const int32_t hauteur = std::max(0, ARect.Height() - 2 * marge);
        if (hauteur > 0)
            KtDrawFunctions::DessinerTriangle(&ACanvas, ARect.Left + marge, ARect.Top + marge,
                                              hauteur, 1, couleur, couleur);
        break;
    }
    case dlpTop:
    case dlpBottom: {
        // The line is 2 pixels thick at any dpi and stays inside the rectangle: a bottom of 40
        // fills 38 and 39.
        const int32_t y = ALigne == dlpTop ? ARect.Top : ARect.Bottom - 2;
        ACanvas.FillRect(TRect{ARect.Left, y, ARect.Right, y + 2});
        const int32_t cote = std::max(KtControlsUtils::MulDiv96(7, ADpi), 1);
        const TSize t = KtDrawFunctions::TailleTriangle(cote, 1);
        // Centres the markers on the line, so they can overhang the rectangle's edge.
        const int32_t haut = y + 1 - t.cy / 2;
        KtDrawFunctions::DessinerTriangle(&ACanvas, ARect.Left, haut, cote, 1, couleur, couleur);
        KtDrawFunctions::DessinerTriangle(&ACanvas, ARect.Right - t.cx, haut, cote, 0, couleur,
                                          couleur);
        break;
    }
    default:
        break;
    }
}

TypeGlisser GenreGlisser(const TypeLigneGlisser& ALigne, bool ASuppressionPermise,
                         bool AModeDeplacement, bool ADeplacementPermis) {
    // Removal wins when both drags are possible. A line that fails this test can still move, since
    // the move test reads no line flag.
    if ((!ALigne.Cumul || ALigne.DernierNiveau || ALigne.SupprimableParDrag) && ASuppressionPermise)
        return tgSuppression;
    if (AModeDeplacement && ADeplacementPermis) return tgDeplacement;
    return tgAucun;
}

String TitreParDefaut(const TypeLigneGlisser& ALigne, bool AAvecEnregistrement,
                      const String& ATexteEnregistrement, const String& ATexteLigne) {
    if (!ALigne.Cumul || ALigne.DernierNiveau)
        return AAvecEnregistrement ? ATexteEnregistrement : String();
    if (!ALigne.Draggable) return String();
    return AAvecEnregistrement ? ATexteEnregistrement : ATexteLigne;
}

} // namespace GlisserListe
