#include "CommunProduits/Affichage/html/KtHtmlMiseEnPage.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "platform/rtl/Arrondi.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Objets.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Images.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/ComparaisonImages.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/FenetrePeinteEssai.h"

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Options = THtmlDocument::TypeDrawOptions;
using Erreurs = THtmlDocument::TypeDrawErrors;

// What the rules of the pass are worked out from, for one zoom at the screen's resolution:
// the margin and the line spacing are RealDPISize(3) = Trunc(3 x zoom x dpi / 96) (lsTiny,
// margin -1); the document's font is Arial 8 pt, zoomed (RealSize(8) = Trunc(8 x zoom)), and
// the extents are those of the canvas in that font.
struct TMetriques {
    float Zoom = 1;
    int Dpi = 96;
    int Marge = 0;
    int Espacement = 0;

    int Points(int APoints) const { return static_cast<int>(std::trunc(APoints * Zoom)); }
    TSize Etendue(const String& ATexte, int APoints = 8, TFontStyles AStyles = {}) const {
        TBitmap b(8, 8);
        TFont* f = b.Canvas()->Font();
        f->SetPixelsPerInch(Dpi);
        f->SetName(u"Arial");
        f->SetStyle(AStyles);
        f->SetSize(Points(APoints));
        return b.Canvas()->TextExtent(ATexte);
    }
    int L(const String& ATexte, int APoints = 8, TFontStyles AStyles = {}) const {
        return Etendue(ATexte, APoints, AStyles).cx;
    }
    // One line of text in the document's font: its text height plus the spacing.
    int Ligne(int APoints = 8, TFontStyles AStyles = {}) const {
        return Etendue(u" ", APoints, AStyles).cy + Espacement;
    }
};

TMetriques Metriques(float AZoom) {
    TMetriques m;
    m.Zoom = AZoom;
    m.Dpi = KtControlsUtils::DpiCourant();
    const float ratio = static_cast<float>(m.Dpi) / 96.0f;
    m.Marge = m.Espacement = static_cast<int>(std::trunc(3.0f * AZoom * ratio));
    return m;
}

class MiseEnPageHtml : public ::testing::Test {
protected:
    void SetUp() override {
        // The application makes the screen, whose resolution the pass reads.
        FApplication = Creer<TApplication>(nullptr);
        // A screen canvas: its font counts points at the screen's resolution.
        Preparer(Bitmap.Canvas());
    }
    static void Preparer(TCanvas* ACanvas) {
        ACanvas->Font()->SetPixelsPerInch(KtControlsUtils::DpiCourant());
        ACanvas->Font()->SetName(u"Arial");
        ACanvas->Font()->SetSize(8);
        ACanvas->Font()->SetColor(clBlack);
    }
    void Charger(const std::string& AHtml, float AZoom = 1) {
        Doc.SetHTMLString(plateforme::DeUtf8(AHtml));
        Doc.SetZoomFactor(AZoom);
        ASSERT_TRUE(Doc.PrepareDocument());
    }
    TRect Dessiner(const TRect& AZone, Options AOptions) {
        return Doc.Draw(Bitmap.Canvas(), AZone, AOptions, Err);
    }
    TRect Mesurer(int ALargeur) { return Dessiner({0, 0, ALargeur, 2000}, {doCalcSize}); }
    // The n-th node of the flat list of a given kind.
    template <typename T>
    T* Noeud(bool (*AEst)(const THtmlContent*), size_t AIndice = 0) {
        for (THtmlContent* n : Doc.FlatChildNodes())
            if (AEst(n) && AIndice-- == 0) return static_cast<T*>(n);
        return nullptr;
    }
    THtmlInLine* Texte(size_t AIndice = 0) {
        return Noeud<THtmlInLine>(
            [](const THtmlContent* n) { return THtmlDocument::TestInLineType(n, {hiText}); },
            AIndice);
    }
    THtmlBlock* Paragraphe(size_t AIndice = 0) {
        return Noeud<THtmlBlock>(
            [](const THtmlContent* n) { return THtmlDocument::TestBlockType(n, {hbP}); }, AIndice);
    }

    void TearDown() override { FreeAndNil(FApplication); }

    TApplication* FApplication = nullptr;
    TBitmap Bitmap{400, 300};
    THtmlDocument Doc;
    Erreurs Err;
};

// ---------------------------------------------------------------------------------------------
// Measured rectangles of the reference documents

struct CasMesure {
    const char* Nom;
    const char* Html;
    // The area's width, from the metrics.
    std::function<int(const TMetriques&)> Largeur;
    // The used rectangle Draw gives, from the metrics (its Left and Top are 0).
    std::function<TSize(const TMetriques&)> Attendu;
    // Aligned lines are moved when painting: the painted width reaches the area's right.
    bool Aligne = false;
};

