#include "platform/rtl/Chaines.h"

#include "platform/rtl/Hexadecimal.h"

namespace plateforme {

String DeUtf8(std::string_view texte) {
    String resultat;
    resultat.reserve(texte.size());
    const auto* p = reinterpret_cast<const unsigned char*>(texte.data());
    const auto* fin = p + texte.size();
    while (p < fin) {
        uint32_t c = *p;
        int suite = 0;
        uint32_t minimum = 0;
        if (c < 0x80) {
            resultat.push_back(static_cast<Char>(c));
            ++p;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            c &= 0x1F, suite = 1, minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            c &= 0x0F, suite = 2, minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            c &= 0x07, suite = 3, minimum = 0x10000;
        } else {
            resultat.push_back(u'\uFFFD');
            ++p;
            continue;
        }
        const unsigned char* q = p + 1;
        int lus = 0;
        while (lus < suite && q < fin && (*q & 0xC0) == 0x80) {
            c = (c << 6) | (*q & 0x3F);
            ++q, ++lus;
        }
        if (lus != suite || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            resultat.push_back(u'\uFFFD');
            p = (lus == 0) ? p + 1 : q;
            continue;
        }
        p = q;
        if (c >= 0x10000) {
            c -= 0x10000;
            resultat.push_back(static_cast<Char>(0xD800 + (c >> 10)));
            resultat.push_back(static_cast<Char>(0xDC00 + (c & 0x3FF)));
        } else {
            resultat.push_back(static_cast<Char>(c));
        }
    }
    return resultat;
}

std::string EnUtf8(std::u16string_view texte) {
    std::string resultat;
    resultat.reserve(texte.size());
    for (size_t i = 0; i < texte.size(); ++i) {
        uint32_t c = texte[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < texte.size() && texte[i + 1] >= 0xDC00 &&
            texte[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (texte[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            resultat.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            resultat.push_back(static_cast<char>(0xC0 | (c >> 6)));
            resultat.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            resultat.push_back(static_cast<char>(0xE0 | (c >> 12)));
            resultat.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            resultat.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            resultat.push_back(static_cast<char>(0xF0 | (c >> 18)));
            resultat.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            resultat.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            resultat.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return resultat;
}

String MajusculesAscii(std::u16string_view texte) {
    String resultat(texte);
    for (auto& c : resultat)
        if (c >= u'a' && c <= u'z') c = static_cast<Char>(c - 32);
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
