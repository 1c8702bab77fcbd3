#include "CommunProduits/Affichage/html/KtHtmlControles.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/Chaines.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Images.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/FenetrePeinteEssai.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using Erreurs = THtmlDocument::TypeDrawErrors;

// ---------------------------------------------------------------------------------------------
// Size rules

TEST(ReglesTaillesHtml, EtendueDUneRegleSelonLargeurEtMarges) {
    // In an area 10..110: no width and no margin, the full width; a width alone is centred;
    // margins alone inset both ends; a width with a left margin starts at the margin; a
    // width with only a right margin ends at it.
    const struct {
        int Largeur, Gauche, Droite, X1, X2;
    } cas[] = {{0, 0, 0, 10, 110}, {40, 0, 0, 40, 80},  {0, 5, 7, 15, 103},
               {40, 5, 0, 15, 55}, {40, 0, 7, 63, 103}, {40, 5, 7, 15, 55}};
    for (const auto& c : cas) {
        int x1 = 0, x2 = 0;
        KtHtmlControles::EtendueRegle(10, 110, c.Largeur, c.Gauche, c.Droite, x1, x2);
        EXPECT_EQ(c.X1, x1) << c.Largeur << " " << c.Gauche << " " << c.Droite;
        EXPECT_EQ(c.X2, x2) << c.Largeur << " " << c.Gauche << " " << c.Droite;
    }
}

TEST(ReglesTaillesHtml, TailleDUneImageEtSaReductionALaZone) {
    // A 40 x 20 picture: both given, both kept; one given, the other by the ratio (truncated);
    // none, its own size.
    const struct {
        int Largeur, Hauteur;
        TSize Attendu;
    } cas[] = {{80, 30, {80, 30}},
               {80, 0, {80, 40}},
               {0, 10, {20, 10}},
               {0, 0, {40, 20}},
               {33, 0, {33, 16}}};
    for (const auto& c : cas)
        EXPECT_EQ(c.Attendu, KtHtmlControles::TailleImage({40, 20}, c.Largeur, c.Hauteur))
            << c.Largeur << " " << c.Hauteur;
    // Shrunk only when wider than the area less the margins: 1000 x 500 with 6 of margins in
    // 400 becomes 394 x 197; a huge size does not overflow; never under a pixel.
    EXPECT_EQ((TSize{100, 50}), KtHtmlControles::TailleImageDansZone({100, 50}, 6, 400));
    EXPECT_EQ((TSize{394, 197}), KtHtmlControles::TailleImageDansZone({1000, 500}, 6, 400));
    EXPECT_EQ((TSize{394, 394}),
              KtHtmlControles::TailleImageDansZone({2000000000, 2000000000}, 6, 400));
    EXPECT_EQ((TSize{1, 1}), KtHtmlControles::TailleImageDansZone({1000, 10}, 10, 5));
}

// ---------------------------------------------------------------------------------------------
// Measured rectangles

// A 40 x 20 PNG as a data URI: the document holds the picture, nothing is fetched.
std::string ImagePng() {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(qRgb(30, 120, 200));
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    const String b64 =
        plateforme::EncoderBase64(reinterpret_cast<const uint8_t*>(octets.constData()),
                                  static_cast<size_t>(octets.size()), false);
    return "data:image/png;base64," + plateforme::EnUtf8(b64);
}

