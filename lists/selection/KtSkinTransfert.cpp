/*
 * Shows an origin list on the left and a destination list on the right, with four buttons between
 * them, and moves elements from one side to the other. Two containers hold the elements, while the
 * grids know only line counts and selected lines: line n shows the element at index n - 1, and row
 * 0 is the title. Buttons, double clicks and drops between the lists end in the same transfer
 * methods, which ask the owner's handlers, change the containers, raise the events and then
 * rebuild the selection. Code that changes the containers directly has to call Actualiser for the
 * grids to follow. Selecting in one list clears the other, unless a double click or a select-all
 * under way suspends that coupling.
 */
#include "lists/selection/KtSkinTransfert.h"

#include "CommunProduits/Affichage/controls/KtDragControlKorva.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "lists/grid/AscenseursListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"
#include "lists/grid/TablesColonnes.h"
#include "platform/rtl/ChainesRessource.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TKtSkinTransfert, TKtSkinPanel, ITransfertOrigineDestination)

KT_CHAINE_RESSOURCE(RS_Tous, u"Tous >");
KT_CHAINE_RESSOURCE(RS_Aucun, u"< Aucun");
KT_CHAINE_RESSOURCE(RS_AjouterSelection, u"Ajouter les lignes sélectionnées de la liste de gauche");
KT_CHAINE_RESSOURCE(RS_ImpossibleAjouterSelection, u"Ces lignes ne peuvent pas être ajoutées");
KT_CHAINE_RESSOURCE(RS_RetirerSelection, u"Retirer les lignes sélectionnées de la liste de droite");
KT_CHAINE_RESSOURCE(RS_ImpossibleRetirerSelection,
                    u"Ces lignes ne peuvent pas être retirées de la liste de droite");
KT_CHAINE_RESSOURCE(RS_LigneFixe, u"Cette ligne ne peut pas être déplacée");
KT_CHAINE_RESSOURCE(RS_DepotMonoRefuse, u"Cette ligne ne peut pas être déposée ici");
KT_CHAINE_RESSOURCE(RS_DepotMultiRefuse, u"Ces lignes ne peuvent pas être déposées ici");

namespace {

// Copies in the set's own iteration order, for the events and the selection call, which take
// arrays.
std::vector<Cardinal> VersTableau(const TypeEnsemble<Cardinal>& AEnsemble) {
    std::vector<Cardinal> t;
    t.reserve(size_t(AEnsemble.Nombre()));
    for (const Cardinal e : AEnsemble)
        t.push_back(e);
    return t;
}

} // namespace

// --- construction ---------------------------------------------------------------------------

TKtSkinTransfert::TKtSkinTransfert(TComponent* AOwner) : TKtSkinPanel(AOwner) {
    SetCaption(String());
    SetBounds(Left(), Top(), 314, 174);
    SetBevelOuter(bvNone);
    FHints.clear();
    FOrigine.Vider();
    FDestination.Vider();

    FPanneauMilieu = Creer<TKtSkinPanel>(this);
    FPanneauMilieu->SetParent(this);
    FPanneauMilieu->SetAlign(alClient);

    FListeOrigine = CreerListe();
    FListeDestination = CreerListe();
    FListeOrigine->SetName(u"SkinListeOrigine");
    FListeOrigine->SetAlign(alLeft);
    FListeDestination->SetName(u"SkinListeDestination");
    FListeDestination->SetAlign(alRight);
    RelierEvenements(FListeOrigine, Origine);
    RelierEvenements(FListeDestination, Destination);

    // The panel in the middle owns and parents each button. Auto-sizing gives each a width from
    // its caption, and DisposerControles later brings all of them to the widest.
    const auto bouton = [this](const String& ACaption) {
        TKtButton* b = Creer<TKtButton>(FPanneauMilieu);
        b->SetParent(FPanneauMilieu);
        b->SetAutoSize(true);
        b->SetCaption(ACaption);
        b->OnClick = [this](TObject* ASender) { ClicBouton(ASender); };
        return b;
    };
    // The order of creation is the order of stacking.
    FBoutonSelectionOrigine = bouton(u">>");
    FBoutonSelectionDestination = bouton(u"<<");
    FBoutonTousOrigine = bouton(RS_Tous);
    FBoutonTousDestination = bouton(RS_Aucun);

    FListeDestination->SetAvecBoutonsFleches(true);
    // The tag of the clicked arrow is used directly as the signed number of lines to move.
    FListeDestination->OnBoutonFlecheClick = [this](TObject*, int32_t ATag) {
        DeplacerSelection(ATag);
    };
}

