#pragma once
// The managers of an HTTP server's listening screen: each registers in, and is owned by, the
// server's entity, where its screen finds it. They hold nothing more until their screens are
// built.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"

class TGestionServeurAdministre;

// The base: registered under its own class once made (made with Creer), owned by the
// entity's dictionary.
class TGestionASServeurHttp : public TObjetInterfacable {
    KT_CLASSE(TGestionASServeurHttp, TObjetInterfacable)
public:
    explicit TGestionASServeurHttp(TGestionServeurAdministre* AServeur);

    void AfterConstruction() override;

    TGestionServeurAdministre* Serveur() const { return FServeur; }

private:
    TGestionServeurAdministre* FServeur;
};

// The listening ports, shown in the tab it is given.
class TGestionASAdminEcouteHttp : public TGestionASServeurHttp {
    KT_CLASSE(TGestionASAdminEcouteHttp, TGestionASServeurHttp)
public:
    TGestionASAdminEcouteHttp(TGestionServeurAdministre* AServeur,
                              const String& AIdentifiantOnglet);

    const String& IdentifiantOnglet() const { return FIdentifiantOnglet; }

private:
    String FIdentifiantOnglet;
};
