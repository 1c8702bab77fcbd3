/*
 * Wraps a plain function in an object that implements the end condition of a blocking wait. Both
 * factories end in the same class, the one without arguments by way of the other.
 */
#include "tests/support/ConditionEssai.h"

#include <utility>

namespace essais {

namespace {

class TConditionFonction : public TObjetInterfacable, public virtual IConditionFinDAttente {
    KT_CLASSE(TConditionFonction, TObjetInterfacable)
public:
    explicit TConditionFonction(std::function<bool(bool, bool)> AFonction)
        : TObjetInterfacable(true), FFonction(std::move(AFonction)) {}
    // The function is called again at each query and nothing is remembered, so its answer may
    // change between calls.
    bool EstAtteinte(bool AArret, bool AInactif) override { return FFonction(AArret, AInactif); }

private:
    std::function<bool(bool, bool)> FFonction;
};

KT_DEFINIR_CLASSE(TConditionFonction, TObjetInterfacable, IConditionFinDAttente)

} // namespace

Ref<IConditionFinDAttente> Condition(std::function<bool(bool AArret, bool AInactif)> AFonction) {
    return Ref<IConditionFinDAttente>(Creer<TConditionFonction>(std::move(AFonction)));
}

Ref<IConditionFinDAttente> Condition(std::function<bool()> AFonction) {
    // The function moves into the wrapper; whatever it captures by reference must outlive the
    // condition.
    return Condition([AFonction = std::move(AFonction)](bool, bool) { return AFonction(); });
}

} // namespace essais
