// The double-buffered control, painted by its window messages onto a bitmap that stands for
// the screen: the first paint, dirty marks and updates; the rebuild 100 ms after the last
// resize on the test's clock; the windowless controls it hosts (hit tests, hover on the
// window, press, click, cursor, hint); the primitives at 96 and 144 dpi, anti-aliased in the
// buffer and plain in print mode or on a metafile; and a capture of a host.

#include "CommunProduits/Affichage/controls/KtDoubleBufferedCtrl.h"

#include "CommunProduits/Affichage/controls/KtDrawControls.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bulles.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Messages.h"
#include "tests/CommunProduits/Affichage/controls/DessineEssai.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

using essais::TDessineEssai;

// Where the host places each of its controls at every rebuild.
struct TPlace {
    TRect Rect;
    bool Visible = true;
};

// A host that counts its rebuilds, keeps the sizes and notifications it receives, and lets a test
// supply the drawing through Dessin. Places[i] belongs to Controles()[i], so controls must be
// added with Ajouter: one added by AjouterControle alone would shift the pairs.
class THoteEssai : public TKtDoubleBufferedCtrl {
    KT_CLASSE(THoteEssai, TKtDoubleBufferedCtrl)
public:
    using TKtDoubleBufferedCtrl::RecreerBuffer;
    using TKtDoubleBufferedCtrl::TKtDoubleBufferedCtrl;

    TDessineEssai* Ajouter(const TRect& ARect, bool AVisible = true) {
        // The control gets two canvases, the picture's and the window's: its normal face goes into
        // the picture, its hover onto the window. The hand cursor is the one the host must show
        // while the control is hovered.
        auto* c = Creer<TDessineEssai>(this, GetCanvas(), CanvasFenetre(), false, crHandPoint);
        AjouterControle(c);
        Places.push_back({ARect, AVisible});
        return c;
    }
    void DessinerBuffer(int32_t AWidth, int32_t AHeight) override {
        ++Reconstructions;
        Tailles.push_back({AWidth, AHeight});
        // Noted during the rebuild, because smoothing applies only then; asked afterwards, the
        // answer would say nothing about this drawing.
        AvecGdiPlus = UtiliserGdiPlus();
        if (Dessin) Dessin(*this);
        for (size_t i = 0; i < Places.size(); ++i) {
            // Done after the test's own drawing and at each rebuild, so a change in Places takes
            // effect at the next one.
            Controles()[i]->SetBounds(Places[i].Rect);
            Controles()[i]->SetVisible(Places[i].Visible);
        }
    }
    // Gets true at the first paint, and false when the wait after a resize runs out.
    void NotifierAffichage(bool APremier) override { Notifications.push_back(APremier); }

    std::function<void(THoteEssai&)> Dessin;
    std::vector<TPlace> Places;
    int Reconstructions = 0;
    std::vector<TSize> Tailles;
    std::vector<bool> Notifications;
    bool AvecGdiPlus = false;
};
KT_DEFINIR_CLASSE(THoteEssai, TKtDoubleBufferedCtrl)

LPARAM Point(int32_t X, int32_t Y) {
    // Packs a position as mouse messages carry it, X in the low 16 bits and Y above: (15, 15)
    // gives 0x000F000F. The mask keeps a negative X from spilling into Y.
    return LPARAM((Y << 16) | (X & 0xFFFF));
}

// Resolves system colours and drops the high byte, so that pixels compare with plain constants.
// Red is in the low byte: clRed is 0x0000FF and blue 0xFF0000.
TColor Rgb(TColor C) {
    return static_cast<TColor>(ColorToRGB(C) & 0xFFFFFF);
}

