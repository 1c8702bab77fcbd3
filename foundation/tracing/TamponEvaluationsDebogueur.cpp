/*
 * Keeps texts in a process-wide map under increasing numbers, with one mutex around each access.
 * Adding and reading both go through Evaluations(), which creates the map at first use and
 * registers its finalisation. The counter also records the state: a non-zero counter without a map
 * means that the buffer was destroyed.
 */
#include "foundation/tracing/TamponEvaluationsDebogueur.h"

#include "platform/rtl/Exceptions.h"

#include <memory>
#include <mutex>
#include <unordered_map>

KT_CHAINE_RESSOURCE(RS_TamponEvaluationsDetruit, u"Le tampon d'évaluations a déjà été détruit.");
KT_CHAINE_RESSOURCE(RS_EvaluationIntrouvable, u"Élément introuvable");

KT_DEFINIR_CLASSE_FINALISABLE(TTamponEvaluationsDebogueur)

namespace {

// A plain static mutex: it outlives the finalisation, so a late use gets the error rather
// than a destroyed lock.
std::mutex gVerrou;
std::unique_ptr<std::unordered_map<int32_t, String>> gEvaluations;
int32_t gProchainNumero = 0; // 0 before creation

// Under the lock.
std::unordered_map<int32_t, String>& Evaluations() {
    if (!gEvaluations) {
        if (gProchainNumero != 0) throw Exception(RS_TamponEvaluationsDetruit);
        gEvaluations = std::make_unique<std::unordered_map<int32_t, String>>();
        gProchainNumero = 1;
        TClasseFinalisable::RecenserFinalisation(&TTamponEvaluationsDebogueur::ClasseFinalisable,
                                                 cfFinalisationPrecoce);
    }
    return *gEvaluations;
}

String Lire(int32_t AIndice) {
    std::lock_guard<std::mutex> verrou(gVerrou);
    // Called before the test for 0, so that reading number 0 also creates the buffer; Initialiser
    // relies on this.
    auto& evaluations = Evaluations();
    if (AIndice == 0) return String();
    auto it = evaluations.find(AIndice);
    if (it == evaluations.end()) throw EListError(RS_EvaluationIntrouvable);
    // The copy is made before the lock is released, so no other thread can change the map
    // meanwhile.
    return it->second;
}

} // namespace

int32_t TTamponEvaluationsDebogueur::AjouterEvaluation(const String& AEvaluation) {
    std::lock_guard<std::mutex> verrou(gVerrou);
    auto& evaluations = Evaluations();
    if (AEvaluation.empty()) return 0;
    const int32_t numero = gProchainNumero++;
    evaluations.emplace(numero, AEvaluation);
    return numero;
}

String TTamponEvaluationsDebogueur::GetEvaluation(int32_t AIndice) {
    return Lire(AIndice);
}

int32_t TTamponEvaluationsDebogueur::TailleEvaluation(int32_t AIndice) {
    const String texte = Lire(AIndice);
    // The 2 is for the enclosing apostrophes: "l'an" has 4 characters, plus 2, plus 1 for its
    // doubled apostrophe, so 7.
    int32_t taille = static_cast<int32_t>(texte.size()) + 2;
    for (Char c : texte)
        if (c == u'\'') ++taille;
    return taille;
}

void TTamponEvaluationsDebogueur::Finaliser() {
    std::lock_guard<std::mutex> verrou(gVerrou);
    // The counter is kept, which makes later calls throw. If the buffer was never created it is
    // still 0, and a later call creates the map.
    gEvaluations.reset();
}

void TamponEvaluationsDebogueur::Initialiser() {
    TTamponEvaluationsDebogueur::TailleEvaluation(0);
}
