/*
 * Copies the dictionary's extensions into a separate vector, which later additions to the
 * dictionary do not alter.
 */
#include "sessions/session/DictExtensionsParcourable.h"

KT_DEFINIR_CLASSE(TDictExtensionsParcourable, TDictionnaireExtensions)

std::vector<Ref<IInterface>> TDictExtensionsParcourable::Values() const {
    std::vector<Ref<IInterface>> valeurs;
    valeurs.reserve(Extensions().size());
    for (const auto& [cle, extension] : Extensions())
        valeurs.push_back(extension);
    return valeurs;
}
