#include "foundation/objects/ObjetInterfacable.h"
#include "foundation/system/ExceptionChiffrement.h"
#include "platform/crypto/CryptoApi.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"
#include "windows/Chiffrement.h"
#include "windows/SingletonFournisseurCryptoMS.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace plateforme;

namespace {

const String kEchec = u"Échec de l'opération de chiffrement";

using essais::MessageDe;

TBytes Motif(size_t ATaille, uint8_t AGraine) {
    TBytes r(ATaille);
    for (size_t i = 0; i < ATaille; ++i)
        r[i] = static_cast<uint8_t>(AGraine + i * 29);
    return r;
}

// UtiliserCapi set for the test and restored after it; the thread's context released.
class ChiffreurCapi : public ::testing::Test {
protected:
    void SetUp() override {
        FAvant = Chiffrement::UtiliserCapi;
        Chiffrement::UtiliserCapi = true;
    }
    void TearDown() override {
        Chiffrement::UtiliserCapi = FAvant;
        TClasseFinalisable::FinaliserTout(cfFinalisationThread);
    }
    bool FAvant = false;
};

} // namespace

TEST_F(ChiffreurCapi, TaillesAllersRetoursEtMemeOctetsQueCng) {
    struct TCas {
        BCRYPT_ALG_HANDLE Algo;
        size_t Cle;
        int32_t Bloc;
    };
    const TCas cas[] = {{BCRYPT_AES_CBC_ALG_HANDLE, 16, 16},
                        {BCRYPT_AES_CBC_ALG_HANDLE, 24, 16},
                        {BCRYPT_AES_CBC_ALG_HANDLE, 32, 16},
                        {BCRYPT_3DES_CBC_ALG_HANDLE, 24, 8}};
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Cle);
        const TBytes cle = Motif(c.Cle, 3);
        const Ref<IChiffreur> capi(Creer<TChiffreurSymetriqueCapi>(c.Algo, cle, c.Bloc));
        const Ref<IChiffreur> cng(
            Creer<TChiffreurSymetriqueCng>(c.Algo, cle, TBytes{}, c.Bloc, 0, 0));
        const auto b = static_cast<size_t>(c.Bloc);
        for (const size_t n : {size_t{0}, b - 1, b, b + 1, 2 * b, size_t{100}}) {
            SCOPED_TRACE(n);
            const TBytes clair = Motif(n, 11);
            const TBytes chiffre = capi->Chiffrer(clair);
            // A multiple of the block gets one whole block of padding.
            EXPECT_EQ(chiffre.size(), (n / b + 1) * b);
            EXPECT_EQ(chiffre, cng->Chiffrer(clair));
            EXPECT_EQ(capi->Chiffrer(clair), chiffre); // each message starts from the zero IV
            EXPECT_EQ(capi->Dechiffrer(chiffre), clair);
            EXPECT_EQ(cng->Dechiffrer(chiffre), clair);
            EXPECT_TRUE(capi->EstChiffrementDe(clair, cng->Chiffrer(clair)));
            // Sealed where they stand, behind a header left as it was, and in a buffer with
            // the padding's room reserved: the same bytes, nothing moved.
            for (IChiffreur* chiffreur : {capi.Get(), cng.Get()}) {
                TBytes tampon = Motif(5, 200);
                tampon.reserve(5 + n + b);
                tampon.insert(tampon.end(), clair.begin(), clair.end());
                const uint8_t* avant = tampon.data();
                chiffreur->ChiffrerEnPlace(tampon, 5);
                EXPECT_EQ(avant, tampon.data());
                EXPECT_EQ(Motif(5, 200), TBytes(tampon.begin(), tampon.begin() + 5));
                EXPECT_EQ(chiffre, TBytes(tampon.begin() + 5, tampon.end()));
            }
        }
    }
}

TEST_F(ChiffreurCapi, DonneesQuiNeSeDechiffrentPas) {
    const Ref<IChiffreur> c = Chiffrement::CreerChiffreurAES(Motif(16, 1), TBytes{});
    TBytes chiffre = c->Chiffrer(Motif(20, 2));
    TBytes resultat;
    EXPECT_FALSE(c->EssayerDechiffrer(chiffre.data(), 31, resultat));
    EXPECT_FALSE(c->EssayerDechiffrer(TBytes{}, resultat));
    chiffre.back() ^= 0x55; // the padding no longer reads
    EXPECT_FALSE(c->EssayerDechiffrer(chiffre, resultat));
    EXPECT_EQ(MessageDe<EExceptionChiffrement>([&] { c->Dechiffrer(chiffre); }), kEchec);
    EXPECT_FALSE(c->EstChiffrementDe(Motif(20, 2), chiffre));
}

