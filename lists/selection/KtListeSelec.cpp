/*
 * Runs a selection list: a grid, a grouping combo and the chosen lines, over content supplied by a
 * provider. AffecterContenu or AffecterContenuEnum stores the options, binds the provider, then
 * calls Construire to configure the grid. In a check list, FSelection and FDeselection record how
 * the user's choice departs from the states the provider reports, so the two are read together.
 * Grid events reach handlers that question the provider, change the sets, pass through
 * MettreAJourSelection and, when needed, refill through Actualiser. Grid rows, content lines and
 * content columns are numbered separately and converted at each crossing.
 */
#include "lists/selection/KtListeSelec.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtComboBox.h"
#include "CommunProduits/Affichage/controls/KtDragControlKorva.h"
#include "CommunProduits/Affichage/controls/KtDrawBoutons.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "foundation/text/Comparaisons_TypesCommuns.h"
#include "foundation/text/FormaterEntierMilliers.h"
#include "lists/data/I_InterfaceurListe.h"
#include "lists/grid/AscenseursListe.h"
#include "lists/grid/CurseursTri.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KorvaListe.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/grid/PeintresHtml.h"
#include "lists/selection/ContenuSelec.h"
#include "lists/selection/InfoColonneListeSelec.h"
#include "lists/selection/ReglesInteractionSelec.h"
#include "lists/selection/TaillesListeSelec.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Horloge.h"
#include "platform/vcl/Focus.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Minuteries.h"
#include "platform/vcl/RessourcesFiches.h"
#include "serialization/options/OptionsLibrairies.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

KT_DEFINIR_CLASSE(TListeSelec, TKtSkinFrame, IListeSelec, ISaisieCustomEdition)

namespace {

constexpr const Char* RS_LabelPar = u"Regrouper par :";
constexpr const Char* RS_Nouveau = u"Nouveau";
constexpr const Char* RS_Selection = u"Sélection";
constexpr const Char* NomColonneCheck = u"Check";
constexpr int32_t LargeurColonneCheck = 18;

// The two states that DessinerCoche paints like a checked or a mixed box, but that BasculerCoche
// refuses to flip while neither set holds the line.
bool EstPseudo(TypeEtatCoche AEtat) {
    return AEtat == cEtatPseudoCoche || AEtat == cEtatPseudoMixte;
}

// A linear search, so the lines may come in any order. SetNumerosSelectionnes calls it for each
// candidate line, so its cost there grows with the product of both sizes.
bool Contient(const TypeTableauLignes& ALignes, int32_t AValeur) {
    return std::find(ALignes.begin(), ALignes.end(), AValeur) != ALignes.end();
}

} // namespace

// Copies the members in the set's own iteration order. The provider is handed such copies and may
// edit them; nothing returns to the sets until AjouterAuxEnsembles merges the copies back.
static TypeTableauLignes EnTableauLignes(const TypeEnsemble<int32_t>& AEnsemble) {
    TypeTableauLignes t;
    t.reserve(size_t(AEnsemble.Nombre()));
    for (int32_t v : AEnsemble)
        t.push_back(v);
    return t;
}

namespace {

void AjouterLignes(TypeEnsemble<int32_t>& AEnsemble, const TypeTableauLignes& ALignes) {
    for (int32_t v : ALignes)
        AEnsemble.Ajouter(v);
}

void RetirerLigne(TypeEnsemble<int32_t>& AEnsemble, int32_t AValeur) {
    AEnsemble.RetirerTableau({AValeur});
}

// Its design at 96 dpi.
void RessourceListeSelec(TListeSelec& AFrame) {
    OuvrirFiche(AFrame, {.HorzScrollBarVisible = false,
                         .VertScrollBarVisible = false,
                         .Size = TSize{251, 304},
                         .TabStop = true});
    // The panel takes the top and the list the rest, so hiding the panel gives its height to the
    // list.
    AFrame.PanelTri = plateforme::EnfantFiche<TKtSkinPanel>(AFrame, &AFrame, u"PanelTri", alTop);
    AFrame.PanelTri->SetHeight(21);
    AFrame.LabelPar =
        plateforme::EnfantFiche<TKtLabel>(AFrame, AFrame.PanelTri, u"LabelPar", alNone);
    AFrame.LabelPar->SetBounds(0, 0, 41, 13);
    AFrame.LabelPar->SetLayout(tlCenter);
    AFrame.ComboBoxTri =
        plateforme::EnfantFiche<TKtComboBox>(AFrame, AFrame.PanelTri, u"ComboBoxTri", alNone);
    // The combo is given back its own height. Its left edge is provisional: SetLibelleRegroupement
    // moves it once the label's width is known.
    AFrame.ComboBoxTri->SetBounds(51, 0, 60, AFrame.ComboBoxTri->Height());
    AFrame.ListeChoix =
        plateforme::EnfantFiche<TKtSkinListe>(AFrame, &AFrame, u"ListeChoix", alClient);
    TKtSkinListe* l = AFrame.ListeChoix;
    // The grid starts without fixed rows or columns; AppliquerLignesFixes raises the rows and
    // AssurerColonneCheck the columns once the options are known.
    l->SetFixedCols(0);
    l->SetFixedRows(0);
    l->SetColCount(1);
    l->SetRowCount(6);
    l->SetDefaultMinColWidth(0);
    l->SetDefaultColWidth(150);
    l->SetScrollBars(ssVertical);
    l->SetShowHintTitre(true);
    l->SetParentShowHint(false);
    l->SetOrmelOptions({});
    l->SetAvecBoutonExportCSV(false);
    l->SetHintCursor(TCursor(2));
}

} // namespace

KT_RESSOURCE_FICHE(TListeSelec, RessourceListeSelec)

// The frame's state as its provider's defaults read it.
class TVueCadreListeSelec : public ICadreContenuSelec {
public:
    // A plain back pointer. The frame owns this view through FVueContenu, so the view does not
    // outlive the frame it points to.
    explicit TVueCadreListeSelec(TListeSelec* AListe) : FListe(AListe) {}
    TypeOptionsListeSelec GetOptions() const override { return FListe->Options(); }
    int32_t GetNombreLignes() const override { return FListe->NombreLignes(); }
    TypeLignesSelec GetSelection() const override {
        return EnTableauLignes(FListe->GetSelection());
    }
    TypeLignesSelec GetDeselection() const override {
        return EnTableauLignes(FListe->GetDeselection());
    }
    void SetEtatCoche(int32_t ALigne, uint8_t AEtat, uint8_t AMode, bool AUnique) override {
        FListe->SetEtatCoche(ALigne, AEtat, AMode, AUnique);
    }
    TypeEtatCoche GetEtatCocheGeneraleStd() override { return FListe->GetEtatCocheGeneraleStd(); }
    TypeLignesSelec GetLignesDEtatCocheInitial(TypeEtatCoche AEtat) const override {
        return FListe->GetLignesDEtatCocheInitial(AEtat);
    }
    TypeLignesSelec GetLignesDEtatsCoches(TypeEtatsCoche AEtats) override {
        return FListe->GetLignesDEtatsCoches(AEtats);
    }
    bool RechercheVisible() const override { return FListe->ListeChoix->RechercheAffichee(); }
    TypeLignesSelec FiltrerVisibles(const TypeLignesSelec& ALignes) override {
        return FListe->FiltrerVisibles(ALignes);
    }
    void ViderCellulesSelectionnees() override { FListe->ViderCellulesSelectionnees(); }
    int32_t GetHauteurLigneDefaut() const override {
        return FListe->ListeChoix->DefaultRowHeight();
    }

private:
    TListeSelec* FListe;
};

// --- construction ------------------------------------------------------------------------------

TListeSelec::TListeSelec(TComponent* AOwner, IContainerListeSelec* AContainer)
    : TKtSkinFrame(AOwner), FContainer(AContainer) {
    // Puts the same caption back after the skin is initialised: the combo's place is worked out
    // from the label's width at that moment.
    OnPostInitSkinData = [this](TObject*) { SetLibelleRegroupement(LabelPar->Caption()); };
}

// TSurPanneau serves as a tag that selects this constructor. The flag it sets makes
// InitialiserFrame lift the limit on the number of lines and the minimum width.
TListeSelec::TListeSelec(TSurPanneau, TWinControl* APanneau, IContainerListeSelec* AContainer)
    : TKtSkinFrame(APanneau), FContainer(AContainer), FSurPanneau(true) {
    OnPostInitSkinData = [this](TObject*) { SetLibelleRegroupement(LabelPar->Caption()); };
}

void TListeSelec::InitialiserFrame() {
    TKtSkinFrame::InitialiserFrame();
    InitialiserCommun();
    if (FSurPanneau) {
        // Replaces the 25 that InitialiserCommun has just set, hence the order. GetHauteurIdeale
        // tests for INT32_MAX and then takes no rows off the height.
        FNombreLignesMax = INT32_MAX;
        // With a minimum of 0, a later DefinirColonnes finds no missing width to give to the last
        // column.
        Constraints()->SetMinWidth(0);
        ListeChoix->SetAvecBoutonExportCSV(true);
        ListeChoix->SetScrollBars(ssVertical);
    } else {
        ListeChoix->SetHauteurLignes(0);
        ListeChoix->SetScrollBars(ssBoth);
        ListeChoix->SetAvecBoutonExportCSV(false);
    }
}

TListeSelec::~TListeSelec() {
    DelierEvenements();
    // The timers are components of the frame and are freed after this body has run. Without a
    // handler, a late tick cannot call into members that are already gone.
    if (FTimerDefilement) FTimerDefilement->SetOnTimer(nullptr);
    if (FTimerActualisation) FTimerActualisation->SetOnTimer(nullptr);
    // The provider is unbound so that it does not keep a frame and a view about to disappear; this
    // body does not delete it.
    if (FContenu) FContenu->DelierCadre(this);
}

void TListeSelec::Lier(TContenuSelec* AContenu) {
    // Binding the same provider again skips the unlinking. The view is made once and serves later
    // providers too, since it knows nothing but the frame.
    if (FContenu && FContenu != AContenu) FContenu->DelierCadre(this);
    FContenu = AContenu;
    if (!FVueContenu) FVueContenu = std::make_unique<TVueCadreListeSelec>(this);
    FContenu->LierCadre(this, FVueContenu.get());
    ListeChoix->SetInterfaceur(FContenu->GetInterfaceur().Get());
}

void TListeSelec::ViderCellulesSelectionnees() {
    // The frame's list of cells goes along with the grid's highlighting: left filled, it would
    // keep MettreAJourSelection from colouring lines in cell mode.
    FCellulesSelectionnees.clear();
    ListeChoix->ViderSelection();
}

void TListeSelec::InitialiserCommun() {
    // Set first, because GetLargeurHorsColonnes below reads the width of the separating lines
    // through FGrille.
    FGrille = ListeChoix->Liste();
    ListeChoix->OnResize = [this](TObject*) { ListeChoixResize(); };
    SetAlign(alNone);
    LabelPar->SetAutoSize(true);
    LabelPar->SetTop(3);
    ComboBoxTri->SetTop(0);
    LabelPar->SetCaption(RS_LabelPar);
    FNombreLignesMax = 25;
    FNombreLignesTitre = 0;
    const int32_t largeur = ListeChoix->ClientWidth() - GetLargeurHorsColonnes();
    // Until a caller declares its own columns there is a single one, numbered 0, whose width comes
    // from the list's client width.
    DefinirColonnes({0}, {largeur}, {}, {});
    // With no choice to offer, the grouping panel is hidden.
    DefinirRegroupements({}, 0, nullptr);
    LibelleCreationCourt = RS_Nouveau;
    LibelleCreationLong = RS_Nouveau;
    FTimerDefilement = Creer<TTimer>(this);
    FTimerDefilement->SetEnabled(false);
    FTimerDefilement->SetOnTimer([this](TObject* ASender) { OnTimeoutScroll(ASender); });
    // Linked last, so that these handlers cannot run before the columns, the combo and the scroll
    // timer exist.
    RelierEvenements();
}

// The list's events that the frame handles; those the list does not fire yet (the scroll
// start and the scroll bar's release, the drag infos, the column action) stay callable.
void TListeSelec::RelierEvenements() {
    TKtSkinListe* l = ListeChoix;
    // The grid takes a press on a line's check box for itself and says nothing after it: the
    // frame hears that press before the grid handles it.
    l->OnBeforeMouseDown = [this](TObject* S, TMouseButton B, TShiftState K, int32_t X, int32_t Y) {
        // Lowered at each press, so that a flag left by an earlier press cannot swallow this one.
        FAppuiSurCoche = false;
        if (B != mbLeft || !FOptions.Contient(cSelecAvecCheck)) return;
        const TListCoord c = ListeChoix->GetCelluleAuPoint(X, Y);
        // Column 0 is the check column here, since the option was tested just above. Title rows
        // and the new line have negative numbers and take the ordinary path through OnMouseDown.
        if (c.X != 0 || GetNumeroLigne(c.Y) < 0) return;
        // Tells OnMouseDown that this press has been dealt with, in case the grid fires it too.
        // Handled twice, the box would flip and flip back.
        FAppuiSurCoche = true;
        ListeChoixMouseDown(S, B, K, X, Y);
    };
    l->OnMouseDown = [this](TObject* S, TMouseButton B, TShiftState K, int32_t X, int32_t Y) {
        if (FAppuiSurCoche) {
            FAppuiSurCoche = false;
            return;
        }
        ListeChoixMouseDown(S, B, K, X, Y);
    };
    l->OnDblClick = [this](TObject* S) { ListeChoixDblClick(S); };
    l->OnMouseMove = [this](TObject* S, TShiftState K, int32_t X, int32_t Y) {
        ListeChoixMouseMove(S, K, X, Y);
    };
    l->OnMouseLeave = [this](TObject* S) { ListeChoixMouseLeave(S); };
    l->OnMouseUp = [this](TObject* S, TMouseButton B, TShiftState K, int32_t X, int32_t Y) {
        ListeChoixMouseUp(S, B, K, X, Y);
    };
    l->OnKeyDown = [this](TObject* S, uint16_t& K, TShiftState E) { ListeChoixKeyDown(S, K, E); };
    l->SurRequeteSelection = [this](TObject* S, TListCoord C) {
        return ListeChoixSurRequeteSelection(S, C);
    };
    l->SurSelection = [this](TObject* S) { ListeChoixSurSelection(S); };
    l->SurRequeteSelectionBloc = [this](TObject* S) { ListeChoixSurRequeteSelectionBloc(S); };
    l->SurRequeteModification = [this](TObject* S, TListCoord C) {
        return ListeChoixSurRequeteModification(S, C);
    };
    l->SurRequeteCreation = [this](TObject* S, TListCoord C) {
        return ListeChoixSurRequeteCreation(S, C);
    };
    l->SurRequeteSuppression = [this](TObject* S, TListCoord C) {
        return ListeChoixSurRequeteSuppression(S, C);
    };
    l->SurSuppression = [this](TObject* S) { ListeChoixSurSuppression(S); };
    // The deletion itself asks the provider to confirm.
    l->SurConfirmerSuppressionGlisser = [](TObject*, TListCoord) { return true; };
    l->SurTerminerEdition = [this](TObject* S) { ListeChoixSurTerminerEdition(S); };
    l->OnDragCreate = [this](TObject* S, TListCoord O, TObject* D) {
        return ListeChoixDragCreate(S, O, D);
    };
    l->OnDragInfos = [this](TObject* S, int32_t I, int32_t E, TListCoord O, TListCoord D) {
        ListeChoixDragInfos(S, I, E, O, D);
    };
    l->OnDropInfos = [this](TObject* S, int32_t I, TDropTargetInfo C, TListCoord O, TListCoord D) {
        ListeChoixOnDropInfos(S, I, C, O, D);
    };
    l->OnDragTitle = [this](TObject* S, int32_t C, int32_t R) {
        return ListeChoixDragTitle(S, C, R);
    };
    ComboBoxTri->OnChange = [this](TObject* S) { ComboBoxTriChange(S); };
    l->SurAutoriserTri = [this](TObject* S, int32_t X, int32_t Y, const String& C, bool& A) {
        ListeChoixSurAutoriserTri(S, X, Y, C, A);
    };
    l->SurTrierColonnes = [this](TObject* S, const TypeTrisChanges& T) {
        ListeChoixSurTrierColonnes(S, T);
    };
    l->SurParseur = [this](TObject* S, const String& T) { return ListeChoixSurParseur(S, T); };
    l->SurAccederHint = [this](TObject* S, int32_t C, int32_t L, const String& N, int32_t& D) {
        return ListeChoixSurAccederHint(S, C, L, N, D);
    };
    l->SurForcerHint = [this](TObject* S, int32_t L, const String& N) {
        return ListeChoixSurForcerHint(S, L, N);
    };
    l->OnHintTitre = [this](TObject* S, int32_t C, int32_t R) {
        return ListeChoixHintTitre(S, C, R);
    };
    l->SurAfficherInfos = [this](TObject* S) { ListeChoixSurAfficherInfos(S); };
    l->OnBoutonCumulClick = [this](TObject* S, uint32_t N, TypeBoutonCumul B, const TRect& R) {
        ListeChoixBoutonCumulClick(S, N, B, R);
    };
    l->OnBoutonCumulHint = [this](uint32_t N, TypeBoutonCumul B) {
        return ListeChoixBoutonCumulHint(N, B);
    };
    l->OnBoutonDeploiementClick = [this](TObject* S) { ListeChoixBoutonDeploiementClick(S); };
    l->SurDeploiement = [this](TObject* S, bool D) { ListeChoixSurDeploiement(S, D); };
    l->OnCalcColWidth = [this](TObject* S, int32_t C, int32_t& L, bool& A) {
        ListeChoixCalcColWidth(S, C, L, A);
    };
    l->OnPreTopLeftChanged = [this](TObject* S, TListCoord A, TListCoord N) {
        ListeChoixPreTopLeftChanged(S, A, N);
    };
    l->OnRowHeightsChanged = [this](TObject* S) { ListeChoixRowHeightsChanged(S); };
}

// The list may still fire while the frame's bases destroy it: nothing reaches the frame then.
void TListeSelec::DelierEvenements() {
    TKtSkinListe* l = ListeChoix;
    // Without a list nothing was linked, so there is nothing to undo.
    if (!l) return;
    l->OnBeforeMouseDown = nullptr;
    l->OnMouseDown = nullptr;
    l->OnDblClick = nullptr;
    l->OnMouseMove = nullptr;
    l->OnMouseLeave = nullptr;
    l->OnMouseUp = nullptr;
    l->OnKeyDown = nullptr;
    l->SurRequeteSelection = nullptr;
    l->SurSelection = nullptr;
    l->SurRequeteSelectionBloc = nullptr;
    l->SurRequeteModification = nullptr;
    l->SurRequeteCreation = nullptr;
    l->SurRequeteSuppression = nullptr;
    l->SurSuppression = nullptr;
    l->SurConfirmerSuppressionGlisser = nullptr;
    l->SurTerminerEdition = nullptr;
    l->OnDragCreate = nullptr;
    l->OnDragInfos = nullptr;
    l->OnDropInfos = nullptr;
    l->OnDragTitle = nullptr;
    ComboBoxTri->OnChange = nullptr;
    l->SurAutoriserTri = nullptr;
    l->SurTrierColonnes = nullptr;
    l->SurParseur = nullptr;
    l->SurAccederHint = nullptr;
    l->SurForcerHint = nullptr;
    l->OnHintTitre = nullptr;
    l->SurAfficherInfos = nullptr;
    l->OnBoutonCumulClick = nullptr;
    l->OnBoutonCumulHint = nullptr;
    l->OnBoutonDeploiementClick = nullptr;
    l->SurDeploiement = nullptr;
    l->OnCalcColWidth = nullptr;
    l->OnPreTopLeftChanged = nullptr;
    l->OnRowHeightsChanged = nullptr;
    // From here on come the handlers that Construire links according to the options. They are
    // cleared whether or not they were set.
    l->OnBoutonFlecheClick = nullptr;
    l->SurUpdateEtatBoutonsFleches = nullptr;
    l->OnBoutonCrayonClick = nullptr;
    l->OnBoutonPoubelleClick = nullptr;
    l->OnHtmlBeforeBrowse = nullptr;
    l->OnHtmlNodeMouseUp = nullptr;
    l->OnHtmlNodeMouseMove = nullptr;
    l->OnSelectKind = nullptr;
    l->SurAutoriserDeplacementColonne = nullptr;
    l->OnColumnMoved = nullptr;
    l->SurAutoriserChangerTailleColonne = nullptr;
}

