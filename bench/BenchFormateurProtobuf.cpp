// The binary formatter beside protobuf on one service-call payload (a GUID, the method's
// number, a 20-character text with accents, 100 integers, a double), written and read back:
// through the formatter's interface operations, through the type-information path, and with
// protobuf; fresh (new stream, formatters, messages and results each call) and reused (kept
// across calls). Then a 1 MiB array of int32, written and read on its own, beside memcpy.
// Each side works from its own natural types: String and std::vector for ours, the message
// and its UTF-8 std::string for protobuf (whose reading leaves the values in the message).

#include "ChargeAppel.pb.h"
#include "bench/RapportRatios.h"
#include "foundation/Modules.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Modules.h"
#include "serialization/Modules.h"
#include "serialization/formatters/BinaryFormatter.h"
#include "windows/Modules.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct TChargeAppel {
    TGUID Interface{};
    int32_t Methode = 0;
    String Texte;
    std::vector<int32_t> Valeurs;
    double Nombre = 0;
};

// Varints of one to three bytes for protobuf, as method arguments mostly are.
std::vector<int32_t> Entiers(size_t ANombre) {
    std::vector<int32_t> valeurs(ANombre);
    for (size_t i = 0; i < ANombre; ++i)
        valeurs[i] = static_cast<int32_t>(i * 7919 % 100000);
    return valeurs;
}

const TChargeAppel& Appel() {
    static const TChargeAppel appel{TGUID::Lire("{8108BB82-8C3D-43F2-9B13-B5E18CE1B96A}"), 7,
                                    u"Élèves de première A", Entiers(100), 45000.75};
    return appel;
}

const std::string& TexteUtf8() {
    static const std::string texte = plateforme::EnUtf8(Appel().Texte);
    return texte;
}

constexpr size_t kEntiersMio = 1048576 / sizeof(int32_t);

const std::vector<int32_t>& TableauMio() {
    static const std::vector<int32_t> valeurs = Entiers(kEntiersMio);
    return valeurs;
}

// --- ours ------------------------------------------------------------------------------------

void EcrireInterface(IFormatter* f, const TChargeAppel& c) {
    f->EcrireGUID(c.Interface);
    f->EcrireInteger(c.Methode);
    f->EcrireString(c.Texte);
    f->EcrireTableauInteger(c.Valeurs);
    f->EcrireDouble(c.Nombre);
}

void LireInterface(IFormatter* f, TChargeAppel& c) {
    c.Interface = f->LireGUID();
    c.Methode = f->LireInteger();
    c.Texte = f->LireString();
    c.Valeurs = f->LireTableauInteger();
    c.Nombre = f->LireDouble();
}

// A GUID is a record, which the type-information path does not take: it goes as above.
void EcrireTypee(IFormatter* f, const TChargeAppel& c) {
    f->EcrireGUID(c.Interface);
    EcrireValeurTypee(f, c.Methode);
    EcrireValeurTypee(f, c.Texte);
    EcrireValeurTypee(f, c.Valeurs);
    EcrireValeurTypee(f, c.Nombre);
}

// Into the values themselves, as a call frame's parameters are read.
void LireTypee(IFormatter* f, TChargeAppel& c) {
    c.Interface = f->LireGUID();
    TMethodesParametreesFormateur* m = f->GetMethodesParametrees();
    m->LireValeur(&c.Methode, 0, TypeInfo<int32_t>());
    m->LireValeur(&c.Texte, 0, TypeInfo<String>());
    m->LireValeur(&c.Valeurs, 0, TypeInfo<std::vector<int32_t>>());
    m->LireValeur(&c.Nombre, 0, TypeInfo<double>());
}

using FonctionEcriture = void (*)(IFormatter*, const TChargeAppel&);
using FonctionLecture = void (*)(IFormatter*, TChargeAppel&);

template <FonctionEcriture Ecrire, FonctionLecture Lire>
void BM_AppelNeuf(benchmark::State& AEtat) {
    for (auto _ : AEtat) {
        TBytesStream* flux = Creer<TBytesStream>();
        TBinaryFormatter* ecriture = Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, false);
        Ecrire(ecriture, Appel());
        flux->SetPosition(0);
        TBinaryFormatter* lecture = Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, false);
        TChargeAppel lu;
        Lire(lecture, lu);
        benchmark::DoNotOptimize(lu);
        lecture->Free();
        ecriture->Free();
        flux->Free();
    }
}

