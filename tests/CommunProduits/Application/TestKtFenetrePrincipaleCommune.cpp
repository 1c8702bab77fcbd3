// The common main-window base: shortcuts held back in input controls and during an input,
// the periodic task's pace, the stop message between processes, the end of the session,
// the call before showing and the drag of a borderless window.

#include "CommunProduits/Application/KtFenetrePrincipaleCommune.h"

#include "application/GestionSaisies.h"
#include "platform/system/MessagesInterProcessus.h"
#include "platform/system/SectionVersion.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Boutons.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Saisies.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/Essais.h"
#include "tests/support/GardeBoucle.h"
#include "tests/support/HorlogeEssai.h"
#include "windows/GestionMessagesWindowsInterProcessus.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class TFenetreEssai : public TKtFenetrePrincipaleCommune {
    KT_CLASSE(TFenetreEssai, TKtFenetrePrincipaleCommune)
public:
    explicit TFenetreEssai(TComponent* AOwner) : TKtFenetrePrincipaleCommune(AOwner, CreateNew) {}

    void TraitementPeriodique() override { ++Traitements; }
    void AvantAffichage() override { ++Affichages; }
    bool EstRaccourciTraite(const TMessage& AToucheMsg) override {
        return AToucheMsg.WParam == ToucheTraitee;
    }
    bool EstRaccourciSpecifique(const TMessage& AToucheMsg) override {
        return AToucheMsg.WParam == ToucheSpecifique;
    }

    WPARAM ToucheTraitee = 0;
    WPARAM ToucheSpecifique = 0;

    int Traitements = 0;
    int Affichages = 0;
    // The WParam of each WM_SYSCOMMAND received, in order of arrival.
    std::vector<WPARAM> Commandes;

protected:
    void WndProc(TMessage& AMessage) override {
        // Recorded before the base handles the message, so the command is kept whatever the base
        // then does with it.
        if (AMessage.Msg == WM_SYSCOMMAND) Commandes.push_back(AMessage.WParam);
        TKtFenetrePrincipaleCommune::WndProc(AMessage);
    }
};

} // namespace

KT_DEFINIR_CLASSE(TFenetreEssai, TKtFenetrePrincipaleCommune)

namespace {

class FenetrePrincipaleCommune : public ::testing::Test {
protected:
    // The routines are saved first because several tests replace them, and they are shared by the
    // process rather than owned by the window.
    void SetUp() override {
        routines_ = GestionSaisies::Routines();
        app_ = Creer<TApplication>(nullptr);
        fenetre_ = Creer<TFenetreEssai>(app_);
        fenetre_->SetBounds(100, 100, 400, 300);
    }
    void TearDown() override {
        // The toolkit's routines, registered when its units started, come back.
        GestionSaisies::Enregistrer(routines_);
        // The window has app_ as its owner and goes with it; fenetre_ must not be used after this.
        FreeAndNil(app_);
    }

    // True when the loop took the quit message the window may have posted.
    bool Termine() {
        // PostMessage only queues, so the queue has to be run before the flag is read.
        app_->ProcessMessages();
        return app_->Terminated();
    }

    TApplication* app_ = nullptr;
    TRoutinesGestionSaisies routines_;
    TFenetreEssai* fenetre_ = nullptr;
};

// --- shortcuts ---------------------------------------------------------------------------------

class RaccourcisFenetre : public FenetrePrincipaleCommune {
protected:
    // The base set-up comes first, since the menu and both controls need fenetre_ as their owner.
    void SetUp() override {
        FenetrePrincipaleCommune::SetUp();
        auto* menu = Creer<TMainMenu>(fenetre_);
        auto* fichier = NewItem(u"&Fichier", scNone, false, true, nullptr, u"Fichier");
        menu->Items()->Add(fichier);
        // Both shortcuts are plain keys without Ctrl, Alt or Shift. An edit needs these same keys
        // for its own typing, which is what puts the menu and the control in conflict.
        fichier->Add(NewItem(
            u"Supprimer", ShortCut(VK_DELETE, false, false, false), false, true,
            [this](TObject*) { ++supprimer_; }, u"Supprimer"));
        fichier->Add(NewItem(
            u"Nouveau", ShortCut('N', false, false, false), false, true,
            [this](TObject*) { ++nouveau_; }, u"Nouveau"));
        saisie_ = Creer<TEdit>(fenetre_);
        saisie_->SetParent(fenetre_);
        saisie_->SetBounds(10, 10, 200, 24);
        bouton_ = Creer<TButton>(fenetre_);
        bouton_->SetParent(fenetre_);
        bouton_->SetBounds(10, 50, 100, 28);
        bouton_->SetCaption(u"Bouton");
        // Shown at the end, because a hidden window refuses every shortcut and could not give the
        // focus to its controls.
        fenetre_->Show();
    }

