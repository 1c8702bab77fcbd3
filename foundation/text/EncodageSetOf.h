#pragma once
// The text form of a set of byte values, as option files store sets: '[1..3,7,9..10]'.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/TypesBase.h"

using TypeSetOfByte = Ensemble<Byte>;

// A static class: no instance is ever made.
class TEncodageSetOf {
public:
    TEncodageSetOf() = delete;

    // Each maximal run of members in ascending order, "a" or "a..b", joined by "," inside
    // brackets; always true.
    static bool EncoderSetOfEnCHaine(String& ATexte, const TypeSetOfByte& ASet);
    // True when the whole text is read. Values are taken modulo 256; a range whose end is
    // below its start adds nothing; what was read before a fault stays in the set.
    static bool DecoderChaineEnSetOf(const String& ATexte, TypeSetOfByte& ASet);
};
