#include "lists/grid/KtSkinListe.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtSkinData.h"
#include "CommunProduits/Affichage/base/RoutinesCouleurs.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/dialogs/KtPopupMenu.h"
#include "CommunProduits/Affichage/dialogs/MenuContextuel.h"
#include "foundation/text/FormaterEntierMilliers.h"
#include "lists/data/XiObj.h"
#include "lists/grid/InfoColonneGrille.h"
#include "platform/rtl/Arrondi.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"
#include "serialization/options/OptionsLibrairies.h"

#include <algorithm>
#include <climits>

KT_DEFINIR_CLASSE(TKorvaListeSkin, TKorvaListe)
KT_DEFINIR_CLASSE(TKtCustomSkinListe, TKtCustomSkinPanel, ISelectionManagerListe,
                  IDrawControlManager)
KT_DEFINIR_CLASSE(TKtSkinListe, TKtCustomSkinListe)

namespace {

int32_t Borne32(int64_t AValeur) {
    return int32_t(std::clamp<int64_t>(AValeur, INT32_MIN, INT32_MAX));
}

} // namespace

// --- the grid's owner binding -----------------------------------------------------------------

TKorvaListeSkin::TKorvaListeSkin(TKtCustomSkinListe* AListe) : TKorvaListe(AListe) {}

TKtCustomSkinListe* TKorvaListeSkin::Proprietaire() const {
    return SkinListe();
}

bool TKorvaListeSkin::SelectionActive() const {
    return TKorvaListe::SelectionActive() || Proprietaire()->Focused();
}

void TKorvaListeSkin::TopLeftChanged() {
    // The bars follow before the screen hears of it.
    TKtCustomSkinListe* l = Proprietaire();
    if (!l->EnMiseAJour() && l->FConstruite) l->MettreAJourAscenseurs();
    TKorvaListe::TopLeftChanged();
}

void TKorvaListeSkin::RowCountChanged() {
    TKtCustomSkinListe* l = Proprietaire();
    if (l->FConstruite) {
        l->MettreAJourBoutons();
        // With fixed bottom rows the grid ends with its rows: their count moves it.
        if (!l->FFixedBottomRows.empty())
            l->Disposer();
        else
            l->MettreAJourAscenseurs();
        l->MettreAJourLibelles();
    }
    TKorvaListe::RowCountChanged();
}

void TKorvaListeSkin::RowHeightsChanged() {
    TKtCustomSkinListe* l = Proprietaire();
    for (auto& r : l->FFixedBottomRows)
        if (r->FDefaultRowHeight) r->FRowHeight = DefaultRowHeight();
    TKorvaListe::RowHeightsChanged();
    l->Disposer();
}

int32_t TKorvaListeSkin::NombreFixedBottomRows() {
    return Proprietaire()->NombreFixedBottomRows();
}

int32_t TKorvaListeSkin::GetHauteurFixedBottomRow(int32_t AIndice) {
    return Proprietaire()->GetHauteurFixedBottomRow(AIndice);
}

bool TKorvaListeSkin::BarreVerticaleVisible() const {
    return Proprietaire()->AscenseurVerticalVisible();
}

bool TKorvaListeSkin::BarreVerticaleActive() const {
    TKtAscenseurVListe* v = Proprietaire()->AscenseurV();
    return v && v->Visible() && v->ScrollerActif();
}

void TKorvaListeSkin::ZoomApplique() {
    Proprietaire()->Disposer();
}

void TKorvaListeSkin::ActualiserBoutons() {
    Proprietaire()->MettreAJourBoutons();
}

void TKorvaListeSkin::ContenuChange() {
    if (Proprietaire()->FConstruite) Proprietaire()->MettreAJourLibelles();
}

void TKorvaListeSkin::InterfaceurChange() {
    if (Proprietaire()->FConstruite) Proprietaire()->MettreAJourBoutons();
}

bool TKorvaListeSkin::OuvrirLotProprietaire() {
    return Proprietaire()->BeginUpdate();
}

void TKorvaListeSkin::FermerLotProprietaire() {
    Proprietaire()->EndUpdate();
}

void TKorvaListeSkin::DoColWidthsChanged() {
    TKtCustomSkinListe* l = Proprietaire();
    l->MettreAJourAscenseurs();
    TKorvaListe::DoColWidthsChanged();
    l->Disposer();
}

void TKorvaListeSkin::DoColumnMoved(int32_t AOrigine, int32_t ACible) {
    Proprietaire()->Disposer();
    TKorvaListe::DoColumnMoved(AOrigine, ACible);
}

int32_t TKorvaListeSkin::RangMinDeplacement() {
    return Proprietaire()->GetRangMinDeplacement();
}

int32_t TKorvaListeSkin::NiveauCourant() {
    return Proprietaire()->GetNiveauCourant();
}

// --- the free zone ----------------------------------------------------------------------------

void TInfosZoneLibre::SetCaption(const String& AValue) {
    const String texte = plateforme::UnifierSautsDeLigne(AValue, u"\r\n");
    if (texte == FCaption) return;
    FCaption = texte;
    Relayer();
}

void TInfosZoneLibre::SetVisible(bool AValue) {
    if (AValue == FVisible) return;
    FVisible = AValue;
    Relayer();
}

void TInfosZoneLibre::Relayer() {
    if (FSkinListe && !FSkinListe->Detruit() && FSkinListe->Visible()) FSkinListe->Disposer();
}

// --- fixed bottom rows ------------------------------------------------------------------------

TKtCustomSkinListe::TypeFixedBottomRow::TypeFixedBottomRow(TKtCustomSkinListe* ASkinListe)
    : FKorvaListe(ASkinListe->Liste()), FSkinListe(ASkinListe) {}

int32_t TKtCustomSkinListe::TypeFixedBottomRow::RowHeight() const {
    const TKorvaListe& g = *FKorvaListe;
    if (FDefaultRowHeight) return Round(g.DefaultRowHeight() * g.FacteurZoom());
    const double z =
        FRowHeight < g.HauteurMiniZoom() ? g.FacteurZoom() : g.FacteurZoomLignesHautes();
    return int32_t(int64_t(Round(FRowHeight * z)) * g.CurrentPPI() / 96);
}

