#include "foundation/text/ChainesStd.h"

#include "platform/rtl/Format.h"

const Char* const RS_Libelle_S = u"%s :";

namespace ChainesStd {

String LibelleAvecDeuxPoints(const String& ATexte) {
    return Format(RS_Libelle_S, {ATexte});
}

} // namespace ChainesStd
