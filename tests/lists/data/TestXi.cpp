// The Xi article store: numbering, result codes, hooks, indexes, transactions and the
// computed fields, with a seeded model check of random change sequences.

#include "lists/data/Xi.h"

#include "tests/lists/data/OptionsXiEssai.h"

#include "serialization/options/OptionsLibrairies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace {

// The record the tests store. Its fields cover what indexes, sort keys and computed fields work
// on: an integer key, a text key, a rank to be written, a link to a parent and a flag.
struct TypeLigneEssai {
    // Not unique by itself: several tests store equal keys or 0, and a clash is refused only where
    // a unique index on the key is declared.
    Integer Cle;
    String Nom;
    // Serves as the second key in the search by leading field, and as the field the sort keys
    // write their 1-based places into.
    Integer Rang;
    // Holds the article number of the parent, not its key; 0 marks a root. The parent may be added
    // later than the child.
    Integer Parent;
    // Filters the indexes declared on u"Visible" or u"!Visible", and receives the results of the
    // computed boolean fields.
    Boolean Visible;
};

} // namespace

// The tests name these fields as text, as in Champ(u"Rang") or DeclarerIndexSurChamps({u"!Cle"},
// ...), so the spelling here must match those strings.
KT_INFOS_RECORD(TypeLigneEssai, KT_AUCUN_ATTRIBUT, KT_CHAMP(Cle), KT_CHAMP(Nom), KT_CHAMP(Rang),
                KT_CHAMP(Parent), KT_CHAMP(Visible))

