// libFuzzer target: arbitrary bytes parsed into a document as the parser's own target reads
// them, then laid out: every node inherits its style as the first selection of its font does,
// and goes through the box model and the drawing routine its kind binds, in document order, as
// the document's drawing pass calls them. When the document gains its drawing entry, this
// target calls it instead. Faults: a broken tree, a sanitizer report, a crash.

#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "fuzz/VerificationHtmlFuzz.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

void Disposer(THtmlDocument& ADoc) {
    const TRect zone{0, 0, 800, 600};
    TPoint plume{0, 0};
    int droite = 0;
    std::vector<TRect> bordures;
    for (THtmlContent* n : ADoc.FlatChildNodes()) {
        if (!n->FAttrDecoded) n->InheritStyle();
        const TRect contenu = n->CalcContentRect(zone, plume);
        (void)n->CalcRequestedSize(contenu, true);
        (void)n->CalcLineHeight(12, 3);
        (void)(n->LostBottom() + n->MarginLeft(800) + n->MarginRight(800) + n->MarginTop() +
               n->PaddingLeft(800) + n->PaddingRight(800) + n->PaddingTop() + n->BorderSize());
        (void)(n->ClipsContent() || n->HasBorders() || n->BorderRects(bordures));
        (void)n->ColorFont();
        (void)n->InfosToString();
        if (THtmlInLine* hi = n->CommeInline()) {
            if (const auto dessin = hi->DrawFunc()) (ADoc.*dessin)(hi, contenu, plume, droite);
        } else if (THtmlBlock* hb = n->CommeBloc()) {
            if (const auto dessin = hb->DrawFunc()) (ADoc.*dessin)(hb, contenu, plume, droite);
        }
    }
    (void)ADoc.ZoneRect();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzhtml::InitialiserModules();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AOctets, size_t ATaille) {
    String texte, ajout;
    fuzzhtml::LireEntree(AOctets, ATaille, texte, ajout);
    THtmlDocument doc;
    fuzzhtml::AnalyserEtAjouter(doc, texte, ajout);
    Disposer(doc);
    return 0;
}
