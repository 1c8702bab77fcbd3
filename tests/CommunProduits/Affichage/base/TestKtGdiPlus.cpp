#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtGdiPlus.h"
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "platform/rtl/Objets.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Images.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr TColor Blanc = 0xFFFFFF;

class DessinLisse : public ::testing::Test {
protected:
    void SetUp() override {
        if (!FApplication) {
            FApplication = Creer<TApplication>(nullptr);
        }
        Effacer();
    }
    void TearDown() override { FreeAndNil(FApplication); }
    void Effacer() {
        FImage.SetPixelFormat(pf32bit);
        FImage.SetSize(80, 50);
        C()->Brush()->SetColor(Blanc);
        C()->FillRect({0, 0, 80, 50});
    }
    TCanvas* C() { return FImage.Canvas(); }
    TColor Px(int x, int y) { return static_cast<TColor>(ColorToRGB(C()->Pixel(x, y))); }
    // How much black covers the pixel over white, 0 to 1.
    double Encre(int x, int y) { return (255 - GetGValue(ColorToRGB(Px(x, y)))) / 255.0; }
    TBitmap FImage;
    TApplication* FApplication = nullptr;
};

TEST(GdiPlus, CouleursEtStylos) {
    EXPECT_EQ(0xFF0000FFu, KtGdiPlus::CouleurGdiPlus(0xFF0000, 0)); // $BBGGRR to ARGB
    EXPECT_EQ(0x80123456u, KtGdiPlus::CouleurGdiPlus(0x563412, 128));
    EXPECT_EQ(0xFFFFFFFFu, KtGdiPlus::CouleurGdiPlus(clWindow, 0) | 0x00FFFFFFu);

    TPen stylo;
    stylo.SetWidth(3);
    stylo.SetColor(clRed);
    const struct {
        TPenStyle Vcl, Lisse;
    } styles[] = {{psSolid, psSolid},
                  {psDash, psDash},
                  {psDot, psDot},
                  {psDashDot, psDashDot},
                  {psDashDotDot, psDashDotDot},
                  {psUserStyle, psUserStyle},
                  {psClear, psSolid},
                  {psInsideFrame, psSolid},
                  {psAlternate, psSolid}};
    for (const auto& s : styles) {
        stylo.SetStyle(s.Vcl);
        const TStyloLisse l = KtGdiPlus::StyloGdiPlus(&stylo);
        EXPECT_EQ(s.Lisse, l.Style) << s.Vcl;
        EXPECT_EQ(3, l.Largeur);
        EXPECT_EQ(255, l.Alpha);
        EXPECT_EQ(clRed, l.Couleur);
    }
}

TEST_F(DessinLisse, RectangleInterieurEtPinceaux) {
    const int largeurs[][2] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}};
    for (const auto& l : largeurs) {
        C()->Pen()->SetWidth(l[0]);
        const int d = l[1];
        EXPECT_EQ((TRect{10 + d, 10 + d, 30 - d, 20 - d}),
                  KtGdiPlus::RectGdiPlusInterieur(C(), {10, 10, 30, 20}));
    }
    C()->Pen()->SetColor(clRed);
    C()->Brush()->SetColor(clBlue);
    const TPinceauLisse plein = KtGdiPlus::PinceauGdiPlus(C(), HachurePleine, 0);
    EXPECT_EQ(clBlue, plein.Couleur);
    EXPECT_EQ(255, plein.Alpha);
    EXPECT_EQ(HachurePleine, plein.Hachure);
    const TPinceauLisse hachure = KtGdiPlus::PinceauGdiPlus(C(), 21, 90);
    EXPECT_EQ(clRed, hachure.Couleur);
    EXPECT_EQ(clBlue, hachure.CouleurFond);
    EXPECT_EQ(90, hachure.Alpha);
    EXPECT_EQ(21, hachure.Hachure);
}

