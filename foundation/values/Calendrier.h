#pragma once
// Days of the week as the calendars and schedules name them. Which day 0 stands for is
// left to each user of the type: nothing here converts a date to it.

#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>

// A day of the week, 0 to 6.
enum class TypeJourSemaine : uint8_t {};
KT_INFOS_INTERVALLE(TypeJourSemaine, uint8_t, 0, 6)

struct TypeJoursSemaine : Ensemble<TypeJourSemaine> {
    using Ensemble::Ensemble;
};
KT_INFOS_ENSEMBLE(TypeJoursSemaine, TypeJourSemaine)
