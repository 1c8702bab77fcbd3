#include "platform/vcl/Menus.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TMenuItem, TComponent)
KT_DEFINIR_CLASSE(TMenu, TComponent)

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
    // The last added goes first, as components do.
    while (!FItems.empty()) {
        TMenuItem* item = FItems.back();
        FItems.pop_back();
        item->FParent = nullptr;
        FreeAndNil(item);
    }
    if (FParent) std::erase(FParent->FItems, this);
}

void TMenuItem::Add(TMenuItem* AItem) {
    if (AItem->FParent) std::erase(AItem->FParent->FItems, AItem);
    AItem->FParent = this;
    FItems.push_back(AItem);
}

void TMenuItem::Click() {
    if (Enabled && OnClick) OnClick(this);
}

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(Creer<TMenuItem>(nullptr)) {}

TMenu::~TMenu() {
    FreeAndNil(FItems);
}
