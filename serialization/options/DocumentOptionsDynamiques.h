#pragma once
// The dynamic-options document of an HTTP publication server: one element "optionsdyn" per
// option set under the document element "root", named by its attribute "nom".

#include "platform/rtl/Chaines.h"
#include "serialization/options/SauvegardeurProprietes.h"

#include <functional>
#include <set>
#include <vector>

class TOptionsWrapper;

namespace DocumentOptionsDynamiques {

// A new document with, for each wrapper in order, the values as edited: the wrapper first
// applies its current tree to its record, then writes that tree into its element. The
// document's XML text. With a filter, only the values it keeps (given the wrapper's position
// in the list) are written.
using TFiltreValeurs = std::function<bool(size_t AWrapper, const String& APath,
                                          const TProprietes::TypeValeurProp& AValeur)>;
String Construire(const std::vector<TOptionsWrapper*>& AWrappers,
                  const TFiltreValeurs& AFiltre = {});

// Each child element of the document element, in document order and whatever its tag, is
// read by the first wrapper whose set name equals its "nom" exactly; an element that names no
// wrapper is skipped, and two elements of one name are both read, in order. A text that does
// not parse raises the parser's error. When asked, the paths read are added, per wrapper, to
// APathsLus, and ARecus tells which wrappers an element named (both as long as the list of
// wrappers).
void Lire(const String& AXml, const std::vector<TOptionsWrapper*>& AWrappers,
          std::vector<std::set<String>>* APathsLus = nullptr, std::vector<bool>* ARecus = nullptr);

} // namespace DocumentOptionsDynamiques
