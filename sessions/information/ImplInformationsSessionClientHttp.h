#pragma once
// The information of an HTTP client's session.

#include "foundation/objects/ObjetInterfacable.h"
#include "sessions/information/I_InformationsSession.h"

class TInformationsSessionClientHttp : public TObjetInterfacable,
                                       public virtual IInformationsSessionClientHttp {
    KT_CLASSE(TInformationsSessionClientHttp, TObjetInterfacable)
public:
    explicit TInformationsSessionClientHttp(const String& ANomEspace)
        : TObjetInterfacable(true), FNomEspace(ANomEspace) {}

    String GetNomEspace() override { return FNomEspace; }

private:
    String FNomEspace;
};
