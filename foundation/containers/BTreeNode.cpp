/*
 * Finds, inserts and removes values in a B+-tree by rank or by leaf position. A LeafNodeRef, a
 * leaf plus an index, is what the Find methods hand back and what InsertAt and RemoveAt take. Both
 * change the leaf first, carry the new count up to the root, correct the separator if the leaf's
 * smallest value changed, and only then restore the key limits with SplitUp or Rebalance. A
 * CheminDescente recorded on the way down spares looking for nodes in their parents, but it
 * describes the tree before splits and merges, so that order matters.
 */
#include "foundation/containers/BTreeNode.h"

#include "foundation/containers/BTree.h"

#include <cstring>

// ---- positions

Cardinal LeafNodeRef::Value() const {
    // An unset or past-the-end position gives 0; IsValid tells it apart from a stored 0.
    if (node == nullptr || index < 0 || index >= node->keysCount) return 0;
    return node->keys()[index];
}

// Steps to the following value through the leaf chain, without going back up the tree. At the end
// index becomes -1 while node stays on the last leaf, and further calls keep returning false.
bool LeafNodeRef::Next() {
    if (index < 0) return false;
    ++index;
    if (index < node->keysCount) return true;
    if (node->pRight != nullptr) {
        node = node->pRight;
        index = 0;
        return true;
    }
    index = -1;
    return false;
}

// One past the last key of a leaf and index 0 of the next leaf are the same place in the order;
// this turns the first form into the second. In the last leaf the position is left as it is.
void LeafNodeRef::NextRealRef() {
    if (index == node->keysCount && node->pRight != nullptr) {
        node = node->pRight;
        index = 0;
    }
}

// Rank of the position, counted from 1. ARootSize must be the size of the whole tree, since the
// last leaf counts back from it: with 100 values, a last leaf of 8 and index 7, the result is 100
// - 8 + 7 + 1 = 100.
Integer LeafNodeRef::GetOrder(Integer ARootSize) const {
    const Node* feuille = node;
    // Appends land in the last leaf: constant time there.
    if (feuille->pLeft != nullptr && feuille->pRight == nullptr)
        return ARootSize - feuille->size + index + 1;
    // Everything to the left, level by level: the sizes of the children before the path's
    // child, read from each ancestor's own array in the pass that finds that child.
    Integer ordre = index + 1;
    const Node* q = feuille;
    for (const Node* p = q->pParent; p != nullptr; q = p, p = p->pParent)
        for (Integer i = 0; i <= p->keysCount && p->children[i] != q; ++i)
            ordre += p->childSizes[i];
    return ordre;
}

bool LeafNodeRef::IsValid() const {
    return node != nullptr && index >= 0 && index < node->keysCount;
}

bool LeafNodeRef::AfterLastElemFromInnerNode() const {
    return node != nullptr && node->pRight != nullptr && index >= node->keysCount;
}

// True past the last key of the last leaf, that is after the greatest value and not on it.
bool LeafNodeRef::IsMaxElem() const {
    return node != nullptr && node->pRight == nullptr && index >= node->keysCount;
}

// ---- nodes

void Node::InsertKey(Cardinal AVal, Integer APos) {
    // A block has room for maxkeys + 1 keys, so a full node can take one more before it is split.
    // APos runs from 0 to keysCount; the size counters are left to the caller.
    Cardinal* k = keys();
    std::memmove(k + APos + 1, k + APos, size_t(keysCount - APos) * sizeof(Cardinal));
    k[APos] = AVal;
    ++keysCount;
}

Cardinal Node::removeKey(Integer APos) {
    Cardinal* k = keys();
    const Cardinal v = k[APos];
    std::memmove(k + APos, k + APos + 1, size_t(keysCount - APos - 1) * sizeof(Cardinal));
    --keysCount;
    return v;
}

// Children count is keysCount + 1; callers adjust keysCount themselves.
void Node::InsertChild(PNode AChild, Integer APos) {
    // Counts children from the old keysCount, so a child has to go in before its separator;
    // InsertKey first would count one child too many.
    const Integer nb = keysCount + 1;
    std::memmove(children + APos + 1, children + APos, size_t(nb - APos) * sizeof(PNode));
    std::memmove(childSizes + APos + 1, childSizes + APos, size_t(nb - APos) * sizeof(Integer));
    children[APos] = AChild;
    // The size is copied, so it must be final before the call.
    childSizes[APos] = AChild->size;
}

