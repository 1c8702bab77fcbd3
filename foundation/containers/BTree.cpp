/*
 * Keeps an ordered set in a B+-tree and undoes its changes on request. A change starts from a
 * position found by a descent, logs its inverse in the journal if a transaction is open, then lets
 * FParams alter the nodes. Nodes of the current tree and of any tree saved by a clear share the
 * same two allocators, so whole blocks may be dropped only when no journal exists. Rollback
 * replays the logged inverses straight on the tree, without logging them again.
 */
#include "foundation/containers/BTree.h"

#include <cstring>
#include <limits>

KT_DEFINIR_CLASSE(TAllocNodes, TAllocateurParBloc)
KT_DEFINIR_CLASSE(TJournalRollbackTree, TJournalRollback)
KT_DEFINIR_CLASSE(BTreeSet, TObject)

namespace {
// Nodes start on a cache line: a leaf of the store's degree then spans 5 lines, not 5 or 6.
constexpr size_t TailleLigneCache = 64;

// Degrees below 3 are raised to 3.
Integer DegreUtile(Integer degree) {
    return degree < 3 ? 3 : degree;
}
} // namespace

// The backup is the tree itself, not a copy: its root passes to the journal, so a clear inside a
// transaction costs no walk over the values. A tree built after that first clear is not needed for
// the rollback and can be released.
void TJournalRollbackTree::AddClearRestore(TreeParams& AParams, PNode& ARoot) {
    if (FTransactionCourante->FullBackup == nullptr)
        AjouterRestore(ARoot->size, ARoot);
    else
        AParams.ReleaseTree(ARoot);
    ARoot = AParams.AllocNode(true);
}

BTreeSet::BTreeSet(Integer degree, NodeComparer AComparer)
    : FAllocInner(TreeParams::PourDegre(DegreUtile(degree)).innerSize, 16, TailleLigneCache),
      FAllocLeaf(TreeParams::PourDegre(DegreUtile(degree)).leafSize, 16, TailleLigneCache),
      FParams(TreeParams::PourDegre(DegreUtile(degree))) {
    // FParams points at members of this object, and AllocNode needs both allocators, so the root
    // is made last.
    FParams.allocInner = &FAllocInner;
    FParams.allocLeaf = &FAllocLeaf;
    FParams.comparer = AComparer;
    root = FParams.AllocNode(true);
}

BTreeSet::~BTreeSet() {
    if (FJournal != nullptr) {
        // Saved trees live in the node allocators, freed as a whole below.
        FJournal->FBackupMemFree = {[](void*, void*) {}, nullptr};
        delete FJournal;
    }
}

void BTreeSet::LibererArbre(void* AContexte, void* ARacine) {
    static_cast<BTreeSet*>(AContexte)->FParams.ReleaseTree(static_cast<PNode>(ARacine));
}

void BTreeSet::Clear() {
    AvantModification();
    if (FJournal != nullptr) {
        FJournal->AddClearRestore(FParams, root);
    } else {
        // No saved tree exists outside transactions: drop every block at once.
        FAllocInner.Clear();
        FAllocLeaf.Clear();
        root = FParams.AllocNode(true);
    }
}

// One descent serves both the duplicate test and the insertion, which reuses the recorded path.
bool BTreeSet::Add(Cardinal AVal) {
    CheminDescente chemin;
    const LeafNodeRef ref = FindNodeRef(AVal, chemin);
    if (ref.found) return false;
    InsertAvecChemin(AVal, ref, &chemin);
    return true;
}

bool BTreeSet::Remove(Cardinal AVal) {
    CheminDescente chemin;
    const LeafNodeRef ref = FindNodeRef(AVal, chemin);
    if (!ref.found) return false;
    DeleteAvecChemin(AVal, ref, &chemin);
    return true;
}

// Makes no duplicate test. ARef must come from the tree as it is now, since an earlier change can
// move or release the node it refers to.
void BTreeSet::Insert(Cardinal AVal, const LeafNodeRef& ARef) {
    InsertAvecChemin(AVal, ARef, nullptr);
}

namespace {
// The part of ANombre items that ends the I-th of AGroupes even groups.
size_t FinDuGroupe(size_t ANombre, size_t AGroupes, size_t I) {
    return ANombre * (I + 1) / AGroupes;
}
} // namespace

