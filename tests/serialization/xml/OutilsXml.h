#pragma once
// Helpers of the XML tests: paths under the test folder and the check by xmllint.

#include "platform/rtl/Chaines.h"

#include <string>

namespace essais {

// A path under the test folder.
std::string CheminEssaiXml(const std::string& ANom);
// Empty when xmllint accepts the file, else what it says.
std::string RefusXmllint(const std::string& AChemin);

} // namespace essais
