/*
 * Passes a fixed mode label to the base mode and keeps its own copy of the parameter word.
 */
#include "administration/console/ApplicationConfigAdminWindows.h"

KT_DEFINIR_CLASSE(TApplicationConfigAdminWindows, TApplicationModeAVenir)

TApplicationConfigAdminWindows::TApplicationConfigAdminWindows(
    IInformationApplication* AInformationApplication, const String& AParametre)
    : TApplicationModeAVenir(AInformationApplication, u"paramètres Windows du serveur"),
      FParametre(AParametre) {}
