// Two costs that grow with a document, each at three sizes, the ratios between sizes telling
// linear growth (2) from quadratic (4):
//
// - `ToutCopier_xN`: the HTML viewer's select-all and copy (the selection's text put on the
//   clipboard) on N x 10 000 words, 100 to a line of a viewer 4 000 pixels wide, all within
//   the zone's 65535 pixels.
// - `Verification_xN`: one check of the whole text of the spell-checking memo holding
//   N x 1 000 faults (a line "une maisson" each) with the French dictionary: the check and its
//   marks.
// - `Touche_xN`: in the same memos, a word typed in the middle line (and taken away at the
//   next round) and the check after it, which gives the checker the words around the change
//   only; the rest grows with the text and its marks (the text read whole, the marks handed to
//   Qt's editor as one whole list, the only form it takes).

#include "CommunProduits/Affichage/dialogs/I_SpellKorva.h"
#include "CommunProduits/Affichage/dialogs/KtMSKorvaSpellChecker.h"
#include "CommunProduits/Affichage/dialogs/KtSpellRichEdit.h"
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "application/ChangementDeLangue.h"
#include "bench/RapportRatios.h"
#include "platform/rtl/Objets.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/PressePapiers.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int kTailles[] = {1, 2, 4};

TForm* gFiche = nullptr;
std::vector<TKtHTMLViewer*> gVues;
std::vector<TKtSpellRichEdit*> gMemos;

TKtHTMLViewer* NouvelleVue(int AFois) {
    auto* vue = Creer<TKtHTMLViewer>(gFiche);
    vue->SetParent(gFiche);
    vue->SetBounds(0, 0, 4000, 300);
    String paragraphe = u"<p>";
    for (int i = 0; i < 10; ++i)
        paragraphe += u"un deux trois quatre cinq six sept huit neuf dix ";
    paragraphe += u"</p>";
    String html;
    for (int i = 0; i < 100 * AFois; ++i)
        html += paragraphe;
    vue->SetHTMLString(html);
    return vue;
}

TKtSpellRichEdit* NouveauMemo(int AFois) {
    auto* memo = Creer<TKtSpellRichEdit>(gFiche);
    memo->SetParent(gFiche);
    memo->SetBounds(0, 320, 300, 120);
    memo->SetAutoTrim(false);
    String texte;
    for (int i = 0; i < 1000 * AFois; ++i)
        texte += u"une maisson\r\n";
    memo->SetTexte(texte);
    return memo;
}

size_t Indice(int AFois) {
    return AFois == 1 ? 0 : AFois == 2 ? 1 : 2;
}

void ToutCopier(benchmark::State& AEtat, int AFois) {
    TKtHTMLViewer* vue = gVues[Indice(AFois)];
    for (auto _ : AEtat) {
        vue->SelectionnerTout();
        Clipboard()->SetAsText(vue->GetTexteSelection());
    }
    AEtat.counters["entrees"] = static_cast<double>(vue->Selection().Count());
}

void Verification(benchmark::State& AEtat, int AFois) {
    TKtSpellRichEdit* memo = gMemos[Indice(AFois)];
    for (auto _ : AEtat)
        benchmark::DoNotOptimize(memo->VerifierOrthographe());
    AEtat.counters["marques"] = static_cast<double>(memo->Soulignements().size());
}

void Touche(benchmark::State& AEtat, int AFois) {
    TKtSpellRichEdit* memo = gMemos[Indice(AFois)];
    memo->VerifierOrthographe();
    const int32_t milieu = 500 * AFois * 12 + 4;
    bool ajout = true;
    for (auto _ : AEtat) {
        // "la " typed before a "maisson", then taken away again: the text comes back.
        memo->SetSelStart(milieu);
        memo->SetSelLength(ajout ? 0 : 3);
        memo->SetSelText(ajout ? u"la " : u"");
        ajout = !ajout;
        benchmark::DoNotOptimize(memo->VerifierModifications());
    }
    // The text as it was, for the next runs.
    if (!ajout) {
        memo->SetSelStart(milieu);
        memo->SetSelLength(3);
        memo->SetSelText(u"");
        memo->VerifierModifications();
    }
}

BENCHMARK_CAPTURE(ToutCopier, x1, 1)->Name("ToutCopier_x1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ToutCopier, x2, 2)->Name("ToutCopier_x2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ToutCopier, x4, 4)->Name("ToutCopier_x4")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Verification, x1, 1)->Name("Verification_x1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Verification, x2, 2)->Name("Verification_x2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Verification, x4, 4)->Name("Verification_x4")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Touche, x1, 1)->Name("Touche_x1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Touche, x2, 2)->Name("Touche_x2")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Touche, x4, 4)->Name("Touche_x4")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // No display: the controls live offscreen.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plateforme::CreerApplicationQt();
    DefinirLanguesPrefereesThread({1036});
    TApplication* application = Creer<TApplication>(nullptr);
    TSpellKorva::Init(Ref<IKorvaSpellChecker>(Creer<TMSKorvaSpellChecker>()));
    gFiche = Creer<TForm>(application, CreateNew);
    gFiche->SetBounds(0, 0, 4000, 500);
    for (const int fois : kTailles) {
        gVues.push_back(NouvelleVue(fois));
        gMemos.push_back(NouveauMemo(fois));
    }
    gFiche->Show();
    const int code = bancs::Principal(argc, argv, {{"_x2", "_x1"}, {"_x4", "_x2"}});
    gVues.clear();
    gMemos.clear();
    FreeAndNil(application);
    TSpellKorva::SetNil();
    plateforme::DetruireApplicationQt();
    return code;
}
