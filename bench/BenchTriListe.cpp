// A re-sort of a skinned list of 100 000 and 1 000 000 lines through its sort menu (two keys;
// a title click, then the menu's "Tri 1 croissant"), on a new key each run: the name or the
// town, in French collation through ICU sort keys made once per line at load (as
// BenchTableAff), until the next paint of the grid into its bitmap (`Menu`); beside it, in the
// same run, SQLite sorting the same rows (`ORDER BY nom COLLATE fr`, the collation registered
// from ICU's comparison; every row stepped through, its rowid read) (`Sqlite`).
//
//   taskset -c 3 build/release/bench/BenchTriListe --benchmark_repetitions=3
//
// The aim is under 1 s at 1 000 000 lines.

#include "CommunProduits/Affichage/dialogs/KtPopupMenu.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/CurseursTri.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Menus.h"
#include "serialization/options/OptionsLibrairies.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unicode/ucol.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>

namespace {

// Each row holds slices, not copies, of its sort keys: a start and a length into one shared byte
// string. Offsets stay valid when that string grows and reallocates, where pointers would not.
struct TypeLigneBanc {
    Integer Code;
    String Nom;
    String Ville;
    // The name's and the town's sort keys in the table's key arena.
    Cardinal DebutNom;
    Cardinal LongueurNom;
    Cardinal DebutVille;
    Cardinal LongueurVille;
    Integer ChampTri;
};

} // namespace

KT_INFOS_RECORD(TypeLigneBanc, KT_AUCUN_ATTRIBUT, KT_CHAMP(Code), KT_CHAMP(Nom), KT_CHAMP(Ville),
                KT_CHAMP(DebutNom), KT_CHAMP(LongueurNom), KT_CHAMP(DebutVille),
                KT_CHAMP(LongueurVille), KT_CHAMP(ChampTri))

namespace {

// Grid columns: 1 the code, 2 the name, 3 the town.
class TTableBanc : public TXiTableAffListe<TypeLigneBanc> {
public:
    // Borrowed from the TBanc that owns the table. It must be set before any comparison or key
    // request on column 2 or 3, since both dereference it.
    const std::string* Cles = nullptr;
    // Column 1 is compared as integers; columns 2 and 3 go through the same byte keys that
    // CleOctetsLigneSurColonne hands out, so the two ways of ordering lines cannot disagree. Any
    // other column returns false and leaves AResultat untouched.
    bool ComparerLignesSurColonne(const TypeLigneBanc& A, const TypeLigneBanc& B, Integer AColonne,
                                  Integer& AResultat) override {
        if (AColonne == 1) {
            AResultat = A.Code < B.Code ? -1 : A.Code > B.Code ? 1 : 0;
            return true;
        }
        std::string_view a, b;
        if (!CleOctetsLigneSurColonne(A, AColonne, a) || !CleOctetsLigneSurColonne(B, AColonne, b))
            return false;
        // ICU sort keys are made to be compared byte by byte, and string_view compares chars as
        // unsigned bytes, so values above 127 rank correctly without calling the collator.
        AResultat = a.compare(b);
        return true;
    }
    // Returns a view into the shared key string, without copying; the view lasts only until that
    // string is next changed. Column 1 has no byte key, hence false.
    bool CleOctetsLigneSurColonne(const TypeLigneBanc& L, Integer AColonne,
                                  std::string_view& ACle) override {
        if (AColonne == 2)
            ACle = std::string_view(*Cles).substr(L.DebutNom, L.LongueurNom);
        else if (AColonne == 3)
            ACle = std::string_view(*Cles).substr(L.DebutVille, L.LongueurVille);
        else
            return false;
        return true;
    }
};

class TColonneBanc : public TInfoColonne {
    KT_CLASSE(TColonneBanc, TInfoColonne)
public:
    // AChamp counts from 0 while grid columns count from 1: field 1 is the name, shown in column
    // 2.
    TColonneBanc(const String& ANom, TTableBanc* ATable, int32_t AChamp)
        : TInfoColonne(ANom, 200, {}), FTable(ATable), FChamp(AChamp) {
        TitreLong = TitreCourt = ANom;
    }
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& AInfos) override {
        const TypeLigneBanc* l = FTable->Contenu(ANumero);
        if (!l) return false;
        if (FChamp == 0)
            AInfos.CreateNombre(l->Code, 0, azDefaut, false);
        else
            AInfos.CreateStd(FChamp == 1 ? l->Nom : l->Ville, taLeftJustify, {});
        return true;
    }

private:
    TTableBanc* FTable;
    int32_t FChamp;
};

} // namespace

KT_DEFINIR_CLASSE(TColonneBanc, TInfoColonne)

