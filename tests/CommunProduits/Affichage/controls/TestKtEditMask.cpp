// The toolkit's masked edit driven by Qt's test input: the three masks the screens use, what
// is shown and what Text gives, the validation with and without a handler, Enter as a modal
// answer, the fixed height, and the tip beside the focused field.

#include "CommunProduits/Affichage/base/KtInfoTypeWindow.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/controls/KtEditMask.h"

#include "platform/rtl/Chaines.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogues.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Polices.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

namespace {

std::string U8(const String& ATexte) {
    return plateforme::EnUtf8(ATexte);
}

class KtEditMask : public ::testing::Test {
protected:
    void SetUp() override {
        App = Creer<TApplication>(nullptr);
        Fiche = Creer<TForm>(App, CreateNew);
        Fiche->SetBounds(100, 100, 420, 200);
        Fiche->Show();
    }
    void TearDown() override { FreeAndNil(App); }

    TKtEditMask* Nouveau(const char16_t* AMasque) {
        auto* e = new TKtEditMask(Fiche);
        e->SetParent(Fiche);
        e->SetBounds(10, 10, 200, 40);
        e->SetEditMask(AMasque);
        e->SetFocus();
        e->Perform(EM_SETSEL, 0, 0);
        return e;
    }
    // Whether ValidateEdit accepts the value.
    static bool Valide(TKtEditMask* AEdit) {
        try {
            AEdit->ValidateEdit();
            return true;
        } catch (const EDBEditError&) {
            return false;
        }
    }

