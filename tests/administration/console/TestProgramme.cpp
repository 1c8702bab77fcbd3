#include "administration/console/ApplicationConfigAdminWindows.h"
#include "administration/console/ApplicationDarudEreraduHttpVellary.h"
#include "administration/console/ApplicationDarudEreraduPourMaJ.h"
#include "administration/console/ApplicationInstallation.h"
#include "administration/console/Programme.h"
#include "administration/mainwindow/FormePrincipaleDarudEreradu.h"
#include "administration/servers/I_ListeServeursAdministresADistance.h"
#include "administration/servers/ImplGestionServeursAdministres.h"
#include "application/ApplicationFermetureApplicationSoeurs.h"
#include "application/I_MessageSimple.h"
#include "application/ImplInformationApplicationCommuneKorva.h"
#include "foundation/declarations/I_GestionMessagesEvenementsReseau.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/LigneDeCommande.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/ModulesRessources.h"
#include "platform/system/ParametresProcessus.h"
#include "platform/system/ProcessusCourant.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "sessions/identities/CleLoginAutomatique.h"
#include "sessions/lock/I_VerrouillageAdministrationAuthentification.h"
#include "tests/CommunProduits/Application/EssaisApplicationGraphique.h"
#include "tests/administration/console/EssaisLigneDeCommande.h"
#include "tests/peers/PiloteServeurSimule.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"
#include "tests/support/ProcessusPair.h"
#include "tests/support/SecretMachineEssai.h"

#include <gtest/gtest.h>

#include <QImage>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using essais::Texte;
using essais::TLigneEssai;
using essais::TMots;

struct TCasMode {
    TMots Mots;
    TypeModeProgramme Mode;
};

// Every edge case of the dispatch, in its order of tests.
const TCasMode kCasModes[] = {
    {{}, mpConsole},
    {{"CONFIG_ADMIN_WINDOWS"}, mpConfigAdminWindows},
    {{"CONFIG_ADMIN_WINDOWS", "C:\\dossier"}, mpConfigAdminWindows},
    {{"CONFIG_ADMIN_WINDOWS", "-maj"}, mpConfigAdminWindows},
    {{"config_admin_windows"}, mpConsole},
    {{"Config_Admin_Windows"}, mpConsole},
    {{"x", "CONFIG_ADMIN_WINDOWS"}, mpConsole},
    {{"-maj"}, mpMiseAJour},
    {{"/maj"}, mpMiseAJour},
    {{"install", "x", "-maj"}, mpMiseAJour},
    {{"-MAJ"}, mpConsole},
    {{"maj"}, mpConsole},
    {{"--", "-maj"}, mpConsole},
    {{"x", "--", "/maj"}, mpConsole},
    {{"FERMETUREAPPSOEURS"}, mpFermetureApplicationsSoeurs},
    {{"FERMETUREAPPSOEURS", "-maj"}, mpMiseAJour},
    {{"FermetureAppSoeurs"}, mpConsole},
    {{"install"}, mpInstallation},
    {{"INSTALL"}, mpInstallation},
    {{"UnInstall", "--"}, mpInstallation},
    {{"-install"}, mpConsole},
    {{"/uninstall"}, mpConsole},
    {{"installer"}, mpConsole},
    {{"--offscreen"}, mpConsole},
    // A "--" word hides the switches after it, never word 1 itself.
    {{"--"}, mpConsole},
    {{"--", "install"}, mpConsole},
    {{"--", "CONFIG_ADMIN_WINDOWS"}, mpConsole},
    {{"--", "FERMETUREAPPSOEURS"}, mpConsole},
    {{"-maj", "--"}, mpMiseAJour},
    {{"uninstall", "--", "-maj"}, mpInstallation},
    {{"FERMETUREAPPSOEURS", "--", "/maj"}, mpFermetureApplicationsSoeurs},
    {{"/maj", "CONFIG_ADMIN_WINDOWS"}, mpMiseAJour},
    {{"-Maj"}, mpConsole},
    {{"-maj/"}, mpConsole},
    {{"InStAlL", "-AdminDistance"}, mpInstallation},
};

TEST(Programme, LaLigneDeCommandeChoisitLeMode) {
    for (const auto& cas : kCasModes) {
        TLigneEssai ligne(cas.Mots);
        EXPECT_EQ(cas.Mode, Programme::ModeDeLaLigneDeCommande()) << Texte(cas.Mots);
    }
}

