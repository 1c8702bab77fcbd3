#pragma once
// The platform's TLS security package over OpenSSL: credentials and security contexts are
// pure byte engines (memory BIOs, no socket). The caller hands whole TLS records in and takes
// handshake tokens and records out, through SecBuffer descriptions as the system's code
// expects them.

#include "platform/crypto/Certificats.h"
#include "platform/rtl/Chaines.h"

#include <cstdint>

namespace plateforme {

using ULONG = uint32_t;
using SECURITY_STATUS = int32_t;

struct SecHandle {
    uintptr_t dwLower;
    uintptr_t dwUpper;
};
using CredHandle = SecHandle;
using CtxtHandle = SecHandle;
using PCredHandle = CredHandle*;
using PCtxtHandle = CtxtHandle*;

struct SecBuffer {
    ULONG cbBuffer;
    ULONG BufferType;
    void* pvBuffer;
};

constexpr ULONG SECBUFFER_VERSION = 0;
struct SecBufferDesc {
    ULONG ulVersion;
    ULONG cBuffers;
    SecBuffer* pBuffers;
};

constexpr ULONG SECBUFFER_EMPTY = 0;
constexpr ULONG SECBUFFER_DATA = 1;
constexpr ULONG SECBUFFER_TOKEN = 2;
constexpr ULONG SECBUFFER_MISSING = 4;
constexpr ULONG SECBUFFER_EXTRA = 5;
constexpr ULONG SECBUFFER_STREAM_TRAILER = 6;
constexpr ULONG SECBUFFER_STREAM_HEADER = 7;
constexpr ULONG SECBUFFER_ALERT = 17;

// Statuses.
constexpr SECURITY_STATUS SEC_E_OK = 0;
constexpr SECURITY_STATUS SEC_I_CONTINUE_NEEDED = 0x00090312;
constexpr SECURITY_STATUS SEC_I_CONTEXT_EXPIRED = 0x00090317;
constexpr SECURITY_STATUS SEC_I_INCOMPLETE_CREDENTIALS = 0x00090320;
constexpr SECURITY_STATUS SEC_I_RENEGOTIATE = 0x00090321;
constexpr SECURITY_STATUS SEC_E_INSUFFICIENT_MEMORY = static_cast<int32_t>(0x80090300);
constexpr SECURITY_STATUS SEC_E_INVALID_HANDLE = static_cast<int32_t>(0x80090301);
constexpr SECURITY_STATUS SEC_E_UNSUPPORTED_FUNCTION = static_cast<int32_t>(0x80090302);
constexpr SECURITY_STATUS SEC_E_INTERNAL_ERROR = static_cast<int32_t>(0x80090304);
constexpr SECURITY_STATUS SEC_E_SECPKG_NOT_FOUND = static_cast<int32_t>(0x80090305);
constexpr SECURITY_STATUS SEC_E_INVALID_TOKEN = static_cast<int32_t>(0x80090308);
constexpr SECURITY_STATUS SEC_E_UNKNOWN_CREDENTIALS = static_cast<int32_t>(0x8009030D);
constexpr SECURITY_STATUS SEC_E_NO_CREDENTIALS = static_cast<int32_t>(0x8009030E);
constexpr SECURITY_STATUS SEC_E_INCOMPLETE_MESSAGE = static_cast<int32_t>(0x80090318);
constexpr SECURITY_STATUS SEC_E_BUFFER_TOO_SMALL = static_cast<int32_t>(0x80090321);
constexpr SECURITY_STATUS SEC_E_WRONG_PRINCIPAL = static_cast<int32_t>(0x80090322);
constexpr SECURITY_STATUS SEC_E_UNTRUSTED_ROOT = static_cast<int32_t>(0x80090325);
constexpr SECURITY_STATUS SEC_E_ILLEGAL_MESSAGE = static_cast<int32_t>(0x80090326);
constexpr SECURITY_STATUS SEC_E_CERT_UNKNOWN = static_cast<int32_t>(0x80090327);
constexpr SECURITY_STATUS SEC_E_CERT_EXPIRED = static_cast<int32_t>(0x80090328);
constexpr SECURITY_STATUS SEC_E_DECRYPT_FAILURE = static_cast<int32_t>(0x80090330);
constexpr SECURITY_STATUS SEC_E_ALGORITHM_MISMATCH = static_cast<int32_t>(0x80090331);

// Credential use.
constexpr ULONG SECPKG_CRED_INBOUND = 1;
constexpr ULONG SECPKG_CRED_OUTBOUND = 2;

// Protocol bits.
constexpr ULONG SP_PROT_TLS1_0_SERVER = 0x40;
constexpr ULONG SP_PROT_TLS1_0_CLIENT = 0x80;
constexpr ULONG SP_PROT_TLS1_1_SERVER = 0x100;
constexpr ULONG SP_PROT_TLS1_1_CLIENT = 0x200;
constexpr ULONG SP_PROT_TLS1_2_SERVER = 0x400;
constexpr ULONG SP_PROT_TLS1_2_CLIENT = 0x800;
constexpr ULONG SP_PROT_TLS1_3_SERVER = 0x1000;
constexpr ULONG SP_PROT_TLS1_3_CLIENT = 0x2000;

constexpr ULONG SCHANNEL_CRED_VERSION = 4;
constexpr ULONG SCH_CRED_NO_DEFAULT_CREDS = 0x10;
using ALG_ID = uint32_t;

struct SCHANNEL_CRED {
    DWORD dwVersion;
    DWORD cCreds;
    PCCERT_CONTEXT* paCred;
    HCERTSTORE hRootStore;
    DWORD cMappers;
    void** aphMappers;
    DWORD cSupportedAlgs;
    ALG_ID* palgSupportedAlgs;
    DWORD grbitEnabledProtocols;
    DWORD dwMinimumCipherStrength;
    DWORD dwMaximumCipherStrength;
    DWORD dwSessionLifespan;
    DWORD dwFlags;
    DWORD dwCredFormat;
};

// Context requests (client, then server).
constexpr ULONG ISC_REQ_MUTUAL_AUTH = 0x2;
constexpr ULONG ISC_REQ_REPLAY_DETECT = 0x4;
constexpr ULONG ISC_REQ_SEQUENCE_DETECT = 0x8;
constexpr ULONG ISC_REQ_CONFIDENTIALITY = 0x10;
constexpr ULONG ISC_REQ_USE_SUPPLIED_CREDS = 0x80;
constexpr ULONG ISC_REQ_STREAM = 0x8000;
constexpr ULONG ISC_REQ_MANUAL_CRED_VALIDATION = 0x80000;
constexpr ULONG ASC_REQ_MUTUAL_AUTH = 0x2;
constexpr ULONG ASC_REQ_REPLAY_DETECT = 0x4;
constexpr ULONG ASC_REQ_SEQUENCE_DETECT = 0x8;
constexpr ULONG ASC_REQ_CONFIDENTIALITY = 0x10;
constexpr ULONG ASC_REQ_STREAM = 0x10000;

constexpr ULONG SCHANNEL_SHUTDOWN = 1;

// Context attributes.
constexpr ULONG SECPKG_ATTR_STREAM_SIZES = 4;
constexpr ULONG SECPKG_ATTR_AUTHORITY = 6;
constexpr ULONG SECPKG_ATTR_ISSUER_LIST_EX = 0x59;
constexpr ULONG SECPKG_ATTR_CONNECTION_INFO = 0x5a;
constexpr ULONG SECPKG_ATTR_CIPHER_INFO = 0x64;

struct SecPkgContext_StreamSizes {
    ULONG cbHeader;
    ULONG cbTrailer;
    ULONG cbMaximumMessage;
    ULONG cBuffers;
    ULONG cbBlockSize;
};

struct SecPkgContext_ConnectionInfo {
    DWORD dwProtocol;
    ALG_ID aiCipher;
    DWORD dwCipherStrength;
    ALG_ID aiHash;
    DWORD dwHashStrength;
    ALG_ID aiExch;
    DWORD dwExchStrength;
};

constexpr ULONG SZ_ALG_MAX_SIZE = 64;
struct SecPkgContext_CipherInfo {
    DWORD dwVersion;
    DWORD dwProtocol;
    DWORD dwCipherSuite;
    DWORD dwBaseCipherSuite;
    Char szCipherSuite[SZ_ALG_MAX_SIZE];
    Char szCipher[SZ_ALG_MAX_SIZE];
    DWORD dwCipherLen;
    DWORD dwCipherBlockLen;
    Char szHash[SZ_ALG_MAX_SIZE];
    DWORD dwHashLen;
    Char szExchange[SZ_ALG_MAX_SIZE];
    DWORD dwMinExchangeLen;
    DWORD dwMaxExchangeLen;
    Char szCertificate[SZ_ALG_MAX_SIZE];
    DWORD dwKeyType;
};

// The issuer of the peer's certificate, as text; freed with FreeContextBuffer.
struct SecPkgContext_Authority {
    Char* sAuthorityName;
};

// The names (DER) of the issuers the server accepts; freed with FreeContextBuffer.
struct SecPkgContext_IssuerListInfoEx {
    CERT_NAME_BLOB* aIssuers;
    DWORD cIssuers;
};

struct TimeStamp {
    uint32_t LowPart;
    int32_t HighPart;
};

SECURITY_STATUS AcquireCredentialsHandleW(const Char* pszPrincipal, const Char* pszPackage,
                                          ULONG fCredentialUse, void* pvLogonId, void* pAuthData,
                                          void* pGetKeyFn, void* pvGetKeyArgument,
                                          PCredHandle phCredential, TimeStamp* ptsExpiry);
SECURITY_STATUS FreeCredentialsHandle(PCredHandle phCredential);

// The server's chain and its name are checked against the target name unless the request
// flags hold ISC_REQ_MANUAL_CRED_VALIDATION; without that flag a new context with no target
// name (null or empty) is refused with SEC_E_WRONG_PRINCIPAL.
SECURITY_STATUS InitializeSecurityContextW(PCredHandle phCredential, PCtxtHandle phContext,
                                           const Char* pszTargetName, ULONG fContextReq,
                                           ULONG Reserved1, ULONG TargetDataRep,
                                           SecBufferDesc* pInput, ULONG Reserved2,
                                           PCtxtHandle phNewContext, SecBufferDesc* pOutput,
                                           ULONG* pfContextAttr, TimeStamp* ptsExpiry);
SECURITY_STATUS AcceptSecurityContext(PCredHandle phCredential, PCtxtHandle phContext,
                                      SecBufferDesc* pInput, ULONG fContextReq, ULONG TargetDataRep,
                                      PCtxtHandle phNewContext, SecBufferDesc* pOutput,
                                      ULONG* pfContextAttr, TimeStamp* ptsExpiry);

// One record per call: buffers become stream header, data, stream trailer and, when bytes
// follow the record, extra.
SECURITY_STATUS DecryptMessage(PCtxtHandle phContext, SecBufferDesc* pMessage, ULONG MessageSeqNo,
                               ULONG* pfQOP);
// One record per call over a stream header, data (at most the maximum message) and trailer.
SECURITY_STATUS EncryptMessage(PCtxtHandle phContext, ULONG fQOP, SecBufferDesc* pMessage,
                               ULONG MessageSeqNo);
SECURITY_STATUS ApplyControlToken(PCtxtHandle phContext, SecBufferDesc* pInput);
SECURITY_STATUS QueryContextAttributesW(PCtxtHandle phContext, ULONG ulAttribute, void* pBuffer);
SECURITY_STATUS DeleteSecurityContext(PCtxtHandle phContext);
SECURITY_STATUS FreeContextBuffer(void* pvContextBuffer);

} // namespace plateforme
