// The merge of an entity's menus into the menu bar: parents found by caption or made, items
// ordered by unsigned-byte group, separators first, then items without handler, then by
// caption; a made parent shows only while a child shows; a row's removal takes only its own
// items; the shield only for a user who is not an administrator, when the picture exists.

#include "administration/mainwindow/UtilitairesAffichageDarudEreradu.h"

#include "administration/servers/ActionServeurAdministre.h"
#include "administration/servers/ServicesWindowsServeurAdministre.h"
#include "platform/rtl/Chaines.h"
#include "platform/vcl/ListesActions.h"
#include "platform/vcl/Menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace UtilitairesAffichageDarudEreradu;

class FusionMenus : public ::testing::Test {
protected:
    void SetUp() override {
        ServicesWindowsServeurAdministre::Services().EstAdministrateurWindows = [this] {
            return administrateur_;
        };
        // The fixed part of the bar, as the main window has it.
        fichier_ = Ajouter(menu_.Items(), u"Fichier");
        configuration_ = Ajouter(menu_.Items(), u"Configuration");
    }
    void TearDown() override {
        ServicesWindowsServeurAdministre::Services() =
            ServicesWindowsServeurAdministre::TypeServices();
    }

    TMenuItem* Ajouter(TMenuItem* APere, const char16_t* ACaption) {
        auto* item = Creer<TMenuItem>(&menu_);
        item->Caption = ACaption;
        item->OnClick = [](TObject*) {};
        APere->Add(item);
        return item;
    }
    TAction* Action(const char16_t* ACaption, int32_t AGroupe, bool AAvecGestionnaire = true) {
        auto* action = Creer<TAction>(&menu_);
        action->SetCaption(ACaption);
        action->SetGroupIndex(AGroupe);
        if (AAvecGestionnaire) action->OnExecute = [](TObject*) {};
        return action;
    }
    // The children's captions ("-" a line); with AVisibles only those that show.
    static std::string Lire(const TMenuItem* AItem, bool AVisibles = false) {
        std::string texte;
        for (int32_t i = 0; i < AItem->Count(); ++i) {
            const TMenuItem* enfant = AItem->Items(i);
            if (AVisibles && !enfant->Visible) continue;
            if (!texte.empty()) texte += ' ';
            texte += plateforme::EnUtf8(enfant->Caption);
        }
        return texte;
    }

    TMainMenu menu_{nullptr};
    TMenuItem* fichier_ = nullptr;
    TMenuItem* configuration_ = nullptr;
    bool administrateur_ = false;
};

// The comparison of a new item X (its group g) with an existing child Y.
TEST_F(FusionMenus, LaComparaisonSuitLaTable) {
    enum Genre { Ligne, SansGestionnaire, AvecGestionnaire, AvecEnfants };
    struct Cas {
        Genre X;
        const char16_t* CaptionX;
        int32_t GroupeX;
        Genre Y;
        const char16_t* CaptionY;
        uint8_t GroupeY;
        int32_t Attendu;
    };
    const Cas cas[] = {
        // Groups first, as unsigned bytes: 200 after 10, 266 is 10, -1 is 255.
        {AvecGestionnaire, u"b", 10, AvecGestionnaire, u"a", 200, -1},
        {AvecGestionnaire, u"a", 200, AvecGestionnaire, u"b", 10, 1},
        {AvecGestionnaire, u"a", 266, AvecGestionnaire, u"b", 10, -1},
        {AvecGestionnaire, u"a", -1, AvecGestionnaire, u"b", 254, 1},
        {Ligne, u"-", 200, AvecGestionnaire, u"a", 10, 1},
        // Same group: a separator first.
        {Ligne, u"-", 5, AvecGestionnaire, u"a", 5, -1},
        {Ligne, u"-", 5, Ligne, u"-", 5, -1},
        {AvecGestionnaire, u"a", 5, Ligne, u"-", 5, 1},
        {SansGestionnaire, u"z", 5, Ligne, u"-", 5, 1},
        // Then an item without handler and without children.
        {SansGestionnaire, u"z", 5, AvecGestionnaire, u"a", 5, -1},
        {SansGestionnaire, u"z", 5, SansGestionnaire, u"a", 5, -1},
        // Then the captions without regard to case, when Y has a handler or children.
        {AvecGestionnaire, u"abc", 5, AvecGestionnaire, u"ABD", 5, -1},
        {AvecGestionnaire, u"Zèbre", 5, AvecGestionnaire, u"zèbre", 5, 0},
        {AvecEnfants, u"b", 5, AvecEnfants, u"a", 5, 1},
        {AvecGestionnaire, u"élan", 5, AvecEnfants, u"faon", 5, -1},
        // Otherwise after.
        {AvecGestionnaire, u"a", 5, SansGestionnaire, u"b", 5, 1},
        {AvecEnfants, u"a", 5, SansGestionnaire, u"b", 5, 1},
    };
    auto faire = [&](Genre AGenre, const char16_t* ACaption) {
        auto* item = Creer<TMenuItem>(&menu_);
        item->Caption = ACaption;
        if (AGenre == AvecGestionnaire) item->SetAction(Action(ACaption, 0));
        if (AGenre == AvecEnfants) item->Add(Creer<TMenuItem>(&menu_));
        return item;
    };
    for (const Cas& c : cas) {
        TMenuItem* x = faire(c.X, c.CaptionX);
        TMenuItem* y = faire(c.Y, c.CaptionY);
        y->GroupIndex = c.GroupeY;
        EXPECT_EQ(c.Attendu, ComparerElements(x, c.GroupeX, y))
            << plateforme::EnUtf8(c.CaptionX) << " " << c.GroupeX << " / "
            << plateforme::EnUtf8(c.CaptionY) << " " << int(c.GroupeY);
    }
}

