/*
 * Runs a list panel made of a grid, two scroll bars carrying tool buttons, count captions and an
 * optional free text zone, with search, sorting, statistics and export around them. The grid
 * reports to the panel through a subclass whose overrides forward its hooks, and the panel's
 * setters pass values to the grid, then refresh layout, buttons or captions. Disposer is the
 * layout pass; while a batch is open between BeginUpdate and EndUpdate, requests become flags in
 * FMisesAJourDifferees, replayed at the close. The grid and bars exist from AfterConstruction on,
 * and FConstruite gates the refreshes until then. Lines count from 1 and grid rows include the
 * fixed rows, so row = line - 1 + FixedRows.
 */
#include "lists/grid/KtSkinListe.h"

#include "CommunProduits/Affichage/base/I_InstanciateursServicesComposants.h"
#include "CommunProduits/Affichage/base/I_KtForm.h"
#include "CommunProduits/Affichage/base/KtDrawFunctions.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtSkinData.h"
#include "CommunProduits/Affichage/base/RoutinesCouleurs.h"
#include "CommunProduits/Affichage/base/Type_DescriptifColonne.h"
#include "CommunProduits/Affichage/controls/KtDragControlKorva.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtSmartSearch.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/dialogs/KtPopupMenu.h"
#include "CommunProduits/Affichage/dialogs/MenuContextuel.h"
#include "CommunProduits/Affichage/html/I_KtHtmlDebugger.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "CommunProduits/Affichage/html/KtHTMLViewerDebug.h"
#include "foundation/text/FormaterEntierMilliers.h"
#include "lists/data/I_PersistanceColonnesKtSkinListe.h"
#include "lists/data/XiObj.h"
#include "lists/grid/BullesListe.h"
#include "lists/grid/CopieListe.h"
#include "lists/grid/EtenduesListe.h"
#include "lists/grid/GenStatsObjectListe.h"
#include "lists/grid/I_FicheCPChoixColonne.h"
#include "lists/grid/I_InstanciateursServicesListe.h"
#include "lists/grid/I_VisualisateurTableAffXi.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/ProgressionListe.h"
#include "platform/rtl/Arrondi.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Bulles.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/EnvironnementControles.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"
#include "serialization/options/OptionsLibrairies.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_set>
#include <utility>

KT_DEFINIR_CLASSE(TKorvaListeSkin, TKorvaListe)
KT_DEFINIR_CLASSE(TKtCustomSkinListe, TKtCustomSkinPanel, ISelectionManagerListe,
                  IDrawControlManager)
KT_DEFINIR_CLASSE(TKtSkinListe, TKtCustomSkinListe)

namespace {

// Saturates a 64-bit total instead of letting it wrap when it becomes a pixel size: 3,000,000,000
// gives 2,147,483,647. Sums over many rows or columns are therefore kept in int64_t and pass
// through here last.
int32_t Borne32(int64_t AValeur) {
    return int32_t(std::clamp<int64_t>(AValeur, INT32_MIN, INT32_MAX));
}

// The grid's cell selection, as a list of cells or as a set with its own count and
// membership test.
template <class TSelection>
int64_t NombreCellules(const TSelection& ASelection) {
    // The branch is chosen at compile time: a selection type that has NombreLong gives its own
    // count, another one is counted by size(). The branch not taken is not instantiated, so
    // neither type needs the other's members.
    if constexpr (requires { ASelection.NombreLong(); })
        return ASelection.NombreLong();
    else
        return int64_t(ASelection.size());
}

template <class TSelection>
bool ContientCellule(const TSelection& ASelection, const TListCoord& ACell) {
    // Chosen at compile time like the count above. The fallback walks the cells one by one, so its
    // cost grows with the selection, while a type with Contient answers by its own means.
    if constexpr (requires { ASelection.Contient(ACell); })
        return ASelection.Contient(ACell);
    else
        return std::find(ASelection.begin(), ASelection.end(), ACell) != ASelection.end();
}

} // namespace

// --- the grid's owner binding -----------------------------------------------------------------

TKorvaListeSkin::TKorvaListeSkin(TKtCustomSkinListe* AListe) : TKorvaListe(AListe) {}

// The overrides of this class dereference the result without a null test, except
// LargeurDisponibleCellules, so a grid of this class has to live inside its panel. The panel's
// destructor frees the grid itself, before its other parts.
TKtCustomSkinListe* TKorvaListeSkin::Proprietaire() const {
    return SkinListe();
}

// The focus may be on the panel rather than on the grid, for example after a click on its own
// surface. The selection then still counts as active.
bool TKorvaListeSkin::SelectionActive() const {
    return TKorvaListe::SelectionActive() || Proprietaire()->Focused();
}

// Scrolling asks for a whole layout, not just new bar positions: Disposer uses TopLeft to decide
// whether the columns and rows scrolled out could fit again.
void TKorvaListeSkin::TopLeftChanged() {
    // The layout and the bars follow before the screen hears of it.
    TKtCustomSkinListe* l = Proprietaire();
    if (l->FConstruite) l->Disposer();
    TKorvaListe::TopLeftChanged();
    if (l->OnTopLeftChanged) l->OnTopLeftChanged(l);
}

void TKorvaListeSkin::PreTopLeftChanged(TListCoord AOld, TListCoord ANew) {
    TKorvaListe::PreTopLeftChanged(AOld, ANew);
    TKtCustomSkinListe* l = Proprietaire();
    if (l->OnPreTopLeftChanged) l->OnPreTopLeftChanged(l, AOld, ANew);
}

void TKorvaListeSkin::RowCountChanging() {
    TKorvaListe::RowCountChanging();
    TKtCustomSkinListe* l = Proprietaire();
    if (l->OnRowCountChanging) l->OnRowCountChanging(l);
}

void TKorvaListeSkin::RowCountChanged() {
    TKtCustomSkinListe* l = Proprietaire();
    // These widths were measured on the former rows. Emptying the cache makes
    // AjusterLargeursColonnes measure again, because it compares the cache's size with the column
    // count.
    l->FLargeursNaturelles.clear();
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
    if (l->OnRowCountChanged) l->OnRowCountChanged(l);
}

