#include "foundation/tracing/Trace.h"

#include "platform/rtl/FluxFichier.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace plateforme;

namespace {

class Traceur : public ::testing::Test {
protected:
    void SetUp() override {
        Trace::DefinirHorloge([] { return DateTimeDepuisElements(2026, 3, 7, 9, 5, 4, 32); });
    }
    void TearDown() override { Trace::DefinirHorloge(nullptr); }

    static String Fichier(const char* ANom) {
        const fs::path chemin =
            fs::path(essais::DossierEssai()) /
            (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ANom);
        fs::remove(chemin);
        return DeUtf8(chemin.string());
    }
    static std::string Contenu(const String& AFichier) {
        return essais::LireFichier(EnUtf8(AFichier));
    }
    static std::string ContenuMemoire(TCustomTraceur& ATraceur) {
        auto* memoire = dynamic_cast<TMemoryStream*>(ATraceur.Stream());
        EXPECT_NE(memoire, nullptr);
        if (memoire == nullptr) return {};
        return std::string(reinterpret_cast<const char*>(memoire->Memory()),
                           static_cast<size_t>(memoire->Size()));
    }
};

} // namespace

TEST_F(Traceur, NouveauFichierNumeroteEtDate) {
    const String fichier = Fichier(".log");
    {
        TCustomTraceur traceur(fichier);
        traceur.SetAvecNumerosDeLigne(true);
        traceur.SetAvecDateEtHeure(true);
        EXPECT_EQ(traceur.TracerChaine(u"Début"), u"[     1 ] 07/03/26 09:05:04 | Début\r\n");
        traceur.TracerChaine(u"%s n°%d", {u"essai", 12});
    }
    EXPECT_EQ(Contenu(fichier), "\xEF\xBB\xBF[     1 ] 07/03/26 09:05:04 | D\xC3\xA9"
                                "but\r\n"
                                "[     2 ] 07/03/26 09:05:04 | essai n\xC2\xB0"
                                "12\r\n");

    // A later run appends, without a second byte-order mark, and counts from 1 again.
    {
        TCustomTraceur traceur(fichier);
        traceur.SetAvecNumerosDeLigne(true);
        traceur.TracerChaine(u"Suite");
    }
    const std::string contenu = Contenu(fichier);
    EXPECT_EQ(contenu.rfind("\xEF\xBB\xBF"), 0u);
    EXPECT_TRUE(contenu.ends_with("12\r\n[     1 ] Suite\r\n"));
}

TEST_F(Traceur, IndentationDesLignesDeSuite) {
    TCustomTraceur traceur;
    traceur.SetIndentation(2);
    EXPECT_EQ(traceur.TracerChaine(u"a\r\nb"), u"    a\r\n    b\r\n");
    traceur.SetTailleIndent(3);
    traceur.SetIndentation(1);
    traceur.SetAvecNumerosDeLigne(true);
    EXPECT_EQ(traceur.TracerChaine(u"c\r\n"), u"[     2 ]    c\r\n   \r\n");
    traceur.SetIndentation(0);
    EXPECT_EQ(traceur.TracerChaine(u"d\r\ne"), u"[     3 ] d\r\ne\r\n");
    EXPECT_EQ(ContenuMemoire(traceur), "\xEF\xBB\xBF    a\r\n    b\r\n[     2 ]    c\r\n   \r\n"
                                       "[     3 ] d\r\ne\r\n");
}

TEST_F(Traceur, BornesDesReglages) {
    TCustomTraceur traceur;
    const struct {
        int Donne, Garde;
    } tailles[] = {{0, 1}, {-4, 1}, {1, 1}, {8, 8}, {9, 8}, {5, 5}};
    for (const auto& c : tailles) {
        traceur.SetTailleIndent(c.Donne);
        EXPECT_EQ(traceur.TailleIndent(), c.Garde) << c.Donne;
    }
    traceur.SetIndentation(-1);
    EXPECT_EQ(traceur.Indentation(), 0);
}

TEST_F(Traceur, RienSansTexteOuInactif) {
    TCustomTraceur traceur;
    int appels = 0;
    traceur.SetOnTraceChangeEvent([&](TCustomTraceur*, const String&) { ++appels; });
    EXPECT_EQ(traceur.TracerChaine(u""), u"");
    traceur.SetActif(false);
    EXPECT_EQ(traceur.TracerChaine(u"caché"), u"");
    EXPECT_EQ(traceur.TracerAttribut(u"Port", u"25"), u"");
    EXPECT_EQ(traceur.LigneCourante(), 0);
    EXPECT_EQ(traceur.Stream()->Size(), 0);
    EXPECT_EQ(appels, 0);

    EXPECT_EQ(Trace::TracerChaine(nullptr, u"x"), u"");
    EXPECT_EQ(Trace::TracerAttribut(nullptr, u"Port", u"25"), u"");
    EXPECT_EQ(Trace::TracerDebutParagraphe(nullptr, 1, u"P"), u"");
    EXPECT_EQ(Trace::TracerFinParagraphe(nullptr, 1), u"");
}

TEST_F(Traceur, ParagraphesAttributsEtEvenement) {
    TCustomTraceur traceur;
    std::vector<String> vues;
    traceur.SetOnTraceChangeEvent([&](TCustomTraceur* emetteur, const String& ligne) {
        EXPECT_EQ(emetteur, &traceur);
        vues.push_back(ligne);
    });
    EXPECT_EQ(Trace::TracerDebutParagraphe(&traceur, 7, u"Serveur"), u"Serveur\r\n");
    EXPECT_EQ(traceur.Indentation(), 0);
    EXPECT_EQ(Trace::TracerAttribut(&traceur, u"Port", u"25"), u"Port = 25\r\n");
    EXPECT_EQ(Trace::TracerFinParagraphe(&traceur, 7), u"");
    EXPECT_EQ(vues, (std::vector<String>{u"Serveur\r\n", u"Port = 25\r\n"}));
    EXPECT_EQ(ContenuMemoire(traceur), "\xEF\xBB\xBFServeur\r\nPort = 25\r\n");
}

TEST_F(Traceur, FichierVerrouilleDonneUneTraceEnMemoire) {
    const String fichier = Fichier(".log");
    { TFileStream creation(fichier, fmCreate); }
    TFileStream autre(fichier, fmOpenWrite | fmShareExclusive);
    TCustomTraceur traceur(fichier);
    traceur.TracerChaine(u"en mémoire");
    EXPECT_EQ(ContenuMemoire(traceur), "\xEF\xBB\xBF"
                                       "en m\xC3\xA9moire\r\n");
    EXPECT_EQ(Contenu(fichier), "");
}

TEST_F(Traceur, FormatsDeDate) {
    const TDateTime moment = DateTimeDepuisElements(2009, 12, 31, 23, 0, 59, 5);
    EXPECT_EQ(Trace::FormaterDateCourte(moment), u"31/12/09 23:00:59");
    EXPECT_EQ(Trace::FormaterDateLongue(moment), u"31/12/2009 23:00:59:005");
}
