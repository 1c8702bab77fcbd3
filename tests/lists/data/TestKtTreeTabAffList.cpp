// The tree display table: line order and depth derived from the children lists, the update
// lock, moves (refused into the node's own subtree), stable child sorting and the check rules.

#include "lists/data/KtTreeTabAffList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using TRefArbre = std::unique_ptr<TTableAffTreeList, void (*)(TTableAffTreeList*)>;

// The deleter calls Free() on the table, so a test that leaves early through a failed ASSERT still
// releases it.
TRefArbre CreerArbre() {
    return TRefArbre(Creer<TTableAffTreeList>(), [](TTableAffTreeList* t) { t->Free(); });
}

// Builds a plain value that belongs to no tree; it gets a number when AjouterFils or AjouterFrere
// stores it and returns that number.
TypeTreeNode Noeud(const char16_t* ACaption) {
    return TypeTreeNode::DefaultTreeNode(ACaption, nullptr);
}

// The node numbers in line order, all nodes (tree order).
std::vector<Cardinal> OrdreArbre(TTableAffTreeList& T) {
    // Pairs sort by ChampTri first and by node number on a tie, so two nodes with the same place
    // come out in number order instead of at random.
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
    // The bound is inclusive because the first line is 1; starting at 0 would ask for a line that
    // does not exist and miss none at the end.
    for (Integer i = 1; i <= T.GetNombreLignes(); ++i)
        r.push_back(T.GetNumeroALaLigne(i));
    return r;
}

// The second argument is the place. With AjouterFils, 3 appends and 2 inserts first; with
// AjouterFrere, 0 goes just before the sibling and 1 just after. So a0, added after a1 with 2,
// comes ahead of it, and b0, added with 0, lands between a and b.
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
    // An unknown parent or sibling gives number 0 and adds nothing. It triggers no refresh either,
    // which is why the counter below stays at 6, one for each of the six successful additions.
    EXPECT_EQ(0u, t->AjouterFils(999, 3, Noeud(u"x")));
    EXPECT_EQ(0u, t->AjouterFrere(999, 3, Noeud(u"x")));
    EXPECT_EQ(6, rafraichissements);

    // Tree order is each node followed by its whole subtree: a, then a0, a1 and a2, then b0 and b.
    // Collapsed nodes still have their children numbered.
    EXPECT_EQ((std::vector<Cardinal>{a, a0, a1, a2, b0, b}), OrdreArbre(*t));
    EXPECT_EQ(2, t->GetNiveauMax());
    TypeTreeNode n;
    ASSERT_TRUE(t->LireNoeud(a1, n));
    EXPECT_EQ(2, n.Level);
    EXPECT_EQ(a, n.NumeroPere);
    // GetProfondeur counts the root as 1, so it is one more than Level: a1 has Level 2 and depth
    // 3, and number 0, the root, has depth 1.
    EXPECT_EQ(3, t->GetProfondeur(a1));
    EXPECT_EQ(2, t->GetProfondeur(a));
    EXPECT_EQ(1, t->GetProfondeur(0));
    // Positions count from 0 among the siblings: b0 is second of a, b0, b and a2 is third of a0,
    // a1, a2.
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
    // Number 0 gets the answer 0 here even though a, b0 and b sit directly under the root.
    EXPECT_EQ(0, t->NombreFils(0));

    // Children of a collapsed node are not shown.
    EXPECT_EQ((std::vector<Cardinal>{a, b0, b}), Lignes(*t));
    // With false the expansion stops at a itself; its children become lines, but a collapsed child
    // would stay collapsed.
    t->DeployerNoeud(a, false);
    EXPECT_EQ((std::vector<Cardinal>{a, a0, a1, a2, b0, b}), Lignes(*t));
}

TEST(TTableAffTreeList, PositionsDeFrereAjouteesEnDernier) {
    // 0 and 1 name places beside a sibling: under a parent they append, never orphan.
    auto t = CreerArbre();
    const Cardinal p = t->AjouterFils(0, 3, Noeud(u"p"));
    const Cardinal x = t->AjouterFils(p, 3, Noeud(u"x"));
    const Cardinal y = t->AjouterFils(p, 0, Noeud(u"y"));
    const Cardinal z = t->AjouterFils(p, 1, Noeud(u"z"));
    EXPECT_EQ((std::vector<Cardinal>{x, y, z}), t->GetNumerosFils(p, true, false));
    EXPECT_EQ((std::vector<Cardinal>{p, x, y, z}), OrdreArbre(*t));
    // p keeps its place as the first node under the root; the three additions under it did not
    // disturb its own level.
    EXPECT_EQ(0, t->GetPositionFils(p));
}