const CasMesure CasDeMesure[] = {
    // A p: an empty line before it (BlockBoundary), its line, the end of its line and an empty
    // line after it: four NewLine of height "text height + spacing", the first on an empty
    // line. Width: the words, plus both margins.
    {"paragraphe", "<p>abc</p>", [](const TMetriques&) { return 400; },
     [](const TMetriques& m) {
         return TSize{2 * m.Marge + m.L(u"abc"), 2 * m.Marge + 3 * m.Ligne()};
     }},
    // A heading starts with a NewLine (even on an empty line) in its own font (bold, 8 + 8
    // points) and ends its line with another; the p after it is not after a p, so it has its
    // empty line before.
    {"titre", "<h1>Titre</h1><p>abc</p>", [](const TMetriques&) { return 400; },
     [](const TMetriques& m) {
         return TSize{2 * m.Marge + std::max(m.L(u"Titre", 16, {fsBold}), m.L(u"abc")),
                      2 * m.Marge + 2 * m.Ligne(16, {fsBold}) + 3 * m.Ligne()};
     }},
    // A br ends the line: empty line, "un", "deux", end of line, empty line.
    {"saut de ligne", "<p>un<br>deux</p>", [](const TMetriques&) { return 400; },
     [](const TMetriques& m) {
         return TSize{2 * m.Marge + std::max(m.L(u"un"), m.L(u"deux")),
                      2 * m.Marge + 4 * m.Ligne()};
     }},
    // A p right after a p gets no empty line before it: 3 + 2 lines.
    {"deux paragraphes", "<p>a</p><p>b</p>", [](const TMetriques&) { return 400; },
     [](const TMetriques& m) {
         return TSize{2 * m.Marge + std::max(m.L(u"a"), m.L(u"b")), 2 * m.Marge + 5 * m.Ligne()};
     }},
    // A hidden node takes no room: the p after it is not after a p.
    {"noeud cache", "<p hidden>cache</p><p>abc</p>", [](const TMetriques&) { return 400; },
     [](const TMetriques& m) {
         return TSize{2 * m.Marge + m.L(u"abc"), 2 * m.Marge + 3 * m.Ligne()};
     }},
    // A div has no empty lines: its line and the end of it.
    {"div", "<div>abc</div>", [](const TMetriques&) { return 400; },
     [](const TMetriques& m) {
         return TSize{2 * m.Marge + m.L(u"abc"), 2 * m.Marge + m.Ligne()};
     }},
    // Wrapped: "aaa " and "bbb " fit, "ccc" does not (the area is 1 pixel wider than the two
    // pieces and a blank): it goes to a new line. The widest x is the end of "bbb ".
    {"renvoi a la ligne", "<p>aaa bbb ccc</p>",
     [](const TMetriques& m) { return 2 * m.Marge + m.L(u"aaa ") + m.L(u"bbb ") + m.L(u" ") + 1; },
     [](const TMetriques& m) {
         return TSize{2 * m.Marge + m.L(u"aaa ") + m.L(u"bbb "), 2 * m.Marge + 4 * m.Ligne()};
     }},
    // Right and centred lines are measured as laid out from the left: the offsets only move
    // them when painting.
    {"a droite", "<p style=\"text-align:right\">ab cd</p>", [](const TMetriques&) { return 400; },
     [](const TMetriques& m) {
         return TSize{2 * m.Marge + m.L(u"ab ") + m.L(u"cd"), 2 * m.Marge + 3 * m.Ligne()};
     },
     true},
};

void VerifierMesures(MiseEnPageHtml& AEssai, THtmlDocument& ADoc, TCanvas* ACanvas) {
    for (float zoom : {1.0f, 1.5f}) {
        const TMetriques m = Metriques(zoom);
        for (const CasMesure& c : CasDeMesure) {
            ADoc.SetHTMLString(plateforme::DeUtf8(c.Html));
            ADoc.SetZoomFactor(zoom);
            Erreurs err;
            const TRect r = ADoc.Draw(ACanvas, {0, 0, c.Largeur(m), 2000}, {doCalcSize}, err);
            const TSize attendu = c.Attendu(m);
            EXPECT_EQ((TRect{0, 0, attendu.cx, attendu.cy}), r)
                << c.Nom << " zoom " << zoom << " dpi " << m.Dpi;
            EXPECT_TRUE(err.EstVide()) << c.Nom;
            // A painting pass on the same area uses the same rectangle, but for the lines moved
            // right, which end at the content box's right (then plus the margin).
            TRect peint = r;
            if (c.Aligne) peint.Right = c.Largeur(m);
            EXPECT_EQ(peint, ADoc.Draw(ACanvas, {0, 0, c.Largeur(m), 2000}, {}, err)) << c.Nom;
        }
    }
    (void)AEssai;
}

TEST_F(MiseEnPageHtml, RectanglesMesuresDesDocumentsDeReferenceA96Dpi) {
    ASSERT_EQ(96, KtControlsUtils::DpiCourant());
    VerifierMesures(*this, Doc, Bitmap.Canvas());
}

TEST_F(MiseEnPageHtml, RectanglesMesuresDesDocumentsDeReferenceA144Dpi) {
    if (essais::AvecEcrans("144")) return;
    ASSERT_EQ(144, KtControlsUtils::DpiCourant());
    VerifierMesures(*this, Doc, Bitmap.Canvas());
}

TEST_F(MiseEnPageHtml, LesMotsPlacesGardentLeursRectangles) {
    const TMetriques m = Metriques(1.5f);
    Charger("<p>aaa bbb ccc</p>", 1.5f);
    const int largeur = 2 * m.Marge + m.L(u"aaa ") + m.L(u"bbb ") + m.L(u" ") + 1;
    Dessiner({0, 0, largeur, 300}, {doViewerMode});
    // One rectangle per word, its trailing blank excluded, text height tall; the first line is
    // below the p's empty line.
    const int h = m.Etendue(u" ").cy;
    const int y1 = m.Marge + m.Ligne(), y2 = y1 + m.Ligne();
    const int x0 = m.Marge, x1 = x0 + m.L(u"aaa "), x2 = x1 + m.L(u"bbb ");
    const std::vector<TRect> attendus = {
        {x0, y1, x1, y1 + h}, {x1, y1, x2, y1 + h}, {x0, y2, x0 + m.L(u"ccc"), y2 + h}};
    EXPECT_EQ(attendus, Texte()->Rects());
    EXPECT_EQ((std::vector<String>{u"aaa ", u"bbb ", u"ccc"}), Texte()->TextArray());
    EXPECT_TRUE(Texte()->FullyVisible());
    EXPECT_TRUE(Doc.DocumentLoaded());
    // The p's outer box runs from its empty line before to its empty line after.
    EXPECT_EQ((TRect{m.Marge, m.Marge, largeur - m.Marge, m.Marge + 4 * m.Ligne()}),
              Paragraphe()->Rects()[0]);
}

// The white space between two elements is a blank between their words; at the end of a line
// with no room for it, the line breaks there and the next line starts with the word.
TEST_F(MiseEnPageHtml, UnBlancEntreDeuxElementsSepareLeursMots) {
    const TMetriques m = Metriques(1);
    const int x0 = m.Marge, site = m.L(u"Site", 8, {fsBold});
    Charger("<div><b>Site</b> <span>\xC3\xA9l\xC3\xA8ves</span></div>");
    Dessiner({0, 0, 400, 300}, {doViewerMode});
    ASSERT_EQ(u" ", Texte(1)->FClearText);
    ASSERT_EQ(1u, Texte(2)->Rects().size());
    EXPECT_EQ(x0 + site + m.L(u" "), Texte(2)->Rects()[0].Left);
    EXPECT_EQ(Texte(0)->Rects()[0].Top, Texte(2)->Rects()[0].Top);

    ASSERT_GT(m.L(u" "), 1);
    Dessiner({0, 0, 2 * m.Marge + site + 1, 300}, {doViewerMode});
    EXPECT_TRUE(Texte(1)->Rects().empty());
    ASSERT_EQ(1u, Texte(2)->Rects().size());
    EXPECT_EQ(x0, Texte(2)->Rects()[0].Left);
    EXPECT_EQ(Texte(0)->Rects()[0].Top + m.Ligne(), Texte(2)->Rects()[0].Top);
}

