/*
 * Takes the program from its command line to its exit code. The entry point initialises the
 * modules, installs the translation hooks and service factories, then has one application object
 * chosen by mode and run through its phases. Modes and the last-chance handler leave their result
 * in the process exit code, which is read back at the end. Clean-up runs in a fixed order, after a
 * fatal exception too: factories, Qt application, modules.
 */
#include "administration/console/Programme.h"

#include "CommunProduits/Affichage/base/I_InstanciateursServicesComposants.h"
#include "CommunProduits/Modules.h"
#include "administration/Modules.h"
#include "administration/console/ApplicationConfigAdminWindows.h"
#include "administration/console/ApplicationDarudEreraduHttpVellary.h"
#include "administration/console/ApplicationDarudEreraduPourMaJ.h"
#include "administration/console/ApplicationInstallation.h"
#include "application/ApplicationFermetureApplicationSoeurs.h"
#include "application/HooksTraduction.h"
#include "application/ImplInformationApplicationCommuneKorva.h"
#include "application/Modules.h"
#include "communication/Modules.h"
#include "debug/InstanciateursServicesDebug.h"
#include "foundation/Modules.h"
#include "foundation/declarations/LigneDeCommande.h"
#include "lists/grid/I_InstanciateursServicesListe.h"
#include "lists/selection/InstanciateursServicesListe.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Modules.h"
#include "platform/system/ParametresProcessus.h"
#include "platform/system/ProcessusCourant.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/HorsEcran.h"
#include "serialization/Modules.h"
#include "sessions/Modules.h"
#include "windows/Modules.h"

#include <memory>

KT_CHAINE_RESSOURCE(RS_AffichageIndisponible,
                    u"Impossible d'ouvrir un affichage : lancez la console sur un écran (session "
                    u"graphique, variable DISPLAY ou WAYLAND_DISPLAY), ou avec --offscreen pour "
                    u"peindre sa fenêtre sans écran.");

namespace {

// These two words are compared by plain equality with the first parameter, whereas "install" and
// "uninstall" ignore case.
constexpr char16_t kMotConfigAdminWindows[] = u"CONFIG_ADMIN_WINDOWS";
constexpr char16_t kMotFermetureSoeurs[] = u"FERMETUREAPPSOEURS";
constexpr int32_t kCodeSortieDerniereChance = 1;

// Word 1 and word 2 come from the raw list: a "--" hides only switches.
String Mot(int32_t AIndex) {
    return plateforme::ParamStr(AIndex);
}

// The object is returned as a bare pointer and belongs to the caller; Executer takes it into a
// unique_ptr.
TApplicationKorva* CreerApplication(TypeModeProgramme AMode,
                                    const Ref<IInformationApplication>& info) {
    switch (AMode) {
    case mpConfigAdminWindows:
        return new TApplicationConfigAdminWindows(info.Get(), Mot(2));
    case mpMiseAJour:
        return new TApplicationDarudEreraduPourMaJ(info.Get(), GAI_ServeurHttp);
    case mpFermetureApplicationsSoeurs:
        return new TApplicationFermetureApplicationSoeurs();
    case mpInstallation:
        return new TApplicationInstallationAdmin(info.Get());
    case mpConsole:
        // Leaves the switch to reach the console's return below, which also serves any value
        // without a case of its own.
        break;
    }
    return new TApplicationDarudEreraduHttpVellary(info.Get(), nullptr, kPortsInterdits);
}

// Every unit of the program, lowest floor first.
std::vector<std::span<const plateforme::TModule>> ModulesDuProgramme() {
    return {plateforme::ModulesPlateforme(), ModulesFoundation(),
            ModulesSerialization(),          ModulesWindows(),
            ModulesCommunication(),          ModulesApplication(),
            ModulesCommunProduits(),         ModulesSessions(),
            ModulesAdministration()};
}

// Without a display Qt would abort with its own English text: the windowed modes stop first,
// saying what to do, with the code of a failed start.
bool AffichageOuvrable() {
    // The failure text and code are handed over before the display is probed, so they are already
    // in place if opening it fails.
    plateforme::DefinirEchecAffichage(RS_AffichageIndisponible, kCodeSortieEchecDemarrage);
    if (plateforme::AffichagePossible()) return true;
    plateforme::EcrireLigneSortieErreur(RS_AffichageIndisponible);
    plateforme::DefinirCodeSortieProcessus(kCodeSortieEchecDemarrage);
    return false;
}

// Runs the object's phases, the windowed modes over the class library's application.
void Executer(TApplicationKorva* AApplication) {
    std::unique_ptr<TApplication> vcl; // outlives the application object
    // Declared after vcl because locals are destroyed in reverse order: the mode's object goes
    // first, while the class library's application still exists. This also holds when Execute
    // throws.
    std::unique_ptr<TApplicationKorva> application(AApplication);
    if (!application) return;
    // The object's type decides whether a display is needed. A mode not derived from
    // TApplicationKorvaVcl skips the probe and can run on a machine without a screen.
    if (dynamic_cast<TApplicationKorvaVcl*>(application.get())) {
        // The mode's object is destroyed without being executed; the exit code was set by the
        // check.
        if (!AffichageOuvrable()) return;
        vcl = std::make_unique<TApplication>(nullptr);
    }
    application->Execute();
}

void DerniereChance(const String& AMessage) {
    // Writes to the standard output, as the modes not built yet do, but with exit code 1 instead
    // of their 70.
    plateforme::EcrireLigneSortieStandard(u"Erreur fatale : " + AMessage);
    plateforme::DefinirCodeSortieProcessus(kCodeSortieDerniereChance);
}

} // namespace

