// The rich edit: its text and lines with a line break counted as one character, the
// selection and position messages, the word breaks, the underline kinds kept as extra
// selections (outside the undo history), the event mask and its notifications, typing and
// its limits through Qt's test input, no OLE document, and the OLE callback's filter of
// pastes and drops.

#include "platform/rtl/InterfacedObject.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/EditionRiche.h"
#include "platform/vcl/PressePapiers.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QTextFrame>

#include <memory>

namespace {

// Fixture with a parent window and a plain-text rich edit in it. The tests talk to the edit
// through window messages and properties, and reach the Qt editor beneath it for real keys, clicks
// and drops.
class TEditionRicheTest : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        Fenetre = std::make_unique<TWinControl>(nullptr);
        Fenetre->SetBounds(0, 0, 400, 300);
        // Owned by Fenetre, which frees it: Riche is a plain pointer that is no longer valid once
        // TearDown has reset the window.
        Riche = new TRichEdit(Fenetre.get());
        Riche->SetParent(Fenetre.get());
        Riche->SetBounds(10, 10, 300, 200);
        Riche->SetPlainText(true);
    }
    void TearDown() override { Fenetre.reset(); }

    QTextEdit* Editeur() { return static_cast<QTextEdit*>(Riche->Widget()); }
    // For the tests whose result depends on a laid-out, exposed window: wrapped lines, character
    // coordinates, typed keys and clicks.
    void Montrer() {
        Fenetre->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Fenetre->Widget()));
    }
    // Selects from ADebut up to, but not including, AFin, in positions where a line break is one
    // character. An AFin of -1 means the end of the text. The range lives on the stack, which is
    // enough because Perform has finished with it on return.
    void Choisir(int32_t ADebut, int32_t AFin) {
        CHARRANGE r{ADebut, AFin};
        Riche->Perform(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
    }
    // Underlines the selection as the spell-checking edit does.
    void Souligner(WPARAM AEtendue, uint8_t AType, uint8_t ACouleur, bool AEffet = true) {
        // cbSize is not set here, so this relies on CHARFORMAT2 starting with its own size; the
        // message answers 0 to a structure of the wrong size.
        CHARFORMAT2 f;
        f.dwMask = CFM_UNDERLINE | CFM_UNDERLINETYPE;
        f.dwEffects = AEffet ? CFE_UNDERLINE : 0;
        f.bUnderlineType = AType;
        f.bUnderlineColor = ACouleur;
        EXPECT_NE(Riche->Perform(EM_SETCHARFORMAT, AEtendue, reinterpret_cast<LPARAM>(&f)), 0);
    }

    std::unique_ptr<TWinControl> Fenetre;
    TRichEdit* Riche = nullptr;
};

TEST_F(TEditionRicheTest, TextLinesAndLengthsCountALineBreakAsOneCharacter) {
    Riche->SetWordWrap(false);
    // Each of the three kinds of break, CR LF, CR and LF, becomes one break in the control, and
    // Text gives all of them back as CR LF.
    Riche->SetText(u"un\r\ndeux\rtrois\nquatre");
    EXPECT_EQ(Riche->Text(), u"un\r\ndeux\r\ntrois\r\nquatre");
    ASSERT_EQ(Riche->Lines()->Count(), 4);
    EXPECT_EQ(Riche->Lines()->Strings(1), u"deux");
    EXPECT_EQ(Riche->Lines()->Strings(3), u"quatre");
    GETTEXTLENGTHEX g{GTL_DEFAULT, 1200};
    // 2 + 4 + 5 + 6 letters make 17, and three breaks of one character give 20. With GTL_USECRLF
    // each break counts twice, hence 23.
    EXPECT_EQ(Riche->Perform(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&g), 0), 20);
    g.flags = GTL_USECRLF;
    EXPECT_EQ(Riche->Perform(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&g), 0), 23);
    // Without the structure that holds the flags the message reports an error instead of a length.
    EXPECT_EQ(Riche->Perform(EM_GETTEXTLENGTHEX, 0, 0), E_INVALIDARG_RICHE);
    EXPECT_EQ(Riche->GetTextLen(), 20);

    struct Cas {
        int32_t Position;
        int32_t Ligne;
        int32_t DebutLigne;
        int32_t LongueurLigne;
    };
    // "un" 0-1, CR 2, "deux" 3-6, CR 7, "trois" 8-12, CR 13, "quatre" 14-19.
    const Cas cas[] = {{0, 0, 0, 2}, {2, 0, 0, 2},   {3, 1, 3, 4},  {7, 1, 3, 4},
                       {8, 2, 8, 5}, {14, 3, 14, 6}, {20, 3, 14, 6}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Position);
        EXPECT_EQ(Riche->Perform(EM_LINEFROMCHAR, static_cast<WPARAM>(c.Position), 0), c.Ligne);
        EXPECT_EQ(Riche->Perform(EM_EXLINEFROMCHAR, 0, c.Position), c.Ligne);
        EXPECT_EQ(Riche->Perform(EM_LINEINDEX, static_cast<WPARAM>(c.Ligne), 0), c.DebutLigne);
        // Unlike EM_LINEINDEX, which takes a line number, this message takes a character position
        // and measures the line that holds it, without its break.
        EXPECT_EQ(Riche->Perform(EM_LINELENGTH, static_cast<WPARAM>(c.Position), 0),
                  c.LongueurLigne);
    }
    EXPECT_EQ(Riche->Perform(EM_LINEINDEX, 4, 0), -1);
    EXPECT_EQ(Riche->Perform(EM_GETLINECOUNT, 0, 0), 4);

    // The caret's line for -1, and CaretPos as column and line.
    Choisir(10, 10);
    EXPECT_EQ(Riche->Perform(EM_LINEINDEX, static_cast<WPARAM>(-1), 0), 8);
    EXPECT_EQ(Riche->CaretPos().X, 2);
    EXPECT_EQ(Riche->CaretPos().Y, 2);
    Riche->SetCaretPos({3, 1});
    EXPECT_EQ(Riche->SelStart(), 6);
}

