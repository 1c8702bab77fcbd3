/*
 * Checks the queues through which a communication thread and the owner of a channel hand each
 * other actions. The first tests drive TPilesActionsCommunication directly, with real threads
 * where races matter, and look at wake-ups, order, exceptions, cancellation and destruction. The
 * later ones put the subscriber and sequencer proxies in front of such a queue: a call on the
 * proxy becomes a queued action, and its effect shows only when the test runs or cancels the
 * queue. The fixtures share a global count of live test actions, which must be back at zero when a
 * test ends.
 */
#include "communication/PileActionsAbonneCommunication.h"
#include "communication/PileActionsSequenceurCommunication.h"
#include "communication/PilesActionsCommunication.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/rtl/Objets.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Atomic because producer threads create actions while the receiver's thread frees them.
std::atomic<int> GActionsVivantes{0};

// An action that counts its instances, so that a leak or a double free shows.
class TActionEssai : public TObjetEmpilable {
public:
    // Without a function the action does nothing when run; the threaded tests use it that way and
    // read only its two fields.
    explicit TActionEssai(std::function<void()> AAction = {}) : FAction(std::move(AAction)) {
        ++GActionsVivantes;
    }
    ~TActionEssai() override { --GActionsVivantes; }
    void Executer() {
        if (FAction) FAction();
    }
    // Both fields are plain integers: they are set before the action is queued, and from then on
    // only the thread that runs the queue reads them.
    int FProducteur = 0;
    // Usually the place in the producer's own series, from 0. The test mixing posts with the
    // receiver's own actions also stores here, for the latter, the number of posts already
    // published.
    int FRang = 0;

private:
    std::function<void()> FAction;
};

// The cast is unchecked, so this may be given only to queues that hold nothing but TActionEssai.
// It also serves as the cancelling function, to show which actions were handed to it.
void ExecuterEssai(TObjetEmpilable* AAction) {
    static_cast<TActionEssai*>(AAction)->Executer();
}

class PilesActions : public ::testing::Test {
protected:
    void SetUp() override { GActionsVivantes = 0; }
    // Runs once the test's local variables are gone, so a queue declared in the test body has
    // already freed what it still held. A queue held by a fixture is still alive here and must
    // have been emptied.
    void TearDown() override { EXPECT_EQ(GActionsVivantes.load(), 0); }
};

// The receiver as a thread that sleeps until it is woken, then runs its queue.
class TConsommateur {
public:
    // The function runs on the thread that queues. It counts under the mutex the sleeper's
    // condition is read under, so a wake-up cannot slip between the sleeper's check and its sleep.
    // It uses members declared after FPiles, hence nothing may be queued before construction ends.
    TConsommateur()
        : FPiles([this] {
              std::lock_guard<std::mutex> verrou(FMutex);
              ++FReveilsEnAttente;
              ++FReveils;
              FCondition.notify_one();
          }) {}

    TPilesActionsCommunication FPiles;
    std::mutex FMutex;
    std::condition_variable FCondition;
    // Wake-ups not yet consumed. Being a count and not a mere notification, it lets a wake-up
    // given before the receiver sleeps still be seen.
    int FReveilsEnAttente = 0;
    int FReveils = 0;
    int FReveilsMultiples = 0; // more than one wake-up for one sleep
    // Runs that found the queue empty; only the receiver's thread writes it, and the test reads it
    // after the join.
    int FReveilsSansAction = 0;
};