TKtSkinTransfert::~TKtSkinTransfert() {
    // The lists go after this body with the panel: nothing of theirs may call back.
    for (TKtSkinListe* l : {FListeOrigine, FListeDestination}) {
        if (!l) continue;
        l->SurSelection = nullptr;
        l->OnBeforeMouseDown = nullptr;
        l->OnMouseDown = nullptr;
        l->OnMouseUp = nullptr;
        l->OnDragInfos = nullptr;
        l->OnDropInfos = nullptr;
        l->OnDragTitle = nullptr;
        l->SurAccederHint = nullptr;
        l->SurForcerHint = nullptr;
        l->SurAccederAuPremier = nullptr;
        l->SurAvancer = nullptr;
        l->SurSauverPointeurs = nullptr;
        l->SurRestaurerPointeurs = nullptr;
        l->SurSuppression = nullptr;
        l->SurUpdateEtatBoutonsFleches = nullptr;
        l->OnBoutonFlecheClick = nullptr;
    }
    // These handlers capture this as well, and the buttons outlive this body along with their
    // panel.
    for (TKtButton* b : {FBoutonSelectionOrigine, FBoutonSelectionDestination, FBoutonTousOrigine,
                         FBoutonTousDestination})
        if (b) b->OnClick = nullptr;
}

// Both sides are built alike; what sets them apart is added by the constructor and
// RelierEvenements.
TKtSkinListe* TKtSkinTransfert::CreerListe() {
    TKtSkinListe* l = Creer<TKtSkinListe>(this);
    l->SetParent(this);
    l->SetOrmelOptions({AvecMultiSelec, AvecDragMulti, AvecDragDrop});
    l->SetColCount(1);
    l->SetFixedCols(0);
    l->SetFixedRows(1);
    // The only row is the fixed title row, so the list starts with no elements and the first one
    // will be on row 1.
    l->SetRowCount(1);
    l->SetShowHint(true);
    l->LibelleExtraction()->SetVisible(false);
    l->LibelleSelection()->SetVisible(false);
    l->SetAvecBoutonExportCSV(false);
    l->SetScrollBars(ssVertical);
    l->SetAvecBoutonRecherche(true);
    l->SetCalculHauteursTitreDesactive(true);
    l->SetHauteurLignes(0);
    return l;
}

// Each handler captures the side, and looks up the owner's event when it runs and not when it is
// wired. The owner can therefore set or replace its events at any time after construction.
void TKtSkinTransfert::RelierEvenements(TKtSkinListe* AListe, TypeListeSelection ACote) {
    AListe->SurSelection = [this, ACote](TObject*) { ListeSelection(ACote); };
    // The flag is taken before the grid handles the press: the selection the press makes
    // is then coupled, or not, as the press is a double click or not.
    AListe->OnBeforeMouseDown = [this](TObject*, TMouseButton, TShiftState AShift, int32_t,
                                       int32_t) { FDoubleClic = AShift.Contient(ssDouble); };
    AListe->OnMouseDown = [this, ACote](TObject*, TMouseButton, TShiftState AShift, int32_t,
                                        int32_t) { ListeMouseDown(ACote, AShift); };
    AListe->OnMouseUp = [this, ACote](TObject*, TMouseButton, TShiftState, int32_t, int32_t) {
        ListeMouseUp(ACote);
    };
    AListe->OnDragInfos = [this, ACote](TObject*, int32_t, int32_t AEtat, TListCoord AOrigine,
                                        TListCoord ACible) {
        ListeDragInfos(ACote, AEtat, AOrigine, ACible);
    };
    AListe->OnDropInfos = [this, ACote](TObject*, int32_t, TDropTargetInfo AInfo,
                                        TListCoord AOrigine, TListCoord ACible) {
        ListeDropInfos(ACote, AInfo, AOrigine, ACible);
    };
    AListe->OnDragTitle = [this, ACote](TObject* ASender, int32_t ACol, int32_t ARow) {
        const TChaineEvent& e = ACote == Origine ? SurInfoDragOrigine : SurInfoDragDestination;
        // The owner receives an index from 0 without the title: grid row 3 with one fixed row
        // becomes 2. Without a handler the drag title is empty.
        return e ? e(ASender, ACol, ARow - Liste(ACote)->FixedRows()) : String();
    };
    AListe->SurForcerHint = [](TObject*, int32_t, const String&) { return true; };
    AListe->SurAccederHint = [this, ACote](TObject*, int32_t, int32_t ALigne, const String&,
                                           int32_t&) { return HintLigne(ACote, ALigne); };
    const bool origine = ACote == Origine;
    // The owner's handler gets this control as sender, not the inner list. Without a handler the
    // answer is false, and the same holds for SurAvancer below.
    AListe->SurAccederAuPremier = [this, origine](TObject*, TListCoord ACellule) {
        const TRequeteEvent& e =
            origine ? SurAccederAuPremierOrigine : SurAccederAuPremierDestination;
        return e && e(this, ACellule);
    };
    AListe->SurAvancer = [this, origine](TObject*, TListCoord ACellule) {
        const TRequeteEvent& e = origine ? SurAvancerOrigine : SurAvancerDestination;
        return e && e(this, ACellule);
    };
    AListe->SurSauverPointeurs = [this, origine](TObject*) {
        const TNotifyEvent& e = origine ? SurSauverOrigine : SurSauverDestination;
        if (e) e(this);
    };
    AListe->SurRestaurerPointeurs = [this, origine](TObject*) {
        const TNotifyEvent& e = origine ? SurRestaurerOrigine : SurRestaurerDestination;
        if (e) e(this);
    };
    AListe->SurSuppression = [this, origine](TObject*) {
        const TNotifyEvent& e = origine ? SurSuppressionOrigine : SurSuppressionDestination;
        if (e) e(this);
    };
    // Only the destination can be reordered, so only its list asks for the state of the arrow
    // buttons.
    if (!origine)
        AListe->SurUpdateEtatBoutonsFleches = [this](TObject*, bool& ABas, bool& AHaut) {
            EtatBoutonsFleches(ABas, AHaut);
        };
}

