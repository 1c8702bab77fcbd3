// The toolkit's layout controls: the splitter's fixed thickness and groove, the separator line
// kept 2 pixels thick, the grid panel's cell sizes and frames with spans, a capture of both.

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/controls/KtFlowPanel.h"
#include "CommunProduits/Affichage/controls/KtGridPanel.h"
#include "CommunProduits/Affichage/controls/KtSplitter.h"

#include "platform/vcl/Fiches.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Panneaux.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QWidget>

namespace {

TColor CouleurPixel(const QImage& AImage, int32_t AX, int32_t AY) {
    const QColor c = AImage.pixelColor(AX, AY);
    return static_cast<TColor>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

class KtDisposition : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        Fiche = Creer<TForm>(nullptr, CreateNew);
        Fiche->SetBounds(100, 100, 420, 300);
        Fiche->SetColor(clWhite);
        Fiche->Show();
    }
    void TearDown() override { Fiche->Free(); }

    template <class T>
    T* Nouveau(TWinControl* AParent, int32_t AX, int32_t AY, int32_t AW, int32_t AH) {
        auto* c = new T(Fiche);
        c->SetParent(AParent);
        c->SetBounds(AX, AY, AW, AH);
        return c;
    }
    QImage Image(TWinControl* AControle) {
        return AControle->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // A grid of three absolute columns (60, 0, 80) and two rows of 30, an edit-sized control
    // in each of the given cells.
    TKtGridPanel* Grille() {
        auto* g = Nouveau<TKtGridPanel>(Fiche, 10, 10, 200, 80);
        g->ColumnCollection()->BeginUpdate();
        g->ColumnCollection()->Items(0)->SetSizeStyle(ssAbsolute);
        g->ColumnCollection()->Items(0)->SetValue(60);
        g->ColumnCollection()->Items(1)->SetSizeStyle(ssAbsolute);
        g->ColumnCollection()->Items(1)->SetValue(0);
        TCellItem* troisieme = g->ColumnCollection()->Add();
        troisieme->SetSizeStyle(ssAbsolute);
        troisieme->SetValue(80);
        g->ColumnCollection()->EndUpdate();
        for (int32_t r = 0; r < 2; ++r) {
            g->RowCollection()->Items(r)->SetSizeStyle(ssAbsolute);
            g->RowCollection()->Items(r)->SetValue(30);
        }
        g->SetExpandStyle(emFixedSize);
        return g;
    }
    TControlItem* Placer(TKtGridPanel* AGrille, int32_t AColonne, int32_t ALigne,
                         int32_t AEtendue = 1) {
        // Inside its cells, its margins leaving the frame lines in sight.
        auto* p = new TPanel(Fiche);
        p->SetAlignWithMargins(true);
        p->SetAlign(alClient);
        AGrille->ControlCollection()->AddControl(p, AColonne, ALigne);
        TControlItem* item =
            AGrille->ControlCollection()->Items(AGrille->ControlCollection()->IndexOf(p));
        item->SetColumnSpan(AEtendue);
        return item;
    }

    TForm* Fiche = nullptr;
};

TEST_F(KtDisposition, LeSeparateurGardeHuitPixelsEtSesDeuxTraits) {
    auto* s = Nouveau<TKtSplitter>(Fiche, 0, 0, 50, 50);
    EXPECT_EQ(rsUpdate, s->ResizeStyle);
    s->SetAlign(alTop);
    EXPECT_EQ(crVSplit, s->Cursor());
    EXPECT_EQ(8, s->Height());
    s->SetHeight(30);
    EXPECT_EQ(8, s->Height());
    // Not scaled with the form.
    Fiche->ChangeScale(144, 96);
    EXPECT_EQ(8, s->Height());
    Fiche->ChangeScale(96, 144);
    auto* g = Nouveau<TKtSplitter>(Fiche, 0, 0, 50, 50);
    g->SetAlign(alLeft);
    EXPECT_EQ(8, g->Width());
    // A splitter between left and right: its groove is two vertical lines at 3 and 4.
    const QImage image = Image(Fiche);
    const TPoint o{g->Left(), g->Top()};
    EXPECT_EQ(KtJeuxCouleurs::CouleurTrait(), CouleurPixel(image, o.X + 3, o.Y + 20));
    EXPECT_EQ(clWhite, CouleurPixel(image, o.X + 4, o.Y + 20));
    EXPECT_EQ(clWhite, CouleurPixel(image, o.X + 2, o.Y + 20));
    // The top splitter's groove is horizontal.
    EXPECT_EQ(KtJeuxCouleurs::CouleurTrait(), CouleurPixel(image, s->Left() + 30, s->Top() + 3));
    // Under the pointer the groove darkens.
    TPoint avant;
    ASSERT_TRUE(GetCursorPos(avant));
    const TPoint dessus = g->ClientToScreen(TPoint{4, 20});
    ASSERT_TRUE(SetCursorPos(dessus.X, dessus.Y));
    EXPECT_EQ(TColor(0x4B4B4B), CouleurPixel(Image(Fiche), o.X + 3, o.Y + 20));
    SetCursorPos(avant.X, avant.Y);
}

TEST_F(KtDisposition, LaLigneResteEpaisseDeDeuxPixels) {
    auto* l = Nouveau<TKtLineSep>(Fiche, 10, 10, 100, 40);
    EXPECT_EQ(2, l->Height());
    EXPECT_EQ(bsTopLine, static_cast<TBevel*>(l)->Shape());
    EXPECT_FALSE(l->Shape());
    l->SetVertical(true);
    EXPECT_EQ(bsLeftLine, static_cast<TBevel*>(l)->Shape());
    l->SetBounds(10, 10, 10, 60);
    EXPECT_EQ(2, l->Width());
    EXPECT_EQ(60, l->Height());
}

TEST_F(KtDisposition, LesPanneauxPrennentLeurAspect) {
    auto* f = Nouveau<TKtFlowPanel>(Fiche, 0, 0, 100, 50);
    auto* g = Nouveau<TKtGridPanel>(Fiche, 0, 60, 100, 50);
    for (TCustomPanel* p : {static_cast<TCustomPanel*>(f), static_cast<TCustomPanel*>(g)}) {
        EXPECT_EQ(bvNone, p->BevelOuter());
        EXPECT_EQ(bsNone, p->BorderStyle());
        EXPECT_FALSE(p->ShowCaption());
        EXPECT_TRUE(p->ParentColor());
        EXPECT_EQ(u"Arial", p->Font()->Name());
        EXPECT_NE(nullptr, SkinnableDe(p));
    }
    EXPECT_FALSE(g->DrawBorders());
}

TEST_F(KtDisposition, LesCellulesDUnElementSelonSonEtendue) {
    auto* g = Grille();
    struct Cas {
        const char* Nom;
        int32_t Colonne, Ligne, Etendue;
        TPoint Taille;
        TRect Cadre;
    };
    const Cas cas[] = {
        {"first cell", 0, 0, 1, {60, 30}, {0, 0, 60, 30}},
        // Its frame starts on the line of the cell above.
        {"second row", 0, 1, 1, {60, 30}, {0, 29, 60, 60}},
        // Over the empty-width column: 60 + 0 + 80.
        {"over three columns", 0, 1, 3, {140, 30}, {0, 29, 140, 60}},
        // Spanning past the grid's last column: that column only.
        {"span cut at the last column", 2, 0, 2, {80, 30}, {59, 0, 140, 30}},
        {"in a column of size value 0", 1, 0, 1, {0, 30}, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TControlItem* item = Placer(g, c.Colonne, c.Ligne, c.Etendue);
        EXPECT_EQ(c.Taille, g->TailleCellules(item));
        EXPECT_EQ(c.Cadre, g->RectangleCellule(item));
        g->ControlCollection()->RemoveControl(item->Control());
    }
    EXPECT_EQ((TPoint{0, 0}), g->TailleCellules(nullptr));
    EXPECT_TRUE(g->RectangleCellule(nullptr).IsEmpty());
}

TEST_F(KtDisposition, LesCadresVoisinsPartagentLeurTrait) {
    auto* g = Grille();
    Placer(g, 0, 0);
    Placer(g, 2, 0);
    Placer(g, 1, 1);
    g->SetDrawBorders(true);
    const QImage image = Image(g);
    const TColor trait = KtJeuxCouleurs::CouleurTrait();
    // The frames of (0, 0) and (2, 0) share the vertical line at x = 59.
    EXPECT_EQ(trait, CouleurPixel(image, 59, 15));
    EXPECT_EQ(trait, CouleurPixel(image, 0, 15));
    EXPECT_EQ(trait, CouleurPixel(image, 139, 15));
    EXPECT_NE(trait, CouleurPixel(image, 58, 15));
    EXPECT_NE(trait, CouleurPixel(image, 60, 15));
    // The item of the empty-width column has no frame: nothing on row 1 at x = 59.
    EXPECT_NE(trait, CouleurPixel(image, 59, 45));
    essais::CapturerEcran("grille");
}

} // namespace
