#pragma once
// A response header a caller wants, and the value the answer gave it.

#include "platform/rtl/Chaines.h"

#include <vector>

struct TypeEnteteReponse {
    String Nom;
    String Valeur;
};

using TypeTabEntetesReponse = std::vector<TypeEnteteReponse>;
