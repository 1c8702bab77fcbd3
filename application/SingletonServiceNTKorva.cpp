#include "application/SingletonServiceNTKorva.h"

#include <atomic>

namespace {
std::atomic<bool> gLance{false};
} // namespace

bool TSingletonServiceNTKorva::EstLance() {
    return gLance.load(std::memory_order_relaxed);
}

void TSingletonServiceNTKorva::SetLance(bool ALance) {
    gLance.store(ALance, std::memory_order_relaxed);
}
