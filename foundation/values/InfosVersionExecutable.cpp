#include "foundation/values/InfosVersionExecutable.h"

namespace InfosVersionExecutable {

namespace {

struct TInfos {
    TypeVersion Version;
    TypePlateforme Application;
    TypePlateforme MiseAJour;
};

// Filled once, on first use; a function-local static, so two threads asking at once do not
// race (the original left the first computation unguarded).
const TInfos& Infos() {
    static const TInfos infos{Version::VersionDuModule(nullptr),
                              // The suite names this 64-bit build as its 64-bit Windows
                              // one: descriptions and update packages keep that name.
                              win64, win64};
    return infos;
}

} // namespace

const TypeVersion& VersionExecutable() {
    return Infos().Version;
}

TypePlateforme PlateformeApplication() {
    return Infos().Application;
}

TypePlateforme PlateformeMiseAJour() {
    return Infos().MiseAJour;
}

} // namespace InfosVersionExecutable
