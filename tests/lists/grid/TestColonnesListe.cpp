// The grid's columns: the three tables kept in step (numbering, lookups, moves, showing and
// hiding), widths and their limits, the update hold's column side, column groups and their
// header rectangles, layouts applied and written to a store.

#include "lists/grid/ColonnesListe.h"

#include "CommunProduits/Affichage/controls/KtDrawBoutons.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/KorvaListe.h"
#include "tests/lists/data/OptionsXiEssai.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/CanevasEnregistreur.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A grid that records what it tells its owner.
class TGrilleColonnes : public TKorvaListe {
    KT_CLASSE(TGrilleColonnes, TKorvaListe)
public:
    // The cast gives the null argument the type TComponent*, which settles the base constructor to
    // call.
    TGrilleColonnes() : TKorvaListe(static_cast<TComponent*>(nullptr)) {
        // The handlers capture this and are stored in the object they point at, so they live no
        // longer than the lists they fill.
        SurTailleColonneChangee = [this](TObject*, int32_t ANumero) { Tailles.push_back(ANumero); };
        OnColWidthsChanged = [this](TObject*) { ++Largeurs; };
        OnColumnMoved = [this](TObject*, int32_t AOrigine, int32_t ACible) {
            Deplacements.push_back({AOrigine, ACible});
        };
    }
    // Counts the pass, then runs the real layout. Tests set the counter to 0 and read it again to
    // tell a request that was ignored from one that laid the columns out.
    void MettreEnPageColonnes() override {
        ++MisesEnPage;
        TKorvaListe::MettreEnPageColonnes();
    }
    using TKorvaListe::ChangeScale;

    // Holds column numbers, counted from 1 in order of creation, not grid indexes: resizing grid
    // columns 0 and 2 records 1 and 3.
    std::vector<int32_t> Tailles;
    int Largeurs = 0, MisesEnPage = 0, Tris = 0;
    std::vector<std::pair<int32_t, int32_t>> Deplacements;
    std::vector<TAbstractInfoColonne*> FixesDroite;
    // Sort key by column number. Numbers start at 1, so slot 0 matches no column, and -1 stands
    // for no key. Cles[3] = 2 gives column C the key 2.
    std::vector<int32_t> Cles = {-1, -1, -1, -1, -1};

protected:
    // The base method is not called: the request is counted and no sorting follows.
    void ReappliquerColonnesTri() override { ++Tris; }
    // Numbers outside the vector get -1 instead of an out-of-range read. The five slots cover 0 to
    // 4, so a fifth column, numbered 5, has no key.
    int32_t CleTriColonne(int32_t ANumero) override {
        return ANumero >= 0 && size_t(ANumero) < Cles.size() ? Cles[size_t(ANumero)] : -1;
    }
    // A constant that differs from 0 and 1, so that "rangmin 2" in the written notes can be traced
    // back to this override.
    int32_t RangMinDeplacement() override { return 2; }
    std::vector<TAbstractInfoColonne*> ColonnesFixesDroite() override { return FixesDroite; }
};

// A store that writes down what it is told.
class TStoreEssai : public TObjetInterfacable, public virtual IPersistanceColonnes {
    KT_CLASSE(TStoreEssai, TObjetInterfacable)
public:
    TStoreEssai() : TObjetInterfacable(true) {}
    std::vector<std::string> Notes;
    // A negative value means that no width is known.
    int32_t LargeurConnue = -1;

    bool EstConnue(const String&) override { return false; }
    // L is assigned before the answer is decided, so it receives -1 when no width is known. The
    // caller has to go by the returned flag.
    bool LireLargeur(const String&, int32_t& L, int32_t) override {
        L = LargeurConnue;
        return LargeurConnue >= 0;
    }
    // This read and the ones below return false and leave their output argument untouched.
    bool LireLargeurMM(const String&, int32_t&) override { return false; }
    bool LireAutorisee(const String&, bool&) override { return false; }
    bool LireEditable(const String&, bool&) override { return false; }
    bool LireRang(const String&, int32_t&) override { return false; }
    bool LireVisible(const String&, bool&) override { return false; }
    bool LireTri(const String&, int32_t&, bool&, int8_t&) override { return false; }
    bool LireRangMinDeplacement(int32_t&) override { return false; }
    bool LireNiveaux(int32_t&, int32_t&) override { return false; }

    void EcrireDpi(int32_t D) override { Note("dpi " + std::to_string(D)); }
    void EcrireRang(const String& N, int32_t R) override { Note(N, "rang " + std::to_string(R)); }
    void EcrireLargeur(const String& N, int32_t L, int32_t) override {
        Note(N, "largeur " + std::to_string(L));
    }
    void EcrireVisible(const String& N, bool V) override {
        Note(N, "visible " + std::to_string(V));
    }
    void EcrireAutorisee(const String& N, bool V) override {
        Note(N, "autorisee " + std::to_string(V));
    }
    void EcrireEditable(const String& N, bool V) override {
        Note(N, "editable " + std::to_string(V));
    }
    // The direction itself is not noted. A trailing " sens" tells that one came with the key.
    void EcrireTri(const String& N, int32_t T, bool AvecSens, int8_t) override {
        Note(N, "tri " + std::to_string(T) + (AvecSens ? " sens" : ""));
    }
    void EcrireRangMinDeplacement(int32_t R) override { Note("rangmin " + std::to_string(R)); }
    void EcrireNiveaux(int32_t N, int32_t C) override {
        Note("niveaux " + std::to_string(N) + " " + std::to_string(C));
    }

private:
    void Note(const std::string& S) { Notes.push_back(S); }
    // Copies the name one code unit at a time into a narrow string. That loses nothing for plain
    // ASCII, which is all the column names in these tests use.
    void Note(const String& N, const std::string& S) {
        Notes.push_back(std::string(N.begin(), N.end()) + " " + S);
    }
};

// Gives the grid a store and the list of names that store already ranks. Tests set Connus before a
// write to steer how the ranks are merged.
class TFournisseurEssai : public TObjetInterfacable,
                          public virtual IFournisseurPersistanceColonnes {
    KT_CLASSE(TFournisseurEssai, TObjetInterfacable)
public:
    TFournisseurEssai() : TObjetInterfacable(true) {}
    // Kept under its concrete type, so tests can read Notes and set LargeurConnue directly.
    Ref<TStoreEssai> Magasin{Creer<TStoreEssai>()};
    std::vector<String> Connus;
    // Hands out the same store at each call, so the notes of successive writes pile up in one list
    // until a test clears it.
    Ref<IPersistanceColonnes> Store() override { return Ref<IPersistanceColonnes>(Magasin.Get()); }
    std::vector<String> NomsConnus() override { return Connus; }
};

