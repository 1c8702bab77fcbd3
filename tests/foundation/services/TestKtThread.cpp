/*
 * Drives a thread class through its four ways of ending and checks what the creating side learns
 * from each. The mode given at construction decides whether Execute signals the end of
 * initialisation, throws, does both or just returns. The tests then wait for the handshake, for
 * the end with its exception, or for the plain end, and free the thread themselves. A controller
 * passed at construction is told of the end through Reveiller.
 */
#include "foundation/services/KtThread.h"

#include "foundation/services/AttenteBloquante.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

class TThreadEssai : public TKtThread {
    KT_CLASSE(TThreadEssai, TKtThread)
public:
    enum Mode { Normal, Leve, SignaleEtLeve, FinitSansSignaler };
    TThreadEssai(Mode AMode, IReveilThread* AControle = nullptr)
        : TKtThread(AControle, true), FMode(AMode) {}

protected:
    void Execute() override {
        switch (FMode) {
        case Normal:
            SignalerFinInitialisation();
            break;
        case Leve:
            throw ERangeError(u"hors limites");
        // The signal comes before the throw, so whoever waits for the handshake is released
        // without an error; the exception belongs to the running phase.
        case SignaleEtLeve:
            SignalerFinInitialisation();
            throw EConvertError(u"après le démarrage");
        case FinitSansSignaler:
            break;
        }
    }

private:
    Mode FMode;
};

class TControleur : public TObjetInterfacable, public virtual IReveilThread {
    KT_CLASSE(TControleur, TObjetInterfacable)
public:
    TControleur() : TObjetInterfacable(true) {}
    void Reveiller(TObject* ADemandeur) override {
        Demandeur = ADemandeur;
        ++Appels;
    }
    void ActiverReveilSurInactiviteLongue() override {}
    void DesactiverReveilSurInactiviteLongue() override {}
    // Atomic because Reveiller may run on the worker thread while the test reads from its own.
    std::atomic<TObject*> Demandeur{nullptr};
    std::atomic<int> Appels{0};
};

} // namespace

KT_DEFINIR_CLASSE(TThreadEssai, TKtThread)
KT_DEFINIR_CLASSE(TControleur, TObjetInterfacable, IReveilThread)

TEST(KtThread, AttendreArretRendLExceptionUneFois) {
    auto* thread = Creer<TThreadEssai>(TThreadEssai::Leve);
    EXPECT_EQ(nullptr, thread->GetExceptionNonGeree(false, true)); // not started: running
    thread->Start();
    EXPECT_THROW(thread->AttendreArret(), ERangeError);
    // The first wait handed the exception over, so the second has nothing left to throw.
    EXPECT_NO_THROW(thread->AttendreArret());
    std::unique_ptr<Exception> aucun(thread->GetExceptionNonGeree(true, true));
    EXPECT_EQ(u"Aucun message", aucun->Message);
    EXPECT_EQ(nullptr, thread->GetExceptionNonGeree(true, false));
    thread->Free();
}

TEST(KtThread, PoigneeDeMainAuDemarrage) {
    struct Cas {
        TThreadEssai::Mode mode;
        const char16_t* message; // null: no error
    };
    for (const Cas& cas :
         {Cas{TThreadEssai::Normal, nullptr}, Cas{TThreadEssai::SignaleEtLeve, nullptr},
          Cas{TThreadEssai::Leve, u"hors limites"},
          Cas{TThreadEssai::FinitSansSignaler, u"Aucun message"}}) {
        auto* thread = Creer<TThreadEssai>(cas.mode);
        thread->Start();
        if (cas.message == nullptr) {
            EXPECT_NO_THROW(thread->AttendreFinInitialisation());
        } else {
            try {
                thread->AttendreFinInitialisation();
                ADD_FAILURE() << "exception attendue";
            } catch (const Exception& e) {
                EXPECT_EQ(cas.message, e.Message);
                if (cas.mode == TThreadEssai::Leve) {
                    EXPECT_NE(nullptr, dynamic_cast<const ERangeError*>(&e));
                }
            }
        }
        thread->Free();
    }
}

TEST(KtThread, LeControleurEstPrevenuDeLaFin) {
    Ref<IReveilThread> controleur(Creer<TControleur>());
    auto* c = dynamic_cast<TControleur*>(controleur.Get());
    auto* thread = Creer<TThreadEssai>(TThreadEssai::Normal, controleur.Get());
    thread->Start();
    // The count is read only after the thread has ended, otherwise the notice might not have
    // arrived yet.
    thread->WaitFor();
    EXPECT_EQ(1, c->Appels.load());
    EXPECT_EQ(static_cast<TObject*>(thread), c->Demandeur.load());
    thread->Free();
}
