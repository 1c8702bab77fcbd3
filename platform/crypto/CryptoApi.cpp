/*
 * Implements CryptoAPI calls over OpenSSL: AES and triple-DES in CBC, RSA with PKCS #1 v1.5, and
 * SHA-1 and SHA-256. Entry points turn handles into shared objects, check the arguments and pass
 * the work to helpers that work under the object's lock. RSA pairs belong to a context's data and
 * must be attached with AssocierPaireCles before CryptGetUserKey or CryptSignHashW can find one.
 * Encryption and decryption can feed the plaintext to a hash on the way, and a symmetric key
 * carries its IV from one call to the next until a final call resets it.
 */
#include "platform/crypto/CryptoApi.h"

#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/TableHandles.h"
#include "platform/system/Sddl.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

// Rules of this layer:
// - Handles are values of the platform's handle table; a wrong or released handle is refused
//   (NTE_BAD_UID for a provider context, ERROR_INVALID_HANDLE for a key or a hash), never
//   followed. Values are never given twice, so a stale handle cannot reach a newer object.
// - Keys and hashes share their context's data: they stay usable after the context is
//   released, as long as they are alive themselves.
// - Every object has its own lock, so one key used by two threads does not tear its IV.
// - OpenSSL's error queue is emptied after each failure so that it never leaks into a later
//   call of another layer.

namespace plateforme {

namespace {

// NTE_FAIL as a last error (NCrypt's header gives it as a status).
constexpr DWORD kEchecInterne = 0x80090020;

// Both pointers are owned references, freed by TDonneesContexte; a null one means that no pair of
// that kind was attached.
struct TPaire {
    EVP_PKEY* Echange = nullptr;
    EVP_PKEY* Signature = nullptr;
};

// Kept apart from TContexte so that a hash can hold it after the context handle is released. Its
// lock guards the pairs and the descriptor, which are replaced while other threads may read them.
struct TDonneesContexte {
    std::mutex Verrou;
    TPaire Paires;
    String DescripteurSecurite; // kept only: a verify-only context has no file behind it
    ~TDonneesContexte() {
        EVP_PKEY_free(Paires.Echange);
        EVP_PKEY_free(Paires.Signature);
    }
};

struct TObjet {
    std::mutex Verrou;
};

struct TContexte : TObjet {
    TContexte() : Donnees(std::make_shared<TDonneesContexte>()) {}
    std::shared_ptr<TDonneesContexte> Donnees;
};

// One type serves both kinds of key: a non-null Chiffre marks a symmetric key, otherwise Rsa is
// set. CryptEncrypt, CryptDecrypt and CryptSetKeyParam choose their path on Chiffre alone.
struct TCle : TObjet {
    ~TCle() {
        // OPENSSL_cleanse is used because a plain memset on an object about to die may be
        // optimised away.
        OPENSSL_cleanse(Secret, sizeof Secret);
        EVP_PKEY_free(Rsa);
    }
    ALG_ID Algo = 0;
    // Symmetric keys.
    const EVP_CIPHER* Chiffre = nullptr;
    // Sized for the longest secret, AES-256. The length in use is not stored, since the cipher
    // implies it.
    uint8_t Secret[32] = {};
    size_t TailleBloc = 0;
    std::vector<uint8_t> IvInitial; // zeros until KP_IV
    std::vector<uint8_t> IvCourant; // chains between non-final calls
    // RSA keys (public, or a pair given by the context).
    EVP_PKEY* Rsa = nullptr;
    // True for keys obtained through CryptGetUserKey, false for imported public keys;
    // DechiffrerRsa refuses the latter.
    bool Privee = false;
};

// Once Termine is set, Valeur holds the digest, which can then be read, signed or verified several
// times.
struct THachage : TObjet {
    ~THachage() { EVP_MD_CTX_free(Contexte); }
    ALG_ID Algo = 0;
    const EVP_MD* Md = nullptr;
    EVP_MD_CTX* Contexte = nullptr;
    bool Termine = false; // the value was read: no more data
    uint8_t Valeur[EVP_MAX_MD_SIZE] = {};
    unsigned int TailleValeur = 0;
    // CryptSignHashW receives no provider handle, so the hash itself leads to the pair that signs.
    std::shared_ptr<TDonneesContexte> DonneesContexte;
};

using Contextes = THandlesDe<TContexte, GenreHandle::ContexteCryptoApi, HCRYPTPROV>;
using Cles = THandlesDe<TCle, GenreHandle::CleCryptoApi, HCRYPTKEY>;
using Hachages = THandlesDe<THachage, GenreHandle::HachageCryptoApi, HCRYPTHASH>;

std::shared_ptr<TContexte> Contexte(HCRYPTPROV AHandle) {
    return Contextes::Trouver(AHandle);
}
std::shared_ptr<TCle> Cle(HCRYPTKEY AHandle) {
    return Cles::Trouver(AHandle);
}
std::shared_ptr<THachage> Hachage(HCRYPTHASH AHandle) {
    return Hachages::Trouver(AHandle);
}

// Returns 0 so that an entry point can set the error and leave in one statement.
BOOL Echec(DWORD ACode) {
    ERR_clear_error();
    SetLastError(ACode);
    return 0;
}

BOOL Succes() {
    SetLastError(ERROR_SUCCESS);
    return 1;
}

const EVP_CIPHER* ChiffreCbc(ALG_ID AAlgo, DWORD ATaille) {
    // Fetched once, on first use, and kept for the life of the process, which spares each key
    // import a provider lookup. A failed fetch leaves a null entry, which the caller sees as an
    // unsupported cipher.
    static EVP_CIPHER* const kChiffres[] = {
        EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr),
        EVP_CIPHER_fetch(nullptr, "AES-192-CBC", nullptr),
        EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr),
        EVP_CIPHER_fetch(nullptr, "DES-EDE3-CBC", nullptr),
    };
    // Algorithm and length must agree: CALG_AES_256 with a 16-byte secret gives null rather than
    // AES-128.
    if (AAlgo == CALG_AES_128 && ATaille == 16) return kChiffres[0];
    if (AAlgo == CALG_AES_192 && ATaille == 24) return kChiffres[1];
    if (AAlgo == CALG_AES_256 && ATaille == 32) return kChiffres[2];
    if (AAlgo == CALG_3DES && ATaille == 24) return kChiffres[3];
    return nullptr;
}

