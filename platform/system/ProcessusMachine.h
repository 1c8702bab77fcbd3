#pragma once
// The processes of the machine, as the process-status functions list them: their ids, the
// executable each runs, waiting for one to end and ending it.

#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <vector>

namespace plateforme {

// Every process of the machine, however many.
std::vector<uint32_t> ListerProcessus();
// The full path of the executable the process runs; false when it cannot be read (a process
// of another user without the rights, one that ended).
bool CheminExecutableProcessus(uint32_t APid, String& AChemin);

// The account the process runs under; false when it is gone.
bool ProprietaireProcessus(uint32_t APid, uint32_t& AUid);

// When the process started, in clock ticks since the boot: with its number, it names one
// process for good (a later process given the same number starts later). False when it is
// gone or has ended (a zombie not reaped yet).
bool DebutProcessus(uint32_t APid, uint64_t& ADebut);

// A process held open: waiting for its end and ending it act on that very process, even
// when its pid is given again to another.
class TProcessusOuvert {
public:
    // False (last error set) when the process is gone or cannot be opened.
    bool Ouvrir(uint32_t APid);
    ~TProcessusOuvert();
    TProcessusOuvert() = default;
    TProcessusOuvert(const TProcessusOuvert&) = delete;
    TProcessusOuvert& operator=(const TProcessusOuvert&) = delete;

    // True when it ended within the delay (ms).
    bool AttendreFin(uint32_t ADelai);
    // Ends it at once; false (last error set) when it may not be ended.
    bool Terminer();
    // Asks it to end (SIGTERM), as a stop request; false (last error set) as Terminer.
    bool DemanderFin();

private:
    int FDescripteur = -1;
};

} // namespace plateforme