void BTreeSet::AjouterALaFin(const Cardinal* AValeurs, size_t ANombre) {
    if (ANombre == 0) return;
    // The bulk build replaces the whole tree and logs nothing, hence the value-by-value path when
    // there are values to keep, a transaction to record, or a count that Integer cannot hold.
    if (root->size > 0 || FJournal != nullptr ||
        ANombre > size_t(std::numeric_limits<Integer>::max())) {
        for (size_t i = 0; i < ANombre; ++i)
            Insert(AValeurs[i], root->FindLastRefForInsert());
        return;
    }
    AvantModification();
    // Even groups of at most maxkeys values, then of at most maxkeys + 1 children: with two
    // groups or more each one holds more than half that, so at least minkeys keys.
    const size_t maxCles = size_t(FParams.maxkeys);
    // Rounded up: with maxkeys at 5, 11 values need 3 leaves, which get 3, 4 and 4 values.
    const size_t nbFeuilles = (ANombre + maxCles - 1) / maxCles;
    std::vector<PNode> niveau(nbFeuilles);
    // This also frees the old empty root, so root is not valid again until the last line. The
    // clear must precede PrevoirElements, which has an effect only while no block exists.
    FAllocInner.Clear();
    FAllocLeaf.Clear();
    FAllocLeaf.PrevoirElements(nbFeuilles);
    PNode precedent = nullptr;
    size_t debut = 0;
    for (size_t i = 0; i < nbFeuilles; ++i) {
        const size_t fin = FinDuGroupe(ANombre, nbFeuilles, i);
        PNode f = FParams.AllocNode(true);
        std::memcpy(f->keys(), AValeurs + debut, (fin - debut) * sizeof(Cardinal));
        f->keysCount = Integer(fin - debut);
        f->size = f->keysCount;
        f->pLeft = precedent;
        if (precedent != nullptr) precedent->pRight = f;
        precedent = f;
        niveau[i] = f;
        debut = fin;
    }
    const size_t maxEnfants = maxCles + 1;
    // Each pass groups one level under a new one until a single node is left. A lone leaf skips
    // the loop and becomes the root directly.
    while (niveau.size() > 1) {
        const size_t nb = (niveau.size() + maxEnfants - 1) / maxEnfants;
        std::vector<PNode> dessus(nb);
        precedent = nullptr;
        debut = 0;
        for (size_t i = 0; i < nb; ++i) {
            const size_t fin = FinDuGroupe(niveau.size(), nb, i);
            PNode n = FParams.AllocNode(false);
            Integer taille = 0;
            for (size_t j = debut; j < fin; ++j) {
                PNode c = niveau[j];
                const Integer k = Integer(j - debut);
                n->children[k] = c;
                n->childSizes[k] = c->size;
                // The separator before child k is that child's minimum, and the first child has
                // none. Leaves 1-3, 4-7 and 8-11 give the keys 4 and 8, one key fewer than
                // children.
                if (k > 0) n->keys()[k - 1] = c->GetMin();
                c->pParent = n;
                taille += c->size;
            }
            n->keysCount = Integer(fin - debut) - 1;
            n->size = taille;
            n->pLeft = precedent;
            if (precedent != nullptr) precedent->pRight = n;
            precedent = n;
            dessus[i] = n;
            debut = fin;
        }
        niveau.swap(dessus);
    }
    root = niveau[0];
}

void BTreeSet::Delete(Cardinal AVal, const LeafNodeRef& ARef) {
    DeleteAvecChemin(AVal, ARef, nullptr);
}

void BTreeSet::InsertAvecChemin(Cardinal AVal, const LeafNodeRef& ARef,
                                const CheminDescente* AChemin) {
    AvantModification();
    // Logged before the change, because the order number is taken against the present size. Adding
    // 7 to {3, 9} logs a deletion at order 2.
    if (FJournal != nullptr && FJournal->Enregistre())
        FJournal->AddOp(TypeGenreRollback::opDel, ARef.GetOrder(root->size), AVal);
    FParams.InsertAt(root, ARef, AVal, AChemin);
}

void BTreeSet::DeleteAvecChemin(Cardinal AVal, const LeafNodeRef& ARef,
                                const CheminDescente* AChemin) {
    AvantModification();
    if (!ARef.found) return;
    // The value is logged along with its order, since the tree will no longer hold it when the
    // rollback puts it back.
    if (FJournal != nullptr && FJournal->Enregistre())
        FJournal->AddOp(TypeGenreRollback::opInsert, ARef.GetOrder(root->size), AVal);
    FParams.RemoveAt(root, ARef, AChemin);
    ShrinkRoot();
}

void BTreeSet::ShrinkRoot() {
    // An inner root without keys has a single child left, which becomes the root, so the tree
    // loses a level. Only the old node is released, as its subtree lives on.
    if (!root->isLeaf() && root->keysCount == 0) {
        PNode ancienne = root;
        root = root->children[0];
        root->pParent = nullptr;
        FParams.ReleaseNode(ancienne);
    }
}

void BTreeSet::InitTrans() {
    // The first call creates the journal; later ones open nested transactions in it. The callback
    // lets the journal release a saved tree into this set's allocators.
    if (FJournal == nullptr) FJournal = new TJournalRollbackTree(16, TMemFree{&LibererArbre, this});
    FJournal->InitNewTrans();
}

void BTreeSet::Commit() {
    // Closing the outermost transaction drops the journal, and with it the logging of later
    // changes. A transaction must be open.
    if (FJournal->FNbTrans == 1) {
        delete FJournal;
        FJournal = nullptr;
    } else {
        FJournal->CommitTrans();
    }
}

void BTreeSet::Rollback() {
    AvantModification();
    TJournalRollbackTree* journal = FJournal;
    // Detached during the replay and put back only if an enclosing transaction is still open.
    // AvantModification has run once for the whole rollback.
    FJournal = nullptr;
    const bool ouvert = journal->AnnulerTransaction([this](TypeOpRollback& AOp) {
        switch (AOp.Genre) {
        case TypeGenreRollback::opDel:
            // An order number fits only the tree as it stood right after the logged change, so
            // later changes must be undone before this one.
            FParams.RemoveAt(root, root->FindNThRef(AOp.Donnees().Index));
            ShrinkRoot();
            break;
        case TypeGenreRollback::opInsert: {
            const TDonneesOpRollback& d = AOp.Donnees();
            // Undoing the removal of 7 from {3, 7, 9} finds 9 at order 2 and inserts 7 there.
            FParams.InsertAt(root, root->FindNThRef(d.Index), Cardinal(d.Valeur));
            break;
        }
        case TypeGenreRollback::opRestore:
            // The current tree goes back to the allocators, and the saved root returns from the
            // journal to the set.
            FParams.ReleaseTree(root);
            root = static_cast<PNode>(AOp.Restore().Data);
            break;
        default:
            break;
        }
    });
    if (ouvert)
        FJournal = journal;
    else
        delete journal;
}
