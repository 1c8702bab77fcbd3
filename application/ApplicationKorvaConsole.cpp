/*
 * Gives console modes a waiting service between initialisation and finalisation, and turns each
 * failed phase into a line of text and an exit code. The three hooks differ only in format and
 * code, and share SignalerEchec.
 */
#include "application/ApplicationKorvaConsole.h"

#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/services/AttenteBloquante.h"
#include "platform/rtl/Format.h"
#include "platform/system/ProcessusCourant.h"

KT_CHAINE_RESSOURCE(RS_EchecInitialisation_SS, u"Échec à l'initialisation - [%s] %s");
KT_CHAINE_RESSOURCE(RS_EchecExecution_SS, u"Échec - [%s] %s");
KT_CHAINE_RESSOURCE(RS_EchecFinalisation_SS, u"Échec à la finalisation - [%s] %s");

KT_DEFINIR_CLASSE(TApplicationKorvaConsole, TApplicationKorva)

void TApplicationKorvaConsole::Initialiser() {
    TApplicationKorva::Initialiser();
    AjouterExtension(IAttente::IID, Creer<TAttenteApplicationConsole>());
}

void TApplicationKorvaConsole::Finaliser() {
    // Finalisation also runs after a failed initialisation, when IAttente may not have been added;
    // removing an absent GUID is not an error.
    SupprimerExtension(IAttente::IID);
    TApplicationKorva::Finaliser();
}

void TApplicationKorvaConsole::EchecInitialisation(TClass AClasse, const String& AMessage) {
    SignalerEchec(RS_EchecInitialisation_SS, kCodeSortieEchecInitialisation, AClasse, AMessage);
}

void TApplicationKorvaConsole::EchecExecution(TClass AClasse, const String& AMessage) {
    SignalerEchec(RS_EchecExecution_SS, kCodeSortieEchecExecution, AClasse, AMessage);
}

void TApplicationKorvaConsole::EchecFinalisation(TClass AClasse, const String& AMessage) {
    SignalerEchec(RS_EchecFinalisation_SS, kCodeSortieEchecFinalisation, AClasse, AMessage);
}

// One run can come here twice: when the execution and then the finalisation fail, two lines are
// written and the code set last is 3.
void TApplicationKorvaConsole::SignalerEchec(const String& AFormat, int32_t ACodeSortie,
                                             TClass AClasse, const String& AMessage) {
    // A closed output must not hide the failure: the exit code is set whatever the write
    // gives.
    plateforme::DefinirCodeSortieProcessus(ACodeSortie);
    plateforme::EcrireLigneSortieStandard(Format(AFormat, {AClasse->ClassName(), AMessage}));
}
