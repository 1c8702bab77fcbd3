// The telephone editor: the lines of the kinds shown and the editor's size after a paint, the
// SMS box's rules on the mobile line, the values kept as digits, and typed input reaching the
// host through the editor's events.

#include "CommunProduits/Affichage/controls/KtTelephones.h"

#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/controls/KtEditTelephone.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Polices.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string U8(const String& ATexte) {
    return plateforme::EnUtf8(ATexte);
}

class EditeurTelephones : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        Police = InstallerPoliceTessFont();
        Fiche = Creer<TForm>(nullptr, CreateNew);
        Fiche->SetBounds(100, 100, 420, 200);
        Fiche->Show();
        Editeur = new TKtTelephonesEdit(Fiche);
        Editeur->SetParent(Fiche);
        Editeur->SetBounds(8, 8, 300, 150);
        Peindre();
    }
    void TearDown() override {
        Fiche->Free();
        if (Police) RemoveFontMemResourceEx(Police);
    }

    // The window's own paint runs the layout that is due.
    void Peindre() { Editeur->Widget()->grab(); }

    TPanelTelephoneEdition* Ligne(TypeGenreTelephone AGenre) { return Editeur->Panneau(AGenre); }

    static void Taper(TWinControl* AEdit, const char* ATexte) {
        AEdit->SetFocus();
        for (const char* c = ATexte; *c != 0; ++c)
            QTest::keyClick(AEdit->Widget(), *c);
    }

    static void Cliquer(TKtCheckBox* ABoite) {
        QTest::mouseClick(ABoite->Widget(), Qt::LeftButton, {}, QPoint(5, ABoite->Height() / 2));
    }

    void* Police = nullptr;
    TForm* Fiche = nullptr;
    TKtTelephonesEdit* Editeur = nullptr;
};

TEST_F(EditeurTelephones, LesGenresMontresSontEmpilesSousLeTitre) {
    struct Cas {
        const char* Nom;
        TypeGenresTelephones Genres;
        std::vector<TypeGenreTelephone> Visibles;
    };
    const Cas cas[] = {
        {"at creation", {TGTFixe, TGTMobile, TGTBureau}, {TGTFixe, TGTMobile, TGTBureau}},
        {"home and mobile", {TGTFixe, TGTMobile}, {TGTFixe, TGTMobile}},
        {"all four",
         {TGTFixe, TGTMobile, TGTBureau, TGTFax},
         {TGTFixe, TGTMobile, TGTBureau, TGTFax}},
        {"fax alone", {TGTFax}, {TGTFax}},
        {"office and fax", {TGTBureau, TGTFax}, {TGTBureau, TGTFax}},
    };
    EXPECT_EQ("Téléphones", U8(Editeur->Libelle()->Caption()));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const bool change = !(c.Genres == Editeur->GenreTelephones());
        Editeur->SetGenreTelephones(c.Genres);
        EXPECT_EQ(change, Editeur->AReorganiser());
        Peindre();
        EXPECT_FALSE(Editeur->AReorganiser());
        const int32_t titre = Editeur->Libelle()->Height();
        ASSERT_GT(titre, 0);
        EXPECT_EQ(0, Editeur->Libelle()->Top());
        int32_t y = titre;
        int32_t largeur = 0;
        for (TypeGenreTelephone g : c.Visibles) {
            TPanelTelephoneEdition* l = Ligne(g);
            EXPECT_TRUE(l->Visible()) << int(g);
            EXPECT_EQ(y, l->Top()) << int(g);
            EXPECT_EQ(20, l->Height());
            y += 20 + 1;
            largeur = std::max(largeur, l->LargeurNecessaire());
        }
        for (int g = 0; g < 4; ++g)
            EXPECT_EQ(c.Genres.Contient(TypeGenreTelephone(g)),
                      Ligne(TypeGenreTelephone(g))->Visible());
        EXPECT_EQ(y, Editeur->Height());
        EXPECT_EQ(largeur, Editeur->Width());
    }
}

