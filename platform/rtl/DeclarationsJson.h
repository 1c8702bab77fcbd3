#pragma once
// The JSON model's name alone, for the headers that only pass values on; Json.h gives the
// model itself.

#include <nlohmann/json_fwd.hpp>

namespace plateforme {

using TJson = nlohmann::ordered_json;

} // namespace plateforme
