// The list box and the combo box over Qt's widgets: items changed through the messages a
// derived class sees, the user's clicks and keys (Qt's test input) raising the class
// library's events in its order, owner drawing through our canvas with the item states, and
// the dropped list seen by the platform query.

#include "platform/vcl/ListesDeroulantes.h"
#include "platform/vcl/ZonesListe.h"

#include "platform/rtl/Chaines.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace {

using TJournal = std::vector<std::string>;

// Texts are compared as UTF-8 so that journals and expected values can be written as plain
// literals.
std::string U8(const String& ATexte) {
    return plateforme::EnUtf8(ATexte);
}

// Each test gets its own shown host window, and Creer places the controls under test inside it.
// The Qt application has to exist before the first widget, which is why SetUp starts with it.
class Listes : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        FHote = std::make_unique<TWinControl>(nullptr);
        FHote->SetBounds(0, 0, 400, 300);
        FHote->Widget()->show();
        // The tests send clicks, move the focus and read geometry, which need a window that is
        // really on screen. A fatal failure here makes the test framework skip the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FHote->Widget()));
    }
    void TearDown() override { FHote.reset(); }

    // The control gets a null owner and is tied to the host through SetParent alone; the tests use
    // the returned pointer without deleting it.
    template <class T>
    T* Creer(int32_t AX, int32_t AY, int32_t AL, int32_t AH) {
        auto* c = new T(nullptr);
        c->SetBounds(AX, AY, AL, AH);
        c->SetParent(FHote.get());
        return c;
    }

    std::unique_ptr<TWinControl> FHote;
};

// A list box that logs the LB_ messages its Items send, as the Parts' descendants see them.
class TListeJournal : public TListBox {
public:
    using TListBox::TListBox;
    TJournal Journal;

protected:
    // The message is logged before the inherited handler runs, so the journal follows the order of
    // arrival. The inherited call must stay, since it is what carries the change out.
    void WndProc(TMessage& AMessage) override {
        if (AMessage.Msg == LB_ADDSTRING || AMessage.Msg == LB_INSERTSTRING ||
            AMessage.Msg == LB_DELETESTRING || AMessage.Msg == LB_RESETCONTENT)
            Journal.push_back(std::to_string(AMessage.Msg));
        TListBox::WndProc(AMessage);
    }
};

TEST_F(Listes, ListBoxItemsGoThroughTheMessagesAndKeepTheirOrderAndObjects) {
    auto* liste = Creer<TListeJournal>(10, 10, 150, 120);
    TStringList marque;
    liste->Items()->Add(u"b");
    liste->Items()->AddObject(u"c", &marque);
    liste->Items()->Insert(0, u"a");
    // The list goes b, then b c, then a b c, and deleting index 1 leaves a c. The object added
    // with c must follow it from index 1 to 2 and back to 1.
    liste->Items()->Delete(1);
    EXPECT_EQ(liste->Journal,
              (TJournal{std::to_string(LB_ADDSTRING), std::to_string(LB_ADDSTRING),
                        std::to_string(LB_INSERTSTRING), std::to_string(LB_DELETESTRING)}));
    ASSERT_EQ(liste->Count(), 2);
    EXPECT_EQ(U8(liste->Items()->Text()), "a\r\nc\r\n");
    EXPECT_EQ(liste->Items()->Objects(1), &marque);
    EXPECT_EQ(liste->Perform(LB_GETCOUNT, 0, 0), 2);
    // With two items the valid indexes are 0 and 1, so 2 is the first one that must throw.
    EXPECT_THROW(liste->Items()->Strings(2), EListError);

    // Sorted: later additions take their place, the case ignored.
    liste->Items()->Clear();
    liste->SetSorted(true);
    // Added out of order and with one capital: a comparison by character code would also put
    // Abricot first, but the searches below show the case being ignored as well.
    for (const char16_t* s : {u"poire", u"Abricot", u"mangue", u"banane"})
        liste->Items()->Add(s);
    EXPECT_EQ(U8(liste->Items()->CommaText()), "Abricot,banane,mangue,poire");
    // A start of -1 searches from the top. The exact search needs the whole text, whatever its
    // case, and finds mangue at 2; the other accepts a prefix, so "ban" finds banane at 1.
    EXPECT_EQ(liste->Perform(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                             reinterpret_cast<LPARAM>(u"MANGUE")),
              2);
    EXPECT_EQ(
        liste->Perform(LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"ban")),
        1);
}

