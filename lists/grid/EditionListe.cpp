/*
 * Runs the editing of a cell and, when the edit procedure asks for it, carries on to further
 * cells. EditerCelluleDepuis drives the loop: DebuterEditionCellule sets the edit state,
 * AppliquerEdition runs the column's procedures, TerminerEditionCellule clears the state, and
 * CelluleSuivante picks the next cell from the validating key's direction. The state lives in the
 * grid, where DessinerCadreEdition reads it at each repaint to draw the frame. The functions of
 * the EditionListe namespace hold the geometry and movement rules and work on their arguments
 * alone.
 */
#include "lists/grid/EditionListe.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "lists/data/TypeInfoColonne.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/StructPaintListe.h"
#include "platform/vcl/Canevas.h"

#include <algorithm>
#include <cstdlib>

namespace EditionListe {

TListCoord DecalageParDefaut(TypeToucheDeValidation ATouche, bool AAvecCreation) {
    // With a creation line the run goes along the line: Enter and Tab right, the rest ends.
    if (AAvecCreation) {
        if (ATouche == tvRetour || ATouche == tvTabulationAvant) return TListCoord{1, 0};
        return TListCoord{0, 0};
    }
    switch (ATouche) {
    case tvRetour:
    case tvFlecheBas:
    case tvPageBas:
        return TListCoord{0, 1};
    case tvTabulationAvant:
    case tvFin:
    case tvFlecheDroite:
        return TListCoord{1, 0};
    case tvFlecheHaut:
    case tvPageHaut:
        return TListCoord{0, -1};
    case tvTabulationArriere:
    case tvDebut:
    case tvFlecheGauche:
        return TListCoord{-1, 0};
    case tvAucune:
        break;
    }
    return TListCoord{0, 0};
}

// Returns false when the run must end, and ASuivante is then left untouched. The row is settled
// first, then the column. There is no wrap: a step past the last column ends the run.
bool CelluleSuivante(const TypeMarcheEdition& M, const TListCoord& ACell, TListCoord ADecalage,
                     TListCoord& ASuivante) {
    int32_t dx = ADecalage.X;
    const int32_t dy = ADecalage.Y;
    // A step to the right starts from the end of a merged cell. From column 0 merged over 3
    // columns, dx = 1 becomes 3 and lands on column 3. Steps to the left are not widened.
    if (dx > 0) dx = std::max(0, dx + (M.LargeurFusion ? M.LargeurFusion(ACell) : 1) - 1);
    int32_t col = ACell.X + dx;
    if (col >= M.ColCount) return false;
    int32_t row = ACell.Y;
    if (dy == 0) {
        if (dx == 0) return false;
    } else {
        const int32_t pas = dy < 0 ? -1 : 1;
        const int32_t fin = dy < 0 ? M.FixedRows : M.RowCount - 1;
        int32_t comptees = 0;
        bool atteinte = false;
        for (int32_t r = ACell.Y + pas; pas < 0 ? r >= fin : r <= fin; r += pas) {
            // Rows without height are passed over and not counted: from row 4 with dy = 1, a
            // hidden row 5 leads to row 6.
            if (M.Hauteur && M.Hauteur(r) <= 0) continue;
            if (++comptees == std::abs(dy)) {
                row = r;
                atteinte = true;
                break;
            }
        }
        // Too few displayed rows remain before the fixed rows or the last row, so the run ends
        // instead of stopping short.
        if (!atteinte) return false;
    }
    const auto editable = [&](int32_t C) {
        return C >= 0 && C < M.ColCount && (!M.Editable || M.Editable(C));
    };
    // A step of one column slides on in its direction over columns that cannot be edited. A
    // vertical move or a wider step must land on an editable column at once.
    if (std::abs(dx) == 1) {
        while (col >= 0 && col < M.ColCount && !editable(col))
            col += dx;
        if (!editable(col)) return false;
    } else if (!editable(col)) {
        return false;
    }
    ASuivante = TListCoord{col, row};
    return true;
}

// Lists the leaves before the composite that holds them, with the outermost cell last: A made of B
// and C, C made of D and E, gives B, D, E, C, A. The pointers lead into ACellule's own vectors, so
// those must not change while the list is in use.
void CollecterSousCellules(TypeInfosCell& ACellule, std::vector<TypeInfosCell*>& AListe) {
    for (TypeInfosCell& sous : ACellule.FSplittedCells) {
        if (!sous.FSplittedCells.empty())
            CollecterSousCellules(sous, AListe);
        else
            AListe.push_back(&sous);
    }
    AListe.push_back(&ACellule);
}

TRect RectLigneTexte(const TRect& ARect, int32_t AMarge, int32_t AHauteurLigne) {
    if (AMarge <= 0) return ARect;
    TRect r = ARect;
    // The line keeps the margin above it when the cell has room for both margins, else it is
    // centred. With a margin of 3 and a line of 14, a cell 30 high puts it 3 below the top, and
    // one 16 high puts it 1 below.
    if (ARect.Height() >= AHauteurLigne + 2 * AMarge)
        r.Top = ARect.Top + AMarge;
    else
        r.Top = ARect.Top + (ARect.Height() - AHauteurLigne) / 2;
    r.Bottom = r.Top + AHauteurLigne;
    r.Left = ARect.Left + AMarge;
    r.Right = ARect.Right - AMarge;
    return r;
}

TRect RectCadreEdition(const TRect& ACellule, int32_t AEpaisseur, bool AHautFixe,
                       int32_t ALargeurGrille) {
    TRect r = ACellule;
    InflateRect(r, AEpaisseur, AEpaisseur);
    // The frame grows outwards on every side except this one when asked, so that it does not cover
    // the row above. The sides are then held within the grid: with a thickness of 2, a cell
    // starting at 0 gives a left edge of 0, not -2.
    if (AHautFixe) r.Top = ACellule.Top;
    r.Left = std::max(r.Left, 0);
    r.Right = std::min(r.Right, ALargeurGrille);
    return r;
}

} // namespace EditionListe