// The lock is a single flag, not a nesting count: a second DebutMiseAJour answers false, and one
// FinMiseAJour frees it whatever was refused in between. Callers must therefore call FinMiseAJour
// only when their own DebutMiseAJour answered true, or they would end somebody else's lock.
TEST(TTableAffTreeList, VerrouDeMiseAJour) {
    auto t = CreerArbre();
    int rafraichissements = 0;
    t->FRafraichissement = [&] { ++rafraichissements; };
    const Cardinal a = t->AjouterFils(0, 3, Noeud(u"a"));
    ASSERT_TRUE(t->DebutMiseAJour());
    EXPECT_TRUE(t->EstEnMiseAJour());
    EXPECT_FALSE(t->DebutMiseAJour());
    // Place 2 puts b ahead of a, so the order after the release, b, b1, a, differs from the order
    // of creation and proves that the renumbering ran.
    const Cardinal b = t->AjouterFils(0, 2, Noeud(u"b"));
    const Cardinal b1 = t->AjouterFils(b, 3, Noeud(u"b1"));
    t->DeployerNoeud(b, false);
    EXPECT_EQ(1, rafraichissements);
    // No line moves while the lock is held: the new nodes are neither numbered nor shown.
    EXPECT_EQ((std::vector<Cardinal>{a}), Lignes(*t));
    TypeTreeNode n;
    t->LireNoeud(b1, n);
    // 0 means not yet numbered, as places given by the renumbering start at 1.
    EXPECT_EQ(0, n.ChampTri);
    EXPECT_TRUE(t->FinMiseAJour());
    EXPECT_FALSE(t->EstEnMiseAJour());
    EXPECT_FALSE(t->FinMiseAJour());
    // Two additions and one expansion under the lock cost a single refresh, paid by the first
    // FinMiseAJour; the refused second call adds none.
    EXPECT_EQ(2, rafraichissements);
    EXPECT_EQ((std::vector<Cardinal>{b, b1, a}), Lignes(*t));
}

// a(a1(a11), a2), b(b1)
struct TArbreEssai {
    // The member initialiser creates the table before the constructor body runs, so the additions
    // below can use it at once.
    TRefArbre T = CreerArbre();
    Cardinal a, a1, a11, a2, b, b1;
    TArbreEssai() {
        a = T->AjouterFils(0, 3, Noeud(u"a"));
        a1 = T->AjouterFils(a, 3, Noeud(u"a1"));
        a11 = T->AjouterFils(a1, 3, Noeud(u"a11"));
        a2 = T->AjouterFils(a, 3, Noeud(u"a2"));
        b = T->AjouterFils(0, 3, Noeud(u"b"));
        b1 = T->AjouterFils(b, 3, Noeud(u"b1"));
        // New nodes start collapsed. Expanding with true also reaches a1, so all six nodes are
        // lines and tests can compare the shown order with the tree order.
        T->DeployerNoeud(a, true);
        T->DeployerNoeud(b, true);
    }
};