// Makes the columns a layout names and the grid lacks.
class TInstanciateurEssai : public TObjetInterfacable, public virtual IInstanciateurInfoColonne {
    KT_CLASSE(TInstanciateurEssai, TObjetInterfacable)
public:
    TInstanciateurEssai() : TObjetInterfacable(true) {}
    // Knows how to make X alone, 33 wide. For another name it returns null, which lets a test see
    // the grid skip the entry.
    TAbstractInfoColonne* CreerColonne(const String& ANom) override {
        return ANom == u"X" ? new TInfoColonne(ANom, 33, {}) : nullptr;
    }
};

} // namespace

// These definitions stand at global scope, so the unnamed namespace is closed before them and
// opened again after.
KT_DEFINIR_CLASSE(TGrilleColonnes, TKorvaListe)
KT_DEFINIR_CLASSE(TStoreEssai, TObjetInterfacable, IPersistanceColonnes)
KT_DEFINIR_CLASSE(TFournisseurEssai, TObjetInterfacable, IFournisseurPersistanceColonnes)
KT_DEFINIR_CLASSE(TInstanciateurEssai, TObjetInterfacable, IInstanciateurInfoColonne)

namespace {

// Names of a table, in order.
std::vector<String> Noms(const TTableInfoColonne& ATable) {
    std::vector<String> noms;
    for (int32_t i = 0; i < ATable.Count(); ++i)
        noms.push_back(ATable[i]->Nom);
    return noms;
}

// Reads the widths from the grid in display order, so a hidden column has no entry. Comparing this
// with a column's own Largeur shows whether the two sides agree.
std::vector<int32_t> LargeursGrille(const TKorvaListe& AGrille) {
    std::vector<int32_t> l;
    for (int32_t i = 0; i < AGrille.ColCount(); ++i)
        l.push_back(AGrille.GetColWidth(i));
    return l;
}

// Widths are measured through Qt's font database; each test has its grid with the columns
// A, B, C, D of widths 40, 50, 60, 70 at 96 dpi.
class ColonnesListe_ : public ::testing::Test {
protected:
    // The Qt application has to exist before the grid is created, since the grid measures text.
    void SetUp() override {
        plateforme::CreerApplicationQt();
        grille = Creer<TGrilleColonnes>();
        grille->SetBounds(0, 0, 400, 200);
        int32_t largeur = 40;
        for (const char16_t* nom : {u"A", u"B", u"C", u"D"}) {
            // Creation order fixes the numbers the tests rely on: A is 1, B 2, C 3 and D 4,
            // whatever place they move to later.
            grille->AjouterColonne(new TInfoColonne(nom, largeur, {}));
            largeur += 10;
        }
        // Adding columns lays the grid out and may raise events. These records are cleared so that
        // each test counts its own effects. Deplacements and Tris are not reset here.
        grille->Tailles.clear();
        grille->Largeurs = grille->MisesEnPage = 0;
    }
    // Frees whatever grid the pointer holds, so a test that frees its grid early must put another
    // in its place.
    void TearDown() override { grille->Free(); }

    // Searches the table in creation order, so a column is found even when it is hidden or has
    // left the display order.
    TAbstractInfoColonne* Col(const char16_t* ANom) {
        return grille->ColonnesOrdreCreation().ColonneParNom(ANom);
    }

    TGrilleColonnes* grille = nullptr;
};

TEST_F(ColonnesListe_, AjouterNumeroteEtMetEnPage) {
    EXPECT_EQ(4, grille->NombreColonnes());
    EXPECT_EQ(4, grille->ColCount());
    EXPECT_EQ((std::vector<int32_t>{40, 50, 60, 70}), LargeursGrille(*grille));
    // This list holds column numbers, which start at 1, while grid indexes start at 0.
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3, 4}), grille->ColonnesCreation());
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(i + 1, grille->ColonneVisibleA(i)->Numero);
    // A column added to the grid points back to it.
    EXPECT_EQ(grille, dynamic_cast<TKorvaListe*>(Col(u"C")->OrmelStringList));
    // A column already in the grid and a null one are both refused with an exception, and the
    // count of 4 below shows that neither attempt left a trace.
    EXPECT_THROW(grille->AjouterColonne(Col(u"C")), std::invalid_argument);
    EXPECT_THROW(grille->AjouterColonne(nullptr), std::invalid_argument);
    EXPECT_EQ(4, grille->NombreColonnes());

    // A group is declared first, so that the check below proves that emptying the columns takes
    // the groups away too.
    grille->DeclarerGroupeColonnes(u"A", 7, 0, u"G");
    grille->ViderColonnes();
    EXPECT_EQ(0, grille->NombreColonnes());
    EXPECT_EQ(0, grille->ColCount());
    EXPECT_FALSE(grille->AvecGroupesColonnes());
    EXPECT_TRUE(grille->ColonnesCreation().empty());
    // Numbering starts over after the columns are emptied: Z gets 1, not 5.
    EXPECT_EQ(1, grille->AjouterColonne(new TInfoColonne(u"Z", 30, {})));
    EXPECT_EQ((std::vector<int32_t>{1}), grille->ColonnesCreation());
}

