// The telephone edits driven by Qt's test input: digits laid out from the right, refused keys
// and the maximum explained in the tip, Backspace and Delete through the template's groups,
// the caret after each change, pastes of digits only that leave the clipboard as it was, and
// digits of another plane kept whole; the dialling prefix's three digits.

#include "CommunProduits/Affichage/controls/KtEditTelephone.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"

#include "platform/rtl/Chaines.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/PressePapiers.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <string>

namespace {

std::string U8(const String& ATexte) {
    return plateforme::EnUtf8(ATexte);
}

const char* const MessageMax =
    "Nombre maximal de chiffres saisissables est de 12 pour un numéro de téléphone";
const char* const MessageInterdit =
    "Caractère non autorisé pour la saisie d'un numéro de téléphone";

// The tips the edit asks for, whatever the base shows of them.
template <class TBase>
class TEssaiTelephone : public TBase {
public:
    using TBase::TBase;
    void ShowInfoTip(const String& AText) override {
        DerniereBulle = AText;
        TBase::ShowInfoTip(AText);
    }
    String DerniereBulle;
};

class KtEditTelephone : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        Fiche = Creer<TForm>(nullptr, CreateNew);
        Fiche->SetBounds(100, 100, 400, 200);
        Fiche->Show();
    }
    void TearDown() override { Fiche->Free(); }

    template <class T = TKtNumTelephoneEdit>
    TEssaiTelephone<T>* Nouveau() {
        auto* e = new TEssaiTelephone<T>(Fiche);
        e->SetParent(Fiche);
        e->SetBounds(10, 10, 200, 20);
        e->SetFocus();
        return e;
    }
    // ASCII as keys; any other character (a pair of surrogates whole) as the text of a key
    // the keyboard does not name.
    static void Taper(TWinControl* AEdit, const String& ATexte) {
        for (size_t i = 0; i < ATexte.size(); ++i) {
            if (ATexte[i] < 0x80) {
                QTest::keyClick(AEdit->Widget(), static_cast<char>(ATexte[i]));
                continue;
            }
            const size_t n = plateforme::EstSurrogateHaut(ATexte[i]) ? 2 : 1;
            const QString texte = QString::fromStdU16String(ATexte.substr(i, n));
            i += n - 1;
            QTest::sendKeyEvent(QTest::Press, AEdit->Widget(), Qt::Key_unknown, texte,
                                Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, AEdit->Widget(), Qt::Key_unknown, texte,
                                Qt::NoModifier);
        }
    }
    static void Placer(TCustomEdit* AEdit, int32_t ADebut, int32_t ALongueur = 0) {
        AEdit->Perform(EM_SETSEL, static_cast<WPARAM>(ADebut), ADebut + ALongueur);
    }

    TForm* Fiche = nullptr;
};