TEST_F(MiseEnPageHtml, UnDocumentVideNePeintQueSonFond) {
    Doc.SetCouleursAuto(false);
    TCanvas* c = Bitmap.Canvas();
    c->Brush()->SetColor(clBlack);
    c->FillRect({0, 0, 400, 300});
    EXPECT_EQ((TRect{10, 20, 400, 20}), Dessiner({10, 20, 400, 300}, {}));
    EXPECT_TRUE(Err.EstVide());
    EXPECT_EQ(clWhite, c->Pixel(10, 20));
    EXPECT_EQ(clWhite, c->Pixel(399, 299));
    EXPECT_EQ(clBlack, c->Pixel(9, 19)) << "only the area";
    // Unless asked to leave it.
    c->FillRect({0, 0, 400, 300});
    Dessiner({10, 20, 400, 300}, {doDoNotEraseBkg});
    EXPECT_EQ(clBlack, c->Pixel(10, 20));
}

TEST_F(MiseEnPageHtml, ModeCompactEtTailleDePoliceForcee) {
    const TMetriques m = Metriques(1);
    // Compact: no empty line before or after a p, its line still ends.
    Charger("<p>abc</p>");
    EXPECT_EQ((TRect{0, 0, 2 * m.Marge + m.L(u"abc"), 2 * m.Marge + m.Ligne()}),
              Dessiner({0, 0, 400, 300}, {doCalcSize, doCompactMode}));
    // Forced: the node's own size is ignored, the default size (8 points) is used; without
    // it, the node's 20 points.
    Charger("<div style=\"font-size:20pt\">abc</div>");
    EXPECT_EQ(2 * m.Marge + m.L(u"abc"),
              Dessiner({0, 0, 400, 300}, {doCalcSize, doForceFontSize}).Right);
    EXPECT_EQ(2 * m.Marge + m.L(u"abc", 20), Dessiner({0, 0, 400, 300}, {doCalcSize}).Right);
}

TEST_F(MiseEnPageHtml, UneTaillePoliceDemesureeEstBorneeA1000Points) {
    const TMetriques m = Metriques(1);
    // A size past 1000 points, in points, pixels (x 72 / 96) or grown by "larger", is drawn
    // at 1000 points; before the bound, the pixel height derived from it overflowed.
    const int attendu = 2 * m.Marge + m.L(u"abc", 1000);
    for (const char* style : {"font-size:99999999999pt", "font-size:3000000000px",
                              "font-size:2147483647pt", "font-size:1001pt"}) {
        Charger(std::string("<span style=\"") + style +
                "\"><span style=\"font-size:larger\">"
                "abc</span></span>");
        EXPECT_EQ(attendu, Dessiner({0, 0, 4000, 4000}, {doCalcSize}).Right) << style;
    }
}

TEST_F(MiseEnPageHtml, UneMargeDemesureeEstBorneeAUnMillionDePixels) {
    // A margin past 2^20 pixels, in pixels or in percent of the width, is laid out at 2^20;
    // before the bound, the block's edges moved by one the decoder left at the int's lowest
    // value overflowed.
    for (const char* cote : {"margin", "margin-left", "margin-right", "margin-top"}) {
        const std::string debut = std::string("<p style=\"") + cote + ":";
        Charger(debut + "-1048576px\">a</p>b");
        const TRect reference = Dessiner({0, 0, 400, 300}, {doCalcSize});
        for (const char* valeur : {"-99999999999px", "-2147483648px", "-1048577px"}) {
            Charger(debut + valeur + "\">a</p>b");
            EXPECT_EQ(reference, Dessiner({0, 0, 400, 300}, {doCalcSize})) << cote << valeur;
            (void)Dessiner({0, 0, 400, 300}, {});
        }
    }
    Charger("<p style=\"margin-right:1048576px\">a</p>");
    const TRect reference = Dessiner({0, 0, 400, 300}, {doCalcSize});
    Charger("<p style=\"margin-right:99999999%\">a</p>");
    EXPECT_EQ(reference, Dessiner({0, 0, 400, 300}, {doCalcSize}));
}

