/*
 * Checks how a horizontal strip of button states is cut into one picture per state, how the
 * placeholder strip is drawn, and how a table of state pictures is filled at 96 and 144 dpi.
 * Helpers build strips whose pixel values encode their own column and row, so a wrong offset shows
 * up as a wrong colour or alpha. Some strips are drawn directly in memory, others are encoded as
 * PNG by Qt and loaded back to obtain a given colour type. Each test then reads the resulting
 * picture through its scanlines.
 */
#include "CommunProduits/Affichage/base/KtGestionPngImage.h"
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Objets.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Couleurs.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/ImagesEssai.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Scanlines hold three bytes per pixel in blue, green, red order, whereas TColor keeps red in its
// low byte, hence the reversal. Bytes 200, 5, 2 give 0xC80502.
TColor Couleur(TKtPngImage& AImage, int32_t X, int32_t Y) {
    const uint8_t* p = AImage.Scanline(Y) + 3 * X;
    return TColor(p[2] | (p[1] << 8) | (p[0] << 16));
}

// A strip whose pixel (x, y) tells its column's state k = x / 16 (the last 4 columns hold
// 99): red = k, green = y, blue = 200; alpha = 10 + 40 k.
std::unique_ptr<TKtPngImage> Bande(int32_t ALargeur = 100, int32_t AHauteur = 4) {
    auto bande = std::make_unique<TKtPngImage>();
    bande->SetNomRessource(u"BANDE");
    bande->SetSize(ALargeur, AHauteur);
    bande->CreateAlpha();
    for (int32_t y = 0; y < AHauteur; ++y) {
        uint8_t* p = bande->Scanline(y);
        uint8_t* a = bande->AlphaScanline(y);
        for (int32_t x = 0; x < ALargeur; ++x) {
            const int32_t k = x / 16 < 6 ? x / 16 : 99;
            p[3 * x] = 200, p[3 * x + 1] = uint8_t(y), p[3 * x + 2] = uint8_t(k);
            // The modulo keeps the value within a byte for the leftover columns: 99 % 6 is 3, so
            // their alpha is 130. The highest value is 210, for state 5.
            a[x] = uint8_t(10 + 40 * (k % 6));
        }
    }
    return bande;
}

// Goes through an encoded PNG so that the colour type comes from the loaded stream and not from
// SetSize or CreateAlpha. Callers assert that type before relying on it, since the encoder decides
// it from the QImage format.
std::unique_ptr<TKtPngImage> DepuisQt(const QImage& AImage) {
    const std::string octets = essais::OctetsImage(AImage, "PNG");
    TBytesStream flux(TBytes(octets.begin(), octets.end()));
    auto png = std::make_unique<TKtPngImage>();
    png->LoadFromStream(&flux);
    return png;
}

// Gives each test its own TApplication, created before the body and freed after it.
class GestionPngImage : public ::testing::Test {
protected:
    void SetUp() override { app_ = Creer<TApplication>(nullptr); }
    void TearDown() override { FreeAndNil(app_); }
    TApplication* app_ = nullptr;
};

TEST_F(GestionPngImage, ChaqueEtatEstSaColonneDeLaBandeAvecSonAlpha) {
    auto bande = Bande();
    for (int32_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        TKtPngImage etat;
        TGestionPngImage::CopierGraphicEtatDepuisGraphicComplet(&etat, bande.get(), k, 6);
        // 100 div 6: the four rightmost columns belong to no state.
        ASSERT_EQ(16, etat.Width());
        ASSERT_EQ(4, etat.Height());
        ASSERT_TRUE(etat.HasAlpha());
        EXPECT_EQ(COLOR_RGBALPHA, etat.ColorType());
        EXPECT_EQ(u"BANDE", etat.NomRessource());
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 16; ++x) {
                // Red equal to k proves that the copy started at column 16 * k; green equal to y
                // proves that the rows kept their order.
                ASSERT_EQ(TColor(k | (y << 8) | (200 << 16)), Couleur(etat, x, y)) << x << "," << y;
                ASSERT_EQ(10 + 40 * k, etat.AlphaScanline(y)[x]) << x << "," << y;
            }
    }
}

