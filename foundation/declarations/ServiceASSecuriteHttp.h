#pragma once
// The security settings of the HTTP server: sessions, suspect addresses, filtering.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>
#include <vector>

struct TypeParametresSecuriteHttp {
    int32_t DureeExpirationSession = 0;
    bool QuarantaineIPSuspecte = false;
    int32_t DureeQuarantaineIPSuspecte = 0;
    int32_t NombreDeTentativesAvantBlacklistage = 0;
    std::vector<String> ListeIPAdressesPrivilegiees;
    bool FiltrageAdressesAutorisees = false;
    std::vector<String> ListeIPAdressesAutorisees;
    bool ActivationAuthentificationEnteteHTTP = false;
    bool FiltrageAdressesAutoriseesEstValide = false;
};
KT_INFOS_RECORD(TypeParametresSecuriteHttp, KT_AUCUN_ATTRIBUT, KT_CHAMP(DureeExpirationSession),
                KT_CHAMP(QuarantaineIPSuspecte), KT_CHAMP(DureeQuarantaineIPSuspecte),
                KT_CHAMP(NombreDeTentativesAvantBlacklistage),
                KT_CHAMP(ListeIPAdressesPrivilegiees), KT_CHAMP(FiltrageAdressesAutorisees),
                KT_CHAMP(ListeIPAdressesAutorisees), KT_CHAMP(ActivationAuthentificationEnteteHTTP),
                KT_CHAMP(FiltrageAdressesAutoriseesEstValide))
