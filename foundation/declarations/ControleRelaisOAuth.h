#pragma once
// The control value that the OAuth window of mail sending sends to the relay with the
// redirect address and the callback parameter, so that the relay can check the request.

#include "platform/rtl/Chaines.h"

namespace ControleRelaisOAuth {

// SHA-256 of the UTF-8 bytes of ARedirection + "|" + AParametreRappel + the key shared
// with the relay, as 64 upper-case hexadecimal digits.
String EmpreinteControleRelais(const String& ARedirection, const String& AParametreRappel);

} // namespace ControleRelaisOAuth
