#pragma once
// "Options Darud Ereradu": the console's own debug switches, read directly through
// OptionsDarudEreraduCourantes.

#include "foundation/declarations/OptionsDynamiques.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/TypesBase.h"

struct TypeOptionsDarudEreradu {
    Boolean debug;
    Boolean ForcerVisibiliteBarre;
};
KT_INFOS_RECORD(TypeOptionsDarudEreradu,
                KT_ATTRIBUTS(KT_ATTRIBUT(DeclNomOptions, u"Options Darud Ereradu")),
                KT_CHAMP(debug, KT_ATTRIBUT(DeclOption, u"active le mode de debug")),
                KT_CHAMP(ForcerVisibiliteBarre,
                         KT_ATTRIBUT(DeclOption, u"Force la visibilité de la barre de contrôle")))

// The live values, read directly by the main window.
extern TypeOptionsDarudEreradu OptionsDarudEreraduCourantes;
// The defaults, built on first use.
const TypeOptionsDarudEreradu& DefautOptionsDarudEreradu();

namespace OptionsDarudEreradu {

// Copies the defaults into the live values.
void Initialiser();
// Empties the live values.
void Finaliser();

} // namespace OptionsDarudEreradu
