// One symmetric key handle used by several threads at once: the keyed contexts it keeps are
// reset per message and shared between the threads, so every message must come out as it does
// from a single thread, whatever the other threads do with the key meanwhile (the padding
// switched, refused messages, more threads than the key keeps contexts for, the key destroyed).

#include "platform/crypto/Cng.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <functional>
#include <latch>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

using namespace plateforme;

namespace {

using TBytes = std::vector<uint8_t>;

struct TCasCle {
    const char* Nom; // OpenSSL's
    const Char* Algorithme;
    const Char* Mode; // null for the authenticated mode
    ULONG TailleSecret;
    ULONG TailleBloc;
    ULONG TailleIv; // 0 without IV
};

void PrintTo(const TCasCle& ACas, std::ostream* AFlux) {
    *AFlux << ACas.Nom;
}

const TCasCle kCas[] = {
    {"AES-256-CBC", BCRYPT_AES_ALGORITHM, BCRYPT_CHAIN_MODE_CBC, 32, 16, 16},
    {"AES-128-ECB", BCRYPT_AES_ALGORITHM, BCRYPT_CHAIN_MODE_ECB, 16, 16, 0},
    {"DES-EDE3-CBC", BCRYPT_3DES_ALGORITHM, BCRYPT_CHAIN_MODE_CBC, 24, 8, 8},
    {"ChaCha20-Poly1305", BCRYPT_CHACHA20_POLY1305_ALGORITHM, nullptr, 32, 1, 0},
};

// More threads than a key keeps contexts for, so that some calls key their own.
constexpr size_t kThreads = 12;
constexpr size_t kTours = 120;

// A message and how it is sealed: its IV or nonce, padding or not, associated data.
struct TMessage {
    TBytes Clair;
    TBytes Iv;
    bool Remplissage = false;
    TBytes Donnees;
};

std::vector<TMessage> Messages(const TCasCle& ACas) {
    const size_t tailles[] = {0, 1, 15, 16, 17, 64, 100, 4096};
    std::vector<TMessage> messages;
    for (size_t i = 0; i < 24; ++i) {
        TMessage m;
        // One message in three without padding (whole blocks), on the same key as the others.
        m.Remplissage = ACas.Mode != nullptr && i % 3 != 0;
        size_t taille = tailles[i % std::size(tailles)];
        if (ACas.Mode != nullptr && !m.Remplissage) taille = (taille + 15) / 16 * 16;
        for (size_t j = 0; j < taille; ++j)
            m.Clair.push_back(static_cast<uint8_t>(i * 31 + j * 7));
        const size_t iv = ACas.Mode == nullptr ? 12 : ACas.TailleIv;
        for (size_t j = 0; j < iv; ++j)
            m.Iv.push_back(static_cast<uint8_t>(i + j * 13));
        if (ACas.Mode == nullptr) m.Donnees.assign(i % 5, static_cast<uint8_t>(i));
        messages.push_back(std::move(m));
    }
    return messages;
}

BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO Info(TBytes& ANonce, TBytes& ADonnees, uint8_t* ATag) {
    BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info{};
    info.cbSize = sizeof info;
    info.dwInfoVersion = BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO_VERSION;
    info.pbNonce = ANonce.data();
    info.cbNonce = static_cast<ULONG>(ANonce.size());
    info.pbAuthData = ADonnees.empty() ? nullptr : ADonnees.data();
    info.cbAuthData = static_cast<ULONG>(ADonnees.size());
    info.pbTag = ATag;
    info.cbTag = 16;
    return info;
}

// What one call gives: its status and, when it succeeds, its bytes (the tag appended to a
// sealing's) and the IV it hands back.
struct TResultat {
    NTSTATUS Statut = STATUS_UNSUCCESSFUL;
    TBytes Octets;
    TBytes Iv;
    bool operator==(const TResultat&) const = default;
};

uint8_t gVide = 0;

// Through the key's object when one is given, through its handle otherwise.
TResultat Appeler(bool AChiffrer, BCRYPT_KEY_HANDLE ACle, const TCasCle& ACas,
                  const TMessage& AMessage, TBytes AEntree, TCleSymetrique* AObjet = nullptr) {
    TResultat r;
    const bool authentifie = ACas.Mode == nullptr;
    uint8_t tag[16] = {};
    if (authentifie && !AChiffrer) {
        if (AEntree.size() < 16) return r;
        std::copy(AEntree.end() - 16, AEntree.end(), tag);
        AEntree.resize(AEntree.size() - 16);
    }
    TBytes iv = AMessage.Iv; // the platform rewrites an IV
    TBytes donnees = AMessage.Donnees;
    BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info = Info(iv, donnees, tag);
    TBytes sortie(AEntree.size() + ACas.TailleBloc);
    ULONG n = 0;
    const auto appel = [&](auto AFonction, auto ACleOuObjet) {
        return AFonction(ACleOuObjet, AEntree.empty() ? &gVide : AEntree.data(),
                         static_cast<ULONG>(AEntree.size()), authentifie ? &info : nullptr,
                         ACas.TailleIv != 0 ? iv.data() : nullptr, ACas.TailleIv, sortie.data(),
                         static_cast<ULONG>(sortie.size()), &n,
                         AMessage.Remplissage ? BCRYPT_BLOCK_PADDING : 0);
    };
    if (AObjet != nullptr)
        r.Statut = AChiffrer ? appel(ChiffrerAvecCle, std::ref(*AObjet))
                             : appel(DechiffrerAvecCle, std::ref(*AObjet));
    else
        r.Statut = AChiffrer ? appel(BCryptEncrypt, ACle) : appel(BCryptDecrypt, ACle);
    if (!NT_SUCCESS(r.Statut)) return r;
    sortie.resize(n);
    r.Octets = sortie;
    r.Iv = iv;
    if (authentifie && AChiffrer) r.Octets.insert(r.Octets.end(), tag, tag + 16);
    return r;
}

// The same sealing by OpenSSL on a context of its own, keyed for this message alone: what the
// single-thread references are held to.
TBytes SceauOpenSsl(const TCasCle& ACas, const TBytes& ASecret, const TMessage& AMessage) {
    EVP_CIPHER* chiffre = EVP_CIPHER_fetch(nullptr, ACas.Nom, nullptr);
    EVP_CIPHER_CTX* contexte = EVP_CIPHER_CTX_new();
    TBytes sortie(AMessage.Clair.size() + 32);
    int n = 0;
    int fin = 0;
    int aad = 0;
    bool reussi =
        EVP_CipherInit_ex2(contexte, chiffre, ASecret.data(),
                           AMessage.Iv.empty() ? nullptr : AMessage.Iv.data(), 1, nullptr) == 1;
    if (ACas.Mode != nullptr)
        reussi = reussi && EVP_CIPHER_CTX_set_padding(contexte, AMessage.Remplissage ? 1 : 0) == 1;
    if (!AMessage.Donnees.empty())
        reussi = reussi && EVP_CipherUpdate(contexte, nullptr, &aad, AMessage.Donnees.data(),
                                            static_cast<int>(AMessage.Donnees.size())) == 1;
    if (!AMessage.Clair.empty())
        reussi = reussi && EVP_CipherUpdate(contexte, sortie.data(), &n, AMessage.Clair.data(),
                                            static_cast<int>(AMessage.Clair.size())) == 1;
    reussi = reussi && EVP_CipherFinal_ex(contexte, sortie.data() + n, &fin) == 1;
    sortie.resize(static_cast<size_t>(n + fin));
    if (ACas.Mode == nullptr) {
        uint8_t tag[16] = {};
        reussi = reussi && EVP_CIPHER_CTX_ctrl(contexte, EVP_CTRL_AEAD_GET_TAG, 16, tag) == 1;
        sortie.insert(sortie.end(), tag, tag + 16);
    }
    EVP_CIPHER_CTX_free(contexte);
    EVP_CIPHER_free(chiffre);
    EXPECT_TRUE(reussi) << ACas.Nom;
    return sortie;
}

// A byte changed in the middle: refused, or opened into other bytes, always the same way.
TBytes Abime(TBytes AScelle) {
    if (!AScelle.empty()) AScelle[AScelle.size() / 2] ^= 0x20;
    return AScelle;
}

// Every call of a message: sealing, opening, and opening the damaged message.
struct TAttendu {
    TResultat Scellement, Ouverture, OuvertureAbimee;
    bool operator==(const TAttendu&) const = default;
};

TAttendu Executer(BCRYPT_KEY_HANDLE ACle, const TCasCle& ACas, const TMessage& AMessage,
                  TCleSymetrique* AObjet = nullptr) {
    TAttendu a;
    a.Scellement = Appeler(true, ACle, ACas, AMessage, AMessage.Clair, AObjet);
    a.Ouverture = Appeler(false, ACle, ACas, AMessage, a.Scellement.Octets, AObjet);
    a.OuvertureAbimee = Appeler(false, ACle, ACas, AMessage, Abime(a.Scellement.Octets), AObjet);
    return a;
}

TBytes Secret(const TCasCle& ACas) {
    TBytes secret(ACas.TailleSecret);
    for (size_t i = 0; i < secret.size(); ++i)
        secret[i] = static_cast<uint8_t>(0xA5 ^ (i * 17));
    return secret;
}

BCRYPT_KEY_HANDLE Cle(const TCasCle& ACas, BCRYPT_ALG_HANDLE& AFournisseur) {
    EXPECT_EQ(STATUS_SUCCESS,
              BCryptOpenAlgorithmProvider(&AFournisseur, ACas.Algorithme, nullptr, 0));
    if (ACas.Mode != nullptr) {
        const std::u16string_view mode(ACas.Mode);
        EXPECT_EQ(STATUS_SUCCESS,
                  BCryptSetProperty(AFournisseur, BCRYPT_CHAINING_MODE,
                                    reinterpret_cast<PUCHAR>(const_cast<Char*>(mode.data())),
                                    static_cast<ULONG>(mode.size() * sizeof(Char)), 0));
    }
    TBytes secret = Secret(ACas);
    BCRYPT_KEY_HANDLE cle = nullptr;
    EXPECT_EQ(STATUS_SUCCESS, BCryptGenerateSymmetricKey(AFournisseur, &cle, nullptr, 0,
                                                         secret.data(), ACas.TailleSecret, 0));
    return cle;
}

class CleCngEntreThreads : public ::testing::TestWithParam<TCasCle> {};

INSTANTIATE_TEST_SUITE_P(Algorithmes, CleCngEntreThreads, ::testing::ValuesIn(kCas),
                         [](const auto& AInfo) {
                             std::string nom = AInfo.param.Nom;
                             for (char& c : nom)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return nom;
                         });

} // namespace

