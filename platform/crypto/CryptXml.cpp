/*
 * Hashes the canonical SignedInfo bytes held by a signature handle, signs the digest with an
 * NCrypt RSA key and keeps the result on the same handle. CreerSignatureXml must come first, then
 * CryptXmlSign, after which the two getters return copies until LibererSignatureXml ends the
 * handle. The handle table hands out shared objects, so a call in progress keeps its own alive.
 */
#include "platform/crypto/CryptXml.h"

#include "platform/crypto/NCrypt.h"
#include "platform/rtl/TableHandles.h"

#include <openssl/evp.h>

#include <memory>
#include <string_view>

namespace plateforme {

namespace {

// Valeur and Certificats stay empty until a signing succeeds, and a later success replaces both.
struct TSignatureXml {
    std::string SignedInfo;
    std::vector<BYTE> Valeur;
    std::vector<std::vector<BYTE>> Certificats;
};

// A stale or foreign handle is refused without being read.
using Signatures = THandlesDe<TSignatureXml, GenreHandle::SignatureXml, HCRYPTXML>;

} // namespace

HRESULT_XML CryptXmlSign(HCRYPTXML hSignature, uintptr_t hKey, DWORD dwKeySpec, DWORD,
                         DWORD dwKeyInfoSpec, const void* pvKeyInfoSpec,
                         const CRYPT_XML_ALGORITHM* pSignatureMethod, const CRYPT_XML_ALGORITHM*) {
    const std::shared_ptr<TSignatureXml> s = Signatures::Trouver(hSignature);
    if (!s) return CRYPT_XML_E_INVALID_HANDLE;
    if (dwKeySpec != CERT_NCRYPT_KEY_SPEC || pSignatureMethod == nullptr ||
        pSignatureMethod->wszAlgorithm == nullptr)
        return E_INVALIDARG_XML;
    const std::u16string_view methode(pSignatureMethod->wszAlgorithm);
    // The chosen name serves twice, for the digest computed here and for the padding information
    // given to NCrypt, so the two cannot disagree.
    const Char* hachage = methode == wszURI_XMLNS_DIGSIG_RSA_SHA1     ? BCRYPT_SHA1_ALGORITHM
                          : methode == wszURI_XMLNS_DIGSIG_RSA_SHA256 ? BCRYPT_SHA256_ALGORITHM
                                                                      : nullptr;
    if (hachage == nullptr) return CRYPT_XML_E_ALGORITHM;
    unsigned char condensat[EVP_MAX_MD_SIZE];
    unsigned int taille = 0;
    if (EVP_Digest(s->SignedInfo.data(), s->SignedInfo.size(), condensat, &taille,
                   CondensatParNom(hachage), nullptr) != 1)
        return CRYPT_XML_E_SIGNER;
    BCRYPT_PKCS1_PADDING_INFO info{hachage};
    DWORD tailleSignature = 0;
    // This first call has no output buffer and asks only for the size, for example 256 bytes with
    // a 2048-bit key.
    if (NCryptSignHash(hKey, &info, condensat, taille, nullptr, 0, &tailleSignature,
                       NCRYPT_PAD_PKCS1_FLAG) != 0)
        return CRYPT_XML_E_SIGNER;
    std::vector<BYTE> valeur(tailleSignature);
    if (NCryptSignHash(hKey, &info, condensat, taille, valeur.data(), tailleSignature,
                       &tailleSignature, NCRYPT_PAD_PKCS1_FLAG) != 0)
        return CRYPT_XML_E_SIGNER;
    valeur.resize(tailleSignature);
    // The handle changes only once both NCrypt calls have succeeded, so a failed attempt leaves an
    // earlier signature and its certificates in place.
    s->Valeur = std::move(valeur);
    s->Certificats.clear();
    if (dwKeyInfoSpec == CRYPT_XML_KEYINFO_SPEC_PARAM && pvKeyInfoSpec != nullptr) {
        const auto* param = static_cast<const CRYPT_XML_KEYINFO_PARAM*>(pvKeyInfoSpec);
        // The certificate bytes are copied, so the caller may free its array after the call.
        for (ULONG_XML i = 0; i < param->cCertificate; ++i)
            s->Certificats.emplace_back(param->rgCertificate[i].pbData,
                                        param->rgCertificate[i].pbData +
                                            param->rgCertificate[i].cbData);
    }
    return 0;
}

HCRYPTXML CreerSignatureXml(const std::string& ASignedInfoCanonique) {
    auto s = std::make_shared<TSignatureXml>();
    s->SignedInfo = ASignedInfoCanonique;
    return Signatures::Ajouter(std::move(s));
}

std::vector<BYTE> ValeurSignatureXml(HCRYPTXML hSignature) {
    const std::shared_ptr<TSignatureXml> s = Signatures::Trouver(hSignature);
    // An unknown handle and one not yet signed both give an empty value.
    return s ? s->Valeur : std::vector<BYTE>();
}

std::vector<std::vector<BYTE>> CertificatsSignatureXml(HCRYPTXML hSignature) {
    const std::shared_ptr<TSignatureXml> s = Signatures::Trouver(hSignature);
    return s ? s->Certificats : std::vector<std::vector<BYTE>>();
}

void LibererSignatureXml(HCRYPTXML hSignature) {
    Signatures::Retirer(hSignature);
}

} // namespace plateforme
