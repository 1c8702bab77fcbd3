#pragma once
// Percent-encoding of a text's UTF-8 bytes, as URLs carry them.

#include "platform/rtl/Chaines.h"

#include <string_view>

namespace plateforme {

// The unreserved characters (letters, digits, "-", ".", "_", "~") stay, less those of
// AEchappesEnPlus; every other byte becomes "%" and two upper-case digits. A lone surrogate
// is the bytes of U+FFFD, as EnUtf8 writes it.
String EncoderPourcent(std::u16string_view ATexte, std::string_view AEchappesEnPlus = {});

} // namespace plateforme