// --- the containers -------------------------------------------------------------------------

TypeEnsemble<Cardinal> TKtSkinTransfert::GetSelectionDestination() {
    return FListeDestination->GetSelection();
}

// Takes positions in the container and does not touch the grid or its selection.
void TKtSkinTransfert::DeplacerDestination(int32_t ADe, int32_t AVers) {
    FDestination.Deplacer(ADe, AVers);
}

void TKtSkinTransfert::TrierDestination(const TComparaisonElements& AComparaison) {
    if (AComparaison)
        FDestination.Trier(AComparaison);
    else
        FDestination.Trier(TypeListe<Cardinal>::Comparateur());
}

// Adds without looking for the element first; Ajouter is the method that checks.
void TKtSkinTransfert::AjouterDestination(Cardinal AElement) {
    FDestination.Ajouter(AElement);
}

// The result tells whether the element was added, which Ajouter passes on to its own caller.
bool TKtSkinTransfert::AjouterOrigine(Cardinal AElement) {
    return FOrigine.Ajouter(AElement);
}

// The columns go too and have to be added again, whereas the hints stay until ViderHints. The new
// line counts reach the lists through Actualiser.
void TKtSkinTransfert::Vider() {
    FOrigine.Vider();
    FDestination.Vider();
    FListeOrigine->ViderSelection();
    FListeDestination->ViderSelection();
    FListeOrigine->ViderColonnes();
    FListeDestination->ViderColonnes();
}

// Brings buttons, line counts and column widths in line with the containers. The button states
// come from the containers and the current selection, so a selection changed afterwards needs
// MettreAJourEtatBoutons again.
void TKtSkinTransfert::Actualiser() {
    MettreAJourEtatBoutons();
    FListeOrigine->SetNombreLignes(FOrigine.Nombre(), 1);
    FListeDestination->SetNombreLignes(FDestination.Nombre(), 1);
    AjusterColonnes();
}

// Returns false when the element was already on the requested side, and then refreshes nothing.
// Passing false for AActualiser lets a caller add many elements and refresh once at the end.
bool TKtSkinTransfert::Ajouter(Cardinal AElement, bool AEnDestination, bool AActualiser) {
    bool ajoute;
    if (AEnDestination) {
        ajoute = !FDestination.Contient(AElement);
        if (ajoute) FDestination.Ajouter(AElement);
    } else {
        ajoute = FOrigine.Ajouter(AElement);
    }
    if (ajoute && AActualiser) Actualiser();
    return ajoute;
}

// Looks in the destination first, then in the origin, and does nothing if neither holds the
// element. The grid's line count is not changed here, so the caller follows up with Actualiser.
void TKtSkinTransfert::Retirer(Cardinal AElement) {
    TypeListeSelection cote;
    int32_t indice = FDestination.IndiceDe(AElement);
    if (indice >= 0) {
        cote = Destination;
    } else if (FOrigine.Chercher(AElement, indice)) {
        cote = Origine;
    } else {
        return;
    }
    // The same elements stay selected: the lines below the removed one move up.
    const Cardinal ligne = Cardinal(indice + 1);
    std::vector<Cardinal> selection;
    for (const Cardinal l : Liste(cote)->GetSelection())
        if (l != ligne) selection.push_back(l > ligne ? l - 1 : l);
    Liste(cote)->AffecterTableauSelection(selection);
    if (cote == Destination)
        FDestination.Supprimer(indice);
    else
        FOrigine.RetirerTableau({AElement});
}

// The arrows are tied to the handler because DeplacerSelection leaves the actual reordering to it.
void TKtSkinTransfert::SetOnMoveItem(const TTriEvent& AHandler) {
    OnMoveItem = AHandler;
    FListeDestination->SetAvecBoutonsFleches(bool(AHandler));
}

void TKtSkinTransfert::SetLibellesBoutonsTout(const String& ATous, const String& AAucun) {
    FBoutonTousOrigine->SetCaption(ATous);
    FBoutonTousDestination->SetCaption(AAucun);
}

void TKtSkinTransfert::AjouterColonne(bool AEnDestination, TObject* AColonne) {
    // An object of another type, or null, is ignored without an error.
    if (auto* c = dynamic_cast<TAbstractInfoColonne*>(AColonne))
        (AEnDestination ? FListeDestination : FListeOrigine)->AjouterColonne(c);
}

