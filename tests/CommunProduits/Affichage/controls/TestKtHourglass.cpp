#include "CommunProduits/Affichage/controls/KtHourglass.h"

#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "platform/rtl/Objets.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Polices.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr TDateTime kDebut = 46000.25;

TDateTime Apres(double ASecondes) {
    return kDebut + ASecondes / 86400;
}

class Sablier : public ::testing::Test {
protected:
    void SetUp() override {
        FApplication = Creer<TApplication>(nullptr);
        // The glyphs in the icon font, for this test only.
        FPolice = InstallerPoliceTessFont();
        FFiche = std::make_unique<TForm>(nullptr, CreateNew);
        FFiche->SetBounds(100, 100, 300, 200);
        FSablier = new THourglass(FFiche.get());
        FSablier->SetParent(FFiche.get());
        FSablier->SetBounds(10, 10, 120, 120);
        FSablier->Maintenant = [this] { return FMaintenant; };
    }
    void TearDown() override {
        FFiche.reset();
        if (FPolice) RemoveFontMemResourceEx(FPolice);
        FreeAndNil(FApplication);
    }
    // One rebuild of the picture, logged, then shown on a bitmap.
    essais::TCanevasEnregistreur& Dessiner() {
        FImage = std::make_unique<TBitmap>(FSablier->Width(), FSablier->Height());
        FJournal = std::make_unique<essais::TCanevasEnregistreur>(FImage->Canvas());
        FSablier->SetCanvasExterne(FJournal.get());
        TBitmap ecran(FSablier->Width(), FSablier->Height());
        FSablier->Perform(WM_PAINT, reinterpret_cast<WPARAM>(ecran.Canvas()), 0);
        FSablier->SetCanvasExterne(nullptr);
        return *FJournal;
    }
    int32_t Segments() const {
        int32_t n = 0;
        for (const auto& p : FJournal->Primitives())
            n += p.Nom == "RemplirCheminLisse" && p.Arguments[0] == 0xC5C5C5;
        return n;
    }
    String Textes() const {
        String t;
        for (const auto& p : FJournal->Primitives())
            t += p.Texte;
        return t;
    }
    TApplication* FApplication = nullptr;
    void* FPolice = nullptr;
    std::unique_ptr<TForm> FFiche;
    THourglass* FSablier = nullptr;
    TDateTime FMaintenant = Apres(10);
    std::unique_ptr<TBitmap> FImage;
    std::unique_ptr<essais::TCanevasEnregistreur> FJournal;
};

TEST_F(Sablier, Creation) {
    THourglass* s = new THourglass(FFiche.get());
    EXPECT_EQ(200, s->Width());
    EXPECT_EQ(200, s->Height());
    EXPECT_EQ(7, s->Font()->Size());
    EXPECT_TRUE(s->Font()->Style().Contient(fsBold));
    EXPECT_EQ(TColor(0x4B4B4B), s->Font()->Color());
    EXPECT_EQ(0, s->DernierePosition());
}

// The example: 25 of 0..100 after 10 s fills 90 degrees (9 segments) and leaves 30 s, plus
// one.
TEST_F(Sablier, QuartDuTempsTrenteEtUneSecondes) {
    FSablier->SetProgression(kDebut, 0, 100, 25);
    Dessiner();
    EXPECT_EQ(9, Segments());
    EXPECT_NE(String::npos, Textes().find(u"31s restante(s)"));
    EXPECT_EQ(9, THourglass::NombreSegments(THourglass::AngleRempli(0, 100, 25)));
}

// The estimate where the Part's division fails: no progress yet (a division by zero), a
// progress so small the estimate leaves the integers, a value that is not a number, a
// position past the end or before the start; the segments never pass one turn.
TEST_F(Sablier, EstimationsBornees) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double Min, Max, Position;
        bool Estimee;
        int32_t Secondes;
        int32_t Segments;
    } cas[] = {
        {0, 100, 0, false, 0, 0},   {0, 100, 1e-12, true, std::numeric_limits<int32_t>::max(), 1},
        {0, 100, nan, false, 0, 0}, {0, 100, inf, false, 0, 36},
        {0, 100, 150, true, 1, 36}, {0, 100, -50, false, 0, 0},
        {10, 10, 10, false, 0, 0},  {0, 100, 25, true, 31, 9}};
    for (const auto& c : cas) {
        int32_t secondes = 0;
        EXPECT_EQ(c.Estimee, THourglass::SecondesRestantes(kDebut, Apres(10), c.Min, c.Max,
                                                           c.Position, secondes))
            << c.Position;
        if (c.Estimee) {
            EXPECT_EQ(c.Secondes, secondes) << c.Position;
        }
        EXPECT_EQ(c.Segments,
                  THourglass::NombreSegments(THourglass::AngleRempli(c.Min, c.Max, c.Position)))
            << c.Position;
        // Painting never fails and shows a text only with an estimate.
        FSablier->SetProgression(kDebut, c.Min, c.Max, c.Position);
        Dessiner();
        EXPECT_EQ(c.Segments, Segments()) << c.Position;
        EXPECT_EQ(c.Estimee, Textes().find(u"restante(s)") != String::npos) << c.Position;
    }
}

