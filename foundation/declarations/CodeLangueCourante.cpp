#include "foundation/declarations/CodeLangueCourante.h"

#include "platform/rtl/Conversions.h"

// Registered at start-up whether referred to or not, so the translation dictionary's
// "DRC" text always lists them.
KT_CHAINE_RESSOURCE(RS_SP_IdLangue, u"1036");
KT_CHAINE_RESSOURCE(RS_SP_CodeLangueIso639_1, u"fr");
KT_CHAINE_RESSOURCE(RS_SP_CodeLangueIso639_2, u"fra");
KT_CHAINE_RESSOURCE(RS_SP_CodeLangueIetf, u"fr-FR");

namespace CodeLangueCourante {

uint16_t IdLangue() {
    const String texte = RS_SP_IdLangue.Texte();
    uint64_t valeur = 0;
    if (!plateforme::LireNaturel(texte, {.Maximum = 0xFFFF, .ChiffresMax = 5}, valeur)) return 1036;
    return static_cast<uint16_t>(valeur);
}

} // namespace CodeLangueCourante
