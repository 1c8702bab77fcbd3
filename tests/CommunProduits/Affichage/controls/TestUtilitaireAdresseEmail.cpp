// E-mail address fields: the colour and the hint of an edit by what its addresses are, and
// the font calls that leave a well-formed display field alone.

#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/UtilitaireAdresseEmail.h"

#include "platform/vcl/Canevas.h"
#include "platform/vcl/Fiches.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

namespace {

// Runs address texts through an edit and through a bare font, checking that malformed text gives
// the error colour and, in the edit, a hint worded for one address or several. The edits are owned
// by the form built in SetUp, so freeing it in TearDown releases them too.
class UtilitaireAdresseEmail : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        Fiche = Creer<TForm>(nullptr, CreateNew);
        Fiche->SetBounds(100, 100, 420, 200);
    }
    void TearDown() override { Fiche->Free(); }

    TForm* Fiche = nullptr;
};

TEST_F(UtilitaireAdresseEmail, LeChampSelonSesAdresses) {
    struct Cas {
        const char16_t* Adresses;
        TColor Couleur;
        const char16_t* Bulle;
    };
    // Empty text counts as well formed. With two addresses, one without a domain is enough to mark
    // the whole edit and select the plural message.
    const Cas cas[] = {
        {u"jean.dupont@ecole.fr", clWindowText, u""},
        {u"a@b.fr; c@d.org", clWindowText, u""},
        {u"", clWindowText, u""},
        {u"jean@ecole", CouleurAdresseMailIncorrecte, u"Adresse e-mail est mal formée."},
        {u"a@b.fr;jean.dupont", CouleurAdresseMailIncorrecte,
         u"Au moins une des adresses e-mail est mal formée."},
    };
    int32_t y = 10;
    for (const Cas& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.Adresses));
        auto* edit = new TKtEdit(Fiche);
        edit->SetParent(Fiche);
        edit->SetBounds(10, y, 250, 20);
        y += 30;
        // The old hint, its visible flag and the blue font are set first, so the well-formed cases
        // prove that the call resets them.
        edit->SetHint(u"ancienne");
        edit->SetShowHint(true);
        edit->Font()->SetColor(clBlue);
        TUtilitaireAdresseEmail::EditerDesAdresses(c.Adresses, edit);
        EXPECT_EQ(String(c.Adresses), edit->Text());
        EXPECT_EQ(c.Couleur, edit->Font()->Color());
        EXPECT_EQ(String(c.Bulle), edit->Hint());
        EXPECT_EQ(String(c.Bulle) != u"", edit->ShowHint());
        EXPECT_FALSE(edit->ParentShowHint());
    }
    Fiche->Show();
    essais::CapturerEcran("adresses");
}

TEST_F(UtilitaireAdresseEmail, HorsEditionUnePoliceCorrecteResteTelleQuelle) {
    TFont police;
    police.SetColor(clBlue);
    EXPECT_TRUE(TUtilitaireAdresseEmail::SetFontPourAdresseMail(u"a@b.fr", &police, false));
    EXPECT_EQ(clBlue, police.Color());
    // The single-address call reads the whole text as one address, so two valid ones joined by a
    // semicolon fail. The multi-address call accepts the same text and, with true, replaces the
    // error colour left in this shared font.
    EXPECT_FALSE(TUtilitaireAdresseEmail::SetFontPourAdresseMail(u"a@b.fr;c@d.fr", &police, false));
    EXPECT_EQ(CouleurAdresseMailIncorrecte, police.Color());
    EXPECT_TRUE(
        TUtilitaireAdresseEmail::SetFontPourMultiAdressesMail(u"a@b.fr;c@d.fr", &police, true));
    EXPECT_EQ(clWindowText, police.Color());
}

} // namespace
