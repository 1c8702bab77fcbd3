/*
 * Turns a code address into text by finding the loaded module that contains it and subtracting the
 * module's base, which makes the result independent of where the module was loaded.
 */
#include "sessions/identities/AdresseCode.h"

#include "platform/system/BibliothequesDynamiques.h"

#include <cstdint>
#include <string>

namespace AdresseCode {

String AdresseEnHexa(const void* AAdresse) {
    return IntToHex(reinterpret_cast<uintptr_t>(AAdresse), 16);
}

String TexteAdresseCode(const void* AAdresse, bool AHexaSiInconnu) {
    String texte;
    std::string fichier;
    const void* base = nullptr;
    if (plateforme::ModuleContenant(AAdresse, fichier, base)) {
        const std::string::size_type barre = fichier.find_last_of('/');
        const std::string nom = barre == std::string::npos ? fichier : fichier.substr(barre + 1);
        const uintptr_t decalage =
            reinterpret_cast<uintptr_t>(AAdresse) - reinterpret_cast<uintptr_t>(base);
        // With base 0x1000, address 0x1A2B in "/opt/libx.so" gives "libx.so+A2B"; width 0 asks for
        // no padding.
        texte = plateforme::DeUtf8(nom) + u"+" + IntToHex(decalage, 0);
    }
    if (texte.empty() && AHexaSiInconnu) texte = AdresseEnHexa(AAdresse);
    return texte;
}

// Inlined, the function would report its caller's return address instead of a place inside the
// caller.
__attribute__((noinline)) String TexteAdresseException() {
    return TexteAdresseCode(__builtin_return_address(0), true);
}

} // namespace AdresseCode
