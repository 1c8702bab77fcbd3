#pragma once
// The least of the platform's XML signatures a later XML-signature subsystem builds on: a
// handle holding the canonical SignedInfo bytes to sign, which CryptXmlSign signs (RSA-SHA1 or
// RSA-SHA256 with an NCrypt key) and which then holds the signature value and the key
// information's certificates. Parsing, references and canonicalisation are not done here.

#include "platform/crypto/Certificats.h"

#include <string>
#include <vector>

namespace plateforme {

using HCRYPTXML = void*;
using HRESULT_XML = int32_t;
using ULONG_XML = uint32_t;

struct CRYPT_XML_BLOB {
    DWORD dwCharset;
    DWORD cbData;
    BYTE* pbData;
};
struct CRYPT_XML_ALGORITHM {
    DWORD cbSize;
    const Char* wszAlgorithm;
    CRYPT_XML_BLOB Encoded;
};
inline constexpr const Char* wszURI_XMLNS_DIGSIG_RSA_SHA1 =
    u"http://www.w3.org/2000/09/xmldsig#rsa-sha1";
inline constexpr const Char* wszURI_XMLNS_DIGSIG_RSA_SHA256 =
    u"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256";

using CERT_BLOB = CRYPT_DATA_BLOB;
struct CRYPT_XML_KEYINFO_PARAM {
    const Char* wszId;
    const Char* wszKeyName;
    CERT_BLOB SKI;
    const Char* wszSubjectName;
    ULONG_XML cCertificate;
    CERT_BLOB* rgCertificate;
    ULONG_XML cCRL;
    CERT_BLOB* rgCRL;
};
constexpr DWORD CRYPT_XML_KEYINFO_SPEC_NONE = 0;
constexpr DWORD CRYPT_XML_KEYINFO_SPEC_ENCODED = 1;
constexpr DWORD CRYPT_XML_KEYINFO_SPEC_PARAM = 2;

constexpr HRESULT_XML CRYPT_XML_E_INVALID_HANDLE = static_cast<HRESULT_XML>(0x80092069u);
constexpr HRESULT_XML CRYPT_XML_E_ALGORITHM = static_cast<HRESULT_XML>(0x8009206Bu);
constexpr HRESULT_XML CRYPT_XML_E_SIGNER = static_cast<HRESULT_XML>(0x80092075u);
constexpr HRESULT_XML E_INVALIDARG_XML = static_cast<HRESULT_XML>(0x80070057u);

// Signs the handle's SignedInfo with the NCrypt key (dwKeySpec CERT_NCRYPT_KEY_SPEC); the
// digest method names the hash the signature method implies and may be null.
HRESULT_XML CryptXmlSign(HCRYPTXML hSignature, uintptr_t hKey, DWORD dwKeySpec, DWORD dwFlags,
                         DWORD dwKeyInfoSpec, const void* pvKeyInfoSpec,
                         const CRYPT_XML_ALGORITHM* pSignatureMethod,
                         const CRYPT_XML_ALGORITHM* pDigestMethod);

// Platform layer: a signature handle over the canonical SignedInfo bytes; its results.
HCRYPTXML CreerSignatureXml(const std::string& ASignedInfoCanonique);
std::vector<BYTE> ValeurSignatureXml(HCRYPTXML hSignature);
std::vector<std::vector<BYTE>> CertificatsSignatureXml(HCRYPTXML hSignature);
void LibererSignatureXml(HCRYPTXML hSignature);

} // namespace plateforme
