/*
 * Turns parallel arrays of labels, hints, pictures and glyphs into the rows of the selection
 * dialog and runs that dialog for one choice or for several. A picker builds the content first,
 * then the dialog, measures the labels with the dialog's own list, and hands both to the dialog's
 * run. While it runs, the list asks the content for texts, pictures, glyphs and hints by row, and
 * a row number is an index into the arrays. A local guard owns both objects and frees them however
 * the picker is left.
 */
#include "lists/selection/KtSelecStd.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "foundation/text/Chaine.h"
#include "lists/selection/KtListeSelec.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Ecran.h"

// The look of a picture in a cell comes with the column info's records.
#if __has_include("lists/selection/InfoColonneListeSelec.h")
#include "lists/selection/InfoColonneListeSelec.h"
// Defined only when the header with the option records is present, because the alignment helper
// needs the full record to write into it.
#define KT_AVEC_OPTIONS_IMAGE_CELLULE 1
#endif

#include <algorithm>

KT_DEFINIR_CLASSE(TContenuSelecEnum, TContenuSelecSimple)

namespace {

// Without the records this does nothing and both parameters go unused, hence their attributes. The
// callers need no condition of their own.
void AppliquerAlignement([[maybe_unused]] TypeOptionsAffichageImageCellule& AOptions,
                         [[maybe_unused]] TAlignment AAlignement) {
#ifdef KT_AVEC_OPTIONS_IMAGE_CELLULE
    AOptions.HAlign = AAlignement;
#endif
}

} // namespace

// --- the content ----------------------------------------------------------------------------

TContenuSelecEnum::TContenuSelecEnum(const std::vector<String>& ALibelles,
                                     const std::vector<String>& AHints,
                                     const std::vector<TGraphic*>& AImages,
                                     const std::vector<TypeInfoChar>& ATessFonts,
                                     const String& ATitreCol)
    : FLibelles(ALibelles), FHints(AHints), FImages(AImages), FTessFonts(ATessFonts),
      FTitreColonne(ATitreCol) {
    // The search stops at the first label with neither picture nor glyph. With three labels, two
    // pictures and no glyphs, index 2 has nothing, so the pictures go right. With no labels the
    // flag stays false and the alignment is left.
    for (size_t i = 0; i < FLibelles.size() && !FImagesADroite; ++i) {
        // A null pointer inside the array counts as no picture, just like an array that is too
        // short.
        const bool image = i < FImages.size() && FImages[i];
        const bool glyphe = i < FTessFonts.size() && FTessFonts[i].FCodeChar != 0;
        if (!image && !glyphe) FImagesADroite = true;
    }
}

TContenuSelecEnum::~TContenuSelecEnum() {
    // The pictures stay the caller's.
    FImages.clear();
}

int32_t TContenuSelecEnum::CalculerLargeur(TListeSelec* AListe) {
    int32_t largeur = 0;
    for (size_t i = 0; i < FLibelles.size(); ++i) {
        const TGraphic* image = i < FImages.size() ? FImages[i] : nullptr;
        const int32_t plus = image ? image->Width() + KtControlsUtils::DpiEcran(10) : 0;
        for (const String& ligne : Chaine::Decouper(FLibelles[i], u"\r\n"))
            largeur = std::max(largeur, AListe->GetLargeurTexte(ligne) + plus);
    }
    // Added once for the whole column and not per label, so an empty label array still gives a
    // usable minimum.
    return largeur + KtControlsUtils::DpiEcran(10) + AListe->GetLargeurHorsColonnes();
}

// Locked rows that are not selected do not count against the checked state. With rows 0 to 2 and 0
// and 2 selected, the result is checked if row 1 is locked and mixed if it is not.
TypeEtatCoche TContenuSelecEnum::GetEtatCocheGenerale(TListeSelec* AListe) {
    const TypeLignesSelec choisies = AListe->GetNumerosSelectionnes();
    if (choisies.empty()) return cEtatDecoche;
    const int32_t n = NombreLibelles();
    if (int32_t(choisies.size()) == n) return cEtatCoche;
    for (int32_t i = 0; i < n; ++i)
        if (std::find(choisies.begin(), choisies.end(), i) == choisies.end() &&
            !EstCocheVerrouillee(i))
            return cEtatMixte;
    return cEtatCoche;
}

