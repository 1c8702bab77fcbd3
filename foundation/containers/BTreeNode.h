#pragma once
// Nodes of the B+-tree with order statistics: every node knows the number of values below
// it, every level is a doubly linked chain, and inner keys are copies of the smallest value
// of the next child.

#include "platform/rtl/TypesBase.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

struct Node;
using PNode = Node*;
using PPNode = Node**;
class TAllocNodes;

// Negative, zero or positive.
struct NodeComparer {
    Integer (*Fonction)(void* AContexte, Cardinal AVal1, Cardinal AVal2) = nullptr;
    void* Contexte = nullptr;
    explicit operator bool() const { return Fonction != nullptr; }
    Integer operator()(Cardinal AVal1, Cardinal AVal2) const {
        return Fonction(Contexte, AVal1, AVal2);
    }
};

// Compares a key with a searched value: comparer(key, value).
struct NodeSearcher {
    const NodeComparer* Comparer;
    Cardinal Valeur;
    Integer operator()(Cardinal AVal) const { return (*Comparer)(AVal, Valeur); }
};

// Unsigned numeric order, inlined.
struct SearcherNumerique {
    Cardinal Valeur;
    Integer operator()(Cardinal AVal) const { return AVal < Valeur ? -1 : (AVal > Valeur ? 1 : 0); }
};

struct LeafNodeRef {
    PNode node = nullptr;
    Integer index = -1;
    bool found = false;

    Cardinal Value() const;
    bool Next();
    void NextRealRef();
    Integer GetOrder(Integer ARootSize) const;
    bool IsValid() const;
    bool AfterLastElemFromInnerNode() const;
    bool IsMaxElem() const;
};

struct TreeParams;

struct Node {
    PPNode children; // null for a leaf
    Integer size;    // values in the whole subtree
    Integer keysCount;
    PNode pParent;
    PNode pLeft;
    PNode pRight;
    // keys follow

    Cardinal* keys() { return reinterpret_cast<Cardinal*>(this + 1); }
    const Cardinal* keys() const { return reinterpret_cast<const Cardinal*>(this + 1); }
    bool isLeaf() const { return children == nullptr; }

    template <class S>
    bool Search(const S& ASearcher, Integer& AIndex) const {
        const Cardinal* k = keys();
        if constexpr (std::is_same_v<S, SearcherNumerique>) {
            // Keys are distinct, so the count of keys below the value is the index the
            // three-way search gives; a branch-free scan of the node (a few cache lines,
            // read in order) beats halving on these small arrays.
            const Cardinal v = ASearcher.Valeur;
            Integer nb = 0;
            for (Integer i = 0; i < keysCount; ++i)
                nb += k[i] < v;
            AIndex = nb;
            return AIndex < keysCount && k[AIndex] == v;
        }
        Integer bas = 0;
        Integer haut = keysCount - 1;
        while (bas <= haut) {
            const Integer milieu = (bas + haut) >> 1;
            const Integer c = ASearcher(k[milieu]);
            if (c < 0)
                bas = milieu + 1;
            else if (c > 0)
                haut = milieu - 1;
            else {
                AIndex = milieu;
                return true;
            }
        }
        AIndex = bas;
        return false;
    }

    template <class S>
    LeafNodeRef FindRef(const S& ASearcher) {
        PNode n = this;
        for (;;) {
            Integer i;
            const bool trouve = n->Search(ASearcher, i);
            if (n->isLeaf()) return {n, i, trouve};
            if (!trouve) {
                n = n->children[i];
            } else {
                // The separator is the smallest value of the next child.
                n = n->children[i + 1];
                while (!n->isLeaf())
                    n = n->children[0];
                return {n, 0, true};
            }
        }
    }

    template <class S>
    bool ContientCle(const S& ASearcher) const {
        const Node* n = this;
        for (;;) {
            Integer i;
            if (n->Search(ASearcher, i)) return true;
            if (n->isLeaf()) return false;
            n = n->children[i];
        }
    }

    void InsertKey(Cardinal AVal, Integer APos);
    Cardinal removeKey(Integer APos);
    void InsertChild(PNode AChild, Integer APos);
    void RemoveChild(Integer APos);
    Integer IndexOfChild(const Node* AChild) const;
    PNode LeftSibling() const;
    PNode RightSibling() const;
    void SplitChild(TreeParams& AParams, Integer AIndex);
    void MergeChildren(TreeParams& AParams, Integer AIndex);
    // Sets the separator that stands for this node's minimum.
    void UpdateParentKey(Cardinal AVal);
    Cardinal GetMin() const;
    Cardinal GetMax() const;
    PNode LeftmostLeaf();
    PNode RightmostLeaf();
    std::vector<Cardinal> GetItems();
    // Copies the subtree's values; -1 when the room does not suffice.
    Integer CopyTo(Cardinal* ADest, Integer ARoom);
    Cardinal FindNThElement(Integer N);
    LeafNodeRef FindNThRef(Integer N);
    LeafNodeRef FindNThRefForInsert(Integer N, bool IsLast);
    LeafNodeRef FindLastRefForInsert();
};

struct TreeParams {
    TAllocNodes* allocInner = nullptr;
    TAllocNodes* allocLeaf = nullptr;
    size_t innerSize = 0;
    size_t leafSize = 0;
    Integer minkeys = 0;
    Integer maxkeys = 0;
    NodeComparer comparer;

    PNode AllocNode(bool AIsLeaf);
    void ReleaseNode(PNode ANode);
    // Releases a node and its whole subtree.
    void ReleaseTree(PNode ANode);
    void InsertAt(PNode& ARoot, const LeafNodeRef& ARef, Cardinal AVal);
    void RemoveAt(PNode& ARoot, const LeafNodeRef& ARef);
    void SplitUp(PNode& ARoot, PNode ANode);
    void Rebalance(PNode ARoot, PNode ANode);
};
