#include "lists/grid/KorvaListe.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "lists/data/CanvasExportCSV.h"
#include "lists/data/XiObj.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/grid/PeintureListe.h"
#include "platform/rtl/Arrondi.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Images.h"

#include <algorithm>
#include <memory>

KT_DEFINIR_CLASSE(TKorvaListe, TCustomControl, ISelectionManagerListe, IDrawControlManager)

using namespace TaillesListe;

TKorvaListe::TKorvaListe(TComponent* AOwner) : TCustomControl(AOwner) {
    Initialiser();
}

TKorvaListe::TKorvaListe(TKtCustomSkinListe* AListe)
    : TKorvaListe(static_cast<TComponent*>(nullptr)) {
    FSkinListe = AListe;
}

TKorvaListe::~TKorvaListe() {
    // The display table outlives the grid at times: it must not call back into it.
    if (FInterfaceur) DelierInterfaceur();
}

void TKorvaListe::SetInterfaceur(IInterfaceurListe* AInterfaceur) {
    if (FInterfaceur) DelierInterfaceur();
    FInterfaceur = AInterfaceur;
    if (FInterfaceur) {
        FInterfaceur->SetSurModification(
            TSurModificationTableAff::De<&TKorvaListe::SurModificationTable>(this));
        FInterfaceur->SetSurDestruction(
            TSurDestructionTableAff::De<&TKorvaListe::SurDestructionTable>(this));
        FInterfaceur->SetDrawControlManager(this);
        FInterfaceur->SetSelectionManager(this);
    }
    InterfaceurChange();
}

void TKorvaListe::DelierInterfaceur() {
    // Held locally so that the release comes last, after every handler is cleared.
    Ref<IInterfaceurListe> interfaceur = FInterfaceur;
    interfaceur->SetSelectionManager(nullptr);
    interfaceur->SetDrawControlManager(nullptr);
    interfaceur->SetSurModification(TSurModificationTableAff());
    interfaceur->SetSurDestruction(TSurDestructionTableAff());
    FInterfaceur = nullptr;
}

void TKorvaListe::SurModificationTable(const std::vector<Cardinal>& /*ANumeros*/, uint8_t AGenre) {
    if (AGenre != GenresModificationListe::cModification && RechercheVisible())
        FermerRecherche(false);
    ContenuChange();
}

void TKorvaListe::SurDestructionTable(TObject* /*ATable*/) {
    if (FInterfaceur) DelierInterfaceur();
}

void TKorvaListe::AjouterLignesSelection(const TypeEnsemble<Cardinal>& ALignes) {
    for (int32_t i = 0; i < ALignes.Nombre(); ++i)
        FSelection.Ajouter(ALignes.GetElement(i));
    Repeindre();
}

void TKorvaListe::RowCountChanged() {
    if (FInterfaceur && FInterfaceur->AvecSelectionParReference())
        FInterfaceur->ActualiserSelection();
}

void TKorvaListe::Initialiser() {
    FBitmap = std::make_unique<TBitmap>();
    FPeintres = std::make_unique<TPeintresCellules>(*this);
    FFixedColor = KtJeuxCouleurs::CouleurFond();
    SetColor(FFixedColor);
    FCouleurFond = FFixedColor;
    FCouleurTrait = KtJeuxCouleurs::CouleurTrait();
    FCouleurTraitFixe = FCouleurTrait;
    FOrmelOptions = {AvecMultiSelec};
    FOptions = {goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goThumbTracking};
    SetTabStop(true);
    SetBounds(Left(), Top(), FColCount * FDefaultColWidth, FRowCount * FDefaultRowHeight);
    FTopLeft = {-1, -1};
    InitialiserTopLeft();
}

int32_t TKorvaListe::HauteurLigneNiveau(uint8_t ANiveau, int32_t ADpi) {
    static constexpr int32_t kHauteurs[] = {18, 22, 26};
    return int32_t(int64_t(kHauteurs[std::min<uint8_t>(ANiveau, 2)]) * ADpi / 96);
}

