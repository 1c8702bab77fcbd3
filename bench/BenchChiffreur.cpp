// The channel cipher (AES-256-CBC derived from a secret) and the authenticated cipher
// (ChaCha20-Poly1305) sealing and opening whole messages of 64 bytes, 4 KiB and 1 MiB, as the
// channels do on every exchange, beside OpenSSL's own EVP loop on the same keys and sizes: one
// context keyed once and reset per message with its IV or nonce, the best EVP allows. The
// digest of a short text (SHA-256) is set beside a reused EVP digest context the same way. The
// platform's calls alone (Cng) are measured too, to tell its cost from its callers'. The ratios
// are OpenSSL's time over ours: our throughput as a share of OpenSSL's.

#include "bench/RapportRatios.h"
#include "foundation/system/Hachage.h"
#include "windows/Chiffrement.h"

#include <benchmark/benchmark.h>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>
#include <string>

namespace {

const Char kPhrase[] = u"secret du canal d'essai";

TBytes Message(int64_t ATaille) {
    TBytes m(static_cast<size_t>(ATaille));
    for (size_t i = 0; i < m.size(); ++i)
        m[i] = static_cast<uint8_t>(i * 13);
    return m;
}

// AES-256-CBC as the channels derive it: key and IV from the SHA-384 digest of the phrase.
struct TAesCanal {
    uint8_t Empreinte[48] = {};
    TAesCanal() {
        const std::string utf8 = plateforme::EnUtf8(kPhrase);
        unsigned int n = 0;
        EVP_Digest(utf8.data(), utf8.size(), Empreinte, &n, EVP_sha384(), nullptr);
    }
    static Ref<IChiffreur> Notre() { return Chiffrement::CreerChiffreurAESDepuisPhrase(kPhrase); }
};

const TBytes kCleChacha(32, 0x5A);

Ref<IChiffreur> ChiffreurChacha() {
    return Chiffrement::CreerChiffreurSymetrique(plateforme::BCRYPT_CHACHA20_POLY1305_ALG_HANDLE,
                                                 kCleChacha, TBytes{}, 0, 12, 16);
}

// ---- ours

template <Ref<IChiffreur> (*Creer)()>
void Sceller(benchmark::State& AEtat) {
    const Ref<IChiffreur> c = Creer();
    const TBytes m = Message(AEtat.range(0));
    for (auto _ : AEtat)
        benchmark::DoNotOptimize(c->Chiffrer(m));
    AEtat.SetBytesProcessed(AEtat.iterations() * AEtat.range(0));
}

template <Ref<IChiffreur> (*Creer)()>
void Ouvrir(benchmark::State& AEtat) {
    const Ref<IChiffreur> c = Creer();
    const TBytes scelle = c->Chiffrer(Message(AEtat.range(0)));
    for (auto _ : AEtat)
        benchmark::DoNotOptimize(c->Dechiffrer(scelle));
    AEtat.SetBytesProcessed(AEtat.iterations() * AEtat.range(0));
}

// ---- OpenSSL's EVP loop

// One context per direction, keyed once.
struct TContexte {
    EVP_CIPHER* Chiffre;
    EVP_CIPHER_CTX* Ctx = EVP_CIPHER_CTX_new();
    TContexte(const char* ANom, const uint8_t* ACle, const uint8_t* AIv, bool AChiffrer)
        : Chiffre(EVP_CIPHER_fetch(nullptr, ANom, nullptr)) {
        EVP_CipherInit_ex2(Ctx, Chiffre, ACle, AIv, AChiffrer ? 1 : 0, nullptr);
    }
    ~TContexte() {
        EVP_CIPHER_CTX_free(Ctx);
        EVP_CIPHER_free(Chiffre);
    }
    TContexte(const TContexte&) = delete;
    TContexte& operator=(const TContexte&) = delete;
};

// IV reset, the message, the padding block.
size_t ScellerCbc(EVP_CIPHER_CTX* ACtx, const uint8_t* AIv, const TBytes& AClair,
                  uint8_t* ASortie) {
    int n = 0;
    int fin = 0;
    EVP_CipherInit_ex2(ACtx, nullptr, nullptr, AIv, -1, nullptr);
    EVP_CipherUpdate(ACtx, ASortie, &n, AClair.data(), static_cast<int>(AClair.size()));
    EVP_CipherFinal_ex(ACtx, ASortie + n, &fin);
    return static_cast<size_t>(n + fin);
}

void Sceller_Aes_OpenSSL(benchmark::State& AEtat) {
    const TAesCanal aes;
    TContexte c("AES-256-CBC", aes.Empreinte, aes.Empreinte + 32, true);
    const TBytes m = Message(AEtat.range(0));
    TBytes sortie(m.size() + 16);
    // The same bytes as ours, or the comparison is of different work.
    sortie.resize(ScellerCbc(c.Ctx, aes.Empreinte + 32, m, sortie.data()));
    if (sortie != TAesCanal::Notre()->Chiffrer(m)) AEtat.SkipWithError("other bytes than ours");
    for (auto _ : AEtat) {
        benchmark::DoNotOptimize(ScellerCbc(c.Ctx, aes.Empreinte + 32, m, sortie.data()));
        benchmark::ClobberMemory();
    }
    AEtat.SetBytesProcessed(AEtat.iterations() * AEtat.range(0));
}

void Ouvrir_Aes_OpenSSL(benchmark::State& AEtat) {
    const TAesCanal aes;
    TContexte c("AES-256-CBC", aes.Empreinte, aes.Empreinte + 32, false);
    const TBytes scelle = TAesCanal::Notre()->Chiffrer(Message(AEtat.range(0)));
    TBytes sortie(scelle.size());
    for (auto _ : AEtat) {
        benchmark::DoNotOptimize(ScellerCbc(c.Ctx, aes.Empreinte + 32, scelle, sortie.data()));
        benchmark::ClobberMemory();
    }
    AEtat.SetBytesProcessed(AEtat.iterations() * AEtat.range(0));
}

// Nonce (8 bytes of a counter standing for the time, 4 random bytes), the message, the tag.
void Sceller_Chacha_OpenSSL(benchmark::State& AEtat) {
    TContexte c("ChaCha20-Poly1305", kCleChacha.data(), nullptr, true);
    const TBytes m = Message(AEtat.range(0));
    TBytes sortie(12 + m.size() + 16);
    uint64_t heure = 0;
    for (auto _ : AEtat) {
        ++heure;
        std::memcpy(sortie.data(), &heure, 8);
        RAND_bytes(sortie.data() + 8, 4);
        int n = 0;
        int fin = 0;
        EVP_CipherInit_ex2(c.Ctx, nullptr, nullptr, sortie.data(), -1, nullptr);
        EVP_CipherUpdate(c.Ctx, sortie.data() + 12, &n, m.data(), static_cast<int>(m.size()));
        EVP_CipherFinal_ex(c.Ctx, sortie.data() + 12 + n, &fin);
        EVP_CIPHER_CTX_ctrl(c.Ctx, EVP_CTRL_AEAD_GET_TAG, 16, sortie.data() + 12 + m.size());
        benchmark::ClobberMemory();
    }
    AEtat.SetBytesProcessed(AEtat.iterations() * AEtat.range(0));
}

void Ouvrir_Chacha_OpenSSL(benchmark::State& AEtat) {
    TContexte c("ChaCha20-Poly1305", kCleChacha.data(), nullptr, false);
    TBytes scelle = ChiffreurChacha()->Chiffrer(Message(AEtat.range(0)));
    const size_t taille = scelle.size() - 28;
    TBytes sortie(taille);
    bool authentique = true;
    for (auto _ : AEtat) {
        int n = 0;
        int fin = 0;
        EVP_CipherInit_ex2(c.Ctx, nullptr, nullptr, scelle.data(), -1, nullptr);
        EVP_CipherUpdate(c.Ctx, sortie.data(), &n, scelle.data() + 12, static_cast<int>(taille));
        EVP_CIPHER_CTX_ctrl(c.Ctx, EVP_CTRL_AEAD_SET_TAG, 16, scelle.data() + 12 + taille);
        authentique = EVP_CipherFinal_ex(c.Ctx, sortie.data() + n, &fin) == 1 && authentique;
        benchmark::ClobberMemory();
    }
    if (!authentique) AEtat.SkipWithError("tag refused");
    AEtat.SetBytesProcessed(AEtat.iterations() * AEtat.range(0));
}

// ---- the platform's calls alone: no cipher object, the output into a buffer kept across
// messages, as OpenSSL's loop does; what remains beside OpenSSL is the platform's own cost.

struct TCleCng {
    plateforme::BCRYPT_KEY_HANDLE Cle = nullptr;
    explicit TCleCng(const TAesCanal& AAes) {
        uint8_t secret[32];
        std::memcpy(secret, AAes.Empreinte, sizeof secret);
        plateforme::BCryptGenerateSymmetricKey(plateforme::BCRYPT_AES_CBC_ALG_HANDLE, &Cle, nullptr,
                                               0, secret, sizeof secret, 0);
    }
    ~TCleCng() { plateforme::BCryptDestroyKey(Cle); }
    TCleCng(const TCleCng&) = delete;
    TCleCng& operator=(const TCleCng&) = delete;

