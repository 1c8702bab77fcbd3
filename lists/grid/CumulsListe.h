#pragma once
// The grid's grouping lines and merged cells: the cell record and the grouping record of a
// cell as the columns give them, the merged span that covers a cell, the lead-in of a
// grouping line (indent, expansion arrow, buttons) with its painting, the content of a
// grouping cell, the error cell shown when a column's painting raises, and the expansion
// and collapse of grouping lines, which reload the grid and keep its selection.
//
// The grid derives from TCumulsListe: these operations are the grid's own, and the grid
// answers the pure virtual questions below from its size model, columns, display table and
// painters. Horizontal offsets of a lead-in are counted from the left edge of the line (the
// left of its first painted column).

#include "foundation/containers/GenericsEnsemble.h"
#include "lists/data/TypesListeKorva.h"
#include "lists/grid/SelectionListe.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Geometrie.h"
#include "platform/vcl/AlignementTexte.h"
#include "platform/vcl/Couleurs.h"

#include <cstdint>
#include <map>
#include <vector>

class IInterfaceurListe;
class TAbstractInfoColonne;
class TCanvas;
class TCanvasExportCSV;
class TPeintresCellules;

// "Erreur", "X"
extern const TChaineRessource RS_ErrorLong;
extern const TChaineRessource RS_ErrorShort;

// The columns a merged cell spans on its line, with their pixel bounds.
struct TypePlageFusion {
    int32_t Premiere = 0;
    int32_t Derniere = 0;
    // The span's own ColSpan, even when cut.
    int32_t Nombre = 1;
    // Cut at the last column (of the grid, or of the fixed part).
    bool Tronquee = false;
    int32_t Gauche = 0;
    int32_t Droite = 0;
};

class TCumulsListe {
public:
    // The icon-font code of a grouping button's glyph.
    static constexpr Char kGlypheBoutonPlus = Char(61543);
    // Positions of the arrow and button colours in the grid's ten grouping-button colours.
    enum : int32_t {
        cbFondNormal,
        cbPoliceNormal,
        cbFondSelection,
        cbFondDeploye,
        cbPoliceDeploye,
        cbFondSurvol,
        cbPoliceSurvol,
        cbFondGrise,
        cbPoliceGrise,
        cbPoliceSelectionReplie
    };
    // What lies under the mouse on a grouping line (hover tracking sets it).
    static constexpr int32_t kSurvolAucun = -2;
    static constexpr int32_t kSurvolFleche = -1;

    // --- records ---
    // The record of a data cell; false when the row is no data line or the column declines.
    bool InfosCellule(int32_t ACol, int32_t ARow, TypeInfosCell& AInfosCell,
                      TListOrmelDrawState& AEtat);
    // The grouping record of a line, completed by the first ordered column that takes it.
    bool InfosCumulLigne(int32_t ARow, TypeInfoCumul& AInfosCumul);
    // The grouping record and the cell record of a cell of a grouping line; ANumero 0 takes
    // the element of the row's line.
    bool InfosCumulCellule(int32_t ACol, int32_t ARow, TypeInfoCumul& AInfosCumul,
                           TypeInfosCell& AInfosCell, Cardinal ANumero = 0);
    // The band state of a record marked Alterne, and gdNotEditable for a NonEditable one.
    void EtatCellule(const TypeInfosCell& AInfosCell, TListOrmelDrawState& AEtat);
    // The record of a cell for statistics (AMode 2: grouping values) and indexing.
    void InfosCelluleExport(const TListCoord& ACell, TypeInfosCell& AInfosCell, int32_t AMode);
    // Paints the cell into the measuring canvas and gives the text it caught and the number
    // of pictures it drew. Nothing here: the meta-cell painting answers it.
    virtual void TexteCellulePeinte(const TListCoord& ACell, String& ATexte,
                                    int32_t& ANombreImages);

    // --- merged cells (only while merging is on) ---
    bool FusionCellules() const { return FFusionCellules; }
    void SetFusionCellules(bool AValue) { FFusionCellules = AValue; }
    int32_t NombreColonnesFusionnees(const TListCoord& ACell);
    bool PlageFusionnee(const TListCoord& ACell, TypePlageFusion& APlage, bool ADepuisDebut);
    int32_t PremiereColonneFusion(const TListCoord& ACell);
    // The span on a fixed bottom row (noted row count + its index); ALargeur is the span's
    // width, at most ALargeurMax.
    bool PlageFusionneeBas(int32_t AColonne, int32_t ALigneBas, TypePlageFusion& APlage,
                           int32_t& ALargeur, int32_t ALargeurMax);

