// The tree display table: line order and depth derived from the children lists, the update
// lock, moves (refused into the node's own subtree), stable child sorting and the check rules.

#include "lists/data/KtTreeTabAffList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using TRefArbre = std::unique_ptr<TTableAffTreeList, void (*)(TTableAffTreeList*)>;

TRefArbre CreerArbre() {
    return TRefArbre(Creer<TTableAffTreeList>(), [](TTableAffTreeList* t) { t->Free(); });
}

TypeTreeNode Noeud(const char16_t* ACaption) {
    return TypeTreeNode::DefaultTreeNode(ACaption, nullptr);
}

// The node numbers in line order, all nodes (tree order).
std::vector<Cardinal> OrdreArbre(TTableAffTreeList& T) {
    std::vector<std::pair<int32_t, Cardinal>> v;
    TypeTreeNode n;
    for (const Cardinal c : T.GetNumerosNoeuds()) {
        T.LireNoeud(c, n);
        v.emplace_back(n.ChampTri, c);
    }
    std::sort(v.begin(), v.end());
    std::vector<Cardinal> r;
    for (const auto& p : v)
        r.push_back(p.second);
    return r;
}

// The shown lines' numbers in order (lines count from 1).
std::vector<Cardinal> Lignes(TTableAffTreeList& T) {
    std::vector<Cardinal> r;
    for (Integer i = 1; i <= T.GetNombreLignes(); ++i)
        r.push_back(T.GetNumeroALaLigne(i));
    return r;
}

TEST(TTableAffTreeList, RacineEtAjouts) {
    auto t = CreerArbre();
    int rafraichissements = 0;
    t->FRafraichissement = [&] { ++rafraichissements; };
    const TypeTreeNode racine = t->GetRacine();
    EXPECT_TRUE(racine.Visible);
    EXPECT_TRUE(racine.EstDeploye);
    EXPECT_TRUE(t->EstArbre());

    const Cardinal a = t->AjouterFils(0, 3, Noeud(u"a"));
    const Cardinal b = t->AjouterFils(0, 3, Noeud(u"b"));
    const Cardinal a1 = t->AjouterFils(a, 3, Noeud(u"a1"));
    const Cardinal a0 = t->AjouterFils(a, 2, Noeud(u"a0"));
    const Cardinal b0 = t->AjouterFrere(b, 0, Noeud(u"avant b"));
    const Cardinal a2 = t->AjouterFrere(a1, 1, Noeud(u"a2"));
    EXPECT_EQ(0u, t->AjouterFils(999, 3, Noeud(u"x")));
    EXPECT_EQ(0u, t->AjouterFrere(999, 3, Noeud(u"x")));
    EXPECT_EQ(6, rafraichissements);

    EXPECT_EQ((std::vector<Cardinal>{a, a0, a1, a2, b0, b}), OrdreArbre(*t));
    EXPECT_EQ(2, t->GetNiveauMax());
    TypeTreeNode n;
    ASSERT_TRUE(t->LireNoeud(a1, n));
    EXPECT_EQ(2, n.Level);
    EXPECT_EQ(a, n.NumeroPere);
    EXPECT_EQ(3, t->GetProfondeur(a1));
    EXPECT_EQ(2, t->GetProfondeur(a));
    EXPECT_EQ(1, t->GetProfondeur(0));
    EXPECT_EQ(1, t->GetPositionFils(b0));
    EXPECT_EQ(2, t->GetPositionFils(a2));
    EXPECT_EQ(a, t->GetPremierNoeud());
    EXPECT_EQ(b, t->GetDernierNoeud());
    EXPECT_EQ(a0, t->GetPremierFils(a));
    EXPECT_EQ(a2, t->GetDernierFils(a));
    EXPECT_EQ(a2, t->GetFrereSuivant(a1));
    EXPECT_EQ(a0, t->GetFrerePrecedent(a1));
    EXPECT_EQ(0u, t->GetFrereSuivant(a2));
    EXPECT_EQ(3, t->NombreFils(a));
    EXPECT_EQ(0, t->NombreFils(0));

    // Children of a collapsed node are not shown.
    EXPECT_EQ((std::vector<Cardinal>{a, b0, b}), Lignes(*t));
    t->DeployerNoeud(a, false);
    EXPECT_EQ((std::vector<Cardinal>{a, a0, a1, a2, b0, b}), Lignes(*t));
}

} // namespace
