/*
 * Builds the constant table that tells the platform's module machinery which toolkit units exist
 * and which functions each one supplies. ModulesCommunProduits hands out a view of that table and
 * runs none of the functions itself. Order matters: the rows stand in initialisation order, so a
 * unit that relies on another's registration has to come below it.
 */
#include "CommunProduits/Modules.h"

#include "CommunProduits/Affichage/base/ImplGestionSkin.h"
#include "CommunProduits/Affichage/base/KtCurseurs.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleursContrastes.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/controls/Fiche.h"
#include "CommunProduits/Affichage/controls/I_Saisies.h"
#include "CommunProduits/Affichage/controls/KtCalendar.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtComboBox.h"
#include "CommunProduits/Affichage/controls/KtControleCollectionAffichage.h"
#include "CommunProduits/Affichage/controls/KtListBox.h"
#include "CommunProduits/Affichage/controls/KtNumericEdit.h"
#include "CommunProduits/Affichage/controls/KtPageControl.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtScrollBox.h"
#include "CommunProduits/Affichage/controls/KtSmartSearch.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/controls/KtToolBar.h"
#include "CommunProduits/Affichage/dialogs/KtMSKorvaSpellChecker.h"
#include "serialization/tracing/TracePngEcran.h"

namespace {

// The image traces sit below the toolkit: they label icon-font characters with the names of
// the toolkit's whole glyph table, handed to them here.
void InitialiserNomsIcones() {
    // Passes the address of the table builder, not a built table, so the tracing layer gets the
    // names without including any toolkit header.
    TracePngEcran::EnregistrerNomsIcones(&KtTessFontCodes::CreerTableGlyphes);
}

// Each row is filled by position: name, initialiser, finaliser, then two optional slots. A row
// that needs a later slot has to write nullptr for the ones before it, as KtCurseurs does to reach
// the fifth. Slots left out at the end take their defaults. The first row has a name and no
// function at all.
constexpr plateforme::TModule kModules[] = {
    {"CommunProduits", nullptr, nullptr},
    {"KtJeuxCouleurs", &KtJeuxCouleurs::Initialiser, nullptr},
    {"KtJeuxCouleursContrastes", &KtJeuxCouleursContrastes::Initialiser, nullptr},
    {"KtTessFontCodes", &InitialiserNomsIcones, nullptr},
    {"ImplGestionSkin", &ImplGestionSkin::EnregistrerStylesIntegres, nullptr},
    {"KtCurseurs", nullptr, nullptr, nullptr, &KtCurseurs::InitialiserApplication},
    {"KtStdCtrls", &KtStdCtrls::Initialiser, &KtStdCtrls::Finaliser},
    {"KtRadioCheck", &KtRadioCheck::Initialiser, &KtRadioCheck::Finaliser},
    {"KtComCtrls", &KtComCtrls::Initialiser, &KtComCtrls::Finaliser},
    {"KtComboBox", &KtComboBox::Initialiser, &KtComboBox::Finaliser},
    {"KtNumericEdit", &KtNumericEdit::Initialiser, &KtNumericEdit::Finaliser},
    {"KtPageControl", &KtPageControl::Initialiser, &KtPageControl::Finaliser},
    {"KtScrollBox", &KtScrollBox::Initialiser, &KtScrollBox::Finaliser},
    {"KtToolBar", &KtToolBar::Initialiser, &KtToolBar::Finaliser},
    {"KtListBox", &KtListBox::Initialiser, &KtListBox::Finaliser},
    // After the edits' hook: it registers the same hook for its own class.
    {"KtSmartSearch", &KtSmartSearch::Initialiser, &KtSmartSearch::Finaliser},
    {"KtCalendar", &KtCalendar::Initialiser, &KtCalendar::Finaliser},
    {"I_Saisies", &I_Saisies::Initialiser, &I_Saisies::Finaliser},
    {"Fiche", &Fiche::Initialiser, &Fiche::Finaliser},
    // Its probe runs before the application chooses its checker.
    {"KtMSKorvaSpellChecker", nullptr, nullptr, &KtMSKorvaSpellChecker::SonderFabrique},
    {"KtControleCollectionAffichage", nullptr, &KtControleCollectionAffichage::Finaliser},
};
} // namespace

// The span refers to kModules directly, which has static storage, so callers may keep it. Its
// length comes from the array, so a new row needs no count to be updated.
std::span<const plateforme::TModule> ModulesCommunProduits() {
    return kModules;
}
