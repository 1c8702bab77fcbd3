/*
 * Paints HTML cells through TPeintresHtml and checks the result in two ways: the primitives kept
 * by a recording canvas and the pixels of the bitmap under it. The grid is a small stub whose
 * public Canvas pointer decides where a paint goes, so a test swaps in an export canvas or a
 * window canvas by assigning it. Texts given as strings go through one document owned by the
 * painter, while the cache tests own their documents and see which marks stay on them from one
 * paint to the next. Dark mode is a process-wide option, so the fixture saves it first and puts it
 * back at the end.
 */
#include "lists/grid/PeintresHtml.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "lists/data/CanvasExportCSV.h"
#include "lists/grid/PeintresCellules.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/FenetrePeinteEssai.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using essais::TCanevasEnregistreur;
using essais::TPrimitive;

namespace {

// Answers the painters with fixed values, so that what is drawn depends on the arguments of the
// call and on Canvas. SelectionActive is true, which is why the tests expect the active selection
// colour.
class TGrilleEssai : public IGrillePeintre {
public:
    TCanvas* Canvas = nullptr;
    TCanvas* GetCanvas() override { return Canvas; }
    bool AvecCanvasSubstitut() const override { return false; }
    TListOptions GetOptions() const override { return {}; }
    int32_t GetFixedRows() const override { return 1; }
    bool SelectionActive() const override { return true; }
    void DessinerDocumentHtml(const String&, const TRect&) override {}
    void NoterZoneHint(bool, const String&, const TRect&) override {}
};

using E = TListOrmelDrawState;

// Builds the painters in the order they depend on each other: application, theme, font, grid
// canvas, cell painters, then the HTML painter that refers to both the grid and the cell painters.
class PeintresHtml : public testing::Test {
protected:
    PeintresHtml() {
        plateforme::CreerApplicationQt();
        DefinirSombre(false);
        // The font is set before any measure is taken, because the digit size and the expected
        // text heights come from this same canvas.
        KtJeuxCouleurs::InitialiserPolice(Image.Canvas()->Font(), {}, 8, clWindowText);
        Grille.Canvas = &Canevas;
        Peintres = std::make_unique<TPeintresCellules>(Grille);
        Peintres->PrendreCouleurSelection();
        Peintres->FTailleChiffre = Image.Canvas()->TextExtent(u"0");
        // The lambda reads HauteurDefaut when it is called, so a test can change the default
        // height after construction and the next measure takes it into account.
        Html = std::make_unique<TPeintresHtml>(Grille, *Peintres, [this] { return HauteurDefaut; });
        M = Peintres->MargeCellule();
    }
    ~PeintresHtml() override { DefinirSombre(FAncien); }
    static void DefinirSombre(bool ASombre) {
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = ASombre;
    }
    // The document of a cell, parsed.
    static std::unique_ptr<THtmlDocument> Document(const String& AHtml) {
        auto d = std::make_unique<THtmlDocument>();
        // The text goes in before PrepareDocument, since the nodes that the tests walk come from
        // that text.
        d->SetHTMLString(AHtml);
        d->PrepareDocument();
        return d;
    }
    std::vector<const TPrimitive*> Avec(const std::string& ANom) const {
        return Canevas.Avec(ANom);
    }
    // Joins the texts of all primitives in drawing order, so a word can be looked for whatever
    // call drew it.
    String TextesDessines() const {
        String r;
        for (const TPrimitive& p : Canevas.Primitives())
            r += p.Texte;
        return r;
    }
    // Reads real pixels, which covers what primitives do not show, such as a node's background.
    // Right and Bottom are excluded, as is usual for a TRect.
    bool ContientPixel(const TRect& ARect, TColor AColor) {
        for (int32_t y = ARect.Top; y < ARect.Bottom; ++y)
            for (int32_t x = ARect.Left; x < ARect.Right; ++x)
                if (Image.Canvas()->Pixel(x, y) == AColor) return true;
        return false;
    }

