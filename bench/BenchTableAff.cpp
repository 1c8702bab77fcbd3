// Display tables at 100 000 and 1 000 000 lines (fixed seed, 8 columns): a re-sort on a text
// column in French collation through ICU sort keys (made once per line at load, compared as
// bytes, and told to the sort as such, or through the comparison alone), the direction turned
// at each run so that every line's key is written again; the sort keys' making alone; and
// expanding then collapsing a whole tree of 10-line families (every parent written twice, the
// visibility of every line computed twice). Goals: the re-sort under 1 s at 1 000 000 lines.

#include "lists/data/XiTableAffListe.h"
#include "serialization/options/OptionsLibrairies.h"

#include <benchmark/benchmark.h>
#include <unicode/ucol.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct TypeLigneBanc {
    String Nom;
    // The name's sort key in the table's key arena.
    Cardinal DebutCle;
    Cardinal LongueurCle;
    Integer ChampTri;
    Cardinal NumeroPere;
    Boolean AFils;
    Boolean Deploye;
    Boolean Visible;
    Double Montant;
};

} // namespace

KT_INFOS_RECORD(TypeLigneBanc, KT_AUCUN_ATTRIBUT, KT_CHAMP(Nom), KT_CHAMP(DebutCle),
                KT_CHAMP(LongueurCle), KT_CHAMP(ChampTri), KT_CHAMP(NumeroPere), KT_CHAMP(AFils),
                KT_CHAMP(Deploye), KT_CHAMP(Visible), KT_CHAMP(Montant))