// Lengths at the int's extremes, in every place a length is read: laid out narrow and wide,
// measured then painted, with no overflow (the sanitizer build stops on one) and a document
// that stays on the page's scale. Before the bound, their sums overflowed the int.
TEST_F(MiseEnPageHtml, DesLongueursAuxBornesDeLEntierRestentALEchelleDeLaPage) {
    const auto repete = [](const std::string& AMotif, int AFois) {
        std::string texte;
        for (int k = 0; k < AFois; ++k)
            texte += AMotif;
        return texte;
    };
    const std::string M = "2147483647", m = "-2147483648";
    const std::vector<std::string> cas = {
        "<div style=\"width:" + M + "px;height:" + M + "px\">x</div>y",
        "<div style=\"padding:" + M + "px\">x</div>",
        "<div style=\"padding:" + M + "pt " + M + "px " + M + "% " + M + "\">x</div>",
        "<div style=\"padding-left:" + M + "px;padding-right:" + M + "px;padding-top:" + M +
            "px;padding-bottom:" + M + "px\">x</div>",
        "<div style=\"margin:" + M + "px;border:" + M + "px solid red;outline:" + M +
            "px solid\">x</div>",
        "<div style=\"margin:" + m + "px " + m + "% " + m + "pt " + m + "\">x</div>",
        "<div style=\"border-width:" + M + "px;border-radius:" + M +
            "px;border-style:solid\">x</div>",
        "<div style=\"border-left:" + M + "px solid;border-right:" + M +
            "pt solid;border-top:" + M + "px solid;border-bottom:" + M + "px solid\">x</div>",
        "<div style=\"width:" + M + "%;height:" + M + "%\"><div style=\"height:" + M +
            "%\">x</div></div>",
        "<div style=\"padding:" + M + "%;margin:" + M + "%\">x</div>",
        "<div style=\"line-height:" + M + "px\">x<br>y</div>",
        "<div style=\"line-height:" + M + "%\">x<br>y</div>",
        "<div style=\"line-height:1e308\">x<br>y</div>",
        "<span style=\"width:" + M + "px;height:" + M + "px;padding:" + M + "px\">x</span>y",
        "<span style=\"padding:" + M + "%;border:" + M + "px solid;margin:" + m + "px\">x</span>",
        "<table border=" + M + " cellpadding=" + M + "><tr><td>x</td><td>y</td></tr></table>",
        "<table><tr><td cellpadding=" + M + " style=\"padding:" + M + "px;width:" + M +
            "px;height:" + M + "px;border:" + M + "px solid\">x</td></tr></table>",
        "<table><tr><td style=\"width:" + M + "%;height:" + M + "%\">x</td></tr></table>",
        "<table><tr>" + repete("<td style=\"width:" + M + "px;padding:" + M + "px\">c</td>", 40) +
            "</tr></table>",
        "<table>" +
            repete("<tr><td style=\"height:" + M + "px;padding:" + M + "px\">r</td></tr>", 40) +
            "</table>",
        "<table><tr><td rowspan=" + M + " colspan=" + M + ">x</td></tr></table>",
        "<p style=\"text-shadow:" + M + " " + M + " red\">x</p>",
        "<p style=\"text-shadow:" + m + " " + m + " red\">x</p>",
        "<textarea rows=" + M + " cols=" + M + ">t</textarea><input size=" + M + ">",
        "<textarea rows=" + m + " cols=" + m + " style=\"padding:" + M + "px\">t</textarea>",
        "<span style=\"font-size:" + M + "px\"><span style=\"padding:" + M + "px\">x</span></span>",
        repete("<div style=\"padding:" + M + "px;margin:" + M + "px;border:" + M + "px solid\">d",
               150),
        repete("<div style=\"margin-left:" + m + "px;width:" + M + "px\">d", 150),
        repete("<table cellpadding=" + M + " border=" + M + "><tr><td style=\"padding:" + M +
                   "px\">c",
               70),
    };
    // Twice the longest length at each of the 160 levels the layout walks at most: far inside
    // the int, where a sum that wrapped or saturated would land.
    constexpr int64_t kEtendueMax = int64_t{2} * 160 * kLongueurMaxHtml;
    for (const std::string& html : cas) {
        for (const float zoom : {1.0f, 8.0f}) {
            Charger(html, zoom);
            for (const int largeur : {40, 400}) {
                const TRect r = Dessiner({0, 0, largeur, 2000}, {doCalcSize});
                EXPECT_LE(r.Left, r.Right) << html;
                EXPECT_LE(r.Top, r.Bottom) << html;
                EXPECT_LE(std::abs(int64_t(r.Left)) + std::abs(int64_t(r.Right)), kEtendueMax)
                    << html;
                EXPECT_LE(std::abs(int64_t(r.Top)) + std::abs(int64_t(r.Bottom)), kEtendueMax)
                    << html;
                (void)Dessiner({0, 0, largeur, 300}, {});
                for (THtmlContent* n : Doc.FlatChildNodes())
                    for (const TRect& z : n->Rects()) {
                        EXPECT_LE(std::abs(int64_t(z.Left)) + std::abs(int64_t(z.Right)),
                                  kEtendueMax)
                            << html;
                        EXPECT_LE(std::abs(int64_t(z.Top)) + std::abs(int64_t(z.Bottom)),
                                  kEtendueMax)
                            << html;
                    }
            }
        }
    }
}

TEST_F(MiseEnPageHtml, UnFacteurDInterligneDemesureDonneUneLigneDe65535Pixels) {
    // The factor times the line's height is bounded at 65535 pixels, the line a 65535px
    // line-height gives; before the bound, the product overflowed the int it was turned into.
    Charger("<div style=\"line-height:65535px\">a</div>");
    const TRect reference = Dessiner({0, 0, 400, 300}, {doCalcSize});
    Charger("<div style=\"line-height:999999999\">a</div>");
    EXPECT_EQ(reference, Dessiner({0, 0, 400, 300}, {doCalcSize}));
}

TEST_F(MiseEnPageHtml, UnTexteTourneAvanceDeSaHauteurEtHausseSaLigne) {
    const TMetriques m = Metriques(1);
    Charger("<div style=\"transform:rotate(90deg)\">abc</div>");
    const TSize e = m.Etendue(u"abc");
    // At 90 degrees the box is h wide (|cos| x w + h) and w + h - h tall; the pen moves by h
    // and the line is as tall as the box.
    const TRect r = Dessiner({0, 0, 400, 300}, {});
    ASSERT_EQ(1u, Texte()->Rects().size());
    EXPECT_EQ((TRect{m.Marge, m.Marge, m.Marge + e.cy, m.Marge + e.cx}), Texte()->Rects()[0]);
    EXPECT_EQ(2 * m.Marge + e.cx + m.Espacement, r.Bottom);
    EXPECT_EQ(2 * m.Marge + e.cy, r.Right);
    // Drawn turned: the ink stands in the box, taller than wide.
    int haut = 300, bas = 0, gauche = 400, droite = 0;
    const QImage& image = Bitmap.ImageQt();
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                haut = std::min(haut, y);
                bas = std::max(bas, y);
                gauche = std::min(gauche, x);
                droite = std::max(droite, x);
            }
    EXPECT_GT(bas - haut, 2 * (droite - gauche));
    EXPECT_GE(gauche, m.Marge);
    EXPECT_LT(bas, m.Marge + e.cx + 2);
}

TEST_F(MiseEnPageHtml, ExposantsEtIndicesDecalesDeLInterligneDeLaPolice) {
    const TMetriques m = Metriques(1);
    // The run is written in its parent's font (8 points: text height th), its size lowered by
    // one step under sub or sup (7 points, a font height of -MulDiv(7, dpi, 72)); the shift d
    // is |th + that height|: up by d / 2 for sup, down by d for sub, whose line then grows to
    // max(height of the word, d + th).
    const int th = m.Etendue(u" ").cy;
    const int d = std::abs(th - MulDiv(7, m.Dpi, 72));
    const int mot = m.Etendue(u"2", 7).cy;
    const struct {
        const char* Balise;
        int Haut;
        int Ligne;
    } cas[] = {{"sup", m.Marge - d / 2, th}, {"sub", m.Marge + d, std::max(mot, d + th)}};
    for (const auto& c : cas) {
        Charger(std::string("<div>a<") + c.Balise + ">2</" + c.Balise + "></div>");
        const TRect r = Dessiner({0, 0, 400, 300}, {});
        ASSERT_EQ(1u, Texte(1)->Rects().size()) << c.Balise;
        EXPECT_EQ(c.Haut, Texte(1)->Rects()[0].Top) << c.Balise;
        EXPECT_EQ(m.Marge + m.L(u"a"), Texte(1)->Rects()[0].Left) << c.Balise;
        EXPECT_EQ(2 * m.Marge + c.Ligne + m.Espacement, r.Bottom) << c.Balise;
    }
}

