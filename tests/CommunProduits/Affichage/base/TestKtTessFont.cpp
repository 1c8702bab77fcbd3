/*
 * Installs the glyph font from the program's resource, then renders glyph descriptions as PNG
 * images, HTML img tags and bitmaps, and checks them by pixel, through PIL and against reference
 * images. The fixture holds the installed font for the length of each test, since the rendering
 * depends on it. A TypeInfoChar describes the glyph; the image functions return a new object that
 * the caller owns, or null when there is nothing to draw. One test withdraws the font resource,
 * which the whole process shares, and has to register the real bytes again before it ends.
 */
#include "CommunProduits/Affichage/base/KtTessFont.h"

#include "CommunProduits/Affichage/base/KtDrawTessFont.h"
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/rtl/Objets.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Polices.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/ComparaisonImages.h"
#include "tests/support/ImagesEssai.h"
#include "tests/support/Outils.h"

#include <QByteArray>
#include <QImage>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class RenduTessFont : public ::testing::Test {
protected:
    // The application comes first and the font second; TearDown undoes them in the opposite order.
    void SetUp() override {
        FApplication = Creer<TApplication>(nullptr);
        // Installed for the test only: the process's fonts are as found afterwards.
        FPolice = InstallerPoliceTessFont();
        ASSERT_NE(FPolice, nullptr);
    }
    void TearDown() override {
        // TearDown also runs when the assertion in SetUp fails, and the handle is null then, hence
        // the test.
        if (FPolice) RemoveFontMemResourceEx(FPolice);
        FreeAndNil(FApplication);
    }
    TApplication* FApplication = nullptr;
    void* FPolice = nullptr;
};

