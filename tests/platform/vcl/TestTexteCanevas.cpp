// The canvas's text goes through the GDI text unit once the Qt application exists: its
// extents, its baseline and DrawText on a canvas agree with what the unit measures.

#include "platform/rtl/Geometrie.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Polices.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>

#include <string>

namespace {

// Each test gets its own white image and a canvas that draws on it. GoogleTest builds the members
// before SetUp runs, so the canvas is constructed ahead of SetUp's call for the application, and
// first measures or draws after it.
class TexteCanevasEssai : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        FImage.fill(Qt::white);
        FCanevas.Font()->SetName(u"Arial");
        FCanevas.Font()->SetHeight(-11);
    }

    // The rows holding a pixel darker than mid-grey, inside ARect.
    std::pair<int, int> LignesEncrees(const TRect& ARect) const {
        // Both stay -1 when no dark pixel is found, which the DT_CALCRECT check relies on. ARect
        // is half-open and the rows are scanned downwards: the first hit fixes haut, each later
        // one moves bas.
        int haut = -1, bas = -1;
        for (int y = ARect.Top; y < ARect.Bottom; ++y)
            for (int x = ARect.Left; x < ARect.Right; ++x)
                if (qGray(FImage.pixel(x, y)) < 128) {
                    if (haut < 0) haut = y;
                    bas = y;
                }
        return {haut, bas};
    }

    // Declared before the canvas, which is given its address: it is then built first and destroyed
    // last.
    QImage FImage{200, 60, QImage::Format_ARGB32};
    TCanevasQt FCanevas{&FImage};
};

TEST_F(TexteCanevasEssai, ExtentsEtLignesDeBaseDeLUniteDeTexte) {
    const TPoliceGdi police = plateforme::PoliceGdi(*FCanevas.Font());
    const String texte = u"Bonjour Éloïse";
    const TSize taille = FCanevas.TextExtent(texte);
    EXPECT_EQ(taille.cx, TexteGdi::LargeurTexte(police, texte));
    EXPECT_EQ(taille.cy, 13); // Arial is Liberation Sans: 10 + 3 at 11 px
    FCanevas.SetBkMode(TRANSPARENT);
    FCanevas.TextOut(10, 20, texte);
    FCanevas.LibererPeintre();
    const auto [haut, bas] = LignesEncrees({0, 0, 200, 60});
    // The ink lies within the line's cell, under its top-left.
    EXPECT_GE(haut, 20);
    EXPECT_LT(bas, 20 + taille.cy);
    // TextOut moves the pen to the end of the text: x gains the measured width, y stays the top of
    // the line and not its baseline.
    EXPECT_EQ(FCanevas.PenPos(), Point(10 + taille.cx, 20));
}

