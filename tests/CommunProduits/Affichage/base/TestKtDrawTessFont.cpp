/*
 * Draws glyphs, signs and captions onto an off-screen bitmap and checks the pixels, rectangles,
 * colours and fonts that result. The fixture owns that bitmap, the application object and the
 * installed icon font, and it puts the shared dark-mode option back after each test. Most tests
 * build a TypeInfoChar description, pass it to a measuring or drawing function, then compare the
 * returned rectangle or count the pixels near an expected colour. Pixels accumulate between
 * drawings, so a test that draws several cases clears the bitmap before each one. Resolution of
 * colours, alignment and button layout is checked directly on the returned values, through tables
 * of cases.
 */
#include "CommunProduits/Affichage/base/KtDrawTessFont.h"

#include "CommunProduits/Affichage/base/KtGdiPlus.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "platform/rtl/Objets.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Polices.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace KtDrawTessFont;

namespace {

// Comparable with what Px returns, because Px passes pixels through ColorToRGB and so yields plain
// RGB values.
constexpr TColor Blanc = 0xFFFFFF;

// Googletest builds a new instance for each test, so the bitmap and its canvas settings do not
// carry over from one test to the next. The dark-mode option does outlive the instance, which is
// why it is saved in a field and written back in TearDown.
class DessinTessFont : public ::testing::Test {
protected:
    void SetUp() override {
        // The application is created before the font is installed, and TearDown undoes the two in
        // the reverse order.
        FApplication = Creer<TApplication>(nullptr);
        // Installed for the test only: the process's fonts are as found afterwards.
        FPolice = InstallerPoliceTessFont();
        // A fatal failure here leaves SetUp at once and the test body is skipped, but TearDown
        // still runs; FPolice is then null and the bitmap has no size yet.
        ASSERT_NE(FPolice, nullptr);
        FImage.SetPixelFormat(pf32bit);
        Effacer(120, 60);
    }
    // Runs even when SetUp stopped early, so it has to cope with a font that was not installed.
    void TearDown() override {
        // The option is global to the process: without this line a test that ends in dark mode
        // would change the colours expected by the tests run after it.
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = FSombre;
        if (FPolice) RemoveFontMemResourceEx(FPolice);
        FreeAndNil(FApplication);
    }
    // Gives a white bitmap of the size asked for and leaves a solid white brush and a black font
    // colour. The font's name, height and style and the pen are not touched, so a test that needs
    // a given font colour has to set it after this call.
    void Effacer(int w, int h) {
        FImage.SetSize(w, h);
        C().Brush()->SetStyle(bsSolid);
        C().Brush()->SetColor(Blanc);
        C().FillRect({0, 0, w, h});
        C().Font()->SetColor(clBlack);
    }
    TCanvas& C() { return *FImage.Canvas(); }
    // ColorToRGB turns a system colour into its RGB value, so the result can be compared with
    // literals and split into channels.
    TColor Px(int x, int y) { return static_cast<TColor>(ColorToRGB(C().Pixel(x, y))); }
    // The box of the pixels that are not white; empty when there are none.
    TRect BoiteEncre() {
        // The box starts inside out, for example {120, 60, 0, 0} on a 120 x 60 bitmap, so the
        // first inked pixel sets all four sides. With no ink it stays inside out, which IsEmpty
        // reports as empty.
        TRect r{FImage.Width(), FImage.Height(), 0, 0};
        for (int y = 0; y < FImage.Height(); ++y)
            for (int x = 0; x < FImage.Width(); ++x)
                if (Px(x, y) != Blanc) {
                    r.Left = std::min(r.Left, x);
                    r.Top = std::min(r.Top, y);
                    // Right and Bottom are exclusive: a single inked pixel at (7, 3) gives {7, 3,
                    // 8, 4}, one pixel wide and one high.
                    r.Right = std::max(r.Right, x + 1);
                    r.Bottom = std::max(r.Bottom, y + 1);
                }
        return r;
    }
    // How many pixels are within 40 of the colour on each channel.
    int PixelsDeCouleur(TColor ACouleur) {
        // The margin lets in smoothed edge pixels that are close to the full colour. Against a
        // channel of 255, a value of 215 still counts and 214 does not; all three channels must
        // pass.
        const auto proche = [](int a, int b) { return std::abs(a - b) <= 40; };
        int n = 0;
        for (int y = 0; y < FImage.Height(); ++y)
            for (int x = 0; x < FImage.Width(); ++x) {
                const TColor p = Px(x, y);
                if (proche(GetRValue(p), GetRValue(ACouleur)) &&
                    proche(GetGValue(p), GetGValue(ACouleur)) &&
                    proche(GetBValue(p), GetBValue(ACouleur)))
                    ++n;
            }
        return n;
    }
    TBitmap FImage;
    TApplication* FApplication = nullptr;
    void* FPolice = nullptr;
    // The initialiser runs when the fixture is constructed, before SetUp and the test body, so it
    // holds the option as it was before the test could change it.
    bool FSombre = OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre;
};

// Works on strings alone, so it needs neither the fixture nor a canvas.
TEST(PoliceEtGlyphes, PoliceDuTexteEtPresenceDeGlyphes) {
    struct Cas {
        String Texte;
        const Char* Police;
        bool Glyphe;
    };
    // The rows show that the first character picks the face: empty text or a leading digit gives
    // Calibri, while a leading space before a digit gives Tahoma. A glyph is found at any
    // position, as in the last row, and the range starts at 0xE001, since 0xE000 is not counted as
    // one.
    const Cas cas[] = {
        {u"", u"Calibri", false},
        {u"12", u"Calibri", false},
        {u"9z", u"Calibri", false},
        {u"AB", u"Tahoma", false},
        {u" 1", u"Tahoma", false},
        {String(1, Char(0xE000)), u"Tahoma", false},
        {String(1, Char(0xE001)), u"Tahoma", true},
        {u"A" + String(1, C_icon_bug), u"Tahoma", true},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(c.Police, PoliceTexte(c.Texte)) << plateforme::EnUtf8(c.Texte);
        EXPECT_EQ(c.Glyphe, ContientGlyphe(c.Texte)) << plateforme::EnUtf8(c.Texte);
    }
}

// Goes through the colour and state pairs once per theme, with the same table for both.
TEST_F(DessinTessFont, CouleursParEtat) {
    using namespace KtJeuxCouleurs;
    for (const bool sombre : {false, true}) {
        // Has to be set before the table is built, since the KtJeuxCouleurs functions called in
        // the rows and CouleurTessFont are both evaluated under the current theme.
        OptionsLibrairiesCourantes.GestionThemesVCL.ModeSombre = sombre;
        struct Cas {
            TypeTessFontColor Couleur;
            TypeTessFontState Etat;
            TColor Attendue;
        };
        // White and black trade places in dark mode. fcNone and fcBaseColor share one result: in
        // the normal state 0x4B4B4B on light and white on dark, in the down state white on light
        // and black on dark. The disabled state ignores the colour asked for, which is why fcRed
        // and fcWhite expect the same grey. A TColor literal is ordered blue, green, red, so
        // 0x776E6B has red 0x6B and blue 0x77.
        const Cas cas[] = {
            {fcRed, efsNormal, CouleurRouge(false)},
            {fcRed, efsDown, CouleurRouge(true)},
            {fcGreen, efsNormal, CouleurVerte(false)},
            {fcBlue, efsDown, CouleurBleue(true)},
            {fcLightBlue, efsNormal, CouleurBleuClair(false)},
            {fcOrange, efsDown, CouleurOrange(true)},
            {fcGrayed, efsNormal, CouleurGrisee(false)},
            {fcWhite, efsNormal, sombre ? clBlack : clWhite},
            {fcBlack, efsNormal, sombre ? clWhite : clBlack},
            {fcNone, efsNormal, sombre ? clWhite : TColor(0x4B4B4B)},
            {fcBaseColor, efsNormal, sombre ? clWhite : TColor(0x4B4B4B)},
            {fcNone, efsDown, sombre ? clBlack : clWhite},
            {fcBaseColor, efsDown, sombre ? clBlack : clWhite},
            {fcRed, efsDisabled, sombre ? TColor(0x776E6B) : TColor(0xC5C5C5)},
            {fcWhite, efsDisabled, sombre ? TColor(0x776E6B) : TColor(0xC5C5C5)},
        };
        for (const Cas& c : cas)
            EXPECT_EQ(c.Attendue, CouleurTessFont(c.Couleur, c.Etat))
                << "sombre " << sombre << " couleur " << int(c.Couleur) << " etat " << int(c.Etat);
    }
}

// Checks the colour, fill mode, character and vertical alignment worked out for a sign without
// drawing anything.
TEST_F(DessinTessFont, ResolutionDuSigneParGenreEtEtat) {
    // Navy appears in no other expected result, so a row that expects it shows that the colour was
    // read from the canvas font.
    C().Font()->SetColor(clNavy);
    struct Cas {
        TypeTessFontSuperposition Genre;
        TypeTessFontColor Couleur;
        TypeTessFontState Etat;
        TColor Attendue;
        TypeTessFillMode Remplissage;
        bool Remplie;
    };
    const TColor gris = KtJeuxCouleurs::CouleurPictogramme(false);
    // The fill mode follows the kind alone: fsMail keeps fmEllipse and fsLock too, whatever the
    // colour or state. The rows with 0x4B4B4B hold for the light theme, as this test leaves the
    // option as it finds it. The last column is false only where fcNone meets a kind that has no
    // colour of its own, here fsMail, fsFood and fsFicheTPleine.
    const Cas cas[] = {
        // The kind's own colour wins over the description's.
        {fsCheckAll, fcRed, efsNormal, CouleurTessFont(fcGreen, efsNormal), fmDetoure, true},
        {fsCheckNone, fcBlue, efsNormal, CouleurTessFont(fcRed, efsNormal), fmDetoure, true},
        {fsDelete, fcNone, efsDown, CouleurTessFont(fcRed, efsDown), fmDetoure, true},
        {fsVS, fcNone, efsNormal, CouleurTessFont(fcRed, efsNormal), fmRect, true},
        {fsCheckPartial, fcNone, efsNormal, CouleurTessFont(fcGrayed, efsNormal), fmDetoure, true},
        // fcNone: red for the lock and do-not-disturb, the pictogram colour for the rest.
        {fsLock, fcNone, efsNormal, CouleurTessFont(fcRed, efsNormal), fmEllipse, true},
        {fsNePasDeranger, fcNone, efsNormal, CouleurTessFont(fcRed, efsNormal), fmEllipse, true},
        {fsMail, fcNone, efsNormal, TColor(0x4B4B4B), fmEllipse, false},
        {fsMail, fcOrange, efsNormal, CouleurTessFont(fcOrange, efsNormal), fmEllipse, true},
        {fsLock, fcBlue, efsNormal, CouleurTessFont(fcBlue, efsNormal), fmEllipse, true},
        // The canvas font colour for fcBaseColor.
        {fsInformation, fcBaseColor, efsNormal, clNavy, fmRect, true},
        {fsQuestion, fcBaseColor, efsDown, clNavy, fmDetoure, true},
        {fsFood, fcNone, efsNormal, TColor(0x4B4B4B), fmDetoure, false},
        {fsFicheTPleine, fcNone, efsNormal, TColor(0x4B4B4B), fmRect, false},
        // Disabled: every colour is the disabled pictogram colour.
        {fsCheckAll, fcRed, efsDisabled, gris, fmDetoure, true},
        {fsLock, fcNone, efsDisabled, gris, fmEllipse, true},
        {fsMail, fcOrange, efsDisabled, gris, fmEllipse, true},
        {fsInformation, fcBaseColor, efsDisabled, gris, fmRect, true},
    };
    for (const Cas& c : cas) {
        TypeInfoChar info;
        // The main glyph is the same in every row, so the differences between results come from
        // the kind, the colour and the state.
        info.CreateFull(C_icon_bug, c.Genre, taAlignBottom, c.Couleur, c.Etat);
        // The state is passed again as an argument besides being given to CreateFull, and both
        // must be the same for a row to make sense.
        const TypeInfoSuperpositionInternalReserved r =
            ResoudreSuperposition(C(), info.InfoSuperposition, c.Etat);
        const std::string nom = "genre " + std::to_string(c.Genre) + " couleur " +
                                std::to_string(c.Couleur) + " etat " + std::to_string(c.Etat);
        EXPECT_EQ(c.Attendue, r.SuperposTColor) << nom;
        EXPECT_EQ(c.Remplissage, r.FillMode) << nom;
        EXPECT_EQ(KtTessFontCombinaisons::CodeSuperposition(c.Genre), r.SuperposChar) << nom;
        EXPECT_EQ(taAlignBottom, r.Origin.SuperposVAlign) << nom;
        // Asked of the whole description rather than of the resolved sign, so it checks that this
        // second path agrees with the table.
        EXPECT_EQ(c.Remplie, SuperpositionRemplie(info)) << nom;
    }
}

// Checks the rectangle arithmetic on its own, with no canvas involved.
TEST(PoliceEtGlyphes, AlignementsArrondisAuPair) {
    struct Cas {
        TRect Zone;
        TSize Taille;
        TAlignment H;
        TypeTessFontHorsCadre HorsCadre;
        TVerticalAlignment V;
        TRect Attendu;
    };
    // Top and bottom alignment set both vertical sides from the height, as in 20 - 5 = 15 to 20.
    // Vertical centring moves Top only and leaves Bottom on the zone's edge, hence {10, 8, 20, 20}
    // for a height of 5. The last three rows place the left side at 30 - 30 / 3 = 20, 30 - 30 / 4
    // = 23 in whole numbers, and 30. The width of 8 is kept each time, so the rectangle may pass
    // the zone's right edge, up to 38.
    const Cas cas[] = {
        {{0, 0, 30, 20}, {10, 5}, taLeftJustify, hcNone, taAlignTop, {0, 0, 10, 5}},
        {{0, 0, 30, 20}, {10, 5}, taRightJustify, hcNone, taAlignBottom, {20, 15, 30, 20}},
        // (20 - 5) / 2 = 7.5 goes to 8, (30 - 10) / 2 = 10.
        {{0, 0, 30, 20}, {10, 5}, taCenter, hcNone, taVerticalCenter, {10, 8, 20, 20}},
        // 2.5 goes to 2 and 3.5 to 4: ties to even.
        {{0, 0, 15, 11}, {10, 6}, taCenter, hcNone, taVerticalCenter, {2, 2, 12, 11}},
        {{0, 0, 17, 9}, {10, 2}, taCenter, hcNone, taVerticalCenter, {4, 4, 14, 9}},
        {{0, 0, 30, 20}, {8, 5}, taRightJustify, hcMoins1_3, taAlignTop, {20, 0, 28, 5}},
        {{0, 0, 30, 20}, {8, 5}, taRightJustify, hcMoins1_4, taAlignTop, {23, 0, 31, 5}},
        {{0, 0, 30, 20}, {8, 5}, taRightJustify, hcACote, taAlignTop, {30, 0, 38, 5}},
    };
    for (const Cas& c : cas) {
        TypeDrawInfo d;
        // Zone and size must both be in place before the alignment calls, which rewrite ZoneRect
        // in place from them.
        d.ZoneRect = c.Zone;
        d.Size = c.Taille;
        d.VAlign(c.V);
        // Runs after VAlign on the same rectangle, so the final value combines the horizontal
        // sides from this call with the vertical ones from the call before.
        d.HAlign(c.H, c.HorsCadre);
        EXPECT_EQ(c.Attendu, d.ZoneRect)
            << c.Attendu.Left << "," << c.Attendu.Top << " - " << d.ZoneRect.Left << ","
            << d.ZoneRect.Top << "," << d.ZoneRect.Right << "," << d.ZoneRect.Bottom;
    }
}

// Plain text is drawn in its face with its ink fitted into the rectangle.
TEST_F(DessinTessFont, TexteSansGlypheDansSaPolice) {
    const struct {
        const Char* Texte;
        const Char* Police;
    } cas[] = {{u"AB", u"Tahoma"}, {u"12", u"Calibri"}};
    // 80 pixels wide and 40 high, and away from the bitmap's edges, so that ink spilling out on
    // any side would be seen rather than lost.
    const TRect zone{20, 10, 100, 50};
    for (const auto& c : cas) {
        // Asks for the fitted measurements only. The loop checks these first, then draws the same
        // text and checks that the real pixels agree.
        const TypeDrawInfo d = PreparerTexte(C(), c.Texte, zone.Width(), zone.Height());
        EXPECT_EQ(c.Police, d.FontName);
        EXPECT_LE(d.Size.cy, zone.Height());
        // With a height of 40, the measured ink must be 38 to 40 pixels high: close to the limit
        // but not over it.
        EXPECT_GE(d.Size.cy, zone.Height() - 2) << "the ink fills the height";

        // Removes the ink of the previous text, which BoiteEncre would otherwise add to the box.
        Effacer(120, 60);
        TypeInfoChar info;
        info.CreateBaseString(c.Texte, clBlack, efsNormal);
        // The background is clNone, so no fill is asked for that could be taken for ink when it is
        // measured.
        DessinerGlyphe(C(), zone, info, taCenter, taVerticalCenter, clNone);
        const TRect encre = BoiteEncre();
        // Must come before the containment check: an inside-out box says nothing about where the
        // text was drawn.
        ASSERT_FALSE(encre.IsEmpty()) << plateforme::EnUtf8(c.Texte);
        // One pixel of spill is allowed on each side for smoothing, so the ink must lie within
        // {19, 9, 101, 51}.
        EXPECT_TRUE(
            TRect(zone.Left - 1, zone.Top - 1, zone.Right + 1, zone.Bottom + 1).Contains(encre))
            << plateforme::EnUtf8(c.Texte) << " " << encre.Left << "," << encre.Top << ","
            << encre.Right << "," << encre.Bottom;
        // The drawn ink may be two pixels shorter than the measured limit above, so at least 36 of
        // the 40 pixels must be covered.
        EXPECT_GE(encre.Height(), zone.Height() - 4) << plateforme::EnUtf8(c.Texte);
    }
}

// Measures with RectGlyphe only; nothing is drawn and no pixel is read.
TEST_F(DessinTessFont, SigneACoteElargitLeRectangle) {
    const TRect zone{0, 0, 40, 40};
    TypeInfoChar seul;
    seul.CreateBasic(C_icon_home, clBlack, efsNormal, rNormal);
    // The reference for the rest of the test: the rectangle of the glyph with no sign, which has
    // to stay inside the zone.
    const TRect sansSigne = RectGlyphe(C(), zone, seul);
    ASSERT_GT(sansSigne.Width(), 0);
    EXPECT_LE(sansSigne.Right, zone.Right);

    struct Cas {
        TypeTessFontHorsCadre HorsCadre;
        bool Elargi;
    };
    for (const Cas c : {Cas{hcNone, false}, Cas{hcMoins1_4, true}, Cas{hcACote, true}}) {
        // Starts again from a copy of the bare glyph for each case, so no setting of the previous
        // sign remains.
        TypeInfoChar info = seul;
        info.InfoSuperposition.Superposition = fsLock;
        info.InfoSuperposition.SuperposText = u"3";
        info.InfoSuperposition.SuperposHorsCadre = c.HorsCadre;
        const TRect r = RectGlyphe(C(), zone, info);
        // The sign may widen the rectangle to the right only; the top left corner stays that of
        // the bare glyph.
        EXPECT_EQ(sansSigne.Left, r.Left);
        EXPECT_EQ(sansSigne.Top, r.Top);
        if (c.Elargi) {
            EXPECT_GT(r.Right, sansSigne.Right) << int(c.HorsCadre);
        } else {
            // With hcNone the sign lies within the glyph's rectangle, so the right edge must not
            // move at all.
            EXPECT_EQ(sansSigne.Right, r.Right);
        }
    }
    // Beside: the sign starts at the glyph's right edge, so the width grows by the sign's.
    TypeInfoChar aCote = seul;
    // Only the text is set here, without a kind, so that the width added is that of the "3" alone.
    aCote.InfoSuperposition.SuperposText = u"3";
    aCote.InfoSuperposition.SuperposHorsCadre = hcACote;
    // Measures the same text in the box that a sign gets in this zone: 40 / 3 = 13 pixels wide and
    // 40 / 2 = 20 high. These fractions have to match the ones RectGlyphe uses for the sum below
    // to come out.
    const TypeDrawInfo signe = PreparerTexte(C(), u"3", zone.Height() / 3, zone.Height() / 2);
    EXPECT_EQ(sansSigne.Right + signe.Size.cx, RectGlyphe(C(), zone, aCote).Right);
}

// Follows the colour through to the pixels, where the resolution test stops at the value.
TEST_F(DessinTessFont, SigneDessineDansSaCouleur) {
    struct Cas {
        TypeTessFontSuperposition Genre;
        TypeTessFontColor Couleur;
        TypeTessFontState Etat;
        TColor Attendue;
    };
    // One row for each source of the colour: the kind's own green although fcRed is asked for, the
    // red that fcNone gives the lock, and the grey of the disabled state.
    const Cas cas[] = {
        {fsCheckAll, fcRed, efsNormal, KtJeuxCouleurs::CouleurVerte(false)},
        {fsLock, fcNone, efsNormal, KtJeuxCouleurs::CouleurRouge(false)},
        {fsCheckAll, fcRed, efsDisabled, KtJeuxCouleurs::CouleurPictogramme(false)},
    };
    for (const Cas& c : cas) {
        Effacer(60, 60);
        TypeInfoChar info;
        info.CreateFull(C_icon_home, c.Genre, taAlignBottom, c.Couleur, c.Etat);
        // A black main glyph cannot be taken for the green or red of the sign, so the pixels
        // counted in those rows come from the sign.
        info.FontColor = clBlack;
        // The background colour is the canvas's own white, so filling under the sign adds nothing
        // that could be counted.
        DessinerGlyphe(C(), {0, 0, 60, 60}, info, taCenter, taVerticalCenter, Blanc);
        // The count only has to show that the colour is present; the exact number depends on how
        // the glyphs are rasterised.
        EXPECT_GT(PixelsDeCouleur(c.Attendue), 10) << "genre " << int(c.Genre);
    }
}

// Checks the height given to a full-frame glyph by its ratio, then the effect of the halo, then
// the pixels of a real drawing.
TEST_F(DessinTessFont, PleinCadreSelonLeRatio) {
    const TRect zone{0, 0, 50, 50};
    struct Cas {
        TypeTessFontRatio Ratio;
        int32_t Hauteur;
    };
    // The heights are for a frame of 50 pixels and are whole numbers: 45 is 90 percent of it and
    // 30 is 60 percent.
    for (const Cas c : {Cas{rGrand, 47}, Cas{rNormal, 45}, Cas{rMoyen, 42}, Cas{rPetit, 30}}) {
        TypeFullFrameSuperpositionInfoChar plein;
        plein.CreateFFBasic(C_icon_bug, c.Ratio, fcRed);
        // Set after CreateFFBasic and before measuring, because a halo would lower each height by
        // two pixels, for example 45 to 43.
        plein.Detoure = false;
        const TypeDrawInfo d = PreparerPleinCadre(C(), zone, plein);
        EXPECT_EQ(c.Hauteur, d.FontHeight) << int(c.Ratio);
        EXPECT_EQ(u"Tess-Font", d.FontName);
        // Centred both ways.
        EXPECT_NEAR(zone.Width() - d.ZoneRect.Right, d.ZoneRect.Left, 1) << int(c.Ratio);
    }
    // With a halo, two pixels lower and moved by (1, 1).
    TypeFullFrameSuperpositionInfoChar plein;
    plein.CreateFFBasic(C_icon_bug, rPetit, fcRed);
    plein.Detoure = false;
    const TypeDrawInfo net = PreparerPleinCadre(C(), zone, plein);
    // The same description is measured again with only this flag changed, so each difference
    // between the two results is due to the halo.
    plein.Detoure = true;
    const TypeDrawInfo detoure = PreparerPleinCadre(C(), zone, plein);
    // rPetit gives 30 in this frame, less the two pixels for the halo.
    EXPECT_EQ(28, detoure.FontHeight);
    EXPECT_EQ(net.ZoneRect.Left + 1, detoure.ZoneRect.Left);
    EXPECT_EQ(net.ZoneRect.Top + 1, detoure.ZoneRect.Top);

    // A small red frame glyph drawn over a black one stays within the middle 60 percent.
    TypeInfoChar info;
    info.CreateBasic(C_icon_bookmark, clBlack, efsNormal, rNormal);
    TypeFullFrameSuperpositionInfoChar petit;
    petit.CreateFFBasic(C_icon_bookmark, rPetit, fcRed);
    petit.Detoure = false;
    // The list takes a copy of the description, so its fields must be set before this line to have
    // any effect.
    info.FullFrameSuperpositionInfo.push_back(petit);
    Effacer(50, 50);
    DessinerGlyphe(C(), zone, info, taCenter, taVerticalCenter, clNone);
    // The glyph underneath is black, so red pixels can only come from the full-frame one, which
    // also has to be drawn last to remain visible.
    EXPECT_GT(PixelsDeCouleur(CouleurTessFont(fcRed, efsNormal)), 50);
}

// The drawing functions change the font, pen and brush of the canvas they are given. A caller
// relies on finding its own settings again, so the test checks them after each call.
TEST_F(DessinTessFont, LeCanevasEstRestaure) {
    TCanvas& c = C();
    // Each property gets a value that differs from the ones the description below asks for, so a
    // setting left behind by a drawing would show up in the comparison.
    c.Font()->SetName(u"Arial");
    c.Font()->SetHeight(13);
    c.Font()->SetStyle(TFontStyles{fsItalic});
    c.Font()->SetColor(clTeal);
    c.Pen()->SetColor(clMaroon);
    c.Brush()->SetColor(clYellow);
    c.Brush()->SetStyle(bsDiagCross);

    TypeInfoChar info;
    // Text sign, background, forced outline, white disc and full-frame glyph are all turned on in
    // one description, so that a single call goes through many changes of pen, brush and font.
    info.CreateFullSupText(C_icon_home, u"12", taAlignTop, fcRed, efsNormal);
    info.FontColor = clBlue;
    info.BkgColor = clSilver;
    info.DetourageForce = true;
    info.DetourageColor = clWhite;
    info.AvecRondBlancDessous = true;
    TypeFullFrameSuperpositionInfoChar plein;
    plein.CreateFFBasic(C_icon_bug, rPetit, fcOrange);
    info.FullFrameSuperpositionInfo.push_back(plein);

    const TRect zone{10, 5, 60, 55};
    // Compares with the literals set at the top rather than with a saved copy. The calls run one
    // after the other on the same canvas without a reset, so the text passed in tells which call
    // was the last to run before a difference.
    const auto verifier = [&](const char* AQuoi) {
        EXPECT_EQ(u"Arial", c.Font()->Name()) << AQuoi;
        EXPECT_EQ(13, c.Font()->Height()) << AQuoi;
        EXPECT_EQ(TFontStyles{fsItalic}, c.Font()->Style()) << AQuoi;
        EXPECT_EQ(clTeal, c.Font()->Color()) << AQuoi;
        EXPECT_EQ(clMaroon, c.Pen()->Color()) << AQuoi;
        EXPECT_EQ(clYellow, c.Brush()->Color()) << AQuoi;
        EXPECT_EQ(bsDiagCross, c.Brush()->Style()) << AQuoi;
    };
    DessinerGlyphe(c, zone, info, taCenter, taVerticalCenter, clWhite);
    verifier("DessinerGlyphe");
    // The rectangle is not used: measuring also needs other fonts on the canvas, and has to put
    // them back just as drawing does.
    RectGlyphe(c, zone, info);
    verifier("RectGlyphe");
    DessinerChaineTessFont(c, zone, u"AB", taLeftJustify, taAlignTop, clWhite, clNone);
    verifier("DessinerChaineTessFont");
    // A plainer description with a sign, for the function that draws a shape around the glyph.
    TypeInfoChar simple;
    simple.CreateFull(C_icon_home, fsLock, taAlignTop, fcNone, efsNormal);
    DessinerFormeGlyphe(c, zone, simple, csCircle,
                        TCtrlColors::CreateMulti(clBlack, clWhite, clGray, clWhite), pFin, false,
                        true);
    verifier("DessinerFormeGlyphe");
}

// The size is both input and output: it goes in as the limit and comes back as the size found. A
// glyph leaves the canvas font as it was, whereas plain text does not, so a caller fitting plain
// text must deal with the style itself.
TEST_F(DessinTessFont, AjusterGlypheATaille) {
    C().Font()->SetName(u"Arial");
    C().Font()->SetHeight(11);
    TSize taille{30, 40};
    EXPECT_TRUE(AjusterGlypheATaille(C(), taille, String(1, C_icon_bug)));
    EXPECT_LE(taille.cx, 30);
    EXPECT_EQ(u"Arial", C().Font()->Name());
    EXPECT_EQ(11, C().Font()->Height());
    EXPECT_EQ(TFontStyles{}, C().Font()->Style());
    // Runs on the font that the glyph call left unchanged, whose empty style was just checked, so
    // the bold seen afterwards comes from this call.
    TSize texte{200, 20};
    AjusterGlypheATaille(C(), texte, u"Abc");
    // The style is left bold for plain text.
    EXPECT_EQ(TFontStyles{fsBold}, C().Font()->Style());
}

TEST_F(DessinTessFont, GlypheEnBitmapCentreEtTransparent) {
    TypeInfoChar info;
    info.CreateBasic(C_icon_bookmark, clBlack, efsNormal, rNormal);
    // The function returns a plain pointer that the caller must free; the unique_ptr takes care of
    // it, even when an assertion ends the test early.
    const std::unique_ptr<TBitmap> b(GlypheEnBitmap(info, 32, clLime));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(32, b->Width());
    EXPECT_EQ(32, b->Height());
    EXPECT_TRUE(b->Transparent());
    EXPECT_EQ(clLime, b->TransparentColor());
    // The corner lies outside the glyph, so it must hold exactly the transparent colour. A blended
    // value there would remain visible when the bitmap is drawn.
    EXPECT_EQ(clLime, static_cast<TColor>(ColorToRGB(b->Canvas()->Pixel(0, 0))));
    // The middle of a 32-pixel square: black here and lime in the corner show that the glyph was
    // drawn and centred.
    EXPECT_EQ(clBlack, static_cast<TColor>(ColorToRGB(b->Canvas()->Pixel(16, 16))));
}

// The face of a button: three dots give a 16-pixel square picture (12 pixels once the
// margins are taken off) beside a 50-pixel caption, in a 200 x 30 face with 2-pixel margins.
TEST_F(DessinTessFont, DispositionDuContenuDeBouton) {
    struct Cas {
        int32_t Mode;
        TAlignment Texte;
        TAlignment Image;
        bool ImageDAbord;
        TRect T;
        TRect P;
    };
    // The picture is 16 - 2 x 2 = 12 pixels wide and sits at (30 - 12) / 2 = 9 from the top in
    // every row. In the first row the caption ends at 50, the margin adds 2, and the picture runs
    // from 52 to 64; with the picture first, the caption starts at 12 + 2 = 14. Mode 2 with both
    // centred places each on its own: the caption at (200 - 50) / 2 = 75 and the picture at (200 -
    // 12) / 2 = 94, so they overlap.
    const Cas cas[] = {
        {0, taLeftJustify, taLeftJustify, false, {0, 0, 50, 30}, {52, 9, 64, 21}},
        {0, taLeftJustify, taLeftJustify, true, {14, 0, 64, 30}, {0, 9, 12, 21}},
        {0, taLeftJustify, taRightJustify, false, {0, 0, 50, 30}, {188, 9, 200, 21}},
        {0, taRightJustify, taLeftJustify, false, {148, 0, 198, 30}, {0, 9, 12, 21}},
        {0, taRightJustify, taRightJustify, false, {138, 0, 188, 30}, {188, 9, 200, 21}},
        {0, taRightJustify, taRightJustify, true, {150, 0, 200, 30}, {138, 9, 150, 21}},
        {0, taCenter, taCenter, false, {69, 0, 119, 30}, {121, 9, 133, 21}},
        {0, taRightJustify, taCenter, false, {150, 0, 200, 30}, {67, 9, 79, 21}},
        {0, taCenter, taLeftJustify, false, {81, 0, 131, 30}, {0, 9, 12, 21}},
        {0, taCenter, taRightJustify, false, {77, 0, 127, 30}, {182, 9, 194, 21}},
        {0, taLeftJustify, taCenter, false, {0, 0, 50, 30}, {111, 9, 123, 21}},
        {1, taLeftJustify, taLeftJustify, false, {0, 0, 50, 30}, {52, 9, 64, 21}},
        {1, taLeftJustify, taCenter, false, {0, 0, 50, 30}, {95, 9, 107, 21}},
        {1, taRightJustify, taCenter, false, {146, 0, 200, 30}, {93, 9, 105, 21}},
        {1, taCenter, taLeftJustify, false, {84, 0, 134, 30}, {0, 9, 12, 21}},
        {1, taCenter, taRightJustify, false, {84, 0, 134, 30}, {186, 9, 198, 21}},
        {2, taLeftJustify, taRightJustify, false, {0, 0, 50, 30}, {188, 9, 200, 21}},
        {2, taCenter, taCenter, true, {75, 0, 125, 30}, {94, 9, 106, 21}},
        {2, taRightJustify, taLeftJustify, false, {150, 0, 200, 30}, {0, 9, 12, 21}},
    };
    const TRect face{0, 0, 200, 30};
    // Left empty, and the picture pointer in the calls is null, so the picture in these layouts
    // comes from the three dots alone.
    const TypeInfoChar aucun;
    const auto texteRect = [](const TRect& r) {
        return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," +
               std::to_string(r.Right) + "," + std::to_string(r.Bottom);
    };
    for (const Cas& c : cas) {
        // The first of the two flags asks for the three dots, the second holds the caption at the
        // 50 pixels given.
        const TypeContenuBouton r =
            DisposerContenuBouton(C(), face, u"Valider", aucun, nullptr, 2, {50, 16}, true, true,
                                  c.Mode, c.Texte, c.Image, c.ImageDAbord);
        const std::string nom = "mode " + std::to_string(c.Mode) + " texte " +
                                std::to_string(c.Texte) + " image " + std::to_string(c.Image) +
                                " d'abord " + std::to_string(c.ImageDAbord);
        EXPECT_EQ(c.T, r.RectTexte) << nom << " : " << texteRect(r.RectTexte);
        EXPECT_EQ(c.P, r.RectImage) << nom << " : " << texteRect(r.RectImage);
        // Caption, margin and picture need 50 + 2 + 12 = 64 of the 200 pixels, so neither may be
        // reported as cut.
        EXPECT_FALSE(r.TexteCoupe);
        EXPECT_FALSE(r.ImageCoupee);
    }
    // Caption alone, picture alone.
    const TypeContenuBouton texteSeul =
        DisposerContenuBouton(C(), face, u"Valider", aucun, nullptr, 2, {50, 16}, false, true, 0,
                              taRightJustify, taLeftJustify, false);
    // With the dots turned off there is no picture and no room is kept for one: 200 - 50 = 150.
    EXPECT_EQ(TRect(150, 0, 200, 30), texteSeul.RectTexte) << texteRect(texteSeul.RectTexte);
    const TypeContenuBouton imageSeule = DisposerContenuBouton(
        C(), face, u"", aucun, nullptr, 2, {50, 16}, true, true, 0, taLeftJustify, taCenter, false);
    // An empty caption takes no room either, so the picture is centred on the whole face: (200 -
    // 12) / 2 = 94.
    EXPECT_EQ(TRect(94, 9, 106, 21), imageSeule.RectImage) << texteRect(imageSeule.RectImage);
    // Without the fixed width the caption reaches to the picture's margin.
    const TypeContenuBouton libre =
        DisposerContenuBouton(C(), face, u"Valider", aucun, nullptr, 2, {50, 16}, true, false, 0,
                              taLeftJustify, taRightJustify, false);
    // The picture occupies 188 to 200, and the 2-pixel margin before it leaves the caption 0 to
    // 186, well over the 50 pixels given.
    EXPECT_EQ(TRect(0, 0, 186, 30), libre.RectTexte) << texteRect(libre.RectTexte);
}

// Draws a real face and checks that caption and picture keep to the rectangles returned by the
// same call.
TEST_F(DessinTessFont, ContenuDeBoutonDessine) {
    Effacer(200, 30);
    TypeInfoChar info;
    info.CreateBasic(C_icon_bookmark, clRed, efsNormal, rNormal);
    const TypeContenuBouton r =
        DessinerContenuBouton(C(), {0, 0, 200, 30}, u"Valider", info, nullptr, 2, {60, 16}, Blanc,
                              otLigneUnique, false, true, 0, taLeftJustify, taRightJustify, false);
    EXPECT_EQ(r.RectTexte.Left, 0);
    EXPECT_GT(r.RectImage.Left, r.RectTexte.Right);
    // The glyph in red inside the picture's rectangle, the caption in black left of it.
    int rouges = 0, noirs = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 200; ++x) {
            const TColor p = Px(x, y);
            // Exact red counts only the fully covered pixels of the glyph; its smoothed edges are
            // left out, so they cannot fail the containment check.
            if (p == clRed) {
                ++rouges;
                EXPECT_TRUE(r.RectImage.Contains(TPoint{x, y})) << x << "," << y;
            }
            // The limit of 80 per channel accepts partly smoothed black, while the red glyph is
            // excluded by its red channel of 255.
            if (GetRValue(p) < 80 && GetGValue(p) < 80 && GetBValue(p) < 80) {
                ++noirs;
                EXPECT_LT(x, r.RectTexte.Right + 1);
            }
        }
    // Without these two minimums the loop above would also pass on a blank face, since its checks
    // run only on coloured pixels.
    EXPECT_GT(rouges, 10);
    EXPECT_GT(noirs, 10);
}

