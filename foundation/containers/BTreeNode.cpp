#include "foundation/containers/BTreeNode.h"

#include "foundation/containers/BTree.h"

#include <cstring>

// ---- positions

Cardinal LeafNodeRef::Value() const {
    if (node == nullptr || index < 0 || index >= node->keysCount) return 0;
    return node->keys()[index];
}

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

void LeafNodeRef::NextRealRef() {
    if (index == node->keysCount && node->pRight != nullptr) {
        node = node->pRight;
        index = 0;
    }
}

Integer LeafNodeRef::GetOrder(Integer ARootSize) const {
    const Node* feuille = node;
    // Appends land in the last leaf: constant time there.
    if (feuille->pLeft != nullptr && feuille->pRight == nullptr)
        return ARootSize - feuille->size + index + 1;
    Integer ordre = index + 1;
    const Node* q = feuille->pLeft;
    const Node* parent = feuille->pParent;
    while (q != nullptr) {
        if (q->pParent != parent) {
            // q is the last child of a node wholly to the left: count that node at once.
            q = q->pParent;
            parent = q->pParent;
        }
        ordre += q->size;
        q = q->pLeft;
    }
    return ordre;
}

bool LeafNodeRef::IsValid() const {
    return node != nullptr && index >= 0 && index < node->keysCount;
}

bool LeafNodeRef::AfterLastElemFromInnerNode() const {
    return node != nullptr && node->pRight != nullptr && index >= node->keysCount;
}

bool LeafNodeRef::IsMaxElem() const {
    return node != nullptr && node->pRight == nullptr && index >= node->keysCount;
}

// ---- nodes

void Node::InsertKey(Cardinal AVal, Integer APos) {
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
    const Integer nb = keysCount + 1;
    std::memmove(children + APos + 1, children + APos, size_t(nb - APos) * sizeof(PNode));
    children[APos] = AChild;
}

void Node::RemoveChild(Integer APos) {
    const Integer nb = keysCount + 1;
    std::memmove(children + APos, children + APos + 1, size_t(nb - APos - 1) * sizeof(PNode));
}

Integer Node::IndexOfChild(const Node* AChild) const {
    for (Integer i = 0; i <= keysCount; ++i)
        if (children[i] == AChild) return i;
    return -1;
}

PNode Node::LeftSibling() const {
    return pLeft != nullptr && pLeft->pParent == pParent ? pLeft : nullptr;
}

PNode Node::RightSibling() const {
    return pRight != nullptr && pRight->pParent == pParent ? pRight : nullptr;
}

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
        separateur = nouveau->keys()[0];
    } else {
        separateur = enfant->keys()[d];
        const Integer reste = enfant->keysCount - d - 1;
        std::memcpy(nouveau->keys(), enfant->keys() + d + 1, size_t(reste) * sizeof(Cardinal));
        std::memcpy(nouveau->children, enfant->children + d + 1, size_t(reste + 1) * sizeof(PNode));
        Integer taille = 0;
        for (Integer i = 0; i <= reste; ++i) {
            nouveau->children[i]->pParent = nouveau;
            taille += nouveau->children[i]->size;
        }
        nouveau->keysCount = reste;
        nouveau->size = taille;
        enfant->keysCount = d;
        enfant->size -= taille;
    }
    InsertChild(nouveau, AIndex + 1);
    InsertKey(separateur, AIndex);
}

void Node::MergeChildren(TreeParams& AParams, Integer AIndex) {
    PNode gauche = children[AIndex];
    PNode droite = children[AIndex + 1];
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
        gauche->keys()[gauche->keysCount] = separateur;
        std::memcpy(gauche->keys() + gauche->keysCount + 1, droite->keys(),
                    size_t(droite->keysCount) * sizeof(Cardinal));
        std::memcpy(gauche->children + gauche->keysCount + 1, droite->children,
                    size_t(droite->keysCount + 1) * sizeof(PNode));
        for (Integer i = 0; i <= droite->keysCount; ++i)
            droite->children[i]->pParent = gauche;
        gauche->keysCount += droite->keysCount + 1;
    }
    gauche->size += droite->size;
    AParams.ReleaseNode(droite);
}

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
    for (PNode f = LeftmostLeaf(); copies < size; f = f->pRight) {
        std::memcpy(ADest + copies, f->keys(), size_t(f->keysCount) * sizeof(Cardinal));
        copies += f->keysCount;
    }
    return copies;
}

Cardinal Node::FindNThElement(Integer N) {
    if (N < 1 || N > size) return 0;
    PNode n = this;
    for (;;) {
        if (n->isLeaf()) return n->keys()[N - 1];
        if (N == n->size) return n->GetMax();
        Integer i = 0;
        PNode descente = nullptr;
        while (N != 1) {
            if (i > n->keysCount) return 0;
            PNode c = n->children[i];
            if (c->size >= N) {
                if (c->size == N) return c->GetMax();
                descente = c;
                break;
            }
            N -= c->size;
            ++i;
        }
        if (descente == nullptr) return i == 0 ? n->GetMin() : n->keys()[i - 1];
        n = descente;
    }
}