TEST(TTableAffTreeList, DeplacementsEtRenumerotation) {
    TArbreEssai e;
    auto& t = *e.T;
    EXPECT_EQ((std::vector<Cardinal>{e.a, e.a1, e.a11, e.a2, e.b, e.b1}), Lignes(t));
    // Same parent: the node takes the target's place, whatever the kind.
    EXPECT_TRUE(t.DeplacerNoeud(e.a1, e.a2, dkUp));
    // Going strictly above a2 would have left a1 where it was; taking a2's place gives a2, a1. The
    // next move, onto a2 again with dkBottom, brings a1 back to the first place.
    EXPECT_EQ((std::vector<Cardinal>{e.a2, e.a1}), t.GetNumerosFils(e.a, true, false));
    EXPECT_TRUE(t.DeplacerNoeud(e.a1, e.a2, dkBottom));
    EXPECT_EQ((std::vector<Cardinal>{e.a1, e.a2}), t.GetNumerosFils(e.a, true, false));
    // Beside a node of another parent: depth and line order follow.
    EXPECT_TRUE(t.DeplacerNoeud(e.a1, e.b1, dkBottom));
    TypeTreeNode n;
    t.LireNoeud(e.a11, n);
    // a1 goes from under a to under b, both at level 1, so a11 keeps Level 3 while its line passes
    // from third to last.
    EXPECT_EQ(3, n.Level);
    t.LireNoeud(e.a1, n);
    EXPECT_EQ(e.b, n.NumeroPere);
    EXPECT_EQ((std::vector<Cardinal>{e.a, e.a2, e.b, e.b1, e.a1, e.a11}), Lignes(t));
    // Inside, first when the target asks for it; the target is expanded.
    t.ReplierNoeud(e.a, false);
    // Read after the collapse, because the whole node is written back below, expanded state and
    // children list included; an older copy would bring old values with it.
    t.LireNoeud(e.a, n);
    n.IndexDropIn = idiInsertFirst;
    t.ModifierNoeud(e.a, n);
    EXPECT_TRUE(t.DeplacerNoeud(e.b1, e.a, dkInside));
    // a was collapsed before the move, yet b1 and a2 are lines now: dropping inside expanded it.
    // b1 comes before a2 because of idiInsertFirst.
    EXPECT_EQ((std::vector<Cardinal>{e.a, e.b1, e.a2, e.b, e.a1, e.a11}), Lignes(t));
    EXPECT_EQ(0, t.GetPositionFils(e.b1));
    // Up and down among siblings.
    EXPECT_TRUE(t.DeplacerParmiFreres(e.b1, 1));
    EXPECT_FALSE(t.DeplacerParmiFreres(e.b1, 1));
    // Both start at the opposite of what is expected, so the checks pass only if GetEtatFleches
    // writes the two of them.
    bool bas = true, haut = false;
    t.GetEtatFleches(e.b1, bas, haut);
    EXPECT_FALSE(bas);
    EXPECT_TRUE(haut);
    // A node moves with its subtree: b passes above a and takes a1 and a11 along.
    EXPECT_TRUE(t.DeplacerParmiFreres(e.b, -1));
    EXPECT_EQ((std::vector<Cardinal>{e.b, e.a1, e.a11, e.a, e.a2, e.b1}), Lignes(t));
}

// Expanding or collapsing the whole tree pays one update, not one per node, and leaves the
// lock as it found it.
TEST(TTableAffTreeList, DeployerToutUneSeuleMiseAJour) {
    TArbreEssai e;
    auto& t = *e.T;
    int rafraichissements = 0;
    // Installed after the tree is built, so the additions and expansions of the constructor are
    // not counted.
    t.FRafraichissement = [&] { ++rafraichissements; };
    // A subtree, the same.
    t.ReplierNoeud(e.a, true);
    EXPECT_EQ(1, rafraichissements);
    EXPECT_EQ((std::vector<Cardinal>{e.a, e.b, e.b1}), Lignes(t));
    // The recursive collapse above also closed a1. Expanding a alone therefore shows a1 without
    // a11, and it takes the recursive expansion further down to bring a11 back.
    t.DeployerNoeud(e.a, false);
    EXPECT_EQ(2, rafraichissements);
    EXPECT_EQ((std::vector<Cardinal>{e.a, e.a1, e.a2, e.b, e.b1}), Lignes(t));
    t.DeployerNoeud(e.a, true);
    EXPECT_EQ(3, rafraichissements);
    EXPECT_EQ((std::vector<Cardinal>{e.a, e.a1, e.a11, e.a2, e.b, e.b1}), Lignes(t));

    rafraichissements = 0;
    std::vector<Cardinal> sortie;
    EXPECT_TRUE(t.DeployerTout(false, nullptr, sortie));
    EXPECT_EQ(1, rafraichissements);
    EXPECT_FALSE(t.EstEnMiseAJour());
    EXPECT_EQ((std::vector<Cardinal>{e.a, e.b}), Lignes(t));

    // Inside the caller's lock: nothing moves and the lock stays the caller's.
    ASSERT_TRUE(t.DebutMiseAJour());
    t.DeployerTout(true, nullptr, sortie);
    EXPECT_TRUE(t.EstEnMiseAJour());
    EXPECT_EQ(1, rafraichissements);
    // The nodes are already expanded, but the lines are still those of the last update; they catch
    // up when the caller ends its own lock.
    EXPECT_EQ((std::vector<Cardinal>{e.a, e.b}), Lignes(t));
    EXPECT_TRUE(t.FinMiseAJour());
    EXPECT_EQ(2, rafraichissements);
    EXPECT_EQ((std::vector<Cardinal>{e.a, e.a1, e.a11, e.a2, e.b, e.b1}), Lignes(t));

    // Children loaded by the expand handler during the pass are numbered and shown at its end.
    t.DeployerTout(false, nullptr, sortie);
    TypeTreeNode c = Noeud(u"c");
    // Announces children that are not loaded, so that expanding c depends on the handler below to
    // supply them.
    c.HasChildren = true;
    const Cardinal nc = t.AjouterFils(0, 3, c);
    Cardinal charge = 0;
    t.FSurAvantDeploiement = [&](TObject*, Cardinal ANumero, const TypeTreeNode&, bool&) {
        // The test on charge loads the child once; without it, another call for nc would add a
        // second c1 and the expected lines would no longer match.
        if (ANumero == nc && charge == 0) charge = t.AjouterFils(nc, 3, Noeud(u"c1"));
    };
    rafraichissements = 0;
    t.DeployerTout(true, nullptr, sortie);
    EXPECT_EQ(1, rafraichissements);
    ASSERT_NE(0u, charge);
    TypeTreeNode n;
    t.LireNoeud(charge, n);
    // c is seventh, after a, a1, a11, a2, b and b1, so its loaded child is eighth, at level 2.
    EXPECT_EQ(8, n.ChampTri);
    EXPECT_EQ(2, n.Level);
    EXPECT_EQ((std::vector<Cardinal>{e.a, e.a1, e.a11, e.a2, e.b, e.b1, nc, charge}), Lignes(t));
    EXPECT_TRUE(t.EstToutDeploye());

    // A handler that raises: the pass stops, the lock is free again and what changed shows.
    t.FSurAvantRepli = [&](TObject*, Cardinal ANumero, const TypeTreeNode&, bool&) {
        // Raised for b and not for a, so that the pass has already collapsed a when it stops.
        if (ANumero == e.b) throw Exception(u"refus");
    };
    EXPECT_THROW(t.DeployerTout(false, nullptr, sortie), Exception);
    EXPECT_FALSE(t.EstEnMiseAJour());
    t.LireNoeud(e.a, n);
    EXPECT_FALSE(n.EstDeploye);
    // With a collapsed, the line after it is b instead of a1: the lines were recomputed although
    // the pass ended in an exception.
    EXPECT_EQ(e.b, Lignes(t)[1]);
}

