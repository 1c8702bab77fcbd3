#include "CommunProduits/Affichage/html/KtDrawHTML.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "foundation/text/EntiteHtml.h"
#include "platform/rtl/Chaines.h"
#include "platform/vcl/Application.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

namespace {

std::string Compact(const THtmlContent& ARacine) {
    return plateforme::EnUtf8(KtDrawHTML::TexteArbre(&ARacine, true));
}

std::string Analyser(THtmlDocument& ADoc, std::string_view AHtml) {
    ADoc.SetHTMLString(plateforme::DeUtf8(AHtml));
    ADoc.PrepareDocument();
    return Compact(ADoc);
}

void Collecter(const THtmlContent* AHC, std::vector<const THtmlContent*>& ANoeuds) {
    for (const auto& enfant : AHC->FChildNodes) {
        ANoeuds.push_back(enfant.get());
        Collecter(enfant.get(), ANoeuds);
    }
}

// Every node of the tree is in the flat list exactly once, each knows this document, and the
// flat list holds nothing else.
void VerifierListePlate(const THtmlDocument& ADoc) {
    std::vector<const THtmlContent*> arbre;
    Collecter(&ADoc, arbre);
    const auto& plat = ADoc.FlatChildNodes();
    EXPECT_EQ(plat.size(), arbre.size());
    const std::set<const THtmlContent*> dansArbre(arbre.begin(), arbre.end());
    const std::set<const THtmlContent*> dansPlat(plat.begin(), plat.end());
    EXPECT_EQ(dansPlat.size(), plat.size());
    EXPECT_EQ(dansPlat, dansArbre);
    for (const THtmlContent* n : arbre)
        EXPECT_EQ(n->FDocument, &ADoc);
}

struct CasArbre {
    const char* html;
    const char* arbre;
};

const CasArbre CasParseur[] = {
    // "<" not followed by "/" or a letter is text.
    {"a < b", "html(txt'a < b')"},
    {"a <3", "html(txt'a <3')"},
    {"a<", "html(txt'a<')"},
    {"<<b>x", "html(txt'<' b(txt'x'))"},
    // Names are case-insensitive; unknown names make no node but keep their content.
    {"<B>x</B>", "html(b(txt'x'))"},
    {"<html><body><font color=red>hi</font></body></html>", "html(txt'hi')"},
    {"<\xC3\xA9t\xC3\xA9>x", "html(txt'x')"},
    // No implicit closing.
    {"<p>one<p>two", "html(p(txt'one' p(txt'two')))"},
    {"<ul><li>a<li>b</ul>", "html(ul(li(txt'a' li(txt'b'))))"},
    {"</p>x", "html(txt'x')"},
    {"<b>bold <p>par</p> more</b>", "html(b(txt'bold ' txt' more') p(txt'par'))"},
    {"<i>a<b>b</i>c", "html(i(txt'a' b(txt'b')) txt'c')"},
    {"<b>x</i>y", "html(b(txt'x' txt'y'))"},
    // Closing reaches every open node below, however many closed siblings come after it: an
    // inline left open before a block, the cells of a row, an element open in a closed cell
    // (the text in the row outside a table is dropped by the repair).
    {"<div><b><p>a</p>c</div>d", "html(div(b(txt'c') p(txt'a')) txt'd')"},
    {"<div><b><p>a</p><p>b</p></div>d", "html(div(b p(txt'a') p(txt'b')) txt'd')"},
    {"<tr><td>a</td><td><b>b</td>c</tr>d<td>e",
     "html(tr(td(txt'a') td(b(txt'b'))) txt'd' td(txt'e'))"},
    {"<div><i><p><b>x</div>y<b>z", "html(div(i p(b(txt'x'))) txt'y' b(txt'z'))"},
    // Names end only at a blank, "/" or ">".
    {"<b\tclass=x>y</b>", "html(txt'y')"},
    {"<b title='a>b'>x</b>", "html(b(txt'b'>x'))"},
    {"<b", "html"},
    {"<b class=x", "html(b)"},
    {"x</b", "html(txt'x')"},
    {"<br>", "html(br)"},
    {"<br/>", "html(br)"},
    {"<br />", "html(br)"},
    {"<img src=x>after", "html(img txt'after')"},
    // "<!" sections end at the first ">".
    {"a<!-- c > d -->b", "html(txt'a d -->b')"},
    {"<!DOCTYPE html><p>x</p>", "html(p(txt'x'))"},
    {"<<!a>!b>c", "html(txt'c')"},
    {"a<!-- b", "html(txt'a<!-- b')"},
    // White space.
    {"line1\r\nline2", "html(txt'line1line2')"},
    {"a \t  b", "html(txt'a b')"},
    {"<p>  \r\n\t </p>", "html(p)"},
    {"<pre>l1\r\n\tl2</pre>", "html(pre(txt'l1\\r\tl2'))"},
    {"<pre><b>l1\r\nl2</b></pre>", "html(pre(b(txt'l1l2')))"},
    {"<textarea>a\tb\r\n  c</textarea>", "html(textarea(txt'ab\\r  c'))"},
    {"<textarea><b>x</b></textarea>", "html(textarea(txt'x'))"},
    // Options keep their text themselves; a later run replaces it.
    {"<select><option>x</option></select>", "html(select(option'x'))"},
    {"<option>x<b>y</b>z</option>", "html(option'z'(b(txt'y')))"},
    // Entities are decoded once.
    {"&amp;lt;", "html(txt'&lt;')"},
    {"&#233;&eacute;&#x41;", "html(txt'\xC3\xA9\xC3\xA9"
                             "A')"},
    {"A &amp; B", "html(txt'A & B')"},
    // A bare ampersand stays literal.
    {"A & B", "html(txt'A & B')"},
    {"A & B;", "html(txt'A & B;')"},
    {"&;x", "html(txt'&;x')"},
    {"&lt &gt;", "html(txt'&lt >')"},
    // A reference that names nothing stays as written, the run keeps its text.
    {"&nope;", "html(txt'&nope;')"},
    {"a &B; b", "html(txt'a &B; b')"},
    // Table repair.
    {"<table>x<tr><td>y</td></tr></table>", "html(table(tr(td(txt'y'))))"},
    {"<table><tr>x<td>y</td></tr></table>", "html(txt'x' table(tr(td(txt'y'))))"},
    {"<table><tr><div>d<b>e</b></div><td>y</td>z</tr></table>",
     "html(div(txt'd' b(txt'e')) txt'z' table(tr(td(txt'y'))))"},
    {"<table><caption>c</caption><tr><th>h</th></tr></table>",
     "html(table(caption(txt'c') tr(th(txt'h'))))"},
    {"<table><tr><td><table>x<tr><td>y</td></tr></table></td></tr></table>",
     "html(txt'x' table(tr(td(table(tr(td(txt'y')))))))"},
    {"<div><table><tr>x<td>y</td></tr></table></div>", "html(div(txt'x' table(tr(td(txt'y')))))"},
    {"<table><tr><table><tr>in<td>y</td></tr></table></tr></table>",
     "html(txt'in' table(tr(td(txt'y'))) table(tr))"},
    {"<td>y</td>", "html(td(txt'y'))"},
};

} // namespace