TEST_F(PilesActions, ProducteursMultiplesUnReveilParLot) {
    constexpr int kProducteurs = 4;
    constexpr int kActionsParProducteur = 5000;
    constexpr int kTotal = kProducteurs * kActionsParProducteur;

    TConsommateur consommateur;
    // Starts at -1 so that the first rank expected of a producer is 0. Like the counters below, it
    // belongs to the receiver's thread until the join.
    std::vector<int> dernierRang(kProducteurs, -1);
    int executees = 0;
    int horsOrdre = 0;
    int lots = 0;
    bool delaiDepasse = false;

    std::thread receveur([&] {
        while (executees < kTotal) {
            {
                std::unique_lock<std::mutex> verrou(consommateur.FMutex);
                // A lost wake-up leaves the receiver asleep with actions queued.
                if (!consommateur.FCondition.wait_for(verrou, std::chrono::seconds(20), [&] {
                        return consommateur.FReveilsEnAttente > 0;
                    })) {
                    // Leaving here cannot block the test: the producers do not wait for the
                    // receiver, so their joins still return and the failure is reported
                    // afterwards.
                    delaiDepasse = true;
                    return;
                }
                if (consommateur.FReveilsEnAttente > 1) ++consommateur.FReveilsMultiples;
                // Reset before the run, not after: a producer may queue again while the batch is
                // running, and that wake-up belongs to the next sleep. Clearing it later would
                // lose it.
                consommateur.FReveilsEnAttente = 0;
            }
            const int avant = executees;
            consommateur.FPiles.ExecuterActions([&](TObjetEmpilable* AAction) {
                auto* action = static_cast<TActionEssai*>(AAction);
                // Order is checked per producer only, since the interleaving of different
                // producers is free. After rank 6 of one producer, 7 is expected; a 9 counts one
                // fault, then 10 is accepted because the last rank has become 9.
                if (action->FRang != dernierRang[action->FProducteur] + 1) ++horsOrdre;
                dernierRang[action->FProducteur] = action->FRang;
                ++executees;
            });
            if (executees == avant) ++consommateur.FReveilsSansAction;
            ++lots;
        }
    });

    std::vector<std::thread> producteurs;
    // The producer's number is captured by value, as the loop changes it while the threads already
    // run.
    for (int p = 0; p < kProducteurs; ++p)
        producteurs.emplace_back([&, p] {
            for (int i = 0; i < kActionsParProducteur; ++i) {
                auto* action = Creer<TActionEssai>();
                action->FProducteur = p;
                action->FRang = i;
                // The queue owns the action from here. The receiver may have run and freed it
                // before this call returns, so the fields are filled in first and the pointer is
                // not used again.
                consommateur.FPiles.Empiler(action);
            }
        });
    for (auto& t : producteurs)
        t.join();
    receveur.join();

    ASSERT_FALSE(delaiDepasse) << "réveil perdu après " << executees << " actions";
    EXPECT_EQ(executees, kTotal);
    EXPECT_EQ(horsOrdre, 0);
    // With no rank out of order, ending at 4999 means that none of this producer's 5000 actions
    // was skipped or run twice.
    for (int p = 0; p < kProducteurs; ++p)
        EXPECT_EQ(dernierRang[p], kActionsParProducteur - 1);
    EXPECT_EQ(consommateur.FReveilsMultiples, 0);
    EXPECT_EQ(consommateur.FReveilsSansAction, 0);
    // Every batch was announced by exactly one wake-up.
    EXPECT_EQ(consommateur.FReveils, lots);
}