TEST_F(ColonnesListe_, Recherches) {
    // The display order stays A B C D while the visible columns become A C D, so the two families
    // of lookups now give different answers.
    grille->SetColonneVisible(2, false); // B hidden
    // The lookups ending in A take a position counted from 0, so 1 is C among the visible columns
    // and B in the display order.
    EXPECT_EQ(u"C", grille->ColonneVisibleA(1)->Nom);
    EXPECT_EQ(u"B", grille->ColonneOrdonneeA(1)->Nom);
    EXPECT_EQ(nullptr, grille->ColonneVisibleA(3));
    EXPECT_EQ(nullptr, grille->ColonneVisibleA(-1));
    // Without that ending the argument is a rank counted from 1, so 0 finds nothing.
    EXPECT_EQ(u"A", grille->ColonneVisible(1)->Nom);
    EXPECT_EQ(nullptr, grille->ColonneVisible(0));
    // From a visible rank to a column number: the second visible column is C, whose number is 3.
    EXPECT_EQ(3, grille->NumeroColonneVisible(2));
    EXPECT_EQ(-1, grille->NumeroColonneVisible(4));
    EXPECT_EQ(2, grille->NumeroColonneOrdonnee(2));
    EXPECT_EQ(nullptr, grille->ColonneVisibleParNom(u"B"));
    EXPECT_NE(nullptr, grille->ColonneOrdonneeParNom(u"B"));
    EXPECT_EQ(nullptr, grille->ColonneOrdonneeParNom(u"b")); // case counts
    EXPECT_EQ(4, grille->NumeroColonneParNom(u"D"));
    EXPECT_EQ(-1, grille->NumeroColonneParNom(u"X"));
    EXPECT_EQ(2, grille->RangColonneParNom(u"B"));
    EXPECT_EQ(-1, grille->RangColonneParNom(u"X"));
    // Two different answers for "not visible": 0 for a column that exists but is hidden, -1 for a
    // number that no column has.
    EXPECT_EQ(0, grille->RangVisibleColonne(2));
    EXPECT_EQ(2, grille->RangOrdonneColonne(2));
    EXPECT_EQ(3, grille->RangVisibleColonne(4));
    EXPECT_EQ(-1, grille->RangVisibleColonne(9));
    EXPECT_EQ(u"C", grille->NomColonneNumero(3));
    EXPECT_EQ(String(), grille->NomColonneNumero(9));
    EXPECT_EQ(u"D", grille->NomColonneVisible(3));
    EXPECT_EQ(String(), grille->NomColonneVisible(4));
    // Without such a column: the grid width of column number - 1, or of column 0.
    EXPECT_EQ(50, grille->LargeurColonne(2)); // hidden: its own width
    // Index 8 lies outside the grid, hence the default width. An unknown name falls back on index
    // 0, which is A with 40.
    EXPECT_EQ(grille->DefaultColWidth(), grille->LargeurColonne(9));
    EXPECT_EQ(40, grille->LargeurColonneParNom(u"X"));
}

TEST_F(ColonnesListe_, DeplacerSuitLesLargeurs) {
    // The arguments are a column number and a rank counted from 1. A rank beyond the last one is
    // brought back to it.
    grille->DeplacerColonne(1, 99); // past the end: last
    EXPECT_EQ((std::vector<String>{u"B", u"C", u"D", u"A"}), Noms(grille->ColonnesOrdonnees()));
    EXPECT_EQ((std::vector<String>{u"B", u"C", u"D", u"A"}), Noms(grille->ColonnesVisibles()));
    // The widths travel with their columns: A's 40 goes from first to last.
    EXPECT_EQ((std::vector<int32_t>{50, 60, 70, 40}), LargeursGrille(*grille));
    grille->MisesEnPage = 0;
    // After the first move D is already third, so there is nothing to do.
    grille->DeplacerColonneParNom(u"D", 3); // its own place
    // An unknown number is ignored, and so is rank 0 on the next line: a rank is clamped at the
    // far end but not at the near one.
    grille->DeplacerColonne(9, 1);
    grille->DeplacerColonne(2, 0);
    EXPECT_EQ(0, grille->MisesEnPage);
    // A hidden column moves in the display order and shows at that place again.
    grille->SetColonneVisible(3, false);
    // C is hidden here, so the visible list stays B D A while the full order becomes C B D A.
    grille->DeplacerColonneParNom(u"C", 1);
    EXPECT_EQ((std::vector<String>{u"B", u"D", u"A"}), Noms(grille->ColonnesVisibles()));
    grille->SetColonneVisibleParNom(u"C", true);
    EXPECT_EQ((std::vector<String>{u"C", u"B", u"D", u"A"}), Noms(grille->ColonnesVisibles()));
}

TEST_F(ColonnesListe_, MontrerEtCacher) {
    // This flag makes the grid turn down the hide request that follows.
    Col(u"A")->ToujoursVisible = true;
    grille->SetColonneVisible(1, false);
    EXPECT_TRUE(grille->EstColonneVisible(1));
    EXPECT_EQ(1, grille->Tris); // a hide request, even refused

    grille->SetColonneVisible(2, false);
    grille->SetColonneVisible(3, false);
    EXPECT_EQ(2, grille->ColCount());
    EXPECT_EQ((std::vector<int32_t>{40, 70}), LargeursGrille(*grille));
    // One request for A, one for B and one for C: each hide asks for the sort columns to be
    // applied again.
    EXPECT_EQ(3, grille->Tris);

    // A column that is not allowed cannot be shown, even on request. B therefore stays hidden to
    // the end of this test.
    Col(u"B")->Autorisee = false;
    grille->SetColonneVisible(2, true);
    EXPECT_FALSE(grille->EstColonneVisibleParNom(u"B"));
    // C goes back between A and D because its place comes from the display order, which hiding did
    // not change.
    grille->SetColonneVisible(3, true); // back at its place, not at the end
    EXPECT_EQ((std::vector<String>{u"A", u"C", u"D"}), Noms(grille->ColonnesVisibles()));
    EXPECT_EQ((std::vector<int32_t>{40, 60, 70}), LargeursGrille(*grille));
    grille->MisesEnPage = 0;
    grille->SetColonneVisible(3, true);  // unchanged
    grille->SetColonneVisible(9, false); // unknown
    EXPECT_EQ(0, grille->MisesEnPage);
    // Still 3: showing a column does not ask for the sort again, and neither does hiding a number
    // that no column has.
    EXPECT_EQ(3, grille->Tris);

    // A fixed column leaves the ordinary ones for good.
    Col(u"D")->SetFixed(true);
    EXPECT_FALSE(grille->EstColonneVisible(4));
    grille->SetColonneVisible(4, true);
    EXPECT_FALSE(grille->EstColonneVisible(4));
}

