/*
 * Checks the event journal by writing through IJournalEvenements and reading the entries back from
 * the journal's file, then by opening its viewer. The fixture sets the environment variable for
 * the file journal before each test body and clears it afterwards, together with the variables
 * that replace the desktop launcher by a test child. What the child writes to its own file shows
 * which document the viewer was asked to open.
 */
#include "windows/JournalEvenements.h"

#include "foundation/tracing/EventLogger.h"
#include "platform/system/JournalEvenements.h"
#include "tests/serialization/parameters/DoublesApplication.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace plateforme;

namespace {

class JournalEvenementsWindows : public ::testing::Test {
protected:
    void SetUp() override { setenv("KT_JOURNAL_EVENEMENTS_FICHIER", "1", 1); }
    // The environment is shared by the whole process, so what one test sets would reach the next.
    // Unsetting a variable that was never set does nothing.
    void TearDown() override {
        unsetenv("KT_JOURNAL_EVENEMENTS_FICHIER");
        unsetenv("KT_LANCEUR_BUREAU");
        unsetenv("KT_ENFANT_FICHIER");
    }
};

} // namespace

TEST_F(JournalEvenementsWindows, EntreesEcrites) {
    Ref<IInformationApplication> information(Creer<TInformationEssai>());
    Ref<IJournalEvenements> ref(Creer<TJournalEvenementsWindows>(information.Get()));
    auto* journal = dynamic_cast<TJournalEvenementsWindows*>(ref.Get());
    // The test executable's name and the application's year.
    EXPECT_EQ(journal->Journal().NomSource(), u"tests_windows 2024");

    struct Cas {
        const char16_t* Categorie;
        const char16_t* Priorite;
        uint16_t Type;
        uint32_t Identifiant;
    };
    // Both texts are compared with their case. Category "Application" gives identifier 10, while
    // "application" and "Sécurité" give 1; priority "informations" is as unknown as "inconnue" and
    // falls back to the error type.
    const Cas cas[] = {
        {u"Application", u"Informations", EVENTLOG_INFORMATION_TYPE, 10},
        {u"application", u"Avertissement", EVENTLOG_WARNING_TYPE, 1},
        {u"Sécurité", u"SuccesSecurite", EVENTLOG_AUDIT_SUCCESS, 1},
        {u"Sécurité", u"EchecSecurite", EVENTLOG_AUDIT_FAILURE, 1},
        {u"Application", u"Anomalie", EVENTLOG_ERROR_TYPE, 10},
        {u"Application", u"inconnue", EVENTLOG_ERROR_TYPE, 10},
        {u"Application", u"informations", EVENTLOG_ERROR_TYPE, 10},
    };
    for (const Cas& c : cas)
        ref->EcrireEvenement(c.Categorie, c.Priorite, u"Titre", u"Détail");
    ref->EcrireEvenement(u"Application", u"Informations", u"", u"");

    std::vector<TEntreeJournalEvenements> entrees;
    // The file may hold entries from other sources. Filtering keeps the order of writing, so entry
    // i answers to case i.
    for (auto& e : LireJournalEvenementsFichier())
        if (e.Source == u"tests_windows 2024") entrees.push_back(e);
    // Seven cases plus the empty entry make 8. The test must stop here on another count, since the
    // loop below indexes by case.
    ASSERT_EQ(entrees.size(), std::size(cas) + 1);
    for (size_t i = 0; i < std::size(cas); ++i) {
        SCOPED_TRACE(EnUtf8(cas[i].Priorite));
        EXPECT_EQ(entrees[i].Type, cas[i].Type);
        EXPECT_EQ(entrees[i].IdMessage, cas[i].Identifiant);
        EXPECT_EQ(entrees[i].Categorie, 0);
        EXPECT_EQ(entrees[i].Message, String(cas[i].Categorie) + u"\r\nTitre\r\nDétail\r\n");
    }
    // Empty title and detail keep their line ends, so the message still has three lines.
    EXPECT_EQ(entrees.back().Message, u"Application\r\n\r\n\r\n");
}

// The viewer opens the journal's document through the desktop, here the test child.
TEST_F(JournalEvenementsWindows, Observateur) {
    const std::string fichier = essais::SousDossierEssai("enfant") + "/mots.bin";
    setenv("KT_ENFANT_FICHIER", fichier.c_str(), 1);
    setenv("KT_LANCEUR_BUREAU", KT_CHEMIN_ENFANT_ESSAI, 1);
    // A journal can also be created without application information.
    Ref<IJournalEvenements> journal(Creer<TJournalEvenementsWindows>(nullptr));
    journal->EcrireEvenement(u"Application", u"Informations", u"Titre", u"");
    EXPECT_TRUE(journal->AfficherObservateurEvenements());
    // The child is expected to record one argument, the journal's path, closed by a zero byte,
    // then a line feed.
    const std::string attendu = EnUtf8(FichierJournalEvenements()) + '\0' + '\n';
    // The child runs on its own after the launch returns, so its file is polled until it is
    // complete.
    EXPECT_TRUE(essais::AttendreQue([&] { return essais::LireFichier(fichier) == attendu; }));
}
