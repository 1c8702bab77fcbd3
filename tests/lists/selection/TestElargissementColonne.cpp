// The sharing of a list's free width between columns: coefficients, caps served first,
// hidden and absent columns, negative space, entries declared twice; and the same sharing
// on a real grid's columns.

#include "lists/selection/ElargissementColonne.h"

#include "lists/grid/InfoColonneGrille.h"
#include "tests/lists/grid/SkinListeEssai.h"
#include "tests/support/ApplicationQtEssai.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace {

// Columns of a grid as plain values: widths by name, some hidden; absent names are neither.
class TColonnesEssai : public IColonnesElargissables {
public:
    bool EstColonneAffichee(const String& ANom) override {
        return Largeurs.count(ANom) != 0 && Masquees.count(ANom) == 0;
    }
    int32_t GetLargeurColonneParNom(const String& ANom) override { return Largeurs.at(ANom); }
    void SetLargeurColonneParNom(const String& ANom, int32_t ALargeur) override {
        Largeurs.at(ANom) = ALargeur;
        Ordre.push_back(ANom);
    }
    std::map<String, int32_t> Largeurs;
    std::set<String> Masquees;
    std::vector<String> Ordre;
};

struct TDeclaration {
    String Nom;
    int32_t Coeff;
    int32_t Maximum;
};

TEST(ElargissementColonne, PartsEntieresEtOrdreDePriorite) {
    struct TCas {
        const char* Titre;
        std::vector<TDeclaration> Declarations;
        std::set<String> Masquees;
        int32_t Espace;
        int32_t Donne;
        // The width each column gained (from 100 each); the order they were served.
        std::map<String, int32_t> Gains;
        std::vector<String> Ordre;
    } cas[] = {
        {"une colonne prend tout", {{u"M", 1, 0}}, {}, 37, 37, {{u"M", 37}}, {u"M"}},
        {"1 et 3 sur 10",
         {{u"A", 1, 0}, {u"B", 3, 0}},
         {},
         10,
         10,
         {{u"A", 2}, {u"B", 8}},
         {u"A", u"B"}},
        // The last column served takes what truncation left: no pixel lost.
        {"troncature rattrapée",
         {{u"A", 1, 0}, {u"B", 1, 0}, {u"C", 1, 0}},
         {},
         10,
         10,
         {{u"A", 3}, {u"B", 3}, {u"C", 4}},
         {u"A", u"B", u"C"}},
        // A (cap 10, priority 10) goes before B (no cap), though declared after it.
        {"plafond servi d'abord",
         {{u"B", 1, 0}, {u"A", 1, 10}},
         {},
         100,
         100,
         {{u"A", 10}, {u"B", 90}},
         {u"A", u"B"}},
        // Every column capped: what the caps leave is not given out.
        {"tous plafonnés",
         {{u"A", 1, 5}, {u"B", 2, 30}},
         {},
         100,
         35,
         {{u"A", 5}, {u"B", 30}},
         {u"A", u"B"}},
        {"masquée ni comptée ni servie",
         {{u"A", 1, 0}, {u"H", 5, 0}},
         {u"H"},
         12,
         12,
         {{u"A", 12}, {u"H", 0}},
         {u"A"}},
        {"absente ni comptée ni servie",
         {{u"A", 1, 0}, {u"Z", 5, 0}},
         {},
         12,
         12,
         {{u"A", 12}},
         {u"A"}},
        {"toutes masquées", {{u"H", 1, 0}}, {u"H"}, 50, 0, {{u"H", 0}}, {}},
        // Narrowing: shares truncate toward zero, no minimum width.
        {"espace négatif",
         {{u"A", 1, 0}, {u"B", 2, 0}},
         {},
         -10,
         -10,
         {{u"A", -3}, {u"B", -7}},
         {u"A", u"B"}},
        {"coefficient nul refusé", {{u"A", 0, 0}}, {}, 10, 0, {{u"A", 0}}, {}},
        // Two entries for one column both count.
        {"déclarée deux fois",
         {{u"A", 1, 0}, {u"A", 1, 0}, {u"B", 2, 0}},
         {},
         40,
         40,
         {{u"A", 20}, {u"B", 20}},
         {u"A", u"A", u"B"}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Titre);
        TTableElargissementsColonnes table;
        TColonnesEssai colonnes;
        for (const TDeclaration& d : c.Declarations) {
            table.DefinirElargissement(d.Nom, d.Coeff, d.Maximum);
            if (d.Nom != u"Z") colonnes.Largeurs[d.Nom] = 100;
        }
        colonnes.Masquees = c.Masquees;
        EXPECT_EQ(c.Donne, table.Elargir(colonnes, c.Espace));
        for (const auto& [nom, gain] : c.Gains)
            EXPECT_EQ(100 + gain, colonnes.Largeurs.at(nom)) << plateforme::EnUtf8(nom);
        EXPECT_EQ(c.Ordre, colonnes.Ordre);
    }
}

