#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Synchro.h"
#include "platform/rtl/Thread.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Minuteries.h"
#include "platform/vcl/RepartitionMessages.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/Essais.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace {

using TVu = std::pair<uint32_t, WPARAM>;

// A receiver that logs every message it gets, in order, with the thread it came on.
class TRecepteur : public TComposantMessages {
    KT_CLASSE(TRecepteur, TComposantMessages)
public:
    using TComposantMessages::TComposantMessages;
    std::vector<TVu> Vus;
    bool HorsThreadPrincipal = false;
    std::function<void(TMessage&)> Reaction;

protected:
    void DefaultHandler(TMessage& AMessage) override {
        HorsThreadPrincipal |= !plateforme::EstThreadPrincipal();
        Vus.emplace_back(AMessage.Msg, AMessage.WParam);
        AMessage.Result = static_cast<LRESULT>(AMessage.WParam) * 2;
        if (Reaction) Reaction(AMessage);
    }
};
KT_DEFINIR_CLASSE(TRecepteur, TComposantMessages)

// Waits, without taking messages, until another thread's send waits for the main thread.
bool AttendreEnvoi() {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (plateforme::MessagesEnvoyesEnAttente() == 0) {
        if (std::chrono::steady_clock::now() > limite) return false;
        std::this_thread::yield();
    }
    return true;
}

// Waits, turning the loop, until the condition holds or the deadline passes.
template <class F>
bool TournerJusqua(F ACondition) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ACondition()) {
        if (std::chrono::steady_clock::now() > limite) return false;
        Application->ProcessMessages();
        std::this_thread::yield();
    }
    return true;
}

class MessagesFenetres : public ::testing::Test {
protected:
    void SetUp() override { app_ = Creer<TApplication>(nullptr); }
    void TearDown() override { FreeAndNil(app_); }
    TApplication* app_ = nullptr;
};

} // namespace

TEST_F(MessagesFenetres, PerformEtEnvoiDirectsPuisPostesPuisMinuteries) {
    essais::THorlogeEssai horloge;
    TRecepteur* r = Creer<TRecepteur>(app_);
    const HWND h = r->Handle();
    ASSERT_EQ(7u, SetTimer(h, 7, 100));
    ASSERT_TRUE(PostMessage(h, WM_USER + 1, 1, 0));
    EXPECT_EQ(4, SendMessage(h, WM_USER + 2, 2, 0));
    ASSERT_TRUE(PostMessage(h, WM_USER + 3, 3, 0));
    EXPECT_EQ(8, r->Perform(WM_USER + 4, 4, 0));
    // Perform and the same-thread send went straight to the procedure.
    EXPECT_EQ((std::vector<TVu>{{WM_USER + 2, 2}, {WM_USER + 4, 4}}), r->Vus);
    r->Vus.clear();
    // Due with messages still posted: the timer comes after them, as the system's.
    horloge.Sauter(100);
    ASSERT_TRUE(PostMessage(h, WM_USER + 5, 5, 0));
    essais::THorlogeEssai::Pomper();
    EXPECT_EQ(
        (std::vector<TVu>{{WM_USER + 1, 1}, {WM_USER + 3, 3}, {WM_USER + 5, 5}, {WM_TIMER, 7}}),
        r->Vus);
}

TEST_F(MessagesFenetres, MinuteriesDansLOrdreDeLeursEcheances) {
    essais::THorlogeEssai horloge;
    TRecepteur* r = Creer<TRecepteur>(app_);
    const HWND h = r->Handle();
    SetTimer(h, 1, 30);
    SetTimer(h, 2, 50);
    horloge.Avancer(150);
    // At 150 both are due: the one set first comes first.
    EXPECT_EQ((std::vector<TVu>{{WM_TIMER, 1},
                                {WM_TIMER, 2},
                                {WM_TIMER, 1},
                                {WM_TIMER, 1},
                                {WM_TIMER, 2},
                                {WM_TIMER, 1},
                                {WM_TIMER, 1},
                                {WM_TIMER, 2}}),
              r->Vus);

    // Set again, a timer's period starts from now; killed, it gives nothing more.
    r->Vus.clear();
    horloge.Avancer(20);
    SetTimer(h, 1, 30);
    EXPECT_TRUE(KillTimer(h, 2));
    EXPECT_FALSE(KillTimer(h, 2));
    horloge.Avancer(29);
    EXPECT_TRUE(r->Vus.empty());
    horloge.Avancer(1);
    EXPECT_EQ((std::vector<TVu>{{WM_TIMER, 1}}), r->Vus);

    // Late by several periods: one message, and the period starts again from it.
    r->Vus.clear();
    horloge.Sauter(100);
    essais::THorlogeEssai::Pomper();
    EXPECT_EQ((std::vector<TVu>{{WM_TIMER, 1}}), r->Vus);
    uint64_t echeance = 0;
    ASSERT_TRUE(plateforme::ProchaineEcheanceMinuterie(echeance));
    EXPECT_EQ(horloge.Maintenant() + 30, echeance);

    // Below the smallest period, raised to it.
    KillTimer(h, 1);
    r->Vus.clear();
    SetTimer(h, 3, 1);
    horloge.Avancer(USER_TIMER_MINIMUM - 1);
    EXPECT_TRUE(r->Vus.empty());
    horloge.Avancer(1);
    EXPECT_EQ((std::vector<TVu>{{WM_TIMER, 3}}), r->Vus);
}

