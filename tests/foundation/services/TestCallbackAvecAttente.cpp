/*
 * Checks how a callback waits for an operation's outcome: success, failure, time-out, interruption
 * by the user, application stop, or an error thrown by the wait itself. Most tests build a Banc,
 * where TAttenteEssai asks the callback's condition over and over and runs a Tour hook between two
 * checks. The hook moves the clock that the callback reads, sends signals or interrupts the
 * display, so these runs need no real time. Each outcome shows both in the exception message and
 * in the status kept by the callback. The last two tests use TAttenteBloquante instead, one of
 * them with a signal from a second thread.
 */
#include "foundation/services/CallbackAvecAttente.h"

#include "foundation/declarations/KtPatience.h"
#include "foundation/services/ServiceKorva.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <thread>

namespace {

// A progress display that records what the callback asks of it.
class TProgressionEssai : public TObjetInterfacable, public virtual IProgression {
    KT_CLASSE(TProgressionEssai, TObjetInterfacable)
public:
    TProgressionEssai() : TObjetInterfacable(true) {}

    // An interruption counts only while the display is shown, so a flag raised too early stays
    // unseen until Afficher.
    Boolean EstInterrompu() override { return FAffiche && Interruption; }
    void NettoyerInterruption() override {
        Interruption = false;
        ++Nettoyages;
    }
    void SetTitre(String) override {}
    void SetTexte(String) override {}
    int32_t GetValeur() override { return 0; }
    void SetValeur(int32_t) override {}
    int32_t GetMin() override { return 0; }
    void SetMin(int32_t) override {}
    int32_t GetMax() override { return 0; }
    void SetMax(int32_t) override {}
    void Avancer(int32_t) override {}
    uint8_t GetOptions() override { return 0; }
    void SetOptions(uint8_t) override {}
    Boolean EstAffiche() override { return FAffiche; }
    void GetScreenRect(TRect& ARect) override { ARect = TRect{}; }
    // Counts changes of state, not calls: a second Afficher in a row changes nothing. FAffiche is
    // set before the hook runs, so QuandAffiche already finds the display shown.
    void Afficher() override {
        if (FAffiche) return;
        FAffiche = true;
        ++Affichages;
        if (QuandAffiche) QuandAffiche();
    }
    void Masquer() override {
        if (!FAffiche) return;
        FAffiche = false;
        ++Masquages;
    }

    bool Interruption = false;
    int Affichages = 0, Masquages = 0, Nettoyages = 0;
    std::function<void()> QuandAffiche;

private:
    bool FAffiche = false;
};

// A callback on a clock that the test moves.
class TCallbackHorloge : public TCallbackAvecAttente {
    KT_CLASSE(TCallbackHorloge, TCallbackAvecAttente)
public:
    explicit TCallbackHorloge(std::atomic<uint64_t>& AHorloge) : FHorloge(AHorloge) {}

protected:
    uint64_t TickCourant() override { return FHorloge.load(); }

private:
    std::atomic<uint64_t>& FHorloge;
};

// A waiting service that tests the condition in a loop and runs the test's turn between
// two tests.
class TAttenteEssai : public TObjetInterfacable, public virtual IAttente {
    KT_CLASSE(TAttenteEssai, TObjetInterfacable)
public:
    TAttenteEssai() : TObjetInterfacable(true) {}

    void Reveiller(TObject*) override { ++Reveils; }
    void ActiverReveilSurInactiviteLongue() override {}
    void DesactiverReveilSurInactiviteLongue() override {}
    // The condition is checked before the first turn, so one that already holds ends the wait
    // without running Tour. The time limit passed here is ignored: the condition alone decides
    // when the deadline has passed.
    void Attendre(IConditionFinDAttente* ACondition, int64_t) override {
        for (int tours = 0; !ACondition->EstAtteinte(Arret, false); ++tours) {
            // Turns a condition that never holds into a failed test instead of an endless loop.
            // ASSERT_LT leaves this method with a plain return, so the caller carries on as if the
            // wait had ended.
            ASSERT_LT(tours, 10000) << "the condition never held";
            if (Tour) Tour();
        }
    }
    bool EstEnAttente() override { return false; }
    void* DesactiverFenetres() override { return nullptr; }
    void ReactiverFenetres(void*) override {}