TEST_F(DessinLisse, FormesAuPinceauEtAuStyloDuCanevas) {
    auto g = KtGdiPlus::CreerGraphiquesGdiPlus(C());
    C()->Pen()->SetColor(clRed);
    C()->Pen()->SetWidth(2);
    C()->Brush()->SetColor(clBlue);
    KtGdiPlus::RectangleGdiPlus(*g, C(), {0, 0, 20, 20});
    // Pixel centres on integers: the fill covers pixels 0 to 19 and half of 20; the outline
    // of 2 on the inset rectangle covers pixel 1 whole.
    EXPECT_EQ(clRed, Px(1, 1));
    EXPECT_EQ(clRed, Px(19, 10));
    EXPECT_EQ(Blanc, Px(21, 21));
    EXPECT_EQ(clBlue, Px(10, 10));
    EXPECT_EQ(dpMoitie, g->DecalagePixels); // set back after the rectangle

    // A clear brush fills nothing; the device context comes back.
    C()->Brush()->SetStyle(bsClear);
    const int niveau = C()->SaveDC();
    KtGdiPlus::RemplirEllipseGdiPlus(*g, C(), {30, 0, 50, 20});
    EXPECT_EQ(Blanc, Px(40, 10));
    KtGdiPlus::TracerEllipseGdiPlus(*g, C(), {30, 0, 50, 20});
    EXPECT_EQ(clRed, Px(40, 1));
    EXPECT_EQ(Blanc, Px(40, 10));
    EXPECT_TRUE(C()->RestoreDC(niveau));

    // Three dots of 6 with gaps of 2 centred in (50, 20, 80, 30): from x 54.
    Effacer();
    KtGdiPlus::DessinerTroisPoints(C(), {50, 20, 80, 30}, 6, clGreen);
    for (int x : {57, 65, 73}) {
        EXPECT_EQ(clGreen, Px(x, 25)) << x;
    }
    for (int x : {52, 61, 69, 77}) {
        EXPECT_EQ(Blanc, Px(x, 25)) << x;
    }
}

TEST_F(DessinLisse, CapsuleEtRectangleArrondi) {
    C()->Pen()->SetStyle(psClear);
    C()->Brush()->SetColor(clBlue);
    KtGdiPlus::DessinerCapsuleGdiPlus(C(), {0, 0, 40, 20}, 0);
    EXPECT_EQ(clBlue, Px(20, 10));
    EXPECT_EQ(clBlue, Px(2, 10)); // round end reaches the side at mid-height
    EXPECT_EQ(Blanc, Px(0, 0));   // but not the corners
    EXPECT_EQ(Blanc, Px(39, 19));

    // Rounded rectangle with a thick pen: nested one-pixel outlines, the inside filled.
    C()->Pen()->SetStyle(psSolid);
    C()->Pen()->SetColor(clRed);
    C()->Pen()->SetWidth(3);
    KtGdiPlus::RectangleArrondiGdiPlus(C(), {40, 20, 80, 50}, 0, 10);
    // Three nested outlines give a red band of about three pixels along the top.
    int rouge = 0;
    for (int y = 20; y < 26; ++y) {
        rouge += GetRValue(ColorToRGB(Px(60, y))) > 0x80;
    }
    EXPECT_NEAR(3, rouge, 1);
    EXPECT_EQ(clBlue, Px(60, 26));
    EXPECT_EQ(Blanc, Px(40, 20));
    EXPECT_EQ(3, C()->Pen()->Width()); // the canvas pen keeps its width

    // Half-rounded, rounded at the top only: bottom corners square.
    Effacer();
    C()->Brush()->SetColor(clGreen);
    KtGdiPlus::RemplirRectangleDemiArrondiGdiPlus(C(), {0, 0, 30, 30}, 0, 10, 0);
    EXPECT_EQ(Blanc, Px(0, 0));
    EXPECT_EQ(Blanc, Px(28, 0));
    EXPECT_EQ(clGreen, Px(0, 28));
    EXPECT_EQ(clGreen, Px(28, 28));
}