TEST_F(Listes, ListBoxClicksAndKeysSelectAndRaiseOnClickButTheProgramDoesNot) {
    auto* liste = Creer<TListBox>(10, 10, 150, 120);
    // A fixed item height makes the geometry predictable: item 2 starts at 2 * 20 = 40, and the
    // click 5 pixels lower falls inside it.
    liste->SetStyle(lbOwnerDrawFixed);
    liste->SetItemHeight(20);
    for (const char16_t* s : {u"un", u"deux", u"trois", u"quatre"})
        liste->Items()->Add(s);
    int clics = 0;
    liste->OnClick = [&](TObject*) { ++clics; };
    // A choice made by the program moves the index but must not raise OnClick, unlike the mouse
    // and the keys below.
    liste->SetItemIndex(1);
    EXPECT_EQ(liste->ItemIndex(), 1);
    EXPECT_EQ(clics, 0);

    QWidget* vue = liste->Liste()->viewport();
    const TRect r2 = liste->ItemRect(2);
    EXPECT_EQ(r2.Top, 40);
    EXPECT_EQ(r2.Height(), 20);
    QTest::mouseClick(vue, Qt::LeftButton, {}, QPoint(r2.Left + 5, r2.Top + 5));
    EXPECT_EQ(liste->ItemIndex(), 2);
    EXPECT_EQ(clics, 1);

    liste->Liste()->setFocus();
    // Down moves from item 2 to item 3 and counts as a click, so the counter goes from 1 to 2.
    QTest::keyClick(liste->Liste(), Qt::Key_Down);
    EXPECT_EQ(liste->ItemIndex(), 3);
    EXPECT_EQ(clics, 2);

    // A key that KeyDown takes does not reach Qt's list.
    liste->OnKeyDown = [](TObject*, uint16_t& AKey, TShiftState) {
        // Setting the key to 0 through the reference is how a handler consumes it. Were it passed
        // on, Up would move the choice back to 2 and raise a third click.
        if (AKey == VK_UP) AKey = 0;
    };
    QTest::keyClick(liste->Liste(), Qt::Key_Up);
    EXPECT_EQ(liste->ItemIndex(), 3);
    EXPECT_EQ(clics, 2);

    // -1 removes the choice, again without an event.
    liste->SetItemIndex(-1);
    EXPECT_EQ(liste->ItemIndex(), -1);
    EXPECT_EQ(clics, 2);
}

