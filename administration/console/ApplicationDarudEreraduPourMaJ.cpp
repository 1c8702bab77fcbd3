/*
 * Supplies the update mode's name for the not-available message of its base, and keeps the
 * application kind it was created for.
 */
#include "administration/console/ApplicationDarudEreraduPourMaJ.h"

KT_DEFINIR_CLASSE(TApplicationDarudEreraduPourMaJ, TApplicationModeAVenir)

TApplicationDarudEreraduPourMaJ::TApplicationDarudEreraduPourMaJ(
    IInformationApplication* AInformationApplication, TypeGenreApplicationKorva AGenreAMettreAJour)
    : TApplicationModeAVenir(AInformationApplication, u"mise à jour des serveurs"),
      FGenreAMettreAJour(AGenreAMettreAJour) {}