    // --- lead-in geometry ---
    // The button size B (the grid's, else the side of the row's base square) and the arrow
    // size A: trunc(2B/3), one less when expanded.
    int32_t TailleBoutonEffective();
    int32_t TailleFlecheCumul(bool ADeploye);
    // The indent of one step of level (the arrow's expanded size).
    int32_t PasIndentCumul();
    bool AvecFleche(Cardinal ANumero);
    int32_t DebutCumul(const TypeInfoCumul& AInfosCumul, bool AAvecMarge);
    int32_t FinCumul(const TypeInfoCumul& AInfosCumul);
    // X on the shown arrow of the line (between the lead-in start and its end).
    bool SurFlecheCumul(const TypeInfoCumul& AInfosCumul, int32_t X);
    int32_t GaucheBoutonCumul(const TypeInfoCumul& AInfosCumul, int32_t ABouton);
    int32_t DroiteBoutonCumul(const TypeInfoCumul& AInfosCumul, int32_t ABouton);
    int32_t BoutonCumulEnX(const TypeInfoCumul& AInfosCumul, int32_t X, TypeBoutonCumul& ABouton);
    // Where the line's text starts: after its last button and a margin, else at the lead-in's
    // end.
    int32_t DebutTexteCumul(const TypeInfoCumul& AInfosCumul);
    // Where the content of a grouping cell of grid column ACol starts, in client x, for the
    // cell's rectangle: its own indent, else after the lead-in of a level headed by the
    // column (its rank among the ordered columns + 1).
    int32_t DebutContenuCumul(int32_t ACol, const TRect& ARect, const TypeInfoCumul& AInfosCumul);
    // The rectangle of a repetition cell's content: from that start, less the margin when the
    // record is initialised and the line not editable.
    TRect RectContenuRepetition(int32_t ACol, const TRect& ARect, const TypeInfoCumul& AInfosCumul,
                                const TypeInfosCell& AInfosCell);

    // --- painting ---
    // Whether the arrow shows, and how.
    struct TypeEtatFleche {
        bool Visible = false;
        bool Deployee = false;
        bool Grisee = false;
    };
    TypeEtatFleche EtatFlecheCumul(const TypeInfoCumul& AInfosCumul);
    // The arrow of a grouping line painted in ARect (the line's rectangle from its first
    // column); the client x where the lead-in ends.
    int32_t DessinerFlecheCumul(const TRect& ARect, const TypeInfoCumul& AInfosCumul,
                                TListOrmelDrawState AEtat);
    // The line's buttons; the client x where the cell's content starts after them (the
    // lead-in's end when there is none).
    int32_t DessinerBoutonsCumul(const TRect& ARect, const TypeInfoCumul& AInfosCumul,
                                 TListOrmelDrawState AEtat);
    // The content of a grouping cell in ARect.
    void DessinerCelluleCumul(const TRect& ARect, TypeInfoCumul& AInfosCumul,
                              TypeInfosCell& AInfosCell, TListOrmelDrawState AEtat);
    // A repetition cell of a grouping line: its fill and its content.
    void DessinerCelluleRepetition(int32_t ACol, const TRect& ARect, TypeInfoCumul& AInfosCumul,
                                   TypeInfosCell& AInfosCell, TListOrmelDrawState AEtat);
    // The cell of a column whose painting raised: a red hatch and frame, " Erreur " or " X ".
    void DessinerCelluleErreur(const TRect& ARect);
    // Runs a column's painting of the cell; an Exception shows the error cell instead (false),
    // any other exception goes on.
    template <class F>
    bool PeindreOuErreur(const TRect& ARect, F&& APeinture) {
        try {
            APeinture();
            return true;
        } catch (const Exception&) {
            DessinerCelluleErreur(ARect);
            return false;
        }
    }
    TColor CouleurFondErreur() const { return FCouleurFondErreur; }
    void SetCouleurFondErreur(TColor AValue) { FCouleurFondErreur = AValue; }

    // Hover on a grouping line: the element under the mouse (kSurvolFleche, a button index,
    // or kSurvolAucun) of the line of that element number.
    void SetCumulSurvole(Cardinal ANumero, int32_t AElement);
    Cardinal NumeroCumulSurvole() const { return FNumeroSurvole; }
    int32_t ElementCumulSurvole() const { return FElementSurvole; }
    // Set when a Left or Right key acted on a grouping line.
    bool ToucheCumul() const { return FToucheCumul; }
    void SetToucheCumul(bool AValue) { FToucheCumul = AValue; }

    // --- expansion ---
    bool DeployerLigne(const TypeInfoCumul& AInfosCumul, bool ADeployer);
    void DeployerToutesLignes(bool ADeployer);
    bool SetNiveauDeploiement(int32_t ANiveau);
    // Row count := ANombre + fixed rows; APremiereLigne > 0 becomes the first visible line.
    virtual void SetNombreLignesEtPosition(int32_t ANombre, int32_t AMode, int32_t APremiereLigne);