void TKorvaListe::Repeindre() {
    Invalidate();
}

namespace {

// The in-cell controls are windows of their own: they repaint with the grid.
void InvaliderEnfantsFenetres(const TWinControl& AParent) {
    for (int32_t i = 0; i < AParent.ControlCount(); ++i)
        if (auto* enfant = dynamic_cast<TWinControl*>(AParent.Controls(i))) {
            enfant->Invalidate();
            InvaliderEnfantsFenetres(*enfant);
        }
}

} // namespace

void TKorvaListe::Invalidate() {
    if (FMiseAJourBloquee) return;
    inherited::Invalidate();
    InvaliderEnfantsFenetres(*this);
}

// --- size model ---

void TKorvaListe::SetColCount(int32_t N) {
    if (N == FColCount) return;
    if (N == 0)
        FFixedCols = 0;
    else if (N < 0)
        N = 1;
    if (N <= FFixedCols) FFixedCols = std::max(0, N - 1);
    ChangeSize(N, FRowCount, false);
}

void TKorvaListe::SetRowCount(int32_t N) {
    if (N == FRowCount) return;
    N = std::max(N, 1);
    if (N < FFixedRows) FFixedRows = N;
    ChangeSize(FColCount, N, true);
}

void TKorvaListe::SetFixedCols(int32_t N) {
    if (N == FFixedCols) return;
    FFixedCols = std::max(N, 0);
    if (FColCount < FFixedCols) SetColCount(FFixedCols);
    InitialiserTopLeft();
    Repeindre();
}

void TKorvaListe::SetFixedRows(int32_t N) {
    if (N == FFixedRows) return;
    FFixedRows = std::max(N, 0);
    if (FRowCount < FFixedRows) SetRowCount(FFixedRows);
    InitialiserTopLeft();
    Repeindre();
}

int32_t TKorvaListe::GetColWidth(int32_t ACol) const {
    return Taille(FColWidths, ACol, FDefaultColWidth);
}

int32_t TKorvaListe::GetRowHeight(int32_t ARow) const {
    return Taille(FRowHeights, ARow, FDefaultRowHeight);
}

int64_t TKorvaListe::SommeLargeurs() const {
    return SommeTailles(FColWidths, 0, FColCount, FDefaultColWidth);
}

int64_t TKorvaListe::SommeHauteurs() const {
    return SommeTailles(FRowHeights, 0, FRowCount, FDefaultRowHeight);
}

void TKorvaListe::SetColWidth(int32_t ACol, int32_t AWidth) {
    // The index is checked before the array is made, so a refusal changes nothing.
    if (ACol < 0 || ACol >= FColCount) throw EInvalidListOperation(RS_IndiceGrilleHorsLimites);
    if (FColWidths.empty()) AjusterTailles(FColWidths, FColCount, FDefaultColWidth);
    FColWidths[size_t(ACol) + 1] = std::max(AWidth, FDefaultMinColWidth);
    if (FMiseAJourBloquee) {
        FChangementsDifferes |= kLargeursColonnes;
        return;
    }
    ReporterLargeursColonnes();
    Repeindre();
}

void TKorvaListe::SetRowHeight(int32_t ARow, int32_t AHeight) {
    if (ARow < 0 || ARow >= FRowCount) throw EInvalidListOperation(RS_IndiceGrilleHorsLimites);
    if (FRowHeights.empty()) AjusterTailles(FRowHeights, FRowCount, FDefaultRowHeight);
    FRowHeights[size_t(ARow) + 1] = AHeight;
    if (FMiseAJourBloquee) {
        FChangementsDifferes |= kHauteursLignes;
        return;
    }
    RowHeightsChanged();
    Repeindre();
}

void TKorvaListe::SetDefaultColWidth(int32_t W) {
    TypeTailles().swap(FColWidths);
    FDefaultColWidth = std::max(W, FDefaultMinColWidth);
    if (FMiseAJourBloquee) {
        FChangementsDifferes |= kLargeursColonnes;
        return;
    }
    ReporterLargeursColonnes();
    Repeindre();
}