LeafNodeRef Node::FindNThRef(Integer N) {
    const Integer s = size;
    if (N > s) {
        PNode f = RightmostLeaf();
        return {f, N + f->size - s - 1, false};
    }
    if (N < 1) return {this, -1, false};
    if (N == 1) return {LeftmostLeaf(), 0, true};
    if (N == s) {
        PNode f = RightmostLeaf();
        return {f, f->keysCount - 1, true};
    }
    Integer r = N - 1;
    PNode n = this;
    while (!n->isLeaf()) {
        PNode suivant = nullptr;
        for (Integer i = 0; i <= n->keysCount; ++i) {
            PNode c = n->children[i];
            if (r == 0) return {c->LeftmostLeaf(), 0, true};
            if (r < c->size) {
                suivant = c;
                break;
            }
            r -= c->size;
        }
        if (suivant == nullptr) return {this, -1, false}; // sizes out of step
        n = suivant;
    }
    return {n, r, true};
}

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

PNode TreeParams::AllocNode(bool AIsLeaf) {
    if (AIsLeaf) return static_cast<PNode>(allocLeaf->ZeroAlloc());
    PNode n = static_cast<PNode>(allocInner->ZeroAlloc());
    // Child references follow the room for maxkeys + 1 keys, 8-byte aligned.
    const size_t decalage =
        (sizeof(Node) + size_t(maxkeys + 1) * sizeof(Cardinal) + 7) & ~size_t(7);
    n->children = reinterpret_cast<PPNode>(reinterpret_cast<char*>(n) + decalage);
    return n;
}

void TreeParams::ReleaseNode(PNode ANode) {
    if (ANode->isLeaf())
        allocLeaf->Liberer(ANode);
    else
        allocInner->Liberer(ANode);
}

void TreeParams::ReleaseTree(PNode ANode) {
    if (!ANode->isLeaf())
        for (Integer i = 0; i <= ANode->keysCount; ++i)
            ReleaseTree(ANode->children[i]);
    ReleaseNode(ANode);
}

void TreeParams::InsertAt(PNode& ARoot, const LeafNodeRef& ARef, Cardinal AVal) {
    PNode feuille = ARef.node;
    feuille->InsertKey(AVal, ARef.index);
    for (PNode p = feuille; p != nullptr; p = p->pParent)
        ++p->size;
    if (ARef.index == 0 && feuille->pParent != nullptr) feuille->UpdateParentKey(AVal);
    if (feuille->keysCount > maxkeys) SplitUp(ARoot, feuille);
}

void TreeParams::SplitUp(PNode& ARoot, PNode ANode) {
    while (ANode->keysCount > maxkeys) {
        if (ANode->pParent == nullptr) {
            PNode racine = AllocNode(false);
            racine->children[0] = ANode;
            racine->size = ANode->size;
            ANode->pParent = racine;
            ARoot = racine;
        }
        PNode parent = ANode->pParent;
        parent->SplitChild(*this, parent->IndexOfChild(ANode));
        ANode = parent;
    }
}

void TreeParams::RemoveAt(PNode& ARoot, const LeafNodeRef& ARef) {
    if (!ARef.found) return;
    PNode feuille = ARef.node;
    feuille->removeKey(ARef.index);
    for (PNode p = feuille; p != nullptr; p = p->pParent)
        --p->size;
    if (ARef.index == 0 && feuille->pParent != nullptr && feuille->keysCount > 0)
        feuille->UpdateParentKey(feuille->keys()[0]);
    Rebalance(ARoot, feuille);
}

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
                --gauche->keysCount;
                ANode->InsertChild(c, 0);
                ANode->InsertKey(cp[idx - 1], 0);
                cp[idx - 1] = monte;
                c->pParent = ANode;
                gauche->size -= c->size;
                ANode->size += c->size;
            }
            return;
        }
        if (droite != nullptr && droite->keysCount > minkeys) {
            if (ANode->isLeaf()) {
                const Cardinal v = droite->removeKey(0);
                ANode->keys()[ANode->keysCount++] = v;
                cp[idx] = droite->keys()[0];
                --droite->size;
                ++ANode->size;
            } else {
                PNode c = droite->children[0];
                ANode->children[ANode->keysCount + 1] = c;
                ANode->keys()[ANode->keysCount++] = cp[idx];
                cp[idx] = droite->keys()[0];
                droite->RemoveChild(0);
                droite->removeKey(0);
                c->pParent = ANode;
                droite->size -= c->size;
                ANode->size += c->size;
            }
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
