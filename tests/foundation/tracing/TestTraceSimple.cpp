/*
 * Checks a trace object that writes lines to a log file while it is activated at a high enough
 * level. The fixture fixes the clock and gives each test a folder of its own, absent at the start,
 * so that whole file contents can be compared byte by byte. The tests go through the object's own
 * methods, then the forms that find a trace by name or take a pointer.
 */
#include "foundation/tracing/TraceSimple.h"

#include "foundation/tracing/Trace.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;
using namespace plateforme;

namespace {

class TraceSimpleEssai : public ::testing::Test {
protected:
    void SetUp() override {
        Trace::DefinirHorloge([] { return DateTimeDepuisElements(2026, 3, 7, 9, 5, 4, 32); });
        dossier_ = fs::path(essais::DossierEssai()) /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Lines left by an earlier run would break the comparisons of whole contents and the
        // checks that no file exists. The folder is not made again here: a test that needs it
        // creates it.
        fs::remove_all(dossier_);
    }
    void TearDown() override { Trace::DefinirHorloge(nullptr); }

    String Fichier(const char* ANom) const { return DeUtf8((dossier_ / ANom).string()); }
    static std::string Contenu(const String& AFichier) {
        return essais::LireFichier(EnUtf8(AFichier));
    }

    fs::path dossier_;
};

} // namespace

TEST_F(TraceSimpleEssai, TracesDeControleEtNiveaux) {
    // The folder and its missing parents are created by the first line.
    const String fichier = Fichier("a/b/TracesMaJ.log");
    // Held by pointer so that the trace can be destroyed before the file is read: reset() after
    // Desactiver must add no second control trace.
    auto trace = std::make_unique<TTraceSimple>(u"Controle", fichier, false, 3, true);
    trace->Tracer(u"avant", 1);
    EXPECT_FALSE(fs::exists(EnUtf8(fichier)));

    trace->Activer(1);
    trace->Tracer(u"niveau 2", 2);
    trace->Tracer(u"niveau 1", 1);
    trace->TracerSi(u"si faux", false, 1);
    trace->TracerSi(u"si vrai", true, 1);
    trace->Activer(1); // unchanged: no control trace
    trace->SetNiveauIndentation(2);
    trace->FormatterEtTracer(u"%s = %d", {u"Port", 25}, 1);
    trace->Desactiver();
    trace->Tracer(u"après", 1);
    trace.reset();
    // The literals are cut after some hexadecimal escapes because an escape takes every hex digit
    // that follows: the "e" of "activée" would otherwise become part of it.
    EXPECT_EQ(Contenu(fichier), "Trace activ\xC3\xA9"
                                "e (1).\r\nniveau 1\r\nsi vrai\r\n  Port = 25\r\n"
                                // The control traces are indented as any line.
                                "  Trace d\xC3\xA9sactiv\xC3\xA9"
                                "e.\r\n");
}

TEST_F(TraceSimpleEssai, JamaisActiveeNeLaisseRien) {
    const String fichier = Fichier("Rien.log");
    { TTraceSimple trace(u"Rien", fichier, true, 2, true); }
    // The braces above end the trace's life before this check, so the destructor is covered too.
    EXPECT_FALSE(fs::exists(EnUtf8(fichier)));
}

TEST_F(TraceSimpleEssai, LignesDateesSansControle) {
    const String fichier = Fichier("Datee.log");
    TTraceSimple trace(u"Datee", fichier, true, 2, false);
    trace.Activer(2);
    trace.SetNiveauIndentation(1);
    trace.Tracer(u"Échange", 2);
    trace.Desactiver();
    // Of the two spaces before the text, one belongs to the date prefix and the other is the
    // indentation of 1.
    EXPECT_EQ(Contenu(fichier), "07/03/2026 09:05:04:032 :  \xC3\x89"
                                "change\r\n");
}

