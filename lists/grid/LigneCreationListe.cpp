/*
 * Paints the band in the grid's last fixed row that offers to create an element, and runs that
 * creation when it is requested. All state lives in the grid: CreerElement sets FModeAppui to 4
 * for the duration, and the caption painting stays blank while the grid reports that mode. A
 * creation goes through the declared columns with TEditionListe and the grid's own editing calls,
 * then hands over to the owner. Normal end and exception share one cleanup, so the grid leaves
 * creation mode either way.
 */
#include "lists/grid/LigneCreationListe.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "lists/data/TypeInfoColonne.h"
#include "lists/grid/EditionListe.h"
#include "lists/grid/KorvaListe.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Polices.h"

#include <algorithm>

namespace LigneCreationListe {

// The comparison is strict: a long caption of 80 in a width of 80 gives way to the short one. With
// no short caption the long one is returned even when too wide. The result refers to one of the
// arguments, so those strings must outlive it.
const String& LibelleAffiche(const String& ALong, const String& ACourt, int32_t ALargeurLong,
                             int32_t ALargeur) {
    if (!ALong.empty() && ALargeurLong < ALargeur) return ALong;
    return ACourt.empty() ? ALong : ACourt;
}

} // namespace LigneCreationListe

int32_t TLigneCreationListe::BordGaucheCreation(TKorvaListe& G) {
    if (!G.FAvecCocheSelection) return 0;
    // Without fixed columns, a horizontal scroll moves column 0 away from the left edge, so no
    // room is kept for it.
    if (G.FixedCols() == 0 && G.TopLeft().X != 0) return 0;
    return G.GetColWidth(0) + G.ListLineWidth();
}

void TLigneCreationListe::PeindreLibelle(TKorvaListe& G, TCanvas& ACanvas, const TRect& ARect) {
    const String& long_ = G.LibelleCreationLong;
    const String& court = G.LibelleCreationCourt;
    if ((long_.empty() && court.empty()) || ARect.Height() <= 0) return;
    // The editors of a running creation show on an empty band.
    if (G.ModeAppui() == 4) return;
    ACanvas.Brush()->SetStyle(bsSolid);
    if (G.CouleurLigneCreation() != clNone) {
        ACanvas.Brush()->SetColor(G.CouleurLigneCreation());
        ACanvas.FillRect(ARect);
    }
    ACanvas.Brush()->SetStyle(bsClear);
    TFont* police = ACanvas.Font();
    police->SetName(u"Arial");
    police->SetColor(KtJeuxCouleurs::CouleurTexte(G.Enabled()));
    // Style, resolution and size are set before TextExtent, since the measurements below depend on
    // them.
    police->SetStyle({});
    police->SetPixelsPerInch(G.CurrentPPI());
    police->SetSize(TKorvaListe::kTaillePoliceBase + G.Zoom() - 1);
    const TSize etendue = ACanvas.TextExtent(long_.empty() ? court : long_);
    const int32_t marge = G.MargeCellule();
    const int32_t hauteur = ARect.Height();
    int32_t gauche = ARect.Left + marge;
    // The plus in a circle, as high as the line.
    const double cote = hauteur * 0.7;
    // For a height of 24 the circle measures 16.8 and starts 3.6 below the top; the caption then
    // begins 33 past the margin, 1.4 times the height truncated.
    const double x0 = gauche, y0 = ARect.Top + (hauteur - cote) / 2.0;
    const TColor couleur = G.Peintres().Couleur(TPeintresCellules::ccPlusCreation);
    TCheminLisse cercle;
    cercle.AjouterEllipse(TRectF{x0, y0, x0 + cote, y0 + cote});
    TPinceauLisse pinceau;
    pinceau.Couleur = couleur;
    ACanvas.RemplirCheminLisse(cercle, pinceau);
    TCheminLisse plus;
    const double cx = x0 + cote / 2, cy = y0 + cote / 2, bras = cote * 0.28;
    plus.Commencer(TPointF{cx - bras, cy});
    plus.Ligne(TPointF{cx + bras, cy});
    plus.Commencer(TPointF{cx, cy - bras});
    plus.Ligne(TPointF{cx, cy + bras});
    TStyloLisse stylo;
    // The plus takes the band's colour so that it looks cut out of the circle, or white when no
    // band colour is set.
    stylo.Couleur = G.CouleurLigneCreation() != clNone ? G.CouleurLigneCreation() : clWhite;
    stylo.Largeur = std::max(1.0, cote / 8);
    ACanvas.TracerCheminLisse(plus, stylo);
    gauche += int32_t(1.4 * hauteur);
    const TRect reste{gauche, ARect.Top, ARect.Right, ARect.Bottom};
    const String& texte = LigneCreationListe::LibelleAffiche(
        long_, court, ACanvas.TextExtent(long_).cx, reste.Width());
    const int32_t haut = ARect.Top + (hauteur - etendue.cy) / 2;
    ACanvas.TextRect(reste, gauche, haut, texte);
    police->SetStyle({});
}

