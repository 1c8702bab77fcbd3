/*
 * Declares one plain record per protocol, each followed by a KT_INFOS_RECORD that lists the same
 * fields in the same order. The CAS and WS-Federation records wrap the settings structure of their
 * protocol, while the others hold their settings directly. Because fields are carried by position,
 * adding, removing or moving one changes what is exchanged, and both ends must agree on it.
 */
#pragma once
// The settings of one delegation of each protocol as the server's delegation services carry
// them, field by field in declaration order: what the console reads, edits and sends back.

#include "administration/delegations/ReconnaissancePremiereConnexion.h"
#include "administration/delegations/Type_ParamAuthCas.h"
#include "administration/delegations/Type_ParamAuthWsFed.h"
#include "foundation/declarations/Type_Claim.h"
#include "foundation/declarations/Type_StatutContactServeur.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>
#include <vector>

struct TypeParametresCas {
    TypePremiereReconnaissance PremierReconnaissance;
    TypeParamAuthCas ParamAuthCas;
    String Nom;
    String UrlDeService;
    // Value-initialised, so a new record never carries an indeterminate identifier.
    TGUID IdParametres{};
};
// Keep this list in step with the structure above, in names and in order.
KT_INFOS_RECORD(TypeParametresCas, KT_AUCUN_ATTRIBUT, KT_CHAMP(PremierReconnaissance),
                KT_CHAMP(ParamAuthCas), KT_CHAMP(Nom), KT_CHAMP(UrlDeService),
                KT_CHAMP(IdParametres))

struct TypeParametresWsFed {
    TypeParamAuthWsFed ParamAuthWsFed;
    String Nom;
    String UrlDeService;
    // Sits beside ParamAuthWsFed, not inside it, so TypeParamAuthWsFed::SerialiserDansXml does not
    // write it.
    bool EstEntityIdForce = false;
    TGUID IdParametres{};
    // Whether the server could read the provider's metadata.
    TypeStatutContactServeur ServeurContacte = scs_Inconnu;
};
KT_INFOS_RECORD(TypeParametresWsFed, KT_AUCUN_ATTRIBUT, KT_CHAMP(ParamAuthWsFed), KT_CHAMP(Nom),
                KT_CHAMP(UrlDeService), KT_CHAMP(EstEntityIdForce), KT_CHAMP(IdParametres),
                KT_CHAMP(ServeurContacte))

struct TypeParametresSaml {
    String Nom;
    TGUID IdParametres{};
    String UrlDeService;
    TypeStatutContactServeur ServeurContacte = scs_Inconnu;
    // The direct-login choices all start off here, whereas TypeParamAuthCas starts with
    // DirectToutLeTemps on.
    bool LoginDirect = false;
    bool DirectToutLeTemps = false;
    bool DirectPasDeReponse = false;
    String URLMetadataServeur;
    // The claim URI that carries the user's identifier.
    String IdentifiantUnique;
    std::vector<TypeClaim> Claims;
};
// The identifier comes second here but last in the CAS record: the order differs between
// protocols, so one record's layout cannot be assumed for another.
KT_INFOS_RECORD(TypeParametresSaml, KT_AUCUN_ATTRIBUT, KT_CHAMP(Nom), KT_CHAMP(IdParametres),
                KT_CHAMP(UrlDeService), KT_CHAMP(ServeurContacte), KT_CHAMP(LoginDirect),
                KT_CHAMP(DirectToutLeTemps), KT_CHAMP(DirectPasDeReponse),
                KT_CHAMP(URLMetadataServeur), KT_CHAMP(IdentifiantUnique), KT_CHAMP(Claims))

struct TypeParametresEduconnect {
    TGUID IdParametres{};
    String Nom;
    // Only pilot schools may declare their address.
    bool EstPilote = false;
    // Nothing in the record ties this flag to the list below; changing one does not update the
    // other.
    bool UrlDeServiceDeclaree = false;
    std::vector<String> UrlsDeServicesDeclarees;
};
KT_INFOS_RECORD(TypeParametresEduconnect, KT_AUCUN_ATTRIBUT, KT_CHAMP(IdParametres), KT_CHAMP(Nom),
                KT_CHAMP(EstPilote), KT_CHAMP(UrlDeServiceDeclaree),
                KT_CHAMP(UrlsDeServicesDeclarees))

struct TypeParametresOidc {
    TGUID IdParametres{};
    String Nom;
    String UrlDeService;
    TypePremiereReconnaissance PremierReconnaissance;
    // Same type and starting value, 0, as the field of that name in TypeParamAuthCas.
    uint32_t IDModeleConfig = 0;
    String UrlWellKnown;
    bool LoginDirect = false;
    bool DirectToutLeTemps = false;
    bool DirectPasDeReponse = false;
};
KT_INFOS_RECORD(TypeParametresOidc, KT_AUCUN_ATTRIBUT, KT_CHAMP(IdParametres), KT_CHAMP(Nom),
                KT_CHAMP(UrlDeService), KT_CHAMP(PremierReconnaissance), KT_CHAMP(IDModeleConfig),
                KT_CHAMP(UrlWellKnown), KT_CHAMP(LoginDirect), KT_CHAMP(DirectToutLeTemps),
                KT_CHAMP(DirectPasDeReponse))
