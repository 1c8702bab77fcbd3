// The Xi article store at 100 000 and 1 000 000 lines of 8 columns (fixed seed): bulk load of
// a table with a non-unique index on its key, beside SQLite's in-memory table with the same
// columns and index filled by one prepared, bound INSERT in one transaction; the bytes each
// article costs (heap in use after the load over the line count, both sides); line to number
// and number to line through the index; and one change of a key in a loaded table, read back
// through the index (the change and the index's upkeep it causes).

#include "bench/MemoireResidente.h"
#include "bench/RapportRatios.h"
#include "lists/data/Xi.h"
#include "serialization/options/OptionsLibrairies.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

// Eight columns, as a list's line holds: numbers, amounts, a date, a flag.
struct TypeLigneBanc {
    Integer Cle;
    Integer Valeur;
    Double Montant;
    Integer Quantite;
    Double Date;
    Boolean Actif;
    Integer Groupe;
    Double Taux;
};

} // namespace

KT_INFOS_RECORD(TypeLigneBanc, KT_AUCUN_ATTRIBUT, KT_CHAMP(Cle), KT_CHAMP(Valeur),
                KT_CHAMP(Montant), KT_CHAMP(Quantite), KT_CHAMP(Date), KT_CHAMP(Actif),
                KT_CHAMP(Groupe), KT_CHAMP(Taux))

