#pragma once
// How the versions of a console and of a server fit together.

#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeCompatibiliteApplications : uint8_t {
    CA_MiseAJourInutile,
    CA_MiseAJourPossible,
    CA_MiseAJourObligatoire,
    CA_InstallationMillesimeObligatoire,
    CA_VersionsCompatibles,
    CA_VersionsIncompatibles,
    CA_ApplicationsIncompatibles,
};
KT_INFOS_ENUMERATION(TypeCompatibiliteApplications, CA_MiseAJourInutile, CA_MiseAJourPossible,
                     CA_MiseAJourObligatoire, CA_InstallationMillesimeObligatoire,
                     CA_VersionsCompatibles, CA_VersionsIncompatibles, CA_ApplicationsIncompatibles)