void TListeSelec::Placer(TWinControl* AParent, int32_t ALeft, int32_t ATop) {
    // Taken off its parent while it moves, so that the new place and anchors are applied against
    // the new parent and not the former one. A null AParent leaves the frame detached, with its
    // anchors unchanged.
    SetParent(nullptr);
    SetLeft(ALeft);
    SetTop(ATop);
    if (AParent) SetAnchors(AParent->Anchors());
    SetParent(AParent);
}

// Can enlarge the frame but does not shrink it when the minimum goes down. A minimum of 0 makes
// GetHauteurIdeale work out one of its own.
void TListeSelec::SetHauteurMin(int32_t AHauteur) {
    FHauteurMin = AHauteur;
    if (Height() < AHauteur) SetHeight(AHauteur);
}

void TListeSelec::SetAvecBoutonExportCSV(bool AValue) {
    ListeChoix->SetAvecBoutonExportCSV(AValue);
}

void TListeSelec::SetLibelleRegroupement(const String& ATexte) {
    LabelPar->SetCaption(ATexte);
    // The label sizes itself to its caption, so this has to follow the SetCaption above. The gap
    // is 3 pixels at 96 dpi, scaled to the screen.
    ComboBoxTri->SetLeft(LabelPar->Left() + LabelPar->Width() + KtControlsUtils::DpiEcran(3));
}

void TListeSelec::DefinirRegroupements(const std::vector<String>& AChoix, int32_t ASelection,
                                       std::function<void(TListeSelec*, int32_t)> AHandler) {
    ComboBoxTri->Clear();
    for (const String& c : AChoix)
        ComboBoxTri->Items()->Add(c);
    // An index outside the choices falls back to the first one: with three choices, both 5 and -1
    // select 0.
    if (!AChoix.empty())
        ComboBoxTri->SetItemIndex(
            ASelection >= 0 && ASelection < int32_t(AChoix.size()) ? ASelection : 0);
    ComboBoxTri->SetWidth(ComboBoxTri->AjusterLargeurListe());
    SurChangementRegroupement = std::move(AHandler);
    // The panel shows when there is something to group by. Its visibility also counts in the ideal
    // width and height.
    PanelTri->SetVisible(ComboBoxTri->Items()->Count() > 0);
}

// --- options and content -----------------------------------------------------------------------

void TListeSelec::SetOptions(TypeOptionsListeSelec AOptions) {
    FOptions = AOptions;
    // A check list keeps a highlighted selection beside its checks when a command needs lines to
    // act on, or when it is read-only. With cSelecAvecCheck alone this is false; adding
    // cSelecSupprPoubelle makes it true, and GetNumerosCourants then answers the highlighted lines
    // instead of the checked ones.
    FAvecSelectionEtCoche =
        FOptions.Contient(cSelecAvecCheck) &&
        (FOptions.Contient(cSelecEditableDoubleClic) || FOptions.Contient(cSelecEditableCrayon) ||
         FOptions.Contient(cSelecSupprPoubelle) || FOptions.Contient(cSelecSupprAvecInfoFantome) ||
         FOptions.Contient(cSelecSupprSansInfoFantome) || FOptions.Contient(cSelecLectureSeule) ||
         FOptions.Contient(cSelecAvecBoutonsFleches));
    // A pure check list shows no selection.
    if (FOptions.Contient(cSelecAvecCheck) && !FAvecSelectionEtCoche) {
        // Changed in FOptions itself, so Options() answers the adjusted set and not the one that
        // was passed in.
        FOptions.Exclure(cSelecAvecMultiSelection);
        FOptions.Inclure(cSelecSansColorierSelection);
    }
    // AjusterLargeursColonnes and AjusterApresTaille do nothing until this is set, which keeps
    // them from fitting columns by options nobody has chosen yet.
    FOptionsDefinies = true;
}

// Stores the keys without sorting; AffecterContenu and Construire ask the provider for the sort. A
// negative first key means an unsorted list.
void TListeSelec::SetColonnesTri(int32_t ACle1, int32_t ACle2) {
    FColonneTri1 = ACle1;
    FColonneTri2 = ACle2;
}

// The new line counts as a fixed row below the titles: two title rows and the new line give 3.
int32_t TListeSelec::NombreLignesFixes() const {
    return FNombreLignesTitre + (FOptions.Contient(cSelecAvecLigneNouveau) ? 1 : 0);
}

void TListeSelec::AppliquerLignesFixes() {
    const int32_t fixes = NombreLignesFixes();
    // The row count grows first, so that the fixed rows do not outnumber the rows there are.
    if (ListeChoix->RowCount() < fixes) ListeChoix->SetRowCount(fixes);
    ListeChoix->SetFixedRows(fixes);
}

// Binds a provider, has it fill the list and builds the grid. A true answer from Remplir stops the
// work and gives false here: the provider is then bound, but Construire has not run.
bool TListeSelec::AffecterContenu(TContenuSelec* AContenu, TypeOptionsListeSelec AOptions) {
    SetOptions(AOptions);
    // On a replacement, the labels return to automatic so that ListeChoixSurAfficherInfos takes up
    // the new provider's texts, and the columns are rebuilt under the new options.
    if (FContenu) {
        for (TInfosLibelle* l : {ListeChoix->LibelleSelection(), ListeChoix->LibelleExtraction()})
            if (l) l->SetAutomatique(true);
        ListeChoix->ViderColonnes();
        ReconstruireColonnes();
    }
    Lier(AContenu);
    AppliquerLignesFixes();
    FContenu->SurAffectation(this);
    // Sorted before the filling, and with no frame to act on. Construire asks again at its end and
    // passes the frame that time.
    if (FColonneTri1 >= 0) FContenu->Trier(nullptr, FColonneTri1, FColonneTri2);
    TypeTableauLignes choisies, decochees;
    if (FContenu->Remplir(this, choisies, decochees, FNombreLignes, false)) return false;
    // The sets are not emptied first, unlike in AffecterContenuEnum: a choice made before this
    // call is kept and joined by the provider's.
    AjouterAuxEnsembles(choisies, decochees);
    Construire();
    return true;
}

// The form with one choice at most: multiple selection and checks are taken out of the options
// whatever the caller passed. The count and the choice come from the caller, so Remplir is not
// called, and a negative AChoisie means that no line is chosen.
void TListeSelec::AffecterContenuEnum(TContenuSelecSimple* AContenu, int32_t ANombre,
                                      int32_t AChoisie, TypeOptionsListeSelec AOptions,
                                      int32_t ALargeur) {
    AOptions.Exclure(cSelecAvecMultiSelection);
    AOptions.Exclure(cSelecAvecCheck);
    SetOptions(AOptions);
    FNombreLignes = ANombre;
    FSelection.Vider();
    if (AChoisie >= 0) FSelection.Ajouter(AChoisie);
    FDeselection.Vider();
    // ALargeur is the width of the whole list in pixels, and is used when at most one column is
    // displayed. What lies outside the columns comes off before the division: 200 wide with 10
    // outside and a DpiEcran(1) of 2 stores 95.
    if (ALargeur > 0 && FColonnesAffichees.size() <= 1 && !FColonnes.empty())
        FLargeursCourantes[FColonnes.front()] =
            (ALargeur - GetLargeurHorsColonnes()) / KtControlsUtils::DpiEcran(1);
    Lier(AContenu);
    AppliquerLignesFixes();
    FContenu->SurAffectation(this);
    Construire();
}

void TListeSelec::AffecterContenuEnum(TContenuSelecSimple* AContenu, int32_t ANombre,
                                      const TypeTableauLignes& AChoisies,
                                      TypeOptionsListeSelec AOptions, int32_t ALargeur) {
    // Checks and coloured multiple selection exclude each other, so each branch sets the options
    // for one of them. A frame already in the mode that combines selection and checks leaves the
    // options as they were given.
    if (AOptions.Contient(cSelecAvecCheck))
        AOptions.Inclure(cSelecSansColorierSelection);
    else if (!FAvecSelectionEtCoche) {
        AOptions.Exclure(cSelecSansColorierSelection);
        AOptions.Inclure(cSelecAvecMultiSelection);
    }
    // Has to follow the test above, which reads FAvecSelectionEtCoche as the previous options left
    // it.
    SetOptions(AOptions);
    FNombreLignes = ANombre;
    FSelection.Vider();
    AjouterLignes(FSelection, AChoisies);
    FDeselection.Vider();
    // Here ALargeur is the first column's own width, with nothing taken off: 200 with a
    // DpiEcran(1) of 2 stores 100.
    if (!FColonnes.empty())
        FLargeursCourantes[FColonnes.front()] = ALargeur / KtControlsUtils::DpiEcran(1);
    Lier(AContenu);
    AppliquerLignesFixes();
    FContenu->SurAffectation(this);
    Construire();
}

// Unbinds the provider and returns it, or null when none was bound; a second call in a row
// therefore returns null.
TContenuSelec* TListeSelec::DetacherContenu() {
    TContenuSelec* c = FContenu;
    if (c) {
        // The click zones and the hovered node belong to cells of the provider being removed, so
        // they go while it is still bound.
        OublierControlesCellules();
        if (Ref<IInterfaceurListe> i = c->GetInterfaceur()) {
            // The two callbacks are cut before the list lets go of the interfaceur, so that later
            // changes to the provider's data do not call back into this list.
            i->SetSurModification(nullptr);
            i->SetSurDestruction(nullptr);
        }
        ListeChoix->SetInterfaceur(nullptr);
        c->DelierCadre(this);
    }
    FContenu = nullptr;
    return c;
}

// Turns FOptions into the grid's settings and handlers, then refreshes. It may run several times
// on one frame, so it clears what an earlier run may have linked. The provider has to be bound and
// FNombreLignes known, since both are read at once.
void TListeSelec::Construire() {
    ListeChoix->BeginUpdate();
    OublierControlesCellules();
    if (FOptions.Contient(cSelecAvecCheck)) {
        AssurerColonneCheck();
        // A snapshot of the states before the user changes them, read later by
        // GetLignesDEtatCocheInitial and GetLignesCocheesNonEditables. A line without a check box
        // gets no entry.
        FEtatsCocheInitiaux.clear();
        for (int32_t n = 0; n < FNombreLignes; ++n)
            if (FContenu->EstLigneAvecCoche(n))
                FEtatsCocheInitiaux[n] = FContenu->GetEtatCoche(this, n);
    }
    // Without a first sort key, the option that ties the parser to the sorted column has nothing
    // to refer to.
    if (FColonneTri1 < 0) FOptions.Exclure(cSelecParseurSurColonneDeTri);
    ListeChoix->SetAvecBoutonsFleches(FOptions.Contient(cSelecAvecBoutonsFleches));
    ListeChoix->SetAvecBoutonRecherche(!FOptions.Contient(cSelecSansBoutonRecherche));
    ListeChoix->SetAvecBoutonCrayon(FOptions.Contient(cSelecEditableCrayon));
    ListeChoix->SetAvecBoutonPoubelle(FOptions.Contient(cSelecSupprPoubelle));
    // The button, HTML and cell-kind handlers are emptied before their option is tested, so that a
    // rebuild with fewer options leaves none of them behind.
    ListeChoix->OnBoutonFlecheClick = nullptr;
    ListeChoix->SurUpdateEtatBoutonsFleches = nullptr;
    if (FOptions.Contient(cSelecAvecBoutonsFleches)) {
        ListeChoix->OnBoutonFlecheClick = [this](TObject* S, int32_t T) {
            BoutonFlecheClick(S, T);
        };
        ListeChoix->SurUpdateEtatBoutonsFleches = [this](TObject* S, bool& B, bool& H) {
            ListeChoixEtatBoutonsFleches(S, B, H);
        };
    }
    ListeChoix->OnBoutonCrayonClick = nullptr;
    if (FOptions.Contient(cSelecEditableCrayon))
        ListeChoix->OnBoutonCrayonClick = [this](TObject* S) { BoutonCrayonClick(S); };
    ListeChoix->OnBoutonPoubelleClick = nullptr;
    if (FOptions.Contient(cSelecSupprPoubelle))
        ListeChoix->OnBoutonPoubelleClick = [this](TObject* S) { BoutonPoubelleClick(S); };
    ListeChoix->OnHtmlBeforeBrowse = nullptr;
    ListeChoix->OnHtmlNodeMouseUp = nullptr;
    ListeChoix->OnHtmlNodeMouseMove = nullptr;
    if (FOptions.Contient(cSelecAvecDocumentHtml)) {
        ListeChoix->OnHtmlNodeMouseMove =
            [this](TObject* S, int32_t C, int32_t R, TAbstractInfoColonne* I,
                   const std::vector<THtmlBlock*>& B, const std::vector<THtmlInLine*>& L) {
                ListeChoixHtmlNodeMouseMove(S, C, R, I, B, L);
            };
        ListeChoix->OnHtmlBeforeBrowse = [this](TObject* S, int32_t C, int32_t R, const String& H,
                                                bool& E) {
            ListeChoixHtmlBeforeBrowse(S, C, R, H, E);
        };
        ListeChoix->OnHtmlNodeMouseUp =
            [this](TObject* S, int32_t C, int32_t R, TAbstractInfoColonne* I,
                   const std::vector<THtmlBlock*>& B, const std::vector<THtmlInLine*>& L) {
                ListeChoixHtmlNodeMouseUp(S, C, R, I, B, L);
            };
    }
    ListeChoix->OnSelectKind = nullptr;
    if (FOptions.Contient(cSelecSelectionCellule))
        ListeChoix->OnSelectKind = [this](TObject* S, int32_t C, int32_t R, TypeCellSelectKind& G) {
            ListeChoixSelectKind(S, C, R, G);
        };
    TOrmelOptions ormel;
    // The grid's options are rebuilt from an empty set. This one is carried over because no option
    // of the frame stands for it.
    if (ListeChoix->OrmelOptions().Contient(AvecSelectionFixedCol))
        ormel.Inclure(AvecSelectionFixedCol);
    if (FOptions.Contient(cSelecAvecMultiSelection)) ormel.Inclure(AvecMultiSelec);
    // With check boxes the grid is not put in edit mode: ListeChoixMouseDown recognises the double
    // press and opens the editor itself.
    if (FOptions.Contient(cSelecEditableDoubleClic) && !FOptions.Contient(cSelecAvecCheck))
        ormel.Inclure(AvecModification);
    if (FOptions.Contient(cSelecSupprAvecInfoFantome)) ormel.Inclure(AvecSuppression);
    if (FOptions.Contient(cSelecDropAvecInfoFantome)) ormel.Inclure(AvecDragDrop);
    if (FOptions.Contient(cSelecAvecLigneNouveau)) ormel.Inclure(AvecCreation);
    ListeChoix->SetOrmelOptions(ormel);
    if (FOptions.Contient(cSelecSelectionCellule)) {
        TListOptions o = ListeChoix->Options();
        o.Inclure(goCellSelect);
        ListeChoix->SetOptions(o);
    }
    AppliquerLignesFixes();
    ListeChoix->SetAvecCocheSelection(FOptions.Contient(cSelecAvecCheck));
    ListeChoix->SetShowHintTitre(true);
    // Columns that keep their widths may need more room than the list has, so both scroll bars are
    // allowed.
    if (FOptions.Contient(cSansAjusterLargeurAuto))
        ListeChoix->SetScrollBars(ssBoth);
    else if (FOptions.Contient(cSelecSansScrollBars))
        ListeChoix->SetScrollBars(ssNone);
    if (FOptions.Contient(cSelecAvecColonnesManuelles)) {
        TListOptions o = ListeChoix->Options();
        o.Inclure(goColSizing);
        // Moving columns depends on the list's key button, while resizing them does not.
        if (ListeChoix->AvecBoutonCle()) {
            o.Inclure(goColMoving);
            ListeChoix->SurAutoriserDeplacementColonne = [this](TObject* S, int32_t D, int32_t V) {
                return ListeChoixSurAutoriserDeplacementColonne(S, D, V);
            };
            ListeChoix->OnColumnMoved = [this](TObject* S, int32_t D, int32_t V) {
                ListeChoixColonneDeplacee(S, D, V);
            };
        }
        ListeChoix->SurAutoriserChangerTailleColonne = [this](TObject* S, int32_t C, bool& A) {
            ListeChoixSurAutoriserChangerTailleColonne(S, C, A);
        };
        ListeChoix->SetOptions(o);
    }
    // The grid's creation sequence holds column numbers, from position 1.
    int32_t rang = 1;
    for (int32_t c : FChaineCreation) {
        const int32_t g = GetColonneGrille(c);
        if (TAbstractInfoColonne* colonne = g >= 0 ? FGrille->ColonneVisibleA(g) : nullptr)
            ListeChoix->SetOrdreSaisieCreation(colonne->Numero, rang++);
    }
    if (FOptions.Contient(cSansAjusterLargeurAuto))
        for (int32_t c : FColonnesAffichees)
            SetLargeurColonne(c, FLargeursDeclarees[c], false);
    // From here on SetLargeurColonne accepts widths and AdapterHauteursLignes may measure the
    // cells' text, so the flag is raised before the refresh below.
    FConstruit = true;
    ListeChoix->EndUpdate();
    Rafraichir();
    ActualiserBoutons();
    if (FColonneTri1 >= 0) FContenu->Trier(this, FColonneTri1, FColonneTri2);
    if (!FOptions.Contient(cSelecSansColorierSelection)) ListeChoix->MontrerSelection();
    FContenu->ApresConstruction(this);
}

bool TListeSelec::Actualiser(bool AGarder) {
    return Actualiser(AGarder, {}, {});
}

// Has the provider fill the list again and returns false when Remplir stops it; the line count and
// the copies made here are then not taken over. The extra choices passed in go to the provider
// together with the present ones.
bool TListeSelec::Actualiser(bool AGarder, const TypeTableauLignes& AChoisies,
                             const TypeTableauLignes& ADecochees) {
    TypeTableauLignes choisies, decochees;
    TableauxEnsembles(choisies, decochees);
    choisies.insert(choisies.end(), AChoisies.begin(), AChoisies.end());
    decochees.insert(decochees.end(), ADecochees.begin(), ADecochees.end());
    FContenu->SurDefilement(this);
    // The grid loses its highlighting, but the copies taken above already hold the earlier choice,
    // so the provider still receives it.
    if (!AGarder) {
        ListeChoix->ViderSelection();
        FCellulesSelectionnees.clear();
        if (FAvecSelectionEtCoche) NotifierSelection();
    }
    // A local count, so that FNombreLignes keeps its value when the filling is stopped.
    int32_t nombre = FNombreLignes;
    if (FContenu->Remplir(this, choisies, decochees, nombre, AGarder)) return false;
    FNombreLignes = nombre;
    // The cells may show other things now: their zones and the hovered document go.
    OublierControlesCellules();
    // A union: the provider can add lines to the sets this way but cannot take one out. Removing
    // lines takes RemplacerEnsembles or one of the check methods.
    AjouterAuxEnsembles(choisies, decochees);
    MettreAJourSelection(true, true);
    Rafraichir();
    return true;
}

