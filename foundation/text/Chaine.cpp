/*
 * Searches, cuts, joins and folds UTF-16 texts without keeping any state between calls. Public
 * positions start at 1 while the strings are indexed from 0, hence the "i - 1" in the searches.
 * Comparison keys pass through the Turkish i mapping, accent removal and lower-casing, each step
 * working on the result of the one before. Foldings go through Plier, which turns a platform
 * failure into an exception, and the escaped join and split are written as a pair whose formats
 * must stay in step.
 */
#include "foundation/text/Chaine.h"

#include "foundation/system/ExceptionSysteme.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

KT_CHAINE_RESSOURCE(RS_TableauChainesMalForme, u"Chaîne de caractères tronquée");

namespace Chaine {

namespace {

// Control characters such as tab, CR and LF count as blank; the no-break space (160) does not.
bool EstBlanc(Char c) {
    return c <= 32;
}

String Rogner(const String& s) {
    size_t debut = 0, fin = s.size();
    while (debut < fin && EstBlanc(s[debut]))
        ++debut;
    // Stopping at debut makes an all-blank text give an empty string instead of a negative length.
    while (fin > debut && EstBlanc(s[fin - 1]))
        --fin;
    return s.substr(debut, fin - debut);
}

[[noreturn]] void LeverErreurPliage() {
    ExceptionSysteme::LeverExceptionDerniereErreur(RS_ErreurInterne_DSS, u"FoldString");
}

// One folding into a buffer of the given capacity, as the platform's call is made.
String Plier(const String& texte, uint32_t flags, size_t capacite) {
    // An empty text has to leave here, since a folded length of 0 is treated as a failure below.
    if (texte.empty()) return String();
    String tampon(capacite, u'\0');
    const int n = plateforme::FoldString(flags, texte, tampon.data(), static_cast<int>(capacite));
    if (n <= 0) LeverErreurPliage();
    // The capacity is only an upper estimate; the text is cut to the length actually written.
    tampon.resize(static_cast<size_t>(n));
    return tampon;
}

} // namespace

Integer DernierePositionCaractere(Char ACaractere, const String& ATexte, Integer ALimite) {
    const Integer longueur = static_cast<Integer>(ATexte.size());
    // In "banana", "a" is found at 6 without a limit and at 4 with a limit of 5. An empty text
    // gives fin = 0 and the loop does not run.
    const Integer fin = (ALimite <= 0 || ALimite >= longueur) ? longueur : ALimite;
    for (Integer i = fin; i >= 1; --i)
        if (ATexte[static_cast<size_t>(i - 1)] == ACaractere) return i;
    return 0;
}

// The start bound is length(text) - length(sought) + 1, lowered to the limit when
// 0 < limit < bound; an empty sought text is found at the bound itself.
Integer DernierePositionChaine(const String& ACherche, const String& ATexte, Integer ALimite) {
    // The sizes are made signed before subtracting, so a sought text longer than the text gives a
    // bound below 1 instead of wrapping round. For "na" in "banana" the bound is 5, a match; a
    // limit of 4 moves the answer to 3.
    Integer borne = static_cast<Integer>(ATexte.size()) - static_cast<Integer>(ACherche.size()) + 1;
    if (ALimite > 0 && ALimite < borne) borne = ALimite;
    if (borne < 1) return 0;
    if (ACherche.empty()) return borne;
    for (Integer i = borne; i >= 1; --i)
        if (ATexte.compare(static_cast<size_t>(i - 1), ACherche.size(), ACherche) == 0) return i;
    return 0;
}

void SupprimerCaracteres(String& ATexte, const String& ACaracteres) {
    for (Char c : ACaracteres)
        std::erase(ATexte, c);
}

String ExtrairePremierElement(String& ATexte, Char ASeparateur) {
    return ExtrairePremierElement(ATexte, String(1, ASeparateur));
}

String ExtrairePremierElement(String& ATexte, const String& ASeparateur) {
    // An empty separator would be found at 0 and take nothing off the text, so a caller looping
    // until the text is empty would never finish; it counts as absent.
    const size_t p = ASeparateur.empty() ? String::npos : ATexte.find(ASeparateur);
    String premier;
    if (p == String::npos) {
        // premier is still empty, so the swap both returns the text and empties the variable. "a;"
        // and "a" leave the same state: a trailing separator yields no extra element.
        premier.swap(ATexte);
    } else {
        premier = ATexte.substr(0, p);
        ATexte.erase(0, p + ASeparateur.size());
    }
    return premier;
}

bool ContientCaractere(Char ACaractere, const String& ATexte) {
    return ATexte.find(ACaractere) != String::npos;
}

void AjouterAvecSeparateur(String& ATexte, const String& AAjout, const String& ASeparateur) {
    // Adding an empty first part leaves the text empty, so the next part gets no separator either.
    if (!ATexte.empty()) ATexte += ASeparateur;
    ATexte += AAjout;
}

void AjouterLigne(String& ATexte, const String& ALigne) {
    AjouterAvecSeparateur(ATexte, ALigne, u"\r\n");
}

std::vector<String> Decouper(const String& ATexte, const String& ASeparateur, Integer ANombre,
                             Boolean ARogner) {
    std::vector<String> parties;
    if (ANombre == 0) return parties;
    if (ASeparateur.empty()) {
        // With an empty separator an empty text gives no part, whereas with a real separator it
        // gives one empty part.
        if (!ATexte.empty()) parties.push_back(ARogner ? Rogner(ATexte) : ATexte);
        return parties;
    }
    Integer restantes = ANombre;
    size_t debut = 0;
    for (;;) {
        // The last allowed part takes the rest: "a;b;c" limited to 2 gives "a" and "b;c". A
        // negative count is not decremented, so it never reaches 1.
        const size_t p = restantes == 1 ? String::npos : ATexte.find(ASeparateur, debut);
        // After a trailing separator debut equals the length, which substr accepts: "a;" gives "a"
        // and an empty part.
        const String partie = ATexte.substr(debut, p == String::npos ? String::npos : p - debut);
        parties.push_back(ARogner ? Rogner(partie) : partie);
        if (p == String::npos) break;
        debut = p + ASeparateur.size();
        if (restantes > 0) --restantes;
    }
    return parties;
}

String PrefixeCommun(const String& APremier, const String& ASecond, Boolean ASensibleCasse) {
    const size_t n = std::min(APremier.size(), ASecond.size());
    size_t i = 0;
    for (; i < n; ++i) {
        const Char a = APremier[i], b = ASecond[i];
        if (a == b) continue;
        // "ABc" and "abD" share "AB" when case is ignored, and nothing when it is not.
        if (ASensibleCasse ||
            plateforme::MinusculeCaractere(a) != plateforme::MinusculeCaractere(b))
            break;
    }
    return APremier.substr(0, i);
}

String PlierChaine(const String& ATexte, uint32_t AFlags) {
    if (ATexte.empty()) return String();
    // A first call without a buffer measures the result; the second, in Plier, fills a buffer of
    // exactly that size.
    const int n = plateforme::FoldString(AFlags, ATexte, nullptr, 0);
    if (n <= 0) LeverErreurPliage();
    return Plier(ATexte, AFlags, static_cast<size_t>(n));
}

String SupprimerAccents(const String& ATexte) {
    // Decomposing splits "é" into "e" and U+0301, which the next line drops. The room is estimated
    // at three units per character instead of measured; a result that did not fit would raise the
    // folding error.
    String decompose = Plier(ATexte, plateforme::MAP_COMPOSITE, ATexte.size() * 3);
    std::erase_if(decompose, [](Char c) { return c >= 0x0300 && c <= 0x036F; });
    // Recomposes what was split but kept, such as marks outside the erased range.
    return Plier(decompose, plateforme::MAP_PRECOMPOSED, decompose.size() * 3);
}

String DevelopperLigatures(const String& ATexte) {
    return PlierChaine(ATexte, plateforme::MAP_EXPAND_LIGATURES);
}

String RemplacerITurcs(const String& ATexte) {
    String r = ATexte;
    for (Char& c : r) {
        if (c == 0x0131)
            c = u'i';
        else if (c == 0x0130)
            c = u'I';
    }
    return r;
}

String NormaliserPourComparaison(const String& ATexte, const TCompareOptions& AOptions,
                                 Boolean AMapperITurcs) {
    String r = ATexte;
    // With no option set the comparison is exact, so the Turkish letters are kept even if the
    // mapping is requested.
    if (!AOptions.EstVide() && AMapperITurcs) r = RemplacerITurcs(r);
    if (AOptions.Contient(coIgnoreNonSpace)) r = SupprimerAccents(r);
    if (AOptions.Contient(coIgnoreCase)) {
        String minuscules;
        if (!plateforme::LCMapStringInvariant(plateforme::LCMAP_LOWERCASE, r, minuscules)) {
            // Read before anything else, because formatting the message could change the last
            // error.
            const uint32_t code = plateforme::GetLastError();
            EOSError e(Format(u"Erreur système. Code : %d.\r\n%s",
                              {code, plateforme::SysErrorMessage(code)}));
            e.ErrorCode = code;
            throw e;
        }
        r.swap(minuscules);
    }
    return r;
}

String JoindreAvecEchappement(const std::vector<String>& ATextes, Char ASeparateur,
                              Char AEchappement) {
    String r;
    for (const String& t : ATextes) {
        for (Char c : t) {
            if (c == ASeparateur || c == AEchappement) r.push_back(AEchappement);
            r.push_back(c);
        }
        // Ending each text with the separator tells an empty list (an empty string) from a list
        // holding one empty text (a lone separator). With ";" and "\", the texts "a;b" and "c"
        // give "a\;b;c;".
        r.push_back(ASeparateur);
    }
    return r;
}

// The separator and the escape must differ: the escape is tested first, so one character used for
// both would never end a text.
std::vector<String> DecouperAvecEchappement(const String& ATexte, Char ASeparateur,
                                            Char AEchappement) {
    std::vector<String> r;
    String courant;
    for (size_t i = 0; i < ATexte.size(); ++i) {
        const Char c = ATexte[i];
        if (c == AEchappement) {
            // Steps onto the escaped character, which is taken literally whatever it is.
            if (++i >= ATexte.size()) throw Exception(RS_TableauChainesMalForme);
            courant.push_back(ATexte[i]);
        } else if (c == ASeparateur) {
            r.push_back(std::move(courant));
            // A moved-from string has an unspecified content, so it is emptied before the next
            // text starts.
            courant.clear();
        } else {
            courant.push_back(c);
        }
    }
    if (!courant.empty()) throw Exception(RS_TableauChainesMalForme);
    return r;
}

} // namespace Chaine
