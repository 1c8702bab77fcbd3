/*
 * Checks the functions that write and read HTML fragments (margins, fonts, colours, img and
 * tessfont tags, escaping, tag removal) by comparing their results with exact strings, blanks and
 * attribute order included. Most tests walk a local table of cases whose text is also the failure
 * message, so one failing row does not hide the next. Tests that build bitmaps or PNG images run
 * in a fixture that keeps an application object alive around them. Two tests close the loop: a tag
 * written by the builders goes through the attribute decoder, and the node's fields must give back
 * the values the tag was built from.
 */
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "CommunProduits/Affichage/html/KtHtmlContenu.h"
#include "CommunProduits/Affichage/html/KtHtmlDecodage.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/rtl/Objets.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/ImagesPng.h"
#include "platform/vcl/ImagesWic.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/ImagesEssai.h"

#include <QRgb>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace KtHTMLUtils;

namespace {

// Failure messages go to a narrow stream, so UTF-16 text is converted to UTF-8 before being
// streamed.
std::string U8(const String& s) {
    return plateforme::EnUtf8(s);
}

// Holds the application object for the tests that work on images. It is created anew for each
// test, so nothing set on it passes from one test to the next.
class KtHTMLUtilsImages : public ::testing::Test {
protected:
    // Created without an owner, so nothing else frees it: TearDown must.
    void SetUp() override { app_ = Creer<TApplication>(nullptr); }
    void TearDown() override { FreeAndNil(app_); }
    TApplication* app_ = nullptr;
};

// The Base64 between the data-URI prefix and the closing quote of a tag.
std::vector<uint8_t> DonneesDuTag(const String& ATag, const String& APrefixe) {
    const size_t debut = ATag.find(APrefixe);
    EXPECT_NE(String::npos, debut) << U8(ATag);
    // EXPECT does not stop the function, and ASSERT cannot be used in one that returns a value.
    // This return keeps the npos position out of the arithmetic below.
    if (debut == String::npos) {
        return {};
    }
    // Searching from the prefix skips the quotes of the id, title and style attributes written
    // before src, and finds the one that closes the data.
    const size_t fin = ATag.find(u'"', debut);
    std::vector<uint8_t> octets;
    // The data is handed over with its CR LF breaks still in it, so the decoder has to pass over
    // them.
    EXPECT_TRUE(plateforme::DecoderBase64(
        std::u16string_view(ATag).substr(debut + APrefixe.size(), fin - debut - APrefixe.size()),
        octets));
    return octets;
}

} // namespace