void TKtSkinTransfert::ViderColonnes() {
    FListeDestination->ViderColonnes();
    FListeOrigine->ViderColonnes();
}

// Puts all columns of a list into one group under a common title; a list with one column or none
// is left alone.
void TKtSkinTransfert::GrouperColonnes() {
    for (TKtSkinListe* l : {FListeDestination, FListeOrigine}) {
        TKorvaListe& grille = *l->Liste();
        const TTableInfoColonneOrdreCreation& colonnes = grille.ColonnesOrdreCreation();
        if (colonnes.Count() <= 1) continue;
        String titre;
        for (int32_t i = 0; i < colonnes.Count(); ++i) {
            TAbstractInfoColonne* c = colonnes[i];
            grille.DeclarerGroupeColonnes(c->Nom, 1, 0, String());
            // The first long title that is not empty wins: with "", "Nom" and "Ville" the group is
            // titled "Nom".
            if (titre.empty()) titre = c->TitreLong;
        }
        if (!titre.empty()) grille.DefinirTitreGroupeColonnes(1, titre, 0);
    }
}

// --- hints ----------------------------------------------------------------------------------

void TKtSkinTransfert::AjouterHint(Cardinal AElement, const String& AHint) {
    // An element that already has a hint keeps it, as emplace does not overwrite. ViderHints must
    // come first to replace the texts.
    FHints.emplace(AElement, AHint);
}

void TKtSkinTransfert::ViderHints() {
    FHints.clear();
}

String TKtSkinTransfert::HintElement(Cardinal AElement) const {
    const auto it = FHints.find(AElement);
    return it == FHints.end() ? String() : it->second;
}

// Hints are tied to the element and not to the line, so they follow it when it changes side or
// position. The title row and rows past the end give an empty hint.
String TKtSkinTransfert::HintLigne(TypeListeSelection ACote, int32_t ALigne) const {
    Cardinal element;
    return ElementALaLigne(ACote, ALigne, element) ? HintElement(element) : String();
}

// --- lines and elements ---------------------------------------------------------------------

int32_t TKtSkinTransfert::Nombre(TypeListeSelection ACote) const {
    return ACote == Origine ? FOrigine.Nombre() : FDestination.Nombre();
}

bool TKtSkinTransfert::ElementALaLigne(TypeListeSelection ACote, int32_t ALigne,
                                       Cardinal& AElement) const {
    if (ALigne < 1 || ALigne > Nombre(ACote)) return false;
    AElement = ACote == Origine ? FOrigine[ALigne - 1] : FDestination[ALigne - 1];
    return true;
}

// The reverse of ElementALaLigne. Lines start at 1, so 0 is free to mean that the element is not
// on this side, and callers use it as a condition.
int32_t TKtSkinTransfert::LigneElement(TypeListeSelection ACote, Cardinal AElement) const {
    int32_t indice = -1;
    // The destination is searched by position in its list. For the origin, whatever Chercher
    // leaves in the index on a miss is replaced by -1.
    if (ACote == Destination)
        indice = FDestination.IndiceDe(AElement);
    else if (!FOrigine.Chercher(AElement, indice))
        indice = -1;
    return indice < 0 ? 0 : indice + 1;
}

// Lines with no element behind them are skipped, so the result can be shorter than the selection.
// The transfers therefore pass the selected count separately.
std::vector<Cardinal> TKtSkinTransfert::ElementsSelectionnes(TypeListeSelection ACote) const {
    std::vector<Cardinal> elements;
    for (const Cardinal l : Liste(ACote)->GetSelection()) {
        Cardinal e;
        if (ElementALaLigne(ACote, int32_t(l), e)) elements.push_back(e);
    }
    return elements;
}

// Adds to the selection already there and does not replace it. Elements that are not on this side
// are passed over, which lets the transfers call it even when nothing was moved.
void TKtSkinTransfert::SelectionnerElements(TypeListeSelection ACote,
                                            const TypeEnsemble<Cardinal>& AElements) {
    // Lines beyond the list's current count are selected too: its count follows.
    TypeEnsemble<Cardinal> lignes = Liste(ACote)->GetSelection();
    for (const Cardinal e : AElements)
        if (const int32_t l = LigneElement(ACote, e)) lignes.Ajouter(Cardinal(l));
    Liste(ACote)->AffecterTableauSelection(VersTableau(lignes));
}

// Leaves exactly the refused elements selected, so the user sees what stayed behind; with none
// refused the selection ends up empty.
void TKtSkinTransfert::ReselectionnerRefuses(TypeListeSelection ACote,
                                             const TypeEnsemble<Cardinal>& ARefuses) {
    Liste(ACote)->ViderSelection();
    SelectionnerElements(ACote, ARefuses);
}

