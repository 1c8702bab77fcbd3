#pragma once
// Application-wide events: one multicast-invoker manager for the whole application,
// registered under IGestionGlobaleEvenements, through which the events of the application
// are fired.

#include "communication/InvocateurMultiple.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/PtrMethode.h"

#include <memory>

// Fired once when the application finalises, while its base services still exist.
KT_TYPE_PTR_METHODE(TNotifFermetureApplication, void())

class IGestionGlobaleEvenements : public virtual IInterface {
    KT_INTERFACE(IGestionGlobaleEvenements, "{B687BBC8-AF2D-44AE-BD9F-EB8D62C33AF0}")
public:
    // Owned by the service: valid while it is registered.
    virtual TGestionnaireInvocateursMultiples* GetGestionnaireInvocateurs() = 0;
};

class TGestionGlobaleEvenements : public TObjetInterfacable,
                                  public virtual IGestionGlobaleEvenements {
    KT_CLASSE(TGestionGlobaleEvenements, TObjetInterfacable)
public:
    // A subscriber that raises stops the firing (geiAbandonner).
    TGestionGlobaleEvenements();
    ~TGestionGlobaleEvenements() override;

    TGestionnaireInvocateursMultiples* GetGestionnaireInvocateurs() override;

private:
    std::unique_ptr<TGestionnaireInvocateursMultiples> FGestionnaireInvocateurs;
};
