#include "fuzz/VerificationHtmlFuzz.h"

#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Modules.h"
#include "application/Modules.h"
#include "communication/Modules.h"
#include "foundation/Modules.h"
#include "platform/rtl/Exceptions.h"
#include "serialization/Modules.h"
#include "windows/Modules.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

// Allocation and free stacks of 8 frames rather than 30: unwinding the layout's deep walks at
// every allocation took a tenth of a run. Every fault is still found and its input kept, to be
// run again with ASAN_OPTIONS=malloc_context_size=30 for the whole stacks.
extern "C" const char* __asan_default_options() {
    return "malloc_context_size=8";
}

namespace fuzzhtml {

void InitialiserModules() {
    plateforme::InitialiserModules(
        {plateforme::ModulesPlateforme(), ModulesFoundation(), ModulesSerialization(),
         ModulesWindows(), ModulesCommunication(), ModulesApplication(), ModulesCommunProduits()});
}

void LireEntree(const uint8_t* AOctets, size_t ATaille, String& ATexte, String& AAjout) {
    ATexte.clear();
    AAjout.clear();
    if (ATaille >= 2 && AOctets[0] == 0xFF && AOctets[1] == 0xFE) {
        for (size_t i = 2; i + 1 < ATaille; i += 2)
            ATexte.push_back(static_cast<Char>(AOctets[i] | (AOctets[i + 1] << 8)));
    } else {
        ATexte = plateforme::DecoderUtf8(AOctets, ATaille);
    }
    const size_t zero = ATexte.find(Char(0));
    if (zero == String::npos) return;
    AAjout = ATexte.substr(zero + 1);
    ATexte.resize(zero);
}

void VerifierArbre(const THtmlDocument& ADoc) {
    // Kept from one input to the next. The tree's nodes, walked in document order, must be the
    // flat list's nodes, each once: the list is mostly in that order already, so the walk is
    // compared with it as it stands, and both sorted only when the orders differ.
    thread_local std::vector<const THtmlContent*> plat;
    thread_local std::vector<const THtmlContent*> vus;
    thread_local std::vector<const THtmlContent*> pile;
    const auto& liste = ADoc.FlatChildNodes();
    plat.assign(liste.begin(), liste.end());
    std::sort(plat.begin(), plat.end());
    if (std::adjacent_find(plat.begin(), plat.end()) != plat.end()) std::abort();
    vus.clear();
    pile.assign(1, &ADoc);
    while (!pile.empty()) {
        const THtmlContent* n = pile.back();
        pile.pop_back();
        if (n != &ADoc) vus.push_back(n);
        for (auto it = n->FChildNodes.rbegin(); it != n->FChildNodes.rend(); ++it) {
            const THtmlContent* enfant = it->get();
            if (!enfant || enfant->FParent != n || enfant->FDocument != &ADoc) std::abort();
            pile.push_back(enfant);
        }
    }
    if (std::equal(vus.begin(), vus.end(), liste.begin(), liste.end())) return;
    std::sort(vus.begin(), vus.end());
    if (vus != plat) std::abort();
}

void AnalyserEtAjouter(THtmlDocument& ADoc, const String& ATexte, const String& AAjout) {
    ADoc.SetHTMLString(ATexte);
    try {
        ADoc.PrepareDocument();
    } catch (const Exception&) {
    }
    VerifierArbre(ADoc);
    if (AAjout.empty()) return;
    try {
        ADoc.AppendDocument(AAjout);
    } catch (const Exception&) {
    }
    VerifierArbre(ADoc);
}

} // namespace fuzzhtml