TEST(ParseurHtml, ArbresDesExtraits) {
    for (const CasArbre& cas : CasParseur) {
        SCOPED_TRACE(cas.html);
        THtmlDocument doc;
        EXPECT_EQ(Analyser(doc, cas.html), cas.arbre);
        VerifierListePlate(doc);
        EXPECT_EQ(doc.FState, closed);
    }
}

// White space between tags is one blank between two inline contents of a line, and nothing
// where a line starts or ends: at the edges of a block, around blocks and line breaks, between
// the parts of a table.
TEST(ParseurHtml, BlancsEntreLesBalises) {
    const CasArbre cas[] = {
        // Between inline elements, whatever the white space.
        {"<b>Site</b> <span style=\"color: red;\">\xC3\xA9l\xC3\xA8ves</span>",
         "html(b(txt'Site') txt' ' span(txt'\xC3\xA9l\xC3\xA8ves'))"},
        {"<b>a</b>\r\n\t <i>b</i>", "html(b(txt'a') txt' ' i(txt'b'))"},
        {"<img src=x> <img src=y>", "html(img txt' ' img)"},
        {"<b>a</b> <select><option>x</option> <option>y</option> </select> <b>z</b>",
         "html(b(txt'a') txt' ' select(option'x' option'y') txt' ' b(txt'z'))"},
        // The blank goes where the next content is, after the inline elements closed since.
        {"<i><b>a</b> </i><b>c</b>", "html(i(b(txt'a')) txt' ' b(txt'c'))"},
        {"<b>a</b> </i>c", "html(b(txt'a') txt' c')"},
        // Never two blanks in a row.
        {"<b>a </b> <i>b</i>", "html(b(txt'a ') i(txt'b'))"},
        {"<b>a</b> </i> <i> b</i>", "html(b(txt'a') txt' ' i(txt'b'))"},
        {"a <b> b</b>", "html(txt'a ' b(txt'b'))"},
        {"a <b>b</b> c", "html(txt'a ' b(txt'b') txt' c')"},
        // At the start or the end of a block, of the document, and around a block.
        {" <b>a</b> ", "html(b(txt'a'))"},
        {"<p> <b>a</b> </p>", "html(p(b(txt'a')))"},
        {"<div>\n  <span>a</span>\n  <span>b</span>\n</div>",
         "html(div(span(txt'a') txt' ' span(txt'b')))"},
        {"<b>a</b> <p>b</p> <b>c</b>", "html(b(txt'a') p(txt'b') b(txt'c'))"},
        {"<b>a <p>b</p> <i>c</i></b>", "html(b(txt'a ' i(txt'c')) p(txt'b'))"},
        {"<b>a</b> </p><b>c</b>", "html(b(txt'a') txt' ' b(txt'c'))"},
        // Around a line break.
        {"<b>a</b> <br> <b>b</b>", "html(b(txt'a') br b(txt'b'))"},
        // Between the parts of a table; inside a cell as inside any block.
        {"<table> <tr> <td>a</td> <td>b</td> </tr> </table>",
         "html(table(tr(td(txt'a') td(txt'b'))))"},
        {"<table><tr><td> <b>a</b> <i>b</i> </td></tr></table>",
         "html(table(tr(td(b(txt'a') txt' ' i(txt'b')))))"},
        // A no-break space is text, not white space.
        {"<b>a</b>&nbsp;<b>b</b>", "html(b(txt'a') txt'\xC2\xA0' b(txt'b'))"},
        {"<p>&nbsp;</p>", "html(p(txt'\xC2\xA0'))"},
        {"<b>a</b> &nbsp; <b>b</b>", "html(b(txt'a') txt' \xC2\xA0 ' b(txt'b'))"},
        // Preformatted text keeps its own.
        {"<pre><b>a</b> <b>b</b></pre>", "html(pre(b(txt'a') txt' ' b(txt'b')))"},
        {"<pre> </pre>", "html(pre(txt' '))"},
    };
    for (const CasArbre& c : cas) {
        SCOPED_TRACE(c.html);
        THtmlDocument doc;
        EXPECT_EQ(Analyser(doc, c.html), c.arbre);
        VerifierListePlate(doc);
    }
}

