#include "platform/rtl/Modules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// What the test modules did, in order: "i" initialised, "f" finalised, "d" start-up step,
// "a" application step, each followed by the module's letter.
std::vector<std::string> gJournal;

template <char N>
void Initialiser() {
    gJournal.push_back(std::string("i") + N);
}
template <char N>
void Finaliser() {
    gJournal.push_back(std::string("f") + N);
}
template <char N>
void Demarrer() {
    gJournal.push_back(std::string("d") + N);
}
template <char N>
void InitialiserApplication() {
    gJournal.push_back(std::string("a") + N);
}

constexpr plateforme::TModule kTable[] = {
    {"A", &Initialiser<'A'>, &Finaliser<'A'>, &Demarrer<'A'>, &InitialiserApplication<'A'>},
    {"B", nullptr, &Finaliser<'B'>, &Demarrer<'B'>, nullptr},
    {"C", &Initialiser<'C'>, nullptr, nullptr, &InitialiserApplication<'C'>},
    {"D", nullptr, nullptr, &Demarrer<'D'>, &InitialiserApplication<'D'>},
};

// The table's modules still initialised, in table order (none of the tests moves them).
std::vector<std::string> Attendus(const std::vector<int>& AReste, char AEtape) {
    std::vector<std::string> attendus;
    for (int i : AReste) {
        const plateforme::TModule& m = kTable[i];
        if (AEtape == 'd' ? m.Demarrer != nullptr : m.InitialiserApplication != nullptr)
            attendus.push_back(std::string(1, AEtape) + m.Nom);
    }
    return attendus;
}

class Modules : public ::testing::Test {
protected:
    void SetUp() override {
        // The binary's own modules took their steps already, or have none: only the table's
        // are seen here.
        plateforme::ExecuterDemarrage();
        gJournal.clear();
    }
    void TearDown() override {
        for (const plateforme::TModule& m : kTable)
            plateforme::FinaliserModule(m);
        gJournal.clear();
    }
};

} // namespace

TEST_F(Modules, LesEtapesSuiventLOrdreDeLaTable) {
    plateforme::InitialiserModules({kTable});
    EXPECT_EQ((std::vector<std::string>{"iA", "iC"}), gJournal);
    gJournal.clear();
    plateforme::ExecuterInitialisationApplication();
    EXPECT_EQ((std::vector<std::string>{"aA", "aC", "aD"}), gJournal);
    gJournal.clear();
    plateforme::ExecuterDemarrage();
    EXPECT_EQ((std::vector<std::string>{"dA", "dB", "dD"}), gJournal);
    // Start-up steps once; application steps at every initialisation.
    gJournal.clear();
    plateforme::ExecuterDemarrage();
    plateforme::ExecuterInitialisationApplication();
    EXPECT_EQ((std::vector<std::string>{"aA", "aC", "aD"}), gJournal);
}

TEST_F(Modules, RetirerDansNImporteQuelOrdreLaisseLesAutresEtapes) {
    std::array<int, 4> ordre = {0, 1, 2, 3};
    do {
        plateforme::InitialiserModules({kTable});
        std::vector<int> reste = {0, 1, 2, 3};
        for (int retire : ordre) {
            gJournal.clear();
            plateforme::FinaliserModule(kTable[retire]);
            std::vector<std::string> attendu;
            if (kTable[retire].Finaliser) attendu.push_back(std::string("f") + kTable[retire].Nom);
            EXPECT_EQ(attendu, gJournal) << retire;
            std::erase(reste, retire);

            gJournal.clear();
            plateforme::ExecuterInitialisationApplication();
            EXPECT_EQ(Attendus(reste, 'a'), gJournal) << retire;
        }
        // Everything removed: a second finalisation does nothing.
        gJournal.clear();
        plateforme::FinaliserModule(kTable[0]);
        plateforme::ExecuterDemarrage();
        EXPECT_TRUE(gJournal.empty());
    } while (std::next_permutation(ordre.begin(), ordre.end()));
}

TEST_F(Modules, UnModuleRetireAvantLeDemarrageNeDemarrePasEtLesAutresSi) {
    std::array<int, 4> ordre = {0, 1, 2, 3};
    do {
        // Removing the first two of this order before the start-up leaves the start-up steps
        // of the other two, in table order.
        plateforme::InitialiserModules({kTable});
        plateforme::FinaliserModule(kTable[ordre[0]]);
        plateforme::FinaliserModule(kTable[ordre[1]]);
        std::vector<int> reste = {ordre[2], ordre[3]};
        std::sort(reste.begin(), reste.end());
        gJournal.clear();
        plateforme::ExecuterDemarrage();
        EXPECT_EQ(Attendus(reste, 'd'), gJournal);
        for (const plateforme::TModule& m : kTable)
            plateforme::FinaliserModule(m);
    } while (std::next_permutation(ordre.begin(), ordre.end()));
}

TEST_F(Modules, InitialiseDeNouveauIlRedemarreApresLesAutres) {
    plateforme::InitialiserModules({kTable});
    plateforme::ExecuterDemarrage();
    plateforme::FinaliserModule(kTable[0]);
    plateforme::InitialiserModules({kTable}); // A again, the others are there
    gJournal.clear();
    plateforme::ExecuterDemarrage();
    EXPECT_EQ((std::vector<std::string>{"dA"}), gJournal);
    gJournal.clear();
    plateforme::ExecuterInitialisationApplication();
    EXPECT_EQ((std::vector<std::string>{"aC", "aD", "aA"}), gJournal);
}

namespace {
void DemarrerEchec() {
    gJournal.push_back("dE");
    throw std::string("échec");
}
constexpr plateforme::TModule kEchec[] = {
    {"E", nullptr, nullptr, &DemarrerEchec, nullptr},
    {"F", nullptr, nullptr, &Demarrer<'F'>, nullptr},
};
constexpr plateforme::TModule kSuivant[] = {{"H", nullptr, nullptr, &Demarrer<'H'>, nullptr}};
// A step that takes out a module initialised after its own.
void DemarrerRetireH() {
    gJournal.push_back("dG");
    plateforme::FinaliserModule(kSuivant[0]);
}
constexpr plateforme::TModule kRetrait[] = {{"G", nullptr, nullptr, &DemarrerRetireH, nullptr}};
} // namespace

TEST_F(Modules, UneEtapeEnEchecArreteLeDemarrageSansLeRejouer) {
    plateforme::InitialiserModules({kEchec});
    EXPECT_THROW(plateforme::ExecuterDemarrage(), std::string);
    plateforme::ExecuterDemarrage();
    // F was marked with E before E ran: it is not run later either.
    EXPECT_EQ((std::vector<std::string>{"dE"}), gJournal);
    for (const plateforme::TModule& m : kEchec)
        plateforme::FinaliserModule(m);
}

TEST_F(Modules, UneEtapeQuiRetireUnModuleSuivantLuiOteSonEtape) {
    plateforme::InitialiserModules({kRetrait, kSuivant});
    plateforme::ExecuterDemarrage();
    EXPECT_EQ((std::vector<std::string>{"dG"}), gJournal);
    plateforme::FinaliserModule(kRetrait[0]);
}
