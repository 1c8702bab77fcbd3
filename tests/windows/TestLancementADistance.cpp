/*
 * Checks how a program copied from a remote disk recognises this from its parameters, finds its
 * original path and rebuilds the original command line. Lancer puts a made-up command line in
 * place of the process's own, and the object under test is created after it. TearDown restores the
 * real parameters. The last test separates what the single instance keeps from what is read again
 * at each call.
 */
#include "windows/LancementADistance.h"

#include "foundation/declarations/LigneDeCommande.h"
#include "foundation/system/KtPath.h"
#include "platform/system/InfosMachine.h"
#include "platform/system/ParametresProcessus.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const String kProgramme = u"/tmp/copie/App";

class LancementADistance : public ::testing::Test {
protected:
    void Lancer(std::vector<String> AParametres) {
        // The program's path takes index 0, as on a real command line, so Lancer({}) still leaves
        // one entry.
        AParametres.insert(AParametres.begin(), kProgramme);
        plateforme::RemplacerParametres(std::move(AParametres));
        // The parameter count has to be forgotten with each replacement, or the new list would be
        // read with the length of the previous one.
        TLigneDeCommande::OublierNombreParametres();
    }
    void TearDown() override {
        plateforme::RetablirParametres();
        TLigneDeCommande::OublierNombreParametres();
    }
};

} // namespace

TEST_F(LancementADistance, CopieLocaleEtLigneOriginale) {
    struct Cas {
        std::vector<String> Parametres;
        bool CopieLocale;
        String Exe;
        String Ligne;
    };
    // The line is the original path, a space, then each remaining parameter followed by a space.
    // CopieLocale, ExeOriginal and Contexte are left out with their values, and "a b" comes back
    // without quotes. With no original path the line starts with the space, as in " -x ". After
    // "--" a parameter neither sets an option nor enters the line.
    const Cas cas[] = {
        {{u"-CopieLocale", u"-ExeOriginal", u"\\\\srv\\app\\App.exe", u"-x", u"y"},
         true,
         u"\\\\srv\\app\\App.exe",
         u"\\\\srv\\app\\App.exe -x y "},
        // A path of this platform is taken as the value though it begins with "/".
        {{u"/ExeOriginal", u"/mnt/partage/App", u"-Contexte", u"{ctx}", u"a b", u"/CopieLocale"},
         true,
         u"/mnt/partage/App",
         u"/mnt/partage/App a b "},
        {{u"-x", u"-Contexte"}, false, u"", u" -x "},
        {{u"--", u"-CopieLocale"}, false, u"", u" "},
        {{}, false, u"", u" "},
    };
    for (const Cas& c : cas) {
        Lancer(c.Parametres);
        const TLancementADistance lancement;
        SCOPED_TRACE(plateforme::EnUtf8(c.Ligne));
        EXPECT_EQ(lancement.EstInitialementLanceSurDisqueDistant(), c.CopieLocale);
        EXPECT_EQ(lancement.ExeOriginalDistant(), c.Exe);
        EXPECT_EQ(lancement.LigneDeCommandeOriginale(), c.Ligne);
    }
}

TEST_F(LancementADistance, DisqueDistant) {
    // The option forces the answer, so this check does not depend on where the test binary lies.
    Lancer({u"-DebugSimulerDistant"});
    EXPECT_TRUE(TLancementADistance().EstLanceSurDisqueDistant());
    Lancer({});
    // Where the test binary lies on a fixed local disk, the answer is no.
    if (plateforme::GetDriveType(KtPath::DossierBinaire(true)) == plateforme::DRIVE_FIXED) {
        EXPECT_FALSE(TLancementADistance().EstLanceSurDisqueDistant());
    }
}

TEST_F(LancementADistance, UneSeuleInstance) {
    Lancer({u"-CopieLocale", u"-ExeOriginal", u"/srv/App"});
    TLancementADistance* premiere = TSingletonLancementADistance::GetLancementADistance();
    Lancer({});
    // The parameters have changed since, yet the same instance comes back with the flag and path
    // read at its creation.
    EXPECT_EQ(TSingletonLancementADistance::GetLancementADistance(), premiere);
    EXPECT_TRUE(TSingletonLancementADistance::EstInitialementLanceSurDisqueDistant());
    EXPECT_EQ(TSingletonLancementADistance::ExeOriginalDistant(), u"/srv/App");
    // The line is built from the command line at each call.
    EXPECT_EQ(TSingletonLancementADistance::LigneDeCommandeOriginale(), u"/srv/App ");
    // Comes last, since the checks above still use the instance.
    TSingletonLancementADistance::Finaliser();
}
