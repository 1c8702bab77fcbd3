// The order-statistics B-tree of the list store's indexes beside std::set and
// absl::btree_set, at 1 000 000 values: building by random inserts, lookups (half hits),
// and order statistics (N-th value, order number of a value). The standard containers have
// no order statistics: they walk their iterators, which is what a caller would have to do.

#include "foundation/containers/BTree.h"

#include <absl/container/btree_set.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <set>
#include <vector>

namespace {

constexpr size_t kNombre = 1000000;

// Distinct values in random order; the second half is absent from the sets.
const std::vector<Cardinal>& Valeurs() {
    static const std::vector<Cardinal> valeurs = [] {
        std::mt19937 alea(1151);
        std::vector<Cardinal> v(2 * kNombre);
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = Cardinal(i * 2654435761u); // distinct (odd multiplier, mod 2^32)
        std::shuffle(v.begin(), v.end(), alea);
        return v;
    }();
    return valeurs;
}

const std::vector<Cardinal>& Sondes() {
    static const std::vector<Cardinal> sondes = [] {
        std::mt19937 alea(7);
        const auto& v = Valeurs();
        std::vector<Cardinal> s(1 << 16);
        for (auto& x : s)
            x = v[alea() % v.size()];
        return s;
    }();
    return sondes;
}

const std::vector<Integer>& Rangs() {
    static const std::vector<Integer> rangs = [] {
        std::mt19937 alea(11);
        std::vector<Integer> r(1 << 16);
        for (auto& x : r)
            x = Integer(alea() % kNombre) + 1;
        return r;
    }();
    return rangs;
}

struct NotreArbre {
    BTreeSet s{32};
    void Ajouter(Cardinal v) { s.Add(v); }
    bool Contient(Cardinal v) const { return s.Contains(v); }
    Cardinal Nieme(Integer n) const { return s.FindNThElement(n); }
    Integer Rang(Cardinal v) const { return s.OrdreDe(s.FindNodeRef(v)); }
};

template <class E>
struct Standard {
    E s;
    void Ajouter(Cardinal v) { s.insert(v); }
    bool Contient(Cardinal v) const { return s.find(v) != s.end(); }
    Cardinal Nieme(Integer n) const { return *std::next(s.begin(), n - 1); }
    Integer Rang(Cardinal v) const {
        return Integer(std::distance(s.begin(), s.lower_bound(v))) + 1;
    }
};

using EnsembleStd = Standard<std::set<Cardinal>>;
using EnsembleAbsl = Standard<absl::btree_set<Cardinal>>;

template <class E>
const E& Rempli() {
    static const E* e = [] {
        auto* r = new E;
        const auto& v = Valeurs();
        for (size_t i = 0; i < kNombre; ++i)
            r->Ajouter(v[i]);
        return r;
    }();
    return *e;
}

template <class E>
void BM_Insertion(benchmark::State& state) {
    const auto& v = Valeurs();
    for (auto _ : state) {
        auto* e = new E;
        for (size_t i = 0; i < kNombre; ++i)
            e->Ajouter(v[i]);
        benchmark::DoNotOptimize(e);
        state.PauseTiming();
        delete e;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kNombre));
}

template <class E>
void BM_Recherche(benchmark::State& state) {
    const E& e = Rempli<E>();
    const auto& sondes = Sondes();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.Contient(sondes[i]));
        i = (i + 1) & (sondes.size() - 1);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}

template <class E>
void BM_NiemeValeur(benchmark::State& state) {
    const E& e = Rempli<E>();
    const auto& rangs = Rangs();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.Nieme(rangs[i]));
        i = (i + 1) & (rangs.size() - 1);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}

template <class E>
void BM_RangDUneValeur(benchmark::State& state) {
    const E& e = Rempli<E>();
    const auto& sondes = Sondes();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.Rang(sondes[i]));
        i = (i + 1) & (sondes.size() - 1);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}

BENCHMARK(BM_Insertion<NotreArbre>)->Name("BM_Insertion/BTreeSet")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Insertion<EnsembleStd>)->Name("BM_Insertion/std_set")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Insertion<EnsembleAbsl>)
    ->Name("BM_Insertion/absl_btree_set")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recherche<NotreArbre>)->Name("BM_Recherche/BTreeSet");
BENCHMARK(BM_Recherche<EnsembleStd>)->Name("BM_Recherche/std_set");
BENCHMARK(BM_Recherche<EnsembleAbsl>)->Name("BM_Recherche/absl_btree_set");
BENCHMARK(BM_NiemeValeur<NotreArbre>)->Name("BM_NiemeValeur/BTreeSet");
BENCHMARK(BM_NiemeValeur<EnsembleStd>)
    ->Name("BM_NiemeValeur/std_set")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NiemeValeur<EnsembleAbsl>)
    ->Name("BM_NiemeValeur/absl_btree_set")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RangDUneValeur<NotreArbre>)->Name("BM_RangDUneValeur/BTreeSet");
BENCHMARK(BM_RangDUneValeur<EnsembleStd>)
    ->Name("BM_RangDUneValeur/std_set")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RangDUneValeur<EnsembleAbsl>)
    ->Name("BM_RangDUneValeur/absl_btree_set")
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
