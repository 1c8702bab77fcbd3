/*
 * Runs GoogleTest checks on multicast invokers: one call on an invoker reaches its subscribers in
 * turn, whether they are interfaces or method pointers. Small subscriber classes log what they
 * receive in a shared journal and can run an action in the middle of a delivery, which is how the
 * tests provoke unsubscription, exceptions and nested calls. A common bench hides the two kinds of
 * invoker, so most behaviours are checked by one body looped over both. The later tests cover
 * creation from type information, the manager's caches, the connection recovery subscriber and
 * arrays passed by reference.
 */
#include "communication/InvocateurMultiple.h"

#include "communication/I_NotifsRetablissementConnexion.h"
#include "communication/SerialisationAuto.h"
#include "foundation/objects/ListeMetaInfo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Has one method with a value parameter and one with a reference parameter, because the tests
// check both plain notification and a value that subscribers modify in turn.
class INotifEssai : public virtual IInterface {
    KT_INTERFACE(INotifEssai, "{9396E6AD-BFFB-402E-B51E-3C31E04C693D}")
public:
    virtual void Signaler(int32_t ANumero) = 0;
    virtual void Compter(int32_t& ACompteur) = 0;
};

// A plain record, used where the tests need a type for which no invoker can be made.
struct TypePointEssai {
    int32_t X;
    int32_t Y;
};

} // namespace

// These descriptions stand at global scope, so the anonymous namespace is closed before them and
// reopened after. TNotifSignal and TNotifAutreSignal deliberately share a signature: the manager
// test relies on them being distinct types all the same.
KT_INFOS_INTERFACE(INotifEssai, IInterface, KT_METHODE(Signaler, ANumero),
                   KT_METHODE(Compter, ACompteur))
KT_INFOS_RECORD(TypePointEssai, KT_AUCUN_ATTRIBUT, KT_CHAMP(X), KT_CHAMP(Y))
KT_TYPE_PTR_METHODE(TNotifSignal, void(int32_t ANumero))
KT_TYPE_PTR_METHODE(TNotifAutreSignal, void(int32_t ANumero))
KT_TYPE_PTR_METHODE(TNotifCompte, void(int32_t& ACompteur))

namespace {

using TJournal = std::vector<std::string>;

// Writes "nom:numéro" for each notification it receives, then runs its action.
class TAbonneEssai : public TObjetInterfacable, public virtual INotifEssai {
    KT_CLASSE(TAbonneEssai, TObjetInterfacable)
public:
    // The journal is borrowed and must outlive the subscriber's last notification. ADetruit is
    // optional; when given, the flag must still exist when the subscriber is destroyed, since the
    // destructor writes to it.
    TAbonneEssai(std::string ANom, TJournal* AJournal, bool* ADetruit = nullptr)
        : TObjetInterfacable(true), Nom(std::move(ANom)), Journal(AJournal), Detruit(ADetruit) {}
    ~TAbonneEssai() override {
        if (Detruit != nullptr) *Detruit = true;
    }

    // The entry is logged before the action runs, so it is present even if the action throws, and
    // it precedes whatever a nested call logs. The expected journals depend on this order.
    void Signaler(int32_t ANumero) override {
        Journal->push_back(Nom + ":" + std::to_string(ANumero));
        if (Action) Action(ANumero);
    }
    // Logs the value as received, then increments it, so the journal shows what the previous
    // subscriber left behind.
    void Compter(int32_t& ACompteur) override {
        Journal->push_back(Nom + "=" + std::to_string(ACompteur));
        ++ACompteur;
    }
    // A second method with the signature of Signaler, so one object can be subscribed twice
    // through different method pointers. The sign tells the two apart: 3 on s1 would log "s1:-3".
    void SurSignalBis(int32_t ANumero) { Signaler(-ANumero); }

