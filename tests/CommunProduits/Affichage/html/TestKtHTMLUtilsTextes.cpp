#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/rtl/Objets.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImagesPng.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

using namespace KtHTMLUtils;

namespace {

std::string U8(const String& s) {
    return plateforme::EnUtf8(s);
}

class KtHTMLUtilsImages : public ::testing::Test {
protected:
    void SetUp() override { app_ = Creer<TApplication>(nullptr); }
    void TearDown() override { FreeAndNil(app_); }
    TApplication* app_ = nullptr;
};

// The Base64 between the data-URI prefix and the closing quote of a tag.
std::vector<uint8_t> DonneesDuTag(const String& ATag, const String& APrefixe) {
    const size_t debut = ATag.find(APrefixe);
    EXPECT_NE(String::npos, debut) << U8(ATag);
    if (debut == String::npos) {
        return {};
    }
    const size_t fin = ATag.find(u'"', debut);
    std::vector<uint8_t> octets;
    EXPECT_TRUE(plateforme::DecoderBase64(
        std::u16string_view(ATag).substr(debut + APrefixe.size(), fin - debut - APrefixe.size()),
        octets));
    return octets;
}

} // namespace

TEST(KtHTMLUtilsTextes, StyleMarges) {
    struct Cas {
        TRect r;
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

TEST(KtHTMLUtilsTextes, BaliseImgEcritSesPartiesDansLOrdre) {
    struct Cas {
        const char16_t* base64;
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

TEST_F(KtHTMLUtilsImages, BaliseImgBase64VidePourAucuneImageOuUneImageVide) {
    EXPECT_EQ(u"", BaliseImgBase64(nullptr, 0, TRect(), u"t", u"i"));
    TBitmap vide;
    EXPECT_EQ(u"", BaliseImgBase64(&vide, 4, TRect(), u"t", u"i"));
    TBitmap plate(5, 0);
    EXPECT_EQ(u"", BaliseImgBase64(&plate, 4, TRect(), u"", u""));
}

TEST_F(KtHTMLUtilsImages, BaliseImgBase64PorteLesOctetsDeLImageEnLignesDe76) {
    TPngImage png;
    {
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
    const String donnees = tag.substr(debut, tag.rfind(u'"') - debut);
    ASSERT_GT(donnees.size(), 76u * 2);
    size_t ligne = 0;
    for (size_t i = 0; i < donnees.size(); ++i) {
        if (donnees[i] == u'\r') {
            ASSERT_EQ(76u, ligne) << i;
            ASSERT_EQ(u'\n', donnees[i + 1]);
            ++i;
            ligne = 0;
        } else {
            ASSERT_NE(u'\n', donnees[i]);
            ++ligne;
        }
    }
    EXPECT_GT(ligne, 0u);
    EXPECT_LE(ligne, 76u);
}

TEST_F(KtHTMLUtilsImages, BaliseImgBase64DUneImageAgrandieEcritSaTailleDeConception) {
    if (essais::AvecEcrans("144")) {
        return;
    }
    static std::string octets;
    {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(qRgb(1, 2, 3));
        QByteArray b;
        QBuffer tampon(&b);
        tampon.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&tampon, "PNG"));
        octets = b.toStdString();
    }
    plateforme::EnregistrerRessource(u"ESSAIBALISE16", RT_RCDATA,
                                     reinterpret_cast<const uint8_t*>(octets.data()),
                                     octets.size());
    std::unique_ptr<TKtPngImage> image(KtPNGImage::ChargerPngRessource(u"ESSAIBALISE16"));
    ASSERT_TRUE(image->Upscaled());
    ASSERT_EQ(24, image->Width());
    const std::vector<uint8_t> lus =
        DonneesDuTag(BaliseImgBase64(image.get(), 0, TRect(), u"", u""), u"data:image/png;base64,");
    TPngImage relue;
    TMemoryStream flux;
    flux.WriteBuffer(lus.data(), int64_t(lus.size()));
    flux.SetPosition(0);
    relue.LoadFromStream(&flux);
    EXPECT_EQ(16, relue.Width());
    EXPECT_EQ(16, relue.Height());
}