TEST_F(ColonnesListe_, LargeursParNumeroEtParNom) {
    // Column number 2 is grid index 1. The width must read the same through both.
    grille->SetLargeurColonne(2, 80);
    EXPECT_EQ(80, grille->GetColWidth(1));
    EXPECT_EQ(80, grille->LargeurColonne(2));
    // The grid's floor reaches the column, which the owner hears of.
    grille->Tailles.clear();
    // The 2 pixels asked for are below the grid's minimum, so the grid raises them. The raised
    // value has to be written back to the column, or the two would disagree.
    grille->SetLargeurColonneParNom(u"C", 2);
    EXPECT_EQ(grille->DefaultMinColWidth(), grille->GetColWidth(2));
    EXPECT_EQ(grille->DefaultMinColWidth(), Col(u"C")->Largeur);
    EXPECT_EQ((std::vector<int32_t>{3}), grille->Tailles);
    // A hidden column keeps its width for when it shows again.
    grille->SetColonneVisible(4, false);
    // With no grid column to resize, the width goes to the column object alone, and the count
    // stays at 3.
    grille->SetLargeurColonne(4, 90);
    EXPECT_EQ(3, grille->ColCount());
    grille->SetColonneVisible(4, true);
    EXPECT_EQ(90, grille->GetColWidth(3));

    // Restores the widths given at construction, undoing the 80 of B, the minimum of C and the 90
    // of D.
    grille->AppliquerLargeursParDefaut();
    EXPECT_EQ((std::vector<int32_t>{40, 50, 60, 70}), LargeursGrille(*grille));
    EXPECT_EQ(50, Col(u"B")->Largeur);
}

TEST_F(ColonnesListe_, BlocageDiffereLargeursEtMiseEnPage) {
    // From here to the matching end, width changes reach the grid but not the column objects or
    // the event handlers.
    grille->BeginUpdateColonnes();
    // Column A is changed twice on purpose: the end of the hold must report it once, with the last
    // value, 46.
    grille->SetColWidth(0, 45);
    grille->SetColWidth(0, 46);
    grille->SetColWidth(2, 66);
    EXPECT_TRUE(grille->Tailles.empty());
    EXPECT_EQ(0, grille->Largeurs);
    // The pending work is kept as bit flags. So far widths alone have changed.
    EXPECT_EQ(TKorvaListe::kLargeursColonnes, grille->ChangementsDifferes());
    EXPECT_EQ(40, Col(u"A")->Largeur);
    grille->EndUpdateColonnes();
    // Once each per changed column, at the end.
    EXPECT_EQ((std::vector<int32_t>{1, 3}), grille->Tailles);
    EXPECT_EQ(1, grille->Largeurs);
    EXPECT_EQ(46, Col(u"A")->Largeur);
    EXPECT_EQ(66, Col(u"C")->Largeur);

    // A layout inside the hold sets the column count and widths, and runs again at the end.
    grille->BeginUpdateColonnes();
    // Hiding is not put off entirely: the grid already has three columns and their widths on the
    // next lines, while the flags record that a final pass is still owed.
    grille->SetColonneVisible(2, false);
    EXPECT_EQ(3, grille->ColCount());
    EXPECT_EQ((std::vector<int32_t>{46, 66, 70}), LargeursGrille(*grille));
    EXPECT_EQ(TKorvaListe::kLargeursColonnes | TKorvaListe::kListeColonnes,
              grille->ChangementsDifferes());
    // One pass so far, made by the hide inside the hold. Ending the first hold, where only widths
    // had changed, ran none.
    EXPECT_EQ(1, grille->MisesEnPage);
    grille->EndUpdateColonnes();
    EXPECT_EQ(2, grille->MisesEnPage);
    // Ending the hold has to clear the flags, or the next one would start with work that is
    // already done.
    EXPECT_EQ(0, grille->ChangementsDifferes());
    EXPECT_FALSE(grille->MiseAJourBloquee());
}

TEST_F(ColonnesListe_, DefinirOrdre) {
    // Two numbers against one flag: the call is rejected as a whole and the four columns keep
    // their order.
    grille->DefinirOrdreColonnes({3, 1}, {true}); // lengths differ: nothing
    EXPECT_EQ(4, grille->ColonnesOrdonnees().Count());
    // Number 9 is unknown and the second 3 is a repeat, so both are skipped. B is not listed and
    // leaves the display order. A is listed with false, so it keeps a place there but is not
    // visible.
    grille->DefinirOrdreColonnes({3, 9, 1, 3, 4}, {true, true, false, true, true});
    EXPECT_EQ((std::vector<String>{u"C", u"A", u"D"}), Noms(grille->ColonnesOrdonnees()));
    EXPECT_EQ((std::vector<String>{u"C", u"D"}), Noms(grille->ColonnesVisibles()));
    EXPECT_EQ(2, grille->ColCount());
}

TEST_F(ColonnesListe_, DpiAvecTaillesColonnes) {
    grille->SetOptions(grille->Options() + TListOptions{goColSizing});
    // Marks B's width as read from a store, which exempts it from the scaling below.
    Col(u"B")->SetLargeurLuePersistance();
    // Widths are multiplied by 120 / 96, that is 1.25: A goes from 40 to 50 and C from 60 to 75. B
    // already was 50 and stays there.
    grille->ChangeScale(120, 96);
    ASSERT_EQ(120, grille->PixelsPerInch());
    EXPECT_EQ(50, grille->GetColWidth(0)); // 40 at 120 dpi
    EXPECT_EQ(50, grille->GetColWidth(1)); // read from a store: kept
    EXPECT_EQ(75, grille->GetColWidth(2));
    EXPECT_EQ(75, Col(u"C")->Largeur);
}

