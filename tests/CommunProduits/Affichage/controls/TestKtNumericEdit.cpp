// The number edit: its texts with the user's decimal separator, the value read back, the
// keys that keep the text a number, the limits and the steps.

#include "CommunProduits/Affichage/controls/KtNumericEdit.h"

#include "platform/rtl/Format.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class NumericEdit : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        fiche_ = Creer<TForm>(app_);
        edit_ = Creer<TKtNumericEdit>(fiche_);
        edit_->SetParent(fiche_);
    }
    void TearDown() override { FreeAndNil(app_); }
    // A typed character, as the window's WM_CHAR.
    void Taper(Char AKey) { edit_->Perform(WM_CHAR, AKey, 0); }
    void Touche(uint16_t AKey) { edit_->Perform(WM_KEYDOWN, AKey, 0); }

    TApplication* app_ = nullptr;
    TForm* fiche_ = nullptr;
    TKtNumericEdit* edit_ = nullptr;
};

// The process's settings are fr-FR: the decimal separator is ','.
TEST_F(NumericEdit, TextesEtValeurs) {
    ASSERT_EQ(FormatSettings.DecimalSeparator, u',');
    struct TCas {
        TypeValueType Type;
        TypePrecision Decimal;
        bool ShowDigits;
        double Valeur;
        const char16_t* Texte;
        double Lue;
    };
    const TCas cas[] = {
        {vtInteger, 2, false, 3.7, u"3", 3},
        {vtInteger, 2, false, -12, u"-12", -12},
        {vtFloat, 14, false, 3.25, u"3,25", 3.25},
        // A whole number shows no separator; with ShowDigits every decimal shows.
        {vtFloat, 14, false, 4, u"4", 4},
        {vtFloat, 2, true, 4, u"4,00", 4},
        {vtFloat, 2, false, 1.005e3, u"1005", 1005},
        // Beyond the decimals shown: rounded by the formatting, and read back as shown.
        {vtFloat, 2, false, 2.3456, u"2,35", 2.35},
        // Without limits the magnitude stops at 9999999999.
        {vtFloat, 2, false, 1e12, u"9999999999", 9999999999.0},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(&c - cas);
        edit_->SetValueType(c.Type);
        edit_->SetDecimal(c.Decimal);
        edit_->SetShowDigits(c.ShowDigits);
        edit_->SetValue(c.Valeur);
        EXPECT_EQ(edit_->Text(), String(c.Texte));
        // Typing that text gives the value shown.
        edit_->SetText(u"");
        edit_->SetText(String(c.Texte));
        EXPECT_DOUBLE_EQ(edit_->Value(), c.Lue);
    }
}

TEST_F(NumericEdit, TexteIlliblePourLaValeur) {
    edit_->SetValueType(vtFloat);
    edit_->SetText(u"abc");
    // NaN reads as MinValue.
    EXPECT_EQ(edit_->Value(), 0);
    edit_->SetText(u"");
    EXPECT_EQ(edit_->Value(), 0);
    double v = 0;
    EXPECT_FALSE(edit_->LireTexte(u"3,2,1", v));
    edit_->SetValueType(vtInteger);
    EXPECT_FALSE(edit_->LireTexte(u"3,5", v));
    EXPECT_TRUE(edit_->LireTexte(u" -42", v));
    EXPECT_EQ(v, -42);
}

TEST_F(NumericEdit, Touches) {
    edit_->SetValueType(vtFloat);
    edit_->SetText(u"3");
    edit_->SetSelStart(1);
    // '.' stands for the separator shown.
    Taper(u'.');
    EXPECT_EQ(edit_->Text(), u"3,");
    // A second separator moves the caret after the first instead.
    edit_->SetSelStart(0);
    Taper(u';');
    EXPECT_EQ(edit_->Text(), u"3,");
    EXPECT_EQ(edit_->SelStart(), 2);
    // Letters are refused; '-' toggles the sign at the front.
    Taper(u'a');
    EXPECT_EQ(edit_->Text(), u"3,");
    Taper(u'-');
    EXPECT_EQ(edit_->Text(), u"-3,");
    Taper(u'-');
    EXPECT_EQ(edit_->Text(), u"3,");
    // Whole numbers take no separator.
    edit_->SetValueType(vtInteger);
    edit_->SetValue(7);
    edit_->SetSelStart(1);
    Taper(u',');
    EXPECT_EQ(edit_->Text(), u"7");
    // With limits at or above 0 the sign is refused.
    edit_->SetMinValue(1);
    edit_->SetMaxValue(65535);
    Taper(u'-');
    EXPECT_EQ(edit_->Text(), u"7");
}

TEST_F(NumericEdit, LimitesEtPas) {
    edit_->SetMinValue(1);
    edit_->SetMaxValue(65535);
    edit_->SetValue(70000);
    EXPECT_EQ(edit_->Text(), u"65535");
    // Typed beyond the limits, the value read is brought into them.
    edit_->SetText(u"0");
    EXPECT_EQ(edit_->Value(), 1);
    edit_->SetValue(10);
    Touche(VK_UP);
    EXPECT_EQ(edit_->Text(), u"11");
    Touche(VK_NEXT);
    EXPECT_EQ(edit_->Text(), u"1");
    Touche(VK_PRIOR);
    EXPECT_EQ(edit_->Text(), u"11");
    // Off, the keys leave the value alone.
    edit_->SupportUpDownKeys = false;
    Touche(VK_DOWN);
    EXPECT_EQ(edit_->Text(), u"11");
}

} // namespace
