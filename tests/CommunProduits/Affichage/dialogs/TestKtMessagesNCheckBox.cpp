// The message boxes: captions, default focus, the message frame's texts, added controls,
// height cap and the delay.

#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/dialogs/KtMessagesAvecDelai.h"
#include "CommunProduits/Affichage/dialogs/KtSkinCadreNCheckBox.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtDrawingZone.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "platform/rtl/Chaines.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Boutons.h"
#include "platform/vcl/FonctionsSysteme.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Polices.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/GardeBoucle.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace {

// These tests drive the message boxes as their callers do: a box is created on app_, filled
// through INCheckBoxable or IDelai, shown or not, read back and then freed. ShowModal does not
// return before the box has closed, so a test that needs the shown box posts a call first; that
// call runs inside the modal loop, makes its checks or clicks and closes the box. The values it
// leaves in local variables are checked after ShowModal has returned. FrameDe gives the content
// frame, where the layout and the HTML document are read.
class MessagesNCheckBox : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = Creer<TApplication>(nullptr);
        // As the program does at start: the title's glyph needs the icon font.
        police_ = InstallerPoliceTessFont();
    }
    // The application goes first, while the icon font is still installed, in the reverse order of
    // SetUp. The font handle is released only when the installation gave one.
    void TearDown() override {
        FreeAndNil(app_);
        if (police_) RemoveFontMemResourceEx(police_);
    }

    TApplication* app_ = nullptr;
    // Handle given by InstallerPoliceTessFont, kept for the release in TearDown.
    void* police_ = nullptr;
};