void TKorvaListe::SetDefaultRowHeight(int32_t H) {
    TypeTailles().swap(FRowHeights);
    FDefaultRowHeight = H;
    if (FMiseAJourBloquee) {
        FChangementsDifferes |= kHauteursLignes;
        return;
    }
    RowHeightsChanged();
    Repeindre();
}

void TKorvaListe::SetDefaultMinColWidth(int32_t W) {
    if (W == FDefaultMinColWidth) return;
    if (FColWidths.empty()) AjusterTailles(FColWidths, FColCount, FDefaultColWidth);
    FDefaultMinColWidth = W;
    FDefaultColWidth = std::max(FDefaultColWidth, W);
    for (size_t i = 1; i < FColWidths.size(); ++i)
        FColWidths[i] = std::max(FColWidths[i], W);
    ReporterLargeursColonnes();
    Repeindre();
}

void TKorvaListe::SetListLineWidth(int32_t W) {
    if (W == FListLineWidth) return;
    FListLineWidth = W;
    Repeindre();
}

void TKorvaListe::SetCouleurLigneCreation(TColor C) {
    if (C == FCouleurLigneCreation) return;
    FCouleurLigneCreation = C;
    Repeindre();
}

void TKorvaListe::SetOptions(TListOptions O) {
    if (O == FOptions) return;
    if (O.Contient(goCellSelect) && !FOptions.Contient(goCellSelect)) {
        // The line selection is emptied by the selection's own unit once it exists.
    } else if (!O.Contient(goCellSelect) && FOptions.Contient(goCellSelect))
        FCellsSelection.clear();
    FOptions = O;
    Repeindre();
}

void TKorvaListe::SetOrmelOptions(TOrmelOptions O) {
    if (O == FOrmelOptions) return;
    if (O.Contient(SansSelection)) O.Exclure(AvecMultiSelec);
    if (O.Contient(AvecCreation) && !FOrmelOptions.Contient(AvecCreation) && FFixedRows == 0)
        SetFixedRows(1);
    FOrmelOptions = O;
}

bool TKorvaListe::EstEditable() const {
    return FOrmelOptions.Contient(AvecCreation) || FOrmelOptions.Contient(AvecModification);
}

void TKorvaListe::SetLeftCol(int32_t C) {
    if (C != FTopLeft.X) MoveTopLeft(C, FTopLeft.Y);
}

void TKorvaListe::SetTopRow(int32_t R) {
    if (R != FTopLeft.Y) MoveTopLeft(FTopLeft.X, R);
}

void TKorvaListe::SetCurrent(int32_t ACol, int32_t ARow) {
    if (ACol >= 0 && ACol < FColCount && ARow >= 0 && ARow < FRowCount) FCurrent = {ACol, ARow};
}

void TKorvaListe::SuivreTaille(int32_t /*AOldColCount*/, int32_t /*AOldRowCount*/) {
    const auto dedans = [](int32_t v, int32_t bas, int32_t nombre) {
        return std::clamp(v, bas, std::max(bas, nombre - 1));
    };
    const TListCoord topLeft{dedans(FTopLeft.X, FFixedCols, FColCount),
                             dedans(FTopLeft.Y, FFixedRows, FRowCount)};
    FCurrent = {dedans(FCurrent.X, 0, FColCount), dedans(FCurrent.Y, 0, FRowCount)};
    if (!(topLeft == FTopLeft)) MoveTopLeft(topLeft.X, topLeft.Y);
}

namespace {

// Resizes a size array that exists, keeping the entries it cuts so that they can be put back.
class TAjustementReversible {
public:
    TAjustementReversible(TypeTailles& ATailles, int32_t ADefaut)
        : FTailles(ATailles), FDefaut(ADefaut), FAncienNombre(NombreTailles(ATailles)) {}

