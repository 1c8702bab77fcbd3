#pragma once
// Documents and programs started the way the shell starts them: a page or a file opened, a
// file shown in the file manager, a program run and waited for with a deadline, either by a
// plain blocking wait or through the application's waiting service.
//
// The parameters of a program are one command-line text, split into words by the Windows
// rules (plateforme::DecouperLigneDeCommande); the words reach the program as they are,
// never through a shell. Documents, folders and URLs go to the desktop's opener. The verb
// "runas" runs the program with the rights of this process (there is no elevation here).

#include "foundation/services/AttenteBloquante.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>

class IHandle;
class TWinControl;

// "Impossible de lancer %0:s (%1:d - %2:s)."
extern const TChaineRessource RS_LancementImpossible_SDS;

// The exit code given to, and reported for, a process stopped at its deadline
// (ERROR_TIMEOUT).
constexpr uint32_t CodeSortieDelaiDepasse = 1460;

class IConditionAttenteFinProcessus : public virtual IConditionFinDAttente {
    KT_INTERFACE(IConditionAttenteFinProcessus, "{2D272D3A-5376-4FA9-80A6-438AAE2C53CC}")
public:
    // Bits 0-31 the exit code, bits 32-39 DelaiDepasse, bits 40-47 Interrompu.
    virtual uint64_t Resultat() = 0;
};

// Holds once the process has ended, its deadline has passed (the process is then terminated
// with CodeSortieDelaiDepasse) or the application stops (terminated with 0).
class TConditionAttenteFinProcessus : public TObjetInterfacable,
                                      public virtual IConditionAttenteFinProcessus {
    KT_CLASSE(TConditionAttenteFinProcessus, TObjetInterfacable)
public:
    // ADelai in milliseconds; 0 or less: no deadline.
    TConditionAttenteFinProcessus(IHandle* AProcessus, int32_t ADelai);

    bool EstVerifiee(bool AArret);
    bool EstAtteinte(bool AArretApplication, bool AInactif) override;
    uint64_t Resultat() override;

    bool Termine() const { return FTermine; }
    uint32_t CodeSortie() const { return FCodeSortie; }
    bool DelaiDepasse() const { return FDelaiDepasse; }
    bool Interrompu() const { return FInterrompu; }

private:
    Ref<IHandle> FProcessus;
    uint64_t FEcheance;
    bool FTermine = false;
    uint32_t FCodeSortie = 0;
    bool FDelaiDepasse = false;
    bool FInterrompu = false;
};

namespace ProcessusExterne {

// Starts the file with the verb ("", "open", "runas": run a program or open a document;
// "explore": open a folder). With AAvecParametres the program gets AParametres, else nothing.
// AAffichage 0 (SW_HIDE) sends the program's outputs nowhere. AFenetre is the owner window
// (none here). With AHandleProcessus, it receives the handle of the started process (of the
// opener for a document) and owns it. On failure: raises Exception(RS_LancementImpossible_SDS)
// with ALeverException, else gives false.
bool LancerShellExecute(const String& AFichier, const String& AParametres, const String& ADossier,
                        const String& AVerbe, bool AAvecParametres, int32_t AAffichage,
                        bool ALeverException, TWinControl* AFenetre, IHandle* AHandleProcessus);

// Starts as LancerShellExecute and waits for the end: through AAttente when given (the other
// windows disabled meanwhile, the condition tested at least every second; a stop of the
// application terminates the process and raises the stop exception), else blocking. ADelai in
// milliseconds, 0 or less for no deadline; a process still running at its deadline is
// terminated and gives false with ACodeSortie CodeSortieDelaiDepasse.
bool LancerEtAttendre(const String& AFichier, const String& AParametres, const String& ADossier,
                      const String& AVerbe, bool AAvecParametres, int32_t AAffichage,
                      bool ALeverException, TWinControl* AFenetre, uint32_t& ACodeSortie,
                      IAttente* AAttente, int32_t ADelai);

// Shows the file selected in the file manager; a path ending with "/" (or "\") is a folder,
// opened itself. Raises the start exception on failure.
void AfficherDansExplorateur(const String& AChemin);

} // namespace ProcessusExterne