namespace {

using TTable = TXi<TypeLigneEssai>;

// Leaves Rang at 0 and Visible at False, so a test that needs either sets it on the returned
// record before adding it. The initialisers follow the declaration order of the fields.
TypeLigneEssai Ligne(Integer ACle, String ANom = {}, Integer AParent = 0) {
    return {ACle, std::move(ANom), 0, AParent, false};
}

// The options as the tests need them, and tables made of keys.
class Xi : public TOptionsXiEssai {
protected:
    // A table of the keys given, numbered from 1.
    static std::unique_ptr<TTable, void (*)(TTable*)> Table(std::initializer_list<Integer> ACles) {
        // The deleter calls Free, as the table comes from Creer. The lambda captures nothing, so
        // it converts to the plain function pointer in the return type.
        std::unique_ptr<TTable, void (*)(TTable*)> t(Creer<TTable>(), [](TTable* x) { x->Free(); });
        // Keys are stored in list order and names derive from them: Table({10, 20}) gives article
        // 1 key 10 and name "n10", article 2 key 20 and name "n20". Rollback tests recognise the
        // original records by these names.
        for (Integer c : ACles)
            t->Ajouter(Ligne(c, u"n" + IntToStr(c)));
        return t;
    }
};

// A hook that refuses what it is told to and counts changes.
class THookEssai : public THookXi {
public:
    using THookXi::THookXi;
    // The flags are read at each call, so a test can switch a refusal on between two operations
    // while the hook stays registered.
    bool AvantAjout(Cardinal, const void*) override { return !RefuserAjout; }
    bool AvantModification(Cardinal, const void*, const void*) override { return !RefuserModif; }
    // Called after a change is made, so the count tells how many records were really written; the
    // computed field tests use it to show that a second calculation writes nothing.
    void ApresModification(Cardinal) override { ++Modifications; }
    bool AvantSuppression(const std::vector<Cardinal>&) override { return !RefuserSuppression; }
    // Hands back no state object, so opening, rolling back and committing a level need no work
    // from this hook.
    TObject* DebutTransaction() override { return nullptr; }
    void AnnulerTransaction(TObject*) override {}
    void ValiderTransaction(TObject*) override {}
    bool RefuserAjout = false;
    bool RefuserModif = false;
    bool RefuserSuppression = false;
    int Modifications = 0;
};

// Creates the hook for the table and registers it, then hands back the raw pointer so that the
// test can set its refusals and read its count while the table lives.
THookEssai* AjouterHookEssai(TCustomXi* ATable) {
    auto* h = Creer<THookEssai>(ATable);
    ATable->AjouterHook(h);
    return h;
}

// Adds records with keys 100, 101 and so on and empty names, and returns the numbers in the order
// they were given. The keys differ from each other, so a unique index on the key accepts them.
std::vector<Cardinal> NumerosAjoutes(TTable& ATable, int ANombre) {
    std::vector<Cardinal> n;
    for (int i = 0; i < ANombre; ++i)
        n.push_back(ATable.Ajouter(Ligne(100 + i)));
    return n;
}

// --- numbering -------------------------------------------------------------------------------

TEST_F(Xi, FixedOffsetGivesBases11000Then12000AndEmptyingKeepsTheBase) {
    // The option and the reset come before the tables are created, since the test expects the
    // first table made afterwards to get base 11000 and the second 12000.
    OptionsLibrairiesCourantes.xi.decalagenumeros = cDecalageFixe;
    XiObj::ReinitialiserBases();
    auto a = Table({});
    auto b = Table({});
    EXPECT_EQ(11000u, a->NumeroBase());
    EXPECT_EQ(12000u, b->NumeroBase());
    // Numbers start one above the base, so the base itself never names an article.
    EXPECT_EQ(11001u, a->Ajouter(Ligne(1)));
    EXPECT_EQ(11002u, a->Ajouter(Ligne(2)));
    // Emptying brings the numbering back to base + 1, not to 1: the next article is 11001 again.
    a->Vider();
    EXPECT_EQ(0, a->GetNombreArticles());
    EXPECT_EQ(11001u, a->Ajouter(Ligne(3)));
    // At or below the base nothing is designated.
    EXPECT_FALSE(a->ArticleExiste(11000));
    EXPECT_FALSE(a->ArticleExiste(1));
}

TEST_F(Xi, LowestFreeNumberIsReusedAndTrailingFreeNumbersAreTrimmed) {
    // One row: how many articles to add, which numbers to delete in one call, and which numbers
    // the following additions must receive, in order.
    struct Cas {
        int Nombre;
        std::vector<Cardinal> Supprimes;
        std::vector<Cardinal> Suivants;
    };
    // With 5 articles, deleting 2 and 5 leaves 4 as the highest, so the next numbers are 2, then
    // 5, then 6. The row {5, 2} shows that the order of the deletion list does not matter, and the
    // last row that an emptied table starts again at 1.
    const Cas cas[] = {
        {3, {1}, {1, 4}},    {5, {5}, {5, 6}},    {5, {2, 5}, {2, 5, 6}},
        {5, {5, 2}, {2, 5}}, {5, {4, 5}, {4, 5}}, {5, {1, 2, 3, 4, 5}, {1, 2}},
    };
    for (const Cas& c : cas) {
        auto t = Table({});
        NumerosAjoutes(*t, c.Nombre);
        // An ASSERT, because the count and the numbers below mean nothing if the deletion did not
        // take place.
        ASSERT_TRUE(t->SupprimerArticles(c.Supprimes));
        EXPECT_EQ(c.Nombre - Integer(c.Supprimes.size()), t->GetNombreArticles());
        std::vector<Cardinal> suivants;
        for (size_t i = 0; i < c.Suivants.size(); ++i)
            suivants.push_back(t->Ajouter(Ligne(0)));
        EXPECT_EQ(c.Suivants, suivants) << c.Nombre << " articles, " << c.Supprimes.size();
    }
}

// Walks one table through success, missing numbers and refusals. The steps build on each other:
// article 4 is added first, so the count of 4 checked after each refusal shows that nothing was
// added or removed.
TEST_F(Xi, ResultCodesAndRefusingHooks) {
    auto t = Table({1, 2, 3});
    THookEssai* h = AjouterHookEssai(t.get());
    EXPECT_EQ(4u, t->Ajouter(Ligne(4)));
    EXPECT_EQ(CodesXi::cAjoutFait, t->DernierCodeErreur());
    EXPECT_TRUE(t->Modifier(4, Ligne(5)));
    EXPECT_EQ(CodesXi::cFait, t->DernierCodeErreur());
    // Only 1 to 4 exist, so 9 gives the code for a missing article, which differs from the one for
    // a refused change.
    EXPECT_FALSE(t->Modifier(9, Ligne(5)));
    EXPECT_EQ(CodesXi::cModificationInexistant, t->DernierCodeErreur());
    // One missing number deletes nothing.
    EXPECT_FALSE(t->SupprimerArticles({1, 9}));
    EXPECT_EQ(CodesXi::cSuppressionInexistant, t->DernierCodeErreur());
    // Article 1 was in the refused list {1, 9} and exists, yet it stays: the numbers are checked
    // as a whole before anything goes.
    EXPECT_TRUE(t->ArticleExiste(1));

    h->RefuserAjout = true;
    // The refusal happens inside an open level to show that it leaves the transaction usable: the
    // rollback still closes it normally.
    t->DebutTransaction();
    // A refused addition answers 0, which is never a valid article number, and DernierRefus names
    // the hook that said no.
    EXPECT_EQ(0u, t->Ajouter(Ligne(6)));
    EXPECT_EQ(CodesXi::cAjoutRefuse, t->DernierCodeErreur());
    EXPECT_EQ(h, t->DernierRefus());
    EXPECT_EQ(4, t->GetNombreArticles());
    t->AnnulerTransaction();
    EXPECT_FALSE(t->EstEnTransaction());

    h->RefuserModif = true;
    EXPECT_FALSE(t->Modifier(1, Ligne(7)));
    EXPECT_EQ(CodesXi::cModificationRefusee, t->DernierCodeErreur());
    // The old key is still there, so the refusal came before the record was written.
    EXPECT_EQ(1, t->Contenu(1)->Cle);

    // A refused deletion answers False with a code of its own and keeps the articles.
    h->RefuserSuppression = true;
    EXPECT_FALSE(t->SupprimerArticles({1, 2}));
    EXPECT_EQ(CodesXi::cSuppressionRefusee, t->DernierCodeErreur());
    EXPECT_EQ(h, t->DernierRefus());
    EXPECT_EQ(4, t->GetNombreArticles());
}

// A hook registered while the hooks are told is not told in that pass.
TEST_F(Xi, HooksAreToldOverASnapshotOfTheList) {
    // Counts the additions it is told of; it is the hook registered in the middle of a pass.
    struct TCompteur : THookEssai {
        using THookEssai::THookEssai;
        void ApresAjout(Cardinal) override { ++Ajouts; }
        int Ajouts = 0;
    };
    // Registers a counter from within its own notification, which changes the list of hooks while
    // that list is being gone through.
    struct TRecruteur : THookEssai {
        using THookEssai::THookEssai;
        void ApresAjout(Cardinal) override {
            // Recruits once only; without this test the second addition would register another
            // counter and the final count of hooks would be 3 instead of 2.
            if (Recrue == nullptr) {
                Recrue = Creer<TCompteur>(FTable);
                FTable->AjouterHook(Recrue);
            }
        }
        TCompteur* Recrue = nullptr;
    };
    auto t = Table({});
    auto* recruteur = Creer<TRecruteur>(t.get());
    t->AjouterHook(recruteur);
    t->Ajouter(Ligne(1));
    ASSERT_NE(nullptr, recruteur->Recrue);
    // The counter was registered during the first addition's pass and missed it; the second
    // addition is the first one it hears of, hence 0 and then 1.
    EXPECT_EQ(0, recruteur->Recrue->Ajouts);
    t->Ajouter(Ligne(2));
    EXPECT_EQ(1, recruteur->Recrue->Ajouts);
    EXPECT_EQ(2, t->NombreHooks());
}

TEST_F(Xi, MissingArticlesByMode) {
    auto t = Table({1, 2, 3});
    t->SupprimerArticle(2);
    TypeLigneEssai r = Ligne(42, u"x");
    // Three ways of being absent: 0 names no article, 2 was freed, and 7 lies beyond the last
    // number.
    for (Cardinal n : {0u, 2u, 7u}) {
        // Refilled for each number, so that a record cleared by the previous pass cannot make this
        // one succeed.
        r = Ligne(42, u"x");
        EXPECT_FALSE(t->LireArticle(n, r)) << n;
        // A failed read does not leave the caller's record alone: key 42 and name "x" are replaced
        // by 0 and an empty text.
        EXPECT_EQ(0, r.Cle);
        EXPECT_TRUE(r.Nom.empty());
    }
    // The second argument chooses what a missing article gives: 0 a null pointer, 1 an exception,
    // 2 an article whose Numero is 0.
    EXPECT_EQ(nullptr, t->GetArticle(2, 0));
    EXPECT_EQ(0u, t->GetArticle(2, 2)->Numero);
    try {
        t->GetArticle(2, 1);
        // Reached only when the call did not raise, so the absence of the exception is itself a
        // failure.
        FAIL();
    } catch (const EExceptionArticleInexistant& e) {
        EXPECT_EQ(u"Article inexistant", e.Message);
        EXPECT_EQ(2u, e.Numero);
        EXPECT_EQ(t.get(), e.Table);
    }
    EXPECT_EQ((std::vector<Cardinal>{1, 3}), t->GetNumerosArticles());
    // The enumerator skips the freed number 2 and gives the keys of articles 1 and 3.
    TEnumerateurXi<TypeLigneEssai> e = t->Enumerer();
    std::vector<Integer> cles;
    while (e.MoveNext())
        cles.push_back(e.Article->Cle);
    EXPECT_EQ((std::vector<Integer>{1, 3}), cles);
}

TEST_F(Xi, DuplicateNumbersInADeletionCountOnce) {
    auto t = Table({1, 2, 3, 4});
    // Four entries but two distinct numbers, so two articles go and the count falls from 4 to 2.
    // Were 2 entered in the free set more than once, the additions below would not receive 2, 3
    // and then 5.
    ASSERT_TRUE(t->SupprimerArticles({2, 2, 3, 2}));
    EXPECT_EQ(2, t->GetNombreArticles());
    EXPECT_EQ((std::vector<Cardinal>{1, 4}), t->GetNumerosArticles());
    EXPECT_EQ(2u, t->Ajouter(Ligne(5)));
    EXPECT_EQ(3u, t->Ajouter(Ligne(6)));
    EXPECT_EQ(5u, t->Ajouter(Ligne(7)));
}

// A table whose base stands near the top of the 32-bit numbers.
class TTableHaute : public TTable {
public:
    // Sets the base directly in the constructor, before any article exists, as the numbers given
    // are counted from it.
    explicit TTableHaute(Cardinal ABase) { FBase = ABase; }
};

TEST_F(Xi, NumbersBeyond32BitsAreRefused) {
    // From base 0xFFFFFFFD only two numbers remain, 0xFFFFFFFE and 0xFFFFFFFF. The third addition
    // would need 2 to the power 32, which a Cardinal cannot hold, so it answers 0 with a code of
    // its own instead of wrapping round.
    TTableHaute* t = Creer<TTableHaute>(0xFFFFFFFDu);
    EXPECT_EQ(0xFFFFFFFEu, t->Ajouter(Ligne(1)));
    EXPECT_EQ(0xFFFFFFFFu, t->Ajouter(Ligne(2)));
    EXPECT_EQ(0u, t->Ajouter(Ligne(3)));
    EXPECT_EQ(CodesXi::cNumerosEpuises, t->DernierCodeErreur());
    EXPECT_EQ(2, t->GetNombreArticles());
    // A freed number is still given again.
    t->SupprimerArticle(0xFFFFFFFEu);
    EXPECT_EQ(0xFFFFFFFEu, t->Ajouter(Ligne(4)));
    // This table is not held by the smart pointer of Table, so it is freed by hand. The checks
    // above are EXPECTs, which do not leave the test early.
    t->Free();
}

// --- indexes ---------------------------------------------------------------------------------

Integer ParCle(const TypeLigneEssai& a, const TypeLigneEssai& b) {
    // Compares instead of subtracting, so keys far apart cannot overflow and turn the sign. It
    // knows nothing of article numbers: the index itself breaks ties.
    return a.Cle < b.Cle ? -1 : (a.Cle > b.Cle ? 1 : 0);
}

TEST_F(Xi, UniqueIndexRefusesEqualKeysOnAddAndChange) {
    auto t = Table({10, 20});
    // Declared on a table that already holds articles, so the existing keys 10 and 20 count for
    // uniqueness at once.
    TIndexComparaison<TypeLigneEssai> index = t->DeclarerIndex(&ParCle, true);
    EXPECT_EQ(0u, t->Ajouter(Ligne(10)));
    EXPECT_EQ(CodesXi::cAjoutRefuse, t->DernierCodeErreur());
    // When an index refuses, DernierRefus gives the index in the same way as it gives a refusing
    // hook.
    EXPECT_EQ(index.Index(), t->DernierRefus());
    EXPECT_EQ(2, t->GetNombreArticles());
    EXPECT_FALSE(t->Modifier(2, Ligne(10)));
    EXPECT_EQ(CodesXi::cModificationRefusee, t->DernierCodeErreur());
    EXPECT_TRUE(t->Modifier(2, Ligne(5)));
    // Article 2 now has key 5 and stands before article 1 with key 10, so the refused change to 10
    // left no trace and the accepted one moved the entry.
    EXPECT_EQ((std::vector<Cardinal>{2, 1}), index.Index()->GetNumeros());
    EXPECT_EQ(1, index.Index()->GetRangDuNumero(2));
    EXPECT_EQ(2u, index.ChercherNumero(Ligne(5)));
}

TEST_F(Xi, NonUniqueIndexReadsPendingArticlesInKeyThenNumberOrder) {
    auto t = Table({});
    TIndexComparaison_* index = t->DeclarerIndex(&ParCle, false).Index();
    // A fixed seed gives the same keys in each run. With 1000 articles over 50 possible keys,
    // equal keys are certain, which the check of the number order needs.
    std::mt19937 alea(7);
    for (int i = 0; i < 1000; ++i)
        t->Ajouter(Ligne(Integer(alea() % 50)));
    // Read right after the additions, before anything asks for the order: the count must already
    // include articles that are still pending.
    EXPECT_EQ(1000, index->GetNombre());
    const std::vector<Cardinal> ordre = index->GetNumeros();
    for (size_t i = 1; i < ordre.size(); ++i) {
        const Integer ka = t->Contenu(ordre[i - 1])->Cle;
        const Integer kb = t->Contenu(ordre[i])->Cle;
        // Strictly increasing on the pair of key and number, so this also rules out a number that
        // appears twice.
        ASSERT_TRUE(ka < kb || (ka == kb && ordre[i - 1] < ordre[i])) << i;
    }
    // The first, middle and last ordinals must survive the way to a number and back; ordinals
    // start at 1, and one past the end gives 0.
    for (Integer rang : {1, 500, 1000})
        EXPECT_EQ(rang, index->GetRangDuNumero(index->GetNumeroAuRang(rang)));
    EXPECT_EQ(0u, index->GetNumeroAuRang(1001));
}

TEST_F(Xi, BooleanFilterIndexesTrueOrWithBangFalseArticles) {
    auto t = Table({});
    // Keys 2 and 4 are visible, 1 and 3 are not. The flags are set before the indexes exist, so
    // their declaration has to sort the present articles into the right one.
    for (Integer c : {1, 2, 3, 4}) {
        TypeLigneEssai r = Ligne(c);
        r.Visible = c % 2 == 0;
        t->Ajouter(r);
    }
    TIndexComparaison_* vrais = t->DeclarerIndexSurChamps({u"Cle"}, false, u"Visible").Index();
    // The bang has two meanings here: before a key field it reverses the order, and before the
    // filter field it selects the False articles. Hence 3 before 1.
    TIndexComparaison_* faux = t->DeclarerIndexSurChamps({u"!Cle"}, false, u"!Visible").Index();
    EXPECT_EQ((std::vector<Cardinal>{2, 4}), vrais->GetNumeros());
    EXPECT_EQ((std::vector<Cardinal>{3, 1}), faux->GetNumeros());
    // Article 1 exists but is filtered out, and an unindexed article has the ordinal 0.
    EXPECT_EQ(0, vrais->GetRangDuNumero(1));
    // Missing and unindexed numbers are left out, repeats written once.
    EXPECT_EQ((std::vector<Cardinal>{2, 4}), vrais->TrierNumeros({4, 3, 2, 9, 4}, true));
    // Becoming True puts an article in.
    TypeLigneEssai r = *t->Contenu(1);
    // Changes a copy of the record; the indexes learn of it only through Modifier, which moves
    // article 1 from one index to the other.
    r.Visible = true;
    t->Modifier(1, r);
    EXPECT_EQ((std::vector<Cardinal>{1, 2, 4}), vrais->GetNumeros());
    EXPECT_EQ((std::vector<Cardinal>{3}), faux->GetNumeros());
    EXPECT_THROW(t->DeclarerIndexSurChamps({u"Cle"}, false, u"Absent"),
                 EExceptionErreurCreationIndex);
}

TEST_F(Xi, SearchByLeadingFieldFindsTheFirstOfItsGroup) {
    auto t = Table({});
    // Each pair is key and rank, numbered 1 to 6. Sorted by both fields the articles stand as 6,
    // 2, 3, 1, 5, 4.
    const Integer cles[][2] = {{2, 1}, {1, 5}, {2, 0}, {3, 3}, {2, 7}, {1, 1}};
    for (auto& c : cles) {
        TypeLigneEssai r = Ligne(c[0]);
        r.Rang = c[1];
        t->Ajouter(r);
    }
    TIndexComparaison_* index = t->DeclarerIndexSurChamps({u"Cle", u"Rang"}, true).Index();
    TypeLigneEssai cherche = Ligne(2);
    LeafNodeRef position;
    // The 1 limits the comparison to the first field, so the rank in the searched record plays no
    // part. Key 2 is held by articles 3, 1 and 5, with ranks 0, 1 and 7, and the search must stop
    // on 3, not on just any of them.
    ASSERT_TRUE(index->ChercherPremier(&cherche, 1, position));
    EXPECT_EQ(3u, position.Value());
    EXPECT_EQ(3, index->CompterCorrespondants(&cherche, 1, position));
    EXPECT_EQ((std::vector<Cardinal>{3, 1, 5}), index->GetNumerosCorrespondants(&cherche, 1));
    // Key 4 lies after all entries and key 0 before them; both searches must report nothing and
    // not settle on a neighbour.
    cherche.Cle = 4;
    EXPECT_FALSE(index->ChercherPremier(&cherche, 1, position));
    cherche.Cle = 0;
    EXPECT_EQ(0u, index->ChercherNumero(&cherche, 1));
    // The enumerator's search loop.
    cherche.Cle = 1;
    TEnumerateurXi_ e;
    // Prepares the walk just before the first match, so MoveNext has to come before the
    // comparison. The loop ends at article 3, the first whose key is no longer 1.
    e.InitRecherche(index, &cherche, 1);
    std::vector<Cardinal> vus;
    while (e.MoveNext() && e.CorrespondAuCourant(&cherche, 1))
        vus.push_back(e.Courant);
    EXPECT_EQ((std::vector<Cardinal>{6, 2}), vus);
}

// An enumeration whose index changes under it: it goes on after the current article where
// that one now stands, and ends when the current article left the index.
TEST_F(Xi, EnumerationFindsItsArticleAgainAfterAChange) {
    auto t = Table({10, 20, 30, 40});
    TIndexComparaison_* index = t->DeclarerIndex(&ParCle, false).Index();
    // Walks the index and runs the given change once, when a single article has been seen. The
    // three calls share one table, so each starts from the order the previous one left.
    auto parcourir = [&](auto AApresPremier) {
        TEnumerateurXi_ e;
        e.Init(index);
        std::vector<Cardinal> vus;
        while (e.MoveNext()) {
            vus.push_back(e.Courant);
            if (vus.size() == 1) AApresPremier();
        }
        return vus;
    };
    // Another article changes behind the current one: nothing is lost.
    EXPECT_EQ((std::vector<Cardinal>{1, 2, 3, 4}),
              parcourir([&] { t->Modifier(4, Ligne(45, u"n4")); }));
    // The current article moves to the third place: the walk goes on after it.
    EXPECT_EQ((std::vector<Cardinal>{1, 4}), parcourir([&] { t->Modifier(1, Ligne(41)); }));
    // The current article goes away.
    EXPECT_EQ((std::vector<Cardinal>{2}), parcourir([&] { t->SupprimerArticle(2); }));
}

TEST_F(Xi, RendreCleUniqueSuffixesTheFirstTextKey) {
    auto t = Table({});
    // Both the plain name "b" and its first suffixed form are taken, which forces a second suffix
    // below.
    for (const char16_t* nom : {u"a.txt", u"b", u"b_dupl"}) {
        TypeLigneEssai r = Ligne(0, nom);
        t->Ajouter(r);
    }
    TIndexComparaison_* index = t->DeclarerIndexSurChamps({u"Nom"}, true).Index();
    TypeLigneEssai r = Ligne(0, u"a.txt");
    // Changes the record passed in, not the table, and tells by 1 that a text key was altered. The
    // suffix goes before the extension: "a.txt" becomes "a_dupl.txt".
    EXPECT_EQ(1, index->RendreCleUnique(&r));
    EXPECT_EQ(u"a_dupl.txt", r.Nom);
    r.Nom = u"b";
    EXPECT_EQ(1, index->RendreCleUnique(&r));
    // "b" is taken and so is "b_dupl", so the suffix is added again until the key is free.
    EXPECT_EQ(u"b_dupl_dupl", r.Nom);
    // Non-unique on purpose: the three articles all have key 0. With no text field among its keys
    // there is nothing to suffix, so the answer is 0.
    TIndexComparaison_* sansTexte = t->DeclarerIndexSurChamps({u"Cle"}, false).Index();
    EXPECT_EQ(0, sansTexte->RendreCleUnique(&r));
}

TEST_F(Xi, OrderCheckReportsEqualUniqueKeys) {
    auto t = Table({11, 12});
    // Captured by reference, so the test can change what the comparison means after the index is
    // built.
    Integer diviseur = 1;
    TIndexComparaison_* index =
        t->DeclarerIndex(
             [&diviseur](const TypeLigneEssai& a, const TypeLigneEssai& b) {
                 return Integer(a.Cle / diviseur) - Integer(b.Cle / diviseur);
             },
             true)
            .Index();
    // By 1 the keys 11 and 12 differ; by 10 both become 1. The stored order is untouched, but the
    // two entries now compare as equal, which a unique index must not hold.
    diviseur = 10;
    try {
        index->VerifierTri();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(u"Erreur de tri (doublon) !", e.Message);
    }
}

TEST_F(Xi, CreationOrderOrdinalsSkipFreeNumbers) {
    // Two sizes of free set, 2 and 12 numbers, so that both ways of turning a number into an
    // ordinal are run.
    for (int libres : {2, 12}) {
        auto t = Table({});
        NumerosAjoutes(*t, libres == 2 ? 6 : 20);
        // Free 2 and 5, and for the search by halves 7 to 16 as well.
        std::vector<Cardinal> suppr = {2, 5};
        // With 2 wanted the loop does not run. With 12 it adds the ten numbers 7 to 16 to the 2
        // and 5 already listed.
        for (Cardinal n = 7; libres == 12 && n <= 16; ++n)
            suppr.push_back(n);
        ASSERT_TRUE(t->SupprimerArticles(suppr));
        // The highest number, 6 or 20, stays in use, so no freed number is trimmed and the free
        // set holds them all.
        ASSERT_EQ(libres, t->Libres().Count());
        TIndexCreation_* c = t->IndexCreation();
        const std::vector<Cardinal> vivants = t->GetNumerosArticles();
        ASSERT_EQ(size_t(c->GetNombre()), vivants.size());
        for (size_t i = 0; i < vivants.size(); ++i) {
            // For the small table the live numbers are 1, 3, 4 and 6, so ordinal 2 is number 3 and
            // number 6 has ordinal 4: each free number below shifts the ordinal by one.
            EXPECT_EQ(vivants[i], c->GetNumeroAuRang(Integer(i) + 1));
            EXPECT_EQ(Integer(i) + 1, c->GetRangDuNumero(vivants[i]));
        }
        EXPECT_EQ(0, c->GetRangDuNumero(2));
        EXPECT_EQ(0u, c->GetNumeroAuRang(0));
        if (libres == 2) {
            EXPECT_EQ((std::vector<Cardinal>{1, 3, 4, 6}), vivants);
        }
    }
}

// --- transactions ----------------------------------------------------------------------------

TEST_F(Xi, TransactionEdgeCases) {
    {
        auto t = Table({});
        TIndexComparaison_* index = t->DeclarerIndex(&ParCle, true).Index();
        t->DebutTransaction();
        // Three additions undone must also leave the unique index and give back their numbers: the
        // next article is 1, not 4.
        NumerosAjoutes(*t, 3);
        t->AnnulerTransaction();
        EXPECT_EQ(0, t->GetNombreArticles());
        EXPECT_EQ(0, index->GetNombre());
        EXPECT_EQ(1u, t->Ajouter(Ligne(1)));
    }
    {
        auto t = Table({1, 2, 3, 4, 5, 6, 7});
        t->DebutTransaction();
        t->DebutTransaction();
        t->Modifier(7, Ligne(70));
        // Committing the inner level only hands its change to the outer one. The outer rollback
        // then still brings key 7 back.
        t->ValiderTransaction();
        t->AnnulerTransaction();
        EXPECT_EQ(7, t->Contenu(7)->Cle);
        EXPECT_FALSE(t->EstEnTransaction());
    }
    {
        auto t = Table({1, 2, 3, 4, 5, 6, 7});
        t->DebutTransaction();
        t->Modifier(7, Ligne(70, u"premier"));
        t->DebutTransaction();
        t->Modifier(7, Ligne(700, u"second"));
        // Undoes the inner change only: the article returns to the value the outer level gave it,
        // 70, not to the 7 from before both levels.
        t->AnnulerTransaction();
        EXPECT_EQ(70, t->Contenu(7)->Cle);
        t->ValiderTransaction();
        EXPECT_EQ(u"premier", t->Contenu(7)->Nom);
    }
    {
        auto t = Table({1, 2, 3, 4});
        TIndexComparaison_* index = t->DeclarerIndex(&ParCle, false).Index();
        t->DebutTransaction();
        t->SupprimerArticles({3});
        EXPECT_EQ(0, index->GetRangDuNumero(3));
        t->AnnulerTransaction();
        EXPECT_EQ(u"n3", t->Contenu(3)->Nom);
        EXPECT_EQ(3, index->GetRangDuNumero(3));
        // The rollback takes number 3 out of the free set again; otherwise the next addition would
        // be given a number in use instead of 5.
        EXPECT_EQ(0, t->Libres().Count());
        EXPECT_EQ(5u, t->Ajouter(Ligne(5)));
    }
    {
        auto t = Table({1, 2, 3, 4, 5});
        TIndexComparaison_* index = t->DeclarerIndex(&ParCle, false).Index();
        t->SupprimerArticle(2);
        t->DebutTransaction();
        // Takes the free number 2, and the emptying then removes the article with the others. The
        // rollback must restore the four old articles and the gap at 2, which the next addition
        // fills.
        t->Ajouter(Ligne(9));
        t->Vider();
        EXPECT_EQ(0, index->GetNombre());
        t->AnnulerTransaction();
        EXPECT_EQ((std::vector<Cardinal>{1, 3, 4, 5}), t->GetNumerosArticles());
        EXPECT_EQ(1, t->Libres().Count());
        EXPECT_EQ(4, index->GetNombre());
        EXPECT_EQ(2u, t->Ajouter(Ligne(2)));
    }
    {
        auto t = Table({1, 2});
        THookEssai* h = AjouterHookEssai(t.get());
        t->DebutTransaction();
        EXPECT_TRUE(t->EstEnTransaction());
        t->ValiderTransaction();
        EXPECT_FALSE(t->EstEnTransaction());
        EXPECT_EQ(0, h->Modifications);
        // Closing the last level also detaches the journal from the free set, even when the level
        // recorded nothing.
        EXPECT_EQ(nullptr, t->Libres().Journal());
    }
}

// An article lives at a place of its slot: its record does not move while the table grows
// over its storage's chunk boundaries (slots 15/16, 47/48, 111/112, ...), a freed slot's
// place takes the next article of that number, and a level that deleted an article and gave
// its number to a new one puts the first back on rollback.
TEST_F(Xi, SlotsKeepTheirPlaceAcrossChunksAndDeletedArticlesComeBack) {
    auto t = Table({});
    std::vector<const void*> places;
    for (Integer i = 1; i <= 1000; ++i) {
        t->Ajouter(Ligne(i, u"n" + IntToStr(i)));
        // The addresses are taken while the table grows and compared after the last addition, so a
        // move of an early record at any later growth would show.
        places.push_back(t->GetContenu(Cardinal(i)));
    }
    for (Integer i = 1; i <= 1000; ++i)
        ASSERT_EQ(places[size_t(i) - 1], t->GetContenu(Cardinal(i))) << i;
    const std::vector<Cardinal> bords{16, 17, 48, 49, 112, 113, 240, 241, 1000};
    ASSERT_TRUE(t->SupprimerArticles(bords));
    for (Cardinal n : bords)
        EXPECT_EQ(nullptr, t->GetContenu(n)) << n;
    EXPECT_EQ(991, t->GetNombreArticles());
    // Nine articles were deleted but only eight numbers are free: 1000 was the last one and is
    // trimmed off the end.
    EXPECT_EQ(8, t->Libres().Count());
    for (Cardinal n : bords) {
        // 1000 is not in the free set; it comes back as the next new number once the eight free
        // ones are used, and is checked after the loop.
        if (n == 1000) continue;
        ASSERT_EQ(n, t->Ajouter(Ligne(Integer(n) * 10)));
        EXPECT_EQ(places[n - 1], t->GetContenu(n)) << n;
        EXPECT_EQ(Integer(n) * 10, t->Contenu(n)->Cle);
    }
    EXPECT_EQ(1000u, t->Ajouter(Ligne(1000)));
    EXPECT_EQ(places[999], t->GetContenu(1000));

    // In levels: changed then deleted, deleted then taken by a new article, created in the
    // outer level and deleted in the inner one.
    struct TCas {
        bool ValiderInterieur;
        bool ValiderExterieur;
    };
    // All four combinations of commit and rollback for the two levels; the same operations run
    // each time and only the closing differs.
    for (TCas cas : {TCas{false, false}, TCas{true, false}, TCas{true, true}, TCas{false, true}}) {
        SCOPED_TRACE(testing::Message() << cas.ValiderInterieur << cas.ValiderExterieur);
        auto u = Table({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17});
        TIndexComparaison_* index = u->DeclarerIndex(&ParCle, false).Index();
        u->DebutTransaction();
        ASSERT_EQ(18u, u->Ajouter(Ligne(18, u"exterieur")));
        ASSERT_TRUE(u->Modifier(16, Ligne(160, u"change")));
        u->DebutTransaction();
        ASSERT_TRUE(u->Modifier(17, Ligne(170, u"change")));
        // Article 17 was changed in this level, 16 in the outer one, 18 was created in the outer
        // one and 3 is original. The four records therefore have different histories to restore.
        ASSERT_TRUE(u->SupprimerArticles({16, 17, 18, 3}));
        // The lowest free number comes first, so the new articles take 3 and then 16, while the
        // deleted records of those numbers must remain recoverable.
        ASSERT_EQ(3u, u->Ajouter(Ligne(30, u"nouveau3")));
        ASSERT_EQ(16u, u->Ajouter(Ligne(161, u"nouveau16")));
        ASSERT_TRUE(u->Modifier(16, Ligne(162, u"nouveau16")));
        if (cas.ValiderInterieur)
            u->ValiderTransaction();
        else
            u->AnnulerTransaction();
        if (cas.ValiderInterieur) {
            EXPECT_EQ(
                (std::vector<Cardinal>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}),
                u->GetNumerosArticles());
            EXPECT_EQ(u"nouveau3", u->Contenu(3)->Nom);
            EXPECT_EQ(162, u->Contenu(16)->Cle);
        } else {
            // The inner rollback returns to the state of the outer level, not to the start: 16
            // keeps key 160 and 18 exists, while 17 has its original name again.
            EXPECT_EQ(18, u->GetNombreArticles());
            EXPECT_EQ(u"n3", u->Contenu(3)->Nom);
            EXPECT_EQ(160, u->Contenu(16)->Cle);
            EXPECT_EQ(u"n17", u->Contenu(17)->Nom);
            EXPECT_EQ(u"exterieur", u->Contenu(18)->Nom);
        }
        if (cas.ValiderExterieur)
            u->ValiderTransaction();
        else
            u->AnnulerTransaction();
        if (!cas.ValiderExterieur) {
            std::vector<Cardinal> tous;
            // With the outer level undone, all 17 records have their first name and key whatever
            // the inner level did, and 18 is free to be given again.
            for (Cardinal n = 1; n <= 17; ++n) {
                tous.push_back(n);
                EXPECT_EQ(u"n" + IntToStr(Integer(n)), u->Contenu(n)->Nom) << n;
                EXPECT_EQ(Integer(n), u->Contenu(n)->Cle) << n;
            }
            EXPECT_EQ(tous, u->GetNumerosArticles());
            EXPECT_EQ(18u, u->Ajouter(Ligne(18)));
        }
        EXPECT_FALSE(u->EstEnTransaction());
        // Holds for each combination: the index is not filtered, so it must have one entry per
        // article and still be in order.
        EXPECT_EQ(u->GetNombreArticles(), index->GetNombre());
        index->VerifierTri();
    }
}

