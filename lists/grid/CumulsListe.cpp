/*
 * Presents a list's grouping lines in its grid: what each cell shows, how far cells merge, where
 * arrow, buttons and text sit, how they are painted and how a line opens or closes. A row is
 * mapped to an element number (0 means no element), the interfacer fills that element's grouping
 * record, and the columns complete it. Painting and hit-testing share one chain of offsets, from
 * DebutCumul through FinCumul to the button edges, so a change there moves the drawing and the
 * clickable zones together. Opening or closing lines moves rows, so the selection is saved as
 * element numbers before the display table changes and Recharger puts it back afterwards.
 */
#include "lists/grid/CumulsListe.h"

#include "CommunProduits/Affichage/base/KtDrawFunctions.h"
#include "CommunProduits/Affichage/base/KtDrawTessFont.h"
#include "CommunProduits/Affichage/base/KtGdiPlus.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "lists/data/I_InterfaceurListe.h"
#include "lists/data/XiObj.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/PeintresCellules.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"
#include "serialization/tracing/TracePngEcran.h"

#include <algorithm>
#include <unordered_set>

// DessinerCelluleErreur shows the first word where it fits the width of the cell and the second
// elsewhere.
KT_CHAINE_RESSOURCE(RS_ErrorLong, u"Erreur");
KT_CHAINE_RESSOURCE(RS_ErrorShort, u"X");

