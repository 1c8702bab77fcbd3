// What the grid tells its owner and asks of it: the slots firing the owner's events in their
// order, the creation, modification and deletion notifications with their guard flag, the
// requests with and without handlers, the selectable test and the steps to the next and
// previous selectable rows, and the interfaces the grid answers for.

#include "CommunProduits/Affichage/base/I_InfoDebug.h"
#include "CommunProduits/Affichage/controls/I_Saisies.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/KorvaListe.h"
#include "tests/lists/data/OptionsXiEssai.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One test line. Niveaux and Selectionnable feed RemplirInfoCumulLigne below, while Cumul and
// ChampTri reach the table by name through DeclarerChampTri.
struct TypeLigneGroupe {
    // Becomes FLevelMax while FLevel is fixed at 1, so 3 gives a line above its last level and 1
    // gives a line already at it.
    Integer Niveaux;
    Boolean Cumul;
    Boolean Selectionnable;
    // Sort order of the line, and also its identity: the grouping test recognises its one
    // selectable line by the value 1.
    Integer ChampTri;
};

} // namespace

KT_INFOS_RECORD(TypeLigneGroupe, KT_AUCUN_ATTRIBUT, KT_CHAMP(Niveaux), KT_CHAMP(Cumul),
                KT_CHAMP(Selectionnable), KT_CHAMP(ChampTri))

namespace {

// Lines with Cumul are grouping lines of level 1 of Niveaux, selectable when marked so.
class TTableGroupes : public TXiTableAffListe<TypeLigneGroupe> {
    KT_CLASSE(TTableGroupes, TXiTableAffListe<TypeLigneGroupe>)
public:
    // Cumul is not read here, so a data line gets a level of 1 too. The option is only added when
    // the line is marked; an unmarked line keeps whatever options AInfo came in with.
    void RemplirInfoCumulLigne(TypeInfoCumul& AInfo, Cardinal, const TypeLigneGroupe& L) override {
        AInfo.FLevel = 1;
        AInfo.FLevelMax = L.Niveaux;
        if (L.Selectionnable) AInfo.OptionsCumul.Inclure(ocSelectionnable);
    }
};

// Turns the protected virtuals of the grid into public fields, so a test can switch the
// spreadsheet mode or the search panel on between two calls.
class TGrilleCrochets : public TKorvaListe {
    KT_CLASSE(TGrilleCrochets, TKorvaListe)
public:
    // The cast gives the null pointer a type, which selects the constructor taking a TComponent.
    // The grid has no owner, so whoever holds it destroys it.
    TGrilleCrochets() : TKorvaListe(static_cast<TComponent*>(nullptr)) {}
    bool Tableur = false;
    bool Recherche = false;
    int Boutons = 0;

protected:
    bool ModeTableur() const override { return Tableur; }
    bool RechercheVisible() const override { return Recherche; }
    // Counts the calls without passing them to the base class.
    void ActualiserBoutons() override { ++Boutons; }
    bool BarreVerticaleVisible() const override { return true; }
};

} // namespace

KT_DEFINIR_CLASSE(TGrilleCrochets, TKorvaListe)
KT_DEFINIR_CLASSE(TTableGroupes, TXiTableAffListe<TypeLigneGroupe>)

namespace {

// Column first, then row: the cell {2, 3} gives "2,3".
std::string Coord(TListCoord C) {
    return std::to_string(C.X) + "," + std::to_string(C.Y);
}

// The events write into one shared journal, so a test can check the order between different events
// and not only that each one fired.
class KorvaListeCrochets : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        // Set before the handlers are attached, so it cannot leave an entry in the journal.
        g.SetDefaultRowHeight(20);
        g.OnPreTopLeftChanged = [this](TObject* s, TListCoord a, TListCoord n) {
            EXPECT_EQ(s, &g);
            journal.push_back("pre " + Coord(a) + " " + Coord(n));
        };
        g.OnTopLeftChanged = [this](TObject*) {
            // Reads the position from the grid, not from an argument, so the entry shows that the
            // move is already done when this event fires.
            journal.push_back("topleft " + Coord(g.TopLeft()));
        };
        g.OnRowCountChanging = [this](TObject*) {
            // Reads the count from the grid as well: going to 8 rows must give "changing 8", so
            // the new count is already in place at this first event.
            journal.push_back("changing " + std::to_string(g.RowCount()));
        };
        g.OnRowCountChanged = [this](TObject*) {
            journal.push_back("changed " + std::to_string(g.RowCount()));
        };
        g.OnRowHeightsChanged = [this](TObject*) { journal.push_back("heights"); };
    }

    TGrilleCrochets g;
    std::vector<std::string> journal;
};

