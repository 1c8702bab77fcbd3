/*
 * Wraps PCRE2's compile, match and error-message calls in types that free what they allocate. A
 * TMotifRegulier is compiled once, then a TRechercheMotif built from it runs Chercher; Debut and
 * Fin read the bounds which that call left in the match data.
 */
#include "platform/rtl/ExpressionsRegulieres.h"

// Must precede pcre2.h: it selects the 16-bit functions and types behind the unsuffixed names.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace plateforme {

static_assert(kRegexDollarEnFinSeulement == PCRE2_DOLLAR_ENDONLY);
static_assert(kRegexPasVide == PCRE2_NOTEMPTY);
static_assert(kRegexAucuneCorrespondance == PCRE2_ERROR_NOMATCH);
static_assert(sizeof(Char) == sizeof(PCRE2_UCHAR));

TMotifRegulier::TMotifRegulier(std::u16string_view AMotif, uint32_t AOptions, int& AErreur) {
    PCRE2_SIZE position = 0;
    // An empty view may have no data; PCRE2 wants a pointer even for no units.
    static constexpr Char kVide[] = u"";
    pcre2_code* code =
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(AMotif.empty() ? kVide : AMotif.data()),
                      AMotif.size(), AOptions, &AErreur, &position, nullptr);
    // Test the object, not AErreur: PCRE2 writes a non-zero value there on success too.
    if (code != nullptr) code_.reset(code, [](pcre2_code* c) { pcre2_code_free(c); });
}

TRechercheMotif::TRechercheMotif(const TMotifRegulier& AMotif) : code_(AMotif.code_.get()) {
    if (code_ != nullptr) donnees_ = pcre2_match_data_create_from_pattern(code_, nullptr);
}

TRechercheMotif::~TRechercheMotif() {
    if (donnees_ != nullptr) pcre2_match_data_free(donnees_);
}

int TRechercheMotif::Chercher(std::u16string_view ATexte, size_t ADebut, uint32_t AOptions) {
    static constexpr Char kVide[] = u"";
    // The bounds found count units from the start of ATexte, not from ADebut.
    return pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(ATexte.empty() ? kVide : ATexte.data()),
                       ATexte.size(), ADebut, AOptions, donnees_, nullptr);
}

size_t TRechercheMotif::Debut() const {
    return pcre2_get_ovector_pointer(donnees_)[0];
}

size_t TRechercheMotif::Fin() const {
    return pcre2_get_ovector_pointer(donnees_)[1];
}

String MessageErreurRegex(int ACode) {
    PCRE2_UCHAR tampon[256];
    // The size is in units, not bytes; the returned length excludes the final zero.
    const int longueur = pcre2_get_error_message(ACode, tampon, sizeof tampon / sizeof tampon[0]);
    if (longueur < 0) return IntToStr(ACode);
    return String(reinterpret_cast<const Char*>(tampon), static_cast<size_t>(longueur));
}

} // namespace plateforme
