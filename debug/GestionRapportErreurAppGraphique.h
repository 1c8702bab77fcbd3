#pragma once
// Stand-in of the error-report manager of the graphical applications, only registered by the
// console until the error-report tools come: it keeps the application description and the
// HTTP sessions it would send its reports through, and sends nothing.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Interfaces.h"

class IInformationApplication;
class ISessionsClientsHttp;

class IGestionRapportErreur : public virtual IInterface {
    KT_INTERFACE(IGestionRapportErreur, "{7910B3FD-17AA-4BCD-8508-0893E635466F}")
};

class TGestionRapportErreurAppGraphique : public TObjetInterfacable,
                                          public virtual IGestionRapportErreur {
    KT_CLASSE(TGestionRapportErreurAppGraphique, TObjetInterfacable)
public:
    TGestionRapportErreurAppGraphique(IInformationApplication* AInformationApplication,
                                      ISessionsClientsHttp* ASessions);
    ~TGestionRapportErreurAppGraphique() override;

    ISessionsClientsHttp* Sessions() const { return FSessions.Get(); }

private:
    Ref<IInformationApplication> FInformationApplication;
    Ref<ISessionsClientsHttp> FSessions;
};
