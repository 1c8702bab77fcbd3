#include "foundation/tracing/EventLogger.h"

#include "foundation/system/ExceptionSysteme.h"
#include "platform/system/JournalEvenements.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <grp.h>
#include <unistd.h>

using namespace plateforme;

TEST(EventLogger, NomDeLaSource) {
    const struct {
        const char16_t* Chemin;
        const char16_t* Attendu;
    } cas[] = {
        {u"C:\\Prog\\Serveur.exe", u"Serveur 2026"},
        {u"/opt/vellary/bin/console", u"console 2026"},
        {u"Serveur.v2.exe", u"Serveur.v2 2026"},
    };
    for (const auto& c : cas) {
        TEventLogger journal(c.Chemin, u"2026");
        EXPECT_EQ(journal.NomSource(), c.Attendu);
        EXPECT_FALSE(journal.SourceEnregistree());
    }
}

TEST(EventLogger, ChaqueTypeDEntree) {
    setenv("KT_JOURNAL_EVENEMENTS_FICHIER", "1", 1);
    {
        TEventLogger journal(u"C:\\Prog\\Types.exe", u"2026");
        journal.EcrireMessageErreur(u"erreur", 1, 2);
        EXPECT_TRUE(journal.SourceEnregistree());
        journal.EcrireMessageAvertissement(u"avertissement", 3, 4);
        journal.EcrireMessageInformation(u"information", 5, 6);
        journal.EcrireMessageSuccesSecurite(u"succès", 7, 8);
        journal.EcrireMessageEchecSecurite(u"échec", 9, 10);
    }
    std::vector<TEntreeJournalEvenements> entrees;
    for (auto& entree : LireJournalEvenementsFichier())
        if (entree.Source == u"Types 2026") entrees.push_back(entree);
    unsetenv("KT_JOURNAL_EVENEMENTS_FICHIER");

    const struct {
        uint16_t Type;
        const char16_t* Message;
    } attendus[] = {{EVENTLOG_ERROR_TYPE, u"erreur"},
                    {EVENTLOG_WARNING_TYPE, u"avertissement"},
                    {EVENTLOG_INFORMATION_TYPE, u"information"},
                    {EVENTLOG_AUDIT_SUCCESS, u"succès"},
                    {EVENTLOG_AUDIT_FAILURE, u"échec"}};
    ASSERT_EQ(entrees.size(), std::size(attendus));
    for (size_t i = 0; i < entrees.size(); ++i) {
        EXPECT_EQ(entrees[i].Type, attendus[i].Type);
        EXPECT_EQ(entrees[i].Message, attendus[i].Message);
        EXPECT_EQ(entrees[i].IdMessage, 2 * i + 1);
        EXPECT_EQ(entrees[i].Categorie, 2 * i + 2);
    }
}

TEST(EventLogger, GroupeAdministrateursParParametre) {
    group* groupe = getgrgid(getegid());
    ASSERT_NE(groupe, nullptr);
    setenv("KT_GROUPE_ADMINISTRATEURS", groupe->gr_name, 1);
    EXPECT_TRUE(EstMembreGroupeAdministrateurs());
    setenv("KT_GROUPE_ADMINISTRATEURS", "groupe-inexistant-kt", 1);
    EXPECT_EQ(EstMembreGroupeAdministrateurs(), geteuid() == 0);
    unsetenv("KT_GROUPE_ADMINISTRATEURS");
    EXPECT_EQ(EventLogger::NomGroupeAdministrateurs(), u"sudo");
}
