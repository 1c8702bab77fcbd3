// The first super-administrator dialog: its texts and the rules beside the fields, OK enabled
// only on complete fields with equal trimmed passwords, a confirmation typed differently kept
// open without a word, a password with blanks at its ends, half a surrogate pair or too long
// refused with a message, a broken rule shown by its cross and corrected, the values returned
// trimmed and obfuscated, nothing changed on cancel, and the password edits wiped when the
// dialog closes.

#include "sessions/dialogs/Fiche_CreationNouvelUtilisateur.h"

#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtEditPassword.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "sessions/passwords/LabelLienPolitiqueMdP.h"
#include "sessions/passwords/ViewerContraintesMotDePasse.h"
#include "tests/sessions/dialogs/EssaisDialoguesSessions.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/GardeBoucle.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using Fiche_CreationNouvelUtilisateur::SaisirPremierSuperAdministrateur;

// With the minimum length of 6 used below, Secret1 keeps these rules (7 characters, a digit, both
// cases), while secret1 breaks only the mixed-case one.
const TypeOptionsGenerationMotDePasse kOptions{OGMDP_AvecAuMoinsUnChiffre,
                                               OGMDP_AvecMelangeMinusculeMajuscule};

class CreationSuperAdministrateur : public essais::DialoguesSessions {
protected:
    // The form has no owner, so each test that calls this must free it. The 6 given to Preparer is
    // the minimum length that the password label and the rule list then quote.
    TFicheCreationNouvelUtilisateur* Fiche() {
        auto* f = Creer<TFicheCreationNouvelUtilisateur>(nullptr);
        f->Preparer(kOptions, 6, info_.Get());
        return f;
    }
    // Goes through the edits' text, as typing would, so that the form recomputes the state of OK.
    // The password is set before its confirmation, so the two may disagree for a moment; look at
    // the button only after the call.
    static void Remplir(TFicheCreationNouvelUtilisateur* AFiche, const Char* ANom,
                        const Char* APrenom, const Char* ALogin, const Char* AMdp,
                        const Char* AConf) {
        AFiche->EditNom->SetText(ANom);
        AFiche->EditPrenom->SetText(APrenom);
        AFiche->EditLogin->SetText(ALogin);
        AFiche->EditMotDePasse->SetText(AMdp);
        AFiche->EditMotDePasseConf->SetText(AConf);
    }
};

// Captions, password masks and the width are checked on the prepared form, while the rule list,
// the focus and the height are checked once it is shown.
TEST_F(CreationSuperAdministrateur, TextesEtRegles) {
    TFicheCreationNouvelUtilisateur* f = Fiche();
    EXPECT_EQ(f->LabelNom->Caption(), u"Nom :");
    EXPECT_EQ(f->LabelPrenom->Caption(), u"Prénom :");
    EXPECT_EQ(f->LabelLogin->Caption(), u"Identifiant de connexion");
    EXPECT_EQ(f->LblMotDePasse->Caption(), u"Saisie du mot de passe (au moins 6 caractères ) :");
    EXPECT_EQ(f->LblConfirmationMDP->Caption(), u"Confirmation du mot de passe :");
    EXPECT_EQ(f->BtnOK->Caption(), u"Valider");
    EXPECT_EQ(f->BtnCancel->Caption(), u"Annuler");
    EXPECT_FALSE(f->BtnOK->Enabled());
    EXPECT_EQ(f->EditMotDePasse->PasswordChar(), u'*');
    EXPECT_EQ(f->EditMotDePasseConf->PasswordChar(), u'*');
    ASSERT_NE(f->LabelLien(), nullptr);
    EXPECT_EQ(f->LabelLien()->Caption(), u"Comment renforcer la sécurité de mon compte ?");
    // The width follows the measured width of the confirmation label, so it changes with the text
    // and the font instead of being a constant.
    EXPECT_EQ(f->ClientWidth(), f->LblConfirmationMDP->Width() + 297 + 10);
    f->Show();
    ASSERT_NE(f->Viewer(), nullptr);
    EXPECT_EQ(f->Viewer()->Parent(), f->PanelMessages);
    EXPECT_EQ(f->Viewer()->Align(), alTop);
    // No forbidden strings and no current password: neither line.
    const String html = f->Viewer()->Document().HTMLString();
    // The wording comes from what Fiche passed to Preparer: the 6 gives this line and the
    // mixed-case option gives the next.
    EXPECT_NE(html.find(u"contenir au moins 6 caractères"), String::npos);
    EXPECT_NE(html.find(u"mélanger des minuscules et des majuscules"), String::npos);
    EXPECT_EQ(html.find(u"identifiant"), String::npos);
    EXPECT_EQ(html.find(u"mot de passe actuel"), String::npos);
    EXPECT_EQ(f->ActiveControl(), f->EditNom);
    const TKtEditPassword* conf = f->EditMotDePasseConf;
    // The form is exactly as high as its contents: the bottom of the confirmation edit, the
    // margins below it, then the button panel with its own margins.
    EXPECT_EQ(f->ClientHeight(), conf->Top() + conf->Height() + conf->Margins()->Bottom() +
                                     f->PanelMotDePasse->Margins()->Bottom() +
                                     f->PanelBouton->Height() + f->PanelBouton->Margins()->Top() +
                                     f->PanelBouton->Margins()->Bottom());
    EXPECT_EQ(f->LabelLien()->Left(), conf->Left());
    EXPECT_GT(f->BtnOK->Left(), f->BtnCancel->Left());
    f->Free();
}