    bool Arret = false;
    std::atomic<int> Reveils{0};
    std::function<void()> Tour;
};

// Stands for a graphical wait: tells the test once it is waiting.
class TAttenteSignalee : public TAttenteBloquante {
    KT_CLASSE(TAttenteSignalee, TAttenteBloquante)
public:
    std::promise<void> EnAttente;

protected:
    void TraiterTour(bool& ADormir, bool& AInactif) override {
        // A promise accepts one value and set_value throws on the second, while TraiterTour can
        // run several times. The promise is kept before the base class takes its turn, because
        // that turn may sleep until the signal that the other thread sends only after this
        // promise.
        if (!FSignale) {
            FSignale = true;
            EnAttente.set_value();
        }
        TAttenteBloquante::TraiterTour(ADormir, AInactif);
    }

private:
    bool FSignale = false;
};

struct Banc {
    // Declared before the callback, which keeps a reference to it: members are destroyed in
    // reverse order, so the clock outlives its reader.
    std::atomic<uint64_t> horloge{10000};
    Ref<ICallbackStatutOperationResult> callback{Creer<TCallbackHorloge>(horloge)};
    Ref<IAttente> attenteRef{Creer<TAttenteEssai>()};
    // A plain pointer to the object that attenteRef keeps alive, giving access to the test's own
    // members. The cast has to be dynamic because IAttente is a virtual base, from which
    // static_cast cannot go down.
    TAttenteEssai* attente = dynamic_cast<TAttenteEssai*>(attenteRef.Get());
    Ref<IProgression> progressionRef{Creer<TProgressionEssai>()};
    TProgressionEssai* progression = dynamic_cast<TProgressionEssai*>(progressionRef.Get());

    // The message of the exception Attendre raised, or "(aucune)".
    String Attendre(uint32_t ATimeOut, bool AvecProgression = true) {
        // Only Exception and its descendants become a message; anything else thrown goes through
        // and fails the test.
        try {
            callback->Attendre(attenteRef.Get(), AvecProgression ? progressionRef.Get() : nullptr,
                               ATimeOut);
        } catch (const Exception& e) {
            return e.Message;
        }
        return u"(aucune)";
    }
};

} // namespace

KT_DEFINIR_CLASSE(TProgressionEssai, TObjetInterfacable, IProgression)
KT_DEFINIR_CLASSE(TCallbackHorloge, TCallbackAvecAttente)
KT_DEFINIR_CLASSE(TAttenteEssai, TObjetInterfacable, IAttente, IReveilThread)
KT_DEFINIR_CLASSE(TAttenteSignalee, TAttenteBloquante)

TEST(CallbackAvecAttente, DelaiDepasseSansSignal) {
    Banc b;
    uint64_t fin = 0;
    // The checks fall at 10000, 10100 and so on. At 11000 exactly 1000 have elapsed and the wait
    // goes on; the check at 11100 is the first one beyond the limit.
    b.attente->Tour = [&] { b.horloge += 100; };
    EXPECT_EQ(String(RS_Timeout), b.Attendre(1000, false));
    fin = b.horloge;
    EXPECT_EQ(11100u, fin); // the first test past the deadline
    EXPECT_TRUE(b.callback->EstFait());
    EXPECT_TRUE(b.callback->EstUnEchec());
    EXPECT_FALSE(b.callback->EstUnSucces());
    EXPECT_EQ(CodeEchecDelaiDepasse, b.callback->CodeErreur());
    // Compared with the literal text, where the thrown message is compared with RS_Timeout, so a
    // change in the wording of the resource is noticed too.
    EXPECT_EQ(String(u"Délai d'attente dépassé"), b.callback->Erreur());
}

TEST(CallbackAvecAttente, ProgressionAfficheeADeuxSecondesPuisMasquee) {
    Banc b;
    uint64_t affichageA = 0;
    b.progression->QuandAffiche = [&] { affichageA = b.horloge; };
    // Turns of 500 put a check exactly on the two-second mark: nothing is shown at 11500, and the
    // display appears at 12000. The success comes at 13000, leaving two turns with the display
    // visible before it must be hidden.
    b.attente->Tour = [&] {
        b.horloge += 500;
        if (b.horloge >= 13000) b.callback->SignalerSucces();
    };
    EXPECT_EQ(String(u"(aucune)"), b.Attendre(60000));
    EXPECT_EQ(12000u, affichageA);
    EXPECT_EQ(1, b.progression->Affichages);
    EXPECT_EQ(1, b.progression->Masquages);
    EXPECT_FALSE(b.progression->EstAffiche());
    EXPECT_TRUE(b.callback->EstUnSucces());
    // The one reference left is the one held by progressionRef.
    EXPECT_EQ(0u, b.callback->CodeErreur());
    // The callback let go of the display.
    EXPECT_EQ(1, b.progression->RefCount());
}