TEST_F(TexteCanevasEssai, DrawTextSurUnCanevas) {
    const String texte = u"Un texte assez long pour passer à la ligne";
    // The rectangle starts with no height: DT_CALCRECT takes its width of 100 pixels for the
    // breaks and gives the bottom back.
    TRect calcul = Rect(10, 5, 110, 5);
    const int32_t hauteur = DrawText(FCanevas, texte, calcul, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(hauteur, calcul.Height());
    EXPECT_EQ(hauteur % 13, 0);
    EXPECT_GT(hauteur, 13);
    // Right comes back at the end of the widest line; it would pass 110 only for a single word
    // wider than the 100 pixels.
    EXPECT_LE(calcul.Right, 110);
    FCanevas.LibererPeintre();
    EXPECT_EQ(LignesEncrees({0, 0, 200, 60}).first, -1); // DT_CALCRECT draws nothing

    TRect r = Rect(10, 5, 110, 55);
    FCanevas.SetBkMode(TRANSPARENT);
    EXPECT_EQ(DrawText(FCanevas, texte, r, DT_WORDBREAK), hauteur);
    FCanevas.LibererPeintre();
    const auto [haut, bas] = LignesEncrees({0, 0, 200, 60});
    EXPECT_GE(haut, 5);
    EXPECT_LT(bas, 5 + hauteur);
    EXPECT_EQ(LignesEncrees({110, 0, 200, 60}).first, -1); // nothing right of the rectangle
}

// TextOut draws what the text unit draws: the same glyphs at the same whole-pixel places,
// over the box of its extent in the brush colour when opaque, on an image or on a painter
// given with its own offset.
TEST_F(TexteCanevasEssai, TextOutDessineLesPixelsDeLUniteDeTexte) {
    struct TCas {
        const char16_t* Nom;
        int32_t Hauteur;
        TFontStyles Style;
        bool Opaque;
        bool PeintreDonne;
    };
    // The four cases cross the two switches: opaque or clear brush, on an attached image or on a
    // painter given by the caller.
    const TCas cas[] = {
        {u"Arial", -11, {}, true, false},
        {u"Tahoma", -13, {fsBold}, false, false},
        {u"Courier New", 16, {fsUnderline, fsStrikeOut}, true, true},
        {u"Arial", -12, {fsItalic}, false, true},
    };
    // Holds accented letters, a character of two UTF-16 units and an &, which TextOut draws as it
    // is, prefixes belonging to DrawText.
    const String texte = u"Élément \U0001F600 W&g";
    for (const TCas& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.Nom) + " " + std::to_string(c.Hauteur));
        QImage canevas(200, 60, QImage::Format_RGB32);
        canevas.fill(Qt::white);
        {
            QPainter donne;
            TCanevasQt cv;
            if (c.PeintreDonne) {
                donne.begin(&canevas);
                // The offset leaves 200 - 7 = 193 by 60 - 3 = 57 pixels, the size handed to the
                // canvas with the painter.
                donne.translate(7, 3);
                cv.AttacherPeintre(&donne, {193, 57});
            } else {
                cv.AttacherImage(&canevas);
            }
            cv.Font()->SetName(c.Nom);
            cv.Font()->SetHeight(c.Hauteur);
            cv.Font()->SetStyle(c.Style);
            cv.Font()->SetColor(clNavy);
            cv.Brush()->SetColor(clYellow);
            // Comes after the colour, because in the VCL giving a clear brush a colour makes it
            // solid again.
            if (!c.Opaque) cv.Brush()->SetStyle(bsClear);
            cv.TextOut(5, 10, texte);
            cv.Detacher();
        }
        // Filled field by field rather than with PoliceGdi, so the comparison also covers how the
        // canvas turns its own font into the unit's.
        TPoliceGdi police;
        police.Nom = c.Nom;
        police.Hauteur = c.Hauteur;
        police.Gras = c.Style.Contient(fsBold);
        police.Italique = c.Style.Contient(fsItalic);
        police.Souligne = c.Style.Contient(fsUnderline);
        police.Barre = c.Style.Contient(fsStrikeOut);
        QImage unite(200, 60, QImage::Format_RGB32);
        unite.fill(Qt::white);
        {
            QPainter p(&unite);
            // A given painter has its origin at (7, 3), so the text asked for at (5, 10) lands at
            // (12, 13) of the image.
            const int32_t x = 5 + (c.PeintreDonne ? 7 : 0);
            const int32_t y = 10 + (c.PeintreDonne ? 3 : 0);
            if (c.Opaque)
                p.fillRect(x, y, TexteGdi::LargeurTexte(police, texte),
                           TexteGdi::MetriquesTexte(police).tmHeight, Qt::yellow);
            p.setPen(QColor(0, 0, 0x80));
            TexteGdi::DessinerTexteQt(p, police, x, y, texte);
        }
        EXPECT_TRUE(canevas == unite);
    }
}

