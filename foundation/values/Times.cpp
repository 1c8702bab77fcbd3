#include "foundation/values/Times.h"

#include "foundation/values/DateFormat.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <limits>

namespace Times {

Char SeparateurHeures = u'h';
Char SeparateurDecimal = u',';
String UniteMinutes = u"mn";
Char UniteSecondes = u's';

String EntierAvecSepMilliers(Int64 N) {
    // The magnitude, so that the most negative value needs no special case.
    uint64_t reste = N < 0 ? 0 - static_cast<uint64_t>(N) : static_cast<uint64_t>(N);
    String texte;
    while (reste >= 1000) {
        const auto groupe = static_cast<unsigned>(reste % 1000);
        const Char chiffres[] = {u' ', static_cast<Char>(u'0' + groupe / 100),
                                 static_cast<Char>(u'0' + groupe / 10 % 10),
                                 static_cast<Char>(u'0' + groupe % 10)};
        texte.insert(0, chiffres, 4);
        reste /= 1000;
    }
    texte.insert(0, UIntToStr(reste));
    if (N < 0) texte.insert(0, 1, u'-');
    return texte;
}

void Initialiser() {
    SeparateurHeures = u'h';
    SeparateurDecimal = FormatSettings.DecimalSeparator;
    UniteMinutes = u"mn";
    UniteSecondes = u's';
}

} // namespace Times

namespace {

// Two digits, a leading "0" for one.
void AjouterDeuxChiffres(String& ATexte, int64_t AValeur) {
    if (AValeur < 10) ATexte.push_back(u'0');
    ATexte += IntToStr(AValeur);
}

int64_t Magnitude(Integer AValeur) {
    return AValeur < 0 ? -static_cast<int64_t>(AValeur) : AValeur;
}

} // namespace

String TCustomTime::HeureEnChaine(Integer HeureCentieme, Boolean EnCentiemes, Boolean Format,
                                  const String& CarSepar) {
    String separateur;
    if (Format) {
        if (EnCentiemes)
            separateur.assign(1, Times::SeparateurDecimal);
        else
            separateur = CarSepar.empty() ? String(u"h") : CarSepar;
    }
    const int64_t a = Magnitude(HeureCentieme);
    const int64_t centiemes = a % 100;
    // Hundredths to minutes, halves up: 0.99 h is 59.4 min, so 59.
    const int64_t secondPart = EnCentiemes ? centiemes : (6 * centiemes + 5) / 10;
    String texte = HeureCentieme < 0 ? String(u"-") : String();
    texte += IntToStr(a / 100);
    texte += separateur;
    AjouterDeuxChiffres(texte, secondPart);
    return texte;
}

String TCustomTime::MinuteToString(Integer AMinutes, Boolean AAvecSepMilliers) {
    const int64_t m = Magnitude(AMinutes);
    String texte = AMinutes < 0 ? String(u"-") : String();
    texte += AAvecSepMilliers ? Times::EntierAvecSepMilliers(m / 60) : IntToStr(m / 60);
    texte.push_back(Times::SeparateurHeures);
    AjouterDeuxChiffres(texte, m % 60);
    return texte;
}

Integer TCustomTime::MinuteToCentihour(Integer AMinutes) {
    const int64_t m = Magnitude(AMinutes);
    const int64_t centiemes = ((m % 60) * 100 + 30) / 60 + (m / 60) * 100;
    const int64_t signe = AMinutes < 0 ? -centiemes : centiemes;
    return static_cast<Integer>(std::clamp<int64_t>(signe, std::numeric_limits<Integer>::min(),
                                                    std::numeric_limits<Integer>::max()));
}

String TCustomTime::CentihourToString(Integer ACentihours, Boolean Minimiser) {
    const int64_t c = Magnitude(ACentihours);
    const int64_t reste = c % 100;
    String texte = ACentihours < 0 ? String(u"-") : String();
    texte += IntToStr(c / 100);
    if (!Minimiser || reste > 0) {
        texte.push_back(Times::SeparateurDecimal);
        if (Minimiser && reste % 10 == 0)
            texte += IntToStr(reste / 10);
        else
            AjouterDeuxChiffres(texte, reste);
    }
    return texte;
}

String TCustomTime::FormatHeure(TDateTime AHeure) {
    // Settings of their own: only the time separator counts for this pattern.
    TFormatSettings reglages;
    reglages.TimeSeparator = u'h';
    return DateFormat::FormaterDateHeure(u"hh:nn", AHeure, reglages);
}
