#pragma once
// The managers of an HTTP server's security and remote-administration screens:
// each registers in, and is owned by, the server's entity, where its screen finds it. They
// hold nothing more until their screens are built.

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

class TGestionASSecuriteHttp : public TGestionASServeurHttp {
    KT_CLASSE(TGestionASSecuriteHttp, TGestionASServeurHttp)
public:
    using TGestionASServeurHttp::TGestionASServeurHttp;
};

class TGestionASAdministrationADistance : public TGestionASServeurHttp {
    KT_CLASSE(TGestionASAdministrationADistance, TGestionASServeurHttp)
public:
    using TGestionASServeurHttp::TGestionASServeurHttp;
};