TEST_F(KorvaListeCrochets, SlotsFireTheOwnersEventsInOrder) {
    g.SetTopRow(3);
    g.SetRowCount(8);
    g.SetRowHeight(2, 30);
    g.SetLeftCol(2);
    // SetTopRow moves 1,1 to 1,3 and gives the first pair; the row count gives the second; the
    // height gives one entry; SetLeftCol then starts from 1,3, which shows that growing the count
    // left the position alone.
    const std::vector<std::string> attendu = {"pre 1,1 1,3", "topleft 1,3", "changing 8",
                                              "changed 8",   "heights",     "pre 1,3 2,3",
                                              "topleft 2,3"};
    EXPECT_EQ(journal, attendu);

    // Counts cut under the first visible cell: the row count changes, then the grid follows.
    journal.clear();
    // With one fixed row, a count of 2 leaves row 1 as the only scrolling row, so the top row
    // falls from 3 to 1 while column 2 stays. The move is announced between the two row count
    // events.
    g.SetRowCount(2);
    const std::vector<std::string> attendu2 = {"changing 2", "pre 2,3 2,1", "topleft 2,1",
                                               "changed 2"};
    EXPECT_EQ(journal, attendu2);
}

TEST_F(KorvaListeCrochets, CreationModificationAndDeletion) {
    EXPECT_FALSE(g.DoCreation()) << "no handler: nothing created";
    g.SurCreation = [](TObject*) { return true; };
    EXPECT_TRUE(g.DoCreation());

    bool dedans = false;
    g.SurModification = [&](TObject*) {
        // Read inside the handler, before the throw, since the flag is true only for the length of
        // the call.
        dedans = g.DansEvenementListe();
        throw std::runtime_error("refusé");
    };
    EXPECT_THROW(g.DoModification(), std::runtime_error);
    EXPECT_TRUE(dedans);
    EXPECT_FALSE(g.DansEvenementListe()) << "cleared when the handler raises";

    g.SurSuppression = [&](TObject*) { dedans = g.DansEvenementListe(); };
    // The modification handler left this true; without the reset the next check would pass even if
    // the deletion handler never ran.
    dedans = false;
    g.DoSuppression();
    EXPECT_TRUE(dedans);
    EXPECT_FALSE(g.DansEvenementListe());
    // The count covers the whole test: two creations, the modification that raised and this
    // deletion add up to a single refresh of the buttons.
    EXPECT_EQ(g.Boutons, 1);
    EXPECT_TRUE(g.CrochetVrai());
    EXPECT_TRUE(g.AccepterTouche(13, {}));
}

