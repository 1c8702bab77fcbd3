/*
 * Cuts single button states out of a horizontal strip picture and scales them to the screen, and
 * paints a substitute strip. AddOrUpdateState is the entry point: it picks the state's slot,
 * creates the picture if the slot is empty, has CopierGraphicEtatDepuisGraphicComplet fill it,
 * then resizes it. GenericPngLoadFromRessError lays out six equal squares, so its result can be
 * cut like a six-state strip.
 */
#include "CommunProduits/Affichage/base/KtGestionPngImage.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtPNGImage.h"
#include "CommunProduits/Affichage/base/KtWicImage.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Images.h"

#include <cstring>

void TGestionPngImage::CopierGraphicEtatDepuisGraphicComplet(TKtPngImage* AGraphicEtat,
                                                             TKtPngImage* AGraphicComplet,
                                                             int32_t APositionEtat,
                                                             int32_t ANombreEtats) {
    // Either picture being null leaves the target as it was.
    if (!AGraphicEtat || !AGraphicComplet) return;
    const uint8_t type = AGraphicComplet->ColorType();
    if (type == COLOR_GRAYSCALE || type == COLOR_PALETTE || type == COLOR_GRAYSCALEALPHA) return;
    // A strip of one state is copied whole, and APositionEtat is not looked at.
    if (ANombreEtats == 1) {
        AGraphicEtat->Assign(AGraphicComplet);
        return;
    }
    // A position outside the strip would read past its rows.
    if (ANombreEtats < 1 || APositionEtat < 0 || APositionEtat >= ANombreEtats) return;
    // Integer division drops leftover columns: 100 pixels for 6 states give w = 16, and state 2
    // starts at column 32, byte 96 of each colour row.
    const int32_t w = AGraphicComplet->Width() / ANombreEtats;
    const int32_t h = AGraphicComplet->Height();
    if (w == 0) return;
    const size_t debut = size_t(APositionEtat) * size_t(w);

    TBitmap etat;
    etat.SetPixelFormat(pf24bit);
    etat.SetSize(w, h);
    for (int32_t y = 0; y < h; ++y)
        std::memcpy(etat.ScanLine(y), AGraphicComplet->Scanline(y) + debut * 3, size_t(w) * 3);
    AGraphicEtat->Assign(&etat);

    // Colour and opacity sit in separate rows, three bytes and one byte per pixel, so the bitmap
    // carried only the colour. The alpha rows are copied at the same column offset, without the
    // factor 3.
    if (type == COLOR_RGBALPHA && AGraphicComplet->HasAlpha()) {
        AGraphicEtat->SetNomRessource(AGraphicComplet->NomRessource());
        AGraphicEtat->CreateAlpha();
        for (int32_t y = 0; y < h; ++y)
            std::memcpy(AGraphicEtat->AlphaScanline(y), AGraphicComplet->AlphaScanline(y) + debut,
                        size_t(w));
    }
}

void TGestionPngImage::AddOrUpdateState(TGraphicsEtats& AGraphicEtats, TKtPngImage* AGraphicComplet,
                                        EnumFBITypeImage AType, int32_t ANombreEtats) {
    if (!AGraphicComplet || AGraphicComplet->Width() <= 0) return;
    // A reference to the slot, so a picture created here stays in the array for its holder.
    TKtPngImage*& etat = AGraphicEtats[AType];
    if (!etat) etat = new TKtPngImage;
    const int32_t hauteur = KtControlsUtils::DpiEcran(AGraphicComplet->Height());
    // Height alone decides: a strip 16 high at 150 % wants 24, and a state already 24 high is
    // kept.
    if (etat->Height() == hauteur) return;
    CopierGraphicEtatDepuisGraphicComplet(etat, AGraphicComplet, AType, ANombreEtats);
    // The width is read after the copy, when it is that of one state and not yet scaled.
    KtWicImage::RedimensionnerPng(etat, KtControlsUtils::DpiEcran(etat->Width()), hauteur);
}

void TGestionPngImage::GenericPngLoadFromRessError(TKtPngImage* APng, int32_t AHeight) {
    // The upper bound keeps AHeight * 6 within int32_t.
    if (!APng || AHeight <= 0 || AHeight > INT32_MAX / 6) return;
    static constexpr TColor kCouleurs[6] = {0xC0DCC0, 0xC0C0C0, 0xF0CAA6,
                                            0x00008B, 0x2FFFAD, 0x7280FA};
    TBitmap bande;
    bande.SetPixelFormat(pf24bit);
    bande.SetSize(AHeight * 6, AHeight);
    TCanvas* canevas = bande.Canvas();
    canevas->Brush()->SetColor(clRed);
    canevas->FillRect(TRect{0, 0, AHeight * 6, AHeight});
    canevas->Pen()->SetColor(clBlack);
    for (int32_t i = 0; i < 6; ++i) {
        const TRect carre{i * AHeight, 0, (i + 1) * AHeight, AHeight};
        canevas->Brush()->SetColor(kCouleurs[i]);
        canevas->FillRect(carre);
        canevas->MoveTo(carre.Left, carre.Top);
        canevas->LineTo(carre.Right, carre.Bottom);
        canevas->MoveTo(carre.Left, carre.Bottom);
        canevas->LineTo(carre.Right, carre.Top);
    }
    APng->Assign(&bande);
}
