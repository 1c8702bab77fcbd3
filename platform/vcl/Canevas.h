#pragma once
// The class library's drawing objects and canvas: fonts, pens and brushes that signal their
// changes, and a canvas whose primitives are virtual (so that a recording canvas can log
// them) with one implementation over QPainter. GDI rules hold: a rectangle excludes its
// right and bottom edges, Rectangle draws its pen inside them, LineTo leaves out its last
// pixel. The anti-aliased primitives stand for the GDI+ calls: paths in floating
// coordinates filled or outlined with an alpha and the GDI+ hatch styles.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/Geometrie.h"
#include "platform/vcl/Composants.h"
#include "platform/vcl/Couleurs.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

struct TPoliceGdi;
class QFont;
class QImage;
class QPainter;
class TStream;

class TCanvas;

// ---------------------------------------------------------------------------------------------
// Drawing objects

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
KT_INFOS_ENUMERATION(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
using TFontStyles = Ensemble<TFontStyle>;

enum TFontPitch { fpDefault, fpVariable, fpFixed };
enum TFontQuality {
    fqDefault,
    fqDraft,
    fqProof,
    fqNonAntialiased,
    fqAntialiased,
    fqClearType,
    fqClearTypeNatural
};
using TFontCharset = uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset SYMBOL_CHARSET = 2;

enum TPenStyle {
    psSolid,
    psDash,
    psDot,
    psDashDot,
    psDashDotDot,
    psClear,
    psInsideFrame,
    psUserStyle,
    psAlternate
};
// The binary raster operations, in the class library's order (R2_BLACK + index).
enum TPenMode {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};
enum TBrushStyle {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};

// Base of the drawing objects: OnChange after every property change.
class TGraphicsObject : public TPersistent {
    KT_CLASSE(TGraphicsObject, TPersistent)
public:
    TNotifyEvent OnChange;
    // Grows at every change: lets a canvas keep what it built from the object.
    uint32_t Version() const { return FVersion; }

protected:
    virtual void Changed();

private:
    uint32_t FVersion = 0;
};

class TFont : public TGraphicsObject {
    KT_CLASSE(TFont, TGraphicsObject)
public:
    TFont();

    // Copies every property (the pixels per inch included) from another TFont.
    void Assign(TPersistent* Source) override;

    const String& Name() const { return FName; }
    void SetName(const String& AName);
    // Negative: the character height in pixels (cell minus internal leading); positive: the
    // cell height; 0: the default size.
    int32_t Height() const { return FHeight; }
    void SetHeight(int32_t AHeight);
    // Points at PixelsPerInch: Size = -Height * 72 / PixelsPerInch, rounded; setting it
    // gives a negative height.
    int32_t Size() const;
    void SetSize(int32_t ASize);
    int32_t PixelsPerInch() const { return FPixelsPerInch; }
    // Keeps the height in pixels (so the size in points changes), as the class library does.
    void SetPixelsPerInch(int32_t AValue);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles AStyle);
    TColor Color() const { return FColor; }
    void SetColor(TColor AColor);
    // Escapement in tenths of a degree, counter-clockwise.
    int32_t Orientation() const { return FOrientation; }
    void SetOrientation(int32_t AValue);
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset AValue);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch AValue);
    TFontQuality Quality() const { return FQuality; }
    void SetQuality(TFontQuality AValue);

    // The height in pixels of the character (positive), whatever the sign of Height; for a
    // positive Height the text unit's metrics give the internal leading.
    int32_t HauteurPixels() const;

private:
    String FName = u"Tahoma";
    int32_t FHeight = -11;
    int32_t FPixelsPerInch = 96;
    TFontStyles FStyle;
    TColor FColor = clWindowText;
    int32_t FOrientation = 0;
    TFontCharset FCharset = DEFAULT_CHARSET;
    TFontPitch FPitch = fpDefault;
    TFontQuality FQuality = fqDefault;
};

class TPen : public TGraphicsObject {
    KT_CLASSE(TPen, TGraphicsObject)
public:
    void Assign(TPersistent* Source) override;

    TColor Color() const { return FColor; }
    void SetColor(TColor AColor);
    int32_t Width() const { return FWidth; }
    void SetWidth(int32_t AWidth);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle AStyle);
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode AMode);

private:
    TColor FColor = clBlack;
    int32_t FWidth = 1;
    TPenStyle FStyle = psSolid;
    TPenMode FMode = pmCopy;
};

class TBrush : public TGraphicsObject {
    KT_CLASSE(TBrush, TGraphicsObject)
public:
    void Assign(TPersistent* Source) override;

