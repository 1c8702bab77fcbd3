// The binary formatter on a typical service-call payload: a few texts and integers, a GUID,
// then 1 000 records written field by field through IFormatter, as serialisable objects
// write them. Writing and reading, over a plain memory stream (the buffer's fast path) and
// over a stream of another class (the stream operations), beside a memcpy of the same
// bytes as the floor.

#include "foundation/Modules.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Modules.h"
#include "serialization/Modules.h"
#include "serialization/formatters/BinaryFormatter.h"
#include "windows/Modules.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// One record of the payload. EcrireChargeUtile and LireChargeUtile each handle these seven fields
// one call at a time, in this order, so a field added or moved here must change in both.
struct TypeFicheEleve {
    int32_t Numero;
    String Nom;
    double Moyenne;
    TDateTime Naissance;
    bool Inscrit;
    uint16_t Classe;
    uint32_t Absences;
};

// A memory stream of its own class: the formatter goes through the stream operations.
class TFluxAutre : public TMemoryStream {
    KT_CLASSE(TFluxAutre, TMemoryStream)
public:
    TFluxAutre() = default;
};

// Being constexpr, the text is parsed at compile time, and the timed loops only write the
// resulting value.
constexpr TGUID kInterface = TGUID::Lire("{8108BB82-8C3D-43F2-9B13-B5E18CE1B96A}");

// Built on the first call and kept, so every later payload is written from the same 1 000 records.
const std::vector<TypeFicheEleve>& Fiches() {
    static const std::vector<TypeFicheEleve> fiches = [] {
        std::vector<TypeFicheEleve> f;
        const String prenoms[] = {u"Léa", u"Théo", u"Zoé", u"Jérôme", u"Anaïs", u"Noé"};
        // The modulos vary the fields on different cycles while staying repeatable. For i = 100:
        // 100 % 6 = 4 gives "Anaïs Durand-100", 12.5 + 4 = 16.5, day 38100, enrolled since 100 % 3
        // is 1, class 20, absences 15.
        for (int i = 0; i < 1000; ++i)
            f.push_back({i, prenoms[i % 6] + u" Durand-" + IntToStr(i), 12.5 + i % 8,
                         TDateTime(38000.0 + i), i % 3 != 0, static_cast<uint16_t>(i % 40),
                         static_cast<uint32_t>(i % 17)});
        return f;
    }();
    return fiches;
}

// Writes a header (integer, GUID, two texts, 64-bit integer), then the records. LireChargeUtile
// must make the matching reads in the same order.
void EcrireChargeUtile(IFormatter* f) {
    f->EcrireInteger(2);
    f->EcrireGUID(kInterface);
    f->EcrireString(u"ObtenirFichesEleves");
    f->EcrireString(u"Lycée Jean-Moulin");
    f->EcrireInt64(1234567890123ll);
    // The count goes ahead of the records because the reader sizes its vector from it.
    f->EcrireInteger(static_cast<int32_t>(Fiches().size()));
    for (const TypeFicheEleve& fiche : Fiches()) {
        f->EcrireInteger(fiche.Numero);
        f->EcrireString(fiche.Nom);
        f->EcrireDouble(fiche.Moyenne);
        f->EcrireDateTime(fiche.Naissance, false);
        f->EcrireBoolean(fiche.Inscrit);
        f->EcrireWord(fiche.Classe);
        f->EcrireCardinal(fiche.Absences);
    }
}

void LireChargeUtile(IFormatter* f, std::vector<TypeFicheEleve>& AFiches) {
    // The header values are not kept; DoNotOptimize stops the compiler from treating their results
    // as unused.
    benchmark::DoNotOptimize(f->LireInteger());
    benchmark::DoNotOptimize(f->LireGUID());
    benchmark::DoNotOptimize(f->LireString());
    benchmark::DoNotOptimize(f->LireString());
    benchmark::DoNotOptimize(f->LireInt64());
    // From the second pass on, the vector already has this size, so the records are overwritten in
    // place.
    AFiches.resize(static_cast<size_t>(f->LireInteger()));
    for (TypeFicheEleve& fiche : AFiches) {
        fiche.Numero = f->LireInteger();
        fiche.Nom = f->LireString();
        fiche.Moyenne = f->LireDouble();
        fiche.Naissance = f->LireDateTime(false);
        fiche.Inscrit = f->LireBoolean();
        fiche.Classe = f->LireWord();
        fiche.Absences = f->LireCardinal();
    }
}