    void Ajuster(int32_t ANouveauNombre) {
        if (FTailles.empty()) return;
        if (ANouveauNombre < FAncienNombre)
            FCoupees.assign(FTailles.begin() + ANouveauNombre + 1, FTailles.end());
        AjusterTailles(FTailles, ANouveauNombre, FDefaut);
    }
    // Back to the old count and values. Cut entries come back within the capacity that the
    // array kept; entries added are dropped.
    void Annuler() noexcept {
        if (FAncienNombre == 0) {
            TypeTailles().swap(FTailles);
            return;
        }
        const int32_t garde = std::min(NombreTailles(FTailles), FAncienNombre);
        FTailles.resize(size_t(garde) + 1);
        FTailles.insert(FTailles.end(), FCoupees.begin(), FCoupees.end());
        FTailles.resize(size_t(FAncienNombre) + 1, FDefaut);
        FTailles[0] = FAncienNombre;
    }

private:
    TypeTailles& FTailles;
    int32_t FDefaut;
    int32_t FAncienNombre;
    TypeTailles FCoupees;
};

} // namespace

void TKorvaListe::ChangeSize(int32_t ANewColCount, int32_t ANewRowCount,
                             bool /*AGarderSelection*/) {
    ContenuChange();
    if (!FInterfaceur) FermerRecherche(ANewRowCount == FRowCount);
    const int32_t oldCols = FColCount, oldRows = FRowCount;
    const int32_t oldFixedCols = FFixedCols, oldFixedRows = FFixedRows;
    const TListCoord oldTopLeft = FTopLeft, oldCurrent = FCurrent;
    TAjustementReversible largeurs(FColWidths, FDefaultColWidth);
    TAjustementReversible hauteurs(FRowHeights, FDefaultRowHeight);
    try {
        FColCount = ANewColCount;
        FRowCount = ANewRowCount;
        FFixedCols = std::min(FFixedCols, FColCount);
        if (FRowCount != oldRows) RowCountChanging();
        FFixedRows = std::min(FFixedRows, FRowCount);
        largeurs.Ajuster(FColCount);
        hauteurs.Ajuster(FRowCount);
        Repeindre();
        SuivreTaille(oldCols, oldRows);
        if (FRowCount != oldRows) RowCountChanged();
        // Keeping the selection across the change is the selection's unit's part.
    } catch (...) {
        FColCount = oldCols;
        FRowCount = oldRows;
        FFixedCols = oldFixedCols;
        FFixedRows = oldFixedRows;
        largeurs.Annuler();
        hauteurs.Annuler();
        FTopLeft = oldTopLeft;
        FCurrent = oldCurrent;
        Repeindre();
        throw;
    }
    Repeindre();
}

void TKorvaListe::InitialiserTopLeft() {
    if (ComponentState().Contient(csDestroying)) return;
    const TListCoord origine{FFixedCols, FFixedRows};
    if (!(FTopLeft == origine)) {
        FTopLeft = origine;
        FCurrent = origine;
        TopLeftChanged();
    }
}

void TKorvaListe::MoveTopLeft(int32_t ALeft, int32_t ATop) {
    const TListCoord nouveau{ALeft, ATop};
    if (nouveau == FTopLeft) return;
    const TListCoord ancien = FTopLeft;
    FTopLeft = nouveau;
    PreTopLeftChanged(ancien, nouveau);
    Repeindre();
    TopLeftChanged();
}

// --- update hold ---

void TKorvaListe::BeginUpdateColonnes() {
    if (FMiseAJourBloquee) return;
    FMiseAJourBloquee = true;
    FChangementsDifferes = 0;
}

void TKorvaListe::EndUpdateColonnes() {
    if (!FMiseAJourBloquee) return;
    FMiseAJourBloquee = false;
    const uint8_t notes = FChangementsDifferes;
    FChangementsDifferes = 0;
    if (notes & kLargeursColonnes) ReporterLargeursColonnes();
    if (notes & kHauteursLignes) RowHeightsChanged();
    if (notes & kListeColonnes) {
        MettreEnPageColonnes();
        InitialiserTopLeft();
    }
    Repeindre();
}

// --- DPI and zoom ---

