#pragma once
// The explanation added to private-key errors when the machine depends on a read-only
// domain controller: the administrator is asked to run the ProtectionPolicy registry file.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"

extern const TChaineRessource RS_ControleurLectureSeule; // three lines, %s the controller's name

namespace MessageProtectionPolicy {

// Empty, or CR LF followed by the read-only domain controller message: only where the DPAPI
// master key is there and the platform's cached domain controller is read-only.
String MessageControleurLectureSeule();

// The maker's web site of the link (a setting).
String AdresseSite();
void DefinirAdresseSite(const String& AAdresse);

} // namespace MessageProtectionPolicy
