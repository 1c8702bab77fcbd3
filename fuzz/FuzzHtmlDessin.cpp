// libFuzzer target: arbitrary bytes parsed into a document as the parser's own target reads
// them, then measured and painted by the document's drawing entry on an offscreen bitmap made
// once: in a narrow area for an input of odd length, a wide one otherwise, so that each input
// is laid out twice rather than four times and one inserted byte moves it to the other width.
// Faults: a broken tree, a sanitizer report, a crash, an exception that is not the system's.

#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "fuzz/VerificationHtmlFuzz.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Images.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

TBitmap* Surface() {
    static TBitmap* surface = new TBitmap(320, 240); // lives as long as the process
    return surface;
}

void Dessiner(THtmlDocument& ADoc, int ALargeur) {
    THtmlDocument::TypeDrawErrors erreurs;
    try {
        (void)ADoc.Draw(Surface()->Canvas(), TRect{0, 0, ALargeur, 4000}, {doCalcSize}, erreurs);
        (void)ADoc.Draw(Surface()->Canvas(), TRect{0, 0, ALargeur, 240}, {}, erreurs);
    } catch (const Exception&) {
    }
    fuzzhtml::VerifierArbre(ADoc);
}

} // namespace

// The font configuration the painting loads stays cached to the process's end, as it does in
// the console: not a leak of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    fuzzhtml::InitialiserModules();
    plateforme::CreerApplicationQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AOctets, size_t ATaille) {
    String texte, ajout;
    fuzzhtml::LireEntree(AOctets, ATaille, texte, ajout);
    THtmlDocument doc;
    fuzzhtml::AnalyserEtAjouter(doc, texte, ajout);
    Dessiner(doc, ATaille % 2 == 1 ? 40 : 320);
    return 0;
}