using namespace EditionListe;

// The functions stored here refer to G, so the result must not outlive the grid. They read its
// state at each call, not as it was when the structure was built.
TypeMarcheEdition TEditionListe::Marche(TKorvaListe& G) {
    TypeMarcheEdition m;
    m.ColCount = G.ColCount();
    m.FixedRows = G.FixedRows();
    m.RowCount = G.RowCount();
    m.Hauteur = [&G](int32_t R) { return G.HauteurLigneAffichee(R); };
    m.Editable = [&G](int32_t C) {
        TAbstractInfoColonne* colonne = G.ColonneVisibleA(C);
        return colonne && colonne->EditableAvecProcedureEdition();
    };
    m.LargeurFusion = [&G](const TListCoord& C) {
        TypePlageFusion plage;
        // An unmerged cell is 1 wide; a merge over columns 2 to 4 is 3 wide.
        if (!G.PlageFusionnee(C, plage, true)) return 1;
        return std::max(1, plage.Derniere - plage.Premiere + 1);
    };
    return m;
}

void TEditionListe::DebuterEditionCellule(TKorvaListe& G, const TListCoord& ACell) {
    G.FEditionEnCours = true;
    G.FCelluleEditee = ACell;
    G.FCadreEdition = false;
    G.FRectEdition = G.RectTexteCellule(ACell, 0);
    G.RectEditionProprietaire(ACell.X, ACell.Y, G.FRectEdition);
    // The screen copy is made after the owner has been given the rectangle, so both start from the
    // same values and differ by the client origin alone.
    G.FRectEditionEcran = G.FRectEdition;
    const TPoint origine = G.ClientOrigin();
    OffsetRect(G.FRectEditionEcran, origine.X, origine.Y);
    G.Repeindre();
}

void TEditionListe::TerminerEditionCellule(TKorvaListe& G) {
    // Does nothing when no edit state is up. A caller that needs the reset in every case raises
    // FEnEditionCellule first, as the end of the run does.
    if (!G.FEditionEnCours && !G.FCadreEdition && !G.FEnEditionCellule) return;
    G.FEditionEnCours = G.FCadreEdition = G.FEnEditionCellule = false;
    G.FCelluleEditee = {-1, -1};
    G.FRectEdition = G.FRectEditionEcran = TRect{};
}

