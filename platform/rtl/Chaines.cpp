#include "platform/rtl/Chaines.h"

#include "platform/rtl/Hexadecimal.h"

#include <bit>
#include <cstring>

namespace plateforme {

namespace {

// Four code units at once, when all four are ASCII: their low bytes.
bool QuatreAscii(const Char* AUnites, uint32_t& AOctets) {
    uint64_t unites;
    std::memcpy(&unites, AUnites, sizeof unites);
    if ((unites & 0xFF80FF80FF80FF80ull) != 0) return false;
    AOctets = static_cast<uint32_t>((unites & 0xFF) | ((unites >> 8) & 0xFF00) |
                                    ((unites >> 16) & 0xFF0000) | ((unites >> 24) & 0xFF000000));
    return true;
}

} // namespace

bool EstSurrogateHaut(Char c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool EstSurrogateBas(Char c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

String DebutSansScinder(std::u16string_view texte, size_t ALongueur) {
    if (texte.size() <= ALongueur) return String(texte);
    size_t fin = ALongueur;
    if (fin > 0 && EstSurrogateHaut(texte[fin - 1]) && EstSurrogateBas(texte[fin])) --fin;
    return String(texte.substr(0, fin));
}

size_t LongueurUtf8(std::u16string_view texte) {
    size_t n = 0;
    const size_t taille = texte.size();
    uint32_t ignores;
    for (size_t i = 0; i < taille; ++i) {
        if (i + 4 <= taille && QuatreAscii(texte.data() + i, ignores)) {
            n += 4;
            i += 3;
            continue;
        }
        const Char c = texte[i];
        if (c < 0x80)
            n += 1;
        else if (c < 0x800)
            n += 2;
        else if (EstSurrogateHaut(c) && i + 1 < taille && EstSurrogateBas(texte[i + 1])) {
            n += 4;
            ++i;
        } else
            n += 3;
    }
    return n;
}

size_t EncoderUtf8(std::u16string_view texte, uint8_t* destination) {
    uint8_t* d = destination;
    const size_t taille = texte.size();
    for (size_t i = 0; i < taille; ++i) {
        uint32_t quatre;
        if (i + 4 <= taille && QuatreAscii(texte.data() + i, quatre)) {
            std::memcpy(d, &quatre, sizeof quatre);
            d += 4;
            i += 3;
            continue;
        }
        uint32_t c = texte[i];
        if (c < 0x80) {
            *d++ = static_cast<uint8_t>(c);
            continue;
        }
        if (EstSurrogateHaut(static_cast<Char>(c)) && i + 1 < taille &&
            EstSurrogateBas(texte[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (texte[i + 1] - 0xDC00u);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x800) {
            *d++ = static_cast<uint8_t>(0xC0 | (c >> 6));
            *d++ = static_cast<uint8_t>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *d++ = static_cast<uint8_t>(0xE0 | (c >> 12));
            *d++ = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
            *d++ = static_cast<uint8_t>(0x80 | (c & 0x3F));
        } else {
            *d++ = static_cast<uint8_t>(0xF0 | (c >> 18));
            *d++ = static_cast<uint8_t>(0x80 | ((c >> 12) & 0x3F));
            *d++ = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
            *d++ = static_cast<uint8_t>(0x80 | (c & 0x3F));
        }
    }
    return static_cast<size_t>(d - destination);
}

std::string EnUtf8(std::u16string_view texte) {
    std::string resultat(LongueurUtf8(texte), '\0');
    EncoderUtf8(texte, reinterpret_cast<uint8_t*>(resultat.data()));
    return resultat;
}

// Straight into the result, eight ASCII bytes at a time.
String DecoderUtf8(const uint8_t* octets, size_t taille) {
    String resultat(taille, u'\0'); // never more units than bytes
    Char* d = resultat.data();
    const uint8_t* p = octets;
    const uint8_t* const fin = octets + taille;
    while (p < fin) {
        if (fin - p >= 8) {
            uint64_t huit;
            std::memcpy(&huit, p, sizeof huit);
            const uint64_t hauts = huit & 0x8080808080808080ull;
            // The ASCII bytes in front of the first other one.
            const int ascii = hauts == 0 ? 8 : std::countr_zero(hauts) / 8;
            for (int k = 0; k < ascii; ++k)
                d[k] = p[k];
            d += ascii;
            p += ascii;
            if (ascii == 8) continue;
        }
        uint32_t c = *p;
        int suite = 0;
        uint32_t minimum = 0;
        if (c < 0x80) {
            *d++ = static_cast<Char>(c);
            ++p;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            c &= 0x1F, suite = 1, minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            c &= 0x0F, suite = 2, minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            c &= 0x07, suite = 3, minimum = 0x10000;
        } else {
            *d++ = u'\uFFFD';
            ++p;
            continue;
        }
        const uint8_t* q = p + 1;
        int lus = 0;
        while (lus < suite && q < fin && (*q & 0xC0) == 0x80) {
            c = (c << 6) | (*q & 0x3Fu);
            ++q, ++lus;
        }
        // One U+FFFD for what was read of an invalid sequence.
        if (lus != suite || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            *d++ = u'\uFFFD';
            p = lus == 0 ? p + 1 : q;
            continue;
        }
        p = q;
        if (c >= 0x10000) {
            c -= 0x10000;
            *d++ = static_cast<Char>(0xD800 + (c >> 10));
            *d++ = static_cast<Char>(0xDC00 + (c & 0x3FF));
        } else {
            *d++ = static_cast<Char>(c);
        }
    }
    resultat.resize(static_cast<size_t>(d - resultat.data()));
    return resultat;
}

String DeUtf8(std::string_view texte) {
    return DecoderUtf8(reinterpret_cast<const uint8_t*>(texte.data()), texte.size());
}

String UnifierSautsDeLigne(std::u16string_view texte, std::u16string_view ASaut) {
    String r;
    r.reserve(texte.size() + texte.size() / 8);
    for (size_t i = 0; i < texte.size(); ++i) {
        const Char c = texte[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < texte.size() && texte[i + 1] == u'\n') ++i;
            r += ASaut;
        } else {
            r.push_back(c);
        }
    }
    return r;
}

String MajusculesAscii(std::u16string_view texte) {
    String resultat(texte);
    for (auto& c : resultat)
        if (c >= u'a' && c <= u'z') c = static_cast<Char>(c - 32);
    return resultat;
}

String MinusculesAscii(std::u16string_view texte) {
    String resultat(texte);
    for (auto& c : resultat)
        if (c >= u'A' && c <= u'Z') c = static_cast<Char>(c + 32);
    return resultat;
}

bool EgalSansCasseAscii(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        Char x = a[i], y = b[i];
        if (x >= u'a' && x <= u'z') x = static_cast<Char>(x - 32);
        if (y >= u'a' && y <= u'z') y = static_cast<Char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

} // namespace plateforme

std::u16string_view Trim(std::u16string_view texte) {
    size_t debut = 0;
    size_t fin = texte.size();
    while (debut < fin && texte[debut] <= u' ')
        ++debut;
    while (fin > debut && texte[fin - 1] <= u' ')
        --fin;
    return texte.substr(debut, fin - debut);
}

String IntToStr(int64_t valeur) {
    return plateforme::DeUtf8(std::to_string(valeur));
}

String UIntToStr(uint64_t valeur) {
    return plateforme::DeUtf8(std::to_string(valeur));
}

String IntToHex(uint64_t valeur, int chiffres) {
    return plateforme::EntierEnHexa(valeur, chiffres, true);
}
