#pragma once
// Searching and cutting texts, joins and splits with separators and escapes, and the
// folding of accents, ligatures and case that comparison keys are built from. Positions
// are 1-based and lengths count UTF-16 code units.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/TypesBase.h"

#include <cstdint>
#include <vector>

extern const TChaineRessource RS_TableauChainesMalForme; // "Chaîne de caractères tronquée"

// What a text search tells apart: case, and accented letters from their base letters
// (declared at namespace scope so that it carries type information).
enum TypeSearchSensitive : uint8_t { ssCaseSensitive, ssDiacriticsSensitive };
KT_INFOS_ENUMERATION(TypeSearchSensitive, ssCaseSensitive, ssDiacriticsSensitive)

namespace Chaine {

using ::ssCaseSensitive;
using ::ssDiacriticsSensitive;
using TypeSearchSensitive = ::TypeSearchSensitive;
using TypeSearchSensitives = Ensemble<TypeSearchSensitive>;

// Last position of the character among the first ALimite characters (the whole text when
// ALimite <= 0 or not below the length); 0 when absent.
Integer DernierePositionCaractere(Char ACaractere, const String& ATexte, Integer ALimite = 0);
// Last position at which the sought text starts, at or before the start bound: length(text)
// - length(sought) + 1, lowered to ALimite when 0 < ALimite < bound. 0 when the bound is
// below 1 or nothing matches; an empty sought text is found at the bound.
Integer DernierePositionChaine(const String& ACherche, const String& ATexte, Integer ALimite = 0);

// Removes every occurrence of each character of ACaracteres, in their order.
void SupprimerCaracteres(String& ATexte, const String& ACaracteres);

// The part before the first separator; the variable keeps the part after it. Without a
// separator: the whole text, and the variable is emptied.
String ExtrairePremierElement(String& ATexte, Char ASeparateur);
String ExtrairePremierElement(String& ATexte, const String& ASeparateur);

bool ContientCaractere(Char ACaractere, const String& ATexte);

// The separator (when the text is not empty), then the added text.
void AjouterAvecSeparateur(String& ATexte, const String& AAjout, const String& ASeparateur);
void AjouterLigne(String& ATexte, const String& ALigne);

// Parts cut at each separator; ANombre limits the parts (0: none, negative: no limit), the
// last allowed part running to the end; with ARogner each part loses its characters of code
// 32 and below at both ends.
std::vector<String> Decouper(const String& ATexte, const String& ASeparateur, Integer ANombre = -1,
                             Boolean ARogner = false);

// The longest common prefix, taken from the first text; without case sensitivity,
// characters also match when their single-character lower-case forms are equal.
String PrefixeCommun(const String& APremier, const String& ASecond, Boolean ASensibleCasse);

// The platform's folding with these flags (plateforme::MAP_...); raises the internal error
// "Erreur interne (FoldString, 0x...) : ..." when the folding fails.
String PlierChaine(const String& ATexte, uint32_t AFlags);
String SupprimerAccents(const String& ATexte);
String DevelopperLigatures(const String& ATexte);
// U+0131 (dotless i) gives "i", U+0130 (capital I with dot) gives "I".
String RemplacerITurcs(const String& ATexte);

// The comparison key: Turkish i mapped (when options and AMapperITurcs), accents removed
// (coIgnoreNonSpace), invariant lower case (coIgnoreCase), in that order.
String NormaliserPourComparaison(const String& ATexte, const TCompareOptions& AOptions,
                                 Boolean AMapperITurcs);

// Each text's characters, the separator and the escape character preceded by the escape
// character, each text followed by the separator.
String JoindreAvecEchappement(const std::vector<String>& ATextes, Char ASeparateur,
                              Char AEchappement);
// The inverse; raises Exception "Chaîne de caractères tronquée" when the text ends after an
// escape character or with characters after the last separator.
std::vector<String> DecouperAvecEchappement(const String& ATexte, Char ASeparateur,
                                            Char AEchappement);

} // namespace Chaine
