#pragma once
// The text formatter of a journal's current file, kept open between entries and replaced
// when the journal asks for another file. Used from one thread at a time: no lock.

#include "platform/rtl/Chaines.h"

class IFormatter;
class TFormateurTexte;

class TCacheFormateurFichierTexte {
public:
    explicit TCacheFormateurFichierTexte(const String& AEntete);
    ~TCacheFormateurFichierTexte();
    TCacheFormateurFichierTexte(const TCacheFormateurFichierTexte&) = delete;
    TCacheFormateurFichierTexte& operator=(const TCacheFormateurFichierTexte&) = delete;

    // The formatter appending to that file (compared with case), opening it when it is not
    // the current one. A file that cannot be opened raises the platform's file error and
    // leaves no file open.
    IFormatter* GetFormateur(const String& ANomFichier);
    // The same formatter as its class, for writers of raw tokens.
    TFormateurTexte* GetFormateurTexte(const String& ANomFichier);

    // The file whose formatter is open; empty when none.
    const String& NomFichier() const { return FNomFichier; }

private:
    void LibererFormateur();

    String FEntete;
    String FNomFichier;
    TFormateurTexte* FFormateur = nullptr;
};
