#include "CommunProduits/Affichage/html/KtHtmlRecherche.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "foundation/text/EntiteSgml.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Objets.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Images.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/FenetrePeinteEssai.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Erreurs = THtmlDocument::TypeDrawErrors;
using Chaine::ssCaseSensitive;
using Chaine::ssDiacriticsSensitive;

String U(const std::string& ATexte) {
    return plateforme::DeUtf8(ATexte);
}

class RechercheHtml : public ::testing::Test {
protected:
    void SetUp() override {
        FApplication = Creer<TApplication>(nullptr);
        Preparer(Bitmap.Canvas());
    }
    void TearDown() override { FreeAndNil(FApplication); }
    static void Preparer(TCanvas* ACanvas) {
        ACanvas->Font()->SetPixelsPerInch(KtControlsUtils::DpiCourant());
        ACanvas->Font()->SetName(u"Arial");
        ACanvas->Font()->SetSize(8);
        ACanvas->Font()->SetColor(clBlack);
    }
    void Charger(const std::string& AHtml) {
        Doc.SetHTMLString(U(AHtml));
        ASSERT_TRUE(Doc.PrepareDocument());
    }
    void Dessiner() {
        Erreurs err;
        Doc.Draw(Bitmap.Canvas(), {0, 0, 400, 300}, {}, err);
    }
    // The n-th node of the flat list of an inline kind.
    THtmlInLine* Inline(TypeHtmlInLine AType, size_t AIndice = 0) {
        for (THtmlContent* n : Doc.FlatChildNodes())
            if (THtmlDocument::TestInLineType(n, {AType}) && AIndice-- == 0)
                return static_cast<THtmlInLine*>(n);
        return nullptr;
    }
    THtmlBlock* Bloc(TypeHtmlBlock AType, size_t AIndice = 0) {
        for (THtmlContent* n : Doc.FlatChildNodes())
            if (THtmlDocument::TestBlockType(n, {AType}) && AIndice-- == 0)
                return static_cast<THtmlBlock*>(n);
        return nullptr;
    }
    // The first text run with that text.
    THtmlInLine* Run(const std::string& ATexte) {
        for (THtmlContent* n : Doc.FlatChildNodes())
            if (THtmlDocument::TestInLineType(n, {hiText}) &&
                static_cast<THtmlInLine*>(n)->FClearText == U(ATexte))
                return static_cast<THtmlInLine*>(n);
        return nullptr;
    }
    String Arbre() const { return KtDrawHTML::TexteArbre(&Doc, true); }

    TApplication* FApplication = nullptr;
    TBitmap Bitmap{400, 300};
    THtmlDocument Doc;
};

TPoint Centre(const TRect& R) {
    return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
}

// ---------------------------------------------------------------------------------------------
// Hit testing

TEST_F(RechercheHtml, AvantUnDessinRienNEstTouche) {
    THtmlContent* n = &Doc;
    EXPECT_FALSE(Doc.HitTest(5, 5, n)); // not parsed
    EXPECT_EQ(n, nullptr);
    Charger("<p>texte</p>");
    EXPECT_FALSE(Doc.HitTest(5, 5, n)); // parsed, never laid out: every rectangle is empty
    THtmlBlock* b = reinterpret_cast<THtmlBlock*>(&Doc);
    EXPECT_FALSE(Doc.HitTestBlock(5, 5, {hbP}, b));
    EXPECT_EQ(b, reinterpret_cast<THtmlBlock*>(&Doc)); // left unchanged
}