    TColor Color() const { return FColor; }
    void SetColor(TColor AColor);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle AStyle);

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

// ---------------------------------------------------------------------------------------------
// Images drawn by a canvas: size, streams and drawing, so that a picture holder takes any
// graphic (the images unit implements them).

namespace plateforme {
extern const Char* const RS_AffectationImpossible; // "Impossible d'affecter un %s à un %s"
} // namespace plateforme

class TGraphic : public TPersistent {
    KT_CLASSE(TGraphic, TPersistent)
public:
    virtual int32_t Width() const = 0;
    virtual int32_t Height() const = 0;
    virtual void SetWidth(int32_t AValue) { SetSize(AValue, Height()); }
    virtual void SetHeight(int32_t AValue) { SetSize(Width(), AValue); }
    virtual void SetSize(int32_t AWidth, int32_t AHeight) = 0;
    virtual bool Empty() const { return Width() == 0 || Height() == 0; }
    bool Transparent() const { return FTransparent; }
    // Changed (OnChange) when the value differs.
    virtual void SetTransparent(bool AValue);
    // Draws the picture stretched over ARect of the canvas (called by the canvas's Draw and
    // StretchDraw).
    virtual void Draw(TCanvas& ACanvas, const TRect& ARect) = 0;

    // Raise EInvalidGraphic for bytes that are not a picture of the class's format.
    virtual void LoadFromStream(TStream* AStream) = 0;
    virtual void SaveToStream(TStream* AStream) const = 0;
    void LoadFromFile(const String& AFileName);
    void SaveToFile(const String& AFileName) const;
    // The encoded picture, as SaveToStream writes it.
    std::vector<uint8_t> Bytes() const;

    // Takes the picture of another graphic; EConvertError "Impossible d'affecter un %s à un
    // %s" for a source it cannot take.
    void Assign(TPersistent* ASource) override;

    TNotifyEvent OnChange;

protected:
    virtual void Changed();

    bool FTransparent = false;
};

// ---------------------------------------------------------------------------------------------
// Regions, paths and the anti-aliased primitives

enum TModeRemplissage { ALTERNATE = 1, WINDING = 2 };
// CombineRgn's modes, with the system's numbers.
enum TModeCombinaison { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };
// SetBkMode's modes.
constexpr int32_t TRANSPARENT = 1;
constexpr int32_t OPAQUE = 2;

// A set of pixels (a value; copies share nothing).
class TRegion {
public:
    TRegion();
    TRegion(const TRegion&);
    TRegion& operator=(const TRegion&);
    ~TRegion();

    static TRegion Rectangle(const TRect& ARect);
    // CreateRoundRectRgn: corners of ellipses AWidth x AHeight.
    static TRegion RectangleArrondi(const TRect& ARect, int32_t AWidth, int32_t AHeight);
    static TRegion Ellipse(const TRect& ARect);
    static TRegion Polygone(std::span<const TPoint> APoints, TModeRemplissage AMode = ALTERNATE);

    TRegion Combiner(const TRegion& AAutre, TModeCombinaison AMode) const;
    bool Vide() const;
    bool Contient(const TPoint& APoint) const;
    TRect Limites() const;
    std::vector<TRect> Rectangles() const;

    friend bool operator==(const TRegion&, const TRegion&);

private:
    struct TDonnees;
    std::unique_ptr<TDonnees> FDonnees;
    friend class TCanevasQt;
};

struct TPointF {
    double X = 0;
    double Y = 0;
    friend bool operator==(const TPointF&, const TPointF&) = default;
};
struct TRectF {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
    double Width() const { return Right - Left; }
    double Height() const { return Bottom - Top; }
    friend bool operator==(const TRectF&, const TRectF&) = default;
};

// A path as GDI+ builds it: figures of lines and elliptic arcs, each open or closed.
class TCheminLisse {
public:
    enum TGenre { cgDebut, cgLigne, cgArc, cgFermer };
    struct TElement {
        TGenre Genre;
        TPointF Point;     // cgDebut, cgLigne
        TRectF Boite;      // cgArc: the ellipse's box
        double Depart = 0; // cgArc: degrees, clockwise from the x axis, as GDI+
        double Balayage = 0;
        friend bool operator==(const TElement&, const TElement&) = default;
    };

    void Commencer(TPointF APoint);
    // A line from the current point (from the figure's start when none).
    void Ligne(TPointF APoint);
    // An arc of the ellipse in ABoite; joined to the current point by a line, as GDI+ does.
    void Arc(const TRectF& ABoite, double ADepart, double ABalayage);
    void Fermer();

