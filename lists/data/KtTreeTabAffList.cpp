/*
 * Keeps a tree as numbered flat records in a display table: a node stores its parent's number and
 * the ordered list of its children's numbers, and number 0 stands for FRacine, a root held outside
 * the table. Edits read copies, change the links on both sides, write them back, then call
 * MettreAJour. That call turns the links into a pre-order rank in ChampTri, reapplies the check
 * rules, recomputes Visible and refreshes the display, as its flags ask. While FMiseAJourEnCours
 * is set the flags only pile up in FMajEnAttente, so a batch pays for one update. Pointers from
 * Contenu look at records in place and must not be used after a write or a handler call, hence the
 * many local copies.
 */
#include "lists/data/KtTreeTabAffList.h"

#include <algorithm>
#include <set>
#include <unordered_set>
#include <utility>

KT_DEFINIR_CLASSE(TTableAffTreeList, TXiTableAffTreeNode)

TTableAffTreeList::TTableAffTreeList() {
    // Both indexes sort on ChampTri, the rank written by Renumeroter. GetPremierNoeud and
    // GetDernierNoeud read FIndexTri, while the display uses the index tied to the Visible field.
    FIndexTri = CreerIndex(false, {u"ChampTri"}, String()).Index();
    FIndexAffichage = CreerIndex(false, {u"ChampTri"}, u"Visible").Index();
    // The callback looks one level up only, at the parent's stored Visible, so a parent's value
    // has to be settled before its children's.
    FChampVisible = CreerCalculChampBoolAvecParenteParNom(
        u"Visible", u"NumeroPere",
        [this](Cardinal ANumero, const void*) { return EstVisibleNoeud(ANumero); });
    TXiTableAffListe_::SetIndexAffichage(FIndexAffichage);
    TXiTableAffListe_::SetArbre(true);
    // The root is not a record of the table. LireParent and EcrireParent give access to it as
    // number 0, which lets top-level nodes be handled like any other child.
    FRacine = TypeTreeNode::DefaultTreeNode(String(), nullptr);
    FRacine.Visible = true;
    FRacine.EstDeploye = true;
}

void TTableAffTreeList::BeforeDestruction() {
    // Emptying comes first because Vider still reads and writes records to release the documents
    // they hold.
    Vider();
    inherited::BeforeDestruction();
}

bool TTableAffTreeList::ChercherInterface(const TGUID& AIID, void*& AObj) {
    if (AIID == ITreeTabAffList::IID) {
        AObj = static_cast<ITreeTabAffList*>(this);
        // The pointer handed out carries its own reference, which the caller has to release.
        _AddRef();
        return true;
    }
    return inherited::ChercherInterface(AIID, AObj);
}

// --- reading and writing nodes -----------------------------------------------------------

bool TTableAffTreeList::LireNoeud(Cardinal ANumero, TypeTreeNode& ANode) {
    return ANumero != 0 && LireArticle(ANumero, ANode);
}

// Writes the record and asks for no update: a changed link, state or check shows in order and
// visibility only after a later MettreAJour.
void TTableAffTreeList::ModifierNoeud(Cardinal ANumero, const TypeTreeNode& ANode) {
    Ecrire(ANumero, ANode);
}

// Gives a copy, even for the root, so a change to it counts only once EcrireParent has stored it.
bool TTableAffTreeList::LireParent(Cardinal ANumero, TypeTreeNode& ANode) {
    if (ANumero == 0) {
        ANode = FRacine;
        return true;
    }
    return LireNoeud(ANumero, ANode);
}

// Replaces the whole record or root. Anything written to the same parent between LireParent and
// this call is lost, so callers keep the two close together or read again.
void TTableAffTreeList::EcrireParent(Cardinal ANumero, const TypeTreeNode& ANode) {
    if (ANumero == 0)
        FRacine = ANode;
    else
        Ecrire(ANumero, ANode);
}

void TTableAffTreeList::Signaler(Cardinal ANumero, const TypeTreeNode& ANode,
                                 TypeCheckContext AContexte) {
    if (FSurCocheModifiee) FSurCocheModifiee(this, ANumero, ANode, AContexte);
}

// Returns the node followed by its descendants in pre-order. If 5 has children 7 and 9, and 7 has
// child 8, the result is 5, 7, 8, 9.
std::vector<Cardinal> TTableAffTreeList::SousArbre(Cardinal ANumero) {
    // Iterative, and each node once: a damaged list (a cycle) cannot loop or overflow.
    std::vector<Cardinal> r;
    std::unordered_set<Cardinal> vus;
    std::vector<Cardinal> pile{ANumero};
    TypeTreeNode n;
    while (!pile.empty()) {
        const Cardinal c = pile.back();
        pile.pop_back();
        if (!vus.insert(c).second) continue;
        // Leaves out just the starting 0, since the root has no record that could be deleted or
        // listed.
        if (c != ANumero || ANumero != 0) r.push_back(c);
        // A number without a record stays in the result but has no children to follow.
        if (!LireParent(c, n)) continue;
        // Pushed backwards because the stack gives back the last one first: the first child is
        // then handled first.
        for (auto it = n.NumerosFils.rbegin(); it != n.NumerosFils.rend(); ++it)
            if (*it != 0) pile.push_back(*it);
    }
    return r;
}

// Climbs from ACible towards the top instead of walking down the subtree, so the cost is the depth
// of ACible. A node counts as inside its own subtree, and the set ends the climb if the parent
// links form a cycle.
bool TTableAffTreeList::EstDansSousArbre(Cardinal ACible, Cardinal ANumero) {
    std::unordered_set<Cardinal> vus;
    TypeTreeNode n;
    for (Cardinal c = ACible; c != 0 && vus.insert(c).second;) {
        if (c == ANumero) return true;
        if (!LireNoeud(c, n)) return false;
        c = n.NumeroPere;
    }
    return false;
}

// --- the update ----------------------------------------------------------------------------