    std::string Nom;
    TJournal* Journal;
    bool* Detruit;
    // Optional hook run inside a delivery; tests set it to act on the invoker while a call is in
    // progress. An empty one is skipped.
    std::function<void(int32_t)> Action;
};

// One invoker seen the same way whatever its kind, so that each behaviour is checked on
// both.
class TBanc {
public:
    virtual ~TBanc() = default;
    // The default for AEnTete is declared here only, so it applies to calls made through TBanc;
    // the overrides take the argument explicitly. The result is false when the subscriber was
    // already there.
    virtual bool Abonner(TAbonneEssai* A, bool AEnTete = false) = 0;
    virtual bool Desabonner(TAbonneEssai* A) = 0;
    virtual void Signaler(int32_t ANumero) = 0;
    virtual int32_t Compter() = 0; // the counter after one call
    virtual IInterface* Invocateur() = 0;
    virtual void Suspendre() = 0;
    virtual void Reprendre() = 0;
    virtual int32_t NbAbonnes() = 0;
    virtual void Liberer() = 0; // drops the test's reference
};

// Bench over a single interface invoker. Calls go through the object returned by I->Invocateur(),
// which implements INotifEssai itself and passes each method on to the subscribers.
class TBancInterface : public TBanc {
public:
    TBancInterface(TypeGestionExceptionInvocationMultiple AGestion,
                   TPileInvocationsMultiples* APile)
        : I(TInvocateurMultiple::Creer<INotifEssai>(AGestion, APile)) {}
    bool Abonner(TAbonneEssai* A, bool AEnTete) override { return I->Abonner(A, AEnTete); }
    bool Desabonner(TAbonneEssai* A) override { return I->Desabonner(A); }
    void Signaler(int32_t ANumero) override { I->Invocateur()->Signaler(ANumero); }
    int32_t Compter() override {
        int32_t c = 0;
        I->Invocateur()->Compter(c);
        return c;
    }
    IInterface* Invocateur() override { return I.Get(); }
    void Suspendre() override { I->Suspendre(); }
    void Reprendre() override { I->Reprendre(); }
    int32_t NbAbonnes() override { return I->NbAbonnes(); }
    void Liberer() override { I = nullptr; }
    Ref<IInvocateurMultiple<INotifEssai>> I;
};

class TBancPtrMethode : public TBanc {
public:
    TBancPtrMethode(TypeGestionExceptionInvocationMultiple AGestion,
                    TPileInvocationsMultiples* APile)
        : I(TInvocateurMultiple::Creer<TNotifSignal>(AGestion, APile)),
          C(TInvocateurMultiple::Creer<TNotifCompte>(AGestion, APile)) {}
    bool Abonner(TAbonneEssai* A, bool AEnTete) override {
        C->Abonner(TNotifCompte::De<&TAbonneEssai::Compter>(A), AEnTete);
        return I->Abonner(TNotifSignal::De<&TAbonneEssai::Signaler>(A), AEnTete);
    }
    bool Desabonner(TAbonneEssai* A) override {
        C->Desabonner(TNotifCompte::De<&TAbonneEssai::Compter>(A));
        return I->Desabonner(TNotifSignal::De<&TAbonneEssai::Signaler>(A));
    }
    // Invocateur() yields a method pointer here, not an object, hence the direct call on its
    // result.
    void Signaler(int32_t ANumero) override { I->Invocateur()(ANumero); }
    int32_t Compter() override {
        int32_t c = 0;
        C->Invocateur()(c);
        return c;
    }
    IInterface* Invocateur() override { return I.Get(); }
    void Suspendre() override { I->Suspendre(); }
    void Reprendre() override { I->Reprendre(); }
    int32_t NbAbonnes() override { return I->NbAbonnes(); }
    void Liberer() override { I = nullptr; }
    Ref<IInvocateurMultiple<TNotifSignal>> I;
    Ref<IInvocateurMultiple<TNotifCompte>> C;
};

// Traces print these as numbers: 0 is Interface, 1 is PtrMethode.
enum class Genre { Interface, PtrMethode };

std::unique_ptr<TBanc> CreerBanc(Genre AGenre, TypeGestionExceptionInvocationMultiple AGestion,
                                 TPileInvocationsMultiples* APile = nullptr) {
    if (AGenre == Genre::Interface) return std::make_unique<TBancInterface>(AGestion, APile);
    return std::make_unique<TBancPtrMethode>(AGestion, APile);
}

constexpr Genre kGenres[] = {Genre::Interface, Genre::PtrMethode};

// Subscribers kept by the test, named s1, s2...
struct TAbonnes {
    TJournal Journal;
    std::vector<Ref<TAbonneEssai>> Liste;
    // Creates subscribers on demand up to the index asked for, so names follow positions: asking
    // for s[2] first makes s1, s2 and s3. The returned pointer stays valid when the vector grows,
    // because the vector holds references and the objects lie elsewhere.
    TAbonneEssai* operator[](size_t AIndice) {
        while (Liste.size() <= AIndice)
            Liste.emplace_back(
                Creer<TAbonneEssai>("s" + std::to_string(Liste.size() + 1), &Journal));
        return Liste[AIndice].Get();
    }
    // Returns the entries logged so far and leaves the journal empty, so each check sees only what
    // happened since the previous one.
    TJournal Prendre() { return std::exchange(Journal, {}); }
};

} // namespace

