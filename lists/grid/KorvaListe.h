#pragma once
// The grid window that draws and edits a list: its size model (counts, fixed parts, column
// widths and row heights with their defaults, first visible and current cells), its option
// sets, the update hold, DPI scaling and zoom. It keeps no cell values: lines come from a
// display table and cells from column descriptions, which the floors above bind.

#include "CommunProduits/Affichage/base/I_InfoDebug.h"
#include "CommunProduits/Affichage/controls/I_Saisies.h"
#include "foundation/containers/GenericsEnsemble.h"
#include "lists/data/I_InterfaceurListe.h"
#include "lists/data/ParseurListe.h"
#include "lists/data/TypesListeKorva.h"
#include "lists/grid/ColonnesListe.h"
#include "lists/grid/CumulsListe.h"
#include "lists/grid/GeometrieListe.h"
#include "lists/grid/PeintresCellules.h"
#include "lists/grid/PeintresCumuls.h"
#include "lists/grid/PeintresImages.h"
#include "lists/grid/SelectionListe.h"
#include "lists/grid/StructPaintListe.h"
#include "lists/grid/TablesColonnes.h"
#include "lists/grid/TaillesListe.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/InterfacesComposants.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TAbstractInfoColonne;
class TBitmap;
class TCanvas;
class TDrawControl;
class TDragControlKorva;
class TEtenduesListe;
class TFont;
class TCanvasExportCSV;
class TCellButton;
class TCellCheckbox;
class TCellComboBox;
class TCellGroupedButton;
class TCellImage;
class TCellRadioButton;
class TCellToggleSwitch;
class TCellZoneClick;
class TDrawButton;
class TDrawEdit;
class TDrawZoneRects;
class TAutoCloseListBoxAbstractLinker;
enum TModeExport : uint8_t;
class TKtCustomSkinListe;
class TPeintreInfosCell;
class TPeintresHtml;
class THtmlBlock;
class THtmlInLine;
struct TypeGrilleGeometrie;
struct THintInfo;

struct TypeZoneTaille;

// "Voir le source HTML de la cellule"
extern const TChaineRessource RS_VoirSourceHtml;