bool TTableAffTreeList::EstVisibleNoeud(Cardinal ANumero) {
    const TypeTreeNode* n = Contenu(ANumero);
    // A number without a record is hidden, and so is a node whose parent record cannot be found.
    if (n == nullptr) return false;
    if (n->NumeroPere == 0) return true;
    const TypeTreeNode* p = Contenu(n->NumeroPere);
    // Testing the parent alone is enough: its Visible already sums up the ancestors above it, so
    // one closed ancestor hides the whole branch below.
    return p != nullptr && p->Visible && p->EstDeploye;
}

// One mark per article slot: the walks over the whole tree meet a million nodes, where a hash
// set of numbers costs more than the walk itself.
class TTableAffTreeList::TMarquesNoeuds {
public:
    // The size counts free slots as well as live articles, as numbers may lie beyond the live
    // count. With 10 articles and 2 free slots there are 12 marks.
    explicit TMarquesNoeuds(const TTableAffTreeList& ATable)
        : FBase(ATable.NumeroBase()),
          FMarques(size_t(ATable.GetNombreArticles()) + ATable.Libres().Count(), 0) {}
    // True the first time a number is marked.
    bool Marquer(Cardinal ANumero) {
        // Answers "already marked" for 0 and anything up to the base, so walks skip such numbers.
        // It also keeps the unsigned subtraction below from wrapping; with base 0, number 3 uses
        // slot 2.
        if (ANumero <= FBase) return false;
        const size_t i = ANumero - FBase - 1;
        // Handlers may add nodes during a walk, which can bring numbers past the initial size.
        if (i >= FMarques.size()) FMarques.resize(i + 1, 0);
        if (FMarques[i]) return false;
        FMarques[i] = 1;
        return true;
    }

private:
    Cardinal FBase;
    std::vector<uint8_t> FMarques;
};

// Gives each node reachable from FRacine its pre-order rank and its depth, both from 1. For A with
// children B and C, followed by D, the ranks are 1, 2, 3, 4 and the depths 1, 2, 2, 1. The widest
// left image list and the greatest depth are gathered on the way; an empty tree leaves them at 0
// and 1.
void TTableAffTreeList::Renumeroter() {
    FMaxImagesGauche = 0;
    FNiveauMax = 1;
    int32_t compteur = 1;
    TMarquesNoeuds vus(*this);
    // (number, depth), walked depth first without recursion. The records are read in place
    // and only those whose place or depth changes are written (a write is a whole record's
    // copy and the indexes' upkeep).
    std::vector<std::pair<Cardinal, int32_t>> pile;
    for (auto it = FRacine.NumerosFils.rbegin(); it != FRacine.NumerosFils.rend(); ++it)
        pile.emplace_back(*it, 1);
    TypeTreeNode n;
    while (!pile.empty()) {
        // Taken by value: a reference into the stack would dangle after pop_back.
        const auto [numero, profondeur] = pile.back();
        pile.pop_back();
        const TypeTreeNode* c = Contenu(numero);
        // A number without a record, or one met a second time, uses up no rank, so the ranks stay
        // consecutive.
        if (c == nullptr || !vus.Marquer(numero)) continue;
        const int32_t place = compteur++;
        FMaxImagesGauche = std::max(FMaxImagesGauche, int32_t(c->LeftImageIndex.size()));
        FNiveauMax = std::max(FNiveauMax, profondeur);
        // The children are stacked before the write below, after which c may no longer point at
        // valid data.
        for (auto it = c->NumerosFils.rbegin(); it != c->NumerosFils.rend(); ++it)
            pile.emplace_back(*it, profondeur + 1);
        if (c->ChampTri != place || c->Level != profondeur) {
            n = *c;
            n.ChampTri = place;
            n.Level = profondeur;
            Ecrire(numero, n);
        }
    }
}

void TTableAffTreeList::AppliquerContraintes() {
    // Pre-order, each node before its children; only nodes with a check box can change
    // anything (CocherNoeud leaves the others), so the others are not read out.
    TMarquesNoeuds vus(*this);
    // Built from reverse iterators so that the first top-level node ends up on top of the stack.
    std::vector<Cardinal> pile(FRacine.NumerosFils.rbegin(), FRacine.NumerosFils.rend());
    while (!pile.empty()) {
        const Cardinal numero = pile.back();
        pile.pop_back();
        const TypeTreeNode* c = Contenu(numero);
        if (c == nullptr || !vus.Marquer(numero)) continue;
        // Taken before the check, whose writes may move the record's lists.
        for (auto it = c->NumerosFils.rbegin(); it != c->NumerosFils.rend(); ++it)
            if (*it != 0) pile.push_back(*it);
        // Sets the box to the value it already has, which reruns the rules around it: radio
        // groups, GroupIndex groups, disable cascades and parent links. FSurCocheModifiee is thus
        // raised for such nodes even when nothing changes; handlers can tell by ccConstraints.
        // That context also keeps the value from being pushed down to the children.
        if (c->CheckType != ncNone && !c->LockEnableCheck)
            CocherNoeud(numero, c->Checked, ccConstraints);
    }
}

// Runs the requested steps, or only records them while the lock is held; in that case the refresh
// waits too. Rank comes first, then checks, then visibility, and the refresh is last so that it
// shows the settled state.
void TTableAffTreeList::MettreAJour(int32_t AFlags) {
    if (FMiseAJourEnCours) {
        FMajEnAttente |= AFlags;
        return;
    }
    if (AFlags & cMajOrdre) Renumeroter();
    if (AFlags & cMajCoches) AppliquerContraintes();
    if (AFlags & cMajVisibilite) FChampVisible->Calculer();
    if (FRafraichissement) FRafraichissement();
}

// The lock does not count nesting. Only the caller that receives true owns it; one that receives
// false must not call FinMiseAJour, which would release the owner's lock early.
bool TTableAffTreeList::DebutMiseAJour() {
    if (FMiseAJourEnCours) return false;
    FMiseAJourEnCours = true;
    return true;
}

