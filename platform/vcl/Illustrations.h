#pragma once
// The class library's picture holder and image control. A TPicture owns one graphic of any
// class (bitmap, PNG, JPEG, metafile): it copies the graphics it is given, reads files by
// their extension and streams by their first bytes. TImage draws its picture as is, centred,
// stretched or fitted with its proportions kept.

#include "platform/rtl/Chaines.h"
#include "platform/vcl/Composants.h"
#include "platform/vcl/Controles.h"

#include <cstdint>

class TBitmap;
class TCanvas;
class TGraphic;
class TStream;

namespace plateforme {
extern const Char* const RS_ExtensionImageInconnue; // "Extension de fichier image inconnue (.%s)"
extern const Char* const RS_FormatFluxNonSupporte;  // "Format de flux non supporté"
extern const Char* const RS_CanevasImageSansBitmap; // "Ne peut modifier une image que si elle
                                                    // contient un bitmap"
} // namespace plateforme

class TPicture : public TPersistent {
    KT_CLASSE(TPicture, TPersistent)
public:
    TPicture();
    ~TPicture() override;
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    // The graphic held (null when empty).
    TGraphic* Graphic() const { return FGraphic; }
    // Holds a copy of AGraphic (a new graphic of its class given its picture); null empties.
    void SetGraphic(TGraphic* AGraphic);
    // The graphic as a bitmap: an empty picture, or one of another class, is replaced by a
    // bitmap (of the former picture for another class).
    TBitmap* Bitmap();
    void SetBitmap(TBitmap* AValue);
    int32_t Width() const;
    int32_t Height() const;

    // .bmp, .png, .jpg/.jpeg/.jpe/.jfif: EInvalidGraphic "Extension de fichier image inconnue
    // (.%s)" for any other; the picture stays as it was when reading fails.
    void LoadFromFile(const String& AFileName);
    void SaveToFile(const String& AFileName) const;
    // The class from the first bytes: BMP, PNG, JPEG; EInvalidGraphic "Format de flux non
    // supporté" otherwise.
    void LoadFromStream(TStream* AStream);
    void SaveToStream(TStream* AStream) const;
    // From another picture, a graphic, or null (empty).
    void Assign(TPersistent* ASource) override;

    TNotifyEvent OnChange;

protected:
    virtual void Changed(TObject* ASender);

private:
    void Prendre(TGraphic* AGraphic);

    TGraphic* FGraphic = nullptr;
};

class TImage : public TGraphicControl {
    KT_CLASSE(TImage, TGraphicControl)
public:
    // 105 × 105; a picture change repaints (and, with AutoSize, sizes the control).
    explicit TImage(TComponent* AOwner);
    ~TImage() override;

    TPicture* Picture() const { return FPicture; }
    void SetPicture(TPicture* AValue);
    // The bitmap's canvas (a bitmap of the control's size made when the picture is empty);
    // EInvalidOperation "Ne peut modifier une image que si elle contient un bitmap" for a
    // picture of another class.
    TCanvas* Canvas();

    bool Stretch() const { return FStretch; }
    void SetStretch(bool AValue);
    bool Center() const { return FCenter; }
    void SetCenter(bool AValue);
    // Scaled to fit with its proportions kept: always with Stretch, only to shrink a picture
    // larger than the control without it.
    bool Proportional() const { return FProportional; }
    void SetProportional(bool AValue);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool AValue);
    bool IncrementalDisplay = false;

    // Where the picture is drawn in the client area.
    TRect DestRect();

    TNotifyEvent OnProgress;

protected:
    void Paint() override;
    bool CanAutoSize(int32_t& ANewWidth, int32_t& ANewHeight) override;

private:
    void PictureChanged(TObject* ASender);

    TPicture* FPicture;
    bool FStretch = false;
    bool FCenter = false;
    bool FProportional = false;
    bool FTransparent = false;
    bool FDessin = false;
};
