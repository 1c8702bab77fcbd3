// The HTML document's parser on a generated document of 1 MiB (paragraphs with inline
// elements and attributes, lists, tables with a misplaced run in a row, entities, comments,
// a pre block), from its UTF-8 bytes to the tree, beside libxml2's HTML parser building its
// tree from the same bytes. Then two documents of the worst shapes for the parser's lookups: a
// table row holding 1 MiB of misplaced runs (every one moved out by the table repair) and
// 1 MiB of nested inline elements (libxml2 stops nesting at its depth limit). The ratio is our
// time over libxml2's; our side stays linear on all three.

#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "bench/RapportRatios.h"
#include "platform/rtl/Chaines.h"

#include <benchmark/benchmark.h>

#include <libxml/HTMLparser.h>

#include <string>

namespace {

constexpr size_t kTaille = 1024 * 1024;

std::string Melange() {
    std::string d = "<!DOCTYPE html><html><body>";
    for (int i = 0; d.size() < kTaille; ++i) {
        const std::string n = std::to_string(i);
        d += "<!-- section " + n + " -->";
        d += "<div id=\"d" + n + "\" style=\"margin:2px;color:#336699\"><p class=\"c\">Texte " + n +
             " avec <b>gras</b>, <i>italique</i> &amp; <a href=\"x" + n +
             "\">lien</a>&nbsp;&eacute;t&eacute;</p>\r\n";
        d += "<ul><li>un</li><li>deux <span>trois</span></li></ul>";
        d += "<table border=\"1\"><tr>hors<td>a " + n + "</td><td>b</td></tr></table>";
        d += "<pre>ligne 1\r\nligne 2</pre></div>\n";
    }
    d += "</body></html>";
    return d;
}

std::string LigneDeTableau() {
    std::string d = "<table><tr><td>a</td>";
    while (d.size() < kTaille)
        d += "x<b>y</b><td>c</td>";
    return d + "</tr></table>";
}

std::string Imbrication() {
    std::string d;
    while (d.size() < kTaille / 2)
        d += "<span>";
    d += "fin";
    while (d.size() < kTaille)
        d += "</span>";
    return d;
}

const std::string& Document(int AGenre) {
    static const std::string documents[] = {Melange(), LigneDeTableau(), Imbrication()};
    return documents[AGenre];
}

template <int Genre>
void Notre(benchmark::State& AEtat) {
    const std::string& d = Document(Genre);
    for (auto _ : AEtat) {
        THtmlDocument doc;
        doc.SetHTMLString(plateforme::DeUtf8(d));
        benchmark::DoNotOptimize(doc.PrepareDocument());
        benchmark::DoNotOptimize(doc.FlatChildNodes().size());
    }
    AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * int64_t(d.size()));
}

template <int Genre>
void Libxml2(benchmark::State& AEtat) {
    const std::string& d = Document(Genre);
    for (auto _ : AEtat) {
        htmlDocPtr doc = htmlReadMemory(d.data(), int(d.size()), nullptr, "UTF-8",
                                        HTML_PARSE_NONET | HTML_PARSE_NOERROR |
                                            HTML_PARSE_NOWARNING | HTML_PARSE_NOBLANKS);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
    AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * int64_t(d.size()));
}

BENCHMARK(Notre<0>)->Name("Html1Mio/Document")->Unit(benchmark::kMillisecond);
BENCHMARK(Libxml2<0>)->Name("Html1Mio/Libxml2")->Unit(benchmark::kMillisecond);
BENCHMARK(Notre<1>)->Name("LigneTableau1Mio/Document")->Unit(benchmark::kMillisecond);
BENCHMARK(Libxml2<1>)->Name("LigneTableau1Mio/Libxml2")->Unit(benchmark::kMillisecond);
BENCHMARK(Notre<2>)->Name("Imbrication1Mio/Document")->Unit(benchmark::kMillisecond);
BENCHMARK(Libxml2<2>)->Name("Imbrication1Mio/Libxml2")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bancs::Principal(argc, argv, {{"Document", "Libxml2"}});
}
