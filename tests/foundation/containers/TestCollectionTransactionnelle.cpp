#include "foundation/containers/CollectionTransactionnelle.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Concrete list of Cardinal for the tests (Retirer by value, first occurrence).
class TListeEssai : public TCollection_Transactionnelle_Cardinal {
public:
    bool Retirer(Cardinal AValeur) override {
        for (int32_t i = 0; i < Count(); ++i)
            if (GetElement(i) == AValeur) {
                Delete(i);
                return true;
            }
        return false;
    }
};

std::vector<Cardinal> Contenu(const TCollection_Transactionnelle<Cardinal>& c) {
    return std::vector<Cardinal>(c.Elements(), c.Elements() + c.Count());
}

TEST(CollectionTransactionnelle, PremierBlocEtCroissance) {
    TListeEssai l;
    l.Insert(7, 42); // the index is not used on an empty collection
    EXPECT_EQ(l.Count(), 1);
    EXPECT_EQ(l.Capacity(), 20);
    EXPECT_EQ(l.GetElement(0), 42u);
    for (Cardinal i = 1; i < 20; ++i)
        l.Insert(l.Count(), i);
    EXPECT_EQ(l.Capacity(), 20);
    l.Insert(0, 99);
    EXPECT_EQ(l.Capacity(), 31);
    EXPECT_EQ(l.Count(), 21);
    EXPECT_EQ(l.GetElement(0), 99u);
    EXPECT_EQ(l.GetElement(1), 42u);
    EXPECT_EQ(l.GetElement(20), 19u);
    EXPECT_EQ(l.Journal(), nullptr);
    l.Clear(); // outside transactions the array is kept
    EXPECT_EQ(l.Count(), 0);
    EXPECT_EQ(l.Capacity(), 31);
}

TEST(CollectionTransactionnelle, RollbackDesOperationsElementaires) {
    TListeEssai l;
    for (Cardinal v : {10u, 20u, 30u, 40u, 50u})
        l.Insert(l.Count(), v);
    const auto avant = Contenu(l);
    l.InitTrans();
    l.Insert(2, 25);
    EXPECT_EQ(l.Delete(0), 10u);
    l.Move(2, 0);
    EXPECT_EQ(l.SetElement(4, 7), 50u);
    l.Move(0, 3);
    EXPECT_EQ(Contenu(l), std::vector<Cardinal>({20, 25, 40, 30, 7}));
    l.Rollback();
    EXPECT_EQ(Contenu(l), avant);
    EXPECT_EQ(l.Journal(), nullptr);
}

TEST(CollectionTransactionnelle, ClearPuisRollback) {
    TListeEssai l;
    for (Cardinal v = 1; v <= 25; ++v)
        l.Insert(l.Count(), v);
    const auto avant = Contenu(l);
    l.InitTrans();
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
    EXPECT_EQ(l.Capacity(), 0);
    EXPECT_EQ(l.Elements(), nullptr);
    EXPECT_EQ(l.Journal()->FNbBackups, 1);
    l.Insert(0, 100);
    l.Insert(0, 200);
    l.Rollback();
    EXPECT_EQ(Contenu(l), avant);
    EXPECT_EQ(l.Capacity(), 25);
}

TEST(CollectionTransactionnelle, DeuxClearsDansUneTransaction) {
    TListeEssai l;
    for (Cardinal v = 1; v <= 5; ++v)
        l.Insert(l.Count(), v);
    l.InitTrans();
    l.Clear();
    l.Insert(0, 8);
    l.Insert(0, 9);
    l.Clear(); // frees the intermediate array (ASan tells otherwise)
    EXPECT_EQ(l.Journal()->FNbBackups, 1);
    l.Insert(0, 3);
    l.Rollback();
    EXPECT_EQ(Contenu(l), std::vector<Cardinal>({1, 2, 3, 4, 5}));
}

TEST(CollectionTransactionnelle, ClearInterneValideRollbackExterne) {
    TListeEssai l;
    for (Cardinal v = 1; v <= 5; ++v)
        l.Insert(l.Count(), v);
    l.InitTrans();
    l.Insert(5, 6);
    l.InitTrans();
    l.SetElement(0, 77);
    l.Clear();
    l.Insert(0, 1000);
    l.Commit();
    EXPECT_EQ(l.Journal()->FNbTrans, 1);
    EXPECT_NE(l.Journal()->FTransactionCourante->FullBackup, nullptr);
    l.Insert(0, 2000); // not recorded: the outer transaction holds the backup now
    l.Rollback();
    EXPECT_EQ(Contenu(l), std::vector<Cardinal>({1, 2, 3, 4, 5}));
}

TEST(CollectionTransactionnelle, ClearsImbriquesEtValidations) {
    TListeEssai l;
    for (Cardinal v = 1; v <= 3; ++v)
        l.Insert(l.Count(), v);
    l.InitTrans();
    l.Clear();
    l.Insert(0, 50);
    l.InitTrans();
    l.Clear(); // inner backup, released at commit since the outer one has one
    l.Insert(0, 60);
    l.Commit();
    EXPECT_EQ(l.Journal()->FNbBackups, 1);
    l.InitTrans();
    l.Clear();
    l.Rollback(); // inner rollback restores {60}
    EXPECT_EQ(Contenu(l), std::vector<Cardinal>({60}));
    l.Commit(); // outermost commit frees the saved array
    EXPECT_EQ(l.Journal(), nullptr);
    EXPECT_EQ(Contenu(l), std::vector<Cardinal>({60}));
}