TEST(Programme, ChaqueModeRecoitSesArguments) {
    // An application object, once gone, finalises the process's early singletons (the
    // meta-information of the classes among them): the later tests would lack them.
    if (essais::DansUnProcessusAPart()) return;
    {
        TLigneEssai ligne({"CONFIG_ADMIN_WINDOWS"});
        std::unique_ptr<TApplicationKorva> app(Programme::ProgrammePrincipal());
        auto* config = dynamic_cast<TApplicationConfigAdminWindows*>(app.get());
        ASSERT_NE(nullptr, config);
        EXPECT_EQ(u"", config->Parametre());
        EXPECT_EQ(GAI_DarudEreraduHttp, config->Get<IInformationApplication>()->GetGenre());
    }
    {
        TLigneEssai ligne({"CONFIG_ADMIN_WINDOWS", "/opt/serveur", "-maj"});
        std::unique_ptr<TApplicationKorva> app(Programme::ProgrammePrincipal());
        auto* config = dynamic_cast<TApplicationConfigAdminWindows*>(app.get());
        ASSERT_NE(nullptr, config);
        EXPECT_EQ(u"/opt/serveur", config->Parametre());
    }
    {
        TLigneEssai ligne({"FERMETUREAPPSOEURS", "/maj"});
        std::unique_ptr<TApplicationKorva> app(Programme::ProgrammePrincipal());
        auto* maj = dynamic_cast<TApplicationDarudEreraduPourMaJ*>(app.get());
        ASSERT_NE(nullptr, maj);
        EXPECT_EQ(GAI_ServeurHttp, maj->GenreAMettreAJour());
    }
    {
        TLigneEssai ligne({"FERMETUREAPPSOEURS"});
        std::unique_ptr<TApplicationKorva> app(Programme::ProgrammePrincipal());
        EXPECT_NE(nullptr, dynamic_cast<TApplicationFermetureApplicationSoeurs*>(app.get()));
    }
    {
        TLigneEssai ligne({"Install"});
        std::unique_ptr<TApplicationKorva> app(Programme::ProgrammePrincipal());
        EXPECT_NE(nullptr, dynamic_cast<TApplicationInstallationAdmin*>(app.get()));
    }
    {
        TLigneEssai ligne({});
        std::unique_ptr<TApplicationKorva> app(Programme::ProgrammePrincipal());
        auto* console = dynamic_cast<TApplicationDarudEreraduHttpVellary*>(app.get());
        ASSERT_NE(nullptr, console);
        EXPECT_EQ((std::vector<uint16_t>{49300, 49400, 49500, 49600}), console->PortInterdits());
    }
}

// The console whose main window, once made, is read, captured and closed; its boxes are
// recorded, none shown.
class TConsoleEssai : public TApplicationDarudEreraduHttpVellary {
public:
    TConsoleEssai(IInformationApplication* AInformation, essais::TMessagesEnregistres* AMessages)
        : TApplicationDarudEreraduHttpVellary(AInformation, nullptr, kPortsInterdits),
          FMessages(AMessages) {}
    String titre;
    bool fenetreConsole = false;
    // The forbidden ports of the remote-server list the start registered; empty without one.
    std::vector<uint16_t> portsListeDistance;
    bool messagesReseau = false;
    // The set of servers the start registered was in local mode, with its signalling pipes.
    bool ensembleServeursLocal = false;
    // The console lock over that set.
    bool verrouRecense = false;

protected:
    void PileMessagesRecensee() override {
        TSingletonDictionnaireExtensions::Get<IPileGestionMessageSimple>()->Empiler(FMessages);
    }
    void AvantBouclePrincipale() override {
        TApplicationDarudEreraduHttpVellary::AvantBouclePrincipale();
        auto* fenetre = dynamic_cast<TFormePrincipaleDarudEreradu*>(Application->MainForm());
        ASSERT_NE(nullptr, fenetre);
        fenetreConsole = fenetre == FormePrincipale() && fenetre->Visible();
        titre = fenetre->Caption();
        if (const auto liste =
                TSingletonDictionnaireExtensions::Get<IListeServeursAdministresADistance>(true))
            portsListeDistance = liste->GetPortsInterdits();
        messagesReseau =
            TSingletonDictionnaireExtensions::Connait(IGestionMessagesEvenementsReseau::IID);
        if (const auto serveurs =
                TSingletonDictionnaireExtensions::Get<IGestionServeursAdministres>(true))
            if (auto* ensemble = dynamic_cast<TGestionServeursAdministres*>(serveurs.Get()))
                ensembleServeursLocal = ensemble->EstModeLocal() && ensemble->Signalement();
        verrouRecense = TSingletonDictionnaireExtensions::Connait(
            IVerrouillageAdministrationAuthentification::IID);
        essais::CapturerEcran("console");
        Application->Terminate();
    }

private:
    essais::TMessagesEnregistres* FMessages;
};

