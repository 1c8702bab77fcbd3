#pragma once
// The display formats of durations and the part of the duration service that every
// display of a duration needs: a text in the current format, and its reading.

#include "foundation/values/Duree.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"
#include "serialization/formats/I_Resultat.h"

#include <cstdint>

enum TypeFormatDureeEnChaine : uint8_t {
    fdcHeuresMinutes,
    fdcHeuresCentiemes,
    fdcSequences,
    fdcPersonnalise,
};
KT_INFOS_ENUMERATION(TypeFormatDureeEnChaine, fdcHeuresMinutes, fdcHeuresCentiemes, fdcSequences,
                     fdcPersonnalise)

class IOutilDureeCP : public virtual IInterface {
    KT_INTERFACE(IOutilDureeCP, "{8F8B9F82-E1F4-4BDA-86F8-1B1E811AA1F9}")
public:
    virtual String DureeEnChaine(TypeDuree ADuree) = 0;
    // For a format outside the four: no error, and the duration is left as it was.
    virtual Ref<IErreur> TryChaineEnDuree(const String& AChaine, TypeDuree& ADuree) = 0;
    virtual String DureeEnChaineAuFormat(TypeDuree ADuree, TypeFormatDureeEnChaine AFormat) = 0;
};