KT_DEFINIR_CLASSE(TAbonneEssai, TObjetInterfacable, INotifEssai)

TEST(InvocateurMultiple, IdentiteDesAbonnements) {
    // Shared by both passes of the loop: the bench is new each time, the subscribers are not. The
    // journal therefore has to be emptied by Prendre within each pass.
    TAbonnes s;
    for (Genre g : kGenres) {
        SCOPED_TRACE(static_cast<int>(g));
        auto b = CreerBanc(g, geiAbandonner);
        EXPECT_TRUE(b->Abonner(s[0]));
        EXPECT_FALSE(b->Abonner(s[0])); // the same subscriber again
        EXPECT_EQ(1, b->NbAbonnes());
        EXPECT_TRUE(b->Abonner(s[1], true)); // first
        // s3 is created by this very expression and was never subscribed, so there is nothing to
        // remove.
        EXPECT_FALSE(b->Desabonner(s[2]));
        b->Signaler(1);
        // s2 was subscribed second but at the head, so it is served before s1.
        EXPECT_EQ((TJournal{"s2:1", "s1:1"}), s.Prendre());
        EXPECT_TRUE(b->Desabonner(s[1]));
        EXPECT_FALSE(b->Desabonner(s[1]));
        EXPECT_EQ(1, b->NbAbonnes());
    }
    // Method pointers: the same code on another object, or another method of the same
    // object, is another subscriber.
    auto i = TInvocateurMultiple::Creer<TNotifSignal>(geiAbandonner);
    // Three distinct subscribers come out of the next lines: Signaler on s1, Signaler on s2 and
    // SurSignalBis on s1. The repeated pair and the null pointer are both refused, which leaves
    // the count at 3.
    EXPECT_TRUE(i->Abonner(TNotifSignal::De<&TAbonneEssai::Signaler>(s[0]), false));
    EXPECT_TRUE(i->Abonner(TNotifSignal::De<&TAbonneEssai::Signaler>(s[1]), false));
    EXPECT_TRUE(i->Abonner(TNotifSignal::De<&TAbonneEssai::SurSignalBis>(s[0]), false));
    EXPECT_FALSE(i->Abonner(TNotifSignal::De<&TAbonneEssai::Signaler>(s[1]), false));
    EXPECT_FALSE(i->Abonner(nullptr, false));
    EXPECT_EQ(3, i->NbAbonnes());
    i->DesabonnerTous();
    EXPECT_EQ(0, i->NbAbonnes());
    // Interfaces: the same object through another reference is the same subscriber.
    auto j = TInvocateurMultiple::Creer<INotifEssai>(geiAbandonner);
    EXPECT_TRUE(j->Abonner(s[0], false));
    // Goes down to IInterface and back to INotifEssai, so the invoker receives a reference
    // obtained by another path and has to recognise the object behind it.
    EXPECT_FALSE(j->Abonner(Interroger<INotifEssai>(static_cast<IInterface*>(s[0])), false));
    EXPECT_FALSE(j->Abonner(nullptr, false));
}

TEST(InvocateurMultiple, UnParametreVarPasseDAbonneEnAbonne) {
    for (Genre g : kGenres) {
        SCOPED_TRACE(static_cast<int>(g));
        TAbonnes s;
        auto b = CreerBanc(g, geiAbandonner);
        for (size_t k = 0; k < 3; ++k)
            b->Abonner(s[k]);
        // The subscribers work on the caller's own counter: s1 receives 0 and leaves 1, s2 leaves
        // 2, s3 leaves 3, and that is what the bench reads back.
        EXPECT_EQ(3, b->Compter());
        EXPECT_EQ((TJournal{"s1=0", "s2=1", "s3=2"}), s.Prendre());
    }
}

TEST(InvocateurMultiple, ChangementsPendantUnAppel) {
    for (Genre g : kGenres) {
        SCOPED_TRACE(static_cast<int>(g));
        TAbonnes s;
        auto b = CreerBanc(g, geiAbandonner);
        for (size_t k = 0; k < 3; ++k)
            b->Abonner(s[k]);
        // The index operator is called for its side effect, so that s4 already exists when the
        // action subscribes it during the call.
        s[3]; // made, not subscribed
        // s1 removes s2 and adds s4; s3 removes itself.
        s[0]->Action = [&](int32_t) {
            b->Desabonner(s[1]);
            b->Abonner(s[3]);
            s[0]->Action = nullptr;
        };
        s[2]->Action = [&](int32_t) { b->Desabonner(s[2]); };
        b->Signaler(1);
        // The list of recipients is fixed when the call starts: s2 is still served although s1 has
        // just removed it, and s4 is not served although it has just been added.
        EXPECT_EQ((TJournal{"s1:1", "s2:1", "s3:1"}), s.Prendre());
        b->Signaler(2);
        // The second call uses the modified list: s2 and s3 are gone, s4 has joined.
        EXPECT_EQ((TJournal{"s1:2", "s4:2"}), s.Prendre());
    }
}