// The graphical base starts with a language module of one language: the console's own main
// window is the application's main form, titled with the application's name, over the set of
// servers in local mode and its lock; all of it gone once the console ended.
TEST(Programme, LaConsoleMontreSaFenetrePrincipale) {
    if (essais::DansUnProcessusAPart()) return; // the translation hooks, the font
    TApplication vcl(nullptr);
    TLigneEssai ligne({});
    essais::TModuleLangueEssai langue;
    const Ref<IInformationApplication> info(Creer<TInformationApplicationCommuneKorva>(
        InformationApplicationCommuneKorva::kProduitConsole, GAI_DarudEreraduHttp, false, FRANCE,
        kModeEnvironnementAucun));
    const Ref<essais::TMessagesEnregistres> messages(Creer<essais::TMessagesEnregistres>());
    const String libelle = info->GetLibelleApplication();
    {
        TConsoleEssai console(info.Get(), messages.Get());
        console.Execute();
        EXPECT_EQ(u"Administration Vellary.net", libelle);
        EXPECT_TRUE(console.fenetreConsole);
        // The caption is the title with its version.
        EXPECT_EQ(0u, console.titre.find(libelle + u" - "));
        EXPECT_EQ(libelle, console.TitreApplication());
        EXPECT_EQ(std::vector<uint16_t>(std::begin(kPortsInterdits), std::end(kPortsInterdits)),
                  console.portsListeDistance);
        EXPECT_TRUE(console.messagesReseau); // for the run phase only
        EXPECT_TRUE(console.ensembleServeursLocal);
        EXPECT_TRUE(console.verrouRecense);
        EXPECT_EQ(0, plateforme::CodeSortieProcessus());
    }
    EXPECT_FALSE(TSingletonDictionnaireExtensions::Connait(IGestionMessagesEvenementsReseau::IID));
    EXPECT_FALSE(TSingletonDictionnaireExtensions::Connait(
        IVerrouillageAdministrationAuthentification::IID));
    EXPECT_EQ(std::vector<String>{}, messages->Textes());
    EXPECT_EQ(nullptr, Application->MainForm()); // freed by the run phase
    EXPECT_FALSE(TSingletonDictionnaireExtensions::Get<IListeServeursAdministresADistance>(true));
    EXPECT_FALSE(TSingletonDictionnaireExtensions::Get<IGestionServeursAdministres>(true));
}

// --- the real executable, each command line in a process of its own ---

struct TSortie {
    int Code = -1;
    std::string Texte;
};

// With AAvecErreurs, the error output is read too.
TSortie Lancer(const TMots& AMots, const std::string& AProgramme = KT_CHEMIN_PROGRAMME,
               bool AAvecErreurs = false) {
    essais::TProcessusPair programme(AProgramme, AMots, AAvecErreurs);
    TSortie sortie;
    for (std::string ligne = programme.LireLigne(); !ligne.empty(); ligne = programme.LireLigne())
        sortie.Texte += ligne + "\n";
    sortie.Code = programme.AttendreFin(std::chrono::seconds(60));
    return sortie;
}

// A copy of the program, alone in a folder of its own (so that it has no sister but those the
// test starts from it), beside those of its installation files whose extensions are given.
std::filesystem::path CopieDuProgramme(const std::string& ADossier,
                                       const std::vector<std::string>& AFichiers) {
    const std::filesystem::path original = KT_CHEMIN_PROGRAMME;
    const std::filesystem::path dossier = essais::SousDossierEssai(ADossier);
    std::filesystem::remove_all(dossier);
    std::filesystem::create_directories(dossier);
    const std::filesystem::path copie = dossier / original.filename();
    // Linked, not copied, where the file system allows it: the program is large.
    std::error_code erreur;
    std::filesystem::create_hard_link(original, copie, erreur);
    if (erreur) std::filesystem::copy_file(original, copie);
    for (const auto& extension : AFichiers)
        std::filesystem::copy_file(original.string() + extension, copie.string() + extension);
    return copie;
}

const std::vector<std::string> kFichiersInstallation = {".lng", ".distrib", ".fr-FR"};

struct TCasProgramme {
    TMots Mots;
    int Code;
    std::string Texte; // what the output must hold; for the console, nothing
};

constexpr char kAVenir[] = "n'est pas encore disponible dans cette version de la console";

