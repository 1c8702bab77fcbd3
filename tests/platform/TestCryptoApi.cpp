/*
 * Exercises a CryptoAPI-style interface in three ways: against published test vectors, against the
 * openssl command run in the test folder, and through calls that must fail with a given last
 * error. The base fixture opens one verify-only context per test and keeps the handles of imported
 * keys, so that they are destroyed before the context is released. The RSA fixture adds a key pair
 * and a certificate made by the command. Both sides exchange data through files in the test
 * folder, and RSA values are reversed on the way because the interface is little-endian while the
 * command is big-endian.
 */
#include "platform/crypto/CryptoApi.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/system/Sddl.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <openssl/bio.h>
#include <openssl/pem.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace plateforme;

namespace {

using TOctets = std::vector<uint8_t>;

// Takes two digits per step, so "2b7e" gives 0x2B, 0x7E. The bound i + 1 drops a lone last digit
// and makes an empty text give an empty result; a pair that does not start with a hex digit makes
// std::stoi throw.
TOctets DeHexa(const std::string& AHexa) {
    TOctets r;
    for (size_t i = 0; i + 1 < AHexa.size(); i += 2)
        r.push_back(static_cast<uint8_t>(std::stoi(AHexa.substr(i, 2), nullptr, 16)));
    return r;
}

// High half of the byte first and in lower case, because the results are compared as text with the
// constants below. The caller must make sure that ATaille bytes can be read: a test may pass just
// the start of a longer buffer.
std::string EnHexa(const uint8_t* AOctets, size_t ATaille) {
    static const char kChiffres[] = "0123456789abcdef";
    std::string r;
    for (size_t i = 0; i < ATaille; ++i) {
        r.push_back(kChiffres[AOctets[i] >> 4]);
        r.push_back(kChiffres[AOctets[i] & 0xF]);
    }
    return r;
}

// Test and command must agree on the folder: Openssl runs inside it and gets bare file names,
// while the C++ side needs this full path.
std::string Chemin(const std::string& ANom) {
    return essais::DossierEssai() + "/" + ANom;
}

// Runs the openssl command line in the test folder.
::testing::AssertionResult Openssl(const std::string& AArguments) {
    return essais::ExecuterDans(essais::DossierEssai(), "openssl " + AArguments);
}

// The parameter is a copy, so the caller's bytes keep their order. This matters where a test uses
// a signature both ways round.
TOctets Inverse(TOctets AOctets) {
    std::reverse(AOctets.begin(), AOctets.end());
    return AOctets;
}

class CryptoApi : public ::testing::Test {
protected:
    // CRYPT_VERIFYCONTEXT asks for a context without a stored key container, so tests share no
    // keys through it.
    void SetUp() override {
        ASSERT_TRUE(CryptAcquireContextW(&FProv, nullptr, MS_ENH_RSA_AES_PROV_W, PROV_RSA_AES,
                                         CRYPT_VERIFYCONTEXT));
    }
    // Keys go before the context they were imported into. A test that destroys a key itself must
    // first take it out of FCles, or it would be destroyed twice here.
    void TearDown() override {
        for (const HCRYPTKEY k : FCles)
            CryptDestroyKey(k);
        EXPECT_TRUE(CryptReleaseContext(FProv, 0));
    }

    // The handle belongs to FCles, so callers must not destroy it. A failed import is reported but
    // does not stop the test, and whatever handle came back is still returned.
    HCRYPTKEY Importer(ALG_ID AAlgo, const TOctets& ACle) {
        TOctets blob = Blob(AAlgo, ACle);
        HCRYPTKEY cle = 0;
        EXPECT_TRUE(CryptImportKey(FProv, blob.data(), static_cast<DWORD>(blob.size()), 0,
                                   CRYPT_EXPORTABLE, &cle))
            << std::hex << GetLastError();
        FCles.push_back(cle);
        return cle;
    }

    // Lays out a plain-text key blob: type, version, two reserved zero bytes, the algorithm in
    // bytes 4 to 7, the key length in bytes 8 to 11, then the key itself. A 16-byte key gives 28
    // bytes. The key length is not checked against the algorithm, which lets the refusal tests
    // build blobs that do not fit.
    static TOctets Blob(ALG_ID AAlgo, const TOctets& ACle) {
        TOctets blob(12 + ACle.size());
        blob[0] = PLAINTEXTKEYBLOB;
        blob[1] = CUR_BLOB_VERSION;
        // Both fields are little-endian whatever the host: pass i writes byte i of each. A length
        // of 24 becomes 18 00 00 00 in hex.
        for (int i = 0; i < 4; ++i) {
            blob[4 + i] = static_cast<uint8_t>(AAlgo >> (8 * i));
            blob[8 + i] = static_cast<uint8_t>(ACle.size() >> (8 * i));
        }
        std::copy(ACle.begin(), ACle.end(), blob.begin() + 12);
        return blob;
    }

