// The windowless control base on two canvases of its own: which canvas it draws on (hovered,
// hover mode), what repaints and what does not, the press and click protocol, the hint of a
// truncated caption, the hit test's edges, the command interface and the order of its life.

#include "CommunProduits/Affichage/controls/KtDrawControls.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/RoutinesCouleurs.h"
#include "foundation/declarations/I_ActionCommande.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Images.h"
#include "tests/CommunProduits/Affichage/controls/DessineEssai.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using essais::TDessineEssai;

// Two white 120 x 40 bitmaps stand for the normal and the hovered canvas, so a test can tell by a
// pixel or by the canvas pointer where a control drew. Controle() keeps its controls in Controles
// and TearDown frees them; a control made directly with Creer has to be freed by the test itself.
struct DrawControl : ::testing::Test {
    void SetUp() override {
        plateforme::CreerApplicationQt();
        for (TBitmap* b : {&Normal, &Survol}) {
            b->SetPixelFormat(pf32bit);
            b->SetSize(120, 40);
            b->Canvas()->Brush()->SetColor(clWhite);
            b->Canvas()->FillRect({0, 0, 120, 40});
        }
    }
    void TearDown() override {
        // Runs before the members are destroyed, so the controls go while the canvases they point
        // to still exist.
        for (TDessineEssai* c : Controles)
            c->Free();
    }
    TDessineEssai* Controle(bool AModeSurvol = false) {
        auto* c = Creer<TDessineEssai>(nullptr, Normal.Canvas(), Survol.Canvas(), AModeSurvol,
                                       crHandPoint);
        c->SetVisible(true);
        // The rectangle is (10, 5) - (50, 25). The pixels and mouse points used below, such as
        // (20, 10), (11, 6) and (12, 8), lie inside it.
        c->SetBounds(Bounds(10, 5, 40, 20));
        Controles.push_back(c);
        return c;
    }
    static TColor Pixel(TBitmap& B, int X, int Y) {
        // ColorToRGB resolves system colours and the mask drops the top byte, so the result
        // compares with plain colour constants.
        return static_cast<TColor>(ColorToRGB(B.Canvas()->Pixel(X, Y)) & 0xFFFFFF);
    }

    TBitmap Normal;
    TBitmap Survol;
    std::vector<TDessineEssai*> Controles;
};

TEST_F(DrawControl, CreationEtatsParDefaut) {
    TDessineEssai* c = Controle();
    EXPECT_TRUE(c->Initialise) << "Initialiser ends the construction";
    EXPECT_TRUE(c->Enabled);
    EXPECT_TRUE(c->AutoSize);
    EXPECT_EQ(clNone, c->Colors.FFontColor);
    EXPECT_EQ(clNone, c->Colors.FBorderColor);
    EXPECT_EQ(0, c->Colors.FBackgroundColor);
    EXPECT_EQ(Normal.Canvas()->TextExtent(u"0"), c->TailleCar);
    // (-1, -1) stands for no press; Click() brings the point back to it.
    EXPECT_EQ((TPoint{-1, -1}), c->PointAppui);
    EXPECT_EQ(crHandPoint, c->GetCurseur(0, 0, crDefault));
    // Without canvases the measure is left unset.
    auto* sans = Creer<TDessineEssai>(nullptr, nullptr, nullptr, false, crDefault);
    EXPECT_EQ(TSize(), sans->TailleCar);
    sans->Free();
}

// The canvas each state draws on, and the hover mode that always draws on the second.
TEST_F(DrawControl, CanvasSelonSurvolEtModeSurvol) {
    TDessineEssai* c = Controle();
    c->Redessiner();
    EXPECT_EQ(Normal.Canvas(), c->DernierCanvas);
    EXPECT_EQ(essais::kFaceNormale, Pixel(Normal, 20, 10));
    // The host hands over its own character size with the hover state, and the control keeps it in
    // place of the one measured at creation.
    c->SetSurvol(true, TSize{7, 14});
    EXPECT_EQ(Survol.Canvas(), c->DernierCanvas);
    EXPECT_EQ(essais::kFaceSurvolee, Pixel(Survol, 20, 10));
    EXPECT_EQ((TSize{7, 14}), c->TailleCar) << "the host's measure of \"0\"";

    TDessineEssai* m = Controle(true);
    // In hover mode a plain Redessiner leaves the control hovered, and SetSurvol(false) below
    // still draws on the second canvas.
    m->Redessiner();
    EXPECT_EQ(Survol.Canvas(), m->DernierCanvas);
    EXPECT_TRUE(m->EstSurvole()) << "repainted through SetSurvol(True)";
    m->SetSurvol(false, m->TailleCar);
    EXPECT_EQ(Survol.Canvas(), m->DernierCanvas);
}

