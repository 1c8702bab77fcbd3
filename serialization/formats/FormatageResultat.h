#pragma once
// The text of a result with its details, as messages to the user show it.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"

class IResultat;

extern const TChaineRessource RS_Detail; // "Détail :"

namespace FormatageResultat {

// The result's message; when it has details (GetTousResultats), on one line
// "message (Détail : a - b)", else the message, a blank line, "Détail :" and each detail
// on its own line after a line break. Empty for no result.
String ResultatEnChaine(IResultat* AResultat, bool AUneLigne);

} // namespace FormatageResultat