TEST(CallbackAvecAttente, InterruptionEtArretApplication) {
    {
        Banc b;
        // The display appears at the check made at 12000. The following turn moves the clock to
        // 13000 and raises the interruption, which the next check finds.
        b.attente->Tour = [&] {
            b.horloge += 1000;
            if (b.progression->EstAffiche()) b.progression->Interruption = true;
        };
        EXPECT_EQ(String(u"Interrompu par l'utilisateur"), b.Attendre(60000));
        EXPECT_EQ(CodeEchecInterruption, b.callback->CodeErreur());
        // The callback must clear the request once it has acted on it; otherwise the flag would
        // still be up for the next user of the same display.
        EXPECT_EQ(1, b.progression->Nettoyages);
        EXPECT_FALSE(b.progression->Interruption);
        EXPECT_EQ(1, b.progression->Masquages);
    }
    {
        Banc b;
        // Set before the wait starts, so the very first check ends it, long before the display is
        // due.
        b.attente->Arret = true;
        EXPECT_EQ(String(RS_ArretApplication), b.Attendre(60000));
        EXPECT_EQ(CodeEchecArretApplication, b.callback->CodeErreur());
        EXPECT_EQ(String(u"Arrêt de l'application en cours..."), b.callback->Erreur());
        EXPECT_EQ(0, b.progression->Affichages);
    }
}

