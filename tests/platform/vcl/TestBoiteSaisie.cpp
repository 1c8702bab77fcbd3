// The input box: a responder answers first; offscreen with none, nobody could type, so the
// box counts as cancelled; shown for real, its French buttons, the default text, OK giving
// the text typed and Escape a cancel that keeps the default.

#include "platform/vcl/BoiteSaisie.h"

#include "platform/vcl/Dialogues.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

namespace {

// The responder and the visibility setting outlive a test, so the fixture clears the responder
// before each one and puts both back afterwards. A test then either installs its own responder or
// forces real boxes and queues, before the blocking call, a step that drives the dialog.
class BoiteSaisie : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        // Installing returns the responder it replaces, kept for TearDown to reinstall.
        precedent_ = plateforme::InstallerRepondeurSaisies(nullptr);
    }
    void TearDown() override {
        plateforme::RetablirBoitesVisibles();
        plateforme::InstallerRepondeurSaisies(precedent_);
    }

    // Runs the step on the box once it is up, inside its modal loop.
    static void QuandOuverte(std::function<void(QInputDialog*)> AEtape) {
        // The zero timer fires only once an event loop runs, here the box's own, so this must be
        // called before the box opens. While no input dialog is the active modal widget the step
        // queues itself again; it is captured by value because this call has returned by then.
        QTimer::singleShot(0, [AEtape] {
            if (auto* b = qobject_cast<QInputDialog*>(QApplication::activeModalWidget()))
                AEtape(b);
            else
                QuandOuverte(AEtape);
        });
    }

    plateforme::TRepondeurSaisies precedent_;
};

TEST_F(BoiteSaisie, LeRepondeurRecoitLaDemandeEtRepond) {
    plateforme::TDemandeSaisie vue;
    std::optional<String> reponse = u"tapé";
    plateforme::InstallerRepondeurSaisies([&](const plateforme::TDemandeSaisie& ADemande) {
        vue = ADemande;
        return reponse;
    });
    EXPECT_EQ(u"tapé", InputBox(u"Titre", u"Mot", u"défaut"));
    EXPECT_EQ(u"Titre", vue.Titre);
    EXPECT_EQ(u"Mot", vue.Invite);
    EXPECT_EQ(u"défaut", vue.Defaut);

    // The responder captured this variable by reference, so emptying it turns the next answers
    // into cancels without reinstalling anything.
    reponse.reset();
    EXPECT_EQ(u"défaut", InputBox(u"Titre", u"Mot", u"défaut"));
    String valeur = u"avant";
    EXPECT_FALSE(InputQuery(u"Titre", u"Mot", valeur));
    EXPECT_EQ(u"avant", valeur);
}

TEST_F(BoiteSaisie, HorsEcranSansRepondeurElleEstAnnulee) {
    EXPECT_FALSE(plateforme::BoitesVisibles());
    String valeur = u"avant";
    EXPECT_FALSE(InputQuery(u"Titre", u"Mot", valeur));
    EXPECT_EQ(u"avant", valeur);
}

TEST_F(BoiteSaisie, LaBoiteReelle) {
    plateforme::ForcerBoitesVisibles(true);
    QString titre, invite, defaut;
    QStringList libelles;
    // The texts are copied out here because they are compared after the box has closed.
    QuandOuverte([&](QInputDialog* b) {
        titre = b->windowTitle();
        invite = b->labelText();
        defaut = b->textValue();
        for (QPushButton* bouton : b->findChildren<QPushButton*>())
            libelles << bouton->text();
        auto* saisie = b->findChild<QLineEdit*>();
        ASSERT_NE(nullptr, saisie);
        // With "vent" selected, typing replaces it; otherwise the result would mix both words.
        saisie->selectAll();
        QTest::keyClicks(saisie, "Éole");
        QTest::keyClick(saisie, Qt::Key_Return);
    });
    String valeur = u"vent";
    EXPECT_TRUE(InputQuery(u"Ajouter", u"Mot", valeur));
    EXPECT_EQ(u"Éole", valeur);
    EXPECT_EQ(QStringLiteral("Ajouter"), titre);
    EXPECT_EQ(QStringLiteral("Mot"), invite);
    EXPECT_EQ(QStringLiteral("vent"), defaut);
    // Sorting makes the comparison independent of the order in which the buttons are found.
    libelles.sort();
    EXPECT_EQ((QStringList{QStringLiteral("Annuler"), QStringLiteral("OK")}), libelles);

    QuandOuverte([](QInputDialog* b) { QTest::keyClick(b, Qt::Key_Escape); });
    EXPECT_EQ(u"vent", InputBox(u"Ajouter", u"Mot", u"vent"));
}

} // namespace