    // The channel's IV restarts for every message; the platform rewrites the one it is given.
    bool Traiter(bool AChiffrer, const TAesCanal& AAes, TBytes& AEntree, TBytes& ASortie) {
        uint8_t iv[16];
        std::memcpy(iv, AAes.Empreinte + 32, sizeof iv);
        plateforme::ULONG n = 0;
        const auto appel = AChiffrer ? plateforme::BCryptEncrypt : plateforme::BCryptDecrypt;
        return plateforme::NT_SUCCESS(
            appel(Cle, AEntree.data(), static_cast<plateforme::ULONG>(AEntree.size()), nullptr, iv,
                  sizeof iv, ASortie.data(), static_cast<plateforme::ULONG>(ASortie.size()), &n,
                  plateforme::BCRYPT_BLOCK_PADDING));
    }
};

void Sceller_Aes_Cng(benchmark::State& AEtat) {
    const TAesCanal aes;
    TCleCng cle(aes);
    TBytes m = Message(AEtat.range(0));
    TBytes sortie(m.size() + 16);
    bool reussi = true;
    for (auto _ : AEtat) {
        reussi = cle.Traiter(true, aes, m, sortie) && reussi;
        benchmark::ClobberMemory();
    }
    if (!reussi || sortie != TAesCanal::Notre()->Chiffrer(m))
        AEtat.SkipWithError("other bytes than the cipher's");
    AEtat.SetBytesProcessed(AEtat.iterations() * AEtat.range(0));
}

void Ouvrir_Aes_Cng(benchmark::State& AEtat) {
    const TAesCanal aes;
    TCleCng cle(aes);
    TBytes scelle = TAesCanal::Notre()->Chiffrer(Message(AEtat.range(0)));
    TBytes sortie(scelle.size());
    bool reussi = true;
    for (auto _ : AEtat) {
        reussi = cle.Traiter(false, aes, scelle, sortie) && reussi;
        benchmark::ClobberMemory();
    }
    if (!reussi) AEtat.SkipWithError("refused");
    AEtat.SetBytesProcessed(AEtat.iterations() * AEtat.range(0));
}

// ---- digests

void Sha256_Hachage(benchmark::State& AEtat) {
    const TBytes m = Message(AEtat.range(0));
    for (auto _ : AEtat)
        benchmark::DoNotOptimize(Hachage::Sha256Octets(m.data(), m.size()));
    AEtat.SetBytesProcessed(AEtat.iterations() * AEtat.range(0));
}

void Sha256_Cng(benchmark::State& AEtat) {
    TBytes m = Message(AEtat.range(0));
    uint8_t empreinte[32];
    for (auto _ : AEtat) {
        plateforme::BCryptHash(plateforme::BCRYPT_SHA256_ALG_HANDLE, nullptr, 0, m.data(),
                               static_cast<plateforme::ULONG>(m.size()), empreinte,
                               sizeof empreinte);
        benchmark::ClobberMemory();
    }
    AEtat.SetBytesProcessed(AEtat.iterations() * AEtat.range(0));
}

void Sha256_OpenSSL(benchmark::State& AEtat) {
    EVP_MD* md = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    const TBytes m = Message(AEtat.range(0));
    uint8_t empreinte[32];
    for (auto _ : AEtat) {
        unsigned int n = 0;
        EVP_DigestInit_ex2(ctx, md, nullptr);
        EVP_DigestUpdate(ctx, m.data(), m.size());
        EVP_DigestFinal_ex(ctx, empreinte, &n);
        benchmark::ClobberMemory();
    }
    EVP_MD_CTX_free(ctx);
    EVP_MD_free(md);
    AEtat.SetBytesProcessed(AEtat.iterations() * AEtat.range(0));
}

void Tailles(benchmark::internal::Benchmark* ABanc) {
    ABanc->Arg(64)->Arg(4096)->Arg(1 << 20);
}

} // namespace