void TKorvaListeSkin::RowHeightsChanged() {
    TKtCustomSkinListe* l = Proprietaire();
    // Bottom rows still on the default height take a copy of the grid's new one. A height given
    // through SetRowHeight has cleared the flag and stays. EndUpdate makes the same copy for
    // changes made in a batch.
    for (auto& r : l->FFixedBottomRows)
        if (r->FDefaultRowHeight) r->FRowHeight = DefaultRowHeight();
    l->Disposer();
    TKorvaListe::RowHeightsChanged();
    if (l->OnRowHeightsChanged) l->OnRowHeightsChanged(l);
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

// Being visible is not enough, since the bar also carries tool buttons: it counts as active when
// its scroller is too. Before the bars are made the answer is false.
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

// Called as lines change. FTriEnCours is raised by AppliquerTri around the interfacer's sort, and
// AppliquerTri updates the captions itself once the sort is over.
void TKorvaListeSkin::ContenuChange() {
    TKtCustomSkinListe* l = Proprietaire();
    // A re-sort tells every line it moved: the captions follow once, after it.
    if (!l->FConstruite || l->FTriEnCours) return;
    // In a batch every changed line tells again: the labels are set once when it closes.
    if (l->FEnMiseAJour)
        l->FMisesAJourDifferees |= TKtCustomSkinListe::mdLibelles;
    else
        l->MettreAJourLibelles();
}

// The interfacer supplies the display index, from which MettreAJourBoutons works out whether there
// are lines and whether everything is unfolded. The button states therefore depend on which
// interfacer is set.
void TKorvaListeSkin::InterfaceurChange() {
    if (Proprietaire()->FConstruite) Proprietaire()->MettreAJourBoutons();
}

// Passes on BeginUpdate's answer: true when this call opened the batch, false when one was already
// open. FermerLotProprietaire goes with a true answer, or it would end a batch that belongs to
// someone else.
bool TKorvaListeSkin::OuvrirLotProprietaire() {
    return Proprietaire()->BeginUpdate();
}

void TKorvaListeSkin::FermerLotProprietaire() {
    Proprietaire()->EndUpdate();
}

// The horizontal bar is refreshed before the base and the screen hear of the new width, so a
// handler that reads the bar finds its range up to date.
void TKorvaListeSkin::DoTailleColonneChangee(int32_t ANumero) {
    TKtCustomSkinListe* l = Proprietaire();
    l->MettreAJourAscenseurH();
    TKorvaListe::DoTailleColonneChangee(ANumero);
    if (l->SurTailleColonneChangee) l->SurTailleColonneChangee(l, ANumero);
}

// The bars' ranges follow before the screen's handler, and the full layout comes after it. A width
// that the handler changes in turn is thus part of that last layout.
void TKorvaListeSkin::DoColWidthsChanged() {
    TKtCustomSkinListe* l = Proprietaire();
    l->MettreAJourAscenseurs();
    TKorvaListe::DoColWidthsChanged();
    if (l->OnColWidthsChanged) l->OnColWidthsChanged(l);
    l->Disposer();
}

// The layout runs first, so a handler of OnColumnMoved finds the bars and the grid already in
// their places.
void TKorvaListeSkin::DoColumnMoved(int32_t AOrigine, int32_t ACible) {
    TKtCustomSkinListe* l = Proprietaire();
    l->Disposer();
    TKorvaListe::DoColumnMoved(AOrigine, ACible);
    if (l->OnColumnMoved) l->OnColumnMoved(l, AOrigine, ACible);
}

int32_t TKorvaListeSkin::RangMinDeplacement() {
    return Proprietaire()->GetRangMinDeplacement();
}

int32_t TKorvaListeSkin::NiveauCourant() {
    return Proprietaire()->GetNiveauCourant();
}

bool TKorvaListeSkin::RechercheVisible() const {
    return Proprietaire()->RechercheAffichee();
}

bool TKorvaListeSkin::LigneMasqueeParRecherche(int32_t ARow) const {
    return Proprietaire()->LigneMasqueeRecherche(ARow);
}

// The address of the panel's own vector, not a copy: one byte per grid row, nonzero for a hidden
// row, and empty when no filter is on. FiltrerRecherche and OublierLignesMasquees change it in
// place.
const std::vector<uint8_t>* TKorvaListeSkin::LignesMasqueesParRecherche() const {
    return &Proprietaire()->FLignesMasquees;
}

void TKorvaListeSkin::FermerRecherche(bool ARestaurer) {
    Proprietaire()->FermerRecherche(ARestaurer);
}

// The base proposes the step, then the screen's handler is given it together with the cell and the
// validation key before it is returned. The Sender passed is the grid, not the panel.
TListCoord TKorvaListeSkin::DirectionApresEdition(TypeToucheDeValidation ATouche) {
    TListCoord pas = TKorvaListe::DirectionApresEdition(ATouche);
    TKtCustomSkinListe* l = Proprietaire();
    if (l->SurContinuerEdition) l->SurContinuerEdition(this, CelluleContinuation(), ATouche, pas);
    return pas;
}

void TKorvaListeSkin::ActualiserLibelles() {
    Proprietaire()->MettreAJourLibelles();
}

void TKorvaListeSkin::ApresPeinture() {
    Proprietaire()->DoApresPeinture();
}

// The point arrives in screen coordinates and is brought to the panel's, because
// SourisSortieGrille compares it with the panel's client area.
void TKorvaListeSkin::SourisSortie(const TPoint& APoint) {
    TKtCustomSkinListe* l = Proprietaire();
    l->SourisSortieGrille(l->ScreenToClient(APoint));
}

bool TKorvaListeSkin::TraitCochesDecale() {
    // The list's frame starts where the check-box column ends: the column's line meets it.
    return Proprietaire()->AvecCadre();
}

String TKorvaListeSkin::TexteRecherchePanneau() const {
    return Proprietaire()->TexteRecherche();
}

void TKorvaListeSkin::MontrerSourceHtml(const String& AHtml) {
    Proprietaire()->MontrerSourceHtml(AHtml);
}

void TKorvaListeSkin::DoSelectionChangee() {
    Proprietaire()->DoSelectionChangee();
}

void TKorvaListeSkin::DoRequeteSelectionBloc() {
    // The grid asks only outside the spreadsheet mode.
    TKtCustomSkinListe* l = Proprietaire();
    if (l->SurRequeteSelectionBloc) l->SurRequeteSelectionBloc(l);
}

void TKorvaListeSkin::DoSelectKind(int32_t ACol, int32_t ARow) {
    Proprietaire()->DoSelectKind(ACol, ARow);
}

TypeCellSelectKind TKorvaListeSkin::GenreSelectionCellule(int32_t ACol, int32_t ARow) {
    return Proprietaire()->GenreSelectionCellule(ACol, ARow);
}

void TKorvaListeSkin::DoBeforeMouseDown(TMouseButton AButton, TShiftState AShift, int32_t X,
                                        int32_t Y) {
    Proprietaire()->DoBeforeMouseDown(AButton, AShift, X, Y);
}

void TKorvaListeSkin::DoMouseDown(TMouseButton AButton, TShiftState AShift, int32_t X, int32_t Y) {
    Proprietaire()->DoMouseDown(AButton, AShift, X, Y);
}

void TKorvaListeSkin::DoMouseMove(TShiftState AShift, int32_t X, int32_t Y) {
    Proprietaire()->DoMouseMove(AShift, X, Y);
}

void TKorvaListeSkin::DoMouseUp(TMouseButton AButton, TShiftState AShift, int32_t X, int32_t Y) {
    Proprietaire()->DoMouseUp(AButton, AShift, X, Y);
}

void TKorvaListeSkin::ClicProprietaire() {
    TKtCustomSkinListe* l = Proprietaire();
    if (l->OnClick) l->OnClick(l);
}

void TKorvaListeSkin::DblClicProprietaire() {
    TKtCustomSkinListe* l = Proprietaire();
    if (l->OnDblClick) l->OnDblClick(l);
}

void TKorvaListeSkin::SourisEntreeProprietaire() {
    TKtCustomSkinListe* l = Proprietaire();
    if (l->OnMouseEnter) l->OnMouseEnter(l);
}

void TKorvaListeSkin::SourisSortieProprietaire() {
    TKtCustomSkinListe* l = Proprietaire();
    if (l->OnMouseLeave) l->OnMouseLeave(l);
}

void TKorvaListeSkin::DoToucheProprietaire(uint16_t& AKey, TShiftState AShift) {
    Proprietaire()->DoToucheListe(AKey, AShift);
}

// False means that no handler is set, and ALigne is then left untouched. The caller can so tell a
// missing parser from a row that the handler returned.
bool TKorvaListeSkin::ParseurProprietaire(const String& ATexte, int32_t& ALigne) {
    TKtCustomSkinListe* l = Proprietaire();
    if (!l->SurParseur) return false;
    ALigne = l->SurParseur(l, ATexte);
    return true;
}

bool TKorvaListeSkin::AutoriserDeplacementColonne(int32_t ACol, int32_t ADest) {
    return Proprietaire()->AutoriserDeplacementColonne(ACol, ADest);
}

void TKorvaListeSkin::RafraichirStatistiques() {
    // The grid calls this as a selection of cells starts (its tracking state 5) and once
    // it has ended.
    Proprietaire()->SignalerSelectionStatistiques(EtatSuivi() != 5);
}

void TKorvaListeSkin::MasquerNotice() {
    Proprietaire()->MasquerToast();
}

// --- the free zone ----------------------------------------------------------------------------

void TInfosZoneLibre::SetCaption(const String& AValue) {
    // Line breaks are brought to one form before the comparison. Setting the same text again with
    // bare line feeds is then no change and costs no layout.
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

// The zone takes its height from the grid, so a new text or visibility needs the whole layout and
// not just a repaint. On a hidden list nothing runs now; the values are stored and the next
// Disposer reads them.
void TInfosZoneLibre::Relayer() {
    if (FSkinListe && !FSkinListe->Detruit() && FSkinListe->Visible()) FSkinListe->Disposer();
}

// --- fixed bottom rows ------------------------------------------------------------------------

TKtCustomSkinListe::TypeFixedBottomRow::TypeFixedBottomRow(TKtCustomSkinListe* ASkinListe)
    : FKorvaListe(ASkinListe->Liste()), FSkinListe(ASkinListe) {}

// A default row is the grid's default height times the zoom factor, with no scaling by density
// because SetHauteurLignes already computes that default for the current density. An own height is
// stored at 96 dpi: 40 with a factor of 1.5 on a 144 dpi screen gives 60, then 60 * 144 / 96 = 90.
int32_t TKtCustomSkinListe::TypeFixedBottomRow::RowHeight() const {
    const TKorvaListe& g = *FKorvaListe;
    if (FDefaultRowHeight) return Round(g.DefaultRowHeight() * g.FacteurZoom());
    // The stored height picks the factor: below HauteurMiniZoom the general one applies, from that
    // height up the one kept for tall rows.
    const double z =
        FRowHeight < g.HauteurMiniZoom() ? g.FacteurZoom() : g.FacteurZoomLignesHautes();
    return int32_t(int64_t(Round(FRowHeight * z)) * g.CurrentPPI() / 96);
}

// AValue is a height at 96 dpi. Clearing the default flag keeps RowHeightsChanged and EndUpdate
// from overwriting it with the grid's default.
void TKtCustomSkinListe::TypeFixedBottomRow::SetRowHeight(int32_t AValue) {
    FDefaultRowHeight = false;
    FRowHeight = AValue;
    FSkinListe->Disposer();
}

// --- construction -----------------------------------------------------------------------------

TKtCustomSkinListe::TKtCustomSkinListe(TComponent* AOwner) : TKtCustomSkinPanel(AOwner) {
    // The thickness of both bars is the system's for this panel's density plus 2 pixels.
    // ChangeScale computes both again the same way, so the two places have to agree.
    FLargeurAscenseur = GetSystemMetricsForDpi(SM_CXVSCROLL, uint32_t(CurrentPPI())) + 2;
    FHauteurAscenseur = GetSystemMetricsForDpi(SM_CYHSCROLL, uint32_t(CurrentPPI())) + 2;
    // Held for the rest of the construction, which AfterConstruction ends.
    FEnMiseAJour = true;
}

// The grid comes first, then the bars, then the caption wrappers, which take labels of the
// horizontal bar. Layout requests made by the settings in between return at once because
// FConstruite is still false; the Disposer at the end sees everything in place.
void TKtCustomSkinListe::AfterConstruction() {
    TKtCustomSkinPanel::AfterConstruction();
    FListe = CreerListe();
    FListe->SetName(u"Liste");
    FListe->SetParent(this);
    RelierEvenementsGrille();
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
    // The panel takes the size the grid was created with. From the first layout on it goes the
    // other way: the grid's bounds are derived from the panel's.
    SetBounds(Left(), Top(), FListe->Width(), FListe->Height());
    // Walks the children that exist at this moment, so it has to come after the grid and the bars
    // have received their parent. A control added later gets no relay from this call.
    InstallerRelaisGlisser();
    SetHauteurLignes(1);
    // The list's own defaults where a bare grid has others: its narrowest column is 16
    // pixels (5 for a grid) and its rows 22 high at 96 dpi (the row-height level above; a
    // grid's rows are 0 high until an owner sets them), and it asks for no hint cursor.
    FListe->SetDefaultMinColWidth(16);
    FListe->HintCursor = crDefault;
    FListe->ReinitialiserZoom(false);
    FEnMiseAJour = false;
    FConstruite = true;
    // What was recorded during construction is dropped, since both bars' visibility and the layout
    // are worked out in full just below.
    FMisesAJourDifferees = 0;
    FAscenseurV->MettreAJourVisibilite();
    FAscenseurH->MettreAJourVisibilite();
    Disposer();
}

TKorvaListe* TKtCustomSkinListe::CreerListe() {
    return Creer<TKorvaListeSkin>(this);
}

TKtCustomSkinListe::~TKtCustomSkinListe() {
    // Lowered first: the layout, button and caption updates return at once from here on, so
    // notifications sent while the parts are destroyed do not reach bars or labels already gone.
    FConstruite = false;
    // The statistics form and the viewer go first: they read the grid.
    if (FListe) FermerFiches();
    // The grid first: the bars, labels and buttons it knows of go with the panel after.
    FreeAndNil(FListe);
    // The items wrapper was built on the menu, so it is released before the menu itself.
    FMenuContextuelItems.reset();
    // The popup menu is detached when it is the one this list made. A menu assigned by the screen
    // belongs to the screen and is left in place.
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
    // The painters are given the set and then asked for the one they hold, and that is what the
    // hook receives rather than the argument.
    FListe->Peintres().AppliquerJeuCouleurs(AJeu);
    const TJeuxCouleurs& jeu = FListe->Peintres().JeuCouleurs();
    DoCouleursAppliquees(jeu, jeu);
}

// Does nothing at this level. AppliquerJeuCouleurs passes the same set for both arguments.
void TKtCustomSkinListe::DoCouleursAppliquees(const TJeuxCouleurs&, const TJeuxCouleurs&) {}

// Without skin data the present colours stay, but the grid is repainted all the same. The test on
// FListe covers a notification that comes before AfterConstruction has made the grid.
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
    // Batches do not nest: a second opener gets false and must leave the closing to the first.
    // Callers keep the answer in a local and call EndUpdate when it was true.
    if (FEnMiseAJour) return false;
    FMisesAJourDifferees = 0;
    FEnMiseAJour = true;
    if (FListe) FListe->BeginUpdateColonnes();
    return true;
}

// The grid's column batch closes while FEnMiseAJour is still true, so what the grid reports at
// that moment is still recorded as flags. The flag drops afterwards, and the requests are replayed
// together, bars first, then layout, then captions.
void TKtCustomSkinListe::EndUpdate() {
    if (FListe) FListe->EndUpdateColonnes();
    if (FListe)
        for (auto& r : FFixedBottomRows)
            if (r->FDefaultRowHeight) r->FRowHeight = FListe->DefaultRowHeight();
    if (!FFixedBottomRows.empty()) Invalidate();
    FEnMiseAJour = false;
    // Taken into a local and cleared before the replay, since the calls below may themselves open
    // a batch, which starts again from empty flags.
    const uint8_t differees = FMisesAJourDifferees;
    FMisesAJourDifferees = 0;
    if (!FConstruite) return;
    if (differees & mdAscenseurs) {
        FAscenseurV->MettreAJourVisibilite();
        FAscenseurH->MettreAJourVisibilite();
    }
    if (differees & mdDisposition) Disposer();
    if (differees & mdLibelles) MettreAJourLibelles();
    // The buttons have no flag of their own and are refreshed at the close of any batch on a built
    // list.
    MettreAJourBoutons();
}

// --- layout -----------------------------------------------------------------------------------

bool TKtCustomSkinListe::AscenseurVerticalVisible() const {
    return FAscenseurV && FAscenseurV->Visible();
}

bool TKtCustomSkinListe::AscenseurHorizontalVisible() const {
    return FAscenseurH && FAscenseurH->Visible();
}

// Tells which bars are allowed, not which ones are on screen. AscenseurVerticalVisible and
// AscenseurHorizontalVisible answer the second question.
TScrollStyle TKtCustomSkinListe::ScrollBars() const {
    const bool v = FAscenseurV && FAscenseurV->Autorise();
    const bool h = FAscenseurH && FAscenseurH->Autorise();
    return v ? (h ? ssBoth : ssVertical) : (h ? ssHorizontal : ssNone);
}

// The layout flag is added by hand, so the close lays out even when neither bar reported a change.
// When a batch was already open, the flag waits for its owner. Before the bars exist the call does
// nothing.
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

// Measures the caption in bold on a canvas of its own, wrapped to the given width less one cell
// margin on each side, and at least 1 pixel wide. Zero, for a hidden or empty zone, makes Disposer
// leave the whole height to the grid.
int32_t TKtCustomSkinListe::HauteurZoneLibre(int32_t ALargeur) {
    if (!FZoneLibre || !FZoneLibre->Visible() || FZoneLibre->Caption().empty() || !FListe) return 0;
    TCanvas mesure;
    mesure.Font()->Assign(FListe->Font());
    mesure.Font()->SetStyle(TFontStyles{fsBold});
    TRect r{0, 0, std::max(1, ALargeur - 2 * FListe->MargeCellule()), 0};
    DrawText(mesure, FZoneLibre->Caption(), r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    return std::max(int32_t(1.2 * r.Height()), int32_t(1.5 * FListe->DefaultRowHeight()));
}

// Takes the headers and visible bars off the panel's size, narrows the grid to its columns, takes
// off the free zone, shortens the grid to its rows when there are fixed bottom rows, then places
// bars and grid. Each step uses the sizes left by the one before, so their order matters.
void TKtCustomSkinListe::Disposer() {
    if (!FConstruite || Detruit()) return;
    if (FEnMiseAJour) {
        FMisesAJourDifferees |= mdDisposition;
        return;
    }
    // The grid's answers to the layout (its new size, its columns' widths) come back here.
    if (FEnDisposition) return;
    // Raises FEnDisposition and lowers it on any way out, an exception included. The assignment in
    // the initialiser yields the member itself, so the reference is bound to the field and not to
    // a temporary.
    struct TGarde {
        bool& F;
        ~TGarde() { F = false; }
    } garde{FEnDisposition = true};
    TKorvaListe& g = *FListe;
    // The spreadsheet headers' margins; outside the mode both are 0.
    const int32_t margeGauche = MargeGaucheTableur();
    const int32_t margeHaut = MargeHautTableur();
    const bool avecV = FAscenseurV->Visible();
    const bool avecH = FAscenseurH->Visible();
    // One pixel goes to the left or top edge, and the far side loses either the bar or one more
    // pixel. With a width of 400, no header margin and a bar of 19, the grid gets 400 - 1 - 19 =
    // 380; without the bar it gets 398.
    int32_t w = std::max(0, Width() - margeGauche - 1 - (avecV ? FLargeurAscenseur : 1));
    int32_t h = std::max(0, Height() - margeHaut - 1 - (avecH ? FHauteurAscenseur : 1));

    // Mode 1: the fixed bottom rows follow the rows instead of the bottom edge, so that the
    // grid can end with them.
    TListOrmelDrawInfo info;
    g.CalcDrawInfoXY(info, w, h, 1);
    // The columns fit unless they need scrolling sideways: a column scrolled out at the left
    // or the last one not whole. Without fixed right columns the last one needs no line of
    // its own at the edge (the horizontal bar's range leaves it out too).
    const int32_t lv = info.EffectiveHorzLineWidth;
    const int64_t finColonnes =
        int64_t(info.FixedBoundaryX) +
        g.EtenduesColonnes().Somme(std::max(g.TopLeft().X, g.FixedCols()), g.ColCount(),
                                   TEtenduesListe::TPas{lv, true}) -
        (info.FSumFixedRight == 0 ? lv : 0);
    // With lines of 1, a fixed part of 50 followed by three scrolling columns of 100 ends at 50 +
    // 303 - 1 = 352. That fits a width of 352 but has to scroll in 351.
    const bool defilementH =
        g.ColCount() > g.FixedCols() &&
        (g.TopLeft().X > g.FixedCols() || finColonnes > int64_t(w) - info.FSumFixedRight);
    const bool ajustees = !(avecH && defilementH);

    if (avecV) {
        // No wider than the columns: the bar follows the last one.
        int64_t etendue = info.CoinFixeDroitX;
        // Columns scrolled out at the left are added back while they fit, so the grid is not kept
        // too narrow for them. From 250 in a width of 400, hidden columns of 100 and 80 with lines
        // of 1 give 351, then 432, which is refused: the width stays 351.
        for (int32_t c = g.TopLeft().X - 1; c >= g.FixedCols(); --c) {
            const int64_t suivante = etendue + g.GetColWidth(c) + info.EffectiveHorzLineWidth;
            if (suivante > w) break;
            etendue = suivante;
        }
        w = Borne32(std::min<int64_t>(etendue, w));
    }

    // Measured after the width is settled, because the caption wraps to that width. The grid's
    // geometry is then computed again for the final width and the remaining height.
    FHauteurZoneLibre = HauteurZoneLibre(w);
    h = std::max(0, h - FHauteurZoneLibre);
    g.CalcDrawInfoXY(info, w, h, 1);

    int32_t hauteurV = h + 2;
    int32_t hautH = Height() - FHauteurAscenseur;
    if (!FFixedBottomRows.empty()) {
        int64_t etendue = info.CoinFixeDroitY;
        // The same reasoning as for the columns, upwards: rows scrolled out at the top are counted
        // back while they fit. Rows of no height, such as those a search hides, are passed over
        // and bring no line with them.
        for (int32_t r = g.TopLeft().Y - 1; r >= g.FixedRows(); --r) {
            const int32_t hr = g.GetRowHeight(r);
            if (hr <= 0) continue;
            const int64_t suivante = etendue + hr + info.EffectiveVertLineWidth;
            if (suivante > h) break;
            etendue = suivante;
        }
        const int32_t mini = FAscenseurV->HauteurMinimale();
        // Even with few rows the grid keeps the height the vertical bar needs for its content,
        // since the two stand side by side.
        h = std::max(Borne32(std::min<int64_t>(etendue, h)), mini);
        // The horizontal bar moves up to sit just under the shortened grid. Without fixed bottom
        // rows it stays at the panel's lower edge.
        hautH = margeHaut + h + 1;
        hauteurV = std::max(mini, info.ListBoundaryY + 2);
    }

    // When the columns fit, the vertical bar stands right after the grid. Otherwise it keeps to
    // the panel's right edge, and the columns scroll beside it.
    const int32_t xV = ajustees ? margeGauche + w + 1 : Width() - FLargeurAscenseur;
    FAscenseurV->SetBounds(xV, 0, FLargeurAscenseur, hauteurV);

    if (avecH) {
        const int32_t limite = g.FixedCols() > 0 ? info.FixedBoundaryX + 1 : 0;
        FAscenseurH->SetLimiteGauche(limite);
        FAscenseurH->SetColonnesAjustees(ajustees);
        // With columns that fit, the bar ends with them. With columns that scroll, it runs up to
        // the vertical bar, or to the panel's edge when there is none.
        const int32_t largeurH =
            ajustees ? info.ListBoundaryX + 1 : (avecV ? xV : Width()) - margeGauche;
        FAscenseurH->SetBounds(margeGauche, hautH, std::max(0, largeurH), FHauteurAscenseur);
        FAscenseurH->Positionner();
    }

    // Outside the spreadsheet mode both margins are 0, yet the grid starts at 1,1 to leave the
    // frame its pixel. In the mode it starts exactly where the headers end.
    if (FModeTableur)
        g.SetBounds(margeGauche, margeHaut, w, h);
    else
        g.SetBounds(1, 1, w, h);
    if (avecV) FAscenseurV->MettreAJourParametres(info);
    if (avecH) {
        FAscenseurH->MettreAJourParametres(info);
        // Its room for the buttons follows whether its scroll bar is now enabled.
        FAscenseurH->Positionner();
    }
    // The search panel is aligned on the vertical bar's right edge, which this pass may have
    // moved.
    if (RechercheAffichee()) PlacerPanneauRecherche();
    Invalidate();
}

// A lighter refresh than Disposer: the ranges of the visible bars change and nothing moves. In a
// batch it is recorded, and EndUpdate replays it as a new decision on whether each bar shows.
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

// The panel has the first say, and the grid scrolls when the panel has not dealt with the wheel.
// FListe may still be null if the message comes early.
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
    // Unlike the bottom rows' heights, the right columns' own widths are stored in real pixels, so
    // they have to be converted at each change of density.
    MettreAEchelleFixedRightCols(AM, AD);
    FLargeurAscenseur = GetSystemMetricsForDpi(SM_CXVSCROLL, uint32_t(CurrentPPI())) + 2;
    FHauteurAscenseur = GetSystemMetricsForDpi(SM_CYHSCROLL, uint32_t(CurrentPPI())) + 2;
    // The panel can be scaled before AfterConstruction has made its bars. The two thicknesses
    // above are stored in any case, and the layout uses them later.
    if (FAscenseurV) {
        FAscenseurV->SetWidth(FLargeurAscenseur);
        FAscenseurH->SetHeight(FHauteurAscenseur);
    }
    Disposer();
}

// The grid has a surface of its own, so repainting the panel alone would leave it as it was.
// Nothing is asked of a list under destruction.
void TKtCustomSkinListe::Invalidate() {
    if (Detruit()) return;
    TKtCustomSkinPanel::Invalidate();
    if (FListe) FListe->Invalidate();
}

// Once the window handle exists the grid's state is the answer, and before that the panel's own.
// SetEnabled writes both.
bool TKtCustomSkinListe::Enabled() const {
    if (FListe && HandleAllocated()) return FListe->Enabled();
    return TKtCustomSkinPanel::Enabled();
}

void TKtCustomSkinListe::SetEnabled(bool AValue) {
    TKtCustomSkinPanel::SetEnabled(AValue);
    if (FListe) FListe->SetEnabled(AValue);
}

// --- painting ---------------------------------------------------------------------------------

TRect TKtCustomSkinListe::RectZoneLibre() {
    // Under the grid in the ordinary case. With fixed bottom rows the horizontal bar follows the
    // grid directly, so the zone then starts under the bar. The height is the one Disposer stored
    // last.
    const int32_t marge = FListe->MargeCellule();
    int32_t haut = FListe->Top() + FListe->Height();
    if (!FFixedBottomRows.empty() && AscenseurHorizontalVisible())
        haut = FAscenseurH->Top() + FAscenseurH->Height();
    return TRect{FListe->Left() + marge, haut, FListe->Left() + FListe->Width() - marge,
                 haut + FHauteurZoneLibre};
}

void TKtCustomSkinListe::DessinerZoneLibre(TCanvas& ACanvas) {
    // The height comes from the last layout, not from a new measure, so the text is drawn in the
    // room that was really set aside.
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
    // A text that holds on one line is centred: 15 high in a zone of 33, it moves down by 9. A
    // wrapped text starts at the top of the zone.
    if (mesure.Height() <= ACanvas.TextHeight(u"Ag"))
        r.Top += (zone.Height() - mesure.Height()) / 2;
    DrawText(ACanvas, FZoneLibre->Caption(), r, DT_WORDBREAK | DT_NOPREFIX);
    // The text was drawn with a clear brush. Filling is put back because PeindreSurface goes on
    // with the frame and the corner on this canvas.
    ACanvas.Brush()->SetStyle(bsSolid);
}

void TKtCustomSkinListe::Paint() {
    TKtCustomSkinPanel::Paint();
    if (FListe) PeindreSurface(*Canvas());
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

// AMode is a flag here, any nonzero value counting as true, while SetNombreLignesEtPosition passes
// its mode on unchanged. The buttons follow because several are enabled according to the number of
// lines.
void TKtCustomSkinListe::SetNombreLignes(int32_t ANombre, int32_t AMode) {
    FListe->SetNombreLignes(ANombre, AMode != 0);
    MettreAJourBoutons();
}

void TKtCustomSkinListe::SetNombreLignesEtPosition(int32_t ANombre, int32_t APremiereLigne,
                                                   int32_t AMode) {
    FListe->SetNombreLignesEtPosition(ANombre, AMode, APremiereLigne);
    MettreAJourBoutons();
}

int32_t TKtCustomSkinListe::GetNombreSelections() const {
    return FListe->Selection().Nombre();
}

Cardinal TKtCustomSkinListe::GetLigneSelectionnee(int32_t AIndice) const {
    return FListe->GetLigneSelectionnee(AIndice);
}

TypeEnsemble<Cardinal> TKtCustomSkinListe::GetSelection() const {
    return FListe->Selection();
}

// False means that the grid did not add the line, and nothing is refreshed then. The selection
// event is not raised by this method itself.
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

// Empties both selections, lines and cells, whichever of the two modes is in use, so neither is
// left over when the mode changes.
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

// Writes the grid's selection directly and repaints. It calls neither DoSelectionChangee nor the
// caption and button updates, unlike SelectionnerLigne and ViderSelection.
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
    // Column numbers run from 1, so the count after the addition is also the number of the last
    // column.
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

// The number is the one a column has as declared, whatever its place on screen. An unknown name
// gives -1.
int32_t TKtCustomSkinListe::GetNumeroColonne(const String& ANom) const {
    TAbstractInfoColonne* c = FListe->ColonneOrdonneeParNom(ANom);
    return c ? c->Numero : -1;
}

int32_t TKtCustomSkinListe::GetRangColonne(const String& ANom) const {
    return FListe->RangColonneParNom(ANom);
}

// Ranks start at 1. A rank below 1 or an unknown name is ignored, and a rank beyond the last
// column is brought back to it: 12 among 8 columns means 8.
void TKtCustomSkinListe::SetRangColonne(const String& ANom, int32_t ARang) {
    if (ARang < 1 || !FListe->ColonneOrdonneeParNom(ANom)) return;
    FListe->DeplacerColonneParNom(ANom, std::min(ARang, FListe->NombreColonnes()));
    Disposer();
}

// Counts among the visible columns. GetNumeroColonneOrdreAuRang counts in the full order, where
// hidden columns hold a rank too, so the two differ as soon as one is hidden.
int32_t TKtCustomSkinListe::GetNumeroColonneAuRang(int32_t ARang) const {
    TAbstractInfoColonne* c = FListe->ColonneVisible(ARang);
    return c ? c->Numero : -1;
}

int32_t TKtCustomSkinListe::GetNumeroColonneOrdreAuRang(int32_t ARang) const {
    if (ARang < 1 || ARang > FListe->ColonnesOrdonnees().Count()) return -1;
    return FListe->ColonneOrdonneeA(ARang - 1)->Numero;
}

// The grid's answer of 0 or less for a column not found among the visible ones becomes -1, as in
// the other lookups.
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

// An unknown name gives the default column width rather than an error value, so the caller cannot
// tell it from a column that has that width.
int32_t TKtCustomSkinListe::GetLargeurColonneParNom(const String& ANom) const {
    if (!FListe->ColonneOrdonneeParNom(ANom)) return FListe->DefaultColWidth();
    return FListe->LargeurColonneParNom(ANom);
}

void TKtCustomSkinListe::SetLargeurColonneParNom(const String& ANom, int32_t ALargeur) {
    FListe->SetLargeurColonneParNom(ANom, ALargeur);
    Disposer();
}

// AIndex is the grid's column index, counted from 0, whereas GetLargeurColonne takes a column
// number, counted from 1 in declared order.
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
    FListe->RemplacerNumeroListeColonnes(ANumero, APosition);
}

// --- column layouts and widths ---------------------------------------------------------------

KT_CHAINE_RESSOURCE(RS_ConfigurationDesColonnes, u"Personnalisation de la liste");

// AOptions is a sum of bits: 1 positions, 2 widths, 4 visibility, 8 the authorised flag, 16 the
// editable flag, 32 sort keys, 64 the lowest rank for moves, 128 levels. A value of 5 thus
// restores order and visibility and leaves widths alone. The result tells whether the store knew
// at least one of the columns; when it knew none, order, visibility and levels stay as they are.
bool TKtCustomSkinListe::ChargerColonnes(IPersistanceColonnes* APersistance, int32_t AOptions) {
    if (!APersistance) return false;
    TKorvaListe& g = *FListe;
    // A column as the store places it: sorted by position, then by number.
    struct TypeRangVisibilite {
        int32_t Numero;
        int32_t Rang;
        bool Visible;
    };
    // A sort key as it was, then as the store gives it.
    struct TypeCleSauvee {
        int8_t Sens = 1;
        String Nom;
        int32_t Numero = -1;
    };
    bool connue = false;
    const bool lot = BeginUpdate();
    // Run on success and on failure alike, so that a store that raises cannot leave the batch
    // open. The batch is closed here when this call opened it.
    const auto finir = [&] {
        g.MettreEnPageColonnes();
        if (lot) EndUpdate();
    };
    try {
        const int32_t nombre = GetNombreColonnes();
        // Stored widths are taken when the caller asks for them and the grid also lets its columns
        // be resized.
        const bool largeurs = (AOptions & 2) && g.Options().Contient(goColSizing);
        std::vector<TypeRangVisibilite> rangs;
        rangs.reserve(size_t(std::max(0, nombre)));
        for (int32_t n = 1; n <= nombre; ++n) {
            TAbstractInfoColonne* c = GetColonne(n);
            if (!c) continue;
            const String nom = c->Nom;
            if (largeurs) {
                int32_t largeur = 0;
                if (APersistance->LireLargeur(nom, largeur, g.CurrentPPI())) {
                    c->Largeur = largeur;
                    c->SetLargeurLuePersistance();
                }
                int32_t largeurMM = 0;
                if (APersistance->LireLargeurMM(nom, largeurMM)) c->LargeurMM = largeurMM;
            }
            bool drapeau = false;
            if ((AOptions & 8) && APersistance->LireAutorisee(nom, drapeau)) c->Autorisee = drapeau;
            if ((AOptions & 16) && APersistance->LireEditable(nom, drapeau))
                c->SetEditable(drapeau);
            // A column without a stored position is placed by its declared number. With columns 1,
            // 2 and 3 and a stored position of 1 for column 3 alone, the sort below gives 1, 3, 2,
            // since a tie goes to the lower number.
            int32_t rang = n;
            if (AOptions & 1) {
                int32_t lu = 0;
                if (APersistance->LireRang(nom, lu)) rang = lu;
            }
            bool visible = g.EstColonneVisible(n);
            if ((AOptions & 4) && APersistance->LireVisible(nom, drapeau)) visible = drapeau;
            rangs.push_back({n, rang, visible});
            if (APersistance->EstConnue(nom)) connue = true;
        }

        if (AOptions & 32) {
            std::array<TypeCleSauvee, 2> cles;
            // The keys start from what they are now, so a store that names one key leaves the
            // column and direction of the other unchanged.
            for (size_t k = 0; k < 2; ++k)
                if (const TCurseurTri* c = FCurseursTri[k].get(); c && c->NumeroColonne() > 0)
                    cles[k] = {c->SensTri(), c->NomColonne(), c->NumeroColonne()};
            bool sensLu = false;
            std::vector<int32_t> colonnesTri;
            for (int32_t n = 1; n <= nombre; ++n) {
                const TAbstractInfoColonne* c = GetColonne(n);
                if (!c) continue;
                int32_t cle = 0;
                bool avecSens = false;
                int8_t sens = 1;
                // Keys 1 and 2 are the valid ones, and a column with another value is skipped. If
                // two columns claim the same key, the later one in declared order overwrites the
                // earlier.
                if (!APersistance->LireTri(c->Nom, cle, avecSens, sens) || (cle != 1 && cle != 2))
                    continue;
                colonnesTri.push_back(n);
                TypeCleSauvee& s = cles[size_t(cle - 1)];
                s.Nom = c->Nom;
                s.Numero = n;
                if (avecSens) {
                    // Whatever magnitude was stored, the direction is kept as 1 or -1, the two
                    // values that the title click later inverts.
                    s.Sens = sens < 0 ? int8_t(-1) : int8_t(1);
                    sensLu = true;
                }
            }
            // Every answer is in: a store that fails above leaves the keys as they were.
            const int32_t ancienNombre = FNombreTris;
            FCurseursTri[0].reset();
            FCurseursTri[1].reset();
            // With the count at 0, a call to ReappliquerColonnesTri while the columns below are
            // being shown finds no key to walk.
            FNombreTris = 0;
            // ColonneAcceptableTri takes visible columns and fixed right ones, so a hidden column
            // named as a key is shown before the keys are built.
            for (const int32_t n : colonnesTri)
                g.SetColonneVisible(n, true);
            // The number of keys can grow to what the store names, up to 2, but does not fall
            // below what the list had: one stored key on a list with two still gives two.
            FNombreTris = std::clamp(std::max(int32_t(colonnesTri.size()), ancienNombre), 0, 2);
            if (FNombreTris > 0) {
                // The keys are made again without the screen hearing of it.
                TTrierColonnesEvent trier = std::move(SurTrierColonnes);
                TAutoriserTriEvent autoriser = std::move(SurAutoriserTri);
                SurTrierColonnes = nullptr;
                SurAutoriserTri = nullptr;
                // While this is raised AppliquerTri leaves the interfacer's sort columns alone.
                // Without it each key would start its own sort, since the screen's handler is
                // detached; both columns are set together further down.
                FEvenementsTriSuspendus = true;
                const auto rattacher = [&] {
                    SurTrierColonnes = std::move(trier);
                    SurAutoriserTri = std::move(autoriser);
                    FEvenementsTriSuspendus = false;
                };
                try {
                    for (int32_t j = 1; j <= FNombreTris; ++j) {
                        const TypeCleSauvee& s = cles[size_t(j - 1)];
                        TCurseurTri* c = GetCurseurTri(j);
                        // A key with no name takes the displayed column of the same rank, key 2
                        // the second one. The direction is applied afterwards, on the column
                        // number the cursor then holds.
                        c->SetNomColonne(s.Nom.empty() ? GetNomColonneAffichee(j) : s.Nom);
                        c->Prendre(c->NumeroColonne(), s.Sens);
                    }
                } catch (...) {
                    rattacher();
                    throw;
                }
                rattacher();
                ConstruireMenuTris();
            }
            if (IInterfaceurListe* interfaceur = g.Interfaceur()) {
                // Keys made again keep their direction even when the store gives none: the
                // interfacer sorts the way their arrows show.
                if (sensLu || FNombreTris > 0)
                    interfaceur->SetSensTris({cles[0].Sens, cles[1].Sens});
                // The screen's handler has been put back by now. A screen that has one sorts by
                // itself, and the interfacer then receives the directions without the columns.
                if (!SurTrierColonnes)
                    interfaceur->SetColonnesTri({cles[0].Numero, cles[1].Numero});
            }
        }

        // An unknown layout, as on a first opening, must not reorder anything, so positions and
        // visibility are applied when the store knew at least one column.
        if (connue && (AOptions & 1)) {
            std::stable_sort(rangs.begin(), rangs.end(),
                             [](const TypeRangVisibilite& A, const TypeRangVisibilite& B) {
                                 return A.Rang != B.Rang ? A.Rang < B.Rang : A.Numero < B.Numero;
                             });
            std::vector<int32_t> numeros;
            std::vector<bool> visibles;
            for (const TypeRangVisibilite& r : rangs) {
                numeros.push_back(r.Numero);
                // A column that may not be hidden stays shown, whatever was stored.
                visibles.push_back(r.Visible || GetColonne(r.Numero)->ToujoursVisible);
            }
            g.DefinirOrdreColonnes(numeros, visibles);
        } else if (connue && (AOptions & 4)) {
            // Visibility without positions: the columns keep their order.
            for (const TypeRangVisibilite& r : rangs)
                g.SetColonneVisible(r.Numero, r.Visible);
        }
        g.ReconstruireColonnesVisibles();

        if (connue) {
            int32_t valeur = 0;
            if ((AOptions & 64) && APersistance->LireRangMinDeplacement(valeur))
                FRangMinDeplacement = valeur;
            if (AOptions & 128) {
                int32_t niveaux = 0;
                int32_t courant = 0;
                if (APersistance->LireNiveaux(niveaux, courant)) {
                    // The count goes first: setting a new count above 0 puts the current level on
                    // 1, which would overwrite a level set before it.
                    SetNombreNiveaux(niveaux);
                    SetNiveauCourant(courant);
                } else {
                    SetNombreNiveaux(0);
                    SetNiveauCourant(0);
                }
            }
        }
    } catch (...) {
        finir();
        throw;
    }
    finir();
    return connue;
}

void TKtCustomSkinListe::SauverColonnes(IPersistanceColonnes* APersistance, int32_t AOptions) {
    FListe->EcrireColonnes(APersistance, AOptions);
}

// Joins the titles of the groups above a column, from level 0 on, as in "Sales > Europe > ". Each
// part ends with the separator, so the column's own title can be appended as it stands.
String TKtCustomSkinListe::CheminGroupesColonne(const String& ANom) {
    String chemin;
    TGroupeColonne groupe;
    for (int32_t niveau = 0; FListe->GroupeDeColonne(ANom, groupe, niveau); ++niveau) {
        chemin += groupe.Titre + u" > ";
        // The next level is walked only while it is not above the title rows' count.
        if (niveau + 1 < FListe->FixedRows()) break;
    }
    return chemin;
}

// Builds one description per column for the chooser. The name lists mark columns as fixed, hidden
// from the chooser, carrying a palette image or fit for totals. Two results go beside the list:
// whether some column has a short title, and how many are visible.
std::vector<TypeDescriptifColonne> TKtCustomSkinListe::DecrireColonnes(
    const std::vector<String>& ANomsFixes, const std::vector<String>& ANomsCaches,
    const std::vector<String>& ANomsPalette, const std::vector<String>& ANomsCumulables,
    bool& AAvecLibellesCourts, int32_t& ANombreVisibles) {
    const auto contient = [](const std::vector<String>& ANoms, const String& ANom) {
        return std::find(ANoms.begin(), ANoms.end(), ANom) != ANoms.end();
    };
    AAvecLibellesCourts = false;
    ANombreVisibles = 0;
    std::vector<TypeDescriptifColonne> descriptifs;
    const int32_t nombre = GetNombreColonnes();
    descriptifs.reserve(size_t(std::max(0, nombre)));
    for (int32_t n = 1; n <= nombre; ++n) {
        const String nom = GetNomColonne(n);
        const int32_t rang = GetRangColonne(nom) - 1;
        TAbstractInfoColonne* c = GetColonne(n);
        if (!c) continue;
        const String titre = KtHTMLUtils::HtmlVersTexte(CheminGroupesColonne(nom) + c->TitreLong);
        // Compares the declared number with the count of fixed columns, so with 2 fixed columns
        // numbers 1 and 2 are fixed, plus those the caller names. A fixed column is also described
        // as one that has to stay visible.
        const bool fixe = n <= FixedCols() || contient(ANomsFixes, nom);
        const bool visible = FListe->EstColonneVisible(n);
        TypeDescriptifColonne d =
            TypeDescriptifColonne::Create(nom, c->TitreCourt, titre, c->HintCelluleTitre(), visible,
                                          fixe || c->ToujoursVisible, fixe, rang, 0);
        d.FixedRight = c->FCadran == cRight;
        d.Cachee = contient(ANomsCaches, nom);
        d.Cumulable = contient(ANomsCumulables, nom);
        d.AvecImgPaletteCouleur = contient(ANomsPalette, nom);
        d.Image = c->Image();
        d.InfoTessFont = c->TessFontTitre();
        if (visible) ++ANombreVisibles;
        if (!c->TitreCourt.empty()) AAvecLibellesCourts = true;
        descriptifs.push_back(std::move(d));
    }
    // Until here the descriptions follow the declared order; the utility puts them in its own
    // order before they are handed to the chooser.
    TUtilitaireDescriptifColonne::Trier(descriptifs);
    return descriptifs;
}

// Numbers were given in the order the columns were added, so the sequence from 1 to n is the
// declared order.
void TKtCustomSkinListe::RetablirColonnesDeclarees() {
    const int32_t nombre = GetNombreColonnes();
    std::vector<int32_t> numeros;
    for (int32_t n = 1; n <= nombre; ++n)
        numeros.push_back(n);
    const bool lot = BeginUpdate();
    FListe->DefinirOrdreColonnes(numeros, std::vector<bool>(numeros.size(), true));
    // Columns that may not be shown stay hidden.
    FListe->ReconstruireColonnesVisibles();
    FListe->MettreEnPageColonnes();
    if (lot) EndUpdate();
}

// Runs the column chooser as a modal window and applies its result. The result is true when the
// user accepts; a missing service, a window that cannot be made and a cancel all give false, with
// AValeur unchanged. The event with pcApresModale goes with an accepted choice, while the one with
// pcAvantModale has been sent in every case.
bool TKtCustomSkinListe::PersonnaliserColonnes(const std::vector<String>& ANomsFixes,
                                               const std::vector<String>& ANomsCaches,
                                               const std::vector<String>& ANomsPalette,
                                               const std::vector<String>& ANomsCumulables,
                                               int32_t& AValeur, int32_t AParametre,
                                               int32_t AOptionFiche, bool AAvecDefaut) {
    FListe->ReinitialiserZoom(true);
    if (OnActionPersoColonne) OnActionPersoColonne(this, pcAvantModale);
    const Ref<IInstanciateursServicesListe> services =
        I_InstanciateursServicesListe::InstanciateursServicesListeOfferts();
    if (!services) return false;
    const Ref<IInstanciateurFicheChoixColonne> instanciateur =
        services->GetInstanciateurFicheChoixColonne();
    if (!instanciateur) return false;
    Ref<IFicheCPChoixColonne> fiche = instanciateur->Creer(GetParentForm(this));
    if (!fiche) return false;
    // A window is a component of the parent form: freed once read, or each opening would
    // leave one behind until that form goes. Its reference goes first.
    struct TLiberationFiche {
        Ref<IFicheCPChoixColonne>& Fiche;
        ~TLiberationFiche() {
            // The component is looked up while the reference still holds the window, because the
            // reference is cleared before the component is freed.
            TComponent* composant = dynamic_cast<TComponent*>(Fiche.Get());
            Fiche = nullptr;
            if (composant) composant->Free();
        }
    } liberation{fiche};

    bool avecLibellesCourts = false;
    int32_t visibles = 0;
    const std::vector<TypeDescriptifColonne> descriptifs = DecrireColonnes(
        ANomsFixes, ANomsCaches, ANomsPalette, ANomsCumulables, avecLibellesCourts, visibles);
    fiche->Initialiser(descriptifs, int32_t(descriptifs.size()) - 1,
                       int32_t(ANomsCumulables.size()), RS_ConfigurationDesColonnes, false, AValeur,
                       AParametre, avecLibellesCourts);
    // The default command asks the screen first. The declared order is restored here when there is
    // no handler or when the handler returns false, so a screen with its own default layout
    // replaces this one.
    if (AAvecDefaut)
        fiche->DefinirCommandeDefaut([this] {
            if (!OnActionPersoColonne || !OnActionPersoColonne(this, pcParDefaut))
                RetablirColonnesDeclarees();
        });
    fiche->SetOption(AOptionFiche);
    if (fiche->ShowModal() != 1) return false;
    FListe->AppliquerColonnes(fiche->ColonnesChoisies());
    AValeur = fiche->Valeur();
    if (OnActionPersoColonne) OnActionPersoColonne(this, pcApresModale);
    return true;
}

// Measures the best width of each grid column, keeps the figures for AjusterLargeursColonnes and
// returns the panel width that would show them all. With 24 pixels outside the cells and columns
// of 100 and 150, that is 274.
int32_t TKtCustomSkinListe::GetLargeurNaturelle() {
    const int32_t colonnes = FListe->ColCount();
    FLargeursNaturelles.assign(size_t(std::max(0, colonnes)), 0);
    int64_t somme = 0;
    for (int32_t i = 0; i < colonnes; ++i) {
        FLargeursNaturelles[size_t(i)] = FListe->LargeurOptimaleColonne(i, false);
        somme += FLargeursNaturelles[size_t(i)];
    }
    // The least width at which the bars can still be used: two thumbs, the part left of the
    // horizontal bar's start and the vertical bar. It wins over the columns when they are very
    // narrow.
    const int64_t barre = 2 * int64_t(GetSystemMetricsForDpi(SM_CXHTHUMB, uint32_t(CurrentPPI()))) +
                          FAscenseurH->LimiteGauche() + FLargeurAscenseur;
    return Borne32(std::max(int64_t(GetLargeurHorsCellules()) + somme, barre));
}

// Shares the panel's width among the columns in proportion to their natural widths: 100 and 300
// with 800 available become 200 and 600. The measures are reused when there is one per column.
// Nothing happens without columns or when the natural widths add up to 0.
void TKtCustomSkinListe::AjusterLargeursColonnes() {
    TKorvaListe& g = *FListe;
    const int32_t colonnes = g.ColCount();
    if (colonnes <= 0) return;
    if (FLargeursNaturelles.size() != size_t(colonnes)) GetLargeurNaturelle();
    std::vector<int64_t> naturelles(FLargeursNaturelles.begin(), FLargeursNaturelles.end());
    int64_t total = 0;
    for (const int64_t n : naturelles)
        total += n;
    if (total <= 0) return;
    int64_t disponible = int64_t(Width()) - GetLargeurHorsCellules();
    int64_t prise = 0;
    // The column's width rule gives what it takes of a width asked.
    const auto donner = [&](int32_t ACol, int64_t ALargeur) {
        const int32_t largeur = g.BornesLargeurColonne(ACol, Borne32(ALargeur));
        g.SetColWidth(ACol, largeur);
        return int64_t(g.GetColWidth(ACol));
    };
    const bool lot = BeginUpdate();
    try {
        bool retiree = false;
        // First pass: a column whose share is below what its rule allows is served at once and
        // leaves the sharing. Natural widths 10 and 390 in 400 pixels give a share of 10; if the
        // rule asks 16, it gets 16 and the other shares the remaining 384.
        for (int32_t i = 0; i < colonnes; ++i) {
            const int64_t part = naturelles[size_t(i)] * disponible / total;
            const int32_t acceptee = g.BornesLargeurColonne(i, Borne32(part));
            if (part < acceptee) {
                prise += donner(i, acceptee);
                // A negative width marks a column as served. The second pass leaves it out of both
                // the total and the distribution.
                naturelles[size_t(i)] = -1;
                retiree = true;
            }
        }
        // When no column was held to its minimum the plain shares stand. Otherwise the rest of the
        // room is shared again among the remaining columns.
        if (!retiree) {
            for (int32_t i = 0; i < colonnes; ++i)
                prise += donner(i, naturelles[size_t(i)] * disponible / total);
        } else {
            disponible -= prise;
            total = 0;
            for (const int64_t n : naturelles)
                if (n >= 0) total += n;
            for (int32_t i = 0; i < colonnes; ++i) {
                const int64_t n = naturelles[size_t(i)];
                if (n < 0) continue;
                prise += donner(i, total > 0 ? n * disponible / total : 0);
            }
        }
        // Integer division leaves a few pixels over: three equal columns in 500 get 166 each, 498
        // in all. The first column takes the 2 that remain, and the next ones are tried if its
        // rule refuses some. When the columns already take more than the room, there is nothing to
        // hand out.
        int64_t reste = int64_t(Width()) - GetLargeurHorsCellules() - prise;
        for (int32_t i = 0; reste > 0 && i < colonnes; ++i) {
            const int64_t avant = g.GetColWidth(i);
            reste -= donner(i, avant + reste) - avant;
        }
    } catch (...) {
        if (lot) EndUpdate();
        throw;
    }
    if (lot) EndUpdate();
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

// Finds a column by adding up widths from a geometry the caller already has, which spares a new
// computation for each query. The line at a column's right counts as part of it, and -1 means no
// column.
int32_t TKtCustomSkinListe::GetColonneAuX(int32_t X, int32_t /*Y*/,
                                          const TListOrmelDrawInfo& AGeometrie) {
    const int32_t lv = AGeometrie.EffectiveHorzLineWidth;
    int64_t x = 0;
    // Left of the fixed boundary the fixed columns are walked from 0. Right of it the walk starts
    // again at the first scrolled column, because those between the two are out of view.
    if (X < AGeometrie.FixedBoundaryX) {
        for (int32_t c = 0; c < FListe->FixedCols(); ++c) {
            x += FListe->GetColWidth(c) + lv;
            if (X < x) return c;
        }
        return -1;
    }
    x = AGeometrie.FixedBoundaryX;
    // TopLeft could point inside the fixed columns, hence the maximum. The walk stops at the first
    // column that passes the list's width, since nothing further is visible.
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

// The part of the panel's width that is no column: the left edge, the lines between columns and
// the vertical bar or one closing pixel. With 5 columns, lines of 1 and a bar of 19 that is 1 + 4
// + 19 = 24.
int32_t TKtCustomSkinListe::GetLargeurHorsCellules() {
    TListOrmelDrawInfo info;
    FListe->CalcDrawInfo(info);
    // The grid's left: 1, or the header margin in the spreadsheet mode, where the grid also
    // stops a pixel before the vertical bar (its width there leaves that pixel out).
    return (FModeTableur ? FListe->Left() + 1 : 1) +
           info.EffectiveHorzLineWidth * (FListe->ColCount() - 1) +
           (AscenseurVerticalVisible() ? FAscenseurV->Width() : 1);
}

int32_t TKtCustomSkinListe::GetLargeurIdeale() {
    return Borne32(int64_t(GetLargeurHorsCellules()) + FListe->SommeLargeurs());
}

// The least height worth giving the list: what the bars need, or the whole content when that is
// taller than the bars but its rows alone are not.
int32_t TKtCustomSkinListe::GetHauteurMinimale() {
    TListOrmelDrawInfo info;
    FListe->CalcDrawInfo(info);
    const int32_t lh = info.EffectiveVertLineWidth;
    const int32_t nb = NombreFixedBottomRows();
    const bool avecH = AscenseurHorizontalVisible();
    // Without bottom rows, n rows have n - 1 lines between them. With them one more line separates
    // the two groups, and nb - 1 lie between the bottom rows: 10 rows and 2 bottom rows make 10 +
    // 1 = 11 lines.
    int64_t somme = (FModeTableur ? FListe->Top() : 1) +
                    int64_t(lh) * (nb == 0 ? FListe->RowCount() - 1 : FListe->RowCount()) +
                    (avecH ? FHauteurAscenseur : 1) + (nb >= 2 ? int64_t(lh) * (nb - 1) : 0);
    // The floor is what the visible bars need: the vertical one's least height plus the thickness
    // of the horizontal one. A bar that is not shown counts for nothing.
    const int64_t plancher = (AscenseurVerticalVisible() ? FAscenseurV->HauteurMinimale() : 0) +
                             (avecH ? FHauteurAscenseur : 0);
    // Only the rows up to the floor are summed: a long list costs no more than a short one.
    for (int32_t r = 0; r < FListe->RowCount(); ++r) {
        somme += FListe->GetRowHeight(r);
        if (somme > plancher) return Borne32(plancher);
    }
    return Borne32(std::max(somme + GetHauteurFixedBottomRows(), plancher));
}

// Every row counts here, unlike in GetHauteurMinimale, which stops early. The result is not
// allowed below that minimum, so a nearly empty list still leaves room for its bars.
int32_t TKtCustomSkinListe::GetHauteurIdeale() {
    TListOrmelDrawInfo info;
    FListe->CalcDrawInfo(info);
    const int32_t lh = info.EffectiveVertLineWidth;
    const int32_t nb = NombreFixedBottomRows();
    const int64_t base = (FModeTableur ? FListe->Top() : 1) +
                         int64_t(lh) * (nb == 0 ? FListe->RowCount() - 1 : FListe->RowCount()) +
                         (AscenseurHorizontalVisible() ? FHauteurAscenseur : 1) +
                         (nb >= 2 ? int64_t(lh) * (nb - 1) : 0);
    return Borne32(std::max<int64_t>(base + FListe->SommeHauteurs() + GetHauteurFixedBottomRows(),
                                     GetHauteurMinimale()));
}

// Counts ANombre rows of default height with the lines between them, the rows' own heights being
// ignored. Five rows of 22 with lines of 1 and no horizontal bar take 4 + 110 + 1 + 1 = 116. A
// negative count is treated as 0.
int32_t TKtCustomSkinListe::GetHauteurPourLignes(int32_t ANombre) {
    const int64_t n = std::max(0, ANombre);
    return Borne32(std::max<int64_t>(0, n - 1) * FListe->ListLineWidth() +
                   n * FListe->DefaultRowHeight() + 1 +
                   (AscenseurHorizontalVisible() ? FHauteurAscenseur : 1));
}

// The width this column needs for the columns to fill the panel exactly. In a panel of 500 whose
// ideal width is 460, a column of 80 would get 120; if the columns overflow, the result is smaller
// than the present width.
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

// True when the button exists and is shown, whether or not it is enabled. The existence test comes
// first so that the lookup is made for a button that is there.
bool TKtCustomSkinListe::GetAvecBouton(TypeBoutonInterne ABouton) const {
    return FAscenseurV && FAscenseurV->ExisteBouton(ABouton) &&
           FAscenseurV->GetBouton(ABouton)->Visible();
}

void TKtCustomSkinListe::SetAvecBouton(TypeBoutonInterne ABouton, bool AValue) {
    if (!FAscenseurV) return;
    // Hiding a button that does not exist ends here. The up arrow governs both arrows, so the call
    // goes on when the down arrow exists alone.
    if (!AValue && !FAscenseurV->ExisteBouton(ABouton) &&
        !(ABouton == bFlecheHaut && FAscenseurV->ExisteBouton(bFlecheBas)))
        return;
    bool visible = AValue;
    // BoutonsExportMasques wins over the request: export and import stay hidden while it is set,
    // even when they are asked for.
    if (ABouton == bExport || ABouton == bImport) visible = AValue && !BoutonsExportMasques;
    FAscenseurV->GetBouton(ABouton)->SetVisible(visible);
    if (ABouton == bFlecheHaut) FAscenseurV->GetBouton(bFlecheBas)->SetVisible(visible);
    FAscenseurV->MettreAJourVisibilite();
    FAscenseurV->Positionner();
    // The arrows and the search button are enabled according to the lines present, so one that has
    // just been shown needs its state computed.
    if (ABouton == bFlecheHaut || ABouton == bRecherche) MettreAJourBoutons();
}

void TKtCustomSkinListe::DoBoutonFlecheClick(int32_t ATag) {
    if (OnBoutonFlecheClick) OnBoutonFlecheClick(this, ATag);
    MettreAJourBoutons();
    FListe->Invalidate();
}

// False means that the screen has no rule of its own, and MettreAJourBoutons then applies the
// list's.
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
    // The search panel holds the buttons off until it closes.
    if (FAscenseurV->EtatBoutonsSauve()) return;
    TKorvaListe& g = *FListe;
    IInterfaceurListe* interfaceur = g.Interfaceur();
    TIndexComparaison_* index = interfaceur ? interfaceur->GetIndexAffichage() : nullptr;
    // With an index the number of indexed elements decides, and without one the rows below the
    // fixed ones.
    const bool avecLignes = index ? index->GetNombre() > 0 : g.RowCount() - g.FixedRows() > 0;
    if (FAscenseurV->ExisteBouton(bFlecheHaut) || FAscenseurV->ExisteBouton(bFlecheBas)) {
        bool bas = false, haut = false;
        // Without the screen's rule the arrows are enabled for exactly one selected line, since
        // moving several or none has no single meaning. The screen's handler is asked when the up
        // arrow is shown.
        if (GetAvecBouton(bFlecheHaut) && !DoUpdateEtatBoutonsFleches(bas, haut)) {
            bas = haut = false;
            if (avecLignes && g.Selection().Nombre() == 1) {
                const int64_t l = g.Selection().GetElement(0);
                const int64_t creation = g.OrmelOptions().Contient(AvecCreation) ? 1 : 0;
                haut = std::max(1, g.FixedRows()) < l + creation;
                bas = l < g.RowCount() - g.FixedRows();
            }
        }
        // Lines do not move in the spreadsheet mode.
        if (EstModeTableur()) haut = bas = false;
        GetBoutonInterne(bFlecheHaut)->SetEnabled(haut);
        GetBoutonInterne(bFlecheBas)->SetEnabled(bas);
    }
    // The button is made to show the rows' real state without an event, as the event would unfold
    // or fold everything again.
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
            l->SetCaption(FormaterEntierMilliers(int64_t(g.RowCount()) - g.FixedRows()));
        // The background is the label's own colour if one was set, else its parent's, else the
        // bar's. The text colour is derived from whichever was taken, so that it stays readable.
        const TColor fond = FLibelleExtraction->CustomColor() != clNone
                                ? FLibelleExtraction->CustomColor()
                                : (l->Parent() ? l->Parent()->Color() : FAscenseurH->Color());
        l->SetColor(fond);
        l->Font()->SetColor(FLibelleExtraction->CustomFontColor() != clNone
                                ? FLibelleExtraction->CustomFontColor()
                                : CouleurTexteContrastee(fond));
    }
    if (FLibelleSelection->Visible()) {
        TKtLabel* l = FLibelleSelection->Label();
        const bool cellules = g.Options().Contient(goCellSelect);
        // The count follows the grid's mode: cells when cells are selected, lines otherwise. It
        // decides both the colours and the text below.
        const int32_t n =
            cellules ? int32_t(NombreCellules(g.CellsSelection())) : g.Selection().Nombre();
        // A colour set by the screen wins whatever the count. Otherwise the label takes the grid's
        // selection colour when something is selected and turns grey when nothing is.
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
        if (FLibelleSelection->Automatique())
            l->SetCaption(TexteLibelleSelection(cellules, g.CellsSelection(), n));
    }
    // The captions may have changed length, so the bar places its content again. The screen's
    // information handler comes last and finds the labels up to date.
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
    if (FListe && !FListe->TitresUniformes())
        dico->Ajouter(dgInfos, u"Calcul automatique des hauteurs titre incompatible");
    if (!FFixedBottomRows.empty())
        dico->Ajouter(dgInfos, Format(u"<div>%d FixedBottomRows</div>", {NombreFixedBottomRows()}));
    dico->Ajouter(dgInfos, Format(u"NombreTris: %d", {FNombreTris}));
    if (AGenres.Contient(dgInfosMenu))
        if (TPopupMenu* menu = PopupMenu()) {
            // Menus are often filled or adjusted as they open. The handler is run so that the
            // report lists the items as the user would see them.
            if (menu->OnPopup) menu->OnPopup(menu);
            dico->Ajouter(dgInfosMenu, KtPopupMenu::MenuEnHtml(menu));
        }
    return dico;
}

std::unique_ptr<TDbgCommandList> TKtCustomSkinListe::GetCommandesDebug() {
    return FListe ? FListe->GetCommandesDebug() : TKtCustomSkinPanel::GetCommandesDebug();
}

// --- context menu ---------------------------------------------------------------------------

TKtPopupMenu* TKtCustomSkinListe::GetMenuContextuel() {
    // FMenuContextuelCree is the menu made here, which the destructor frees; FMenuContextuel is
    // the one in use, possibly set by the screen. The list makes its own at the first request when
    // none was set, and makes it the popup menu.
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
    // The check boxes occupy grid column 0, so at least one column has to be fixed for them.
    if (AValue && FListe->FixedCols() < 1) FListe->SetFixedCols(1);
    if (!FEnMiseAJour) Invalidate();
}

// Levels above 2 are brought back to 2. The default height is set for the current density at once,
// which is why the zoom computations elsewhere do not scale it again.
void TKtCustomSkinListe::SetHauteurLignes(uint8_t ANiveau) {
    const uint8_t niveau = std::min<uint8_t>(ANiveau, 2);
    const int32_t ppi = CurrentPPI();
    FListe->FNiveauHauteurLignes = niveau;
    FListe->SetDefaultRowHeight(TKorvaListe::HauteurLigneNiveau(niveau, ppi));
    // Both heights are given at 96 dpi and scaled: at 144 dpi the title takes 30 * 144 / 96 = 45
    // pixels and a group of columns 27.
    FListe->FHauteurTitre = int32_t(int64_t(30) * ppi / 96);
    FListe->FHauteurGroupeColonnes = int32_t(int64_t(18) * ppi / 96);
    Disposer();
}

// Keeps the rows already there with their settings, adds new ones at the end and drops surplus
// ones from the end. A negative number means none.
void TKtCustomSkinListe::SetNombreFixedBottomRows(int32_t ANombre) {
    const size_t n = size_t(std::max(0, ANombre));
    while (FFixedBottomRows.size() < n)
        FFixedBottomRows.push_back(std::make_unique<TypeFixedBottomRow>(this));
    // Shrinking destroys the last rows, so a pointer obtained from FixedBottomRow for one of them
    // is no longer valid afterwards.
    FFixedBottomRows.resize(n);
    FAscenseurV->MettreAJourVisibilite();
    Disposer();
}

// Counts from 0 and gives a null pointer out of range, which GetHauteurFixedBottomRow turns into a
// height of 0. The list keeps ownership of the row.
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

// The wish is stored apart from what the grid gets: a multi-list export manager keeps the zoom
// off, and SetGestionExportCSVMultiListes reads the wish again when the manager changes.
void TKtCustomSkinListe::SetAvecZoom(bool AAvecZoom) {
    FAvecZoom = AAvecZoom;
    FListe->SetAvecZoom(AAvecZoom && !FGestionExportCSVMultiListes);
    FAscenseurH->Positionner();
}

void TKtCustomSkinListe::SetNombreTris(int32_t AValue) {
    // At most two keys exist. Lowering the number does not destroy the cursors already made; they
    // are left out because lookups compare the key with this count.
    FNombreTris = std::clamp(AValue, 0, 2);
    ConstruireCurseursTri();
}

// Sort keys and tool buttons

KT_CHAINE_RESSOURCE(RS_TriNbAsc, u"Tri %d croissant");
KT_CHAINE_RESSOURCE(RS_TriNbDesc, u"Tri %d décroissant");
KT_CHAINE_RESSOURCE(RS_TriNb, u"Tri %d");

// --- the grid's side --------------------------------------------------------------------------

int32_t TKorvaListeSkin::ColonneCleTri(int32_t ACle) {
    TKtCustomSkinListe* l = Proprietaire();
    // Column numbers start at 1, so 0 stands for no column: a key beyond the count in use, or one
    // whose cursor has not been made.
    if (ACle < 1 || ACle > l->NombreTris() || !l->FCurseursTri[size_t(ACle - 1)]) return 0;
    return l->FCurseursTri[size_t(ACle - 1)]->NumeroColonne();
}

// The reverse lookup, giving 1 or 2, or -1 for a column that is no key. The test for a positive
// number matters because ColonneCleTri answers 0 for a missing key, which a number of 0 would
// match.
int32_t TKorvaListeSkin::CleTriColonne(int32_t ANumero) {
    for (int32_t cle = 1; cle <= 2; ++cle)
        if (ANumero > 0 && ColonneCleTri(cle) == ANumero) return cle;
    return -1;
}

void TKorvaListeSkin::ReappliquerColonnesTri() {
    Proprietaire()->ReappliquerColonnesTri();
}

int32_t TKorvaListeSkin::NombreTris() const {
    return Proprietaire()->NombreTris();
}

void TKorvaListeSkin::ClicTitreTri(const String& ANomColonne, int32_t X, int32_t Y) {
    Proprietaire()->ClicTitreTri(ANomColonne, X, Y);
}

// --- sort keys --------------------------------------------------------------------------------

TCurseurTri* TKtCustomSkinListe::GetCurseurTri(int32_t AIndiceTri) {
    if (AIndiceTri < 1 || AIndiceTri > 2) return nullptr;
    std::unique_ptr<TCurseurTri>& c = FCurseursTri[size_t(AIndiceTri - 1)];
    // A cursor is made at its first request and learns its key number and its list then. Key 2 can
    // be asked for even when the list sorts on one key, since the range test above does not look
    // at FNombreTris.
    if (!c) {
        c = std::make_unique<TCurseurTri>();
        c->Init(AIndiceTri, this);
    }
    return c.get();
}

String TKtCustomSkinListe::GetNomColonneTri(int32_t AIndiceTri) {
    if (AIndiceTri < 1 || AIndiceTri > 2 || !FCurseursTri[size_t(AIndiceTri - 1)]) return String();
    return FCurseursTri[size_t(AIndiceTri - 1)]->NomColonne();
}

void TKtCustomSkinListe::SetNomColonneTri(int32_t AIndiceTri, const String& ANom) {
    if (TCurseurTri* c = GetCurseurTri(AIndiceTri)) c->SetNomColonne(ANom);
}

void TKtCustomSkinListe::ConstruireCurseursTri() {
    for (int32_t cle = 1; cle <= FNombreTris; ++cle)
        GetCurseurTri(cle);
    ConstruireMenuTris();
}

// Gives each existing key the column it already has, so that the cursor takes it again with the
// columns as they now stand. Keys not yet made are passed over, not created.
void TKtCustomSkinListe::ReappliquerColonnesTri() {
    for (int32_t cle = 1; cle <= FNombreTris; ++cle)
        if (TCurseurTri* c = FCurseursTri[size_t(cle - 1)].get())
            c->SetNumeroColonne(c->NumeroColonne());
}

int32_t TKtCustomSkinListe::NombreColonnesTri() {
    return FListe->NombreColonnes();
}

// Decides whether a key may stand on a column. With two keys they cannot share one: if key 1 is on
// column 3, key 2 is refused that column.
bool TKtCustomSkinListe::ColonneAcceptableTri(int32_t ACle, int32_t ANumero) {
    if (FNombreTris == 2) {
        const TCurseurTri* autre = FCurseursTri[ACle == 1 ? 1 : 0].get();
        if (autre && autre->NumeroColonne() == ANumero) return false;
    }
    // Fixed right columns are kept in a list of their own, so they are looked for there before the
    // visible columns are asked.
    for (const TAbstractInfoColonne* c : FListe->ColonnesFixesDroite())
        if (c && c->Numero == ANumero) return true;
    return FListe->EstColonneVisible(ANumero);
}

std::vector<int32_t> TKtCustomSkinListe::OrdreColonnesTri() {
    const TTableInfoColonneOrdonnee& ordre = FListe->ColonnesOrdonnees();
    std::vector<int32_t> numeros;
    numeros.reserve(size_t(ordre.Count()));
    for (int32_t i = 0; i < ordre.Count(); ++i)
        numeros.push_back(ordre[i]->Numero);
    return numeros;
}

// Sorting is allowed unless the screen's handler lowers the answer. X and Y are where the title
// was clicked, and 0, 0 when the question does not come from a click.
bool TKtCustomSkinListe::DemanderAutorisationTri(int32_t X, int32_t Y, const String& ANomColonne) {
    bool accepter = true;
    if (SurAutoriserTri) SurAutoriserTri(this, X, Y, ANomColonne, accepter);
    return accepter;
}

bool TKtCustomSkinListe::AutoriserColonneTri(int32_t ANumero) {
    // The candidate's own name (a lookup by display position would name another column).
    return DemanderAutorisationTri(0, 0, NomColonneTri(ANumero));
}

String TKtCustomSkinListe::NomColonneTri(int32_t ANumero) {
    return FListe->ColonneParNumero(ANumero) ? FListe->NomColonneNumero(ANumero) : String();
}

int32_t TKtCustomSkinListe::NumeroColonneTri(const String& ANom) {
    return GetNumeroColonne(ANom);
}

// Puts the key on its column, has the rows sorted and then restores the selection, the search's
// hidden rows and the row heights on the same elements. Rows change in a sort while element
// numbers do not, so everything is turned into element numbers before it and back into rows after
// it.
void TKtCustomSkinListe::AppliquerTri(TCurseurTri* ACurseur, int32_t ANumeroColonne, int8_t ASens) {
    if (!ACurseur) return;
    ACurseur->Prendre(ANumeroColonne, ASens);
    // A list without sort keys still records the cursor's column and direction but sorts nothing.
    if (FNombreTris == 0) return;
    const int32_t k = ACurseur->NumeroTri();
    TKorvaListe& g = *FListe;
    // The records gathered for a column are in the old order.
    g.FCellsColonne.clear();
    IInterfaceurListe* interfaceur = g.Interfaceur();
    TIndexComparaison_* index = interfaceur ? interfaceur->GetIndexAffichage() : nullptr;
    // What follows the elements across the sort: the selected lines and cells, the rows the
    // search hides, and the row heights when rows have their own.
    const int32_t fixes = g.FixedRows();
    const bool recherche = RechercheAffichee();
    std::vector<Cardinal> elements;
    std::vector<std::pair<int32_t, Cardinal>> cellules;
    std::vector<Cardinal> masques;
    std::vector<Cardinal> avantRecherche;
    std::vector<std::pair<Cardinal, int32_t>> hauteurs;
    if (index) {
        const TypeEnsemble<Cardinal>& avant = g.Selection();
        elements.reserve(size_t(avant.Nombre()));
        for (int32_t i = 0; i < avant.Nombre(); ++i)
            elements.push_back(g.NumeroDeLigne(int32_t(avant.GetElement(i)) - 1 + fixes));
        for (const TListCoord& c : g.CellsSelection())
            cellules.emplace_back(c.X, g.NumeroDeLigne(c.Y));
        // The selection the panel gives back on Esc follows its elements too.
        if (recherche)
            for (const Cardinal l : FSelectionAvantRecherche)
                avantRecherche.push_back(g.NumeroDeLigne(int32_t(l) - 1 + fixes));
        // The vector may not match the current row count, hence the smaller of the two as the
        // limit. A row for which the grid gives no element number cannot be followed and is left
        // out.
        if (recherche && !FLignesMasquees.empty()) {
            const int32_t fin = std::min(g.RowCount(), int32_t(FLignesMasquees.size()));
            for (int32_t r = fixes; r < fin; ++r)
                if (FLignesMasquees[size_t(r)])
                    if (const Cardinal e = g.NumeroDeLigne(r)) masques.push_back(e);
        }
        // Heights are collected when rows have heights of their own and each data row has an
        // indexed element. Otherwise a height could not be tied to a single element.
        if (!g.RowHeights().empty() && index->GetNombre() == g.RowCount() - fixes) {
            hauteurs.reserve(size_t(g.RowCount() - fixes));
            for (int32_t r = fixes; r < g.RowCount(); ++r)
                hauteurs.emplace_back(g.NumeroDeLigne(r), g.GetRowHeight(r));
        }
    }
    // The sort menu moved the other key out of the way: it changed too.
    TCurseurTri* autre = FNombreTris == 2 ? FCurseursTri[size_t(2 - k)].get() : nullptr;
    // The flag is raised by AppliquerMenuTri when the chosen column was on the other key. One sort
    // then covers both keys, so both are sent to the interfacer and named in the event.
    const bool inversion =
        FNombreTris == 2 && ((FCurseursTri[0] && FCurseursTri[0]->InversionPopup()) ||
                             (FCurseursTri[1] && FCurseursTri[1]->InversionPopup()));
    if (interfaceur) {
        // Slot k - 1 belongs to this key and slot 2 - k to the other: slots 0 and 1 for key 1,
        // slots 1 and 0 for key 2. Directions are set before the columns, so the sort that the
        // columns bring about already uses them.
        TypeSensTris sens = interfaceur->GetSensTris();
        sens[size_t(k - 1)] = ACurseur->SensTri();
        if (inversion && autre) sens[size_t(2 - k)] = autre->SensTri();
        interfaceur->SetSensTris(sens);
        // A screen with its own handler sorts by itself below, so the interfacer's columns are
        // left alone then. They are also left alone while ChargerColonnes rebuilds the keys, as it
        // sets both at once.
        if (!SurTrierColonnes && !FEvenementsTriSuspendus) {
            TypeColonnesTri colonnes = interfaceur->GetColonnesTri();
            colonnes[size_t(k - 1)] = ANumeroColonne;
            if (inversion && autre) colonnes[size_t(2 - k)] = autre->NumeroColonne();
            {
                struct TGarde {
                    bool& F;
                    ~TGarde() { F = false; }
                } garde{FTriEnCours = true};
                interfaceur->SetColonnesTri(colonnes);
            }
            MettreAJourLibelles();
        }
    }
    // The event comes after the interfacer has its directions, so a handler that sorts through it
    // uses the new ones.
    if (SurTrierColonnes)
        SurTrierColonnes(this, inversion ? TypeTrisChanges{1, 2} : TypeTrisChanges{k});
    // Read again, because the sort or the screen's handler may have put another index in place or
    // removed it.
    index = interfaceur ? interfaceur->GetIndexAffichage() : nullptr;
    if (index) {
        // A sort that the display table made moved the elements' rows.
        const auto rang = [index](Cardinal AElement) {
            return AElement ? int32_t(index->GetRangDuNumero(AElement)) : 0;
        };
        std::vector<Cardinal> lignes;
        lignes.reserve(elements.size());
        // An element that is no longer in the index has rank 0 and leaves the selection; the
        // others are selected at their new lines.
        for (const Cardinal e : elements)
            if (const int32_t r = rang(e); r > 0) lignes.push_back(Cardinal(r));
        std::vector<TListCoord> cases;
        for (const auto& [col, e] : cellules)
            if (const int32_t r = rang(e); r > 0) cases.push_back({col, r - 1 + fixes});
        g.FCellsSelection = std::move(cases);
        g.FSelection.Assigner(lignes);
        // The search is tested a second time because the sort handler may have closed it, in which
        // case there is nothing left to keep in step.
        if (recherche && RechercheAffichee()) {
            FSelectionAvantRecherche.clear();
            for (const Cardinal e : avantRecherche)
                if (const int32_t r = rang(e); r > 0)
                    FSelectionAvantRecherche.push_back(Cardinal(r));
        }
        if (recherche && RechercheAffichee() && !FLignesMasquees.empty()) {
            std::fill(FLignesMasquees.begin(), FLignesMasquees.end(), uint8_t(0));
            // The former marks are cleared before the resize, and added rows start at 0, so the
            // rows marked below are the only hidden ones.
            FLignesMasquees.resize(size_t(std::max(0, g.RowCount())));
            for (const Cardinal e : masques)
                if (const int32_t r = rang(e); r > 0 && r - 1 + fixes < g.RowCount())
                    FLignesMasquees[size_t(r - 1 + fixes)] = 1;
            g.InvaliderEtendues();
        }
        if (!hauteurs.empty() && index->GetNombre() == g.RowCount() - fixes) {
            const bool lot = BeginUpdate();
            // A height is written where it differs from the one already there, since most rows of
            // a list usually have the same. The batch keeps the many changes down to one layout.
            for (const auto& [e, h] : hauteurs)
                if (const int32_t r = rang(e); r > 0 && g.GetRowHeight(r - 1 + fixes) != h)
                    g.SetRowHeight(r - 1 + fixes, h);
            if (lot) EndUpdate();
        } else if (!hauteurs.empty()) {
            Disposer();
        }
    } else {
        // Without an index, rows cannot be tied to elements. A search in progress is therefore run
        // again on the rows as they now are.
        RelancerRecherche();
    }
    // The sort may have carried the selection out of view: the first selected cell is shown, or
    // the first selected line when there is no cell.
    if (!g.CellsSelection().Vide())
        g.ClampInView(g.CellsSelection().Premiere());
    else
        MontrerSelection();
    Invalidate();
}

// --- the sort menu ----------------------------------------------------------------------------

void TKtCustomSkinListe::ConstruireMenuTris() {
    // With a single key a title click sorts directly, so the menu is of use with two.
    if (FNombreTris < 2) return;
    if (!FMenuTris) FMenuTris = Creer<TKtPopupMenu>(this);
    FMenuTris->Items()->Clear();
    const int32_t s = GetSystemMetricsForDpi(SM_CYMENUCHECK, uint32_t(CurrentPPI()));
    const int32_t a = int32_t(s * 2 / 3);
    // The interfacer carries the sort directions. Without one each key has a single entry with no
    // direction named; with one there are four, ascending and descending for each key.
    const bool avecSens = FListe->Interfaceur() != nullptr;
    const auto ajouter = [&](int32_t ACle, int8_t ASens) {
        const String texte = !avecSens   ? Format(RS_TriNb, {ACle})
                             : ASens > 0 ? Format(RS_TriNbAsc, {ACle})
                                         : Format(RS_TriNbDesc, {ACle});
        TMenuItem* item = NewItem(
            texte, scNone, false, true, [this](TObject* ASender) { AppliquerMenuTri(ASender); },
            String());
        // The sign carries the direction and the magnitude the key: -2 means key 2 descending.
        // AppliquerMenuTri decodes it the same way.
        item->Tag = ASens > 0 ? ACle : -ACle;
        TBitmap image(s, s);
        TCanvas* c = image.Canvas();
        // The bitmap is filled with the menu colour, which is then declared transparent, so just
        // the triangle shows on a highlighted entry.
        c->Brush()->SetColor(clMenu);
        c->FillRect(TRect{0, 0, s, s});
        // The triangle's side is two thirds of the system's menu check size: 10 pixels for a size
        // of 15, which leaves 2 at the left and 5 above. The last colour tells the keys apart,
        // black for key 1 and white for key 2.
        KtDrawFunctions::DessinerTriangle(c, (s - a) / 2, a / 2, a, ASens > 0 ? 2 : 3, clBlack,
                                          ACle == 1 ? clBlack : TColor(0xFFFFFF));
        image.SetTransparentColor(clMenu);
        item->SetBitmap(&image);
        FMenuTris->Items()->Add(item);
    };
    for (int32_t cle = 1; cle <= 2; ++cle) {
        ajouter(cle, 1);
        if (avecSens) ajouter(cle, -1);
    }
}

// Applies a menu entry to the column whose title was clicked, kept in FColonneMenuTris by
// ClicTitreTri. A sender that is no menu item, or one with a tag of 0, is ignored.
void TKtCustomSkinListe::AppliquerMenuTri(TObject* ASender) {
    const auto* item = dynamic_cast<TMenuItem*>(ASender);
    if (!item || item->Tag == 0) return;
    const int8_t d = item->Tag < 0 ? int8_t(-1) : int8_t(1);
    const int32_t k = int32_t(item->Tag < 0 ? -item->Tag : item->Tag);
    if (k > 2) return;
    const int32_t colonne = FColonneMenuTris;
    TCurseurTri* cle = GetCurseurTri(k);
    TCurseurTri* autre = GetCurseurTri(3 - k);
    bool change;
    // With key 1 on column A and key 2 on column B, choosing key 1 for B gives B then A. The other
    // cursor takes its column directly, without a sort of its own; the flag then tells
    // AppliquerTri that both changed.
    if (autre->NumeroColonne() == colonne) {
        // The other key makes room: it takes this key's column.
        autre->Prendre(cle->NumeroColonne(), autre->SensTri());
        autre->SetInversionPopup(true);
        change = true;
    } else {
        // Choosing what is already in place changes neither column nor direction, so no sort is
        // run.
        change = cle->NumeroColonne() != colonne || cle->SensTri() != d;
    }
    if (change) AppliquerTri(cle, colonne, d);
}

// --- title click ------------------------------------------------------------------------------

void TKtCustomSkinListe::ClicTitreTri(const String& ANomColonne, int32_t X, int32_t Y) {
    // The screen can refuse the click, and then neither a sort nor the menu follows.
    if (!DemanderAutorisationTri(X, Y, ANomColonne)) return;
    const int32_t numero = GetNumeroColonne(ANomColonne);
    FColonneMenuTris = numero;
    if (FNombreTris == 1) {
        TCurseurTri* cle = GetCurseurTri(1);
        // With one key a first click sorts ascending and a click on the same title inverts the
        // direction. The inversion needs an interfacer, which holds the direction.
        if (cle->NumeroColonne() != numero)
            AppliquerTri(cle, numero, 1);
        else if (FListe->Interfaceur())
            AppliquerTri(cle, numero, int8_t(-cle->SensTri()));
    } else if (FNombreTris == 2) {
        // A flag left by an earlier exchange would make the next plain choice look like one, so
        // both are lowered before the menu opens.
        GetCurseurTri(1)->SetInversionPopup(false);
        GetCurseurTri(2)->SetInversionPopup(false);
        // Made again: the interfacer may have come since.
        ConstruireMenuTris();
        const TPoint p = FListe->ClientToScreen(TPoint{X, Y});
        FMenuTris->Popup(p.X, p.Y);
    }
}

// --- grouping levels --------------------------------------------------------------------------

int32_t TKtCustomSkinListe::NombreNiveaux() const {
    return FListe->NombreNiveaux();
}

void TKtCustomSkinListe::SetNombreNiveaux(int32_t AValue) {
    // Counts from 0 to 9 are accepted; anything else, like the count already set, is ignored
    // without a word.
    if (AValue < 0 || AValue > 9 || AValue == NombreNiveaux()) return;
    FListe->SetNombreNiveaux(AValue);
    FAscenseurV->CreerBoutonsNiveaux();
    if (AValue == 0) {
        FAscenseurV->SetAvecBoutonSansCumul(false);
        // Level 0 would be refused without the button that has just gone.
        FNiveauCourant = 0;
    }
    FAscenseurV->MettreAJourVisibilite();
    FAscenseurV->Positionner();
    // A level kept from the former count could lie beyond the new one, so the list goes back to
    // level 1, which exists for any count above 0.
    if (AValue > 0) AppliquerNiveauCourant(1);
}

// Records the level without folding or unfolding a row, which ClicBoutonNiveau does. Level 0 is
// accepted when the button for the list without totals exists; a refused value leaves the current
// level.
void TKtCustomSkinListe::AppliquerNiveauCourant(int32_t AValue) {
    if (AValue < 0 || AValue > NombreNiveaux() || AValue == FNiveauCourant) return;
    if (AValue == 0 && !AvecBoutonSansCumul()) return;
    FNiveauCourant = AValue;
}

bool TKtCustomSkinListe::AvecBoutonSansCumul() const {
    return FAscenseurV && FAscenseurV->AvecBoutonSansCumul();
}

void TKtCustomSkinListe::SetAvecBoutonSansCumul(bool AValue) {
    if (FAscenseurV) FAscenseurV->SetAvecBoutonSansCumul(AValue);
}

// --- the buttons' clicks ----------------------------------------------------------------------

void TKtCustomSkinListe::ClicBoutonInterne(TypeBoutonInterne AKind) {
    const auto declencher = [this](const TNotifyEvent& AEvenement) {
        if (AEvenement) AEvenement(this);
    };
    switch (AKind) {
    case bRecherche:
        if (!RechercheAffichee()) OuvrirRecherche();
        break;
    case bCle:
        // Choosing columns ends the spreadsheet mode first, so the chooser works on the list with
        // its ordinary options and selection.
        if (EstModeTableur()) DesactiverModeTableur(this);
        if (OnBoutonCleClick) {
            OnBoutonCleClick(this);
        } else {
            // The fixed columns are offered as they stand: the chooser does not move them.
            std::vector<String> fixes;
            for (int32_t rang = 1; rang <= FixedCols(); ++rang) {
                const String nom = GetNomColonneAffichee(rang);
                if (!nom.empty()) fixes.push_back(nom);
            }
            int32_t valeur = 0;
            PersonnaliserColonnes(fixes, {}, {}, {}, valeur, 0, 0, true);
        }
        break;
    case bCrayon:
        declencher(OnBoutonCrayonClick);
        break;
    case bPlus:
        declencher(OnBoutonPlusClick);
        break;
    case bPoubelle:
        // A screen that sets the handler takes over the deletion entirely. Otherwise the grid
        // deletes its own selection.
        if (OnBoutonPoubelleClick)
            OnBoutonPoubelleClick(this);
        else
            FListe->SupprimerSelection();
        break;
    case bDeploiement: {
        // The button is a toggle, and its state is read here as the one wanted: pressed means
        // unfold everything. The list does the work before the two events are raised, so handlers
        // find the rows already changed.
        const bool deployer = GetBoutonInterne(bDeploiement)->EstEnfonce();
        FListe->DeployerToutesLignes(deployer);
        DoDeploiement(deployer);
        declencher(OnBoutonDeploiementClick);
        break;
    }
    case bStat:
        // A screen's own statistics replace the mode.
        if (OnBoutonStatClick)
            OnBoutonStatClick(this);
        else
            BasculerModeTableur();
        break;
    case bCumulEnListe:
        declencher(OnBoutonFamillesClick);
        break;
    case bImport:
        declencher(OnBoutonImportClick);
        break;
    case bVisuTableAff:
        AfficherVisuTableAff();
        break;
    case bExport:
        // The screen's handler replaces the export when there is one. Otherwise the list is
        // exported with -1, meaning no limit on the level.
        if (!DeclencherBoutonCSV()) ExporterCSV(-1);
        break;
    // The two arrows do nothing here; their clicks are handled by DoBoutonFlecheClick, which
    // carries the arrow's tag.
    case bFlecheHaut:
    case bFlecheBas:
        break;
    }
}

// The rows are unfolded to FNiveauCourant and not to the number clicked: if the level was refused,
// the list stays consistent with the level it still has.
void TKtCustomSkinListe::ClicBoutonNiveau(int32_t ANiveau) {
    AppliquerNiveauCourant(ANiveau);
    if (OnBoutonNiveauClick)
        OnBoutonNiveauClick(this);
    else
        FListe->SetNiveauDeploiement(FNiveauCourant);
}

bool TKtCustomSkinListe::DeclencherBoutonCSV() {
    if (!OnBoutonCSVClick) return false;
    OnBoutonCSVClick(this);
    return true;
}

bool TKtCustomSkinListe::AvecColonnes() {
    return FListe->NombreColonnes() > 0;
}

bool TKtCustomSkinListe::AvecSelection() {
    return FListe->Selection().Nombre() > 0 || !FListe->CellsSelection().Vide();
}

// Finds the lowest and highest level among the data rows by reading the first visible column's
// record for each, so its cost grows with the number of rows. Without a column or a data row the
// answer is false and both outputs are left untouched.
bool TKtCustomSkinListe::NiveauxLignes(int32_t& AMin, int32_t& AMax) {
    TKorvaListe& g = *FListe;
    TAbstractInfoColonne* colonne = g.ColonneVisibleA(0);
    if (!colonne || g.RowCount() <= g.FixedRows()) return false;
    AMin = INT32_MAX;
    AMax = INT32_MIN;
    for (int32_t r = g.FixedRows(); r < g.RowCount(); ++r) {
        TListOrmelDrawState etat{};
        TypeInfosCell cellule;
        int32_t niveau = 0;
        // A row without a record counts as level 0, which CopierListePressePapier assumes too.
        if (colonne->GetInfosCell(g.NumeroDeLigne(r), etat, cellule)) niveau = cellule.Level;
        AMin = std::min(AMin, niveau);
        AMax = std::max(AMax, niveau);
    }
    return true;
}

// Fixed right columns

int32_t TKorvaListeSkin::NombreFixedRightCols() {
    return Proprietaire()->NombreFixedRightCols();
}

int32_t TKorvaListeSkin::LargeurFixedRightCol(int32_t AIndice) {
    const TKtCustomSkinListe::TypeFixedRightCol* c = Proprietaire()->FixedRightCol(AIndice);
    return c ? c->ColWidth() : 0;
}

TAbstractInfoColonne* TKorvaListeSkin::InfoColonneFixedRightCol(int32_t AIndice) {
    const TKtCustomSkinListe::TypeFixedRightCol* c = Proprietaire()->FixedRightCol(AIndice);
    return c ? c->InfoColonne() : nullptr;
}

TKtCustomSkinListe::TypeFixedRightCol::TypeFixedRightCol(TKtCustomSkinListe* ASkinListe,
                                                         TAbstractInfoColonne* AInfoColonne)
    : FKorvaListe(ASkinListe->Liste()), FSkinListe(ASkinListe), FInfoColonne(AInfoColonne) {}

// A column on the default follows the grid's default width as it changes. Once SetColWidth has
// been used, the stored width stands.
int32_t TKtCustomSkinListe::TypeFixedRightCol::ColWidth() const {
    return FDefaultColWidth ? FKorvaListe->DefaultColWidth() : FColWidth;
}

void TKtCustomSkinListe::TypeFixedRightCol::SetColWidth(int32_t AValue) {
    FDefaultColWidth = false;
    FColWidth = AValue;
    FSkinListe->Disposer();
}

TKtCustomSkinListe::TypeFixedRightCol*
TKtCustomSkinListe::AjouterFixedRightCol(TAbstractInfoColonne* AInfoColonne) {
    // The vector holds owning pointers, so the address returned stays valid when more right
    // columns are added. The column description itself is passed in by the caller.
    FFixedRightCols.push_back(std::make_unique<TypeFixedRightCol>(this, AInfoColonne));
    Disposer();
    return FFixedRightCols.back().get();
}

TKtCustomSkinListe::TypeFixedRightCol* TKtCustomSkinListe::FixedRightCol(int32_t AIndice) const {
    return AIndice >= 0 && AIndice < NombreFixedRightCols() ? FFixedRightCols[size_t(AIndice)].get()
                                                            : nullptr;
}

// A right column without a description shows nothing and is left out of the width.
int32_t TKtCustomSkinListe::GetLargeurFixedRightCols() const {
    int64_t somme = 0;
    for (const auto& c : FFixedRightCols)
        if (c->InfoColonne()) somme += c->ColWidth();
    return Borne32(somme);
}

String TKtCustomSkinListe::GetNomColonneAuPoint(int32_t X) {
    // The geometry sets the columns' display rectangles.
    const TListOrmelDrawInfo info = CalcDrawInfo();
    // Past the scrolling part the right columns are searched by their display rectangles. A point
    // in a gap between them gives an empty name rather than the nearest column.
    if (!FFixedRightCols.empty() && X >= info.ListBoundaryX) {
        for (const auto& c : FFixedRightCols) {
            TAbstractInfoColonne* colonne = c->InfoColonne();
            if (!colonne) continue;
            const TRect r = colonne->DisplayRect();
            if (X >= r.Left && X < r.Right) return colonne->Nom;
        }
        return String();
    }
    TAbstractInfoColonne* colonne = FListe->ColonneEnX(X);
    return colonne ? colonne->Nom : String();
}

// Both coordinates are set to -1 first, so they mean nothing found whenever the result is null.
// GetMetaFixedBottomRow follows the same rule for the bottom rows.
TMetaInfosCell* TKtCustomSkinListe::GetMetaFixedRightCol(const TPoint& APoint, int32_t& ACol,
                                                         int32_t& ARow) {
    ACol = ARow = -1;
    if (FFixedRightCols.empty()) return nullptr;
    TMetaInfosCell* m = FListe->MetaCelluleEnPoint(APoint, cRight);
    if (!m) return nullptr;
    ACol = m->FPositionCell.X;
    ARow = m->FPositionCell.Y;
    return m;
}

TMetaInfosCell* TKtCustomSkinListe::GetMetaFixedBottomRow(const TPoint& APoint, int32_t& ACol,
                                                          int32_t& ARow) {
    ACol = ARow = -1;
    if (FFixedBottomRows.empty()) return nullptr;
    TMetaInfosCell* m = FListe->MetaCelluleEnPoint(APoint, cBottom);
    if (!m) return nullptr;
    ACol = m->FPositionCell.X;
    ARow = m->FPositionCell.Y;
    return m;
}

// Columns on the default width are left alone, since they follow the grid. An own width of 80
// going from 96 to 144 dpi becomes 80 * 144 / 96 = 120. A zero divisor is ignored.
void TKtCustomSkinListe::MettreAEchelleFixedRightCols(int32_t AM, int32_t AD) {
    if (AD == 0) return;
    for (auto& c : FFixedRightCols)
        if (!c->FDefaultColWidth) c->FColWidth = MulDiv(c->FColWidth, AM, AD);
}

int32_t TKtCustomSkinListe::ColCount() const {
    return FListe->ColCount();
}

void TKtCustomSkinListe::SetColCount(int32_t AValue) {
    FListe->SetColCount(AValue);
    MettreAJourAscenseurH();
}

int32_t TKtCustomSkinListe::RowCount() const {
    return FListe->RowCount();
}

void TKtCustomSkinListe::SetRowCount(int32_t AValue) {
    FListe->SetRowCount(AValue);
}

int32_t TKtCustomSkinListe::FixedCols() const {
    return FListe->FixedCols();
}

void TKtCustomSkinListe::SetFixedCols(int32_t AValue) {
    FListe->SetFixedCols(AValue);
    Disposer();
}

int32_t TKtCustomSkinListe::FixedRows() const {
    return FListe->FixedRows();
}

// Fixed rows are not lines: changing their number changes how many lines there are, and with it
// the state of the arrows and the search button.
void TKtCustomSkinListe::SetFixedRows(int32_t AValue) {
    FListe->SetFixedRows(AValue);
    MettreAJourBoutons();
}

int32_t TKtCustomSkinListe::DefaultColWidth() const {
    return FListe->DefaultColWidth();
}

void TKtCustomSkinListe::SetDefaultColWidth(int32_t AValue) {
    FListe->SetDefaultColWidth(AValue);
}

int32_t TKtCustomSkinListe::DefaultMinColWidth() const {
    return FListe->DefaultMinColWidth();
}

void TKtCustomSkinListe::SetDefaultMinColWidth(int32_t AValue) {
    FListe->SetDefaultMinColWidth(AValue);
}

int32_t TKtCustomSkinListe::DefaultRowHeight() const {
    return FListe->DefaultRowHeight();
}

void TKtCustomSkinListe::SetDefaultRowHeight(int32_t AValue) {
    FListe->SetDefaultRowHeight(AValue);
}

int32_t TKtCustomSkinListe::ListLineWidth() const {
    return FListe->ListLineWidth();
}

void TKtCustomSkinListe::SetListLineWidth(int32_t AValue) {
    if (AValue == FListe->ListLineWidth()) return;
    FListe->SetListLineWidth(AValue);
    Disposer();
}

TListOptions TKtCustomSkinListe::Options() const {
    return FListe->Options();
}

void TKtCustomSkinListe::SetOptions(TListOptions AValue) {
    FListe->SetOptions(AValue);
}

TOrmelOptions TKtCustomSkinListe::OrmelOptions() const {
    return FListe->OrmelOptions();
}

void TKtCustomSkinListe::SetOrmelOptions(TOrmelOptions AValue) {
    const int32_t fixes = FListe->FixedRows();
    FListe->SetOrmelOptions(AValue);
    // A creation line may have added a fixed row.
    if (FListe->FixedRows() != fixes) MettreAJourBoutons();
}

bool TKtCustomSkinListe::Editable() const {
    return FListe->Editable();
}

void TKtCustomSkinListe::SetEditable(bool AValue) {
    FListe->FEditable = AValue;
}

TCursor TKtCustomSkinListe::Cursor() const {
    return FListe->Cursor();
}

void TKtCustomSkinListe::SetCursor(TCursor AValue) {
    FListe->SetCursor(AValue);
}

TCursor TKtCustomSkinListe::HintCursor() const {
    return FListe->HintCursor;
}

void TKtCustomSkinListe::SetHintCursor(TCursor AValue) {
    FListe->HintCursor = AValue;
}

TCursor TKtCustomSkinListe::NormalCursor() const {
    return FListe->NormalCursor;
}

void TKtCustomSkinListe::SetNormalCursor(TCursor AValue) {
    FListe->NormalCursor = AValue;
}

TCursor TKtCustomSkinListe::GetDragCursor() const {
    return FListe->DragCursor;
}

// The panel and the grid each have a drag cursor and both are set, because a drag may start from
// either. The getter reads the grid's.
void TKtCustomSkinListe::SetDragCursor(TCursor AValue) {
    DragCursor = AValue;
    FListe->DragCursor = AValue;
}

TDragMode TKtCustomSkinListe::GetDragMode() const {
    return FListe->DragMode;
}

void TKtCustomSkinListe::SetDragMode(TDragMode AValue) {
    FListe->DragMode = AValue;
}

const String& TKtCustomSkinListe::LibelleCreationCourt() const {
    return FListe->LibelleCreationCourt;
}

void TKtCustomSkinListe::SetLibelleCreationCourt(const String& AValue) {
    if (AValue == FListe->LibelleCreationCourt) return;
    FListe->LibelleCreationCourt = AValue;
    FListe->Invalidate();
}

const String& TKtCustomSkinListe::LibelleCreationLong() const {
    return FListe->LibelleCreationLong;
}

void TKtCustomSkinListe::SetLibelleCreationLong(const String& AValue) {
    if (AValue == FListe->LibelleCreationLong) return;
    FListe->LibelleCreationLong = AValue;
    FListe->Invalidate();
}

void TKtCustomSkinListe::SetGestionExportCSVMultiListes(IGestionExportCSVMultiListes* AValue) {
    FGestionExportCSVMultiListes = AValue;
    FListe->SetAvecZoom(FAvecZoom && !FGestionExportCSVMultiListes);
    Disposer();
}

// Like MettreAJourAscenseurs but for the horizontal bar alone, after a change that concerns
// columns. Both record the same flag in a batch.
void TKtCustomSkinListe::MettreAJourAscenseurH() {
    if (!FConstruite) return;
    if (FEnMiseAJour) {
        FMisesAJourDifferees |= mdAscenseurs;
        return;
    }
    TListOrmelDrawInfo info;
    if (FAscenseurH->Visible()) FAscenseurH->MettreAJourParametres(info);
}

// --- the grid's events and input -----------------------------------------------------------

void TKtCustomSkinListe::RelierEvenementsGrille() {
    // Each event is bound once to a function that looks for the panel's handler when it runs, so a
    // screen may set or replace its handlers at any time afterwards. The requests for permission
    // answer yes when the screen has no handler.
    TKorvaListe& g = *FListe;
    g.OnDrawCell = [this](TObject*, int32_t ACol, int32_t ARow, TRect& ARect,
                          TListOrmelDrawState AEtat) {
        if (OnDrawCell) OnDrawCell(this, ACol, ARow, ARect, AEtat);
    };
    g.OnRowMoved = [this](TObject*, int32_t AOrigine, int32_t ACible) {
        if (OnRowMoved) OnRowMoved(this, AOrigine, ACible);
    };
    // Unlike the permission requests, creation answers false without a handler: nobody has created
    // a line.
    g.SurCreation = [this](TObject*) { return SurCreation ? SurCreation(this) : false; };
    g.SurModification = [this](TObject*) {
        if (SurModification) SurModification(this);
    };
    g.SurSuppression = [this](TObject*) {
        if (SurSuppression) SurSuppression(this);
    };
    // No line may be created while the search panel is shown, whatever the screen would say; a new
    // line would have no place among the filtered rows.
    g.SurRequeteCreation = [this](TObject*, TListCoord ACell) {
        if (RechercheAffichee()) return false;
        return SurRequeteCreation ? SurRequeteCreation(this, ACell) : true;
    };
    g.SurRequeteModification = [this](TObject*, TListCoord ACell) {
        return SurRequeteModification ? SurRequeteModification(this, ACell) : true;
    };
    g.SurRequeteSuppression = [this](TObject*, TListCoord ACell) {
        return SurRequeteSuppression ? SurRequeteSuppression(this, ACell) : true;
    };
    g.SurRequeteDeplacement = [this](TObject*, TListCoord ACell) {
        return SurRequeteDeplacement ? SurRequeteDeplacement(this, ACell) : true;
    };
    g.SurRequeteSelection = [this](TObject*, TListCoord ACell) {
        return SurRequeteSelection ? SurRequeteSelection(this, ACell) : true;
    };
    g.SurAutoriserChangerTailleColonne = [this](TObject*, int32_t ACol, bool& AAccept) {
        if (SurAutoriserChangerTailleColonne) SurAutoriserChangerTailleColonne(this, ACol, AAccept);
    };
    g.SurSauverPointeurs = [this]() {
        if (SurSauverPointeurs) SurSauverPointeurs(this);
    };
    g.SurAccederAuPremier = [this](TListCoord ACell) {
        if (SurAccederAuPremier) SurAccederAuPremier(this, ACell);
    };
    g.SurAvancer = [this](TListCoord ACell) {
        if (SurAvancer) SurAvancer(this, ACell);
    };
    g.SurRestaurerPointeurs = [this]() {
        if (SurRestaurerPointeurs) SurRestaurerPointeurs(this);
    };
    g.OnBoutonCumulClick = [this](TObject*, uint32_t ANumero, TypeBoutonCumul ABouton,
                                  const TRect& ABounds) {
        if (OnBoutonCumulClick) OnBoutonCumulClick(this, ANumero, ABouton, ABounds);
    };
    // The grid is the Sender of these, as the grid's own events.
    g.OnHtmlBeforeBrowse = [this](TObject* ASender, int32_t ACol, int32_t ARow, const String& AHRef,
                                  bool& AExecute) {
        if (OnHtmlBeforeBrowse) OnHtmlBeforeBrowse(ASender, ACol, ARow, AHRef, AExecute);
    };
    g.OnHtmlNodeMouseMove =
        [this](TObject* ASender, int32_t ACol, int32_t ARow, TAbstractInfoColonne* AInfoCol,
               const std::vector<THtmlBlock*>& ABlocks, const std::vector<THtmlInLine*>& AInlines) {
            if (OnHtmlNodeMouseMove)
                OnHtmlNodeMouseMove(ASender, ACol, ARow, AInfoCol, ABlocks, AInlines);
        };
    g.OnHtmlNodeMouseUp =
        [this](TObject* ASender, int32_t ACol, int32_t ARow, TAbstractInfoColonne* AInfoCol,
               const std::vector<THtmlBlock*>& ABlocks, const std::vector<THtmlInLine*>& AInlines) {
            if (OnHtmlNodeMouseUp)
                OnHtmlNodeMouseUp(ASender, ACol, ARow, AInfoCol, ABlocks, AInlines);
        };
    g.OnCalcColWidth = [this](TObject* ASender, int32_t ACol, int32_t& AColWidth, bool& AAccept) {
        if (OnCalcColWidth) OnCalcColWidth(ASender, ACol, AColWidth, AAccept);
    };
}

// The screen's handler comes first. If it sets the key to 0, ToucheListe matches none of its
// shortcuts, and that is how a screen cancels one.
void TKtCustomSkinListe::DoToucheListe(uint16_t& AKey, TShiftState AShift) {
    if (OnKeyDown) OnKeyDown(this, AKey, AShift);
    ToucheListe(AKey, AShift);
}

// The grid's present option gives the default kind, then the screen's handler is consulted for
// this particular cell. Nothing is changed here, and DoSelectKind applies the answer.
TypeCellSelectKind TKtCustomSkinListe::GenreSelectionCellule(int32_t ACol, int32_t ARow) {
    TypeCellSelectKind genre = FListe->Options().Contient(goCellSelect) ? ctkCell : ctkRow;
    if (OnSelectKind) OnSelectKind(this, ACol, ARow, genre);
    return genre;
}

// Turns the answer for one cell into the grid's option, so a list may select cells in some columns
// and whole lines in others. A kind that is neither of the two leaves the option as it is.
void TKtCustomSkinListe::DoSelectKind(int32_t ACol, int32_t ARow) {
    const TypeCellSelectKind genre = GenreSelectionCellule(ACol, ARow);
    TListOptions options = FListe->Options();
    if (genre == ctkCell)
        options.Inclure(goCellSelect);
    else if (genre == ctkRow)
        options.Exclure(goCellSelect);
    FListe->SetOptions(options);
}

// The kind of selection is settled before the screen's event, from the cell under the mouse, so
// the click that follows already finds the right option.
void TKtCustomSkinListe::DoBeforeMouseDown(TMouseButton AButton, TShiftState AShift, int32_t X,
                                           int32_t Y) {
    const TListCoord cellule = FListe->CalcCoordFromPoint(X, Y);
    DoSelectKind(cellule.X, cellule.Y);
    if (OnBeforeMouseDown) OnBeforeMouseDown(this, AButton, AShift, X, Y);
}

void TKtCustomSkinListe::DoMouseDown(TMouseButton AButton, TShiftState AShift, int32_t X,
                                     int32_t Y) {
    if (OnMouseDown) OnMouseDown(this, AButton, AShift, X, Y);
}

void TKtCustomSkinListe::DoMouseMove(TShiftState AShift, int32_t X, int32_t Y) {
    if (OnMouseMove) OnMouseMove(this, AShift, X, Y);
}

void TKtCustomSkinListe::DoMouseUp(TMouseButton AButton, TShiftState AShift, int32_t X, int32_t Y) {
    if (OnMouseUp) OnMouseUp(this, AButton, AShift, X, Y);
}

// With check boxes, grid column 0 holds them: it cannot be moved, and no column may take its
// place. The screen is asked last, so it can refuse a move but not allow one that these rules
// forbid.
bool TKtCustomSkinListe::AutoriserDeplacementColonne(int32_t ACol, int32_t APosColDest) {
    const bool parDefaut = FListe->Options().Contient(goColMoving) &&
                           (!FListe->AvecCocheSelection() || (ACol > 0 && APosColDest > 0));
    if (!parDefaut) return false;
    return !SurAutoriserDeplacementColonne ||
           SurAutoriserDeplacementColonne(this, ACol, APosColDest);
}

bool TKtCustomSkinListe::DoDragCreate(TListCoord AOrigin, TObject* ACustomDragCtrl) {
    return !OnDragCreate || OnDragCreate(this, AOrigin, ACustomDragCtrl);
}

void TKtCustomSkinListe::DoDragInfos(int32_t ADragInfos, int32_t AState, TListCoord AOrigin,
                                     TListCoord ADestination) {
    if (OnDragInfos) OnDragInfos(this, ADragInfos, AState, AOrigin, ADestination);
}

void TKtCustomSkinListe::DoDropInfos(int32_t ADragInfos, TDropTargetInfo ATargetInfo,
                                     TListCoord AOrigin, TListCoord ADestination) {
    if (OnDropInfos) OnDropInfos(this, ADragInfos, ATargetInfo, AOrigin, ADestination);
    MettreAJourBoutons();
}

// Without a handler the text is emptied and the kind of indexation is left as the caller set it.
// The Sender given to the handler is the grid.
void TKtCustomSkinListe::DoIndexationLigne(int32_t ACol, int32_t ARow,
                                           TypeIndexation& ATypeIndexation, String& AText) {
    if (OnIndexationLigne)
        OnIndexationLigne(FListe, ACol, ARow, ATypeIndexation, AText);
    else
        AText.clear();
}

void TKtCustomSkinListe::DoTerminerEdition() {
    if (SurTerminerEdition) SurTerminerEdition(FListe);
    MettreAJourBoutons();
}

// A creation is accepted when the screen has no handler. The buttons are refreshed in both cases,
// since even a refused creation may have changed the lines.
bool TKtCustomSkinListe::DoTerminerCreation() {
    const bool resultat = !SurTerminerCreation || SurTerminerCreation(FListe);
    MettreAJourBoutons();
    return resultat;
}

// Passing from the grid to one of the bars is not leaving the list, so the repaint waits until the
// point is outside the whole panel.
void TKtCustomSkinListe::SourisSortieGrille(const TPoint& APoint) {
    if (!PtInRect(ClientRect(), APoint)) Invalidate();
}

void TKtCustomSkinListe::MontrerSourceHtml(const String& AHtml) {
    // The source window belongs to the debug tools: without them nothing shows.
    Ref<IInstanciateursServicesComposants> services =
        I_InstanciateursServicesComposants::InstanciateursServicesComposants();
    Ref<IInstanciateurMemoDebugger> fabrique =
        services ? services->GetInstanciateurMemoDebugger() : nullptr;
    Ref<IHTMLMemoDebug> memo = fabrique ? fabrique->Instancier(this) : nullptr;
    if (!memo) return;
    // Read only: the hook hands a copy of the cell's source, not its document.
    memo->AfficherSource(AHtml, RectangleFenetresDebug(), nullptr);
}

// Interaction
// --- the grid's hooks -------------------------------------------------------------------------

bool TKorvaListeSkin::ModeTableur() const {
    return Proprietaire()->EstModeTableur();
}

String TKorvaListeSkin::NomColonneTriTableur(int32_t ACle) {
    return Proprietaire()->GetNomColonneTri(ACle);
}

// The caption of a level is taken from its button's hint. The answer is false when the bar has no
// such button or when the slot is the one for the list without totals.
bool TKorvaListeSkin::LibelleNiveauTableur(int32_t ASlot, String& ALibelle) {
    TKtAscenseurVListe* barre = Proprietaire()->AscenseurV();
    const TKtSkinListeBoutonImage* bouton = barre ? barre->BoutonNiveau(ASlot) : nullptr;
    if (!bouton || ASlot == TKtAscenseurVListe::kSlotSansCumul) return false;
    ALibelle = bouton->Hint();
    return true;
}

// --- search panel -----------------------------------------------------------------------------

class TKtCustomSkinListe::TListeSmartSearch : public TKtSmartSearch {
    KT_CLASSE(TListeSmartSearch, TKtSmartSearch)
public:
    using TKtSmartSearch::TKtSmartSearch;
    // The field would empty its text and report an empty result: the list closes the panel
    // instead, and gives the lines back itself.
    void DoButtonDown() override {
        if (OnButtonDown) OnButtonDown(this);
    }
};

KT_DEFINIR_CLASSE_NOMMEE(TKtCustomSkinListe::TListeSmartSearch, u"TListeSmartSearch",
                         TKtSmartSearch)

namespace {

constexpr uint16_t kToucheEchap = 27;

// A proposal carries its grid row as its object: the row plus one, so that no row is null.
TObject* ObjetDeLigne(int32_t ARow) {
    return reinterpret_cast<TObject*>(static_cast<intptr_t>(ARow) + 1);
}

// Undoes the shift of one made above: row 4 is stored as 5. A null object gives -1, which the
// range tests of the callers reject.
int32_t LigneDeObjet(TObject* AObjet) {
    return int32_t(reinterpret_cast<intptr_t>(AObjet) - 1);
}

// The list as the search's extraction sees it: its line indexation and its hourglass; the
// fixed bottom rows and right columns are no lines to search, and nothing goes to the
// clipboard.
class TProprietaireRecherche : public CopieListe::IProprietaireCopie {
public:
    explicit TProprietaireRecherche(TKtCustomSkinListe& AListe) : FListe(AListe) {}
    TObject* Expediteur() override { return &FListe; }
    void IndexationLigne(int32_t ACol, int32_t ARow, TypeIndexation& ATypeIndexation,
                         String& AText) override {
        FListe.DoIndexationLigne(ACol, ARow, ATypeIndexation, AText);
    }
    int32_t NombreFixedBottomRows() override { return 0; }
    int32_t HauteurFixedBottomRow(int32_t) override { return 0; }
    int32_t DecalageFixedBottomRows() override { return 0; }
    int32_t NombreFixedRightCols() override { return 0; }
    TAbstractInfoColonne* ColonneFixedRightCol(int32_t) override { return nullptr; }
    int32_t FooterCellCnt(int32_t) override { return 0; }
    void AfficherProgression(double AMin, double AMax, double APosition) override {
        FListe.AfficherProgression(AMin, AMax, APosition);
    }
    void MasquerProgression() override { FListe.MasquerProgression(); }
    void AfficherNotice(const String&) override {}

private:
    TKtCustomSkinListe& FListe;
};

// The grid's flag for the search's texts, dropped also when a cell raises.
class TTextesPourRecherche {
public:
    explicit TTextesPourRecherche(TKorvaListe& AGrille) : FGrille(AGrille) {
        FGrille.SetTextesPourRecherche(true);
    }
    ~TTextesPourRecherche() { FGrille.SetTextesPourRecherche(false); }
    // A copy would clear the grid's flag when it is destroyed, while the original still needs it,
    // so copying is forbidden.
    TTextesPourRecherche(const TTextesPourRecherche&) = delete;
    TTextesPourRecherche& operator=(const TTextesPourRecherche&) = delete;

private:
    TKorvaListe& FGrille;
};

} // namespace

bool TKtCustomSkinListe::RechercheAffichee() const {
    return FPanelRecherche && FPanelRecherche->Visible();
}

String TKtCustomSkinListe::TexteRecherche() const {
    return RechercheAffichee() ? FChampRecherche->Text() : String();
}

TKtSmartSearch* TKtCustomSkinListe::ChampRecherche() const {
    return FChampRecherche;
}

// A title row is not hidden by a search. A row beyond the vector, or any row when the vector is
// empty, counts as shown.
bool TKtCustomSkinListe::LigneMasqueeRecherche(int32_t ARow) const {
    return ARow >= FListe->FixedRows() && size_t(ARow) < FLignesMasquees.size() &&
           FLignesMasquees[size_t(ARow)] != 0;
}

// Emptying the marks is not enough: the grid keeps summed row extents, and they have to be dropped
// for the rows that were hidden to take their place again.
void TKtCustomSkinListe::OublierLignesMasquees() {
    FLignesMasquees.clear();
    FLignesMasquees.shrink_to_fit();
    FListe->InvaliderEtendues();
}

// Fills the search field with the text of each line, creating the panel at the first use. It
// answers false when there is nothing to search, and the panel is then left as it was.
// OuvrirRecherche calls it before showing the panel, and RelancerRecherche calls it again after
// the rows have changed.
bool TKtCustomSkinListe::PreparerRecherche() {
    TKorvaListe& g = *FListe;
    if (g.RowCount() <= g.FixedRows()) return false;
    IInterfaceurListe* interfaceur = g.Interfaceur();
    // Every line of a tree is searched: the collapsed ones are shown first.
    if (interfaceur && interfaceur->EstArbre()) g.DeployerToutesLignes(true);
    std::vector<String> lignes;
    std::vector<int32_t> rows;
    {
        TProprietaireRecherche proprietaire(*this);
        TTextesPourRecherche drapeau(g);
        lignes =
            CopieListe::ExtraireLignesTexte(g, u' ', proprietaire, {}, -1, false, false, {}, &rows);
    }
    // Nothing to search without a line shown (the title lines alone).
    if (lignes.empty() || rows.empty()) return false;

    // Built once and kept with its handlers; later searches refill it. It is made invisible before
    // it gets its parent, so it does not appear before it is placed.
    if (!FPanelRecherche) {
        FPanelRecherche = Creer<TKtSkinPanel>(this);
        FPanelRecherche->SetVisible(false);
        FPanelRecherche->SetParentColor(false);
        FPanelRecherche->SetColor(KtJeuxCouleurs::CouleurTexteSecondaire());
        FPanelRecherche->SetParent(this);
        FChampRecherche = Creer<TListeSmartSearch>(FPanelRecherche);
        FChampRecherche->Margins()->SetBounds(1, 1, 0, 1);
        FChampRecherche->SetAlignWithMargins(true);
        FChampRecherche->SetTexteIndicatif(String(RS_HintRechercher));
        FChampRecherche->OnItemSelected = [this](TObject*) { AllerALaLigneTrouvee(); };
        FChampRecherche->OnButtonDown = [this](TObject*) { FermerRecherche(true); };
        FChampRecherche->OnKeyDown = [this](TObject*, uint16_t& AKey, TShiftState) {
            if (AKey != kToucheEchap) return;
            FermerRecherche(true);
            AKey = 0;
        };
        FChampRecherche->OnChange = [this](TObject*) {
            // Emptied by the user away from the grid: the search is over.
            if (!Detruit() && FChampRecherche->Text().empty() && !FListe->Focused())
                FermerRecherche(true);
        };
        FChampRecherche->SetAlwaysShowButton(true);
        FChampRecherche->SetParent(FPanelRecherche);
        FChampRecherche->SetAlign(alClient);
    }

    OublierLignesMasquees();
    TKtSmartSearch& champ = *FChampRecherche;
    // The field takes the grid's present font size before its height is read, because the panel's
    // measures below are derived from that height.
    champ.Font()->SetSize(g.Canvas()->Font()->Size());
    const TMargins& marges = *champ.Margins();
    const int32_t hauteurChamp = champ.Height();
    const int32_t margeTexte = KtComCtrls::LargeurBordure(bsSingle);
    const int32_t largeurTexte = g.Canvas()->TextWidth(champ.TexteIndicatif());
    // Wide enough for the hint text, its borders and three times the field's height, but leaving
    // at least one field height of the list free. A hint of 120, borders of 2 and a field of 24
    // give 120 + 4 + 72 = 196 in a list of 600.
    FPanelRecherche->SetWidth(std::max(
        0, std::min(Width() - hauteurChamp, largeurTexte + 2 * margeTexte + 3 * hauteurChamp)));
    FPanelRecherche->Constraints()->SetMinHeight(hauteurChamp + marges.Top() + marges.Bottom());
    PlacerPanneauRecherche();

    // The search empties the selection as soon as it filters. This copy lets FermerRecherche give
    // it back.
    FSelectionAvantRecherche = GetTableauSelection();

    // Taken off while the proposals are replaced, as a result reported on a half-filled field
    // would filter the rows. It is set again once the field is complete.
    champ.OnSearchDone = nullptr;
    champ.BeginUpdateItems();
    champ.ClearItems();
    champ.SetTextWithoutSearch(String());
    // The title lines come first; each data line carries its own row (rows of height 0 are
    // not extracted, so that counting would lose them).
    const size_t titres = lignes.size() - rows.size();
    // With 2 title lines and 10 rows, twelve texts were extracted: text 2 goes with the first
    // entry of rows and text 11 with the last.
    for (size_t i = 0; i < rows.size(); ++i)
        champ.AddItem(lignes[titres + i], ObjetDeLigne(rows[i]));
    champ.EndUpdateItems();
    // The proposals' normalised forms made now rather than at the first keystroke.
    champ.DropDown()->Normalises();
    champ.OnSearchDone = [this](TObject*, const String& AText, TSearchResults* AResultats) {
        FiltrerRecherche(AText, AResultats);
    };
    return true;
}

// Anchored at the top right, on the outer edge of the vertical bar or of the panel, and covering
// part of the grid. In a list narrower than the panel the left edge stops at 0 and the width
// shrinks accordingly.
void TKtCustomSkinListe::PlacerPanneauRecherche() {
    if (!FPanelRecherche) return;
    const TMargins& marges = *FChampRecherche->Margins();
    const int32_t hauteur = FChampRecherche->Height() + marges.Top() + marges.Bottom();
    const int32_t droite =
        FAscenseurV->Visible() ? FAscenseurV->Left() + FAscenseurV->Width() : Width();
    const int32_t gauche = std::max(0, droite - FPanelRecherche->Width());
    FPanelRecherche->SetBounds(gauche, 0, droite - gauche, hauteur);
    FPanelRecherche->BringToFront();
}

void TKtCustomSkinListe::OuvrirRecherche() {
    if (RechercheAffichee() || !PreparerRecherche()) return;
    FPanelRecherche->SetVisible(true);
    PlacerPanneauRecherche();
    // From here until the states are restored, MettreAJourBoutons returns at once, so a refresh in
    // between cannot enable a button behind the search.
    FAscenseurV->SauverEtatBoutons();
    FListe->Invalidate();
    if (FChampRecherche->CanFocus()) FChampRecherche->SetFocus();
}

// Starts with every row hidden and then shows the matches and, in a tree, the rows above them.
// Without a usable text the marks stay empty and all rows are back.
void TKtCustomSkinListe::FiltrerRecherche(const String& AText, TSearchResults* AResultats) {
    TKorvaListe& g = *FListe;
    FLignesMasquees.clear();
    // Selected rows may be about to disappear, so lines and cells are both cleared. The selection
    // event is raised when there was something to clear, not at each keystroke.
    if (g.Selection().Nombre() > 0 || !g.CellsSelection().Vide()) {
        g.ViderSelection();
        g.FCellsSelection.Vider();
        DoSelectionChangee();
    }
    // Below the field's least length its results are those of an earlier text: no filter.
    const bool filtre = !AText.empty() && AResultats &&
                        int32_t(Trim(AText).size()) >= FChampRecherche->MinSearchLength;
    if (filtre) {
        const int32_t fixes = g.FixedRows();
        // Title rows are marked as well, which has no effect because LigneMasqueeRecherche passes
        // over them.
        FLignesMasquees.assign(size_t(std::max(0, g.RowCount())), 1);
        IInterfaceurListe* interfaceur = g.Interfaceur();
        TIndexComparaison_* index = interfaceur ? interfaceur->GetIndexAffichage() : nullptr;
        std::unordered_set<Cardinal> vus;
        // Shows a row and tells whether it was hidden until now. The walk up the tree uses that
        // answer to stop where an earlier match has already been.
        const auto montrer = [this](int32_t ARow) {
            uint8_t& m = FLignesMasquees[size_t(ARow)];
            return std::exchange(m, uint8_t(0)) != 0;
        };
        for (int32_t i = 0; i < AResultats->Count(); ++i) {
            const int32_t r = LigneDeObjet(AResultats->Items(i).FObject);
            if (r < fixes || r >= g.RowCount()) continue;
            // A row already shown had its ancestors shown with it.
            if (!montrer(r) || !index) continue;
            // Element number 0 stands for none, both for the row and for its parent, so a row at
            // the top of the tree or without an element ends here.
            const Cardinal article = g.NumeroDeLigne(r);
            Cardinal p = article ? interfaceur->GetNumeroPere(article) : 0;
            if (p == 0) continue;
            // Up the parent chain; a chain that loops is walked once.
            vus.clear();
            vus.insert(article);
            for (; p != 0 && vus.insert(p).second; p = interfaceur->GetNumeroPere(p)) {
                const int32_t rang = index->GetRangDuNumero(p);
                // A parent missing from the display index has no row to show, but the climb goes
                // on to its own parent.
                if (rang <= 0) continue;
                const int64_t row = int64_t(rang) + fixes - 1;
                if (row >= g.RowCount()) continue;
                // If a match on row 8 has shown rows 5 and 2 above it, a second match under row 5
                // stops at 5: what lies above is already visible. This keeps the cost low when
                // many matches share their parents.
                if (!montrer(int32_t(row))) break;
            }
        }
    }
    // Dropped before the layout, which reads the row extents to size the bars and, with fixed
    // bottom rows, the grid.
    g.InvaliderEtendues();
    // The layout updates both bars.
    Disposer();
    g.Invalidate();
}

// The row stored with the proposal is checked against the current rows, because lines may have
// gone since the field was filled. The line is brought to the top and becomes the sole selection.
void TKtCustomSkinListe::AllerALaLigneTrouvee() {
    if (!FChampRecherche || !FChampRecherche->SelectedObject()) return;
    TKorvaListe& g = *FListe;
    const int32_t r = LigneDeObjet(FChampRecherche->SelectedObject());
    if (r < g.FixedRows() || r >= g.RowCount()) return;
    g.SetTopRow(r);
    g.SelectionnerLigneSeule(TListCoord{1, r});
}

// Closes the panel and shows all the lines again. ARestaurer tells whether the selection is to be
// looked after too; with false it stays as the caller left it.
void TKtCustomSkinListe::FermerRecherche(bool ARestaurer) {
    if (!RechercheAffichee()) return;
    // Hidden first, so RechercheAffichee is already false if the focus change or a handler below
    // calls this method again, and the second call ends at once.
    FPanelRecherche->SetVisible(false);
    FChampRecherche->OnSearchDone = nullptr;
    TKorvaListe& g = *FListe;
    if (ARestaurer) {
        // Nothing selected during the search means that the user gave up, so the former selection
        // comes back. A line chosen meanwhile is kept and brought into view instead.
        if (g.Selection().Nombre() == 0 && g.CellsSelection().Vide()) {
            TypeEnsemble<Cardinal> avant;
            avant.Assigner(FSelectionAvantRecherche);
            g.AffecterSelection(avant);
        } else {
            MontrerSelection();
        }
    }
    // Restored before MettreAJourBoutons is called, as that method does nothing while saved states
    // are held. The saved states may be out of date, hence the second computation.
    FAscenseurV->RestaurerEtatBoutons();
    if (g.CanFocus()) g.SetFocus();
    MettreAJourBoutons();
    MettreAJourAscenseurs();
    OublierLignesMasquees();
    Disposer();
    g.Invalidate();
}

// Runs the current search again on changed rows. The text and the caret are saved first because
// PreparerRecherche empties the field, and the user may be in the middle of typing.
void TKtCustomSkinListe::RelancerRecherche() {
    if (!RechercheAffichee()) return;
    TKtSmartSearch& champ = *FChampRecherche;
    const String texte = champ.Text();
    const int32_t curseur = champ.SelStart();
    // Lifting the filter, refilling and filtering again each ask for a layout. In the batch they
    // come down to one, without the unfiltered list showing in between.
    const bool lot = BeginUpdate();
    try {
        // The former filter is lifted before the lines are read again, as its marks belong to the
        // old order of the rows.
        OublierLignesMasquees();
        PreparerRecherche();
        // The text back filters again at once, rather than after the field's wait.
        champ.SetTextWithoutSearch(texte);
        champ.SetSelStart(curseur);
        if (!texte.empty()) {
            champ.Search(texte);
            FiltrerRecherche(texte, champ.DropDown()->Resultats());
        }
    } catch (...) {
        // A cell that raises while the lines are read: the batch does not stay open.
        if (lot) EndUpdate();
        throw;
    }
    if (lot) EndUpdate();
}

// --- selection changed ------------------------------------------------------------------------

void TKtCustomSkinListe::DoSelectionChangee() {
    // Common end of a change of selection: it repaints, raises the screen's events, tells the
    // viewer and refreshes the buttons. A list being built or destroyed sends nothing.
    if (!FConstruite || Detruit()) return;
    FListe->Repeindre();
    if (SurAfficherInfos) SurAfficherInfos(this);
    InformerVisuTableAff();
    // In the spreadsheet mode the screen's SurSelection is not raised: cells chosen for their
    // figures are no choice of lines to act upon.
    if (EstModeTableur()) {
        // The columns' marks follow, except during a header selection.
        if (FListe->FEtatSuivi != 5) FListe->Invalidate();
    } else {
        if (SurSelection) SurSelection(this);
        FListe->Invalidate();
    }
    MettreAJourBoutons();
}

// --- captions -------------------------------------------------------------------------------

String TKtCustomSkinListe::TexteLibelleSelection(bool ACellules,
                                                 const TKorvaListe::TGridCellsSelection& AChoix,
                                                 int32_t ANombreLignes) {
    // In line mode the count is shown alone. In cell mode a selection covering at least two rows
    // and two columns is given by its sides, such as 4x3, and any other by its number of cells.
    if (!ACellules) return FormaterEntierMilliers(ANombreLignes);
    // The distinct rows and columns, marked in one pass.
    std::vector<uint8_t> lignes(size_t(std::max(0, FListe->RowCount())));
    std::vector<uint8_t> colonnes(size_t(std::max(0, FListe->ColCount())));
    int32_t nombreLignes = 0, nombreColonnes = 0;
    // The exchange marks a row or column and tells whether it was marked already, so each is
    // counted once whatever the order of the cells. Coordinates outside the grid are not counted.
    for (const TListCoord& c : AChoix) {
        if (c.Y >= 0 && size_t(c.Y) < lignes.size() && !std::exchange(lignes[size_t(c.Y)], 1))
            ++nombreLignes;
        if (c.X >= 0 && size_t(c.X) < colonnes.size() && !std::exchange(colonnes[size_t(c.X)], 1))
            ++nombreColonnes;
    }
    // The block's two sides stay plain; a count alone is grouped by thousands.
    if (nombreLignes >= 2 && nombreColonnes >= 2)
        return Format(u"%dx%d", {nombreLignes, nombreColonnes});
    return FormaterEntierMilliers(NombreCellules(AChoix));
}

// --- keys -------------------------------------------------------------------------------------

namespace {

constexpr uint16_t kToucheA = 0x41;
constexpr uint16_t kToucheC = 0x43;
constexpr uint16_t kToucheF = 0x46;
constexpr uint16_t kTouche0 = 0x30;
constexpr uint16_t kPaveNumerique0 = 0x60;
constexpr uint16_t kPaveNumeriquePlus = 0x6B;
constexpr uint16_t kPaveNumeriqueMoins = 0x6D;

} // namespace

// The list's shortcuts. A key that has been used is set to 0 so that nobody handles it again, and
// an unused one is left as it came. Escape works alone; the others need Control.
void TKtCustomSkinListe::ToucheListe(uint16_t& AKey, TShiftState AShift) {
    if (!FConstruite || Detruit()) return;
    // Control alone would take the cell under the mouse again as hovered: the grid keeps no
    // hover state to refresh yet.
    if (AKey == VK_ESCAPE) {
        if (RechercheAffichee()) {
            FermerRecherche(true);
            AKey = 0;
        }
        return;
    }
    if (!AShift.Contient(ssCtrl)) return;
    switch (AKey) {
    // Selects everything in the spreadsheet mode. Elsewhere the key is left as it is, for whoever
    // handles it next.
    case kToucheA:
        if (EstModeTableur()) {
            SelectionnerTout();
            AKey = 0;
        }
        break;
    case kToucheC:
        CopierDansPressePapier(AShift.Contient(ssShift));
        AKey = 0;
        break;
    // The shortcut follows the button: where the screen does not offer the search, or where there
    // are no lines, the key stays free.
    case kToucheF:
        if (GetAvecBouton(bRecherche) && GetBoutonInterne(bRecherche)->Enabled() &&
            !RechercheAffichee()) {
            OuvrirRecherche();
            AKey = 0;
        }
        break;
    case kTouche0:
    case kPaveNumerique0:
        // The zoom keys go with the zoom buttons (SetAvecZoom).
        if (!FListe->EditionEnCours() && FListe->AvecZoom()) {
            // The zoom is read before the reset, because the layout has to run again when the list
            // really was zoomed. ReinitialiserZoom alone would leave no trace of that.
            const bool zoomee = FListe->Zoom() != TKorvaListe::kZoomMin;
            FListe->ReinitialiserZoom(true);
            if (zoomee) FListe->ZoomApplique();
            AKey = 0;
        }
        break;
    case kPaveNumeriquePlus:
    case kPaveNumeriqueMoins:
        if (!FListe->EditionEnCours() && FListe->AvecZoom()) {
            FListe->Zoomer(AKey == kPaveNumeriquePlus ? 1 : -1);
            AKey = 0;
        }
        break;
    default:
        break;
    }
}

// --- context menu -----------------------------------------------------------------------------

void TKtCustomSkinListe::DoContextPopup(TPoint AMousePos, bool& AHandled) {
    TKtCustomSkinPanel::DoContextPopup(AMousePos, AHandled);
    TPopupMenu* menu = PopupMenu();
    if (AHandled || !menu || !FListe || ComponentState().Contient(csDesigning)) return;
    // Set before any condition below, so a click outside the selection shows no menu at all
    // instead of falling back on the default handling.
    AHandled = true;
    TKorvaListe& g = *FListe;
    // A position of -1, -1 is how the menu key or Shift+F10 is reported, with no mouse point to
    // use. The menu is then placed by the selection, as for a click outside the grid.
    const bool clavier = AMousePos.X == -1 && AMousePos.Y == -1;
    const TPoint dansGrille{AMousePos.X - g.Left(), AMousePos.Y - g.Top()};
    const bool dehors = clavier || dansGrille.X < 0 || dansGrille.Y < 0 ||
                        dansGrille.X >= g.Width() || dansGrille.Y >= g.Height();
    const bool cellules = g.Options().Contient(goCellSelect);
    TPoint point;
    if (dehors) {
        // At the first selected cell, or the first selected line's first column.
        TListCoord cible{-1, -1};
        if (cellules && NombreCellules(g.CellsSelection()) > 0)
            cible = *g.CellsSelection().begin();
        else if (!cellules && g.Selection().Nombre() > 0)
            cible = {0, int32_t(g.Selection().GetElement(0)) - 1 + g.FixedRows()};
        if (cible.Y < 0) return;
        const TRect r = g.CellRect(cible.X, cible.Y);
        point = g.ClientToScreen(TPoint{r.Left, r.Bottom});
    } else {
        // Only over a selected cell.
        const TListCoord c = g.CalcCoordFromPoint(dansGrille.X, dansGrille.Y);
        if (c.X < 0 || c.Y < g.FixedRows()) return;
        const bool choisie = cellules ? ContientCellule(g.CellsSelection(), c)
                                      : g.Selection().Contient(Cardinal(c.Y - g.FixedRows() + 1));
        if (!choisie) return;
        point = ClientToScreen(AMousePos);
    }
    // A menu that is not to open by itself is left to the screen, and the request still counts as
    // handled.
    if (!menu->AutoPopup) return;
    plateforme::EnvironnementControles().Menus().Montrer(menu, &g, point);
}

// --- drag forwarding --------------------------------------------------------------------------

TPoint TKtCustomSkinListe::VersListe(TControl* AControle, int32_t X, int32_t Y) {
    // Goes through screen coordinates, so it works for a control at any depth under the panel.
    return ScreenToClient(AControle->ClientToScreen(TPoint{X, Y}));
}

// A drag that starts on any inner control is presented as coming from the list, since handlers
// know the list and not its parts. A source from elsewhere is passed on unchanged.
TObject* TKtCustomSkinListe::SourceGlisser(TObject* ASource) {
    for (auto* c = dynamic_cast<TControl*>(ASource); c; c = c->Parent())
        if (c == this) return this;
    return ASource;
}

// Makes an inner control pass its drag events to the panel, with the point converted to the
// panel's coordinates. Each of the three is bound when it is free, so a handler that the control
// already has stays.
void TKtCustomSkinListe::RelaisGlisser(TControl* AControle) {
    if (!AControle->OnDragOver)
        AControle->OnDragOver = [this, AControle](TObject*, TObject* ASource, int32_t X, int32_t Y,
                                                  TDragState AEtat, bool& AAccepter) {
            const TPoint p = VersListe(AControle, X, Y);
            DragOver(SourceGlisser(ASource), p.X, p.Y, AEtat, AAccepter);
        };
    if (!AControle->OnDragDrop)
        AControle->OnDragDrop = [this, AControle](TObject*, TObject* ASource, int32_t X,
                                                  int32_t Y) {
            const TPoint p = VersListe(AControle, X, Y);
            DragDrop(SourceGlisser(ASource), p.X, p.Y);
        };
    if (!AControle->OnEndDrag)
        AControle->OnEndDrag = [this, AControle](TObject*, TObject* ACible, int32_t X, int32_t Y) {
            const TPoint p = VersListe(AControle, X, Y);
            DoEndDrag(SourceGlisser(ACible), p.X, p.Y);
        };
}

// Visits the whole tree of children with a stack instead of recursion: each control gets its
// relay, and windowed ones are queued for their own children.
void TKtCustomSkinListe::InstallerRelaisGlisser() {
    std::vector<TWinControl*> aVoir{this};
    while (!aVoir.empty()) {
        TWinControl* parent = aVoir.back();
        aVoir.pop_back();
        for (int32_t i = 0; i < parent->ControlCount(); ++i) {
            TControl* c = parent->Controls(i);
            RelaisGlisser(c);
            if (auto* w = dynamic_cast<TWinControl*>(c)) aVoir.push_back(w);
        }
    }
}

// --- file drag --------------------------------------------------------------------------------

TRect TKtCustomSkinListe::RectCibleFichiers(const TPoint& APoint) {
    TKorvaListe& g = *FListe;
    const TListCoord c = g.CalcCoordFromPoint(APoint.X, APoint.Y);
    TRect r{};
    // The last fixed row is let through because it may be the creation line. Higher title rows and
    // points outside the cells give an empty rectangle, meaning no target.
    if (c.X < 0 || c.Y < 0 || c.Y < g.FixedRows() - 1) return r;
    // The creation line is framed from the left edge to the end of the columns, or to the list's
    // width if that comes first. Another row is framed from its first to its last column.
    if (g.OrmelOptions().Contient(AvecCreation) && c.Y == g.FixedRows() - 1) {
        TListOrmelDrawInfo info;
        g.CalcDrawInfo(info);
        const TRect ligne = g.CellRect(c.X, c.Y);
        r = TRect{0, ligne.Top, std::min(info.ListBoundaryX, info.ListWidth), ligne.Bottom};
    } else {
        r = g.BoxRect(0, c.Y, g.ColCount() - 1, c.Y);
    }
    if (OnFileCustomDrag) OnFileCustomDrag(this, APoint, c.X, c.Y, r);
    return r;
}

void TKtCustomSkinListe::MarquerCibleFichiers(const TRect& ARect, bool /*AAccepte*/) {
    // The grid has no mark of its own for a file drop: the rectangle is kept for it, and the
    // window is given back as the bitmap holds it.
    FRectDragFichier = ARect;
    FListe->EffacerCalque();
}

// The target kept from an earlier drag is cleared, so the first FileDragOver compares with none
// and marks its row.
bool TKtCustomSkinListe::FileDragEnter(TShiftState AShift, TPoint AMousePos, TCursor& ACursor) {
    FRectDragFichier = TRect{};
    return !OnFileDragEnter || OnFileDragEnter(this, AShift, AMousePos, ACursor);
}

bool TKtCustomSkinListe::FileDragOver(TShiftState AShift, TPoint AMousePos, TCursor& ACursor) {
    const bool accepte = !OnFileDragOver || OnFileDragOver(this, AShift, AMousePos, ACursor);
    const TRect r =
        RectCibleFichiers(TPoint{AMousePos.X - FListe->Left(), AMousePos.Y - FListe->Top()});
    // A drag reports its position continuously; the mark is redone when the target row changes,
    // not at each move.
    if (r != FRectDragFichier) MarquerCibleFichiers(r, accepte);
    return accepte;
}

// The mark goes before the screen's handler runs, which may open a window or take long. Without a
// handler the drop counts as accepted.
bool TKtCustomSkinListe::FileDrop(TShiftState AShift, TPoint AMousePos, TCursor& ACursor) {
    MarquerCibleFichiers(TRect{}, false);
    return !OnFileDrop || OnFileDrop(this, AShift, AMousePos, ACursor);
}

bool TKtCustomSkinListe::FileDragLeave() {
    MarquerCibleFichiers(TRect{}, false);
    return !OnFileDragLeave || OnFileDragLeave(this);
}

// --- cell hints -------------------------------------------------------------------------------

bool TKtCustomSkinListe::GetHintCellule(int32_t ACol, int32_t ARow, TCursor ACurseur, String& AHint,
                                        String& ATexte) {
    // Works out a cell's hint from several sources in turn and returns whether there is one to
    // show. AHint may be HTML while ATexte is the same in plain text. Both are emptied first, so a
    // false answer mostly leaves nothing from the caller's earlier use.
    AHint.clear();
    ATexte.clear();
    if (!FListe) return false;
    TKorvaListe& g = *FListe;
    const bool creation = g.OrmelOptions().Contient(AvecCreation);
    TAbstractInfoColonne* colonne = g.ColonneVisibleA(ACol);
    // The creation line is a fixed row but is treated as a line: with 2 fixed rows, row 0 is a
    // title and row 1 goes on to the code below with line number 0.
    if (ARow < (creation ? g.FixedRows() - 1 : g.FixedRows())) {
        if (g.Options().Contient(goColSizing) && ACurseur == crHSplit)
            AHint = RS_DblClicColAutoSize;
        else if (FShowHintTitre)
            AHint = OnHintTitre ? OnHintTitre(this, ACol, ARow)
                                : (colonne ? colonne->HintCelluleTitre() : String());
        ATexte = AHint;
        return !AHint.empty();
    }
    const String nom = colonne ? colonne->Nom : String();
    const int32_t ligne = ARow - g.FixedRows() + 1;
    int32_t correction = 0;
    // The screen's text comes first and is shown even if the cell is wide enough. The correction
    // it may set is used further down, in the test of whether a text overflows.
    String texte = SurAccederHint ? SurAccederHint(this, ACol, ligne, nom, correction) : String();
    bool afficher = !texte.empty();
    TypeInfosCell infos;
    bool html = false;
    IInterfaceurListe* interfaceur = g.Interfaceur();
    if (!afficher && colonne && interfaceur && interfaceur->GetIndexAffichage()) {
        const Cardinal numero = g.NumeroDeLigne(ARow);
        TListOrmelDrawState etat;
        // The record is asked when the screen gave nothing. An uninitialised answer is ignored, so
        // the painted text is tried next.
        if (numero != 0 && colonne->GetInfosCell(numero, etat, infos) && infos.Initialized()) {
            // A hint the record gives shows as it is; its own text goes by the rule below.
            html = infos.FDrawCell == dwHtml;
            if (!infos.FHint.empty()) {
                texte = infos.FHint;
                afficher = true;
            } else {
                texte = infos.ToString(iceDefault);
            }
        }
    }
    // A screen may have the hint shown even though the cell holds its whole text; the overflow
    // test is then skipped.
    if (!afficher && SurForcerHint && SurForcerHint(this, ligne, nom)) afficher = true;
    // Last source: the text as the grid paints it, for cells filled without an interfacer. If this
    // is empty too, there is no hint.
    if (texte.empty()) {
        int32_t images = 0;
        g.TexteCellulePeinte(TListCoord{ACol, ARow}, texte, images);
    }
    if (texte.empty()) return false;
    if (!afficher) {
        // A text that is merely the cell's own content is worth a hint when it does not fit. It is
        // measured without its tags, at the grid's zoom and density, against the cell less its two
        // margins.
        const TRect r = g.RectTexteCellule(TListCoord{ACol, ARow}, g.MargeCellule());
        const int32_t interieure = r.Width() - 2 * g.MargeCellule();
        const BullesListe::TMesureTexte mesure = BullesListe::MesurerTexte(
            html ? KtHTMLUtils::HtmlVersTexte(texte) : texte, interieure, g.Zoom(), g.CurrentPPI());
        afficher = BullesListe::TexteDepasse(mesure, correction, interieure, r.Height());
    }
    if (!afficher) return false;
    // The hint keeps its markup for display while the second result is plain text. For a cell that
    // is not HTML the two are equal.
    AHint = texte;
    ATexte = html ? KtHTMLUtils::HtmlVersTexte(texte) : texte;
    return true;
}

// --- progress ---------------------------------------------------------------------------------

void TKtCustomSkinListe::DebuterTraitementLong() {
    // The progress display is made at its first use, here or in AfficherProgression, whichever
    // comes first, and is kept afterwards. MasquerProgression does not create it.
    if (!FProgression) FProgression = std::make_unique<TProgressionListe>(this);
    FProgression->Debuter();
}

void TKtCustomSkinListe::AfficherProgression(double AMin, double AMax, double APosition) {
    if (!FListe) return;
    if (!FProgression) FProgression = std::make_unique<TProgressionListe>(this);
    FProgression->Afficher(FListe->BoundsRect(), FListe->CurrentPPI(), AMin, AMax, APosition);
}

void TKtCustomSkinListe::MasquerProgression() {
    if (FProgression) FProgression->Masquer();
}

// --- painting ---------------------------------------------------------------------------------

void TKtCustomSkinListe::PeindreSurface(TCanvas& c) {
    // The order is that of overlap: headers and free zone first, then the frame over their edges,
    // then the corner between the bars.
    PeindreEntetesTableur(c);
    DessinerZoneLibre(c);
    TKorvaListe& g = *FListe;
    const TColor cadre = g.Peintres().Couleur(TPeintresCellules::ccCadre);
    const bool avecV = AscenseurVerticalVisible();
    const bool avecH = AscenseurHorizontalVisible();
    if (FAvecCadre) {
        // The frame goes round the outside of the vertical bar when it is shown, and otherwise one
        // pixel past the grid.
        const int32_t droite =
            avecV ? FAscenseurV->Left() + FAscenseurV->Width() : g.Left() + g.Width() + 1;
        int32_t bas = g.Top() + g.Height() + 1;
        if (avecH)
            bas = FAscenseurH->Top() + FAscenseurH->Height();
        else if (!FFixedBottomRows.empty())
            bas = g.Top() + g.Height() + GetHauteurFixedBottomRows();
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(cadre);
        // It starts where the check-box column ends, so the boxes stand outside the frame. The
        // grid's TraitCochesDecale relies on this to make its line meet it.
        c.FrameRect(TRect{g.FinColonneCoches(), 0, droite, bas});
        // The gap after a column that ends a block of columns opens the top edge.
        const int32_t marque = 2 * g.MargeCellule();
        c.Pen()->SetColor(g.CouleurTrait());
        c.Pen()->SetWidth(1);
        c.Pen()->SetStyle(psSolid);
        // Columns that end a block are marked by a short stroke over the frame's top edge: with a
        // margin of 4 it covers the last 8 pixels before the column's end. Columns out of view
        // give an empty rectangle and are skipped.
        for (int32_t col = 0; col < g.ColCount(); ++col) {
            TAbstractInfoColonne* colonne = g.ColonneVisibleA(col);
            if (!colonne || !colonne->IsListBreaker()) continue;
            const TRect r = g.CellRect(col, 0);
            if (IsRectEmpty(r)) continue;
            const int32_t fin = g.Left() + r.Right + g.ListLineWidth();
            c.MoveTo(fin - marque, 0);
            c.LineTo(fin, 0);
        }
    }
    if (avecV && avecH) {
        // The square under the vertical bar, beside the horizontal one.
        const TRect coin{FAscenseurV->Left(), FAscenseurV->Top() + FAscenseurV->Height(),
                         FAscenseurV->Left() + FAscenseurV->Width(),
                         FAscenseurH->Top() + FAscenseurH->Height()};
        // There is a corner to fill when the horizontal bar ends at or before the vertical one and
        // reaches lower than it. Otherwise the corner would paint over a bar.
        if (coin.Bottom > coin.Top && coin.Left >= FAscenseurH->Left() + FAscenseurH->Width()) {
            c.Brush()->SetStyle(bsSolid);
            c.Brush()->SetColor(FAscenseurH->Color());
            c.FillRect(coin);
            c.Brush()->SetColor(cadre);
            c.FrameRect(coin);
            // The vertical bar ends on its own colour, not on a line across it.
            if (coin.Width() > 2) {
                c.Pen()->SetColor(FAscenseurV->Color());
                c.Pen()->SetWidth(1);
                c.Pen()->SetStyle(psSolid);
                c.MoveTo(coin.Left + 1, coin.Top);
                c.LineTo(coin.Right - 1, coin.Top);
            }
        }
    }
}

// --- drag and drop ---

namespace {

// The object the list's handlers reach while they are told, put back after (nested drags).
class TObjetGlisserEnCours {
public:
    TObjetGlisserEnCours(TDragControlKorva*& AChamp, TDragControlKorva* AObjet)
        : FChamp(AChamp), FAvant(AChamp) {
        FChamp = AObjet;
    }
    ~TObjetGlisserEnCours() { FChamp = FAvant; }
    TObjetGlisserEnCours(const TObjetGlisserEnCours&) = delete;
    TObjetGlisserEnCours& operator=(const TObjetGlisserEnCours&) = delete;

private:
    TDragControlKorva*& FChamp;
    TDragControlKorva* FAvant;
};

} // namespace

bool TKorvaListeSkin::DoDragCreateGrille(TListCoord AOrigine, TDragControlKorva* AObjet) {
    TKtCustomSkinListe* l = Proprietaire();
    TObjetGlisserEnCours garde(l->FObjetGlisserEnCours, AObjet);
    return l->DoDragCreate(AOrigine, AObjet);
}

void TKorvaListeSkin::DoDragInfosGrille(TDragControlKorva* AObjet, TDragState AEtat,
                                        TListCoord AOrigine, TListCoord ACible) {
    TKtCustomSkinListe* l = Proprietaire();
    TObjetGlisserEnCours garde(l->FObjetGlisserEnCours, AObjet);
    l->DoDragInfos(0, int32_t(AEtat), AOrigine, ACible);
}

void TKorvaListeSkin::DoDropInfosGrille(TDragControlKorva* AObjet, TDropTargetInfo AInfo,
                                        TListCoord AOrigine, TListCoord ACible) {
    TKtCustomSkinListe* l = Proprietaire();
    TObjetGlisserEnCours garde(l->FObjetGlisserEnCours, AObjet);
    l->DoDropInfos(0, AInfo, AOrigine, ACible);
}

String TKorvaListeSkin::TitreGlisserProprietaire(int32_t ACol, int32_t ARow) {
    TKtCustomSkinListe* l = Proprietaire();
    return l->OnDragTitle ? l->OnDragTitle(l, ACol, ARow) : String();
}

// Without a handler the answer is false, so a deletion by dragging needs a screen that confirms
// it, unlike most requests, which are granted by default.
bool TKorvaListeSkin::ConfirmerSuppressionGlisser(TListCoord AOrigine) {
    TKtCustomSkinListe* l = Proprietaire();
    return l->SurConfirmerSuppressionGlisser && l->SurConfirmerSuppressionGlisser(l, AOrigine);
}

// --- spreadsheet mode, export and the display-table viewer ---

namespace {

// The list as the copy sees it.
class TProprietaireCopieListe : public CopieListe::IProprietaireCopie {
public:
    explicit TProprietaireCopieListe(TKtCustomSkinListe& AListe) : FListe(AListe) {}
    TObject* Expediteur() override { return &FListe; }
    void IndexationLigne(int32_t ACol, int32_t ARow, TypeIndexation& ATypeIndexation,
                         String& AText) override {
        FListe.DoIndexationLigne(ACol, ARow, ATypeIndexation, AText);
    }
    // Bottom rows and right columns are counted here as part of what is copied, whereas the
    // search's extraction reports none of them.
    int32_t NombreFixedBottomRows() override { return FListe.NombreFixedBottomRows(); }
    int32_t HauteurFixedBottomRow(int32_t AIndice) override {
        return FListe.GetHauteurFixedBottomRow(AIndice);
    }
    int32_t DecalageFixedBottomRows() override { return FListe.DecalageFixedBottomRows(); }
    int32_t NombreFixedRightCols() override { return FListe.NombreFixedRightCols(); }
    TAbstractInfoColonne* ColonneFixedRightCol(int32_t AIndice) override {
        const TKtCustomSkinListe::TypeFixedRightCol* c = FListe.FixedRightCol(AIndice);
        return c ? c->InfoColonne() : nullptr;
    }
    int32_t FooterCellCnt(int32_t AIndice) override {
        const TKtCustomSkinListe::TypeFixedRightCol* c = FListe.FixedRightCol(AIndice);
        return c ? c->FooterCellCnt() : 0;
    }
    void AfficherProgression(double AMin, double AMax, double APosition) override {
        FListe.AfficherProgression(AMin, AMax, APosition);
    }
    void MasquerProgression() override { FListe.MasquerProgression(); }
    void AfficherNotice(const String& AMessage) override {
        FListe.AfficherToast(0, AMessage, 0, CopieListe::kDureeNotice);
    }

private:
    TKtCustomSkinListe& FListe;
};

} // namespace

namespace {

// Every grid column from APremiere to ADerniere.
std::vector<int32_t> ColonnesDe(int32_t APremiere, int32_t ADerniere) {
    std::vector<int32_t> colonnes;
    for (int32_t c = APremiere; c <= ADerniere; ++c)
        colonnes.push_back(c);
    return colonnes;
}

} // namespace

// The viewer's way back to the list that opened it.
class THandlerEventFicheVisuTableAff : public TObjetInterfacable,
                                       public virtual IHandlerEventFicheVisuTableAff {
    KT_CLASSE(THandlerEventFicheVisuTableAff, TObjetInterfacable)
public:
    explicit THandlerEventFicheVisuTableAff(TKtCustomSkinListe* AListe)
        : TObjetInterfacable(true), FListe(AListe) {}
    bool SelectionnerArticle(Cardinal ANumero) override {
        return FListe && FListe->SelectionnerArticle(ANumero);
    }
    // The viewer may hold the handler past the list: it then finds no line.
    void Oublier() { FListe = nullptr; }

private:
    TKtCustomSkinListe* FListe;
};

KT_DEFINIR_CLASSE(THandlerEventFicheVisuTableAff, TObjetInterfacable,
                  IHandlerEventFicheVisuTableAff)

void TKtCustomSkinListe::EntrerModeTableur() {
    if (FModeTableur) return;
    FSourceStatistiques = Creer<TGenStatsObjectListe>(FListe);
    // Raised before the options and the layout, because from here on the header margins are no
    // longer 0 and Disposer leaves room for the letters and numbers.
    FModeTableur = true;
    TKorvaListe& g = *FListe;
    g.BeginUpdateColonnes();
    // Both sets of options are saved whole, before any change, for QuitterModeTableur to put back.
    FOptionsAvantTableur = g.Options();
    FOrmelOptionsAvantTableur = g.OrmelOptions();
    TListOptions options = FOptionsAvantTableur;
    options.Inclure(goRangeSelect);
    options.Inclure(goCellSelect);
    SetOptions(options);
    // Built from nothing: five of the former options are carried over if they were set, two that
    // the mode needs are added, and all others are off for its duration.
    TOrmelOptions ormel;
    for (const TOrmelOption o :
         {AvecDragMulti, AvecCreation, AvecSuppression, AvecModification, AvecDragDrop})
        if (FOrmelOptionsAvantTableur.Contient(o)) ormel.Inclure(o);
    ormel.Inclure(AvecMultiSelec);
    ormel.Inclure(AvecSelectionFixedCol);
    SetOrmelOptions(ormel);
    g.EndUpdateColonnes();
    Disposer();
    DoPostResize();
}

void TKtCustomSkinListe::QuitterModeTableur() {
    // Refuses to leave while a statistics form is still attached. DesactiverModeTableur therefore
    // detaches the form before it calls this.
    if (!FModeTableur || FFicheStatistiques) return;
    FModeTableur = false;
    // A form whose release waits may hold the source longer than the grid lives.
    if (auto* source = dynamic_cast<TGenStatsObjectListe*>(FSourceStatistiques.Get()))
        source->OublierListe();
    FSourceStatistiques = nullptr;
    TKorvaListe& g = *FListe;
    g.EffacerMarquesTableur();
    // On a list being destroyed the source is released and the marks are erased, but options and
    // layout are not restored, as nothing will show them.
    if (Detruit() || !FConstruite) return;
    g.FCellsSelection.Vider();
    SetOptions(FOptionsAvantTableur);
    SetOrmelOptions(FOrmelOptionsAvantTableur);
    Disposer();
    DoPostResize();
}

TPoint TKtCustomSkinListe::CoinHautDroitEcran() {
    // The point just right of the grid and its bar, at the top, in screen coordinates. The
    // statistics form and the viewer open there, so they do not cover the list.
    const int32_t droite = std::max(FListe->Width(), FAscenseurV->Left() + FAscenseurV->Width());
    return ClientToScreen(TPoint{droite, 0});
}

void TKtCustomSkinListe::LegendeModeTableur(bool AActif) {
    if (TMenuItem* e = FAscenseurV->ElementModeTableur())
        e->Caption = TKtAscenseurVListe::LegendeModeTableur(AActif);
    // The statistics button, a toggle, shows the mode (a form closed by itself raises it).
    if (FAscenseurV->ExisteBouton(bStat) && !OnBoutonStatClick)
        FAscenseurV->GetBouton(bStat)->SetEnfonceSansEvenement(AActif);
}

void TKtCustomSkinListe::ActiverModeTableur() {
    // Does nothing without the component services or when a form is already open, so a second
    // request does not make a second form.
    if (!I_InstanciateursServicesComposants::InstanciateursServicesComposants() ||
        FFicheStatistiques)
        return;
    // The mode comes before the form because it creates the data source that the form receives.
    EntrerModeTableur();
    LegendeModeTableur(true);
    const Ref<IInstanciateursServicesListe> services =
        I_InstanciateursServicesListe::InstanciateursServicesListe();
    const Ref<IInstanciateurStatistiquesListe> instanciateur =
        services ? services->GetInstanciateurStatistiquesListe() : nullptr;
    // Without a statistics service the mode stays on by itself: cells can be selected, but no form
    // shows figures about them.
    if (!instanciateur) return;
    FStatistiques = instanciateur->CreerFicheStatistiques(
        this, dynamic_cast<IDataSourceListe*>(FSourceStatistiques.Get()));
    FFicheStatistiques = dynamic_cast<IWindowForm*>(FStatistiques.Get());
    IKtForm* fiche = dynamic_cast<IKtForm*>(FFicheStatistiques.Get());
    if (!fiche) return;
    fiche->DemanderPosition(CoinHautDroitEcran());
    fiche->Show();
    fiche->SetOnClose([this](TObject* ASender, TCloseAction&) {
        // The notice is removed while it runs: nothing of it is read after.
        TKtCustomSkinListe* liste = this;
        liste->DesactiverModeTableur(ASender);
    });
}

// While a selection is being drawn the figures are emptied and marked as pending. When it is
// finished the source receives the selected cells first, and the form then reads them from it.
void TKtCustomSkinListe::SignalerSelectionStatistiques(bool ATerminee) {
    if (!FModeTableur || !FStatistiques) return;
    if (!ATerminee) {
        FStatistiques->Vider();
        FStatistiques->SignalerSelectionEnCours();
        return;
    }
    if (auto* source = dynamic_cast<IDataSourceListe*>(FSourceStatistiques.Get()))
        source->DefinirCellulesSelectionnees(FListe->CellulesSelectionnees());
    FStatistiques->Actualiser();
}

void TKtCustomSkinListe::DesactiverModeTableur(TObject* /*ASender*/) {
    // The two references concern the same form, one for its figures and one for its window. Both
    // have to be empty before QuitterModeTableur, which does nothing while the window is held.
    FStatistiques = nullptr;
    // Moving the window into a local empties the member first, so a nested call finds nothing more
    // to close. The close notice is removed before the window is hidden, or it would call this
    // method again.
    if (Ref<IWindowForm> fiche = std::move(FFicheStatistiques)) {
        fiche->SetOnClose(nullptr);
        fiche->Hide();
        fiche->Release();
    }
    LegendeModeTableur(false);
    QuitterModeTableur();
}

void TKtCustomSkinListe::BasculerModeTableur() {
    if (FModeTableur) {
        DesactiverModeTableur(this);
    } else {
        ActiverModeTableur();
        // Not offered: the button comes back up.
        if (!FModeTableur) LegendeModeTableur(false);
    }
}

// Called at the start of the destruction, while the grid still exists. The viewer is detached like
// the statistics form: member emptied, notice removed, then hidden and released.
void TKtCustomSkinListe::FermerFiches() {
    DesactiverModeTableur(this);
    if (Ref<IKtForm> visu = std::move(FFicheVisuTableAff)) {
        visu->SetOnClose(nullptr);
        visu->Hide();
        visu->Release();
    }
    OublierGestionnaireVisu();
}

void TKtCustomSkinListe::OublierGestionnaireVisu() {
    if (auto* g = dynamic_cast<THandlerEventFicheVisuTableAff*>(FGestionnaireVisu.Get()))
        g->Oublier();
    FGestionnaireVisu = nullptr;
}

// Copying follows the right to export: it needs the export button to be shown and enabled. Failing
// that, a multi-list manager supplies the text of its lists, and without either nothing is copied.
void TKtCustomSkinListe::CopierListe(bool ASelection) {
    if (GetAvecBouton(bExport) && GetBoutonInterne(bExport)->Enabled()) {
        if (ASelection)
            CopierSelectionPressePapier();
        else
            CopierListePressePapier(-1);
    } else if (FGestionExportCSVMultiListes) {
        TProprietaireCopieListe proprietaire(*this);
        CopieListe::CopierDansPressePapiers(
            proprietaire, FGestionExportCSVMultiListes->TexteListes(u'\t'), RS_ClipboardList);
    }
}

// A list without columns or data rows exports nothing. With a multi-list manager the text of all
// its lists, separated by tabs, replaces this one's, and the level is then not used.
void TKtCustomSkinListe::ExporterCSV(int32_t ANiveau) {
    if (FListe->NombreColonnes() == 0 || FListe->RowCount() <= FListe->FixedRows()) return;
    if (FGestionExportCSVMultiListes) {
        TProprietaireCopieListe proprietaire(*this);
        CopieListe::CopierDansPressePapiers(
            proprietaire, FGestionExportCSVMultiListes->TexteListes(u'\t'), RS_ClipboardList);
    } else {
        CopierListePressePapier(ANiveau);
    }
}

// A viewer that is already open is brought back instead of being doubled. Otherwise one is made
// with a handler through which it can select an element in this list.
void TKtCustomSkinListe::AfficherVisuTableAff() {
    if (FFicheVisuTableAff) {
        FFicheVisuTableAff->Show();
        return;
    }
    const Ref<IInstanciateursServicesListe> services =
        I_InstanciateursServicesListe::InstanciateursServicesListeOfferts();
    const Ref<IInstanciateurVisuTableAff> instanciateur =
        services ? services->GetInstanciateurVisuTableAff() : nullptr;
    if (!instanciateur) return;
    // The link of a former handler is cut before a new one is made, so a viewer still on its way
    // out cannot act on the list.
    OublierGestionnaireVisu();
    FGestionnaireVisu = Creer<THandlerEventFicheVisuTableAff>(this);
    FFicheVisuTableAff = instanciateur->CreerFicheVisualisation(
        this, CoinHautDroitEcran(), GetInterfaceur(), FGestionnaireVisu.Get(),
        KtSkinInformations() ? KtSkinInformations()->GetKtSkinData() : nullptr,
        FOptionVisuTableAff);
    if (FFicheVisuTableAff)
        FFicheVisuTableAff->SetOnClose([this](TObject*, TCloseAction& AAction) {
            // A form closes hidden by default: the viewer is freed instead, not left behind
            // the list with its interfacer while the next click makes another.
            AAction = caFree;
            TKtCustomSkinListe* liste = this;
            liste->FFicheVisuTableAff = nullptr;
            liste->OublierGestionnaireVisu();
        });
}

// Selects the line of an element given by its number, which the display index turns into a line
// counted from 1. It answers false, leaving the selection as it was, when there is no index, when
// the number is 0 or unknown, or when the line is beyond the grid's rows.
bool TKtCustomSkinListe::SelectionnerArticle(Cardinal ANumero) {
    IInterfaceurListe* interfaceur = GetInterfaceur();
    TIndexComparaison_* index = interfaceur ? interfaceur->GetIndexAffichage() : nullptr;
    const Integer ligne = index && ANumero != 0 ? index->GetRangDuNumero(ANumero) : 0;
    if (ligne <= 0 || ligne > FListe->RowCount() - FListe->FixedRows()) return false;
    FListe->ViderSelection();
    FListe->SelectionnerLigne(Cardinal(ligne));
    FListe->MontrerSelection();
    DoSelectionChangee();
    return true;
}

// Tells the viewer which element is selected, so the two stay in step. With several selected, the
// first cell or the first line decides.
void TKtCustomSkinListe::InformerVisuTableAff() {
    IFicheVisuTableAff* visu = dynamic_cast<IFicheVisuTableAff*>(FFicheVisuTableAff.Get());
    if (!visu || !GetInterfaceur() || !GetInterfaceur()->GetIndexAffichage()) return;
    TKorvaListe& g = *FListe;
    int32_t row = -1;
    if (g.Options().Contient(goCellSelect)) {
        if (!g.CellsSelection().Vide()) row = g.CellsSelection().Premiere().Y;
    } else if (g.Selection().Nombre() > 0) {
        row = int32_t(g.GetLigneSelectionnee(1)) + g.FixedRows() - 1;
    }
    // Covers both the -1 of an empty selection and a selected title cell, neither of which has an
    // element.
    if (row < g.FixedRows()) return;
    if (const Cardinal numero = g.NumeroDeLigne(row)) visu->SelectionnerNumeroDistant(numero);
}

// The row headers are as wide as the largest number they show, the row count, with two spaces of
// margin. With 1500 rows that is the width of "  1500" in the grid's font.
int32_t TKtCustomSkinListe::MargeGaucheTableur() {
    if (!FModeTableur) return 0;
    TCanvas* c = Canvas();
    if (!c) return 0;
    c->Font()->Assign(FListe->Font());
    return c->TextWidth(u"  " + IntToStr(FListe->RowCount()));
}

// The column headers are a fifth higher than the grid's total button, rounded down: 18 for a
// button of 15. Outside the mode there are none.
int32_t TKtCustomSkinListe::MargeHautTableur() const {
    return FModeTableur ? int32_t(1.2 * FListe->CoteBoutonCumul()) : 0;
}

// Paints the letters above the columns and the numbers beside the rows, on the panel's own surface
// around the grid. Cell rectangles are relative to the grid, so its left and top are added to
// them.
void TKtCustomSkinListe::PeindreEntetesTableur(TCanvas& c) {
    if (!FModeTableur) return;
    TKorvaListe& g = *FListe;
    const TPeintresCellules& peintres = g.Peintres();
    const TColor fond = peintres.CouleurFondEtat(TListOrmelDrawState{gdFixed});
    const TColor marque = peintres.CouleurFondEtat(TListOrmelDrawState{gdSelected});
    const TColor texte = peintres.CouleurPoliceEtat(TListOrmelDrawState{gdFixed}, clBlack);
    const TColor trait = g.CouleurTraitFixe();
    const int32_t gauche = g.Left(), haut = g.Top();
    const int32_t basGrille = haut + g.Height(), droiteGrille = gauche + g.Width();
    const TKorvaListe::TGridCellsSelection& cellules = g.CellsSelection();
    c.Font()->Assign(g.Font());
    c.Font()->SetColor(texte);
    TListOrmelDrawInfo info;
    g.CalcDrawInfo(info);
    // The corner: left of the column headers and above the row headers (beside the titles).
    const TRect premiere = g.CellRect(TListCoord{g.TopLeft().X, g.TopLeft().Y}, info);
    // The corner goes down to the first shown data row, which puts it beside the titles as well.
    // If that row has no rectangle the corner stops at the grid's top.
    const int32_t basCoin = IsRectEmpty(premiere) ? haut : std::min(basGrille, haut + premiere.Top);
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(fond);
    c.FillRect(TRect{0, 0, gauche, basCoin});
    // One header: background, frame, centred text, then a strip of 2 pixels if part of the column
    // or row is selected. The strip lies on the side that touches the grid, at the bottom for a
    // column and at the right for a row.
    const auto entete = [&](TRect ARect, const String& ATexte, bool AMarque, bool AColonne) {
        c.Brush()->SetColor(fond);
        c.FillRect(ARect);
        c.Brush()->SetColor(trait);
        c.FrameRect(ARect);
        c.Brush()->SetStyle(bsClear);
        DrawText(c, ATexte, ARect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        c.Brush()->SetStyle(bsSolid);
        if (!AMarque) return;
        c.Brush()->SetColor(marque);
        if (AColonne)
            c.FillRect(TRect{ARect.Left, ARect.Bottom - 2, ARect.Right, ARect.Bottom});
        else
            c.FillRect(TRect{ARect.Right - 2, ARect.Top, ARect.Right, ARect.Bottom});
    };
    // The rows: from the first scrolled one to one past the last shown, their tops walked
    // down from the first (rows of height 0 take no room).
    int32_t y = IsRectEmpty(premiere) ? g.Height() : premiere.Top;
    // A row's number is its line, so with 2 fixed rows grid row 2 is numbered 1. The last
    // rectangle is cut at the grid's lower edge.
    for (int32_t r = g.TopLeft().Y; r >= g.FixedRows() && r < g.RowCount() && y < g.Height(); ++r) {
        const int32_t h = g.GetRowHeight(r);
        if (h <= 0) continue;
        const TRect rect{0, haut + y, gauche, std::min(basGrille, haut + y + h)};
        entete(rect, IntToStr(r - g.FixedRows() + 1),
               cellules.Intersecte(0, g.ColCount() - 1, r, r), false);
        y += h + info.EffectiveHorzLineWidth;
    }
    // The columns: the fixed ones, then from the first scrolled one to one past the last
    // shown.
    const int32_t derniereColonne =
        std::min(g.ColCount() - 1, info.GetIndexCol(pcLeftCenter, vPartielle) + 1);
    std::vector<int32_t> colonnes;
    for (int32_t col = 0; col < g.FixedCols() && col < g.ColCount(); ++col)
        colonnes.push_back(col);
    for (int32_t col = g.TopLeft().X; col >= 0 && col <= derniereColonne; ++col)
        colonnes.push_back(col);
    // Columns without width or outside the view are skipped, and the last one is cut at the grid's
    // right edge. The letters follow the grid's column index, so they change place with a column
    // that is moved.
    for (const int32_t col : colonnes) {
        const int32_t w = g.GetColWidth(col);
        if (w <= 0) continue;
        const TRect cellule = g.CellRect(TListCoord{col, 0}, info);
        if (IsRectEmpty(cellule) || cellule.Left >= g.Width()) continue;
        const TRect rect{gauche + cellule.Left, 0,
                         std::min(droiteGrille, gauche + cellule.Left + w), haut};
        entete(rect, TKorvaListe::LettresColonne(col),
               cellules.Intersecte(col, col, 0, g.RowCount() - 1), true);
    }
}

// Tells which header lies under a point: a column index with AColonne true, or a grid row with it
// false. The corner, the numbers beside title rows and anything over the grid give -1, as does a
// list outside the mode. AColonne can be true with -1 when no column lies below the header.
int32_t TKtCustomSkinListe::EnteteAuPoint(int32_t X, int32_t Y, bool& AColonne) {
    AColonne = false;
    if (!FModeTableur) return -1;
    TKorvaListe& g = *FListe;
    const TPoint p = g.ScreenToClient(ClientToScreen(TPoint{X, Y}));
    if (Y < g.Top() && X >= g.Left() && p.X < g.Width()) {
        // The point is above the grid, where there are no cells, so the column is looked up at the
        // height of the first row. The row headers use the left of the first column in the same
        // way.
        const TListCoord cell = g.CalcCoordFromPoint(p.X, std::max(0, g.CellRect(0, 0).Top));
        AColonne = true;
        return cell.X >= 0 && cell.X < g.ColCount() ? cell.X : -1;
    }
    if (X < g.Left() && Y >= g.Top() && p.Y < g.Height()) {
        const TListCoord cell = g.CalcCoordFromPoint(std::max(0, g.CellRect(0, 0).Left), p.Y);
        return cell.Y >= g.FixedRows() && cell.Y < g.RowCount() ? cell.Y : -1;
    }
    return -1;
}

// Extends the selection from the header where the drag began to the one now under the mouse, in
// either direction. For rows the repaint and the notification are made here, while the grid's
// column selection takes care of its own.
void TKtCustomSkinListe::EtendreSelectionEntetes(int32_t AEntete, bool AColonne) {
    TKorvaListe& g = *FListe;
    if (FPremierEnteteSurvole < 0) FPremierEnteteSurvole = AEntete;
    if (AColonne) {
        g.SelectionnerColonnes(FPremierEnteteSurvole, AEntete);
    } else {
        g.SelectionnerPlageCellules(TListCoord{0, FPremierEnteteSurvole},
                                    TListCoord{g.ColCount() - 1, AEntete});
        g.Repeindre();
        DoSelectionChangee();
    }
}

// In the spreadsheet mode the headers are part of the panel, so their clicks are handled here: the
// corner selects everything, a letter a column, a number a row. Control adds or removes, and Shift
// extends. The inherited handling follows in all cases.
void TKtCustomSkinListe::MouseDown(TMouseButton AButton, TShiftState AShift, int32_t X, int32_t Y) {
    if (FModeTableur && AButton == mbLeft && FConstruite) {
        TKorvaListe& g = *FListe;
        // Saved because selecting everything puts up the hourglass; it is put back at the end,
        // whichever header was clicked.
        const TCursor curseur = Screen ? Screen->Cursor() : crDefault;
        bool colonne = false;
        const int32_t e = EnteteAuPoint(X, Y, colonne);
        // Above the first shown data row (the titles' side included).
        const int32_t premiereLigne = g.Top() + g.CellRect(g.TopLeft().X, g.TopLeft().Y).Top;
        if (X < g.Left() && Y < premiereLigne) {
            if (Screen) Screen->SetCursor(crHourGlass);
            // The grid's selection operations run the selection-changed processing.
            g.SelectionnerTout();
        } else if (e >= 0 && colonne) {
            FEnteteSurvole = FDernierEnteteSurvole = e;
            FEnteteSurvoleColonne = FDernierEnteteSurvoleColonne = true;
            // The anchor of a possible drag: MouseMove extends the selection from this header
            // until MouseUp forgets it.
            FPremierEnteteSurvole = e;
            TAbstractInfoColonne* info = g.ColonneVisibleA(e);
            // The marks are read into a list before the cells are emptied, then written back from
            // it. With A and C marked, a click on B gives A, B and C, and a click on A leaves C.
            if (AShift.Contient(ssCtrl)) {
                // The column's marks toggle; the others stay.
                std::vector<int32_t> marquees;
                for (int32_t c = 0; c < g.ColCount(); ++c)
                    if (TAbstractInfoColonne* ic = g.ColonneVisibleA(c);
                        ic && (c == e ? !ic->Selected : ic->Selected))
                        marquees.push_back(c);
                g.FCellsSelection.Vider();
                for (int32_t c = 0; c < g.ColCount(); ++c)
                    if (TAbstractInfoColonne* ic = g.ColonneVisibleA(c))
                        ic->Selected =
                            std::find(marquees.begin(), marquees.end(), c) != marquees.end();
                if (!marquees.empty())
                    g.FCellsSelection.AjouterBloc(g.FixedRows(), g.RowCount() - 1, marquees);
                g.Repeindre();
                DoSelectionChangee();
            } else if (AShift.Contient(ssShift)) {
                // The extension starts from the leftmost marked column, not from the last one
                // clicked. With none marked it covers the clicked column alone.
                int32_t premiere = e;
                for (int32_t c = 0; c < g.ColCount(); ++c)
                    if (TAbstractInfoColonne* ic = g.ColonneVisibleA(c); ic && ic->Selected) {
                        premiere = c;
                        break;
                    }
                g.SelectionnerColonnes(premiere, e);
            } else if (info) {
                g.SelectionnerColonne(e);
            }
        } else if (e >= 0) {
            FEnteteSurvole = FDernierEnteteSurvole = e;
            FEnteteSurvoleColonne = FDernierEnteteSurvoleColonne = false;
            FPremierEnteteSurvole = e;
            const int32_t derniere = g.ColCount() - 1;
            if (AShift.Contient(ssCtrl)) {
                // The row's first cell decides: if it is selected, all of the row's cells are
                // removed, otherwise the whole row is added. The row's cells are left out of the
                // copy in both cases, so a partly selected row gets no cell twice.
                const bool avecPremiere = g.FCellsSelection.Contient(TListCoord{0, e});
                std::vector<TListCoord> restantes;
                for (const TListCoord& cell : g.FCellsSelection)
                    if (cell.Y != e) restantes.push_back(cell);
                if (!avecPremiere)
                    for (int32_t col = 0; col <= derniere; ++col)
                        restantes.push_back(TListCoord{col, e});
                g.FCellsSelection.Affecter(restantes);
            } else if (AShift.Contient(ssShift) && !g.FCellsSelection.Vide()) {
                // Read before the selection is emptied. With the first selected cell on row 3, a
                // click on row 7 selects rows 3 to 7, and a click on row 1 selects rows 1 to 3.
                const int32_t premiere = g.FCellsSelection.Premiere().Y;
                g.FCellsSelection.Vider();
                g.FCellsSelection.AjouterBloc(std::min(premiere, e), std::max(premiere, e),
                                              ColonnesDe(0, derniere));
            } else {
                g.FCellsSelection.Vider();
                g.FCellsSelection.AjouterBloc(e, e, ColonnesDe(0, derniere));
            }
            // Rows chosen by their numbers are cells, not lines: a line selection left from before
            // is cleared so that the two do not exist together.
            if (g.Selection().Nombre() > 0) g.ViderSelection();
            g.Repeindre();
            DoSelectionChangee();
        }
        if (Screen) Screen->SetCursor(curseur);
        // The click fell on the panel, but the keys that act on the selection belong to the grid,
        // so the focus goes there.
        if (g.CanFocus()) g.SetFocus();
    }
    TKtCustomSkinPanel::MouseDown(AButton, AShift, X, Y);
}

// Over the headers this either shows what a click would take or, with the left button down,
// extends the selection. These cases return without the inherited handling.
void TKtCustomSkinListe::MouseMove(TShiftState AShift, int32_t X, int32_t Y) {
    if (FModeTableur && FConstruite) {
        TKorvaListe& g = *FListe;
        bool colonne = false;
        const int32_t e = EnteteAuPoint(X, Y, colonne);
        const bool gauche = AShift.Contient(ssLeft);
        const TRect premiere = g.CellRect(g.TopLeft().X, g.TopLeft().Y);
        // The corner marks the whole data area once, until the mouse leaves it. Forgetting the
        // last header lets the same header be marked again when the mouse comes back to it.
        if (X < g.Left() && Y < g.Top() && !gauche) {
            if (!FCoinSurvole) {
                FCoinSurvole = true;
                g.MarquerSurvolTableur(TRect{0, premiere.Top, g.Width(), g.Height()});
                FDernierEnteteSurvole = -1;
            }
            return;
        }
        FCoinSurvole = false;
        // Work is done when the header under the mouse changes, not at each move within it. The
        // kind is compared too, since column 3 and row 3 have the same number.
        if (e >= 0 && (e != FDernierEnteteSurvole || colonne != FDernierEnteteSurvoleColonne)) {
            FDernierEnteteSurvole = e;
            FDernierEnteteSurvoleColonne = colonne;
            // A drag stays with the kind of header it began on: one started on the letters ignores
            // the row numbers, and the reverse.
            if (gauche && FPremierEnteteSurvole >= 0 && colonne == FEnteteSurvoleColonne) {
                // Set before the statistics are told, because RafraichirStatistiques reads this
                // state to report a selection still in progress. DoSelectionChangee also repaints
                // less while it lasts.
                g.FEtatSuivi = 5;
                g.EffacerMarquesTableur();
                g.RafraichirStatistiques();
                EtendreSelectionEntetes(e, colonne);
            } else if (!gauche) {
                // The hover mark over the whole column or row.
                if (colonne) {
                    const TRect c = g.CellRect(e, 0);
                    g.MarquerSurvolTableur(TRect{c.Left, premiere.Top, c.Right, g.Height()});
                } else {
                    const TRect c = g.CellRect(g.TopLeft().X, e);
                    g.MarquerSurvolTableur(TRect{0, c.Top, g.Width(), c.Bottom});
                }
            }
            return;
        }
    }
    TKtCustomSkinPanel::MouseMove(AShift, X, Y);
}

// Ends a selection drawn from the headers or in the grid and drops the anchor, so a later move
// with the button down does not extend from an old header.
void TKtCustomSkinListe::MouseUp(TMouseButton AButton, TShiftState AShift, int32_t X, int32_t Y) {
    if (AButton == mbLeft && FConstruite) {
        FListe->TerminerSelectionTableur();
        FPremierEnteteSurvole = -1;
    }
    TKtCustomSkinPanel::MouseUp(AButton, AShift, X, Y);
}

// --- copy ---

void TKtCustomSkinListe::CopierListePressePapier(int32_t ANiveau) {
    TKorvaListe& g = *FListe;
    // The level of every row, read from the first column's records (no record: level 0).
    std::vector<TypeInfosCell> niveaux;
    if (ANiveau >= 0) {
        TAbstractInfoColonne* colonne = g.ColonneVisibleA(0);
        // Indexed by grid row, titles included, as the rows are numbered in the extraction. With a
        // level of -1 the vector stays empty and no row is read.
        niveaux.resize(size_t(std::max(0, g.RowCount())));
        for (int32_t r = g.FixedRows(); colonne && r < g.RowCount(); ++r) {
            TListOrmelDrawState etat{};
            TypeInfosCell cellule;
            if (colonne->GetInfosCell(g.NumeroDeLigne(r), etat, cellule))
                niveaux[size_t(r)].Level = cellule.Level;
        }
    }
    TProprietaireCopieListe proprietaire(*this);
    CopieListe::ExtraireLignesTexte(g, u'\t', proprietaire, SurAccederHint, ANiveau, false, true,
                                    niveaux);
}

// The same extraction as for the whole list, with no level limit and with the first of the two
// flags raised for the selection.
void TKtCustomSkinListe::CopierSelectionPressePapier() {
    TProprietaireCopieListe proprietaire(*this);
    CopieListe::ExtraireLignesTexte(*FListe, u'\t', proprietaire, SurAccederHint, -1, true, true);
}

// --- in-cell editing ---

void TKorvaListeSkin::RectEditionProprietaire(int32_t ACol, int32_t ARow, TRect& ARect) {
    TKtCustomSkinListe* l = Proprietaire();
    if (l->OnEditCustomRect) l->OnEditCustomRect(l, ACol, ARow, ARect);
}

void TKorvaListeSkin::TerminerEditionProprietaire() {
    Proprietaire()->DoTerminerEdition();
}

bool TKorvaListeSkin::TerminerCreationProprietaire() {
    return Proprietaire()->DoTerminerCreation();
}

TControl* TKorvaListeSkin::ControleProprietaireEdition() {
    return Proprietaire();
}

// --- hints and hover ---

void TKorvaListeSkin::HintProprietaire(THintInfo& AInfo, const TListCoord& ACell) {
    // The edge under the mouse is translated into the cursor it would show, as GetHintCellule uses
    // the cursor to recognise a column edge and then offers the hint on automatic sizing.
    const uint8_t zone = ZoneTailleAuPoint(AInfo.CursorPos.X, AInfo.CursorPos.Y).Zone;
    const TCursor curseur = zone == TypeZoneTaille::kColonne ? crHSplit
                            : zone == TypeZoneTaille::kLigne ? crVSplit
                                                             : crDefault;
    String hint, texte;
    // When there is no hint for the cell, the text already in the hint structure is left as it is.
    if (Proprietaire()->GetHintCellule(ACell.X, ACell.Y, curseur, hint, texte))
        AInfo.HintStr = hint;
}

// False means that the screen has no handler, and AHint is then untouched, so the caller can keep
// its own hint.
bool TKorvaListeSkin::HintBoutonCumul(uint32_t ANumero, TypeBoutonCumul ABouton, String& AHint) {
    if (!Proprietaire()->OnBoutonCumulHint) return false;
    AHint = Proprietaire()->OnBoutonCumulHint(ANumero, ABouton);
    return true;
}

bool TKorvaListeSkin::AvecSurAccederHintProprietaire() {
    return static_cast<bool>(Proprietaire()->SurAccederHint);
}

String TKorvaListeSkin::SurAccederHintProprietaire(int32_t AColonne, int32_t ALigne,
                                                   const String& ANomCol, int32_t& ALargeurSup) {
    TKtCustomSkinListe* l = Proprietaire();
    return l->SurAccederHint ? l->SurAccederHint(l, AColonne, ALigne, ANomCol, ALargeurSup)
                             : String();
}

String TKorvaListeSkin::HintAutomatiqueProprietaire(int32_t ACol, int32_t ARow) {
    // Gives the hint the list would show by itself. The screen's handler is taken out for the
    // duration, so it is not consulted, and a handler that asks for this hint does not end up
    // calling itself. It is put back on failure too.
    TKtCustomSkinListe* l = Proprietaire();
    TSurAccederHintEvent garde;
    std::swap(garde, l->SurAccederHint);
    String hint, texte;
    try {
        l->GetHintCellule(ACol, ARow, crDefault, hint, texte);
    } catch (...) {
        std::swap(garde, l->SurAccederHint);
        throw;
    }
    std::swap(garde, l->SurAccederHint);
    return hint;
}

String TKorvaListeSkin::NomProprietaire() {
    return Proprietaire()->Name();
}

// Takes the same way as a click on the button, so a screen that handles the export itself is still
// respected. The button is asked for first, in case the screen had hidden it.
void TKorvaListeSkin::CliquerExportProprietaire() {
    TKtCustomSkinListe* l = Proprietaire();
    l->SetAvecBoutonExportCSV(true);
    l->ClicBoutonInterne(bExport);
}

void TKorvaListeSkin::DebuterProgressionProprietaire() {
    Proprietaire()->DebuterTraitementLong();
}

void TKorvaListeSkin::AfficherProgressionProprietaire(double AMin, double AMax, double APosition) {
    Proprietaire()->AfficherProgression(AMin, AMax, APosition);
}

void TKorvaListeSkin::MasquerProgressionProprietaire() {
    Proprietaire()->MasquerProgression();
}

// --- hover ---

void TKorvaListeSkin::RectSelectionProprietaire(int32_t ACol, int32_t ARow,
                                                TypeCellSelectKind AGenre,
                                                TypeSelectRectDrawing AEtape, TRect& ARect) {
    TKtCustomSkinListe* l = Proprietaire();
    if (l->OnSelectCustomRect) l->OnSelectCustomRect(l, ACol, ARow, AGenre, AEtape, ARect);
}

bool TKorvaListeSkin::AutoriserTriTitre(int32_t X, int32_t Y, const String& ANom) {
    return Proprietaire()->DemanderAutorisationTri(X, Y, ANom);
}

// --- parse zone and bottom measure ---

int32_t TKorvaListeSkin::LargeurDisponibleCellules() {
    // The width left for columns once edges, lines and the bar are taken off. Without a panel the
    // grid's own client width serves.
    TKtCustomSkinListe* l = Proprietaire();
    return l ? l->Width() - l->GetLargeurHorsCellules() : ClientWidth();
}

// --- control manager ---

TCellButton* TKtCustomSkinListe::AjouterBouton(const String& ANom, const String& AImageRessource,
                                               const String& AHint, TNotifyEvent AOnClick,
                                               int32_t AZone) {
    // From here on the panel offers the grid's cell controls as its own: the grid makes, keeps and
    // returns each control, and the click handler is moved along rather than copied.
    return FListe->AjouterBouton(ANom, AImageRessource, AHint, std::move(AOnClick), AZone);
}

TCellGroupedButton* TKtCustomSkinListe::AjouterBoutonGroupe(const String& ANom,
                                                            TNotifyEvent AOnClick, int32_t AZone) {
    return FListe->AjouterBoutonGroupe(ANom, std::move(AOnClick), AZone);
}

TDrawZoneRects* TKtCustomSkinListe::AjouterZoneRects(TNotifyEvent AOnClick, int32_t AZone) {
    return FListe->AjouterZoneRects(std::move(AOnClick), AZone);
}

TCellComboBox*
TKtCustomSkinListe::AjouterComboBox(const String& ANom, const String& AHint,
                                    std::function<void(TObject*, int32_t)> AEvenement,
                                    int32_t AZone) {
    return FListe->AjouterComboBox(ANom, AHint, std::move(AEvenement), AZone);
}

TCellButton* TKtCustomSkinListe::AjouterBoutonEllipse(const String& ANom, const String& AHint,
                                                      TNotifyEvent AOnClick, int32_t AZone) {
    return FListe->AjouterBoutonEllipse(ANom, AHint, std::move(AOnClick), AZone);
}

TCellButton* TKtCustomSkinListe::AjouterBoutonGlyphe(const String& ANom, Char AGlyphe,
                                                     const String& AHint, TNotifyEvent AOnClick,
                                                     int32_t ALargeur, int32_t AHauteur,
                                                     int32_t AZone) {
    return FListe->AjouterBoutonGlyphe(ANom, AGlyphe, AHint, std::move(AOnClick), ALargeur,
                                       AHauteur, AZone);
}

TCellButton* TKtCustomSkinListe::AjouterBoutonGlyphes(const String& ANom, Char AGlyphe,
                                                      Char AGlypheBas, const String& AHint,
                                                      TNotifyEvent AOnClick, int32_t ALargeur,
                                                      int32_t AHauteur, int32_t AZone) {
    return FListe->AjouterBoutonGlyphes(ANom, AGlyphe, AGlypheBas, AHint, std::move(AOnClick),
                                        ALargeur, AHauteur, AZone);
}

TCellButton* TKtCustomSkinListe::AjouterBoutonPictos(const String& ANom, const TypeInfoChar& APicto,
                                                     const TypeInfoChar& APictoBas,
                                                     const String& AHint, TNotifyEvent AOnClick,
                                                     int32_t ALargeur, int32_t AHauteur,
                                                     int32_t AZone) {
    return FListe->AjouterBoutonPictos(ANom, APicto, APictoBas, AHint, std::move(AOnClick),
                                       ALargeur, AHauteur, AZone);
}

TDrawButton* TKtCustomSkinListe::AjouterBoutonPicto(const String& ANom, const TypeInfoChar& APicto,
                                                    const String& AHint, TNotifyEvent AOnClick,
                                                    int32_t ALargeur, int32_t AHauteur,
                                                    int32_t AZone) {
    return FListe->AjouterBoutonPicto(ANom, APicto, AHint, std::move(AOnClick), ALargeur, AHauteur,
                                      AZone);
}

TCellCheckbox* TKtCustomSkinListe::AjouterCaseACocher(const String& ANom, const String& ALibelle,
                                                      const String& AHint, TNotifyEvent AOnClick,
                                                      int32_t AZone) {
    return FListe->AjouterCaseACocher(ANom, ALibelle, AHint, std::move(AOnClick), AZone);
}

TCellRadioButton* TKtCustomSkinListe::AjouterBoutonRadio(const String& ANom, const String& ALibelle,
                                                         const String& AHint, int32_t AGroupe,
                                                         TNotifyEvent AOnClick, int32_t AZone) {
    return FListe->AjouterBoutonRadio(ANom, ALibelle, AHint, AGroupe, std::move(AOnClick), AZone);
}

TCellToggleSwitch* TKtCustomSkinListe::AjouterInterrupteur(const String& ANom,
                                                           const String& ALibelleActif,
                                                           const String& ALibelleInactif,
                                                           const String& AHint,
                                                           TNotifyEvent AOnClick, int32_t AZone) {
    return FListe->AjouterInterrupteur(ANom, ALibelleActif, ALibelleInactif, AHint,
                                       std::move(AOnClick), AZone);
}

TCellImage* TKtCustomSkinListe::AjouterImageRessource(const String& ANom,
                                                      const String& AImageRessource,
                                                      const String& AHint, int32_t AZone) {
    return FListe->AjouterImageRessource(ANom, AImageRessource, AHint, AZone);
}

TCellImage* TKtCustomSkinListe::AjouterImageGlyphe(const String& ANom, const TypeInfoChar& APicto,
                                                   const String& AHint, int32_t ATaille,
                                                   int32_t AZone) {
    return FListe->AjouterImageGlyphe(ANom, APicto, AHint, ATaille, AZone);
}

TCellZoneClick* TKtCustomSkinListe::AjouterZoneClic(const String& ANom, const String& AHint,
                                                    TNotifyEvent AOnClick, int32_t AZone) {
    return FListe->AjouterZoneClic(ANom, AHint, std::move(AOnClick), AZone);
}

TDrawEdit* TKtCustomSkinListe::AjouterEdit(const String& ANom, const String& AHint,
                                           TNotifyEvent AEvenement, int32_t AZone) {
    return FListe->AjouterEdit(ANom, AHint, std::move(AEvenement), AZone);
}

// Removal goes to the grid as well, since it holds the controls. A pointer returned by one of the
// methods above should not be used once its control has been removed.
void TKtCustomSkinListe::ViderControles() {
    FListe->ViderControles();
}

int32_t TKtCustomSkinListe::SupprimerControle(TDrawControl* AControle) {
    return FListe->SupprimerControle(AControle);
}

void TKtCustomSkinListe::SupprimerControlesClasse(TClass AClasse) {
    FListe->SupprimerControlesClasse(AClasse);
}
