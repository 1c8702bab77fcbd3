#include "foundation/text/ChainesStd.h"

#include "platform/rtl/Format.h"

KT_CHAINE_RESSOURCE(RS_Libelle_S, u"%s :");

namespace ChainesStd {

String LibelleAvecDeuxPoints(const String& ATexte) {
    return Format(RS_Libelle_S, {ATexte});
}

} // namespace ChainesStd
