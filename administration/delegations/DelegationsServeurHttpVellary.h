#pragma once
// The delegation protocols of the product's HTTP server: for each kind, the factory of its
// information providers over the factory of its editing window.

#include "platform/rtl/Interfaces.h"

#include <cstdint>

class IInformationApplication;
class IInstanciateurFournisseurInformationDelegation;
class IMonsieurFiche;
class TEntiteAdministrable;

namespace DelegationsServeurHttpVellary {

// By kind: 1 CAS, 2 WS-Federation, 3 EduConnect, 4 SAML, 5 OpenID Connect; none for another.
Ref<IInstanciateurFournisseurInformationDelegation>
InstanciateurFournisseur(uint8_t AGenre, TEntiteAdministrable* AEntite,
                         IMonsieurFiche* AMonsieurFiche, IInformationApplication* AInformation);

} // namespace DelegationsServeurHttpVellary
