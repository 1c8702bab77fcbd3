#pragma once
// The serialisation context: named objects (not owned) and named interfaces (held) that
// the code driving a formatter attaches to it, looked up here first and then in the
// parent context. Names are compared exactly; objects and interfaces are separate name
// spaces. Created with free at zero on: the last reference frees it.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/ChainesRessource.h"
#include "serialization/formats/I_ContexteSerialisation.h"

#include <unordered_map>

extern const TChaineRessource RS_ElementIntrouvable;

class TContexteSerialisation : public TObjetInterfacable, public virtual IContexteSerialisation {
    KT_CLASSE(TContexteSerialisation, TObjetInterfacable)
public:
    explicit TContexteSerialisation(IContexteSerialisation* AParent = nullptr);
    ~TContexteSerialisation() override;

    TObject* GetObjet(const String& ANom) override;
    void SetObjet(const String& ANom, TObject* AObjet) override;
    Ref<IInterface> GetInterface(const String& ANom) override;
    void SetInterface(const String& ANom, IInterface* AInterface) override;
    // The one lookup a descendant overrides to supply objects of its own; GetObjet goes
    // through it.
    bool TryGetObjet(const String& ANom, TObject*& AObjet) override;
    bool TryGetInterface(const String& ANom, Ref<IInterface>& AInterface) override;

    Ref<IContexteSerialisation> Parent() const { return FParent; }

private:
    // Declared first so that it is released last, after the entries.
    Ref<IContexteSerialisation> FParent;
    std::unordered_map<String, TObject*> FObjets;
    std::unordered_map<String, Ref<IInterface>> FInterfaces;
};
