// The number edit: keys typed into the field and what they leave (text, value, tip), the
// texts of values for each kind, stepping with the keys and the wheel, the caret keys,
// leaving the field, and the unit text.

#include "CommunProduits/Affichage/controls/KtNumericEdit.h"

#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

std::string U8(const String& ATexte) {
    return plateforme::EnUtf8(ATexte);
}

// Records the last tip asked for.
class TEditNumeriqueEssai : public TKtNumericEdit {
    KT_CLASSE(TEditNumeriqueEssai, TKtNumericEdit)
public:
    using TKtNumericEdit::TKtNumericEdit;
    void ShowInfoTip(const String& AText) override {
        Bulle = String(Trim(AText));
        TKtNumericEdit::ShowInfoTip(AText);
    }
    String Bulle;
};

// Counts the cancel-mode notices that close drop-downs.
class TFicheEssai : public TForm {
    KT_CLASSE(TFicheEssai, TForm)
public:
    using TForm::TForm;
    int AnnulationsMode = 0;

protected:
    void WndProc(TMessage& AMessage) override {
        if (AMessage.Msg == CM_CANCELMODE) ++AnnulationsMode;
        TForm::WndProc(AMessage);
    }
};

} // namespace

KT_DEFINIR_CLASSE(TEditNumeriqueEssai, TKtNumericEdit)
KT_DEFINIR_CLASSE(TFicheEssai, TForm)

namespace {

struct TGenre {
    TypeValueType Type;
    double Min = 0;
    double Max = 0;
    TypePrecision Decimal = 2;
};

class NumericEdit : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        fiche_ = Creer<TFicheEssai>(nullptr, CreateNew);
        fiche_->SetBounds(100, 100, 300, 200);
        edit_ = Creer<TEditNumeriqueEssai>(fiche_);
        edit_->SetParent(fiche_);
        edit_->SetBounds(10, 10, 120, 20);
        fiche_->Show();
    }
    void TearDown() override { fiche_->Free(); }

    void Preparer(const TGenre& AGenre) {
        edit_->SetMinValue(AGenre.Min);
        edit_->SetMaxValue(AGenre.Max);
        edit_->SetValueType(AGenre.Type);
        if (AGenre.Type == vtInteger || AGenre.Type == vtFloat) {
            // The hours and times leave their digits shown.
            edit_->SetShowDigits(false);
            edit_->SetDecimal(AGenre.Decimal);
        }
    }
    // Typed on the field's widget, as the user's keys; '\b' is Backspace.
    void Taper(const char16_t* ATouches) {
        for (const char16_t* t = ATouches; *t != 0; ++t) {
            if (*t == u'\b')
                QTest::keyClick(edit_->Widget(), Qt::Key_Backspace);
            else
                QTest::keyClick(edit_->Widget(), static_cast<char>(*t));
        }
    }
    void Touche(Qt::Key AKey) { QTest::keyClick(edit_->Widget(), AKey); }

    TFicheEssai* fiche_ = nullptr;
    TEditNumeriqueEssai* edit_ = nullptr;
};