TEST(EnsembleTransactionnel, OrdreNonSigneEtAjoutSansDoublon) {
    TEnsemble_Transactionnel e;
    EXPECT_FALSE(e.Retirer(1));
    for (Cardinal v : {4294967295u, 1u, 7u, 0u})
        EXPECT_TRUE(e.Ajouter(v));
    EXPECT_EQ(Contenu(e), std::vector<Cardinal>({0, 1, 7, 4294967295u}));
    e.InitTrans();
    EXPECT_FALSE(e.Ajouter(7));
    EXPECT_EQ(e.Journal()->FOp, nullptr);
    EXPECT_TRUE(e.Retirer(1));
    EXPECT_FALSE(e.Retirer(2));
    int32_t position;
    EXPECT_FALSE(e.Chercher(5, position));
    EXPECT_EQ(position, 1);
    e.Rollback();
    EXPECT_EQ(Contenu(e), std::vector<Cardinal>({0, 1, 7, 4294967295u}));
}

TEST(CollectionTransactionnelle, TransactionsImbriqueesAleatoires) {
    std::mt19937 alea(1152);
    TListeEssai l;
    std::vector<Cardinal> modele;
    std::vector<std::vector<Cardinal>> pile;
    for (int etape = 0; etape < 20000; ++etape) {
        const int choix = int(alea() % 100);
        const int32_t n = int32_t(modele.size());
        if (choix < 30) {
            const int32_t i = n == 0 ? 0 : int32_t(alea() % (n + 1));
            const Cardinal v = alea();
            l.Insert(i, v);
            modele.insert(modele.begin() + (n == 0 ? 0 : i), v);
        } else if (choix < 45 && n > 0) {
            const int32_t i = int32_t(alea() % n);
            EXPECT_EQ(l.Delete(i), modele[i]);
            modele.erase(modele.begin() + i);
        } else if (choix < 55 && n > 0) {
            const int32_t de = int32_t(alea() % n), vers = int32_t(alea() % n);
            l.Move(de, vers);
            const Cardinal v = modele[de];
            modele.erase(modele.begin() + de);
            modele.insert(modele.begin() + vers, v);
        } else if (choix < 65 && n > 0) {
            const int32_t i = int32_t(alea() % n);
            l.SetElement(i, alea());
            modele[i] = l.GetElement(i);
        } else if (choix < 67) {
            l.Clear();
            modele.clear();
        } else if (choix < 74 && pile.size() < 6) {
            l.InitTrans();
            pile.push_back(modele);
        } else if (choix < 80 && !pile.empty()) {
            l.Commit();
            pile.pop_back();
        } else if (choix < 86 && !pile.empty()) {
            l.Rollback();
            modele = pile.back();
            pile.pop_back();
            ASSERT_EQ(Contenu(l), modele) << "étape " << etape;
        }
    }
    while (!pile.empty()) {
        l.Rollback();
        modele = pile.back();
        pile.pop_back();
        ASSERT_EQ(Contenu(l), modele);
    }
}

} // namespace

namespace {

TEST(JournalRollbackCollection, SauvegardeParCopieEtLiberation) {
    TJournalRollbackCollection j(16);
    j.InitNewTrans();
    Cardinal valeurs[] = {1, 2, 3};
    int32_t nombre = 3, capacite = 3;
    void* donnees = valeurs;
    j.AddRestore(nombre, capacite, donnees, sizeof(Cardinal));
    // A copy: the caller keeps its array.
    EXPECT_EQ(nombre, 3);
    EXPECT_EQ(donnees, valeurs);
    ASSERT_NE(j.FTransactionCourante->FullBackup, nullptr);
    TypeOpRollback* sauvegarde = j.FTransactionCourante->FullBackup;
    EXPECT_EQ(sauvegarde->Genre, TypeGenreRollback::opRestore);
    EXPECT_EQ(sauvegarde->Restore().Count, 3);
    EXPECT_EQ(static_cast<Cardinal*>(sauvegarde->Restore().Data)[2], 3u);
    EXPECT_EQ(j.FNbBackups, 1);
    // Nothing more is recorded once the transaction holds a full backup.
    j.AddOp(TypeGenreRollback::opSet, 0, 9);
    EXPECT_EQ(j.FOp, sauvegarde);
    j.InitNewTrans();
    j.AddOp(TypeGenreRollback::opSet, 0, 9);
    EXPECT_NE(j.FOp, sauvegarde);
    j.DiscardOpsSinceFullBackup(); // the inner transaction holds none: nothing dropped
    EXPECT_NE(j.FOp, sauvegarde);
    j.EndTrans();
    j.DiscardOpsSinceFullBackup();
    EXPECT_EQ(j.FOp, sauvegarde);
    EXPECT_TRUE(sauvegarde->ReleaseBackup({}));
    EXPECT_FALSE(sauvegarde->ReleaseBackup({}));
    EXPECT_EQ(sauvegarde->Restore().Data, nullptr);
    --j.FNbBackups;
    j.EndTrans();
    EXPECT_EQ(j.FNbTrans, 0);
}

} // namespace
