#pragma once
// Text fragments that go into markup: escaping of the markup characters, decoding of the
// entities of a text, entities for the characters an encoding cannot carry, and removal of
// tags.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/ExpressionsRegulieres.h"
#include "platform/rtl/TypesBase.h"

#include <cstdint>

class TEncoding;
class TEntitesSgml;

// "Une entité n'est pas terminée dans la chaîne \"%0:s\"."
extern const TChaineRessource RS_EntiteNonTerminee_S;
extern const TChaineRessource RS_DifferenceNonTrouvee; // "Erreur de conversion UTF-16 vers UCS-4."

// A compiled pattern over UTF-16 code units (no UTF mode, so that any text, even one with a
// lone surrogate, can be searched). Copies share the compiled code.
class TExpressionReguliere {
public:
    // EArgumentException with the compiler's message when the pattern does not compile.
    TExpressionReguliere(const String& AMotif, uint32_t AOptionsCompilation,
                         uint32_t AOptionsRecherche);

    // Every match replaced by the text, taken literally. Exception when the search fails
    // (a match limit reached).
    String Remplacer(const String& ATexte, const String& ARemplacement) const;

private:
    plateforme::TMotifRegulier FMotif;
    uint32_t FOptionsRecherche;
};

class TOptimInitRegEx : public TClasseNonInstanciable {
public:
    // The tag expression "<\/?\w[^>]*>", refusing empty matches, compiled on the first call.
    static TExpressionReguliere RegEx();
    // Drops the shared expression (the unit's finalisation).
    static void Liberer();
};

namespace FragmentSgml {

// "&" by "&amp;", then "<" by "&lt;", ">" by "&gt;", and the double quote by "&quot;" when
// asked.
String EchapperTexte(const String& ATexte, Boolean AAvecGuillemets);
// The reverse, in the reverse order: "&amp;" last.
String DesechapperTexte(const String& ATexte, Boolean AAvecGuillemets);

// The entities replaced by their characters, the ampersand produced last (a decoded "&"
// never starts an entity). With ASeulementAuDela127 the entities of characters up to 127
// stay encoded, but their names must still be known. A numeric entity of a code point that
// UTF-16 cannot carry (a surrogate, or beyond U+10FFFF) stays as written. EEntiteSgml
// RS_EntiteNonTerminee_S for a "&" without a later ";", RS_EntiteInconnue_S for an unknown
// name. The table must not be null.
String DecoderEntites(const String& ATexte, const TEntitesSgml* AEntites,
                      Boolean ASeulementAuDela127);

// Every character that the encoding cannot carry replaced by its entity (named when the
// table has the name, decimal otherwise). EEntiteSgml RS_DifferenceNonTrouvee when the
// conversion changes the text without a differing character.
String EncoderCaracteresHorsEncodage(const String& ATexte, const TEncoding* AEncodage,
                                     const TEntitesSgml* AEntites);

// Each tag replaced by one space; with ACompacterEspaces, each pair of spaces then becomes
// one (left to right, once) and the ends lose their characters of code 32 and below.
// Entities are not decoded.
String SupprimerBalises(const String& ATexte, Boolean ACompacterEspaces);

// The unit's finalisation: frees the shared tag expression.
void Finaliser();

} // namespace FragmentSgml
