#pragma once
// The option bits this process declares for each invocable service and its methods: what a
// call of ours goes with (its sealing, its compression, whether an answer is waited for) is
// decided here, never by a peer's description of the service, which travels under the fixed
// key. A service without a declaration has no option, nor have its methods.

#include "communication/InfoServiceInvocable.h"

#include <cstdint>
#include <vector>

namespace OptionsServicesDeclarees {

struct TOptionsMethode {
    String Nom; // as MethodeDeNom finds it
    int32_t Options = 0;
};

struct TOptionsService {
    int32_t Options = 0;
    std::vector<TOptionsMethode> Methodes; // the methods not named have none
};

// Replaces what was declared for the service AGuid.
void Declarer(const TGUID& AGuid, const TOptionsService& AOptions);
// The service AGuid has no declaration any more.
void Oublier(const TGUID& AGuid);
// What is declared for AGuid (nothing when it was not declared).
TOptionsService Declarees(const TGUID& AGuid);
bool EstDeclare(const TGUID& AGuid);

// Gives ADescription's service and methods the options declared for its GUID; a method
// named by the declaration that the description lacks raises (Exception).
void Appliquer(TInfoServiceInvocable* ADescription);

// The description of the interface type AType (a Ref<I>'s type information) as this process
// declares it: built from the type, with the declared options.
Ref<IInfoServiceInvocable> DescriptionLocale(PTypeInfo AType);

} // namespace OptionsServicesDeclarees