namespace {

using TTableBanc = TXi<TypeLigneBanc>;

void Tailles(benchmark::internal::Benchmark* ABanc) {
    ABanc->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

const std::vector<TypeLigneBanc>& Lignes(size_t n) {
    static std::map<size_t, std::vector<TypeLigneBanc>> parTaille;
    std::vector<TypeLigneBanc>& v = parTaille[n];
    if (v.empty()) {
        std::mt19937 alea(1151);
        v.resize(n);
        for (size_t i = 0; i < n; ++i)
            v[i] = {Integer(alea() % (n / 4 + 1)),
                    Integer(i),
                    double(alea() % 100000) / 100,
                    Integer(alea() % 1000),
                    46000.0 + double(alea() % 3650),
                    (alea() & 1) != 0,
                    Integer(alea() % 50),
                    double(alea() % 10000) / 10000};
    }
    return v;
}

Integer ParCle(const TypeLigneBanc& a, const TypeLigneBanc& b) {
    return a.Cle < b.Cle ? -1 : (a.Cle > b.Cle ? 1 : 0);
}

struct TTableChargee {
    TTableBanc* Table = nullptr;
    TIndexComparaison_* Index = nullptr;
    ~TTableChargee() {
        if (Table) Table->Free();
    }
};

std::unique_ptr<TTableChargee> Charger(size_t n) {
    auto t = std::make_unique<TTableChargee>();
    t->Table = Creer<TTableBanc>();
    t->Index = t->Table->DeclarerIndex(&ParCle, false).Index();
    for (const TypeLigneBanc& l : Lignes(n))
        t->Table->Ajouter(l);
    // Reading the index takes in the pending lines.
    benchmark::DoNotOptimize(t->Index->GetNombre());
    return t;
}

void Chargement_Xi(benchmark::State& AEtat) {
    const size_t n = size_t(AEtat.range(0));
    Lignes(n);
    double octets = 0;
    for (auto _ : AEtat) {
        AEtat.PauseTiming();
        const size_t avant = bancs::ResidentSansLibres();
        AEtat.ResumeTiming();
        std::unique_ptr<TTableChargee> t = Charger(n);
        AEtat.PauseTiming();
        octets = bancs::OctetsResidentsPar(avant, bancs::ResidentSansLibres(), n);
        t.reset();
        AEtat.ResumeTiming();
    }
    AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * int64_t(n));
    AEtat.counters["octets/article"] = octets;
}

void Verifier(int ACode, int AAttendu = SQLITE_OK) {
    if (ACode != AAttendu) throw std::runtime_error("sqlite");
}

void Chargement_SQLite(benchmark::State& AEtat) {
    const size_t n = size_t(AEtat.range(0));
    const std::vector<TypeLigneBanc>& lignes = Lignes(n);
    double octets = 0;
    for (auto _ : AEtat) {
        AEtat.PauseTiming();
        const size_t avant = bancs::ResidentSansLibres();
        AEtat.ResumeTiming();
        sqlite3* base = nullptr;
        Verifier(sqlite3_open(":memory:", &base));
        Verifier(sqlite3_exec(base,
                              "CREATE TABLE t(id INTEGER PRIMARY KEY, cle INTEGER, valeur INTEGER, "
                              "montant REAL, quantite INTEGER, date REAL, actif INTEGER, "
                              "groupe INTEGER, taux REAL); CREATE INDEX t_cle ON t(cle); BEGIN",
                              nullptr, nullptr, nullptr));
        sqlite3_stmt* insertion = nullptr;
        Verifier(sqlite3_prepare_v2(base,
                                    "INSERT INTO t(cle, valeur, montant, quantite, date, actif, "
                                    "groupe, taux) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                                    -1, &insertion, nullptr));
        for (const TypeLigneBanc& l : lignes) {
            sqlite3_bind_int(insertion, 1, l.Cle);
            sqlite3_bind_int(insertion, 2, l.Valeur);
            sqlite3_bind_double(insertion, 3, l.Montant);
            sqlite3_bind_int(insertion, 4, l.Quantite);
            sqlite3_bind_double(insertion, 5, l.Date);
            sqlite3_bind_int(insertion, 6, l.Actif ? 1 : 0);
            sqlite3_bind_int(insertion, 7, l.Groupe);
            sqlite3_bind_double(insertion, 8, l.Taux);
            Verifier(sqlite3_step(insertion), SQLITE_DONE);
            sqlite3_reset(insertion);
        }
        sqlite3_finalize(insertion);
        Verifier(sqlite3_exec(base, "COMMIT", nullptr, nullptr, nullptr));
        AEtat.PauseTiming();
        octets = bancs::OctetsResidentsPar(avant, bancs::ResidentSansLibres(), n);
        sqlite3_close(base);
        AEtat.ResumeTiming();
    }
    AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * int64_t(n));
    AEtat.counters["octets/article"] = octets;
}

TTableChargee& TableChargee(size_t n) {
    static std::map<size_t, std::unique_ptr<TTableChargee>> parTaille;
    std::unique_ptr<TTableChargee>& t = parTaille[n];
    if (!t) t = Charger(n);
    return *t;
}

// Line (ordinal in the index) to article number.
void LigneVersNumero_Xi(benchmark::State& AEtat) {
    const size_t n = size_t(AEtat.range(0));
    TTableChargee& t = TableChargee(n);
    std::mt19937 alea(7);
    for (auto _ : AEtat)
        benchmark::DoNotOptimize(t.Index->GetNumeroAuRang(Integer(alea() % n) + 1));
    AEtat.SetItemsProcessed(int64_t(AEtat.iterations()));
}

// Article number to line: the search reads the records along its path.
void NumeroVersLigne_Xi(benchmark::State& AEtat) {
    const size_t n = size_t(AEtat.range(0));
    TTableChargee& t = TableChargee(n);
    std::mt19937 alea(9);
    for (auto _ : AEtat)
        benchmark::DoNotOptimize(t.Index->GetRangDuNumero(Cardinal(alea() % n) + 1));
    AEtat.SetItemsProcessed(int64_t(AEtat.iterations()));
}

// One article's key changes; the index is read back at the changed line.
void UneModification_Xi(benchmark::State& AEtat) {
    const size_t n = size_t(AEtat.range(0));
    TTableChargee& t = TableChargee(n);
    std::mt19937 alea(11);
    for (auto _ : AEtat) {
        const Cardinal numero = Cardinal(alea() % n) + 1;
        TypeLigneBanc l = *t.Table->Contenu(numero);
        l.Cle = Integer(alea() % (n / 4 + 1));
        t.Table->Modifier(numero, l);
        benchmark::DoNotOptimize(t.Index->GetRangDuNumero(numero));
    }
    AEtat.SetItemsProcessed(int64_t(AEtat.iterations()));
}

void Requetes(benchmark::internal::Benchmark* ABanc) {
    ABanc->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(Chargement_Xi)->Apply(Tailles);
BENCHMARK(Chargement_SQLite)->Apply(Tailles);
BENCHMARK(LigneVersNumero_Xi)->Apply(Requetes);
BENCHMARK(NumeroVersLigne_Xi)->Apply(Requetes);
BENCHMARK(UneModification_Xi)->Apply(Requetes);

KT_BANCS_MAIN({{"Chargement_Xi", "Chargement_SQLite"}})