TEST(ElargissementColonne, TableVideEtRemiseAZero) {
    TTableElargissementsColonnes table;
    TColonnesEssai colonnes;
    colonnes.Largeurs[u"A"] = 10;
    EXPECT_EQ(0, table.Elargir(colonnes, 50));
    for (int i = 0; i < 7; ++i)
        table.DefinirElargissement(u"A", 1, 0);
    EXPECT_EQ(7, table.Count());
    table.Clear();
    EXPECT_EQ(0, table.Count());
    EXPECT_EQ(0, table.Elargir(colonnes, 50));
    EXPECT_EQ(10, colonnes.Largeurs.at(u"A"));
}

// The priority order stays once sorted: a later call serves the same order.
TEST(ElargissementColonne, OrdreTrieConserve) {
    TTableElargissementsColonnes table;
    table.DefinirElargissement(u"B", 1, 0);
    table.DefinirElargissement(u"A", 2, 4);
    TColonnesEssai colonnes;
    colonnes.Largeurs = {{u"A", 0}, {u"B", 0}};
    table.Elargir(colonnes, 9);
    ASSERT_EQ(2, table.Count());
    EXPECT_EQ(u"A", table.Element(0).Nom);
    EXPECT_DOUBLE_EQ(2.0, table.Element(0).Priorite);
    EXPECT_EQ(u"B", table.Element(1).Nom);
}

class TColonneLarge : public TInfoColonne {
    KT_CLASSE(TColonneLarge, TInfoColonne)
public:
    TColonneLarge(const String& ANom, int32_t ALargeur) : TInfoColonne(ANom, ALargeur, {}) {}
};
KT_DEFINIR_CLASSE(TColonneLarge, TInfoColonne)

class ElargissementGrille : public TSkinListeEssai<TKtSkinListe> {};

TEST_F(ElargissementGrille, LaColonneMessagePrendLaPlaceLibre) {
    liste_->AjouterColonne(new TColonneLarge(u"colDate", 120));
    liste_->AjouterColonne(new TColonneLarge(u"colMessage", 200));
    liste_->AjouterColonne(new TColonneLarge(u"colCache", 50));
    liste_->SetColonneVisible(u"colCache", false);
    TTableElargissementsColonnes table;
    table.DefinirElargissement(u"colMessage", 1, 0);
    table.DefinirElargissement(u"colCache", 1, 0);
    const int32_t avant = Grille().LargeurColonneParNom(u"colMessage");
    EXPECT_EQ(60, table.Elargir(&Grille(), 60));
    EXPECT_EQ(avant + 60, Grille().LargeurColonneParNom(u"colMessage"));
    EXPECT_EQ(50, Grille().LargeurColonneParNom(u"colCache"));
    EXPECT_EQ(0, table.Elargir(nullptr, 60));
}

} // namespace