bool EstAlgoSymetrique(ALG_ID AAlgo) {
    return AAlgo == CALG_AES_128 || AAlgo == CALG_AES_192 || AAlgo == CALG_AES_256 ||
           AAlgo == CALG_3DES;
}

const EVP_MD* Condensat(ALG_ID AAlgo) {
    static EVP_MD* const kSha1 = EVP_MD_fetch(nullptr, "SHA1", nullptr);
    static EVP_MD* const kSha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    if (AAlgo == CALG_SHA1) return kSha1;
    if (AAlgo == CALG_SHA_256) return kSha256;
    return nullptr;
}

// CBC over whole blocks without OpenSSL's padding: the padding is ours, so that non-final
// calls chain as the platform's do.
bool Cbc(const TCle& ACle, bool AChiffrer, const uint8_t* AEntree, size_t ATaille,
         uint8_t* ASortie) {
    // Each call uses a fresh OpenSSL context and starts from IvCourant. The key is not modified
    // here: the callers move the IV on after success. Both callers pass the same buffer as input
    // and output.
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (ctx == nullptr) return false;
    int ecrits = 0;
    int fin = 0;
    // The steps run in order and stop at the first failure. With padding switched off, the final
    // step fails on a partial block, so ATaille must be a multiple of the block size.
    const bool ok = EVP_CipherInit_ex2(ctx, ACle.Chiffre, ACle.Secret, ACle.IvCourant.data(),
                                       AChiffrer ? 1 : 0, nullptr) == 1 &&
                    EVP_CIPHER_CTX_set_padding(ctx, 0) == 1 &&
                    (ATaille == 0 || EVP_CipherUpdate(ctx, ASortie, &ecrits, AEntree,
                                                      static_cast<int>(ATaille)) == 1) &&
                    EVP_CipherFinal_ex(ctx, ASortie + ecrits, &fin) == 1 &&
                    static_cast<size_t>(ecrits + fin) == ATaille;
    EVP_CIPHER_CTX_free(ctx);
    return ok;
}

size_t TailleRsa(EVP_PKEY* ACle) {
    return static_cast<size_t>(EVP_PKEY_get_size(ACle));
}

// The platform writes RSA values least significant byte first.
void Inverser(uint8_t* AOctets, size_t ATaille) {
    std::reverse(AOctets, AOctets + ATaille);
}

// A zero handle means that the caller wants no hash and counts as success. Errors come back
// through ACode, leaving the caller to set the last error.
bool HacherClair(HCRYPTHASH AHash, const uint8_t* AOctets, size_t ATaille, DWORD& ACode) {
    if (AHash == 0) return true;
    const auto h = Hachage(AHash);
    if (!h) {
        ACode = ERROR_INVALID_HANDLE;
        return false;
    }
    std::lock_guard verrou(h->Verrou);
    if (h->Termine) {
        ACode = NTE_BAD_HASH_STATE;
        return false;
    }
    if (ATaille != 0 && EVP_DigestUpdate(h->Contexte, AOctets, ATaille) != 1) {
        ACode = kEchecInterne;
        return false;
    }
    return true;
}

// May be called repeatedly: OpenSSL finalises a digest context only once, so the value is kept and
// later calls return at once. The caller must hold the hash's lock.
bool TerminerHachage(THachage& AHachage) {
    if (AHachage.Termine) return true;
    if (EVP_DigestFinal_ex(AHachage.Contexte, AHachage.Valeur, &AHachage.TailleValeur) != 1)
        return false;
    AHachage.Termine = true;
    return true;
}

