/*
 * Tests the helpers beneath a TimSort: the minimum run length, the merge buffer's growth, the
 * stack of pending runs, and the range and comparison errors. TEtatTimSort carries the buffer and
 * the run stack between calls, so the order of calls within a test matters. Tables of cases cover
 * the limits of the pure computations.
 */
#include "foundation/containers/TimSortSupport.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

TEST(TimSortSupport, LongueurRunMin) {
    // The expected values match halving n until it is below 32, then adding 1 if any dropped bit
    // was set: 65 gives 32, then 16, and the lost bit makes 17.
    const struct {
        int32_t n, attendu;
    } cas[] = {{0, 0},   {1, 1},   {31, 31},  {32, 16},  {33, 17},   {63, 32},
               {64, 16}, {65, 17}, {127, 32}, {128, 16}, {1000, 32}, {INT32_MAX, 32}};
    for (const auto& c : cas)
        EXPECT_EQ(TimSortSupport::TimSortLongueurRunMin(c.n), c.attendu) << c.n;
}

TEST(TimSortSupport, CapaciteDuTamponDeFusion) {
    const struct {
        // The capacity is the power of two strictly above the need, so 8 gives 16. From 1 << 30
        // the next power would overflow int32_t, and the need itself is expected.
        int32_t besoin, attendu;
    } cas[] = {{1, 2},
               {7, 8},
               {8, 16},
               {9, 16},
               {256, 512},
               {257, 512},
               {1 << 29, 1 << 30},
               {(1 << 30) - 1, 1 << 30},
               {1 << 30, 1 << 30},
               {INT32_MAX, INT32_MAX}};
    for (const auto& c : cas)
        EXPECT_EQ(TEtatTimSort::CapacitePour(c.besoin), c.attendu) << c.besoin;

    TEtatTimSort etat;
    EXPECT_EQ(etat.MinGallop, 7);
    EXPECT_EQ(etat.CapaciteTampon, 0);
    // Capacity counts elements, with their size in bytes passed separately: a need of 9 gives 16
    // slots of int64_t.
    etat.AssurerCapacite(9, sizeof(int64_t));
    EXPECT_EQ(etat.CapaciteTampon, 16);
    EXPECT_TRUE(etat.TamponSurLeTas());
    void* tampon = etat.Tampon;
    etat.AssurerCapacite(16, sizeof(int64_t)); // enough already
    EXPECT_EQ(etat.Tampon, tampon);
    etat.AssurerCapacite(256, sizeof(int64_t));
    EXPECT_EQ(etat.CapaciteTampon, 512);
    static_cast<int64_t*>(etat.Tampon)[511] = 1; // the whole capacity is usable
}

TEST(TimSortSupport, TamponLocalDAbord) {
    alignas(16) std::byte local[TEtatTimSort::kCapaciteTamponLocal * sizeof(void*)];
    TEtatTimSort etat(nullptr, nullptr, local, TEtatTimSort::kCapaciteTamponLocal);
    // A need of 256 fits the caller's buffer, so nothing is allocated; 257 is the first to move to
    // the heap.
    etat.AssurerCapacite(256, sizeof(void*));
    EXPECT_EQ(etat.Tampon, local);
    EXPECT_FALSE(etat.TamponSurLeTas());
    etat.AssurerCapacite(257, sizeof(void*));
    EXPECT_NE(etat.Tampon, local);
    EXPECT_EQ(etat.CapaciteTampon, 512);
    EXPECT_TRUE(etat.TamponSurLeTas());
}

TEST(TimSortSupport, PileDesRuns) {
    TEtatTimSort etat;
    TimSortSupport::TimSortEmpilerRun(etat, 0, 32);
    TimSortSupport::TimSortEmpilerRun(etat, 32, 20);
    ASSERT_EQ(etat.TaillePile, 2);
    EXPECT_EQ(etat.Runs[1].Debut, 32);
    EXPECT_EQ(etat.Runs[1].Longueur, 20);
    // Fills the stack to its limit, so that the next push must throw and leave the size unchanged.
    while (etat.TaillePile < TEtatTimSort::kCapacitePileRuns)
        TimSortSupport::TimSortEmpilerRun(etat, 0, 1);
    EXPECT_THROW(TimSortSupport::TimSortEmpilerRun(etat, 0, 1), ERangeError);
    EXPECT_EQ(etat.TaillePile, TEtatTimSort::kCapacitePileRuns);
}

TEST(TimSortSupport, BornesEtContrat) {
    const struct {
        int32_t longueur, de, a;
        const char16_t* message; // null: accepted
    } cas[] = {
        {10, 0, 10, nullptr},
        {10, 5, 5, nullptr},
        {10, 6, 5, u"fromIndex > toIndex"},
        {10, -2, -1, u"fromIndex < 0"},
        {10, 0, 11, u"toIndex > arrayLen"},
        {10, 12, 11, u"fromIndex > toIndex"}, // tested before the length
        {0, -1, 1, u"fromIndex < 0"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.longueur << " " << c.de << " " << c.a);
        try {
            TimSortSupport::TimSortVerifierBornes(c.longueur, c.de, c.a);
            // Reached only when no exception was thrown, which is right just for the rows with a
            // null message.
            EXPECT_EQ(c.message, nullptr);
        } catch (const Exception& e) {
            ASSERT_NE(c.message, nullptr);
            // Compares the exact class, because the catch clause alone would also accept a derived
            // exception.
            EXPECT_EQ(e.ClassType(), Exception::ClassInfo());
            EXPECT_EQ(e.Message, c.message);
        }
    }
    try {
        TimSortSupport::LeverErreurContratComparaison();
        // Runs only if the call returns, so a missing exception fails the test.
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.ClassType(), Exception::ClassInfo());
        EXPECT_EQ(e.Message, u"Comparison method violates its general contract!");
    }
}

} // namespace
