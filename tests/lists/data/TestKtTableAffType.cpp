// The typed model of selection lists: the order by sort columns and their directions, the
// key and reference fields, recomputed columns, the re-sort and its suspension, lines and
// article numbers, the filter.

#include "lists/data/KtTableAff.h"

#include "tests/lists/data/OptionsXiEssai.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct TypeLigneType {
    Integer Tri;
    Cardinal Pere;
    Boolean Deploye;
    Boolean Visible;
    Integer Code;
    String Nom;
    Integer Groupe;
    // Derived from Nom by column 2.
    Integer Longueur;
    Cardinal Id;
};

} // namespace

KT_INFOS_RECORD(TypeLigneType, KT_AUCUN_ATTRIBUT, KT_CHAMP(Tri), KT_CHAMP(Pere), KT_CHAMP(Deploye),
                KT_CHAMP(Visible), KT_CHAMP(Code), KT_CHAMP(Nom), KT_CHAMP(Groupe),
                KT_CHAMP(Longueur), KT_CHAMP(Id))

namespace {

Integer Signe(Integer A, Integer B) {
    return A < B ? -1 : (A > B ? 1 : 0);
}

// Column 0 compares Code, 1 Groupe, 2 Longueur; -1 (the tie-break) answers the reverse order
// of Id when TieBreak is set. Lines of Code CodeCache are not visible.
class TTableEssai : public TTableAff<TypeLigneType> {
public:
    using TTableAff<TypeLigneType>::TTableAff;

    Integer ComparerColonne(const TypeLigneType& A, const TypeLigneType& B,
                            Integer AColonne) override {
        Colonnes.push_back(AColonne);
        switch (AColonne) {
        case 0:
            return Signe(A.Code, B.Code);
        case 1:
            return Signe(A.Groupe, B.Groupe);
        case 2:
            return Signe(A.Longueur, B.Longueur);
        case -1:
            return TieBreak ? Signe(Integer(B.Id), Integer(A.Id)) : 0;
        default:
            return 0;
        }
    }
    bool EstVisible(const TypeLigneType& L) override { return L.Code != CodeCache; }
    bool RecalculerColonne(TypeLigneType& L, Integer AColonne) override {
        ++Recalculs;
        if (AColonne != 2 || L.Longueur == Integer(L.Nom.size())) return false;
        L.Longueur = Integer(L.Nom.size());
        return true;
    }

