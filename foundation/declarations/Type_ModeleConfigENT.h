#pragma once
// The configuration models of the digital workspaces that a server knows.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>
#include <vector>

struct TypeModeleConfigENT {
    uint32_t IDModeleConfig = 0;
    String Libelle;
    String Description;
    String URLDocumentation;
    String DomaineENT;
};
KT_INFOS_RECORD(TypeModeleConfigENT, KT_AUCUN_ATTRIBUT, KT_CHAMP(IDModeleConfig), KT_CHAMP(Libelle),
                KT_CHAMP(Description), KT_CHAMP(URLDocumentation), KT_CHAMP(DomaineENT))

struct TypeInfosModelesConfiguration {
    std::vector<TypeModeleConfigENT> Modeles;
    bool EstAJour = false;
    TDateTime Date{};
};
KT_INFOS_RECORD(TypeInfosModelesConfiguration, KT_AUCUN_ATTRIBUT, KT_CHAMP(Modeles),
                KT_CHAMP(EstAJour), KT_CHAMP(Date))
