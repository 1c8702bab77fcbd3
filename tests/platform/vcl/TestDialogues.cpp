// The message box shown for real when no responder answers: French buttons in the class
// library's order, the type's caption for an empty title, Escape on Cancel (else No, else
// the only button), and the button's modal result. Offscreen nobody could answer, so no box
// is shown unless the test asks for it.

#include "platform/vcl/Dialogues.h"

#include "platform/vcl/Application.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

class BoiteReelle : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        precedent_ = plateforme::InstallerRepondeurDialogues(nullptr);
    }
    void TearDown() override {
        plateforme::RetablirBoitesVisibles();
        plateforme::InstallerRepondeurDialogues(precedent_);
    }

    // Runs the step on the box once it is up, inside its modal loop.
    static void QuandOuverte(std::function<void(QMessageBox*)> AEtape) {
        QTimer::singleShot(0, [AEtape] {
            if (auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                AEtape(b);
            else
                QuandOuverte(AEtape);
        });
    }

    plateforme::TRepondeurDialogues precedent_;
};

TEST_F(BoiteReelle, HorsEcranPersonneNePeutRepondre) {
    EXPECT_FALSE(plateforme::BoitesVisibles());
    EXPECT_FALSE(plateforme::RepondeurDialoguesInstalle());
    EXPECT_EQ(mrNone, MessageDlg(u"", u"Texte", mtConfirmation, TMsgDlgButtons{mbYes, mbNo}));
}

TEST_F(BoiteReelle, LesBoutonsEnFrancaisDonnentLeurResultat) {
    plateforme::ForcerBoitesVisibles(true);
    EXPECT_TRUE(plateforme::RepondeurDialoguesInstalle());
    QStringList libelles;
    QString titre, texte, defaut;
    QuandOuverte([&](QMessageBox* b) {
        titre = b->windowTitle();
        texte = b->text();
        for (QAbstractButton* bouton : b->buttons())
            libelles << bouton->text();
        defaut = b->defaultButton() ? b->defaultButton()->text() : QString();
        for (QAbstractButton* bouton : b->buttons())
            if (bouton->text() == QStringLiteral("&Non")) QTest::mouseClick(bouton, Qt::LeftButton);
    });
    EXPECT_EQ(mrNo, MessageDlg(u"", u"Supprimer ?", mtConfirmation,
                               TMsgDlgButtons{mbYes, mbNo, mbCancel}));
    EXPECT_EQ(QStringLiteral("Confirmation"), titre);
    EXPECT_EQ(QStringLiteral("Supprimer ?"), texte);
    EXPECT_EQ(
        (QStringList{QStringLiteral("&Oui"), QStringLiteral("&Non"), QStringLiteral("Annuler")}),
        libelles);
    EXPECT_EQ(QStringLiteral("&Oui"), defaut);
}

TEST_F(BoiteReelle, EchapEtEntree) {
    plateforme::ForcerBoitesVisibles(true);
    struct Cas {
        TMsgDlgButtons Boutons;
        Qt::Key Touche;
        int32_t Attendu;
    };
    const Cas cas[] = {
        {TMsgDlgButtons{mbYes, mbNo, mbCancel}, Qt::Key_Escape, mrCancel},
        {TMsgDlgButtons{mbYes, mbNo}, Qt::Key_Escape, mrNo},
        {TMsgDlgButtons{mbOK}, Qt::Key_Escape, mrOk},
        {TMsgDlgButtons{mbAbort, mbRetry, mbIgnore}, Qt::Key_Return, mrAbort},
        {TMsgDlgButtons{mbClose}, Qt::Key_Return, mrClose},
    };
    for (const Cas& c : cas) {
        QString titre;
        QuandOuverte([&](QMessageBox* b) {
            titre = b->windowTitle();
            QTest::keyClick(b, c.Touche);
        });
        EXPECT_EQ(c.Attendu, MessageDlg(u"Titre", u"Texte", mtWarning, c.Boutons));
        EXPECT_EQ(QStringLiteral("Titre"), titre);
    }
}

// A responder still comes first.
TEST_F(BoiteReelle, LeRepondeurPasseAvant) {
    plateforme::ForcerBoitesVisibles(true);
    plateforme::InstallerRepondeurDialogues(
        [](const plateforme::TDemandeDialogue&) { return mrRetry; });
    EXPECT_EQ(mrRetry, MessageDlg(u"", u"Texte", mtError, TMsgDlgButtons{mbRetry}));
}

} // namespace
