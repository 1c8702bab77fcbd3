// The picture holder and the image control: a picture copies the graphic it is given,
// converts to a bitmap when asked, reads files by their extension and streams by their first
// bytes (and refuses the others with the French message, the former picture kept); the image
// control draws its picture as is, centred, stretched or fitted with its proportions, sizes
// itself with AutoSize, and gives its bitmap's canvas.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Flux.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/Illustrations.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/ImagesJpeg.h"
#include "platform/vcl/ImagesPng.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <memory>
#include <string>

namespace {

class Illustrations : public ::testing::Test {
protected:
    void SetUp() override { plateforme::CreerApplicationQt(); }
};

QRgb Rgb(TColor AColor) {
    return 0xFF000000u | plateforme::CouleurArgb(AColor);
}

// A bitmap of one colour.
std::unique_ptr<TBitmap> Bitmap(int32_t ALargeur, int32_t AHauteur, TColor ACouleur) {
    auto b = std::make_unique<TBitmap>(ALargeur, AHauteur);
    b->SetPixelFormat(pf24bit);
    b->Canvas()->Brush()->SetColor(ACouleur);
    b->Canvas()->FillRect({0, 0, ALargeur, AHauteur});
    return b;
}

TEST_F(Illustrations, APictureHoldsACopyOfAnyGraphicAndTellsOfChanges) {
    TPicture image;
    int32_t changements = 0;
    image.OnChange = [&](TObject*) { ++changements; };
    EXPECT_EQ(image.Graphic(), nullptr);
    EXPECT_EQ(image.Width(), 0);
    auto bitmap = Bitmap(12, 7, clRed);
    image.SetGraphic(bitmap.get());
    ASSERT_NE(image.Graphic(), nullptr);
    EXPECT_NE(image.Graphic(), bitmap.get()) << "a copy";
    EXPECT_EQ(image.Width(), 12);
    EXPECT_EQ(image.Height(), 7);
    EXPECT_EQ(changements, 1);
    // The held graphic's own changes come through.
    image.Graphic()->SetTransparent(true);
    EXPECT_EQ(changements, 2);
    // A PNG stays a PNG; Bitmap() converts it, keeping the picture.
    TPngImage png;
    png.Assign(bitmap.get());
    image.Assign(&png);
    EXPECT_NE(dynamic_cast<TPngImage*>(image.Graphic()), nullptr);
    TBitmap* converti = image.Bitmap();
    EXPECT_EQ(image.Graphic(), converti);
    EXPECT_EQ(converti->Width(), 12);
    EXPECT_EQ(converti->Canvas()->Pixel(3, 3), clRed);
    // From another picture, and emptied by null.
    TPicture autre;
    autre.Assign(&image);
    EXPECT_EQ(autre.Height(), 7);
    autre.Assign(nullptr);
    EXPECT_EQ(autre.Graphic(), nullptr);
}

TEST_F(Illustrations, FilesByExtensionAndStreamsByTheirFirstBytes) {
    auto bitmap = Bitmap(5, 4, clBlue);
    struct TCas {
        const char* Extension;
        std::unique_ptr<TGraphic> Graphique;
        TClass Classe;
    };
    auto png = std::make_unique<TPngImage>();
    png->Assign(bitmap.get());
    auto jpeg = std::make_unique<TJPEGImage>();
    jpeg->Assign(bitmap.get());
    auto bmp = std::make_unique<TBitmap>();
    bmp->Assign(bitmap.get());
    TCas cas[] = {
        {"PNG", std::move(png), TPngImage::ClassInfo()},
        {"jpeg", std::move(jpeg), TJPEGImage::ClassInfo()},
        {"bmp", std::move(bmp), TBitmap::ClassInfo()},
    };
    for (TCas& c : cas) {
        const String nom = plateforme::DeUtf8(essais::DossierEssai() + "/image." + c.Extension);
        c.Graphique->SaveToFile(nom);
        TPicture parFichier;
        parFichier.LoadFromFile(nom);
        ASSERT_NE(parFichier.Graphic(), nullptr);
        EXPECT_EQ(parFichier.Graphic()->ClassType(), c.Classe) << c.Extension;
        EXPECT_EQ(parFichier.Width(), 5);
        TBytesStream flux(c.Graphique->Bytes());
        TPicture parFlux;
        parFlux.LoadFromStream(&flux);
        ASSERT_NE(parFlux.Graphic(), nullptr);
        EXPECT_EQ(parFlux.Graphic()->ClassType(), c.Classe) << c.Extension;
        EXPECT_EQ(parFlux.Height(), 4);
    }
    TPicture image;
    image.SetGraphic(bitmap.get());
    try {
        image.LoadFromFile(plateforme::DeUtf8(essais::DossierEssai() + "/image.gif"));
        ADD_FAILURE() << "unknown extension accepted";
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message, u"Extension de fichier image inconnue (.gif)");
    }
    // Too short, or not a picture: refused, the picture kept.
    for (const TBytes& octets : {TBytes{}, TBytes{'B'}, TBytes{'G', 'I', 'F', '8', '9', 'a'}}) {
        TBytesStream flux(octets);
        try {
            image.LoadFromStream(&flux);
            ADD_FAILURE() << "not a picture accepted";
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(e.Message, u"Format de flux non supporté");
        }
        EXPECT_EQ(image.Width(), 5);
    }
}