TEST_F(TEditionRicheTest, LinesEditTheTextAndSkipTheEmptyLastLine) {
    Riche->SetWordWrap(false);
    EXPECT_EQ(Riche->Lines()->Count(), 0);
    Riche->Lines()->Add(u"alpha");
    Riche->Lines()->Add(u"beta");
    // Each Add on an empty or terminated text ends its line with a break. The empty line after the
    // last break is not counted, so Count is 2 and not 3.
    EXPECT_EQ(Riche->Text(), u"alpha\r\nbeta\r\n");
    EXPECT_EQ(Riche->Lines()->Count(), 2);
    Riche->Lines()->Insert(1, u"milieu");
    Riche->Lines()->SetStrings(0, u"A");
    EXPECT_EQ(Riche->Text(), u"A\r\nmilieu\r\nbeta\r\n");
    Riche->Lines()->Delete(1);
    // Deleting a line takes its break with it, leaving no empty line behind.
    EXPECT_EQ(Riche->Text(), u"A\r\nbeta\r\n");
    Riche->SetText(u"sans fin");
    Riche->Lines()->Add(u"suite");
    // When the text has no final break, Add starts a new line first and leaves the end
    // unterminated as it was.
    EXPECT_EQ(Riche->Text(), u"sans fin\r\nsuite");
    EXPECT_THROW(Riche->Lines()->Strings(5), Exception);
    Riche->Lines()->Clear();
    EXPECT_EQ(Riche->Text(), u"");
}

TEST_F(TEditionRicheTest, WrappedLinesAreTheDisplayedOnes) {
    // Too narrow for the ten words on one line, so the paragraph has to wrap.
    Riche->SetBounds(10, 10, 80, 200);
    Montrer();
    Riche->SetText(u"mot mot mot mot mot mot mot mot mot mot\r\nfin");
    const int n = Riche->Lines()->Count();
    // Where the lines break depends on the font, so the test asks for more than the two paragraphs
    // and not for an exact number.
    EXPECT_GT(n, 2);
    EXPECT_EQ(Riche->Lines()->Strings(n - 1), u"fin");
    // The displayed lines put back together give the paragraph.
    String paragraphe;
    // Stops before the last line, which is "fin". The pieces are joined with nothing between them,
    // so the test also requires each displayed line to keep the space it wraps after.
    for (int i = 0; i + 1 < n; ++i)
        paragraphe += Riche->Lines()->Strings(i);
    EXPECT_EQ(paragraphe, u"mot mot mot mot mot mot mot mot mot mot");
    Riche->SetWordWrap(false);
    EXPECT_EQ(Riche->Lines()->Count(), 2);
}

TEST_F(TEditionRicheTest, SelectionMessagesAndProperties) {
    Riche->SetText(u"abc\r\ndef");
    // Positions 1 to 5 cover b, c, the break and d: four characters for the window. SelText writes
    // the break as CR LF and so returns five.
    Riche->Perform(EM_SETSEL, 1, 5);
    EXPECT_EQ(Riche->SelStart(), 1);
    EXPECT_EQ(Riche->SelLength(), 4);
    EXPECT_EQ(Riche->SelText(), u"bc\r\nd");
    uint32_t debut = 0, fin = 0;
    Riche->Perform(EM_GETSEL, reinterpret_cast<WPARAM>(&debut), reinterpret_cast<LPARAM>(&fin));
    EXPECT_EQ(debut, 1u);
    EXPECT_EQ(fin, 5u);
    Riche->Perform(EM_SETSEL, 0, -1);
    EXPECT_EQ(Riche->SelLength(), 7);
    // A start of -1 drops the selection, whereas an end of -1, just above, extends it to the end
    // of the text.
    Riche->Perform(EM_SETSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(Riche->SelLength(), 0);
    Choisir(0, -1);
    EXPECT_EQ(Riche->SelLength(), 7);
    Choisir(2, 400); // beyond the end: up to the end
    EXPECT_EQ(Riche->SelStart(), 2);
    EXPECT_EQ(Riche->SelLength(), 5);
    // "def" starts at 4 because the break before it counts as one; the selection then covers it
    // exactly and SetSelText replaces it.
    Riche->SetSelStart(4);
    Riche->SetSelLength(3);
    Riche->SetSelText(u"XY");
    EXPECT_EQ(Riche->Text(), u"abc\r\nXY");
    Riche->SelectAll();
    Riche->ClearSelection();
    EXPECT_EQ(Riche->Text(), u"");
    const String remplace = u"neuf";
    // The text is passed as a bare pointer in LParam, so the string has to stay alive until
    // Perform returns. With nothing selected, it is inserted at the caret.
    Riche->Perform(EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(remplace.c_str()));
    EXPECT_EQ(Riche->Text(), u"neuf");
}

TEST_F(TEditionRicheTest, WordBreaksStayOnTheLine) {
    Riche->SetText(u"le  chat, noir\r\nsuite");
    // l0 e1 _2 _3 c4 h5 a6 t7 ,8 _9 n10 o11 i12 r13 CR14 s15
    struct Cas {
        WPARAM Code;
        int32_t Position;
        LRESULT Attendu;
    };
    // Moving left from 6, inside "chat", goes to its start at 4; moving right stops at 8, because
    // the comma begins a word of its own. That word takes the space after it, so the next stop is
    // 10. The break at 14 halts a move to the right, and the line start at 15 halts a move to the
    // left.
    const Cas cas[] = {
        {WB_MOVEWORDLEFT, 6, 4},       {WB_MOVEWORDRIGHT, 6, 8},
        {WB_MOVEWORDLEFT, 4, 0},       {WB_MOVEWORDRIGHT, 0, 4},
        {WB_MOVEWORDRIGHT, 8, 10},     {WB_MOVEWORDLEFT, 10, 8},
        {WB_MOVEWORDRIGHT, 10, 14},    {WB_MOVEWORDRIGHT, 14, 14},
        {WB_MOVEWORDLEFT, 15, 15},     {WB_MOVEWORDLEFT, 14, 10},
        {WB_ISDELIMITER, 2, 1},        {WB_ISDELIMITER, 4, 0},
        {WB_CLASSIFY, 2, WBF_ISWHITE}, {WB_CLASSIFY, 14, WBF_BREAKLINE | WBF_ISWHITE},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.Code) + " at " + std::to_string(c.Position));
        EXPECT_EQ(Riche->Perform(EM_FINDWORDBREAK, c.Code, c.Position), c.Attendu);
    }
}

