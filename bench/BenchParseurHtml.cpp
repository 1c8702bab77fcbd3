// The HTML document's parser on generated documents of 100 KiB, 1 MiB and 10 MiB (paragraphs
// with inline elements and attributes, lists, tables with a misplaced run in a row, entities,
// comments, a pre block), from its UTF-8 bytes to the tree, beside libxml2's HTML parser
// building its tree from the same bytes. Then two documents of the worst shapes for the
// parser's lookups: a table row holding runs that are all misplaced (every one moved out by the
// table repair) and nested inline elements (libxml2 stops nesting at its depth limit). The
// ratio is our time over libxml2's; the cost per byte must stay the same at every size.
// Then the memory of one parse of the mixed document and of the table row (Memoire): the
// process's peak resident set while it runs, the heap it holds at its end, and the nodes made.

#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "bench/DocumentsHtml.h"
#include "bench/MemoireResidente.h"
#include "bench/RapportRatios.h"
#include "platform/rtl/Chaines.h"

#include <benchmark/benchmark.h>

#include <libxml/HTMLparser.h>

#include <malloc.h>

#include <map>
#include <string>
#include <utility>

namespace {

constexpr int64_t kKio = 1024;
constexpr int64_t kMio = 1024 * kKio;

std::string LigneDeTableau(size_t ATaille) {
    std::string d = "<table><tr><td>a</td>";
    while (d.size() < ATaille)
        d += "x<b>y</b><td>c</td>";
    return d + "</tr></table>";
}

std::string Imbrication(size_t ATaille) {
    std::string d;
    while (d.size() < ATaille / 2)
        d += "<span>";
    d += "fin";
    while (d.size() < ATaille)
        d += "</span>";
    return d;
}

// Made once per shape and size, before the first timing that reads it.
const std::string& Document(int AGenre, int64_t ATaille) {
    static std::map<std::pair<int, int64_t>, std::string> documents;
    std::string& d = documents[{AGenre, ATaille}];
    if (d.empty()) {
        const auto taille = size_t(ATaille);
        d = AGenre == 0   ? bancs::DocumentHtmlMelange(taille)
            : AGenre == 1 ? LigneDeTableau(taille)
                          : Imbrication(taille);
    }
    return d;
}

template <int Genre>
void Notre(benchmark::State& AEtat) {
    const std::string& d = Document(Genre, AEtat.range(0));
    for (auto _ : AEtat) {
        THtmlDocument doc;
        // The whole text, as libxml2 reads it: the bound would cut the largest documents.
        doc.SetNoeudsMax(SIZE_MAX);
        doc.SetHTMLString(plateforme::DeUtf8(d));
        benchmark::DoNotOptimize(doc.PrepareDocument());
        benchmark::DoNotOptimize(doc.FlatChildNodes().size());
    }
    AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * int64_t(d.size()));
}

template <int Genre>
void Libxml2(benchmark::State& AEtat) {
    const std::string& d = Document(Genre, AEtat.range(0));
    for (auto _ : AEtat) {
        htmlDocPtr doc = htmlReadMemory(d.data(), int(d.size()), nullptr, "UTF-8",
                                        HTML_PARSE_NONET | HTML_PARSE_NOERROR |
                                            HTML_PARSE_NOWARNING | HTML_PARSE_NOBLANKS);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
    AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * int64_t(d.size()));
}

// The heap in use, the mapped blocks included (the flat list is one).
size_t TasUtilise() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

constexpr double kMo = 1e6;

// One parse an iteration; the document's text is made before the first. pic_Mo: the process's
// peak resident set during the parse and free; hausse_Mo: that peak above the resident set
// before; tas_Mo: the heap held at the parse's end, above the heap before (tree, text and
// lists); noeuds and tronque: the flat list's length and whether the parse stopped at its
// bound.
template <int Genre>
void Memoire(benchmark::State& AEtat) {
    const std::string& d = Document(Genre, AEtat.range(0));
    double pic = 0, hausse = 0, tas = 0, noeuds = 0, tronque = 0;
    for (auto _ : AEtat) {
        malloc_trim(0);
        bancs::RemettrePicResident();
        const size_t resident = bancs::ChampStatut("VmRSS");
        const size_t avant = TasUtilise();
        {
            THtmlDocument doc;
            doc.SetHTMLString(plateforme::DeUtf8(d));
            benchmark::DoNotOptimize(doc.PrepareDocument());
            tas = double(TasUtilise() - avant) / kMo;
            noeuds = double(doc.FlatChildNodes().size());
            tronque = doc.Tronque() ? 1 : 0;
        }
        const size_t sommet = bancs::ChampStatut("VmHWM");
        pic = double(sommet) / kMo;
        hausse = double(sommet - std::min(sommet, resident)) / kMo;
    }
    AEtat.counters["pic_Mo"] = pic;
    AEtat.counters["hausse_Mo"] = hausse;
    AEtat.counters["tas_Mo"] = tas;
    AEtat.counters["noeuds"] = noeuds;
    AEtat.counters["tronque"] = tronque;
}

void Tailles(benchmark::internal::Benchmark* ABanc) {
    ABanc->Arg(100 * kKio)->Arg(kMio)->Arg(10 * kMio)->Unit(benchmark::kMillisecond);
}

BENCHMARK(Notre<0>)->Name("Html/Document")->Apply(Tailles);
BENCHMARK(Libxml2<0>)->Name("Html/Libxml2")->Apply(Tailles);
BENCHMARK(Notre<1>)->Name("LigneTableau/Document")->Apply(Tailles);
BENCHMARK(Libxml2<1>)->Name("LigneTableau/Libxml2")->Apply(Tailles);
// 10 MiB of nesting would hold millions of open nodes at once: two sizes are enough there.
BENCHMARK(Notre<2>)
    ->Name("Imbrication/Document")
    ->Arg(100 * kKio)
    ->Arg(kMio)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Libxml2<2>)
    ->Name("Imbrication/Libxml2")
    ->Arg(100 * kKio)
    ->Arg(kMio)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(Memoire<0>)
    ->Name("Html/Memoire")
    ->Arg(kMio)
    ->Arg(10 * kMio)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Memoire<1>)
    ->Name("LigneTableau/Memoire")
    ->Arg(kMio)
    ->Arg(10 * kMio)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bancs::Principal(argc, argv, {{"Document", "Libxml2"}});
}
