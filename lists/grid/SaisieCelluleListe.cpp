/*
 * Opens a single-line text input over one cell of a list and passes the outcome back.
 * EditerCellule first takes the control as a grid with an edit under way, then as a list that can
 * tell its current cell, and leaves without an editor when neither gives a rectangle.
 * SaisieEnPlace does the input itself.
 */
#include "lists/grid/SaisieCelluleListe.h"

#include "CommunProduits/Affichage/controls/SaisieEnPlace.h"
#include "lists/grid/KorvaListe.h"

namespace SaisieCelluleListe {

bool ValiderSurLigneCreation(uint16_t Key, TShiftState Shift, bool AuDebut, bool AFin,
                             TypeToucheDeValidation& ATouche) {
    return SaisieEnPlace::ValiderParTouches({13, 9, 39}, Key, Shift, AuDebut, AFin, ATouche);
}

bool EditerCellule(TWinControl* AListe, int32_t AMaxLength, bool AAutoSelect, bool ARefuserVide,
                   const TypeValidationSaisie& AValidation, TypeToucheDeValidation& ATouche,
                   String& ATexte, const TypeProcKeyOverride& AFiltre) {
    // Reset first, so that the early return below leaves no key from a former call.
    ATouche = tvAucune;
    // Over a grid's edited cell: on its creation line only Enter, Tab and the right arrow end
    // the input, and an unchanged text is still a validation there.
    if (auto* grille = dynamic_cast<TKorvaListe*>(AListe);
        grille && grille->EditionEnCours() && !IsRectEmpty(grille->RectEdition())) {
        const bool creation = grille->EditionLigneCreation();
        const TypeValidationSaisie validation =
            creation ? TypeValidationSaisie(&ValiderSurLigneCreation) : AValidation;
        return SaisieEnPlace::SaisirTexte(AListe, grille->RectEdition(), AMaxLength, AAutoSelect,
                                          ARefuserVide, validation, ATouche, ATexte, AFiltre,
                                          !creation);
    }
    // A grid that edits nothing, or whose edited rectangle is empty, also comes here and is asked
    // for its current cell.
    auto* liste = plateforme::InterfaceDeclaree<ICelluleCouranteListe>(AListe);
    TRect cellule;
    if (!liste || !liste->GetRectCelluleCourante(cellule)) return false;
    return SaisieEnPlace::SaisirTexte(AListe, cellule, AMaxLength, AAutoSelect, ARefuserVide,
                                      AValidation, ATouche, ATexte, AFiltre, false);
}

} // namespace SaisieCelluleListe
