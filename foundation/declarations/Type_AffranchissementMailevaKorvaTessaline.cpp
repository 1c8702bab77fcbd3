#include "foundation/declarations/Type_AffranchissementMailevaKorvaTessaline.h"

#include "foundation/declarations/Glossaire_Maileva.h"

namespace Type_AffranchissementMailevaKorvaTessaline {

int32_t CodeAffranchissement(TypeAffranchissementMailevaKorvaTessaline AAffranchissement) {
    return static_cast<int32_t>(AAffranchissement);
}

String LibelleAffranchissement(TypeAffranchissementMailevaKorvaTessaline AAffranchissement) {
    switch (AAffranchissement) {
    case AMKT_LETTRE_GRAND_COMPTE:
        return RS_EnvoiRapideDetail;
    case AMKT_ECOPLI_GRAND_COMPTE:
        return RS_EnvoiEcoDetail;
    case AMKT_LETTRE_VERTE:
        return RS_LettreVerteDetail;
    case AMKT_ECOPLI_ECONOMIQUE:
        return RS_SLOWDetail;
    case AMKT_STD_LETTRE_PRIORITAIRE:
        return RS_StandardDetail;
    }
    return {};
}

bool AffranchissementDisponible() {
    return true;
}

} // namespace Type_AffranchissementMailevaKorvaTessaline