    // What the grid answers (most of it the grid's own accessors).
    virtual IInterfaceurListe* Interfaceur() const = 0;
    virtual int32_t ColCount() const = 0;
    virtual int32_t RowCount() const = 0;
    virtual int32_t FixedCols() const = 0;
    virtual int32_t FixedRows() const = 0;
    virtual int32_t GetColWidth(int32_t ACol) const = 0;
    virtual int32_t GetRowHeight(int32_t ARow) const = 0;
    virtual int32_t ListLineWidth() const = 0;
    virtual TListOptions Options() const = 0;
    virtual TListCoord TopLeft() const = 0;
    virtual TListCoord Current() const = 0;
    virtual TAbstractInfoColonne* ColonneVisibleA(int32_t AIndex) const = 0;
    virtual TAbstractInfoColonne* ColonneOrdonneeA(int32_t AIndex) const = 0;
    virtual Cardinal NumeroDeLigne(int32_t ARow) = 0;
    virtual TRect CellRect(int32_t ACol, int32_t ARow, bool AAvecFusion = false) = 0;
    virtual bool AvecCocheSelection() = 0;
    virtual int32_t MargeCellule() = 0;
    virtual int32_t EspaceTitre() = 0;
    virtual TCanvas* GetCanvas() = 0;
    // Set during an export or measuring pass.
    virtual TCanvasExportCSV* CanvasExport() const = 0;
    virtual TPeintresCellules& Peintres() = 0;
    virtual int32_t TailleBoutonCumul() const = 0;
    // The side of a row's base square.
    virtual int32_t CoteCarreBase() const = 0;
    virtual int32_t NombreNiveaux() const = 0;
    virtual uint8_t EtatCellule() const = 0;
    virtual const TypeEnsemble<Cardinal>& Selection() const = 0;
    virtual const TSelectionCellules& CellsSelection() const = 0;
    virtual void SetRowCount(int32_t N) = 0;
    virtual void SetTopRow(int32_t R) = 0;
    virtual bool EstCelluleSelectionnable(const TListCoord& ACell, bool AVerifierColonne) = 0;

protected:
    ~TCumulsListe() = default;

    // The grid's side.
    virtual bool RechercheVisible() const = 0;
    // The owner's batch, so that a whole-tree change updates its labels once: true when
    // this call opened it.
    virtual bool OuvrirLotProprietaire() = 0;
    virtual void FermerLotProprietaire() = 0;
    virtual bool ModeTableur() const = 0;
    virtual void ActualiserBoutons() = 0;
    virtual bool GrilleFocalisee() = 0;
    // The width of a grouping button (the inner square of level 2 of the base square) and the
    // base row height, in pixels.
    virtual int32_t LargeurBoutonCumul() = 0;
    virtual int32_t HauteurLigneBase() = 0;
    // The grouping painters: the line's colours, its fill (no text, bold, black), its
    // editable look, and the record painter.
    virtual TColor CouleurFondLigneCumul(TListOrmelDrawState AEtat, int32_t ANiveau) = 0;
    virtual TColor CouleurPoliceLigneCumul(TListOrmelDrawState AEtat, int32_t ANiveau) = 0;
    virtual void RemplirLigneCumul(const TRect& ARect, TListOrmelDrawState AEtat,
                                   int32_t ANiveau) = 0;
    virtual void DessinerLigneCumulEditable(const TRect& ARect, const String& ATexte,
                                            TListOrmelDrawState AEtat, TAlignment AHAlign,
                                            int32_t ANiveau, TFontStyles AStyle) = 0;
    virtual void PeindreInfosCellule(TypeInfosCell& AInfosCell, TListOrmelDrawState AEtat,
                                     bool ACumulEditable) = 0;
    // Replaces the line and cell selections (no notification, no repaint).
    virtual void RemplacerSelection(const TypeEnsemble<Cardinal>& ALignes,
                                    const TSelectionCellules& ACellules) = 0;

    // The owner hears of an expansion or collapse that reloaded the grid.
    virtual void DoDeploiement(bool /*ADeployer*/) {}
    // The owner's hint of a cell's picture (column counted from 1).
    virtual String AccederHintCellule(int32_t /*ACol*/, int32_t /*ALigne*/,
                                      const String& /*ANomColonne*/) {
        return {};
    }

private:
    // The selection by element numbers before a reload, and its restoration after it.
    struct TypeSelectionSauvee {
        bool Active = false;
        std::vector<Cardinal> NumerosLignes;
        std::map<int32_t, Cardinal> NumerosRangs;
    };
    TypeSelectionSauvee SauverSelection();
    // Collapses every line, then expands levels 1 to ANiveau - 1.
    bool DeployerJusquAuNiveau(int32_t ANiveau);
    void Recharger(const TypeSelectionSauvee& ASauvee, bool ADeployer);
    // The span without the pass test: statistics read merged cells in any pass.
    bool PlageFusionneeInterne(const TListCoord& ACell, TypePlageFusion& APlage, bool ADepuisDebut);
    // Painted positions: the fixed columns, then the scrolling ones from the left column.
    // The width at a position is its column's plus the grid line, 0 for a hidden column or
    // past the last one; a position's start is the sum of those before it.
    int32_t ColonneAPosition(int32_t APosition);
    int32_t LargeurPositionPeinte(int32_t APosition);
    int32_t DebutPosition(int32_t APosition);
    int32_t LargeurTraitColonne(int32_t ACol);
    TColor CouleurBouton(int32_t AIndice);
    bool Survole(const TypeInfoCumul& AInfosCumul, int32_t AElement) const;

    bool FFusionCellules = false;
    TColor FCouleurFondErreur = 0xFFFFFF;
    Cardinal FNumeroSurvole = 0;
    int32_t FElementSurvole = kSurvolAucun;
    bool FToucheCumul = false;
};
