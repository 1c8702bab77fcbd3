#include "platform/rtl/Chaines.h"
#include "platform/rtl/Objets.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bulles.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

namespace {

class Ecran : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        ASSERT_EQ(Application, app_);
        ASSERT_NE(nullptr, Screen);
    }
    void TearDown() override { FreeAndNil(app_); }
    TApplication* app_ = nullptr;
};

// The support's default screens: a primary 1920 x 1080 with a 40-pixel task bar at the
// bottom, and a 1280 x 1024 secondary on its right, without a task bar.
TEST_F(Ecran, LesMoniteursSontLesEcransDeLaPlateforme) {
    ASSERT_EQ(2, Screen->MonitorCount());
    TMonitor* principal = Screen->Monitors(0);
    TMonitor* secondaire = Screen->Monitors(1);
    EXPECT_EQ(principal, Screen->PrimaryMonitor());
    EXPECT_TRUE(principal->Primary());
    EXPECT_FALSE(secondaire->Primary());
    EXPECT_EQ(1, secondaire->MonitorNum());
    EXPECT_EQ((TRect{0, 0, 1920, 1080}), principal->BoundsRect());
    EXPECT_EQ((TRect{0, 0, 1920, 1040}), principal->WorkareaRect());
    EXPECT_EQ((TRect{1920, 0, 3200, 1024}), secondaire->BoundsRect());
    EXPECT_EQ(secondaire->BoundsRect(), secondaire->WorkareaRect());
    EXPECT_EQ(1920, secondaire->Left());
    EXPECT_EQ(1280, secondaire->Width());
    EXPECT_EQ(1024, secondaire->Height());
    EXPECT_EQ(96, secondaire->PixelsPerInch());
    EXPECT_EQ(nullptr, Screen->Monitors(2));
    EXPECT_EQ(nullptr, Screen->Monitors(-1));

    // Handles tell the monitors apart; the objects are the same at every call.
    EXPECT_NE(nullptr, principal->Handle());
    EXPECT_NE(principal->Handle(), secondaire->Handle());
    EXPECT_EQ(secondaire, Screen->Monitors(1));

    // The screen's own figures are the primary's; the desktop holds both.
    EXPECT_EQ(1920, Screen->Width());
    EXPECT_EQ(1080, Screen->Height());
    EXPECT_EQ((TRect{0, 0, 1920, 1040}), Screen->WorkAreaRect());
    EXPECT_EQ(96, Screen->PixelsPerInch());
    EXPECT_EQ((TRect{0, 0, 3200, 1080}), Screen->DesktopRect());
    EXPECT_EQ(96, Screen->MenuFont()->PixelsPerInch());
    EXPECT_EQ(-11, Screen->MenuFont()->Height());
}

TEST_F(Ecran, MoniteurDUnPoint) {
    TMonitor* m0 = Screen->Monitors(0);
    TMonitor* m1 = Screen->Monitors(1);
    struct Cas {
        TPoint Point;
        TMonitor* Proche; // mdNearest
        TMonitor* OuNul;  // mdNull
    };
    const Cas cas[] = {
        {{0, 0}, m0, m0},
        {{1919, 1079}, m0, m0}, // the primary's last pixel
        {{1920, 0}, m1, m1},    // its right edge is excluded: the secondary's first column
        {{3199, 1023}, m1, m1},
        {{3200, 500}, m1, nullptr},
        // Below the secondary (whose bottom is 1024): 27 pixels from it, 581 from the primary.
        {{2500, 1050}, m1, nullptr},
        // Below the secondary's left edge: 31 pixels right of the primary's last column,
        // 47 below the secondary's last row.
        {{1950, 1070}, m0, nullptr},
        {{-50, 500}, m0, nullptr},
        {{500, -10}, m0, nullptr},
        {{5000, 10}, m1, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Point.X << ", " << c.Point.Y);
        EXPECT_EQ(c.Proche, Screen->MonitorFromPoint(c.Point));
        EXPECT_EQ(c.OuNul, Screen->MonitorFromPoint(c.Point, mdNull));
        EXPECT_EQ(c.OuNul ? c.OuNul : m0, Screen->MonitorFromPoint(c.Point, mdPrimary));
    }
}

