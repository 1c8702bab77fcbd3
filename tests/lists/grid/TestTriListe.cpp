// A re-sort of a skinned list with its search panel open: the lines the search hides, the
// selected lines and the rows' own heights follow their elements to their new rows; the
// gathered cell records of a column are dropped; a held-back sort changes the keys without
// sorting the table; a screen that sorts itself (no display index) has the search run again
// over the lines it reordered.

#include "CommunProduits/Affichage/controls/KtSmartSearch.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/CurseursTri.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Fiches.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <QTest>

#include <string>
#include <vector>

namespace {

struct TypeLigneVille {
    Integer Code;
    String Nom;
    Integer ChampTri;
};

} // namespace

KT_INFOS_RECORD(TypeLigneVille, KT_AUCUN_ATTRIBUT, KT_CHAMP(Code), KT_CHAMP(Nom),
                KT_CHAMP(ChampTri))

namespace {

// Sorts on the grid column numbers 1 (Code) and 2 (Nom).
class TTableVilles : public TXiTableAffListe<TypeLigneVille> {
public:
    bool ComparerLignesSurColonne(const TypeLigneVille& A, const TypeLigneVille& B,
                                  Integer AColonne, Integer& AResultat) override {
        if (AColonne == 1)
            AResultat = A.Code < B.Code ? -1 : A.Code > B.Code ? 1 : 0;
        else if (AColonne == 2)
            AResultat = A.Nom < B.Nom ? -1 : A.Nom > B.Nom ? 1 : 0;
        else
            return false;
        return true;
    }
};

// The code or the name of the line, read from the table; without a table, the name the
// screen keeps for the row, painted.
class TColonneVille : public TInfoColonne {
    KT_CLASSE(TColonneVille, TInfoColonne)
public:
    TColonneVille(const String& ANom, TTableVilles* ATable, bool ACode,
                  const std::vector<String>* ANoms = nullptr, TKorvaListe* AGrille = nullptr)
        : TInfoColonne(ANom, 80, {}), FTable(ATable), FCode(ACode), FNoms(ANoms), FGrille(AGrille) {
        TitreLong = TitreCourt = ANom;
    }
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& AInfosCell) override {
        const TypeLigneVille* l = FTable ? FTable->Contenu(ANumero) : nullptr;
        if (!l) return false;
        if (FCode)
            AInfosCell.CreateNombre(l->Code, 0, azDefaut, false);
        else
            AInfosCell.CreateStd(l->Nom, taLeftJustify, {});
        return true;
    }
    void DessinerCellule(int32_t, int32_t ARow, TRect& ARect, TListOrmelDrawState) override {
        const int32_t i = ARow - FGrille->FixedRows();
        if (FNoms && i >= 0 && size_t(i) < FNoms->size())
            FGrille->GetCanvas()->TextRect(ARect, ARect.Left, ARect.Top, (*FNoms)[size_t(i)]);
    }

private:
    TTableVilles* FTable;
    bool FCode;
    const std::vector<String>* FNoms;
    TKorvaListe* FGrille;
};

KT_DEFINIR_CLASSE(TColonneVille, TInfoColonne)

const std::vector<TypeLigneVille> kVilles = {
    {1, u"Lyon", 0},   {2, u"Paris", 0}, {3, u"Lille", 0},
    {4, u"Nantes", 0}, {5, u"Laval", 0}, {6, u"Brest", 0},
};

