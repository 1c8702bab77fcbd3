#pragma once
// Standard texts of the interface.

#include "platform/rtl/Chaines.h"

extern const Char* const RS_Libelle_S; // "%s :"

namespace ChainesStd {

// The label form of French typography: the text, a space and a colon.
String LibelleAvecDeuxPoints(const String& ATexte);

} // namespace ChainesStd
