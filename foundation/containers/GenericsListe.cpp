/*
 * Defines the errors that lists and sets share, and installs the comparer for lists of strings.
 */
#include "foundation/containers/GenericsListe.h"
#include "platform/rtl/ChainesRessource.h"

KT_CHAINE_RESSOURCE(RS_ErreurInitialisation, u"Initialisation manquante");
KT_CHAINE_RESSOURCE(RS_ErreurNonReaffectable, u"Réaffectation double non autorisée");

namespace GenericsCommun {

void LeverErreurInitialisation() {
    throw EListError(RS_ErreurInitialisation);
}

void LeverErreurNonReaffectable() {
    throw ENotSupportedException(RS_ErreurNonReaffectable);
}

// Reached by a null comparer or a removal count below 1.
void LeverArgumentNonValide() {
    throw EArgumentException(plateforme::RS_ArgumentNonValide);
}

} // namespace GenericsCommun

namespace GenericsListe {

// Run once, before string lists are filled: a second call throws, and earlier sorted flags would
// still reflect the default comparer.
void Initialiser() {
    // Lists of strings order as the user's language orders words.
    TypeListe<String>::DefinirComparateur(&GenericsCommun::ComparerChainesLocales);
}

} // namespace GenericsListe
