// The integer edit: the keys it refuses (with a beep), the length the bounds allow, the text
// put back when it is no integer, and the indeterminate text.

#include "CommunProduits/Affichage/controls/KtEditEntier.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

class TEditEntierEssai : public TKtEditEntier {
public:
    using TKtEditEntier::EcrireTexte;
    using TKtEditEntier::TKtEditEntier;
};

class KtEditEntier : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        fiche_ = Creer<TForm>(app_);
        edit_ = Creer<TEditEntierEssai>(fiche_);
        edit_->SetParent(fiche_);
        edit_->Handle();
    }
    void TearDown() override { FreeAndNil(app_); }
    void Taper(const char* ATexte) { QTest::keyClicks(edit_->Widget(), ATexte); }

    TApplication* app_ = nullptr;
    TForm* fiche_ = nullptr;
    TEditEntierEssai* edit_ = nullptr;
};

TEST_F(KtEditEntier, ToucheRefuseesEtLongueur) {
    struct TCas {
        bool Negatif;
        int32_t Min, Max;
        const char* Tape;
        const char16_t* Texte;
        uint32_t Bips;
    };
    const TCas cas[] = {
        // The fourth digit would pass the length of 200.
        {true, -50, 200, "1234", u"123", 1},
        // A negative number is held to the length of -50.
        {true, -50, 200, "-500", u"-50", 1},
        // A minimum of 0 refuses the sign; equal bounds are no bounds.
        {true, 0, 100, "-5", u"5", 1},
        {true, 0, 0, "-5", u"-5", 0},
        {false, 0, 0, "-5", u"5", 1},
        // A second minus, a minus after a digit, a letter.
        {true, 0, 0, "--1", u"-1", 1},
        {true, 0, 0, "1-", u"1", 1},
        {true, 0, 0, "1a2", u"12", 1},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(&c - cas);
        edit_->SetBornes(c.Negatif, c.Min, c.Max);
        edit_->EcrireTexte(String());
        const uint32_t bips = plateforme::NombreDeBips();
        Taper(c.Tape);
        EXPECT_EQ(String(c.Texte), edit_->Text());
        EXPECT_EQ(c.Bips, plateforme::NombreDeBips() - bips);
    }
    // A typed digit replaces the selection: "-5" with "5" selected and "0" typed.
    edit_->SetBornes(true, -50, 200);
    edit_->SetValeur(-5);
    edit_->SetSelStart(1);
    edit_->SetSelLength(1);
    Taper("0");
    EXPECT_EQ(u"-0", edit_->Text());
}

TEST_F(KtEditEntier, ValeurSuitLeTexte) {
    edit_->SetValeur(42);
    EXPECT_EQ(u"42", edit_->Text());
    // A pasted text with a letter: the value's text is put back.
    edit_->SetText(u"4a");
    EXPECT_EQ(u"42", edit_->Text());
    EXPECT_EQ(42, edit_->Valeur());
    edit_->SetText(u"17");
    EXPECT_EQ(17, edit_->Valeur());
    // Emptied: the value stays unless an empty text is allowed; leaving writes it back.
    edit_->SetText(u"");
    EXPECT_EQ(17, edit_->Valeur());
    EXPECT_TRUE(edit_->EstVide());
    edit_->Perform(WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(u"17", edit_->Text());

    edit_->SetBornes(false, 10, 20);
    EXPECT_TRUE(edit_->DansLesBornes());
    edit_->SetValeur(21);
    EXPECT_FALSE(edit_->DansLesBornes());
}

TEST_F(KtEditEntier, TexteIndetermine) {
    edit_->SetValeur(5);
    edit_->AfficherIndetermine(String());
    EXPECT_EQ(u"XXX", edit_->Text());
    EXPECT_EQ(0, edit_->Valeur());
    // Compared without regard to case, and kept when the edit is left.
    edit_->EcrireTexte(u"xxX");
    EXPECT_TRUE(edit_->EstIndetermine());
    edit_->Perform(WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(u"xxX", edit_->Text());
    edit_->AfficherIndetermine(u"Plusieurs");
    EXPECT_EQ(u"Plusieurs", edit_->Text());
    EXPECT_FALSE((edit_->EcrireTexte(u"XXX"), edit_->EstIndetermine()));
}

TEST_F(KtEditEntier, ToucheSpecialesRevendiquees) {
    for (uint16_t t : {VK_TAB, VK_RETURN, VK_ESCAPE, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN})
        EXPECT_NE(0, edit_->Perform(CM_WANTSPECIALKEY, t, 0)) << t;
    EXPECT_EQ(0, edit_->Perform(CM_WANTSPECIALKEY, VK_HOME, 0));
    EXPECT_EQ(taRightJustify, edit_->Alignment());
}

} // namespace
