// The file dialogs: the filter strings become file types, the requests carry what the
// dialog was given, the answers come back in FileName and Files; with no responder the
// real Qt dialog runs and is driven by Qt's test input; nobody to answer means cancelled.

#include "platform/vcl/DialoguesFichiers.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogues.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

using plateforme::DeUtf8;
using plateforme::EnUtf8;

namespace {

// DecouperFiltre reads the string as names and masks in turn, split at the bars, and the
// comparison fixes their order too. An empty mask still fills its place: "Vide||Tous|*" gives Vide
// with "" and then Tous with "*", rather than shifting the pairs. Masks joined by a semicolon stay
// one string.
TEST(DialoguesFichiers, LesFiltresDonnentLesTypes) {
    struct Cas {
        String Filtre;
        std::vector<std::pair<String, String>> Types;
    };
    const Cas cas[] = {
        {u"Texte|*.txt|Tous|*.*", {{u"Texte", u"*.txt"}, {u"Tous", u"*.*"}}},
        // A last display name without its mask adds nothing.
        {u"Texte|*.txt|Tous", {{u"Texte", u"*.txt"}}},
        {u"A|*.a|B|*.b|C", {{u"A", u"*.a"}, {u"B", u"*.b"}}},
        {u"Images|*.png;*.jpg", {{u"Images", u"*.png;*.jpg"}}},
        {u"Vide||Tous|*", {{u"Vide", u""}, {u"Tous", u"*"}}},
        {u"", {}},
        {u"Seul", {}},
    };
    for (const Cas& c : cas) {
        std::vector<std::pair<String, String>> vus;
        for (const TFileTypeItem& t : DecouperFiltre(c.Filtre))
            vus.emplace_back(t.DisplayName, t.FileMask);
        EXPECT_EQ(c.Types, vus) << EnUtf8(c.Filtre);
    }
}

// Fixture that puts a responder in the dialog's place: it records each request and answers with
// the list the test prepared, so Execute returns without a window. An empty list stands for a
// cancelled dialog.
class DialoguesRepondus : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        // The lambda captures this, so the previous responder is kept and put back in TearDown;
        // left installed, the lambda would outlive the fixture it points to.
        precedent_ =
            plateforme::InstallerRepondeurFichiers([this](plateforme::TDemandeFichiers& ADemande) {
                // The copy is taken before TypeChoisi is overwritten, so demandes_ holds what the
                // dialog asked: a request made with FilterIndex 2 stays recorded as 2 even when
                // type_ answers 1.
                demandes_.push_back(ADemande);
                if (type_) ADemande.TypeChoisi = *type_;
                return reponse_;
            });
    }
    void TearDown() override { plateforme::InstallerRepondeurFichiers(precedent_); }

    plateforme::TRepondeurFichiers precedent_;
    std::vector<plateforme::TDemandeFichiers> demandes_;
    std::vector<String> reponse_;
    std::optional<int32_t> type_;
};

TEST_F(DialoguesRepondus, OuvrirPlusieursFichiers) {
    auto* d = Creer<TOpenDialog>(nullptr);
    d->Filter = u"Texte|*.txt|Tous|*.*";
    d->FilterIndex = 2;
    d->Title = u"Pièces jointes";
    d->InitialDir = u"/srv/docs";
    d->Options.Inclure(ofAllowMultiSelect).Inclure(ofFileMustExist);
    reponse_ = {u"/srv/docs/a.txt", u"/srv/docs/b.log"};
    type_ = 1;
    ASSERT_TRUE(d->Execute());
    ASSERT_EQ(1u, demandes_.size());
    // This reference points into the vector, and the next Execute adds a request that may move its
    // elements, so it must not be read after that call.
    const auto& q = demandes_[0];
    EXPECT_FALSE(q.Sauvegarde);
    EXPECT_EQ(u"Pièces jointes", q.Titre);
    EXPECT_EQ(u"/srv/docs", q.Dossier);
    EXPECT_EQ(2u, q.Types.size());
    EXPECT_EQ(2, q.TypeChoisi);
    EXPECT_TRUE(q.Multiple);
    EXPECT_TRUE(q.FichierDoitExister);
    EXPECT_EQ(u"/srv/docs/a.txt", d->FileName());
    ASSERT_EQ(2, d->Files()->Count());
    EXPECT_EQ(u"/srv/docs/b.log", d->Files()->Strings(1));
    EXPECT_EQ(1, d->FilterIndex);

    // Cancelled: nothing changes.
    reponse_.clear();
    EXPECT_FALSE(d->Execute());
    EXPECT_EQ(u"/srv/docs/a.txt", d->FileName());
    EXPECT_EQ(2, d->Files()->Count());
    // The next one opens in the folder of the file name.
    EXPECT_EQ(u"/srv/docs", demandes_[1].Dossier);
    EXPECT_EQ(u"a.txt", demandes_[1].NomPropose);
    d->Free();
}

