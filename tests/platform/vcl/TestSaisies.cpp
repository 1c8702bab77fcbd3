// The edits over Qt's widgets, driven by Qt's test input: typing through our key dispatch,
// the properties that filter keys, the selection and the EM_ messages, the masked edit's
// keys through the mask, the memo's lines and its CR LF positions.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/SaisieSpin.h"
#include "platform/vcl/Saisies.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

#include <string>
#include <vector>

namespace {

std::string U8(const String& ATexte) {
    return plateforme::EnUtf8(ATexte);
}

// Gives each test a new parent window of 400 by 300. The controls are owned by it, so deleting it
// in TearDown frees those a test has not deleted itself.
class Saisies : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first because Qt needs its application object before any widget is made.
        plateforme::CreerApplicationQt();
        fenetre_ = new TWinControl(nullptr);
        fenetre_->SetBounds(0, 0, 400, 300);
    }
    void TearDown() override { delete fenetre_; }

    template <class T>
    T* Nouveau() {
        auto* c = new T(fenetre_);
        c->SetParent(fenetre_);
        return c;
    }
    // The Qt widget behind a control, to which the test keys are sent. Callers static_cast it
    // without a check, so the cast must match the widget the control really creates.
    static QWidget* W(TWinControl* AControle) { return AControle->Widget(); }

    TWinControl* fenetre_ = nullptr;
};

TEST_F(Saisies, TypingReachesTheLineEditAndTellsOnChangeEachTime) {
    auto* edit = Nouveau<TEdit>();
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    QTest::keyClicks(W(edit), "abc");
    EXPECT_EQ(U8(edit->Text()), "abc");
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(edit->Modified());
    QTest::keyClick(W(edit), Qt::Key_Backspace);
    EXPECT_EQ(U8(edit->Text()), "ab");
    EXPECT_EQ(changes, 4);
    // Set by program: the text, one OnChange, not modified.
    edit->SetText(u"xyz");
    EXPECT_EQ(static_cast<QLineEdit*>(W(edit))->text().toStdString(), "xyz");
    EXPECT_EQ(changes, 5);
    EXPECT_FALSE(edit->Modified());
    // The same text again is no change, so the count stays at 5.
    edit->SetText(u"xyz");
    EXPECT_EQ(changes, 5);
}

