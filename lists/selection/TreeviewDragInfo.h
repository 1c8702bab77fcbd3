#pragma once
// What a drag of a tree list's node carries for its targets: the origin node, registered in
// the drag object's extensions under the interface's GUID, so that any drop target can ask
// for it without knowing the tree.

#include "foundation/objects/ObjetInterfacable.h"
#include "lists/data/I_TreeTabAffList.h"

// A node as the tree's events see it.
struct TypeNodeInfo {
    Cardinal Numero = 0;
    TypeTreeNode Node;
    // Among its parent's children, from 0; -1 when not known.
    Integer Index = -1;
    // Its line in the list, from 0; -1 when it has none.
    Integer AbsoluteIndex = -1;
};

class ITreeviewDragInfo : public virtual IInterface {
    KT_INTERFACE(ITreeviewDragInfo, "{0E1BC676-25DB-4DD0-9DC4-970FA468E1E6}")
public:
    virtual TypeNodeInfo GetOriginNodeInfo() = 0;
};

class TTreeViewDragInfo : public TObjetInterfacable, public virtual ITreeviewDragInfo {
    KT_CLASSE(TTreeViewDragInfo, TObjetInterfacable)
public:
    explicit TTreeViewDragInfo(const TypeNodeInfo& AOrigine)
        : TObjetInterfacable(true), FOriginNodeInfo(AOrigine) {}
    TypeNodeInfo GetOriginNodeInfo() override { return FOriginNodeInfo; }

private:
    TypeNodeInfo FOriginNodeInfo;
};
