#include "foundation/values/OutilsAdresseMail.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <memory>

KT_CHAINE_RESSOURCE(RS_AdresseMailIncorrecte, u"Adresse e-mail est mal formée.");
KT_CHAINE_RESSOURCE(RS_AdressesMailIncorrectes,
                    u"Au moins une des adresses e-mail est mal formée.");

namespace {

constexpr char16_t kMotif[] = u"^([^\\s@\\.]+\\.)*[^\\s@\\.]+@([^\\s@\\.]+\\.)+[^\\s@\\.]+$";

struct TLibererCode {
    void operator()(pcre2_code* ACode) const { pcre2_code_free(ACode); }
};
struct TLibererDonnees {
    void operator()(pcre2_match_data* ADonnees) const { pcre2_match_data_free(ADonnees); }
};

// Compiled once; a compiled pattern may be matched from several threads at once. Code
// units are matched as they are (no UTF check), so a lone surrogate is just another
// character; "$" only at the very end, so a final line feed does not pass.
const pcre2_code* Code() {
    static const std::unique_ptr<pcre2_code, TLibererCode> code([] {
        int erreur = 0;
        PCRE2_SIZE position = 0;
        return pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kMotif), PCRE2_ZERO_TERMINATED,
                             PCRE2_DOLLAR_ENDONLY, &erreur, &position, nullptr);
    }());
    return code.get();
}

bool EstBlanc(Char c) {
    return c <= u' ';
}

} // namespace

bool TOutilsAdresseMail::EstCorrectementFormee(const String& AAdresseMail) {
    const pcre2_code* code = Code();
    if (code == nullptr) return false;
    const std::unique_ptr<pcre2_match_data, TLibererDonnees> donnees(
        pcre2_match_data_create_from_pattern(code, nullptr));
    if (!donnees) return false;
    const int resultat = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(AAdresseMail.data()),
                                     AAdresseMail.size(), 0, 0, donnees.get(), nullptr);
    return resultat >= 0;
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
