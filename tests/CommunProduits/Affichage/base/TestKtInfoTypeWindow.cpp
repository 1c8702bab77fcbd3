// The info tip: where it goes near the edges of the monitor.

#include "CommunProduits/Affichage/base/KtInfoTypeWindow.h"

#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(InfoTipWindow, PlaceLaBullePresDuPointSelonLesBordsDuMoniteur) {
    plateforme::CreerApplicationQt();
    TWinControl saisie(nullptr);
    const String texte = u"Un conseil de saisie";
    struct Cas {
        const char* Nom;
        TRect Bornes;
        TPoint Point;
        bool Deborde; // passes the right edge
        bool Dessus;  // then goes above
    };
    const Cas cas[] = {
        {"fits", {0, 0, 1920, 1080}, {100, 300}, false, false},
        {"right edge, room above", {0, 0, 1920, 1080}, {1900, 300}, true, true},
        {"right edge, no room above", {0, 0, 1920, 1080}, {1900, 5}, true, false},
        {"right edge of a second monitor", {1920, 100, 3840, 1180}, {3830, 104}, true, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TInfoTipWindow tip(&saisie);
        EXPECT_EQ(&saisie, tip.Control());
        // Measured first, because the expected position is built from this size; 250 is the widest
        // the text may be.
        const TRect taille = tip.CalcHintRect(250, texte, nullptr);
        // Read before DisplayHint, which resizes the tip: a shift downwards uses this earlier
        // height.
        const int32_t hauteurAvant = tip.Height();
        tip.DisplayHint(texte, c.Bornes, c.Point);
        TPoint attendu = c.Point;
        // A tip that passes the right edge leaves the row of the point. At Y 300 it moves up by
        // its new height; at Y 5, or at Y 104 on a monitor whose top is 100, it moves down by the
        // earlier one.
        if (c.Deborde) attendu.Y += c.Dessus ? -taille.Height() : hauteurAvant;
        EXPECT_EQ(attendu.Y, tip.Top());
        // Checks the case itself: the measured text must pass the edge or not, as the table
        // claims.
        EXPECT_EQ(c.Deborde, c.Point.X + taille.Width() > c.Bornes.Right);
        EXPECT_EQ(taille.Width(), tip.Width());
        EXPECT_TRUE(tip.Active());
        tip.ReleaseHandle();
    }
}

} // namespace
