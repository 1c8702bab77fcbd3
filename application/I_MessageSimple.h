#pragma once
// The simple-message facade, in its least form: boxes go to the class library's message
// box. Only the main thread shows anything; elsewhere, or with no way to show a box,
// nothing is shown and the answer is mrYes.

#include "platform/rtl/Chaines.h"

#include <cstdint>

namespace I_MessageSimple {

// Information box with a Close button; the modal result (mrClose on Close).
int32_t MessageInformation(const String& ATexte, const String& ATitre);
// The same without title.
int32_t MessageSansTitre(const String& ATexte);

} // namespace I_MessageSimple
