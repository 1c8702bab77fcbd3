/*
 * Keeps a table from class to form resource function and replays the matching functions on a root
 * component. Registration fills the table; a read walks the root's class chain, gathers the
 * entries found, runs them and then closes the loading state with Loaded. The table and its mutex
 * live together in one function-local static.
 */
#include "platform/vcl/RessourcesFiches.h"

#include "platform/rtl/FluxRessource.h"
#include "platform/rtl/Format.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace plateforme {

namespace {

struct TRessource {
    TFonctionRessourceFiche Appel;
    void* Fonction;
};

// Process-wide on purpose: a registry filled by static initialisers, built on first use.
struct TRegistreRessources {
    std::mutex Verrou;
    std::unordered_map<TClass, TRessource> Ressources;
};

// Static initialisers of other sources may register before this one's globals are built; a local
// static is ready at the first call whatever their order.
TRegistreRessources& Registre() {
    static TRegistreRessources registre;
    return registre;
}

std::unordered_map<TClass, TRessource>& Ressources() {
    return Registre().Ressources;
}

std::mutex& VerrouRessources() {
    return Registre().Verrou;
}

// Copies the entry out so that the lock is released before the resource runs: a resource that
// reads another form or frame would otherwise lock the same mutex twice.
bool Chercher(TClass AClasse, TRessource& ARessource) {
    std::lock_guard<std::mutex> verrou(VerrouRessources());
    const auto it = Ressources().find(AClasse);
    if (it == Ressources().end()) return false;
    ARessource = it->second;
    return true;
}

} // namespace

bool InscrireRessourceFiche(TClass AClasse, TFonctionRessourceFiche AAppel, void* AFonction) {
    std::lock_guard<std::mutex> verrou(VerrouRessources());
    Ressources()[AClasse] = TRessource{AAppel, AFonction};
    return true;
}

bool RessourceFicheInscrite(TClass AClasse) {
    TRessource r;
    return Chercher(AClasse, r);
}

bool InitInheritedComponent(TComponent* ARacine, TClass ARacineAncetre) {
    std::vector<TRessource> niveaux;
    for (TClass c = ARacine->ClassType(); c && c != ARacineAncetre && c != TComponent::ClassInfo();
         c = c->Parent) {
        TRessource r;
        // Inserting at the front reverses the walk: entries found for a class, then its ancestor,
        // run ancestor first.
        if (Chercher(c, r)) niveaux.insert(niveaux.begin(), r);
    }
    if (niveaux.empty()) return false;
    const int32_t avant = ARacine->ComponentCount();
    ARacine->EntrerChargement();
    for (const TRessource& r : niveaux)
        r.Appel(ARacine, r.Fonction);
    // The components read: those the root came to own, each in the loading state until
    // its Loaded, the root first as the class library's reader does.
    std::vector<TComponent*> lus;
    for (int32_t i = avant; i < ARacine->ComponentCount(); ++i) {
        TComponent* c = ARacine->Components(i);
        c->EntrerChargement();
        lus.push_back(c);
    }
    ARacine->Loaded();
    for (TComponent* c : lus)
        c->Loaded();
    return true;
}

void LireRessourceFiche(TComponent* ARacine, TClass ARacineAncetre) {
    if (!InitInheritedComponent(ARacine, ARacineAncetre))
        throw EResNotFound(Format(RS_RessourceNonTrouvee, {ARacine->ClassName()}));
}

} // namespace plateforme