TEST_F(Xi, ClosingALevelWhenNoneIsOpenRaises) {
    auto t = Table({1});
    EXPECT_THROW(t->ValiderTransaction(), EInvalidOperation);
    EXPECT_THROW(t->AnnulerTransaction(), EInvalidOperation);
    t->DebutTransaction();
    t->Modifier(1, Ligne(2));
    t->ValiderTransaction();
    // The commit closed the only level, so a rollback has nothing left to undo and must raise
    // without touching the committed key 2.
    EXPECT_THROW(t->AnnulerTransaction(), EInvalidOperation);
    EXPECT_EQ(2, t->Contenu(1)->Cle);
}

// Random additions, changes, deletions, emptyings, openings, commits and rollbacks against a
// plain model, with three indexes: non-unique on the key, on the key downwards for the
// visible articles only (entries come and go as the flag changes), and unique on the name
// (an addition with a name in use is refused and changes nothing). Every step compares the
// count, the next number and the transaction state; every few steps the records and each
// index's order and ordinals.
TEST_F(Xi, RandomSequencesMatchAModel) {
    // Turned off for the random steps, in which the comparison with the model does the checking.
    OptionsLibrairiesCourantes.xi.verifindexes = false;
    using TModele = std::map<Cardinal, TypeLigneEssai>;
    for (unsigned graine : {1u, 2u, 3u, 4u, 5u, 6u}) {
        std::mt19937 alea(graine);
        auto t = Table({});
        TIndexComparaison_* parCle = t->DeclarerIndex(&ParCle, false).Index();
        TIndexComparaison_* visibles =
            t->DeclarerIndexSurChamps({u"!Cle"}, false, u"Visible").Index();
        TIndexComparaison_* parNom =
            t->DeclarerIndex([](const TypeLigneEssai& a,
                                const TypeLigneEssai& b) { return a.Nom.compare(b.Nom); },
                             true)
                .Index();
        TModele modele;
        // One full copy of the model per open level, taken when it opens. A commit drops the copy,
        // a rollback puts it back.
        std::vector<TModele> niveaux;
        auto numeroAuHasard = [&]() -> Cardinal {
            // 0 stands for an empty model; callers then skip the step, as there is nothing to
            // change or delete.
            if (modele.empty()) return 0;
            auto it = modele.begin();
            std::advance(it, alea() % modele.size());
            return it->first;
        };
        // Keys come from 0 to 39 so that ties are frequent, and about two records in three are
        // visible. The step number in the name keeps it unique, provided a step uses the same
        // prefix for one record only.
        auto ligneAuHasard = [&](const char16_t* APrefixe, int APas) {
            TypeLigneEssai r = Ligne(Integer(alea() % 40), APrefixe + IntToStr(APas));
            r.Visible = alea() % 3 != 0;
            return r;
        };
        // The order a model gives for an index: the selected articles by key, then number.
        auto ordreModele = [&](auto AGarde, auto AAvant) {
            // The map gives the numbers in ascending order and the stable sort keeps that order
            // among equal keys, which is the tie rule of the indexes.
            std::vector<Cardinal> ordre;
            for (auto& [n, r] : modele)
                if (AGarde(r)) ordre.push_back(n);
            std::stable_sort(ordre.begin(), ordre.end(),
                             [&](Cardinal a, Cardinal b) { return AAvant(modele[a], modele[b]); });
            return ordre;
        };
        auto verifierIndex = [&](TIndexComparaison_* AIndex, const std::vector<Cardinal>& AOrdre) {
            // A failed ASSERT in here leaves only this lambda, not the test; the failure is
            // recorded and the steps go on.
            ASSERT_EQ(AOrdre, AIndex->GetNumeros());
            if (AOrdre.empty()) return;
            const size_t i = alea() % AOrdre.size();
            ASSERT_EQ(Integer(i) + 1, AIndex->GetRangDuNumero(AOrdre[i]));
            ASSERT_EQ(AOrdre[i], AIndex->GetNumeroAuRang(Integer(i) + 1));
        };
        for (int pas = 0; pas < 3000; ++pas) {
            SCOPED_TRACE(testing::Message() << "graine " << graine << ", pas " << pas);
            // Out of 100: 38 additions, 3 refused additions, 12 rewritten runs, 12 single changes,
            // 15 deletions, 7 openings, 6 commits, 6 rollbacks and 1 emptying.
            const unsigned op = alea() % 100;
            // The smallest number the model does not hold is what the table must give next,
            // whatever deletions and rollbacks came before.
            Cardinal attendu = 1;
            while (modele.count(attendu))
                ++attendu;
            if (op < 38) {
                const TypeLigneEssai r = ligneAuHasard(u"a", pas);
                ASSERT_EQ(attendu, t->Ajouter(r));
                modele[attendu] = r;
            } else if (op < 41) {
                const Cardinal n = numeroAuHasard();
                if (n == 0) continue;
                TypeLigneEssai r = ligneAuHasard(u"a", pas);
                // Borrows the name of an existing article, so the unique index on the name must
                // refuse. The model is left alone, and the later comparisons would show an entry
                // wrongly left in the other indexes.
                r.Nom = modele[n].Nom;
                ASSERT_EQ(0u, t->Ajouter(r));
                ASSERT_EQ(parNom, t->DernierRefus());
            } else if (op < 53) {
                // A run of entries rewritten in an index's own order, as a sort key writes
                // its ranks; now and then the whole index, and the run's first entry again.
                TIndexComparaison_* suivi = alea() % 2 ? parCle : visibles;
                // A copy of the order as it stands before the run; the changes below move entries
                // in the index but not in this list.
                const std::vector<Cardinal> ordre = suivi->GetNumeros();
                if (ordre.empty()) continue;
                // A few entries, up to half of them (removed at once past an eighth), or all.
                const unsigned genre = alea() % 5;
                size_t debut = alea() % ordre.size();
                const size_t longueur =
                    genre < 2 ? 1 + alea() % 8 : 1 + alea() % (ordre.size() / 2 + 1);
                // Cut at the end of the index: with 10 entries, a start of 8 and a length of 5,
                // the run covers the last two.
                size_t fin = std::min(ordre.size(), debut + longueur);
                if (genre == 4) debut = 0, fin = ordre.size();
                std::vector<Cardinal> ecrits(ordre.begin() + Integer(debut),
                                             ordre.begin() + Integer(fin));
                if (alea() % 3 == 0) ecrits.push_back(ecrits.front());
                for (Cardinal n : ecrits) {
                    TypeLigneEssai r = ligneAuHasard(u"m", pas);
                    // Keeps the article's own name. The run writes several records in one step,
                    // and the step's name given to two of them would be refused as a duplicate.
                    r.Nom = modele[n].Nom;
                    // Half of the time the flag stays as it was, so entries are moved within the
                    // filtered index as well as put in and taken out.
                    if (alea() % 2) r.Visible = modele[n].Visible;
                    ASSERT_TRUE(t->Modifier(n, r));
                    modele[n] = r;
                }
            } else if (op < 65) {
                const Cardinal n = numeroAuHasard();
                if (n == 0) continue;
                // Now and then the same name, so that only the key or the flag moves.
                TypeLigneEssai r = ligneAuHasard(u"m", pas);
                if (alea() % 2) r.Nom = modele[n].Nom;
                ASSERT_TRUE(t->Modifier(n, r));
                modele[n] = r;
            } else if (op < 80) {
                std::vector<Cardinal> suppr;
                // Now and then enough numbers at once for the free set's merge.
                for (unsigned k = alea() % 8 == 0 ? 25 : alea() % 4 + 1; k > 0; --k)
                    if (Cardinal n = numeroAuHasard()) suppr.push_back(n);
                if (suppr.empty()) continue;
                ASSERT_TRUE(t->SupprimerArticles(suppr));
                for (Cardinal n : suppr)
                    modele.erase(n);
            } else if (op < 87) {
                t->DebutTransaction();
                niveaux.push_back(modele);
            } else if (op < 93) {
                if (niveaux.empty()) continue;
                t->ValiderTransaction();
                // The changes stay in the model; only the way back to the state before this level
                // is dropped.
                niveaux.pop_back();
            } else if (op < 99) {
                if (niveaux.empty()) continue;
                t->AnnulerTransaction();
                modele = niveaux.back();
                niveaux.pop_back();
            } else {
                t->Vider();
                modele.clear();
            }
            ASSERT_EQ(Integer(modele.size()), t->GetNombreArticles());
            ASSERT_EQ(!niveaux.empty(), t->EstEnTransaction());
            // The full comparison runs on every seventh step number only, as it goes through all
            // records and all indexes; the cheap checks above run at each step that gets here.
            if (pas % 7 != 0) continue;
            std::vector<Cardinal> numeros;
            for (auto& [n, r] : modele) {
                numeros.push_back(n);
                ASSERT_EQ(r.Nom, t->Contenu(n)->Nom) << n;
                ASSERT_EQ(r.Cle, t->Contenu(n)->Cle) << n;
            }
            ASSERT_EQ(numeros, t->GetNumerosArticles());
            auto tous = [](const TypeLigneEssai&) { return true; };
            verifierIndex(parCle,
                          ordreModele(tous, [](auto& a, auto& b) { return a.Cle < b.Cle; }));
            // The reversal applies to the key alone: articles with equal keys still stand by
            // ascending number, as the stable sort leaves them.
            verifierIndex(visibles,
                          ordreModele([](const TypeLigneEssai& r) { return r.Visible != 0; },
                                      [](auto& a, auto& b) { return a.Cle > b.Cle; }));
            verifierIndex(parNom,
                          ordreModele(tous, [](auto& a, auto& b) { return a.Nom < b.Nom; }));
            // The creation order has no filter, so its count is that of the model and its ordinals
            // follow the model's ascending numbers.
            ASSERT_EQ(numeros.size(), size_t(t->IndexCreation()->GetNombre()));
            if (!numeros.empty()) {
                const size_t i = alea() % numeros.size();
                ASSERT_EQ(numeros[i], t->IndexCreation()->GetNumeroAuRang(Integer(i) + 1));
            }
        }
        // Levels still open after the last step are rolled back from the innermost outwards, so
        // the model ends at the oldest copy.
        while (!niveaux.empty()) {
            t->AnnulerTransaction();
            modele = niveaux.back();
            niveaux.pop_back();
        }
        EXPECT_EQ(Integer(modele.size()), t->GetNombreArticles());
        // Turned on just around the final order checks and off again before the next seed.
        OptionsLibrairiesCourantes.xi.verifindexes = true;
        for (TIndexComparaison_* index : {parCle, visibles, parNom})
            index->VerifierTri();
        OptionsLibrairiesCourantes.xi.verifindexes = false;
    }
}

