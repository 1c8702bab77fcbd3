#pragma once
// Starting programs the way the shell does: not waited for, their end reaped in the
// background.

#include <string>
#include <vector>

namespace plateforme {

// Starts the program (an absolute path, or a name found in PATH) with its words, from the
// folder when given, its standard input on /dev/null, and with ACache its outputs too.
// False when it could not be started.
bool LancerProgrammeDetache(const std::string& AProgramme, const std::vector<std::string>& AMots,
                            const std::string& ADossier, bool ACache);

} // namespace plateforme