TEST(InvocateurMultiple, LesLivraisonsTiennentLeursReferences) {
    // A subscriber that unsubscribes itself and was held by nobody else is freed after its
    // call, not during it; the invoker too, when a subscriber drops the last reference.
    TJournal journal;
    bool detruit = false;
    auto i = TInvocateurMultiple::Creer<INotifEssai>(geiAbandonner);
    // Kept as raw pointers on purpose: a Ref in the test would hold the objects and hide the
    // moment when the invoker lets go of them.
    TAbonneEssai* seul = Creer<TAbonneEssai>("seul", &journal, &detruit);
    TAbonneEssai* suivant = Creer<TAbonneEssai>("suivant", &journal);
    i->Abonner(seul, false);
    i->Abonner(suivant, false);
    seul->Action = [&](int32_t) {
        i->Desabonner(seul);
        // Desabonner has given up the list's reference, yet the object must still exist, since its
        // own method is running. The following line reads its name for the same reason.
        EXPECT_FALSE(detruit);
        journal.push_back(seul->Nom + " encore là");
        i = nullptr; // the last outside reference to the invoker
    };
    // The reference returned by Invocateur() is a temporary that ends with this statement; only
    // the raw pointer remains. Storing it in a Ref would leave a second outside reference, and
    // clearing i would no longer drop the last one.
    INotifEssai* invocateur = i->Invocateur().Get();
    invocateur->Signaler(7);
    EXPECT_TRUE(detruit);
    // "suivant" is still served after the invoker lost its last outside reference, so the call in
    // progress keeps alive what it needs until it has finished.
    EXPECT_EQ((TJournal{"seul:7", "seul encore là", "suivant:7"}), journal);
    EXPECT_EQ(nullptr, i);
}

TEST(InvocateurMultiple, UnAbonneLacheParUnAutrePendantLAppelEstServiPuisLibere) {
    // Whatever the kind, a pending delivery holds its subscriber: dropped by an earlier
    // subscriber of the same call, it is still called, then freed (the sanitizers check that
    // nothing is called on freed memory).
    for (Genre g : kGenres) {
        SCOPED_TRACE(static_cast<int>(g));
        TJournal journal;
        bool detruit = false;
        auto b = CreerBanc(g, geiAbandonner);
        Ref<TAbonneEssai> premier(Creer<TAbonneEssai>("premier", &journal));
        Ref<TAbonneEssai> second(Creer<TAbonneEssai>("second", &journal, &detruit));
        b->Abonner(premier.Get());
        b->Abonner(second.Get());
        // Drops both holds on the second subscriber while its delivery is still pending: first the
        // invoker's subscription, then the test's own reference. Only the pending delivery is left
        // to hold it.
        premier->Action = [&](int32_t) {
            b->Desabonner(second.Get());
            second = nullptr; // the last reference outside the invoker
            EXPECT_FALSE(detruit);
        };
        b->Signaler(3);
        EXPECT_TRUE(detruit);
        EXPECT_EQ((TJournal{"premier:3", "second:3"}), journal);
    }
    // An object that nobody counts is not the delivery's to free.
    TJournal journal;
    bool detruit = false;
    auto i = TInvocateurMultiple::Creer<TNotifSignal>(geiAbandonner);
    // No Ref ever takes this object, and a method pointer is subscribed rather than an interface.
    // The delivery must leave it alive, and the test frees it explicitly at the end.
    TAbonneEssai* libre = Creer<TAbonneEssai>("libre", &journal, &detruit);
    i->Abonner(TNotifSignal::De<&TAbonneEssai::Signaler>(libre), false);
    i->Invocateur()(4);
    EXPECT_FALSE(detruit);
    EXPECT_EQ((TJournal{"libre:4"}), journal);
    libre->Liberer();
    EXPECT_TRUE(detruit);
}

