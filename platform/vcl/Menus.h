#pragma once
// The class library's menus, as far as they are used yet: items named as components, with
// their click event, their enabled state and their sub-items.

#include "platform/vcl/Classes.h"

#include <cstdint>
#include <vector>

class TMenuItem : public TComponent {
    KT_CLASSE(TMenuItem, TComponent)
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    // Appends a sub-item, which the item then owns.
    void Add(TMenuItem* AItem);
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    TMenuItem* Items(int32_t AIndex) const { return FItems.at(AIndex); }
    TMenuItem* Parent() const { return FParent; }

    // The click event with the item as sender, when the item is enabled.
    virtual void Click();

    bool Enabled = true;
    TNotifyEvent OnClick;

private:
    std::vector<TMenuItem*> FItems; // owned
    TMenuItem* FParent = nullptr;
};

// A menu: its items hang under one root item.
class TMenu : public TComponent {
    KT_CLASSE(TMenu, TComponent)
public:
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;

    TMenuItem* Items() const { return FItems; }

private:
    TMenuItem* FItems; // owned
};
