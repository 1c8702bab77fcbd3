/*
 * Tests an ordered set of Cardinal values held in a B-tree whose values all sit in chained leaves,
 * with order numbers and nested transactions. Small tests pin down single behaviours; longer ones
 * replay the same changes on a std::set or a sorted vector and compare the two. VerifierArbre
 * checks the structure after changes: VerifierNoeud descends from the root and files the nodes by
 * depth, then the sideways links are compared with that list. VerifierRangs checks order numbers
 * in both directions.
 */
#include "foundation/containers/BTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <random>
#include <set>
#include <vector>

namespace {

// Checks every structural invariant; returns the number of values below the node.
void VerifierNoeud(const Node* n, const TreeParams& p, bool racine, const Node* parent,
                   std::vector<std::vector<const Node*>>& niveaux, size_t profondeur) {
    ASSERT_EQ(n->pParent, parent);
    // The root is exempt from the minimum: in an empty set it is a leaf without keys.
    if (!racine) {
        ASSERT_GE(n->keysCount, p.minkeys);
    }
    ASSERT_LE(n->keysCount, p.maxkeys);
    // Children are visited from left to right, so each level's list ends up in tree order, which
    // the link checks in VerifierArbre rely on.
    if (niveaux.size() <= profondeur) niveaux.resize(profondeur + 1);
    niveaux[profondeur].push_back(n);
    const Cardinal* k = n->keys();
    // Keys are compared as plain unsigned numbers, so this check does not suit a tree with a
    // descending comparer.
    for (Integer i = 1; i < n->keysCount; ++i)
        ASSERT_LT(k[i - 1], k[i]);
    if (n->isLeaf()) {
        ASSERT_EQ(n->childSizes, nullptr);
        ASSERT_EQ(n->size, n->keysCount);
        return;
    }
    Integer taille = 0;
    // A node with keysCount keys has one child more, hence the inclusive bound.
    for (Integer i = 0; i <= n->keysCount; ++i) {
        const Node* c = n->children[i];
        VerifierNoeud(c, p, false, n, niveaux, profondeur + 1);
        // A failed ASSERT leaves just the function it stands in, so the failure has to be tested
        // here to stop the descent.
        if (::testing::Test::HasFatalFailure()) return;
        taille += c->size;
        ASSERT_EQ(n->childSizes[i], c->size); // the parent's copy of the child's size
        // The first child has no separator to its left.
        if (i > 0) {
            ASSERT_EQ(k[i - 1], c->GetMin()); // separator = min of the next child
        }
    }
    ASSERT_EQ(n->size, taille);
}

void VerifierArbre(const BTreeSet& s) {
    std::vector<std::vector<const Node*>> niveaux;
    VerifierNoeud(s.Racine(), s.Params(), true, nullptr, niveaux, 0);
    if (::testing::Test::HasFatalFailure()) return;
    // Every level is one doubly linked chain, in tree order, leaves all at one depth.
    for (const auto& niveau : niveaux) {
        ASSERT_EQ(niveau.front()->pLeft, nullptr);
        ASSERT_EQ(niveau.back()->pRight, nullptr);
        for (size_t i = 1; i < niveau.size(); ++i) {
            ASSERT_EQ(niveau[i - 1]->pRight, niveau[i]);
            ASSERT_EQ(niveau[i]->pLeft, niveau[i - 1]);
        }
    }
    // Together with the loop below, this puts the inner nodes on the upper levels and the leaves
    // on the last one.
    for (size_t d = 0; d + 1 < niveaux.size(); ++d)
        for (const Node* n : niveaux[d])
            ASSERT_FALSE(n->isLeaf());
    for (const Node* n : niveaux.back())
        ASSERT_TRUE(n->isLeaf());
}

std::vector<Cardinal> Valeurs(const std::set<Cardinal>& m) {
    return std::vector<Cardinal>(m.begin(), m.end());
}

// Walks the leaf chain with LeafNodeRef.Next.
std::vector<Cardinal> ParChaine(const BTreeSet& s) {
    std::vector<Cardinal> r;
    LeafNodeRef ref = s.FindNThElementNodeRef(1);
    // An empty set has no first value, and reading the position would add a false 0.
    if (!ref.found) return r;
    do
        r.push_back(ref.Value());
    while (ref.Next());
    return r;
}

TEST(BTreeSet, EnsembleVide) {
    BTreeSet s;
    EXPECT_EQ(s.Count(), 0);
    // 0 is also the answer for a rank that does not exist. Where 0 may be a stored value, the
    // found flag of a position tells the two apart.
    EXPECT_EQ(s.FindNThElement(1), 0u);
    EXPECT_EQ(s.FindNThElement(0), 0u);
    const LeafNodeRef ref = s.FindNodeRef(5);
    // Even an empty set has a root, and the place for a value to insert is index 0 in it.
    EXPECT_EQ(ref.node, s.Racine());
    EXPECT_EQ(ref.index, 0);
    EXPECT_FALSE(ref.found);
    EXPECT_TRUE(ref.IsMaxElem());
    EXPECT_FALSE(ref.IsValid());
    EXPECT_EQ(ref.Value(), 0u);
    EXPECT_FALSE(s.Remove(5));
    EXPECT_TRUE(s.GetItems().empty());
    s.Clear();
    EXPECT_EQ(s.Count(), 0);
}

TEST(BTreeSet, SeparationDeLaRacineAuDegre32) {
    BTreeSet s(32);
    // At degree 32 a leaf holds up to 63 values, so the 64th, 640, splits the root into two leaves
    // of 32: 10 to 320 on the left, 330 to 640 on the right.
    for (Cardinal v = 1; v <= 63; ++v)
        s.Add(v * 10);
    EXPECT_TRUE(s.Racine()->isLeaf());
    s.Add(640);
    const Node* r = s.Racine();
    ASSERT_FALSE(r->isLeaf());
    EXPECT_EQ(r->keysCount, 1);
    EXPECT_EQ(r->keys()[0], 330u); // the 33rd value
    EXPECT_EQ(r->children[0]->keysCount, 32);
    EXPECT_EQ(r->children[1]->keysCount, 32);
    EXPECT_EQ(r->size, 64);
    VerifierArbre(s);
}

TEST(BTreeSet, RetraitDUnSeparateur) {
    BTreeSet s(3);
    for (Cardinal v = 1; v <= 200; ++v)
        s.Add(v);
    const Node* r = s.Racine();
    ASSERT_FALSE(r->isLeaf());
    // A separator copies the smallest value of the child to its right. Once that value is removed
    // the copy has to change too, or VerifierArbre finds a separator that differs from the child's
    // minimum. The value is read before the removal, which may change the nodes.
    const Cardinal separateur = r->keys()[0];
    EXPECT_TRUE(s.Remove(separateur));
    EXPECT_FALSE(s.Contains(separateur));
    EXPECT_TRUE(s.Contains(separateur + 1));
    EXPECT_EQ(s.Count(), 199);
    VerifierArbre(s);
}

TEST(BTreeSet, OrdreNonSigneEtComparateurPropre) {
    BTreeSet s;
    // Read as signed numbers, this value and 2147483648 would be negative and sort before 0.
    s.Add(4294967295u);
    s.Add(0);
    s.Add(2147483648u);
    EXPECT_EQ(s.GetItems(), std::vector<Cardinal>({0, 2147483648u, 4294967295u}));

    // Descending order through a comparer.
    const NodeComparer inverse{
        [](void*, Cardinal a, Cardinal b) -> Integer { return a < b ? 1 : (a > b ? -1 : 0); },
        nullptr};
    BTreeSet d(3, inverse);
    for (Cardinal v = 0; v < 100; ++v)
        d.Add(v);
    EXPECT_EQ(d.FindNThElement(1), 99u);
    // Here 0 is a stored value, the last one in descending order, not the answer for a missing
    // rank.
    EXPECT_EQ(d.FindNThElement(100), 0u);
    EXPECT_TRUE(d.Contains(42));
    // The values from 99 down to 43 come first, 57 of them, so 42 has order number 58.
    EXPECT_EQ(d.OrdreDe(d.FindNodeRef(42)), 58);
}

TEST(BTreeSet, PositionApresLeDernier) {
    BTreeSet s(3);
    for (Cardinal v = 0; v < 50; ++v)
        s.Add(v * 2);
    // Rank Count + 1 is accepted and gives the place just after the last value, where an append
    // would go.
    const LeafNodeRef fin = s.FindNThElementNodeRef(s.Count() + 1);
    EXPECT_FALSE(fin.found);
    EXPECT_TRUE(fin.IsMaxElem());
    EXPECT_EQ(fin.Value(), 0u);
    const LeafNodeRef dernier = s.FindNThElementNodeRef(s.Count());
    EXPECT_TRUE(dernier.found);
    EXPECT_EQ(dernier.Value(), 98u);
    // IsMaxElem is true for the place after the last value, not for the last value itself.
    EXPECT_FALSE(dernier.IsMaxElem());
    const LeafNodeRef avant = s.FindNThElementNodeRef(0);
    EXPECT_EQ(avant.index, -1);
    EXPECT_FALSE(avant.found);
    const LeafNodeRef fini = s.Racine()->FindLastRefForInsert();
    EXPECT_EQ(fini.node, fin.node);
    EXPECT_EQ(fini.index, fin.index);
    // Insertion places by order number.
    LeafNodeRef ins = s.Racine()->FindNThRefForInsert(51, true);
    EXPECT_EQ(ins.node, fin.node);
    EXPECT_EQ(ins.index, fin.index);
    ins = s.Racine()->FindNThRefForInsert(10, false);
    // The tenth even number counted from 0 is 9 × 2 = 18.
    EXPECT_EQ(ins.Value(), 18u);
    // A position past the keys of an inner leaf moves to the next leaf.
    LeafNodeRef milieu = s.FindNodeRef(s.FindNThElement(1));
    // Builds by hand a position one past the keys of the first leaf. NextRealRef turns it into
    // index 0 of the next leaf, whose order number is the first leaf's key count plus one.
    milieu.index = milieu.node->keysCount;
    ASSERT_TRUE(milieu.AfterLastElemFromInnerNode());
    milieu.NextRealRef();
    EXPECT_EQ(milieu.index, 0);
    EXPECT_EQ(s.OrdreDe(milieu), milieu.node->pLeft->keysCount + 1);
}

TEST(BTreeSet, AjoutPresentNeJournaliseRien) {
    BTreeSet s;
    s.Add(3);
    s.InitTrans();
    EXPECT_FALSE(s.Add(3));
    EXPECT_FALSE(s.Remove(4));
    // Neither call changed the set, so the open transaction has recorded no operation.
    EXPECT_EQ(s.Journal()->FOp, nullptr);
    s.Add(4);
    EXPECT_NE(s.Journal()->FOp, nullptr);
    s.Rollback();
    EXPECT_EQ(s.GetItems(), std::vector<Cardinal>({3}));
    // The journal exists while a transaction is open and is gone once the last one ends.
    EXPECT_EQ(s.Journal(), nullptr);
}

TEST(BTreeSet, ClearPuisRollbackRestaureTout) {
    BTreeSet s(3);
    for (Cardinal v = 0; v < 300; ++v)
        s.Add(v * 3);
    const auto avant = s.GetItems();
    s.InitTrans();
    for (Cardinal v = 0; v < 40; ++v)
        s.Add(v * 3 + 1);
    s.Remove(9);
    // Inside a transaction the cleared tree cannot simply be lost, since the rollback must give
    // its values back.
    s.Clear();
    EXPECT_EQ(s.Count(), 0);
    s.Add(5);
    s.Clear(); // a second clear releases the current tree
    s.Add(6);
    // Has to bring back the 300 values and also undo the 40 adds and the removal made before the
    // first Clear.
    s.Rollback();
    EXPECT_EQ(s.GetItems(), avant);
    VerifierArbre(s);
}

// An ascending run given at once: an empty tree is built with its leaves as full as the
// bounds allow (inserted one by one, they stay half full), a tree with values or in a
// transaction takes the run by appends; either way every invariant holds, and the tree
// changes as usual afterwards.
TEST(BTreeSet, AjoutALaFinRemplitLesNoeuds) {
    struct Cas {
        Integer degre;
        Cardinal nombre;
        bool dejaRempli;
        bool enTransaction;
    };
    // The counts sit on the edges of full nodes. At degree 32, 63 values fill one leaf, 64 need
    // two and 127 need three. 4033 is 64 × 63 + 1, so it needs 65 leaves, one more than a node
    // with 63 keys can have as children, and thus a third level.
    const Cas cas[] = {
        {32, 0, false, false},      {32, 1, false, false},   {32, 63, false, false},
        {32, 64, false, false},     {32, 127, false, false}, {32, 4033, false, false},
        {32, 200000, false, false}, {3, 6, false, false},    {3, 7, false, false},
        {3, 1000, false, false},    {4, 777, false, false},  {32, 5000, true, false},
        {3, 500, false, true},      {3, 500, true, true}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(::testing::Message() << "degré " << c.degre << ", " << c.nombre
                                          << (c.dejaRempli ? ", après d'autres" : "")
                                          << (c.enTransaction ? ", en transaction" : ""));
        BTreeSet s(c.degre);
        std::vector<Cardinal> attendu;
        if (c.dejaRempli)
            for (Cardinal v = 1; v <= 100; ++v) {
                s.Add(v);
                attendu.push_back(v);
            }
        const std::vector<Cardinal> avant = attendu;
        if (c.enTransaction) s.InitTrans();
        std::vector<Cardinal> suite;
        // The run starts above the values 1 to 100 added before, so it belongs at the end, and its
        // steps of 3 leave gaps for the later inserts.
        for (Cardinal i = 0; i < c.nombre; ++i)
            suite.push_back(1000 + 3 * i);
        s.AjouterALaFin(suite.data(), suite.size());
        attendu.insert(attendu.end(), suite.begin(), suite.end());
        ASSERT_EQ(s.GetItems(), attendu);
        ASSERT_EQ(ParChaine(s), attendu);
        VerifierArbre(s);
        ASSERT_FALSE(HasFatalFailure());
        // The step grows with the rank (1, 2, 3, 5, 7, 10, 14), so large sets are probed in few
        // steps.
        for (Integer r = 1; r <= s.Count(); r += 1 + r / 3)
            ASSERT_EQ(s.FindNThElement(r), attendu[size_t(r - 1)]);
        if (!c.dejaRempli && !c.enTransaction && c.nombre > 0) {
            // As few leaves as maxkeys values each allow.
            Integer feuilles = 0;
            for (const Node* f = s.FindNThElementNodeRef(1).node; f != nullptr; f = f->pRight)
                ++feuilles;
            const Integer maxCles = s.Params().maxkeys;
            // Division rounded up: 127 values with 63 per leaf give (127 + 62) / 63 = 3 leaves.
            EXPECT_EQ(feuilles, (Integer(c.nombre) + maxCles - 1) / maxCles);
        }
        if (c.enTransaction) {
            s.Rollback();
            ASSERT_EQ(s.GetItems(), avant);
            VerifierArbre(s);
            // After the rollback the run is no longer in the set, so the changes below do not
            // apply.
            continue;
        }
        // Then inserts among the run, and removals down to a few, keep the invariants.
        std::mt19937 alea(c.nombre);
        // The added values are one above a multiple of 3 from 1000, so they fall between values of
        // the run and never equal one; they may repeat among themselves.
        for (Cardinal i = 0; i < c.nombre / 2; ++i)
            s.Add(1000 + 3 * (alea() % (c.nombre + 1)) + 1);
        VerifierArbre(s);
        ASSERT_FALSE(HasFatalFailure());
        for (Cardinal v : suite)
            if (alea() % 8 != 0) s.Remove(v);
        VerifierArbre(s);
        ASSERT_FALSE(HasFatalFailure());
    }
}

TEST(BTreeSet, ClearInterneValideRollbackExterne) {
    BTreeSet s(3);
    for (Cardinal v = 0; v < 100; ++v)
        s.Add(v);
    const auto avant = s.GetItems();
    s.InitTrans();
    s.Remove(50);
    s.Add(1000);
    s.InitTrans();
    s.Add(2000);
    s.Clear();
    s.Add(7);
    // Committing the inner transaction hands its record to the outer one, including the tree kept
    // by its Clear, which is the single backup counted below.
    s.Commit();
    EXPECT_EQ(s.Journal()->FNbBackups, 1);
    s.Add(3000);
    // Undoes the outer changes and the inner ones, although the inner transaction was committed.
    s.Rollback();
    EXPECT_EQ(s.GetItems(), avant);
    EXPECT_EQ(s.Journal(), nullptr);
    VerifierArbre(s);
}

// A subclass counting changes through the hook.
class TEnsembleCompte : public BTreeSet {
public:
    using BTreeSet::BTreeSet;
    int modifications = 0;
    void AvantModification() override { ++modifications; }
};

TEST(BTreeSet, CrochetAvantModification) {
    TEnsembleCompte s(3);
    s.Add(1);
    s.Add(1);
    s.Remove(1);
    s.Clear();
    s.InitTrans();
    s.Rollback();
    // Six calls on the set give four notifications; the test fixes the total, not which calls are
    // counted.
    EXPECT_EQ(s.modifications, 4);
}

size_t Hauteur(const BTreeSet& s) {
    size_t h = 1;
    // Following the first children is enough, as the leaves share one depth. A root that is a leaf
    // gives 1.
    for (const Node* n = s.Racine(); !n->isLeaf(); n = n->children[0])
        ++h;
    return h;
}

// Order statistics of the set against the sorted values: N-th value and its position, order
// number of present and absent values, and the places just before and after the ends.
void VerifierRangs(const BTreeSet& s, const std::vector<Cardinal>& tries, std::mt19937& alea) {
    const Integer nb = Integer(tries.size());
    ASSERT_EQ(s.Count(), nb);
    for (int essai = 0; essai < 1500 && nb > 0; ++essai) {
        // The first two rounds take the smallest and largest ranks, the others a random one. The
        // loop condition on nb keeps an empty set away from the modulo.
        const Integer n = essai < 2 ? (essai == 0 ? 1 : nb) : Integer(alea() % tries.size()) + 1;
        const Cardinal attendu = tries[size_t(n - 1)];
        ASSERT_EQ(s.FindNThElement(n), attendu) << "rang " << n;
        const LeafNodeRef ref = s.FindNThElementNodeRef(n);
        ASSERT_TRUE(ref.found);
        ASSERT_EQ(ref.Value(), attendu);
        ASSERT_EQ(s.OrdreDe(ref), n);
        const Cardinal sonde = alea();
        const auto bas = std::lower_bound(tries.begin(), tries.end(), sonde);
        const LeafNodeRef place = s.FindNodeRef(sonde);
        ASSERT_EQ(place.found, bas != tries.end() && *bas == sonde);
        // An absent value gets the order number it would have once inserted: the number of smaller
        // values plus one.
        ASSERT_EQ(s.OrdreDe(place), Integer(bas - tries.begin()) + 1) << "valeur " << sonde;
    }
    EXPECT_EQ(s.FindNThElement(nb + 1), 0u);
    EXPECT_TRUE(s.FindNThElementNodeRef(nb + 1).IsMaxElem());
    EXPECT_FALSE(s.FindNThElementNodeRef(0).found);
}

// Waves of random inserts and removals on a tree of the store's degree, deep enough for
// splits, borrows and merges of inner nodes on every level, one wave rolled back: after each
// wave the child sizes kept in the parents must still give every rank and N-th value.
TEST(BTreeSet, RangsApresVaguesDAjoutsEtDeRetraits) {
    std::mt19937 alea(1151);
    BTreeSet s(32);
    std::set<Cardinal> modele;
    size_t hauteurMax = 0;
    const struct {
        int ajouts;
        int pourMilleRetires;
        bool annulee;
    } vagues[] = {{150000, 0, false}, {0, 700, false}, {40000, 300, true},
                  {60000, 0, false},  {0, 950, false}, {30000, 500, false}};
    for (const auto& v : vagues) {
        const std::vector<Cardinal> avant = Valeurs(modele);
        if (v.annulee) s.InitTrans();
        // apres follows the wave as it runs, while modele keeps the state before it and takes over
        // apres when the wave is not rolled back.
        std::set<Cardinal> apres = modele;
        for (int i = 0; i < v.ajouts; ++i) {
            const Cardinal x = alea();
            // Random values can repeat, so the result of Add is compared with that of the model,
            // not expected to be true.
            ASSERT_EQ(s.Add(x), apres.insert(x).second);
        }
        // Measured between the inserts and the removals, when the tree is at its largest in the
        // wave.
        hauteurMax = std::max(hauteurMax, Hauteur(s));
        std::vector<Cardinal> retraits;
        for (Cardinal x : apres)
            if (alea() % 1000 < unsigned(v.pourMilleRetires)) retraits.push_back(x);
        // apres yields values in ascending order; shuffling makes the removals strike all over the
        // tree instead of sweeping it from left to right.
        std::shuffle(retraits.begin(), retraits.end(), alea);
        for (Cardinal x : retraits) {
            ASSERT_TRUE(s.Remove(x));
            apres.erase(x);
        }
        VerifierArbre(s);
        ASSERT_FALSE(HasFatalFailure());
        VerifierRangs(s, Valeurs(apres), alea);
        ASSERT_FALSE(HasFatalFailure());
        if (v.annulee) {
            s.Rollback();
            ASSERT_EQ(s.GetItems(), avant);
            VerifierArbre(s);
            ASSERT_FALSE(HasFatalFailure());
            VerifierRangs(s, avant, alea);
            ASSERT_FALSE(HasFatalFailure());
        } else {
            modele = std::move(apres);
        }
    }
    // Makes sure the waves built a tree with at least three levels of inner nodes, without which
    // the merges between them would go untested.
    EXPECT_GE(hauteurMax, 4u);
}

struct CasAleatoire {
    Integer degre;
    Cardinal plage;
    unsigned graine;
};

// GoogleTest finds this function by the argument's type and uses it to describe the parameter in
// its output.
void PrintTo(const CasAleatoire& c, std::ostream* os) {
    *os << "degré " << c.degre << ", valeurs < " << c.plage << ", graine " << c.graine;
}

class BTreeAleatoire : public ::testing::TestWithParam<CasAleatoire> {};

// Long seeded sequences against std::set: inserts, removals, rank and select, leaf chain,
// nested transactions with commits and rollbacks.
TEST_P(BTreeAleatoire, ConformeAStdSet) {
    const CasAleatoire cas = GetParam();
    std::mt19937 alea(cas.graine);
    BTreeSet s(cas.degre);
    std::set<Cardinal> modele;
    // One copy of the model per open transaction, the newest last, so its size is also the nesting
    // depth.
    std::vector<std::set<Cardinal>> pile;
    const int operations = 200000;
    for (int etape = 0; etape < operations; ++etape) {
        // Out of 1000 draws, about 450 add, 350 remove, 100 query and 3 clear. The rest handle
        // transactions or compare the whole content.
        const unsigned choix = alea() % 1000;
        // Values stay clustered so that removals hit; the top bit tests unsigned order.
        Cardinal v = alea() % cas.plage;
        if (alea() % 4 == 0) v |= 0x80000000u;
        if (choix < 450) {
            ASSERT_EQ(s.Add(v), modele.insert(v).second);
        } else if (choix < 800) {
            ASSERT_EQ(s.Remove(v), modele.erase(v) == 1);
        } else if (choix < 900) {
            ASSERT_EQ(s.Contains(v), modele.count(v) == 1);
            const LeafNodeRef ref = s.FindNodeRef(v);
            ASSERT_EQ(ref.found, modele.count(v) == 1);
            const Integer rang = Integer(std::distance(modele.begin(), modele.lower_bound(v))) + 1;
            // Holds for absent values too: the model's lower_bound gives the place where v would
            // go.
            ASSERT_EQ(s.OrdreDe(ref), rang) << "étape " << etape;
            if (!modele.empty()) {
                const Integer n = Integer(alea() % modele.size()) + 1;
                const Cardinal attendu = *std::next(modele.begin(), n - 1);
                ASSERT_EQ(s.FindNThElement(n), attendu);
                const LeafNodeRef nieme = s.FindNThElementNodeRef(n);
                ASSERT_TRUE(nieme.found);
                ASSERT_EQ(nieme.Value(), attendu);
                ASSERT_EQ(s.OrdreDe(nieme), n);
            }
        } else if (choix < 903) {
            s.Clear();
            modele.clear();
        } else if (choix < 940 && pile.size() < 8) {
            s.InitTrans();
            pile.push_back(modele);
        } else if (choix < 965 && !pile.empty()) {
            // A draw from 903 to 939 also lands here when eight transactions are open, so the
            // depth never passes 8. With none open, draws meant for commit or rollback fall
            // through to the full comparison.
            s.Commit();
            // The model keeps its values and just the copy goes: an outer rollback still returns
            // to the older copy beneath it.
            pile.pop_back();
        } else if (choix < 990 && !pile.empty()) {
            s.Rollback();
            // The copy was taken when this transaction began, so it is the state the set must
            // return to.
            modele = pile.back();
            pile.pop_back();
            ASSERT_EQ(s.GetItems(), Valeurs(modele)) << "étape " << etape;
            VerifierArbre(s);
            ASSERT_FALSE(HasFatalFailure()) << "étape " << etape;
        } else {
            ASSERT_EQ(s.Count(), Integer(modele.size()));
            ASSERT_EQ(ParChaine(s), Valeurs(modele));
        }
        // This walks the whole tree, so it runs once in 5000 steps, in addition to the check after
        // each rollback.
        if (etape % 5000 == 0) {
            VerifierArbre(s);
            ASSERT_FALSE(HasFatalFailure()) << "étape " << etape;
        }
    }
    // Transactions still open at the end are undone from the innermost outwards, each one compared
    // with its own copy.
    while (!pile.empty()) {
        s.Rollback();
        modele = pile.back();
        pile.pop_back();
        ASSERT_EQ(s.GetItems(), Valeurs(modele));
    }
    VerifierArbre(s);
}

INSTANTIATE_TEST_SUITE_P(Degres, BTreeAleatoire,
                         ::testing::Values(CasAleatoire{3, 3000, 1151}, CasAleatoire{4, 600, 7},
                                           CasAleatoire{32, 20000, 2026}),
                         [](const auto& info) {
                             // Names within a suite must be unique, so a second case with the same
                             // degree would need more than the degree in its name.
                             return "degre" + std::to_string(info.param.degre);
                         });

} // namespace
