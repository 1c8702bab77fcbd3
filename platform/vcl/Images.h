#pragma once
// The class library's pictures: the abstract graphic, the bitmap with its pixel formats,
// scan lines, transparent colour and BMP stream format, and the bitmap resources. Pixels
// live in a Qt image (only the source sees Qt): its rows are 32-bit aligned like a DIB's,
// 24-bit pixels are B, G, R bytes and 32-bit pixels B, G, R, A, as the Parts read them.

#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Geometrie.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Composants.h"
#include "platform/vcl/Couleurs.h"

#include <cstdint>
#include <memory>
#include <span>

class QImage;
class TCanevasQt;
class TCanvas;

class EInvalidGraphic : public Exception {
    KT_EXCEPTION(EInvalidGraphic, Exception)
};
class EInvalidGraphicOperation : public Exception {
    KT_EXCEPTION(EInvalidGraphicOperation, Exception)
};

namespace plateforme {
extern const Char* const RS_ImageIncorrecte;       // "Image bitmap incorrecte"
extern const Char* const RS_FormatPixelIncorrect;  // "Format de pixel incorrect"
extern const Char* const RS_IndiceLigneHorsLimite; // "Indice de ligne de balayage hors limites"
extern const Char* const RS_MetafichierIncorrect;  // "Métafichier incorrect"
// "Enregistrement d'un métafichier non pris en charge"
extern const Char* const RS_EnregistrementMetafichier;
// Decoded pictures larger than this many bytes are refused before anything is allocated
// (a few bytes of header must not reserve gigabytes).
constexpr int64_t kTailleMaximaleImage = int64_t(256) * 1024 * 1024;
} // namespace plateforme

enum TPixelFormat : uint8_t {
    pfDevice,
    pf1bit,
    pf4bit,
    pf8bit,
    pf15bit,
    pf16bit,
    pf24bit,
    pf32bit,
    pfCustom
};
enum TAlphaFormat : uint8_t { afIgnored, afDefined, afPremultiplied };
enum TTransparentMode : uint8_t { tmAuto, tmFixed };

// A graphic whose pixels Qt can give: drawing paints that picture. Every picture of this
// unit derives from it.
class TGraphicFlux : public TGraphic {
    KT_CLASSE(TGraphicFlux, TGraphic)
public:
    // Paints ImageRendu stretched over ARect (through the canvas's DessinerImage).
    void Draw(TCanvas& ACanvas, const TRect& ARect) override;

    // The picture as it is drawn, ARGB premultiplied (null when empty); platform use.
    virtual QImage ImageRendu() const = 0;
};

class TBitmap : public TGraphicFlux {
    KT_CLASSE(TBitmap, TGraphicFlux)
public:
    TBitmap();
    TBitmap(int32_t ALargeur, int32_t AHauteur);
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int32_t Width() const override;
    int32_t Height() const override;
    // Keeps the pixels that stay inside the new size; new pixels are white.
    void SetSize(int32_t ALargeur, int32_t AHauteur) override;

    TPixelFormat PixelFormat() const { return FPixelFormat; }
    // Converts the pixels; pf4bit and pfCustom raise EInvalidGraphic "Format de pixel
    // incorrect" (pf4bit pictures read from BMP come as pf8bit).
    void SetPixelFormat(TPixelFormat AFormat);
    // 32-bit pixels only: whether the fourth byte is alpha, straight or premultiplied. The
    // bytes are kept as they are.
    TAlphaFormat AlphaFormat() const { return FAlphaFormat; }
    void SetAlphaFormat(TAlphaFormat AFormat);

    // Row ARow from the top (0 is the top row whatever the stored order); rows are padded
    // to 4 bytes. EInvalidGraphicOperation "Indice de ligne de balayage hors limites" out of
    // range. Writing the pixels through it is seen by the canvas and by drawing.
    void* ScanLine(int32_t ARow);
    const void* ScanLine(int32_t ARow) const;
    int32_t OctetsParLigne() const;

    // The canvas that paints on the pixels, made on first use and kept.
    TCanvas* Canvas();

    // tmAuto: the bottom-left pixel's colour (with the $02000000 flag), clDefault when
    // empty; setting a colour switches to tmFixed.
    TColor TransparentColor() const;
    void SetTransparentColor(TColor AColor);
    TTransparentMode TransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode AMode);

    // BMP files (file header, then the DIB): 1, 4, 8, 16, 24 and 32 bits, uncompressed or
    // with bit fields, bottom-up or top-down. Written bottom-up, uncompressed (16 bits
    // with their 5-6-5 masks).
    void LoadFromStream(TStream* AFlux) override;
    void SaveToStream(TStream* AFlux) const override;
    // The bitmap resource ANom (type RT_BITMAP: a DIB, with or without the file header) of
    // the module AInstance; EResNotFound "Ressource %s non trouvée" when it has none.
    void LoadFromResourceName(plateforme::THandleModule AInstance, const String& ANom);

    // From another bitmap (a copy) or any graphic (its picture, 32-bit with alpha when it
    // has some, else 24-bit).
    void Assign(TPersistent* ASource) override;
    QImage ImageRendu() const override;
    // An opaque bitmap (32-bit without alpha, not transparent) is drawn from its own pixels,
    // without the premultiplied copy of ImageRendu; the others as every graphic.
    void Draw(TCanvas& ACanvas, const TRect& ARect) override;

    // The pixels themselves; platform use (the canvas paints on them).
    QImage& ImageQt();
    const QImage& ImageQt() const;
    // Takes a Qt picture: 32-bit (alpha defined when it has some) unless it is 1, 8, 16 or
    // 24-bit already.
    void PrendreImageQt(const QImage& AImage);