TEST_F(DrawControl, CeQuiRepeintEtCeQuiNeRepeintPas) {
    TDessineEssai* c = Controle();
    c->SetCaption(u"Abc");
    // The counters are compared with a snapshot, because creation, placement and the first caption
    // may already have drawn.
    const int dessins = c->Dessins;
    const int calculs = c->Calculs;
    c->SetCaption(u"Abc");
    EXPECT_EQ(dessins, c->Dessins) << "the same caption";
    EXPECT_EQ(calculs, c->Calculs);

    // A mouse-up without a mouse-down.
    EXPECT_FALSE(c->MouseUp(TShiftState{ssLeft}, 12, 8));
    EXPECT_EQ(dessins, c->Dessins);

    // Moved while hovered: stored, not repainted.
    c->SetSurvol(true, c->TailleCar);
    const int survole = c->Dessins;
    c->SetPosition({30, 10});
    EXPECT_EQ((TPoint{30, 10}), c->GetPosition());
    EXPECT_EQ(survole, c->Dessins);

    // Invisible: nothing draws.
    c->SetVisible(false);
    EXPECT_FALSE(c->EstSurvole());
    c->Redessiner();
    c->SetSurvol(true, c->TailleCar);
    EXPECT_EQ(survole, c->Dessins);

    // OnPeutDessiner and OnPeutDeplacer refuse.
    TDessineEssai* d = Controle();
    d->OnPeutDessiner = [](TObject*) { return false; };
    d->OnPeutDeplacer = [](TObject*) { return false; };
    const int avant = d->Dessins;
    d->Redessiner();
    d->SetPosition({70, 0});
    EXPECT_EQ(avant, d->Dessins);
    EXPECT_EQ((TPoint{10, 5}), d->Position);
}

TEST_F(DrawControl, LaPositionPrendLeFondSaufCouleurForcee) {
    TDessineEssai* c = Controle();
    // SetPosition reads the brush of the canvas under the control: a solid one gives its colour to
    // FClientColor, a clear one gives clNone.
    Normal.Canvas()->Brush()->SetColor(0x123456);
    c->SetPosition({0, 0});
    EXPECT_EQ(TColor(0x123456), c->Colors.FClientColor);
    Normal.Canvas()->Brush()->SetStyle(bsClear);
    c->SetPosition({1, 0});
    EXPECT_EQ(clNone, c->Colors.FClientColor) << "a clear brush gives no colour";

    // A client colour given through SetCouleurs sets CouleurClientForcee, and from then on a move
    // no longer replaces FClientColor, even once the brush is solid again.
    c->SetCouleurs(TCtrlColors::CreateMulti(clNone, 0x00FF00, clNone, 0));
    EXPECT_TRUE(c->CouleurClientForcee);
    Normal.Canvas()->Brush()->SetStyle(bsSolid);
    c->SetPosition({2, 0});
    EXPECT_EQ(TColor(0x00FF00), c->Colors.FClientColor);

    // The forced face colour reaches the canvas, with a text colour that reads on it.
    c->PreparerCanvas();
    EXPECT_EQ(TColor(0x00FF00), Normal.Canvas()->Brush()->Color());
    EXPECT_EQ(CouleurTexteContrastee(0x00FF00), Normal.Canvas()->Font()->Color());
    EXPECT_EQ(u"Arial", Normal.Canvas()->Font()->Name());
    // A text colour of its own takes the place of the contrasting one, and the third colour goes
    // to the pen.
    c->SetCouleurs(TCtrlColors::CreateMulti(0x0000AA, 0x00FF00, 0x112233, 0));
    c->PreparerCanvas();
    EXPECT_EQ(TColor(0x0000AA), Normal.Canvas()->Font()->Color());
    EXPECT_EQ(TColor(0x112233), Normal.Canvas()->Pen()->Color());
    EXPECT_EQ(TColor(0x0000AA), c->CouleurPolice(false));
}

