#pragma once
// Ready-made pickers over the selection dialog: a title, the labels and, optionally, a hint,
// a picture and an icon-font glyph per label; back comes the chosen label's index (single
// choice) or the ticked indexes (multiple choice). The content provider turns the arrays into
// a one-column list whose row number is the label's index.
//
//   int32_t i = TSaisieStd::SaisirEnumeration(u"Source", {u"A", u"B"}, {}, {}, {}, 0, -1,
//                                             {}, {}, RectControleEcran(ABouton), nullptr);

#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "lists/selection/ContenuSelec.h"
#include "lists/selection/KtSelec.h"

#include <cstdint>
#include <vector>

class TControl;
class TGraphic;

class TContenuSelecEnum : public TContenuSelecSimple {
    KT_CLASSE(TContenuSelecEnum, TContenuSelecSimple)
public:
    // The arrays are copied; hints, pictures and glyphs may be shorter than the labels, and
    // the pictures stay the caller's.
    TContenuSelecEnum(const std::vector<String>& ALibelles, const std::vector<String>& AHints,
                      const std::vector<TGraphic*>& AImages,
                      const std::vector<TypeInfoChar>& ATessFonts, const String& ATitreCol);
    ~TContenuSelecEnum() override;

    // The widest line of the labels in the list's font (a picture adds its width + 10), + 10,
    // + the list's room outside its columns.
    int32_t CalculerLargeur(TListeSelec* AListe);

    int32_t NombreLibelles() const { return int32_t(FLibelles.size()); }
    // True when one label has neither picture nor glyph: every picture then goes right, so
    // that the texts stay aligned.
    bool ImagesADroite() const { return FImagesADroite; }
    TAlignment AlignementImages() const { return FImagesADroite ? taRightJustify : taLeftJustify; }

    TypeEtatCoche GetEtatCocheGenerale(TListeSelec* AListe) override;
    bool GetLignesCocheGenerale(TListeSelec* AListe, TypeEtatCoche AEtatGeneral,
                                TypeLignesSelec& ALignes) override;
    String GetTexteCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;
    TGraphic* GetImageCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                              TypeOptionsAffichageImageCellule& AOptions) override;
    TypeInfoChar GetInfoCharCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                    TypeOptionsAffichageImageCellule& AOptions) override;
    String GetTexteTitre(TListeSelec* AListe, int32_t AColonne, TypeLigneTitre ATitre) override;
    String GetHintCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                          bool& AForce) override;

private:
    std::vector<String> FLibelles;
    std::vector<String> FHints;
    std::vector<TGraphic*> FImages; // not owned
    std::vector<TypeInfoChar> FTessFonts;
    String FTitreColonne;
    bool FImagesADroite = false;
};

class TSaisieStd {
public:
    TSaisieStd() = delete;

    // Single choice: the index chosen, else AAnnulation (cancelled, or validated with
    // nothing chosen). The caller's rectangle is left as it is.
    static int32_t SaisirEnumeration(const String& ATitre, const std::vector<String>& ALabels,
                                     const std::vector<String>& AHints,
                                     const std::vector<TGraphic*>& AGraphics,
                                     const std::vector<TypeInfoChar>& ATessFonts, int32_t ADefaut,
                                     int32_t AAnnulation, TypeOptionsSelec AOptionsFiche,
                                     TypeOptionsListeSelec AOptionsListe, const TRect& ARectProtege,
                                     TControl* AControleParallele = nullptr);
    // The same; on return ARectProtege places a later dialog exactly where this one was.
    static int32_t SaisirEnumerationAvecRetourPosition(
        const String& ATitre, const std::vector<String>& ALabels, const std::vector<String>& AHints,
        const std::vector<TGraphic*>& AGraphics, const std::vector<TypeInfoChar>& ATessFonts,
        int32_t ADefaut, int32_t AAnnulation, TypeOptionsSelec AOptionsFiche,
        TypeOptionsListeSelec AOptionsListe, TRect& ARectProtege,
        TControl* AControleParallele = nullptr);
    // Multiple choice with check boxes: the ticked or chosen indexes, empty when cancelled
    // (AModalResult 2). ATitreCol, when not empty, is the column's title row.
    static std::vector<int32_t> SaisirEnumerationsAvecRetourModalResult(
        const String& ATitre, const std::vector<String>& ALabels, const std::vector<String>& AHints,
        const std::vector<TGraphic*>& AGraphics, const std::vector<TypeInfoChar>& ATessFonts,
        const std::vector<int32_t>& ASelection, const TRect& ARectProtege,
        TypeOptionsSelec AOptionsFiche, TypeOptionsListeSelec AOptionsListe,
        const String& ATitreCol, TControl* AControleParallele, int32_t& AModalResult);
};