    void AjouterEllipse(const TRectF& ABoite);
    void AjouterRectangle(const TRectF& ABoite);
    void AjouterSecteur(const TRectF& ABoite, double ADepart, double ABalayage);
    void AjouterPolygone(std::span<const TPointF> APoints);
    void AjouterLignes(std::span<const TPointF> APoints);

    const std::vector<TElement>& Elements() const { return FElements; }
    bool Vide() const { return FElements.empty(); }

private:
    std::vector<TElement> FElements;
};

// GDI+'s pixel offset: "none" puts pixel centres on integers, "half" on halves.
enum TDecalagePixels { dpAucun, dpMoitie };

// A GDI+ brush: solid, or one of GDI+'s 53 hatch styles (0 to 52) in the foreground colour
// over the background colour.
constexpr int32_t HachurePleine = 53;
struct TPinceauLisse {
    TColor Couleur = 0;
    uint8_t Alpha = 255;
    int32_t Hachure = HachurePleine;
    TColor CouleurFond = 0xFFFFFF;
    uint8_t AlphaFond = 255;
};
struct TStyloLisse {
    TColor Couleur = 0;
    uint8_t Alpha = 255;
    double Largeur = 1;
    TPenStyle Style = psSolid;
};

// The point kinds of GetPath.
constexpr uint8_t PT_CLOSEFIGURE = 1;
constexpr uint8_t PT_LINETO = 2;
constexpr uint8_t PT_BEZIERTO = 4;
constexpr uint8_t PT_MOVETO = 6;

// ---------------------------------------------------------------------------------------------
// The canvas

// Anything a canvas draws with: what it needs to be drawn on a canvas of the same kind.
class TCanvas : public TPersistent {
    KT_CLASSE(TCanvas, TPersistent)
public:
    TCanvas();
    ~TCanvas() override;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* AFont) { FFont->Assign(AFont); }
    TPen* Pen() const { return FPen.get(); }
    void SetPen(TPen* APen) { FPen->Assign(APen); }
    TBrush* Brush() const { return FBrush.get(); }
    void SetBrush(TBrush* ABrush) { FBrush->Assign(ABrush); }
    TPoint PenPos() const { return FPenPos; }
    void SetPenPos(const TPoint& APoint) { MoveTo(APoint.X, APoint.Y); }

    // Whether the canvas draws somewhere ("has a device context").
    virtual bool HandleAllocated() const { return false; }
    // The visible part: the drawing surface cut by the clipping region.
    virtual TRect ClipRect() const;

    // Rectangles and shapes (right and bottom excluded).
    virtual void FillRect(const TRect& ARect);
    virtual void FrameRect(const TRect& ARect);
    virtual void DrawFocusRect(const TRect& ARect);
    virtual void Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    void Rectangle(const TRect& ARect) {
        Rectangle(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
    }
    virtual void RoundRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3);
    virtual void Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    void Ellipse(const TRect& ARect) { Ellipse(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom); }
    // Counter-clockwise from the radial through (X3, Y3) to the one through (X4, Y4).
    virtual void Arc(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3,
                     int32_t X4, int32_t Y4);
    virtual void Pie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3,
                     int32_t X4, int32_t Y4);
    virtual void MoveTo(int32_t X, int32_t Y);
    virtual void LineTo(int32_t X, int32_t Y);
    virtual void Polyline(std::span<const TPoint> APoints);
    virtual void Polygon(std::span<const TPoint> APoints);

    // Pixels
    virtual TColor Pixel(int32_t X, int32_t Y) const;
    virtual void SetPixel(int32_t X, int32_t Y, TColor AColor);

    // Text: the font's colour over the brush's when the background mode is opaque.
    virtual void TextOut(int32_t X, int32_t Y, const String& AText);
    // The text at (X, Y), clipped to ARect (filled with the brush first unless clear).
    virtual void TextRect(const TRect& ARect, int32_t X, int32_t Y, const String& AText);
    virtual TSize TextExtent(const String& AText);
    int32_t TextWidth(const String& AText);
    int32_t TextHeight(const String& AText);

    // Pictures and copies
    // Virtual so that a canvas without device can note the graphic itself.
    virtual void Draw(int32_t X, int32_t Y, TGraphic* AGraphic);
    virtual void StretchDraw(const TRect& ARect, TGraphic* AGraphic);
    virtual void CopyRect(const TRect& ADest, TCanvas* ASource, const TRect& ASourceRect);
    // AlphaBlend with a constant alpha and no per-pixel alpha.
    virtual void AlphaBlend(const TRect& ADest, TCanvas* ASource, const TRect& ASourceRect,
                            uint8_t AAlpha);
    // Draws an image of the Qt side (the images unit's pixels) stretched over ADest.
    virtual void DessinerImage(const TRect& ADest, const QImage& AImage, const TRect& ASource,
                               uint8_t AAlpha = 255);

    // Device-context state
    virtual int32_t SaveDC();
    // A positive number restores that level, a negative one that many levels back.
    virtual bool RestoreDC(int32_t ANiveau);
    virtual int32_t SetBkMode(int32_t AMode);
    int32_t BkMode() const { return FBkMode; }

    // Clipping: the region is cut further, replaced, or removed (a null region).
    virtual void IntersectClipRect(const TRect& ARect);
    virtual void ExcludeClipRect(const TRect& ARect);
    virtual void SelectClipRgn(const TRegion* ARegion);
    // The current clipping region; false when there is none.
    virtual bool GetClipRgn(TRegion& ARegion) const;

    // GDI paths: the outlines drawn between BeginPath and EndPath are recorded, not drawn.
    virtual void BeginPath();
    virtual void EndPath();
    virtual void FillPath();
    virtual void StrokePath();
    virtual void StrokeAndFillPath();
    virtual void FlattenPath();
    virtual void SelectClipPath(TModeCombinaison AMode);
    // The path's points and kinds (PT_MOVETO, PT_LINETO, PT_BEZIERTO, | PT_CLOSEFIGURE).
    virtual int32_t GetPath(std::vector<TPoint>& APoints, std::vector<uint8_t>& AKinds) const;

    // Anti-aliased drawing (GDI+): smoothing 8x8, high-quality compositing.
    virtual void RemplirCheminLisse(const TCheminLisse& AChemin, const TPinceauLisse& APinceau,
                                    TDecalagePixels ADecalage = dpMoitie);
    virtual void TracerCheminLisse(const TCheminLisse& AChemin, const TStyloLisse& AStylo,
                                   TDecalagePixels ADecalage = dpMoitie);

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    // Called before and after every drawing primitive, as the class library does.
    virtual void Changing();
    virtual void Changed();
    // Called when the brush changes: the background mode follows its style.
    virtual void BrushChanged();

    TPoint FPenPos;
    int32_t FBkMode = OPAQUE;