    // Encrypts in place with room for the padding; gives the output.
    static TOctets Chiffrer(HCRYPTKEY ACle, TOctets AClair, bool AFinal) {
        // In and out value: the clear length before the call, the encrypted length after it. The
        // 32 bytes added to the buffer exceed the largest padding, 16 bytes for AES, and the last
        // resize cuts off what was not used.
        DWORD longueur = static_cast<DWORD>(AClair.size());
        AClair.resize(AClair.size() + 32);
        EXPECT_TRUE(CryptEncrypt(ACle, 0, AFinal, 0, AClair.data(), &longueur,
                                 static_cast<DWORD>(AClair.size())))
            << std::hex << GetLastError();
        AClair.resize(longueur);
        return AClair;
    }

    // Asks for the size first, then for the value. Reading the value closes the hash to new data,
    // so call this after the last CryptHashData; calling it again is fine.
    static TOctets Hacher(HCRYPTHASH AHash) {
        DWORD taille = 0;
        EXPECT_TRUE(CryptGetHashParam(AHash, HP_HASHVAL, nullptr, &taille, 0));
        TOctets valeur(taille);
        EXPECT_TRUE(CryptGetHashParam(AHash, HP_HASHVAL, valeur.data(), &taille, 0));
        return valeur;
    }

    HCRYPTPROV FProv = 0;
    std::vector<HCRYPTKEY> FCles;
};

// NIST SP 800-38A, F.2.1 and F.2.5.
const std::string kClairNist = "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                               "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
const std::string kIvNist = "000102030405060708090a0b0c0d0e0f";

// Chiffre holds the four encrypted blocks without padding, so comparisons with it stop at 64
// bytes. NomOpenssl is both the command's cipher option and the trace label.
struct TCasNist {
    ALG_ID Algo;
    const char* Cle;
    const char* Chiffre;
    const char* NomOpenssl;
};

const TCasNist kCasNist[] = {
    {CALG_AES_128, "2b7e151628aed2a6abf7158809cf4f3c",
     "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
     "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7",
     "aes-128-cbc"},
    {CALG_AES_256, "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
     "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
     "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b",
     "aes-256-cbc"},
};

} // namespace