TEST_F(ChiffreurCapi, ClesEtBlocsRefuses) {
    // A 20-byte AES key, a 16-byte triple-DES key, an algorithm of no block cipher.
    EXPECT_EQ(MessageDe<EExceptionChiffrement>(
                  [] { Chiffrement::CreerChiffreurAES(Motif(20, 1), TBytes{}); }),
              kEchec);
    EXPECT_EQ(MessageDe<EExceptionChiffrement>([] {
                  Chiffrement::CreerChiffreurSymetrique(BCRYPT_3DES_CBC_ALG_HANDLE, Motif(16, 1),
                                                        TBytes{}, 8, 0, 0);
              }),
              kEchec);
    EXPECT_EQ(MessageDe<EExceptionChiffrement>([] {
                  Chiffrement::CreerChiffreurSymetrique(BCRYPT_SHA256_ALG_HANDLE, Motif(16, 1),
                                                        TBytes{}, 16, 0, 0);
              }),
              kEchec);
    // A block length the algorithm does not have shows in the output size check: triple DES
    // pads 0 bytes to 8, not to the 16 announced.
    const Ref<IChiffreur> faux = Chiffrement::CreerChiffreurSymetrique(
        BCRYPT_3DES_CBC_ALG_HANDLE, Motif(24, 1), TBytes{}, 16, 0, 0);
    EXPECT_EQ(MessageDe<EExceptionChiffrement>([&] { faux->Chiffrer(TBytes{}); }), kEchec);
}

TEST_F(ChiffreurCapi, ChoixDeLImplementation) {
    const TBytes cle = Motif(16, 9);
    auto estCapi = [](const Ref<IChiffreur>& AChiffreur) {
        return dynamic_cast<TChiffreurSymetriqueCapi*>(AChiffreur.Get()) != nullptr;
    };
    EXPECT_TRUE(estCapi(Chiffrement::CreerChiffreurAES(cle, TBytes{})));
    EXPECT_TRUE(estCapi(Chiffrement::CreerChiffreurSymetrique(BCRYPT_3DES_CBC_ALG_HANDLE,
                                                              Motif(24, 1), TBytes{}, 8, 0, 0)));
    // An IV, a nonce or a tag needs the CNG cipher.
    EXPECT_FALSE(estCapi(Chiffrement::CreerChiffreurAES(cle, TBytes(16, 0))));
    EXPECT_FALSE(estCapi(Chiffrement::CreerChiffreurSymetrique(BCRYPT_CHACHA20_POLY1305_ALG_HANDLE,
                                                               Motif(32, 1), TBytes{}, 0, 12, 16)));
    EXPECT_FALSE(estCapi(Chiffrement::CreerChiffreurAESDepuisPhrase(u"phrase")));
    Chiffrement::UtiliserCapi = false;
    EXPECT_FALSE(estCapi(Chiffrement::CreerChiffreurAES(cle, TBytes{})));
}

TEST_F(ChiffreurCapi, UnContexteParThread) {
    const size_t avant = NombreContextesCryptoOuverts();
    const HCRYPTPROV principal = TSingletonFournisseurCryptoMS::GetContexte();
    EXPECT_NE(principal, 0u);
    EXPECT_EQ(TSingletonFournisseurCryptoMS::GetContexte(), principal);
    EXPECT_EQ(NombreContextesCryptoOuverts(), avant + 1);

    std::vector<HCRYPTPROV> parThread(2);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < 2; ++i)
        threads.emplace_back([&parThread, i] {
            TSingletonFournisseurCryptoMS::Initialiser();
            parThread[i] = TSingletonFournisseurCryptoMS::GetContexte();
            EXPECT_EQ(TSingletonFournisseurCryptoMS::GetContexte(), parThread[i]);
            // A cipher of this thread works in its context.
            const Ref<IChiffreur> c = Chiffrement::CreerChiffreurAES(Motif(32, 4), TBytes{});
            EXPECT_EQ(c->Dechiffrer(c->Chiffrer(Motif(40, 5))), Motif(40, 5));
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_NE(parThread[0], parThread[1]);
    EXPECT_NE(parThread[0], principal);
    EXPECT_NE(parThread[1], principal);
    // The threads' contexts were released when they ended; ours at the thread finalisation.
    EXPECT_EQ(NombreContextesCryptoOuverts(), avant + 1);
    TClasseFinalisable::FinaliserTout(cfFinalisationThread);
    EXPECT_EQ(NombreContextesCryptoOuverts(), avant);
    // The next use acquires a new one.
    EXPECT_NE(TSingletonFournisseurCryptoMS::GetContexte(), principal);
    EXPECT_EQ(NombreContextesCryptoOuverts(), avant + 1);
}
