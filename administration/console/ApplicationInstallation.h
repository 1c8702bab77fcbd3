#pragma once
// The installation mode (first word "install" or "uninstall"): the test of that word, and the
// console's installation object, not built in this console yet.

#include "administration/console/ApplicationModeAVenir.h"

class TApplicationInstallation : public TApplicationModeAVenir {
    KT_CLASSE(TApplicationInstallation, TApplicationModeAVenir)
public:
    explicit TApplicationInstallation(IInformationApplication* AInformationApplication);

    // "install" or "uninstall", without regard to case.
    static bool GereCePremierParametre(const String& AParametre);
};

class TApplicationInstallationAdmin : public TApplicationInstallation {
    KT_CLASSE(TApplicationInstallationAdmin, TApplicationInstallation)
public:
    using TApplicationInstallation::TApplicationInstallation;
};
