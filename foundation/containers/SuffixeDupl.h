#pragma once
// Making a duplicate index key unique: the list data store adds a suffix to the first
// string field of the key, up to five times.

#include "platform/rtl/Chaines.h"

namespace SuffixeDupl {

// Inserts "_dupl" before the last "." of the text, or appends it when there is none.
void AjouterSuffixeDupl(String& ATexte);

} // namespace SuffixeDupl
