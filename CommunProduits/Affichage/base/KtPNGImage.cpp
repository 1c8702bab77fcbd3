/*
 * Loads PNG, JPEG and bitmap resources, and keeps with each PNG the resource name and treatment
 * needed to make it again. Cloning copies no pixels: it reads the resource afresh, scales it or
 * not, then lets the treatment paint over the result. Every PNG load goes through
 * LoadFromResourceNameNoDPI, which picks the module; LoadFromResourceName adds the scaling. The
 * treatment is not run by loading, only by the two clone methods or an explicit call.
 */
#include "CommunProduits/Affichage/base/KtPNGImage.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtWicImage.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/FluxRessource.h"
#include "platform/rtl/ModulesRessources.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Images.h"
#include "platform/vcl/ImagesJpeg.h"
#include "serialization/tracing/TracePngEcran.h"

#include <memory>

KT_DEFINIR_CLASSE(TKtPngImage, TPngImage)

TKtPngImage::TKtPngImage() = default;

TKtPngImage::~TKtPngImage() {
    FTraitement = nullptr;
}

void TKtPngImage::ExecuterTraitement() {
    if (FTraitement) FTraitement->Appliquer(TRect{0, 0, Width(), Height()}, Canvas());
}

void TKtPngImage::ExecuterTraitementNoDPI() {
    if (!FTraitement) return;
    TFont* police = Canvas()->Font();
    const int32_t dpi = police->PixelsPerInch();
    // At 96 pixels per inch, text that the treatment draws with this font keeps its design size,
    // in proportion to the unscaled picture.
    police->SetPixelsPerInch(96);
    try {
        FTraitement->Appliquer(TRect{0, 0, Width(), Height()}, Canvas());
    } catch (...) {
        // The canvas outlives this call, so its font gets its resolution back on the failure path
        // as well.
        police->SetPixelsPerInch(dpi);
        throw;
    }
    police->SetPixelsPerInch(dpi);
}

void TKtPngImage::LoadFromResourceName(plateforme::THandleModule, const String& AName) {
    LoadFromResourceNameNoDPI(AName);
    // Counts loads through this method, even at 96 dpi where nothing is resized; FUpscaled is what
    // tells whether scaling took place.
    ++FUpscaleCnt;
    if (KtControlsUtils::AuDessusDe96Dpi()) {
        FUpscaled = true;
        // Both target sizes are computed from the decoded picture before the call changes it: at
        // 144 dpi, 16 x 16 becomes 24 x 24.
        KtWicImage::RedimensionnerPng(this, KtControlsUtils::DpiEcran(Width()),
                                      KtControlsUtils::DpiEcran(Height()));
    }
}

void TKtPngImage::LoadFromResourceNameNoDPI(const String& AName) {
    // Stored before decoding, so the name is kept even when the load throws.
    FNomRessource = AName;
    const plateforme::THandleModule module = KtPNGImage::ModuleRessources();
    const plateforme::THandleModule programme = plateforme::HandleProgramme();
    // With no separate language module there is nowhere else to look, so a missing resource throws
    // straight to the caller.
    if (module == programme) {
        TPngImage::LoadFromResourceName(module, AName);
        return;
    }
    // A language module holds the pictures it translates; the others are the program's own.
    try {
        TPngImage::LoadFromResourceName(module, AName);
    } catch (const EResNotFound&) {
        TPngImage::LoadFromResourceName(programme, AName);
    }
}

void TKtPngImage::Draw(TCanvas& ACanvas, const TRect& ARect) {
    TPngImage::Draw(ACanvas, ARect);
    TDebuggerListeImage::TraceImgRessource(FNomRessource);
}

