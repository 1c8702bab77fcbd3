/*
 * Checks how special folders are computed and how registry values override them. A test writes
 * values under the override key or saves them through EnregistrerSurcharges, sets the program path
 * with RemplacerParametres, then reads back the pair of common data folder and documents folder.
 * The internal folder of an application is built from that common data folder, or from the machine
 * root without an override, plus a name drawn from the executable path. Key and process parameters
 * are shared state, so the fixture resets both.
 */
#include "foundation/system/CalculDossierSpecial.h"

#include "foundation/system/ImplSurchargeRepertoiresWindows.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Exceptions.h"
#include "platform/system/ParametresProcessus.h"
#include "platform/system/RacineMachine.h"
#include "platform/system/Registre.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace plateforme;

namespace {

// Each test starts and ends without overrides, and with the parameters of the process.
class CalculDossierSpecialEssai : public ::testing::Test {
protected:
    void SetUp() override { Effacer(); }
    void TearDown() override {
        Effacer();
        RetablirParametres();
    }

    static void Effacer() {
        // The result is ignored because the key is often absent, which is the state wanted here.
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, CalculDossierSpecial::CleSurchargeRepertoires);
    }

    static void Ecrire(const String& ANom, const String& AValeur) {
        HKEY cle = nullptr;
        // A failed ASSERT leaves this helper only; the calling test goes on, though it is marked
        // as failed.
        ASSERT_EQ(ERROR_SUCCESS,
                  RegCreateKeyExW(HKEY_LOCAL_MACHINE, CalculDossierSpecial::CleSurchargeRepertoires,
                                  0, KEY_WRITE, &cle));
        EXPECT_EQ(ERROR_SUCCESS, EcrireChaineRegistre(cle, ANom, AValeur));
        RegCloseKey(cle);
    }

    static std::pair<String, String> Lues() {
        // The "?" marks show that LireSurcharges assigns both outputs, even when it finds nothing
        // and has to return empty strings.
        std::pair<String, String> lues{u"?", u"?"};
        CalculDossierSpecial::LireSurcharges(lues.first, lues.second);
        return lues;
    }
};

const String& BaseInterne() {
    // Computed once per process. The test that moves the machine root does so in a process of its
    // own and builds its expected path from the new root.
    static const String base = RacineMachine() + u"/KorvaTessaline/_Interne/Applications/";
    return base;
}

} // namespace