// Within a line: the glyph's zone, the code, the number, then the box; the widths follow the
// line's bold font.
TEST_F(EditeurTelephones, UneLigneDisposeGlypheIndicatifNumeroEtCase) {
    Editeur->SetGestionSMS(true);
    Editeur->SetNumero(TGTMobile, u"0612345678");
    Peindre();
    TPanelTelephoneEdition* l = Ligne(TGTMobile);
    TKtIndiceTelephoniqueEdit* code = l->EditIndicatif();
    TKtNumTelephoneEdit* numero = l->EditNumero();
    TKtCheckBox* sms = l->CaseSMS();
    EXPECT_TRUE(l->Font()->Style().Contient(fsBold));
    EXPECT_EQ(23, code->Left());
    EXPECT_EQ(code->Left() + code->Width() + 3, numero->Left());
    EXPECT_EQ(numero->Left() + numero->Width() + 3, sms->Left());
    // Room for six digits in the code, six pairs of the mask's blanks in the number.
    TCanvas* c = l->Canvas();
    c->SetFont(l->Font());
    EXPECT_EQ(c->TextWidth(u"______") + 4, code->Width());
    EXPECT_EQ(6 * c->TextWidth(u"\u2013\u2013 ") + 4, numero->Width());
    EXPECT_EQ(sms->Left() + sms->Width(), l->LargeurNecessaire());
    EXPECT_EQ(numero->Left() + numero->Width(), Ligne(TGTFixe)->LargeurNecessaire());
    EXPECT_EQ(l->LargeurNecessaire(), Editeur->Width());
    EXPECT_EQ("SMS", U8(sms->Caption()));
    EXPECT_LT(code->TabOrder(), numero->TabOrder());
    EXPECT_LT(numero->TabOrder(), sms->TabOrder());

    // Aligned at the top, the editor keeps its width and takes the lines' height.
    Editeur->SetAlign(alTop);
    const int32_t largeur = Editeur->Width();
    Editeur->SetGenreTelephones({TGTMobile});
    Peindre();
    EXPECT_EQ(largeur, Editeur->Width());
    EXPECT_EQ(Editeur->Libelle()->Height() + 21, Editeur->Height());
}

TEST_F(EditeurTelephones, ChaqueGenreASonGlyphe) {
    struct Cas {
        TypeGenreTelephone Genre;
        Char Code;
        const char16_t* Nom;
    };
    const Cas cas[] = {{TGTFixe, 0xF015, u"C_icon_home"},
                       {TGTMobile, 0xF10B, u"C_icon_mobile_phone"},
                       {TGTBureau, 0xF0B1, u"C_icon_briefcase"},
                       {TGTFax, 0xE936, u"C_icon_tel_fax"}};
    const std::unique_ptr<TStringList> table(KtTessFontCodes::CreerTableGlyphes());
    Editeur->SetGenreTelephones({TGTFixe, TGTMobile, TGTBureau, TGTFax});
    Peindre();
    std::vector<QImage> zones;
    for (const Cas& c : cas) {
        SCOPED_TRACE(U8(c.Nom));
        EXPECT_EQ(c.Code, ::KtTelephones::GlypheDuGenre(c.Genre));
        EXPECT_EQ(U8(c.Nom), U8(KtTessFontCodes::NomDuCode(*table, c.Code)));
        // Something is drawn in the zone left of the code, on the panel's background.
        TPanelTelephoneEdition* l = Ligne(c.Genre);
        const QImage image = l->Widget()->grab().toImage();
        const QRgb fond = image.pixel(image.width() - 1, 0);
        int32_t encre = 0;
        for (int x = 0; x < 20; ++x)
            for (int y = 2; y < 18; ++y)
                encre += image.pixel(x, y) != fond;
        EXPECT_GT(encre, 10);
        zones.push_back(image.copy(0, 0, 20, 20));
    }
    // Each kind its own picture (a missing glyph would draw the same box four times).
    for (size_t i = 0; i < zones.size(); ++i)
        for (size_t j = i + 1; j < zones.size(); ++j)
            EXPECT_NE(zones[i], zones[j]) << i << j;
}

