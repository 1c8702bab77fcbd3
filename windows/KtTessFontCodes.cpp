#include "windows/KtTessFontCodes.h"

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/ListeChaines.h"
#include "serialization/tracing/TracePngEcran.h"

#include <cstdint>
#include <memory>

namespace {

struct TGlyphe {
    const Char* Nom;
    int32_t Code;
};

// Private-use code points of the icon font.
constexpr TGlyphe kGlyphes[] = {
    {u"C_icon_fermer", 0xE001},      {u"C_icon_valider", 0xE002},     {u"C_icon_annuler", 0xE003},
    {u"C_icon_rechercher", 0xE004},  {u"C_icon_imprimer", 0xE005},    {u"C_icon_attention", 0xE006},
    {u"C_icon_information", 0xE007}, {u"C_icon_utilisateur", 0xE008},
};

} // namespace

TStringList* KtTessFontCodes::ListeNomsIcones() {
    auto liste = std::make_unique<TStringList>();
    for (const TGlyphe& g : kGlyphes)
        liste->AddObject(g.Nom, EntierVersObjet(g.Code));
    return liste.release();
}

void KtTessFontCodes::Initialiser() {
    TracePngEcran::EnregistrerNomsIcones(&ListeNomsIcones);
}