void TLigneCreationListe::CreerElement(TKorvaListe& G, int32_t ACol) {
    const int32_t ligne = G.FixedRows() - 1;
    // A refused creation is treated as a plain click, before any creation state is touched.
    if (!G.AutoriserCreation({ACol, ligne})) {
        G.Click();
        return;
    }
    const auto fixer = [&G](TListCoord C) {
        // The inner max keeps the upper bound at 0 for an empty grid, because std::clamp needs low
        // <= high.
        C.X = std::clamp(C.X, 0, std::max(0, G.ColCount() - 1));
        C.Y = std::clamp(C.Y, 0, std::max(0, G.RowCount() - 1));
        return C;
    };
    const auto montrer = [&G](const TListCoord& C) {
        if (G.Options().Contient(goColSizing) && C.X < G.ColCount() - 1) G.ClampInView(C);
    };
    const auto finir = [&G] {
        G.FEnEditionCellule = true;
        TEditionListe::TerminerEditionCellule(G);
        G.FEditionEnChaine = false;
        G.FCelluleContinuation = {-1, -1};
        G.FModeAppui = 0;
        G.Repeindre();
    };
    if (G.FColonnesCreation.empty()) {
        G.ViderEtRevenirAuTitre();
        G.FModeAppui = 4;
        G.SetCurrent(ACol, ligne);
        G.Click();
    } else {
        G.FModeAppui = 4;
        G.FEditionEnChaine = true;
        const TListCoord gardee = fixer({ACol, ligne});
        std::vector<int32_t> ids;
        try {
            bool creer = true;
            while (creer) {
                G.ViderEtRevenirAuTitre();
                // A copy, so that pos stays valid if the grid's list changes during editing; it is
                // taken anew for each element.
                const std::vector<int32_t> colonnes = G.FColonnesCreation;
                bool uneEditee = false;
                std::ptrdiff_t pos = 0;
                while (pos >= 0 && size_t(pos) < colonnes.size()) {
                    const int32_t numero = colonnes[size_t(pos)];
                    if (numero <= 0 || numero > G.NombreColonnes()) break;
                    // Ranks count from 1 and cell indexes from 0: rank 3 becomes index 2, and rank
                    // 0 becomes -1, which skips the column.
                    const int32_t rang = G.RangVisibleColonne(numero) - 1;
                    TAbstractInfoColonne* colonne = rang >= 0 ? G.ColonneVisibleA(rang) : nullptr;
                    if (!colonne || !colonne->EditableAvecProcedureEdition()) {
                        ++pos;
                        continue;
                    }
                    uneEditee = true;
                    const TListCoord cell{rang, ligne};
                    G.SetCurrent(cell.X, cell.Y);
                    montrer(cell);
                    TEditionListe::DebuterEditionCellule(G, cell);
                    G.FEnEditionCellule = true;
                    TypeToucheDeValidation touche = tvAucune;
                    // Reset before each edit, so the chain goes on only if AppliquerEdition turns
                    // it back on.
                    creer = false;
                    G.AppliquerEdition(colonne, cell.X, cell.Y, touche, creer, 0, TRect{}, ids);
                    G.FCelluleContinuation = cell;
                    TEditionListe::TerminerEditionCellule(G);
                    if (!creer) break;
                    const TListCoord pas = G.DirectionApresEdition(touche);
                    // A step that does not move along the line ends this element.
                    if (pas.X == 0) {
                        creer = false;
                        break;
                    }
                    // The step moves through the declared list, not the grid: with columns {5, 2},
                    // a step of 1 from column 5 leads to column 2.
                    pos += pas.X;
                }
                // With no editable column creer would still be true, and the outer loop would
                // never end.
                if (!uneEditee) break;
                if (creer) creer = G.TerminerCreationProprietaire();
                // Clamped again, as the row and column counts may have changed during the
                // creation.
                const TListCoord c = fixer(gardee);
                G.SetCurrent(c.X, c.Y);
                montrer(c);
            }
        } catch (...) {
            finir();
            G.TerminerEditionProprietaire();
            throw;
        }
    }
    finir();
    G.TerminerEditionProprietaire();
}