// Updates the counts alone, so that an OnListeChange handler called before Actualiser already
// finds the right number of lines.
void TKtSkinTransfert::MettreAJourNombresLignes() {
    FListeOrigine->SetNombreLignes(FOrigine.Nombre(), 0);
    FListeDestination->SetNombreLignes(FDestination.Nombre(), 0);
}

// --- transfers ------------------------------------------------------------------------------

bool TKtSkinTransfert::Passe(Cardinal AElement, TypeRequete ARequete) {
    return !SurRequetePassage || SurRequetePassage(this, AElement, ARequete);
}

// Splits the candidates into accepted and refused, then lets the owner approve or stop the batch
// as a whole. A false result means that nothing may be moved, although both sets are already
// filled.
bool TKtSkinTransfert::Trier(const std::vector<Cardinal>& ACandidats, TypeRequete ARequete,
                             int32_t ADemandes, TypeEnsemble<Cardinal>& AAcceptes,
                             TypeEnsemble<Cardinal>& ARefuses) {
    for (const Cardinal e : ACandidats)
        (Passe(e, ARequete) ? AAcceptes : ARefuses).Ajouter(e);
    // For 5 lines asked for and 3 accepted the handler receives 5 and 3. A negative count is
    // raised to 0 because the conversion to Cardinal would turn it into a huge number.
    return !SurRequeteTransfert || SurRequeteTransfert(this, Cardinal(std::max(0, ADemandes)),
                                                       Cardinal(AAcceptes.Nombre()));
}

// Asks, moves, reports and reselects, in that order. The refused elements stay selected on the
// left and the moved ones become the selection on the right.
void TKtSkinTransfert::PasserSelectionVersDestination() {
    // Collected as elements before anything changes, since each removal from the origin shifts the
    // lines after it.
    const std::vector<Cardinal> candidats = ElementsSelectionnes(Origine);
    FListeDestination->ViderSelection();
    TypeEnsemble<Cardinal> acceptes, refuses;
    if (Trier(candidats, SelecVersDest, FListeOrigine->GetNombreSelections(), acceptes, refuses)) {
        for (const Cardinal e : acceptes) {
            FOrigine.RetirerTableau({e});
            FDestination.Ajouter(e);
        }
        // Raised once the containers are up to date, so the handler can read the new state from
        // them.
        if (SurPassageVersDestination) SurPassageVersDestination(this, VersTableau(acceptes));
        ReselectionnerRefuses(Origine, refuses);
    }
    if (OnListeChange) {
        // Actualiser runs only later, so the counts are brought up to date for the handler here.
        MettreAJourNombresLignes();
        OnListeChange(this);
    }
    // Done before Actualiser, so that the button states are computed from the final selection.
    SelectionnerElements(Destination, acceptes);
    Actualiser();
}

// Mirrors the transfer to the destination, except that the grids are refreshed before the moved
// elements are selected.
void TKtSkinTransfert::PasserSelectionVersOrigine() {
    const std::vector<Cardinal> candidats = ElementsSelectionnes(Destination);
    FListeOrigine->ViderSelection();
    TypeEnsemble<Cardinal> acceptes, refuses;
    if (Trier(candidats, SelecVersOrig, FListeDestination->GetNombreSelections(), acceptes,
              refuses)) {
        for (const Cardinal e : acceptes) {
            FDestination.Remove(e);
            FOrigine.Ajouter(e);
        }
        if (SurPassageVersOrigine) SurPassageVersOrigine(this, VersTableau(acceptes));
        ReselectionnerRefuses(Destination, refuses);
    }
    if (OnListeChange) OnListeChange(this);
    Actualiser();
    SelectionnerElements(Origine, acceptes);
    // Actualiser has computed the states before the moved elements were selected, so they are
    // computed once more.
    MettreAJourEtatBoutons();
}

void TKtSkinTransfert::PasserToutVersDestination() {
    // With nothing to move, no handler is asked and no event is raised.
    if (FOrigine.Nombre() == 0) return;
    if (ToutSelectionnerSurToutTransferer) SelectionnerToutSansCouplage(Origine);
    const std::vector<Cardinal> candidats = VersTableau(FOrigine);
    TypeEnsemble<Cardinal> acceptes, refuses;
    // The number asked for is the number of lines the grid shows, without its title row.
    if (Trier(candidats, ToutVersDest, FListeOrigine->RowCount() - FListeOrigine->FixedRows(),
              acceptes, refuses)) {
        for (const Cardinal e : acceptes) {
            FOrigine.RetirerTableau({e});
            FDestination.Ajouter(e);
        }
        if (SurPassageVersDestination) SurPassageVersDestination(this, VersTableau(acceptes));
        ReselectionnerRefuses(Origine, refuses);
    }
    if (OnListeChange) {
        MettreAJourNombresLignes();
        OnListeChange(this);
    }
    // The destination's selection was not cleared beforehand, so the new elements join what was
    // already selected there.
    SelectionnerElements(Destination, acceptes);
    Actualiser();
}

