#include "platform/vcl/AlignementControles.h"
#include "platform/vcl/Controles.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string Texte(const TRect& R) {
    return "(" + std::to_string(R.Left) + "," + std::to_string(R.Top) + "," +
           std::to_string(R.Width()) + "x" + std::to_string(R.Height()) + ")";
}

class AlignementControles : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        FForme = std::make_unique<TWinControl>(nullptr);
        FForme->SetBounds(0, 0, 200, 100);
    }

    template <class T = TWinControl>
    T* Enfant(TWinControl* AParent, TAlign AAlign, TRect ABornes) {
        auto* c = new T(AParent);
        c->SetBounds(ABornes.Left, ABornes.Top, ABornes.Width(), ABornes.Height());
        c->SetAlign(AAlign);
        c->SetParent(AParent);
        return c;
    }

    std::unique_ptr<TWinControl> FForme;
};

// The class library's table through the controls themselves: a 200 x 100 parent with a
// padding of 5, windowed and windowless children; the rectangles worked out in the
// alignment unit's own table (TousLesAlignements).
TEST_F(AlignementControles, TableDesAlignementsSurLesControles) {
    TWinControl* p = FForme.get();
    p->Padding()->SetBounds(5, 5, 5, 5);
    p->DisableAlign();
    TControl* client = Enfant(p, alClient, Bounds(0, 0, 10, 10));
    TControl* haut2 = Enfant(p, alTop, Bounds(0, 50, 10, 10));
    TControl* droite = Enfant<TGraphicControl>(p, alRight, Bounds(0, 0, 40, 10));
    TControl* bas = Enfant(p, alBottom, Bounds(0, 0, 10, 15));
    TControl* gauche = Enfant(p, alLeft, Bounds(0, 0, 30, 10));
    TControl* haut1 = Enfant<TGraphicControl>(p, alTop, Bounds(0, 0, 10, 20));
    TControl* libre = Enfant(p, alNone, Bounds(1, 2, 3, 4));
    p->EnableAlign();
    EXPECT_EQ(Texte(Bounds(35, 35, 120, 45)), Texte(client->BoundsRect()));
    EXPECT_EQ(Texte(Bounds(5, 25, 190, 10)), Texte(haut2->BoundsRect()));
    EXPECT_EQ(Texte(Bounds(155, 35, 40, 45)), Texte(droite->BoundsRect()));
    EXPECT_EQ(Texte(Bounds(5, 80, 190, 15)), Texte(bas->BoundsRect()));
    EXPECT_EQ(Texte(Bounds(5, 35, 30, 45)), Texte(gauche->BoundsRect()));
    EXPECT_EQ(Texte(Bounds(5, 5, 190, 20)), Texte(haut1->BoundsRect()));
    EXPECT_EQ(Texte(Bounds(1, 2, 3, 4)), Texte(libre->BoundsRect()));
    // The placement order is kept on the parent.
    ASSERT_EQ(6u, p->OrdreAlignement().size());
    EXPECT_EQ(haut1, p->OrdreAlignement()[0]);
    EXPECT_EQ(client, p->OrdreAlignement()[5]);

    // The parent grows: the aligned children follow, constraints hold, a hidden one gives
    // its room back. 300 x 150: tops 190 wide... now 290; the client one may not be wider
    // than 100.
    client->Constraints()->SetMaxWidth(100);
    haut2->SetVisible(false);
    p->SetBounds(0, 0, 300, 150);
    // Room (5,5)-(295,145): top 20 -> 25; bottom at 130; left and right from 25 to 130.
    EXPECT_EQ(Texte(Bounds(5, 5, 290, 20)), Texte(haut1->BoundsRect()));
    EXPECT_EQ(Texte(Bounds(5, 130, 290, 15)), Texte(bas->BoundsRect()));
    EXPECT_EQ(Texte(Bounds(5, 25, 30, 105)), Texte(gauche->BoundsRect()));
    EXPECT_EQ(Texte(Bounds(255, 25, 40, 105)), Texte(droite->BoundsRect()));
    EXPECT_EQ(Texte(Bounds(35, 25, 100, 105)), Texte(client->BoundsRect()));
}

// Anchors set by the program keep their distances when the parent is resized; margins
// count only with AlignWithMargins.
TEST_F(AlignementControles, AncresEtMargesSurLesControles) {
    TWinControl* p = FForme.get();
    TControl* bouton = Enfant(p, alNone, Bounds(150, 70, 40, 20));
    bouton->SetAnchors(TAnchors{akRight, akBottom});
    TControl* etire = Enfant(p, alNone, Bounds(10, 10, 100, 20));
    etire->SetAnchors(TAnchors{akLeft, akTop, akRight});
    TControl* barre = Enfant(p, alTop, Bounds(0, 0, 10, 20));
    barre->Margins()->SetBounds(2, 4, 6, 8);
    barre->SetAlignWithMargins(true);
    p->SetBounds(0, 0, 260, 130);
    EXPECT_EQ(Texte(Bounds(210, 100, 40, 20)), Texte(bouton->BoundsRect()));
    EXPECT_EQ(Texte(Bounds(10, 10, 160, 20)), Texte(etire->BoundsRect()));
    // (2,4), 260 - 8 wide.
    EXPECT_EQ(Texte(Bounds(2, 4, 252, 20)), Texte(barre->BoundsRect()));
    // Moved by the program, the button keeps its new distances.
    bouton->SetBounds(100, 50, 40, 20);
    p->SetBounds(0, 0, 200, 100);
    EXPECT_EQ(Texte(Bounds(40, 20, 40, 20)), Texte(bouton->BoundsRect()));
}