TEST_F(TEditionRicheTest, CharacterAndPositionQueriesAgree) {
    Riche->SetWordWrap(false);
    Montrer();
    Riche->SetText(u"premiere ligne\r\nseconde");
    // A round trip: the place of each character, given back to EM_CHARFROMPOS, must name the same
    // character. "seconde" starts at 15, so the positions cover both lines and the first character
    // of each.
    for (const int32_t position : {0, 3, 9, 15, 18}) {
        SCOPED_TRACE(position);
        POINTL p;
        Riche->Perform(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&p), position);
        // Two pixels down, to land inside the line and not on its upper edge.
        POINTL dedans{p.x, p.y + 2};
        EXPECT_EQ(Riche->Perform(EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&dedans)), position);
    }
    POINTL a, b;
    Riche->Perform(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&a), 2);
    Riche->Perform(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&b), 17);
    EXPECT_GT(b.y, a.y); // the second line is lower
    // Scrolling by lines moves the first visible line.
    Riche->SetBounds(10, 10, 300, 40);
    // Forty lines in a control 40 pixels high, so that there is something to scroll.
    String long_;
    for (int i = 0; i < 40; ++i)
        long_ += u"ligne\r\n";
    Riche->SetText(long_);
    Riche->Perform(EM_LINESCROLL, 0, 5);
    // Accepts 4 as well as 5, leaving one line of slack in which line counts as the first visible.
    EXPECT_GE(Riche->Perform(EM_GETFIRSTVISIBLELINE, 0, 0), 4);
}

TEST_F(TEditionRicheTest, UnderlinesAreExtraSelectionsAsTheSpellCheckSetsThem) {
    Riche->SetText(u"un mot mot\r\nfaute ici");
    Choisir(1, 1);
    // Clear everything (mask 0x800004, effects and kind 0), then mark as a checker does.
    CHARFORMAT2 rien;
    rien.dwMask = CFM_UNDERLINE | CFM_UNDERLINETYPE;
    ASSERT_EQ(rien.dwMask, 0x800004u);
    // SCF_ALL reaches the whole text whatever the selection, here an empty one at 1. It succeeds
    // with nothing to remove.
    EXPECT_NE(Riche->Perform(EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&rien)), 0);
    EXPECT_TRUE(Riche->Soulignements().empty());
    Choisir(7, 10);
    Souligner(SCF_SELECTION, CFU_UNDERLINEDOTTED, 5);
    Choisir(12, 17); // "faute", after the line break counted as one
    Souligner(SCF_SELECTION, CFU_UNDERLINEWAVE, 6);
    const auto s = Riche->Soulignements();
    // An ASSERT because the elements are indexed below. The ranges come back in text order, each
    // with the kind asked for, the Qt style drawn and the colour already turned from its palette
    // number into ARGB.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].Debut, 7);
    EXPECT_EQ(s[0].Fin, 10);
    EXPECT_EQ(s[0].Type, CFU_UNDERLINEDOTTED);
    EXPECT_EQ(s[0].StyleQt, QTextCharFormat::DotLine);
    EXPECT_EQ(s[0].Couleur, 0xFFFF00FFu); // magenta
    EXPECT_EQ(s[1].Debut, 12);
    EXPECT_EQ(s[1].Fin, 17);
    EXPECT_EQ(s[1].StyleQt, QTextCharFormat::WaveUnderline);
    EXPECT_EQ(s[1].Couleur, 0xFFFF0000u); // red
    // Qt's own extra selections hold them, and the document is unchanged.
    EXPECT_EQ(Editeur()->extraSelections().size(), 2);
    // A mark written into the document's formats would be an undo step; as an extra selection it
    // leaves the history empty.
    EXPECT_FALSE(Riche->CanUndo());
    // Read back at the selection.
    Choisir(13, 14);
    CHARFORMAT2 lu;
    // The selection 13 to 14 lies inside the second range, so the kind and palette number are
    // those given when that range was marked.
    Riche->Perform(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&lu));
    EXPECT_TRUE(lu.dwEffects & CFE_UNDERLINE);
    EXPECT_EQ(lu.bUnderlineType, CFU_UNDERLINEWAVE);
    EXPECT_EQ(lu.bUnderlineColor, 6);
    // A second clearing removes them all; a part cleared splits a range.
    Choisir(12, 17);
    // Marking the same range again replaces the mark and does not stack a second one, as the count
    // of three below shows.
    Souligner(SCF_SELECTION, CFU_UNDERLINEWAVE, 6);
    Choisir(13, 15);
    Souligner(SCF_SELECTION, 0, 0, false);
    const auto coupes = Riche->Soulignements();
    // The dotted range, plus the wavy one cut in two: clearing 13 to 15 out of 12 to 17 leaves 12
    // to 13 and 15 to 17.
    ASSERT_EQ(coupes.size(), 3u);
    EXPECT_EQ(coupes[1].Debut, 12);
    EXPECT_EQ(coupes[1].Fin, 13);
    EXPECT_EQ(coupes[2].Debut, 15);
    EXPECT_EQ(coupes[2].Fin, 17);
    EXPECT_NE(Riche->Perform(EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&rien)), 0);
    EXPECT_TRUE(Riche->Soulignements().empty());
    // A structure of the wrong size is refused.
    CHARFORMAT2 faux;
    // A size the message does not accept: it answers 0, as it does for a null structure.
    faux.cbSize = 40;
    faux.dwMask = CFM_UNDERLINE;
    EXPECT_EQ(Riche->Perform(EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&faux)), 0);
    EXPECT_EQ(Riche->Perform(EM_SETCHARFORMAT, SCF_ALL, 0), 0);
}