TEST(InvocateurMultiple, PolitiquesDExceptions) {
    // The first subscriber's delivery is made in place, the others' from the queue: a raise
    // is handled alike from either.
    const std::string noms[] = {"s1", "s2", "s3"};
    for (Genre g : kGenres) {
        for (auto politique : {geiAbandonner, geiPoursuivre}) {
            // The thrower is either s1, whose delivery is made in place, or s2, whose delivery
            // comes from the queue.
            for (size_t lanceur : {size_t{0}, size_t{1}}) {
                SCOPED_TRACE(std::to_string(static_cast<int>(g)) + "/" + std::to_string(politique) +
                             "/" + std::to_string(lanceur));
                TAbonnes s;
                auto b = CreerBanc(g, politique);
                for (size_t k = 0; k < 3; ++k)
                    b->Abonner(s[k]);
                s[lanceur]->Action = [&](int32_t) { throw EAbort(u"lancée"); };
                if (politique == geiAbandonner) {
                    try {
                        b->Signaler(1);
                        // Reached only if the exception was swallowed; without it, the test would
                        // pass silently in that case.
                        ADD_FAILURE() << "pas d'exception";
                    } catch (const EAbort& e) {
                        EXPECT_EQ(u"lancée", e.Message);
                    }
                    // Under geiAbandonner the call stops at the thrower, which has already logged
                    // its entry. With lanceur at 1 the journal is s1:1 and s2:1, and s3 gets
                    // nothing.
                    TJournal attendu;
                    for (size_t k = 0; k <= lanceur; ++k)
                        attendu.push_back(noms[k] + ":1");
                    EXPECT_EQ(attendu, s.Prendre());
                } else {
                    // Under geiPoursuivre the caller sees no exception and the subscribers after
                    // the thrower are still served.
                    EXPECT_NO_THROW(b->Signaler(1));
                    EXPECT_EQ((TJournal{"s1:1", "s2:1", "s3:1"}), s.Prendre());
                }
                // The next call is whole again.
                s[lanceur]->Action = nullptr;
                b->Signaler(2);
                EXPECT_EQ((TJournal{"s1:2", "s2:2", "s3:2"}), s.Prendre());
            }
        }
    }
}

TEST(InvocateurMultiple, ReentranceDansLOrdreDesDeclenchements) {
    for (Genre g : kGenres) {
        SCOPED_TRACE(static_cast<int>(g));
        TAbonnes s;
        auto b = CreerBanc(g, geiAbandonner);
        for (size_t k = 0; k < 3; ++k)
            b->Abonner(s[k]);
        s[0]->Action = [&](int32_t ANumero) {
            // The nested call with 2 comes back to s1 as well; without this test it would trigger
            // itself again without end.
            if (ANumero != 1) return;
            // Made while s2 and s3 still wait for 1. Those deliveries are carried out first, then
            // the three for 2, and only then does this line return and "retour" get logged.
            b->Signaler(2);
            s.Journal.push_back("retour");
        };
        b->Signaler(1);
        // Everyone gets the first before anyone gets the second, and the inner call
        // returns once both reached everyone.
        EXPECT_EQ((TJournal{"s1:1", "s2:1", "s3:1", "s1:2", "s2:2", "s3:2", "retour"}),
                  s.Prendre());
    }
}

TEST(InvocateurMultiple, FilePartageeEntreInvocateurs) {
    // The test owns the queue. The inner block destroys the two benches that were given it before
    // Free is called.
    TPileInvocationsMultiples* pile = Creer<TPileInvocationsMultiples>();
    {
        TAbonnes s;
        auto a = CreerBanc(Genre::Interface, geiAbandonner, pile);
        auto b = CreerBanc(Genre::PtrMethode, geiAbandonner, pile);
        a->Abonner(s[0]);
        a->Abonner(s[1]);
        b->Abonner(s[2]);
        // Signals the other invoker from inside a delivery of the first. As they share a queue,
        // the 10 for s3 takes its place behind the 1 that s2 is still waiting for.
        s[0]->Action = [&](int32_t ANumero) {
            if (ANumero == 1) b->Signaler(10);
        };
        a->Signaler(1);
        EXPECT_EQ((TJournal{"s1:1", "s2:1", "s3:10"}), s.Prendre());
        EXPECT_TRUE(pile->EstVide());
    }
    pile->Free();
}

TEST(InvocateurMultiple, PendantLaSuspensionLesAppelsSontPerdus) {
    for (Genre g : kGenres) {
        SCOPED_TRACE(static_cast<int>(g));
        TAbonnes s;
        auto b = CreerBanc(g, geiAbandonner);
        b->Abonner(s[0]);
        b->Suspendre();
        // Suspensions nest: after two of them, a single Reprendre is not enough, so 2 is lost like
        // 1. Only the second Reprendre lets 3 through, and the lost calls are not replayed.
        b->Suspendre();
        b->Signaler(1);
        b->Reprendre();
        b->Signaler(2);
        b->Reprendre();
        EXPECT_TRUE(s.Journal.empty());
        b->Signaler(3);
        EXPECT_EQ((TJournal{"s1:3"}), s.Prendre());
    }
}

