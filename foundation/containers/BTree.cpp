#include "foundation/containers/BTree.h"

KT_DEFINIR_CLASSE(TAllocNodes, TAllocateurParBloc)
KT_DEFINIR_CLASSE(TJournalRollbackTree, TJournalRollback)
KT_DEFINIR_CLASSE(BTreeSet, TObject)

namespace {
struct Tailles {
    size_t feuille;
    size_t interne;
};

Tailles TaillesNoeuds(Integer degree) {
    const Integer maxkeys = 2 * degree - 1;
    const size_t cles = sizeof(Node) + size_t(maxkeys + 1) * sizeof(Cardinal);
    const size_t interne = ((cles + 7) & ~size_t(7)) + size_t(maxkeys + 2) * sizeof(PNode);
    return {cles, interne};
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
    : FAllocInner(TaillesNoeuds(degree < 3 ? 3 : degree).interne, 16),
      FAllocLeaf(TaillesNoeuds(degree < 3 ? 3 : degree).feuille, 16) {
    if (degree < 3) degree = 3;
    const Tailles t = TaillesNoeuds(degree);
    FParams.allocInner = &FAllocInner;
    FParams.allocLeaf = &FAllocLeaf;
    FParams.innerSize = t.interne;
    FParams.leafSize = t.feuille;
    FParams.maxkeys = 2 * degree - 1;
    FParams.minkeys = degree - 1;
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
    const LeafNodeRef ref = FindNodeRef(AVal);
    if (ref.found) return false;
    Insert(AVal, ref);
    return true;
}

bool BTreeSet::Remove(Cardinal AVal) {
    const LeafNodeRef ref = FindNodeRef(AVal);
    if (!ref.found) return false;
    Delete(AVal, ref);
    return true;
}

void BTreeSet::Insert(Cardinal AVal, const LeafNodeRef& ARef) {
    AvantModification();
    if (FJournal != nullptr && FJournal->Enregistre())
        FJournal->AddOp(TypeGenreRollback::opDel, ARef.GetOrder(root->size), AVal);
    FParams.InsertAt(root, ARef, AVal);
}

void BTreeSet::Delete(Cardinal AVal, const LeafNodeRef& ARef) {
    AvantModification();
    if (!ARef.found) return;
    if (FJournal != nullptr && FJournal->Enregistre())
        FJournal->AddOp(TypeGenreRollback::opInsert, ARef.GetOrder(root->size), AVal);
    FParams.RemoveAt(root, ARef);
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
    journal->DiscardOpsSinceFullBackup();
    TTransaction* t = journal->FTransactionCourante;
    const TOpRollback arret = t->PrevOp;
    TOpRollback op = journal->FOp;
    while (op != arret) {
        const TOpRollback suivante = op->Next;
        switch (op->Genre) {
        case TypeGenreRollback::opDel: {
            FParams.RemoveAt(root, root->FindNThRef(op->Donnees().Index));
            ShrinkRoot();
            break;
        }
        case TypeGenreRollback::opInsert: {
            const TDonneesOpRollback& d = op->Donnees();
            FParams.InsertAt(root, root->FindNThRef(d.Index), Cardinal(d.Valeur));
            break;
        }
        case TypeGenreRollback::opRestore: {
            TDonneesRestore& r = op->Restore();
            FParams.ReleaseTree(root);
            root = static_cast<PNode>(r.Data);
            r.Count = -1;
            r.Data = nullptr;
            t->FullBackup = nullptr;
            --journal->FNbBackups;
            break;
        }
        default:
            break;
        }
        journal->ReleaseOp(op);
        op = suivante;
    }
    journal->FOp = arret;
    if (journal->FNbTrans == 1) {
        delete journal;
    } else {
        journal->EndTrans();
        FJournal = journal;
    }
}