bool TTableAffTreeList::FinMiseAJour() {
    if (!FMiseAJourEnCours) return false;
    // Cleared before MettreAJour, which would otherwise just record the flags and return. The
    // pending flags are dropped because cMajTout is run whatever was asked.
    FMiseAJourEnCours = false;
    FMajEnAttente = 0;
    MettreAJour(cMajTout);
    return true;
}

// --- the display table's operations --------------------------------------------------------

bool TTableAffTreeList::SupprimerArticles(const std::vector<Cardinal>& ANumeros) {
    // Removes records only. The parents' child lists are left alone, so SupprimerNoeuds cuts those
    // links before it calls this.
    TypeTreeNode n;
    for (const Cardinal numero : ANumeros)
        if (LireNoeud(numero, n) && n.HtmlDocument) {
            // The document reference is dropped by a write of its own, ahead of the record's
            // deletion.
            n.HtmlDocument.reset();
            try {
                Ecrire(numero, n);
            } catch (...) {
                // The node goes anyway.
            }
        }
    return inherited::SupprimerArticles(ANumeros);
}

void TTableAffTreeList::Vider() {
    TypeTreeNode n;
    for (const Cardinal numero : TCustomXi::GetNumerosArticles())
        if (LireNoeud(numero, n) && n.HtmlDocument) {
            n.HtmlDocument.reset();
            try {
                Ecrire(numero, n);
            } catch (...) {
            }
        }
    // FRacine lies outside the table, so its list has to be emptied here or it would keep numbers
    // of deleted records.
    FRacine.NumerosFils.clear();
    inherited::Vider();
}

bool TTableAffTreeList::GetInfoCumul(Cardinal ANumero, TypeInfoCumul& AInfo) {
    TypeTreeNode n;
    if (!LireNoeud(ANumero, n)) return false;
    AInfo =
        TypeInfoCumul::CreateLevel(n.EstDeploye, n.Level, GetProfondeur(ANumero), dcLigneCustom);
    AInfo.AvecCouleurs = false;
    // Called after the defaults are filled in, so the handler receives a complete AInfo.
    if (FSurInfoCumul) FSurInfoCumul(ANumero, AInfo);
    return true;
}

// A node marked HasChildren whose children are not loaded yields the single placeholder 0, so that
// ExisteFils reports it as expandable. Callers must not take that 0 for a node number.
std::vector<Cardinal> TTableAffTreeList::GetNumerosFils(Cardinal ANumero, bool, bool) {
    TypeTreeNode n;
    if (!LireParent(ANumero, n)) return {};
    if (n.NumerosFils.empty() && n.HasChildren) return {0};
    return n.NumerosFils;
}

bool TTableAffTreeList::ExisteFils(Cardinal ANumero) {
    return !GetNumerosFils(ANumero, true, false).empty();
}

Cardinal TTableAffTreeList::GetNumeroPere(Cardinal ANumero) {
    return GetNumeroPereNoeud(ANumero);
}

bool TTableAffTreeList::PeutBasculer(Cardinal ANumero, const TypeTreeNode& ANode) {
    // With neither loaded nor announced children there is nothing to toggle, and the handlers are
    // not asked.
    if (ANode.NumerosFils.empty() && !ANode.HasChildren) return false;
    bool accepte = true;
    // Chosen by the current state, whatever the caller wants.
    const TProcAcceptNodeEvent& h = ANode.EstDeploye ? FSurAvantRepli : FSurAvantDeploiement;
    // Without a handler the answer stays yes. A node that is already open goes through
    // FSurAvantRepli, even if the caller wants it open.
    if (h) h(this, ANumero, ANode, accepte);
    return accepte;
}

// Sets the node's state to ADeploye rather than flipping it, and returns false if the node is a
// leaf, is unknown or is refused by a handler. ANumeros is only cleared: the visible rows come
// from the visibility update.
bool TTableAffTreeList::Deployer(Cardinal ANumero, bool ADeploye, void*,
                                 std::vector<Cardinal>& ANumeros) {
    ANumeros.clear();
    // A leaf is refused before the record is copied out (most nodes of a tree are leaves).
    const TypeTreeNode* c = ANumero != 0 ? Contenu(ANumero) : nullptr;
    if (c == nullptr || (c->NumerosFils.empty() && !c->HasChildren)) return false;
    // A copy is needed because the handler called by PeutBasculer may change the table and leave c
    // stale.
    TypeTreeNode n = *c;
    if (!PeutBasculer(ANumero, n)) return false;
    if (n.HasChildren && n.NumerosFils.empty() && FSurAvantDeploiement) {
        // The handler may have loaded the children.
        if (!LireNoeud(ANumero, n) || n.NumerosFils.empty()) return false;
    }
    n.EstDeploye = ADeploye;
    Ecrire(ANumero, n);
    MettreAJour(cMajVisibilite);
    return true;
}

// Runs AAction under the update lock. If a caller higher up already holds it, the action simply
// runs and its flags are left for that caller.
void TTableAffTreeList::SousVerrou(const std::function<void()>& AAction) {
    // Without the lock, each node's expand would recompute the whole tree's visibility: when
    // nobody holds it, the action holds it, and then runs once the updates its changes asked
    // for (the visibility, plus whatever nodes loaded by the handlers need).
    const bool verrou = DebutMiseAJour();
    const auto liberer = [this, verrou] {
        if (!verrou) return;
        FMiseAJourEnCours = false;
        // The flags are taken and reset before the update, and the lock is already off so that
        // MettreAJour really runs. Unlike FinMiseAJour, only what was asked for is done; with no
        // flags there is not even a refresh.
        const int32_t flags = std::exchange(FMajEnAttente, 0);
        if (flags != 0) MettreAJour(flags);
    };
    try {
        AAction();
    } catch (...) {
        // Changes made before the exception still get their update, so rank and visibility match
        // the links when it reaches the caller.
        liberer();
        throw;
    }
    liberer();
}