TEST_F(KtEditTelephone, LesTouchesTapees) {
    struct Cas {
        const char16_t* Frappes;
        const char16_t* Texte;
        const char* Bulle; // the last tip asked
    };
    const Cas cas[] = {
        {u"0612", u"06 12", ""},
        {u"0612345678", u"06 12 34 56 78", ""},
        {u"061234567890", u"06 12 34 56 78 90", ""},
        {u"0612345678901", u"06 12 34 56 78 90", MessageMax},
        {u"06a", u"06", MessageInterdit},
        {u"06+", u"06", MessageInterdit},
        {u"06€", u"06", MessageInterdit},
        // Allowed but no digit: gone at the next layout, the tip hidden.
        {u"06-(1 2", u"06 12", ""},
        {u"1+2", u"12", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(U8(c.Frappes));
        auto* e = Nouveau();
        Taper(e, c.Frappes);
        EXPECT_EQ(U8(c.Texte), U8(e->Text()));
        EXPECT_EQ(c.Bulle, U8(e->DerniereBulle));
        EXPECT_EQ(static_cast<int32_t>(e->Text().size()), e->SelStart());
        delete e;
    }
}

// Positions from 0; the caret before each key and where it is afterwards.
TEST_F(KtEditTelephone, EffacementsEtCurseurParGroupes) {
    struct Cas {
        const char* Nom;
        const char16_t* Texte;
        int32_t Debut, Longueur;
        Qt::Key Touche;
        Qt::KeyboardModifiers Modificateurs;
        const char16_t* Apres;
        int32_t Curseur;
        // The text set under this mask, which the default one then replaces.
        const char16_t* MasqueAvant = nullptr;
    };
    const Cas cas[] = {
        {"Ctrl+Backspace takes the group", u"06 12 34", 8, 0, Qt::Key_Backspace,
         Qt::ControlModifier, u"06 12", 5},
        {"Backspace one digit", u"06 12 34", 8, 0, Qt::Key_Backspace, Qt::NoModifier, u"0 61 23",
         7},
        {"Backspace past the literal", u"06 12 34", 3, 0, Qt::Key_Backspace, Qt::NoModifier,
         u"0 12 34", 2},
        {"Delete past the literal", u"06 12 34", 2, 0, Qt::Key_Delete, Qt::NoModifier, u"0 62 34",
         3},
        {"Ctrl+Delete takes the group", u"06 12 34", 2, 0, Qt::Key_Delete, Qt::ControlModifier,
         u"06 34", 3},
        {"a selection", u"06 12 34", 0, 3, Qt::Key_Backspace, Qt::NoModifier, u"12 34", 0},
        {"Backspace at the start", u"06 12", 0, 0, Qt::Key_Backspace, Qt::NoModifier, u"06 12", 0},
        // Digits beyond the template (left by a smaller mask): the template starts the text,
        // one digit goes.
        {"with digits beyond the template", u"06123456789012", 8, 0, Qt::Key_Backspace,
         Qt::NoModifier, u"06 12 35 67 89 012", 7, u"!99 99 99 99 99 99 99;0;–"},
        {"in the digits beyond the template", u"06123456789012", 20, 0, Qt::Key_Backspace,
         Qt::NoModifier, u"06 12 34 56 78 901", 18, u"!99 99 99 99 99 99 99;0;–"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        auto* e = Nouveau();
        if (c.MasqueAvant != nullptr) e->SetMasque(c.MasqueAvant);
        e->SetText(c.Texte);
        if (c.MasqueAvant != nullptr) e->SetMasque(u"!99 99 99 99 99 99;0;–");
        Placer(e, c.Debut, c.Longueur);
        QTest::keyClick(e->Widget(), c.Touche, c.Modificateurs);
        EXPECT_EQ(U8(c.Apres), U8(e->Text()));
        EXPECT_EQ(c.Curseur, e->SelStart());
        delete e;
    }
}

TEST_F(KtEditTelephone, UnChiffreInsereAuMilieu) {
    auto* e = Nouveau();
    e->SetText(u"06 12");
    Placer(e, 2);
    Taper(e, u"5");
    EXPECT_EQ("0 65 12", U8(e->Text()));
    // Just after the new digit, past the literal, before the next digit.
    EXPECT_EQ(5, e->SelStart());
    // A selection is replaced.
    Placer(e, 2, 2);
    Taper(e, u"9");
    EXPECT_EQ("09 12", U8(e->Text()));
    EXPECT_EQ(3, e->SelStart());
}

// The clipboard is only read: the HTML it held stays beside its text.
TEST_F(KtEditTelephone, LeCollerNeGardeQueLesChiffresEtLaissePressePapiers) {
    struct Cas {
        const char16_t* Colle;
        const char16_t* Avant;
        int32_t Debut, Longueur;
        const char16_t* Apres;
        int32_t Curseur;
        const char* Bulle;
    };
    const Cas cas[] = {
        {u"+33 6 12 34 56 78", u"", 0, 0, u"3 36 12 34 56 78", 16, MessageInterdit},
        {u"06 12 34", u"", 0, 0, u"06 12 34", 8, ""},
        {u"0612345678901234", u"", 0, 0, u"06 12 34 56 78 90", 17, MessageMax},
        // Into a selection: the digits outside it count for the maximum.
        {u"99", u"06 12 34", 3, 2, u"06 99 34", 6, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(U8(c.Colle));
        Clipboard()->SetAsHtml(u"<b>contenu</b>", c.Colle);
        auto* e = Nouveau();
        e->SetText(c.Avant);
        Placer(e, c.Debut, c.Longueur);
        QTest::keyClick(e->Widget(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(U8(c.Apres), U8(e->Text()));
        EXPECT_EQ(c.Curseur, e->SelStart());
        EXPECT_EQ(c.Bulle, U8(e->DerniereBulle));
        EXPECT_TRUE(Clipboard()->HasFormat(CF_HTML()));
        EXPECT_EQ("<b>contenu</b>", U8(Clipboard()->AsHtml()));
        EXPECT_EQ(U8(c.Colle), U8(Clipboard()->AsText()));
        delete e;
    }
}

// A digit of another plane is two units: counted as one digit, never cut in half.
TEST_F(KtEditTelephone, UnChiffreHorsDuPlanDeBaseResteEntier) {
    const String un = u"\U0001D7CF"; // MATHEMATICAL BOLD DIGIT ONE
    auto* e = Nouveau();
    Taper(e, u"0" + un + u"2");
    EXPECT_EQ(U8(u"0 " + un + u"2"), U8(e->Text()));
    e->SetText(u"");
    Taper(e, u"06123456789" + un + un);
    EXPECT_EQ(U8(u"06 12 34 56 78 9" + un), U8(e->Text()));
    EXPECT_EQ(MessageMax, U8(e->DerniereBulle));
    // Backspace takes the whole character.
    QTest::keyClick(e->Widget(), Qt::Key_Backspace);
    EXPECT_EQ("0 61 23 45 67 89", U8(e->Text()));
    // Pasted beyond the room left: whole characters only.
    Clipboard()->SetAsText(un + un);
    QTest::keyClick(e->Widget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(U8(u"06 12 34 56 78 9" + un), U8(e->Text()));
}

TEST_F(KtEditTelephone, LIndiceAccepteTroisChiffres) {
    auto* e = Nouveau<TKtIndiceTelephoniqueEdit>();
    EXPECT_EQ(3, e->MaxChiffres());
    Taper(e, u"3312");
    EXPECT_EQ("331", U8(e->Text()));
    EXPECT_EQ("Nombre maximal de chiffres saisissables est de 3 pour un indice téléphonique",
              U8(e->DerniereBulle));
    Taper(e, u"x");
    EXPECT_EQ("Caractère non autorisé pour la saisie d'un indice téléphonique",
              U8(e->DerniereBulle));
    // The "+" zone is kept before the client area, drawn in the panel colour with the sign.
    const QImage image = e->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int32_t zone = e->LargeurZonePrefixe();
    ASSERT_GT(zone, 4);
    EXPECT_GE(e->Encart().Left, zone);
    int sombres = 0;
    for (int x = 1; x < zone - 1; ++x)
        for (int y = 2; y < image.height() - 2; ++y)
            if (qGray(image.pixel(x, y)) < 128) ++sombres;
    EXPECT_GT(sombres, 3);
    const QColor fond = image.pixelColor(1, 1);
    EXPECT_EQ(KtJeuxCouleurs::CouleurFondPanneau(),
              static_cast<TColor>(fond.red() | (fond.green() << 8) | (fond.blue() << 16)));
    essais::CapturerEcran("indice");
}

// Set by the program, the text holds to what typing and pasting allow: the first digits up
// to the maximum, nothing else.
TEST_F(KtEditTelephone, LesTextesDonnesParProgramme) {
    const String un = u"\U0001D7CF"; // MATHEMATICAL BOLD DIGIT ONE
    String treize;
    for (int i = 0; i < 13; ++i)
        treize += un;
    struct Cas {
        bool Indice;
        String Texte;
        String Attendu;
    };
    const Cas cas[] = {
        {false, String(100000, u'7'), u"77 77 77 77 77 77"},
        {false, u"06 12 34 56 78 90 12 34", u"06 12 34 56 78 90"},
        {false, u"+33 (0)6 12", u"33 06 12"},
        {false, u"abc", u""},
        {false, treize,
         un + un + u" " + un + un + u" " + un + un + u" " + un + un + u" " + un + un + u" " + un +
             un},
        {true, String(100000, u'3'), u"333"},
        {true, u"+33", u"33"},
        {true, u"1234", u"123"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Indice << " " << c.Texte.size());
        TKtNumTelephoneEdit* e =
            c.Indice ? static_cast<TKtNumTelephoneEdit*>(Nouveau<TKtIndiceTelephoniqueEdit>())
                     : Nouveau();
        e->SetText(c.Texte);
        EXPECT_EQ(U8(c.Attendu), U8(e->Text()));
        // Typing a digit more is refused as ever.
        Taper(e, u"5");
        if (::KtEditTelephone::ChiffresAvant(c.Attendu, int32_t(c.Attendu.size())) ==
            e->MaxChiffres()) {
            EXPECT_EQ(U8(c.Attendu), U8(e->Text()));
        }
        delete e;
    }
}

TEST_F(KtEditTelephone, LeMasque) {
    struct Cas {
        const char16_t* Masque;
        const char16_t* Gabarit;
        int32_t Max;
    };
    const Cas cas[] = {
        {u"!99 99 99 99 99 99;0;–", u"99 99 99 99 99 99", 12},
        {u"!999-999;1;_", u"999-999", 6},
        {u"", u"", 12},
        // No digit place: the maximum stays.
        {u"ab;0", u"ab", 12},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(U8(c.Masque));
        TKtNumTelephoneEdit e(nullptr);
        e.SetMasque(c.Masque);
        EXPECT_EQ(U8(c.Gabarit), U8(e.Gabarit()));
        EXPECT_EQ(c.Max, e.MaxChiffres());
    }
}

} // namespace
