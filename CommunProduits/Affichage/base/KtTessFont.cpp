/*
 * Renders icon-font glyphs off screen as PNG pictures or HTML tags, and installs the font they
 * come from. GlypheEnPng paints a glyph on a white bitmap and copies it into a PNG; GlypheEnHtml
 * encodes the transparent variant of that picture. The drawing asks for the font by name, so
 * InstallerPoliceTessFont has to run first.
 */
#include "CommunProduits/Affichage/base/KtTessFont.h"

#include "CommunProduits/Affichage/base/KtDrawTessFont.h"
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "CommunProduits/Affichage/html/KtHTMLUtils.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/rtl/RessourcesIncluses.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Polices.h"

#include <cstddef>
#include <memory>

#ifdef KT_POLICE_ICONES
KT_RESSOURCE_INCLUSE(police_tessfont, u"TessFont", RT_RCDATA, KT_POLICE_ICONES)
#endif

namespace KtTessFont {

TKtPngImage* GlypheEnPng(int32_t ASize, const TypeInfoChar& AInfo, bool ATransparent,
                         TColor AColor) {
    if (!AInfo.Initialized() || ASize <= 0) return nullptr;
    TBitmap brouillon;
    TCanvas& c = *brouillon.Canvas();
    c.Font()->SetName(NomPoliceTessFont);
    TSize taille{ASize, ASize};
    // The glyph is measured with the font named just above, so that name must be set first. If the
    // fit fails, the width falls back to ASize.
    if (!KtDrawTessFont::AjusterGlypheATaille(c, taille, AInfo.CharsString())) taille.cx = ASize;
    taille.cx = std::max(taille.cx, 1);
    taille.cy = std::max(taille.cy, 1);
    brouillon.SetSize(taille.cx, taille.cy);
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(clWhite);
    const TRect zone{0, 0, taille.cx, taille.cy};
    c.FillRect(zone);
    c.Font()->SetColor(AColor);
    KtDrawTessFont::DessinerGlyphe(c, zone, AInfo, taCenter, taVerticalCenter, clWhite);

    auto png = std::make_unique<TKtPngImage>();
    png->Assign(&brouillon);
    if (ATransparent) {
        // AlphaScanline is read below, so the alpha channel is created first.
        png->CreateAlpha();
        for (int32_t y = 0; y < png->Height(); ++y) {
            const uint8_t* bgr = png->Scanline(y);
            uint8_t* alpha = png->AlphaScanline(y);
            for (int32_t x = 0; x < png->Width(); ++x) {
                // Pixel x starts at byte 3 * x, so pixel 2 covers bytes 6 to 8. Only pure white is
                // cleared; an edge pixel blended with white keeps its alpha.
                if (bgr[3 * x] == 0xFF && bgr[3 * x + 1] == 0xFF && bgr[3 * x + 2] == 0xFF)
                    alpha[x] = 0;
            }
        }
    }
    return png.release();
}

String GlypheEnHtml(int32_t ASize, const TypeInfoChar& AInfo, TColor AColor) {
    const std::unique_ptr<TKtPngImage> png(GlypheEnPng(ASize, AInfo, true, AColor));
    // Also reached when ASize is zero or negative.
    if (!png) return {};
    return KtHTMLUtils::BaliseImgBase64(png.get(), 0, TRect{}, String(), String());
}

} // namespace KtTessFont

void* InstallerPoliceTessFont() {
    std::unique_ptr<TResourceStream> flux;
    try {
        flux = std::make_unique<TResourceStream>(u"TessFont", RT_RCDATA);
    } catch (const EResNotFound&) {
        return nullptr;
    }
    if (flux->Size() <= 0) return nullptr;
    // Windows keeps its own copy of the font data, so the stream may be released on return.
    return AddFontMemResourceEx(flux->Memory(), static_cast<DWORD>(flux->Size()), nullptr, nullptr);
}
