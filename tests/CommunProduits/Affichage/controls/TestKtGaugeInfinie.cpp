#include "CommunProduits/Affichage/controls/KtGaugeInfinie.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "platform/rtl/Horloge.h"
#include "platform/rtl/Objets.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Polices.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/GardeBoucle.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <functional>
#include <memory>

namespace {

constexpr TColor kFond = 0xF8F8F8;

TColor Pixel(const TBitmap& ABitmap, int32_t X, int32_t Y) {
    return static_cast<TColor>(ColorToRGB(const_cast<TBitmap&>(ABitmap).Canvas()->Pixel(X, Y)));
}

// A thread object never started: its drawing and texts, called as the gauge calls them.
struct TEtapeEssai {
    // Text is drawn through Qt's font database: the Qt application must exist.
    bool Qt = (plateforme::CreerApplicationQt(), true);
    plateforme::TSectionCritique Section;
    TAnimationThread* Thread = Creer<TAnimationThread>(&Section);
    TBitmap Image{120, 120};
    ~TEtapeEssai() { Thread->Free(); }
    void Preparer(TProgressionAnimation AType, TProgressCaptions ACaptions, int32_t AMin,
                  int32_t AMax, int32_t AValeur) {
        Thread->SyncCaptionTitle(u"", u"");
        Thread->SyncProps(nullptr, Image.Width(), Image.Height(), 96,
                          KtJeuxCouleurs::JeuCouleursNeutre(), 0, AType, ACaptions, kFond);
        Thread->SyncPosition(AMin, AMax, AValeur);
    }
};

class JaugeInfinie : public ::testing::Test {
protected:
    void SetUp() override {
        FApplication = Creer<TApplication>(nullptr);
        // The glyphs in the icon font, for this test only.
        FPolice = InstallerPoliceTessFont();
        FFiche = std::make_unique<TForm>(nullptr, CreateNew);
        FFiche->SetBounds(100, 100, 420, 220);
        FJauge = new TKtGaugeInfinie(FFiche.get());
        FJauge->SetParent(FFiche.get());
        FJauge->SetBounds(10, 10, 180, 168);
    }
    void TearDown() override {
        FFiche.reset();
        if (FPolice) RemoveFontMemResourceEx(FPolice);
        FreeAndNil(FApplication);
    }
    // Takes messages until the condition holds; false when the deadline passed first.
    bool Attendre(const std::function<bool()>& ACondition) {
        essais::TGardeBoucle garde(std::chrono::seconds(20));
        while (!ACondition()) {
            if (FApplication->Terminated()) return false;
            FApplication->HandleMessage();
        }
        return true;
    }
    // What the window shows at the next paint.
    std::unique_ptr<TBitmap> Ecran() {
        auto ecran = std::make_unique<TBitmap>(FJauge->Width(), FJauge->Height());
        FJauge->Perform(WM_PAINT, reinterpret_cast<WPARAM>(ecran->Canvas()), 0);
        return ecran;
    }
    TApplication* FApplication = nullptr;
    void* FPolice = nullptr;
    std::unique_ptr<TForm> FFiche;
    TKtGaugeInfinie* FJauge = nullptr;
};

TEST_F(JaugeInfinie, CreationEtPosition) {
    TKtGaugeInfinie* j = new TKtGaugeInfinie(FFiche.get());
    EXPECT_EQ(100, j->Width());
    EXPECT_EQ(20, j->Height());
    EXPECT_FALSE(j->StartAuto());
    EXPECT_TRUE(j->ParentColor());
    EXPECT_EQ(0, j->Min());
    EXPECT_EQ(100, j->Max());
    EXPECT_EQ(u"NEUTRE", j->JeuCouleur().Nom);
    EXPECT_FALSE(j->AnimationEnCours());

    const struct {
        int32_t Min, Max, Position;
        int32_t MinAttendu, MaxAttendu, PositionAttendue;
    } cas[] = {{100, 0, 150, 0, 100, 100},
               {5, 5, 9, 5, 5, 9},
               {-10, 10, -20, -10, 10, -10},
               {0, 200, 50, 0, 200, 50}};
    for (const auto& c : cas) {
        j->DefinirPosition(c.Min, c.Max, c.Position);
        EXPECT_EQ(c.MinAttendu, j->Min()) << c.Min << " " << c.Max << " " << c.Position;
        EXPECT_EQ(c.MaxAttendu, j->Max());
        EXPECT_EQ(c.PositionAttendue, j->Position());
    }
    j->Reinitialiser();
    EXPECT_EQ(0, j->Min());
    EXPECT_EQ(200, j->Max());
    EXPECT_EQ(0, j->Position());

    EXPECT_EQ(22, j->HauteurPreferee());
    for (TProgressionAnimation t :
         {atRotate, atAlternate, atSpeedVariation, atComboPapillon, atComboAbeille, atCarreKorva}) {
        j->SetAnimationType(t);
        EXPECT_EQ(168, j->HauteurPreferee()) << int(t);
    }
}

TEST(JaugeInfinieEtape, TextesDesLegendes) {
    TEtapeEssai e;
    const TDateTime debut = 46000.5;
    const TDateTime dixSecondesPlusTard = debut + 10.0 / 86400;
    const struct {
        TProgressCaptions Legendes;
        int32_t Min, Max, Valeur;
        const char16_t* Attendu;
    } cas[] = {
        {{pcPerCent}, 0, 200, 50, u"25%"},
        {{pcPerCent}, 0, 200, 1, u"01%"},
        {{pcPerCent}, 0, 200, 0, u""},
        {{pcMinMax}, 0, 10, 3, u"3 / 10"},
        {{pcPerCent, pcMinMax}, 0, 10, 3, u"30%"},
        {{pcMinMax}, 5, 5, 9, u""},
        {{pcElapsed, pcPerCent}, 0, 100, 25, u"11/41 s\r\n25%"},
        {{pcElapsed}, 0, 100, 0, u""},
        // The whole 32-bit range: no overflow in the differences or the percentage.
        {{pcPerCent}, INT_MIN, INT_MAX, INT_MAX - 1, u"99%"},
        {{pcElapsed}, INT_MIN, INT_MAX, INT_MIN + 1, u"11/2147483647 s\r\n"},
    };
    for (const auto& c : cas) {
        e.Preparer(atRotate, c.Legendes, c.Min, c.Max, c.Valeur);
        e.Thread->SyncStartTime(debut);
        EXPECT_EQ(String(c.Attendu), e.Thread->TexteLegende(dixSecondesPlusTard))
            << c.Min << ".." << c.Max << " " << c.Valeur;
    }
    // Without a start time there is no elapsed time.
    e.Preparer(atRotate, {pcElapsed}, 0, 100, 25);
    e.Thread->SyncStartTime(0);
    EXPECT_EQ(u"", e.Thread->TexteLegende(dixSecondesPlusTard));
}

// The ring with the percentage: dark sectors for a quarter turn from the top, the rest grey,
// the middle cleared and the text under it.
TEST(JaugeInfinieEtape, AnneauEnPourcentage) {
    TEtapeEssai e;
    e.Preparer(atRotate, {pcPerCent}, 0, 200, 50);
    essais::TCanevasEnregistreur journal(e.Image.Canvas());
    e.Thread->DessinerEtape(&journal);
    int32_t sombres = 0, gris = 0;
    for (const auto& p : journal.Primitives()) {
        if (p.Nom != "RemplirCheminLisse") continue;
        if (p.Arguments[0] == 0x4B4B4B) ++sombres;
        if (p.Arguments[0] == 0xE2E2E2) ++gris;
    }
    EXPECT_EQ(3, sombres);
    EXPECT_EQ(9, gris);
    bool texte = false;
    for (const auto& p : journal.Primitives())
        texte = texte || p.Texte.find(u"25%") != String::npos;
    EXPECT_TRUE(texte);
    // The phase does not move with the percentage.
    EXPECT_EQ(0, e.Thread->DrawPosition());
    // The top sector is dark, the bottom one light, the middle the background.
    EXPECT_EQ(0x4B4B4Bu, uint32_t(Pixel(e.Image, 62, 8)) & 0xFFFFFF);
    EXPECT_EQ(0xE2E2E2u, uint32_t(Pixel(e.Image, 59, 112)) & 0xFFFFFF);
    EXPECT_EQ(kFond, Pixel(e.Image, 59, 59));
}

// The phases of the three squares and of the variable arc, and the alternation.
TEST(JaugeInfinieEtape, PhasesDesAnimations) {
    TEtapeEssai e;
    e.Image.SetSize(100, 22);
    e.Preparer(at3CarresAdmin, {}, 0, 100, 0);
    e.Thread->DessinerEtape(e.Image.Canvas());
    EXPECT_EQ(2, e.Thread->DrawPosition());
    // The frame, the first square's red and its light band.
    EXPECT_EQ(TColor(0xC5C5C5), Pixel(e.Image, 50, 0));
    EXPECT_EQ(TColor(0x1E00DC), Pixel(e.Image, 5, 12));
    EXPECT_EQ(TColor(0x918BF5), Pixel(e.Image, 5, 3));
    e.Thread->SetDrawPosition(98);
    e.Thread->DessinerEtape(e.Image.Canvas());
    EXPECT_EQ(-3 * 18, e.Thread->DrawPosition());

    e.Image.SetSize(120, 120);
    e.Preparer(atSpeedVariation, {}, 0, 100, 0);
    const struct {
        int32_t Avant, Apres;
    } phases[] = {{0, 4}, {88, 92}, {90, 98}, {356, 364}, {360, 364}, {448, 0}};
    for (const auto& p : phases) {
        e.Thread->SetDrawPosition(p.Avant);
        e.Thread->DessinerEtape(e.Image.Canvas());
        EXPECT_EQ(p.Apres, e.Thread->DrawPosition()) << p.Avant;
    }

    // An odd count of sectors: the pattern flips at every step.
    e.Preparer(atAlternate, {}, 0, 100, 0);
    e.Thread->DessinerEtape(e.Image.Canvas());
    const TColor haut = Pixel(e.Image, 62, 8);
    e.Thread->DessinerEtape(e.Image.Canvas());
    EXPECT_NE(haut, Pixel(e.Image, 62, 8));
}

// No image resource: each image of the sequence is the butterfly glyph on the background.
TEST(JaugeInfinieEtape, SequenceSansRessourcesLePapillon) {
    TEtapeEssai e;
    const struct {
        TProgressionAnimation Type;
        size_t Nombre;
        int32_t Largeur, Hauteur;
    } cas[] = {{atComboPapillon, 10, 60, 60},
               {atComboAbeille, 10, 60, 60},
               {atCarreKorva, 26, 192, 96},
               {atRotate, 0, 0, 0}};
    e.Image.SetSize(240, 120);
    for (const auto& c : cas) {
        e.Preparer(c.Type, {}, 0, 100, 0);
        ASSERT_EQ(c.Nombre, e.Thread->NombreImages()) << int(c.Type);
        for (size_t i = 0; i < c.Nombre; ++i) {
            const TBitmap& image = *e.Thread->Image(i);
            EXPECT_EQ(c.Largeur, image.Width());
            EXPECT_EQ(c.Hauteur, image.Height());
            EXPECT_EQ(kFond, Pixel(image, 0, 0));
            int32_t orange = 0;
            for (int32_t y = 0; y < image.Height(); ++y)
                for (int32_t x = 0; x < image.Width(); ++x)
                    orange += Pixel(image, x, y) == TColor(0x80CAFF);
            EXPECT_GT(orange, 20) << int(c.Type) << " " << i;
        }
    }
    EXPECT_EQ(60, e.Thread->TailleImageAnneau(120));
}

// Without a window and while the gauge holds the section the thread waits its period
// between turns instead of spinning, and Terminate ends its waits at once.
TEST(JaugeInfinieThread, AttendSansTourner) {
    for (bool verrouille : {false, true}) {
        plateforme::TSectionCritique section;
        TAnimationThread* t = Creer<TAnimationThread>(&section);
        t->SyncProps(nullptr, 50, 50, 96, KtJeuxCouleurs::JeuCouleursNeutre(), 0, atRotate, {},
                     kFond);
        if (verrouille) section.Entrer();
        const uint64_t debut = plateforme::TickCountMs();
        t->Start();
        while (t->Tours() < 4 && t->TourFait().Attendre(20000) == plateforme::WAIT_OBJECT_0) {
        }
        const uint64_t duree = plateforme::TickCountMs() - debut;
        EXPECT_GE(t->Tours(), 4u);
        // Four turns take at least three periods of 20 ms.
        EXPECT_GE(duree, 60u) << verrouille;
        EXPECT_EQ(0u, t->EtapesDessinees());
        // Freed, it is terminated and joined, the section still held in the second round.
        const uint64_t arret = plateforme::TickCountMs();
        t->Terminate();
        t->Free();
        EXPECT_LT(plateforme::TickCountMs() - arret, uint64_t(KtGaugeInfinie::DelaiArretThreadMs));
        if (verrouille) section.Sortir();
    }
}

// Shown with StartAuto the gauge animates: its thread draws steps that the window shows;
// hidden, the thread is stopped and the still picture is back.
TEST_F(JaugeInfinie, DemarreQuandMontreeSArreteQuandCachee) {
    FJauge->SetAnimationType(atRotate);
    FJauge->SetStartAuto(true);
    FFiche->Show();
    ASSERT_TRUE(FJauge->AnimationEnCours());
    TAnimationThread* thread = FJauge->Thread();
    ASSERT_NE(nullptr, thread);
    ASSERT_TRUE(Attendre(
        [&] { return thread->EtapesDessinees() >= 3 && !FJauge->ImageAnimation()->Empty(); }));
    EXPECT_EQ(FJauge->Width(), FJauge->ImageAnimation()->Width());
    EXPECT_EQ(FJauge->Height(), FJauge->ImageAnimation()->Height());
    // The window shows the thread's last step as it was taken.
    std::unique_ptr<TBitmap> ecran = Ecran();
    int32_t differents = 0;
    for (int32_t y = 0; y < ecran->Height(); ++y)
        for (int32_t x = 0; x < ecran->Width(); ++x)
            differents += Pixel(*ecran, x, y) != Pixel(*FJauge->ImageAnimation(), x, y);
    EXPECT_EQ(0, differents);
    essais::CapturerEcran("anneau");

    const uint64_t debut = plateforme::TickCountMs();
    FJauge->SetVisible(false);
    EXPECT_LT(plateforme::TickCountMs() - debut, uint64_t(KtGaugeInfinie::DelaiArretThreadMs));
    EXPECT_FALSE(FJauge->AnimationEnCours());
    EXPECT_EQ(nullptr, FJauge->Thread());
    EXPECT_TRUE(FJauge->ImageAnimation()->Empty());
    // Shown again it starts again.
    FJauge->SetVisible(true);
    EXPECT_TRUE(FJauge->AnimationEnCours());
    FJauge->Arreter();
    EXPECT_FALSE(FJauge->AnimationEnCours());
    // The still picture: the phase 0, two dark sectors at the top, the bottom grey.
    ecran = Ecran();
    EXPECT_EQ(TColor(0x4B4B4B), Pixel(*ecran, 90, 8));
    EXPECT_EQ(TColor(0xE2E2E2), Pixel(*ecran, 78, 160));
}

// Resized while it runs, the thread draws at the new size once the 100 ms delay is over; the
// position reaches the thread under the lock.
TEST_F(JaugeInfinie, RedimensionneePendantLAnimation) {
    FJauge->SetAnimationType(atRotate);
    FJauge->SetProgressCaptions({pcPerCent});
    FFiche->Show();
    FJauge->Demarrer();
    ASSERT_TRUE(FJauge->AnimationEnCours());
    ASSERT_TRUE(Attendre([&] { return !FJauge->ImageAnimation()->Empty(); }));
    EXPECT_EQ(0, FJauge->Position());
    FJauge->DefinirPosition(0, 200, 50);

    essais::THorlogeEssai horloge;
    // The still picture must have been painted for the resize to be delayed.
    Ecran();
    FJauge->SetBounds(10, 10, 240, 150);
    horloge.Avancer(99);
    const int32_t ancienne = FJauge->ImageAnimation()->Width();
    EXPECT_EQ(180, ancienne);
    horloge.Avancer(1);
    ASSERT_TRUE(Attendre([&] { return FJauge->ImageAnimation()->Width() == 240; }));
    EXPECT_EQ(150, FJauge->ImageAnimation()->Height());
    // A quarter turn dark from the top at the new size.
    EXPECT_EQ(TColor(0x4B4B4B), Pixel(*Ecran(), 82, 8));
    FJauge->Arreter();
}

// Destroyed while it runs, the gauge stops its thread first.
TEST_F(JaugeInfinie, DetruiteEnCours) {
    FJauge->SetAnimationType(atSpeedVariation);
    FFiche->Show();
    FJauge->Demarrer();
    ASSERT_TRUE(Attendre([&] { return !FJauge->ImageAnimation()->Empty(); }));
    FFiche.reset();
    // Whatever the thread posted meanwhile finds no window.
    FApplication->ProcessMessages();
}

// The looks of the types, as the window shows them while each runs.
TEST_F(JaugeInfinie, CaptureDesTypes) {
    FFiche->SetBounds(100, 100, 760, 230);
    FJauge->SetAnimationType(atRotate);
    FJauge->SetProgressCaptions({pcPerCent});
    FJauge->SetBounds(10, 10, 168, 168);
    TKtGaugeInfinie* arc = new TKtGaugeInfinie(FFiche.get());
    arc->SetParent(FFiche.get());
    arc->SetBounds(190, 10, 168, 168);
    arc->SetAnimationType(atComboPapillon);
    arc->SetProgressCaptions({pcMinMax});
    TKtGaugeInfinie* alterne = new TKtGaugeInfinie(FFiche.get());
    alterne->SetParent(FFiche.get());
    alterne->SetBounds(370, 10, 168, 168);
    alterne->SetAnimationType(atAlternate);
    TKtGaugeInfinie* carres = new TKtGaugeInfinie(FFiche.get());
    carres->SetParent(FFiche.get());
    carres->SetBounds(10, 190, 528, 22);
    FFiche->Show();
    for (TKtGaugeInfinie* j : {FJauge, arc, alterne, carres})
        j->Demarrer();
    FJauge->DefinirPosition(0, 200, 130);
    arc->DefinirPosition(0, 10, 3);
    // Steps drawn before the positions came may be on their way: two more taken by each.
    const uint64_t prises[] = {FJauge->EtapesPrises(), arc->EtapesPrises(), alterne->EtapesPrises(),
                               carres->EtapesPrises()};
    ASSERT_TRUE(Attendre([&] {
        size_t i = 0;
        for (TKtGaugeInfinie* j : {FJauge, arc, alterne, carres})
            if (j->EtapesPrises() < prises[i++] + 2) return false;
        return true;
    }));
    FApplication->ProcessMessages();
    essais::CapturerEcran("types");
    for (TKtGaugeInfinie* j : {FJauge, arc, alterne, carres})
        j->Arreter();
}

} // namespace
