#include "lists/grid/KorvaListe.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "lists/data/CanvasExportCSV.h"
#include "lists/data/XiObj.h"
#include "lists/grid/GeometrieListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/rtl/Arrondi.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Images.h"

#include <algorithm>
#include <memory>

KT_DEFINIR_CLASSE(TKorvaListe, TCustomControl, ISaisieCustomEdition, ISelectionManagerListe,
                  IDrawControlManager, ICommandesDebug, IInfoDebug)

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

// --- slots and the owner's events ---

void TKorvaListe::TopLeftChanged() {
    if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TKorvaListe::RowCountChanging() {
    if (OnRowCountChanging) OnRowCountChanging(this);
}

void TKorvaListe::RowCountChanged() {
    if (OnRowCountChanged) OnRowCountChanged(this);
    if (FInterfaceur && FInterfaceur->AvecSelectionParReference())
        FInterfaceur->ActualiserSelection();
}

void TKorvaListe::PreTopLeftChanged(TListCoord AOld, TListCoord ANew) {
    if (OnPreTopLeftChanged) OnPreTopLeftChanged(this, AOld, ANew);
}

void TKorvaListe::RowHeightsChanged() {
    if (OnRowHeightsChanged) OnRowHeightsChanged(this);
}

bool TKorvaListe::DoCreation() {
    return SurCreation ? SurCreation(this) : false;
}

namespace {

// Inside an owner notification that may repaint; the flag drops and the grid repaints even
// when the handler raises.
class TEvenementListe {
public:
    TEvenementListe(bool& AFlag, TKorvaListe& AGrille) : FFlag(AFlag), FGrille(AGrille) {
        FFlag = true;
    }
    ~TEvenementListe() {
        FFlag = false;
        FGrille.Invalidate();
    }
    TEvenementListe(const TEvenementListe&) = delete;
    TEvenementListe& operator=(const TEvenementListe&) = delete;

private:
    bool& FFlag;
    TKorvaListe& FGrille;
};

} // namespace

void TKorvaListe::DoModification() {
    TEvenementListe evenement(FDansEvenementListe, *this);
    if (SurModification) SurModification(this);
}

void TKorvaListe::DoSuppression() {
    {
        TEvenementListe evenement(FDansEvenementListe, *this);
        if (SurSuppression) SurSuppression(this);
        ActualiserBoutons();
    }
    if (CanFocus()) SetFocus();
}

// --- requests ---

namespace {

bool Demander(const TRequeteEvent& ARequete, TObject* ASender, const TListCoord& ACell) {
    return !ARequete || ARequete(ASender, ACell);
}

} // namespace

bool TKorvaListe::AutoriserCreation(const TListCoord& ACell) {
    if (!EstLigneCreation(ACell) || RechercheVisible()) return false;
    return Demander(SurRequeteCreation, this, ACell);
}

bool TKorvaListe::AutoriserModification(const TListCoord& ACell) {
    if (!FOrmelOptions.Contient(AvecModification)) return false;
    return Demander(SurRequeteModification, this, ACell);
}

bool TKorvaListe::AutoriserSuppression(const TListCoord& ACell) {
    if (!FOrmelOptions.Contient(AvecSuppression) || ACell.Y < FFixedRows) return false;
    if (ACell.X < FFixedCols && !FOrmelOptions.Contient(AvecSelectionFixedCol)) return false;
    return Demander(SurRequeteSuppression, this, ACell);
}

bool TKorvaListe::AutoriserDeplacement(const TListCoord& ACell) {
    if (!FOrmelOptions.Contient(AvecDragDrop) || ACell.Y < FFixedRows || ACell.X < FFixedCols)
        return false;
    return Demander(SurRequeteDeplacement, this, ACell);
}

Cardinal TKorvaListe::NumeroDeLigne(int32_t ARow) {
    if (!FInterfaceur || ARow < FFixedRows || ARow >= FRowCount) return 0;
    TIndexComparaison_* index = FInterfaceur->GetIndexAffichage();
    return index ? index->GetNumeroAuRang(ARow - FFixedRows + 1) : 0;
}

bool TKorvaListe::Selectionnable(const TListCoord& ACell, bool AVerifierColonne, bool ADemander) {
    const bool hauteur = ACell.Y >= 0 && ACell.Y < FRowCount && GetRowHeight(ACell.Y) > 0;
    if (ModeTableur()) return hauteur;
    if (FOrmelOptions.Contient(SansSelection)) return false;
    if (!hauteur || ACell.Y < FFixedRows) return false;
    if (AVerifierColonne && ACell.X < FFixedCols && !FOrmelOptions.Contient(AvecSelectionFixedCol))
        return false;
    if (const Cardinal numero = NumeroDeLigne(ACell.Y)) {
        TypeInfoCumul cumul;
        const bool groupe =
            FInterfaceur->GetInfoCumul(numero, cumul) && cumul.FLevel < cumul.FLevelMax;
        const bool reponse = !groupe || cumul.OptionsCumul.Contient(ocSelectionnable);
        if (groupe) return reponse;
    }
    return !ADemander || Demander(SurRequeteSelection, this, ACell);
}

bool TKorvaListe::EstCelluleSelectionnable(const TListCoord& ACell, bool AVerifierColonne) {
    return Selectionnable(ACell, AVerifierColonne, true);
}

bool TKorvaListe::EstCelluleSelectionnableSansRequete(const TListCoord& ACell,
                                                      bool AVerifierColonne) {
    return Selectionnable(ACell, AVerifierColonne, false);
}

void TKorvaListe::SupprimerSelection() {
    if (FSelection.Nombre() == 0) return;
    // The first selected line, in the current column or the first scrolling one.
    const int32_t row = int32_t(FSelection.GetElement(0)) + FFixedRows - 1;
    if (AutoriserSuppression({std::max(FCurrent.X, FFixedCols), row})) DoSuppression();
}

void TKorvaListe::FinirEdition() {
    FEditionEnCours = false;
    FEditionEnChaine = false;
    FCelluleEditee = {-1, -1};
    FRectEdition = FRectEditionEcran = TRect{};
    Repeindre();
}

void TKorvaListe::FocaliserCellule(int32_t ACol, int32_t ARow) {
    SetCurrent(ACol, ARow);
}

void TKorvaListe::SuivreEditeur() {
    if (!FEditionEnCours) return;
    FRectEdition = CellRect(FCelluleEditee.X, FCelluleEditee.Y);
    FRectEditionEcran = FRectEdition;
    const TPoint origine = ClientOrigin();
    OffsetRect(FRectEditionEcran, origine.X, origine.Y);
}

// --- in-cell editing and debugging ---

void TKorvaListe::GetRectSaisie(TRect& ARect, const TRect& ARectCellule) {
    ARect = ARectCellule;
}

int32_t TKorvaListe::GetTaillePoliceSaisie() {
    return kTaillePoliceBase + FZoom - 1;
}

std::unique_ptr<TDbgCommandList> TKorvaListe::GetCommandesDebug() {
    return std::make_unique<TDbgCommandList>();
}

std::unique_ptr<TypeDicoDebug> TKorvaListe::GetInfosDebug(TypesDebugGenerique /*AGenres*/) {
    auto dico = std::make_unique<TypeDicoDebug>();
    dico->Ajouter(dgInfos, Format(u"<div>ColCount: %d RowCount: %d FixedCols: %d FixedRows: "
                                  u"%d</div><div>TopLeft: %d, %d Current: %d, %d</div>",
                                  {FColCount, FRowCount, FFixedCols, FFixedRows, FTopLeft.X,
                                   FTopLeft.Y, FCurrent.X, FCurrent.Y}));
    return dico;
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
    SuivreEditeur();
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

// --- geometry ---

TypeGrilleGeometrie TKorvaListe::Geometrie() {
    TypeGrilleGeometrie g;
    g.ColCount = FColCount;
    g.RowCount = FRowCount;
    g.FixedCols = FFixedCols;
    g.FixedRows = FFixedRows;
    g.ColWidths = &FColWidths;
    g.DefaultColWidth = FDefaultColWidth;
    g.RowHeights = &FRowHeights;
    g.DefaultRowHeight = FDefaultRowHeight;
    g.ListLineWidth = FListLineWidth;
    g.Options = FOptions;
    g.TopLeft = FTopLeft;
    g.HauteurControle = ClientHeight();
    // Only the fixed right columns that have a description take room.
    for (int32_t i = 0, n = NombreFixedRightCols(); i < n; ++i)
        if (TAbstractInfoColonne* colonne = InfoColonneFixedRightCol(i)) {
            g.LargeursFixesDroite.push_back(LargeurFixedRightCol(i));
            g.ColonnesFixesDroite.push_back(colonne);
        }
    for (int32_t i = 0, n = NombreFixedBottomRows(); i < n; ++i)
        g.HauteursFixesBas.push_back(GetHauteurFixedBottomRow(i));
    g.AvecCreation = FOrmelOptions.Contient(AvecCreation) && FFixedRows > 0;
    if (g.AvecCreation) g.HauteurLigneCreation = std::max(0, GetRowHeight(FFixedRows - 1));
    return g;
}

void TKorvaListe::CalcDrawInfoXY(TListOrmelDrawInfo& AInfo, int32_t AWidth, int32_t AHeight,
                                 int32_t AMode) {
    GeometrieListe::CalcDrawInfoXY(Geometrie(), AInfo, AWidth, AHeight, AMode);
}

void TKorvaListe::CalcDrawInfo(TListOrmelDrawInfo& AInfo) {
    CalcDrawInfoXY(AInfo, ClientWidth(), ClientHeight(), 2);
}

TRect TKorvaListe::CellRect(int32_t ACol, int32_t ARow, bool AAvecFusion) {
    return BoxRect(ACol, ARow, ACol, ARow, AAvecFusion);
}

TRect TKorvaListe::CellRect(const TListCoord& ACell, const TListOrmelDrawInfo& AInfo,
                            bool /*AAvecFusion*/) {
    if (ACell.X < 0 || ACell.Y < 0) return TRect{};
    return GeometrieListe::BoxRect(Geometrie(), AInfo, ACell.X, ACell.Y, ACell.X, ACell.Y, false,
                                   true);
}

TRect TKorvaListe::CellRectEcran(int32_t ACol, int32_t ARow, bool AAvecFusion) {
    TRect r = CellRect(ACol, ARow, AAvecFusion);
    const TPoint origine = ClientOrigin();
    OffsetRect(r, origine.X, origine.Y);
    return r;
}

TRect TKorvaListe::BoxRect(int32_t ACol1, int32_t ARow1, int32_t ACol2, int32_t ARow2,
                           bool /*AAvecFusion*/) {
    if (ACol2 < ACol1 || ARow2 < ARow1 || ACol1 < 0 || ARow1 < 0) return TRect{};
    const TypeGrilleGeometrie g = Geometrie();
    TListOrmelDrawInfo info;
    GeometrieListe::CalcDrawInfoXY(g, info, ClientWidth(), ClientHeight(), 0);
    return GeometrieListe::BoxRect(g, info, ACol1, ARow1, ACol2, ARow2, false, true);
}

uint8_t TKorvaListe::ZoneDuPoint(const TPoint& APoint) {
    TListOrmelDrawInfo info;
    CalcDrawInfoXY(info, ClientWidth(), ClientHeight(), 0);
    return GeometrieListe::ZoneDuPoint(info, APoint);
}

TListCoord TKorvaListe::CalcCoordFromPoint(int32_t X, int32_t Y) {
    const TypeGrilleGeometrie g = Geometrie();
    TListOrmelDrawInfo info;
    GeometrieListe::CalcDrawInfoXY(g, info, ClientWidth(), ClientHeight(), 0);
    return GeometrieListe::CalcCoordFromPoint(g, info, X, Y);
}

TypeZoneTaille TKorvaListe::ZoneTailleAuPoint(int32_t X, int32_t Y) {
    const TypeGrilleGeometrie g = Geometrie();
    TListOrmelDrawInfo info;
    GeometrieListe::CalcDrawInfoXY(g, info, ClientWidth(), ClientHeight(), 0);
    const bool colonnes = FOptions.Contient(goColSizing) || ComponentState().Contient(csDesigning);
    return GeometrieListe::ZoneTailleAuPoint(
        g, info, X, Y, colonnes, FOptions.Contient(goRowSizing), [this](int32_t ACol) {
            bool accepter = true;
            if (SurAutoriserChangerTailleColonne)
                SurAutoriserChangerTailleColonne(this, ACol, accepter);
            return accepter;
        });
}

void TKorvaListe::ClampInView(const TListCoord& ACell) {
    const TypeGrilleGeometrie g = Geometrie();
    TListOrmelDrawInfo info;
    GeometrieListe::CalcDrawInfoXY(g, info, ClientWidth(), ClientHeight(), 0);
    const TListCoord nouveau = GeometrieListe::ClampInView(g, info, ACell);
    if (nouveau == FTopLeft) return;
    const TListCoord ancien = FTopLeft;
    Update();
    FTopLeft = nouveau;
    PreTopLeftChanged(ancien, nouveau);
    Repeindre();
    TopLeftChanged();
    SuivreEditeur();
}

TAbstractInfoColonne* TKorvaListe::ColonneEnX(int32_t X) {
    return GeometrieListe::ColonneEnX(Geometrie(), X);
}

bool TKorvaListe::LigneSelectionnableSuivante(TListCoord& ACell) {
    int32_t r = ACell.Y + 1;
    while (r < FRowCount && !EstCelluleSelectionnable({ACell.X, r}, false))
        ++r;
    if (r >= FRowCount || GetRowHeight(r) <= 0) return false;
    ACell.Y = r;
    return true;
}

bool TKorvaListe::LigneSelectionnablePrecedente(TListCoord& ACell) {
    int32_t r = ACell.Y - 1;
    while (r >= FFixedRows && !EstCelluleSelectionnable({ACell.X, r}, false))
        --r;
    if (r < FFixedRows || GetRowHeight(r) <= 0) return false;
    ACell.Y = r;
    return true;
}
