/*
 * Checks a queue of linked objects: they leave in the order they entered. The links are in the
 * objects themselves, through FSuivant, and the queue holds a head and a tail that have to become
 * null together. An object taken out belongs to the caller; one still inside is freed by
 * Vider(true) or by the queue's destruction. The test objects note their number when destroyed,
 * which shows what was freed and in which order.
 */
#include "foundation/declarations/ObjetEmpilable.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records its destruction; may refuse it once, as a BeforeDestruction that raises does.
class TObjetTrace : public TObjetEmpilable {
    KT_CLASSE(TObjetTrace, TObjetEmpilable)
public:
    TObjetTrace(int ANumero, std::vector<int>* ADetruits) : Numero(ANumero), Detruits(ADetruits) {}
    ~TObjetTrace() override {
        if (Detruits) Detruits->push_back(Numero);
    }
    void BeforeDestruction() override {
        if (Refuser) {
            // Cleared before the exception, so that a second Free of the same object succeeds.
            Refuser = false;
            throw Exception(u"refus");
        }
    }
    int Numero;
    // Not owned, and it must outlive the object, whose destructor writes to it. Null turns the
    // recording off.
    std::vector<int>* Detruits;
    bool Refuser = false;
};

class PileObjetsEmpilables_ : public ::testing::Test {
protected:
    TObjetTrace* Nouveau(int ANumero) { return Creer<TObjetTrace>(ANumero, &Detruits); }
    // The numbers in queue order, read through the links.
    static std::vector<int> Contenu(const TPileObjetsEmpilables& APile) {
        std::vector<int> r;
        // Walks the links without taking anything out. The cast below relies on these tests
        // queuing nothing but TObjetTrace.
        for (TObjetEmpilable* o = APile.FPremierObjetEmpilable; o; o = o->FSuivant)
            r.push_back(static_cast<TObjetTrace*>(o)->Numero);
        return r;
    }
    // A member of the fixture, so it outlives the queues local to a test, whose destruction still
    // writes to it.
    std::vector<int> Detruits;
};

} // namespace

KT_DEFINIR_CLASSE(TObjetTrace, TObjetEmpilable)

TEST_F(PileObjetsEmpilables_, PremierEntrePremierSortiEtQueueRemiseAZero) {
    TPileObjetsEmpilables pile;
    // A null object is ignored, not linked.
    pile.Empiler(nullptr);
    EXPECT_TRUE(pile.EstVide());
    for (int i = 1; i <= 3; ++i)
        pile.Empiler(Nouveau(i));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Contenu(pile));

    TObjetEmpilable* o = nullptr;
    std::vector<int> sortis;
    while (pile.TryDepiler(o)) {
        // The link is cut on the way out; otherwise a freed object would stay reachable through
        // the one taken before it, or be dragged along if that one were queued again.
        EXPECT_EQ(nullptr, o->FSuivant);
        sortis.push_back(static_cast<TObjetTrace*>(o)->Numero);
        o->Free();
    }
    EXPECT_EQ((std::vector<int>{1, 2, 3}), sortis);
    EXPECT_EQ(nullptr, o);
    // A tail left behind here would point to a freed object, and the next Empiler would link to
    // it.
    EXPECT_EQ(nullptr, pile.FDernierObjetEmpilable);

    // The tail was cleared with the head: a new object is both.
    TObjetTrace* seul = Nouveau(4);
    pile.Empiler(seul);
    EXPECT_EQ(seul, pile.FPremierObjetEmpilable);
    EXPECT_EQ(seul, pile.FDernierObjetEmpilable);
}

