/*
 * Checks how PNG pictures load from resources, scale with the screen, take a treatment and become
 * transparent bitmaps, then how WIC pictures are resized. The fixture creates the application and
 * registers a plain 16 pixel resource that the tests load by name; it stays 16 wide at 96 dpi and
 * becomes 24 at 144. With a treatment set, a clone is loaded from the treatment's resource, so
 * that resource must be registered before cloning.
 */
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "CommunProduits/Affichage/base/KtWicImage.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/rtl/Objets.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/ImagesJpeg.h"
#include "platform/vcl/ImagesWic.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/ImagesEssai.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A row holds three bytes per pixel, blue first, while TColor has red in its low byte. The test
// colour (10, 120, 230) is stored as 230, 120, 10 and comes back as 0xE6780A. X and Y are used as
// given and must lie inside the picture.
TColor Couleur(TPngImage& AImage, int32_t X, int32_t Y) {
    const uint8_t* p = AImage.Scanline(Y) + 3 * X;
    return TColor(p[2] | (p[1] << 8) | (p[0] << 16));
}

class PngImage : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        essais::EnregistrerRessourceGardee(u"ESSAI16",
                                           essais::OctetsImageUnie(16, qRgb(10, 120, 230)));
    }
    void TearDown() override { FreeAndNil(app_); }
    TApplication* app_ = nullptr;
};

// A missing, damaged or oversized picture gives the 20 x 20 red picture, never an error.
TEST_F(PngImage, RessourceAbsenteOuAbimeeDonneLImageRouge) {
    const std::string bon = essais::OctetsImageUnie(8, qRgb(0, 0, 0));
    // A PNG begins with its signature (8 bytes) and header chunk (25), so a cut at 40 leaves a
    // readable size but no pixel data.
    std::string tronque = bon.substr(0, 40);
    // A header announcing 100000 x 100000 pixels, before any pixel data.
    std::string geant = bon;
    // Width then height, big-endian: 0x000186A0 is 65536 + 34304 + 160 = 100000. They belong at
    // byte 16, after the signature (8), the chunk's length (4) and its type (4).
    const uint8_t taille[8] = {0, 1, 0x86, 0xA0, 0, 1, 0x86, 0xA0};
    geant.replace(16, 8, reinterpret_cast<const char*>(taille), 8);
    essais::EnregistrerRessourceGardee(u"TRONQUE", tronque);
    essais::EnregistrerRessourceGardee(u"GEANT", geant);
    essais::EnregistrerRessourceGardee(
        u"PASPNG", "ceci n'est pas une image, mais un texte assez long pour un en-tete");
    essais::EnregistrerRessourceGardee(u"VIDE", "");
    for (const Char* nom : {u"ABSENTE", u"TRONQUE", u"GEANT", u"PASPNG", u"VIDE"}) {
        SCOPED_TRACE(plateforme::EnUtf8(nom));
        std::unique_ptr<TKtPngImage> image(KtPNGImage::ChargerPngRessource(nom));
        ASSERT_NE(nullptr, image);
        ASSERT_EQ(20, image->Width());
        ASSERT_EQ(20, image->Height());
        // ASSERT stops at the first wrong pixel, where EXPECT could report 400 of them.
        for (int32_t y = 0; y < 20; ++y)
            for (int32_t x = 0; x < 20; ++x)
                ASSERT_EQ(clRed, Couleur(*image, x, y)) << x << "," << y;
    }
}

