// The log-on dialog: its texts, where the focus starts, the mandatory fields refused with
// their messages (the dialog stays open), Enter in the identifier moving on to the password,
// the identifier and password returned as typed (not trimmed), the password obfuscated and its
// edit wiped when the dialog closes.

#include "sessions/dialogs/Fiche_VerificationMDP.h"

#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtEditPassword.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "application/GestionSaisies.h"
#include "tests/sessions/dialogs/EssaisDialoguesSessions.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/GardeBoucle.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Fiche_VerificationMDP::SaisirLoginEtMotDePasse;

class VerificationMDP : public essais::DialoguesSessions {};

TDlgVerificationMDP* Dialogue(TCustomForm* AFiche) {
    auto* d = dynamic_cast<TDlgVerificationMDP*>(AFiche);
    // An EXPECT, because GoogleTest's fatal assertions can only be used in functions that return
    // void.
    EXPECT_NE(d, nullptr);
    return d;
}

TEST_F(VerificationMDP, IdentifiantPrerempliLeMotDePasseRevientTelQuel) {
    // Proves that the gesture ran; without it, the checks inside could be skipped unnoticed.
    bool vu = false;
    QuandModale([&](TCustomForm* F) {
        TDlgVerificationMDP* d = Dialogue(F);
        vu = true;
        EXPECT_EQ(d->Caption(), u"Identification");
        EXPECT_FALSE(d->LabelExplication->Visible());
        EXPECT_EQ(d->PUserName->Text(), u" admin ");
        EXPECT_EQ(d->PUserName->MaxLength(), 128);
        // The identifier is already filled in, so the focus starts on what is left to type.
        EXPECT_EQ(d->ActiveControl(), d->EditMotDePasse);
        EXPECT_EQ(d->LUserName->Caption(), u"Identifiant de connexion :");
        EXPECT_EQ(d->Label1->Caption(), u"Mot de passe :");
        EXPECT_EQ(d->BtnOK->Caption(), u"Valider");
        EXPECT_EQ(d->BtnCancel->Caption(), u"Annuler");
        EXPECT_EQ(d->EditMotDePasse->PasswordChar(), u'*');
        EXPECT_GT(d->BtnOK->Left(), d->BtnCancel->Left());
        // Blanks at both ends are accepted and returned here, whereas the creation dialog refuses
        // such a password: at log-on it has to be compared as it was typed.
        d->EditMotDePasse->SetText(u"  mot secret ");
        essais::CapturerEcran("connexion");
        QTest::mouseClick(d->BtnOK->Widget(), Qt::LeftButton);
    });
    essais::TGardeBoucle garde;
    // This value differs from the identifier passed to the call, which shows that the edit is
    // filled from the argument and that this variable only receives the result.
    String login = u"ancien";
    TypeMotDePasseOffusque mdp;
    EXPECT_TRUE(SaisirLoginEtMotDePasse(u"", u"", u" admin ", login, mdp));
    EXPECT_TRUE(vu);
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_EQ(login, u" admin ");
    EXPECT_EQ(mdp.EnClair(), u"  mot secret ");
    EXPECT_TRUE(messages_->Textes.empty());
}

TEST_F(VerificationMDP, SansIdentifiantLeFocusEstSurLIdentifiant) {
    QuandModale([&](TCustomForm* F) {
        TDlgVerificationMDP* d = Dialogue(F);
        EXPECT_EQ(d->Caption(), u"Connexion au serveur");
        EXPECT_TRUE(d->LabelExplication->Visible());
        EXPECT_EQ(d->LabelExplication->Caption(), u"Saisissez vos identifiants.");
        EXPECT_EQ(d->ActiveControl(), d->PUserName);
        EXPECT_EQ(d->EditInitial(), nullptr);
        // Enter in the identifier goes on to the password and closes nothing.
        d->PUserName->SetText(u"admin");
        // The password has not been typed yet, so an attempt to validate would have been refused
        // with a message. The empty list below shows that Enter did not reach the default button.
        QTest::keyClick(d->PUserName->Widget(), Qt::Key_Return);
        EXPECT_EQ(d->ActiveControl(), d->EditMotDePasse);
        EXPECT_EQ(d->ModalResult(), mrNone);
        EXPECT_TRUE(messages_->Textes.empty());
        essais::CapturerEcran("explication");
        QTest::mouseClick(d->BtnCancel->Widget(), Qt::LeftButton);
    });
    essais::TGardeBoucle garde;
    String login = u"ancien";
    // Both variables start as ancien, so the checks after the call can tell a cancel that resets
    // them from one that leaves them untouched.
    TypeMotDePasseOffusque mdp = TypeMotDePasseOffusque::Create(u"ancien");
    EXPECT_FALSE(SaisirLoginEtMotDePasse(u"Connexion au serveur", u"Saisissez vos identifiants.",
                                         u"", login, mdp));
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_EQ(login, u"");
    EXPECT_EQ(mdp.EnClair(), u"");
}

// Enter in the password edit is the default button's: the dialog is validated.
TEST_F(VerificationMDP, EntreeDansLeMotDePasseValide) {
    QuandModale([&](TCustomForm* F) {
        TDlgVerificationMDP* d = Dialogue(F);
        d->EditMotDePasse->SetText(u"secret");
        // Nothing clicks a button in this gesture: the key press alone has to end the modal loop.
        QTest::keyClick(d->EditMotDePasse->Widget(), Qt::Key_Return);
    });
    essais::TGardeBoucle garde;
    String login;
    TypeMotDePasseOffusque mdp;
    EXPECT_TRUE(SaisirLoginEtMotDePasse(u"", u"", u"admin", login, mdp));
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_EQ(login, u"admin");
    EXPECT_EQ(mdp.EnClair(), u"secret");
}