// --- computed fields -------------------------------------------------------------------------

TEST_F(Xi, SortKeyWritesEachPlaceOnceAndThenNothing) {
    auto t = Table({});
    for (const char16_t* nom : {u"C", u"A", u"B"})
        t->Ajouter(Ligne(0, nom));
    THookEssai* h = AjouterHookEssai(t.get());
    Ref<IChampTri> tri =
        t->CreerChampTriParNom(u"Rang", [](const TypeLigneEssai& a, const TypeLigneEssai& b) {
            return a.Nom < b.Nom ? -1 : (a.Nom > b.Nom ? 1 : 0);
        });
    // Sorted by name the articles are 2 "A", 3 "B" and 1 "C", so article 1 gets place 3, article 2
    // place 1 and article 3 place 2.
    tri->Calculer();
    EXPECT_EQ(3, t->Contenu(1)->Rang);
    EXPECT_EQ(1, t->Contenu(2)->Rang);
    EXPECT_EQ(2, t->Contenu(3)->Rang);
    // Kept after the first calculation; the second finds each place already right, so the hook
    // must hear of no further change.
    const int modifications = h->Modifications;
    tri->Calculer();
    EXPECT_EQ(modifications, h->Modifications);
    // Equal records: ascending numbers.
    t->Ajouter(Ligne(0, u"A"));
    tri->Calculer();
    EXPECT_EQ(1, t->Contenu(2)->Rang);
    EXPECT_EQ(2, t->Contenu(4)->Rang);
}

