#pragma once
// Ordered set of 32-bit unsigned values in a B+-tree with order statistics and nested,
// rollback-able transactions.

#include "foundation/containers/AllocateurObjets.h"
#include "foundation/containers/BTreeNode.h"
#include "foundation/containers/JournalRollback.h"

#include <vector>

// Node blocks, handed out zero-filled.
class TAllocNodes : public TAllocateurParBloc {
    KT_CLASSE(TAllocNodes, TAllocateurParBloc)
public:
    using TAllocateurParBloc::TAllocateurParBloc;
    void* ZeroAlloc() {
        void* p = Allouer();
        std::memset(p, 0, FTailleBloc);
        return p;
    }
};

class TJournalRollbackTree : public TJournalRollback {
    KT_CLASSE(TJournalRollbackTree, TJournalRollback)
public:
    using TJournalRollback::TJournalRollback;
    // Inside a transaction: the first clear keeps the old tree as the backup, later ones
    // release the current tree; a new empty root is made in both cases.
    void AddClearRestore(TreeParams& AParams, PNode& ARoot);
};

class BTreeSet : public TObject {
    KT_CLASSE(BTreeSet, TObject)
public:
    // Degrees below 3 are raised to 3 (the separator upkeep needs at least 2 keys a node).
    explicit BTreeSet(Integer degree = 32, NodeComparer AComparer = {});
    ~BTreeSet() override;
    BTreeSet(const BTreeSet&) = delete;
    BTreeSet& operator=(const BTreeSet&) = delete;

    Integer Count() const { return root->size; }
    void Clear();
    bool Contains(Cardinal AVal) const {
        if (!FParams.comparer) return root->ContientCle(SearcherNumerique{AVal});
        return root->ContientCle(NodeSearcher{&FParams.comparer, AVal});
    }
    bool Add(Cardinal AVal);
    bool Remove(Cardinal AVal);
    void Insert(Cardinal AVal, const LeafNodeRef& ARef);
    // Values that all come after the tree's, in the tree's order. An empty tree outside
    // transactions is built from them level by level, each node as full as the bounds allow
    // (one insert at a time leaves the nodes of an ascending run half full).
    void AjouterALaFin(const Cardinal* AValeurs, size_t ANombre);
    void Delete(Cardinal AVal, const LeafNodeRef& ARef);
    std::vector<Cardinal> GetItems() const { return root->GetItems(); }
    Cardinal FindNThElement(Integer N) const { return root->FindNThElement(N); }
    LeafNodeRef FindNodeRef(Cardinal ASearchVal) const {
        if (!FParams.comparer) return root->FindRef(SearcherNumerique{ASearchVal});
        return root->FindRef(NodeSearcher{&FParams.comparer, ASearchVal});
    }
    LeafNodeRef FindNThElementNodeRef(Integer N) const { return root->FindNThRef(N); }
    // Order number (1-based) of a position.
    Integer OrdreDe(const LeafNodeRef& ARef) const { return ARef.GetOrder(root->size); }

    void InitTrans();
    void Commit();
    void Rollback();

    // Called before every change.
    virtual void AvantModification() {}

    PNode Racine() const { return root; }
    const TreeParams& Params() const { return FParams; }
    TJournalRollbackTree* Journal() const { return FJournal; }

protected:
    void ShrinkRoot();
    // Insert and Delete at a position whose descent recorded its path.
    void InsertAvecChemin(Cardinal AVal, const LeafNodeRef& ARef, const CheminDescente* AChemin);
    void DeleteAvecChemin(Cardinal AVal, const LeafNodeRef& ARef, const CheminDescente* AChemin);
    LeafNodeRef FindNodeRef(Cardinal ASearchVal, CheminDescente& AChemin) const {
        if (!FParams.comparer) return root->FindRef(SearcherNumerique{ASearchVal}, &AChemin);
        return root->FindRef(NodeSearcher{&FParams.comparer, ASearchVal}, &AChemin);
    }

    PNode root;
    TAllocNodes FAllocInner;
    TAllocNodes FAllocLeaf;
    TreeParams FParams;
    TJournalRollbackTree* FJournal = nullptr;

private:
    static void LibererArbre(void* AContexte, void* ARacine);
};
