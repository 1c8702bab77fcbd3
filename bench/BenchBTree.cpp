// The order-statistics B-tree of the list store's indexes beside std::set and
// absl::btree_set, at 10 000 to 4 000 000 values: building by random inserts, lookups (half
// hits), and order statistics (N-th value, order number of a value). The standard
// containers have no order statistics: they walk their iterators, which is what a caller
// would have to do. Run interleaved in one process, and each container alone with
// --bancs_seuls (their heaps weigh on one another: std::set's millions of small nodes slow
// abseil's inserts that follow).

#include "bench/RapportRatios.h"
#include "foundation/containers/BTree.h"

#include <absl/container/btree_set.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

namespace {

void Tailles(benchmark::internal::Benchmark* ABanc) {
    for (int64_t n : {10000, 100000, 1000000, 4000000})
        ABanc->Arg(n);
}

// 2n distinct values in random order; the second half is absent from the sets.
const std::vector<Cardinal>& Valeurs(size_t n) {
    static std::map<size_t, std::vector<Cardinal>> parTaille;
    std::vector<Cardinal>& v = parTaille[n];
    if (v.empty()) {
        std::mt19937 alea(1151);
        v.resize(2 * n);
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = Cardinal(i * 2654435761u); // distinct (odd multiplier, mod 2^32)
        std::shuffle(v.begin(), v.end(), alea);
    }
    return v;
}

const std::vector<Cardinal>& Sondes(size_t n) {
    static std::map<size_t, std::vector<Cardinal>> parTaille;
    std::vector<Cardinal>& s = parTaille[n];
    if (s.empty()) {
        std::mt19937 alea(7);
        const auto& v = Valeurs(n);
        s.resize(1 << 16);
        for (auto& x : s)
            x = v[alea() % v.size()];
    }
    return s;
}

const std::vector<Integer>& Rangs(size_t n) {
    static std::map<size_t, std::vector<Integer>> parTaille;
    std::vector<Integer>& r = parTaille[n];
    if (r.empty()) {
        std::mt19937 alea(11);
        r.resize(1 << 16);
        for (auto& x : r)
            x = Integer(alea() % n) + 1;
    }
    return r;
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

// Built once per size and kept: the lookups of every repetition read the same set.
template <class E>
const E& Rempli(size_t n) {
    static std::map<size_t, std::unique_ptr<E>> parTaille;
    std::unique_ptr<E>& e = parTaille[n];
    if (!e) {
        e = std::make_unique<E>();
        const auto& v = Valeurs(n);
        for (size_t i = 0; i < n; ++i)
            e->Ajouter(v[i]);
    }
    return *e;
}

template <class E>
void BM_Insertion(benchmark::State& state) {
    const size_t n = size_t(state.range(0));
    const auto& v = Valeurs(n);
    for (auto _ : state) {
        auto* e = new E;
        for (size_t i = 0; i < n; ++i)
            e->Ajouter(v[i]);
        benchmark::DoNotOptimize(e);
        state.PauseTiming();
        delete e;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(n));
}

template <class E>
void BM_Recherche(benchmark::State& state) {
    const size_t n = size_t(state.range(0));
    const E& e = Rempli<E>(n);
    const auto& sondes = Sondes(n);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.Contient(sondes[i]));
        i = (i + 1) & (sondes.size() - 1);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}

template <class E>
void BM_NiemeValeur(benchmark::State& state) {
    const size_t n = size_t(state.range(0));
    const E& e = Rempli<E>(n);
    const auto& rangs = Rangs(n);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.Nieme(rangs[i]));
        i = (i + 1) & (rangs.size() - 1);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}

template <class E>
void BM_RangDUneValeur(benchmark::State& state) {
    const size_t n = size_t(state.range(0));
    const E& e = Rempli<E>(n);
    const auto& sondes = Sondes(n);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.Rang(sondes[i]));
        i = (i + 1) & (sondes.size() - 1);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}

#define BANCS_CONTENEURS(Banc, Unite, UniteStd)                                                    \
    BENCHMARK(Banc<NotreArbre>)->Name(#Banc "/BTreeSet")->Apply(Tailles)->Unit(Unite);             \
    BENCHMARK(Banc<EnsembleStd>)->Name(#Banc "/std_set")->Apply(Tailles)->Unit(UniteStd);          \
    BENCHMARK(Banc<EnsembleAbsl>)->Name(#Banc "/absl_btree_set")->Apply(Tailles)->Unit(UniteStd)

BANCS_CONTENEURS(BM_Insertion, benchmark::kMillisecond, benchmark::kMillisecond);
BANCS_CONTENEURS(BM_Recherche, benchmark::kNanosecond, benchmark::kNanosecond);
BANCS_CONTENEURS(BM_NiemeValeur, benchmark::kNanosecond, benchmark::kMicrosecond);
BANCS_CONTENEURS(BM_RangDUneValeur, benchmark::kNanosecond, benchmark::kMicrosecond);

} // namespace

// Order statistics are also set against a lookup of the same tree: each should cost about
// one descent.
KT_BANCS_MAIN({{"BTreeSet", "absl_btree_set"},
               {"BTreeSet", "std_set"},
               {"NiemeValeur/BTreeSet", "Recherche/BTreeSet"},
               {"RangDUneValeur/BTreeSet", "Recherche/BTreeSet"}})
