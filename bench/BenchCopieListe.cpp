// The clipboard copy of a grid of 1 000 000 lines over a real display table (4 columns: code,
// name, town, amount; one name in eight holds a space, one town in sixteen a double quote):
// the grid's text extraction, joined and quoted, CR LF after every line, put on the clipboard
// (`Copie`), beside the sqlite3 command line dumping the same rows in its tab mode
// (`sqlite3 -batch -tabs`) into a pipe read whole (`Sqlite3`), in one run. Before timing, both
// sides are checked to give the same number of lines; with KT_COPIE_SORTIE=<file> the copy's
// text is also written there in UTF-8, to compare its bytes across a change.
//
//   BenchCopieListe --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true
//
// The aim is a few seconds at 1 000 000 lines.

#include "bench/RapportRatios.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/CopieListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KorvaListe.h"
#include "platform/rtl/Chaines.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/PressePapiers.h"
#include "serialization/options/OptionsLibrairies.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Builds one set of rows, then times two ways of getting it out as text. Banc() makes the display
// table, the grid over it and a database file on its first call, all from the same per-index
// generators, so both sides hold equal data. Copier() and DumpSqlite3() each produce the whole
// text, for the check in MemesLignes() as for the two benchmarks. main creates the Qt application
// before anything touches the grid or the clipboard, lets the benchmarks run once the check has
// passed, then removes the database file.
extern char** environ;

namespace {

constexpr int32_t kLignes = 1000000;

struct TypeLigneBanc {
    Integer Code;
    String Nom;
    String Ville;
    Double Montant;
    Integer ChampTri;
};

} // namespace

KT_INFOS_RECORD(TypeLigneBanc, KT_AUCUN_ATTRIBUT, KT_CHAMP(Code), KT_CHAMP(Nom), KT_CHAMP(Ville),
                KT_CHAMP(Montant), KT_CHAMP(ChampTri))

namespace {

// The space comes only with the first form: row 8 gives "Jean 8", row 9 gives "Élise9".
String Nom(int32_t I) {
    return (I % 8 == 0 ? u"Jean " : u"Élise") + IntToStr(I);
}
// Multiples of 16 are also multiples of 4, so the quoted town takes its rows from Besançon alone:
// 16 gives dit "Lyon", 20 gives Besançon, 17 gives Nîmes.
String Ville(int32_t I) {
    static const char16_t* villes[] = {u"Besançon", u"Nîmes", u"Saint-Étienne", u"Orléans"};
    return I % 16 == 0 ? String(u"dit \"Lyon\"") : String(villes[I % 4]);
}
// Quarters are exact in binary, so two decimals lose nothing: row 3 gives 0.75, the last row
// 249999.75.
double Montant(int32_t I) {
    return I * 0.25;
}
// Two decimals with a point, as both sides write it.
std::string MontantUtf8(double AMontant) {
    char texte[32];
    std::snprintf(texte, sizeof texte, "%.2f", AMontant);
    return texte;
}
String TexteMontant(double AMontant) {
    return plateforme::DeUtf8(MontantUtf8(AMontant));
}

using TTableBanc = TXiTableAffListe<TypeLigneBanc>;

// One class serves the four columns: FChamp picks the field that GetInfosCell returns. The table
// is only pointed to; TBanc owns it.
class TColonneBanc : public TInfoColonne {
    KT_CLASSE(TColonneBanc, TInfoColonne)
public:
    TColonneBanc(const String& ANom, TTableBanc* ATable, int32_t AChamp)
        : TInfoColonne(ANom, 100, {}), FTable(ATable), FChamp(AChamp) {
        TitreLong = TitreCourt = ANom;
    }
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& AInfos) override {
        const TypeLigneBanc* l = FTable->Contenu(ANumero);
        if (!l) return false;
        switch (FChamp) {
        case 0:
            AInfos.CreateStd(IntToStr(l->Code), taLeftJustify, {});
            break;
        case 1:
            AInfos.CreateStd(l->Nom, taLeftJustify, {});
            break;
        case 2:
            AInfos.CreateStd(l->Ville, taLeftJustify, {});
            break;
        default:
            // The amount is formatted at each request, so this work is part of the copy's time,
            // whereas the database stores it already as text.
            AInfos.CreateStd(TexteMontant(l->Montant), taRightJustify, {});
            break;
        }
        return true;
    }

private:
    TTableBanc* FTable;
    int32_t FChamp;
};

class TGrilleBanc : public TKorvaListe {
    KT_CLASSE(TGrilleBanc, TKorvaListe)
public:
    // The cast gives the null a type, which selects the constructor taking an owner component; the
    // grid has none.
    TGrilleBanc() : TKorvaListe(static_cast<TComponent*>(nullptr)) {}
};

