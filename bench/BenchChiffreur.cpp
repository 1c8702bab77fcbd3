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

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>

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

// A CBC context keyed once never restarts: its chaining value is the last ciphertext block it
// saw. Folding that block and the message's IV into the first block gives the message its IV
// without initialising the context again (which costs more than sealing 64 bytes); that fold,
// the padding block and the message's blocks are all a sealing caller of EVP must do.
struct TCbcContinu {
    uint8_t Chainage[16];
    explicit TCbcContinu(const uint8_t* AIvInitial) { std::memcpy(Chainage, AIvInitial, 16); }

    size_t Sceller(EVP_CIPHER_CTX* ACtx, const uint8_t* AIv, const TBytes& AClair,
                   uint8_t* ASortie) {
        const size_t complets = AClair.size() / 16;
        const size_t reste = AClair.size() % 16;
        uint8_t dernier[16];
        std::memcpy(dernier, AClair.data() + 16 * complets, reste);
        std::memset(dernier + reste, static_cast<int>(16 - reste), 16 - reste);
        uint8_t premier[16];
        std::memcpy(premier, complets > 0 ? AClair.data() : dernier, 16);
        for (int i = 0; i < 16; ++i)
            premier[i] ^= AIv[i] ^ Chainage[i];
        int n = 0;
        EVP_CipherUpdate(ACtx, ASortie, &n, premier, 16);
        if (complets > 1)
            EVP_CipherUpdate(ACtx, ASortie + 16, &n, AClair.data() + 16,
                             static_cast<int>(16 * (complets - 1)));
        if (complets > 0) EVP_CipherUpdate(ACtx, ASortie + 16 * complets, &n, dernier, 16);
        const size_t taille = 16 * (complets + 1);
        std::memcpy(Chainage, ASortie + taille - 16, 16);
        return taille;
    }

    // The first block comes out folded with the chaining value instead of the IV; the padding
    // is checked by hand, the context having none. 0 when the padding is wrong.
    size_t Ouvrir(EVP_CIPHER_CTX* ACtx, const uint8_t* AIv, const TBytes& AScelle,
                  uint8_t* ASortie) {
        if (AScelle.empty() || AScelle.size() % 16 != 0) return 0;
        int n = 0;
        EVP_CipherUpdate(ACtx, ASortie, &n, AScelle.data(), static_cast<int>(AScelle.size()));
        for (int i = 0; i < 16; ++i)
            ASortie[i] ^= AIv[i] ^ Chainage[i];
        std::memcpy(Chainage, AScelle.data() + AScelle.size() - 16, 16);
        const uint8_t bourrage = ASortie[AScelle.size() - 1];
        if (bourrage == 0 || bourrage > 16) return 0;
        uint8_t ecart = 0;
        for (size_t i = AScelle.size() - bourrage; i < AScelle.size(); ++i)
            ecart |= static_cast<uint8_t>(ASortie[i] ^ bourrage);
        return ecart == 0 ? AScelle.size() - bourrage : 0;
    }
};

void Sceller_Aes_OpenSSL(benchmark::State& AEtat) {
    const TAesCanal aes;
    const uint8_t* iv = aes.Empreinte + 32;
    TContexte c("AES-256-CBC", aes.Empreinte, iv, true);
    EVP_CIPHER_CTX_set_padding(c.Ctx, 0);
    TCbcContinu cbc(iv);
    const TBytes m = Message(AEtat.range(0));
    TBytes sortie(m.size() + 16);
    // The same bytes as ours, twice (the second from a context that went on), or the
    // comparison is of different work.
    const TBytes notre = TAesCanal::Notre()->Chiffrer(m);
    for (int fois = 0; fois < 2; ++fois)
        if (TBytes(sortie.begin(), sortie.begin() + static_cast<ptrdiff_t>(cbc.Sceller(
                                                        c.Ctx, iv, m, sortie.data()))) != notre)
            AEtat.SkipWithError("other bytes than ours");
    for (auto _ : AEtat) {
        benchmark::DoNotOptimize(cbc.Sceller(c.Ctx, iv, m, sortie.data()));
        benchmark::ClobberMemory();
    }
    AEtat.SetBytesProcessed(AEtat.iterations() * AEtat.range(0));
}