// The process's settings are fr-FR: ',' for decimals and ':' for times.
TEST_F(NumericEdit, FrappesTexteValeurEtBulle) {
    ASSERT_EQ(FormatSettings.DecimalSeparator, u',');
    ASSERT_EQ(FormatSettings.TimeSeparator, u':');
    const String plage = u"Les valeurs saisies doivent être comprises entre 1 et 65535";
    const String signe = u"Seuls les chiffres et le signe - sont autorisés";
    struct TCas {
        TGenre Genre;
        // The caret in the text the empty field shows (-1: at its end).
        int32_t Caret;
        const char16_t* Touches;
        const char16_t* Texte;
        double Valeur;
        String Bulle;
    };
    const TCas cas[] = {
        {{vtInteger}, -1, u"a", u"", 0, signe},
        {{vtInteger}, -1, u"007", u"7", 7, u""},
        {{vtInteger}, -1, u"1,", u"1", 1, signe},
        {{vtInteger}, -1, u"5-", u"-5", -5, u""},
        {{vtInteger, 0, 100}, -1, u"x", u"", 0, u"Seuls les chiffres sont autorisés"},
        {{vtInteger, 1, 65535}, -1, u"-", u"", 1, plage},
        // A sixth digit is cut; 70000 stays while typing, read as the maximum.
        {{vtInteger, 1, 65535}, -1, u"700000", u"70000", 65535, plage},
        {{vtFloat}, -1, u"3.4", u"3,4", 3.4, u""},
        {{vtFloat}, -1, u"3;4", u"3,4", 3.4, u""},
        {{vtFloat},
         -1,
         u"3.456",
         u"3,45",
         3.45,
         u"La partie fractionnaire est limitée à 2 chiffres"},
        {{vtFloat}, -1, u"3,4\b", u"3", 3, u""},
        // The zero put back before the separator keeps the caret behind the digit typed.
        {{vtFloat}, -1, u"0.56", u"0,56", 0.56, u""},
        // A second separator moves the caret behind the first.
        {{vtFloat}, -1, u"2..5", u"2,50", 2.5, u""},
        {{vtFloat, 0, 100},
         -1,
         u"x",
         u"",
         0,
         u"Seuls les chiffres et les caractères \", ; . \" sont autorisés"},
        // Two integer digits at most: the third goes on behind the separator.
        {{vtFloat, 0, 99}, -1, u"123", u"12,3", 12.3, u""},
        {{vtHours},
         -1,
         u"x",
         u"0:00",
         0,
         u"Seuls les chiffres et les caractères \", ; . - :\" sont autorisés"},
        {{vtTime},
         0,
         u"x",
         u"00:00",
         0,
         u"Seuls les chiffres et les caractères \", ; .  :\" sont autorisés"},
        // Digits typed past the hours go on into the minutes.
        {{vtTime}, 0, u"0830", u"08:30", 8.3, u""},
        {{vtTime}, 0, u"0875", u"08:75", 8.75, u"Le nombre de minutes est limité à 59"},
        {{vtTime}, 0, u"25", u"25:00", 23.59, u"Les valeurs saisies ne doivent pas dépasser 23:59"},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(&c - cas);
        Preparer(c.Genre);
        edit_->SetText(u"");
        edit_->SetSelStart(c.Caret < 0 ? int32_t(edit_->Text().size()) : c.Caret);
        edit_->Bulle.clear();
        Taper(c.Touches);
        EXPECT_EQ(edit_->Text(), String(c.Texte));
        EXPECT_DOUBLE_EQ(edit_->Value(), c.Valeur);
        EXPECT_EQ(edit_->Bulle, c.Bulle);
    }
}

TEST_F(NumericEdit, SeparateurDansLeChampVide) {
    Preparer({vtFloat});
    edit_->SetText(u"");
    Taper(u".");
    EXPECT_EQ(edit_->Text(), u"0,0");
    // The last zero is selected: the next digit replaces it.
    EXPECT_EQ(edit_->SelStart(), 2);
    EXPECT_EQ(edit_->SelLength(), 1);
    Taper(u"7");
    EXPECT_EQ(edit_->Text(), u"0,7");
}

TEST_F(NumericEdit, TextesDesValeurs) {
    struct TCas {
        TGenre Genre;
        bool ShowDigits;
        double Valeur;
        const char16_t* Texte;
    };
    const TCas cas[] = {
        {{vtInteger}, false, 3.7, u"3"},
        {{vtInteger}, false, -12, u"-12"},
        {{vtFloat, 0, 0, 14}, false, 3.25, u"3,25"},
        {{vtFloat, 0, 0, 14}, false, 4, u"4"},
        {{vtFloat}, true, 4, u"4,00"},
        {{vtFloat}, false, 2.3456, u"2,35"},
        // Without limits the magnitude stops at 9999999999.
        {{vtFloat}, false, 1e12, u"9999999999"},
        {{vtInteger, 1, 65535}, false, 70000, u"65535"},
        {{vtTime}, true, 8.3, u"08:30"},
        {{vtTime}, true, 8.05, u"08:05"},
        {{vtTime}, true, 30, u"23:00"},
        {{vtTime}, true, 8.75, u"08:59"},
        {{vtTime}, true, NaN, u"00:00"},
        {{vtHours}, true, 8.3, u"8:30"},
        {{vtHours}, true, 125.45, u"125:45"},
        {{vtHours}, true, NaN, u"0:00"},
        {{vtFloat}, false, NaN, u""},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(&c - cas);
        Preparer(c.Genre);
        edit_->SetShowDigits(c.ShowDigits);
        edit_->SetValue(c.Valeur);
        EXPECT_EQ(edit_->Text(), String(c.Texte));
    }
}