// The form is never shown here: OK must follow the fields as they change, without waiting for the
// dialog to open.
TEST_F(CreationSuperAdministrateur, ValiderSeulementSurDesChampsComplets) {
    struct Cas {
        // This only labels the row in the trace. N, P, L, M and C go to Remplir in that order:
        // name, first name, identifier, password and confirmation.
        const char* Nom;
        const Char *N, *P, *L, *M, *C;
        bool Valider;
    };
    // Each refused row spoils one thing in the first, valid row, so a failure points at a single
    // rule. The identifier is measured once trimmed: jd has two characters and passes, while j
    // with blanks around it counts as one and does not. The last row passes because both passwords
    // trim to Secret1.
    const Cas cas[] = {
        {"complets", u"Dupont", u"Jean", u"jd", u"Secret1", u"Secret1", true},
        {"identifiant d'un caractère", u"Dupont", u"Jean", u"j", u"Secret1", u"Secret1", false},
        {"identifiant d'un caractère entouré", u"Dupont", u"Jean", u" j ", u"Secret1", u"Secret1",
         false},
        {"nom blanc", u"  ", u"Jean", u"jd", u"Secret1", u"Secret1", false},
        {"prénom vide", u"Dupont", u"", u"jd", u"Secret1", u"Secret1", false},
        {"confirmation différente", u"Dupont", u"Jean", u"jd", u"Secret1", u"Secret2", false},
        {"mot de passe blanc", u"Dupont", u"Jean", u"jd", u"  ", u"  ", false},
        {"égaux une fois rognés", u"Dupont", u"Jean", u"jd", u" Secret1", u"Secret1 ", true},
    };
    // One form serves all the rows, so OK is seen going off after the first row and coming back on
    // at the last.
    TFicheCreationNouvelUtilisateur* f = Fiche();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Remplir(f, c.N, c.P, c.L, c.M, c.C);
        EXPECT_EQ(f->BtnOK->Enabled(), c.Valider);
    }
    f->Free();
}