TEST_F(TEditionRicheTest, EachUnderlineKindHasItsQtStyle) {
    Riche->SetText(u"abcdefghijklmnopqrstuvwxyz");
    struct Cas {
        uint8_t Type;
        QTextCharFormat::UnderlineStyle Style;
    };
    // Qt has fewer underline styles than the messages have kinds, so several kinds share the
    // nearest one: double, thick and hairline are drawn single, and the double and heavy waves as
    // a plain wave.
    const Cas cas[] = {
        {CFU_UNDERLINE, QTextCharFormat::SingleUnderline},
        {CFU_UNDERLINEWORD, QTextCharFormat::SingleUnderline},
        {CFU_UNDERLINEDOUBLE, QTextCharFormat::SingleUnderline},
        {CFU_UNDERLINEDOTTED, QTextCharFormat::DotLine},
        {CFU_UNDERLINEDASH, QTextCharFormat::DashUnderline},
        {CFU_UNDERLINEDASHDOT, QTextCharFormat::DashDotLine},
        {CFU_UNDERLINEDASHDOTDOT, QTextCharFormat::DashDotDotLine},
        {CFU_UNDERLINEWAVE, QTextCharFormat::WaveUnderline},
        {CFU_UNDERLINETHICK, QTextCharFormat::SingleUnderline},
        {CFU_UNDERLINEHAIRLINE, QTextCharFormat::SingleUnderline},
        {CFU_UNDERLINEDOUBLEWAVE, QTextCharFormat::WaveUnderline},
        {CFU_UNDERLINEHEAVYWAVE, QTextCharFormat::WaveUnderline},
        {CFU_UNDERLINELONGDASH, QTextCharFormat::DashUnderline},
    };
    int32_t i = 0;
    for (const Cas& c : cas) {
        // Each kind gets its own letter. The thirteen cases use positions 0 to 12, which leaves
        // the letters from 20 on free for the checks at the end.
        Choisir(i, i + 1);
        Souligner(SCF_SELECTION, c.Type, static_cast<uint8_t>(i % 17));
        ++i;
    }
    const auto s = Riche->Soulignements();
    ASSERT_EQ(s.size(), std::size(cas));
    for (size_t k = 0; k < s.size(); ++k) {
        SCOPED_TRACE(k);
        // The kind itself is kept beside the Qt style, so that a double underline drawn single
        // still reads back as double.
        EXPECT_EQ(s[k].Type, cas[k].Type);
        EXPECT_EQ(s[k].StyleQt, cas[k].Style);
        EXPECT_EQ(s[k].Couleur, TCustomRichEdit::CouleurSoulignement(static_cast<uint8_t>(k)));
    }
    // The effect alone gives a single underline; the older form puts the colour in the
    // kind's high nibble.
    Choisir(20, 22);
    CHARFORMAT2 f;
    // The size of the shorter structure, which has no field for the kind; this is the second size
    // the message accepts.
    f.cbSize = TAILLE_CHARFORMAT;
    f.dwMask = CFM_UNDERLINE;
    f.dwEffects = CFE_UNDERLINE;
    Riche->Perform(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&f));
    Choisir(23, 25);
    // The low nibble holds the wave and the high one colour 6, with the separate colour field at
    // 0. The range must come back with the bare kind and with the red of colour 6.
    Souligner(SCF_SELECTION, static_cast<uint8_t>(CFU_UNDERLINEWAVE | (6 << 4)), 0);
    const auto fin = Riche->Soulignements();
    EXPECT_EQ(fin[fin.size() - 2].Type, CFU_UNDERLINE);
    EXPECT_EQ(fin.back().Type, CFU_UNDERLINEWAVE);
    EXPECT_EQ(fin.back().Couleur, 0xFFFF0000u);
}

