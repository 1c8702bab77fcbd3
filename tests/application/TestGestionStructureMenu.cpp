// The menu structure: sectors in display order, actions at the start, after or at the end of
// their sector, separators put where a named sector begins, kept or dropped at each build,
// items reused, stale ones freed, lines hidden when their sector shows nothing.

#include "application/GestionStructureMenu.h"

#include "platform/rtl/Chaines.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ListesActions.h"
#include "platform/vcl/Menus.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <memory>

#include <string>
#include <vector>

namespace {

class StructureMenu : public ::testing::Test {
protected:
    TAction* Action(const char16_t* ACaption) {
        auto* action = Creer<TAction>(&FMenu);
        action->SetCaption(ACaption);
        return action;
    }
    // The top item's sub-items, "-" for a line; with AVisibles only those that show.
    std::string Lire(bool AVisibles = false) const {
        std::string texte;
        for (int32_t i = 0; i < Haut()->Count(); ++i) {
            const TMenuItem* item = Haut()->Items(i);
            if (AVisibles && !item->Visible) continue;
            if (!texte.empty()) texte += ' ';
            texte += plateforme::EnUtf8(item->Caption);
        }
        return texte;
    }
    TMenuItem* Haut() const { return FMenu.Items(); }
    void Construire() { FStructure.MettreAJourMenu(Haut(), u"Config"); }

