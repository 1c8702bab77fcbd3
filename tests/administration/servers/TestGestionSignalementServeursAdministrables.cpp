// The signalling pipes between consoles of one machine and the local servers: the first
// console serves "Declaration" and "Diffusion", another one becomes a client of "Diffusion",
// a server's start-up signal reaches both, and the client takes the pipes over when the
// serving console goes (ended in-process or killed in a process of its own).

#include "administration/servers/GestionSignalementServeursAdministrables.h"

#include "administration/servers/FabriquesConnecteursServicesCommunication.h"
#include "application/ImplGestionTraitementDiffere.h"
#include "communication/ConnecteurServiceCommunication.h"
#include "foundation/services/AttenteBloquante.h"
#include "platform/system/TubesNommes.h"
#include "tests/administration/servers/EssaisServeurAdministre.h"
#include "tests/peers/PiloteServeurSimule.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using essais_serveurs::TBancServeurs;
using plateforme::EnUtf8;

namespace {

// The set of servers as the signalling object sees it: each re-reading is counted (with its
// notification flag) and, in a console of another process, written to a file of the test.
class TEnsembleEssai : public IEnsembleServeursSignales {
public:
    explicit TEnsembleEssai(std::string AFichier = {}) : FFichier(std::move(AFichier)) {}
    void ActualiserServeursSignales(bool ANotifier) override {
        Notifications.push_back(ANotifier);
        Noter("actualiser " + std::to_string(ANotifier));
    }
    void Noter(const std::string& ALigne) const {
        if (FFichier.empty()) return;
        std::ofstream(FFichier, std::ios::app) << ALigne << '\n' << std::flush;
    }
    std::vector<bool> Notifications;

private:
    std::string FFichier;
};

std::vector<std::string> LignesFichier(const std::string& AFichier) {
    std::vector<std::string> lignes;
    std::ifstream flux(AFichier);
    for (std::string l; std::getline(flux, l);)
        lignes.push_back(l);
    return lignes;
}

// The consoles' pipe-name base, the test's own.
String BaseDuTest() {
    return essais::NomTubeDuTest("-console");
}

std::string FichierConsoleEnfant() {
    return essais::DossierEssai() + "/console-enfant.txt";
}

// A simulated local server, steered from the test.
struct TServeurLocal {
    TServeurLocal() {
        essais::TTableServeurSimule table;
        table.Authentification = "aucune";
        Pilote = std::make_unique<essais::TPiloteServeurSimule>(
            table, essais::TransportSimule::Tube, "-serveur");
    }
    // Sends the start-up signal to the console serving ADeclaration; the test turns its loop
    // until the answer can be read (the console may be this process).
    bool Signaler(const String& ADeclaration) {
        return Pilote->Envoyer("signaler " + EnUtf8(ADeclaration));
    }
    std::unique_ptr<essais::TPiloteServeurSimule> Pilote;
};

// The set owns the object and frees it.
struct TLiberer {
    void operator()(TGestionSignalementServeursAdministrables* AObjet) const { AObjet->Free(); }
};
using PConsole = std::unique_ptr<TGestionSignalementServeursAdministrables, TLiberer>;

class GestionSignalementServeursAdministrables_ : public ::testing::Test {
protected:
    PConsole Console(TEnsembleEssai& AEnsemble) {
        return PConsole(Creer<TGestionSignalementServeursAdministrables>(
            &AEnsemble, FBanc.Gestion.Get(), BaseDuTest(), FBanc.Attente.Get(), nullptr));
    }
    TBancServeurs FBanc;
};

} // namespace

// The names; nothing opened before the first idle time, so that an object that goes before
// it leaves the pipes free and its queued opening does nothing.
TEST_F(GestionSignalementServeursAdministrables_, NomsEtOuvertureALaPremiereInactivite) {
    TEnsembleEssai ensemble;
    auto premiere = Console(ensemble);
    EXPECT_EQ(BaseDuTest() + u"\\Declaration", premiere->GetNomTubeDeclaration());
    EXPECT_EQ(BaseDuTest() + u"\\Diffusion", premiere->GetNomTubeDiffusion());
    EXPECT_FALSE(premiere->EstServeur());
    EXPECT_FALSE(premiere->EstClient());
    EXPECT_TRUE(FBanc.Gestion->TraitementsEnAttente());
    premiere.reset();

    auto seconde = Console(ensemble);
    ASSERT_TRUE(FBanc.AttendreQue([&] { return seconde->EstServeur(); }));
    EXPECT_FALSE(seconde->EstClient());
    FBanc.AttendreQue([&] { return !FBanc.Gestion->TraitementsEnAttente(); });
    EXPECT_TRUE(seconde->EstServeur());
    EXPECT_TRUE(ensemble.Notifications.empty());
}

