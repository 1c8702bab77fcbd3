/*
 * Runs hashing, AES and random numbers through the wrappers around the Windows cryptography API
 * and compares them with published values, expected error texts and counts of open providers. The
 * API restrictions are shared settings that steer the code to its fallbacks, so the fixtures set
 * them before a test and clear them after it. When pseudo-handles are declared unsupported,
 * resolving one opens a real provider and caches it for the calling thread until that thread is
 * finalised. The cache tests therefore compare with a count taken at their start.
 */
#include "foundation/objects/ObjetInterfacable.h"
#include "foundation/system/ExceptionChiffrement.h"
#include "foundation/system/Hachage.h"
#include "foundation/system/KtBCryptExcept.h"
#include "foundation/system/PseudoHandlesBCrypt.h"
#include "foundation/system/RestrictionsApiWindows.h"
#include "foundation/text/Hexa.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/FluxFichier.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Thread.h"
#include "platform/system/InfosMachine.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"
#include "windows/MessageProtectionPolicy.h"

#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace plateforme;
using essais::Octets;

namespace {

// The second argument gives lower-case digits, as in the expected values. Before '::' the language
// looks for classes and namespaces only, so Hexa:: names the class although this function hides it
// elsewhere.
String Hexa(const TBytes& AOctets) {
    return Hexa::OctetsEnHexa(AOctets, false);
}

// Each case runs with and without the fallbacks of older systems.
class Restrictions : public ::testing::TestWithParam<int> {
protected:
    // The parameter is a pair of bits: bit 0 takes away the pseudo-handles, bit 1 the one-call
    // hash. Value 2, for example, keeps pseudo-handles and forces hashing without BCryptHash.
    void SetUp() override {
        TypeRestrictionsApiWindows r;
        r.SansSupportPseudoHandlesBCrypt = (GetParam() & 1) != 0;
        r.SansBCryptHash = (GetParam() & 2) != 0;
        RestrictionsApiWindows::DefinirRestrictions(r);
    }
    void TearDown() override {
        RestrictionsApiWindows::DefinirRestrictions({});
        // Closes the providers this thread cached during the case, so that the next combination
        // starts without them.
        TClasseFinalisable::FinaliserTout(cfFinalisationThread);
    }
};

// The values 0 to 3 cover the four combinations of the two bits.
INSTANTIATE_TEST_SUITE_P(Systemes, Restrictions, ::testing::Values(0, 1, 2, 3));

// 56 bytes, or 448 bits. With the padding byte and the 8-byte length this makes 65, one more than
// a 64-byte block, so SHA-1 and SHA-256 need a second block just for the padding. The 112 bytes
// below do the same for the 128-byte blocks of SHA-384.
const std::string k448 = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
const std::string k896 =
    "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjk"
    "lmnopqklmnopqrlmnopqrsmnopqrstnopqrstu";

TEST_P(Restrictions, VecteursPublies) {
    struct TCas {
        BCRYPT_ALG_HANDLE Algo;
        std::string Message;
        const char16_t* Attendu;
    };
    const TCas cas[] = {
        // RFC 1321
        {BCRYPT_MD5_ALG_HANDLE, "", u"d41d8cd98f00b204e9800998ecf8427e"},
        {BCRYPT_MD5_ALG_HANDLE, "a", u"0cc175b9c0f1b6a831c399e269772661"},
        {BCRYPT_MD5_ALG_HANDLE, "abc", u"900150983cd24fb0d6963f7d28e17f72"},
        {BCRYPT_MD5_ALG_HANDLE, "message digest", u"f96b697d7cb7938d525a2f31aaf161d0"},
        {BCRYPT_MD5_ALG_HANDLE, "abcdefghijklmnopqrstuvwxyz", u"c3fcd3d76192e4007dfb496cca67e13b"},
        {BCRYPT_MD5_ALG_HANDLE, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         u"d174ab98d277d9f5a5611c2c9f419d9f"},
        {BCRYPT_MD5_ALG_HANDLE,
         "1234567890123456789012345678901234567890123456789012345678901234567890123456789"
         "0",
         u"57edf4a22be3c955ac49da2e2107b67a"},
        // FIPS 180
        {BCRYPT_SHA1_ALG_HANDLE, "abc", u"a9993e364706816aba3e25717850c26c9cd0d89d"},
        {BCRYPT_SHA1_ALG_HANDLE, k448, u"84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {BCRYPT_SHA1_ALG_HANDLE, k896, u"a49b2446a02c645bf419f995b67091253a04a259"},
        {BCRYPT_SHA256_ALG_HANDLE, "abc",
         u"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {BCRYPT_SHA256_ALG_HANDLE, k448,
         u"248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {BCRYPT_SHA256_ALG_HANDLE, k896,
         u"cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {BCRYPT_SHA256_ALG_HANDLE, std::string(1000000, 'a'),
         u"cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {BCRYPT_SHA384_ALG_HANDLE, "abc",
         u"cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358b"
         u"aeca134c825a7"},
        {BCRYPT_SHA384_ALG_HANDLE, k448,
         u"3391fdddfc8dc7393707a65b1b4709397cf8b1d162af05abfe8f450de5f36bc6b0455a8520bc4e6f5fe"
         u"95b1fe3c8452b"},
        {BCRYPT_SHA384_ALG_HANDLE, k896,
         u"09330c33f71147e83d192fc782cd1b4753111b173b3b05d22fa08086e3b0f712fcc7c71a557e2db966c"
         u"3e9fa91746039"},
    };
    for (const TCas& c : cas) {
        // Cut to 40 characters because one of the messages is a million letters long.
        SCOPED_TRACE(c.Message.substr(0, 40));
        TBytes empreinte;
        Hachage::Hacher(empreinte, c.Algo, Octets(c.Message));
        EXPECT_EQ(Hexa(empreinte), c.Attendu);
        // The size announced for the algorithm must be that of the digest produced; callers may
        // size buffers by it.
        EXPECT_EQ(Hachage::TailleEmpreinte(c.Algo), empreinte.size());
        // A memory stream is hashed from its memory, the same bytes.
        TBytesStream flux(Octets(c.Message));
        TBytes parFlux;
        Hachage::HacherFlux(parFlux, c.Algo, &flux);
        EXPECT_EQ(parFlux, empreinte);
    }
}

TEST_P(Restrictions, FormesFixes) {
    // An empty input is valid and has a digest of its own; it is neither an error nor an empty
    // result.
    EXPECT_EQ(Hexa(Hachage::Sha256({})),
              u"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Hexa(Hachage::Md5Chaine(u"")), u"d41d8cd98f00b204e9800998ecf8427e");
    // UTF-8 bytes of the text.
    EXPECT_EQ(Hachage::Sha256Chaine(u"é"), Hachage::Sha256(TBytes{0xC3, 0xA9}));
    // The form that takes a pointer and a length must give the same digest as the text form: "abc"
    // is the same three bytes in UTF-8.
    EXPECT_EQ(Hachage::Sha256Octets("abc", 3), Hachage::Sha256Chaine(u"abc"));
    TBytes parChaine;
    Hachage::HacherChaine(parChaine, BCRYPT_SHA384_ALG_HANDLE, u"abc");
    EXPECT_EQ(parChaine.size(), 48u);
    TBytesStream flux(Octets("abc"));
    EXPECT_EQ(Hexa(Hachage::Md5Flux(&flux)), u"900150983cd24fb0d6963f7d28e17f72");
}

// A stream that is not a memory stream, recording the sizes it is asked to read.
class TFluxCompteur : public TStream {
public:
    explicit TFluxCompteur(TBytes AOctets) : octets_(std::move(AOctets)) {}
    int64_t Read(void* ABuffer, int64_t ACount) override {
        // Notes the size asked for, not the size delivered, since the test is about how the caller
        // splits its reads.
        Lectures.push_back(ACount);
        // Limited to what is left, so the last read may be short and a read at the end gives 0.
        const int64_t n = std::min<int64_t>(ACount, static_cast<int64_t>(octets_.size()) - pos_);
        std::memcpy(ABuffer, octets_.data() + pos_, static_cast<size_t>(n));
        pos_ += n;
        return n;
    }
    int64_t Write(const void*, int64_t) override { return 0; }
    // An offset counts from the start, from the current position or, for the remaining origin,
    // from the end, where a negative offset goes back into the data.
    int64_t Seek(int64_t AOffset, TSeekOrigin AOrigin) override {
        pos_ = AOrigin == soBeginning ? AOffset
               : AOrigin == soCurrent ? pos_ + AOffset
                                      : static_cast<int64_t>(octets_.size()) + AOffset;
        return pos_;
    }
    std::vector<int64_t> Lectures;

private:
    TBytes octets_;
    int64_t pos_ = 0;
};

TEST_P(Restrictions, FluxParBlocsDe16Kio) {
    // One size fills a block exactly, the other goes one byte beyond it, the two places where a
    // loop over blocks is easily off by one.
    for (const size_t taille : {size_t{16384}, size_t{16385}}) {
        TBytes octets(taille);
        for (size_t i = 0; i < taille; ++i)
            octets[i] = static_cast<uint8_t>(i * 7);
        TFluxCompteur flux(octets);
        // The stream is hashed from its start whatever its position, and the position is put back
        // afterwards: both are part of the contract tested here.
        flux.SetPosition(5);
        TBytes empreinte;
        Hachage::HacherFlux(empreinte, BCRYPT_SHA256_ALG_HANDLE, &flux);
        EXPECT_EQ(empreinte, Hachage::Sha256(octets));
        EXPECT_EQ(flux.Position(), 5);
        // The reads follow the known size: 16384 bytes take a single read, with no further one to
        // discover the end, and 16385 take a second read of 1 byte.
        const std::vector<int64_t> attendu =
            taille == 16384 ? std::vector<int64_t>{16384} : std::vector<int64_t>{16384, 1};
        EXPECT_EQ(flux.Lectures, attendu);
    }
}

TEST_P(Restrictions, FichierPositionneAuMilieu) {
    const String chemin = DeUtf8(essais::DossierEssai() + "/hachage.bin");
    // 40000 bytes are two blocks of 16384 and a rest of 7232, so a block boundary is crossed
    // twice.
    TBytes octets(40000);
    // Mixing in the higher bits makes neighbouring runs of 256 bytes differ: byte 0 is 0 while
    // byte 256 is 1. Blocks that were swapped or read twice would change the digest.
    for (size_t i = 0; i < octets.size(); ++i)
        octets[i] = static_cast<uint8_t>(i ^ (i >> 8));
    {
        // The inner scope closes the file, so its content is written before it is opened again for
        // reading.
        TFileStream f(chemin, fmCreate);
        f.WriteBuffer(octets.data(), static_cast<int64_t>(octets.size()));
    }
    TFileStream f(chemin, fmOpenRead);
    f.SetPosition(12345);
    TBytes attendu;
    Hachage::Hacher(attendu, BCRYPT_MD5_ALG_HANDLE, octets);
    EXPECT_EQ(Hachage::Md5Flux(&f), attendu);
    EXPECT_EQ(f.Position(), 12345);
}

TEST(Hachage, ValeursEgales) {
    // Values of different length are unequal, not an error, even when the longer one merely adds a
    // zero; two empty values are equal.
    EXPECT_TRUE(Hachage::ValeursEgales({}, {}));
    EXPECT_TRUE(Hachage::ValeursEgales({1, 2}, {1, 2}));
    EXPECT_FALSE(Hachage::ValeursEgales({1, 2}, {1, 3}));
    EXPECT_FALSE(Hachage::ValeursEgales({1, 2}, {1, 2, 0}));
    // The exception is created and handed over, not thrown, so the caller owns it and the smart
    // pointer frees it.
    std::unique_ptr<Exception> e(Hachage::ErreurTaille());
    EXPECT_EQ(e->Message, u"La valeur de hachage n'a pas la taille attendue");
}

TEST(ExceptionChiffrement, Messages) {
    std::unique_ptr<EExceptionChiffrement> echec(ExceptionChiffrement::CreerEchec());
    EXPECT_EQ(echec->Message, u"Échec de l'opération de chiffrement");
    std::unique_ptr<EExceptionChiffrement> api(ExceptionChiffrement::CreerErreurApi(
        RS_SignatureImpossible, 0x8009000Bu, u"NCryptSignHash"));
    EXPECT_TRUE(api->Message.starts_with(u"Signature impossible (NCryptSignHash, 0x8009000B) : "))
        << EnUtf8(api->Message);
}

// A refused encryption is a cryptographic failure, through the key's handle or its object; a
// refused hash or open is not.
TEST(KtBCryptExcept, AppelsRefuses) {
    // Runs a call and returns its message with a flag telling whether the exception was of the
    // cryptographic class. That class is caught first because the handler for Exception would take
    // it too. A call that does not raise gives an empty text.
    const auto messageDe = [](auto&& appel) -> std::pair<String, bool> {
        try {
            appel();
        } catch (const EExceptionChiffrement& e) {
            return {e.Message, true};
        } catch (const Exception& e) {
            return {e.Message, false};
        }
        return {u"", false};
    };
    BCRYPT_ALG_HANDLE aes = nullptr;
    KtBCryptExcept::BCryptOpenAlgorithmProvider(&aes, BCRYPT_AES_ALGORITHM, nullptr, 0);
    uint8_t secret[16] = {};
    BCRYPT_KEY_HANDLE cle = nullptr;
    KtBCryptExcept::BCryptGenerateSymmetricKey(aes, &cle, nullptr, 0, secret, 16, 0);
    // 15 bytes are not a multiple of the 16-byte AES block and no padding is asked for, so the
    // encryption must be refused.
    uint8_t entree[15] = {};
    uint8_t iv[16] = {};
    uint8_t sortie[32];
    ULONG taille = 0;
    // The same key reached as an object and not through its handle. Both ways must refuse with the
    // same message and the same exception class.
    const std::shared_ptr<TCleSymetrique> objet = CleSymetriqueDe(cle);
    ASSERT_NE(nullptr, objet);
    const std::pair<String, bool> refus[] = {
        messageDe([&] {
            KtBCryptExcept::BCryptEncrypt(cle, entree, 15, nullptr, iv, 16, sortie, 32, &taille, 0);
        }),
        messageDe([&] {
            KtBCryptExcept::ChiffrerAvecCle(*objet, entree, 15, nullptr, iv, 16, sortie, 32,
                                            &taille, 0);
        }),
    };
    for (const auto& [message, chiffrement] : refus) {
        EXPECT_EQ(message, u"Chiffrement impossible (BCryptEncrypt, 0xC0000206) : La taille de "
                           u"la mémoire tampon spécifiée contient des données non valides.");
        EXPECT_TRUE(chiffrement);
    }
    // An empty input with padding gives one block.
    KtBCryptExcept::BCryptEncrypt(cle, nullptr, 0, nullptr, iv, 16, sortie, 32, &taille,
                                  BCRYPT_BLOCK_PADDING);
    // Padding adds at least one byte, so an input of 0 bytes still fills a block of 16.
    EXPECT_EQ(taille, 16u);
    // The key is destroyed before the provider it was made from is closed.
    BCryptDestroyKey(cle);
    KtBCryptExcept::BCryptCloseAlgorithmProvider(aes, 0);

    uint8_t empreinte[32];
    const auto hachage = messageDe([&] {
        // Here the value passed as an algorithm handle is refused. A hashing failure raises the
        // general exception class, unlike the encryption above, so callers that catch just the
        // cryptographic class will not see it.
        KtBCryptExcept::BCryptHash(reinterpret_cast<BCRYPT_ALG_HANDLE>(0x71), nullptr, 0, entree,
                                   15, empreinte, 32);
    });
    EXPECT_EQ(hachage.first, u"Échec de l'opération de hachage (BCryptHash, 0xC0000008) : Un "
                             u"handle non valide a été spécifié.");
    EXPECT_FALSE(hachage.second);
    BCRYPT_ALG_HANDLE h = nullptr;
    const auto ouverture =
        messageDe([&] { KtBCryptExcept::BCryptOpenAlgorithmProvider(&h, u"XYZ", nullptr, 0); });
    EXPECT_EQ(
        ouverture.first,
        u"Erreur interne (BCryptOpenAlgorithmProvider, 0xC0000225) : L'objet est introuvable.");
    EXPECT_FALSE(ouverture.second);
    // A size query is not a failure.
    ULONG besoin = 0;
    // With a null buffer the call gives the size of the property and not its value: 4 bytes for a
    // ULONG, not the 20 of a SHA-1 digest.
    EXPECT_EQ(KtBCryptExcept::BCryptGetProperty(BCRYPT_SHA1_ALG_HANDLE, BCRYPT_HASH_LENGTH, nullptr,
                                                0, &besoin, 0),
              STATUS_SUCCESS);
    EXPECT_EQ(besoin, 4u);
}

// SP 800-38A F.2.1, first block, and the IV carried to the next call as CBC chains.
TEST(Cng, AesCbcEtAleatoire) {
    const uint8_t secret[16] = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6,
                                0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};
    uint8_t iv[16];
    for (int i = 0; i < 16; ++i)
        iv[i] = static_cast<uint8_t>(i);
    uint8_t clair[32] = {0x6b, 0xc1, 0xbe, 0xe2, 0x2e, 0x40, 0x9f, 0x96, 0xe9, 0x3d, 0x7e,
                         0x11, 0x73, 0x93, 0x17, 0x2a, 0xae, 0x2d, 0x8a, 0x57, 0x1e, 0x03,
                         0xac, 0x9c, 0x9e, 0xb7, 0x6f, 0xac, 0x45, 0xaf, 0x8e, 0x51};
    BCRYPT_KEY_HANDLE cle = nullptr;
    KtBCryptExcept::BCryptGenerateSymmetricKey(BCRYPT_AES_CBC_ALG_HANDLE, &cle, nullptr, 0,
                                               const_cast<uint8_t*>(secret), 16, 0);
    TBytes chiffre(32);
    ULONG taille = 0;
    // The IV buffer is read and written: after the call it holds the last cipher block, and the
    // second call continues from it. Two calls of 16 bytes thus give what one call of 32 would; a
    // fresh IV in between would change the second half.
    KtBCryptExcept::BCryptEncrypt(cle, clair, 16, nullptr, iv, 16, chiffre.data(), 16, &taille, 0);
    KtBCryptExcept::BCryptEncrypt(cle, clair + 16, 16, nullptr, iv, 16, chiffre.data() + 16, 16,
                                  &taille, 0);
    EXPECT_EQ(Hexa(chiffre), u"7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2");
    BCryptDestroyKey(cle);

    TBytes a(32), b(32);
    KtBCryptExcept::BCryptGenRandom(nullptr, a.data(), 32, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    KtBCryptExcept::BCryptGenRandom(nullptr, b.data(), 32, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    // Two draws of 32 random bytes are equal with a chance of 1 in 2 to the power 256, so equality
    // means the buffers were not filled at random.
    EXPECT_NE(a, b);
    // A hash algorithm's handle cannot serve as a random generator, and the wrapper turns the
    // refusal into an exception.
    EXPECT_THROW(KtBCryptExcept::BCryptGenRandom(BCRYPT_SHA1_ALG_HANDLE, a.data(), 32, 0),
                 Exception);
}

class CacheHandles : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRestrictionsApiWindows r;
        // With pseudo-handles declared unsupported, resolving one opens a real provider, which is
        // what makes the cache observable.
        r.SansSupportPseudoHandlesBCrypt = true;
        RestrictionsApiWindows::DefinirRestrictions(r);
    }
    void TearDown() override {
        RestrictionsApiWindows::DefinirRestrictions({});
        TClasseFinalisable::FinaliserTout(cfFinalisationThread);
    }
};

TEST_F(CacheHandles, UnHandleParThreadEtAlgorithme) {
    // The counts below are relative to this one, as providers may already be open when the test
    // starts.
    const size_t avant = NombreFournisseursOuverts();
    const BCRYPT_ALG_HANDLE h1 =
        PseudoHandlesBCrypt::ResoudrePseudoHandle(BCRYPT_SHA256_ALG_HANDLE);
    EXPECT_NE(h1, BCRYPT_SHA256_ALG_HANDLE);
    // The second request must come from the cache: same handle, and one more provider open, not
    // two.
    EXPECT_EQ(PseudoHandlesBCrypt::ResoudrePseudoHandle(BCRYPT_SHA256_ALG_HANDLE), h1);
    EXPECT_EQ(NombreFournisseursOuverts(), avant + 1);
    // Real handles pass through.
    EXPECT_EQ(PseudoHandlesBCrypt::ResoudrePseudoHandle(h1), h1);
    // AES and triple DES are opened in CBC mode.
    for (const BCRYPT_ALG_HANDLE p : {BCRYPT_AES_CBC_ALG_HANDLE, BCRYPT_3DES_CBC_ALG_HANDLE}) {
        const BCRYPT_ALG_HANDLE h = PseudoHandlesBCrypt::ResoudrePseudoHandle(p);
        // Zero-filled so that the mode read into it ends with a terminating zero when it is made
        // into a string.
        Char mode[32] = {};
        ULONG taille = 0;
        KtBCryptExcept::BCryptGetProperty(h, BCRYPT_CHAINING_MODE, reinterpret_cast<PUCHAR>(mode),
                                          sizeof mode, &taille, 0);
        EXPECT_EQ(String(mode), BCRYPT_CHAIN_MODE_CBC);
    }

    // Sized before the threads start, so the elements do not move. Each thread writes its own
    // element, and the test reads them after both joins, so no lock is needed.
    std::vector<BCRYPT_ALG_HANDLE> parThread(2);
    std::vector<std::thread> threads;
    // Both threads hold their handle at once: a handle closed at a thread's end may come back
    // with the same value to a thread that starts later.
    std::latch tousOuverts(2);
    for (size_t i = 0; i < 2; ++i)
        threads.emplace_back([&parThread, &tousOuverts, i] {
            parThread[i] = PseudoHandlesBCrypt::ResoudrePseudoHandle(BCRYPT_SHA256_ALG_HANDLE);
            tousOuverts.arrive_and_wait();
            EXPECT_EQ(PseudoHandlesBCrypt::ResoudrePseudoHandle(BCRYPT_SHA256_ALG_HANDLE),
                      parThread[i]);
            EXPECT_EQ(Hexa(Hachage::Sha256Chaine(u"abc")),
                      u"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_NE(parThread[0], parThread[1]);
    EXPECT_NE(parThread[0], h1);
    // The threads' handles were closed when they ended; ours at the thread finalisation.
    EXPECT_EQ(NombreFournisseursOuverts(), avant + 3);
    TClasseFinalisable::FinaliserTout(cfFinalisationThread);
    EXPECT_EQ(NombreFournisseursOuverts(), avant);
}

namespace {

// Resolves a pseudo-handle in its body, so that its thread holds a cache of its own.
class TThreadHachage : public TThread {
    KT_CLASSE(TThreadHachage, TThread)
public:
    TThreadHachage() : TThread(true) {}
    size_t OuvertsPendant = 0;

protected:
    void Execute() override {
        PseudoHandlesBCrypt::ResoudrePseudoHandle(BCRYPT_SHA256_ALG_HANDLE);
        // Counted while the thread still holds its provider; without this the equal counts at the
        // end could also mean that nothing was opened.
        OuvertsPendant = NombreFournisseursOuverts();
    }
};
KT_DEFINIR_CLASSE(TThreadHachage, TThread)

} // namespace

TEST_F(CacheHandles, UnThreadDuProgrammeFermeSonCacheAvantDAnnoncerSaFin) {
    const size_t avant = NombreFournisseursOuverts();
    auto* thread = Creer<TThreadHachage>();
    // The termination notice runs here while the thread waits for it, its thread-local data
    // still alive: the cache was closed by the thread's finalisation before.
    size_t ouvertsALaFin = 0;
    // Set before Start, so the notice cannot be missed by a thread that ends quickly.
    thread->OnTerminate = [&](TObject*) { ouvertsALaFin = NombreFournisseursOuverts(); };
    thread->Start();
    thread->WaitFor();
    EXPECT_EQ(thread->OuvertsPendant, avant + 1);
    EXPECT_EQ(ouvertsALaFin, avant);
    // Freed by hand once WaitFor has returned; the values read from the thread above need it still
    // alive.
    thread->Free();
    EXPECT_EQ(NombreFournisseursOuverts(), avant);
}

TEST_F(CacheHandles, PseudoHandleInconnu) {
    try {
        // A small value with no known algorithm must raise. Passing it through like a real handle
        // would move the failure to a later call, where the cause is harder to see. The message
        // shows the value in hexadecimal.
        PseudoHandlesBCrypt::ResoudrePseudoHandle(reinterpret_cast<BCRYPT_ALG_HANDLE>(0xA1));
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, u"Le pseudo-handle cryptographique A1 n'est pas géré sur ce système");
    }
}

class ControleurDomaine : public ::testing::Test {
protected:
    // Clears the restriction on the DPAPI master key set in the test, so that it does not affect
    // later ones.
    void TearDown() override { RestrictionsApiWindows::DefinirRestrictions({}); }
};

TEST_F(ControleurDomaine, MessageSeulementEnLectureSeule) {
    // With the DPAPI master key, the platform is asked; it joins no domain.
    EXPECT_EQ(MessageProtectionPolicy::MessageControleurLectureSeule(), u"");
    TInfosControleurDomaine controleur;
    // The lookup fails with "no such domain", and the message is then empty: a machine outside a
    // domain gets no warning.
    EXPECT_FALSE(ControleurDomaineMachine(DS_BACKGROUND_ONLY, controleur));
    EXPECT_EQ(GetLastError(), ERROR_NO_SUCH_DOMAIN);
    TypeRestrictionsApiWindows r;
    // The same answer is expected with the master key declared missing, so the restriction alone
    // does not bring up the message.
    r.SansMasterkeyDPAPI = true;
    RestrictionsApiWindows::DefinirRestrictions(r);
    EXPECT_EQ(MessageProtectionPolicy::MessageControleurLectureSeule(), u"");
    // The text a read-only controller would give, with the site's address.
    EXPECT_EQ(Format(RS_ControleurLectureSeule,
                     {u"\\\\DC-LECTURE", MessageProtectionPolicy::AdresseSite()}),
              u"Ce poste est connecté au contrôleur de domaine Windows \\\\DC-LECTURE qui est "
              u"en lecture seule.\r\nNous vous invitons à exécuter le fichier REG "
              u"\"ProtectionPolicy\" en lien ci-dessous et retenter l'opération :\r\n<a "
              u"href=\"https://www.vellary.fr/contenu/telechargement/R&amp;D/"
              u"ProtectionPolicy.zip\">ProtectionPolicy.zip</a>");
}

} // namespace
