/*
 * Writes bytes as hexadecimal text and reads them back, leaving the digits themselves to the
 * platform's routines. Failure is reported as false, except by HexaEnOctets, which turns it into
 * an exception.
 */
#include "foundation/text/Hexa.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Hexadecimal.h"

KT_CHAINE_RESSOURCE(RS_ValeurHexaIncorrecte, u"Valeur héxadécimale incorrecte");

namespace Hexa {

String OctetsEnHexaTampon(const void* ATampon, size_t ALongueur, Boolean AMajuscules) {
    return plateforme::OctetsEnHexa(ATampon, ALongueur, AMajuscules);
}

String OctetsEnHexa(const std::vector<Byte>& AOctets, Boolean AMajuscules) {
    return OctetsEnHexaTampon(AOctets.data(), AOctets.size(), AMajuscules);
}

bool ValeurChiffreHexa(Char ACaractere, Byte& AValeur) {
    // A negative result means the character is no digit; AValeur then keeps what the caller had in
    // it.
    const int valeur = plateforme::ValeurChiffreHexa(ACaractere);
    if (valeur < 0) return false;
    AValeur = static_cast<Byte>(valeur);
    return true;
}

bool TryHexaEnOctets(const String& ATexte, void* ATampon, size_t ANombreOctets) {
    return plateforme::HexaEnOctets(ATexte, ATampon, ANombreOctets);
}

void HexaEnOctets(const String& ATexte, void* ATampon, size_t ANombreOctets) {
    if (!TryHexaEnOctets(ATexte, ATampon, ANombreOctets))
        throw EConvertError(RS_ValeurHexaIncorrecte);
}

bool TryHexaEnTableau(const String& ATexte, std::vector<Byte>& AOctets) {
    // The array is resized before the parity test, so a failure still replaces its content: "ABC"
    // returns false and leaves one zero byte.
    AOctets.assign(ATexte.size() / 2, 0);
    if (ATexte.size() % 2 != 0) return false;
    return TryHexaEnOctets(ATexte, AOctets.data(), AOctets.size());
}

} // namespace Hexa