// The renumbering rewrites a node whose place or depth was written wrong, and only then.
TEST(TTableAffTreeList, RenumerotationCorrigeLesNoeuds) {
    TArbreEssai e;
    auto& t = *e.T;
    TypeTreeNode n;
    struct TCas {
        int32_t ChampTri, Level;
    };
    // The right values for a11 are place 3 and level 3. The cases spoil the place alone, the level
    // alone, then both, so a renumbering that compared just one of the two would fail here.
    for (const TCas cas : {TCas{40, 3}, TCas{3, 7}, TCas{0, 0}}) {
        t.LireNoeud(e.a11, n);
        n.ChampTri = cas.ChampTri;
        n.Level = cas.Level;
        t.ModifierNoeud(e.a11, n);
        // ModifierNoeud has stored the wrong values as given; this order update is the step that
        // must put them right.
        t.MettreAJour(TTableAffTreeList::cMajOrdre);
        t.LireNoeud(e.a11, n);
        EXPECT_EQ(3, n.ChampTri);
        EXPECT_EQ(3, n.Level);
        EXPECT_EQ((std::vector<Cardinal>{e.a, e.a1, e.a11, e.a2, e.b, e.b1}), OrdreArbre(t));
    }
}

TEST(TTableAffTreeList, DeplacementDansSonSousArbreRefuse) {
    struct TCas {
        const char* Nom;
        // Pointers to members, because each case builds its own tree: the node numbers do not
        // exist yet when this table is written.
        Cardinal TArbreEssai::*Noeud;
        Cardinal TArbreEssai::*Cible;
        TypeDropKind Genre;
    };
    // Going beside a node means joining its parent's children. The parent of a11 is a1, so putting
    // a1 above a11 would make a1 its own child, and the subtree would be cut off from the root.
    const TCas cas[] = {
        {"sur lui-même, dedans", &TArbreEssai::a, &TArbreEssai::a, dkInside},
        {"sur lui-même, au-dessus", &TArbreEssai::a1, &TArbreEssai::a1, dkUp},
        {"dans son fils", &TArbreEssai::a, &TArbreEssai::a1, dkInside},
        {"dans son petit-fils", &TArbreEssai::a, &TArbreEssai::a11, dkInside},
        {"à côté de son petit-fils", &TArbreEssai::a, &TArbreEssai::a11, dkBottom},
        {"à côté de son fils", &TArbreEssai::a1, &TArbreEssai::a11, dkUp},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TArbreEssai e;
        // Lines and children are both kept, since a move that detached the node before refusing
        // could leave one of them right and the other changed.
        const auto avant = Lignes(*e.T);
        const auto filsA = e.T->GetNumerosFils(e.a, true, false);
        EXPECT_FALSE(e.T->DeplacerNoeud(e.*c.Noeud, e.*c.Cible, c.Genre));
        EXPECT_EQ(avant, Lignes(*e.T));
        EXPECT_EQ(filsA, e.T->GetNumerosFils(e.a, true, false));
        // Depth 2 means a still hangs directly from the root.
        EXPECT_EQ(2, e.T->GetProfondeur(e.a));
    }
    TArbreEssai e;
    // An unknown number is refused on either side, as target or as moved node.
    EXPECT_FALSE(e.T->DeplacerNoeud(e.a, 999, dkInside));
    EXPECT_FALSE(e.T->DeplacerNoeud(999, e.a, dkInside));
}

