// libFuzzer target: arbitrary bytes read as the HTML text of a document (UTF-8, or UTF-16
// units with lone surrogates after a byte-order mark), parsed into its tree (the attribute and
// style decoder runs on every opening tag); what follows a zero unit is appended to the parsed
// document. Every outcome other than a tree whose flat list holds each node once, or an
// exception of the system, is a fault. The parser alone: the layout has its own target.

#include "CommunProduits/Affichage/html/KtDrawHTML.h"
#include "fuzz/VerificationHtmlFuzz.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzhtml::InitialiserModules();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AOctets, size_t ATaille) {
    String texte, ajout;
    fuzzhtml::LireEntree(AOctets, ATaille, texte, ajout);
    THtmlDocument doc;
    fuzzhtml::AnalyserEtAjouter(doc, texte, ajout);
    return 0;
}
