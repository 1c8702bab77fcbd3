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
#include "lists/grid/CurseursTri.h"
#include "lists/grid/KorvaListe.h"
#include "platform/vcl/Saisies.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class IHandlerEventFicheVisuTableAff;
class IKtForm;
class IFicheStats;
class IWindowForm;
class TAbstractInfoColonne;
class TGenStatsObject;
class TKtCustomSkinListe;
class TKtPopupMenu;
class TMetaInfosCell;
class TMenuContextuel;
class TProgressionListe;
class TSearchResults;
class TKtSmartSearch;
struct TypeDescriptifColonne;

using TNotifyEventTag = std::function<void(TObject* Sender, int32_t ATag)>;
using TFlechesEvent = std::function<void(TObject* Sender, bool& ABasEnabled, bool& AHautEnabled)>;
using TAutoriserTriEvent = std::function<void(TObject* Sender, int32_t AX, int32_t AY,
                                              const String& AColName, bool& AAccept)>;
using TTrierColonnesEvent = std::function<void(TObject* Sender, const TypeTrisChanges& ATris)>;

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
    bool RechercheVisible() const override;
    bool LigneMasqueeParRecherche(int32_t ARow) const override;
    const std::vector<uint8_t>* LignesMasqueesParRecherche() const override;
    // The grid closes the panel when its lines change (ARestaurer: their count stayed).
    void FermerRecherche(bool ARestaurer) override;
    // SurContinuerEdition may change the step the grid computed.
    TListCoord DirectionApresEdition(TypeToucheDeValidation ATouche) override;

    // The paint pass's questions.
    void ActualiserLibelles() override;
    void ApresPeinture() override;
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
    void RafraichirStatistiques() override;
    void MasquerNotice() override;

    TKtCustomSkinListe* Proprietaire() const;

    // Sort keys and tool buttons
protected:
    int32_t ColonneCleTri(int32_t ACle) override;
    int32_t CleTriColonne(int32_t ANumero) override;
    void ReappliquerColonnesTri() override;
    int32_t NombreTris() const override;
    void ClicTitreTri(const String& ANomColonne, int32_t X, int32_t Y) override;

    // Fixed right columns
public:
    int32_t NombreFixedRightCols() override;
    int32_t LargeurFixedRightCol(int32_t AIndice) override;
    TAbstractInfoColonne* InfoColonneFixedRightCol(int32_t AIndice) override;

    // Interaction
    // The list's spreadsheet mode.
protected:
    bool ModeTableur() const override;

public:
    String NomColonneTriTableur(int32_t ACle) override;
    bool LibelleNiveauTableur(int32_t ASlot, String& ALibelle) override;

    // --- drag and drop ---
protected:
    bool DoDragCreateGrille(TListCoord AOrigine, TDragControlKorva* AObjet) override;
    void DoDragInfosGrille(TDragControlKorva* AObjet, TDragState AEtat, TListCoord AOrigine,
                           TListCoord ACible) override;
    void DoDropInfosGrille(TDragControlKorva* AObjet, TDropTargetInfo AInfo, TListCoord AOrigine,
                           TListCoord ACible) override;
    String TitreGlisserProprietaire(int32_t ACol, int32_t ARow) override;
    bool ConfirmerSuppressionGlisser(TListCoord AOrigine) override;

    // --- in-cell editing ---
protected:
    void RectEditionProprietaire(int32_t ACol, int32_t ARow, TRect& ARect) override;
    void TerminerEditionProprietaire() override;
    bool TerminerCreationProprietaire() override;
    TControl* ControleProprietaireEdition() override;
    // --- hints and hover ---