TEST_F(PilesActions, SeulLePremierDUnLotReveille) {
    int reveils = 0;
    // Follows the queue's two other functions: one clears it when a batch begins, the other sets
    // it once the queue has been run. It starts false, so the check after the second wake-up is
    // the one that shows the clearing.
    bool videe = false;
    TPilesActionsCommunication piles([&] { ++reveils; }, [&] { videe = false; },
                                     [&] { videe = true; });
    std::vector<int> ordre;
    // Empiler returns true only for the action that caused the wake-up, here the first of the
    // three.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(piles.Empiler(Creer<TActionEssai>([&ordre, i] { ordre.push_back(i); })), i == 0);
    EXPECT_EQ(reveils, 1);
    EXPECT_FALSE(videe);
    // A null action is refused and not stored; otherwise the run below would call Executer through
    // a null pointer.
    EXPECT_FALSE(piles.Empiler(nullptr));

    piles.ExecuterActions(ExecuterEssai);
    EXPECT_TRUE(videe);
    EXPECT_EQ(ordre, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(GActionsVivantes.load(), 0);

    // Once the receiver has taken the batch, the next action wakes it again.
    piles.Empiler(Creer<TActionEssai>());
    EXPECT_EQ(reveils, 2);
    EXPECT_FALSE(videe);
    piles.ExecuterActions(ExecuterEssai);
}

// The receiver's own actions skip the lock when nothing waits in the outer queue: they still
// come behind whatever was queued before them, and wait for the next run when queued during
// one, as anyone's do.
TEST_F(PilesActions, ActionsDuReceveurDerriereLesPrecedentes) {
    int reveils = 0;
    TPilesActionsCommunication piles([&] { ++reveils; });
    std::vector<std::string> ordre;
    // The name is copied into the action, which outlives this call; the journal is captured by
    // reference.
    auto action = [&](std::string ANom) {
        return Creer<TActionEssai>([&ordre, ANom] { ordre.push_back(ANom); });
    };

    // Joined at once, so that a is certainly in the queue, from another thread, before b is added.
    std::thread([&] { piles.Empiler(action("a")); }).join();
    EXPECT_FALSE(piles.EmpilerDuReceveur(action("b"))); // the wake-up of a is under way
    piles.ExecuterActions(ExecuterEssai);
    EXPECT_EQ(ordre, (std::vector<std::string>{"a", "b"}));

    // True tells the receiver that it must see to its own next run: the wake-up function has not
    // been called, which the count of 2 after d confirms (one for a, one for d).
    EXPECT_TRUE(piles.EmpilerDuReceveur(action("c"))); // a wake-up is owed
    EXPECT_FALSE(piles.PileInterneVide());
    // d still wakes the receiver although c is already waiting, because c went to the inner queue
    // and d is the first in the outer one.
    std::thread([&] { EXPECT_TRUE(piles.Empiler(action("d"))); }).join();
    EXPECT_EQ(reveils, 2);
    piles.ExecuterActions(ExecuterEssai);
    EXPECT_EQ(ordre, (std::vector<std::string>{"a", "b", "c", "d"}));

    // Starts false, so the check fails as well if the outer action never ran.
    bool dueDansLExecution = false;
    piles.Empiler(
        Creer<TActionEssai>([&] { dueDansLExecution = piles.EmpilerDuReceveur(action("f")); }));
    piles.ExecuterActions(ExecuterEssai);
    EXPECT_TRUE(dueDansLExecution);
    // Still a, b, c, d: f was queued by a running action and is left for the following run.
    EXPECT_EQ(ordre.size(), 4u);
    piles.ExecuterActions(ExecuterEssai);
    EXPECT_EQ(ordre.back(), "f");
    // The third wake-up came from the action that queued f; f itself added none.
    EXPECT_EQ(reveils, 3);
}

// A producer posts while the receiver queues its own and runs: none is lost, and each of the
// receiver's comes behind every post it had seen published.
TEST_F(PilesActions, ActionsDuReceveurEtDUnProducteurSansPerteNiDepassement) {
    constexpr int kPostees = 20000;
    constexpr int kPropres = 20000;
    TConsommateur consommateur;
    // Number of posts whose Empiler has returned. The release store and the acquire load make a
    // count of n prove that ranks 0 to n-1 were queued before the receiver's next action.
    std::atomic<int> publiees{0};
    int executees = 0;
    int dernierePostee = -1;
    int horsOrdre = 0;
    bool delaiDepasse = false;

    std::thread producteur([&] {
        for (int i = 0; i < kPostees; ++i) {
            auto* action = Creer<TActionEssai>();
            action->FRang = i;
            consommateur.FPiles.Empiler(action);
            // Must follow Empiler: published earlier, the count would include a post not yet in
            // the queue and the order check would fail wrongly.
            publiees.store(i + 1, std::memory_order_release);
        }
    });
    int propres = 0;
    while (executees < kPostees + kPropres) {
        // While it has actions of its own the receiver queues one and runs at once without
        // sleeping, which is why the result of EmpilerDuReceveur can be ignored. Wake-ups pile up
        // meanwhile, so the first wait may return at once for an empty run; the loop relies on the
        // count of actions and not on wake-ups.
        if (propres < kPropres) {
            auto* action = Creer<TActionEssai>();
            action->FProducteur = 1;
            action->FRang = publiees.load(std::memory_order_acquire);
            consommateur.FPiles.EmpilerDuReceveur(action);
            ++propres;
        } else {
            std::unique_lock<std::mutex> verrou(consommateur.FMutex);
            // A lost wake-up leaves the receiver asleep with actions queued.
            if (!consommateur.FCondition.wait_for(verrou, std::chrono::seconds(20), [&] {
                    return consommateur.FReveilsEnAttente > 0;
                })) {
                delaiDepasse = true;
                break;
            }
            consommateur.FReveilsEnAttente = 0;
        }
        consommateur.FPiles.ExecuterActions([&](TObjetEmpilable* AAction) {
            auto* action = static_cast<TActionEssai*>(AAction);
            if (action->FProducteur == 0) {
                if (action->FRang != dernierePostee + 1) ++horsOrdre;
                dernierePostee = action->FRang;
            } else if (dernierePostee + 1 < action->FRang) {
                // Example: an action queued after 5 posts were published has rank 5, so post 4
                // must already have run. If the last post run is 3, then 3 + 1 < 5 and the action
                // has overtaken one. Later posts may have run too, hence no equality.
                ++horsOrdre;
            }
            ++executees;
        });
    }
    producteur.join();
    // The producer has been joined, so nothing more can arrive; what is left is discarded without
    // being run.
    if (delaiDepasse) consommateur.FPiles.AnnulerActions([](TObjetEmpilable*) {});

    ASSERT_FALSE(delaiDepasse) << "réveil perdu après " << executees << " actions";
    EXPECT_EQ(executees, kPostees + kPropres);
    EXPECT_EQ(horsOrdre, 0);
}

TEST_F(PilesActions, ActionQuiLeveLibereeEtSuivantesGardees) {
    // An empty wake-up function is accepted; the test runs the queue itself.
    TPilesActionsCommunication piles({});
    std::vector<std::string> journal;
    piles.Empiler(Creer<TActionEssai>([&] { journal.push_back("a"); }));
    piles.Empiler(Creer<TActionEssai>([&] {
        journal.push_back("b");
        throw Exception(u"échec de b");
    }));
    piles.Empiler(Creer<TActionEssai>([&] { journal.push_back("c"); }));

    EXPECT_THROW(piles.ExecuterActions(ExecuterEssai), Exception);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    // Only c remains: a was freed after its run, and b was freed although it threw.
    EXPECT_EQ(GActionsVivantes.load(), 1);

    // The one left runs first at the next run, before those queued since.
    piles.Empiler(Creer<TActionEssai>([&] { journal.push_back("d"); }));
    piles.ExecuterActions(ExecuterEssai);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(PilesActions, AnnulationDeTousMemeSiUneLeve) {
    // Declared outside the block because the actions refer to it and some of them live until the
    // queue is destroyed.
    std::vector<int> annulees;
    {
        TPilesActionsCommunication piles({});
        for (int i = 0; i < 3; ++i)
            piles.Empiler(Creer<TActionEssai>([&annulees, i] {
                annulees.push_back(i);
                if (i == 0) throw Exception(u"échec de l'annulation");
            }));
        // Unlike a run, cancelling does not stop at the exception: 1 and 2 are still handed over
        // and freed, and the error of 0 reaches the caller afterwards.
        EXPECT_THROW(piles.AnnulerActions(ExecuterEssai), Exception);
        EXPECT_EQ(annulees, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(GActionsVivantes.load(), 0);

        // What is still queued at destruction is freed without being run.
        piles.Empiler(Creer<TActionEssai>([&annulees] { annulees.push_back(99); }));
        piles.Empiler(Creer<TActionEssai>([&annulees] { annulees.push_back(99); }));
    }
    // No 99 was added, so the last two were not run; the count checked in TearDown shows that they
    // were freed.
    EXPECT_EQ(annulees.size(), 3u);
}

// The owner side of a channel, as far as the queue goes: it keeps what the proxy queues.
class TRecepteurAbonneEssai : public TInterfacedObject,
                              public virtual IAvecPileActionsAbonneCommunication {
    KT_CLASSE(TRecepteurAbonneEssai, TInterfacedObject)
public:
    TRecepteurAbonneEssai() : FPiles([this] { ++FReveils; }) {}
    void Empiler(TObjetEmpilable* AAction) override { FPiles.Empiler(AAction); }
    TPilesActionsCommunication FPiles;
    // Counts wake-ups without waking anyone, since the test decides when the queue runs. Atomic
    // because the thread that queues increments it.
    std::atomic<int> FReveils{0};
};

std::string Utf8(const String& ATexte) {
    return plateforme::EnUtf8(ATexte);
}

// Writes each event it receives; takes the received bytes as a subscriber must.
class TAbonneEssai : public TInterfacedObject, public virtual IAbonneCommunication {
    KT_CLASSE(TAbonneEssai, TInterfacedObject)
public:
    void TraiterActivation() override { Noter("Activation"); }
    void TraiterDesactivation() override { Noter("Desactivation"); }
    void TraiterOuvertureCanal(uint64_t ACanal, const String& ANomCanal) override {
        Noter("OuvertureCanal " + std::to_string(ACanal) + " " + Utf8(ANomCanal));
    }
    void TraiterFermetureCanal(uint64_t ACanal) override {
        Noter("FermetureCanal " + std::to_string(ACanal));
    }
    void TraiterEnvoiDonnees(uint64_t ACanal, int32_t AIdEchange) override {
        Noter("EnvoiDonnees " + std::to_string(ACanal) + " " + std::to_string(AIdEchange));
    }
    void TraiterReceptionDonnees(uint64_t ACanal, TBytes& ADonnees) override {
        Noter("ReceptionDonnees " + std::to_string(ACanal) + " " + std::to_string(ADonnees.size()));
        FDonneesRecues.push_back(std::move(ADonnees));
        // A moved-from vector has no guaranteed content; clearing it makes the caller's array
        // certainly empty.
        ADonnees.clear();
    }
    void TraiterErreur(uint64_t ACanal, const String& AMessage,
                       TypeGraviteErreurCommunication AGravite) override {
        // The channel is printed as signed, so that the value made from -1 reads "-1" and not
        // 18446744073709551615.
        Noter("Erreur " + std::to_string(static_cast<int64_t>(ACanal)) + " " + Utf8(AMessage) +
              " " + std::to_string(AGravite));
    }
    void TraiterTrace(const String& ATrace) override { Noter("Trace " + Utf8(ATrace)); }

    // Adds to both vectors together, so an entry and its thread share an index. There is no lock:
    // the tests never let two threads deliver events at once.
    void Noter(std::string ATexte) {
        FJournal.push_back(std::move(ATexte));
        FThreads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> FJournal;
    std::vector<std::thread::id> FThreads;
    std::vector<TBytes> FDonneesRecues;
};

class ProxyAbonne : public PilesActions {
protected:
    // Declared before the proxy, which is built from it; members are initialised in this order.
    Ref<TRecepteurAbonneEssai> FRecepteur = Creer<TRecepteurAbonneEssai>();
    Ref<TAbonneEssai> FAbonne = Creer<TAbonneEssai>();
    Ref<IAbonneCommunication> FProxy = TProxyAbonneCommunication::CreerAbonne(FRecepteur.Get());

    // Delivers the queued events on the calling thread, which thereby plays the owner.
    void Executer() { ExecuterActionsAbonne(FRecepteur->FPiles, FAbonne.Get()); }
};

TEST_F(ProxyAbonne, ChaqueEvenementDevientSonActionDansLOrdre) {
    TBytes donnees{1, 2, 3};
    // Raised on the communication thread, run on the owner thread.
    std::thread sequenceur([&] {
        FProxy->TraiterActivation();
        FProxy->TraiterOuvertureCanal(5, u"{\"Nom\":\"canal é\"}");
        FProxy->TraiterEnvoiDonnees(5, 7);
        FProxy->TraiterReceptionDonnees(5, donnees);
        FProxy->TraiterErreur(static_cast<uint64_t>(-1), u"Défaut passager", gecFatale);
        FProxy->TraiterTrace(u"{\"Event\":\"Essai\"}");
        FProxy->TraiterFermetureCanal(5);
        FProxy->TraiterDesactivation();
    });
    sequenceur.join();
    // Raising the events only queued them: the subscriber has seen nothing, eight events gave a
    // single wake-up, and the proxy has emptied the caller's array.
    EXPECT_TRUE(FAbonne->FJournal.empty());
    EXPECT_EQ(FRecepteur->FReveils.load(), 1);
    EXPECT_TRUE(donnees.empty());

    Executer();
    // In these lines the last figure of ReceptionDonnees is the size received, and that of Erreur
    // is the severity, 1 for gecFatale.
    EXPECT_EQ(FAbonne->FJournal, (std::vector<std::string>{
                                     "Activation",
                                     "OuvertureCanal 5 {\"Nom\":\"canal é\"}",
                                     "EnvoiDonnees 5 7",
                                     "ReceptionDonnees 5 3",
                                     "Erreur -1 Défaut passager 1",
                                     "Trace {\"Event\":\"Essai\"}",
                                     "FermetureCanal 5",
                                     "Desactivation",
                                 }));
    for (const auto& id : FAbonne->FThreads)
        EXPECT_EQ(id, std::this_thread::get_id());
    ASSERT_EQ(FAbonne->FDonneesRecues.size(), 1u);
    EXPECT_EQ(FAbonne->FDonneesRecues[0], (TBytes{1, 2, 3}));
}

TEST_F(ProxyAbonne, ArgumentsCopiesAvantLeurExecution) {
    {
        // Held by pointers so that the strings are both altered and destroyed before the queue
        // runs. An action that kept a reference instead of a copy would show the altered text or
        // read freed memory.
        auto message = std::make_unique<String>(u"Connexion refusée par l'hôte distant");
        auto nom = std::make_unique<String>(u"{\"Canal\":1}");
        FProxy->TraiterErreur(1, *message, gecPonctuelle);
        FProxy->TraiterOuvertureCanal(1, *nom);
        // The caller changes its copies, then releases them.
        message->assign(u"autre");
        (*nom)[0] = u'X';
    }
    TBytes donnees(65536);
    // Each byte is the low part of i * 7: index 37 gives 259, stored as 3. Neighbouring bytes
    // differ, so shifted or truncated content would not equal the copy.
    for (size_t i = 0; i < donnees.size(); ++i)
        donnees[i] = static_cast<uint8_t>(i * 7);
    const TBytes attendu = donnees;
    FProxy->TraiterReceptionDonnees(2, donnees);
    EXPECT_TRUE(donnees.empty());
    donnees.assign(10, 0xFF); // the sequencer reuses its array

    std::thread proprietaire([&] { Executer(); });
    proprietaire.join();
    ASSERT_EQ(FAbonne->FJournal.size(), 3u);
    EXPECT_EQ(FAbonne->FJournal[0], "Erreur 1 Connexion refusée par l'hôte distant 0");
    EXPECT_EQ(FAbonne->FJournal[1], "OuvertureCanal 1 {\"Canal\":1}");
    ASSERT_EQ(FAbonne->FDonneesRecues.size(), 1u);
    EXPECT_EQ(FAbonne->FDonneesRecues[0], attendu);
}

TEST_F(ProxyAbonne, ObjetEtrangerDansLaPileRefuse) {
    // Goes round the proxy to put into the subscriber's queue an action of a type it does not
    // know.
    FRecepteur->Empiler(Creer<TActionEssai>());
    FProxy->TraiterActivation();
    try {
        Executer();
        FAIL() << "aucune erreur";
    } catch (const EInvalidOperation& e) {
        // The name in brackets is that of the base class: TActionEssai declares no KT_CLASSE of
        // its own.
        EXPECT_EQ(e.Message,
                  u"Action inattendue dans la pile d'actions de l'abonné de communication "
                  u"(TObjetEmpilable).");
    }
    // The rest stays for the next run.
    Executer();
    EXPECT_EQ(FAbonne->FJournal, (std::vector<std::string>{"Activation"}));
}

// The communication thread, as far as the queue goes.
class TRecepteurSequenceurEssai : public TInterfacedObject,
                                  public virtual IAvecPileActionsSequenceurCommunication {
    KT_CLASSE(TRecepteurSequenceurEssai, TInterfacedObject)
public:
    TRecepteurSequenceurEssai() : FPiles([this] { ++FReveils; }) {}
    void Empiler(TObjetEmpilable* AAction) override { FPiles.Empiler(AAction); }
    TPilesActionsCommunication FPiles;
    std::atomic<int> FReveils{0};
};

class ProxySequenceur : public PilesActions {
protected:
    Ref<TRecepteurSequenceurEssai> FRecepteur = Creer<TRecepteurSequenceurEssai>();
    // A raw pointer, not a Ref: the fixture owns the proxy and frees it in TearDown.
    TProxySequenceurCommunication* FProxy = Creer<TProxySequenceurCommunication>(FRecepteur.Get());
    // The proxy goes before the receiver it was built on, then the receiver takes its queue with
    // it, and only then does the base check the count. Left to the destructors, these releases
    // would come after that check.
    void TearDown() override {
        FreeAndNil(FProxy);
        FRecepteur = nullptr;
        PilesActions::TearDown();
    }
    // What each queued action would ask of the sequencer, in queue order.
    std::vector<std::string> Demandes() {
        // Reading the queue runs it, and so empties it. An action of another type adds no line.
        std::vector<std::string> demandes;
        FRecepteur->FPiles.ExecuterActions([&](TObjetEmpilable* AAction) {
            if (auto* e = dynamic_cast<TActionDemanderEnvoiDonnees*>(AAction))
                demandes.push_back("Envoi " + std::to_string(e->FCanal) + " " +
                                   std::string(e->FDonnees.begin(), e->FDonnees.end()) + " " +
                                   std::to_string(e->FIdEchange));
            else if (auto* f = dynamic_cast<TActionDemanderFermetureCanal*>(AAction))
                demandes.push_back("Fermeture " + std::to_string(f->FCanal) + " " +
                                   Utf8(f->FRaison) + " " + std::to_string(f->FGravite));
            else if (auto* a = dynamic_cast<TActionDemanderArret*>(AAction))
                demandes.push_back(std::string("Arret ") +
                                   (a->FForcerFermeture ? "forcé" : "doux"));
        });
        return demandes;
    }
};

TEST_F(ProxySequenceur, DemandesEnActionsCopieesDansLOrdre) {
    TBytes donnees{'a', 'b'};
    auto raison = std::make_unique<String>(u"Délai dépassé");
    for (int32_t id = 1; id <= 3; ++id) {
        // The same array grows between calls, so the three sends differ only if each action holds
        // its own copy: "ab", then "abc" ('b' + 1), then "abcd". The 'e' added last is never sent.
        FProxy->DemanderEnvoiDonnees(4, donnees, id);
        donnees.push_back(static_cast<uint8_t>('b' + id));
    }
    FProxy->DemanderFermetureCanal(4, *raison, gecFatale);
    // Released before the queue is read, so the reason must have been copied by then.
    raison.reset();
    FProxy->DemanderArret(true);
    FProxy->DemanderArret(false);
    // All queued before the thread runs its queue: only the first woke it.
    EXPECT_EQ(FRecepteur->FReveils.load(), 1);
    EXPECT_EQ(Demandes(), (std::vector<std::string>{
                              "Envoi 4 ab 1",
                              "Envoi 4 abc 2",
                              "Envoi 4 abcd 3",
                              "Fermeture 4 Délai dépassé 1",
                              "Arret forcé",
                              "Arret doux",
                          }));
}

TEST_F(ProxySequenceur, EnvoiAnnuleSignaleLInterruptionASonEchange) {
    // The exchange numbers 7, 0 and -2 are the point here: on cancelling, the sends numbered 7 and
    // -2 each report an interruption on their channel, while the one numbered 0 is dropped
    // silently, as are the closing and the stop.
    FProxy->DemanderEnvoiDonnees(9, TBytes{1}, 7);
    FProxy->DemanderEnvoiDonnees(9, TBytes{2}, 0);
    FProxy->DemanderFermetureCanal(9, u"fin", gecPonctuelle);
    FProxy->DemanderArret(false);
    FProxy->DemanderEnvoiDonnees(3, TBytes{3}, -2);
    Ref<TAbonneEssai> abonne = Creer<TAbonneEssai>();
    // Cancelling makes none of the requests; the subscriber is called directly, on this thread,
    // without passing through a queue of its own.
    AnnulerActionsSequenceur(FRecepteur->FPiles, abonne.Get());
    EXPECT_EQ(abonne->FJournal, (std::vector<std::string>{
                                    "Erreur 9 La communication a dû être interrompue. 0",
                                    "Erreur 3 La communication a dû être interrompue. 0",
                                }));
}

} // namespace

// These complete the KT_CLASSE declarations made in the classes above, outside the unnamed
// namespace. Each repeats the parent given there and adds the interface the class implements, so a
// change of base must be made in both places.
KT_DEFINIR_CLASSE(TRecepteurSequenceurEssai, TInterfacedObject,
                  IAvecPileActionsSequenceurCommunication)
KT_DEFINIR_CLASSE(TRecepteurAbonneEssai, TInterfacedObject, IAvecPileActionsAbonneCommunication)
KT_DEFINIR_CLASSE(TAbonneEssai, TInterfacedObject, IAbonneCommunication)