// One key handle serves the whole of each case, so every step depends on the chaining state left
// by the step before. Moving a call means checking which IV it would start from.
TEST_F(CryptoApi, VecteursNistEtChainage) {
    const TOctets clair = DeHexa(kClairNist);
    const TOctets iv = DeHexa(kIvNist);
    for (const TCasNist& c : kCasNist) {
        SCOPED_TRACE(c.NomOpenssl);
        const HCRYPTKEY cle = Importer(c.Algo, DeHexa(c.Cle));
        // The length is not passed: the call reads one cipher block from the pointer, so the
        // buffer must hold at least 16 bytes.
        ASSERT_TRUE(CryptSetKeyParam(cle, KP_IV, iv.data(), 0));
        // Whole blocks without the final flag: no padding, the vector itself.
        EXPECT_EQ(EnHexa(Chiffrer(cle, clair, false).data(), 64), c.Chiffre);
        // The IV chains between non-final calls: two halves give the same bytes; the final
        // call pads and then returns to the IV that was set.
        const TOctets moitie1(clair.begin(), clair.begin() + 32);
        const TOctets moitie2(clair.begin() + 32, clair.end());
        // The whole-message call above was not final and left the chain on its last encrypted
        // block. Without setting the IV again the first half would start from there and match
        // nothing.
        ASSERT_TRUE(CryptSetKeyParam(cle, KP_IV, iv.data(), 0));
        const TOctets a = Chiffrer(cle, moitie1, false);
        const TOctets b = Chiffrer(cle, moitie2, true);
        ASSERT_EQ(a.size(), 32u);
        ASSERT_EQ(b.size(), 48u); // a full block of padding
        EXPECT_EQ(EnHexa(a.data(), 32) + EnHexa(b.data(), 32), c.Chiffre);
        // No IV is set here on purpose: the result is right only if the final call just before
        // went back to the IV. 64 bytes are a whole number of blocks, so a full padding block is
        // added, 64 + 16 = 80.
        const TOctets complet = Chiffrer(cle, clair, true);
        ASSERT_EQ(complet.size(), 80u);
        EXPECT_EQ(EnHexa(complet.data(), 64), c.Chiffre);
        // The padding block depends on the encrypted block before it, so equal last blocks show
        // that the split and the single call chained alike to the end.
        EXPECT_EQ(TOctets(complet.begin() + 64, complet.end()), TOctets(b.begin() + 32, b.end()));

        // The padded message is what the openssl command gives.
        essais::EcrireFichier(Chemin("clair.bin"), clair);
        ASSERT_TRUE(Openssl(std::string("enc -") + c.NomOpenssl + " -K " + c.Cle + " -iv " +
                            kIvNist + " -in clair.bin -out chiffre.bin"));
        EXPECT_EQ(complet, essais::Octets(essais::LireFichier(Chemin("chiffre.bin"))));

        // Decryption, also split, gives the clear text back without its padding.
        TOctets d = complet;
        // The 80 bytes are split into 32 and 48. The non-final call gives back all 32; the final
        // one removes the 16 bytes of padding and so reports 32 of its 48.
        DWORD n = 32;
        ASSERT_TRUE(CryptDecrypt(cle, 0, false, 0, d.data(), &n));
        EXPECT_EQ(n, 32u);
        n = 48;
        ASSERT_TRUE(CryptDecrypt(cle, 0, true, 0, d.data() + 32, &n));
        EXPECT_EQ(n, 32u);
        EXPECT_EQ(TOctets(d.begin(), d.begin() + 64), clair);
    }
}

TEST_F(CryptoApi, TripleDesCommeOpenssl) {
    const std::string cleHexa = "0123456789abcdeffedcba987654321089abcdef01234567";
    // 48 hex digits make the 24 bytes of three DES keys. KP_IV is not set in this test, and the
    // command is given a zero IV, so the match also fixes the default IV at zero.
    const HCRYPTKEY cle = Importer(CALG_3DES, DeHexa(cleHexa));
    const DWORD mode = CRYPT_MODE_CBC;
    ASSERT_TRUE(CryptSetKeyParam(cle, KP_MODE, reinterpret_cast<const BYTE*>(&mode), 0));
    // Empty, one short of a block, exactly one block, and two blocks with a part. Padding always
    // adds at least one byte: 0 and 7 give 8, 8 gives 16, 21 gives 24.
    for (const size_t taille : {size_t{0}, size_t{7}, size_t{8}, size_t{21}}) {
        SCOPED_TRACE(taille);
        TOctets clair(taille);
        for (size_t i = 0; i < taille; ++i)
            clair[i] = static_cast<uint8_t>(i * 37 + 1);
        const TOctets chiffre = Chiffrer(cle, clair, true);
        EXPECT_EQ(chiffre.size(), (taille / 8 + 1) * 8);
        essais::EcrireFichier(Chemin("clair.bin"), clair);
        ASSERT_TRUE(Openssl("enc -des-ede3-cbc -K " + cleHexa +
                            " -iv 0000000000000000 -in clair.bin -out chiffre.bin"));
        EXPECT_EQ(chiffre, essais::Octets(essais::LireFichier(Chemin("chiffre.bin"))));
        TOctets d = chiffre;
        DWORD n = static_cast<DWORD>(d.size());
        ASSERT_TRUE(CryptDecrypt(cle, 0, true, 0, d.data(), &n));
        d.resize(n);
        EXPECT_EQ(d, clair);
    }
    // Size query: the padded length, nothing encrypted.
    DWORD n = 8;
    // With a null buffer the call only replaces n: 8 clear bytes fill a block, so padding needs a
    // second one, hence 16.
    ASSERT_TRUE(CryptEncrypt(cle, 0, true, 0, nullptr, &n, 0));
    EXPECT_EQ(n, 16u);
    // Room for the clear text but not for the 16 bytes that come out, so the call must refuse
    // instead of writing past the end.
    TOctets petit(8);
    n = 8;
    EXPECT_FALSE(CryptEncrypt(cle, 0, true, 0, petit.data(), &n, 8));
    EXPECT_EQ(GetLastError(), ERROR_MORE_DATA);
}

