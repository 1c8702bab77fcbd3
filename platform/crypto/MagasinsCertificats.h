#pragma once
// The platform's system certificate stores, each a folder: the local machine's under
// <machine root>/certificats/<NAME>/, the current user's under
// $XDG_CONFIG_HOME/vellary/certificats/<NAME>/ ($HOME/.config by default). One certificate per
// file named after its SHA-1 thumbprint (<sha1>.pem), its private key beside it
// (<sha1>.cle.pem, its owner's only: 0600, written atomically), its friendly name in <sha1>.nom
// (UTF-8). "MY", "ROOT" and "CA" always exist; another name opened with
// CERT_STORE_OPEN_EXISTING_FLAG needs its folder (else ERROR_FILE_NOT_FOUND).

#include "platform/crypto/Certificats.h"

namespace plateforme {

inline const LPCSTR CERT_STORE_PROV_SYSTEM_W = reinterpret_cast<LPCSTR>(10);
constexpr DWORD CERT_SYSTEM_STORE_CURRENT_USER = 0x00010000;
constexpr DWORD CERT_SYSTEM_STORE_LOCAL_MACHINE = 0x00020000;
constexpr DWORD CERT_STORE_OPEN_EXISTING_FLAG = 0x00004000;
constexpr DWORD CERT_STORE_ADD_REPLACE_EXISTING = 3;

// pvPara: the store name (const Char*). Null with the last error set on failure; a name that
// is not a plain file name gives ERROR_INVALID_NAME.
HCERTSTORE CertOpenStore(LPCSTR lpszStoreProvider, DWORD dwEncodingType, uintptr_t hCryptProv,
                         DWORD dwFlags, const void* pvPara);
BOOL CertCloseStore(HCERTSTORE hCertStore, DWORD dwFlags);
// The next certificate after pPrevCertContext (freed), in file-name order; null at the end.
PCCERT_CONTEXT CertEnumCertificatesInStore(HCERTSTORE hCertStore, PCCERT_CONTEXT pPrevCertContext);
// A context with a private key has it stored too. *ppStoreContext: the store's copy.
BOOL CertAddCertificateContextToStore(HCERTSTORE hCertStore, PCCERT_CONTEXT pCertContext,
                                      DWORD dwAddDisposition, PCCERT_CONTEXT* ppStoreContext);
// Removes the certificate of a context of a store, and frees the context.
BOOL CertDeleteCertificateFromStore(PCCERT_CONTEXT pCertContext);

constexpr DWORD CERT_FIND_SHA1_HASH = 0x00010000;
constexpr DWORD CERT_FIND_MD5_HASH = 0x00040000;
constexpr DWORD CERT_FIND_SHA256_HASH = 0x00160000;
constexpr DWORD CERT_FIND_ISSUER_NAME = 0x00020004;
constexpr DWORD CERT_FIND_SUBJECT_STR_W = 0x00080007;
// pvFindPara: a CRYPT_HASH_BLOB, a CERT_NAME_BLOB, or the text contained (case folded) in the
// subject's X.500 text. Null (CRYPT_E_NOT_FOUND) when nothing more matches.
PCCERT_CONTEXT CertFindCertificateInStore(HCERTSTORE hCertStore, DWORD dwCertEncodingType,
                                          DWORD dwFindFlags, DWORD dwFindType,
                                          const void* pvFindPara, PCCERT_CONTEXT pPrevCertContext);

// Chains: the end certificate with a private key, the usage (or no usage extension) and one
// of the accepted issuers (none given: any) on its chain within the store.
constexpr DWORD CERT_CHAIN_FIND_BY_ISSUER = 1;
struct CERT_CHAIN_FIND_BY_ISSUER_PARA {
    DWORD cbSize;
    LPCSTR pszUsageIdentifier;
    DWORD dwKeySpec;
    DWORD dwAcquirePrivateKeyFlags;
    DWORD cIssuer;
    CERT_NAME_BLOB* rgIssuer;
    void* pfnFindCallback;
    void* pvFindArg;
};
struct CERT_TRUST_STATUS {
    DWORD dwErrorStatus;
    DWORD dwInfoStatus;
};
struct CERT_CHAIN_ELEMENT {
    DWORD cbSize;
    PCCERT_CONTEXT pCertContext;
    CERT_TRUST_STATUS TrustStatus;
};
struct CERT_SIMPLE_CHAIN {
    DWORD cbSize;
    CERT_TRUST_STATUS TrustStatus;
    DWORD cElement;
    CERT_CHAIN_ELEMENT** rgpElement;
};
struct CERT_CHAIN_CONTEXT {
    DWORD cbSize;
    CERT_TRUST_STATUS TrustStatus;
    DWORD cChain;
    CERT_SIMPLE_CHAIN** rgpChain;
};
using PCCERT_CHAIN_CONTEXT = const CERT_CHAIN_CONTEXT*;
// The next matching chain after pPrevChainContext (freed); rgpChain[0]->rgpElement[0] is the
// end certificate.
PCCERT_CHAIN_CONTEXT CertFindChainInStore(HCERTSTORE hCertStore, DWORD dwCertEncodingType,
                                          DWORD dwFindFlags, DWORD dwFindType,
                                          const void* pvFindPara,
                                          PCCERT_CHAIN_CONTEXT pPrevChainContext);
void CertFreeCertificateChain(PCCERT_CHAIN_CONTEXT pChainContext);

// The chain engine of the local machine: each issuer is looked for, by subject name, in the
// local machine's "ROOT", "CA" and "MY" stores, then in hAdditionalStore, up to a
// self-issued certificate (at most 8 links). One simple chain, the certificate first. The
// time and the requested usage are not examined.
using HCERTCHAINENGINE = void*;
inline const HCERTCHAINENGINE HCCE_LOCAL_MACHINE = reinterpret_cast<HCERTCHAINENGINE>(1);
struct CERT_CHAIN_PARA {
    DWORD cbSize;
    struct {
        DWORD dwType;
        struct {
            DWORD cUsageIdentifier;
            char** rgpszUsageIdentifier;
        } Usage;
    } RequestedUsage;
};
BOOL CertGetCertificateChain(HCERTCHAINENGINE hChainEngine, PCCERT_CONTEXT pCertContext,
                             const void* pTime, HCERTSTORE hAdditionalStore,
                             const CERT_CHAIN_PARA* pChainPara, DWORD dwFlags, void* pvReserved,
                             PCCERT_CHAIN_CONTEXT* ppChainContext);

// The base policy: dwError is 0 when the chain ends at a certificate of the local machine's
// "ROOT" store, CERT_E_UNTRUSTEDROOT otherwise.
inline const LPCSTR CERT_CHAIN_POLICY_BASE = reinterpret_cast<LPCSTR>(1);
constexpr DWORD CERT_E_UNTRUSTEDROOT = 0x800B0109;
struct CERT_CHAIN_POLICY_PARA {
    DWORD cbSize;
    DWORD dwFlags;
    void* pvExtraPolicyPara;
};
struct CERT_CHAIN_POLICY_STATUS {
    DWORD cbSize;
    DWORD dwError;
    int32_t lChainIndex;
    int32_t lElementIndex;
    void* pvExtraPolicyStatus;
};
BOOL CertVerifyCertificateChainPolicy(LPCSTR pszPolicyOID, PCCERT_CHAIN_CONTEXT pChainContext,
                                      const CERT_CHAIN_POLICY_PARA* pPolicyPara,
                                      CERT_CHAIN_POLICY_STATUS* pPolicyStatus);

} // namespace plateforme
