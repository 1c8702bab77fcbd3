#pragma once
// The kinds of processes of the suite.

#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeGenreProcess : uint8_t {
    GP_Inconnu,
    GP_Controleur,
    GP_Serveur,
    GP_Client,
    GP_ServeurHttp,
    GP_Relais,
    GP_ServiceWeb,
    GP_AdminClientControleur,
    GP_ClientEchangeData,
};
KT_INFOS_ENUMERATION(TypeGenreProcess, GP_Inconnu, GP_Controleur, GP_Serveur, GP_Client,
                     GP_ServeurHttp, GP_Relais, GP_ServiceWeb, GP_AdminClientControleur,
                     GP_ClientEchangeData)
