#pragma once
// The manager of an HTTP server's delegations: it keeps the server and the information
// providers' factories of the five protocols, in the order CAS, WS-Federation, EduConnect,
// SAML, OpenID Connect (each may be null). Registered in, and owned by, the server's entity.
// It reads nothing from the server until the delegation screen is built.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Interfaces.h"

#include <array>

class IInstanciateurFournisseurInformationDelegation;
class TGestionServeurAdministre;

class TGestionASDelegationsAuthentification : public TObjetInterfacable {
    KT_CLASSE(TGestionASDelegationsAuthentification, TObjetInterfacable)
public:
    using TypeInstanciateurs = std::array<Ref<IInstanciateurFournisseurInformationDelegation>, 5>;

    TGestionASDelegationsAuthentification(TGestionServeurAdministre* AServeur,
                                          TypeInstanciateurs AInstanciateurs);
    ~TGestionASDelegationsAuthentification() override;

    TGestionServeurAdministre* Serveur() const { return FServeur; }
    const TypeInstanciateurs& Instanciateurs() const { return FInstanciateurs; }

private:
    TGestionServeurAdministre* FServeur;
    TypeInstanciateurs FInstanciateurs;
};
