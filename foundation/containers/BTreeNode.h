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

// Every inner block of a tree has one layout, so the places of an inner node's arrays follow
// from the node's own address: the order-statistics descents ask for their lines together
// with the node's first line instead of after it, and the child the scan picks is already on
// its way (a quarter off the N-th value at 4 000 000 values; the key searches gain nothing
// from it, their keys follow the node's first line).
struct DispositionInterne {
    ptrdiff_t enfants = 0;
    ptrdiff_t tailles = 0;
    ptrdiff_t fin = 0;

    // Below this many values the tree stays in the caches, where the requests only cost.
    static constexpr Integer TailleAPrecharger = 1 << 18;
    // From this many values the nodes above the leaves (about one byte for two values)
    // outgrow a core's own cache, and a descent before a change asks for their child
    // references ahead; below, the requests only cost instructions.
    static constexpr Integer TailleAPrechargerFeuilles = 1 << 21;
    // At most this many values below an inner node whose children are leaves (at most 64
    // children of at most 64 values); the nodes one level up hold about 30 times more.
    static constexpr Integer TailleAuDessusFeuilles = 1 << 12;

    // From any inner node of the tree; nothing for a leaf.
    explicit DispositionInterne(const Node* ANode);
    static void Precharger(const char* ADebut, const char* AFin) {
        for (const char* p = ADebut; p < AFin; p += 64)
            __builtin_prefetch(p);
        __builtin_prefetch(AFin - 1);
    }
    void PrechargerEnfants(const Node* ANode) const {
        const char* b = reinterpret_cast<const char*>(ANode);
        Precharger(b + enfants, b + tailles);
    }
    void PrechargerTailles(const Node* ANode) const {
        const char* b = reinterpret_cast<const char*>(ANode);
        Precharger(b + tailles, b + fin);
    }
    PPNode Enfants(const Node* ANode) const {
        return reinterpret_cast<PPNode>(
            const_cast<char*>(reinterpret_cast<const char*>(ANode) + enfants));
    }
    const Integer* Tailles(const Node* ANode) const {
        return reinterpret_cast<const Integer*>(reinterpret_cast<const char*>(ANode) + tailles);
    }
};

// The child taken at each depth of a descent from the root: an insertion or removal at the
// position found updates the ancestors' child sizes without looking for each node in its
// parent. Every inner node but the root has at least 3 children, so 2^31 values stay far
// below the bound.
struct CheminDescente {
    static constexpr Integer ProfondeurMax = 48;
    Integer profondeur = 0;
    Integer index[ProfondeurMax];
    // The inner node met at each depth, so that the upkeep after a change walks down the
    // path instead of climbing the parents and looking for each node in its parent.
    PNode noeud[ProfondeurMax];

    void Noter(Integer AProfondeur, PNode ANoeud, Integer AIndex);
};

struct Node {
    PPNode children; // null for a leaf
    Integer size;    // values in the whole subtree
    Integer keysCount;
    PNode pParent;
    PNode pLeft;
    PNode pRight;
    // The size of each child's subtree, kept beside the references so that order statistics
    // read one array per level instead of one node per child; null for a leaf.
    Integer* childSizes;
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
    LeafNodeRef FindRef(const S& ASearcher, CheminDescente* AChemin = nullptr) {
        PNode n = this;
        Integer profondeur = 0;
        // A descent before a change in a tree too large for the caches asks for the child
        // references of a node above the leaves together with its keys: the leaf the search
        // picks is then on its way instead of missed after the search. The levels above stay
        // in the caches.
        const bool precharger =
            AChemin != nullptr && size >= DispositionInterne::TailleAPrechargerFeuilles;
        for (;;) {
            Integer i;
            if (precharger && !n->isLeaf() && n->size <= DispositionInterne::TailleAuDessusFeuilles)
                PrechargerEnfants(n);
            const bool trouve = n->Search(ASearcher, i);
            if (n->isLeaf()) {
                if (AChemin != nullptr) AChemin->profondeur = profondeur;
                return {n, i, trouve};
            }
            if (trouve) {
                // The separator is the smallest value of the next child.
                ++i;
                for (;;) {
                    if (AChemin != nullptr) AChemin->Noter(profondeur, n, i);
                    ++profondeur;
                    n = n->children[i];
                    if (n->isLeaf()) break;
                    i = 0;
                }
                if (AChemin != nullptr) AChemin->profondeur = profondeur;
                return {n, 0, true};
            }
            if (AChemin != nullptr) AChemin->Noter(profondeur, n, i);
            ++profondeur;
            n = n->children[i];
        }
    }

    static void PrechargerEnfants(const Node* ANode);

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
    // The child's size comes along with its reference.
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

inline void Node::PrechargerEnfants(const Node* ANode) {
    const char* debut = reinterpret_cast<const char*>(ANode->children);
    DispositionInterne::Precharger(debut, debut + size_t(ANode->keysCount + 1) * sizeof(PNode));
}

inline void CheminDescente::Noter(Integer AProfondeur, PNode ANoeud, Integer AIndex) {
    index[AProfondeur] = AIndex;
    noeud[AProfondeur] = ANoeud;
    // A change follows the descent: the child's size is asked for now, while the child
    // itself is being fetched, instead of after the leaf.
    __builtin_prefetch(ANoeud->childSizes + AIndex, 1);
}

inline DispositionInterne::DispositionInterne(const Node* ANode) {
    if (ANode->isLeaf()) return;
    const char* b = reinterpret_cast<const char*>(ANode);
    enfants = reinterpret_cast<const char*>(ANode->children) - b;
    tailles = reinterpret_cast<const char*>(ANode->childSizes) - b;
    // The child sizes come last in the block, one per child reference.
    fin = tailles + (tailles - enfants) / ptrdiff_t(sizeof(PNode)) * ptrdiff_t(sizeof(Integer));
}

struct TreeParams {
    TAllocNodes* allocInner = nullptr;
    TAllocNodes* allocLeaf = nullptr;
    size_t innerSize = 0;
    size_t leafSize = 0;
    Integer minkeys = 0;
    Integer maxkeys = 0;
    NodeComparer comparer;
    // Where an inner block's child references and child sizes start.
    size_t childrenOffset = 0;
    size_t childSizesOffset = 0;

    // Capacities and block layout for a degree: room for maxkeys + 1 keys, and in an inner
    // block for maxkeys + 2 child references and as many child sizes.
    static TreeParams PourDegre(Integer ADegree);

    PNode AllocNode(bool AIsLeaf);
    void ReleaseNode(PNode ANode);
    // Releases a node and its whole subtree.
    void ReleaseTree(PNode ANode);
    // Adds to the size of the leaf and its ancestors, and to their child sizes; the path of
    // the descent that found the leaf, when given, names each ancestor's child.
    void AjusterTailles(PNode ALeaf, Integer ADelta, const CheminDescente* AChemin);
    void InsertAt(PNode& ARoot, const LeafNodeRef& ARef, Cardinal AVal,
                  const CheminDescente* AChemin = nullptr);
    void RemoveAt(PNode& ARoot, const LeafNodeRef& ARef, const CheminDescente* AChemin = nullptr);
    void SplitUp(PNode& ARoot, PNode ANode, const CheminDescente* AChemin = nullptr);
    void Rebalance(PNode ARoot, PNode ANode);
};
