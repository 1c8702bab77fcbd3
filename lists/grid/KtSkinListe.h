#pragma once
// The skinned list that list screens place: a skinned panel that owns the grid "Liste" and
// lays out around it a vertical bar on its right (the tool buttons above a scroll bar), a
// horizontal bar under it (the caption labels and a scroll bar), the free zone (a wrapped
// caption under the grid) and the fixed bottom rows. The layout (Disposer) runs after every
// change of size, bars, columns or fixed parts; a batch (BeginUpdate ... EndUpdate) defers
// it, and the bars' updates, to its end. The list answers what screens ask of lines,
// selection, columns and geometry by asking its grid.
//
// The grid is created once the object is whole (AfterConstruction), so that a descendant's
// CreerListe is the one that runs.

#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "foundation/containers/GenericsEnsemble.h"
#include "lists/data/I_InterfaceurListe.h"
#include "lists/grid/AscenseursListe.h"
#include "lists/grid/KorvaListe.h"
#include "platform/vcl/Saisies.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TAbstractInfoColonne;
class TKtCustomSkinListe;
class TKtPopupMenu;
class TMenuContextuel;
class TProgressionListe;

using TNotifyEventTag = std::function<void(TObject* Sender, int32_t ATag)>;
using TFlechesEvent = std::function<void(TObject* Sender, bool& ABasEnabled, bool& AHautEnabled)>;

// The grid as a skinned list holds it: what the grid asks of its owner goes to the list,
// and the grid's notifications become the list's events (Sender: the list unless the event
// says the grid).
class TKorvaListeSkin : public TKorvaListe {
    KT_CLASSE(TKorvaListeSkin, TKorvaListe)
public:
    explicit TKorvaListeSkin(TKtCustomSkinListe* AListe);

    bool SelectionActive() const override;
    void TopLeftChanged() override;
    void PreTopLeftChanged(TListCoord AOld, TListCoord ANew) override;
    void RowCountChanging() override;
    void RowCountChanged() override;
    void RowHeightsChanged() override;
    int32_t NombreFixedBottomRows() override;
    int32_t GetHauteurFixedBottomRow(int32_t AIndice) override;

protected:
    bool BarreVerticaleVisible() const override;
    bool BarreVerticaleActive() const override;
    void ZoomApplique() override;
    void ActualiserBoutons() override;
    void ContenuChange() override;
    void InterfaceurChange() override;
    bool OuvrirLotProprietaire() override;
    void FermerLotProprietaire() override;
    void DoTailleColonneChangee(int32_t ANumero) override;
    void DoColWidthsChanged() override;
    void DoColumnMoved(int32_t AOrigine, int32_t ACible) override;
    int32_t RangMinDeplacement() override;
    int32_t NiveauCourant() override;
    int32_t NombreTris() const override;
    bool RechercheVisible() const override;
    // SurContinuerEdition may change the step the grid computed.
    TListCoord DirectionApresEdition(TypeToucheDeValidation ATouche) override;

    // The paint pass's questions.
    void ActualiserLibelles() override;
    void ApresPeinture() override;
    int32_t ColonneCleTri(int32_t ACle) override;
    void SourisSortie(const TPoint& APoint) override;
    bool TraitCochesDecale() override;
    String TexteRecherchePanneau() const override;
    void MontrerSourceHtml(const String& AHtml) override;

    // Input and selection.
    void DoSelectionChangee() override;
    void DoRequeteSelectionBloc() override;
    void DoSelectKind(int32_t ACol, int32_t ARow) override;
    TypeCellSelectKind GenreSelectionCellule(int32_t ACol, int32_t ARow) override;
    void DoBeforeMouseDown(TMouseButton AButton, TShiftState AShift, int32_t X, int32_t Y) override;
    void DoMouseDown(TMouseButton AButton, TShiftState AShift, int32_t X, int32_t Y) override;
    void DoMouseMove(TShiftState AShift, int32_t X, int32_t Y) override;
    void DoMouseUp(TMouseButton AButton, TShiftState AShift, int32_t X, int32_t Y) override;
    void ClicProprietaire() override;
    void DblClicProprietaire() override;
    void SourisEntreeProprietaire() override;
    void SourisSortieProprietaire() override;
    void DoToucheProprietaire(uint16_t& AKey, TShiftState AShift) override;
    bool ParseurProprietaire(const String& ATexte, int32_t& ALigne) override;
    bool AutoriserDeplacementColonne(int32_t ACol, int32_t ADest) override;
    void ClicTitreTri(const String& ANomColonne, int32_t X, int32_t Y) override;
    void RafraichirStatistiques() override;
    void MasquerNotice() override;

    TKtCustomSkinListe* Proprietaire() const;

    // Interaction
    // The list's spreadsheet mode.
protected:
    bool ModeTableur() const override;
};

