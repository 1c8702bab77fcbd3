#pragma once
// The mode that closes the sister applications: the other running processes of this very
// executable file (and of this user), each asked to stop by the stop message of its path and
// ended when it has not stopped in time. With the switch "RechercherUniquement" it only says
// whether any runs. Its whole answer is the exit code: 1 done or none found, 2 some found
// (search only), -500, -501, -502 a failed phase; a sister that could not be ended fails the
// run (-501).

#include "application/ApplicationKorva.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>

constexpr int32_t kCodeSortieSoeursTraitees = 1;
constexpr int32_t kCodeSortieSoeursTrouvees = 2;
constexpr int32_t kCodeSortieEchecInitialisationSoeurs = -500;
constexpr int32_t kCodeSortieEchecExecutionSoeurs = -501;
constexpr int32_t kCodeSortieEchecFinalisationSoeurs = -502;
// How long a sister has to stop once asked.
constexpr uint32_t kDelaiArretSoeur = 10000;

extern const TChaineRessource
    RS_SoeurNonFermee_DS; // "L'application %1:s (processus %0:d) n'a pas pu être fermée."

class TApplicationFermetureApplicationSoeurs : public TApplicationKorva {
    KT_CLASSE(TApplicationFermetureApplicationSoeurs, TApplicationKorva)
public:
    TApplicationFermetureApplicationSoeurs();

protected:
    void Initialiser() override;
    void Executer() override;
    void EchecInitialisation(TClass AClasse, const String& AMessage) override;
    void EchecExecution(TClass AClasse, const String& AMessage) override;
    void EchecFinalisation(TClass AClasse, const String& AMessage) override;

    // The sisters found (and, unless searching only, closed); raises when one could not be
    // ended.
    int32_t FermerApplicationsSoeurs();

private:
    String FCheminCompletApplication;
    bool FChercherSeulement = false;
};