// By CustomSortIndex the order is n[4] with 0, then n[1] and n[3] with 1, then n[0], n[2] and n[5]
// with 2. Equal indexes keep their order of insertion, which an unstable sort would not guarantee.
TEST(TTableAffTreeList, TriDesFilsStable) {
    auto t = CreerArbre();
    std::vector<Cardinal> n;
    const int32_t index[] = {2, 1, 2, 1, 0, 2};
    for (const int32_t i : index) {
        TypeTreeNode x = Noeud(u"x");
        x.CustomSortIndex = i;
        n.push_back(t->AjouterFils(0, 3, x));
    }
    t->TrierFils(0, true);
    EXPECT_EQ((std::vector<Cardinal>{n[4], n[1], n[3], n[0], n[2], n[5]}), Lignes(*t));
}

TEST(TTableAffTreeList, CycleEtArbreProfond) {
    // A cycle written through ModifierNoeud ends the table's walks instead of looping; the
    // visibility computation names it.
    auto t = CreerArbre();
    const Cardinal a = t->AjouterFils(0, 3, Noeud(u"a"));
    const Cardinal b = t->AjouterFils(a, 3, Noeud(u"b"));
    TypeTreeNode n;
    t->LireNoeud(b, n);
    // Closes the loop downwards: a holds b and b now holds a. The order update must list each of
    // them once and stop.
    n.NumerosFils = {a};
    t->ModifierNoeud(b, n);
    t->MettreAJour(TTableAffTreeList::cMajOrdre);
    EXPECT_EQ((std::vector<Cardinal>{a, b}), OrdreArbre(*t));
    t->LireNoeud(a, n);
    // Closes the loop upwards as well, so climbing from either node never reaches the root. This
    // is what the depth and subtree questions below have to survive.
    n.NumeroPere = b;
    t->ModifierNoeud(a, n);
    EXPECT_EQ(3, t->GetProfondeur(b));
    // With parents running both ways, each node lies in the other's subtree, which is also why the
    // move that follows is refused.
    EXPECT_TRUE(t->EstDansSousArbre(b, a));
    EXPECT_TRUE(t->EstDansSousArbre(a, b));
    EXPECT_FALSE(t->DeplacerNoeud(a, b, dkInside));
    EXPECT_THROW(t->MettreAJour(TTableAffTreeList::cMajTout), Exception);
    // Getting the lock shows that the exception above did not leave it held. It also holds back
    // updates while the looping nodes are removed; deleting a takes b with it, so none remains.
    EXPECT_TRUE(t->DebutMiseAJour());
    t->SupprimerNoeuds({a});
    EXPECT_EQ(0, t->GetNombreNoeuds());

    // A deep chain: no recursion in the walks.
    auto p = CreerArbre();
    // Without the lock every addition would update the tree, and the cost would grow with the
    // square of the chain's length.
    ASSERT_TRUE(p->DebutMiseAJour());
    Cardinal dernier = 0;
    for (int i = 0; i < 20000; ++i)
        dernier = p->AjouterFils(dernier, 3, Noeud(u"n"));
    p->FinMiseAJour();
    // One more than the 20000 levels, since the depth includes the root.
    EXPECT_EQ(20001, p->GetProfondeur(dernier));
    EXPECT_EQ(20000, p->GetNiveauMax());
    EXPECT_EQ(dernier, p->GetDernierNoeud());
    // Under the lock: one visibility computation rather than one per node.
    ASSERT_TRUE(p->DebutMiseAJour());
    p->DeployerNoeud(p->GetPremierNoeud(), true);
    p->FinMiseAJour();
    EXPECT_EQ(20000, p->GetNombreLignes());
    // The first node is the ancestor of all the others, so this one deletion must walk down the
    // full 20000 levels.
    p->SupprimerNoeuds({p->GetPremierNoeud()});
    EXPECT_EQ(0, p->GetNombreNoeuds());
}