bool TTableAffTreeList::DeployerTout(bool ADeploye, void* AContexte, std::vector<Cardinal>&) {
    SousVerrou([&] {
        std::vector<Cardinal> sortie;
        // Each node goes through Deployer and its handlers, so some may refuse and keep their
        // state; the method returns true regardless.
        for (const Cardinal numero : TCustomXi::GetNumerosArticles())
            Deployer(numero, ADeploye, AContexte, sortie);
    });
    return true;
}

// Only nodes with loaded children count. One that merely announces children is passed over, and a
// tree without any parent node gives false.
bool TTableAffTreeList::EstToutDeploye() {
    bool avecFils = false;
    TypeTreeNode n;
    auto examiner = [&](Cardinal ANumero) {
        if (!LireNoeud(ANumero, n) || n.NumerosFils.empty()) return true;
        avecFils = true;
        return n.EstDeploye;
    };
    // Top-level nodes are tried first, so a closed one answers before the full list of numbers is
    // fetched.
    for (const Cardinal numero : FRacine.NumerosFils)
        if (!examiner(numero)) return false;
    for (const Cardinal numero : TCustomXi::GetNumerosArticles())
        if (!examiner(numero)) return false;
    return avecFils;
}

// --- the interfacer part -------------------------------------------------------------------

TypeSensTris TTableAffTreeList::GetSensTris() {
    return Interfaceur()->GetSensTris();
}
void TTableAffTreeList::SetSensTris(TypeSensTris ASens) {
    Interfaceur()->SetSensTris(ASens);
}
TypeColonnesTri TTableAffTreeList::GetColonnesTri() {
    return Interfaceur()->GetColonnesTri();
}
void TTableAffTreeList::SetColonnesTri(TypeColonnesTri AColonnes) {
    Interfaceur()->SetColonnesTri(AColonnes);
}
bool TTableAffTreeList::DeployerListe(const std::vector<Cardinal>& ALignes, bool ADeploye,
                                      void* AContexte, std::vector<Cardinal>& ANumeros) {
    // The class qualifier is essential in these forwarding methods: a plain call would come back
    // to this same method and recurse without end.
    return TXiTableAffListe_::DeployerListe(ALignes, ADeploye, AContexte, ANumeros);
}
bool TTableAffTreeList::ArticleExiste(Cardinal ANumero) {
    return ANumero != 0 && Contenu(ANumero) != nullptr;
}
TIndexComparaison_* TTableAffTreeList::GetIndexAffichage() {
    return TXiTableAffListe_::GetIndexAffichage();
}
void TTableAffTreeList::SetIndexAffichage(TIndexComparaison_* AIndex) {
    TXiTableAffListe_::SetIndexAffichage(AIndex);
}
bool TTableAffTreeList::EstArbre() {
    return TXiTableAffListe_::EstArbre();
}
void TTableAffTreeList::SetArbre(bool AArbre) {
    TXiTableAffListe_::SetArbre(AArbre);
}
TSurModificationTableAff TTableAffTreeList::GetSurModification() {
    return Interfaceur()->GetSurModification();
}
void TTableAffTreeList::SetSurModification(TSurModificationTableAff AHandler) {
    Interfaceur()->SetSurModification(AHandler);
}
TSurDestructionTableAff TTableAffTreeList::GetSurDestruction() {
    return Interfaceur()->GetSurDestruction();
}
void TTableAffTreeList::SetSurDestruction(TSurDestructionTableAff AHandler) {
    Interfaceur()->SetSurDestruction(AHandler);
}
TSurChangementColonnes TTableAffTreeList::GetSurChangementColonnes() {
    return Interfaceur()->GetSurChangementColonnes();
}
void TTableAffTreeList::SetSurChangementColonnes(TSurChangementColonnes AHandler) {
    Interfaceur()->SetSurChangementColonnes(AHandler);
}
Ref<IDrawControlManager> TTableAffTreeList::GetDrawControlManager() {
    return Interfaceur()->GetDrawControlManager();
}
void TTableAffTreeList::SetDrawControlManager(IDrawControlManager* AManager) {
    Interfaceur()->SetDrawControlManager(AManager);
}
void TTableAffTreeList::SetSelection(const std::vector<Cardinal>& ALignes) {
    Interfaceur()->SetSelection(ALignes);
}
void TTableAffTreeList::AjouterLigneSelection(Cardinal ALigne) {
    Interfaceur()->AjouterLigneSelection(ALigne);
}
void TTableAffTreeList::RetirerLigneSelection(Cardinal ALigne) {
    Interfaceur()->RetirerLigneSelection(ALigne);
}
void TTableAffTreeList::ActualiserSelection() {
    Interfaceur()->ActualiserSelection();
}
Ref<ISelectionManagerListe> TTableAffTreeList::GetSelectionManager() {
    return TXiTableAffListe_::GetSelectionManager();
}
void TTableAffTreeList::SetSelectionManager(ISelectionManagerListe* AManager) {
    Interfaceur()->SetSelectionManager(AManager);
}
bool TTableAffTreeList::AvecSelectionParReference() {
    return TXiTableAffListe_::AvecSelectionParReference();
}
String TTableAffTreeList::GetNomClasseTable() {
    return Interfaceur()->GetNomClasseTable();
}

// --- adding --------------------------------------------------------------------------------

Cardinal TTableAffTreeList::AjouterFils(Cardinal AParent, int32_t APosition,
                                        const TypeTreeNode& ANode) {
    TypeTreeNode pere;
    // A parent number without a record adds nothing and returns 0; AParent 0 adds a top-level
    // node.
    if (!LireParent(AParent, pere)) return 0;
    TypeTreeNode n = ANode;
    n.Level = pere.Level + 1;
    n.NumeroPere = AParent;
    // Under a parent with ccDisableCascade the child's Enabled is derived: false if the parent has
    // an unchecked box, otherwise the parent's own value. Without that option the value in ANode
    // stands.
    if (pere.CheckCtrls.Contient(ccDisableCascade))
        n.Enabled = pere.CheckType != ncNone && !pere.Checked ? false : pere.Enabled;
    // Child numbers carried in ANode belong to the record it was copied from, so the new node
    // starts with none.
    n.NumerosFils.clear();
    // The record is created before it is linked, because the parent's list needs the number this
    // returns.
    const Cardinal numero = AjouterLigne(n);
    // Positions meant for siblings (0, 1) append too: the node is never left out of a list.
    if (APosition == 2)
        pere.NumerosFils.insert(pere.NumerosFils.begin(), numero);
    else
        pere.NumerosFils.push_back(numero);
    EcrireParent(AParent, pere);
    // A full update for each added node. A caller adding many should hold DebutMiseAJour and end
    // with FinMiseAJour, which makes it a single one.
    MettreAJour(cMajTout);
    return numero;
}