template <FonctionEcriture Ecrire, FonctionLecture Lire>
void BM_AppelReutilise(benchmark::State& AEtat) {
    TBytesStream* flux = Creer<TBytesStream>();
    TBinaryFormatter* formateur = Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, true);
    TChargeAppel lu;
    for (auto _ : AEtat) {
        flux->SetPosition(0);
        Ecrire(formateur, Appel());
        flux->SetPosition(0);
        Lire(formateur, lu);
        benchmark::DoNotOptimize(lu);
    }
    formateur->Free();
}

// --- protobuf --------------------------------------------------------------------------------

void Remplir(bancs::ChargeAppel& m, const TChargeAppel& c) {
    uint64_t moities[2];
    std::memcpy(moities, &c.Interface, sizeof moities);
    m.set_interface_bas(moities[0]);
    m.set_interface_haut(moities[1]);
    m.set_methode(c.Methode);
    m.set_texte(TexteUtf8());
    m.mutable_valeurs()->Assign(c.Valeurs.begin(), c.Valeurs.end());
    m.set_nombre(c.Nombre);
}

void Consulter(const bancs::ChargeAppel& m) {
    benchmark::DoNotOptimize(m.interface_bas());
    benchmark::DoNotOptimize(m.interface_haut());
    benchmark::DoNotOptimize(m.methode());
    benchmark::DoNotOptimize(m.texte().data());
    benchmark::DoNotOptimize(m.valeurs().data());
    benchmark::DoNotOptimize(m.nombre());
}

void BM_AppelNeufProtobuf(benchmark::State& AEtat) {
    for (auto _ : AEtat) {
        bancs::ChargeAppel ecrit;
        Remplir(ecrit, Appel());
        std::string octets;
        ecrit.SerializeToString(&octets);
        bancs::ChargeAppel lu;
        if (!lu.ParseFromString(octets)) AEtat.SkipWithError("protobuf");
        Consulter(lu);
    }
}

void BM_AppelReutiliseProtobuf(benchmark::State& AEtat) {
    bancs::ChargeAppel ecrit;
    bancs::ChargeAppel lu;
    std::string octets;
    for (auto _ : AEtat) {
        Remplir(ecrit, Appel());
        ecrit.SerializeToString(&octets);
        if (!lu.ParseFromString(octets)) AEtat.SkipWithError("protobuf");
        Consulter(lu);
    }
}

// --- 1 MiB of int32 ----------------------------------------------------------------------------

template <bool Typee>
void BM_TableauEcriture(benchmark::State& AEtat) {
    TBytesStream* flux = Creer<TBytesStream>();
    TBinaryFormatter* formateur = Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, true);
    for (auto _ : AEtat) {
        flux->SetPosition(0);
        if constexpr (Typee)
            EcrireValeurTypee(formateur, TableauMio());
        else
            formateur->EcrireTableauInteger(TableauMio());
        benchmark::DoNotOptimize(flux->Memory());
        benchmark::ClobberMemory();
    }
    AEtat.SetBytesProcessed(static_cast<int64_t>(AEtat.iterations() * kEntiersMio * 4));
    formateur->Free();
}

template <bool Typee>
void BM_TableauLecture(benchmark::State& AEtat) {
    TBytesStream* flux = Creer<TBytesStream>();
    TBinaryFormatter* formateur = Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, true);
    formateur->EcrireTableauInteger(TableauMio());
    std::vector<int32_t> lu;
    for (auto _ : AEtat) {
        flux->SetPosition(0);
        if constexpr (Typee)
            formateur->GetMethodesParametrees()->LireValeur(&lu, 0,
                                                            TypeInfo<std::vector<int32_t>>());
        else
            lu = formateur->LireTableauInteger();
        benchmark::DoNotOptimize(lu.data());
        benchmark::ClobberMemory();
    }
    if (lu != TableauMio()) AEtat.SkipWithError("relu");
    AEtat.SetBytesProcessed(static_cast<int64_t>(AEtat.iterations() * kEntiersMio * 4));
    formateur->Free();
}

