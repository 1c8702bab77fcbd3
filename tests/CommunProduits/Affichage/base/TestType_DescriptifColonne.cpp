// Column descriptors: their construction, over-columns and the order of the columns.

#include "CommunProduits/Affichage/base/Type_DescriptifColonne.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The value of a descriptor that has no icon. Empty() is called explicitly, so the comparison
// doesn't depend on what default construction leaves in the fields.
TypeInfoChar GlypheVide() {
    TypeInfoChar g;
    g.Empty();
    return g;
}

TEST(TypeDescriptifColonne, CreateGardeLesNeufValeursEtEfface) {
    // The flags alternate true, false, true and the two numbers differ, so an exchange of
    // neighbouring flags or of rank and index would fail below.
    const TypeDescriptifColonne d = TypeDescriptifColonne::Create(
        u"Classe", u"Cl.", u"Classe de l'élève", u"La classe", true, false, true, 7, 2);
    EXPECT_EQ(u"Classe", d.Nom);
    EXPECT_EQ(u"Cl.", d.LibelleCourt);
    EXPECT_EQ(u"Classe de l'élève", d.LibelleLong);
    EXPECT_EQ(u"La classe", d.Hint);
    EXPECT_TRUE(d.Visible);
    EXPECT_FALSE(d.ToujoursVisible);
    EXPECT_TRUE(d.Fixe);
    EXPECT_EQ(7, d.Rang);
    EXPECT_EQ(2, d.IndexSurcolonne);
    // None of these six is a parameter of Create, so each must come out false without the caller
    // setting it.
    for (bool drapeau :
         {d.Cachee, d.Cumulable, d.Cumulee, d.AvecImgPaletteCouleur, d.FixedRight, d.EstAutogen})
        EXPECT_FALSE(drapeau);
    EXPECT_EQ(nullptr, d.Image);
    EXPECT_EQ(clNone, d.Couleur);
    EXPECT_EQ(GlypheVide(), d.InfoTessFont);
    EXPECT_EQ(clNone, d.InfoTessFont.FontColor);
    EXPECT_TRUE(d.Souscolonnes.empty());
}

TEST(TypeDescriptifColonne, CreateSurcolPrendDeSaPremiereSouscolonne) {
    // Each field set here differs from what Create gives, so the checks can tell a value copied to
    // the over-column from one left at its default.
    TypeDescriptifColonne s =
        TypeDescriptifColonne::Create(u"Note", u"N", u"Note", u"La note", true, true, false, 4, 3);
    s.Cumulable = true;
    s.Cumulee = true;
    s.FixedRight = true;
    s.Couleur = 0x0000FF;
    const TypeDescriptifColonne o = TypeDescriptifColonne::CreateSurcol(u"Trimestre 1", s);
    // The name comes from the sub-column's IndexSurcolonne, here 3, while the single caption
    // passed in fills both the short and the long one.
    EXPECT_EQ(u"Surcol_3", o.Nom);
    EXPECT_EQ(u"Trimestre 1", o.LibelleCourt);
    EXPECT_EQ(u"Trimestre 1", o.LibelleLong);
    EXPECT_EQ(u"La note", o.Hint);
    EXPECT_TRUE(o.Visible);
    EXPECT_TRUE(o.ToujoursVisible);
    EXPECT_FALSE(o.Fixe);
    EXPECT_TRUE(o.Cumulable);
    EXPECT_TRUE(o.Cumulee);
    EXPECT_EQ(4, o.Rang);
    EXPECT_EQ(3, o.IndexSurcolonne);
    // Not taken from the sub-column.
    EXPECT_FALSE(o.FixedRight);
    EXPECT_FALSE(o.EstAutogen);
    EXPECT_EQ(clNone, o.Couleur);
    EXPECT_EQ(GlypheVide(), o.InfoTessFont);
    // The sub-column is kept whole inside the over-column: its red stays readable there although
    // the over-column's own colour is clNone.
    ASSERT_EQ(1u, o.Souscolonnes.size());
    EXPECT_EQ(u"Note", o.Souscolonnes[0].Nom);
    EXPECT_EQ(0x0000FF, o.Souscolonnes[0].Couleur);
}

