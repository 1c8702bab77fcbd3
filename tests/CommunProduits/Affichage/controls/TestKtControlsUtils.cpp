// The resolution helpers and the preparation of a control by the toolkit's constructors.

#include "CommunProduits/Affichage/controls/KtControlsUtils.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks two helpers of KtControlsUtils. MulDiv96 runs through a table of lengths and dpi values,
// and must give length * dpi / 96 cut towards zero. PreparerControle runs on a fresh TWinControl
// for each set of style elements; it must clear both double-buffering flags and set exactly the
// elements it was given.
TEST(KtControlsUtils, MulDiv96TronqueVersZero) {
    struct Cas {
        int32_t Longueur;
        int32_t Dpi;
        int32_t Attendu;
    };
    // 5 * 120 / 96 is 6.25 and gives 6. 1000000000 * 192 does not fit in 32 bits although the
    // result does, so the product needs a wider type.
    const Cas cas[] = {
        {16, 96, 16},  {16, 144, 24},
        {13, 144, 19},                                // 19.5 truncated
        {5, 120, 6},   {-5, 144, -7},                 // -7.5 towards zero, not -8
        {0, 192, 0},   {1000000000, 192, 2000000000}, // no 32-bit overflow on the way
    };
    for (const Cas& c : cas)
        EXPECT_EQ(KtControlsUtils::MulDiv96(c.Longueur, c.Dpi), c.Attendu)
            << c.Longueur << " at " << c.Dpi;
}

TEST(KtControlsUtils, PreparerControleCoupeLeDoubleTamponEtPoseLesElementsDeStyle) {
    plateforme::CreerApplicationQt();
    const TStyleElements cas[] = {
        KtJeuxCouleurs::StyleElementsBordure, KtJeuxCouleurs::StyleElementsFondBordure,
        KtJeuxCouleurs::StyleElementsTous, KtJeuxCouleurs::StyleElementsAucun};
    for (const TStyleElements& elements : cas) {
        auto controle = std::make_unique<TWinControl>(nullptr);
        // Both flags start true, so the checks below see them cleared by the call and not by a
        // default.
        controle->DoubleBuffered = true;
        controle->ParentDoubleBuffered = true;
        KtControlsUtils::PreparerControle(controle.get(), elements);
        EXPECT_FALSE(controle->DoubleBuffered);
        EXPECT_FALSE(controle->ParentDoubleBuffered);
        EXPECT_TRUE(controle->StyleElements == elements);
    }
    // A null control must be accepted: there is nothing to expect but the return.
    KtControlsUtils::PreparerControle(nullptr, KtJeuxCouleurs::StyleElementsTous);
}

} // namespace
