#pragma once
// The platform's certificate functions over OpenSSL X.509: certificate contexts (reference
// counted, each holding its DER bytes, the parsed certificate, its properties and, when known,
// its private key), names, extensions, and stores kept as folders under the machine root.

#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <string>

struct x509_st;
struct evp_pkey_st;
struct X509_pubkey_st;

namespace plateforme {

using DWORD = uint32_t;
using BOOL = int;
using BYTE = uint8_t;
using LPCSTR = const char*;
using HCERTSTORE = void*;

constexpr DWORD X509_ASN_ENCODING = 0x00000001;
constexpr DWORD PKCS_7_ASN_ENCODING = 0x00010000;

// Error codes of the certificate functions (last error).
constexpr DWORD CRYPT_E_NOT_FOUND = 0x80092004;
constexpr DWORD CRYPT_E_ASN1_BADTAG = 0x8009310B;
constexpr DWORD NTE_BAD_KEYSET = 0x80090016;

struct CERT_CONTEXT {
    DWORD dwCertEncodingType;
    BYTE* pbCertEncoded;
    DWORD cbCertEncoded;
    void* pCertInfo; // the platform's parsed form; read it through the functions below
    HCERTSTORE hCertStore;
};
using PCCERT_CONTEXT = const CERT_CONTEXT*;

// A new context over a copy of the DER bytes; null with the last error set when they do not
// parse.
PCCERT_CONTEXT CertCreateCertificateContext(DWORD dwCertEncodingType, const BYTE* pbCertEncoded,
                                            DWORD cbCertEncoded);
// The same context with one more reference.
PCCERT_CONTEXT CertDuplicateCertificateContext(PCCERT_CONTEXT pCertContext);
// Drops one reference (null accepted); the last one frees the context.
BOOL CertFreeCertificateContext(PCCERT_CONTEXT pCertContext);

// Names: CERT_SIMPLE_NAME_STR, CERT_OID_NAME_STR, CERT_X500_NAME_STR, and the reverse flag.
constexpr DWORD CERT_SIMPLE_NAME_STR = 1;
constexpr DWORD CERT_OID_NAME_STR = 2;
constexpr DWORD CERT_X500_NAME_STR = 3;
constexpr DWORD CERT_NAME_STR_REVERSE_FLAG = 0x02000000;

// Text to encoded name (DER); a null output gives the size in *pcbEncoded.
BOOL CertStrToNameW(DWORD dwCertEncodingType, const Char* pszX500, DWORD dwStrType,
                    void* pvReserved, BYTE* pbEncoded, DWORD* pcbEncoded, const Char** ppszError);

// Allocation of the decoded block (CRYPT_DECODE_ALLOC_FLAG); without it, malloc and free.
struct CRYPT_DECODE_PARA {
    DWORD cbSize;
    void* (*pfnAlloc)(size_t cbSize);
    void (*pfnFree)(void* pv);
};
constexpr DWORD CRYPT_DECODE_NOCOPY_FLAG = 0x1;
constexpr DWORD CRYPT_DECODE_ALLOC_FLAG = 0x8000;

// Decodes an extension value whose structure is named by its OID (see the decoded structures
// with the extension functions). With CRYPT_DECODE_ALLOC_FLAG *pvStructInfo receives a block
// from the decode parameters' allocator.
BOOL CryptDecodeObjectEx(DWORD dwCertEncodingType, LPCSTR lpszStructType, const BYTE* pbEncoded,
                         DWORD cbEncoded, DWORD dwFlags, CRYPT_DECODE_PARA* pDecodePara,
                         void* pvStructInfo, DWORD* pcbStructInfo);

// Platform-layer access (no Windows counterpart): the parsed certificate and the private key
// of a context, borrowed (null when it has none).
x509_st* X509DuContexte(PCCERT_CONTEXT pCertContext);
// The subject public key of a certificate (the platform's public-key information).
using CERT_PUBLIC_KEY_INFO = X509_pubkey_st;
CERT_PUBLIC_KEY_INFO* InfoClePubliqueDuContexte(PCCERT_CONTEXT pCertContext);
evp_pkey_st* ClePriveeDuContexte(PCCERT_CONTEXT pCertContext);
// Gives the context its private key (one more reference taken on the key); false when the key
// does not match the certificate's public key.
bool AssocierClePrivee(PCCERT_CONTEXT pCertContext, evp_pkey_st* ACle);
// PEM forms, as the stores keep them; null or false with the last error set on failure.
PCCERT_CONTEXT ContexteDepuisPem(const std::string& APem);
bool AssocierClePriveePem(PCCERT_CONTEXT pCertContext, const std::string& APem);
// The certificate of a PKCS#12 file that holds its private key, with that key; null with the
// last error set: ERROR_INVALID_PASSWORD when the password does not open the file,
// CRYPT_E_ASN1_BADTAG when the bytes are no PKCS#12, NTE_BAD_KEYSET without a certificate and
// its key. The password is UTF-8; the caller wipes it.
PCCERT_CONTEXT ContexteDepuisPkcs12(const std::string& AOctets, const std::string& AMotDePasse);

using LPSTR = char*;
using HCRYPTPROV_OR_NCRYPT_KEY_HANDLE = uintptr_t;

struct CRYPT_DATA_BLOB {
    DWORD cbData;
    BYTE* pbData;
};
using CRYPT_INTEGER_BLOB = CRYPT_DATA_BLOB;
using CRYPT_HASH_BLOB = CRYPT_DATA_BLOB;
using CERT_NAME_BLOB = CRYPT_DATA_BLOB;
using CRYPT_OBJID_BLOB = CRYPT_DATA_BLOB;

// Context properties: thumbprints computed on the DER bytes, the friendly name (UTF-16 with
// its null). A null output gives the size; CRYPT_E_NOT_FOUND when the property is absent.
constexpr DWORD CERT_SHA1_HASH_PROP_ID = 3;
constexpr DWORD CERT_MD5_HASH_PROP_ID = 4;
constexpr DWORD CERT_FRIENDLY_NAME_PROP_ID = 11;
constexpr DWORD CERT_SHA256_HASH_PROP_ID = 107;
BOOL CertGetCertificateContextProperty(PCCERT_CONTEXT pCertContext, DWORD dwPropId, void* pvData,
                                       DWORD* pcbData);
// pvData: a CRYPT_DATA_BLOB (null removes the property). The friendly name of a context of a
// store is kept by the store.
BOOL CertSetCertificateContextProperty(PCCERT_CONTEXT pCertContext, DWORD dwPropId, DWORD dwFlags,
                                       const void* pvData);

// Enhanced key usage: the OIDs laid out in the caller's buffer after the structure.
struct CERT_ENHKEY_USAGE {
    DWORD cUsageIdentifier;
    LPSTR* rgpszUsageIdentifier;
};
constexpr DWORD CERT_FIND_EXT_ONLY_ENHKEY_USAGE_FLAG = 0x2;
constexpr DWORD CERT_FIND_PROP_ONLY_ENHKEY_USAGE_FLAG = 0x4;
// Without the extension: false, CRYPT_E_NOT_FOUND; a short buffer: false, ERROR_MORE_DATA.
BOOL CertGetEnhancedKeyUsage(PCCERT_CONTEXT pCertContext, DWORD dwFlags, CERT_ENHKEY_USAGE* pUsage,
                             DWORD* pcbUsage);
// pCertInfo is the context's. The key-usage bits from the first byte; false (last error 0)
// without the extension.
BOOL CertGetIntendedKeyUsage(DWORD dwCertEncodingType, void* pCertInfo, BYTE* pbKeyUsage,
                             DWORD cbKeyUsage);

// Extensions of a context, as the platform lists them in its certificate information.
struct CERT_EXTENSION {
    LPSTR pszObjId;
    BOOL fCritical;
    CRYPT_OBJID_BLOB Value;
};
using PCERT_EXTENSION = CERT_EXTENSION*;
// The context's extensions (valid as long as the context).
void ExtensionsDuContexte(PCCERT_CONTEXT pCertContext, DWORD* pcExtension,
                          CERT_EXTENSION** prgExtension);
PCERT_EXTENSION CertFindExtension(LPCSTR pszObjId, DWORD cExtensions,
                                  CERT_EXTENSION rgExtensions[]);

inline constexpr LPCSTR szOID_SUBJECT_ALT_NAME2 = "2.5.29.17";
inline constexpr LPCSTR szOID_SUBJECT_KEY_IDENTIFIER = "2.5.29.14";
inline constexpr LPCSTR szOID_AUTHORITY_KEY_IDENTIFIER2 = "2.5.29.35";
inline constexpr LPCSTR szOID_AUTHORITY_INFO_ACCESS = "1.3.6.1.5.5.7.1.1";
inline constexpr LPCSTR szOID_PKIX_CA_ISSUERS = "1.3.6.1.5.5.7.48.2";
inline constexpr LPCSTR szOID_PKIX_KP_SERVER_AUTH = "1.3.6.1.5.5.7.3.1";
inline constexpr LPCSTR szOID_PKIX_KP_CLIENT_AUTH = "1.3.6.1.5.5.7.3.2";

// Decoded structures of CryptDecodeObjectEx, each one block with what it points to.
constexpr DWORD CERT_ALT_NAME_OTHER_NAME = 1;
constexpr DWORD CERT_ALT_NAME_RFC822_NAME = 2;
constexpr DWORD CERT_ALT_NAME_DNS_NAME = 3;
constexpr DWORD CERT_ALT_NAME_DIRECTORY_NAME = 5;
constexpr DWORD CERT_ALT_NAME_URL = 7;
constexpr DWORD CERT_ALT_NAME_IP_ADDRESS = 8;
constexpr DWORD CERT_ALT_NAME_REGISTERED_ID = 9;
// Kinds this platform does not decode are listed with an empty value.
struct CERT_ALT_NAME_ENTRY {
    DWORD dwAltNameChoice;
    union {
        Char* pwszRfc822Name;
        Char* pwszDNSName;
        Char* pwszURL;
        CERT_NAME_BLOB DirectoryName;
        CRYPT_DATA_BLOB IPAddress;
        LPSTR pszRegisteredID;
    };
};
struct CERT_ALT_NAME_INFO {
    DWORD cAltEntry;
    CERT_ALT_NAME_ENTRY* rgAltEntry;
};
// szOID_SUBJECT_KEY_IDENTIFIER decodes to a CRYPT_DATA_BLOB.
struct CERT_AUTHORITY_KEY_ID2_INFO {
    CRYPT_DATA_BLOB KeyId;
    CERT_ALT_NAME_INFO AuthorityCertIssuer;
    CRYPT_INTEGER_BLOB AuthorityCertSerialNumber; // little-endian
};
struct CERT_ACCESS_DESCRIPTION {
    LPSTR pszAccessMethod;
    CERT_ALT_NAME_ENTRY AccessLocation;
};
struct CERT_AUTHORITY_INFO_ACCESS {
    DWORD cAccDescr;
    CERT_ACCESS_DESCRIPTION* rgAccDescr;
};

// Names. Text forms list the relative names from the last encoded one to the first (the most
// significant part, usually C, comes last: "CN=a, O=b, C=FR"); CERT_NAME_STR_REVERSE_FLAG
// lists them in encoded order. CertStrToNameW reads the same rule back, so text -> name ->
// text gives the text again. Separators "," or ";", "+" inside a relative name; values
// with separators, quotes or edge spaces are quoted ("..." with "" for a quote).
DWORD CertNameToStrW(DWORD dwCertEncodingType, const CERT_NAME_BLOB* pName, DWORD dwStrType,
                     Char* psz, DWORD csz);
constexpr DWORD CRYPT_E_INVALID_X500_STRING = 0x80092023;
// Same names: equal canonical forms (case and spacing of values folded).
BOOL CertCompareCertificateName(DWORD dwCertEncodingType, const CERT_NAME_BLOB* pCertName1,
                                const CERT_NAME_BLOB* pCertName2);
// The encoded issuer and subject names, the serial number (little-endian) and the validity
// (file times: 100 ns since 1601 UTC) of a context; valid as long as the context.
const CERT_NAME_BLOB* NomEmetteurDuContexte(PCCERT_CONTEXT pCertContext);
const CERT_NAME_BLOB* NomSujetDuContexte(PCCERT_CONTEXT pCertContext);
const CRYPT_INTEGER_BLOB* NumeroSerieDuContexte(PCCERT_CONTEXT pCertContext);
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
void ValiditeDuContexte(PCCERT_CONTEXT pCertContext, FILETIME* ADebut, FILETIME* AFin);

// The subject public key as a CNG key handle (BCryptDestroyKey).
BOOL CryptImportPublicKeyInfoEx2(DWORD dwCertEncodingType, CERT_PUBLIC_KEY_INFO* pInfo,
                                 DWORD dwFlags, void* pvAuxInfo, void** phKey);

// Every private key of this platform is an NCrypt key over the context's key: a new handle
// (NCryptFreeObject) the caller frees (*pfCallerFreeProvOrNCryptKey true), with the key file
// when the context comes from a store. Without a key: false, NTE_BAD_KEYSET.
constexpr DWORD CRYPT_ACQUIRE_CACHE_FLAG = 0x1;
constexpr DWORD CRYPT_ACQUIRE_SILENT_FLAG = 0x40;
constexpr DWORD CRYPT_ACQUIRE_PREFER_NCRYPT_KEY_FLAG = 0x20000;
constexpr DWORD CRYPT_ACQUIRE_ONLY_NCRYPT_KEY_FLAG = 0x40000;
constexpr DWORD CERT_NCRYPT_KEY_SPEC = 0xFFFFFFFF;
BOOL CryptAcquireCertificatePrivateKey(PCCERT_CONTEXT pCert, DWORD dwFlags, void* pvParameters,
                                       HCRYPTPROV_OR_NCRYPT_KEY_HANDLE* phCryptProvOrNCryptKey,
                                       DWORD* pdwKeySpec, BOOL* pfCallerFreeProvOrNCryptKey);

// Platform layer for the stores: the store a context belongs to, with the function that
// drops the context's hold on it when the context is freed; the file of its private key.
void AttacherMagasin(PCCERT_CONTEXT pCertContext, HCERTSTORE AMagasin, void (*ALiberer)(HCERTSTORE),
                     const String& AFichierCle);
String FichierCleDuContexte(PCCERT_CONTEXT pCertContext);
// Called when a property of a context of a store changes, so that the store keeps it.
using TypeEnregistrerPropriete = void (*)(PCCERT_CONTEXT pCertContext, DWORD dwPropId);
void DefinirEnregistrementPropriete(TypeEnregistrerPropriete AFonction);

} // namespace plateforme
