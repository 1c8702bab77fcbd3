/*
 * Walks the machine's process list for other instances of this executable run by the same user,
 * and either counts them or closes them. Initialiser fixes the path and the mode that
 * FermerApplicationsSoeurs reads, so it has to run first; Executer turns the count into the exit
 * code and ends Application when there is one. An exception from the sweep bypasses that and ends
 * in EchecExecution, which leaves nothing but an exit code.
 */
#include "application/ApplicationFermetureApplicationSoeurs.h"

#include "foundation/declarations/LigneDeCommande.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/rtl/Format.h"
#include "platform/system/Debogueur.h"
#include "platform/system/ProcessusCourant.h"
#include "platform/system/ProcessusMachine.h"
#include "platform/system/SectionVersion.h"
#include "platform/vcl/Application.h"
#include "windows/GestionMessagesWindowsInterProcessus.h"

KT_DEFINIR_CLASSE(TApplicationFermetureApplicationSoeurs, TApplicationKorva)

KT_CHAINE_RESSOURCE(RS_SoeurNonFermee_DS,
                    u"L'application %1:s (processus %0:d) n'a pas pu être fermée.");

namespace {

// Once asked to end, a process is gone at once unless the system is stuck.
constexpr uint32_t kDelaiFinApresTerminaison = 5000;

} // namespace

TApplicationFermetureApplicationSoeurs::TApplicationFermetureApplicationSoeurs()
    : TApplicationKorva(nullptr, nullptr, false) {}

void TApplicationFermetureApplicationSoeurs::Initialiser() {
    TApplicationKorva::Initialiser();
    FCheminCompletApplication = plateforme::CheminExecutable();
    FChercherSeulement = TLigneDeCommande::ParametrePresent(u"RechercherUniquement");
}

void TApplicationFermetureApplicationSoeurs::Executer() {
    const int32_t nombre = FermerApplicationsSoeurs();
    // With three sisters found, a search gives 2 and a closing run gives 1; a search that finds
    // none also gives 1.
    plateforme::DefinirCodeSortieProcessus(
        FChercherSeulement && nombre > 0 ? kCodeSortieSoeursTrouvees : kCodeSortieSoeursTraitees);
    if (Application) Application->Terminate();
}

int32_t TApplicationFermetureApplicationSoeurs::FermerApplicationsSoeurs() {
    const uint32_t moi = plateforme::GetCurrentProcessId();
    const uint32_t compte = static_cast<uint32_t>(geteuid());
    // Both sides of the comparison are lowercased, so paths that differ only in case count as the
    // same file.
    const String cheminCherche = plateforme::MinusculesUtilisateur(FCheminCompletApplication);
    int32_t nombre = 0;
    String echecs;
    // Every process of the machine, however many there are.
    for (uint32_t pid : plateforme::ListerProcessus()) {
        // This process has the same path and user as its sisters; without the test it would ask
        // itself to stop.
        if (pid == moi) continue;
        plateforme::TProcessusOuvert processus;
        uint32_t proprietaire = 0;
        String chemin;
        // Processes that cannot be opened or read, or of another user, are not sisters.
        if (!processus.Ouvrir(pid) || !plateforme::ProprietaireProcessus(pid, proprietaire) ||
            proprietaire != compte || !plateforme::CheminExecutableProcessus(pid, chemin))
            continue;
        if (plateforme::MinusculesUtilisateur(chemin) != cheminCherche) continue;
        ++nombre;
        if (FChercherSeulement) continue;
        // Registered from the path as it was read, not from the lowercased copy used for
        // comparing.
        const uint32_t message =
            GestionMessagesWindowsInterProcessus::EnregistrerMessage(chemin, OIP_ArretDemande);
        if (message != 0) GestionMessagesWindowsInterProcessus::DiffuserMessage(message, false);
        // Sisters are handled one after the other: one that ignores the message costs 10 seconds
        // here and up to 5 more after the forced end.
        if (processus.AttendreFin(kDelaiArretSoeur)) continue;
        if (processus.Terminer() && processus.AttendreFin(kDelaiFinApresTerminaison)) continue;
        if (!echecs.empty()) echecs += u"\n";
        echecs += Format(RS_SoeurNonFermee_DS, {static_cast<int32_t>(pid), chemin});
    }
    // Raised only after the whole list has been tried, so one stuck sister does not keep the
    // others open.
    if (!echecs.empty()) throw Exception(echecs);
    return nombre;
}

void TApplicationFermetureApplicationSoeurs::EchecInitialisation(TClass, const String&) {
    plateforme::DefinirCodeSortieProcessus(kCodeSortieEchecInitialisationSoeurs);
}

void TApplicationFermetureApplicationSoeurs::EchecExecution(TClass, const String&) {
    plateforme::DefinirCodeSortieProcessus(kCodeSortieEchecExecutionSoeurs);
}

void TApplicationFermetureApplicationSoeurs::EchecFinalisation(TClass, const String&) {
    plateforme::DefinirCodeSortieProcessus(kCodeSortieEchecFinalisationSoeurs);
}