// All four boxes are built with the table, before the first is shown; the loop frees each at the
// end of its turn.
TEST_F(MessagesNCheckBox, CaptionsBoutonsEtFocusParDefaut) {
    struct TCas {
        TKtCustomBoiteDeDialogue* Boite;
        const char16_t* Caption;
        // The buttons expected in the finished box, not those passed to it: the second information
        // box is given KtBYes alone and must hold KtBYes and KtBFermer.
        TKtBDBoutons Boutons;
        // KtBAucun means that the focus of this box is not compared.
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
        // The trace shows the index of the case. This needs c to be a reference into the table;
        // with a copy the subtraction would mean nothing.
        SCOPED_TRACE(&c - cas);
        const String attendu(c.Caption);
        // Only the start is compared, because three of the captions go on after the dash. A
        // caption shorter than the expected text gives a shorter substr, so the check fails
        // instead of throwing.
        EXPECT_EQ(c.Boite->Caption().substr(0, attendu.size()), attendu);
        EXPECT_EQ(c.Boite->Boutons(), c.Boutons);
        // Stays null if the posted call did not run, and the comparison with a real button then
        // fails.
        TWinControl* focus = nullptr;
        essais::TGardeBoucle garde;
        // Posted before ShowModal, since nothing after that line runs while the box is open. The
        // active control is read while the box is shown, and Close then lets ShowModal return. The
        // captures by reference hold because the call runs within this turn of the loop.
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

// The cast is not checked at run time, so the box passed must be one whose content is a
// TFrameNCheckBox, as the boxes of these tests are.
TFrameNCheckBox* FrameDe(TKtCustomBoiteDeDialogue* ABoite) {
    return static_cast<TFrameNCheckBox*>(ABoite->Contenu());
}

// One box goes through the three cases in turn, so each case also shows that the former texts are
// replaced. The third one, made of spaces, must take away the title and the bottom check box that
// the second one put there.
TEST_F(MessagesNCheckBox, TextesDuCadre) {
    auto* b = Creer<TKtConfirmationNCheckBox>(app_, TKtBDBoutons{KtBYes, KtBNo});
    INCheckBoxable* check = b;
    TFrameNCheckBox* frame = FrameDe(b);
    // The frame belongs to the box and is freed with it; the test frees the box alone.
    EXPECT_EQ(frame->Owner(), b);
    EXPECT_FALSE(frame->PanelCheckBox()->Visible());
    EXPECT_FALSE(frame->CheckBoxBas()->Visible());

    struct TCas {
        String Titre, Texte, Bas;
        // What the getters and the viewer must give back. An empty Html means that the viewer is
        // hidden and its document is not compared. In the second case the getter still reads "a <
        // b" while the document holds "a &lt; b": the escaping is done for the document and leaves
        // the stored text alone.
        String TitreLu, TexteLu, BasLu, Html;
    };
    const TCas cas[] = {
        // A message text alone: no bold line, no bottom check box.
        {u"", u"  Seul texte \r\n", u"", u"", u"Seul texte", u"", u"<div>Seul texte</div>"},
        {u" Titre ", u"a < b", u" Ne plus demander ", u"Titre", u"a < b", u"Ne plus demander",
         u"<div style=\"font-weight: bold;\">Titre</div><br /><div>a &lt; b</div>"},
        // Spaces alone count as empty.
        {u"   ", u" \t ", u"  ", u"", u"", u"", u""},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(&c - cas);
        check->SetTitreMessage(c.Titre);
        check->SetTexteMessage(c.Texte);
        check->SetTexteCheckBoxBas(c.Bas);
        EXPECT_EQ(check->GetTitreMessage(), c.TitreLu);
        EXPECT_EQ(check->GetTexteMessage(), c.TexteLu);
        EXPECT_EQ(check->GetTexteCheckBoxBas(), c.BasLu);
        EXPECT_EQ(frame->HTMLViewer()->Visible(), !c.Html.empty());
        if (!c.Html.empty()) {
            TKtHTMLViewer* v = frame->HTMLViewer();
            EXPECT_EQ(v->Document().HTMLString(), c.Html);
            // As high as its document, from the first text on.
            EXPECT_EQ(v->Height(), v->CalculerTailleDocument(v->Width(), nullptr, true).Bottom);
        }
        EXPECT_EQ(frame->CheckBoxBas()->Visible(), !c.BasLu.empty());
        EXPECT_EQ(frame->CheckBoxBas()->Caption(), c.BasLu);
        // The panel is for added controls, so texts alone leave it hidden.
        EXPECT_FALSE(frame->PanelCheckBox()->Visible());
    }
    // Fitted with its minimum, 450 at 96 dpi.
    EXPECT_GE(b->Contenu()->Width(), 450);
    b->Free();
}

// The message text is HTML only when DisplayHTML was set before it.
TEST_F(MessagesNCheckBox, TexteHtmlSeulementApresDisplayHTML) {
    auto* b = Creer<TKtSkinBoiteDeDialogueNCheckBox>(app_, TKtBDBoutons{KtBOK}, u"Choix");
    INCheckBoxable* check = b;
    check->SetTexteMessage(u"<b>gras</b>");
    // The switch does not reach back: the text given before it stays escaped, as the next check
    // shows.
    check->SetDisplayHTML(true);
    EXPECT_EQ(FrameDe(b)->HTMLViewer()->Document().HTMLString(),
              u"<div>&lt;b&gt;gras&lt;/b&gt;</div>");
    check->SetTexteMessage(u"<b>gras</b> ");
    // A second text replaces the first instead of being added to it, and the setting still holds
    // for it.
    check->SetTexteMessage(u"<b>gras</b>!");
    EXPECT_EQ(FrameDe(b)->HTMLViewer()->Document().HTMLString(), u"<div><b>gras</b>!</div>");
    b->Free();
}

// The four texts (one message with markup characters and a line break) above two check
// boxes and a radio group, and a bottom check box.
TEST_F(MessagesNCheckBox, HtmlDUneBoiteAvecCasesEtGroupeRadio) {
    auto* b = Creer<TKtConfirmationNCheckBox>(app_, TKtBDBoutons{KtBYes, KtBNo});
    INCheckBoxable* check = b;
    check->SetTitreMessage(u"Sauvegarde du serveur");
    // The message has the characters that HTML escapes and a CR LF pair. In the document below,
    // the pair becomes a single br tag.
    check->SetTexteMessage(u"Le fichier <journal> & \"copie\"\r\nest prêt.");
    check->SetTitreQuestion(u"Que faire ?");
    check->SetTexteQuestion(u"Choisir les options :");
    // After the caption come the indent level, the key, the position, the first state and the
    // click handler. A position of -1 puts the control last, so the order of these calls is the
    // order in the panel.
    check->AjouterUneCheckBox(u"Compresser", 0, u"compresser", -1, true, nullptr);
    check->AjouterUneCheckBox(u"Chiffrer", 0, u"chiffrer", -1, false, nullptr);
    check->AjouterUnRadioButton(u"Garder 7 jours", 1, u"sept", -1, true, nullptr);
    check->AjouterUnRadioButton(u"Garder 30 jours", 1, u"trente", -1, false, nullptr);
    check->SetTexteCheckBoxBas(u"Ne plus poser la question");
    TFrameNCheckBox* frame = FrameDe(b);
    EXPECT_EQ(frame->HTMLViewer()->Document().HTMLString(),
              u"<div style=\"font-weight: bold;\">Sauvegarde du serveur</div><br />"
              u"<div>Le fichier &lt;journal&gt; &amp; &quot;copie&quot;<br />est prêt.</div>"
              u"<br /><div style=\"font-weight: bold;\">Que faire ?</div><br />"
              u"<div>Choisir les options :</div>");
    // Stacked: the text, the added controls in order, the bottom check box.
    EXPECT_LT(frame->HTMLViewer()->Top(), frame->PanelCheckBox()->Top());
    // The box has not been shown, so these positions require the layout to be done as the texts
    // and controls are set.
    EXPECT_LT(frame->PanelCheckBox()->Top(), frame->CheckBoxBas()->Top());
    EXPECT_EQ(check->GetNbCheckBox(), 4u);
    const String cles[] = {u"compresser", u"chiffrer", u"sept", u"trente"};
    for (uint32_t i = 0; i < 4; ++i) {
        // The names are counted over visible controls and IemeControle over all of them. The two
        // indexes agree here because no control is hidden.
        EXPECT_EQ(check->GetNomIemeCheckBoxVisible(i), cles[i]);
        if (i > 0) {
            EXPECT_LT(frame->IemeControle(i - 1)->Top(), frame->IemeControle(i)->Top());
        }
    }
    // The radio buttons indented by one level.
    EXPECT_GT(frame->Controle(u"sept")->Left(), frame->Controle(u"chiffrer")->Left());
    // Keys are found whatever their case: this one was added in small letters.
    EXPECT_TRUE(check->GetCheckBoxChecked(u"COMPRESSER"));
    EXPECT_TRUE(check->GetCheckBoxChecked(u"sept"));
    EXPECT_FALSE(check->GetCheckBoxChecked(u"trente"));
    b->Free();
}

TEST_F(MessagesNCheckBox, PositionsEtCles) {
    auto* b = Creer<TKtSkinBoiteDeDialogueNCheckBox>(app_, TKtBDBoutons{KtBOK}, u"Choix");
    INCheckBoxable* check = b;
    check->SetTexteMessage(u"Options");
    check->AjouterUneCheckBox(u"Un", 0, u"un", -1, false, nullptr);
    check->AjouterUneCheckBox(u"Deux", 0, u"deux", -1, false, nullptr);
    // Two controls exist, so index 2 is one past the end and gives an empty name.
    EXPECT_EQ(check->GetNomIemeCheckBoxVisible(2), u"");
    check->AjouterUneCheckBox(u"Premier", 0, u"premier", 0, false, nullptr);
    // With an empty key the caption serves as the key. Position 5 is past the three controls
    // present, so the control goes last.
    check->AjouterUneCheckBox(u"Sans nom", 0, u"", 5, false, nullptr);
    check->AjouterUnBouton(u"Détails...", u"details", 1, nullptr);
    // The order builds up as un, deux; then premier, un, deux with the insertion at 0; then Sans
    // nom at the end; and last the button at 1, between premier and un.
    const String ordre[] = {u"premier", u"details", u"un", u"deux", u"Sans nom"};
    TFrameNCheckBox* frame = FrameDe(b);
    // Stops the test when the count is wrong, because the loop reads five controls by index.
    ASSERT_EQ(frame->NombreControles(), 5);
    for (int32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frame->IemeCle(i), ordre[i]);
        if (i > 0) {
            EXPECT_LT(frame->IemeControle(i - 1)->Top(), frame->IemeControle(i)->Top());
        }
    }
    // Read back by its caption; the choice button keeps its own width and is never checked.
    check->SetCheckBoxChecked(u"sans nom", true);
    EXPECT_TRUE(check->GetCheckBoxChecked(u"Sans nom"));
    // The cast relies on this key being that of the control added by AjouterUnBouton.
    auto* bouton = static_cast<TButtonChoix*>(frame->Controle(u"details"));
    EXPECT_EQ(bouton->Width(), bouton->TailleCalculee().cx);
    EXPECT_FALSE(check->GetCheckBoxChecked(u"details"));
    // Enabled and OnClick by key; an unknown key reads nothing and writes nothing.
    check->SetCheckBoxEnabled(u"un", false);
    EXPECT_FALSE(check->GetCheckBoxEnabled(u"un"));
    EXPECT_TRUE(check->GetCheckBoxEnabled(u"deux"));
    int clics = 0;
    check->SetCheckBoxOnClick(u"deux", [&](TObject*) { ++clics; });
    // Stops the test if the handler is empty, since the next line calls it.
    ASSERT_TRUE(check->GetCheckBoxOnClick(u"deux"));
    check->GetCheckBoxOnClick(u"deux")(nullptr);
    EXPECT_EQ(clics, 1);
    EXPECT_FALSE(check->GetCheckBoxChecked(u"absent"));
    EXPECT_FALSE(check->GetCheckBoxEnabled(u"absent"));
    EXPECT_FALSE(check->GetCheckBoxOnClick(u"absent"));
    // Writing to an unknown key must not create a control: the count below is 4, the five controls
    // less the hidden one.
    check->SetCheckBoxChecked(u"absent", true);
    check->SetCheckBoxEnabled(u"absent", false);
    // A hidden control is not counted.
    frame->Controle(u"un")->SetVisible(false);
    EXPECT_EQ(check->GetNbCheckBox(), 4u);
    // With un hidden, the visible controls are premier, details, deux and Sans nom, so index 2 is
    // now deux. The button counts like the others.
    EXPECT_EQ(check->GetNomIemeCheckBoxVisible(2), u"deux");
    b->Free();
}

// However long the texts, the content stays within 450 pixels at 96 dpi; the text gets what
// the added controls and the bottom check box leave.
void VerifierPlafond(TApplication* AApp, int32_t ADpi) {
    auto* b = Creer<TKtConfirmationNCheckBox>(AApp, TKtBDBoutons{KtBYes, KtBNo});
    INCheckBoxable* check = b;
    TFrameNCheckBox* frame = FrameDe(b);
    essais::TGardeBoucle garde;
    // The box is filled inside the modal loop, so the cap is checked on a shown box, at the dpi it
    // really has.
    plateforme::PosterAppelThreadPrincipal([&] {
        EXPECT_EQ(b->CurrentPPI(), ADpi);
        String long_;
        // 200 lines under a cap of 450 leave little more than 2 pixels a line, so the text cannot
        // fit and the cap must act.
        for (int i = 0; i < 200; ++i)
            long_ += u"Ligne " + IntToStr(i) + u"\n";
        check->AjouterUneCheckBox(u"Une case", 0, u"", -1, false, nullptr);
        check->AjouterUnRadioButton(u"Un choix", 0, u"", -1, false, nullptr);
        check->SetTexteCheckBoxBas(u"Ne plus demander");
        // Set last, once the case, the radio button and the bottom check box already take their
        // room.
        check->SetTexteMessage(long_);
        // The cap follows the dpi: 450 at 96, 450 * 144 / 96 = 675 at 144.
        const int32_t plafond = KtControlsUtils::MulDiv96(450, ADpi);
        EXPECT_EQ(frame->Constraints()->MaxHeight(), plafond);
        EXPECT_LE(frame->Height(), plafond);
        const TKtHTMLViewer* v = frame->HTMLViewer();
        auto avecMarges = [](const TControl* c) {
            return c->Height() + c->Margins()->Top() + c->Margins()->Bottom();
        };
        // An equality, not an upper bound: the viewer takes all the height that the panel and the
        // bottom check box leave, margins included.
        EXPECT_EQ(avecMarges(v) + avecMarges(frame->PanelCheckBox()) +
                      avecMarges(frame->CheckBoxBas()),
                  plafond);
        EXPECT_LE(frame->CheckBoxBas()->Top() + frame->CheckBoxBas()->Height(), frame->Height());
        b->AppuyerBouton(KtBNo);
    });
    // 7 is mrNo, the answer of the button pressed in the posted call.
    EXPECT_EQ(b->ShowModal(), 7);
    b->Free();
}

TEST_F(MessagesNCheckBox, PlafondA96Dpi) {
    // The screen value and the dpi passed on the next line must agree, because VerifierPlafond
    // expects CurrentPPI to equal it.
    if (essais::AvecEcrans("96")) return;
    VerifierPlafond(app_, 96);
}

TEST_F(MessagesNCheckBox, PlafondA144Dpi) {
    if (essais::AvecEcrans("144")) return;
    VerifierPlafond(app_, 144);
}

// Clicks on the shown box's controls, read back through the interface once it has closed.
TEST_F(MessagesNCheckBox, ValeursLuesApresClics) {
    auto* b = Creer<TKtInformationNCheckBox>(app_, TKtBDBoutons{KtBYes});
    INCheckBoxable* check = b;
    check->SetTitreMessage(u"Nettoyage");
    check->SetDisplayHTML(true);
    check->SetTexteMessage(u"Les journaux anciens seront supprimés (<a "
                           u"href=\"https://aide.exemple/journaux\">aide</a>).");
    check->SetTitreQuestion(u"Quels journaux ?");
    check->SetTexteQuestion(u"Cocher ceux à supprimer :");
    check->AjouterUneCheckBox(u"Journaux d'accès", 0, u"acces", -1, false, nullptr);
    check->AjouterUneCheckBox(u"Journaux d'erreurs", 0, u"erreurs", -1, true, nullptr);
    check->AjouterUnRadioButton(u"Plus d'un mois", 1, u"mois", -1, true, nullptr);
    check->AjouterUnRadioButton(u"Plus d'un an", 1, u"an", -1, false, nullptr);
    check->SetTexteCheckBoxBas(u"Ne plus poser la question");
    TFrameNCheckBox* frame = FrameDe(b);
    int clicsAcces = 0;
    // Given by key after the control was added with no handler.
    check->SetCheckBoxOnClick(u"acces", [&](TObject*) { ++clicsAcces; });
    essais::TGardeBoucle garde;
    plateforme::PosterAppelThreadPrincipal([&] {
        essais::CapturerEcran("boite");
        // Three controls must change through their own click: acces becomes checked, erreurs
        // unchecked, an checked. The radio button mois is left out on purpose, as it must lose its
        // mark through the click on an. The clicks land 6 pixels from the left edge, at half the
        // height.
        for (TWinControl* c : {static_cast<TWinControl*>(frame->Controle(u"acces")),
                               static_cast<TWinControl*>(frame->Controle(u"erreurs")),
                               static_cast<TWinControl*>(frame->Controle(u"an")),
                               static_cast<TWinControl*>(frame->CheckBoxBas())})
            QTest::mouseClick(c->Widget(), Qt::LeftButton, {}, QPoint(6, c->Height() / 2));
        b->AppuyerBouton(KtBYes);
    });
    EXPECT_EQ(b->ShowModal(), 6);
    EXPECT_EQ(clicsAcces, 1);
    // The box is closed but not yet freed, so its controls still hold their states.
    EXPECT_TRUE(check->GetCheckBoxChecked(u"acces"));
    EXPECT_FALSE(check->GetCheckBoxChecked(u"erreurs"));
    EXPECT_FALSE(check->GetCheckBoxChecked(u"mois"));
    EXPECT_TRUE(check->GetCheckBoxChecked(u"an"));
    EXPECT_TRUE(check->GetCheckBoxBasChecked());
    b->Free();
}

// A link of an HTML message opens through the safe opener; another scheme is refused.
TEST_F(MessagesNCheckBox, LiensDuMessage) {
    std::vector<String> ouvertes;
    // Takes the place of the real opener: it records the address and opens nothing. It writes to a
    // local vector, so it must be taken out before the test ends, which the last call of
    // DefinirOuvreurUrl does.
    DefinirOuvreurUrl([&](const String& AUrl) {
        ouvertes.push_back(AUrl);
        return true;
    });
    auto* b = Creer<TKtInformationNCheckBox>(app_);
    INCheckBoxable* check = b;
    check->SetDisplayHTML(true);
    check->SetTexteMessage(u"Voir <a href=\"https://aide.exemple/journaux\">l'aide</a> ou "
                           u"<a href=\"javascript:alert(1)\">le script</a>.");
    TKtHTMLViewer* v = FrameDe(b)->HTMLViewer();
    // Finds the text by its exact content and clicks on it. True means that a click was sent, not
    // that a link opened, so it is true for the refused link as well; the list of addresses tells
    // the two apart.
    auto cliquer = [v](const String& ATexte) {
        for (THtmlContent* n : v->Document().FlatChildNodes()) {
            THtmlInLine* hi = n->CommeInline();
            if (hi == nullptr || hi->FInLineType != hiText || hi->ClearText() != ATexte) continue;
            // A text with no rectangle has not been laid out and offers no point to click.
            if (hi->FRects.empty()) return false;
            const TPoint p = hi->FRects.at(0).CenterPoint();
            // Both messages go straight to the drawing zone, at the point in its own coordinates.
            // The second has no button flag because the button is up by then.
            v->Zone()->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointVersLParam(p.X, p.Y));
            v->Zone()->Perform(WM_LBUTTONUP, 0, PointVersLParam(p.X, p.Y));
            return true;
        }
        return false;
    };
    essais::TGardeBoucle garde;
    plateforme::PosterAppelThreadPrincipal([&] {
        EXPECT_TRUE(cliquer(u"l'aide"));
        EXPECT_TRUE(cliquer(u"le script"));
        b->AppuyerBouton(KtBFermer);
    });
    EXPECT_EQ(b->ShowModal(), 1);
    // Both links were clicked and one address came through: the javascript one was stopped before
    // it reached the opener.
    EXPECT_EQ(ouvertes, std::vector<String>{u"https://aide.exemple/journaux"});
    DefinirOuvreurUrl(nullptr);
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
    // Clears the answer left by the hidden close, so that the modal show starts from no result.
    b->SetModalResult(mrNone);
    // Shown: closed, and the answer stays that of no button.
    essais::TGardeBoucle garde;
    plateforme::PosterAppelThreadPrincipal([delai] { delai->FermerSurDelai(); });
    // 0 tells a box closed by its delay from one closed with KtBFermer, which answers 1.
    EXPECT_EQ(b->ShowModal(), 0);
    b->Free();
}

} // namespace