// Items merged one by one land in group order, separators first in their group, captions in
// order; a parent named twice is made once and found again.
TEST_F(FusionMenus, LaFusionOrdonneParGroupePuisLigneSansGestionnaireEtCaption) {
    TypeTabInfosMenus infos(2);
    infos[0].MenusPeres = {{u"Serveur", false, 30}};
    infos[0].Actions = {{Action(u"Publier", 200), 0},
                        {Action(u"Arrêter", 10), 0},
                        {Action(u"démarrer", 10), 0},
                        {Action(u"Sans effet", 10, false), 0},
                        {Action(u"Connecter", 200), 1u << OFM_Break}};
    infos[1].MenusPeres = {{u"Serveur", true, 30}, {u"Service Windows", true, 10}};
    infos[1].Actions = {{Action(u"Installer", 0), 0}};
    TypeLigneMenus ligne;
    ConstruireMenus(&menu_, infos, ligne, -1);

    EXPECT_EQ("Fichier Configuration Serveur", Lire(menu_.Items()));
    TMenuItem* serveur = menu_.Items()->Find(u"Serveur");
    ASSERT_NE(nullptr, serveur);
    EXPECT_EQ(30, serveur->GroupIndex);
    // The second path's parent has a handler: it goes by caption among its group.
    EXPECT_EQ("- Sans effet Arrêter démarrer Service Windows - Connecter Publier", Lire(serveur));
    // The made items, in creation order: the parent, its items and the break's line, the
    // second path's line and parent, its item.
    ASSERT_EQ(10u, ligne.size());
    EXPECT_EQ(serveur, ligne[0]);
    EXPECT_TRUE(ligne[5]->IsLine());
    EXPECT_EQ(200, ligne[5]->GroupIndex);
    EXPECT_TRUE(ligne[7]->IsLine());
    EXPECT_EQ(u"Service Windows", ligne[8]->Caption);
    EXPECT_EQ(u"Installer", ligne[9]->Caption);
    // A parent's line comes before it with its group; the first line shows nothing before it.
    EXPECT_EQ(10, ligne[7]->GroupIndex);
    EXPECT_FALSE(serveur->Items(0)->Visible);
    EXPECT_TRUE(serveur->Items(5)->Visible);
}

// The server entities' actions are placed by the group they are made with.
TEST_F(FusionMenus, LesActionsDuServeurSePlacentParLeurGroupe) {
    auto serveur = [&](const char16_t* ACaption, int32_t AGroupe) {
        auto* action =
            Creer<TActionServeurAdministre>(&menu_, AGroupe, TNotifyEvent(), [](TObject*) {});
        action->SetCaption(ACaption);
        return action;
    };
    TypeTabInfosMenus infos(1);
    infos[0].MenusPeres = {{u"Serveur", false, 30}};
    infos[0].Actions = {{serveur(u"Se connecter", 42), 0},
                        {serveur(u"Arrêter le serveur", 41), 0},
                        {serveur(u"Application", 40), 0}};
    TypeLigneMenus ligne;
    ConstruireMenus(&menu_, infos, ligne, -1);
    EXPECT_EQ("Application Arrêter le serveur Se connecter", Lire(menu_.Items()->Find(u"Serveur")));
    EXPECT_EQ(42, ligne[1]->GroupIndex);
    SupprimerMenusLigne(ligne);
}

