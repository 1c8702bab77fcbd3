// The spin edit: its buttons step the field within its limits and announce only the steps
// that went through, a held button repeats, the layout, the field's events and keys.

#include "CommunProduits/Affichage/controls/KtSpinEdit.h"

#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Polices.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Records the validation keys the field hands over.
class TSpinEssai : public TKtSpinEdit {
    KT_CLASSE(TSpinEssai, TKtSpinEdit)
public:
    using TKtSpinEdit::TKtSpinEdit;
    void ToucheValidation(uint16_t AKey) override { Touches.push_back(AKey); }
    std::vector<uint16_t> Touches;
};

} // namespace

KT_DEFINIR_CLASSE(TSpinEssai, TKtSpinEdit)

namespace {

class SpinEdit : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        police_ = InstallerPoliceTessFont();
        fiche_ = Creer<TForm>(nullptr, CreateNew);
        fiche_->SetBounds(100, 100, 300, 120);
        fiche_->SetColor(0xFFFFFF);
        spin_ = Creer<TSpinEssai>(fiche_);
        spin_->SetParent(fiche_);
        spin_->SetBounds(10, 10, 80, 20);
        spin_->OnUpButtonClick = [this](TObject* Sender) { Haut.push_back(Sender); };
        spin_->OnDownButtonClick = [this](TObject* Sender) { Bas.push_back(Sender); };
        fiche_->Show();
    }
    void TearDown() override {
        fiche_->Free();
        if (police_) RemoveFontMemResourceEx(police_);
    }
    static void Souris(TWinControl* AControle, QEvent::Type AType) {
        const QPointF point(4, 4);
        const QPointF global = AControle->Widget()->mapToGlobal(point);
        QMouseEvent e(AType, point, global, Qt::LeftButton,
                      AType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(AControle->Widget(), &e);
    }
    static void Cliquer(TWinControl* AControle) {
        Souris(AControle, QEvent::MouseButtonPress);
        Souris(AControle, QEvent::MouseButtonRelease);
    }

    TForm* fiche_ = nullptr;
    TSpinEssai* spin_ = nullptr;
    std::vector<TObject*> Haut;
    std::vector<TObject*> Bas;

private:
    void* police_ = nullptr;
};

TEST_F(SpinEdit, LesBoutonsRespectentLesLimites) {
    spin_->SetMaxValue(10);
    spin_->SetValue(10);
    // At the maximum the up button leaves the value and announces nothing.
    Cliquer(spin_->BoutonHaut());
    EXPECT_EQ(spin_->Value(), 10);
    EXPECT_TRUE(Haut.empty());
    Cliquer(spin_->BoutonBas());
    EXPECT_EQ(spin_->Value(), 9);
    ASSERT_EQ(Bas.size(), 1u);
    EXPECT_EQ(Bas[0], spin_->BoutonBas());
    // A step made by the keys inside the field is announced with the spin edit as sender.
    QTest::keyClick(spin_->Edit()->Widget(), Qt::Key_Up);
    EXPECT_EQ(spin_->Value(), 10);
    ASSERT_EQ(Haut.size(), 1u);
    EXPECT_EQ(Haut[0], spin_);
    // The increment is the field's.
    spin_->SetIncrement(4);
    Cliquer(spin_->BoutonBas());
    EXPECT_EQ(spin_->Edit()->Text(), u"6");
    // 0.2 + 0.1 is read back from the text as 0.3: still the value asked.
    spin_->SetMaxValue(0);
    spin_->SetValueType(vtFloat);
    spin_->SetIncrement(0.1);
    spin_->SetValue(0.2);
    Haut.clear();
    Cliquer(spin_->BoutonHaut());
    EXPECT_EQ(spin_->Edit()->Text(), u"0,3");
    EXPECT_EQ(Haut.size(), 1u);
}

TEST_F(SpinEdit, UnBoutonTenuRepeteLePas) {
    essais::THorlogeEssai horloge;
    spin_->SetValue(0);
    TFlatHelper* haut = spin_->BoutonHaut();
    const TPoint centre = haut->ClientToScreen(TPoint{4, 4});
    ASSERT_TRUE(SetCursorPos(centre.X, centre.Y));
    Souris(haut, QEvent::MouseButtonPress);
    // The first click 450 ms after the press, then one every 150 ms.
    horloge.Avancer(449);
    EXPECT_EQ(spin_->Value(), 0);
    horloge.Avancer(1 + 150 * 2);
    EXPECT_EQ(spin_->Value(), 3);
    Souris(haut, QEvent::MouseButtonRelease);
    // Released over the button: the ordinary click comes on top.
    EXPECT_EQ(spin_->Value(), 4);
    EXPECT_EQ(Haut.size(), 4u);
}

TEST_F(SpinEdit, DispositionEtHauteurFixe) {
    spin_->SetBounds(10, 10, 80, 50);
    EXPECT_EQ(spin_->Height(), 20);
    // b = 20 * 3 div 4 = 15.
    EXPECT_EQ(spin_->BoutonHaut()->BoundsRect(), (TRect{65, 1, 65 + 14, 1 + 9}));
    EXPECT_EQ(spin_->BoutonBas()->BoundsRect(), (TRect{65, 10, 65 + 14, 10 + 9}));
    EXPECT_EQ(spin_->Edit()->Left(), 0);
    EXPECT_EQ(spin_->Edit()->Width(), 65);
    EXPECT_FALSE(spin_->BoutonHaut()->TabStop());
    EXPECT_TRUE(spin_->Edit()->TabStop());
    spin_->SetEnabled(false);
    EXPECT_FALSE(spin_->BoutonHaut()->Enabled());
    EXPECT_FALSE(spin_->BoutonBas()->Enabled());
    EXPECT_FALSE(spin_->Edit()->Enabled());
    spin_->SetEnabled(true);
    EXPECT_TRUE(spin_->Edit()->Enabled());
    essais::CapturerEcran("spin");
    // At 144 dpi: 30 pixels high, buttons of 22 - 1 by 15 - 1.
    spin_->ChangeScale(144, 96);
    EXPECT_EQ(spin_->Height(), 30);
    EXPECT_EQ(spin_->BoutonHaut()->Width(), 21);
    EXPECT_EQ(spin_->BoutonHaut()->Height(), 14);
    EXPECT_EQ(spin_->BoutonBas()->Top(), 15);
    EXPECT_EQ(spin_->Edit()->Width(), spin_->Width() - 22);
}

TEST_F(SpinEdit, EvenementsEtTouchesDuChamp) {
    std::vector<TObject*> changements;
    std::vector<Char> frappes;
    spin_->OnChange = [&](TObject* Sender) { changements.push_back(Sender); };
    spin_->OnEditKeyPress = [&](TObject*, Char& AKey) { frappes.push_back(AKey); };
    spin_->SetValue(3);
    ASSERT_FALSE(changements.empty());
    EXPECT_EQ(changements.back(), spin_->Edit());
    QTest::keyClick(spin_->Edit()->Widget(), '7');
    ASSERT_FALSE(frappes.empty());
    EXPECT_EQ(frappes.back(), u'7');
    for (Qt::Key touche : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab})
        QTest::keyClick(spin_->Edit()->Widget(), touche);
    EXPECT_EQ(spin_->Touches, (std::vector<uint16_t>{VK_RETURN, VK_ESCAPE, VK_TAB}));
    // The focus given to the spin edit goes on to its field.
    EXPECT_TRUE(spin_->DonnerFocus());
    EXPECT_TRUE(spin_->Edit()->Focused());
}

} // namespace