    TEdit* saisie_ = nullptr;
    TButton* bouton_ = nullptr;
    int supprimer_ = 0;
    int nouveau_ = 0;
};

TEST_F(RaccourcisFenetre, DansUneSaisieLaToucheVaAuControleSurUnBoutonLeRaccourciSeDeclenche) {
    struct Cas {
        bool SurSaisie;
        Qt::Key Touche;
        int Supprimer, Nouveau;
    };
    // Each row gives the focus, the key and the two counts expected. With the edit focused both
    // stay at 0; with the button focused, Delete gives 1 and 0, and N gives 0 and 1.
    for (const Cas& c : {Cas{true, Qt::Key_Delete, 0, 0}, Cas{true, Qt::Key_N, 0, 0},
                         Cas{false, Qt::Key_Delete, 1, 0}, Cas{false, Qt::Key_N, 0, 1}}) {
        SCOPED_TRACE(::testing::Message() << "saisie " << c.SurSaisie << " touche " << c.Touche);
        // The four rows share one window, so the counters and the text go back to a known state
        // before each key.
        supprimer_ = nouveau_ = 0;
        saisie_->SetText(u"ab");
        TWinControl* cible = c.SurSaisie ? static_cast<TWinControl*>(saisie_) : bouton_;
        cible->SetFocus();
        // Stops the test if the focus did not move: the counts below would then say nothing about
        // the intended control.
        ASSERT_EQ(cible, fenetre_->ActiveControl());
        QTest::keyClick(cible->Widget(), c.Touche);
        EXPECT_EQ(c.Supprimer, supprimer_);
        EXPECT_EQ(c.Nouveau, nouveau_);
        // The edit got the letter itself.
        if (c.SurSaisie && c.Touche == Qt::Key_N) {
            // The text was reset to "ab", so an "n" in it can only come from the key just sent.
            EXPECT_NE(String::npos, saisie_->Text().find(u'n'));
        }
    }
}

TEST_F(RaccourcisFenetre, PendantUneSaisieAucunRaccourciQuelQueSoitLeFocus) {
    // Replaces the first routine with one that always answers true, meaning an input is under way;
    // the other two are left null. TearDown puts the real ones back.
    GestionSaisies::Enregistrer({[] { return true; }, nullptr, nullptr});
    bouton_->SetFocus();
    QTest::keyClick(bouton_->Widget(), Qt::Key_Delete);
    QTest::keyClick(bouton_->Widget(), Qt::Key_N);
    // The counters only go up, so a sum of 0 means that neither item ran.
    EXPECT_EQ(0, supprimer_ + nouveau_);
}

TEST_F(RaccourcisFenetre, LeTestRefuseUneSaisieActiveEtUneFenetreCachee) {
    // Built by hand and given straight to IsShortCut, so the answer is read without going through
    // the keyboard or the queue.
    TMessage suppr{WM_KEYDOWN, VK_DELETE, 0, 0};
    saisie_->SetFocus();
    EXPECT_FALSE(fenetre_->IsShortCut(suppr));
    // The focus leaves the edit before the window is hidden; otherwise the second refusal could
    // still be due to the edit.
    bouton_->SetFocus();
    fenetre_->Hide();
    EXPECT_FALSE(fenetre_->IsShortCut(suppr));
    EXPECT_EQ(0, supprimer_);
}

// Shows the order of the checks. The key of EstRaccourciTraite is accepted even in an edit or
// during an input, while the key of EstRaccourciSpecifique is accepted only once both of those
// obstacles are ruled out.
TEST_F(RaccourcisFenetre, LeRaccourciTraitePasseAvantTouteSaisieLeSpecifiqueApres) {
    fenetre_->ToucheTraitee = VK_F5;
    fenetre_->ToucheSpecifique = VK_F4;
    TMessage f5{WM_KEYDOWN, VK_F5, 0, 0};
    TMessage f4{WM_KEYDOWN, VK_F4, 0, 0};
    saisie_->SetFocus();
    EXPECT_TRUE(fenetre_->IsShortCut(f5));
    EXPECT_FALSE(fenetre_->IsShortCut(f4));
    bouton_->SetFocus();
    EXPECT_TRUE(fenetre_->IsShortCut(f4));
    // The button keeps the focus, so the refusal of F4 below comes from the input under way and
    // from nothing else.
    GestionSaisies::Enregistrer({[] { return true; }, nullptr, nullptr});
    EXPECT_TRUE(fenetre_->IsShortCut(f5));
    EXPECT_FALSE(fenetre_->IsShortCut(f4));
}

// --- the periodic task -------------------------------------------------------------------------

TEST_F(FenetrePrincipaleCommune, LaTachePeriodiqueTourneAuPlusToutesLes500Ms) {
    // From here the time is the test's own: it moves only by the jumps below, which makes the
    // limit testable to the millisecond.
    essais::THorlogeEssai horloge;
    ASSERT_TRUE(TServicesApplication::Ajouter(fenetre_, dsiIdle, psiIndifferent, true));
    TServicesApplication::Invoquer(dsiIdle);
    // The first idle call runs the task at once, without waiting for a first period.
    EXPECT_EQ(1, fenetre_->Traitements);
    horloge.Sauter(300);
    TServicesApplication::Invoquer(dsiIdle);
    EXPECT_EQ(1, fenetre_->Traitements);
    // 300 + 200 = 500 ms since the last run, which is still too early: the delay must be exceeded,
    // not just reached.
    horloge.Sauter(200); // exactly at the deadline
    // Called directly this time, and held back in the same way as through the services.
    fenetre_->TraiterIdle();
    EXPECT_EQ(1, fenetre_->Traitements);
    // 501 ms after the first run, the first instant at which the task may run again.
    horloge.Sauter(1);
    TServicesApplication::Invoquer(dsiIdle);
    EXPECT_EQ(2, fenetre_->Traitements);
    // The registration was made outside the window, so it is undone while the window still exists;
    // TearDown frees it.
    TServicesApplication::Enlever(fenetre_);
}

// Entrer and Sortir work as a latch and not as a counter: after one success and one refusal, a
// single Sortir is enough to enter again. A caller that was refused must therefore not call
// Sortir.
TEST_F(FenetrePrincipaleCommune, LeServiceNeSEntrePasDeuxFois) {
    EXPECT_TRUE(fenetre_->Entrer());
    EXPECT_FALSE(fenetre_->Entrer());
    fenetre_->Sortir();
    EXPECT_TRUE(fenetre_->Entrer());
    fenetre_->Sortir();
}

// --- the end of the application ----------------------------------------------------------------

TEST_F(FenetrePrincipaleCommune, LeMessageDArretDeCetExecutableTermineLeMessageDUnAutreNon) {
    // The message number depends on the program's path as well as on the kind of message, so the
    // same request made for another path gives a number this window has to ignore.
    const uint32_t autre = GestionMessagesWindowsInterProcessus::EnregistrerMessage(
        u"/opt/autre/programme", OIP_ArretDemande);
    // Checked before the comparison below, which two failed registrations would also satisfy by
    // both giving 0.
    ASSERT_NE(0u, fenetre_->MessageArretDemande());
    EXPECT_EQ(GestionMessagesWindowsInterProcessus::EnregistrerMessage(
                  plateforme::CheminExecutable(), OIP_ArretDemande),
              fenetre_->MessageArretDemande());
    // The foreign message goes first: once the application is terminated it stays so, and the
    // check could no longer fail for the right reason.
    PostMessage(fenetre_->Handle(), autre, 0, 0);
    EXPECT_FALSE(Termine());
    // The values 7 and 9 show that the window stops whatever the parameters carry.
    PostMessage(fenetre_->Handle(), fenetre_->MessageArretDemande(), 7, 9);
    EXPECT_TRUE(Termine());
}

TEST_F(FenetrePrincipaleCommune, LaFinDeSessionAccepteeTermineRefuseeNon) {
    bool accepte = false;
    // The handler reads the local variable by reference, so changing accepte below changes the
    // window's answer without a new handler.
    fenetre_->OnCloseQuery = [&accepte](TObject*, bool& AFermer) { AFermer = accepte; };
    // A result of 0 refuses the end of the session. The refusal is tried first, because an
    // accepted end terminates the application for good.
    EXPECT_EQ(0, fenetre_->Perform(WM_QUERYENDSESSION, 0, 0));
    EXPECT_FALSE(Termine());
    accepte = true;
    EXPECT_NE(0, fenetre_->Perform(WM_QUERYENDSESSION, 0, 0));
    EXPECT_TRUE(Termine());
}

// The child shows the window and runs the loop; the stop message of the test program's path,
// broadcast from here, ends it.
TEST(FenetrePrincipaleCommuneProcessus, LeMessageDArretDUnAutreProcessusTermineLaFenetre) {
    // The same test body runs in both processes, and the role chooses the branch. The child
    // returns before the lines that would start another child.
    if (essais::RoleEnfant() == "fenetre") {
        auto* app = Creer<TApplication>(nullptr);
        auto* fenetre = Creer<TFenetreEssai>(app);
        fenetre->Show();
        // Ends the loop if the stop message never comes, so that a failure is reported instead of
        // the child hanging.
        essais::TGardeBoucle garde;
        app->Run();
        EXPECT_FALSE(garde.Declenchee()) << "la fenêtre ne s'est pas arrêtée";
        FreeAndNil(app);
        return;
    }
    essais::TProcessusEnfant enfant("fenetre");
    // True once the child's process number is among those listening for messages between
    // processes.
    const auto ecoute = [&enfant] {
        const std::vector<uint32_t> pids = plateforme::ProcessusEcoutant();
        return std::find(pids.begin(), pids.end(), static_cast<uint32_t>(enfant.Pid())) !=
               pids.end();
    };
    // A broadcast sent before the child listens would be missed, and the child would then stop
    // only through its guard.
    ASSERT_TRUE(essais::AttendreQue(ecoute));
    // Both processes run the same executable, so the path gives the number the child's window is
    // waiting for.
    GestionMessagesWindowsInterProcessus::DiffuserMessage(
        GestionMessagesWindowsInterProcessus::EnregistrerMessage(plateforme::CheminExecutable(),
                                                                 OIP_ArretDemande),
        false);
    // Also carries the child's own checks back to the parent: a failed expectation there gives an
    // exit code other than 0.
    EXPECT_EQ(0, enfant.Attendre());
}

// --- showing and dragging ------------------------------------------------------------------------

TEST_F(FenetrePrincipaleCommune, AvantAffichageAChaqueFoisQueLaFenetreCacheeSeMontre) {
    // Shown three times but counted twice: the second Show finds the window already visible, and
    // only the one after Hide counts again.
    fenetre_->Show();
    fenetre_->Show();
    fenetre_->Hide();
    fenetre_->Show();
    EXPECT_EQ(2, fenetre_->Affichages);
}

TEST_F(FenetrePrincipaleCommune, SeulLeBoutonGaucheSurUneFenetreSansBordureLaDeplace) {
    struct Cas {
        TFormBorderStyle Bordure;
        TMouseButton Bouton;
        bool Deplace;
    };
    // The first row has both conditions, and each of the others takes away just one, so a drag in
    // either of them points to the condition that is not checked.
    for (const Cas& c :
         {Cas{bsNone, mbLeft, true}, Cas{bsNone, mbRight, false}, Cas{bsSizeable, mbLeft, false}}) {
        fenetre_->Commandes.clear();
        fenetre_->SetBorderStyle(c.Bordure);
        fenetre_->DeplacerFenetre(c.Bouton);
        // The whole list is compared: one drag gives exactly one command, and a refused drag gives
        // none of any kind.
        EXPECT_EQ(c.Deplace ? std::vector<WPARAM>{0xF012} : std::vector<WPARAM>{},
                  fenetre_->Commandes);
    }
}

} // namespace
