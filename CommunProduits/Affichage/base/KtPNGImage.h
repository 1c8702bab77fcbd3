#pragma once
// The toolkit's PNG picture: it remembers the resource it was loaded from, scales itself up
// to the screen's resolution after loading (never down), and can be cloned at design size.
// With it, the loaders of the picture resources of the application's resource module; a PNG
// that cannot be loaded gives a red picture instead of an error.

#include "platform/rtl/Interfaces.h"
#include "platform/vcl/ImagesPng.h"

class TCanvas;
class TBitmap;
class TJPEGImage;

// A treatment applied to a picture after loading.
class ITraitementImage : public virtual IInterface {
    KT_INTERFACE(ITraitementImage, "{DDCC204B-EAEB-4B31-B1EA-AE3A24EA86B2}")
public:
    // Paints on the picture's own canvas over ARect.
    virtual void Appliquer(const TRect& ARect, TCanvas* ACanvas) = 0;
    // The resource the treated picture is to be loaded from.
    virtual String GetNomRessource() = 0;
};

class TKtPngImage : public TPngImage {
    KT_CLASSE(TKtPngImage, TPngImage)
public:
    TKtPngImage();
    ~TKtPngImage() override;

    void ExecuterTraitement();
    // The treatment while the canvas font's pixels per inch is 96.
    void ExecuterTraitementNoDPI();
    // LoadFromResourceNameNoDPI, then scaled up to the current resolution (AInstance is not
    // used: the application's resource module is read).
    void LoadFromResourceName(plateforme::THandleModule AInstance, const String& AName);
    // Remembers the name, then decodes the RCDATA resource of the application's resource
    // module; EResNotFound when it has none, EInvalidGraphic for bytes that are not a PNG.
    void LoadFromResourceNameNoDPI(const String& AName);
    // The PNG drawing, then the resource's name traced for the image inspector.
    void Draw(TCanvas& ACanvas, const TRect& ARect) override;
    // ABitmap sized to the picture, filled with the colour, the picture drawn over it, and
    // that colour made transparent.
    void InitTransparentBitmap(TBitmap* ABitmap, TColor ATransparentColor);
    // From another TKtPngImage: its name, treatment and scaling state too; from anything
    // else they are cleared.
    void Assign(TPersistent* ASource) override;
    // New pictures loaded again from the resource (the treatment's when there is one), at
    // design size or scaled; the caller frees them.
    TKtPngImage* CloneNoDPI();
    TKtPngImage* CloneDPI();

    const Ref<ITraitementImage>& Traitement() const { return FTraitement; }
    void SetTraitement(const Ref<ITraitementImage>& ATraitement) { FTraitement = ATraitement; }
    const String& NomRessource() const { return FNomRessource; }
    void SetNomRessource(const String& ANom) { FNomRessource = ANom; }
    bool Upscaled() const { return FUpscaled; }
    int32_t UpscaleCnt() const { return FUpscaleCnt; }

private:
    Ref<ITraitementImage> FTraitement;
    String FNomRessource;
    bool FUpscaled = false;
    int32_t FUpscaleCnt = 0;
};

namespace KtPNGImage {

// The application's resource module: the language resource module when one is loaded,
// else the program itself.
plateforme::THandleModule ModuleRessources();

// A new picture loaded (and scaled) from the RCDATA resource ANom; on any error a 20 x 20
// picture filled with clRed. Never fails; the caller frees it.
TKtPngImage* ChargerPngRessource(const String& ANom);
// A new JPEG picture from the resource ANom of type "JPEG"; EResNotFound when missing.
TJPEGImage* ChargerJpegRessource(const String& ANom);
// A new bitmap from the bitmap resource ANom; EResNotFound when missing.
TBitmap* ChargerBitmapRessource(const String& ANom);

} // namespace KtPNGImage
