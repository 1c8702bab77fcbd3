// The scroll box: bars only when the content passes it, the wheel on the vertical bar, the
// scroll notifications, and one notification after a burst of resizes.

#include "CommunProduits/Affichage/controls/KtScrollBox.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

namespace {

class ScrollBox : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        fiche_ = Creer<TForm>(nullptr, CreateNew);
        fiche_->SetBounds(100, 100, 400, 300);
        boite_ = Creer<TKtScrollBox>(fiche_);
        boite_->SetParent(fiche_);
        boite_->SetBounds(0, 0, 200, 150);
        contenu_ = Creer<TPanel>(boite_);
        contenu_->SetParent(boite_);
        contenu_->SetBounds(0, 0, 100, 100);
        fiche_->Show();
    }
    void TearDown() override { fiche_->Free(); }
    LRESULT Molette(int16_t ADelta) {
        return boite_->Perform(WM_MOUSEWHEEL, WPARAM(uint16_t(ADelta)) << 16, 0);
    }

    TForm* fiche_ = nullptr;
    TKtScrollBox* boite_ = nullptr;
    TPanel* contenu_ = nullptr;
};

TEST_F(ScrollBox, BarresSeulementQuandLeContenuDepasse) {
    EXPECT_EQ(boite_->Color(), KtJeuxCouleurs::CouleurFondPanneau());
    EXPECT_EQ(boite_->BorderStyle(), bsNone);
    EXPECT_FALSE(boite_->HorzScrollBar()->IsScrollBarVisible());
    EXPECT_FALSE(boite_->VertScrollBar()->IsScrollBarVisible());
    contenu_->SetHeight(600);
    EXPECT_FALSE(boite_->HorzScrollBar()->IsScrollBarVisible());
    EXPECT_TRUE(boite_->VertScrollBar()->IsScrollBarVisible());
    contenu_->SetHeight(100);
    EXPECT_FALSE(boite_->VertScrollBar()->IsScrollBarVisible());
}

TEST_F(ScrollBox, LaMoletteDefileDe120) {
    // Nothing to scroll: the wheel is left to the others.
    EXPECT_EQ(Molette(-120), 0);
    contenu_->SetHeight(600);
    Molette(-120);
    EXPECT_EQ(boite_->VertScrollBar()->Position(), 120);
    Molette(-120);
    Molette(120);
    EXPECT_EQ(boite_->VertScrollBar()->Position(), 120);
    // The screen's own handler first; then, without WheelScrolling, no scrolling.
    bool vu = false;
    boite_->OnMouseWheel = [&](TObject*, TShiftState, int32_t, TPoint, bool& AHandled) {
        vu = true;
        AHandled = false;
    };
    boite_->WheelScrolling = false;
    Molette(-120);
    EXPECT_TRUE(vu);
    EXPECT_EQ(boite_->VertScrollBar()->Position(), 120);
}

TEST_F(ScrollBox, NotificationDeDefilement) {
    contenu_->SetHeight(600);
    TScrollCode code = scEndScroll;
    boite_->OnVScroll = [&](TObject*, TScrollCode ACode, int32_t& APos) {
        code = ACode;
        // The handler may move the position it is given.
        APos = 50;
    };
    boite_->Perform(WM_VSCROLL, SB_THUMBPOSITION | (200 << 16), 0);
    EXPECT_EQ(code, scPosition);
    EXPECT_EQ(boite_->VertScrollBar()->Position(), 50);
}

TEST_F(ScrollBox, UneNotificationApresUneRafaleDeTailles) {
    essais::THorlogeEssai horloge;
    int notifications = 0;
    boite_->OnPostResize = [&](TObject*) { ++notifications; };
    for (int32_t largeur : {210, 220, 230, 240})
        boite_->SetWidth(largeur);
    EXPECT_EQ(notifications, 0);
    // The 1 ms asked is the system's shortest period.
    horloge.Avancer(USER_TIMER_MINIMUM);
    EXPECT_EQ(notifications, 1);
    horloge.Avancer(50);
    EXPECT_EQ(notifications, 1);
    // Shown again with a pending timer: at once.
    boite_->SetWidth(250);
    boite_->SetVisible(false);
    boite_->SetVisible(true);
    EXPECT_EQ(notifications, 2);
    horloge.Avancer(50);
    EXPECT_EQ(notifications, 2);
}

} // namespace
