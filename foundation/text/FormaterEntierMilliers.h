#pragma once
// Integers with their digits grouped by three.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/TypesBase.h"

// Digits grouped by three from the right with the thousands separator of the process-wide
// formatting settings, "-" before a negative value (the most negative value included).
String FormaterEntierMilliers(Int64 AValeur);