TEST_F(MiseEnPageHtml, LeFondDUnMotEstPeintSousLui) {
    Doc.SetCouleursAuto(false);
    Charger("<p>un <span style=\"background-color:#FFFF00\">deux</span></p>");
    Dessiner({0, 0, 400, 300}, {});
    const TRect mot = Texte(1)->Rects().at(0);
    const QImage& image = Bitmap.ImageQt();
    int jaunes = 0;
    for (int y = mot.Top; y < mot.Bottom; ++y)
        for (int x = mot.Left; x < mot.Right; ++x)
            if (image.pixel(x, y) == qRgb(255, 255, 0)) ++jaunes;
    EXPECT_GT(jaunes, mot.Width() * mot.Height() / 2);
    // The plain word before it has none.
    const TRect un = Texte(0)->Rects().at(0);
    EXPECT_NE(qRgb(255, 255, 0), image.pixel(un.Left + 1, un.Top + 1));
}

// ---------------------------------------------------------------------------------------------
// Line alignment

TEST_F(MiseEnPageHtml, LignesADroiteEtCentreesDecaleesDeLeurPlaceLibre) {
    const TMetriques m = Metriques(1);
    const struct {
        const char* Style;
        std::function<int(int)> Decalage; // of the free space F
    } cas[] = {{"right", [](int f) { return f; }}, {"center", [](int f) { return f / 2; }}};
    for (const auto& c : cas) {
        Charger(std::string("<p style=\"text-align:") + c.Style + "\">ab cd</p>");
        // F: the content box's right (area less the margin) less the end of the line.
        const int f = (400 - m.Marge) - (m.Marge + m.L(u"ab ") + m.L(u"cd"));
        for (const Options o : {Options{}, Options{doCalcSize}}) {
            Dessiner({0, 0, 400, 300}, o);
            ASSERT_TRUE(Paragraphe()->FLinesInfo) << c.Style;
            ASSERT_GE(Paragraphe()->FLinesInfo->size(), 1u);
            EXPECT_EQ(c.Decalage(f), (*Paragraphe()->FLinesInfo)[0].LineOffsetX) << c.Style;
        }
        // Painted straight away (the records measured first) and after a measure (reused).
        for (const Options o : {Options{}, Options{doCalcSize}}) {
            const String html = Doc.HTMLString();
            Doc.SetHTMLString(html);
            Doc.PrepareDocument();
            if (o.Contient(doCalcSize)) Dessiner({0, 0, 400, 300}, o);
            Dessiner({0, 0, 400, 300}, {});
            ASSERT_EQ(2u, Texte()->Rects().size()) << c.Style;
            EXPECT_EQ(m.Marge + c.Decalage(f), Texte()->Rects()[0].Left) << c.Style;
            EXPECT_EQ(m.Marge + c.Decalage(f) + m.L(u"ab "), Texte()->Rects()[1].Left);
        }
    }
}

TEST_F(MiseEnPageHtml, JustificationRepartitLaPlaceLibreEntreLesMots) {
    const TMetriques m = Metriques(1);
    // "aa bb cc " fit with 5 pixels to spare, "dd " does not: the first line has 3 words,
    // 2 gaps: 5 div 2 = 2 pixels a gap and 5 mod 2 = 1 pixel more for the first word.
    const int premiere = m.L(u"aa ") + m.L(u"bb ") + m.L(u"cc ");
    ASSERT_GT(m.L(u"dd "), 5);
    const int largeur = 2 * m.Marge + premiere + 5;
    Charger("<p style=\"text-align:justify\">aa bb cc dd ee</p>");
    Dessiner({0, 0, largeur, 300}, {doCalcSize});
    ASSERT_TRUE(Paragraphe()->FLinesInfo);
    const auto& lignes = *Paragraphe()->FLinesInfo;
    ASSERT_GE(lignes.size(), 2u);
    EXPECT_EQ((THtmlBlock::TypeLineInfo{0, 2, 1, 1}), lignes[0]);
    // The last line of the paragraph is not spread.
    for (size_t k = 1; k < lignes.size(); ++k)
        EXPECT_EQ(THtmlBlock::TypeLineInfo{}, lignes[k]) << k;

    Dessiner({0, 0, largeur, 300}, {});
    const auto& r = Texte()->Rects();
    ASSERT_EQ(5u, r.size());
    const int x0 = m.Marge;
    EXPECT_EQ(x0, r[0].Left);
    EXPECT_EQ(x0 + m.L(u"aa ") + 2 + 1, r[1].Left);
    EXPECT_EQ(x0 + m.L(u"aa ") + m.L(u"bb ") + 2 * 2 + 1, r[2].Left);
    // The second line starts at the left and keeps its natural spacing.
    EXPECT_EQ(x0, r[3].Left);
    EXPECT_EQ(x0 + m.L(u"dd "), r[4].Left);
    EXPECT_GT(r[3].Top, r[0].Top);
    // Painted again, the remainder is given out again from the start.
    Dessiner({0, 0, largeur, 300}, {});
    EXPECT_EQ(x0 + m.L(u"aa ") + 2 + 1, Texte()->Rects()[1].Left);
}

TEST_F(MiseEnPageHtml, UneLigneFinieParUnBrNEstPasEtiree) {
    Charger("<p style=\"text-align:justify\">aa bb<br>cc dd</p>");
    Dessiner({0, 0, 400, 300}, {doCalcSize});
    ASSERT_TRUE(Paragraphe()->FLinesInfo);
    for (const auto& l : *Paragraphe()->FLinesInfo)
        EXPECT_EQ(THtmlBlock::TypeLineInfo{}, l);
}

// ---------------------------------------------------------------------------------------------
// Overflow and pages

