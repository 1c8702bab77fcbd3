#pragma once
// The serialisation context: named objects and interfaces that a reader looks up while it
// reads, chained to a parent context.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

class TObject;

class IContexteSerialisation : public virtual IInterface {
    KT_INTERFACE(IContexteSerialisation, "{665A926C-FCCC-4A68-93AB-744271BB08A1}")
public:
    // Here or in a parent; raises "Élément introuvable" when there is none.
    virtual TObject* GetObjet(const String& ANom) = 0;
    // Stores the object under the name here (not owned); null removes the name.
    virtual void SetObjet(const String& ANom, TObject* AObjet) = 0;
    virtual Ref<IInterface> GetInterface(const String& ANom) = 0;
    virtual void SetInterface(const String& ANom, IInterface* AInterface) = 0;
    virtual bool TryGetObjet(const String& ANom, TObject*& AObjet) = 0;
    virtual bool TryGetInterface(const String& ANom, Ref<IInterface>& AInterface) = 0;
};