void TKtSkinTransfert::PasserToutVersOrigine() {
    // The same condition disables the button in MettreAJourEtatBoutons; it is repeated here
    // because the method can be reached without that state being current.
    if (FListeDestination->RechercheAffichee()) return;
    if (ToutSelectionnerSurToutTransferer) SelectionnerToutSansCouplage(Destination);
    std::vector<Cardinal> candidats;
    for (const Cardinal e : FDestination)
        candidats.push_back(e);
    TypeEnsemble<Cardinal> acceptes, refuses;
    if (Trier(candidats, ToutVersOrig,
              FListeDestination->RowCount() - FListeDestination->FixedRows(), acceptes, refuses)) {
        // The origin's selection is kept on its elements while the new ones come in
        // between them, and each new one is selected.
        TypeEnsemble<Cardinal> selection =
            TypeEnsemble<Cardinal>::Create(ElementsSelectionnes(Origine));
        for (const Cardinal e : acceptes) {
            FDestination.Remove(e);
            FOrigine.Ajouter(e);
            selection.Ajouter(e);
        }
        FListeOrigine->ViderSelection();
        SelectionnerElements(Origine, selection);
        if (SurPassageVersOrigine) SurPassageVersOrigine(this, VersTableau(acceptes));
        ReselectionnerRefuses(Destination, refuses);
    }
    Actualiser();
    // Comes after Actualiser here, so the counts need no separate update beforehand.
    if (OnListeChange) OnListeChange(this);
}

// Moves every selected destination line by the same offset, or none at all. The container is
// reordered by the OnMoveItem handler, which gets the moved element and the one at its target, and
// can use DeplacerDestination for it.
void TKtSkinTransfert::DeplacerSelection(int32_t ADelta) {
    const int32_t nombre = FDestination.Nombre();
    std::vector<Cardinal> lignes = FListeDestination->GetTableauSelection();
    for (const Cardinal l : lignes) {
        const int64_t cible = int64_t(l) + ADelta;
        if (l < 1 || int64_t(l) > nombre || cible < 1 || cible > nombre) return;
    }
    FListeDestination->ViderSelection();
    if (ADelta >= 0) std::reverse(lignes.begin(), lignes.end());
    std::vector<Cardinal> cibles;
    for (const Cardinal l : lignes) {
        const int32_t cible = int32_t(l) + ADelta;
        // Both elements are read again at each step, so they reflect what the handler did in the
        // step before.
        if (OnMoveItem) OnMoveItem(this, FDestination[int32_t(l) - 1], FDestination[cible - 1]);
        cibles.push_back(Cardinal(cible));
    }
    FListeDestination->AffecterTableauSelection(cibles);
    Actualiser();
    if (OnListeChange) OnListeChange(this);
}

void TKtSkinTransfert::ClicBouton(TObject* ASender) {
    if (ASender == FBoutonSelectionOrigine)
        PasserSelectionVersDestination();
    else if (ASender == FBoutonSelectionDestination)
        PasserSelectionVersOrigine();
    else if (ASender == FBoutonTousOrigine)
        PasserToutVersDestination();
    else if (ASender == FBoutonTousDestination)
        PasserToutVersOrigine();
}

// --- button states --------------------------------------------------------------------------

bool TKtSkinTransfert::SelectionPasse(TypeListeSelection ACote, TypeRequete ARequete) {
    const TypeEnsemble<Cardinal> selection = Liste(ACote)->GetSelection();
    if (selection.Nombre() == 0) return false;
    if (!SurRequetePassage) return true;
    for (const Cardinal l : selection) {
        Cardinal e;
        // A selected line with no element behind it ends the test with false.
        if (!ElementALaLigne(ACote, int32_t(l), e)) return false;
        if (Passe(e, ARequete)) return true;
    }
    return false;
}

// Follows the same rule as SelectionPasse, for all elements of the side: an empty side gives
// false, and without a handler any element will do.
bool TKtSkinTransfert::ToutPasse(TypeListeSelection ACote, TypeRequete ARequete) {
    if (Nombre(ACote) == 0) return false;
    if (!SurRequetePassage) return true;
    for (int32_t i = 0; i < Nombre(ACote); ++i)
        if (Passe(ACote == Origine ? FOrigine[i] : FDestination[i], ARequete)) return true;
    return false;
}

// This puts the question to SurRequetePassage merely to set the buttons, and does so often. Its
// handler must not take a call as a sign that a transfer follows.
void TKtSkinTransfert::MettreAJourEtatBoutons() {
    FBoutonSelectionOrigine->SetEnabled(SelectionPasse(Origine, SelecVersDest));
    FBoutonSelectionDestination->SetEnabled(SelectionPasse(Destination, SelecVersOrig));
    FBoutonTousOrigine->SetEnabled(ToutPasse(Origine, ToutVersDest));
    FBoutonTousDestination->SetEnabled(ToutPasse(Destination, ToutVersOrig) &&
                                       !FListeDestination->RechercheAffichee());
}

