#pragma once
// "Options .NET": switches of a product's HTTP publication server application. Edited for a
// server, read by no code of the console.

#include "foundation/declarations/OptionsDynamiques.h"
#include "foundation/declarations/Type_Collectivite.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/TypesBase.h"
#include "serialization/options/OptionsCommunProduits.h"

struct TypeOptionsApplicationServeurHttp_configurationCollectivie {
    Boolean ForcerCollectivie;
    TypeCollectivite GenreCollectiviteForcer;
};
KT_INFOS_RECORD(TypeOptionsApplicationServeurHttp_configurationCollectivie, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(ForcerCollectivie, KT_ATTRIBUT(DeclOption, u"Forcer une collectivite")),
                KT_CHAMP(GenreCollectiviteForcer,
                         KT_ATTRIBUT(DeclOption, u"Genre de la collectivite a forcer")))

struct TypeOptionsApplicationServeurHttp {
    Boolean Debug;
    // The same group as "Options CommunProduits" holds, under a lower-case name.
    TypeOptionsFluxModelesConfigurationENT fluxModelesConfigurationENT;
    TypeOptionsApplicationServeurHttp_configurationCollectivie configurationCollectivie;
};
KT_INFOS_RECORD(
    TypeOptionsApplicationServeurHttp, KT_ATTRIBUTS(KT_ATTRIBUT(DeclNomOptions, u"Options .NET")),
    KT_CHAMP(Debug,
             KT_ATTRIBUT(DeclOption,
                         u"Remplace en partie PRODUCNET : avec traces, sans offuscation, ...")),
    KT_CHAMP(fluxModelesConfigurationENT), KT_CHAMP(configurationCollectivie))

// The live values of the console's process.
extern TypeOptionsApplicationServeurHttp OptionsApplicationServeurHttpCourantes;
// The defaults, built on first use.
const TypeOptionsApplicationServeurHttp& DefautOptionsApplicationServeurHttp();

namespace VarOptionsApplicationServeurHttp {

// Copies the defaults into the live values.
void Initialiser();
// Empties the live values, releasing their strings.
void Finaliser();

} // namespace VarOptionsApplicationServeurHttp