TEST_F(Ecran, MoniteurDUnRectangle) {
    TMonitor* m0 = Screen->Monitors(0);
    TMonitor* m1 = Screen->Monitors(1);
    struct Cas {
        TRect Rect;
        TMonitor* Proche;
        TMonitor* OuNul;
    };
    const Cas cas[] = {
        // Astride: 120 x 300 on the primary, 180 x 300 on the secondary.
        {{1800, 100, 2100, 400}, m1, m1},
        // 220 x 300 against 80 x 300.
        {{1700, 100, 2000, 400}, m0, m0},
        // Below the secondary's bottom: only its 20 x 50 corner on the primary counts.
        {{1900, 1030, 2000, 1100}, m0, m0},
        // Wholly outside, right of the secondary.
        {{4000, 0, 4100, 100}, m1, nullptr},
        // Wholly outside, below both, nearer the primary.
        {{100, 1200, 300, 1300}, m0, nullptr},
        // An empty rectangle is its top-left point.
        {{2000, 10, 2000, 10}, m1, m1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Rect.Left << ", " << c.Rect.Top << ", " << c.Rect.Right
                                        << ", " << c.Rect.Bottom);
        EXPECT_EQ(c.Proche, Screen->MonitorFromRect(c.Rect));
        EXPECT_EQ(c.OuNul, Screen->MonitorFromRect(c.Rect, mdNull));
        EXPECT_EQ(c.OuNul ? c.OuNul : m0, Screen->MonitorFromRect(c.Rect, mdPrimary));
    }
}

// A primary at 96 dpi and, on its right and 200 pixels higher, a secondary at 120 dpi whose
// task bar takes its 60 leftmost columns.
TEST_F(Ecran, SecondMoniteurA120PointsParPouce) {
    if (essais::AvecEcrans("deux-120")) return;
    ASSERT_EQ(2, Screen->MonitorCount());
    TMonitor* secondaire = Screen->MonitorFromPoint({2000, -100});
    ASSERT_EQ(Screen->Monitors(1), secondaire);
    EXPECT_EQ(120, secondaire->PixelsPerInch());
    EXPECT_EQ((TRect{1920, -200, 4320, 1150}), secondaire->BoundsRect());
    EXPECT_EQ((TRect{1980, -200, 4320, 1150}), secondaire->WorkareaRect());
    // The screen's resolution is the primary's, as the system's is.
    EXPECT_EQ(96, Screen->PixelsPerInch());
    EXPECT_EQ(96, Screen->PrimaryMonitor()->PixelsPerInch());
    EXPECT_EQ((TRect{0, -200, 4320, 1150}), Screen->DesktopRect());
    // Above the primary's top, nearer the secondary's column than the primary's row.
    EXPECT_EQ(secondaire, Screen->MonitorFromPoint({1930, -150}));
    EXPECT_EQ(Screen->PrimaryMonitor(), Screen->MonitorFromPoint({1000, -150}));
}

// The system's fonts follow the primary's resolution: Tahoma 8 is 11 pixels high at 96 dpi
// (the default screens), Trunc(8 x 120 / 72 + 0.5) = 13 at 120.
TEST_F(Ecran, PolicesDuSystemeA120PointsParPouce) {
    if (essais::AvecEcrans("120")) return;
    EXPECT_EQ(120, Screen->PixelsPerInch());
    for (TFont* police : {Screen->MenuFont(), Screen->HintFont(), Screen->IconFont()}) {
        EXPECT_EQ(120, police->PixelsPerInch());
        EXPECT_EQ(-13, police->Height());
        EXPECT_EQ(8, police->Size());
    }
}

