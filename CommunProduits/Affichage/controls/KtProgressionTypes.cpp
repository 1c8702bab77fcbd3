/*
 * Maps each animation look to the time between its steps; a value that matches no case leaves the
 * switch and gets 20.
 */
#include "CommunProduits/Affichage/controls/KtProgressionTypes.h"

namespace KtProgressionTypes {

uint32_t PeriodeAnimation(TProgressionAnimation AType) {
    switch (AType) {
    case at3CarresAdmin:
    case atRotate:
        return 20;
    case atAlternate:
        return 200;
    case atSpeedVariation:
    case atComboPapillon:
    case atComboAbeille:
    case atCarreKorva:
        return 10;
    }
    return 20;
}

} // namespace KtProgressionTypes