// A console line paints its window with "--offscreen" and ends with 0, leaving the PNG.
const TCasProgramme kCasProgramme[] = {
    {{"--offscreen"}, 0, ""},
    {{"config_admin_windows", "--offscreen"}, 0, ""},
    {{"--offscreen", "-install"}, 0, ""},
    {{"--offscreen", "--", "-maj"}, 0, ""},
    {{"CONFIG_ADMIN_WINDOWS"}, kCodeSortieModeAVenir, "« paramètres Windows du serveur »"},
    {{"CONFIG_ADMIN_WINDOWS", "-maj"}, kCodeSortieModeAVenir, "« paramètres Windows du serveur »"},
    {{"FERMETUREAPPSOEURS", "-maj"}, kCodeSortieModeAVenir, "« mise à jour des serveurs »"},
    {{"x", "/maj"}, kCodeSortieModeAVenir, "« mise à jour des serveurs »"},
    {{"INSTALL"}, kCodeSortieModeAVenir, "« installation »"},
    {{"uninstall"}, kCodeSortieModeAVenir, "« installation »"},
    // Alone among this test's copies: no sister found.
    {{"FERMETUREAPPSOEURS", "-RechercherUniquement"}, kCodeSortieSoeursTraitees, ""},
};

// Each test that paints runs a copy of its own: the picture lies beside the executable.
TEST(Programme, LExecutableSuitLaLigneDeCommande) {
    const std::string programme =
        CopieDuProgramme("ligne-commande", kFichiersInstallation).string();
    const std::filesystem::path image = programme + ".png";
    for (const auto& cas : kCasProgramme) {
        std::filesystem::remove(image);
        const TSortie sortie = Lancer(cas.Mots, programme);
        EXPECT_EQ(cas.Code, sortie.Code) << Texte(cas.Mots) << "\n" << sortie.Texte;
        const bool console = cas.Code == 0;
        if (console) {
            EXPECT_EQ("", sortie.Texte) << Texte(cas.Mots);
            QImage png;
            ASSERT_TRUE(png.load(QString::fromStdString(image.string()), "PNG")) << Texte(cas.Mots);
            EXPECT_GT(png.width(), 0);
            EXPECT_GT(png.height(), 0);
        } else {
            EXPECT_FALSE(std::filesystem::exists(image)) << Texte(cas.Mots);
            EXPECT_NE(std::string::npos, sortie.Texte.find(cas.Texte)) << Texte(cas.Mots) << "\n"
                                                                       << sortie.Texte;
            if (!cas.Texte.empty()) {
                EXPECT_NE(std::string::npos, sortie.Texte.find(kAVenir)) << sortie.Texte;
            }
        }
    }
}

// A remote server named on the command line by a port that is not one, or one the console
// forbids, stops the start with the reason on the error output (offscreen), the window never
// painted; a port switch without a value leaves the command line's server out.
struct TCasPortServeur {
    const char* Port; // null: the switch is the last word
    int Code;
    std::string Message;
};

const TCasPortServeur kCasPortServeur[] = {
    {"49300", kCodeSortieEchecDemarrage, "Le port 49300 n'est pas autorisé dans ce contexte\n"},
    {"49600", kCodeSortieEchecDemarrage, "Le port 49600 n'est pas autorisé dans ce contexte\n"},
    {"65536", kCodeSortieEchecDemarrage,
     "Le port 65536 n'est pas un numéro de port valide : il doit être compris entre 1 et "
     "65535.\n"},
    {"0", kCodeSortieEchecDemarrage,
     "Le port 0 n'est pas un numéro de port valide : il doit être compris entre 1 et 65535.\n"},
    {"huit", kCodeSortieEchecDemarrage, "'huit' n'est pas une valeur entière correcte\n"},
    {nullptr, kCodeSortieEchecDemarrage, "'' n'est pas une valeur entière correcte\n"},
    // A word that begins with "-" is a switch, not a value.
    {"-8080", 0, ""},
};

TEST(Programme, UnPortServeurRefuseArreteLeDemarrage) {
    const std::string programme = CopieDuProgramme("port-serveur", kFichiersInstallation).string();
    const std::filesystem::path image = programme + ".png";
    for (const auto& cas : kCasPortServeur) {
        std::filesystem::remove(image);
        TMots mots{"--offscreen", "-AdminDistance", "-AdresseServeur", "127.0.0.1", "-PortServeur"};
        if (cas.Port) mots.emplace_back(cas.Port);
        const TSortie sortie = Lancer(mots, programme, true);
        EXPECT_EQ(cas.Code, sortie.Code) << Texte(mots) << "\n" << sortie.Texte;
        EXPECT_NE(std::string::npos, sortie.Texte.find(cas.Message)) << Texte(mots) << "\n"
                                                                     << sortie.Texte;
        EXPECT_EQ(cas.Code == 0, std::filesystem::exists(image)) << Texte(mots);
    }
}

