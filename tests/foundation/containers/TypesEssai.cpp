/*
 * Gives the counted test integer its three-way comparison and registers it for lists and sets.
 */
#include "tests/foundation/containers/OutilsConteneurs.h"

#include <stdexcept>

namespace essais {

int TEntierCompte::Comparer(const TEntierCompte& a, const TEntierCompte& b) {
    // Counted before the throw, so a refused comparison is included.
    ++Comparaisons;
    if (a.Valeur == kValeurPiege || b.Valeur == kValeurPiege)
        throw std::runtime_error("comparaison refusée");
    // Subtracting the two tests yields -1, 0 or 1 without the overflow that subtracting the values
    // could cause.
    return (a.Valeur > b.Valeur) - (a.Valeur < b.Valeur);
}

void TEntierCompte::Installer() {
    // The static initializer runs once, so repeated calls register nothing again.
    static const bool installe = [] {
        TypeListe<TEntierCompte>::DefinirComparateur(&Comparer);
        TypeEnsemble<TEntierCompte>::DefinirComparateur(&Comparer);
        return true;
    }();
    (void)installe;
}

} // namespace essais
