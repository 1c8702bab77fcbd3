// The grid's row heights on screen (uniform title rows, rows hidden by the search panel), the
// base square and its inner squares by row-height level, the notifications after a column or
// row move, and the spreadsheet names of cells.

#include "lists/grid/KorvaListe.h"

#include "lists/grid/InfoColonneGrille.h"
#include "platform/rtl/Chaines.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A grid whose owner's answers the test sets.
class TGrilleLignes : public TKorvaListe {
    KT_CLASSE(TGrilleLignes, TKorvaListe)
public:
    TGrilleLignes() : TKorvaListe(static_cast<TComponent*>(nullptr)) {}

    bool Libres = false;
    int32_t Tris = 0;
    bool Recherche = false;
    std::set<int32_t> Masquees;
    int ColonnesDeplacees = 0;

protected:
    bool HauteursTitresLibres() const override { return Libres; }
    int32_t NombreTris() const override { return Tris; }
    bool RechercheVisible() const override { return Recherche; }
    bool LigneMasqueeParRecherche(int32_t ARow) const override { return Masquees.count(ARow) > 0; }
    void DoColumnMoved(int32_t AOrigine, int32_t ACible) override {
        ++ColonnesDeplacees;
        TKorvaListe::DoColumnMoved(AOrigine, ACible);
    }
};

} // namespace

KT_DEFINIR_CLASSE(TGrilleLignes, TKorvaListe)

namespace {

class LignesListe : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme::CreerApplicationQt();
        grille = Creer<TGrilleLignes>();
        grille->SetBounds(0, 0, 400, 300);
        grille->SetDefaultRowHeight(20);
        grille->SetRowCount(8);
        grille->SetHauteursTitres(30, 18);
    }
    void TearDown() override { grille->Free(); }

    std::vector<int32_t> Hauteurs(int32_t ANombre) {
        std::vector<int32_t> h;
        for (int32_t r = 0; r < ANombre; ++r)
            h.push_back(grille->HauteurLigneAffichee(r));
        return h;
    }

    TGrilleLignes* grille = nullptr;
};

// The title rows by their layout: the title height goes to the single title row, to both rows
// of a column-group header, or to the last title row when the list is sorted.
TEST_F(LignesListe, HauteursDesTitres) {
    struct Cas {
        const char* nom;
        int32_t fixes;
        bool creation;
        int32_t tris;
        std::vector<int32_t> attendues;
    };
    const Cas cas[] = {
        {"one title row", 1, false, 0, {30, 20, 20}},
        {"one title row and the creation line", 2, true, 0, {30, 20, 20}},
        {"two title rows, no group, unsorted", 2, false, 0, {20, 20, 20}},
        {"two title rows, sorted", 2, false, 1, {20, 30, 20}},
        {"three title rows and the creation line, sorted", 4, true, 2, {20, 20, 30, 20, 20}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        grille->SetOrmelOptions({});
        grille->SetFixedRows(c.fixes);
        if (c.creation) grille->SetOrmelOptions({AvecCreation});
        grille->Tris = c.tris;
        EXPECT_TRUE(grille->TitresUniformes());
        EXPECT_EQ(c.attendues, Hauteurs(int32_t(c.attendues.size())));
    }
}

TEST_F(LignesListe, TitresNonUniformesGardentLeurHauteur) {
    grille->SetFixedRows(1);
    // Every row at the level's height keeps the titles uniform.
    for (int32_t r = 0; r < grille->RowCount(); ++r)
        grille->SetRowHeight(r, 18);
    EXPECT_TRUE(grille->TitresUniformes());
    EXPECT_EQ(30, grille->HauteurLigneAffichee(0));

    grille->SetRowHeight(0, 25);
    EXPECT_FALSE(grille->TitresUniformes());
    EXPECT_EQ(25, grille->HauteurLigneAffichee(0));

    grille->SetRowHeight(0, 18);
    grille->Libres = true;
    EXPECT_FALSE(grille->TitresUniformes());
    EXPECT_EQ(18, grille->HauteurLigneAffichee(0));

    // At level 2 the uniform height is still 22, the base height's cap.
    grille->Libres = false;
    grille->SetNiveauHauteurLignes(2);
    EXPECT_FALSE(grille->TitresUniformes());
    grille->SetRowHeight(0, 22);
    EXPECT_TRUE(grille->TitresUniformes());
}

TEST_F(LignesListe, HauteurTitreNonFixeeGardeLaHauteurDeLaLigne) {
    grille->SetHauteursTitres(0, 0);
    grille->SetFixedRows(1);
    EXPECT_EQ(20, grille->HauteurLigneAffichee(0));
}

// A row the shown search panel hides is 0 high, is not selectable and the walk to the next
// or previous selectable row steps over it.
TEST_F(LignesListe, LigneMasqueeParLaRecherche) {
    grille->SetFixedRows(1);
    grille->Masquees = {3};
    EXPECT_EQ(20, grille->HauteurLigneAffichee(3)); // the panel is closed
    grille->Recherche = true;
    EXPECT_EQ(0, grille->HauteurLigneAffichee(3));
    EXPECT_EQ(20, grille->HauteurLigneAffichee(2));
    EXPECT_FALSE(grille->EstCelluleSelectionnable({1, 3}, false));
    EXPECT_TRUE(grille->EstCelluleSelectionnable({1, 2}, false));

    TListCoord c{1, 2};
    ASSERT_TRUE(grille->LigneSelectionnableSuivante(c));
    EXPECT_EQ(4, c.Y);
    ASSERT_TRUE(grille->LigneSelectionnablePrecedente(c));
    EXPECT_EQ(2, c.Y);

    // The last rows hidden: nothing below.
    grille->Masquees = {6, 7};
    c = {1, 5};
    EXPECT_FALSE(grille->LigneSelectionnableSuivante(c));
    EXPECT_EQ(5, c.Y);
}

// Base squares by row-height level at 96 dpi.
TEST_F(LignesListe, CarresDeBaseParNiveau) {
    struct Cas {
        uint8_t niveau;
        int32_t hauteurNiveau, hauteurBase, cote;
        int32_t marges[4];
    };
    const Cas cas[] = {
        {0, 18, 18, 16, {0, 1, 2, 3}},
        {1, 22, 22, 20, {1, 2, 3, 4}},
        {2, 26, 22, 20, {1, 2, 3, 4}},
        {5, 26, 22, 20, {1, 2, 3, 4}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.niveau));
        grille->SetNiveauHauteurLignes(c.niveau);
        EXPECT_EQ(c.hauteurNiveau, grille->HauteurNiveau());
        EXPECT_EQ(c.hauteurBase, grille->HauteurBase());
        EXPECT_EQ(c.cote, grille->CoteCarreBase());
        for (int32_t n = 0; n < 4; ++n) {
            EXPECT_EQ(c.marges[n], grille->MargeCarre(n));
            const TRect carre = grille->CarreInterieur(TRect{10, 100, 200, 140}, n);
            EXPECT_EQ(TRect(10, 100 + c.marges[n], 10 + c.cote - 2 * c.marges[n],
                            100 + c.cote - c.marges[n]),
                      carre);
        }
    }
    // Levels outside 0..3 are held to them.
    grille->SetNiveauHauteurLignes(0);
    EXPECT_EQ(0, grille->MargeCarre(-2));
    EXPECT_EQ(3, grille->MargeCarre(9));
}