// Gives the grid its rows, heights and colouring, then settles the frame's size. An AHauteur of 0
// or less asks for the ideal height.
void TListeSelec::RafraichirAvecHauteur(int32_t AHauteur) {
    PanelTri->SetVisible(ComboBoxTri->Items()->Count() > 0);
    // DoPostResize returns at once while this is up. Otherwise the sizing below would fit columns
    // and heights again from inside the refresh.
    FRafraichissementEnCours = true;
    ListeChoix->SetNombreLignes(FNombreLignes, 0);
    if (FNombreLignes > 0) AdapterHauteursLignes();
    // A check list keeps its highlighting through a refresh, since it is independent of the
    // checks.
    if (!FOptions.Contient(cSelecAvecCheck)) ListeChoix->ViderSelection();
    TListOptions o = ListeChoix->Options();
    if (FOptions.Contient(cSelecSansSeparateurColonne)) {
        o.Exclure(goFixedVertLine);
        o.Exclure(goVertLine);
    } else {
        o.Inclure(goFixedVertLine);
        o.Inclure(goVertLine);
    }
    ListeChoix->SetOptions(o);
    if (!FOptions.Contient(cSelecAvecCheck) && !FOptions.Contient(cSelecSansColorierSelection))
        for (int32_t n : FSelection)
            if (n >= 0 && n < FNombreLignes) ListeChoix->SelectionnerLigne(Cardinal(n + 1));
    int32_t largeur = GetLargeurIdeale();
    int32_t hauteur = AHauteur > 0 ? AHauteur : GetHauteurIdeale();
    // The minimum is applied before the maximum, so the maximum wins if the two conflict: an ideal
    // of 700 with bounds 100 and 500 gives 500. GetHauteurIdeale may itself fill in FHauteurMin,
    // which is why it is called on a statement of its own.
    hauteur = std::min(FHauteurMax, std::max(FHauteurMin, hauteur));
    largeur = std::min(FLargeurMax, largeur);
    // A container settles the size itself. Without one the frame respects its alignment: alLeft
    // changes the width alone, and alClient changes nothing.
    if (FContainer)
        FContainer->TailleDemandee(this, largeur, hauteur);
    else if (Align() == alLeft)
        SetWidth(largeur);
    else if (Align() != alClient)
        SetBounds(Left(), Top(), largeur, hauteur);
    // Runs after the sizing so as to use the width the frame really received, which a container
    // may have made different from the one requested.
    if (!FOptions.Contient(cSansAjusterLargeurAuto)) AjusterLargeursColonnes(Width(), false, 0);
    FRafraichissementEnCours = false;
}

// Submits copies of the two sets to the provider. Acceptance gives cValidationOk. A refusal
// refills the list from what the provider left in the copies and gives cValidationDebut, so that
// the user can go on, or cValidationAbort when that filling is stopped as well.
TypeEtatValidation TListeSelec::Valider() {
    TypeTableauLignes choisies, decochees;
    TableauxEnsembles(choisies, decochees);
    TypeEtatValidation etat = cValidationAbort;
    try {
        if (FContenu->Valider(this, choisies, decochees)) {
            etat = cValidationOk;
        } else {
            etat = cValidationDebut;
            int32_t nombre = FNombreLignes;
            if (FContenu->Remplir(this, choisies, decochees, nombre, false)) {
                etat = cValidationAbort;
            } else {
                FNombreLignes = nombre;
                AjouterAuxEnsembles(choisies, decochees);
                Rafraichir();
            }
        }
    } catch (...) {
        // A validation that raised did not happen: the selector must not close as accepted.
        NotifierValidation(cValidationAbort);
        throw;
    }
    NotifierValidation(etat);
    return etat;
}

void TListeSelec::NotifierValidation(TypeEtatValidation AEtat) {
    // In pure edition mode the container is told of neither validations nor selection changes;
    // NotifierSelection applies the same rule.
    if (!FOptions.Contient(cSelecEditionPure) && FContainer)
        FContainer->ValidationTerminee(this, AEtat);
}

bool TListeSelec::EstValidable() {
    // The order of the tests matters: a forbidden empty choice and the read-only mode refuse even
    // a list marked cSelecToujoursValidable. The provider is consulted when none of the options
    // has settled the question.
    if (FOptions.Contient(cSelecSelectionVideNonValidable) && !ASelection()) return false;
    if (FOptions.Contient(cSelecLectureSeule)) return false;
    if (FOptions.Contient(cSelecToujoursValidable)) return true;
    if (!FContenu) return false;
    TypeTableauLignes choisies, decochees;
    TableauxEnsembles(choisies, decochees);
    return FContenu->EstValidableContenu(this, choisies, decochees);
}

void TListeSelec::Invalider() {
    ListeChoix->Invalidate();
}

// --- choice and checks ------------------------------------------------------------------------

bool TListeSelec::EstLigneNouveau(int32_t ALigne) const {
    return ALigne == -1 && FOptions.Contient(cSelecAvecLigneNouveau);
}

// Negative numbers stand for the rows above the content. With the new line enabled, -1 is that
// line and titles start at -2; without it, -1 is already a title.
bool TListeSelec::EstLigneTitre(int32_t ALigne) const {
    return ALigne < -1 || (ALigne == -1 && !FOptions.Contient(cSelecAvecLigneNouveau));
}

// The provider's own state, before the user's changes; without a provider a line counts as
// unchecked.
TypeEtatCoche TListeSelec::EtatContenu(int32_t ALigne) {
    return FContenu ? FContenu->GetEtatCoche(this, ALigne) : cEtatDecoche;
}

bool TListeSelec::EstSelectionne(int32_t ALigne) {
    if (FSelection.Contient(ALigne)) return true;
    return FOptions.Contient(cSelecAvecCheck) && !FDeselection.Contient(ALigne) &&
           EtatContenu(ALigne) == cEtatCoche;
}

// What is painted and tested: the user's sets override the provider's state. A negative line
// stands for the general box in the title row, which the provider computes.
TypeEtatCoche TListeSelec::GetEtatCocheEffectif(int32_t ALigne) {
    if (ALigne < 0) return FContenu ? FContenu->GetEtatCocheGenerale(this) : cEtatDecoche;
    if (FSelection.Contient(ALigne)) return cEtatCoche;
    if (FDeselection.Contient(ALigne)) return cEtatDecoche;
    return EtatContenu(ALigne);
}

TypeTableauLignes TListeSelec::GetNumerosSelectionnes() {
    TypeTableauLignes r;
    if (FOptions.Contient(cSelecAvecCheck)) {
        for (int32_t n = 0; n < FNombreLignes; ++n)
            if (EstSelectionne(n)) r.push_back(n);
        // Chosen lines beyond the count still count.
        for (int32_t n : FSelection)
            if (n < 0 || n >= FNombreLignes) r.push_back(n);
        // The lines outside the count were appended last; sorting puts them in place and lets
        // GetEtatCocheGeneraleStd use a binary search.
        std::sort(r.begin(), r.end());
    } else {
        r = EnTableauLignes(FSelection);
    }
    return r;
}

// The lines that commands such as editing and deletion act on: the highlighted ones when the list
// has both a selection and checks, otherwise the chosen ones. The grid counts from 1, hence the
// subtraction.
TypeTableauLignes TListeSelec::GetNumerosCourants() {
    if (!FAvecSelectionEtCoche) return GetNumerosSelectionnes();
    TypeTableauLignes r;
    for (Cardinal l : ListeChoix->GetTableauSelection())
        r.push_back(int32_t(l) - 1);
    return r;
}

bool TListeSelec::ASelection() {
    if (FSelection.Nombre() > 0) return true;
    if (!FOptions.Contient(cSelecAvecCheck)) return false;
    // A mixed or pseudo state counts as a choice here, whereas EstSelectionne accepts nothing but
    // a full check. The loop stops at the first line found.
    for (int32_t n = 0; n < FNombreLignes; ++n)
        if (!FDeselection.Contient(n) && EtatContenu(n) != cEtatDecoche) return true;
    return false;
}

// The provider is asked twice: EstSelectionnable gives the first answer, and AutoriserSelection
// receives it in s and may overturn it.
bool TListeSelec::EstSelectionnable(int32_t ALigne, int32_t AColonne) {
    bool s = FContenu->EstSelectionnable(this, ALigne, AColonne);
    FContenu->AutoriserSelection(this, ALigne, AColonne, s);
    return s;
}

TypeTableauLignes TListeSelec::GetNumerosSelectionnablesColonne() {
    TypeTableauLignes r;
    // FColonneCourante is a position among the displayed columns, recorded by
    // ListeChoixSurRequeteSelection. A position outside them gives an empty result.
    if (FColonneCourante < 0 || FColonneCourante >= int32_t(FColonnesAffichees.size())) return r;
    const int32_t colonne = FColonnesAffichees[size_t(FColonneCourante)];
    for (int32_t n = 0; n < FNombreLignes; ++n)
        if (FContenu->EstSelectionnable(this, n, colonne)) r.push_back(n);
    return FiltrerVisibles(r);
}

// Unchecks the other lines that the provider does not allow beside ALigne. The list of lines is
// made before the loop starts, so changing the sets inside it does not disturb the walk.
void TListeSelec::GererCocheUnique(int32_t ALigne) {
    for (int32_t m : GetLignesDEtatsCoches(
             TypeEtatsCoche{cEtatCoche, cEtatMixte, cEtatPseudoCoche, cEtatPseudoMixte})) {
        if (m == ALigne || FContenu->AutoriserCoSelection(this, m, ALigne)) continue;
        // The provider is told while the line is still checked.
        FContenu->AvantDecochage(this, m);
        // State 0 unchecks, and mode 2 leaves the notification to the caller, which makes one for
        // the whole change. The last argument has no effect with state 0, so this does not
        // recurse.
        SetEtatCoche(m, 0, 2, true);
    }
}

// Flips a line by moving it in or out of the sets, which hold departures from the provider's
// state: a line the provider checks goes in FDeselection when unchecked, and one it leaves
// unchecked goes in FSelection when checked. AMode 0 also handles exclusive lines and notifies;
// mode 1, used by SetNumerosSelectionnes, does neither.
void TListeSelec::BasculerCoche(int32_t ALigne, int32_t AMode) {
    if (!FContenu->EstCocheModifiable(ALigne)) return;
    // Linked lines change together. The changes below go through this list alone, so it has to
    // contain ALigne for that line to flip.
    const TypeTableauLignes lies = FContenu->GetNumerosLies(ALigne);
    const TypeEtatCoche s = FContenu->GetEtatCoche(this, ALigne);
    const bool unique = AMode == 0 && FOptions.Contient(cSelecAvecCheck);
    bool coche = false;
    if (FSelection.Contient(ALigne)) {
        for (int32_t l : lies) {
            RetirerLigne(FSelection, l);
            // Leaving FSelection would let a checked or mixed state of the provider show through
            // again; FDeselection hides it.
            if (s != cEtatDecoche) FDeselection.Ajouter(l);
        }
    } else if (FDeselection.Contient(ALigne)) {
        for (int32_t l : lies) {
            RetirerLigne(FDeselection, l);
            // When the provider's state is checked or mixed, leaving FDeselection is enough to
            // bring it back. A mixed line therefore goes from mixed to checked, to unchecked, and
            // back to mixed.
            if (s == cEtatDecoche) FSelection.Ajouter(l);
        }
        if (unique) GererCocheUnique(ALigne);
        coche = true;
    } else if (s == cEtatDecoche || s == cEtatMixte) {
        for (int32_t l : lies)
            FSelection.Ajouter(l);
        if (unique) GererCocheUnique(ALigne);
        coche = true;
    } else if (s == cEtatCoche) {
        for (int32_t l : lies)
            FDeselection.Ajouter(l);
    } else {
        return; // a pseudo state that neither set holds
    }
    // Starts once the linked lines have all moved, so that the provider and the container see the
    // finished sets and not a half-made change.
    if (AMode == 0)
        for (int32_t l : lies)
            ApresChangementCoche(l, coche);
}

void TListeSelec::ApresChangementCoche(int32_t /*ALigne*/, bool ACoche) {
    // A true answer comes from the provider's VerifierSelection and calls for a new filling.
    // Otherwise the lines are the same and a repaint is enough.
    if (MettreAJourSelection(ACoche, true))
        Actualiser(true);
    else
        Invalider();
    AfficherTailleSelection();
    ActualiserBoutons();
}

// AEtat 0 unchecks and 1 checks. Another value drops the user's decision, so that the provider's
// state shows again: a line held in FDeselection over a checked state becomes checked. AMode 2
// makes the change silent, for callers that notify once for several lines.
void TListeSelec::SetEtatCoche(int32_t ALigne, int32_t AEtat, int32_t AMode, bool AUnique) {
    const TypeEtatCoche s = FContenu->GetEtatCoche(this, ALigne);
    switch (AEtat) {
    case 0:
        RetirerLigne(FSelection, ALigne);
        // An unchecked state needs no override, and a pseudo state is left as the provider gives
        // it.
        if (s != cEtatDecoche && !EstPseudo(s)) FDeselection.Ajouter(ALigne);
        break;
    case 1:
        RetirerLigne(FDeselection, ALigne);
        if (s != cEtatCoche) FSelection.Ajouter(ALigne);
        if (AUnique) GererCocheUnique(ALigne);
        break;
    default:
        RetirerLigne(FSelection, ALigne);
        RetirerLigne(FDeselection, ALigne);
        if (AUnique) GererCocheUnique(ALigne);
        break;
    }
    if (AMode != 2) ApresChangementCoche(ALigne, AEtat == 1);
}

// Brings the effective choice to ALignes by flipping the lines that differ: with 1 and 2 chosen
// and {2, 3} requested, 1 and 3 flip while 2 is left alone. Notification and repaint come once, at
// the end.
void TListeSelec::SetNumerosSelectionnes(const TypeTableauLignes& ALignes) {
    const bool avecCoche = FOptions.Contient(cSelecAvecCheck);
    // Lines that have already moved with a linked one. If 4 and 5 are linked and 4 alone is
    // requested, flipping 4 checks 5 as well; 5 then differs from the request, and flipping it in
    // turn would undo both.
    std::vector<int32_t> traitees;
    TypeTableauLignes candidates;
    for (int32_t n = 0; n < FNombreLignes; ++n)
        candidates.push_back(n);
    // Requested lines outside the count are considered too. One that is already chosen but not
    // requested is not looked at, and so stays chosen.
    for (int32_t n : ALignes)
        if (n >= FNombreLignes || n < 0) candidates.push_back(n);
    for (int32_t n : candidates) {
        if (Contient(ALignes, n) == EstSelectionne(n) || Contient(traitees, n)) continue;
        if (avecCoche) {
            // Column -1 stands for the check column. A line the provider refuses keeps its present
            // state, even if it was requested.
            if (!EstSelectionnable(n, -1)) continue;
            BasculerCoche(n, 1);
        } else if (FSelection.Contient(n)) {
            RetirerLigne(FSelection, n);
        } else {
            FSelection.Ajouter(n);
        }
        for (int32_t l : FContenu->GetNumerosLies(n))
            traitees.push_back(l);
    }
    MettreAJourSelection(true, true);
    AfficherTailleSelection();
    Invalider();
}

// Acts on the grid's highlighting and not directly on the sets. A pure check list shows no
// highlighting, so the call does nothing there.
void TListeSelec::SelectionnerNumeros(const TypeTableauLignes& ALignes) {
    if (FOptions.Contient(cSelecAvecCheck) && !FAvecSelectionEtCoche) return;
    ListeChoix->ViderSelection();
    for (int32_t n : ALignes)
        ListeChoix->SelectionnerLigne(Cardinal(n + 1));
}

void TListeSelec::AffecterSelection(const TypeTableauLignes& AChoisies,
                                    const TypeTableauLignes& ADecochees) {
    AjouterAuxEnsembles(AChoisies, ADecochees);
    MettreAJourSelection(true, true);
}

// AffecterSelection adds to the sets and then notifies; this one replaces them and leaves both the
// notification and the repaint to its caller.
void TListeSelec::RemplacerEnsembles(const TypeTableauLignes& AChoisies,
                                     const TypeTableauLignes& ADecochees) {
    FSelection.Vider();
    FDeselection.Vider();
    AjouterAuxEnsembles(AChoisies, ADecochees);
}

// The common end of a selection change: the provider completes and checks the choice, the grid's
// colouring is brought in line, then the container and the buttons are told. The result is the
// answer of VerifierSelection, on which callers refill the list.
bool TListeSelec::MettreAJourSelection(bool AAjout, bool AParClic) {
    bool verifiee = false;
    if (FContenu) {
        TypeTableauLignes choisies, decochees;
        TableauxEnsembles(choisies, decochees);
        // Both calls work on the same copies, so the check sees what the completion added. As the
        // copies are merged back by union, neither can remove a line through them.
        const bool completee =
            FContenu->CompleterSelection(this, AAjout, AParClic, choisies, decochees);
        verifiee = FContenu->VerifierSelection(this, choisies, decochees);
        if (completee || verifiee) AjouterAuxEnsembles(choisies, decochees);
    }
    // In cell mode with cells chosen, the highlighting belongs to those cells, and colouring whole
    // lines would replace it. A check list keeps its own highlighting as well.
    if (!FOptions.Contient(cSelecAvecCheck) &&
        !(FOptions.Contient(cSelecSelectionCellule) && !FCellulesSelectionnees.empty())) {
        ListeChoix->ViderSelection();
        if (!FOptions.Contient(cSelecSansColorierSelection))
            for (int32_t n : GetNumerosSelectionnes())
                if (n >= 0 && n < FNombreLignes) ListeChoix->SelectionnerLigne(Cardinal(n + 1));
    }
    NotifierSelection();
    ActualiserBoutons();
    return verifiee;
}

void TListeSelec::NotifierSelection() {
    if (!FOptions.Contient(cSelecEditionPure) && FContainer) FContainer->SelectionModifiee(this);
}

void TListeSelec::AfficherTailleSelection() {
    if (!FOptions.Contient(cSelecAvecCheck)) return;
    TInfosLibelle* l = ListeChoix->LibelleSelection();
    // An automatic caption is the list's own business. ListeChoixSurAfficherInfos switches this
    // off once the frame supplies the text.
    if (!l || !l->Visible() || l->Automatique()) return;
    // The caption the labels' refresh gives (the provider's, or the lines effectively
    // checked): the chosen set alone misses the lines the provider checks itself.
    l->SetCaption(TexteLibelleSelection ? TexteLibelleSelection()
                                        : FormaterEntierMilliers(FSelection.Nombre()));
    // A pure check list changes no grid selection: the labels' refresh would not come.
    ColorerLibelleSelection(l);
}

