// Text measured and drawn aligned, cut, clipped to whole lines and haloed, checked on what a
// recording canvas logs in front of a real bitmap.

#include "CommunProduits/Affichage/base/KtDrawText.h"

#include "CommunProduits/Affichage/base/RoutinesCouleurs.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A recording canvas stands in front of the bitmap's canvas: drawing through it reaches the real
// pixels and also leaves a log of primitives with their arguments and state. Tests can therefore
// check either what was asked for or what was painted.
class TexteDessine : public ::testing::Test {
protected:
    // Both canvases get the same font, so measurements and drawing agree whichever of the two
    // fonts is in use.
    void SetUp() override {
        plateforme::CreerApplicationQt();
        // The recording canvas hands its own font to the bitmap's at each primitive.
        for (TCanvas* c : {static_cast<TCanvas*>(&FEnregistreur), FBitmap.Canvas()}) {
            c->Font()->SetName(u"Arial");
            c->Font()->SetHeight(-11);
            c->Font()->SetColor(clBlack);
        }
    }
    TCanvas& Canevas() { return FEnregistreur; }
    // Depends on the font set at the moment of the call, so a test that changes the height has to
    // ask again.
    int32_t Ligne() { return Canevas().TextHeight(u"M"); }

    // Returns copies in the order of the log, so they remain valid after Vider empties it. The log
    // keeps growing until then, which is why tests that loop over cases clear it at the start of
    // each pass.
    std::vector<essais::TPrimitive> Primitives(const char* ANom) const {
        std::vector<essais::TPrimitive> r;
        for (const auto& p : FEnregistreur.Primitives())
            if (p.Nom == ANom) r.push_back(p);
        return r;
    }
    // Reads the first four arguments as left, top, right and bottom; at() throws when a primitive
    // has fewer.
    static TRect RectDe(const essais::TPrimitive& P) {
        return TRect{
            static_cast<int32_t>(P.Arguments.at(0)), static_cast<int32_t>(P.Arguments.at(1)),
            static_cast<int32_t>(P.Arguments.at(2)), static_cast<int32_t>(P.Arguments.at(3))};
    }

    // Must stay declared before the recorder, which is constructed with this bitmap's canvas and
    // is destroyed first.
    TBitmap FBitmap{300, 200};
    essais::TCanevasEnregistreur FEnregistreur{FBitmap.Canvas()};
};

// Each option acts on its own flags: otLigneUnique removes DT_WORDBREAK, otPrefixe removes
// DT_NOPREFIX and otSansEllipse removes both ellipsis flags.
TEST(FormatTexte, DrapeauxDeLAlignementEtDesOptions) {
    const String court(10, u'a');
    // One character over the single-line limit of 2000.
    const String long_(2001, u'a');
    struct Cas {
        TypeAlignTexte Align;
        TypeOptionsTexte Options;
        const String* Texte;
        uint32_t Attendu;
    };
    // In the last two rows the text is the same length, but only the single-line one gets
    // DT_END_ELLIPSIS back, since 2001 characters are not cut when several lines are allowed.
    const Cas cas[] = {
        {atGauche, 0, &court,
         DT_LEFT | DT_NOPREFIX | DT_WORDBREAK | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS},
        {atDroite, otLigneUnique, &court,
         DT_RIGHT | DT_NOPREFIX | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS},
        {atFinEnX, otLigneUnique | otPrefixe, &court,
         DT_RIGHT | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS},
        {atCentre, otSansEllipse, &court, DT_CENTER | DT_NOPREFIX | DT_WORDBREAK},
        {atCentre, otLigneUnique | otSansEllipse, &court, DT_CENTER | DT_NOPREFIX},
        // Single line without ellipsis, but over the limit: the cut shows.
        {atGauche, otLigneUnique | otSansEllipse, &long_, DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS},
        {atGauche, otSansEllipse | otHalo, &long_, DT_LEFT | DT_NOPREFIX | DT_WORDBREAK},
    };
    for (const Cas& c : cas) {
        const uint32_t f = FormatDrawText(*c.Texte, c.Align, c.Options);
        EXPECT_EQ(f, c.Attendu) << int(c.Align) << " " << int(c.Options);
        // DT_MODIFYSTRING would allow DrawText to write into the text it is given, so no
        // combination may set it.
        EXPECT_EQ(f & DT_MODIFYSTRING, 0u);
    }
}

