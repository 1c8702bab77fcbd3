#pragma once
// Resource strings: named constants holding their French text, identified in the program's
// string table by a number. Every read goes through a replaceable loader, so the
// application framework can give the calling thread's language without touching the code
// that uses the constants.

#include "platform/rtl/Chaines.h"

#include <atomic>
#include <cstdint>
#include <string_view>

namespace plateforme {

// A module's instance handle (the program, or a resource module loaded as data).
using THandleModule = uint64_t;

// Identifiers given to resource strings, in registration order (five decimal digits).
constexpr uint32_t kPremierIdChaineRessource = 63184;
constexpr uint32_t kDernierIdChaineRessource = 65535;

} // namespace plateforme

class TChaineRessource {
public:
    // AFichier is the defining source's __FILE__: its base name without extension is the
    // unit name of the key "Unite_RS_Nom".
    constexpr TChaineRessource(const char* AFichier, const char* ANom, const Char* ATexte)
        : FFichier(AFichier), FNom(ANom), FTexte(ATexte) {}
    TChaineRessource(const TChaineRessource&) = delete;
    TChaineRessource& operator=(const TChaineRessource&) = delete;

    // The text through the run time's loader (the translation in the calling thread's
    // language once the dictionary exists, else the French text).
    String Texte() const;
    operator String() const { return Texte(); }
    // A view of the same text kept for the rest of the process.
    operator std::u16string_view() const;

    const Char* TexteParDefaut() const { return FTexte; }
    // "Unite_RS_Nom".
    String Cle() const;
    // Registers the string in the program's table when not done yet; gives its identifier.
    uint32_t Id() const;

private:
    const char* FFichier;
    const char* FNom;
    const Char* FTexte;
    mutable std::atomic<uint32_t> FId{0};
};

// Texts built from a resource string: its text in the calling thread's language, read once.
String operator+(const TChaineRessource& A, const String& B);
String operator+(const String& A, const TChaineRessource& B);
String operator+(const TChaineRessource& A, const Char* B);
String operator+(const Char* A, const TChaineRessource& B);
String operator+(const TChaineRessource& A, Char B);
String operator+(const TChaineRessource& A, const TChaineRessource& B);
bool operator==(const TChaineRessource& A, std::u16string_view B);

// Defines a resource string and registers it in the program's string table at start-up,
// so the table (and its "DRC" text) lists every one, used or not. Used as a declaration:
// KT_CHAINE_RESSOURCE(RS_Nom, u"texte");
#define KT_CHAINE_RESSOURCE(Nom, Texte)                                                            \
    constinit const TChaineRessource Nom{__FILE__, #Nom, Texte};                                   \
    [[maybe_unused]] static const uint32_t kt_id_chaine_##Nom = Nom.Id()

namespace plateforme {

// The loader of resource strings; the default reads the program's string table.
using TChargeurChaineRessource = String (*)(THandleModule AModule, uint32_t AId);
// Installs a loader and gives the former one (null restores the default).
TChargeurChaineRessource DefinirChargeurChaineRessource(TChargeurChaineRessource AChargeur);
// The string-table entry of a module; "" when the module or the entry is unknown.
String ChargerChaineModule(THandleModule AModule, uint32_t AId);
// The program's own module, whose string table holds the resource strings.
THandleModule HandleProgramme();
// The "DRC" text of the program's string table: a comment header, one "#define Key NNNNN"
// line per string, then the table lines "\tKey,\tL\"text\"" (backslash escapes), in the
// same order.
std::string TexteDrcProgramme();

} // namespace plateforme
