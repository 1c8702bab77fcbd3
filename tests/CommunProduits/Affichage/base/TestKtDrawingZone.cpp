/*
 * Checks a control that draws its content into a buffer through an event and answers paint
 * messages by copying that buffer. The fixture acts as both the content and the screen: the
 * drawing event logs the contexts it receives, and a paint message carries the canvas of a bitmap
 * whose pixels are then read. Comparing the logged drawings with those pixels tells a fresh
 * drawing from a buffer shown again. The remaining tests cover hover, the drag image, an external
 * canvas and the hint text.
 */
#include "CommunProduits/Affichage/base/KtDrawingZone.h"
#include "platform/rtl/Objets.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bulles.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Messages.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ZoneDessin : public ::testing::Test {
protected:
    void SetUp() override {
        // The application exists before the zone and is freed after it in TearDown, so the zone
        // lives entirely within its lifetime.
        FApplication = Creer<TApplication>(nullptr);
        FZone = Creer<TKtDrawingZone>(nullptr);
        FZone->SetColor(clRed);
        // Each call is logged, so the size of FContextes tells how often the content was drawn.
        // The content covers just a 4 x 4 corner, which leaves the rest of the zone to show its
        // background.
        FZone->OnCustomDraw = [this](TKtDrawingZone*, TCanvas* C, TDrawContexts AContextes) {
            FContextes.push_back(AContextes);
            // What the strips hold before the content is drawn over them.
            FCoinAvant =
                static_cast<TColor>(ColorToRGB(C->Pixel(FZone->Width() - 1, FZone->Height() - 1)));
            C->Brush()->SetColor(FContenu);
            C->FillRect({0, 0, 4, 4});
        };
        FEcran.SetPixelFormat(pf32bit);
        FEcran.SetSize(120, 60);
    }
    void TearDown() override {
        FreeAndNil(FZone);
        FreeAndNil(FApplication);
    }
    // The destination canvas travels in WPARAM, so painting needs no window and its result can be
    // read back from FEcran.
    void Peindre() { FZone->Perform(WM_PAINT, reinterpret_cast<WPARAM>(FEcran.Canvas()), 0); }
    TColor Ecran(int x, int y) {
        return static_cast<TColor>(ColorToRGB(FEcran.Canvas()->Pixel(x, y)));
    }
    TApplication* FApplication = nullptr;
    TKtDrawingZone* FZone = nullptr;
    TBitmap FEcran;
    // Changing this alters what the next drawing produces without informing the zone, which makes
    // a stale buffer visible.
    TColor FContenu = clBlue;
    TColor FCoinAvant = 0;
    std::vector<TDrawContexts> FContextes;
};

TEST_F(ZoneDessin, CreationEtPremierePeinture) {
    TKtDrawingZone* z = Creer<TKtDrawingZone>(nullptr);
    EXPECT_EQ(65, z->Width());
    EXPECT_EQ(17, z->Height());
    EXPECT_TRUE(z->ControlStyle.Contient(csOpaque));
    EXPECT_TRUE(z->DoubleTampon());
    // Creation draws nothing: the buffer exists with its font but stays invalid until a paint
    // needs it.
    EXPECT_FALSE(z->TamponValide());
    EXPECT_EQ(u"Arial", z->Font()->Name());
    EXPECT_EQ(8, z->Font()->Size());
    EXPECT_EQ(u"Arial", z->Tampon()->Canvas()->Font()->Name());
    FreeAndNil(z);

    // The first paint draws the buffer at the zone's size, then shows it.
    Peindre();
    EXPECT_TRUE(FZone->TamponValide());
    EXPECT_EQ(65, FZone->Tampon()->Width());
    EXPECT_EQ(17, FZone->Tampon()->Height());
    EXPECT_EQ(clBlue, Ecran(0, 0));
    EXPECT_EQ(clRed, Ecran(64, 16));
    EXPECT_EQ(clRed, FCoinAvant); // filled before the content
    ASSERT_EQ(1u, FContextes.size());
    EXPECT_TRUE(FContextes[0].EstVide());
    // A valid buffer is shown again without drawing.
    Peindre();
    EXPECT_EQ(1u, FContextes.size());
}

TEST_F(ZoneDessin, AgrandieLesBandesNouvellesPrennentLeFond) {
    Peindre();
    FZone->SetColor(clLime); // invalidates the buffer
    // The first paint left clRed here. Clearing it proves that the value checked below comes from
    // the second drawing.
    FCoinAvant = 0;
    // The zone grows by 10 each way, from 65 x 17 to 75 x 27. Pixels (74, 26) and (70, 5) lie in
    // the new strips, outside the old buffer.
    FZone->SetBounds(0, 0, 75, 27);
    Peindre();
    EXPECT_EQ(75, FZone->Tampon()->Width());
    EXPECT_EQ(27, FZone->Tampon()->Height());
    EXPECT_EQ(clLime, FCoinAvant); // the new strips in the background before drawing
    EXPECT_EQ(clLime, Ecran(74, 26));
    EXPECT_EQ(clLime, Ecran(70, 5));
    EXPECT_EQ(clBlue, Ecran(1, 1));
    // Shrinking sets the buffer's size.
    FZone->SetBounds(0, 0, 30, 10);
    Peindre();
    EXPECT_EQ(30, FZone->Tampon()->Width());
    EXPECT_EQ(10, FZone->Tampon()->Height());
}