// The interfaces live on the grid itself and count no reference: the owner frees the grid.
class TKorvaListe : public TCustomControl,
                    public TInterfacesComposant,
                    public TCumulsListe,
                    public virtual ISaisieCustomEdition,
                    public virtual ISelectionManagerListe,
                    public virtual IDrawControlManager,
                    public virtual ICommandesDebug,
                    public virtual IInfoDebug,
                    public IGrillePeintre,
                    public IGrilleInfoColonne,
                    public IGrilleImages,
                    public IGrilleCumuls {
    KT_CLASSE(TKorvaListe, TCustomControl)
    KT_TABLE_MESSAGES(TKorvaListe)
public:
    using TypeDrawHint = ::TypeDrawHint;
    using TGridCellsSelection = TSelectionCellules;

    // Changes noted while updates are held.
    static constexpr uint8_t kLargeursColonnes = 1;
    static constexpr uint8_t kHauteursLignes = 2;
    static constexpr uint8_t kListeColonnes = 4;
    // Zoom levels.
    static constexpr int32_t kZoomMin = 1;
    static constexpr int32_t kZoomMax = 6;

    explicit TKorvaListe(TComponent* AOwner);
    // The constructor the owner uses.
    explicit TKorvaListe(TKtCustomSkinListe* AListe);
    // The owner reads and sets the grid's state it keeps for the list (selection, levels).
    friend class TKtCustomSkinListe;
    ~TKorvaListe() override;

    // Row heights of the levels 0, 1, 2 (18, 22, 26 px at 96 dpi) at a pixel density,
    // truncated.
    static int32_t HauteurLigneNiveau(uint8_t ANiveau, int32_t ADpi);

    // --- size model (each repaints unless updates are held) ---
    int32_t ColCount() const { return FColCount; }
    int32_t RowCount() const { return FRowCount; }
    int32_t FixedCols() const { return FFixedCols; }
    int32_t FixedRows() const { return FFixedRows; }
    void SetColCount(int32_t N);
    void SetRowCount(int32_t N);
    void SetFixedCols(int32_t N);
    void SetFixedRows(int32_t N);
    int32_t GetColWidth(int32_t ACol) const;
    int32_t GetRowHeight(int32_t ARow) const;
    void SetColWidth(int32_t ACol, int32_t AWidth);
    void SetRowHeight(int32_t ARow, int32_t AHeight);
    int32_t DefaultColWidth() const { return FDefaultColWidth; }
    int32_t DefaultRowHeight() const { return FDefaultRowHeight; }
    int32_t DefaultMinColWidth() const { return FDefaultMinColWidth; }
    void SetDefaultColWidth(int32_t W);
    void SetDefaultRowHeight(int32_t H);
    void SetDefaultMinColWidth(int32_t W);
    const TypeTailles& ColWidths() const { return FColWidths; }
    const TypeTailles& RowHeights() const { return FRowHeights; }
    // The total width of the columns and height of the rows, in 64 bits.
    int64_t SommeLargeurs() const;
    int64_t SommeHauteurs() const;
    int32_t ListLineWidth() const { return FListLineWidth; }
    void SetListLineWidth(int32_t W);
    TColor CouleurLigneCreation() const { return FCouleurLigneCreation; }
    void SetCouleurLigneCreation(TColor C);
    TListOptions Options() const { return FOptions; }
    void SetOptions(TListOptions O);
    TOrmelOptions OrmelOptions() const { return FOrmelOptions; }
    void SetOrmelOptions(TOrmelOptions O);
    TListCoord TopLeft() const { return FTopLeft; }
    void SetLeftCol(int32_t C);
    void SetTopRow(int32_t R);
    TListCoord Current() const { return FCurrent; }
    void SetCurrent(int32_t ACol, int32_t ARow);
    // Changes both counts; every change is undone when a step raises, then re-raised.
    void ChangeSize(int32_t ANewColCount, int32_t ANewRowCount, bool AGarderSelection);
    void InitialiserTopLeft();
    void MoveTopLeft(int32_t ALeft, int32_t ATop);

    // --- update hold ---
    void BeginUpdateColonnes();
    void EndUpdateColonnes();
    bool MiseAJourBloquee() const { return FMiseAJourBloquee; }
    uint8_t ChangementsDifferes() const { return FChangementsDifferes; }
    void Invalidate() override;

    // --- DPI and zoom ---
    void ChangeScale(int32_t AM, int32_t AD) override;
    bool EchelleAppliquee() const { return FEchelleAppliquee; }
    virtual void Zoomer(int32_t ADelta);
    int32_t Zoom() const { return FZoom; }
    double FacteurZoom() const { return FFacteurZoom; }
    double FacteurZoomLignesHautes() const { return FFacteurZoomLignesHautes; }
    bool AvecZoom() const { return FAvecZoom; }
    void SetAvecZoom(bool AValue) { FAvecZoom = AValue; }
    TSize TailleChiffre() const { return FTailleChiffre; }
    int32_t HauteurMiniZoom() const { return FHauteurMiniZoom; }
    // The skin's base size of the cell font, in points; the cell font is this + level - 1.
    static constexpr int32_t kTaillePoliceBase = 8;

    // --- canvas ---
    // The canvas every painter draws on: the export or measurement canvas during such a
    // pass, else the substitute canvas when set, else the off-screen bitmap's. Never the
    // window's own.
    TCanvas* GetCanvas() override;
    TBitmap* Bitmap() const { return FBitmap.get(); }
    void SetCanvasExport(TCanvasExportCSV* ACanvas) { FCanvasExport = ACanvas; }
    TCanvasExportCSV* CanvasExport() const { return FCanvasExport; }
    void SetCanvasSubstitut(TCanvas* ACanvas) { FCanvasSubstitut = ACanvas; }

    // Whether the cell is on the creation line (the last fixed row, with AvecCreation).
    bool EstLigneCreation(const TListCoord& ACell) const;
    bool EditionEnCours() const { return FEditionEnCours; }

    // --- other state the painters and the owner read ---
    uint8_t NiveauHauteurLignes() const { return FNiveauHauteurLignes; }
    int32_t HauteurTitre() const { return FHauteurTitre; }
    int32_t HauteurGroupeColonnes() const { return FHauteurGroupeColonnes; }
    int32_t LargeurSeparateur() const { return FLargeurSeparateur; }
    int32_t TailleBoutonCumul() const { return FTailleBoutonCumul; }
    TColor FixedColor() const { return FFixedColor; }
    TColor CouleurFond() const { return FCouleurFond; }
    TColor CouleurTrait() const { return FCouleurTrait; }
    TColor CouleurTraitFixe() const { return FCouleurTraitFixe; }
    bool Editable() const { return FEditable; }
    bool SelectionClicDroit() const { return FSelectionClicDroit; }
    uint8_t EtatCellule() const { return FEtatCellule; }
    TKtCustomSkinListe* SkinListe() const { return FSkinListe; }
    const TGridCellsSelection& CellsSelection() const { return FCellsSelection; }
    std::vector<TypeDrawHint>& DrawHints() { return FDrawHints; }

    // --- painters ---
    TPeintresCellules& Peintres() { return *FPeintres; }
    bool AvecCanvasSubstitut() const override { return FCanvasSubstitut != nullptr; }
    TListOptions GetOptions() const override { return FOptions; }
    int32_t GetFixedRows() const override { return FFixedRows; }
    bool SelectionActive() const override;
    void DessinerDocumentHtml(const String& AHtml, const TRect& ARect) override;
    void NoterZoneHint(bool APicto, const String& ATexte, const TRect& ARect) override;

    // --- the display table's interfacer ---
    // Unbinds the interfacer held, then binds this one (none unbinds only): it gets the
    // grid's change and destruction handlers and the grid as its draw-control and selection
    // manager. The owner is told in every case.
    void SetInterfaceur(IInterfaceurListe* AInterfaceur);
    IInterfaceurListe* Interfaceur() const { return FInterfaceur.Get(); }
    // The selected lines, by line number (1 = the first line after the fixed rows).
    const TypeEnsemble<Cardinal>& Selection() const { return FSelection; }
    void AjouterLignesSelection(const TypeEnsemble<Cardinal>& ALignes) override;
    TypeEnsemble<Cardinal> GetLignesSelection() override { return FSelection; }

    // --- the owner's events, held on the grid until the owner relays them ---
    TTopLeftEvent OnPreTopLeftChanged;
    TNotifyEvent OnTopLeftChanged;
    // Before the row count changes (the owner does not publish it).
    TNotifyEvent OnRowCountChanging;
    TCountEvent OnRowCountChanged;
    TNotifyEvent OnRowHeightsChanged;
    TCreationEvent SurCreation;
    TNotifyEvent SurModification;
    TNotifyEvent SurSuppression;
    // Requests: each allows when it has no handler.
    TRequeteEvent SurRequeteCreation;
    TRequeteEvent SurRequeteModification;
    TRequeteEvent SurRequeteSuppression;
    TRequeteEvent SurRequeteDeplacement;
    TRequeteEvent SurRequeteSelection;
    TAutoriserSizeEvent SurAutoriserChangerTailleColonne;
    // Settings the owner publishes: the creation line's captions, the cursors outside
    // special zones and over hint zones.
    String LibelleCreationCourt, LibelleCreationLong;
    TCursor NormalCursor = crDefault, HintCursor = 2;

    // --- requests, each false when its option is off ---
    bool AutoriserCreation(const TListCoord& ACell);
    bool AutoriserModification(const TListCoord& ACell);
    bool AutoriserSuppression(const TListCoord& ACell);
    bool AutoriserDeplacement(const TListCoord& ACell);
    bool EstCelluleSelectionnable(const TListCoord& ACell, bool AVerifierColonne);
    // The same tests, every data line taken as selectable without asking the owner.
    bool EstCelluleSelectionnableSansRequete(const TListCoord& ACell, bool AVerifierColonne);
    // Deletes the selected lines when the owner allows the first one.
    void SupprimerSelection();
    // Leaves the in-cell editing state and repaints.
    void FinirEdition();
    // Makes the cell current.
    void FocaliserCellule(int32_t ACol, int32_t ARow);
    TListCoord CelluleEditee() const { return FCelluleEditee; }
    const TRect& RectEdition() const { return FRectEdition; }
    bool DansEvenementListe() const { return FDansEvenementListe; }

    // --- geometry (each computes a fresh one for the client size) ---
    // What the geometry reads of the grid and of its owner.
    TypeGrilleGeometrie Geometrie();
    // The geometry for the client size; sets the columns' display rectangles and pushes the
    // owner's fixed bottom rows to the bottom.
    void CalcDrawInfo(TListOrmelDrawInfo& AInfo);
    void CalcDrawInfoXY(TListOrmelDrawInfo& AInfo, int32_t AWidth, int32_t AHeight, int32_t AMode);
    // The rectangle of one cell in client coordinates, empty when it does not show.
    TRect CellRect(int32_t ACol, int32_t ARow, bool AAvecFusion = false);
    TRect CellRect(const TListCoord& ACell, const TListOrmelDrawInfo& AInfo,
                   bool AAvecFusion = false);
    TRect CellRectEcran(int32_t ACol, int32_t ARow, bool AAvecFusion = false);
    // The rectangle spanning a block of cells, empty when the block is inverted.
    TRect BoxRect(int32_t ACol1, int32_t ARow1, int32_t ACol2, int32_t ARow2,
                  bool AAvecFusion = false);
    // 0 inner cells, 1 the owner's fixed right columns, 2 its fixed bottom rows, 3 the corner.
    uint8_t ZoneDuPoint(const TPoint& APoint);
    TListCoord CalcCoordFromPoint(int32_t X, int32_t Y);
    // What a press or the cursor at a client point may resize.
    TypeZoneTaille ZoneTailleAuPoint(int32_t X, int32_t Y);
    // Scrolls so that the cell shows.
    void ClampInView(const TListCoord& ACell);
    // The visible column description whose display rectangle spans X (after a CalcDrawInfo).
    TAbstractInfoColonne* ColonneEnX(int32_t X);
    // Moves the cell's row to the next or previous selectable row; false when there is none.
    bool LigneSelectionnableSuivante(TListCoord& ACell);
    bool LigneSelectionnablePrecedente(TListCoord& ACell);
    // The element number the row shows, 0 for a fixed row or without an interfacer.
    Cardinal NumeroDeLigne(int32_t ARow);

    // The owner's fixed right columns and fixed bottom rows: none until the owner has them.
    virtual int32_t NombreFixedRightCols() { return 0; }
    virtual int32_t LargeurFixedRightCol(int32_t /*AIndice*/) { return 0; }
    // The description painted in a fixed right column; columns without one take no room.
    virtual TAbstractInfoColonne* InfoColonneFixedRightCol(int32_t /*AIndice*/) { return nullptr; }
    virtual int32_t NombreFixedBottomRows() { return 0; }
    virtual int32_t GetHauteurFixedBottomRow(int32_t /*AIndice*/) { return 0; }
    // The owner's index of the ARang-th fixed right column that has a description, -1 when
    // none: the geometry and the paint count only those.
    int32_t IndiceFixedRightCol(int32_t ARang);

    // --- in-cell editing and debugging ---
    void GetRectSaisie(TRect& ARect, const TRect& ARectCellule) override;
    int32_t GetTaillePoliceSaisie() override;
    // The inspector's commands and sections (TDebugListe).
    std::unique_ptr<TDbgCommandList> GetCommandesDebug() override;
    std::unique_ptr<TypeDicoDebug> GetInfosDebug(TypesDebugGenerique AGenres) override;
    // The names of the paint procedures layered on a cell (the hint lists them while the
    // paint-structure spy is on).
    std::vector<String> ProceduresPeintureCellule(const TListCoord& ACell);
    // The commands' actions: the spy switch by the command's Tag, the worst cell, the
    // export of the hint report.
    void CommandeEspionDebug(const TDbgCommand& ACmd);
    void CommandePireCelluleDebug(const TDbgCommand& ACmd);
    void CommandeExporterRapportDebug(const TDbgCommand& ACmd);

protected:
    // The owner's side of the debug report; nothing without an owner. The automatic hint is
    // the owner's cell hint with its SurAccederHint off meanwhile.
    virtual bool AvecSurAccederHintProprietaire() { return false; }
    virtual String SurAccederHintProprietaire(int32_t /*AColonne*/, int32_t /*ALigne*/,
                                              const String& /*ANomCol*/, int32_t& /*ALargeurSup*/) {
        return String();
    }
    virtual String HintAutomatiqueProprietaire(int32_t /*ACol*/, int32_t /*ARow*/) {
        return String();
    }
    virtual String NomProprietaire() { return Name(); }
    // Shows the owner's export button and clicks it: the export paints every cell.
    virtual void CliquerExportProprietaire() {}
    virtual void DebuterProgressionProprietaire() {}
    virtual void AfficherProgressionProprietaire(double /*AMin*/, double /*AMax*/,
                                                 double /*APosition*/) {}
    virtual void MasquerProgressionProprietaire() {}

public:
    // Painting
    // The paint structure of the last paint (or build).
    TypeStructPaint& StructPaint() { return FStructPaint; }
    // The values a build of the paint structure reads at the current client size; they point
    // into the grid's own geometry of the paint.
    TypeParametresStructPaint ParametresStructPaint();
    // Builds the paint structure at the current client size, painting nothing.
    void ConstruireStructPaint();
    // The paint pass: the whole visible grid into the off-screen bitmap (what Paint copies to
    // the window), with the areas past the cells, the fixed and creation lines, the titles'
    // line and sort arrows and the selected columns' tint.
    void PeindreBitmap();
    // The cell being edited in place (or the merged cell covering it); none until in-cell
    // editing opens editors.
    bool EstCelluleEnEdition(int32_t ACol, int32_t ARow) const;
    // Whether the owner's fixed right column spans its fixed bottom rows (their corner).
    virtual bool FixedRightColSurBas(int32_t /*AIndice*/) { return false; }

    // Stage 0 before the pass, 1 before the matrix, 2 after the pass: ADefaut set to false at
    // stage 0 skips the pass, at stage 1 the matrix.
    using TPeintureEvent = std::function<void(TObject* Sender, int32_t AEtape, bool& ADefaut)>;
    TPeintureEvent FOnPeinture;
    // After the column-sizing tint was drawn on the window canvas.
    using TDessinerRedimensionnementEvent =
        std::function<void(TObject* Sender, TCanvas* ACanvas, int32_t ACol, const TRect& ARect)>;
    TDessinerRedimensionnementEvent FOnDessinerRedimensionnement;
    // After each painted cell.
    TOrmelDrawCellEvent OnDrawCell;
    // The owner follows the painted data lines (screens reading through a cursor): before the
    // first line, at its first cell, at each further line's first cell, after the last.
    std::function<void()> SurSauverPointeurs;
    std::function<void(TListCoord ACell)> SurAccederAuPremier;
    std::function<void(TListCoord ACell)> SurAvancer;
    std::function<void()> SurRestaurerPointeurs;

    bool EnPeinture() const { return FEnPeinture; }
    bool OverlayAffiche() const { return FOverlayAffiche; }
    // The creation line's clickable part at the last pass; empty without it.
    const TRect& RectClickCreation() const { return FStructPaint.FRectClickCreation; }

    // The rectangles framed by moving dashes: the old set goes (with a repaint when the new
    // one is empty), the dash timer runs while there are some.
    void SetRectsCopie(const std::vector<TRect>& ARects);
    const std::vector<TRect>& RectsCopie() const { return FRectsCopie; }
    int32_t PhaseTirets() const { return FPhaseTirets; }
    int32_t LongueurTirets() const { return FLongueurTirets; }
    // The crosshair highlight of a cell on the given canvas.
    void EncadrerCellule(TCanvas* ACanvas, const TRect& ARect);

    // The feedback of a resize or a move, drawn on the window over the bitmap until the next
    // refresh (EffacerCalque), each replacing the one shown.
    void AfficherTailleLigne(int32_t APosition);
    void AfficherTailleColonne(int32_t ACol, int32_t APosition);
    void AfficherDeplacementLigne(int32_t AOrigine, int32_t ACible);
    void AfficherDeplacementColonne(int32_t AOrigine, int32_t ACible);
    // The window again as the bitmap holds it: overlays erased, no new pass.
    void EffacerCalque();
    // Ends the hover state and stops the hover timer.
    virtual void EffacerSurvol();

    // Window timers of the grid; starting one kills the one of the same identifier first.
    static constexpr uintptr_t kTimerSurvol = 1;
    static constexpr uintptr_t kTimerTirets = 2;
    static constexpr uintptr_t kTimerDefilement = 3;
    static constexpr uintptr_t kTimerRecherche = 4;
    static constexpr uint32_t kDelaiSurvol = 150;
    static constexpr uint32_t kDelaiTirets = 40;
    // The icon-font glyph of the debug button of HTML cells.
    static constexpr Char kGlypheSourceHtml = Char(61832);
    void DemarrerTimer(uintptr_t AId, uint32_t AMs);
    void ArreterTimer(uintptr_t AId);
    bool TimerActif(uintptr_t AId) const;

    // --- meta cells and the paint structure's lookups ---
    // Paints one cell's content (its lines and background are painted before).
    void DessinerMetaCellule(const TListOrmelDrawInfo& AInfo, TMetaInfosCell& ACellule);
    // The cell of the last pass painted again on a canvas that catches texts: what it wrote,
    // and whether it drew a picture.
    void TexteCellulePeinte(const TListCoord& ACell, String& ATexte,
                            int32_t& ANombreImages) override;
    // The border segments of a cell: a list breaker first gives up twice the separator.
    void DefinirTraitsCellule(TMetaInfosCell& ACellule, int32_t ALargeurVert, int32_t ALargeurHorz,
                              bool AAvecVert, bool AAvecHorz, TColor ACouleur, int32_t ADecalageX,
                              int32_t ADecalageY);
    // Positions among the painted columns, -1 when not painted.
    int32_t PositionColonneStructure(int32_t ACol);
    int32_t PositionColonneFixeDroite(int32_t AIndice);
    // The structure line of a grid row among the title and scrolling lines, or of an owner's
    // fixed bottom row (noted row count + index) among the bottom lines; -1 when absent.
    int32_t LigneStructureRang(int32_t ARow);
    int32_t LigneStructureRangFixeBas(int32_t ARow);
    // A grid coordinate as a structure one (column position, line).
    TListCoord PositionStructure(const TListCoord& ACell);
    // 0 column out of range, 1 line out of range, 2 valid, 3 valid but not initialised.
    uint8_t EtatPositionStructure(const TListCoord& APosition);
    TMetaInfosCell* MetaCelluleEnPosition(const TListCoord& APosition);
    // The meta cell that paints a grid coordinate, merged cells included; null when none.
    TMetaInfosCell* MetaCelluleCouvrante(const TListCoord& ACell);
    // The initialised meta cell under a client point in a quadrant; null when none.
    TMetaInfosCell* MetaCelluleEnPoint(const TPoint& APoint, TypeCadran ACadran);
    // False for a column scrolled out or beyond the last visible scrolling one.
    bool ColonneDansZonePeinte(const TListOrmelDrawInfo& AInfo, int32_t ACol);
    // The grid row under y, -1 when none.
    int32_t RangEnY(int32_t Y, const TListOrmelDrawInfo& AInfo);
    // The rectangle in which a cell's text lies (the hover and edit code takes the margin).
    TRect RectTexteCellule(const TListCoord& ACell, int32_t AMarge);
    TRect RectTexteSousRect(const TRect& ARect, int32_t AMarge);
    // The column and row steps to the next cell to edit after a validation key.
    virtual TListCoord DirectionApresEdition(TypeToucheDeValidation ATouche);
    void TerminerRecherche();
    void AjusterCoinHautGauche(const TListOrmelDrawInfo& AInfo);

    // The three layers of in-cell controls, and the kinds a zone accepts.
    struct TLiberateurControle {
        void operator()(TDrawControl* AControle) const;
    };
    struct TControleCouche {
        std::unique_ptr<TDrawControl, TLiberateurControle> Controle;
        TypeDrawCtrlKind Genre = dckInnerCells;
    };
    using TCoucheControles = std::vector<TControleCouche>;
    struct TControlesZone {
        TCoucheControles* Controles = nullptr;
        Ensemble<TypeDrawCtrlKind> Genres;
    };
    static int32_t CoucheDeZone(int32_t AGenre);
    // Mode 1: the zone's own kind and the shared one; mode 2: the shared kind alone.
    TControlesZone ControlesDeZone(int32_t AZone, int32_t AMode);
    TCoucheControles& Couche(int32_t AIndex) { return FCouches[std::clamp(AIndex, 0, 2)]; }

protected:
    // Paint entry: the hover state cleared, the pass (stages 0 and 2 around it), then the
    // bitmap to the window with the overlays over it.
    void Paint() override;
    void WMTimer(TMessage& AMessage);
    // The owner's hooks around the pass: its caption labels, its after-paint work, its sort
    // keys (the column number of key 1 or 2, 0 when none), that the mouse left the grid (at
    // that screen point: the owner takes it into its coordinates), and whether the check-box
    // column's line goes one pixel further left.
    virtual void ActualiserLibelles() {}
    virtual void ApresPeinture() {}
    virtual int32_t ColonneCleTri(int32_t /*ACle*/) { return 0; }
    virtual void SourisSortie(const TPoint& /*APoint*/) {}
    virtual bool TraitCochesDecale() { return false; }
    // The owner's search panel text, shown or not.
    virtual String TexteRecherchePanneau() const { return String(); }
    // The HTML source of a cell, shown by the debug tools.
    virtual void MontrerSourceHtml(const String& /*AHtml*/) {}

    // Tracking state (0 none, 1 row sizing, 2 column sizing, 3 row moving, 4 column moving,
    // 5 selecting) and press mode (0x04 during a creation on the creation line).
    uint8_t FEtatSuivi = 0;
    uint8_t FModeAppui = 0;
    // Type-ahead search.
    String FTexteRecherche;
    int32_t FPremiereLigneRecherche = -1;
    int32_t FDerniereLigneRecherche = -1;
    int32_t FLigneTrouvee = -1;
    bool FRechercheAffichee = false;
    // With the paint trace on: the highest count of outermost painters met, and its cell.
    int32_t FTraceMax = 0;
    TListCoord FTraceMaxCellule{-1, -1};

private:
    class TPeintreMatrice;
    // The pass's steps after the matrix.
    void PeindreApresMatrice(TCanvas& ACanvas, int32_t ALargeurColonnes);
    void PeindreLigneCreation(TCanvas& ACanvas);
    void PeindreTitres(TCanvas& ACanvas);
    void PeindreColonnesSelectionnees(TCanvas& ACanvas);
    void CacherControles();
    // The controls a title painter showed on a title cell, drawn into the pass's bitmap as
    // the cell painting draws a data cell's controls.
    void DessinerControlesTitre(const TRect& ACellule);
    // With the debug option: a button over each HTML cell that shows its source.
    void PlacerBoutonsDebugHtml();
    void OnShowSourceButtonClick(TObject* ASender);
    void ViderDocumentsHtml();
    // The content of a data cell painted by its column or its record; a column's exception
    // becomes the error cell.
    void DessinerCelluleDonnee(TMetaInfosCell& ACellule, const TRect& ARect,
                               TListOrmelDrawState AEtat);
    // A cell of a line with grouping information, by its line's drawing kind and level.
    void DessinerCelluleGroupee(const TListOrmelDrawInfo& AInfo, TMetaInfosCell& ACellule,
                                TRect ARect, TListOrmelDrawState AEtat);
    // Whether the cell kept its line's grouping record.
    bool AvecInfosCumul(const TMetaInfosCell& ACellule);
    // The grouping roles of the cell and its custom column, as a cell's grouping record
    // takes them.
    void CompleterRolesCumul(TMetaInfosCell& ACellule);
    // The right end of the painted columns (the fixed right ones aside), in the list.
    int32_t FinListePeinte(const TListOrmelDrawInfo& AInfo);
    void DessinerTraceCellule(TMetaInfosCell& ACellule, const TRect& ARect);
    // The window overlays drawn after the bitmap's copy.
    void DessinerSurcouches(TCanvas& ACanvas);
    void RafraichirFenetre();
    void TicTirets();
    void FinSurvolTimer();

    bool FEnPeinture = false;
    int32_t FPeinturesImbriquees = 0;
    bool FOverlayAffiche = false;
    // Only the overlays changed: the next Paint copies the bitmap without a pass.
    bool FCalqueSeul = false;
    // Something changed since the last pass (Invalidate).
    bool FPasseDue = true;
    std::vector<TRect> FRectsCopie;
    int32_t FPhaseTirets = 0;
    int32_t FLongueurTirets = 1;
    std::array<bool, 5> FTimers{};
    // The feedback shown: 0 none, else the tracking state it shows (1 to 4).
    struct TypeRetourSuivi {
        uint8_t Genre = 0;
        int32_t Index = -1;
        int32_t Position = 0;
        int32_t Cible = -1;
    } FRetour;

public:
    // Slots of the class, in their order (Zoomer is the first).
    virtual void TopLeftChanged();
    virtual void RowCountChanging();
    // Tells the owner, then hands a selection kept by reference line back to the grid.
    virtual void RowCountChanged();
    virtual void PreTopLeftChanged(TListCoord AOld, TListCoord ANew);
    virtual bool EstEditable() const;
    virtual bool DoCreation();
    virtual void DoModification();
    virtual void DoSuppression();
    virtual bool CrochetVrai() { return true; }
    // KeyDown swallows every key refused here.
    virtual bool AccepterTouche(uint16_t /*AKey*/, TShiftState /*AShift*/) { return true; }
    virtual void RowHeightsChanged();
    // The frame of the cell edited in place, over the pass.
    virtual void DessinerCadreEdition();

protected:
    // Whether the owner's vertical bar shows: zooming needs it.
    virtual bool BarreVerticaleVisible() const;
    // Whether the owner's vertical bar is enabled: the wheel scrolls only then.
    virtual bool BarreVerticaleActive() const;
    // The largest top row that keeps the last row whole above the fixed bottom rows; rows
    // of height 0 take no room.
    virtual int32_t TopRowMax();
    // With Ctrl the wheel zooms; else it moves the top row by one row.
    bool DoMouseWheel(TShiftState AShift, int32_t AWheelDelta, TPoint AMousePos) override;
    // Keeps the first visible and current cells inside the grid after a change of counts.
    virtual void SuivreTaille(int32_t AOldColCount, int32_t AOldRowCount);
    // The owner lays the list out again after a zoom.
    virtual void ZoomApplique() {}
    // The owner's spreadsheet mode, where every shown row is selectable.
    virtual bool ModeTableur() const { return false; }
    // The owner refreshes its tool buttons.
    virtual void ActualiserBoutons() {}

    // The owner hears that the content or the interfacer changed (the owner's unit binds
    // these to its layout, search panel and buttons).
    virtual void ContenuChange() {}
    virtual void InterfaceurChange() {}
    // The owner's batch around a change of several steps: true when this call opened it.
    virtual bool OuvrirLotProprietaire() { return false; }
    virtual void FermerLotProprietaire() {}
    // Whether the owner's search panel shows, and closing it (told whether the row count
    // stays the same).
    virtual bool RechercheVisible() const { return false; }
    virtual void FermerRecherche(bool /*AMemeNombreLignes*/) {}

    void ReinitialiserZoom(bool ARepeindre);
    void Repeindre();

private:
    void Initialiser();
    void CalculerFacteursZoom();
    void AccorderPeintres();
    void DelierInterfaceur();
    void SurModificationTable(const std::vector<Cardinal>& ANumeros, uint8_t AGenre);
    void SurDestructionTable(TObject* ATable);
    bool Selectionnable(const TListCoord& ACell, bool AVerifierColonne, bool ADemander);
    // After the first visible cell moved: an open editor follows its cell.
    void SuivreEditeur();

    int32_t FColCount = 5;
    TypeTailles FColWidths;
    TListCoord FCurrent;
    int32_t FDefaultColWidth = 64;
    int32_t FDefaultRowHeight = 0;
    uint8_t FNiveauHauteurLignes = 0;
    int32_t FFixedCols = 1;
    int32_t FFixedRows = 1;
    TColor FFixedColor = clBtnFace;
    int32_t FListLineWidth = 1;
    TListOptions FOptions;
    int32_t FRowCount = 5;
    TypeTailles FRowHeights;
    TListCoord FTopLeft;
    bool FSelectionClicDroit = true;
    bool FEchelleAppliquee = false;
    bool FMiseAJourBloquee = false;
    uint8_t FChangementsDifferes = 0;
    int32_t FDefaultMinColWidth = 5;
    TColor FCouleurLigneCreation = clNone;
    TOrmelOptions FOrmelOptions;
    bool FEditable = true;
    bool FEditionEnCours = false;
    bool FDansEvenementListe = false;
    TGridCellsSelection FCellsSelection;
    TColor FCouleurFond = clWindow;
    TColor FCouleurTrait = clBtnShadow;
    TColor FCouleurTraitFixe = clBtnShadow;
    uint8_t FEtatCellule = 0;
    std::vector<TypeDrawHint> FDrawHints;
    int32_t FHauteurTitre = 0;
    int32_t FHauteurGroupeColonnes = 0;
    int32_t FLargeurSeparateur = 5;
    TKtCustomSkinListe* FSkinListe = nullptr;
    TSize FTailleChiffre;
    int32_t FTailleBoutonCumul = 0;
    int32_t FZoom = kZoomMin;
    double FFacteurZoom = 1.0;
    double FFacteurZoomLignesHautes = 1.0;
    int32_t FHauteurMiniZoom = 0;
    bool FAvecZoom = true;
    TCanvasExportCSV* FCanvasExport = nullptr;
    TCanvas* FCanvasSubstitut = nullptr;
    std::unique_ptr<TBitmap> FBitmap;
    TListCoord FCelluleEditee{-1, -1};
    TRect FRectEdition;
    TRect FRectEditionEcran;
    bool FEditionEnChaine = false;
    // The interfacer's binding.
    Ref<IInterfaceurListe> FInterfaceur;
    TypeEnsemble<Cardinal> FSelection;
    std::unique_ptr<TPeintresCellules> FPeintres;
    // HTML
public:
    TPeintresHtml& PeintresHtml() { return *FPeintresHtml; }

private:
    std::unique_ptr<TPeintresHtml> FPeintresHtml;

    // Painting
    TypeStructPaint FStructPaint;
    // The geometry of the paint, kept so that the owner's parts reuse their buffers.
    TypeGrilleGeometrie FGeometriePeinture;
    // The cell font, made again when the zoom changes.
    std::unique_ptr<TFont> FPoliceCellules;
    int32_t FZoomPoliceCellules = 0;
    // Columns
    // The column descriptions in three tables: every column in the order of addition (owned,
    // numbered from 1), every column in display order, and the visible ones in display
    // order; grid column i shows visible column i. Numbers are column Numero values.
public:
    // Takes ownership; lays the columns out; the column's number.
    int32_t AjouterColonne(TAbstractInfoColonne* AColonne);
    // Every column and every group goes.
    void ViderColonnes();
    int32_t NombreColonnes() const { return FColonnesOrdreCreation.Count(); }
    TAbstractInfoColonne* ColonneParNumero(int32_t ANumero) const;
    // 0-based; null out of range.
    TAbstractInfoColonne* ColonneVisibleA(int32_t AIndex) const;
    TAbstractInfoColonne* ColonneOrdonneeA(int32_t AIndex) const;
    // 1-based from here on.
    TAbstractInfoColonne* ColonneVisible(int32_t APosition) const;
    int32_t NumeroColonneVisible(int32_t APosition) const;
    int32_t NumeroColonneOrdonnee(int32_t APosition) const;
    TAbstractInfoColonne* ColonneOrdonneeParNom(const String& ANom) const;
    TAbstractInfoColonne* ColonneVisibleParNom(const String& ANom) const;
    int32_t NumeroColonneParNom(const String& ANom) const;
    // The position in the ordered table, -1 when none.
    int32_t RangColonneParNom(const String& ANom) const;
    // The position in the visible or ordered table, 0 when absent from it, -1 when no such
    // column.
    int32_t RangVisibleColonne(int32_t ANumero) const;
    int32_t RangOrdonneColonne(int32_t ANumero) const;
    String NomColonneNumero(int32_t ANumero) const;
    String NomColonneVisible(int32_t APosition) const;
    // Moves the column in the ordered table (past the end: last) and lays the columns out.
    void DeplacerColonne(int32_t ANumero, int32_t APosition);
    void DeplacerColonneParNom(const String& ANom, int32_t APosition);
    bool EstColonneVisible(int32_t ANumero) const;
    bool EstColonneVisibleParNom(const String& ANom) const;
    // Only an allowed column shows, back at its place in the display order; a column that
    // must stay visible never hides.
    void SetColonneVisible(int32_t ANumero, bool AVisible) override;
    void SetColonneVisibleParNom(const String& ANom, bool AVisible);
    // Without such a column: the grid width of column ANumero - 1, or of column 0 by name.
    int32_t LargeurColonne(int32_t ANumero) const;
    int32_t LargeurColonneParNom(const String& ANom) const;
    void SetLargeurColonne(int32_t ANumero, int32_t ALargeur);
    void SetLargeurColonneParNom(const String& ANom, int32_t ALargeur);
    // Both tables from the numbers, in order (unknown and repeated numbers skipped); nothing
    // when the arrays differ in length.
    void DefinirOrdreColonnes(const std::vector<int32_t>& ANumeros,
                              const std::vector<bool>& AVisibles);
    void ReconstruireColonnesVisibles();
    // The visible table onto the grid: column count, widths, group rows.
    virtual void MettreEnPageColonnes();
    void AppliquerLargeursParDefaut();
    // The grid's column widths into the columns; the owner hears of each change.
    virtual void ReporterLargeursColonnes();
    // The width held within the limits of the column at grid column ACol.
    int32_t BornesLargeurColonne(int32_t ACol, int32_t ALargeur);
    // Where the selection check-box column ends; 0 without it.
    int32_t FinColonneCoches() const;
    void RemplacerNumeroListeColonnes(int32_t ANumero, int32_t AEntree);
    const std::vector<int32_t>& ColonnesCreation() const { return FColonnesCreation; }
    const TTableInfoColonneOrdreCreation& ColonnesOrdreCreation() const {
        return FColonnesOrdreCreation;
    }
    const TTableInfoColonneOrdonnee& ColonnesOrdonnees() const { return FColonnesOrdonnees; }
    const TTableInfoColonneOrdonnee& ColonnesVisibles() const { return FColonnesVisibles; }

    // Column groups.
    int32_t DeclarerGroupeColonnes(const String& ANomColonne, int32_t AID, int32_t ARow,
                                   const String& ATitre);
    void DefinirTitreGroupeColonnes(int32_t AID, const String& ATitre, int32_t ARow);
    bool ChercherGroupeColonnes(int32_t AID, int32_t ARow, TGroupeColonne& AGroupe) const;
    TGroupeColonne* ChercherGroupeColonnes(int32_t AID, int32_t ARow) override;
    bool GroupeDeColonne(const String& ANomColonne, TGroupeColonne& AGroupe, int32_t ARow) const;
    void RemplacerGroupeColonnes(const TGroupeColonne& AGroupe);
    bool AvecGroupesColonnes() override { return !FGroupesColonnes.Vide(); }
    void ViderGroupesColonnes(bool AGarder);
    const TGroupesColonnes& GroupesColonnes() const { return FGroupesColonnes; }
    // The header of the group of row ARow that spans the column (ARect widened over its
    // columns, kept readable while scrolled, stored in the group): its ID. Else 0, with the
    // title cell extended over the group rows above it that no group of the column uses.
    int32_t RectGroupeColonnes(const String& ANomColonne, int32_t ACol, TRect& ARect, int32_t ARow,
                               const TListOrmelDrawInfo& AInfo, bool AAvecFixedBottom,
                               bool AExtension, TAbstractInfoColonne* AColonne);
    int32_t RectGroupeColonnes(int32_t ACol, TRect& ARect, int32_t ARow, bool AExtension,
                               TAbstractInfoColonne* AColonne) override;

    // Layouts: a list of (name, visible) in display order, as the column chooser gives it.
    using TypeDispositionColonnes = std::vector<std::pair<String, bool>>;
    void AppliquerColonnes(const TypeDispositionColonnes& ADisposition);
    // Options: 1 position, 2 width (with goColSizing), 4 visible, 8 Autorisee, 16 editable,
    // 32 sort key; then 64 the smallest rank for moving, 128 the grouping levels.
    void EcrireColonnes(IPersistanceColonnes* AStore, int32_t AOptions);
    void SetInstanciateurColonnes(IInstanciateurInfoColonne* A) { FInstanciateurColonnes = A; }
    void SetPersistanceColonnes(IFournisseurPersistanceColonnes* A) { FPersistanceColonnes = A; }
    // Writes the layout through the provider when one is set.
    void EcrirePersistanceColonnes();

    bool AvecCocheSelection() override { return FAvecCocheSelection; }
    void SetAvecCocheSelection(bool AValue);
    int32_t NombreNiveaux() const { return FNombreNiveaux; }
    void SetNombreNiveaux(int32_t AValue) { FNombreNiveaux = AValue; }

    // Owner events, held on the grid until the owner relays them.
    TSizeEvent SurTailleColonneChangee;
    TNotifyEvent OnColWidthsChanged;
    TMovedEvent OnColumnMoved;

    // What the column descriptions ask of their grid.
    TFont* PoliceGrille() override { return Font(); }
    int32_t PixelsPerInch() override { return CurrentPPI(); }
    int32_t MargeCellule() override { return FPeintres->MargeCellule(); }
    int32_t EspaceTitre() override { return FPeintres->EspaceTitre(); }
    TDrawButton* AjouterBoutonPicto(const String& ANom, const TypeInfoChar& APicto,
                                    const String& AHint, TNotifyEvent AOnClick, int32_t ALargeur,
                                    int32_t AHauteur, int32_t AZone) override;
    int32_t SupprimerControle(TDrawControl* AControle) override;
    int32_t TailleStandardControle(int32_t AClasse) override;
    // The title painters (TPeintresCumuls).
    TRect DrawTitle(const TRect& ARect, const String& ALong, const String& ACourt,
                    bool ACouleursPerso, TColor ACadre, TColor APolice, TColor AFond,
                    TFontStyles AStyle) override;
    void DrawPicTitle(const TRect& ARect, TGraphic* AImage, TPicTextPosition APosition,
                      const String& ALong, const String& ACourt, TRect& ARectTexte,
                      TRect& ARectImage) override;
    void DrawTessFontTitle(const TRect& ARect, const TypeInfoChar& AGlyphe,
                           TPicTextPosition APosition, const String& ALong, const String& ACourt,
                           TRect& ARectTexte, TRect& ARectImage) override;
    void DrawShapeTitle(const TRect& ARect, const TShapeInfos& AShape, TPicTextPosition APosition,
                        const String& ALong, const String& ACourt, TRect& ARectTexte,
                        TRect& ARectImage) override;

protected:
    // The owner's side of column changes; each fires the event held on the grid.
    virtual void DoTailleColonneChangee(int32_t ANumero);
    virtual void DoColWidthsChanged();
    virtual void DoColumnMoved(int32_t AOrigine, int32_t ACible);
    // The owner sets its sort keys' columns again after a column was hidden.
    virtual void ReappliquerColonnesTri() {}
    // The owner's sort key (1 or 2) on the column of that number; -1 when none.
    virtual int32_t CleTriColonne(int32_t /*ANumero*/) { return -1; }
    // The owner's smallest rank for moving columns, and its current grouping level.
    virtual int32_t RangMinDeplacement() { return 0; }
    virtual int32_t NiveauCourant() { return 0; }
    // The descriptions of the owner's fixed right columns, left to right.
    virtual std::vector<TAbstractInfoColonne*> ColonnesFixesDroite();
    // The geometry the group headers are placed in: the grid's for its client size.
    virtual TListOrmelDrawInfo GeometrieColonnes();
    // At a new density, the visible columns whose width was not read from a column store
    // take their description's default width.
    virtual void AppliquerLargeursDescriptionsAuDPI();

private:
    // Takes the columns' hold when free: true when this call took it.
    bool BloquerColonnes();
    int32_t LargeurTraitVertical() const;
    void MettreEnPageLignesGroupes();

    bool FAvecCocheSelection = false;
    int32_t FNombreNiveaux = 0;
    Ref<IInstanciateurInfoColonne> FInstanciateurColonnes;
    Ref<IFournisseurPersistanceColonnes> FPersistanceColonnes;
    // The in-cell controls (the title buttons among them); freed after the columns that
    // place them.
    TCoucheControles FCouches[3];
    TGroupesColonnes FGroupesColonnes;
    std::vector<int32_t> FColonnesCreation;
    TTableInfoColonneOrdreCreation FColonnesOrdreCreation;
    TTableInfoColonneOrdonnee FColonnesOrdonnees;
    TTableInfoColonneOrdonnee FColonnesVisibles;

    // Row heights and base squares
public:
    // The title rows keep the grid's title heights: the owner leaves them automatic and
    // every title row (fixed rows above the creation line) has the level's height.
    bool TitresUniformes();
    // The height the row takes on screen: uniform title rows take the title heights, a
    // data row the shown search panel hides takes 0, any other its stored height, zoomed.
    int32_t HauteurLigneAffichee(int32_t ARow);
    // The row height of the row-height level at 96 dpi (18, 22, 26), and that held to 22.
    int32_t HauteurNiveau() const;
    int32_t HauteurBase() const;
    // The side of a row's base square, which buttons, arrows and pictures are sized from.
    int32_t CoteCarreBase() const;
    // The inset of the inner square of level ANiveau (0 to 3), and that square in ARect.
    int32_t MargeCarre(int32_t ANiveau) const;
    TRect CarreInterieur(const TRect& ARect, int32_t ANiveau) const;
    // The element box of a cell: the inner square of level 1 of the base square, the base
    // square placed by the vertical alignment.
    TRect CarreInterieur(const TRect& ACellule, TVerticalAlignment AVAlign) override;
    int32_t BordDroitPremiereColonne() override;
    TGraphic* ImageNommee(const String& ANom) override;
    TPeintresImages& PeintresImages() { return *FPeintresImages; }
    // After the user moved a column (indexes in the ordered columns) or a row.
    void ColonneDeplacee(int32_t AOrigine, int32_t ACible);
    void LigneDeplacee(int32_t AOrigine, int32_t ACible);
    TMovedEvent OnRowMoved;
    // "C5": the column's letters (A..Z, AA.., AAA.. from the grid column index) and the line
    // number counted from the first data row.
    String NomCelluleTableur(const TListCoord& ACell) const;
    static String LettresColonne(int32_t AColonne);
    // Set by the owner's row-height setting.
    void SetHauteursTitres(int32_t AHauteurTitre, int32_t AHauteurGroupeColonnes);
    void SetNiveauHauteurLignes(uint8_t ANiveau);

protected:
    // The owner asks for free title heights.
    virtual bool HauteursTitresLibres() const { return false; }
    // The owner's number of sort keys.
    virtual int32_t NombreTris() const { return 0; }
    // A data row the owner's search panel hides (asked only while the panel shows).
    virtual bool LigneMasqueeParRecherche(int32_t /*ARow*/) const { return false; }
    // The same as one entry per row (non-zero: hidden), when the owner keeps them so; the
    // geometry's walks read it directly. Null: LigneMasqueeParRecherche is asked.
    virtual const std::vector<uint8_t>* LignesMasqueesParRecherche() const { return nullptr; }

private:
    std::unique_ptr<TPeintresImages> FPeintresImages;

    // Spreadsheet marks
public:
    // The grouping button's side; a grid that has not sized its buttons yet takes the side
    // at its density and zoom (12 px at 96 dpi), as the copy's dashes do.
    int32_t CoteBoutonCumul() const;
    // The grid column showing a displayed column, -1 when it is not displayed.
    int32_t ColonneGrilleDe(const TAbstractInfoColonne* AColonne) const;
    // The column's cells of every row gathered into its statistics with their most frequent
    // kind, unless they were gathered already (nothing for a column not displayed).
    void PreparerStatistiquesColonne(TAbstractInfoColonne* AColonne);
    // Every column loses its gathered statistics, its selected mark and its highlight.
    void EffacerMarquesTableur();
    // A whole column selected as a header click selects it.
    void SelectionnerColonneTableur(int32_t ACol) { SelectionnerColonne(ACol); }
    // The pass now; the first cell scrolled into view before it, then each cell framed on
    // the bitmap (its rectangle enlarged by 1 px in the frame colour, then white 1 px further
    // out), and the window shown again from the bitmap.
    void EncadrerCellulesTableur(const std::vector<TListCoord>& ACellules);
    // The cells selected alone (those outside the grid dropped), the first scrolled into
    // view, the grid repainted; the statistics are not told (they point at the cells).
    void SelectionnerCellulesTableur(const std::vector<TListCoord>& ACellules);
    // The selection-ending step of the grid (the marks follow the cells), for the owner's
    // header selections.
    void TerminerSelectionTableur();
    // The hover frame around a header's column or row, or the whole data area (grid
    // coordinates); an empty rectangle only erases the overlays.
    void MarquerSurvolTableur(const TRect& ARect);
    // The owner's answers to the statistics: the name of the column of its sort key 1 or 2
    // (empty when none), and the caption of its grouping-level slot ASlot (0 to 9, the level
    // NombreNiveaux - ASlot; false when that slot holds none).
    virtual String NomColonneTriTableur(int32_t /*ACle*/) { return String(); }
    virtual bool LibelleNiveauTableur(int32_t /*ASlot*/, String& /*ALibelle*/) { return false; }

private:
    // Grouping painters
public:
    TPeintresCumuls& PeintresCumuls() { return *FPeintresCumuls; }
    int32_t NombreNiveauxCumul() override { return FNombreNiveaux; }
    int32_t NiveauZoom() override { return FZoom; }
    static bool NiveauCumulColore(int32_t ANiveau, int32_t ANombre) {
        return TPeintresCumuls::NiveauCumulColore(ANiveau, ANombre);
    }
    TColor CouleurFondCumul(TListOrmelDrawState AEtat, int32_t ANiveau, int32_t ANombre = -1) {
        return FPeintresCumuls->CouleurFondCumul(AEtat, ANiveau, ANombre);
    }
    TColor CouleurPoliceCumul(TListOrmelDrawState AEtat, int32_t ANiveau, int32_t ANombre = -1) {
        return FPeintresCumuls->CouleurPoliceCumul(AEtat, ANiveau, ANombre);
    }
    TRect DrawStdCumul(const TRect& ARect, const String& ATexte, TListOrmelDrawState AEtat,
                       int32_t ANiveau, int32_t ANombre, TAlignment AHAlign, TFontStyles AStyle,
                       TColor AFontColor = 0) {
        return FPeintresCumuls->DrawStdCumul(ARect, ATexte, AEtat, ANiveau, ANombre, AHAlign,
                                             AStyle, AFontColor);
    }
    TImageEtTexte DrawPicCumul(const TRect& ARect, TGraphic* AImage, TAlignment APicHAlign,
                               TVerticalAlignment APicVAlign, TListOrmelDrawState AEtat,
                               const String& ATexte, int32_t ANiveau, int32_t ANombre,
                               TAlignment ATxtAlign) {
        return FPeintresCumuls->DrawPicCumul(ARect, AImage, APicHAlign, APicVAlign, AEtat, ATexte,
                                             ANiveau, ANombre, ATxtAlign);
    }
    TRect DrawEditableCumul(const TRect& ARect, const String& ATexte, TListOrmelDrawState AEtat,
                            TAlignment AHAlign, int32_t ANiveau, int32_t ANombre,
                            TFontStyles AStyle) {
        return FPeintresCumuls->DrawEditableCumul(ARect, ATexte, AEtat, AHAlign, ANiveau, ANombre,
                                                  AStyle);
    }
    TImageEtTexte DrawPicEditableCumul(const TRect& ARect, TGraphic* AImage, TAlignment APicHAlign,
                                       TVerticalAlignment APicVAlign, TListOrmelDrawState AEtat,
                                       const String& ATexte, TAlignment AHAlign, int32_t ANiveau,
                                       int32_t ANombre, TFontStyles AStyle) {
        return FPeintresCumuls->DrawPicEditableCumul(ARect, AImage, APicHAlign, APicVAlign, AEtat,
                                                     ATexte, AHAlign, ANiveau, ANombre, AStyle);
    }
    TCouleursTotal CouleursTotal(TListOrmelDrawState AEtat, TypeTotalStyle AStyle) const {
        return FPeintresCumuls->CouleursTotal(AEtat, AStyle);
    }
    bool RemplirFondCumul(const TypeInfosCell& ACellule, const TRect& ARect,
                          TListOrmelDrawState AEtat) {
        return FPeintresCumuls->RemplirFondCumul(ACellule, ARect, AEtat);
    }
    TRect DrawTotalCell(const TRect& ARect, const String& ATexte, TListOrmelDrawState AEtat,
                        TAlignment AHAlign, TypeTotalStyle ATotal, TFontStyles AStyle,
                        TColor AFontColor = clNone, TVerticalAlignment AVAlign = taVerticalCenter) {
        return FPeintresCumuls->DrawTotalCell(ARect, ATexte, AEtat, AHAlign, ATotal, AStyle,
                                              AFontColor, AVAlign);
    }
    TRect DrawEditableTotalCell(const TRect& ARect, const String& ATexte, TListOrmelDrawState AEtat,
                                TAlignment AHAlign, TypeTotalStyle ATotal, TFontStyles AStyle,
                                TColor AFontColor = clNone) {
        return FPeintresCumuls->DrawEditableTotalCell(ARect, ATexte, AEtat, AHAlign, ATotal, AStyle,
                                                      AFontColor);
    }
    TRect DrawTitleExt(const TRect& ARect, const String& ATexte, TColor ACadre, TAlignment AHAlign,
                       TVerticalAlignment AVAlign, bool ACouleursPerso, TColor APolice,
                       TColor AFond, TFontStyles AStyle) {
        return FPeintresCumuls->DrawTitleExt(ARect, ATexte, ACadre, AHAlign, AVAlign,
                                             ACouleursPerso, APolice, AFond, AStyle);
    }
    TImageEtTexte DessinerTitreImage(const TRect& ARect, TGraphic* AImage,
                                     const TypeInfoChar& AGlyphe, const TShapeInfos& AForme,
                                     TPicTextPosition APosition, const String& ALong,
                                     const String& ACourt) {
        return FPeintresCumuls->DessinerTitreImage(ARect, AImage, AGlyphe, AForme, APosition, ALong,
                                                   ACourt);
    }
    TColor CouleurPoliceTitre() const { return FPeintresCumuls->CouleurPoliceTitre(); }
    TColor CouleurCadre() const { return FPeintresCumuls->CouleurCadre(); }
    // A cell record painted in its FCellRect (on an editable grouping line: ACumulEditable).
    void DessinerInfosCell(TypeInfosCell& ACellule, TListOrmelDrawState AEtat, bool ACumulEditable);
    TPeintreInfosCell& PeintreInfosCell() { return *FPeintreInfosCell; }

private:
    std::unique_ptr<TPeintresCumuls> FPeintresCumuls;
    std::unique_ptr<TPeintreInfosCell> FPeintreInfosCell;

    // Grouping lines
    // The operations of grouping lines, merged cells and cell records come from
    // TCumulsListe; the grid answers its questions here.
public:
    using TCumulsListe::EtatCellule;

protected:
    bool GrilleFocalisee() override { return Focused(); }
    int32_t LargeurBoutonCumul() override;
    int32_t HauteurLigneBase() override;
    TColor CouleurFondLigneCumul(TListOrmelDrawState AEtat, int32_t ANiveau) override;
    TColor CouleurPoliceLigneCumul(TListOrmelDrawState AEtat, int32_t ANiveau) override;
    void RemplirLigneCumul(const TRect& ARect, TListOrmelDrawState AEtat, int32_t ANiveau) override;
    void DessinerLigneCumulEditable(const TRect& ARect, const String& ATexte,
                                    TListOrmelDrawState AEtat, TAlignment AHAlign, int32_t ANiveau,
                                    TFontStyles AStyle) override;
    void PeindreInfosCellule(TypeInfosCell& AInfosCell, TListOrmelDrawState AEtat,
                             bool ACumulEditable) override;
    void RemplacerSelection(const TypeEnsemble<Cardinal>& ALignes,
                            const TSelectionCellules& ACellules) override;

    // Selection
    // Lines are numbered from 1 (the first row after the fixed rows); the line set serves
    // line mode, the cell list cell mode (goCellSelect), the columns' Selected marks whole
    // columns. The operations below tell the owner through DoSelectionChangee.
public:
    // The AIndice-th selected line (1-based, ascending); 0 out of range.
    Cardinal GetLigneSelectionnee(int32_t AIndice) const;
    int32_t GetNombreSelections() const { return FSelection.Nombre(); }
    bool EstLigneSelectionnee(int32_t ALigne) const;
    // Adds a selectable line (fixed columns allowed) and moves the current row to it: true
    // when newly added; false and nothing changed when the line cannot be selected.
    bool SelectionnerLigne(Cardinal ALigne);
    bool DeselectionnerLigne(Cardinal ALigne);
    void ViderSelection();
    void SetSelectionLignes(const std::vector<int32_t>& ALignes);
    // The set without its lines of height 0 becomes the line selection; the cells and the
    // column marks go.
    void AffecterSelection(const TypeEnsemble<Cardinal>& ALignes);
    // Every selectable line, or in cell mode every cell the owner lets be selected (kept as
    // blocks); only with AvecMultiSelec and without SansSelection.
    void SelectionnerTout();
    void ViderEtRevenirAuTitre();
    // Scrolls the first selected line (cell) into view unless one already shows in full.
    void MontrerSelection();
    void MontrerSelectionCellules();
    void SelectionnerLigneSeule(const TListCoord& ACell);
    void SelectionnerCelluleSeule(TListCoord ACell);
    // Shift range in line mode, from the anchor line to the cell's line.
    void SelectionnerPlageLignes(const TListCoord& ACell);
    // Shift range in cell mode: the rectangle walked column by column from the first cell.
    void SelectionnerPlageCellules(const TListCoord& APremiere, const TListCoord& ADerniere);
    // A click or a key on a cell: false when refused (fixed row, or fixed column without
    // AvecSelectionFixedCol); the current cell moves there otherwise.
    bool SelectionnerAuClic(TListCoord ACell, TShiftState AShift);
    // Marks the grid columns APremiere to ADerniere (either order) and unmarks the others.
    void SelectionnerColonnes(int32_t APremiere, int32_t ADerniere);
    void SelectionnerColonne(int32_t ACol);
    // The cell records of the cell selection, in its order, as an export measures them.
    std::vector<TypeInfosCell> CellulesSelectionnees();
    void SetNombreLignesEtPosition(int32_t ANombre, int32_t AMode, int32_t APremiereLigne) override;
    void SetNombreLignes(int32_t ANombre, bool AMontrer);
    int32_t LigneAncre() const { return FLigneAncre; }
    // Whether the interfacer keeps the selection by reference (and so hears of it).
    bool AvecSelectionParReference() const;

    // Keys and type-ahead
    // The type-ahead text typed so far, and how the last search found its line (0 none,
    // 1 by the sort column's texts, 2 by the owner's parser).
    const String& TexteRecherche() const { return FTexteRecherche; }
    uint8_t GenreRecherche() const { return FGenreRecherche; }
    // The type-ahead text is cleared that long after the last key.
    static uint32_t DelaiFinRecherche(size_t ALongueur);

protected:
    void KeyDown(uint16_t& AKey, TShiftState AShift) override;
    void KeyPress(Char& AKey) override;
    // The release ends a selection made with Shift and the keys (and, in spreadsheet mode,
    // refreshes the statistics first).
    void KeyUp(uint16_t& AKey, TShiftState AShift) override;
    // The grid wants the arrow keys only: Tab and Enter stay with the dialog.
    void WMGetDlgCode(TMessage& AMessage);

private:
    void EnvoyerSelection();
    bool DemarquerColonnes();
    static bool MemesLignes(const TypeEnsemble<Cardinal>& A, const TypeEnsemble<Cardinal>& B);
    // The lowest column a cell selection may hold.
    int32_t PremiereColonneSelectionnable() const;
    // The number of data rows that fit in the client height.
    int32_t LignesParPage();
    // The next row (ASens 1) or previous one (-1) in AColonne whose height is not 0 and whose
    // cell can be selected; ARow itself when there is none.
    int32_t RangSelectionnable(int32_t ARow, int32_t AColonne, int32_t ASens);
    // Left or Right on a line: a grouping line collapses or expands; else the target goes
    // to its parent or first child.
    void ToucheCumulHorizontale(TListCoord& ACible, bool ADroite);
    // The line the type-ahead text finds (a grid row), -1 when none.
    int32_t ChercherRecherche();

    // While a walk reads many rows: the element number of every line, read at once from
    // the display index rather than looked up row by row.
    class TNumerosEnBloc;
    const std::vector<Cardinal>* FNumerosLignes = nullptr;
    int32_t FLigneAncre = 0;
    uint8_t FGenreRecherche = 0;
    // Type-ahead reads the sort column's cells (kind, value, parser text). A line's cell is
    // kept by its article number until the table changes that article, or the column, its
    // description, the table or its tree mode change; the lines (row, cell) are listed again
    // after every change of the rows, from the kept cells. A line without article (or whose
    // record the description does not give) is read again each time.
    // Lists the sort column's lines (grid column AColonne) again.
    void RassemblerCellulesRecherche(int32_t AColonne);
    // The table told of changed articles: they are read again at the next search. Emptying
    // (also when the table or the columns go: a new one may take the same address) forgets
    // every kept cell.
    void OublierCellulesRecherche(const std::vector<Cardinal>& ANumeros, uint8_t AGenre);
    TCellulesParNumero FCellulesParNumero;
    std::deque<TCelluleParseur> FCellulesSansNumero;
    std::vector<TLigneParseur> FLignesRecherche;
    // The kind most of the listed lines have.
    TypeDrawCell FGenreLignesRecherche = dwDefault;
    // What the kept cells belong to.
    const TAbstractInfoColonne* FDescriptionCellules = nullptr;
    const IInterfaceurListe* FInterfaceurCellules = nullptr;
    bool FArbreCellules = false;
    // The column and row count the lines were listed for; the column is -1 once the rows
    // changed.
    int32_t FColonneCellsColonne = -1;
    int32_t FRowCountCellsColonne = -1;

    // Owner hooks of input
    // What input and selection ask of the owner; each does nothing (or allows) until the
    // owner has it. The skinned list's grid answers them.
protected:
    // After every change the grid's selection operations made.
    virtual void DoSelectionChangee() {}
    // After a Shift range (not in spreadsheet mode).
    virtual void DoRequeteSelectionBloc() {}
    // Before a press or a key selection on a cell: the owner applies its selection kind there
    // (ctkCell turns cell selection on, ctkRow off).
    virtual void DoSelectKind(int32_t /*ACol*/, int32_t /*ARow*/) {}
    // The owner's selection kind of a cell: ctkCell in cell selection, else ctkRow.
    virtual TypeCellSelectKind GenreSelectionCellule(int32_t /*ACol*/, int32_t /*ARow*/) {
        return FOptions.Contient(goCellSelect) ? ctkCell : ctkRow;
    }
    // The owner's mouse notifications, in the order a press reaches them.
    virtual void DoBeforeMouseDown(TMouseButton /*AButton*/, TShiftState /*AShift*/, int32_t /*X*/,
                                   int32_t /*Y*/) {}
    virtual void DoMouseDown(TMouseButton /*AButton*/, TShiftState /*AShift*/, int32_t /*X*/,
                             int32_t /*Y*/) {}
    virtual void DoMouseMove(TShiftState /*AShift*/, int32_t /*X*/, int32_t /*Y*/) {}
    virtual void DoMouseUp(TMouseButton /*AButton*/, TShiftState /*AShift*/, int32_t /*X*/,
                           int32_t /*Y*/) {}
    // The owner's OnClick, OnDblClick, OnMouseEnter, OnMouseLeave.
    virtual void ClicProprietaire() {}
    virtual void DblClicProprietaire() {}
    virtual void SourisEntreeProprietaire() {}
    virtual void SourisSortieProprietaire() {}
    // The owner's key handler, first of every KeyDown: OnKeyDown, Ctrl for the hover, Esc
    // closes the search panel.
    virtual void DoToucheProprietaire(uint16_t& /*AKey*/, TShiftState /*AShift*/) {}
    // The owner's SurParseur for type-ahead: true when it has one, with the line found
    // (1-based; negative finds nothing).
    virtual bool ParseurProprietaire(const String& /*ATexte*/, int32_t& /*ALigne*/) {
        return false;
    }
    // Whether the owner lets column ACol go to position ADest (goColMoving and
    // SurAutoriserDeplacementColonne).
    virtual bool AutoriserDeplacementColonne(int32_t /*ACol*/, int32_t /*ADest*/) {
        return FOptions.Contient(goColMoving);
    }
    // A click on a title cell where sorting applies (the owner's sort keys).
    virtual void ClicTitreTri(const String& /*ANomColonne*/, int32_t /*X*/, int32_t /*Y*/) {}
    // The owner's spreadsheet statistics follow the cell selection.
    virtual void RafraichirStatistiques() {}
    // The owner hides its transient notice.
    virtual void MasquerNotice() {}

    // Sort keys on the grid
public:
    // The title arrow of sort key AIndex (1 or 2) at the bottom of a title cell: up for an
    // ascending key; key 1 in the frame colour outlined in white, key 2 two pixels smaller in
    // white outlined in the frame colour. The arrow's bounds.
    TRect DessinerFlecheTri(TCanvas& ACanvas, const TRect& ARect, int32_t AIndex);
    // The arrow's side: three quarters of the height of "0" in the grid's font, rounded,
    // made odd.
    int32_t TailleFlecheTri() const;

    // Extents
    // The running sums the owner's scroll bars read over the rows as they scroll and over the
    // columns: followed size by size, rebuilt at the first query after a wider change.
public:
    TEtenduesListe& EtenduesLignes();
    TEtenduesListe& EtenduesColonnes();
    // The row's height as the rows scroll: what the geometry lays out (its stored height),
    // 0 for a data row the shown search panel hides.
    int32_t HauteurLigneDefilement(int32_t ARow);
    // Both indexes are rebuilt at their next query: for the changes they cannot follow entry
    // by entry (counts, defaults, scale, a new set of rows the search panel hides).
    void InvaliderEtendues();
    // The display table changed lines: a change of content repaints once, whatever the
    // count of lines (the sizes do not move).
    void LignesModifiees(const std::vector<Cardinal>& ANumeros, uint8_t AGenre);

private:
    void EtendueLigneChangee(int32_t ARow);
    void EtendueColonneChangee(int32_t ACol);

    std::unique_ptr<TEtenduesListe> FEtenduesLignes;
    std::unique_ptr<TEtenduesListe> FEtenduesColonnes;
    // Whether the row index was built while the search panel showed.
    bool FEtenduesAvecRecherche = false;

    // Mouse input
    // The press, move and release of the mouse: sizing and moving rows and columns with
    // their feedback, selecting by click and by dragging, grouping lines' boxes and buttons,
    // links, the title click that sorts; the double click that fits a column, the cursor
    // over edges, focus, enter and leave, the context menu and the background.
public:
    // The grid's own message: fit the column of wParam to its contents.
    static constexpr uint32_t KM_LARGEUR_OPTIMALE = 0x2400;
    // Tracking state, press point ((-1, -1) when none), the zone of the last cursor request,
    // the screen point of the last hit test.
    uint8_t EtatSuivi() const { return FEtatSuivi; }
    uint8_t ModeAppui() const { return FModeAppui; }
    TPoint PointAppui() const { return FPointAppui; }
    uint8_t ZoneCurseur() const { return FZoneCurseur; }
    TPoint PointHitTest() const { return FPointHitTest; }
    bool DblClicBordure() const { return FDblClicBordure; }
    // The link under the mouse in an HTML cell; empty when none.
    const String& LienSurvole() const { return FLienSurvole; }
    // Still a click at that client point: within the double-click box of the press point, at
    // the grid's density.
    bool DansToleranceClic(int32_t X, int32_t Y);
    // The column fitted to the title and the texts of the visible rows, held within the
    // column's limits, widened by the cell margins; applied when asked. 0 when it has no text.
    int32_t LargeurOptimaleColonne(int32_t ACol, bool AAppliquer);
    // Opens a link of a cell or of an HTML text: only an http, https or mailto address that
    // the platform's opener validates; false when refused.
    static bool OuvrirLien(const String& AUrl);
    void SetSelectionClicDroit(bool AValue) { FSelectionClicDroit = AValue; }

    // Owner events held on the grid until the owner relays them.
    // A click on a grouping line's button: the line's element number, the button, its square.
    TProcBoutonClick OnBoutonCumulClick;
    // A click on a link of an HTML cell: AExecuter starts true only for an address the opener
    // accepts; the link opens when it stays true.
    TListeBeforeBrowse OnHtmlBeforeBrowse;
    // The blocks and inlines of an HTML cell under the mouse, moving or released.
    TListeHitTestEvent OnHtmlNodeMouseMove;
    TListeHitTestEvent OnHtmlNodeMouseUp;
    // The owner's width of a column to fit; AAccepter false stops the fitting with that width.
    TOnCalcColWidth OnCalcColWidth;

protected:
    void MouseDown(TMouseButton AButton, TShiftState AShift, int32_t X, int32_t Y) override;
    void MouseMove(TShiftState AShift, int32_t X, int32_t Y) override;
    void MouseUp(TMouseButton AButton, TShiftState AShift, int32_t X, int32_t Y) override;
    void Click() override;
    void WMLButtonDblClk(TMessage& AMessage);
    void WMLargeurOptimale(TMessage& AMessage);
    void WMSetCursor(TMessage& AMessage);
    void WMNCHitTest(TMessage& AMessage);
    void WMSetFocus(TMessage& AMessage);
    void WMKillFocus(TMessage& AMessage);
    void CMMouseEnter(TMessage& AMessage);
    void CMMouseLeave(TMessage& AMessage);
    void WMContextMenu(TMessage& AMessage);
    void WMEraseBkgnd(TMessage& AMessage);

    // What the press reaches in the parts built elsewhere; each does nothing until they are.
    // A double click on the owner's fixed bottom rows or right columns (zone 1 to 3).
    virtual void DblClicHorsCellules(const TPoint& /*APoint*/, uint8_t /*AZone*/) {}
    // The drag test of a press moved out of the click tolerance: true when a drag started.
    virtual bool CommencerGlisser(const TPoint& APointAppui, TShiftState AShift);
    // The windowless cell control under a client point (in the point's zone); none while no
    // layer holds a control.
    TDrawControl* ControleSousPoint(const TPoint& APoint, uint8_t AZone);
    // The fixed right column's name under a title point (zone 1); empty when none.
    virtual String NomColonneFixeDroiteEnPoint(const TPoint& /*APoint*/) { return String(); }

private:
    bool DebuterAppui(int32_t X, int32_t Y);
    // The press on a cell, steps 9 to 11: false when the press ends without DoMouseDown.
    bool AppuiSurCellule(TMouseButton AButton, TShiftState AShift, int32_t X, int32_t Y);
    bool ActionEditionCorrespond(const TListCoord& ACell, TMouseButton AButton, TShiftState AShift);
    bool EstLigneDonnees(int32_t ARow) const { return ARow >= FFixedRows && ARow < FRowCount; }
    bool CelluleDansSelection(const TListCoord& ACell) const;
    bool LigneDeCelluleSelectionnee(const TListCoord& ACell) const;
    void SuivreSelectionGlissee(int32_t X, int32_t Y);
    void SuivreDeplacement(int32_t X, int32_t Y);
    // The HTML links and nodes under a moving pointer: true when a link is under it.
    bool SuivreHtml(int32_t X, int32_t Y);
    // Each HTML document under the point offered to the release event: true when one was.
    bool OffrirHtmlRelache(int32_t X, int32_t Y);
    void RelacherCellule(TMouseButton AButton, TShiftState AShift, int32_t X, int32_t Y,
                         bool AClic);
    void AppliquerTailleTiree();
    void AppliquerDeplacement();
    void ClicTitre(int32_t X, int32_t Y);
    void LibererControleCapture();
    void FinAppui();

    TPoint FPointAppui{-1, -1};
    bool FCibleDeplacementChangee = false;
    bool FBordureDeplacee = false;
    TListCoord FDerniereCelluleSelection{-1, -1};
    int32_t FMoveIndex = -1;
    int32_t FMovePos = -1;
    int32_t FSizingIndex = -1;
    int32_t FSizingPos = 0;
    String FLienSurvole;
    TListCoord FCelluleLienSurvole{-1, -1};
    TDrawControl* FControleCapture = nullptr;
    uint8_t FZoneCurseur = 0;
    bool FDblClicBordure = false;
    bool FGlisserCommence = false;
    TPoint FPointHitTest{-1, -1};

    // --- drag and drop ---
public:
    // The grid's own message: a drag leave simulated when the drag started outside it.
    static constexpr uint32_t KM_SORTIE_GLISSER = 0x2401;
    TDragControlKorva* DragObject() const { return FDragObject; }
    bool DragCommence() const { return FDragCommence; }
    TListCoord OrigineDrag() const { return FOrigineDrag; }
    TListCoord CibleDrop() const { return FCibleDrop; }
    // The feedback shown over the target (empty when none) and whether it is accepted.
    const TRect& RectRetourGlisser() const { return FRectRetourGlisser; }
    bool RetourGlisserAccepte() const { return FRetourGlisserAccepte; }
    void DragOver(TObject* ASource, int32_t AX, int32_t AY, TDragState AState,
                  bool& AAccept) override;
    void DragDrop(TObject* ASource, int32_t AX, int32_t AY) override;
    void DoStartDrag(TDragObject*& ADragObject) override;
    void DoEndDrag(TObject* ATarget, int32_t AX, int32_t AY) override;
    // One step of the auto-scroll (timer 3) at the drag's pointer.
    void DefilementAutoGlisser();
    // Set by the owner while it judges a target: every further move inside the same cell is
    // judged again (a target whose answer depends on where in the cell the pointer is).
    void SetRejugerGlisserDansCible(bool AValue) { FRejugerDansCible = AValue; }

protected:
    // The owner's answers, none until an owner gives them: the drag may begin; what a drop
    // here would do (sets the object's acceptance, action, line and rectangle); the drop;
    // the title; and the confirmation of a removal dropped outside (refused without owner).
    virtual bool DoDragCreateGrille(TListCoord /*AOrigine*/, TDragControlKorva* /*AObjet*/) {
        return true;
    }
    virtual void DoDragInfosGrille(TDragControlKorva* /*AObjet*/, TDragState /*AEtat*/,
                                   TListCoord /*AOrigine*/, TListCoord /*ACible*/) {}
    virtual void DoDropInfosGrille(TDragControlKorva* /*AObjet*/, TDropTargetInfo /*AInfo*/,
                                   TListCoord /*AOrigine*/, TListCoord /*ACible*/) {}
    virtual String TitreGlisserProprietaire(int32_t /*ACol*/, int32_t /*ARow*/) { return String(); }
    virtual bool ConfirmerSuppressionGlisser(TListCoord /*AOrigine*/) { return false; }
    void DragInfos(TDragControlKorva* AObjet, TDragState AEtat);
    void DropInfos(TDragControlKorva* AObjet, TDropTargetInfo AInfo);
    void WMSortieGlisser(TMessage& AMessage);
    void DessinerRetourGlisser(TCanvas& ACanvas);

private:
    TDragControlKorva* FDragObject = nullptr;
    bool FDragCommence = false;
    TListCoord FOrigineDrag{-1, -1};
    TListCoord FCibleDrop{-1, -1};
    bool FDansDebutDrag = false;
    bool FRejugerDansCible = false;
    TRect FRectRetourGlisser;
    bool FRetourGlisserAccepte = false;
    uint8_t FLigneRetourGlisser = 0;
    // The last answer over this grid, put back on the object when the cell did not change
    // (the object resets itself when the pointer changes control).
    bool FAccepteCible = false;
    uint8_t FActionCible = 0;
    uint8_t FLigneCible = 0;
    TRect FOverlayCible;

    // --- export and measure ---
public:
    // The grid's export canvas: while it is set, GetCanvas returns it and the painters
    // hand it their texts. Create replaces none already set by someone else.
    void CreerCanvasExport(TModeExport AMode);
    void LibererCanvasExport();
    void PreparerCelluleExport(const TRect& ARect);
    void AjouterRectExport(const TRect& ARect);
    int32_t LargeurExport() const;
    TGraphic* ImageExport() const;
    String TexteExport() const;
    // The records of every row of a column (mode 1: cell infos with picture rectangles,
    // other: cell records) into CellsColonne; nothing for a column out of range.
    void InfosCellsColonne(int32_t ACol, int32_t AMode);
    const std::vector<TypeInfosCell>& CellsColonne() const { return FCellsColonne; }
    static TypeDrawCell TypeDominant(const std::vector<TypeInfosCell>& ACellules);
    // The cell painted on the export canvas at (0, 0) in its column width and row height,
    // and the text it left. A picture-only cell gives the title hint (title rows) or what
    // ASurAccederHint answers for it (data rows, Sender = ASender). Uses the export canvas
    // already installed (the copy's), else one of its own.
    String TexteCellule(int32_t ACol, int32_t ARow,
                        const TSurAccederHintEvent& ASurAccederHint = {},
                        TObject* ASender = nullptr);
    // The painted text, or empty when it equals the last text kept for the column in
    // ADerniers (which then remembers it).
    String TexteCelluleSansRepetition(int32_t ACol, int32_t ARow, std::vector<String>& ADerniers,
                                      const TSurAccederHintEvent& ASurAccederHint = {},
                                      TObject* ASender = nullptr);
    // The export text of a cell record.
    String TexteInfosCell(TypeInfosCell& AInfos);
    // The export texts of the owner's fixed cells, read through the column: a fixed right,
    // fixed bottom or footer cell (a bottom row the column gives no record for is painted,
    // in column ACol's width); an atypical title; a fixed-bottom row's caption.
    String TexteCelluleFixe(TAbstractInfoColonne* AColonne, uint32_t ANumero,
                            TypeFixedCellKind AGenre, int32_t AIndex, int32_t ACol = -1);
    String TexteTitreAtypique(TAbstractInfoColonne* AColonne, int32_t AIndex);
    String TexteTitreBas(TAbstractInfoColonne* AColonne, int32_t AIndex);
    // Set by the copy while it asks cell descriptions: in-cell controls keep their place.
    void SetDescriptionsPourCopie(bool AValue) { FDescriptionsPourCopie = AValue; }
    bool DescriptionsPourCopie() const { return FDescriptionsPourCopie; }
    // Set while the owner's search panel takes the lines' texts for its proposals.
    void SetTextesPourRecherche(bool AValue) { FTextesPourRecherche = AValue; }
    bool TextesPourRecherche() const { return FTextesPourRecherche; }

private:
    // A meta cell for any cell, outside the paint structure, in ARect.
    void PreparerMetaCelluleExport(int32_t ACol, int32_t ARow, const TRect& ARect,
                                   TMetaInfosCell& AMeta);
    int32_t MesurerColonneParPeinture(int32_t ACol);
    std::unique_ptr<TCanvasExportCSV> FCanvasExportPropre;
    std::vector<TypeInfosCell> FCellsColonne;
    bool FDescriptionsPourCopie = false;
    bool FTextesPourRecherche = false;

    // --- in-cell controls ---
public:
    // Installs the grid's five callbacks in AControl and adds it to layer ALayer (0 to 2),
    // made for zone AZone (a TypeDrawCtrlKind); its index there.
    int32_t AjouterControle(TDrawControl* AControl, int32_t ALayer, int32_t AZone = dckInnerCells);
    // The canvases a control of zone AZone draws on, its parent, and its hover mode.
    struct TCanvasControles {
        TCanvas* Canvas = nullptr;
        TCanvas* CanvasFenetre = nullptr;
        TWinControl* Parent = nullptr;
        bool ModeSurvol = false;
    };
    TCanvasControles CanvasControles(int32_t AZone);
    // The control makers (the IDrawControlManager the display table and the owner use):
    // each control is made for zone AZone with the click cursor, named, given its hint and
    // handler, and added to the zone's layer. AjouterBoutonPicto and SupprimerControle are
    // with what the column descriptions ask.
    TCellButton* AjouterBouton(const String& ANom, const String& AImageRessource,
                               const String& AHint, TNotifyEvent AOnClick, int32_t AZone) override;
    TCellGroupedButton* AjouterBoutonGroupe(const String& ANom, TNotifyEvent AOnClick,
                                            int32_t AZone) override;
    TDrawZoneRects* AjouterZoneRects(TNotifyEvent AOnClick, int32_t AZone) override;
    TCellComboBox* AjouterComboBox(const String& ANom, const String& AHint,
                                   std::function<void(TObject*, int32_t)> AEvenement,
                                   int32_t AZone) override;
    TCellButton* AjouterBoutonEllipse(const String& ANom, const String& AHint,
                                      TNotifyEvent AOnClick, int32_t AZone) override;
    TCellButton* AjouterBoutonGlyphe(const String& ANom, TypeCodeChar AGlyphe, const String& AHint,
                                     TNotifyEvent AOnClick, int32_t ALargeur, int32_t AHauteur,
                                     int32_t AZone) override;
    TCellButton* AjouterBoutonGlyphes(const String& ANom, TypeCodeChar AGlyphe,
                                      TypeCodeChar AGlypheBas, const String& AHint,
                                      TNotifyEvent AOnClick, int32_t ALargeur, int32_t AHauteur,
                                      int32_t AZone) override;
    // Width or height 0: the standard size of the class given by the up glyph's ratio.
    TCellButton* AjouterBoutonPictos(const String& ANom, const TypeInfoChar& APicto,
                                     const TypeInfoChar& APictoBas, const String& AHint,
                                     TNotifyEvent AOnClick, int32_t ALargeur, int32_t AHauteur,
                                     int32_t AZone) override;
    TCellCheckbox* AjouterCaseACocher(const String& ANom, const String& ALibelle,
                                      const String& AHint, TNotifyEvent AOnClick,
                                      int32_t AZone) override;
    // Checking it unchecks the other radio buttons of AGroupe in the three layers.
    TCellRadioButton* AjouterBoutonRadio(const String& ANom, const String& ALibelle,
                                         const String& AHint, int32_t AGroupe,
                                         TNotifyEvent AOnClick, int32_t AZone) override;
    TCellToggleSwitch* AjouterInterrupteur(const String& ANom, const String& ALibelleActif,
                                           const String& ALibelleInactif, const String& AHint,
                                           TNotifyEvent AOnClick, int32_t AZone) override;
    TCellImage* AjouterImageRessource(const String& ANom, const String& AImageRessource,
                                      const String& AHint, int32_t AZone) override;
    // Size 0: the standard size of class 1.
    TCellImage* AjouterImageGlyphe(const String& ANom, const TypeInfoChar& APicto,
                                   const String& AHint, int32_t ATaille, int32_t AZone) override;
    TCellZoneClick* AjouterZoneClic(const String& ANom, const String& AHint, TNotifyEvent AOnClick,
                                    int32_t AZone) override;
    TDrawEdit* AjouterEdit(const String& ANom, const String& AHint, TNotifyEvent AEvenement,
                           int32_t AZone) override;
    // Empties the three layers and forgets the captured control.
    void ViderControles() override;
    // Every control of AClasse or a descendant removed from the three layers.
    void SupprimerControlesClasse(TClass AClasse) override;
    bool ListeDeroulanteVisible();
    // The first control of the layers (0 first) of AClasse named ANom; null when none.
    TDrawControl* TrouverControle(const String& ANom, TClass AClasse);
    TDrawButton* TrouverBouton(const String& ANom);
    // The first control of hit zone AZone whose kind there the zone accepts (AMode as for
    // ControlesDeZone), shown, enabled unless ATous, and under (X, Y).
    TDrawControl* ControleEnPoint(int32_t X, int32_t Y, int32_t AZone, int32_t AMode = 1,
                                  bool ATous = false);
    // The kind of a control in hit zone AZone.
    static TypeDrawCtrlKind GenreControle(TDrawControl* AControl, int32_t AZone);
    // Places AControl in ACellRect and gives the rectangle it takes.
    TRect PlacerControle(TDrawControl* AControl, const TRect& ACellRect, TAlignment AHAlign,
                         TVerticalAlignment AVAlign, bool AAvecMarge, bool ASansMarge);
    // The grid paints on a canvas that is not its window's (export, substitute).
    bool EstCanvasVirtuel() const { return FCanvasExport || FCanvasSubstitut; }

private:
    template <class T>
    T* CreerControle(int32_t AZone);
    void CocherRadio(TObject* ASender);
    // The mouse on the control under it: the press captures it, the release clicks it when
    // still over it. True when a control took the event.
    bool AppuyerControle(TShiftState AShift, int32_t X, int32_t Y);
    bool RelacherControle(TShiftState AShift, int32_t X, int32_t Y);
    std::unique_ptr<TAutoCloseListBoxAbstractLinker, void (*)(TAutoCloseListBoxAbstractLinker*)>
        FListeDeroulante{nullptr, nullptr};

    // --- in-cell editing ---
    friend class TEditionListe;
    friend class TLigneCreationListe;
    friend class TDebugListe;

public:
    // An editing run from the cell, by code (origin 0) or from a press (1, at the press
    // point): the cell's column edits it, then the run goes on by the key that ended each
    // edit. True when the last edit ended with Enter; false, with no event, for a cell that
    // cannot be modified. A press on the selection check-box column toggles the line.
    virtual bool EditerCelluleDepuis(const TListCoord& ACell, uint8_t AOrigine, int32_t X,
                                     int32_t Y);
    virtual bool EditerCellule(const TListCoord& ACell);
    // AvecModification on and the owner's request accepting the cell.
    bool EstCelluleModifiable(const TListCoord& ACell);
    void DebuterEditionCellule(const TListCoord& ACell);
    void TerminerEditionCellule();
    void ReprendreEditionCellule(const TListCoord& ACell);
    // The column's edit procedure on the cell; a composite cell by sub-cell: AMode 0 all, 1
    // those under ARect (their ids added to AIds), 2 those whose id AIds holds.
    void AppliquerEdition(TAbstractInfoColonne* AColonne, int32_t ACol, int32_t ARow,
                          TypeToucheDeValidation& AToucheFinale, bool& AContinuerEdition,
                          uint8_t AMode, const TRect& ARect, std::vector<int32_t>& AIds);
    // Whether the cell being edited is on the creation line.
    bool EditionLigneCreation() const;
    bool EditeurPlace() const { return FCadreEdition; }
    // The last cell edited in the run, the one the owner's continuation is asked about.
    TListCoord CelluleContinuation() const { return FCelluleContinuation; }
    // A one-line band inside a cell rectangle, AMarge from its sides.
    TRect RectLigneTexte(const TRect& ARect, int32_t AMarge);
    // A horizontal separator one pixel (at 96 dpi) high, in the grey scale's level 5.
    void DessinerTraitSeparation(int32_t X1, int32_t Y, int32_t X2);
    // The creation from the creation line's column.
    virtual void CreerElement(int32_t ACol);
    int32_t BordGaucheCreation();

protected:
    // The owner's part: its rectangle of the edited cell, that editing ended (then its
    // buttons), whether another element is created (true without an owner), the control
    // whose context menu is detached during an edit.
    virtual void RectEditionProprietaire(int32_t /*ACol*/, int32_t /*ARow*/, TRect& /*ARect*/) {}
    virtual void TerminerEditionProprietaire() { ActualiserBoutons(); }
    virtual bool TerminerCreationProprietaire() {
        ActualiserBoutons();
        return true;
    }
    virtual TControl* ControleProprietaireEdition() { return nullptr; }

private:
    bool FCadreEdition = false;
    bool FEnEditionCellule = false;
    TListCoord FCelluleContinuation{-1, -1};
    // The sub-cell being edited, framed instead of the whole cell.
    TRect FCelluleEditeeRect;

    // --- hints and hover ---
public:
    // Hover flags: a control is hot, the column painted an overlay, the frame shows, the
    // Ctrl highlight shows, a title is hovered, a grouping arrow or button is hot.
    static constexpr uint8_t kSurvolControle = 1, kSurvolColonne = 2, kSurvolCadre = 4,
                             kSurvolCtrl = 8, kSurvolTitre = 16, kSurvolCumul = 32;
    // The hint in the HTML form of a cell's: the grid's font size, the style flags when
    // given, the colour triple; an HTML text keeps its HTML (HtmlHintTexte takes it as HTML,
    // marked with ATaille).
    String HtmlHintCellule(const String& ATexte, const std::array<TColor, 3>& ACouleurs,
                           const TFontStyles* AStyle = nullptr);
    String HtmlHintTexte(const String& ATexte, const std::array<TColor, 3>& ACouleurs,
                         const TFontStyles* AStyle, int32_t ATaille);
    // The debug description of the cell under (X, Y) after the hint (its HTML kept, values
    // escaped), marked as HTML.
    String HintDebugCellule(const String& AHint, int32_t X, int32_t Y);
    // The hint text the grid gives at a client point, as the hint request computes it.
    String HintEnPoint(const TPoint& APoint);
    // Hover tracking from the mouse move (AZone the grid zone under the mouse).
    void SuivreSurvol(TShiftState AShift, int32_t X, int32_t Y, uint8_t AZone);
    void ReinitialiserSurvol() { FCelluleSurvol = TListCoord{-1, -1}; }
    // The hover frame's colour: the current selection colour, grey without selection.
    TColor CouleurCadreSurvol() const;
    void DessinerCadreSurvol(TCanvas& ACanvas, const TRect& ARect);
    const TListCoord& CelluleSurvol() const { return FCelluleSurvol; }
    uint8_t FlagsSurvol() const { return FFlagsSurvol; }
    // The frame drawn on the window; empty when none shows.
    TRect CadreSurvolAffiche() const { return FCalqueSurvol ? FRectCadreSurvol : TRect(); }
    // The zone of the link veiled on the window; empty when none.
    TRect LienVeille() const { return FCalqueSurvol ? FRectLienVeille : TRect(); }

protected:
    void CMHintShow(TMessage& AMessage);
    // The owner's cell or title hint at a cell into the record; none by default.
    virtual void HintProprietaire(THintInfo& /*AInfo*/, const TListCoord& /*ACell*/) {}
    // The owner's hint of a grouping line's button; false when it has no such event.
    virtual bool HintBoutonCumul(uint32_t /*ANumero*/, TypeBoutonCumul /*ABouton*/,
                                 String& /*AHint*/) {
        return false;
    }

private:
    void CalculerHint(THintInfo& AInfo);
    // Grouping-line buttons and fixed bottom rows: true when they gave the hint (the request
    // ends there).
    bool HintCumulOuBas(THintInfo& AInfo);
    void DessinerSurvol(TCanvas& ACanvas);
    void OublierSurvol();
    void QuitterSurvol();
    TRect RectCadreSurvol(const TListCoord& ACell, TypeCellSelectKind AGenre);
    // The link under the mouse veiled: true when the mouse is over one.
    bool SurvolerLien(int32_t X, int32_t Y);
    TListCoord FCelluleSurvol{-1, -1};
    uint8_t FFlagsSurvol = 0;
    bool FCalqueSurvol = false;
    TRect FRectCadreSurvol;
    // The link veiled on the window (compared only, never read) and its zone.
    const void* FLienVeille = nullptr;
    TRect FRectLienVeille;

    // --- hover ---
public:
    // The cell of row ARow in the last fixed column (LeftCol without any), widened to its
    // merged span, from x 0.
    TRect RectColonneGauche(int32_t ARow);
    // Every hover-enabled control of the three layers told whether APoint is on it.
    void SurvolerControles(const TPoint& APoint);
    // Ctrl pressed: the cell under the mouse highlighted, unless already.
    void SurlignerCelluleSouris();
    void SurlignerCelluleCtrl();
    TDrawControl* ControleSurvole() const { return FControleSurvole; }
    // The cursor hover tracking shows; the normal cursor when none.
    TCursor CurseurSurvol() const { return FCurseurSurvol; }
    // The Ctrl-highlighted cell (the rings grow outside it), the title veil, the left column's
    // frame, the creation line's outline, the preview sort arrow (empty when none shows).
    TRect RectSurlignage() const {
        return FCalqueSurvol && (FFlagsSurvol & kSurvolCtrl) ? FRectSurlignage : TRect();
    }
    TRect TitreVoile() const { return FCalqueSurvol ? FRectTitreVoile : TRect(); }
    TRect CadreColonneGauche() const { return FCalqueSurvol ? FRectCadreGauche : TRect(); }
    TRect ContourCreation() const { return FCalqueSurvol ? FRectContourCreation : TRect(); }
    TRect FlecheTriApercu() const { return FCalqueSurvol ? FRectFlecheApercu : TRect(); }
    bool FlecheApercuMontante() const { return FFlecheApercuMontante; }
    TRect ZoneCumulChaude() const { return FRectZoneCumul; }
    bool AvecControleFenetre() const { return FAvecControleFenetre; }
    // Selected rows' marks in the fixed left column.
    void DessinerMarquesSelection(TCanvas& ACanvas);

protected:
    // The owner's rectangle of a hover or mark stage (OnSelectCustomRect); empty cancels it.
    virtual void RectSelectionProprietaire(int32_t /*ACol*/, int32_t /*ARow*/,
                                           TypeCellSelectKind /*AGenre*/,
                                           TypeSelectRectDrawing /*AEtape*/, TRect& /*ARect*/) {}
    // The owner's leave to sort by the title at (X, Y) (SurAutoriserTri).
    virtual bool AutoriserTriTitre(int32_t /*X*/, int32_t /*Y*/, const String& /*ANom*/) {
        return true;
    }
    void KeyUpSurvol();
    // A window control inserted or removed: whether a child control other than the shared
    // drop-down list is present.
    void CMControlChange(TMessage& AMessage);

private:
    bool SuivreControles(int32_t X, int32_t Y, uint8_t AZone);
    // A grouping line's arrow or button hot: true when one is.
    bool SuivreCumul(int32_t X, int32_t Y, uint8_t AZone, const TListCoord& ACell);
    void SuivreCellule(TShiftState AShift, int32_t X, int32_t Y, uint8_t AZone, TListCoord ACell);
    void SuivreTitre(int32_t X, int32_t Y, const TListCoord& ACell);
    void RefroidirControles();
    void DessinerControlesChauds(TCanvas& ACanvas);
    void MontrerCurseurSurvol(TCursor ACurseur);
    TDrawControl* FControleSurvole = nullptr;
    TCursor FCurseurSurvol = crDefault;
    TRect FRectSurlignage, FRectTitreVoile, FRectCadreGauche, FRectContourCreation,
        FRectFlecheApercu, FRectZoneCumul, FRectColonneOverlay;
    bool FFlecheApercuMontante = true;
    bool FTitreVoile = false;
    bool FOverlayCreation = false;
    bool FAvecControleFenetre = false;

    // --- parse zone and bottom measure ---
public:
    // The widest content of column ACol's fixed bottom cells, painted on the measuring
    // canvas, into ALargeurMax (kept when wider); ALargeurDispo: the room the owner leaves
    // its cells.
    void MesurerLignesBas(TAbstractInfoColonne* AColonne, int32_t ACol, int32_t& ALargeurMax,
                          int32_t& ALargeurDispo);
    // How the last type-ahead search by the sort column matched.
    TypeMethodeParseur MethodeRecherche() const { return FMethodeRecherche; }

protected:
    // The owner's width less what is not cells; here the grid's client width.
    virtual int32_t LargeurDisponibleCellules() { return ClientWidth(); }

private:
    // Over the window, while a type-ahead search shows its result.
    void DessinerZoneAnalyse(TCanvas& ACanvas);
    TypeMethodeParseur FMethodeRecherche = apPire;
};