void Node::RemoveChild(Integer APos) {
    // Relies on the old keysCount too, so callers run removeKey afterwards.
    const Integer nb = keysCount + 1;
    std::memmove(children + APos, children + APos + 1, size_t(nb - APos - 1) * sizeof(PNode));
    std::memmove(childSizes + APos, childSizes + APos + 1, size_t(nb - APos - 1) * sizeof(Integer));
}

Integer Node::IndexOfChild(const Node* AChild) const {
    for (Integer i = 0; i <= keysCount; ++i)
        if (children[i] == AChild) return i;
    return -1;
}

// The chains cross from one parent to the next, so a neighbour counts as a sibling only under the
// same parent.
PNode Node::LeftSibling() const {
    return pLeft != nullptr && pLeft->pParent == pParent ? pLeft : nullptr;
}

PNode Node::RightSibling() const {
    return pRight != nullptr && pRight->pParent == pParent ? pRight : nullptr;
}

// Divides an overfull child of maxkeys + 1 keys and hangs the new right half beside it. For degree
// 3, maxkeys is 5 and d is 3: a leaf of 6 keys becomes 3 and 3, while an inner node keeps 3, sends
// one up and gives 2, exactly minkeys, to the new node.
void Node::SplitChild(TreeParams& AParams, Integer AIndex) {
    PNode enfant = children[AIndex];
    const Integer d = (AParams.maxkeys + 1) / 2;
    PNode nouveau = AParams.AllocNode(enfant->isLeaf());
    nouveau->pParent = this;
    nouveau->pLeft = enfant;
    nouveau->pRight = enfant->pRight;
    if (enfant->pRight != nullptr) enfant->pRight->pLeft = nouveau;
    enfant->pRight = nouveau;
    Cardinal separateur;
    if (enfant->isLeaf()) {
        const Integer reste = enfant->keysCount - d;
        std::memcpy(nouveau->keys(), enfant->keys() + d, size_t(reste) * sizeof(Cardinal));
        nouveau->keysCount = reste;
        nouveau->size = reste;
        enfant->keysCount = d;
        enfant->size = d;
        // A leaf keeps all its values, so the separator is a copy of the new leaf's first key.
        separateur = nouveau->keys()[0];
    } else {
        // In an inner node the middle key moves up and stays in neither half; it is the minimum of
        // the child that will come first in the new node.
        separateur = enfant->keys()[d];
        const Integer reste = enfant->keysCount - d - 1;
        std::memcpy(nouveau->keys(), enfant->keys() + d + 1, size_t(reste) * sizeof(Cardinal));
        std::memcpy(nouveau->children, enfant->children + d + 1, size_t(reste + 1) * sizeof(PNode));
        std::memcpy(nouveau->childSizes, enfant->childSizes + d + 1,
                    size_t(reste + 1) * sizeof(Integer));
        Integer taille = 0;
        for (Integer i = 0; i <= reste; ++i) {
            nouveau->children[i]->pParent = nouveau;
            taille += nouveau->childSizes[i];
        }
        nouveau->keysCount = reste;
        nouveau->size = taille;
        enfant->keysCount = d;
        enfant->size -= taille;
    }
    // The order is fixed: the old entry takes its reduced size, InsertChild copies the finished
    // size of the new node, and InsertKey comes last because it raises keysCount. This node's own
    // size stays, since no value enters or leaves its subtree.
    childSizes[AIndex] = enfant->size;
    InsertChild(nouveau, AIndex + 1);
    InsertKey(separateur, AIndex);
}