struct DoubleBuffered : ::testing::Test {
    void SetUp() override {
        plateforme::CreerApplicationQt();
        Application = Creer<TApplication>(nullptr);
        Fiche = Creer<TForm>(nullptr, CreateNew);
        Fiche->SetBounds(50, 50, 360, 260);
        Hote = Creer<THoteEssai>(Fiche);
        Hote->SetParent(Fiche);
        Hote->SetBounds(10, 10, 200, 100);
        Hote->SetColor(clWhite);
        Ecran.SetPixelFormat(pf32bit);
        // Larger than the host, which is painted at the bitmap's origin. Pixel(20, 20) and
        // PixelBuffer(20, 20) are therefore the same point, on the window and in the picture.
        Ecran.SetSize(400, 300);
    }
    void TearDown() override {
        // The form owns the host, so both go here, before the application object.
        FreeAndNil(Fiche);
        FreeAndNil(Application);
    }
    // One paint of the window, as the peer gives it: background, then paint.
    void Peindre() { PeindreSur(Ecran.Canvas()); }
    void PeindreSur(TCanvas* C) {
        // Yellow, a colour the host does not use: a white pixel found later must have come from
        // the picture and not from the bitmap's background.
        C->Brush()->SetColor(0x00FFFF);
        C->FillRect({0, 0, 400, 300});
        Hote->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(C), 0);
        Hote->Perform(WM_PAINT, reinterpret_cast<WPARAM>(C), 0);
    }
    // The copies of the picture that one paint makes.
    int CopiesDUnePeinture() {
        // The recorder passes for the window's canvas. A clean picture is copied once, by the
        // erase message; a dirty one is copied again by the paint message after its rebuild.
        essais::TCanevasEnregistreur enregistreur(Ecran.Canvas());
        PeindreSur(&enregistreur);
        const auto noms = enregistreur.Noms();
        return int(std::count(noms.begin(), noms.end(), "CopyRect"));
    }
    TColor Pixel(int X, int Y) { return Rgb(Ecran.Canvas()->Pixel(X, Y)); }
    TColor PixelBuffer(int X, int Y) { return Rgb(Hote->Buffer()->Canvas()->Pixel(X, Y)); }

    TApplication* Application = nullptr;
    TForm* Fiche = nullptr;
    THoteEssai* Hote = nullptr;
    TBitmap Ecran;
};

TEST_F(DoubleBuffered, PremierAffichageEtMarquesSales) {
    int finsMiseAJour = 0;
    Hote->OnEndUpdate = [&] { ++finsMiseAJour; };
    EXPECT_EQ(200, Hote->Width());
    EXPECT_EQ(pf32bit, Hote->Buffer()->PixelFormat());
    EXPECT_TRUE(Hote->Sale());
    // The host is dirty from its creation, so the ignored call loses nothing: the first paint
    // builds the picture anyway.
    Hote->Invalidate();
    EXPECT_FALSE(Hote->Pret()) << "never painted: Invalidate is ignored";
    EXPECT_EQ(0, Hote->Reconstructions);

    Peindre();
    EXPECT_TRUE(Hote->Pret());
    EXPECT_TRUE(Hote->PremierAffichage());
    EXPECT_EQ(1, Hote->Reconstructions);
    EXPECT_EQ((std::vector<bool>{true}), Hote->Notifications);
    EXPECT_EQ(1, finsMiseAJour);
    EXPECT_EQ(TColor(0xFFFFFF), Pixel(100, 50)) << "the picture copied";

    EXPECT_EQ(1, CopiesDUnePeinture()) << "erased with the picture, painted no more";
    EXPECT_EQ(1, Hote->Reconstructions) << "not dirty: only copied";
    EXPECT_EQ(1, finsMiseAJour) << "only at the first paint";
    EXPECT_EQ(TColor(0xFFFFFF), Pixel(100, 50));
    Hote->Invalidate();
    EXPECT_TRUE(Hote->Sale());
    EXPECT_EQ(2, CopiesDUnePeinture()) << "the former picture, then the new one";
    EXPECT_EQ(2, Hote->Reconstructions);
    // Print mode changes how the primitives draw, so the picture has to be built again.
    Hote->SetModeImpression(true);
    EXPECT_TRUE(Hote->Sale());
}