// The save dialogs give the default extension, without its ".", to a name chosen without one.
TEST_F(DialoguesRepondus, EnregistrerAvecLExtensionParDefaut) {
    struct Cas {
        String Choisi;
        String Attendu;
    };
    // A dot in a folder name is no extension: in /tmp/v1.2/rapport the last part has none, so .pdf
    // is added, while rapport.txt keeps its own.
    const Cas cas[] = {
        {u"/tmp/rapport", u"/tmp/rapport.pdf"},
        {u"/tmp/rapport.txt", u"/tmp/rapport.txt"},
        {u"/tmp/v1.2/rapport", u"/tmp/v1.2/rapport.pdf"},
    };
    auto* classique = Creer<TSaveDialog>(nullptr);
    classique->DefaultExt = u".pdf";
    classique->Options.Inclure(ofOverwritePrompt);
    auto* vista = Creer<TFileSaveDialog>(nullptr);
    vista->DefaultExtension = u"pdf";
    vista->FileTypes().push_back({u"PDF", u"*.pdf"});
    vista->OkButtonLabel = u"Enregistrer";
    vista->SetFileName(u"rapport");
    // Both dialogs run in each round, the classic one first, so demandes_[0] and demandes_[1] are
    // their requests of the first round. Later rounds start from the name the last answer left,
    // which is why "rapport" is looked for in the first.
    for (const Cas& c : cas) {
        reponse_ = {c.Choisi};
        ASSERT_TRUE(classique->Execute());
        EXPECT_EQ(c.Attendu, classique->FileName());
        ASSERT_TRUE(vista->Execute());
        EXPECT_EQ(c.Attendu, vista->FileName());
    }
    EXPECT_TRUE(demandes_[0].Sauvegarde);
    EXPECT_TRUE(demandes_[0].ConfirmerEcrasement);
    EXPECT_EQ(u"pdf", demandes_[0].ExtensionParDefaut);
    EXPECT_EQ(u"Enregistrer", demandes_[1].LibelleBouton);
    EXPECT_EQ(u"rapport", demandes_[1].NomPropose);
    EXPECT_FALSE(demandes_[1].ConfirmerEcrasement);
    classique->Free();
    vista->Free();
}

TEST(DialoguesFichiers, PersonnePourRepondreVautUneAnnulation) {
    plateforme::CreerApplicationQt();
    auto* d = Creer<TFileOpenDialog>(nullptr);
    d->SetFileName(u"/tmp/x");
    EXPECT_FALSE(d->Execute());
    EXPECT_EQ(u"/tmp/x", d->FileName());
    d->Free();
}

// Runs the step once the dialog of that class is up, inside its modal loop.
template <class D>
void QuandOuvert(std::function<void(D*)> AEtape) {
    // The step waits in the event queue because Execute blocks in the dialog's modal loop. While
    // no D is up the cast gives null and the call queues itself again. AEtape is captured by copy,
    // since this function has returned by the time the timer fires.
    QTimer::singleShot(0, [AEtape] {
        if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget()))
            AEtape(d);
        else
            QuandOuvert<D>(AEtape);
    });
}

TEST(DialoguesFichiers, LeVraiDialogueSeConduitAuClavier) {
    plateforme::CreerApplicationQt();
    plateforme::ForcerBoitesVisibles(true);
    const std::string dossier = essais::SousDossierEssai("dialogue");
    auto* d = Creer<TSaveDialog>(nullptr);
    d->Filter = u"Texte|*.txt|Tous|*.*";
    d->DefaultExt = u"txt";
    d->InitialDir = DeUtf8(dossier);
    d->Title = u"Exporter";
    QString titre;
    QStringList filtres;
    // Must be queued before Execute, which returns once the dialog closes. The title and filters
    // are copied out while the dialog exists, into locals that outlive it.
    QuandOuvert<QFileDialog>([&](QFileDialog* f) {
        titre = f->windowTitle();
        filtres = f->nameFilters();
        auto* champ = f->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nullptr, champ);
        QTest::keyClicks(champ, QStringLiteral("export"));
        QTest::keyClick(champ, Qt::Key_Return);
    });
    const bool confirme = d->Execute();
    // Restored before the ASSERT, which leaves the test on failure and would otherwise keep the
    // setting for the tests that follow.
    plateforme::RetablirBoitesVisibles();
    ASSERT_TRUE(confirme);
    EXPECT_EQ(QStringLiteral("Exporter"), titre);
    EXPECT_EQ((QStringList{QStringLiteral("Texte (*.txt)"), QStringLiteral("Tous (*.*)")}),
              filtres);
    EXPECT_EQ(DeUtf8(dossier + "/export.txt"), d->FileName());
    d->Free();
}

} // namespace