TEST_P(CleCngEntreThreads, ChaqueMessageCommeSeul) {
    const TCasCle& cas = GetParam();
    BCRYPT_ALG_HANDLE fournisseur = nullptr;
    const BCRYPT_KEY_HANDLE cle = Cle(cas, fournisseur);
    ASSERT_NE(nullptr, cle);
    const std::vector<TMessage> messages = Messages(cas);
    std::vector<TAttendu> attendus;
    for (const TMessage& m : messages)
        attendus.push_back(Executer(cle, cas, m));
    // The references themselves: OpenSSL's bytes, every message opening back, its damaged form
    // never into it.
    for (size_t i = 0; i < messages.size(); ++i) {
        ASSERT_EQ(STATUS_SUCCESS, attendus[i].Scellement.Statut) << i;
        EXPECT_EQ(SceauOpenSsl(cas, Secret(cas), messages[i]), attendus[i].Scellement.Octets) << i;
        ASSERT_EQ(STATUS_SUCCESS, attendus[i].Ouverture.Statut) << i;
        EXPECT_EQ(messages[i].Clair, attendus[i].Ouverture.Octets) << i;
        if (!messages[i].Clair.empty() || cas.Mode == nullptr) {
            EXPECT_NE(attendus[i].Ouverture, attendus[i].OuvertureAbimee) << i;
        }
    }

    std::atomic<size_t> ecarts{0};
    std::latch depart(kThreads);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            depart.arrive_and_wait();
            for (size_t tour = 0; tour < kTours; ++tour) {
                const size_t i = (t * 7 + tour) % messages.size();
                if (!(Executer(cle, cas, messages[i]) == attendus[i])) ++ecarts;
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(0u, ecarts.load());
    EXPECT_EQ(STATUS_SUCCESS, BCryptDestroyKey(cle));
    EXPECT_EQ(STATUS_SUCCESS, BCryptCloseAlgorithmProvider(fournisseur, 0));
}

// A key destroyed while threads seal with it, half of them through its object: each call
// either gives the single-thread bytes or finds the handle closed; the contexts out with calls
// are freed with the key afterwards.
TEST(CleCngEntreThreads, DetruiteEnCoursDUsage) {
    const TCasCle& cas = kCas[0];
    BCRYPT_ALG_HANDLE fournisseur = nullptr;
    const BCRYPT_KEY_HANDLE cle = Cle(cas, fournisseur);
    ASSERT_NE(nullptr, cle);
    const std::shared_ptr<TCleSymetrique> objet = CleSymetriqueDe(cle);
    ASSERT_NE(nullptr, objet);
    const std::vector<TMessage> messages = Messages(cas);
    std::vector<TResultat> attendus;
    for (const TMessage& m : messages)
        attendus.push_back(Appeler(true, cle, cas, m, m.Clair));

    std::atomic<size_t> reussis{0};
    std::atomic<size_t> ecarts{0};
    std::vector<std::thread> threads;
    for (size_t t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (size_t tour = 0;; ++tour) {
                const size_t i = (t + tour) % messages.size();
                const TResultat r = Appeler(true, cle, cas, messages[i], messages[i].Clair,
                                            t % 2 == 0 ? objet.get() : nullptr);
                if (r.Statut == STATUS_INVALID_HANDLE) return;
                if (r == attendus[i])
                    ++reussis;
                else
                    ++ecarts;
            }
        });
    EXPECT_TRUE(essais::AttendreQue([&] { return reussis.load() >= 20 * kThreads; }));
    EXPECT_EQ(STATUS_SUCCESS, BCryptDestroyKey(cle));
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(0u, ecarts.load());
    EXPECT_EQ(STATUS_INVALID_HANDLE, BCryptDestroyKey(cle));
    EXPECT_EQ(STATUS_SUCCESS, BCryptCloseAlgorithmProvider(fournisseur, 0));
}

