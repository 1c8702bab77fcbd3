#pragma once
// The three kinds of recipients of a mail.

#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeGenreDestinataireEMail : uint8_t {
    gdeDirect,
    gdeEnCopie,
    gdeEnCopieCachee,
};
KT_INFOS_ENUMERATION(TypeGenreDestinataireEMail, gdeDirect, gdeEnCopie, gdeEnCopieCachee)