private:
    void LibererCanevas();

    std::unique_ptr<QImage> FImage;
    std::unique_ptr<TCanevasQt> FCanvas;
    TPixelFormat FPixelFormat = pfDevice;
    TAlphaFormat FAlphaFormat = afIgnored;
    TTransparentMode FTransparentMode = tmAuto;
    TColor FTransparentColor = 0;
};

// A metafile is a recorded canvas: a TMetafileCanvas logs every primitive with the pen,
// brush and font it was drawn with, and drawing the metafile plays them back scaled from
// its size to the target rectangle (coordinates, pen widths and font heights). Its bytes
// are not the platform's metafile format: loading and saving are refused.
class TMetafile : public TGraphicFlux {
    KT_CLASSE(TMetafile, TGraphicFlux)
public:
    TMetafile();
    ~TMetafile() override;

    // In pixels; the size in hundredths of millimetres follows at 96 pixels per inch.
    int32_t Width() const override { return FLargeur; }
    int32_t Height() const override { return FHauteur; }
    void SetSize(int32_t ALargeur, int32_t AHauteur) override;
    int32_t MMWidth() const { return FMMLargeur; }
    int32_t MMHeight() const { return FMMHauteur; }
    void SetMMWidth(int32_t AValeur);
    void SetMMHeight(int32_t AValeur);
    bool Enhanced() const { return FEnhanced; }
    void SetEnhanced(bool AValeur) { FEnhanced = AValeur; }
    // Forgets the drawing (the size stays).
    void Clear();
    // The number of recorded primitives.
    int32_t NombreEnregistrements() const;

    // EInvalidGraphic "Métafichier incorrect": the platform's metafile bytes are not read.
    void LoadFromStream(TStream* AFlux) override;
    // EInvalidGraphicOperation "Enregistrement d'un métafichier non pris en charge".
    void SaveToStream(TStream* AFlux) const override;
    // From another metafile: the same drawing and size.
    void Assign(TPersistent* ASource) override;
    // Plays the drawing back over ARect; the target's pen, brush, font and device context
    // are as before afterwards.
    void Draw(TCanvas& ACanvas, const TRect& ARect) override;
    QImage ImageRendu() const override;

    struct TEnregistrements;

private:
    friend class TMetafileCanvas;
    std::shared_ptr<const TEnregistrements> FEnregistrements;
    int32_t FLargeur = 0;
    int32_t FHauteur = 0;
    int32_t FMMLargeur = 0;
    int32_t FMMHauteur = 0;
    bool FEnhanced = true;
};

class TMetafileCanvas : public TCanvas {
    KT_CLASSE(TMetafileCanvas, TCanvas)
public:
    // AReferenceDevice is the device context the drawing is meant for (unused: the canvas
    // measures text as the screen does).
    explicit TMetafileCanvas(TMetafile* AMetafile, intptr_t AReferenceDevice = 0);
    // Completes the metafile: its drawing becomes what this canvas recorded.
    ~TMetafileCanvas() override;

    bool HandleAllocated() const override { return true; }
    TRect ClipRect() const override;

    void FillRect(const TRect& ARect) override;
    void FrameRect(const TRect& ARect) override;
    void DrawFocusRect(const TRect& ARect) override;
    using TCanvas::Rectangle;
    void Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override;
    void RoundRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3) override;
    using TCanvas::Ellipse;
    void Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override;
    void Arc(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4,
             int32_t Y4) override;
    void Pie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4,
             int32_t Y4) override;
    void MoveTo(int32_t X, int32_t Y) override;
    void LineTo(int32_t X, int32_t Y) override;
    void Polyline(std::span<const TPoint> APoints) override;
    void Polygon(std::span<const TPoint> APoints) override;
    void SetPixel(int32_t X, int32_t Y, TColor AColor) override;

    void TextOut(int32_t X, int32_t Y, const String& AText) override;
    void TextRect(const TRect& ARect, int32_t X, int32_t Y, const String& AText) override;

    // A copy from a canvas over an image records the pixels copied.
    void CopyRect(const TRect& ADest, TCanvas* ASource, const TRect& ASourceRect) override;
    void AlphaBlend(const TRect& ADest, TCanvas* ASource, const TRect& ASourceRect,
                    uint8_t AAlpha) override;
    void DessinerImage(const TRect& ADest, const QImage& AImage, const TRect& ASource,
                       uint8_t AAlpha = 255) override;

    int32_t SaveDC() override;
    bool RestoreDC(int32_t ANiveau) override;
    int32_t SetBkMode(int32_t AMode) override;

    void IntersectClipRect(const TRect& ARect) override;
    void ExcludeClipRect(const TRect& ARect) override;
    void SelectClipRgn(const TRegion* ARegion) override;

    void BeginPath() override;
    void EndPath() override;
    void FillPath() override;
    void StrokePath() override;
    void StrokeAndFillPath() override;
    void FlattenPath() override;
    void SelectClipPath(TModeCombinaison AMode) override;

    void RemplirCheminLisse(const TCheminLisse& AChemin, const TPinceauLisse& APinceau,
                            TDecalagePixels ADecalage = dpMoitie) override;
    void TracerCheminLisse(const TCheminLisse& AChemin, const TStyloLisse& AStylo,
                           TDecalagePixels ADecalage = dpMoitie) override;

private:
    struct TEnregistreur;
    std::unique_ptr<TEnregistreur> FEnregistreur;
    TMetafile* FMetafile;
};