TEST(InvocateurMultiple, CreerPourTypeInfo) {
    plateforme::DeclarerInterfaceInvocable<INotifEssai>();
    // Pairs a type with whether an invoker is expected for it. A record, an integer, a string and
    // a null type give none; a method pointer and an interface reference give one.
    struct Cas {
        PTypeInfo Type;
        bool Invocateur;
    } cas[] = {
        {TypeInfo<TypePointEssai>(), false}, {TypeInfo<int32_t>(), false},
        {TypeInfo<String>(), false},         {nullptr, false},
        {TypeInfo<TNotifSignal>(), true},    {TypeInfo<Ref<INotifEssai>>(), true},
    };
    for (const Cas& c : cas) {
        // The null case has no name to read, so it is traced as "nil".
        SCOPED_TRACE(c.Type ? plateforme::EnUtf8(String(c.Type->Name())) : "nil");
        EXPECT_EQ(c.Invocateur,
                  static_cast<bool>(TInvocateurMultiple::CreerPourTypeInfo(c.Type, geiPoursuivre)));
    }
    // An interface invoker gives its description; its hub answers for the interface.
    const Ref<IInterface> i =
        TInvocateurMultiple::CreerPourTypeInfo(TypeInfo<Ref<INotifEssai>>(), geiPoursuivre);
    const Ref<IAvecInfoServiceInvocable> avecInfo = Interroger<IAvecInfoServiceInvocable>(i);
    // An ASSERT rather than an EXPECT, because the next line dereferences the result.
    ASSERT_TRUE(avecInfo);
    EXPECT_EQ(INotifEssai::IID, avecInfo->GetInfoService()->GetGuidService());
    // CreerPourTypeInfo returns an untyped interface; Vue gives the typed access to the same
    // invoker. Asking for a type other than the invoker's own raises EIntfCastError, as the last
    // check shows.
    const Ref<IInvocateurMultiple<INotifEssai>> vue =
        TInvocateurMultiple::Vue<INotifEssai>(i.Get());
    EXPECT_EQ(vue, TInvocateurMultiple::Vue<INotifEssai>(i.Get())); // one view
    const Ref<INotifEssai> hub = vue->Invocateur();
    EXPECT_EQ(hub, Interroger<INotifEssai>(hub));
    EXPECT_THROW(TInvocateurMultiple::Vue<TNotifSignal>(i.Get()), EIntfCastError);
}

TEST(InvocateurMultiple, CachesDuGestionnaire) {
    TJournal journal;
    // Declared outside the block so that it outlives the manager created inside it.
    Ref<IInvocateurMultiple<TNotifSignal>> garde;
    {
        TGestionnaireInvocateursMultiples gestionnaire(geiAbandonner);
        const auto a = gestionnaire.GetInvocateur<TNotifSignal>();
        // Repeated requests must give the same invoker; otherwise code that subscribes and code
        // that signals would each work on a separate one.
        EXPECT_EQ(a, gestionnaire.GetInvocateur<TNotifSignal>());
        EXPECT_EQ(gestionnaire.GetInvocateurPourTypeInfo(TypeInfo<TNotifSignal>()),
                  gestionnaire.GetInvocateurPourTypeInfo(TypeInfo<TNotifSignal>()));
        // Another type of the same signature has its own invoker.
        EXPECT_NE(gestionnaire.GetInvocateurPourTypeInfo(TypeInfo<TNotifSignal>()),
                  gestionnaire.GetInvocateurPourTypeInfo(TypeInfo<TNotifAutreSignal>()));
        EXPECT_FALSE(gestionnaire.GetInvocateurPourTypeInfo(TypeInfo<TypePointEssai>()));

        // One interface, by its type information and by a description of its GUID.
        const auto parType = gestionnaire.GetInvocateur<INotifEssai>();
        // The description is a temporary that lasts until the end of this statement, which covers
        // the call that receives its raw pointer.
        const Ref<IInterface> parInfo = gestionnaire.GetInvocateurPourInfoService(
            SerialisationAuto::DecrireInterface<INotifEssai>().Get());
        EXPECT_EQ(parType, TInvocateurMultiple::Vue<INotifEssai>(parInfo.Get()));

        garde = a;
    }
    // The manager is gone; the invoker still works.
    Ref<TAbonneEssai> s = Creer<TAbonneEssai>("s", &journal);
    EXPECT_TRUE(garde->Abonner(TNotifSignal::De<&TAbonneEssai::Signaler>(s.Get()), false));
    garde->Invocateur()(5);
    EXPECT_EQ((TJournal{"s:5"}), journal);
}