class TriListe : public TSkinListeEssai<TKtSkinListe> {
protected:
    void TearDown() override {
        liste_->SetInterfaceur(nullptr);
        LibererFiche();
        if (table_) table_->Free();
        TSkinListeEssai::TearDown();
    }
    // The towns in the table, sorted on their codes, one key; the list shown.
    void Lier() {
        table_ = new TTableVilles();
        table_->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        for (const TypeLigneVille& l : kVilles)
            table_->AjouterLigne(l);
        Grille().SetFixedCols(0);
        liste_->AjouterColonne(new TColonneVille(u"Code", table_, true));
        liste_->AjouterColonne(new TColonneVille(u"Nom", table_, false));
        liste_->SetInterfaceur(table_->Interfaceur());
        liste_->SetNombreTris(1);
        liste_->GetCurseurTri(1)->SetNumeroColonne(1);
        table_->Interfaceur()->SetColonnesTri({1, 0});
        liste_->SetNombreLignes(int32_t(kVilles.size()), 0);
        Montrer();
    }
    void Montrer() {
        fiche_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fiche_->Widget()));
    }
    void Chercher(const String& ATexte) {
        liste_->OuvrirRecherche();
        ASSERT_TRUE(liste_->RechercheAffichee());
        liste_->ChampRecherche()->SetText(ATexte);
        horloge_.Avancer(KtSmartSearch::DelaiRechercheMs);
    }
    // The names in the lines' order.
    std::vector<String> Noms() {
        std::vector<String> noms;
        for (Integer l = 1; l <= table_->GetNombreLignes(); ++l)
            noms.push_back(table_->Contenu(table_->GetNumeroALaLigne(l))->Nom);
        return noms;
    }
    int32_t RowDe(const String& ANom) {
        TKorvaListe& g = Grille();
        for (int32_t r = g.FixedRows(); r < g.RowCount(); ++r)
            if (const TypeLigneVille* l = table_->Contenu(g.NumeroDeLigne(r)); l && l->Nom == ANom)
                return r;
        return -1;
    }
    // The names of the rows the search leaves, in row order.
    std::vector<String> Affichees() {
        std::vector<String> noms;
        TKorvaListe& g = Grille();
        for (int32_t r = g.FixedRows(); r < g.RowCount(); ++r)
            if (g.HauteurLigneAffichee(r) > 0)
                noms.push_back(table_->Contenu(g.NumeroDeLigne(r))->Nom);
        return noms;
    }

    TTableVilles* table_ = nullptr;
    essais::THorlogeEssai horloge_;
};

// The search leaves Nantes and Brest; Brest is selected, Nantes has a row height of its own.
// Each sort moves them (names descending, ascending, codes again): the same towns show,
// Brest stays selected, Nantes keeps its height and no other row takes it.
TEST_F(TriListe, LeRetriGardeMasquesSelectionEtHauteurs) {
    Lier();
    TKorvaListe& g = Grille();
    const int32_t defaut = g.GetRowHeight(g.FixedRows());
    Chercher(u"es");
    ASSERT_EQ((std::vector<String>{u"Nantes", u"Brest"}), Affichees());
    g.SetRowHeight(RowDe(u"Nantes"), 40);
    liste_->AffecterTableauSelection({Cardinal(RowDe(u"Brest") - g.FixedRows() + 1)});

    const struct {
        int32_t Colonne;
        int8_t Sens;
        std::vector<String> Ordre;
    } cas[] = {
        {2, -1, {u"Paris", u"Nantes", u"Lyon", u"Lille", u"Laval", u"Brest"}},
        {2, 1, {u"Brest", u"Laval", u"Lille", u"Lyon", u"Nantes", u"Paris"}},
        {1, 1, {u"Lyon", u"Paris", u"Lille", u"Nantes", u"Laval", u"Brest"}},
    };
    for (const auto& c : cas) {
        const std::string titre = std::to_string(c.Colonne) + " " + std::to_string(c.Sens);
        liste_->AppliquerTri(liste_->GetCurseurTri(1), c.Colonne, c.Sens);
        ASSERT_EQ(c.Ordre, Noms()) << titre;
        EXPECT_TRUE(liste_->RechercheAffichee()) << titre;
        std::vector<String> attendues;
        for (const String& n : c.Ordre)
            if (n == u"Nantes" || n == u"Brest") attendues.push_back(n);
        EXPECT_EQ(attendues, Affichees()) << titre;
        EXPECT_EQ(std::vector<Cardinal>{Cardinal(RowDe(u"Brest") - g.FixedRows() + 1)},
                  liste_->GetTableauSelection())
            << titre;
        for (int32_t r = g.FixedRows(); r < g.RowCount(); ++r)
            EXPECT_EQ(r == RowDe(u"Nantes") ? 40 : defaut, g.GetRowHeight(r)) << titre << " " << r;
    }
    // Closed after the sorts: every town shows, Brest still selected.
    liste_->FermerRecherche(true);
    EXPECT_EQ(size_t(6), Affichees().size());
    EXPECT_EQ(std::vector<Cardinal>{Cardinal(RowDe(u"Brest") - g.FixedRows() + 1)},
              liste_->GetTableauSelection());
}