TEST_F(KorvaListeCrochets, RequestsFollowOptionsThenTheOwner) {
    g.SetRowCount(10);
    g.SetColCount(4);
    int demandes = 0;
    bool reponse = false;
    // One handler serves the four requests. It counts each question and answers with the current
    // value of reponse, captured by reference.
    const TRequeteEvent requete = [&](TObject*, TListCoord) {
        ++demandes;
        return reponse;
    };
    // Column 0 and row 0 are the fixed ones. The same cell {2, 0} is the creation line for
    // AutoriserCreation and a forbidden fixed row for deletion and moving.
    const TListCoord donnee{2, 3}, creation{2, 0}, ligneFixe{2, 0}, colonneFixe{0, 3};

    // Options off: refused without asking.
    g.SurRequeteCreation = g.SurRequeteModification = g.SurRequeteSuppression =
        g.SurRequeteDeplacement = requete;
    EXPECT_FALSE(g.AutoriserCreation(creation));
    EXPECT_FALSE(g.AutoriserModification(donnee));
    EXPECT_FALSE(g.AutoriserSuppression(donnee));
    EXPECT_FALSE(g.AutoriserDeplacement(donnee));
    EXPECT_EQ(demandes, 0);

    g.SetOrmelOptions({AvecCreation, AvecModification, AvecSuppression, AvecDragDrop});
    // Options on, the owner refuses.
    EXPECT_FALSE(g.AutoriserCreation(creation));
    EXPECT_FALSE(g.AutoriserModification(donnee));
    EXPECT_FALSE(g.AutoriserSuppression(donnee));
    EXPECT_FALSE(g.AutoriserDeplacement(donnee));
    // One question for each of the four requests.
    EXPECT_EQ(demandes, 4);
    // Refused by the grid's own rules, without asking.
    EXPECT_FALSE(g.AutoriserCreation(donnee)) << "not on the creation line";
    EXPECT_FALSE(g.AutoriserSuppression(ligneFixe));
    EXPECT_FALSE(g.AutoriserSuppression(colonneFixe));
    EXPECT_FALSE(g.AutoriserDeplacement(ligneFixe));
    EXPECT_FALSE(g.AutoriserDeplacement(colonneFixe));
    g.Recherche = true;
    EXPECT_FALSE(g.AutoriserCreation(creation)) << "refused while the search panel shows";
    g.Recherche = false;
    // The handler would refuse too, so the false results alone prove nothing; the count staying at
    // 4 shows that the grid refused by itself.
    EXPECT_EQ(demandes, 4);

    // No handler: allowed.
    g.SurRequeteCreation = g.SurRequeteModification = g.SurRequeteSuppression =
        g.SurRequeteDeplacement = nullptr;
    EXPECT_TRUE(g.AutoriserCreation(creation));
    EXPECT_TRUE(g.AutoriserModification(donnee));
    EXPECT_TRUE(g.AutoriserSuppression(donnee));
    EXPECT_TRUE(g.AutoriserDeplacement(donnee));
    EXPECT_FALSE(g.AutoriserSuppression(colonneFixe));
    // This option opens the fixed column to deletion, but the fixed row stays refused.
    g.SetOrmelOptions({AvecSuppression, AvecSelectionFixedCol});
    EXPECT_TRUE(g.AutoriserSuppression(colonneFixe));
    EXPECT_FALSE(g.AutoriserSuppression(ligneFixe));
}

TEST_F(KorvaListeCrochets, DeletingTheSelectionAsksForTheFirstLine) {
    g.SetRowCount(10);
    g.SetOrmelOptions({AvecSuppression});
    std::vector<std::string> demandes;
    int suppressions = 0;
    g.SurRequeteSuppression = [&](TObject*, TListCoord c) {
        demandes.push_back(Coord(c));
        return c.Y != 5;
    };
    g.SurSuppression = [&](TObject*) { ++suppressions; };
    g.SupprimerSelection();
    EXPECT_TRUE(demandes.empty()) << "an empty selection asks nothing";

    TypeEnsemble<Cardinal> lignes;
    lignes.Ajouter(4);
    lignes.Ajouter(7);
    g.AjouterLignesSelection(lignes);
    g.SupprimerSelection();
    // Two lines are selected but a single question is asked, with the first line's row and column
    // 1.
    EXPECT_EQ(demandes, std::vector<std::string>{"1,4"}) << "line 4 is row 4 under one fixed row";
    // One notification stands for the whole selection, not one for each line.
    EXPECT_EQ(suppressions, 1);
}