TEST_F(ColonnesListe_, LignesDesGroupes) {
    grille->SetRowCount(11); // 10 data rows under one title row
    // The arguments are the column name, the group's identifier, the header row counted from 0 and
    // the title.
    grille->DeclarerGroupeColonnes(u"A", 1, 0, u"G1");
    grille->DeclarerGroupeColonnes(u"C", 2, 0, u"G2");
    grille->DeclarerGroupeColonnes(u"B", 3, 1, u"G3");
    // Groups on rows 0 and 1 add two header rows to the title row. The total grows by the same
    // two, from 11 to 13, so the ten data rows are kept.
    EXPECT_EQ(3, grille->FixedRows());
    EXPECT_EQ(13, grille->RowCount());

    grille->MisesEnPage = 0;
    // Declaring the same membership again changes nothing and must not cost a layout. Adding D to
    // the group returns the same 1 but does run one.
    EXPECT_EQ(1, grille->DeclarerGroupeColonnes(u"C", 2, 0, u"G2")); // already there
    EXPECT_EQ(0, grille->MisesEnPage);
    EXPECT_EQ(1, grille->DeclarerGroupeColonnes(u"D", 2, 0, u"G2"));
    EXPECT_EQ(1, grille->MisesEnPage);

    // This option takes one more fixed row, so the fixed rows go from 3 to 4 and the total from 13
    // to 14. The layout is called by hand to bring the option into effect.
    grille->SetOrmelOptions(grille->OrmelOptions() + TOrmelOptions{AvecCreation});
    grille->MettreEnPageColonnes();
    EXPECT_EQ(4, grille->FixedRows());
    EXPECT_EQ(14, grille->RowCount());

    // The row-1 group spans only B: hidden, it holds no row.
    grille->SetColonneVisible(2, false);
    EXPECT_EQ(3, grille->FixedRows());
    EXPECT_EQ(13, grille->RowCount());

    TGroupeColonne g;
    // The last argument is the header row. D belongs to a group on row 0 and to none on row 1,
    // where the call returns false.
    EXPECT_TRUE(grille->GroupeDeColonne(u"D", g, 0));
    EXPECT_EQ(2, g.ID);
    EXPECT_FALSE(grille->GroupeDeColonne(u"D", g, 1));
    // A group is found by identifier and row together: group 3 sits on row 1, so asking for it on
    // row 0 fails.
    EXPECT_TRUE(grille->ChercherGroupeColonnes(3, 1, g));
    EXPECT_FALSE(grille->ChercherGroupeColonnes(3, 0, g));
    // g is a copy. The new title reaches the grid through the replacement call, which the pointer
    // lookup then confirms.
    g.Titre = u"Nouveau";
    grille->RemplacerGroupeColonnes(g);
    EXPECT_EQ(u"Nouveau", grille->ChercherGroupeColonnes(3, 1)->Titre);
    // Giving a title to a group that does not exist creates it, with no column in it.
    grille->DefinirTitreGroupeColonnes(8, u"Vide", 0);
    EXPECT_EQ(u"Vide", grille->ChercherGroupeColonnes(8, 0)->Titre);
    EXPECT_TRUE(grille->ChercherGroupeColonnes(8, 0)->NomsColonnes.Nombre() == 0);
    // With true the grid still has groups afterwards. With false none remain.
    grille->ViderGroupesColonnes(true);
    EXPECT_TRUE(grille->AvecGroupesColonnes());
    grille->ViderGroupesColonnes(false);
    EXPECT_FALSE(grille->AvecGroupesColonnes());
}

TEST_F(ColonnesListe_, BornesDeLargeur) {
    // No column there.
    const int32_t bas = grille->BornesLargeurColonne(9, 0);
    // Digit width, margin and spacing depend on the font in use, so the expected values are
    // computed from them instead of being written as pixels.
    const int32_t cw = grille->TailleChiffre().cx;
    const int32_t m = grille->MargeCellule(), s = grille->EspaceTitre();
    ASSERT_GT(cw, 0);
    EXPECT_EQ(3 * cw, bas);
    EXPECT_EQ(100 * cw, grille->BornesLargeurColonne(9, 100000));
    TAbstractInfoColonne* a = Col(u"A");
    a->NombreMinChar = 2;
    a->NombreMaxChar = 4;
    // The limits count characters and add the cell margin on both sides: two digits plus 2 * m at
    // least, four digits plus 2 * m at most.
    EXPECT_EQ(2 * cw + 2 * m, grille->BornesLargeurColonne(0, 0));
    EXPECT_EQ(4 * cw + 2 * m, grille->BornesLargeurColonne(0, 1000));
    // A width between the limits comes back unchanged. This value lies between them as long as the
    // margin is no wider than a digit.
    EXPECT_EQ(3 * cw + m, grille->BornesLargeurColonne(0, 3 * cw + m));

    // Three title buttons: never narrower than them with their spacings.
    a->DeclarerBtnTitreParametre({}, {});
    a->DeclarerBtnTitrePopup(nullptr, {}, {});
    a->DeclarerBtnTitreAction(TypeInfoChar(), {}, {}, {});
    // Each button brings its own width and one spacing. The leading s added below makes four
    // spacings for three buttons.
    const int32_t d = a->BtnTitleParametre()->GetLargeur() + a->BtnTitlePopupMenu()->GetLargeur() +
                      a->BtnTitleAction()->GetLargeur() + 3 * s;
    EXPECT_EQ(s + d, grille->BornesLargeurColonne(0, 0));
    // The room for the buttons wins over the maximum number of characters: if they need more than
    // four digits allow, the upper limit rises to fit them.
    EXPECT_EQ(std::max(s + d, 4 * cw + 2 * m), grille->BornesLargeurColonne(0, 100000));
    // The buttons go with their column.
    grille->ViderColonnes();
}

TEST_F(ColonnesListe_, FinColonneCoches) {
    EXPECT_EQ(0, grille->FinColonneCoches());
    grille->SetAvecCocheSelection(true);
    // The 40 pixels of column A plus one pixel of grid line.
    EXPECT_EQ(41, grille->FinColonneCoches());
    grille->SetFixedCols(0);
    grille->SetLeftCol(1); // scrolled, no fixed column: the boxes are gone
    EXPECT_EQ(0, grille->FinColonneCoches());
    // The arguments are a number and a rank counted from 1. The first entry becomes 3, although 3
    // is also in third place. Rank 5 is past the four entries, so the second call changes nothing.
    grille->RemplacerNumeroListeColonnes(3, 1);
    grille->RemplacerNumeroListeColonnes(3, 5);
    EXPECT_EQ((std::vector<int32_t>{3, 2, 3, 4}), grille->ColonnesCreation());
}

// Header rectangles: columns A (fixed) B C D at x 0, 41, 92, 153 with one line of 1 px;
// groups on row 0 over the title row 1.
class RectGroupes : public ColonnesListe_ {
protected:
    void SetUp() override {
        ColonnesListe_::SetUp();
        grille->SetDefaultRowHeight(20);
        grille->SetRowCount(6);
        // Adding the first column left no fixed one.
        grille->SetFixedCols(1);
    }
    // The title cell of grid column ACol on row ARow, scrolled by ADecalage pixels.
    TRect Cellule(int32_t ACol, int32_t ARow, int32_t ADecalage = 0) {
        // Sums the widths to the left, each with its one-pixel line: column 2 starts at 40 + 1 +
        // 50 + 1 = 92.
        int32_t x = 0;
        for (int32_t c = 0; c < ACol; ++c)
            x += grille->GetColWidth(c) + 1;
        // Fixed columns do not scroll, so the shift applies from the first ordinary column on.
        if (ACol >= grille->FixedCols()) x -= ADecalage;
        // Row 0's height is used for each row above, which holds here because the rows in these
        // tests share one height.
        const int32_t y = ARow * (grille->GetRowHeight(0) + 1);
        return TRect(x, y, x + grille->GetColWidth(ACol), y + grille->GetRowHeight(ARow));
    }
};