TEST_F(Listes, ListBoxDoubleClickOnAnItemRaisesOnDblClickOnce) {
    auto* liste = Creer<TListBox>(10, 10, 150, 120);
    liste->SetStyle(lbOwnerDrawFixed);
    liste->SetItemHeight(20);
    liste->Items()->Add(u"un");
    int doubles = 0;
    liste->OnDblClick = [&](TObject*) { ++doubles; };
    QWidget* vue = liste->Liste()->viewport();
    // Below the items: no item, no notification.
    QTest::mouseClick(vue, Qt::LeftButton, {}, QPoint(5, 60));
    // The single item covers y from 0 to 19, so y = 60 is empty space.
    QTest::mouseDClick(vue, Qt::LeftButton, {}, QPoint(5, 60));
    EXPECT_EQ(doubles, 0);
    QTest::mouseClick(vue, Qt::LeftButton, {}, QPoint(5, 5));
    // The simple click before it and the double click together must raise the event once, not once
    // for each press.
    QTest::mouseDClick(vue, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(doubles, 1);
}

TEST_F(Listes, ListBoxItemAtPosAndItemRectAgree) {
    auto* liste = Creer<TListBox>(10, 10, 150, 120);
    liste->SetStyle(lbOwnerDrawFixed);
    liste->SetItemHeight(16);
    for (int i = 0; i < 3; ++i)
        liste->Items()->Add(u"ligne");
    struct TCas {
        TPoint Point;
        bool Existant;
        int32_t Attendu;
    };
    // Three rows of 16 pixels cover 0 to 15, 16 to 31 and 32 to 47, so both sides of a border are
    // tried. From 48 down there is no item: the answer is -1 when an existing item is required,
    // otherwise the item count, 3, however far below the point lies.
    const TCas cas[] = {
        {{5, 0}, true, 0},   {{5, 15}, true, 0},  {{5, 16}, true, 1},   {{5, 47}, true, 2},
        {{5, 48}, true, -1}, {{5, 48}, false, 3}, {{5, 100}, false, 3},
    };
    for (const auto& c : cas)
        EXPECT_EQ(liste->ItemAtPos(c.Point, c.Existant), c.Attendu)
            << c.Point.X << "," << c.Point.Y << " " << c.Existant;
    // The place under the last item, where the next one would go.
    const TRect apres = liste->ItemRect(3);
    EXPECT_EQ(apres.Top, 48);
    EXPECT_EQ(apres.Height(), 16);
    // Only the place right after the last item has a rectangle; an index further on gives an empty
    // one.
    EXPECT_TRUE(liste->ItemRect(7).IsEmpty());
}

TEST_F(Listes, ListBoxMultiSelectKeepsSeveralItems) {
    auto* liste = Creer<TListBox>(10, 10, 150, 120);
    liste->SetMultiSelect(true);
    // With the extended selection off, a plain click toggles its item. With it on, a plain click
    // would replace the selection.
    liste->SetExtendedSelect(false);
    for (const char16_t* s : {u"a", u"b", u"c", u"d"})
        liste->Items()->Add(s);
    liste->SetSelected(0, true);
    liste->SetSelected(2, true);
    EXPECT_EQ(liste->SelCount(), 2);
    EXPECT_TRUE(liste->Selected(2));
    EXPECT_FALSE(liste->Selected(1));
    // A click toggles one item without dropping the others.
    const TRect r3 = liste->ItemRect(3);
    QTest::mouseClick(liste->Liste()->viewport(), Qt::LeftButton, {},
                      QPoint(r3.Left + 3, r3.Top + 2));
    // Items 0 and 2 were selected by the program and the click adds 3, which makes three.
    EXPECT_EQ(liste->SelCount(), 3);
    liste->ClearSelection();
    EXPECT_EQ(liste->SelCount(), 0);
    // An index past the end throws instead of reading as not selected.
    EXPECT_THROW(liste->Selected(9), EListError);
}

TEST_F(Listes, ListBoxOwnerDrawnItemsArePaintedThroughOurCanvasWithTheirStates) {
    auto* liste = Creer<TListBox>(10, 10, 150, 120);
    liste->SetStyle(lbOwnerDrawVariable);
    for (const char16_t* s : {u"a", u"b", u"c"})
        liste->Items()->Add(s);
    // The heights are 10, 20 and 30, which puts the tops at 0, 10 and 30. The handler is set after
    // the items were added, so the layout has to be redone before painting.
    liste->OnMeasureItem = [](TWinControl*, int32_t AIndex, int32_t& AHauteur) {
        AHauteur = 10 + 10 * AIndex;
    };
    struct TDessin {
        int32_t Index;
        TRect Rect;
        bool Choisi;
        TColor Fond;
    };
    std::vector<TDessin> dessins;
    liste->OnDrawItem = [&](TWinControl* AControle, int32_t AIndex, const TRect& ARect,
                            TOwnerDrawState AEtat) {
        auto* l = static_cast<TListBox*>(AControle);
        // The brush colour is noted before the handler paints, because it shows what the control
        // prepared on the canvas for this item's state.
        dessins.push_back(
            {AIndex, ARect, AEtat.Contient(odSelected), l->Canvas()->Brush()->Color()});
        l->Canvas()->FillRect(ARect);
    };
    liste->SetItemIndex(1);
    // Laying out and grabbing at once makes the measuring and drawing happen here, without waiting
    // for a paint event.
    liste->Liste()->doItemsLayout();
    liste->Liste()->viewport()->grab();
    ASSERT_GE(dessins.size(), 3u);
    // An item may be drawn more than once, so the last drawing of each index is the one kept.
    std::vector<TDessin> parIndex(3);
    for (const auto& d : dessins)
        if (d.Index >= 0 && d.Index < 3) parIndex[d.Index] = d;
    EXPECT_EQ(parIndex[0].Rect.Top, 0);
    EXPECT_EQ(parIndex[0].Rect.Height(), 10);
    EXPECT_EQ(parIndex[1].Rect.Top, 10);
    EXPECT_EQ(parIndex[1].Rect.Height(), 20);
    EXPECT_EQ(parIndex[2].Rect.Top, 30);
    EXPECT_TRUE(parIndex[1].Choisi);
    EXPECT_EQ(parIndex[1].Fond, clHighlight);
    EXPECT_FALSE(parIndex[0].Choisi);
    EXPECT_EQ(parIndex[0].Fond, liste->Color());
}

// A combo box that logs its CB_ messages and its list's adjustment.
class TComboJournal : public TComboBox {
public:
    using TComboBox::TComboBox;
    TJournal Journal;

protected:
    void WndProc(TMessage& AMessage) override {
        if (AMessage.Msg == CB_ADDSTRING) Journal.push_back("add");
        if (AMessage.Msg == CB_SETCURSEL) Journal.push_back("setcursel");
        TComboBox::WndProc(AMessage);
    }
    // Logged so that a test can see that the adjustment runs when the list is dropped, and how
    // many times.
    void AdjustDropDown() override {
        Journal.push_back("adjust");
        TComboBox::AdjustDropDown();
    }
};

TEST_F(Listes, ComboBoxListOnlyChoosesByProgramWithoutEventsAndByKeysWithThem) {
    auto* boite = Creer<TComboJournal>(10, 10, 150, 22);
    boite->SetStyle(csDropDownList);
    for (const char16_t* s : {u"rouge", u"vert", u"bleu"})
        boite->Items()->Add(s);
    EXPECT_EQ(boite->ItemIndex(), -1);
    EXPECT_TRUE(boite->Text().empty());
    TJournal evenements;
    boite->OnChange = [&](TObject*) { evenements.push_back("change " + U8(boite->Text())); };
    boite->OnClick = [&](TObject*) { evenements.push_back("click"); };
    // The program's choice goes through CB_SETCURSEL, which the journal shows once after the three
    // additions, yet neither OnClick nor OnChange follows.
    boite->SetItemIndex(1);
    EXPECT_EQ(U8(boite->Text()), "vert");
    EXPECT_TRUE(evenements.empty());
    EXPECT_EQ(boite->Journal, (TJournal{"add", "add", "add", "setcursel"}));

    boite->Combo()->setFocus();
    QTest::keyClick(boite->Combo(), Qt::Key_Down);
    EXPECT_EQ(boite->ItemIndex(), 2);
    // The order matters: OnClick comes first, and OnChange already sees the new text.
    EXPECT_EQ(evenements, (TJournal{"click", "change bleu"}));

    // With OnSelect, the choice raises it instead of OnChange.
    evenements.clear();
    // OnChange is still assigned here, so its absence from the journal shows that OnSelect takes
    // its place.
    boite->OnSelect = [&](TObject*) { evenements.push_back("select " + U8(boite->Text())); };
    QTest::keyClick(boite->Combo(), Qt::Key_Up);
    EXPECT_EQ(evenements, (TJournal{"click", "select vert"}));

    // In this style the text can only be that of an item: ROUGE matches rouge without regard to
    // case, while violet matches nothing and leaves the choice as it was.
    boite->SetText(u"ROUGE");
    EXPECT_EQ(boite->ItemIndex(), 0);
    boite->SetText(u"violet");
    EXPECT_EQ(boite->ItemIndex(), 0);
    // Deleting the chosen item leaves no choice; the selection does not slide to vert, which now
    // has index 0.
    boite->Items()->Delete(0);
    EXPECT_EQ(boite->ItemIndex(), -1);
    EXPECT_TRUE(boite->Text().empty());
}

TEST_F(Listes, ComboBoxDroppedListRaisesItsEventsAndAClickChoosesAfterItCloses) {
    auto* boite = Creer<TComboJournal>(10, 10, 150, 22);
    boite->SetStyle(csDropDownList);
    for (const char16_t* s : {u"un", u"deux", u"trois"})
        boite->Items()->Add(s);
    // The three additions are dropped from the journal so that it holds only what opening the list
    // causes.
    boite->Journal.clear();
    TJournal evenements;
    boite->OnDropDown = [&](TObject*) { evenements.push_back("dropdown"); };
    boite->OnCloseUp = [&](TObject*) {
        // The query is made inside the handler, and the 0 expected below means that the list
        // already counts as closed when OnCloseUp runs.
        evenements.push_back("closeup " + std::to_string(plateforme::UneListeDerouleeOuverte()));
    };
    boite->OnSelect = [&](TObject*) { evenements.push_back("select " + U8(boite->Text())); };
    EXPECT_FALSE(plateforme::UneListeDerouleeOuverte());

    boite->SetDroppedDown(true);
    EXPECT_TRUE(boite->DroppedDown());
    EXPECT_EQ(boite->Perform(CB_GETDROPPEDSTATE, 0, 0), 1);
    EXPECT_TRUE(plateforme::UneListeDerouleeOuverte());
    EXPECT_EQ(boite->Journal, (TJournal{"adjust"}));
    EXPECT_EQ(evenements, (TJournal{"dropdown"}));

    QAbstractItemView* vue = boite->Combo()->view();
    // The dropped list is a window of its own, so it must be exposed before its rows can be
    // measured and clicked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vue->window()));
    const QRect r = vue->visualRect(vue->model()->index(2, 0));
    // The pointer is brought over the row before the press, as a user's would be.
    QTest::mouseMove(vue->viewport(), r.center());
    QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_FALSE(boite->DroppedDown());
    EXPECT_FALSE(plateforme::UneListeDerouleeOuverte());
    EXPECT_EQ(boite->ItemIndex(), 2);
    // The list closes before the choice is announced, so an OnSelect handler runs with no list
    // open.
    EXPECT_EQ(evenements, (TJournal{"dropdown", "closeup 0", "select trois"}));

    // Closed by the program: the close-up, no choice.
    evenements.clear();
    boite->SetDroppedDown(true);
    boite->SetDroppedDown(false);
    EXPECT_EQ(evenements, (TJournal{"dropdown", "closeup 0"}));
}

TEST_F(Listes, ComboBoxWithAnEditTakesTypedTextAndRaisesOnChange) {
    auto* boite = Creer<TComboBox>(10, 10, 150, 22);
    boite->SetStyle(csDropDown);
    boite->Items()->Add(u"Paris");
    boite->SetMaxLength(5);
    TJournal changes;
    boite->OnChange = [&](TObject*) { changes.push_back(U8(boite->Text())); };
    QLineEdit* ligne = boite->Combo()->lineEdit();
    ASSERT_NE(ligne, nullptr);
    ligne->setFocus();
    // Eight keys are typed but the limit is 5: the last three are refused and raise nothing, hence
    // "Lyonn" and exactly five changes, one per accepted letter.
    QTest::keyClicks(ligne, "Lyonnais");
    EXPECT_EQ(U8(boite->Text()), "Lyonn");
    EXPECT_EQ(changes.back(), "Lyonn");
    EXPECT_EQ(changes.size(), 5u);
    // Typed text that matches no item leaves the index at -1.
    EXPECT_EQ(boite->ItemIndex(), -1);

    changes.clear();
    boite->SetText(u"Nice");
    EXPECT_EQ(U8(boite->Text()), "Nice");
    EXPECT_TRUE(changes.empty());
    // Choosing an item by program replaces the text in the edit, here Nice by Paris.
    boite->SetItemIndex(0);
    EXPECT_EQ(U8(boite->Text()), "Paris");
}

TEST_F(Listes, ComboBoxOwnerDrawnPaintsTheClosedBoxAndTheItemsThroughOurCanvas) {
    auto* boite = Creer<TComboBox>(10, 10, 150, 24);
    boite->SetStyle(csOwnerDrawFixed);
    boite->SetItemHeight(18);
    for (const char16_t* s : {u"a", u"b", u"c"})
        boite->Items()->Add(s);
    boite->SetItemIndex(1);
    struct TDessin {
        int32_t Index;
        TRect Rect;
        TOwnerDrawState Etat;
    };
    std::vector<TDessin> dessins;
    boite->OnDrawItem = [&](TWinControl*, int32_t AIndex, const TRect& ARect,
                            TOwnerDrawState AEtat) {
        dessins.push_back({AIndex, ARect, AEtat});
    };
    // Grabbing the combo box paints its closed part at once, which must call OnDrawItem for the
    // chosen item with odComboBoxEdit, the state that tells it from a row of the list.
    boite->Combo()->grab();
    ASSERT_FALSE(dessins.empty());
    EXPECT_EQ(dessins.back().Index, 1);
    EXPECT_TRUE(dessins.back().Etat.Contient(odComboBoxEdit));
    EXPECT_GT(dessins.back().Rect.Width(), 0);

    dessins.clear();
    boite->SetDroppedDown(true);
    QAbstractItemView* vue = boite->Combo()->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vue->window()));
    vue->viewport()->grab();
    boite->SetDroppedDown(false);
    // -1 marks a row that was never drawn, so a missing row fails the comparison just as a wrong
    // height does.
    std::vector<int32_t> hauteurs(3, -1);
    // The closed box may repaint meanwhile; the list's items are those without the edit state.
    for (const auto& d : dessins)
        if (!d.Etat.Contient(odComboBoxEdit) && d.Index >= 0 && d.Index < 3)
            hauteurs[d.Index] = d.Rect.Height();
    EXPECT_EQ(hauteurs, (std::vector<int32_t>{18, 18, 18}));
}

} // namespace
