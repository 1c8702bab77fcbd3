// A custom control painted through TCanvas on its windowed peer, at the screen's resolution:
// designed at 96 pixels per inch and scaled as a form is, at 96 and at 120 (the latter in a
// child process made with a 120 DPI screen). Checked on the primitives a recording canvas
// logs, on pixels, and against a small reference image.

#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/EcransVirtuels.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/ComparaisonImages.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/Essais.h"
#include "tests/support/FenetrePeinteEssai.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <cmath>
#include <string>
#include <vector>

namespace {

int32_t MulDiv(int32_t ANombre, int32_t ANumerateur, int32_t ADenominateur) {
    return int32_t(std::lround(double(ANombre) * ANumerateur / ADenominateur));
}

constexpr TColor kFond = 0xF0F0F0;

// A control of ours as paint code of the screens writes it: sizes designed at 96 DPI, scaled by the
// screen's pixels per inch.
struct TPastille {
    int32_t Ppp = 96;
    int32_t Echelle(int32_t AValeur) const { return MulDiv(AValeur, Ppp, 96); }
    int32_t Largeur() const { return Echelle(120); }
    int32_t Hauteur() const { return Echelle(48); }
    TRect Bouton() const { return {Echelle(8), Echelle(8), Echelle(40), Echelle(40)}; }
    TRect Rond() const { return {Echelle(48), Echelle(10), Echelle(76), Echelle(38)}; }
    TPoint Texte() const { return {Echelle(82), Echelle(16)}; }

