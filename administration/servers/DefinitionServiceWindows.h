#pragma once
// The description of a server's Windows service, as a server entity hands it to the
// Windows-services administration to install the service.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Interfaces.h"
#include "platform/system/GestionnaireServices.h"

class IDefinitionServiceWindows : public virtual IInterface {
    KT_INTERFACE(IDefinitionServiceWindows, "{E5E4E3E0-1818-40B1-A587-B064E158D981}")
public:
    virtual const plateforme::TDefinitionService& Definition() = 0;
};

class TDefinitionServiceWindows : public TObjetInterfacable,
                                  public virtual IDefinitionServiceWindows {
    KT_CLASSE(TDefinitionServiceWindows, TObjetInterfacable)
public:
    explicit TDefinitionServiceWindows(plateforme::TDefinitionService ADefinition);

    const plateforme::TDefinitionService& Definition() override { return FDefinition; }

private:
    plateforme::TDefinitionService FDefinition;
};
