#pragma once
// Resizing of pictures through the imaging component, with a stretched fallback when the
// scaler fails. AMode is an interpolation mode: 0 nearest neighbour, 1 linear, 2 cubic,
// 3 Fant, 4 high-quality cubic.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>

class TWICImage;
class TGraphic;
class TKtPngImage;

namespace KtWicImage {

// True when the scaler gave the picture; false when nothing was done (no picture, an empty
// one, the same size) or when the fallback stretched it. Never raises.
bool RedimensionnerWic(TWICImage* AImage, int32_t AWidth, int32_t AHeight, int32_t AMode);
// The height follows the width (to the nearest integer).
bool RedimensionnerEnLargeur(TWICImage* AImage, int32_t AWidth, int32_t AMode);
// The width follows the height (to the nearest integer).
bool RedimensionnerEnHauteur(TWICImage* AImage, int32_t AHeight, int32_t AMode);
// The largest size that fits in the frame, keeping the proportions.
bool RedimensionnerDansCadre(TWICImage* AImage, int32_t AMaxWidth, int32_t AMaxHeight,
                             int32_t AMode);
// False (AWic null) for a target below 2 pixels or equal to the graphic's size, or when the
// graphic's bytes cannot be read; else AWic is a new picture holding them (caller frees).
bool CreerWicDepuisGraphic(TWICImage*& AWic, TGraphic* AGraphic, int32_t AWidth, int32_t AHeight);
// The picture resized with the cubic mode.
void RedimensionnerPng(TKtPngImage* AImage, int32_t AWidth, int32_t AHeight);
// "Erreur lors de l'utilisation de windowscodecs.dll (ERR %s)" with the code's name.
String TexteErreurWic(int32_t AHResult);

} // namespace KtWicImage

// "Erreur lors de l'utilisation de windowscodecs.dll (ERR %s)"
extern const TChaineRessource RS_ErreurWindowsCodecs;