// The hints always joined, the names and captions only on a generated over-column; each
// flag the "or" of both.
TEST(TypeDescriptifColonne, AjouterSouscolonne) {
    struct Cas {
        bool Autogen;
        const char16_t* Nom;
        const char16_t* LibelleCourt;
        const char16_t* LibelleLong;
    };
    // Both rows start from the same over-column, named Surcol_1 after index 1. When generated, it
    // gains " / " and the matching text of the added column: "Notes" becomes "Notes / O" in the
    // short caption and "Notes / Note orale" in the long one.
    const Cas cas[] = {
        {false, u"Surcol_1", u"Notes", u"Notes"},
        {true, u"Surcol_1 / Oral", u"Notes / O", u"Notes / Note orale"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Autogen);
        const TypeDescriptifColonne ecrit = TypeDescriptifColonne::Create(
            u"Ecrit", u"E", u"Note écrite", u"L'écrit", false, false, true, 1, 1);
        // Together the two columns cover the "or" of the flags: Visible comes from this one alone,
        // Fixe from the first alone, ToujoursVisible from neither.
        TypeDescriptifColonne oral = TypeDescriptifColonne::Create(
            u"Oral", u"O", u"Note orale", u"L'oral", true, false, false, 2, 1);
        oral.Cumulee = true;
        TypeDescriptifColonne o = TypeDescriptifColonne::CreateSurcol(u"Notes", ecrit);
        // Must be set before the sub-column is added: CreateSurcol leaves it false, and the
        // joining of names and captions depends on it.
        o.EstAutogen = c.Autogen;
        o.AjouterSouscolonne(oral);
        EXPECT_EQ(c.Nom, o.Nom);
        EXPECT_EQ(c.LibelleCourt, o.LibelleCourt);
        EXPECT_EQ(c.LibelleLong, o.LibelleLong);
        EXPECT_EQ(u"L'écrit / L'oral", o.Hint);
        EXPECT_TRUE(o.Visible);
        EXPECT_FALSE(o.ToujoursVisible);
        EXPECT_TRUE(o.Fixe);
        EXPECT_FALSE(o.Cumulable);
        EXPECT_TRUE(o.Cumulee);
        // The rank is not combined: it stays that of the first sub-column, 1, though the added one
        // has 2.
        EXPECT_EQ(1, o.Rang);
        ASSERT_EQ(2u, o.Souscolonnes.size());
        EXPECT_EQ(u"Ecrit", o.Souscolonnes[0].Nom);
        EXPECT_EQ(u"Oral", o.Souscolonnes[1].Nom);
    }
}

// A column of the tables below: its rank, fixed on the right, visible.
struct Colonne {
    int32_t Rang;
    bool FixedRight;
    bool Visible;
};

// Builds one descriptor for each row, in order, naming it by its position: row 0 is "a", row 2 is
// "c". The one-letter names hold for up to 26 rows.
std::vector<TypeDescriptifColonne> Descriptifs(const std::vector<Colonne>& AColonnes) {
    std::vector<TypeDescriptifColonne> d;
    for (size_t i = 0; i < AColonnes.size(); ++i) {
        const Colonne& c = AColonnes[i];
        d.push_back(TypeDescriptifColonne::Create(String(1, char16_t(u'a' + i)), {}, {}, {},
                                                  c.Visible, false, false, c.Rang, 0));
        // Create has no parameter for this flag, so it is set on the element already in the list.
        d.back().FixedRight = c.FixedRight;
    }
    return d;
}

