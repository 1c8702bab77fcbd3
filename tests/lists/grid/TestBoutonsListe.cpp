// The tool buttons of a list's vertical bar: their hints and clicks (the list's events and
// their fallbacks), the level buttons and their order, the button without grouping, the
// buttons' state held while the search is open, the export menu and its level entries, the
// cell controls, and the bar with its level buttons in both themes, for a person to look at.

#include "CommunProduits/Affichage/base/I_InstanciateursServicesComposants.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/controls/KtSmartSearch.h"
#include "CommunProduits/Affichage/dialogs/KtPopupMenu.h"
#include "lists/grid/ControlesCellule.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/rtl/Flux.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Polices.h"
#include "platform/vcl/Themes.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/lists/data/OptionsXiEssai.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

namespace {

// Level 1 on odd lines, 2 on even ones: what the export menu's level entries read.
class TColonneNiveaux : public TInfoColonne {
    KT_CLASSE(TColonneNiveaux, TInfoColonne)
public:
    explicit TColonneNiveaux(const String& ANom) : TInfoColonne(ANom, 80, {}) {
        TitreLong = TitreCourt = ANom;
    }
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& AInfosCell) override {
        AInfosCell.CreateStd(IntToStr(int32_t(ANumero)), taLeftJustify, {});
        AInfosCell.Level = Niveaux;
        return true;
    }
    int32_t Niveaux = 2;
};

// Records the copies instead of making them.
class TListeCopies : public TKtCustomSkinListe {
    KT_CLASSE(TListeCopies, TKtCustomSkinListe)
public:
    using TKtCustomSkinListe::TKtCustomSkinListe;
    std::vector<int32_t> Copies;
    int32_t CopiesSelection = 0;
    void CopierListePressePapier(int32_t ANiveau) override { Copies.push_back(ANiveau); }
    void CopierSelectionPressePapier() override { ++CopiesSelection; }
};

KT_DEFINIR_CLASSE(TColonneNiveaux, TInfoColonne)
KT_DEFINIR_CLASSE(TListeCopies, TKtCustomSkinListe)

class BoutonsListe : public TSkinListeEssai<TListeCopies> {
protected:
    TKtAscenseurVListe& Barre() { return *liste_->AscenseurV(); }
    std::vector<String> Noms() {
        std::vector<String> noms;
        for (TKtSkinListeBoutonImage* b : Barre().BoutonsAffiches())
            noms.push_back(b->Name());
        return noms;
    }
    std::vector<String> Entrees(const TMenuItem* AParent) {
        std::vector<String> e;
        for (int32_t i = 0; i < AParent->Count(); ++i)
            e.push_back(AParent->Items(i)->Caption);
        return e;
    }
};

