#pragma once
// Regular expressions over PCRE2's library of UTF-16 code units: this unit is the only door
// to it. Patterns and texts are matched unit by unit (no UTF mode), so that any text, even
// one with a lone surrogate, can be searched.

#include "platform/rtl/Chaines.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

struct pcre2_real_code_16;
struct pcre2_real_match_data_16;

namespace plateforme {

// Compilation options, with PCRE2's values. "$" matches at the very end only, not before a
// final line feed.
constexpr uint32_t kRegexDollarEnFinSeulement = 0x00000010u;
// Search options, with PCRE2's values. An empty match is no match.
constexpr uint32_t kRegexPasVide = 0x00000004u;
// The search result that says nothing matched.
constexpr int kRegexAucuneCorrespondance = -1;

// A compiled pattern. Copies share the code, which several threads may search at once.
class TMotifRegulier {
public:
    // No pattern: false.
    TMotifRegulier() = default;
    // False when the pattern does not compile; AErreur then holds PCRE2's error code.
    TMotifRegulier(std::u16string_view AMotif, uint32_t AOptions, int& AErreur);

    explicit operator bool() const { return static_cast<bool>(code_); }

private:
    friend class TRechercheMotif;
    std::shared_ptr<pcre2_real_code_16> code_;
};

// The bounds one search of a pattern found, for one thread at a time; the pattern must
// outlive it.
class TRechercheMotif {
public:
    // False when memory lacks.
    explicit TRechercheMotif(const TMotifRegulier& AMotif);
    ~TRechercheMotif();
    TRechercheMotif(const TRechercheMotif&) = delete;
    TRechercheMotif& operator=(const TRechercheMotif&) = delete;

    explicit operator bool() const { return donnees_ != nullptr; }

    // The first match from ADebut on: PCRE2's result, 0 or more for a match (whose bounds
    // Debut and Fin then give), kRegexAucuneCorrespondance for none, another negative error
    // code when the search fails (a match limit reached).
    int Chercher(std::u16string_view ATexte, size_t ADebut, uint32_t AOptions);
    size_t Debut() const;
    size_t Fin() const;

private:
    const pcre2_real_code_16* code_;
    pcre2_real_match_data_16* donnees_ = nullptr;
};

// PCRE2's message for an error code, a compilation's or a search's; the code in figures when
// PCRE2 has none.
String MessageErreurRegex(int ACode);

} // namespace plateforme