// A block mode sealing and opening in place (one buffer for input and output) gives the bytes
// and IV of separate buffers: the input's tail and first block are read before they are written.
TEST_P(CleCngEntreThreads, EnPlaceCommeEnDeuxTampons) {
    const TCasCle& cas = GetParam();
    if (cas.Mode == nullptr) GTEST_SKIP() << "the authenticated mode takes its tag apart";
    BCRYPT_ALG_HANDLE fournisseur = nullptr;
    const BCRYPT_KEY_HANDLE cle = Cle(cas, fournisseur);
    ASSERT_NE(nullptr, cle);
    for (const TMessage& m : Messages(cas)) {
        const TResultat attendu = Appeler(true, cle, cas, m, m.Clair);
        ASSERT_EQ(STATUS_SUCCESS, attendu.Statut);
        const ULONG drapeaux = m.Remplissage ? BCRYPT_BLOCK_PADDING : 0;
        TBytes tampon = m.Clair;
        tampon.resize(attendu.Octets.size() + 1);
        TBytes iv = m.Iv;
        PUCHAR pIv = iv.empty() ? nullptr : iv.data();
        ULONG n = 0;
        ASSERT_EQ(STATUS_SUCCESS,
                  BCryptEncrypt(cle, tampon.data(), static_cast<ULONG>(m.Clair.size()), nullptr,
                                pIv, static_cast<ULONG>(iv.size()), tampon.data(),
                                static_cast<ULONG>(tampon.size()), &n, drapeaux));
        EXPECT_EQ(attendu.Octets, TBytes(tampon.begin(), tampon.begin() + n)) << m.Clair.size();
        EXPECT_EQ(attendu.Iv, iv);
        iv = m.Iv;
        pIv = iv.empty() ? nullptr : iv.data();
        ASSERT_EQ(STATUS_SUCCESS,
                  BCryptDecrypt(cle, tampon.data(), n, nullptr, pIv, static_cast<ULONG>(iv.size()),
                                tampon.data(), static_cast<ULONG>(tampon.size()), &n, drapeaux));
        EXPECT_EQ(m.Clair, TBytes(tampon.begin(), tampon.begin() + n)) << m.Clair.size();
    }
    EXPECT_EQ(STATUS_SUCCESS, BCryptDestroyKey(cle));
    EXPECT_EQ(STATUS_SUCCESS, BCryptCloseAlgorithmProvider(fournisseur, 0));
}