TEST_F(DoubleBuffered, MisesAJourImbriquees) {
    Peindre();
    int finsMiseAJour = 0;
    Hote->OnEndUpdate = [&] { ++finsMiseAJour; };
    // An EndUpdate too many must not count below zero, or the next BeginUpdate would only bring
    // the count back to 0 and block nothing.
    Hote->EndUpdate();
    EXPECT_EQ(0, finsMiseAJour) << "no matching BeginUpdate";
    EXPECT_FALSE(Hote->EnMiseAJour());

    Hote->BeginUpdate();
    Hote->BeginUpdate();
    // During an update Invalidate does not even set the dirty mark, and Repaint rebuilds nothing.
    // The last EndUpdate makes up for both.
    Hote->Invalidate();
    Hote->Repaint();
    EXPECT_FALSE(Hote->Sale());
    EXPECT_EQ(1, Hote->Reconstructions);
    Hote->EndUpdate();
    EXPECT_EQ(0, finsMiseAJour);
    Hote->EndUpdate();
    EXPECT_EQ(1, finsMiseAJour);
    // The count rises with no call to Peindre: the last EndUpdate causes the rebuild itself.
    EXPECT_EQ(2, Hote->Reconstructions) << "the last EndUpdate repaints";
}

TEST_F(DoubleBuffered, TailleNulleEtTailleMaximale) {
    Peindre();
    // The bitmap keeps at least one pixel each way, so there is still a canvas to draw on, while
    // Zone gives the true, empty area.
    Hote->SetBounds(10, 10, 0, 0);
    Hote->Invalidate();
    Peindre();
    EXPECT_EQ(1, Hote->Buffer()->Width());
    EXPECT_EQ(1, Hote->Buffer()->Height());
    EXPECT_TRUE(Hote->Zone().IsEmpty());
    // Called directly with a width over the limit; the height of 1 keeps the bitmap small. The cut
    // to 65535 must reach the bitmap, the size passed to DessinerBuffer and Zone alike.
    Hote->RecreerBuffer(70000, 1);
    EXPECT_EQ(65535, Hote->Buffer()->Width());
    EXPECT_EQ((TSize{65535, 1}), Hote->Tailles.back());
    EXPECT_EQ(65535, Hote->Zone().Right);
}

// Sizes changed 30 ms apart: one rebuild, 100 ms after the last change.
TEST_F(DoubleBuffered, RedimensionnementReconstruitUneFois100MsApres) {
    // Time moves only through Avancer, so the waits below are exact.
    essais::THorlogeEssai horloge;
    Peindre();
    ASSERT_EQ(1, Hote->Reconstructions);
    for (int i = 1; i <= 4; ++i) {
        // Widths 210, 220, 230 and 240. Each change starts the 100 ms again, so the 30 ms steps
        // never let the wait run out.
        Hote->SetBounds(10, 10, 200 + 10 * i, 100);
        EXPECT_TRUE(Hote->RedimensionnementEnAttente());
        horloge.Avancer(30);
        Peindre();
        EXPECT_FALSE(Hote->Sale());
    }
    EXPECT_EQ(1, Hote->Reconstructions) << "every paint copies the former picture";
    // The loop ended 30 ms after the last change. 30 + 69 makes 99 ms, still waiting; the next
    // millisecond makes 100 and ends the wait.
    horloge.Avancer(69);
    EXPECT_TRUE(Hote->RedimensionnementEnAttente());
    EXPECT_FALSE(Hote->Sale());
    horloge.Avancer(1);
    EXPECT_FALSE(Hote->RedimensionnementEnAttente());
    // The timer only marks the picture dirty and notifies; the rebuild comes with the next paint,
    // at the last size, 240 by 100.
    EXPECT_TRUE(Hote->Sale());
    EXPECT_EQ((std::vector<bool>{true, false}), Hote->Notifications);
    Peindre();
    EXPECT_EQ(2, Hote->Reconstructions);
    EXPECT_EQ((TSize{240, 100}), Hote->Tailles.back());
    // The timer does not repeat: with no new change, a longer time brings no rebuild.
    horloge.Avancer(500);
    Peindre();
    EXPECT_EQ(2, Hote->Reconstructions);

    // Shown again while a resize is pending: the timer goes.
    Hote->SetBounds(10, 10, 250, 100);
    Hote->SetVisible(false);
    Hote->SetVisible(true);
    EXPECT_FALSE(Hote->RedimensionnementEnAttente());
}

