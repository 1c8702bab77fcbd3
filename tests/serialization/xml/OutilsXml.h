#pragma once
// Helpers of the XML tests: files under the test folder and the check by xmllint.

#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <string>
#include <vector>

namespace essais {

// A path under the test folder.
std::string CheminEssaiXml(const std::string& ANom);
std::vector<uint8_t> LireOctets(const std::string& AChemin);
void EcrireOctets(const std::string& AChemin, const std::string& AOctets);
// Empty when xmllint accepts the file, else what it says.
std::string RefusXmllint(const std::string& AChemin);

} // namespace essais
