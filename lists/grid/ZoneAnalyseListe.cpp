/*
 * Places and paints the frame that shows which cells a search went through. Disposer turns row
 * numbers and visible lines into rectangles and arrow flags without touching a canvas, and
 * Dessiner paints that result as it stands. The caption text is composed separately, because its
 * order depends on the side Disposer chose for the box. A layout that is not Visible makes
 * Dessiner do nothing, so callers need no test of their own.
 */
#include "lists/grid/ZoneAnalyseListe.h"

#include "CommunProduits/Affichage/base/KtDrawFunctions.h"
#include "CommunProduits/Affichage/base/RoutinesCouleurs.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/vcl/Canevas.h"

#include <algorithm>

namespace ZoneAnalyseListe {

namespace {

// Between the zone's contrasting outline (2 px out) and the caption box.
constexpr int32_t kEcartLegende = 3;

// The pointer leads into the caller's vector and holds only while that vector is unchanged; null
// means the row is not among the visible lines.
const TLigneVisible* LigneDe(const std::vector<TLigneVisible>& ALignes, int32_t ARow) {
    for (const TLigneVisible& l : ALignes)
        if (l.Row == ARow) return &l;
    return nullptr;
}

} // namespace

bool MethodeApprochee(TypeMethodeParseur AMethode) {
    return AMethode == apValeurPresque || AMethode == apValeurTextePresque || AMethode == apOrd ||
           AMethode == apPire;
}

TDisposition Disposer(const TEntree& E) {
    TDisposition D;
    // No column span, no visible line or no valid row range returns the default layout, whose
    // Visible is false. The test for an empty list must come before front() and back().
    if (E.Droite <= E.Gauche || E.Lignes.empty() || E.PremiereLigne < 0 ||
        E.DerniereLigne < E.PremiereLigne)
        return D;
    const TLigneVisible& premiere = E.Lignes.front();
    const TLigneVisible& derniere = E.Lignes.back();
    // Rows walked wholly above or below the window leave nothing to frame.
    if (E.DerniereLigne < premiere.Row || E.PremiereLigne > derniere.Row) return D;

    // A hidden row is in no line: the zone starts at the next line shown, ends at the last
    // one shown before its end.
    int32_t haut = premiere.Haut;
    // Both searches rely on the lines being sorted by row. With rows 3, 4 and 7 shown and a walk
    // from 2 to 6, the zone runs from the top of row 3 to the bottom of row 4.
    for (const TLigneVisible& l : E.Lignes)
        if (l.Row >= E.PremiereLigne) {
            haut = l.Haut;
            break;
        }
    int32_t bas = derniere.Bas;
    for (auto l = E.Lignes.rbegin(); l != E.Lignes.rend(); ++l)
        if (l->Row <= E.DerniereLigne) {
            bas = l->Bas;
            break;
        }
    // A walk that covered all the data is framed from the very top of the window rather than from
    // the first data line.
    if (E.PremiereLigne <= E.PremiereDonnee && E.DerniereLigne >= E.DerniereDonnee) haut = 0;
    D.Zone = TRect{E.Gauche, haut, E.Droite, bas};
    D.Visible = true;

    D.TailleFleche = E.TailleTexte.cy;
    // With data starting at row 1 and row 10 the first one shown, a walk starting at 12 or at 1
    // sets this flag, and one starting at 8 does not.
    D.FlecheHaut = E.PremiereLigne <= E.PremiereDonnee || E.PremiereLigne > premiere.Row;
    // The end of the walk must lie in the window and before the last row. With rows 10 to 20 shown
    // out of 50, an end at 15 sets the flag; an end at 25 does not.
    D.FlecheBas = E.DerniereLigne >= premiere.Row && E.DerniereLigne <= derniere.Row &&
                  E.DerniereLigne < E.DerniereDonnee;

    const TLigneVisible* ligne = LigneDe(E.Lignes, E.LigneSelection);
    // With no selection, or one scrolled out of view, the caption goes to the middle line; of four
    // lines, that is the third. The list is known not to be empty here.
    if (!ligne) ligne = &E.Lignes[E.Lignes.size() / 2];
    D.LigneLegende = ligne->Row;
    D.CentreLegende = (ligne->Haut + ligne->Bas) / 2;
    const int32_t largeur = E.TailleTexte.cx + 2 * E.Marge;
    const int32_t hauteur = E.TailleTexte.cy + 2;
    const int32_t top = D.CentreLegende - hauteur / 2;
    // The contrasting outline covers pixel column Right + 1, so starting at Right + 3 leaves one
    // clear column between it and the box.
    int32_t gauche = D.Zone.Right + kEcartLegende;
    // For a window 300 wide, a zone from 100 to 280 and a box 40 wide, 283 + 40 does not fit, so
    // the box starts at 100 - 3 - 40 = 57.
    if (gauche + largeur > E.LargeurClient) {
        // Left of the zone, yet inside the window when that side has no room either.
        gauche = std::max(0, D.Zone.Left - kEcartLegende - largeur);
        D.LegendeAGauche = true;
    }
    D.Legende = TRect{gauche, top, gauche + largeur, top + hauteur};
    return D;
}

KT_CHAINE_RESSOURCE(RS_CodeExterneProduit, u"Code externe produit");

String TexteDebug(bool AExterne, TypeMethodeParseur AMethode) {
    return AExterne ? String(RS_CodeExterneProduit)
                    : plateforme::GetEnumName(TypeInfo<TypeMethodeParseur>(), AMethode);
}

// Both orders hold the same parts. Disposer needs the text's extent before it can tell the side,
// so the side changes only the order.
String TexteLegende(const String& ATexte, const String& ADebug, bool AAGauche) {
    return AAGauche ? ADebug + u" " + ATexte : ATexte + u" " + ADebug;
}

void Dessiner(TCanvas& ACanvas, const TDisposition& Z, const String& ALegendeTexte,
              TColor ASelection, TColor ALegende, bool ABande) {
    if (!Z.Visible) return;
    const TColor contraste = CouleurTexteContrastee(ASelection);
    ACanvas.Brush()->SetStyle(bsSolid);
    // The 2-pixel frame inside the zone's edge, then the contrasting one 2 pixels out.
    ACanvas.Brush()->SetColor(ASelection);
    // FrameRect draws a border one pixel thick with the brush, hence two nested calls for a
    // 2-pixel frame. A zone too small to be shrunk gets just the first.
    ACanvas.FrameRect(Z.Zone);
    TRect dedans = Z.Zone;
    InflateRect(dedans, -1, -1);
    if (!dedans.IsEmpty()) ACanvas.FrameRect(dedans);
    TRect dehors = Z.Zone;
    // Enlarging by 2 leaves one unpainted pixel between the selection frame and the contrasting
    // outline.
    InflateRect(dehors, 2, 2);
    ACanvas.Brush()->SetColor(contraste);
    ACanvas.FrameRect(dehors);

    // Painted before the arrows and the caption, so that they stay on top of the band.
    if (ABande) {
        ACanvas.Brush()->SetColor(ALegende);
        ACanvas.FillRect(
            TRect{Z.Zone.Left, Z.CentreLegende - 1, Z.Zone.Right, Z.CentreLegende + 2});
    }

    // An odd side of 2h - 1 gives a triangle h high and 2h wide.
    const int32_t h = std::max(1, Z.TailleFleche);
    const int32_t cote = 2 * h - 1;
    // Half the triangle's width is h, so this centres it: a zone from 100 to 200 with h = 16 gives
    // x = 134 and a triangle reaching 166.
    const int32_t x = (Z.Zone.Left + Z.Zone.Right) / 2 - h;
    ACanvas.Pen()->SetWidth(1);
    ACanvas.Pen()->SetStyle(psSolid);
    if (Z.FlecheHaut)
        KtDrawFunctions::DessinerTriangle(&ACanvas, x, Z.Zone.Top - h / 2, cote, 3, contraste,
                                          ASelection);
    if (Z.FlecheBas)
        KtDrawFunctions::DessinerTriangle(&ACanvas, x, Z.Zone.Bottom - h / 2, cote, 2, contraste,
                                          ASelection);

    // The brush is set again because the canvas has been through the triangle drawing since the
    // last fill.
    ACanvas.Brush()->SetStyle(bsSolid);
    ACanvas.Brush()->SetColor(ALegende);
    ACanvas.FillRect(Z.Legende);
    ACanvas.Font()->SetColor(CouleurTexteContrastee(ALegende));
    // Transparent mode keeps the text from painting its own background over the box; the previous
    // mode is put back at the end.
    const int32_t mode = ACanvas.SetBkMode(TRANSPARENT);
    const int32_t marge = (Z.Legende.Width() - ACanvas.TextWidth(ALegendeTexte)) / 2;
    // A text wider than the box would give a negative margin; it then starts at the box's left
    // edge instead of spilling out on that side.
    ACanvas.TextOut(Z.Legende.Left + std::max(0, marge), Z.Legende.Top + 1, ALegendeTexte);
    ACanvas.SetBkMode(mode);
}

} // namespace ZoneAnalyseListe