TEST_F(DoubleBuffered, ControleEnSelonVisibiliteEtActivation) {
    // Lies on the same rectangle as the next control and was added before it, so the search must
    // pass over a hidden control to find the visible one.
    TDessineEssai* cache = Hote->Ajouter(Bounds(10, 10, 40, 20), false);
    TDessineEssai* a = Hote->Ajouter(Bounds(10, 10, 40, 20));
    TDessineEssai* b = Hote->Ajouter(Bounds(60, 10, 40, 20));
    b->SetEnabled(false);
    Peindre();
    EXPECT_FALSE(cache->GetVisible()) << "every rebuild hides; the host shows what it needs";
    // Right and bottom edges are outside: from 10, a width of 40 covers columns 10 to 49 and a
    // height of 20 rows 10 to 29, so (49, 29) hits and (50, 15) misses. The disabled control is
    // found only when MemeInactif is true.
    const struct {
        TPoint P;
        bool MemeInactif;
        TDrawControl* Attendu;
    } cas[] = {{{15, 15}, false, a},       {{49, 29}, false, a}, {{50, 15}, false, nullptr},
               {{65, 15}, false, nullptr}, {{65, 15}, true, b},  {{150, 80}, true, nullptr}};
    for (const auto& k : cas)
        EXPECT_EQ(k.Attendu, Hote->ControleEn(k.P.X, k.P.Y, k.MemeInactif))
            << k.P.X << "," << k.P.Y << (k.MemeInactif ? " any" : "");
    // The press falls on an empty place, yet the first control must have received the host's
    // origin: it is handed out before the search, whatever the search finds.
    Hote->Perform(WM_RBUTTONDOWN, MK_RBUTTON, Point(150, 80));
    EXPECT_EQ(Hote->ClientOrigin(), a->Origine) << "given before hit-testing";
    EXPECT_EQ(essais::kFaceNormale, PixelBuffer(20, 20)) << "drawn in the picture";
    EXPECT_EQ(essais::kFaceNormale, Pixel(20, 20));
}