// Each internal button: its hint, and the list's event its click fires with the list as
// Sender.
TEST_F(BoutonsListe, BullesEtEvenementsDesBoutons) {
    std::vector<std::string> journal;
    const auto noter = [&](const char* ANom) {
        return [&, ANom](TObject* ASender) {
            EXPECT_EQ(liste_, ASender);
            journal.push_back(ANom);
        };
    };
    liste_->OnBoutonCleClick = noter("cle");
    liste_->OnBoutonCrayonClick = noter("crayon");
    liste_->OnBoutonPlusClick = noter("plus");
    liste_->OnBoutonPoubelleClick = noter("poubelle");
    liste_->OnBoutonDeploiementClick = noter("deploiement");
    liste_->OnBoutonStatClick = noter("stat");
    liste_->OnBoutonFamillesClick = noter("familles");
    liste_->OnBoutonImportClick = noter("import");
    const struct {
        TypeBoutonInterne Kind;
        const char16_t* Bulle;
        const char* Evenement;
    } cas[] = {
        {bRecherche, u"Rechercher dans les lignes affichées (Ctrl + F)", nullptr},
        {bCle, u"Personnaliser les colonnes de la liste", "cle"},
        {bCrayon, u"", "crayon"},
        {bPlus, u"", "plus"},
        {bPoubelle, u"", "poubelle"},
        {bDeploiement, u"Tout réduire / Tout déployer", "deploiement"},
        {bVisuTableAff, u"[DEBUG] Visualiser le contenu de la table d'affichage", nullptr},
        {bStat, u"", "stat"},
        {bCumulEnListe, u"Ordonner par rubrique de famille", "familles"},
        {bImport, u"Importer la liste (format CSV)", "import"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(int(c.Kind));
        TKtSkinListeBoutonImage* b = liste_->GetBoutonInterne(c.Kind);
        EXPECT_EQ(String(c.Bulle), b->Hint());
        EXPECT_EQ(c.Kind != bRecherche, b->DonneFocus());
        journal.clear();
        b->Click();
        EXPECT_EQ(c.Evenement ? std::vector<std::string>{c.Evenement} : std::vector<std::string>{},
                  journal);
    }
    // The toggles flip at each click; the families' hint follows the down state.
    TKtSkinListeBoutonImage* familles = liste_->GetBoutonInterne(bCumulEnListe);
    EXPECT_TRUE(familles->EstEnfonce()) << "clicked once above";
    EXPECT_EQ(u"Présenter en liste simple", familles->HintEnfonce);
    EXPECT_EQ(u"Ordonner par rubrique de famille", familles->HintRelache);
    familles->Click();
    EXPECT_FALSE(familles->EstEnfonce());
    EXPECT_EQ(int32_t(bStat), liste_->GetBoutonInterne(bStat)->GroupIndex());
    EXPECT_TRUE(liste_->GetBoutonInterne(bStat)->AllowAllUp());
    EXPECT_EQ(u"_bCumulEnListe", familles->Name());
}

// Without a handler the bin deletes the grid's selection (the grid asks its owner first).
TEST_F(BoutonsListe, LaPoubelleSansGestionnaireSupprimeLaSelection) {
    liste_->AjouterColonne(new TColonneNiveaux(u"A"));
    liste_->SetNombreLignes(3, 0);
    liste_->Liste()->SetOrmelOptions({AvecSuppression});
    int suppressions = 0;
    liste_->Liste()->SurSuppression = [&](TObject*) { ++suppressions; };
    liste_->AffecterTableauSelection({2});
    liste_->GetBoutonInterne(bPoubelle)->Click();
    EXPECT_EQ(1, suppressions);
}

// Three levels: under the button without grouping, levels 1, 2, 3 top-down, laid out as
// squares one pixel apart; a level button's click sets the list's current level, then fires
// OnBoutonNiveauClick.
TEST_F(BoutonsListe, BoutonsDeNiveaux) {
    liste_->SetAvecBoutonRecherche(true);
    liste_->SetNombreNiveaux(3);
    EXPECT_EQ(3, liste_->Liste()->NombreNiveaux());
    EXPECT_EQ(1, liste_->GetNiveauCourant());
    EXPECT_FALSE(liste_->AvecBoutonSansCumul());
    liste_->SetAvecBoutonSansCumul(true);
    EXPECT_TRUE(liste_->AvecBoutonSansCumul());
    EXPECT_EQ((std::vector<String>{u"_bRecherche", u"_SansCumul", u"_1Cumul", u"_2Cumul",
                                   u"_3Cumul", u"_bExport"}),
              Noms());
    const std::vector<TKtSkinListeBoutonImage*> boutons = Barre().BoutonsAffiches();
    const int32_t w = Barre().Width() - 2;
    for (size_t i = 0; i < boutons.size(); ++i) {
        EXPECT_EQ((TRect{1, 1 + int32_t(i) * (w + 1), 1 + w, 1 + int32_t(i) * (w + 1) + w}),
                  boutons[i]->BoundsRect())
            << i;
        EXPECT_EQ(int32_t(i), boutons[i]->TabOrder());
    }
    const struct {
        int32_t Slot;
        int32_t Niveau;
        const char16_t* Bulle;
    } niveaux[] = {{2, 1, u"Réduire / Déployer le 1er niveau"},
                   {1, 2, u"Réduire / Déployer le 2ème niveau"},
                   {0, 3, u"Réduire / Déployer le 3ème niveau"}};
    for (const auto& n : niveaux) {
        TKtSkinListeBoutonImage* b = Barre().BoutonNiveau(n.Slot);
        ASSERT_NE(nullptr, b);
        EXPECT_EQ(n.Slot, b->Tag);
        EXPECT_EQ(String(n.Bulle), b->Hint());
        EXPECT_EQ(TypesListeKorva::LibelleBoutonNiveau(n.Niveau), b->InfoChar().FTessString);
    }
    EXPECT_EQ(u"Réduire / Déployer le 10ème niveau", TKtAscenseurVListe::HintCumulNiveau(9));
    EXPECT_EQ(String(), TKtAscenseurVListe::HintCumulNiveau(10));

    int clics = 0;
    liste_->OnBoutonNiveauClick = [&](TObject* ASender) {
        EXPECT_EQ(liste_, ASender);
        ++clics;
    };
    Barre().BoutonNiveau(1)->Click();
    EXPECT_EQ(2, liste_->GetNiveauCourant());
    EXPECT_EQ(1, clics);
    Barre().BoutonNiveau(TKtAscenseurVListe::kSlotSansCumul)->Click();
    EXPECT_EQ(0, liste_->GetNiveauCourant());
    Barre().BoutonNiveau(0)->Click();
    EXPECT_EQ(3, liste_->GetNiveauCourant());
    EXPECT_EQ(3, clics);
}

// The current level accepts 0 .. the number of levels, 0 only with the button without
// grouping; the number of levels 0 .. 9.
TEST_F(BoutonsListe, ReglesDesNiveaux) {
    liste_->SetNombreNiveaux(10);
    EXPECT_EQ(0, liste_->NombreNiveaux());
    liste_->SetAvecBoutonSansCumul(true);
    EXPECT_FALSE(liste_->AvecBoutonSansCumul()) << "no levels";
    liste_->SetNombreNiveaux(3);
    const struct {
        bool SansCumul;
        int32_t Demande;
        int32_t Garde;
    } cas[] = {{false, 0, 1}, {false, 4, 1}, {false, 3, 3}, {true, 0, 0}, {true, -1, 0}};
    for (const auto& c : cas) {
        liste_->SetAvecBoutonSansCumul(c.SansCumul);
        liste_->SetNiveauCourant(c.Demande);
        EXPECT_EQ(c.Garde, liste_->GetNiveauCourant()) << c.Demande;
    }
}

// Back to no levels: every level button goes, the one without grouping too, and the current
// level is 0.
TEST_F(BoutonsListe, SansNiveauxPlusDeBoutons) {
    liste_->SetNombreNiveaux(3);
    liste_->SetAvecBoutonSansCumul(true);
    liste_->SetNombreNiveaux(0);
    for (int32_t slot = 0; slot <= TKtAscenseurVListe::kSlotSansCumul; ++slot)
        EXPECT_EQ(nullptr, Barre().BoutonNiveau(slot)) << slot;
    EXPECT_FALSE(liste_->AvecBoutonSansCumul());
    EXPECT_EQ(0, liste_->GetNiveauCourant());
    EXPECT_EQ((std::vector<String>{u"_bExport"}), Noms());
    liste_->SetNombreNiveaux(2);
    EXPECT_FALSE(liste_->AvecBoutonSansCumul()) << "asked for again";
    EXPECT_EQ((std::vector<String>{u"_1Cumul", u"_2Cumul", u"_bExport"}), Noms());
}

// While the search is open the buttons of the mask are disabled; closing it gives back each
// one's enabled and down states, even when they were changed meanwhile. The others stay as
// they are.
TEST_F(BoutonsListe, EtatDesBoutonsPendantLaRecherche) {
    liste_->SetNombreNiveaux(2);
    TKtSkinListeBoutonImage* deploiement = liste_->GetBoutonInterne(bDeploiement);
    TKtSkinListeBoutonImage* stat = liste_->GetBoutonInterne(bStat);
    TKtSkinListeBoutonImage* poubelle = liste_->GetBoutonInterne(bPoubelle);
    TKtSkinListeBoutonImage* plus = liste_->GetBoutonInterne(bPlus);
    TKtSkinListeBoutonImage* ajoute = liste_->AjouterBoutonAscenseur(true, -1);
    deploiement->SetEnfonceSansEvenement(true);
    plus->SetEnabled(false);
    Barre().SauverEtatBoutons();
    EXPECT_TRUE(Barre().EtatBoutonsSauve());
    for (TKtSkinListeBoutonImage* b :
         {deploiement, stat, plus, ajoute, Barre().BoutonNiveau(0), Barre().BoutonNiveau(1)})
        EXPECT_FALSE(b->Enabled());
    EXPECT_TRUE(poubelle->Enabled());
    EXPECT_TRUE(liste_->GetBoutonInterne(bExport)->Enabled());
    deploiement->SetEnfonceSansEvenement(false);
    stat->SetEnfonceSansEvenement(true);
    Barre().RestaurerEtatBoutons();
    EXPECT_FALSE(Barre().EtatBoutonsSauve());
    EXPECT_TRUE(deploiement->EstEnfonce());
    EXPECT_FALSE(stat->EstEnfonce());
    EXPECT_TRUE(deploiement->Enabled());
    EXPECT_FALSE(plus->Enabled()) << "was disabled before";
    EXPECT_TRUE(ajoute->Enabled());
    EXPECT_TRUE(Barre().BoutonNiveau(1)->Enabled());
    // Nothing held: nothing to give back.
    Barre().RestaurerEtatBoutons();
    EXPECT_FALSE(plus->Enabled());
}

// Rebuilding the level buttons while the search holds their state forgets them.
TEST_F(BoutonsListe, NiveauxRefaitsPendantLaRecherche) {
    liste_->SetNombreNiveaux(2);
    Barre().SauverEtatBoutons();
    liste_->SetNombreNiveaux(3);
    Barre().RestaurerEtatBoutons();
    EXPECT_TRUE(Barre().BoutonNiveau(0)->Enabled());
}

// Without the debug option: the two copy entries and no level entries; with it the debug
// entry too, shown only where the toolkit's overlay windows can be made, and the debug hint.
TEST_F(BoutonsListe, MenuDExport) {
    OptionsLibrairiesCourantes.debug = false;
    liste_->AjouterColonne(new TColonneNiveaux(u"A"));
    liste_->SetNombreLignes(4, 0);
    liste_->SetNombreNiveaux(2);
    TKtSkinListeBoutonImage* exporter = liste_->GetBoutonInterne(bExport);
    EXPECT_EQ(u"Copier dans le presse-papier (format CSV)", exporter->Hint());
    TKtPopupMenu* menu = Barre().MenuExport();
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(maManual, menu->AutoHotkeys);
    exporter->Click();
    EXPECT_EQ((std::vector<String>{u"Copier dans le presse-papier (format CSV)",
                                   u"Copier la sélection dans le presse-papier (format CSV)"}),
              Entrees(menu->Items()));
    EXPECT_EQ(0, Barre().ElementCopieListe()->Count());
    EXPECT_EQ(ShortCut(u'C', true, true, false), menu->Items()->Items(0)->ShortCut);
    EXPECT_EQ(ShortCut(u'C', false, true, false), menu->Items()->Items(1)->ShortCut);
    EXPECT_FALSE(Barre().ElementCopieSelection()->Enabled) << "nothing selected";
    liste_->AffecterTableauSelection({1});
    exporter->Click();
    EXPECT_TRUE(Barre().ElementCopieSelection()->Enabled);
    Barre().ElementCopieSelection()->Click();
    EXPECT_EQ(1, liste_->CopiesSelection);

    OptionsLibrairiesCourantes.debug = true;
    Barre().PreparerMenuExport();
    EXPECT_EQ(u"Export, tableur et statistiques", exporter->Hint());
    ASSERT_EQ(3, menu->Items()->Count());
    EXPECT_EQ(u"DEBUG - Activer le mode \"Tableur et statistiques\"",
              menu->Items()->Items(2)->Caption);
    EXPECT_EQ(I_InstanciateursServicesComposants::InstanciateursServicesComposants() != nullptr,
              menu->Items()->Items(2)->Visible);
}

// The debug option on, lines of levels 1 and 2 and two level buttons: an entry per level
// button, the lines without the grouping, and every line first; the entries copy with their
// level. Deeper lines than any button: numbered entries.
TEST_F(BoutonsListe, EntreesDeNiveauxDeLaCopie) {
    OptionsLibrairiesCourantes.debug = true;
    auto* colonne = new TColonneNiveaux(u"A");
    liste_->AjouterColonne(colonne);
    liste_->SetNombreLignes(4, 0);
    liste_->SetNombreNiveaux(2);
    TKtSkinListeBoutonImage* exporter = liste_->GetBoutonInterne(bExport);
    exporter->Click();
    TMenuItem* copie = Barre().ElementCopieListe();
    EXPECT_EQ((std::vector<String>{
                  u"Copier toutes les lignes avec les groupements", u"-",
                  u"Copier les lignes affichées de niveau \"Réduire / Déployer le 2ème niveau\"",
                  u"Copier les lignes affichées de niveau \"Réduire / Déployer le 1er niveau\"",
                  u"Copier les lignes sans les groupements"}),
              Entrees(copie));
    std::vector<intptr_t> tags;
    for (int32_t i = 0; i < copie->Count(); ++i)
        tags.push_back(copie->Items(i)->Tag);
    EXPECT_EQ((std::vector<intptr_t>{-1, 0, 2, 1, 2}), tags);
    copie->Items(2)->Click();
    copie->Items(0)->Click();
    EXPECT_EQ((std::vector<int32_t>{2, -1}), liste_->Copies);
    copie->Click();
    EXPECT_EQ(2u, liste_->Copies.size()) << "with entries the item only opens them";

    liste_->SetNombreNiveaux(0);
    colonne->Niveaux = 3;
    exporter->Click();
    EXPECT_EQ((std::vector<String>{u"Copier les lignes sans les groupements",
                                   u"Copier toutes les lignes avec les groupements", u"-",
                                   u"Copier les lignes affichées de niveau 1",
                                   u"Copier les lignes affichées de niveau 2"}),
              Entrees(copie));
    // Levels of 1 or less: no entries.
    colonne->Niveaux = 1;
    exporter->Click();
    EXPECT_EQ(0, copie->Count());
    copie->Click();
    EXPECT_EQ((std::vector<int32_t>{2, -1, -1}), liste_->Copies);
}

// A real click on the export button: the level entries are made, then the menu opens under
// the button with them.
TEST_F(BoutonsListe, LeClicSurExportOuvreLeMenuAvecSesEntrees) {
    OptionsLibrairiesCourantes.debug = true;
    liste_->AjouterColonne(new TColonneNiveaux(u"A"));
    liste_->SetNombreLignes(4, 0);
    liste_->SetNombreNiveaux(2);
    TKtSkinListeBoutonImage* exporter = liste_->GetBoutonInterne(bExport);
    fiche_->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche_->Widget()));
    std::vector<int> sousEntrees;
    plateforme::DefinirSurMenuAffiche([&](QMenu* AMenu) {
        if (AMenu->parentWidget() == nullptr)
            sousEntrees.push_back(Barre().ElementCopieListe()->Count());
        EndMenu();
    });
    const QPoint centre(exporter->Width() / 2, exporter->Height() / 2);
    QTest::mouseMove(exporter->Widget(), centre);
    QTest::mouseClick(exporter->Widget(), Qt::LeftButton, {}, centre);
    plateforme::DefinirSurMenuAffiche({});
    EXPECT_EQ((std::vector<int>{5}), sousEntrees);
}