TEST_F(MessagesFenetres, FenetreLibereeSesMessagesEtMinuteriesPerdus) {
    essais::THorlogeEssai horloge;
    TRecepteur* r = Creer<TRecepteur>(app_);
    const HWND h = r->Handle();
    std::vector<HWND> pris;
    app_->OnMessage = [&](TMsg& AMessage, bool&) { pris.push_back(AMessage.hwnd); };
    SetTimer(h, 1, 10);
    std::thread poseur([&] {
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(PostMessage(h, WM_USER, i, 0));
    });
    poseur.join();
    r->Free();
    horloge.Avancer(50);
    EXPECT_TRUE(pris.empty());
    uint64_t echeance = 0;
    EXPECT_FALSE(plateforme::ProchaineEcheanceMinuterie(echeance));
    plateforme::SetLastError(0);
    EXPECT_FALSE(PostMessage(h, WM_USER, 0, 0));
    EXPECT_EQ(ERROR_INVALID_WINDOW_HANDLE, plateforme::GetLastError());
    plateforme::SetLastError(0);
    EXPECT_EQ(0u, SetTimer(h, 1, 10));
    EXPECT_EQ(ERROR_INVALID_WINDOW_HANDLE, plateforme::GetLastError());
}

TEST_F(MessagesFenetres, EnvoiDUnThreadTraiteSurLeThreadPrincipalAvantLesPostes) {
    TRecepteur* r = Creer<TRecepteur>(app_);
    TRecepteur* autre = Creer<TRecepteur>(app_);
    const HWND h = r->Handle();
    // Handling the worker's message, the main thread sends in its turn: a direct call.
    r->Reaction = [&](TMessage& AMessage) {
        if (AMessage.Msg == WM_USER + 2)
            AMessage.Result += SendMessage(autre->Handle(), WM_USER, 50, 0);
    };
    std::atomic<bool> fini{false};
    LRESULT resultat = 0;
    std::thread envoyeur([&] {
        EXPECT_TRUE(PostMessage(h, WM_USER + 1, 1, 0));
        resultat = SendMessage(h, WM_USER + 2, 2, 0); // waits until handled
        fini = true;
    });
    // Both wait for the main thread, which takes the sent one first.
    EXPECT_TRUE(AttendreEnvoi());
    EXPECT_FALSE(fini);
    EXPECT_TRUE(TournerJusqua([&] { return fini.load(); }));
    envoyeur.join();
    EXPECT_EQ(4 + 100, resultat);
    EXPECT_FALSE(r->HorsThreadPrincipal);
    EXPECT_FALSE(autre->HorsThreadPrincipal);
    EXPECT_EQ((std::vector<TVu>{{WM_USER + 2, 2}, {WM_USER + 1, 1}}), r->Vus);
    EXPECT_EQ((std::vector<TVu>{{WM_USER, 50}}), autre->Vus);
}

TEST_F(MessagesFenetres, EnvoiPrisPendantUneAttenteDeThreadOuLibereParLaFenetre) {
    TRecepteur* r = Creer<TRecepteur>(app_);
    const HWND h = r->Handle();
    // The main thread waiting for the calls of other threads takes the message too.
    LRESULT resultat = 0;
    std::atomic<bool> fini{false};
    std::thread envoyeur([&] {
        resultat = SendMessage(h, WM_USER, 21, 0);
        fini = true;
    });
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fini && std::chrono::steady_clock::now() < limite)
        TThread::CheckSynchronize(50);
    envoyeur.join();
    EXPECT_EQ(42, resultat);

    // Freed while a message sent to it waits: the sender is released with 0.
    r->Vus.clear();
    fini = false;
    resultat = -1;
    std::thread bloque([&] {
        resultat = SendMessage(h, WM_USER, 5, 0);
        fini = true;
    });
    EXPECT_TRUE(AttendreEnvoi());
    r->Free();
    bloque.join();
    EXPECT_TRUE(fini);
    EXPECT_EQ(0, resultat);
}

TEST_F(MessagesFenetres, ComposantMinuterieSurLHorlogePilotee) {
    essais::THorlogeEssai horloge;
    TTimer* timer = Creer<TTimer>(app_);
    std::vector<uint64_t> instants;
    timer->SetInterval(100);
    timer->SetOnTimer([&](TObject*) { instants.push_back(horloge.Maintenant()); });
    const uint64_t depart = horloge.Maintenant();
    horloge.Avancer(350);
    EXPECT_EQ((std::vector<uint64_t>{depart + 100, depart + 200, depart + 300}), instants);
    // A new interval starts from now.
    instants.clear();
    timer->SetInterval(40);
    horloge.Avancer(90);
    EXPECT_EQ((std::vector<uint64_t>{depart + 390, depart + 430}), instants);
    instants.clear();
    timer->SetEnabled(false);
    EXPECT_FALSE(timer->Actif());
    horloge.Avancer(500);
    EXPECT_TRUE(instants.empty());
    // A handler's exception is the application's, and the ticks go on.
    int erreurs = 0;
    app_->OnException = [&](TObject*, const Exception&) { ++erreurs; };
    timer->SetOnTimer([&](TObject*) { throw Exception(u"tic"); });
    timer->SetEnabled(true);
    horloge.Avancer(80);
    EXPECT_EQ(2, erreurs);
}