namespace {

// These kinds are indented by level from the line's left edge in DebutCumul, while the others
// start at the position of a column.
bool EstLigneEntiere(TypeDessinCumul ADessin) {
    return ADessin == dcLigne || ADessin == dcLigneCustom || ADessin == dcTitre;
}

// Only for these kinds does InfosCumulCellule work out the role of a column, first cell of its
// level or repetition.
bool EstDessinCellule(TypeDessinCumul ADessin) {
    return ADessin == dcCellule || ADessin == dcCustom;
}

// A line above the last grouping level.
bool EstLigneGroupe(const TypeInfoCumul& AInfosCumul) {
    // With FLevelMax 3, levels 1 and 2 are grouping lines, and level 3 is handled as an ordinary
    // line that takes its cells from the columns.
    return AInfosCumul.FLevel < AInfosCumul.FLevelMax;
}

// A record's font colour 0 stands for the grid's own colour, which in the dark theme is a
// light one: a black the line asks for is kept as a black the record does not take for it.
TColor CouleurPoliceEnregistrement(TColor ACouleur) {
    return ACouleur == 0 ? TColor(0x010101) : ACouleur;
}

// The state comes by value, so the caller's own state keeps gdSelected.
TListOrmelDrawState EtatNonSelectionne(TListOrmelDrawState AEtat) {
    AEtat.Exclure(gdSelected);
    return AEtat;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Records

bool TCumulsListe::InfosCellule(int32_t ACol, int32_t ARow, TypeInfosCell& AInfosCell,
                                TListOrmelDrawState& AEtat) {
    // Only data rows have a record: with 2 fixed rows and a row count of 10, rows 2 to 9 pass.
    if (ARow < FixedRows() || ARow >= RowCount()) return false;
    const Cardinal numero = NumeroDeLigne(ARow);
    TAbstractInfoColonne* colonne = ColonneVisibleA(ACol);
    if (numero == 0 || !colonne) return false;
    // The column may change the state as well as the record. The rectangle and position are
    // written after this call because the column is given the element number, not the cell's place
    // in the grid.
    if (!colonne->GetInfosCell(numero, AEtat, AInfosCell)) return false;
    AInfosCell.FCellRect = CellRect(ACol, ARow);
    AInfosCell.FCellPos = TPoint{ACol, ARow};
    // Copies the flag from the state into the record, so that the record alone tells it later;
    // EtatCellule does the reverse.
    if (AEtat.Contient(gdNotEditable)) AInfosCell.NonEditable = true;
    return true;
}

// Reads the line as a whole, without a particular column. The ordered columns are tried until one
// completes the record, and the result is true even if none does. A failure leaves a blank record,
// without element number, which is how InfosCelluleExport recognises a row that has no grouping
// record.
bool TCumulsListe::InfosCumulLigne(int32_t ARow, TypeInfoCumul& AInfosCumul) {
    AInfosCumul = TypeInfoCumul();
    IInterfaceurListe* interfaceur = Interfaceur();
    const Cardinal numero = NumeroDeLigne(ARow);
    if (!interfaceur || numero == 0) return false;
    if (!interfaceur->GetInfoCumul(numero, AInfosCumul)) {
        AInfosCumul = TypeInfoCumul();
        return false;
    }
    AInfosCumul.NumeroArticle = numero;
    TypeInfosCell brouillon;
    for (int32_t k = 0; TAbstractInfoColonne* colonne = ColonneOrdonneeA(k); ++k) {
        // A fresh scratch cell for each column keeps what a declining column wrote away from the
        // next one. The cell is dropped at the end, as only the line's record matters here.
        brouillon = TypeInfosCell();
        if (colonne->CompleterInfosCumul(numero, AInfosCumul, brouillon)) break;
    }
    return true;
}

// A non-zero ANumero replaces the lookup by row, and ARow is then not read. On false the cell
// record is blank, but the line's record may still be filled: when the column is missing or
// declines, it keeps its level and element number, and InfosCelluleExport uses them.
bool TCumulsListe::InfosCumulCellule(int32_t ACol, int32_t ARow, TypeInfoCumul& AInfosCumul,
                                     TypeInfosCell& AInfosCell, Cardinal ANumero) {
    AInfosCell = TypeInfosCell();
    AInfosCumul = TypeInfoCumul();
    const Cardinal numero = ANumero != 0 ? ANumero : NumeroDeLigne(ARow);
    IInterfaceurListe* interfaceur = Interfaceur();
    if (numero == 0 || !interfaceur) return false;
    if (!interfaceur->GetInfoCumul(numero, AInfosCumul)) {
        AInfosCumul = TypeInfoCumul();
        return false;
    }
    AInfosCumul.NumeroArticle = numero;
    TAbstractInfoColonne* colonne = ColonneVisibleA(ACol);
    if (!colonne) return false;

    // Taken before the column completes the record, so a column that changes the drawing kind does
    // not change whether the roles are worked out.
    const bool parCellule = EstDessinCellule(AInfosCumul.DessinCumul);
    if (parCellule) {
        // The first cell of a level wins over a repetition when a column could be both.
        if (colonne->EstPremiereCelluleDeNiveau(numero, ACol, AInfosCumul))
            AInfosCumul.FCelluleCumul = ccPremiereCelluleDeNiveau;
        else if (colonne->EstCelluleRepetition(numero, ACol, AInfosCumul))
            AInfosCumul.FCelluleCumul = ccRepetition;
    }
    if (!colonne->CompleterInfosCumul(numero, AInfosCumul, AInfosCell)) {
        AInfosCell = TypeInfosCell();
        return false;
    }
    // The check-box column comes first: the line's own columns start after it.
    if (AvecCocheSelection()) {
        // For a whole line, index -1 or 0 becomes 1 and 3 stays 3. For the other kinds a negative
        // index becomes the level: level 2 starts at position 2 instead of position 1.
        // CustomIndentNegatif takes the same value, so that DebutCumul adds no level indent on
        // top, since max(2 - 2 - 1, 0) is 0.
        if (EstLigneEntiere(AInfosCumul.DessinCumul))
            AInfosCumul.CustomColIndex = std::max(1, AInfosCumul.CustomColIndex);
        else if (AInfosCumul.CustomColIndex < 0)
            AInfosCumul.CustomColIndex = AInfosCumul.CustomIndentNegatif = AInfosCumul.FLevel;
    }
    // The column may have changed the line: its role is asked again, a first cell of its
    // level staying so.
    if (parCellule && AInfosCumul.FCelluleCumul != ccPremiereCelluleDeNiveau) {
        AInfosCumul.FCelluleCumul = ccNonDefinie;
        if (colonne->EstCelluleRepetition(numero, ACol, AInfosCumul))
            AInfosCumul.FCelluleCumul = ccRepetition;
    }
    if (ModeTableur()) AInfosCumul.OptionsCumul.Inclure(ocSelectionnable);
    return true;
}

// Completes the state from a record already read, so FCellPos must be set: the row banding is
// computed from its Y. The calls without argument go to another overload, which gives the grid's
// own extra state.
void TCumulsListe::EtatCellule(const TypeInfosCell& AInfosCell, TListOrmelDrawState& AEtat) {
    // Only a drawing state (or 0, the row's band) is added.
    if (AInfosCell.Alterne && EtatCellule() <= gdDeactivate)
        AEtat = Peintres().EtatCelluleAlterne(AInfosCell.FCellPos.Y, AEtat, EtatCellule());
    if (AInfosCell.NonEditable) AEtat.Inclure(gdNotEditable);
}

// Answers no text and no image. With this answer InfosCelluleExport leaves a cell without a column
// record blank.
void TCumulsListe::TexteCellulePeinte(const TListCoord& /*ACell*/, String& ATexte,
                                      int32_t& ANombreImages) {
    ATexte.clear();
    ANombreImages = 0;
}

// Mode 2 reads the grouping line for this very column and converts the result with ConvertToStat.
// The other modes need only the line's level, so a grouping line gives them a cell without
// content, with just its place and level.
void TCumulsListe::InfosCelluleExport(const TListCoord& ACell, TypeInfosCell& AInfosCell,
                                      int32_t AMode) {
    AInfosCell = TypeInfosCell();
    TypeInfoCumul cumul;
    if (AMode == 2)
        InfosCumulCellule(ACell.X, ACell.Y, cumul, AInfosCell);
    else
        InfosCumulLigne(ACell.Y, cumul);
    // Both set the element number once the display table gave the line's grouping record.
    const bool groupe = cumul.NumeroArticle != 0;

    if (!groupe || !EstLigneGroupe(cumul)) {
        // In mode 2 the grouping pass may have filled the cell; an ordinary line starts again from
        // the column's own record.
        AInfosCell = TypeInfosCell();
        // Statistics must not count a merged cell once per column it covers, whatever the
        // pass.
        TypePlageFusion plage;
        // Calls the inner method because PlageFusionnee answers false on an export canvas. With a
        // cell merged over columns 3 to 5, column 3 gives its record while 4 and 5 stay blank.
        const bool couverte =
            PlageFusionneeInterne(ACell, plage, true) && plage.Premiere != ACell.X;
        TListOrmelDrawState etat;
        if (!couverte &&
            (!InfosCellule(ACell.X, ACell.Y, AInfosCell, etat) || !AInfosCell.Initialized())) {
            // Fallback for a cell the columns give no record for: the painted text first, else, if
            // only images are painted, an image record without picture that carries the cell's
            // hint.
            String texte;
            int32_t images = 0;
            TexteCellulePeinte(ACell, texte, images);
            if (!texte.empty()) {
                AInfosCell.CreateStd(texte, taLeftJustify, {});
            } else if (images > 0) {
                TAbstractInfoColonne* colonne = ColonneVisibleA(ACell.X);
                const String hint = AccederHintCellule(ACell.X + 1, ACell.Y - FixedRows() + 1,
                                                       colonne ? colonne->Nom : String());
                AInfosCell.CreateImage({}, taCenter, hint, taVerticalCenter);
            }
        }
    } else if (AMode == 2 && !AInfosCell.Initialized()) {
        // A grouping line whose column gave nothing is represented by the line's own text.
        AInfosCell.CreateStd(cumul.Texte, taLeftJustify, {});
    }
    if (AMode == 2) AInfosCell.ConvertToStat();
    // Written last on every path, because the steps above replace the whole record. A blank cell
    // therefore still carries its place and level.
    AInfosCell.FCellRect = CellRect(ACell.X, ACell.Y);
    AInfosCell.FCellPos = TPoint{ACell.X, ACell.Y};
    AInfosCell.Level = groupe ? cumul.FLevel : 0;
}

// ---------------------------------------------------------------------------------------------
// Merged cells

int32_t TCumulsListe::NombreColonnesFusionnees(const TListCoord& ACell) {
    // The span of the grouping record counts only on a grouping line or in a repetition cell; any
    // other cell uses its own record. A result of 0 means no record, and the callers then move on
    // by one column.
    TypeInfoCumul cumul;
    TypeInfosCell cellule;
    if (InfosCumulCellule(ACell.X, ACell.Y, cumul, cellule) &&
        (EstLigneGroupe(cumul) || cumul.FCelluleCumul == ccRepetition))
        return cellule.ColSpan;
    TListOrmelDrawState etat;
    return InfosCellule(ACell.X, ACell.Y, cellule, etat) ? cellule.ColSpan : 0;
}

// On false APlage still describes the single column asked for, with Gauche and Droite at 0.
bool TCumulsListe::PlageFusionnee(const TListCoord& ACell, TypePlageFusion& APlage,
                                  bool ADepuisDebut) {
    APlage = TypePlageFusion{ACell.X, ACell.X, 1, false, 0, 0};
    // Export and measuring passes read every cell on its own.
    if (CanvasExport()) return false;
    return PlageFusionneeInterne(ACell, APlage, ADepuisDebut);
}

// Finds the merge that covers the cell. With ADepuisDebut it walks from the first column of the
// same part, fixed or scrolling; without it, only a merge starting at the cell itself is found.
// With 1 fixed column, cell 4, and spans of 1 at column 1 and 3 at column 2, the walk goes 1, 2
// and stops, since 2 + 3 - 1 reaches 4. A span of 1 also returns true, so true alone does not mean
// several columns.
bool TCumulsListe::PlageFusionneeInterne(const TListCoord& ACell, TypePlageFusion& APlage,
                                         bool ADepuisDebut) {
    APlage = TypePlageFusion{ACell.X, ACell.X, 1, false, 0, 0};
    if (!FFusionCellules || !Interfaceur() || ACell.X < 0 || ACell.X >= ColCount()) return false;
    const bool fixe = ACell.X < FixedCols();
    const int32_t derniere = fixe ? FixedCols() - 1 : ColCount() - 1;
    int32_t c = ADepuisDebut ? (fixe ? 0 : FixedCols()) : ACell.X;
    while (c <= ACell.X) {
        const int32_t n = NombreColonnesFusionnees(TListCoord{c, ACell.Y});
        if (n > 0 && c + n - 1 >= ACell.X) {
            APlage.Premiere = c;
            // A merge stops at the end of its part. With 2 fixed columns, a span of 3 from column
            // 1 would reach column 3; Derniere is cut to 1 and Tronquee set, while Nombre keeps
            // the 3 asked for.
            APlage.Derniere = std::min(c + n - 1, derniere);
            APlage.Tronquee = APlage.Derniere < c + n - 1;
            APlage.Nombre = n;
            APlage.Gauche = CellRect(APlage.Premiere, ACell.Y).Left;
            APlage.Droite = CellRect(APlage.Derniere, ACell.Y).Right;
            return true;
        }
        // Covered columns are skipped, so their own spans are not consulted. The minimum of 1
        // keeps the loop moving when a column has no record.
        c += std::max(1, n);
    }
    return false;
}

// Falls back to the cell's own column when no merge is found or the canvas is an export one.
int32_t TCumulsListe::PremiereColonneFusion(const TListCoord& ACell) {
    TypePlageFusion plage;
    return PlageFusionnee(ACell, plage, true) ? plage.Premiere : ACell.X;
}

// The same walk as PlageFusionneeInterne, starting from the first column of the part, for the
// owner's bottom rows. These lie past the grid's row count, so the spans come from each column's
// fixed-cell record instead of the row's element.
bool TCumulsListe::PlageFusionneeBas(int32_t AColonne, int32_t ALigneBas, TypePlageFusion& APlage,
                                     int32_t& ALargeur, int32_t ALargeurMax) {
    APlage = TypePlageFusion{AColonne, AColonne, 1, false, 0, 0};
    ALargeur = 0;
    if (!FFusionCellules || CanvasExport() || AColonne < 0 || AColonne >= ColCount()) return false;
    // The owner's bottom row i is noted row count + i.
    const int32_t indice = ALigneBas - RowCount();
    const bool fixe = AColonne < FixedCols();
    const int32_t derniere = fixe ? FixedCols() - 1 : ColCount() - 1;
    int32_t c = fixe ? 0 : FixedCols();
    while (c <= AColonne) {
        int32_t n = 0;
        if (TAbstractInfoColonne* colonne = ColonneVisibleA(c)) {
            TypeInfosCell cellule;
            TListOrmelDrawState etat{gdFixed};
            if (colonne->GetFixedInfosCell(0, fckFixedBottomRow, indice, etat, cellule))
                n = cellule.ColSpan;
        }
        if (n > 0 && c + n - 1 >= AColonne) {
            APlage.Premiere = c;
            APlage.Derniere = std::min(c + n - 1, derniere);
            APlage.Tronquee = APlage.Derniere < c + n - 1;
            APlage.Nombre = n;
            // Separators count between the merged columns but not after the last: three columns of
            // 50 with lines of 1 give 152. ALargeur is this sum capped at ALargeurMax, while
            // Droite uses the full sum.
            int32_t largeur = 0;
            for (int32_t k = APlage.Premiere; k <= APlage.Derniere; ++k)
                largeur += GetColWidth(k) + (k < APlage.Derniere ? LargeurTraitColonne(k) : 0);
            ALargeur = std::min(largeur, ALargeurMax);
            // A bottom row is not a row of the grid, so the left edge is read from a row that is:
            // the first fixed row, or the top visible row when there is none.
            const int32_t ligne = FixedRows() > 0 ? 0 : TopLeft().Y;
            APlage.Gauche = CellRect(APlage.Premiere, ligne).Left;
            APlage.Droite = APlage.Gauche + largeur;
            return true;
        }
        c += std::max(1, n);
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Lead-in geometry

int32_t TCumulsListe::TailleBoutonEffective() {
    // A size of 0 or less means none was set, and the base square is used instead.
    const int32_t b = TailleBoutonCumul();
    return b > 0 ? b : CoteCarreBase();
}

int32_t TCumulsListe::TailleFlecheCumul(bool ADeploye) {
    // Whole-number arithmetic: a button of 15 gives an arrow of 10 when collapsed and 9 when
    // expanded.
    return std::max(0, TailleBoutonEffective() * 2 / 3 - (ADeploye ? 1 : 0));
}

int32_t TCumulsListe::PasIndentCumul() {
    // Uses the expanded size whatever the state of the line, so that lines of one level keep the
    // same indent when opened or closed.
    return TailleFlecheCumul(true);
}

int32_t TCumulsListe::LargeurTraitColonne(int32_t ACol) {
    const TListOptions options = Options();
    const bool trait = options.Contient(ACol < FixedCols() ? goFixedVertLine : goVertLine);
    return trait ? ListLineWidth() : 0;
}

int32_t TCumulsListe::ColonneAPosition(int32_t APosition) {
    // A position counts the columns as painted, fixed ones first and then from the scrolled left
    // column. With 1 fixed column and column 5 leftmost, position 0 is column 0 and position 1 is
    // column 5.
    return APosition < FixedCols() ? APosition : APosition - FixedCols() + TopLeft().X;
}

int32_t TCumulsListe::LargeurPositionPeinte(int32_t APosition) {
    const int32_t col = ColonneAPosition(APosition);
    if (APosition < 0 || col < 0 || col >= ColCount()) return 0;
    // A column of zero width takes no separator either, otherwise each hidden column would push
    // the lead-in by a line's width.
    const int32_t largeur = GetColWidth(col);
    return largeur > 0 ? largeur + LargeurTraitColonne(col) : 0;
}

// A position of 0 or below gives 0, which covers callers that pass FLevel - 1 for a level of 0 or
// 1. Positions past the last column add nothing.
int32_t TCumulsListe::DebutPosition(int32_t APosition) {
    int32_t x = 0;
    for (int32_t p = 0; p < APosition; ++p)
        x += LargeurPositionPeinte(p);
    return x;
}

// Only a tree is asked whether the element has children; in any other list, or without an
// interfacer, the arrow is taken as present.
bool TCumulsListe::AvecFleche(Cardinal ANumero) {
    IInterfaceurListe* interfaceur = Interfaceur();
    return !interfaceur || !interfaceur->EstArbre() || interfaceur->ExisteFils(ANumero);
}

// Offset of the lead-in from the line's left edge. Without AAvecMarge only the column offset
// remains, with neither margin nor level indent. With a margin of 4 and a step of 9, a whole line
// of level 3 without custom column starts at 4 + 9 * 2 * 2 = 40; drawn by cell, it starts at 4
// plus the painted widths of the first two positions.
int32_t TCumulsListe::DebutCumul(const TypeInfoCumul& AInfosCumul, bool AAvecMarge) {
    int32_t x = AAvecMarge ? MargeCellule() : 0;
    const int32_t pas = PasIndentCumul();
    if (AInfosCumul.CustomColIndex < 0) {
        if (EstLigneEntiere(AInfosCumul.DessinCumul)) {
            if (AAvecMarge) x += pas * 2 * std::max(AInfosCumul.FLevel - 1, 0);
        } else {
            x += DebutPosition(AInfosCumul.FLevel - 1);
        }
    } else {
        // Levels up to CustomIndentNegatif + 1 get no indent: with CustomIndentNegatif 1, level 2
        // adds nothing and level 4 adds two double steps.
        if (AAvecMarge)
            x += pas * 2 * std::max(AInfosCumul.FLevel - AInfosCumul.CustomIndentNegatif - 1, 0);
        x += DebutPosition(AInfosCumul.CustomColIndex);
    }
    return x;
}

int32_t TCumulsListe::FinCumul(const TypeInfoCumul& AInfosCumul) {
    int32_t x = DebutCumul(AInfosCumul, true);
    // The room kept is that of the collapsed arrow, the larger of the two, so what follows does
    // not shift when the line opens. A title has no arrow and keeps no room for one.
    if (AInfosCumul.DessinCumul != dcTitre) x += TailleFlecheCumul(false) + MargeCellule();
    return x;
}

// X is measured from the line's left edge, as the offsets are. Both ends count, and the margin
// after the arrow belongs to the clickable zone.
bool TCumulsListe::SurFlecheCumul(const TypeInfoCumul& AInfosCumul, int32_t X) {
    // Where no arrow shows nothing answers a click.
    return X >= DebutCumul(AInfosCumul, true) && X <= FinCumul(AInfosCumul) &&
           EtatFlecheCumul(AInfosCumul).Visible;
}

// With buttons of 12 and a spacing of 3, buttons 0, 1 and 2 start 0, 15 and 30 after the end of
// the arrow zone.
int32_t TCumulsListe::GaucheBoutonCumul(const TypeInfoCumul& AInfosCumul, int32_t ABouton) {
    return FinCumul(AInfosCumul) + ABouton * (LargeurBoutonCumul() + EspaceTitre());
}

int32_t TCumulsListe::DroiteBoutonCumul(const TypeInfoCumul& AInfosCumul, int32_t ABouton) {
    return GaucheBoutonCumul(AInfosCumul, ABouton) + LargeurBoutonCumul();
}

// Returns the button's index, or -1 with ABouton left as it was. Both edges count, so if two
// buttons share an edge the one on the left is taken.
int32_t TCumulsListe::BoutonCumulEnX(const TypeInfoCumul& AInfosCumul, int32_t X,
                                     TypeBoutonCumul& ABouton) {
    for (size_t i = 0; i < AInfosCumul.BoutonsCumul.size(); ++i) {
        const int32_t b = int32_t(i);
        if (X >= GaucheBoutonCumul(AInfosCumul, b) && X <= DroiteBoutonCumul(AInfosCumul, b)) {
            ABouton = AInfosCumul.BoutonsCumul[i];
            return b;
        }
    }
    return -1;
}

// Without buttons the text starts at the end of the arrow zone, which already includes a margin;
// after buttons a margin is added past the last one.
int32_t TCumulsListe::DebutTexteCumul(const TypeInfoCumul& AInfosCumul) {
    const int32_t nombre = int32_t(AInfosCumul.BoutonsCumul.size());
    if (nombre == 0) return FinCumul(AInfosCumul);
    return DroiteBoutonCumul(AInfosCumul, nombre - 1) + MargeCellule();
}

int32_t TCumulsListe::DebutContenuCumul(int32_t ACol, const TRect& ARect,
                                        const TypeInfoCumul& AInfosCumul) {
    // A positive custom indent replaces the computed lead-in: 2 steps with an expanded arrow of 9
    // and a margin of 4 place the content 22 after the cell's left edge.
    if (AInfosCumul.CustomLastLevelOrRepetitionIndent > 0)
        return ARect.Left +
               TailleFlecheCumul(true) * AInfosCumul.CustomLastLevelOrRepetitionIndent +
               MargeCellule();
    // As if the column headed its own level: the level is its rank among the ordered columns.
    TAbstractInfoColonne* colonne = ColonneVisibleA(ACol);
    // A column that is not among the ordered ones keeps rank 0 and is treated as heading level 1.
    int32_t rang = 0;
    for (int32_t k = 0; TAbstractInfoColonne* c = ColonneOrdonneeA(k); ++k)
        if (c == colonne) {
            rang = k;
            break;
        }
    // Unless the built record has a custom column index, both offsets below contain the same
    // column position, which cancels out. What stays is margin, arrow and margin: 4 + 10 + 4 puts
    // the content 18 after the cell's left edge.
    const TypeInfoCumul niveau = TypeInfoCumul::CreateLevel(AInfosCumul.FEstDeploye, rang + 1,
                                                            AInfosCumul.FLevelMax, dcCellule);
    // That level's lead-in measured from the column's own left: the columns before it are
    // those the rank counts, whatever is scrolled or hidden.
    return ARect.Left + FinCumul(niveau) - DebutCumul(niveau, false);
}

TRect TCumulsListe::RectContenuRepetition(int32_t ACol, const TRect& ARect,
                                          const TypeInfoCumul& AInfosCumul,
                                          const TypeInfosCell& AInfosCell) {
    TRect r = ARect;
    r.Left = DebutContenuCumul(ACol, ARect, AInfosCumul);
    if (AInfosCell.Initialized() && !AInfosCumul.OptionsCumul.Contient(ocEditable))
        r.Left -= MargeCellule();
    // The upper bound is kept at or above the lower one because std::clamp is undefined when they
    // cross, as a rectangle of negative width would make them do.
    r.Left = std::clamp(r.Left, ARect.Left, std::max(ARect.Left, ARect.Right));
    return r;
}

// ---------------------------------------------------------------------------------------------
// Painting

TColor TCumulsListe::CouleurBouton(int32_t AIndice) {
    return Peintres().Couleur(TPeintresCellules::ccBoutonsCumul + AIndice);
}

// The hover is kept by element number, not by row, so it stays with its line when rows move; 0
// means nothing is hovered. Nothing is repainted here.
void TCumulsListe::SetCumulSurvole(Cardinal ANumero, int32_t AElement) {
    FNumeroSurvole = ANumero;
    FElementSurvole = AElement;
}

bool TCumulsListe::Survole(const TypeInfoCumul& AInfosCumul, int32_t AElement) const {
    // The test against 0 prevents a record without element number from matching the state where
    // nothing is hovered. AElement is either kSurvolFleche or a button's index.
    return FNumeroSurvole != 0 && FNumeroSurvole == AInfosCumul.NumeroArticle &&
           FElementSurvole == AElement;
}

// The one place that decides whether an arrow shows and how. DessinerFlecheCumul and
// SurFlecheCumul both rely on it, so an arrow that is not drawn does not take clicks either.
TCumulsListe::TypeEtatFleche TCumulsListe::EtatFlecheCumul(const TypeInfoCumul& AInfosCumul) {
    TypeEtatFleche f;
    if (AInfosCumul.DessinCumul == dcTitre) return f;
    if (AvecFleche(AInfosCumul.NumeroArticle)) {
        f.Visible = true;
        f.Deployee = AInfosCumul.FEstDeploye;
        // A line with children that cannot be opened keeps its arrow, greyed, instead of losing
        // it.
        f.Grisee = !AInfosCumul.EstDeployable();
        return f;
    }
    // Without children the arrow shows collapsed, at most.
    switch (AInfosCumul.GestionFlecheSansFils) {
    case gfssInvisible:
        break;
    case gfssGrisee:
        f.Visible = f.Grisee = EstLigneGroupe(AInfosCumul);
        break;
    case gfssACalculer:
        f.Visible = EstLigneGroupe(AInfosCumul);
        break;
    }
    return f;
}

// Returns the x where the content starts, even when no arrow is drawn, so the layout does not
// depend on the arrow showing. For the colours, hovering comes before expanded, then greyed, then
// selected.
int32_t TCumulsListe::DessinerFlecheCumul(const TRect& ARect, const TypeInfoCumul& AInfosCumul,
                                          TListOrmelDrawState AEtat) {
    const int32_t fin = ARect.Left + FinCumul(AInfosCumul);
    const TypeEtatFleche fleche = EtatFlecheCumul(AInfosCumul);
    TCanvas* canvas = GetCanvas();
    if (!fleche.Visible || !canvas) return fin;

    const bool selection = AEtat.Contient(gdSelected);
    TColor fond, police;
    if (Survole(AInfosCumul, kSurvolFleche)) {
        fond = CouleurBouton(cbFondSurvol);
        police = CouleurBouton(cbPoliceSurvol);
    } else if (fleche.Deployee) {
        // The background is asked as if the line were not selected, to learn the colour of its
        // level. Over a white level the expanded arrow takes the fill used for a selection.
        const bool blanche = CouleurFondLigneCumul(EtatNonSelectionne(AEtat), AInfosCumul.FLevel) ==
                             TColor(0xFFFFFF);
        fond = CouleurBouton(selection || blanche ? cbFondSelection : cbFondDeploye);
        police = CouleurBouton(cbPoliceDeploye);
    } else if (fleche.Grisee) {
        fond = CouleurBouton(cbFondGrise);
        police = CouleurBouton(cbPoliceGrise);
    } else if (selection) {
        fond = CouleurBouton(cbFondSelection);
        police = CouleurBouton(cbPoliceSelectionReplie);
    } else {
        fond = CouleurBouton(cbFondNormal);
        police = CouleurBouton(cbPoliceNormal);
    }
    int32_t taille = TailleFlecheCumul(fleche.Deployee);
    int32_t x = ARect.Left + DebutCumul(AInfosCumul, true);

    // The line a Left or Right key just acted on, when the selection cannot show it.
    if (FToucheCumul && GrilleFocalisee() && !AInfosCumul.OptionsCumul.Contient(ocSelectionnable)) {
        const int32_t row = Current().Y;
        const bool courante = row >= FixedRows() && NumeroDeLigne(row) != 0 &&
                              NumeroDeLigne(row) == AInfosCumul.NumeroArticle;
        if (courante && !Selection().Contient(Cardinal(row - FixedRows() + 1))) {
            police = KtJeuxCouleurs::CouleurBleue(false);
            fond = KtJeuxCouleurs::CouleurBleue(true);
            // Moving left by 2 while growing by 4 keeps the triangle centred on the same point.
            // The vertical position is computed further down from the final size, so it must stay
            // after this block.
            x -= 2;
            taille += 4;
        }
    }
    const int32_t base = HauteurLigneBase();
    // On a line taller than the base height the arrow stays level with the first text line: with a
    // base of 20, a row of 60 and an arrow of 10, it starts 5 below the top and not 25.
    const int32_t hauteur = ARect.Height() > base ? base : ARect.Height();
    const int32_t y = ARect.Top + (hauteur - taille) / 2;
    KtDrawFunctions::DessinerTriangle(canvas, x, y, taille, fleche.Deployee ? 4 : 1, police, fond);
    return fin;
}

// Returns where the text starts, whether or not anything is painted: without buttons, without
// canvas or with virtual painters only the measure is given.
int32_t TCumulsListe::DessinerBoutonsCumul(const TRect& ARect, const TypeInfoCumul& AInfosCumul,
                                           TListOrmelDrawState AEtat) {
    const int32_t nombre = int32_t(AInfosCumul.BoutonsCumul.size());
    const int32_t debutContenu = ARect.Left + DebutTexteCumul(AInfosCumul);
    TCanvas* canvas = GetCanvas();
    if (nombre == 0 || !canvas || Peintres().EstVirtuel()) return debutContenu;

    TFont& police = *canvas->Font();
    // The font reference is the canvas's live font, which the loop changes, so its values are
    // copied first and put back for the text drawn after the buttons.
    const TColor couleurAvant = police.Color();
    const int32_t hauteurAvant = police.Height();
    const TFontStyles styleAvant = police.Style();
    const TBrushStyle pinceauAvant = canvas->Brush()->Style();
    const int32_t base = HauteurLigneBase();
    const int32_t hauteur = ARect.Height() > base ? base : ARect.Height();
    const String glyphe(1, kGlypheBoutonPlus);
    for (int32_t i = 0; i < nombre; ++i) {
        const int32_t gauche = ARect.Left + GaucheBoutonCumul(AInfosCumul, i);
        const int32_t cote = ARect.Left + DroiteBoutonCumul(AInfosCumul, i) - gauche;
        const int32_t haut = ARect.Top + (hauteur - cote) / 2;
        const TRect carre{gauche, haut, gauche + cote, haut + cote};
        // On a selected line all its buttons take the hover colour, hovered or not.
        const bool chaud = Survole(AInfosCumul, i) || AEtat.Contient(gdSelected);
        police.SetName(NomPoliceTessFont);
        police.SetHeight(cote);
        police.SetStyle({});
        police.SetColor(CouleurBouton(chaud ? cbPoliceSurvol : cbPoliceNormal));
        canvas->Brush()->SetStyle(bsClear);
        // Measured once the glyph font and its height are set, as the centring depends on both.
        const TSize t = canvas->TextExtent(glyphe);
        canvas->TextRect(carre, gauche + (cote - t.cx) / 2, haut + (cote - t.cy) / 2, glyphe);
        TDebuggerListeImage::TraceTessFontChar(glyphe);
    }
    police.SetName(u"Arial");
    police.SetColor(couleurAvant);
    police.SetHeight(hauteurAvant);
    police.SetStyle(styleAvant);
    canvas->Brush()->SetStyle(pinceauAvant);
    return debutContenu;
}

// Takes one of three routes: an editable coloured line that is not a repetition draws its own
// frame, a cell with a record is painted from it, and what remains gets the line's text. Both
// records come by reference, and the cell's rectangle and missing colours are written into it.
void TCumulsListe::DessinerCelluleCumul(const TRect& ARect, TypeInfoCumul& AInfosCumul,
                                        TypeInfosCell& AInfosCell, TListOrmelDrawState AEtat) {
    const bool repetition = AInfosCumul.FCelluleCumul == ccRepetition;
    const int32_t niveau = AInfosCumul.FLevel;
    if (AInfosCumul.OptionsCumul.Contient(ocEditable) && AInfosCumul.AvecCouleurs && !repetition) {
        if (AInfosCell.Initialized()) {
            // The line is drawn without text first and the column's record painted over it; with
            // the line's text passed here, both would show on top of each other.
            DessinerLigneCumulEditable(ARect, {}, AEtat, AInfosCell.FTxtHAlign, niveau,
                                       AInfosCell.FFontStyle);
            AInfosCell.FCellRect = ARect;
            PeindreInfosCellule(AInfosCell, AEtat, true);
        } else {
            DessinerLigneCumulEditable(ARect, AInfosCumul.Texte, AEtat, taLeftJustify, niveau, {});
        }
        return;
    }
    if (AInfosCell.Initialized()) {
        if (AInfosCumul.AvecCouleurs) {
            // A colour of 0 means the column chose none; only then does the level's colour come
            // in, so a column's own colours are kept.
            if (AInfosCell.FCustomBkgColor == 0)
                AInfosCell.FCustomBkgColor = CouleurFondLigneCumul(AEtat, niveau);
            if (AInfosCell.FFontColor == 0)
                AInfosCell.FFontColor =
                    CouleurPoliceEnregistrement(CouleurPoliceLigneCumul(AEtat, niveau));
        }
        AInfosCell.FCellRect = ARect;
        PeindreInfosCellule(AInfosCell, AEtat, false);
        return;
    }
    TCanvas* canvas = GetCanvas();
    if (!canvas) return;
    // A canvas that catches texts gets the line's text, which the text drawer would not write.
    TRect texte = ARect;
    if (Peintres().AjouterTexteExport(texte, 0, AInfosCumul.Texte, canvas->Font()->Style(),
                                      canvas->Font()->Color(), canvas->Brush()->Color()))
        return;
    // Over the line's fill, whatever the brush was left with.
    const TBrushStyle pinceau = canvas->Brush()->Style();
    canvas->Brush()->SetStyle(bsClear);
    Peintres().DessinerTexteCellule(ARect, AInfosCumul.Texte, AEtat, 0, taLeftJustify,
                                    taVerticalCenter, canvas->Font()->Style(), otLigneUnique);
    canvas->Brush()->SetStyle(pinceau);
}

// Fills the whole cell, then paints the content in the part RectContenuRepetition leaves after the
// lead-in. A repetition that is not editable also loses ocSelectionnable in the caller's record.
void TCumulsListe::DessinerCelluleRepetition(int32_t ACol, const TRect& ARect,
                                             TypeInfoCumul& AInfosCumul, TypeInfosCell& AInfosCell,
                                             TListOrmelDrawState AEtat) {
    const int32_t niveau = AInfosCumul.FLevel;
    if (!AInfosCumul.OptionsCumul.Contient(ocEditable))
        AInfosCumul.OptionsCumul.Exclure(ocSelectionnable);
    // The fill covers ARect and not the narrowed rectangle, otherwise the indent on the left would
    // keep what was painted there before.
    if (AInfosCumul.AvecCouleurs)
        RemplirLigneCumul(ARect, AEtat, niveau);
    else
        Peintres().FillStdCell(ARect, AEtat);
    if (AInfosCell.Initialized() && AInfosCell.FFontColor == 0) {
        const TColor couleur = CouleurPoliceEnregistrement(CouleurPoliceLigneCumul(AEtat, niveau));
        AInfosCell.FFontColor = couleur;
        // A glyph has a font colour of its own beside the cell's, so it must be given the line's
        // colour too; one the column already chose is kept.
        TypeInfoChar& glyphe = AInfosCell.FSingleElementInfo.FInfoChar;
        if (AInfosCell.FDrawCell == dwTessFont &&
            (glyphe.FontColor == 0 || glyphe.FontColor == clNone))
            glyphe.FontColor = couleur;
    }
    DessinerCelluleCumul(RectContenuRepetition(ACol, ARect, AInfosCumul, AInfosCell), AInfosCumul,
                         AInfosCell, AEtat);
}

void TCumulsListe::DessinerCelluleErreur(const TRect& ARect) {
    TCanvas* canvas = GetCanvas();
    if (!canvas) return;
    // Pen and brush must be set before the GDI+ rectangle, which draws its hatch and frame with
    // them.
    const TColor rouge = KtJeuxCouleurs::CouleurRouge(false);
    canvas->Pen()->SetColor(rouge);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetWidth(1);
    canvas->Brush()->SetColor(FCouleurFondErreur);
    canvas->Brush()->SetStyle(bsSolid);
    // Hatch 5 (diagonal cross) of the pen colour over the brush colour, both at alpha 150;
    // the frame with the pen.
    const auto graphiques = KtGdiPlus::CreerGraphiquesGdiPlus(canvas);
    KtGdiPlus::RectangleGdiPlus(*graphiques, canvas, ARect, 150, 5);

    const String mot = canvas->TextWidth(String(RS_ErrorLong)) <= ARect.Width()
                           ? String(RS_ErrorLong)
                           : String(RS_ErrorShort);
    canvas->Font()->SetColor(rouge);
    canvas->Brush()->SetStyle(bsClear);
    TRect r = ARect;
    DrawText(*canvas, std::u16string_view(u" " + mot + u" "), r,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    canvas->Brush()->SetStyle(bsSolid);
}

// ---------------------------------------------------------------------------------------------
// Expansion

TCumulsListe::TypeSelectionSauvee TCumulsListe::SauverSelection() {
    TypeSelectionSauvee s;
    IInterfaceurListe* interfaceur = Interfaceur();
    TIndexComparaison_* index = interfaceur ? interfaceur->GetIndexAffichage() : nullptr;
    // A display table that keeps the selection by reference hands it back itself.
    if (!index || interfaceur->AvecSelectionParReference()) return s;
    s.Active = true;
    const TypeEnsemble<Cardinal>& lignes = Selection();
    for (int32_t i = 0; i < lignes.Nombre(); ++i)
        if (const Cardinal numero = index->GetNumeroAuRang(Integer(lignes.GetElement(i))))
            s.NumerosLignes.push_back(numero);
    // Several selected cells can share a row, so each row's number is stored once under its grid
    // row, which is the key Recharger looks up.
    for (const TListCoord& cellule : CellsSelection())
        if (!s.NumerosRangs.count(cellule.Y))
            if (const Cardinal numero = NumeroDeLigne(cellule.Y))
                s.NumerosRangs[cellule.Y] = numero;
    return s;
}

// Adapts the grid to a display table that has already changed. The row count comes first, so the
// selection is restored among the new rows, and DoDeploiement comes last, once the selection is
// settled. Without a display table only the fixed rows remain.
void TCumulsListe::Recharger(const TypeSelectionSauvee& ASauvee, bool ADeployer) {
    IInterfaceurListe* interfaceur = Interfaceur();
    TIndexComparaison_* index = interfaceur ? interfaceur->GetIndexAffichage() : nullptr;
    SetNombreLignesEtPosition(index ? index->GetNombre() : 0, 0, 0);
    ActualiserBoutons();
    if (ASauvee.Active && index) {
        // Each selected element back on the line it now shows at.
        TypeEnsemble<Cardinal> lignes;
        for (const Cardinal numero : ASauvee.NumerosLignes) {
            // The rank is the element's new line, starting at 1; 0 or less means it is no longer
            // displayed, and it leaves the selection. With 2 fixed rows, rank 1 is grid row 2.
            const Integer ligne = index->GetRangDuNumero(numero);
            if (ligne > 0 &&
                EstCelluleSelectionnable(TListCoord{0, ligne + FixedRows() - 1}, false))
                lignes.Ajouter(Cardinal(ligne));
        }
        // Each cell, from the last to the first, follows its row's element or goes; the
        // order of those that stay is kept.
        std::vector<TListCoord> cellules = CellsSelection().EnVecteur();
        std::vector<bool> gardees(cellules.size(), false);
        for (size_t i = cellules.size(); i-- > 0;) {
            TListCoord& cellule = cellules[i];
            const auto trouve = ASauvee.NumerosRangs.find(cellule.Y);
            const Integer ligne =
                trouve != ASauvee.NumerosRangs.end() ? index->GetRangDuNumero(trouve->second) : 0;
            // With a rank of 0 this would point at the last fixed row, which is why the rank is
            // tested before the cell is used.
            const TListCoord nouvelle{cellule.X, ligne + FixedRows() - 1};
            if (ligne > 0 && EstCelluleSelectionnable(nouvelle, true)) {
                cellule = nouvelle;
                gardees[i] = true;
            }
        }
        TSelectionCellules restees;
        for (size_t i = 0; i < cellules.size(); ++i)
            if (gardees[i]) restees.Ajouter(cellules[i]);
        // Lines and cells are replaced in one call, so the grid does not hold new lines with old
        // cells in between.
        RemplacerSelection(lignes, restees);
    }
    DoDeploiement(ADeployer);
}

// Returns true only when the display table changed and the grid was reloaded. A line already in
// the state asked for, one that cannot be opened, or a visible search stops it before anything is
// touched.
bool TCumulsListe::DeployerLigne(const TypeInfoCumul& AInfosCumul, bool ADeployer) {
    IInterfaceurListe* interfaceur = Interfaceur();
    if (!interfaceur || AInfosCumul.FEstDeploye == ADeployer || !AInfosCumul.EstDeployable() ||
        RechercheVisible())
        return false;
    // Saved before Deployer: afterwards the selected row numbers would be read against the new
    // table and give other elements.
    const TypeSelectionSauvee sauvee = SauverSelection();
    std::vector<Cardinal> numeros;
    if (!interfaceur->Deployer(AInfosCumul.NumeroArticle, ADeployer, nullptr, numeros))
        return false;
    Recharger(sauvee, ADeployer);
    return true;
}

void TCumulsListe::DeployerToutesLignes(bool ADeployer) {
    IInterfaceurListe* interfaceur = Interfaceur();
    if (!interfaceur || !interfaceur->GetIndexAffichage() || RechercheVisible()) return;
    const TypeSelectionSauvee sauvee = SauverSelection();
    std::vector<Cardinal> numeros;
    // Every line changed notifies the grid: the owner's labels follow once, at the end.
    const bool lot = OuvrirLotProprietaire();
    // The batch is closed on both ways out, exception included, but only if this call opened it,
    // so a batch that is already open stays under its opener's control.
    try {
        if (interfaceur->DeployerTout(ADeployer, nullptr, numeros)) Recharger(sauvee, ADeployer);
    } catch (...) {
        if (lot) FermerLotProprietaire();
        throw;
    }
    if (lot) FermerLotProprietaire();
}

// A level equal to the number of levels opens the whole list directly; any other level goes
// through DeployerJusquAuNiveau, inside the same kind of owner batch as DeployerToutesLignes.
bool TCumulsListe::SetNiveauDeploiement(int32_t ANiveau) {
    if (ANiveau == NombreNiveaux()) {
        DeployerToutesLignes(true);
        return true;
    }
    const bool lot = OuvrirLotProprietaire();
    try {
        const bool resultat = DeployerJusquAuNiveau(ANiveau);
        if (lot) FermerLotProprietaire();
        return resultat;
    } catch (...) {
        if (lot) FermerLotProprietaire();
        throw;
    }
}

// Closes everything, then opens from the top down. For ANiveau 3, the first pass takes the top
// lines and fetches their children, the second takes those children without going deeper, and
// opening both sets shows lines down to level 3. With ANiveau 1 only the collapse is done.
bool TCumulsListe::DeployerJusquAuNiveau(int32_t ANiveau) {
    IInterfaceurListe* interfaceur = Interfaceur();
    TIndexComparaison_* index = interfaceur ? interfaceur->GetIndexAffichage() : nullptr;
    if (!index || RechercheVisible()) return false;
    // One reload for the collapse and the expansion, so that the selection is kept across
    // both.
    const TypeSelectionSauvee sauvee = SauverSelection();
    std::vector<Cardinal> numeros;
    bool change = interfaceur->DeployerTout(false, nullptr, numeros);
    if (ANiveau > 1) {
        // The lines of levels 1 to ANiveau - 1, level by level from the top lines; an element
        // met twice (a parent chain that loops) is taken once.
        std::vector<Cardinal> aDeployer;
        // 0 is entered in advance because it stands for no element and, in the call below, for the
        // parent of the top lines; it must not reach the list to open.
        std::unordered_set<Cardinal> vus{0};
        std::vector<Cardinal> niveau = interfaceur->GetNumerosFils(0, true, false);
        for (int32_t n = 1; n < ANiveau && !niveau.empty(); ++n) {
            std::vector<Cardinal> suivant;
            for (const Cardinal numero : niveau) {
                if (!vus.insert(numero).second) continue;
                aDeployer.push_back(numero);
                // The children of the last level to open are not fetched, as nothing would be done
                // with them.
                if (n + 1 < ANiveau) {
                    const std::vector<Cardinal> fils =
                        interfaceur->GetNumerosFils(numero, true, false);
                    suivant.insert(suivant.end(), fils.begin(), fils.end());
                }
            }
            niveau = std::move(suivant);
        }
        if (!aDeployer.empty() && interfaceur->DeployerListe(aDeployer, true, nullptr, numeros))
            change = true;
    }
    if (change) Recharger(sauvee, ANiveau > 1);
    // Scrolls to the first line even when nothing changed; after a plain collapse the scroll
    // position is not touched here.
    if (ANiveau > 1) SetNombreLignesEtPosition(index->GetNombre(), 0, 1);
    return false;
}

void TCumulsListe::SetNombreLignesEtPosition(int32_t ANombre, int32_t /*AMode*/,
                                             int32_t APremiereLigne) {
    SetRowCount(std::max(ANombre, 0) + FixedRows());
    if (APremiereLigne > 0) SetTopRow(APremiereLigne + FixedRows() - 1);
}
