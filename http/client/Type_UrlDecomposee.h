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
    // Raises EExceptionWinhttp (the last error, "WinHttpCrackUrl") when the URL cannot be
    // split.
    explicit TypeUrlDecomposee(const String& AUrlComplete);

    // The parts as written: escapes stay, "." and ".." segments too. A scheme of other letters
    // than http and https is split as http and kept in Protocole. False, the last error set
    // and every field but Protocole left as it was, when the URL cannot be split.
    bool TrySetUrlComplete(const String& AUrl);
    // The URL written back from the fields, Protocole (when set) as its scheme; false, the
    // last error set and AUrl empty, when a part cannot be written.
    bool TryGetUrlComplete(String& AUrl) const;
    // The URL property: raises EExceptionWinhttp (the last error, "WinHttpCreateUrl") when
    // reading fails, as the constructor when writing fails.
    String UrlComplete() const;
    void SetUrlComplete(const String& AUrl);

    // "Authorization: Basic " and the Base64 of "user:password" in Windows-1252; empty
    // without a user.
    String AuthentificationBasique() const;
};