TEST(TTableAffTreeList, DeploiementEtSuppression) {
    auto t = CreerArbre();
    std::vector<std::string> appels;
    TypeTreeNode pere = Noeud(u"p");
    pere.HasChildren = true;
    const Cardinal p = t->AjouterFils(0, 3, pere);
    // The lone 0 stands in for children that are announced but not loaded; callers must not take
    // it for a node number.
    EXPECT_EQ((std::vector<Cardinal>{0}), t->GetNumerosFils(p, true, false));
    EXPECT_TRUE(t->ExisteFils(p));
    // Without a handler loading children, the expand is refused.
    t->FSurAvantDeploiement = [&](TObject*, Cardinal, const TypeTreeNode&, bool&) {
        appels.push_back("déploiement");
    };
    std::vector<Cardinal> sortie;
    // The handler was called but p still has no child, so there is nothing to expand and the
    // answer is false.
    EXPECT_FALSE(t->Deployer(p, true, nullptr, sortie));
    Cardinal enfant = 0;
    t->FSurAvantDeploiement = [&](TObject*, Cardinal ANumero, const TypeTreeNode&, bool&) {
        appels.push_back("chargement");
        // Adding to the tree from inside the handler is allowed, and the child it adds is what
        // makes this second attempt succeed.
        enfant = t->AjouterFils(ANumero, 3, Noeud(u"e"));
    };
    EXPECT_TRUE(t->Deployer(p, true, nullptr, sortie));
    EXPECT_EQ((std::vector<Cardinal>{p, enfant}), Lignes(*t));
    // Already expanded: the collapse handler is asked, whatever is wanted.
    t->FSurAvantRepli = [&](TObject*, Cardinal, const TypeTreeNode&, bool& AAccepte) {
        appels.push_back("repli");
        AAccepte = false;
    };
    // p is open although true is passed again, so the call goes to the collapse handler, whose
    // refusal becomes the answer.
    EXPECT_FALSE(t->Deployer(p, true, nullptr, sortie));
    EXPECT_EQ((std::vector<std::string>{"déploiement", "chargement", "repli"}), appels);

    // Deletion: refused, then accepted with the subtree; the parent that lost its last child
    // collapses when its handler agrees.
    std::vector<Cardinal> demandes;
    bool accepter = false;
    t->FSurAvantSuppression = [&](TObject*, const std::vector<Cardinal>& N, bool& AAccepte) {
        demandes = N;
        AAccepte = accepter;
    };
    const Cardinal e1 = t->AjouterFils(enfant, 3, Noeud(u"e1"));
    t->SupprimerNoeuds({enfant});
    // The handler receives the full set to delete, e1 included, and not just the number that was
    // passed in.
    EXPECT_EQ((std::vector<Cardinal>{enfant, e1}), demandes);
    // A refusal keeps everything: p, enfant and e1.
    EXPECT_EQ(3, t->GetNombreNoeuds());
    accepter = true;
    t->SupprimerNoeuds({enfant});
    EXPECT_EQ(1, t->GetNombreNoeuds());
    TypeTreeNode n;
    t->LireNoeud(p, n);
    EXPECT_TRUE(n.NumerosFils.empty());
    EXPECT_FALSE(n.EstDeploye);
    EXPECT_EQ((std::vector<Cardinal>{p}), Lignes(*t));
    t->Vider();
    EXPECT_TRUE(t->GetRacine().NumerosFils.empty());
    // The root must stay expanded after Vider, or nodes added later at the top would not be shown.
    EXPECT_TRUE(t->GetRacine().EstDeploye);
}