namespace {

using TBase = TXiTableAffListe<TypeLigneBanc>;

// Column 0: the name in French collation, by its sort key.
class TTableBanc : public TBase {
public:
    const std::string* Cles = nullptr;
    // Off: the sort knows only the comparison.
    bool DonnerCles = true;
    bool ComparerLignesSurColonne(const TypeLigneBanc& A, const TypeLigneBanc& B, Integer AColonne,
                                  Integer& AResultat) override {
        if (AColonne != 0) return false;
        AResultat = std::string_view(*Cles)
                        .substr(A.DebutCle, A.LongueurCle)
                        .compare(std::string_view(*Cles).substr(B.DebutCle, B.LongueurCle));
        return true;
    }
    // The same order, told as the key's bytes: the sort compares them without the records.
    bool CleOctetsLigneSurColonne(const TypeLigneBanc& ALigne, Integer AColonne,
                                  std::string_view& ACle) override {
        if (AColonne != 0 || !DonnerCles) return false;
        ACle = std::string_view(*Cles).substr(ALigne.DebutCle, ALigne.LongueurCle);
        return true;
    }
};

UCollator* CollationFrancaise() {
    static UCollator* c = [] {
        UErrorCode e = U_ZERO_ERROR;
        UCollator* r = ucol_open("fr_FR", &e);
        if (U_FAILURE(e)) std::abort();
        return r;
    }();
    return c;
}

std::string CleDeTri(const String& ANom) {
    uint8_t tampon[256];
    const int32_t n = ucol_getSortKey(CollationFrancaise(), ANom.data(), int32_t(ANom.size()),
                                      tampon, sizeof tampon);
    return std::string(reinterpret_cast<const char*>(tampon), size_t(n));
}

// Names of French syllables, accents and capitals included.
const std::vector<String>& Noms(size_t n) {
    static std::map<size_t, std::vector<String>> parTaille;
    std::vector<String>& v = parTaille[n];
    if (v.empty()) {
        static const char16_t* syllabes[] = {u"é",  u"co", u"lè", u"Ça", u"œu", u"ri",
                                             u"Ma", u"ne", u"tô", u"du", u"Él", u"pi",
                                             u"vâ", u"ge", u"sy", u"ï",  u"Ro", u"bé"};
        std::mt19937 alea(1151);
        v.resize(n);
        for (auto& nom : v)
            for (unsigned k = 2 + alea() % 4; k-- > 0;)
                nom += syllabes[alea() % std::size(syllabes)];
    }
    return v;
}

struct TJeu {
    std::unique_ptr<TTableBanc, void (*)(TTableBanc*)> Table{nullptr,
                                                             [](TTableBanc* t) { t->Free(); }};
    std::string Cles;
};

// A flat table sorted on the name, or a tree of families of ten (a parent, nine children).
TJeu& Jeu(size_t n, bool AArbre) {
    static std::map<std::pair<size_t, bool>, TJeu> jeux;
    TJeu& j = jeux[{n, AArbre}];
    if (j.Table) return j;
    OptionsLibrairiesCourantes.xi.decalagenumeros = cDecalageAucun;
    OptionsLibrairiesCourantes.xi.verifindexes = false;
    const std::vector<String>& noms = Noms(n);
    j.Table.reset(Creer<TTableBanc>());
    j.Table->Cles = &j.Cles;
    j.Cles.reserve(n * 16);
    Cardinal pere = 0;
    for (size_t i = 0; i < n; ++i) {
        TypeLigneBanc l{};
        l.Nom = noms[i];
        const std::string cle = CleDeTri(noms[i]);
        l.DebutCle = Cardinal(j.Cles.size());
        l.LongueurCle = Cardinal(cle.size());
        j.Cles += cle;
        l.Montant = double(i % 1000) / 10;
        if (AArbre) {
            l.AFils = i % 10 == 0;
            l.NumeroPere = l.AFils ? 0 : pere;
        }
        const Cardinal numero = j.Table->AjouterLigne(l);
        if (l.AFils) pere = numero;
    }
    if (AArbre)
        j.Table->DeclarerChampTri(u"NumeroPere", {}, u"AFils", u"Deploye", u"ChampTri", u"Visible");
    else
        j.Table->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
    j.Table->Interfaceur()->SetColonnesTri({0, -1});
    if (AArbre) j.Table->RecalculerChampBool();
    // Shown once, as a grid would: the index takes in what the first computations wrote.
    benchmark::DoNotOptimize(j.Table->GetNumeroALaLigne(1));
    return j;
}

void Tailles(benchmark::internal::Benchmark* ABanc) {
    ABanc->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

void Retrier(benchmark::State& AEtat, bool AParCles) {
    TJeu& j = Jeu(size_t(AEtat.range(0)), false);
    j.Table->DonnerCles = AParCles;
    for (auto _ : AEtat) {
        // The other direction than the table's, whichever run this is.
        const int8_t sens = int8_t(-j.Table->Interfaceur()->GetSensTris()[0]);
        j.Table->Interfaceur()->SetSensTris({sens, 1});
        j.Table->Interfaceur()->SetColonnesTri({0, -1});
        benchmark::DoNotOptimize(j.Table->GetNumeroALaLigne(1));
    }
    AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * AEtat.range(0));
    j.Table->DonnerCles = true;
}

void RetriFrancais(benchmark::State& AEtat) {
    Retrier(AEtat, true);
}

// The same re-sort through the comparison alone, as for a table that tells no keys.
void RetriFrancaisParComparaison(benchmark::State& AEtat) {
    Retrier(AEtat, false);
}

void ClesIcu(benchmark::State& AEtat) {
    const std::vector<String>& noms = Noms(size_t(AEtat.range(0)));
    for (auto _ : AEtat)
        for (const String& nom : noms)
            benchmark::DoNotOptimize(CleDeTri(nom));
    AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * AEtat.range(0));
}

void DeployerReduireTout(benchmark::State& AEtat) {
    TJeu& j = Jeu(size_t(AEtat.range(0)), true);
    std::vector<Cardinal> apres;
    for (auto _ : AEtat) {
        j.Table->Interfaceur()->DeployerTout(true, nullptr, apres);
        benchmark::DoNotOptimize(j.Table->GetNombreLignes());
        j.Table->Interfaceur()->DeployerTout(false, nullptr, apres);
        benchmark::DoNotOptimize(j.Table->GetNombreLignes());
    }
    AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * AEtat.range(0));
}

} // namespace

BENCHMARK(RetriFrancais)->Apply(Tailles);
BENCHMARK(RetriFrancaisParComparaison)->Apply(Tailles);
BENCHMARK(ClesIcu)->Apply(Tailles);
BENCHMARK(DeployerReduireTout)->Apply(Tailles);

BENCHMARK_MAIN();
