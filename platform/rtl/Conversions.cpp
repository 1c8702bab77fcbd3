#include "platform/rtl/Conversions.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <limits>

const Char* const RS_EntierIncorrect_S = u"'%s' n'est pas une valeur entière correcte";

namespace {

// The magnitude is kept with its sign.
bool AnalyserEntier(std::u16string_view ATexte, bool& ANegatif, uint64_t& AValeur, bool& AHexa) {
    size_t i = 0;
    const size_t n = ATexte.size();
    while (i < n && ATexte[i] == u' ')
        ++i;
    ANegatif = false;
    if (i < n && (ATexte[i] == u'-' || ATexte[i] == u'+')) ANegatif = ATexte[i++] == u'-';
    AHexa = false;
    if (i < n && (ATexte[i] == u'$' || ATexte[i] == u'x' || ATexte[i] == u'X')) {
        AHexa = true;
        ++i;
    } else if (i + 1 < n && ATexte[i] == u'0' && (ATexte[i + 1] == u'x' || ATexte[i + 1] == u'X')) {
        AHexa = true;
        i += 2;
    }
    if (i >= n) return false;
    AValeur = 0;
    const uint64_t base = AHexa ? 16 : 10;
    for (; i < n; ++i) {
        const Char c = ATexte[i];
        uint64_t chiffre;
        if (c >= u'0' && c <= u'9')
            chiffre = c - u'0';
        else if (AHexa && c >= u'a' && c <= u'f')
            chiffre = c - u'a' + 10;
        else if (AHexa && c >= u'A' && c <= u'F')
            chiffre = c - u'A' + 10;
        else
            return false;
        if (AValeur > (std::numeric_limits<uint64_t>::max() - chiffre) / base) return false;
        AValeur = AValeur * base + chiffre;
    }
    return true;
}

} // namespace

bool TryStrToInt64(std::u16string_view ATexte, int64_t& AValeur) {
    bool negatif, hexa;
    uint64_t m;
    if (!AnalyserEntier(ATexte, negatif, m, hexa)) return false;
    if (hexa) {
        // Hexadecimal digits give the bits, as the run time reads them.
        AValeur = static_cast<int64_t>(negatif ? 0 - m : m);
        return true;
    }
    const uint64_t limite = negatif ? uint64_t(1) << 63 : (uint64_t(1) << 63) - 1;
    if (m > limite) return false;
    AValeur = negatif ? static_cast<int64_t>(0 - m) : static_cast<int64_t>(m);
    return true;
}

bool TryStrToInt(std::u16string_view ATexte, int32_t& AValeur) {
    bool negatif, hexa;
    uint64_t m;
    if (!AnalyserEntier(ATexte, negatif, m, hexa)) return false;
    if (hexa) {
        if (m > 0xFFFFFFFFu) return false;
        const uint32_t bits = static_cast<uint32_t>(m);
        AValeur = static_cast<int32_t>(negatif ? 0u - bits : bits);
        return true;
    }
    if (m > (negatif ? 0x80000000ull : 0x7FFFFFFFull)) return false;
    AValeur = negatif ? static_cast<int32_t>(0 - static_cast<int64_t>(m)) : static_cast<int32_t>(m);
    return true;
}

int32_t StrToInt(std::u16string_view ATexte) {
    int32_t v;
    if (!TryStrToInt(ATexte, v)) throw EConvertError(Format(RS_EntierIncorrect_S, {ATexte}));
    return v;
}
int64_t StrToInt64(std::u16string_view ATexte) {
    int64_t v;
    if (!TryStrToInt64(ATexte, v)) throw EConvertError(Format(RS_EntierIncorrect_S, {ATexte}));
    return v;
}