TEST_F(CryptoApi, DechiffrementRefuse) {
    const HCRYPTKEY cle = Importer(CALG_AES_128, TOctets(16, 7));
    // 5 bytes pad to a single block of 16. This buffer goes through the refused call below and is
    // decrypted at the end, so that refusal must also leave its bytes alone.
    TOctets chiffre = Chiffrer(cle, TOctets(5, 1), true);
    // A length that is not a whole number of blocks, a wrong padding, a non-final call on a
    // partial block.
    DWORD n = 15;
    EXPECT_FALSE(CryptDecrypt(cle, 0, true, 0, chiffre.data(), &n));
    EXPECT_EQ(GetLastError(), NTE_BAD_DATA);
    TOctets abime = Chiffrer(cle, TOctets(16, 1), true);
    // 16 clear bytes give 32 encrypted ones, the second block being pure padding. Changing its
    // last byte scrambles that whole block once decrypted, so the padding no longer reads as
    // valid.
    abime[31] ^= 0xFF;
    n = 32;
    EXPECT_FALSE(CryptDecrypt(cle, 0, true, 0, abime.data(), &n));
    EXPECT_EQ(GetLastError(), NTE_BAD_DATA);
    TOctets partiel(5);
    n = 5;
    EXPECT_FALSE(CryptEncrypt(cle, 0, false, 0, partiel.data(), &n, 5));
    EXPECT_EQ(GetLastError(), NTE_BAD_DATA);
    // After failures the key is back at its IV: a good message still decrypts.
    n = 16;
    ASSERT_TRUE(CryptDecrypt(cle, 0, true, 0, chiffre.data(), &n));
    EXPECT_EQ(TOctets(chiffre.begin(), chiffre.begin() + n), TOctets(5, 1));
}