TEST_F(GestionPngImage, UnSeulEtatOuUneBandeSansAlpha) {
    auto bande = Bande();
    TKtPngImage entier;
    // With a count of 1 the state is the whole strip, including the columns that a cut into six
    // drops; column 99 therefore keeps its red of 99.
    TGestionPngImage::CopierGraphicEtatDepuisGraphicComplet(&entier, bande.get(), 0, 1);
    EXPECT_EQ(100, entier.Width());
    EXPECT_EQ(TColor(99 | (200 << 16)), Couleur(entier, 99, 0));

    // An RGB strip gives RGB states, and no name.
    QImage rgb(60, 2, QImage::Format_RGB32);
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 2; ++y)
            rgb.setPixel(x, y, qRgb(x, 0, 0));
    auto bandeRgb = DepuisQt(rgb);
    ASSERT_EQ(COLOR_RGB, bandeRgb->ColorType());
    TKtPngImage etat;
    // Each state is 60 / 3 = 20 wide, so position 2 covers columns 40 to 59. Red holds the source
    // column, which makes the two ends read 40 and 59.
    TGestionPngImage::CopierGraphicEtatDepuisGraphicComplet(&etat, bandeRgb.get(), 2, 3);
    ASSERT_EQ(20, etat.Width());
    EXPECT_FALSE(etat.HasAlpha());
    EXPECT_EQ(TColor(40), Couleur(etat, 0, 1));
    EXPECT_EQ(TColor(59), Couleur(etat, 19, 0));
}

// Greyscale and palette strips, a strip narrower than its states and a position outside
// the strip leave the state picture as it was.
TEST_F(GestionPngImage, BandesNonPrisesEnCharge) {
    QImage gris(60, 2, QImage::Format_Grayscale8);
    gris.fill(128);
    QImage palette(60, 2, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(1, 2, 3), qRgb(4, 5, 6)});
    palette.fill(1);
    auto bandeGris = DepuisQt(gris);
    auto bandePalette = DepuisQt(palette);
    ASSERT_EQ(COLOR_GRAYSCALE, bandeGris->ColorType());
    ASSERT_EQ(COLOR_PALETTE, bandePalette->ColorType());
    auto etroite = Bande(5, 2);
    auto bande = Bande();
    // The table borrows the pictures; the unique_ptrs above own them and outlive the loop.
    // "etroite" gives 5 / 6 = 0 columns per state, "apres" is the first position past the last
    // state, and "aucun" would divide by zero if the count were not checked first.
    const struct {
        const char* Nom;
        TKtPngImage* Bande;
        int32_t Position, Nombre;
    } cas[] = {{"gris", bandeGris.get(), 0, 3},  {"palette", bandePalette.get(), 0, 3},
               {"etroite", etroite.get(), 0, 6}, {"apres", bande.get(), 6, 6},
               {"avant", bande.get(), -1, 6},    {"aucun", bande.get(), 0, 0}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        TKtPngImage etat;
        // A 3 x 3 size matches none of the strips' states, so finding it again after the call
        // shows that the target was not resized.
        etat.SetSize(3, 3);
        TGestionPngImage::CopierGraphicEtatDepuisGraphicComplet(&etat, c.Bande, c.Position,
                                                                c.Nombre);
        EXPECT_EQ(3, etat.Width());
        EXPECT_EQ(3, etat.Height());
    }
}