Cardinal TTableAffTreeList::AjouterFrere(Cardinal AFrere, int32_t APosition,
                                         const TypeTreeNode& ANode) {
    TypeTreeNode frere, pere;
    if (!LireNoeud(AFrere, frere) || !LireParent(frere.NumeroPere, pere)) return 0;
    TypeTreeNode n = ANode;
    n.Level = frere.Level;
    n.NumeroPere = frere.NumeroPere;
    if (pere.CheckType != ncNone && !pere.Checked) n.Enabled = false;
    n.NumerosFils.clear();
    const Cardinal numero = AjouterLigne(n);
    auto& fils = pere.NumerosFils;
    // If AFrere is not in its parent's list, the search gives the end and positions 0 and 1 both
    // append.
    auto place = std::find(fils.begin(), fils.end(), AFrere);
    // With siblings 4, 6, 8 and a new node 9 placed relative to 6: 0 gives 4, 9, 6, 8; 1 gives 4,
    // 6, 9, 8; 2 gives 9, 4, 6, 8; any other value gives 4, 6, 8, 9.
    switch (APosition) {
    case 0:
        fils.insert(place, numero);
        break;
    case 1:
        // Stepping past the end iterator would be undefined, hence the test.
        fils.insert(place == fils.end() ? place : place + 1, numero);
        break;
    case 2:
        fils.insert(fils.begin(), numero);
        break;
    default:
        fils.push_back(numero);
    }
    EcrireParent(frere.NumeroPere, pere);
    MettreAJour(cMajTout);
    return numero;
}

// --- reading the tree ----------------------------------------------------------------------

Cardinal TTableAffTreeList::GetNumeroALaLigne(Integer ALigne) {
    return TXiTableAffListe_::GetNumeroALaLigne(ALigne);
}
Integer TTableAffTreeList::GetLigneDuNumero(Cardinal ANumero) {
    return TXiTableAffListe_::GetLigneDuNumero(ANumero);
}
Integer TTableAffTreeList::GetNombreLignes() {
    return TXiTableAffListe_::GetNombreLignes();
}
Integer TTableAffTreeList::GetNombreNoeuds() {
    return GetNombreArticles();
}
std::vector<Cardinal> TTableAffTreeList::GetNumerosNoeuds() {
    return TCustomXi::GetNumerosArticles();
}
Cardinal TTableAffTreeList::GetPremierNoeud() {
    // Ranks start at 1. This index does not depend on visibility, so the node returned may be
    // hidden in the display.
    return FIndexTri->GetNombre() > 0 ? FIndexTri->GetNumeroAuRang(1) : 0;
}
Cardinal TTableAffTreeList::GetDernierNoeud() {
    const Integer n = GetNombreNoeuds();
    // The number of articles serves as the last rank, which relies on FIndexTri holding each
    // article.
    return n > 0 ? FIndexTri->GetNumeroAuRang(n) : 0;
}

// Zero-based place in the parent's list, or -1 if the node is unknown or its parent does not list
// it.
Integer TTableAffTreeList::GetPositionFils(Cardinal ANumero) {
    TypeTreeNode n, pere;
    if (!LireNoeud(ANumero, n) || !LireParent(n.NumeroPere, pere)) return -1;
    const auto it = std::find(pere.NumerosFils.begin(), pere.NumerosFils.end(), ANumero);
    return it == pere.NumerosFils.end() ? -1 : Integer(it - pere.NumerosFils.begin());
}

Integer TTableAffTreeList::NombreFils(Cardinal ANumero) {
    TypeTreeNode n;
    // Counts loaded children only. Number 0 gives 0 here, although GetPremierFils and
    // GetDernierFils accept 0 as the root.
    return ANumero != 0 && LireNoeud(ANumero, n) ? Integer(n.NumerosFils.size()) : 0;
}

// Counts the node, its ancestors and the root, so a top-level node gives 2 where its Level is 1.
// Number 0 or an unknown one gives 1.
Integer TTableAffTreeList::GetProfondeur(Cardinal ANumero) {
    Integer r = 1;
    std::unordered_set<Cardinal> vus;
    TypeTreeNode n;
    for (Cardinal c = ANumero; c != 0 && vus.insert(c).second && LireNoeud(c, n); c = n.NumeroPere)
        ++r;
    return r;
}

Cardinal TTableAffTreeList::GetPremierFils(Cardinal ANumero) {
    TypeTreeNode n;
    // Returns 0 when there is no child; with ANumero 0 it gives the first top-level node.
    return LireParent(ANumero, n) && !n.NumerosFils.empty() ? n.NumerosFils.front() : 0;
}

Cardinal TTableAffTreeList::GetDernierFils(Cardinal ANumero) {
    TypeTreeNode n;
    return LireParent(ANumero, n) && !n.NumerosFils.empty() ? n.NumerosFils.back() : 0;
}

Cardinal TTableAffTreeList::GetFrereSuivant(Cardinal ANumero) {
    TypeTreeNode n, pere;
    if (!LireNoeud(ANumero, n) || !LireParent(n.NumeroPere, pere)) return 0;
    const auto& f = pere.NumerosFils;
    const auto it = std::find(f.begin(), f.end(), ANumero);
    return it == f.end() || it + 1 == f.end() ? 0 : *(it + 1);
}

