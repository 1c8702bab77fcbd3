/*
 * Exercises the application object and its message loop, along with the services around them:
 * calls posted from other threads, window messages, idling, exceptions, timers, window disabling
 * and module initialisation. Each test gets its own TApplication from the fixture, and those that
 * need the loop hang lambdas on its hooks and then drive it with Run, ProcessMessages or
 * HandleMessage. Run goes on until the application is terminated, so the call to Terminate has to
 * be arranged first, in a hook, a timer or a posted call. The lambdas capture the test's locals by
 * reference, which must therefore outlive the loop and the helper threads.
 */
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Modules.h"
#include "platform/rtl/Synchro.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Minuteries.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/Essais.h"
#include "tests/support/GardeBoucle.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using essais::TGardeBoucle;

class Forms : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        // Creating the object must also set the global Application; the last-error test checks the
        // reverse, that freeing it sets the global back to null.
        ASSERT_EQ(Application, app_);
    }
    // One test frees app_ itself, so this can run on a pointer that is already null.
    void TearDown() override { FreeAndNil(app_); }
    TApplication* app_ = nullptr;
};

} // namespace

TEST_F(Forms, BoucleJusquAuMessageQuitterEtCrochetUneFois) {
    TGardeBoucle garde;
    int crochets = 0;
    app_->CrochetMessageQuitter = [&] { ++crochets; };
    // The idle handler runs once the queue is empty. Terminating from inside it lets Run finish
    // the current turn and return.
    app_->OnIdle = [&](TObject* Sender, bool&) {
        EXPECT_EQ(app_, Sender);
        app_->Terminate();
    };
    EXPECT_FALSE(app_->Terminated());
    app_->Run();
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_TRUE(app_->Terminated());
    EXPECT_EQ(1, crochets);
    EXPECT_FALSE(app_->CrochetMessageQuitter); // one-shot: cleared before the call
    // Once terminated, Run returns at once.
    app_->Run();
}

TEST_F(Forms, InactiviteNonTermineeRappeleeSansDormir) {
    TGardeBoucle garde;
    int inactivites = 0, messages = 0;
    std::vector<int> messagesAvantInactivite;
    std::thread reveil;
    app_->OnMessage = [&](TMsg&, bool&) { ++messages; };
    app_->OnIdle = [&](TObject*, bool& ADone) {
        ++inactivites;
        // Five zeros are expected at the end: no message reached the hook between the first idles,
        // so the repeats come from ADone being false and not from a wake-up.
        if (inactivites <= 5) messagesAvantInactivite.push_back(messages);
        // Idles 1 to 4 leave ADone false and are called again at once; the fifth sets it true,
        // which allows the loop to sleep.
        ADone = inactivites >= 5;
        if (inactivites == 5)
            // The loop now sleeps: only a call from another thread wakes it.
            reveil = std::thread(
                [this] { plateforme::PosterAppelThreadPrincipal([this] { app_->Terminate(); }); });
    };
    app_->Run();
    // The fifth idle starts this thread, and it must be joined before it leaves scope, since
    // destroying a joinable std::thread ends the process.
    reveil.join();
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_EQ(std::vector<int>(5, 0), messagesAvantInactivite);
}

TEST_F(Forms, AppelsPostesDepuisUnAutreThreadDansLOrdre) {
    TGardeBoucle garde;
    std::vector<int> recus;
    bool horsThreadPrincipal = false;
    // Posting may begin before Run does, and the order must hold either way. Only i is captured by
    // value, because the loop variable has moved on by the time the call runs. The vector needs no
    // lock as long as the calls run on the main thread, which the test also checks.
    std::thread poseur([&] {
        for (int i = 0; i < 200; ++i)
            plateforme::PosterAppelThreadPrincipal([&, i] {
                horsThreadPrincipal |= !plateforme::EstThreadPrincipal();
                recus.push_back(i);
                // The last call stops the loop, so a count of 200 shows that the 199 before it had
                // already run.
                if (i == 199) app_->Terminate();
            });
    });
    app_->Run();
    poseur.join();
    EXPECT_FALSE(garde.Declenchee());
    // An assertion rather than an expectation: the loop below indexes recus up to 199.
    ASSERT_EQ(200u, recus.size());
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(i, recus[i]);
    EXPECT_FALSE(horsThreadPrincipal);
}

