#pragma once
// A canvas that logs every primitive with its arguments and the pen, brush and font in force,
// and passes it on to another canvas when given one (so a test checks both the log and the
// pixels).

#include "platform/vcl/Canevas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace essais {

struct TEtatOutils {
    TColor CouleurStylo = 0;
    int32_t LargeurStylo = 0;
    TPenStyle StyleStylo = psSolid;
    TPenMode ModeStylo = pmCopy;
    TColor CouleurPinceau = 0;
    TBrushStyle StylePinceau = bsSolid;
    String Police;
    int32_t HauteurPolice = 0;
    TFontStyles StylePolice;
    TColor CouleurPolice = 0;
    int32_t Orientation = 0;
    int32_t BkMode = 0;
};

struct TPrimitive {
    std::string Nom;
    std::vector<int64_t> Arguments;
    String Texte;
    TEtatOutils Etat;

    // "Nom(a,b,...) \"texte\" pen=... brush=... font=... bk=..."
    std::string Ligne() const;
    // The rectangle of a primitive whose first four arguments are one.
    TRect Rect() const;
};

class TCanevasEnregistreur : public TCanvas {
public:
    explicit TCanevasEnregistreur(TCanvas* ACible = nullptr);

    const std::vector<TPrimitive>& Primitives() const { return FPrimitives; }
    // The names of the primitives logged, in order.
    std::vector<std::string> Noms() const;
    std::vector<std::string> Journal() const;
    // The primitives of one name, and those that wrote a text (TextOut, TextRect), in order.
    std::vector<const TPrimitive*> Avec(const std::string& ANom) const;
    std::vector<const TPrimitive*> Textes() const;
    void Vider() { FPrimitives.clear(); }

    bool HandleAllocated() const override;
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
    TColor Pixel(int32_t X, int32_t Y) const override;
    void SetPixel(int32_t X, int32_t Y, TColor AColor) override;
    void TextOut(int32_t X, int32_t Y, const String& AText) override;
    void TextRect(const TRect& ARect, int32_t X, int32_t Y, const String& AText) override;
    TSize TextExtent(const String& AText) override;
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
    bool GetClipRgn(TRegion& ARegion) const override;
    void BeginPath() override;
    void EndPath() override;
    void FillPath() override;
    void StrokePath() override;
    void StrokeAndFillPath() override;
    void FlattenPath() override;
    void SelectClipPath(TModeCombinaison AMode) override;
    int32_t GetPath(std::vector<TPoint>& APoints, std::vector<uint8_t>& AKinds) const override;
    void RemplirCheminLisse(const TCheminLisse& AChemin, const TPinceauLisse& APinceau,
                            TDecalagePixels ADecalage = dpMoitie) override;
    void TracerCheminLisse(const TCheminLisse& AChemin, const TStyloLisse& AStylo,
                           TDecalagePixels ADecalage = dpMoitie) override;

private:
    void Noter(std::string ANom, std::vector<int64_t> AArguments, const String& ATexte = {});
    // The target takes this canvas's pen, brush, font and pen position.
    TCanvas* Cible();

    TCanvas* FCible;
    std::vector<TPrimitive> FPrimitives;
};

} // namespace essais
