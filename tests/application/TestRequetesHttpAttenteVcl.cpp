/*
 * Sends real requests to a small local server while the wait turns the application's message loop.
 * Executer blocks, so each test first plants a callback, by a posted call or a timer, which then
 * runs inside that call and observes the request, interrupts it or starts another. The fixture
 * holds the server and the wait for the whole test, while Requete builds a new session, client and
 * request each time.
 */
#include "application/AttenteApplicationVcl.h"
#include "foundation/services/ServiceKorva.h"
#include "http/client/ClientHttp.h"
#include "platform/rtl/Exceptions.h"
#include "platform/system/RequetesHttp.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Minuteries.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/Outils.h"
#include "tests/support/ServeurHttpEssai.h"

#include <gtest/gtest.h>

#include <filesystem>

// HTTP requests waiting through the windowed modes' wait: the message loop itself watches the
// session's sockets, and the request is driven on the main thread.

namespace {

// On Linux /proc/self/task has one entry for each thread of the process, so counting entries
// counts threads.
size_t NombreThreads() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

class RequeteAttenteVcl : public ::testing::Test {
protected:
    // The fixture's members are built before SetUp and destroyed after TearDown, so the server and
    // the wait exist before the application and outlast it.
    void SetUp() override { FApplication = Creer<TApplication>(nullptr); }
    void TearDown() override { FreeAndNil(FApplication); }

    // The pointer returned still belongs to FRequete: it is valid until the next call or a reset.
    TRequeteHttp* Requete(const String& AChemin) {
        TypeInfoCreationSessionClientsHttp info;
        info.InfoProxy.GenreConfig = plateforme::kSansProxy;
        FSession = std::make_unique<TSessionClientsHttp>(info);
        FClient = std::make_unique<TClientHttp>(FSession.get(), u"127.0.0.1", FServeur.Port());
        FRequete = std::make_unique<TRequeteHttp>(FClient.get(), FAttente.Get(), u"GET", AChemin,
                                                  false, false, u"HTTP/1.1");
        return FRequete.get();
    }

    TApplication* FApplication = nullptr;
    std::string FDossier = essais::SousDossierEssai("servi");
    essais::TServeurHttpEssai FServeur{FDossier};
    Ref<TAttenteApplicationVcl> FAttente =
        Ref<TAttenteApplicationVcl>(Creer<TAttenteApplicationVcl>());
    // Declaration order counts: members are destroyed in reverse, so the request goes before the
    // client it was built on, and the client before its session.
    std::unique_ptr<TSessionClientsHttp> FSession;
    std::unique_ptr<TClientHttp> FClient;
    std::unique_ptr<TRequeteHttp> FRequete;
};

// No thread and no polling timer: the loop sleeps until the sockets have something.
TEST_F(RequeteAttenteVcl, LaBoucleServitLaRequeteSansThread) {
    essais::EcrireFichier(FDossier + "/f.bin", std::string(300000, 'x'));
    TRequeteHttp* requete = Requete(u"/f.bin");
    // Counted once the server and the session are up, so the comparison shows what the wait itself
    // adds.
    const size_t threads = NombreThreads();
    size_t threadsPendant = 0;
    // Starts at 99 so that the 0 expected below has to come from the callback.
    uint32_t intervalle = 99;
    bool enAttente = false;
    // Runs when the loop next turns, which happens inside Executer: the values are those of a
    // request in progress.
    plateforme::PosterAppelThreadPrincipal([&] {
        threadsPendant = NombreThreads();
        intervalle = FAttente->IntervalleReveil();
        enAttente = FAttente->EstEnAttente();
    });
    requete->Executer({}, u"", true, 0);
    EXPECT_TRUE(enAttente);
    EXPECT_EQ(threadsPendant, threads);
    EXPECT_EQ(intervalle, 0u);
    EXPECT_EQ(requete->StatutReponse(), u"200");
    EXPECT_EQ(requete->Reponse().size(), 300000u);
}

// Interrupted from a handler the loop runs while the request waits (a window that closes),
// or by the application's stop.
TEST_F(RequeteAttenteVcl, InterruptionEtArretDeLApplication) {
    essais::EcrireFichier(FDossier + "/lent.bin", "x");
    essais::EcrireFichier(FDossier + "/lent.bin.lent", "");
    // The order counts: Terminate acts on the application both rounds share, so the plain
    // interruption has to come first.
    for (const bool arret : {false, true}) {
        SCOPED_TRACE(arret);
        TRequeteHttp* requete = Requete(u"/lent.bin");
        // The server keeps its list across rounds, so the second one has to wait for the count to
        // grow, not merely for a request to be there.
        const size_t vues = FServeur.Requetes().size();
        TTimer minuterie(nullptr);
        minuterie.SetInterval(10);
        // Fires every 10 ms but does nothing until the server has seen the request; the
        // interruption therefore reaches a request already sent. Both causes end in EAbort, and
        // the message tells them apart.
        minuterie.SetOnTimer([&](TObject*) {
            if (FServeur.Requetes().size() == vues) return;
            minuterie.SetEnabled(false);
            if (arret)
                Application->Terminate();
            else
                requete->Interrompre();
        });
        EXPECT_EQ(essais::MessageDeClasse<EAbort>([&] { requete->Executer({}, u"", true, 0); }),
                  arret ? String(RS_ArretApplication) : u"La requête HTTP a été interrompue.");
        // Released before the next round replaces the session and the client it was built on.
        FRequete.reset();
    }
}

// A request of the same session started by a handler while another waits shares its watch;
// both move.
TEST_F(RequeteAttenteVcl, UneRequeteImbriqueeDeLaMemeSession) {
    essais::EcrireFichier(FDossier + "/f.bin", "contenu");
    essais::EcrireFichier(FDossier + "/lent.bin", "x");
    essais::EcrireFichier(FDossier + "/lent.bin.lent", "");
    TRequeteHttp* exterieure = Requete(u"/lent.bin");
    String statut;
    std::vector<uint8_t> corps;
    TTimer minuterie(nullptr);
    minuterie.SetInterval(10);
    minuterie.SetOnTimer([&](TObject*) {
        // The server is new for this test, so an empty list is enough to tell that the outer
        // request has not arrived yet.
        if (FServeur.Requetes().empty()) return;
        // Must come before the inner request: its Executer turns the loop again, and a timer still
        // running would enter this handler a second time.
        minuterie.SetEnabled(false);
        TRequeteHttp interieure(FClient.get(), FAttente.Get(), u"GET", u"/f.bin", false, false,
                                u"HTTP/1.1");
        interieure.Executer({}, u"", true, 0);
        // Copied out because the inner request ends with the handler, before the checks are made.
        statut = interieure.StatutReponse();
        corps = interieure.Reponse();
        // Ends the slow outer request once the inner one is complete, which also shows that the
        // outer one was still waiting.
        exterieure->Interrompre();
    });
    EXPECT_EQ(essais::MessageDeClasse<EAbort>([&] { exterieure->Executer({}, u"", true, 0); }),
              u"La requête HTTP a été interrompue.");
    EXPECT_EQ(statut, u"200");
    EXPECT_EQ(std::string(corps.begin(), corps.end()), "contenu");
}

} // namespace
