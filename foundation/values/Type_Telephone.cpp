/*
 * Reduces phone numbers and country codes to bare digits when they are set, and builds their
 * display forms from those digits on demand.
 */
#include "foundation/values/Type_Telephone.h"

#include "platform/rtl/Format.h"

namespace Type_Telephone {

String ChiffresSeulement(const String& ATexte) {
    String chiffres;
    for (Char c : ATexte)
        if (c >= u'0' && c <= u'9') chiffres += c;
    return chiffres;
}

} // namespace Type_Telephone

TypeTelephone TypeTelephone::Create(const String& AInd, const String& ANum) {
    TypeTelephone t;
    t.SetIndicatif(AInd);
    t.SetNumero(ANum);
    return t;
}

void TypeTelephone::SetNumero(const String& AValeur) {
    String chiffres = Type_Telephone::ChiffresSeulement(AValeur);
    const size_t max = Type_Telephone::kLongueurMaxNumero;
    // The front is dropped and the end kept: the 14 digits "00331234567890" become "331234567890".
    if (chiffres.size() > max) chiffres.erase(0, chiffres.size() - max);
    FNumero = std::move(chiffres);
}

void TypeTelephone::SetIndicatif(const String& AValeur) {
    FIndicatif = Type_Telephone::ChiffresSeulement(AValeur);
}

String TypeTelephone::NumeroFormate() const {
    String texte;
    // From the right: a space before each pair but the first written.
    for (size_t reste = FNumero.size(); reste > 0;) {
        // An odd length leaves one digit for the leftmost group: "123" gives "23", then "1", so "1
        // 23".
        const size_t debut = reste >= 2 ? reste - 2 : 0;
        String groupe = FNumero.substr(debut, reste - debut);
        texte = texte.empty() ? groupe : groupe + u" " + texte;
        reste = debut;
    }
    // Numbers stored by SetNumero contain no spaces; trimming matters only when the public field
    // was filled directly.
    const auto premier = texte.find_first_not_of(u' ');
    if (premier == String::npos) return String();
    const auto dernier = texte.find_last_not_of(u' ');
    return texte.substr(premier, dernier - premier + 1);
}

String TypeTelephone::IndicatifFormate() const {
    String code = FIndicatif;
    // Codes longer than three digits are kept whole.
    if (code.size() < 3) code.insert(0, 3 - code.size(), u' ');
    return Format(u"(%s)", {u"+ " + code});
}

bool TypeTelephone::EstNumeroValide() const {
    if (FNumero.empty()) return false;
    bool nonNul = false;
    for (Char c : FNumero) {
        // Only digits read as a number.
        if (c < u'0' || c > u'9') return false;
        // Looking for one non-zero digit avoids a conversion that could overflow; "000" is
        // refused.
        nonNul = nonNul || c != u'0';
    }
    return nonNul;
}