TEST_F(CalculDossierSpecialEssai, DossierInterneApplicationNommeDapresLExecutable) {
    // Each delimiter becomes "#" and the extension goes: "/opt/vellary/console.bin" gives
    // "#opt#vellary#console". A drive's colon and backslash together give one "#", while the two
    // leading backslashes of a network path give two.
    const struct {
        const Char* Exe;
        const Char* Nom;
    } cas[] = {
        {u"/opt/vellary/console", u"#opt#vellary#console"},
        {u"/opt/vellary/console.bin", u"#opt#vellary#console"},
        {u"/opt/v1.2/console", u"#opt#v1.2#console"}, // a dot in a folder is no extension
        {u"C:\\Program Files\\Suite\\Console.exe", u"C#Program Files#Suite#Console"},
        {u"\\\\srv\\share\\App.exe", u"##srv#share#App"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(BaseInterne() + c.Nom + u"/",
                  CalculDossierSpecial::DossierInterneApplication(c.Exe));

    // Without an argument, the path comes from the first parameter of the process.
    RemplacerParametres({u"/usr/bin/outil"});
    EXPECT_EQ(BaseInterne() + u"#usr#bin#outil/",
              CalculDossierSpecial::DossierInterneApplication());
}

TEST_F(CalculDossierSpecialEssai, SansCleLesSurchargesSontVides) {
    EXPECT_EQ((std::pair<String, String>{}), Lues());
    EXPECT_EQ(RacineMachine(), CalculDossierSpecial::DossierDonneesCommunesMachine());
}

TEST_F(CalculDossierSpecialEssai, LeDossierDeLInstallationPrimeSurLaValeurCommune) {
    // A value named after an installation folder applies to programs lying directly in it; the
    // CSIDL names apply to the whole machine.
    Ecrire(u"/opt/suite/serveur", u"/srv/serveur");
    Ecrire(u"CSIDL_COMMON_APPDATA", u"/srv/commun/");
    Ecrire(u"CSIDL_MYDOCUMENTS", u"/srv/documents");

    RemplacerParametres({u"/opt/suite/serveur/serveur.bin"});
    // Only the common data folder has the installation's value. The documents folder still comes
    // from its own machine-wide entry.
    EXPECT_EQ((std::pair<String, String>{u"/srv/serveur", u"/srv/documents"}), Lues());
    EXPECT_EQ(u"/srv/serveur/KorvaTessaline/_Interne/Applications/#opt#suite#serveur#serveur/",
              CalculDossierSpecial::DossierInterneApplication());
    // Value names are compared without case, as installation folders are on the platform.
    RemplacerParametres({u"/OPT/Suite/Serveur/autre"});
    EXPECT_EQ(u"/srv/serveur", Lues().first);

    // Another folder, even one below it, has the common value.
    for (const Char* exe : {u"/opt/suite/console/console", u"/opt/suite/serveur/sous/outil"}) {
        // The second path lies below "/opt/suite/serveur", which shows that the match is on the
        // exact folder and not on a prefix.
        RemplacerParametres({exe});
        EXPECT_EQ(u"/srv/commun/", Lues().first) << EnUtf8(exe);
    }
    // A trailing delimiter of the override gives no empty name in the path.
    EXPECT_EQ(u"/srv/commun/KorvaTessaline/_Interne/Applications/#opt#x/",
              CalculDossierSpecial::DossierInterneApplication(u"/opt/x"));
}

TEST_F(CalculDossierSpecialEssai, UneValeurVideOuDUnAutreTypeNeSurchargeRien) {
    Ecrire(u"/opt/suite/serveur", u"");
    RemplacerParametres({u"/opt/suite/serveur/serveur"});
    EXPECT_EQ((std::pair<String, String>{}), Lues());
    // The empty installation value is still there, yet the common one is now used: an empty value
    // counts as absent and does not block the fallback.
    Ecrire(u"CSIDL_COMMON_APPDATA", u"/srv/commun");
    EXPECT_EQ(u"/srv/commun", Lues().first);

    HKEY cle = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              RegOpenKeyExW(HKEY_LOCAL_MACHINE, CalculDossierSpecial::CleSurchargeRepertoires, 0,
                            KEY_WRITE, &cle));
    // Integers replace the strings under the same names; a value of another type is passed over
    // without an error.
    ASSERT_EQ(ERROR_SUCCESS, EcrireEntierRegistre(cle, u"CSIDL_MYDOCUMENTS", 1));
    ASSERT_EQ(ERROR_SUCCESS, EcrireEntierRegistre(cle, u"CSIDL_COMMON_APPDATA", 1));
    RegCloseKey(cle);
    EXPECT_EQ((std::pair<String, String>{}), Lues());
}

TEST_F(CalculDossierSpecialEssai, EnregistrerEcritEtRemplaceLesValeurs) {
    Ecrire(u"CSIDL_COMMON_APPDATA", u"/ancien");
    // Not among the names saved below, so it shows whether saving clears the key or only writes
    // its own names.
    Ecrire(u"Autre", u"/garde");
    Ref<ISurchargeRepertoiresWindows> surcharges = Creer<TSurchargeRepertoireWindows>();
    surcharges->AjouterSurcharge(u"CSIDL_COMMON_APPDATA", u"/srv/commun");
    surcharges->AjouterSurcharge(u"CSIDL_MYDOCUMENTS", u"/srv/documents");
    CalculDossierSpecial::EnregistrerSurcharges(surcharges.Get());
    // Null is accepted and changes nothing: the values saved just before are read back next.
    CalculDossierSpecial::EnregistrerSurcharges(nullptr);

    EXPECT_EQ((std::pair<String, String>{u"/srv/commun", u"/srv/documents"}), Lues());
    HKEY cle = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              RegOpenKeyExW(HKEY_LOCAL_MACHINE, CalculDossierSpecial::CleSurchargeRepertoires, 0,
                            KEY_READ, &cle));
    String valeur;
    EXPECT_EQ(ERROR_SUCCESS, LireChaineRegistre(cle, u"Autre", valeur));
    // Saving merges into the key, so the unrelated value survives.
    EXPECT_EQ(u"/garde", valeur);
    RegCloseKey(cle);
}