// The limit is 2000 units on a single line and 43679 otherwise. A character stored as two units
// must be kept or dropped whole.
TEST(FormatTexte, CoupeAuxLongueursMaximalesSansSeparerUnePaireDeSubstitution) {
    // Builds a text with one such pair at the given position; the position plus one must be less
    // than the length.
    const auto avecPaireA = [](size_t ALongueur, size_t APosition) {
        String t(ALongueur, u'a');
        t[APosition] = u'\xD83D'; // a face, as two units
        t[APosition + 1] = u'\xDE00';
        return t;
    };
    struct Cas {
        String Texte;
        TypeOptionsTexte Options;
        size_t Longueur;
    };
    // With the pair at 1999 and 2000, a cut at 2000 would keep its first half only, so 1999 units
    // remain. With the pair at 1998 and 1999, both halves lie within the first 2000 and nothing
    // more is removed.
    const Cas cas[] = {
        {String(1999, u'a'), otLigneUnique, 1999},
        {String(2000, u'a'), otLigneUnique, 2000},
        {String(2500, u'a'), otLigneUnique, 2000},
        {String(2500, u'a'), 0, 2500},
        {String(50000, u'a'), 0, 43679},
        // The pair straddles the cut: it goes whole, one unit shorter.
        {avecPaireA(2500, 1999), otLigneUnique, 1999},
        {avecPaireA(50000, 43678), 0, 43678},
        // The pair ends right at the cut: it stays.
        {avecPaireA(2500, 1998), otLigneUnique, 2000},
    };
    for (const Cas& c : cas) {
        const String t = TronquerTexte(c.Texte, c.Options);
        EXPECT_EQ(t.size(), c.Longueur) << c.Texte.size();
        // The result has to be the start of the text, with no ellipsis or other character added by
        // the cut.
        EXPECT_EQ(t, c.Texte.substr(0, c.Longueur));
        ASSERT_FALSE(t.empty());
        // A high surrogate at the end would be half a character; this check covers every row, with
        // or without a pair.
        EXPECT_FALSE(t.back() >= 0xD800 && t.back() <= 0xDBFF) << "a lone high surrogate";
    }
}

// The returned rectangle is reduced to the starting point, {7, 9, 7, 9}, so a caller that adds up
// widths gets zero. A width of -1 has this effect even with text, whereas a width of 0 places no
// limit.
TEST_F(TexteDessine, TexteVideOuLargeurNegativeNeDessineRien) {
    EXPECT_EQ(DessinerTexteAligne(FEnregistreur, 7, 9, 0, 0, u"", atGauche, {}, 0, clNone),
              (TRect{7, 9, 7, 9}));
    EXPECT_EQ(DessinerTexteAligne(FEnregistreur, 7, 9, -1, 0, u"Texte", atCentre, {}, 0, clNone),
              (TRect{7, 9, 7, 9}));
    EXPECT_TRUE(Primitives("TextOut").empty());
}