// The message is "abc" in both cases, the short example whose digests are published with the
// standard. Feeding it in pieces must give the same digest as feeding it whole.
TEST_F(CryptoApi, HachagesFips180) {
    struct TCas {
        ALG_ID Algo;
        DWORD Taille;
        const char* Attendu;
    };
    const TCas cas[] = {
        {CALG_SHA1, 20, "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {CALG_SHA_256, 32, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    };
    for (const TCas& c : cas) {
        HCRYPTHASH h = 0;
        ASSERT_TRUE(CryptCreateHash(FProv, c.Algo, 0, 0, &h));
        // Data given in chunks, and an empty chunk.
        ASSERT_TRUE(CryptHashData(h, reinterpret_cast<const BYTE*>("a"), 1, 0));
        // A null pointer is accepted as long as the length is zero, and must not change the
        // digest.
        ASSERT_TRUE(CryptHashData(h, nullptr, 0, 0));
        ASSERT_TRUE(CryptHashData(h, reinterpret_cast<const BYTE*>("bc"), 2, 0));
        DWORD taille = 0;
        DWORD n = sizeof taille;
        ASSERT_TRUE(CryptGetHashParam(h, HP_HASHSIZE, reinterpret_cast<BYTE*>(&taille), &n, 0));
        EXPECT_EQ(taille, c.Taille);
        const TOctets valeur = Hacher(h);
        EXPECT_EQ(EnHexa(valeur.data(), valeur.size()), c.Attendu);
        EXPECT_EQ(Hacher(h), valeur); // read again, unchanged
        // Once the value was read, the hash takes no more data.
        EXPECT_FALSE(CryptHashData(h, reinterpret_cast<const BYTE*>("d"), 1, 0));
        EXPECT_EQ(GetLastError(), NTE_BAD_HASH_STATE);
        EXPECT_TRUE(CryptDestroyHash(h));
    }
    HCRYPTHASH h = 0;
    // An algorithm that is not offered fails at creation, so there is no hash to destroy
    // afterwards.
    EXPECT_FALSE(CryptCreateHash(FProv, 0x8003 /* MD5 */, 0, 0, &h));
    EXPECT_EQ(GetLastError(), NTE_BAD_ALGID);
}

TEST_F(CryptoApi, HandlesInvalides) {
    HCRYPTKEY cle = Importer(CALG_AES_128, TOctets(16, 1));
    HCRYPTHASH h = 0;
    ASSERT_TRUE(CryptCreateHash(FProv, CALG_SHA1, 0, 0, &h));
    // The key is destroyed by hand on the next line. Emptying the list first keeps TearDown from
    // destroying it a second time.
    FCles.clear();
    ASSERT_TRUE(CryptDestroyKey(cle));
    ASSERT_TRUE(CryptDestroyHash(h));
    // A second context to release, since FProv must stay valid for TearDown. The variable keeps
    // the old value, which the cases below use as a stale handle.
    HCRYPTPROV libere = 0;
    ASSERT_TRUE(CryptAcquireContextW(&libere, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT));
    ASSERT_TRUE(CryptReleaseContext(libere, 0));

    TOctets tampon(32);
    DWORD n = 16;
    HCRYPTKEY k = 0;
    HCRYPTHASH hh = 0;
    const TOctets blob = Blob(CALG_AES_128, TOctets(16, 1));
    struct TCas {
        const char* Nom;
        std::function<BOOL()> Appel;
        DWORD Code;
    };
    // Wrong kinds of handle are tried as well as dead ones. The expected code follows the role of
    // the argument, not what the handle really is: a key used as a context gives NTE_BAD_UID, a
    // context used as a key gives ERROR_INVALID_HANDLE.
    const TCas cas[] = {
        {"released context", [&] { return CryptReleaseContext(libere, 0); }, NTE_BAD_UID},
        {"unknown context", [&] { return CryptReleaseContext(0x1234, 0); }, NTE_BAD_UID},
        {"key as context",
         [&] {
             return CryptImportKey(cle, blob.data(), static_cast<DWORD>(blob.size()), 0, 0, &k);
         },
         NTE_BAD_UID},
        {"hash in released context", [&] { return CryptCreateHash(libere, CALG_SHA1, 0, 0, &hh); },
         NTE_BAD_UID},
        {"key destroyed twice", [&] { return CryptDestroyKey(cle); }, ERROR_INVALID_HANDLE},
        {"destroyed key", [&] { return CryptEncrypt(cle, 0, true, 0, tampon.data(), &n, 32); },
         ERROR_INVALID_HANDLE},
        {"context as key", [&] { return CryptDecrypt(FProv, 0, true, 0, tampon.data(), &n); },
         ERROR_INVALID_HANDLE},
        {"destroyed hash", [&] { return CryptHashData(h, tampon.data(), 1, 0); },
         ERROR_INVALID_HANDLE},
        {"hash as key", [&] { return CryptSetKeyParam(h, KP_MODE, tampon.data(), 0); },
         ERROR_INVALID_HANDLE},
        {"zero hash", [&] { return CryptDestroyHash(0); }, ERROR_INVALID_HANDLE},
        {"user key of released context", [&] { return CryptGetUserKey(libere, AT_SIGNATURE, &k); },
         NTE_BAD_UID},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Neighbouring cases expect the same code. Without this reset, a call that failed without
        // setting an error would pass on the code left by the case before.
        SetLastError(0);
        EXPECT_FALSE(c.Appel());
        EXPECT_EQ(GetLastError(), c.Code);
    }
}

TEST_F(CryptoApi, BlobsEtFournisseursRefuses) {
    // Works on a copy, so each case starts from the good blob and differs from it in one byte.
    auto avec = [](TOctets ABlob, size_t AOctet, uint8_t AValeur) {
        ABlob[AOctet] = AValeur;
        return ABlob;
    };
    const TOctets bon = Blob(CALG_AES_128, TOctets(16, 3));
    struct TCas {
        const char* Nom;
        TOctets Blob;
        HCRYPTKEY Publique;
        DWORD Drapeaux;
        DWORD Code;
    };
    // Each blob should break one rule, so that the code shows which check refused it. Offset 0 is
    // the type, 1 the version and 8 the low byte of the length: 17 there announces one byte more
    // than the 16 present. The first case stops at 8 bytes, before the length field.
    const TCas cas[] = {
        {"header only", TOctets(bon.begin(), bon.begin() + 8), 0, 0, NTE_BAD_DATA},
        {"not a plain-text blob", avec(bon, 0, 0x6 /* PUBLICKEYBLOB */), 0, 0, NTE_BAD_TYPE},
        {"other version", avec(bon, 1, 3), 0, 0, NTE_BAD_VER},
        {"RSA algorithm", Blob(CALG_RSA_KEYX, TOctets(16, 3)), 0, 0, NTE_BAD_ALGID},
        {"length field too long", avec(bon, 8, 17), 0, 0, NTE_BAD_DATA},
        {"AES-128 with 24 bytes", Blob(CALG_AES_128, TOctets(24, 3)), 0, 0, NTE_BAD_DATA},
        {"3DES with 16 bytes", Blob(CALG_3DES, TOctets(16, 3)), 0, 0, NTE_BAD_DATA},
        {"wrapped by a key", bon, 0x10000, 0, NTE_BAD_KEY},
        {"unknown flag", bon, 0, 0x100, NTE_BAD_FLAGS},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // A value that is neither zero nor a handle from the call, so the last check proves that a
        // refused import writes zero to its output.
        HCRYPTKEY cle = 99;
        EXPECT_FALSE(CryptImportKey(FProv, c.Blob.data(), static_cast<DWORD>(c.Blob.size()),
                                    c.Publique, c.Drapeaux, &cle));
        EXPECT_EQ(GetLastError(), c.Code);
        EXPECT_EQ(cle, 0u);
    }

    struct TCasFournisseur {
        const Char* Conteneur;
        const Char* Fournisseur;
        DWORD Type;
        DWORD Drapeaux;
        DWORD Code;
    };
    // Covers the type, the provider name, the container name and the flags. A container name is
    // refused even with CRYPT_VERIFYCONTEXT, and leaving that flag out is refused even without a
    // name.
    const TCasFournisseur fournisseurs[] = {
        {nullptr, nullptr, 1 /* PROV_RSA_FULL */, CRYPT_VERIFYCONTEXT, NTE_BAD_PROV_TYPE},
        {nullptr, u"Microsoft Base Cryptographic Provider v1.0", PROV_RSA_AES, CRYPT_VERIFYCONTEXT,
         NTE_BAD_PROV_TYPE},
        {u"Conteneur", nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT, NTE_BAD_FLAGS},
        {nullptr, nullptr, PROV_RSA_AES, 0, NTE_BAD_FLAGS},
        {nullptr, nullptr, PROV_RSA_AES, 0x8 /* CRYPT_NEWKEYSET */, NTE_BAD_FLAGS},
    };
    for (const TCasFournisseur& f : fournisseurs) {
        HCRYPTPROV p = 99;
        EXPECT_FALSE(CryptAcquireContextW(&p, f.Conteneur, f.Fournisseur, f.Type, f.Drapeaux));
        EXPECT_EQ(GetLastError(), f.Code);
        EXPECT_EQ(p, 0u);
    }

    // The key set's security descriptor is accepted and its DACL kept; a text is no descriptor.
    const String sddl = u"D:P(A;;GA;;;SY)(A;;GA;;;BA)";
    PSECURITY_DESCRIPTOR descripteur = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                                     &descripteur, nullptr));
    ASSERT_TRUE(CryptSetProvParam(FProv, PP_KEYSET_SEC_DESCR, static_cast<const BYTE*>(descripteur),
                                  DACL_SECURITY_INFORMATION));
    // Freed before the descriptor is read back, so the text compared below has to come from what
    // the context kept, not from this memory.
    LocalFree(descripteur);
    String lu;
    ASSERT_TRUE(DescripteurSecuriteDuContexte(FProv, lu));
    EXPECT_EQ(lu, sddl);
    EXPECT_FALSE(CryptSetProvParam(FProv, PP_KEYSET_SEC_DESCR,
                                   reinterpret_cast<const BYTE*>(sddl.c_str()),
                                   DACL_SECURITY_INFORMATION));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_SECURITY_DESCR);
    // The refused call must not have cleared or replaced the descriptor set earlier.
    ASSERT_TRUE(DescripteurSecuriteDuContexte(FProv, lu));
    EXPECT_EQ(lu, sddl);
}