class ControlesHtml : public ::testing::Test {
public:
    void SetUp() override {
        FApplication = Creer<TApplication>(nullptr);
        Preparer(Bitmap.Canvas());
        Ratio = static_cast<float>(KtControlsUtils::DpiCourant()) / 96.0f;
        Marge = Espacement = D(3);
        Th = Bitmap.Canvas()->TextExtent(u" ").cy;
        Mh = Bitmap.Canvas()->TextExtent(u"M").cy;
        Mw = Bitmap.Canvas()->TextExtent(u"M").cx;
        Ligne = Th + Espacement;
        Pw = std::min(Espacement, D(1));
    }
    void TearDown() override { FreeAndNil(FApplication); }
    static void Preparer(TCanvas* ACanvas) {
        ACanvas->Font()->SetPixelsPerInch(KtControlsUtils::DpiCourant());
        ACanvas->Font()->SetName(u"Arial");
        ACanvas->Font()->SetSize(8);
        ACanvas->Font()->SetColor(clBlack);
    }
    // RealDPISize at zoom 1.
    int D(int APixels) const { return static_cast<int>(std::trunc(APixels * Ratio)); }
    int L(const String& ATexte) { return Bitmap.Canvas()->TextExtent(ATexte).cx; }
    void Peindre(const std::string& AHtml) {
        Doc.SetCouleursAuto(false);
        Doc.SetHTMLString(plateforme::DeUtf8(AHtml));
        Doc.Draw(Bitmap.Canvas(), {0, 0, 400, 300}, {}, Err);
    }
    THtmlContent* EnLigne(TypeHtmlInLine AType, size_t AIndice = 0) {
        for (THtmlContent* n : Doc.FlatChildNodes())
            if (THtmlDocument::TestInLineType(n, {AType}) && AIndice-- == 0) return n;
        return nullptr;
    }

    TApplication* FApplication = nullptr;
    TBitmap Bitmap{400, 300};
    THtmlDocument Doc;
    Erreurs Err;
    float Ratio = 1;
    int Marge = 0, Espacement = 0, Th = 0, Mh = 0, Mw = 0, Ligne = 0, Pw = 0;
};

