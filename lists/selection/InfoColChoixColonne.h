#pragma once
// The column that paints the rows of the column chooser's two lists: each row stands for a
// column of the customised list, which the chooser window names; the row shows its label,
// its picture or glyph, its colour swatch, its grouping mark and its level badge.

#include "foundation/declarations/TypesTransfertKorva.h"
#include "lists/grid/InfoColonneGrille.h"
#include "platform/rtl/Interfaces.h"

#include <array>
#include <cstdint>
#include <memory>

class IFicheCPChoixColonne;
class TGraphic;
class TKtPngImage;

class TInfoColonneChoixColonne : public TInfoColonne {
    KT_CLASSE(TInfoColonneChoixColonne, TInfoColonne)
public:
    // The level badges: one per level from 1 to 9, then the badge of no level.
    static constexpr int32_t NombreImagesNiveaux = 10;

    // ANom "1" paints the short label, "2" the long one.
    TInfoColonneChoixColonne(IFicheCPChoixColonne* AFicheCP, TypeListeSelection AZone,
                             const String& ANom, const String& ATitre, int32_t ALargeur);
    ~TInfoColonneChoixColonne() override;

    void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect,
                         TListOrmelDrawState AState) override;

    // The level a row's column shows (0: none).
    int32_t NiveauCumul(const String& ANom, int32_t ALigne);
    // The badge of a level, loaded on first use: the first of its six frames.
    TGraphic* ImageNiveau(int32_t ANiveau);

private:
    TypeListeSelection FZone;
    Ref<IFicheCPChoixColonne> FFicheCPChoixColonne;
    TGraphic* FImageSigma;        // the cache's
    TGraphic* FImageSigmaInactif; // the cache's
    TGraphic* FImgCouleur;        // the cache's
    std::array<std::unique_ptr<TKtPngImage>, NombreImagesNiveaux> FImageDeployer;
};