namespace {

// Opened on the first call and kept for the whole process. The stored keys and SQLite's comparison
// both use this one collator, so both sides sort by the same rules.
UCollator* CollationFrancaise() {
    static UCollator* c = [] {
        UErrorCode e = U_ZERO_ERROR;
        UCollator* r = ucol_open("fr_FR", &e);
        // U_FAILURE ignores ICU's warnings, such as a fallback to a more general locale; only real
        // errors stop the program.
        if (U_FAILURE(e)) std::abort();
        return r;
    }();
    return c;
}

std::string CleDeTri(const String& ATexte) {
    uint8_t tampon[256];
    // The returned length counts the key's closing zero byte, so that byte is stored with every
    // key.
    const int32_t n = ucol_getSortKey(CollationFrancaise(), ATexte.data(), int32_t(ATexte.size()),
                                      tampon, sizeof tampon);
    return std::string(reinterpret_cast<const char*>(tampon), size_t(n));
}

// Names of French syllables, accents and capitals included; towns from a list.
String NomAleatoire(std::mt19937& AAlea) {
    static const char16_t* syllabes[] = {u"é",  u"co", u"lè", u"Ça", u"œu", u"ri",
                                         u"Ma", u"ne", u"tô", u"du", u"Él", u"pi",
                                         u"vâ", u"ge", u"sy", u"ï",  u"Ro", u"bé"};
    String nom;
    // Gives 2 to 5 syllables: a draw of 7 makes k = 2 + 3 = 5, and the test before the decrement
    // runs the body exactly five times.
    for (unsigned k = 2 + AAlea() % 4; k-- > 0;)
        nom += syllabes[AAlea() % std::size(syllabes)];
    return nom;
}

// With only 16 towns, 1 000 000 lines leave about 62 500 equal keys per town, so sorting on the
// town is mostly a matter of ties. Some entries differ only by an accent.
const char16_t* const kVilles[] = {u"Besançon", u"Orléans",   u"Nîmes",     u"Saint-Étienne",
                                   u"Lyon",     u"Périgueux", u"Angoulême", u"Cherbourg",
                                   u"Béziers",  u"Évreux",    u"Montluçon", u"Sète",
                                   u"Œuilly",   u"Çà-et-là",  u"Éze",       u"Eze"};

struct TBanc {
    TForm* Fiche = nullptr;
    TKtSkinListe* Liste = nullptr;
    // The table is released through its own Free rather than delete; unique_ptr skips the deleter
    // while the pointer is null.
    std::unique_ptr<TTableBanc, void (*)(TTableBanc*)> Table{nullptr,
                                                             [](TTableBanc* t) { t->Free(); }};
    std::string Cles;
    sqlite3* Base = nullptr;
    // Kept here rather than in BM_Menu because the library may call that function several times on
    // the same bench; the alternation then carries on and each run really changes the key. It
    // starts at 2 because Banc leaves the list sorted on 3.
    int32_t Prochaine = 2; // the column the next run sorts on
};

// SQLite passes lengths in bytes while ICU wants UTF-16 units, hence the halving: a four-letter
// town arrives as 8 and is compared over 4.
int ComparerFr(void*, int ALongueurA, const void* A, int ALongueurB, const void* B) {
    const UCollationResult r =
        ucol_strcoll(CollationFrancaise(), static_cast<const UChar*>(A), ALongueurA / 2,
                     static_cast<const UChar*>(B), ALongueurB / 2);
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

void Executer(sqlite3* ABase, const char* ASql) {
    char* erreur = nullptr;
    if (sqlite3_exec(ABase, ASql, nullptr, nullptr, &erreur) != SQLITE_OK) std::abort();
}

// Builds the bench for a size once, then returns it; a non-null Liste marks it as built. Callers
// fetch it before their timed loop, so loading is not measured. The map never moves its elements,
// which the table's pointer to Cles relies on.
TBanc& Banc(int32_t ALignes) {
    static TApplication* app = Creer<TApplication>(nullptr);
    static std::map<int32_t, TBanc> bancs;
    TBanc& b = bancs[ALignes];
    if (b.Liste) return b;
    OptionsLibrairiesCourantes.xi.decalagenumeros = cDecalageAucun;
    OptionsLibrairiesCourantes.xi.verifindexes = false;
    b.Table.reset(Creer<TTableBanc>());
    b.Table->Cles = &b.Cles;
    b.Cles.reserve(size_t(ALignes) * 24);
    if (sqlite3_open(":memory:", &b.Base) != SQLITE_OK) std::abort();
    sqlite3_create_collation(b.Base, "fr", SQLITE_UTF16, nullptr, ComparerFr);
    Executer(b.Base, "CREATE TABLE t(code INTEGER, nom TEXT, ville TEXT)");
    Executer(b.Base, "BEGIN");
    sqlite3_stmt* insertion = nullptr;
    sqlite3_prepare_v2(b.Base, "INSERT INTO t VALUES(?, ?, ?)", -1, &insertion, nullptr);
    // Restarting from the same seed makes the data repeatable, and the smaller bench holds the
    // same lines as the start of the larger one.
    std::mt19937 alea(1151);
    for (int32_t i = 0; i < ALignes; ++i) {
        TypeLigneBanc l{};
        l.Code = i;
        l.Nom = NomAleatoire(alea);
        l.Ville = kVilles[alea() % std::size(kVilles)];
        const std::string nom = CleDeTri(l.Nom), ville = CleDeTri(l.Ville);
        // The start must be read before the append. If the first name's key takes 12 bytes, its
        // slice is 0 and 12, and the town's starts at 12.
        l.DebutNom = Cardinal(b.Cles.size());
        l.LongueurNom = Cardinal(nom.size());
        b.Cles += nom;
        l.DebutVille = Cardinal(b.Cles.size());
        l.LongueurVille = Cardinal(ville.size());
        b.Cles += ville;
        b.Table->AjouterLigne(l);
        sqlite3_bind_int(insertion, 1, i);
        sqlite3_bind_text16(insertion, 2, l.Nom.data(), int(l.Nom.size() * 2), SQLITE_TRANSIENT);
        sqlite3_bind_text16(insertion, 3, l.Ville.data(), int(l.Ville.size() * 2),
                            SQLITE_TRANSIENT);
        sqlite3_step(insertion);
        sqlite3_reset(insertion);
    }
    sqlite3_finalize(insertion);
    Executer(b.Base, "COMMIT");
    b.Table->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
    // Town, then code: the same order as the two sort cursors set further down, so change them
    // together.
    b.Table->Interfaceur()->SetColonnesTri({3, 1});

    b.Fiche = Creer<TForm>(app, CreateNew);
    b.Fiche->SetBounds(0, 0, 1000, 800);
    b.Liste = Creer<TKtSkinListe>(b.Fiche);
    b.Liste->SetParent(b.Fiche);
    b.Liste->SetBounds(0, 0, 960, 760);
    b.Liste->BeginUpdate();
    b.Liste->Liste()->SetFixedCols(0);
    int32_t champ = 0;
    // The order of these titles fixes the column numbers 1, 2 and 3 that the table's comparisons
    // and the sort cursors use.
    for (const char16_t* nom : {u"Code", u"Nom", u"Ville"})
        b.Liste->AjouterColonne(new TColonneBanc(nom, b.Table.get(), champ++));
    b.Liste->SetInterfaceur(b.Table->Interfaceur());
    b.Liste->SetNombreTris(2);
    // The town, then the code; each run moves key 1 to the other text column.
    b.Liste->GetCurseurTri(2)->SetNumeroColonne(1);
    b.Liste->GetCurseurTri(1)->SetNumeroColonne(3);
    b.Liste->SetNombreLignes(ALignes, 0);
    b.Liste->EndUpdate();
    b.Fiche->Show();
    // Painting once here keeps the first paint out of the first timed run.
    b.Liste->Liste()->PeindreBitmap();
    return b;
}

void Tailles(benchmark::internal::Benchmark* ABanc) {
    ABanc->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

// The name and the town in turn, each on key 1 ascending through the menu of its title.
void BM_Menu(benchmark::State& AEtat) {
    TBanc& b = Banc(int32_t(AEtat.range(0)));
    // Closes the menu as soon as it shows, so that the title click does not wait for a user; the
    // loop then clicks the item itself.
    plateforme::DefinirSurMenuAffiche([](QMenu*) { EndMenu(); });
    for (auto _ : AEtat) {
        const int32_t colonne = b.Prochaine;
        b.Liste->ClicTitreTri(b.Liste->GetNomColonne(colonne), 0, 0);
        b.Liste->MenuTris()->Items()->Items(0)->Click();
        b.Liste->Liste()->PeindreBitmap();
        // Guards the measure: a click that failed to move key 1 would otherwise be timed as a
        // sort.
        if (b.Table->Interfaceur()->GetColonnesTri()[0] != colonne) std::abort();
        b.Prochaine = colonne == 2 ? 3 : 2;
    }
    plateforme::DefinirSurMenuAffiche({});
    AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * AEtat.range(0));
}

void BM_Sqlite(benchmark::State& AEtat) {
    TBanc& b = Banc(int32_t(AEtat.range(0)));
    int32_t colonne = 2;
    for (auto _ : AEtat) {
        sqlite3_stmt* requete = nullptr;
        // Neither text column has an index, so each query sorts afresh, calling ComparerFr on the
        // texts where the grid has ready-made keys.
        sqlite3_prepare_v2(b.Base,
                           colonne == 2 ? "SELECT rowid FROM t ORDER BY nom COLLATE fr"
                                        : "SELECT rowid FROM t ORDER BY ville COLLATE fr",
                           -1, &requete, nullptr);
        int64_t somme = 0;
        while (sqlite3_step(requete) == SQLITE_ROW)
            somme += sqlite3_column_int64(requete, 0);
        sqlite3_finalize(requete);
        benchmark::DoNotOptimize(somme);
        colonne = colonne == 2 ? 3 : 2;
    }
    AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * AEtat.range(0));
}

BENCHMARK(BM_Menu)->Apply(Tailles);
BENCHMARK(BM_Sqlite)->Apply(Tailles);

} // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a platform already chosen in the environment. Qt reads the variable when
    // the application is created, so this must come first.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plateforme::CreerApplicationQt();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    plateforme::DetruireApplicationQt();
    return 0;
}
