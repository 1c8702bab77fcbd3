#include "foundation/values/OutilsAdresseMail.h"

#include "platform/rtl/ExpressionsRegulieres.h"

KT_CHAINE_RESSOURCE(RS_AdresseMailIncorrecte, u"Adresse e-mail est mal formée.");
KT_CHAINE_RESSOURCE(RS_AdressesMailIncorrectes,
                    u"Au moins une des adresses e-mail est mal formée.");

namespace {

constexpr char16_t kMotif[] = u"^([^\\s@\\.]+\\.)*[^\\s@\\.]+@([^\\s@\\.]+\\.)+[^\\s@\\.]+$";

// Compiled once; a compiled pattern may be matched from several threads at once. Code
// units are matched as they are (no UTF check), so a lone surrogate is just another
// character; "$" only at the very end, so a final line feed does not pass.
const plateforme::TMotifRegulier& Motif() {
    static const plateforme::TMotifRegulier motif = [] {
        int erreur = 0;
        return plateforme::TMotifRegulier(kMotif, plateforme::kRegexDollarEnFinSeulement, erreur);
    }();
    return motif;
}

bool EstBlanc(Char c) {
    return c <= u' ';
}

} // namespace

bool TOutilsAdresseMail::EstCorrectementFormee(const String& AAdresseMail) {
    const plateforme::TMotifRegulier& motif = Motif();
    if (!motif) return false;
    plateforme::TRechercheMotif recherche(motif);
    if (!recherche) return false;
    return recherche.Chercher(AAdresseMail, 0, 0) >= 0;
}

bool TOutilsAdresseMail::SontCorrectementFormees(const String& AAdresseMail) {
    if (AAdresseMail.empty()) return true;
    size_t debut = 0;
    for (;;) {
        const size_t separateur = AAdresseMail.find(u';', debut);
        size_t a = debut;
        size_t b = separateur == String::npos ? AAdresseMail.size() : separateur;
        while (a < b && EstBlanc(AAdresseMail[a]))
            ++a;
        while (b > a && EstBlanc(AAdresseMail[b - 1]))
            --b;
        if (!EstCorrectementFormee(AAdresseMail.substr(a, b - a))) return false;
        if (separateur == String::npos) return true;
        debut = separateur + 1; // a final ";" leaves an empty address, which fails
    }
}
