#pragma once
// The platform's spell checkers, over Hunspell and the system's dictionaries, in the shape
// the spell-checking service expects of them: a factory that tells the language tags it
// supports and makes one checker per language; a checker that reports the errors of a text
// (misspelt words to correct from suggestions, words written twice in a row to delete),
// suggests, adds words to the user's dictionary of the language and ignores words for its
// own life. The user's dictionaries lie in one folder per language tag, each a file
// "default.dic": one word per line, CR LF, UTF-16 LE with a byte-order mark or the ANSI code
// page without, an optional first line holding "#LID".

#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class TEncoding;

namespace plateforme {

// Corrective actions of an error, as the service numbers them.
constexpr uint32_t kActionSuggestions = 1;
constexpr uint32_t kActionSupprimer = 3;

struct TErreurOrthographe {
    uint32_t Debut = 0;    // UTF-16 units from the start of the text
    uint32_t Longueur = 0; // UTF-16 units
    uint32_t Action = 0;
};

class TCorrecteurOrthographe {
public:
    virtual ~TCorrecteurOrthographe() = default;
    // The errors in text order; False when the text could not be checked.
    virtual bool Verifier(std::u16string_view ATexte,
                          std::vector<TErreurOrthographe>& AErreurs) = 0;
    // Best first; a word spelled right gives itself alone. False when the word could not be
    // looked at.
    virtual bool Suggerer(const String& AMot, std::vector<String>& ASuggestions) = 0;
    // Accepted from now on, and written to the user's dictionary of the language, under a
    // lock that other processes adding words share. False for an empty word or one holding a
    // line break, or when the file cannot be written. A dictionary that is there but cannot
    // be read (no right to read it, bytes that are no text of its encoding) is never written
    // over: the word goes to the file beside it (NomDictionnaireACote), read with it.
    virtual bool Ajouter(const String& AMot) = 0;
    // Accepted for the life of this checker only.
    virtual bool Ignorer(const String& AMot) = 0;
    // The user's dictionary that the last addition found unreadable (and left as it was);
    // empty when it was read.
    virtual String DictionnaireIllisible() { return String(); }
};

class TFabriqueCorrecteurs {
public:
    virtual ~TFabriqueCorrecteurs() = default;
    virtual bool EstPrisEnCharge(const String& ABalise) = 0;
    // Null when the tag is not supported or its dictionary cannot be loaded.
    virtual std::unique_ptr<TCorrecteurOrthographe> CreerCorrecteur(const String& ABalise) = 0;
};

// The factory over the Hunspell dictionaries of DICPATH (a colon-separated list) and of
// /usr/share/hunspell. A checker reads its dictionary (and the user's words) at its first
// word to check, suggestion or addition, not when it is made; its calls may come from several
// threads, one at a time.
std::unique_ptr<TFabriqueCorrecteurs> CreerFabriqueCorrecteurs();

// How many dictionaries the process's checkers have read so far, and how many of them were
// left to the process's end (TDictionnairesGardesJusquALaFin).
uint64_t NombreChargementsDictionnaires() noexcept;
uint64_t NombreDictionnairesGardesJusquALaFin() noexcept;

// For its life, the checkers that this thread destroys leave their dictionary in memory to
// the process's end instead of freeing it: a closing program would spend about as long
// freeing a large dictionary's blocks as it spent reading them.
class TDictionnairesGardesJusquALaFin {
public:
    TDictionnairesGardesJusquALaFin() noexcept;
    ~TDictionnairesGardesJusquALaFin();
    TDictionnairesGardesJusquALaFin(const TDictionnairesGardesJusquALaFin&) = delete;
    TDictionnairesGardesJusquALaFin& operator=(const TDictionnairesGardesJusquALaFin&) = delete;
};

// A language tag that may name a folder: letters, digits, '-' and '_' only, not empty.
bool BaliseLangueValide(std::u16string_view ABalise);
// The name of the language of a tag, in French ("Français (France)"); empty when the tag is
// not valid or its language is unknown.
String NomAfficheLangue(const String& ABalise);

// The folder of the user's dictionaries, with a trailing separator:
// $XDG_DATA_HOME/vellary/Spelling/, else below the user's home.
String DossierDictionnairesUtilisateur();

// Reads a dictionary file: its text after the byte-order mark, and the encoding (the mark's,
// else the ANSI code page). False when the file cannot be read, or its bytes are no text of
// that encoding (ERROR_INVALID_DATA: written back they would change), the last error set.
bool LireTexteDictionnaire(const String& AChemin, String& ATexte, const TEncoding*& AEncodage);
// The file beside a user's dictionary that could not be read, where the words added go:
// "default.dic" gives "default.ajouts.dic".
String NomDictionnaireACote(const String& AFichier);
// Writes the text in the encoding (with its mark), atomically: a temporary file beside it
// renamed over it. Raises EWriteError; the former file is then intact.
void EcrireTexteDictionnaire(const String& AChemin, std::u16string_view ATexte,
                             const TEncoding* AEncodage);

} // namespace plateforme
