// The size arrays: growing, shrinking, inserting and removing inside, moving an entry, the
// three refusals with their texts (the array left as it was), 64-bit sums; the hint record
// and the coordinate searches.

#include "lists/grid/TaillesListe.h"

#include "lists/data/TypesListeKorva.h"
#include "platform/rtl/Chaines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace TaillesListe;

namespace {

// The array of these sizes (count first).
TypeTailles De(std::vector<int32_t> ATailles) {
    // De({10, 20}) gives {2, 10, 20}. An empty list would give {0}, which is not the empty array,
    // so tests of the freed state use empty() or a default TypeTailles.
    TypeTailles t;
    t.push_back(int32_t(ATailles.size()));
    t.insert(t.end(), ATailles.begin(), ATailles.end());
    return t;
}

// Works on a copy so that the array can be compared with its former state after a refusal. An
// accepted change returns "", which matches none of the expected texts and so fails the case.
std::string Message(const TypeTailles& ATailles, int32_t AIndex, int32_t ANombre) {
    TypeTailles t = ATailles;
    try {
        ModifierTailles(t, AIndex, ANombre, 64);
    } catch (const EInvalidListOperation& e) {
        EXPECT_EQ(t, ATailles) << "a refused change keeps the array";
        return plateforme::EnUtf8(e.Message);
    }
    return "";
}

TEST(TaillesListe, GrowsShrinksInsertsAndRemoves) {
    TypeTailles t = De({10, 20, 30, 40, 50});
    AjusterTailles(t, 8, 64);
    EXPECT_EQ(t, De({10, 20, 30, 40, 50, 64, 64, 64}));
    AjusterTailles(t, 3, 64);
    EXPECT_EQ(t, De({10, 20, 30}));
    // Inside the array the following entries shift instead of being overwritten.
    ModifierTailles(t, 1, 2, 7);
    EXPECT_EQ(t, De({10, 7, 7, 20, 30}));
    // A negative count removes the entries just before the index: from 3, the two 7s at indexes 1
    // and 2 go, and 20 and 30 move down.
    ModifierTailles(t, 3, -2, 0);
    EXPECT_EQ(t, De({10, 20, 30}));
    ModifierTailles(t, 0, 0, 1);
    EXPECT_EQ(t, De({10, 20, 30}));
    AjusterTailles(t, 0, 64);
    EXPECT_TRUE(t.empty()) << "a count of 0 frees the array";
    TypeTailles vide;
    AjusterTailles(vide, 2, 18);
    EXPECT_EQ(vide, De({18, 18}));
}

TEST(TaillesListe, RefusalsKeepTheArray) {
    const TypeTailles cinq = De({1, 2, 3, 4, 5});
    struct Cas {
        TypeTailles tailles;
        int32_t index, nombre;
        const char* attendu;
    };
    // Index 5 is valid for five entries, as the place after the last, but 6 is not. A removal is
    // limited by the index, not the count: 3 entries cannot go before index 2 even though five
    // exist. Growth is refused as soon as the total reaches the limit, 5 + (limit - 5), and
    // INT32_MAX covers a total that would not fit in 32 bits.
    const Cas cas[] = {
        {cinq, -1, 1, "Indice de grille hors limites"},
        {cinq, 6, 1, "Indice de grille hors limites"},
        {cinq, 5, -6, "Trop de lignes ou colonnes supprimées"},
        {cinq, 2, -3, "Trop de lignes ou colonnes supprimées"},
        {TypeTailles(), 0, -1, "Trop de lignes ou colonnes supprimées"},
        {cinq, 5, kNombreTaillesLimite - 5, "Grille trop grande pour l'opération"},
        {cinq, 5, INT32_MAX, "Grille trop grande pour l'opération"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Message(c.tailles, c.index, c.nombre), c.attendu)
            << "index " << c.index << ", nombre " << c.nombre;
}

TEST(TaillesListe, MovesOneEntry) {
    struct Cas {
        int32_t de, vers;
        std::vector<int32_t> attendu;
    };
    const Cas cas[] = {
        {2, 4, {10, 30, 40, 20}},
        {4, 1, {40, 10, 20, 30}},
        {3, 3, {10, 20, 30, 40}},
    };
    for (const Cas& c : cas) {
        TypeTailles t = De({10, 20, 30, 40});
        DeplacerTaille(t, c.de, c.vers);
        EXPECT_EQ(t, De(c.attendu)) << c.de << " -> " << c.vers;
    }
    TypeTailles t = De({10, 20, 30, 40});
    // Positions run from 1 to the count here, so 0 and 5 both throw for four entries.
    EXPECT_THROW(DeplacerTaille(t, 0, 2), EInvalidListOperation);
    EXPECT_THROW(DeplacerTaille(t, 2, 5), EInvalidListOperation);
    EXPECT_EQ(t, De({10, 20, 30, 40}));
    TypeTailles vide;
    // With no array there is nothing to move: the same kind of positions pass without an exception
    // and no array is created.
    DeplacerTaille(vide, 2, 4);
    EXPECT_TRUE(vide.empty());
}

TEST(TaillesListe, SizesAndSixtyFourBitSums) {
    const TypeTailles t = De({10, 20, 30});
    EXPECT_EQ(Taille(t, 1, 64), 20);
    // Indexes count from 0 here, so 3 is past the last entry and takes the default size.
    EXPECT_EQ(Taille(t, 3, 64), 64);
    EXPECT_EQ(Taille(TypeTailles(), 0, 64), 64);
    EXPECT_EQ(SommeTailles(t, 0, 3, 64), 60);
    // The end is excluded: indexes 1 to 4 are summed, the last two at the default, giving 178.
    EXPECT_EQ(SommeTailles(t, 1, 5, 64), 20 + 30 + 64 + 64);
    EXPECT_EQ(SommeTailles(t, 2, 2, 64), 0);
    // 134 M rows of 26 px: 3.49 * 10^9, past 2^31.
    EXPECT_EQ(SommeTailles(TypeTailles(), 0, kNombreTaillesLimite - 1, 26),
              int64_t(kNombreTaillesLimite - 1) * 26);
    TypeTailles grand;
    AjusterTailles(grand, 100000, 30000);
    // The default of 0 adds nothing, so the whole 3 * 10^9 has to come from the stored entries.
    EXPECT_EQ(SommeTailles(grand, 0, 100000, 0), int64_t(3000000000));
}

TEST(TaillesListe, HintRecordAndCoordinateSearches) {
    TypeDrawHint h;
    h.CreateHint(u"bulle", Rect(1, 2, 3, 4), true);
    EXPECT_TRUE(h.FPicto);
    EXPECT_EQ(h.FTexte, u"bulle");
    EXPECT_EQ(h.FRect, Rect(1, 2, 3, 4));

    const std::vector<TListCoord> coords = {{1, 5}, {3, 7}};
    EXPECT_TRUE(ContientLigne(coords, 7));
    // 1 occurs only as a first member; the row is the second one.
    EXPECT_FALSE(ContientLigne(coords, 1));
    EXPECT_TRUE(ContientCoord(coords, TListCoord{3, 7}));
    EXPECT_FALSE(ContientCoord(coords, TListCoord{7, 3}));
    EXPECT_FALSE(ContientCoord({}, TListCoord{0, 0}));
}

} // namespace
