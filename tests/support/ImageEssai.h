#pragma once
// A picture of a given size that notes where it was drawn, for the painters' tests.

#include "platform/rtl/Geometrie.h"
#include "platform/vcl/Canevas.h"

#include <cstdint>
#include <vector>

class TStream;

namespace essais {

class TImageEssai : public TGraphic {
public:
    TImageEssai(int32_t AW, int32_t AH) : FW(AW), FH(AH) {}
    int32_t Width() const override { return FW; }
    int32_t Height() const override { return FH; }
    void SetSize(int32_t AW, int32_t AH) override {
        FW = AW;
        FH = AH;
    }
    void Draw(TCanvas&, const TRect& ARect) override { Dessins.push_back(ARect); }
    void LoadFromStream(TStream*) override {}
    void SaveToStream(TStream*) const override {}
    std::vector<TRect> Dessins;

private:
    int32_t FW, FH;
};

} // namespace essais