TEST_F(TexteDessine, RectangleDuTexteSelonLAlignement) {
    const String texte = u"Serveurs";
    const int32_t l = Canevas().TextWidth(texte);
    const int32_t h = Ligne();
    struct Cas {
        TypeAlignTexte Align;
        int32_t W;
        TRect Attendu;
    };
    // A width of 0 leaves the right-aligned text at x, while atFinEnX makes it end there. For a
    // text 45 wide, centring gives (0 - 45) / 2 = -22, so it runs from 78 to 123; rounding down
    // would give 77.
    const Cas cas[] = {
        {atGauche, 0, {100, 10, 100 + l, 10 + h}},
        {atDroite, 0, {100, 10, 100 + l, 10 + h}},
        {atDroite, 200, {300 - l, 10, 300, 10 + h}},
        // Width 0 centres the text on x (division towards zero).
        {atCentre, 0, {100 + (0 - l) / 2, 10, 100 + (0 - l) / 2 + l, 10 + h}},
        {atCentre, 200, {100 + (200 - l) / 2, 10, 100 + (200 - l) / 2 + l, 10 + h}},
        {atFinEnX, 0, {100 - l, 10, 100, 10 + h}},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(DessinerTexteAligne(FEnregistreur, 100, 10, c.W, 0, texte, c.Align, {},
                                      otLigneUnique | otSansEllipse, clNone),
                  c.Attendu)
            << int(c.Align) << " " << c.W;
    }
}

TEST_F(TexteDessine, TexteSurUneLigneCoupeAvantDEtreMesureEtDessine) {
    const String texte(2500, u'i');
    const TRect r = DessinerTexteXY(Canevas(), 0, 0, 0, texte, atGauche, {}, otLigneUnique);
    // The measurement must use the shortened text too, or the rectangle would be wider than what
    // is drawn.
    EXPECT_EQ(r.Width(), Canevas().TextWidth(String(2000, u'i')));
    DessinerTexteAligne(FEnregistreur, 0, 0, 0, 0, texte, atGauche, {}, otLigneUnique, clNone);
    const auto textes = Primitives("TextOut");
    // The loop below would pass without checking anything if the log held no text.
    ASSERT_FALSE(textes.empty());
    for (const auto& p : textes)
        EXPECT_LE(p.Texte.size(), 2000u);
}

// The cut at the single-line limit happens before drawing; the ellipsis that shows it must
// still be asked of the drawing.
TEST_F(TexteDessine, TexteCoupeALaLimiteFiniParUneEllipse) {
    // The second length is the contrast: 50 characters are under the limit, so with otSansEllipse
    // no dots may appear.
    for (const size_t longueur : {size_t(2500), size_t(50)}) {
        FEnregistreur.Vider();
        DessinerTexteAligne(FEnregistreur, 0, 0, 100, 0, String(longueur, u'i'), atGauche, {},
                            otLigneUnique | otSansEllipse, clNone);
        // Pieces are joined before looking at the end, because a drawing may send its text in
        // several calls.
        String dessine;
        for (const auto& p : Primitives("TextOut"))
            dessine += p.Texte;
        ASSERT_FALSE(dessine.empty());
        EXPECT_EQ(dessine.ends_with(u"..."), longueur > 2000u) << longueur;
    }
    FEnregistreur.Vider();
    // The same rule through the function that takes a rectangle, which must also ask for the
    // ellipsis after the cut.
    DessinerTexteDansRect(FEnregistreur, TRect{0, 0, 100, 20}, String(2500, u'i'), taLeftJustify,
                          otLigneUnique | otSansEllipse, clNone);
    String dessine;
    for (const auto& p : Primitives("TextOut"))
        dessine += p.Texte;
    EXPECT_TRUE(dessine.ends_with(u"..."));
}

TEST_F(TexteDessine, HauteurAbaisseeAUnNombreEntierDeLignes) {
    const int32_t h = Ligne();
    const String texte = u"un deux trois quatre cinq six sept huit neuf dix onze douze treize";
    // Three lines and most of a fourth: only three remain (40 with a line of 13 gives 39).
    DessinerTexteAligne(FEnregistreur, 0, 0, 60, 4 * h - 1, texte, atGauche, {}, otSansEllipse,
                        clNone);
    const auto decoupes = Primitives("IntersectClipRect");
    // Must hold before front() is read, which has no meaning on an empty list.
    ASSERT_FALSE(decoupes.empty());
    EXPECT_EQ(RectDe(decoupes.front()).Top, 0);
    EXPECT_EQ(RectDe(decoupes.front()).Bottom, 3 * h);
    EXPECT_GT(Primitives("TextOut").size(), 3u) << "the text needs more lines than remain";
}

