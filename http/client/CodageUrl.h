#pragma once
// Texts percent-encoded for URLs and forms, URLs joined, and the parameters of a query read
// and written back.

#include "platform/rtl/Chaines.h"

#include <vector>

// The UTF-8 bytes of the text: a blank becomes "+", letters, digits and "*-.:_~" stay, any
// other byte becomes "%" and two upper-case digits ("%" itself too: an escape is encoded
// again). "/" and "?" are encoded: a whole URL can be a parameter's value.
String EncoderUrl(const String& ATexte);
// As EncoderUrl, ":" and "~" encoded too: a form field's value.
String EncoderFormulaire(const String& AValeur);
// What comes before the first "?", the whole URL when it has none.
String UrlSansParametres(const String& AUrl);
// The base without its query, the relative path (unless AIgnorerChemin) after one "/", then
// the query of both, a parameter of the relative URL replacing the base's of the same name;
// with ASansSlashFinal, one "/" at the end is taken off before a query.
String CombinerUrl(const String& AUrlBase, const String& AUrlRelative, bool AIgnorerChemin,
                   bool ASansSlashFinal);

// One parameter of a query, as written (not decoded).
struct TypeParametreUrl {
    String nom;
    String valeur;
};

// The parameters of a query, in order of first appearance.
struct TypeParametresUrl {
    std::vector<TypeParametreUrl> Liste;

    // Empties the list and adds the parameters of AURL.
    void DecoderUrl(const String& AURL);
    // Every "?name=value" or "&name=value" of AURL, neither part empty: the value replaces
    // that of the last parameter of that name (letter case ignored), else the parameter is
    // added at the end.
    TypeParametresUrl& Ajouter(const String& AURL);
    // "?name=value&name=value..."; "" for an empty list.
    String EnChaine() const;
};