void TListeSelec::ActualiserBoutons() {
    ListeChoix->MettreAJourBoutons();
}

TypeEtatCoche TListeSelec::GetEtatCocheGeneraleStd() {
    // Limited to the rows a search leaves visible, so that the title box reflects what the user
    // sees. With boxes on 0, 1 and 2: no choice gives unchecked, {0, 2} gives mixed and {0, 1, 2}
    // gives checked.
    const TypeTableauLignes avecCoche = FiltrerVisibles(GetLignesAvecCoche());
    const TypeTableauLignes choisies = GetNumerosSelectionnes();
    if (choisies.empty()) return cEtatDecoche;
    for (int32_t n : avecCoche)
        if (!std::binary_search(choisies.begin(), choisies.end(), n)) return cEtatMixte;
    return cEtatCoche;
}

// Counts the boxes the user may change, whether or not they are checked.
int32_t TListeSelec::GetNbChoix() {
    return int32_t(GetLignesCochesEditables().size());
}

TypeTableauLignes TListeSelec::GetLignesAvecCoche() {
    TypeTableauLignes r;
    for (int32_t n = 0; n < FNombreLignes; ++n)
        if (FContenu->EstLigneAvecCoche(n)) r.push_back(n);
    return r;
}

TypeTableauLignes TListeSelec::GetLignesCochesEditables() {
    TypeTableauLignes r;
    for (int32_t n = 0; n < FNombreLignes; ++n)
        if (FContenu->EstCocheModifiable(n)) r.push_back(n);
    return r;
}

TypeTableauLignes TListeSelec::GetLignesCocheesNonEditables() {
    TypeTableauLignes r;
    for (int32_t n = 0; n < FNombreLignes; ++n) {
        // The state recorded by Construire is tested, not the present one. A line that has
        // appeared since then has no entry and is left out.
        const auto e = FEtatsCocheInitiaux.find(n);
        if (FContenu->EstLigneAvecCoche(n) && e != FEtatsCocheInitiaux.end() &&
            e->second == cEtatCoche && !FContenu->EstCocheModifiable(n))
            r.push_back(n);
    }
    return r;
}

TypeTableauLignes TListeSelec::GetLignesDEtatCocheInitial(TypeEtatCoche AEtatInitial) {
    TypeTableauLignes r;
    for (int32_t n = 0; n < FNombreLignes; ++n) {
        const auto e = FEtatsCocheInitiaux.find(n);
        if (FContenu->EstLigneAvecCoche(n) && e != FEtatsCocheInitiaux.end() &&
            e->second == AEtatInitial)
            r.push_back(n);
    }
    return r;
}

// Reads the effective states, so the user's changes count, where GetLignesDEtatCocheInitial reads
// the snapshot made by Construire.
TypeTableauLignes TListeSelec::GetLignesDEtatsCoches(TypeEtatsCoche AEtats) {
    TypeTableauLignes r;
    for (int32_t n = 0; n < FNombreLignes; ++n)
        if (FContenu->EstLigneAvecCoche(n) && AEtats.Contient(GetEtatCocheEffectif(n)))
            r.push_back(n);
    return r;
}

TypeTableauLignes TListeSelec::FiltrerVisibles(const TypeTableauLignes& ALignes) {
    // The search hides a row by bringing its height to 0, which is what the loop tests. With no
    // search shown, the lines are returned as they came, without a look at the heights.
    if (!ListeChoix->RechercheAffichee()) return ALignes;
    TypeTableauLignes r;
    for (int32_t n : ALignes)
        if (ListeChoix->GetRowHeights(GetLigneGrille(n)) > 0) r.push_back(n);
    return r;
}

void TListeSelec::AjouterAuxEnsembles(const TypeTableauLignes& AChoisies,
                                      const TypeTableauLignes& ADecochees) {
    AjouterLignes(FSelection, AChoisies);
    AjouterLignes(FDeselection, ADecochees);
}

void TListeSelec::TableauxEnsembles(TypeTableauLignes& AChoisies,
                                    TypeTableauLignes& ADecochees) const {
    AChoisies = EnTableauLignes(FSelection);
    ADecochees = EnTableauLignes(FDeselection);
}

void TListeSelec::DessinerTitre(int32_t ARangee, int32_t AColonne, TCanvas* ACanvas,
                                const TRect& ARect) {
    if (FContenu) FContenu->DessinerTitre(this, ARangee, AColonne, ACanvas, ARect);
}

// Pseudo states share the pictures of the real ones, so the user cannot tell them apart. APetit
// counts for content lines and is ignored in a title.
void TListeSelec::DessinerCoche(const TRect& ARect, TypeEtatCoche AEtat, bool APetit, bool AInactif,
                                bool ATitre) {
    TypeCocheSelec c = csPasDeCoche;
    switch (AEtat) {
    case cEtatDecoche:
        c = AInactif ? csCocheVideInactiveAvecCadre : csCocheVideAvecCadre;
        break;
    case cEtatCoche:
    case cEtatPseudoCoche:
        c = AInactif ? csCocheVerteInactiveAvecCadre : csCocheVerteAvecCadre;
        break;
    case cEtatMixte:
    case cEtatPseudoMixte:
        c = AInactif ? csCocheGriseInactiveAvecCadre : csCocheGriseAvecCadre;
        break;
    }
    if (ATitre)
        FGrille->PeintresImages().DrawStdCocheTitle(ARect, c);
    else
        FGrille->PeintresImages().DrawStdCoche(ARect, c, APetit);
}

// --- ISaisieCustomEdition ----------------------------------------------------------------------

IInterface* TListeSelec::GrilleCommeInterface() const {
    // The step through TInterfacesComposant settles which IInterface base of the list the cast
    // goes through.
    TInterfacesComposant* composant = ListeChoix;
    return static_cast<IInterface*>(composant);
}

// Relayed to the list when it offers ISaisieCustomEdition itself; otherwise the input covers the
// whole cell.
void TListeSelec::GetRectSaisie(TRect& ARect, const TRect& ARectCellule) {
    Ref<ISaisieCustomEdition> s;
    if (ListeChoix && Supports(GrilleCommeInterface(), s))
        s->GetRectSaisie(ARect, ARectCellule);
    else
        ARect = ARectCellule;
}

int32_t TListeSelec::GetTaillePoliceSaisie() {
    Ref<ISaisieCustomEdition> s;
    if (ListeChoix && Supports(GrilleCommeInterface(), s)) return s->GetTaillePoliceSaisie();
    return ListeChoix->Font()->Size();
}

// --- the frame's own events ---------------------------------------------------------------------

bool TListeSelec::AjusterApresTaille() {
    // Before the list is built, or when the columns keep their widths, nothing is fitted and the
    // answer is false.
    if (!FConstruit || !FOptionsDefinies || FOptions.Contient(cSansAjusterLargeurAuto))
        return false;
    AjusterLargeursColonnes(Width(), false, 0);
    return true;
}

void TListeSelec::DoPostResize() {
    TKtSkinFrame::DoPostResize();
    // A refresh sizes the frame itself and fits the columns at its end.
    if (FRafraichissementEnCours || !Visible()) return;
    // Columns before heights: the height of a wrapped text depends on the width its column ends up
    // with.
    AjusterApresTaille();
    AdapterHauteursLignes();
}

// Sets the height of the rows in one batch. When BeginUpdate answers false, EndUpdate is not
// called either, so the pairs stay balanced for a caller that has a batch open.
void TListeSelec::AdapterHauteursLignes() {
    if (!FContenu) return;
    const bool lot = ListeChoix->BeginUpdate();
    // In this branch the rows, fixed ones included, take the height the provider gives and no text
    // is measured. The other branch measures the content lines alone.
    if (!FConstruit || !FOptions.Contient(cSelecAdapterHauteurLignes)) {
        for (int32_t r = 0; r < ListeChoix->RowCount(); ++r) {
            const int32_t h = FContenu->GetHauteurLigne(this, GetNumeroLigne(r));
            // A height that has not changed is not set again: the grid's height event is passed to
            // the provider as a scroll.
            if (ListeChoix->GetRowHeights(r) != h) ListeChoix->SetRowHeights(r, h);
        }
    } else {
        for (int32_t n = 0; n < FNombreLignes; ++n)
            AdapterHauteurLigne(n, true, false);
        // The list may have been hidden while the heights changed, and a hidden control loses the
        // focus. It is shown and takes the focus again.
        ListeChoix->SetVisible(true);
        if (ListeChoix->CanFocus()) ListeChoix->SetFocus();
    }
    if (lot) ListeChoix->EndUpdate();
}

void TListeSelec::DoShowingChanged() {
    TKtSkinFrame::DoShowingChanged();
    // DoPostResize ignores a frame that is not visible, so the fitting catches up here when the
    // frame appears.
    if (Showing()) AjusterApresTaille();
}

void TListeSelec::ListeChoixResize() {
    // The grouping combo keeps within the list, never beyond its natural width.
    const int32_t naturelle = ComboBoxTri->AjusterLargeurListe();
    if (naturelle > 0)
        ComboBoxTri->SetWidth(std::min(naturelle, ListeChoix->Width() - ComboBoxTri->Left()));
}

// --- columns ----------------------------------------------------------------------------------

void TListeSelec::DefinirColonnes(const TypeTableauLignes& AColonnes,
                                  const TypeTableauLignes& ALargeurs,
                                  const TypeTableauLignes& AMasquees,
                                  const std::vector<String>& ACles) {
    // AColonnes names the columns in order. A masked one keeps its name and width but is left out
    // of FColonnesAffichees, whose order gives the positions in the grid.
    FColonnes = AColonnes;
    FColonnesAffichees.clear();
    for (int32_t c : AColonnes)
        if (!Contient(AMasquees, c)) FColonnesAffichees.push_back(c);
    FLargeursDeclarees.clear();
    FLargeursCourantes.clear();
    FNomsColonnes.clear();
    for (size_t i = 0; i < AColonnes.size(); ++i) {
        const int32_t c = AColonnes[i];
        // The widths and keys may be fewer than the columns. A missing width is treated as 0, and
        // a missing key becomes the class name followed by the column's number, such as
        // TListeSelec_3.
        const int32_t w =
            TaillesListeSelec::NormaliserLargeurDeclaree(i < ALargeurs.size() ? ALargeurs[i] : 0);
        FLargeursDeclarees[c] = w;
        // Declared widths are in pixels at 96 dpi and current ones in pixels of the screen: a
        // declared 100 becomes 200 at 192 dpi.
        FLargeursCourantes[c] = KtControlsUtils::DpiEcran(w);
        FNomsColonnes[c] = i < ACles.size() && !ACles.empty()
                               ? ACles[i]
                               : String(ClassName()) + u"_" + IntToStr(c);
    }
    // The width missing to reach the minimum goes to the last column whose declared width is
    // positive: a minimum of 300 over an ideal of 260 adds 40 to it. Columns declared with 0 or a
    // negative width are passed over.
    const int32_t manque = Constraints()->MinWidth() - GetLargeurIdeale();
    if (manque > 0)
        for (auto it = FColonnes.rbegin(); it != FColonnes.rend(); ++it)
            if (FLargeursDeclarees[*it] > 0) {
                FLargeursCourantes[*it] += manque;
                break;
            }
    // A sort key whose column went away moves to the first columns.
    bool triDeplace = false;
    if (FColonneTri1 >= 0 && !EstColonneContenuAffichee(FColonneTri1)) {
        FColonneTri1 = FColonnes.empty() ? -1 : FColonnes.front();
        triDeplace = true;
    }
    if (FColonneTri2 >= 0 && !EstColonneContenuAffichee(FColonneTri2)) {
        // The comparison serves as an index, so that the two keys differ. With columns 4 and 7, a
        // first key of 4 gives index 1 and so 7; a first key of 7 gives index 0 and so 4.
        FColonneTri2 = FColonnes.size() < 2 ? -1 : FColonnes[FColonnes.front() == FColonneTri1];
        triDeplace = true;
    }
    ListeChoix->ViderColonnes();
    ReconstruireColonnes();
    // Before Construire there are no lines to refresh, so the frame simply takes the width of its
    // columns.
    if (FConstruit) {
        if (FOptions.Contient(cSelecAvecCheck)) AssurerColonneCheck();
        // A moved key changes the order of the lines, which calls for a sort and a new filling;
        // otherwise a refresh is enough.
        if (triDeplace && FContenu) {
            FContenu->Trier(this, FColonneTri1, FColonneTri2);
            Actualiser(true);
        } else {
            Rafraichir();
        }
    } else {
        SetWidth(GetLargeurIdeale());
    }
}

// One column info per declared column, hidden ones included.
void TListeSelec::ReconstruireColonnes() {
    for (int32_t c : FColonnes) {
        // A column of the creation chain is made editable as well, since the new line is typed
        // through it.
        auto* info = new TInfoColonneListeSelec(
            CreerVueColonne(), FNomsColonnes[c], c, std::abs(FLargeursDeclarees[c]), String(),
            Contient(FColonnesEditables, c) || Contient(FChaineCreation, c));
        ListeChoix->AjouterColonne(info);
        const String nom = FNomsColonnes[c];
        if (!EstColonneContenuAffichee(c)) ListeChoix->SetColonneVisible(nom, false);
        // The info was created with the declared width at 96 dpi, while the list receives the
        // current width in screen pixels. The sign of a width is a mark and not a size, hence
        // std::abs.
        ListeChoix->SetLargeurColonneParNom(nom, std::abs(FLargeursCourantes[c]));
    }
    // The callers have emptied the list's columns, and the check column went with the others.
    if (FOptions.Contient(cSelecAvecCheck)) AssurerColonneCheck();
}

void TListeSelec::AssurerColonneCheck() {
    ListeChoix->SetFixedCols(1);
    // Already there: its rank and those of the content columns are left alone, so an order chosen
    // by the user survives.
    if (InfoColonne(-1)) return;
    ListeChoix->AjouterColonne(new TInfoColonneListeSelec(CreerVueColonne(), NomColonneCheck, -1,
                                                          LargeurColonneCheck, String(), true));
    // The check column takes rank 1 and pushes the content columns to the ranks from 2: columns 5
    // and 8 get 2 and 3. ListeChoixSurTrierColonnes subtracts 2 for that reason.
    ListeChoix->SetRangColonne(NomColonneCheck, 1);
    int32_t rang = 2;
    for (int32_t c : FColonnes)
        ListeChoix->SetRangColonne(FNomsColonnes[c], rang++);
}

void TListeSelec::DefinirColonnesEditables(const TypeTableauLignes& AEditables,
                                           const TypeTableauLignes& AChaine) {
    FColonnesEditables = AEditables;
    FChaineCreation = AChaine;
    // Turns editing on for column infos that exist already; ReconstruireColonnes does it for those
    // still to come. A column in neither list keeps the flag it had.
    for (int32_t c : FColonnes)
        if (auto* info = InfoColonne(c); info && (Contient(AEditables, c) || Contient(AChaine, c)))
            info->SetEditable(true);
}

void TListeSelec::SetNombreLignesTitre(int32_t ANombre) {
    // The data rows are counted with the former number of titles, before it changes. Ten rows with
    // one title hold nine of data, so going to three titles gives twelve rows.
    const int32_t donnees = ListeChoix->RowCount() - NombreLignesFixes();
    FNombreLignesTitre = ANombre;
    ListeChoix->SetRowCount(NombreLignesFixes() + std::max(0, donnees));
    ListeChoix->SetFixedRows(NombreLignesFixes());
}

// With ACourante the width is in screen pixels and changes the display alone. Without it the width
// is at 96 dpi, becomes the declared one and resets the current one. A list not yet built, or an
// unknown column, ignores the call.
void TListeSelec::SetLargeurColonne(int32_t AColonne, int32_t ALargeur, bool ACourante) {
    if (!FConstruit || !FNomsColonnes.count(AColonne)) return;
    if (ACourante) {
        FLargeursCourantes[AColonne] = ALargeur;
    } else {
        FLargeursDeclarees[AColonne] = ALargeur;
        FLargeursCourantes[AColonne] = KtControlsUtils::DpiEcran(ALargeur);
    }
    ListeChoix->SetLargeurColonneParNom(FNomsColonnes[AColonne],
                                        std::abs(FLargeursCourantes[AColonne]));
}

String TListeSelec::GetNomColonne(int32_t AColonne) const {
    const auto n = FNomsColonnes.find(AColonne);
    return n == FNomsColonnes.end() ? String() : n->second;
}

// Gives -1 for an unknown name. That is also the check column's number, so callers that may
// receive its name test for it beforehand.
int32_t TListeSelec::GetColonneDeNom(const String& ACle) const {
    for (const auto& [c, nom] : FNomsColonnes)
        if (nom == ACle) return c;
    return -1;
}

// The value keeps the sign of the declared width; callers take its absolute value where they need
// a size.
int32_t TListeSelec::GetLargeurColonne(int32_t AColonne) const {
    const auto l = FLargeursCourantes.find(AColonne);
    return l == FLargeursCourantes.end() ? 0 : l->second;
}

int32_t TListeSelec::GetLargeurDeclaree(int32_t AColonne) const {
    const auto l = FLargeursDeclarees.find(AColonne);
    return l == FLargeursDeclarees.end() ? 0 : l->second;
}

int32_t TListeSelec::GetLargeurNecessaireColonne(int32_t AColonne) {
    const int32_t g = GetColonneGrille(AColonne);
    // A hidden column needs no room, and its grid position would not be its own.
    if (g < 0 || !EstColonneContenuAffichee(AColonne)) return 0;
    // The column info's own margin: the room of the pictures it painted.
    const TInfoColonneListeSelec* info = InfoColonne(AColonne);
    return FGrille->LargeurOptimaleColonne(g, false) + (info ? info->MargeLargeurMaxCol() : 0);
}

// From a content column to its position in the grid. With 5 and 8 displayed they give 0 and 1, or
// 1 and 2 behind a check column. The number -1 gives the check column, or -1 when there is none. A
// column that is not displayed gets that same answer, so test EstColonneContenuAffichee first
// where it matters.
int32_t TListeSelec::GetColonneGrille(int32_t AColonne) const {
    const int32_t decalage = FOptions.Contient(cSelecAvecCheck) ? 1 : 0;
    const auto p = std::find(FColonnesAffichees.begin(), FColonnesAffichees.end(), AColonne);
    if (AColonne == -1 || p == FColonnesAffichees.end()) return decalage - 1;
    return int32_t(p - FColonnesAffichees.begin()) + decalage;
}

// With checks and columns 5 and 8 displayed, grid column 1 gives 5, and grid column 0 becomes
// position -1, which gives 8. Use ColonneAfficheeEn where the check column has to answer -1.
int32_t TListeSelec::GetColonneContenu(int32_t AColonneGrille) const {
    // The check column counts from the end.
    return ColonneDePosition(AColonneGrille - (FOptions.Contient(cSelecAvecCheck) ? 1 : 0));
}

// --- sizes --------------------------------------------------------------------------------------

int32_t TListeSelec::LargeurBarreVerticale() {
    // Asked for at the current DPI, as the scroll bar's width depends on the scaling of the
    // screen.
    return GetSystemMetricsForDpi(SM_CXVSCROLL, uint32_t(KtControlsUtils::DpiCourant()));
}