// Set by the program, a time holds to what leaving the field applies to a typed one: at most
// 59 minutes, 23 hours, nothing below 0:00; an infinity keeps the value; a number takes the
// widest the edit holds.
TEST_F(NumericEdit, ValeursEtTextesDonnesParProgramme) {
    const double inf = std::numeric_limits<double>::infinity();
    struct TCas {
        TGenre Genre;
        // A text when not null, else the value.
        const char16_t* Texte;
        double Valeur;
        const char16_t* Attendu;
        double ValeurAttendue;
    };
    const TCas cas[] = {
        {{vtTime}, u"12:70", 0, u"12:59", 12.59},
        {{vtTime}, u"1270", 0, u"12:59", 12.59},
        {{vtTime}, u"30:15", 0, u"23:15", 23.15},
        {{vtTime}, u"08:30", 0, u"08:30", 8.3},
        {{vtTime}, nullptr, 12.7, u"12:59", 12.59},
        // Shown with two digits of minutes whatever the decimals.
        {{vtTime, 0, 0, 1}, nullptr, 12.7, u"12:59", 12.59},
        {{vtTime}, nullptr, -4.7, u"00:00", 0},
        {{vtTime}, nullptr, inf, u"10:20", 10.2},
        {{vtTime}, nullptr, -inf, u"10:20", 10.2},
        {{vtHours}, u"5:75", 0, u"5:59", 5.59},
        {{vtHours}, nullptr, -4.7, u"-4:59", -4.59},
        {{vtHours}, nullptr, inf, u"10:20", 10.2},
        {{vtFloat}, nullptr, inf, u"9999999999", 9999999999.0},
        {{vtFloat, 1, 0}, nullptr, inf, u"9999999999", 9999999999.0},
        {{vtInteger}, nullptr, -inf, u"-9999999999", -9999999999.0},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(&c - cas);
        Preparer(c.Genre);
        if (c.Genre.Type == vtTime || c.Genre.Type == vtHours) {
            edit_->SetDecimal(c.Genre.Decimal);
            edit_->SetValue(10.2);
        }
        if (c.Texte != nullptr)
            edit_->SetText(c.Texte);
        else
            edit_->SetValue(c.Valeur);
        EXPECT_EQ(U8(c.Attendu), U8(edit_->Text()));
        EXPECT_DOUBLE_EQ(c.ValeurAttendue, edit_->Value());
    }
}

TEST_F(NumericEdit, HeuresEtMinutes) {
    Preparer({vtTime});
    edit_->SetValue(8.3);
    EXPECT_EQ(edit_->Hours(), 8);
    EXPECT_EQ(edit_->Minutes(), 30);
    edit_->SetMinutes(75);
    EXPECT_EQ(edit_->Text(), u"08:59");
    edit_->SetHours(10);
    EXPECT_EQ(edit_->Text(), u"10:59");
    // The other kinds have neither.
    Preparer({vtFloat});
    edit_->SetValue(8.3);
    EXPECT_EQ(edit_->Hours(), 0);
    edit_->SetHours(3);
    EXPECT_DOUBLE_EQ(edit_->Value(), 8.3);
}