// A key's object seals and opens as its handle does; once the handle is destroyed, the object
// still held is refused as the handle is, and no object is given for it any more.
TEST_P(CleCngEntreThreads, ObjetCommeSonHandle) {
    const TCasCle& cas = GetParam();
    BCRYPT_ALG_HANDLE fournisseur = nullptr;
    const BCRYPT_KEY_HANDLE cle = Cle(cas, fournisseur);
    ASSERT_NE(nullptr, cle);
    const std::shared_ptr<TCleSymetrique> objet = CleSymetriqueDe(cle);
    ASSERT_NE(nullptr, objet);
    EXPECT_EQ(nullptr, CleSymetriqueDe(fournisseur));
    const std::vector<TMessage> messages = Messages(cas);
    for (const TMessage& m : messages)
        EXPECT_EQ(Executer(cle, cas, m), Executer(cle, cas, m, objet.get())) << m.Clair.size();
    const TAttendu avant = Executer(cle, cas, messages[2], objet.get());
    EXPECT_EQ(STATUS_SUCCESS, BCryptDestroyKey(cle));
    EXPECT_EQ(nullptr, CleSymetriqueDe(cle));
    const TMessage& m = messages[2];
    EXPECT_EQ(STATUS_INVALID_HANDLE, Appeler(true, cle, cas, m, m.Clair, objet.get()).Statut);
    EXPECT_EQ(STATUS_INVALID_HANDLE,
              Appeler(false, cle, cas, m, avant.Scellement.Octets, objet.get()).Statut);
    EXPECT_EQ(STATUS_SUCCESS, BCryptCloseAlgorithmProvider(fournisseur, 0));
}