void TKorvaListe::ChangeScale(int32_t AM, int32_t AD) {
    inherited::ChangeScale(AM, AD);
    // The layout is held during the change and released at its end, even when a step raises;
    // inside a hold opened by a caller, the changes stay noted for that hold.
    const bool dejaBloquee = FMiseAJourBloquee;
    const uint8_t notesExterieures = FChangementsDifferes;
    BeginUpdateColonnes();
    const auto finir = [&] {
        FEchelleAppliquee = true;
        if (dejaBloquee)
            FChangementsDifferes |= notesExterieures;
        else
            EndUpdateColonnes();
    };
    try {
        if (!FOptions.Contient(goRowSizing)) {
            ReinitialiserZoom(false);
            for (size_t i = 1; i < FRowHeights.size(); ++i)
                FRowHeights[i] = MulDiv(FRowHeights[i], AM, AD);
            FDefaultRowHeight = MulDiv(FDefaultRowHeight, AM, AD);
            FHauteurTitre = MulDiv(FHauteurTitre, AM, AD);
            FHauteurGroupeColonnes = MulDiv(FHauteurGroupeColonnes, AM, AD);
            FLargeurSeparateur = MulDiv(FLargeurSeparateur, AM, AD);
            FChangementsDifferes |= kHauteursLignes;
        }
        if (FOptions.Contient(goColSizing))
            AppliquerLargeursDescriptionsAuDPI();
        else {
            for (size_t i = 1; i < FColWidths.size(); ++i)
                FColWidths[i] = MulDiv(FColWidths[i], AM, AD);
            FDefaultColWidth = MulDiv(FDefaultColWidth, AM, AD);
            FChangementsDifferes |= kLargeursColonnes;
        }
    } catch (...) {
        finir();
        throw;
    }
    finir();
}

bool TKorvaListe::BarreVerticaleVisible() const {
    return FSkinListe != nullptr;
}

void TKorvaListe::Zoomer(int32_t ADelta) {
    if (!FAvecZoom || !BarreVerticaleVisible()) return;
    if (FZoom == kZoomMin) ReinitialiserZoom(false);
    const int32_t niveau =
        int32_t(std::clamp<int64_t>(int64_t(ADelta) + FZoom, kZoomMin, kZoomMax));
    if (niveau == FZoom) return;
    FZoom = niveau;
    CalculerFacteursZoom();
    ZoomApplique();
    Repeindre();
}

void TKorvaListe::CalculerFacteursZoom() {
    // The factors come from the font's own metrics: "0" at the base size and at the zoomed one.
    TCanvas mesure;
    KtJeuxCouleurs::InitialiserPolice(mesure.Font(), {}, kTaillePoliceBase, clWindowText);
    mesure.Font()->SetPixelsPerInch(CurrentPPI());
    mesure.Font()->SetSize(kTaillePoliceBase);
    const TSize a = mesure.TextExtent(u"0");
    mesure.Font()->SetSize(kTaillePoliceBase + FZoom - 1);
    const TSize b = mesure.TextExtent(u"0");
    if (a.cx <= 0 || a.cy <= 0) {
        FFacteurZoom = FFacteurZoomLignesHautes = 1.0;
        AccorderPeintres();
        return;
    }
    FFacteurZoom = double(b.cy) / a.cy;
    FFacteurZoomLignesHautes = FFacteurZoom * double(b.cx) / a.cx;
    AccorderPeintres();
}

void TKorvaListe::AccorderPeintres() {
    FPeintres->FFacteurZoom = FFacteurZoom;
    FPeintres->FTailleChiffre = FTailleChiffre;
}

void TKorvaListe::ReinitialiserZoom(bool ARepeindre) {
    if (FZoom == kZoomMin && FTailleChiffre.cy != 0) return;
    FZoom = kZoomMin;
    TCanvas mesure;
    KtJeuxCouleurs::InitialiserPolice(mesure.Font(), {}, kTaillePoliceBase, clWindowText);
    mesure.Font()->SetPixelsPerInch(CurrentPPI());
    mesure.Font()->SetSize(kTaillePoliceBase);
    FTailleChiffre = mesure.TextExtent(u"0");
    FFacteurZoom = FFacteurZoomLignesHautes = 1.0;
    // The cell margin is 4 px at 96 dpi, at zoom level 1 here.
    FHauteurMiniZoom = 2 * (MulDiv(4, CurrentPPI(), 96) + FTailleBoutonCumul);
    AccorderPeintres();
    if (ARepeindre) Repeindre();
}