TEST_F(TraceSimpleEssai, FormesParNom) {
    const String premier = Fichier("Premier.log");
    const String second = Fichier("Second.log");
    TTraceSimple trace1(u"TracesMaJ", premier, false, 1, false);
    TTraceSimple trace2(u"TracesMaJ", second, false, 1, false);
    // Two traces share this name: the first one made is found, so the calls by name below write to
    // premier and leave second without a file.
    EXPECT_EQ(TTraceSimple::Trouver(u"TracesMaJ"), &trace1);
    EXPECT_EQ(TTraceSimple::Trouver(u"tracesmaj"), nullptr);

    TTraceSimple::Activer(u"TracesMaJ", 1);
    TTraceSimple::Tracer(u"TracesMaJ", u"texte", 1);
    TTraceSimple::FormatterEtTracer(u"TracesMaJ", u"n°%d", {3}, 1);
    TTraceSimple::Tracer(u"Inconnue", u"perdu", 1);
    TTraceSimple::Activer(u"Inconnue", 1);
    EXPECT_EQ(Contenu(premier), "texte\r\nn\xC2\xB0"
                                "3\r\n");
    EXPECT_FALSE(fs::exists(EnUtf8(second)));

    // Absent traces do nothing.
    TraceSimple::Activer(nullptr, 1);
    TraceSimple::Tracer(nullptr, u"x", 1);
    TraceSimple::FormatterEtTracer(nullptr, u"%d", {1}, 1);
    TraceSimple::TracerSi(nullptr, u"x", true, 1);
    TraceSimple::Desactiver(nullptr);
}

TEST_F(TraceSimpleEssai, EcritureNeLeveJamais) {
    // The folder cannot be created under a file: the line is dropped silently.
    fs::create_directories(dossier_);
    // The temporary stream closes at the end of this statement, which leaves a plain file where
    // the trace's path needs a folder.
    std::ofstream(dossier_ / "fichier") << "x";
    TTraceSimple trace(u"Bloquee", Fichier("fichier/sous/Trace.log"), false, 1, true);
    EXPECT_NO_THROW(trace.Activer(1));
    EXPECT_NO_THROW(trace.Tracer(u"perdu", 1));
    // A bad format is only formatted when written, and then swallowed too.
    EXPECT_NO_THROW(trace.FormatterEtTracer(u"%d", {u"texte"}, 2));
    const String fichier = Fichier("Format.log");
    // Control traces are off here, otherwise Activer(1) would create the file and the last check
    // could not show that a failed formatting writes nothing.
    TTraceSimple autre(u"Format", fichier, false, 1, false);
    autre.Activer(1);
    EXPECT_NO_THROW(autre.FormatterEtTracer(u"%d", {u"texte"}, 1));
    EXPECT_FALSE(fs::exists(EnUtf8(fichier)));
}

TEST_F(TraceSimpleEssai, ActivationNegativePuisDesactivation) {
    const String fichier = Fichier("Negatif.log");
    TTraceSimple trace(u"Negatif", fichier, false, 1, true);
    // A negative level counts as a deactivation, so the control trace written is the one of
    // Desactiver, not "Trace activée".
    trace.Activer(-1);
    trace.Desactiver(); // below 1: no second control trace
    EXPECT_EQ(trace.NiveauActivation(), 0);
    EXPECT_EQ(Contenu(fichier), "Trace d\xC3\xA9sactiv\xC3\xA9"
                                "e.\r\n");
}

TEST_F(TraceSimpleEssai, FinalisationLibereLesTracesListees) {
    // The test does not delete these two traces: Finaliser destroys the ones still listed. The
    // second is activated, so its file begins with an activation line and only its end is
    // compared.
    new TTraceSimple(u"Orpheline1", Fichier("o1.log"), false, 1, false);
    (new TTraceSimple(u"Orpheline2", Fichier("o2.log"), false, 1, true))->Activer(1);
    TraceSimple::Finaliser();
    EXPECT_EQ(TTraceSimple::Trouver(u"Orpheline1"), nullptr);
    // Destroying a trace writes its control trace, as at its destruction.
    EXPECT_TRUE(Contenu(Fichier("o2.log"))
                    .ends_with("Trace d\xC3\xA9sactiv\xC3\xA9"
                               "e.\r\n"));
    // The list is made again on first use.
    TTraceSimple apres(u"Apres", Fichier("a.log"), false, 1, false);
    EXPECT_EQ(TTraceSimple::Trouver(u"Apres"), &apres);
}