// Having OK enabled is not enough to be accepted. The handler compares the passwords as typed,
// then refuses bad blanks, invalid characters and excessive length, and only then judges the
// rules. The steps share one form, so each also shows that the previous refusal left it usable.
TEST_F(CreationSuperAdministrateur, ValiderVerifieEtMarqueLesRegles) {
    TFicheCreationNouvelUtilisateur* f = Fiche();
    f->Show();
    // Typed differently: the dialog stays open and says nothing.
    Remplir(f, u"Dupont", u"Jean", u"jd", u" Secret1", u"Secret1 ");
    // The handler is called directly, so the result a click would bring is set by hand. A refusal
    // shows as mrNone put in its place, an acceptance as mrOk left alone. This pair is the one
    // that enables OK in the previous test, since its blanks differ only at the ends.
    f->SetModalResult(mrOk);
    f->BtnOKClick(f->BtnOK);
    EXPECT_EQ(f->ModalResult(), mrNone);
    EXPECT_TRUE(messages_->Textes.empty());

    // The same blanks in both: refused in words, the password kept for correction.
    Remplir(f, u"Dupont", u"Jean", u"jd", u"Secret1 ", u"Secret1 ");
    f->SetModalResult(mrOk);
    f->BtnOKClick(f->BtnOK);
    EXPECT_EQ(f->ModalResult(), mrNone);
    // This has to be an ASSERT, because the next line reads the first element.
    ASSERT_EQ(messages_->Textes.size(), 1u);
    EXPECT_EQ(messages_->Textes[0],
              u"Le mot de passe ne doit ni commencer ni se terminer par un espace");
    EXPECT_EQ(f->ActiveControl(), f->EditMotDePasse);

    // Half a surrogate pair would come back as U+FFFD, and a password of 257 characters is
    // too long to judge: each refused in words before the rules.
    struct Cas {
        const char* Nom;
        // A String rather than a pointer, because the long password is built at run time: the 7
        // characters of Secret1 plus 250 make 257, one more than the limit of 256.
        String MotDePasse;
        const Char* Message;
    };
    const Cas refuses[] = {
        {"demi-paire isolée", u"Secret1\xD800",
         u"Le mot de passe ne doit pas contenir de caractère non valide"},
        {"257 caractères", u"Secret1" + String(250, u'x'),
         u"Le mot de passe ne doit pas dépasser 256 caractères"},
    };
    for (const Cas& c : refuses) {
        SCOPED_TRACE(c.Nom);
        // Emptied for each row, so that the count of one below covers this refusal alone.
        messages_->Textes.clear();
        Remplir(f, u"Dupont", u"Jean", u"jd", c.MotDePasse.c_str(), c.MotDePasse.c_str());
        f->SetModalResult(mrOk);
        f->BtnOKClick(f->BtnOK);
        EXPECT_EQ(f->ModalResult(), mrNone);
        ASSERT_EQ(messages_->Textes.size(), 1u);
        EXPECT_EQ(messages_->Textes[0], c.Message);
    }
    // The list is not emptied again, so the final check also proves that the broken rule was
    // reported by its cross and not by a message.
    messages_->Textes.clear();

    // A broken rule: its cross, the dialog open.
    Remplir(f, u"Dupont", u"Jean", u"jd", u"secret1", u"secret1");
    f->SetModalResult(mrOk);
    f->BtnOKClick(f->BtnOK);
    EXPECT_EQ(f->ModalResult(), mrNone);
    const String refuse = f->Viewer()->Document().HTMLString();
    // The text searched for runs from the image name into the next cell, which ties the cross to
    // this rule and not to another one in the list.
    EXPECT_NE(refuse.find(u"CocheCroixRouge\"/></td><td>mélanger"), String::npos);
    // This line was absent when the form opened, as TextesEtRegles checks; it appears, ticked,
    // once the password has been judged.
    EXPECT_NE(refuse.find(u"CocheVerte\"/></td><td>être différent du mot de passe actuel"),
              String::npos);
    essais::CapturerEcran("regles-refusees");

    // Corrected: checked again, ticks only, OK kept.
    Remplir(f, u"Dupont", u"Jean", u"jd", u"Secret1", u"Secret1");
    f->SetModalResult(mrOk);
    f->BtnOKClick(f->BtnOK);
    EXPECT_EQ(f->ModalResult(), mrOk);
    // No cross is left anywhere, so the marks of the earlier refusal were redrawn and not added
    // to.
    EXPECT_EQ(f->Viewer()->Document().HTMLString().find(u"CocheCroixRouge"), String::npos);
    EXPECT_TRUE(messages_->Textes.empty());
    f->Free();
}

