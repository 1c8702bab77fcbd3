// The message boxes: captions, default focus, the message frame's texts and the delay.

#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/dialogs/KtMessagesAvecDelai.h"
#include "CommunProduits/Affichage/dialogs/KtSkinCadreNCheckBox.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Boutons.h"
#include "platform/vcl/Libelles.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/GardeBoucle.h"

#include <gtest/gtest.h>

namespace {

class MessagesNCheckBox : public ::testing::Test {
protected:
    void SetUp() override { app_ = Creer<TApplication>(nullptr); }
    void TearDown() override { FreeAndNil(app_); }

    TApplication* app_ = nullptr;
};

TEST_F(MessagesNCheckBox, CaptionsBoutonsEtFocusParDefaut) {
    struct TCas {
        TKtCustomBoiteDeDialogue* Boite;
        const char16_t* Caption;
        TKtBDBoutons Boutons;
        TKtBDBouton Focus;
    };
    const TCas cas[] = {
        {Creer<TKtInformationNCheckBox>(app_), u"Information - ", {KtBFermer}, KtBFermer},
        {Creer<TKtInformationNCheckBox>(app_, TKtBDBoutons{KtBYes}),
         u"Information - ",
         {KtBYes, KtBFermer},
         KtBYes},
        {Creer<TKtConfirmationNCheckBox>(app_, TKtBDBoutons{KtBYes, KtBNo}),
         u"Confirmation - ",
         {KtBYes, KtBNo},
         KtBYes},
        {Creer<TKtSkinBoiteDeDialogueNCheckBox>(app_, TKtBDBoutons{KtBOK}, u"Choix"),
         u"Choix",
         {KtBOK},
         KtBAucun},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(&c - cas);
        const String attendu(c.Caption);
        EXPECT_EQ(c.Boite->Caption().substr(0, attendu.size()), attendu);
        EXPECT_EQ(c.Boite->Boutons(), c.Boutons);
        TWinControl* focus = nullptr;
        essais::TGardeBoucle garde;
        plateforme::PosterAppelThreadPrincipal([&] {
            focus = c.Boite->ActiveControl();
            c.Boite->Close();
        });
        c.Boite->ShowModal();
        if (c.Focus != KtBAucun) {
            EXPECT_EQ(focus, c.Boite->ControleBouton(c.Focus));
        }
        c.Boite->Free();
    }
}

TEST_F(MessagesNCheckBox, TextesDuCadre) {
    auto* b = Creer<TKtConfirmationNCheckBox>(app_, TKtBDBoutons{KtBYes, KtBNo});
    INCheckBoxable* check = b;
    auto* frame = static_cast<TFrameNCheckBox*>(b->Contenu());
    EXPECT_EQ(frame->Owner(), b);
    EXPECT_FALSE(frame->Texte()->Visible());

    struct TCas {
        String Titre, Texte;
        String TitreLu, TexteLu;
    };
    const TCas cas[] = {
        {u"", u"  Seul texte \r\n", u"", u"Seul texte"},
        {u" Titre ", u"Texte", u"Titre", u"Texte"},
        // Spaces alone count as empty.
        {u"   ", u" \t ", u"", u""},
    };
    for (const TCas& c : cas) {
        check->SetTitreMessage(c.Titre);
        check->SetTexteMessage(c.Texte);
        EXPECT_EQ(check->GetTitreMessage(), c.TitreLu);
        EXPECT_EQ(check->GetTexteMessage(), c.TexteLu);
        EXPECT_EQ(frame->Titre()->Caption(), c.TitreLu);
        EXPECT_EQ(frame->Titre()->Visible(), !c.TitreLu.empty());
        EXPECT_EQ(frame->Texte()->Caption(), c.TexteLu);
        EXPECT_EQ(frame->Texte()->Visible(), !c.TexteLu.empty());
        if (!c.TitreLu.empty()) {
            EXPECT_LT(frame->Titre()->Top(), frame->Texte()->Top());
        }
    }
    // Fitted with its minimum, 450 at 96 dpi.
    EXPECT_GE(b->Contenu()->Width(), 450);
    b->Free();
}

TEST_F(MessagesNCheckBox, Delai) {
    auto* b = Creer<TKtInformationNCheckBoxAvecDelai>(app_);
    IDelai* delai = b;
    EXPECT_EQ(delai->GetDelai(), 0);
    delai->SetDelai(10000);
    EXPECT_EQ(delai->GetDelai(), 10000);
    delai->SetDelai(0);
    EXPECT_EQ(delai->GetDelai(), 0);
    // Not shown: the modal result only.
    delai->FermerSurDelai();
    EXPECT_EQ(b->ModalResult(), mrOk);
    b->SetModalResult(mrNone);
    // Shown: closed, and the answer stays that of no button.
    essais::TGardeBoucle garde;
    plateforme::PosterAppelThreadPrincipal([delai] { delai->FermerSurDelai(); });
    EXPECT_EQ(b->ShowModal(), 0);
    b->Free();
}

} // namespace