namespace {

// An RSA key and a certificate of it made by the openssl command, the certificate as a
// context, and the private key as OpenSSL's.
class CryptoApiRsa : public CryptoApi {
protected:
    // The base runs first because the public key is imported into its context. That key comes from
    // the certificate; publique.pem is for the command's own encryption.
    void SetUp() override {
        CryptoApi::SetUp();
        ASSERT_TRUE(Openssl("genrsa -out cle.pem 2048"));
        ASSERT_TRUE(Openssl("req -x509 -new -key cle.pem -subj /CN=Essai -days 2 -out cert.pem"));
        ASSERT_TRUE(Openssl("rsa -in cle.pem -pubout -out publique.pem"));
        FCertificat = ContexteDepuisPem(essais::LireFichier(Chemin("cert.pem")));
        ASSERT_NE(FCertificat, nullptr);
        const std::string pem = essais::LireFichier(Chemin("cle.pem"));
        // The BIO reads straight from the string's memory without copying it, so pem must live
        // until BIO_free.
        BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
        FPaire = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
        BIO_free(bio);
        ASSERT_NE(FPaire, nullptr);
        ASSERT_TRUE(CryptImportPublicKeyInfo(FProv, X509_ASN_ENCODING,
                                             InfoClePubliqueDuContexte(FCertificat), &FPublique));
        FCles.push_back(FPublique);
    }
    // FPublique is not destroyed here: SetUp put it in FCles, and the base destroys it before
    // releasing the context.
    void TearDown() override {
        EVP_PKEY_free(FPaire);
        CertFreeCertificateContext(FCertificat);
        CryptoApi::TearDown();
    }

