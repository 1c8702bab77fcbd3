#pragma once
// What both HTML fuzz targets share: the modules started once, the input read as a document's
// text, and the check that every node of the tree is in the flat list exactly once, with its
// parent and its document.

#include "platform/rtl/Chaines.h"

#include <cstddef>
#include <cstdint>

class THtmlDocument;

namespace fuzzhtml {

void InitialiserModules();
// An input's text: UTF-16 units (lone surrogates included) after a little-endian byte-order
// mark FF FE, else UTF-8. AAjout receives what follows the first zero unit, which the targets
// append to the parsed document.
void LireEntree(const uint8_t* AOctets, size_t ATaille, String& ATexte, String& AAjout);
// Aborts on a tree that breaks the flat list's invariant. Walked without recursion.
void VerifierArbre(const THtmlDocument& ADoc);
// Parses ATexte, then appends AAjout (when not empty), checking the tree after each step;
// exceptions of the system are outcomes, not faults.
void AnalyserEtAjouter(THtmlDocument& ADoc, const String& ATexte, const String& AAjout);

} // namespace fuzzhtml