// A node moved out of a row sits right before the table in the flat list; its descendants
// keep their place.
TEST(ParseurHtml, ListePlateApresReparation) {
    THtmlDocument doc;
    Analyser(doc, "<p>a</p><table><tr><span>s<b>t</b></span><td>y</td></tr></table>");
    std::string ordre;
    for (const THtmlContent* n : doc.FlatChildNodes()) {
        ordre += plateforme::EnUtf8(n->TypeToString());
        if (const auto* hi = dynamic_cast<const THtmlInLine*>(n)) {
            if (hi->FInLineType == hiText) ordre += "'" + plateforme::EnUtf8(hi->FClearText) + "'";
        }
        ordre += " ";
    }
    EXPECT_EQ(ordre, "p txt'a' span table tr txt's' b txt't' td txt'y' ");
    EXPECT_EQ(Compact(doc), "html(p(txt'a') span(txt's' b(txt't')) table(tr(td(txt'y'))))");
}

TEST(ParseurHtml, ResultatEtEtatsDuDocument) {
    THtmlDocument doc;
    EXPECT_FALSE(doc.PrepareDocument());
    EXPECT_FALSE(doc.DocumentReady());

    doc.SetHTMLString(u"<html><body></body></html>");
    EXPECT_FALSE(doc.PrepareDocument());
    EXPECT_FALSE(doc.DocumentReady());

    doc.SetHTMLString(u"a<!-- x -->b");
    EXPECT_FALSE(doc.DocumentReady());
    EXPECT_TRUE(doc.PrepareDocument());
    EXPECT_TRUE(doc.DocumentReady());
    // The removed sections are gone from the stored text.
    EXPECT_EQ(doc.HTMLString(), u"ab");
    EXPECT_EQ(doc.FlatChildNodes().size(), 1u);

    // Writing the text drops the tree.
    doc.SetHTMLString(u"<p>z</p>");
    EXPECT_FALSE(doc.DocumentReady());
    EXPECT_TRUE(doc.ChildNodes().empty());
    // Its own text given back is kept, not emptied by the reset.
    doc.SetHTMLString(doc.HTMLString());
    EXPECT_EQ(doc.HTMLString(), u"<p>z</p>");

    doc.PrepareDocument();
    doc.SetCouleursAuto(false);
    EXPECT_FALSE(doc.CouleursAuto());
    EXPECT_TRUE(doc.HTMLString().empty());
    EXPECT_FALSE(doc.DocumentReady());
}

// A second parse starts from an empty tree.
TEST(ParseurHtml, ReanalyseRemplaceLArbre) {
    THtmlDocument doc;
    Analyser(doc, "<p>a</p>");
    EXPECT_EQ(Analyser(doc, "<b>c</b>"), "html(b(txt'c'))");
    VerifierListePlate(doc);
}

TEST(ParseurHtml, AjoutDUnAutreDocument) {
    THtmlDocument seul;
    EXPECT_TRUE(seul.AppendDocument(u"<p>a</p>"));
    THtmlDocument reference;
    Analyser(reference, "<p>a</p>");
    EXPECT_EQ(Compact(seul), Compact(reference));

    THtmlDocument doc;
    Analyser(doc, "<p>a");
    EXPECT_TRUE(doc.AppendDocument(u"<b>b</b>c"));
    // The first text's open paragraph does not receive the appended nodes.
    EXPECT_EQ(Compact(doc), "html(p(txt'a') b(txt'b') txt'c')");
    EXPECT_EQ(doc.HTMLString(), u"<p>a<b>b</b>c");
    VerifierListePlate(doc);
    for (const auto& enfant : doc.ChildNodes())
        EXPECT_EQ(enfant->FParent, &doc);

    EXPECT_FALSE(doc.AppendDocument(u"<body></body>"));
    EXPECT_EQ(Compact(doc), "html(p(txt'a') b(txt'b') txt'c')");
}

// A table row of ARepetitions misplaced runs and cells: five nodes each, three of them moved
// out before the table by the repair.
String LigneDeTableau(int ARepetitions) {
    String d = u"<table><tr><td>a</td>";
    for (int i = 0; i < ARepetitions; ++i)
        d += u"x<b>y</b><td>c</td>";
    return d + u"</tr></table>";
}

bool EstAvisTronque(const THtmlContent* AHC) {
    const THtmlInLine* t = AHC != nullptr ? AHC->CommeInline() : nullptr;
    return t != nullptr && t->FInLineType == hiText &&
           t->FClearText == RS_DocumentTronque.Texte() &&
           THtmlDocument::TestBlockType(t->FParent, {hbP});
}

