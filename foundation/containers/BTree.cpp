#include "foundation/containers/BTree.h"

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

void BTreeSet::Insert(Cardinal AVal, const LeafNodeRef& ARef) {
    InsertAvecChemin(AVal, ARef, nullptr);
}

void BTreeSet::Delete(Cardinal AVal, const LeafNodeRef& ARef) {
    DeleteAvecChemin(AVal, ARef, nullptr);
}

void BTreeSet::InsertAvecChemin(Cardinal AVal, const LeafNodeRef& ARef,
                                const CheminDescente* AChemin) {
    AvantModification();
    if (FJournal != nullptr && FJournal->Enregistre())
        FJournal->AddOp(TypeGenreRollback::opDel, ARef.GetOrder(root->size), AVal);
    FParams.InsertAt(root, ARef, AVal, AChemin);
}

void BTreeSet::DeleteAvecChemin(Cardinal AVal, const LeafNodeRef& ARef,
                                const CheminDescente* AChemin) {
    AvantModification();
    if (!ARef.found) return;
    if (FJournal != nullptr && FJournal->Enregistre())
        FJournal->AddOp(TypeGenreRollback::opInsert, ARef.GetOrder(root->size), AVal);
    FParams.RemoveAt(root, ARef, AChemin);
    ShrinkRoot();
}

void BTreeSet::ShrinkRoot() {
    if (!root->isLeaf() && root->keysCount == 0) {
        PNode ancienne = root;
        root = root->children[0];
        root->pParent = nullptr;
        FParams.ReleaseNode(ancienne);
    }
}

void BTreeSet::InitTrans() {
    if (FJournal == nullptr) FJournal = new TJournalRollbackTree(16, TMemFree{&LibererArbre, this});
    FJournal->InitNewTrans();
}

void BTreeSet::Commit() {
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
    FJournal = nullptr;
    const bool ouvert = journal->AnnulerTransaction([this](TypeOpRollback& AOp) {
        switch (AOp.Genre) {
        case TypeGenreRollback::opDel:
            FParams.RemoveAt(root, root->FindNThRef(AOp.Donnees().Index));
            ShrinkRoot();
            break;
        case TypeGenreRollback::opInsert: {
            const TDonneesOpRollback& d = AOp.Donnees();
            FParams.InsertAt(root, root->FindNThRef(d.Index), Cardinal(d.Valeur));
            break;
        }
        case TypeGenreRollback::opRestore:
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