TEST_F(DrawControl, LeFondEtLaZoneClient) {
    TDessineEssai* c = Controle();
    // Without a client colour the zone is filled with the panel background of the current colour
    // set. Pixel (11, 6) sits one pixel inside the top left corner.
    c->Colors.FClientColor = clNone;
    c->DessinerZoneClient();
    EXPECT_EQ(TColor(ColorToRGB(KtJeuxCouleurs::CouleurFondPanneau()) & 0xFFFFFF),
              Pixel(Normal, 11, 6));
    // A background colour of 0 means no fill.
    Normal.Canvas()->Brush()->SetColor(clWhite);
    Normal.Canvas()->FillRect({0, 0, 120, 40});
    c->DessinerFond();
    EXPECT_EQ(TColor(0xFFFFFF), Pixel(Normal, 11, 6));
    c->Colors.FBackgroundColor = 0x808080;
    c->DessinerFond();
    EXPECT_EQ(TColor(0x808080), Pixel(Normal, 11, 6));
}

TEST_F(DrawControl, AppuiEtClic) {
    TDessineEssai* c = Controle();
    int clics = 0;
    c->OnClick = [&](TObject* S) {
        EXPECT_EQ(c, S);
        ++clics;
    };
    // Click() acts on a press that is already recorded: MouseDown sets Appuye and PointAppui and
    // paints the pressed face, then Click() raises OnClick once, clears both and repaints.
    c->Click();
    EXPECT_EQ(0, clics) << "not pressed";

    c->MouseDown(TShiftState{ssLeft}, 12, 8);
    EXPECT_TRUE(c->Appuye);
    EXPECT_EQ((TPoint{12, 8}), c->PointAppui);
    EXPECT_EQ(essais::kFaceAppuyee, Pixel(Normal, 20, 10));
    c->Click();
    EXPECT_EQ(1, clics);
    EXPECT_FALSE(c->Appuye);
    EXPECT_EQ((TPoint{-1, -1}), c->PointAppui);
    EXPECT_EQ(essais::kFaceNormale, Pixel(Normal, 20, 10)) << "repainted up";

    // Disabled: a mouse-down resets the press and the hover; no click.
    c->MouseMove(TShiftState{}, 12, 8);
    EXPECT_TRUE(c->EstSurvole());
    c->SetEnabled(false);
    c->MouseDown(TShiftState{ssLeft}, 12, 8);
    EXPECT_FALSE(c->Appuye);
    EXPECT_FALSE(c->EstSurvole());
    c->Click();
    EXPECT_EQ(1, clics);
    EXPECT_EQ(crArrow, c->GetCurseur(12, 8, crArrow)) << "the host's default when disabled";
}

TEST_F(DrawControl, UneErreurDuClicLaissePasserApresLeRelachement) {
    TDessineEssai* c = Controle();
    c->OnClick = [](TObject*) { throw std::runtime_error("clic"); };
    c->MouseDown(TShiftState{ssLeft}, 12, 8);
    // The handler's exception reaches the caller, yet the press is cleared on the way out;
    // otherwise the control would stay down and accept another click without a press.
    EXPECT_THROW(c->Click(), std::runtime_error);
    EXPECT_FALSE(c->Appuye);
    EXPECT_EQ((TPoint{-1, -1}), c->PointAppui);
}

TEST_F(DrawControl, BulleSeulementPourUnTexteTronque) {
    TDessineEssai* c = Controle();
    // The control is 40 pixels wide: this caption is cut there and becomes the hint, while "A"
    // fits and gives none. Each caption is drawn before its hint is asked for.
    c->SetCaption(u"Un libellé bien trop long pour sa place");
    c->Redessiner();
    EXPECT_EQ(c->Caption, c->GetHintEn(15, 10));
    c->SetCaption(u"A");
    c->Redessiner();
    EXPECT_EQ(u"", c->GetHintEn(15, 10));
    // A hint set by the host is returned even though the caption fits.
    c->SetHint(u"Aide");
    EXPECT_EQ(u"Aide", c->GetHintEn(15, 10));
}

