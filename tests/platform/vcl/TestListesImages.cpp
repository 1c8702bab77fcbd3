// The image list: pictures added whole or cut from a strip, their transparency from a mask
// or a colour, drawn onto a canvas (greyed when disabled), read back, copied and removed.

#include "platform/vcl/ListesImages.h"

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Images.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// A picture of two halves: left ALeft, right ARight.
void Peindre(TBitmap& AImage, int32_t ALargeur, int32_t AHauteur, TColor AGauche, TColor ADroite) {
    AImage.SetPixelFormat(pf24bit);
    AImage.SetSize(ALargeur, AHauteur);
    AImage.Canvas()->Brush()->SetColor(AGauche);
    AImage.Canvas()->FillRect({0, 0, ALargeur / 2, AHauteur});
    AImage.Canvas()->Brush()->SetColor(ADroite);
    AImage.Canvas()->FillRect({ALargeur / 2, 0, ALargeur, AHauteur});
}

QRgb Pixel(TBitmap& AImage, int X, int Y) {
    return AImage.ImageQt().pixel(X, Y);
}

TEST(ListesImages, TransparencyFromAColourOrAMaskAndDrawingOntoACanvas) {
    plateforme::CreerApplicationQt();
    TImageList liste(nullptr, 8, 4);
    int changements = 0;
    liste.OnChange = [&](TObject*) { ++changements; };
    TBitmap image;
    Peindre(image, 8, 4, clRed, clLime);
    TBitmap masque;
    Peindre(masque, 8, 4, clBlack, clWhite);
    EXPECT_EQ(liste.AddMasked(&image, clLime), 0);
    EXPECT_EQ(liste.Add(&image, &masque), 1);
    EXPECT_EQ(liste.AddMasked(&image, clNone), 2);
    EXPECT_EQ(liste.Count(), 3);
    EXPECT_EQ(changements, 3);
    struct Cas {
        int32_t Index;
        bool Actif;
        QRgb Gauche, Droite;
    };
    const QRgb fond = qRgb(0, 0, 255);
    const int gris = qGray(qRgb(255, 0, 0));
    const Cas cas[] = {
        {0, true, qRgb(255, 0, 0), fond},
        {1, true, qRgb(255, 0, 0), fond},
        {2, true, qRgb(255, 0, 0), qRgb(0, 255, 0)},
        // Disabled: grey at half strength over the background.
        {0, false, qRgb(gris / 2, gris / 2, (gris + 255) / 2), fond},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Index);
        TBitmap cible;
        cible.SetPixelFormat(pf24bit);
        cible.SetSize(20, 10);
        cible.Canvas()->Brush()->SetColor(clBlue);
        cible.Canvas()->FillRect({0, 0, 20, 10});
        liste.Draw(cible.Canvas(), 5, 3, c.Index, c.Actif);
        EXPECT_EQ(Pixel(cible, 4, 4) & 0xFFFFFF, fond & 0xFFFFFF);
        const QRgb g = Pixel(cible, 6, 4), d = Pixel(cible, 11, 4);
        EXPECT_NEAR(qRed(g), qRed(c.Gauche), 2);
        EXPECT_NEAR(qGreen(g), qGreen(c.Gauche), 2);
        EXPECT_NEAR(qBlue(g), qBlue(c.Gauche), 2);
        EXPECT_EQ(d & 0xFFFFFF, c.Droite & 0xFFFFFF);
        EXPECT_EQ(Pixel(cible, 13, 4) & 0xFFFFFF, fond & 0xFFFFFF);
    }
    // An index outside draws nothing and reads nothing.
    TBitmap lue;
    EXPECT_FALSE(liste.GetBitmap(3, &lue));
    ASSERT_TRUE(liste.GetBitmap(0, &lue));
    EXPECT_EQ(lue.Width(), 8);
    EXPECT_EQ(lue.Height(), 4);
    EXPECT_EQ(qAlpha(lue.ImageQt().pixel(6, 0)), 0);
    EXPECT_EQ(qAlpha(lue.ImageQt().pixel(1, 0)), 255);
}

TEST(ListesImages, AStripIsCutAndTheListIsCopiedDeletedAndResized) {
    plateforme::CreerApplicationQt();
    TImageList liste(nullptr, 4, 4);
    TBitmap bande;
    // Three pictures side by side: red, red and green, green.
    Peindre(bande, 12, 4, clRed, clLime);
    EXPECT_EQ(liste.AddMasked(&bande, clNone), 0);
    EXPECT_EQ(liste.Count(), 3);
    TBitmap lue;
    ASSERT_TRUE(liste.GetBitmap(2, &lue));
    EXPECT_EQ(lue.ImageQt().pixel(0, 0) & 0xFFFFFF, qRgb(0, 255, 0) & 0xFFFFFF);
    // A copy keeps the pictures and the size; the source can change after.
    TImageList copie(nullptr);
    copie.Assign(&liste);
    EXPECT_EQ(copie.Width(), 4);
    EXPECT_EQ(copie.Count(), 3);
    liste.Delete(0);
    EXPECT_EQ(liste.Count(), 2);
    EXPECT_EQ(copie.Count(), 3);
    EXPECT_THROW(liste.Delete(2), EListError);
    EXPECT_EQ(copie.AddImages(&liste), 3);
    EXPECT_EQ(copie.Count(), 5);
    // A new size empties the list.
    copie.SetSize(16, 16);
    EXPECT_EQ(copie.Count(), 0);
    EXPECT_EQ(copie.Add(nullptr, nullptr), -1);
    EXPECT_EQ(copie.ColorDepth(), cd32Bit);
}

} // namespace