int32_t TListeSelec::GetLargeurHorsColonnes() {
    TaillesListeSelec::TypeHorsColonnes h;
    // A column that appears twice in the displayed list counts once.
    std::vector<int32_t> distinctes = FColonnesAffichees;
    std::sort(distinctes.begin(), distinctes.end());
    distinctes.erase(std::unique(distinctes.begin(), distinctes.end()), distinctes.end());
    h.NombreColonnes = int32_t(distinctes.size());
    h.LargeurLigne = FGrille->ListLineWidth();
    h.BarreVerticale = ListeChoix->AscenseurVerticalVisible();
    h.LargeurBarreVerticale = h.BarreVerticale ? LargeurBarreVerticale() : 0;
    h.SansSeparateur = FOptions.Contient(cSelecSansSeparateurColonne);
    h.AvecCoche = FOptions.Contient(cSelecAvecCheck);
    // The options may call for checks before the column exists in the list, so its width is read
    // after a test of its presence.
    if (h.AvecCoche)
        if (ListeChoix->GetColonneParNom(NomColonneCheck))
            h.LargeurCoche = ListeChoix->GetLargeurColonneParNom(NomColonneCheck);
    return TaillesListeSelec::LargeurHorsColonnes(h);
}

int32_t TListeSelec::GetLargeurIdeale() {
    // Summed in 64 bits and capped at INT32_MAX on return, so that very large widths do not
    // overflow.
    int64_t l = GetLargeurHorsColonnes();
    for (int32_t c : FColonnesAffichees)
        l += std::abs(GetLargeurColonne(c));
    if (PanelTri->Visible()) {
        FLargeurRegroupement = ComboBoxTri->Left() + ComboBoxTri->Width();
        // The frame is at least wide enough for the grouping label and its combo, even if the
        // columns need less.
        l = std::max<int64_t>(l, FLargeurRegroupement);
    }
    return int32_t(std::min<int64_t>(l, INT32_MAX));
}

int32_t TListeSelec::GetHauteurIdeale() {
    int64_t h = ListeChoix->GetHauteurIdeale();
    const int32_t panneau = PanelTri->Visible() ? PanelTri->Height() : 0;
    h += panneau;
    const int32_t lw = FGrille->ListLineWidth();
    if (FNombreLignesMax != INT32_MAX) {
        // The first row beyond the allowed number. One title, 25 lines and the new line keep rows
        // 0 to 26, so the heights are taken off from row 27, each with its separating line.
        const int32_t premiere = FNombreLignesTitre + FNombreLignesMax +
                                 (FOptions.Contient(cSelecAvecLigneNouveau) ? 1 : 0);
        for (int32_t r = premiere; r < ListeChoix->RowCount(); ++r)
            h -= ListeChoix->GetRowHeights(r) + lw;
    }
    // Worked out when no minimum is set, then kept. It adds the panel, the horizontal scroll bar
    // if visible, the fixed rows and FNombreLignesMin lines: 21 for the panel, 20 of fixed rows
    // and five lines of 17 with a separator of 1 give 131.
    if (FHauteurMin == 0) {
        TListOrmelDrawInfo info = ListeChoix->CalcDrawInfo();
        FHauteurMin =
            panneau +
            (ListeChoix->AscenseurHorizontalVisible() ? ListeChoix->GetHauteurAscenseur() : 0) +
            info.FixedBoundaryY + (ListeChoix->DefaultRowHeight() + lw) * FNombreLignesMin;
    }
    return int32_t(std::max<int64_t>(h, FHauteurMin));
}

// Counts the whole lines that the present height can show, with at least 2. A height of 200 with
// 20 of fixed rows, no scroll bar and a step of 18 gives 10. The result becomes both the minimum
// and the maximum count used by GetHauteurIdeale.
int32_t TListeSelec::CalculerNombreLignesVisibles() {
    TListOrmelDrawInfo info = ListeChoix->CalcDrawInfo();
    const int32_t barre =
        ListeChoix->AscenseurHorizontalVisible() ? ListeChoix->GetHauteurAscenseur() - 1 : 0;
    const int32_t pas = ListeChoix->DefaultRowHeight() + FGrille->ListLineWidth();
    const int32_t n =
        std::max(2, pas > 0 ? (ListeChoix->Height() - info.FixedBoundaryY - barre) / pas : 2);
    FNombreLignesMax = n;
    FNombreLignesMin = n;
    return n;
}

void TListeSelec::AjusterLargeursColonnes(int32_t ALargeur, bool AAbsolue,
                                          int32_t ALargeurMinimale) {
    if (!FOptionsDefinies) return;
    // Columns the user may resize start from their current widths, so that the choice is kept. The
    // others start from the declared widths at each fitting, so that successive resizes do not
    // pile up their roundings.
    const bool manuelles = FOptions.Contient(cSelecAvecColonnesManuelles);
    std::vector<int32_t> largeurs;
    for (int32_t c : FColonnesAffichees)
        largeurs.push_back(manuelles ? GetLargeurColonne(c) : GetLargeurDeclaree(c));
    TaillesListeSelec::TypeParametresRepartition p;
    p.Largeur = ALargeur;
    p.Absolue = AAbsolue;
    p.LargeurMinimale = ALargeurMinimale;
    p.MinWidth = Constraints()->MinWidth();
    p.HorsColonnes = GetLargeurHorsColonnes();
    p.Dpi = KtControlsUtils::DpiCourant();
    const TaillesListeSelec::TypeRepartition r = TaillesListeSelec::RepartirLargeurs(largeurs, p);
    for (size_t i = 0; i < r.Largeurs.size(); ++i) {
        // A negative result means that this column keeps the width it has.
        if (r.Largeurs[i] < 0) continue;
        const int32_t c = FColonnesAffichees[i];
        FLargeursCourantes[c] = r.Largeurs[i];
        ListeChoix->SetLargeurColonneParNom(FNomsColonnes[c], r.Largeurs[i]);
    }
    // What the distribution left over, or gave in excess, is recorded on the last column: 500
    // available with 498 given out adds 2 to it.
    if (r.DerniereColonne >= 0 && r.Donne != r.Disponible)
        FLargeursCourantes[FColonnesAffichees[size_t(r.DerniereColonne)]] += r.Disponible - r.Donne;
}

int32_t TListeSelec::GetLargeurTexte(const String& ATexte) {
    TCanvas* c = ListeChoix->GetCanvas();
    return c ? c->TextWidth(ATexte) : 0;
}

// --- geometry of cells --------------------------------------------------------------------------

TRect TListeSelec::GetRectCellule(int32_t AColonneGrille, int32_t ARangee) {
    return ListeChoix->CellRect(AColonneGrille, ARangee, true);
}

TRect TListeSelec::GetRectLigne(int32_t ALigne) {
    const int32_t rangee = GetLigneGrille(ALigne);
    const int32_t premiere = FOptions.Contient(cSelecAvecCheck) ? 1 : 0;
    const int32_t derniere = premiere + int32_t(FColonnesAffichees.size()) - 1;
    // With no column displayed the rectangle is empty, and CalculerRectFusion then leaves its own
    // unchanged. The check column is not part of the line's rectangle.
    if (derniere < premiere) return {};
    const TRect a = GetRectCellule(premiere, rangee);
    const TRect b = GetRectCellule(derniere, rangee);
    return TRect{a.Left, a.Top, b.Right, b.Bottom};
}

std::vector<TRect> TListeSelec::GetRectsColonnesFusionnees(const TypeTableauLignes& AColonnes,
                                                           int32_t APremiereRangee,
                                                           int32_t ADerniereRangee) {
    // Gathers the displayed columns into runs of neighbours: grid columns 1, 2 and 4 give one
    // rectangle for 1 and 2 and another for 4. A hidden column has no grid position, so it does
    // not break a run.
    std::vector<int32_t> grille;
    for (int32_t c : AColonnes)
        if (EstColonneContenuAffichee(c)) grille.push_back(GetColonneGrille(c));
    std::sort(grille.begin(), grille.end());
    grille.erase(std::unique(grille.begin(), grille.end()), grille.end());
    std::vector<TRect> r;
    const int32_t lw = FGrille->ListLineWidth();
    for (size_t i = 0; i < grille.size();) {
        size_t j = i;
        while (j + 1 < grille.size() && grille[j + 1] == grille[j] + 1)
            ++j;
        const TRect a = GetRectCellule(grille[i], APremiereRangee);
        int32_t largeur = 0;
        for (size_t k = i; k <= j; ++k)
            largeur += ListeChoix->GetColWidths(grille[k]) + lw;
        int32_t hauteur = 0;
        for (int32_t row = APremiereRangee; row <= ADerniereRangee; ++row)
            hauteur += ListeChoix->GetRowHeights(row) + lw;
        // The separator after the last cell is taken off. Two columns of 50 with a separator of 1
        // add up to 102 and give a width of 101, which is both cells and the line between them.
        r.push_back(TRect{a.Left, a.Top, a.Left + largeur - 1, a.Top + hauteur - 1});
        i = j + 1;
    }
    return r;
}

// --- services of the column info ---------------------------------------------------------------

namespace {

// The frame as one of its column infos sees it.
class TVueColonneListeSelec : public ICadreColonneListeSelec {
public:
    // A column info reaches the frame through this view. The info receives a view of its own from
    // CreerVueColonne, while the pointer to the frame is not owned.
    explicit TVueColonneListeSelec(TListeSelec* AListe) : FListe(AListe) {}

    TListeSelec* ListeSelec() override { return FListe; }
    TContenuSelec* Contenu() override { return FListe->Contenu(); }
    TKorvaListe* Grille() override { return FListe->ListeChoix->Liste(); }
    TypeOptionsListeSelec Options() override { return FListe->Options(); }
    bool Actif() override { return FListe->Enabled(); }
    int32_t NombreLignesTitre() override { return FListe->NombreLignesTitre(); }
    int32_t PremiereColonneDeclaree() override {
        return FListe->Colonnes().empty() ? -1 : FListe->Colonnes().front();
    }
    int32_t PremiereColonneAffichee() override {
        return FListe->ColonnesAffichees().empty() ? -1 : FListe->ColonnesAffichees().front();
    }
    const std::vector<int32_t>& ChaineCreation() override { return FListe->ChaineCreation(); }
    int32_t GetNumeroLigne(int32_t ARangee) override { return FListe->GetNumeroLigne(ARangee); }
    int32_t GetLigneGrille(int32_t ALigne) override { return FListe->GetLigneGrille(ALigne); }
    bool EstLigneNouveau(int32_t ALigne) override { return FListe->EstLigneNouveau(ALigne); }
    bool EstLigneTitre(int32_t ALigne) override { return FListe->EstLigneTitre(ALigne); }
    int32_t GetColonneContenu(int32_t AColonneGrille) override {
        return FListe->GetColonneContenu(AColonneGrille);
    }
    int32_t GetColonneGrille(int32_t AColonne) override {
        return FListe->GetColonneGrille(AColonne);
    }
    int32_t GetDebutFixedBottom() override { return FListe->GetDebutFixedBottom(); }
    TRect GetRectCellule(int32_t AColonneGrille, int32_t ARangee) override {
        return FListe->GetRectCellule(AColonneGrille, ARangee);
    }
    std::vector<TRect> GetRectsColonnesFusionnees(const std::vector<int32_t>& AColonnes,
                                                  int32_t APremiereRangee,
                                                  int32_t ADerniereRangee) override {
        return FListe->GetRectsColonnesFusionnees(AColonnes, APremiereRangee, ADerniereRangee);
    }
    bool CalculerRectFusion(int32_t ALigne, TRect& ARect, int32_t& AColonne,
                            const TypeOptionsAffichageCellule& AOptions, bool ADecalage) override {
        return FListe->CalculerRectFusion(ALigne, ARect, AColonne, AOptions, ADecalage);
    }
    TypeEtatCoche GetEtatCocheEffectif(int32_t ALigne) override {
        return FListe->GetEtatCocheEffectif(ALigne);
    }
    void DessinerCoche(const TRect& ARect, TypeEtatCoche AEtat, bool APetit, bool AInactif,
                       bool ATitre) override {
        FListe->DessinerCoche(ARect, AEtat, APetit, AInactif, ATitre);
    }
    void DessinerTitre(TypeLigneTitre ATitre, int32_t AColonne, TCanvas* ACanvas,
                       const TRect& ARect) override {
        FListe->DessinerTitre(ATitre, AColonne, ACanvas, ARect);
    }
    bool EstCelluleEditable(int32_t AColonne, int32_t ALigne) override {
        return FListe->EstCelluleEditable(AColonne, ALigne);
    }
    std::map<std::pair<int32_t, int32_t>, TTransparentZoneClick*>& ZonesClic() override {
        return FListe->ZonesClic();
    }
    void GetSurvolHtml(THtmlDocument*& ADocument, THtmlContent*& ANoeud,
                       uint64_t& AGeneration) override {
        ADocument = FListe->SurvolHtml().Document;
        ANoeud = FListe->SurvolHtml().Noeud;
        AGeneration = FListe->SurvolHtml().Generation;
    }
    bool EditerCellule(int32_t& ALigne, int32_t AColonne, const TRect& ARect) override {
        // An edit asked for by a column info is complete in itself, so the container is told when
        // it ends.
        return FListe->EditerCellule(ALigne, AColonne, ARect, true);
    }
    bool CreerNouvelleLigne(int32_t AColonne, const TRect& ARect) override {
        return FListe->CreerNouvelleLigne(AColonne, ARect, true);
    }
    void AdapterHauteurLigne(int32_t ALigne) override {
        // The list is not hidden here, as it is for a whole pass over the lines: a single row
        // changes.
        FListe->AdapterHauteurLigne(ALigne, false, true);
    }
    // Reported to the provider as an addition that does not come from a click.
    bool MettreAJourSelection() override { return FListe->MettreAJourSelection(true, false); }
    void ChoisirLigneSeule(int32_t ALigne) override { FListe->ChoisirLigneSeule(ALigne); }
    bool Actualiser(bool AGarder) override { return FListe->Actualiser(AGarder); }
    void SetColorierSelectionEdition(bool AValue) override {
        FListe->SetColorierSelectionEdition(AValue);
    }

private:
    TListeSelec* FListe;
};

} // namespace

std::unique_ptr<ICadreColonneListeSelec> TListeSelec::CreerVueColonne() {
    return std::make_unique<TVueColonneListeSelec>(this);
}

// Number -1 stands for the check column. The answer is null for an undeclared column, for one the
// list does not hold, and for one described by another class.
TInfoColonneListeSelec* TListeSelec::InfoColonne(int32_t AColonne) const {
    const String nom = AColonne == -1 ? String(NomColonneCheck) : GetNomColonne(AColonne);
    if (nom.empty()) return nullptr;
    return dynamic_cast<TInfoColonneListeSelec*>(ListeChoix->GetColonneParNom(nom));
}

bool TListeSelec::EstCelluleEditable(int32_t AColonne, int32_t ALigne) {
    // The conditions are cumulative: an enabled frame, no read-only mode for the list or the cell,
    // a way to open the editor, and a column declared editable. A column that belongs to the
    // creation chain alone is typed in the new line but refused on existing ones.
    return Enabled() && !FOptions.Contient(cSelecLectureSeule) && FContenu &&
           !FContenu->EstLectureSeule(this, AColonne, ALigne) &&
           (FOptions.Contient(cSelecEditableDoubleClic) ||
            FOptions.Contient(cSelecEditableCrayon)) &&
           Contient(FColonnesEditables, AColonne);
}

// Opens the provider's editor on one cell of an existing line; the new line goes through
// CreerNouvelleLigne. ALigne goes in and out, since the provider may answer with another line.
// AFin tells whether the container should hear that editing is over.
bool TListeSelec::EditerCellule(int32_t& ALigne, int32_t AColonne, const TRect& /*ARectCellule*/,
                                bool AFin) {
    if (EstLigneNouveau(ALigne) || !Contient(FColonnesEditables, AColonne) || !FContenu)
        return false;
    bool r = false;
    if (FContainer) FContainer->EditionEnCours(this, true);
    // ListeChoixDblClick takes a non-zero value to mean that the double click has been dealt with,
    // and does not validate.
    FDebutEdition = plateforme::HorlogeMs();
    try {
        const int32_t avant = ALigne;
        // If nothing has lowered this flag by the time the editor closes, the list is repainted
        // once more.
        FInvalidationEnAttente = true;
        Invalider();
        r = FContenu->Editer(this, cEditSelecCellule, AColonne, ALigne);
        if (r) {
            // The number tells the container what was done: 1 for an edit here, 0 for a creation,
            // 2 for a deletion and 3 for a move.
            if (FContainer) FContainer->RequeteTerminee(this, 1, avant);
            // Selects the answered line when it lies more than one below the edited one: starting
            // from 3, an answer of 5 is added to the choice, and an answer of 3 or 4 is not.
            if (ALigne > avant + 1) FSelection.Ajouter(ALigne);
            if (Visible()) Actualiser(true);
        }
        if (FInvalidationEnAttente) {
            FInvalidationEnAttente = false;
            ListeChoix->Invalidate();
        }
    } catch (Exception& E) {
        FInvalidationEnAttente = false;
        // The provider may absorb the exception, and the edit then counts as not made. Otherwise
        // the container is first told that editing is over, so that it does not stay in that state
        // while the exception travels on.
        if (!FContenu->GererExceptionRequete(GenresRequeteSelec::cEditionCellule, E)) {
            if (AFin && FContainer) FContainer->EditionEnCours(this, false);
            throw;
        }
        r = false;
    }
    if (AFin && FContainer) FContainer->EditionEnCours(this, false);
    return r;
}

// Edits a line through its editable columns, one after the other, between an opening and a closing
// call to SurEditionLigne. If the provider refuses the opening, nothing starts and the container
// hears nothing.
bool TListeSelec::EditerLigne(int32_t& ALigne) {
    if (!FContenu || !FContenu->SurEditionLigne(this, cValidationDebut, ALigne)) return false;
    if (FContainer) FContainer->EditionEnCours(this, true);
    // Stays at abort when no column could be edited, so that the closing call does not report a
    // success.
    TypeEtatValidation issue = cValidationAbort;
    bool ok = false;
    // Steps that also run when an edit raises.
    auto finir = [&]() {
        // The state and the line are captured by reference: the closing call receives the values
        // they had when the loop ended or the exception was raised.
        ok = FContenu->SurEditionLigne(this, issue, ALigne);
        if (ok && issue == cValidationOk && FContainer)
            FContainer->RequeteTerminee(this, 1, ALigne);
        if (FContainer) FContainer->EditionEnCours(this, false);
    };
    try {
        for (int32_t c : FColonnesEditables) {
            if (!EstColonneContenuAffichee(c)) continue;
            // On the new line neither the read-only modes nor the cell's options are tested.
            if (!EstLigneNouveau(ALigne)) {
                if (FOptions.Contient(cSelecLectureSeule) ||
                    FContenu->EstLectureSeule(this, -1, ALigne))
                    continue;
                // The cell's options have the last word on its editability, as when painted.
                TypeOptionsAffichageCellule o =
                    TypeOptionsAffichageCellule::Create(FGrille, ALigne, false);
                // Set before the provider is questioned, so that its answer replaces the general
                // rule.
                o.EstEditable = EstCelluleEditable(c, ALigne);
                FContenu->GetOptionsAffichageCellule(this, c, ALigne, o);
                if (!o.EstEditable) continue;
            }
            Invalider();
            if (!FContenu->Editer(this, cEditSelecLigne, c, ALigne)) {
                // One abandoned cell ends the line. The cells accepted before it have already been
                // reported to the container.
                issue = cValidationAbort;
                break;
            }
            issue = cValidationOk;
            if (FContainer) FContainer->RequeteTerminee(this, 1, ALigne);
            ListeChoix->Invalidate();
        }
    } catch (...) {
        finir();
        throw;
    }
    finir();
    return ok;
}