// A bare grid's owner: no fixed parts, no indexation, no notice shown.
class TProprietaireBanc : public CopieListe::IProprietaireCopie {
public:
    TObject* Expediteur() override { return nullptr; }
    void IndexationLigne(int32_t, int32_t, TypeIndexation&, String& AText) override {
        AText.clear();
    }
    int32_t NombreFixedBottomRows() override { return 0; }
    int32_t HauteurFixedBottomRow(int32_t) override { return 0; }
    int32_t DecalageFixedBottomRows() override { return 0; }
    int32_t NombreFixedRightCols() override { return 0; }
    TAbstractInfoColonne* ColonneFixedRightCol(int32_t) override { return nullptr; }
    int32_t FooterCellCnt(int32_t) override { return 0; }
    void AfficherProgression(double, double, double) override {}
    void MasquerProgression() override {}
    void AfficherNotice(const String&) override { ++Notices; }
    int32_t Notices = 0;
};

} // namespace

KT_DEFINIR_CLASSE(TColonneBanc, TInfoColonne)
KT_DEFINIR_CLASSE(TGrilleBanc, TKorvaListe)

namespace {

struct TBanc {
    // The table is released through its own Free, not delete. It stays at the same address when
    // the TBanc is moved, so the pointers held by the columns remain valid.
    std::unique_ptr<TTableBanc, void (*)(TTableBanc*)> Table{nullptr,
                                                             [](TTableBanc* t) { t->Free(); }};
    TGrilleBanc* Grille = nullptr;
    std::string Base;
};

// Ends the process on the first SQL error: a half-filled database would make the comparison
// worthless.
void Executer(sqlite3* ABase, const char* ASql) {
    char* erreur = nullptr;
    if (sqlite3_exec(ABase, ASql, nullptr, nullptr, &erreur) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite3: %s\n", erreur ? erreur : "?");
        std::exit(1);
    }
}

// The local static is built by the first caller and shared by the later ones, so the million rows
// are generated once per process.
TBanc& Banc() {
    static TBanc b = [] {
        TBanc c;
        OptionsLibrairiesCourantes.xi.verifindexes = false;
        c.Table.reset(Creer<TTableBanc>());
        // The index is both Code and ChampTri, so sorting on ChampTri gives the insertion order,
        // the same as the dump's ORDER BY rowid.
        for (int32_t i = 0; i < kLignes; ++i)
            c.Table->AjouterLigne(TypeLigneBanc{i, Nom(i), Ville(i), Montant(i), i});
        c.Table->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        c.Grille = Creer<TGrilleBanc>();
        c.Grille->SetBounds(0, 0, 800, 600);
        c.Grille->SetDefaultRowHeight(20);
        c.Grille->SetFixedCols(0);
        // The last argument is the case number in GetInfosCell; the order of the columns is that
        // of the dump's SELECT.
        c.Grille->AjouterColonne(new TColonneBanc(u"Code", c.Table.get(), 0));
        c.Grille->AjouterColonne(new TColonneBanc(u"Nom", c.Table.get(), 1));
        c.Grille->AjouterColonne(new TColonneBanc(u"Ville", c.Table.get(), 2));
        c.Grille->AjouterColonne(new TColonneBanc(u"Montant", c.Table.get(), 3));
        c.Grille->SetInterfaceur(c.Table->Interfaceur());
        c.Grille->SetRowCount(c.Grille->FixedRows() + c.Table->GetNombreLignes());

        // The same rows in a database file of the run's own.
        c.Base = (std::filesystem::temp_directory_path() /
                  ("banc-copie-" + std::to_string(getpid()) + ".db"))
                     .string();
        // A file left under the same process number would already hold table t and make CREATE
        // TABLE fail.
        std::filesystem::remove(c.Base);
        sqlite3* base = nullptr;
        if (sqlite3_open(c.Base.c_str(), &base) != SQLITE_OK) std::exit(1);
        // Montant is TEXT to keep its two decimals: row 2 stays "0.50", where a REAL column would
        // dump 0.5.
        Executer(base, "CREATE TABLE t(Code INTEGER, Nom TEXT, Ville TEXT, Montant TEXT)");
        // One transaction for all the inserts; otherwise each would be committed on its own, far
        // more slowly.
        Executer(base, "BEGIN");
        sqlite3_stmt* insertion = nullptr;
        sqlite3_prepare_v2(base, "INSERT INTO t VALUES(?,?,?,?)", -1, &insertion, nullptr);
        for (int32_t i = 0; i < kLignes; ++i) {
            const std::string nom = plateforme::EnUtf8(Nom(i));
            const std::string ville = plateforme::EnUtf8(Ville(i));
            const std::string montant = MontantUtf8(Montant(i));
            sqlite3_bind_int(insertion, 1, i);
            sqlite3_bind_text(insertion, 2, nom.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insertion, 3, ville.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insertion, 4, montant.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insertion);
            // A statement that has been stepped must be reset before its parameters can be bound
            // again.
            sqlite3_reset(insertion);
        }
        // Finalized before the close, which SQLite refuses while a statement is still open.
        sqlite3_finalize(insertion);
        Executer(base, "COMMIT");
        sqlite3_close(base);
        return c;
    }();
    return b;
}

// The extraction leaves its text on the clipboard, and reading it back is part of the measured
// time.
String Copier() {
    TProprietaireBanc proprietaire;
    CopieListe::ExtraireLignesTexte(*Banc().Grille, u'\t', proprietaire, {}, -1, false, true);
    return Clipboard()->AsText();
}

// The tab-mode dump of the rows (a header line, as the copy's title line), read whole.
std::string DumpSqlite3() {
    int tube[2];
    if (pipe(tube) != 0) std::exit(1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output becomes the pipe's write end.
    posix_spawn_file_actions_adddup2(&actions, tube[1], 1);
    posix_spawn_file_actions_addclose(&actions, tube[0]);
    std::string base = Banc().Base;
    // argv wants writable char pointers, hence named strings, which must outlive the spawn call.
    std::string a0 = "sqlite3", a1 = "-batch", a2 = "-tabs", a3 = "-header";
    std::string requete = "SELECT Code, Nom, Ville, Montant FROM t ORDER BY rowid";
    char* argv[] = {a0.data(),   a1.data(),      a2.data(), a3.data(),
                    base.data(), requete.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv, environ) != 0) std::exit(1);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go, or the read loop would never see the end of the
    // stream.
    close(tube[1]);
    std::string sortie;
    char tampon[1 << 16];
    for (ssize_t n; (n = read(tube[0], tampon, sizeof tampon)) > 0;)
        sortie.append(tampon, size_t(n));
    close(tube[0]);
    int statut = 0;
    // Waited for only after the pipe is drained: the child blocks when the pipe is full, so
    // waiting first would hang both.
    waitpid(pid, &statut, 0);
    return sortie;
}

void BM_Copie(benchmark::State& AState) {
    // Called before the loop so that building the data is not timed.
    Banc();
    for (auto _ : AState) {
        String texte = Copier();
        benchmark::DoNotOptimize(texte.data());
    }
    AState.SetItemsProcessed(AState.iterations() * kLignes);
}

void BM_Sqlite3(benchmark::State& AState) {
    Banc();
    for (auto _ : AState) {
        std::string texte = DumpSqlite3();
        benchmark::DoNotOptimize(texte.data());
    }
    AState.SetItemsProcessed(AState.iterations() * kLignes);
}

// One iteration is one whole copy. Real time is needed for the pair because sqlite3 works in a
// child process, which this process's CPU time leaves out.
BENCHMARK(BM_Copie)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Sqlite3)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// Counts line feeds only, so CR LF and a bare LF both count as one line.
size_t CompterLignes(const std::string& ATexte) {
    size_t n = 0;
    for (const char c : ATexte)
        n += c == '\n';
    return n;
}

