/*
 * Gives the address of a function in the linked ICU library.
 */
#include "platform/rtl/Icu.h"

namespace plateforme {

const void* AdresseDansIcuLiee() noexcept {
    return reinterpret_cast<const void*>(&u_getVersion);
}

} // namespace plateforme
