#pragma once
// The clock of platform/rtl/Horloge.h driven by a test: timers fire only when the test moves it, in
// the order of their due instants, and the loop takes what is due at each stop.

#include <cstdint>

namespace essais {

class THorlogeEssai {
public:
    explicit THorlogeEssai(uint64_t ADepartMs = 1'000'000);
    // The monotonic clock again.
    ~THorlogeEssai();
    THorlogeEssai(const THorlogeEssai&) = delete;
    THorlogeEssai& operator=(const THorlogeEssai&) = delete;

    uint64_t Maintenant() const { return FMaintenant; }
    // Moves the clock AMs forward, stopping at each timer's due instant on the way and
    // there taking every message due (the application's ProcessMessages, or the queue's
    // own dispatch without an application); then at the end, where it takes them again.
    void Avancer(uint64_t AMs);
    // Sets the clock without taking anything (a loop that was busy, a late timer).
    void Sauter(uint64_t AMs);
    // Takes every message due now.
    static void Pomper();

private:
    uint64_t FMaintenant;
};

} // namespace essais