void TListeSelec::BoutonCrayonClick(TObject* /*ASender*/) {
    // The grid's drag machinery comes later: no line is dragged yet.
    TypeTableauLignes lignes = GetNumerosCourants();
    if (lignes.empty()) return;
    // True for a single line and for a check list: the loop then follows the line the provider
    // moves to. Otherwise it goes through the current lines in turn.
    const bool une = lignes.size() == 1 || FOptions.Contient(cSelecAvecCheck);
    size_t i = 0;
    int32_t ligne = lignes[0];
    while (true) {
        const int32_t avant = ligne;
        // Stops when an edit is abandoned, and also when it has left the list hidden.
        if (!EditerLigne(ligne) || !Visible()) break;
        Actualiser(true);
        if (une) {
            // An edit on 3 that comes back with 4 goes on with 4; coming back with the same line
            // ends the loop.
            if (ligne == avant) break;
        } else {
            // The lines were copied before the first edit, so the refreshes in between do not
            // change which ones remain.
            if (++i >= lignes.size()) break;
            ligne = lignes[i];
        }
    }
}

// Types one column of the new line. A line may need several columns, so FEtatCreation survives
// from one call to the next and tells the provider where the creation stands.
bool TListeSelec::CreerNouvelleLigne(int32_t AColonne, const TRect& /*ARectCellule*/, bool AFin) {
    if (!FContenu) return false;
    if (FOptions.Contient(cSelecAvecCheck) && GetNumerosCourants().empty()) {
        ListeChoix->AffecterTableauSelection(ListeChoix->GetTableauSelection());
        NotifierSelection();
    }
    if (FContainer) FContainer->EditionEnCours(this, true);
    FEtatCreation = ReglesInteractionSelec::EtatDebutCreation(FEtatCreation);
    FContenu->SurFinRequete(this, FEtatCreation);
    bool r = false;
    // A column outside the creation chain abandons the creation without opening an editor.
    if (!Contient(FChaineCreation, AColonne)) {
        FEtatCreation = cValidationAbort;
    } else {
        try {
            int32_t ligne = -1;
            const bool editee = FContenu->Editer(this, cEditSelecNouveau, AColonne, ligne);
            FEtatCreation =
                ReglesInteractionSelec::EtatApresCreation(FChaineCreation, AColonne, editee);
            // True for a finished line and also for one that still waits for its next column.
            r = FEtatCreation != cValidationAbort;
            FContenu->SurFinRequete(this, FEtatCreation);
            // The list is refreshed and the creation reported once the chain is complete. The
            // state then goes back to its start for the following new line.
            if (FEtatCreation == cValidationOk) {
                Actualiser(true);
                if (FContainer) FContainer->RequeteTerminee(this, 0, -1);
                FEtatCreation = cValidationDebut;
            }
        } catch (Exception& E) {
            // A chain cut by a failure does not wait for its next column.
            FEtatCreation = cValidationAbort;
            r = false;
            if (!FContenu->GererExceptionRequete(GenresRequeteSelec::cCreation, E)) {
                if (AFin && FContainer) FContainer->EditionEnCours(this, false);
                throw;
            }
        }
    }
    if (AFin && FContainer) FContainer->EditionEnCours(this, false);
    return r;
}

// Deletes the current lines after two questions to the provider: whether it is allowed, with a
// refusal signalled to the user, then whether it is confirmed. When nothing is current and the
// provider raises no objection, nothing happens.
void TListeSelec::SupprimerSelection() {
    if (!FContenu) return;
    try {
        const TypeTableauLignes lignes = GetNumerosCourants();
        String message;
        if (!FContenu->AutoriserSuppression(this, lignes, message)) {
            FContenu->SignalerSuppressionImpossible(this, lignes);
        } else if (!lignes.empty() && FContenu->ConfirmerSuppression(this, lignes)) {
            FContenu->Supprimer(this, lignes);
            // INT32_MIN takes the place of a line number where no single line applies, as it does
            // for moves.
            if (FContainer) FContainer->RequeteTerminee(this, 2, INT32_MIN);
            if (FOptions.Contient(cSelecAvecCheck)) {
                const std::vector<Cardinal> grille = ListeChoix->GetTableauSelection();
                ListeChoix->ViderSelection();
                ListeChoix->AffecterTableauSelection(grille);
            }
            Actualiser(true);
        }
        // Told whether or not anything was deleted, so that the container leaves its editing state
        // when the deletion is refused or declined too.
        if (FContainer) FContainer->EditionEnCours(this, false);
    } catch (Exception& E) {
        if (FContainer) FContainer->EditionEnCours(this, false);
        if (!FContenu->GererExceptionRequete(GenresRequeteSelec::cSuppression, E)) throw;
    }
}

// Gives a row the largest of the provider's height and the heights its displayed texts need: with
// 17 from the provider and texts of 15 and 34, the row gets 34. The row must exist in the grid;
// otherwise the call does nothing.
void TListeSelec::AdapterHauteurLigne(int32_t ALigne, bool AMasquer, bool /*AMettreAJour*/) {
    if (!FContenu || !FOptions.Contient(cSelecAdapterHauteurLignes)) return;
    const int32_t rangee = GetLigneGrille(ALigne);
    if (rangee < 0 || rangee >= ListeChoix->RowCount()) return;
    int32_t hauteur = FContenu->GetHauteurLigne(this, ALigne);
    int32_t article = 0;
    FContenu->GetNumeroArticle(ALigne, article);
    TPeintresHtml& mesure = FGrille->PeintresHtml();
    for (int32_t c : FColonnes) {
        if (!EstColonneContenuAffichee(c)) continue;
        TypeOptionsAffichageCellule o = TypeOptionsAffichageCellule::Create(FGrille, ALigne, false);
        // When the provider gives no options for a cell, its text is not measured.
        if (!FContenu->GetOptionsAffichageCellule(this, c, ALigne, o)) continue;
        // The text is measured over the cell as painted: merged with its neighbours.
        TRect r = GetRectCellule(GetColonneGrille(c), rangee);
        int32_t colonne = c;
        CalculerRectFusion(ALigne, r, colonne, o, false);
        const String texte = FContenu->GetTexteCellule(this, colonne, ALigne);
        if (texte.empty() || r.Width() <= 0) continue;
        // HTML is laid out by its own engine, so its height cannot be taken from the plain text
        // measure. Both use the cell's width, on which line breaks depend.
        const int32_t h = o.FAfficherEnHtml ? mesure.HauteurHtml(r.Width(), texte)
                                            : mesure.HauteurTexte(r.Width(), texte, o.FontStyles);
        hauteur = std::max(hauteur, h);
    }
    // Tested before the list is hidden, so that a row already at its height causes no flicker.
    if (ListeChoix->GetRowHeights(rangee) == hauteur) return;
    if (AMasquer) ListeChoix->SetVisible(false);
    ListeChoix->SetRowHeights(rangee, hauteur);
    if (AMasquer) ListeChoix->SetVisible(true);
}

void TListeSelec::NotifierDefilement() {
    if (Visible() && FContenu) FContenu->SurDefilement(this);
}

// --- mouse and keys -----------------------------------------------------------------------------

bool TListeSelec::EstColonneContenuAffichee(int32_t AColonne) const {
    return Contient(FColonnesAffichees, AColonne);
}

int32_t TListeSelec::ColonneAfficheeEn(int32_t AColonneGrille) const {
    // The check column, when there is one, becomes position -1. It answers -1 like a position past
    // the last column, where GetColonneContenu would count from the end.
    const int32_t position = AColonneGrille - (FOptions.Contient(cSelecAvecCheck) ? 1 : 0);
    return position >= 0 && position < int32_t(FColonnesAffichees.size())
               ? FColonnesAffichees[size_t(position)]
               : -1;
}

// Accepts positions from either end. With 5, 8 and 9 displayed, 0 gives 5, -1 gives 9 and -3 gives
// 5, while 3 and -4 fall outside and give -1.
int32_t TListeSelec::ColonneDePosition(int32_t APosition) const {
    const int32_t n = int32_t(FColonnesAffichees.size());
    if (APosition >= n) return -1;
    if (APosition < 0) APosition += n; // counted from the end
    if (APosition < 0) return -1;
    return FColonnesAffichees[size_t(APosition)];
}

bool TListeSelec::GetCelluleAuPoint(int32_t X, int32_t Y, int32_t& ALigne, int32_t& ATitre,
                                    int32_t& AColonne, TListCoord& ACellule) {
    ACellule = ListeChoix->GetCelluleAuPoint(X, Y);
    // Outside the cells the line, title and column keep the values the caller gave them, and only
    // ACellule has been written.
    if (ACellule.X < 0 || ACellule.Y < 0) return false;
    const auto r = ReglesInteractionSelec::LigneDeRangee(ACellule.Y, NombreLignesFixes(),
                                                         FOptions.Contient(cSelecAvecLigneNouveau));
    ALigne = r.Ligne;
    ATitre = r.DecalageTitre;
    AColonne = ColonneAfficheeEn(ACellule.X);
    return true;
}

// Handles a press in order: the right click, the anchor of a range, the provider's click hook,
// then the checks. A list without checks whose selection is coloured stops after the hook, as the
// grid does the selecting itself.
void TListeSelec::ListeChoixMouseDown(TObject* /*ASender*/, TMouseButton AButton,
                                      TShiftState AShift, int32_t X, int32_t Y) {
    int32_t ligne = 0, titre = 0, colonne = -1;
    TListCoord cellule;
    if (!FContenu || !GetCelluleAuPoint(X, Y, ligne, titre, colonne, cellule)) return;
    // Kept for ListeChoixDblClick, which receives neither position nor modifier keys.
    FPointAppui = TPoint{X, Y};
    FShiftAppui = AShift;
    const TPoint point{X, Y};
    const bool shift = AShift.Contient(ssShift);
    const bool estTitre = EstLigneTitre(ligne);
    const bool donnees = ligne >= 0;
    // Without a SurClicDroit handler, a right press goes on through the same steps as a left one.
    if (AButton == mbRight && SurClicDroit && (donnees || EstLigneNouveau(ligne))) {
        SurClicDroit(this, ligne, colonne, point);
        return;
    }
    bool ancrePosee = false;
    // A press without Shift sets the anchor: pressing 2 and then Shift with 5 covers 2 to 5. With
    // Shift and no usable anchor, the pressed line becomes the anchor and ancrePosee makes this
    // press an ordinary flip.
    if (!shift || (FAncreSelection < 0 && !estTitre)) {
        FAncreSelection = ligne;
        ancrePosee = shift;
    }
    if (estTitre)
        FContenu->SurClicTitre(this, titre, colonne, point);
    else
        FContenu->SurClicCellule(this, ligne, colonne, AShift, point);
    const bool avecCheck = FOptions.Contient(cSelecAvecCheck);
    if (!avecCheck && !FOptions.Contient(cSelecSansColorierSelection)) return;
    // Forgets the first press, so that a later double press is judged on its own.
    auto finir = [this]() {
        FDebutEdition = 0;
        FClicSurListeVierge = false;
    };
    if (!avecCheck) {
        if (donnees) {
            bool s = true;
            // The answer is not used here: the grid selects nothing in this kind of list, and the
            // call lets the provider know of the press.
            FContenu->AutoriserSelection(this, ligne, colonne, s);
            return;
        }
        finir();
        return;
    }
    if (EstLigneNouveau(ligne)) return;
    const bool clicCoche = ReglesInteractionSelec::EstClicCoche(
        FOptions, colonne >= 0, colonne >= 0 && Contient(FColonnesEditables, colonne));
    if (AShift.Contient(ssDouble)) {
        if (donnees) {
            if (FOptions.Contient(cSelecEditableDoubleClic) && !clicCoche) {
                EditerCellule(ligne, colonne, GetRectCellule(cellule.X, cellule.Y), true);
            } else if (FDebutEdition != 0 && FClicSurListeVierge &&
                       FContenu->ValidationParDoubleClic(this)) {
                if (ReglesInteractionSelec::DansDelaiDoubleClic(
                        FDebutEdition, plateforme::HorlogeMs(), GetDoubleClickTime()) &&
                    EstValidable())
                    Valider();
            }
        }
        finir();
        return;
    }
    // Pressing the content of a total line checks nothing; its check column, which gives -1, still
    // reaches the code below.
    if (donnees && colonne != -1 && FContenu->EstLigneCumul(this, ligne)) {
        finir();
        return;
    }
    if (!clicCoche) {
        finir();
        return;
    }
    // In a title row, l is the title's offset and not a line number, and the branches below keep
    // the two cases apart.
    const int32_t l = estTitre ? titre : ligne;
    if (shift) {
        if (l < 0) {
            finir();
            return;
        }
        if (FAncreSelection >= 0 && !ancrePosee) {
            BasculerPlage(l);
            finir();
            return;
        }
    }
    // Read before the provider is questioned, because its answer may come with a change of the
    // line's state, which the last branch looks for.
    const TypeEtatCoche avant = GetEtatCocheEffectif(l);
    bool s = FContenu->EstSelectionnable(this, l, colonne);
    FContenu->AutoriserSelection(this, l, colonne, s);
    if (s && estTitre) {
        if (colonne == -1)
            CocheGenerale();
        else
            FContenu->SurClicTitre(this, titre, colonne, point);
    } else if (s && donnees) {
        FDebutEdition = plateforme::HorlogeMs();
        // Recorded before BasculerCoche, which fills one of the two sets.
        FClicSurListeVierge = FSelection.Nombre() == 0 && FDeselection.Nombre() == 0 &&
                              !FOptions.Contient(cSelecEditionPure);
        BasculerCoche(l, 0);
        // Leaves without calling finir, so that the time and the flag last until the second press.
        return;
    } else if (!s && avant == cEtatDecoche && donnees) {
        // The provider refused an ordinary check but put the line in a pseudo state itself. The
        // lines that may not stand beside it are then unchecked as for a normal check.
        if (EstPseudo(GetEtatCocheEffectif(l))) GererCocheUnique(l);
    }
    finir();
}

// Applies one state to the lines between the anchor and ALigne. The state is derived from the
// anchor's effective one, and the provider carries out the change. The anchor stays where it is,
// so another press with Shift starts again from the same line.
void TListeSelec::BasculerPlage(int32_t ALigne) {
    FClicSurListeVierge = false;
    const auto p = ReglesInteractionSelec::PlageBasculement(FAncreSelection, ALigne,
                                                            GetEtatCocheEffectif(FAncreSelection));
    FContenu->AppliquerEtatCoche(this, uint8_t(p.Etat), p.Lignes);
    MettreAJourSelection(true, true);
    AfficherTailleSelection();
    Invalider();
}

void TListeSelec::CocheGenerale() {
    // The present choice goes in, and the provider replaces it with the lines the general box
    // should give. A false answer leaves the choice unchanged.
    TypeTableauLignes lignes = GetNumerosSelectionnes();
    if (FOptions.Contient(cSelecSansCocheGenerale)) return;
    if (FContenu->GetLignesCocheGenerale(this, FContenu->GetEtatCocheGenerale(this), lignes))
        SetNumerosSelectionnes(lignes);
}

void TListeSelec::ListeChoixDblClick(TObject* /*ASender*/) {
    // The cell under the press that made the double click.
    if (FDebutEdition != 0) {
        // The press has already opened an editor or flipped a check, so this double click does not
        // validate.
        FDebutEdition = 0;
        return;
    }
    int32_t ligne = 0, titre = 0, colonne = -1;
    TListCoord cellule;
    if (!FContenu ||
        !GetCelluleAuPoint(FPointAppui.X, FPointAppui.Y, ligne, titre, colonne, cellule))
        return;
    // The line under the press has to be chosen, which it is not when the provider refused its
    // selection.
    if (ligne < 0 || !FSelection.Contient(ligne) || FDeselection.Contient(ligne)) return;
    // A check list validates from ListeChoixMouseDown, where the first press is known, and not
    // from here.
    if (FOptions.Contient(cSelecAvecCheck) || !EstValidable() || !FValidationParDoubleClic) return;
    if (FShiftAppui.Contient(ssShift) || FShiftAppui.Contient(ssCtrl)) return;
    // On an editable column the double click belongs to the editor.
    if (FOptions.Contient(cSelecEditableDoubleClic) &&
        Contient(FColonnesEditables, ColonneDePosition(FColonneCourante)))
        return;
    Valider();
}

void TListeSelec::ListeChoixMouseMove(TObject* /*ASender*/, TShiftState /*AShift*/, int32_t X,
                                      int32_t Y) {
    int32_t ligne = -1, titre = 0, colonne = -1;
    TListCoord cellule;
    const bool trouvee = GetCelluleAuPoint(X, Y, ligne, titre, colonne, cellule);
    // Off the hovered HTML cell: its node is no longer under the mouse.
    if (FSurvolHtml.Noeud &&
        (!trouvee || cellule.X != FCelluleSurvolHtml.X || cellule.Y != FCelluleSurvolHtml.Y))
        OublierSurvolHtml();
    if (!SurSurvol) return;
    const bool hors = !trouvee || ligne < 0 || colonne < 0;
    TCursor curseur = ListeChoix->Cursor();
    // The cursor goes in with its present value, so a handler that does not change it leaves the
    // list's cursor as it is.
    SurSurvol(this, ligne, colonne, hors, curseur);
    ListeChoix->SetCursor(curseur);
}

void TListeSelec::ListeChoixMouseLeave(TObject* /*ASender*/) {
    OublierSurvolHtml();
    if (SurSortie) SurSortie(this);
}

void TListeSelec::ListeChoixMouseUp(TObject*, TMouseButton, TShiftState, int32_t, int32_t) {}

void TListeSelec::ListeChoixKeyDown(TObject* /*ASender*/, uint16_t& AKey, TShiftState AShift) {
    // Delete is handled here under cSelecSupprSansInfoFantome; the option with the ghost goes
    // through the grid's own deletion instead, so the key does not act twice.
    if (AKey == VK_DELETE && FOptions.Contient(cSelecSupprSansInfoFantome) &&
        !FOptions.Contient(cSelecLectureSeule))
        SupprimerSelection();
    else if (AKey == VK_F2 && FOptions.Contient(cSelecEditableCrayon))
        BoutonCrayonClick(this);
    // The provider hears of the key after the frame has acted on it, so the lines may already be
    // deleted or edited.
    if (FContenu) FContenu->SurToucheEnfoncee(this, AKey, AShift);
}

// --- selection ----------------------------------------------------------------------------------

bool TListeSelec::ListeChoixSurRequeteSelection(TObject* /*ASender*/, TListCoord ACellule) {
    // An uncoloured list says yes without recording the current line and column.
    // ListeChoixSurSelection drops the highlighting afterwards.
    if (FOptions.Contient(cSelecSansColorierSelection)) return true;
    if (!FContenu) return false;
    // Recorded before the provider answers, so the current cell follows the request even when it
    // is refused.
    FLigneCourante = GetNumeroLigne(ACellule.Y);
    FColonneCourante = ACellule.X - (FOptions.Contient(cSelecAvecCheck) ? 1 : 0);
    const int32_t colonne = ColonneDePosition(FColonneCourante);
    if (colonne < 0) return false;
    bool r = FContenu->EstSelectionnable(this, FLigneCourante, colonne);
    // The sign bit of GetKeyState tells that the key is held down.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    // When Shift extends a multiple selection in a list without checks, EstSelectionnable decides
    // alone and AutoriserSelection is not called.
    if (!(shift && FOptions.Contient(cSelecAvecMultiSelection) &&
          !FOptions.Contient(cSelecAvecCheck)))
        FContenu->AutoriserSelection(this, FLigneCourante, colonne, r);
    return r;
}

