#pragma once
// The explanation added to private-key errors when the machine depends on a read-only
// domain controller: the administrator is asked to run the ProtectionPolicy registry file.

#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <functional>

extern const Char* const RS_ControleurLectureSeule; // three lines, %s the controller's name

namespace MessageProtectionPolicy {

// The machine's domain controller as the platform gives it without network discovery.
struct TypeControleurDomaine {
    String Nom;
    uint32_t Drapeaux = 0;
};
constexpr uint32_t DS_BACKGROUND_ONLY = 0x100;
constexpr uint32_t DS_WRITABLE_FLAG = 0x100;

// Empty, or CR LF followed by the read-only domain controller message.
String MessageControleurLectureSeule();

// The maker's web site of the link (a setting).
String AdresseSite();
void DefinirAdresseSite(const String& AAdresse);

// The platform's DsGetDcName (no computer, domain, GUID or site; DS_BACKGROUND_ONLY): false
// when the machine has no domain nor cached controller. This platform joins no domain; the
// source can be replaced, for tests and for hosts that know of one.
using TypeSourceControleur = std::function<bool(uint32_t AFlags, TypeControleurDomaine&)>;
void DefinirSourceControleur(TypeSourceControleur ASource);

} // namespace MessageProtectionPolicy