bool MemesLignes() {
    const String copie = Copier();
    // Written before the counts are compared, so the text can be examined even when the check
    // fails.
    if (const char* f = std::getenv("KT_COPIE_SORTIE")) {
        const std::string octets = plateforme::EnUtf8(copie);
        if (FILE* sortie = std::fopen(f, "wb")) {
            std::fwrite(octets.data(), 1, octets.size(), sortie);
            std::fclose(sortie);
        }
    }
    size_t lignesCopie = 0;
    for (const Char c : copie)
        lignesCopie += c == u'\n';
    const size_t lignesSqlite = CompterLignes(DumpSqlite3());
    // The extra line is the titles: 1 000 001 expected on each side. Testing against kLignes too
    // rejects two outputs that are equally short.
    if (lignesCopie == lignesSqlite && lignesCopie == size_t(kLignes) + 1) return true;
    std::fprintf(stderr, "lignes : copie %zu, sqlite3 %zu\n", lignesCopie, lignesSqlite);
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a platform already chosen in the environment. It must precede the
    // application's creation, when Qt reads the variable.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plateforme::CreerApplicationQt();
    // Stays 1 when the line counts differ, so the run fails without timing anything.
    int code = 1;
    if (std::getenv("KT_BANCS_LISTE") || MemesLignes())
        code = bancs::Principal(argc, argv, {{"Copie", "Sqlite3"}});
    std::filesystem::remove(Banc().Base);
    plateforme::DetruireApplicationQt();
    return code;
}
