// A caption painted in a rectangle: its fill, its font and where its text goes.

#include "CommunProduits/Affichage/base/KtShowCaption.h"

#include "platform/vcl/Canevas.h"
#include "platform/vcl/Images.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(KtShowCaption, UneLegendeVideNePeintRien) {
    plateforme::CreerApplicationQt();
    essais::TCanevasEnregistreur canevas;
    // Starts non-empty, so that finding it empty afterwards proves the call clears it even when it
    // paints nothing.
    TRect texte{1, 2, 3, 4};
    KtShowCaption::DessinerCaption(canevas, clRed, TRect{0, 0, 100, 30}, String(), taCenter,
                                   taVerticalCenter, pcfDefault, texte);
    EXPECT_TRUE(canevas.Primitives().empty());
    EXPECT_TRUE(texte.IsEmpty());
}

TEST(KtShowCaption, FondPuisTextePlaceParLesAlignementsDansLesMarges) {
    plateforme::CreerApplicationQt();
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(200, 40);
    struct Cas {
        TAlignment Horizontal;
        TVerticalAlignment Vertical;
        TypePCaptionFormat Format;
        bool Gras;
    };
    const Cas cas[] = {{taLeftJustify, taAlignTop, pcfDefault, false},
                       {taRightJustify, taAlignBottom, pcfMainInformation, true},
                       {taCenter, taVerticalCenter, pcfDefault, false}};
    const TRect zone{10, 0, 190, 40};
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.Horizontal));
        // A new recorder for each case, so that the first primitive belongs to this caption.
        essais::TCanevasEnregistreur canevas(bitmap->Canvas());
        TRect texte;
        KtShowCaption::DessinerCaption(canevas, clYellow, zone, u"Légende", c.Horizontal,
                                       c.Vertical, c.Format, texte);
        // Must stop here when nothing was painted, as front() needs a list that is not empty.
        ASSERT_FALSE(canevas.Primitives().empty());
        const essais::TPrimitive& fond = canevas.Primitives().front();
        EXPECT_EQ("FillRect", fond.Nom);
        EXPECT_EQ((std::vector<int64_t>{10, 0, 190, 40}), fond.Arguments);
        // The state recorded with the primitive is compared, not the canvas's current one, which
        // drawing the text may have changed since.
        EXPECT_EQ(clYellow, fond.Etat.CouleurPinceau);
        EXPECT_EQ(u"Arial", canevas.Font()->Name());
        EXPECT_EQ(c.Gras, canevas.Font()->Style().Contient(fsBold));
        EXPECT_FALSE(texte.IsEmpty());
        if (c.Horizontal == taLeftJustify) {
            // The margin of 2 applies to the sides only: 10 + 2 = 12 on the left and 190 - 2 = 188
            // on the right, while top and bottom touch the zone at 0 and 40.
            EXPECT_EQ(12, texte.Left);
        }
        if (c.Horizontal == taRightJustify) {
            EXPECT_EQ(188, texte.Right);
        }
        if (c.Vertical == taAlignTop) {
            EXPECT_EQ(0, texte.Top);
        }
        if (c.Vertical == taAlignBottom) {
            EXPECT_EQ(40, texte.Bottom);
        }
        if (c.Horizontal == taCenter) {
            // Compares the free space on both sides. One pixel of difference is allowed for an odd
            // remainder: 180 less a text of 41 leaves 139, shared as 69 and 70.
            EXPECT_LE(std::abs(texte.Left - 10 - (190 - texte.Right)), 1);
        }
    }
}

TEST(KtShowCaption, LesFormatsPosentLaPoliceSaufLePersonnalise) {
    plateforme::CreerApplicationQt();
    struct Cas {
        TypePCaptionFormat Format;
        String Police;
        bool Gras;
        TColor Couleur;
    };
    // clNone in the last column means that the colour is not checked for that format.
    const Cas cas[] = {{pcfDefault, u"Arial", false, clNone},
                       {pcfMainInformation, u"Arial", true, clWindowText},
                       {pcfCustomized, u"Courier New", true, clMaroon}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.Format));
        auto bitmap = std::make_unique<TBitmap>();
        TCanvas* canevas = bitmap->Canvas();
        // A font unlike the one the other formats set, so that a change shows, and so that
        // pcfCustomized can be seen to leave name, style and colour alone.
        canevas->Font()->SetName(u"Courier New");
        canevas->Font()->SetStyle(TFontStyles{fsBold});
        canevas->Font()->SetColor(clMaroon);
        KtShowCaption::AppliquerFormatCaption(*canevas, c.Format);
        EXPECT_EQ(c.Police, canevas->Font()->Name());
        EXPECT_EQ(c.Gras, canevas->Font()->Style().Contient(fsBold));
        if (c.Couleur != clNone) {
            EXPECT_EQ(c.Couleur, canevas->Font()->Color());
        }
        // The test sets no size beforehand, so there is no value to hold the customized format to.
        if (c.Format != pcfCustomized) {
            EXPECT_EQ(8, canevas->Font()->Size());
        }
    }
}

} // namespace
