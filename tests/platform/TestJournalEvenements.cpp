#include "platform/system/JournalEvenements.h"

#include "platform/rtl/ErreursSysteme.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <grp.h>
#include <unistd.h>

using namespace plateforme;

namespace {

class JournalEvenements : public ::testing::Test {
protected:
    void SetUp() override { setenv("KT_JOURNAL_EVENEMENTS_FICHIER", "1", 1); }
    void TearDown() override { unsetenv("KT_JOURNAL_EVENEMENTS_FICHIER"); }

    static std::vector<TEntreeJournalEvenements> EntreesDe(const String& ASource) {
        std::vector<TEntreeJournalEvenements> resultat;
        for (auto& entree : LireJournalEvenementsFichier())
            if (entree.Source == ASource) resultat.push_back(entree);
        return resultat;
    }
};

} // namespace

TEST_F(JournalEvenements, EntreesRelues) {
    TSourceEvenements* source = EnregistrerSourceEvenements(u"Relu 2026");
    ASSERT_NE(source, nullptr);
    // Separators and line breaks of the message survive the one-line form.
    const String message = u"Échec\tde la sauvegarde\r\nligne 2 \\ fin";
    EXPECT_TRUE(SignalerEvenement(source, EVENTLOG_ERROR_TYPE, 3, 1001, message));
    EXPECT_TRUE(SignalerEvenement(source, EVENTLOG_AUDIT_FAILURE, 0, 7, u""));
    DesenregistrerSourceEvenements(source);

    const auto entrees = EntreesDe(u"Relu 2026");
    ASSERT_EQ(entrees.size(), 2u);
    EXPECT_EQ(entrees[0].Type, EVENTLOG_ERROR_TYPE);
    EXPECT_EQ(entrees[0].Categorie, 3);
    EXPECT_EQ(entrees[0].IdMessage, 1001u);
    EXPECT_EQ(entrees[0].Message, message);
    EXPECT_EQ(entrees[1].Type, EVENTLOG_AUDIT_FAILURE);
    EXPECT_EQ(entrees[1].IdMessage, 7u);
    EXPECT_EQ(entrees[1].Message, u"");
    EXPECT_NE(FichierJournalEvenements().find(u"/journal/evenements.log"), String::npos);
}

TEST_F(JournalEvenements, SourceSansNomRefusee) {
    EXPECT_EQ(EnregistrerSourceEvenements(u""), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(SignalerEvenement(nullptr, EVENTLOG_INFORMATION_TYPE, 0, 0, u"x"));
}

TEST_F(JournalEvenements, SansInterrupteurPasDeFichier) {
    unsetenv("KT_JOURNAL_EVENEMENTS_FICHIER");
    EXPECT_EQ(FichierJournalEvenements(), u"");
    EXPECT_TRUE(LireJournalEvenementsFichier().empty());
}

TEST_F(JournalEvenements, LigneAbimeeIgnoree) {
    TSourceEvenements* source = EnregistrerSourceEvenements(u"Abime");
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(SignalerEvenement(source, EVENTLOG_WARNING_TYPE, 1, 2, u"avant"));
    std::ofstream(EnUtf8(FichierJournalEvenements()), std::ios::app)
        << "Abime\tx\t1\t2\tcasse\nAbime\t4\n";
    EXPECT_TRUE(SignalerEvenement(source, EVENTLOG_WARNING_TYPE, 1, 2, u"après"));
    DesenregistrerSourceEvenements(source);
    const auto entrees = EntreesDe(u"Abime");
    ASSERT_EQ(entrees.size(), 2u);
    EXPECT_EQ(entrees[0].Message, u"avant");
    EXPECT_EQ(entrees[1].Message, u"après");
}

TEST(JournalEvenementsGroupe, MembreDuGroupeEffectif) {
    group* groupe = getgrgid(getegid());
    ASSERT_NE(groupe, nullptr);
    bool membre = false;
    ASSERT_TRUE(EffectifEstMembreGroupe(DeUtf8(groupe->gr_name), membre));
    EXPECT_TRUE(membre);

    ASSERT_TRUE(EffectifEstMembreGroupe(u"groupe-inexistant-kt", membre));
    EXPECT_EQ(membre, geteuid() == 0);
}
