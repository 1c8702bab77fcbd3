#pragma once
// The mode that sets the Windows parameters of a server machine (the word
// "CONFIG_ADMIN_WINDOWS" then its parameter word): not built in this console yet.

#include "administration/console/ApplicationModeAVenir.h"

class TApplicationConfigAdminWindows : public TApplicationModeAVenir {
    KT_CLASSE(TApplicationConfigAdminWindows, TApplicationModeAVenir)
public:
    TApplicationConfigAdminWindows(IInformationApplication* AInformationApplication,
                                   const String& AParametre);

    const String& Parametre() const { return FParametre; }

private:
    String FParametre;
};
