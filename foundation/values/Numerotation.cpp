#include "foundation/values/Numerotation.h"

namespace {

// One decimal digit with its one, five and ten letters.
void AjouterChiffreRomain(String& ATexte, int AChiffre, Char AUn, Char ACinq, Char ADix) {
    switch (AChiffre) {
    case 1:
    case 2:
    case 3:
        ATexte.append(static_cast<size_t>(AChiffre), AUn);
        break;
    case 4:
        ATexte += AUn;
        ATexte += ACinq;
        break;
    case 5:
    case 6:
    case 7:
    case 8:
        ATexte += ACinq;
        ATexte.append(static_cast<size_t>(AChiffre - 5), AUn);
        break;
    case 9:
        ATexte += AUn;
        ATexte += ADix;
        break;
    default: // 0, and a hundreds count above 9
        break;
    }
}

String Lettres(int32_t AValue) {
    uint32_t v = static_cast<uint16_t>(AValue);
    String texte;
    while (v != 0) {
        const uint32_t reste = v % 26;
        if (reste > 0) {
            texte.insert(texte.begin(), static_cast<Char>(u'A' + reste - 1));
            v -= reste;
        } else {
            texte.insert(texte.begin(), u'Z');
            v -= 26;
        }
        v /= 26;
    }
    return texte;
}

String Romain(int32_t AValue) {
    String texte;
    if (AValue <= 0) return texte;
    AjouterChiffreRomain(texte, AValue / 100, u'C', u'D', u'M');
    AjouterChiffreRomain(texte, AValue / 10 % 10, u'X', u'L', u'C');
    AjouterChiffreRomain(texte, AValue % 10, u'I', u'V', u'X');
    return texte;
}

} // namespace

String TNumerotation::IntToTypeNumerotation(int32_t AValue, TypeNumerotation AFormat) {
    switch (AFormat) {
    case nABC:
        return Lettres(AValue);
    case NRoman:
        return Romain(AValue);
    default:
        return IntToStr(AValue);
    }
}