TEST_F(ControlesHtml, RectanglesDesControlesEtDesRegles) {
    // The pen starts at the margin M on an empty line: nothing before a control, so no
    // component space before it. FComponentSpace and FInputPadding are D(3) and D(1); the
    // pen width Pw is min(line spacing, D(1)).
    const struct Cas {
        const char* Nom;
        const char* Html;
        TypeHtmlInLine Type;
        size_t Rect;
        std::function<TRect(ControlesHtml&)> Attendu;
    } cas[] = {
        // A checkbox is a D(11) square, a radio D(13), centred on the "M" height.
        {"case", "<input type=\"checkbox\">", hiInput, 0,
         [](ControlesHtml& e) {
             const int s = e.D(11), y = e.Marge + (e.Mh - s) / 2;
             return TRect{e.Marge, y, e.Marge + s, y + s};
         }},
        {"radio", "<input type=\"radio\">", hiInput, 0,
         [](ControlesHtml& e) {
             const int s = e.D(13), y = e.Marge + (e.Mh - s) / 2;
             return TRect{e.Marge, y, e.Marge + s, y + s};
         }},
        // A toggle switch: one "M" height high and twice as wide.
        {"interrupteur", "<input type=\"toggleswitch\">", hiInput, 0,
         [](ControlesHtml& e) {
             return TRect{e.Marge, e.Marge, e.Marge + 2 * e.Mh, e.Marge + e.Mh};
         }},
        // A text input of size 10: ten "M" widths plus twice the component space (at least
        // FMinInputWidth, five "M"); H = "M" height + 2 x padding. The box is moved down by
        // the input room (Pw above, Pw below) div 2 and grown by Pw on each side.
        {"texte", "<input type=\"text\" size=\"10\">", hiInput, 0,
         [](ControlesHtml& e) {
             const int w = std::max(10 * e.Mw + 2 * e.D(3), 5 * e.Mw);
             const int h = e.Mh + 2 * e.D(1);
             return TRect{e.Marge - e.Pw, e.Marge, e.Marge + w + e.Pw, e.Marge + h + 2 * e.Pw};
         }},
        // Its inner box: shrunk by the component space across and padding + Pw down.
        {"texte interieur", "<input type=\"text\" size=\"10\">", hiInput, 1,
         [](ControlesHtml& e) {
             const int w = std::max(10 * e.Mw + 2 * e.D(3), 5 * e.Mw);
             const int h = e.Mh + 2 * e.D(1);
             TRect r{e.Marge - e.Pw, e.Marge, e.Marge + w + e.Pw, e.Marge + h + 2 * e.Pw};
             InflateRect(r, -e.D(3), -(e.D(1) + e.Pw));
             return r;
         }},
        // A size from outside far beyond the area: the box is cut at the area's right.
        {"texte immense", "<input type=\"text\" size=\"2000000000\">", hiInput, 0,
         [](ControlesHtml& e) {
             const int h = e.Mh + 2 * e.D(1);
             return TRect{e.Marge - e.Pw, e.Marge, 400 - e.Marge, e.Marge + h + 2 * e.Pw};
         }},
        // A button without text is square: as wide as high.
        {"bouton carre", "<input type=\"button\">", hiInput, 0,
         [](ControlesHtml& e) {
             const int h = e.Mh + 2 * e.D(1);
             return TRect{e.Marge - e.Pw, e.Marge, e.Marge + h + e.Pw, e.Marge + h + 2 * e.Pw};
         }},
        // A select: the pen moves by the component space, the text part is as wide as the
        // widest option plus the text height, the button (text height + 2 px) follows.
        {"liste texte", "<select><option>un</option><option>trois</option></select>", hiSelect, 0,
         [](ControlesHtml& e) {
             const int x = e.Marge + e.D(3), px = e.D(1);
             return TRect{x - px, e.Marge - px, x + e.L(u"trois") + e.Mh, e.Marge + e.Mh + 2 * px};
         }},
        {"liste bouton", "<select><option>un</option><option>trois</option></select>", hiSelect, 1,
         [](ControlesHtml& e) {
             const int x = e.Marge + e.D(3), px = e.D(1);
             const int gauche = x + e.L(u"trois") + e.Mh;
             return TRect{gauche, e.Marge - px, gauche + e.Mh + 2 * px, e.Marge + e.Mh + 2 * px};
         }},
        // A textarea of 2 rows and 10 cols: 10 "M" widths by (2 + 2) "M" heights.
        {"zone de texte", "<textarea rows=\"2\" cols=\"10\">abc</textarea>", hiTextArea, 0,
         [](ControlesHtml& e) {
             return TRect{e.Marge, e.Marge, e.Marge + 10 * e.Mw, e.Marge + 4 * e.Mh};
         }},
        // Its text sits D(6) and D(3) inside the box.
        {"texte de la zone", "<textarea rows=\"2\" cols=\"10\">abc</textarea>", hiText, 0,
         [](ControlesHtml& e) {
             const int x = e.Marge + e.D(6), y = e.Marge + e.D(3);
             return TRect{x, y, x + e.L(u"abc"), y + e.Th};
         }},
        // A rule gets a line of its own: the line just passed, from its text height up.
        {"regle", "<hr>", hiHr, 0,
         [](ControlesHtml& e) {
             return TRect{e.Marge, e.Marge + e.Espacement, 400 - e.Marge, e.Marge + e.Ligne};
         }},
    };
    for (const Cas& c : cas) {
        Peindre(c.Html);
        EXPECT_TRUE(Err.EstVide()) << c.Nom;
        const THtmlContent* n = EnLigne(c.Type);
        ASSERT_NE(nullptr, n) << c.Nom;
        ASSERT_GT(n->Rects().size(), c.Rect) << c.Nom;
        EXPECT_EQ(c.Attendu(*this), n->Rects()[c.Rect]) << c.Nom;
    }
}

TEST_F(ControlesHtml, UneSaisieCacheeNePrendAucunePlace) {
    Peindre("<input type=\"hidden\" value=\"x\">abc");
    EXPECT_TRUE(EnLigne(hiInput)->Rects().empty());
    ASSERT_FALSE(EnLigne(hiText)->Rects().empty());
    EXPECT_EQ(Marge, EnLigne(hiText)->Rects()[0].Left);
}