// --- canvas, creation line, wheel ---

TCanvas* TKorvaListe::GetCanvas() {
    if (FCanvasExport) return FCanvasExport;
    if (FCanvasSubstitut) return FCanvasSubstitut;
    return FBitmap->Canvas();
}

bool TKorvaListe::SelectionActive() const {
    auto* moi = const_cast<TKorvaListe*>(this);
    return FEditionEnCours || moi->Focused() || (FSkinListe && FSkinListe->Focused());
}

void TKorvaListe::NoterZoneHint(bool APicto, const String& ATexte, const TRect& ARect) {
    FDrawHints.emplace_back().CreateHint(ATexte, ARect, APicto);
}

bool TKorvaListe::EstLigneCreation(const TListCoord& ACell) const {
    return FOrmelOptions.Contient(AvecCreation) && ACell.Y == FFixedRows - 1;
}

bool TKorvaListe::BarreVerticaleActive() const {
    return FSkinListe != nullptr;
}

int32_t TKorvaListe::TopRowMax() {
    // Walks up from the last row while the rows still fit under the fixed ones: O(visible
    // rows), whatever the row count.
    int64_t place = ClientHeight();
    for (int32_t r = 0; r < FFixedRows && place > 0; ++r)
        place -= GetRowHeight(r) + FListLineWidth;
    int32_t haut = FRowCount - 1;
    place -= GetRowHeight(haut) + FListLineWidth;
    while (haut > FFixedRows) {
        const int64_t h = GetRowHeight(haut - 1) + FListLineWidth;
        if (h > place) break;
        place -= h;
        --haut;
    }
    return std::max(haut, FFixedRows);
}

bool TKorvaListe::DoMouseWheel(TShiftState AShift, int32_t AWheelDelta, TPoint AMousePos) {
    if (inherited::DoMouseWheel(AShift, AWheelDelta, AMousePos) || FEditionEnCours) return true;
    const bool bas = AWheelDelta < 0;
    if (AShift.Contient(ssCtrl)) {
        Zoomer(bas ? -1 : +1);
        return true;
    }
    if (!BarreVerticaleActive()) return true;
    if (bas) {
        if (FTopLeft.Y < TopRowMax()) SetTopRow(FTopLeft.Y + 1);
    } else if (FTopLeft.Y > FFixedRows)
        SetTopRow(FTopLeft.Y - 1);
    return true;
}

// Painting

namespace {

// The grid, its display table and its owner as the paint structure's build reads them.
class TSourcePeintureGrille final : public ISourceStructPaint {
public:
    explicit TSourcePeintureGrille(TKorvaListe& AGrille) : FGrille(AGrille) {}

    TAbstractInfoColonne* ColonneVisible(int32_t ACol) override {
        return FGrille.ColonneVisiblePeinte(ACol);
    }
    TAbstractInfoColonne* ColonneFixeDroite(int32_t AIndex) override {
        return FGrille.InfoColonneFixedRightCol(AIndex);
    }
    bool ColonneFixeDroiteSurBas(int32_t AIndex) override {
        return FGrille.FixedRightColSurBas(AIndex);
    }
    Cardinal NumeroALaLigne(int32_t ALigne) override {
        IInterfaceurListe* interfaceur = FGrille.Interfaceur();
        TIndexComparaison_* index = interfaceur ? interfaceur->GetIndexAffichage() : nullptr;
        return index ? index->GetNumeroAuRang(ALigne) : 0;
    }
    bool InfoCumul(Cardinal ANumero, TypeInfoCumul& AInfo) override {
        IInterfaceurListe* interfaceur = FGrille.Interfaceur();
        return interfaceur && interfaceur->GetInfoCumul(ANumero, AInfo);
    }
    bool LigneSelectionnee(Cardinal ALigne) override {
        return FGrille.Selection().Contient(ALigne);
    }
    bool CelluleSelectionnee(const TListCoord& ACell) override {
        const auto& cellules = FGrille.CellsSelection();
        return std::find(cellules.begin(), cellules.end(), ACell) != cellules.end();
    }
    bool EstCelluleEnEdition(int32_t ACol, int32_t ARow) override {
        return FGrille.EstCelluleEnEdition(ACol, ARow);
    }
    TCanvas* CanvasMesure() override { return FGrille.GetCanvas(); }

private:
    TKorvaListe& FGrille;
};

} // namespace