    void Peindre(TCanvas& C, const TRect& AClient) const {
        C.Brush()->SetColor(kFond);
        C.FillRect(AClient);
        C.Brush()->SetColor(clNavy);
        C.FrameRect(AClient);
        C.Brush()->SetColor(clTeal);
        C.FillRect(Bouton());
        C.Pen()->SetColor(clBlack);
        C.Brush()->SetColor(clRed);
        C.Ellipse(Rond());
        C.Font()->SetName(u"Liberation Sans");
        C.Font()->SetHeight(-Echelle(11));
        C.Font()->SetColor(clBlack);
        C.SetBkMode(TRANSPARENT);
        C.TextOut(Texte().X, Texte().Y, u"Oui");
    }
};

TPastille PastilleDeLEcran() {
    plateforme::CreerApplicationQt();
    return TPastille{plateforme::PixelsParPouceEcran(0)};
}

QRgb Rgb(TColor AColor) {
    return qRgb(AColor & 0xFF, (AColor >> 8) & 0xFF, (AColor >> 16) & 0xFF);
}

// The pixels the GDI rules give: edges excluded on the right and bottom, the frame one pixel
// wide, the ellipse filled inside its pen, the text dark only inside its extent.
void VerifierPixels(const TPastille& APastille, const QImage& AImage) {
    ASSERT_EQ(APastille.Largeur(), AImage.width());
    ASSERT_EQ(APastille.Hauteur(), AImage.height());
    const int32_t l = APastille.Largeur();
    const int32_t h = APastille.Hauteur();
    EXPECT_EQ(Rgb(clNavy), AImage.pixel(0, 0));
    EXPECT_EQ(Rgb(clNavy), AImage.pixel(l - 1, h - 1));
    EXPECT_EQ(Rgb(kFond), AImage.pixel(1, 1));
    EXPECT_EQ(Rgb(kFond), AImage.pixel(l - 2, h - 2));
    const TRect b = APastille.Bouton();
    EXPECT_EQ(Rgb(clTeal), AImage.pixel(b.Left, b.Top));
    EXPECT_EQ(Rgb(clTeal), AImage.pixel(b.Right - 1, b.Bottom - 1));
    EXPECT_EQ(Rgb(kFond), AImage.pixel(b.Right, b.Bottom - 1));
    EXPECT_EQ(Rgb(kFond), AImage.pixel(b.Right - 1, b.Bottom));
    const TRect r = APastille.Rond();
    const int32_t cx = (r.Left + r.Right) / 2;
    const int32_t cy = (r.Top + r.Bottom) / 2;
    EXPECT_EQ(Rgb(clRed), AImage.pixel(cx, cy));
    EXPECT_EQ(Rgb(clBlack), AImage.pixel(r.Left, cy));
    EXPECT_EQ(Rgb(kFond), AImage.pixel(r.Left - 1, cy));
    EXPECT_EQ(Rgb(kFond), AImage.pixel(r.Left, r.Top));
    // Dark pixels of the text only in its box, and some in it.
    TCanevasQt mesure;
    mesure.Font()->SetName(u"Liberation Sans");
    mesure.Font()->SetHeight(-APastille.Echelle(11));
    const TSize etendue = mesure.TextExtent(u"Oui");
    const TPoint t = APastille.Texte();
    int32_t dedans = 0;
    int32_t dehors = 0;
    for (int32_t y = 1; y < h - 1; ++y)
        for (int32_t x = r.Right + 1; x < l - 1; ++x) {
            if (qGray(AImage.pixel(x, y)) > 128) continue;
            const bool dansLaBoite =
                x >= t.X && x < t.X + etendue.cx && y >= t.Y && y < t.Y + etendue.cy;
            ++(dansLaBoite ? dedans : dehors);
        }
    EXPECT_GT(dedans, APastille.Echelle(20));
    EXPECT_EQ(0, dehors);
}

// What the control must draw at each resolution, written out rather than computed by the
// control's own scaling.
struct TAttendu {
    int32_t Ppp;
    const char* Reference;
    std::vector<int64_t> Client;
    std::vector<int64_t> Bouton;
    std::vector<int64_t> Rond;
    std::vector<int64_t> Texte;
    int32_t HauteurPolice;
};

void VerifierPastille(const TAttendu& AAttendu) {
    const TPastille pastille = PastilleDeLEcran();
    ASSERT_EQ(AAttendu.Ppp, pastille.Ppp);
    std::vector<essais::TPrimitive> journal;
    essais::TFenetrePeinteEssai fenetre(pastille.Largeur(), pastille.Hauteur(),
                                        [&pastille, &journal](TCanvas& C, const TRect& AClient) {
                                            // The paint code draws on the recording canvas, which
                                            // passes every call on.
                                            essais::TCanevasEnregistreur enregistreur(&C);
                                            pastille.Peindre(enregistreur, AClient);
                                            journal = enregistreur.Primitives();
                                        });
    const QImage image = fenetre.Rendre();
    EXPECT_EQ(1, fenetre.Peintures());

    std::vector<std::string> noms;
    for (const auto& p : journal)
        noms.push_back(p.Nom);
    ASSERT_EQ((std::vector<std::string>{"FillRect", "FrameRect", "FillRect", "Ellipse", "SetBkMode",
                                        "TextOut"}),
              noms);
    EXPECT_EQ(AAttendu.Client, journal[0].Arguments);
    EXPECT_EQ(kFond, journal[0].Etat.CouleurPinceau);
    EXPECT_EQ(AAttendu.Client, journal[1].Arguments);
    EXPECT_EQ(clNavy, journal[1].Etat.CouleurPinceau);
    EXPECT_EQ(AAttendu.Bouton, journal[2].Arguments);
    EXPECT_EQ(AAttendu.Rond, journal[3].Arguments);
    EXPECT_EQ(clRed, journal[3].Etat.CouleurPinceau);
    EXPECT_EQ(clBlack, journal[3].Etat.CouleurStylo);
    EXPECT_EQ(AAttendu.Texte, journal[5].Arguments);
    EXPECT_EQ(u"Oui", journal[5].Texte);
    EXPECT_EQ(AAttendu.HauteurPolice, journal[5].Etat.HauteurPolice);
    EXPECT_EQ(u"Liberation Sans", journal[5].Etat.Police);
    EXPECT_EQ(TRANSPARENT, journal[5].Etat.BkMode);

    VerifierPixels(pastille, image);
    // Text edges may differ by a few shades between FreeType builds.
    EXPECT_TRUE(essais::ImageCommeReference(image, AAttendu.Reference, {48, 12}));
    fenetre.Montrer(20, 20);
    essais::CapturerEcran(std::to_string(AAttendu.Ppp) + "ppp");
}

TEST(ControlePersonnalise, PeintA96PointsParPouce) {
    if (essais::AvecEcrans("96")) return;
    VerifierPastille({96,
                      "platform/vcl/images/pastille-96.png",
                      {0, 0, 120, 48},
                      {8, 8, 40, 40},
                      {48, 10, 76, 38},
                      {82, 16},
                      -11});
}

TEST(ControlePersonnalise, PeintA120PointsParPouce) {
    if (essais::AvecEcrans("120")) return;
    VerifierPastille({120,
                      "platform/vcl/images/pastille-120.png",
                      {0, 0, 150, 60},
                      {10, 10, 50, 50},
                      {60, 13, 95, 48},
                      {103, 20},
                      -14});
}

} // namespace
