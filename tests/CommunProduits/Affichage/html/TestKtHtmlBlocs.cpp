#include "CommunProduits/Affichage/html/KtHtmlBlocs.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "platform/rtl/Chaines.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Images.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/FenetrePeinteEssai.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using Options = THtmlDocument::TypeDrawOptions;
using Erreurs = THtmlDocument::TypeDrawErrors;

// ---------------------------------------------------------------------------------------------
// Marker rules

TEST(MarqueursListeHtml, NumerosEtPucesParStyleEtProfondeur) {
    // Letters follow the bijective numbering (after Z comes AA); Roman numerals keep their
    // case; every marker ends with a dot.
    const struct {
        TypeOlAttribute Style;
        int Numero;
        const char16_t* Texte;
    } numeros[] = {{Numeric, 12, u"12."},
                   {ABCUpper, 3, u"C."},
                   {ABCLower, 27, u"aa."},
                   {RomanUpper, 12, u"XII."},
                   {RomanLower, 4, u"iv."}};
    for (const auto& c : numeros)
        EXPECT_EQ(String(c.Texte), KtHtmlBlocs::TexteNumero(c.Style, c.Numero)) << c.Numero;
    // Depth 1 disc, 2 square, 3 circle, 4 dash, 5 arrow, then disc again; a list's own style
    // wins at any depth.
    const TypeUlAttribute parProfondeur[] = {Disc, Square, Circle, Dash, Arrow, Disc, Square};
    for (int p = 1; p <= 7; ++p)
        EXPECT_EQ(parProfondeur[p - 1], KtHtmlBlocs::StylePuce(ulNone, p));
    EXPECT_EQ(Circle, KtHtmlBlocs::StylePuce(Circle, 1));
    // One third of the "M" height, made odd.
    const int ecarts[][2] = {{14, 5}, {15, 5}, {18, 7}, {12, 5}};
    for (const auto& e : ecarts)
        EXPECT_EQ(e[1], KtHtmlBlocs::EcartPuce(e[0])) << e[0];
}

// ---------------------------------------------------------------------------------------------
// Measured rectangles

class BlocsHtml : public ::testing::Test {
public:
    void SetUp() override {
        FApplication = Creer<TApplication>(nullptr);
        Preparer(Bitmap.Canvas());
        const float ratio = static_cast<float>(KtControlsUtils::DpiCourant()) / 96.0f;
        Marge = Espacement = static_cast<int>(std::trunc(3.0f * ratio));
        Th = Etendue(u" ").cy;
        Mh = Etendue(u"M").cy;
        Ligne = Th + Espacement;
    }
    void TearDown() override { FreeAndNil(FApplication); }
    static void Preparer(TCanvas* ACanvas) {
        ACanvas->Font()->SetPixelsPerInch(KtControlsUtils::DpiCourant());
        ACanvas->Font()->SetName(u"Arial");
        ACanvas->Font()->SetSize(8);
        ACanvas->Font()->SetColor(clBlack);
    }
    TSize Etendue(const String& ATexte) { return Bitmap.Canvas()->TextExtent(ATexte); }
    int L(const String& ATexte) { return Etendue(ATexte).cx; }
    void Peindre(const std::string& AHtml) {
        Doc.SetCouleursAuto(false);
        Doc.SetHTMLString(plateforme::DeUtf8(AHtml));
        Doc.Draw(Bitmap.Canvas(), {0, 0, 400, 300}, {}, Err);
    }
    THtmlContent* Noeud(std::function<bool(const THtmlContent*)> AEst, size_t AIndice = 0) {
        for (THtmlContent* n : Doc.FlatChildNodes())
            if (AEst(n) && AIndice-- == 0) return n;
        return nullptr;
    }
    THtmlContent* Bloc(TypeHtmlBlock AType, size_t AIndice = 0) {
        return Noeud(
            [AType](const THtmlContent* n) { return THtmlDocument::TestBlockType(n, {AType}); },
            AIndice);
    }
    THtmlContent* Texte(size_t AIndice) {
        return Noeud(
            [](const THtmlContent* n) { return THtmlDocument::TestInLineType(n, {hiText}); },
            AIndice);
    }