// Answers with the rows to select for a given general state: none for checked, every label's row
// for unchecked or mixed. For another state ALignes is left as it came.
bool TContenuSelecEnum::GetLignesCocheGenerale(TListeSelec* /*AListe*/, TypeEtatCoche AEtatGeneral,
                                               TypeLignesSelec& ALignes) {
    if (AEtatGeneral == cEtatCoche) {
        ALignes.clear();
    } else if (AEtatGeneral == cEtatDecoche || AEtatGeneral == cEtatMixte) {
        ALignes.clear();
        for (int32_t i = 0; i < NombreLibelles(); ++i)
            ALignes.push_back(i);
    }
    return true;
}

String TContenuSelecEnum::GetTexteCellule(TListeSelec* /*AListe*/, int32_t /*AColonne*/,
                                          int32_t ALigne) {
    // A row outside the labels gives an empty text instead of reading past the array.
    return ALigne >= 0 && ALigne < NombreLibelles() ? FLibelles[size_t(ALigne)] : String();
}

TGraphic* TContenuSelecEnum::GetImageCellule(TListeSelec* /*AListe*/, int32_t /*AColonne*/,
                                             int32_t ALigne,
                                             TypeOptionsAffichageImageCellule& AOptions) {
    // Checked against the pictures and not the labels, since that array may be the shorter one.
    if (ALigne < 0 || size_t(ALigne) >= FImages.size()) return nullptr;
    TGraphic* image = FImages[size_t(ALigne)];
    // The options are changed only when there is a picture to place; otherwise the caller's values
    // stay.
    if (image) AppliquerAlignement(AOptions, AlignementImages());
    return image;
}

TypeInfoChar TContenuSelecEnum::GetInfoCharCellule(TListeSelec* /*AListe*/, int32_t /*AColonne*/,
                                                   int32_t ALigne,
                                                   TypeOptionsAffichageImageCellule& AOptions) {
    if (ALigne < 0 || size_t(ALigne) >= FTessFonts.size()) return TypeInfoChar{};
    // Uses the same side as the pictures, so a column that mixes both kinds lines up.
    AppliquerAlignement(AOptions, AlignementImages());
    return FTessFonts[size_t(ALigne)];
}

String TContenuSelecEnum::GetTexteTitre(TListeSelec* /*AListe*/, int32_t /*AColonne*/,
                                        TypeLigneTitre /*ATitre*/) {
    return FTitreColonne;
}

String TContenuSelecEnum::GetHintCellule(TListeSelec* /*AListe*/, int32_t /*AColonne*/,
                                         int32_t ALigne, bool& AForce) {
    if (ALigne < 0 || size_t(ALigne) >= FHints.size()) return String();
    // Set only for rows that have an entry in the hints; for other rows the caller's value is
    // kept.
    AForce = true;
    return FHints[size_t(ALigne)];
}

// --- the pickers ------------------------------------------------------------------------------

namespace {

// Frees the dialog, then the content it showed, also when the run raised.
struct TLiberationSaisie {
    // Both pointers start null and are filled one by one. If creating the dialog raises, only the
    // content is freed.
    TKtSelec* Fiche = nullptr;
    TContenuSelecEnum* Contenu = nullptr;
    ~TLiberationSaisie() {
        if (Fiche) Fiche->Free();
        if (Contenu) Contenu->Free();
    }
};

} // namespace

int32_t TSaisieStd::SaisirEnumeration(const String& ATitre, const std::vector<String>& ALabels,
                                      const std::vector<String>& AHints,
                                      const std::vector<TGraphic*>& AGraphics,
                                      const std::vector<TypeInfoChar>& ATessFonts, int32_t ADefaut,
                                      int32_t AAnnulation, TypeOptionsSelec AOptionsFiche,
                                      TypeOptionsListeSelec AOptionsListe,
                                      const TRect& ARectProtege, TControl* AControleParallele) {
    // The other picker writes the dialog's position into its rectangle, so it gets a copy and the
    // caller's constant one is not touched.
    TRect copie = ARectProtege;
    return SaisirEnumerationAvecRetourPosition(ATitre, ALabels, AHints, AGraphics, ATessFonts,
                                               ADefaut, AAnnulation, AOptionsFiche, AOptionsListe,
                                               copie, AControleParallele);
}

