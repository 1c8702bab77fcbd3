#include "foundation/containers/GenericsEnsemble.h"

namespace GenericsEnsemble {

void Initialiser() {
    // Sets of strings order as the user's language orders words.
    TypeEnsemble<String>::DefinirComparateur(&GenericsCommun::ComparerChainesLocales);
}

} // namespace GenericsEnsemble