BOOL ChiffrerSymetrique(TCle& ACle, BOOL AFinal, BYTE* pbData, DWORD* pdwDataLen, DWORD dwBufLen) {
    const size_t n = *pdwDataLen;
    const size_t b = ACle.TailleBloc;
    if (!AFinal && n % b != 0) return Echec(NTE_BAD_DATA);
    // A final call adds padding even to whole blocks: with 16-byte blocks, 20 bytes become 32, 16
    // also become 32, and 0 become 16. Other calls keep their length.
    const size_t taille = AFinal ? (n / b + 1) * b : n;
    if (taille > 0xFFFFFFFFu) return Echec(NTE_BAD_LEN);
    *pdwDataLen = static_cast<DWORD>(taille);
    // The needed length is already stored at this point, so both a size query and a buffer that is
    // too short report it.
    if (pbData == nullptr) return Succes();
    if (dwBufLen < taille) return Echec(ERROR_MORE_DATA);
    // PKCS #5: one to B bytes, each worth the count.
    if (AFinal) std::memset(pbData + n, static_cast<int>(taille - n), taille - n);
    if (!Cbc(ACle, true, pbData, taille, pbData)) return Echec(kEchecInterne);
    // A final call rewinds to the initial IV for the next message. Otherwise the last cipher block
    // becomes the next IV, so two non-final calls of 16 bytes give the same output as one of 32.
    if (AFinal)
        ACle.IvCourant = ACle.IvInitial;
    else if (taille != 0)
        std::memcpy(ACle.IvCourant.data(), pbData + taille - b, b);
    return Succes();
}

BOOL DechiffrerSymetrique(TCle& ACle, BOOL AFinal, BYTE* pbData, DWORD* pdwDataLen) {
    const size_t n = *pdwDataLen;
    const size_t b = ACle.TailleBloc;
    // Padding takes at least one byte, so a final message cannot be empty. A refused final call
    // still rewinds the IV, and the next message starts from the initial one.
    if (n % b != 0 || (AFinal && n == 0)) {
        if (AFinal) ACle.IvCourant = ACle.IvInitial;
        return Echec(NTE_BAD_DATA);
    }
    if (n == 0) return Succes();
    // Decryption overwrites the buffer, so the last cipher block, which is the next IV, must be
    // copied first.
    std::vector<uint8_t> dernier(pbData + n - b, pbData + n);
    if (!Cbc(ACle, false, pbData, n, pbData)) return Echec(kEchecInterne);
    if (!AFinal) {
        ACle.IvCourant = std::move(dernier);
        return Succes();
    }
    // The IV is rewound before the padding is examined, so a message refused for its padding also
    // ends the chain.
    ACle.IvCourant = ACle.IvInitial;
    // The last byte gives the padding count, and that many trailing bytes must all hold it. With
    // 32 bytes ending in twelve bytes of value 12, the plaintext is 20 bytes long; a count of 0 or
    // above the block size is refused.
    const uint8_t p = pbData[n - 1];
    bool valide = p >= 1 && p <= b;
    for (size_t i = 0; valide && i < p; ++i)
        valide = pbData[n - 1 - i] == p;
    if (!valide) return Echec(NTE_BAD_DATA);
    *pdwDataLen = static_cast<DWORD>(n - p);
    return Succes();
}

// Encryption, decryption, signature and verification contexts of an RSA key, PKCS #1 v1.5.
EVP_PKEY_CTX* ContexteRsa(EVP_PKEY* ACle) {
    // Null on failure. Callers test for it in their chain of steps and can still pass it to
    // EVP_PKEY_CTX_free, which accepts null.
    return EVP_PKEY_CTX_new_from_pkey(nullptr, ACle, nullptr);
}

BOOL ChiffrerRsa(TCle& ACle, BOOL AFinal, BYTE* pbData, DWORD* pdwDataLen, DWORD dwBufLen) {
    // RSA works here on one message per call, with nothing to chain, so a non-final call is
    // refused.
    if (!AFinal) return Echec(NTE_BAD_DATA);
    const size_t k = TailleRsa(ACle.Rsa);
    const size_t n = *pdwDataLen;
    if (pbData == nullptr) {
        *pdwDataLen = static_cast<DWORD>(k);
        return Succes();
    }
    // PKCS #1 v1.5 encryption padding takes at least 11 bytes: a 2048-bit key has k = 256 and
    // accepts up to 245 bytes.
    if (n > k - 11) return Echec(NTE_BAD_LEN);
    if (dwBufLen < k) {
        *pdwDataLen = static_cast<DWORD>(k);
        return Echec(ERROR_MORE_DATA);
    }
    EVP_PKEY_CTX* ctx = ContexteRsa(ACle.Rsa);
    // The result goes to a separate buffer, so the caller's plaintext is still whole if OpenSSL
    // fails.
    std::vector<uint8_t> sortie(k);
    size_t taille = k;
    const bool ok = ctx != nullptr && EVP_PKEY_encrypt_init(ctx) == 1 &&
                    EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
                    EVP_PKEY_encrypt(ctx, sortie.data(), &taille, pbData, n) == 1 && taille == k;
    EVP_PKEY_CTX_free(ctx);
    if (!ok) return Echec(kEchecInterne);
    Inverser(sortie.data(), k);
    std::memcpy(pbData, sortie.data(), k);
    *pdwDataLen = static_cast<DWORD>(k);
    return Succes();
}