// The box appears on the mobile line only, when SMS are managed; it is usable only with a
// mobile number, whatever the country code or the other lines. Acceptance is the last click.
TEST_F(EditeurTelephones, ReglesDeLaCaseSMS) {
    struct Cas {
        const char* Nom;
        bool Gestion;
        TypeGenreTelephone Genre; // the line given the code and the number
        const char16_t* Indicatif;
        const char16_t* Numero;
        bool Accepte; // the box's state chosen by a click while it was usable
        bool Visible, Active, Cochee;
    };
    const Cas cas[] = {
        {"mobile number, accepted", true, TGTMobile, u"33", u"0612345678", true, true, true, true},
        {"mobile number, refused", true, TGTMobile, u"33", u"0612345678", false, true, true, false},
        {"mobile code only", true, TGTMobile, u"33", u"", true, true, false, false},
        {"mobile number without code", true, TGTMobile, u"", u"06", true, true, true, true},
        {"nothing", true, TGTMobile, u"", u"", false, true, false, false},
        {"home number only", true, TGTFixe, u"33", u"0123456789", true, true, false, false},
        {"office number only", true, TGTBureau, u"33", u"0123456789", true, true, false, false},
        {"fax number only", true, TGTFax, u"33", u"0123456789", true, true, false, false},
        {"not managed", false, TGTMobile, u"33", u"0612345678", false, false, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Editeur->Vider();
        Editeur->SetGestionSMS(c.Gestion);
        Editeur->SetGenreTelephones({TGTFixe, TGTMobile, TGTBureau, TGTFax});
        TKtCheckBox* sms = Ligne(TGTMobile)->CaseSMS();
        if (c.Gestion) {
            Editeur->SetNumero(TGTMobile, u"06");
            Peindre();
            if (sms->Checked() != c.Accepte) Cliquer(sms);
            ASSERT_EQ(c.Accepte, Editeur->AccepteSMS());
            Editeur->SetNumero(TGTMobile, u"");
        }
        Editeur->SetIndicatif(c.Genre, c.Indicatif);
        Editeur->SetNumero(c.Genre, c.Numero);
        Peindre();
        for (TypeGenreTelephone g : {TGTFixe, TGTBureau, TGTFax}) {
            EXPECT_FALSE(Ligne(g)->CaseSMS()->Visible()) << int(g);
            EXPECT_EQ(0, Ligne(g)->CaseSMS()->Width()) << int(g);
        }
        EXPECT_EQ(c.Visible, sms->Visible());
        if (c.Visible) {
            EXPECT_EQ(c.Active, sms->Enabled());
            EXPECT_GT(sms->Width(), 0);
        } else {
            EXPECT_EQ(0, sms->Width());
        }
        EXPECT_EQ(c.Cochee, sms->Checked());
        if (c.Gestion) {
            EXPECT_EQ(c.Accepte, Editeur->AccepteSMS());
        }
    }
}

// Emptying the number greys the box without forgetting the acceptance; typing one back
// shows it again.
TEST_F(EditeurTelephones, LAcceptationSurvitAuNumeroEfface) {
    Editeur->SetGestionSMS(true);
    Peindre();
    TPanelTelephoneEdition* l = Ligne(TGTMobile);
    TKtCheckBox* sms = l->CaseSMS();
    EXPECT_TRUE(sms->Visible());
    EXPECT_FALSE(sms->Enabled());
    Taper(l->EditNumero(), "06");
    EXPECT_TRUE(sms->Enabled());
    std::vector<bool> recus;
    Editeur->AccepteSMSChanged = [&recus](bool AAccepte) { recus.push_back(AAccepte); };
    Cliquer(sms);
    EXPECT_EQ(std::vector<bool>{true}, recus);
    EXPECT_TRUE(Editeur->AccepteSMS());

    l->EditNumero()->SetFocus();
    QTest::keyClick(l->EditNumero()->Widget(), Qt::Key_Backspace);
    QTest::keyClick(l->EditNumero()->Widget(), Qt::Key_Backspace);
    EXPECT_EQ("", U8(l->EditNumero()->Text()));
    EXPECT_FALSE(sms->Enabled());
    EXPECT_FALSE(sms->Checked());
    EXPECT_TRUE(Editeur->AccepteSMS());
    Taper(l->EditNumero(), "7");
    EXPECT_TRUE(sms->Enabled());
    EXPECT_TRUE(sms->Checked());
    EXPECT_EQ(std::vector<bool>{true}, recus);
}

TEST_F(EditeurTelephones, LesValeursSontGardeesEnChiffres) {
    struct Cas {
        const char* Nom;
        const char16_t* Numero;
        const char16_t* Indicatif;
        const char* Chiffres;
        const char* Code;
        const char* Affiche; // the number as the line's edit shows it
    };
    const Cas cas[] = {
        {"spaced", u"01 23 45 67 89", u"33", "0123456789", "33", "01 23 45 67 89"},
        {"punctuated", u"(06).12-34", u"+ 33", "061234", "33", "06 12 34"},
        {"odd count", u"123", u"1", "123", "1", "1 23"},
        {"more than 12 digits", u"99 01 23 45 67 89 01", u"262", "012345678901", "262",
         "01 23 45 67 89 01"},
        {"no digit", u"abc", u"+", "", "", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Editeur->Vider();
        Peindre();
        Editeur->SetNumero(TGTFixe, c.Numero);
        Editeur->SetIndicatif(TGTFixe, c.Indicatif);
        EXPECT_EQ(c.Chiffres, U8(Editeur->GetNumero(TGTFixe)));
        EXPECT_EQ(c.Code, U8(Editeur->GetIndicatif(TGTFixe)));
        Peindre();
        EXPECT_EQ(c.Affiche, U8(Ligne(TGTFixe)->EditNumero()->Text()));
        EXPECT_EQ(c.Code, U8(Ligne(TGTFixe)->EditIndicatif()->Text()));
        EXPECT_EQ("", U8(Editeur->GetNumero(TGTMobile)));
    }

    // The same digits spaced otherwise ask for no new layout; other digits do.
    Editeur->SetNumero(TGTFixe, u"01 23 45 67 89");
    Peindre();
    Editeur->SetNumero(TGTFixe, u"0123456789");
    Editeur->SetNumero(TGTFixe, u"01.23.45.67.89");
    EXPECT_FALSE(Editeur->AReorganiser());
    Editeur->SetIndicatif(TGTFixe, u"+33");
    Peindre();
    Editeur->SetIndicatif(TGTFixe, u"(33)");
    EXPECT_FALSE(Editeur->AReorganiser());
    Editeur->SetNumero(TGTFixe, u"0123456788");
    EXPECT_TRUE(Editeur->AReorganiser());

    // A kind outside the four reads empty and writes nothing.
    const auto horsGenre = static_cast<TypeGenreTelephone>(7);
    Peindre();
    Editeur->SetNumero(horsGenre, u"0612");
    EXPECT_FALSE(Editeur->AReorganiser());
    EXPECT_EQ("", U8(Editeur->GetNumero(horsGenre)));
    EXPECT_EQ("", U8(Editeur->GetIndicatif(horsGenre)));

    Editeur->Vider();
    EXPECT_EQ("", U8(Editeur->GetNumero(TGTFixe)));
    EXPECT_EQ("", U8(Editeur->GetIndicatif(TGTFixe)));
    Peindre();
    EXPECT_EQ("", U8(Ligne(TGTFixe)->EditNumero()->Text()));
}

// Typed input reaches the host with the kind and the text as typed; values the host sets
// are not echoed back as changes.
TEST_F(EditeurTelephones, LaSaisieParvientALHote) {
    std::vector<std::pair<int, std::string>> numeros, indicatifs;
    Editeur->NumeroDuGenreChanged = [&numeros](TypeGenreTelephone g, const String& v) {
        numeros.emplace_back(int(g), U8(v));
    };
    Editeur->IndicatifDuGenreChanged = [&indicatifs](TypeGenreTelephone g, const String& v) {
        indicatifs.emplace_back(int(g), U8(v));
    };
    Editeur->SetNumero(TGTBureau, u"0102");
    Editeur->SetIndicatif(TGTBureau, u"32");
    Peindre();
    EXPECT_TRUE(numeros.empty());
    EXPECT_TRUE(indicatifs.empty());

    Taper(Ligne(TGTMobile)->EditIndicatif(), "33");
    const std::vector<std::pair<int, std::string>> codes{{TGTMobile, "3"}, {TGTMobile, "33"}};
    EXPECT_EQ(codes, indicatifs);
    EXPECT_EQ("33", U8(Editeur->GetIndicatif(TGTMobile)));

    Taper(Ligne(TGTFixe)->EditNumero(), "012");
    ASSERT_EQ(3u, numeros.size());
    EXPECT_EQ(std::make_pair(int(TGTFixe), std::string("0 12")), numeros.back());
    EXPECT_EQ("012", U8(Editeur->GetNumero(TGTFixe)));
    // Typing asks for no new layout: the editor's size holds.
    EXPECT_FALSE(Editeur->AReorganiser());

    // Tab goes from the code to the number of the same line.
    TWinControl* suivant =
        Ligne(TGTFixe)->FindNextControl(Ligne(TGTFixe)->EditIndicatif(), true, true, false);
    EXPECT_EQ(Ligne(TGTFixe)->EditNumero(), suivant);
}

// At 144 dpi the lines and their pieces grow by half (margins rounded as the scaling does)
// and the editor follows at its next paint.
TEST_F(EditeurTelephones, ALEchelleLesLignesSuivent) {
    Editeur->SetGestionSMS(true);
    Editeur->SetNumero(TGTMobile, u"06");
    Peindre();
    const int32_t largeur96 = Ligne(TGTMobile)->LargeurNecessaire();
    Editeur->ChangeScale(144, 96);
    Editeur->Reorganiser();
    Peindre();
    int32_t hauteur = Editeur->Libelle()->Height();
    for (TypeGenreTelephone g : {TGTFixe, TGTMobile, TGTBureau}) {
        TPanelTelephoneEdition* l = Ligne(g);
        EXPECT_EQ(30, l->Height()) << int(g);
        EXPECT_EQ(35, l->EditIndicatif()->Margins()->Left()) << int(g);
        hauteur += l->Height() + l->Margins()->Bottom();
    }
    EXPECT_EQ(hauteur, Editeur->Height());
    EXPECT_GT(Ligne(TGTMobile)->LargeurNecessaire(), largeur96);
    EXPECT_EQ(Ligne(TGTMobile)->LargeurNecessaire(), Editeur->Width());
}

// At design time the component's name is no caption and hidden lines take no height.
TEST_F(EditeurTelephones, EnConception) {
    auto* e = new TKtTelephonesEdit(Fiche);
    e->SetDesigning(true, true);
    e->SetParent(Fiche);
    e->SetCaption(u"Titre");
    e->SetName(u"Telephones1");
    EXPECT_EQ("", U8(e->Caption()));
    e->SetGenreTelephones({TGTMobile});
    e->Widget()->grab();
    EXPECT_EQ(0, e->Panneau(TGTFixe)->Height());
    EXPECT_EQ(20, e->Panneau(TGTMobile)->Height());
    EXPECT_EQ(e->Libelle()->Height(), e->Panneau(TGTMobile)->Top());
}

TEST_F(EditeurTelephones, Capture) {
    Editeur->SetGestionSMS(true);
    Editeur->SetGenreTelephones({TGTFixe, TGTMobile, TGTBureau, TGTFax});
    Editeur->SetIndicatif(TGTFixe, u"33");
    Editeur->SetNumero(TGTFixe, u"0123456789");
    Editeur->SetIndicatif(TGTMobile, u"33");
    Editeur->SetNumero(TGTMobile, u"0612345678");
    Editeur->SetNumero(TGTFax, u"0198765432");
    Peindre();
    Cliquer(Ligne(TGTMobile)->CaseSMS());
    EXPECT_TRUE(Editeur->AccepteSMS());
    essais::CapturerEcran("telephones");
}

} // namespace