TEST_F(NumericEdit, PasAuClavier) {
    struct TCas {
        TGenre Genre;
        double Valeur;
        int32_t Caret;
        Qt::Key Touche;
        const char16_t* Texte;
        int Montees;
        int Descentes;
    };
    const TCas cas[] = {
        // In the minutes the step is one minute, and the hour follows.
        {{vtTime}, 8.59, 4, Qt::Key_Up, u"09:00", 1, 0},
        {{vtTime}, 9, 4, Qt::Key_Down, u"08:59", 0, 1},
        {{vtTime}, 8.58, 4, Qt::Key_Up, u"08:59", 1, 0},
        {{vtTime}, 8.3, 1, Qt::Key_Up, u"09:30", 1, 0},
        {{vtTime}, 8.55, 4, Qt::Key_PageUp, u"09:00", 1, 0},
        {{vtTime}, 0, 1, Qt::Key_Down, u"00:00", 0, 0},
        {{vtInteger, 1, 65535}, 10, 2, Qt::Key_Up, u"11", 1, 0},
        {{vtInteger, 1, 65535}, 10, 2, Qt::Key_PageDown, u"1", 0, 1},
        {{vtInteger, 1, 65535}, 10, 2, Qt::Key_PageUp, u"20", 1, 0},
        {{vtInteger, 1, 65535}, 65535, 5, Qt::Key_Up, u"65535", 0, 0},
        {{vtFloat}, 2.99, 3, Qt::Key_Up, u"3", 1, 0},
        {{vtFloat}, 2.5, 0, Qt::Key_Up, u"3,5", 1, 0},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(&c - cas);
        Preparer(c.Genre);
        edit_->SetValue(c.Valeur);
        int montees = 0;
        int descentes = 0;
        edit_->OnValueUp = [&](TObject*) { ++montees; };
        edit_->OnValueDown = [&](TObject*) { ++descentes; };
        edit_->SetSelStart(c.Caret);
        Touche(c.Touche);
        EXPECT_EQ(edit_->Text(), String(c.Texte));
        EXPECT_EQ(montees, c.Montees);
        EXPECT_EQ(descentes, c.Descentes);
        // The caret stays where it was.
        EXPECT_EQ(edit_->SelStart(), std::min<int32_t>(c.Caret, int32_t(edit_->Text().size())));
    }
    // Off, or read-only, the keys leave the value alone.
    Preparer({vtInteger});
    edit_->SetValue(5);
    edit_->SupportUpDownKeys = false;
    Touche(Qt::Key_Up);
    EXPECT_EQ(edit_->Text(), u"5");
    edit_->SupportUpDownKeys = true;
    edit_->SetReadOnly(true);
    Touche(Qt::Key_Up);
    EXPECT_EQ(edit_->Text(), u"5");
}

TEST_F(NumericEdit, MoletteSansFocusFermeLesListes) {
    Preparer({vtInteger});
    edit_->SetValue(5);
    ASSERT_FALSE(edit_->Focused());
    const auto molette = [&](int16_t ADelta) {
        return edit_->Perform(WM_MOUSEWHEEL, WPARAM(uint16_t(ADelta)) << 16, 0);
    };
    EXPECT_EQ(molette(120), 1);
    EXPECT_EQ(edit_->Text(), u"6");
    EXPECT_EQ(fiche_->AnnulationsMode, 1);
    molette(-120);
    molette(-120);
    EXPECT_EQ(edit_->Text(), u"4");
    edit_->SupportUpDownWheel = false;
    molette(120);
    EXPECT_EQ(edit_->Text(), u"4");
    EXPECT_EQ(fiche_->AnnulationsMode, 3);
}

TEST_F(NumericEdit, FlechesGardentUnCaractereSelectionne) {
    Preparer({vtTime});
    edit_->SetValue(8.3);
    edit_->SetSelStart(0);
    Touche(Qt::Key_Right);
    EXPECT_EQ(edit_->SelStart(), 1);
    EXPECT_EQ(edit_->SelLength(), 1);
    // Typing replaces the character under the caret.
    Taper(u"9");
    EXPECT_EQ(edit_->Text(), u"09:30");
    Touche(Qt::Key_Left);
    EXPECT_EQ(edit_->SelStart(), 1);
    EXPECT_EQ(edit_->SelLength(), 1);
    // End and Home select the last and the first character.
    Touche(Qt::Key_End);
    EXPECT_EQ(edit_->SelStart(), 4);
    EXPECT_EQ(edit_->SelLength(), 1);
    Touche(Qt::Key_Home);
    EXPECT_EQ(edit_->SelStart(), 0);
    EXPECT_EQ(edit_->SelLength(), 1);
}