// Folds the child at AIndex + 1 into the one at AIndex and releases it. Together they must fit in
// maxkeys. Rebalance merges a child at minkeys with one just below: for degree 3 that makes 2 + 1
// = 3 keys in a leaf, or 4 in an inner node with the separator.
void Node::MergeChildren(TreeParams& AParams, Integer AIndex) {
    PNode gauche = children[AIndex];
    PNode droite = children[AIndex + 1];
    // Copied before removeKey drops it, because an inner merge still needs it.
    const Cardinal separateur = keys()[AIndex];
    RemoveChild(AIndex + 1);
    removeKey(AIndex);
    gauche->pRight = droite->pRight;
    if (droite->pRight != nullptr) droite->pRight->pLeft = gauche;
    if (gauche->isLeaf()) {
        std::memcpy(gauche->keys() + gauche->keysCount, droite->keys(),
                    size_t(droite->keysCount) * sizeof(Cardinal));
        gauche->keysCount += droite->keysCount;
    } else {
        // The separator comes down between the two runs of keys: it is the minimum of droite's
        // first child, which now has a child to its left and needs a key. Leaves drop it, as it
        // only copies a value they hold.
        gauche->keys()[gauche->keysCount] = separateur;
        std::memcpy(gauche->keys() + gauche->keysCount + 1, droite->keys(),
                    size_t(droite->keysCount) * sizeof(Cardinal));
        std::memcpy(gauche->children + gauche->keysCount + 1, droite->children,
                    size_t(droite->keysCount + 1) * sizeof(PNode));
        std::memcpy(gauche->childSizes + gauche->keysCount + 1, droite->childSizes,
                    size_t(droite->keysCount + 1) * sizeof(Integer));
        // Without this the moved children would still point to the node released below.
        for (Integer i = 0; i <= droite->keysCount; ++i)
            droite->children[i]->pParent = gauche;
        gauche->keysCount += droite->keysCount + 1;
    }
    gauche->size += droite->size;
    childSizes[AIndex] = gauche->size;
    AParams.ReleaseNode(droite);
}

// Climbs while the path comes from child 0, because no key of that parent stands for such a child.
// The first ancestor entered from child j > 0 holds the separator at j - 1. From the leftmost leaf
// the climb passes the root with nothing to change.
void Node::UpdateParentKey(Cardinal AVal) {
    const Node* courant = this;
    for (PNode p = pParent; p != nullptr; courant = p, p = p->pParent) {
        const Integer j = p->IndexOfChild(courant);
        if (j > 0) {
            p->keys()[j - 1] = AVal;
            return;
        }
    }
}

Cardinal Node::GetMin() const {
    const Node* n = this;
    while (!n->isLeaf())
        n = n->children[0];
    return n->keysCount > 0 ? n->keys()[0] : 0;
}

Cardinal Node::GetMax() const {
    const Node* n = this;
    while (!n->isLeaf())
        n = n->children[n->keysCount];
    return n->keysCount > 0 ? n->keys()[n->keysCount - 1] : 0;
}

PNode Node::LeftmostLeaf() {
    PNode n = this;
    while (!n->isLeaf())
        n = n->children[0];
    return n;
}

PNode Node::RightmostLeaf() {
    PNode n = this;
    while (!n->isLeaf())
        n = n->children[n->keysCount];
    return n;
}

std::vector<Cardinal> Node::GetItems() {
    std::vector<Cardinal> valeurs(static_cast<size_t>(size));
    if (size > 0) CopyTo(valeurs.data(), size);
    return valeurs;
}

Integer Node::CopyTo(Cardinal* ADest, Integer ARoom) {
    if (ARoom < size) return -1;
    // The leaf chain is the in-order sequence: no need to recurse.
    Integer copies = 0;
    // Stops after size values, before the chain runs on into the leaves of a neighbouring subtree.
    // The sizes must therefore match the leaves.
    for (PNode f = LeftmostLeaf(); copies < size; f = f->pRight) {
        std::memcpy(ADest + copies, f->keys(), size_t(f->keysCount) * sizeof(Cardinal));
        copies += f->keysCount;
    }
    return copies;
}

