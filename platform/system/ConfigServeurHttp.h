#pragma once
// The configuration store of the HTTP server API, which this platform keeps itself: the URL
// prefix reservations with their access rights (SDDL), and the certificate bindings, by IP
// address and port or by host name and port. The calls answer Win32 codes as the system's do.
//
// The store is one UTF-8 text file, <machine root>/http/ConfigServeurHttp.cfg, one record a
// line, fields separated by tabs, in the order of creation within each kind:
//   R <prefix> <SDDL>
//   L <address:port> <hash in hexadecimal> <application GUID> <store name>
//   S <host:port> <hash in hexadecimal> <application GUID> <store name>
// "L" lines are bindings by address ("1.2.3.4:443", "[::]:443"), "S" lines by host name.
// A change rereads the file and replaces it whole (atomically), under an exclusive lock of
// "<file>.verrou", so that two processes' changes never cross. A file that cannot be read
// fails every call with ERROR_INVALID_DATA and is never written over.
//
// Rules, as the system's:
//  - a prefix is "http://" or "https://" (any case), a host (a name, an address, "+" or "*"),
//    ":" and a port from 1 to 65535, then a path beginning with "/"; prefixes compare
//    ignoring case and a final "/". A prefix that differs from a reserved one only by its
//    scheme is taken (one port serves one scheme): ERROR_ALREADY_EXISTS, as for the same one;
//  - a binding by address has an IPv4 or IPv6 address and a port other than 0; one by host a
//    host name and the port of its address; the key is the address and port, or the host
//    (ignoring case) and port; the same key twice gives ERROR_ALREADY_EXISTS;
//  - the hash holds 1 to 64 bytes; texts hold no tab or line break; an SDDL must read
//    (LireSddl); otherwise ERROR_INVALID_PARAMETER;
//  - deleting what is not there gives ERROR_FILE_NOT_FOUND;
//  - enumerations take the tokens 0, 1, 2, ... and end with ERROR_NO_MORE_ITEMS.
// The configuration mode (HttpInitialize) is refused with ERROR_ACCESS_DENIED when the store's
// folder cannot be made or written by the process; a change that cannot write the file gives
// the code of its errno (ERROR_ACCESS_DENIED for a refusal).

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Guid.h"
#include "platform/system/AdressesSockets.h"

#include <cstdint>
#include <vector>

namespace plateforme {

using ULONG = uint32_t;

constexpr ULONG HTTP_INITIALIZE_SERVER = 1;
constexpr ULONG HTTP_INITIALIZE_CONFIG = 2;

struct HTTPAPI_VERSION {
    uint16_t HttpApiMajorVersion = 0;
    uint16_t HttpApiMinorVersion = 0;
};

// Only version 2.0 with HTTP_INITIALIZE_CONFIG: ERROR_INVALID_PARAMETER otherwise.
ULONG HttpInitialize(HTTPAPI_VERSION Version, ULONG Flags, void* pReserved);
// ERROR_INVALID_PARAMETER when the configuration mode was not started.
ULONG HttpTerminate(ULONG Flags, void* pReserved);

struct TReservationUrlHttp {
    String Prefixe;
    String Sddl;
};

struct TLiaisonCertificatHttp {
    SOCKADDR_STORAGE Adresse{};
    String Hote; // empty for a binding by address
    std::vector<uint8_t> Empreinte;
    TGUID AppId{};
    String NomMagasin;
};

ULONG AjouterReservationUrlHttp(const TReservationUrlHttp& AReservation);
ULONG SupprimerReservationUrlHttp(const String& APrefixe);
ULONG LireReservationUrlHttp(uint32_t AJeton, TReservationUrlHttp& AReservation);
// The reservation of that prefix (ignoring case and a final "/"); ERROR_FILE_NOT_FOUND.
ULONG ChercherReservationUrlHttp(const String& APrefixe, TReservationUrlHttp& AReservation);

// By host when Hote is not empty, by address otherwise.
ULONG AjouterLiaisonCertificatHttp(const TLiaisonCertificatHttp& ALiaison);
// The binding of the same key.
ULONG SupprimerLiaisonCertificatHttp(const TLiaisonCertificatHttp& ALiaison);
// The bindings by host (AParHote) or by address. A binding by host reads back with its port
// in an unspecified IPv4 address.
ULONG LireLiaisonCertificatHttp(bool AParHote, uint32_t AJeton, TLiaisonCertificatHttp& ALiaison);

// The store's file.
String FichierConfigServeurHttp();

} // namespace plateforme