// Past its node bound the parse stops where it is: the tables are still repaired, the tree and
// its flat list agree, and a paragraph says the document was cut. A document below the bound
// is whole; a new parse starts whole again.
TEST(ParseurHtml, UnDocumentTropGrandEstTronqueASaBorne) {
    THtmlDocument doc;
    doc.SetHTMLString(LigneDeTableau(60000)); // 300 004 nodes whole
    EXPECT_TRUE(doc.PrepareDocument());
    EXPECT_TRUE(doc.Tronque());
    const auto& plat = doc.FlatChildNodes();
    EXPECT_LE(plat.size(), kNoeudsMaxDocumentHtml + 2);
    EXPECT_GT(plat.size(), kNoeudsMaxDocumentHtml - 5);
    EXPECT_TRUE(EstAvisTronque(plat.back()));
    EXPECT_EQ(doc.ChildNodes().back().get(), plat.back()->FParent);
    // The first misplaced run went before the table.
    ASSERT_NE(nullptr, doc.ChildNodes().front()->CommeInline());
    EXPECT_EQ(u"x", doc.ChildNodes().front()->CommeInline()->FClearText);
    VerifierListePlate(doc);
    const String texte = doc.ToPlainText(false, false);
    EXPECT_EQ(RS_DocumentTronque.Texte(),
              texte.substr(texte.size() - RS_DocumentTronque.Texte().size()));

    doc.SetHTMLString(LigneDeTableau(1000));
    EXPECT_TRUE(doc.PrepareDocument());
    EXPECT_FALSE(doc.Tronque());
    EXPECT_EQ(5004u, doc.FlatChildNodes().size());
    EXPECT_FALSE(EstAvisTronque(doc.FlatChildNodes().back()));

    // A host's own bound, kept by a new text; the cut falls between two nodes of a paragraph.
    doc.SetNoeudsMax(7);
    EXPECT_EQ(7u, doc.NoeudsMax());
    EXPECT_EQ(Analyser(doc, "<p>a</p><p>b</p><p>c</p><p>d</p><p>e</p>"),
              "html(p(txt'a') p(txt'b') p(txt'c') p p(txt'" +
                  plateforme::EnUtf8(RS_DocumentTronque.Texte()) + "'))");
    EXPECT_TRUE(doc.Tronque());
    VerifierListePlate(doc);
    EXPECT_EQ(Analyser(doc, "<p>a</p><p>b</p>"), "html(p(txt'a') p(txt'b'))");
    EXPECT_FALSE(doc.Tronque());
}

// Appended texts count against the same bound; once cut, the document takes nothing more.
TEST(ParseurHtml, LesAjoutsComptentDansLaBorne) {
    THtmlDocument doc;
    Analyser(doc, "<p>a</p>");
    EXPECT_TRUE(doc.AppendDocument(LigneDeTableau(30000)));
    EXPECT_FALSE(doc.Tronque());
    EXPECT_TRUE(doc.AppendDocument(LigneDeTableau(30000)));
    EXPECT_TRUE(doc.Tronque());
    EXPECT_LE(doc.FlatChildNodes().size(), kNoeudsMaxDocumentHtml + 2);
    EXPECT_TRUE(EstAvisTronque(doc.FlatChildNodes().back()));
    VerifierListePlate(doc);
    const size_t n = doc.FlatChildNodes().size();
    EXPECT_FALSE(doc.AppendDocument(u"<p>z</p>"));
    EXPECT_EQ(n, doc.FlatChildNodes().size());
}

// The parsed nodes are freed one after the other in the order they were made, the others
// through their owners. A parsed node moved by hand below one parsed after it, directly or
// under a node made after the parse, and a node made by hand under a parsed one, are each
// freed once (the sanitizer build checks it), when the tree is parsed again and when the
// document goes.
TEST(ParseurHtml, LiberationDesNoeudsMelanges) {
    for (const bool sousUnSpan : {false, true}) {
        auto doc = std::make_unique<THtmlDocument>();
        Analyser(*doc, "<p>a</p><div>x</div>");
        // The parse closed its nodes: the div is opened again to receive children.
        THtmlContent* div = doc->ChildNodes()[1].get();
        div->SetState(opened);
        THtmlContent* hote = sousUnSpan ? div->AddInlineChild(hiSpan) : div;
        // The p, made before the div, moves below it or the span.
        std::unique_ptr<THtmlContent> p = std::move(doc->FChildNodes[0]);
        doc->FChildNodes.erase(doc->FChildNodes.begin());
        p->SetParent(hote);
        hote->FChildNodes.push_back(std::move(p));
        EXPECT_EQ(Compact(*doc),
                  sousUnSpan ? "html(div(txt'x' span(p(txt'a'))))" : "html(div(txt'x' p(txt'a')))");
        EXPECT_EQ(Analyser(*doc, "<p>e</p>"), "html(p(txt'e'))");
        doc->ChildNodes()[0]->SetState(opened);
        doc->ChildNodes()[0]->AddInlineChild(hiText)->FClearText = u"f";
        doc.reset();
    }
}

TEST(ParseurHtml, EjectionDUnNoeud) {
    THtmlDocument doc;
    Analyser(doc, "<table><tr><td><table><tr><td>y</td></tr></table></td></tr></table>");
    // The inner cell's text, ejected by hand: its parent (a td) is in a row of the inner
    // table, whose enclosing table is the outer one.
    THtmlContent* td = doc.FlatChildNodes()[5];
    ASSERT_TRUE(THtmlDocument::TestBlockType(td, {hbTd}));
    THtmlContent* texte = td->FChildNodes[0].get();
    EXPECT_TRUE(doc.EjectTableNode(texte));
    EXPECT_EQ(Compact(doc), "html(table(tr(td(txt'y' table(tr(td))))))");
    VerifierListePlate(doc);

    // A row taken out of a table that no other table encloses is freed with its cells.
    THtmlDocument seul;
    Analyser(seul, "<table><tr><td>y</td></tr></table>");
    THtmlContent* ligne = seul.FlatChildNodes()[1];
    EXPECT_FALSE(seul.EjectTableNode(ligne));
    EXPECT_EQ(Compact(seul), "html(table)");
    VerifierListePlate(seul);
}

