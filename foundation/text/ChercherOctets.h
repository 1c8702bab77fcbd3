#pragma once
// A search of a byte sequence in memory.

#include "platform/rtl/TypesBase.h"

// The 0-based offset of the first occurrence of the sought bytes in the block; -1 when none
// or when they are longer than the block; an empty sequence is found at 0.
NativeInt ChercherOctets(const void* ACherche, NativeInt ATailleCherche, const void* ABloc,
                         NativeInt ATailleBloc);
