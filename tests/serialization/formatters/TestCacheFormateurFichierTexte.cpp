/*
 * Exercises a cache that keeps a text formatter on the file last asked for and puts a header at
 * the top of a file that is still empty. The fixture gives every test an emptied directory of its
 * own; the tests write tokens through the cache and compare the bytes found on disk. Those bytes
 * are read while a cache still holds its file, so a token has to reach the disk as soon as it is
 * written.
 */
#include "serialization/formatters/CacheFormateurFichierTexte.h"

#include "platform/rtl/Chaines.h"
#include "platform/rtl/FluxFichier.h"
#include "serialization/formats/FormateurTexte.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class CacheFormateurFichierTexte : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name keeps the directories apart. Wiping comes first because the cache appends:
        // a file left by an earlier run would change the expected contents.
        dossier_ = essais::DossierEssai() + "/cache-" + test->name();
        std::filesystem::remove_all(dossier_);
        std::filesystem::create_directories(dossier_);
    }
    String Nom(const std::string& ANom) const { return plateforme::DeUtf8(dossier_ + "/" + ANom); }
    std::string Lire(const std::string& ANom) const {
        return essais::LireFichier(dossier_ + "/" + ANom);
    }
    static void Ecrire(TCacheFormateurFichierTexte& ACache, const String& ANom,
                       const String& ALigne) {
        ACache.GetFormateurTexte(ANom)->EcrireJeton(ALigne);
    }
    std::string dossier_;
};

TEST_F(CacheFormateurFichierTexte, MemeNomMemeFormateurEtEnteteUneFois) {
    {
        // The inner block destroys this cache, and so closes its file, before another one opens
        // the same path.
        TCacheFormateurFichierTexte cache(u"Entête\r\n");
        IFormatter* premier = cache.GetFormateur(Nom("a.log"));
        EXPECT_EQ(premier, cache.GetFormateur(Nom("a.log")));
        Ecrire(cache, Nom("a.log"), u"un");
        Ecrire(cache, Nom("a.log"), u"deux");
    }
    // Reopened by a new cache: appended, no second header.
    TCacheFormateurFichierTexte cache(u"Entête\r\n");
    Ecrire(cache, Nom("a.log"), u"trois");
    EXPECT_EQ(Lire("a.log"), "Entête\r\nun\r\ndeux\r\ntrois\r\n");
}

TEST_F(CacheFormateurFichierTexte, NomDifferantParLaCasseRouvreEnAjout) {
    TCacheFormateurFichierTexte cache(u"E\r\n");
    Ecrire(cache, Nom("b.log"), u"un");
    const String autreCasse = plateforme::DeUtf8(dossier_ + "/B.log");
    cache.GetFormateur(autreCasse);
    EXPECT_EQ(cache.NomFichier(), autreCasse);
    // Back to the first name: the file is opened again and appended to.
    Ecrire(cache, Nom("b.log"), u"deux");
    EXPECT_EQ(Lire("b.log"), "E\r\nun\r\ndeux\r\n");
    // Needs a file system that tells b.log from B.log. The file lacks even the header, which goes
    // out with the first token and not at opening.
    EXPECT_EQ(Lire("B.log"), ""); // created, no token yet
}

TEST_F(CacheFormateurFichierTexte, FichierVideExistantRecoitLEntete) {
    std::ofstream(dossier_ + "/vide.log").close();
    TCacheFormateurFichierTexte cache(u"E\r\n");
    Ecrire(cache, Nom("vide.log"), u"x");
    EXPECT_EQ(Lire("vide.log"), "E\r\nx\r\n");
}

TEST_F(CacheFormateurFichierTexte, LecteurAdmisEcrivainRefuse) {
    TCacheFormateurFichierTexte cache(String{});
    Ecrire(cache, Nom("c.log"), u"ligne");
    EXPECT_THROW(TFileStream(Nom("c.log"), fmOpenWrite | fmShareDenyWrite), EFOpenError);
    TFileStream lecteur(Nom("c.log"), fmOpenRead | fmShareDenyNone);
    char octets[16] = {};
    // Five letters and the CR LF that ends a token make 7 bytes.
    EXPECT_EQ(lecteur.Read(octets, sizeof octets), 7);
    EXPECT_EQ(std::string(octets, 7), "ligne\r\n");
}

TEST_F(CacheFormateurFichierTexte, EchecDOuvertureNeGardeAucunFichier) {
    TCacheFormateurFichierTexte cache(String{});
    Ecrire(cache, Nom("d.log"), u"un");
    // The directory "absent" does not exist, so the creation fails after d.log has been let go.
    EXPECT_THROW(cache.GetFormateur(Nom("absent/d.log")), EFCreateError);
    EXPECT_TRUE(cache.NomFichier().empty());
    // The same name as before opens the file again rather than trusting a stale formatter.
    Ecrire(cache, Nom("d.log"), u"deux");
    EXPECT_EQ(Lire("d.log"), "un\r\ndeux\r\n");
}

} // namespace
