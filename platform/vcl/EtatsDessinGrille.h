#pragma once
// The draw states a grid hands to the painting of one of its cells. The values live in the
// unit's namespace: the list engine's own drawing states (gdSelected, gdFixed, ...) take
// the plain names.

#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"

namespace EtatsDessinGrille {
enum TGridDrawingState : uint8_t {
    gdSelected,
    gdFocused,
    gdFixed,
    gdRowSelected,
    gdHotTrack,
    gdPressed
};
} // namespace EtatsDessinGrille
using TGridDrawingState = EtatsDessinGrille::TGridDrawingState;
using TGridDrawState = Ensemble<TGridDrawingState>;

template <>
struct plateforme::NomsEnumeration<TGridDrawingState> {
    static constexpr auto Noms = plateforme::DecouperNoms<6>(
        u"gdSelected, gdFocused, gdFixed, gdRowSelected, gdHotTrack, gdPressed");
};
template <>
inline constexpr plateforme::TInfosType
    plateforme::InfosDuType<TGridDrawingState> = plateforme::DecrireEnumeration<TGridDrawingState>(
        u"TGridDrawingState", plateforme::NomsEnumeration<TGridDrawingState>::Noms.data(),
        plateforme::NomsEnumeration<TGridDrawingState>::Noms.size());