// On a grey canvas: the white disc under the glyph, the glyph background over the whole
// rectangle, and the rectangle cleared under a text sign in the background colour.
TEST_F(DessinTessFont, FondsSousLeGlypheEtSousLeSigne) {
    struct Cas {
        const char* Nom;
        bool Disque;
        TColor FondGlyphe;
        const Char* TexteSigne;
        TColor Fond;
        TColor Attendue;
        int Minimum;
    };
    // The first row is the control: with no disc, background or sign, not one pixel near white may
    // appear, so the white counted in the second row is the disc. The minimums are far below the
    // areas filled; the yellow one asks for 1000 of the 2500 pixels, as the glyph hides a part.
    const Cas cas[] = {
        {"sans rien", false, clNone, u"", clNone, clWhite, 0},
        {"disque blanc", true, clNone, u"", clNone, clWhite, 200},
        {"fond du glyphe", false, clYellow, u"", clNone, clYellow, 1000},
        {"signe sur fond bleu", false, clNone, u"9", clBlue, clBlue, 20},
    };
    for (const Cas& c : cas) {
        Effacer(50, 50);
        // Effacer leaves a white bitmap, on which the white disc could not be counted. Grey is 128
        // per channel, 127 away from white and so well outside the margin of 40.
        C().Brush()->SetColor(clGray);
        C().FillRect({0, 0, 50, 50});
        TypeInfoChar info;
        // An empty text gives no sign, so the first three rows show the glyph alone.
        info.CreateFullSupText(C_icon_home, c.TexteSigne, taAlignBottom, fcBaseColor, efsNormal);
        info.FontColor = clBlack;
        info.BkgColor = c.FondGlyphe;
        info.AvecRondBlancDessous = c.Disque;
        DessinerGlyphe(C(), {0, 0, 50, 50}, info, taCenter, taVerticalCenter, c.Fond);
        const int n = PixelsDeCouleur(c.Attendue);
        // A minimum of 0 stands for exactly none; as a lower bound it would be true whatever was
        // drawn.
        if (c.Minimum == 0) {
            EXPECT_EQ(0, n) << c.Nom;
        } else {
            EXPECT_GE(n, c.Minimum) << c.Nom;
        }
    }
}

