#pragma once
// The grid window that draws and edits a list: its size model (counts, fixed parts, column
// widths and row heights with their defaults, first visible and current cells), its option
// sets, the update hold, DPI scaling and zoom. It keeps no cell values: lines come from a
// display table and cells from column descriptions, which the floors above bind.

#include "foundation/containers/GenericsEnsemble.h"
#include "lists/data/I_InterfaceurListe.h"
#include "lists/data/TypesListeKorva.h"
#include "lists/grid/GeometrieListe.h"
#include "lists/grid/PeintresCellules.h"
#include "lists/grid/StructPaintListe.h"
#include "lists/grid/TaillesListe.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/InterfacesComposants.h"

#include <cstdint>
#include <memory>
#include <vector>

class TAbstractInfoColonne;
class TBitmap;
class TCanvas;
class TFont;
class TCanvasExportCSV;
class TKtCustomSkinListe;

// The interfaces live on the grid itself and count no reference: the owner frees the grid.
class TKorvaListe : public TCustomControl,
                    public TInterfacesComposant,
                    public virtual ISelectionManagerListe,
                    public virtual IDrawControlManager,
                    public IGrillePeintre {
    KT_CLASSE(TKorvaListe, TCustomControl)
public:
    using TypeDrawHint = ::TypeDrawHint;
    using TGridCellsSelection = std::vector<TListCoord>;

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
    // The HTML documents' unit draws these; the grid alone draws nothing.
    void DessinerDocumentHtml(const String& /*AHtml*/, const TRect& /*ARect*/) override {}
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

    // Painting
    // The paint structure of the last paint (or build).
    TypeStructPaint& StructPaint() { return FStructPaint; }
    // The values a build of the paint structure reads at the current client size; they point
    // into the grid's own geometry of the paint.
    TypeParametresStructPaint ParametresStructPaint();
    // Builds the paint structure at the current client size, painting nothing.
    void ConstruireStructPaint();
    // Paints the grid into its off-screen bitmap (what Paint copies to the window).
    void PeindreBitmap();
    // The cell being edited in place; none until in-cell editing opens editors.
    bool EstCelluleEnEdition(int32_t ACol, int32_t ARow) const;
    // The visible column description of a grid column, null when none (until the grid's
    // column tables are merged).
    virtual TAbstractInfoColonne* ColonneVisiblePeinte(int32_t /*ACol*/) { return nullptr; }
    // The owner's fixed right columns and fixed bottom rows, as the grid's hooks declare them
    // (none by default): drop these five when the hooks are merged.
    virtual int32_t NombreFixedRightCols() { return 0; }
    virtual int32_t LargeurFixedRightCol(int32_t /*AIndice*/) { return 0; }
    virtual TAbstractInfoColonne* InfoColonneFixedRightCol(int32_t /*AIndice*/) { return nullptr; }
    virtual int32_t NombreFixedBottomRows() { return 0; }
    virtual int32_t GetHauteurFixedBottomRow(int32_t /*AIndice*/) { return 0; }
    // Whether the owner's fixed right column spans its fixed bottom rows (their corner).
    virtual bool FixedRightColSurBas(int32_t /*AIndice*/) { return false; }

protected:
    // Painting: the plain pass into the bitmap, then one copy to the window.
    void Paint() override;

    // Slots of the class, in their order.
    virtual void TopLeftChanged() {}
    virtual void RowCountChanging() {}
    // Hands a selection kept by reference line back to the grid; overriders call it last.
    virtual void RowCountChanged();
    virtual void PreTopLeftChanged(TListCoord /*AOld*/, TListCoord /*ANew*/) {}
    virtual bool EstEditable() const;
    virtual void RowHeightsChanged() {}
    // Hands the column widths to the column descriptions (the column tables do it).
    virtual void ReporterLargeursColonnes() {}
    // Lays the visible columns out again (the column tables do it).
    virtual void MettreEnPageColonnes() {}
    // Gives the visible columns whose width was not read from the column store their
    // description's default width at the new density (the column tables do it).
    virtual void AppliquerLargeursDescriptionsAuDPI() {}
    // Whether the owner's vertical bar shows: zooming needs it.
    virtual bool BarreVerticaleVisible() const;
    // Whether the owner's vertical bar is enabled: the wheel scrolls only then.
    virtual bool BarreVerticaleActive() const;
    // The largest top row that keeps the last row visible in the client height.
    virtual int32_t TopRowMax();
    // With Ctrl the wheel zooms; else it moves the top row by one row.
    bool DoMouseWheel(TShiftState AShift, int32_t AWheelDelta, TPoint AMousePos) override;
    // Keeps the first visible and current cells inside the grid after a change of counts.
    virtual void SuivreTaille(int32_t AOldColCount, int32_t AOldRowCount);
    // The owner lays the list out again after a zoom.
    virtual void ZoomApplique() {}

    // The owner hears that the content or the interfacer changed (the owner's unit binds
    // these to its layout, search panel and buttons).
    virtual void ContenuChange() {}
    virtual void InterfaceurChange() {}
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
    // The interfacer's binding.
    Ref<IInterfaceurListe> FInterfaceur;
    TypeEnsemble<Cardinal> FSelection;
    std::unique_ptr<TPeintresCellules> FPeintres;

    // Painting
    TypeStructPaint FStructPaint;
    // The geometry of the paint, kept so that the owner's parts reuse their buffers.
    TypeGrilleGeometrie FGeometriePeinture;
    // The cell font, made again when the zoom changes.
    std::unique_ptr<TFont> FPoliceCellules;
    int32_t FZoomPoliceCellules = 0;
};