// A pen as wide as a document may ask, around a rectangle far larger than the canvas: the
// outlines that pass wholly around the visible area are skipped, those past the middle are not
// drawn, and the canvas is covered all the same. Before, each of the million pixels of the pen
// gave two outlines.
TEST_F(DessinLisse, UnStyloDemesureAutourDuCanevasNeTraceQueLesContoursVisibles) {
    essais::TCanevasEnregistreur enregistreur(C());
    enregistreur.Pen()->SetStyle(psSolid);
    enregistreur.Pen()->SetColor(clRed);
    enregistreur.Brush()->SetStyle(bsClear);
    constexpr int kLargeur = 1 << 20;
    const struct {
        TRect R;
        int Pen;
    } cas[] = {
        {{-kLargeur / 2, -kLargeur / 2, 80 + kLargeur / 2, 50 + kLargeur / 2}, kLargeur},
        {{-kLargeur, -10, 90, 60}, kLargeur},
        {{20, 10, 60, 40}, kLargeur},
    };
    for (const auto& c : cas) {
        Effacer();
        enregistreur.Vider();
        enregistreur.Pen()->SetWidth(c.Pen);
        KtGdiPlus::RectangleArrondiGdiPlus(&enregistreur, c.R, 0, 10);
        const auto noms = enregistreur.Noms();
        const auto traces = std::count(noms.begin(), noms.end(), "TracerCheminLisse");
        // One outline per pixel from the visible area's farthest edge inward, both ways.
        EXPECT_LE(traces, 2 * (80 + 50 + 10 + 2) + 1) << c.R.Left << " " << c.R.Right;
        const TRect plein{std::max(c.R.Left, 0), std::max(c.R.Top, 0), std::min(c.R.Right, 80),
                          std::min(c.R.Bottom, 50)};
        for (const TPoint p :
             {plein.TopLeft(), plein.CenterPoint(), TPoint{plein.Right - 1, plein.Bottom - 1}})
            EXPECT_GT(GetRValue(ColorToRGB(Px(p.X, p.Y))), 0x80) << p.X << "," << p.Y;
        EXPECT_LT(GetGValue(ColorToRGB(Px(plein.CenterPoint().X, plein.CenterPoint().Y))), 0x80);
    }
}