void TKtSkinTransfert::EtatBoutonsFleches(bool& ABasEnabled, bool& AHautEnabled) {
    const TypeEnsemble<Cardinal> selection = FListeDestination->GetSelection();
    const bool avec = selection.Nombre() > 0;
    // The emptiness test comes first because the first and last entries are read by index.
    AHautEnabled = avec && selection[0] != 1;
    // The owner can only narrow the result: it is not asked when the position already rules the
    // move out.
    if (AHautEnabled && SurAutoriserBoutonHaut) AHautEnabled = SurAutoriserBoutonHaut(this);
    ABasEnabled = avec && int64_t(selection[selection.Nombre() - 1]) < FDestination.Nombre();
    if (ABasEnabled && SurAutoriserBoutonBas) ABasEnabled = SurAutoriserBoutonBas(this);
}

// --- the lists' events ----------------------------------------------------------------------

void TKtSkinTransfert::SelectionnerToutSansCouplage(TypeListeSelection ACote) {
    // The target's selection is kept by these transfers.
    const bool avant = FSansCouplage;
    FSansCouplage = true;
    Liste(ACote)->SelectionnerTout();
    // Restores the earlier value and does not simply set false, so a call made while the coupling
    // is already suspended leaves it suspended.
    FSansCouplage = avant;
}

// Keeps the selection on one side at a time. Nothing happens during a double click, which
// transfers the lines itself, or during a select-all made for a transfer.
void TKtSkinTransfert::ListeSelection(TypeListeSelection ACote) {
    if (FDoubleClic || FSansCouplage) return;
    TKtSkinListe* autre = Liste(ACote == Origine ? Destination : Origine);
    autre->ViderSelection();
    // Follows the clearing of the other list, so that the buttons for both directions are judged
    // on the new state.
    MettreAJourEtatBoutons();
    const TNotifyEvent& e = ACote == Origine ? SurSelectionOrigine : SurSelectionDestination;
    if (e) e(this);
    autre->Invalidate();
}

// The second press of a double click transfers the selection of that list to the other side. The
// flag stays set afterwards because the release still has to read it.
void TKtSkinTransfert::ListeMouseDown(TypeListeSelection ACote, TShiftState AShift) {
    FDoubleClic = AShift.Contient(ssDouble);
    if (!FDoubleClic) return;
    if (ACote == Origine)
        PasserSelectionVersDestination();
    else
        PasserSelectionVersOrigine();
}

void TKtSkinTransfert::ListeMouseUp(TypeListeSelection ACote) {
    // After a double click the release must not leave a selection behind in the list the lines
    // came from.
    if (FDoubleClic) Liste(ACote)->ViderSelection();
}

// Decides, for the list under the pointer, whether a drop would be accepted and what the drag
// shows. The source is compared with the inner grids, because the drag object refers to those and
// not to the lists around them.
void TKtSkinTransfert::ListeDragInfos(TypeListeSelection ACote, int32_t AEtat, TListCoord AOrigine,
                                      TListCoord ACible) {
    TDragControlKorva* objet = Liste(ACote)->ObjetGlisserEnCours();
    if (!objet) return;
    const TControl* source = objet->Control();
    const bool deOrigine = source == FListeOrigine->Liste();
    const bool deDestination = source == FListeDestination->Liste();
    if (ACote == Destination && deOrigine) {
        // The button already answers whether a selected element may pass, so a drag is accepted
        // exactly when a click would be possible. The same goes for the other direction below.
        const bool accepte = FBoutonSelectionOrigine->Enabled();
        objet->SetAcceptDrag(accepte);
        objet->SetLookDragAction(dlaDeplacement);
        objet->Hint = accepte ? String(RS_AjouterSelection) : String(RS_ImpossibleAjouterSelection);
    } else if (ACote == Origine && deDestination) {
        const bool accepte = FBoutonSelectionDestination->Enabled();
        objet->SetAcceptDrag(accepte);
        objet->SetLookDragAction(dlaDeplacement);
        objet->Hint = accepte ? String(RS_RetirerSelection) : String(RS_ImpossibleRetirerSelection);
    } else if (ACote == Origine) {
        // The origin's order cannot be changed by hand, so its own lines are refused there.
        objet->SetAcceptDrag(false);
        objet->SetLookDragAction(dlaAucun);
    } else {
        // A move inside the destination, judged at every position.
        if (AEtat == int32_t(dsDragLeave)) return;
        objet->SetLookDragAction(dlaChangerPosition);
        const int32_t nombre = FDestination.Nombre();
        // Rows run from 1 to the number of elements; -1 or a row past the last one gives no place
        // to drop, so the action and the hint are cleared too.
        if (AOrigine.Y == -1 || ACible.Y == -1 || AOrigine.Y > nombre || ACible.Y > nombre) {
            objet->SetAcceptDrag(false);
            objet->SetLookDragAction(dlaAucun);
            objet->Hint.clear();
            return;
        }
        const int32_t fixes = FListeDestination->FixedRows();
        // OnAcceptMove works with indexes from 0, unlike the line numbers used for the selection:
        // row 3 becomes 2.
        const int32_t o = AOrigine.Y - fixes, t = ACible.Y - fixes;
        // Asking with the same index twice finds out whether the line may move at all, which
        // allows a hint of its own, before the target is judged.
        if (OnAcceptMove && !OnAcceptMove(this, o, o)) {
            objet->SetAcceptDrag(false);
            objet->Hint = RS_LigneFixe;
            return;
        }
        if (OnAcceptMove && !OnAcceptMove(this, o, t)) {
            objet->SetAcceptDrag(false);
            objet->Hint = FListeDestination->GetNombreSelections() == 1
                              ? String(RS_DepotMonoRefuse)
                              : String(RS_DepotMultiRefuse);
            return;
        }
        objet->SetAcceptDrag(true);
        // The line takes the place of its target. Moved up from row 4 to 2 it lands above the old
        // row 2, and moved down from 2 to 4 it lands below the old row 4, so the marker is drawn
        // on that side.
        objet->OverlayLine = ACible.Y < AOrigine.Y ? dlpTop : dlpBottom;
        objet->HintParDefaut();
    }
}

