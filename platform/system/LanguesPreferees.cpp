/*
 * Keeps the preferred languages of each thread and of the process, and converts between LANGIDs
 * and names through ICU. The thread's list is thread-local and needs no lock; the process's list
 * is reached under a mutex, and the getters return copies. LanguesFusionnees joins both lists with
 * the default read from the environment. That default goes through LangueDeNom, while the naming
 * functions go the other way through LocaleIcu.
 */
#include "platform/system/LanguesPreferees.h"

#include <unicode/uloc.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>

namespace plateforme {

namespace {

thread_local TListeLangues tLanguesThread;

// As function-local statics, the mutex and the list are built on first use, so they are ready even
// for a call made during static initialisation.
std::mutex& VerrouProcessus() {
    static std::mutex verrou;
    return verrou;
}

TListeLangues& ListeProcessus() {
    static TListeLangues liste;
    return liste;
}

void Ajouter(TListeLangues& AListe, uint16_t ALangue) {
    // Drops a LANGID with no primary language, such as 1024 (0x400), whose low ten bits are 0.
    if (LangueNeutre(ALangue) == 0) return;
    if (std::find(AListe.begin(), AListe.end(), ALangue) == AListe.end()) AListe.push_back(ALangue);
}

void AjouterAvecNeutre(TListeLangues& AListe, const TListeLangues& ALangues) {
    // A repeat keeps its first place: {1036, 3084} gives 1036, 12, 3084, since the neutral form of
    // 3084 is 12 again.
    for (uint16_t l : ALangues) {
        Ajouter(AListe, l);
        Ajouter(AListe, LangueNeutre(l));
    }
}

// The ICU locale of a LANGID ("fr_FR"); empty when unknown.
std::string LocaleIcu(uint16_t ALangue) {
    char locale[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode e = U_ZERO_ERROR;
    const int32_t n = uloc_getLocaleForLCID(ALangue, locale, sizeof locale, &e);
    if (U_FAILURE(e) || n <= 0) return {};
    // The length is passed because ICU adds no terminator when the name fills the buffer exactly.
    return std::string(locale, static_cast<size_t>(n));
}

String DeUChars(const UChar* ATexte, int32_t ATaille) {
    return String(reinterpret_cast<const Char*>(ATexte), static_cast<size_t>(ATaille));
}

} // namespace

TListeLangues LanguesThread() {
    return tLanguesThread;
}

void DefinirLanguesThread(const TListeLangues& ALangues) {
    tLanguesThread = ALangues;
}

TListeLangues LanguesProcessus() {
    std::lock_guard<std::mutex> verrou(VerrouProcessus());
    // The copy is made before the lock is released, so the caller's list is independent of later
    // changes.
    return ListeProcessus();
}

void DefinirLanguesProcessus(const TListeLangues& ALangues) {
    std::lock_guard<std::mutex> verrou(VerrouProcessus());
    ListeProcessus() = ALangues;
}

// The first entry of LANGUAGE (the messages' languages by preference, colon-separated) that
// names a language; 0 when none does.
static uint16_t PremiereLangueListe(const std::string& AListe) {
    size_t debut = 0;
    while (debut < AListe.size()) {
        // Without a further colon the entry ends at the end of the text. ":fr" first gives an
        // empty entry, which names no language, then "fr", which gives 12.
        const size_t fin = std::min(AListe.find(':', debut), AListe.size());
        if (const uint16_t langue = LangueDeNom(DeUtf8(AListe.substr(debut, fin - debut))))
            return langue;
        debut = fin + 1;
    }
    return 0;
}

uint16_t LangueUtilisateurParDefaut() {
    // The first variable with text decides, except LANGUAGE, which is passed over when none of its
    // entries names a language. LC_ALL=C with LANG=fr_FR.UTF-8 thus gives 1033: the loop stops
    // without looking at LANG.
    for (const char* variable : {"LC_ALL", "LANGUAGE", "LC_MESSAGES", "LANG"}) {
        const char* valeur = std::getenv(variable);
        if (!valeur || !*valeur) continue;
        const std::string texte(valeur);
        if (variable == std::string_view("LANGUAGE")) {
            if (const uint16_t langue = PremiereLangueListe(texte)) return langue;
            continue;
        }
        if (texte == "C" || texte == "POSIX" || texte.starts_with("C.")) break;
        const uint16_t langue = LangueDeNom(DeUtf8(texte));
        if (langue != 0) return langue;
        break;
    }
    return 1033;
}

TListeLangues LanguesFusionnees() {
    // With both lists empty and a default of 1036, the result is 1036, 12.
    TListeLangues liste;
    AjouterAvecNeutre(liste, tLanguesThread);
    AjouterAvecNeutre(liste, LanguesProcessus());
    AjouterAvecNeutre(liste, {LangueUtilisateurParDefaut()});
    return liste;
}

String NomLangue(uint16_t ALangue) {
    const std::string locale = LocaleIcu(ALangue);
    if (locale.empty()) return {};
    char balise[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode e = U_ZERO_ERROR;
    // Strict mode is off, so ICU leaves out parts it cannot express in a tag instead of failing.
    const int32_t n = uloc_toLanguageTag(locale.c_str(), balise, sizeof balise, false, &e);
    if (U_FAILURE(e) || n <= 0) return {};
    return DeUtf8(std::string_view(balise, static_cast<size_t>(n)));
}

uint16_t LangueDeNom(const String& ANom) {
    std::string nom = EnUtf8(ANom);
    // Cuts the encoding and the modifier: "fr_FR.UTF-8" becomes "fr_FR" and "de_DE@euro" becomes
    // "de_DE".
    nom = nom.substr(0, nom.find_first_of(".@"));
    std::replace(nom.begin(), nom.end(), '-', '_');
    if (nom.empty()) return 0;
    char canonique[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode e = U_ZERO_ERROR;
    uloc_canonicalize(nom.c_str(), canonique, sizeof canonique, &e);
    if (U_FAILURE(e)) return 0;
    // The LANGID is the low 16 bits of the LCID; the bits above hold the sort order.
    return static_cast<uint16_t>(uloc_getLCID(canonique) & 0xFFFF);
}

String NomNatifLangue(uint16_t ALangue, bool APays) {
    const std::string locale = LocaleIcu(ALangue);
    if (locale.empty()) return {};
    UChar texte[256];
    UErrorCode e = U_ZERO_ERROR;
    // The locale is given twice: as the one to name and as the language to name it in. A name
    // longer than 256 units is an ICU error and gives an empty text.
    const int32_t n = APays
                          ? uloc_getDisplayName(locale.c_str(), locale.c_str(), texte, 256, &e)
                          : uloc_getDisplayLanguage(locale.c_str(), locale.c_str(), texte, 256, &e);
    if (U_FAILURE(e) || n <= 0) return {};
    return DeUChars(texte, std::min<int32_t>(n, 256));
}

} // namespace plateforme