// Check boxes and switches as the controls size them: 16 and 13 pixels at 96 dpi.
void VerifierCasesEtInterrupteurs(TCanvas* C, const std::function<TColor(int, int)>& Px,
                                  const std::function<double(int, int)>& Encre,
                                  const std::function<void()>& Effacer) {
    auto g = KtGdiPlus::CreerGraphiquesGdiPlus(C);
    const int cote = KtControlsUtils::DpiEcran(16);
    const int w = std::max(2, int(std::nearbyint(cote * 0.1)));
    const int m = std::max(2, int(std::nearbyint(cote * 0.19)));

    struct Cas {
        TEtatCoche Etat;
        TColor Cadre, Face, Marque;
    };
    const Cas cas[] = {
        {{true, false, true, false, false, false}, 0xB0B0B0, 0xFFFFFF, 0x000000},
        {{true, false, true, true, false, false}, 0xE47501, 0xFFFFFF, 0x000000},
        {{true, false, true, false, true, false}, 0x000000, 0xFFFFFF, 0x000000},
        {{true, false, false, false, false, false}, 0xC5C5C5, 0xEDEDED, 0x776E6B},
    };
    for (const Cas& c : cas) {
        Effacer();
        C->Pen()->SetColor(clLime);
        C->Brush()->SetColor(clFuchsia);
        KtGdiPlus::DessinerCaseACocherGdiPlus(*g, C, {0, 0, cote + 20, cote}, c.Etat);
        EXPECT_EQ(c.Cadre, Px(0, 0));
        EXPECT_EQ(c.Cadre, Px(cote - 1, cote - 1));
        EXPECT_EQ(Blanc, Px(cote, 0)); // the box is the square of the height
        EXPECT_EQ(c.Face, Px(1, 1));
        EXPECT_EQ(c.Face, Px(cote - 2, cote - 2));
        EXPECT_EQ(clLime, C->Pen()->Color());
        EXPECT_EQ(clFuchsia, C->Brush()->Color());
        // The corner of the mark, at (side x 2 / 5, side - inset - 1), in the mark colour.
        const int xc = cote * 2 / 5;
        EXPECT_EQ(c.Marque, Px(xc, cote - m - 2)) << cote;
        // Nothing above the inset, left of it, nor right of the far end.
        for (int x = 1; x < cote - 1; ++x) {
            EXPECT_EQ(c.Face, Px(x, m - w / 2 - 1)) << x << " " << cote;
        }
        for (int y = 1; y < cote - 1; ++y) {
            EXPECT_EQ(c.Face, Px(m - w / 2 - 1, y)) << y << " " << cote;
            EXPECT_EQ(c.Face, Px(cote - m + w / 2, y)) << y << " " << cote;
        }
    }
    // The mark's width: the black that crosses a column of the long stroke, which goes from
    // (2 side / 5, side - inset - 1) to (side - inset, inset).
    Effacer();
    KtGdiPlus::DessinerCaseACocherGdiPlus(*g, C, {0, 0, cote, cote},
                                          {true, false, true, false, true, false});
    const double x0 = cote * 2 / 5, y0 = cote - m - 1, x1 = cote - m, y1 = m;
    const int x = int((x0 + x1) / 2);
    double encre = 0;
    for (int y = 1; y < cote - 1; ++y) {
        encre += Encre(x, y);
    }
    const double pente = std::hypot(x1 - x0, y1 - y0) / (x1 - x0);
    EXPECT_NEAR(w * pente, encre, 0.4) << cote;

    // Indeterminate: the hatch in the frame colour over the face, inside w pixels.
    Effacer();
    KtGdiPlus::DessinerCaseACocherGdiPlus(*g, C, {0, 0, cote, cote},
                                          {false, true, true, false, false, false});
    int cadre = 0, face = 0;
    for (int y = w; y < cote - w - 1; ++y)
        for (int x2 = w; x2 < cote - w - 1; ++x2) {
            cadre += Px(x2, y) == TColor(0xB0B0B0);
            face += Px(x2, y) == Blanc;
        }
    EXPECT_GT(cadre, 0);
    EXPECT_GT(face, 0);
    EXPECT_EQ(Blanc, Px(w - 1, w + 2));

    // Switches 2h x h with a pen of 2 at 96 dpi: knob at the end of the state.
    const int h = KtControlsUtils::DpiEcran(13) + 1;
    const int e = KtControlsUtils::DpiEcran(2);
    struct CasInterrupteur {
        TEtatCoche Etat;
        TColor Cadre, Face, Bouton;
    };
    const CasInterrupteur inter[] = {
        {{true, false, true, false, false, false}, 0x776E6B, 0xFFFFFF, 0x000000},
        {{false, false, true, true, false, false}, 0xE47501, 0xFFFFFF, 0x000000},
        {{true, false, false, false, false, false}, 0xC5C5C5, 0xEDEDED, 0x776E6B},
        {{false, false, false, false, false, false}, 0xC5C5C5, 0xEDEDED, 0x776E6B},
    };
    for (const CasInterrupteur& c : inter) {
        Effacer();
        KtGdiPlus::DessinerInterrupteurGdiPlus(*g, C, {0, 0, 2 * h, h}, c.Etat, 2);
        const int milieu = h / 2;
        const int gauche = milieu, droite = 2 * h - milieu - 1;
        EXPECT_EQ(c.Bouton, Px(c.Etat.Coche ? droite : gauche, milieu)) << h;
        EXPECT_EQ(c.Face, Px(c.Etat.Coche ? gauche : droite, milieu)) << h;
        EXPECT_EQ(c.Cadre, Px(h, 1)) << h;     // the outline of width e along the top
        EXPECT_EQ(c.Cadre, Px(h, h - 2)) << h; // and the bottom
        EXPECT_EQ(c.Face, Px(h, e + 1)) << h;  // then the face
        EXPECT_EQ(Blanc, Px(0, 0)) << h;       // round ends
    }
}

