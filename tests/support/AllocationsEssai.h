#pragma once
// The heap bytes allocated while a scope lives, counted by the address sanitizer's allocation
// hook (live bytes, not resident memory). Without the sanitizer nothing is counted.

#include <cstddef>

namespace essais {

// Whether this build can count (the test build runs under the address sanitizer).
bool AllocationsComptees();

// Every allocation made by any thread while it lives is added up; nested counters each see
// their own.
class CompteurAllocations {
public:
    CompteurAllocations();
    CompteurAllocations(const CompteurAllocations&) = delete;
    CompteurAllocations& operator=(const CompteurAllocations&) = delete;

    // The bytes allocated since construction, frees not subtracted: an upper bound of the
    // peak growth of the heap.
    size_t Octets() const;

private:
    size_t FDepart;
};

// The heap bytes live now in the whole process (0 without the sanitizer): what a scope keeps
// is the difference between two readings, when no other thread allocates meanwhile.
size_t OctetsVivants();

} // namespace essais