// Drops between the lists are turned into clicks on the matching button and so take the same path
// as the user's own click. A drop inside the destination becomes a move by an offset.
void TKtSkinTransfert::ListeDropInfos(TypeListeSelection ACote, TDropTargetInfo AInfo,
                                      TListCoord AOrigine, TListCoord ACible) {
    TDragControlKorva* objet = Liste(ACote)->ObjetGlisserEnCours();
    const TControl* source = objet ? objet->Control() : nullptr;
    if (ACote == Origine) {
        if (AInfo == dtiReceiveDrop && source == FListeDestination->Liste())
            FBoutonSelectionDestination->Click();
        else if (AInfo == dtiOuterDrop)
            FBoutonSelectionOrigine->Click();
    } else if (AInfo == dtiExchangePos && ACible.Y > 0 && ACible.Y != AOrigine.Y) {
        // The distance dragged applies to the whole selection: with rows 4 and 5 selected,
        // dragging 4 onto 1 gives -3 and they go to 1 and 2. If one of them would leave the list,
        // DeplacerSelection moves nothing.
        DeplacerSelection(ACible.Y - AOrigine.Y);
    }
}

// --- layout ---------------------------------------------------------------------------------

void TKtSkinTransfert::DoPostResize() {
    TKtSkinPanel::DoPostResize();
    DisposerControles();
}

void TKtSkinTransfert::DisposerControles() {
    // The constructor sets the bounds before it creates the middle panel, so a resize raised at
    // that point has nothing to lay out yet.
    if (!FPanneauMilieu) return;
    const std::vector<TKtButton*> boutons = {FBoutonSelectionOrigine, FBoutonSelectionDestination,
                                             FBoutonTousOrigine, FBoutonTousDestination};
    int32_t w = 0, hauteurs = 0;
    for (TKtButton* b : boutons) {
        w = std::max(w, b->Width());
        // Each button takes a gap of 2 below it. Four buttons 25 high need 108, so in a height of
        // 174 they start at 33, 60, 87 and 114.
        hauteurs += b->Height() + 2;
    }
    const int32_t cw = ClientWidth(), ch = ClientHeight();
    const int32_t h = (cw - w) / 2;
    FListeOrigine->SetBounds(0, 0, h, ch);
    FPanneauMilieu->SetBounds(h, 0, w, ch);
    // The right list takes the odd pixel. For a width of 315 and buttons 60 wide, the left list
    // gets 127 and the right one 128, which together fill the width exactly.
    FListeDestination->SetBounds(h + w, 0, h + (cw - w) % 2, ch);
    int32_t y = (FPanneauMilieu->Height() - hauteurs) / 2;
    for (TKtButton* b : boutons) {
        b->SetBounds(0, y, w, b->Height());
        y += b->Height() + 2;
    }
    // The lists have just changed width, so their columns are shared out again.
    AjusterColonnes();
}

void TKtSkinTransfert::AjusterColonnes() {
    // The owner's handler replaces the default sharing entirely.
    if (SurAjustementColonnes) {
        SurAjustementColonnes(this);
        return;
    }
    for (TKtSkinListe* l : {FListeOrigine, FListeDestination}) {
        l->SetScrollBars(ssVertical);
        // A list narrower than its own borders and scroll bar would give a negative width, so it
        // is held at 0.
        const int32_t disponible = std::max(0, l->Width() - l->GetLargeurHorsCellules());
        const int32_t colonnes = l->ColCount();
        if (colonnes <= 0) continue;
        // Equal shares, with the rest going to the last column: 100 over three columns gives 33,
        // 33 and 34, leaving no gap at the right.
        for (int32_t i = 0; i < colonnes; ++i)
            l->SetColWidths(i, disponible / colonnes +
                                   (i == colonnes - 1 ? disponible % colonnes : 0));
    }
}
