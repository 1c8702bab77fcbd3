/*
 * Declares an interface with two methods, one that asks for the service address to be declared and
 * returns nothing, and one that reads whether it is declared, then registers both in declaration
 * order.
 */
#pragma once
// The EduConnect integration service of a server, invoked by position.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

class IServiceASIntegrationEduConnect : public virtual IInterface {
    KT_INTERFACE(IServiceASIntegrationEduConnect, "{908ADFB2-8790-4780-9EB2-8DA61B1FCF81}")
public:
    virtual void DeclarerUrlDeService() = 0;
    virtual bool GetUrlDeServiceDeclaree() = 0;
};
KT_INFOS_INTERFACE(IServiceASIntegrationEduConnect, IInterface, KT_METHODE(DeclarerUrlDeService),
                   KT_METHODE(GetUrlDeServiceDeclaree))