Cardinal TTableAffTreeList::GetFrerePrecedent(Cardinal ANumero) {
    TypeTreeNode n, pere;
    if (!LireNoeud(ANumero, n) || !LireParent(n.NumeroPere, pere)) return 0;
    const auto& f = pere.NumerosFils;
    const auto it = std::find(f.begin(), f.end(), ANumero);
    return it == f.end() || it == f.begin() ? 0 : *(it - 1);
}

Cardinal TTableAffTreeList::GetNumeroPereNoeud(Cardinal ANumero) {
    TypeTreeNode n;
    return LireNoeud(ANumero, n) ? n.NumeroPere : 0;
}

void TTableAffTreeList::GetEtatFleches(Cardinal ANumero, bool& EtatFlecheBas,
                                       bool& EtatFlecheHaut) {
    EtatFlecheBas = GetFrereSuivant(ANumero) != 0;
    EtatFlecheHaut = GetFrerePrecedent(ANumero) != 0;
}

// --- expanding -----------------------------------------------------------------------------

void TTableAffTreeList::DeployerNoeud(Cardinal ANumero, bool ARecursif) {
    BasculerNoeud(ANumero, true, ARecursif);
}

void TTableAffTreeList::ReplierNoeud(Cardinal ANumero, bool ARecursif) {
    BasculerNoeud(ANumero, false, ARecursif);
}

// Recursively, down the nodes that changed, each met once.
void TTableAffTreeList::BasculerNoeud(Cardinal ANumero, bool ADeployer, bool ARecursif) {
    std::vector<Cardinal> sortie;
    if (!ARecursif) {
        Deployer(ANumero, ADeployer, nullptr, sortie);
        return;
    }
    // A subtree pays one update, as the whole tree does.
    SousVerrou([&] {
        // If the starting node refuses, its descendants are left as they are.
        if (!Deployer(ANumero, ADeployer, nullptr, sortie)) return;
        TMarquesNoeuds vus(*this);
        // The start is marked too, so a cycle leading back to it cannot toggle it a second time.
        vus.Marquer(ANumero);
        std::vector<Cardinal> aTraiter{ANumero};
        std::vector<Cardinal> fils;
        while (!aTraiter.empty()) {
            const Cardinal c = aTraiter.back();
            aTraiter.pop_back();
            const TypeTreeNode* n = Contenu(c);
            if (n == nullptr) continue;
            // A copy: the handlers asked by each expand may change the lists.
            fils = n->NumerosFils;
            // A child that refuses, or is a leaf, is not descended into. The list of an accepted
            // child is read only when its turn comes, so children loaded by its handler are
            // included.
            for (const Cardinal f : fils)
                if (vus.Marquer(f) && Deployer(f, ADeployer, nullptr, sortie))
                    aTraiter.push_back(f);
        }
    });
}

// Opens the chain above a hidden node, nearest ancestor first: for 9 under 4 under 2, it opens 4
// and then 2. Visible here is the value left by the last visibility update.
void TTableAffTreeList::DeployerAncetres(Cardinal ANumero) {
    TypeTreeNode n;
    if (!LireNoeud(ANumero, n) || n.Visible) return;
    std::vector<Cardinal> sortie;
    std::unordered_set<Cardinal> vus{ANumero};
    for (Cardinal c = n.NumeroPere; c != 0 && vus.insert(c).second;) {
        // A refusal ends the climb, and the ancestors opened so far remain open.
        if (!Deployer(c, true, nullptr, sortie) || !LireNoeud(c, n)) break;
        c = n.NumeroPere;
    }
}

void TTableAffTreeList::ActiverNoeud(Cardinal ANumero, bool AActif) {
    TypeTreeNode n;
    if (!LireNoeud(ANumero, n)) return;
    n.Enabled = AActif;
    // Enabling also lifts the lock that makes CocherNoeud ignore the node and ActiverSousArbre
    // keep it disabled. Disabling leaves the lock as it was.
    if (AActif) n.LockEnableCheck = false;
    Ecrire(ANumero, n);
}

// --- deleting ------------------------------------------------------------------------------

void TTableAffTreeList::RepliSansFils(Cardinal ANumero, TypeTreeNode& ANode) {
    // Nodes that still have children, or are already closed, are left alone and raise no event.
    if (!ANode.NumerosFils.empty() || !ANode.EstDeploye) return;
    bool accepte = true;
    if (FSurRepliSansFils) FSurRepliSansFils(this, ANumero, ANode, accepte);
    if (accepte) ANode.EstDeploye = false;
}

void TTableAffTreeList::SupprimerNoeuds(const std::vector<Cardinal>& ANumeros) {
    // A set because requests may overlap: asking for 3 and its child 5 must list 5 once.
    std::set<Cardinal> ensemble;
    for (const Cardinal numero : ANumeros)
        if (numero != 0 && Contenu(numero) != nullptr)
            for (const Cardinal c : SousArbre(numero))
                ensemble.insert(c);
    const std::vector<Cardinal> tous(ensemble.begin(), ensemble.end());
    if (FSurAvantSuppression) {
        bool accepte = true;
        // The handler sees the full list, descendants included, before any link is touched, so a
        // refusal leaves the tree as it was.
        FSurAvantSuppression(this, tous, accepte);
        if (!accepte) return;
    }
    TypeTreeNode n, pere;
    // Only the requested nodes are unlinked; their descendants disappear along with the lists that
    // name them. This has to precede the deletion, since the parent's number is read from the
    // node's record.
    for (const Cardinal numero : ANumeros) {
        if (!LireNoeud(numero, n) || !LireParent(n.NumeroPere, pere)) continue;
        auto& f = pere.NumerosFils;
        f.erase(std::remove(f.begin(), f.end(), numero), f.end());
        if (n.NumeroPere != 0) RepliSansFils(n.NumeroPere, pere);
        EcrireParent(n.NumeroPere, pere);
    }
    SupprimerArticles(tous);
    // The ranks need no new pass: removing 2 from 1, 2, 3, 4 leaves a gap but the same order.
    MettreAJour(cMajVisibilite);
}

