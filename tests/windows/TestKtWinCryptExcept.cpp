/*
 * Checks the guarded forms of the cryptographic calls: a refusal becomes an exception of the base
 * class whose message gives the API's name, the error code and the system's text, and a success
 * raises nothing. The fixture opens a provider for each test and releases it afterwards. MessageDe
 * turns a guarded call into the message it raised, and Hexa8 helps to build the expected one. The
 * table test makes each refused call twice, first unguarded to learn the error code, then guarded
 * to compare the message.
 */
#include "foundation/system/ExceptionChiffrement.h"
#include "platform/crypto/CryptoApi.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Exceptions.h"
#include "windows/KtWinCryptExcept.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

using namespace plateforme;

namespace {

// The code as the message writes it: 8 upper-case hexadecimal digits.
String Hexa8(DWORD ACode) {
    // Eight digits and the final zero take 9 of these 16 characters.
    char texte[16];
    std::snprintf(texte, sizeof texte, "%08X", ACode);
    return DeUtf8(texte);
}

// Runs the guarded call; gives the message of the base-class exception it raised.
String MessageDe(const std::function<void()>& AAppel) {
    try {
        // The handler for the derived class has to come first; placed after the one for Exception,
        // it would never be reached and the wrong class would pass unnoticed.
        AAppel();
    } catch (const EExceptionChiffrement&) {
        ADD_FAILURE() << "raised the cryptographic failure class, not the base class";
    } catch (const Exception& e) {
        return e.Message;
    }
    ADD_FAILURE() << "no exception";
    // The empty text makes the caller's comparison fail as well.
    return {};
}

class GardesCryptoApi : public ::testing::Test {
protected:
    void SetUp() override {
        // The provider is opened through the guarded form, so a refusal throws out of SetUp and
        // the test body does not run. CRYPT_VERIFYCONTEXT with no container name means that no
        // stored key container is involved.
        KtWinCryptExcept::CryptAcquireContextW(&FProv, nullptr, MS_ENH_RSA_AES_PROV_W, PROV_RSA_AES,
                                               CRYPT_VERIFYCONTEXT);
        ASSERT_NE(FProv, 0u);
    }
    void TearDown() override { CryptReleaseContext(FProv, 0); }
    HCRYPTPROV FProv = 0;
};

} // namespace

TEST_F(GardesCryptoApi, ImportRefuseDonneErreurInterne) {
    // The first byte is the blob's type and the second its version; the 26 bytes not listed are
    // zero. The import is refused for the type.
    const BYTE blob[28] = {0x6 /* not a plain-text blob */, 2};
    HCRYPTKEY cle = 0;
    const String message =
        MessageDe([&] { KtWinCryptExcept::CryptImportKey(FProv, blob, 28, 0, 0, &cle); });
    EXPECT_EQ(message,
              u"Erreur interne (CryptImportKey, 0x8009000A) : " + SysErrorMessage(NTE_BAD_TYPE));
    // The message above was compared with a code written out by hand. This ties Hexa8 to the same
    // digits, which the next test relies on.
    EXPECT_EQ(Hexa8(NTE_BAD_TYPE), u"8009000A");
}