    // Member initialisers run before the constructor body, so this holds the value from before the
    // fixture switches to light mode.
    bool FAncien = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
    TBitmap Image{300, 120};
    // Draws onto the canvas of Image, so Image has to stay declared above it.
    TCanevasEnregistreur Canevas{Image.Canvas()};
    TGrilleEssai Grille;
    std::unique_ptr<TPeintresCellules> Peintres;
    // Declared after Peintres and Grille, which it refers to, so it is destroyed before them.
    std::unique_ptr<TPeintresHtml> Html;
    int32_t HauteurDefaut = 0;
    int32_t M = 0;
    const TRect Cellule{0, 0, 300, 60};
};

TEST_F(PeintresHtml, SansTexteLaCelluleEstRempliePourToutSonRectangle) {
    THtmlDocument vide;
    // The unary plus turns each captureless lambda into a plain function pointer. Without it the
    // two would have different types and the list could not be deduced.
    const auto cas = {
        +[](TPeintresHtml& P, const TRect& R) { return P.DrawStdHTML(R, u"", E{gdAlternate1}, 0); },
        +[](TPeintresHtml& P, const TRect& R) {
            return P.DrawStdHTMLCache(R, nullptr, E{gdAlternate1}, nullptr, 0);
        },
    };
    for (auto peindre : cas) {
        Canevas.Vider();
        // With no text the whole cell is returned, both for an empty string and for a null
        // document.
        EXPECT_EQ(peindre(*Html, Cellule), Cellule);
        const auto remplis = Avec("FillRect");
        ASSERT_EQ(remplis.size(), 1u);
        EXPECT_EQ(remplis[0]->Etat.CouleurPinceau, 0xF8F8F8);
    }
    // The drawing itself gives an empty rectangle at the left edge.
    EXPECT_EQ(Html->DessinerDocumentHtml(Cellule, &vide, E{}, nullptr, 1, 0), (TRect{0, 0, 0, 60}));
    // Neither the null document nor the one drawn directly has been put on the watched list.
    EXPECT_TRUE(Html->FDocumentsHtml.empty());
}

TEST_F(PeintresHtml, LeTexteEstDessineDansLeDocumentPartageAvecLaMarge) {
    const TRect r = Html->DrawStdHTML(Cellule, u"Bonjour <b>monde</b>", E{gdAlternate2}, 0);
    ASSERT_TRUE(Html->FDocumentHtml);
    EXPECT_EQ(Html->FDocumentHtml->DocMargin(), 0);
    EXPECT_EQ(Html->FDocumentHtml->LineSpacing(), lsTiny);
    EXPECT_EQ(r.Left, M);
    EXPECT_EQ(r.Top, M); // a cell high enough for a text line and two margins
    EXPECT_NE(TextesDessines().find(u"monde"), String::npos);
    EXPECT_EQ(Avec("FillRect").front()->Etat.CouleurPinceau, 0xFFFFFF);
    // A low cell centres the line.
    const int32_t h = Peintres->FTailleChiffre.cy;
    // The cell is h + 2 high for a line of h, which leaves 2 pixels to share, so the line starts
    // at 1. The margin M used in the high cell gives way here.
    const TRect bas = Html->DrawStdHTML(TRect{0, 0, 300, h + 2}, u"bas", E{}, 1);
    EXPECT_EQ(bas.Top, 1);
    // Background already painted: no fill of its own.
    Canevas.Vider();
    Html->DrawStdHTML(Cellule, u"fond", E{}, 1);
    EXPECT_TRUE(Avec("FillRect").empty());
    // The text drawer's fallback: memo spacing, the canvas's colour, no inset, no fill.
    Canevas.Vider();
    Canevas.Font()->SetColor(0x0000C0);
    // PreparerDocumentHtml returns the shared document, which is then drawn without the margin
    // that DrawStdHTML adds: the rectangle starts exactly at the cell's corner.
    const TRect memo = Html->DessinerDocumentHtml(Cellule, &Html->PreparerDocumentHtml(u"memo"),
                                                  E{}, nullptr, TPeintresHtml::kModeDessin, 1);
    EXPECT_EQ(memo.TopLeft(), Cellule.TopLeft());
    EXPECT_TRUE(Avec("FillRect").empty());
    Canevas.Vider();
    Html->DessinerTexteHtml(u"memo", Cellule);
    EXPECT_EQ(Html->FDocumentHtml->LineSpacing(), lsMemo);
    EXPECT_TRUE(Avec("FillRect").empty());
    // Either primitive will do, as the test only needs proof that text was drawn.
    ASSERT_FALSE(Avec("TextOut").empty() && Avec("TextRect").empty());
}

TEST_F(PeintresHtml, LaSelectionDUnDocumentEnCacheNEstRemarqueeQuAuChangement) {
    auto doc = Document(u"<p>un</p><p>deux</p>");
    // A reference to the document's own list, so the checks below see the marks as the paints
    // leave them.
    const auto& noeuds = doc->FlatChildNodes();
    ASSERT_GE(noeuds.size(), 2u);
    const auto tous = [&](bool AValeur) {
        return std::all_of(noeuds.begin(), noeuds.end(),
                           [&](const THtmlContent* N) { return N->Selected() == AValeur; });
    };
    Html->DrawStdHTMLCache(Cellule, doc.get(), E{gdSelected}, nullptr, 0);
    EXPECT_TRUE(tous(true));
    // A mark changed by hand survives a paint in the same state: nothing was marked again.
    noeuds.back()->SetSelected(false);
    Html->DrawStdHTMLCache(Cellule, doc.get(), E{gdSelected}, nullptr, 0);
    EXPECT_FALSE(noeuds.back()->Selected());
    // The state goes from selected to not selected, so the nodes are marked again, including the
    // one changed by hand.
    Html->DrawStdHTMLCache(Cellule, doc.get(), E{}, nullptr, 0);
    EXPECT_TRUE(tous(false));
    // Mode 0 marks at every paint.
    noeuds[0]->SetSelected(true);
    Html->DessinerDocumentHtml(Cellule, doc.get(), E{}, nullptr, 0, 0);
    EXPECT_TRUE(tous(false));
}

TEST_F(PeintresHtml, LeNoeudSelectionneSeulPrendLaCouleurDeSelectionPuisLaRend) {
    auto doc = Document(u"<p>premier</p><p>second</p>");
    THtmlContent* second = nullptr;
    // Other nodes can have the same text as the paragraph, so only a block is accepted.
    for (THtmlContent* n : doc->FlatChildNodes())
        if (n->CommeBloc() && THtmlDocument::GetNodeText(n) == u"second") second = n;
    ASSERT_NE(second, nullptr);
    // Read before the first paint, because painting the node as selected replaces its background
    // colour.
    const TColor avant = second->ColorBack();

    Html->DrawStdHTMLCache(Cellule, doc.get(), E{gdSelected}, second, 0);
    // The cell keeps its unselected colour; the node alone is shown selected.
    EXPECT_EQ(Avec("FillRect").front()->Etat.CouleurPinceau, 0xFFFFFF);
    EXPECT_EQ(second->ColorBack(), TPeintresCellules::CouleurSelectionActive);
    EXPECT_TRUE(second->Selected());
    // The selected mark goes down to the children as well as being set on the paragraph.
    for (const auto& enfant : second->ChildNodes())
        EXPECT_TRUE(enfant->Selected());
    EXPECT_FALSE(doc->FlatChildNodes().front()->Selected());
    EXPECT_TRUE(ContientPixel(Cellule, TPeintresCellules::CouleurSelectionActive));
    // The other paragraph keeps the plain text colour.
    for (const TPrimitive* p : Avec("TextOut"))
        EXPECT_EQ(p->Etat.CouleurPolice == clHighlightText, p->Texte == u"second") << p->Ligne();

    // The next paint gives the node its colour back.
    Html->DrawStdHTMLCache(Cellule, doc.get(), E{}, nullptr, 0);
    EXPECT_EQ(second->ColorBack(), avant);
    // Nothing from the selected paint may stay attached to the node once its colour is back.
    EXPECT_EQ(second->ReservedDoNotUse(), nullptr);
    EXPECT_FALSE(ContientPixel(Cellule, TPeintresCellules::CouleurSelectionActive));

    // Shown selected again, then the cell loads another text: the remembered node is gone
    // and the next paint must not reach it.
    Html->DrawStdHTMLCache(Cellule, doc.get(), E{gdSelected}, second, 0);
    doc->SetHTMLString(u"<p>autre</p>");
    doc->PrepareDocument();
    Html->DrawStdHTMLCache(Cellule, doc.get(), E{gdSelected}, second, 0);
    EXPECT_TRUE(doc->FlatChildNodes().front()->Selected()); // all selected, no node given
}

TEST_F(PeintresHtml, LesMotsRecherchesSontSurlignesEtAucunNoeudNEstSelectionne) {
    auto doc = Document(u"<p>un mot ici</p>");
    // The searched word is in capitals and the document has it in small letters, so the match must
    // ignore case.
    Peintres->FMotsRecherches = {u"MOT"};
    Html->DrawStdHTMLCache(Cellule, doc.get(), E{gdSelected}, nullptr, 0);
    // Searched words win over the selection: the words are marked, and the nodes stay unselected
    // although the state holds gdSelected.
    EXPECT_TRUE(doc->WordsSelected());
    for (const THtmlContent* n : doc->FlatChildNodes())
        EXPECT_FALSE(n->Selected());
    // The state lost its selection: the cell takes the plain colour.
    EXPECT_EQ(Avec("FillRect").front()->Etat.CouleurPinceau, 0xFFFFFF);
    EXPECT_TRUE(ContientPixel(Cellule, KtJeuxCouleurs::CouleurSelection()));

    // The search panel emptied: the marks go with a new parse.
    Peintres->FMotsRecherches.clear();
    Html->DrawStdHTMLCache(Cellule, doc.get(), E{}, nullptr, 0);
    EXPECT_FALSE(doc->WordsSelected());
    EXPECT_FALSE(ContientPixel(Cellule, KtJeuxCouleurs::CouleurSelection()));
}

TEST_F(PeintresHtml, SurLeCanvasExportRienNEstPeint) {
    const String html = u"Bonjour <b>monde</b>";
    // Collecting texts: the document's texts go to the export canvas.
    {
        TCanvasExportCSV e(&Canevas, 0, 0, meCSV);
        // Each block points the grid at its own export canvas before painting, because the one
        // from the block before no longer exists.
        Grille.Canvas = &e;
        e.PrepareNextCellExportCSV(Cellule);
        Canevas.Vider();
        // The rectangle has no width but keeps the cell's height, 60, the same result as for an
        // empty document.
        EXPECT_EQ(Html->DrawStdHTML(Cellule, html, E{gdSelected}, 0), (TRect{0, 0, 0, 60}));
        const String texte = e.GetTexte();
        EXPECT_NE(texte.find(u"Bonjour"), String::npos);
        EXPECT_NE(texte.find(u"monde"), String::npos);
        EXPECT_TRUE(Avec("FillRect").empty());
    }
    // The cell record: the HTML source itself.
    {
        TCanvasExportCSV e(&Canevas, 0, 0, meCalcInfoCell);
        Grille.Canvas = &e;
        e.PrepareNextCellExportCSV(Cellule);
        Html->DrawStdHTML(Cellule, html, E{}, 0);
        // Only the end is compared, since the record may hold other cell data in front of the
        // source.
        EXPECT_TRUE(e.GetTexte().ends_with(html));
    }
    // Measuring: the export canvas's rectangle grows to the document's size.
    {
        TCanvasExportCSV e(&Canevas, 0, 0, meCalcSize);
        Grille.Canvas = &e;
        e.PrepareNextCellExportCSV(Cellule);
        Canevas.Vider();
        Html->DrawStdHTML(Cellule, html, E{}, 0);
        EXPECT_TRUE(Canevas.Primitives().empty());
        Grille.Canvas = &Canevas;
        // Draws the same text for real, with the grid back on the recording canvas, to get a width
        // to compare with the measured one.
        const TRect dessine = Html->DrawStdHTML(Cellule, html, E{}, 1);
        // The measured width counts the margin once, on the left: M plus the width of the drawn
        // text.
        EXPECT_EQ(e.GetWidth(), M + dessine.Width());
    }
}

TEST_F(PeintresHtml, HauteursDUnTexteEtDUnTexteHtmlALaLargeur) {
    TCanvas& c = *Image.Canvas();
    const int32_t h = c.TextHeight(u"0");
    const String texte = u"un texte assez long pour tenir sur plusieurs lignes de la colonne";
    TRect attendu{0, 0, 80 - 2 * M, 0};
    // DT_CALCRECT draws nothing and changes the rectangle to fit the text. The width given is the
    // column's 80 less a margin on each side.
    DrawText(c, std::u16string_view(texte), attendu, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    // Makes sure that the text really wraps, as a text on several lines gets two margins and a
    // single line gets one.
    ASSERT_GT(attendu.Height(), 2 * h);
    EXPECT_EQ(Html->HauteurTexte(80, texte, {}), attendu.Height() + 2 * M);
    EXPECT_EQ(Html->HauteurTexte(2000, u"court", {}), h + M); // one line: one margin
    HauteurDefaut = 40;
    // The default height is a minimum: the line and its margin need less than 40, so 40 is
    // returned.
    EXPECT_EQ(Html->HauteurTexte(2000, u"court", {}), 40);
    HauteurDefaut = 0;

    const int32_t une = Html->HauteurHtml(300, u"ligne");
    const int32_t trois = Html->HauteurHtml(300, u"un<br>deux<br>trois");
    EXPECT_GE(une, h + M);
    EXPECT_GE(trois, 3 * h);
    EXPECT_GT(trois, une);
    int32_t mesuree = 0;
    EXPECT_TRUE(Html->MesurerHtml(300, u"un<br>deux<br>trois", mesuree));
    // With a default height of 0, measuring directly and asking for the row height must agree.
    EXPECT_EQ(mesuree, trois);
    HauteurDefaut = 500;
    EXPECT_EQ(Html->HauteurHtml(300, u"ligne"), 500);
}

TEST_F(PeintresHtml, UnDocumentDetruitQuitteLaListeSurveillee) {
    auto doc = Document(u"<p>suivi</p>");
    Html->DrawStdHTMLCache(Cellule, doc.get(), E{}, nullptr, 0);
    Html->DrawStdHTMLCache(Cellule, doc.get(), E{}, nullptr, 0);
    // Two paints of one document leave a single entry, so the list holds no duplicates.
    EXPECT_EQ(Html->FDocumentsHtml, std::vector<THtmlDocument*>{doc.get()});
    doc.reset();
    EXPECT_TRUE(Html->FDocumentsHtml.empty());
    // A document that outlives its grid no longer calls it back.
    auto survivant = Document(u"<p>survivant</p>");
    Html->DrawStdHTMLCache(Cellule, survivant.get(), E{}, nullptr, 0);
    // Destroying the painter first must clear the document's OnDestroy, or the document would
    // later call an object that is gone.
    Html.reset();
    EXPECT_FALSE(survivant->OnDestroy);
}

// Cell HTML may come from anywhere: it fetches nothing and runs nothing.
TEST_F(PeintresHtml, NiScriptNiRessourceDistante) {
    Html->DrawStdHTML(Cellule,
                      u"<script>alerte()</script><img src=\"http://exemple.invalid/a.png\">texte",
                      E{}, 0);
    const String textes = TextesDessines();
    // The plain text must still be drawn, which shows that the script and the image are left out
    // without losing the rest of the cell.
    EXPECT_NE(textes.find(u"texte"), String::npos);
    EXPECT_EQ(textes.find(u"alerte"), String::npos);
    EXPECT_TRUE(Avec("DessinerImage").empty());
}

// A few HTML cells in a window, light theme on the left and dark on the right.
TEST_F(PeintresHtml, CellulesHtmlDansUneFenetreDansLesDeuxThemes) {
    constexpr int32_t kLargeur = 260;
    constexpr int32_t kHauteur = 40;
    auto cache = Document(u"<p>Ligne <b>choisie</b></p><p>Autre ligne</p>");
    THtmlContent* choisi = nullptr;
    // The paragraph's text is split by the bold tag, and GetNodeText joins "Ligne " and "choisie"
    // again for the comparison.
    for (THtmlContent* n : cache->FlatChildNodes())
        if (n->CommeBloc() && THtmlDocument::GetNodeText(n) == u"Ligne choisie") choisi = n;
    ASSERT_NE(choisi, nullptr);
    // The lambda runs whenever the window paints, so it sets font, canvas, theme and colours
    // itself and relies on nothing from an earlier paint.
    essais::TFenetrePeinteEssai fenetre(2 * kLargeur, 4 * kHauteur, [&](TCanvas& C, const TRect&) {
        KtJeuxCouleurs::InitialiserPolice(C.Font(), {}, 9, clWindowText);
        Grille.Canvas = &C;
        for (int32_t theme = 0; theme < 2; ++theme) {
            DefinirSombre(theme == 1);
            // The colours depend on the theme, so they are taken again after each switch, before
            // the first cell is drawn.
            Peintres->AppliquerJeuCouleurs(KtJeuxCouleurs::JeuCouleursNeutre());
            Peintres->PrendreCouleurSelection();
            const auto rect = [&](int32_t i) {
                return TRect{theme * kLargeur, i * kHauteur, (theme + 1) * kLargeur,
                             (i + 1) * kHauteur};
            };
            Html->DrawStdHTML(rect(0), u"Texte <b>gras</b> et <i>italique</i>", E{gdAlternate1}, 0);
            Html->DrawStdHTML(rect(1), u"<font color=\"#C00000\">Rouge</font> puis <u>souligné</u>",
                              E{gdSelected}, 0);
            Html->DrawStdHTMLCache(rect(2), cache.get(), E{gdSelected}, choisi, 0);
            Peintres->FMotsRecherches = {u"MOT"};
            Html->DrawStdHTML(rect(3), u"Un mot cherché", E{gdAlternate2}, 0);
            // Cleared straight after its row, otherwise the dark half would be painted with the
            // words of the light half.
            Peintres->FMotsRecherches.clear();
        }
        // C is only lent for the paint, so the grid goes back to the fixture's canvas.
        Grille.Canvas = &Canevas;
    });
    const QImage image = fenetre.Rendre();
    // Samples near the right edge of the first row, at x 258 and then 518, away from the text. The
    // mask drops the alpha byte of the Qt pixel.
    EXPECT_EQ(0xF8F8F8u, image.pixel(kLargeur - 2, 2) & 0xFFFFFFu);
    EXPECT_EQ(0x9C9C9Cu, image.pixel(2 * kLargeur - 2, 2) & 0xFFFFFFu);
    fenetre.Montrer(20, 20);
    essais::CapturerEcran("html");
    // The last pass of the paint leaves dark mode on.
    DefinirSombre(false);
}

} // namespace