    TPopupMenu FMenu{nullptr};
    TStructureMenu FStructure;
};

TEST_F(StructureMenu, UnSecteurInconnuNeRecoitRien) {
    FStructure.AjouterSecteurs(u"Config", {u"A"});
    EXPECT_EQ(-1, FStructure.AjouterActionMenu(u"Inconnu", Action(u"x"), aLaSuite));
    EXPECT_EQ(-1, FStructure.AjouterActionMenu(u"A", nullptr, aLaSuite));
    EXPECT_TRUE(FStructure.Elements().empty());
    Construire();
    EXPECT_EQ("", Lire());
}

TEST_F(StructureMenu, UneLigneSepareLesSecteursNommesPasAvantLePremier) {
    FStructure.AjouterSecteurs(u"Config", {u"A", u"B"});
    EXPECT_EQ(0, FStructure.AjouterActionMenu(u"a", Action(u"a1"), aLaSuite)); // case ignored
    FStructure.AjouterActionMenu(u"B", Action(u"b1"), aLaSuite);
    Construire();
    EXPECT_EQ("a1 - b1", Lire());
    // The same name again is the same sector.
    FStructure.AjouterSecteurs(u"CONFIG", {u"b"});
    EXPECT_EQ(FStructure.ChercherSecteur(u"B"), FStructure.ChercherSecteur(u"b"));
}

TEST_F(StructureMenu, LesPositionsOrdonnentLeSecteurEtSesSousSecteurs) {
    FStructure.AjouterSecteurs(u"Config", {u"A", u"B"});
    FStructure.AjouterActionMenu(u"A", Action(u"X"), aLaFin);
    FStructure.AjouterActionMenu(u"A", Action(u"Y"), aLaSuite);
    FStructure.AjouterActionMenu(u"A", Action(u"Z"), auDebut);
    FStructure.AjouterActionMenu(u"B", Action(u"b1"), aLaSuite);
    // A sub-sector of A added later is shown inside A, before B.
    FStructure.AjouterSecteurs(u"A", {u"A1"});
    FStructure.AjouterActionMenu(u"A1", Action(u"s1"), aLaSuite);
    FStructure.AjouterActionMenu(u"A", Action(u"W"), aLaFin);
    Construire();
    EXPECT_EQ("Z Y X - s1 W - b1", Lire());
}

TEST_F(StructureMenu, UneNouvelleConstructionReutiliseLesItemsEtRetireLesPerimes) {
    FStructure.AjouterSecteurs(u"Config", {u"A", u"B"});
    FStructure.AjouterActionMenu(u"A", Action(u"a1"), aLaSuite);
    FStructure.AjouterActionMenu(u"B", Action(u"b1"), aLaSuite);
    Construire();
    std::vector<TMenuItem*> avant;
    for (int32_t i = 0; i < Haut()->Count(); ++i)
        avant.push_back(Haut()->Items(i));
    // An item the structure did not build is stale.
    auto* etranger = Creer<TMenuItem>(&FMenu);
    etranger->Caption = u"étranger";
    Haut()->Add(etranger);
    Construire();
    ASSERT_EQ("a1 - b1", Lire());
    for (int32_t i = 0; i < Haut()->Count(); ++i)
        EXPECT_EQ(avant[size_t(i)], Haut()->Items(i));

    // Emptied: A's item and the line that no longer separates anything go.
    FStructure.ViderContenu(u"A");
    EXPECT_EQ("- b1", Lire());
    Construire();
    EXPECT_EQ("b1", Lire());
    EXPECT_EQ(avant[2], Haut()->Items(0));
    FStructure.AjouterActionMenu(u"A", Action(u"a2"), aLaSuite);
    Construire();
    EXPECT_EQ("a2 - b1", Lire());
    FStructure.SetSeparateur(u"B", false);
    Construire();
    EXPECT_EQ("a2 b1", Lire());
}

TEST_F(StructureMenu, LesLignesSuiventLaVisibiliteDesActions) {
    FStructure.AjouterSecteurs(u"Config", {u"A", u"B", u"C"});
    FStructure.AjouterActionMenu(u"A", Action(u"a1"), aLaSuite);
    TAction* b1 = Action(u"b1");
    b1->OnUpdate = [&](TObject*) { b1->SetVisible(b1->Tag != 0); };
    FStructure.AjouterActionMenu(u"B", b1, aLaSuite);
    FStructure.AjouterActionMenu(u"C", Action(u"c1"), aLaSuite);
    Construire();
    ASSERT_EQ("a1 - b1 - c1", Lire());
    Haut()->InitiateAction(); // as before the menu shows
    EXPECT_EQ("a1 - c1", Lire(true));
    b1->Tag = 1;
    Haut()->InitiateAction();
    EXPECT_EQ("a1 - b1 - c1", Lire(true));
}

TEST_F(StructureMenu, UnItemLibereParSonMenuEstReconstruit) {
    FStructure.AjouterSecteurs(u"Config", {u"A"});
    FStructure.AjouterActionMenu(u"A", Action(u"a1"), aLaSuite);
    Construire();
    Haut()->Clear();
    EXPECT_EQ(nullptr, FStructure.Elements()[0].item);
    Construire();
    EXPECT_EQ("a1", Lire());
}

TEST_F(StructureMenu, LeMenuMontreSansLigneDeTropLesActionsVisibles) {
    plateforme::CreerApplicationQt();
    std::unique_ptr<TApplication> application;
    if (!Application) application.reset(Creer<TApplication>(nullptr));
    FStructure.AjouterSecteurs(u"Config", {u"Serveurs", u"Sécurité", u"Journal"});
    FStructure.AjouterActionMenu(u"Serveurs", Action(u"Ajouter un serveur"), aLaSuite);
    FStructure.AjouterActionMenu(u"Serveurs", Action(u"Paramètres du serveur"), aLaFin);
    FStructure.AjouterActionMenu(u"Serveurs", Action(u"Choisir le serveur"), auDebut);
    TAction* certificats = Action(u"Certificats");
    certificats->OnUpdate = [certificats](TObject*) { certificats->SetVisible(false); };
    FStructure.AjouterActionMenu(u"Sécurité", certificats, aLaSuite);
    FStructure.AjouterActionMenu(u"Journal", Action(u"Voir le journal"), aLaSuite);
    Construire();
    ASSERT_EQ("Choisir le serveur Ajouter un serveur Paramètres du serveur - Certificats - "
              "Voir le journal",
              Lire());
    std::string montres;
    plateforme::DefinirSurMenuAffiche([&](QMenu* AQMenu) {
        for (const QAction* action : AQMenu->actions())
            montres += action->isSeparator() ? std::string("-") : std::string("i");
        essais::CapturerEcran("menu");
        EndMenu();
    });
    FMenu.Popup(100, 80);
    plateforme::DefinirSurMenuAffiche({});
    EXPECT_EQ("iii-i", montres); // the hidden sector's line is not shown
}

} // namespace
