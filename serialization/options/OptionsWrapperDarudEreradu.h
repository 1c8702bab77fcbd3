#pragma once
// The wrapper of "Options Darud Ereradu", bound to the process's live values and read at
// start-up. The set is the console's own: no server has it.

#include "serialization/options/OptionsDarudEreradu.h"
#include "serialization/options/OptionsWrapper.h"

class TOptionsWrapperDarudEreradu : public TOptionsWrapperRTTI<TypeOptionsDarudEreradu> {
    KT_CLASSE(TOptionsWrapperDarudEreradu, TOptionsWrapperRTTI<TypeOptionsDarudEreradu>)
public:
    TOptionsWrapperDarudEreradu();
};

namespace OptionsWrapperDarudEreradu {

// Registers the local wrapper for the reading at start-up.
void Initialiser();

} // namespace OptionsWrapperDarudEreradu