// A list with OnBoutonCSVClick never copies from the first entry: the event is fired
// instead, and no level entries are made.
TEST_F(BoutonsListe, LEvenementCSVRemplaceLaCopie) {
    OptionsLibrairiesCourantes.debug = true;
    liste_->AjouterColonne(new TColonneNiveaux(u"A"));
    liste_->SetNombreLignes(4, 0);
    liste_->SetNombreNiveaux(2);
    int csv = 0;
    liste_->OnBoutonCSVClick = [&](TObject* ASender) {
        EXPECT_EQ(liste_, ASender);
        ++csv;
    };
    liste_->GetBoutonInterne(bExport)->Click();
    EXPECT_EQ(0, Barre().ElementCopieListe()->Count());
    Barre().ElementCopieListe()->Click();
    EXPECT_EQ(1, csv);
    EXPECT_TRUE(liste_->Copies.empty());
    liste_->OnBoutonCSVClick = nullptr;
    Barre().PreparerMenuExport();
    Barre().ElementCopieListe()->Click();
    EXPECT_EQ((std::vector<int32_t>{-1}), liste_->Copies);
}

// The cell controls are made hidden; the button opens its menu once its handler ran, and
// only runs the handler without one.
TEST_F(BoutonsListe, ControlesDeCellule) {
    TKorvaListe* g = liste_->Liste();
    TCanvas* c = g->GetCanvas();
    std::vector<TDrawControl*> controles = {
        Creer<TCellImage>(g, c, c, false, crDefault),
        Creer<TCellGroupedButton>(g, c, c, false, crDefault),
        Creer<TCellCheckbox>(g, c, c, false, crDefault),
        Creer<TCellComboBox>(g, c, c, false, crDefault),
        Creer<TCellRadioButton>(g, c, c, false, crDefault),
        Creer<TCellToggleSwitch>(g, c, c, false, crDefault),
        Creer<TCellZoneClick>(g, c, c, false, crDefault),
    };
    for (TDrawControl* d : controles) {
        EXPECT_FALSE(d->Visible);
        d->Free();
    }
    auto* bouton = Creer<TCellButton>(g, c, c, false, crDefault);
    EXPECT_FALSE(bouton->Visible);
    std::vector<std::string> journal;
    bouton->OnClick = [&](TObject*) { journal.push_back("clic"); };
    const auto cliquer = [&] {
        bouton->Appuye = true;
        bouton->Click();
    };
    cliquer();
    auto* menu = Creer<TKtPopupMenu>(fiche_);
    menu->AddMenuItem(u"Entrée", [](TObject*) {});
    bouton->Menu = menu;
    plateforme::DefinirSurMenuAffiche([&](QMenu*) {
        journal.push_back("menu");
        EndMenu();
    });
    cliquer();
    plateforme::DefinirSurMenuAffiche({});
    EXPECT_EQ((std::vector<std::string>{"clic", "clic", "menu"}), journal);
    bouton->Free();
}