// Each in a process with its screens (a loop over both would start children forever).
TEST_F(DessinLisse, CasesEtInterrupteursA96Dpi) {
    if (essais::AvecEcrans("96")) return;
    VerifierCasesEtInterrupteurs(
        C(), [this](int x, int y) { return Px(x, y); },
        [this](int x, int y) { return Encre(x, y); }, [this] { Effacer(); });
}

TEST_F(DessinLisse, CasesEtInterrupteursA144Dpi) {
    if (essais::AvecEcrans("144")) return;
    ASSERT_EQ(24, KtControlsUtils::DpiEcran(16));
    VerifierCasesEtInterrupteurs(
        C(), [this](int x, int y) { return Px(x, y); },
        [this](int x, int y) { return Encre(x, y); }, [this] { Effacer(); });
}

TEST_F(DessinLisse, BoutonRadioEtCerclePlus) {
    auto g = KtGdiPlus::CreerGraphiquesGdiPlus(C());
    // 20 wide: ring of Round(2) in $776E6B, dot inset by 2 + Round(3.8) = 6 from the edge.
    KtGdiPlus::DessinerBoutonRadioGdiPlus(*g, C(), {0, 0, 20, 20},
                                          {true, false, true, false, false, false});
    EXPECT_EQ(2, C()->Pen()->Width()); // left so for the caller
    EXPECT_EQ(TColor(0x776E6B), C()->Pen()->Color());
    EXPECT_EQ(TColor(0x776E6B), Px(10, 1));
    EXPECT_EQ(Blanc, Px(10, 4));
    EXPECT_EQ(clBlack, Px(10, 10));
    EXPECT_EQ(clBlack, Px(10, 7));
    KtGdiPlus::DessinerBoutonRadioGdiPlus(*g, C(), {30, 0, 50, 20},
                                          {false, false, true, false, false, false});
    EXPECT_EQ(Blanc, Px(40, 10));

    KtGdiPlus::DessinerCerclePlus(*g, C(), clRed, {0, 25, 21, 47}); // side 20
    EXPECT_EQ(clRed, Px(10, 35));                                   // the bars cross at the centre
    EXPECT_EQ(clRed, Px(4, 35));
    EXPECT_EQ(clRed, Px(10, 29));
    EXPECT_EQ(Blanc, Px(5, 30));
    EXPECT_EQ(1, C()->Pen()->Width());
}

} // namespace