BOOL DechiffrerRsa(TCle& ACle, BOOL AFinal, BYTE* pbData, DWORD* pdwDataLen) {
    if (!AFinal) return Echec(NTE_BAD_DATA);
    if (!ACle.Privee) return Echec(NTE_NO_KEY);
    const size_t k = TailleRsa(ACle.Rsa);
    // The ciphertext must have exactly the modulus size, with leading zero bytes kept.
    if (*pdwDataLen != k) return Echec(NTE_BAD_DATA);
    // The byte order is reversed on a copy, which leaves the caller's ciphertext untouched when
    // decryption fails.
    std::vector<uint8_t> entree(pbData, pbData + k);
    Inverser(entree.data(), k);
    std::vector<uint8_t> sortie(k);
    size_t taille = k;
    EVP_PKEY_CTX* ctx = ContexteRsa(ACle.Rsa);
    bool ok = ctx != nullptr && EVP_PKEY_decrypt_init(ctx) == 1 &&
              EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1;
    // Where OpenSSL would answer a bad padding with random bytes, ask for the plain failure.
    if (ok) (void)EVP_PKEY_CTX_ctrl_str(ctx, "rsa_pkcs1_implicit_rejection", "0");
    ok = ok && EVP_PKEY_decrypt(ctx, sortie.data(), &taille, entree.data(), k) == 1;
    EVP_PKEY_CTX_free(ctx);
    OPENSSL_cleanse(entree.data(), entree.size());
    if (!ok) {
        OPENSSL_cleanse(sortie.data(), sortie.size());
        return Echec(NTE_BAD_DATA);
    }
    // OpenSSL has set taille to the plaintext length, which is shorter than k, so it fits in the
    // buffer that held the ciphertext.
    std::memcpy(pbData, sortie.data(), taille);
    OPENSSL_cleanse(sortie.data(), sortie.size());
    *pdwDataLen = static_cast<DWORD>(taille);
    return Succes();
}

// The pointer is borrowed: callers hold the context data's lock until they have taken a reference
// of their own. Null means an unknown kind or an absent pair.
EVP_PKEY* PaireDe(TPaire& APaires, DWORD AGenre) {
    return AGenre == AT_KEYEXCHANGE ? APaires.Echange
           : AGenre == AT_SIGNATURE ? APaires.Signature
                                    : nullptr;
}

// Takes its own reference on ACle, given back by the TCle destructor; the caller keeps the one it
// had. Callers treat a zero handle as lack of memory.
HCRYPTKEY NouvelleCleRsa(EVP_PKEY* ACle, bool APrivee, ALG_ID AAlgo) {
    auto cle = std::make_shared<TCle>();
    EVP_PKEY_up_ref(ACle);
    cle->Rsa = ACle;
    cle->Privee = APrivee;
    cle->Algo = AAlgo;
    return Cles::Ajouter(std::move(cle));
}

} // namespace

BOOL CryptAcquireContextW(HCRYPTPROV* phProv, const Char* szContainer, const Char* szProvider,
                          DWORD dwProvType, DWORD dwFlags) {
    if (phProv == nullptr) return Echec(ERROR_INVALID_PARAMETER);
    *phProv = 0;
    if (dwProvType != PROV_RSA_AES) return Echec(NTE_BAD_PROV_TYPE);
    // A null provider name is accepted; a given one must match exactly.
    if (szProvider != nullptr && std::u16string_view(szProvider) != MS_ENH_RSA_AES_PROV_W)
        return Echec(NTE_BAD_PROV_TYPE);
    // Only verify-only contexts: this platform keeps no key containers.
    if (dwFlags != CRYPT_VERIFYCONTEXT || (szContainer != nullptr && *szContainer != 0))
        return Echec(NTE_BAD_FLAGS);
    *phProv = Contextes::Ajouter(std::make_shared<TContexte>());
    return *phProv != 0 ? Succes() : Echec(NTE_NO_MEMORY);
}

// Only the handle goes away. Hashes created from the context still hold its data, so they can go
// on to sign.
BOOL CryptReleaseContext(HCRYPTPROV hProv, DWORD dwFlags) {
    if (dwFlags != 0) return Echec(NTE_BAD_FLAGS);
    if (!Contextes::Retirer(hProv)) return Echec(NTE_BAD_UID);
    return Succes();
}

BOOL CryptSetProvParam(HCRYPTPROV hProv, DWORD dwParam, const BYTE* pbData, DWORD dwFlags) {
    const auto contexte = Contexte(hProv);
    if (!contexte) return Echec(NTE_BAD_UID);
    if (dwParam != PP_KEYSET_SEC_DESCR) return Echec(NTE_BAD_TYPE);
    if (pbData == nullptr) return Echec(ERROR_INVALID_PARAMETER);
    TDescripteurSddl descripteur;
    // The error left by LireDescripteur is passed on as it is. Reading and conversion both come
    // before the lock, so a descriptor that cannot be read leaves the stored text unchanged.
    if (!LireDescripteur(pbData, descripteur)) return Echec(GetLastError());
    String texte = EcrireSddl(descripteur, dwFlags);
    std::lock_guard verrou(contexte->Donnees->Verrou);
    contexte->Donnees->DescripteurSecurite = std::move(texte);
    return Succes();
}

