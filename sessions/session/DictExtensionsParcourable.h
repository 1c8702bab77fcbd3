#pragma once
// An extension dictionary whose extensions can be walked.

#include "foundation/objects/DictionnaireExtensions.h"

#include <vector>

class TDictExtensionsParcourable : public TDictionnaireExtensions {
    KT_CLASSE(TDictExtensionsParcourable, TDictionnaireExtensions)
public:
    TDictExtensionsParcourable() = default;

    // The registered extensions, in the dictionary's order.
    std::vector<Ref<IInterface>> Values() const;
};