    TApplication* App = nullptr;
    TForm* Fiche = nullptr;
};

TEST_F(KtEditMask, LesTroisMasquesDesEcrans) {
    struct Cas {
        const char16_t* Masque;
        const char* Frappes;
        const char16_t* Affiche;
        const char16_t* Valeur;
        bool Valide;
    };
    const Cas cas[] = {
        // Telephone: literals left out of Text, optional places.
        {u"!99 99 99 99 99 99;0;–", "0612", u"06 12 –– –– –– ––", u"0612        ", true},
        {u"!99 99 99 99 99 99;0;–", "06a12", u"06 12 –– –– –– ––", u"0612        ", true},
        // Date: the slashes kept, the blank shown as 0; the year is required.
        {u"!90\\/90\\/0000;1;0", "1508", u"15/08/0000", u"15/08/    ", false},
        {u"!90\\/90\\/0000;1;0", "15082024", u"15/08/2024", u"15/08/2024", true},
        {u"!90\\/90\\/0000;1;0", "", u"00/00/0000", u"  /  /    ", false},
        // Hexadecimal colour: letters or digits, six at most.
        {u"!aaaaaa;1;0", "1a2B3c", u"1a2B3c", u"1a2B3c", true},
        {u"!aaaaaa;1;0", "f#f-0*0ff", u"ff00ff", u"ff00ff", true},
        {u"!aaaaaa;1;0", "", u"000000", u"      ", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(U8(c.Masque) + " <- " + c.Frappes);
        TKtEditMask* e = Nouveau(c.Masque);
        QTest::keyClicks(e->Widget(), c.Frappes);
        EXPECT_EQ(U8(c.Affiche), U8(e->EditText()));
        EXPECT_EQ(U8(c.Valeur), U8(e->GetText()));
        EXPECT_EQ(c.Valide, Valide(e));
        // The mask edit shows no tip of its own for a refused key.
        EXPECT_FALSE(e->InfoTipVisible());
        delete e;
    }
}

TEST_F(KtEditMask, UnGestionnaireDecideDeLaValidation) {
    struct Cas {
        const char* Nom;
        bool Gestionnaire;
        bool Reponse;
        bool Valide;
    };
    // An incomplete date, which the mask alone refuses.
    const Cas cas[] = {
        {"no handler: the mask's check", false, false, false},
        {"the handler accepts", true, true, true},
        {"the handler leaves Valid false", true, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TKtEditMask* e = Nouveau(u"!90\\/90\\/0000;1;0");
        QTest::keyClicks(e->Widget(), "15");
        bool recu = true;
        if (c.Gestionnaire)
            e->OnValidateEdit = [&](TObject*, bool& AValid) {
                recu = AValid;
                AValid = c.Reponse;
            };
        EXPECT_EQ(c.Valide, Valide(e));
        // The handler is asked with Valid false.
        if (c.Gestionnaire) {
            EXPECT_FALSE(recu);
        }
        delete e;
    }
}

TEST_F(KtEditMask, EntreeCommeReponseModale) {
    struct Cas {
        TModalResult Resultat;
        const char* Attendu;
    };
    const Cas cas[] = {
        {mrOk, "modal exit validate "},
        {mrNone, "modal "},
        {mrCancel, "modal "},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Attendu);
        TKtEditMask* e = Nouveau(u"!aaaaaa;1;0");
        std::string journal;
        e->OnModalResult = [&](TObject*, TModalResult& R) {
            journal += "modal ";
            R = c.Resultat;
        };
        e->OnExit = [&](TObject*) { journal += "exit "; };
        e->OnValidate = [&](TObject*, bool& AValid, String&) {
            EXPECT_TRUE(AValid);
            journal += "validate ";
        };
        QTest::keyClick(e->Widget(), Qt::Key_Return);
        EXPECT_EQ(c.Attendu, journal);
        delete e;
    }
}

TEST_F(KtEditMask, HauteurFixeEtBulle) {
    TKtEditMask* e = Nouveau(u"!aaaaaa;1;0");
    EXPECT_EQ(20, e->Height());
    e->SetHeight(35);
    EXPECT_EQ(20, e->Height());
    e->ShowInfoTip(u"  Couleur incorrecte  ");
    ASSERT_TRUE(e->InfoTipVisible());
    ASSERT_NE(nullptr, e->FenetreBulle());
    EXPECT_EQ("Couleur incorrecte", U8(e->FenetreBulle()->Text()));
    essais::CapturerEcran("bulle");
    // The focus frame, 2 pixels in the selection colour.
    {
        const QImage image = e->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QColor c = image.pixelColor(1, 10);
        EXPECT_EQ(KtJeuxCouleurs::CouleurSelection(),
                  static_cast<TColor>(c.red() | (c.green() << 8) | (c.blue() << 16)));
    }
    e->ShowInfoTip(u"   ");
    EXPECT_FALSE(e->InfoTipVisible());
    // Leaving the field ends the tip.
    e->ShowInfoTip(u"Couleur incorrecte");
    auto* autre = new TKtEditMask(Fiche);
    autre->SetParent(Fiche);
    autre->SetBounds(10, 60, 100, 20);
    autre->SetFocus();
    EXPECT_FALSE(e->InfoTipVisible());
    EXPECT_FALSE(e->Entre());
    EXPECT_TRUE(autre->Entre());
}

// The tip and the press share the 100 ms timer: 5 seconds after the later start both end.
TEST_F(KtEditMask, LaBulleEtLAppuiFinissentApresCinqSecondes) {
    essais::THorlogeEssai horloge;
    TKtEditMask* e = Nouveau(u"!aaaaaa;1;0");
    int relaches = 0;
    e->OnButtonUp = [&](TObject*) { ++relaches; };
    e->ShowInfoTip(u"Couleur incorrecte");
    horloge.Avancer(4900);
    EXPECT_TRUE(e->InfoTipVisible());
    // A second tip keeps the first one's deadline.
    e->ShowInfoTip(u"Autre message");
    horloge.Avancer(100);
    EXPECT_FALSE(e->InfoTipVisible());
    EXPECT_EQ(nullptr, e->FenetreBulle());
    // A press with the cursor kept still: released at 5 seconds, OnButtonUp once.
    e->Perform(KM_BOUTON_ENFONCE, 0, 0);
    EXPECT_TRUE(e->BoutonEnfonce());
    horloge.Avancer(5000);
    EXPECT_FALSE(e->BoutonEnfonce());
    EXPECT_EQ(1, relaches);
    e->Perform(KM_BOUTON_RELACHE, 0, 0);
    EXPECT_EQ(1, relaches);
}

// The date edit's calendar button: a glyph in an icon zone of the frame, pressed and
// released by the mouse.
TEST_F(KtEditMask, LaZoneIconeEnfonceEtRelache) {
    // The icon font the glyph is drawn in, as the application installs it.
    const String police =
        plateforme::DeUtf8(std::string(KT_DOSSIER_RESSOURCES) + "/polices/TessFont.ttf");
    AddFontResourceEx(police, FR_PRIVATE, nullptr);
    TKtEditMask* e = Nouveau(u"!90\\/90\\/0000;1;0");
    const int32_t sans = e->ClientWidth();
    e->SetIcone(u"\uF073", clNone);
    EXPECT_TRUE(e->ZoneIconeExiste());
    EXPECT_LT(e->ClientWidth(), sans);
    std::vector<std::string> journal;
    e->OnButtonDown = [&](TObject*) { journal.push_back("enfonce"); };
    e->OnButtonUp = [&](TObject*) { journal.push_back("relache"); };
    const TRect icone = e->RectIcone();
    const QPoint p(icone.Left + icone.Width() / 2, icone.Top + icone.Height() / 2);
    SetCursorPos(e->Widget()->mapToGlobal(p).x(), e->Widget()->mapToGlobal(p).y());
    QTest::mousePress(e->Widget(), Qt::LeftButton, {}, p);
    essais::THorlogeEssai::Pomper();
    EXPECT_TRUE(e->BoutonEnfonce());
    QTest::mouseRelease(e->Widget(), Qt::LeftButton, {}, p);
    essais::THorlogeEssai::Pomper();
    EXPECT_EQ((std::vector<std::string>{"enfonce", "relache"}), journal);
    essais::CapturerEcran("zone-icone");
    e->EffacerIcone();
    EXPECT_EQ(sans, e->ClientWidth());
    RemoveFontResourceEx(police, FR_PRIVATE, nullptr);
}

// The triple click and the icon zone's hit test, which the masked edit shares with the edit.
TEST_F(KtEditMask, UnTripleClicSelectionneToutEtLaZoneIconeEstLaBordure) {
    essais::THorlogeEssai horloge;
    TKtEditMask* e = Nouveau(u"!90\\/90\\/0000;1;0");
    e->SetText(u"01022026");
    e->Perform(EM_SETSEL, 0, -1);
    const int32_t tout = e->SelLength();
    ASSERT_GT(tout, 0);
    struct Cas {
        uint64_t Delai;
        int32_t Selection;
    };
    for (const Cas& c :
         {Cas{100, tout}, Cas{GetDoubleClickTime(), tout}, Cas{GetDoubleClickTime() + 100, 0}}) {
        SCOPED_TRACE(c.Delai);
        e->Perform(EM_SETSEL, 2, 2);
        e->Perform(WM_LBUTTONDBLCLK, MK_LBUTTON, PointVersLParam(12, 10));
        horloge.Sauter(c.Delai);
        e->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointVersLParam(12, 10));
        e->Perform(WM_LBUTTONUP, 0, PointVersLParam(12, 10));
        EXPECT_EQ(c.Selection, e->SelLength());
    }
    e->SetIcone(u"\uF073", clNone);
    const int32_t client = e->ClientWidth();
    const TPoint o = e->ClientOrigin();
    EXPECT_EQ(HTBORDER, e->Perform(WM_NCHITTEST, 0, PointVersLParam(o.X + client + 3, o.Y + 5)));
    EXPECT_EQ(HTCLIENT, e->Perform(WM_NCHITTEST, 0, PointVersLParam(o.X + client - 3, o.Y + 5)));
}

} // namespace