    std::vector<Integer> Colonnes;
    int Recalculs = 0;
    bool TieBreak = false;
    Integer CodeCache = -100;
};

TypeLigneType Ligne(Integer ACode, Integer AGroupe = 0, const String& ANom = String(),
                    Cardinal AId = 0) {
    TypeLigneType l{};
    l.Code = ACode;
    l.Groupe = AGroupe;
    l.Nom = ANom;
    l.Id = AId;
    l.Visible = true;
    return l;
}

std::vector<Cardinal> Affichage(TTableEssai& ATable) {
    std::vector<Cardinal> numeros;
    for (Integer ligne = 0; const Cardinal n = ATable.GetNumeroALigne(ligne); ++ligne)
        numeros.push_back(n);
    return numeros;
}

class KtTableAffType : public TOptionsXiEssai {};

// The comparison by sort columns: each column times its own direction, the first non-zero
// one decides, and with all equal the tie-break column -1 (0 by default).
TEST_F(KtTableAffType, ComparerContenusParColonnesEtSens) {
    struct TCas {
        const char* Nom;
        std::vector<Integer> Colonnes;
        TypeSensTris Sens;
        bool TieBreak;
        TypeLigneType A, B;
        Integer Attendu;
        std::vector<Integer> Demandes;
    };
    const TCas cas[] = {
        {"sans colonne", {}, {1, 1}, false, Ligne(1), Ligne(2), 0, {-1}},
        {"sans colonne, départage",
         {},
         {1, 1},
         true,
         Ligne(1, 0, {}, 5),
         Ligne(1, 0, {}, 2),
         -1,
         {-1}},
        {"une colonne", {0}, {1, 1}, false, Ligne(1), Ligne(2), -1, {0}},
        {"une colonne décroissante", {0}, {-1, 1}, false, Ligne(1), Ligne(2), 1, {0}},
        // The second column decides with its own direction, not the first one's.
        {"première décroissante, égale",
         {0, 1},
         {-1, 1},
         false,
         Ligne(1, 3),
         Ligne(1, 4),
         -1,
         {0, 1}},
        {"seconde décroissante", {0, 1}, {1, -1}, false, Ligne(1, 3), Ligne(1, 4), 1, {0, 1}},
        {"première décide", {0, 1}, {1, -1}, false, Ligne(2, 3), Ligne(1, 4), 1, {0}},
        {"toutes égales, départage",
         {0, 1},
         {-1, -1},
         true,
         Ligne(1, 3, {}, 1),
         Ligne(1, 3, {}, 9),
         1,
         {0, 1, -1}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TTableEssai t(u"Tri", String(), String(), String(), String(), {u"Id"});
        t.Table().Interfaceur()->SetSensTris(c.Sens);
        t.DefinirColonnesTri(c.Colonnes, false);
        t.TieBreak = c.TieBreak;
        t.Colonnes.clear();
        EXPECT_EQ(t.ComparerContenus(c.A, c.B), c.Attendu);
        EXPECT_EQ(t.Colonnes, c.Demandes);
        // The display table's question goes to the same comparison.
        EXPECT_EQ(t.Table().ComparerArticles(&c.B, &c.A), -c.Attendu);
    }
}

// Shown through the display table: no sort column keeps the creation order, a column sorts,
// a descending one reverses; -1 stands for no column.
TEST_F(KtTableAffType, OrdreAffiche) {
    TTableEssai t(u"Tri", String(), String(), String(), String(), {u"Id"});
    const Cardinal a = t.Table().AjouterLigne(Ligne(3, 0, {}, 1));
    const Cardinal b = t.Table().AjouterLigne(Ligne(1, 0, {}, 2));
    const Cardinal c = t.Table().AjouterLigne(Ligne(2, 0, {}, 3));
    t.DefinirColonnesTri({-1}, true);
    EXPECT_TRUE(t.ColonnesTri().empty());
    EXPECT_EQ(Affichage(t), (std::vector<Cardinal>{a, b, c}));
    t.DefinirColonnesTri({0}, true);
    EXPECT_EQ(Affichage(t), (std::vector<Cardinal>{b, c, a}));
    t.Table().Interfaceur()->SetSensTris({-1, 1});
    t.RafraichirTri();
    EXPECT_EQ(Affichage(t), (std::vector<Cardinal>{a, c, b}));
}

// Each sort column recomputed on every article before sorting; only changed articles are
// written back and noted; the re-sort forgets them.
TEST_F(KtTableAffType, DefinirColonnesTriRecalcule) {
    TTableEssai t(u"Tri", String(), String(), String(), String(), {u"Id"});
    TypeLigneType juste = Ligne(0, 0, u"abcd", 1);
    juste.Longueur = 4;
    const Cardinal n4 = t.Table().AjouterLigne(juste);
    const Cardinal n1 = t.Table().AjouterLigne(Ligne(0, 0, u"a", 2));
    const Cardinal n2 = t.Table().AjouterLigne(Ligne(0, 0, u"ab", 3));
    EXPECT_EQ(Affichage(t), (std::vector<Cardinal>{n4, n1, n2}));

    t.DefinirColonnesTri({2, -1}, false);
    EXPECT_EQ(t.ColonnesTri(), std::vector<Integer>{2});
    EXPECT_EQ(t.Recalculs, 3);
    EXPECT_EQ(t.NumerosModifies(), (std::vector<Cardinal>{n1, n2}));
    EXPECT_EQ(t.Table().GetLigne(n1).Longueur, 1);
    EXPECT_EQ(t.Table().GetLigne(n2).Longueur, 2);
    t.RafraichirTri();
    EXPECT_TRUE(t.NumerosModifies().empty());
    EXPECT_EQ(Affichage(t), (std::vector<Cardinal>{n1, n2, n4}));

    // No column: nothing recomputed, the creation order back.
    t.Recalculs = 0;
    t.DefinirColonnesTri({}, true);
    EXPECT_EQ(t.Recalculs, 0);
    EXPECT_EQ(Affichage(t), (std::vector<Cardinal>{n4, n1, n2}));
}

// RecalculerArticle: written back only when a column changed; an empty T for no article or
// no column.
TEST_F(KtTableAffType, RecalculerArticle) {
    TTableEssai t(u"Tri", String(), String(), String(), String(), {u"Id"});
    const Cardinal n = t.Table().AjouterLigne(Ligne(7, 0, u"abc", 4));
    const TypeLigneType l = t.RecalculerArticle(n, {0, 2});
    EXPECT_EQ(l.Longueur, 3);
    EXPECT_EQ(l.Code, 7);
    EXPECT_EQ(t.Table().GetLigne(n).Longueur, 3);
    EXPECT_EQ(t.NumerosModifies(), std::vector<Cardinal>{n});
    struct TCas {
        const char* Nom;
        Cardinal Numero;
        std::vector<Integer> Colonnes;
    };
    const TCas vides[] = {{"sans colonne", n, {}}, {"article absent", n + 10, {2}}};
    for (const TCas& c : vides) {
        SCOPED_TRACE(c.Nom);
        const TypeLigneType r = t.RecalculerArticle(c.Numero, c.Colonnes);
        EXPECT_EQ(r.Code, 0);
        EXPECT_TRUE(r.Nom.empty());
    }
    EXPECT_THROW(t.Table().GetLigne(n + 10), EExceptionArticleInexistant);
}

// While suspended, RafraichirTri leaves the order (and the changed articles) as they were.
TEST_F(KtTableAffType, RafraichirTriSuspendu) {
    TTableEssai t(u"Tri", String(), String(), String(), String(), {u"Id"});
    const Cardinal a = t.Table().AjouterLigne(Ligne(0, 0, u"ccc", 1));
    const Cardinal b = t.Table().AjouterLigne(Ligne(0, 0, u"bb", 2));
    t.SetTriSuspendu(true);
    t.DefinirColonnesTri({2}, true);
    EXPECT_EQ(Affichage(t), (std::vector<Cardinal>{a, b}));
    EXPECT_EQ(t.NumerosModifies().size(), 2u);
    t.RafraichirTri();
    EXPECT_EQ(Affichage(t), (std::vector<Cardinal>{a, b}));
    t.SetTriSuspendu(false);
    t.RafraichirTri();
    EXPECT_EQ(Affichage(t), (std::vector<Cardinal>{b, a}));
    EXPECT_TRUE(t.NumerosModifies().empty());
}

// Lines count from 0 here and from 1 in the display index: out of range gives 0 and -1, a
// hidden line has no line.
TEST_F(KtTableAffType, LignesEtNumeros) {
    TTableEssai t(u"Tri", u"Visible", String(), String(), String(), {u"Id"});
    t.CodeCache = 2;
    const Cardinal a = t.Table().AjouterLigne(Ligne(1, 0, {}, 1));
    const Cardinal b = t.Table().AjouterLigne(Ligne(2, 0, {}, 2));
    const Cardinal c = t.Table().AjouterLigne(Ligne(3, 0, {}, 3));
    t.RafraichirTri();
    EXPECT_EQ(Affichage(t), (std::vector<Cardinal>{a, c}));
    EXPECT_EQ(t.GetNumeroALigne(-1), 0u);
    EXPECT_EQ(t.GetNumeroALigne(2), 0u);
    EXPECT_EQ(t.GetLigneDeNumero(a), 0);
    EXPECT_EQ(t.GetLigneDeNumero(c), 1);
    EXPECT_EQ(t.GetLigneDeNumero(b), -1);
    EXPECT_EQ(t.GetLigneDeNumero(c + 5), -1);
}

// A flag or parent name of no field or of another type is ignored: the table works as
// without it.
TEST_F(KtTableAffType, ChampsIgnores) {
    struct TCas {
        const char* Nom;
        String Visible, Pere, Deploiement;
        bool AvecVisible, AvecPere, AvecDeploiement;
    };
    const TCas cas[] = {
        {"tous justes", u"Visible", u"Pere", u"Deploye", true, true, true},
        {"inconnus", u"Vu", u"Parent", u"Ouvert", false, false, false},
        // Visible and Deploye must be Boolean, Pere Cardinal.
        {"mauvais types", u"Code", u"Groupe", u"Nom", false, false, false},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TTableEssai t(u"Tri", c.Visible, c.Pere, String(), c.Deploiement, {u"Id"});
        t.CodeCache = 0;
        EXPECT_EQ(t.FChampVisible != nullptr, c.AvecVisible);
        EXPECT_EQ(t.FChampParent != nullptr, c.AvecPere);
        EXPECT_EQ(t.FChampDeploiement != nullptr, c.AvecDeploiement);
        EXPECT_EQ(t.Table().AvecChampBool(), c.AvecVisible);
        // The line the model calls not visible is hidden only through a visibility field.
        const Cardinal n = t.Table().AjouterLigne(Ligne(0, 0, u"x", 1));
        const Cardinal m = t.Table().AjouterLigne(Ligne(1, 0, {}, 2));
        t.RafraichirTri();
        EXPECT_EQ(t.GetLigneDeNumero(n) >= 0, !c.AvecVisible);
        EXPECT_EQ(t.GetLigneDeNumero(m), c.AvecVisible ? 0 : 1);
        TypeLigneType l = Ligne(0, 5);
        l.Pere = 5;
        l.Deploye = true;
        EXPECT_EQ(t.GetPere(&l), c.AvecPere ? 5u : 0u);
        EXPECT_EQ(t.EstDeploye(&l), c.AvecDeploiement);
    }
    // The sort-value field must exist.
    EXPECT_THROW(TTableEssai(u"Rang", String(), String(), String(), String(), {u"Id"}),
                 EExceptionErreurCreationIndex);
}

// One key field is the reference; with two, SetRef and GetRef do nothing and answer 0.
// GetNumerosDeCle finds every article of equal keys.
TEST_F(KtTableAffType, ClesEtReference) {
    {
        TTableEssai t(u"Tri", String(), String(), String(), String(), {u"Id"});
        TypeLigneType l = Ligne(1);
        t.SetRef(l, 42);
        EXPECT_EQ(l.Id, 42u);
        EXPECT_EQ(t.GetRef(l), 42u);
        const Cardinal n = t.Table().AjouterLigne(l);
        t.Table().AjouterLigne(Ligne(2, 0, {}, 43));
        EXPECT_EQ(t.GetNumerosDeCle(&l), std::vector<Cardinal>{n});
    }
    TTableEssai t(u"Tri", String(), String(), String(), String(), {u"Code", u"Groupe"});
    EXPECT_EQ(t.FChampRef, nullptr);
    TypeLigneType l = Ligne(1, 2, {}, 7);
    t.SetRef(l, 42);
    EXPECT_EQ(l.Id, 7u);
    EXPECT_EQ(l.Code, 1);
    EXPECT_EQ(t.GetRef(l), 0u);
    const Cardinal a = t.Table().AjouterLigne(Ligne(1, 2, u"a"));
    t.Table().AjouterLigne(Ligne(1, 3, u"b"));
    const Cardinal c = t.Table().AjouterLigne(Ligne(1, 2, u"c"));
    t.Table().AjouterLigne(Ligne(2, 2, u"d"));
    std::vector<Cardinal> trouves = t.GetNumerosDeCle(&l);
    std::sort(trouves.begin(), trouves.end());
    EXPECT_EQ(trouves, (std::vector<Cardinal>{a, c}));
    const TypeLigneType absente = Ligne(9, 9);
    EXPECT_TRUE(t.GetNumerosDeCle(&absente).empty());
}

// The filter: the refused articles, and grouping lines selectable only when it keeps them;
// without filter none are refused and none selectable.
TEST_F(KtTableAffType, Filtre) {
    auto pair = [](const TypeLigneType& L) { return L.Code % 2 == 0; };
    TTableEssai t(u"Tri", String(), String(), String(), String(), {u"Id"}, pair);
    TTableEssai sans(u"Tri", String(), String(), String(), String(), {u"Id"});
    std::vector<Cardinal> impairs;
    for (Integer code = 1; code <= 5; ++code) {
        const Cardinal n = t.Table().AjouterLigne(Ligne(code, 0, {}, Cardinal(code)));
        sans.Table().AjouterLigne(Ligne(code, 0, {}, Cardinal(code)));
        if (code % 2) impairs.push_back(n);
    }
    EXPECT_EQ(t.GetNumerosFiltres(), impairs);
    EXPECT_TRUE(sans.GetNumerosFiltres().empty());
    const TypeLigneType deux = Ligne(2), trois = Ligne(3);
    EXPECT_TRUE(t.EstCumulSelectionnable(&deux));
    EXPECT_FALSE(t.EstCumulSelectionnable(&trois));
    EXPECT_FALSE(sans.EstCumulSelectionnable(&deux));
    // The filter chooses; it does not hide.
    t.RafraichirTri();
    EXPECT_EQ(Affichage(t).size(), 5u);
}

// The default grouping look: a line with children is a grouping line of level 1 of 2,
// expanded as its field says; a line without, or no article, is none.
class TTableAvecFils : public TTableEssai {
public:
    using TTableEssai::TTableEssai;
    bool AFils(Cardinal, const TypeLigneType& L) override { return L.Groupe > 0; }
};

TEST_F(KtTableAffType, OptionsCumulParDefaut) {
    TTableAvecFils t(u"Tri", String(), u"Pere", String(), u"Deploye", {u"Id"});
    TypeLigneType g = Ligne(1, 1, {}, 1);
    g.Deploye = true;
    const Cardinal groupe = t.Table().AjouterLigne(g);
    TypeLigneType enfant = Ligne(2, 0, {}, 2);
    enfant.Pere = groupe;
    const Cardinal n = t.Table().AjouterLigne(enfant);
    TypeInfoCumul info;
    ASSERT_TRUE(t.Table().GetInfoCumul(groupe, info));
    EXPECT_EQ(info.FLevel, 1);
    EXPECT_EQ(info.FLevelMax, 2);
    EXPECT_TRUE(info.FEstDeploye);
    EXPECT_TRUE(info.OptionsCumul.Contient(ocDeployable));
    EXPECT_FALSE(t.Table().GetInfoCumul(n, info));
    EXPECT_FALSE(t.Table().GetInfoCumul(n + 10, info));
    // By content: always filled, here as no grouping line.
    info.FLevel = 9;
    t.RemplirInfoCumul(info, n, &enfant);
    EXPECT_EQ(info.FLevel, TypeInfoCumul{}.FLevel);
}

} // namespace

namespace {

// The typed table's computed sort keys: each article's place written into the named field,
// in the given comparison's order; with parentage, children right after their parent.
TEST_F(KtTableAffType, ChampsTriDeLaTableTypee) {
    TTableEssai t(u"Tri", String(), u"Pere", String(), String(), {u"Id"});
    TXiTableAffListeSelec<TypeLigneType>& xi = t.Table();
    const Cardinal a = xi.AjouterLigne(Ligne(30, 0, {}, 1));
    const Cardinal b = xi.AjouterLigne(Ligne(10, 0, {}, 2));
    TypeLigneType enfant = Ligne(40, 0, {}, 3);
    enfant.Pere = b;
    const Cardinal c = xi.AjouterLigne(enfant);
    const Cardinal d = xi.AjouterLigne(Ligne(20, 0, {}, 4));
    auto parCode = [](const TypeLigneType& X, const TypeLigneType& Y) {
        return Signe(X.Code, Y.Code);
    };
    auto ordre = [&xi](const std::vector<Cardinal>& ANumeros) {
        for (size_t i = 1; i < ANumeros.size(); ++i)
            if (xi.GetLigne(ANumeros[i - 1]).Longueur >= xi.GetLigne(ANumeros[i]).Longueur)
                return false;
        return true;
    };
    xi.CreerChampTri(u"Longueur", parCode)->Calculer();
    EXPECT_TRUE(ordre({b, d, a, c}));
    xi.CreerChampTriAvecParente(u"Longueur", u"Pere", parCode)->Calculer();
    EXPECT_TRUE(ordre({b, c, d, a}));
    EXPECT_THROW(xi.CreerChampTri(u"Rang", parCode), EExceptionErreurCreationIndex);
    // A new line's content is the blank record.
    TypeLigneType vide = Ligne(5, 5, u"x", 5);
    xi.GetArticleVide(&vide);
    EXPECT_EQ(vide.Code, 0);
    EXPECT_TRUE(vide.Nom.empty());
}

// A grouping line the filter keeps can be selected.
TEST_F(KtTableAffType, CumulSelectionnableParLeFiltre) {
    auto pair = [](const TypeLigneType& L) { return L.Code % 2 == 0; };
    TTableAvecFils t(u"Tri", String(), u"Pere", String(), u"Deploye", {u"Id"}, pair);
    struct TCas {
        const char* Nom;
        Integer Code;
        bool Selectionnable;
    };
    const TCas cas[] = {{"gardé", 2, true}, {"refusé", 3, false}};
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const Cardinal n = t.Table().AjouterLigne(Ligne(c.Code, 1, {}, Cardinal(c.Code)));
        TypeInfoCumul info;
        ASSERT_TRUE(t.Table().GetInfoCumul(n, info));
        EXPECT_EQ(info.OptionsCumul.Contient(ocSelectionnable), c.Selectionnable);
    }
}

} // namespace
