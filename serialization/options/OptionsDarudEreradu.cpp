#include "serialization/options/OptionsDarudEreradu.h"

TypeOptionsDarudEreradu OptionsDarudEreraduCourantes;

const TypeOptionsDarudEreradu& DefautOptionsDarudEreradu() {
    // Every option of the set is off by default.
    static const TypeOptionsDarudEreradu defaut{};
    return defaut;
}

namespace OptionsDarudEreradu {

void Initialiser() {
    OptionsDarudEreraduCourantes = DefautOptionsDarudEreradu();
}

void Finaliser() {
    OptionsDarudEreraduCourantes = {};
}

} // namespace OptionsDarudEreradu