// N counts from 1, and a rank outside 1 to size gives 0. Each level subtracts the sizes of whole
// children until the rank falls inside one; a rank that is the first or last of a subtree ends the
// descent early.
Cardinal Node::FindNThElement(Integer N) {
    if (N < 1 || N > size) return 0;
    // When this node is a leaf the offsets stay 0, but the loop then returns before using them.
    const DispositionInterne d(this);
    const bool precharger = size >= DispositionInterne::TailleAPrecharger;
    PNode n = this;
    for (;;) {
        if (n->isLeaf()) return n->keys()[N - 1];
        if (precharger) {
            d.PrechargerTailles(n);
            d.PrechargerEnfants(n);
        }
        if (N == n->size) return n->GetMax();
        const Integer* tailles = d.Tailles(n);
        Integer i = 0;
        PNode descente = nullptr;
        // With child sizes 4, 5 and 6, rank 7 becomes 3 after the first child and goes down into
        // the second. Rank 5 becomes 1 at i = 1 and the loop stops: the value is the minimum of
        // child 1.
        while (N != 1) {
            if (i > n->keysCount) return 0;
            const Integer c = tailles[i];
            if (c >= N) {
                if (c == N) return d.Enfants(n)[i]->GetMax();
                descente = d.Enfants(n)[i];
                break;
            }
            N -= c;
            ++i;
        }
        // Rank 1 within child i needs no descent, since keys()[i - 1] is a copy of that child's
        // minimum. Child 0 has no key here, so GetMin goes down for it.
        if (descente == nullptr) return i == 0 ? n->GetMin() : n->keys()[i - 1];
        n = descente;
    }
}

LeafNodeRef Node::FindNThRef(Integer N) {
    const Integer s = size;
    if (N > s) {
        PNode f = RightmostLeaf();
        // Ranks past the end map to indexes past the last leaf's keys: N = s + 1 gives index
        // keysCount, the place for an append.
        return {f, N + f->size - s - 1, false};
    }
    if (N < 1) return {this, -1, false};
    if (N == 1) return {LeftmostLeaf(), 0, true};
    if (N == s) {
        PNode f = RightmostLeaf();
        return {f, f->keysCount - 1, true};
    }
    // r is the number of values to skip. With child sizes 4, 5 and 6, N = 10 gives r = 9, then 5,
    // then 0 at i = 2, so the answer is the first key of the third child's leftmost leaf.
    Integer r = N - 1;
    const DispositionInterne d(this);
    const bool precharger = s >= DispositionInterne::TailleAPrecharger;
    PNode n = this;
    while (!n->isLeaf()) {
        if (precharger) {
            d.PrechargerTailles(n);
            d.PrechargerEnfants(n);
        }
        const Integer* tailles = d.Tailles(n);
        Integer i = 0;
        while (i <= n->keysCount && r >= tailles[i] && r != 0) {
            r -= tailles[i];
            ++i;
        }
        if (i > n->keysCount) return {this, -1, false}; // sizes out of step
        if (r == 0) return {d.Enfants(n)[i]->LeftmostLeaf(), 0, true};
        n = d.Enfants(n)[i];
    }
    return {n, r, true};
}

// With IsLast the position lies just after value N - 1 and in the same leaf, even when that value
// is the leaf's last; FindNThRef(N) would give the start of the next leaf instead.
LeafNodeRef Node::FindNThRefForInsert(Integer N, bool IsLast) {
    if (!IsLast) return FindNThRef(N);
    if (N - 1 < 1) return {LeftmostLeaf(), 0, false};
    LeafNodeRef ref = FindNThRef(N - 1);
    ++ref.index;
    ref.found = false;
    return ref;
}

LeafNodeRef Node::FindLastRefForInsert() {
    PNode f = RightmostLeaf();
    return {f, f->keysCount, false};
}

// ---- tree algorithms

TreeParams TreeParams::PourDegre(Integer ADegree) {
    // Degree 3 gives maxkeys 5 and minkeys 2, with room for 6 keys and 7 child references, because
    // an insertion overfills a node before it is split.
    TreeParams p;
    p.maxkeys = 2 * ADegree - 1;
    p.minkeys = ADegree - 1;
    const Integer references = p.maxkeys + 2;
    p.leafSize = sizeof(Node) + size_t(p.maxkeys + 1) * sizeof(Cardinal);
    // Rounds up to a multiple of 8 to align the pointers: 100 becomes 104, and 104 stays.
    p.childrenOffset = (p.leafSize + 7) & ~size_t(7);
    p.childSizesOffset = p.childrenOffset + size_t(references) * sizeof(PNode);
    // The child sizes must stay last, one per reference: DispositionInterne derives the end of the
    // block from the distance between the two arrays.
    p.innerSize = p.childSizesOffset + size_t(references) * sizeof(Integer);
    return p;
}

