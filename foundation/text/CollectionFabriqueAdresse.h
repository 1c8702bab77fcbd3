#pragma once
// Dotted addresses of display identifiers.

#include "platform/rtl/Chaines.h"

class TStringList;

// A static class: no instance is ever made.
class TFabriqueurAdresseCollection {
public:
    TFabriqueurAdresseCollection() = delete;

    // A new list, owned by the caller, of the parts cut at each "." (empty parts kept),
    // first level first; null for an empty address.
    static TStringList* SplitAdresse(const String& AAdresse);
};