// The message holds the values already: only its own coding is measured.
void BM_TableauEcritureProtobuf(benchmark::State& AEtat) {
    bancs::TableauEntiers message;
    message.mutable_valeurs()->Assign(TableauMio().begin(), TableauMio().end());
    std::string octets;
    for (auto _ : AEtat) {
        message.SerializeToString(&octets);
        benchmark::DoNotOptimize(octets.data());
        benchmark::ClobberMemory();
    }
    AEtat.SetBytesProcessed(static_cast<int64_t>(AEtat.iterations() * kEntiersMio * 4));
}

void BM_TableauLectureProtobuf(benchmark::State& AEtat) {
    bancs::TableauEntiers message;
    message.mutable_valeurs()->Assign(TableauMio().begin(), TableauMio().end());
    const std::string octets = message.SerializeAsString();
    bancs::TableauEntiers lu;
    for (auto _ : AEtat) {
        if (!lu.ParseFromString(octets)) AEtat.SkipWithError("protobuf");
        benchmark::DoNotOptimize(lu.valeurs().data());
        benchmark::ClobberMemory();
    }
    AEtat.SetBytesProcessed(static_cast<int64_t>(AEtat.iterations() * kEntiersMio * 4));
}

// The floor: the array's bytes copied once into a buffer kept across iterations.
void BM_TableauMemcpy(benchmark::State& AEtat) {
    std::vector<int32_t> copie(kEntiersMio);
    for (auto _ : AEtat) {
        std::memcpy(copie.data(), TableauMio().data(), kEntiersMio * 4);
        benchmark::DoNotOptimize(copie.data());
        benchmark::ClobberMemory();
    }
    AEtat.SetBytesProcessed(static_cast<int64_t>(AEtat.iterations() * kEntiersMio * 4));
}

} // namespace

BENCHMARK(BM_AppelNeuf<EcrireInterface, LireInterface>)->Name("BM_Appel/Neuf/Interface");
BENCHMARK(BM_AppelNeuf<EcrireTypee, LireTypee>)->Name("BM_Appel/Neuf/Typee");
BENCHMARK(BM_AppelNeufProtobuf)->Name("BM_Appel/Neuf/Protobuf");
BENCHMARK(BM_AppelReutilise<EcrireInterface, LireInterface>)->Name("BM_Appel/Reutilise/Interface");
BENCHMARK(BM_AppelReutilise<EcrireTypee, LireTypee>)->Name("BM_Appel/Reutilise/Typee");
BENCHMARK(BM_AppelReutiliseProtobuf)->Name("BM_Appel/Reutilise/Protobuf");
BENCHMARK(BM_TableauEcriture<false>)->Name("BM_Tableau1Mio/Ecriture/Interface");
BENCHMARK(BM_TableauEcriture<true>)->Name("BM_Tableau1Mio/Ecriture/Typee");
BENCHMARK(BM_TableauEcritureProtobuf)->Name("BM_Tableau1Mio/Ecriture/Protobuf");
BENCHMARK(BM_TableauMemcpy)->Name("BM_Tableau1Mio/Ecriture/Memcpy");
BENCHMARK(BM_TableauLecture<false>)->Name("BM_Tableau1Mio/Lecture/Interface");
BENCHMARK(BM_TableauLecture<true>)->Name("BM_Tableau1Mio/Lecture/Typee");
BENCHMARK(BM_TableauLectureProtobuf)->Name("BM_Tableau1Mio/Lecture/Protobuf");
BENCHMARK(BM_TableauMemcpy)->Name("BM_Tableau1Mio/Lecture/Memcpy");

int main(int argc, char** argv) {
    GOOGLE_PROTOBUF_VERIFY_VERSION;
    plateforme::InitialiserModules({plateforme::ModulesPlateforme(), ModulesFoundation(),
                                    ModulesSerialization(), ModulesWindows()});
    const int code = bancs::Principal(argc, argv,
                                      {{"Interface", "Protobuf"},
                                       {"Typee", "Protobuf"},
                                       {"Interface", "Memcpy"},
                                       {"Typee", "Memcpy"},
                                       {"Protobuf", "Memcpy"}});
    plateforme::FinaliserModules();
    google::protobuf::ShutdownProtobufLibrary();
    return code;
}