// A level button's caption, the level glyph then the level's number, is drawn in the icon
// font alone: each digit shows a drawing of its own (not the missing-glyph box) on the
// triangle's line, right of it.
TEST_F(DessinTessFont, NumeroDeNiveauApresSonGlyphe) {
    const TRect zone{0, 0, 60, 20};
    // Clears the bitmap before each string, so the pixels read afterwards belong to that string
    // only.
    const auto dessiner = [&](const String& ATexte) {
        Effacer(zone.Width(), zone.Height());
        DessinerChaineTessFont(C(), zone, ATexte, taLeftJustify, taVerticalCenter, clNone, clNone);
    };
    dessiner(u"\uE95D");
    // The glyph drawn alone gives its box, which then serves as the boundary and the size
    // reference for everything drawn to its right.
    const TRect triangle = BoiteEncre();
    ASSERT_FALSE(triangle.IsEmpty());
    // Returns the pixels right of the triangle and the box of their ink. The area read is the same
    // for every string, so two pixel lists have the same length and order and can be compared
    // directly.
    const auto encreDroite = [&] {
        std::vector<TColor> pixels;
        TRect boite{zone.Right, zone.Bottom, 0, 0};
        for (int y = 0; y < zone.Height(); ++y)
            for (int x = triangle.Right + 1; x < zone.Width(); ++x) {
                // Stored before the test for white, because the white pixels are part of the
                // drawing being compared; only the box ignores them.
                pixels.push_back(Px(x, y));
                if (pixels.back() == Blanc) continue;
                boite.Left = std::min(boite.Left, x);
                boite.Top = std::min(boite.Top, y);
                boite.Right = std::max(boite.Right, x + 1);
                boite.Bottom = std::max(boite.Bottom, y + 1);
            }
        return std::pair{pixels, boite};
    };
    dessiner(u"\uE95D\uE000");
    // Keeps the drawing made for 0xE000, which stands for the missing-glyph box. A digit absent
    // from the font would produce the same pixels.
    const auto boiteVide = encreDroite().first;
    std::vector<std::vector<TColor>> vus;
    for (Char chiffre = u'0'; chiffre <= u'9'; ++chiffre) {
        // Adds the digit to each failure message reported from this pass of the loop.
        SCOPED_TRACE(char(chiffre));
        dessiner(String(u"\uE95D") + chiffre);
        const auto [pixels, boite] = encreDroite();
        ASSERT_FALSE(boite.IsEmpty());
        EXPECT_TRUE(pixels != boiteVide) << "the missing-glyph box";
        // Compares with all the digits already seen, so that after the last one every pair has
        // been checked once: 0 + 1 + ... + 9 = 45 comparisons.
        for (const auto& v : vus)
            EXPECT_TRUE(pixels != v) << "the same drawing as a smaller digit";
        vus.push_back(pixels);
        // The digit must stay on the triangle's line, with one pixel of tolerance above and below
        // for smoothing.
        EXPECT_GE(boite.Top, triangle.Top - 1);
        EXPECT_LE(boite.Bottom, triangle.Bottom + 1);
        EXPECT_LE(boite.Width(), triangle.Width() + 1) << "a digit is no wider than the triangle";
    }
}

