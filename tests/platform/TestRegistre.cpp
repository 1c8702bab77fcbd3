/*
 * Checks a registry kept in SQLite files behind the Win32 calls: keys, typed values, deletion,
 * access rights, name comparison, and sharing between connections and processes. Most tests work
 * under SOFTWARE\Essais in a key named after the test, which keeps their data apart; those that
 * need a hive of their own point XDG_CONFIG_HOME at a new folder through TVariable. The user's
 * hive follows that variable, while the machine hive does not. TCle closes the handles at the end
 * of their scope, and the last test covers the user's documents folder.
 */
#include "platform/system/Registre.h"

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ErreursSysteme.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace plateforme;
namespace fs = std::filesystem;

namespace {

// A key handle closed at the end of the scope.
struct TCle {
    HKEY h = nullptr;
    ~TCle() {
        if (h) RegCloseKey(h);
    }
    // Lets &cle be passed where an HKEY* is expected. A handle already held is not closed here, so
    // one object should receive only one successful open.
    HKEY* operator&() { return &h; }
    operator HKEY() const { return h; }
};

// Using the running test's name as a key or folder name keeps tests that share a hive from seeing
// each other's values.
String NomDuTest() {
    return DeUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// The handle gets full access, so a later refusal comes from the key, the parent handle or the
// file, not from the rights asked for here.
uint32_t Creer(HKEY ARacine, const String& AChemin, TCle& ACle, uint32_t* ADisposition = nullptr) {
    return RegCreateKeyExW(ARacine, AChemin, 0, KEY_ALL_ACCESS, &ACle, ADisposition);
}

// Reads in two calls: the first, without a buffer, gives the size, and the second fills a vector
// of that size. If the first fails, the second is skipped and ACode keeps the first error.
std::vector<uint8_t> Lire(HKEY ACle, const String& ANom, uint32_t& AType, uint32_t& ACode) {
    uint32_t taille = 0;
    ACode = RegQueryValueExW(ACle, ANom, nullptr, &AType, nullptr, &taille);
    std::vector<uint8_t> octets(taille);
    if (ACode == ERROR_SUCCESS)
        ACode = RegQueryValueExW(ACle, ANom, nullptr, &AType, octets.data(), &taille);
    return octets;
}

// Sets an environment variable for the scope of a test.
class TVariable {
public:
    TVariable(const char* ANom, const std::string& AValeur) : FNom(ANom) {
        // The old value is copied before setenv, which may invalidate the pointer that getenv
        // returned.
        if (const char* v = std::getenv(ANom)) FAncienne = v, FDefinie = true;
        setenv(ANom, AValeur.c_str(), 1);
    }
    ~TVariable() {
        if (FDefinie)
            setenv(FNom, FAncienne.c_str(), 1);
        else
            unsetenv(FNom);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* FNom;
    std::string FAncienne;
    // Tells a variable that was unset from one set to an empty text, so the destructor knows
    // whether to restore or remove it.
    bool FDefinie = false;
};

} // namespace

TEST(Registre, ClesEtValeursDesTroisTypes) {
    const String chemin = u"SOFTWARE\\Essais\\" + NomDuTest();
    TCle cle;
    uint32_t disposition = 0;
    // One trailing backslash is accepted and ignored: the second creation, without it, finds the
    // same key and reports an existing one.
    ASSERT_EQ(ERROR_SUCCESS, Creer(HKEY_CURRENT_USER, chemin + u"\\", cle, &disposition));
    EXPECT_EQ(REG_CREATED_NEW_KEY, disposition);
    {
        TCle encore;
        ASSERT_EQ(ERROR_SUCCESS, Creer(HKEY_CURRENT_USER, chemin, encore, &disposition));
        EXPECT_EQ(REG_OPENED_EXISTING_KEY, disposition);
    }

    ASSERT_EQ(ERROR_SUCCESS, EcrireChaineRegistre(cle, u"Texte", u"Données é"));
    ASSERT_EQ(ERROR_SUCCESS, EcrireEntierRegistre(cle, u"Entier", 0xDEADBEEF));
    const uint8_t binaire[] = {0, 1, 2, 0xFF};
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(cle, u"Octets", 0, REG_BINARY, binaire, 4));
    // A null pointer is allowed with a size of 0. The value then exists with no bytes, which
    // differs from a missing value.
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(cle, u"Vide", 0, REG_BINARY, nullptr, 0));