namespace Programme {

TypeModeProgramme ModeDeLaLigneDeCommande() {
    const String mot1 = Mot(1);
    // The order of the tests settles mixed command lines: the configuration word wins over the
    // "maj" switch, and "maj" wins over the two other words. With "install" as first word and the
    // "maj" switch present, the result is mpMiseAJour.
    if (mot1 == kMotConfigAdminWindows) return mpConfigAdminWindows;
    if (TLigneDeCommande::ParametrePresent(u"maj")) return mpMiseAJour;
    if (mot1 == kMotFermetureSoeurs) return mpFermetureApplicationsSoeurs;
    if (TApplicationInstallation::GereCePremierParametre(mot1)) return mpInstallation;
    // An unknown first word is no error: it opens the console, as an empty command line does.
    return mpConsole;
}

TApplicationKorva* ProgrammePrincipal() {
    // Built before any test, as every mode but one receives it.
    const Ref<IInformationApplication> info =
        InformationApplicationCommuneKorva::CreerInformationConsole();
    return CreerApplication(ModeDeLaLigneDeCommande(), info);
}

int32_t PointDEntree() {
    // Has to come first, since the hooks, factories and modes below belong to units initialised
    // here.
    plateforme::InitialiserModules(ModulesDuProgramme());
    // Every mode reads its texts through the language module and stops at its start when
    // that module cannot load.
    HooksTraduction::Installer();
    try {
        // Both factories are set before Executer, so that they are in place when a mode builds its
        // windows.
        I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(
            Ref<IInstanciateursServicesComposants>(Creer<TInstanciateursServicesDebug>()));
        I_InstanciateursServicesListe::DefinirInstanciateursServicesListe(
            Ref<IInstanciateursServicesListe>(Creer<TInstanciateursServicesListe>()));
        // Must precede Executer, which probes the display: chosen later, the off-screen display
        // could not spare a windowed mode the refusal. The name carries one dash of its own, as
        // the switch is typed --offscreen.
        if (TLigneDeCommande::ParametrePresent(u"-offscreen"))
            plateforme::ChoisirAffichageHorsEcran();
        Executer(ProgrammePrincipal());
    } catch (const Exception& e) {
        // The code set here leaves by the same path as a normal end, so the clean-up below is not
        // skipped.
        DerniereChance(e.Message);
    } catch (const std::exception& e) {
        DerniereChance(plateforme::DeUtf8(e.what()));
    }
    // By now Executer has destroyed the mode's object, even after an exception, so the factories
    // can be withdrawn, then the Qt application destroyed, while the modules are still
    // initialised.
    I_InstanciateursServicesListe::DefinirInstanciateursServicesListe(nullptr);
    I_InstanciateursServicesComposants::DefinirInstanciateursServicesComposants(nullptr);
    plateforme::DetruireApplicationQt();
    // Read before the modules are finalised, so the returned value does not depend on their state
    // afterwards.
    const int32_t code = plateforme::CodeSortieProcessus();
    plateforme::FinaliserModules();
    return code;
}

} // namespace Programme