void Ouvrir_Aes_OpenSSL(benchmark::State& AEtat) {
    const TAesCanal aes;
    const uint8_t* iv = aes.Empreinte + 32;
    TContexte c("AES-256-CBC", aes.Empreinte, iv, false);
    EVP_CIPHER_CTX_set_padding(c.Ctx, 0);
    TCbcContinu cbc(iv);
    const TBytes m = Message(AEtat.range(0));
    const TBytes scelle = TAesCanal::Notre()->Chiffrer(m);
    TBytes sortie(scelle.size());
    for (int fois = 0; fois < 2; ++fois)
        if (TBytes(sortie.begin(), sortie.begin() + static_cast<ptrdiff_t>(cbc.Ouvrir(
                                                        c.Ctx, iv, scelle, sortie.data()))) != m)
            AEtat.SkipWithError("other bytes than ours");
    bool juste = true;
    for (auto _ : AEtat) {
        juste = cbc.Ouvrir(c.Ctx, iv, scelle, sortie.data()) == m.size() && juste;
        benchmark::ClobberMemory();
    }
    if (!juste) AEtat.SkipWithError("padding refused");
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

constexpr int64_t KTailles[] = {64, 4096, 1 << 20};

void Tailles(benchmark::internal::Benchmark* ABanc) {
    for (int64_t t : KTailles)
        ABanc->Arg(t);
}

// ---- `openssl speed`'s own figure: the bare cipher over one context that never restarts

// ns per message of ATaille bytes, read from its table ("AES-256-CBC  687718.02k": thousands
// of bytes per second); 0 when the command failed or printed something else.
double VitesseOpenssl(int64_t ATaille, bool AOuvrir) {
    const std::string commande = std::string("openssl speed -evp aes-256-cbc") +
                                 (AOuvrir ? " -decrypt" : "") + " -bytes " +
                                 std::to_string(ATaille) + " -seconds 1 2>/dev/null";
    FILE* sortie = ::popen(commande.c_str(), "r");
    if (sortie == nullptr) return 0;
    char ligne[512];
    double milliersParSeconde = 0;
    while (std::fgets(ligne, sizeof ligne, sortie) != nullptr) {
        double v = 0;
        char unite = 0;
        if (std::sscanf(ligne, "AES-256-CBC %lf%c", &v, &unite) == 2 && unite == 'k')
            milliersParSeconde = v;
    }
    const int statut = ::pclose(sortie);
    if (statut != 0 || milliersParSeconde <= 0) return 0;
    return 1e9 * double(ATaille) / (milliersParSeconde * 1000);
}

using Vitesses = std::map<std::pair<bool, int64_t>, double>; // {opening, size} -> ns

Vitesses MesurerVitesses() {
    Vitesses v;
    std::printf("openssl speed -evp aes-256-cbc, 1 s per size and direction...\n");
    std::fflush(stdout);
    for (bool ouvrir : {false, true})
        for (int64_t t : KTailles)
            v[{ouvrir, t}] = VitesseOpenssl(t, ouvrir);
    return v;
}

void ImprimerVitesses(const Vitesses& AVitesses, const bancs::Mesures& AMesures) {
    std::printf("\nopenssl speed -evp aes-256-cbc (run before, same CPUs) beside the EVP loop\n");
    for (const auto& [cle, vitesse] : AVitesses) {
        const std::string nom = std::string(cle.first ? "AES_CBC_Ouvrir" : "AES_CBC_Sceller") +
                                "/OpenSSL/" + std::to_string(cle.second);
        const auto trouve = AMesures.find(nom);
        if (vitesse <= 0) {
            std::printf("%-30s openssl speed failed\n", nom.c_str());
        } else if (trouve == AMesures.end() || trouve->second.Temps.empty()) {
            std::printf("%-30s speed %s\n", nom.c_str(), bancs::Duree(vitesse).c_str());
        } else {
            const double t = bancs::Mediane(trouve->second.Temps);
            std::printf("%-30s %8.3g x speed   (%s / %s)\n", nom.c_str(), t / vitesse,
                        bancs::Duree(t).c_str(), bancs::Duree(vitesse).c_str());
        }
    }
    std::fflush(stdout);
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

int main(int argc, char** argv) {
    // Once, in the process that prints the ratios: not in its children nor in a listing.
    bool vitesses =
        std::getenv("KT_BANCS_LISTE") == nullptr && std::getenv("KT_BANCS_RESULTATS") == nullptr;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_list_tests", 22) == 0 ||
            std::strcmp(argv[i], "--help") == 0)
            vitesses = false;
    const Vitesses v = vitesses ? MesurerVitesses() : Vitesses{};
    return bancs::Principal(argc, argv,
                            {{"OpenSSL", "Chiffreur"}, {"OpenSSL", "Cng"}, {"OpenSSL", "Hachage"}},
                            [&](const bancs::Mesures& AMesures) {
                                if (!v.empty()) ImprimerVitesses(v, AMesures);
                            });
}
