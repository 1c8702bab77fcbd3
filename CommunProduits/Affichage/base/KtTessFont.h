#pragma once
// The icon font installed for the process, and glyphs rendered into PNG pictures.

#include "CommunProduits/Affichage/base/KtTessFontCombinaisons.h"
#include "platform/rtl/Chaines.h"
#include "platform/vcl/Couleurs.h"

#include <cstdint>

class TKtPngImage;

namespace KtTessFont {
// A new picture of the glyph drawn in AColor at ASize (its width shrunk to the glyph's),
// white made transparent with ATransparent; null when the description holds neither code
// nor string. The caller frees it.
TKtPngImage* GlypheEnPng(int32_t ASize, const TypeInfoChar& AInfo, bool ATransparent,
                         TColor AColor);
// The img tag of the glyph rendered transparent at ASize (a Base64 PNG); empty when there is
// no glyph.
String GlypheEnHtml(int32_t ASize, const TypeInfoChar& AInfo, TColor AColor);
} // namespace KtTessFont

// Adds the icon font held in the program's RCDATA resource "TessFont" for this process;
// the font handle, or null when the resource is missing or holds no font. The graphical
// applications call it once at start-up, before any control draws a glyph.
void* InstallerPoliceTessFont();