// A dialog designed at 96 dpi on the primary, shown centred on the main form's monitor: the
// 120-dpi secondary of the screens above. It takes that monitor's resolution (400 x 300
// becomes 500 x 375) and is centred in its work area, right of the task bar:
// left 1980 + (2340 - 500) / 2 = 2900, top -200 + (1350 - 375) / 2 = 287.
TEST_F(Ecran, FormePlaceeSurLaZoneDeTravailDuSecondMoniteurA120) {
    if (essais::AvecEcrans("deux-120")) return;
    TMonitor* secondaire = Screen->Monitors(1);
    ASSERT_NE(nullptr, secondaire);
    auto* principale = Creer<TForm>(nullptr, CreateNew);
    app_->DefinirFormePrincipale(principale);
    principale->SetBounds(2200, 100, 600, 400);
    principale->Show();
    EXPECT_EQ(secondaire, principale->Monitor());
    EXPECT_EQ(secondaire, Screen->MonitorFromWindow(principale->Handle()));

    auto* dialogue = Creer<TForm>(nullptr, CreateNew);
    dialogue->SetBounds(100, 100, 400, 300);
    auto* champ = Creer<TWinControl>(dialogue);
    champ->SetParent(dialogue);
    champ->SetBounds(10, 10, 100, 20);
    EXPECT_EQ(Screen->PrimaryMonitor(), Screen->MonitorFromWindow(dialogue->Handle()));
    dialogue->SetDefaultMonitor(dmMainForm);
    dialogue->SetPosition(poScreenCenter);
    dialogue->Show();
    EXPECT_EQ(120, dialogue->CurrentPPI());
    EXPECT_EQ(Bounds(2900, 287, 500, 375), dialogue->BoundsRect());
    EXPECT_EQ(secondaire, dialogue->Monitor());
    EXPECT_EQ(secondaire, Screen->MonitorFromWindow(dialogue->Handle()));
    // A child's window is placed through its parent's client origin.
    EXPECT_EQ(secondaire, Screen->MonitorFromWindow(champ->Handle()));
    // A handle that is no window's: none, or the primary.
    EXPECT_EQ(nullptr, Screen->MonitorFromWindow(nullptr, mdNull));
    EXPECT_EQ(Screen->PrimaryMonitor(), Screen->MonitorFromWindow(nullptr));
    FreeAndNil(dialogue);
    FreeAndNil(principale);
}

TEST_F(Ecran, LEcranVientEtPartAvecLApplication) {
    TScreen* ecran = Screen;
    // A second application neither replaces the screen nor takes it away with it.
    TApplication* autre = Creer<TApplication>(nullptr);
    EXPECT_EQ(ecran, Screen);
    FreeAndNil(autre);
    EXPECT_EQ(ecran, Screen);
    FreeAndNil(app_);
    EXPECT_EQ(nullptr, Screen);
}

TEST_F(Ecran, CurseurDeLEcranEtTableDesCurseurs) {
    EXPECT_EQ(0, Screen->Cursor()); // crDefault
    Screen->SetCursor(-11);         // crHourGlass
    EXPECT_EQ(-11, Screen->Cursor());
    Screen->SetCursor(0);
    EXPECT_EQ(0, Screen->Cursor());

    // A number the table does not hold shows the default cursor; a stock number has its own.
    EXPECT_NE(nullptr, Screen->Cursors(0));
    EXPECT_EQ(Screen->Cursors(0), Screen->Cursors(77));
    EXPECT_NE(Screen->Cursors(0), Screen->Cursors(-4)); // crIBeam
    Screen->SetCursors(77, Screen->Cursors(-4));
    EXPECT_EQ(Screen->Cursors(-4), Screen->Cursors(77));
    Screen->SetCursors(77, nullptr);
    EXPECT_EQ(Screen->Cursors(0), Screen->Cursors(77));
}

