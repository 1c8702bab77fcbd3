#pragma once
// A drawn control kind for the tests: its face's colour tells its state (normal, hovered,
// pressed), its caption is drawn at its left, and it counts what the base asks of it.

#include "CommunProduits/Affichage/controls/KtDrawControls.h"

#include <string>
#include <vector>

namespace essais {

constexpr TColor kFaceNormale = 0x00C000;
constexpr TColor kFaceSurvolee = 0x0000FF;
constexpr TColor kFaceAppuyee = 0xFF0000;

class TDessineEssai : public TDrawControl {
    KT_CLASSE(TDessineEssai, TDrawControl)
public:
    using TDrawControl::TDrawControl;

    void Dessiner() override;
    int32_t LargeurCalculee() override { return 30; }
    void CalculerTailles() override { ++Calculs; }
    void Initialiser() override;
    void Finaliser() override;

    int Dessins = 0;
    int Calculs = 0;
    // The canvas of the last drawing.
    TCanvas* DernierCanvas = nullptr;
    // Not owned: what the control's life calls, in order.
    std::vector<std::string>* Journal = nullptr;
    bool Initialise = false;
};

} // namespace essais