    // The size first, then too small a buffer, then the data.
    uint32_t type = 0, taille = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExW(cle, u"Texte", nullptr, &type, nullptr, &taille));
    EXPECT_EQ(REG_SZ, type);
    EXPECT_EQ(20u, taille); // nine characters and the final null, in UTF-16
    uint8_t petit[4];
    uint32_t capacite = sizeof petit;
    EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueExW(cle, u"Texte", nullptr, &type, petit, &capacite));
    // The call replaces the capacity of 4 with the 20 bytes needed, so a caller can allocate and
    // try again.
    EXPECT_EQ(20u, capacite);
    String texte;
    ASSERT_EQ(ERROR_SUCCESS, LireChaineRegistre(cle, u"Texte", texte));
    EXPECT_EQ(u"Données é", texte);

    uint32_t entier = 0;
    ASSERT_EQ(ERROR_SUCCESS, LireEntierRegistre(cle, u"Entier", entier));
    EXPECT_EQ(0xDEADBEEFu, entier);
    uint32_t code = 0;
    EXPECT_EQ(std::vector<uint8_t>(binaire, binaire + 4), Lire(cle, u"Octets", type, code));
    EXPECT_EQ(ERROR_SUCCESS, code);
    EXPECT_EQ(REG_BINARY, type);
    EXPECT_TRUE(Lire(cle, u"Vide", type, code).empty());
    EXPECT_EQ(ERROR_SUCCESS, code);

    // Typed reads refuse another type; bad sizes are refused before anything is written.
    EXPECT_EQ(ERROR_DATATYPE_MISMATCH, LireChaineRegistre(cle, u"Entier", texte));
    EXPECT_EQ(ERROR_DATATYPE_MISMATCH, LireEntierRegistre(cle, u"Texte", entier));
    // Three bytes fit neither a DWORD, which takes four, nor UTF-16 text, which takes two per
    // unit; the last call is refused for its type.
    EXPECT_EQ(ERROR_INVALID_PARAMETER, RegSetValueExW(cle, u"Entier", 0, REG_DWORD, binaire, 3));
    EXPECT_EQ(ERROR_INVALID_PARAMETER, RegSetValueExW(cle, u"Texte", 0, REG_SZ, binaire, 3));
    EXPECT_EQ(ERROR_INVALID_PARAMETER, RegSetValueExW(cle, u"X", 0, 99, binaire, 1));
    ASSERT_EQ(ERROR_SUCCESS, LireEntierRegistre(cle, u"Entier", entier));
    EXPECT_EQ(0xDEADBEEFu, entier);

    // Replacing a value changes its type and keeps its place.
    ASSERT_EQ(ERROR_SUCCESS, EcrireChaineRegistre(cle, u"Entier", u"7"));
    std::vector<String> noms;
    String nom;
    // Enumeration goes by index and stops at the first code other than success. The order seen is
    // that of creation, so Entier stays second after its type has changed.
    for (uint32_t i = 0; RegEnumValueW(cle, i, nom, &type) == ERROR_SUCCESS; ++i)
        noms.push_back(nom);
    EXPECT_EQ((std::vector<String>{u"Texte", u"Entier", u"Octets", u"Vide"}), noms);
    ASSERT_EQ(ERROR_SUCCESS, LireChaineRegistre(cle, u"Entier", texte));
    EXPECT_EQ(u"7", texte);

    EXPECT_EQ(ERROR_SUCCESS, RegDeleteValueW(cle, u"Octets"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteValueW(cle, u"Octets"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND,
              RegQueryValueExW(cle, u"Octets", nullptr, &type, nullptr, &taille));
}

TEST(Registre, SuppressionDesCles) {
    const String chemin = u"SOFTWARE\\Essais\\" + NomDuTest();
    TCle parent, enfant;
    ASSERT_EQ(ERROR_SUCCESS, Creer(HKEY_CURRENT_USER, chemin, parent));
    // One call creates both levels, and the handle received is that of the deepest key,
    // PetitEnfant.
    ASSERT_EQ(ERROR_SUCCESS, Creer(parent, u"Enfant\\PetitEnfant", enfant));
    ASSERT_EQ(ERROR_SUCCESS, EcrireEntierRegistre(enfant, u"V", 1));
    String nom;
    ASSERT_EQ(ERROR_SUCCESS, RegEnumKeyExW(parent, 0, nom));
    EXPECT_EQ(u"Enfant", nom);
    // Only direct children are listed: PetitEnfant lies one level lower, so index 1 is already
    // past the end.
    EXPECT_EQ(ERROR_NO_MORE_ITEMS, RegEnumKeyExW(parent, 1, nom));

    // A key with sub-keys stays, as on the platform.
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteKeyW(parent, u"Enfant"));
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteKeyW(parent, u"Enfant\\PetitEnfant"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteKeyW(parent, u"Enfant\\PetitEnfant"));
    uint32_t valeur = 0;
    // The handle was opened before the deletion and is still held. Reads and writes through it
    // report a deleted key rather than a missing value.
    EXPECT_EQ(ERROR_KEY_DELETED, LireEntierRegistre(enfant, u"V", valeur));
    EXPECT_EQ(ERROR_KEY_DELETED, EcrireEntierRegistre(enfant, u"V", 2));
    // With its only child gone, the key that was refused above can now be deleted.
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteKeyW(parent, u"Enfant"));
    TCle absente;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExW(parent, u"Enfant", 0, KEY_READ, &absente));
    EXPECT_EQ(nullptr, absente.h);
    // A new key of the same name does not bring the old values back.
    TCle recree;
    ASSERT_EQ(ERROR_SUCCESS, Creer(parent, u"Enfant\\PetitEnfant", recree));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, LireEntierRegistre(recree, u"V", valeur));
    // An empty path names the root of the hive itself, which cannot be deleted.
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteKeyW(HKEY_CURRENT_USER, u""));
}