TEST_F(PngImage, ChargementA96DpiGardeLaTailleDeConception) {
    if (essais::AvecEcrans("96")) return;
    std::unique_ptr<TKtPngImage> image(KtPNGImage::ChargerPngRessource(u"ESSAI16"));
    EXPECT_EQ(16, image->Width());
    EXPECT_FALSE(image->Upscaled());
    // The counter is 1 after a load that enlarged nothing, so Upscaled, not the counter, tells
    // whether the picture grew.
    EXPECT_EQ(1, image->UpscaleCnt());
    EXPECT_EQ(u"ESSAI16", image->NomRessource());
    EXPECT_EQ(TColor(0xE6780A), Couleur(*image, 3, 3));
    // The loaders that raise for a missing resource.
    EXPECT_THROW(image->LoadFromResourceNameNoDPI(u"ABSENTE"), EResNotFound);
    // The loader's result belongs to the caller, so delete frees it should the call return instead
    // of raising.
    EXPECT_THROW(delete KtPNGImage::ChargerJpegRessource(u"ABSENTE"), EResNotFound);
    EXPECT_THROW(delete KtPNGImage::ChargerBitmapRessource(u"ABSENTE"), EResNotFound);
}

TEST_F(PngImage, ChargementA144DpiAgranditEtLesClonesGardentLeurTaille) {
    if (essais::AvecEcrans("144")) return;
    std::unique_ptr<TKtPngImage> image(KtPNGImage::ChargerPngRessource(u"ESSAI16"));
    EXPECT_EQ(24, image->Width());
    EXPECT_EQ(24, image->Height());
    EXPECT_TRUE(image->Upscaled());
    EXPECT_EQ(TColor(0xE6780A), Couleur(*image, 12, 12));
    // The clone goes back to the design size although its source is 24 wide.
    std::unique_ptr<TKtPngImage> petit(image->CloneNoDPI());
    EXPECT_EQ(16, petit->Width());
    std::unique_ptr<TKtPngImage> grand(image->CloneDPI());
    EXPECT_EQ(24, grand->Width());
    // Assign from another picture clears the name and the scaling state.
    TKtPngImage copie;
    copie.Assign(image.get());
    EXPECT_TRUE(copie.Upscaled());
    EXPECT_EQ(u"ESSAI16", copie.NomRessource());
    TBitmap bitmap(4, 4);
    copie.Assign(&bitmap);
    EXPECT_FALSE(copie.Upscaled());
    EXPECT_EQ(0, copie.UpscaleCnt());
    EXPECT_TRUE(copie.NomRessource().empty());
}