TEST_F(Saisies, PropertiesFilterWhatIsTyped) {
    // One row per property: Regler prepares a new edit, Frappes is typed into it, Attendu is the
    // text that must result. The lambdas capture nothing, which lets them convert to plain
    // function pointers.
    struct Cas {
        const char* Nom;
        void (*Regler)(TEdit*);
        const char* Frappes;
        const char* Attendu;
    };
    const Cas cas[] = {
        {"plain", [](TEdit*) {}, "aB1-", "aB1-"},
        {"MaxLength 3", [](TEdit* E) { E->SetMaxLength(3); }, "abcdef", "abc"},
        {"upper case", [](TEdit* E) { E->SetCharCase(ecUpperCase); }, "aBc1", "ABC1"},
        {"lower case", [](TEdit* E) { E->SetCharCase(ecLowerCase); }, "AbC", "abc"},
        {"numbers only", [](TEdit* E) { E->SetNumbersOnly(true); }, "1a2-3", "123"},
        {"read only", [](TEdit* E) { E->SetReadOnly(true); }, "abc", ""},
        {"KeyPress changes the key",
         [](TEdit* E) {
             // The key comes by reference: what the handler leaves in it is what gets typed, and 0
             // means nothing is.
             E->OnKeyPress = [](TObject*, Char& K) {
                 if (K == u'.') K = u',';
             };
         },
         "1.5", "1,5"},
        {"KeyPress drops the key",
         [](TEdit* E) {
             E->OnKeyPress = [](TObject*, Char& K) {
                 if (K == u'x') K = 0;
             };
         },
         "axbx", "ab"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // A new edit for each row, so that no property carries over to the next.
        auto* edit = Nouveau<TEdit>();
        c.Regler(edit);
        QTest::keyClicks(W(edit), c.Frappes);
        EXPECT_EQ(U8(edit->Text()), c.Attendu);
        delete edit;
    }
    // Setting the case converts the text already there.
    auto* edit = Nouveau<TEdit>();
    edit->SetText(u"Mixte");
    edit->SetCharCase(ecUpperCase);
    EXPECT_EQ(U8(edit->Text()), "MIXTE");
}

TEST_F(Saisies, SelectionThroughPropertiesAndEmMessages) {
    auto* edit = Nouveau<TEdit>();
    edit->SetText(u"bonjour monde");
    edit->SetSelStart(3);
    // Characters 3 to 6 of "bonjour monde", that is "jour".
    edit->SetSelLength(4);
    EXPECT_EQ(edit->SelStart(), 3);
    EXPECT_EQ(edit->SelLength(), 4);
    EXPECT_EQ(U8(edit->SelText()), "jour");
    // Started at -1, so a message that filled in nothing would show.
    LRESULT debut = -1, fin = -1;
    const LRESULT r =
        edit->Perform(EM_GETSEL, reinterpret_cast<WPARAM>(&debut), reinterpret_cast<LPARAM>(&fin));
    EXPECT_EQ(debut, 3);
    EXPECT_EQ(fin, 7);
    // The answer packs both ends: the start, 3, in the low 16 bits and the end, 7, above them. The
    // end is the position after the last selected character, 3 + 4.
    EXPECT_EQ(r, (7 << 16) | 3);
    edit->SetSelText(u"soir");
    EXPECT_EQ(U8(edit->Text()), "bonsoir monde");
    // EM_SETSEL 0, -1 selects everything; typing replaces it.
    edit->Perform(EM_SETSEL, 0, -1);
    EXPECT_EQ(edit->SelLength(), 13);
    QTest::keyClick(W(edit), Qt::Key_Z);
    EXPECT_EQ(U8(edit->Text()), "z");
    // The caret moved by keys is read back.
    edit->SetText(u"abcd");
    edit->SetSelStart(4);
    QTest::keyClick(W(edit), Qt::Key_Left);
    // From 4, the first Left moves the caret to 3 and this one extends the selection back to 2.
    // SelStart is then the lower end, 2, not the place where the selection began.
    QTest::keyClick(W(edit), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(edit->SelStart(), 2);
    EXPECT_EQ(edit->SelLength(), 1);
    EXPECT_EQ(edit->Perform(WM_GETDLGCODE, 0, 0) & (DLGC_WANTCHARS | DLGC_WANTARROWS),
              DLGC_WANTCHARS | DLGC_WANTARROWS);
}

TEST_F(Saisies, LookPropertiesReachTheWidget) {
    auto* edit = Nouveau<TEdit>();
    edit->SetPasswordChar(u'*');
    edit->SetTextHint(u"Rechercher");
    edit->SetAlignment(taRightJustify);
    edit->SetBorderStyle(bsNone);
    auto* champ = static_cast<QLineEdit*>(W(edit));
    EXPECT_EQ(champ->echoMode(), QLineEdit::Password);
    EXPECT_EQ(champ->placeholderText().toStdString(), "Rechercher");
    EXPECT_TRUE(champ->alignment() & Qt::AlignRight);
    EXPECT_FALSE(champ->hasFrame());
    edit->SetPasswordChar(0);
    EXPECT_EQ(champ->echoMode(), QLineEdit::Normal);
}

TEST_F(Saisies, MaskedEditTypesThroughTheMask) {
    auto* edit = Nouveau<TMaskEdit>();
    // The 1 after the first semicolon keeps the slashes in the value; the last part, "_", is the
    // character shown for an empty position.
    edit->SetEditMask(u"!90/90/0000;1;_");
    EXPECT_EQ(U8(edit->EditText()), "__/__/____");
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    edit->SetSelStart(0);
    // The digits 1 and 5 fill positions 0 and 1, "x" is refused, then 0 and 8 go past the slash to
    // positions 3 and 4. The caret ends beyond the second slash, at 6. Four keys were accepted, so
    // there are four changes.
    QTest::keyClicks(W(edit), "15x08");
    EXPECT_EQ(U8(edit->EditText()), "15/08/____");
    // The value has spaces where EditText shows "_".
    EXPECT_EQ(U8(edit->GetText()), "15/08/    ");
    EXPECT_EQ(edit->SelStart(), 6);
    EXPECT_EQ(changes, 4);
    EXPECT_TRUE(edit->Modified());
    // Incomplete: the check refuses it with the French message, caret on the first gap.
    try {
        edit->ValidateEdit();
        ADD_FAILURE() << "no error";
    } catch (const EDBEditError& e) {
        EXPECT_EQ(U8(e.Message), U8(RS_SMaskEditErr));
    }
    EXPECT_EQ(edit->SelStart(), 6);
    // Typed from position 6, where the refused check left the caret, so the four digits fill
    // positions 6 to 9.
    QTest::keyClicks(W(edit), "2024");
    EXPECT_NO_THROW(edit->ValidateEdit());
    EXPECT_EQ(U8(edit->GetText()), "15/08/2024");
    // Backspace empties the position and keeps the length of the text, as the mask fixes it.
    QTest::keyClick(W(edit), Qt::Key_Backspace);
    EXPECT_EQ(U8(edit->EditText()), "15/08/202_");
    // Set by program, as the value.
    edit->SetText(u"01/02/2003");
    EXPECT_EQ(U8(edit->EditText()), "01/02/2003");
    // Without a mask it is a plain edit.
    auto* libre = Nouveau<TMaskEdit>();
    QTest::keyClicks(W(libre), "ab/c");
    EXPECT_EQ(U8(libre->GetText()), "ab/c");
}

TEST_F(Saisies, MemoLinesWithCrLfPositionsAndItsKeys) {
    auto* memo = Nouveau<TMemo>();
    memo->Lines()->Add(u"un");
    memo->Lines()->Add(u"deux");
    // Each added line is closed by CR LF; the one at the end does not count as a third line.
    EXPECT_EQ(U8(memo->Text()), "un\r\ndeux\r\n");
    // Qt's own text has a single LF per line, so positions differ on the two sides: "deux" starts
    // at 4 for the memo but at 3 in the widget.
    EXPECT_EQ(static_cast<QPlainTextEdit*>(W(memo))->toPlainText().toStdString(), "un\ndeux\n");
    EXPECT_EQ(memo->Lines()->Count(), 2);
    EXPECT_EQ(U8(memo->Lines()->Strings(1)), "deux");
    // Positions count CR LF as two: "deux" starts at 4.
    EXPECT_EQ(memo->Perform(EM_LINEINDEX, 1, 0), 4);
    // Character 5 is the "e" of "deux": "un" takes 0 and 1, CR LF 2 and 3.
    EXPECT_EQ(memo->Perform(EM_LINEFROMCHAR, 5, 0), 1);
    memo->SetSelStart(4);
    memo->SetSelLength(4);
    EXPECT_EQ(U8(memo->SelText()), "deux");
    // Typing: Enter makes a line; without WantReturns it does not.
    memo->SetText(u"");
    QTest::keyClicks(W(memo), "ab");
    QTest::keyClick(W(memo), Qt::Key_Return);
    QTest::keyClicks(W(memo), "c");
    EXPECT_EQ(U8(memo->Text()), "ab\r\nc");
    EXPECT_EQ(memo->Lines()->Count(), 2);
    memo->WantReturns = false;
    QTest::keyClick(W(memo), Qt::Key_Return);
    EXPECT_EQ(U8(memo->Text()), "ab\r\nc");
    EXPECT_EQ(memo->Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, 0);
    // MaxLength counts CR LF as two.
    memo->SetMaxLength(6);
    QTest::keyClicks(W(memo), "de");
    EXPECT_EQ(U8(memo->Text()), "ab\r\ncd");
    // The line goes together with its CR LF, and the remaining "cd" is written back with one of
    // its own.
    memo->Lines()->Delete(0);
    EXPECT_EQ(U8(memo->Text()), "cd\r\n");
    memo->SetWordWrap(false);
    EXPECT_EQ(static_cast<QPlainTextEdit*>(W(memo))->lineWrapMode(), QPlainTextEdit::NoWrap);
}

} // namespace

namespace {

TEST_F(Saisies, SpinEditStepsByItsIncrementWithinItsLimits) {
    auto* spin = Nouveau<TSpinEdit>();
    spin->SetMinValue(0);
    spin->SetMaxValue(10);
    spin->SetIncrement(4);
    int changes = 0;
    // Attached after the limits are set, so only the three key presses are counted.
    spin->OnChange = [&](TObject*) { ++changes; };
    QTest::keyClick(W(spin), Qt::Key_Up);
    EXPECT_EQ(spin->Value(), 4);
    QTest::keyClick(W(spin), Qt::Key_Up);
    // From 8 a full step would give 12; the value stops at 10, which is still a change and the
    // third one.
    QTest::keyClick(W(spin), Qt::Key_Up);
    EXPECT_EQ(spin->Value(), 10);
    EXPECT_EQ(changes, 3);
    spin->SetValue(-5);
    EXPECT_EQ(spin->Value(), 0);
    EXPECT_EQ(static_cast<QSpinBox*>(W(spin))->value(), 0);
    // Equal limits: none.
    spin->SetMaxValue(0);
    // Both limits are now 0, which turns the check off, so the -5 raised to 0 above is kept this
    // time.
    spin->SetValue(-5);
    EXPECT_EQ(spin->Value(), -5);
}

// A change handler that raises while Qt dispatches the widget's signal: the exception is the
// application's, and typing goes on.
TEST_F(Saisies, AnExceptionOfAChangeHandlerNeverCrossesQt) {
    // Must exist before the typing, since its OnException is where the errors are collected.
    TApplication* app = Creer<TApplication>(nullptr);
    std::vector<std::string> erreurs;
    app->OnException = [&](TObject*, const Exception& E) { erreurs.push_back(U8(E.Message)); };
    auto* edit = Nouveau<TEdit>();
    edit->OnChange = [](TObject*) { throw Exception(u"ligne"); };
    auto* memo = Nouveau<TMemo>();
    memo->OnChange = [](TObject*) { throw Exception(u"zone"); };
    QTest::keyClicks(W(edit), "ab");
    QTest::keyClicks(W(memo), "c");
    // The handler raises after the character is in, so both letters stay. One error per change
    // gives "ligne" twice, then "zone".
    EXPECT_EQ(U8(edit->Text()), "ab");
    EXPECT_EQ(U8(memo->Text()), "c");
    EXPECT_EQ((std::vector<std::string>{"ligne", "ligne", "zone"}), erreurs);
    FreeAndNil(app);
}

} // namespace