TEST_F(MiseEnPageHtml, UnContenuPlusHautQueLaZoneEstSignaleNonFini) {
    const TMetriques m = Metriques(1);
    Charger("<p>un<br>deux<br>trois<br>quatre</p>");
    // Room for the empty line, "un" and "deux": "trois" does not fit below.
    const TRect r = Dessiner({0, 0, 400, 2 * m.Marge + 3 * m.Ligne()}, {});
    EXPECT_TRUE(Err.Contient(deNotFinished));
    EXPECT_FALSE(Paragraphe()->FullyVisible());
    EXPECT_FALSE(Texte(0)->Rects().empty());
    EXPECT_FALSE(Texte(1)->Rects().empty());
    EXPECT_TRUE(Texte(2)->Rects().empty());
    // The pen's Y plus the margin: the line of "trois" holds nothing.
    EXPECT_EQ(m.Marge + 3 * m.Ligne() + m.Marge, r.Bottom);

    // One line, one pixel short of a line with its spacing: "un " is placed; "deux" has no
    // line below, so it goes on this last line, cut at the edge.
    const TRect zone{0, 0, 2 * m.Marge + m.L(u"un ") + 1, 2 * m.Marge + m.Ligne() - 1};
    Charger("<div>un deux</div>");
    const TRect r2 = Dessiner(zone, {});
    // The div's line cannot end: not finished, and the block that overflowed takes the rest of
    // the area down to its bottom (then the margin).
    EXPECT_TRUE(Err.Contient(deNotFinished));
    EXPECT_EQ(zone.Bottom, r2.Bottom);
    ASSERT_EQ(2u, Texte()->Rects().size());
    EXPECT_FALSE(Texte()->FullyVisible());
    EXPECT_LE(Texte()->Rects()[1].Left, Texte()->Rects()[1].Right) << "never inverted";
    // Outside a block the run ends the document on a line with content: the pen's Y (the
    // area's top) plus the margin, plus that line's height (the text height, no spacing).
    Charger("un deux");
    const TRect r3 = Dessiner(zone, {});
    EXPECT_FALSE(Err.Contient(deNotFinished));
    EXPECT_EQ(m.Marge + m.Marge + m.Etendue(u" ").cy, r3.Bottom);
}

TEST_F(MiseEnPageHtml, LaMesureDUnDocumentTresHautSArreteA65535Pixels) {
    std::string html = "<p>";
    for (int k = 0; k < 6000; ++k)
        html += "ligne<br>";
    html += "</p>";
    Charger(html);
    const TRect r = Dessiner({0, 0, 400, 100}, {doCalcSize});
    EXPECT_TRUE(Err.Contient(deNotFinished));
    EXPECT_LE(r.Bottom, 0xFFFF + 2 * Metriques(1).Marge + Metriques(1).Ligne());
    EXPECT_GT(r.Bottom, 0xFFFF - Metriques(1).Ligne());
}

TEST_F(MiseEnPageHtml, CoupesDePagesProposeesEtPagesDessineesUneAUne) {
    const TMetriques m = Metriques(1);
    const int l = m.Ligne();
    Charger("<p>a<br>b<br>c<br>d<br>e</p>");
    // The lines of the p, each l tall from the area's top T (= the margin): the empty line
    // before, a, b, c, d, e, the empty line after. NewLine k tests the line from T + (k-1)l
    // to T + kl. With pages 3.5 l tall the first line whose bottom passes the page is the 4th
    // (4l > 3.5l): a cut at its top, T + 3l. Then a cut is made only when a bottom reaches
    // the last cut plus a page, T + 6.5l: the 7th line, cut at T + 6l.
    const int page = 3 * l + l / 2;
    Doc.SetPageSize(page);
    const TRect r = Dessiner({0, 0, 400, 2000}, {doCalcSize, doMultiPages});
    EXPECT_EQ((std::vector<int>{m.Marge + 3 * l, m.Marge + 6 * l}), Doc.SuggestedCuts());
    EXPECT_EQ(m.Marge + 7 * l + m.Marge, r.Bottom);
    EXPECT_TRUE(Doc.PagesHeights().empty()) << "a measure empties the page heights";

    // Painting pages before their heights are known is refused.
    EXPECT_THROW(
        {
            try {
                Dessiner({0, 0, 400, 2000}, {doMultiPages});
            } catch (const EMultiPageException& e) {
                EXPECT_EQ(u"Il faut d'abord faire appel à GetPagesHeights avant d'utiliser le "
                          u"mode multi-pages",
                          e.Message);
                throw;
            }
        },
        EMultiPageException);

    Doc.SetPagesHeights({page, page, page});
    // Page 1 ends at the first cut.
    Dessiner({0, 0, 400, 2000}, {doMultiPages});
    EXPECT_TRUE(Err.Contient(deNotFinished));
    EXPECT_EQ(1, Doc.PageIndex());
    EXPECT_TRUE(Texte(3)->Rects().empty()) << "d is on the next page";
    // Page 2: the content shifted up by the cut, so "d" (at T + 4l) shows at T + l.
    Dessiner({0, 0, 400, 2000}, {doMultiPages});
    EXPECT_TRUE(Err.Contient(deNotFinished));
    EXPECT_EQ(2, Doc.PageIndex());
    ASSERT_FALSE(Texte(3)->Rects().empty());
    EXPECT_EQ(m.Marge + l, Texte(3)->Rects()[0].Top);
    // Page 3 finishes the document.
    Dessiner({0, 0, 400, 2000}, {doMultiPages});
    EXPECT_FALSE(Err.Contient(deNotFinished));
    EXPECT_EQ(2, Doc.PageIndex());
    // A draw without pages resets the page state.
    Dessiner({0, 0, 400, 2000}, {});
    EXPECT_EQ(0, Doc.PageIndex());
    EXPECT_TRUE(Doc.PagesHeights().empty());
}

TEST_F(MiseEnPageHtml, UnIndexDePageHorsDesHauteursEstRefuse) {
    Charger("<p>a<br>b<br>c<br>d<br>e<br>f<br>g<br>h</p>");
    const int l = Metriques(1).Ligne();
    Doc.SetPagesHeights({2 * l});
    Dessiner({0, 0, 400, 2000}, {doMultiPages});
    EXPECT_TRUE(Err.Contient(deNotFinished));
    try {
        Dessiner({0, 0, 400, 2000}, {doMultiPages});
        ADD_FAILURE() << "a second page without a height";
    } catch (const EMultiPageException& e) {
        EXPECT_EQ(u"Index page incorrect !", e.Message);
    }
}