// The dialog is shown without a modal loop and its handler is called directly, so its state can be
// examined after each refusal or acceptance.
TEST_F(VerificationMDP, ChampsObligatoires) {
    struct Cas {
        const char* Nom;
        const Char* Login;
        const Char* MotDePasse;
        const Char* Message; // null: accepted
        // Says which edit must have the focus after a refusal: true for the identifier, false for
        // the password. In accepted rows it only chooses where the focus starts.
        bool FocusIdentifiant;
    };
    // The half-pair literal is cut in two because its last c is a hexadecimal digit and would be
    // read as part of the \xD800 escape. The whole pair D83D DE00 encodes the single character
    // U+1F600 and is accepted, which shows that only lone halves are refused. The last row is
    // accepted with its blanks, since a password is refused here only when it is blank throughout.
    const Cas cas[] = {
        {"identifiant vide", u"", u"x", u"La saisie de votre idenfiant est obligatoire", true},
        {"identifiant blanc", u" \t ", u"x", u"La saisie de votre idenfiant est obligatoire", true},
        {"mot de passe vide", u"a", u"", u"La saisie du mot de passe est obligatoire", false},
        {"mot de passe blanc", u"a", u"   ", u"La saisie du mot de passe est obligatoire", false},
        {"demi-paire", u"a",
         u"ab\xD800"
         u"c",
         u"Le mot de passe ne doit pas contenir de caractère non valide", false},
        {"paire entière", u"a", u"a\xD83D\xDE00", nullptr, false},
        {"complet", u"a", u" x ", nullptr, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        messages_->Textes.clear();
        // Each row needs a new dialog, because an accepted one ends up with its controls disabled.
        auto* d = Creer<TDlgVerificationMDP>(nullptr);
        d->AffecterEditInitial(d->PUserName);
        d->Show();
        d->PUserName->SetText(c.Login);
        d->EditMotDePasse->SetText(c.MotDePasse);
        // The focus starts on the edit where it must not end, so the check after a refusal proves
        // that the handler moved it.
        d->SetActiveControl(c.FocusIdentifiant ? static_cast<TWinControl*>(d->EditMotDePasse)
                                               : static_cast<TWinControl*>(d->PUserName));
        // No modal result is set beforehand, unlike in the creation dialog's tests: here the
        // handler itself has to give mrOk.
        d->BtnOKClick(d->BtnOK);
        if (c.Message) {
            ASSERT_EQ(messages_->Textes.size(), 1u);
            EXPECT_EQ(messages_->Textes[0], c.Message);
            EXPECT_EQ(messages_->Titres[0], u"");
            EXPECT_EQ(d->ModalResult(), mrNone);
            EXPECT_EQ(d->ActiveControl(), c.FocusIdentifiant
                                              ? static_cast<TWinControl*>(d->PUserName)
                                              : static_cast<TWinControl*>(d->EditMotDePasse));
            // A refusal must leave the button usable, or the user could not try again.
            EXPECT_TRUE(d->BtnOK->Enabled());
        } else {
            EXPECT_TRUE(messages_->Textes.empty());
            EXPECT_EQ(d->ModalResult(), mrOk);
            // Input is stopped once validated.
            EXPECT_FALSE(d->BtnOK->Enabled());
            EXPECT_FALSE(d->BtnCancel->Enabled());
            EXPECT_FALSE(d->EditMotDePasse->Enabled());
            EXPECT_FALSE(d->Enabled());
        }
        d->Free();
    }
}

// A press on either button first leaves the input in progress, validating it.
TEST_F(VerificationMDP, UnClicSurUnBoutonQuitteLaSaisieEnCours) {
    // Keeps the argument of each call, in order.
    std::vector<bool> sorties;
    // The toolkit's routines are given back: the tests that follow wait on them.
    const TRoutinesGestionSaisies toolkit = GestionSaisies::Routines();
    TRoutinesGestionSaisies routines;
    routines.SortirSiEnSaisie = [&](bool AAbandonner) {
        sorties.push_back(AAbandonner);
        return false;
    };
    GestionSaisies::Enregistrer(routines);
    auto* d = Creer<TDlgVerificationMDP>(nullptr);
    d->Show();
    // A press with no release is not a click, so neither button's handler runs: the call recorded
    // comes from the press itself.
    QTest::mousePress(d->BtnCancel->Widget(), Qt::LeftButton);
    QTest::mousePress(d->BtnOK->Widget(), Qt::LeftButton);
    // Put back before the checks and before the form is freed, because the temporary routine
    // refers to the local vector.
    GestionSaisies::Enregistrer(toolkit);
    // One entry for each press, both false: the input is validated and not abandoned.
    EXPECT_EQ(sorties, (std::vector<bool>{false, false}));
    d->Free();
}

// The password has two sources: the edit while the dialog is shown, and a copy kept at closing
// once it is hidden.
TEST_F(VerificationMDP, LeMotDePasseEstEffaceALaFermeture) {
    auto* d = Creer<TDlgVerificationMDP>(nullptr);
    d->Show();
    d->EditMotDePasse->SetText(u" secret");
    EXPECT_EQ(d->GetMotDePasseSaisi().EnClair(), u" secret");
    d->Hide();
    EXPECT_EQ(d->EditMotDePasse->Text(), u"");
    EXPECT_EQ(d->GetMotDePasseSaisi().EnClair(), u" secret");
    // Shown again, the dialog reads its edit again.
    d->Show();
    // The edit was wiped by Hide, so reading it again gives an empty password and the copy of the
    // first closing is not served a second time.
    EXPECT_EQ(d->GetMotDePasseSaisi().EnClair(), u"");
    d->Free();
}

} // namespace