bool TEditionListe::EditerCelluleDepuis(TKorvaListe& G, TListCoord ACell, uint8_t AOrigine,
                                        int32_t X, int32_t Y) {
    // A merged cell is edited through its first column. The row is checked before the merge is
    // looked up.
    if (ACell.Y >= 0 && ACell.Y < G.RowCount()) ACell.X = G.PremiereColonneFusion(ACell);
    if (!G.EstCelluleModifiable(ACell)) return false;
    DonnerFocusSiPossible(&G);
    std::vector<int32_t> lignes;
    // Read before any scrolling, because the run may move the view and must bring it back to this
    // column.
    const int32_t premiereColonne = G.TopLeft().X;
    if (ACell.X < G.ColCount() - 1 && G.Options().Contient(goColSizing)) {
        G.ClampInView(ACell);
        G.Repeindre();
    }
    G.DoModification();
    G.Repeindre();
    G.FModeAppui = 0x10;
    TAbstractInfoColonne* colonne = G.ColonneVisibleA(ACell.X);
    bool continuer = colonne && colonne->EditableAvecProcedureEdition();
    TypeToucheDeValidation touche = tvRetour;
    bool resultat = false;
    const TRect appui{X, Y, X + 1, Y + 1};
    // Whatever ends the run, the grid comes back to rest: no edit state, the first column
    // it showed, a repaint; the owner hears that editing ended.
    const auto finir = [&] {
        G.FEnEditionCellule = true;
        TerminerEditionCellule(G);
        G.FEditionEnChaine = false;
        G.FCelluleContinuation = {-1, -1};
        if (G.TopLeft().X != premiereColonne && premiereColonne < G.ColCount())
            G.SetLeftCol(premiereColonne);
        G.FModeAppui = 0;
        G.Repeindre();
    };
    try {
        G.FEnEditionCellule = true;
        TListCoord cell = ACell;
        while (continuer && G.Showing()) {
            G.SetCurrent(cell.X, cell.Y);
            DebuterEditionCellule(G, cell);
            G.FEnEditionCellule = true;
            // Lowered before each edit, so the run goes on only if the edit procedure raises it
            // again.
            continuer = false;
            G.AppliquerEdition(G.ColonneVisibleA(cell.X), cell.X, cell.Y, touche, continuer,
                               AOrigine, appui, lignes);
            // The first cell uses the click point to choose its sub-cells and notes their ids in
            // lignes. Later cells have no click of their own and are edited by those ids.
            if (AOrigine == 1) AOrigine = 2;
            // The method's answer is that of the last cell edited: true when it was validated with
            // tvRetour.
            resultat = touche == tvRetour;
            G.FCelluleContinuation = cell;
            TerminerEditionCellule(G);
            // TerminerEditionCellule has just lowered this flag, but the run is still going on
            // between two cells.
            G.FEnEditionCellule = true;
            if (G.NombreFixedBottomRows() > 0 || G.NombreFixedRightCols() > 0) G.Repeindre();
            if (!continuer || !G.Showing()) break;
            TListCoord suivante;
            continuer = CelluleSuivante(Marche(G), cell, G.DirectionApresEdition(touche), suivante);
            if (!continuer) break;
            cell = suivante;
            G.SetCurrent(cell.X, cell.Y);
            // Without cell selection the whole line is selected, numbered from 1 after the fixed
            // rows. Otherwise the single cell is selected and brought into view.
            if (!G.Options().Contient(goCellSelect)) {
                TypeEnsemble<Cardinal> ligne;
                if (cell.Y >= G.FixedRows()) ligne.Ajouter(Cardinal(cell.Y - G.FixedRows() + 1));
                G.AffecterSelection(ligne);
                G.MontrerSelection();
            } else {
                G.SelectionnerCelluleSeule(cell);
                G.DoSelectionChangee();
                G.ClampInView(cell);
            }
        }
    } catch (...) {
        // The grid is put back to rest before the owner is told, on this path as on the normal
        // one, so the owner never hears of the end while the edit state is still up.
        finir();
        G.TerminerEditionProprietaire();
        throw;
    }
    finir();
    G.TerminerEditionProprietaire();
    return resultat;
}

