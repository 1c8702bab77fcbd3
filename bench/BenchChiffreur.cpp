// The channel cipher (AES-256-CBC derived from a secret) sealing and opening whole messages
// of 64 bytes, 4 KiB and 1 MiB, as the channels do on every exchange.

#include "windows/Chiffrement.h"

#include <benchmark/benchmark.h>

namespace {

Ref<IChiffreur> ChiffreurCanal() {
    return Chiffrement::CreerChiffreurAESDepuisPhrase(u"secret du canal d'essai");
}

TBytes Message(int64_t ATaille) {
    TBytes m(static_cast<size_t>(ATaille));
    for (size_t i = 0; i < m.size(); ++i)
        m[i] = static_cast<uint8_t>(i * 13);
    return m;
}

void BM_Sceller(benchmark::State& AEtat) {
    const Ref<IChiffreur> c = ChiffreurCanal();
    const TBytes m = Message(AEtat.range(0));
    for (auto _ : AEtat)
        benchmark::DoNotOptimize(c->Chiffrer(m));
    AEtat.SetBytesProcessed(AEtat.iterations() * AEtat.range(0));
}

void BM_Ouvrir(benchmark::State& AEtat) {
    const Ref<IChiffreur> c = ChiffreurCanal();
    const TBytes chiffre = c->Chiffrer(Message(AEtat.range(0)));
    for (auto _ : AEtat)
        benchmark::DoNotOptimize(
            c->Dechiffrer(chiffre.data(), static_cast<uint32_t>(chiffre.size())));
    AEtat.SetBytesProcessed(AEtat.iterations() * AEtat.range(0));
}

} // namespace

BENCHMARK(BM_Sceller)->Arg(64)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_Ouvrir)->Arg(64)->Arg(4096)->Arg(1 << 20);

BENCHMARK_MAIN();
