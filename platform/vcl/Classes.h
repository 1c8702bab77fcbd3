#pragma once
// The class library's components: an owner destroys the components it owns, a component
// leaves its owner's list when it is destroyed first.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Objets.h"

#include <cstdint>
#include <functional>
#include <vector>

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TPersistent : public TObject {
    KT_CLASSE(TPersistent, TObject)
};

class TComponent : public TPersistent {
    KT_CLASSE(TComponent, TPersistent)
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    int32_t ComponentCount() const { return static_cast<int32_t>(FComponents.size()); }
    TComponent* Components(int32_t AIndex) const { return FComponents.at(AIndex); }

    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);
    // Frees the owned components, the last inserted first.
    void DestroyComponents();

    String Name;
    intptr_t Tag = 0;

private:
    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
};