// ---------------------------------------------------------------------------------------------
// Faults

// A document whose table routine raises the error LineHeight raises with no node selected.
class TDocumentContenuNul : public THtmlDocument {
public:
    int HauteurSansNoeud() { return LineHeight(); }

protected:
    bool LayoutTable(THtmlBlock*, const TRect&, TPoint&, int&) override {
        throw EContentException(u"Null content !");
    }
};

TEST_F(MiseEnPageHtml, UnContenuNulNeSortPasDuDessin) {
    TDocumentContenuNul doc;
    try {
        doc.HauteurSansNoeud();
        ADD_FAILURE() << "no node selected";
    } catch (const EContentException& e) {
        EXPECT_EQ(u"Null content !", e.Message);
    }

    doc.SetHTMLString(u"<p>avant</p><table></table><p>après</p>");
    TCanvas* c = Bitmap.Canvas();
    c->Font()->SetColor(clMaroon);
    c->Brush()->SetColor(clYellow);
    Erreurs err;
    EXPECT_NO_THROW(doc.Draw(c, {0, 0, 400, 300}, {}, err));
    EXPECT_TRUE(err.Contient(deNotFinished));
    const auto texte = [&doc](size_t k) {
        size_t n = 0;
        for (THtmlContent* h : doc.FlatChildNodes())
            if (THtmlDocument::TestInLineType(h, {hiText}) && n++ == k) return h;
        return static_cast<THtmlContent*>(nullptr);
    };
    EXPECT_FALSE(texte(0)->Rects().empty()) << "what came before is drawn";
    EXPECT_TRUE(texte(1)->Rects().empty()) << "nothing after";
    // The canvas is given back as it was.
    EXPECT_EQ(clMaroon, c->Font()->Color());
    EXPECT_EQ(clYellow, c->Brush()->Color());
    EXPECT_EQ(8, c->Font()->Size());
}

TEST_F(MiseEnPageHtml, DesBlocsImbriquesSansFinSontDessinesAutantQuePossible) {
    // 100 000 nested blocks: the walk goes as deep as its bound allows, leaves the rest
    // out and says the document is not finished.
    constexpr int kNiveaux = 100'000;
    std::string html;
    html.reserve(kNiveaux * 11 + 32);
    html += "<p>haut</p>";
    for (int k = 0; k < kNiveaux; ++k)
        html += "<div>";
    html += "fond";
    for (int k = 0; k < kNiveaux; ++k)
        html += "</div>";
    Charger(html);
    for (const Options o : {Options{doCalcSize}, Options{}}) {
        const TRect r = Dessiner({0, 0, 400, 300}, o);
        EXPECT_TRUE(Err.Contient(deNotFinished));
        if (!o.Contient(doCalcSize)) {
            EXPECT_FALSE(Texte(0)->Rects().empty());
        }
        EXPECT_TRUE(Texte(1)->Rects().empty()) << "too deep";
        EXPECT_GT(r.Bottom, 0);
    }
    // The first block is marked as not fully shown.
    auto* premier = Noeud<THtmlBlock>(
        [](const THtmlContent* n) { return THtmlDocument::TestBlockType(n, {hbDiv}); });
    ASSERT_NE(nullptr, premier);
    EXPECT_FALSE(premier->FullyVisible());
}

TEST_F(MiseEnPageHtml, UnMotDeDixMillionsDeCaracteresEstCoupeAuBord) {
    const TMetriques m = Metriques(1);
    Charger("<p>" + std::string(10'000'000, 'x') + " fin</p>");
    Dessiner({0, 0, 400, 300}, {});
    EXPECT_FALSE(Err.Contient(deNotFinished));
    // Placed at the line's start and cut at the right edge; the next word on a new line.
    const auto& r = Texte()->Rects();
    ASSERT_EQ(2u, r.size());
    EXPECT_EQ(m.Marge, r[0].Left);
    EXPECT_EQ(400 - m.Marge - m.L(u" "), r[0].Right);
    EXPECT_EQ(m.Marge, r[1].Left);
    EXPECT_EQ(r[0].Top + m.Ligne(), r[1].Top);
    EXPECT_FALSE(Texte()->FullyVisible());
}

TEST_F(MiseEnPageHtml, NowrapEtOverflowCacheArretentLaLigneAuBord) {
    const TMetriques m = Metriques(1);
    // The area holds "aaaa " and part of "bbbb": that word is drawn cut at the edge, the run
    // is marked cut and the rest of it is not laid out.
    const int largeur = 2 * m.Marge + m.L(u"aaaa ") + m.L(u"bb");
    Charger("<p style=\"white-space:nowrap; overflow:hidden\">aaaa bbbb cccc</p>");
    Dessiner({0, 0, largeur, 300}, {});
    const auto& r = Texte()->Rects();
    ASSERT_EQ(2u, r.size());
    EXPECT_EQ(largeur - m.Marge, r[1].Right);
    EXPECT_FALSE(Texte()->FullyVisible());
}

// ---------------------------------------------------------------------------------------------
// Colours, repaint, debug frames

TEST_F(MiseEnPageHtml, CouleursQuiSuiventLeTheme) {
    THtmlDocument fixe;
    fixe.SetCouleursAuto(false);
    const struct {
        TColor Entree;
        TColor Auto;
    } cas[] = {{0x0000FF, KtJeuxCouleurs::CouleurRouge(false)},
               {0x008000, KtJeuxCouleurs::CouleurVerte(false)},
               {0xFF0000, KtJeuxCouleurs::CouleurBleue(false)},
               {0, KtJeuxCouleurs::CouleurTexte(true)},
               {clWindowText, KtJeuxCouleurs::CouleurTexte(true)},
               {0xD25214, KtJeuxCouleurs::CouleurLien()},
               {clGrayText, KtJeuxCouleurs::CouleurGrisMoyen()},
               {0x123456, 0x123456}};
    for (const auto& c : cas) {
        EXPECT_EQ(c.Auto, Doc.AdaptColor(c.Entree)) << std::hex << c.Entree;
        EXPECT_EQ(c.Entree, fixe.AdaptColor(c.Entree));
    }
    EXPECT_EQ(KtJeuxCouleurs::CouleurFond(), Doc.BackgroundColor());
    EXPECT_EQ(clWhite, fixe.BackgroundColor());
    EXPECT_EQ(TColor(0x808080), fixe.DisabledFrameColor());
    EXPECT_EQ(clGrayText, fixe.DisabledTextColor());
    EXPECT_EQ(TColor(0x767679), fixe.ChipFrameColor());
    EXPECT_EQ(TColor(0xC0C0C0), fixe.ChipBackgroundColor());
    EXPECT_EQ(TColor(0), fixe.InputTextColor());
}