private:
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
};

// The canvas over QPainter: on an image it owns a painter (opened at the first primitive,
// closed by LibererPeintre so that the image can be resized or its bytes changed), or on a
// painter given during a paint event (AttacherPeintre/DetacherPeintre).
class TCanevasQt : public TCanvas {
    KT_CLASSE(TCanevasQt, TCanvas)
public:
    TCanevasQt();
    explicit TCanevasQt(QImage* AImage);
    ~TCanevasQt() override;

    void AttacherImage(QImage* AImage);
    void AttacherPeintre(QPainter* APeintre, const TSize& ATaille);
    void Detacher();
    void LibererPeintre();
    QImage* Image() const;
    // On an image: the point of the canvas's coordinates drawn at the image's top-left pixel
    // (the window origin of a device context), so that a bitmap can hold one band of a larger
    // surface drawn in that surface's coordinates. (0, 0) by default and once detached.
    void DefinirOrigine(const TPoint& AOrigine);
    TPoint Origine() const;
    // A rectangle of the canvas's coordinates in the image's pixels.
    TRect RectDansImage(const TRect& ARect) const;
    // The painter, opened when needed, with the canvas state applied (for the layers that
    // draw with Qt directly); null without a surface.
    QPainter* Peintre();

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
    void ActualiserPolice();
    TSize PlacerTexte(const String& AText);
    void DessinerTexte(QPainter& APeintre, int32_t AX, int32_t AY, const String& AText);
    void PeindreChemin(bool ARemplir, bool ATracer);

    struct TEtat;
    std::unique_ptr<TEtat> FEtat;
};

// ---------------------------------------------------------------------------------------------
// The canvas's text goes through the GDI text unit: its fonts, metrics and whole-pixel
// advances are read from the font's own tables, with or without an application object.

namespace plateforme {

// The GDI font of a class-library font (name, height in either sign, styles).
TPoliceGdi PoliceGdi(const TFont& AFont);
// The Qt font of a TFont: the substituted family at the GDI em size, without kerning.
void PoliceQt(const TFont& AFont, QFont& AQtFont);

// A canvas that measures outside painting (a control's before it paints).
std::unique_ptr<TCanvas> CanevasDeMesure();
// A canvas over AZone of the painter's surface (origin at its corner, clipped to it), handed
// to APeindre.
void PeindreDansZone(QPainter& APeintre, const TRect& AZone,
                     const std::function<void(TCanvas&)>& APeindre);

} // namespace plateforme
