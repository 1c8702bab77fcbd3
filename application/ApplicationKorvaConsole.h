#pragma once
// The application object of the modes without windows: a blocking waiting service, and
// phase failures written to the standard output with an exit code of their own.

#include "application/ApplicationKorva.h"
#include "platform/rtl/ChainesRessource.h"

// Exit codes of the failed phases.
constexpr int32_t kCodeSortieEchecInitialisation = 1;
constexpr int32_t kCodeSortieEchecExecution = 2;
constexpr int32_t kCodeSortieEchecFinalisation = 3;

extern const TChaineRessource RS_EchecInitialisation_SS; // "Échec à l'initialisation - [%s] %s"
extern const TChaineRessource RS_EchecExecution_SS;      // "Échec - [%s] %s"
extern const TChaineRessource RS_EchecFinalisation_SS;   // "Échec à la finalisation - [%s] %s"

class TApplicationKorvaConsole : public TApplicationKorva {
    KT_CLASSE(TApplicationKorvaConsole, TApplicationKorva)
public:
    using TApplicationKorva::TApplicationKorva;

protected:
    // Inherited, then a TAttenteApplicationConsole under IAttente.
    void Initialiser() override;
    // IAttente removed, then inherited.
    void Finaliser() override;
    // One line on the standard output, and the process's exit code 1, 2 or 3.
    void EchecInitialisation(TClass AClasse, const String& AMessage) override;
    void EchecExecution(TClass AClasse, const String& AMessage) override;
    void EchecFinalisation(TClass AClasse, const String& AMessage) override;

private:
    static void SignalerEchec(const String& AFormat, int32_t ACodeSortie, TClass AClasse,
                              const String& AMessage);
};
