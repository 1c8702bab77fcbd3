#pragma once
// The description of a list column: its names, captions and flags, its header glyph or image,
// its place in the order of the columns, and, for an over-column, the sub-columns it groups.

#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "platform/rtl/Chaines.h"
#include "platform/vcl/Couleurs.h"

#include <cstdint>
#include <span>
#include <vector>

class TGraphic;

struct TypeDescriptifColonne {
    String Nom;
    String LibelleCourt;
    String LibelleLong;
    String Hint;
    bool Visible = false;
    // Cannot be hidden.
    bool ToujoursVisible = false;
    // Does not scroll.
    bool Fixe = false;
    bool Cachee = false;
    bool Cumulable = false;
    bool Cumulee = false;
    bool AvecImgPaletteCouleur = false;
    bool FixedRight = false;
    bool EstAutogen = false;
    // Not owned.
    TGraphic* Image = nullptr;
    TypeInfoChar InfoTessFont;
    TColor Couleur = clNone;
    // The position used for ordering.
    int32_t Rang = 0;
    // The number of the over-column the column belongs to.
    int32_t IndexSurcolonne = 0;
    std::vector<TypeDescriptifColonne> Souscolonnes;

    // Every other field cleared, the glyph empty, the colour clNone, not generated.
    static TypeDescriptifColonne Create(const String& ANom, const String& ALibelleCourt,
                                        const String& ALibelleLong, const String& AHint,
                                        bool AVisible, bool AToujoursVisible, bool AFixe,
                                        int32_t ARang, int32_t AIndexSurcolonne);
    // The over-column named "Surcol_<its index>" over its first sub-column, whose hint,
    // flags, rank and over-column index it takes.
    static TypeDescriptifColonne CreateSurcol(const String& ALibelle,
                                              const TypeDescriptifColonne& APremiereSouscolonne);
    // Appends a sub-column: the hints joined by " / ", and the names and captions too when
    // the over-column is generated; the visibility, fixing and summing flags of either.
    void AjouterSouscolonne(const TypeDescriptifColonne& ASouscolonne);
};

// A static class: no instance is ever made.
class TUtilitaireDescriptifColonne {
public:
    TUtilitaireDescriptifColonne() = delete;

    // In place, not stable: the columns not fixed on the right first, then by ascending
    // rank, then the visible ones first.
    static void Trier(std::span<TypeDescriptifColonne> ADescriptifs);
};
