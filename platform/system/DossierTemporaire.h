#pragma once
// The user's temporary folder of this suite: a folder of the account alone below the system's
// temporary folder, for the files a program writes there to hand them to another program.

#include "platform/rtl/Chaines.h"

#include <string>

namespace plateforme {

// $TMPDIR when it is an absolute path, else /tmp, followed by "vellary-<uid>/" (with the final
// delimiter). The folder is made when missing; it must be a folder, not a link, of this
// account, reached through folders no other account can write into (a sticky folder such as
// /tmp is accepted as the one just above it); its rights become 0700 when they were wider. Empty,
// with the last error set (MessageDerniereErreur), when no such folder can be had.
String DossierTemporairePrive();

// A new file of that folder holding AOctets, for another program to read: named APrefixe,
// six random characters and ASuffixe, where characters other than ASCII letters, digits, "-"
// and "_" (and "." in the suffix) become "_", so that no name leads elsewhere; made by
// mkstemps (a fresh name, never an existing file or link), rights 0600. Its path; empty with the
// last error set when the folder or the file could not be had or the write failed (no partial file
// is left).
String EcrireFichierTemporairePrive(const String& APrefixe, const String& ASuffixe,
                                    const std::string& AOctets);

} // namespace plateforme
