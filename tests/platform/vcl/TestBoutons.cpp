// Push buttons, check boxes and radio buttons over Qt's buttons, driven by Qt's test input:
// a click is the control's BN_CLICKED, the default and cancel buttons answer Enter and
// Escape, the accelerator clicks, a check box steps through its states, a radio button
// unchecks its siblings only and the arrow keys check the one they move the focus to.

#include "platform/vcl/Boutons.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/ChainesQt.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Focus.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <string>
#include <vector>

namespace {

class Boutons : public ::testing::Test {
protected:
    void SetUp() override {
        FApplication = Creer<TApplication>(nullptr);
        FFiche = Creer<TForm>(FApplication, CreateNew);
        FFiche->SetBounds(0, 0, 400, 300);
        FFiche->Show();
    }
    void TearDown() override {
        FreeAndNil(FFiche);
        FreeAndNil(FApplication);
    }

    template <class T>
    T* Nouveau(TWinControl* AParent, const String& ACaption, int32_t AX, int32_t AY) {
        auto* controle = new T(FFiche);
        controle->SetParent(AParent);
        controle->SetLeft(AX);
        controle->SetTop(AY);
        controle->SetCaption(ACaption);
        controle->Widget();
        return controle;
    }

    TApplication* FApplication = nullptr;
    TForm* FFiche = nullptr;
};

TEST_F(Boutons, UnClicDonneSonResultatALaFicheEtBMClickCliqueSaufDesactive) {
    auto* ok = Nouveau<TButton>(FFiche, u"OK", 10, 10);
    ok->SetModalResult(mrOk);
    int clics = 0;
    ok->OnClick = [&](TObject*) { ++clics; };
    EXPECT_EQ(u"OK", plateforme::DeQString(static_cast<QPushButton*>(ok->Widget())->text()));

    QTest::mouseClick(ok->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(1, clics);
    EXPECT_EQ(mrOk, FFiche->ModalResult());

    FFiche->SetModalResult(mrNone);
    ok->Perform(BM_CLICK, 0, 0);
    EXPECT_EQ(2, clics);
    ok->SetEnabled(false);
    ok->Perform(BM_CLICK, 0, 0);
    QTest::mouseClick(ok->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(2, clics);
}

// Enter clicks the focused button, or the default one while the focus is on a control that
// is not a button; Escape clicks the cancel button; the accelerator clicks its button.
TEST_F(Boutons, EntreeEchapEtAccelerateur) {
    auto* saisie = new TWinControl(FFiche);
    saisie->SetParent(FFiche);
    saisie->SetBounds(10, 10, 100, 20);
    saisie->SetTabStop(true);
    auto* ok = Nouveau<TButton>(FFiche, u"&Valider", 10, 40);
    auto* annuler = Nouveau<TButton>(FFiche, u"Annuler", 100, 40);
    auto* autre = Nouveau<TButton>(FFiche, u"A&utre", 200, 40);
    ok->SetDefault(true);
    annuler->SetCancel(true);
    std::vector<String> journal;
    for (TButton* b : {ok, annuler, autre})
        b->OnClick = [&journal](TObject* ASender) {
            journal.push_back(static_cast<TButton*>(ASender)->Caption());
        };

    saisie->SetFocus();
    ASSERT_EQ(saisie, Focus::ControleFocalise());
    EXPECT_TRUE(ok->Active());
    QTest::keyClick(saisie->Widget(), Qt::Key_Return);
    QTest::keyClick(saisie->Widget(), Qt::Key_Escape);
    EXPECT_EQ((std::vector<String>{u"&Valider", u"Annuler"}), journal);

    // The focus on another button: that one answers Enter, the default one no longer does.
    journal.clear();
    autre->SetFocus();
    EXPECT_FALSE(ok->Active());
    EXPECT_TRUE(autre->Active());
    QTest::keyClick(autre->Widget(), Qt::Key_Return);
    EXPECT_EQ((std::vector<String>{u"A&utre"}), journal);

    journal.clear();
    saisie->SetFocus();
    QTest::keyClick(saisie->Widget(), Qt::Key_V, Qt::AltModifier);
    QTest::keyClick(saisie->Widget(), Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ((std::vector<String>{u"&Valider", u"A&utre"}), journal);
}

// Each click moves the state one step; the Qt widget shows the control's state, which it
// never changes by itself.
TEST_F(Boutons, LaCaseACocherPasseParSesEtats) {
    struct TCas {
        bool Grise;
        std::vector<TCheckBoxState> Etats;
    };
    const TCas cas[] = {
        {false, {cbChecked, cbUnchecked, cbChecked}},
        {true, {cbGrayed, cbChecked, cbUnchecked, cbGrayed}},
    };
    for (const TCas& c : cas) {
        auto* boite = Nouveau<TCheckBox>(FFiche, u"Case", 10, 10);
        boite->SetAllowGrayed(c.Grise);
        int clics = 0;
        boite->OnClick = [&](TObject*) { ++clics; };
        auto* widget = static_cast<QCheckBox*>(boite->Widget());
        for (size_t i = 0; i < c.Etats.size(); ++i) {
            QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
            const TCheckBoxState attendu = c.Etats[i];
            EXPECT_EQ(attendu, boite->State()) << c.Grise << " " << i;
            EXPECT_EQ(attendu == cbChecked, boite->Checked());
            EXPECT_EQ(attendu == cbChecked  ? Qt::Checked
                      : attendu == cbGrayed ? Qt::PartiallyChecked
                                            : Qt::Unchecked,
                      widget->checkState());
            EXPECT_EQ(static_cast<LRESULT>(attendu), boite->Perform(BM_GETCHECK, 0, 0));
        }
        EXPECT_EQ(static_cast<int>(c.Etats.size()), clics);
        delete boite;
    }
}

TEST_F(Boutons, LaCaseACocherSuitLEspaceEtLeProgramme) {
    auto* boite = Nouveau<TCheckBox>(FFiche, u"Case", 10, 10);
    int clics = 0;
    boite->OnClick = [&](TObject*) { ++clics; };
    boite->SetFocus();
    QTest::keyClick(boite->Widget(), Qt::Key_Space);
    EXPECT_TRUE(boite->Checked());
    // Set by the program: the widget follows and OnClick comes, as the class library's.
    boite->SetChecked(false);
    EXPECT_EQ(Qt::Unchecked, static_cast<QCheckBox*>(boite->Widget())->checkState());
    EXPECT_EQ(2, clics);
    boite->SetChecked(false);
    EXPECT_EQ(2, clics);
    // BM_CLICK toggles as a click does.
    boite->Perform(BM_CLICK, 0, 0);
    EXPECT_EQ(cbChecked, boite->State());
}

// Radio buttons uncheck the others of their parent only; a click on a checked one changes
// nothing; TabStop follows the state.
TEST_F(Boutons, LesBoutonsRadioSExcluentParParent) {
    auto* groupe = new TWinControl(FFiche);
    groupe->SetParent(FFiche);
    groupe->SetBounds(200, 0, 150, 100);
    auto* r1 = Nouveau<TRadioButton>(FFiche, u"Un", 10, 10);
    auto* r2 = Nouveau<TRadioButton>(FFiche, u"Deux", 10, 30);
    auto* r3 = Nouveau<TRadioButton>(groupe, u"Trois", 10, 10);
    int clics = 0;
    for (TRadioButton* r : {r1, r2, r3})
        r->OnClick = [&](TObject*) { ++clics; };

    r3->SetChecked(true);
    QTest::mouseClick(r1->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(r1->Checked());
    EXPECT_TRUE(r1->TabStop());
    QTest::mouseClick(r2->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(r1->Checked());
    EXPECT_FALSE(r1->TabStop());
    EXPECT_FALSE(static_cast<QRadioButton*>(r1->Widget())->isChecked());
    EXPECT_TRUE(r2->Checked());
    EXPECT_TRUE(static_cast<QRadioButton*>(r2->Widget())->isChecked());
    EXPECT_TRUE(r3->Checked());
    EXPECT_EQ(3, clics);

    QTest::mouseClick(r2->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(r2->Checked());
    EXPECT_EQ(3, clics);

    // The keyboard: the accelerator focuses and checks; Space checks the focused one.
    r1->SetCaption(u"&Un");
    r2->SetFocus();
    QTest::keyClick(r2->Widget(), Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(r1, Focus::ControleFocalise());
    EXPECT_TRUE(r1->Checked());
    EXPECT_FALSE(r2->Checked());
    r2->SetFocus();
    QTest::keyClick(r2->Widget(), Qt::Key_Space);
    EXPECT_TRUE(r2->Checked());
    EXPECT_FALSE(r1->Checked());
}

// The arrows move the focus among the siblings and check the radio button they land on,
// with one click; another control in the way only takes the focus.
TEST_F(Boutons, LesFlechesCochentLeBoutonRadioAtteint) {
    auto* groupe = new TWinControl(FFiche);
    groupe->SetParent(FFiche);
    groupe->SetBounds(0, 0, 200, 150);
    auto* r1 = Nouveau<TRadioButton>(groupe, u"Un", 10, 10);
    auto* r2 = Nouveau<TRadioButton>(groupe, u"Deux", 10, 30);
    auto* r3 = Nouveau<TRadioButton>(groupe, u"Trois", 10, 50);
    auto* bouton = Nouveau<TButton>(groupe, u"Autre", 10, 80);
    const std::vector<TWinControl*> ordre{r1, r2, r3, bouton};
    const auto nom = [&](TWinControl* AControle) {
        for (size_t i = 0; i < ordre.size(); ++i)
            if (ordre[i] == AControle) return std::string(1, static_cast<char>('1' + i));
        return std::string("?");
    };
    std::string clics;
    for (TRadioButton* r : {r1, r2, r3})
        r->OnClick = [&clics, &nom, r](TObject*) { clics += nom(r); };
    const auto coche = [&] {
        std::string c;
        for (TRadioButton* r : {r1, r2, r3})
            c += r->Checked() ? nom(r) : "";
        return c;
    };

    r1->SetChecked(true);
    r1->SetFocus();
    clics.clear();
    const struct {
        Qt::Key touche;
        std::string focus, coche, clics;
    } cas[] = {
        {Qt::Key_Down, "2", "2", "2"}, {Qt::Key_Right, "3", "3", "3"},
        {Qt::Key_Down, "4", "3", ""}, // the button: nothing checked anew
        {Qt::Key_Up, "3", "3", ""},   // already checked: no click
        {Qt::Key_Left, "2", "2", "2"}, {Qt::Key_Up, "1", "1", "1"},
    };
    for (const auto& c : cas) {
        clics.clear();
        QTest::keyClick(Focus::ControleFocalise()->Widget(), c.touche);
        EXPECT_EQ(c.focus, nom(Focus::ControleFocalise())) << c.focus;
        EXPECT_EQ(c.coche, coche()) << c.focus;
        EXPECT_EQ(c.clics, clics) << c.focus;
    }
    EXPECT_TRUE(static_cast<QRadioButton*>(r1->Widget())->isChecked());
    EXPECT_FALSE(static_cast<QRadioButton*>(r2->Widget())->isChecked());
}

// In an active window, where Qt's focus events come: the focus a press gives checks
// nothing, the click then checks it once; the arrows still check.
TEST_F(Boutons, LeFocusDonneParLaSourisNeCochePas) {
    QWidget* fenetre = FFiche->Widget();
    fenetre->activateWindow();
    QApplication::setActiveWindow(fenetre);
    QApplication::processEvents();
    if (QApplication::activeWindow() != fenetre)
        GTEST_SKIP() << "the platform gives no window the activation";
    auto* r1 = Nouveau<TRadioButton>(FFiche, u"Un", 10, 10);
    auto* r2 = Nouveau<TRadioButton>(FFiche, u"Deux", 10, 30);
    int clics = 0;
    for (TRadioButton* r : {r1, r2})
        r->OnClick = [&](TObject*) { ++clics; };
    r1->SetChecked(true);
    r1->SetFocus();
    clics = 0;
    r2->Widget()->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(r2, Focus::ControleFocalise());
    EXPECT_TRUE(r1->Checked());
    EXPECT_FALSE(r2->Checked());
    QTest::mouseClick(r2->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(r2->Checked());
    EXPECT_EQ(1, clics);
    QTest::keyClick(r2->Widget(), Qt::Key_Up);
    EXPECT_EQ(r1, Focus::ControleFocalise());
    EXPECT_TRUE(r1->Checked());
    EXPECT_EQ(2, clics);
}

// A derived button that paints itself takes WM_PAINT: Qt's own drawing does not follow.
class TBoutonPeint : public TButton {
    KT_CLASSE(TBoutonPeint, TButton)
    KT_TABLE_MESSAGES(TBoutonPeint)
public:
    using TButton::TButton;
    int Peintures = 0;

protected:
    void WMPaint(TMessage& AMessage) {
        ++Peintures;
        auto* canevas = reinterpret_cast<TCanvas*>(AMessage.WParam);
        canevas->Brush()->SetColor(clRed);
        canevas->FillRect({0, 0, Width(), Height()});
    }
};
KT_DEFINIR_CLASSE(TBoutonPeint, TButton)
KT_DEFINIR_MESSAGES(TBoutonPeint, KT_MESSAGE(WM_PAINT, WMPaint))

TEST_F(Boutons, UnBoutonDeriveQuiPeintRemplaceLeDessinDeQt) {
    auto* peint = Nouveau<TBoutonPeint>(FFiche, u"Rouge", 10, 10);
    auto* normal = Nouveau<TButton>(FFiche, u"Normal", 100, 10);
    const QImage imagePeint = peint->Widget()->grab().toImage();
    const QImage imageNormal = normal->Widget()->grab().toImage();
    EXPECT_GE(peint->Peintures, 1);
    const QPoint milieu(imagePeint.width() / 2, imagePeint.height() / 2);
    for (const QPoint p : {QPoint(2, 2), milieu})
        EXPECT_EQ(qRgb(255, 0, 0), imagePeint.pixel(p) | 0xFF000000u);
    EXPECT_NE(qRgb(255, 0, 0), imageNormal.pixel(milieu) | 0xFF000000u);
}

// A click far right of Qt's short text toggles only when the control asks for the whole
// rectangle, as a control that lays its caption out itself does.
TEST_F(Boutons, LeClicSurToutLeControleCompteHorsDuTexteDeQt) {
    for (const bool partout : {false, true}) {
        auto* boite = Nouveau<TCheckBox>(FFiche, u"a", 10, 10);
        boite->SetBounds(10, 10, 300, 40);
        boite->SetClicSurToutLeControle(partout);
        QTest::mouseClick(boite->Widget(), Qt::LeftButton, {}, QPoint(280, 30));
        EXPECT_EQ(partout, boite->Checked()) << partout;
        delete boite;
    }
}

} // namespace
