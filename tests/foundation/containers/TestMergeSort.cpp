// The stable merge sort against std::stable_sort, over lengths around the run thresholds and
// inputs with ascending, descending and random runs.

#include "foundation/containers/MergeSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

struct Paire {
    int Cle;
    int Ordre;
};

TEST(TMergeSort, SortsLikeStableSortKeepingTiesInOrder) {
    std::mt19937 alea(3);
    for (int n : {0, 1, 2, 31, 32, 33, 64, 257, 1000, 20000}) {
        for (int forme = 0; forme < 5; ++forme) {
            std::vector<Paire> v(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                int cle = int(alea() % 50);
                if (forme == 1) cle = i / 3; // ascending with ties
                if (forme == 2) cle = n - i; // strictly descending
                if (forme == 3) cle = (i / 100) % 2 ? i % 100 : 100 - i % 100; // runs
                if (forme == 4) cle = (n - i) / 40; // descending groups of ties
                v[size_t(i)] = {cle, i};
            }
            std::vector<Paire> attendu = v;
            std::stable_sort(attendu.begin(), attendu.end(),
                             [](const Paire& a, const Paire& b) { return a.Cle < b.Cle; });
            TMergeSort<Paire>::Sort(v.data(), n, [](const Paire& a, const Paire& b) {
                return a.Cle < b.Cle ? -1 : (a.Cle > b.Cle ? 1 : 0);
            });
            for (int i = 0; i < n; ++i) {
                ASSERT_EQ(attendu[size_t(i)].Cle, v[size_t(i)].Cle)
                    << n << " " << forme << " " << i;
                ASSERT_EQ(attendu[size_t(i)].Ordre, v[size_t(i)].Ordre) << n << " " << forme;
            }
        }
    }
}

// A list sorted one way, sorted again the other way (a column's direction turned): runs in
// reverse order swap places rather than being merged element by element.
TEST(TMergeSort, ReversedRunsCostAboutOneComparisonPerElement) {
    const int n = 100000;
    std::vector<Paire> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        v[size_t(i)] = {(n - i) / 40, i};
    long comparaisons = 0;
    TMergeSort<Paire>::Sort(v.data(), n, [&](const Paire& a, const Paire& b) {
        ++comparaisons;
        return a.Cle < b.Cle ? -1 : (a.Cle > b.Cle ? 1 : 0);
    });
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end(), [](const Paire& a, const Paire& b) {
        return a.Cle < b.Cle || (a.Cle == b.Cle && a.Ordre < b.Ordre);
    }));
    EXPECT_LT(comparaisons, 3L * n);
}

} // namespace