namespace {

TEST_F(DessinLisse, FormeAvecTexteElargieOuPoliceReduite) {
    const TCtrlColors couleurs = TCtrlColors::CreateMulti(clBlack, clYellow, clBlue, clWhite);
    const String texte = u"WW";
    C()->Font()->SetName(u"Tahoma");
    C()->Font()->SetSize(9);
    // The text's width in the bold font of 3/4 of 16 pixels that the shapes start from.
    int largeur = 0;
    {
        TFont sauve;
        sauve.Assign(C()->Font());
        TFontStyles gras;
        gras.Inclure(fsBold);
        C()->Font()->SetStyle(gras);
        C()->Font()->SetHeight(12);
        largeur = C()->TextExtent(texte).cx;
        C()->Font()->Assign(&sauve);
    }
    // A rectangle that holds the text but not its margins widens to 4 margins of 2 around
    // the ink; the font keeps its height.
    const KtGdiPlus::TFormeAvecTexte r = KtGdiPlus::DessinerFormeAvecTexte(
        C(), csRect, {0, 0, largeur + 5, 16}, couleurs, texte, pFin, true, false);
    const int encre = r.RectTexte.Right - r.RectTexte.Left;
    EXPECT_EQ(std::max(8 + encre, 16), r.RectForme.Right - r.RectForme.Left);
    EXPECT_GT(r.RectForme.Right - r.RectForme.Left, largeur + 5);
    EXPECT_EQ(16, r.RectForme.Bottom - r.RectForme.Top);
    EXPECT_EQ(clBlue, r.CouleurStylo);
    EXPECT_EQ(clYellow, r.CouleurPinceau);
    // The canvas comes back as it was.
    EXPECT_EQ(u"Tahoma", C()->Font()->Name());
    EXPECT_EQ(9, C()->Font()->Size());
    EXPECT_FALSE(C()->Font()->Style().Contient(fsBold));

    // A fixed rectangle too narrow for the text keeps its width and shrinks the font.
    const KtGdiPlus::TFormeAvecTexte f = KtGdiPlus::DessinerFormeAvecTexte(
        C(), csFixedRect, {0, 0, largeur - 4, 16}, couleurs, texte, pSans, true, false);
    EXPECT_EQ(largeur - 4, f.RectForme.Right - f.RectForme.Left);
    EXPECT_LT(f.RectTexte.Right - f.RectTexte.Left, encre);
    EXPECT_EQ(clYellow, f.CouleurStylo); // no outline: the pen takes the brush colour

    // Drawn: the shape in the face colour, nothing for csInvalid.
    KtGdiPlus::DessinerFormeAvecTexte(C(), csFixedRect, {0, 0, 40, 16}, couleurs, u"", pFin, false,
                                      false);
    EXPECT_EQ(clBlue, Px(0, 0));
    EXPECT_EQ(clYellow, Px(20, 8));
    KtGdiPlus::DessinerFormeAvecTexte(C(), csInvalid, {0, 20, 40, 36}, couleurs, texte, pFin, false,
                                      true);
    for (int x = 0; x < 40; ++x) {
        EXPECT_EQ(Blanc, Px(x, 28)) << x;
    }
    KtGdiPlus::DessinerFormeAvecTexte(C(), csLosange, {40, 0, 60, 20}, couleurs, u"", pFin, false,
                                      true);
    EXPECT_EQ(clYellow, Px(50, 10));
    EXPECT_EQ(Blanc, Px(41, 1)); // a diamond leaves the corners
}

} // namespace

namespace {

bool EstEncre(TColor C) {
    const TColorRef c = ColorToRGB(C);
    return GetRValue(c) < 0x80 && GetGValue(c) < 0x80 && GetBValue(c) < 0x80;
}

// The columns and rows of the dark pixels inside ARect; an empty rectangle without any.
TRect BoiteEncre(TCanvas* C, const TRect& ARect) {
    TRect b{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int y = ARect.Top; y < ARect.Bottom; ++y)
        for (int x = ARect.Left; x < ARect.Right; ++x)
            if (EstEncre(static_cast<TColor>(ColorToRGB(C->Pixel(x, y))))) {
                b.Left = std::min(b.Left, x), b.Right = std::max(b.Right, x + 1);
                b.Top = std::min(b.Top, y), b.Bottom = std::max(b.Bottom, y + 1);
            }
    return b.Left == INT32_MAX ? TRect{} : b;
}

// Pointed labels and text capsules at the screen's resolution, on a 200 x 60 picture.
void VerifierEtiquettesEtPilules(TBitmap& AImage) {
    TCanvas* C = AImage.Canvas();
    auto effacer = [&] {
        AImage.SetSize(200, 60);
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Blanc);
        C->Pen()->SetStyle(psClear);
        C->FillRect({0, 0, 200, 60});
    };
    auto px = [&](int x, int y) { return static_cast<TColor>(ColorToRGB(C->Pixel(x, y))); };
    auto g = KtGdiPlus::CreerGraphiquesGdiPlus(C);
    C->Font()->SetName(u"Tahoma");
    C->Font()->SetHeight(KtControlsUtils::DpiEcran(12));
    C->Font()->SetColor(clBlack);
    const String texte = u"Actif";
    const TSize e = C->TextExtent(texte);
    const int h = KtDrawTypes::RendreImpair(int(e.cy * 1.2), true);
    const int r = h - 1;

