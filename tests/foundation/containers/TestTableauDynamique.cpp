/*
 * Checks a reference-counted dynamic array through its public interface: sharing on copy, transfer
 * on move, resizing, partial copies and element alignment. Comparing Donnees() pointers and
 * NombreReferences() tells a shared block from a private one. An instance-counting element type
 * checks lifetimes, and several threads stress the reference count.
 */
#include "platform/rtl/TableauDynamique.h"

#include "platform/rtl/Chaines.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using plateforme::TTableauDynamique;

namespace {

// Counts live instances, to show that every element built is destroyed once.
struct TCompteVie {
    // A plain int shared by all instances, so this type belongs in single-threaded tests that
    // start from zero.
    static inline int Vivants = 0;
    int Valeur = 0;
    TCompteVie() { ++Vivants; }
    TCompteVie(int v) : Valeur(v) { ++Vivants; }
    TCompteVie(const TCompteVie& a) : Valeur(a.Valeur) { ++Vivants; }
    // Assignment neither creates nor destroys an object, so it must leave the counter alone.
    TCompteVie& operator=(const TCompteVie&) = default;
    ~TCompteVie() { --Vivants; }
};

TEST(TableauDynamique, AbsentEstVideEtSansReference) {
    TTableauDynamique<int> t;
    EXPECT_TRUE(t.EstVide());
    EXPECT_EQ(t.Longueur(), 0);
    EXPECT_EQ(t.NombreReferences(), 0);
    EXPECT_EQ(t.Donnees(), nullptr);
    EXPECT_TRUE(TTableauDynamique<int>(0).EstVide());
    int n = 0;
    for (int v : t)
        n += v;
    EXPECT_EQ(n, 0);
}

TEST(TableauDynamique, CopiePartageEtDeplacementTransfere) {
    TTableauDynamique<String> a{u"un", u"deux"};
    EXPECT_EQ(a.NombreReferences(), 1);
    TTableauDynamique<String> b = a;
    EXPECT_EQ(a.Donnees(), b.Donnees());
    EXPECT_EQ(a.NombreReferences(), 2);
    // Writing through an element writes for every holder, as the language's arrays do.
    b[0] = u"uno";
    EXPECT_EQ(a[0], u"uno");

    TTableauDynamique<String> c = std::move(b);
    EXPECT_TRUE(b.EstVide());
    // The count stays at 2 because c takes over b's reference while a keeps its own.
    EXPECT_EQ(c.NombreReferences(), 2);
    c = c; // self-assignment keeps the count
    EXPECT_EQ(c.NombreReferences(), 2);
    c = nullptr;
    EXPECT_EQ(a.NombreReferences(), 1);
}

TEST(TableauDynamique, RedimensionnerGardeLePrefixeEtCopieSiPartage) {
    TTableauDynamique<String> a{u"a", u"b", u"c"};
    TTableauDynamique<String> b = a;

    // The block is shared with a, so b gets its own: three copied strings, then two empty ones.
    b.Redimensionner(5);
    EXPECT_NE(a.Donnees(), b.Donnees());
    EXPECT_EQ(a.NombreReferences(), 1);
    EXPECT_EQ(b.Longueur(), 5);
    EXPECT_EQ(b[2], u"c");
    EXPECT_EQ(b[3], u"");
    EXPECT_EQ(a.Longueur(), 3);

    // Same length, shared: still a private copy.
    TTableauDynamique<String> c = a;
    c.Redimensionner(3);
    EXPECT_NE(a.Donnees(), c.Donnees());
    c[0] = u"z";
    EXPECT_EQ(a[0], u"a");

    // Private and keeping at least half: in place.
    const String* avant = c.Donnees();
    c.Redimensionner(2);
    EXPECT_EQ(c.Donnees(), avant);
    EXPECT_EQ(c.Longueur(), 2);
    EXPECT_EQ(c[1], u"b");

    c.Redimensionner(0);
    EXPECT_TRUE(c.EstVide());
}

TEST(TableauDynamique, NouvellesCasesAZeroEtCopiePartielle) {
    TTableauDynamique<int> t(4);
    for (int v : t)
        EXPECT_EQ(v, 0);
    for (int i = 0; i < 4; ++i)
        t[i] = i + 1;
    t.Redimensionner(1000);
    EXPECT_EQ(t[3], 4);
    EXPECT_EQ(t[999], 0);

    // The arguments are a start index and a count: three elements from index 2 are 3, 4 and a zero
    // from the growth.
    TTableauDynamique<int> c = t.Copie(2, 3);
    ASSERT_EQ(c.Longueur(), 3);
    EXPECT_EQ(c[0], 3);
    EXPECT_EQ(c[1], 4);
    EXPECT_EQ(c.NombreReferences(), 1);
    // The count is cut at the end of the array: 1000 - 998 leaves 2 elements.
    EXPECT_EQ(t.Copie(998, 10).Longueur(), 2);
    EXPECT_TRUE(t.Copie(5, 0).EstVide());
}

TEST(TableauDynamique, ChaqueElementDetruitUneFois) {
    {
        TTableauDynamique<TCompteVie> a(3);
        TTableauDynamique<TCompteVie> b = a;
        b.Redimensionner(10); // copy of 3 + 7 new
        a.Redimensionner(40); // private: grows by moving
        a.Redimensionner(2);  // shrinks
        // b left the shared block with 10 elements, and a went from 3 to 40 to 2, so 12 instances
        // remain.
        EXPECT_EQ(TCompteVie::Vivants, 10 + 2);
    }
    EXPECT_EQ(TCompteVie::Vivants, 0);
}

TEST(TableauDynamique, CompteAtomiqueEntreThreads) {
    TTableauDynamique<int> t(16);
    std::vector<std::thread> threads;
    // Each lambda captures t by copy, so every thread holds a reference of its own while its loop
    // adds and drops another.
    for (int n = 0; n < 4; ++n)
        threads.emplace_back([t] {
            for (int i = 0; i < 20000; ++i) {
                TTableauDynamique<int> copie = t;
                TTableauDynamique<int> autre = std::move(copie);
                (void)autre;
            }
        });
    for (auto& th : threads)
        th.join();
    // Read after the joins, once the threads have released their captured copies and only t's
    // reference remains.
    EXPECT_EQ(t.NombreReferences(), 1);
}

TEST(TableauDynamique, AlignementDesElements) {
    struct alignas(64) TAligne {
        char c = 0;
    };
    TTableauDynamique<TAligne> t(3);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(t.Donnees()) % 64, 0u);
    // Checked again after growth, since a new block must respect the alignment too.
    t.Redimensionner(9);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(t.Donnees()) % 64, 0u);
}

} // namespace
