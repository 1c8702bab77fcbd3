#pragma once
// The JSON model, over nlohmann's library: this header and DeclarationsJson.h are the only
// door to it. Objects keep their members in the order they were added, which descriptions and
// journals show. The library's errors are the model's: TJson::parse_error, TJson::type_error,
// TJson::exception (the root of the others).

#include "platform/rtl/DeclarationsJson.h"

// The whole model: its users parse, walk and print values.
#include <nlohmann/json.hpp>
