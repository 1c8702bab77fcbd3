// Display tables: the change notifications the grid hears, the line order from the sort
// columns and their directions (checked against SQLite's ORDER BY), trees with expand
// states and visibility, grouping info, the interfacer's life, and the selection kept by
// reference line.

#include "lists/data/XiTableAffListe.h"

#include "lists/data/TypesListeKorva.h"
#include "platform/rtl/InterfacedObject.h"
#include "tests/lists/data/OptionsXiEssai.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string_view>

namespace {

struct TypeLigneAff {
    Integer A;
    Integer B;
    String C;
    Integer ChampTri;
    Cardinal NumeroPere;
    Boolean AFils;
    Boolean Deploye;
    Boolean Visible;
    Boolean Cumul;
    Cardinal Reference;
};

} // namespace

KT_INFOS_RECORD(TypeLigneAff, KT_AUCUN_ATTRIBUT, KT_CHAMP(A), KT_CHAMP(B), KT_CHAMP(C),
                KT_CHAMP(ChampTri), KT_CHAMP(NumeroPere), KT_CHAMP(AFils), KT_CHAMP(Deploye),
                KT_CHAMP(Visible), KT_CHAMP(Cumul), KT_CHAMP(Reference))

namespace {

using TBaseEssai = TXiTableAffListe<TypeLigneAff>;

// Sorts on grid columns 0 (A), 1 (B) and 2 (C); the tie-break (-2) is declined unless asked.
class TTableEssai : public TBaseEssai {
    KT_CLASSE(TTableEssai, TBaseEssai)
public:
    bool ComparerLignesSurColonne(const TypeLigneAff& X, const TypeLigneAff& Y, Integer AColonne,
                                  Integer& AResultat) override {
        ++Consultations[AColonne];
        switch (AColonne) {
        case 0:
            AResultat = X.A < Y.A ? -1 : X.A > Y.A;
            return true;
        case 1:
            AResultat = X.B < Y.B ? -1 : X.B > Y.B;
            return true;
        case 2:
            AResultat = X.C.compare(Y.C);
            return true;
        case -2:
            AResultat = DepartageParC ? X.C.compare(Y.C) : 0;
            return DepartageParC;
        default:
            return false;
        }
    }
    bool FiltrerLigne(const TypeLigneAff& L) override { return L.C != u"filtré"; }
    void RemplirInfoCumulLigne(TypeInfoCumul& AInfo, Cardinal, const TypeLigneAff& L) override {
        AInfo.FLevel = 1;
        AInfo.FLevelMax = L.B;
        AInfo.Texte = L.C;
    }
    void ApresDeploiementLigne(Cardinal ANumero, const TypeLigneAff&, bool ADeploye) override {
        Deploiements.push_back({ANumero, ADeploye});
    }
    void AvantSuppressionArticles(const std::vector<Cardinal>& ANumeros) override {
        Partants.insert(Partants.end(), ANumeros.begin(), ANumeros.end());
        if (PartantsExternes) *PartantsExternes = ANumeros;
    }

    std::map<Integer, int> Consultations;
    std::vector<std::pair<Cardinal, bool>> Deploiements;
    std::vector<Cardinal>* PartantsExternes = nullptr;
    std::vector<Cardinal> Partants;
    bool DepartageParC = false;
};

KT_DEFINIR_CLASSE(TTableEssai, TBaseEssai)

// What a bound grid hears.
class TGrilleEssai : public TInterfacedObject, public virtual ISelectionManagerListe {
public:
    struct TNotification {
        std::vector<Cardinal> Numeros;
        uint8_t Genre;
        Integer ArticlesPresents;
    };

    void Lier(TXiTableAffListe_& ATable) {
        FTable = &ATable;
        IInterfaceurListe* i = ATable.Interfaceur();
        i->SetSurModification(TSurModificationTableAff::De<&TGrilleEssai::SurModification>(this));
        i->SetSurDestruction(TSurDestructionTableAff::De<&TGrilleEssai::SurDestruction>(this));
        i->SetSelectionManager(this);
    }
    void SurModification(const std::vector<Cardinal>& ANumeros, uint8_t AGenre) {
        Notifications.push_back({ANumeros, AGenre, FTable->GetNombreArticles()});
    }
    void SurDestruction(TObject* ATable) { Detruite = ATable; }
    void AjouterLignesSelection(const TypeEnsemble<Cardinal>& ALignes) override {
        Selection.clear();
        for (int32_t i = 0; i < ALignes.Nombre(); ++i)
            Selection.push_back(ALignes.GetElement(i));
    }
    TypeEnsemble<Cardinal> GetLignesSelection() override { return {}; }