// Joins the names into one string, so a whole order is compared at once; an empty list gives an
// empty string.
std::u16string Noms(const std::vector<TypeDescriptifColonne>& ADescriptifs) {
    std::u16string noms;
    for (const TypeDescriptifColonne& d : ADescriptifs)
        noms += d.Nom;
    return noms;
}

// The columns are named a, b, c ... in the order given; the expected order by those names.
TEST(TUtilitaireDescriptifColonne, Trier) {
    struct Cas {
        const char* Nom;
        std::vector<Colonne> Colonnes;
        const char16_t* Ordre;
    };
    // Three keys in turn: not fixed on the right first, then lower rank, then visible before
    // hidden. In the "cbda" row, c leads despite its rank 5 because it alone is not fixed; then b
    // (2), d (7) and a (9) follow by rank, the hidden d passing before the visible a.
    const Cas cas[] = {
        {"fixée à droite en dernier",
         {{3, false, true}, {1, true, true}, {2, false, true}},
         u"cab"},
        {"rangs croissants", {{5, false, true}, {-2, false, false}, {0, false, true}}, u"bca"},
        {"à rang égal, visible d'abord",
         {{1, false, false}, {1, false, true}, {0, false, false}},
         u"cba"},
        {"les fixées à droite entre elles par rang",
         {{9, true, true}, {2, true, true}, {5, false, true}, {7, true, false}},
         u"cbda"},
        {"rang puis visibilité, fixées à droite ou non",
         {{2, true, false}, {2, true, true}, {2, false, false}, {2, false, true}},
         u"dcba"},
        {"une seule colonne", {{4, true, false}}, u"a"},
        {"aucune colonne", {}, u""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        std::vector<TypeDescriptifColonne> d = Descriptifs(c.Colonnes);
        TUtilitaireDescriptifColonne::Trier(d);
        EXPECT_EQ(c.Ordre, Noms(d));
    }
}

// A long list in reverse order, with over-columns: every key honoured, sub-columns kept.
TEST(TUtilitaireDescriptifColonne, TrierUneLongueListeGardeLesSouscolonnes) {
    std::vector<TypeDescriptifColonne> d;
    // Halving r gives neighbours the same rank, so visibility has to decide: 9 and 8 both get rank
    // 4, and the hidden 9 is inserted before the visible 8, which the sort must reverse.
    for (int32_t r = 40; r > 0; --r) {
        TypeDescriptifColonne s = TypeDescriptifColonne::Create(u"s" + IntToStr(r), {}, {}, {},
                                                                r % 3 != 0, false, false, r / 2, r);
        d.push_back(TypeDescriptifColonne::CreateSurcol(u"Groupe", s));
        // Set on the over-column itself, since CreateSurcol doesn't take it from the sub-column.
        d.back().FixedRight = r % 5 == 0;
    }
    TUtilitaireDescriptifColonne::Trier(d);
    for (size_t i = 1; i < d.size(); ++i) {
        const TypeDescriptifColonne& a = d[i - 1];
        const TypeDescriptifColonne& b = d[i];
        // Checks one adjacent pair. At equal rank only a hidden column before a visible one is
        // wrong; full ties are accepted in either order.
        const bool ordonne = a.FixedRight != b.FixedRight
                                 ? !a.FixedRight
                                 : (a.Rang != b.Rang ? a.Rang < b.Rang : a.Visible || !b.Visible);
        EXPECT_TRUE(ordonne) << i;
    }
    // Index, name and sub-column all derive from the same r, so 12 must still go with "Surcol_12"
    // and "s12"; a sort that moved only part of a descriptor would break the match.
    for (const TypeDescriptifColonne& o : d) {
        ASSERT_EQ(1u, o.Souscolonnes.size());
        EXPECT_EQ(u"Surcol_" + IntToStr(o.IndexSurcolonne), o.Nom);
        EXPECT_EQ(u"s" + IntToStr(o.IndexSurcolonne), o.Souscolonnes[0].Nom);
    }
}

} // namespace