// The hover is drawn on the window, over the picture, until the buffer is painted again; the
// press and the click follow the left button.
TEST_F(DoubleBuffered, SurvolAppuiEtClic) {
    TDessineEssai* a = Hote->Ajouter(Bounds(10, 10, 40, 20));
    TDessineEssai* b = Hote->Ajouter(Bounds(60, 10, 40, 20));
    b->SetEnabled(false);
    // Shared by both controls, so a click wrongly given to the disabled one would show in the
    // count.
    int clics = 0;
    a->OnClick = [&](TObject*) { ++clics; };
    b->OnClick = [&](TObject*) { ++clics; };
    Peindre();

    Hote->Perform(WM_MOUSEMOVE, 0, Point(15, 15));
    EXPECT_EQ(a, Hote->ControleSurvole());
    EXPECT_TRUE(a->EstSurvole());
    EXPECT_EQ(crHandPoint, Hote->Cursor());
    // A paint first covers the window with the picture, which holds the normal face, so the host
    // has to draw the hover again on top.
    Peindre();
    EXPECT_EQ(essais::kFaceSurvolee, Pixel(20, 20)) << "hover on the window";
    EXPECT_EQ(essais::kFaceNormale, PixelBuffer(20, 20)) << "the picture unchanged";
    const int dessins = a->Dessins;
    Hote->Perform(WM_MOUSEMOVE, 0, Point(16, 16));
    EXPECT_EQ(dessins, a->Dessins) << "the same control: not drawn again";

    // To the disabled control, then to an empty place: the hover ends.
    Hote->Perform(WM_MOUSEMOVE, 0, Point(65, 15));
    EXPECT_EQ(nullptr, Hote->ControleSurvole());
    EXPECT_FALSE(a->EstSurvole());
    EXPECT_EQ(crDefault, Hote->Cursor());
    Peindre();
    EXPECT_EQ(essais::kFaceNormale, Pixel(20, 20));

    // Left press and release over the control: one click, the press reset.
    Hote->Perform(WM_MOUSEMOVE, 0, Point(15, 15));
    Hote->Perform(WM_LBUTTONDOWN, MK_LBUTTON, Point(15, 15));
    EXPECT_EQ(a, Hote->ControleEnfonce());
    EXPECT_TRUE(a->Appuye);
    // In the host's coordinates: relative to the control, which starts at (10, 10), it would be
    // (5, 5).
    EXPECT_EQ((TPoint{15, 15}), a->PointAppui);
    Hote->Perform(WM_LBUTTONUP, 0, Point(15, 15));
    EXPECT_EQ(1, clics);
    EXPECT_FALSE(a->Appuye);
    EXPECT_EQ(nullptr, Hote->ControleEnfonce());

    // Released elsewhere: no click, the press released all the same.
    Hote->Perform(WM_LBUTTONDOWN, MK_LBUTTON, Point(15, 15));
    Hote->Perform(WM_LBUTTONUP, 0, Point(150, 80));
    EXPECT_EQ(1, clics);
    EXPECT_FALSE(a->Appuye);
    // The right button presses nothing; a disabled control takes no click.
    Hote->Perform(WM_RBUTTONDOWN, MK_RBUTTON, Point(15, 15));
    EXPECT_EQ(nullptr, Hote->ControleEnfonce());
    Hote->Perform(WM_RBUTTONUP, 0, Point(15, 15));
    Hote->Perform(WM_LBUTTONDOWN, MK_LBUTTON, Point(65, 15));
    Hote->Perform(WM_LBUTTONUP, 0, Point(65, 15));
    EXPECT_EQ(1, clics);

    // The mouse leaves the host while a control is pressed and hovered.
    Hote->Perform(WM_MOUSEMOVE, 0, Point(15, 15));
    Hote->Perform(WM_LBUTTONDOWN, MK_LBUTTON, Point(15, 15));
    // No button release comes to the host in this case, so the leave message itself has to end
    // both the hover and the press.
    Hote->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(nullptr, Hote->ControleSurvole());
    EXPECT_EQ(nullptr, Hote->ControleEnfonce());
    EXPECT_FALSE(a->Appuye);
    EXPECT_FALSE(a->EstSurvole());
}

// A click handler that raises: the error reaches the caller, the press is reset and released.
TEST_F(DoubleBuffered, UneErreurDuClicRelacheLeControle) {
    TDessineEssai* a = Hote->Ajouter(Bounds(10, 10, 40, 20));
    a->OnClick = [](TObject*) { throw std::runtime_error("clic"); };
    Peindre();
    Hote->Perform(WM_LBUTTONDOWN, MK_LBUTTON, Point(15, 15));
    // The error passes through Perform to the caller. The reset must therefore also happen on that
    // way out, or ControleEnfonce would still give a control whose click is over.
    EXPECT_THROW(Hote->Perform(WM_LBUTTONUP, 0, Point(15, 15)), std::runtime_error);
    EXPECT_FALSE(a->Appuye);
    EXPECT_EQ(nullptr, Hote->ControleEnfonce());
}

