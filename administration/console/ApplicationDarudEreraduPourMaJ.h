#pragma once
// The mode that updates the remotely administered servers of one application kind (the
// switch "maj"): not built in this console yet.

#include "administration/console/ApplicationModeAVenir.h"
#include "foundation/declarations/I_InformationApplication.h"

class TApplicationDarudEreraduPourMaJ : public TApplicationModeAVenir {
    KT_CLASSE(TApplicationDarudEreraduPourMaJ, TApplicationModeAVenir)
public:
    TApplicationDarudEreraduPourMaJ(IInformationApplication* AInformationApplication,
                                    TypeGenreApplicationKorva AGenreAMettreAJour);

    TypeGenreApplicationKorva GenreAMettreAJour() const { return FGenreAMettreAJour; }

private:
    TypeGenreApplicationKorva FGenreAMettreAJour;
};