// Against the simulated server named on the command line, with "--premier-ecran": the real
// executable connects, logs on automatically with the key its machine shares with the server,
// and paints once the server's tabs chose a display: the current tab in the screens' dark
// colour, which a window painted before the server's tabs came does not show. Without the key
// nothing can log on offscreen: the lock screen is painted at once and the run fails.
TEST(Programme, LePremierEcranDuServeurEstPeint) {
    const std::string cle = "0f1e2d3c4b5a69788796a5b4c3d2e1f000112233445566778899aabbccddeeff";
    essais::TSecretMachineEssai secret(plateforme::EnUtf8(CleLoginAutomatique::KNomReglage));
    essais::TTableServeurSimule table;
    table.Authentification = "automatique";
    table.CleAutomatique = cle;
    const std::string programme = CopieDuProgramme("premier-ecran", kFichiersInstallation).string();
    const std::filesystem::path image = programme + ".png";
    for (const bool avecCle : {false, true}) {
        SCOPED_TRACE(avecCle);
        if (avecCle) {
            ASSERT_TRUE(secret.Ecrire(cle));
        }
        essais::TPiloteServeurSimule pilote(table, essais::TransportSimule::Tcp, "-premier-ecran");
        ASSERT_TRUE(pilote.Demarrer());
        std::filesystem::remove(image);
        const TMots mots{"-AdminDistance",
                         "-AdresseServeur",
                         "127.0.0.1",
                         "-PortServeur",
                         std::to_string(pilote.Port()),
                         "--offscreen",
                         "--premier-ecran"};
        const TSortie sortie = Lancer(mots, programme, true);
        EXPECT_EQ(avecCle ? 0 : 1, sortie.Code) << sortie.Texte;
        EXPECT_EQ(!avecCle, sortie.Texte.find("Aucun écran de serveur n'a pu être affiché.") !=
                                std::string::npos)
            << sortie.Texte;
        const std::vector<std::string> appels = pilote.Appels();
        EXPECT_EQ(avecCle, std::find(appels.begin(), appels.end(), "SeLoguer") != appels.end());
        QImage png;
        ASSERT_TRUE(png.load(QString::fromStdString(image.string()), "PNG")) << sortie.Texte;
        // CouleurFoncee of the identity colours, $00738600, left of the screens' area (whose
        // frames are drawn in it too): the navigation bar's current tab.
        const QRgb fonce = qRgb(0x00, 0x86, 0x73);
        int64_t pixels = 0;
        for (int y = 0; y < png.height(); ++y)
            for (int x = 0; x < std::min(png.width(), 220); ++x)
                pixels += (png.pixel(x, y) & 0xFFFFFF) == (fonce & 0xFFFFFF);
        // A tab's shape at least (the lock screen leaves the tabs).
        EXPECT_GT(pixels, 150 * 30);
    }
}

// A copy of the program beside only some of its installation files stops at start, offscreen
// with its message on the error output and the code 1, and paints nothing.
struct TCasInstallation {
    std::vector<std::string> Fichiers; // extensions of the files kept beside the copy
    std::string Message;
};

const TCasInstallation kCasInstallation[] = {
    {{".distrib"}, "Installation incorrecte : impossible de charger le module de ressources."},
    {{".lng", ".distrib"},
     "Installation incorrecte : impossible de charger le module de ressources."},
    {{".lng", ".fr-FR"}, "Installation incorrecte."},
};

TEST(Programme, UneInstallationIncompleteArreteLeDemarrage) {
    for (const auto& cas : kCasInstallation) {
        const std::filesystem::path copie = CopieDuProgramme("installation", cas.Fichiers);
        const TSortie sortie = Lancer({"--offscreen"}, copie.string(), true);
        EXPECT_EQ(1, sortie.Code) << cas.Message << "\n" << sortie.Texte;
        EXPECT_NE(std::string::npos, sortie.Texte.find(cas.Message + "\n")) << sortie.Texte;
        EXPECT_FALSE(std::filesystem::exists(copie.string() + ".png")) << cas.Message;
    }
}

// Every mode reads its texts through the language module: without it, each stops at its start,
// the modes not built yet with the installation's message, the sister-closing mode with its
// code of a failed start (it writes nothing).
struct TCasModeSansLangue {
    TMots Mots;
    int Code;
    std::string Message;
};

constexpr char kSansModuleLangue[] =
    "Installation incorrecte : impossible de charger le module de ressources.\n";