TEST_F(DoubleBuffered, BulleDuControleSousLeCurseur) {
    THintInfo info;
    info.HintStr = u"bulle du contrôle";
    info.CursorPos = {15, 15};
    // The message carries the address of the hint data, and the host changes it in place.
    Hote->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(u"bulle du contrôle", info.HintStr) << "no hosted control: left alone";

    TDessineEssai* a = Hote->Ajouter(Bounds(10, 10, 40, 20));
    a->SetHint(u"Ouvrir la fiche");
    TDessineEssai* b = Hote->Ajouter(Bounds(60, 10, 40, 20));
    b->SetHint(u"Inactif");
    b->SetEnabled(false);
    Peindre();
    // Once it has controls, the host answers for them alone: over the disabled one or an empty
    // place the text is cleared, so no hint appears there.
    const struct {
        TPoint P;
        const char16_t* Texte;
    } cas[] = {{{15, 15}, u"Ouvrir la fiche"}, {{65, 15}, u""}, {{150, 80}, u""}};
    for (const auto& k : cas) {
        // Both fields are reset on each pass, so the values checked can only come from this
        // message. The 200 is set in all three cases, even with an empty text.
        info.HintStr = u"avant";
        info.ReshowTimeout = 0;
        info.CursorPos = k.P;
        Hote->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(String(k.Texte), info.HintStr);
        EXPECT_EQ(200, info.ReshowTimeout);
    }
}

// --- primitives ---------------------------------------------------------------------------

// What a row of the picture holds between two columns: pixels of the fill, of the background
// and the blends between them (anti-aliasing).
struct TRangee {
    int Plein = 0;
    int Fond = 0;
    int Melange = 0;
};
// Counts columns X1 up to but not including X2. Colours are compared exactly and any third colour
// counts as a blend, so the range must hold nothing but the shape and its background.
TRangee Rangee(TCanvas* C, int Y, int X1, int X2, TColor APlein, TColor AFond) {
    TRangee r;
    for (int x = X1; x < X2; ++x) {
        const TColor p = Rgb(C->Pixel(x, Y));
        (p == APlein ? r.Plein : p == AFond ? r.Fond : r.Melange)++;
    }
    return r;
}

// An ellipse of 40 pixels at 96 dpi and a line 3 pixels wide, both scaled with DpiCanvas.
void DessinerFormes(THoteEssai& H) {
    TCanvas* c = H.GetCanvas();
    // No outline: black edge pixels would otherwise be counted as blends by Rangee.
    c->Pen()->SetStyle(psClear);
    c->Brush()->SetColor(clRed);
    H.Ellipse(Bounds(H.DpiCanvas(10), H.DpiCanvas(10), H.DpiCanvas(40), H.DpiCanvas(40)));
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetColor(clBlack);
    // 4 pixels at 96 dpi and 6 at 144.
    c->Pen()->SetWidth(H.DpiCanvas(4));
    H.MoveTo(H.DpiCanvas(60), H.DpiCanvas(30));
    H.LineTo(H.DpiCanvas(160), H.DpiCanvas(30));
}

void VerifierFormes(THoteEssai& H, int ADpi) {
    SCOPED_TRACE(testing::Message() << ADpi << " dpi");
    // Works out the expected scaling apart from the control: d(10) is 10 at 96 dpi and 15 at 144.
    const auto d = [&](int L) { return L * ADpi / 96; };
    EXPECT_EQ(d(40), H.DpiCanvas(40));
    TCanvas* c = H.Buffer()->Canvas();
    // The row through the ellipse's centre, stopped at column 55 because the line starts at 60. At
    // 144 dpi this is row 45, and the width expected is 60.
    const TRangee milieu = Rangee(c, d(30), 0, d(55), 0x0000FF, 0xFFFFFF);
    EXPECT_NEAR(d(40), milieu.Plein + milieu.Melange, 2) << "the ellipse's width";
    EXPECT_LE(milieu.Melange, 2);
    // Near the top the edge crosses pixels: blends there, and only there.
    const TRangee haut = Rangee(c, d(10) + 1, 0, d(55), 0x0000FF, 0xFFFFFF);
    EXPECT_GT(haut.Melange, 0) << "anti-aliased";
    // The line's thickness down one column.
    int encre = 0;
    // Column 100 crosses the line, which runs from 60 to 160, and rows 20 to 40 leave white on
    // both sides of it. Each pixel that is not white counts, blends included, hence the tolerance
    // of 1.
    for (int y = d(20); y < d(40); ++y)
        if (Rgb(c->Pixel(d(100), y)) != 0xFFFFFF) ++encre;
    EXPECT_NEAR(d(4), encre, 1) << "the line's width";
}