void TKtCustomSkinListe::TypeFixedBottomRow::SetRowHeight(int32_t AValue) {
    FDefaultRowHeight = false;
    FRowHeight = AValue;
    FSkinListe->Disposer();
}

// --- construction -----------------------------------------------------------------------------

TKtCustomSkinListe::TKtCustomSkinListe(TComponent* AOwner) : TKtCustomSkinPanel(AOwner) {
    FLargeurAscenseur = GetSystemMetricsForDpi(SM_CXVSCROLL, uint32_t(CurrentPPI())) + 2;
    FHauteurAscenseur = GetSystemMetricsForDpi(SM_CYHSCROLL, uint32_t(CurrentPPI())) + 2;
    // Held for the rest of the construction, which AfterConstruction ends.
    FEnMiseAJour = true;
}

void TKtCustomSkinListe::AfterConstruction() {
    TKtCustomSkinPanel::AfterConstruction();
    FListe = CreerListe();
    FListe->SetName(u"Liste");
    FListe->SetParent(this);
    AppliquerJeuCouleurs(KtJeuxCouleurs::JeuCouleursNeutre());

    FAscenseurV = Creer<TKtAscenseurVListe>(this, this);
    FAscenseurV->SetParent(this);
    FAscenseurH = Creer<TKtAscenseurHListe>(this, this);
    FAscenseurH->SetParent(this);
    FLibelleExtraction =
        std::make_unique<TInfosLibelle>(this, FAscenseurH, FAscenseurH->LabelExtraction());
    FLibelleSelection =
        std::make_unique<TInfosLibelle>(this, FAscenseurH, FAscenseurH->LabelSelection());
    FZoneLibre = std::make_unique<TInfosZoneLibre>(this);

    SetParentColor(false);
    SetColor(KtJeuxCouleurs::CouleurFondPanneau());
    SetShowHint(true);
    SetAvecBoutonExportCSV(true);
    FListe->SetCouleurLigneCreation(KtJeuxCouleurs::ModeSombre() ? TColor(0) : TColor(0xFFFFFF));
    SetBounds(Left(), Top(), FListe->Width(), FListe->Height());
    SetHauteurLignes(1);
    FListe->ReinitialiserZoom(false);
    FEnMiseAJour = false;
    FConstruite = true;
    FMisesAJourDifferees = 0;
    FAscenseurV->MettreAJourVisibilite();
    FAscenseurH->MettreAJourVisibilite();
    Disposer();
}

TKorvaListe* TKtCustomSkinListe::CreerListe() {
    return Creer<TKorvaListeSkin>(this);
}

TKtCustomSkinListe::~TKtCustomSkinListe() {
    FConstruite = false;
    // The grid first: the bars, labels and buttons it knows of go with the panel after.
    FreeAndNil(FListe);
    FMenuContextuelItems.reset();
    if (FMenuContextuelCree && PopupMenu() == FMenuContextuelCree) SetPopupMenu(nullptr);
    FreeAndNil(FMenuContextuelCree);
    FFixedBottomRows.clear();
    FLibelleExtraction.reset();
    FLibelleSelection.reset();
    FZoneLibre.reset();
}

bool TKtCustomSkinListe::Detruit() const {
    return ComponentState().Contient(csDestroying);
}

// --- colours ----------------------------------------------------------------------------------

void TKtCustomSkinListe::AppliquerJeuCouleurs(const TJeuxCouleurs& AJeu) {
    FListe->Peintres().AppliquerJeuCouleurs(AJeu);
    const TJeuxCouleurs& jeu = FListe->Peintres().JeuCouleurs();
    DoCouleursAppliquees(jeu, jeu);
}

void TKtCustomSkinListe::DoCouleursAppliquees(const TJeuxCouleurs&, const TJeuxCouleurs&) {}

void TKtCustomSkinListe::SkinDataInitialisees() {
    if (FListe) {
        TKtCustomSkinnable* skin = KtSkinInformations();
        if (TKtSkinData* donnees = skin ? skin->GetKtSkinData() : nullptr)
            AppliquerJeuCouleurs(donnees->JeuxCouleurs);
        FListe->Invalidate();
    }
    TKtCustomSkinPanel::SkinDataInitialisees();
}

void TKtCustomSkinListe::ApresPremiereCreationHandle() {
    TKtCustomSkinPanel::ApresPremiereCreationHandle();
    Disposer();
}

// --- batches ----------------------------------------------------------------------------------

bool TKtCustomSkinListe::BeginUpdate() {
    if (FEnMiseAJour) return false;
    FMisesAJourDifferees = 0;
    FEnMiseAJour = true;
    if (FListe) FListe->BeginUpdateColonnes();
    return true;
}

void TKtCustomSkinListe::EndUpdate() {
    if (FListe) FListe->EndUpdateColonnes();
    if (FListe)
        for (auto& r : FFixedBottomRows)
            if (r->FDefaultRowHeight) r->FRowHeight = FListe->DefaultRowHeight();
    if (!FFixedBottomRows.empty()) Invalidate();
    FEnMiseAJour = false;
    const uint8_t differees = FMisesAJourDifferees;
    FMisesAJourDifferees = 0;
    if (!FConstruite) return;
    if (differees & mdAscenseurs) {
        FAscenseurV->MettreAJourVisibilite();
        FAscenseurH->MettreAJourVisibilite();
    }
    if (differees & mdDisposition) Disposer();
    MettreAJourBoutons();
}

// --- layout -----------------------------------------------------------------------------------

bool TKtCustomSkinListe::AscenseurVerticalVisible() const {
    return FAscenseurV && FAscenseurV->Visible();
}

bool TKtCustomSkinListe::AscenseurHorizontalVisible() const {
    return FAscenseurH && FAscenseurH->Visible();
}

TScrollStyle TKtCustomSkinListe::ScrollBars() const {
    const bool v = FAscenseurV && FAscenseurV->Autorise();
    const bool h = FAscenseurH && FAscenseurH->Autorise();
    return v ? (h ? ssBoth : ssVertical) : (h ? ssHorizontal : ssNone);
}