    // Returns the hash still open, its value unread, ready to sign or verify. The caller must
    // destroy it, as the fixture keeps no list of hashes.
    HCRYPTHASH Sha256(const TOctets& ADonnees) {
        HCRYPTHASH h = 0;
        EXPECT_TRUE(CryptCreateHash(FProv, CALG_SHA_256, 0, 0, &h));
        EXPECT_TRUE(CryptHashData(h, ADonnees.data(), static_cast<DWORD>(ADonnees.size()), 0));
        return h;
    }

    PCCERT_CONTEXT FCertificat = nullptr;
    EVP_PKEY* FPaire = nullptr;
    HCRYPTKEY FPublique = 0;
};

// 15 bytes given one by one: 0xE9 is not valid UTF-8 here, so the data is plainly bytes and not
// text to be converted.
const TOctets kDonnees{'D', 'o', 'n', 'n', 0xE9, 'e', 's', ' ', 's', 'i', 'g', 'n', 0xE9, 'e', 's'};

} // namespace

TEST_F(CryptoApiRsa, VerificationDeSignatureOpenssl) {
    essais::EcrireFichier(Chemin("donnees.bin"), kDonnees);
    ASSERT_TRUE(Openssl("dgst -sha256 -sign cle.pem -out signature.bin donnees.bin"));
    // The command writes the most significant byte first, the verifying call expects it last. A
    // 2048-bit key makes the signature 256 bytes.
    const TOctets signature = Inverse(essais::Octets(essais::LireFichier(Chemin("signature.bin"))));
    ASSERT_EQ(signature.size(), 256u);

    HCRYPTHASH h = Sha256(kDonnees);
    EXPECT_TRUE(CryptVerifySignatureW(h, signature.data(), 256, FPublique, nullptr, 0))
        << std::hex << GetLastError();
    CryptDestroyHash(h);

    // In the command's byte order, altered, or over other data, it does not verify.
    TOctets abimee = signature;
    abimee[100] ^= 1;
    const TOctets autres{'a', 'u', 't', 'r', 'e', 's'};
    // In turn: right signature in the wrong byte order, one flipped bit, right signature over
    // other data. A fresh hash is made for each.
    const struct {
        TOctets Donnees;
        TOctets Signature;
    } refus[] = {{kDonnees, Inverse(signature)}, {kDonnees, abimee}, {autres, signature}};
    for (const auto& r : refus) {
        h = Sha256(r.Donnees);
        EXPECT_FALSE(CryptVerifySignatureW(
            h, r.Signature.data(), static_cast<DWORD>(r.Signature.size()), FPublique, nullptr, 0));
        EXPECT_EQ(GetLastError(), NTE_BAD_SIGNATURE);
        CryptDestroyHash(h);
    }
    // A SHA-1 hash of the same data does not match a SHA-256 signature.
    ASSERT_TRUE(CryptCreateHash(FProv, CALG_SHA1, 0, 0, &h));
    ASSERT_TRUE(CryptHashData(h, kDonnees.data(), static_cast<DWORD>(kDonnees.size()), 0));
    // PKCS #1 v1.5 signs the hash algorithm's identifier along with the digest, so the kind of
    // hash must match too.
    EXPECT_FALSE(CryptVerifySignatureW(h, signature.data(), 256, FPublique, nullptr, 0));
    EXPECT_EQ(GetLastError(), NTE_BAD_SIGNATURE);
    CryptDestroyHash(h);
}