TEST_F(DoubleBuffered, PrimitivesA96Dpi) {
    if (essais::AvecEcrans("96")) return;
    Hote->Dessin = DessinerFormes;
    Peindre();
    EXPECT_TRUE(Hote->AvecGdiPlus);
    VerifierFormes(*Hote, 96);
}

TEST_F(DoubleBuffered, PrimitivesA144Dpi) {
    if (essais::AvecEcrans("144")) return;
    Hote->Dessin = DessinerFormes;
    Peindre();
    VerifierFormes(*Hote, 144);
}

// In print mode, and outside a rebuild, the same primitives are plain: no blends.
TEST_F(DoubleBuffered, PrimitivesSansLissage) {
    Hote->Dessin = DessinerFormes;
    // Set before the first paint, so the only rebuild so far is made in print mode.
    Hote->SetModeImpression(true);
    Peindre();
    EXPECT_FALSE(Hote->AvecGdiPlus);
    TCanvas* c = Hote->Buffer()->Canvas();
    // Row 11 is the one just under the ellipse's top, where the smoothed drawing must show blends.
    EXPECT_EQ(0, Rangee(c, 11, 0, 60, 0x0000FF, 0xFFFFFF).Melange);
    EXPECT_EQ(0, Rangee(c, 30, 0, 55, 0x0000FF, 0xFFFFFF).Melange);

    // A styled pen wider than 1 is drawn one pixel wide.
    c->Pen()->SetStyle(psDash);
    c->Pen()->SetWidth(3);
    Hote->MoveTo(0, 80);
    Hote->LineTo(100, 80);
    // The width is changed on the pen itself and stays so after the call; code that goes on
    // drawing must set it again.
    EXPECT_EQ(1, c->Pen()->Width());

    Hote->SetModeImpression(false);
    Peindre();
    c->Brush()->SetColor(clBlue);
    c->Pen()->SetStyle(psClear);
    // The last rebuild was smoothed, but it is over: a primitive called now draws plainly into the
    // same buffer. Row 41, read next, is just under this ellipse's top.
    Hote->Ellipse(Bounds(100, 40, 40, 40));
    EXPECT_EQ(0, Rangee(c, 41, 100, 140, 0xFF0000, 0xFFFFFF).Melange) << "outside a rebuild";
}