void TKtPngImage::InitTransparentBitmap(TBitmap* ABitmap, TColor ATransparentColor) {
    // The size has to be set before ClipRect is read below, since that rectangle is both filled
    // and drawn into.
    ABitmap->SetSize(Width(), Height());
    TCanvas* canevas = ABitmap->Canvas();
    canevas->Brush()->SetColor(ATransparentColor);
    const TRect zone = canevas->ClipRect();
    canevas->FillRect(zone);
    if (FUpscaled) {
        // A picture scaled up is drawn from a fresh copy made at the current resolution.
        std::unique_ptr<TKtPngImage> copie(CloneDPI());
        canevas->StretchDraw(zone, copie.get());
    } else {
        canevas->StretchDraw(zone, this);
    }
    // Whatever still shows the fill colour becomes transparent, and so do the picture's own pixels
    // of that exact colour; choose a colour the picture does not use.
    ABitmap->SetTransparent(true);
    ABitmap->SetTransparentColor(ATransparentColor);
}

void TKtPngImage::Assign(TPersistent* ASource) {
    if (ASource == this) return;
    if (auto* png = dynamic_cast<TKtPngImage*>(ASource)) {
        // The treatment is shared with the source, not duplicated. Any other source, such as the
        // bitmap of the red placeholder, takes the other branch and leaves no name to reload from.
        FUpscaled = png->FUpscaled;
        FUpscaleCnt = png->FUpscaleCnt;
        FNomRessource = png->FNomRessource;
        FTraitement = png->FTraitement;
    } else {
        FUpscaled = false;
        FUpscaleCnt = 0;
        FNomRessource.clear();
        FTraitement = nullptr;
    }
    TPngImage::Assign(ASource);
}

TKtPngImage* TKtPngImage::CloneNoDPI() {
    auto copie = std::make_unique<TKtPngImage>();
    // Set before loading because the treatment, when there is one, decides the resource name. The
    // copy then remembers that name rather than this picture's.
    copie->FTraitement = FTraitement;
    copie->LoadFromResourceNameNoDPI(FTraitement ? FTraitement->GetNomRessource() : FNomRessource);
    copie->ExecuterTraitementNoDPI();
    return copie.release();
}

TKtPngImage* TKtPngImage::CloneDPI() {
    auto copie = std::make_unique<TKtPngImage>();
    copie->FTraitement = FTraitement;
    copie->LoadFromResourceName(0, FTraitement ? FTraitement->GetNomRessource() : FNomRessource);
    // Runs after scaling, so the treatment receives the enlarged rectangle. If it throws, the
    // unique_ptr frees the unfinished copy.
    copie->ExecuterTraitement();
    return copie.release();
}

namespace KtPNGImage {

plateforme::THandleModule ModuleRessources() {
    return plateforme::InstanceRessources(plateforme::HandleProgramme());
}

TKtPngImage* ChargerPngRessource(const String& ANom) {
    // No colour-blind variant is listed in this system: the name is used as it is.
    auto image = std::make_unique<TKtPngImage>();
    try {
        image->LoadFromResourceName(0, ANom);
        TDebuggerListeImage::TraceImgRessource(ANom);
    } catch (...) {
        try {
            TBitmap rouge(20, 20);
            rouge.Canvas()->Brush()->SetColor(clRed);
            rouge.Canvas()->FillRect(TRect{0, 0, 20, 20});
            // Assign also clears the name and scaling state set by the failed load, so the
            // placeholder has an empty NomRessource and stays 20 x 20 at any resolution.
            image->Assign(&rouge);
        } catch (...) {
            // The placeholder is best effort: an empty image is returned then.
        }
    }
    return image.release();
}

TJPEGImage* ChargerJpegRessource(const String& ANom) {
    // Only this one module is searched; the fallback to the program's own resources exists for PNG
    // pictures alone.
    TResourceStream flux(ModuleRessources(), ANom, u"JPEG");
    auto image = std::make_unique<TJPEGImage>();
    image->LoadFromStream(&flux);
    return image.release();
}

TBitmap* ChargerBitmapRessource(const String& ANom) {
    auto image = std::make_unique<TBitmap>();
    image->LoadFromResourceName(ModuleRessources(), ANom);
    return image.release();
}

} // namespace KtPNGImage