// Squares of 16 from the left, in the listed colours, crossed by their two diagonals in
// black; cut into six states it gives one crossed square per state.
TEST_F(GestionPngImage, BandeDErreur) {
    TKtPngImage png;
    TGestionPngImage::GenericPngLoadFromRessError(&png, 16);
    ASSERT_EQ(96, png.Width());
    ASSERT_EQ(16, png.Height());
    // TColor values have blue in the high byte: 0x00008B is a dark red, not a blue.
    const TColor couleurs[6] = {0xC0DCC0, 0xC0C0C0, 0xF0CAA6, 0x00008B, 0x2FFFAD, 0x7280FA};
    for (int32_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        TKtPngImage etat;
        TGestionPngImage::CopierGraphicEtatDepuisGraphicComplet(&etat, &png, k, 6);
        ASSERT_EQ(16, etat.Width());
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x) {
                const bool diagonale = x == y;
                // The line runs from (16, 0) to (0, 16), both just outside the square, so its
                // pixels satisfy x + y == 16 and not 15; column 0 holds none of them.
                const bool antidiagonale = x + y == 16;
                const TColor attendue = diagonale || antidiagonale ? clBlack : couleurs[k];
                // The anti-diagonal's ends are where the line's rounding may fall.
                if (antidiagonale && (x < 2 || x > 14)) continue;
                // Pixels touching a diagonal are not checked, as line rounding may blacken them.
                // Those further away must have the plain background colour.
                if (!diagonale && !antidiagonale &&
                    (std::abs(x - y) == 1 || std::abs(x + y - 16) == 1))
                    continue;
                ASSERT_EQ(attendue, Couleur(etat, x, y)) << x << "," << y;
            }
    }
    // A null target must be accepted; the test passes this step simply by returning from the call.
    TGestionPngImage::GenericPngLoadFromRessError(nullptr, 16);
}

TEST_F(GestionPngImage, EtatMisAJourUneSeuleFoisParResolution) {
    if (essais::AvecEcrans("96")) return;
    auto bande = Bande(96, 16);
    // Value initialisation sets every slot to null, which the checks on untouched slots and the
    // final deletes depend on.
    TGraphicsEtats etats{};
    TGestionPngImage::AddOrUpdateState(etats, bande.get(), FBITI_Down, 6);
    ASSERT_NE(nullptr, etats[FBITI_Down]);
    EXPECT_EQ(nullptr, etats[FBITI_Normal]);
    TKtPngImage* etat = etats[FBITI_Down];
    EXPECT_EQ(16, etat->Width());
    EXPECT_EQ(16, etat->Height());
    // The enumerator serves both as slot index and as position in the strip, so red must equal it;
    // green is the row, 5.
    EXPECT_EQ(TColor(FBITI_Down | (5 << 8) | (200 << 16)), Couleur(*etat, 7, 5));
    // Marked: a second call at the same resolution must keep the slot as it is.
    etat->Scanline(0)[0] = 77;
    // The mark replaced a blue byte of 200, so cutting the state again would bring 200 back even
    // if the same object were reused.
    TGestionPngImage::AddOrUpdateState(etats, bande.get(), FBITI_Down, 6);
    EXPECT_EQ(etat, etats[FBITI_Down]);
    EXPECT_EQ(77, etat->Scanline(0)[0]);
    // No strip: nothing.
    TGestionPngImage::AddOrUpdateState(etats, nullptr, FBITI_Normal, 6);
    EXPECT_EQ(nullptr, etats[FBITI_Normal]);
    // The table holds raw pointers that the test must delete; deleting the slots still null has no
    // effect.
    for (TKtPngImage* e : etats)
        delete e;
}

TEST_F(GestionPngImage, EtatAgrandiA144Dpi) {
    if (essais::AvecEcrans("144")) return;
    auto bande = Bande(96, 16);
    TGraphicsEtats etats{};
    TGestionPngImage::AddOrUpdateState(etats, bande.get(), FBITI_MouseOn, 6);
    TKtPngImage* etat = etats[FBITI_MouseOn];
    ASSERT_NE(nullptr, etat);
    // 16 pixels at 96 dpi become 16 * 144 / 96 = 24.
    EXPECT_EQ(24, etat->Width());
    EXPECT_EQ(24, etat->Height());
    // A uniform column stays that colour once enlarged; its alpha follows.
    EXPECT_EQ(FBITI_MouseOn, Couleur(*etat, 12, 0) & 0xFF);
    ASSERT_TRUE(etat->HasAlpha());
    EXPECT_EQ(10 + 40 * FBITI_MouseOn, etat->AlphaScanline(12)[12]);
    // The kept picture is 24 wide while the strip's states are 16, so this also checks that the
    // size difference alone does not cause the slot to be rebuilt.
    etat->Scanline(0)[0] = 77;
    TGestionPngImage::AddOrUpdateState(etats, bande.get(), FBITI_MouseOn, 6);
    EXPECT_EQ(77, etat->Scanline(0)[0]);
    for (TKtPngImage* e : etats)
        delete e;
}

} // namespace