void TEditionListe::AppliquerEdition(TKorvaListe& G, TAbstractInfoColonne* AColonne, int32_t ACol,
                                     int32_t ARow, TypeToucheDeValidation& AToucheFinale,
                                     bool& AContinuerEdition, uint8_t AMode, const TRect& ARect,
                                     std::vector<int32_t>& AIds) {
    // Tries the most precise procedure first: each chosen sub-cell of a composite cell, or the
    // cell's description when it is not composite. If none of them handles the edit, the column's
    // general procedure runs. AToucheFinale and AContinuerEdition carry the result back to the
    // loop.
    if (!AColonne) return;
    // No context menu while a cell is edited, given back on every path.
    struct TMenuDetache {
        TControl* Proprietaire;
        TPopupMenu* Menu;
        ~TMenuDetache() {
            if (Proprietaire) Proprietaire->SetPopupMenu(Menu);
        }
    };
    TControl* proprietaire = G.ControleProprietaireEdition();
    TMenuDetache menu{proprietaire, proprietaire ? proprietaire->PopupMenu() : nullptr};
    if (proprietaire) proprietaire->SetPopupMenu(nullptr);
    G.ViderDocumentsHtml();

    bool traitee = false;
    if (const Cardinal numero = G.NumeroDeLigne(ARow)) {
        TListOrmelDrawState etat;
        TypeInfosCell infos;
        infos.FCellRect = G.FRectEdition;
        infos.FCellPos = TPoint{ACol, ARow};
        if (AColonne->GetInfosCell(numero, etat, infos)) {
            if (infos.FDrawCell == dwSplittedCell && !infos.FSplittedCells.empty()) {
                const TRect cellule = G.CellRect(ACol, ARow, true);
                StructPaintListe::DisposerCelluleComposite(infos, cellule, G.GetCanvas(),
                                                           G.MargeCellule());
                // The sub-cells were laid out within the full cell, so the outer rectangle is set
                // to the same bounds before it joins the list.
                infos.FCellRect = cellule;
                std::vector<TypeInfosCell*> sousCellules;
                CollecterSousCellules(infos, sousCellules);
                for (TypeInfosCell* sous : sousCellules) {
                    const int32_t id = sous->CustomIdEditionSplitted;
                    if (AMode == 1) {
                        if (!PtInRect(sous->FCellRect, TPoint{ARect.Left, ARect.Top})) continue;
                        // Only edit ids are kept: a negative one marks a sub-cell not edited.
                        if (id >= 0) AIds.push_back(id);
                    } else if (AMode == 2) {
                        // Negative ids are never noted in mode 1, so sub-cells that are not edited
                        // drop out here as well.
                        if (std::find(AIds.begin(), AIds.end(), id) == AIds.end()) continue;
                    }
                    // While this rectangle is set, the frame is drawn round the sub-cell. It must
                    // be emptied after the loop, or the next cell would be framed in the wrong
                    // place.
                    G.FCelluleEditeeRect = sous->FCellRect;
                    G.FRectEdition = sous->FCellRect;
                    G.RectEditionProprietaire(ACol, ARow, G.FRectEdition);
                    G.FRectEditionEcran = G.FRectEdition;
                    const TPoint origine = G.ClientOrigin();
                    OffsetRect(G.FRectEditionEcran, origine.X, origine.Y);
                    G.Repeindre();
                    if (id >= 0 && AColonne->AppliquerProcedureEditionInfosCell(
                                       numero, *sous, AToucheFinale, AContinuerEdition))
                        traitee = true;
                }
                G.FCelluleEditeeRect = TRect{};
            } else {
                traitee = AColonne->AppliquerProcedureEditionInfosCell(numero, infos, AToucheFinale,
                                                                       AContinuerEdition);
            }
        }
    }
    if (!traitee) AColonne->AppliquerProcedureEdition(ACol, ARow, AToucheFinale, AContinuerEdition);
    G.Repeindre();
}

void TEditionListe::DessinerCadreEdition(TKorvaListe& G) {
    if (!G.FEditionEnCours || G.FCelluleEditee.X < 0 || G.FCelluleEditee.Y < 0 ||
        G.FCelluleEditee.X >= G.ColCount() || G.FCelluleEditee.Y >= G.RowCount())
        return;
    TCanvas* c = G.GetCanvas();
    if (!c) return;
    const int32_t n = KtControlsUtils::DpiEcran(2);
    const TRect cellule = IsRectEmpty(G.FCelluleEditeeRect)
                              ? G.CellRect(G.FCelluleEditee.X, G.FCelluleEditee.Y, true)
                              : G.FCelluleEditeeRect;
    if (IsRectEmpty(cellule)) return;
    // The first data row keeps its top edge, since a frame growing upwards would run over the
    // fixed rows.
    TRect r = RectCadreEdition(cellule, n, G.FCelluleEditee.Y <= G.FixedRows(), G.Width());
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(G.CouleurCadre());
    // Each pass draws a frame one pixel thick and moves inwards. With n = 2 they lie 2 and then 1
    // pixels outside the cell, which leaves its content uncovered on the sides that were not held
    // back.
    for (int32_t i = 0; i < n; ++i) {
        c->FrameRect(r);
        InflateRect(r, -1, -1);
    }
}