TEST_F(CalculDossierSpecialEssai, UnRegistreInaccessibleNeDonneNiErreurNiSurcharge) {
    // The calling process returns here and the child runs the rest, so the new environment
    // variable does not reach the other tests.
    if (essais::DansUnProcessusAPart()) return; // the machine root changes for the process
    Ecrire(u"CSIDL_COMMON_APPDATA", u"/srv/commun");
    // A machine root whose registry folder cannot be made: the key opens neither way.
    const std::string racine = essais::DossierEssai() + "/racine-bloquee";
    std::filesystem::create_directories(racine);
    // A plain file stands where the registry folder would have to be, so that folder cannot be
    // created.
    std::ofstream(racine + "/registre") << "";
    setenv("KT_RACINE_MACHINE", racine.c_str(), 1);

    Ref<ISurchargeRepertoiresWindows> surcharges = Creer<TSurchargeRepertoireWindows>();
    surcharges->AjouterSurcharge(u"CSIDL_COMMON_APPDATA", u"/srv/autre");
    EXPECT_NO_THROW(CalculDossierSpecial::EnregistrerSurcharges(surcharges.Get()));
    // The value written before the change of root belongs to the old registry and is not seen from
    // here.
    EXPECT_EQ((std::pair<String, String>{}), Lues());
    EXPECT_EQ(DeUtf8(racine) + u"/KorvaTessaline/_Interne/Applications/#a#b/",
              CalculDossierSpecial::DossierInterneApplication(u"/a/b"));
}

TEST_F(CalculDossierSpecialEssai, UneValeurRefuseeEstLErreurDuRegistre) {
    Ref<ISurchargeRepertoiresWindows> surcharges = Creer<TSurchargeRepertoireWindows>();
    // Added before the name that will be refused, because the end of the test relies on values
    // being saved in the order they were added.
    surcharges->AjouterSurcharge(u"CSIDL_MYDOCUMENTS", u"/srv/documents");
    const String tropLong(20000, u'a'); // beyond the longest value name
    surcharges->AjouterSurcharge(tropLong, u"/srv/x");
    try {
        CalculDossierSpecial::EnregistrerSurcharges(surcharges.Get());
        FAIL() << "ERegistryException attendue";
    } catch (const ERegistryException& e) {
        // The registry's own code travels in the exception, and the message quotes the refused
        // name in full, all 20000 characters of it.
        EXPECT_EQ(ERROR_INVALID_PARAMETER, e.ErrorCode);
        EXPECT_EQ(u"Impossible d'écrire la valeur \"" + tropLong + u"\" dans le registre",
                  e.Message);
    }
    // The values before it are written.
    EXPECT_EQ(u"/srv/documents", Lues().second);
}

TEST_F(CalculDossierSpecialEssai, UneRucheEnLectureSeuleNEstPasEcrite) {
    // Root ignores the permission bits, so the refusal this test needs would not happen.
    if (geteuid() == 0) GTEST_SKIP() << "root écrit même un fichier en lecture seule";
    if (essais::DansUnProcessusAPart()) return;
    Ecrire(u"CSIDL_COMMON_APPDATA", u"/srv/commun");
    // Opening for writing is refused: nothing is written and nothing is reported.
    FermerRegistre();
    const std::string fichier = EnUtf8(FichierRegistre(HKEY_LOCAL_MACHINE));
    // The registry was closed just before, so the next access has to open the file again under the
    // new permissions.
    ASSERT_EQ(0, chmod(fichier.c_str(), 0444));
    Ref<ISurchargeRepertoiresWindows> surcharges = Creer<TSurchargeRepertoireWindows>();
    surcharges->AjouterSurcharge(u"CSIDL_COMMON_APPDATA", u"/srv/autre");
    EXPECT_NO_THROW(CalculDossierSpecial::EnregistrerSurcharges(surcharges.Get()));
    // The earlier value is still readable: refusing to write does not prevent reading.
    EXPECT_EQ(u"/srv/commun", Lues().first);
    // Writing is allowed again so that TearDown can delete the key.
    ASSERT_EQ(0, chmod(fichier.c_str(), 0644));
}

TEST_F(CalculDossierSpecialEssai, DossierDocumentsDeLUtilisateur) {
    // Needs HOME to be set, since getenv returns null otherwise.
    EXPECT_EQ(DeUtf8(std::getenv("HOME")) + u"/Documents",
              CalculDossierSpecial::DossierDocumentsUtilisateur());
}
