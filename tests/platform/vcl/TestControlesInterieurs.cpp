// Controls whose Qt widget is made of inner widgets (a scroll area's viewport, the line edit
// of an editable combo box or of a spin box): what Qt's test input does on the inner widget
// reaches the control as its messages, once, and a key our dispatch takes is withheld.

#include "platform/rtl/Chaines.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/EditionRiche.h"
#include "platform/vcl/ListesDeroulantes.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/SaisieSpin.h"
#include "platform/vcl/Saisies.h"
#include "platform/vcl/ZonesListe.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

#include <memory>
#include <string>
#include <vector>

namespace {

struct TCasInterieur {
    const char* Nom;
    TWinControl* (*Creer)(TWinControl* AParent);
    QWidget* (*Interieur)(TWinControl* AControle);
    // The text Qt's widget shows; null for a control nothing is typed into.
    QString (*Texte)(TWinControl* AControle);
};

template <class T>
T* Enfant(TWinControl* AParent) {
    auto* c = new T(AParent);
    c->SetParent(AParent);
    c->SetBounds(20, 30, 160, 90);
    return c;
}

QWidget* Vue(TWinControl* AControle) {
    return static_cast<QAbstractScrollArea*>(AControle->Widget())->viewport();
}

QLineEdit* LigneDe(TWinControl* AControle) {
    return AControle->Widget()->findChild<QLineEdit*>();
}

const TCasInterieur gCas[] = {
    {"list box", [](TWinControl* P) -> TWinControl* { return Enfant<TListBox>(P); }, Vue, nullptr},
    {"memo", [](TWinControl* P) -> TWinControl* { return Enfant<TMemo>(P); }, Vue,
     [](TWinControl* C) { return static_cast<QPlainTextEdit*>(C->Widget())->toPlainText(); }},
    {"rich edit", [](TWinControl* P) -> TWinControl* { return Enfant<TRichEdit>(P); }, Vue,
     [](TWinControl* C) { return static_cast<QTextEdit*>(C->Widget())->toPlainText(); }},
    {"combo box",
     [](TWinControl* P) -> TWinControl* {
         auto* c = Enfant<TComboBox>(P);
         c->SetStyle(csDropDown);
         return c;
     },
     [](TWinControl* C) -> QWidget* { return static_cast<QComboBox*>(C->Widget())->lineEdit(); },
     [](TWinControl* C) { return static_cast<QComboBox*>(C->Widget())->lineEdit()->text(); }},
    {"spin edit",
     [](TWinControl* P) -> TWinControl* {
         auto* c = Enfant<TSpinEdit>(P);
         c->SetMaxValue(100000);
         return c;
     },
     [](TWinControl* C) -> QWidget* { return LigneDe(C); },
     [](TWinControl* C) { return LigneDe(C)->text(); }},
};

class ControlesInterieurs : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        FHote = std::make_unique<TWinControl>(nullptr);
        FHote->SetBounds(0, 0, 400, 300);
        FHote->Widget()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FHote->Widget()));
    }
    void TearDown() override { FHote.reset(); }

    std::unique_ptr<TWinControl> FHote;
};

struct TClic {
    TMouseButton Bouton;
    TPoint Point;
};

// A click on the inner widget is the control's button-down, once, at the point in the
// control's client area; the inner widget still acts on it (it takes the focus).
TEST_F(ControlesInterieurs, AClickOnTheInnerWidgetIsTheControlsButtonDownInClientPoints) {
    for (const auto& cas : gCas) {
        SCOPED_TRACE(cas.Nom);
        TWinControl* controle = cas.Creer(FHote.get());
        QWidget* interieur = cas.Interieur(controle);
        ASSERT_NE(interieur, nullptr);
        ASSERT_NE(interieur, controle->Widget());
        std::vector<TClic> clics;
        controle->OnMouseDown = [&](TObject*, TMouseButton B, TShiftState, int32_t X, int32_t Y) {
            clics.push_back({B, {X, Y}});
        };
        const QPoint ici(9, 6);
        QTest::mouseClick(interieur, Qt::LeftButton, {}, ici);
        const QPoint dansPair = interieur->mapTo(controle->Widget(), ici);
        const TRect encart = controle->Encart();
        ASSERT_EQ(clics.size(), 1u);
        EXPECT_EQ(clics[0].Bouton, mbLeft);
        EXPECT_EQ(clics[0].Point.X, dansPair.x() - encart.Left);
        EXPECT_EQ(clics[0].Point.Y, dansPair.y() - encart.Top);
        EXPECT_TRUE(controle->Focused());
        delete controle;
    }
}