TEST_F(ZoneDessin, RemontreeElleRepeintDUnTamponRefait) {
    Peindre();
    FContenu = clGreen; // what the content is now; nothing has told the zone
    Peindre();
    EXPECT_EQ(clBlue, Ecran(0, 0)); // the buffer is still the old one
    // Showing the zone again must invalidate its buffer, since the content may have changed while
    // it was hidden. Without that, the paint below would still give clBlue.
    FZone->SetVisible(false);
    FZone->SetVisible(true);
    Peindre();
    EXPECT_EQ(clGreen, Ecran(0, 0));
}

TEST_F(ZoneDessin, SurvolGlisserEtCanevasExterne) {
    // Without AvecSurvol the mouse changes nothing.
    FZone->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_FALSE(FZone->ContextesDessin.Contient(dcRollOver));
    FZone->AvecSurvol = true;
    FZone->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_TRUE(FZone->ContextesDessin.Contient(dcRollOver));
    // The ASSERT protects back(), which is undefined on an empty vector.
    ASSERT_FALSE(FContextes.empty());
    EXPECT_TRUE(FContextes.back().Contient(dcRollOver)); // drawn at once
    FZone->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(FZone->ContextesDessin.Contient(dcRollOver));
    EXPECT_FALSE(FContextes.back().Contient(dcRollOver));

    // The drag image: drawn once with dcDrag, then again without.
    FContextes.clear();
    // Asking for the drag image draws twice: once with dcDrag for the image, then without it, so
    // the buffer does not keep the drag appearance. Both drawings must be over when the call
    // returns.
    TDragImageList* images = FZone->GetDragImages();
    ASSERT_NE(nullptr, images);
    EXPECT_EQ(1, images->Count());
    EXPECT_EQ(65, images->Width());
    ASSERT_EQ(2u, FContextes.size());
    EXPECT_TRUE(FContextes[0].Contient(dcDrag));
    EXPECT_FALSE(FContextes[1].Contient(dcDrag));
    EXPECT_FALSE(FZone->ContextesDessin.Contient(dcDrag));

    // An external canvas takes all the drawing.
    TBitmap impression;
    impression.SetSize(65, 17);
    FZone->CanevasExterne = impression.Canvas();
    EXPECT_EQ(impression.Canvas(), FZone->GetCanvasDessin());
    FZone->Dessiner();
    EXPECT_EQ(clBlue, static_cast<TColor>(ColorToRGB(impression.Canvas()->Pixel(0, 0))));
    // The bitmap is local to this test and the zone outlives it until TearDown, so the zone must
    // let go of the canvas here. Drawing then returns to the buffer.
    FZone->CanevasExterne = nullptr;
    EXPECT_EQ(FZone->Tampon()->Canvas(), FZone->GetCanvasDessin());
}

TEST_F(ZoneDessin, TexteDeLaBulle) {
    struct Cas {
        bool AvecEvenement;
        String Rendu; // what the event gives
        String Attendu;
        TColor Couleur;
        int32_t Reapparition, Disparition;
    };
    // Without an event the zone's own hint is used with the standard hint colour. With one, the
    // event's text replaces it on white. An empty text also sets both delays to 0.
    const Cas cas[] = {
        {false, u"", u"Bulle", clInfoBk, 300, 5000},
        {true, u"", u"", 0xFFFFFF, 0, 0},
        {true, u"Autre", u"Autre", 0xFFFFFF, 300, 5000},
    };
    for (const Cas& c : cas) {
        FZone->SetHint(u"Bulle");
        // The start value differs from the cursor position, so an event that is not called, or is
        // given other coordinates, is noticed.
        TPoint vu{-1, -1};
        FZone->OnTexteBulle = nullptr;
        if (c.AvecEvenement) {
            FZone->OnTexteBulle = [&](TObject*, int32_t X, int32_t Y, String& ATexte) {
                vu = {X, Y};
                // The event receives the zone's hint as its starting text and may change it in
                // place, so a handler can extend the hint or replace it.
                EXPECT_EQ(u"Bulle", ATexte);
                ATexte = c.Rendu;
            };
        }
        THintInfo infos;
        infos.CursorPos = {7, 9};
        // The structure is passed by address and filled in place. The answer is 0 in all three
        // cases, so an empty hint is recognised by its text and delays, not by the return value.
        EXPECT_EQ(0, FZone->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&infos)));
        EXPECT_EQ(c.Attendu, infos.HintStr);
        EXPECT_EQ(c.Couleur, infos.HintColor);
        EXPECT_EQ(c.Reapparition, infos.ReshowTimeout);
        EXPECT_EQ(c.Disparition, infos.HideTimeout);
        if (c.AvecEvenement) {
            EXPECT_EQ((TPoint{7, 9}), vu);
        }
    }
}

} // namespace
