#pragma once
// What the update client is set to do: update automatically or not, at a fixed hour or as
// soon as possible, to the latest version, and at each start.

#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeOptionSvcMaj : uint8_t { osmMajAutomatique, osmMajHeureFixe, osmDerniereVersion };
KT_INFOS_ENUMERATION(TypeOptionSvcMaj, osmMajAutomatique, osmMajHeureFixe, osmDerniereVersion)

// One byte on the wire: bit n for value n.
using TypeOptionsSvcMaj = Ensemble<TypeOptionSvcMaj>;

struct TypeParamClientSvcMaj {
    TypeOptionsSvcMaj OptionsMaj;
    // Minutes after midnight.
    int32_t HeureMaj = 0;
    bool MajDemarrage = false;

    friend bool operator==(const TypeParamClientSvcMaj& A, const TypeParamClientSvcMaj& B) {
        return A.OptionsMaj == B.OptionsMaj && A.HeureMaj == B.HeureMaj &&
               A.MajDemarrage == B.MajDemarrage;
    }
};
KT_INFOS_RECORD(TypeParamClientSvcMaj, KT_AUCUN_ATTRIBUT, KT_CHAMP(OptionsMaj), KT_CHAMP(HeureMaj),
                KT_CHAMP(MajDemarrage))