TEST(InvocateurMultiple, GestionnaireParDescriptionPuisParType) {
    // The other order: a description first, then the type. A description is served by the
    // local declaration of its interface: without one it is refused.
    TGestionnaireInvocateursMultiples gestionnaire(geiPoursuivre);
    const Ref<IInfoServiceInvocable> info = SerialisationAuto::DecrireInterface<INotifEssai>();
    // The refusal can be checked only while the interface is undeclared. Another test in the same
    // process may have declared it already, so this check depends on the order of execution,
    // unlike those that follow.
    if (plateforme::TrouverDeclarationInterface(INotifEssai::IID) == nullptr) {
        EXPECT_THROW(gestionnaire.GetInvocateurPourInfoService(info.Get()), EInvalidOperation);
    }
    plateforme::DeclarerInterfaceInvocable<INotifEssai>();
    const Ref<IInterface> parInfo = gestionnaire.GetInvocateurPourInfoService(info.Get());
    EXPECT_EQ(parInfo, gestionnaire.GetInvocateurPourInfoService(info.Get()));
    // Both routes must lead to one invoker even when the description came first; comparing the
    // typed view with the manager's typed result shows it.
    EXPECT_EQ(TInvocateurMultiple::Vue<INotifEssai>(parInfo.Get()),
              gestionnaire.GetInvocateur<INotifEssai>());
}

namespace {

class TInfosRetablissementEssai : public TObjetInterfacable,
                                  public virtual IInfosRetablissementConnexion {
    KT_CLASSE(TInfosRetablissementEssai, TObjetInterfacable)
public:
    TInfosRetablissementEssai() : TObjetInterfacable(true), FDictionnaire(false) {}
    // Returns the address of a member, valid only as long as this object lives.
    TDictionnaireObjetParClasse* GetDictionnaire() override { return &FDictionnaire; }

private:
    TDictionnaireObjetParClasse FDictionnaire;
};

// Logs entries into and exits from recovery mode, and keeps a reference to the information object
// it was handed. Subscription is left to the base class, to which the constructor passes the
// invoker.
class TAbonneRetablissementEssai : public TAbonneGestionRetablissementConnexion {
public:
    TAbonneRetablissementEssai(TypeInvocateurRetablissementConnexion* AInvocateur,
                               TJournal* AJournal)
        : TAbonneGestionRetablissementConnexion(AInvocateur), Journal(AJournal) {}
    void SurEntreeModeRetablissementConnexion(IInfosRetablissementConnexion* AInfos,
                                              int32_t ANbMaxSecondes) override {
        Journal->push_back("entrée " + std::to_string(ANbMaxSecondes));
        Infos = AInfos;
    }
    void SurSortieModeRetablissementConnexion(TypeRaisonSortieModeRetablissementConnexion ARaison,
                                              IInfosRetablissementConnexion* AInfos) override {
        Journal->push_back("sortie " + std::to_string(ARaison));
        Infos = AInfos;
    }
    TJournal* Journal;
    Ref<IInfosRetablissementConnexion> Infos;
};

class TAutreAbonneRetablissement : public TAbonneRetablissementEssai {
    using TAbonneRetablissementEssai::TAbonneRetablissementEssai;
};

} // namespace

KT_DEFINIR_CLASSE(TInfosRetablissementEssai, TObjetInterfacable, IInfosRetablissementConnexion)

