/*
 * Lets a test wait on real channels while the idle services keep running, and swaps a service's
 * declared options for the length of a scope. AttendrePar hands a condition to the blocking wait,
 * and TAttenteTourInactif invokes the idle services on each turn it handles.
 */
#include "tests/communication/EssaisCommunication.h"

#include "foundation/services/ServiceKorva.h"
#include "tests/support/ConditionEssai.h"

void TAttenteTourInactif::TraiterTour(bool& ADormir, bool& AInactif) {
    const bool fait = TServicesApplication::Invoquer(dsiIdle);
    ADormir = fait;
    AInactif = fait;
}

KT_DEFINIR_CLASSE(TAttenteTourInactif, TAttenteBloquante)
KT_DEFINIR_CLASSE(TAbonneCanaux, TObjetInterfacable, IAbonneCommunication)

namespace essais {

TOptionsDeclarees::TOptionsDeclarees(const TGUID& AGuid,
                                     const OptionsServicesDeclarees::TOptionsService& AOptions)
    : FGuid(AGuid), FAvant(OptionsServicesDeclarees::EstDeclare(AGuid)),
      FOptionsAvant(OptionsServicesDeclarees::Declarees(AGuid)) {
    // The members above have already read the earlier declaration; declaring first would make the
    // destructor restore the test's own options.
    OptionsServicesDeclarees::Declarer(AGuid, AOptions);
}

TOptionsDeclarees::~TOptionsDeclarees() {
    if (FAvant)
        OptionsServicesDeclarees::Declarer(FGuid, FOptionsAvant);
    else
        OptionsServicesDeclarees::Oublier(FGuid);
}

bool AttendrePar(TAttenteBloquante* AAttente, const std::function<bool()>& AFonction,
                 std::chrono::milliseconds ADelai) {
    const auto echeance = std::chrono::steady_clock::now() + ADelai;
    bool tenu = false;
    Ref<IConditionFinDAttente> condition = Condition([&] {
        // Tested before the clock, so a function that holds on a turn past the deadline still
        // counts as held.
        tenu = AFonction();
        return tenu || std::chrono::steady_clock::now() > echeance;
    });
    AAttente->Attendre(condition.Get(), 100);
    return tenu;
}

} // namespace essais