TEST_F(Xi, ParentAwareSortKeepsChildrenUnderTheirParent) {
    auto t = Table({});
    // 1 "B" root, 2 "A" root, 3 "Z" child of 2, 4 "C" child of 2, 5 "A" child of 4.
    const std::pair<const char16_t*, Integer> lignes[] = {
        {u"B", 0}, {u"A", 0}, {u"Z", 2}, {u"C", 2}, {u"A", 4}};
    for (auto& [nom, parent] : lignes)
        t->Ajouter(Ligne(0, nom, parent));
    Ref<IChampTri> tri = t->CreerChampTriAvecParenteParNom(
        u"Rang", u"Parent", [](const TypeLigneEssai& a, const TypeLigneEssai& b) {
            return a.Nom < b.Nom ? -1 : (a.Nom > b.Nom ? 1 : 0);
        });
    tri->Calculer();
    std::vector<Integer> rangs;
    for (Cardinal n = 1; n <= 5; ++n)
        rangs.push_back(t->Contenu(n)->Rang);
    EXPECT_EQ((std::vector<Integer>{5, 1, 4, 2, 3}), rangs);
}

TEST_F(Xi, ParentCyclesAreReportedAndDeepChainsWalkedWithoutRecursion) {
    {
        auto t = Table({});
        // Articles 1, 2 and 3 name each other in a ring, 1 to 2, 2 to 3 and 3 back to 1; article 4
        // is a proper root. A cycle in part of the table must still raise.
        t->Ajouter(Ligne(0, u"a", 2));
        t->Ajouter(Ligne(0, u"b", 3));
        t->Ajouter(Ligne(0, u"c", 1));
        t->Ajouter(Ligne(0, u"d", 0));
        Ref<IChampTri> tri = t->CreerChampTriAvecParenteParNom(
            u"Rang", u"Parent", [](const TypeLigneEssai&, const TypeLigneEssai&) { return 0; });
        EXPECT_THROW(tri->Calculer(), Exception);
        Ref<IMajChampBool> calcul = XiObj::CreerCalculChampBoolAvecParente(
            t.get(), t->Champ(u"Visible"), t->Champ(u"Parent"),
            [](Cardinal, const void*) { return true; });
        EXPECT_THROW(calcul->Calculer(), Exception);
    }
    {
        // A chain of 200 000 articles, each the parent of the one before.
        constexpr Integer profondeur = 200000;
        auto t = Table({});
        for (Integer i = 1; i <= profondeur; ++i)
            t->Ajouter(Ligne(i, {}, i < profondeur ? i + 1 : 0));
        std::vector<Cardinal> ordre;
        Ref<IMajChampBool> calcul = XiObj::CreerCalculChampBoolAvecParente(
            t.get(), t->Champ(u"Visible"), t->Champ(u"Parent"), [&](Cardinal n, const void*) {
                // Records the order of the calls: a parent is computed before its child, so the
                // root, the last article, comes first and article 1 last.
                ordre.push_back(n);
                return true;
            });
        calcul->Calculer();
        ASSERT_EQ(size_t(profondeur), ordre.size());
        EXPECT_EQ(Cardinal(profondeur), ordre.front());
        EXPECT_EQ(1u, ordre.back());
        // Kept under its own type to call ComparerAvecParente, while garde below holds the
        // reference that keeps it alive. The comparison answers 0 for all pairs, so only the
        // parent links can decide.
        auto* tri = Creer<TChampTriAvecParente>(t.get(), t->Champ(u"Rang"), t->Champ(u"Parent"),
                                                [](const void*, const void*) { return 0; });
        Ref<IChampTri> garde(tri);
        // The deepest article comes after the root, found as its ancestor.
        EXPECT_EQ(1, tri->ComparerAvecParente(t->Contenu(1), t->Contenu(Cardinal(profondeur))));
        EXPECT_EQ(-1, tri->ComparerAvecParente(t->Contenu(Cardinal(profondeur)), t->Contenu(1)));
    }
}

