// The search panel of a skinned list of 1 000 000 lines (4 columns over a display table:
// code, name, town, amount; names from a fixed seed): opening the panel (`Ouverture`: the
// lines' text extraction and the field's proposals), the extraction alone (`Extraction`),
// and one keystroke (`Frappe`: the field's ranking, then the rows hidden and the list laid
// out), with its two parts alone: the ranking (`Classement`, the field's search over the
// proposals) and the hidden set rebuilt from the results with the layout (`Masquage`). Four
// texts: a common letter pair ("er"), a word ("lefevre"), two scattered words ("chloe
// lille", the second pass) and one that matches nothing ("zzq").
//
//   taskset -c 3 build/release/bench/BenchRechercheListe --benchmark_repetitions=3
//
// The aim is 0.1 s a keystroke at 1 000 000 lines.

#include "CommunProduits/Affichage/controls/KtSmartSearch.h"
#include "lists/data/XiTableAffListe.h"
#include "lists/grid/CopieListe.h"
#include "lists/grid/InfoColonneGrille.h"
#include "lists/grid/KtSkinListe.h"
#include "platform/rtl/Chaines.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "serialization/options/OptionsLibrairies.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace {

// Shared by the table's filling, the list's line count and the extraction's throughput, which must
// agree.
constexpr int32_t kLignes = 1000000;

// One line of the table. ChampTri is not shown in a column: it holds the line's creation index and
// serves as the sort key.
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

using TTableBanc = TXiTableAffListe<TypeLigneBanc>;

// Many names carry accents and capitals while the searched texts have neither, so "lefevre" has to
// find "Lefèvre". With 15 first names, 15 surnames and 12 towns, about one line in 15 holds that
// surname, and one in 180 holds both "Chloé" and "Lille".
const char16_t* const kPrenoms[] = {u"Élodie", u"Loïc",   u"Maëlle",   u"Jérôme", u"Anaïs",
                                    u"Cédric", u"Noémie", u"François", u"Zoé",    u"Chloé",
                                    u"Benoît", u"Hélène", u"Théo",     u"Océane", u"Pierre"};
const char16_t* const kNoms[] = {u"Dupont",  u"Lefèvre", u"Gérard",   u"Müller",    u"Boucher",
                                 u"Mercier", u"Faure",   u"Fournier", u"Chevalier", u"Durand",
                                 u"Perrin",  u"Noël",    u"Giraud",   u"Bézier",    u"Roux"};
const char16_t* const kVilles[] = {u"Besançon", u"Orléans", u"Nîmes",  u"Saint-Étienne",
                                   u"Lyon",     u"Lille",   u"Sète",   u"Angoulême",
                                   u"Béziers",  u"Évreux",  u"Troyes", u"Cherbourg"};

// One class serves the four columns; FChamp tells which field of the line a given column shows.
class TColonneBanc : public TInfoColonne {
    KT_CLASSE(TColonneBanc, TInfoColonne)
public:
    TColonneBanc(const String& ANom, TTableBanc* ATable, int32_t AChamp)
        : TInfoColonne(ANom, 150, {}), FTable(ATable), FChamp(AChamp) {
        TitreLong = TitreCourt = ANom;
    }
    // Reads the line in place through the table's pointer. A number without a line returns false
    // and leaves AInfos untouched.
    bool GetInfosCell(uint32_t ANumero, TListOrmelDrawState&, TypeInfosCell& AInfos) override {
        const TypeLigneBanc* l = FTable->Contenu(ANumero);
        if (!l) return false;
        switch (FChamp) {
        case 0:
            AInfos.CreateNombre(l->Code, 0, azDefaut, false);
            break;
        case 1:
            AInfos.CreateStd(l->Nom, taLeftJustify, {});
            break;
        case 2:
            AInfos.CreateStd(l->Ville, taLeftJustify, {});
            break;
        default:
            AInfos.CreateNombre(l->Montant, 2, azDefaut, true);
            break;
        }
        return true;
    }

private:
    // Not owned: the table must live as long as the column does. Nothing here deletes the one made
    // by Banc().
    TTableBanc* FTable;
    int32_t FChamp;
};

} // namespace

KT_DEFINIR_CLASSE(TColonneBanc, TInfoColonne)