    // Labels: direction 0 starts at the point, 1 ends at it; a maximum width cuts them.
    struct CasEtiquette {
        int Direction;
        int LargeurMax;
        int Largeur;
    };
    const CasEtiquette etiquettes[] = {
        {0, 0, 2 * h + e.cx - 2},
        {1, 0, 2 * h + e.cx - 2},
        {0, 2 * h + e.cx - 6, 2 * h + e.cx - 6},
        {1, 1000, 2 * h + e.cx - 2},
    };
    for (const CasEtiquette& c : etiquettes) {
        effacer();
        C->Brush()->SetStyle(bsSolid);
        const TPoint p{100, 30};
        const TRect in = KtGdiPlus::DessinerEtiquetteFlecheGdiPlus(*g, C, p, c.LargeurMax, texte,
                                                                   c.Direction, clYellow, clRed);
        const int gauche = c.Direction == 0 ? p.X : p.X - c.Largeur;
        const int haut = p.Y - h / 2;
        EXPECT_EQ(in, (TRect{gauche + 1, haut + 1, gauche + c.Largeur - 1, haut + h - 1}))
            << c.Direction << " " << h;
        EXPECT_EQ(bsSolid, C->Brush()->Style());
        // The point is on the side of the direction, the round end on the other.
        const int pointe = c.Direction == 0 ? in.Left : in.Right - 1;
        const int versInterieur = c.Direction == 0 ? 1 : -1;
        EXPECT_EQ(clYellow, px(pointe + versInterieur * (r / 2 - 1), in.Top + r / 2)) << h;
        EXPECT_EQ(Blanc, px(pointe, in.Top)) << h; // the corners beside the point are cut
        EXPECT_EQ(Blanc, px(pointe, in.Bottom - 1)) << h;
        EXPECT_EQ(Blanc, px(pointe - versInterieur * 2, p.Y)) << h; // nothing before the point
        const int rond = c.Direction == 0 ? in.Right - 1 : in.Left;
        EXPECT_EQ(Blanc, px(rond, in.Top)) << h;
        EXPECT_EQ(clYellow, px(rond - versInterieur * (r / 2), in.Top + r / 2)) << h;
        // The outline runs along the top edge, beside the point where there is no text.
        const int x = pointe + versInterieur * (r / 2 + 1);
        int rouge = 0;
        for (int y = haut - 1; y <= haut + 1; ++y) {
            const TColorRef k = ColorToRGB(px(x, y));
            rouge += GetRValue(k) > 0xC0 && GetGValue(k) < 0x80;
        }
        EXPECT_GE(rouge, 1) << h;
        // The text, centred in the label.
        const TRect encre = BoiteEncre(C, in);
        ASSERT_GT(encre.Width(), 0);
        EXPECT_NEAR((encre.Left + encre.Right) / 2.0, (in.Left + in.Right) / 2.0, 2.0);
        EXPECT_GT(encre.Top, in.Top);
        EXPECT_LT(encre.Bottom, in.Bottom);
    }

