#pragma once
// The class library's components: an owner destroys the components it owns, the last
// inserted first; a component leaves its owner's list when it is destroyed first; free
// notifications tell the components that refer to one another of a destruction.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/rtl/Objets.h"
#include "platform/rtl/Persistant.h"

#include <cstdint>
#include <functional>
#include <vector>

enum TComponentStateItem : uint8_t {
    csLoading,
    csReading,
    csWriting,
    csDestroying,
    csDesigning,
    csAncestor,
    csUpdating,
    csFixups,
    csFreeNotification,
    csInline,
    csDesignInstance
};
KT_INFOS_ENUMERATION(TComponentStateItem, csLoading, csReading, csWriting, csDestroying,
                     csDesigning, csAncestor, csUpdating, csFixups, csFreeNotification, csInline,
                     csDesignInstance)
using TComponentState = Ensemble<TComponentStateItem>;

enum TOperation : uint8_t { opInsert, opRemove };
KT_INFOS_ENUMERATION(TOperation, opInsert, opRemove)

class EComponentError : public Exception {
    KT_EXCEPTION(EComponentError, Exception)
};

// "'%s' n'est pas un nom de composant correct"
extern const Char* const RS_InvalidName;
// "Un composant nommé %s existe déjà"
extern const Char* const RS_DuplicateName;

class TComponent : public TPersistent {
    KT_CLASSE(TComponent, TPersistent)
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    // Marks this component and the ones it owns as being destroyed before the destructors.
    void BeforeDestruction() override;

    TComponent* Owner() const { return FOwner; }
    int32_t ComponentCount() const { return static_cast<int32_t>(FComponents.size()); }
    // EListError "Indice de liste hors limites (%d)" outside 0 .. ComponentCount - 1.
    TComponent* Components(int32_t AIndex) const;
    // The place in the owner's list; -1 without an owner.
    int32_t ComponentIndex() const;
    void SetComponentIndex(int32_t AIndex);

    // Takes AComponent from its former owner; EComponentError when its name is taken here.
    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);
    // Frees the owned components, the last inserted first.
    void DestroyComponents();
    // The owned component of that name (case ignored); null for an empty name or none.
    TComponent* FindComponent(const String& AName) const;

    const String& Name() const { return FName; }
    // EComponentError for a text that is not an identifier or a name another component of
    // the same owner has; an empty name is always accepted.
    virtual void SetName(const String& ANewName);
    intptr_t Tag = 0;

    TComponentState ComponentState() const { return FComponentState; }
    bool EnEtat(TComponentStateItem AEtat) const { return FComponentState.Contient(AEtat); }

    // AComponent's Notification(this, opRemove) comes when this component is destroyed, and
    // the other way round; nothing is kept between components of the same owner, which the
    // owner's notification reaches anyway.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);
    // Told of an insertion or a removal (owner's list, destruction of a free-notification
    // partner); passed on to the owned components. Overrides drop their references to a
    // removed component and call the inherited step.
    virtual void Notification(TComponent* AComponent, TOperation AOperation);

    // Sets csDestroying here and on the owned components, once.
    void Destroying();
    // The loading state, entered by the code that builds a component from its resource;
    // Loaded leaves it.
    void EntrerChargement();
    virtual void Loaded();
    void Updating() { FComponentState.Inclure(csUpdating); }
    void Updated() { FComponentState.Exclure(csUpdating); }
    // csDesigning here and, with ASetChildren, on the owned components.
    void SetDesigning(bool AValue, bool ASetChildren = true);
    void SetInline(bool AValue);

protected:
    // The name changes without checks.
    void ChangeName(const String& ANewName) { FName = ANewName; }
    // EComponentError when ANewName is taken by another component owned here.
    virtual void ValidateRename(TComponent* AComponent, const String& ACurName,
                                const String& ANewName);

    TComponentState FComponentState;

private:
    void Inserer(TComponent* AComponent);
    void Retirer(TComponent* AComponent);
    void RetirerNotification(TComponent* AComponent);
    void EnvoyerNotificationsLiberation();
    void Demonter();

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    String FName;
};
