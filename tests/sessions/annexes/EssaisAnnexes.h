#pragma once
// What the annex-data tests share: binary formatters over a byte block, the bytes written,
// and the process's language settings fixed for a test and put back after it.

#include "platform/rtl/Chaines.h"
#include "serialization/formatters/BinaryFormatter.h"
#include "tests/support/ObjetsEssai.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace essais {

// A UTF-8 binary formatter over a copy of the bytes (empty: a block to write).
PObjet<TBinaryFormatter> FormateurAnnexes(const TBytes& AOctets = {});
TBytes OctetsEcrits(TBinaryFormatter& AFormateur);

// The thread's and the process's preferred languages and the user's default language (through
// LC_ALL) set for the test's time; the former values come back at destruction.
class TLanguesFixees {
public:
    TLanguesFixees(const std::vector<uint16_t>& AThread, const std::vector<uint16_t>& AProcessus,
                   const char* ALocaleUtilisateur = "fr_FR.UTF-8");
    ~TLanguesFixees();
    TLanguesFixees(const TLanguesFixees&) = delete;
    TLanguesFixees& operator=(const TLanguesFixees&) = delete;

private:
    std::vector<uint16_t> FThread;
    std::vector<uint16_t> FProcessus;
    std::optional<std::string> FLcAll;
};

} // namespace essais