TEST(CallbackAvecAttente, LePremierStatutConnuGagne) {
    struct Cas {
        const char* nom;
        std::function<void(ICallbackStatutOperationResult*)> signaux;
        bool succes;
        uint32_t code;
        String erreur;
    };
    // SignalerFinSansReponse belongs to another interface of the same object, hence the query
    // through Interroger.
    auto finSansReponse = [](ICallbackStatutOperationResult* c, const String& m) {
        Interroger<ICallbackServiceAsynchrone>(c)->SignalerFinSansReponse(9, m);
    };
    // No case waits: the signals alone settle the status. The order inside each case is what
    // matters, as the first signal fixes the result, the code and the message together. After code
    // 7 with "refus", a later success changes none of the three.
    const Cas cas[] = {
        {"fin sans réponse après un succès",
         [&](auto* c) {
             c->SignalerSucces();
             finSansReponse(c, u"perdue");
         },
         true, 0, u""},
        {"fin sans réponse seule", [&](auto* c) { finSansReponse(c, u"perdue"); }, false,
         CodeEchecFinSansReponse, u"perdue"},
        {"échec", [](auto* c) { c->SignalerEchec(u"refus"); }, false, CodeEchecSignale, u"refus"},
        {"succès après un échec",
         [](auto* c) {
             c->SignalerCodeEchec(7, u"refus");
             c->SignalerSucces();
         },
         false, 7, u"refus"},
        {"échec après un succès",
         [](auto* c) {
             c->SignalerSucces();
             c->SignalerEchec(u"refus");
         },
         true, 0, u""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Ref<ICallbackStatutOperationResult> callback = CreerCallbackAvecAttente();
        EXPECT_FALSE(callback->EstFait());
        c.signaux(callback.Get());
        EXPECT_TRUE(callback->EstFait());
        EXPECT_EQ(c.succes, callback->EstUnSucces());
        EXPECT_EQ(!c.succes, callback->EstUnEchec());
        EXPECT_EQ(c.code, callback->CodeErreur());
        EXPECT_EQ(c.erreur, callback->Erreur());
    }
}

TEST(CallbackAvecAttente, UneErreurDeLAttenteMasqueLaProgression) {
    Banc b;
    // The clock reads 12000 after the first turn, but the display appears only at the check that
    // follows. The second turn therefore throws, with the display visible.
    b.attente->Tour = [&] {
        b.horloge += 2000;
        if (b.progression->EstAffiche()) throw EAbort(u"abandon");
    };
    EXPECT_EQ(String(u"abandon"), b.Attendre(60000));
    EXPECT_EQ(1, b.progression->Masquages);
    EXPECT_EQ(1, b.progression->RefCount());
    // An error of the wait says nothing about the operation, so the callback stays without a
    // status.
    EXPECT_FALSE(b.callback->EstFait());
}

// A success arriving from the operation's thread after the wait reported its time-out
// does not turn the failure into a success.
TEST(CallbackAvecAttente, UnSuccesTardifNEcrasePasLeDelaiDepasse) {
    Banc b;
    std::promise<void> delaiSignale;
    // The thread is held back until Attendre has returned, which makes the success arrive second
    // on every run.
    std::thread operation([&, fin = delaiSignale.get_future()]() mutable {
        fin.wait();
        b.callback->SignalerSucces();
    });
    // Checks at 10400 and 10800 are within the limit of 1000; the one at 11200 ends the wait,
    // before any display is due.
    b.attente->Tour = [&] { b.horloge += 400; };
    const String message = b.Attendre(1000);
    delaiSignale.set_value();
    operation.join();
    EXPECT_EQ(String(RS_Timeout), message);
    EXPECT_FALSE(b.callback->EstUnSucces());
    EXPECT_TRUE(b.callback->EstUnEchec());
    EXPECT_EQ(CodeEchecDelaiDepasse, b.callback->CodeErreur());
    EXPECT_EQ(String(RS_Timeout), b.callback->Erreur());
}

// The operation's thread and the time-out race: whichever wins, the status is whole.
TEST(CallbackAvecAttente, SignalEtDelaiConcurrentsDonnentUnStatutCoherent) {
    for (int i = 0; i < 200; ++i) {
        // A fresh bench for each round, since a settled status does not change. One round tries a
        // single interleaving of the two threads, hence the 200 repetitions.
        Banc c;
        std::promise<void> depart2;
        std::shared_future<void> go2 = depart2.get_future().share();
        std::thread operation2([&, go2] {
            go2.wait();
            c.callback->SignalerSucces();
        });
        c.attente->Tour = [&] { c.horloge += 1; };
        depart2.set_value();
        // With a limit of 0, the check at 10000 has not yet passed the deadline and the one at
        // 10001 has. The success thus has a very short window in which to win, and both outcomes
        // are accepted as long as message and status agree.
        const String message = c.Attendre(0, false);
        operation2.join();
        ASSERT_TRUE(c.callback->EstFait());
        if (c.callback->EstUnSucces()) {
            EXPECT_EQ(String(u"(aucune)"), message);
            EXPECT_EQ(String(), c.callback->Erreur());
            EXPECT_FALSE(c.callback->EstUnEchec());
        } else {
            EXPECT_EQ(String(RS_Timeout), message);
            EXPECT_EQ(String(RS_Timeout), c.callback->Erreur());
            EXPECT_EQ(CodeEchecDelaiDepasse, c.callback->CodeErreur());
        }
    }
}

// A signal from another thread ends a wait that sleeps until woken.
TEST(CallbackAvecAttente, SignalDUnAutreThreadPendantUneAttenteBloquante) {
    Ref<IAttente> attenteRef(Creer<TAttenteSignalee>());
    auto* attente = dynamic_cast<TAttenteSignalee*>(attenteRef.Get());
    Ref<ICallbackStatutOperationResult> callback = CreerCallbackAvecAttente();
    // The future is taken on the main thread before the wait begins. The signal can then land just
    // before the wait falls asleep or while it sleeps, and must end it in both cases.
    std::thread operation([&, enAttente = attente->EnAttente.get_future()]() mutable {
        enAttente.wait();
        callback->SignalerEchec(u"refusé par le serveur");
    });
    try {
        // The limit is an hour, so that a lost wake-up cannot pass for a normal end through the
        // time-out.
        callback->Attendre(attenteRef.Get(), nullptr, 3600000);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(String(u"refusé par le serveur"), e.Message);
    }
    operation.join();
    EXPECT_EQ(CodeEchecSignale, callback->CodeErreur());
}

TEST(CallbackAvecAttente, DelaiDepasseSurUneAttenteBloquante) {
    Ref<IAttente> attente(Creer<TAttenteBloquante>());
    Ref<ICallbackStatutOperationResult> callback = CreerCallbackAvecAttente();
    // Nobody signals here, so the sleeping wait has to come back by itself for the deadline to be
    // noticed.
    EXPECT_THROW(callback->Attendre(attente.Get(), nullptr, 50), Exception);
    EXPECT_EQ(CodeEchecDelaiDepasse, callback->CodeErreur());
}