TEST_F(RechercheHtml, PrioritesDuPointTouche) {
    // A link holding a run, a span holding a run, and an input; a second paragraph after it.
    Charger("<p>avant <a href=\"u\">lien <span>fin</span><input type=\"text\" value=\"v\">"
            "</a></p><p>bas</p>");
    Dessiner();
    THtmlInLine* lien = Run("lien ");
    THtmlInLine* fin = Run("fin");
    THtmlInLine* bas = Run("bas");
    THtmlInLine* input = Inline(hiInput);
    THtmlBlock* p1 = Bloc(hbP);
    ASSERT_TRUE(lien && fin && bas && input && p1);
    ASSERT_FALSE(lien->FRects.empty());
    ASSERT_FALSE(fin->FRects.empty());
    // Inputs have no layout routine yet: the input is given the box of the run "fin", which it
    // covers: inputs are tested first, whatever their place in the list.
    input->FRects = {fin->FRects[0]};
    const TRect pied = Doc.FRects[0];
    const TRect bord = p1->FRects[0];
    const int basContenu = std::max(bas->FRects[0].Bottom, Bloc(hbP, 1)->FRects[0].Bottom);
    struct Cas {
        const char* Nom;
        TPoint Pt;
        THtmlContent* Attendu;
    };
    const Cas cas[] = {
        // The innermost, last-drawn node wins: the run over the link that holds it.
        {"run dans le lien", Centre(lien->FRects[0]), lien},
        // The input wins over the run it covers and over the link.
        {"input dans le lien", Centre(fin->FRects[0]), input},
        // Right of every word of the first line, inside the paragraph's outer box.
        {"marge du paragraphe", {bord.Right - 2, bord.Top}, p1},
        // Below the last line, in the document's bottom margin (content bottom + margin).
        {"sous le contenu", {pied.Left + 1, basContenu + (pied.Bottom - basContenu) / 2}, &Doc},
        {"hors de la zone", {pied.Left + 1, pied.Bottom}, nullptr},
    };
    for (const Cas& c : cas) {
        THtmlContent* n = nullptr;
        EXPECT_EQ(Doc.HitTest(c.Pt.X, c.Pt.Y, n), c.Attendu != nullptr) << c.Nom;
        EXPECT_EQ(n, c.Attendu) << c.Nom;
    }
}

TEST_F(RechercheHtml, UneZoneDeTexteNeCompteQueSonPremierRectangleAvantLesAutresInlines) {
    Charger("<p>a<textarea>t</textarea><span>b</span></p>");
    THtmlInLine* ta = Inline(hiTextArea);
    THtmlInLine* span = Inline(hiSpan);
    ASSERT_TRUE(ta && span);
    // Hand-made boxes: the textarea's first at (0,0), its second at (100,0); the span (later
    // in the list) over both.
    ta->FRects = {{0, 0, 10, 10}, {100, 0, 110, 10}};
    span->FRects = {{0, 0, 110, 10}};
    Doc.FRects = {{0, 0, 200, 200}};
    THtmlContent* n = nullptr;
    // First rectangle: the textarea's scan comes before the inlines'.
    ASSERT_TRUE(Doc.HitTest(5, 5, n));
    EXPECT_EQ(n, ta);
    // Second rectangle: not for the textarea's scan; the inlines' scan finds the span first.
    ASSERT_TRUE(Doc.HitTest(105, 5, n));
    EXPECT_EQ(n, span);
}

TEST_F(RechercheHtml, BlocsEtInlinesSousUnPoint) {
    Charger("<div><p>un <a href=\"u\">deux trois</a></p></div>");
    THtmlBlock* div = Bloc(hbDiv);
    THtmlBlock* p = Bloc(hbP);
    THtmlInLine* a = Inline(hiA);
    THtmlInLine* run = Run("deux trois");
    ASSERT_TRUE(div && p && a && run);
    // The link has no box of its own: its zone is the union of its words' boxes on two lines.
    div->FRects = {{0, 0, 100, 40}};
    p->FRects = {{0, 0, 100, 30}, {2, 2, 98, 28}};
    run->FRects = {{60, 0, 90, 10}, {0, 10, 30, 20}};
    // (40, 5) is inside the union (0..90 x 0..20) but in neither word.
    THtmlInLine* hi = nullptr;
    ASSERT_TRUE(Doc.HitTestInline(40, 5, {hiA}, hi));
    EXPECT_EQ(hi, a);
    THtmlBlock* hb = nullptr;
    ASSERT_TRUE(Doc.HitTestBlock(50, 35, {hbP, hbDiv}, hb));
    EXPECT_EQ(hb, div); // (50,35) is below the paragraph
    ASSERT_TRUE(Doc.HitTestBlock(50, 5, {hbP, hbDiv}, hb));
    EXPECT_EQ(hb, p); // the last one in document order
    std::vector<THtmlBlock*> blocs;
    std::vector<THtmlInLine*> inlines;
    Doc.GetContentsAt({65, 5}, blocs, inlines);
    EXPECT_EQ(blocs, (std::vector<THtmlBlock*>{div, p}));
    EXPECT_EQ(inlines, (std::vector<THtmlInLine*>{a, run}));
    Doc.GetContentsAt({40, 5}, blocs, inlines);
    EXPECT_EQ(inlines, (std::vector<THtmlInLine*>{a})); // the zone only, not the run
}