TEST_F(TEditionRicheTest, TypingChangesTheTextAndUndoSkipsTheMarks) {
    Montrer();
    int changements = 0;
    Riche->OnChange = [&](TObject*) { ++changements; };
    Riche->SetText(u"faute");
    EXPECT_EQ(changements, 1);
    Choisir(5, 5);
    QTest::keyClicks(Editeur(), " ok");
    EXPECT_EQ(Riche->Text(), u"faute ok");
    // One change for SetText and one for each of the three typed characters, the space included: 1
    // + 3 = 4.
    EXPECT_EQ(changements, 4);
    EXPECT_TRUE(Riche->Modified());
    // Marks after typing; typing before them moves them; undo undoes typing only.
    Choisir(0, 5);
    Souligner(SCF_SELECTION, CFU_UNDERLINEWAVE, 6);
    EXPECT_EQ(changements, 4);
    Choisir(0, 0);
    QTest::keyClicks(Editeur(), "xx");
    auto s = Riche->Soulignements();
    ASSERT_EQ(s.size(), 1u);
    // The two letters typed at 0 push the range from 0-5 to 2-7. They go in right at its start and
    // stay outside it.
    EXPECT_EQ(s[0].Debut, 2);
    EXPECT_EQ(s[0].Fin, 7);
    // One Undo removes both letters, because Qt joins consecutive typing into one step. The mark
    // moves back with the text and is not itself undone.
    Riche->Undo();
    EXPECT_EQ(Riche->Text(), u"faute ok");
    s = Riche->Soulignements();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].Debut, 0);
    // Enter breaks the line with one character.
    Choisir(8, 8);
    QTest::keyClick(Editeur(), Qt::Key_Return);
    EXPECT_EQ(Riche->Text(), u"faute ok\r\n");
    EXPECT_EQ(Riche->GetTextLen(), 9);
}

TEST_F(TEditionRicheTest, ReturnsTabsAndMaxLengthGovernTyping) {
    Montrer();
    struct Cas {
        const char* Nom;
        bool WantReturns;
        bool WantTabs;
        int32_t MaxLength;
        Qt::Key Touche;
        Qt::KeyboardModifiers Modificateurs;
        const char16_t* Apres;
    };
    const Cas cas[] = {
        {"Enter with WantReturns", true, false, 0, Qt::Key_Return, Qt::NoModifier, u"ab\r\n"},
        {"Enter without WantReturns", false, false, 0, Qt::Key_Return, Qt::NoModifier, u"ab"},
        {"Shift+Enter without WantReturns", false, false, 0, Qt::Key_Return, Qt::ShiftModifier,
         u"ab\r\n"},
        {"Tab with WantTabs", true, true, 0, Qt::Key_Tab, Qt::NoModifier, u"ab\t"},
        {"a letter under the limit", true, false, 3, Qt::Key_C, Qt::NoModifier, u"abc"},
        {"a letter at the limit", true, false, 2, Qt::Key_C, Qt::NoModifier, u"ab"},
        {"Enter at the limit", true, false, 2, Qt::Key_Return, Qt::NoModifier, u"ab"},
    };
    // The limit is set before the text, and "ab" fills it exactly when it is 2: a letter and a
    // break are then both refused, since a break also counts as one character.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Riche->SetWantReturns(c.WantReturns);
        Riche->SetWantTabs(c.WantTabs);
        Riche->SetMaxLength(c.MaxLength);
        Riche->SetText(u"ab");
        Choisir(2, 2);
        // Qt's editor inserts the text an event carries, not the name of its key, so the event
        // needs the matching character.
        const QString texte = c.Touche == Qt::Key_C     ? QStringLiteral("c")
                              : c.Touche == Qt::Key_Tab ? QStringLiteral("\t")
                                                        : QStringLiteral("\r");
        QKeyEvent e(QEvent::KeyPress, c.Touche, c.Modificateurs, texte);
        // sendEvent returns after the editor has handled the key, so the text can be read at once.
        QApplication::sendEvent(Editeur(), &e);
        EXPECT_EQ(Riche->Text(), c.Apres);
    }
    // Pasting under a limit keeps what fits, as plain text.
    Riche->SetMaxLength(4);
    Riche->SetText(u"ab");
    Choisir(2, 2);
    QApplication::clipboard();
    Editeur()->setPlainText(QStringLiteral("ab"));
    auto* mime = new QMimeData;
    mime->setText(QStringLiteral("cdef"));
    // The clipboard takes ownership of the QMimeData, so the test does not delete it.
    QApplication::clipboard()->setMimeData(mime);
    // setPlainText has put the cursor back at the start. It is moved to the end so that the paste
    // follows "ab"; the limit of 4 then leaves room for "cd".
    QTextCursor fin = Editeur()->textCursor();
    fin.movePosition(QTextCursor::End);
    Editeur()->setTextCursor(fin);
    Riche->PasteFromClipboard();
    EXPECT_EQ(Riche->Text(), u"abcd");
}