// After a click, a bar button made to give the focus leaves it on the grid; the search
// button does not: the search field it opens takes it.
TEST_F(BoutonsListe, FocusApresLeClic) {
    liste_->AjouterColonne(new TColonneNiveaux(u"A"));
    liste_->SetNombreLignes(4, 0);
    liste_->SetAvecBoutonRecherche(true);
    TKtSkinListeBoutonImage* plus = liste_->GetBoutonInterne(bPlus);
    plus->SetVisible(true);
    fiche_->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche_->Widget()));
    liste_->Liste()->Handle();
    TKtSkinListeBoutonImage* recherche = liste_->GetBoutonInterne(bRecherche);
    plus->Click();
    EXPECT_TRUE(liste_->Liste()->Focused());
    recherche->SetFocus();
    ASSERT_TRUE(recherche->Focused());
    recherche->Click();
    ASSERT_TRUE(liste_->RechercheAffichee());
    EXPECT_TRUE(liste_->ChampRecherche()->Focused());
    EXPECT_FALSE(liste_->Liste()->Focused());
}

// The vertical bar with its level buttons, light then dark, for a person to look at.
class VitrineBoutonsListe : public BoutonsListe {};

TEST_F(VitrineBoutonsListe, BarreAvecNiveaux) {
    for (const bool sombre : {false, true}) {
        ChargerTheme(sombre);
        auto* fiche = Creer<TForm>(app_, CreateNew);
        fiche->SetBounds(40, 40, 360, 420);
        fiche->SetColor(KtJeuxCouleurs::CouleurFond());
        auto* liste = Creer<TKtSkinListe>(fiche);
        liste->SetParent(fiche);
        liste->SetBounds(8, 8, 340, 400);
        ASSERT_TRUE(liste->BeginUpdate());
        liste->AjouterColonne(new TColonneNiveaux(u"Élément"));
        liste->AjouterColonne(new TColonneNiveaux(u"Ville"));
        liste->SetNombreLignes(30, 0);
        liste->SetAvecBoutonRecherche(true);
        liste->SetAvecBoutonDeploiement(true);
        liste->SetAvecBoutonsFleches(true);
        liste->SetNombreNiveaux(3);
        liste->SetAvecBoutonSansCumul(true);
        liste->EndUpdate();
        fiche->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche->Widget()));
        EXPECT_TRUE(liste->AscenseurV()->Visible());
        EXPECT_TRUE(liste->AscenseurV()->BoutonNiveau(0)->Visible());
        essais::CapturerEcran(sombre ? "barre-sombre" : "barre-claire");
        fiche->Free();
    }
}

} // namespace
