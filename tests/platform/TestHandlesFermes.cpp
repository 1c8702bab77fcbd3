// Every handle family of the platform refuses a closed handle, with the code its interface
// gives, even once a new handle has taken the closed one's slot (and, for hashes, the same
// object buffer); a handle of another family is refused as well.

#include "platform/crypto/Cng.h"
#include "platform/crypto/CryptXml.h"
#include "platform/crypto/CryptoApi.h"
#include "platform/crypto/MagasinsCertificats.h"
#include "platform/crypto/NCrypt.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/system/PortCompletion.h"
#include "platform/system/Registre.h"
#include "platform/vcl/Messages.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <type_traits>

using namespace plateforme;

namespace {

// Some families have pointer handles and others integer ones. Turning them all into one integer
// type lets a single table and a single test serve every family. The branch is chosen at compile
// time because static_cast does not compile on a pointer.
template <class H>
uintptr_t Valeur(H AHandle) {
    if constexpr (std::is_pointer_v<H>)
        return reinterpret_cast<uintptr_t>(AHandle);
    else
        return static_cast<uintptr_t>(AHandle);
}
// The way back from Valeur. The type cannot be deduced from the argument, so callers name it, as
// in Handle<HKEY>(h).
template <class H>
H Handle(uintptr_t AValeur) {
    if constexpr (std::is_pointer_v<H>)
        return reinterpret_cast<H>(AValeur);
    else
        return static_cast<H>(AValeur);
}

// 0 for a call that succeeded, else its code (the last error for the calls that give a BOOL).
uint32_t Code(BOOL AReussi) {
    // The call to judge is written as the argument, so nothing runs between it and the reading of
    // its last error.
    return AReussi ? 0 : GetLastError();
}

// An EC key made once for the families over OpenSSL keys.
EVP_PKEY* CleEc() {
    // Made on the first call and kept until the process ends, so the successive handles of a
    // family are made from the same key.
    static EVP_PKEY* const cle = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    return cle;
}

// The hash objects of every BCryptCreateHash live in this one buffer.
alignas(16) unsigned char gObjetHachage[64];

// Gives 0 when the context cannot be acquired, which the test takes as a failed creation.
// CRYPT_VERIFYCONTEXT asks for no stored key container.
HCRYPTPROV Contexte() {
    HCRYPTPROV h = 0;
    CryptAcquireContextW(&h, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT);
    return h;
}

// One row of the table: how to make, close and use a handle of a family, and the codes to expect.
// Creer is called again after a close, so it must be able to run several times in one process.
struct TFamille {
    const char* Nom;
    std::function<uintptr_t()> Creer; // 0 on failure
    std::function<uint32_t(uintptr_t)> Fermer;
    std::function<uint32_t(uintptr_t)> Utiliser;
    // Not always 0: some families are probed with a call that a live handle answers with an error
    // of its own, different from the refusal of a closed handle.
    uint32_t CodeVivant; // what the use gives on a live handle
    uint32_t CodeRefus;  // what a use (and a second close) gives on a closed one
    // False when the closing function returns nothing. Fermer then gives a fixed 0, and the test
    // leaves out the second close.
    bool FermetureRendUnCode = true;
};

// The order matters: the test takes its foreign handle from the last row, or from the first when
// the last is the one under test. "Fenetre" must therefore stay last and keep its name.
const TFamille kFamilles[] = {
    {"FournisseurCng",
     [] {
         BCRYPT_ALG_HANDLE h = nullptr;
         BCryptOpenAlgorithmProvider(&h, BCRYPT_SHA256_ALGORITHM, nullptr, 0);
         return Valeur(h);
     },
     [](uintptr_t h) {
         return static_cast<uint32_t>(
             BCryptCloseAlgorithmProvider(Handle<BCRYPT_ALG_HANDLE>(h), 0));
     },
     [](uintptr_t h) {
         ULONG longueur = 0, n = 0;
         return static_cast<uint32_t>(
             BCryptGetProperty(Handle<BCRYPT_HANDLE>(h), BCRYPT_HASH_LENGTH,
                               reinterpret_cast<PUCHAR>(&longueur), sizeof longueur, &n, 0));
     },
     0, static_cast<uint32_t>(STATUS_INVALID_HANDLE)},
    {"CleCng",
     [] {
         BCRYPT_KEY_HANDLE h = nullptr;
         uint8_t secret[16] = {1};
         BCryptGenerateSymmetricKey(BCRYPT_AES_CBC_ALG_HANDLE, &h, nullptr, 0, secret,
                                    sizeof secret, 0);
         return Valeur(h);
     },
     [](uintptr_t h) {
         return static_cast<uint32_t>(BCryptDestroyKey(Handle<BCRYPT_KEY_HANDLE>(h)));
     },
     [](uintptr_t h) {
         uint8_t bloc[16] = {}, iv[16] = {};
         ULONG n = 0;
         // With no output buffer the call only asks for the size of the result, which is enough to
         // have the key handle checked.
         return static_cast<uint32_t>(BCryptEncrypt(Handle<BCRYPT_KEY_HANDLE>(h), bloc, sizeof bloc,
                                                    nullptr, iv, sizeof iv, nullptr, 0, &n, 0));
     },
     0, static_cast<uint32_t>(STATUS_INVALID_HANDLE)},
    {"CleAsymetriqueCng", [] { return Valeur(CleAsymetriqueDepuisEvp(CleEc())); },
     [](uintptr_t h) {
         return static_cast<uint32_t>(BCryptDestroyKey(Handle<BCRYPT_KEY_HANDLE>(h)));
     },
     [](uintptr_t h) {
         // A null buffer asks only for the length of the property, so no storage is needed.
         ULONG n = 0;
         return static_cast<uint32_t>(
             BCryptGetProperty(Handle<BCRYPT_HANDLE>(h), BCRYPT_ALGORITHM_NAME, nullptr, 0, &n, 0));
     },
     0, static_cast<uint32_t>(STATUS_INVALID_HANDLE)},
    {"HachageCng",
     [] {
         // Each creation reuses the same buffer, which holds only one live hash at a time: the
         // test closes the first handle before it makes the second. A closed handle must be
         // refused although a valid object lies where its own was.
         BCRYPT_HASH_HANDLE h = nullptr;
         BCryptCreateHash(BCRYPT_SHA256_ALG_HANDLE, &h, gObjetHachage, sizeof gObjetHachage,
                          nullptr, 0, 0);
         return Valeur(h);
     },
     [](uintptr_t h) {
         return static_cast<uint32_t>(BCryptDestroyHash(Handle<BCRYPT_HASH_HANDLE>(h)));
     },
     [](uintptr_t h) {
         uint8_t octet = 7;
         return static_cast<uint32_t>(BCryptHashData(Handle<BCRYPT_HASH_HANDLE>(h), &octet, 1, 0));
     },
     0, static_cast<uint32_t>(STATUS_INVALID_HANDLE)},
    {"CleNCrypt", [] { return Valeur(CleNCryptDepuisEvp(CleEc(), u"")); },
     [](uintptr_t h) { return static_cast<uint32_t>(NCryptFreeObject(h)); },
     [](uintptr_t h) {
         uint8_t condensat[32] = {};
         DWORD n = 0;
         // No signature is made: without an output buffer only its length is asked for.
         return static_cast<uint32_t>(
             NCryptSignHash(h, nullptr, condensat, sizeof condensat, nullptr, 0, &n, 0));
     },
     0, static_cast<uint32_t>(NTE_INVALID_HANDLE)},
    {"SignatureXml", [] { return Valeur(CreerSignatureXml("<SignedInfo/>")); },
     [](uintptr_t h) {
         // The function returns nothing, so 0 stands for the close and the row ends with false.
         LibererSignatureXml(Handle<HCRYPTXML>(h));
         return 0u;
     },
     [](uintptr_t h) {
         // No method: a live handle is told its argument is wrong.
         return static_cast<uint32_t>(CryptXmlSign(Handle<HCRYPTXML>(h), 0, CERT_NCRYPT_KEY_SPEC, 0,
                                                   0, nullptr, nullptr, nullptr));
     },
     static_cast<uint32_t>(E_INVALIDARG_XML), static_cast<uint32_t>(CRYPT_XML_E_INVALID_HANDLE),
     false},
    {"PortCompletion",
     [] { return Valeur(CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1)); },
     [](uintptr_t h) { return Code(CloseHandle(Handle<HANDLE>(h))); },
     [](uintptr_t h) {
         // Only the address of this structure travels through the port; its content is not set.
         OVERLAPPED ov;
         const uint32_t code = Code(PostQueuedCompletionStatus(Handle<HANDLE>(h), 0, 0, &ov));
         // The packet is taken back at once, without waiting, because it holds the address of a
         // local variable that ends with this call.
         if (code == 0) {
             DWORD n;
             ULONG_PTR cle;
             OVERLAPPED* recu;
             GetQueuedCompletionStatus(Handle<HANDLE>(h), &n, &cle, &recu, 0);
         }
         return code;
     },
     0, ERROR_INVALID_HANDLE},
    {"MagasinCertificats",
     [] {
         return Valeur(
             // A store of this test's own, empty whatever ran before in the process.
             CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER,
                           u"EssaiHandlesFermes"));
     },
     [](uintptr_t h) { return Code(CertCloseStore(Handle<HCERTSTORE>(h), 0)); },
     [](uintptr_t h) {
         // The store is empty: a live handle finds nothing.
         PCCERT_CONTEXT c = CertEnumCertificatesInStore(Handle<HCERTSTORE>(h), nullptr);
         CertFreeCertificateContext(c);
         return c != nullptr ? 0 : GetLastError();
     },
     CRYPT_E_NOT_FOUND, ERROR_INVALID_HANDLE},
    {"ContexteCryptoApi", [] { return Valeur(Contexte()); },
     [](uintptr_t h) { return Code(CryptReleaseContext(h, 0)); },
     [](uintptr_t h) {
         HCRYPTHASH hachage = 0;
         const uint32_t code = Code(CryptCreateHash(h, CALG_SHA1, 0, 0, &hachage));
         // The code is already saved at this point, so destroying the hash cannot change the last
         // error that is reported. It also leaves no hash behind on the context.
         if (hachage != 0) CryptDestroyHash(hachage);
         return code;
     },
     0, NTE_BAD_UID},
    {"CleCryptoApi",
     [] {
         // Keys outlive their context.
         const HCRYPTPROV contexte = Contexte();
         // A plain text key blob is a header, then the key's length, then the key's bytes;
         // CALG_AES_128 needs 16 of them. The parts are copied in with memcpy because the blob is
         // a plain byte array.
         uint8_t blob[sizeof(BLOBHEADER) + sizeof(DWORD) + 16] = {};
         const BLOBHEADER entete{PLAINTEXTKEYBLOB, CUR_BLOB_VERSION, 0, CALG_AES_128};
         const DWORD taille = 16;
         std::memcpy(blob, &entete, sizeof entete);
         std::memcpy(blob + sizeof entete, &taille, sizeof taille);
         HCRYPTKEY h = 0;
         CryptImportKey(contexte, blob, sizeof blob, 0, 0, &h);
         CryptReleaseContext(contexte, 0);
         return Valeur(h);
     },
     [](uintptr_t h) { return Code(CryptDestroyKey(h)); },
     [](uintptr_t h) {
         const DWORD mode = CRYPT_MODE_CBC;
         return Code(CryptSetKeyParam(h, KP_MODE, reinterpret_cast<const BYTE*>(&mode), 0));
     },
     0, ERROR_INVALID_HANDLE},
    {"HachageCryptoApi",
     [] {
         // The context is released before the hash is used, so the success expected on a live
         // handle also shows that a hash outlives its context.
         const HCRYPTPROV contexte = Contexte();
         HCRYPTHASH h = 0;
         CryptCreateHash(contexte, CALG_SHA1, 0, 0, &h);
         CryptReleaseContext(contexte, 0);
         return Valeur(h);
     },
     [](uintptr_t h) { return Code(CryptDestroyHash(h)); },
     [](uintptr_t h) {
         const BYTE octet = 7;
         return Code(CryptHashData(h, &octet, 1, 0));
     },
     0, ERROR_INVALID_HANDLE},
    {"CleRegistre",
     [] {
         // The second creation opens the key that the first one made, so the closed and the live
         // handle name the same key and differ only as handles.
         HKEY h = nullptr;
         RegCreateKeyExW(HKEY_CURRENT_USER, u"Logiciel\\Essai", 0, KEY_ALL_ACCESS, &h);
         return Valeur(h);
     },
     [](uintptr_t h) { return RegCloseKey(Handle<HKEY>(h)); },
     [](uintptr_t h) { return EcrireEntierRegistre(Handle<HKEY>(h), u"Valeur", 3); }, 0,
     ERROR_INVALID_HANDLE},
    {"Fenetre", [] { return Valeur(RecenserFenetre([](TMessage&) {})); },
     [](uintptr_t h) {
         // Nothing is returned here either, hence the fixed 0 and the false at the end of the row.
         RetirerFenetre(Handle<HWND>(h));
         return 0u;
     },
     [](uintptr_t h) { return Code(PostMessage(Handle<HWND>(h), WM_USER, 0, 0)); }, 0,
     ERROR_INVALID_WINDOW_HANDLE, false},
};