TEST_F(RenduTessFont, PoliceInstalleeDepuisLaRessourceDuProgramme) {
    // Getting the same name back means that the family resolves to itself and not to a substitute.
    EXPECT_EQ(u"Tess-Font", plateforme::FamilleSubstituee(u"Tess-Font"));
    // The resource is the checked-in font file, byte for byte.
    TResourceStream flux(u"TessFont", RT_RCDATA);
    // The copy is taken with an explicit size, because font data contain zero bytes. It must be
    // made before the resource is withdrawn, as it is what gets registered again further down.
    const std::string octets(reinterpret_cast<const char*>(flux.Memory()),
                             static_cast<size_t>(flux.Size()));
    // EXPECT_TRUE on the comparison keeps a failure from printing two whole font files, as
    // EXPECT_EQ would.
    EXPECT_TRUE(octets ==
                essais::LireFichier(std::string(KT_DOSSIER_RESSOURCES) + "/polices/TessFont.ttf"));

    // No resource, or bytes that are no font: nothing installed.
    plateforme::RetirerRessource(u"TessFont", RT_RCDATA);
    EXPECT_EQ(nullptr, InstallerPoliceTessFont());
    essais::EnregistrerRessourceGardee(u"TessFont", std::string{1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(nullptr, InstallerPoliceTessFont());
    // Without this the SetUp of the next test would find the eight bogus bytes, get a null handle
    // and fail.
    essais::EnregistrerRessourceGardee(u"TessFont", octets);
    void* handle = InstallerPoliceTessFont();
    ASSERT_NE(nullptr, handle);
    // This removes the second installation only. The fixture's own handle is still active, which
    // is why the family still resolves on the next line.
    EXPECT_TRUE(RemoveFontMemResourceEx(handle));
    EXPECT_EQ(u"Tess-Font", plateforme::FamilleSubstituee(u"Tess-Font"));
}

TEST_F(RenduTessFont, DescriptionVideSansImage) {
    TypeInfoChar vide;
    EXPECT_EQ(nullptr, KtTessFont::GlypheEnPng(32, vide, true, clRed));
    // A string made of a single NUL counts as empty, so it gives null just like the default
    // description and not a blank image.
    vide.CreateBaseString(String(1, Char(0)), clRed, efsNormal);
    EXPECT_EQ(nullptr, KtTessFont::GlypheEnPng(32, vide, true, clRed));
}

// The PNG written to a file, read back by Python's PIL: its size, transparent corners and
// the ink colour in the middle.
TEST_F(RenduTessFont, GlypheEnPngLuParPil) {
    TypeInfoChar info;
    // The description has no colour of its own (clNone), so the clRed passed to GlypheEnPng is the
    // ink expected in the middle.
    info.CreateBasic(C_icon_bookmark, clNone, efsNormal, rNormal);
    const std::string dossier = essais::SousDossierEssai("glyphe-png");
    struct Cas {
        bool Transparent;
        const char* Fichier;
        const char* CoinAttendu;
    };
    // Both corners are white and differ only in alpha: 0 when transparent, 255 when opaque.
    for (const Cas c : {Cas{true, "transparent.png", "(255, 255, 255, 0)"},
                        Cas{false, "opaque.png", "(255, 255, 255, 255)"}}) {
        const std::unique_ptr<TKtPngImage> png(
            KtTessFont::GlypheEnPng(32, info, c.Transparent, clRed));
        ASSERT_NE(nullptr, png);
        EXPECT_LE(png->Width(), 32);
        EXPECT_GT(png->Width(), 10);
        png->SaveToFile(plateforme::DeUtf8(dossier + "/" + c.Fichier));
        // The size seen from C++ is written into the script, so PIL must read the same one: a 24
        // by 32 image gives "assert (w, h) == (24, 32), im.size". The file is opened by its bare
        // name, relative to the folder passed to ExecuterPython.
        const std::string script = std::string("from PIL import Image\n") + "im = Image.open(\"" +
                                   c.Fichier + "\").convert(\"RGBA\")\n" +
                                   "w, h = im.size\n"
                                   "assert (w, h) == (" +
                                   std::to_string(png->Width()) + ", " +
                                   std::to_string(png->Height()) + R"(), im.size
assert 10 < w <= 32 and h >= 20, im.size
for p in [(0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)]:
    assert im.getpixel(p) == )" + c.CoinAttendu +
                                   R"(, (p, im.getpixel(p))
r, g, b, a = im.getpixel((w // 2, h // 3))
assert a == 255 and r > 200 and g < 60 and b < 60, (r, g, b, a)
)";
        EXPECT_TRUE(essais::ExecuterPython(dossier, script)) << c.Fichier;
    }
}

// The img tag carries the transparent PNG as Base64 data.
TEST_F(RenduTessFont, GlypheEnHtml) {
    TypeInfoChar vide;
    // An empty description gives an empty string, not an img tag without data.
    EXPECT_EQ(String(), KtTessFont::GlypheEnHtml(24, vide, clRed));

    TypeInfoChar info;
    info.CreateBasic(C_icon_bookmark, clNone, efsNormal, rNormal);
    const std::string balise = plateforme::EnUtf8(KtTessFont::GlypheEnHtml(24, info, clRed));
    const std::string prefixe = "src=\"data:image/png;base64,";
    const size_t debut = balise.find(prefixe);
    // Searching backwards from position 0 can only match at the very start, so this is a
    // starts-with test.
    ASSERT_EQ(0u, balise.rfind("<img ", 0)) << balise;
    ASSERT_NE(std::string::npos, debut) << balise;
    // The search starts after the prefix because the prefix contains the quote that opens src. Its
    // length is 27, so a search from debut would stop at debut + 4 instead of at the closing
    // quote.
    const size_t fin = balise.find('"', debut + prefixe.size());
    ASSERT_NE(std::string::npos, fin);
    const QByteArray png = QByteArray::fromBase64(QByteArray::fromStdString(
        balise.substr(debut + prefixe.size(), fin - debut - prefixe.size())));
    QImage image;
    ASSERT_TRUE(image.loadFromData(png, "PNG"));
    // The tag must carry the same size as a PNG rendered directly with the same height and colour,
    // and with transparency on.
    const std::unique_ptr<TKtPngImage> attendue(KtTessFont::GlypheEnPng(24, info, true, clRed));
    EXPECT_EQ(attendue->Width(), image.width());
    EXPECT_EQ(attendue->Height(), image.height());
    EXPECT_EQ(0, qAlpha(image.pixel(0, 0)));
    const QRgb milieu = image.pixel(image.width() / 2, image.height() / 3);
    EXPECT_EQ(255, qAlpha(milieu));
    EXPECT_GT(qRed(milieu), 200);
    EXPECT_LT(qGreen(milieu), 60);
}

// Three glyphs against golden images (KT_ECRIRE_REFERENCES=1 rewrites them).
TEST_F(RenduTessFont, TroisGlyphesCommeLesReferences) {
    struct Cas {
        const char* Nom;
        TypeInfoChar Info;
    };
    Cas cas[3] = {{"maison", {}}, {"editeur", {}}, {"signet-coche", {}}};
    cas[0].Info.CreateBasic(C_icon_home, clBlack, efsNormal, rNormal);
    cas[1].Info.CreateBasic(C_icon_editeur, clNavy, efsNormal, rNormal);
    cas[2].Info.CreateFull(C_icon_bookmark, fsCheckAll, taAlignBottom, fcNone, efsNormal);
    // CreateFull takes no font colour and leaves clNone, so black has to be set after the call;
    // set before, it would be lost.
    cas[2].Info.FontColor = clBlack;
    for (const Cas& c : cas) {
        const std::unique_ptr<TBitmap> b(KtDrawTessFont::GlypheEnBitmap(c.Info, 40, clWhite));
        ASSERT_NE(nullptr, b);
        EXPECT_TRUE(b->Transparent());
        // Compared as drawn, the white background kept.
        b->SetTransparent(false);
        // RGB32 drops the alpha channel, so the comparison bears on the colours alone.
        const QImage image = b->ImageRendu().convertToFormat(QImage::Format_RGB32);
        // Glyph edges may differ by a few shades between FreeType builds.
        EXPECT_TRUE(essais::ImageCommeReference(
            image, std::string("CommunProduits/Affichage/base/references/") + c.Nom + ".png",
            {48, 12}))
            << c.Nom;
    }
}

} // namespace
