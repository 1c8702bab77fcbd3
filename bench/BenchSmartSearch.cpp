// The incremental search's ranking of 100 000 candidates for one keystroke: the typed text
// normalised and split, every candidate's cached normalised form matched (exact, contiguous,
// then scattered words when too few matched), the matches sorted. The candidates' normalised
// forms are made once, before the timing, as the edit caches them. Goal: under 16 ms a
// keystroke (one frame), whatever the text: a common letter pair that matches most candidates,
// a rarer word, two scattered words (the second pass), and a text that matches nothing.

#include "CommunProduits/Affichage/controls/KtSmartSearch.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ListeChaines.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int32_t kCandidats = 100'000;

const char16_t* const kPrenoms[] = {u"Élodie", u"Jérôme", u"Chloé", u"François", u"Anaïs",
                                    u"Benoît", u"Hélène", u"Noël",  u"Zoé",      u"Gaëtan"};
const char16_t* const kNoms[] = {u"Dupont",   u"Lefèvre", u"Moreau",  u"Garçon", u"Bérard",
                                 u"Rousseau", u"Fabre",   u"Mercier", u"Durand", u"Lambert"};
const char16_t* const kLieux[] = {u"École Centrale", u"Lycée Victor Hugo", u"Collège Jean Moulin",
                                  u"Institut Pasteur", u"Université de Lille"};

struct TJeu {
    TStringList Candidats;
    KtSmartSearch::TTextesNormalises Normalises;
    TJeu() {
        for (int32_t i = 0; i < kCandidats; ++i) {
            const String c = String(kPrenoms[i % 10]) + u" " + kNoms[(i / 10) % 10] + u" — " +
                             kLieux[(i / 100) % 5] + u" " + IntToStr(i);
            Candidats.Add(c);
        }
        Normalises.Preparer(Candidats);
    }
};

const TJeu& Jeu() {
    static const TJeu jeu;
    return jeu;
}

void Frappe(benchmark::State& AEtat, const char16_t* ATexte) {
    const TJeu& jeu = Jeu();
    TSearchResults resultats(&KtSmartSearch::OrdreResultats);
    for (auto _ : AEtat) {
        KtSmartSearch::Classer(ATexte, jeu.Candidats, jeu.Normalises, sdPosIndependant, 8,
                               resultats);
        benchmark::DoNotOptimize(resultats.Count());
    }
    AEtat.counters["resultats"] = resultats.Count();
}

BENCHMARK_CAPTURE(Frappe, lettres_courantes, u"er")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frappe, mot_rare, u"lefevre")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frappe, mots_epars, u"chloe lille")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frappe, rien, u"zzq")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