TEST_F(MiseEnPageHtml, UnNoeudRepeintSeulRetrouveSaPlace) {
    Charger("<p>un <span style=\"color:#0000FF\">deux</span> trois</p>");
    Dessiner({0, 0, 400, 300}, {});
    THtmlInLine* deux = Texte(1);
    const TListeRectsHtml avant = deux->Rects();
    ASSERT_EQ(1u, avant.size());
    const QImage image = Bitmap.ImageQt().copy();
    Bitmap.Canvas()->Brush()->SetColor(clWhite);
    Bitmap.Canvas()->FillRect(avant[0]);
    Doc.ReDrawNode(deux);
    EXPECT_EQ(avant, deux->Rects());
    EXPECT_TRUE(essais::ImagesSemblables(Bitmap.ImageQt(), image, {0, 0}, "redessin"));
}

// A document whose rule routine draws the shared shapes, as the node routines do.
class TDocumentFormes : public THtmlDocument {
protected:
    bool LayoutHr(THtmlInLine*, const TRect&, TPoint&, int&) override {
        RoundRectangle({10, 10, 60, 40}, 4);
        Ellipse({70, 10, 100, 40}, 0);
        Line({0, 50}, {100, 50});
        return true;
    }
};

TEST_F(MiseEnPageHtml, FormesLisseesPendantUnDessinSaufALImpression) {
    TDocumentFormes doc;
    doc.SetHTMLString(u"<hr>");
    essais::TCanevasEnregistreur canevas(Bitmap.Canvas());
    Preparer(&canevas);
    const auto dessiner = [&](Options AOptions) {
        canevas.Vider();
        Erreurs err;
        doc.Draw(&canevas, {0, 0, 200, 100}, AOptions, err);
        return canevas.Noms();
    };
    const auto compte = [](const std::vector<std::string>& ANoms, const char* ANom) {
        return std::count(ANoms.begin(), ANoms.end(), ANom);
    };
    // Painting: anti-aliased paths; the rounded corners are the fixed radius, not the 4 asked.
    const std::vector<std::string> ecran = dessiner({});
    EXPECT_EQ(0, compte(ecran, "RoundRect"));
    EXPECT_EQ(0, compte(ecran, "Ellipse"));
    EXPECT_GE(compte(ecran, "TracerCheminLisse"), 3);
    // Printing: the canvas's own shapes, with the radius asked.
    const std::vector<std::string> papier = dessiner({doPrintMode});
    EXPECT_EQ(1, compte(papier, "RoundRect"));
    EXPECT_EQ(1, compte(papier, "Ellipse"));
    EXPECT_EQ(0, compte(papier, "TracerCheminLisse"));
    for (const auto& p : canevas.Primitives())
        if (p.Nom == "RoundRect") {
            EXPECT_EQ((std::vector<int64_t>{10, 10, 60, 40, 4, 4}), p.Arguments);
        }
}

TEST_F(MiseEnPageHtml, CadresDeDebogageApresUnDessin) {
    Charger("<p>abc</p>");
    Doc.ShowDebugBorders(Bitmap.Canvas(), true, true);
    Dessiner({0, 0, 400, 300}, {});
    Doc.ShowDebugBorders(Bitmap.Canvas(), true, false);
    // The p's outer box framed in aqua.
    const TRect p = Paragraphe()->Rects()[0];
    EXPECT_EQ(clAqua, Bitmap.Canvas()->Pixel(p.Left, p.Top + 2));
}

// ---------------------------------------------------------------------------------------------
// Pixels

const char* const kDocumentPeint =
    "<h2>Serveurs publiés</h2>"
    "<p>Le serveur <b>principal</b> répond.<br>Dernière vérification : <i>à l'instant</i>.</p>"
    "<p style=\"text-align:justify\">Chaque établissement publie ses emplois du temps et ses "
    "notes par son propre serveur, administré depuis cette console.</p>"
    "<p style=\"text-align:right\">à droite</p>"
    "<p style=\"text-align:center; color:#FF0000\">centré, en rouge</p>";

TEST_F(MiseEnPageHtml, UnDocumentPeintCommeLaReference) {
    if (KtControlsUtils::DpiCourant() != 96) GTEST_SKIP() << "the reference is at 96 dpi";
    TBitmap b(280, 260);
    Preparer(b.Canvas());
    Doc.SetCouleursAuto(false);
    Doc.SetHTMLString(plateforme::DeUtf8(kDocumentPeint));
    Erreurs err;
    Doc.Draw(b.Canvas(), {0, 0, 280, 260}, {}, err);
    EXPECT_TRUE(err.EstVide());
    const QImage image = b.ImageQt().convertToFormat(QImage::Format_RGB32);
    // Glyph edges may differ by a few shades between FreeType builds.
    EXPECT_TRUE(essais::ImageCommeReference(
        image, "CommunProduits/Affichage/html/references/document-peint.png", {48, 40}));
}

TEST_F(MiseEnPageHtml, UnDocumentPeintDansUneFenetre) {
    Doc.SetCouleursAuto(false);
    Doc.SetHTMLString(plateforme::DeUtf8(kDocumentPeint));
    Doc.SetZoomFactor(1.5f);
    int peintures = 0;
    essais::TFenetrePeinteEssai fenetre(440, 400, [&](TCanvas& ACanvas, const TRect& AClient) {
        Preparer(&ACanvas);
        Erreurs err;
        Doc.Draw(&ACanvas, AClient, {}, err);
        ++peintures;
    });
    fenetre.Montrer(40, 40);
    const QImage rendu = fenetre.Rendre();
    EXPECT_GT(peintures, 0);
    EXPECT_TRUE(Doc.DocumentLoaded());
    // Something dark was written on the white page.
    int sombres = 0;
    for (int y = 0; y < rendu.height(); ++y)
        for (int x = 0; x < rendu.width(); ++x)
            if (qGray(rendu.pixel(x, y)) < 100) ++sombres;
    EXPECT_GT(sombres, 500);
    essais::CapturerEcran("document-peint");
}

} // namespace
