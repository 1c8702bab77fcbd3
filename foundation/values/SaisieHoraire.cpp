#include "foundation/values/SaisieHoraire.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/Format.h"

namespace {

// Beyond this a run of digits cannot be a duration the fields take.
constexpr int64_t kNombreMaximal = 35204649;

bool EstBlanc(Char c) {
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u' ';
}

bool EstChiffre(Char c) {
    return c >= u'0' && c <= u'9';
}

// A run of digits from APosition, none reading as 0; false when it passes the limit.
bool LireChiffres(const String& ATexte, size_t& APosition, int64_t& ANombre) {
    ANombre = 0;
    if (APosition >= ATexte.size() || !EstChiffre(ATexte[APosition])) return true;
    uint64_t n = 0;
    if (!plateforme::LireNaturelEn(ATexte, APosition, {.Maximum = kNombreMaximal}, n)) return false;
    ANombre = static_cast<int64_t>(n);
    return true;
}

void SauterNonChiffres(const String& ATexte, size_t& APosition) {
    while (APosition < ATexte.size() && !EstChiffre(ATexte[APosition]))
        ++APosition;
}

} // namespace

TSaisieHoraire::TypeErreurSaisieHoraire
TSaisieHoraire::ValiderSaisie(const String& AChaine, TypeOptionsSaisieDuree AOptionSaisieDuree,
                              TypeDuree ADureeMin, TypeDuree ADureeMax, TypeDuree ADureeSequence,
                              TypeDuree& ADureeSaisie) {
    ADureeSaisie = Duree::DureeNulle;
    size_t p = 0;
    while (p < AChaine.size() && EstBlanc(AChaine[p]))
        ++p;
    if (p == AChaine.size()) return esFormatInvalide;
    const Char premier = AChaine[p];
    if (premier != u'+' && premier != u'-' && !EstChiffre(premier)) return esFormatInvalide;
    const bool negatif = premier == u'-';
    if (!EstChiffre(premier)) {
        ++p;
        while (p < AChaine.size() && EstBlanc(AChaine[p]))
            ++p;
        if (p == AChaine.size()) return esFormatInvalide;
    }
    const size_t debutNombre = p;
    int64_t n = 0;
    if (!LireChiffres(AChaine, p, n)) return esDureeHorsLimite;

    TypeDuree duree;
    if (AOptionSaisieDuree.Contient(SD_EnSequence) || AOptionSaisieDuree.Contient(SD_EnCentieme)) {
        // The separator typed right after the digits wins over the locale's, so that "7.5"
        // and "7,5" both read.
        Char separateur = FormatSettings.DecimalSeparator;
        if (p < AChaine.size() &&
            (AChaine[p] == u',' || AChaine[p] == u'.' || AChaine[p] == separateur))
            separateur = AChaine[p];
        double valeur = 0;
        if (!Duree::LireNombreDecimal(std::u16string_view(AChaine).substr(debutNombre), separateur,
                                      valeur))
            return esFormatInvalide;
        duree = AOptionSaisieDuree.Contient(SD_EnCentieme) ? valeur / Duree::FacteurHeures
                                                           : valeur * ADureeSequence;
    } else {
        SauterNonChiffres(AChaine, p);
        int64_t heures = n;
        int64_t minutes = 0;
        if (p == AChaine.size()) {
            // One number alone: whole hours while it can be some, else HHMM; a leading zero
            // always means HHMM ("0730", "030").
            const bool hhmm =
                AChaine[debutNombre] == u'0' ||
                !(n < Duree::DureeEnUnites(ADureeMax, Duree::FacteurHeures) || n < 100);
            if (hhmm) {
                heures = n / 100;
                minutes = n % 100;
            }
        } else {
            if (!LireChiffres(AChaine, p, minutes)) return esDureeHorsLimite;
            SauterNonChiffres(AChaine, p);
            if (p < AChaine.size()) return esFormatInvalide;
        }
        if (minutes >= 60) return esFormatInvalide;
        duree = static_cast<double>(heures * 60 + minutes) / Duree::FacteurMinutes;
    }
    if (negatif) duree = -duree;
    ADureeSaisie = duree;
    return !(duree < ADureeMax) || duree < ADureeMin ? esDureeHorsLimite : esAucune;
}
