#pragma once
// Button state pictures cut out of strip pictures (N states of equal width side by side),
// at the current resolution, and the error strip shown when a strip cannot be loaded.

#include <array>
#include <cstdint>

class TKtPngImage;

// The six states of a button face, as the six-state drawing numbers them.
enum EnumFBITypeImage : uint8_t {
    FBITI_Normal,
    FBITI_Disabled,
    FBITI_Click,
    FBITI_Down,
    FBITI_MouseOn,
    FBITI_DownMouseOn
};
constexpr int32_t kNombreFBITypeImage = 6;

// One picture per state; the holder owns them.
using TGraphicsEtats = std::array<TKtPngImage*, kNombreFBITypeImage>;

class TGestionPngImage {
public:
    TGestionPngImage() = delete;

    // State APositionEtat of the strip into AGraphicEtat; nothing for greyscale or palette
    // strips, or a strip narrower than its number of states.
    static void CopierGraphicEtatDepuisGraphicComplet(TKtPngImage* AGraphicEtat,
                                                      TKtPngImage* AGraphicComplet,
                                                      int32_t APositionEtat, int32_t ANombreEtats);
    // Creates or refreshes the state picture of AType at the current resolution; rebuilt only
    // when its height no longer matches.
    static void AddOrUpdateState(TGraphicsEtats& AGraphicEtats, TKtPngImage* AGraphicComplet,
                                 EnumFBITypeImage AType, int32_t ANombreEtats);
    // APng becomes the (AHeight x 6) x AHeight error strip: six crossed coloured squares.
    static void GenericPngLoadFromRessError(TKtPngImage* APng, int32_t AHeight);
};