// The padding of an opening, checked eight bytes at a time: every count from 0 to past the
// block, each byte of the last block changed in turn, is opened or refused as PKCS#7 says, and a
// refusal leaves nothing of the clear text.
TEST(CleCng, RemplissageVerifieOctetParOctet) {
    for (const TCasCle& cas : {kCas[0], kCas[2]}) {
        BCRYPT_ALG_HANDLE fournisseur = nullptr;
        const BCRYPT_KEY_HANDLE cle = Cle(cas, fournisseur);
        ASSERT_NE(nullptr, cle);
        const ULONG b = cas.TailleBloc;
        for (ULONG n = 0; n <= b + 1; ++n) {
            for (ULONG change = 0; change <= b; ++change) { // b: none changed
                TBytes clair(2 * b, 0x41);
                for (ULONG i = 0; i < std::max<ULONG>(1, std::min(n, b)); ++i)
                    clair[2 * b - 1 - i] = static_cast<uint8_t>(n);
                if (change < b) clair[b + change] ^= 0x80;
                const uint8_t dernier = clair.back();
                bool valide = dernier >= 1 && dernier <= b;
                for (ULONG i = 0; valide && i < dernier; ++i)
                    valide = clair[2 * b - 1 - i] == dernier;
                TBytes iv(cas.TailleIv, 0x5A);
                TBytes scelle(2 * b);
                ULONG taille = 0;
                ASSERT_EQ(STATUS_SUCCESS,
                          BCryptEncrypt(cle, clair.data(), 2 * b, nullptr, iv.data(), b,
                                        scelle.data(), 2 * b, &taille, 0));
                iv.assign(cas.TailleIv, 0x5A);
                TBytes ouvert(2 * b, 0xEE);
                const NTSTATUS statut =
                    BCryptDecrypt(cle, scelle.data(), 2 * b, nullptr, iv.data(), b, ouvert.data(),
                                  2 * b, &taille, BCRYPT_BLOCK_PADDING);
                SCOPED_TRACE(testing::Message() << cas.Nom << " n=" << n << " change=" << change);
                if (valide) {
                    ASSERT_EQ(STATUS_SUCCESS, statut);
                    EXPECT_EQ(2 * b - dernier, taille);
                    EXPECT_TRUE(std::equal(clair.begin(), clair.begin() + taille, ouvert.begin()));
                } else {
                    EXPECT_EQ(STATUS_DATA_ERROR, statut);
                    EXPECT_EQ(TBytes(2 * b, 0), ouvert);
                }
            }
        }
        EXPECT_EQ(STATUS_SUCCESS, BCryptDestroyKey(cle));
        EXPECT_EQ(STATUS_SUCCESS, BCryptCloseAlgorithmProvider(fournisseur, 0));
    }
}