template <class Flux>
TBytes Charge() {
    Flux* flux = Creer<Flux>();
    TBinaryFormatter* formateur = Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, true);
    EcrireChargeUtile(formateur);
    // The bytes are copied while the stream is alive. Only the formatter is freed here, the stream
    // having been handed to it with true.
    const TBytes octets(flux->Memory(), flux->Memory() + flux->Size());
    formateur->Free();
    return octets;
}

// Each exchange makes its own formatter and stream, as the channels do.
template <class Flux>
void BM_Ecriture(benchmark::State& AEtat) {
    size_t taille = 0;
    // Creating and freeing both objects is inside the timed loop, so a stream growing from empty
    // is part of the measured cost.
    for (auto _ : AEtat) {
        Flux* flux = Creer<Flux>();
        TBinaryFormatter* formateur = Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, true);
        EcrireChargeUtile(formateur);
        taille = static_cast<size_t>(flux->Size());
        benchmark::DoNotOptimize(flux->Memory());
        formateur->Free();
    }
    AEtat.SetBytesProcessed(static_cast<int64_t>(AEtat.iterations() * taille));
}

template <class Flux>
void BM_Lecture(benchmark::State& AEtat) {
    // The payload is made through TBytesStream whatever Flux is, so both read benchmarks decode
    // the same bytes.
    const TBytes octets = Charge<TBytesStream>();
    Flux* flux = Creer<Flux>();
    flux->WriteBuffer(octets.data(), static_cast<int64_t>(octets.size()));
    TBinaryFormatter* formateur = Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, true);
    std::vector<TypeFicheEleve> fiches;
    for (auto _ : AEtat) {
        // Writing left the position at the end, and each pass leaves it after the last record, so
        // every iteration must rewind first.
        flux->SetPosition(0);
        LireChargeUtile(formateur, fiches);
        benchmark::DoNotOptimize(fiches.data());
    }
    formateur->Free();
    AEtat.SetBytesProcessed(static_cast<int64_t>(AEtat.iterations() * octets.size()));
}

// The floor: the same bytes copied once.
void BM_Memcpy(benchmark::State& AEtat) {
    const TBytes octets = Charge<TBytesStream>();
    TBytes copie(octets.size());
    for (auto _ : AEtat) {
        std::memcpy(copie.data(), octets.data(), octets.size());
        benchmark::DoNotOptimize(copie.data());
        // Makes the compiler assume the copied bytes are read, so the memcpy can't be dropped.
        benchmark::ClobberMemory();
    }
    AEtat.SetBytesProcessed(static_cast<int64_t>(AEtat.iterations() * octets.size()));
}

} // namespace

KT_DEFINIR_CLASSE(TFluxAutre, TMemoryStream)

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_Ecriture<TBytesStream>)->Name("BM_Ecriture/FluxMemoire");
BENCHMARK(BM_Ecriture<TFluxAutre>)->Name("BM_Ecriture/FluxGeneral");
BENCHMARK(BM_Lecture<TBytesStream>)->Name("BM_Lecture/FluxMemoire");
BENCHMARK(BM_Lecture<TFluxAutre>)->Name("BM_Lecture/FluxGeneral");

int main(int argc, char** argv) {
    plateforme::InitialiserModules({plateforme::ModulesPlateforme(), ModulesFoundation(),
                                    ModulesSerialization(), ModulesWindows()});
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows; anything left stops the program before a
    // benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    plateforme::FinaliserModules();
    return 0;
}
