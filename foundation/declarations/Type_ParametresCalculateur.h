/*
 * Defines the one-byte choice of clique strategy, values 0 to 3, and lists the same names for its
 * type information.
 */
#pragma once
// How the timetable calculator treats cliques.

#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeStrategieCliques : uint8_t {
    cCliquesIgnorer,
    cCliquesParJour,
    cCliquesExactes,
    cCliquesParJourSaufOrmelSemaine,
};
KT_INFOS_ENUMERATION(TypeStrategieCliques, cCliquesIgnorer, cCliquesParJour, cCliquesExactes,
                     cCliquesParJourSaufOrmelSemaine)
