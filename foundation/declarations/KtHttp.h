#pragma once
// The HTTP-server configuration records of URL reservations and certificate bindings,
// field for field as the platform's HTTP Server API lays them out, over the platform's socket
// address types. The stand-in store of that configuration takes and gives these records.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Guid.h"
#include "platform/system/AdressesSockets.h"

#include <cstdint>

// --- URL reservations ---

struct HTTP_SERVICE_CONFIG_URLACL_KEY {
    Char* pUrlPrefix = nullptr;
};

struct HTTP_SERVICE_CONFIG_URLACL_PARAM {
    Char* pStringSecurityDescriptor = nullptr; // SDDL
};

struct HTTP_SERVICE_CONFIG_URLACL_SET {
    HTTP_SERVICE_CONFIG_URLACL_KEY KeyDesc;
    HTTP_SERVICE_CONFIG_URLACL_PARAM ParamDesc;
};

// --- certificate bindings by address and port ---

struct HTTP_SERVICE_CONFIG_SSL_KEY {
    plateforme::SOCKADDR* pIpPort = nullptr;
};

struct HTTP_SERVICE_CONFIG_SSL_PARAM {
    uint32_t SslHashLength = 0;
    void* pSslHash = nullptr; // the certificate's thumbprint
    TGUID AppId{};
    Char* pSslCertStoreName = nullptr;
    uint32_t DefaultCertCheckMode = 0;
    uint32_t DefaultRevocationFreshnessTime = 0;
    uint32_t DefaultRevocationUrlRetrievalTimeout = 0;
    Char* pDefaultSslCtlIdentifier = nullptr;
    Char* pDefaultSslCtlStoreName = nullptr;
    uint32_t DefaultFlags = 0;
};

struct HTTP_SERVICE_CONFIG_SSL_SET {
    HTTP_SERVICE_CONFIG_SSL_KEY KeyDesc;
    HTTP_SERVICE_CONFIG_SSL_PARAM ParamDesc;
};

// --- certificate bindings by host name (SNI) ---

struct HTTP_SERVICE_CONFIG_SSL_SNI_KEY {
    plateforme::SOCKADDR_STORAGE IpPort{};
    Char* Host = nullptr;
};

struct HTTP_SERVICE_CONFIG_SSL_SNI_SET {
    HTTP_SERVICE_CONFIG_SSL_SNI_KEY KeyDesc;
    HTTP_SERVICE_CONFIG_SSL_PARAM ParamDesc;
};
