#include "serialization/tracing/JournalHttpPeriodiqueSimple.h"

#include "platform/rtl/Chaines.h"
#include "platform/rtl/DateHeure.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class JournalPeriodique : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dossier_ = essais::DossierEssai() + "/journal-" + test->name();
        fs::remove_all(dossier_);
    }

    // A journal whose clock the test sets; kept alive by its interface.
    TJournalHttpPeriodiqueSimple* Creer(bool AQuotidien, uint8_t AModeDate,
                                        uint32_t ATailleMaxMo = 0,
                                        const String& ASuffixe = String()) {
        auto* journal = ::Creer<TJournalHttpPeriodiqueSimple>(
            u"Essai", plateforme::DeUtf8(dossier_ + "/*.log"), AQuotidien, AModeDate, true,
            ATailleMaxMo, 7, ASuffixe);
        reference_ = journal;
        journal->SetHorloge(
            {[this] { return maintenant_; }, [this](TDateTime) { return decalage_; }});
        return journal;
    }
    void Heure(int AAnnee, int AMois, int AJour, int AH, int AMin, int AS, int AMs) {
        maintenant_ = plateforme::DateTimeDepuisElements(AAnnee, AMois, AJour, AH, AMin, AS, AMs);
    }
    std::string Lire(const std::string& ANom, std::streamoff ADebut = 0) const {
        std::ifstream f(dossier_ + "/" + ANom, std::ios::binary);
        f.seekg(ADebut);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    void CreerFichier(const std::string& ANom, uintmax_t ATaille) const {
        fs::create_directories(dossier_);
        std::ofstream(dossier_ + "/" + ANom).close();
        fs::resize_file(dossier_ + "/" + ANom, ATaille);
    }
    std::vector<std::string> Noms() {
        std::vector<std::string> noms;
        for (const TypeInfosFichier& f : reference_->GetFichiers())
            noms.push_back(plateforme::EnUtf8(f.Nom));
        return noms;
    }

    std::string dossier_;
    TDateTime maintenant_;
    int decalage_ = 60;
    Ref<IAdministrationJournal> reference_;
};

TEST_F(JournalPeriodique, ModeTraceEteintNEcritRienEtLibereLeJSON) {
    TJournalHttpPeriodiqueSimple* journal = Creer(true, kModeDateIso8601);
    Heure(2026, 3, 5, 9, 4, 3, 7);
    journal->Tracer(u"rien");
    journal->TracerFormat(u"rien %d", {1});
    // The value is freed although it is not written (the sanitizer would see a leak).
    journal->TracerJSON(std::make_unique<TypeValeurJSON>(TypeValeurJSON{{"a", 1}}));
    EXPECT_FALSE(fs::exists(dossier_));
}

TEST_F(JournalPeriodique, LignesDateesOctetPourOctet) {
    TJournalHttpPeriodiqueSimple* journal = Creer(true, kModeDateIso8601, 0, u" (essai)");
    journal->SetEntete(u"Journal d'essai");
    Heure(2026, 3, 5, 9, 4, 3, 7);
    journal->SetModeTrace(true);
    journal->Indenter();
    journal->TracerFormat(u"Valeur %d", {42});
    journal->Desindenter();
    journal->TracerJSON(std::make_unique<TypeValeurJSON>(TypeValeurJSON{{"b", "\xC3\xA9"}}));
    journal->SetModeTrace(false);
    journal->Tracer(u"perdue");
    EXPECT_EQ(Lire("2026-03-05.log"),
              "Journal d'essai\r\n"
              "2026-03-05T09:04:03.007+01:00 : Trace activée (essai)\r\n"
              "2026-03-05T09:04:03.007+01:00 :   Valeur 42\r\n"
              "2026-03-05T09:04:03.007+01:00 : {\"b\":\"é\"}\r\n"
              "2026-03-05T09:04:03.007+01:00 : Trace désactivée (essai)\r\n");
}

TEST_F(JournalPeriodique, ModesDeDateEtFichiersMensuels) {
    TJournalHttpPeriodiqueSimple* locale = Creer(false, kModeDateLocale);
    Heure(2026, 12, 31, 23, 59, 58, 999);
    locale->SetModeTrace(true);
    EXPECT_EQ(Lire("2026-12.log"), "31/12/2026 23:59:58:999 : Trace activée\r\n");
    EXPECT_EQ(locale->GetNomFichierCourant(), plateforme::DeUtf8(dossier_ + "/2026-12.log"));

    TJournalHttpPeriodiqueSimple* sansDate = Creer(true, kModeDateAucune);
    sansDate->SetModeTrace(true);
    sansDate->Indenter();
    sansDate->Tracer(u"x");
    EXPECT_EQ(Lire("2026-12-31.log"), "Trace activée\r\n  x\r\n");
}

