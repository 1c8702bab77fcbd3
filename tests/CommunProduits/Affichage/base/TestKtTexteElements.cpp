// The text of owner-drawn list items: plain TextOut without a device context, the fill, the
// margin, the lost centring of a too wide text, and vertical placement by whole lines.

#include "CommunProduits/Affichage/base/KtTexteElements.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Records what the text functions draw on a canvas backed by a real bitmap, so that text can be
// measured and the calls compared. The font is fixed in SetUp, because widths and line heights in
// the tests are derived from it.
class TexteElements : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        FEnregistreur.Font()->SetName(u"Arial");
        FEnregistreur.Font()->SetHeight(-11);
    }
    // Returns copies of the matching calls in drawing order, so the result stays valid after the
    // recorder is emptied.
    std::vector<essais::TPrimitive> Primitives(const char* ANom) const {
        std::vector<essais::TPrimitive> r;
        for (const auto& p : FEnregistreur.Primitives())
            if (p.Nom == ANom) r.push_back(p);
        return r;
    }
    int32_t Ligne() { return FEnregistreur.TextHeight(u"M"); }

    TBitmap FBitmap{300, 200};
    // Declared after FBitmap, since members are built in declaration order and this one takes the
    // bitmap's canvas.
    essais::TCanevasEnregistreur FEnregistreur{FBitmap.Canvas()};
};

TEST(TexteElementsSansContexte, TextOutSimpleAuCoinDecaleSansRemplissage) {
    plateforme::CreerApplicationQt();
    using Dessin = std::function<void(TCanvas&)>;
    const TRect r{10, 20, 110, 40};
    struct Cas {
        const char* Nom;
        Dessin Dessiner;
        int64_t X, Y;
    };
    // The rectangle starts at (10, 20), so the offsets 4 and 2 give (14, 22). DT_CENTER and
    // DT_VCENTER have no effect in these cases: the text starts at the plain corner.
    const Cas cas[] = {
        {"TexteSansContexte",
         [](TCanvas& c) { EXPECT_TRUE(TexteSansContexte(c, 3, 4, u"Élément")); }, 3, 4},
        {"DessinerLibelleDansRect",
         [&](TCanvas& c) { DessinerLibelleDansRect(c, r, u"Élément", DT_CENTER | DT_VCENTER); }, 10,
         20},
        {"DessinerTexteDecale",
         [&](TCanvas& c) { DessinerTexteDecale(c, r, 4, 2, u"Élément", DT_CENTER); }, 14, 22},
        {"DessinerTexteElementListe",
         [&](TCanvas& c) { DessinerTexteElementListe(c, r, u"Élément", DT_CENTER, 4, 2); }, 14, 22},
    };
    for (const Cas& c : cas) {
        TCanvas sansContexte; // a bare canvas draws nowhere
        essais::TCanevasEnregistreur enregistreur(&sansContexte);
        c.Dessiner(enregistreur);
        const auto& p = enregistreur.Primitives();
        // Exactly one call also proves that no FillRect came first, even from
        // DessinerTexteElementListe, which does fill when there is a context.
        ASSERT_EQ(p.size(), 1u) << c.Nom;
        EXPECT_EQ(p[0].Nom, "TextOut") << c.Nom;
        EXPECT_EQ(p[0].Arguments, (std::vector<int64_t>{c.X, c.Y})) << c.Nom;
        EXPECT_EQ(p[0].Texte, u"Élément") << c.Nom;
    }
}

TEST_F(TexteElements, AvecContexteRienParTextOutSimple) {
    EXPECT_FALSE(TexteSansContexte(FEnregistreur, 3, 4, u"x"));
    EXPECT_TRUE(FEnregistreur.Primitives().empty());
}

TEST_F(TexteElements, ElementRempliPuisTexteDecaleEnModeTransparent) {
    // The mode starts as OPAQUE so that both the switch to TRANSPARENT and the return to OPAQUE
    // can be observed. Vider then drops anything recorded so far, which lets the first primitive
    // be the fill.
    FEnregistreur.SetBkMode(OPAQUE);
    FEnregistreur.Vider();
    const TRect r{0, 0, 200, 30};
    DessinerTexteElementListe(FEnregistreur, r, u"Serveur & hôte", DT_LEFT, 5, 3);
    const auto p = FEnregistreur.Primitives();
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.front().Nom, "FillRect");
    EXPECT_EQ(p.front().Arguments, (std::vector<int64_t>{0, 0, 200, 30}));
    const auto textes = Primitives("TextOut");
    ASSERT_EQ(textes.size(), 1u);
    EXPECT_EQ(textes[0].Arguments.at(0), 5);
    EXPECT_EQ(textes[0].Arguments.at(1), 3);
    // The ampersand is shown, never taken as an accelerator.
    EXPECT_EQ(textes[0].Texte, u"Serveur & hôte");
    EXPECT_EQ(textes[0].Etat.BkMode, TRANSPARENT);
    EXPECT_EQ(FEnregistreur.BkMode(), OPAQUE) << "the background mode is restored";
}

