#include "foundation/text/EncodageSetOf.h"

#include "platform/rtl/Conversions.h"

#include <vector>

namespace {

// The rest is trimmed before each cut, so only the first part of a cut keeps its trailing
// blanks; an empty rest ends the parts.
std::vector<String> Couper(const String& texte, std::u16string_view separateur) {
    std::vector<String> parties;
    String reste(Trim(texte));
    while (!reste.empty()) {
        const size_t p = reste.find(separateur);
        if (p == String::npos) {
            parties.push_back(reste);
            break;
        }
        parties.push_back(reste.substr(0, p));
        reste = String(Trim(std::u16string_view(reste).substr(p + separateur.size())));
    }
    return parties;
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
    const String texte(Trim(ATexte));
    if (texte.size() < 2 || texte.front() != u'[' || texte.back() != u']') return false;
    for (const String& element : Couper(texte.substr(1, texte.size() - 2), u",")) {
        const std::vector<String> bornes = Couper(element, u"..");
        int32_t debut, fin;
        if (bornes.size() == 1) {
            if (!TryStrToInt(bornes[0], debut)) return false;
            ASet.Inclure(static_cast<Byte>(debut & 0xFF));
        } else if (bornes.size() == 2) {
            if (!TryStrToInt(bornes[0], debut) || !TryStrToInt(bornes[1], fin)) return false;
            const int bas = debut & 0xFF, haut = fin & 0xFF;
            for (int v = bas; v <= haut; ++v)
                ASet.Inclure(static_cast<Byte>(v));
        } else {
            return false;
        }
    }
    return true;
}