TEST(ParseurHtml, TestsDeGenre) {
    THtmlDocument doc;
    Analyser(doc, "<p><b>x</b></p>");
    const THtmlContent* p = doc.FlatChildNodes()[0];
    const THtmlContent* b = doc.FlatChildNodes()[1];
    EXPECT_TRUE(THtmlDocument::TestBlockType(p, {hbDiv, hbP}));
    EXPECT_FALSE(THtmlDocument::TestBlockType(p, {hbDiv}));
    EXPECT_FALSE(THtmlDocument::TestBlockType(b, {hbP}));
    EXPECT_FALSE(THtmlDocument::TestBlockType(nullptr, {hbP}));
    EXPECT_TRUE(THtmlDocument::TestInLineType(b, {hiB}));
    EXPECT_FALSE(THtmlDocument::TestInLineType(p, {hiB}));
}

TEST(DocumentHtml, ZoomLimiteEtArrondi) {
    struct Cas {
        float ecrit;
        float lu;
    };
    const Cas cas[] = {{0.2f, 1.0f},  {8.01f, 1.0f},  {1.05f, 1.0f}, {2.5f, 2.5f}, {1.5f, 1.5f},
                       {2.95f, 3.0f}, {0.25f, 0.25f}, {8.0f, 8.0f},  {1.2f, 1.2f}};
    for (const Cas& c : cas) {
        THtmlDocument doc;
        doc.SetZoomFactor(c.ecrit);
        EXPECT_FLOAT_EQ(doc.ZoomFactor, c.lu) << c.ecrit;
    }
}

TEST(DocumentHtml, CreationEtRemiseAZero) {
    THtmlDocument doc;
    EXPECT_EQ(doc.TypeToString(), u"html");
    EXPECT_EQ(doc.FBlockType, hbDiv);
    EXPECT_EQ(doc.FftName, u"Arial");
    EXPECT_EQ(doc.FftSize, 8);
    EXPECT_EQ(doc.FTxtOverflowAttribute, toaEllipsis);
    EXPECT_EQ(doc.FWhiteSpace, whsNormal);
    EXPECT_EQ(doc.LineSpacing(), lsTiny);
    EXPECT_EQ(doc.UrlType(), utDefault);
    EXPECT_TRUE(doc.CouleursAuto());
    EXPECT_TRUE(doc.VCLEnabled());
    EXPECT_EQ(doc.JeuCouleur().Nom, u"NEUTRE");

    doc.SetDocMargin(7);
    doc.SetUrlType(utRollOver);
    doc.SetLineSpacing(lsLarge);
    doc.SetZoomFactor(2.0f);
    doc.SetVCLEnabled(false);
    doc.SetHTMLString(u"<p>x</p>");
    doc.PrepareDocument();
    doc.Reset();
    EXPECT_FALSE(doc.DocumentReady());
    EXPECT_TRUE(doc.HTMLString().empty());
    EXPECT_TRUE(doc.VCLEnabled());
    EXPECT_EQ(doc.UrlType(), utRollOver);
    EXPECT_EQ(doc.LineSpacing(), lsLarge);
    EXPECT_FLOAT_EQ(doc.ZoomFactor, 2.0f);
}

TEST(DocumentHtml, DestructionPrevient) {
    int appels = 0;
    TObject* emetteur = nullptr;
    {
        auto doc = std::make_unique<THtmlDocument>();
        doc->OnDestroy = [&](TObject* ASender) {
            ++appels;
            emetteur = ASender;
        };
        Analyser(*doc, "<p>x</p>");
        THtmlDocument* adresse = doc.get();
        doc.reset();
        EXPECT_EQ(emetteur, adresse);
    }
    EXPECT_EQ(appels, 1);
}

TEST(DocumentHtml, FondConfieALHote) {
    THtmlDocument doc;
    doc.SetColorBack(0x123456);
    doc.SetHTMLString(u"x");
    doc.PrepareDocument();
    EXPECT_EQ(doc.ColorBack(), 0x123456);
    doc.OnBackgroundReady = [](THtmlDocument*, TCanvas*, const TRect&) {};
    doc.PrepareDocument();
    EXPECT_EQ(doc.ColorBack(), clNone);
}