TEST(DateIso8601, DecalageOuZ) {
    const TDateTime t = plateforme::DateTimeDepuisElements(2026, 3, 5, 7, 8, 9, 10);
    const struct {
        int decalage;
        const char16_t* attendu;
    } cas[] = {
        {0, u"2026-03-05T07:08:09.010Z"},
        {120, u"2026-03-05T07:08:09.010+02:00"},
        {-210, u"2026-03-05T07:08:09.010-03:30"},
        {345, u"2026-03-05T07:08:09.010+05:45"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TJournalHttpPeriodiqueSimple::DateIso8601(t, c.decalage), c.attendu)
            << c.decalage;
}

TEST_F(JournalPeriodique, ApresMinuitNouveauFichierEtPurge) {
    // 4 MB a day: with 10 MB, the walk from the newest keeps 04 and 03 (8 MB) and
    // deletes 02, which crosses the limit, and 01.
    for (const char* nom : {"2026-03-01.log", "2026-03-02.log", "2026-03-03.log", "2026-03-04.log"})
        CreerFichier(nom, 4u * 1048576u);
    CreerFichier("autre.txt", 50u * 1048576u);
    fs::create_directories(dossier_ + "/dossier.log");
    TJournalHttpPeriodiqueSimple* journal = Creer(true, kModeDateIso8601, 10);
    decalage_ = 0;
    Heure(2026, 3, 4, 23, 59, 59, 999);
    journal->SetModeTrace(true);
    EXPECT_EQ(Noms().size(), 4u); // the day's file existed: no purge
    Heure(2026, 3, 5, 0, 0, 0, 0);
    journal->Tracer(u"minuit");
    EXPECT_EQ(Noms(),
              (std::vector<std::string>{"2026-03-03.log", "2026-03-04.log", "2026-03-05.log"}));
    EXPECT_TRUE(fs::exists(dossier_ + "/autre.txt"));
    EXPECT_EQ(Lire("2026-03-05.log"), "2026-03-05T00:00:00.000Z : minuit\r\n");
    EXPECT_EQ(Lire("2026-03-04.log", 4 * 1048576), "2026-03-04T23:59:59.999Z : Trace activée\r\n");
}

TEST_F(JournalPeriodique, UneLigneVaAuFichierDeSaDate) {
    TJournalHttpPeriodiqueSimple* journal = Creer(true, kModeDateIso8601);
    decalage_ = 0;
    // Every reading of the clock moves it on by one millisecond, across midnight.
    Heure(2026, 3, 4, 23, 59, 59, 999);
    journal->SetHorloge({[this] {
                             const TDateTime t = maintenant_;
                             maintenant_ = t + 1.0 / 86400000.0;
                             return t;
                         },
                         [](TDateTime) { return 0; }});
    journal->SetModeTrace(true);
    EXPECT_EQ(Lire("2026-03-04.log"), "2026-03-04T23:59:59.999Z : Trace activée\r\n");
    EXPECT_FALSE(fs::exists(dossier_ + "/2026-03-05.log"));
}

TEST_F(JournalPeriodique, SansLimiteAucunePurge) {
    CreerFichier("2026-03-01.log", 20u * 1048576u);
    TJournalHttpPeriodiqueSimple* journal = Creer(true, kModeDateAucune, 0);
    Heure(2026, 3, 5, 0, 0, 0, 0);
    journal->SetModeTrace(true);
    EXPECT_EQ(Noms(), (std::vector<std::string>{"2026-03-01.log", "2026-03-05.log"}));
}

TEST_F(JournalPeriodique, SupprimerLeFichierCourantLeFermeEtLeRecree) {
    TJournalHttpPeriodiqueSimple* journal = Creer(true, kModeDateAucune);
    journal->SetEntete(u"E");
    Heure(2026, 3, 5, 10, 0, 0, 0);
    journal->SetModeTrace(true);
    journal->SupprimerFichier(u"2026-03-05");
    EXPECT_FALSE(fs::exists(dossier_ + "/2026-03-05.log"));
    journal->Tracer(u"après");
    EXPECT_EQ(Lire("2026-03-05.log"), "E\r\naprès\r\n");
    // A missing file is ignored.
    journal->SupprimerFichier(u"1999-01-01");
}

TEST_F(JournalPeriodique, IndentationEtAccesseurs) {
    TJournalHttpPeriodiqueSimple* journal = Creer(true, kModeDateAucune);
    journal->Desindenter();
    EXPECT_EQ(journal->GetIndentation(), 0);
    journal->Indenter();
    journal->Indenter();
    journal->Desindenter();
    EXPECT_EQ(journal->GetIndentation(), 2);
    EXPECT_EQ(journal->GetNom(), u"Essai");
    EXPECT_EQ(journal->GetTypeContenu(), u"text/plain");
    EXPECT_EQ(journal->GetParametre(), 7);
    EXPECT_EQ(journal->GetNomFichier(u"x"), plateforme::DeUtf8(dossier_ + "/x.log"));
    EXPECT_FALSE(journal->GetModeTrace());
}

// A journal of the base class with the order by date.
class TJournalParDate : public TCustomJournal {
public:
    explicit TJournalParDate(const String& AModele)
        : TCustomJournal(u"ParDate", AModele, kOrdreFichiersParDate, true, 0, 0) {}
    String GetTypeContenu() override { return u"text/plain"; }

protected:
    void TracerLigne(const String& ATexte) override { EcrireLigne(ATexte); }
};

TEST_F(JournalPeriodique, ListeParDateEtModeleFixe) {
    CreerFichier("b.log", 1);
    CreerFichier("a.log", 2);
    const auto t = fs::last_write_time(dossier_ + "/a.log");
    fs::last_write_time(dossier_ + "/b.log", t - std::chrono::hours(1));
    auto* journal = ::Creer<TJournalParDate>(plateforme::DeUtf8(dossier_ + "/a.log"));
    Ref<IAdministrationJournal> reference(journal);
    std::vector<String> noms;
    for (const TypeInfosFichier& f : journal->GetFichiers())
        noms.push_back(f.Nom);
    EXPECT_EQ(noms, (std::vector<String>{u"b.log", u"a.log"}));
    // The base class writes into the template itself.
    journal->Tracer(u"z");
    EXPECT_EQ(Lire("a.log"), std::string(2, '\0') + "z\r\n");
}

} // namespace
