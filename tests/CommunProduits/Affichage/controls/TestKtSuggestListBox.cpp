// The suggestion list box: Enter and a double click hand the line on only once their own
// handling is through (a posted message), cancel-mode hides the pop-up, a click never
// activates it, and hiding or showing waits for its window.

#include "CommunProduits/Affichage/controls/KtSuggestListBox.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Messages.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

namespace {

class TListeEssai : public TSuggestListBox {
public:
    using TSuggestListBox::TSuggestListBox;
    int32_t Validations = 0;

protected:
    void ValiderSuggestion() override { ++Validations; }
};

class SuggestListBox : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        fiche_ = Creer<TForm>(app_, CreateNew);
        fiche_->SetBounds(50, 50, 300, 200);
        fiche_->Show();
        liste_ = Creer<TListeEssai>(fiche_);
        liste_->Items()->Add(u"div");
        liste_->SetBounds(60, 80, 120, 60);
    }
    void TearDown() override { FreeAndNil(app_); }

    TApplication* app_ = nullptr;
    TForm* fiche_ = nullptr;
    TListeEssai* liste_ = nullptr;
};

TEST_F(SuggestListBox, EntreeEtDoubleClicValidentApresLeurTraitement) {
    liste_->Handle();
    const uint32_t messages[][2] = {{WM_KEYDOWN, VK_RETURN}, {WM_LBUTTONDBLCLK, 0}};
    int32_t attendu = 0;
    for (const auto& m : messages) {
        liste_->Perform(m[0], m[1], 0);
        EXPECT_EQ(liste_->Validations, attendu) << m[0];
        essais::THorlogeEssai::Pomper();
        EXPECT_EQ(liste_->Validations, ++attendu) << m[0];
    }
    // Another key hands nothing on.
    liste_->Perform(WM_KEYDOWN, VK_DOWN, 0);
    essais::THorlogeEssai::Pomper();
    EXPECT_EQ(liste_->Validations, attendu);
}

TEST_F(SuggestListBox, MontrerMasquerEtJamaisActivee) {
    EXPECT_FALSE(liste_->Visible());
    // No window yet: nothing is shown.
    KtSuggestListBox::MontrerSansActiver(liste_);
    EXPECT_FALSE(liste_->Visible());
    liste_->Handle();
    KtSuggestListBox::MontrerSansActiver(liste_);
    EXPECT_TRUE(liste_->Visible());
    EXPECT_EQ(liste_->Perform(CM_MOUSEACTIVATE, 0, 0), 3);
    liste_->Perform(WM_CANCELMODE, 0, 0);
    EXPECT_FALSE(liste_->Visible());
    KtSuggestListBox::MasquerFenetre(liste_);
    EXPECT_FALSE(liste_->Visible());
}

} // namespace