// A form of nested panels designed at 96 and scaled to 144: every rectangle, padding and
// margin scales and the alignment joins the panels again.
TEST_F(AlignementControles, ChangeScaleDe96A144PanneauxImbriques) {
    TWinControl* f = FForme.get();
    f->SetBounds(0, 0, 300, 200);
    f->Padding()->SetBounds(4, 4, 4, 4);
    TControl* barre = Enfant(f, alTop, Bounds(0, 0, 10, 30));
    auto* panneau = Enfant(f, alClient, Bounds(0, 0, 10, 10));
    panneau->Padding()->SetBounds(2, 2, 2, 2);
    TControl* liste = Enfant(panneau, alLeft, Bounds(0, 0, 100, 10));
    TControl* memo = Enfant(panneau, alClient, Bounds(0, 0, 10, 10));
    TControl* bouton = Enfant(panneau, alNone, Bounds(250, 120, 30, 20));
    bouton->SetAnchors(TAnchors{akRight, akBottom});
    ASSERT_EQ(Texte(Bounds(4, 34, 292, 162)), Texte(panneau->BoundsRect()));
    ASSERT_EQ(Texte(Bounds(2, 2, 100, 158)), Texte(liste->BoundsRect()));

    f->ChangeScale(144, 96);
    // At 144: client 450 x 300, padding 6: bar (6,6) 438 x 45; panel (6,51) 438 x 243;
    // inside, padding 3: list (3,3) 150 x 237, memo (153,3) 282 x 237; the button (375,180)
    // 45 x 30 keeps its distances to the panel's right and bottom edges, scaled: 12 and 22
    // at 96, 438 - 420 = 18 and 243 - 210 = 33 at 144.
    EXPECT_EQ(Texte(Bounds(0, 0, 450, 300)), Texte(f->BoundsRect()));
    EXPECT_EQ(Texte(Bounds(6, 6, 438, 45)), Texte(barre->BoundsRect()));
    EXPECT_EQ(Texte(Bounds(6, 51, 438, 243)), Texte(panneau->BoundsRect()));
    EXPECT_EQ(Texte(Bounds(3, 3, 150, 237)), Texte(liste->BoundsRect()));
    EXPECT_EQ(Texte(Bounds(153, 3, 282, 237)), Texte(memo->BoundsRect()));
    EXPECT_EQ(Texte(Bounds(375, 180, 45, 30)), Texte(bouton->BoundsRect()));
    EXPECT_EQ(6, f->Padding()->Left());
    EXPECT_EQ(3, panneau->Padding()->Bottom());
}

// AutoSize: a parent sized to its top-aligned children with their margins.
TEST_F(AlignementControles, TailleAutomatiqueDuParent) {
    TWinControl* p = FForme.get();
    p->SetBounds(0, 0, 216, 131);
    for (int h : {20, 30}) {
        TControl* c = Enfant(p, alTop, Bounds(0, 200, 10, h));
        c->SetAlignWithMargins(true);
    }
    int32_t w = 0, h = 0;
    ASSERT_TRUE(Alignement::TailleAutomatiqueControle(p, w, h));
    // Extents (0,0)-(216, 26 + 36): the width is kept, the height is the two spans.
    EXPECT_EQ(216, w);
    EXPECT_EQ(62, h);
}

// A control aligned and then set back to alNone returns to the bounds the program gave
// it: the alignment's placements are not taken as its own.
TEST_F(AlignementControles, RetourAAlNoneAuxBornesDuProgramme) {
    TControl* c = Enfant(FForme.get(), alNone, Bounds(20, 30, 40, 50));
    c->SetAlign(alClient);
    EXPECT_EQ(Texte(Bounds(0, 0, 200, 100)), Texte(c->BoundsRect()));
    FForme->SetBounds(0, 0, 220, 120);
    c->SetAlign(alNone);
    EXPECT_EQ(Texte(Bounds(20, 30, 40, 50)), Texte(c->BoundsRect()));
}

// A shown auto-sized panel follows its top-aligned children: it grows when one comes and
// shrinks when one is hidden.
TEST_F(AlignementControles, PanneauAutoSizeSuitSesEnfants) {
    FForme->Show();
    auto* panneau = Enfant(FForme.get(), alNone, Bounds(10, 10, 150, 5));
    panneau->SetAutoSize(true);
    TControl* a = Enfant(panneau, alTop, Bounds(0, 0, 10, 20));
    a->SetAlignWithMargins(true);
    // 20 + 3 + 3.
    EXPECT_EQ(26, panneau->Height());
    TControl* b = Enfant(panneau, alTop, Bounds(0, 100, 10, 30));
    b->SetAlignWithMargins(true);
    EXPECT_EQ(62, panneau->Height());
    EXPECT_EQ(150, panneau->Width());
    b->SetVisible(false);
    EXPECT_EQ(26, panneau->Height());
}

} // namespace