TEST_F(RectGroupes, EtendSurLesColonnesDuGroupe) {
    for (const char16_t* nom : {u"B", u"C", u"D"})
        grille->DeclarerGroupeColonnes(nom, 5, 0, u"Groupe");
    ASSERT_EQ(2, grille->FixedRows());
    // Starts from the middle cell of the group: the rectangle has to grow both ways, from B's left
    // edge at 41 to D's right edge at 223.
    TRect r = Cellule(2, 0);
    EXPECT_EQ(5, grille->RectGroupeColonnes(2, r, 0, false, Col(u"C")));
    EXPECT_EQ(Cellule(1, 0).Left, r.Left);
    EXPECT_EQ(Cellule(3, 0).Right, r.Right);
    // The rectangle is also stored in the group, not just returned through r.
    EXPECT_EQ(r, grille->ChercherGroupeColonnes(5, 0)->Rect);

    // A list breaker ends the group: before it on the left, with the gap on the right.
    Col(u"C")->SetIsListBreaker(true);
    r = Cellule(3, 0);
    grille->RectGroupeColonnes(3, r, 0, false, Col(u"D"));
    EXPECT_EQ(Cellule(3, 0).Left, r.Left);
    r = Cellule(1, 0);
    grille->RectGroupeColonnes(1, r, 0, false, Col(u"B"));
    // The right edge stops two separator widths short of C's end, which leaves the gap open.
    EXPECT_EQ(Cellule(2, 0).Right - 2 * grille->LargeurSeparateur(), r.Right);

    // A fixed column grows only within the fixed columns.
    Col(u"C")->SetIsListBreaker(false);
    // A now belongs to the same group as its neighbour B, yet its header must not spill from the
    // fixed area into the scrolling one.
    grille->DeclarerGroupeColonnes(u"A", 5, 0, u"Groupe");
    r = Cellule(0, 0);
    grille->RectGroupeColonnes(0, r, 0, false, Col(u"A"));
    EXPECT_EQ(Cellule(0, 0), r);
}

TEST_F(RectGroupes, LisibleQuandDefile) {
    for (const char16_t* nom : {u"B", u"C", u"D"})
        grille->DeclarerGroupeColonnes(nom, 5, 0, u"Groupe");
    // Scrolled by B's width: B is under the fixed column, the header starts after it.
    const int32_t decalage = 51;
    TRect r = Cellule(2, 0, decalage);
    grille->RectGroupeColonnes(2, r, 0, false, Col(u"C"));
    // Unclipped, the header would start at B's scrolled position, 41 - 51 = -10.
    EXPECT_EQ(41, r.Left);
    EXPECT_EQ(Cellule(3, 0, decalage).Right, r.Right);
    // Past the grid's right edge: cut there.
    grille->SetBounds(0, 0, 120, 200);
    r = Cellule(1, 0);
    grille->RectGroupeColonnes(1, r, 0, false, Col(u"B"));
    EXPECT_EQ(120, r.Right);
}

TEST_F(RectGroupes, CelluleTitreEtendueSansGroupe) {
    // Row 0 gets a group over B and C, row 1 a group over B alone, and the titles move to row 2.
    grille->DeclarerGroupeColonnes(u"B", 5, 0, u"Haut");
    grille->DeclarerGroupeColonnes(u"C", 5, 0, u"Haut");
    grille->DeclarerGroupeColonnes(u"B", 6, 1, u"Milieu");
    ASSERT_EQ(3, grille->FixedRows());
    // The distance from one row's top to the next: the height plus one pixel of line.
    const int32_t h = grille->GetRowHeight(0) + 1;
    // No group over D: its title cell takes the group rows too.
    TRect r = Cellule(3, 2);
    // Returns 0 because D has no group, yet r is still changed: its top goes up by two rows.
    EXPECT_EQ(0, grille->RectGroupeColonnes(3, r, 2, false, Col(u"D")));
    EXPECT_EQ(Cellule(3, 2).Top - 2 * h, r.Top);
    EXPECT_EQ(Cellule(3, 2).Bottom, r.Bottom);
    // From a group row down to the title row.
    r = Cellule(3, 0);
    // Asked from a group row, the same area is reached downwards, so D gets one merged cell
    // whichever row is being painted.
    grille->RectGroupeColonnes(3, r, 0, false, Col(u"D"));
    EXPECT_EQ(Cellule(3, 0).Top, r.Top);
    EXPECT_EQ(Cellule(3, 2).Bottom, r.Bottom);
    // C has a group on row 0 only: its title stays its own, unless asked to extend over
    // row 1.
    r = Cellule(2, 2);
    EXPECT_EQ(0, grille->RectGroupeColonnes(2, r, 2, false, Col(u"C")));
    EXPECT_EQ(Cellule(2, 2), r);
    // With true, C's title takes the free row 1 and stops below the group on row 0.
    grille->RectGroupeColonnes(2, r, 2, true, Col(u"C"));
    EXPECT_EQ(Cellule(2, 1).Top, r.Top);
    EXPECT_EQ(Cellule(2, 2).Bottom, r.Bottom);
    // Under two groups, nothing to extend over.
    r = Cellule(1, 2);
    // B has a group on both rows above, so even with true its title cell stays as it is.
    grille->RectGroupeColonnes(1, r, 2, true, Col(u"B"));
    EXPECT_EQ(Cellule(1, 2), r);
}

TEST_F(RectGroupes, TitreDeColonneMarqueLeGroupePeint) {
    grille->DeclarerGroupeColonnes(u"B", 5, 0, u"Groupe");
    grille->DeclarerGroupeColonnes(u"C", 5, 0, u"Groupe");
    TRect r = Cellule(2, 0);
    // Painting one cell of the group is enough to compute the whole header. The group is then
    // marked as painted and keeps a rectangle that runs from B to C.
    Col(u"C")->DessinerCelluleTitre(2, 0, r, TListOrmelDrawState{gdFixed});
    const TGroupeColonne* g = grille->ChercherGroupeColonnes(5, 0);
    EXPECT_TRUE(g->PeintureOk);
    EXPECT_EQ(Cellule(1, 0).Left, g->Rect.Left);
    EXPECT_EQ(Cellule(2, 0).Right, g->Rect.Right);
}