const TCasModeSansLangue kCasModesSansLangue[] = {
    {{"CONFIG_ADMIN_WINDOWS"}, kCodeSortieModeAVenir, kSansModuleLangue},
    {{"-maj"}, kCodeSortieModeAVenir, kSansModuleLangue},
    {{"install"}, kCodeSortieModeAVenir, kSansModuleLangue},
    {{"FERMETUREAPPSOEURS"}, kCodeSortieEchecInitialisationSoeurs & 0xFF, ""},
    {{"FERMETUREAPPSOEURS", "-RechercherUniquement"},
     kCodeSortieEchecInitialisationSoeurs & 0xFF,
     ""},
};

TEST(Programme, ChaqueModeVerifieLeModuleDeLangue) {
    const std::filesystem::path copie = CopieDuProgramme("sans-langue", {".distrib"});
    for (const auto& cas : kCasModesSansLangue) {
        const TSortie sortie = Lancer(cas.Mots, copie.string(), true);
        EXPECT_EQ(cas.Code, sortie.Code) << Texte(cas.Mots) << "\n" << sortie.Texte;
        EXPECT_NE(std::string::npos, sortie.Texte.find(cas.Message)) << Texte(cas.Mots) << "\n"
                                                                     << sortie.Texte;
        EXPECT_EQ(std::string::npos, sortie.Texte.find(kAVenir)) << Texte(cas.Mots);
    }
}

// A console kept open offscreen once its window is painted (the PNG tells it is up) ends with
// 0 when the sister-closing mode of the same executable asks it to stop, well before that mode
// would kill it.
TEST(Programme, LaConsoleSArreteALaDemandeDUnAutreProcessus) {
    const std::filesystem::path copie = CopieDuProgramme("soeur", kFichiersInstallation);
    const std::filesystem::path image = copie.string() + ".png";
    essais::TProcessusPair console(copie.string(), {"--offscreen", "--rester-ouvert"});
    ASSERT_TRUE(essais::AttendreQue([&] { return std::filesystem::exists(image); },
                                    std::chrono::seconds(60)))
        << "la console n'a pas peint sa fenêtre";
    essais::TProcessusPair fermeture(copie.string(), {"FERMETUREAPPSOEURS"});
    // The closing mode ends once its sister has ended, or has been killed.
    EXPECT_EQ(kCodeSortieSoeursTraitees, fermeture.AttendreFin(std::chrono::seconds(60)));
    EXPECT_EQ(0, console.AttendreFin(std::chrono::seconds(5)));
}

// A start that fails on a file of the machine says which; a file of options that is not one
// is set aside, the event journal saying where, and the start goes on.
struct TCasMachine {
    const char* Nom;
    // Prepares the machine root; gives the text the output must hold.
    std::function<std::string(const std::string& ARacine, const std::string& AOptions)> Preparer;
    int Code;
    std::string Journal; // what the event journal must hold
};

const TCasMachine kCasMachine[] = {
    {"un fichier à la place du dossier de la société",
     [](const std::string& ARacine, const std::string&) {
         essais::EcrireFichier(ARacine + "/KorvaTessaline", "x");
         return "Impossible de créer le répertoire « " + ARacine + "/KorvaTessaline/ » : ";
     },
     kCodeSortieEchecDemarrage, ""},
    {"un fichier d'options incorrect",
     [](const std::string&, const std::string& AOptions) {
         essais::EcrireFichier(AOptions, "<Options><Boolean");
         return std::string();
     },
     0, "est incorrect"},
    {"un fichier d'options que personne ne peut lire",
     [](const std::string&, const std::string& AOptions) {
         std::filesystem::create_directories(std::filesystem::path(AOptions).parent_path());
         if (geteuid() == 0) {
             // Root reads any file by its rights: this one nobody may read.
             std::filesystem::create_symlink("/proc/sys/vm/drop_caches", AOptions);
         } else {
             essais::EcrireFichier(AOptions, "<Options/>");
             std::filesystem::permissions(AOptions, std::filesystem::perms::none);
         }
         return "Impossible de lire le fichier d'options \"" + AOptions + "\" : ";
     },
     kCodeSortieEchecDemarrage, ""},
};

