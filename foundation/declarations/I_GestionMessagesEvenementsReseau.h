#pragma once
// The messages shown on network events (disconnection, logout, connection test).

#include "platform/rtl/Chaines.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeGenreMessageReseau : uint8_t {
    GM_Deconnexion,
    GM_Delogin,
    GM_ReussiteTestConnexion,
};
KT_INFOS_ENUMERATION(TypeGenreMessageReseau, GM_Deconnexion, GM_Delogin, GM_ReussiteTestConnexion)

enum TypeOptionMessageReseau : uint8_t {
    omrAvecBoutonDiagReseau,
    omrFormatHTML,
};
KT_INFOS_ENUMERATION(TypeOptionMessageReseau, omrAvecBoutonDiagReseau, omrFormatHTML)

using TypeOptionsMessageReseau = Ensemble<TypeOptionMessageReseau>;

struct TypeInfosMessageReseau {
    TDateTime Date{};
    String AdresseIpServeur;
    uint16_t PortTCPServeur = 0;
    String StrMessage;
    String StrTitre;
    TypeOptionsMessageReseau Options;
};
KT_INFOS_RECORD(TypeInfosMessageReseau, KT_AUCUN_ATTRIBUT, KT_CHAMP(Date),
                KT_CHAMP(AdresseIpServeur), KT_CHAMP(PortTCPServeur), KT_CHAMP(StrMessage),
                KT_CHAMP(StrTitre), KT_CHAMP(Options))
