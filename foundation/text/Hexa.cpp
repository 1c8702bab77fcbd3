#include "foundation/text/Hexa.h"

#include "platform/rtl/Exceptions.h"

const Char* const RS_ValeurHexaIncorrecte = u"Valeur héxadécimale incorrecte";

namespace Hexa {

String OctetsEnHexaTampon(const void* ATampon, size_t ALongueur, Boolean AMajuscules) {
    static constexpr char16_t kMajuscules[] = u"0123456789ABCDEF";
    static constexpr char16_t kMinuscules[] = u"0123456789abcdef";
    const char16_t* chiffres = AMajuscules ? kMajuscules : kMinuscules;
    const auto* p = static_cast<const uint8_t*>(ATampon);
    String r(ALongueur * 2, u'0');
    for (size_t i = 0; i < ALongueur; ++i) {
        r[2 * i] = chiffres[p[i] >> 4];
        r[2 * i + 1] = chiffres[p[i] & 0x0F];
    }
    return r;
}

String OctetsEnHexa(const std::vector<Byte>& AOctets, Boolean AMajuscules) {
    return OctetsEnHexaTampon(AOctets.data(), AOctets.size(), AMajuscules);
}

bool ValeurChiffreHexa(Char ACaractere, Byte& AValeur) {
    if (ACaractere >= u'0' && ACaractere <= u'9')
        AValeur = static_cast<Byte>(ACaractere - u'0');
    else if (ACaractere >= u'A' && ACaractere <= u'F')
        AValeur = static_cast<Byte>(ACaractere - u'A' + 10);
    else if (ACaractere >= u'a' && ACaractere <= u'f')
        AValeur = static_cast<Byte>(ACaractere - u'a' + 10);
    else
        return false;
    return true;
}

bool TryHexaEnOctets(const String& ATexte, void* ATampon, size_t ANombreOctets) {
    if (ATexte.size() != ANombreOctets * 2) return false;
    auto* p = static_cast<uint8_t*>(ATampon);
    for (size_t i = 0; i < ANombreOctets; ++i) {
        Byte haut, bas;
        if (!ValeurChiffreHexa(ATexte[2 * i], haut) || !ValeurChiffreHexa(ATexte[2 * i + 1], bas))
            return false;
        p[i] = static_cast<uint8_t>((haut << 4) | bas);
    }
    return true;
}

void HexaEnOctets(const String& ATexte, void* ATampon, size_t ANombreOctets) {
    if (!TryHexaEnOctets(ATexte, ATampon, ANombreOctets))
        throw EConvertError(RS_ValeurHexaIncorrecte);
}

bool TryHexaEnTableau(const String& ATexte, std::vector<Byte>& AOctets) {
    AOctets.assign(ATexte.size() / 2, 0);
    if (ATexte.size() % 2 != 0) return false;
    return TryHexaEnOctets(ATexte, AOctets.data(), AOctets.size());
}

} // namespace Hexa