TEST_F(CreationSuperAdministrateur, ValeursRendues) {
    // The gesture is left before the call that blocks, and runs inside it. A failed ASSERT in it
    // returns from the gesture only: the dialog stays open, and the gesture is not played again.
    QuandModale([&](TCustomForm* F) {
        auto* f = dynamic_cast<TFicheCreationNouvelUtilisateur*>(F);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Caption(), u"Création du premier superadministrateur");
        EXPECT_TRUE(f->LabelExplication->Visible());
        // The values given come back in the edits.
        EXPECT_EQ(f->EditNom->Text(), u"Dupont");
        EXPECT_EQ(f->EditLogin->Text(), u"jd");
        EXPECT_EQ(f->EditMotDePasse->Text(), u"Ancien1");
        EXPECT_EQ(f->EditMotDePasseConf->Text(), u"Ancien1");
        // The names and the identifier carry blanks that must be gone on return, while the
        // password has none because blanks at its ends would be refused. Nouveau9 keeps the rules
        // with 8 characters, a digit and both cases.
        Remplir(f, u" Durand ", u" Anne ", u" adurand ", u"Nouveau9", u"Nouveau9");
        EXPECT_TRUE(f->BtnOK->Enabled());
        essais::CapturerEcran("superadministrateur");
        // A real click goes through the widget, so the button's modal result and its handler both
        // take part, unlike the direct calls above.
        QTest::mouseClick(f->BtnOK->Widget(), Qt::LeftButton);
    });
    essais::TGardeBoucle garde;
    // These four variables work both ways: they fill the edits when the dialog opens and take the
    // new values when it is accepted.
    String nom = u"Dupont", prenom = u"Jean";
    TypeLoginOffusque login = TypeLoginOffusque::Create(u"jd");
    TypeMotDePasseOffusque mdp = TypeMotDePasseOffusque::Create(u"Ancien1");
    EXPECT_TRUE(SaisirPremierSuperAdministrateur(u"", u"La base n'a pas de superadministrateur.",
                                                 kOptions, 6, info_.Get(), nom, prenom, login,
                                                 mdp));
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_EQ(nom, u"Durand");
    EXPECT_EQ(prenom, u"Anne");
    EXPECT_EQ(login.EnClair(), u"adurand");
    EXPECT_EQ(mdp.EnClair(), u"Nouveau9");
    EXPECT_TRUE(messages_->Textes.empty());
}

TEST_F(CreationSuperAdministrateur, AnnulerNeChangeRien) {
    QuandModale([&](TCustomForm* F) {
        auto* f = dynamic_cast<TFicheCreationNouvelUtilisateur*>(F);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Caption(), u"Premier compte");
        EXPECT_FALSE(f->LabelExplication->Visible());
        // The fields are valid and differ from the caller's variables, so a value copied back in
        // spite of the cancel would show.
        Remplir(f, u"Durand", u"Anne", u"adurand", u"Nouveau9", u"Nouveau9");
        QTest::mouseClick(f->BtnCancel->Widget(), Qt::LeftButton);
    });
    essais::TGardeBoucle garde;
    String nom, prenom;
    TypeLoginOffusque login;
    TypeMotDePasseOffusque mdp;
    EXPECT_FALSE(SaisirPremierSuperAdministrateur(u"Premier compte", u"", kOptions, 6, info_.Get(),
                                                  nom, prenom, login, mdp));
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_EQ(nom, u"");
    // The stored form is read directly, without going through EnClair.
    EXPECT_TRUE(login.ValeurOffusquee.empty());
    EXPECT_TRUE(mdp.ValeurOffusquee.empty());
}

TEST_F(CreationSuperAdministrateur, LesMotsDePasseSontEffacesALaFermeture) {
    TFicheCreationNouvelUtilisateur* f = Fiche();
    f->Show();
    Remplir(f, u"Dupont", u"Jean", u"jd", u"Secret1", u"Secret1");
    // Hiding is enough to wipe the edits; the form need not be destroyed.
    f->Hide();
    EXPECT_EQ(f->EditMotDePasse->Text(), u"");
    EXPECT_EQ(f->EditMotDePasseConf->Text(), u"");
    // The password is kept aside before the wipe, because a caller reads it after the dialog has
    // closed.
    EXPECT_EQ(f->MotDePasseSaisi().EnClair(), u"Secret1");
    // The other fields stay.
    EXPECT_EQ(f->EditLogin->Text(), u"jd");
    f->Free();
}

} // namespace
