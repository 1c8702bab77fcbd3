/*
 * Signs digests, decrypts data and sets access rights through handles that stand for OpenSSL keys.
 * A shared handle table owns one entry per handle; a key enters it through CleNCryptDepuisEvp and
 * leaves through NCryptFreeObject. Signing and decryption look the handle up, hold a key reference
 * of their own while OpenSSL works, then release it. Results go back in the caller's buffer with
 * the length in *pcbResult, and OpenSSL failures become NTE_ status codes.
 */
#include "platform/crypto/NCrypt.h"

#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/TableHandles.h"
#include "platform/system/InfosFichier.h"
#include "platform/system/Sddl.h"

#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <cstring>
#include <memory>
#include <vector>

namespace plateforme {

namespace {

// A table entry: it owns one reference on the key, so the creator keeps and frees its own. Copying
// is deleted because two destructors would release that single reference twice.
struct TCleNCrypt {
    TCleNCrypt(EVP_PKEY* ACle, const String& AFichier) : Cle(ACle), Fichier(AFichier) {
        EVP_PKEY_up_ref(ACle);
    }
    ~TCleNCrypt() { EVP_PKEY_free(Cle); }
    TCleNCrypt(const TCleNCrypt&) = delete;
    TCleNCrypt& operator=(const TCleNCrypt&) = delete;
    EVP_PKEY* Cle;
    // Empty for a key with no file; setting its rights then succeeds without doing anything.
    String Fichier;
};

using ClesNCrypt = THandlesDe<TCleNCrypt, GenreHandle::CleNCrypt, NCRYPT_HANDLE>;

// The key of a live handle, with one more reference (freed by the caller); its file too.
EVP_PKEY* Prendre(NCRYPT_HANDLE AHandle, String* AFichier = nullptr) {
    const std::shared_ptr<TCleNCrypt> cle = ClesNCrypt::Trouver(AHandle);
    if (!cle) return nullptr;
    if (AFichier != nullptr) *AFichier = cle->Fichier;
    // Taken while the shared_ptr still holds the entry, so the key outlives this function even if
    // the handle is removed meanwhile.
    EVP_PKEY_up_ref(cle->Cle);
    return cle->Cle;
}

// Empties OpenSSL's per-thread error queue, so that a later call does not find this failure's
// errors there.
SECURITY_STATUS Echec(SECURITY_STATUS AStatut) {
    ERR_clear_error();
    return AStatut;
}

// The ECDSA DER signature as r | s, each on the curve's byte size.
bool VersRS(const std::vector<uint8_t>& ADer, int ATailleCoord, std::vector<uint8_t>& ARS) {
    const uint8_t* p = ADer.data();
    ECDSA_SIG* sig = d2i_ECDSA_SIG(nullptr, &p, static_cast<long>(ADer.size()));
    if (sig == nullptr) return false;
    ARS.assign(static_cast<size_t>(ATailleCoord) * 2, 0);
    // BN_bn2binpad pads with leading zeros and fails if the number does not fit. On a 256-bit
    // curve, r fills bytes 0 to 31 and s bytes 32 to 63; an r of 31 bytes gets one zero in front.
    const bool ok = BN_bn2binpad(ECDSA_SIG_get0_r(sig), ARS.data(), ATailleCoord) == ATailleCoord &&
                    BN_bn2binpad(ECDSA_SIG_get0_s(sig), ARS.data() + ATailleCoord, ATailleCoord) ==
                        ATailleCoord;
    ECDSA_SIG_free(sig);
    return ok;
}

// Signs a digest already computed by the caller. RSA gives OpenSSL's output as it is; another key
// type is taken as EC, its DER output going through VersRS, and the padding arguments are then
// ignored.
SECURITY_STATUS Signer(EVP_PKEY* ACle, void* pPaddingInfo, BYTE* pbHashValue, DWORD cbHashValue,
                       std::vector<uint8_t>& ASignature, DWORD dwFlags) {
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_pkey(nullptr, ACle, nullptr);
    if (ctx == nullptr || EVP_PKEY_sign_init(ctx) != 1) {
        EVP_PKEY_CTX_free(ctx);
        return Echec(NTE_FAIL);
    }
    const bool rsa = EVP_PKEY_is_a(ACle, "RSA");
    bool pret = true;
    if (rsa) {
        const auto* info = static_cast<const BCRYPT_PKCS1_PADDING_INFO*>(pPaddingInfo);
        const evp_md_st* md = info != nullptr ? CondensatParNom(info->pszAlgId) : nullptr;
        // RSA needs the PKCS#1 flag. Without padding info no digest is named and the bytes are
        // padded as they are; with it, the algorithm name must be known.
        if ((dwFlags & NCRYPT_PAD_PKCS1_FLAG) == 0 || (info != nullptr && md == nullptr)) {
            EVP_PKEY_CTX_free(ctx);
            return NTE_INVALID_PARAMETER;
        }
        pret = EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
               (md == nullptr || EVP_PKEY_CTX_set_signature_md(ctx, md) == 1);
    }
    size_t taille = 0;
    // The first call only gives an upper bound. The second sets the real length, often shorter for
    // DER, hence the resize below.
    pret = pret && EVP_PKEY_sign(ctx, nullptr, &taille, pbHashValue, cbHashValue) == 1;
    std::vector<uint8_t> brute(taille);
    pret = pret && EVP_PKEY_sign(ctx, brute.data(), &taille, pbHashValue, cbHashValue) == 1;
    EVP_PKEY_CTX_free(ctx);
    if (!pret) return Echec(NTE_FAIL);
    brute.resize(taille);
    if (rsa) {
        ASignature = std::move(brute);
        return 0;
    }
    // Bits are rounded up to whole bytes: 521 bits give 66, so a signature of 132 bytes.
    if (!VersRS(brute, (EVP_PKEY_get_bits(ACle) + 7) / 8, ASignature)) return Echec(NTE_FAIL);
    return 0;
}

} // namespace

SECURITY_STATUS NCryptSignHash(NCRYPT_KEY_HANDLE hKey, void* pPaddingInfo, BYTE* pbHashValue,
                               DWORD cbHashValue, BYTE* pbSignature, DWORD cbSignature,
                               DWORD* pcbResult, DWORD dwFlags) {
    if (pbHashValue == nullptr || cbHashValue == 0 || pcbResult == nullptr)
        return NTE_INVALID_PARAMETER;
    EVP_PKEY* cle = Prendre(hKey);
    if (cle == nullptr) return NTE_INVALID_HANDLE;
    SECURITY_STATUS statut = 0;
    if (pbSignature == nullptr) {
        // The size without signing: the modulus for RSA, twice the coordinate for EC.
        *pcbResult = EVP_PKEY_is_a(cle, "RSA")
                         ? static_cast<DWORD>(EVP_PKEY_get_size(cle))
                         : static_cast<DWORD>((EVP_PKEY_get_bits(cle) + 7) / 8 * 2);
    } else {
        std::vector<uint8_t> signature;
        statut = Signer(cle, pPaddingInfo, pbHashValue, cbHashValue, signature, dwFlags);
        if (statut == 0) {
            *pcbResult = static_cast<DWORD>(signature.size());
            // *pcbResult is already set, so a caller whose buffer is too small learns the size
            // needed.
            if (cbSignature < signature.size())
                statut = NTE_BUFFER_TOO_SMALL;
            else
                std::memcpy(pbSignature, signature.data(), signature.size());
        }
    }
    EVP_PKEY_free(cle);
    return statut;
}

SECURITY_STATUS NCryptDecrypt(NCRYPT_KEY_HANDLE hKey, BYTE* pbInput, DWORD cbInput,
                              void* pPaddingInfo, BYTE* pbOutput, DWORD cbOutput, DWORD* pcbResult,
                              DWORD dwFlags) {
    if (pbInput == nullptr || pcbResult == nullptr) return NTE_INVALID_PARAMETER;
    EVP_PKEY* cle = Prendre(hKey);
    if (cle == nullptr) return NTE_INVALID_HANDLE;
    const evp_md_st* oaep = nullptr;
    const auto* infoOaep = static_cast<const BCRYPT_OAEP_PADDING_INFO*>(pPaddingInfo);
    SECURITY_STATUS statut = 0;
    if (!EVP_PKEY_is_a(cle, "RSA")) {
        statut = NTE_NOT_SUPPORTED;
    } else if ((dwFlags & NCRYPT_PAD_OAEP_FLAG) != 0) {
        // OAEP wins if both padding flags are set, and it requires a known digest name. PKCS#1
        // needs no padding info.
        oaep = infoOaep != nullptr ? CondensatParNom(infoOaep->pszAlgId) : nullptr;
        if (oaep == nullptr) statut = NTE_INVALID_PARAMETER;
    } else if ((dwFlags & NCRYPT_PAD_PKCS1_FLAG) == 0) {
        statut = NTE_INVALID_PARAMETER;
    }
    EVP_PKEY_CTX* ctx = statut == 0 ? EVP_PKEY_CTX_new_from_pkey(nullptr, cle, nullptr) : nullptr;
    if (statut == 0) {
        bool pret = ctx != nullptr && EVP_PKEY_decrypt_init(ctx) == 1;
        if (pret && oaep != nullptr) {
            // The one digest named by the caller serves for both the label hash and the MGF1 mask.
            pret = EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_OAEP_PADDING) == 1 &&
                   EVP_PKEY_CTX_set_rsa_oaep_md(ctx, oaep) == 1 &&
                   EVP_PKEY_CTX_set_rsa_mgf1_md(ctx, oaep) == 1;
            if (pret && infoOaep->cbLabel != 0) {
                // The set0 call takes ownership of the label on success, so it is given an
                // OpenSSL-allocated copy and not the caller's buffer.
                auto* label = static_cast<unsigned char*>(
                    OPENSSL_memdup(infoOaep->pbLabel, infoOaep->cbLabel));
                pret = label != nullptr &&
                       EVP_PKEY_CTX_set0_rsa_oaep_label(ctx, label,
                                                        static_cast<int>(infoOaep->cbLabel)) == 1;
            }
        } else if (pret) {
            pret = EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1;
        }
        size_t taille = 0;
        pret = pret && EVP_PKEY_decrypt(ctx, nullptr, &taille, pbInput, cbInput) == 1;
        std::vector<uint8_t> clair(taille);
        // Decryption runs even when pbOutput is null, so the size reported is the exact plaintext
        // length. With a 2048-bit key and a 32-byte message, taille goes from 256 to 32.
        pret = pret && EVP_PKEY_decrypt(ctx, clair.data(), &taille, pbInput, cbInput) == 1;
        if (!pret) {
            statut = Echec(NTE_FAIL);
        } else {
            *pcbResult = static_cast<DWORD>(taille);
            if (pbOutput != nullptr && cbOutput < taille)
                statut = NTE_BUFFER_TOO_SMALL;
            else if (pbOutput != nullptr)
                std::memcpy(pbOutput, clair.data(), taille);
        }
        // Wipes the plaintext before the vector releases its memory, whether or not decryption
        // succeeded.
        OPENSSL_cleanse(clair.data(), clair.size());
    }
    EVP_PKEY_CTX_free(ctx);
    EVP_PKEY_free(cle);
    return statut;
}

