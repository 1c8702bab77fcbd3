#pragma once
// The base of the program's modes whose work is not built in this console yet: each ends at
// once, writing its French message on the standard output, with a non-zero exit code.

#include "application/ApplicationKorva.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>

// The exit code of a mode not built yet.
constexpr int32_t kCodeSortieModeAVenir = 70;

extern const TChaineRessource RS_ModeAVenir_S; // "Le mode « %s » n'est pas encore disponible ..."

class TApplicationModeAVenir : public TApplicationKorva {
    KT_CLASSE(TApplicationModeAVenir, TApplicationKorva)
public:
    TApplicationModeAVenir(IInformationApplication* AInformationApplication,
                           const String& ANomMode);

    const String& NomMode() const { return FNomMode; }

protected:
    // Raises the mode's message, which the run phase's hook writes out.
    void Executer() override;
    void EchecInitialisation(TClass AClasse, const String& AMessage) override;
    void EchecExecution(TClass AClasse, const String& AMessage) override;
    void EchecFinalisation(TClass AClasse, const String& AMessage) override;

private:
    void Signaler(const String& AMessage);

    String FNomMode;
};