TEST_F(CryptoApiRsa, PaireDuContexteSignatureEtEchange) {
    // Verify-only contexts hold no key of their own.
    HCRYPTKEY cle = 0;
    EXPECT_FALSE(CryptGetUserKey(FProv, AT_SIGNATURE, &cle));
    EXPECT_EQ(GetLastError(), NTE_NO_KEY);
    HCRYPTHASH h = Sha256(kDonnees);
    DWORD taille = 0;
    // Even the size query needs a key, since the size comes from it.
    EXPECT_FALSE(CryptSignHashW(h, AT_SIGNATURE, nullptr, 0, nullptr, &taille));
    EXPECT_EQ(GetLastError(), NTE_NO_KEY);

    // Signature and exchange are separate slots of the context. The same pair goes into both, so
    // that one public key can check either use.
    ASSERT_TRUE(AssocierPaireCles(FProv, FPaire, AT_SIGNATURE));
    ASSERT_TRUE(AssocierPaireCles(FProv, FPaire, AT_KEYEXCHANGE));
    ASSERT_TRUE(CryptSignHashW(h, AT_SIGNATURE, nullptr, 0, nullptr, &taille));
    ASSERT_EQ(taille, 256u);
    TOctets signature(taille);
    ASSERT_TRUE(CryptSignHashW(h, AT_SIGNATURE, nullptr, 0, signature.data(), &taille));
    CryptDestroyHash(h);
    // PKCS #1 v1.5 is deterministic: the command's signature, byte for byte, reversed.
    essais::EcrireFichier(Chemin("donnees.bin"), kDonnees);
    ASSERT_TRUE(Openssl("dgst -sha256 -sign cle.pem -out signature.bin donnees.bin"));
    EXPECT_EQ(signature, Inverse(essais::Octets(essais::LireFichier(Chemin("signature.bin")))));
    h = Sha256(kDonnees);
    EXPECT_TRUE(CryptVerifySignatureW(h, signature.data(), taille, FPublique, nullptr, 0));
    CryptDestroyHash(h);

    // Key exchange: what the public key encrypts (little-endian), the pair decrypts; so does
    // what the openssl command encrypts, reversed.
    ASSERT_TRUE(CryptGetUserKey(FProv, AT_KEYEXCHANGE, &cle));
    FCles.push_back(cle);
    const TOctets secret(32, 0x5C);
    TOctets tampon = secret;
    // Encryption works in place and its output is a whole RSA block, so the 32-byte secret needs a
    // 256-byte buffer, while n still gives 32 as the input length.
    tampon.resize(256);
    DWORD n = 32;
    ASSERT_TRUE(CryptEncrypt(FPublique, 0, true, 0, tampon.data(), &n, 256));
    ASSERT_EQ(n, 256u);
    ASSERT_TRUE(CryptDecrypt(cle, 0, true, 0, tampon.data(), &n));
    EXPECT_EQ(TOctets(tampon.begin(), tampon.begin() + n), secret);

    essais::EcrireFichier(Chemin("secret.bin"), secret);
    // The command pads with PKCS #1 v1.5 by default, the same padding as the call with zero flags.
    ASSERT_TRUE(Openssl("pkeyutl -encrypt -pubin -inkey publique.pem -in secret.bin -out enc.bin"));
    tampon = Inverse(essais::Octets(essais::LireFichier(Chemin("enc.bin"))));
    n = 256;
    ASSERT_TRUE(CryptDecrypt(cle, 0, true, 0, tampon.data(), &n));
    EXPECT_EQ(TOctets(tampon.begin(), tampon.begin() + n), secret);

    // The public key alone cannot decrypt; damaged data does not decrypt.
    tampon = Inverse(essais::Octets(essais::LireFichier(Chemin("enc.bin"))));
    n = 256;
    EXPECT_FALSE(CryptDecrypt(FPublique, 0, true, 0, tampon.data(), &n));
    EXPECT_EQ(GetLastError(), NTE_NO_KEY);
    tampon[0] ^= 0x40;
    n = 256;
    EXPECT_FALSE(CryptDecrypt(cle, 0, true, 0, tampon.data(), &n));
    EXPECT_EQ(GetLastError(), NTE_BAD_DATA);
    // Too much data for one RSA block.
    tampon.assign(256, 1);
    // PKCS #1 v1.5 padding takes at least 11 bytes, so a 256-byte block carries at most 245. 246
    // is the first length too many.
    n = 246;
    EXPECT_FALSE(CryptEncrypt(FPublique, 0, true, 0, tampon.data(), &n, 256));
    EXPECT_EQ(GetLastError(), NTE_BAD_LEN);
}
