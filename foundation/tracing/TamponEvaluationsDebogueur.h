#pragma once
// Numbered texts for the debugger's evaluation window, which cannot show very long
// strings directly: code stores a dump and the developer reads it back by number.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>

extern const TChaineRessource
    RS_TamponEvaluationsDetruit; // "Le tampon d'évaluations a déjà été détruit."
extern const TChaineRessource RS_EvaluationIntrouvable; // "Élément introuvable"

class TTamponEvaluationsDebogueur : public TClasseFinalisable {
    KT_CLASSE_FINALISABLE(TTamponEvaluationsDebogueur)
public:
    // The number the text is stored under (1, 2, 3...); an empty text is not stored: 0.
    static int32_t AjouterEvaluation(const String& AEvaluation);
    // A private copy of the text; 0 gives an empty text, a number never given out raises
    // EListError.
    static String GetEvaluation(int32_t AIndice);
    // The length of the text written as a quoted literal (apostrophes doubled, one at
    // each end).
    static int32_t TailleEvaluation(int32_t AIndice);
};

namespace TamponEvaluationsDebogueur {
// Creates the buffer at start-up, so that it is there for the debugger from the start.
void Initialiser();
} // namespace TamponEvaluationsDebogueur