TEST_F(ControlesHtml, RectanglesDesImages) {
    // The picture is 40 x 20; without attributes its size goes through RealDPISize; a given
    // size (style width and height) through RealSize (zoom 1:
    // unchanged), the other side by the ratio.
    const std::string src = ImagePng();
    const struct Cas {
        const char* Nom;
        std::string Attributs;
        std::function<TSize(ControlesHtml&)> Taille;
    } cas[] = {
        {"propre", "",
         [](ControlesHtml& e) {
             return TSize{e.D(40), e.D(20)};
         }},
        {"largeur", " style=\"width:80px\"",
         [](ControlesHtml&) {
             return TSize{80, 40};
         }},
        {"hauteur", " style=\"height:10px\"",
         [](ControlesHtml&) {
             return TSize{20, 10};
         }},
        {"les deux", " style=\"width:50px;height:30px\"",
         [](ControlesHtml&) {
             return TSize{50, 30};
         }},
        // Wider than the area (400 less two margins): shrunk to its width, ratio kept.
        {"trop large", " style=\"width:1000px;height:100px\"",
         [](ControlesHtml& e) {
             const int w = 400 - 2 * e.Marge;
             return TSize{w, 100 * w / 1000};
         }},
    };
    for (const Cas& c : cas) {
        Peindre("<img src=\"" + src + "\"" + c.Attributs + ">");
        EXPECT_TRUE(Err.EstVide()) << c.Nom;
        const THtmlContent* img = EnLigne(hiImg);
        ASSERT_EQ(1u, img->Rects().size()) << c.Nom;
        const TSize t = c.Taille(*this);
        EXPECT_EQ((TRect{Marge, Marge, Marge + t.cx, Marge + t.cy}), img->Rects()[0]) << c.Nom;
    }
}

TEST_F(ControlesHtml, UneImageTropLargeNeCachePasLaSuiteDuDocument) {
    // Ten times the area's width: shrunk, and the paragraph after it is laid out below it
    // (its line of text height, then the p's empty line before).
    Peindre("<div><img src=\"" + ImagePng() + "\" style=\"width:4000px\"></div><p>suite</p>");
    EXPECT_TRUE(Err.EstVide());
    const THtmlContent* img = EnLigne(hiImg);
    ASSERT_EQ(1u, img->Rects().size());
    const int w = 400 - 2 * Marge;
    EXPECT_EQ(w, img->Rects()[0].Width());
    EXPECT_EQ(20 * w / 40, img->Rects()[0].Height());
    const THtmlContent* suite = EnLigne(hiText);
    ASSERT_FALSE(suite->Rects().empty());
    EXPECT_TRUE(suite->FullyVisible());
    EXPECT_GE(suite->Rects()[0].Top, img->Rects()[0].Bottom);
}

TEST_F(ControlesHtml, UnFormulaireALEcran) {
    Doc.SetCouleursAuto(false);
    Doc.SetHTMLString(plateforme::DeUtf8(
        "<p>Nom <input type=\"text\" size=\"12\" value=\"Martin\"> <input type=\"checkbox\" "
        "checked> actif <input type=\"radio\"> choix</p><p><select><option>Premier "
        "choix</option><option>Deux</option></select> <input type=\"submit\" "
        "value=\"Valider\"></p><hr><textarea rows=\"3\" cols=\"20\">Un texte qui va a la ligne "
        "dans la zone</textarea><p><img src=\"" +
        ImagePng() + "\" style=\"width:2000px\"></p><p>Fin</p>"));
    essais::TFenetrePeinteEssai fenetre(360, 520, [&](TCanvas& ACanvas, const TRect& AClient) {
        Preparer(&ACanvas);
        Erreurs err;
        Doc.Draw(&ACanvas, AClient, {}, err);
    });
    fenetre.Montrer(40, 40);
    fenetre.Rendre();
    EXPECT_TRUE(Doc.DocumentLoaded());
    essais::CapturerEcran("html-formulaire");
}

} // namespace