TEST_F(ColonnesListe_, EcrireColonnes) {
    grille->SetColonneVisible(2, false);
    // D goes to the front, so the store must receive the order D A B C. Hidden B is still counted
    // and gets rank 3.
    grille->DeplacerColonne(4, 1);
    grille->Cles[3] = 2;
    Col(u"A")->Autorisee = false;
    grille->SetNombreNiveaux(3);
    Ref<TStoreEssai> store(Creer<TStoreEssai>());
    // The mask selects what is written. Bit 16 is left out, and no "editable" line appears. Bit 2
    // is set, but widths also need the sizing option that is added further down.
    grille->EcrireColonnes(store.Get(), 1 | 2 | 4 | 8 | 32 | 64 | 128);
    // Widths only with column sizing; sort directions only with an interfacer.
    const std::vector<std::string> attendu = {
        "dpi 96",        "D rang 1",      "D visible 1",   "D autorisee 1", "D tri -1",
        "A rang 2",      "A visible 1",   "A autorisee 0", "A tri -1",      "B rang 3",
        "B visible 0",   "B autorisee 1", "B tri -1",      "C rang 4",      "C visible 1",
        "C autorisee 1", "C tri 2",       "rangmin 2",     "niveaux 3 0"};
    EXPECT_EQ(attendu, store->Notes);

    store->Notes.clear();
    Col(u"D")->SetEditable(false);
    grille->SetOptions(grille->Options() + TListOptions{goColSizing});
    // No rank or visibility is asked for, so D's width comes straight after the opening line,
    // followed by its editable flag.
    grille->EcrireColonnes(store.Get(), 2 | 16);
    EXPECT_EQ("D largeur 70", store->Notes[1]);
    EXPECT_EQ("D editable 0", store->Notes[2]);
}

TEST_F(ColonnesListe_, FournisseurFusionneLesNoms) {
    Ref<TFournisseurEssai> fournisseur(Creer<TFournisseurEssai>());
    // Z is known to the store but not to the grid. It must keep its rank, or writing from this
    // grid would lose it.
    fournisseur->Connus = {u"Z", u"C", u"A"};
    grille->SetPersistanceColonnes(fournisseur.Get());
    grille->EcrirePersistanceColonnes();
    const std::vector<std::string>& n = fournisseur->Magasin->Notes;
    ASSERT_GE(n.size(), 6u);
    // Known names keep their ranks; B follows A, D follows C... wherever they went.
    EXPECT_EQ((std::vector<std::string>{"Z rang 1", "C rang 2", "D rang 3", "A rang 4", "B rang 5",
                                        "dpi 96"}),
              std::vector<std::string>(n.begin(), n.begin() + 6));
    // The grid writes through it once more as it goes.
    fournisseur->Magasin->Notes.clear();
    // Destroying the grid writes the layout one last time. The provider is held by a local Ref, so
    // it is still alive at that moment.
    grille->Free();
    grille = nullptr;
    EXPECT_FALSE(fournisseur->Magasin->Notes.empty());
    // TearDown frees the grid, so it needs a live one.
    grille = Creer<TGrilleColonnes>();
}

TEST(FusionnerNoms, Cas) {
    using V = std::vector<String>;
    struct Cas {
        V connus, grille, attendu;
    };
    // Third row, traced: the store knows C A and the grid has A B C D. B goes after A and D after
    // C, which gives C D A B. In the second row A has no predecessor and goes to the front. A
    // repeated name is kept once.
    const Cas cas[] = {
        {{}, {u"A", u"B"}, {u"A", u"B"}},
        {{u"B"}, {u"A", u"B", u"C"}, {u"A", u"B", u"C"}},
        {{u"C", u"A"}, {u"A", u"B", u"C", u"D"}, {u"C", u"D", u"A", u"B"}},
        {{u"A", u"A"}, {u"A"}, {u"A"}},
        {{u"Z"}, {u"A", u"B"}, {u"A", u"B", u"Z"}},
    };
    for (const Cas& k : cas)
        EXPECT_EQ(k.attendu, ColonnesListe::FusionnerNoms(k.connus, k.grille));
}

TEST_F(ColonnesListe_, AppliquerColonnes) {
    Ref<TInstanciateurEssai> instanciateur(Creer<TInstanciateurEssai>());
    grille->SetInstanciateurColonnes(instanciateur.Get());
    // Q is unknown and the instantiator returns null for it, so the entry is dropped. X is created
    // on the spot. The entries with false keep their place in the order but are not shown.
    grille->AppliquerColonnes(
        {{u"C", true}, {u"Q", true}, {u"X", true}, {u"A", false}, {u"B", true}, {u"D", false}});
    EXPECT_EQ((std::vector<String>{u"C", u"X", u"A", u"B", u"D"}),
              Noms(grille->ColonnesOrdonnees()));
    EXPECT_EQ((std::vector<String>{u"C", u"X", u"B"}), Noms(grille->ColonnesVisibles()));
    EXPECT_EQ((std::vector<int32_t>{60, 33, 50}), LargeursGrille(*grille));
    // A created column takes the next free number, 5, even though it stands second in the order.
    EXPECT_EQ(5, grille->NumeroColonneParNom(u"X"));
    ASSERT_FALSE(grille->Deplacements.empty());
    // Moves are reported as grid indexes counted from 0, not as column numbers: C goes from index
    // 2 to the front.
    EXPECT_EQ((std::pair<int32_t, int32_t>{2, 0}), grille->Deplacements[0]);
    EXPECT_FALSE(grille->MiseAJourBloquee());

    // Fewer visible columns than fixed ones: the first hidden entries show.
    grille->SetFixedCols(2);
    // None of the three entries is visible, against two fixed columns, so A and B show in spite of
    // their false and C stays hidden. X is not named by this layout and remains visible after
    // them.
    grille->AppliquerColonnes({{u"A", false}, {u"B", false}, {u"C", false}});
    EXPECT_EQ((std::vector<String>{u"A", u"B", u"X"}), Noms(grille->ColonnesVisibles()));
}

