#include "foundation/text/EncodageSetOf.h"

#include <vector>

namespace {

bool EstBlanc(Char c) {
    return c <= 32;
}

String Rogner(std::u16string_view s) {
    size_t debut = 0, fin = s.size();
    while (debut < fin && EstBlanc(s[debut]))
        ++debut;
    while (fin > debut && EstBlanc(s[fin - 1]))
        --fin;
    return String(s.substr(debut, fin - debut));
}

// The rest is trimmed before each cut, so only the first part of a cut keeps its trailing
// blanks; an empty rest ends the parts.
std::vector<String> Couper(const String& texte, std::u16string_view separateur) {
    std::vector<String> parties;
    String reste = Rogner(texte);
    while (!reste.empty()) {
        const size_t p = reste.find(separateur);
        if (p == String::npos) {
            parties.push_back(reste);
            break;
        }
        parties.push_back(reste.substr(0, p));
        reste = Rogner(std::u16string_view(reste).substr(p + separateur.size()));
    }
    return parties;
}

// The run time's integer conversion: leading spaces, a sign, decimal digits or "$", "0x",
// "x" for hexadecimal; nothing after the digits; 32-bit range.
bool LireEntier(const String& s, int32_t& valeur) {
    size_t i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    bool negatif = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negatif = s[i++] == u'-';
    int base = 10;
    if (i < s.size() && s[i] == u'$') {
        base = 16, ++i;
    } else if (i < s.size() && (s[i] == u'x' || s[i] == u'X')) {
        base = 16, ++i;
    } else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        base = 16, i += 2;
    }
    if (i >= s.size()) return false;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        const Char c = s[i];
        int chiffre;
        if (c >= u'0' && c <= u'9')
            chiffre = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            chiffre = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            chiffre = c - u'A' + 10;
        else
            return false;
        v = v * base + chiffre;
        // Hexadecimal texts give the 32-bit pattern, as the run time reads $FFFFFFFF as -1.
        if (v > (base == 16 ? int64_t{0xFFFFFFFF} : int64_t{0x80000000})) return false;
    }
    if (base == 16) {
        v = static_cast<int32_t>(static_cast<uint32_t>(v));
        if (negatif) v = -v;
    } else {
        if (negatif) v = -v;
        if (v > INT32_MAX) return false;
    }
    valeur = static_cast<int32_t>(v);
    return true;
}

} // namespace

bool TEncodageSetOf::EncoderSetOfEnCHaine(String& ATexte, const TypeSetOfByte& ASet) {
    ATexte = u"[";
    bool premier = true;
    for (int v = 0; v <= 255;) {
        if (!ASet.Contient(static_cast<Byte>(v))) {
            ++v;
            continue;
        }
        int fin = v;
        while (fin < 255 && ASet.Contient(static_cast<Byte>(fin + 1)))
            ++fin;
        if (!premier) ATexte += u",";
        premier = false;
        ATexte += IntToStr(v);
        if (fin > v) ATexte += u".." + IntToStr(fin);
        v = fin + 1;
    }
    ATexte += u"]";
    return true;
}

bool TEncodageSetOf::DecoderChaineEnSetOf(const String& ATexte, TypeSetOfByte& ASet) {
    ASet = TypeSetOfByte();
    const String texte = Rogner(ATexte);
    if (texte.size() < 2 || texte.front() != u'[' || texte.back() != u']') return false;
    for (const String& element : Couper(texte.substr(1, texte.size() - 2), u",")) {
        const std::vector<String> bornes = Couper(element, u"..");
        int32_t debut, fin;
        if (bornes.size() == 1) {
            if (!LireEntier(bornes[0], debut)) return false;
            ASet.Inclure(static_cast<Byte>(debut & 0xFF));
        } else if (bornes.size() == 2) {
            if (!LireEntier(bornes[0], debut) || !LireEntier(bornes[1], fin)) return false;
            const int bas = debut & 0xFF, haut = fin & 0xFF;
            for (int v = bas; v <= haut; ++v)
                ASet.Inclure(static_cast<Byte>(v));
        } else {
            return false;
        }
    }
    return true;
}