// The canvas keeps its font's lines while the font stays, and follows every change that
// matters: the colour alone, the shape, a private font that comes for the family.
TEST_F(TexteCanevasEssai, LesLignesDuCanevasSuiventSaPolice) {
    // Asks for the exact colour, so only pixels a glyph covers fully count; blended edges match
    // neither black nor red.
    auto contient = [&](const TRect& ARect, QRgb ACouleur) {
        for (int y = ARect.Top; y < ARect.Bottom; ++y)
            for (int x = ARect.Left; x < ARect.Right; ++x)
                if (FImage.pixel(x, y) == ACouleur) return true;
        return false;
    };
    FCanevas.Font()->SetColor(clBlack);
    FCanevas.SetBkMode(TRANSPARENT);
    FCanevas.TextOut(0, 0, u"HH");
    // Only the colour changes between the two texts. Had the canvas kept the black of the first,
    // the lower band would hold black and no red.
    FCanevas.Font()->SetColor(clRed);
    FCanevas.TextOut(0, 20, u"HH");
    FCanevas.LibererPeintre();
    EXPECT_TRUE(contient({0, 0, 40, 20}, qRgb(0, 0, 0)));
    EXPECT_FALSE(contient({0, 0, 40, 20}, qRgb(255, 0, 0)));
    EXPECT_TRUE(contient({0, 20, 40, 40}, qRgb(255, 0, 0)));
    EXPECT_FALSE(contient({0, 20, 40, 40}, qRgb(0, 0, 0)));

    const String texte = u"abcdefgh";
    FCanevas.Font()->SetHeight(-20);
    FCanevas.Font()->SetStyle({fsBold});
    EXPECT_EQ(FCanevas.TextExtent(texte).cx,
              TexteGdi::LargeurTexte(plateforme::PoliceGdi(*FCanevas.Font()), texte));

    QFile fichier("/usr/share/wine/fonts/marlett.ttf");
    // The test needs this font file on the machine and fails, rather than being skipped, without
    // it.
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray octets = fichier.readAll();
    FCanevas.Font()->SetName(u"Marlett");
    FCanevas.Font()->SetStyle({});
    const TPoliceGdi marlett = plateforme::PoliceGdi(*FCanevas.Font());
    // No font named Marlett is loaded yet, so this is the width in the family that replaces it.
    const int32_t substituee = FCanevas.TextExtent(texte).cx;
    EXPECT_EQ(substituee, TexteGdi::LargeurTexte(marlett, texte));
    HANDLE handle = AddFontMemResourceEx(octets.constData(), static_cast<DWORD>(octets.size()),
                                         nullptr, nullptr);
    ASSERT_NE(handle, nullptr);
    const int32_t privee = TexteGdi::LargeurTexte(marlett, texte);
    EXPECT_NE(privee, substituee);
    // The canvas's font was not touched since the last measure: the canvas has to notice by itself
    // that the loaded fonts changed.
    EXPECT_EQ(FCanevas.TextExtent(texte).cx, privee);
    // Private fonts belong to the process, so one left behind would change what later tests find
    // for Marlett.
    EXPECT_TRUE(RemoveFontMemResourceEx(handle));
    EXPECT_EQ(FCanevas.TextExtent(texte).cx, substituee);
}

// Going back and forth between more fonts than the canvas keeps ready, each extent is the
// one its font measures; a font added since makes a kept one out of date.
TEST_F(TexteCanevasEssai, LesPolicesReprisesMesurentCommeLeurPolice) {
    const String texte = u"Wagon 12";
    const std::pair<const char16_t*, int32_t> polices[] = {
        {u"Arial", -11},           {u"Courier New", -11}, {u"Arial", -20},
        {u"Times New Roman", -13}, {u"Courier New", -16}, {u"Arial", -9}};
    // Six fonts in two styles make twelve per round; from the second round on, each is asked for
    // again after eleven others.
    for (int tour = 0; tour < 3; ++tour)
        for (const auto& [nom, hauteur] : polices)
            for (const TFontStyles style : {TFontStyles{}, TFontStyles{fsBold}}) {
                FCanevas.Font()->SetName(nom);
                FCanevas.Font()->SetHeight(hauteur);
                FCanevas.Font()->SetStyle(style);
                ASSERT_EQ(FCanevas.TextExtent(texte).cx,
                          TexteGdi::LargeurTexte(plateforme::PoliceGdi(*FCanevas.Font()), texte))
                    << "tour " << tour << " hauteur " << hauteur;
            }
    QFile fichier("/usr/share/wine/fonts/marlett.ttf");
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray octets = fichier.readAll();
    FCanevas.Font()->SetName(u"Marlett");
    FCanevas.Font()->SetHeight(-11);
    FCanevas.Font()->SetStyle({});
    const int32_t substituee = FCanevas.TextExtent(texte).cx;
    // Measuring in Arial makes Marlett one of the fonts set aside, so the private font arrives
    // while another one is current.
    FCanevas.Font()->SetName(u"Arial");
    FCanevas.TextExtent(texte);
    HANDLE handle = AddFontMemResourceEx(octets.constData(), static_cast<DWORD>(octets.size()),
                                         nullptr, nullptr);
    ASSERT_NE(handle, nullptr);
    FCanevas.Font()->SetName(u"Marlett");
    EXPECT_NE(substituee, FCanevas.TextExtent(texte).cx) << "the kept one was out of date";
    EXPECT_TRUE(RemoveFontMemResourceEx(handle));
}

} // namespace