TEST_F(PileObjetsEmpilables_, TryDepilerRefuseLaTeteDesigneeSeulement) {
    TPileObjetsEmpilables pile;
    TObjetTrace* a = Nouveau(1);
    TObjetTrace* b = Nouveau(2);
    pile.Empiler(a);
    pile.Empiler(b);

    // Starts non-null, to show that a refusal resets it.
    TObjetEmpilable* o = b;
    // The second argument names an object that must not be taken while it is the head. Here a is
    // the head, so nothing moves; once a has gone, naming b refuses in the same way.
    EXPECT_FALSE(pile.TryDepiler(o, a));
    EXPECT_EQ(nullptr, o);
    EXPECT_EQ((std::vector<int>{1, 2}), Contenu(pile));
    EXPECT_EQ(b, pile.FDernierObjetEmpilable);

    // An object that is not the head does not stop the taking.
    ASSERT_TRUE(pile.TryDepiler(o, b));
    EXPECT_EQ(a, o);
    EXPECT_FALSE(pile.TryDepiler(o, b));
    a->Free();
}

TEST_F(PileObjetsEmpilables_, TransfererDepuisGardeLOrdreEtVideLAutre) {
    TPileObjetsEmpilables pile, autre;
    TObjetTrace* a = Nouveau(1);
    TObjetTrace* b = Nouveau(2);
    autre.Empiler(a);
    autre.Empiler(b);

    // Into an empty queue, the transfer takes over both ends of the other one.
    pile.TransfererDepuis(autre);
    EXPECT_EQ(a, pile.FPremierObjetEmpilable);
    EXPECT_EQ(b, pile.FDernierObjetEmpilable);
    EXPECT_TRUE(autre.EstVide());
    EXPECT_EQ(nullptr, autre.FDernierObjetEmpilable);

    pile.TransfererDepuis(autre); // empty: nothing
    pile.TransfererDepuis(pile);  // itself: nothing
    EXPECT_EQ((std::vector<int>{1, 2}), Contenu(pile));

    autre.Empiler(Nouveau(3));
    autre.Empiler(Nouveau(4));
    // Into a filled queue, the other's objects go behind the tail: 2 is followed by 3, and 4
    // becomes the tail.
    pile.TransfererDepuis(autre);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), Contenu(pile));
    EXPECT_EQ(4, static_cast<TObjetTrace*>(pile.FDernierObjetEmpilable)->Numero);
}

TEST_F(PileObjetsEmpilables_, ViderDetruitDansLOrdreOuRendLesObjets) {
    TObjetTrace* garde = Nouveau(9);
    {
        TPileObjetsEmpilables pile;
        pile.Empiler(garde);
        // False empties the queue without destroying anything, so garde is still the test's to
        // free. That is why 9 is missing from the list after the block.
        pile.Vider(false);
        EXPECT_TRUE(pile.EstVide());
        EXPECT_EQ(nullptr, pile.FDernierObjetEmpilable);
        EXPECT_TRUE(Detruits.empty());

        for (int i = 1; i <= 3; ++i)
            pile.Empiler(Nouveau(i));
        pile.Vider(true);
        EXPECT_EQ((std::vector<int>{1, 2, 3}), Detruits);
        EXPECT_TRUE(pile.EstVide());

        pile.Empiler(Nouveau(5));
        pile.Empiler(Nouveau(6));
    } // the queue's destruction frees what is left
    EXPECT_EQ((std::vector<int>{1, 2, 3, 5, 6}), Detruits);
    garde->Free();
}

TEST_F(PileObjetsEmpilables_, UnRefusDeDestructionNePerdPasLesAutres) {
    TPileObjetsEmpilables pile;
    TObjetTrace* refus = Nouveau(2);
    refus->Refuser = true;
    pile.Empiler(Nouveau(1));
    pile.Empiler(refus);
    pile.Empiler(Nouveau(3));

    // Object 2 refuses in the middle, yet 3 is destroyed as well before the exception reaches the
    // caller.
    EXPECT_THROW(pile.Vider(true), Exception);
    EXPECT_EQ((std::vector<int>{1, 3}), Detruits);
    EXPECT_TRUE(pile.EstVide());
    // The refused object is alive but unlinked, and the queue no longer knows it: the caller has
    // to free it.
    EXPECT_EQ(nullptr, refus->FSuivant);
    refus->Free(); // it refused once only
    EXPECT_EQ((std::vector<int>{1, 3, 2}), Detruits);
}
