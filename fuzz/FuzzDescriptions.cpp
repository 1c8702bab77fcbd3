// libFuzzer target: arbitrary bytes read as service descriptions received from a peer and
// as the parameters of calls (see fuzz/DescriptionsFuzz.h). Every outcome other than an
// exception of the system (a crash, a sanitizer report, a leak, an allocation beyond the
// limit) is a fault.

#include "fuzz/DescriptionsFuzz.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::InitialiserDescriptions();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AOctets, size_t ATaille) {
    fuzz::LireEntreeDescriptions(AOctets, ATaille);
    return 0;
}