// The halo is the same text drawn eight times around the position, then once in place in its own
// colour.
TEST_F(TexteDessine, HaloAuxHuitDecalagesPuisTexteDansSaCouleur) {
    struct Cas {
        TColor Police;
        TColor Halo;
        TColor HaloAttendu;
    };
    // clNone asks for a halo that contrasts with the font colour; an explicit colour is used as it
    // is.
    const Cas cas[] = {
        {clBlack, clNone, CouleurTexteContrastee(clBlack)},
        {clWhite, clNone, CouleurTexteContrastee(clWhite)},
        {clBlack, 0x00FF00, 0x00FF00},
    };
    // The order matters, as the log is compared entry by entry. The last offset is {0, 0}: the
    // text has to be drawn after the halo, which would otherwise cover it.
    const TPoint decalages[] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {-1, 0},
                                {-1, 1},  {0, 1},  {1, 1},  {0, 0}};
    for (const Cas& c : cas) {
        FEnregistreur.Vider();
        FEnregistreur.Font()->SetColor(c.Police);
        const TRect cadre{20, 30, 200, 60};
        const TRect r = DessinerTexteFormate(FEnregistreur, cadre, u"Halo", DT_LEFT | DT_NOPREFIX,
                                             otHalo | otLigneUnique, c.Halo);
        // The width stays that of the frame, but the bottom comes from the height of one line and
        // not from the 60 passed in.
        EXPECT_EQ(r, (TRect{20, 30, 200, 30 + Canevas().TextHeight(u"0")}));
        const auto textes = Primitives("TextOut");
        ASSERT_EQ(textes.size(), std::size(decalages));
        for (size_t i = 0; i < textes.size(); ++i) {
            EXPECT_EQ(textes[i].Arguments.at(0), 20 + decalages[i].X) << i;
            EXPECT_EQ(textes[i].Arguments.at(1), 30 + decalages[i].Y) << i;
            // The first eight entries carry the halo colour and the ninth the font's colour, read
            // from the state logged with each call.
            EXPECT_EQ(textes[i].Etat.CouleurPolice,
                      i + 1 < textes.size() ? c.HaloAttendu : c.Police)
                << i;
        }
        // The font colour is put back after the halo, but the brush stays clear: an opaque
        // background would let each pass erase part of the one before it.
        EXPECT_EQ(FEnregistreur.Font()->Color(), c.Police);
        EXPECT_EQ(FEnregistreur.Brush()->Style(), bsClear);
    }
    // If both contrast colours were equal, the first two rows could not show that the halo depends
    // on the font colour.
    EXPECT_NE(CouleurTexteContrastee(clBlack), CouleurTexteContrastee(clWhite));
}

// White text on white leaves no visible pixel by itself, so the black ones counted here can only
// be the halo. This reads the real bitmap rather than the log.
TEST_F(TexteDessine, HaloVisibleAutourDUnTexteDeLaCouleurDuFond) {
    Canevas().Brush()->SetColor(clWhite);
    Canevas().FillRect(TRect{0, 0, 300, 200});
    Canevas().Font()->SetColor(clWhite);
    Canevas().Font()->SetHeight(-20);
    DessinerTexteAligne(Canevas(), 10, 10, 0, 0, u"HALO", atGauche, {}, otLigneUnique | otHalo,
                        clBlack);
    int32_t noirs = 0;
    for (int32_t y = 0; y < 60; ++y)
        for (int32_t x = 0; x < 150; ++x)
            if (Canevas().Pixel(x, y) == clBlack) ++noirs;
    EXPECT_GT(noirs, 20) << "the halo draws dark pixels around a white text on white";
}