TEST_F(KorvaListeCrochets, SelectableCells) {
    g.SetRowCount(10);
    g.SetColCount(4);
    g.SetRowHeight(4, 0);
    bool reponse = false;
    g.SurRequeteSelection = [&](TObject*, TListCoord) { return reponse; };
    // The two expected results differ only where the owner's refusal decides; where both are
    // false, the grid's own rules refuse the cell.
    struct Cas {
        const char* nom;
        TListCoord cellule;
        bool verifierColonne;
        bool avecRequete, sansRequete;
    };
    const Cas cas[] = {
        {"data cell, the owner refuses", {2, 3}, true, false, true},
        {"fixed row", {2, 0}, true, false, false},
        {"row of height 0", {2, 4}, true, false, false},
        {"past the row count", {2, 10}, true, false, false},
        {"fixed column, checked", {0, 3}, true, false, false},
        {"fixed column, not checked", {0, 3}, false, false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(g.EstCelluleSelectionnable(c.cellule, c.verifierColonne), c.avecRequete);
        EXPECT_EQ(g.EstCelluleSelectionnableSansRequete(c.cellule, c.verifierColonne),
                  c.sansRequete);
    }
    // The handler holds a reference to this variable, so its answer changes without attaching it
    // again.
    reponse = true;
    EXPECT_TRUE(g.EstCelluleSelectionnable({2, 3}, true));
    g.SetOrmelOptions({AvecSelectionFixedCol});
    EXPECT_TRUE(g.EstCelluleSelectionnable({0, 3}, true));
    g.SetOrmelOptions({SansSelection});
    EXPECT_FALSE(g.EstCelluleSelectionnable({2, 3}, true));
    // The spreadsheet mode takes every shown row, fixed ones and SansSelection included.
    g.Tableur = true;
    // SansSelection is still set from the step above, and the cell is fixed both ways.
    EXPECT_TRUE(g.EstCelluleSelectionnable({0, 0}, true));
    // A height of 0 still refuses the row in this mode.
    EXPECT_FALSE(g.EstCelluleSelectionnable({2, 4}, true));
}

TEST_F(KorvaListeCrochets, OptionRulesOnTheSelections) {
    TypeEnsemble<Cardinal> lignes;
    lignes.Ajouter(2);
    g.AjouterLignesSelection(lignes);
    g.SetOptions({goVertLine, goCellSelect});
    EXPECT_EQ(g.Selection().Nombre(), 0) << "selecting cells empties the line selection";
    g.SetOrmelOptions({SansSelection, AvecMultiSelec});
    // SansSelection wins over AvecMultiSelec, which is dropped from the stored options.
    EXPECT_EQ(g.OrmelOptions(), TOrmelOptions({SansSelection}));
    g.SetFixedRows(0);
    g.SetOrmelOptions({AvecCreation});
    EXPECT_EQ(g.FixedRows(), 1) << "the creation line needs a fixed row";
}

TEST_F(KorvaListeCrochets, StepsToSelectableRowsSkipHiddenAndRefusedOnes) {
    g.SetRowCount(10);
    g.SetRowHeight(3, 0);
    g.SetRowHeight(4, 0);
    g.SurRequeteSelection = [](TObject*, TListCoord c) { return c.Y != 5 && c.Y != 9; };
    // Passed by reference: a successful step moves it to the row found, a failed one leaves it as
    // it was.
    TListCoord c{1, 2};
    ASSERT_TRUE(g.LigneSelectionnableSuivante(c));
    EXPECT_EQ(c.Y, 6) << "3 and 4 hidden, 5 refused";
    // Going back from 6 passes the refused row 5 and the hidden rows 4 and 3, and lands on 2.
    ASSERT_TRUE(g.LigneSelectionnablePrecedente(c));
    EXPECT_EQ(c.Y, 2);
    c.Y = 8;
    EXPECT_FALSE(g.LigneSelectionnableSuivante(c)) << "9 refused, then the row count";
    EXPECT_EQ(c.Y, 8);
    c.Y = 1;
    EXPECT_FALSE(g.LigneSelectionnablePrecedente(c)) << "stops at the fixed rows";
    EXPECT_EQ(c.Y, 1);
}

TEST_F(KorvaListeCrochets, EditingEndsAndTheCellBecomesCurrent) {
    g.FocaliserCellule(3, 2);
    EXPECT_EQ(g.Current(), (TListCoord{3, 2}));
    // A negative column is ignored and the current cell stays at {3, 2}.
    g.FocaliserCellule(-1, 2);
    EXPECT_EQ(g.Current(), (TListCoord{3, 2}));
    g.FinirEdition();
    EXPECT_FALSE(g.EditionEnCours());
    EXPECT_EQ(g.CelluleEditee(), (TListCoord{-1, -1}));
}

TEST_F(KorvaListeCrochets, InterfacesOfTheGrid) {
    // Found through the class's interface table, as the in-place fields look for them.
    const TRect cellule{10, 20, 110, 40};
    EXPECT_EQ(I_Saisies::RectSaisiePourControle(&g, cellule), cellule);
    // The 99 passed in does not come back, so the size was supplied by the grid.
    EXPECT_EQ(I_Saisies::TaillePoliceSaisiePourControle(&g, 99), TKorvaListe::kTaillePoliceBase);
    g.Zoomer(+2);
    EXPECT_EQ(I_Saisies::TaillePoliceSaisiePourControle(&g, 99),
              TKorvaListe::kTaillePoliceBase + 2);
    EXPECT_NE(g.ClassType()->ChercherEntreeInterface(ICommandesDebug::IID), nullptr);
    EXPECT_NE(g.ClassType()->ChercherEntreeInterface(IInfoDebug::IID), nullptr);
    // Without columns, interfacer or owner: the spy and worst-cell commands alone.
    EXPECT_EQ(g.GetCommandesDebug()->Count(), 3u);
    EXPECT_NE(g.GetInfosDebug({dgInfos}), nullptr);
}

class KorvaListeGroupes : public TOptionsXiEssai {
protected:
    void SetUp() override {
        // The override replaces the base SetUp, so the options it prepares must be set up by an
        // explicit call.
        TOptionsXiEssai::SetUp();
        plateforme::CreerApplicationQt();
    }
};

TEST_F(KorvaListeGroupes, GroupingLinesAreSelectableByTheirOwnMark) {
    auto* table = Creer<TTableGroupes>();
    // Frees the table through Free on every way out, a failed ASSERT included. Being declared
    // before the grid, it runs after the grid is destroyed.
    const std::unique_ptr<TTableGroupes, void (*)(TTableGroupes*)> garde(
        table, [](TTableGroupes* t) { t->Free(); });
    table->AjouterLigne({3, true, true, 1});   // grouping line, selectable
    table->AjouterLigne({3, true, false, 2});  // grouping line, not selectable
    table->AjouterLigne({1, true, false, 3});  // at its last level: a data line
    table->AjouterLigne({0, false, false, 4}); // data line
    table->DeclarerChampTri({}, u"Cumul", {}, {}, u"ChampTri", {});
    table->SetArbre(true);
    TGrilleCrochets g;
    g.SetDefaultRowHeight(20);
    g.SetInterfaceur(table->Interfaceur());
    // One fixed row and the four lines added above.
    g.SetRowCount(5);
    int demandes = 0;
    // The owner always refuses, so a selectable row can owe it only to its own mark.
    g.SurRequeteSelection = [&](TObject*, TListCoord) {
        ++demandes;
        return false;
    };
    for (int32_t r = 1; r <= 4; ++r) {
        const Cardinal n = g.NumeroDeLigne(r);
        // 0 means no line; the test must stop here because the content of the line is dereferenced
        // just below.
        ASSERT_NE(n, 0u);
        const bool attendu = table->Contenu(n)->ChampTri == 1;
        EXPECT_EQ(g.EstCelluleSelectionnable({1, r}, true), attendu) << "row " << r;
    }
    // Rows 1 and 2 are settled by their mark; row 3, where level 1 equals its maximum of 1, and
    // row 4, without Cumul, each ask once.
    EXPECT_EQ(demandes, 2) << "only data lines ask the owner";
    EXPECT_EQ(g.NumeroDeLigne(0), 0u) << "a fixed row shows no element";
    // Detaches the grid while the table and its interfacer still exist.
    g.SetInterfaceur(nullptr);
}

} // namespace