TEST(TTableAffTreeList, ReglesDeCoche) {
    // Each case: nodes (parent as index in the list, -1 for the root), one check, then every
    // node's Checked and Enabled.
    struct TDef {
        // The parent must come earlier in the list, since its number is looked up while the nodes
        // are being added one by one.
        int Pere;
        TypeNodeCheck Type;
        bool Coche;
        TypeChildCheckCtrls Ctrls;
        // Nodes with the same number form a group; in the group case the third node has -1 and
        // stays out of the rule.
        int32_t Groupe;
        bool Verrou;
    };
    const TypeChildCheckCtrls aucun{};
    const TypeChildCheckCtrls lien{ccCheckedLink};
    const TypeChildCheckCtrls cascade{ccDisableCascade};
    struct TCas {
        const char* Nom;
        std::vector<TDef> Noeuds;
        int Cible;
        bool Coche;
        TypeCheckContext Contexte;
        std::vector<bool> Coches;
        std::vector<bool> Actifs;
    };
    // Coches and Actifs follow the order of Noeuds. In the linked case, checking node 2 checks its
    // parent 1 and then 0, while its sibling 3 stays unchecked. In the second radio case,
    // unchecking node 1 checks node 0, so the fallback is the first radio and not the one acted
    // on.
    const TCas cas[] = {
        {"décocher la seule radio cochée la recoche",
         {{-1, ncRadio, true, aucun, -1, false}, {-1, ncRadio, false, aucun, -1, false}},
         0,
         false,
         ccUserAction,
         {true, false},
         {true, true}},
        {"décocher une radio non cochée coche la première",
         {{-1, ncRadio, false, aucun, -1, false}, {-1, ncRadio, false, aucun, -1, false}},
         1,
         false,
         ccUserAction,
         {true, false},
         {true, true}},
        {"cocher une radio décoche les autres",
         {{-1, ncRadio, true, aucun, -1, false},
          {-1, ncRadio, false, aucun, -1, false},
          {-1, ncRadio, true, aucun, -1, false}},
         1,
         true,
         ccUserAction,
         {false, true, false},
         {true, true, true}},
        {"cocher un fils coche tous les ancêtres liés",
         {{-1, ncCheck, false, lien, -1, false},
          {0, ncCheck, false, lien, -1, false},
          {1, ncCheck, false, aucun, -1, false},
          {1, ncCheck, false, aucun, -1, false}},
         2,
         true,
         ccUserAction,
         {true, true, true, false},
         {true, true, true, true}},
        {"décocher le dernier fils coché décoche les ancêtres",
         {{-1, ncCheck, true, lien, -1, false},
          {0, ncCheck, true, lien, -1, false},
          {1, ncCheck, true, aucun, -1, false},
          {1, ncCheck, false, aucun, -1, false}},
         2,
         false,
         ccUserAction,
         {false, false, false, false},
         {true, true, true, true}},
        {"un père lié coché par l'utilisateur coche ses fils non verrouillés",
         {{-1, ncCheck, false, lien, -1, false},
          {0, ncCheck, false, aucun, -1, false},
          {0, ncCheck, false, aucun, -1, true}},
         0,
         true,
         ccUserAction,
         {true, true, false},
         {true, true, true}},
        {"par contrainte, les fils ne suivent pas",
         {{-1, ncCheck, false, lien, -1, false}, {0, ncCheck, false, aucun, -1, false}},
         0,
         true,
         ccConstraints,
         {true, false},
         {true, true}},
        {"décocher le seul coché d'un groupe coche le premier du groupe",
         {{-1, ncCheck, false, aucun, 3, false},
          {-1, ncCheck, true, aucun, 3, false},
          {-1, ncCheck, false, aucun, -1, false}},
         1,
         false,
         ccUserAction,
         {true, false, false},
         {true, true, true}},
        {"un noeud verrouillé ne change pas",
         {{-1, ncCheck, false, aucun, -1, true}},
         0,
         true,
         ccUserAction,
         {false},
         {true}},
        {"un noeud sans case ne change pas",
         {{-1, ncNone, false, aucun, -1, false}},
         0,
         true,
         ccUserAction,
         {false},
         {true}},
        {"décocher un père en cascade désactive ses descendants",
         {{-1, ncCheck, true, cascade, -1, false},
          {0, ncNone, false, aucun, -1, false},
          {1, ncNone, false, aucun, -1, false}},
         0,
         false,
         ccUserAction,
         {false, false, false},
         {true, false, false}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        auto t = CreerArbre();
        std::vector<Cardinal> n;
        for (const TDef& d : c.Noeuds) {
            TypeTreeNode x = Noeud(u"n");
            x.SetCheckOpts(d.Coche, d.Type, d.Ctrls, d.Groupe);
            x.LockEnableCheck = d.Verrou;
            n.push_back(t->AjouterFils(d.Pere < 0 ? 0 : n[size_t(d.Pere)], 3, x));
        }
        std::vector<Cardinal> signales;
        // Installed once the nodes are in place, so signales holds nothing but the effects of the
        // CocherNoeud call below.
        t->FSurCocheModifiee = [&](TObject*, Cardinal ANumero, const TypeTreeNode&,
                                   TypeCheckContext) { signales.push_back(ANumero); };
        t->CocherNoeud(n[size_t(c.Cible)], c.Coche, c.Contexte);
        std::vector<bool> coches, actifs;
        TypeTreeNode x;
        for (const Cardinal k : n) {
            t->LireNoeud(k, x);
            coches.push_back(x.Checked);
            actifs.push_back(x.Enabled);
        }
        EXPECT_EQ(c.Coches, coches);
        EXPECT_EQ(c.Actifs, actifs);
        const TDef& cible = c.Noeuds[size_t(c.Cible)];
        // The signal is missing exactly when the target has no box or is locked. Unchecking the
        // only checked radio ends in the state it started from and still signals.
        EXPECT_EQ(cible.Type == ncNone || cible.Verrou, signales.empty());
    }
}

TEST(TTableAffTreeList, AjoutSousUnPereDecocheEnCascade) {
    auto t = CreerArbre();
    TypeTreeNode p = Noeud(u"p");
    p.SetCheckOpts(false, ncCheck, TypeChildCheckCtrls{ccDisableCascade}, -1);
    const Cardinal pere = t->AjouterFils(0, 3, p);
    // The state is settled when the node is added: Noeud does not ask for a disabled node, the
    // unchecked cascading parent does.
    const Cardinal fils = t->AjouterFils(pere, 3, Noeud(u"f"));
    TypeTreeNode n;
    t->LireNoeud(fils, n);
    EXPECT_FALSE(n.Enabled);
    // A sibling under an unchecked parent with a check box is disabled, cascade or not.
    TypeTreeNode q = Noeud(u"q");
    q.SetCheckOpts(false, ncCheck, TypeChildCheckCtrls{}, -1);
    const Cardinal autre = t->AjouterFils(0, 3, q);
    // Without ccDisableCascade, AjouterFils leaves the child enabled; its sibling f2, added
    // through AjouterFrere, comes out disabled under the same parent.
    const Cardinal f1 = t->AjouterFils(autre, 3, Noeud(u"f1"));
    const Cardinal f2 = t->AjouterFrere(f1, 3, Noeud(u"f2"));
    t->LireNoeud(f1, n);
    EXPECT_TRUE(n.Enabled);
    t->LireNoeud(f2, n);
    EXPECT_FALSE(n.Enabled);
    // The cascade works both ways: checking the parent enables the child again.
    t->CocherNoeud(pere, true, ccUserAction);
    t->LireNoeud(fils, n);
    EXPECT_TRUE(n.Enabled);
}

TEST(TTableAffTreeList, LeGrilleLitLArbreParSonInterfaceur) {
    TArbreEssai e;
    auto& t = *e.T;
    t.ReplierNoeud(e.a, true);
    t.ReplierNoeud(e.b, false);
    IInterfaceurListe* i = t.Interfaceur();
    ASSERT_NE(nullptr, i);
    EXPECT_TRUE(i->EstArbre());
    EXPECT_EQ(t.GetIndexAffichage(), i->GetIndexAffichage());
    // The children are listed although a is collapsed and neither of them is a line.
    EXPECT_EQ((std::vector<Cardinal>{e.a1, e.a2}), i->GetNumerosFils(e.a, false, true));
    EXPECT_EQ(e.a1, i->GetNumeroPere(e.a11));
    EXPECT_FALSE(i->EstToutDeploye());
    std::vector<Cardinal> sortie;
    // Expanding through the interface acts on the table itself, as the checks made on t just below
    // confirm.
    EXPECT_TRUE(i->DeployerTout(true, nullptr, sortie));
    EXPECT_TRUE(t.EstToutDeploye());
    EXPECT_EQ((std::vector<Cardinal>{e.a, e.a1, e.a11, e.a2, e.b, e.b1}), Lignes(t));
    EXPECT_TRUE(i->Deployer(e.a1, false, nullptr, sortie));
    EXPECT_EQ((std::vector<Cardinal>{e.a, e.a1, e.a2, e.b, e.b1}), Lignes(t));
    TypeInfoCumul info;
    // a11 is answered although a1 was just collapsed and it is no longer a line. FLevel is its
    // level, 3, and FLevelMax is one more than the deepest level.
    ASSERT_TRUE(i->GetInfoCumul(e.a11, info));
    EXPECT_EQ(3, info.FLevel);
    EXPECT_EQ(4, info.FLevelMax);
    EXPECT_FALSE(i->GetInfoCumul(999, info));
    void* arbre = nullptr;
    ASSERT_TRUE(Supports(static_cast<ITableAff<TypeTreeNode>*>(&t), ITreeTabAffList::IID, &arbre));
    // The cast matters: with several base interfaces the ITreeTabAffList part may sit at another
    // address than the table, and arbre points to that part.
    EXPECT_EQ(static_cast<ITreeTabAffList*>(&t), arbre);
    // Gives back the reference that Supports took. A void pointer must be cast to the very
    // interface that was asked for before it is used.
    static_cast<ITreeTabAffList*>(arbre)->_Release();
}

} // namespace
