// The HTML document's parser on a generated document of 1 MiB (paragraphs with inline
// elements and attributes, lists, tables with a misplaced run in a row, entities, comments,
// a pre block), from its UTF-8 bytes to the tree, beside libxml2's HTML parser building its
// tree from the same bytes. The ratio is our time over libxml2's; both are linear, so it
// should stay near the same value when the document grows.

#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "bench/RapportRatios.h"
#include "platform/rtl/Chaines.h"

#include <benchmark/benchmark.h>

#include <libxml/HTMLparser.h>

#include <string>

namespace {

constexpr size_t kTaille = 1024 * 1024;

const std::string& Document() {
    static const std::string document = [] {
        std::string d = "<!DOCTYPE html><html><body>";
        for (int i = 0; d.size() < kTaille; ++i) {
            const std::string n = std::to_string(i);
            d += "<!-- section " + n + " -->";
            d += "<div id=\"d" + n + "\" style=\"margin:2px;color:#336699\"><p class=\"c\">Texte " +
                 n + " avec <b>gras</b>, <i>italique</i> &amp; <a href=\"x" + n +
                 "\">lien</a>&nbsp;&eacute;t&eacute;</p>\r\n";
            d += "<ul><li>un</li><li>deux <span>trois</span></li></ul>";
            d += "<table border=\"1\"><tr>hors<td>a " + n + "</td><td>b</td></tr></table>";
            d += "<pre>ligne 1\r\nligne 2</pre></div>\n";
        }
        d += "</body></html>";
        return d;
    }();
    return document;
}

void Notre(benchmark::State& AEtat) {
    const std::string& d = Document();
    for (auto _ : AEtat) {
        THtmlDocument doc;
        doc.SetHTMLString(plateforme::DeUtf8(d));
        benchmark::DoNotOptimize(doc.PrepareDocument());
        benchmark::DoNotOptimize(doc.FlatChildNodes().size());
    }
    AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * int64_t(d.size()));
}

void Libxml2(benchmark::State& AEtat) {
    const std::string& d = Document();
    for (auto _ : AEtat) {
        htmlDocPtr doc = htmlReadMemory(d.data(), int(d.size()), nullptr, "UTF-8",
                                        HTML_PARSE_NONET | HTML_PARSE_NOERROR |
                                            HTML_PARSE_NOWARNING | HTML_PARSE_NOBLANKS);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
    AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * int64_t(d.size()));
}

BENCHMARK(Notre)->Name("Html1Mio/Document")->Unit(benchmark::kMillisecond);
BENCHMARK(Libxml2)->Name("Html1Mio/Libxml2")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bancs::Principal(argc, argv, {{"Document", "Libxml2"}});
}
