#pragma once
// The errors of a delegated authentication, shown to the user and traced.

#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeErreurAuthentification : uint8_t {
    eCAS_IdentifiantSujet,
    eCAS_IdentifiantSAML,
    eCAS_AttributsSAML,
    eCAS_FormatSAML_Result,
    eCAS_FormatSAML_Namespace,
    eCAS_samlValidate_Statut,
    eCAS_samlValidate_Message,
    eCAS_serviceValidate_Statut,
    eCAS_serviceValidate_Message,
    eCAS_TicketManquant,
    eCAS_MethodeValidation,
    eCAS_AucunTrouve_IdCAS_sansSAML,
    eCAS_AucunTrouve_IdCAS_avecSAML,
    eCAS_AucunTrouve_Identite,
    eCAS_AucunTrouve_Identite_errIdCAS,
    eCAS_AucunTrouve_IdVellary,
    eCAS_AucunTrouve_URLEspace,
    eCAS_AucunTrouve_AccesRefuse,
    eCAS_Conf_RNE,
    eCAS_Conf_URLServeurCAS,
    eCAS_Conf_Autres,
    eCAS_Conf_Certificat_NonDefini,
    eCAS_Conf_URLService_NonDefini,
    eCAS_Conf_Certificat_errService,
    eCAS_Plusieurs_IdCAS,
    eCAS_Plusieurs_Identite_Espaces,
    eCAS_Plusieurs_Identite_Homonymes,
    eCAS_Plusieurs_Identite_CP_Espaces,
    eCAS_Plusieurs_Identite_CP_Homonymes,
    eCAS_Plusieurs_IdVellary,
    eCAS_PersonnelVSEtDirection,
    eEduConnect_Academie,
    eEduConnect_Etablissement,
    eEduConnect_NonTrouve,
    eEduConnect_Responsabilite,
    eEduConnect_VecteurIdentiteIncorrect,
    eEduConnect_ErreurKorva,
    eCAS_ErreurFormatDateNaissance,
};
KT_INFOS_ENUMERATION(
    TypeErreurAuthentification, eCAS_IdentifiantSujet, eCAS_IdentifiantSAML, eCAS_AttributsSAML,
    eCAS_FormatSAML_Result, eCAS_FormatSAML_Namespace, eCAS_samlValidate_Statut,
    eCAS_samlValidate_Message, eCAS_serviceValidate_Statut, eCAS_serviceValidate_Message,
    eCAS_TicketManquant, eCAS_MethodeValidation, eCAS_AucunTrouve_IdCAS_sansSAML,
    eCAS_AucunTrouve_IdCAS_avecSAML, eCAS_AucunTrouve_Identite, eCAS_AucunTrouve_Identite_errIdCAS,
    eCAS_AucunTrouve_IdVellary, eCAS_AucunTrouve_URLEspace, eCAS_AucunTrouve_AccesRefuse,
    eCAS_Conf_RNE, eCAS_Conf_URLServeurCAS, eCAS_Conf_Autres, eCAS_Conf_Certificat_NonDefini,
    eCAS_Conf_URLService_NonDefini, eCAS_Conf_Certificat_errService, eCAS_Plusieurs_IdCAS,
    eCAS_Plusieurs_Identite_Espaces, eCAS_Plusieurs_Identite_Homonymes,
    eCAS_Plusieurs_Identite_CP_Espaces, eCAS_Plusieurs_Identite_CP_Homonymes,
    eCAS_Plusieurs_IdVellary, eCAS_PersonnelVSEtDirection, eEduConnect_Academie,
    eEduConnect_Etablissement, eEduConnect_NonTrouve, eEduConnect_Responsabilite,
    eEduConnect_VecteurIdentiteIncorrect, eEduConnect_ErreurKorva, eCAS_ErreurFormatDateNaissance)

using TypeListeErreursAuthentification = Ensemble<TypeErreurAuthentification>;