TEST(Registre, NomsComparesSansCasse) {
    const String chemin = u"Software\\Essais\\" + NomDuTest() + u"\\Éditeur Ça";
    TCle cle;
    ASSERT_EQ(ERROR_SUCCESS, Creer(HKEY_CURRENT_USER, chemin, cle));
    ASSERT_EQ(ERROR_SUCCESS, EcrireChaineRegistre(cle, u"Clé", u"un"));

    // The variants change the case of accented letters too, so a comparison that folds only ASCII
    // would fail here.
    for (const String& variante : {u"SOFTWARE\\ESSAIS\\" + NomDuTest() + u"\\ÉDITEUR ÇA",
                                   u"software\\essais\\" + NomDuTest() + u"\\éditeur ça"}) {
        TCle autre;
        ASSERT_EQ(ERROR_SUCCESS,
                  RegOpenKeyExW(HKEY_CURRENT_USER, variante, 0, KEY_ALL_ACCESS, &autre));
        String texte;
        ASSERT_EQ(ERROR_SUCCESS, LireChaineRegistre(autre, u"CLÉ", texte));
        EXPECT_EQ(u"un", texte);
    }
    // The names keep the case they were created with, a write under another case included.
    ASSERT_EQ(ERROR_SUCCESS, EcrireChaineRegistre(cle, u"clé", u"deux"));
    String nom;
    ASSERT_EQ(ERROR_SUCCESS, RegEnumValueW(cle, 0, nom));
    EXPECT_EQ(u"Clé", nom);
    // No second entry: writing under another case replaced the value instead of adding one beside
    // it.
    EXPECT_EQ(ERROR_NO_MORE_ITEMS, RegEnumValueW(cle, 1, nom));
    TCle parent;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\ESSAIS\\" + NomDuTest(),
                                           0, KEY_READ, &parent));
    ASSERT_EQ(ERROR_SUCCESS, RegEnumKeyExW(parent, 0, nom));
    EXPECT_EQ(u"Éditeur Ça", nom);
    // Distinct names stay distinct.
    String texte;
    // Only case is ignored, not accents: e and é make two different names.
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, LireChaineRegistre(cle, u"Cle", texte));
}

