#include "foundation/declarations/CodeLangueCourante.h"

// Registered at start-up whether referred to or not, so the translation dictionary's
// "DRC" text always lists them.
KT_CHAINE_RESSOURCE(RS_SP_IdLangue, u"1036");
KT_CHAINE_RESSOURCE(RS_SP_CodeLangueIso639_1, u"fr");
KT_CHAINE_RESSOURCE(RS_SP_CodeLangueIso639_2, u"fra");
KT_CHAINE_RESSOURCE(RS_SP_CodeLangueIetf, u"fr-FR");

namespace CodeLangueCourante {

uint16_t IdLangue() {
    const String texte = RS_SP_IdLangue.Texte();
    uint32_t valeur = 0;
    if (texte.empty() || texte.size() > 5) return 1036;
    for (const Char c : texte) {
        if (c < u'0' || c > u'9') return 1036;
        valeur = valeur * 10 + (c - u'0');
    }
    return valeur <= 0xFFFF ? static_cast<uint16_t>(valeur) : 1036;
}

} // namespace CodeLangueCourante
