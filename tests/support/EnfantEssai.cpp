#include "tests/support/EnfantEssai.h"

#include "tests/support/Outils.h"

#include <algorithm>
#include <cstdlib>

namespace essais {

std::vector<std::vector<std::string>> LancementsEnregistres(const std::string& AFichier) {
    std::vector<std::vector<std::string>> lancements;
    std::vector<std::string> mots;
    std::string mot;
    for (char c : LireFichier(AFichier)) {
        if (c == '\0') {
            mots.push_back(mot);
            mot.clear();
        } else if (c == '\n' && mot.empty()) {
            lancements.push_back(mots);
            mots.clear();
        } else {
            mot.push_back(c);
        }
    }
    return lancements;
}

void EssaiAvecEnfant::SetUp() {
    // One file per test: the tests of one process share its test folder, and a detached
    // child of an earlier test may still record.
    const ::testing::TestInfo* essai = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string nom = std::string(essai->test_suite_name()) + "." + essai->name();
    std::replace(nom.begin(), nom.end(), '/', '_'); // parameterised tests
    fichier_ = SousDossierEssai("enfant") + "/" + nom + ".bin";
    setenv("KT_ENFANT_FICHIER", fichier_.c_str(), 1);
}

void EssaiAvecEnfant::TearDown() {
    for (const char* v :
         {"KT_ENFANT_FICHIER", "KT_ENFANT_CODE", "KT_ENFANT_BLOQUER", "KT_LANCEUR_BUREAU"})
        unsetenv(v);
}

} // namespace essais