TEST(Registre, CheminsEtDroitsDesCles) {
    TCle cle;
    // Each of these paths has an empty component: at the start, in the middle, or alone. The
    // single trailing backslash accepted in the first test is a different case.
    for (const Char* chemin : {u"\\SOFTWARE", u"SOFTWARE\\\\Essais", u"\\"})
        EXPECT_EQ(ERROR_BAD_PATHNAME, Creer(HKEY_CURRENT_USER, chemin, cle)) << EnUtf8(chemin);
    EXPECT_EQ(ERROR_INVALID_HANDLE, RegOpenKeyExW(nullptr, u"A", 0, KEY_READ, &cle));

    const String chemin = u"SOFTWARE\\Essais\\" + NomDuTest();
    ASSERT_EQ(ERROR_SUCCESS, Creer(HKEY_CURRENT_USER, chemin, cle));
    ASSERT_EQ(ERROR_SUCCESS, EcrireEntierRegistre(cle, u"V", 3));
    // A handle opened for reading cannot write, nor create below it.
    TCle lecture, dessous;
    // The rights come from how this handle was opened, not from the key: cle, open on the same
    // key, can still write.
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, chemin, 0, KEY_READ, &lecture));
    EXPECT_EQ(ERROR_ACCESS_DENIED, EcrireEntierRegistre(lecture, u"V", 4));
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteValueW(lecture, u"V"));
    EXPECT_EQ(ERROR_ACCESS_DENIED, Creer(lecture, u"Dessous", dessous));
    uint32_t valeur = 0;
    ASSERT_EQ(ERROR_SUCCESS, LireEntierRegistre(lecture, u"V", valeur));
    EXPECT_EQ(3u, valeur);
    // An empty path opens the key itself again.
    TCle memeCle;
    // KEY_QUERY_VALUE alone is enough to read a value.
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(lecture, u"", 0, KEY_QUERY_VALUE, &memeCle));
    ASSERT_EQ(ERROR_SUCCESS, LireEntierRegistre(memeCle, u"V", valeur));
}

TEST(Registre, RucheSansFichierLueVideEtSuivantXdg) {
    const std::string dossier = essais::DossierEssai() + "/config-" + EnUtf8(NomDuTest());
    // The folder does not exist yet, so the user's hive has no file until something is written to
    // it.
    TVariable xdg("XDG_CONFIG_HOME", dossier);
    const String fichier = FichierRegistre(HKEY_CURRENT_USER);
    EXPECT_EQ(DeUtf8(dossier) + u"/vellary/registre/HKCU.sqlite", fichier);
    // The machine hive stays under the test folder's machine directory, whatever XDG_CONFIG_HOME
    // says.
    EXPECT_EQ(DeUtf8(essais::DossierEssai()) + u"/machine/registre/HKLM.sqlite",
              FichierRegistre(HKEY_LOCAL_MACHINE));

    // Reading a hive that was never written makes no file.
    TCle cle;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND,
              RegOpenKeyExW(HKEY_CURRENT_USER, u"SOFTWARE", 0, KEY_READ, &cle));
    uint32_t valeur = 0;
    // A predefined root can be used directly as a handle, without being opened first. With no file
    // behind it, it acts as an empty key.
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, LireEntierRegistre(HKEY_CURRENT_USER, u"V", valeur));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteValueW(HKEY_CURRENT_USER, u"V"));
    String nom;
    EXPECT_EQ(ERROR_NO_MORE_ITEMS, RegEnumKeyExW(HKEY_CURRENT_USER, 0, nom));
    EXPECT_FALSE(fs::exists(EnUtf8(fichier)));

    // The first write creates the file, along with the folders leading to it.
    ASSERT_EQ(ERROR_SUCCESS, EcrireEntierRegistre(HKEY_CURRENT_USER, u"V", 5));
    EXPECT_TRUE(fs::exists(EnUtf8(fichier)));
    ASSERT_EQ(ERROR_SUCCESS, LireEntierRegistre(HKEY_CURRENT_USER, u"V", valeur));
    EXPECT_EQ(5u, valeur);
}

