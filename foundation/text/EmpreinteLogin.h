#pragma once
// Digests of the login and the password sent when authenticating on an administered server:
// neither crosses the channel in clear. The routines keep no state.

#include "foundation/system/OffuscationMemoire.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/TypesBase.h"

namespace EmpreinteLogin {

// SHA-256 of the UTF-8 bytes of "$" + the text normalised (Turkish i mapped, accents
// removed, lower case) + "$": 32 bytes.
TBytes EmpreinteTexteLogin(const String& ATexte);
// EmpreinteTexteLogin of the clear login, obfuscated.
TBytes EmpreinteLogin(const TypeLoginOffusque& ALogin);
// The 64 upper-case hexadecimal digits of the SHA-256 of salt + password (the password
// normalised as the login is when ANormaliser), held obfuscated.
TypeMotDePasseOffusque EmpreinteMotDePasse(const TypeMotDePasseOffusque& AMotDePasse,
                                           const TypeMotDePasseOffusque& ASel, Boolean ANormaliser);

} // namespace EmpreinteLogin
