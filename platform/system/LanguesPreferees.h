#pragma once
// The preferred UI languages of the calling thread and of the process, as 16-bit LANGIDs,
// and the names of a language. Linux has neither: the thread's and the process's lists are
// kept here, the user's default language comes from the locale environment (LC_ALL,
// LANGUAGE, LC_MESSAGES, LANG), and LANGIDs map to locale names and native names through ICU.

#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <vector>

namespace plateforme {

using TListeLangues = std::vector<uint16_t>;

// The primary language of a LANGID, sub-language 0.
constexpr uint16_t LangueNeutre(uint16_t ALangue) {
    return ALangue & 0x3FF;
}

// The thread's own list (empty when never set).
TListeLangues LanguesThread();
// An empty list resets the thread's.
void DefinirLanguesThread(const TListeLangues& ALangues);
TListeLangues LanguesProcessus();
void DefinirLanguesProcessus(const TListeLangues& ALangues);
// The user's default language: the locale environment's (LC_ALL, then the first language of
// LANGUAGE that names one, then LC_MESSAGES, then LANG), 1033 (English, United States) when
// none or "C"/"POSIX".
uint16_t LangueUtilisateurParDefaut();
// The thread's list, then the process's, then the user default, each followed by its
// neutral form, without repeats: the lookup order of the platform's merged list.
TListeLangues LanguesFusionnees();

// "fr-FR" for 1036, "fr" for 12; empty for a LANGID ICU does not know.
String NomLangue(uint16_t ALangue);
// 1036 for "fr-FR" or "fr_FR.UTF-8"; 0 when unknown.
uint16_t LangueDeNom(const String& ANom);
// The language's own name of itself ("français"); with APays, with the country
// ("français (France)"). Empty when unknown.
String NomNatifLangue(uint16_t ALangue, bool APays);

} // namespace plateforme