TEST_F(TEditionRicheTest, PasteFromQtGoesThroughTheControlsPasteMessage) {
    // A derived control taking WM_PASTE sees Ctrl+V; the window's own paste never runs.
    class TRicheCollage : public TRichEdit {
    public:
        using TRichEdit::TRichEdit;
        int Collages = 0;

    protected:
        // Counts the paste and returns without calling the base, so no text goes in. If Qt's own
        // paste also ran on Ctrl+V, "colle" would appear in the text checked below.
        void WndProc(TMessage& M) override {
            if (M.Msg == WM_PASTE) {
                ++Collages;
                return;
            }
            TRichEdit::WndProc(M);
        }
    };
    auto* r = new TRicheCollage(Fenetre.get());
    r->SetParent(Fenetre.get());
    r->SetText(u"x");
    auto* mime = new QMimeData;
    mime->setText(QStringLiteral("colle"));
    QApplication::clipboard()->setMimeData(mime);
    QTest::keyClick(static_cast<QTextEdit*>(r->Widget()), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(r->Collages, 1);
    EXPECT_EQ(r->Text(), u"x");
}

TEST_F(TEditionRicheTest, TheEventMaskDecidesTheNotifications) {
    int changements = 0, selections = 0;
    Riche->OnChange = [&](TObject*) { ++changements; };
    Riche->OnSelectionChange = [&](TObject*) { ++selections; };
    Riche->SetText(u"abc");
    Choisir(1, 2);
    EXPECT_EQ(changements, 1);
    // No exact count, since SetText may move the selection as well; what matters is the count not
    // moving afterwards when the same range is selected again.
    EXPECT_GE(selections, 1);
    const int avant = selections;
    Choisir(1, 2); // unchanged: no notification
    EXPECT_EQ(selections, avant);
    // The message returns the mask it replaces, which must already hold both events: the handlers
    // set above were called without the test asking for them.
    const LRESULT ancien = Riche->Perform(EM_SETEVENTMASK, 0, ENM_NONE);
    EXPECT_EQ(static_cast<uint32_t>(ancien) & (ENM_CHANGE | ENM_SELCHANGE),
              ENM_CHANGE | ENM_SELCHANGE);
    EXPECT_EQ(Riche->Perform(EM_GETEVENTMASK, 0, 0), 0);
    Riche->SetText(u"autre");
    Choisir(0, 3);
    EXPECT_EQ(changements, 1);
    EXPECT_EQ(selections, avant);
    // Marks and formats are no change of the text.
    Riche->Perform(EM_SETEVENTMASK, 0, ENM_CHANGE);
    Souligner(SCF_ALL, CFU_UNDERLINEWAVE, 6);
    Riche->SelAttributes()->SetColor(clRed);
    EXPECT_EQ(changements, 1);
}

TEST_F(TEditionRicheTest, SelectionAttributesReadBackWhatWasSet) {
    Riche->SetText(u"<div class>");
    Choisir(0, 4);
    // A TColor keeps red in its lowest byte and blue in the third, so 0xFF0000 is blue.
    Riche->SelAttributes()->SetColor(static_cast<TColor>(0xFF0000)); // blue
    TFontStyles gras;
    gras.Inclure(fsBold);
    Riche->SelAttributes()->SetStyle(gras);
    Riche->SelAttributes()->SetName(u"Liberation Mono");
    Riche->SelAttributes()->SetSize(9);
    // Read from inside the formatted range 0 to 4; the selection 6 to 8 further on lies outside it
    // and must not be bold.
    Choisir(1, 3);
    EXPECT_EQ(Riche->SelAttributes()->Color(), static_cast<TColor>(0xFF0000));
    EXPECT_TRUE(Riche->SelAttributes()->Style().Contient(fsBold));
    EXPECT_EQ(Riche->SelAttributes()->Name(), u"Liberation Mono");
    EXPECT_EQ(Riche->SelAttributes()->Size(), 9);
    Choisir(6, 8);
    EXPECT_FALSE(Riche->SelAttributes()->Style().Contient(fsBold));
    // Formats are undoable document changes, unlike underlines.
    EXPECT_TRUE(Riche->CanUndo());
}

TEST_F(TEditionRicheTest, EditingAndStateMessagesReachTheirHandlers) {
    Riche->SetText(u"abc\r\nd");
    // Emptied first, so that the WM_COPY row finds "abc" because of that copy and not because an
    // earlier test left it.
    QApplication::clipboard()->clear();
    struct Cas {
        const char* Nom;
        uint32_t Message;
        WPARAM W;
        LPARAM L;
        LRESULT Resultat;
        // A plain function pointer, which the lambdas below convert to because they capture
        // nothing. It is null where the returned value says enough.
        int64_t (*Lu)(TRichEdit*); // the state the message changes, when it changes one
        int64_t Attendu;
    };
    const auto longueur = [](TRichEdit* R) -> int64_t { return R->GetTextLen(); };
    const auto lectureSeule = [](TRichEdit* R) -> int64_t { return R->ReadOnly(); };
    const auto couleur = [](TRichEdit* R) -> int64_t { return R->Color(); };
    const auto limite = [](TRichEdit* R) -> int64_t { return R->MaxLength(); };
    const auto copie = [](TRichEdit*) -> int64_t {
        return QApplication::clipboard()->text() == QStringLiteral("abc");
    };
    // Run in order on one control: "abc", CR, "d" is 5 characters for the window, 6 with CR LF.
    const Cas cas[] = {
        {"WM_GETTEXTLENGTH counts CR LF", WM_GETTEXTLENGTH, 0, 0, 6, longueur, 5},
        {"WM_GETDLGCODE without WantTabs", WM_GETDLGCODE, 0, 0,
         DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_WANTALLKEYS, nullptr, 0},
        {"EM_LIMITTEXT takes WParam", EM_LIMITTEXT, 40, 7, 0, limite, 40},
        {"EM_EXLIMITTEXT takes LParam", EM_EXLIMITTEXT, 40, 7, 0, limite, 7},
        {"EM_SETMODIFY", EM_SETMODIFY, 0, 0, 0, nullptr, 0},
        {"EM_GETMODIFY", EM_GETMODIFY, 0, 0, 0, nullptr, 0},
        {"EM_SETBKGNDCOLOR", EM_SETBKGNDCOLOR, 0, clRed, 0, couleur, clRed},
        {"EM_SETBKGNDCOLOR system colour", EM_SETBKGNDCOLOR, 1, clRed, 0, couleur, clWindow},
        {"EM_SETSEL", EM_SETSEL, 0, 3, 0, nullptr, 0},
        {"EM_SETREADONLY", EM_SETREADONLY, 1, 0, 1, lectureSeule, 1},
        {"WM_CUT read-only", WM_CUT, 0, 0, 0, longueur, 5},
        {"WM_CLEAR read-only", WM_CLEAR, 0, 0, 0, longueur, 5},
        {"EM_SETREADONLY off", EM_SETREADONLY, 0, 0, 1, lectureSeule, 0},
        {"WM_COPY", WM_COPY, 0, 0, 0, copie, 1},
        {"WM_CUT", WM_CUT, 0, 0, 0, longueur, 2},
        {"EM_CANUNDO", EM_CANUNDO, 0, 0, 1, nullptr, 0},
        {"WM_UNDO", WM_UNDO, 0, 0, 1, longueur, 5},
        {"EM_SETSEL again", EM_SETSEL, 0, 3, 0, nullptr, 0},
        {"WM_CLEAR", WM_CLEAR, 0, 0, 0, longueur, 2},
        {"EM_UNDO", EM_UNDO, 0, 0, 1, longueur, 5},
        {"EM_CANUNDO with nothing left", EM_CANUNDO, 0, 0, 0, nullptr, 0},
        {"EM_SETMODIFY marks", EM_SETMODIFY, 1, 0, 0, nullptr, 0},
        {"EM_GETMODIFY marked", EM_GETMODIFY, 0, 0, 1, nullptr, 0},
    };
    // The rows depend on each other. EM_SETSEL selects "abc"; while read-only, WM_CUT leaves all 5
    // characters; once writable it leaves 2, the break and d, and the undo brings back 5. Moving
    // or removing a row changes what the later ones start from.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        EXPECT_EQ(Riche->Perform(c.Message, c.W, c.L), c.Resultat);
        if (c.Lu) {
            EXPECT_EQ(c.Lu(Riche), c.Attendu);
        }
    }
}