TEST(Programme, UnDemarrageQuiEchoueNommeSaCause) {
    setenv("KT_JOURNAL_EVENEMENTS_FICHIER", "1", 1);
    // A copy of its own: the PNG beside it is not another test's.
    const std::string programme = CopieDuProgramme("demarrage", kFichiersInstallation).string();
    int numero = 0;
    for (const auto& cas : kCasMachine) {
        const std::string racine = essais::SousDossierEssai("machine-" + std::to_string(numero++));
        std::filesystem::remove_all(racine);
        std::filesystem::create_directories(racine);
        setenv("KT_RACINE_MACHINE", racine.c_str(), 1);
        // The program's internal files lie below the machine root, named after its path.
        std::string nom = programme;
        std::replace(nom.begin(), nom.end(), '/', '#');
        const std::string options =
            racine + "/KorvaTessaline/_Interne/Applications/" + nom + "/Options Librairies.xml";
        const std::string attendu = cas.Preparer(racine, options);
        const TSortie sortie = Lancer({"--offscreen"}, programme, true);
        EXPECT_EQ(cas.Code, sortie.Code) << cas.Nom << "\n" << sortie.Texte;
        EXPECT_NE(std::string::npos, sortie.Texte.find(attendu)) << cas.Nom << "\n" << sortie.Texte;
        const std::string journal = essais::LireFichier(racine + "/journal/evenements.log");
        if (!cas.Journal.empty()) {
            EXPECT_NE(std::string::npos,
                      journal.find("Le fichier d'options \"" + options + "\" " + cas.Journal))
                << cas.Nom << "\n"
                << journal;
            EXPECT_EQ("<Options><Boolean", essais::LireFichier(options + ".illisible")) << cas.Nom;
        }
    }
}

// Without a display to open, the console says what to do on its error output and ends with
// the code of a failed start, where Qt would abort; a mode without windows needs none.
struct TCasSansAffichage {
    const char* Nom;
    std::vector<std::pair<const char*, const char*>> Variables; // set after all are removed
};

const TCasSansAffichage kCasSansAffichage[] = {
    {"aucun affichage ni plateforme", {}},
    {"un affichage injoignable", {{"DISPLAY", ":31999"}}},
    {"une plateforme inconnue", {{"QT_QPA_PLATFORM", "plateforme-inexistante"}}},
};

constexpr char kSansAffichage[] =
    "Impossible d'ouvrir un affichage : lancez la console sur un écran (session graphique, "
    "variable DISPLAY ou WAYLAND_DISPLAY), ou avec --offscreen pour peindre sa fenêtre sans "
    "écran.\n";

