/*
 * Lets a root test act as a second account: PreparerAutreCompte readies the folders, then a child
 * calls DevenirAutreCompte.
 */
#include "tests/support/AutreCompteEssai.h"

#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace essais {

// The user changes last: without root the process could no longer set its groups.
bool DevenirAutreCompte(const std::vector<gid_t>& AGroupes) {
    return setgroups(AGroupes.size(), AGroupes.data()) == 0 &&
           setresgid(kAutreGroupe, kAutreGroupe, kAutreGroupe) == 0 &&
           setresuid(kAutreCompte, kAutreCompte, kAutreCompte) == 0;
}

std::string DossierExecutionAutre() {
    return DossierEssai() + "/run-autre";
}

void RendreAtteignable(const std::string& ADossier) {
    const std::string base = DossierEssai();
    // Goes up to the base folder included: with base /t, /t/a/b is followed by /t/a and /t.
    for (std::string dossier = ADossier; dossier.size() >= base.size();
         dossier = dossier.substr(0, dossier.rfind('/'))) {
        struct stat infos {};
        ASSERT_EQ(0, lstat(dossier.c_str(), &infos)) << dossier;
        // Bits are only added: 0700 becomes 0755.
        ASSERT_EQ(0, chmod(dossier.c_str(), (infos.st_mode & 07777) | 0055)) << dossier;
    }
}

bool PreparerAutreCompte() {
    if (geteuid() != 0) return false;
    const std::string execution = DossierExecutionAutre();
    // Made once per process: an earlier test of the same process may have made it.
    EXPECT_TRUE(mkdir(execution.c_str(), 0700) == 0 || errno == EEXIST);
    // The folder is made with 0700, so it must belong to the account that uses it.
    EXPECT_EQ(0, chown(execution.c_str(), kAutreCompte, kAutreGroupe));
    RendreAtteignable(DossierEssai());
    return true;
}

} // namespace essais
