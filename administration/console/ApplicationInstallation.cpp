/*
 * Recognises the two installation words and runs their mode, which ends through its base with the
 * not-available message.
 */
#include "administration/console/ApplicationInstallation.h"

#include "platform/rtl/Chaines.h"

KT_DEFINIR_CLASSE(TApplicationInstallation, TApplicationModeAVenir)
KT_DEFINIR_CLASSE(TApplicationInstallationAdmin, TApplicationInstallation)

TApplicationInstallation::TApplicationInstallation(IInformationApplication* AInformationApplication)
    : TApplicationModeAVenir(AInformationApplication, u"installation") {}

bool TApplicationInstallation::GereCePremierParametre(const String& AParametre) {
    // The answer does not say which word matched: "INSTALL" and "Uninstall" both give true.
    return plateforme::EgalSansCasseAscii(AParametre, u"install") ||
           plateforme::EgalSansCasseAscii(AParametre, u"uninstall");
}
