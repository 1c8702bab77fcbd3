#pragma once
// The dynamic-options service of a server, invoked by position: the XML document of its
// option sets, read and sent back with the names of the sets to save and to delete.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

#include <vector>

class IServiceASOptionsDynamiquesServeur : public virtual IInterface {
    KT_INTERFACE(IServiceASOptionsDynamiquesServeur, "{D2717159-AA7F-4608-873E-FE5CB836054A}")
public:
    virtual void GetFluxXML(String& AXml) = 0;
    virtual void SetFluxXML(String AXml, std::vector<String> AListe1,
                            std::vector<String> AListe2) = 0;
};
KT_INFOS_INTERFACE(IServiceASOptionsDynamiquesServeur, IInterface, KT_METHODE(GetFluxXML, AXml),
                   KT_METHODE(SetFluxXML, AXml, AListe1, AListe2))
