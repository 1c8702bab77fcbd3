/*
 * Ends a mode through the failure path: Executer throws a message carrying the mode's name, and
 * the three failure hooks hand the text they receive to Signaler, which prints it and sets the
 * exit code. A failure at initialisation or finalisation is thus reported in the same way.
 */
#include "administration/console/ApplicationModeAVenir.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/system/ProcessusCourant.h"

KT_DEFINIR_CLASSE(TApplicationModeAVenir, TApplicationKorva)

KT_CHAINE_RESSOURCE(RS_ModeAVenir_S,
                    u"Le mode « %s » n'est pas encore disponible dans cette version de la "
                    u"console d'administration.");

TApplicationModeAVenir::TApplicationModeAVenir(IInformationApplication* AInformationApplication,
                                               const String& ANomMode)
    : TApplicationKorva(AInformationApplication, nullptr, false), FNomMode(ANomMode) {}

void TApplicationModeAVenir::Executer() {
    throw Exception(Format(RS_ModeAVenir_S, {FNomMode}));
}

void TApplicationModeAVenir::Signaler(const String& AMessage) {
    plateforme::EcrireLigneSortieStandard(AMessage);
    // Records the code without ending the process; the entry point reads it back after its
    // clean-up.
    plateforme::DefinirCodeSortieProcessus(kCodeSortieModeAVenir);
}

void TApplicationModeAVenir::EchecInitialisation(TClass, const String& AMessage) {
    Signaler(AMessage);
}

void TApplicationModeAVenir::EchecExecution(TClass, const String& AMessage) {
    Signaler(AMessage);
}

void TApplicationModeAVenir::EchecFinalisation(TClass, const String& AMessage) {
    Signaler(AMessage);
}