    std::vector<TNotification> Notifications;
    std::vector<Cardinal> Selection;
    TObject* Detruite = nullptr;

private:
    TXiTableAffListe_* FTable = nullptr;
};

using TRefTable = std::unique_ptr<TTableEssai, void (*)(TTableEssai*)>;

TRefTable NouvelleTable() {
    return TRefTable(Creer<TTableEssai>(), [](TTableEssai* t) { t->Free(); });
}

TypeLigneAff Ligne(Integer AA, Integer AB = 0, String AC = {}, Cardinal APere = 0,
                   bool AAFils = false) {
    TypeLigneAff l{};
    l.A = AA;
    l.B = AB;
    l.C = std::move(AC);
    l.NumeroPere = APere;
    l.AFils = AAFils;
    return l;
}

std::vector<Cardinal> Lignes(TXiTableAffListe_& ATable) {
    std::vector<Cardinal> r;
    for (Integer l = 1; l <= ATable.GetNombreLignes(); ++l)
        r.push_back(ATable.GetNumeroALaLigne(l));
    return r;
}

class TableAff : public TOptionsXiEssai {};

TEST_F(TableAff, UneNotificationParChangement) {
    TRefTable table = NouvelleTable();
    Ref<TGrilleEssai> grille(Creer<TGrilleEssai>());
    grille->Lier(*table);
    table->AjouterLigne(Ligne(1));
    table->AjouterLigne(Ligne(2));
    table->ModifierLigne(1, Ligne(5));
    table->SupprimerArticles({2});
    table->AjouterLigne(Ligne(3));
    table->Vider();
    using N = TGrilleEssai::TNotification;
    const std::vector<N> attendues = {{{1}, 0, 1}, {{2}, 0, 2}, {{1}, 1, 2},
                                      {{2}, 2, 1}, {{2}, 0, 2}, {{}, 3, 2}};
    ASSERT_EQ(attendues.size(), grille->Notifications.size());
    for (size_t i = 0; i < attendues.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(attendues[i].Numeros, grille->Notifications[i].Numeros);
        EXPECT_EQ(attendues[i].Genre, grille->Notifications[i].Genre);
        // The emptying is told while the articles are still there.
        EXPECT_EQ(attendues[i].ArticlesPresents, grille->Notifications[i].ArticlesPresents);
    }
    // The subclass heard of the deleted article and of those emptied.
    EXPECT_EQ((std::vector<Cardinal>{2, 1, 2}), table->Partants);
}

TEST_F(TableAff, LesColonnesDeTriPuisLeDepartage) {
    struct TCas {
        TypeColonnesTri Colonnes;
        TypeSensTris Sens;
        bool Departage;
        TypeLigneAff X, Y;
        Integer Attendu;
        std::map<Integer, int> Consultees;
    } cas[] = {
        // No sort column: straight to the tie-break, declined → equal.
        {{-1, -1}, {1, 1}, false, Ligne(1), Ligne(2), 0, {{-2, 1}}},
        // The first column decides; the second is not asked.
        {{0, 1}, {1, 1}, false, Ligne(1, 9), Ligne(2, 0), -1, {{0, 1}}},
        // Equal on the first column (True with 0): returned at once, the second not asked.
        {{0, 1}, {1, 1}, false, Ligne(1, 9), Ligne(1, 0), 0, {{0, 1}}},
        // A descending key reverses its own column only.
        {{0, -1}, {-1, 1}, false, Ligne(1), Ligne(2), 1, {{0, 1}}},
        {{5, 1}, {1, -1}, false, Ligne(1, 1), Ligne(1, 2), 1, {{5, 1}, {1, 1}}},
        // The tie-break is never reversed.
        {{5, -1}, {-1, -1}, true, Ligne(1, 0, u"a"), Ligne(1, 0, u"b"), -1, {{5, 1}, {-2, 1}}},
    };
    TRefTable table = NouvelleTable();
    for (size_t i = 0; i < std::size(cas); ++i) {
        SCOPED_TRACE(i);
        table->Interfaceur()->SetSensTris(cas[i].Sens);
        table->Interfaceur()->SetColonnesTri(cas[i].Colonnes);
        table->DepartageParC = cas[i].Departage;
        table->Consultations.clear();
        const Integer r = table->ComparerLignes(&cas[i].X, &cas[i].Y);
        EXPECT_EQ(cas[i].Attendu, r < 0 ? -1 : r > 0);
        EXPECT_EQ(cas[i].Consultees, table->Consultations);
    }
}

// The rowids of table t in the order AOrdre, ties by rowid; the database is closed.
std::vector<Cardinal> RowidsDansLOrdre(sqlite3* ADb, const std::string& AOrdre) {
    std::vector<Cardinal> ordre;
    sqlite3_stmt* sel = nullptr;
    const std::string requete = "SELECT rowid FROM t ORDER BY " + AOrdre + ", rowid";
    sqlite3_prepare_v2(ADb, requete.c_str(), -1, &sel, nullptr);
    while (sqlite3_step(sel) == SQLITE_ROW)
        ordre.push_back(Cardinal(sqlite3_column_int64(sel, 0)));
    sqlite3_finalize(sel);
    sqlite3_close(ADb);
    return ordre;
}

// The numbers in the order of SQLite's ORDER BY on the same rows, ties by rowid (the article
// numbers, made in the same order).
std::vector<Cardinal> OrdreSqlite(const std::vector<TypeLigneAff>& ALignes,
                                  const std::string& AOrdre) {
    sqlite3* db = nullptr;
    EXPECT_EQ(SQLITE_OK, sqlite3_open(":memory:", &db));
    sqlite3_exec(db, "CREATE TABLE t(a INTEGER, b INTEGER)", nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t(a, b) VALUES(?, ?)", -1, &ins, nullptr);
    for (const TypeLigneAff& l : ALignes) {
        sqlite3_bind_int(ins, 1, l.A);
        sqlite3_bind_int(ins, 2, l.B);
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    return RowidsDansLOrdre(db, AOrdre);
}

TEST_F(TableAff, TrisAvecSensCommeOrderBy) {
    // Each write would check the whole index again: 400 lines sorted 20 times.
    OptionsLibrairiesCourantes.xi.verifindexes = false;
    std::mt19937 alea(20261228);
    std::vector<TypeLigneAff> lignes;
    for (int i = 0; i < 400; ++i)
        lignes.push_back(Ligne(Integer(alea() % 7) - 3, Integer(alea() % 5)));
    TRefTable table = NouvelleTable();
    for (const TypeLigneAff& l : lignes)
        table->AjouterLigne(l);
    table->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
    // The first key decides alone when it compares, equal or not; the second serves only
    // when the first is declined (column 5); then the article numbers.
    const std::map<Integer, std::string> colonnes = {{0, "a"}, {1, "b"}};
    for (Integer c1 : {0, 1, 5})
        for (Integer c2 : {-1, 0, 1})
            for (int8_t s1 : {1, -1})
                for (int8_t s2 : {1, -1}) {
                    const bool premiere = colonnes.count(c1) > 0;
                    if (!premiere && c2 < 0) continue;
                    const std::string ordre = premiere ? colonnes.at(c1) + (s1 < 0 ? " DESC" : "")
                                                       : colonnes.at(c2) + (s2 < 0 ? " DESC" : "");
                    SCOPED_TRACE(std::to_string(c1) + " " + std::to_string(c2) + ": " + ordre);
                    table->Interfaceur()->SetSensTris({s1, s2});
                    // Setting the columns sorts again.
                    table->Interfaceur()->SetColonnesTri({c1, c2});
                    EXPECT_EQ(OrdreSqlite(lignes, ordre), Lignes(*table));
                }
}

// Column 3 orders the lines by the bytes of a key that field B points at, and tells it:
// the sort then compares the keys alone.
class TTableOctets : public TTableEssai {
public:
    bool ComparerLignesSurColonne(const TypeLigneAff& X, const TypeLigneAff& Y, Integer AColonne,
                                  Integer& AResultat) override {
        if (AColonne != 3) return TTableEssai::ComparerLignesSurColonne(X, Y, AColonne, AResultat);
        const int c = Cle(X).compare(Cle(Y));
        AResultat = c < 0 ? -1 : c > 0;
        return true;
    }
    bool CleOctetsLigneSurColonne(const TypeLigneAff& L, Integer AColonne,
                                  std::string_view& ACle) override {
        if (AColonne != 3 || L.A == SansCle) return false;
        ACle = Cle(L);
        return true;
    }
    std::string_view Cle(const TypeLigneAff& L) const { return Cles[size_t(L.B)]; }
    std::vector<std::string> Cles;
    // The line whose A is this gives no key.
    Integer SansCle = -1;
};

// SQLite orders BLOBs as the bytes do, shorter first on a common start.
std::vector<Cardinal> OrdreSqliteOctets(const std::vector<std::string>& ACles, bool ADecroissant) {
    sqlite3* db = nullptr;
    EXPECT_EQ(SQLITE_OK, sqlite3_open(":memory:", &db));
    sqlite3_exec(db, "CREATE TABLE t(k BLOB)", nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t(k) VALUES(?)", -1, &ins, nullptr);
    for (const std::string& k : ACles) {
        // An empty key stays a BLOB, not a NULL.
        sqlite3_bind_blob(ins, 1, k.empty() ? "" : k.data(), int(k.size()), SQLITE_TRANSIENT);
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    return RowidsDansLOrdre(db, ADecroissant ? "k DESC" : "k");
}

TEST_F(TableAff, TriSurClesOctetsCommeOrderBy) {
    OptionsLibrairiesCourantes.xi.verifindexes = false;
    // Keys that share long starts, end in zeros or in high bytes, repeat, or are empty.
    std::mt19937 alea(20261229);
    const std::string octets("\x00\x01\x7f\x80\xff"
                             "ab",
                             7);
    std::vector<std::string> bases = {""};
    for (int i = 0; i < 12; ++i) {
        std::string b;
        for (unsigned n = alea() % 20; n > 0; --n)
            b += octets[alea() % octets.size()];
        bases.push_back(b);
    }
    auto table = std::unique_ptr<TTableOctets, void (*)(TTableOctets*)>(
        Creer<TTableOctets>(), [](TTableOctets* t) { t->Free(); });
    for (int i = 0; i < 500; ++i) {
        std::string k = bases[alea() % bases.size()];
        for (unsigned n = alea() % 3 == 0 ? alea() % 12 : 0; n > 0; --n)
            k += octets[alea() % octets.size()];
        table->Cles.push_back(k);
        table->AjouterLigne(Ligne(i, i));
    }
    table->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
    Ref<TGrilleEssai> grille(Creer<TGrilleEssai>());
    grille->Lier(*table);
    // Each run turns the direction; line 250 giving no key makes the comparer sort alone.
    const std::pair<Integer, int8_t> passes[] = {{-1, 1}, {-1, -1}, {-1, 1}, {250, -1}, {250, 1}};
    for (const auto& [sansCle, sens] : passes) {
        SCOPED_TRACE(testing::Message() << "sens " << int(sens) << ", sans clé " << sansCle);
        table->SansCle = sansCle;
        grille->Notifications.clear();
        table->Interfaceur()->SetSensTris({sens, 1});
        table->Interfaceur()->SetColonnesTri({3, -1});
        EXPECT_EQ(OrdreSqliteOctets(table->Cles, sens < 0), Lignes(*table));
        // Each line whose place changed was written once, and heard of once.
        std::vector<Cardinal> changees;
        for (const auto& n : grille->Notifications) {
            EXPECT_EQ(GenresModificationListe::cModification, n.Genre);
            changees.insert(changees.end(), n.Numeros.begin(), n.Numeros.end());
        }
        std::sort(changees.begin(), changees.end());
        EXPECT_EQ(changees.end(), std::adjacent_find(changees.begin(), changees.end()));
        EXPECT_FALSE(changees.empty());
        // Sorted already: nothing is written.
        grille->Notifications.clear();
        table->RecalculerTri();
        EXPECT_TRUE(grille->Notifications.empty());
    }
}

// A new sort key has no cached order: the ascending numbers stand for it, and keys that
// already rise along them, ranks or not, are not written again.
TEST_F(TableAff, TriSurClesOctetsSansOrdreEnCache) {
    for (const bool montantes : {true, false}) {
        SCOPED_TRACE(montantes);
        auto table = std::unique_ptr<TTableOctets, void (*)(TTableOctets*)>(
            Creer<TTableOctets>(), [](TTableOctets* t) { t->Free(); });
        table->Cles = {"a", "b", "c"};
        const Integer cles[] = {2, 5, 9};
        for (Integer i = 0; i < 3; ++i) {
            TypeLigneAff l = Ligne(i, montantes ? i : 2 - i);
            l.ChampTri = cles[i];
            table->AjouterLigne(l);
        }
        table->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        Ref<TGrilleEssai> grille(Creer<TGrilleEssai>());
        grille->Lier(*table);
        table->Interfaceur()->SetColonnesTri({3, -1});
        const std::vector<Integer> attendues =
            montantes ? std::vector<Integer>{2, 5, 9} : std::vector<Integer>{3, 2, 1};
        for (Cardinal n = 1; n <= 3; ++n)
            EXPECT_EQ(attendues[n - 1], table->Contenu(n)->ChampTri);
        EXPECT_EQ(montantes ? 0u : 3u, grille->Notifications.size());
    }
}

// A grid's handler that changes the table while it reads what it was told.
TEST_F(TableAff, UneNotificationEnvoyeeDansUneAutreALaSienne) {
    TRefTable table = NouvelleTable();
    for (int i = 0; i < 3; ++i)
        table->AjouterLigne(Ligne(i));
    struct TGrille : TGrilleEssai {
        void SurModificationImbriquee(const std::vector<Cardinal>& ANumeros, uint8_t AGenre) {
            const std::vector<Cardinal> recus = ANumeros;
            if (Table->GetNombreArticles() > 0 && recus == std::vector<Cardinal>{1})
                Table->ModifierLigne(2, Ligne(20));
            SurModification(ANumeros, AGenre);
            Intacts = Intacts && ANumeros == recus;
        }
        TTableEssai* Table = nullptr;
        bool Intacts = true;
    };
    Ref<TGrille> grille(Creer<TGrille>());
    grille->Lier(*table);
    grille->Table = table.get();
    table->Interfaceur()->SetSurModification(
        TSurModificationTableAff::De<&TGrille::SurModificationImbriquee>(grille.Get()));
    table->ModifierLigne(1, Ligne(10));
    ASSERT_EQ(2u, grille->Notifications.size());
    EXPECT_EQ(std::vector<Cardinal>{2}, grille->Notifications[0].Numeros);
    EXPECT_EQ(std::vector<Cardinal>{1}, grille->Notifications[1].Numeros);
    EXPECT_TRUE(grille->Intacts);
}

// A grid's handler that changes the table from inside a notification: the change is applied
// at once, on a table whose lines all have their article; inside the emptying's notification
// (articles still there) changes are refused, since they would go with the rest.
TEST_F(TableAff, ChangementsFaitsDansUneNotification) {
    enum TDeclencheur { dAjout, dModification, dSuppression, dCalcul, dVidage };
    enum TAction { aSupprimer, aAjouter, aVider, aTrier, aFiltrer };
    struct TCas {
        TDeclencheur Declencheur;
        TAction Action;
        Integer Articles;
    };
    // Three articles at first; the trigger adds one, deletes one or changes them.
    const TCas cas[] = {
        {dAjout, aSupprimer, 3},      {dAjout, aAjouter, 5},         {dAjout, aVider, 0},
        {dAjout, aTrier, 4},          {dAjout, aFiltrer, 4},         {dModification, aSupprimer, 2},
        {dModification, aAjouter, 4}, {dModification, aVider, 0},    {dModification, aTrier, 3},
        {dModification, aFiltrer, 3}, {dSuppression, aSupprimer, 1}, {dSuppression, aAjouter, 3},
        {dSuppression, aVider, 0},    {dSuppression, aTrier, 2},     {dSuppression, aFiltrer, 2},
        {dCalcul, aSupprimer, 2},     {dCalcul, aAjouter, 4},        {dCalcul, aVider, 0},
        {dCalcul, aTrier, 3},         {dCalcul, aFiltrer, 3},        {dVidage, aSupprimer, 0},
        {dVidage, aAjouter, 0},       {dVidage, aVider, 0},          {dVidage, aTrier, 0},
        {dVidage, aFiltrer, 0},
    };
    // The line whose A is Masque is filtered out.
    struct TTable : TTableEssai {
        bool FiltrerLigne(const TypeLigneAff& L) override { return L.A != Masque; }
        Integer Masque = -1;
    };
    // What the grid holds, from what it heard; it acts once, on the first notification of
    // the kind asked.
    struct TGrille : TGrilleEssai {
        void SurChangement(const std::vector<Cardinal>& ANumeros, uint8_t AGenre) {
            if (AGenre == GenresModificationListe::cAjout) Modele.insert(ANumeros[0]);
            if (AGenre == GenresModificationListe::cSuppression)
                for (const Cardinal n : ANumeros)
                    Modele.erase(n);
            if (AGenre == GenresModificationListe::cVidage) Modele.clear();
            if (AGenre != Genre || Fait) return;
            Fait = true;
            // What the handler finds: every line with its article.
            Verifier("dans la notification");
            switch (Action) {
            case aSupprimer: {
                const std::vector<Cardinal> vivants = Table->GetNumerosArticles();
                const Cardinal n = !ANumeros.empty() && Table->ArticleExiste(ANumeros[0])
                                       ? ANumeros[0]
                                   : vivants.empty() ? 0
                                                     : vivants[0];
                Resultat = Table->SupprimerArticle(n) ? 1 : 0;
                break;
            }
            case aAjouter: {
                TypeLigneAff l = Ligne(9);
                l.ChampTri = 9;
                l.Visible = true;
                Resultat = Integer(Table->AjouterLigne(l));
                break;
            }
            case aVider:
                Table->Vider();
                break;
            case aTrier:
                Table->Interfaceur()->SetSensTris({-1, 1});
                Table->Interfaceur()->SetColonnesTri({0, -1});
                break;
            case aFiltrer:
                Table->Masque = 1;
                Table->RecalculerChampBool();
                break;
            }
        }
        // Every line shown is a live article marked visible, and no visible article lacks
        // its line.
        void Verifier(const char* AQuand) {
            SCOPED_TRACE(AQuand);
            Integer visibles = 0;
            for (const Cardinal n : Table->GetNumerosArticles())
                visibles += Table->Contenu(n)->Visible ? 1 : 0;
            EXPECT_EQ(visibles, Table->GetNombreLignes());
            for (Integer l = 1; l <= Table->GetNombreLignes(); ++l) {
                const TypeLigneAff* contenu = Table->Contenu(Table->GetNumeroALaLigne(l));
                ASSERT_NE(nullptr, contenu) << "ligne " << l;
                EXPECT_TRUE(contenu->Visible);
            }
        }
        TTable* Table = nullptr;
        uint8_t Genre = 0;
        TAction Action = aSupprimer;
        bool Fait = false;
        Integer Resultat = -1;
        std::set<Cardinal> Modele;
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(testing::Message()
                     << "déclencheur " << int(c.Declencheur) << ", action " << int(c.Action));
        auto table = std::unique_ptr<TTable, void (*)(TTable*)>(Creer<TTable>(),
                                                                [](TTable* t) { t->Free(); });
        for (Integer a = 1; a <= 3; ++a) {
            TypeLigneAff l = Ligne(a);
            l.ChampTri = a;
            l.Visible = true;
            table->AjouterLigne(l);
        }
        table->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", u"Visible");
        Ref<TGrille> grille(Creer<TGrille>());
        grille->Lier(*table);
        grille->Table = table.get();
        grille->Action = c.Action;
        grille->Modele = {1, 2, 3};
        table->Interfaceur()->SetSurModification(
            TSurModificationTableAff::De<&TGrille::SurChangement>(grille.Get()));
        switch (c.Declencheur) {
        case dAjout: {
            grille->Genre = GenresModificationListe::cAjout;
            TypeLigneAff l = Ligne(4);
            l.ChampTri = 4;
            l.Visible = true;
            table->AjouterLigne(l);
            break;
        }
        case dModification: {
            grille->Genre = GenresModificationListe::cModification;
            // A new key: the display index moves the line.
            TypeLigneAff l = table->GetLigne(1);
            l.ChampTri = 100;
            table->ModifierLigne(1, l);
            break;
        }
        case dSuppression:
            grille->Genre = GenresModificationListe::cSuppression;
            table->SupprimerArticles({2});
            break;
        case dCalcul:
            // The visibility computation writes line 3 hidden.
            grille->Genre = GenresModificationListe::cModification;
            table->Masque = 3;
            table->RecalculerChampBool();
            break;
        case dVidage:
            grille->Genre = GenresModificationListe::cVidage;
            table->Vider();
            break;
        }
        EXPECT_TRUE(grille->Fait);
        EXPECT_EQ(c.Articles, table->GetNombreArticles());
        grille->Verifier("après");
        // The grid heard of every article that came or went.
        const std::vector<Cardinal> vivants = table->GetNumerosArticles();
        EXPECT_EQ(std::set<Cardinal>(vivants.begin(), vivants.end()), grille->Modele);
        if (c.Declencheur == dVidage && (c.Action == aSupprimer || c.Action == aAjouter)) {
            EXPECT_EQ(0, grille->Resultat);
        }
    }
}

TEST_F(TableAff, ArbreDeploiementEtVisibilite) {
    TRefTable table = NouvelleTable();
    table->AjouterLigne(Ligne(1, 0, u"racine", 0, true)); // 1
    table->AjouterLigne(Ligne(2, 0, u"fils", 1, true));   // 2
    table->AjouterLigne(Ligne(3, 0, u"petit", 2));        // 3
    table->AjouterLigne(Ligne(0, 0, u"seule"));           // 4
    table->AjouterLigne(Ligne(4, 0, u"filtré", 1));       // 5
    table->DeclarerChampTri(u"NumeroPere", {}, u"AFils", u"Deploye", u"ChampTri", u"Visible");
    table->Interfaceur()->SetColonnesTri({0, -1});
    EXPECT_TRUE(table->EstArbre());
    table->RecalculerChampBool();
    table->RecalculerTri();
    EXPECT_EQ((std::vector<Cardinal>{4, 1}), Lignes(*table));

    Ref<TGrilleEssai> grille(Creer<TGrilleEssai>());
    grille->Lier(*table);
    std::vector<Cardinal> apres;
    // A line without children: nothing written, but told.
    EXPECT_FALSE(table->Interfaceur()->Deployer(4, true, nullptr, apres));
    EXPECT_TRUE(grille->Notifications.empty());
    EXPECT_EQ((std::vector<std::pair<Cardinal, bool>>{{4, true}}), table->Deploiements);

    EXPECT_TRUE(table->Interfaceur()->Deployer(1, true, nullptr, apres));
    EXPECT_FALSE(table->Interfaceur()->Deployer(1, true, nullptr, apres)); // already so
    table->RecalculerTri();
    // Children under their parent; the filtered child stays hidden.
    EXPECT_EQ((std::vector<Cardinal>{4, 1, 2}), Lignes(*table));
    EXPECT_FALSE(table->EstToutDeploye());

    table->Deploiements.clear();
    EXPECT_TRUE(table->Interfaceur()->DeployerTout(true, nullptr, apres));
    // Told only for the lines it changed.
    EXPECT_EQ((std::vector<std::pair<Cardinal, bool>>{{2, true}}), table->Deploiements);
    table->RecalculerTri();
    EXPECT_EQ((std::vector<Cardinal>{4, 1, 2, 3}), Lignes(*table));
    EXPECT_TRUE(table->Interfaceur()->EstToutDeploye());

    EXPECT_EQ((std::vector<Cardinal>{2, 5}), table->GetNumerosFils(1, true, false));
    EXPECT_EQ((std::vector<Cardinal>{2, 3, 5}), table->GetNumerosFils(1, false, false));
    EXPECT_EQ((std::vector<Cardinal>{2, 3}), table->GetNumerosFils(1, false, true));
    EXPECT_TRUE(table->ExisteFils(1));
    EXPECT_FALSE(table->ExisteFils(3));
    EXPECT_EQ(2, table->GetNombreFils(1));
    EXPECT_EQ(2u, table->Interfaceur()->GetNumeroPere(3));
    EXPECT_EQ(0u, table->GetNumeroPere(99));

    // Collapsing a parent hides its whole subtree.
    EXPECT_TRUE(table->Interfaceur()->Deployer(1, false, nullptr, apres));
    EXPECT_EQ((std::vector<Cardinal>{4, 1}), Lignes(*table));
}

TEST_F(TableAff, ToutDeployeSelonLeContenu) {
    TRefTable table = NouvelleTable();
    table->DeclarerChampTri(u"NumeroPere", {}, u"AFils", u"Deploye", u"ChampTri", u"Visible");
    EXPECT_FALSE(table->EstToutDeploye()); // empty
    table->AjouterLigne(Ligne(1));
    EXPECT_TRUE(table->EstToutDeploye()); // no line has children
    // Without expanded field nothing is ever all expanded.
    table->DeclarerChampTri(u"NumeroPere", {}, u"AFils", {}, u"ChampTri", u"Visible");
    EXPECT_FALSE(table->EstToutDeploye());
    std::vector<Cardinal> apres;
    EXPECT_FALSE(table->Deployer(1, true, nullptr, apres));
}

TEST_F(TableAff, InfosDeCumulEnArbreSeulement) {
    TRefTable table = NouvelleTable();
    TypeLigneAff cumul = Ligne(1, 3, u"Total");
    cumul.Cumul = true;
    table->AjouterLigne(cumul);                 // 1: grouping line, level 1 of 3
    table->AjouterLigne(Ligne(2, 1, u"ligne")); // 2
    TypeLigneAff dernier = Ligne(3, 1, u"fin");
    dernier.Cumul = true;
    table->AjouterLigne(dernier); // 3: grouping line at its last level
    table->DeclarerChampTri({}, u"Cumul", {}, {}, u"ChampTri", {});
    TypeInfoCumul info;
    EXPECT_FALSE(table->Interfaceur()->GetInfoCumul(1, info)); // not a tree
    EXPECT_TRUE(table->AvecCumul());
    table->SetArbre(true);
    ASSERT_TRUE(table->Interfaceur()->GetInfoCumul(1, info));
    EXPECT_EQ(u"Total", info.Texte);
    EXPECT_FALSE(table->Interfaceur()->GetInfoCumul(2, info));
    // Without has-children field, children come from the grouping levels.
    EXPECT_TRUE(table->AFils(1, table->Contenu(1)));
    EXPECT_FALSE(table->AFils(2, table->Contenu(2)));
    EXPECT_FALSE(table->AFils(3, table->Contenu(3)));
}

TEST_F(TableAff, InterfaceurEtFinDeLaTable) {
    TRefTable table = NouvelleTable();
    table->AjouterLigne(Ligne(1));
    table->AjouterLigne(Ligne(2));
    EXPECT_EQ(0, table->GetNombreLignes()); // no display index yet
    EXPECT_EQ(0u, table->GetNumeroALaLigne(1));
    EXPECT_EQ(0, table->GetLigneDuNumero(1));
    EXPECT_THROW(table->DeclarerChampTri({}, {}, {}, {}, u"Inconnu", {}),
                 EExceptionErreurCreationIndex);
    table->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
    const Integer hooks = table->NombreHooks();
    // A new declaration replaces the display index rather than keeping the old one.
    table->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
    EXPECT_EQ(hooks, table->NombreHooks());
    EXPECT_EQ((std::vector<Cardinal>{1, 2}), Lignes(*table));

    Ref<IInterfaceurListe> interfaceur;
    ASSERT_TRUE(Supports(static_cast<IInterface*>(table.get()), interfaceur));
    EXPECT_EQ(table->Interfaceur(), interfaceur.Get());
    EXPECT_EQ(u"TTableEssai", interfaceur->GetNomClasseTable());
    Ref<IGetCustomXi> xi;
    ASSERT_TRUE(Supports(interfaceur, xi));
    EXPECT_EQ(table.get(), xi->GetCustomXi());
    Ref<ITableAff<TypeLigneAff>> typee;
    ASSERT_TRUE(Supports(static_cast<IInterface*>(table.get()), typee));
    EXPECT_EQ(3u, typee->AjouterLigne(Ligne(3)));
    typee = nullptr;

    Ref<TGrilleEssai> grille(Creer<TGrilleEssai>());
    grille->Lier(*table);
    TTableEssai* brute = table.get();
    std::vector<Cardinal> partants;
    brute->PartantsExternes = &partants;
    table.reset();
    EXPECT_EQ(brute, grille->Detruite);
    // Told of every article while the subclass is still whole.
    EXPECT_EQ((std::vector<Cardinal>{1, 2, 3}), partants);
    // The grid still holding the interfacer reads an empty list, not a freed table.
    EXPECT_EQ(nullptr, xi->GetCustomXi());
    EXPECT_EQ(nullptr, interfaceur->GetIndexAffichage());
    EXPECT_FALSE(interfaceur->ArticleExiste(1));
    std::vector<Cardinal> apres;
    EXPECT_FALSE(interfaceur->DeployerTout(true, nullptr, apres));
    EXPECT_TRUE(interfaceur->GetNumerosFils(1, false, false).empty());
}

TEST_F(TableAff, SansSurchargeToutesLesLignesEgales) {
    auto table = std::unique_ptr<TBaseEssai, void (*)(TBaseEssai*)>(
        Creer<TBaseEssai>(), [](TBaseEssai* t) { t->Free(); });
    for (Integer a : {3, 1, 2})
        table->AjouterLigne(Ligne(a, 0, u"x"));
    table->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", u"Visible");
    table->Interfaceur()->SetColonnesTri({0, 1});
    table->RecalculerChampBool();
    EXPECT_EQ((std::vector<Cardinal>{1, 2, 3}), Lignes(*table)); // by number
    TypeLigneAff l = Ligne(9, 9, u"plein");
    table->InitialiserLigne(l);
    EXPECT_TRUE(l.C.empty());
    EXPECT_EQ(0, l.A);
    EXPECT_THROW(table->GetLigne(42), EExceptionArticleInexistant);

    TypeLigneAff cache = Ligne(5);
    cache.Visible = false;
    table->AjouterLigne(cache);
    TIndexComparaison<TypeLigneAff> masques = table->CreerIndex(false, {u"A"}, u"!Visible");
    EXPECT_EQ((std::vector<Cardinal>{4}), masques.Index()->GetNumeros());
}

TEST_F(TableAff, SelectionParLigneDeReference) {
    TRefTable table = NouvelleTable();
    Ref<TGrilleEssai> grille(Creer<TGrilleEssai>());
    grille->Lier(*table);
    for (Integer a : {10, 20, 30}) {
        TypeLigneAff l = Ligne(a, 0, u"x");
        l.Reference = Cardinal(a);
        table->AjouterLigne(l);
    }
    table->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", u"Visible");
    table->Interfaceur()->SetColonnesTri({0, -1});
    table->RecalculerChampBool();
    // Without reference fields nothing is given back.
    EXPECT_FALSE(table->Interfaceur()->AvecSelectionParReference());
    table->SynchroniserSelection(1);
    EXPECT_TRUE(grille->Selection.empty());

    EXPECT_THROW(table->DeclarerChampsReference({u"A"}), EInvalidListOperation);
    table->DeclarerChampsReference({u"Reference"});
    ASSERT_TRUE(table->Interfaceur()->AvecSelectionParReference());
    table->Interfaceur()->SetSelection({1, 3}); // articles 1 (10) and 3 (30)
    table->Interfaceur()->SetSensTris({-1, 1});
    table->Interfaceur()->SetColonnesTri({0, -1}); // sorted again: 30, 20, 10
    EXPECT_EQ((std::vector<Cardinal>{1, 3}), grille->Selection);
    EXPECT_EQ((std::vector<Cardinal>{3, 2, 1}), Lignes(*table));

    table->SupprimerArticles({3}); // the line of 30 goes, and its key
    EXPECT_EQ((std::vector<Cardinal>{2}), grille->Selection);
    EXPECT_EQ(1, table->SelectionManagerLigneRef()->NombreCles());
}

} // namespace
