#include "fuzz/VerificationHtmlFuzz.h"

#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Modules.h"
#include "application/Modules.h"
#include "communication/Modules.h"
#include "foundation/Modules.h"
#include "platform/rtl/Exceptions.h"
#include "serialization/Modules.h"
#include "windows/Modules.h"

#include <cstdlib>
#include <unordered_set>
#include <vector>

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
    std::vector<const THtmlContent*> pile{&ADoc};
    size_t noeuds = 0;
    std::unordered_set<const THtmlContent*> plat(ADoc.FlatChildNodes().begin(),
                                                 ADoc.FlatChildNodes().end());
    if (plat.size() != ADoc.FlatChildNodes().size()) std::abort();
    while (!pile.empty()) {
        const THtmlContent* n = pile.back();
        pile.pop_back();
        for (const auto& enfant : n->FChildNodes) {
            if (!enfant || enfant->FParent != n || enfant->FDocument != &ADoc) std::abort();
            if (plat.find(enfant.get()) == plat.end()) std::abort();
            ++noeuds;
            pile.push_back(enfant.get());
        }
    }
    if (noeuds != plat.size()) std::abort();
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