    TApplication* FApplication = nullptr;
    TBitmap Bitmap{400, 300};
    THtmlDocument Doc;
    Erreurs Err;
    int Marge = 0, Espacement = 0, Th = 0, Mh = 0, Ligne = 0;
};

TEST_F(BlocsHtml, ElementsDeListePlacesApresLaPlaceDesMarqueurs) {
    // The area starts at the margin M. A list indents its content by one "M" height, keeps
    // FLiLeftSpace for markers, and an item's box starts one gap G after the marker's right
    // edge; an ordered list puts one more G between the room and the marker's edge. Each item
    // is one line high (its text, then the NewLine that ends it), the next one right below.
    const struct Cas {
        const char* Nom;
        const char* Html;
        // The left edge of the items' box, worked out from M, the "M" height and the gap.
        std::function<int(BlocsHtml&)> Gauche;
        int Elements;
    } cas[] = {
        // ul: the room is G itself.
        {"puces", "<ul><li>a</li><li>b</li></ul>",
         [](BlocsHtml& e) {
             const int g = KtHtmlBlocs::EcartPuce(e.Mh);
             return e.Marge + e.Mh + g + g;
         },
         2},
        // ol of 3: the room is Trunc(1.5 x the width of "3"), then G, then G.
        {"numeros", "<ol><li>a</li><li>b</li><li>c</li></ol>",
         [](BlocsHtml& e) {
             const int g = KtHtmlBlocs::EcartPuce(e.Mh);
             return e.Marge + e.Mh + static_cast<int>(std::trunc(e.L(u"3") * 1.5)) + 2 * g;
         },
         3},
        // Roman numerals of 12 items: 1.5 times twice the width of "XII".
        {"romains",
         "<ol type=\"I\"><li>a</li><li>a</li><li>a</li><li>a</li>"
         "<li>a</li><li>a</li><li>a</li><li>a</li><li>a</li><li>a</li><li>a</li><li>a</li></ol>",
         [](BlocsHtml& e) {
             const int g = KtHtmlBlocs::EcartPuce(e.Mh);
             return e.Marge + e.Mh + static_cast<int>(std::trunc(2 * e.L(u"XII") * 1.5)) + 2 * g;
         },
         12},
    };
    for (const Cas& c : cas) {
        Peindre(c.Html);
        EXPECT_TRUE(Err.EstVide()) << c.Nom;
        for (int k = 0; k < c.Elements; ++k) {
            const THtmlContent* li = Bloc(hbLi, static_cast<size_t>(k));
            ASSERT_NE(nullptr, li);
            ASSERT_EQ(1u, li->Rects().size()) << c.Nom;
            EXPECT_EQ(
                (TRect{c.Gauche(*this), Marge + k * Ligne, 400 - Marge, Marge + (k + 1) * Ligne}),
                li->Rects()[0])
                << c.Nom << " " << k;
        }
    }
}

TEST_F(BlocsHtml, UneListeImbriqueeRendSonEtatALaListeQuiLaContient) {
    // The ol's items keep the room of the ol (3 items) after the nested ul: the third item
    // starts where the first does. The nested ul's items are one "M" height further right
    // (its own indentation) with the ul's room (G) and gap (G), from the item's box.
    Peindre("<ol><li>a<ul><li>x</li><li>y</li></ul></li><li>b</li><li>c</li></ol>");
    const int g = KtHtmlBlocs::EcartPuce(Mh);
    const int gaucheOl = Marge + Mh + static_cast<int>(std::trunc(L(u"3") * 1.5)) + 2 * g;
    EXPECT_EQ(gaucheOl, Bloc(hbLi, 0)->Rects()[0].Left);
    EXPECT_EQ(gaucheOl + Mh + 2 * g, Bloc(hbLi, 1)->Rects()[0].Left);
    EXPECT_EQ(gaucheOl, Bloc(hbLi, 3)->Rects()[0].Left);
    EXPECT_EQ(gaucheOl, Bloc(hbLi, 4)->Rects()[0].Left);
    // "a", its nested list of two lines (the item's own line ends with the text), then b, c.
    EXPECT_EQ(Marge + 3 * Ligne, Bloc(hbLi, 3)->Rects()[0].Top);
    EXPECT_EQ(Marge + 4 * Ligne, Bloc(hbLi, 4)->Rects()[0].Top);
}