// Centring a text wider than its 60-pixel frame would give a negative offset, (60 - width) / 2,
// and hide its beginning. It has to start at the left edge instead and lose its end.
TEST_F(TexteDessine, TexteTropLargeDessineDepuisLeBordGaucheDuRectangle) {
    const TRect cadre{50, 20, 110, 60};
    const String texte = u"Une légende bien trop longue pour son rectangle";
    struct Cas {
        TypeOptionsTexte Options;
        bool Ellipse;
    };
    for (const Cas& c : {Cas{otLigneUnique, true}, Cas{otLigneUnique | otSansEllipse, false}}) {
        FEnregistreur.Vider();
        const TRect r =
            DessinerTexteDansRect(FEnregistreur, cadre, texte, taCenter, c.Options, clNone);
        EXPECT_EQ(r.Left, cadre.Left);
        EXPECT_EQ(r.Width(), cadre.Width());
        const auto textes = Primitives("TextOut");
        ASSERT_EQ(textes.size(), 1u);
        EXPECT_EQ(textes[0].Arguments.at(0), cadre.Left);
        EXPECT_EQ(textes[0].Texte.find(u"...") != String::npos, c.Ellipse);
        const auto decoupes = Primitives("IntersectClipRect");
        ASSERT_FALSE(decoupes.empty());
        // The clip keeps the text inside the frame in both cases, including the one where no
        // ellipsis shortens it.
        EXPECT_EQ(RectDe(decoupes[0]).Width(), cadre.Width());
    }
}

TEST_F(TexteDessine, TexteCentreDansLeRectangle) {
    // The odd height makes the integer division visible: a text 14 high would start at (41 - 14) /
    // 2 = 13.
    const TRect cadre{0, 0, 200, 41};
    const String texte = u"OK";
    const TSize t = Canevas().TextExtent(texte);
    const TRect r =
        DessinerTexteDansRect(FEnregistreur, cadre, texte, taCenter, otLigneUnique, clNone);
    EXPECT_EQ(r.Left, (200 - t.cx) / 2);
    EXPECT_EQ(r.Top, (41 - t.cy) / 2);
    const TRect d =
        DessinerTexteDansRect(FEnregistreur, cadre, texte, taRightJustify, otLigneUnique, clNone);
    EXPECT_EQ(d.Right, 200);
}

// The size gives the maximum width and the height wanted, and comes back as the size measured with
// the height found.
TEST_F(TexteDessine, PoliceAjusteeALaLargeur) {
    const String texte = u"Administration";
    TSize large{1000, 30};
    // The width is ample, so the height wanted is kept unreduced.
    EXPECT_TRUE(AjusterPoliceALargeur(Canevas(), large, texte));
    EXPECT_EQ(Canevas().Font()->Height(), 30);
    EXPECT_EQ(large, Canevas().TextExtent(texte));

    TSize juste{60, 30};
    EXPECT_TRUE(AjusterPoliceALargeur(Canevas(), juste, texte));
    const int32_t trouvee = Canevas().Font()->Height();
    EXPECT_LT(trouvee, 30);
    EXPECT_LE(juste.cx, 60);
    // The largest height that fits.
    Canevas().Font()->SetHeight(trouvee + 1);
    // One more unit of height already exceeds 60 pixels, which proves that the search did not stop
    // too early.
    EXPECT_GT(Canevas().TextWidth(texte), 60);

    TSize etroit{2, 30};
    // When nothing fits, the result is false, the font stays at a height of 3 and the size still
    // reports the real width, which is over the limit.
    EXPECT_FALSE(AjusterPoliceALargeur(Canevas(), etroit, texte));
    EXPECT_EQ(Canevas().Font()->Height(), 3);
    EXPECT_GT(etroit.cx, 2);
}