TEST(InvocateurMultiple, AbonneDuRetablissementDeConnexion) {
    TJournal journal;
    auto i = TInvocateurMultiple::Creer<IAbonneGestionRetablissementConnexion_>(geiAbandonner);
    Ref<TAbonneRetablissementEssai> premier = Creer<TAbonneRetablissementEssai>(i.Get(), &journal);
    Ref<TAbonneRetablissementEssai> second = Creer<TAutreAbonneRetablissement>(i.Get(), &journal);
    // There was no explicit call to Abonner: constructing the two objects with the invoker was
    // enough to subscribe them.
    EXPECT_EQ(2, i->NbAbonnes());
    // Subscribed last: the first one hears first.
    premier->Journal = &journal;
    const Ref<IInfosRetablissementConnexion> infos(Creer<TInfosRetablissementEssai>());
    i->Invocateur()->SurEntreeModeRetablissementConnexion(infos.Get(), 30);
    i->Invocateur()->SurSortieModeRetablissementConnexion(RSMRC_ReconnexionImpossible, infos.Get());
    // Each call reaches both subscribers before the next one begins, hence two entries followed by
    // two exits. The 1 is the numeric value of RSMRC_ReconnexionImpossible.
    EXPECT_EQ((TJournal{"entrée 30", "entrée 30", "sortie 1", "sortie 1"}), journal);
    EXPECT_EQ(infos, second->Infos);

    premier->Desabonner();
    EXPECT_EQ(1, i->NbAbonnes());
    second->Desabonner();
    EXPECT_EQ(0, i->NbAbonnes());
    // Without invoker nothing is subscribed, and Desabonner does nothing.
    Ref<TAbonneRetablissementEssai> sans = Creer<TAbonneRetablissementEssai>(nullptr, &journal);
    sans->Desabonner();
    premier->Infos = nullptr;
    second->Infos = nullptr;
}

namespace {

class INotifOctetsEssai : public virtual IInterface {
    KT_INTERFACE(INotifOctetsEssai, "{5C0E2B7A-93D1-4F6B-A8E2-71B4C9D03F15}")
public:
    virtual void Recevoir(TBytes& ADonnees) = 0;
};

} // namespace

KT_INFOS_INTERFACE(INotifOctetsEssai, IInterface, KT_METHODE(Recevoir, ADonnees))

namespace {

// Notes where the bytes it is handed lie; the one that takes them leaves the array empty.
class TAbonneOctetsEssai : public TObjetInterfacable, public virtual INotifOctetsEssai {
    KT_CLASSE(TAbonneOctetsEssai, TObjetInterfacable)
public:
    explicit TAbonneOctetsEssai(bool APrend) : TObjetInterfacable(true), Prend(APrend) {}
    void Recevoir(TBytes& ADonnees) override {
        Vus.push_back(ADonnees.data());
        Tailles.push_back(ADonnees.size());
        // Moves the array out, so the buffer changes owner without its bytes being copied, and the
        // caller's array becomes empty. The address and size are noted beforehand, while they can
        // still be read.
        if (Prend) Pris = std::exchange(ADonnees, {});
    }
    bool Prend;
    std::vector<const uint8_t*> Vus;
    std::vector<size_t> Tailles;
    TBytes Pris;
};

} // namespace

KT_DEFINIR_CLASSE(TAbonneOctetsEssai, TObjetInterfacable, INotifOctetsEssai)

TEST(InvocateurMultiple, UnTableauPasseParReferenceNEstPasCopie) {
    // A frame of the channel goes to its subscribers as the caller holds it: each sees the
    // caller's own bytes, and what one takes is gone for the next and for the caller; alone
    // (delivered at once) or queued behind another subscriber.
    for (const bool deux : {false, true}) {
        SCOPED_TRACE(deux);
        auto i = TInvocateurMultiple::Creer<INotifOctetsEssai>(geiAbandonner);
        Ref<TAbonneOctetsEssai> lecteur = Creer<TAbonneOctetsEssai>(false);
        Ref<TAbonneOctetsEssai> preneur = Creer<TAbonneOctetsEssai>(true);
        // The reader is subscribed ahead of the taker, so it sees the full array; in the reverse
        // order it would find it empty.
        if (deux) i->Abonner(lecteur, false);
        i->Abonner(preneur, false);
        TBytes trame(70000, 0x5A);
        // The address is noted before the call, since the array no longer holds this buffer
        // afterwards. A copy made anywhere on the way would show as a different address.
        const uint8_t* octets = trame.data();
        i->Invocateur()->Recevoir(trame);
        EXPECT_TRUE(trame.empty());
        // These checks must come before the second call, which adds an element to Vus and replaces
        // Pris with an empty array.
        EXPECT_EQ(std::vector<const uint8_t*>{octets}, preneur->Vus);
        EXPECT_EQ(octets, preneur->Pris.data());
        EXPECT_EQ(70000u, preneur->Pris.size());
        if (deux) {
            EXPECT_EQ(std::vector<const uint8_t*>{octets}, lecteur->Vus);
            EXPECT_EQ(std::vector<size_t>{70000u}, lecteur->Tailles);
        }
        // A second call finds the array the first one left: empty.
        i->Invocateur()->Recevoir(trame);
        EXPECT_EQ((std::vector<size_t>{70000u, 0u}), preneur->Tailles);
    }
}