int32_t TSaisieStd::SaisirEnumerationAvecRetourPosition(
    const String& ATitre, const std::vector<String>& ALabels, const std::vector<String>& AHints,
    const std::vector<TGraphic*>& AGraphics, const std::vector<TypeInfoChar>& ATessFonts,
    int32_t ADefaut, int32_t AAnnulation, TypeOptionsSelec AOptionsFiche,
    TypeOptionsListeSelec AOptionsListe, TRect& ARectProtege, TControl* AControleParallele) {
    TLiberationSaisie liberation;
    liberation.Contenu = Creer<TContenuSelecEnum>(ALabels, AHints, AGraphics, ATessFonts, u"");
    // Created before the width is measured, because CalculerLargeur works on the dialog's list.
    liberation.Fiche = Creer<TKtSelec>(ATitre, ARectProtege);
    TKtSelec* fiche = liberation.Fiche;
    if (AControleParallele) fiche->DefinirControleParallele(AControleParallele, alTop, true);
    // The picker frees the content itself.
    AOptionsFiche.Exclure(cSelecDetruireContenu);
    const int32_t resultat = fiche->ExecuterEnumeration(
        liberation.Contenu, liberation.Contenu->NombreLibelles(), ADefaut, AAnnulation,
        AOptionsFiche, AOptionsListe, liberation.Contenu->CalculerLargeur(fiche->Liste()));
    // From the corner of the dialog's own monitor, so that the next placement works in that
    // monitor's work area.
    TRect origine = fiche->BoundsRect();
    // Without a monitor the origin stays the dialog's own corner.
    if (TMonitor* m = fiche->Monitor()) origine = m->BoundsRect();
    // Read after the run, so it reflects where the dialog was last, also on a cancel. For a dialog
    // at 500, 300 on a monitor starting at 0, 0, the result runs from 0, 0 to 500 and 300, each
    // less EcartRectProtege.
    ARectProtege = TRect{origine.Left, origine.Top, fiche->Left() - KtSelec::EcartRectProtege,
                         fiche->Top() - KtSelec::EcartRectProtege};
    return resultat;
}

std::vector<int32_t> TSaisieStd::SaisirEnumerationsAvecRetourModalResult(
    const String& ATitre, const std::vector<String>& ALabels, const std::vector<String>& AHints,
    const std::vector<TGraphic*>& AGraphics, const std::vector<TypeInfoChar>& ATessFonts,
    const std::vector<int32_t>& ASelection, const TRect& ARectProtege,
    TypeOptionsSelec AOptionsFiche, TypeOptionsListeSelec AOptionsListe, const String& ATitreCol,
    TControl* AControleParallele, int32_t& AModalResult) {
    TLiberationSaisie liberation;
    liberation.Contenu =
        Creer<TContenuSelecEnum>(ALabels, AHints, AGraphics, ATessFonts, ATitreCol);
    liberation.Fiche = Creer<TKtSelec>(ATitre, ARectProtege);
    TKtSelec* fiche = liberation.Fiche;
    TListeSelec* liste = fiche->Liste();
    // Set before the measuring and the column setup; an empty title leaves the list's title rows
    // as they are.
    if (!ATitreCol.empty()) liste->SetNombreLignesTitre(1);
    const int32_t largeur = liberation.Contenu->CalculerLargeur(liste);
    // The one column takes the whole measured width, and the list is then sized from the column
    // width it reports back.
    liste->DefinirColonnes({0}, {largeur}, {}, {});
    liste->SetWidth(liste->GetLargeurColonne(0));
    fiche->DefinirControleParallele(AControleParallele, alTop, true);
    AOptionsFiche.Exclure(cSelecDetruireContenu);
    // Forced here whatever the caller passed. The options came by value, so the caller's own set
    // does not change.
    AOptionsListe.Inclure(cSelecAvecMultiSelection);
    // The returned vector is built before the guard's destructor runs, so it does not depend on
    // the dialog staying alive.
    return fiche->ExecuterEnumerations(liberation.Contenu, liberation.Contenu->NombreLibelles(),
                                       ASelection, AOptionsFiche, AOptionsListe, AModalResult);
}