TEST_F(TEditionRicheTest, AMessageTheWindowLeavesUnansweredStillMakesItsEditor) {
    // The Qt editor is made on first need, and the fixture's SetUp must not have caused that
    // already, or the test would prove nothing.
    ASSERT_FALSE(Riche->WidgetAllocated());
    constexpr uint32_t EM_EMPTYUNDOBUFFER = 0x00CD;
    // The answer is 0, as for a message nobody handles, yet the editor must exist afterwards.
    EXPECT_EQ(Riche->Perform(EM_EMPTYUNDOBUFFER, 0, 0), 0);
    EXPECT_TRUE(Riche->WidgetAllocated());
}

// A callback that records what it is asked and answers as told.
class TRappelEssai : public TInterfacedObject, public virtual IRichEditOleCallback {
public:
    // Both bases declare the three reference-counting methods. Overriding them here sends calls
    // made through either base to the one count in TInterfacedObject.
    HRESULT QueryInterface(const TGUID& AIID, void** AObj) override {
        return TInterfacedObject::QueryInterface(AIID, AObj);
    }
    int32_t _AddRef() override { return TInterfacedObject::_AddRef(); }
    int32_t _Release() override { return TInterfacedObject::_Release(); }
    HRESULT GetNewStorage(void**) override { return E_NOTIMPL; }
    HRESULT GetInPlaceContext(void**, void**, void*) override { return E_NOTIMPL; }
    HRESULT ShowContainerUI(bool) override { return E_NOTIMPL; }
    HRESULT QueryInsertObject(TGUID*, void*, int32_t) override { return E_NOTIMPL; }
    HRESULT DeleteObject(void*) override { return E_NOTIMPL; }
    // Asked before text goes in by paste or drop. It notes the reason, checks that the insertion
    // is really about to happen and is offered as Unicode text, then gives the answer the test
    // chose: S_OK lets the control insert, S_FALSE stops it.
    HRESULT QueryAcceptData(void*, uint32_t* AFormat, uint32_t AReco, bool AReally,
                            void*) override {
        Demandes.push_back(AReco);
        EXPECT_TRUE(AReally);
        EXPECT_EQ(*AFormat, CF_UNICODETEXT);
        return Reponse;
    }
    HRESULT ContextSensitiveHelp(bool) override { return E_NOTIMPL; }
    HRESULT GetClipboardData(CHARRANGE*, uint32_t, void**) override { return E_NOTIMPL; }
    HRESULT GetDragDropEffect(bool, uint32_t, uint32_t*) override { return E_NOTIMPL; }
    HRESULT GetContextMenu(uint16_t, void*, CHARRANGE*, void**) override { return S_FALSE; }

    std::vector<uint32_t> Demandes;
    HRESULT Reponse = S_OK;
};

TEST_F(TEditionRicheTest, NoOleDocumentAndTheCallbackFiltersPastesAndDrops) {
    // Starts as a non-null value that is never dereferenced, so the null found afterwards shows
    // that the message wrote it.
    void* interface = reinterpret_cast<void*>(1);
    EXPECT_EQ(Riche->Perform(EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&interface)), 0);
    EXPECT_EQ(interface, nullptr);

    Ref<TRappelEssai> rappel(Creer<TRappelEssai>());
    // The cast to the interface comes first because LParam carries a bare address: the interface
    // part of the object may not start where the object does, and the receiver knows just the
    // interface.
    EXPECT_EQ(
        Riche->Perform(EM_SETOLECALLBACK, 0,
                       reinterpret_cast<LPARAM>(static_cast<IRichEditOleCallback*>(rappel.Get()))),
        1);
    Riche->SetText(u"ab");
    Choisir(2, 2);
    auto* mime = new QMimeData;
    mime->setText(QStringLiteral("cd"));
    QApplication::clipboard()->setMimeData(mime);
    // Accepted: the layer inserts.
    Riche->PasteFromClipboard();
    EXPECT_EQ(Riche->Text(), u"abcd");
    // Refused: nothing goes in (the callback may have inserted itself).
    rappel->Reponse = S_FALSE;
    Riche->PasteFromClipboard();
    EXPECT_EQ(Riche->Text(), u"abcd");

    // A drop refused before Qt acts: the text stays whole.
    QMimeData depose;
    depose.setText(QStringLiteral("zz"));
    QDropEvent depot(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, &depose, Qt::LeftButton,
                     Qt::NoModifier);
    // A drag enters before it drops, so the enter event is sent first although it is built second.
    // Both go to the viewport, where a Qt scroll area receives drops.
    QDragEnterEvent entree(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &depose, Qt::LeftButton,
                           Qt::NoModifier);
    QApplication::sendEvent(Editeur()->viewport(), &entree);
    QApplication::sendEvent(Editeur()->viewport(), &depot);
    EXPECT_EQ(Riche->Text(), u"abcd");
    // One entry for each paste, accepted or refused, and one for the drop; entering asks nothing.
    EXPECT_EQ(rappel->Demandes, (std::vector<uint32_t>{RECO_PASTE, RECO_PASTE, RECO_DROP}));

    // Unregistered: pastes go in unasked.
    Riche->Perform(EM_SETOLECALLBACK, 0, 0);
    Riche->PasteFromClipboard();
    EXPECT_EQ(Riche->Text(), u"abcdcd");
    EXPECT_EQ(rappel->Demandes.size(), 3u);
}