BOOL CryptImportKey(HCRYPTPROV hProv, const BYTE* pbData, DWORD dwDataLen, HCRYPTKEY hPubKey,
                    DWORD dwFlags, HCRYPTKEY* phKey) {
    if (phKey == nullptr) return Echec(ERROR_INVALID_PARAMETER);
    *phKey = 0;
    if (!Contexte(hProv)) return Echec(NTE_BAD_UID);
    // CRYPT_EXPORTABLE is accepted but not recorded on the key.
    if ((dwFlags & ~CRYPT_EXPORTABLE) != 0) return Echec(NTE_BAD_FLAGS);
    // The blob is a header, a DWORD key length and the key bytes. This minimum also keeps the
    // subtraction in the later length check from wrapping below zero.
    if (pbData == nullptr || dwDataLen < sizeof(BLOBHEADER) + sizeof(DWORD))
        return Echec(NTE_BAD_DATA);
    BLOBHEADER entete;
    // Copied rather than cast, since the caller's bytes need not be aligned.
    std::memcpy(&entete, pbData, sizeof entete);
    // Plain-text symmetric blobs only; they are never wrapped by another key.
    if (entete.bType != PLAINTEXTKEYBLOB) return Echec(NTE_BAD_TYPE);
    if (entete.bVersion != CUR_BLOB_VERSION) return Echec(NTE_BAD_VER);
    if (hPubKey != 0) return Echec(NTE_BAD_KEY);
    if (!EstAlgoSymetrique(entete.aiKeyAlg)) return Echec(NTE_BAD_ALGID);
    DWORD taille = 0;
    std::memcpy(&taille, pbData + sizeof entete, sizeof taille);
    // The stated length must account for all the remaining bytes: an AES-256 blob has exactly 32
    // after the length field, and trailing bytes are refused.
    if (taille != dwDataLen - sizeof entete - sizeof taille) return Echec(NTE_BAD_DATA);
    // This also bounds the copy into Secret: a cipher is returned only for lengths of 16, 24 or 32
    // bytes.
    const EVP_CIPHER* chiffre = ChiffreCbc(entete.aiKeyAlg, taille);
    if (chiffre == nullptr) return Echec(NTE_BAD_DATA);
    auto cle = std::make_shared<TCle>();
    cle->Algo = entete.aiKeyAlg;
    cle->Chiffre = chiffre;
    std::memcpy(cle->Secret, pbData + sizeof entete + sizeof taille, taille);
    cle->TailleBloc = static_cast<size_t>(EVP_CIPHER_get_block_size(chiffre));
    cle->IvInitial.assign(cle->TailleBloc, 0);
    cle->IvCourant = cle->IvInitial;
    *phKey = Cles::Ajouter(std::move(cle));
    return *phKey != 0 ? Succes() : Echec(NTE_NO_MEMORY);
}

BOOL CryptImportPublicKeyInfo(HCRYPTPROV hCryptProv, DWORD, CERT_PUBLIC_KEY_INFO* pInfo,
                              HCRYPTKEY* phKey) {
    if (phKey == nullptr) return Echec(ERROR_INVALID_PARAMETER);
    *phKey = 0;
    if (!Contexte(hCryptProv)) return Echec(NTE_BAD_UID);
    if (pInfo == nullptr) return Echec(ERROR_INVALID_PARAMETER);
    // X509_PUBKEY_get returns a new reference. The key object takes another, so this one is freed
    // on the success path as well as on the refusal.
    EVP_PKEY* cle = X509_PUBKEY_get(pInfo);
    if (cle == nullptr) return Echec(CRYPT_E_ASN1_BADTAG);
    if (EVP_PKEY_get_base_id(cle) != EVP_PKEY_RSA) {
        EVP_PKEY_free(cle);
        return Echec(NTE_BAD_ALGID);
    }
    *phKey = NouvelleCleRsa(cle, false, CALG_RSA_KEYX);
    EVP_PKEY_free(cle);
    return *phKey != 0 ? Succes() : Echec(NTE_NO_MEMORY);
}

BOOL CryptGetUserKey(HCRYPTPROV hProv, DWORD dwKeySpec, HCRYPTKEY* phUserKey) {
    if (phUserKey == nullptr) return Echec(ERROR_INVALID_PARAMETER);
    *phUserKey = 0;
    const auto contexte = Contexte(hProv);
    if (!contexte) return Echec(NTE_BAD_UID);
    // Held until NouvelleCleRsa has taken its reference; otherwise AssocierPaireCles could free
    // the pair in between.
    std::lock_guard verrou(contexte->Donnees->Verrou);
    EVP_PKEY* paire = PaireDe(contexte->Donnees->Paires, dwKeySpec);
    if (paire == nullptr) return Echec(NTE_NO_KEY);
    *phUserKey =
        NouvelleCleRsa(paire, true, dwKeySpec == AT_SIGNATURE ? CALG_RSA_SIGN : CALG_RSA_KEYX);
    return *phUserKey != 0 ? Succes() : Echec(NTE_NO_MEMORY);
}