// An empty range keeps the values but repaints nothing through SetProgression, and the dial
// shows only its frame and its grey disc.
TEST_F(Sablier, PlageVide) {
    FFiche->Show();
    Dessiner();
    FSablier->SetProgression(kDebut, 5, 5, 50);
    EXPECT_EQ(5, FSablier->Min());
    EXPECT_EQ(5, FSablier->Max());
    EXPECT_EQ(50, FSablier->Position());
    EXPECT_EQ(0, FSablier->DernierePosition());
    Dessiner();
    EXPECT_EQ(0, Segments());
    EXPECT_EQ(u"", Textes());
    EXPECT_EQ(TColor(0xC5C5C5), FImage->Canvas()->Pixel(0, 60));
    EXPECT_EQ(TColor(0xEDEDED), FImage->Canvas()->Pixel(60, 60));
}

// Repaints only after a step forward of more than 1/90 of the range; going back does not
// repaint until the last painted position is passed by that much.
TEST_F(Sablier, RepeintParPasDePlusDUnQuatreVingtDixieme) {
    FFiche->Show();
    Dessiner();
    const struct {
        double Position, DernierePeinte;
    } pas[] = {{0.5, 0}, {2, 2}, {1, 2}, {2.9, 2}, {3.5, 3.5}, {90, 90}, {10, 90}, {91.5, 91.5}};
    for (const auto& p : pas) {
        FSablier->SetProgression(kDebut, 0, 90, p.Position);
        EXPECT_EQ(p.DernierePeinte, FSablier->DernierePosition()) << p.Position;
    }
    FSablier->Reinitialiser();
    EXPECT_EQ(0, FSablier->DernierePosition());
    // Hidden, it does not repaint.
    FSablier->SetVisible(false);
    FSablier->SetProgression(kDebut, 0, 90, 50);
    EXPECT_EQ(0, FSablier->DernierePosition());
}

// A dial 40 pixels high: the 4-pixel margin, then a ring of 40 div 7 = 5 pixels.
TEST_F(Sablier, AnneauDUnCadranDeQuarantePixels) {
    FSablier->SetBounds(10, 10, 80, 40);
    FSablier->SetProgression(kDebut, 0, 100, 100);
    Dessiner();
    std::vector<std::vector<int64_t>> disques;
    for (const auto& p : FJournal->Primitives())
        if (p.Nom == "RemplirCheminLisse" && p.Arguments[0] == 0xEDEDED)
            disques.push_back(p.Arguments);
    ASSERT_EQ(2u, disques.size());
    // The path's arc box, in hundredths: the element kind then left, top, right, bottom.
    auto boite = [](const std::vector<int64_t>& A) {
        for (size_t i = 5; i + 4 < A.size(); ++i)
            if (A[i] == TCheminLisse::cgArc)
                return std::vector<int64_t>(A.begin() + i + 1, A.begin() + i + 5);
        return std::vector<int64_t>{};
    };
    EXPECT_EQ((std::vector<int64_t>{400, 400, 3600, 3600}), boite(disques[0]));
    EXPECT_EQ((std::vector<int64_t>{900, 900, 3100, 3100}), boite(disques[1]));
    EXPECT_EQ(36, Segments());
}

TEST_F(Sablier, Capture) {
    FFiche->SetBounds(100, 100, 420, 180);
    FSablier->SetBounds(10, 10, 120, 120);
    FSablier->SetProgression(kDebut, 0, 100, 25);
    THourglass* presque = new THourglass(FFiche.get());
    presque->SetParent(FFiche.get());
    presque->SetBounds(140, 10, 120, 120);
    presque->Maintenant = [] { return Apres(40); };
    presque->SetProgression(kDebut, 0, 100, 80);
    THourglass* petit = new THourglass(FFiche.get());
    petit->SetParent(FFiche.get());
    petit->SetBounds(270, 10, 60, 60);
    petit->SetProgression(kDebut, 0, 100, 0);
    FFiche->Show();
    FApplication->ProcessMessages();
    essais::CapturerEcran("cadrans");
}

} // namespace