TEST_F(BlocsHtml, UneCitationEstRetireeDeTroisHauteursDeLigne) {
    // An empty line before the quote (nothing before it), then its text three text heights
    // right of the area's left; the p after it gets no empty line before.
    Peindre("<blockquote>cite</blockquote><p>apres</p>");
    const THtmlContent* cite = Texte(0);
    ASSERT_FALSE(cite->Rects().empty());
    EXPECT_EQ(Marge + 3 * Th, cite->Rects()[0].Left);
    EXPECT_EQ(Marge + Ligne, cite->Rects()[0].Top);
    // The quote: its line, the end of its line and an empty line after it.
    const THtmlContent* quote = Bloc(hbBlockquote);
    EXPECT_EQ(Marge, quote->Rects()[0].Top);
    EXPECT_EQ(Marge + 3 * Ligne, quote->Rects()[0].Bottom);
    EXPECT_EQ(Marge + 3 * Ligne, Texte(1)->Rects()[0].Top);
}

TEST_F(BlocsHtml, UnChampAvecLegendeCommenceSousLaLegende) {
    // The fieldset's paddings are 7 (but its right) and its border 1: its content box starts
    // at M + 8. The legend is measured as a div (one line) in that box inset by FButtonSpace
    // (the "M" height); the frame's top runs through its middle and the content moves down by
    // its height: it starts at M + 8 + one line.
    Peindre("<fieldset><legend>Titre</legend>dedans</fieldset>");
    const THtmlContent* champ = Bloc(hbFieldSet);
    const THtmlContent* legende = Bloc(hbLegend);
    ASSERT_EQ(2u, champ->Rects().size());
    ASSERT_EQ(1u, legende->Rects().size());
    EXPECT_EQ(Marge + 8 + Mh, legende->Rects()[0].Left);
    EXPECT_EQ(Marge + 8 + Mh + L(u"Titre"), legende->Rects()[0].Right);
    const int dedans = Marge + 8 + Ligne;
    EXPECT_EQ(dedans, Texte(1)->Rects()[0].Top);
    // The border box, shrunk by half the border (0 for 1 pixel), starts half a line down.
    EXPECT_EQ(Marge + Ligne / 2, champ->Rects()[1].Top);
}

TEST_F(BlocsHtml, DesListesALEcran) {
    Doc.SetCouleursAuto(false);
    Doc.SetHTMLString(plateforme::DeUtf8(
        "<ul><li>disque<ul><li>carre<ul><li>cercle<ul><li>tiret<ul><li>fleche</li></ul></li>"
        "</ul></li></ul></li></ul></li></ul><ol type=\"a\"><li>un</li>"
        "<li>deux</li></ol><blockquote>Une citation</blockquote>"
        "<fieldset><legend>Legende</legend>Contenu du cadre</fieldset>"));
    essais::TFenetrePeinteEssai fenetre(360, 320, [&](TCanvas& ACanvas, const TRect& AClient) {
        Preparer(&ACanvas);
        Erreurs err;
        Doc.Draw(&ACanvas, AClient, {}, err);
    });
    fenetre.Montrer(40, 40);
    fenetre.Rendre();
    EXPECT_TRUE(Doc.DocumentLoaded());
    essais::CapturerEcran("html-listes");
}

} // namespace