SECURITY_STATUS NCryptSetProperty(NCRYPT_HANDLE hObject, const Char* pszProperty, BYTE* pbInput,
                                  DWORD cbInput, DWORD dwFlags) {
    if (pszProperty == nullptr || (pbInput == nullptr && cbInput != 0))
        return NTE_INVALID_PARAMETER;
    String fichier;
    EVP_PKEY* cle = Prendre(hObject, &fichier);
    if (cle == nullptr) return NTE_INVALID_HANDLE;
    // Only the file name is needed from here on, so the reference is returned at once.
    EVP_PKEY_free(cle);
    if (std::u16string_view(pszProperty) != NCRYPT_SECURITY_DESCR_PROPERTY)
        return NTE_NOT_SUPPORTED;
    TDescripteurSddl descripteur;
    if ((dwFlags & DACL_SECURITY_INFORMATION) == 0 ||
        !LireDescripteur(pbInput, cbInput, descripteur))
        return NTE_INVALID_PARAMETER;
    if (fichier.empty()) return 0;
    // The descriptor is reduced to a file mode. On failure the low 16 bits of the last error go
    // into the status: error 5 gives 0x80070005.
    if (!FixerDroitsFichier(fichier, ModeDepuisDescripteur(descripteur)))
        return kStatut(0x80070000u | (GetLastError() & 0xFFFF));
    return 0;
}

// Drops the table's hold on the entry; a call already under way keeps the key through its own
// reference.
SECURITY_STATUS NCryptFreeObject(NCRYPT_HANDLE hObject) {
    return ClesNCrypt::Retirer(hObject) ? 0 : NTE_INVALID_HANDLE;
}

// A null key gives handle 0. Otherwise the entry adds its own reference, and the caller still has
// to free ACle.
NCRYPT_KEY_HANDLE CleNCryptDepuisEvp(evp_pkey_st* ACle, const String& AFichier) {
    if (ACle == nullptr) return 0;
    return ClesNCrypt::Ajouter(std::make_shared<TCleNCrypt>(ACle, AFichier));
}

// Unlike Prendre, adds no reference: the caller must not free the result, nor use it after the
// handle is freed unless it holds its own reference.
evp_pkey_st* EvpDeCleNCrypt(NCRYPT_KEY_HANDLE hKey) {
    const std::shared_ptr<TCleNCrypt> cle = ClesNCrypt::Trouver(hKey);
    return cle ? cle->Cle : nullptr;
}

} // namespace plateforme