namespace {

struct TBanc {
    TApplication* App = nullptr;
    TForm* Fiche = nullptr;
    TKtSkinListe* Liste = nullptr;
    TTableBanc* Table = nullptr;
};

// Builds the window, table and list at the first call and returns the same ones afterwards. The
// benchmarks call it before their timed loop, so filling a million lines is not measured. They
// share one list, so the state one leaves is what the next finds.
TBanc& Banc() {
    static TBanc b = [] {
        TBanc c;
        // These options are global to the libraries, so they are set before the table and the list
        // are created.
        OptionsLibrairiesCourantes.xi.decalagenumeros = cDecalageAucun;
        OptionsLibrairiesCourantes.xi.verifindexes = false;
        c.App = Creer<TApplication>(nullptr);
        c.Fiche = Creer<TForm>(c.App, CreateNew);
        c.Fiche->SetBounds(0, 0, 1000, 800);
        c.Table = Creer<TTableBanc>();
        std::mt19937 alea(1143);
        for (int32_t i = 0; i < kLignes; ++i) {
            TypeLigneBanc l{};
            // Codes run from 100000 to 1099999: six digits for the first 900 000 lines, seven for
            // the rest.
            l.Code = 100000 + i;
            l.Nom = String(kPrenoms[alea() % std::size(kPrenoms)]) + u" " +
                    kNoms[alea() % std::size(kNoms)];
            l.Ville = kVilles[alea() % std::size(kVilles)];
            // Amounts from 0 to 9999.99; a draw of 123456 gives 1234.56.
            l.Montant = double(alea() % 1000000) / 100;
            l.ChampTri = i;
            c.Table->AjouterLigne(l);
        }
        // The field is given by its name as a string, so renaming it in the record means changing
        // it here too. As it holds the creation index, sorting on it keeps the lines in creation
        // order.
        c.Table->DeclarerChampTri({}, {}, {}, {}, u"ChampTri", {});
        c.Liste = Creer<TKtSkinListe>(c.Fiche);
        c.Liste->SetParent(c.Fiche);
        c.Liste->SetBounds(0, 0, 960, 760);
        // The columns, the data source and the line count are set between BeginUpdate and
        // EndUpdate, so that the list takes them as one change.
        c.Liste->BeginUpdate();
        c.Liste->Liste()->SetFixedCols(0);
        int32_t champ = 0;
        // The order of the titles must follow the cases of GetInfosCell, since `champ` numbers
        // them 0 to 3 as they are added.
        for (const char16_t* nom : {u"Code", u"Nom", u"Ville", u"Montant"})
            c.Liste->AjouterColonne(new TColonneBanc(nom, c.Table, champ++));
        c.Liste->SetAvecBoutonRecherche(true);
        c.Liste->SetInterfaceur(c.Table->Interfaceur());
        c.Liste->SetNombreLignes(kLignes, 0);
        c.Liste->EndUpdate();
        c.Fiche->Show();
        return c;
    }();
    return b;
}

// The panel open, its field emptied.
TKtSmartSearch& Ouvert() {
    TBanc& b = Banc();
    // Opens the panel only when it is closed, so benchmarks that follow one another reuse the open
    // panel. The abort guards the dereference below, as there is nothing to measure without a
    // panel.
    if (!b.Liste->RechercheAffichee()) b.Liste->OuvrirRecherche();
    if (!b.Liste->RechercheAffichee()) std::abort();
    return *b.Liste->ChampRecherche();
}

void BM_Ouverture(benchmark::State& AEtat) {
    TBanc& b = Banc();
    for (auto _ : AEtat) {
        AEtat.PauseTiming();
        // Closing is kept out of the timing; without it, the second iteration would find the panel
        // already open.
        b.Liste->FermerRecherche(false);
        AEtat.ResumeTiming();
        b.Liste->OuvrirRecherche();
    }
    AEtat.counters["propositions"] = double(b.Liste->ChampRecherche()->GetItems()->Count());
}

// What the opening asks of the copy's extraction, without the field.
class TProprietaireBanc : public CopieListe::IProprietaireCopie {
public:
    // The answers are neutral: no fixed bottom rows, no fixed right columns, no footer cells, and
    // progress or notices are dropped. The extraction is thus left with the list's own cells.
    TObject* Expediteur() override { return nullptr; }
    void IndexationLigne(int32_t, int32_t, TypeIndexation&, String&) override {}
    int32_t NombreFixedBottomRows() override { return 0; }
    int32_t HauteurFixedBottomRow(int32_t) override { return 0; }
    int32_t DecalageFixedBottomRows() override { return 0; }
    int32_t NombreFixedRightCols() override { return 0; }
    TAbstractInfoColonne* ColonneFixedRightCol(int32_t) override { return nullptr; }
    int32_t FooterCellCnt(int32_t) override { return 0; }
    void AfficherProgression(double, double, double) override {}
    void MasquerProgression() override {}
    void AfficherNotice(const String&) override {}
};

void BM_Extraction(benchmark::State& AEtat) {
    TBanc& b = Banc();
    // Starts from a closed panel, whichever benchmark ran before.
    b.Liste->FermerRecherche(false);
    TProprietaireBanc proprietaire;
    std::vector<int32_t> rows;
    for (auto _ : AEtat) {
        // The mode is switched on just for the extraction and off again after it, because the list
        // is shared with the other benchmarks.
        b.Liste->Liste()->SetTextesPourRecherche(true);
        std::vector<String> lignes = CopieListe::ExtraireLignesTexte(
            *b.Liste->Liste(), u' ', proprietaire, {}, -1, false, false, {}, &rows);
        b.Liste->Liste()->SetTextesPourRecherche(false);
        // The vector dies at the end of the iteration, so freeing its strings is part of the
        // measured time.
        benchmark::DoNotOptimize(lignes.data());
    }
    AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * kLignes);
}