// TRect lists left, top, right, bottom while CSS wants top, right, bottom, left: (1, 2, 3, 4)
// becomes "2px 3px 4px 1px". Four zeros give an empty string in both forms, but a single non-zero
// side, even a negative one, writes all four.
TEST(KtHTMLUtilsTextes, StyleMarges) {
    struct Cas {
        TRect r;
        // False gives the bare declaration, true wraps it in a style attribute.
        bool attribut;
        const char16_t* attendu;
    } cas[] = {
        {TRect(0, 0, 0, 0), false, u""},
        {TRect(0, 0, 0, 0), true, u""},
        {TRect(1, 2, 3, 4), false, u"margin: 2px 3px 4px 1px;"},
        {TRect(1, 2, 3, 4), true, u"style=\"margin: 2px 3px 4px 1px;\""},
        {TRect(0, 0, 0, 5), false, u"margin: 0px 0px 5px 0px;"},
        {TRect(-1, 0, 0, 0), false, u"margin: 0px 0px 0px -1px;"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(String(c.attendu), StyleMarges(c.r, c.attribut)) << U8(c.attendu);
    }
}

// The parts come as id, title, style, src. The blanks on both sides of the style are written even
// when the margins are zero, hence the two blanks before src in those rows. The title is escaped,
// whereas the id goes in as given: x"y keeps its quote.
TEST(KtHTMLUtilsTextes, BaliseImgEcritSesPartiesDansLOrdre) {
    struct Cas {
        // Copied into the tag without being checked: an empty string or a lone "Q" still gives a
        // complete tag.
        const char16_t* base64;
        // Selects the MIME type, from 0 for png to 6 for x-emf.
        int genre;
        TRect marges;
        const char16_t* titre;
        const char16_t* id;
        const char16_t* attendu;
    } cas[] = {
        {u"QUJD", 0, TRect(0, 0, 0, 0), u"", u"", u"<img  src=\"data:image/png;base64,QUJD\"/>"},
        {u"QUJD", 1, TRect(0, 0, 0, 0), u"", u"i1",
         u"<img id=\"i1\"  src=\"data:image/jpg;base64,QUJD\"/>"},
        {u"QUJD", 2, TRect(1, 2, 3, 4), u"a\"b<c", u"x\"y",
         u"<img id=\"x\"y\" title=\"a&quot;b&lt;c\" style=\"margin: 2px 3px 4px 1px;\" "
         u"src=\"data:image/gif;base64,QUJD\"/>"},
        {u"", 3, TRect(0, 0, 0, 0), u"t", u"",
         u"<img title=\"t\"  src=\"data:image/tiff;base64,\"/>"},
        {u"Q", 4, TRect(0, 0, 0, 0), u"", u"", u"<img  src=\"data:image/bmp;base64,Q\"/>"},
        {u"Q", 5, TRect(0, 0, 0, 0), u"", u"", u"<img  src=\"data:image/x-wmf;base64,Q\"/>"},
        {u"Q", 6, TRect(0, 0, 0, 0), u"", u"", u"<img  src=\"data:image/x-emf;base64,Q\"/>"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(String(c.attendu), BaliseImg(c.base64, c.genre, c.marges, c.titre, c.id))
            << U8(c.attendu);
    }
}

// Unlike BaliseImg, which writes a tag around empty data, this function returns an empty string
// when there is nothing to encode, even if a title and an id are given.
TEST_F(KtHTMLUtilsImages, BaliseImgBase64VidePourAucuneImageOuUneImageVide) {
    EXPECT_EQ(u"", BaliseImgBase64(nullptr, 0, TRect(), u"t", u"i"));
    TBitmap vide;
    EXPECT_EQ(u"", BaliseImgBase64(&vide, 4, TRect(), u"t", u"i"));
    // One zero dimension is enough for the image to count as empty.
    TBitmap plate(5, 0);
    EXPECT_EQ(u"", BaliseImgBase64(&plate, 4, TRect(), u"", u""));
}

// The data must be the PNG's own bytes, equal to Bytes(), and not the result of another encoding.
TEST_F(KtHTMLUtilsImages, BaliseImgBase64PorteLesOctetsDeLImageEnLignesDe76) {
    TPngImage png;
    {
        // The bitmap lives only in this block, so the PNG must hold its own content by the time
        // the tag is written.
        TBitmap source(40, 30);
        source.Canvas()->Brush()->SetColor(TColor(0x3366CC));
        source.Canvas()->FillRect(TRect(0, 0, 40, 30));
        source.Canvas()->SetPixel(7, 9, clRed);
        png.Assign(&source);
    }
    const String tag = BaliseImgBase64(&png, 0, TRect(1, 2, 3, 4), u"Titre", u"id1");
    ASSERT_TRUE(std::u16string_view(tag).starts_with(
        u"<img id=\"id1\" title=\"Titre\" style=\"margin: 2px 3px 4px 1px;\" "
        u"src=\"data:image/png;base64,"))
        << U8(tag);
    ASSERT_TRUE(std::u16string_view(tag).ends_with(u"\"/>"));
    const std::vector<uint8_t> octets = DonneesDuTag(tag, u"data:image/png;base64,");
    EXPECT_EQ(png.Bytes(), octets);
    // Lines of 76 characters separated by CR LF, none after the last.
    const size_t debut = tag.find(u",") + 1;
    // The first comma of this tag ends the data-URI prefix, as the id, title and style used here
    // contain none. The last quote is the one that closes src.
    const String donnees = tag.substr(debut, tag.rfind(u'"') - debut);
    // More than 152 characters cannot fit on one line of 76, so the loop is sure to meet at least
    // one break.
    ASSERT_GT(donnees.size(), 76u * 2);
    size_t ligne = 0;
    for (size_t i = 0; i < donnees.size(); ++i) {
        if (donnees[i] == u'\r') {
            // Checked at each CR: a line may be followed by a break only once it is full.
            ASSERT_EQ(76u, ligne) << i;
            ASSERT_EQ(u'\n', donnees[i + 1]);
            // Steps over the LF that was just checked, so that an LF met in the other branch is
            // one without its CR.
            ++i;
            ligne = 0;
        } else {
            ASSERT_NE(u'\n', donnees[i]);
            ++ligne;
        }
    }
    // Zero here would mean a CR LF after the last line; the last line may be shorter than the
    // others but not longer.
    EXPECT_GT(ligne, 0u);
    EXPECT_LE(ligne, 76u);
}

// An image enlarged at load time is written at its original size: a 16 pixel resource held at 24
// pixels comes back from the tag as 16 by 16.
TEST_F(KtHTMLUtilsImages, BaliseImgBase64DUneImageAgrandieEcritSaTailleDeConception) {
    // A true result ends the test here; the checks below run only in the call that gets false.
    if (essais::AvecEcrans("144")) {
        return;
    }
    // The image is loaded by this name, so the resource has to be registered first.
    essais::EnregistrerRessourceGardee(u"ESSAIBALISE16",
                                       essais::OctetsImageUnie(16, qRgb(1, 2, 3)));
    std::unique_ptr<TKtPngImage> image(KtPNGImage::ChargerPngRessource(u"ESSAIBALISE16"));
    // Makes sure that the image really was enlarged, from 16 to 24, a ratio of 1.5 like 144 to 96.
    // Without that, the final size check would prove nothing.
    ASSERT_TRUE(image->Upscaled());
    ASSERT_EQ(24, image->Width());
    const std::vector<uint8_t> lus =
        DonneesDuTag(BaliseImgBase64(image.get(), 0, TRect(), u"", u""), u"data:image/png;base64,");
    TPngImage relue;
    TMemoryStream flux;
    flux.WriteBuffer(lus.data(), int64_t(lus.size()));
    // Writing leaves the position at the end of the stream, and loading reads from the current
    // position.
    flux.SetPosition(0);
    relue.LoadFromStream(&flux);
    EXPECT_EQ(16, relue.Width());
    EXPECT_EQ(16, relue.Height());
}

// An empty set resets the three properties explicitly. Any other set here starts with the weight,
// bold or normal, then adds italic, underline and strike-out in that order, the last two each with
// a declaration of their own.
TEST(KtHTMLUtilsTextes, StylePolice) {
    struct Cas {
        TFontStyles styles;
        const char16_t* attendu;
    } cas[] = {
        {{}, u"text-decoration:none; font-weight: normal; font-style: normal;"},
        {{fsBold}, u"font-weight:bold;"},
        {{fsItalic}, u"font-weight:normal; font-style:italic;"},
        {{fsUnderline, fsStrikeOut},
         u"font-weight:normal; text-decoration:underline; text-decoration:line-through;"},
        {{fsBold, fsItalic, fsUnderline, fsStrikeOut},
         u"font-weight:bold; font-style:italic; text-decoration:underline; "
         u"text-decoration:line-through;"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(String(c.attendu), StylePolice(c.styles)) << U8(c.attendu);
    }
}

TEST(KtHTMLUtilsTextes, StyleCouleursEtEnveloppes) {
    // The arguments are background, font, frame, as the next checks show: black in second place
    // comes out as "color", red in third as "border". A clNone entry writes no property.
    const TColorsArray aucune = CouleursStyle(clNone, clNone, clNone);
    EXPECT_EQ(u"", StyleCouleurs(aucune));
    EXPECT_EQ(u"color: Black;border: 1px Red solid;",
              StyleCouleurs(CouleursStyle(clNone, clBlack, clRed)));
    EXPECT_EQ(u"color: #563412;background-color: White;",
              StyleCouleurs(CouleursStyle(clWhite, TColor(0x123456), clNone)));
    EXPECT_EQ(u"background-color: Lime;", StyleCouleurs(CouleursStyleUne(clLime, fcsBkg)));
    // Starts from three values other than clNone, so that the reset is seen on every entry.
    TColorsArray init = CouleursStyle(1, 2, 3);
    InitCouleursStyle(init);
    EXPECT_EQ(aucune, init);

    // With neither style nor colour the text comes back without a span. Otherwise the colours are
    // written first, then what StylePolice gives, which for an empty set is the explicit reset.
    // The text itself is not escaped: "t<b>" goes through unchanged.
    struct CasSpan {
        TFontStyles styles;
        TColorsArray couleurs;
        const char16_t* attendu;
    } spans[] = {
        {{}, aucune, u"t<b>"},
        {{fsBold}, aucune, u"<span style=\"font-weight:bold;\">t<b></span>"},
        {{},
         CouleursStyleUne(clRed, fcsFont),
         u"<span style=\"color: Red; text-decoration:none; font-weight: normal; font-style: "
         u"normal;\">t<b></span>"},
        {{fsItalic},
         CouleursStyleUne(clBlue, fcsFrame),
         u"<span style=\"border: 1px Blue solid; font-weight:normal; "
         u"font-style:italic;\">t<b></span>"},
    };
    for (const auto& c : spans) {
        EXPECT_EQ(String(c.attendu), SpanStyle(u"t<b>", c.styles, c.couleurs)) << U8(c.attendu);
    }
    // Without a colour there is no span to carry the extra attribute, so it is dropped as well.
    EXPECT_EQ(u"t", SpanCouleurs(u"t", aucune, u"class=\"c\""));
    EXPECT_EQ(u"<span class=\"c\" style=\"color: Red;\">t</span>",
              SpanCouleurs(u"t", CouleursStyleUne(clRed, fcsFont), u"class=\"c\""));
    // The property is appended to what the string already holds, and clNone leaves it untouched.
    String css = u"x;";
    ProprieteCouleur(css, u"color", clNone);
    EXPECT_EQ(u"x;", css);
    ProprieteCouleur(css, u"outline-color", clYellow);
    EXPECT_EQ(u"x;outline-color: Yellow;", css);
}

// A TColor holds red in its low byte, so the bytes come out reversed: 0x123456 has red 0x56, green
// 0x34 and blue 0x12 and gives "#563412". Colours with a known name are written by that name.
TEST(KtHTMLUtilsTextes, CouleurHtml) {
    struct Cas {
        TColor couleur;
        const char16_t* attendu;
    } cas[] = {
        {clNone, u"white"},
        {clRed, u"Red"},
        {clBlack, u"Black"},
        {clWhite, u"White"},
        {clAqua, u"Aqua"},
        {TColor(0x123456), u"#563412"},
        {TColor(0x000001), u"#010000"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(String(c.attendu), CouleurHtml(c.couleur)) << U8(c.attendu);
    }
    // A system colour is written as the colour the scheme gives it.
    EXPECT_EQ(CouleurHtml(TColor(ColorToRGB(clBtnFace))), CouleurHtml(clBtnFace));
    // Lower-case "white" is the answer for clNone, while clWhite gives "White"; this shows that a
    // system colour is not taken for a missing one.
    EXPECT_NE(u"white", CouleurHtml(clBtnFace));
}

// The result tells whether the text was understood; when it was not, the output receives the
// default. Empty text counts as understood and gives black.
TEST(KtHTMLUtilsTextes, LireCouleur) {
    const TColor defaut = TColor(0x010203);
    // Components keep their low byte (300 gives 44, 256 gives 0) and lose their sign (-1 gives 1);
    // missing ones are 0 and extra ones are ignored. Hex digits are padded on the left, not
    // doubled as in CSS: "#FFF" is read as 000FFF, that is red 0, green 0x0F, blue 0xFF. Plain
    // digits are decimal, in red-green-blue order: "255" is 0x0000FF, blue.
    struct Cas {
        const char16_t* texte;
        bool lu;
        TColor attendu;
    } cas[] = {
        {u"rgb(300, 20, 5)", true, TColor(RGB(44, 20, 5))},
        {u"#00FF00", true, clLime},
        {u"x0000FF", true, clBlue},
        {u"hsl(0, 100%, 50%)", true, clRed},
        {u"hsl(120,100,25)", true, clGreen},
        {u"(1,2,3)", false, defaut},
        {u"ab(1,2,3)", false, defaut},
        {u"xyz(1,2,3)", false, defaut},
        {u"rgb(1)", true, TColor(RGB(1, 0, 0))},
        {u"rgb()", true, TColor(0)},
        {u"rgb(1,2,3,4)", true, TColor(RGB(1, 2, 3))},
        {u"rgba(10,20,30,0.5)", true, TColor(RGB(10, 20, 30))},
        {u"color: rgb(-1,2,3)", true, TColor(RGB(1, 2, 3))},
        {u"rgb(99999999999,0,256)", true, TColor(RGB(255, 0, 0))},
        {u"", true, clBlack},
        {u"Red", true, clRed},
        {u"claBlue", true, clBlue},
        {u"NAVY", true, clNavy},
        {u"#FFF", true, TColor(0xFF0F00)},
        {u"255", true, clBlue},
        {u"rouge", false, defaut},
        {u"#12345G", false, defaut},
    };
    for (const auto& c : cas) {
        // A value that no row expects, so an output left unwritten fails the comparison.
        TColor lue = 77;
        EXPECT_EQ(c.lu, LireCouleur(c.texte, lue, defaut)) << U8(c.texte);
        EXPECT_EQ(c.attendu, lue) << U8(c.texte);
    }
    // What CouleurHtml writes, LireCouleur reads back.
    for (const TColor c : {clRed, clBlack, TColor(0x123456), clMoneyGreen, clSkyBlue, clTeal}) {
        TColor lue = 0;
        EXPECT_TRUE(LireCouleur(CouleurHtml(c), lue, clNone));
        EXPECT_EQ(c, lue) << U8(CouleurHtml(c));
    }
}

// Covers the four-sided border arrays, then the colours and underline of links.
TEST(KtHTMLUtilsTextes, BordsEtLiens) {
    TBorderPixels pixels{};
    TBorderColors couleurs{};
    TBorderStyles styles{};
    InitBordersPixels(pixels, 2, 2, 2, 2);
    InitBordersCouleurs(couleurs, clRed, clRed, clRed, clRed);
    InitBordersStyles(styles, psDash, psDash, psDash, psDash);
    EXPECT_TRUE(BordersEgaux(pixels, couleurs, styles));
    EXPECT_FALSE(BordersVides(pixels));
    // Changes one side in one array at a time: a difference in width, colour or style on any
    // single side must be enough to make the borders unequal.
    for (int cote = 0; cote < 4; ++cote) {
        auto p = pixels;
        p[cote] = 3;
        auto c = couleurs;
        c[cote] = clBlue;
        auto s = styles;
        s[cote] = psSolid;
        EXPECT_FALSE(BordersEgaux(p, couleurs, styles)) << cote;
        EXPECT_FALSE(BordersEgaux(pixels, c, styles)) << cote;
        EXPECT_FALSE(BordersEgaux(pixels, couleurs, s)) << cote;
        // One side one pixel wide is enough for the borders not to be empty.
        TBorderPixels un{};
        un[cote] = 1;
        EXPECT_FALSE(BordersVides(un)) << cote;
    }
    // Four different widths tie the argument order, left, top, right, bottom, to the index
    // constants used to read them back.
    InitBordersPixels(pixels, 1, 2, 3, 4);
    EXPECT_EQ((TBorderPixels{1, 2, 3, 4}),
              (TBorderPixels{pixels[bLeft], pixels[bTop], pixels[bRight], pixels[bBottom]}));
    EXPECT_TRUE(BordersVides(TBorderPixels{}));
    // The overload for a rectangle uses the same side order, so its result can go straight to
    // StyleMarges.
    TRect r;
    InitBordersPixels(r, 1, 2, 3, 4);
    EXPECT_EQ(u"margin: 2px 3px 4px 1px;", StyleMarges(r, false));

    EXPECT_TRUE(LireCouleurBords(u"red", couleurs, clBlue));
    EXPECT_EQ((TBorderColors{clRed, clRed, clRed, clRed}), couleurs);
    // On failure the default is still written to all four sides, replacing the previous red.
    EXPECT_FALSE(LireCouleurBords(u"rouge", couleurs, clBlue));
    EXPECT_EQ((TBorderColors{clBlue, clBlue, clBlue, clBlue}), couleurs);

    EXPECT_EQ(utDefault, TypeUrlDeClasse(u"default"));
    EXPECT_EQ(utRollOver, TypeUrlDeClasse(u"over"));
    EXPECT_EQ(utDefaultClair, TypeUrlDeClasse(u"clair"));
    // The class name is compared with its case, and an unknown or empty name falls back to
    // utDefault.
    EXPECT_EQ(utDefault, TypeUrlDeClasse(u"Over"));
    EXPECT_EQ(utDefault, TypeUrlDeClasse(u""));
    // Roll-over takes the underline away and the other two types add it; the remaining styles,
    // bold or italic, are kept.
    struct CasLien {
        TypeUrlType type;
        TFontStyles avant, apres;
        TColor couleur;
    } liens[] = {
        {utRollOver, {fsUnderline, fsBold}, {fsBold}, TColor(0xD25314)},
        {utRollOver, {}, {}, TColor(0xD25314)},
        {utDefault, {fsItalic}, {fsItalic, fsUnderline}, TColor(0xD25314)},
        {utDefaultClair, {}, {fsUnderline}, TColor(0xFFFD74)},
    };
    for (const auto& c : liens) {
        // StyleLien changes the set in place, so each case works on a copy.
        TFontStyles s = c.avant;
        TColor couleur = clNone;
        StyleLien(c.type, s, couleur);
        EXPECT_EQ(c.apres, s) << int(c.type);
        EXPECT_EQ(c.couleur, couleur) << int(c.type);
    }
}

TEST(KtHTMLUtilsTextes, EchappementEtSautsDeLigne) {
    // Both functions replace the ampersand, the angle brackets and the double quote; the
    // apostrophe stays as it is.
    EXPECT_EQ(u"a&amp;b&lt;c&gt;d&quot;e'", EchapperHtml(u"a&b<c>d\"e'"));
    EXPECT_EQ(u"a&amp;b&lt;c&gt;d&quot;e'", EchapperTitre(u"a&b<c>d\"e'"));
    // Only the CR LF pair becomes a line break here; a lone CR or LF stays in the text. The tags
    // that are added must not be escaped along with the text.
    EXPECT_EQ(u"a<br />b\rc\nd&lt;<br />", TexteVersHtml(u"a\r\nb\rc\nd<\r\n"));
    // In this variant every LF is a break and every CR disappears, so "b\rc" closes up to "bc".
    EXPECT_EQ(u"a<br />bc<br />d&amp;", TexteVersHtmlLF(u"a\r\nb\rc\nd&"));
    EXPECT_EQ(u"", TexteVersHtml(u""));
}

// The mark is a fixed prefix followed by a number in brackets. Empty text is not marked at all.
TEST(KtHTMLUtilsTextes, MarqueHtml) {
    EXPECT_EQ(u"", MarquerHtml(u"", 5));
    EXPECT_EQ(u"<korvahtml!>[0]x", MarquerHtml(u"x", 0));
    EXPECT_EQ(u"<korvahtml!>[12]<b>x</b>", MarquerHtml(u"<b>x</b>", 12));
    // The prefix alone is enough, but it must be complete, at the very start and in the same case.
    EXPECT_TRUE(EstMarqueHtml(u"<korvahtml!>"));
    EXPECT_TRUE(EstMarqueHtml(MarquerHtml(u"x", 3)));
    EXPECT_FALSE(EstMarqueHtml(u"<KORVAHTML!>x"));
    EXPECT_FALSE(EstMarqueHtml(u" <korvahtml!>x"));
    EXPECT_FALSE(EstMarqueHtml(u"<korvahtml"));
    // The third argument of RetirerMarqueHtml, 9 here, is the size returned when the brackets are
    // missing, hold 0 or hold no number; a negative size is kept. Brackets count only right after
    // the prefix, so "abc[5]" is plain text. If the bracket is never closed, the text comes back
    // whole, prefix included.
    struct Cas {
        const char16_t* texte;
        const char16_t* attendu;
        int taille;
    } cas[] = {
        {u"<korvahtml!>[12]abc", u"abc", 12},
        {u"<korvahtml!>[0]abc", u"abc", 9},
        {u"<korvahtml!>[-3]abc", u"abc", -3},
        {u"<korvahtml!>[xx]abc", u"abc", 9},
        {u"<korvahtml!>[]abc", u"abc", 9},
        {u"<korvahtml!>[7]", u"", 7},
        {u"<korvahtml!>abc[5]", u"abc[5]", 9},
        {u"<korvahtml!>", u"", 9},
        {u"<korvahtml!>[12abc", u"<korvahtml!>[12abc", 9},
        {u"<korvahtml!>[", u"<korvahtml!>[", 9},
        {u"texte simple", u"texte simple", 9},
    };
    for (const auto& c : cas) {
        int taille = -100;
        EXPECT_EQ(String(c.attendu), RetirerMarqueHtml(c.texte, taille, 9)) << U8(c.texte);
        EXPECT_EQ(c.taille, taille) << U8(c.texte);
    }
    // A text marked with 0 takes the size given at removal, here 11.
    int taille = 0;
    EXPECT_EQ(u"<p>un</p>", RetirerMarqueHtml(MarquerHtml(u"<p>un</p>", 0), taille, 11));
    EXPECT_EQ(11, taille);
}

// Tags are removed, references decoded and outer blanks trimmed. Angle brackets that form no tag
// stay, as in "x < y". The tag name is compared with its case: "<Br />" is removed but leaves no
// blank.
TEST(KtHTMLUtilsTextes, NettoyeursDeTexte) {
    struct Cas {
        const char16_t* html;
        const char16_t* texte;
    } cas[] = {
        {u"<b>gras</b> texte", u"gras texte"},
        {u"a<br />bcdefghij", u"a bcdefghij"},
        // At least seven characters after the tag keep its blank.
        {u"a<br />bcdefgh", u"a bcdefgh"},
        {u"a<br />bcdefg", u"abcdefg"},
        {u"<p>x</p>", u"x"},
        {u"un<ul><li>deux</li></ul>trois quatre", u"un deux  trois quatre"},
        {u"a<Br />bcdefghij", u"abcdefghij"},
        {u"&amp;lt; &eacute;", u"&lt; \u00e9"},
        {u"a&nbsp;b", u"a b"},
        {u"  <i>x</i>  ", u"x"},
        {u"x < y", u"x < y"},
        {u"x > y", u"x > y"},
        {u"", u""},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(String(c.texte), HtmlVersTexte(c.html)) << U8(c.html);
    }
    // The names listed are the tags that leave the replacement text behind. The characters counted
    // after <x> include the tag that follows, which is how "b<yy>cdefghijk" passes the test of
    // seven.
    EXPECT_EQ(u"a|b|c", RetirerBalises(u"a<x>b<yy>cdefghijk", {u"x", u"yy"}, u"|").substr(0, 5));
    // A bare "&" stays itself; a reference next to it is still decoded.
    EXPECT_EQ(u"A & B", HtmlVersTexte(u"A & B"));
    EXPECT_EQ(u"A && <B>", HtmlVersTexte(u"A && &lt;B&gt;"));
    // Decoding is done once: the "&D;" it produces is not read again as a reference.
    EXPECT_EQ(u"R&D;", HtmlVersTexte(u"R&amp;D;"));

    // Runs of blanks shrink to one and the ends are trimmed; a tab is not treated as a blank.
    EXPECT_EQ(u"", ReduireEspaces(u""));
    EXPECT_EQ(u"a b c", ReduireEspaces(u"  a   b c  "));
    EXPECT_EQ(u"a\tb", ReduireEspaces(u"a\tb"));
    // When blanks are not kept, they are reduced after the characters are removed: "a - b" without
    // its dash is "a  b", which then becomes "a b".
    struct CasRetrait {
        const char16_t* texte;
        const char16_t* jeu;
        bool garderEspaces;
        const char16_t* attendu;
    } retraits[] = {
        {u"a-b--c", u"-", true, u"abc"}, {u"a  b   c", u"", false, u"a b c"},
        {u"a  b", u"", true, u"a  b"},   {u"a - b", u"-", false, u"a b"},
        {u"xyz", u"xyz", false, u""},
    };
    for (const auto& c : retraits) {
        String t = c.texte;
        RetirerCaracteres(t, c.jeu, c.garderEspaces);
        EXPECT_EQ(String(c.attendu), t) << U8(c.texte);
    }
}

TEST(KtHTMLUtilsTextes, BalisesDePoliceDIcones) {
    // A size of 0 and an empty title write nothing, and clNone in the next call leaves out the
    // colour. The black outline attribute is there in both.
    EXPECT_EQ(u"<tessfont tessdtrclr=\"Black\" tesscode=\"\uF00C\" style=\"color: Red; \" />",
              BaliseTessFontCode(u'\uF00C', clRed, u"", 0, u""));
    EXPECT_EQ(u"<tessfont title=\"a&quot;b\" tessdtrclr=\"Black\" tesscode=\"\uF00C\" "
              u"style=\"font-size: 12pt;x: y;\" />",
              BaliseTessFontCode(u'\uF00C', clNone, u"a\"b", 12, u"x: y;"));

    TypeInfoChar plein;
    plein.CreateFull(u'\uF007', fsCheckAll, taAlignBottom, fcRed, efsNormal);
    // The fields are set after CreateFull so that the expected text depends on these values and
    // not on what that call put there.
    plein.FontColor = clNone;
    plein.BkgColor = clYellow;
    plein.DetourageForce = true;
    // Without an outline colour there is no tessdtrclr, while the forced outline still writes
    // tessdtrfr.
    plein.DetourageColor = clNone;
    plein.AvecRondBlancDessous = true;
    TypeFullFrameSuperpositionInfoChar cadre;
    cadre.CreateFFBasic(u'F', rPetit, fcBlue);
    cadre.Detoure = true;
    plein.FullFrameSuperpositionInfo.push_back(cadre);
    // The frame's attributes come before the glyph's own code, and the style closes the list.
    // BaliseTessFont then puts the same list inside a tag, followed by its extra attribute.
    EXPECT_EQ(u"tessdtrfr tessblcds tesssup=\"fsCheckAll\" tesssupclr=\"fcRed\" fftesscode=\"F\" "
              u"fftessratio=\"rPetit\" fftessclr=\"fcBlue\" fftessdtr tesscode=\"\uF007\" "
              u"style=\"vertical-align: bottom;background-color: Yellow;\"",
              AttributsTessFont(plein, u"", 0, u""));
    EXPECT_EQ(u"<tessfont tessdtrfr tessblcds tesssup=\"fsCheckAll\" tesssupclr=\"fcRed\" "
              u"fftesscode=\"F\" fftessratio=\"rPetit\" fftessclr=\"fcBlue\" fftessdtr "
              u"tesscode=\"\uF007\" style=\"vertical-align: bottom;background-color: Yellow;\" "
              u"id=\"g\"/>",
              BaliseTessFont(plein, u"", 0, u"", u"id=\"g\""));

    // A superposed text replaces the sign's name; first members and an unset frame glyph are
    // left out.
    TypeInfoChar texte;
    texte.CreateFullSupText(u'\uF007', u"12", taVerticalCenter, fcNone, efsNormal);
    texte.DetourageColor = clNone;
    texte.BkgColor = clNone;
    texte.FontColor = TColor(0x123456);
    TypeFullFrameSuperpositionInfoChar vide;
    // A zero code means no frame glyph, so none of the fftess attributes is written.
    vide.FFFCodeChar = 0;
    vide.Ratio = rGrand;
    texte.FullFrameSuperpositionInfo.push_back(vide);
    EXPECT_EQ(u"tesssuptxt=\"12\" tesscode=\"\uF007\" style=\"color: #563412; vertical-align: "
              u"center;\"",
              AttributsTessFont(texte, u"", 0, u""));
    // With top alignment and no colour nothing is left to put in the style, yet the attribute is
    // still written, empty.
    TypeInfoChar haut;
    haut.CreateFull(u'\uF007', fsNone, taAlignTop, fcNone, efsNormal);
    haut.DetourageColor = clNone;
    haut.FontColor = clNone;
    cadre.Ratio = rGrand;
    cadre.TessFontColor = fcNone;
    cadre.Detoure = false;
    haut.FullFrameSuperpositionInfo.push_back(cadre);
    EXPECT_EQ(u"fftesscode=\"F\" tesscode=\"\uF007\" style=\"\"",
              AttributsTessFont(haut, u"", 0, u""));
}

// What the builders write, the attribute decoder reads back.
TEST_F(KtHTMLUtilsImages, LeDecodeurRelitLaBaliseImgBase64) {
    TPngImage png;
    {
        TBitmap source(30, 7);
        source.Canvas()->Brush()->SetColor(clTeal);
        source.Canvas()->FillRect(TRect(0, 0, 30, 7));
        png.Assign(&source);
    }
    const String tag = BaliseImgBase64(&png, 0, TRect(1, 2, 3, 4), u"Un \"titre\" & <b>", u"i7");
    // Guards the pointer arithmetic below, which takes these first characters for granted.
    ASSERT_TRUE(std::u16string_view(tag).starts_with(u"<img "));
    TDocumentHtmlBase doc;
    THtmlInLine* img = doc.AddInlineChild(hiImg);
    // The decoder receives a start and an end pointer: the start skips the 4 characters of "<img",
    // and the end lies just past the closing bracket.
    KtHtmlDecodage::DecodeTagAttributes(img, tag.c_str() + 4, tag.c_str() + tag.size());
    // Fatal on purpose, since the next lines read through this pointer.
    ASSERT_NE(nullptr, img->InlineRare().FWicImg);
    // Width and height differ, so swapping them would be noticed.
    EXPECT_EQ(30, img->InlineRare().FWicImg->Width());
    EXPECT_EQ(7, img->InlineRare().FWicImg->Height());
    EXPECT_EQ(u"i7", img->StyleRare().FId);
    // The title is kept as written, escaped.
    EXPECT_EQ(u"Un &quot;titre&quot; &amp; &lt;b&gt;", img->StyleRare().FTitle);
    // The margins were written in CSS order and must come back to the left, top, right, bottom
    // they started from.
    EXPECT_EQ(
        (TBorderPixels{1, 2, 3, 4}),
        (TBorderPixels{img->StyleRare().FMarginPixels[bLeft], img->StyleRare().FMarginPixels[bTop],
                       img->StyleRare().FMarginPixels[bRight],
                       img->StyleRare().FMarginPixels[bBottom]}));
}

TEST(KtHTMLUtilsTextes, LeDecodeurRelitLaBaliseDePoliceDIcones) {
    TypeInfoChar info;
    info.CreateFull(u'\uF007', fsCheckAll, taAlignBottom, fcOrange, efsNormal);
    info.DetourageForce = true;
    // With a colour set, the outline is written as tessdtrclr beside the tessdtrfr flag, so both
    // fields can be checked below.
    info.DetourageColor = clRed;
    info.AvecRondBlancDessous = true;
    TypeFullFrameSuperpositionInfoChar cadre;
    cadre.CreateFFBasic(u'\uF0C8', rMoyen, fcLightBlue);
    cadre.Detoure = true;
    info.FullFrameSuperpositionInfo.push_back(cadre);
    const String tag = BaliseTessFont(info, u"", 0, u"", u"");
    ASSERT_TRUE(std::u16string_view(tag).starts_with(u"<tessfont "));
    TDocumentHtmlBase doc;
    THtmlInLine* glyphe = doc.AddInlineChild(hiTessFont);
    // The 9 characters skipped are "<tessfont".
    KtHtmlDecodage::DecodeTagAttributes(glyphe, tag.c_str() + 9, tag.c_str() + tag.size());
    EXPECT_EQ(u'\uF007', glyphe->InlineRare().FTessCode);
    EXPECT_EQ(fsCheckAll, glyphe->InlineRare().FTessSuperPos);
    EXPECT_EQ(fcOrange, glyphe->InlineRare().FTessSupClr);
    EXPECT_TRUE(glyphe->InlineRare().FTessDetourForce);
    EXPECT_EQ(clRed, glyphe->InlineRare().FTessDetourColor);
    EXPECT_TRUE(glyphe->InlineRare().FTessFontRondBlancEnDessous);
    EXPECT_EQ(u'\uF0C8', glyphe->InlineRare().FFullFrmTessCode);
    EXPECT_EQ(fcLightBlue, glyphe->InlineRare().FFullFrmTessClr);
    EXPECT_EQ(rMoyen, glyphe->InlineRare().FFullFrmTessRatio);
    EXPECT_TRUE(glyphe->InlineRare().FFullFrmDetour);
}

// Tags removed in one pass: what follows each tag, and the blank test on the seven characters
// after it, are those of the source, whatever was written in place of earlier tags.
TEST(KtHTMLUtilsTextes, BalisesRetireesEnUnePasse) {
    // In the first row the first tag has at least seven characters after it and is replaced, the
    // second has only six and leaves nothing; the "<k>" written as replacement is not removed in
    // turn. In "a<b<k>cdefghij" the tag runs from the first "<" to the next ">", so its name is
    // not k and no replacement appears. An unclosed "<" stays in the text.
    struct Cas {
        const char16_t* Html;
        const char16_t* Remplacement;
        const char16_t* Texte;
    };
    const Cas cas[] = {
        {u"<k>abcdefg<k>abcdef", u"<k>", u"<k>abcdefgabcdef"},
        {u"a<k><k>bcdefgh", u"--", u"a----bcdefgh"},
        {u"a<b<k>cdefghij", u"|", u"acdefghij"},
        {u"<k>x<", u"|", u"x<"},
        {u"<x>y<z", u"|", u"y<z"},
        {u"a<>b", u"|", u"ab"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(String(c.Texte), RetirerBalises(c.Html, {u"k"}, c.Remplacement))
            << String(c.Html).size();
    }
    // 20000 tags in 80000 characters. The list of names is empty, so no tag leaves the blank given
    // as replacement and only the letters remain.
    String beaucoup;
    for (int i = 0; i < 20000; ++i)
        beaucoup += u"<i>a";
    EXPECT_EQ(String(20000, u'a'), RetirerBalises(beaucoup, {}, u" "));
}