BOOL CryptSetKeyParam(HCRYPTKEY hKey, DWORD dwParam, const BYTE* pbData, DWORD dwFlags) {
    const auto cle = Cle(hKey);
    if (!cle) return Echec(ERROR_INVALID_HANDLE);
    if (dwFlags != 0) return Echec(NTE_BAD_FLAGS);
    if (pbData == nullptr) return Echec(ERROR_INVALID_PARAMETER);
    std::lock_guard verrou(cle->Verrou);
    // RSA keys have neither an IV nor a chaining mode to set.
    if (cle->Chiffre == nullptr) return Echec(NTE_BAD_TYPE);
    switch (dwParam) {
    // No length comes with the data, so pbData must point to a whole block: 16 bytes for AES, 8
    // for triple DES. Setting the IV also drops any chain in progress.
    case KP_IV:
        // The IV has the block length; it also becomes the one a final call returns to.
        cle->IvInitial.assign(pbData, pbData + cle->TailleBloc);
        cle->IvCourant = cle->IvInitial;
        return Succes();
    // CBC is the mode every symmetric key already uses, so asking for it succeeds without changing
    // anything.
    case KP_MODE: {
        DWORD mode = 0;
        std::memcpy(&mode, pbData, sizeof mode);
        if (mode != CRYPT_MODE_CBC) return Echec(NTE_BAD_DATA);
        return Succes();
    }
    default:
        return Echec(NTE_BAD_TYPE);
    }
}

// A call still running on the key holds a shared pointer to it, so the secret is wiped only when
// that call ends.
BOOL CryptDestroyKey(HCRYPTKEY hKey) {
    if (!Cles::Retirer(hKey)) return Echec(ERROR_INVALID_HANDLE);
    return Succes();
}

BOOL CryptEncrypt(HCRYPTKEY hKey, HCRYPTHASH hHash, BOOL Final, DWORD dwFlags, BYTE* pbData,
                  DWORD* pdwDataLen, DWORD dwBufLen) {
    const auto cle = Cle(hKey);
    if (!cle) return Echec(ERROR_INVALID_HANDLE);
    if (dwFlags != 0) return Echec(NTE_BAD_FLAGS);
    if (pdwDataLen == nullptr) return Echec(ERROR_INVALID_PARAMETER);
    // The hash must take the plaintext now, because encryption overwrites it in place. A size
    // query hashes nothing. The hash's lock is released before the key's is taken, so the two are
    // not held together.
    if (pbData != nullptr) {
        DWORD code = 0;
        if (!HacherClair(hHash, pbData, *pdwDataLen, code)) return Echec(code);
    }
    std::lock_guard verrou(cle->Verrou);
    if (cle->Chiffre != nullptr)
        return ChiffrerSymetrique(*cle, Final, pbData, pdwDataLen, dwBufLen);
    return ChiffrerRsa(*cle, Final, pbData, pdwDataLen, dwBufLen);
}

BOOL CryptDecrypt(HCRYPTKEY hKey, HCRYPTHASH hHash, BOOL Final, DWORD dwFlags, BYTE* pbData,
                  DWORD* pdwDataLen) {
    const auto cle = Cle(hKey);
    if (!cle) return Echec(ERROR_INVALID_HANDLE);
    if (dwFlags != 0) return Echec(NTE_BAD_FLAGS);
    if (pdwDataLen == nullptr || (pbData == nullptr && *pdwDataLen != 0))
        return Echec(ERROR_INVALID_PARAMETER);
    // The inner block releases the key before the hash is locked.
    BOOL ok;
    {
        std::lock_guard verrou(cle->Verrou);
        ok = cle->Chiffre != nullptr ? DechiffrerSymetrique(*cle, Final, pbData, pdwDataLen)
                                     : DechiffrerRsa(*cle, Final, pbData, pdwDataLen);
    }
    // The helper has already set the last error.
    if (!ok) return 0;
    DWORD code = 0;
    // By now *pdwDataLen excludes the padding, so the hash covers the same plaintext that was
    // given to CryptEncrypt.
    if (!HacherClair(hHash, pbData, *pdwDataLen, code)) return Echec(code);
    return Succes();
}