TEST_F(TEditionRicheTest, MarginsStayAcrossTextsAndInsertTogglesOverwrite) {
    Riche->Perform(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, PointVersLParam(2, 3));
    EXPECT_EQ(Riche->Perform(EM_GETMARGINS, 0, 0), PointVersLParam(2, 3));
    // The text is set after the margins on purpose: they are stored in the document's root frame
    // and have to survive its content being replaced.
    Riche->SetText(u"abc");
    const QTextFrameFormat f = Editeur()->document()->rootFrame()->frameFormat();
    EXPECT_EQ(f.leftMargin(), 2);
    EXPECT_EQ(f.rightMargin(), 3);
    // Margins are a format change to the Qt document, but must not make the control report its
    // text as modified.
    EXPECT_FALSE(Riche->Modified());

    // Overwriting inside the line does not lengthen the text, so MaxLength lets it through.
    Montrer();
    // The limit equals the length of "abc", so any keystroke that lengthens the text is refused.
    Riche->SetMaxLength(3);
    Choisir(1, 1);
    QTest::keyClick(Editeur(), Qt::Key_Insert);
    EXPECT_TRUE(Editeur()->overwriteMode());
    QTest::keyClicks(Editeur(), "x");
    EXPECT_EQ(Riche->Text(), u"axc");
    // y overwrites c, the last character, and the length stays 3. z then has nothing to overwrite,
    // would make 4 characters, and is refused.
    QTest::keyClicks(Editeur(), "yz");
    EXPECT_EQ(Riche->Text(), u"axy");
    QTest::keyClick(Editeur(), Qt::Key_Insert);
    EXPECT_FALSE(Editeur()->overwriteMode());
}

TEST_F(TEditionRicheTest, MaxLengthNeverCutsAPastedSurrogatePair) {
    Riche->SetMaxLength(4);
    Riche->SetText(u"abc");
    Choisir(3, 3);
    auto* mime = new QMimeData;
    // Three UTF-16 units in all, the pair and the z. With "abc" in place the limit of 4 leaves
    // one, which would hold half a pair. The z, which would fit alone, is not taken in its stead:
    // the paste is cut at the end, with no skipping.
    mime->setText(QString::fromUtf8("\xF0\x9F\x98\x80z")); // U+1F600: two units
    QApplication::clipboard()->setMimeData(mime);
    Riche->PasteFromClipboard();
    // One unit of room: the pair is left out whole.
    EXPECT_EQ(Riche->Text(), u"abc");
}

TEST_F(TEditionRicheTest, AClickOnAnAddressRaisesOnLinkClick) {
    Riche->SetWordWrap(false);
    Riche->SetEnableURLs(true);
    Montrer();
    Riche->SetText(u"voir https://exemple.fr/page ici");
    String lien;
    Riche->OnLinkClick = [&](TCustomRichEdit*, const String& U, TMouseButton) { lien = U; };
    POINTL p;
    // "voir " fills 0 to 4 and the address starts at 5, so position 10 is inside it.
    Riche->Perform(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&p), 10);
    // The message gives coordinates in the editor, while the click goes to its viewport, hence the
    // mapping. The few added pixels move the point from the character's corner into the character.
    const QPoint v = Editeur()->viewport()->mapFrom(Editeur(), QPoint(p.x + 2, p.y + 3));
    QTest::mouseClick(Editeur()->viewport(), Qt::LeftButton, Qt::NoModifier, v);
    EXPECT_EQ(lien, u"https://exemple.fr/page");
    // Emptied so that the second click, on position 1 inside "voir", is judged on its own result.
    lien.clear();
    Riche->Perform(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&p), 1);
    QTest::mouseClick(Editeur()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      Editeur()->viewport()->mapFrom(Editeur(), QPoint(p.x + 2, p.y + 3)));
    EXPECT_TRUE(lien.empty());
}

TEST_F(TEditionRicheTest, ARightClickOnTheTextReachesTheControl) {
    Montrer();
    Riche->SetText(u"texte");
    int droits = 0;
    Riche->OnMouseUp = [&](TObject*, TMouseButton B, TShiftState, int32_t, int32_t) {
        if (B == mbRight) ++droits;
    };
    // Qt delivers the click to the viewport and also uses the right button for context menus; the
    // control must still get its OnMouseUp, and just once.
    QTest::mouseClick(Editeur()->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(droits, 1);
}

} // namespace
