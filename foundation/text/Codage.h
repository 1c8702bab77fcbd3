#pragma once
// Random strings drawn from character classes (generated passwords) and the check of a
// string against composition rules (passwords chosen by users).

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/TypesBase.h"

#include <array>
#include <vector>

enum TypePwdChar : uint8_t { tcNum, tcLet, tcMin, tcMaj, tcSpe };
KT_INFOS_ENUMERATION(TypePwdChar, tcNum, tcLet, tcMin, tcMaj, tcSpe)
using TypesPwdChar = Ensemble<TypePwdChar>;

// One bound per class; -1 means no bound.
using TypeOccurences = std::array<Integer, 5>;

extern const TChaineRessource RS_CorpusInsuffisantSansDoublons;
extern const TChaineRessource RS_NombreDeCaracteresInsuffisant;

// A static class: no instance is ever made.
class TCustomCodage {
public:
    TCustomCodage() = delete;

    static constexpr TypeOccurences OccurencesParDefaut() { return {-1, -1, -1, -1, -1}; }

    // The generation corpus of a class (without the easily confused 0 1 i l o I L O) and its
    // checking table.
    static const Char* CorpusGeneration(TypePwdChar AClasse);
    static const Char* TableVerification(TypePwdChar AClasse);

    // ACount characters drawn uniformly from the system's secure random source; every
    // required class gets at least one. Raises EArgumentOutOfRangeException before any draw
    // when no repetition is asked of too small a corpus, or when the count is below the
    // number of required classes. A class with a bound stops being drawn once it has been
    // drawn that many times (an initial bound of 0 keeps it out, except to fill a required
    // class). An empty corpus gives an empty text.
    static String GetRandomString(Integer ACount, Boolean ASansRepetition,
                                  const TypesPwdChar& AAutorises, const TypesPwdChar& AObligatoires,
                                  const TypeOccurences& AMaxOccurences);
    static String GetRandomString(Integer ACount, Boolean ASansRepetition,
                                  const TypesPwdChar& AAutorises,
                                  const TypesPwdChar& AObligatoires);

    // True when none of the four faults is reported: missing required classes, too short,
    // a character repeated (with ASansRepetition), the whole text equal to a forbidden one
    // (both lower-cased in the user's locale). A class with a bound other than -1 that
    // occurs more often is reported among the missing classes.
    static bool VerifierString(const String& ATexte, Integer ALongueurMin, Boolean ASansRepetition,
                               const TypesPwdChar& AObligatoires,
                               const std::vector<String>& AInterdits,
                               const TypeOccurences& AOccurences, TypesPwdChar& AManquants,
                               Boolean& ATropCourt, Boolean& ARepetitions, Boolean& AInterdit);
};