TEST(Programme, SansAffichageLaConsoleDitQuoiFaire) {
    // A copy of its own: the PNG beside it is not another test's.
    const std::string programme =
        CopieDuProgramme("sans-affichage", kFichiersInstallation).string();
    const std::filesystem::path image = programme + ".png";
    for (const auto& cas : kCasSansAffichage) {
        // The test's environment comes back after the test.
        for (const char* nom : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            unsetenv(nom);
        for (const auto& [nom, valeur] : cas.Variables)
            setenv(nom, valeur, 1);
        std::filesystem::remove(image);
        const TSortie sortie = Lancer({}, programme, true);
        EXPECT_EQ(kCodeSortieEchecDemarrage, sortie.Code) << cas.Nom << "\n" << sortie.Texte;
        EXPECT_NE(std::string::npos, sortie.Texte.find(kSansAffichage)) << cas.Nom << "\n"
                                                                        << sortie.Texte;
        EXPECT_FALSE(std::filesystem::exists(image)) << cas.Nom;
        const TSortie mode = Lancer({"INSTALL"}, programme, true);
        EXPECT_EQ(kCodeSortieModeAVenir, mode.Code) << cas.Nom << "\n" << mode.Texte;
    }
}

// A folder this process may not write into for its life, root included: the immutable flag
// for root, the rights for another account. Unset (false) where the file system has no such
// flag and the process is root.
class TDossierSansEcriture {
public:
    explicit TDossierSansEcriture(std::string ADossier) : FDossier(std::move(ADossier)) {
        if (geteuid() != 0) {
            FPose = ::chmod(FDossier.c_str(), 0555) == 0;
            return;
        }
        FPose = Drapeau(true);
    }
    ~TDossierSansEcriture() {
        if (!FPose) return;
        if (geteuid() != 0)
            ::chmod(FDossier.c_str(), 0755);
        else
            Drapeau(false);
    }
    TDossierSansEcriture(const TDossierSansEcriture&) = delete;
    TDossierSansEcriture& operator=(const TDossierSansEcriture&) = delete;
    bool Pose() const { return FPose; }

private:
    bool Drapeau(bool AImmuable) const {
        const int fd = ::open(FDossier.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        int drapeaux = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &drapeaux) == 0;
        if (ok) {
            drapeaux = AImmuable ? (drapeaux | FS_IMMUTABLE_FL) : (drapeaux & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &drapeaux) == 0;
        }
        ::close(fd);
        return ok;
    }

    std::string FDossier;
    bool FPose = false;
};

// Offscreen, started by an account that cannot write the machine's folder of the company or
// the program's folder, the console waits on nobody (a box would hang the start for ever): the
// rights question goes to the error output with its answer, No, and the start ends with its
// code; the picture that cannot be written ends the run with its message.
TEST(Programme, HorsEcranSansDroitDEcritureLaConsoleNAttendPersonne) {
    const std::string programme = CopieDuProgramme("sans-ecriture", kFichiersInstallation).string();
    const std::string racine = essais::SousDossierEssai("machine-sans-ecriture");
    std::filesystem::remove_all(racine);
    std::filesystem::create_directories(racine + "/KorvaTessaline");
    setenv("KT_RACINE_MACHINE", racine.c_str(), 1);
    {
        const TDossierSansEcriture societe(racine + "/KorvaTessaline");
        if (!societe.Pose()) GTEST_SKIP() << "aucun moyen d'ôter le droit d'écriture ici";
        const TSortie sortie = Lancer({"--offscreen"}, programme, true);
        EXPECT_EQ(kCodeSortieEchecDemarrage, sortie.Code) << sortie.Texte;
        EXPECT_NE(std::string::npos,
                  sortie.Texte.find("Vous devez avoir les droits en écriture sur le dossier \"" +
                                    racine +
                                    "/KorvaTessaline/\" pour continuer. Voulez-vous corriger "
                                    "les droits sur ce dossier en tant qu'administrateur Windows "
                                    "? (réponse par défaut : Non)\n"))
            << sortie.Texte;
        EXPECT_NE(std::string::npos, sortie.Texte.find("Droits insuffisants\n")) << sortie.Texte;
    }
    {
        const std::string dossier = std::filesystem::path(programme).parent_path().string();
        const TDossierSansEcriture programmes(dossier);
        ASSERT_TRUE(programmes.Pose());
        const TSortie sortie = Lancer({"--offscreen"}, programme, true);
        EXPECT_EQ(1, sortie.Code) << sortie.Texte;
        EXPECT_NE(std::string::npos,
                  sortie.Texte.find("Impossible d'écrire le fichier " + programme + ".png : "))
            << sortie.Texte;
        EXPECT_FALSE(std::filesystem::exists(programme + ".png"));
    }
}

// A language module far beyond what an installation holds is refused with the installation's
// message, at once: 100 000 texts took minutes to read, once for each text.
TEST(Programme, UnModuleDeLangueDe100000TextesArreteLeDemarrageAussitot) {
    const std::filesystem::path copie = CopieDuProgramme("module-100000", {".lng", ".distrib"});
    std::string textes = "<chaines>\n";
    for (int i = 0; i < 100000; ++i)
        textes += "<chaine cle=\"Cle" + std::to_string(i) + "\">t</chaine>\n";
    textes += "</chaines>\n";
    plateforme::EcrireModuleDonnees(
        plateforme::DeUtf8(copie.string() + ".fr-FR"),
        {{u"RCDATA", u"CHAINES", 1036, textes}, {u"VERSION", u"1", 1036, "1"}});
    const TSortie sortie = Lancer({"--offscreen"}, copie.string(), true);
    EXPECT_EQ(1, sortie.Code) << sortie.Texte;
    EXPECT_NE(std::string::npos,
              sortie.Texte.find(
                  "Installation incorrecte : impossible de charger le module de ressources.\n"))
        << sortie.Texte;
}

// An unknown or empty language on the command line starts the installed one, the event
// journal saying which was asked for, where it stopped the start as a broken installation.
TEST(Programme, UneLangueInconnueDemarreLaLangueInstallee) {
    setenv("KT_JOURNAL_EVENEMENTS_FICHIER", "1", 1);
    const std::string racine = essais::SousDossierEssai("machine-langue");
    std::filesystem::remove_all(racine);
    std::filesystem::create_directories(racine);
    setenv("KT_RACINE_MACHINE", racine.c_str(), 1);
    // A copy of its own: the PNG beside it is not another test's.
    const std::string programme =
        CopieDuProgramme("langue-inconnue", kFichiersInstallation).string();
    for (const char* langue : {"abc", ""}) {
        const TSortie sortie = Lancer({"-Locale", langue, "--offscreen"}, programme, true);
        EXPECT_EQ(0, sortie.Code) << "[" << langue << "]\n" << sortie.Texte;
        EXPECT_EQ(std::string::npos, sortie.Texte.find("Installation incorrecte")) << sortie.Texte;
        EXPECT_NE(std::string::npos,
                  essais::LireFichier(racine + "/journal/evenements.log")
                      .find(std::string("La langue « ") + langue +
                            " » demandée par -Locale est inconnue : la langue installée est "
                            "prise à sa place."))
            << "[" << langue << "]";
    }
}

} // namespace