// Each guarded call names its API (without the "W" suffix) and the last error the platform
// left; the certificate-name call has its own message.
TEST_F(GardesCryptoApi, NomsEtCodesDesAppelsRefuses) {
    BYTE tampon[64] = {};
    DWORD taille = 16;
    HCRYPTPROV p = 0;
    HCRYPTKEY k = 0;
    HCRYPTHASH h = 0;
    const BYTE mauvais[] = {0xFF, 0x03, 0x00};
    const Char* erreur = nullptr;
    // Brut and Garde must make the same call with the same arguments, otherwise the code read from
    // one would not be the code reported by the other.
    struct TCas {
        const char16_t* Api;
        std::function<BOOL()> Brut;
        std::function<void()> Garde;
    };
    // The lambdas hold the variables above by reference, so both forms share them. 0x42 was not
    // given out by any call here and stands where a key or hash handle is expected, so those calls
    // are refused.
    const TCas cas[] = {
        {u"CryptAcquireContext",
         [&] { return plateforme::CryptAcquireContextW(&p, nullptr, nullptr, 1, 0); },
         [&] { KtWinCryptExcept::CryptAcquireContextW(&p, nullptr, nullptr, 1, 0); }},
        {u"CryptSetKeyParam",
         [&] { return plateforme::CryptSetKeyParam(0x42, KP_MODE, tampon, 0); },
         [&] { KtWinCryptExcept::CryptSetKeyParam(0x42, KP_MODE, tampon, 0); }},
        {u"CryptEncrypt",
         [&] { return plateforme::CryptEncrypt(0x42, 0, 1, 0, tampon, &taille, 64); },
         [&] { KtWinCryptExcept::CryptEncrypt(0x42, 0, 1, 0, tampon, &taille, 64); }},
        {u"CryptCreateHash", [&] { return plateforme::CryptCreateHash(FProv, 0x8003, 0, 0, &h); },
         [&] { KtWinCryptExcept::CryptCreateHash(FProv, 0x8003, 0, 0, &h); }},
        {u"CryptHashData", [&] { return plateforme::CryptHashData(0x42, tampon, 1, 0); },
         [&] { KtWinCryptExcept::CryptHashData(0x42, tampon, 1, 0); }},
        {u"CryptSignHash",
         [&] {
             return plateforme::CryptSignHashW(0x42, AT_SIGNATURE, nullptr, 0, tampon, &taille);
         },
         [&] {
             KtWinCryptExcept::CryptSignHashW(0x42, AT_SIGNATURE, nullptr, 0, tampon, &taille);
         }},
        {u"CryptVerifySignature",
         [&] { return plateforme::CryptVerifySignatureW(0x42, tampon, 16, k, nullptr, 0); },
         [&] { KtWinCryptExcept::CryptVerifySignatureW(0x42, tampon, 16, k, nullptr, 0); }},
        {u"CryptDecodeObjectEx",
         [&] {
             return plateforme::CryptDecodeObjectEx(X509_ASN_ENCODING, "2.5.29.37", mauvais,
                                                    sizeof mauvais, 0, nullptr, nullptr, &taille);
         },
         [&] {
             KtWinCryptExcept::CryptDecodeObjectEx(X509_ASN_ENCODING, "2.5.29.37", mauvais,
                                                   sizeof mauvais, 0, nullptr, nullptr, &taille);
         }},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.Api));
        // The size is both input and output for several calls, which may change it even when they
        // fail. Setting it again before each form gives both the same input.
        taille = 16;
        // Without a refusal there is no error code to expect, so the test stops here.
        ASSERT_FALSE(c.Brut());
        // Read at once, because a later platform call may replace the last error.
        const DWORD code = GetLastError();
        taille = 16;
        // With code 0x8009000A, for instance, the CryptEncrypt message would begin "Erreur interne
        // (CryptEncrypt, 0x8009000A) : ".
        EXPECT_EQ(MessageDe(c.Garde), u"Erreur interne (" + String(c.Api) + u", 0x" + Hexa8(code) +
                                          u") : " + SysErrorMessage(code));
    }

    // A name text without any attribute is refused.
    const auto brut = [&] {
        return plateforme::CertStrToNameW(X509_ASN_ENCODING, u"CN", CERT_X500_NAME_STR, nullptr,
                                          nullptr, &taille, &erreur);
    };
    ASSERT_FALSE(brut());
    const DWORD code = GetLastError();
    // Same arguments as the unguarded call, but the message opens with its own sentence in place
    // of "Erreur interne".
    EXPECT_EQ(MessageDe([&] {
                  KtWinCryptExcept::CertStrToNameW(X509_ASN_ENCODING, u"CN", CERT_X500_NAME_STR,
                                                   nullptr, nullptr, &taille, &erreur);
              }),
              u"Impossible d'obtenir le nom du certificat (CertStrToName, 0x" + Hexa8(code) +
                  u") : " + SysErrorMessage(code));
}

TEST_F(GardesCryptoApi, AppelsReussisSansException) {
    HCRYPTHASH h = 0;
    // The guarded calls need no assertion: an exception would leave the test body and fail the
    // test.
    KtWinCryptExcept::CryptCreateHash(FProv, CALG_SHA_256, 0, 0, &h);
    KtWinCryptExcept::CryptHashData(h, reinterpret_cast<const BYTE*>("abc"), 3, 0);
    BYTE valeur[32];
    DWORD taille = sizeof valeur;
    ASSERT_TRUE(CryptGetHashParam(h, HP_HASHVAL, valeur, &taille, 0));
    // The SHA-256 of "abc" begins with BA and ends with AD. Checking both ends shows that the data
    // went through the guarded call and that all 32 bytes were written.
    EXPECT_EQ(valeur[0], 0xBA);
    EXPECT_EQ(valeur[31], 0xAD);
    // The hash is destroyed before TearDown releases the provider it belongs to.
    EXPECT_TRUE(CryptDestroyHash(h));
}
