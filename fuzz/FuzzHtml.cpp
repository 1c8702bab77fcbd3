// libFuzzer target: arbitrary bytes read as the HTML text of a document (as UTF-8, and as
// UTF-16 units with lone surrogates), parsed into its tree (the attribute and style decoder
// runs on every opening tag), then appended to a parsed document. Every outcome other than a
// tree whose flat list holds each node once, or an exception of the system, is a fault.

#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "CommunProduits/Modules.h"
#include "application/Modules.h"
#include "communication/Modules.h"
#include "foundation/Modules.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Exceptions.h"
#include "serialization/Modules.h"
#include "windows/Modules.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unordered_set>
#include <vector>

namespace {

// The tree's nodes, walked without recursion, against the flat list.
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

void Analyser(const String& ATexte) {
    THtmlDocument doc;
    doc.SetHTMLString(ATexte);
    try {
        doc.PrepareDocument();
    } catch (const Exception&) {
    }
    VerifierArbre(doc);
    try {
        doc.AppendDocument(ATexte);
    } catch (const Exception&) {
    }
    VerifierArbre(doc);
    // The debug dump walks every node.
    (void)KtDrawHTML::TexteArbre(&doc, true);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plateforme::InitialiserModules(
        {plateforme::ModulesPlateforme(), ModulesFoundation(), ModulesSerialization(),
         ModulesWindows(), ModulesCommunication(), ModulesApplication(), ModulesCommunProduits()});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AOctets, size_t ATaille) {
    Analyser(plateforme::DecoderUtf8(AOctets, ATaille));
    String unites;
    for (size_t i = 0; i + 1 < ATaille; i += 2)
        unites.push_back(static_cast<Char>(AOctets[i] | (AOctets[i + 1] << 8)));
    Analyser(unites);
    return 0;
}