bool TKorvaListe::EstCelluleEnEdition(int32_t /*ACol*/, int32_t /*ARow*/) const {
    return false;
}

TypeParametresStructPaint TKorvaListe::ParametresStructPaint() {
    // The owner's parts go back into the buffers of the previous paint.
    std::vector<int32_t> droite = std::move(FGeometriePeinture.LargeursFixesDroite);
    std::vector<int32_t> bas = std::move(FGeometriePeinture.HauteursFixesBas);
    FGeometriePeinture = GeometrieListe::GeometrieDe(*this);
    droite.clear();
    for (int32_t i = 0, n = NombreFixedRightCols(); i < n; ++i)
        droite.push_back(LargeurFixedRightCol(i));
    bas.clear();
    for (int32_t i = 0, n = NombreFixedBottomRows(); i < n; ++i)
        bas.push_back(GetHauteurFixedBottomRow(i));
    FGeometriePeinture.LargeursFixesDroite = std::move(droite);
    FGeometriePeinture.HauteursFixesBas = std::move(bas);
    FGeometriePeinture.AvecCreation = FOrmelOptions.Contient(AvecCreation);

    TypeParametresStructPaint p;
    p.Geometrie = &FGeometriePeinture;
    p.LargeurClient = ClientWidth();
    p.HauteurClient = ClientHeight();
    p.OrmelOptions = FOrmelOptions;
    p.Color = Color();
    p.FixedColor = FFixedColor;
    p.CouleurFond = FCouleurFond;
    p.CouleurTrait = FCouleurTrait;
    p.CouleurTraitFixe = FCouleurTraitFixe;
    p.CouleurLigneCreation = FCouleurLigneCreation;
    p.LargeurSeparateur = FLargeurSeparateur;
    p.EtatCellule = FEtatCellule;
    return p;
}

void TKorvaListe::ConstruireStructPaint() {
    const TypeParametresStructPaint p = ParametresStructPaint();
    TSourcePeintureGrille source(*this);
    FPeintres->PrendreCouleurSelection();
    StructPaintListe::ConstruireStructure(FStructPaint, p, source, *FPeintres);
}

void TKorvaListe::PeindreBitmap() {
    if (!FPoliceCellules || FZoomPoliceCellules != FZoom) {
        if (!FPoliceCellules) FPoliceCellules = std::make_unique<TFont>();
        KtJeuxCouleurs::InitialiserPolice(FPoliceCellules.get(), {}, kTaillePoliceBase + FZoom - 1,
                                          clWindowText);
        FPoliceCellules->SetPixelsPerInch(CurrentPPI());
        FPoliceCellules->SetSize(kTaillePoliceBase + FZoom - 1);
        FZoomPoliceCellules = FZoom;
    }
    // Nothing in the system sets the substitute: the pass starts without it.
    FCanvasSubstitut = nullptr;
    const TypeParametresStructPaint p = ParametresStructPaint();
    TSourcePeintureGrille source(*this);
    PeintureListe::PeindreListe(FStructPaint, p, source, *FPeintres, *FBitmap,
                                FPoliceCellules.get());
}

void TKorvaListe::Paint() {
    PeindreBitmap();
    if (FBitmap->Width() > 0 && FBitmap->Height() > 0) Canvas()->Draw(0, 0, FBitmap.get());
}
