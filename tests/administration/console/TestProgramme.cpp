#include "administration/console/ApplicationConfigAdminWindows.h"
#include "administration/console/ApplicationDarudEreraduHttpVellary.h"
#include "administration/console/ApplicationDarudEreraduPourMaJ.h"
#include "administration/console/ApplicationInstallation.h"
#include "administration/console/Programme.h"
#include "application/ApplicationFermetureApplicationSoeurs.h"
#include "application/ImplInformationApplicationCommuneKorva.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/LigneDeCommande.h"
#include "platform/system/ParametresProcessus.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/ProcessusPair.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using TMots = std::vector<std::string>;

// Stands the words in place of the process's command line while it lives.
class TLigneEssai {
public:
    explicit TLigneEssai(const TMots& AMots) {
        std::vector<String> parametres{plateforme::ParamStr(0)};
        for (const auto& mot : AMots)
            parametres.push_back(plateforme::DeUtf8(mot));
        plateforme::RemplacerParametres(std::move(parametres));
        TLigneDeCommande::OublierNombreParametres();
    }
    ~TLigneEssai() {
        plateforme::RetablirParametres();
        TLigneDeCommande::OublierNombreParametres();
    }
};

std::string Texte(const TMots& AMots) {
    std::string texte;
    for (const auto& mot : AMots)
        texte += "[" + mot + "]";
    return texte.empty() ? "(aucun mot)" : texte;
}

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
};

TEST(Programme, LaLigneDeCommandeChoisitLeMode) {
    for (const auto& cas : kCasModes) {
        TLigneEssai ligne(cas.Mots);
        EXPECT_EQ(cas.Mode, Programme::ModeDeLaLigneDeCommande()) << Texte(cas.Mots);
    }
}

TEST(Programme, ChaqueModeRecoitSesArguments) {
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

// The console whose main window, once made, is captured and closed.
class TConsoleEssai : public TApplicationDarudEreraduHttpVellary {
public:
    using TApplicationDarudEreraduHttpVellary::TApplicationDarudEreraduHttpVellary;
    String titre;

protected:
    void CreerFenetrePrincipale() override {
        TApplicationDarudEreraduHttpVellary::CreerFenetrePrincipale();
        titre = Application->MainForm()->Caption();
        essais::CapturerEcran("console");
        Application->Terminate();
    }
};

TEST(Programme, LaConsoleMontreSaFenetrePrincipale) {
    TApplication vcl(nullptr);
    TLigneEssai ligne({});
    const Ref<IInformationApplication> info =
        InformationApplicationCommuneKorva::CreerInformationConsole();
    const String libelle = info->GetLibelleApplication();
    TConsoleEssai console(info.Get(), nullptr, kPortsInterdits);
    console.Execute();
    EXPECT_EQ(u"Administration Vellary.net", libelle);
    EXPECT_EQ(libelle, console.titre);
    EXPECT_EQ(nullptr, Application->MainForm()); // freed by the run phase
}

// --- the real executable, each command line in a process of its own ---

struct TSortie {
    int Code = -1;
    std::string Texte;
};

TSortie Lancer(const TMots& AMots) {
    essais::TProcessusPair programme(KT_CHEMIN_PROGRAMME, AMots);
    TSortie sortie;
    for (std::string ligne = programme.LireLigne(); !ligne.empty(); ligne = programme.LireLigne())
        sortie.Texte += ligne + "\n";
    sortie.Code = programme.AttendreFin(std::chrono::seconds(60));
    return sortie;
}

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

TEST(Programme, LExecutableSuitLaLigneDeCommande) {
    const std::filesystem::path image = std::string(KT_CHEMIN_PROGRAMME) + ".png";
    for (const auto& cas : kCasProgramme) {
        std::filesystem::remove(image);
        const TSortie sortie = Lancer(cas.Mots);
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

} // namespace