TEST_F(DessinTessFont, ChaineVideNeDessineRien) {
    const TRect zone{5, 5, 40, 40};
    // The rectangle comes back unchanged. Two red colours are passed so that a background painted
    // in spite of the empty text would leave visible pixels.
    EXPECT_EQ(zone,
              DessinerChaineTessFont(C(), zone, u"", taCenter, taVerticalCenter, clRed, clRed));
    EXPECT_TRUE(BoiteEncre().IsEmpty());
}

// A description with a white disc lends its colour to the caption of that face only: the
// canvas's font colour is as found afterwards, in every layout mode and with or without
// the disc.
TEST_F(DessinTessFont, ContenuDeBoutonRendLaCouleurDuCanevas) {
    struct Cas {
        int32_t Mode;
        bool Disque;
    };
    // The disc is tried in all three modes, and two modes are repeated without it as the contrast.
    const Cas cas[] = {{0, true}, {1, true}, {2, true}, {0, false}, {2, false}};
    for (const Cas& c : cas) {
        Effacer(200, 30);
        // Must follow Effacer, which sets the font colour to black.
        C().Font()->SetColor(clTeal);
        TypeInfoChar info;
        info.CreateBasic(C_icon_bookmark, clRed, efsNormal, rNormal);
        info.AvecRondBlancDessous = c.Disque;
        const TypeContenuBouton r = DessinerContenuBouton(
            C(), {0, 0, 200, 30}, u"Valider", info, nullptr, 2, {60, 16}, Blanc, otLigneUnique,
            false, true, c.Mode, taLeftJustify, taRightJustify, false);
        EXPECT_EQ(clTeal, C().Font()->Color()) << "mode " << c.Mode << " disque " << c.Disque;
        // The caption was drawn in the glyph's red with the disc, in the canvas's teal
        // without (anti-aliased: told apart by the dominant channels).
        const auto teinte = [&](TColor p) {
            const int rouge = GetRValue(p), vert = GetGValue(p), bleu = GetBValue(p);
            return c.Disque ? rouge > vert + 60 && rouge > bleu + 60
                            : vert > rouge + 40 && bleu > rouge + 40;
        };
        int n = 0;
        // Only the caption's rectangle is scanned, minus the picture's, because the glyph itself
        // is red and would be counted as caption text.
        for (int y = 0; y < 30; ++y)
            for (int x = r.RectTexte.Left; x < r.RectTexte.Right; ++x)
                if (!r.RectImage.Contains(TPoint{x, y}) && teinte(Px(x, y))) ++n;
        EXPECT_GT(n, 5) << "mode " << c.Mode << " disque " << c.Disque;
    }
}

} // namespace
