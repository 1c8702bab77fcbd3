/*
 * Turns bytes and integers into hexadecimal text and back. The public functions only choose the
 * character type: each hands its arguments to a template in the unnamed namespace, so wide and
 * narrow text follow the same rules. Reading fills a buffer that the caller owns and has sized. No
 * state is kept between calls.
 */
#include "platform/rtl/Hexadecimal.h"

#include <charconv>

namespace plateforme {

namespace {

const char* Chiffres(bool AMajuscules) {
    return AMajuscules ? "0123456789ABCDEF" : "0123456789abcdef";
}

template <class TChaine>
TChaine Octets(const void* AOctets, size_t ATaille, bool AMajuscules) {
    const char* chiffres = Chiffres(AMajuscules);
    const auto* p = static_cast<const uint8_t*>(AOctets);
    TChaine r(2 * ATaille, 0);
    for (size_t i = 0; i < ATaille; ++i) {
        // The byte 0xA7 gives index 10, then index 7: "a7", or "A7" in capitals.
        r[2 * i] = static_cast<typename TChaine::value_type>(chiffres[p[i] >> 4]);
        r[2 * i + 1] = static_cast<typename TChaine::value_type>(chiffres[p[i] & 0x0F]);
    }
    return r;
}

template <class TCar>
bool LireOctets(std::basic_string_view<TCar> ATexte, void* AOctets, size_t ANombre) {
    // Checked before the loop, so both reads of a pair stay inside the text; this refusal writes
    // nothing.
    if (ATexte.size() != 2 * ANombre) return false;
    auto* p = static_cast<uint8_t*>(AOctets);
    for (size_t i = 0; i < ANombre; ++i) {
        const int haut = ValeurChiffreHexa(ATexte[2 * i]);
        const int bas = ValeurChiffreHexa(ATexte[2 * i + 1]);
        if (haut < 0 || bas < 0) return false;
        // "7F" gives 7 << 4 = 112, then 112 | 15 = 127.
        p[i] = static_cast<uint8_t>(haut << 4 | bas);
    }
    return true;
}

template <class TChaine>
TChaine Entier(uint64_t AValeur, int AChiffres, bool AMajuscules) {
    // Sixteen digits hold any 64-bit value in base 16, so to_chars does not run out of room.
    char tampon[16];
    const char* fin = std::to_chars(tampon, tampon + sizeof tampon, AValeur, 16).ptr;
    const auto n = static_cast<int>(fin - tampon);
    // 0xAB with AChiffres 4 has n = 2 and gets two zeros: "00ab". A longer value is not cut.
    TChaine r(static_cast<size_t>(AChiffres > n ? AChiffres - n : 0), '0');
    for (const char* p = tampon; p < fin; ++p)
        r.push_back(static_cast<typename TChaine::value_type>(
            AMajuscules && *p >= 'a' ? *p - 'a' + 'A' : *p));
    return r;
}

} // namespace

String OctetsEnHexa(const void* AOctets, size_t ATaille, bool AMajuscules) {
    return Octets<String>(AOctets, ATaille, AMajuscules);
}

std::string OctetsEnHexaAscii(const void* AOctets, size_t ATaille, bool AMajuscules) {
    return Octets<std::string>(AOctets, ATaille, AMajuscules);
}

String EntierEnHexa(uint64_t AValeur, int AChiffres, bool AMajuscules) {
    return Entier<String>(AValeur, AChiffres, AMajuscules);
}

std::string EntierEnHexaAscii(uint64_t AValeur, int AChiffres, bool AMajuscules) {
    return Entier<std::string>(AValeur, AChiffres, AMajuscules);
}

bool HexaEnOctets(std::u16string_view ATexte, void* AOctets, size_t ANombre) {
    return LireOctets(ATexte, AOctets, ANombre);
}

bool HexaEnOctets(std::string_view ATexte, void* AOctets, size_t ANombre) {
    return LireOctets(ATexte, AOctets, ANombre);
}

} // namespace plateforme
