// The mode that closes the sister applications, run in a copy of the peer
// (tests/peers/PairApplication.cpp) against other running copies. Sisters are the processes of
// the same executable file, so each test runs its copies from an executable of its own (other
// tests' copies elsewhere are never counted).

#include "application/ApplicationFermetureApplicationSoeurs.h"

#include "tests/support/Outils.h"
#include "tests/support/ProcessusPair.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <csignal>
#include <unistd.h>

using essais::TProcessusPair;

namespace {

constexpr auto KFinCopie = std::chrono::seconds(20);

class FermetureApplicationSoeurs : public ::testing::Test {
protected:
    void SetUp() override {
        FExecutable =
            essais::SousDossierEssai("soeurs-" + std::to_string(FNumero++)) + "/pair_application";
        std::filesystem::copy_file(KT_CHEMIN_PAIR_APPLICATION, FExecutable,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    std::unique_ptr<TProcessusPair> Copie(const std::string& AExecutable = {}) {
        return std::make_unique<TProcessusPair>(AExecutable.empty() ? FExecutable : AExecutable,
                                                std::vector<std::string>{});
    }
    // The closing mode's exit code, from a copy of our executable.
    int Fermer(bool ARechercherUniquement) {
        std::vector<std::string> mots{"FERMETUREAPPSOEURS"};
        if (ARechercherUniquement) mots.push_back("-RechercherUniquement");
        TProcessusPair mode(FExecutable, mots);
        return mode.Arreter();
    }

    std::string FExecutable;
    static inline int FNumero = 0;
};

} // namespace

TEST_F(FermetureApplicationSoeurs, SansAutreCopieLeCodeEstUnDansLesDeuxModes) {
    EXPECT_EQ(kCodeSortieSoeursTraitees, Fermer(true));
    EXPECT_EQ(kCodeSortieSoeursTraitees, Fermer(false));
}

TEST_F(FermetureApplicationSoeurs, LaRechercheSeuleCompteSansFermer) {
    auto copie = Copie();
    ASSERT_EQ("ok", copie->Commander("arret"));
    EXPECT_EQ(kCodeSortieSoeursTrouvees, Fermer(true));
    // Still running and answering.
    EXPECT_EQ("pid " + std::to_string(copie->Pid()), copie->Commander("pid"));
}

TEST_F(FermetureApplicationSoeurs, ChaqueSoeurEstPrieeDeSArreterEtSArrete) {
    std::vector<std::unique_ptr<TProcessusPair>> soeurs;
    for (int i = 0; i < 3; ++i) {
        soeurs.push_back(Copie());
        ASSERT_EQ("ok", soeurs.back()->Commander("arret"));
    }
    // A copy of another executable file, even of the same program, is no sister.
    auto etrangere = Copie(KT_CHEMIN_PAIR_APPLICATION);
    ASSERT_EQ("ok", etrangere->Commander("arret"));

    EXPECT_EQ(kCodeSortieSoeursTraitees, Fermer(false));
    for (auto& soeur : soeurs) {
        EXPECT_EQ("arret", soeur->LireLigne());
        EXPECT_EQ(0, soeur->AttendreFin(KFinCopie));
    }
    EXPECT_EQ("pid " + std::to_string(etrangere->Pid()), etrangere->Commander("pid"));
    EXPECT_EQ(kCodeSortieSoeursTraitees, Fermer(true));
}

TEST_F(FermetureApplicationSoeurs, UneSoeurQuiNEcoutePasEstTermineeApresSonDelai) {
    auto sourde = Copie();
    ASSERT_EQ("pid " + std::to_string(sourde->Pid()), sourde->Commander("pid"));
    EXPECT_EQ(kCodeSortieSoeursTraitees, Fermer(false));
    // Ended by the mode: killed, since a code cannot be given to another process here.
    EXPECT_EQ(128 + SIGKILL, sourde->AttendreFin(KFinCopie));
}