PNode TreeParams::AllocNode(bool AIsLeaf) {
    // Only the fields are cleared: no slot past keysCount is read before it is written, and
    // zeroing the whole block fetched lines of fresh memory that the inserts reach later, if
    // ever (a tenth of the cache misses of random inserts).
    PNode n = static_cast<PNode>((AIsLeaf ? allocLeaf : allocInner)->Allouer());
    std::memset(static_cast<void*>(n), 0, sizeof(Node));
    // children is still null here, which is what marks the node as a leaf.
    if (AIsLeaf) return n;
    char* bloc = reinterpret_cast<char*>(n);
    n->children = reinterpret_cast<PPNode>(bloc + childrenOffset);
    n->childSizes = reinterpret_cast<Integer*>(bloc + childSizesOffset);
    return n;
}

// The children pointer picks the allocator, so it must be intact until the release.
void TreeParams::ReleaseNode(PNode ANode) {
    if (ANode->isLeaf())
        allocLeaf->Liberer(ANode);
    else
        allocInner->Liberer(ANode);
}

// The children go first, because the array that lists them lies in the node's own block.
void TreeParams::ReleaseTree(PNode ANode) {
    if (!ANode->isLeaf())
        for (Integer i = 0; i <= ANode->keysCount; ++i)
            ReleaseTree(ANode->children[i]);
    ReleaseNode(ANode);
}

// A node's count is held twice, in its own size and in its parent's childSizes, so both change
// together. With a path the parents' arrays need no scan.
void TreeParams::AjusterTailles(PNode ALeaf, Integer ADelta, const CheminDescente* AChemin) {
    ALeaf->size += ADelta;
    if (AChemin != nullptr) {
        for (Integer d = AChemin->profondeur; d-- > 0;) {
            PNode p = AChemin->noeud[d];
            p->size += ADelta;
            p->childSizes[AChemin->index[d]] += ADelta;
        }
        return;
    }
    for (PNode q = ALeaf, p = q->pParent; p != nullptr; q = p, p = p->pParent) {
        p->size += ADelta;
        p->childSizes[p->IndexOfChild(q)] += ADelta;
    }
}

namespace {
// The separator that stands for the leaf's minimum: in the deepest ancestor where the path
// does not take child 0.
void MajSeparateur(const CheminDescente& AChemin, Cardinal AVal) {
    // With path indexes 2, 0, 0 from the root, the two deeper levels are passed over and key 1 of
    // the root is set. A path of zeros leads to the leftmost leaf, which has no separator.
    for (Integer d = AChemin.profondeur; d-- > 0;)
        if (AChemin.index[d] > 0) {
            AChemin.noeud[d]->keys()[AChemin.index[d] - 1] = AVal;
            return;
        }
}
} // namespace

void TreeParams::InsertAt(PNode& ARoot, const LeafNodeRef& ARef, Cardinal AVal,
                          const CheminDescente* AChemin) {
    PNode feuille = ARef.node;
    // The index must lie between 0 and keysCount.
    feuille->InsertKey(AVal, ARef.index);
    AjusterTailles(feuille, 1, AChemin);
    if (ARef.index == 0 && feuille->pParent != nullptr) {
        if (AChemin != nullptr)
            MajSeparateur(*AChemin, AVal);
        else
            feuille->UpdateParentKey(AVal);
    }
    if (feuille->keysCount > maxkeys) SplitUp(ARoot, feuille, AChemin);
}

// Splits upwards while a node holds more than maxkeys, since each split gives the parent a key
// that may overfill it in turn.
void TreeParams::SplitUp(PNode& ARoot, PNode ANode, const CheminDescente* AChemin) {
    Integer profondeur = AChemin != nullptr ? AChemin->profondeur : 0;
    while (ANode->keysCount > maxkeys) {
        if (ANode->pParent == nullptr) {
            // The old root becomes the only child of a new root without keys, so SplitChild can
            // divide it like another node. Growing at the top keeps the leaves at one depth.
            PNode racine = AllocNode(false);
            racine->children[0] = ANode;
            racine->childSizes[0] = ANode->size;
            racine->size = ANode->size;
            ANode->pParent = racine;
            ARoot = racine;
            profondeur = 0;
        }
        PNode parent = ANode->pParent;
        // The path names the node's place in its parent as long as it reaches that high.
        const Integer j =
            profondeur > 0 ? AChemin->index[--profondeur] : parent->IndexOfChild(ANode);
        // The split adds a child to the right of j and shifts nothing higher up, so the remaining
        // path indexes stay right: at depth 2 the leaf uses index[1] and its parent index[0].
        parent->SplitChild(*this, j);
        ANode = parent;
    }
}

