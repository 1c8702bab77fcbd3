#pragma once
// "Options CommunProduits .NET": switches common to the products' HTTP publication servers.
// Edited for a server, read by no code of the console.

#include "foundation/declarations/OptionsDynamiques.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/TypesBase.h"

struct TypeOptionsCommunProduitsServeurHttp_TelechargementClientPreconfigure {
    Boolean UrlSimulationActive;
    String Url;
};
KT_INFOS_RECORD(TypeOptionsCommunProduitsServeurHttp_TelechargementClientPreconfigure,
                KT_AUCUN_ATTRIBUT,
                KT_CHAMP(UrlSimulationActive, KT_ATTRIBUT(DeclOption, u"Url simulation active")),
                KT_CHAMP(Url, KT_ATTRIBUT(DeclOption, u"Url téléchargement client préconfiguré")))

struct TypeOptionsCommunProduitsServeurHttp {
    Boolean ActiverControleNavigateur;
    Boolean ActiverNotificationMailParents;
    Boolean ActiverExportIcalSalles;
    TypeOptionsCommunProduitsServeurHttp_TelechargementClientPreconfigure
        TelechargementClientPreconfigure;
    Boolean SimulerMessageDynamiqueEspace;
    Integer QRCode_AgeMinimumDonneesEmailCodePin;
    Cardinal CleActivationContexteTestCharge;
};
KT_INFOS_RECORD(
    TypeOptionsCommunProduitsServeurHttp,
    KT_ATTRIBUTS(KT_ATTRIBUT(DeclNomOptions, u"Options CommunProduits .NET")),
    KT_CHAMP(ActiverControleNavigateur,
             KT_ATTRIBUT(DeclOption, u"Activer le contrôle du navigateur")),
    KT_CHAMP(ActiverNotificationMailParents,
             KT_ATTRIBUT(DeclOption, u"Activer les notifications mail dans l'espace parents")),
    KT_CHAMP(ActiverExportIcalSalles,
             KT_ATTRIBUT(DeclOption, u"Active l'export Ical de toutes les salles")),
    KT_CHAMP(TelechargementClientPreconfigure),
    KT_CHAMP(SimulerMessageDynamiqueEspace,
             KT_ATTRIBUT(DeclOption, u"Simuler un message dynamique après l'authentification sur "
                                     u"un espace")),
    KT_CHAMP(QRCode_AgeMinimumDonneesEmailCodePin,
             KT_ATTRIBUT(DeclOption, u"Nombre de minutes pour considérer un email ou un pin "
                                     u"récent pour le QRCode")),
    // An activation key: whoever knows it may turn the server's load-test context on.
    KT_CHAMP(CleActivationContexteTestCharge,
             KT_ATTRIBUT(DeclOption, u"Clé Contexte test de charge"),
             KT_ATTRIBUT(DeclOptionSecrete, lsGroupeSuite)))

// The live values of the console's process.
extern TypeOptionsCommunProduitsServeurHttp OptionsCommunProduitsServeurHttpCourantes;
// The defaults, built on first use.
const TypeOptionsCommunProduitsServeurHttp& DefautOptionsCommunProduitsServeurHttp();

namespace OptionsCommunProduitsServeurHttp {

// Copies the defaults into the live values.
void Initialiser();
// Empties the live values, releasing their strings.
void Finaliser();

} // namespace OptionsCommunProduitsServeurHttp
