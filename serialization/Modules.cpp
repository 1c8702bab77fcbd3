#include "serialization/Modules.h"

#include "serialization/formats/Erreur.h"
#include "serialization/formats/ExceptionSerialisable.h"
#include "serialization/formats/NetException.h"
#include "serialization/formats/ObjetSerialisable.h"
#include "serialization/formatters/FSSerialisationXml.h"
#include "serialization/options/OptionsCommunProduits.h"
#include "serialization/options/OptionsCommunProduitsFichiersInternet.h"
#include "serialization/options/OptionsCommunProduitsServeurHttp.h"
#include "serialization/options/OptionsDarudEreradu.h"
#include "serialization/options/OptionsLibrairies.h"
#include "serialization/options/OptionsVarnis.h"
#include "serialization/options/OptionsWrapper.h"
#include "serialization/options/OptionsWrapperCommunProduits.h"
#include "serialization/options/OptionsWrapperCommunProduitsFichiersInternet.h"
#include "serialization/options/OptionsWrapperCommunProduitsServeurHttp.h"
#include "serialization/options/OptionsWrapperDarudEreradu.h"
#include "serialization/options/OptionsWrapperLibrairies.h"
#include "serialization/options/OptionsWrapperVarnis.h"
#include "serialization/options/TestOptionsParametrables.h"
#include "serialization/options/VarOptionsApplicationServeurHttp.h"
#include "serialization/options/VarOptionsWrapperApplicationServeurHttp.h"
#include "serialization/options/VelOptionsApplication.h"
#include "serialization/options/VelOptionsApplicationImpression.h"
#include "serialization/options/VelOptionsWrapperApplication.h"
#include "serialization/options/VelOptionsWrapperApplicationImpression.h"
#include "serialization/tracing/Debug_BreakPoint.h"
#include "serialization/tracing/TracePngEcran.h"
#include "serialization/values/FormateurDuree.h"

namespace {
constexpr plateforme::TModule kModules[] = {
    {"ObjetSerialisable", &ObjetSerialisable::Initialiser, nullptr},
    {"ExceptionSerialisable", &ExceptionSerialisable::Initialiser, nullptr},
    {"Erreur", &Erreur::Initialiser, nullptr},
    {"NetException", &NetException::Initialiser, nullptr},
    {"OptionsWrapper", nullptr, &OptionsWrapper::Finaliser,
     &OptionsWrapper::ChargerOptionsAuDemarrage},
    {"OptionsLibrairies", &OptionsLibrairies::Initialiser, &OptionsLibrairies::Finaliser},
    {"OptionsWrapperLibrairies", &OptionsWrapperLibrairies::Initialiser, nullptr},
    {"OptionsCommunProduitsServeurHttp", &OptionsCommunProduitsServeurHttp::Initialiser,
     &OptionsCommunProduitsServeurHttp::Finaliser},
    {"OptionsWrapperCommunProduitsServeurHttp",
     &OptionsWrapperCommunProduitsServeurHttp::Initialiser, nullptr},
    {"OptionsDarudEreradu", &OptionsDarudEreradu::Initialiser, &OptionsDarudEreradu::Finaliser},
    {"OptionsWrapperDarudEreradu", &OptionsWrapperDarudEreradu::Initialiser, nullptr},
    {"OptionsCommunProduits", &OptionsCommunProduits::Initialiser,
     &OptionsCommunProduits::Finaliser},
    {"OptionsWrapperCommunProduits", &OptionsWrapperCommunProduits::Initialiser, nullptr},
    {"OptionsCommunProduitsFichiersInternet", &OptionsCommunProduitsFichiersInternet::Initialiser,
     &OptionsCommunProduitsFichiersInternet::Finaliser},
    {"OptionsWrapperCommunProduitsFichiersInternet",
     &OptionsWrapperCommunProduitsFichiersInternet::Initialiser, nullptr},
    {"VelOptionsApplication", &VelOptionsApplication::Initialiser,
     &VelOptionsApplication::Finaliser},
    {"VelOptionsWrapperApplication", &VelOptionsWrapperApplication::Initialiser, nullptr},
    {"VelOptionsApplicationImpression", &VelOptionsApplicationImpression::Initialiser,
     &VelOptionsApplicationImpression::Finaliser},
    {"VelOptionsWrapperApplicationImpression", &VelOptionsWrapperApplicationImpression::Initialiser,
     nullptr},
    {"OptionsVarnis", &OptionsVarnis::Initialiser, &OptionsVarnis::Finaliser},
    {"OptionsWrapperVarnis", &OptionsWrapperVarnis::Initialiser, nullptr},
    {"VarOptionsApplicationServeurHttp", &VarOptionsApplicationServeurHttp::Initialiser,
     &VarOptionsApplicationServeurHttp::Finaliser},
    {"VarOptionsWrapperApplicationServeurHttp",
     &VarOptionsWrapperApplicationServeurHttp::Initialiser, nullptr},
    {"TestOptionsParametrables", &TestOptionsParametrables::Initialiser,
     &TestOptionsParametrables::Finaliser},
    {"FormateurDuree", &FormateurDuree::Initialiser, nullptr},
    {"FSSerialisationXml", &FSSerialisationXml::Initialiser, nullptr},
    {"Debug_BreakPoint", nullptr, &Debug_BreakPoint::Finaliser},
    {"TracePngEcran", &TracePngEcran::Initialiser, &TracePngEcran::Finaliser},
};
} // namespace

std::span<const plateforme::TModule> ModulesSerialization() {
    return kModules;
}