void TreeParams::RemoveAt(PNode& ARoot, const LeafNodeRef& ARef, const CheminDescente* AChemin) {
    if (!ARef.found) return;
    PNode feuille = ARef.node;
    feuille->removeKey(ARef.index);
    AjusterTailles(feuille, -1, AChemin);
    // The new first key takes over the separator; a leaf just emptied has no key to copy.
    if (ARef.index == 0 && feuille->pParent != nullptr && feuille->keysCount > 0) {
        if (AChemin != nullptr)
            MajSeparateur(*AChemin, feuille->keys()[0]);
        else
            feuille->UpdateParentKey(feuille->keys()[0]);
    }
    Rebalance(ARoot, feuille);
}

// Brings a node back to minkeys. Borrowing one entry from a sibling that can spare it, left before
// right, ends the work; merging takes a key from the parent, so the test repeats one level up. The
// root is exempt from the minimum.
void TreeParams::Rebalance(PNode ARoot, PNode ANode) {
    while (ANode != ARoot && ANode->keysCount < minkeys) {
        PNode parent = ANode->pParent;
        const Integer idx = parent->IndexOfChild(ANode);
        PNode gauche = idx > 0 ? parent->children[idx - 1] : nullptr;
        PNode droite = idx < parent->keysCount ? parent->children[idx + 1] : nullptr;
        Cardinal* cp = parent->keys();
        if (gauche != nullptr && gauche->keysCount > minkeys) {
            if (ANode->isLeaf()) {
                const Cardinal v = gauche->removeKey(gauche->keysCount - 1);
                ANode->InsertKey(v, 0);
                cp[idx - 1] = v;
                --gauche->size;
                ++ANode->size;
            } else {
                PNode c = gauche->children[gauche->keysCount];
                const Cardinal monte = gauche->keys()[gauche->keysCount - 1];
                // Lowering keysCount also drops the last child reference, already held in c.
                --gauche->keysCount;
                // Keys rotate through the parent: the old separator comes down in front of ANode's
                // former first child, and the left sibling's last key, the minimum of c, goes up.
                ANode->InsertChild(c, 0);
                ANode->InsertKey(cp[idx - 1], 0);
                cp[idx - 1] = monte;
                c->pParent = ANode;
                gauche->size -= c->size;
                ANode->size += c->size;
            }
            // Values only moved between two children, so the parent's own size and the counts
            // above stay right.
            parent->childSizes[idx - 1] = gauche->size;
            parent->childSizes[idx] = ANode->size;
            return;
        }
        if (droite != nullptr && droite->keysCount > minkeys) {
            if (ANode->isLeaf()) {
                const Cardinal v = droite->removeKey(0);
                ANode->keys()[ANode->keysCount++] = v;
                // Read after the removal, so it is the right leaf's new minimum.
                cp[idx] = droite->keys()[0];
                --droite->size;
                ++ANode->size;
            } else {
                PNode c = droite->children[0];
                ANode->children[ANode->keysCount + 1] = c;
                ANode->childSizes[ANode->keysCount + 1] = c->size;
                ANode->keys()[ANode->keysCount++] = cp[idx];
                // Read before removeKey shifts it out: it is the minimum of the child that becomes
                // droite's first.
                cp[idx] = droite->keys()[0];
                droite->RemoveChild(0);
                droite->removeKey(0);
                c->pParent = ANode;
                droite->size -= c->size;
                ANode->size += c->size;
            }
            parent->childSizes[idx] = ANode->size;
            parent->childSizes[idx + 1] = droite->size;
            return;
        }
        if (gauche != nullptr && gauche->keysCount == minkeys)
            parent->MergeChildren(*this, idx - 1);
        else if (droite != nullptr && droite->keysCount == minkeys)
            parent->MergeChildren(*this, idx);
        else
            return;
        ANode = parent;
    }
}
