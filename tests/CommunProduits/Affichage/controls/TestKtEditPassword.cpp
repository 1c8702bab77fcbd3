// The password edit: its eye only while the user types into a non-empty field, the text in
// clear between the press and the release and masked again after it whatever happened
// meanwhile; no copy or cut of the text, masked or shown; no content in its debug
// information; the obfuscated holder as typed; a capture of the eye.

#include "CommunProduits/Affichage/controls/KtEditPassword.h"

#include "foundation/system/OffuscationMemoire.h"
#include "platform/rtl/Chaines.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Polices.h"
#include "platform/vcl/PressePapiers.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <functional>

#include <string>

namespace {

std::string U8(const String& ATexte) {
    return plateforme::EnUtf8(ATexte);
}

class KtEditPassword : public ::testing::Test {
protected:
    void SetUp() override {
        App = Creer<TApplication>(nullptr);
        // The icon font the eye is drawn in, as the application installs it.
        AddFontResourceEx(PoliceIcones(), FR_PRIVATE, nullptr);
        Fiche = Creer<TForm>(App, CreateNew);
        Fiche->SetBounds(100, 100, 300, 120);
        Fiche->Show();
        Edit = new TKtEditPassword(Fiche);
        Edit->SetParent(Fiche);
        Edit->SetBounds(20, 20, 200, 20);
        Autre = new TKtEdit(Fiche);
        Autre->SetParent(Fiche);
        Autre->SetBounds(20, 60, 200, 20);
        Edit->SetFocus();
    }
    void TearDown() override {
        FreeAndNil(App);
        RemoveFontResourceEx(PoliceIcones(), FR_PRIVATE, nullptr);
    }
    static String PoliceIcones() {
        return plateforme::DeUtf8(std::string(KT_DOSSIER_RESSOURCES) + "/polices/TessFont.ttf");
    }

    void Appuyer() { Edit->Perform(KM_BOUTON_ENFONCE, 0, 0); }
    void Relacher() { Edit->Perform(KM_BOUTON_RELACHE, 0, 0); }

    TApplication* App = nullptr;
    TForm* Fiche = nullptr;
    TKtEditPassword* Edit = nullptr;
    TKtEdit* Autre = nullptr;
};

TEST_F(KtEditPassword, LOeilMontreLeTexteLeTempsDeLAppui) {
    EXPECT_EQ(u'*', Edit->PasswordChar());
    // Empty: no eye, a press shows nothing.
    Appuyer();
    EXPECT_FALSE(Edit->EnClair());
    Relacher();
    QTest::keyClicks(Edit->Widget(), "s3cret");
    Appuyer();
    EXPECT_TRUE(Edit->EnClair());
    EXPECT_EQ(0, Edit->PasswordChar());
    EXPECT_EQ(6, Edit->SelStart());
    essais::CapturerEcran("oeil-appuye");
    Relacher();
    EXPECT_FALSE(Edit->EnClair());
    EXPECT_EQ(u'*', Edit->PasswordChar());
    essais::CapturerEcran("oeil");
    // Emptied with the keyboard while held: the eye goes, the release still masks.
    Appuyer();
    Edit->Perform(EM_SETSEL, 0, -1);
    QTest::keyClick(Edit->Widget(), Qt::Key_Backspace);
    Relacher();
    QTest::keyClicks(Edit->Widget(), "ab");
    EXPECT_EQ(u'*', Edit->PasswordChar());
    // Not in the field: no eye.
    Autre->SetFocus();
    Appuyer();
    EXPECT_FALSE(Edit->EnClair());
}

TEST_F(KtEditPassword, UnCaractereDeMasqueChoisiRevientApresLAppui) {
    Edit->DefinirCaractereMasque(u'●');
    QTest::keyClicks(Edit->Widget(), "abc");
    Appuyer();
    EXPECT_EQ(0, Edit->PasswordChar());
    Relacher();
    EXPECT_EQ(u'●', Edit->PasswordChar());
}

// Shown in clear or not, the text never reaches the clipboard.
TEST_F(KtEditPassword, NiCopieNiCoupe) {
    QTest::keyClicks(Edit->Widget(), "s3cret");
    struct Cas {
        const char* Nom;
        std::function<void()> Faire;
    };
    QWidget* w = Edit->Widget();
    const Cas cas[] = {
        {"Ctrl+C", [&] { QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier); }},
        {"Ctrl+X", [&] { QTest::keyClick(w, Qt::Key_X, Qt::ControlModifier); }},
        {"Ctrl+Insert", [&] { QTest::keyClick(w, Qt::Key_Insert, Qt::ControlModifier); }},
        {"Shift+Delete", [&] { QTest::keyClick(w, Qt::Key_Delete, Qt::ShiftModifier); }},
        {"WM_COPY", [&] { Edit->Perform(WM_COPY, 0, 0); }},
        {"WM_CUT", [&] { Edit->Perform(WM_CUT, 0, 0); }},
        {"CopyToClipboard", [&] { Edit->CopyToClipboard(); }},
    };
    // Shown as the eye shows it: no mask character.
    for (const Char masque : {u'*', Char(0)}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(c.Nom) + (masque == 0 ? " shown" : " masked"));
            Clipboard()->SetAsText(u"avant");
            Edit->SetPasswordChar(masque);
            Edit->Perform(EM_SETSEL, 0, -1);
            c.Faire();
            EXPECT_EQ("avant", U8(Clipboard()->AsText()));
            EXPECT_EQ("s3cret", U8(Edit->Text()));
        }
    }
}

TEST_F(KtEditPassword, LesInfosDeDebogageTaisentLeContenu) {
    QTest::keyClicks(Edit->Widget(), "s3cret");
    const auto infos = Edit->GetInfosDebug(TypesDebugGenerique{dgInfos, dgErreur});
    ASSERT_NE(nullptr, infos);
    for (const auto& [genre, texte] : infos->Paires())
        EXPECT_EQ(String::npos, texte.find(u"s3cret"));
    // The inspector finds it through the interface.
    EXPECT_NE(nullptr, plateforme::InterfaceDeclaree<IInfoDebug>(Edit));
}

TEST_F(KtEditPassword, LeTexteSortOffusqueTelQueTape) {
    QTest::keyClicks(Edit->Widget(), " a b ");
    const TypeMotDePasseOffusque m = Edit->MotDePasseOffusque();
    EXPECT_EQ(" a b ", U8(m.EnClair()));
    Edit->EffacerMotDePasse();
    EXPECT_TRUE(Edit->Text().empty());
    Edit->AffecterMotDePasse(m);
    EXPECT_EQ(" a b ", U8(Edit->Text()));
}

} // namespace