protected:
    // The owning list's cell or title hint (with the cursor the grid shows there).
    void HintProprietaire(THintInfo& AInfo, const TListCoord& ACell) override;
    bool HintBoutonCumul(uint32_t ANumero, TypeBoutonCumul ABouton, String& AHint) override;
    // The owning list's side of the grid's debug report: its SurAccederHint, its cell hint
    // without it, its name, its export button and its progress dial.
    bool AvecSurAccederHintProprietaire() override;
    String SurAccederHintProprietaire(int32_t AColonne, int32_t ALigne, const String& ANomCol,
                                      int32_t& ALargeurSup) override;
    String HintAutomatiqueProprietaire(int32_t ACol, int32_t ARow) override;
    String NomProprietaire() override;
    void CliquerExportProprietaire() override;
    void DebuterProgressionProprietaire() override;
    void AfficherProgressionProprietaire(double AMin, double AMax, double APosition) override;
    void MasquerProgressionProprietaire() override;
    // --- hover ---
protected:
    void RectSelectionProprietaire(int32_t ACol, int32_t ARow, TypeCellSelectKind AGenre,
                                   TypeSelectRectDrawing AEtape, TRect& ARect) override;
    bool AutoriserTriTitre(int32_t X, int32_t Y, const String& ANom) override;

    // --- parse zone and bottom measure ---
protected:
    // The list's width less its lines and vertical bar.
    int32_t LargeurDisponibleCellules() override;
};