TEST_F(Forms, MessagesPostesAuCrochetPuisALaFenetre) {
    std::vector<std::pair<uint32_t, WPARAM>> vus;
    app_->OnMessage = [&](TMsg& AMessage, bool& ATraite) {
        vus.emplace_back(AMessage.message, AMessage.wParam);
        // Only the session end with wParam 2 is claimed as handled. WM_USER + 1 is seen and passed
        // on, and the later one with wParam 1 is left to the application, which terminates.
        ATraite = AMessage.message == WM_ENDSESSION && AMessage.wParam == 2;
    };
    std::thread poseur([&] {
        EXPECT_TRUE(PostMessage(app_->Handle(), WM_USER + 1, 7, 0));
        EXPECT_TRUE(PostMessage(app_->Handle(), WM_ENDSESSION, 2, 0)); // handled: kept
    });
    // Joining first guarantees that both messages are queued when ProcessMessages empties the
    // queue.
    poseur.join();
    app_->ProcessMessages();
    const std::vector<std::pair<uint32_t, WPARAM>> attendus{{WM_USER + 1, 7}, {WM_ENDSESSION, 2}};
    EXPECT_EQ(attendus, vus);
    EXPECT_FALSE(app_->Terminated());
    // Not handled, the end of the session stops the loop.
    ASSERT_TRUE(PostMessage(app_->Handle(), WM_ENDSESSION, 1, 0));
    app_->ProcessMessages();
    EXPECT_TRUE(app_->Terminated());
}

TEST_F(Forms, FenetreInconnueOuDetruite) {
    // The handle is copied now because app_ is null once freed, and the test then posts to a
    // window that no longer exists.
    const HWND handle = app_->Handle();
    plateforme::SetLastError(0);
    EXPECT_FALSE(PostMessage(nullptr, WM_USER, 0, 0));
    EXPECT_EQ(ERROR_INVALID_WINDOW_HANDLE, plateforme::GetLastError());
    FreeAndNil(app_);
    EXPECT_EQ(nullptr, Application);
    EXPECT_FALSE(PostMessage(handle, WM_USER, 0, 0));
    EXPECT_EQ(ERROR_INVALID_WINDOW_HANDLE, plateforme::GetLastError());
}

TEST_F(Forms, ChangementDeReglagesRelitLesFormats) {
    const TFormatSettings avant = FormatSettings;
    // A value unlike the expected one, so that finding dd/MM/yyyy in the hook shows the formats
    // were read again before the hook was called.
    FormatSettings.ShortDateFormat = u"yy/MM/dd";
    String vuParLeCrochet;
    app_->OnMessage = [&](TMsg& AMessage, bool&) {
        if (AMessage.message == WM_SETTINGCHANGE) vuParLeCrochet = FormatSettings.ShortDateFormat;
    };
    ASSERT_TRUE(PostMessage(app_->Handle(), WM_SETTINGCHANGE, 0, 0));
    app_->ProcessMessages();
    EXPECT_EQ(u"dd/MM/yyyy", vuParLeCrochet);
    // FormatSettings is global and outlives the fixture, so it is put back for the tests that
    // follow.
    FormatSettings = avant;
}

TEST_F(Forms, ExceptionsDeLaBoucleTraiteesEtLaBoucleContinue) {
    TGardeBoucle garde;
    std::vector<String> erreurs;
    app_->OnException = [&](TObject*, const Exception& E) { erreurs.push_back(E.Message); };
    plateforme::PosterAppelThreadPrincipal([] { throw Exception(u"appel"); });
    // EAbort is the silent exception: it must not reach OnException, hence its absence from the
    // expected list, yet the loop goes on after it as after the others.
    plateforme::PosterAppelThreadPrincipal([] { throw EAbort(u"silencieux"); });
    int inactivites = 0;
    app_->OnIdle = [&](TObject*, bool& ADone) {
        // The first idle throws and the second terminates, so reaching the end of Run shows that
        // the loop survived the exception.
        if (++inactivites == 1) {
            ADone = false; // kept through the exception: no sleep before the next idle
            throw Exception(u"inactivité");
        }
        app_->Terminate();
    };
    app_->Run();
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_EQ((std::vector<String>{u"appel", u"inactivité"}), erreurs);
}

