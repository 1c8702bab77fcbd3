#pragma once
// The syntax check of e-mail addresses.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"

extern const TChaineRessource RS_AdresseMailIncorrecte;   // "Adresse e-mail est mal formée."
extern const TChaineRessource RS_AdressesMailIncorrectes; // "Au moins une des adresses..."

class TOutilsAdresseMail {
public:
    TOutilsAdresseMail() = delete;

    // The whole text matches ^([^\s@\.]+\.)*[^\s@\.]+@([^\s@\.]+\.)+[^\s@\.]+$: dot-separated
    // non-empty parts without blanks, "@" or dots, one "@", at least two parts on its right.
    static bool EstCorrectementFormee(const String& AAdresseMail);
    // Every address cut at ";", trimmed of spaces and control characters, is well formed; an
    // empty address fails, an empty text has none and passes.
    static bool SontCorrectementFormees(const String& AAdresseMail);
};
