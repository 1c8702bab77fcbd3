#include "tests/peers/ProtocolePairServeur.h"

KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurPairServeur, EExceptionSerialisable)

namespace pair_serveur {

void Declarer() {
    static const bool declare = [] {
        EExceptionSerialisable::DeclarerMetaInfoClasse(EErreurPairServeur::ClassInfo());
        return true;
    }();
    (void)declare;
}

} // namespace pair_serveur
