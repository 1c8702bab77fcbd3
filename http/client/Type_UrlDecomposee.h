#pragma once
// A URL cut into the parts that a connection and a request need.

#include "platform/rtl/Chaines.h"

#include <cstdint>

struct TypeUrlDecomposee {
    bool Https = false;
    String Protocole; // the scheme as written ("http", "https", another run of letters), or ""
    String NomServeur;
    uint16_t PortTcp = 0; // the scheme's default when the URL gives none
    String Identifiant;
    String MotDePasse;
    String ParamUrl;  // the path, beginning with "/"
    String ExtraInfo; // query and fragment, beginning with "?" or "#", or ""

    TypeUrlDecomposee() = default;
    // Raises EExceptionWinhttp (ERROR_WINHTTP_INVALID_URL, "WinHttpCrackUrl") when the URL
    // cannot be split.
    explicit TypeUrlDecomposee(const String& AUrlComplete);

    // False, and every field but Protocole left as it was, when the URL cannot be split.
    bool TrySetUrlComplete(const String& AUrl);
    bool TryGetUrlComplete(String& AUrl) const;
    // Raises as the constructor ("WinHttpCreateUrl" when recomposing).
    String UrlComplete() const;
    void SetUrlComplete(const String& AUrl);

    // "Authorization: Basic " and the Base64 of "user:password"; empty without a user.
    String AuthentificationBasique() const;
};