// The entity table the parser decodes with holds exactly the names and code points of the
// HTML 4 entities as Python's html.entities gives them.
TEST(ParseurHtml, EntitesCommeLaBibliothequePython) {
    const std::string dossier = essais::SousDossierEssai("entites");
    ASSERT_TRUE(essais::ExecuterPython(dossier, R"(
from html.entities import name2codepoint
with open("entites.txt", "w") as f:
    for nom, code in sorted(name2codepoint.items()):
        f.write("%s %d\n" % (nom, code))
)"));
    std::istringstream lignes(essais::LireFichier(dossier + "/entites.txt"));
    std::map<std::string, uint32_t> python;
    std::string nom;
    uint32_t code;
    while (lignes >> nom >> code)
        python[nom] = code;
    ASSERT_EQ(python.size(), 252u);

    const TEntitesHtml* table = TEntitesHtmlParDefaut::GetEntitesHtml();
    std::map<std::string, uint32_t> nos;
    for (uint32_t c = 1; c < 0x10000; ++c) {
        const String entite = table->ChercherEntiteParCaractere(c)->GetEntite();
        if (entite.starts_with(u"&#")) continue;
        nos[plateforme::EnUtf8(entite.substr(1, entite.size() - 2))] = c;
    }
    EXPECT_EQ(nos, python);

    // And through the parser, every name decodes to its character.
    for (const auto& [n, c] : python) {
        THtmlDocument doc;
        doc.SetHTMLString(u"&" + plateforme::DeUtf8(n) + u";");
        ASSERT_TRUE(doc.PrepareDocument());
        const auto* texte = dynamic_cast<const THtmlInLine*>(doc.FlatChildNodes()[0]);
        ASSERT_NE(texte, nullptr);
        EXPECT_EQ(texte->FClearText, String(1, static_cast<Char>(c))) << n;
    }
}

// Deep nesting and long runs go through in one pass each (no stack depth per node in the
// parser, and the dump of a deep tree).
TEST(ParseurHtml, ImbricationProfonde) {
    std::string html;
    const int profondeur = 20000;
    for (int i = 0; i < profondeur; ++i)
        html += "<div>";
    html += "x";
    for (int i = 0; i < profondeur; ++i)
        html += "</div>";
    THtmlDocument doc;
    doc.SetHTMLString(plateforme::DeUtf8(html));
    EXPECT_TRUE(doc.PrepareDocument());
    EXPECT_EQ(doc.FlatChildNodes().size(), static_cast<size_t>(profondeur) + 1);
    for (const THtmlContent* n : doc.FlatChildNodes())
        EXPECT_EQ(n->FState, closed);
    const String dump = KtDrawHTML::TexteArbre(&doc, true);
    EXPECT_TRUE(dump.ends_with(u"div(txt'x')" + String(profondeur, u')')));
    // A deep subtree freed on its own, away from its document, does not recurse either.
    doc.FFlatChildNodes.clear();
    std::unique_ptr<THtmlContent> sousArbre = std::move(doc.ChildNodes().front());
    doc.ChildNodes().clear();
    sousArbre.reset();
}

TEST(ParseurHtml, TexteArbreSurPlusieursLignes) {
    THtmlDocument doc;
    Analyser(doc, "<p>a<b>b</b></p><select><option>o</option></select><br>");
    EXPECT_EQ(plateforme::EnUtf8(KtDrawHTML::TexteArbre(&doc, false)), "html\n"
                                                                       "   p\n"
                                                                       "      txt \"a\"\n"
                                                                       "      b\n"
                                                                       "         txt \"b\"\n"
                                                                       "   select\n"
                                                                       "      option \"o\"\n"
                                                                       "   br\n");
    EXPECT_TRUE(KtDrawHTML::TexteArbre(nullptr, true).empty());
}

// Each opening tag's attribute text goes to the node, up to its ">"; a bad value costs only
// that value.
TEST(ParseurHtml, AttributsDesBalises) {
    THtmlDocument doc;
    EXPECT_EQ(Analyser(doc, "<div id=\"d1\"><b tag=\"12\">x</b><input tag=\"abc\" name=\"n\">"
                            "<span id=\"s\"title=\"t\">y</span></div>z"),
              "html(div(b(txt'x') input span(txt'y')) txt'z')");
    const auto& plat = doc.FlatChildNodes();
    EXPECT_EQ(plat[0]->Id(), u"d1");
    EXPECT_EQ(plat[1]->NodeTag(), 12);
    EXPECT_EQ(plat[3]->NodeTag(), 0);
    EXPECT_EQ(static_cast<const THtmlInLine*>(plat[3])->Name(), u"n");
    // A closing tag's attributes and those of unknown tags are never read.
    THtmlDocument autre;
    Analyser(autre, "<font id=\"f\"><p id=\"p\">a</p id=\"q\"></font>");
    ASSERT_EQ(autre.FlatChildNodes().size(), 2u);
    EXPECT_EQ(autre.FlatChildNodes()[0]->Id(), u"p");
}

// Lines ended by CR LF whatever their breaks, in Windows-1252 (a character it cannot carry
// becomes "?").
TEST(DocumentHtml, EnregistrementDuTexte) {
    const std::string dossier = essais::SousDossierEssai("enregistrement");
    const std::string chemin = dossier + "/doc.html";
    THtmlDocument doc;
    doc.SetHTMLString(u"<p>\u00e9t\u00e9</p>\nl2\rl3\r\n\u4e2d");
    doc.SaveToFile(plateforme::DeUtf8(chemin));
    EXPECT_EQ(essais::LireFichier(chemin), "<p>\xE9t\xE9</p>\r\nl2\r\nl3\r\n?\r\n");
    doc.SetHTMLString(u"");
    doc.SaveToFile(plateforme::DeUtf8(chemin));
    EXPECT_EQ(essais::LireFichier(chemin), "");
}

namespace {

std::string OrdrePlat(const THtmlDocument& ADoc) {
    std::string ordre;
    for (const THtmlContent* n : ADoc.FlatChildNodes()) {
        ordre += plateforme::EnUtf8(n->TypeToString());
        if (const auto* hi = dynamic_cast<const THtmlInLine*>(n)) {
            if (hi->FInLineType == hiText) ordre += "'" + plateforme::EnUtf8(hi->FClearText) + "'";
        }
        ordre += " ";
    }
    return ordre;
}

struct CasReparation {
    const char* html;
    const char* arbre;
    const char* plat;
};

// Several moves before one table keep their order; a table moved out of a row receives the
// runs of its own rows before it; a dropped subtree leaves the walk on the node after it.
const CasReparation CasReparations[] = {
    {"<table><tr>a<td>1</td>b<td>2</td></tr></table>",
     "html(txt'a' txt'b' table(tr(td(txt'1') td(txt'2'))))",
     "txt'a' txt'b' table tr td txt'1' td txt'2' "},
    {"<table><tr><table><tr>in<td>y</td></tr></table></tr></table>",
     "html(txt'in' table(tr(td(txt'y'))) table(tr))", "txt'in' table table tr tr td txt'y' "},
    {"<table><b>x</b><tr>z<td>y</td></tr></table>", "html(txt'z' table(tr(td(txt'y'))))",
     "txt'z' table tr td txt'y' "},
    {"<table><tr><div><table><tr>q<td>w</td></tr></table></div><td>y</td></tr></table>",
     "html(div(txt'q' table(tr(td(txt'w')))) table(tr(td(txt'y'))))",
     "div table tr txt'q' table tr td txt'w' td txt'y' "},
    {"<p><table><tr>a<table><tr>b<td>c</td></tr></table></tr></table></p>",
     "html(p(txt'a' txt'b' table(tr(td(txt'c'))) table(tr)))",
     "p txt'a' txt'b' table table tr tr td txt'c' "},
};

} // namespace

TEST(ParseurHtml, OrdreApresReparationDesTables) {
    for (const CasReparation& cas : CasReparations) {
        SCOPED_TRACE(cas.html);
        THtmlDocument doc;
        EXPECT_EQ(Analyser(doc, cas.html), cas.arbre);
        EXPECT_EQ(OrdrePlat(doc), cas.plat);
        VerifierListePlate(doc);
    }
}

// Thousands of runs moved out of one row and nested tables moved out of rows: every node
// keeps its place, in the tree and in the flat list.
TEST(ParseurHtml, ReparationDeNombreuxNoeuds) {
    std::string html = "<table><tr><td>a</td>";
    std::string avant;
    for (int i = 0; i < 3000; ++i) {
        html += "x" + std::to_string(i) + "<b>y</b><td>c</td>";
        avant += "txt'x" + std::to_string(i) + "' b(txt'y') ";
    }
    html += "</tr></table>";
    THtmlDocument doc;
    const std::string arbre = Analyser(doc, html);
    EXPECT_EQ(arbre.substr(0, 5 + avant.size()), "html(" + avant);
    VerifierListePlate(doc);

    std::string imbrique;
    for (int i = 0; i < 2000; ++i)
        imbrique += "<table><tr>r";
    THtmlDocument profond;
    Analyser(profond, imbrique);
    VerifierListePlate(profond);
    EXPECT_EQ(profond.ChildNodes().size(), 2000u * 2u);
}

// The nodes' memory goes from one document to the next, also across threads: a document made
// on a thread that has ended is freed on another, whose next parses take its blocks again; a
// thread that parsed and freed its documents gives back what it kept when it ends.
TEST(ParseurHtml, MemoireDesNoeudsReprise) {
    std::string html = "<table><tr><td>a</td>";
    for (int i = 0; i < 3000; ++i)
        html += "x<b>y</b><td>c" + std::to_string(i) + "</td>";
    html += "</tr></table>";
    std::string attendu;
    std::unique_ptr<THtmlDocument> venu;
    std::thread([&] {
        THtmlDocument libere;
        attendu = Analyser(libere, html);
        venu = std::make_unique<THtmlDocument>();
        EXPECT_EQ(Analyser(*venu, html), attendu);
    }).join();
    EXPECT_EQ(attendu.substr(0, 30), "html(txt'x' b(txt'y') txt'x' b");
    venu.reset();
    for (int tour = 0; tour < 2; ++tour) {
        THtmlDocument doc;
        EXPECT_EQ(Analyser(doc, html), attendu);
        VerifierListePlate(doc);
        EXPECT_EQ(Analyser(doc, "<p>un</p>"), "html(p(txt'un'))");
    }
}

// A reference that names nothing keeps its run: it stays as written, or becomes U+FFFD for a
// number that is no character; no text ever holds U+0000.
TEST(ParseurHtml, ReferencesMalFormeesGardentLeTexte) {
    const struct {
        const char* html;
        const char16_t* texte;
    } cas[] = {
        {"a &#99999999999; b", u"a \uFFFD b"},
        {"a &#4294967296;", u"a \uFFFD"},
        {"&#x110000;", u"\uFFFD"},
        {"&#xD800;&#57343;", u"\uFFFD\uFFFD"},
        {"&#0;x&#x0000;", u"\uFFFDx\uFFFD"},
        {"&#1114111;", u"\U0010FFFF"},
        {"&#;x", u"&#;x"},
        {"&#x;x", u"&#x;x"},
        {"&#65", u"&#65"},
        {"&#x41g;", u"&#x41g;"},
        {"&# 65;", u"&# 65;"},
        {"x &nope; y &eacute;", u"x &nope; y \u00E9"},
        {"&Eacute;&eacute;&EACUTE;", u"\u00C9\u00E9&EACUTE;"},
        {"&#65;&amp;&#x42;&#X43;", u"A&BC"},
        {"&&amp;;", u"&&;"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.html);
        THtmlDocument doc;
        doc.SetHTMLString(plateforme::DeUtf8(c.html));
        ASSERT_TRUE(doc.PrepareDocument());
        ASSERT_EQ(doc.FlatChildNodes().size(), 1u);
        const auto* texte = dynamic_cast<const THtmlInLine*>(doc.FlatChildNodes()[0]);
        ASSERT_NE(texte, nullptr);
        EXPECT_EQ(texte->FClearText, c.texte);
        EXPECT_EQ(texte->FClearText.find(u'\0'), String::npos);
    }
}

namespace {

// Lengths of the style and of the border attribute, at the resolution of the process's screen.
void VerifierLongueursALaResolution(int32_t AWidth, int32_t ABordure, int32_t APadding,
                                    int32_t ATaille, int AMarge) {
    TApplication* app = Creer<TApplication>(nullptr);
    THtmlDocument doc;
    doc.SetHTMLString(u"<div style=\"width:10px;padding:4px;font-size:12px\" border=\"2\">x</div>");
    ASSERT_TRUE(doc.PrepareDocument());
    const THtmlContent* div = doc.FlatChildNodes()[0];
    EXPECT_EQ(div->StyleRare().FWidth, AWidth);
    EXPECT_EQ(div->StyleRare().FBorderPixels,
              (TBorderPixels{ABordure, ABordure, ABordure, ABordure}));
    EXPECT_EQ(div->StyleRare().FPaddingPixels[bLeft], APadding);
    EXPECT_EQ(div->FftSize, ATaille);
    EXPECT_EQ(doc.DocMargin(), AMarge);
    FreeAndNil(app);
}

} // namespace

TEST(DocumentHtml, LongueursA96PointsParPouce) {
    if (essais::AvecEcrans("96")) return;
    VerifierLongueursALaResolution(10, 2, 4, 12, 3);
}

TEST(DocumentHtml, LongueursA144PointsParPouce) {
    if (essais::AvecEcrans("144")) return;
    VerifierLongueursALaResolution(15, 3, 6, 18, 4);
}

// Each node inherits from its parent alone, once: a font-size declaration at every level of a
// very deep tree costs the same at each level, and the deepest node still sees the top's size.
TEST(ParseurHtml, HeritageDesTaillesEnUnPassage) {
    const struct {
        const char* balise;
        int profondeur;
    } cas[] = {{"div", 100000}, {"span", 20000}};
    for (const auto& [balise, profondeur] : cas) {
        SCOPED_TRACE(balise);
        std::string html = "<p style=\"font-size:20px\">";
        for (int i = 0; i < profondeur; ++i)
            html += std::string("<") + balise + " style=\"font-size:larger\">";
        html += "x";
        THtmlDocument doc;
        doc.SetHTMLString(plateforme::DeUtf8(html));
        ASSERT_TRUE(doc.PrepareDocument());
        const auto& plat = doc.FlatChildNodes();
        ASSERT_EQ(plat.size(), size_t(profondeur) + 2);
        const THtmlContent* dernier = plat[plat.size() - 2];
        EXPECT_EQ(dernier->FDeltaFtSize, profondeur);
        EXPECT_EQ(dernier->FftSize, 20);
        EXPECT_EQ(dernier->FFtUnit, puPx);
        // The text never declared a size: its first inheritance reads its parent alone.
        THtmlContent* texte = plat.back();
        EXPECT_FALSE(texte->FAttrDecoded);
        texte->InheritStyle();
        EXPECT_EQ(texte->FDeltaFtSize, profondeur);
        EXPECT_EQ(texte->FftSize, 20);
    }
    // Without any declaration below the top, the first node to inherit makes the ancestors
    // above it inherit first, without recursion.
    std::string html = "<p style=\"font-size:20px\">";
    for (int i = 0; i < 50000; ++i)
        html += "<div><b>";
    html += "x";
    THtmlDocument doc;
    doc.SetHTMLString(plateforme::DeUtf8(html));
    ASSERT_TRUE(doc.PrepareDocument());
    THtmlContent* texte = doc.FlatChildNodes().back();
    texte->InheritStyle();
    EXPECT_EQ(texte->FftSize, 20);
    EXPECT_TRUE(texte->FftStyles.Contient(fsBold));
    EXPECT_TRUE(doc.FlatChildNodes()[1]->FAttrDecoded);
}

// Cells nested in cells, each declaring a size: every one walks up to the table once for all
// (the background and cell padding of the table, the header cells' text colour).
TEST(ParseurHtml, CellulesImbriqueesEnUnPassage) {
    std::string html =
        "<table cellpadding=\"4\" style=\"background-color:#0000AA\"><tr style=\"font-size:9pt\">";
    for (int i = 0; i < 20000; ++i)
        html += "<td style=\"font-size:9pt\"><th style=\"font-size:9pt\"><div>";
    THtmlDocument doc;
    doc.SetHTMLString(plateforme::DeUtf8(html));
    ASSERT_TRUE(doc.PrepareDocument());
    size_t cellules = 0;
    for (const THtmlContent* n : doc.FlatChildNodes()) {
        if (!THtmlDocument::TestBlockType(n, {hbTd, hbTh})) continue;
        ++cellules;
        const auto* cellule = static_cast<const THtmlBlock*>(n);
        ASSERT_EQ(cellule->ColorBack(), TColor(0xAA0000));
        ASSERT_EQ(cellule->FCellPadding, 4);
    }
    EXPECT_EQ(cellules, 40000u);
    const THtmlContent* dernierTd = doc.FlatChildNodes()[doc.FlatChildNodes().size() - 3];
    EXPECT_EQ(dernierTd->FColors[fcsFont], KtJeuxCouleurs::CouleurTexte(true));
}
