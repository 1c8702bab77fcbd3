#pragma once
// Opens a file or folder to the accounts of the machine that run the suite, so that they
// share the system's data folders.

#include "platform/rtl/Chaines.h"

#include <cstdint>

namespace DroitsFichiers {

// Gives the built-in Users group full control (inherited by sub-folders and files). On this
// platform Users is the suite's group (platform/system/Sddl.h): the file or folder gets that
// group, read and write for it (and search and setgid on a folder, so that new files keep
// the group), never rights for every account. Nothing changes when it is already so, unless
// AForcer. A Win32 code, 0 on success; raises nothing.
uint32_t DonnerControleTotalUtilisateurs(const String& AChemin, bool AForcer);

} // namespace DroitsFichiers