// The font's own resolution must not change while it is measured at another one, since the caller
// goes on using it.
TEST_F(TexteDessine, MesureSelonLaResolution) {
    TFont police;
    police.SetName(u"Arial");
    police.SetSize(10);
    const TSize a96 = TailleTexteSelonDPI(&police, u"Console", 96);
    const TSize a192 = TailleTexteSelonDPI(&police, u"Console", 192);
    EXPECT_GT(a96.cx, 0);
    // Whole-pixel advances at each size: close to twice, not exactly.
    EXPECT_NEAR(a192.cx, 2 * a96.cx, a96.cx / 8);
    EXPECT_NEAR(a192.cy, 2 * a96.cy, 2);
    EXPECT_EQ(police.PixelsPerInch(), 96) << "the font given is left alone";
    EXPECT_EQ(TailleTexteSelonDPI(nullptr, u"Console", 96), (TSize{0, 0}));

    // The frame stays 60 pixels wide at both resolutions, so the larger characters need more
    // height. A null font gives an empty size.
    const TRect cadre{0, 0, 60, 0};
    const TSize r96 =
        TailleTexteDansRectSelonDPI(&police, u"un deux trois quatre", cadre, DT_WORDBREAK, 96);
    const TSize r144 =
        TailleTexteDansRectSelonDPI(&police, u"un deux trois quatre", cadre, DT_WORDBREAK, 144);
    EXPECT_GT(r144.cy, r96.cy);
    EXPECT_EQ(TailleTexteDansRectSelonDPI(nullptr, u"x", cadre, 0, 96), (TSize{0, 0}));
}

TEST_F(TexteDessine, BoiteDEncre) {
    // A large font leaves enough empty space above the small letters for the offset to be clear.
    Canevas().Font()->SetHeight(-40);
    TSize taille;
    TPoint decalage;
    ASSERT_TRUE(BoiteEncreTexte(Canevas(), u"xo", taille, decalage));
    const TSize etendue = Canevas().TextExtent(u"xo");
    // Lower-case letters: ink starts well below the cell's top and is lower than the cell.
    EXPECT_GT(decalage.Y, 5);
    EXPECT_LT(taille.cy, etendue.cy);
    EXPECT_GT(taille.cx, 0);
    EXPECT_LE(taille.cx, etendue.cx);

    // Spaces have no ink: the result is false, the size falls back to the text's normal extent and
    // the offset to zero. The variables still hold the previous values, so this also shows that
    // both are overwritten.
    EXPECT_FALSE(BoiteEncreTexte(Canevas(), u"   ", taille, decalage));
    EXPECT_EQ(taille, Canevas().TextExtent(u"   "));
    EXPECT_EQ(decalage, (TPoint{0, 0}));
}

// On failure the bitmap must keep its size; 5 and 7 differ, so exchanged dimensions would be
// noticed as well.
TEST_F(TexteDessine, SansBouclierSystemeLeBitmapResteTelQuel) {
    TBitmap b(5, 7);
    EXPECT_FALSE(ChargerIconeBouclier(b));
    EXPECT_EQ(b.Width(), 5);
    EXPECT_EQ(b.Height(), 7);
}

TEST_F(TexteDessine, TexteAvecHaloCoupeALaLongueurDUneLigne) {
    String avecPaire(2500, u'a');
    avecPaire[1999] = u'\xD83D'; // a pair across the cut goes whole
    avecPaire[2000] = u'\xDE00';
    struct Cas {
        String Texte;
        size_t Longueur;
    };
    // This function applies the single-line limit without being given any option, and the pair
    // across the cut again leaves 1999 units.
    const Cas cas[] = {{String(2500, u'i'), 2000}, {String(30, u'i'), 30}, {avecPaire, 1999}};
    for (const Cas& c : cas) {
        FEnregistreur.Vider();
        DessinerTexteAvecHalo(FEnregistreur, 5, 6, c.Texte, clBlack, clNone);
        const auto textes = Primitives("TextOut");
        // Eight passes for the halo and one for the text; each must carry the same shortened
        // string, or the halo would extend past the text.
        ASSERT_EQ(textes.size(), 9u);
        for (const auto& p : textes)
            EXPECT_EQ(p.Texte, c.Texte.substr(0, c.Longueur)) << c.Texte.size();
    }
}

} // namespace