// --- sorting and moving --------------------------------------------------------------------

void TTableAffTreeList::TrierFils(Cardinal ANumero, bool AMiseAJour) {
    TypeTreeNode n;
    if (!LireParent(ANumero, n)) return;
    if (ANumero == 0 || !n.NumerosFils.empty()) {
        // The keys are read once before sorting. Children 4, 7, 9 with indexes 2, 1, 2 become 7,
        // 4, 9; a number without a record sorts as 0.
        std::vector<std::pair<int32_t, Cardinal>> cles;
        cles.reserve(n.NumerosFils.size());
        for (const Cardinal f : n.NumerosFils) {
            const TypeTreeNode* c = Contenu(f);
            cles.emplace_back(c ? c->CustomSortIndex : 0, f);
        }
        // Stable: equal indexes keep their order.
        std::stable_sort(cles.begin(), cles.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < cles.size(); ++i)
            n.NumerosFils[i] = cles[i].second;
        EcrireParent(ANumero, n);
    }
    // Pass false when sorting several parents in a row, then ask for one cMajOrdre update; until
    // then the display keeps the old ranks.
    if (AMiseAJour) MettreAJour(cMajOrdre);
}

// Swaps with the next sibling for 1 and the previous one for -1. At either end, or for another
// direction, nothing moves and the result is false.
bool TTableAffTreeList::DeplacerParmiFreres(Cardinal ANumero, int32_t ADirection) {
    TypeTreeNode n, pere;
    if (!LireNoeud(ANumero, n) || !LireParent(n.NumeroPere, pere)) return false;
    auto& f = pere.NumerosFils;
    const auto it = std::find(f.begin(), f.end(), ANumero);
    bool deplace = false;
    if (it != f.end()) {
        if (ADirection == 1 && it + 1 != f.end()) {
            std::iter_swap(it, it + 1);
            deplace = true;
        } else if (ADirection == -1 && it != f.begin()) {
            std::iter_swap(it, it - 1);
            deplace = true;
        }
    }
    EcrireParent(n.NumeroPere, pere);
    MettreAJour(cMajOrdre);
    return deplace;
}

bool TTableAffTreeList::DeplacerNoeud(Cardinal ANumero, Cardinal ACible, TypeDropKind AGenre) {
    TypeTreeNode n, cible;
    // Both ends must be real nodes, so the root cannot be a target. A node becomes top-level by
    // being dropped beside a top-level one.
    if (!LireNoeud(ANumero, n) || !LireNoeud(ACible, cible)) return false;
    // Into itself or its own subtree would cut the branch off the tree.
    if (EstDansSousArbre(ACible, ANumero)) return false;
    auto retirer = [](std::vector<Cardinal>& AListe, Cardinal AValeur) {
        AListe.erase(std::remove(AListe.begin(), AListe.end(), AValeur), AListe.end());
    };
    const Cardinal ancienPere = n.NumeroPere;
    if (AGenre == dkInside) {
        TypeTreeNode ancien;
        LireParent(ancienPere, ancien);
        retirer(ancien.NumerosFils, ANumero);
        if (ancienPere != 0) RepliSansFils(ancienPere, ancien);
        EcrireParent(ancienPere, ancien);
        // Read again because the target may be the old parent that was just rewritten: the earlier
        // copy still lists the node, and storing it would make it appear twice.
        LireNoeud(ACible, cible);
        if (cible.IndexDropIn == idiInsertFirst)
            cible.NumerosFils.insert(cible.NumerosFils.begin(), ANumero);
        else
            cible.NumerosFils.push_back(ANumero);
        n.NumeroPere = ACible;
        n.Level = cible.Level + 1;
        Ecrire(ACible, cible);
        Ecrire(ANumero, n);
        // Comes after both writes, as Deployer works from the stored record and would not see the
        // new child otherwise.
        DeployerNoeud(ACible, false);
    } else if (ancienPere == cible.NumeroPere) {
        TypeTreeNode pere;
        LireParent(ancienPere, pere);
        auto& f = pere.NumerosFils;
        const auto de = std::find(f.begin(), f.end(), ANumero);
        const auto vers = std::find(f.begin(), f.end(), ACible);
        // With 1, 2, 3, 4, moving 1 onto 3 gives 2, 3, 1, 4, and moving 4 onto 2 gives 1, 4, 2, 3.
        if (de != f.end() && vers != f.end()) {
            // Whatever the kind, the node takes the target's place.
            if (de < vers)
                std::rotate(de, de + 1, vers + 1);
            else
                std::rotate(vers, de, de + 1);
        }
        EcrireParent(ancienPere, pere);
    } else {
        const Cardinal nouveauPere = cible.NumeroPere;
        TypeTreeNode nouveau;
        LireParent(nouveauPere, nouveau);
        auto& f = nouveau.NumerosFils;
        auto vers = std::find(f.begin(), f.end(), ACible);
        // dkBottom places the node after the target, other kinds before it. If the target is not
        // listed, the node is appended.
        if (AGenre == dkBottom && vers != f.end()) ++vers;
        f.insert(vers, ANumero);
        EcrireParent(nouveauPere, nouveau);
        TypeTreeNode ancien;
        // The two parents differ in this branch, so their separate copies cannot overwrite each
        // other.
        LireParent(ancienPere, ancien);
        retirer(ancien.NumerosFils, ANumero);
        if (ancienPere != 0) RepliSansFils(ancienPere, ancien);
        EcrireParent(ancienPere, ancien);
        n.NumeroPere = nouveauPere;
        n.Level = cible.Level;
        Ecrire(ANumero, n);
    }
    // Only the moved node received a new Level above; the renumbering brings its descendants to
    // their new depth.
    MettreAJour(cMajOrdre | cMajVisibilite);
    return true;
}

// --- check rules ---------------------------------------------------------------------------

