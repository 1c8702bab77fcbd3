/*
 * Checks launching, waiting for and terminating processes, splitting a Windows-style command line,
 * and handing paths and addresses to the desktop's opener. The fixture tests start a real child,
 * steer it through environment variables set before the launch, and read back the words it
 * recorded in fichier_. The address test swaps in a lambda launcher and collects the words in
 * memory instead.
 */
#include "platform/system/Processus.h"

#include "platform/rtl/ErreursSysteme.h"
#include "tests/support/EnfantEssai.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace plateforme;

namespace {

const String kEnfant = DeUtf8(KT_CHEMIN_ENFANT_ESSAI);

// Adds nothing to its base, which supplies fichier_; it only gives the suite its name.
class Processus : public essais::EssaiAvecEnfant {};

} // namespace

TEST_F(Processus, CodeDeSortieApresLaFin) {
    setenv("KT_ENFANT_CODE", "3", 1);
    HANDLE h = LancerProcessus(kEnfant, {}, u"", true);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(AttendreProcessus(h, INFINITE), WAIT_OBJECT_0);
    // Starts at 0 so that a call returning true without writing the code would fail the comparison
    // with 3.
    uint32_t code = 0;
    ASSERT_TRUE(CodeSortieProcessus(h, code));
    EXPECT_EQ(code, 3u);
    // Ended: terminating it changes nothing.
    EXPECT_TRUE(TerminerProcessus(h, 1460));
    ASSERT_TRUE(CodeSortieProcessus(h, code));
    EXPECT_EQ(code, 3u);
    EXPECT_TRUE(CloseHandle(h));
    // A zero timeout keeps this from blocking, and the error is read straight after, before
    // another call can replace it.
    EXPECT_EQ(AttendreProcessus(reinterpret_cast<HANDLE>(intptr_t{INT32_MAX}), 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(Processus, DelaiDepasseEtTerminaison) {
    setenv("KT_ENFANT_BLOQUER", "1", 1);
    HANDLE h = LancerProcessus(kEnfant, {}, u"", true);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(AttendreProcessus(h, 50), WAIT_TIMEOUT);
    uint32_t code = 0;
    ASSERT_TRUE(CodeSortieProcessus(h, code));
    EXPECT_EQ(code, STILL_ACTIVE);
    ASSERT_TRUE(TerminerProcessus(h, ERROR_TIMEOUT));
    // Wait before reading the code again: termination need not be complete when the call returns,
    // and the code could still read STILL_ACTIVE.
    EXPECT_EQ(AttendreProcessus(h, INFINITE), WAIT_OBJECT_0);
    ASSERT_TRUE(CodeSortieProcessus(h, code));
    EXPECT_EQ(code, ERROR_TIMEOUT);
    CloseHandle(h);
}

TEST_F(Processus, ProgrammeAbsent) {
    const String absent = DeUtf8(essais::SousDossierEssai("processus-vide")) + u"/absent";
    // A missing program must be reported by the launch itself, not later as a child's exit code.
    EXPECT_EQ(LancerProcessus(absent, {}, u"", true), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

// Blanks, quotes, backslashes and shell characters reach the child as they were given.
TEST_F(Processus, MotsTransmisTelsQuels) {
    // The empty word must survive as a word of its own. The last one is a single backslash, which
    // would escape the closing quote if it were simply wrapped in quotes.
    const std::vector<String> mots = {u"un mot", u"\"cité\"",     u"a\\\"b",
                                      u"",       u"$HOME;`id`|*", u"\\"};
    HANDLE h = LancerProcessus(kEnfant, mots, u"", true);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // The child must have ended before its record is read.
    ASSERT_EQ(AttendreProcessus(h, INFINITE), WAIT_OBJECT_0);
    CloseHandle(h);
    const auto lancements = essais::LancementsEnregistres(fichier_);
    ASSERT_EQ(lancements.size(), 1u);
    std::vector<std::string> attendus;
    for (const String& m : mots)
        attendus.push_back(EnUtf8(m));
    EXPECT_EQ(lancements[0], attendus);
}

TEST(DecouperLigneDeCommande, ReglesWindows) {
    struct Cas {
        const char16_t* Ligne;
        std::vector<String> Mots;
    };
    // Blanks split words only outside quotes, and an unclosed quote runs to the end. Before a
    // quote, each pair of backslashes gives one: two then a quote give one backslash and open
    // quoting, three then a quote give a backslash and a literal quote. Elsewhere backslashes stay
    // as they are. A doubled quote inside quotes gives one literal quote. The first word follows
    // the same rules as the others.
    const Cas cas[] = {
        {u"", {}},
        {u"  a \t b  ", {u"a", u"b"}},
        {u"\"C:\\Program Files\\App\\app.exe\" /x", {u"C:\\Program Files\\App\\app.exe", u"/x"}},
        {u"a\"b c\"d", {u"ab cd"}},
        {u"\"\" x", {u"", u"x"}},
        {u"a\\\\b", {u"a\\\\b"}},
        {u"a\\\"b", {u"a\"b"}},
        {u"a\\\\\"b c\"", {u"a\\b c"}},
        {u"a\\\\\\\"b", {u"a\\\"b"}},
        {u"\"a\"\"b\" c", {u"a\"b", u"c"}},
        {u"/select,\"/tmp/un dossier/f.txt\"", {u"/select,/tmp/un dossier/f.txt"}},
        {u"\"ouvert jusqu'au bout", {u"ouvert jusqu'au bout"}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(DecouperLigneDeCommande(c.Ligne), c.Mots) << EnUtf8(c.Ligne);
}

// The desktop's programs are replaced by the child: it records what it was given.
TEST_F(Processus, BureauRemplacable) {
    setenv("KT_LANCEUR_BUREAU", KT_CHEMIN_ENFANT_ESSAI, 1);
    EXPECT_EQ(ProgrammeOuvreurBureau(), std::string(KT_CHEMIN_ENFANT_ESSAI));
    const std::string dossier = essais::SousDossierEssai("un dossier");
    // For a file, the opener receives the parent folder; a path ending in a slash is passed whole.
    ASSERT_TRUE(AfficherDansGestionnaireFichiers(DeUtf8(dossier + "/f 1.txt")));
    // No handle comes back to wait on, so the record is polled. Waiting for each count before the
    // next launch keeps the indices below in order.
    ASSERT_TRUE(
        essais::AttendreQue([&] { return essais::LancementsEnregistres(fichier_).size() == 1; }));
    ASSERT_TRUE(AfficherDansGestionnaireFichiers(DeUtf8(dossier + "/")));
    ASSERT_TRUE(
        essais::AttendreQue([&] { return essais::LancementsEnregistres(fichier_).size() == 2; }));
    // This call does not filter: the space is accepted and stays within one word, whereas
    // OuvrirAdresseWeb refuses such an address.
    ASSERT_TRUE(OuvrirAvecBureau(u"https://exemple.invalid/a b"));
    ASSERT_TRUE(
        essais::AttendreQue([&] { return essais::LancementsEnregistres(fichier_).size() == 3; }));
    const auto lancements = essais::LancementsEnregistres(fichier_);
    EXPECT_EQ(lancements[0], std::vector<std::string>{dossier});
    EXPECT_EQ(lancements[1], std::vector<std::string>{dossier + "/"});
    EXPECT_EQ(lancements[2], std::vector<std::string>{"https://exemple.invalid/a b"});
}

// Only http and https addresses with a plain host, and mailto addresses, go to the opener,
// unchanged, as its one word; nothing else is ever made into an address. A web page's opener
// takes the http and https ones only.
TEST(AdresseWeb, SeulesLesAdressesWebValidesSontOuvertes) {
    std::vector<std::vector<std::string>> lancements;
    // The lambda holds a reference to the local list, so the previous launcher must be restored
    // before this test returns. The checks in between are non-fatal, so the restoring line is
    // still reached.
    const TLanceurBureau ancien = DefinirLanceurBureau(
        [&](const std::string& AProgramme, const std::vector<std::string>& AMots) {
            EXPECT_EQ(AProgramme, ProgrammeOuvreurBureau());
            lancements.push_back(AMots);
            return true;
        });
    const struct {
        const char16_t* Adresse;
        bool Ouverte;
        // Defaults to the member declared before it, so two-value rows expect the same answer from
        // both functions; the mailto rows override it.
        bool Page = Ouverte;
    } cas[] = {{u"https://exemple.fr/aide?page=2#haut", true},
               {u"HTTP://exemple.fr", true},
               {u"http://exemple.fr:8080/", true},
               {u"http://[2001:db8::1]/a", true},
               {u"mailto:secretariat@exemple.fr", true, false},
               {u"MAILTO:a@b.fr?subject=Bonjour", true, false},
               {u"http://", false},
               {u"http:///etc/passwd", false},
               {u"https://:80/", false},
               {u"http://exemple.fr:80a/", false},
               {u"http://banque.fr@autre.exemple/", false},
               {u"http://exemple.fr\\..\\x", false},
               {u"http://exemple.fr/a b", false},
               {u"https://exemple.fr/\nautre", false},
               {u"mailto:", false},
               {u"www.exemple.fr", false},
               {u"exemple.fr/aide", false},
               {u"/etc/passwd", false},
               {u"file:///etc/passwd", false},
               {u"javascript:alert(1)", false},
               {u"smb://serveur/partage", false},
               {u"ftp://exemple.fr/", false},
               {u"-h", false},
               {u"", false}};
    std::vector<std::vector<std::string>> attendus;
    for (const auto& c : cas) {
        EXPECT_EQ(c.Ouverte, AdresseOuvrableParBureau(c.Adresse)) << EnUtf8(c.Adresse);
        EXPECT_EQ(c.Ouverte, OuvrirAdresseWeb(c.Adresse)) << EnUtf8(c.Adresse);
        // Pushed in the order of the calls: an accepted http address appears twice, a mailto one
        // once, which makes ten entries for this table.
        if (c.Ouverte) attendus.push_back({EnUtf8(c.Adresse)});
        EXPECT_EQ(c.Page, OuvrirPageWeb(c.Adresse)) << EnUtf8(c.Adresse);
        if (c.Page) attendus.push_back({EnUtf8(c.Adresse)});
    }
    // Comparing whole lists also catches a refused address that was launched even though the call
    // returned false.
    EXPECT_EQ(attendus, lancements);
    DefinirLanceurBureau(ancien);
}