BENCHMARK(Sceller<TAesCanal::Notre>)->Name("AES_CBC_Sceller/Chiffreur")->Apply(Tailles);
BENCHMARK(Sceller_Aes_OpenSSL)->Name("AES_CBC_Sceller/OpenSSL")->Apply(Tailles);
BENCHMARK(Ouvrir<TAesCanal::Notre>)->Name("AES_CBC_Ouvrir/Chiffreur")->Apply(Tailles);
BENCHMARK(Ouvrir_Aes_OpenSSL)->Name("AES_CBC_Ouvrir/OpenSSL")->Apply(Tailles);
BENCHMARK(Sceller_Aes_Cng)->Name("AES_CBC_Sceller/Cng")->Apply(Tailles);
BENCHMARK(Ouvrir_Aes_Cng)->Name("AES_CBC_Ouvrir/Cng")->Apply(Tailles);
BENCHMARK(Sceller<ChiffreurChacha>)->Name("ChaCha20_Sceller/Chiffreur")->Apply(Tailles);
BENCHMARK(Sceller_Chacha_OpenSSL)->Name("ChaCha20_Sceller/OpenSSL")->Apply(Tailles);
BENCHMARK(Ouvrir<ChiffreurChacha>)->Name("ChaCha20_Ouvrir/Chiffreur")->Apply(Tailles);
BENCHMARK(Ouvrir_Chacha_OpenSSL)->Name("ChaCha20_Ouvrir/OpenSSL")->Apply(Tailles);
BENCHMARK(Sha256_Hachage)->Name("SHA256/Hachage")->Arg(64)->Arg(4096);
BENCHMARK(Sha256_Cng)->Name("SHA256/Cng")->Arg(64)->Arg(4096);
BENCHMARK(Sha256_OpenSSL)->Name("SHA256/OpenSSL")->Arg(64)->Arg(4096);

KT_BANCS_MAIN({{"OpenSSL", "Chiffreur"}, {"OpenSSL", "Cng"}, {"OpenSSL", "Hachage"}})