TEST_F(DrawControl, ContientPointExclutLesBordsEtLInvisible) {
    TDessineEssai* c = Controle(); // (10, 5) - (50, 25)
    // Left and top edges count as inside, right and bottom do not: x runs from 10 to 49 and y from
    // 5 to 24.
    const struct {
        TPoint P;
        bool Dedans;
    } cas[] = {{{10, 5}, true},   {{49, 24}, true}, {{50, 10}, false},
               {{20, 25}, false}, {{9, 10}, false}, {{20, 4}, false}};
    for (const auto& k : cas)
        EXPECT_EQ(k.Dedans, c->ContientPoint(k.P)) << k.P.X << "," << k.P.Y;
    int32_t x = 20, y = 10;
    EXPECT_TRUE(c->AjusterPoint(x, y));
    EXPECT_EQ(20, x);
    c->SetVisible(false);
    EXPECT_FALSE(c->ContientPoint({20, 10})) << "inside, but invisible";
}

TEST_F(DrawControl, LargeurSouhaiteeFixeEtZoom) {
    TDessineEssai* c = Controle();
    // A width of 0 means none was set. GetLargeur then takes LargeurFixe times the zoom if there
    // is one (50 x 1.5 = 75), else the computed width; the explicit 44 at the end is returned
    // without zoom.
    c->SetLargeur(0);
    EXPECT_EQ(30, c->GetLargeur()) << "the computed width";
    c->LargeurFixe = 50;
    EXPECT_EQ(50, c->GetLargeur()) << "96 dpi: as designed";
    c->OnZoom = [](TObject*) { return 1.5; };
    EXPECT_EQ(75, c->GetLargeur());
    // 11 x 1.5 = 16.5, which gives 16.
    EXPECT_EQ(16, c->AppliquerZoom(11)) << "truncated";
    c->SetLargeur(44);
    EXPECT_EQ(44, c->GetLargeur()) << "an explicit width wins";
}

// The command framework's side: pressed and released through the interface, and placed in
// the host by its origin.
TEST_F(DrawControl, InterfaceActionCmd) {
    TDessineEssai* c = Controle();
    Ref<IActionCmd> action;
    ASSERT_TRUE(Supports(static_cast<IInterface*>(c), action));
    int clics = 0;
    action->SetOnClick([&](TObject*) { ++clics; });
    // Enfoncer and Relacher change the look alone: pressed shows on the hover canvas, released on
    // the normal one, and OnClick is not raised, as the count of 0 at the end confirms.
    action->Enfoncer();
    EXPECT_TRUE(c->AppuiVisuel);
    EXPECT_EQ(Survol.Canvas(), c->DernierCanvas);
    action->Relacher();
    EXPECT_FALSE(c->AppuiVisuel);
    EXPECT_EQ(Normal.Canvas(), c->DernierCanvas);
    // The origin is added to the control's own rectangle: (10, 5, 50, 25) moved by (100, 200)
    // gives (110, 205, 150, 225), whose bottom left is (110, 225).
    c->SetOrigine({100, 200});
    EXPECT_EQ((TRect{110, 205, 150, 225}), action->GetRectDansHote());
    EXPECT_EQ((TPoint{110, 225}), action->GetPointBasGauche());
    action->SetEnabled(false);
    EXPECT_FALSE(c->GetEnabled());
    c->MouseDown(TShiftState{ssLeft}, 12, 8);
    c->Click();
    EXPECT_EQ(0, clics);
    // Interface references do not own the control. Were it freed here, TearDown would free it a
    // second time.
    action = nullptr;
    EXPECT_FALSE(c->GetEnabled()) << "the last reference does not free it";
}

TEST_F(DrawControl, DestructionAnnonceeAvantFinaliser) {
    std::vector<std::string> journal;
    // Not made through Controle(), since the test frees it and TearDown must not do so again.
    auto* c = Creer<TDessineEssai>(nullptr, Normal.Canvas(), Survol.Canvas(), false, crDefault);
    c->Journal = &journal;
    // The handler is told before Finaliser runs, so a host can let go of the control before its
    // own clean-up starts.
    c->SetOnDestruction([&](TObject*) { journal.push_back("OnDestruction"); });
    c->Free();
    EXPECT_EQ((std::vector<std::string>{"OnDestruction", "Finaliser"}), journal);
}

} // namespace
