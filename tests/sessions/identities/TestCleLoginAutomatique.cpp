#include "foundation/system/OffuscationMemoire.h"
#include "platform/rtl/Hexadecimal.h"
#include "platform/system/JournalEvenements.h"
#include "platform/system/RacineMachine.h"
#include "platform/system/SecretsMachine.h"
#include "sessions/identities/CleLoginAutomatique.h"
#include "tests/support/Essais.h"
#include "tests/support/SecretMachineEssai.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The key of the setting, and each setting set aside with its reason, noted in the event
// journal once a process however often it is read.
TEST(CleLoginAutomatique, LueDuReglageDeLInstallationOuRefuseeAvecSaRaison) {
    if (essais::DansUnProcessusAPart()) return; // a journal noted from the start
    setenv("KT_JOURNAL_EVENEMENTS_FICHIER", "1", 1);
    const String fichier = plateforme::FichierSecretMachine(CleLoginAutomatique::KNomReglage);
    const String ignore = u"Le réglage « " + fichier + u" » est ignoré : ";
    const String fin = u" La connexion automatique n'est pas possible.";
    const std::string cleTest = "00112233445566778899aabbccddeeff0f1e2d3c4b5a69788796a5b4c3d2e1f0";
    struct TCas {
        const char* Nom;
        std::string Ligne; // "-": no file
        mode_t Droits;
        String Raison; // empty: taken
    };
    const String droits =
        ignore + u"il ne doit être lisible et modifiable que par son propriétaire." + fin;
    const String chiffres =
        ignore + u"sa première ligne doit tenir 64 chiffres hexadécimaux." + fin;
    const TCas cas[] = {
        {"absent", "-", 0600,
         u"Aucune clé de connexion automatique n'est installée (réglage « " + fichier +
             u" » absent)." + fin},
        {"propriétaire seul", cleTest, 0600, u""},
        {"avec blancs et majuscules",
         "  00112233445566778899AABBCCDDEEFF0F1E2D3C4B5A69788796A5B4C3D2E1F0\r", 0600, u""},
        {"lisible par le groupe", cleTest, 0640, droits},
        {"lisible par les autres", cleTest, 0604, droits},
        {"exécutable par le groupe", cleTest, 0610, droits},
        {"trop courte", cleTest.substr(0, 62), 0600, chiffres},
        {"trop longue", cleTest + "00", 0600, chiffres},
        {"pas hexadécimale", "zz" + cleTest.substr(2), 0600, chiffres},
        {"vide", "", 0600, ignore + u"sa première ligne est vide." + fin},
    };
    TBytes attendue(32);
    ASSERT_TRUE(plateforme::HexaEnOctets(cleTest, attendue.data(), attendue.size()));
    essais::TSecretMachineEssai reglage("CleLoginAutomatique");
    std::set<String> notees;
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        if (c.Ligne != "-") {
            ASSERT_TRUE(reglage.Ecrire(c.Ligne, c.Droits));
        }
        const size_t avant = plateforme::LireJournalEvenementsFichier().size();
        for (int fois = 0; fois < 2; ++fois) {
            String raison = u"x";
            const TBytes offusquee = CleLoginAutomatique::LireCleOffusquee(raison);
            EXPECT_EQ(c.Raison, raison);
            if (c.Raison.empty()) {
                // Held obfuscated: the clear key is not among its bytes.
                ASSERT_FALSE(offusquee.empty());
                EXPECT_EQ(std::string::npos,
                          std::string(offusquee.begin(), offusquee.end())
                              .find(std::string(attendue.begin(), attendue.end())));
                EXPECT_EQ(attendue, OffuscationMemoire::Desoffusquer(offusquee));
            } else {
                EXPECT_TRUE(offusquee.empty());
            }
        }
        const auto entrees = plateforme::LireJournalEvenementsFichier();
        if (c.Raison.empty() || !notees.insert(c.Raison).second) {
            EXPECT_EQ(avant, entrees.size());
            continue;
        }
        ASSERT_EQ(avant + 1, entrees.size());
        EXPECT_EQ(c.Raison, entrees.back().Message);
        EXPECT_EQ(plateforme::EVENTLOG_WARNING_TYPE, entrees.back().Type);
    }
    // A folder in its place.
    reglage.Ecrire(cleTest, 0600);
    const std::string chemin = plateforme::EnUtf8(fichier);
    ASSERT_EQ(0, ::unlink(chemin.c_str()));
    ASSERT_EQ(0, ::mkdir(chemin.c_str(), 0700));
    String raison;
    EXPECT_TRUE(CleLoginAutomatique::LireCleOffusquee(raison).empty());
    EXPECT_EQ(ignore + u"ce n'est pas un fichier." + fin, raison);
    ASSERT_EQ(0, ::rmdir(chemin.c_str()));
    // A key of another account, which root could read: not taken.
    if (geteuid() != 0) return;
    ASSERT_TRUE(reglage.Ecrire(cleTest, 0600));
    ASSERT_EQ(0, ::chown(chemin.c_str(), 65534, static_cast<gid_t>(-1)));
    EXPECT_TRUE(CleLoginAutomatique::LireCleOffusquee(raison).empty());
    EXPECT_EQ(ignore + u"il appartient à un autre compte que root et celui de ce programme." + fin,
              raison);
}

} // namespace
