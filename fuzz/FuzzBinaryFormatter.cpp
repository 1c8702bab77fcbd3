// libFuzzer target: arbitrary bytes read as the payload of an exchange by the binary
// formatter. Every outcome other than an exception of the system (a crash, a sanitizer
// report, a leak, an allocation beyond the limit) is a fault.

#include "fuzz/ChargeUtileBinaire.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Initialiser();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AOctets, size_t ATaille) {
    fuzz::LireOctets(AOctets, ATaille);
    return 0;
}