TEST_F(TexteElements, CentrageSelonLaLargeur) {
    const String texte = u"Un libellé plutôt long pour sa case";
    // The rectangles are built from the measured width, so the cases fit or overflow whatever font
    // the machine supplies.
    const int32_t l = FEnregistreur.TextWidth(texte);
    struct Cas {
        TRect R;
        uint32_t Format;
        bool Multiligne;
        int64_t PremierX; // -1: centred in the rectangle
    };
    const Cas cas[] = {
        // Room enough: centred.
        {{0, 0, l + 40, 20}, DT_CENTER, false, -1},
        // Too wide: from the left, 3 pixels in, on one line.
        {{10, 0, 10 + l / 2, 20}, DT_CENTER, false, 13},
        // Too wide with word breaks: still centred, wrapped.
        {{10, 0, 10 + l / 2, 100}, DT_CENTER | DT_WORDBREAK, true, -1},
    };
    for (const Cas& c : cas) {
        FEnregistreur.Vider();
        DessinerLibelleDansRect(FEnregistreur, c.R, texte, c.Format);
        const auto textes = Primitives("TextOut");
        ASSERT_FALSE(textes.empty());
        EXPECT_EQ(textes.size() > 1, c.Multiligne) << c.R.Width();
        if (c.PremierX >= 0) {
            // The rectangle's left edge 10 plus the 3 pixel inset gives 13.
            EXPECT_EQ(textes[0].Arguments.at(0), c.PremierX);
        } else {
            for (const auto& t : textes) {
                const int32_t w = FEnregistreur.TextWidth(t.Texte);
                const int32_t gauche = static_cast<int32_t>(t.Arguments.at(0)) - c.R.Left;
                // Compares the free space on both sides of the line. A gap of 20 at left and 26 at
                // right passes with a difference of 6, which is a shift of 3 pixels from the true
                // centre.
                const int32_t droite = c.R.Right - (gauche + c.R.Left + w);
                EXPECT_LE(std::abs(gauche - droite), 7) << "centred: " << gauche << " " << droite;
            }
        }
    }
}

TEST_F(TexteElements, PlacementVertical) {
    // Heights are expressed in lines of this font, so the expected values hold for any line
    // height.
    const int32_t h = Ligne();
    const String une = u"Une ligne";
    const String plusieurs = u"un deux trois quatre cinq six sept huit neuf dix onze douze";
    struct Cas {
        const String* Texte;
        TRect R;
        uint32_t Format;
        int32_t Marge;
        int32_t HauteurAttendue; // -1: unchanged
        int32_t HautAttendu;
    };
    // In the first case (3h - h) / 2 = h pixels are free above the line, hence a top of 10 + h. In
    // the second, if h were 14 the rectangle would be 39 high: two lines take 28, a third would
    // not fit, and the top is the margin 2. The third is one pixel short of a line.
    const Cas cas[] = {
        // Fits: centred.
        {&une, {0, 10, 100, 10 + 3 * h}, DT_SINGLELINE, 0, h, 10 + h},
        // Taller than the rectangle: only whole lines, from the margin.
        {&plusieurs, {0, 0, 60, 2 * h + h / 2 + 4}, DT_WORDBREAK, 2, 2 * h, 2},
        // Lower than one line of "M": left as it was.
        {&plusieurs, {0, 5, 60, 5 + h - 1}, DT_WORDBREAK, 0, -1, 5},
    };
    for (const Cas& c : cas) {
        TRect r = c.R;
        CentrerTexteVerticalement(FEnregistreur, r, *c.Texte, c.Format, c.Marge);
        if (c.HauteurAttendue < 0) {
            EXPECT_EQ(r, c.R);
        } else {
            // Only the vertical extent may change; the left and right sides are compared with the
            // input below.
            EXPECT_EQ(r.Height(), c.HauteurAttendue) << c.R.Height();
            EXPECT_EQ(r.Top, c.HautAttendu) << c.R.Height();
            EXPECT_EQ(r.Left, c.R.Left);
            EXPECT_EQ(r.Right, c.R.Right);
        }
    }
    // Empty text has nothing to place, so the rectangle comes back as it was given.
    TRect vide{1, 2, 3, 4};
    CentrerTexteVerticalement(FEnregistreur, vide, u"", DT_WORDBREAK, 0);
    EXPECT_EQ(vide, (TRect{1, 2, 3, 4}));
}

} // namespace