TEST_F(ColonnesListe_, AppliquerColonnesLargeurDuStore) {
    Ref<TInstanciateurEssai> instanciateur(Creer<TInstanciateurEssai>());
    Ref<TFournisseurEssai> fournisseur(Creer<TFournisseurEssai>());
    // The instantiator makes X 33 wide. The store's 77 has to win.
    fournisseur->Magasin->LargeurConnue = 77;
    grille->SetInstanciateurColonnes(instanciateur.Get());
    grille->SetPersistanceColonnes(fournisseur.Get());
    grille->AppliquerColonnes({{u"X", true}});
    // X is number 5 but is placed first, so its width is read at grid index 0 on the next line.
    EXPECT_EQ(77, grille->ColonneParNumero(5)->Largeur);
    EXPECT_EQ(77, grille->GetColWidth(0));
    // Detached here so that the grid, which is freed later in TearDown, has no provider left to
    // write through.
    grille->SetPersistanceColonnes(nullptr);
}

} // namespace

// --- the title painters the columns reach, on a recording canvas ---

namespace {

// Keeps the painted strings in order. Text measurements are recorded too, so they are left out:
// otherwise a title that was measured but not drawn would appear here.
std::vector<String> Textes(const essais::TCanevasEnregistreur& ACanevas) {
    std::vector<String> textes;
    for (const essais::TPrimitive& p : ACanevas.Primitives())
        if (!p.Texte.empty() && p.Nom != "TextExtent") textes.push_back(p.Texte);
    return textes;
}

} // namespace

TEST_F(ColonnesListe_, TitreLongSiLaPlaceLePermet) {
    essais::TCanevasEnregistreur canevas;
    // The grid is given the address of a local canvas, so it has to be reset before the test ends,
    // ahead of TearDown.
    grille->SetCanvasSubstitut(&canevas);
    const String longue = u"Désignation de l'article";
    grille->DrawTitle(TRect(0, 0, 400, 20), longue, u"Dés.", false, clNone, clNone, clNone, {});
    EXPECT_EQ((std::vector<String>{longue}), Textes(canevas));
    canevas.Vider();
    // At 30 pixels wide the long title does not fit, and the short one is drawn in its place, not
    // beside it.
    grille->DrawTitle(TRect(0, 0, 30, 20), longue, u"Dés.", false, clNone, clNone, clNone, {});
    EXPECT_EQ((std::vector<String>{u"Dés."}), Textes(canevas));

    // Own colours: the background first, in the column's colour.
    canevas.Vider();
    grille->DrawTitle(TRect(0, 0, 400, 20), longue, {}, true, clNone, 0x0000FF, 0x00FF00, {});
    ASSERT_FALSE(canevas.Primitives().empty());
    EXPECT_EQ("FillRect", canevas.Primitives().front().Nom);
    // Of the three colours passed, the last one is the background.
    EXPECT_EQ(TColor(0x00FF00), canevas.Primitives().front().Etat.CouleurPinceau);
    grille->SetCanvasSubstitut(nullptr);
}

// --- with a display table bound ---

namespace {

// The smallest record a display table can be built on here. The tests look at column names and
// sort directions, not at its data.
struct TypeLigneColonnes {
    Integer A;
};

} // namespace

KT_INFOS_RECORD(TypeLigneColonnes, KT_AUCUN_ATTRIBUT, KT_CHAMP(A))

namespace {

using TTableColonnes = TXiTableAffListe<TypeLigneColonnes>;

// Writes down the column names the display table is handed.
class TEcouteColonnes : public TObject {
    KT_CLASSE(TEcouteColonnes, TObject)
public:
    std::vector<std::vector<String>> Recus;
    // Each notification adds one entry, so the size of Recus tells how many times the table was
    // informed.
    void Changement(const std::vector<String>& ANoms) { Recus.push_back(ANoms); }
};

} // namespace

KT_DEFINIR_CLASSE(TEcouteColonnes, TObject)

namespace {

// Reruns the column setup with a table's interfacer attached, which adds two behaviours to check:
// notices of column changes and sort directions.
class ColonnesListeLiees : public ColonnesListe_ {
protected:
    void SetUp() override {
        // The display tables want plain article numbers and checked indexes.
        optionsXi = OptionsLibrairiesCourantes.xi;
        OptionsLibrairiesCourantes.xi.decalagenumeros = cDecalageAucun;
        OptionsLibrairiesCourantes.xi.verifindexes = true;
        // Runs after the options are set, so the grid and then the table are both created under
        // them.
        ColonnesListe_::SetUp();
        table = Creer<TTableColonnes>();
        grille->SetInterfaceur(table->Interfaceur());
        // The listener is a member of the test object, so it outlives the table that calls it.
        table->Interfaceur()->SetSurChangementColonnes(
            TSurChangementColonnes::De<&TEcouteColonnes::Changement>(&ecoute));
    }
    void TearDown() override {
        // The grid goes first because it uses the table's interfacer. The options come back last,
        // once the table has been destroyed under the settings it was created with.
        ColonnesListe_::TearDown();
        table->Free();
        OptionsLibrairiesCourantes.xi = optionsXi;
    }
    TypeOptionsLibrairies_xi optionsXi{};
    TTableColonnes* table = nullptr;
    TEcouteColonnes ecoute;
};

TEST_F(ColonnesListeLiees, LaTableApprendLesColonnesQuandLaVisibiliteChange) {
    // Every column stays visible and just the order changes, which is not worth a notice to the
    // table.
    grille->AppliquerColonnes({{u"B", true}, {u"A", true}, {u"C", true}, {u"D", true}});
    EXPECT_TRUE(ecoute.Recus.empty()); // moved only
    // Same order, but A is now hidden: one notice arrives, with the visible names in display
    // order.
    grille->AppliquerColonnes({{u"B", true}, {u"A", false}, {u"C", true}, {u"D", true}});
    ASSERT_EQ(1u, ecoute.Recus.size());
    EXPECT_EQ((std::vector<String>{u"B", u"C", u"D"}), ecoute.Recus[0]);
}

TEST_F(ColonnesListeLiees, EcrireSansRangAvecSensDeTri) {
    // The sort key indexes this list from 0: B's key 1 picks the second direction. The other
    // columns have key -1 and are written without a direction.
    table->Interfaceur()->SetSensTris({-1, 1});
    grille->Cles[2] = 1;
    Ref<TStoreEssai> store(Creer<TStoreEssai>());
    // Without the rank, visibility and other bits, each column yields its sort line alone.
    grille->EcrireColonnes(store.Get(), 1 | 32);
    EXPECT_EQ(
        (std::vector<std::string>{"dpi 96", "A tri -1", "B tri 1 sens", "C tri -1", "D tri -1"}),
        store->Notes);
}

} // namespace