// Indexed by the benchmark's argument: DenseRange(0, 3) below covers exactly these four entries
// and must change with them.
const char16_t* const kTextes[] = {u"er", u"lefevre", u"chloe lille", u"zzq"};

void Nommer(benchmark::State& AEtat) {
    AEtat.SetLabel(plateforme::EnUtf8(kTextes[AEtat.range(0)]));
}

// The whole keystroke, as the field's wait ends: its ranking, then the list's filter.
void BM_Frappe(benchmark::State& AEtat) {
    TKtSmartSearch& champ = Ouvert();
    TBanc& b = Banc();
    const String texte = kTextes[AEtat.range(0)];
    // Puts the text in the field without searching, so that the ranking happens inside the timed
    // loop.
    champ.SetTextWithoutSearch(texte);
    for (auto _ : AEtat) {
        champ.Search(texte);
        // Takes the results that Search has just left in the drop-down, hence the order of the two
        // calls.
        b.Liste->FiltrerRecherche(texte, champ.DropDown()->Resultats());
    }
    AEtat.counters["resultats"] = double(champ.DropDown()->Resultats()->Count());
    Nommer(AEtat);
}

// The first half of BM_Frappe: the field ranks its proposals, but the list is not filtered.
void BM_Classement(benchmark::State& AEtat) {
    TKtSmartSearch& champ = Ouvert();
    const String texte = kTextes[AEtat.range(0)];
    champ.SetTextWithoutSearch(texte);
    for (auto _ : AEtat)
        champ.Search(texte);
    AEtat.counters["resultats"] = double(champ.DropDown()->Resultats()->Count());
    Nommer(AEtat);
}

void BM_Masquage(benchmark::State& AEtat) {
    TKtSmartSearch& champ = Ouvert();
    TBanc& b = Banc();
    const String texte = kTextes[AEtat.range(0)];
    champ.SetTextWithoutSearch(texte);
    // One search before the timing provides the results; the loop then applies that same set again
    // and again, which leaves only the second half of BM_Frappe to measure.
    champ.Search(texte);
    for (auto _ : AEtat)
        b.Liste->FiltrerRecherche(texte, champ.DropDown()->Resultats());
    AEtat.counters["resultats"] = double(champ.DropDown()->Resultats()->Count());
    Nommer(AEtat);
}

// Opening and extraction run a fixed three iterations; for the keystroke benchmarks the library
// picks the number itself.
BENCHMARK(BM_Ouverture)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Extraction)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Frappe)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Classement)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Masquage)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a value already present in the environment, so another platform can be
    // chosen from outside. It must come before the Qt application is created, because Qt picks its
    // platform plugin then.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plateforme::CreerApplicationQt();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Comes last, once the benchmarks that use the window and its controls have finished.
    plateforme::DetruireApplicationQt();
    return 0;
}