// A treatment that paints a green square in the top-left corner of what it is given, and
// records the canvas and the resolution its font had while it painted.
class TTraitementEssai : public TInterfacedObject, public virtual ITraitementImage {
    KT_CLASSE(TTraitementEssai, TInterfacedObject)
public:
    explicit TTraitementEssai(String ANom) : nom_(std::move(ANom)) {}
    void Appliquer(const TRect& ARect, TCanvas* ACanvas) override {
        zone = ARect;
        // Noted during the call, because ExecuterTraitementNoDPI puts the font's resolution back
        // before the test can look.
        dpiPolice = ACanvas->Font()->PixelsPerInch();
        ACanvas->Brush()->SetColor(clLime);
        // The right and bottom edges are excluded, so pixels 0 to 3 turn green: (1, 1) is painted,
        // while (6, 6) and (12, 12) keep the picture's colour.
        ACanvas->FillRect(TRect(ARect.Left, ARect.Top, ARect.Left + 4, ARect.Top + 4));
        ++appels;
    }
    String GetNomRessource() override { return nom_; }
    TRect zone;
    int32_t dpiPolice = 0;
    int32_t appels = 0;

private:
    String nom_;
};

} // namespace
KT_DEFINIR_CLASSE(TTraitementEssai, TInterfacedObject, ITraitementImage)
namespace {

// The treatment paints over the whole picture, at the screen's resolution or at 96 dpi with
// the font's resolution put back, and clones load from the treatment's own resource.
TEST_F(PngImage, TraitementAppliqueApresChargementEtSurLesClones) {
    if (essais::AvecEcrans("144")) return;
    essais::EnregistrerRessourceGardee(u"ESSAI_TRAITE",
                                       essais::OctetsImageUnie(8, qRgb(250, 250, 0)));
    std::unique_ptr<TKtPngImage> image(KtPNGImage::ChargerPngRessource(u"ESSAI16"));
    // The raw pointer serves to read the records. The test never frees it and uses it only while
    // image, which was given the treatment, is alive.
    TTraitementEssai* traitement = Creer<TTraitementEssai>(u"ESSAI_TRAITE");
    image->SetTraitement(traitement);
    const int32_t dpiAvant = image->Canvas()->Font()->PixelsPerInch();

    image->ExecuterTraitement();
    EXPECT_EQ(TRect(0, 0, 24, 24), traitement->zone);
    EXPECT_EQ(clLime, Couleur(*image, 1, 1));
    EXPECT_EQ(TColor(0xE6780A), Couleur(*image, 12, 12));

    image->ExecuterTraitementNoDPI();
    EXPECT_EQ(96, traitement->dpiPolice);
    EXPECT_EQ(dpiAvant, image->Canvas()->Font()->PixelsPerInch());

    // Clones come from the treatment's resource (8 px yellow), treated again.
    std::unique_ptr<TKtPngImage> petit(image->CloneNoDPI());
    EXPECT_EQ(8, petit->Width());
    EXPECT_EQ(TRect(0, 0, 8, 8), traitement->zone);
    EXPECT_EQ(96, traitement->dpiPolice);
    EXPECT_EQ(clLime, Couleur(*petit, 0, 0));
    EXPECT_EQ(TColor(0x00FAFA), Couleur(*petit, 6, 6));
    EXPECT_EQ(image->Traitement().Get(), petit->Traitement().Get());
    std::unique_ptr<TKtPngImage> grand(image->CloneDPI());
    // The treatment's resource is 8 wide, and 8 x 144 / 96 = 12.
    EXPECT_EQ(12, grand->Width());
    EXPECT_EQ(TRect(0, 0, 12, 12), traitement->zone);
    // One call each for ExecuterTraitement, ExecuterTraitementNoDPI, CloneNoDPI and CloneDPI; a
    // clone treated twice, or not at all, would change the count.
    EXPECT_EQ(4, traitement->appels);

    // Without a treatment the hooks do nothing.
    TKtPngImage nu;
    nu.ExecuterTraitement();
    nu.ExecuterTraitementNoDPI();
}

// The bitmap takes the picture's size, the transparent colour where the picture has none, and
// keeps that colour as its transparent one; a scaled-up picture is drawn from a fresh copy.
void VerifierBitmapTransparent(int32_t ACote) {
    std::unique_ptr<TKtPngImage> image(KtPNGImage::ChargerPngRessource(u"ESSAI16"));
    ASSERT_EQ(ACote, image->Width());
    TBitmap bitmap(3, 3);
    image->InitTransparentBitmap(&bitmap, clFuchsia);
    EXPECT_EQ(ACote, bitmap.Width());
    EXPECT_EQ(ACote, bitmap.Height());
    EXPECT_TRUE(bitmap.Transparent());
    EXPECT_EQ(clFuchsia, bitmap.TransparentColor());
    // Two opposite corners and the centre. The picture is opaque, so no fuchsia may show, and the
    // last pixel, 23 at 144 dpi, fails if the picture was drawn only 16 wide.
    for (const TPoint p :
         {TPoint(0, 0), TPoint(ACote / 2, ACote / 2), TPoint(ACote - 1, ACote - 1)})
        EXPECT_EQ(TColor(0xE6780A), bitmap.Canvas()->Pixel(p.X, p.Y)) << p.X << "," << p.Y;
}

TEST_F(PngImage, BitmapTransparentA96Dpi) {
    VerifierBitmapTransparent(16);
}

TEST_F(PngImage, BitmapTransparentA144DpiDepuisUneCopieAgrandie) {
    if (essais::AvecEcrans("144")) return;
    VerifierBitmapTransparent(24);
}

TEST(WicImage, TexteErreur) {
    const struct {
        uint32_t Code;
        const char* Nom;
    } cas[] = {{0x88982F04u, "WINCODEC_ERR_WRONGSTATE"},
               {0x88982F95u, "WINCODEC_ERR_INVALIDPROGRESSIVELEVEL"},
               {0x88982F60u, "WINCODEC_ERR_BADIMAGE"},
               {0x80004005u, "WINCODEC_ERR_GENERIC_ERROR"},
               {0x80070057u, "WINCODEC_ERR_INVALIDPARAMETER"},
               {0x80070216u, "WINCODEC_ERR_VALUEOVERFLOW"},
               {2200, "FACILITY_WINCODEC_ERR"},
               {8192, "WINCODEC_ERR_BASE"},
               {0x12345u, "Unknown WinCodec Error"}};
    // The table is unsigned because codes above 0x7FFFFFFF do not fit int32_t without narrowing;
    // the cast hands over the signed form. An unknown code still gives a whole sentence.
    for (const auto& c : cas)
        EXPECT_EQ("Erreur lors de l'utilisation de windowscodecs.dll (ERR " + std::string(c.Nom) +
                      ")",
                  plateforme::EnUtf8(KtWicImage::TexteErreurWic(int32_t(c.Code))));
}

TEST(WicImage, RedimensionnementEtSonRepli) {
    TWICImage image;
    EXPECT_FALSE(KtWicImage::RedimensionnerWic(&image, 10, 10, 2)); // empty
    EXPECT_FALSE(KtWicImage::RedimensionnerWic(nullptr, 10, 10, 2));
    QImage source(200, 100, QImage::Format_RGB32);
    source.fill(qRgb(0, 200, 0));
    image.SetHandle(source);
    // False also means that there was nothing to do, so it is not by itself a sign of failure.
    EXPECT_FALSE(KtWicImage::RedimensionnerWic(&image, 200, 100, 2)); // same size
    // Keeps the proportions: the smaller ratio of 100/200 and 100/100 is 0.5, so 200 x 100 becomes
    // 100 x 50.
    EXPECT_TRUE(KtWicImage::RedimensionnerDansCadre(&image, 100, 100, 3));
    EXPECT_EQ(100, image.Width());
    EXPECT_EQ(50, image.Height());
    EXPECT_EQ(qRgb(0, 200, 0), image.Handle().pixel(50, 25));
    // An unknown mode makes the scaler fail: the picture is stretched instead, answer false.
    EXPECT_FALSE(KtWicImage::RedimensionnerWic(&image, 30, 40, 9));
    EXPECT_EQ(30, image.Width());
    EXPECT_EQ(40, image.Height());
    // The alpha byte is forced to 0xFF, the value qRgb gives, so that only the colour is compared.
    EXPECT_EQ(qRgb(0, 200, 0), image.Handle().pixel(15, 20) | 0xFF000000u);
    // The width follows the height: 30 x 80 / 40 = 60.
    EXPECT_TRUE(KtWicImage::RedimensionnerEnHauteur(&image, 80, 1));
    EXPECT_EQ(60, image.Width());

    TBitmap bitmap(10, 10);
    TWICImage* wic = nullptr;
    // A side of 1 and the bitmap's own size are refused, and the pointer stays null.
    for (auto [l, h] : {std::pair{1, 10}, {10, 1}, {10, 10}}) {
        EXPECT_FALSE(KtWicImage::CreerWicDepuisGraphic(wic, &bitmap, l, h)) << l << "x" << h;
        EXPECT_EQ(nullptr, wic);
    }
    ASSERT_TRUE(KtWicImage::CreerWicDepuisGraphic(wic, &bitmap, 2, 2));
    // The size asked for does not resize: the picture has the bitmap's width of 10, not 2. The
    // caller owns it and must free it.
    EXPECT_EQ(10, wic->Width());
    delete wic;
}

} // namespace