BOOL CryptCreateHash(HCRYPTPROV hProv, ALG_ID Algid, HCRYPTKEY hKey, DWORD dwFlags,
                     HCRYPTHASH* phHash) {
    if (phHash == nullptr) return Echec(ERROR_INVALID_PARAMETER);
    *phHash = 0;
    const auto contexte = Contexte(hProv);
    if (!contexte) return Echec(NTE_BAD_UID);
    if (dwFlags != 0) return Echec(NTE_BAD_FLAGS);
    const EVP_MD* md = Condensat(Algid);
    if (md == nullptr) return Echec(NTE_BAD_ALGID);
    // SHA-1 and SHA-256 take no key.
    if (hKey != 0) return Echec(NTE_BAD_KEY);
    auto hachage = std::make_shared<THachage>();
    hachage->Algo = Algid;
    hachage->Md = md;
    // Owned by the object from here on, so the early return below frees it through the destructor.
    hachage->Contexte = EVP_MD_CTX_new();
    if (hachage->Contexte == nullptr || EVP_DigestInit_ex2(hachage->Contexte, md, nullptr) != 1)
        return Echec(NTE_NO_MEMORY);
    // Shares the data, not the context object, so signing still works after CryptReleaseContext.
    hachage->DonneesContexte = contexte->Donnees;
    *phHash = Hachages::Ajouter(std::move(hachage));
    return *phHash != 0 ? Succes() : Echec(NTE_NO_MEMORY);
}

BOOL CryptHashData(HCRYPTHASH hHash, const BYTE* pbData, DWORD dwDataLen, DWORD dwFlags) {
    // Checked here because HacherClair takes a zero handle to mean that no hash is wanted and
    // would report success.
    if (!Hachage(hHash)) return Echec(ERROR_INVALID_HANDLE);
    if (dwFlags != 0) return Echec(NTE_BAD_FLAGS);
    if (pbData == nullptr && dwDataLen != 0) return Echec(ERROR_INVALID_PARAMETER);
    DWORD code = 0;
    if (!HacherClair(hHash, pbData, dwDataLen, code)) return Echec(code);
    return Succes();
}

BOOL CryptGetHashParam(HCRYPTHASH hHash, DWORD dwParam, BYTE* pbData, DWORD* pdwDataLen,
                       DWORD dwFlags) {
    const auto h = Hachage(hHash);
    if (!h) return Echec(ERROR_INVALID_HANDLE);
    if (dwFlags != 0) return Echec(NTE_BAD_FLAGS);
    if (pdwDataLen == nullptr) return Echec(ERROR_INVALID_PARAMETER);
    std::lock_guard verrou(h->Verrou);
    // Declared outside the switch because source may point to it until the final copy.
    DWORD valeur = 0;
    const BYTE* source = nullptr;
    DWORD taille = 0;
    switch (dwParam) {
    case HP_ALGID:
        valeur = h->Algo;
        source = reinterpret_cast<const BYTE*>(&valeur);
        taille = sizeof valeur;
        break;
    case HP_HASHSIZE:
        valeur = static_cast<DWORD>(EVP_MD_get_size(h->Md));
        source = reinterpret_cast<const BYTE*>(&valeur);
        taille = sizeof valeur;
        break;
    // A buffer that is too short does not close the hash: with SHA-256, a 20-byte buffer gets
    // ERROR_MORE_DATA and a length of 32, and more data can still be added.
    case HP_HASHVAL:
        taille = static_cast<DWORD>(EVP_MD_get_size(h->Md));
        // A size query leaves the hash open; reading the value closes it.
        if (pbData != nullptr && *pdwDataLen >= taille && !TerminerHachage(*h))
            return Echec(kEchecInterne);
        source = h->Valeur;
        break;
    default:
        return Echec(NTE_BAD_TYPE);
    }
    if (pbData == nullptr) {
        *pdwDataLen = taille;
        return Succes();
    }
    if (*pdwDataLen < taille) {
        *pdwDataLen = taille;
        return Echec(ERROR_MORE_DATA);
    }
    std::memcpy(pbData, source, taille);
    *pdwDataLen = taille;
    return Succes();
}

BOOL CryptDestroyHash(HCRYPTHASH hHash) {
    if (!Hachages::Retirer(hHash)) return Echec(ERROR_INVALID_HANDLE);
    return Succes();
}