// GoogleTest finds this function through the parameter's type and uses it in its messages; without
// it a row would be printed as raw bytes.
void PrintTo(const TFamille& AFamille, std::ostream* AFlux) {
    *AFlux << AFamille.Nom;
}

class HandlesFermes : public ::testing::TestWithParam<TFamille> {};

// Makes a handle, uses it and closes it, then makes a second one that can take the freed slot.
// From there the old value must be refused while the new one works, and so must a live handle of
// another family.
TEST_P(HandlesFermes, RefusesMemeQuandLeurPlaceResert) {
    const TFamille& f = GetParam();
    const uintptr_t ferme = f.Creer();
    ASSERT_NE(0u, ferme);
    EXPECT_EQ(f.CodeVivant, f.Utiliser(ferme));
    ASSERT_EQ(0u, f.Fermer(ferme));

    const uintptr_t vivant = f.Creer();
    ASSERT_NE(0u, vivant);
    // The two values must differ even when the slot is the same, or nothing could tell the closed
    // handle from the live one.
    EXPECT_NE(ferme, vivant);
    EXPECT_EQ(f.CodeRefus, f.Utiliser(ferme));
    // A second close is refused and leaves the new handle alone.
    if (f.FermetureRendUnCode) {
        EXPECT_EQ(f.CodeRefus, f.Fermer(ferme));
    }
    EXPECT_EQ(f.CodeVivant, f.Utiliser(vivant));

    // A live handle of another family, in the same first slot as this family's, is refused.
    const bool fenetre = std::string(f.Nom) == "Fenetre";
    // For each row this picks a different one, so the foreign handle is never of the family under
    // test.
    const TFamille& autre = fenetre ? kFamilles[0] : kFamilles[std::size(kFamilles) - 1];
    const uintptr_t etranger = autre.Creer();
    ASSERT_NE(0u, etranger);
    EXPECT_EQ(f.CodeRefus, f.Utiliser(etranger));
    // The refused call must also have left the foreign handle usable in its own family.
    EXPECT_EQ(autre.CodeVivant, autre.Utiliser(etranger));
    EXPECT_EQ(0u, autre.Fermer(etranger));

    EXPECT_EQ(0u, f.Fermer(vivant));
}

INSTANTIATE_TEST_SUITE_P(Familles, HandlesFermes, ::testing::ValuesIn(kFamilles),
                         [](const ::testing::TestParamInfo<TFamille>& AInfo) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // wants each name once, which binds the Nom of every row.
                             return std::string(AInfo.param.Nom);
                         });

} // namespace