void TTableAffTreeList::ActiverSousArbre(Cardinal ANumero, bool AValeur) {
    // (node, its enabled value to hand down) without recursion.
    std::unordered_set<Cardinal> vus{ANumero};
    std::vector<Cardinal> pile{ANumero};
    TypeTreeNode n, fils;
    while (!pile.empty()) {
        const Cardinal c = pile.back();
        pile.pop_back();
        if (!LireNoeud(c, n)) continue;
        for (const Cardinal f : n.NumerosFils) {
            if (!vus.insert(f).second || !LireNoeud(f, fils)) continue;
            // A child is enabled only if AValeur is true, its parent is enabled, and the parent's
            // box, if it has one, is checked. As the child is written before its own turn comes,
            // the result carries down: an unchecked box halfway disables everything reached below
            // it.
            fils.Enabled =
                n.CheckType != ncNone ? n.Checked && n.Enabled && AValeur : AValeur && n.Enabled;
            // The lock wins over the inherited value.
            if (fils.LockEnableCheck) fils.Enabled = false;
            Ecrire(f, fils);
            pile.push_back(f);
        }
    }
}

// Sets one box and then restores the rules around it: radio group, GroupIndex group, links to
// children, links to ancestors. It asks for no update itself. Nodes without a box or with a locked
// one are ignored.
void TTableAffTreeList::CocherNoeud(Cardinal ANumero, bool ACoche, TypeCheckContext AContexte) {
    TypeTreeNode n;
    if (!LireNoeud(ANumero, n) || n.CheckType == ncNone || n.LockEnableCheck) return;
    const bool avant = n.Checked;
    n.Checked = ACoche;
    // Stored before the event is raised, so the handler and the sibling reads below see the new
    // state.
    Ecrire(ANumero, n);
    Signaler(ANumero, n, AContexte);
    if (n.CheckCtrls.Contient(ccDisableCascade)) ActiverSousArbre(ANumero, ACoche);

    TypeTreeNode pere;
    LireParent(n.NumeroPere, pere);
    // The sibling list includes the node itself and is copied, as the handlers raised below may
    // alter the tree.
    const std::vector<Cardinal> freres = pere.NumerosFils;
    TypeTreeNode f;

    if (n.CheckType == ncRadio) {
        std::vector<Cardinal> coches;
        Cardinal premierRadio = 0;
        for (const Cardinal c : freres) {
            if (!LireNoeud(c, f) || f.CheckType != ncRadio) continue;
            if (premierRadio == 0) premierRadio = c;
            if (f.Checked) coches.push_back(c);
        }
        if (coches.empty()) {
            // A radio group is never left without a checked member.
            const Cardinal cocher = avant ? ANumero : premierRadio;
            // Unchecking the only checked radio puts it back: with 3, 4, 5 and 4 checked, clearing
            // 4 signals it cleared, then checked again. If the node was not checked before, the
            // first radio of the list is taken.
            if (cocher != 0 && LireNoeud(cocher, f)) {
                f.Checked = true;
                Ecrire(cocher, f);
                Signaler(cocher, f, AContexte);
            }
        } else if (coches.size() > 1) {
            // The radio just checked wins: with 3 checked, checking 5 finds both and clears 3.
            // When the call was an uncheck, the first checked one stays.
            const Cardinal garde = ACoche ? ANumero : coches.front();
            for (const Cardinal c : coches) {
                if (c == garde || !LireNoeud(c, f)) continue;
                f.Checked = false;
                Ecrire(c, f);
                Signaler(c, f, AContexte);
                if (f.CheckCtrls.Contient(ccDisableCascade)) ActiverSousArbre(c, false);
            }
        }
        // Radios stop here, so the GroupIndex and ccCheckedLink rules below do not apply to them.
        return;
    }

    // Siblings sharing a GroupIndex of 0 or more keep at least one member checked; a negative
    // index means no group. With 3 and 4 in a group and only 4 checked, clearing 4 checks 3.
    if (!ACoche && n.GroupIndex >= 0) {
        Cardinal premier = 0;
        bool unCoche = false;
        for (const Cardinal c : freres) {
            if (!LireNoeud(c, f) || f.GroupIndex != n.GroupIndex) continue;
            if (premier == 0) premier = c;
            if (f.Checked) unCoche = true;
        }
        // The nested call checks a box, so it does not enter this block again.
        if (!unCoche && premier != 0) CocherNoeud(premier, true, ccConstraints);
    }

    // Only a user action travels down, and it goes beyond a child only if that child has
    // ccCheckedLink too.
    if (AContexte == ccUserAction && n.CheckCtrls.Contient(ccCheckedLink))
        for (const Cardinal c : n.NumerosFils)
            if (LireNoeud(c, f) && !f.LockEnableCheck) CocherNoeud(c, ACoche, ccUserAction);

    // The option is tested on the direct parent; the climb then continues to the top.
    if (n.NumeroPere != 0 && Contenu(n.NumeroPere) != nullptr &&
        Contenu(n.NumeroPere)->CheckCtrls.Contient(ccCheckedLink)) {
        std::unordered_set<Cardinal> vus{ANumero};
        TypeTreeNode a;
        for (Cardinal c = n.NumeroPere; c != 0 && vus.insert(c).second;) {
            if (!LireNoeud(c, a)) break;
            bool unFilsCoche = false;
            // An ancestor is checked as soon as one ncCheck or ncToggle child is. Clearing one of
            // two checked children therefore leaves it checked; radio children do not count.
            for (const Cardinal x : a.NumerosFils)
                if (LireNoeud(x, f) && (f.CheckType == ncCheck || f.CheckType == ncToggle) &&
                    f.Checked) {
                    unFilsCoche = true;
                    break;
                }
            if (a.Checked != unFilsCoche) {
                a.Checked = unFilsCoche;
                // Written directly rather than through CocherNoeud, which with ccUserAction would
                // push the ancestor's value back down over its children.
                Ecrire(c, a);
                Signaler(c, a, AContexte);
                if (a.CheckCtrls.Contient(ccDisableCascade)) ActiverSousArbre(c, unFilsCoche);
            }
            c = a.NumeroPere;
        }
    }
}