TEST_F(NumericEdit, QuitterAppliqueLesLimites) {
    struct TCas {
        TGenre Genre;
        const char16_t* Touches;
        const char16_t* Texte;
    };
    const TCas cas[] = {
        {{vtInteger, 1, 65535}, u"70000", u"65535"},
        {{vtInteger, 10, 50}, u"5", u"10"},
        {{vtFloat}, u"", u""},
        {{vtTime}, u"", u"00:00"},
        {{vtTime}, u"0875", u"08:59"},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(&c - cas);
        Preparer(c.Genre);
        edit_->SetText(u"");
        edit_->SetSelStart(0);
        Taper(c.Touches);
        edit_->Perform(CM_EXIT, 0, 0);
        EXPECT_EQ(edit_->Text(), String(c.Texte));
        EXPECT_EQ(edit_->Bulle, u"");
    }
}

TEST_F(NumericEdit, LeGestionnaireDesErreursPeutTaireLeMessage) {
    Preparer({vtInteger});
    // A read-only field keeps its text, the sign key included.
    edit_->SetValue(4);
    edit_->SetReadOnly(true);
    Taper(u"-");
    EXPECT_EQ(edit_->Text(), u"4");
    edit_->SetReadOnly(false);
    TInputErrors vues;
    edit_->OnInputErrors = [&](TKtNumericEdit*, TInputErrors AErrors, String& ATexte) {
        vues = AErrors;
        ATexte.clear();
    };
    Taper(u"a");
    EXPECT_TRUE(vues.Contient(ieBadChar));
    EXPECT_EQ(edit_->Bulle, u"");
}

TEST_F(NumericEdit, SeparateurPersonnalise) {
    Preparer({vtHours});
    // Refused: a digit and the decimal separators.
    for (Char refuse : {u'5', u',', u'.', u';'}) {
        edit_->SetCustomSeparator(refuse);
        EXPECT_EQ(edit_->CustomSeparator(), u':');
    }
    edit_->SetCustomSeparator(u'h');
    edit_->SetValue(8.3);
    EXPECT_EQ(edit_->Text(), u"8h30");
    EXPECT_DOUBLE_EQ(edit_->Value(), 8.3);
    // The letter typed in either case stands for the separator: the caret goes behind it.
    edit_->SetSelStart(0);
    Taper(u"H");
    EXPECT_EQ(edit_->Text(), u"8h30");
    EXPECT_EQ(edit_->SelStart(), 2);
}

TEST_F(NumericEdit, TexteDUniteEtLargeur) {
    Preparer({vtInteger, 0, 100});
    edit_->SetAutoSize(true);
    const int32_t sans = edit_->Width();
    EXPECT_EQ(edit_->IconeImage()->Width(), 0);
    EXPECT_FALSE(edit_->ZoneIconeExiste());
    edit_->SetUnitText(u"%");
    EXPECT_EQ(edit_->Alignment(), taRightJustify);
    EXPECT_GT(edit_->IconeImage()->Width(), 0);
    EXPECT_TRUE(edit_->ZoneIconeExiste());
    EXPECT_GT(edit_->Width(), sans);
    EXPECT_EQ(edit_->Height(), 20);
}

} // namespace

namespace {

// The four kinds side by side, one with a unit, for a person to look at.
TEST_F(NumericEdit, Apparence) {
    struct TCas {
        TypeValueType Type;
        double Valeur;
        const char16_t* Unite;
    };
    const TCas cas[] = {
        {vtInteger, 8080, u""}, {vtFloat, 12.5, u"%"}, {vtHours, 125.45, u""}, {vtTime, 8.3, u""}};
    int32_t y = 40;
    for (const TCas& c : cas) {
        auto* e = Creer<TKtNumericEdit>(fiche_);
        e->SetParent(fiche_);
        e->SetBounds(10, y, 120, 20);
        e->SetValueType(c.Type);
        e->SetValue(c.Valeur);
        e->SetUnitText(c.Unite);
        y += 26;
    }
    essais::CapturerEcran("genres");
}

} // namespace