// Where a 40 × 20 picture goes in a 100 × 50 control and in a 30 × 30 one.
TEST_F(Illustrations, TheImageDrawsItsPictureAsIsCentredStretchedOrProportional) {
    struct TCas {
        int32_t Largeur, Hauteur;
        bool Etirer, Centrer, Proportions;
        TRect Destination;
    };
    const TCas cas[] = {
        {100, 50, false, false, false, {0, 0, 40, 20}},
        {100, 50, false, true, false, {30, 15, 70, 35}},
        {100, 50, true, false, false, {0, 0, 100, 50}},
        {100, 50, true, false, true, {0, 0, 100, 50}},
        {100, 60, true, true, true, {0, 5, 100, 55}},
        {100, 50, false, false, true, {0, 0, 40, 20}},
        {30, 30, false, false, true, {0, 0, 30, 15}},
        {30, 30, false, true, true, {0, 7, 30, 22}},
    };
    auto bitmap = Bitmap(40, 20, clRed);
    for (const TCas& c : cas) {
        auto* surface = new TWinControl(nullptr);
        surface->SetBounds(0, 0, 120, 80);
        surface->SetColor(clWhite);
        auto* image = new TImage(nullptr);
        image->SetParent(surface);
        image->SetBounds(0, 0, c.Largeur, c.Hauteur);
        image->Picture()->SetGraphic(bitmap.get());
        image->SetStretch(c.Etirer);
        image->SetCenter(c.Centrer);
        image->SetProportional(c.Proportions);
        EXPECT_EQ(image->DestRect(), c.Destination)
            << c.Largeur << " " << c.Etirer << c.Centrer << c.Proportions;
        const QImage rendu = surface->Widget()->grab().toImage();
        const TRect& d = c.Destination;
        EXPECT_EQ(rendu.pixel(d.Left, d.Top), Rgb(clRed));
        EXPECT_EQ(rendu.pixel(d.Right - 1, d.Bottom - 1), Rgb(clRed));
        if (d.Right < c.Largeur) {
            EXPECT_EQ(rendu.pixel(d.Right, d.Top), Rgb(clWhite));
        }
        delete surface;
    }
}

TEST_F(Illustrations, AutoSizeFollowsThePictureAndTheCanvasIsTheBitmaps) {
    TImage image(nullptr);
    EXPECT_EQ(image.Width(), 105);
    image.SetAutoSize(true);
    auto bitmap = Bitmap(33, 22, clGreen);
    image.Picture()->SetGraphic(bitmap.get());
    EXPECT_EQ(image.Width(), 33);
    EXPECT_EQ(image.Height(), 22);
    // Transparent is the control's, passed to its graphic.
    image.SetTransparent(true);
    EXPECT_TRUE(image.Picture()->Graphic()->Transparent());
    // The canvas draws on the picture.
    image.Canvas()->Brush()->SetColor(clYellow);
    image.Canvas()->FillRect({0, 0, 5, 5});
    EXPECT_EQ(image.Picture()->Bitmap()->Canvas()->Pixel(2, 2), clYellow);

    // An empty image gets a bitmap of its size; a PNG has no canvas to give.
    TImage vide(nullptr);
    vide.SetBounds(0, 0, 16, 9);
    ASSERT_NE(vide.Canvas(), nullptr);
    EXPECT_EQ(vide.Picture()->Width(), 16);
    EXPECT_EQ(vide.Picture()->Height(), 9);
    TPngImage png;
    png.Assign(bitmap.get());
    vide.Picture()->SetGraphic(&png);
    try {
        vide.Canvas();
        ADD_FAILURE() << "a canvas over a PNG";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message, u"Ne peut modifier une image que si elle contient un bitmap");
    }
}

} // namespace