TEST_F(RechercheHtml, UnArbreTresProfondEstInterrogeSansParcoursRepetes) {
    // 20000 nested spans around one word: every span's zone is the word's box.
    constexpr int kProfondeur = 20000;
    std::string html;
    for (int k = 0; k < kProfondeur; ++k)
        html += "<span>";
    html += "mot";
    Charger(html);
    THtmlInLine* mot = Run("mot");
    ASSERT_NE(mot, nullptr);
    mot->FRects = {{10, 10, 30, 20}};
    THtmlInLine* hi = nullptr;
    ASSERT_TRUE(Doc.HitTestInline(15, 15, {hiSpan}, hi));
    EXPECT_EQ(hi, Inline(hiSpan, kProfondeur - 1)); // the innermost, last in the list
    std::vector<THtmlBlock*> blocs;
    std::vector<THtmlInLine*> inlines;
    Doc.GetContentsAt({15, 15}, blocs, inlines);
    EXPECT_EQ(inlines.size(), static_cast<size_t>(kProfondeur + 1));
    EXPECT_EQ(THtmlDocument::GetNodeText(Inline(hiSpan)), u"mot");
}

TEST_F(RechercheHtml, LienParentDUnNoeud) {
    Charger("<p><a href=\"u\">x<span>y</span></a></p><a href=\"v\"><p>z</p></a>");
    THtmlInLine* a = Inline(hiA);
    struct Cas {
        const char* Nom;
        THtmlContent* Noeud;
        THtmlContent* Attendu;
    };
    const Cas cas[] = {
        {"le lien lui-meme", a, a},
        {"run dans le lien", Run("x"), a},
        {"run dans un span dans le lien", Run("y"), a},
        {"lien au-dela du paragraphe", Run("z"), nullptr},
        {"un bloc", Bloc(hbP), nullptr},
        {"nul", nullptr, nullptr},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(THtmlDocument::GetAHrefParent(c.Noeud), c.Attendu) << c.Nom;
}

// ---------------------------------------------------------------------------------------------
// Search

TEST_F(RechercheHtml, CleDeRecherche) {
    struct Cas {
        const char* Texte;
        Chaine::TypeSearchSensitives Sens;
        const char* Attendu;
    };
    const Cas cas[] = {
        {"un été Çà", {}, "UN ETE CA"},
        {"un été Çà", {ssCaseSensitive}, "un ete Ca"},
        {"un été Çà", {ssDiacriticsSensitive}, "UN ÉTÉ ÇÀ"},
        {"un été Çà", {ssCaseSensitive, ssDiacriticsSensitive}, "un été Çà"},
        // A decomposed letter keeps its combining mark: the key stays as long as the text.
        {"e\xCC\x81t", {}, "E\xCC\x81T"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(KtHtmlRecherche::SearchKey(U(c.Texte), c.Sens), U(c.Attendu)) << c.Texte;
}

TEST_F(RechercheHtml, UnMotTrouveEstMarqueDansUnSpanEntreDeuxRuns) {
    Charger("<p>un été chaud</p>");
    const auto trouves = Doc.SearchWords({u"ETE"}, {});
    // 'ETE' matches 'été' without case nor accents: 'un ', the mark, ' chaud'.
    EXPECT_EQ(Arbre(), U("html(p(txt'un ' span(txt'été') txt' chaud'))"));
    ASSERT_EQ(trouves.size(), 1u);
    EXPECT_EQ(trouves[0]->FClearText, U("été"));
    EXPECT_TRUE(Doc.WordsSelected());
    THtmlInLine* span = static_cast<THtmlInLine*>(trouves[0]->FParent);
    EXPECT_EQ(span->FInLineType, hiSpan);
    EXPECT_TRUE(span->FInternalUse && trouves[0]->FInternalUse);
    EXPECT_EQ(span->ColorBack(), KtJeuxCouleurs::CouleurSelection());
    EXPECT_EQ(span->FColors[fcsFont], KtJeuxCouleurs::CouleurTexteSelection());
    EXPECT_EQ(span->FColors[fcsFrame], clNone);
    // The new nodes are at the end of the flat list: span, its run, then the rest.
    const auto& plat = Doc.FlatChildNodes();
    ASSERT_GE(plat.size(), 3u);
    EXPECT_EQ(plat[plat.size() - 3], span);
    EXPECT_EQ(plat[plat.size() - 2], trouves[0]);
    EXPECT_EQ(static_cast<THtmlInLine*>(plat.back())->FClearText, U(" chaud"));
}

TEST_F(RechercheHtml, DecoupagesDeLaRecherche) {
    struct Cas {
        const char* Html;
        std::vector<String> Mots;
        Chaine::TypeSearchSensitives Sens;
        const char* Arbre;
        std::vector<const char*> Trouves; // the last found first
    };
    const Cas cas[] = {
        // At the start of a run: the run holds the rest and moves after the span.
        {"<p>Bonjour tous</p>", {u"bon"}, {}, "html(p(span(txt'Bon') txt'jour tous'))", {"Bon"}},
        // Two occurrences in one run, left to right; the result list reversed.
        {"<p>abXabYab</p>",
         {u"ab"},
         {},
         "html(p(span(txt'ab') txt'X' span(txt'ab') txt'Y' span(txt'ab')))",
         {"ab", "ab", "ab"}},
        // No overlapping occurrences.
        {"<p>aaa</p>", {u"aa"}, {}, "html(p(span(txt'aa') txt'a'))", {"aa"}},
        // Case-sensitive: 'Ete' is not 'ete'.
        {"<p>ete Ete</p>",
         {u"Ete"},
         {ssCaseSensitive},
         "html(p(txt'ete ' span(txt'Ete')))",
         {"Ete"}},
        // Diacritics-sensitive: 'ete' is not 'été'.
        {"<p>été ete</p>",
         {u"ete"},
         {ssDiacriticsSensitive},
         "html(p(txt'été ' span(txt'ete')))",
         {"ete"}},
        // Not across two runs; an empty word finds nothing.
        {"<p>ab<b>cd</b></p>", {u"bc", u""}, {}, "html(p(txt'ab' b(txt'cd')))", {}},
        // A later word is found inside the mark of an earlier one, whose run keeps the part
        // before the later mark.
        {"<p>xabcx</p>",
         {u"abc", u"b"},
         {},
         "html(p(txt'x' span(txt'a' span(txt'b') txt'c') txt'x'))",
         {"b", "a"}},
    };
    for (const Cas& c : cas) {
        Charger(c.Html);
        const auto trouves = Doc.SearchWords(c.Mots, c.Sens);
        EXPECT_EQ(Arbre(), U(c.Arbre)) << c.Html;
        std::vector<String> textes, attendus;
        for (const THtmlInLine* t : trouves)
            textes.push_back(t->FClearText);
        for (const char* t : c.Trouves)
            attendus.push_back(U(t));
        EXPECT_EQ(textes, attendus) << c.Html;
        EXPECT_EQ(Doc.WordsSelected(), !attendus.empty()) << c.Html;
    }
}

TEST_F(RechercheHtml, DesMilliersDeRunsTrouvesDansUnSeulParagraphe) {
    // 5000 runs side by side, each found twice: each parent's children are rebuilt once.
    constexpr size_t kRuns = 5000;
    std::string html = "<p>";
    for (size_t k = 0; k < kRuns; ++k)
        html += "xaxa<b></b>";
    Charger(html + "</p>");
    EXPECT_EQ(Doc.SearchWords({u"a"}, {}).size(), 2 * kRuns);
    // Each run: 'x', mark, 'x', mark; the b elements stay between them in order.
    const auto& enfants = Bloc(hbP)->FChildNodes;
    ASSERT_EQ(enfants.size(), 5 * kRuns);
    for (size_t k = 0; k < enfants.size(); k += 5) {
        EXPECT_EQ(KtDrawHTML::TexteArbre(enfants[k].get(), true), u"txt'x'");
        EXPECT_EQ(KtDrawHTML::TexteArbre(enfants[k + 1].get(), true), u"span(txt'a')");
        EXPECT_EQ(KtDrawHTML::TexteArbre(enfants[k + 4].get(), true), u"b");
    }
}

TEST_F(RechercheHtml, UneNouvelleRechercheEffaceLesMarquesDeLaPrecedente) {
    Charger("<p>un deux</p>");
    ASSERT_EQ(Doc.SearchWords({u"un"}, {}).size(), 1u);
    EXPECT_TRUE(Doc.SearchWords({}, {}).empty());
    EXPECT_EQ(Arbre(), U("html(p(txt'un deux'))"));
    EXPECT_FALSE(Doc.WordsSelected());
}

TEST_F(RechercheHtml, UneRechercheGardeLesValeursSaisies) {
    Charger("<p>nom <input type=\"text\" value=\"initial\"> <input type=\"checkbox\">"
            "<textarea>avant</textarea></p>");
    THtmlInLine* texte = Inline(hiInput, 0);
    THtmlInLine* coche = Inline(hiInput, 1);
    THtmlInLine* zone = Inline(hiTextArea);
    ASSERT_TRUE(texte && coche && zone);
    texte->SetValue(u"tapé");
    coche->SetChecked(true);
    zone->SetClearText(u"écrit");
    Doc.SearchWords({u"nom"}, {});
    // The tree was rebuilt from the text, yet the fields hold what was typed.
    texte = Inline(hiInput, 0);
    coche = Inline(hiInput, 1);
    zone = Inline(hiTextArea);
    ASSERT_TRUE(texte && coche && zone);
    EXPECT_EQ(texte->Value(), U("tapé"));
    EXPECT_TRUE(texte->Updated());
    EXPECT_TRUE(coche->Checked());
    EXPECT_EQ(THtmlDocument::GetNodeText(zone), U("écrit"));
    EXPECT_TRUE(Doc.WordsSelected());
}

TEST_F(RechercheHtml, UneRechercheMarqueeSeDessine) {
    Doc.SetCouleursAuto(false);
    Doc.SetHTMLString(U("<h1>Recherche</h1><p>Un été chaud, un <b>été</b> sec, "
                        "et l'ETE prochain.</p>"));
    ASSERT_TRUE(Doc.PrepareDocument());
    ASSERT_EQ(Doc.SearchWords({u"ete"}, {}).size(), 3u);
    essais::TFenetrePeinteEssai fenetre(320, 140, [&](TCanvas& ACanvas, const TRect& AClient) {
        Preparer(&ACanvas);
        Erreurs err;
        Doc.Draw(&ACanvas, AClient, {}, err);
    });
    fenetre.Montrer(40, 40);
    const QImage rendu = fenetre.Rendre();
    // The marks are painted in the selection colour.
    const TColor sel = KtJeuxCouleurs::CouleurSelection();
    const QRgb attendu = qRgb(sel & 0xFF, (sel >> 8) & 0xFF, (sel >> 16) & 0xFF);
    int marques = 0;
    for (int y = 0; y < rendu.height(); ++y)
        for (int x = 0; x < rendu.width(); ++x)
            if ((rendu.pixel(x, y) & 0xFFFFFF) == (attendu & 0xFFFFFF)) ++marques;
    EXPECT_GT(marques, 50);
    essais::CapturerEcran("recherche-marquee");
}

// ---------------------------------------------------------------------------------------------
// Text

TEST_F(RechercheHtml, TexteDUnNoeud) {
    Charger("<p>a<b>b<i>c</i></b><select><option>o</option></select>d</p>");
    EXPECT_EQ(THtmlDocument::GetNodeText(Bloc(hbP)), U("abcd"));
    EXPECT_EQ(THtmlDocument::GetNodeText(Inline(hiB)), U("bc"));
    EXPECT_EQ(THtmlDocument::GetNodeText(Inline(hiSelect)), String());
    EXPECT_EQ(THtmlDocument::GetNodeText(nullptr), String());
}

TEST_F(RechercheHtml, TexteBrutSansAnalyseEtSonCache) {
    // Never parsed: every tag a blank, the entities decoded; the cache then survives a Draw.
    Doc.SetHTMLString(U("<p>a&amp;b</p><p>c</p>"));
    EXPECT_EQ(Doc.ToPlainText(false, false), U(" a&b  c "));
    Dessiner();
    EXPECT_EQ(Doc.ToPlainText(false, false), U(" a&b  c "));
    // The text set again (empty cache), then drawn: the runs end to end, no blank between
    // blocks.
    Doc.SetHTMLString(U("<p>a&amp;b</p><p>c</p>"));
    Dessiner();
    EXPECT_EQ(Doc.ToPlainText(false, false), U("a&bc"));
    // AForceDecode parses a document that was not.
    Doc.SetHTMLString(U("<p>x</p><p>y</p>"));
    EXPECT_EQ(Doc.ToPlainText(true, false), U("xy"));
    EXPECT_TRUE(Doc.DocumentReady());
    // Empty text: empty, nothing cached.
    Doc.SetHTMLString(String());
    EXPECT_EQ(Doc.ToPlainText(false, false), String());
}

TEST_F(RechercheHtml, TexteBrutAvecCrLfEtIndentationsFiltrees) {
    struct Cas {
        const char* Texte;
        const char* Attendu;
    };
    const Cas cas[] = {
        {"  a \r\n  b  ", "a b "},
        {"a\r\nb", "a\nb"},     // an inner run replaced by its last character
        {"a\rb\tc", "a\rb\tc"}, // single white spaces stay
        {"\ra", "a"},           // a leading run of one character is removed
        {" \r\n ", " \r\n "},   // only white space: unchanged
        {"a\xC2\xA0\xC2\xA0z", "a\xC2\xA0z"},
        {"", ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(KtHtmlRecherche::CompacterBlancs(U(c.Texte)), U(c.Attendu)) << c.Texte;
    // Through the document: the runs of a pre keep their CR LF; the filter compacts them.
    Doc.SetHTMLString(U("<pre>  ligne 1\r\n  ligne 2  </pre>"));
    EXPECT_EQ(Doc.ToPlainText(false, true), U("ligne 1 ligne 2 "));
    Doc.SetHTMLString(U("<p>un</p>\r\n<p>deux</p>"));
    EXPECT_EQ(Doc.ToPlainText(false, false), U(" un \r\n deux "));
}

TEST_F(RechercheHtml, UneEntiteInconnueRemonteEtLeTexteSansBalisesResteEnCache) {
    Doc.SetHTMLString(U("<b>a &zzz; b</b>"));
    EXPECT_ANY_THROW(Doc.ToPlainText(false, false));
    EXPECT_EQ(Doc.ToPlainText(false, false), U(" a &zzz; b "));
}

} // namespace
