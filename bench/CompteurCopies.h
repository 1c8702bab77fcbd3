#pragma once
// The copies (memcpy, memmove) and fills (memset) of 16 KiB or more that this process has
// made so far, counted by wrappers of the C library's linked into a benchmark program only.

#include <cstdint>

namespace bancs {

uint64_t CopiesGrandes();
uint64_t RemplissagesGrands();

} // namespace bancs