// Copy and CSV export over several lists grouped by one manager.
class IGestionExportCSVMultiListes : public virtual IInterface {
    KT_INTERFACE(IGestionExportCSVMultiListes, "{6C1E0B52-93A4-4F0D-8E27-5A9D1B3C7E64}")
};

// The free zone: a wrapped caption painted under the grid, hidden and empty at creation.
class TInfosZoneLibre {
public:
    explicit TInfosZoneLibre(TKtCustomSkinListe* AListe) : FSkinListe(AListe) {}

    const String& Caption() const { return FCaption; }
    // Stored with its line breaks made the system's, only when it differs; the list lays out.
    void SetCaption(const String& AValue);
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue);

private:
    void Relayer();

    TKtCustomSkinListe* FSkinListe;
    bool FVisible = false;
    String FCaption;
};

class TKtCustomSkinListe : public TKtCustomSkinPanel,
                           public virtual ISelectionManagerListe,
                           public virtual IDrawControlManager,
                           public IHoteAscenseursListe {
    KT_CLASSE(TKtCustomSkinListe, TKtCustomSkinPanel)
public:
    // A fixed row under the grid; it follows the list's default row height until a height
    // is given to it.
    class TypeFixedBottomRow {
    public:
        explicit TypeFixedBottomRow(TKtCustomSkinListe* ASkinListe);
        // The default row height at the grid's zoom, or the height given (96 dpi) at the
        // screen's density and the zoom.
        int32_t RowHeight() const;
        // No longer the default; the list lays out.
        void SetRowHeight(int32_t AValue);
        bool DefaultRowHeight() const { return FDefaultRowHeight; }

    private:
        friend class TKtCustomSkinListe;
        friend class TKorvaListeSkin;
        TKorvaListe* FKorvaListe;
        TKtCustomSkinListe* FSkinListe;
        int32_t FRowHeight = 0;
        bool FDefaultRowHeight = true;
    };

    // Event types of the list.
    using TOnSelectKind = std::function<void(TObject* ASender, int32_t ACol, int32_t ARow,
                                             TypeCellSelectKind& ACellTrackKind)>;
    using TOnSelectCustomRect = std::function<void(
        TObject* ASender, int32_t ACol, int32_t ARow, TypeCellSelectKind ACellTrackKind,
        TypeSelectRectDrawing AStageDrawing, TRect& ACustomRect)>;
    using TOnEditCustomRect =
        std::function<void(TObject* ASender, int32_t ACol, int32_t ARow, TRect& ACustomRect)>;
    using TFileListeCustomDrag = std::function<void(TObject* ASender, TPoint APos, int32_t ACol,
                                                    int32_t ARow, TRect& ADragRect)>;

    // Which parts of a batch's work wait for its end.
    enum TypeMiseAJourDifferee : uint8_t { mdDisposition = 1, mdAscenseurs = 2 };

    // A process-wide switch that keeps the export and import buttons hidden.
    static inline bool BoutonsExportMasques = false;

    explicit TKtCustomSkinListe(TComponent* AOwner);
    ~TKtCustomSkinListe() override;
    void AfterConstruction() override;

    TKorvaListe* Liste() const { return FListe; }
    TKtAscenseurVListe* AscenseurV() const { return FAscenseurV; }
    TKtAscenseurHListe* AscenseurH() const { return FAscenseurH; }
    TInfosLibelle* LibelleExtraction() const { return FLibelleExtraction.get(); }
    TInfosLibelle* LibelleSelection() const { return FLibelleSelection.get(); }

    // --- batches ---
    // False, doing nothing, when a batch is open already: batches do not nest, and only the
    // caller that got True calls EndUpdate.
    virtual bool BeginUpdate();
    // The grid's batch, the fixed bottom rows' default height, then the deferred bars and
    // layout, and always the buttons. Without an open batch the deferred work still runs.
    virtual void EndUpdate();
    bool EnMiseAJour() override { return FEnMiseAJour; }
    uint8_t MisesAJourDifferees() const { return FMisesAJourDifferees; }

    // --- layout ---
    void Disposer() override;
    // The free zone's height for a width: 0 unless it shows a caption.
    int32_t HauteurZoneLibre(int32_t ALargeur);
    TInfosZoneLibre* GetZoneLibre() { return FZoneLibre.get(); }
    // ssVertical and ssBoth allow the vertical bar, ssHorizontal and ssBoth the horizontal.
    TScrollStyle ScrollBars() const;
    void SetScrollBars(TScrollStyle AValue);
    bool AvecCadre() const { return FAvecCadre; }
    void SetAvecCadre(bool AValue);

    // --- lines and selection (lines are 1-based) ---
    void SetInterfaceur(IInterfaceurListe* AInterfaceur);
    IInterfaceurListe* GetInterfaceur() const;
    // RowCount = ANombre + FixedRows; AMode non-zero shows the selection after.
    void SetNombreLignes(int32_t ANombre, int32_t AMode);
    void SetNombreLignesEtPosition(int32_t ANombre, int32_t APremiereLigne, int32_t AMode);
    int32_t GetNombreSelections() const;
    // AIndice from 0; 0 out of range.
    Cardinal GetLigneSelectionnee(int32_t AIndice) const;
    TypeEnsemble<Cardinal> GetSelection() const;
    bool SelectionnerLigne(Cardinal ALigne);
    bool DeselectionnerLigne(Cardinal ALigne);
    void ViderSelection();
    void SelectionnerTout();
    std::vector<Cardinal> GetTableauSelection() const;
    // Replaces the selection without notifying anyone.
    void AffecterTableauSelection(const std::vector<Cardinal>& ALignes);
    void MontrerSelection();
    // ISelectionManagerListe, answered by the grid.
    void AjouterLignesSelection(const TypeEnsemble<Cardinal>& ALignes) override;
    TypeEnsemble<Cardinal> GetLignesSelection() override;

    // --- columns (numbers from AjouterColonne, positions from 1) ---
    // Takes ownership; the column count.
    int32_t AjouterColonne(TAbstractInfoColonne* AInfoColonne);
    void ViderColonnes();
    int32_t GetNombreColonnes() const;
    TAbstractInfoColonne* GetColonne(int32_t ANumero) const;
    TAbstractInfoColonne* GetColonneParNom(const String& ANom) const;
    int32_t GetNumeroColonne(const String& ANom) const;
    int32_t GetRangColonne(const String& ANom) const;
    // Clamped to the last position; positions below 1 are ignored.
    void SetRangColonne(const String& ANom, int32_t ARang);
    int32_t GetNumeroColonneAuRang(int32_t ARang) const;
    int32_t GetNumeroColonneOrdreAuRang(int32_t ARang) const;
    int32_t GetRangAfficheColonne(int32_t ANumero) const;
    int32_t GetRangOrdreColonne(int32_t ANumero) const;
    String GetNomColonne(int32_t ANumero) const;
    String GetNomColonneAffichee(int32_t ARang) const;
    bool GetColonneVisible(int32_t ANumero) const;
    bool GetColonneVisibleParNom(const String& ANom) const;
    void SetColonneVisible(const String& ANom, bool AVisible);
    int32_t GetLargeurColonne(int32_t ANumero) const;
    void SetLargeurColonne(int32_t ANumero, int32_t ALargeur);
    int32_t GetLargeurColonneParNom(const String& ANom) const;
    void SetLargeurColonneParNom(const String& ANom, int32_t ALargeur);
    // By grid index; out of range raises the grid's range error.
    int32_t GetColWidths(int32_t AIndex) const;
    void SetColWidths(int32_t AIndex, int32_t AValue);
    int32_t GetRowHeights(int32_t AIndex) const;
    void SetRowHeights(int32_t AIndex, int32_t AValue);
    int32_t GetTopRow() const;
    void SetTopRow(int32_t AValue);
    int32_t GetLeftCol() const;
    // Column ANumero at APosition (from 0) of the creation sequence; ignored past it.
    void SetOrdreSaisieCreation(int32_t ANumero, int32_t APosition);

    // --- geometry ---
    TRect CellRect(int32_t ACol, int32_t ARow, bool AVisible);
    TListOrmelDrawInfo CalcDrawInfo();
    TListCoord GetCelluleAuPoint(int32_t X, int32_t Y);
    int32_t GetColonneAuX(int32_t X, int32_t Y, const TListOrmelDrawInfo& AGeometrie);
    TCanvas* GetCanvas();
    int32_t GetLargeurHorsCellules();
    int32_t GetLargeurIdeale();
    int32_t GetHauteurMinimale();
    int32_t GetHauteurIdeale();
    int32_t GetHauteurPourLignes(int32_t ANombre);
    int32_t GetLargeurColonnePourRemplir(int32_t ANumero);
    int32_t GetLargeurColonnePourRemplirParNom(const String& ANom);
    int32_t GetLargeurAscenseur() override { return FLargeurAscenseur; }
    int32_t GetHauteurAscenseur() override { return FHauteurAscenseur; }
    bool AscenseurVerticalVisible() const;
    bool AscenseurHorizontalVisible() const;
    // The grid's offset inside the list.
    int32_t GetLargeurBordure() const { return 1; }

    // --- tool buttons ---
    TKtSkinListeBoutonImage* GetBoutonInterne(TypeBoutonInterne ABouton);
    // Not a tab stop; at APosition among the bar's added buttons, at the end when negative
    // or past them.
    TKtSkinListeBoutonImage* AjouterBoutonAscenseur(bool AVertical, int32_t APosition);
    // The indexed AvecBouton* settings: bFlecheHaut stands for both arrows; export and import
    // stay hidden while BoutonsExportMasques.
    bool GetAvecBouton(TypeBoutonInterne ABouton) const;
    void SetAvecBouton(TypeBoutonInterne ABouton, bool AValue);
    bool AvecBoutonRecherche() const { return GetAvecBouton(bRecherche); }
    void SetAvecBoutonRecherche(bool AValue) { SetAvecBouton(bRecherche, AValue); }
    bool AvecBoutonCle() const { return GetAvecBouton(bCle); }
    void SetAvecBoutonCle(bool AValue) { SetAvecBouton(bCle, AValue); }
    bool AvecBoutonCrayon() const { return GetAvecBouton(bCrayon); }
    void SetAvecBoutonCrayon(bool AValue) { SetAvecBouton(bCrayon, AValue); }
    bool AvecBoutonPlus() const { return GetAvecBouton(bPlus); }
    void SetAvecBoutonPlus(bool AValue) { SetAvecBouton(bPlus, AValue); }
    bool AvecBoutonPoubelle() const { return GetAvecBouton(bPoubelle); }
    void SetAvecBoutonPoubelle(bool AValue) { SetAvecBouton(bPoubelle, AValue); }
    bool AvecBoutonDeploiement() const { return GetAvecBouton(bDeploiement); }
    void SetAvecBoutonDeploiement(bool AValue) { SetAvecBouton(bDeploiement, AValue); }
    bool AvecBoutonStat() const { return GetAvecBouton(bStat); }
    void SetAvecBoutonStat(bool AValue) { SetAvecBouton(bStat, AValue); }
    bool AvecBoutonFamilles() const { return GetAvecBouton(bCumulEnListe); }
    void SetAvecBoutonFamilles(bool AValue) { SetAvecBouton(bCumulEnListe, AValue); }
    bool AvecBoutonExportCSV() const { return GetAvecBouton(bExport); }
    void SetAvecBoutonExportCSV(bool AValue) { SetAvecBouton(bExport, AValue); }
    bool AvecBoutonImportCSV() const { return GetAvecBouton(bImport); }
    void SetAvecBoutonImportCSV(bool AValue) { SetAvecBouton(bImport, AValue); }
    bool AvecBoutonsFleches() const { return GetAvecBouton(bFlecheHaut); }
    void SetAvecBoutonsFleches(bool AValue) { SetAvecBouton(bFlecheHaut, AValue); }
    // The no-grouping level button of the vertical bar, among the level buttons.
    bool AvecBoutonSansCumul() const { return FAvecBoutonSansCumul; }
    void SetAvecBoutonSansCumul(bool AValue);

    // --- context menu ---
    // Made on first use, then the list's PopupMenu.
    TKtPopupMenu* GetMenuContextuel();
    // The menu kept from now on (not owned); PopupMenu stays as it is.
    void SetMenuContextuel(TKtPopupMenu* AMenu);
    // The model that fills the kept menu, made on first use.
    TMenuContextuel* GetMenuContextuelItems();

    // --- other settings ---
    bool GetAvecCocheSelection() const;
    void SetAvecCocheSelection(bool AValue);
    // Row-height level 0, 1 or 2 (18, 22, 26 px at 96 dpi).
    void SetHauteurLignes(uint8_t ANiveau);
    void SetNombreFixedBottomRows(int32_t ANombre);
    int32_t NombreFixedBottomRows() const { return int32_t(FFixedBottomRows.size()); }
    TypeFixedBottomRow* FixedBottomRow(int32_t AIndice) const;
    int32_t GetHauteurFixedBottomRow(int32_t AIndice) const;
    int32_t GetHauteurFixedBottomRows() const;
    int32_t DecalageFixedBottomRows() const { return FDecalageFixedBottomRows; }
    void SetDecalageFixedBottomRows(int32_t AValue) { FDecalageFixedBottomRows = AValue; }
    // Never offered while GestionExportCSVMultiListes is set (none in this system).
    void SetAvecZoom(bool AAvecZoom);
    int32_t GetRangMinDeplacement() const { return FRangMinDeplacement; }
    void SetRangMinDeplacement(int32_t AValue) { FRangMinDeplacement = AValue; }
    int32_t NombreTris() const { return FNombreTris; }
    // Clamped to 0 .. 2, then the sort keys are made again (ConstruireMenuTris).
    void SetNombreTris(int32_t AValue);
    int32_t GetNiveauCourant() const { return FNiveauCourant; }
    void SetNiveauCourant(int32_t AValue) { FNiveauCourant = AValue; }
    // The grid's grouping levels, clamped to 0 .. 9.
    int32_t NombreNiveaux() const;
    void SetNombreNiveaux(int32_t AValue);
    bool ShowHintTitre() const { return FShowHintTitre; }
    void SetShowHintTitre(bool AValue) { FShowHintTitre = AValue; }
    bool OptionVisuTableAff() const { return FOptionVisuTableAff; }
    void SetOptionVisuTableAff(bool AValue) { FOptionVisuTableAff = AValue; }

    // Set by screens that fix the title heights themselves; only the debug report tells it.
    void SetCalculHauteursTitreDesactive(bool AValue) { FCalculHauteursTitreDesactive = AValue; }
    // The panel's report, the grid's, then the list's own; the commands are the grid's.
    std::unique_ptr<TypeDicoDebug> GetInfosDebug(TypesDebugGenerique AGenres) override;
    std::unique_ptr<TDbgCommandList> GetCommandesDebug() override;

    void Invalidate() override;
    // The grid's state once the list has its window, the list's own before (what the last
    // write gave both).
    bool Enabled() const;
    void SetEnabled(bool AValue) override;
    void ChangeScale(int32_t AM, int32_t AD) override;

    // --- the grid's settings, published by the list ---
    // The horizontal bar follows a change of ColCount.
    int32_t ColCount() const;
    void SetColCount(int32_t AValue);
    // Rows include the fixed title rows.
    int32_t RowCount() const;
    void SetRowCount(int32_t AValue);
    // The list lays out again.
    int32_t FixedCols() const;
    void SetFixedCols(int32_t AValue);
    // The creation line, when there is one, is the last fixed row; the buttons follow.
    int32_t FixedRows() const;
    void SetFixedRows(int32_t AValue);
    int32_t DefaultColWidth() const;
    void SetDefaultColWidth(int32_t AValue);
    int32_t DefaultMinColWidth() const;
    void SetDefaultMinColWidth(int32_t AValue);
    int32_t DefaultRowHeight() const;
    void SetDefaultRowHeight(int32_t AValue);
    int32_t ListLineWidth() const;
    void SetListLineWidth(int32_t AValue);
    TListOptions Options() const;
    void SetOptions(TListOptions AValue);
    TOrmelOptions OrmelOptions() const;
    void SetOrmelOptions(TOrmelOptions AValue);
    bool Editable() const;
    void SetEditable(bool AValue);
    // The grid's cursors: its own, over hint zones, outside special zones, while dragging
    // (the list keeps the drag cursor too).
    TCursor Cursor() const;
    void SetCursor(TCursor AValue);
    TCursor HintCursor() const;
    void SetHintCursor(TCursor AValue);
    TCursor NormalCursor() const;
    void SetNormalCursor(TCursor AValue);
    TCursor GetDragCursor() const;
    void SetDragCursor(TCursor AValue);
    TDragMode GetDragMode() const;
    void SetDragMode(TDragMode AValue);
    // Edited in place: setting them does nothing.
    void SetLibelleExtraction(TInfosLibelle* /*AValue*/) {}
    void SetLibelleSelection(TInfosLibelle* /*AValue*/) {}
    // The creation line's captions, kept by the grid.
    const String& LibelleCreationCourt() const;
    void SetLibelleCreationCourt(const String& AValue);
    const String& LibelleCreationLong() const;
    void SetLibelleCreationLong(const String& AValue);
    // When set, copy and CSV export take all the lists it groups, and no zoom is offered;
    // the list lays out again.
    IGestionExportCSVMultiListes* GestionExportCSVMultiListes() const {
        return FGestionExportCSVMultiListes.Get();
    }
    void SetGestionExportCSVMultiListes(IGestionExportCSVMultiListes* AValue);

    // --- overridable steps ---
    virtual void DoBoutonFlecheClick(int32_t ATag) override;
    // SurUpdateEtatBoutonsFleches; false without a handler.
    virtual bool DoUpdateEtatBoutonsFleches(bool& ABasEnabled, bool& AHautEnabled);
    // SurDeploiement, then the buttons.
    void DoDeploiement(bool ADeployer) override;
    // The arrow and search buttons follow the lines and the selection.
    virtual void MettreAJourBoutons();
    // The caption labels' automatic texts and colours, then SurAfficherInfos.
    void MettreAJourLibelles() override;
    // The bars take the grid's geometry again (deferred inside a batch).
    void MettreAJourAscenseurs();
    void DifererMiseAJourAscenseurs() override { FMisesAJourDifferees |= mdAscenseurs; }
    void DebutDefilement() override {}
    void FinDefilement() override {}
    TKorvaListe* GrilleHote() override { return FListe; }

    // After every change the grid's selection operations made (and the search panel's): the
    // grid shows the selection, SurAfficherInfos, then SurSelection and a repaint outside the
    // spreadsheet mode, and the buttons.
    virtual void DoSelectionChangee();
    // Keys the grid receives, before its own: OnKeyDown first; a key set to 0 is taken.
    virtual void DoToucheListe(uint16_t& AKey, TShiftState AShift);
    // The selection kind of a cell: ctkCell in cell selection, else ctkRow, then OnSelectKind.
    virtual TypeCellSelectKind GenreSelectionCellule(int32_t ACol, int32_t ARow);
    // That kind applied: ctkCell adds goCellSelect, ctkRow removes it.
    virtual void DoSelectKind(int32_t ACol, int32_t ARow);
    // Before the grid handles a press: the kind of the cell under the point is applied,
    // then OnBeforeMouseDown.
    virtual void DoBeforeMouseDown(TMouseButton AButton, TShiftState AShift, int32_t X, int32_t Y);
    virtual void DoMouseDown(TMouseButton AButton, TShiftState AShift, int32_t X, int32_t Y);
    virtual void DoMouseMove(TShiftState AShift, int32_t X, int32_t Y);
    virtual void DoMouseUp(TMouseButton AButton, TShiftState AShift, int32_t X, int32_t Y);
    // Asked only when the grid would allow it: goColMoving and, with the selection check
    // boxes, neither the column nor its place the first.
    virtual bool AutoriserDeplacementColonne(int32_t ACol, int32_t APosColDest);
    // OnDragCreate; true without a handler.
    virtual bool DoDragCreate(TListCoord AOrigin, TObject* ACustomDragCtrl);
    virtual void DoDragInfos(int32_t ADragInfos, int32_t AState, TListCoord AOrigin,
                             TListCoord ADestination);
    // Then the buttons.
    virtual void DoDropInfos(int32_t ADragInfos, TDropTargetInfo ATargetInfo, TListCoord AOrigin,
                             TListCoord ADestination);
    // OnIndexationLigne (Sender: the grid); without a handler the text is emptied.
    void DoIndexationLigne(int32_t ACol, int32_t ARow, TypeIndexation& ATypeIndexation,
                           String& AText);
    // SurTerminerEdition and SurTerminerCreation (Sender: the grid; creation true without a
    // handler), then the buttons.
    void DoTerminerEdition();
    bool DoTerminerCreation();
    // The column number of sort key 1 or 2, 0 when none.
    virtual int32_t GetNumeroColonneTri(int32_t /*ACle*/) { return 0; }
    // A click on a title cell where sorting applies.
    virtual void DoClicTitreTri(const String& /*ANomColonne*/, int32_t /*X*/, int32_t /*Y*/) {}
    // The mouse left the grid at a point of the list: outside the list, the list repaints.
    void SourisSortieGrille(const TPoint& APoint);
    // The search panel's text and whether it shows: no search panel in this list.
    virtual String TexteRecherche() const { return String(); }
    virtual bool RechercheAffichee() const { return false; }
    // The HTML source of a cell in the debug tools' source window, when the program has one.
    void MontrerSourceHtml(const String& AHtml);

    // --- events ---
    // Also the panel's and the platform's: OnPostInitSkinData, OnCanResize, OnContextPopup,
    // OnResize, OnPreResize, OnPostResize, OnEnter, OnExit; and, relayed from the grid too,
    // OnClick, OnDblClick, OnMouseEnter, OnMouseLeave, OnKeyDown, OnMouseDown, OnMouseMove,
    // OnMouseUp.
    TFileDragAction OnFileDragEnter;
    TFileDragAction OnFileDrop;
    TFileDragOver OnFileDragOver;
    TFileDragLeave OnFileDragLeave;
    TFileListeCustomDrag OnFileCustomDrag;
    TMouseEvent OnBeforeMouseDown;
    TMovedEvent OnColumnMoved;
    TNotifyEvent OnColWidthsChanged;
    TSizeEvent SurTailleColonneChangee;
    // Sender: the grid.
    TOnCalcColWidth OnCalcColWidth;
    TOrmelDrawCellEvent OnDrawCell;
    TTopLeftEvent OnPreTopLeftChanged;
    TNotifyEvent OnTopLeftChanged;
    // Before the row count changes (not published).
    TNotifyEvent OnRowCountChanging;
    TCountEvent OnRowCountChanged;
    TNotifyEvent OnRowHeightsChanged;
    TMovedEvent OnRowMoved;
    TOnSelectKind OnSelectKind;
    TOnSelectCustomRect OnSelectCustomRect;
    TOnEditCustomRect OnEditCustomRect;
    TDrawControlClick OnDrawControlClick;
    TProcBoutonClick OnBoutonCumulClick;
    TFuncBoutonHint OnBoutonCumulHint;
    THintTitreEvent OnHintTitre;
    TSurAccederHintEvent SurAccederHint;
    TSurForcerHintEvent SurForcerHint;
    // Sender: the grid.
    TListeHitTestEvent OnHtmlNodeMouseUp;
    TListeHitTestEvent OnHtmlNodeMouseMove;
    TListeBeforeBrowse OnHtmlBeforeBrowse;
    TOnIndexationLigne OnIndexationLigne;
    TDragCreateEvent OnDragCreate;
    TDragInfosEvent OnDragInfos;
    TDropInfosEvent OnDropInfos;
    TChaineEvent OnDragTitle;
    // False without a handler.
    TRequeteEvent SurAccederAuPremier;
    TRequeteEvent SurAvancer;
    TCreationEvent SurCreation;
    TNotifyEvent SurModification;
    TParseurEvent SurParseur;
    // Sender: the grid.
    TOrmelContinuerEditionProc SurContinuerEdition;
    TOrmelTerminerEditionProc SurTerminerEdition;
    TOrmelTerminerCreationProc SurTerminerCreation;
    TAutoriserMoveEvent SurAutoriserDeplacementColonne;
    TAutoriserSizeEvent SurAutoriserChangerTailleColonne;
    TFlechesEvent SurUpdateEtatBoutonsFleches;
    // True without a handler; a creation is refused while the search panel shows.
    TRequeteEvent SurRequeteCreation;
    TRequeteEvent SurRequeteDeplacement;
    TRequeteEvent SurRequeteModification;
    TRequeteEvent SurRequeteSelection;
    TRequeteEvent SurRequeteSuppression;
    TNotifyEvent SurRequeteSelectionBloc;
    TNotifyEvent SurRestaurerPointeurs;
    TNotifyEvent SurSauverPointeurs;
    TNotifyEvent SurSelection;
    TNotifyEvent SurAfficherInfos;
    TDeploiementEvent SurDeploiement;
    TNotifyEvent SurSuppression;
    TTrisChangesEvent SurTrierColonnes;
    TTriAutoriseEvent SurAutoriserTri;
    TPersoColonneEvt OnActionPersoColonne;
    TNotifyEvent OnBoutonCleClick;
    TNotifyEvent OnBoutonCrayonClick;
    TNotifyEvent OnBoutonPoubelleClick;
    TNotifyEvent OnBoutonPlusClick;
    TNotifyEvent OnBoutonCSVClick;
    TNotifyEvent OnBoutonImportClick;
    TNotifyEvent OnBoutonDeploiementClick;
    TNotifyEvent OnBoutonStatClick;
    TNotifyEvent OnBoutonNiveauClick;
    TNotifyEvent OnBoutonFamillesClick;
    TNotifyEventTag OnBoutonFlecheClick;

protected:
    // The grid: another grid class in descendants.
    virtual TKorvaListe* CreerListe();
    // The sort keys made again for NombreTris.
    virtual void ConstruireMenuTris() {}
    // After the grid's paint pass.
    virtual void DoApresPeinture() {}
    // After the colour set went to the grid, with the grid's colour records.
    virtual void DoCouleursAppliquees(const TJeuxCouleurs& ACouleurs,
                                      const TJeuxCouleurs& ACouleursTitre);

    void Paint() override;
    void Resize() override;
    // The wheel over the list (its bars, its free zone) scrolls or zooms the grid.
    bool DoMouseWheel(TShiftState AShift, int32_t AWheelDelta, TPoint AMousePos) override;
    // A list loaded with its form lays out at the size the form gave it.
    void Loaded() override;
    void SkinDataInitialisees() override;
    void ApresPremiereCreationHandle() override;

private:
    friend class TKorvaListeSkin;
    friend class TInfosZoneLibre;
    void AppliquerJeuCouleurs(const TJeuxCouleurs& AJeu);
    // The grid's events that the list takes over.
    void RelierEvenementsGrille();
    void MettreAJourAscenseurH();
    // The free zone's rectangle under the grid, for the current layout.
    TRect RectZoneLibre();
    void DessinerZoneLibre(TCanvas& ACanvas);
    bool Detruit() const;

    int32_t FLargeurAscenseur = 0;
    int32_t FHauteurAscenseur = 0;
    int32_t FHauteurZoneLibre = 0;
    bool FEnMiseAJour = false;
    uint8_t FMisesAJourDifferees = 0;
    std::vector<std::unique_ptr<TypeFixedBottomRow>> FFixedBottomRows;
    int32_t FDecalageFixedBottomRows = 0;
    TKtAscenseurVListe* FAscenseurV = nullptr;
    TKtAscenseurHListe* FAscenseurH = nullptr;
    std::unique_ptr<TInfosLibelle> FLibelleExtraction;
    std::unique_ptr<TInfosLibelle> FLibelleSelection;
    std::unique_ptr<TInfosZoneLibre> FZoneLibre;
    int32_t FNiveauCourant = 0;
    TKtPopupMenu* FMenuContextuel = nullptr;
    // The menu the list made, freed with it.
    TKtPopupMenu* FMenuContextuelCree = nullptr;
    std::unique_ptr<TMenuContextuel> FMenuContextuelItems;
    bool FAvecCadre = true;
    int32_t FNombreTris = 0;
    TKorvaListe* FListe = nullptr;
    int32_t FRangMinDeplacement = 0;
    bool FCalculHauteursTitreDesactive = false;
    bool FShowHintTitre = false;
    bool FOptionVisuTableAff = true;
    Ref<IGestionExportCSVMultiListes> FGestionExportCSVMultiListes;
    // The zoom asked for; the grid has it only without a multi-list export manager.
    bool FAvecZoom = true;
    bool FAvecBoutonSansCumul = false;
    // The natural width of each column, forgotten when the rows change.
    std::vector<int32_t> FLargeursNaturelles;
    bool FConstruite = false;
    bool FEnDisposition = false;

    // Interaction
public:
    // The list's own keys, after OnKeyDown: Ctrl takes the hover again, Esc closes the search
    // panel; Ctrl+A (spreadsheet mode), Ctrl+C, Ctrl+Shift+C, Ctrl+F, and the zoom keys
    // Ctrl+0, Ctrl with the keypad's + and - (not while a cell is edited in place). A key
    // acted on becomes 0.
    void ToucheListe(uint16_t& AKey, TShiftState AShift);

    // The spreadsheet-and-statistics mode, the search panel and the copy to the clipboard
    // are not in this list: a descendant that has them answers here.
    virtual bool EstModeTableur() const { return false; }
    // While RechercheAffichee is false.
    virtual void OuvrirPanneauRecherche() {}
    // Closes it and gives back the selection it found open.
    virtual void FermerPanneauRecherche() {}
    // The selection, or with AToutLaListe every line.
    virtual void CopierDansPressePapier(bool /*AToutLaListe*/) {}

    // The hint of a grid cell under the mouse, ACurseur the cursor the grid shows there:
    // whether one shows, its text and its plain text.
    bool GetHintCellule(int32_t ACol, int32_t ARow, TCursor ACurseur, String& AHint,
                        String& ATexte);

    // The progress dial of a long grid operation (0.5 s before it shows).
    void DebuterTraitementLong();
    void AfficherProgression(double AMin, double AMax, double APosition);
    void MasquerProgression();
    TProgressionListe* Progression() const { return FProgression.get(); }

    // Files dragged over the list: the drop-target rectangle, in the grid, of the row under
    // APoint (a point of the grid); empty over no cell or a title row. The creation line
    // spans the whole line. OnFileCustomDrag may change it.
    TRect RectCibleFichiers(const TPoint& APoint);
    const TRect& RectDragFichier() const { return FRectDragFichier; }
    // The panel's file-drag steps; AMousePos in the list. Each fires its event (true
    // without one) and keeps the drop-target mark.
    bool FileDragEnter(TShiftState AShift, TPoint AMousePos, TCursor& ACursor);
    bool FileDragOver(TShiftState AShift, TPoint AMousePos, TCursor& ACursor);
    bool FileDrop(TShiftState AShift, TPoint AMousePos, TCursor& ACursor);
    bool FileDragLeave();

    // The grid and every control below the list without drag handlers of their own hand
    // their drag-over, drag-drop and end-drag to the list, points in the list's coordinates
    // and a source inside the list given as the list.
    void InstallerRelaisGlisser();

    // Paint's work after the panel's: the free zone, the frame with its list-breaker marks,
    // the square between the bars.
    void PeindreSurface(TCanvas& ACanvas);

protected:
    // The list's PopupMenu through the grid, for the point of the message.
    void DoContextPopup(TPoint AMousePos, bool& AHandled) override;

private:
    // The selection caption: the cells' block "rows x columns" when both are 2 or more, else
    // the count of cells or lines.
    String TexteLibelleSelection(bool ACellules, const TKorvaListe::TGridCellsSelection& AChoix,
                                 int32_t ANombreLignes);
    void RelaisGlisser(TControl* AControle);
    TObject* SourceGlisser(TObject* ASource);
    TPoint VersListe(TControl* AControle, int32_t X, int32_t Y);
    // The drop-target mark moves to ARect (grid coordinates).
    void MarquerCibleFichiers(const TRect& ARect, bool AAccepte);

    std::unique_ptr<TProgressionListe> FProgression;
    TRect FRectDragFichier;
};

// The class forms declare.
class TKtSkinListe : public TKtCustomSkinListe {
    KT_CLASSE(TKtSkinListe, TKtCustomSkinListe)
public:
    using TKtCustomSkinListe::TKtCustomSkinListe;
};