void TKtCustomSkinListe::SetScrollBars(TScrollStyle AValue) {
    if (!FAscenseurV) return;
    const bool lot = BeginUpdate();
    FAscenseurV->SetAutorise(AValue == ssVertical || AValue == ssBoth);
    FAscenseurH->SetAutorise(AValue == ssHorizontal || AValue == ssBoth);
    FMisesAJourDifferees |= mdDisposition;
    if (lot) EndUpdate();
}

void TKtCustomSkinListe::SetAvecCadre(bool AValue) {
    if (AValue == FAvecCadre) return;
    FAvecCadre = AValue;
    Invalidate();
}

int32_t TKtCustomSkinListe::HauteurZoneLibre(int32_t ALargeur) {
    if (!FZoneLibre || !FZoneLibre->Visible() || FZoneLibre->Caption().empty() || !FListe) return 0;
    TCanvas mesure;
    mesure.Font()->Assign(FListe->Font());
    mesure.Font()->SetStyle(TFontStyles{fsBold});
    TRect r{0, 0, std::max(1, ALargeur - 2 * FListe->MargeCellule()), 0};
    DrawText(mesure, FZoneLibre->Caption(), r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    return std::max(int32_t(1.2 * r.Height()), int32_t(1.5 * FListe->DefaultRowHeight()));
}

void TKtCustomSkinListe::Disposer() {
    if (!FConstruite || Detruit()) return;
    if (FEnMiseAJour) {
        FMisesAJourDifferees |= mdDisposition;
        return;
    }
    // The grid's answers to the layout (its new size, its columns' widths) come back here.
    if (FEnDisposition) return;
    struct TGarde {
        bool& F;
        ~TGarde() { F = false; }
    } garde{FEnDisposition = true};
    TKorvaListe& g = *FListe;
    // No spreadsheet mode in this list: both margins are 0 and the grid sits at (1, 1).
    const int32_t margeGauche = 0;
    const int32_t margeHaut = 0;
    const bool avecV = FAscenseurV->Visible();
    const bool avecH = FAscenseurH->Visible();
    int32_t w = std::max(0, Width() - margeGauche - 1 - (avecV ? FLargeurAscenseur : 1));
    int32_t h = std::max(0, Height() - margeHaut - 1 - (avecH ? FHauteurAscenseur : 1));

    // Mode 1: the fixed bottom rows follow the rows instead of the bottom edge, so that the
    // grid can end with them.
    TListOrmelDrawInfo info;
    g.CalcDrawInfoXY(info, w, h, 1);
    // The columns fit unless they need scrolling sideways: a column scrolled out at the left
    // or the last one not whole.
    const bool defilementH = g.ColCount() > g.FixedCols() &&
                             (g.TopLeft().X > g.FixedCols() ||
                              info.GetIndexCol(pcLeftCenter, vComplete) < g.ColCount() - 1);
    const bool ajustees = !(avecH && defilementH);

    if (avecV) {
        // No wider than the columns: the bar follows the last one.
        int64_t etendue = info.CoinFixeDroitX;
        for (int32_t c = g.TopLeft().X - 1; c >= g.FixedCols(); --c) {
            const int64_t suivante = etendue + g.GetColWidth(c) + info.EffectiveHorzLineWidth;
            if (suivante > w) break;
            etendue = suivante;
        }
        w = Borne32(std::min<int64_t>(etendue, w));
    }

    FHauteurZoneLibre = HauteurZoneLibre(w);
    h = std::max(0, h - FHauteurZoneLibre);
    g.CalcDrawInfoXY(info, w, h, 1);

    int32_t hauteurV = h + 2;
    int32_t hautH = Height() - FHauteurAscenseur;
    if (!FFixedBottomRows.empty()) {
        int64_t etendue = info.CoinFixeDroitY;
        for (int32_t r = g.TopLeft().Y - 1; r >= g.FixedRows(); --r) {
            const int32_t hr = g.GetRowHeight(r);
            if (hr <= 0) continue;
            const int64_t suivante = etendue + hr + info.EffectiveVertLineWidth;
            if (suivante > h) break;
            etendue = suivante;
        }
        const int32_t mini = FAscenseurV->HauteurMinimale();
        h = std::max(Borne32(std::min<int64_t>(etendue, h)), mini);
        hautH = margeHaut + h + 1;
        hauteurV = std::max(mini, info.ListBoundaryY + 2);
    }

    const int32_t xV = ajustees ? margeGauche + w + 1 : Width() - FLargeurAscenseur;
    FAscenseurV->SetBounds(xV, 0, FLargeurAscenseur, hauteurV);

    if (avecH) {
        const int32_t limite = g.FixedCols() > 0 ? info.FixedBoundaryX + 1 : 0;
        FAscenseurH->SetLimiteGauche(limite);
        FAscenseurH->SetColonnesAjustees(ajustees);
        const int32_t largeurH =
            ajustees ? info.ListBoundaryX + 1 : (avecV ? xV : Width()) - margeGauche;
        FAscenseurH->SetBounds(margeGauche, hautH, std::max(0, largeurH), FHauteurAscenseur);
        FAscenseurH->Positionner();
    }

    g.SetBounds(margeGauche + 1, margeHaut + 1, w, h);
    if (avecV) FAscenseurV->MettreAJourParametres(info);
    if (avecH) {
        FAscenseurH->MettreAJourParametres(info);
        // Its room for the buttons follows whether its scroll bar is now enabled.
        FAscenseurH->Positionner();
    }
    Invalidate();
}

void TKtCustomSkinListe::MettreAJourAscenseurs() {
    if (!FConstruite) return;
    if (FEnMiseAJour) {
        FMisesAJourDifferees |= mdAscenseurs;
        return;
    }
    TListOrmelDrawInfo info;
    if (FAscenseurV->Visible()) FAscenseurV->MettreAJourParametres(info);
    if (FAscenseurH->Visible()) FAscenseurH->MettreAJourParametres(info);
}

void TKtCustomSkinListe::Resize() {
    TKtCustomSkinPanel::Resize();
    Disposer();
}

bool TKtCustomSkinListe::DoMouseWheel(TShiftState AShift, int32_t AWheelDelta, TPoint AMousePos) {
    if (TKtCustomSkinPanel::DoMouseWheel(AShift, AWheelDelta, AMousePos)) return true;
    return FListe && FListe->DoMouseWheel(AShift, AWheelDelta, AMousePos);
}

void TKtCustomSkinListe::Loaded() {
    TKtCustomSkinPanel::Loaded();
    Disposer();
}

void TKtCustomSkinListe::ChangeScale(int32_t AM, int32_t AD) {
    // A fixed bottom row keeps its height at 96 dpi: reading it scales it to the density.
    TKtCustomSkinPanel::ChangeScale(AM, AD);
    FLargeurAscenseur = GetSystemMetricsForDpi(SM_CXVSCROLL, uint32_t(CurrentPPI())) + 2;
    FHauteurAscenseur = GetSystemMetricsForDpi(SM_CYHSCROLL, uint32_t(CurrentPPI())) + 2;
    if (FAscenseurV) {
        FAscenseurV->SetWidth(FLargeurAscenseur);
        FAscenseurH->SetHeight(FHauteurAscenseur);
    }
    Disposer();
}

void TKtCustomSkinListe::Invalidate() {
    if (Detruit()) return;
    TKtCustomSkinPanel::Invalidate();
    if (FListe) FListe->Invalidate();
}

void TKtCustomSkinListe::SetEnabled(bool AValue) {
    TKtCustomSkinPanel::SetEnabled(AValue);
    if (FListe) FListe->SetEnabled(AValue);
}

// --- painting ---------------------------------------------------------------------------------

TRect TKtCustomSkinListe::RectZoneLibre() {
    const int32_t marge = FListe->MargeCellule();
    int32_t haut = FListe->Top() + FListe->Height();
    if (!FFixedBottomRows.empty() && AscenseurHorizontalVisible())
        haut = FAscenseurH->Top() + FAscenseurH->Height();
    return TRect{FListe->Left() + marge, haut, FListe->Left() + FListe->Width() - marge,
                 haut + FHauteurZoneLibre};
}

void TKtCustomSkinListe::DessinerZoneLibre(TCanvas& ACanvas) {
    if (FHauteurZoneLibre <= 0) return;
    const TRect zone = RectZoneLibre();
    const TColor cadre = FListe->Peintres().Couleur(TPeintresCellules::ccCadre);
    ACanvas.Pen()->SetColor(cadre);
    ACanvas.Pen()->SetWidth(1);
    ACanvas.MoveTo(FListe->Left(), zone.Top);
    ACanvas.LineTo(FListe->Left() + FListe->Width(), zone.Top);
    ACanvas.Font()->Assign(FListe->Font());
    ACanvas.Font()->SetStyle(TFontStyles{fsBold});
    ACanvas.Font()->SetColor(KtJeuxCouleurs::CouleurTexte(true));
    ACanvas.Brush()->SetStyle(bsClear);
    TRect mesure{0, 0, zone.Width(), 0};
    DrawText(ACanvas, FZoneLibre->Caption(), mesure, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    TRect r = zone;
    if (mesure.Height() <= ACanvas.TextHeight(u"Ag"))
        r.Top += (zone.Height() - mesure.Height()) / 2;
    DrawText(ACanvas, FZoneLibre->Caption(), r, DT_WORDBREAK | DT_NOPREFIX);
    ACanvas.Brush()->SetStyle(bsSolid);
}

void TKtCustomSkinListe::Paint() {
    TKtCustomSkinPanel::Paint();
    if (!FListe) return;
    TCanvas& c = *Canvas();
    DessinerZoneLibre(c);
    const TColor cadre = FListe->Peintres().Couleur(TPeintresCellules::ccCadre);
    if (FAvecCadre) {
        const int32_t droite = AscenseurVerticalVisible()
                                   ? FAscenseurV->Left() + FAscenseurV->Width()
                                   : FListe->Left() + FListe->Width() + 1;
        int32_t bas = FListe->Top() + FListe->Height() + 1;
        if (AscenseurHorizontalVisible())
            bas = FAscenseurH->Top() + FAscenseurH->Height();
        else if (!FFixedBottomRows.empty())
            bas = FListe->Top() + FListe->Height() + GetHauteurFixedBottomRows();
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(cadre);
        c.FrameRect(TRect{FListe->FinColonneCoches(), 0, droite, bas});
        // A short mark on the top edge after each column that ends a block of columns.
        const int32_t marque = 2 * FListe->MargeCellule();
        c.Pen()->SetColor(FListe->CouleurTraitFixe());
        c.Pen()->SetWidth(1);
        for (int32_t col = 0; col < FListe->ColCount(); ++col) {
            TAbstractInfoColonne* colonne = FListe->ColonneVisibleA(col);
            if (!colonne || !colonne->IsListBreaker()) continue;
            const TRect r = FListe->CellRect(col, 0);
            if (IsRectEmpty(r)) continue;
            const int32_t fin = FListe->Left() + r.Right + FListe->ListLineWidth();
            c.MoveTo(fin - marque, 0);
            c.LineTo(fin, 0);
        }
    }
    if (AscenseurVerticalVisible() && AscenseurHorizontalVisible()) {
        // The square beside the horizontal bar, under the vertical one.
        const TRect coin{FAscenseurV->Left(),
                         std::max(FAscenseurV->Top() + FAscenseurV->Height(), FAscenseurH->Top()),
                         FAscenseurV->Left() + FAscenseurV->Width(),
                         FAscenseurH->Top() + FAscenseurH->Height()};
        if (coin.Bottom > coin.Top && coin.Left >= FAscenseurH->Left() + FAscenseurH->Width()) {
            c.Brush()->SetColor(FAscenseurH->Color());
            c.FillRect(coin);
            c.Brush()->SetColor(cadre);
            c.FrameRect(coin);
        }
    }
}

// --- lines and selection ----------------------------------------------------------------------

void TKtCustomSkinListe::SetInterfaceur(IInterfaceurListe* AInterfaceur) {
    // The display table's viewer is a debugging tool.
    if (AInterfaceur) SetAvecBouton(bVisuTableAff, OptionsLibrairiesCourantes.debug);
    FListe->SetInterfaceur(AInterfaceur);
}

IInterfaceurListe* TKtCustomSkinListe::GetInterfaceur() const {
    return FListe->Interfaceur();
}

void TKtCustomSkinListe::SetNombreLignes(int32_t ANombre, int32_t AMode) {
    FListe->SetRowCount(std::max(0, ANombre) + FListe->FixedRows());
    if (AMode != 0) MontrerSelection();
    MettreAJourBoutons();
}

void TKtCustomSkinListe::SetNombreLignesEtPosition(int32_t ANombre, int32_t APremiereLigne,
                                                   int32_t AMode) {
    FListe->SetRowCount(std::max(0, ANombre) + FListe->FixedRows());
    const int32_t haut = std::clamp(APremiereLigne - 1 + FListe->FixedRows(), FListe->FixedRows(),
                                    std::max(FListe->FixedRows(), FListe->RowCount() - 1));
    FListe->SetTopRow(haut);
    if (AMode != 0) MontrerSelection();
    MettreAJourBoutons();
}

int32_t TKtCustomSkinListe::GetNombreSelections() const {
    return FListe->Selection().Nombre();
}

Cardinal TKtCustomSkinListe::GetLigneSelectionnee(int32_t AIndice) const {
    const TypeEnsemble<Cardinal>& s = FListe->Selection();
    return AIndice >= 0 && AIndice < s.Nombre() ? s.GetElement(AIndice) : 0;
}

TypeEnsemble<Cardinal> TKtCustomSkinListe::GetSelection() const {
    return FListe->Selection();
}

bool TKtCustomSkinListe::SelectionnerLigne(Cardinal ALigne) {
    const bool ajoutee = FListe->SelectionnerLigne(ALigne);
    if (ajoutee) {
        MettreAJourLibelles();
        MettreAJourBoutons();
    }
    return ajoutee;
}

bool TKtCustomSkinListe::DeselectionnerLigne(Cardinal ALigne) {
    if (!FListe->DeselectionnerLigne(ALigne)) return false;
    MettreAJourLibelles();
    MettreAJourBoutons();
    return true;
}

void TKtCustomSkinListe::ViderSelection() {
    FListe->ViderSelection();
    FListe->FCellsSelection.Vider();
    FListe->Repeindre();
    MettreAJourLibelles();
    MettreAJourBoutons();
}

void TKtCustomSkinListe::SelectionnerTout() {
    FListe->SelectionnerTout();
    MettreAJourLibelles();
    MettreAJourBoutons();
}

std::vector<Cardinal> TKtCustomSkinListe::GetTableauSelection() const {
    const TypeEnsemble<Cardinal>& s = FListe->Selection();
    std::vector<Cardinal> t;
    t.reserve(size_t(s.Nombre()));
    for (const Cardinal l : s)
        t.push_back(l);
    return t;
}

void TKtCustomSkinListe::AffecterTableauSelection(const std::vector<Cardinal>& ALignes) {
    FListe->FSelection.Assigner(ALignes);
    FListe->Repeindre();
}

void TKtCustomSkinListe::MontrerSelection() {
    const TypeEnsemble<Cardinal>& s = FListe->Selection();
    if (s.Nombre() == 0) return;
    const int32_t row = int32_t(s.GetElement(0)) - 1 + FListe->FixedRows();
    if (row < FListe->RowCount()) FListe->ClampInView({FListe->TopLeft().X, row});
}

void TKtCustomSkinListe::AjouterLignesSelection(const TypeEnsemble<Cardinal>& ALignes) {
    FListe->AjouterLignesSelection(ALignes);
}

TypeEnsemble<Cardinal> TKtCustomSkinListe::GetLignesSelection() {
    return FListe->GetLignesSelection();
}

// --- columns ----------------------------------------------------------------------------------

int32_t TKtCustomSkinListe::AjouterColonne(TAbstractInfoColonne* AInfoColonne) {
    FListe->AjouterColonne(AInfoColonne);
    Disposer();
    return FListe->NombreColonnes();
}

void TKtCustomSkinListe::ViderColonnes() {
    FListe->ViderColonnes();
    Disposer();
}

int32_t TKtCustomSkinListe::GetNombreColonnes() const {
    return FListe->NombreColonnes();
}

TAbstractInfoColonne* TKtCustomSkinListe::GetColonne(int32_t ANumero) const {
    return FListe->ColonneParNumero(ANumero);
}

TAbstractInfoColonne* TKtCustomSkinListe::GetColonneParNom(const String& ANom) const {
    return FListe->ColonneOrdonneeParNom(ANom);
}

int32_t TKtCustomSkinListe::GetNumeroColonne(const String& ANom) const {
    TAbstractInfoColonne* c = FListe->ColonneOrdonneeParNom(ANom);
    return c ? c->Numero : -1;
}

int32_t TKtCustomSkinListe::GetRangColonne(const String& ANom) const {
    return FListe->RangColonneParNom(ANom);
}

void TKtCustomSkinListe::SetRangColonne(const String& ANom, int32_t ARang) {
    if (ARang < 1 || !FListe->ColonneOrdonneeParNom(ANom)) return;
    FListe->DeplacerColonneParNom(ANom, std::min(ARang, FListe->NombreColonnes()));
    Disposer();
}

int32_t TKtCustomSkinListe::GetNumeroColonneAuRang(int32_t ARang) const {
    TAbstractInfoColonne* c = FListe->ColonneVisible(ARang);
    return c ? c->Numero : -1;
}

int32_t TKtCustomSkinListe::GetNumeroColonneOrdreAuRang(int32_t ARang) const {
    if (ARang < 1 || ARang > FListe->ColonnesOrdonnees().Count()) return -1;
    return FListe->ColonneOrdonneeA(ARang - 1)->Numero;
}

int32_t TKtCustomSkinListe::GetRangAfficheColonne(int32_t ANumero) const {
    const int32_t r = FListe->RangVisibleColonne(ANumero);
    return r > 0 ? r : -1;
}

int32_t TKtCustomSkinListe::GetRangOrdreColonne(int32_t ANumero) const {
    const int32_t r = FListe->RangOrdonneColonne(ANumero);
    return r > 0 ? r : -1;
}

String TKtCustomSkinListe::GetNomColonne(int32_t ANumero) const {
    return FListe->NomColonneNumero(ANumero);
}

String TKtCustomSkinListe::GetNomColonneAffichee(int32_t ARang) const {
    return FListe->NomColonneVisible(ARang);
}

bool TKtCustomSkinListe::GetColonneVisible(int32_t ANumero) const {
    return FListe->EstColonneVisible(ANumero);
}

bool TKtCustomSkinListe::GetColonneVisibleParNom(const String& ANom) const {
    return FListe->EstColonneVisibleParNom(ANom);
}

void TKtCustomSkinListe::SetColonneVisible(const String& ANom, bool AVisible) {
    FListe->SetColonneVisibleParNom(ANom, AVisible);
    Disposer();
}

int32_t TKtCustomSkinListe::GetLargeurColonne(int32_t ANumero) const {
    return FListe->LargeurColonne(ANumero);
}

void TKtCustomSkinListe::SetLargeurColonne(int32_t ANumero, int32_t ALargeur) {
    FListe->SetLargeurColonne(ANumero, ALargeur);
    Disposer();
}

int32_t TKtCustomSkinListe::GetLargeurColonneParNom(const String& ANom) const {
    if (!FListe->ColonneOrdonneeParNom(ANom)) return FListe->DefaultColWidth();
    return FListe->LargeurColonneParNom(ANom);
}

void TKtCustomSkinListe::SetLargeurColonneParNom(const String& ANom, int32_t ALargeur) {
    FListe->SetLargeurColonneParNom(ANom, ALargeur);
    Disposer();
}

int32_t TKtCustomSkinListe::GetColWidths(int32_t AIndex) const {
    return FListe->GetColWidth(AIndex);
}

void TKtCustomSkinListe::SetColWidths(int32_t AIndex, int32_t AValue) {
    FListe->SetColWidth(AIndex, AValue);
    Disposer();
}

int32_t TKtCustomSkinListe::GetRowHeights(int32_t AIndex) const {
    return FListe->GetRowHeight(AIndex);
}

void TKtCustomSkinListe::SetRowHeights(int32_t AIndex, int32_t AValue) {
    FListe->SetRowHeight(AIndex, AValue);
    Disposer();
}

int32_t TKtCustomSkinListe::GetTopRow() const {
    return FListe->TopLeft().Y;
}

void TKtCustomSkinListe::SetTopRow(int32_t AValue) {
    FListe->SetTopRow(AValue);
}

int32_t TKtCustomSkinListe::GetLeftCol() const {
    return FListe->TopLeft().X;
}

void TKtCustomSkinListe::SetOrdreSaisieCreation(int32_t ANumero, int32_t APosition) {
    std::vector<int32_t>& ordre = FListe->FColonnesCreation;
    if (APosition < 0 || APosition >= int32_t(ordre.size())) return;
    const auto it = std::find(ordre.begin(), ordre.end(), ANumero);
    if (it != ordre.end()) ordre.erase(it);
    ordre.insert(ordre.begin() + std::min<ptrdiff_t>(APosition, ptrdiff_t(ordre.size())), ANumero);
}

// --- geometry ---------------------------------------------------------------------------------

TRect TKtCustomSkinListe::CellRect(int32_t ACol, int32_t ARow, bool AVisible) {
    return FListe->CellRect(ACol, ARow, AVisible);
}

TListOrmelDrawInfo TKtCustomSkinListe::CalcDrawInfo() {
    TListOrmelDrawInfo info;
    FListe->CalcDrawInfo(info);
    return info;
}

TListCoord TKtCustomSkinListe::GetCelluleAuPoint(int32_t X, int32_t Y) {
    return FListe->CalcCoordFromPoint(X, Y);
}

int32_t TKtCustomSkinListe::GetColonneAuX(int32_t X, int32_t /*Y*/,
                                          const TListOrmelDrawInfo& AGeometrie) {
    const int32_t lv = AGeometrie.EffectiveHorzLineWidth;
    int64_t x = 0;
    if (X < AGeometrie.FixedBoundaryX) {
        for (int32_t c = 0; c < FListe->FixedCols(); ++c) {
            x += FListe->GetColWidth(c) + lv;
            if (X < x) return c;
        }
        return -1;
    }
    x = AGeometrie.FixedBoundaryX;
    for (int32_t c = std::max(FListe->TopLeft().X, FListe->FixedCols()); c < FListe->ColCount();
         ++c) {
        x += FListe->GetColWidth(c) + lv;
        if (X < x) return c;
        if (x > AGeometrie.ListWidth) break;
    }
    return -1;
}

TCanvas* TKtCustomSkinListe::GetCanvas() {
    return FListe->GetCanvas();
}

int32_t TKtCustomSkinListe::GetLargeurHorsCellules() {
    TListOrmelDrawInfo info;
    FListe->CalcDrawInfo(info);
    return 1 + info.EffectiveHorzLineWidth * (FListe->ColCount() - 1) +
           (AscenseurVerticalVisible() ? FAscenseurV->Width() : 1);
}

int32_t TKtCustomSkinListe::GetLargeurIdeale() {
    return Borne32(int64_t(GetLargeurHorsCellules()) + FListe->SommeLargeurs());
}

int32_t TKtCustomSkinListe::GetHauteurMinimale() {
    TListOrmelDrawInfo info;
    FListe->CalcDrawInfo(info);
    const int32_t lh = info.EffectiveVertLineWidth;
    const int32_t nb = NombreFixedBottomRows();
    const bool avecH = AscenseurHorizontalVisible();
    int64_t somme = 1 + int64_t(lh) * (nb == 0 ? FListe->RowCount() - 1 : FListe->RowCount()) +
                    (avecH ? FHauteurAscenseur : 1) + (nb >= 2 ? int64_t(lh) * (nb - 1) : 0);
    const int64_t plancher = (AscenseurVerticalVisible() ? FAscenseurV->HauteurMinimale() : 0) +
                             (avecH ? FHauteurAscenseur : 0);
    // Only the rows up to the floor are summed: a long list costs no more than a short one.
    for (int32_t r = 0; r < FListe->RowCount(); ++r) {
        somme += FListe->GetRowHeight(r);
        if (somme > plancher) return Borne32(plancher);
    }
    return Borne32(std::max(somme + GetHauteurFixedBottomRows(), plancher));
}

int32_t TKtCustomSkinListe::GetHauteurIdeale() {
    TListOrmelDrawInfo info;
    FListe->CalcDrawInfo(info);
    const int32_t lh = info.EffectiveVertLineWidth;
    const int32_t nb = NombreFixedBottomRows();
    const int64_t base = 1 + int64_t(lh) * (nb == 0 ? FListe->RowCount() - 1 : FListe->RowCount()) +
                         (AscenseurHorizontalVisible() ? FHauteurAscenseur : 1) +
                         (nb >= 2 ? int64_t(lh) * (nb - 1) : 0);
    return Borne32(std::max<int64_t>(base + FListe->SommeHauteurs() + GetHauteurFixedBottomRows(),
                                     GetHauteurMinimale()));
}

int32_t TKtCustomSkinListe::GetHauteurPourLignes(int32_t ANombre) {
    const int64_t n = std::max(0, ANombre);
    return Borne32(std::max<int64_t>(0, n - 1) * FListe->ListLineWidth() +
                   n * FListe->DefaultRowHeight() + 1 +
                   (AscenseurHorizontalVisible() ? FHauteurAscenseur : 1));
}

int32_t TKtCustomSkinListe::GetLargeurColonnePourRemplir(int32_t ANumero) {
    return Borne32(int64_t(Width()) + GetLargeurColonne(ANumero) - GetLargeurIdeale());
}

int32_t TKtCustomSkinListe::GetLargeurColonnePourRemplirParNom(const String& ANom) {
    TAbstractInfoColonne* c = FListe->ColonneOrdonneeParNom(ANom);
    return c ? GetLargeurColonnePourRemplir(c->Numero) : 0;
}

// --- tool buttons -----------------------------------------------------------------------------

TKtSkinListeBoutonImage* TKtCustomSkinListe::GetBoutonInterne(TypeBoutonInterne ABouton) {
    return FAscenseurV->GetBouton(ABouton);
}

TKtSkinListeBoutonImage* TKtCustomSkinListe::AjouterBoutonAscenseur(bool AVertical,
                                                                    int32_t APosition) {
    TKtAscenseurListe* barre = AVertical ? static_cast<TKtAscenseurListe*>(FAscenseurV)
                                         : static_cast<TKtAscenseurListe*>(FAscenseurH);
    TKtSkinListeBoutonImage* bouton = barre->AjouterBouton(APosition);
    barre->MettreAJourVisibilite();
    return bouton;
}

bool TKtCustomSkinListe::GetAvecBouton(TypeBoutonInterne ABouton) const {
    return FAscenseurV && FAscenseurV->ExisteBouton(ABouton) &&
           FAscenseurV->GetBouton(ABouton)->Visible();
}

void TKtCustomSkinListe::SetAvecBouton(TypeBoutonInterne ABouton, bool AValue) {
    if (!FAscenseurV) return;
    if (!AValue && !FAscenseurV->ExisteBouton(ABouton) &&
        !(ABouton == bFlecheHaut && FAscenseurV->ExisteBouton(bFlecheBas)))
        return;
    bool visible = AValue;
    if (ABouton == bExport || ABouton == bImport) visible = AValue && !BoutonsExportMasques;
    FAscenseurV->GetBouton(ABouton)->SetVisible(visible);
    if (ABouton == bFlecheHaut) FAscenseurV->GetBouton(bFlecheBas)->SetVisible(visible);
    FAscenseurV->MettreAJourVisibilite();
    FAscenseurV->Positionner();
    if (ABouton == bFlecheHaut || ABouton == bRecherche) MettreAJourBoutons();
}

void TKtCustomSkinListe::DoBoutonFlecheClick(int32_t ATag) {
    if (OnBoutonFlecheClick) OnBoutonFlecheClick(this, ATag);
    MettreAJourBoutons();
    FListe->Invalidate();
}

bool TKtCustomSkinListe::DoUpdateEtatBoutonsFleches(bool& ABasEnabled, bool& AHautEnabled) {
    if (!SurUpdateEtatBoutonsFleches) return false;
    SurUpdateEtatBoutonsFleches(this, ABasEnabled, AHautEnabled);
    return true;
}

void TKtCustomSkinListe::DoDeploiement(bool ADeployer) {
    if (SurDeploiement) SurDeploiement(this, ADeployer);
    MettreAJourBoutons();
}

void TKtCustomSkinListe::MettreAJourBoutons() {
    if (!FConstruite || Detruit()) return;
    TKorvaListe& g = *FListe;
    IInterfaceurListe* interfaceur = g.Interfaceur();
    TIndexComparaison_* index = interfaceur ? interfaceur->GetIndexAffichage() : nullptr;
    const bool avecLignes = index ? index->GetNombre() > 0 : g.RowCount() - g.FixedRows() > 0;
    if (GetAvecBouton(bFlecheHaut)) {
        bool bas = false, haut = false;
        if (!DoUpdateEtatBoutonsFleches(bas, haut) && avecLignes && g.Selection().Nombre() == 1) {
            const int64_t l = g.Selection().GetElement(0);
            const int64_t creation = g.OrmelOptions().Contient(AvecCreation) ? 1 : 0;
            haut = std::max(1, g.FixedRows()) < l + creation;
            bas = l < g.RowCount() - g.FixedRows();
        }
        GetBoutonInterne(bFlecheHaut)->SetEnabled(haut);
        GetBoutonInterne(bFlecheBas)->SetEnabled(bas);
    }
    if (GetAvecBouton(bDeploiement) && index)
        GetBoutonInterne(bDeploiement)->SetEnfonceSansEvenement(interfaceur->EstToutDeploye());
    if (GetAvecBouton(bRecherche)) GetBoutonInterne(bRecherche)->SetEnabled(avecLignes);
}

void TKtCustomSkinListe::MettreAJourLibelles() {
    if (!FConstruite || Detruit()) return;
    TKorvaListe& g = *FListe;
    if (FLibelleExtraction->Visible()) {
        TKtLabel* l = FLibelleExtraction->Label();
        if (FLibelleExtraction->Automatique())
            l->SetCaption(FormaterEntierMilliers(g.RowCount() - g.FixedRows()));
        const TColor fond = FLibelleExtraction->CustomColor() != clNone
                                ? FLibelleExtraction->CustomColor()
                                : FAscenseurH->Color();
        l->SetColor(fond);
        l->Font()->SetColor(FLibelleExtraction->CustomFontColor() != clNone
                                ? FLibelleExtraction->CustomFontColor()
                                : CouleurTexteContrastee(fond));
    }
    if (FLibelleSelection->Visible()) {
        TKtLabel* l = FLibelleSelection->Label();
        const int32_t n = g.Selection().Nombre();
        if (FLibelleSelection->CustomColor() != clNone) {
            l->SetColor(FLibelleSelection->CustomColor());
            l->Font()->SetColor(CouleurTexteContrastee(FLibelleSelection->CustomColor()));
        } else if (n > 0) {
            l->SetColor(g.Peintres().CouleurSelectionCourante());
            l->Font()->SetColor(clHighlightText);
        } else {
            l->SetColor(clGray);
            l->Font()->SetColor(clBlack);
        }
        if (FLibelleSelection->Automatique()) l->SetCaption(FormaterEntierMilliers(n));
    }
    FAscenseurH->Positionner();
    if (SurAfficherInfos) SurAfficherInfos(this);
}

// --- debug report -----------------------------------------------------------------------------

std::unique_ptr<TypeDicoDebug> TKtCustomSkinListe::GetInfosDebug(TypesDebugGenerique AGenres) {
    std::unique_ptr<TypeDicoDebug> dico = TKtCustomSkinPanel::GetInfosDebug(AGenres);
    if (FListe) {
        std::unique_ptr<TypeDicoDebug> grille = FListe->GetInfosDebug(AGenres);
        dico->Fusionner(grille);
    }
    if (FCalculHauteursTitreDesactive)
        dico->Ajouter(dgInfos, u"Calcul automatique des hauteurs titre désactivé");
    if (!FFixedBottomRows.empty())
        dico->Ajouter(dgInfos, Format(u"<div>%d FixedBottomRows</div>", {NombreFixedBottomRows()}));
    dico->Ajouter(dgInfos, Format(u"NombreTris: %d", {FNombreTris}));
    return dico;
}

std::unique_ptr<TDbgCommandList> TKtCustomSkinListe::GetCommandesDebug() {
    return FListe ? FListe->GetCommandesDebug() : TKtCustomSkinPanel::GetCommandesDebug();
}

// --- context menu ---------------------------------------------------------------------------

TKtPopupMenu* TKtCustomSkinListe::GetMenuContextuel() {
    if (!FMenuContextuel) {
        if (!FMenuContextuelCree) FMenuContextuelCree = Creer<TKtPopupMenu>(this);
        FMenuContextuel = FMenuContextuelCree;
        SetPopupMenu(FMenuContextuel);
    }
    return FMenuContextuel;
}

void TKtCustomSkinListe::SetMenuContextuel(TKtPopupMenu* AMenu) {
    FMenuContextuel = AMenu;
}

TMenuContextuel* TKtCustomSkinListe::GetMenuContextuelItems() {
    if (!FMenuContextuelItems)
        FMenuContextuelItems = std::make_unique<TMenuContextuel>(GetMenuContextuel());
    return FMenuContextuelItems.get();
}

// --- other settings ---------------------------------------------------------------------------

bool TKtCustomSkinListe::GetAvecCocheSelection() const {
    return FListe->AvecCocheSelection();
}

void TKtCustomSkinListe::SetAvecCocheSelection(bool AValue) {
    FListe->SetAvecCocheSelection(AValue);
    if (AValue && FListe->FixedCols() < 1) FListe->SetFixedCols(1);
    if (!FEnMiseAJour) Invalidate();
}

void TKtCustomSkinListe::SetHauteurLignes(uint8_t ANiveau) {
    const uint8_t niveau = std::min<uint8_t>(ANiveau, 2);
    const int32_t ppi = CurrentPPI();
    FListe->FNiveauHauteurLignes = niveau;
    FListe->SetDefaultRowHeight(TKorvaListe::HauteurLigneNiveau(niveau, ppi));
    FListe->FHauteurTitre = int32_t(int64_t(30) * ppi / 96);
    FListe->FHauteurGroupeColonnes = int32_t(int64_t(18) * ppi / 96);
    Disposer();
}

void TKtCustomSkinListe::SetNombreFixedBottomRows(int32_t ANombre) {
    const size_t n = size_t(std::max(0, ANombre));
    while (FFixedBottomRows.size() < n)
        FFixedBottomRows.push_back(std::make_unique<TypeFixedBottomRow>(this));
    FFixedBottomRows.resize(n);
    FAscenseurV->MettreAJourVisibilite();
    Disposer();
}

TKtCustomSkinListe::TypeFixedBottomRow* TKtCustomSkinListe::FixedBottomRow(int32_t AIndice) const {
    return AIndice >= 0 && AIndice < NombreFixedBottomRows()
               ? FFixedBottomRows[size_t(AIndice)].get()
               : nullptr;
}

int32_t TKtCustomSkinListe::GetHauteurFixedBottomRow(int32_t AIndice) const {
    const TypeFixedBottomRow* r = FixedBottomRow(AIndice);
    return r ? r->RowHeight() : 0;
}

int32_t TKtCustomSkinListe::GetHauteurFixedBottomRows() const {
    int64_t somme = 0;
    for (const auto& r : FFixedBottomRows)
        somme += r->RowHeight();
    return Borne32(somme);
}

void TKtCustomSkinListe::SetAvecZoom(bool AAvecZoom) {
    FListe->SetAvecZoom(AAvecZoom);
    FAscenseurH->Positionner();
}

void TKtCustomSkinListe::SetNombreTris(int32_t AValue) {
    FNombreTris = std::clamp(AValue, 0, 2);
}