// The element box of the picture painters: the inner square of level 1, the base square placed
// at the top, centre or bottom of the cell.
TEST_F(LignesListe, BoiteElementsSelonAlignement) {
    const TRect cellule{5, 40, 120, 80}; // 40 high; base square 16, inner 14 at offset 1
    EXPECT_EQ(TRect(5, 41, 19, 55), grille->CarreInterieur(cellule, taAlignTop));
    EXPECT_EQ(TRect(5, 53, 19, 67), grille->CarreInterieur(cellule, taVerticalCenter));
    EXPECT_EQ(TRect(5, 65, 19, 79), grille->CarreInterieur(cellule, taAlignBottom));
}

TEST_F(LignesListe, ColonneDeplaceeSuitLesDeuxTables) {
    for (const char16_t* nom : {u"A", u"B", u"C", u"D"})
        grille->AjouterColonne(new TInfoColonne(nom, 40, {}));
    std::vector<std::pair<int32_t, int32_t>> evenements;
    grille->OnColumnMoved = [&](TObject* S, int32_t De, int32_t Vers) {
        EXPECT_EQ(grille, S);
        evenements.emplace_back(De, Vers);
    };
    const auto ordre = [&] {
        std::u16string s;
        for (int32_t i = 0; i < grille->ColonnesOrdonnees().Count(); ++i)
            s += grille->ColonnesOrdonnees()[i]->Nom;
        return s;
    };

    grille->ColonneDeplacee(0, 2);
    EXPECT_EQ(u"BCAD", ordre());
    EXPECT_EQ(u"B", grille->ColonneVisibleA(0)->Nom);
    // A takes the place C held in the creation list.
    EXPECT_EQ((std::vector<int32_t>{2, 3, 1, 4}), grille->ColonnesCreation());

    grille->ColonneDeplacee(3, 0);
    EXPECT_EQ(u"DBCA", ordre());
    EXPECT_EQ((std::vector<int32_t>{4, 2, 3, 1}), grille->ColonnesCreation());
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{0, 2}, {3, 0}}), evenements);

    // Outside the ordered columns nothing moves and nobody is told.
    for (auto [de, vers] : {std::pair{-1, 0}, std::pair{0, 4}, std::pair{4, 1}})
        grille->ColonneDeplacee(de, vers);
    EXPECT_EQ(u"DBCA", ordre());
    EXPECT_EQ(2, grille->ColonnesDeplacees);
}

TEST_F(LignesListe, LigneDeplaceePrevientLeProprietaire) {
    std::vector<std::pair<int32_t, int32_t>> evenements;
    grille->LigneDeplacee(1, 2); // no handler
    grille->OnRowMoved = [&](TObject* S, int32_t De, int32_t Vers) {
        EXPECT_EQ(grille, S);
        evenements.emplace_back(De, Vers);
    };
    grille->LigneDeplacee(4, 2);
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{4, 2}}), evenements);
}

// Column letters in bijective base 26, so that ZZ is followed by AAA rather than by signs.
TEST_F(LignesListe, NomsDeCellulesTableur) {
    grille->SetFixedRows(1);
    struct Cas {
        int32_t colonne, ligne;
        const char16_t* nom;
    };
    const Cas cas[] = {
        {0, 1, u"A1"},     {2, 5, u"C5"},       {25, 1, u"Z1"},      {26, 1, u"AA1"},
        {27, 3, u"AB3"},   {51, 1, u"AZ1"},     {52, 1, u"BA1"},     {701, 1, u"ZZ1"},
        {702, 1, u"AAA1"}, {703, 10, u"AAB10"}, {18277, 1, u"ZZZ1"}, {18278, 1, u"AAAA1"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(String(c.nom), grille->NomCelluleTableur({c.colonne, c.ligne}))
            << c.colonne << "," << c.ligne;
    EXPECT_EQ(String(u""), TKorvaListe::LettresColonne(-1));
    grille->SetFixedRows(2);
    EXPECT_EQ(String(u"B1"), grille->NomCelluleTableur({1, 2}));
}

} // namespace