// Copy and CSV export over several lists grouped by one manager.
class IGestionExportCSVMultiListes : public virtual IInterface {
    KT_INTERFACE(IGestionExportCSVMultiListes, "{6C1E0B52-93A4-4F0D-8E27-5A9D1B3C7E64}")
public:
    // The text of every list it groups, items joined by ADelimiteur; empty: nothing copied.
    virtual String TexteListes(Char /*ADelimiteur*/) { return String(); }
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
                           public IHoteAscenseursListe,
                           public TKtAscenseurVListe::IActionsBoutons,
                           public IHoteCurseursTri {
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
    enum TypeMiseAJourDifferee : uint8_t { mdDisposition = 1, mdAscenseurs = 2, mdLibelles = 4 };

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

    // --- control manager ---
    // Each handed unchanged to the grid's maker of the same name, with its result.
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
    TCellButton* AjouterBoutonGlyphe(const String& ANom, Char AGlyphe, const String& AHint,
                                     TNotifyEvent AOnClick, int32_t ALargeur, int32_t AHauteur,
                                     int32_t AZone) override;
    TCellButton* AjouterBoutonGlyphes(const String& ANom, Char AGlyphe, Char AGlypheBas,
                                      const String& AHint, TNotifyEvent AOnClick, int32_t ALargeur,
                                      int32_t AHauteur, int32_t AZone) override;
    TCellButton* AjouterBoutonPictos(const String& ANom, const TypeInfoChar& APicto,
                                     const TypeInfoChar& APictoBas, const String& AHint,
                                     TNotifyEvent AOnClick, int32_t ALargeur, int32_t AHauteur,
                                     int32_t AZone) override;
    TDrawButton* AjouterBoutonPicto(const String& ANom, const TypeInfoChar& APicto,
                                    const String& AHint, TNotifyEvent AOnClick, int32_t ALargeur,
                                    int32_t AHauteur, int32_t AZone) override;
    TCellCheckbox* AjouterCaseACocher(const String& ANom, const String& ALibelle,
                                      const String& AHint, TNotifyEvent AOnClick,
                                      int32_t AZone) override;
    TCellRadioButton* AjouterBoutonRadio(const String& ANom, const String& ALibelle,
                                         const String& AHint, int32_t AGroupe,
                                         TNotifyEvent AOnClick, int32_t AZone) override;
    TCellToggleSwitch* AjouterInterrupteur(const String& ANom, const String& ALibelleActif,
                                           const String& ALibelleInactif, const String& AHint,
                                           TNotifyEvent AOnClick, int32_t AZone) override;
    TCellImage* AjouterImageRessource(const String& ANom, const String& AImageRessource,
                                      const String& AHint, int32_t AZone) override;
    TCellImage* AjouterImageGlyphe(const String& ANom, const TypeInfoChar& APicto,
                                   const String& AHint, int32_t ATaille, int32_t AZone) override;
    TCellZoneClick* AjouterZoneClic(const String& ANom, const String& AHint, TNotifyEvent AOnClick,
                                    int32_t AZone) override;
    TDrawEdit* AjouterEdit(const String& ANom, const String& AHint, TNotifyEvent AEvenement,
                           int32_t AZone) override;
    void ViderControles() override;
    int32_t SupprimerControle(TDrawControl* AControle) override;
    void SupprimerControlesClasse(TClass AClasse) override;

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
    // RowCount = ANombre + FixedRows through the grid; AMode non-zero shows the selection
    // after (SetNombreLignesEtPosition: AMode 2, as the grid has it).
    void SetNombreLignes(int32_t ANombre, int32_t AMode);
    void SetNombreLignesEtPosition(int32_t ANombre, int32_t APremiereLigne, int32_t AMode);
    int32_t GetNombreSelections() const;
    // The AIndice-th selected line, from 1 as the grid counts them; 0 out of range.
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
    int32_t GetMargeGaucheGrille() override { return MargeGaucheTableur(); }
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
    void SetNiveauCourant(int32_t AValue) { AppliquerNiveauCourant(AValue); }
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
    // The mouse left the grid at a point of the list: outside the list, the list repaints.
    void SourisSortieGrille(const TPoint& APoint);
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
    TPersoColonneEvt OnActionPersoColonne;
    TNotifyEventTag OnBoutonFlecheClick;

protected:
    // The grid: another grid class in descendants.
    virtual TKorvaListe* CreerListe();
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
    // The natural width of each column, forgotten when the rows change.
    std::vector<int32_t> FLargeursNaturelles;
    bool FConstruite = false;
    bool FEnDisposition = false;

    // Sort keys and tool buttons
public:
    // Key 1 or 2, made on first use; null for another number.
    TCurseurTri* GetCurseurTri(int32_t AIndiceTri);
    // Empty for another number or a key not made.
    String GetNomColonneTri(int32_t AIndiceTri);
    void SetNomColonneTri(int32_t AIndiceTri, const String& ANom);
    // Each key in use sets its column again: a key whose column was hidden moves.
    void ReappliquerColonnesTri();
    // The key takes the column and the direction; with keys in use the display table sorts
    // again (or the screen does, through SurTrierColonnes) and the selection follows its
    // elements.
    void AppliquerTri(TCurseurTri* ACurseur, int32_t ANumeroColonne, int8_t ASens) override;
    // The sort menu of a title: with two keys, each key ascending and descending (with an
    // interfacer), or each key (without).
    void ConstruireMenuTris();
    void AppliquerMenuTri(TObject* ASender);
    TKtPopupMenu* MenuTris() const { return FMenuTris; }
    int32_t ColonneMenuTris() const { return FColonneMenuTris; }
    // A click on the title of a column where sorting applies, at (X, Y) in the grid.
    void ClicTitreTri(const String& ANomColonne, int32_t X, int32_t Y);
    // While set, a key's change is kept by the keys and the display table's directions, and
    // the display table does not sort again.
    bool EvenementsTriSuspendus() const { return FEvenementsTriSuspendus; }
    void SetEvenementsTriSuspendus(bool AValue) { FEvenementsTriSuspendus = AValue; }

    // Grouping levels: 0 to 9, 0 none; each level has its button on the vertical bar.
    int32_t NombreNiveaux() const;
    void SetNombreNiveaux(int32_t AValue);
    bool AvecBoutonSansCumul() const;
    void SetAvecBoutonSansCumul(bool AValue);

    // The buttons' events, each fired with the list as Sender.
    TAutoriserTriEvent SurAutoriserTri;
    TTrierColonnesEvent SurTrierColonnes;
    TNotifyEvent OnBoutonCleClick;
    TNotifyEvent OnBoutonCrayonClick;
    TNotifyEvent OnBoutonPlusClick;
    TNotifyEvent OnBoutonPoubelleClick;
    TNotifyEvent OnBoutonDeploiementClick;
    TNotifyEvent OnBoutonStatClick;
    TNotifyEvent OnBoutonFamillesClick;
    TNotifyEvent OnBoutonImportClick;
    TNotifyEvent OnBoutonCSVClick;
    TNotifyEvent OnBoutonNiveauClick;

    // The clipboard copies of the list's own lines (ANiveau: the level filter, -1 every line)
    // and of its selection, as TAB-delimited text with their notice.
    virtual void CopierListePressePapier(int32_t ANiveau);
    virtual void CopierSelectionPressePapier();

    // TKtAscenseurVListe::IActionsBoutons
    void ClicBoutonInterne(TypeBoutonInterne AKind) override;
    int32_t NombreNiveauxBoutons() override { return NombreNiveaux(); }
    void ClicBoutonNiveau(int32_t ANiveau) override;
    bool DeclencherBoutonCSV() override;
    bool AvecBoutonCSV() override { return bool(OnBoutonCSVClick); }
    void ExporterCSV(int32_t ANiveau) override;
    void CopierListe(bool ASelection) override;
    void BasculerModeTableur() override;
    bool AvecColonnes() override;
    bool AvecSelection() override;
    bool NiveauxLignes(int32_t& AMin, int32_t& AMax) override;

    // IHoteCurseursTri
    int32_t NombreColonnesTri() override;
    bool ColonneAcceptableTri(int32_t ACle, int32_t ANumero) override;
    std::vector<int32_t> OrdreColonnesTri() override;
    bool AutoriserColonneTri(int32_t ANumero) override;
    String NomColonneTri(int32_t ANumero) override;
    int32_t NumeroColonneTri(const String& ANom) override;

private:
    void AppliquerNiveauCourant(int32_t AValue);
    void ConstruireCurseursTri();
    // SurAutoriserTri: true without a handler.
    bool DemanderAutorisationTri(int32_t X, int32_t Y, const String& ANomColonne);

    std::array<std::unique_ptr<TCurseurTri>, 2> FCurseursTri;
    TKtPopupMenu* FMenuTris = nullptr;
    int32_t FColonneMenuTris = 0;
    // Set while the keys are made again from stored columns: the display table is not told
    // to sort for each of them.
    bool FEvenementsTriSuspendus = false;
    // While the display table sorts again: its change notices leave the captions alone.
    bool FTriEnCours = false;

    // Search panel
public:
    // Open while the panel exists and shows.
    virtual bool RechercheAffichee() const;
    // The field's text; empty while the panel is closed.
    virtual String TexteRecherche() const;
    // Ctrl+F and the search button: the lines become the field's proposals, the panel shows
    // at the top right and takes the focus; nothing when there is no data row.
    virtual void OuvrirRecherche();
    // Nothing while closed. ARestaurer gives back the selection of the opening when the
    // search left none; the lines show again.
    virtual void FermerRecherche(bool ARestaurer);
    // The open search again over the current lines (after a re-sort or a reload).
    void RelancerRecherche();
    // The field's result: every row hidden but the results' rows and their ancestors' rows
    // (an empty text hides none).
    void FiltrerRecherche(const String& AText, TSearchResults* AResultats);
    // The field's chosen proposal: its row goes to the top and becomes the only selection.
    void AllerALaLigneTrouvee();
    // A row the open search hides (title rows never are).
    bool LigneMasqueeRecherche(int32_t ARow) const;
    // Made at the first opening, kept until the list goes.
    TKtSkinPanel* PanneauRecherche() const { return FPanelRecherche; }
    TKtSmartSearch* ChampRecherche() const;
    // The lines selected when the panel opened.
    const std::vector<Cardinal>& SelectionAvantRecherche() const {
        return FSelectionAvantRecherche;
    }

private:
    // The field as the list has it: its clear button leaves the clearing to the list.
    class TListeSmartSearch;
    // Whether the panel can open; fills the field's proposals.
    bool PreparerRecherche();
    // At the top right, its right edge at the vertical bar's.
    void PlacerPanneauRecherche();
    void OublierLignesMasquees();

    TKtSkinPanel* FPanelRecherche = nullptr;
    TListeSmartSearch* FChampRecherche = nullptr;
    std::vector<Cardinal> FSelectionAvantRecherche;
    // One entry per grid row while some are hidden; empty when none is.
    std::vector<uint8_t> FLignesMasquees;

    // Fixed right columns
public:
    // A fixed column at the right of the grid; it takes the grid's default column width
    // until a width is given to it. No screen of this system makes one: every rule on them
    // stays inert while the list of them is empty.
    class TypeFixedRightCol {
    public:
        TypeFixedRightCol(TKtCustomSkinListe* ASkinListe, TAbstractInfoColonne* AInfoColonne);
        int32_t ColWidth() const;
        // No longer the default; the list lays out.
        void SetColWidth(int32_t AValue);
        bool DefaultColWidth() const { return FDefaultColWidth; }
        // The description painted in the column (not owned).
        TAbstractInfoColonne* InfoColonne() const { return FInfoColonne; }
        int32_t FooterCellCnt() const { return FFooterCellCnt; }

    private:
        friend class TKtCustomSkinListe;
        TKorvaListe* FKorvaListe;
        TKtCustomSkinListe* FSkinListe;
        int32_t FColWidth = 0;
        TAbstractInfoColonne* FInfoColonne;
        int32_t FFooterCellCnt = 0;
        bool FDefaultColWidth = true;
    };

    int32_t NombreFixedRightCols() const { return int32_t(FFixedRightCols.size()); }
    TypeFixedRightCol* FixedRightCol(int32_t AIndice) const;
    // The widths of the fixed right columns that have a description.
    int32_t GetLargeurFixedRightCols() const;
    // The name of the column whose span holds X (grid coordinates): a fixed right column
    // right of where that part starts, else a displayed column; empty when none.
    String GetNomColonneAuPoint(int32_t X);
    // The painted cell of the fixed right part or of the fixed bottom rows under a point of
    // the grid, with its position; null with (-1, -1) when none (or none of those parts).
    TMetaInfosCell* GetMetaFixedRightCol(const TPoint& APoint, int32_t& ACol, int32_t& ARow);
    TMetaInfosCell* GetMetaFixedBottomRow(const TPoint& APoint, int32_t& ACol, int32_t& ARow);
    // At a new density, the fixed right columns off the default width scale their width
    // (the default one follows the grid's).
    void MettreAEchelleFixedRightCols(int32_t AM, int32_t AD);

protected:
    // For descendants that show such columns: the list lays out.
    TypeFixedRightCol* AjouterFixedRightCol(TAbstractInfoColonne* AInfoColonne);

private:
    std::vector<std::unique_ptr<TypeFixedRightCol>> FFixedRightCols;

    // Column layouts, chooser and width spreading
public:
    // Applies a stored layout, inside a batch. AOptions (bit flags): 1 positions, 2 widths
    // (only with goColSizing), 4 visibility, 8 Autorisee, 16 editable, 32 sort keys, 64 the
    // smallest rank for moving, 128 grouping levels. True when the store knew one of the
    // list's columns; positions, visibility and the rank and levels need that.
    bool ChargerColonnes(IPersistanceColonnes* APersistance, int32_t AOptions);
    // The grid writes its layout with the same options.
    void SauverColonnes(IPersistanceColonnes* APersistance, int32_t AOptions);
    // The column chooser, modal, for the list's form: offered only while both instantiator
    // holders are set. True when the user confirmed; the chosen layout is then applied and
    // AValeur takes the chooser's value. With AAvecDefaut the chooser's default command puts
    // the columns back as declared, unless OnActionPersoColonne (pcParDefaut) answers true.
    bool PersonnaliserColonnes(const std::vector<String>& ANomsFixes,
                               const std::vector<String>& ANomsCaches,
                               const std::vector<String>& ANomsPalette,
                               const std::vector<String>& ANomsCumulables, int32_t& AValeur,
                               int32_t AParametre, int32_t AOptionFiche, bool AAvecDefaut);
    // What the chooser shows of each column, sorted as the chooser lists them.
    std::vector<TypeDescriptifColonne> DecrireColonnes(const std::vector<String>& ANomsFixes,
                                                       const std::vector<String>& ANomsCaches,
                                                       const std::vector<String>& ANomsPalette,
                                                       const std::vector<String>& ANomsCumulables,
                                                       bool& AAvecLibellesCourts,
                                                       int32_t& ANombreVisibles);
    // Keeps each grid column's natural width (its widest content) in FLargeursNaturelles:
    // the list's width for them, at least what its horizontal bar needs.
    int32_t GetLargeurNaturelle();
    // The list's width spread over its columns in proportion to their natural widths; a
    // column whose share is below its minimum keeps its minimum and the others share the
    // rest; the rounding leftover goes to the first column that takes it.
    void AjusterLargeursColonnes();
    const std::vector<int32_t>& LargeursNaturelles() const { return FLargeursNaturelles; }

private:
    // The chooser's default: the columns in the order they were added, each shown.
    void RetablirColonnesDeclarees();
    // The titles of the column groups over a column, each followed by " > ".
    String CheminGroupesColonne(const String& ANom);

    // Interaction
public:
    // The list's own keys, after OnKeyDown: Ctrl takes the hover again, Esc closes the search
    // panel; Ctrl+A (spreadsheet mode), Ctrl+C, Ctrl+Shift+C, Ctrl+F, and the zoom keys
    // Ctrl+0, Ctrl with the keypad's + and - (not while a cell is edited in place). A key
    // acted on becomes 0.
    void ToucheListe(uint16_t& AKey, TShiftState AShift);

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

    // Spreadsheet mode, copy and export, display-table viewer
public:
    // The mode itself (nothing when on already): a statistics source over the grid, the
    // options saved, then cell and range selection with only the drag, creation, deletion,
    // change and drop options kept, multi-selection and fixed-column selection added; the
    // list lays out with its header margins and OnPostResize fires.
    void EntrerModeTableur();
    // Nothing while the mode is off or its statistics form is open. The source goes, every
    // column loses its statistics and marks; unless the list is being destroyed the cell
    // selection is emptied, the saved options come back and the list lays out.
    void QuitterModeTableur();
    // With the component holder and no statistics form open: the mode, then its form from
    // the statistics factory, placed at the list's top right corner and shown; closing it
    // leaves the mode.
    void ActiverModeTableur();
    // The statistics form closed and released (when open), then the mode left.
    void DesactiverModeTableur(TObject* ASender);
    bool EstModeTableur() const override { return FModeTableur; }
    TGenStatsObject* SourceStatistiques() const { return FSourceStatistiques.Get(); }
    IWindowForm* FicheStatistiques() const { return FFicheStatistiques.Get(); }
    // The grid's selection of cells starts (ATerminee false) or ends: the statistics window
    // empties and waits, or gets the selected cells through the source and shows them.
    void SignalerSelectionStatistiques(bool ATerminee);
    IKtForm* FicheVisuTableAff() const { return FFicheVisuTableAff.Get(); }
    TListOptions OptionsAvantTableur() const { return FOptionsAvantTableur; }
    TOrmelOptions OrmelOptionsAvantTableur() const { return FOrmelOptionsAvantTableur; }
    // Ctrl+C and Ctrl+Shift+C: the selection, or with AToutLaListe every line.
    virtual void CopierDansPressePapier(bool AToutLaListe) { CopierListe(!AToutLaListe); }
    // The display-table viewer brought to the front, or made (with the component holder)
    // at the list's top right corner; it is told the article of the first selected line at
    // each change of the selection, and it may point the list at an article.
    void AfficherVisuTableAff();

    // The header margins (0 outside the mode): two blanks and the row count wide, 1.2 cumul
    // buttons high.
    int32_t MargeGaucheTableur();
    int32_t MargeHautTableur() const;
    // The line numbers left of the rows and the column letters above the columns, with a
    // band on the side of the grid where a selected cell lies.
    void PeindreEntetesTableur(TCanvas& ACanvas);
    // A header under a point of the list: the grid column (AColonne true) or row it heads;
    // -1 when the point is on no header.
    int32_t EnteteAuPoint(int32_t X, int32_t Y, bool& AColonne);

protected:
    // The margins' mouse: the corner selects every cell, a header its column or row (Ctrl
    // toggles, Shift extends), a drag over headers extends the selection; then the events.
    void MouseDown(TMouseButton AButton, TShiftState AShift, int32_t X, int32_t Y) override;
    void MouseMove(TShiftState AShift, int32_t X, int32_t Y) override;
    void MouseUp(TMouseButton AButton, TShiftState AShift, int32_t X, int32_t Y) override;

private:
    friend class THandlerEventFicheVisuTableAff;
    // The screen point of the list's top right corner (past the grid or the vertical bar).
    TPoint CoinHautDroitEcran();
    void LegendeModeTableur(bool AActif);
    // The viewer's handler: the line of article ANumero alone selected and shown.
    bool SelectionnerArticle(Cardinal ANumero);
    void InformerVisuTableAff();
    // The selection extended over the headers from the first hovered one to AEntete.
    void EtendreSelectionEntetes(int32_t AEntete, bool AColonne);
    void FermerFiches();
    // The viewer's handler, told to forget the list.
    void OublierGestionnaireVisu();

    bool FModeTableur = false;
    Ref<TGenStatsObject> FSourceStatistiques;
    Ref<IWindowForm> FFicheStatistiques;
    Ref<IFicheStats> FStatistiques;
    Ref<IKtForm> FFicheVisuTableAff;
    Ref<IHandlerEventFicheVisuTableAff> FGestionnaireVisu;
    TListOptions FOptionsAvantTableur;
    TOrmelOptions FOrmelOptionsAvantTableur;
    // The header under the mouse (grid column, or row when not a column), and the first one
    // of a header drag; -1 none.
    int32_t FEnteteSurvole = -1;
    bool FEnteteSurvoleColonne = false;
    int32_t FDernierEnteteSurvole = -1;
    bool FDernierEnteteSurvoleColonne = false;
    int32_t FPremierEnteteSurvole = -1;
    // The corner's hover was shown once since the mouse came over it.
    bool FCoinSurvole = false;

    // --- drag and drop ---
public:
    // A removal dragged out of the grid and dropped outside it: the owner confirms before
    // SurSuppression runs (Sender: the list, the cell the drag started from); without a
    // handler nothing is removed.
    TRequeteEvent SurConfirmerSuppressionGlisser;
    // The drag object of the drag infos and drop infos being told (their first integer
    // carries no object): the handlers set its acceptance, action, line and rectangle.
    TDragControlKorva* ObjetGlisserEnCours() const { return FObjetGlisserEnCours; }

private:
    TDragControlKorva* FObjetGlisserEnCours = nullptr;
};

// The class forms declare.
class TKtSkinListe : public TKtCustomSkinListe {
    KT_CLASSE(TKtSkinListe, TKtCustomSkinListe)
public:
    using TKtCustomSkinListe::TKtCustomSkinListe;
};
