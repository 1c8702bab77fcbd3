// The rights of a file replaced atomically.
#include "platform/rtl/DomXml.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

using namespace plateforme;

TEST(EcritureAtomique, LesDroitsDemandesRemplacentCeuxDuFichierEtDuMasque) {
    struct Cas {
        mode_t Masque;
        uint32_t Avant; // 0: no file yet
        uint32_t Demandes;
        uint32_t Attendus;
    };
    const Cas cas[] = {
        {022, 0, kDroitsFichierConserves, 0644},
        {022, 0604, kDroitsFichierConserves, 0604}, // the old file's rights are kept
        {022, 0, 0600, 0600},
        {077, 0, 0640, 0640},    // the group's read right survives the umask
        {022, 0644, 0600, 0600}, // a file open to all is narrowed
        {0, 0666, 0640, 0640},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(n);
        const std::string chemin = essais::DossierEssai() + "/atomique-" + std::to_string(n++);
        if (c.Avant != 0) {
            std::ofstream(chemin) << "avant";
            ASSERT_EQ(0, ::chmod(chemin.c_str(), c.Avant));
        }
        const mode_t ancien = ::umask(c.Masque);
        const std::string texte = "secret";
        EcrireFichierAtomique(DeUtf8(chemin), reinterpret_cast<const uint8_t*>(texte.data()),
                              texte.size(), c.Demandes);
        ::umask(ancien);
        struct stat infos {};
        ASSERT_EQ(0, ::stat(chemin.c_str(), &infos));
        EXPECT_EQ(c.Attendus, infos.st_mode & 07777);
        EXPECT_EQ(texte, essais::LireFichier(chemin));
    }
}
