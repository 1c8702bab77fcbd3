#include "lists/grid/SaisieCelluleListe.h"

#include "CommunProduits/Affichage/controls/SaisieEnPlace.h"

namespace SaisieCelluleListe {

bool EditerCellule(TWinControl* AListe, int32_t AMaxLength, bool AAutoSelect, bool ARefuserVide,
                   const TypeValidationSaisie& AValidation, TypeToucheDeValidation& ATouche,
                   String& ATexte, const TypeProcKeyOverride& AFiltre) {
    ATouche = tvAucune;
    auto* liste = plateforme::InterfaceDeclaree<ICelluleCouranteListe>(AListe);
    TRect cellule;
    if (!liste || !liste->GetRectCelluleCourante(cellule)) return false;
    return SaisieEnPlace::SaisirTexte(AListe, cellule, AMaxLength, AAutoSelect, ARefuserVide,
                                      AValidation, ATouche, ATexte, AFiltre, false);
}

} // namespace SaisieCelluleListe