TEST_F(Forms, ConditionDeBoucleEmpecheLeSommeil) {
    TGardeBoucle garde;
    std::vector<std::pair<bool, bool>> evaluations;
    // Returning true keeps HandleMessage from sleeping. Each of the three calls records one pair,
    // false then true: not terminated, but idle.
    const TConditionBoucle condition = [&](bool ATermine, bool AInactif) {
        evaluations.emplace_back(ATermine, AInactif);
        return true;
    };
    // With nothing queued, each call idles and would sleep but for the condition.
    for (int i = 0; i < 3; ++i)
        app_->HandleMessage(condition);
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_EQ((std::vector<std::pair<bool, bool>>(3, {false, true})), evaluations);
}

TEST_F(Forms, MinuterieEtSesConditions) {
    TGardeBoucle garde;
    TTimer* timer = Creer<TTimer>(app_);
    EXPECT_EQ(1000u, timer->Interval());
    EXPECT_TRUE(timer->Enabled());
    EXPECT_FALSE(timer->Actif()); // no handler
    int ticks = 0;
    // The timer runs only with a handler, a non-zero interval and Enabled set. The test supplies
    // the handler, then moves the interval to 0 and to 1 to see Actif follow.
    timer->SetOnTimer([&](TObject* Sender) {
        EXPECT_EQ(timer, Sender);
        if (++ticks == 3) {
            // Disabled on the third tick, so no fourth one can raise the count before Run returns.
            timer->SetEnabled(false);
            app_->Terminate();
        }
    });
    EXPECT_TRUE(timer->Actif());
    timer->SetInterval(0);
    EXPECT_FALSE(timer->Actif());
    timer->SetInterval(1);
    EXPECT_TRUE(timer->Actif());
    app_->Run();
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_EQ(3, ticks);
    EXPECT_FALSE(timer->Actif());
    // Owned by the application: destroyed with its components.
    EXPECT_EQ(1, app_->ComponentCount());
    app_->DestroyComponents();
    EXPECT_EQ(0, app_->ComponentCount());
}

TEST_F(Forms, FenetresDesactiveesPuisReactivees) {
    // Three cases: shown and enabled, never shown, and shown but already disabled. Only the first
    // is changed by the call and restored from the list.
    QWidget visible, cachee, inactive;
    visible.show();
    inactive.setEnabled(false);
    inactive.show();
    void* liste = DisableTaskWindows();
    EXPECT_FALSE(visible.isEnabled());
    EXPECT_TRUE(cachee.isEnabled());
    EXPECT_FALSE(inactive.isEnabled());
    EnableTaskWindows(liste);
    EXPECT_TRUE(visible.isEnabled());
    EXPECT_FALSE(inactive.isEnabled()); // was not disabled by the call: stays so
}

namespace {

// The module steps are plain function pointers and cannot capture, so they reach the test's vector
// through this global. It must be set before Initialize runs them.
std::vector<int>* gAppelsInit = nullptr;
void InitPremiere() {
    gAppelsInit->push_back(1);
}
void InitSeconde() {
    gAppelsInit->push_back(2);
}
// The last field is the initialisation step. The middle module has none, and must be passed over
// without breaking the order of the others.
constexpr plateforme::TModule kModulesInit[] = {
    {"InitPremiere", nullptr, nullptr, nullptr, &InitPremiere},
    {"SansEtape", nullptr, nullptr, nullptr, nullptr},
    {"InitSeconde", nullptr, nullptr, nullptr, &InitSeconde},
};

} // namespace

// The first Initialize appends 1 and 2, the second only 2 since the first module is finalised, and
// the third nothing, which gives 1, 2, 2.
TEST_F(Forms, InitialisationLanceLesEtapesDesModulesDansLeurOrdre) {
    std::vector<int> appels;
    gAppelsInit = &appels;
    plateforme::InitialiserModules({kModulesInit});
    app_->Initialize();
    EXPECT_TRUE(app_->Initialise());
    // Each initialisation runs them again; a module taken out leaves the other's step.
    plateforme::FinaliserModule(kModulesInit[0]);
    app_->Initialize();
    for (const plateforme::TModule& m : kModulesInit)
        plateforme::FinaliserModule(m);
    app_->Initialize();
    // The vector is a local, so the global must not go on pointing to it after the test.
    gAppelsInit = nullptr;
    EXPECT_EQ((std::vector<int>{1, 2, 2}), appels);
}