// Carries the grid's highlighting over to FSelection. The modes that do not choose lines this way
// leave early: uncoloured lists clear the highlighting, and lists with both selection and checks
// report it without touching the checks.
void TListeSelec::ListeChoixSurSelection(TObject* /*ASender*/) {
    // Clearing or selecting lines below can raise this event again. The flag stops that second
    // entry, and the small struct lowers it on every way out, exceptions included.
    if (!FContenu || FSelectionEnCours) return;
    FSelectionEnCours = true;
    struct TFin {
        bool& F;
        ~TFin() { F = false; }
    } fin{FSelectionEnCours};
    FContenu->SurChangementSelection(this);
    if (FOptions.Contient(cSelecSansColorierSelection)) {
        ListeChoix->ViderSelection();
        return;
    }
    if (FAvecSelectionEtCoche) {
        ActualiserBoutons();
        NotifierSelection();
        return;
    }
    FCellulesSelectionnees.clear();
    if (ListeChoix->Options().Contient(goCellSelect))
        for (const TListCoord& c : FGrille->CellsSelection()) {
            const int32_t ligne = GetNumeroLigne(c.Y);
            // Cells of title rows and of the new line are highlighted like others but are not kept
            // as a choice.
            if (ligne >= 0 && ligne < FNombreLignes)
                FCellulesSelectionnees.push_back(
                    TypeCoordListeSelec::Create(GetColonneContenu(c.X), ligne));
        }
    // Copied before the sets are emptied: the comparison below needs it to tell an addition from a
    // removal.
    const TypeTableauLignes anciennes = GetNumerosSelectionnes();
    FSelection.Vider();
    FDeselection.Vider();
    if (FCellulesSelectionnees.empty())
        for (Cardinal l : ListeChoix->GetTableauSelection())
            if (int32_t(l) - 1 < FNombreLignes) FSelection.Ajouter(int32_t(l) - 1);
    const bool ajout =
        ReglesInteractionSelec::EstAjoutSelection(anciennes, GetNumerosSelectionnes());
    if (MettreAJourSelection(ajout, false)) ActualiserApresDelai();
}

void TListeSelec::ActualiserApresDelai() {
    // The pause lets a second click of a multi-line double click arrive before the refresh;
    // it runs on the frame's timer, never blocking the loop.
    const uint32_t delai =
        OptionsLibrairiesCourantes.GuiKorva.DelaiEditabiliteDoubleClicMultilignes;
    // With no delay set, the refresh takes place at once and no timer is created.
    if (delai == 0) {
        Actualiser(true);
        return;
    }
    if (!FTimerActualisation) {
        FTimerActualisation = Creer<TTimer>(this);
        FTimerActualisation->SetEnabled(false);
        FTimerActualisation->SetOnTimer([this](TObject*) {
            FTimerActualisation->SetEnabled(false);
            // The provider may have been detached while the timer was running.
            if (FContenu) Actualiser(true);
        });
    }
    // Switching the timer off and on starts the wait again, so several changes in a row lead to
    // one refresh, after the last of them.
    FTimerActualisation->SetEnabled(false);
    FTimerActualisation->SetInterval(delai);
    FTimerActualisation->SetEnabled(true);
}

void TListeSelec::ListeChoixSelectKind(TObject* /*ASender*/, int32_t ACol, int32_t ARow,
                                       TypeCellSelectKind& AGenre) {
    if (!FContenu) return;
    const int32_t ligne = GetNumeroLigne(ARow);
    const int32_t position = ACol - (FOptions.Contient(cSelecAvecCheck) ? 1 : 0);
    if (ligne <= 0 || position < 0 || position >= int32_t(FColonnesAffichees.size())) return;
    FContenu->GetGenreSelectionCellule(this, FColonnesAffichees[size_t(position)], ligne, AGenre);
}

void TListeSelec::ListeChoixSurRequeteSelectionBloc(TObject* /*ASender*/) {}

bool TListeSelec::ListeChoixSurRequeteModification(TObject* /*ASender*/, TListCoord ACellule) {
    const int32_t position = ACellule.X - (FOptions.Contient(cSelecAvecCheck) ? 1 : 0);
    // The check column and positions past the last column raise no objection; the rule on editable
    // cells concerns content columns.
    if (position < 0 || position >= int32_t(FColonnesAffichees.size())) return true;
    return EstCelluleEditable(FColonnesAffichees[size_t(position)], GetNumeroLigne(ACellule.Y));
}

bool TListeSelec::ListeChoixSurRequeteCreation(TObject* /*ASender*/, TListCoord ACellule) {
    if (FOptions.Contient(cSelecLectureSeule) || !FContenu) return false;
    return FContenu->AutoriserCreation(this, ACellule);
}

bool TListeSelec::ListeChoixSurRequeteSuppression(TObject* /*ASender*/, TListCoord /*ACellule*/) {
    if (FOptions.Contient(cSelecLectureSeule) || !FContenu) return false;
    // Emptied at each request, because ListeChoixDragTitle uses the last message as a caption.
    FMessageSuppression.clear();
    return FContenu->AutoriserSuppression(this, GetNumerosCourants(), FMessageSuppression);
}

void TListeSelec::ListeChoixSurSuppression(TObject* /*ASender*/) {
    if (!FOptions.Contient(cSelecLectureSeule)) SupprimerSelection();
}

void TListeSelec::ListeChoixSurTerminerEdition(TObject* /*ASender*/) {
    if (FContainer) FContainer->EditionEnCours(this, false);
    ListeChoix->MontrerSelection();
}

void TListeSelec::BoutonPoubelleClick(TObject* /*ASender*/) {
    if (!FOptions.Contient(cSelecLectureSeule)) SupprimerSelection();
}

// --- moves --------------------------------------------------------------------------------------

void TListeSelec::EchangerLignes(int32_t AOrigine, int32_t ADestination, int32_t ANouvelle) {
    ReglesInteractionSelec::EchangerAppartenance(FSelection, AOrigine, ADestination);
    ReglesInteractionSelec::EchangerAppartenance(FDeselection, AOrigine, ADestination);
    ListeChoix->ViderSelection();
    ListeChoix->SelectionnerLigne(Cardinal(ANouvelle + 1));
}

void TListeSelec::BoutonFlecheClick(TObject* /*ASender*/, int32_t ATag) {
    if (FColonnesAffichees.empty() || !FContenu) return;
    const std::vector<Cardinal> grille = ListeChoix->GetTableauSelection();
    if (grille.empty()) return;
    // When several lines are highlighted, the first one is the one that moves.
    const int32_t ligne = int32_t(grille.front()) - 1;
    const TypeCoordListeSelec de = TypeCoordListeSelec::Create(FColonnesAffichees.front(), ligne);
    int32_t precedent = ligne - 1, suivant = ligne + 1;
    // The adjacent numbers are a starting value that the provider may replace, for instance when
    // the line to trade places with is further away.
    FContenu->GetVoisins(this, ligne, precedent, suivant);
    const TypeCoordListeSelec vers =
        TypeCoordListeSelec::Create(de.Colonne, ATag <= 0 ? precedent : suivant);
    // A negative answer leaves the sets and the highlighting alone. The list is refreshed and the
    // container told in either case.
    const int32_t c = FContenu->Deplacer(this, de, vers);
    if (c >= 0) EchangerLignes(de.Rang, vers.Rang, c);
    Actualiser(true);
    if (FContainer) FContainer->RequeteTerminee(this, 3, INT32_MIN);
}

void TListeSelec::ListeChoixEtatBoutonsFleches(TObject* /*ASender*/, bool& ABas, bool& AHaut) {
    ABas = false;
    AHaut = false;
    if (FColonnesAffichees.empty() || !FContenu || !FOptions.Contient(cSelecAvecBoutonsFleches))
        return;
    const std::vector<Cardinal> grille = ListeChoix->GetTableauSelection();
    // The buttons stay off unless exactly one line is highlighted, since a move applies to one
    // line.
    if (grille.size() != 1) return;
    const int32_t ligne = int32_t(grille.front()) - 1;
    int32_t precedent = ligne - 1, suivant = ligne + 1;
    FContenu->GetVoisins(this, ligne, precedent, suivant);
    // While a search hides rows, the next visible row need not be the neighbour in the content, so
    // both buttons are off.
    const bool recherche = ListeChoix->RechercheAffichee();
    const int32_t colonne = FColonnesAffichees.front();
    const auto coord = [colonne](int32_t l) { return TypeCoordListeSelec::Create(colonne, l); };
    // A line can go down when it is not the last, has a neighbour other than -1 on that side and
    // the provider accepts the exchange. The upward test below mirrors this one.
    ABas = !recherche && ligne < FNombreLignes - 1 && suivant != -1 &&
           FContenu->AccepterDepot(this, coord(ligne), coord(suivant), true);
    AHaut = !recherche && ligne > 0 && precedent != -1 &&
            FContenu->AccepterDepot(this, coord(ligne), coord(precedent), true);
}

// --- drag and drop ------------------------------------------------------------------------------

TypeCoordListeSelec TListeSelec::CoordDeCellule(TListCoord ACellule) {
    // A cell of -1 and -1 lies outside the grid's cells. It is taken as the place after the last
    // line, which has the number FNombreLignes, and as column 0.
    if (ACellule.X == -1 && ACellule.Y == -1) return TypeCoordListeSelec::Create(0, FNombreLignes);
    return TypeCoordListeSelec::Create(ColonneAfficheeEn(ACellule.X), GetNumeroLigne(ACellule.Y));
}

bool TListeSelec::ListeChoixDragCreate(TObject* /*ASender*/, TListCoord AOrigine,
                                       TObject* AObjetGlisser) {
    // With both options the drag is a reordering that the frame handles itself, so the provider is
    // not asked for permission here. It still accepts or refuses the target in
    // ListeChoixDragInfos.
    if (FOptions.Contient(cSelecDropAvecInfoFantome) &&
        FOptions.Contient(cSelecAvecBoutonsFleches)) {
        if (FContainer) FContainer->EditionEnCours(this, true);
        return true;
    }
    return FContenu && FContenu->AutoriserGlisser(this, AObjetGlisser, CoordDeCellule(AOrigine));
}

void TListeSelec::ListeChoixDragInfos(TObject* /*ASender*/, int32_t AInfosGlisser, int32_t AEtat,
                                      TListCoord AOrigine, TListCoord ADestination) {
    if (!FContenu) return;
    const TypeCoordListeSelec de = CoordDeCellule(AOrigine), vers = CoordDeCellule(ADestination);
    // Started afresh at each step of the drag, so that the answer for one target does not carry
    // over to the next. It is filled before SurGlisser and read after it.
    FInfosGlisser = {};
    FInfosGlisser.Accepte = FContenu->AccepterDepot(this, de, vers, true);
    if (FOptions.Contient(cSelecDropAvecInfoFantome) &&
        FOptions.Contient(cSelecAvecBoutonsFleches)) {
        FInfosGlisser.ChangerPosition = true;
        // A target above the dragged line is marked on its top edge and one below on its bottom
        // edge: dragging 5 over 2 gives 2, and dragging 2 over 5 gives 1.
        FInfosGlisser.LigneSuperposee = vers.Rang < de.Rang ? 2 : 1;
    }
    FContenu->SurGlisser(this, AInfosGlisser, AEtat, de, vers);
    // The grid reads the answer on the drag object.
    if (TDragControlKorva* objet = ListeChoix->ObjetGlisserEnCours()) {
        objet->SetAcceptDrag(FInfosGlisser.Accepte);
        if (FInfosGlisser.ChangerPosition) {
            objet->SetLookDragAction(dlaChangerPosition);
            objet->OverlayLine = FInfosGlisser.LigneSuperposee == 2   ? dlpTop
                                 : FInfosGlisser.LigneSuperposee == 1 ? dlpBottom
                                                                      : dlpNone;
        }
    }
}

void TListeSelec::ListeChoixOnDropInfos(TObject* /*ASender*/, int32_t AInfosGlisser,
                                        TDropTargetInfo ACible, TListCoord AOrigine,
                                        TListCoord ADestination) {
    if (!FContenu) return;
    const TypeCoordListeSelec de = CoordDeCellule(AOrigine), vers = CoordDeCellule(ADestination);
    // The acceptance is asked for again at the drop instead of reusing the answer given while
    // dragging.
    if (ACible == dtiExchangePos && FContenu->AccepterDepot(this, de, vers, true)) {
        const int32_t c = FContenu->Deplacer(this, de, vers);
        if (c >= 0) EchangerLignes(de.Rang, vers.Rang, c);
        if (FContainer) FContainer->EditionEnCours(this, false);
        Actualiser(true);
        if (FContainer) FContainer->RequeteTerminee(this, 3, INT32_MIN);
    }
    // Called for an exchange that has just been made as well as for other drops.
    FContenu->SurDeposer(this, AInfosGlisser, ACible, de, vers);
}

String TListeSelec::ListeChoixDragTitle(TObject* /*ASender*/, int32_t ACol, int32_t ARow) {
    // The caption comes from the provider first, then from the message of the last deletion
    // request, then from the general word.
    String titre =
        FContenu ? FContenu->GetTitreGlisser(this, CoordDeCellule({ACol, ARow})) : String();
    if (titre.empty()) titre = FMessageSuppression;
    if (titre.empty()) titre = RS_Selection;
    return titre;
}

// --- grouping and sorting -----------------------------------------------------------------------

void TListeSelec::ComboBoxTriChange(TObject* /*ASender*/) {
    if (!FContenu) return;
    // The handler runs between the two provider calls, so the provider sees the state both before
    // and after the grouping changes.
    FContenu->AvantChangementRegroupement(this);
    if (SurChangementRegroupement) SurChangementRegroupement(this, ComboBoxTri->ItemIndex());
    FContenu->ApresChangementRegroupement(this);
    if (FOptions.Contient(cSelecAvecCheck) && !GetNumerosCourants().empty() &&
        !ListeChoix->GetTableauSelection().empty())
        ListeChoix->ViderSelection();
    Rafraichir();
    ListeChoix->Invalidate();
}

void TListeSelec::ListeChoixSurAutoriserTri(TObject* /*ASender*/, int32_t X, int32_t Y,
                                            const String& ACle, bool& AAutorise) {
    if (ACle == NomColonneCheck) {
        AAutorise = false;
        return;
    }
    AAutorise = FContenu && FContenu->AutoriserTri(this, GetColonneDeNom(ACle), TPoint{X, Y});
}

void TListeSelec::ListeChoixSurTrierColonnes(TObject* /*ASender*/,
                                             const std::vector<int32_t>& ACles) {
    if (!FContenu) return;
    for (int32_t cle : ACles) {
        TCurseurTri* curseur = ListeChoix->GetCurseurTri(cle);
        if (!curseur) continue;
        const int32_t rang =
            ListeChoix->GetRangColonne(ListeChoix->GetNomColonne(curseur->NumeroColonne()));
        // Ranks count from 1, and the check column takes rank 1 when it is there: rank 3 is
        // position 1 with checks and position 2 without.
        const int32_t position = rang - (FOptions.Contient(cSelecAvecCheck) ? 2 : 1);
        int32_t& colonne = cle == 1 ? FColonneTri1 : FColonneTri2;
        // A cursor placed on something other than a content column does not change the key; it is
        // put back on the column that key already had.
        if (position >= 0 && position < int32_t(FColonnes.size()))
            colonne = FColonnes[size_t(position)];
        else if (colonne >= 0)
            ListeChoix->SetNomColonneTri(cle, GetNomColonne(colonne));
    }
    FContenu->Trier(this, FColonneTri1, FColonneTri2);
    Actualiser(true);
}

// Finds the line for a typed text. The provider may answer itself; an answer of -2 asks for the
// search made here.
int32_t TListeSelec::ListeChoixSurParseur(TObject* /*ASender*/, const String& ATexte) {
    if (FOptions.Contient(cSelecSansParseur) || FNombreLignes <= 0 || ATexte.empty() || !FContenu)
        return -1;
    int32_t r = FContenu->ChercherLigne(this, ATexte);
    if (r == -2) {
        // The sorted column is searched because the loop relies on its order; without a sort it
        // falls back to the first displayed column.
        const int32_t colonne = FColonneTri1 >= 0            ? FColonneTri1
                                : FColonnesAffichees.empty() ? -1
                                                             : FColonnesAffichees.front();
        r = -1;
        int32_t derniere = -1;
        for (int32_t n = 0; n < FNombreLignes; ++n) {
            if (!FContenu->EstLigneRecherchable(this, n)) continue;
            derniere = n;
            Integer comparaison = 0;
            Comparaisons_TypesCommuns::ComparerChainesSansCasse(
                FContenu->GetTexteRecherche(this, colonne, n), ATexte, comparaison);
            // Stops at the first text that is not before the typed one. Over apple, pear and plum,
            // "pe" stops at pear, and "z" finds nothing and falls back to plum, the last
            // searchable line.
            if (comparaison >= 0) {
                r = n;
                break;
            }
        }
        if (r < 0) r = derniere;
    }
    if (r < 0) return r;
    if (!FOptions.Contient(cSelecAvecCheck)) return r + 1;
    FContenu->SurLigneTrouvee(this, r);
    return r;
}

// --- hints and labels ---------------------------------------------------------------------------

String TListeSelec::ListeChoixSurAccederHint(TObject* /*ASender*/, int32_t /*AColonne*/,
                                             int32_t ALigne, const String& ANomColonne,
                                             int32_t& ADecalage) {
    ADecalage = 0;
    if (!FContenu) return String();
    // The list counts columns and lines from 1.
    const int32_t ligne = ALigne - 1;
    const int32_t colonne = ANomColonne == NomColonneCheck ? -1 : GetColonneDeNom(ANomColonne);
    if (colonne != -1 && !EstColonneContenuAffichee(colonne)) return String();
    bool force = false;
    const String hint = FContenu->GetHintCellule(this, colonne, ligne, force);
    if (hint.empty()) return hint;
    const int32_t rangee = GetLigneGrille(ligne);
    const int32_t g = colonne == -1 ? 0 : GetColonneGrille(colonne);
    // There is no cell to measure, so whether the text fits cannot be known: a forced hint is
    // given and an ordinary one is dropped.
    if (g < 0 || g >= ListeChoix->ColCount() || rangee < 0 || rangee >= ListeChoix->RowCount())
        return force ? hint : String();
    // The cell as painted: merged with its neighbours, HTML or not.
    TypeOptionsAffichageCellule o = TypeOptionsAffichageCellule::Create(FGrille, ligne, false);
    const bool options = FContenu->GetOptionsAffichageCellule(this, colonne, ligne, o);
    const bool html = options && o.FAfficherEnHtml;
    TRect r = GetRectCellule(g, rangee);
    const int32_t gauche = r.Left;
    int32_t origine = colonne;
    if (options && colonne != -1) CalculerRectFusion(ligne, r, origine, o, false);
    // How far the painted cell starts from the cell asked about: a merged area starting at 40 for
    // a cell at 100 gives -60.
    ADecalage = r.Left - gauche;
    const String texte = html ? KtHTMLUtils::MarquerHtml(hint, -1) : hint;
    // A forced hint is shown even when the cell already displays the whole text.
    if (force) return texte;
    // An ordinary hint that fits in its cell would repeat what is on screen, so it is dropped.
    // Without a canvas nothing can be measured, and the hint is kept.
    bool tient = false;
    if (html) {
        tient = FGrille->PeintresHtml().HauteurHtml(r.Width(), hint) <=
                ListeChoix->GetRowHeights(rangee);
    } else if (TCanvas* canvas = ListeChoix->GetCanvas()) {
        tient = canvas->TextWidth(hint) + KtControlsUtils::DpiEcran(8) <= r.Width();
    }
    return tient ? String() : texte;
}

