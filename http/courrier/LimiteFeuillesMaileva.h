#pragma once
// Whether a document sent by postal mail takes more sheets than the print preview draws the
// postal-mail frame for.

#include <cstdint>

// The sheets of the document (two pages a sheet when printed on both sides, rounded up), one
// more when over five or in landscape; true when that is over five.
bool DepasseLimiteFeuillesMaileva(int32_t ANombrePages, bool ARectoVerso, bool APaysage);