TEST_F(DoubleBuffered, EllipseTransparenteOuHachureeSurMetafichier) {
    Hote->Dessin = [](THoteEssai& H) {
        TCanvas* c = H.GetCanvas();
        c->Pen()->SetStyle(psClear);
        c->Brush()->SetColor(clRed);
        H.Ellipse(Bounds(10, 10, 60, 60), 128);
        EXPECT_EQ(bsSolid, c->Brush()->Style()) << "the hatch does not stay on the brush";
        c->FillRect(Bounds(100, 10, 10, 10));
    };
    Peindre();
    const TColor centre = PixelBuffer(40, 40);
    EXPECT_EQ(0xFF, centre & 0xFF) << "red stays";
    // Opacity 128 of 255 over white leaves green at about 255 - 128 = 127, while red is 255 in
    // both colours and does not move.
    EXPECT_NEAR(0x80, (centre >> 8) & 0xFF, 8) << "half over white";
    EXPECT_EQ(TColor(0x0000FF), PixelBuffer(105, 15)) << "a plain fill after it";

    // On a metafile the same ellipse is a forward-diagonal hatch.
    TMetafile metafichier;
    metafichier.SetSize(200, 100);
    {
        // In a block of its own because the metafile receives the recording when its canvas is
        // destroyed; drawn before that, it would be empty.
        TMetafileCanvas canvas(&metafichier);
        Hote->SetCanvasExterne(&canvas);
        EXPECT_TRUE(Hote->EstMetafile());
        // True without SetModeImpression: a metafile as the outside canvas is enough to turn print
        // mode on.
        EXPECT_TRUE(Hote->EstImpression());
        // No paint message comes for an outside canvas here, so the rebuild is called directly;
        // Dessin then draws on the metafile through GetCanvas.
        Hote->RecreerBuffer(200, 100);
        // Withdrawn before the block ends, or the host would keep a pointer to a destroyed canvas.
        Hote->SetCanvasExterne(nullptr);
    }
    EXPECT_FALSE(Hote->AvecGdiPlus);
    TBitmap rendu(200, 100);
    rendu.SetPixelFormat(pf32bit);
    rendu.Canvas()->Brush()->SetColor(clWhite);
    rendu.Canvas()->FillRect({0, 0, 200, 100});
    metafichier.Draw(*rendu.Canvas(), {0, 0, 200, 100});
    // Row 40 is where the ellipse is widest, from 10 to 70, so columns 15 to 65 lie well inside
    // it: any white found there is a gap of the hatch.
    const TRangee r = Rangee(rendu.Canvas(), 40, 15, 65, 0x0000FF, 0xFFFFFF);
    EXPECT_GT(r.Plein, 0);
    EXPECT_GT(r.Fond + r.Melange, 0) << "hatched, not filled";
    // The rectangle drawn after the ellipse is solid in the metafile too, so the hatch did not
    // stay on the brush.
    EXPECT_EQ(TColor(0x0000FF), Rgb(rendu.Canvas()->Pixel(105, 15)));
}

TEST_F(DoubleBuffered, CaptureHote) {
    Fiche->SetColor(0xF0F0F0);
    Hote->SetBounds(10, 10, 320, 200);
    Hote->Dessin = [](THoteEssai& H) {
        TCanvas* c = H.GetCanvas();
        c->Pen()->SetColor(0x404040);
        c->Pen()->SetWidth(H.DpiCanvas(2));
        c->Brush()->SetColor(0x3080E0);
        H.Pie(Bounds(20, 60, 120, 120), {}, {}, -90, 250);
        c->Brush()->SetColor(0x40B040);
        H.Ellipse(Bounds(90, 70, 100, 100), 110);
        const TPoint triangle[] = {{220, 170}, {300, 170}, {260, 70}};
        c->Brush()->SetColor(0x2020C0);
        H.Polygon(triangle);
        H.DessinerCadre(Bounds(5, 5, 310, 190), 0x808080);
    };
    Hote->Ajouter(Bounds(20, 20, 80, 22))->SetCaption(u"Normal");
    Hote->Ajouter(Bounds(110, 20, 80, 22))->SetCaption(u"Survolé");
    Hote->Ajouter(Bounds(200, 20, 80, 22))->SetCaption(u"Troisième");
    // Only this test of the fixture shows the form, for the capture; the others need no more than
    // the messages painted onto Ecran.
    Fiche->Show();
    Peindre();
    Hote->Perform(WM_MOUSEMOVE, 0, Point(120, 30));
    // The move hovers the second control, which covers columns 110 to 189 and rows 20 to 41. This
    // second paint puts its hover on the bitmap, where (115, 38) is read.
    Peindre();
    EXPECT_EQ(essais::kFaceSurvolee, Pixel(115, 38));
    essais::CapturerEcran("hote");
}

} // namespace