// The selection of the opening, given back by Esc when the search left none, is its towns'
// after a sort made meanwhile, not its old line numbers.
TEST_F(TriListe, LaSelectionDOuvertureSuitLeTri) {
    Lier();
    TKorvaListe& g = Grille();
    liste_->AffecterTableauSelection({Cardinal(RowDe(u"Lille") - g.FixedRows() + 1)});
    Chercher(u"es");
    ASSERT_EQ(0, liste_->GetNombreSelections());
    liste_->AppliquerTri(liste_->GetCurseurTri(1), 2, -1);
    liste_->FermerRecherche(true);
    EXPECT_EQ(std::vector<Cardinal>{Cardinal(RowDe(u"Lille") - g.FixedRows() + 1)},
              liste_->GetTableauSelection());
}

// Held back (the keys made again from stored columns): the key and the table's directions
// change, the table keeps its order; let go, the next change sorts. Either way the cell
// records gathered for a column are dropped, being in the old order.
TEST_F(TriListe, TriSuspenduEtCellulesDeColonneOubliees) {
    Lier();
    TKorvaListe& g = Grille();
    const std::vector<String> avant = Noms();
    g.InfosCellsColonne(1, 0);
    ASSERT_FALSE(g.CellsColonne().empty());
    liste_->SetEvenementsTriSuspendus(true);
    liste_->AppliquerTri(liste_->GetCurseurTri(1), 2, -1);
    EXPECT_EQ(2, liste_->GetCurseurTri(1)->NumeroColonne());
    EXPECT_EQ(-1, table_->Interfaceur()->GetSensTris()[0]);
    EXPECT_EQ(1, table_->Interfaceur()->GetColonnesTri()[0]);
    EXPECT_EQ(avant, Noms());
    EXPECT_TRUE(g.CellsColonne().empty());

    liste_->SetEvenementsTriSuspendus(false);
    g.InfosCellsColonne(1, 0);
    liste_->AppliquerTri(liste_->GetCurseurTri(1), 2, 1);
    EXPECT_EQ(2, table_->Interfaceur()->GetColonnesTri()[0]);
    EXPECT_EQ((std::vector<String>{u"Brest", u"Laval", u"Lille", u"Lyon", u"Nantes", u"Paris"}),
              Noms());
    EXPECT_TRUE(g.CellsColonne().empty());
}

// No display table: the screen sorts its own names (SurTrierColonnes) and the open search
// runs again over them, keeping its text; the rows shown are where the matching names now
// are.
TEST_F(TriListe, SansIndexLaRechercheEstRelancee) {
    std::vector<String> noms;
    for (const TypeLigneVille& l : kVilles)
        noms.push_back(l.Nom);
    Grille().SetFixedCols(0);
    liste_->AjouterColonne(new TColonneVille(u"Nom", nullptr, false, &noms, &Grille()));
    liste_->SetNombreTris(1);
    liste_->SurTrierColonnes = [&](TObject*, const TypeTrisChanges&) {
        std::sort(noms.begin(), noms.end());
        liste_->Invalidate();
    };
    liste_->SetNombreLignes(int32_t(noms.size()), 0);
    Montrer();
    const auto affichees = [&] {
        std::vector<String> r;
        for (int32_t row = Grille().FixedRows(); row < Grille().RowCount(); ++row)
            if (Grille().HauteurLigneAffichee(row) > 0)
                r.push_back(noms[size_t(row - Grille().FixedRows())]);
        return r;
    };
    Chercher(u"es");
    ASSERT_EQ((std::vector<String>{u"Nantes", u"Brest"}), affichees());
    const int32_t rowBrestAvant = Grille().FixedRows() + 5;
    ASSERT_FALSE(liste_->LigneMasqueeRecherche(rowBrestAvant));

    liste_->AppliquerTri(liste_->GetCurseurTri(1), 1, 1);
    EXPECT_EQ(u"es", liste_->TexteRecherche());
    EXPECT_EQ((std::vector<String>{u"Brest", u"Nantes"}), affichees());
    EXPECT_TRUE(liste_->LigneMasqueeRecherche(rowBrestAvant)) << "Paris is there now";
}

} // namespace