BOOL CryptSignHashW(HCRYPTHASH hHash, DWORD dwKeySpec, const Char*, DWORD dwFlags,
                    BYTE* pbSignature, DWORD* pdwSigLen) {
    const auto h = Hachage(hHash);
    if (!h) return Echec(ERROR_INVALID_HANDLE);
    if (dwFlags != 0) return Echec(NTE_BAD_FLAGS);
    if (pdwSigLen == nullptr) return Echec(ERROR_INVALID_PARAMETER);
    EVP_PKEY* paire = nullptr;
    {
        // The reference taken under the lock keeps the pair alive if AssocierPaireCles replaces it
        // while the signature is being made.
        std::lock_guard verrou(h->DonneesContexte->Verrou);
        paire = PaireDe(h->DonneesContexte->Paires, dwKeySpec);
        if (paire != nullptr) EVP_PKEY_up_ref(paire);
    }
    if (paire == nullptr) return Echec(NTE_NO_KEY);
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> garde(paire, &EVP_PKEY_free);
    const size_t k = TailleRsa(paire);
    // A size query or a short buffer returns before the hash is finalised, so it can still receive
    // data.
    if (pbSignature == nullptr) {
        *pdwSigLen = static_cast<DWORD>(k);
        return Succes();
    }
    if (*pdwSigLen < k) {
        *pdwSigLen = static_cast<DWORD>(k);
        return Echec(ERROR_MORE_DATA);
    }
    std::lock_guard verrou(h->Verrou);
    // Signing closes the hash: a later CryptHashData gets NTE_BAD_HASH_STATE, while a second
    // signature reuses the stored digest.
    if (!TerminerHachage(*h)) return Echec(kEchecInterne);
    EVP_PKEY_CTX* ctx = ContexteRsa(paire);
    size_t taille = k;
    const bool ok = ctx != nullptr && EVP_PKEY_sign_init(ctx) == 1 &&
                    EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
                    EVP_PKEY_CTX_set_signature_md(ctx, h->Md) == 1 &&
                    EVP_PKEY_sign(ctx, pbSignature, &taille, h->Valeur, h->TailleValeur) == 1;
    EVP_PKEY_CTX_free(ctx);
    if (!ok) return Echec(kEchecInterne);
    // OpenSSL writes the signature most significant byte first, so it is turned round in the
    // caller's buffer.
    Inverser(pbSignature, taille);
    *pdwSigLen = static_cast<DWORD>(taille);
    return Succes();
}

BOOL CryptVerifySignatureW(HCRYPTHASH hHash, const BYTE* pbSignature, DWORD dwSigLen,
                           HCRYPTKEY hPubKey, const Char*, DWORD dwFlags) {
    const auto h = Hachage(hHash);
    if (!h) return Echec(ERROR_INVALID_HANDLE);
    const auto cle = Cle(hPubKey);
    if (!cle) return Echec(ERROR_INVALID_HANDLE);
    if (dwFlags != 0) return Echec(NTE_BAD_FLAGS);
    // Rsa is set when the key object is created and not changed afterwards, so it is read without
    // the key's lock.
    if (cle->Rsa == nullptr) return Echec(NTE_BAD_KEY);
    if (pbSignature == nullptr && dwSigLen != 0) return Echec(ERROR_INVALID_PARAMETER);
    // The caller's bytes are const, so the reversal into OpenSSL's order is done on a copy.
    std::vector<uint8_t> signature(pbSignature, pbSignature + dwSigLen);
    Inverser(signature.data(), signature.size());
    std::lock_guard verrou(h->Verrou);
    if (!TerminerHachage(*h)) return Echec(kEchecInterne);
    EVP_PKEY_CTX* ctx = ContexteRsa(cle->Rsa);
    // Preparation is kept apart from the check itself so that an internal failure is not reported
    // as a bad signature.
    const bool pret = ctx != nullptr && EVP_PKEY_verify_init(ctx) == 1 &&
                      EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
                      EVP_PKEY_CTX_set_signature_md(ctx, h->Md) == 1;
    const bool valide = pret && EVP_PKEY_verify(ctx, signature.data(), signature.size(), h->Valeur,
                                                h->TailleValeur) == 1;
    EVP_PKEY_CTX_free(ctx);
    if (!pret) return Echec(kEchecInterne);
    if (!valide) return Echec(NTE_BAD_SIGNATURE);
    return Succes();
}

bool AssocierPaireCles(HCRYPTPROV hProv, evp_pkey_st* ACle, DWORD AKeySpec) {
    const auto contexte = Contexte(hProv);
    if (!contexte) {
        SetLastError(NTE_BAD_UID);
        return false;
    }
    if (ACle == nullptr || (AKeySpec != AT_KEYEXCHANGE && AKeySpec != AT_SIGNATURE)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (EVP_PKEY_get_base_id(ACle) != EVP_PKEY_RSA) {
        SetLastError(NTE_BAD_ALGID);
        return false;
    }
    // The new reference is taken before the old one is freed, so attaching the same key again
    // cannot destroy it. The caller keeps its own reference.
    EVP_PKEY_up_ref(ACle);
    std::lock_guard verrou(contexte->Donnees->Verrou);
    EVP_PKEY*& place = AKeySpec == AT_KEYEXCHANGE ? contexte->Donnees->Paires.Echange
                                                  : contexte->Donnees->Paires.Signature;
    // Key handles already obtained from CryptGetUserKey hold their own references and go on using
    // the former pair.
    EVP_PKEY_free(place);
    place = ACle;
    return true;
}

bool DescripteurSecuriteDuContexte(HCRYPTPROV hProv, String& ADescripteur) {
    const auto contexte = Contexte(hProv);
    if (!contexte) {
        SetLastError(NTE_BAD_UID);
        return false;
    }
    std::lock_guard verrou(contexte->Donnees->Verrou);
    // Empty until CryptSetProvParam has stored a descriptor.
    ADescripteur = contexte->Donnees->DescripteurSecurite;
    return true;
}

// Counts context handles, so a released context no longer counts even if a hash still holds its
// data.
size_t NombreContextesCryptoOuverts() {
    return Contextes::Nombre();
}

} // namespace plateforme