bool TListeSelec::ListeChoixSurForcerHint(TObject* /*ASender*/, int32_t ALigne,
                                          const String& ANomColonne) {
    if (!FContenu) return false;
    // The list counts lines from 1.
    bool force = false;
    FContenu->GetHintCellule(this,
                             ANomColonne == NomColonneCheck ? -1 : GetColonneDeNom(ANomColonne),
                             ALigne - 1, force);
    return force;
}

String TListeSelec::ListeChoixHintTitre(TObject* /*ASender*/, int32_t ACol, int32_t ARow) {
    const int32_t position = ACol - (FOptions.Contient(cSelecAvecCheck) ? 1 : 0);
    if (!FContenu || position < 0 || position >= int32_t(FColonnesAffichees.size()))
        return String();
    const auto r = ReglesInteractionSelec::LigneDeRangee(ARow, NombreLignesFixes(),
                                                         FOptions.Contient(cSelecAvecLigneNouveau));
    return FContenu->GetHintTitre(this, FColonnesAffichees[size_t(position)], r.DecalageTitre);
}

// Mixed and pseudo states count as checked here, and therefore in the figure and the colour of the
// selection label.
TypeTableauLignes TListeSelec::GetLignesCocheesEffectives() {
    return GetLignesDEtatsCoches(
        TypeEtatsCoche{cEtatCoche, cEtatMixte, cEtatPseudoCoche, cEtatPseudoMixte});
}

String TListeSelec::GetLibelleSelectionAvecCheck() {
    return FormaterEntierMilliers(int32_t(GetLignesCocheesEffectives().size()));
}

void TListeSelec::ListeChoixSurAfficherInfos(TObject* /*ASender*/) {
    if (!FContenu) return;
    TInfosLibelle* extraction = ListeChoix->LibelleExtraction();
    TInfosLibelle* selection = ListeChoix->LibelleSelection();
    // The automatic state also serves as a mark that the label has not been taken over yet. Once a
    // text is found the mark is lowered, and this block is skipped until AffecterContenu raises it
    // again.
    if (extraction && extraction->Visible() && extraction->Automatique()) {
        TexteLibelleExtraction = FContenu->FTexteLibelleExtraction;
        if (TexteLibelleExtraction) extraction->SetAutomatique(false);
    }
    const bool avecCheck = FOptions.Contient(cSelecAvecCheck);
    if (selection && selection->Visible() && selection->Automatique()) {
        TexteLibelleSelection = FContenu->FTexteLibelleSelection;
        if (TexteLibelleSelection) {
            selection->SetAutomatique(false);
        } else if (avecCheck) {
            // A check list has no useful highlighting to count, so the frame supplies the number
            // of checked lines when the provider has no text.
            TexteLibelleSelection = [this]() { return GetLibelleSelectionAvecCheck(); };
            selection->SetAutomatique(false);
        }
    }
    if (extraction && TexteLibelleExtraction) {
        // The text functions run again at each refresh of the labels, so the captions follow the
        // present lines.
        extraction->SetCaption(TexteLibelleExtraction());
        if (HintLibelleExtraction) extraction->SetHint(HintLibelleExtraction());
    }
    if (TexteZoneLibre) ListeChoix->GetZoneLibre()->SetCaption(TexteZoneLibre());
    if (selection && TexteLibelleSelection) selection->SetCaption(TexteLibelleSelection());
    if (selection && avecCheck) ColorerLibelleSelection(selection);
}

void TListeSelec::ColorerLibelleSelection(TInfosLibelle* ALibelle) {
    const bool aucune = GetLignesCocheesEffectives().empty();
    ALibelle->SetCustomColor(aucune ? clGray : KtJeuxCouleurs::CouleurSelection());
}

// --- cumul lines and levels ---------------------------------------------------------------------

void TListeSelec::ListeChoixBoutonCumulClick(TObject* /*ASender*/, uint32_t ANumero,
                                             TypeBoutonCumul ABouton, const TRect& ABounds) {
    if (!FContenu) return;
    int32_t ligne = 0;
    // The grid's numbers are not content lines; the provider makes the conversion before it
    // receives the click.
    FContenu->GetLigneDeNumero(int32_t(ANumero), ligne);
    FContenu->SurBoutonCumul(this, ligne, ABouton, ABounds);
}

String TListeSelec::ListeChoixBoutonCumulHint(uint32_t ANumero, TypeBoutonCumul ABouton) {
    if (!FContenu) return String();
    int32_t ligne = 0;
    FContenu->GetLigneDeNumero(int32_t(ANumero), ligne);
    return FContenu->GetHintBoutonCumul(this, ligne, ABouton);
}

void TListeSelec::ListeChoixBoutonDeploiementClick(TObject* /*ASender*/) {
    if (FContenu) FContenu->SurBoutonDeploiement(this, ListeChoix->GetNiveauCourant());
}

void TListeSelec::ListeChoixSurDeploiement(TObject* ASender, bool ADeployer) {
    if (!FContenu) return;
    // Read before the levels change. It is restored at the end if that row still exists, so that
    // opening or closing a level does not make the list jump.
    const int32_t haut = ListeChoix->GetTopRow();
    FContenu->Deployer(this, ASender, ADeployer);
    // Opening or closing levels changes the number of lines, which the heights and the refresh
    // below depend on.
    FNombreLignes = FContenu->GetNombreLignes(this);
    AdapterHauteursLignes();
    Rafraichir();
    if (haut < ListeChoix->RowCount()) ListeChoix->SetTopRow(haut);
}

void TListeSelec::ListeChoixHtmlBeforeBrowse(TObject* /*ASender*/, int32_t ACol, int32_t ARow,
                                             const String& AHRef, bool& AExecuter) {
    if (FContenu)
        FContenu->SurHtmlBeforeBrowse(this, CoordDeCellule({ACol, ARow}).Colonne,
                                      GetNumeroLigne(ARow), AHRef, AExecuter);
}

void TListeSelec::ListeChoixHtmlNodeMouseMove(TObject* /*ASender*/, int32_t ACol, int32_t ARow,
                                              TAbstractInfoColonne* /*AInfoColonne*/,
                                              const std::vector<THtmlBlock*>& ABlocs,
                                              const std::vector<THtmlInLine*>& AEnLigne) {
    // The innermost node under the mouse: an inline before its block.
    THtmlContent* noeud = !AEnLigne.empty() ? static_cast<THtmlContent*>(AEnLigne.back())
                          : !ABlocs.empty() ? static_cast<THtmlContent*>(ABlocs.back())
                                            : nullptr;
    TypeSurvolHtml survol;
    if (noeud) {
        survol.Document = dynamic_cast<THtmlDocument*>(noeud->Document());
        // A node whose document is not a THtmlDocument is not kept, as no tree generation could be
        // recorded with it.
        survol.Noeud = survol.Document ? noeud : nullptr;
    }
    if (!survol.Noeud) {
        OublierSurvolHtml();
        return;
    }
    // The mouse moving within the same node changes nothing, and a repaint at each move is
    // avoided.
    if (survol.Noeud == FSurvolHtml.Noeud && survol.Document == FSurvolHtml.Document) return;
    SetSurvolHtml(survol);
    FCelluleSurvolHtml = TListCoord{ACol, ARow};
    ListeChoix->Invalidate();
}

void TListeSelec::SetSurvolHtml(const TypeSurvolHtml& ASurvol) {
    FSurvolHtml = ASurvol;
    // A generation left at 0 is read from the document. It travels with the node to the column
    // infos, because a node pointer is worth no more than the tree it came from.
    if (ASurvol.Document && ASurvol.Generation == 0)
        FSurvolHtml.Generation = ASurvol.Document->GenerationArbre();
}

void TListeSelec::OublierSurvolHtml() {
    if (!FSurvolHtml.Noeud && !FSurvolHtml.Document) return;
    FSurvolHtml = {};
    FCelluleSurvolHtml = TListCoord{-1, -1};
    ListeChoix->Invalidate();
}

// Forgets the cells' click zones and the hovered node. Unlike OublierSurvolHtml it asks for no
// repaint; Construire and Actualiser refresh the list themselves.
void TListeSelec::OublierControlesCellules() {
    ViderZonesClic();
    FSurvolHtml = {};
    FCelluleSurvolHtml = TListCoord{-1, -1};
}

void TListeSelec::ListeChoixHtmlNodeMouseUp(TObject* /*ASender*/, int32_t ACol, int32_t ARow,
                                            TAbstractInfoColonne* AInfoColonne,
                                            const std::vector<THtmlBlock*>& ABlocs,
                                            const std::vector<THtmlInLine*>& AEnLigne) {
    if (FContenu)
        FContenu->SurHtmlNodeMouseUp(this, CoordDeCellule({ACol, ARow}).Colonne,
                                     GetNumeroLigne(ARow), AInfoColonne, ABlocs, AEnLigne);
}

void TListeSelec::SetSurMenuContextuel(
    std::function<void(TPopupMenu*, TListeSelec*, const TypeTableauLignes&)> AHandler) {
    SurMenuContextuel = std::move(AHandler);
}

void TListeSelec::MenuContextuelRempli(TPopupMenu* AMenu) {
    if (SurMenuContextuel) SurMenuContextuel(AMenu, this, GetNumerosCourants());
}

// --- columns changed by the user ----------------------------------------------------------------

int32_t TListeSelec::ListeChoixActionPersoColonne(TObject* /*ASender*/, bool AFlag) {
    // Answers 1 without touching anything when the columns are not manual or AFlag is set, and 0
    // after the declared widths have been restored.
    if (!FOptions.Contient(cSelecAvecColonnesManuelles) || AFlag) return 1;
    for (int32_t c : FColonnesAffichees) {
        FLargeursCourantes[c] = KtControlsUtils::DpiEcran(FLargeursDeclarees[c]);
        ListeChoix->SetLargeurColonneParNom(FNomsColonnes[c], std::abs(FLargeursCourantes[c]));
    }
    return 0;
}

void TListeSelec::ListeChoixCalcColWidth(TObject* /*ASender*/, int32_t ACol, int32_t& /*ALargeur*/,
                                         bool& AAccepte) {
    // The row has no importance here. The check column gives -1 and is refused.
    const int32_t colonne = CoordDeCellule({ACol, 0}).Colonne;
    AAccepte = colonne >= 0 && FContenu && FContenu->AutoriserLargeurAuto(colonne);
}

bool TListeSelec::ListeChoixSurAutoriserDeplacementColonne(TObject* /*ASender*/, int32_t ADe,
                                                           int32_t AVers) {
    // The check column stays in first place: it cannot be moved, and nothing can be dropped in its
    // position.
    return !(FOptions.Contient(cSelecAvecCheck) && (ADe == 0 || AVers == 0));
}

void TListeSelec::ListeChoixSurAutoriserChangerTailleColonne(TObject* /*ASender*/, int32_t ACol,
                                                             bool& AAccepte) {
    const int32_t colonne = CoordDeCellule({ACol, 0}).Colonne;
    // A negative declared width marks a column whose size is fixed; its absolute value is the
    // size.
    AAccepte = colonne >= 0 && GetLargeurDeclaree(colonne) >= 0;
}

void TListeSelec::ListeChoixColonneDeplacee(TObject* /*ASender*/, int32_t /*ADe*/,
                                            int32_t /*AVers*/) {
    // The list's order of the content columns, by their names.
    std::vector<std::pair<int32_t, int32_t>> rangs;
    for (int32_t c : FColonnes)
        rangs.emplace_back(ListeChoix->GetRangColonne(FNomsColonnes[c]), c);
    // A stable sort keeps the former order between columns that have the same rank.
    std::stable_sort(rangs.begin(), rangs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    TypeTableauLignes colonnes, affichees;
    for (const auto& [rang, c] : rangs) {
        colonnes.push_back(c);
        if (EstColonneContenuAffichee(c)) affichees.push_back(c);
    }
    // Both lists take the new order, since positions in the grid are found through
    // FColonnesAffichees and ranks through FColonnes. The fitting below comes after them for that
    // reason.
    FColonnes = colonnes;
    FColonnesAffichees = affichees;
    if (SurOrdreColonnes) SurOrdreColonnes(this, FColonnesAffichees);
    DoPostResize();
    if (SurColonnesModifiees) SurColonnesModifiees(this);
}

void TListeSelec::ListeChoixLargeursColonnesChangees(TObject* /*ASender*/) {
    if (FColonnesAffichees.empty()) return;
    // Added up before the loop below replaces the widths, as the last column is then worked out
    // from the former total.
    int64_t ancienTotal = 0;
    for (int32_t c : FColonnesAffichees)
        ancienTotal += std::abs(FLargeursCourantes[c]);
    for (int32_t c : FColonnesAffichees) {
        const int32_t l = ListeChoix->GetLargeurColonneParNom(FNomsColonnes[c]);
        // The sign is kept because it marks a fixed column: one recorded as -80 and now 95 wide
        // becomes -95.
        FLargeursCourantes[c] = FLargeursCourantes[c] < 0 ? -l : l;
    }
    if (FOptions.Contient(cSansAjusterLargeurAuto)) {
        Rafraichir();
    } else {
        const int32_t derniere = FColonnesAffichees.back();
        int64_t autres = 0;
        for (size_t i = 0; i + 1 < FColonnesAffichees.size(); ++i)
            autres += std::abs(FLargeursCourantes[FColonnesAffichees[i]]);
        // The last column absorbs the change: its width is worked out from the former total and
        // from what the other columns now take.
        const auto r = ReglesInteractionSelec::LargeurDerniereColonne(
            ancienTotal, autres, std::abs(FLargeursCourantes[derniere]));
        FLargeursCourantes[derniere] = FLargeursCourantes[derniere] < 0 ? -r.Largeur : r.Largeur;
        ListeChoix->SetLargeurColonneParNom(FNomsColonnes[derniere], r.Largeur);
        if (r.Rafraichir) Rafraichir();
    }
    if (SurColonnesModifiees) SurColonnesModifiees(this);
}

// --- scrolling ----------------------------------------------------------------------------------

void TListeSelec::DemarrerDefilement(uint32_t AIntervalle) {
    // The first call of a scroll tells the provider and starts the timer. Later calls change the
    // interval alone, so the provider hears of the start and of the end, but not of each step.
    if (!FDefilementEnCours) {
        NotifierDefilement();
        FDefilementEnCours = true;
        FTimerDefilement->SetEnabled(true);
    }
    FTimerDefilement->SetInterval(AIntervalle);
}

// The end of a scroll: the list is repainted, the provider is told through the same call as at the
// start, and the next scroll counts as a new one.
void TListeSelec::FinirDefilement() {
    ListeChoix->Invalidate();
    NotifierDefilement();
    FTimerDefilement->SetEnabled(false);
    FDefilementEnCours = false;
}

void TListeSelec::ListeChoixOnBeforeScroll(TObject* /*ASender*/) {
    DemarrerDefilement(500);
}

void TListeSelec::ListeChoixPreTopLeftChanged(TObject* /*ASender*/, TListCoord, TListCoord) {
    // Shorter than the 500 used when a scroll begins: once the rows really move, the end is
    // declared sooner.
    DemarrerDefilement(50);
}

void TListeSelec::ListeChoixScrollBarMouseUp(TObject* /*ASender*/) {
    FinirDefilement();
}

void TListeSelec::OnTimeoutScroll(TObject* /*ASender*/) {
    FinirDefilement();
}

void TListeSelec::ListeChoixRowHeightsChanged(TObject* /*ASender*/) {
    // Changed heights move the cells just as a scroll does, so the provider is told in the same
    // way.
    NotifierDefilement();
}

// Extends ARect to the merged area of a cell and puts in AColonne the column whose content fills
// it. The horizontal and vertical extents are treated separately. The answer is false when columns
// are to be merged but none of their runs contains the cell.
bool TListeSelec::CalculerRectFusion(int32_t ALigne, TRect& ARect, int32_t& AColonne,
                                     const TypeOptionsAffichageCellule& AOptions, bool ADecalage) {
    const int32_t rangee = GetLigneGrille(ALigne);
    if (AOptions.FusionLigneEntiere) {
        const TRect ligne = GetRectLigne(ALigne);
        // An empty line rectangle would wipe out the cell, so ARect then keeps its sides.
        if (ligne.Right > ligne.Left) {
            ARect.Left = ligne.Left;
            ARect.Right = ligne.Right;
        }
        if (!FColonnesAffichees.empty()) AColonne = FColonnesAffichees.front();
    } else if (!AOptions.ColsContenuAFusionner.empty()) {
        const int32_t gauche = ARect.Left + (ADecalage ? 1 : 0);
        bool trouve = false;
        for (const TRect& r :
             GetRectsColonnesFusionnees(AOptions.ColsContenuAFusionner, rangee, rangee)) {
            // The left edge of the cell decides which run it belongs to; the right edge of a run
            // is excluded, so a cell that starts there is not taken in.
            if (gauche < r.Left || gauche >= r.Right) continue;
            ARect.Left = r.Left;
            ARect.Right = r.Right;
            // The content column where the run starts.
            for (int32_t c : AOptions.ColsContenuAFusionner)
                if (EstColonneContenuAffichee(c) &&
                    GetRectCellule(GetColonneGrille(c), rangee).Left == r.Left) {
                    AColonne = c;
                    break;
                }
            trouve = true;
            break;
        }
        // The cell is not part of the merge: both its rectangle and its column are left as they
        // came.
        if (!trouve) return false;
    }
    const TypeLignesFusion& lignes = AOptions.RowsViewAFusionner;
    // Equal bounds mean no vertical merge. Otherwise the lines may come in either order: 7 and 5
    // give the same area as 5 and 7.
    if (lignes.Premiere != lignes.Derniere) {
        const int32_t g = std::max(0, GetColonneGrille(AColonne));
        const TRect haut =
            GetRectCellule(g, GetLigneGrille(std::min(lignes.Premiere, lignes.Derniere)));
        const TRect bas =
            GetRectCellule(g, GetLigneGrille(std::max(lignes.Premiere, lignes.Derniere)));
        // If the rectangle at either end is empty, the vertical extent stays that of the cell.
        if (haut.Bottom > haut.Top && bas.Bottom > bas.Top) {
            ARect.Top = haut.Top;
            ARect.Bottom = bas.Bottom;
        }
    }
    return true;
}

void TListeSelec::ViderZonesClic() {
    if (FGrille)
        for (auto& [cle, zone] : FZonesClic)
            FGrille->SupprimerControle(zone);
    // The map refers to controls that the grid has just been asked to remove, so no entry may
    // remain.
    FZonesClic.clear();
}

void TListeSelec::ChoisirLigneSeule(int32_t ALigne) {
    // Changes FSelection alone: FDeselection is kept, and neither a notification nor a repaint
    // follows.
    FSelection.Vider();
    FSelection.Ajouter(ALigne);
}
