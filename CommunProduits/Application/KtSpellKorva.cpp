#include "CommunProduits/Application/KtSpellKorva.h"

#include <utility>

namespace TSpellKorva {

namespace {
Ref<IKorvaSpellChecker>& Courant() {
    static Ref<IKorvaSpellChecker> correcteur;
    return correcteur;
}
} // namespace

void Init(const Ref<IKorvaSpellChecker>& ACorrecteur) {
    Courant() = ACorrecteur;
}

void Oublier() {
    // Released outside the holder: a checker's destructor may look at the holder.
    Ref<IKorvaSpellChecker> ancien = std::exchange(Courant(), Ref<IKorvaSpellChecker>());
}

Ref<IKorvaSpellChecker> Correcteur() {
    return Courant();
}

} // namespace TSpellKorva
