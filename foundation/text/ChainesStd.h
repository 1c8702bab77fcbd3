#pragma once
// Standard texts of the interface.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"

extern const TChaineRessource RS_Libelle_S; // "%s :"

namespace ChainesStd {

// The label form of French typography: the text, a space and a colon.
String LibelleAvecDeuxPoints(const String& ATexte);

} // namespace ChainesStd