TEST(Registre, UneAutreConnexionVoitLesEcrituresDuJournalWal) {
    const String chemin = u"SOFTWARE\\Essais\\" + NomDuTest();
    TCle cle;
    ASSERT_EQ(ERROR_SUCCESS, Creer(HKEY_LOCAL_MACHINE, chemin, cle));
    ASSERT_EQ(ERROR_SUCCESS, EcrireEntierRegistre(cle, u"V", 42));

    sqlite3* base = nullptr;
    // This second, read-only connection opens the file while cle is still held, so it must find
    // the value even if that value is still only in the write-ahead log.
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(EnUtf8(FichierRegistre(HKEY_LOCAL_MACHINE)).c_str(), &base,
                                         SQLITE_OPEN_READONLY, nullptr));
    sqlite3_stmt* requete = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(base, "PRAGMA journal_mode", -1, &requete, nullptr));
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(requete));
    EXPECT_STREQ("wal", reinterpret_cast<const char*>(sqlite3_column_text(requete, 0)));
    sqlite3_finalize(requete);
    ASSERT_EQ(SQLITE_OK,
              sqlite3_prepare_v2(base, "SELECT count(*) FROM valeurs WHERE nom = 'V' AND type = 4",
                                 -1, &requete, nullptr));
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(requete));
    // The query covers the whole machine hive, not just this test's key, so other values named V
    // may add to the count.
    EXPECT_GE(sqlite3_column_int(requete, 0), 1);
    sqlite3_finalize(requete);
    sqlite3_close(base);
}

TEST(Registre, DeuxProcessusEcriventEnMemeTemps) {
    const String chemin = u"SOFTWARE\\Essais\\" + NomDuTest();
    constexpr int kEcritures = 150;
    // ASSERT macros return from the enclosing function, so the lambda must return void, and a
    // failure leaves only the lambda.
    const auto ecrire = [&](const String& APrefixe) {
        TCle cle;
        ASSERT_EQ(ERROR_SUCCESS, Creer(HKEY_LOCAL_MACHINE, chemin, cle));
        for (int i = 0; i < kEcritures; ++i) {
            ASSERT_EQ(ERROR_SUCCESS, EcrireEntierRegistre(cle, APrefixe + IntToStr(i), i));
            // Both processes create keys below the same new parent.
            TCle sous;
            ASSERT_EQ(ERROR_SUCCESS, Creer(cle, u"Commun\\" + APrefixe, sous));
        }
    };
    // The same test body runs in both processes. The child does its writes and leaves; only the
    // parent goes on to count.
    if (essais::RoleEnfant() == "ecrivain") {
        ecrire(u"enfant");
        return;
    }
    // The child is started before the parent's own writes so that the two overlap, and is waited
    // for before anything is counted.
    essais::TProcessusEnfant enfant("ecrivain");
    ecrire(u"parent");
    ASSERT_EQ(0, enfant.Attendre());

    TCle cle;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_LOCAL_MACHINE, chemin, 0, KEY_READ, &cle));
    int nombre = 0;
    String nom;
    while (RegEnumValueW(cle, static_cast<uint32_t>(nombre), nom) == ERROR_SUCCESS)
        ++nombre;
    // 150 values from each side make 300. A smaller number would mean that one process had lost or
    // overwritten the other's work.
    EXPECT_EQ(2 * kEcritures, nombre);
    for (const Char* prefixe : {u"parent", u"enfant"}) {
        uint32_t valeur = 0;
        // The last index written is 149, and its value is also 149, under each prefix.
        ASSERT_EQ(ERROR_SUCCESS,
                  LireEntierRegistre(cle, prefixe + IntToStr(kEcritures - 1), valeur));
        EXPECT_EQ(static_cast<uint32_t>(kEcritures - 1), valeur);
    }
    TCle commun;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(cle, u"Commun", 0, KEY_READ, &commun));
    // Index 1 exists and index 2 does not: exactly two children, one per process, below a single
    // shared parent.
    EXPECT_EQ(ERROR_SUCCESS, RegEnumKeyExW(commun, 1, nom));
    EXPECT_EQ(ERROR_NO_MORE_ITEMS, RegEnumKeyExW(commun, 2, nom));
}