// Two consoles of one process: the second finds the pipes served and becomes a client;
// several signals in a row each re-read once on both sides (the serving console through
// "Declaration", the other through the broadcast); when the first goes, the second serves.
TEST_F(GestionSignalementServeursAdministrables_, DeuxConsolesDUnProcessusEtReprise) {
    TEnsembleEssai ensembleA, ensembleB;
    auto a = Console(ensembleA);
    ASSERT_TRUE(FBanc.AttendreQue([&] { return a->EstServeur(); }));
    auto b = Console(ensembleB);
    ASSERT_TRUE(FBanc.AttendreQue([&] { return b->EstClient(); }));
    EXPECT_FALSE(b->EstServeur());

    TServeurLocal serveur;
    ASSERT_TRUE(serveur.Pilote->Demarrer());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(serveur.Signaler(a->GetNomTubeDeclaration()));
    EXPECT_TRUE(FBanc.AttendreQue([&] {
        return ensembleA.Notifications.size() == 3 && ensembleB.Notifications.size() == 3;
    }));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ("ok", serveur.Pilote->LireReponse());
    EXPECT_EQ(std::vector<bool>(3, true), ensembleA.Notifications);
    EXPECT_EQ(std::vector<bool>(3, true), ensembleB.Notifications);

    a.reset();
    ASSERT_TRUE(FBanc.AttendreQue([&] { return b->EstServeur(); }));
    EXPECT_FALSE(b->EstClient());
    ASSERT_TRUE(serveur.Signaler(b->GetNomTubeDeclaration()));
    EXPECT_TRUE(FBanc.AttendreQue([&] { return ensembleB.Notifications.size() == 4; }));
    EXPECT_EQ("ok", serveur.Pilote->LireReponse());
    EXPECT_EQ(3u, ensembleA.Notifications.size());
}

// Two console processes and a simulated local server: the first (a child) serves both pipes,
// this process is a client, one signal reaches both; killing the first makes this one serve,
// over the socket and lock the killed process left behind.
TEST_F(GestionSignalementServeursAdministrables_, DeuxProcessusConsolesEtServeurSimule) {
    if (essais::RoleEnfant() == "console") {
        TEnsembleEssai ensemble(FichierConsoleEnfant());
        auto console = Console(ensemble);
        ASSERT_TRUE(FBanc.AttendreQue([&] { return console->EstServeur(); }));
        ensemble.Noter("serveur");
        // Serves until it is killed.
        FBanc.AttendreQue([] { return false; }, std::chrono::minutes(2));
        return;
    }
    const std::string fichier = FichierConsoleEnfant();
    std::filesystem::remove(fichier);
    auto enfant = std::make_unique<essais::TProcessusEnfant>("console");
    ASSERT_TRUE(essais::AttendreQue([&] { return !LignesFichier(fichier).empty(); }));
    EXPECT_EQ(std::vector<std::string>{"serveur"}, LignesFichier(fichier));

    TEnsembleEssai ensemble;
    auto console = Console(ensemble);
    ASSERT_TRUE(FBanc.AttendreQue([&] { return console->EstClient(); }));
    EXPECT_FALSE(console->EstServeur());

    TServeurLocal serveur;
    ASSERT_TRUE(serveur.Pilote->Demarrer());
    ASSERT_TRUE(serveur.Signaler(console->GetNomTubeDeclaration()));
    EXPECT_TRUE(FBanc.AttendreQue(
        [&] { return ensemble.Notifications.size() == 1 && LignesFichier(fichier).size() == 2; }));
    EXPECT_EQ("ok", serveur.Pilote->LireReponse());
    EXPECT_EQ(std::vector<bool>{true}, ensemble.Notifications);
    EXPECT_EQ((std::vector<std::string>{"serveur", "actualiser 1"}), LignesFichier(fichier));

    ASSERT_EQ(0, kill(enfant->Pid(), SIGKILL));
    EXPECT_EQ(128 + SIGKILL, enfant->Attendre());
    ASSERT_TRUE(FBanc.AttendreQue([&] { return console->EstServeur(); }));
    EXPECT_FALSE(console->EstClient());

    ASSERT_TRUE(serveur.Signaler(console->GetNomTubeDeclaration()));
    EXPECT_TRUE(FBanc.AttendreQue([&] { return ensemble.Notifications.size() == 2; }));
    EXPECT_EQ("ok", serveur.Pilote->LireReponse());
    EXPECT_EQ(2u, LignesFichier(fichier).size());
}