// A context menu asked on the inner widget reaches the control once even when the inner
// widget ignores it and Qt hands it on to the outer one; taken, it is withheld from Qt.
TEST_F(ControlesInterieurs, AContextMenuOnTheInnerWidgetIsTheControlsOnce) {
    for (const auto& cas : gCas) {
        for (const bool prendre : {true, false}) {
            SCOPED_TRACE(std::string(cas.Nom) + (prendre ? " taken" : " left"));
            TWinControl* controle = cas.Creer(FHote.get());
            QWidget* interieur = cas.Interieur(controle);
            int menus = 0;
            TPoint lieu;
            controle->OnContextPopup = [&](TObject*, TPoint APoint, bool& AHandled) {
                ++menus;
                lieu = APoint;
                AHandled = prendre;
            };
            const QPoint ici(5, 4);
            QContextMenuEvent e(QContextMenuEvent::Mouse, ici, interieur->mapToGlobal(ici));
            QApplication::sendEvent(interieur, &e);
            EXPECT_EQ(menus, 1);
            const QPoint dansPair = interieur->mapTo(controle->Widget(), ici);
            EXPECT_EQ(lieu.X, dansPair.x() - controle->Encart().Left);
            EXPECT_EQ(lieu.Y, dansPair.y() - controle->Encart().Top);
            // Taken by the handler: Qt's widget shows no menu of its own.
            if (prendre) {
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            }
            while (QWidget* menu = QApplication::activePopupWidget())
                menu->close();
            delete controle;
        }
    }
}

// Keys typed where Qt's focus is once the control has it: KeyDown and KeyPress once each and
// the character typed; a character KeyPress clears and a key KeyDown clears never reach Qt's
// widget.
TEST_F(ControlesInterieurs, KeysReachOurHandlersOnceAndATakenKeyIsNotTyped) {
    for (const auto& cas : gCas) {
        if (cas.Texte == nullptr) continue;
        SCOPED_TRACE(cas.Nom);
        TWinControl* controle = cas.Creer(FHote.get());
        controle->SetFocus();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        ASSERT_TRUE(focus == controle->Widget() || controle->Widget()->isAncestorOf(focus));
        std::vector<uint16_t> bas;
        std::vector<Char> frappes;
        bool effacerSuppr = false;
        Char refuse = 0;
        controle->OnKeyDown = [&](TObject*, uint16_t& AKey, TShiftState) {
            bas.push_back(AKey);
            if (effacerSuppr && AKey == VK_DELETE) AKey = 0;
        };
        controle->OnKeyPress = [&](TObject*, Char& AKey) {
            frappes.push_back(AKey);
            if (AKey == refuse) AKey = 0;
        };

        QTest::keyClick(focus, Qt::Key_7, Qt::NoModifier);
        EXPECT_EQ(bas, std::vector<uint16_t>{'7'});
        EXPECT_EQ(frappes, std::vector<Char>{u'7'});
        EXPECT_TRUE(cas.Texte(controle).contains(u'7')) << cas.Texte(controle).toStdString();

        refuse = u'8';
        frappes.clear();
        QTest::keyClick(focus, Qt::Key_8, Qt::NoModifier);
        EXPECT_EQ(frappes, std::vector<Char>{u'8'});
        EXPECT_FALSE(cas.Texte(controle).contains(u'8')) << cas.Texte(controle).toStdString();

        // Everything selected, Delete taken by KeyDown: the text stays; given, it goes.
        const QString avant = cas.Texte(controle);
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        effacerSuppr = true;
        bas.clear();
        QTest::keyClick(focus, Qt::Key_Delete);
        EXPECT_EQ(bas, std::vector<uint16_t>{VK_DELETE});
        EXPECT_EQ(cas.Texte(controle), avant);
        effacerSuppr = false;
        QTest::keyClick(focus, Qt::Key_Delete);
        EXPECT_NE(cas.Texte(controle), avant);
        delete controle;
    }
}

// A key the editable combo box's line edit ignores is the box's own (Down chooses the next
// item), translated once; taken by KeyDown, the box does not act on it either.
TEST_F(ControlesInterieurs, AKeyTheComboLineEditIgnoresIsActedOnByTheBoxUntranslated) {
    auto* combo = Enfant<TComboBox>(FHote.get());
    combo->SetStyle(csDropDown);
    for (const char16_t* s : {u"un", u"deux", u"trois"})
        combo->Items()->Add(s);
    combo->SetItemIndex(0);
    combo->SetFocus();
    QWidget* focus = QApplication::focusWidget();
    int bas = 0;
    bool prendre = false;
    combo->OnKeyDown = [&](TObject*, uint16_t& AKey, TShiftState) {
        if (AKey != VK_DOWN) return;
        ++bas;
        if (prendre) AKey = 0;
    };
    QTest::keyClick(focus, Qt::Key_Down);
    EXPECT_EQ(bas, 1);
    EXPECT_EQ(combo->ItemIndex(), 1);
    prendre = true;
    QTest::keyClick(focus, Qt::Key_Down);
    EXPECT_EQ(bas, 2);
    EXPECT_EQ(combo->ItemIndex(), 1);
}

// Made editable again, the combo box's new line edit is adopted as the first one was.
TEST_F(ControlesInterieurs, AComboBoxMadeEditableAgainTranslatesItsNewLineEdit) {
    auto* combo = Enfant<TComboBox>(FHote.get());
    combo->SetStyle(csDropDown);
    combo->SetStyle(csDropDownList);
    combo->SetStyle(csDropDown);
    int clics = 0;
    combo->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { ++clics; };
    QLineEdit* ligne = static_cast<QComboBox*>(combo->Widget())->lineEdit();
    ASSERT_NE(ligne, nullptr);
    QTest::mouseClick(ligne, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(clics, 1);
    combo->SetFocus();
    QTest::keyClicks(QApplication::focusWidget(), "ab");
    EXPECT_EQ(ligne->text().toStdString(), "ab");
}

} // namespace