TEST(Registre, RucheEnLectureSeuleRefuseLEcriture) {
    if (geteuid() == 0) GTEST_SKIP() << "root écrit même un fichier en lecture seule";
    const std::string dossier = essais::DossierEssai() + "/config-" + EnUtf8(NomDuTest());
    TVariable xdg("XDG_CONFIG_HOME", dossier);
    ASSERT_EQ(ERROR_SUCCESS, EcrireEntierRegistre(HKEY_CURRENT_USER, u"V", 1));
    {
        TCle cle;
        ASSERT_EQ(ERROR_SUCCESS, Creer(HKEY_CURRENT_USER, u"SOFTWARE\\Existante", cle));
    }
    // Permissions are checked when a file is opened, so a hive still open for writing would not
    // notice the chmod below.
    FermerRegistre();
    const std::string fichier = EnUtf8(FichierRegistre(HKEY_CURRENT_USER));
    ASSERT_EQ(0, chmod(fichier.c_str(), 0444));

    // Reading still works; asking for write access is refused.
    uint32_t valeur = 0;
    ASSERT_EQ(ERROR_SUCCESS, LireEntierRegistre(HKEY_CURRENT_USER, u"V", valeur));
    EXPECT_EQ(1u, valeur);
    TCle lecture, ecriture, nouvelle;
    EXPECT_EQ(ERROR_SUCCESS,
              RegOpenKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\Existante", 0, KEY_READ, &lecture));
    EXPECT_EQ(ERROR_ACCESS_DENIED,
              RegOpenKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\Existante", 0, KEY_WRITE, &ecriture));
    // Only KEY_READ is asked for, yet the call is refused, because creating the key would itself
    // write to the hive.
    EXPECT_EQ(ERROR_ACCESS_DENIED,
              RegCreateKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\Nouvelle", 0, KEY_READ, &nouvelle));
    EXPECT_EQ(ERROR_ACCESS_DENIED, EcrireEntierRegistre(HKEY_CURRENT_USER, u"V", 2));
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteValueW(HKEY_CURRENT_USER, u"V"));
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteKeyW(HKEY_CURRENT_USER, u"SOFTWARE\\Existante"));

    // Once the file may be written again, so may the hive.
    ASSERT_EQ(0, chmod(fichier.c_str(), 0644));
    // The write succeeds with no FermerRegistre since the chmod, so the earlier refusal must not
    // be remembered.
    EXPECT_EQ(ERROR_SUCCESS, EcrireEntierRegistre(HKEY_CURRENT_USER, u"V", 2));
    // Handles opened meanwhile stay valid: the hive is the same file.
    ASSERT_EQ(ERROR_SUCCESS, EcrireEntierRegistre(lecture, u"W", 3) == ERROR_ACCESS_DENIED
                                 ? ERROR_SUCCESS
                                 : ERROR_BADKEY);
    // lecture was opened with KEY_READ, so its write is refused even now that the file is
    // writable. Opening an empty path through it shows that the handle still works.
    TCle racine;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(lecture, u"", 0, KEY_READ, &racine));
    // The open hive belongs to this test's own folder, and XDG_CONFIG_HOME is about to be
    // restored.
    FermerRegistre();
}

TEST(Registre, DossierDocumentsDeLUtilisateur) {
    const std::string config = essais::DossierEssai() + "/config-" + EnUtf8(NomDuTest());
    TVariable xdg("XDG_CONFIG_HOME", config);
    const String maison = DeUtf8(std::getenv("HOME"));
    {
        // A relative path in the variable is not used; the result falls back to Documents under
        // the home folder.
        TVariable documents("XDG_DOCUMENTS_DIR", "relatif/ignoré");
        EXPECT_EQ(maison + u"/Documents", DossierDocumentsUtilisateur());
    }
    fs::create_directories(config);
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // the file is read. The content also tries a comment line, another folder's entry, leading
    // spaces and a $HOME to expand.
    std::ofstream(config + "/user-dirs.dirs") << "# xdg-user-dirs\n"
                                              << "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n"
                                              << "  XDG_DOCUMENTS_DIR=\"$HOME/Mes documents\"\n";
    EXPECT_EQ(maison + u"/Mes documents", DossierDocumentsUtilisateur());
    // Opening the stream again empties the file. The new answer shows that the file is read at
    // each call, and an absolute path is returned as written.
    std::ofstream(config + "/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n";
    EXPECT_EQ(u"/srv/docs", DossierDocumentsUtilisateur());
    EXPECT_EQ(DeUtf8(config), DossierConfigurationUtilisateur());
}