TEST_F(Ecran, FormesFocusEtEvenementsDeChangement) {
    auto* forme = Creer<TForm>(nullptr, CreateNew);
    forme->SetName(u"Forme");
    auto* autreForme = Creer<TCustomForm>(nullptr, CreateNew);
    autreForme->SetName(u"AutreForme");
    auto* controle = Creer<TWinControl>(forme);
    controle->SetName(u"Controle");
    auto* autreControle = Creer<TWinControl>(forme);
    autreControle->SetName(u"AutreControle");
    const auto nom = [](TComponent* AComposant) {
        return AComposant ? plateforme::EnUtf8(AComposant->Name()) : std::string("-");
    };
    std::vector<std::string> journal;
    Screen->OnActiveControlChange = [&](TObject*) {
        journal.push_back("controle " + nom(Screen->ActiveControl()));
    };
    Screen->OnActiveFormChange = [&](TObject*) {
        journal.push_back("forme " + nom(Screen->ActiveCustomForm()));
    };
    // Both forms are custom forms; only the TForm is one of Forms().
    ASSERT_EQ(2, Screen->CustomFormCount());
    EXPECT_EQ(forme, Screen->CustomForms(0));
    EXPECT_EQ(autreForme, Screen->CustomForms(1));
    EXPECT_EQ(nullptr, Screen->CustomForms(2));
    ASSERT_EQ(1, Screen->FormCount());
    EXPECT_EQ(forme, Screen->Forms(0));
    EXPECT_EQ(nullptr, Screen->Forms(1));

    Screen->DefinirFocus(forme, controle);
    EXPECT_EQ(forme, Screen->ActiveForm());
    Screen->DefinirFocus(forme, autreControle); // the form stays
    Screen->DefinirFocus(forme, autreControle); // nothing changes
    // The active control that goes leaves none; its form stays active.
    FreeAndNil(autreControle);
    EXPECT_EQ(nullptr, Screen->ActiveControl());
    EXPECT_EQ(forme, Screen->ActiveCustomForm());
    Screen->DefinirFocus(autreForme, nullptr);
    EXPECT_EQ(nullptr, Screen->ActiveForm()); // not a TForm
    // The active form that goes leaves none.
    FreeAndNil(autreForme);
    EXPECT_EQ(nullptr, Screen->ActiveCustomForm());
    EXPECT_EQ(1, Screen->CustomFormCount());
    FreeAndNil(forme);
    EXPECT_EQ(0, Screen->CustomFormCount());
    EXPECT_EQ(0, Screen->FormCount());
    const std::vector<std::string> attendu = {"controle Controle",      "forme Forme",
                                              "controle AutreControle", "controle -",
                                              "forme AutreForme",       "forme -"};
    EXPECT_EQ(attendu, journal);
}

TEST_F(Ecran, PremiereFormeCreeeEstLaPrincipale) {
    TForm* premiere = nullptr;
    TForm* seconde = nullptr;
    // Forms without a form resource: made empty, as CreateNew does.
    struct TFormeVide : TForm {
        explicit TFormeVide(TComponent* AOwner) : TForm(AOwner, CreateNew) {}
    };
    TFormeVide* vide = nullptr;
    app_->CreateForm(vide);
    premiere = vide;
    app_->CreateForm(vide);
    seconde = vide;
    EXPECT_EQ(app_, premiere->Owner());
    EXPECT_EQ(premiere, app_->MainForm());
    EXPECT_NE(premiere, seconde);
    // Freed, the main form is forgotten.
    delete premiere;
    EXPECT_EQ(nullptr, app_->MainForm());
    app_->DefinirFormePrincipale(seconde);
    EXPECT_EQ(seconde, app_->MainForm());
    app_->DefinirFormePrincipale(nullptr);
    EXPECT_EQ(nullptr, app_->MainForm());
}

TEST_F(Ecran, BulleDeLApplication) {
    EXPECT_EQ(500, app_->HintPause);
    EXPECT_EQ(50, app_->HintShortPause);
    EXPECT_EQ(2500, app_->HintHidePause);
    int32_t changements = 0;
    app_->OnHint = [&](TObject* Sender) {
        EXPECT_EQ(app_, Sender);
        ++changements;
    };
    app_->SetHint(u"Ouvrir");
    app_->SetHint(u"Ouvrir");
    app_->SetHint(u"");
    EXPECT_EQ(2, changements);
    EXPECT_EQ(u"", app_->Hint());
    app_->CancelHint(); // nothing to hide
    // The pointer over a hinted control arms the hint; CancelHint forgets it.
    auto* controle = Creer<TWinControl>(app_);
    controle->SetBounds(10, 10, 50, 20);
    controle->SetShowHint(true);
    controle->SetHint(u"Aide");
    plateforme::SourisSurControleBulle(controle, controle->ClientToScreen({5, 5}));
    EXPECT_EQ(controle, plateforme::ControleBulle());
    app_->CancelHint();
    EXPECT_EQ(nullptr, plateforme::ControleBulle());
}

} // namespace
