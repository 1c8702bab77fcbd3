#include "platform/rtl/Conversions.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Hexadecimal.h"

KT_CHAINE_RESSOURCE(RS_EntierIncorrect_S, u"'%s' n'est pas une valeur entière correcte");

namespace plateforme {

namespace {

template <class TCar>
int ValeurChiffre(TCar ACaractere, bool AHexa) {
    if (AHexa) return ValeurChiffreHexa(ACaractere);
    return ACaractere >= TCar('0') && ACaractere <= TCar('9') ? ACaractere - TCar('0') : -1;
}

template <class TCar>
bool Lire(std::basic_string_view<TCar> ATexte, const TSyntaxeEntier& ASyntaxe, TEntierLu& AEntier) {
    size_t i = 0;
    const size_t n = ATexte.size();
    if (ASyntaxe.BlancsEnTete)
        while (i < n && ATexte[i] == TCar(' '))
            ++i;
    AEntier.Negatif = false;
    if (ASyntaxe.Signe && i < n && (ATexte[i] == TCar('-') || ATexte[i] == TCar('+')))
        AEntier.Negatif = ATexte[i++] == TCar('-');
    AEntier.Hexa = ASyntaxe.Hexadecimal;
    if (ASyntaxe.Dollar && i < n &&
        (ATexte[i] == TCar('$') || ATexte[i] == TCar('x') || ATexte[i] == TCar('X'))) {
        AEntier.Hexa = true;
        ++i;
    } else if (ASyntaxe.ZeroX && i + 1 < n && ATexte[i] == TCar('0') &&
               (ATexte[i + 1] == TCar('x') || ATexte[i + 1] == TCar('X'))) {
        AEntier.Hexa = true;
        i += 2;
    }
    if (i >= n || n - i > ASyntaxe.ChiffresMax) return false;
    const uint64_t base = AEntier.Hexa ? 16 : 10;
    uint64_t v = 0;
    for (; i < n; ++i) {
        const int chiffre = ValeurChiffre(ATexte[i], AEntier.Hexa);
        if (chiffre < 0 || v > ASyntaxe.Maximum / base) return false;
        v *= base;
        if (static_cast<uint64_t>(chiffre) > ASyntaxe.Maximum - v) return false;
        v += static_cast<uint64_t>(chiffre);
    }
    AEntier.Magnitude = v;
    return true;
}

template <class TCar>
bool Naturel(std::basic_string_view<TCar> ATexte, const TSyntaxeEntier& ASyntaxe,
             uint64_t& AValeur) {
    TEntierLu lu;
    if (!Lire(ATexte, ASyntaxe, lu) || lu.Negatif) return false;
    AValeur = lu.Magnitude;
    return true;
}

} // namespace

bool LireEntier(std::u16string_view ATexte, const TSyntaxeEntier& ASyntaxe, TEntierLu& AEntier) {
    return Lire(ATexte, ASyntaxe, AEntier);
}

bool LireEntier(std::string_view ATexte, const TSyntaxeEntier& ASyntaxe, TEntierLu& AEntier) {
    return Lire(ATexte, ASyntaxe, AEntier);
}

bool LireNaturel(std::u16string_view ATexte, const TSyntaxeEntier& ASyntaxe, uint64_t& AValeur) {
    return Naturel(ATexte, ASyntaxe, AValeur);
}

bool LireNaturel(std::string_view ATexte, const TSyntaxeEntier& ASyntaxe, uint64_t& AValeur) {
    return Naturel(ATexte, ASyntaxe, AValeur);
}

} // namespace plateforme

bool TryStrToInt64(std::u16string_view ATexte, int64_t& AValeur) {
    plateforme::TEntierLu lu;
    if (!plateforme::LireEntier(ATexte, plateforme::kSyntaxeEntierRunTime, lu)) return false;
    const uint64_t m = lu.Magnitude;
    if (lu.Hexa) {
        // Hexadecimal digits give the bits, as the run time reads them.
        AValeur = static_cast<int64_t>(lu.Negatif ? 0 - m : m);
        return true;
    }
    const uint64_t limite = lu.Negatif ? uint64_t(1) << 63 : (uint64_t(1) << 63) - 1;
    if (m > limite) return false;
    AValeur = lu.Negatif ? static_cast<int64_t>(0 - m) : static_cast<int64_t>(m);
    return true;
}

bool TryStrToInt(std::u16string_view ATexte, int32_t& AValeur) {
    plateforme::TEntierLu lu;
    if (!plateforme::LireEntier(ATexte, plateforme::kSyntaxeEntierRunTime, lu)) return false;
    const uint64_t m = lu.Magnitude;
    if (lu.Hexa) {
        if (m > 0xFFFFFFFFu) return false;
        const uint32_t bits = static_cast<uint32_t>(m);
        AValeur = static_cast<int32_t>(lu.Negatif ? 0u - bits : bits);
        return true;
    }
    if (m > (lu.Negatif ? 0x80000000ull : 0x7FFFFFFFull)) return false;
    AValeur =
        lu.Negatif ? static_cast<int32_t>(0 - static_cast<int64_t>(m)) : static_cast<int32_t>(m);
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