    // Capsules: a picture 8 x 8 (shrunk when the capsule is lower than it) on its side.
    TKtPngImage petit, grand;
    for (auto [image, cote] : {std::pair{&petit, 8}, std::pair{&grand, 60}}) {
        image->SetSize(cote, cote);
        for (int y = 0; y < cote; ++y) {
            uint8_t* l = image->Scanline(y);
            for (int x = 0; x < cote; ++x)
                l[3 * x] = 0, l[3 * x + 1] = 0xFF, l[3 * x + 2] = 0; // lime
        }
    }
    const int H = KtControlsUtils::DpiEcran(20);
    const int d2 = KtControlsUtils::DpiEcran(2), d3 = KtControlsUtils::DpiEcran(3);
    const TRect R{10, 10, 190, 10 + H};
    const TRect zone{R.Left + H / 2, R.Top + d2, R.Right - H / 2, R.Bottom - d2};
    struct CasPilule {
        TKtPngImage* Image;
        int Cote;
        bool Stylo;
        TRect Image_; // where the lime picture lies
    };
    const int haut8 = zone.Top + (zone.Height() - 8) / 2;
    const int hz = zone.Height();
    const CasPilule pilules[] = {
        {nullptr, 0, false, {}},
        {nullptr, 1, true, {}},
        {&petit, 0, false, {zone.Left, haut8, zone.Left + 8, haut8 + 8}},
        {&petit, 1, true, {zone.Right - 8, haut8, zone.Right, haut8 + 8}},
        {&grand, 0, true, {zone.Left, zone.Top, zone.Left + hz, zone.Bottom}},
        {&grand, 1, false, {zone.Right - hz, zone.Top, zone.Right, zone.Bottom}},
    };
    for (const CasPilule& c : pilules) {
        effacer();
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(clBlue);
        C->Pen()->SetStyle(c.Stylo ? psDash : psClear);
        C->Pen()->SetColor(clRed);
        C->Pen()->SetWidth(1);
        KtGdiPlus::DessinerPiluleTexteGdiPlus(*g, C, R, texte, c.Image, c.Cote);
        EXPECT_EQ(c.Stylo ? psDash : psClear, C->Pen()->Style());
        EXPECT_EQ(bsSolid, C->Brush()->Style());
        const int milieu = (R.Top + R.Bottom) / 2;
        EXPECT_EQ(Blanc, px(R.Left, R.Top)); // round ends
        EXPECT_EQ(Blanc, px(R.Right - 1, R.Bottom - 1));
        EXPECT_EQ(clBlue, px(R.Left + 3, milieu));
        EXPECT_EQ(clBlue, px(R.Right - 4, milieu));
        // Outlined (solid, whatever the pen's dashes) only when the pen is not clear: red
        // along the top edge, which is otherwise blue inside and white outside.
        for (int x : {R.Left + H, R.Left + H + 2, R.Right - H - 3}) {
            int rouge = 0;
            for (int y = R.Top; y <= R.Top + 1; ++y) {
                const TColorRef k = ColorToRGB(px(x, y));
                rouge += GetRValue(k) > 0x70 && GetBValue(k) < 0xC0;
                EXPECT_TRUE(c.Stylo || px(x, y) == clBlue || px(x, y) == Blanc) << x << "," << y;
            }
            EXPECT_EQ(c.Stylo, rouge > 0) << x;
        }
        TRect texteAttendu{R.Left + H / 2, R.Top, R.Right - H / 2, R.Bottom};
        if (c.Image != nullptr) {
            const TRect& I = c.Image_;
            EXPECT_EQ(clLime, px(I.Left, I.Top));
            EXPECT_EQ(clLime, px(I.Right - 1, I.Bottom - 1));
            EXPECT_NE(clLime, px(I.Left, I.Top - 1));
            EXPECT_NE(clLime, px(I.Left, I.Bottom));
            EXPECT_EQ(clBlue, px(c.Cote == 0 ? I.Right : I.Left - 1, milieu));
            if (c.Cote == 0) {
                texteAttendu.Left = I.Right + d3;
            } else {
                texteAttendu.Right = I.Left - d3;
            }
        }
        const TRect encre = BoiteEncre(C, R);
        ASSERT_GT(encre.Width(), 0);
        EXPECT_GE(encre.Left, texteAttendu.Left);
        EXPECT_LE(encre.Right, texteAttendu.Right);
        EXPECT_NEAR((encre.Left + encre.Right) / 2.0,
                    (texteAttendu.Left + texteAttendu.Right) / 2.0, 2.0);
    }

    // Side 2 draws nothing at all.
    effacer();
    C->Pen()->SetStyle(psSolid);
    C->Brush()->SetColor(clBlue);
    KtGdiPlus::DessinerPiluleTexteGdiPlus(*g, C, R, texte, &petit, 2);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(Blanc, px(x, y)) << x << "," << y;
}

TEST_F(DessinLisse, EtiquettesEtPilulesA96Dpi) {
    if (essais::AvecEcrans("96")) return;
    VerifierEtiquettesEtPilules(FImage);
}

TEST_F(DessinLisse, EtiquettesEtPilulesA144Dpi) {
    if (essais::AvecEcrans("144")) return;
    ASSERT_EQ(30, KtControlsUtils::DpiEcran(20));
    VerifierEtiquettesEtPilules(FImage);
}

} // namespace
