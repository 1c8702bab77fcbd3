// The event-journal view over the journal of the simulated administered server, read
// through the HTTP server entity's journal source: opening reads pages 0 and 1 only, a
// refresh adds exactly the events the server added and reads page 0 alone, and a page with
// an unreadable date loses that event only.

#include "administration/journal/FrameJournalEvenements.h"

#include "administration/servers/GestionServeurAdministreServeurHttpVellary.h"
#include "administration/servers/SourceJournalServeurAdministre.h"
#include "lists/grid/AscenseursListe.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "tests/administration/servers/EssaisServeurHttpSimule.h"
#include "tests/peers/PiloteServeurSimule.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class JournalEvenementsServeurSimule : public ::testing::Test {
protected:
    void Demarrer(const std::vector<std::string>& ALignes) {
        ASSERT_NO_FATAL_FAILURE(http.Connecter(essais::TransportSimule::Tube, ALignes));
        source = Creer<TSourceJournalServeurAdministre>(http.Entite);

        app = Creer<TApplication>(nullptr);
        fiche = Creer<TForm>(app, CreateNew);
        fiche->SetBounds(0, 0, 800, 400);
        vue = Creer<TFrameJournalDesEvenements>(fiche);
        vue->SetParent(fiche);
        vue->SetAlign(alClient);
    }
    void TearDown() override {
        if (fiche) fiche->Free();
        FreeAndNil(app);
        source = nullptr;
        http.Deconnecter();
        banc.reset();
    }
    // The messages shown, in order.
    std::vector<std::string> Lignes() {
        std::vector<std::string> r;
        TTableAffEvenement& t = *vue->Table();
        for (Integer l = 1; l <= t.GetNombreLignes(); ++l)
            r.push_back(plateforme::EnUtf8(t.Contenu(t.GetNumeroALaLigne(l))->Msg));
        return r;
    }
    void Ouvrir() {
        vue->Initialiser(source.Get(), {u"HIST"}, std::nullopt, nullptr, nullptr, nullptr);
    }

    std::unique_ptr<essais_serveurs::TBancServeurs> banc =
        std::make_unique<essais_serveurs::TBancServeurs>();
    essais_serveurs::TServeurHttpSimuleConnecte http{*banc};
    Ref<TSourceJournalServeurAdministre> source;
    TApplication* app = nullptr;
    TForm* fiche = nullptr;
    TFrameJournalDesEvenements* vue = nullptr;
};

// Three pages; the view asks for HIST.
const std::vector<std::string> kJournalTroisPages = {
    "journalvide",
    essais::LigneEvenementJournal(0, "2026-03-20T09:00:00.000+01:00", "HIST", 0, "Démarrage"),
    essais::LigneEvenementJournal(0, "2026-03-20T09:05:00.000+01:00", "SECURITE", 1, "Refus"),
    essais::LigneEvenementJournal(0, "2026-03-20T09:10:00.000+01:00", "HIST,TRACE", 2, "Arrêt"),
    essais::LigneEvenementJournal(1, "2026-03-10T18:00:00.000Z", "HIST", 0, "Veille"),
    essais::LigneEvenementJournal(2, "2026-03-01T08:00:00.000Z", "HIST", 0, "Installation"),
};

TEST_F(JournalEvenementsServeurSimule, PagesZeroEtUnPuisRafraichir) {
    ASSERT_NO_FATAL_FAILURE(Demarrer(kJournalTroisPages));
    Ouvrir();
    EXPECT_EQ("0:HIST;1:HIST", http.Serveur->Etat()["journaldemandes"]);
    EXPECT_EQ((std::vector<std::string>{"Arrêt", "Démarrage", "Veille"}), Lignes());
    EXPECT_FALSE(vue->Table()->ToutesPagesChargees());

    const char* const nouveaux3[] = {"Reprise", "Sauvegarde", "Contrôle"};
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ("ok", http.Serveur->Commander(essais::LigneEvenementJournal(
                            0, "2026-03-21T10:0" + std::to_string(i) + ":00.000+01:00", "HIST", 0,
                            nouveaux3[i])));
    // An event of a category the view does not ask for is not read.
    ASSERT_EQ("ok", http.Serveur->Commander(essais::LigneEvenementJournal(
                        0, "2026-03-21T11:00:00.000+01:00", "SECURITE", 2, "Alerte")));
    vue->Rafraichir();
    EXPECT_EQ("0:HIST;1:HIST;0:HIST", http.Serveur->Etat()["journaldemandes"]);
    const std::vector<std::string> lignes = Lignes();
    ASSERT_EQ(6u, lignes.size());
    EXPECT_EQ((std::vector<std::string>{"Arrêt", "Démarrage", "Veille"}),
              std::vector<std::string>(lignes.begin() + 3, lignes.end()));
    EXPECT_EQ((std::vector<std::string>{"Contrôle", "Sauvegarde", "Reprise"}),
              std::vector<std::string>(lignes.begin(), lignes.begin() + 3));
    EXPECT_EQ(u"6", vue->ListeEvenements->LibelleExtraction()->Caption());

    // Nothing new: page 0 read again, nothing added.
    vue->Rafraichir();
    EXPECT_EQ(6, vue->Table()->GetNombreEvenementsAffiches());
    EXPECT_EQ("0:HIST;1:HIST;0:HIST;0:HIST", http.Serveur->Etat()["journaldemandes"]);
}

TEST_F(JournalEvenementsServeurSimule, UneDateIllisiblePerdSeulementCetEvenement) {
    std::vector<std::string> lignes = kJournalTroisPages;
    // "Arrêt", the newest HIST event of page 0, is the third event of the page.
    lignes.push_back("journaldate 0\t2\t2026-13-45T99:00:00<x>");
    ASSERT_NO_FATAL_FAILURE(Demarrer(lignes));
    Ouvrir();
    EXPECT_EQ("0:HIST;1:HIST", http.Serveur->Etat()["journaldemandes"]);
    EXPECT_EQ((std::vector<std::string>{"Démarrage", "Veille"}), Lignes());
}

} // namespace