// Two entities naming the same parent share it; removing the active row takes its items
// only, and a parent made by one row stays while another row's items are in it.
TEST_F(FusionMenus, DeuxEntitesPartagentUnPereEtChaqueLigneNEnleveQueLeSien) {
    TypeTabInfosMenus a(1), b(1);
    a[0].MenusPeres = {{u"Serveur", false, 30}};
    a[0].Actions = {{Action(u"a1", 1), 0}, {Action(u"a2", 2), 0}};
    b[0].MenusPeres = {{u"Serveur", false, 30}};
    b[0].Actions = {{Action(u"b1", 1), 0}};
    // The configuration menu's own entry, named like a parent: found, not made.
    TypeTabInfosMenus c(1);
    c[0].MenusPeres = {{u"Configuration", false, 0}};
    c[0].Actions = {{Action(u"Historique", 0), 0}};

    TypeLigneMenus ligneA, ligneB, ligneC;
    ConstruireMenus(&menu_, a, ligneA, -1);
    ConstruireMenus(&menu_, b, ligneB, -1);
    ConstruireMenus(&menu_, c, ligneC, -1);
    EXPECT_EQ("Fichier Configuration Serveur", Lire(menu_.Items()));
    EXPECT_EQ("a1 b1 a2", Lire(menu_.Items()->Find(u"Serveur")));
    EXPECT_EQ(1u, ligneB.size());
    EXPECT_EQ(1u, ligneC.size());

    // A made the parent; B's item keeps it.
    SupprimerMenusLigne(ligneA);
    EXPECT_TRUE(ligneA.empty());
    ASSERT_NE(nullptr, menu_.Items()->Find(u"Serveur"));
    EXPECT_EQ("b1", Lire(menu_.Items()->Find(u"Serveur")));
    SupprimerMenusLigne(ligneC);
    EXPECT_EQ("", Lire(configuration_));
    SupprimerMenusLigne(ligneB);
    // The parent left without children hides itself.
    ActualiserActionsMenu(&menu_);
    EXPECT_EQ("Fichier Configuration", Lire(menu_.Items(), true));

    // Made again and removed by the same row: nothing is left.
    TypeLigneMenus ligne;
    TypeTabInfosMenus d(1);
    d[0].MenusPeres = {{u"Outils", true, 50}};
    d[0].Actions = {{Action(u"d1", 0), 0}};
    ConstruireMenus(&menu_, d, ligne, -1);
    ASSERT_NE(nullptr, menu_.Items()->Find(u"Outils"));
    SupprimerMenusLigne(ligne);
    EXPECT_EQ(nullptr, menu_.Items()->Find(u"Outils"));
    EXPECT_EQ(std::string::npos, Lire(menu_.Items()).find("Outils"));
}

// A made parent whose children are all hidden or lines leaves the bar, and comes back when
// a child's update shows it; nested parents follow their own children.
TEST_F(FusionMenus, UnPereSansEnfantVisibleDisparaitPuisRevient) {
    bool montrer = false;
    TAction* cache = Action(u"Caché", 1);
    cache->OnUpdate = [&](TObject*) { cache->SetVisible(montrer); };
    TypeTabInfosMenus infos(1);
    infos[0].MenusPeres = {{u"Serveur", false, 30}, {u"Avancé", false, 5}};
    infos[0].Actions = {{cache, 1u << OFM_Break}};
    TypeLigneMenus ligne;
    ConstruireMenus(&menu_, infos, ligne, -1);
    TMenuItem* serveur = menu_.Items()->Find(u"Serveur");
    ASSERT_NE(nullptr, serveur);
    TMenuItem* avance = serveur->Find(u"Avancé");
    ASSERT_NE(nullptr, avance);
    ActualiserActionsMenu(&menu_);
    EXPECT_FALSE(avance->Visible);
    EXPECT_FALSE(serveur->Visible);
    EXPECT_EQ("Fichier Configuration", Lire(menu_.Items(), true));

    montrer = true;
    ActualiserActionsMenu(&menu_);
    EXPECT_TRUE(avance->Visible);
    EXPECT_TRUE(serveur->Visible);
    EXPECT_EQ("Avancé", Lire(serveur, true));
    EXPECT_EQ(u"Serveur", serveur->Caption);

    montrer = false;
    ActualiserActionsMenu(&menu_);
    EXPECT_FALSE(serveur->Visible);
    SupprimerMenusLigne(ligne);
}

// The shield shows on an item that needs elevation only for a user who is not an
// administrator, and only when the picture exists.
TEST_F(FusionMenus, LeBouclierSeulementPourUnNonAdministrateurAvecImage) {
    struct Cas {
        bool Administrateur;
        int32_t Image;
        TypeOptionsFabricationMenus Options;
        int32_t Attendu;
    };
    const Cas cas[] = {
        {false, 3, 1u << OFM_Elevation, 3},
        {true, 3, 1u << OFM_Elevation, -1},
        {false, -1, 1u << OFM_Elevation, -1},
        {false, 3, 0, -1},
        {false, 3, (1u << OFM_Elevation) | (1u << OFM_Break), 3},
    };
    for (const Cas& c : cas) {
        administrateur_ = c.Administrateur;
        TypeTabInfosMenus infos(1);
        infos[0].MenusPeres = {{u"Serveur", false, 30}};
        infos[0].Actions = {{Action(u"Service", 0), c.Options}};
        TypeLigneMenus ligne;
        ConstruireMenus(&menu_, infos, ligne, c.Image);
        EXPECT_EQ(c.Attendu, ligne.back()->ImageIndex)
            << c.Administrateur << " " << c.Image << " " << int(c.Options);
        SupprimerMenusLigne(ligne);
    }
}

} // namespace