TEST_F(Xi, ComputedBooleanFieldsChangeOnlyWhatDiffers) {
    auto t = Table({});
    // Article 1 is the child of article 2, added after it.
    t->Ajouter(Ligne(1, {}, 2));
    t->Ajouter(Ligne(2));
    t->Ajouter(Ligne(3));
    THookEssai* h = AjouterHookEssai(t.get());
    Ref<IMajChampBool> pairs =
        XiObj::CreerCalculChampBool(t.get(), t->Champ(u"Visible"), [](Cardinal, const void* r) {
            return static_cast<const TypeLigneEssai*>(r)->Cle % 2 == 0;
        });
    pairs->Calculer();
    // Only key 2 is even, and the other two flags are already False, so a single record is
    // written; the second calculation writes none.
    EXPECT_EQ(1, h->Modifications);
    EXPECT_TRUE(t->Contenu(2)->Visible);
    pairs->Calculer();
    EXPECT_EQ(1, h->Modifications);
    // A child sees its parent's fresh value.
    std::vector<Cardinal> ordre;
    Ref<IMajChampBool> herite = XiObj::CreerCalculChampBoolAvecParente(
        t.get(), t->Champ(u"Visible"), t->Champ(u"Parent"), [&](Cardinal n, const void* r) {
            ordre.push_back(n);
            const Cardinal p = Cardinal(static_cast<const TypeLigneEssai*>(r)->Parent);
            // A root becomes True, a child the opposite of its parent. The function reads the
            // parent's record in the table, so the parent must have been written first.
            return p == 0 || !t->Contenu(p)->Visible;
        });
    herite->Calculer();
    // Article 1 comes first by number but waits for its parent 2, then 3 follows. Article 2 is
    // True, hence article 1 is False.
    EXPECT_EQ((std::vector<Cardinal>{2, 1, 3}), ordre);
    EXPECT_TRUE(t->Contenu(2)->Visible);
    EXPECT_FALSE(t->Contenu(1)->Visible);
}

} // namespace
