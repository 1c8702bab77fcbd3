/*
 * Carries GDI-style drawing over to Qt: fonts, pens and brushes that announce their changes,
 * regions, smooth paths, a bare canvas that measures text, and a canvas that draws on an image or
 * a borrowed painter. Drawing calls get their painter from TCanevasQt::Peintre(), which opens it
 * when needed and brings its clip and modes to a known state. TEtat holds what the calls share;
 * the clip and the font carry versions, so code that changes the clip must also move its version.
 * Between BeginPath and EndPath the outline methods record a path, which a later fill, stroke or
 * clip call uses up.
 */
#include "platform/vcl/Canevas.h"

#include "platform/rtl/Arrondi.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/FluxFichier.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/ChainesQt.h"
#include "platform/vcl/CouleursQt.h"
#include "platform/vcl/GeometrieQt.h"
#include "platform/vcl/Polices.h"
#include "platform/vcl/TexteGdi.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

KT_DEFINIR_CLASSE(TGraphicsObject, TPersistent)
KT_DEFINIR_CLASSE(TFont, TGraphicsObject)
KT_DEFINIR_CLASSE(TPen, TGraphicsObject)
KT_DEFINIR_CLASSE(TBrush, TGraphicsObject)
KT_DEFINIR_CLASSE(TGraphic, TPersistent)
KT_DEFINIR_CLASSE(TCanvas, TPersistent)
KT_DEFINIR_CLASSE(TCanevasQt, TCanvas)

using plateforme::VersQString;

namespace {

QColor CouleurQt(TColor AColor, uint8_t AAlpha = 255) {
    return plateforme::CouleurQColor(AColor, AAlpha);
}

// The normalised rectangle of two corners, as GDI takes them in either order.
TRect Normaliser(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    // Corners (10, 20) and (4, 5) give Left 4, Top 5, Right 10, Bottom 20.
    return TRect{std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
}

// The cosmetic dash patterns of GDI pens, in pixels.
QList<qreal> MotifGdi(TPenStyle AStyle) {
    // Lengths alternate between drawn and skipped. An empty list means no dashes, and StyloGdi
    // tests for it. Qt counts dashes in pen widths, which are pixels here because StyloGdi applies
    // them to one-pixel pens alone.
    switch (AStyle) {
    case psDash:
        return {18, 6};
    case psDot:
        return {3, 3};
    case psDashDot:
        return {9, 6, 3, 6};
    case psDashDotDot:
        return {9, 3, 3, 3, 3, 3};
    case psAlternate:
        return {1, 1};
    default:
        return {};
    }
}

// GDI+ dash patterns, in pen widths.
QList<qreal> MotifGdiPlus(TPenStyle AStyle) {
    // Qt uses the same unit, so the numbers pass unscaled: psDash on a pen 3 wide draws 9 and
    // skips 3. Styles without an entry here are drawn solid by TracerCheminLisse.
    switch (AStyle) {
    case psDash:
        return {3, 1};
    case psDot:
        return {1, 1};
    case psDashDot:
        return {3, 1, 1, 1};
    case psDashDotDot:
        return {3, 1, 1, 1, 1, 1};
    default:
        return {};
    }
}

using TMotif8 = std::array<uint8_t, 8>; // one byte per row, bit 7 the leftmost pixel

// Lines AEpaisseur thick, one every AEspacement pixels. The spacing must divide 8, or the lines
// would not meet from one tile to the next. Vertical with spacing 4 and thickness 1 sets x = 0 and
// x = 4, so each row is 0x88.
TMotif8 MotifTrame(int32_t AEspacement, int32_t AEpaisseur, bool AVertical) {
    TMotif8 m{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const int v = AVertical ? x : y;
            if (v % AEspacement < AEpaisseur) m[y] |= static_cast<uint8_t>(0x80 >> x);
        }
    return m;
}

// The same rule as MotifTrame along a diagonal: x + y stays constant on a line rising to the
// right, x - y on a falling one. The spacing must divide 8 here too.
TMotif8 MotifDiagonale(int32_t AEspacement, int32_t AEpaisseur, bool AMontante) {
    TMotif8 m{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // The 8 keeps the falling case positive, since % on a negative number gives a negative
            // remainder in C++. The lowest value, x = 0 and y = 7, becomes 1; adding 8 moves no
            // line, as the spacings divide 8.
            const int v = AMontante ? (x + y) : (x - y + 8);
            if (v % AEspacement < AEpaisseur) m[y] |= static_cast<uint8_t>(0x80 >> x);
        }
    return m;
}

// An ordered dither of the given coverage in percent.
TMotif8 MotifPourcentage(int32_t APourcentage) {
    static constexpr int Bayer[8][8] = {
        {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
        {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
        {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
        {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};
    TMotif8 m{};
    // The matrix holds each value from 0 to 63 once, so the threshold is also the number of pixels
    // set in the tile: 50 % gives 32, 5 % gives 3 (3.2 cut down), 100 % gives all 64.
    const int seuil = APourcentage * 64 / 100;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (Bayer[y][x] < seuil) m[y] |= static_cast<uint8_t>(0x80 >> x);
    return m;
}

// A is taken by value, so the union is built in the copy and the caller's pattern stays as it was.
TMotif8 Ou(TMotif8 A, const TMotif8& B) {
    for (int i = 0; i < 8; ++i)
        A[i] |= B[i];
    return A;
}

// The GDI+ hatch styles (0 to 52) as 8x8 patterns; the rarer ones fall back to 50 %.
TMotif8 MotifHachureGdiPlus(int32_t AStyle) {
    // Lines come from MotifTrame and MotifDiagonale, crosses from the union of two of them,
    // coverages from the dither. Styles 30 to 47, 51 and 52 have no case and reach the default.
    switch (AStyle) {
    case 0:
        return MotifTrame(8, 1, false);
    case 1:
        return MotifTrame(8, 1, true);
    case 2:
        return MotifDiagonale(8, 1, false);
    case 3:
        return MotifDiagonale(8, 1, true);
    case 4:
        return Ou(MotifTrame(8, 1, false), MotifTrame(8, 1, true));
    case 5:
        return Ou(MotifDiagonale(8, 1, false), MotifDiagonale(8, 1, true));
    case 6:
        return MotifPourcentage(5);
    case 7:
        return MotifPourcentage(10);
    case 8:
        return MotifPourcentage(20);
    case 9:
        return MotifPourcentage(25);
    case 10:
        return MotifPourcentage(30);
    case 11:
        return MotifPourcentage(40);
    case 12:
        return MotifPourcentage(50);
    case 13:
        return MotifPourcentage(60);
    case 14:
        return MotifPourcentage(70);
    case 15:
        return MotifPourcentage(75);
    case 16:
        return MotifPourcentage(80);
    case 17:
        return MotifPourcentage(90);
    case 18:
        return MotifDiagonale(4, 1, false);
    case 19:
        return MotifDiagonale(4, 1, true);
    case 20:
        return MotifDiagonale(4, 2, false);
    case 21:
        return MotifDiagonale(4, 2, true);
    case 22:
        return MotifDiagonale(8, 3, false);
    case 23:
        return MotifDiagonale(8, 3, true);
    case 24:
        return MotifTrame(4, 1, true);
    case 25:
        return MotifTrame(4, 1, false);
    case 26:
        return MotifTrame(2, 1, true);
    case 27:
        return MotifTrame(2, 1, false);
    case 28:
        return MotifTrame(4, 2, true);
    case 29:
        return MotifTrame(4, 2, false);
    case 48:
        return Ou(MotifTrame(4, 1, false), MotifTrame(4, 1, true));
    // 0xAA sets the even columns and 0x55 the odd ones, so swapping them at each row makes a
    // chequerboard of single pixels.
    case 49: {
        TMotif8 m{};
        for (int y = 0; y < 8; ++y)
            m[y] = (y % 2 == 0) ? 0xAA : 0x55;
        return m;
    }
    // Squares of 4 pixels: the left half is set in rows 0 to 3, the right half in rows 4 to 7.
    case 50: {
        TMotif8 m{};
        for (int y = 0; y < 8; ++y)
            m[y] = (y % 8 < 4) ? 0xF0 : 0x0F;
        return m;
    }
    default:
        return MotifPourcentage(50);
    }
}

// The GDI hatch brushes: lines in the brush colour, the rest left untouched.
TMotif8 MotifHachureGdi(TBrushStyle AStyle) {
    // PinceauGdi handles bsClear and bsSolid before it comes here. A style without a case gets the
    // full tile, which paints like a solid brush.
    switch (AStyle) {
    case bsHorizontal:
        return MotifHachureGdiPlus(0);
    case bsVertical:
        return MotifHachureGdiPlus(1);
    case bsFDiagonal:
        return MotifHachureGdiPlus(2);
    case bsBDiagonal:
        return MotifHachureGdiPlus(3);
    case bsCross:
        return MotifHachureGdiPlus(4);
    case bsDiagCross:
        return MotifHachureGdiPlus(5);
    default:
        return MotifPourcentage(100);
    }
}

// Makes the 8x8 tile that a texture brush repeats. A transparent AFond leaves what lies under the
// gaps, as the GDI hatches need; the GDI+ hatches pass a real background colour.
QImage TextureMotif(const TMotif8& AMotif, const QColor& ADevant, const QColor& AFond) {
    QImage t(8, 8, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            t.setPixelColor(x, y, (AMotif[y] & (0x80 >> x)) ? ADevant : AFond);
    return t;
}

// Qt spells the negated modes out by De Morgan's rule: pmNotMerge, not (pen or destination),
// becomes not pen and not destination, and pmNotMask becomes not pen or not destination.
QPainter::CompositionMode ModeComposition(TPenMode AMode) {
    switch (AMode) {
    case pmNot:
        return QPainter::RasterOp_NotDestination;
    case pmNotCopy:
        return QPainter::RasterOp_NotSource;
    case pmMergePenNot:
        return QPainter::RasterOp_SourceOrNotDestination;
    case pmMaskPenNot:
        return QPainter::RasterOp_SourceAndNotDestination;
    case pmMergeNotPen:
        return QPainter::RasterOp_NotSourceOrDestination;
    case pmMaskNotPen:
        return QPainter::RasterOp_NotSourceAndDestination;
    case pmMerge:
        return QPainter::RasterOp_SourceOrDestination;
    case pmNotMerge:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case pmMask:
        return QPainter::RasterOp_SourceAndDestination;
    case pmNotMask:
        return QPainter::RasterOp_NotSourceOrNotDestination;
    case pmXor:
        return QPainter::RasterOp_SourceXorDestination;
    case pmNotXor:
        return QPainter::RasterOp_NotSourceXorDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

// The point where the radial from the centre of R through P meets the ellipse, as an angle
// in Qt's degrees (counter-clockwise, y down).
double AngleRadial(const QRectF& R, int32_t X, int32_t Y) {
    const QPointF c = R.center();
    const double rx = R.width() / 2, ry = R.height() / 2;
    // A box one pixel wide or high reaches this with a zero radius, because the callers take 1 off
    // the size. Returning 0 avoids the division; Arc and Pie then see two equal angles and sweep
    // the full turn.
    if (rx <= 0 || ry <= 0) return 0;
    // Angle on the unit circle of the ellipse's parametrisation.
    const double a = std::atan2(-(Y - c.y()) / ry, (X - c.x()) / rx);
    // The result lies between -180 and 180. In a box 100 wide and 50 high at 0, 0, the point (50,
    // 0) gives atan2(1, 0), that is 90 degrees, the top.
    return a * 180 / std::numbers::pi;
}

} // namespace

// ---------------------------------------------------------------------------------------------

namespace plateforme {
const Char* const RS_AffectationImpossible = u"Impossible d'affecter un %s à un %s";
} // namespace plateforme

void TGraphic::SetTransparent(bool AValeur) {
    if (AValeur == FTransparent) return;
    FTransparent = AValeur;
    Changed();
}

void TGraphic::Changed() {
    if (OnChange) OnChange(this);
}

// The file stays open for the whole load, and others may read it meanwhile but not write to it.
void TGraphic::LoadFromFile(const String& ANomFichier) {
    TFileStream flux(ANomFichier, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&flux);
}

void TGraphic::SaveToFile(const String& ANomFichier) const {
    // The graphic is written to memory first: fmCreate empties an existing file, so a SaveToStream
    // that raises must do so before the file is opened.
    TMemoryStream tampon;
    SaveToStream(&tampon);
    TFileStream flux(ANomFichier, fmCreate);
    flux.WriteBuffer(tampon.Memory(), tampon.Size());
}

TBytes TGraphic::Bytes() const {
    TBytesStream flux;
    SaveToStream(&flux);
    return flux.Bytes();
}

// The fallback for a graphic that has no conversion from the source: it raises every time, with
// "nil" standing for a null source in the message.
void TGraphic::Assign(TPersistent* ASource) {
    const String source = ASource ? String(ASource->ClassName()) : String(u"nil");
    throw EConvertError(Format(plateforme::RS_AffectationImpossible, {source, ClassName()}));
}

// ---------------------------------------------------------------------------------------------

namespace plateforme {

std::unique_ptr<TCanvas> CanevasDeMesure() {
    // One per thread: the one pixel the measuring canvases stand on. A caller may still draw
    // there, and two painters on one image from two threads (a gauge's thread and the main
    // one) would race.
    thread_local QImage image(1, 1, QImage::Format_RGB32);
    // The canvas holds a bare pointer to this thread's image, so it must not outlive the thread or
    // be drawn on from another one. Measuring through TextExtent opens no painter.
    return std::make_unique<TCanevasQt>(&image);
}

// Colour, orientation, charset, pitch and quality are not carried over, so fonts that differ in
// those alone give the same description and the same measures. The height keeps its sign.
TPoliceGdi PoliceGdi(const TFont& AFont) {
    TPoliceGdi police;
    police.Nom = AFont.Name();
    police.Hauteur = AFont.Height();
    police.Gras = AFont.Style().Contient(fsBold);
    police.Italique = AFont.Style().Contient(fsItalic);
    police.Souligne = AFont.Style().Contient(fsUnderline);
    police.Barre = AFont.Style().Contient(fsStrikeOut);
    return police;
}

namespace {

// The Qt font that draws a TFont at its measures.
void PoliceQtMesuree(const TFont& AFont, const TMetriquesPoliceGdi& AMetriques, QFont& AQtFont) {
    // Fills AQtFont from measures that were already resolved, so that ActualiserPolice and
    // PoliceQt share one recipe and the drawn glyphs agree with the measured ones.
    const TPoliceGdi police = PoliceGdi(AFont);
    // The font is replaced as a whole, so no attribute of its previous use stays behind. The
    // substituted name serves when the measures carry no family.
    AQtFont = QFont(VersQString(AMetriques.Famille.empty() ? FamilleSubstituee(police.Nom)
                                                           : AMetriques.Famille));
    // QFont refuses a pixel size of 0 or less, hence the floor of 1.
    AQtFont.setPixelSize(std::max(1, AMetriques.Em));
    AQtFont.setBold(police.Gras);
    AQtFont.setItalic(police.Italique);
    AQtFont.setUnderline(police.Souligne);
    AQtFont.setStrikeOut(police.Barre);
    // GDI's plain text output does no pair kerning; left on, Qt would bring some letters closer
    // than the measured width says.
    AQtFont.setKerning(false);
}

} // namespace

// Resolves the measures at each call. The canvas goes through ActualiserPolice instead, which
// keeps them.
void PoliceQt(const TFont& AFont, QFont& AQtFont) {
    PoliceQtMesuree(AFont, TexteGdi::Metriques(PoliceGdi(AFont)), AQtFont);
}

} // namespace plateforme

// ---------------------------------------------------------------------------------------------
// Drawing objects

void TGraphicsObject::Changed() {
    // The version moves before the handler runs, so a handler that draws or measures already finds
    // its cached font out of date.
    ++FVersion;
    if (OnChange) OnChange(this);
}

TFont::TFont() = default;

// A null source, a source of another type or the font itself changes nothing. Otherwise the fields
// are written directly, so OnChange fires once for the whole copy and not once per field. OnChange
// itself is not copied.
void TFont::Assign(TPersistent* Source) {
    const auto* s = dynamic_cast<const TFont*>(Source);
    if (!s || s == this) return;
    FName = s->FName;
    FHeight = s->FHeight;
    FPixelsPerInch = s->FPixelsPerInch;
    FStyle = s->FStyle;
    FColor = s->FColor;
    FOrientation = s->FOrientation;
    FCharset = s->FCharset;
    FPitch = s->FPitch;
    FQuality = s->FQuality;
    Changed();
}

// Makes a setter that stays silent when the value is the same. This keeps the version still, so
// setting a font's height again to its present value does not make the canvas look its font up
// again.
#define KT_SETTER(Classe, Setter, Type, Champ)                                                     \
    void Classe::Setter(Type AValeur) {                                                            \
        if (Champ == AValeur) return;                                                              \
        Champ = AValeur;                                                                           \
        Changed();                                                                                 \
    }

void TFont::SetName(const String& AName) {
    if (FName == AName) return;
    FName = AName;
    Changed();
}
KT_SETTER(TFont, SetHeight, int32_t, FHeight)
KT_SETTER(TFont, SetStyle, TFontStyles, FStyle)
KT_SETTER(TFont, SetColor, TColor, FColor)
KT_SETTER(TFont, SetOrientation, int32_t, FOrientation)
KT_SETTER(TFont, SetCharset, TFontCharset, FCharset)
KT_SETTER(TFont, SetPitch, TFontPitch, FPitch)
KT_SETTER(TFont, SetQuality, TFontQuality, FQuality)
KT_SETTER(TPen, SetColor, TColor, FColor)
KT_SETTER(TPen, SetStyle, TPenStyle, FStyle)
KT_SETTER(TPen, SetMode, TPenMode, FMode)
KT_SETTER(TBrush, SetColor, TColor, FColor)
KT_SETTER(TBrush, SetStyle, TBrushStyle, FStyle)

int32_t TFont::Size() const {
    // A negative height gives a positive size: -16 at 96 pixels per inch is 12 points. A positive
    // height comes out as a negative size.
    return -MulDiv(FHeight, 72, FPixelsPerInch);
}
void TFont::SetSize(int32_t ASize) {
    // 10 points at 96 pixels per inch is 13.33, which MulDiv rounds to a height of -13; Size()
    // then rounds 9.75 back to 10.
    SetHeight(-MulDiv(ASize, FPixelsPerInch, 72));
}

void TFont::SetPixelsPerInch(int32_t AValue) {
    // The value divides in Size(), so 0 and below are refused. The pixel height stays, hence the
    // size in points changes: -16 is 12 points at 96 and 6 at 192.
    if (AValue <= 0 || AValue == FPixelsPerInch) return;
    FPixelsPerInch = AValue;
    Changed();
}

// The sign is dropped, so -16 and 16 both give 16 although GDI reads the first as a character
// height and the second as a cell height. A zero height at 96 pixels per inch gives 10.67, rounded
// to 11.
int32_t TFont::HauteurPixels() const {
    if (FHeight < 0) return -FHeight;
    if (FHeight > 0) return FHeight;
    // GDI's default height: 8 points at the font's resolution.
    return MulDiv(8, FPixelsPerInch, 72);
}

// Same rules as TFont::Assign: one notification for the whole copy, and no effect from a null
// source, another type or the pen itself.
void TPen::Assign(TPersistent* Source) {
    const auto* s = dynamic_cast<const TPen*>(Source);
    if (!s || s == this) return;
    FColor = s->FColor;
    FWidth = s->FWidth;
    FStyle = s->FStyle;
    FMode = s->FMode;
    Changed();
}

void TPen::SetWidth(int32_t AWidth) {
    // A width below 1 is a one-pixel pen for GDI.
    if (AWidth < 0) AWidth = 0;
    // Compared after the negative widths became 0, so giving -3 to a pen of width 0 notifies
    // nobody. A stored 0 still draws one pixel: StyloGdi and Rectangle raise it to 1.
    if (FWidth == AWidth) return;
    FWidth = AWidth;
    Changed();
}

// The target keeps its own OnChange. On a canvas's brush, Changed() therefore still reaches
// BrushChanged and the background mode follows the new style.
void TBrush::Assign(TPersistent* Source) {
    const auto* s = dynamic_cast<const TBrush*>(Source);
    if (!s || s == this) return;
    FColor = s->FColor;
    FStyle = s->FStyle;
    Changed();
}

// ---------------------------------------------------------------------------------------------
// Regions

struct TRegion::TDonnees {
    QRegion Region;
};

TRegion::TRegion() : FDonnees(std::make_unique<TDonnees>()) {}
// The data is copied, not shared, so changing one region leaves its copies alone.
TRegion::TRegion(const TRegion& A) : FDonnees(std::make_unique<TDonnees>(*A.FDonnees)) {}
TRegion& TRegion::operator=(const TRegion& A) {
    *FDonnees = *A.FDonnees;
    return *this;
}
TRegion::~TRegion() = default;

// An empty rectangle gives the empty region. Like a TRect, the region leaves out the right column
// and the bottom row.
TRegion TRegion::Rectangle(const TRect& ARect) {
    TRegion r;
    if (!ARect.IsEmpty()) r.FDonnees->Region = QRegion(plateforme::RectQt(ARect));
    return r;
}

TRegion TRegion::Ellipse(const TRect& ARect) {
    TRegion r;
    if (!ARect.IsEmpty()) r.FDonnees->Region = QRegion(plateforme::RectQt(ARect), QRegion::Ellipse);
    return r;
}

TRegion TRegion::RectangleArrondi(const TRect& ARect, int32_t AWidth, int32_t AHeight) {
    TRegion r;
    if (ARect.IsEmpty()) return r;
    // AWidth and AHeight are the full size of the corner's ellipse, as in GDI, while Qt wants
    // radii: 10 becomes 5. The outline is then flattened to a polygon with whole coordinates, as
    // QRegion takes no curves.
    QPainterPath p;
    p.addRoundedRect(QRectF(plateforme::RectQt(ARect)), AWidth / 2.0, AHeight / 2.0);
    r.FDonnees->Region = QRegion(p.toFillPolygon().toPolygon());
    return r;
}

TRegion TRegion::Polygone(std::span<const TPoint> APoints, TModeRemplissage AMode) {
    TRegion r;
    QPolygon p;
    for (const TPoint& pt : APoints)
        p << QPoint(pt.X, pt.Y);
    // Fewer than three points enclose nothing and leave the region empty. A mode other than
    // WINDING fills by the odd-even rule.
    if (p.size() >= 3)
        r.FDonnees->Region = QRegion(p, AMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    return r;
}

// Makes a new region and changes neither operand. The order counts for two modes: RGN_DIFF is this
// region less AAutre, and RGN_COPY returns this region without looking at AAutre.
TRegion TRegion::Combiner(const TRegion& AAutre, TModeCombinaison AMode) const {
    TRegion r;
    const QRegion& a = FDonnees->Region;
    const QRegion& b = AAutre.FDonnees->Region;
    switch (AMode) {
    case RGN_AND:
        r.FDonnees->Region = a.intersected(b);
        break;
    case RGN_OR:
        r.FDonnees->Region = a.united(b);
        break;
    case RGN_XOR:
        r.FDonnees->Region = a.xored(b);
        break;
    case RGN_DIFF:
        r.FDonnees->Region = a.subtracted(b);
        break;
    case RGN_COPY:
        r.FDonnees->Region = a;
        break;
    }
    return r;
}

bool TRegion::Vide() const {
    return FDonnees->Region.isEmpty();
}
bool TRegion::Contient(const TPoint& APoint) const {
    return FDonnees->Region.contains(QPoint(APoint.X, APoint.Y));
}
// The bounding box, so it may cover points that Contient refuses. An empty region gives the zero
// rectangle.
TRect TRegion::Limites() const {
    return Vide() ? TRect{} : plateforme::RectDeQt(FDonnees->Region.boundingRect());
}
// Qt keeps a region as rectangles that do not overlap, so their areas add up to the region's.
std::vector<TRect> TRegion::Rectangles() const {
    std::vector<TRect> v;
    for (const QRect& r : FDonnees->Region)
        v.push_back(plateforme::RectDeQt(r));
    return v;
}
bool operator==(const TRegion& A, const TRegion& B) {
    return A.FDonnees->Region == B.FDonnees->Region;
}

// ---------------------------------------------------------------------------------------------
// Anti-aliased paths

void TCheminLisse::Commencer(TPointF APoint) {
    // This and the next three methods just record elements; CheminQt replays them in the same
    // order at each drawing. An element's unused fields are left at zero.
    FElements.push_back({cgDebut, APoint, {}, 0, 0});
}
void TCheminLisse::Ligne(TPointF APoint) {
    FElements.push_back({cgLigne, APoint, {}, 0, 0});
}
// Angles are degrees turning clockwise on screen from the right-hand side: start 0, sweep 90 runs
// from the right of the box to its bottom. An open figure is joined to the arc's start by a line.
void TCheminLisse::Arc(const TRectF& ABoite, double ADepart, double ABalayage) {
    FElements.push_back({cgArc, {}, ABoite, ADepart, ABalayage});
}
void TCheminLisse::Fermer() {
    FElements.push_back({cgFermer, {}, {}, 0, 0});
}

void TCheminLisse::AjouterEllipse(const TRectF& ABoite) {
    // This is the point at angle 0, where the arc starts, so the line that joins the figure to the
    // arc has no length.
    Commencer({ABoite.Right, (ABoite.Top + ABoite.Bottom) / 2});
    Arc(ABoite, 0, 360);
    Fermer();
}
void TCheminLisse::AjouterRectangle(const TRectF& B) {
    const TPointF p[] = {
        {B.Left, B.Top}, {B.Right, B.Top}, {B.Right, B.Bottom}, {B.Left, B.Bottom}};
    AjouterPolygone(p);
}
void TCheminLisse::AjouterSecteur(const TRectF& ABoite, double ADepart, double ABalayage) {
    // Starting at the centre makes the arc's joining line the first radius; closing the figure
    // draws the second.
    Commencer({(ABoite.Left + ABoite.Right) / 2, (ABoite.Top + ABoite.Bottom) / 2});
    Arc(ABoite, ADepart, ABalayage);
    Fermer();
}
void TCheminLisse::AjouterPolygone(std::span<const TPointF> APoints) {
    // Tested here as well as in AjouterLignes: without it an empty list would still record the
    // closing element.
    if (APoints.empty()) return;
    AjouterLignes(APoints);
    Fermer();
}
// The figure stays open, so a caller may go on adding to it. A single point records a start and no
// line.
void TCheminLisse::AjouterLignes(std::span<const TPointF> APoints) {
    if (APoints.empty()) return;
    Commencer(APoints[0]);
    for (size_t i = 1; i < APoints.size(); ++i)
        Ligne(APoints[i]);
}

namespace {

// The flag tells whether a figure is open. It decides if an arc is joined to what came before or
// starts on its own.
QPainterPath CheminQt(const TCheminLisse& AChemin) {
    QPainterPath p;
    bool figure = false;
    for (const TCheminLisse::TElement& e : AChemin.Elements()) {
        switch (e.Genre) {
        case TCheminLisse::cgDebut:
            p.moveTo(e.Point.X, e.Point.Y);
            figure = true;
            break;
        case TCheminLisse::cgLigne:
            p.lineTo(e.Point.X, e.Point.Y);
            figure = true;
            break;
        case TCheminLisse::cgArc: {
            const QRectF r(e.Boite.Left, e.Boite.Top, e.Boite.Width(), e.Boite.Height());
            // GDI+ turns clockwise on screen, Qt counter-clockwise.
            if (!figure) p.arcMoveTo(r, -e.Depart);
            // Both angles change sign: a start of 0 with a sweep of 90 becomes 0 and -90 for Qt,
            // which is the same arc on screen.
            p.arcTo(r, -e.Depart, -e.Balayage);
            figure = true;
            break;
        }
        case TCheminLisse::cgFermer:
            p.closeSubpath();
            // Without this, an arc following a closed figure would be tied by a line to Qt's
            // current point.
            figure = false;
            break;
        }
    }
    return p;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TCanvas: the bare canvas draws nowhere; it measures text with the font alone.

TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>()), FPen(std::make_unique<TPen>()),
      FBrush(std::make_unique<TBrush>()) {
    // The hook takes the brush's only OnChange slot and holds this canvas's address. Another
    // handler put there would stop the background mode from following the brush.
    FBrush->OnChange = [this](TObject*) { BrushChanged(); };
}
TCanvas::~TCanvas() = default;

void TCanvas::Changing() {
    if (OnChanging) OnChanging(this);
}
void TCanvas::Changed() {
    if (OnChange) OnChange(this);
}
// Runs at any change of the brush, its colour included, so it overrides an earlier SetBkMode: with
// a solid brush set to TRANSPARENT, a new colour brings OPAQUE back.
void TCanvas::BrushChanged() {
    FBkMode = FBrush->Style() == bsSolid ? OPAQUE : TRANSPARENT;
}

TRect TCanvas::ClipRect() const {
    return TRect{};
}
void TCanvas::FillRect(const TRect&) {}
void TCanvas::FrameRect(const TRect&) {}
void TCanvas::DrawFocusRect(const TRect&) {}
void TCanvas::Rectangle(int32_t, int32_t, int32_t, int32_t) {}
void TCanvas::RoundRect(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void TCanvas::Ellipse(int32_t, int32_t, int32_t, int32_t) {}
void TCanvas::Arc(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void TCanvas::Pie(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
// The position is recorded and nothing else happens, even while a path is open; the drawing LineTo
// adds the missing start to the path.
void TCanvas::MoveTo(int32_t X, int32_t Y) {
    FPenPos = {X, Y};
}
void TCanvas::LineTo(int32_t X, int32_t Y) {
    FPenPos = {X, Y};
}
void TCanvas::Polyline(std::span<const TPoint>) {}
void TCanvas::Polygon(std::span<const TPoint>) {}
TColor TCanvas::Pixel(int32_t, int32_t) const {
    // The value GDI's GetPixel returns for a point it cannot read; TCanevasQt::Pixel returns it
    // for the same purpose.
    return static_cast<TColor>(0xFFFFFFFFu);
}
void TCanvas::SetPixel(int32_t, int32_t, TColor) {}
void TCanvas::TextOut(int32_t X, int32_t Y, const String& AText) {
    FPenPos = {X + TextWidth(AText), Y};
}
void TCanvas::TextRect(const TRect&, int32_t, int32_t, const String&) {}

// The height comes from the font and not from the text, so an empty text still has the height of a
// line.
TSize TCanvas::TextExtent(const String& AText) {
    const TPoliceGdi police = plateforme::PoliceGdi(*FFont);
    return {TexteGdi::LargeurTexte(police, AText), TexteGdi::MetriquesTexte(police).tmHeight};
}
int32_t TCanvas::TextWidth(const String& AText) {
    return TextExtent(AText).cx;
}
int32_t TCanvas::TextHeight(const String& AText) {
    return TextExtent(AText).cy;
}

// The graphic draws itself at its own size, with X and Y as the top left corner. A null or empty
// graphic is skipped, here and in StretchDraw.
void TCanvas::Draw(int32_t X, int32_t Y, TGraphic* AGraphic) {
    if (!AGraphic || AGraphic->Empty()) return;
    AGraphic->Draw(*this, TRect{X, Y, X + AGraphic->Width(), Y + AGraphic->Height()});
}
void TCanvas::StretchDraw(const TRect& ARect, TGraphic* AGraphic) {
    if (!AGraphic || AGraphic->Empty()) return;
    AGraphic->Draw(*this, ARect);
}
void TCanvas::CopyRect(const TRect&, TCanvas*, const TRect&) {}
void TCanvas::AlphaBlend(const TRect&, TCanvas*, const TRect&, uint8_t) {}
void TCanvas::DessinerImage(const TRect&, const QImage&, const TRect&, uint8_t) {}
int32_t TCanvas::SaveDC() {
    // 0 is SaveDC's failure value in GDI; real levels start at 1.
    return 0;
}
bool TCanvas::RestoreDC(int32_t) {
    return false;
}
// Returns the mode in force before the call, so a caller can put it back. A value other than
// TRANSPARENT or OPAQUE changes nothing.
int32_t TCanvas::SetBkMode(int32_t AMode) {
    const int32_t ancien = FBkMode;
    if (AMode == TRANSPARENT || AMode == OPAQUE) FBkMode = AMode;
    return ancien;
}
void TCanvas::IntersectClipRect(const TRect&) {}
void TCanvas::ExcludeClipRect(const TRect&) {}
void TCanvas::SelectClipRgn(const TRegion*) {}
bool TCanvas::GetClipRgn(TRegion&) const {
    return false;
}
void TCanvas::BeginPath() {}
void TCanvas::EndPath() {}
void TCanvas::FillPath() {}
void TCanvas::StrokePath() {}
void TCanvas::StrokeAndFillPath() {}
void TCanvas::FlattenPath() {}
void TCanvas::SelectClipPath(TModeCombinaison) {}
int32_t TCanvas::GetPath(std::vector<TPoint>& APoints, std::vector<uint8_t>& AKinds) const {
    APoints.clear();
    AKinds.clear();
    return 0;
}
void TCanvas::RemplirCheminLisse(const TCheminLisse&, const TPinceauLisse&, TDecalagePixels) {}
void TCanvas::TracerCheminLisse(const TCheminLisse&, const TStyloLisse&, TDecalagePixels) {}

// ---------------------------------------------------------------------------------------------
// TCanevasQt

namespace {

// What the Qt font and the text unit's lines are made from: all of a TFont but its colour
// and orientation.
struct TFormePolice {
    // The key of the font cache: two fonts with equal keys share one resolved font.
    String Nom;
    int32_t Hauteur = 0;
    int32_t PixelsPerInch = 0;
    TFontStyles Style;
    TFontQuality Qualite = fqDefault;
    // False until Prendre has run, so a slot that was never filled matches no font, not even one
    // with the default values.
    bool Valide = false;

    bool Egale(const TFont& AFont) const {
        return Valide && Hauteur == AFont.Height() && PixelsPerInch == AFont.PixelsPerInch() &&
               Style == AFont.Style() && Qualite == AFont.Quality() && Nom == AFont.Name();
    }
    void Prendre(const TFont& AFont) {
        Nom = AFont.Name();
        Hauteur = AFont.Height();
        PixelsPerInch = AFont.PixelsPerInch();
        Style = AFont.Style();
        Qualite = AFont.Quality();
        Valide = true;
    }
};

} // namespace

// Peintre is either the canvas's own painter, which PeintrePropre owns and Ouvrir creates on
// Image, or one lent by AttacherPeintre, with PeintrePropre and Image null. LibererPeintre relies
// on this to end its own painter and leave a lent one alone.
struct TCanevasQt::TEtat {
    QImage* Image = nullptr;
    std::unique_ptr<QPainter> PeintrePropre;
    QPainter* Peintre = nullptr;
    QSize Taille;
    // The canvas's point at the image's top-left pixel (own painter only).
    QPoint Origine;
    // The surface in the canvas's coordinates.
    QRect Surface() const { return QRect(Origine, Taille); }

    // False means no clip at all, which differs from an empty Clip with AvecClip true, where no
    // point is inside.
    bool AvecClip = false;
    QRegion Clip;
    // Moved at each change of Clip or AvecClip. Peintre() hands the clip to the painter when the
    // two versions differ; starting at 1 and 0 makes the first call do so.
    uint32_t VersionClip = 1;
    uint32_t VersionClipAppliquee = 0;

    // GDI path
    bool EnChemin = false;
    // True between EndPath and the call that uses the path up. EnChemin and this flag are not true
    // together: BeginPath clears it and EndPath swaps the two.
    bool CheminPret = false;
    QPainterPath Chemin;

    // What SaveDC keeps. The font, pen and brush are not part of it, so RestoreDC leaves them as
    // they are.
    struct TSauvegarde {
        bool AvecClip;
        QRegion Clip;
        TPoint PenPos;
        int32_t BkMode;
        bool CheminPret;
        QPainterPath Chemin;
    };
    std::vector<TSauvegarde> Pile;

    // What was built from the drawing objects, rebuilt when their version moves; the font's
    // colour alone makes a new pen, not a new font.
    uint32_t VersionPolice = ~0u;
    // Describes the three fields below it. The four belong together, which is why Echanger swaps
    // them as a group.
    TFormePolice FormePolice;
    QFont Police;
    std::unique_ptr<TexteGdi::TPoliceResolue> Texte; // the font's lines, made with Police
    int32_t Ascendante = 0;
    // The fonts used just before, kept ready: a text of several styles goes back and forth
    // between them, a document's headings, sizes and styles between a dozen or more; each font
    // found here is not resolved, made and placed again.
    struct TPoliceRetenue {
        TFormePolice Forme;
        QFont Police;
        std::unique_ptr<TexteGdi::TPoliceResolue> Texte;
        int32_t Ascendante = 0;
    };
    std::array<TPoliceRetenue, 16> Recentes;
    // The slot given up next; slots are replaced in turn, whatever their last use.
    size_t ProchaineRecente = 0;
    // A swap and not a copy: the current font goes into the slot that the other one leaves, so
    // both stay resolved.
    void Echanger(TPoliceRetenue& ARetenue) {
        std::swap(FormePolice, ARetenue.Forme);
        std::swap(Police, ARetenue.Police);
        std::swap(Texte, ARetenue.Texte);
        std::swap(Ascendante, ARetenue.Ascendante);
    }
    uint32_t CouleurTexte = 0; // StyloTexte's 0xAARRGGBB, never 0 (opaque)
    QPen StyloTexte;

    QPainter* Ouvrir() {
        if (Peintre) return Peintre;
        // Without an image, or with a null one, there is no painter, and the drawing methods
        // return on that null.
        if (!Image || Image->isNull()) return nullptr;
        PeintrePropre = std::make_unique<QPainter>(Image);
        Peintre = PeintrePropre.get();
        // With origin (100, 50), the canvas's point (100, 50) falls on the image's pixel (0, 0).
        if (!Origine.isNull()) Peintre->translate(-Origine);
        // A new painter has no clip, so the stored one must be applied again.
        VersionClipAppliquee = 0;
        return Peintre;
    }
};

TCanevasQt::TCanevasQt() : FEtat(std::make_unique<TEtat>()) {}
TCanevasQt::TCanevasQt(QImage* AImage) : TCanevasQt() {
    AttacherImage(AImage);
}
// Detaching ends the canvas's own painter, so the image must still exist at this point, unless
// Detacher was called before the image went.
TCanevasQt::~TCanevasQt() {
    Detacher();
}

// The image stays the caller's and must outlive the attachment. No painter is opened yet: the
// first drawing does that.
void TCanevasQt::AttacherImage(QImage* AImage) {
    Detacher();
    FEtat->Image = AImage;
    FEtat->Taille = AImage ? AImage->size() : QSize();
}

// The painter stays the caller's, and the canvas will not end it. The size must be given, because
// there is no image to read it from, and Pixel() finds nothing to read on such a canvas.
void TCanevasQt::AttacherPeintre(QPainter* APeintre, const TSize& ATaille) {
    Detacher();
    FEtat->Peintre = APeintre;
    FEtat->Taille = QSize(ATaille.cx, ATaille.cy);
    FEtat->VersionClipAppliquee = 0;
}

// The clip, the path, the saved states and the font cache survive, so they carry over to what is
// attached next.
void TCanevasQt::Detacher() {
    LibererPeintre();
    FEtat->Peintre = nullptr;
    FEtat->Image = nullptr;
    FEtat->Taille = QSize();
    FEtat->Origine = QPoint();
}

void TCanevasQt::DefinirOrigine(const TPoint& AOrigine) {
    const QPoint o(AOrigine.X, AOrigine.Y);
    if (o == FEtat->Origine) return;
    // The painter is opened again with the new translation, its clip applied afresh.
    LibererPeintre();
    FEtat->Origine = o;
    ++FEtat->VersionClip;
}

TPoint TCanevasQt::Origine() const {
    return TPoint{FEtat->Origine.x(), FEtat->Origine.y()};
}

// From canvas to image coordinates: with origin (100, 50), a rectangle starting at (110, 60)
// starts at (10, 10) in the image.
TRect TCanevasQt::RectDansImage(const TRect& ARect) const {
    TRect r = ARect;
    r.Offset(-FEtat->Origine.x(), -FEtat->Origine.y());
    return r;
}

// Ends the canvas's own painter, after which the image may be read or replaced freely; the next
// drawing opens another. A lent painter is left open.
void TCanevasQt::LibererPeintre() {
    if (FEtat->PeintrePropre) {
        FEtat->PeintrePropre->end();
        FEtat->PeintrePropre.reset();
        FEtat->Peintre = nullptr;
    }
    // The image's owner may have given it another size since it was attached, so the size is read
    // again.
    if (FEtat->Image) FEtat->Taille = FEtat->Image->size();
}

QImage* TCanevasQt::Image() const {
    return FEtat->Image;
}

// Tells whether a drawing could get a painter, without opening one.
bool TCanevasQt::HandleAllocated() const {
    return FEtat->Peintre || (FEtat->Image && !FEtat->Image->isNull());
}

// The way to the painter for each drawing method. Callers set their raster operation, pen and
// brush after this call, since it puts the composition mode back; they can leave their mode behind
// them for the same reason.
QPainter* TCanevasQt::Peintre() {
    QPainter* p = FEtat->Ouvrir();
    if (!p) return nullptr;
    if (FEtat->VersionClipAppliquee != FEtat->VersionClip) {
        if (FEtat->AvecClip)
            p->setClipRegion(FEtat->Clip);
        else
            p->setClipping(false);
        FEtat->VersionClipAppliquee = FEtat->VersionClip;
    }
    // Set again only when changed since: each setter makes the engine update its state.
    if (p->testRenderHint(QPainter::Antialiasing)) p->setRenderHint(QPainter::Antialiasing, false);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Hatch textures start from the brush origin. Keeping it at 0, 0 makes the hatches of two
    // neighbouring fills meet.
    if (p->brushOrigin() != QPoint(0, 0)) p->setBrushOrigin(0, 0);
    return p;
}

TRect TCanevasQt::ClipRect() const {
    QRect r = FEtat->Surface();
    // The clip's bounding box, so with a clip of several pieces the result also covers the gaps
    // between them.
    if (FEtat->AvecClip) r = r.intersected(FEtat->Clip.boundingRect());
    return r.isEmpty() ? TRect{} : plateforme::RectDeQt(r);
}

namespace {

// The painter's pen for a GDI outline: cosmetic for width 1, flat caps so that a line
// leaves out its last pixel.
QPen StyloGdi(const TPen& APen) {
    if (APen.Style() == psClear) return QPen(Qt::NoPen);
    QPen p(CouleurQt(APen.Color()));
    const int w = std::max(1, APen.Width());
    // Width 0 is Qt's cosmetic pen: one device pixel, whatever the painter's transform.
    p.setWidth(w == 1 ? 0 : w);
    p.setCapStyle(w == 1 ? Qt::FlatCap : Qt::RoundCap);
    p.setJoinStyle(w == 1 ? Qt::MiterJoin : Qt::RoundJoin);
    const QList<qreal> motif = MotifGdi(APen.Style());
    // GDI's simple pens have dashes at width 1 only; wider ones come out solid whatever their
    // style.
    if (!motif.isEmpty() && w == 1) p.setDashPattern(motif);
    return p;
}

// A hatched brush gets a transparent ground, so whatever was drawn before shows between its lines.
QBrush PinceauGdi(const TBrush& ABrush) {
    switch (ABrush.Style()) {
    case bsClear:
        return QBrush(Qt::NoBrush);
    case bsSolid:
        return QBrush(CouleurQt(ABrush.Color()));
    default:
        return QBrush(TextureMotif(MotifHachureGdi(ABrush.Style()), CouleurQt(ABrush.Color()),
                                   Qt::transparent));
    }
}

} // namespace

// Draws with the canvas's pen and brush, the pen's raster operation applied; in a path the
// outline is recorded instead.
#define KT_GARDE_DESSIN                                                                            \
    Changing();                                                                                    \
    struct TFinDessin {                                                                            \
        TCanevasQt* C;                                                                             \
        ~TFinDessin() { C->Changed(); }                                                            \
    } finDessin{this};

void TCanevasQt::FillRect(const TRect& ARect) {
    if (FEtat->EnChemin) return;
    QPainter* p = Peintre();
    if (!p || ARect.IsEmpty() || Brush()->Style() == bsClear) return;
    // Placed after the tests, so a call that draws nothing raises neither OnChanging nor OnChange.
    // From here on, each way out raises OnChange through the guard's destructor.
    KT_GARDE_DESSIN
    if (Brush()->Style() == bsSolid)
        p->fillRect(plateforme::RectQt(ARect), CouleurQt(Brush()->Color()));
    else
        p->fillRect(plateforme::RectQt(ARect), PinceauGdi(*Brush()));
}

// Draws a one-pixel frame with the brush, not the pen. The tests on height and width keep a thin
// rectangle from having a pixel painted twice.
void TCanevasQt::FrameRect(const TRect& ARect) {
    if (FEtat->EnChemin) return;
    QPainter* p = Peintre();
    if (!p || ARect.IsEmpty() || Brush()->Style() == bsClear) return;
    KT_GARDE_DESSIN
    const QBrush b = PinceauGdi(*Brush());
    const TRect& r = ARect;
    p->fillRect(QRect(r.Left, r.Top, r.Width(), 1), b);
    if (r.Height() > 1) p->fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), b);
    if (r.Height() > 2) {
        // The sides leave out the first and last rows, which the two lines above have already
        // covered.
        p->fillRect(QRect(r.Left, r.Top + 1, 1, r.Height() - 2), b);
        if (r.Width() > 1) p->fillRect(QRect(r.Right - 1, r.Top + 1, 1, r.Height() - 2), b);
    }
}

// Inverting the same pixels a second time restores them, so drawing the same rectangle twice
// erases it. For this no pixel may be visited twice within one call.
void TCanevasQt::DrawFocusRect(const TRect& ARect) {
    if (FEtat->EnChemin) return;
    QPainter* p = Peintre();
    if (!p || ARect.IsEmpty()) return;
    KT_GARDE_DESSIN
    // Every other pixel of the frame inverted (XOR), as the system draws it.
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const QColor blanc(255, 255, 255);
    auto point = [&](int x, int y) {
        // The choice depends on the canvas's coordinates and not on the rectangle's corner, so a
        // second call picks the same pixels.
        if (((x + y) & 1) == 0) p->fillRect(QRect(x, y, 1, 1), blanc);
    };
    for (int x = ARect.Left; x < ARect.Right; ++x) {
        point(x, ARect.Top);
        // In a rectangle one pixel high, both edges are the same row, and a second inversion would
        // undo the first.
        if (ARect.Height() > 1) point(x, ARect.Bottom - 1);
    }
    // The corners belong to the rows above, so the columns start one pixel in and stop one pixel
    // short.
    for (int y = ARect.Top + 1; y < ARect.Bottom - 1; ++y) {
        point(ARect.Left, y);
        if (ARect.Width() > 1) point(ARect.Right - 1, y);
    }
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanevasQt::Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    const TRect r = Normaliser(X1, Y1, X2, Y2);
    if (FEtat->EnChemin) {
        // GDI leaves out the right and bottom edges: a rectangle from 0 to 10 has its outline on
        // pixels 0 to 9, hence the 1 taken off.
        FEtat->Chemin.addRect(QRectF(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
        return;
    }
    QPainter* p = Peintre();
    if (!p || r.IsEmpty()) return;
    KT_GARDE_DESSIN
    p->setCompositionMode(ModeComposition(Pen()->Mode()));
    const bool avecStylo = Pen()->Style() != psClear;
    const int w = avecStylo ? std::max(1, Pen()->Width()) : 0;
    // The pen covers a band of its width inside the rectangle; the brush fills the rest.
    const QRect interieur = plateforme::RectQt(r).adjusted(w, w, -w, -w);
    if (Brush()->Style() != bsClear) {
        const QRect zone = avecStylo ? interieur : plateforme::RectQt(r);
        if (zone.isValid()) p->fillRect(zone, PinceauGdi(*Brush()));
    }
    if (!avecStylo) return;
    // Solid bands are filled instead of stroked, which keeps a wide pen inside the rectangle.
    // Dashed styles wider than 1 are solid too, as in StyloGdi.
    if (Pen()->Style() == psSolid || Pen()->Style() == psInsideFrame || w > 1) {
        const QColor c = CouleurQt(Pen()->Color());
        QRegion bande(plateforme::RectQt(r));
        // When the pen leaves no interior, the band is the whole rectangle: a pen 3 wide fills one
        // of 5 by 5. The region's pieces do not overlap, so an inverting mode touches each pixel
        // once.
        if (interieur.isValid()) bande -= QRegion(interieur);
        for (const QRect& q : bande)
            p->fillRect(q, c);
    } else {
        p->setPen(StyloGdi(*Pen()));
        p->setBrush(Qt::NoBrush);
        p->drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
    }
}

void TCanevasQt::RoundRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3) {
    const TRect r = Normaliser(X1, Y1, X2, Y2);
    const QRectF q(r.Left, r.Top, r.Width() - 1, r.Height() - 1);
    // X3 and Y3 are the corner ellipse's full width and height. They are held to the rectangle's
    // size and halved into radii: with X3 = 50 in a rectangle 20 wide, the radius is 10. The sign
    // is ignored.
    const double rx = std::min(std::abs(X3), r.Width()) / 2.0;
    const double ry = std::min(std::abs(Y3), r.Height()) / 2.0;
    if (FEtat->EnChemin) {
        FEtat->Chemin.addRoundedRect(q, rx, ry);
        return;
    }
    QPainter* p = Peintre();
    if (!p || r.IsEmpty()) return;
    KT_GARDE_DESSIN
    p->setCompositionMode(ModeComposition(Pen()->Mode()));
    p->setPen(StyloGdi(*Pen()));
    p->setBrush(PinceauGdi(*Brush()));
    p->drawRoundedRect(q, rx, ry);
}

void TCanevasQt::Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    const TRect r = Normaliser(X1, Y1, X2, Y2);
    // One pixel less each way, since the outline passes through the last pixel inside the box:
    // from 0 to 10 it runs from 0 to 9.
    const QRectF q(r.Left, r.Top, r.Width() - 1, r.Height() - 1);
    if (FEtat->EnChemin) {
        FEtat->Chemin.addEllipse(q);
        return;
    }
    QPainter* p = Peintre();
    if (!p || r.IsEmpty()) return;
    KT_GARDE_DESSIN
    p->setCompositionMode(ModeComposition(Pen()->Mode()));
    p->setPen(StyloGdi(*Pen()));
    p->setBrush(PinceauGdi(*Brush()));
    p->drawEllipse(q);
}

// Draws counter-clockwise from the radial through (X3, Y3) to the one through (X4, Y4). The pen
// position plays no part and does not move.
void TCanevasQt::Arc(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3,
                     int32_t X4, int32_t Y4) {
    const TRect r = Normaliser(X1, Y1, X2, Y2);
    const QRectF q(r.Left, r.Top, r.Width() - 1, r.Height() - 1);
    const double a1 = AngleRadial(q, X3, Y3);
    double balayage = AngleRadial(q, X4, Y4) - a1;
    // Keeps the sweep above 0 and at most 360. From 90 to 0 degrees the difference is -90, so the
    // arc turns 270; two equal radials give the whole ellipse.
    if (balayage <= 0) balayage += 360;
    if (FEtat->EnChemin) {
        FEtat->Chemin.arcMoveTo(q, a1);
        FEtat->Chemin.arcTo(q, a1, balayage);
        return;
    }
    QPainter* p = Peintre();
    if (!p || r.IsEmpty()) return;
    KT_GARDE_DESSIN
    p->setCompositionMode(ModeComposition(Pen()->Mode()));
    p->setPen(StyloGdi(*Pen()));
    // An arc is a line alone. drawPath would otherwise fill it with the brush left by an earlier
    // call.
    p->setBrush(Qt::NoBrush);
    QPainterPath chemin;
    chemin.arcMoveTo(q, a1);
    chemin.arcTo(q, a1, balayage);
    p->drawPath(chemin);
}

void TCanevasQt::Pie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3,
                     int32_t X4, int32_t Y4) {
    const TRect r = Normaliser(X1, Y1, X2, Y2);
    const QRectF q(r.Left, r.Top, r.Width() - 1, r.Height() - 1);
    const double a1 = AngleRadial(q, X3, Y3);
    double balayage = AngleRadial(q, X4, Y4) - a1;
    if (balayage <= 0) balayage += 360;
    QPainterPath chemin;
    // From the centre, arcTo first draws the radius to the arc's start, and closing the figure
    // brings the outline back here.
    chemin.moveTo(q.center());
    chemin.arcTo(q, a1, balayage);
    chemin.closeSubpath();
    if (FEtat->EnChemin) {
        FEtat->Chemin.addPath(chemin);
        return;
    }
    QPainter* p = Peintre();
    if (!p || r.IsEmpty()) return;
    KT_GARDE_DESSIN
    p->setCompositionMode(ModeComposition(Pen()->Mode()));
    p->setPen(StyloGdi(*Pen()));
    p->setBrush(PinceauGdi(*Brush()));
    p->drawPath(chemin);
}

void TCanevasQt::LineTo(int32_t X, int32_t Y) {
    const TPoint depart = FPenPos;
    // The position moves first, so it is right even when nothing gets drawn: in a path, with a
    // clear pen or without a painter.
    FPenPos = {X, Y};
    if (FEtat->EnChemin) {
        // MoveTo records nothing in the path, so a new figure starts here when the pen is not
        // where the path ended. An empty path reports its position as 0, 0, hence the separate
        // test on the count.
        if (FEtat->Chemin.elementCount() == 0 ||
            FEtat->Chemin.currentPosition() != QPointF(depart.X, depart.Y))
            FEtat->Chemin.moveTo(depart.X, depart.Y);
        FEtat->Chemin.lineTo(X, Y);
        return;
    }
    QPainter* p = Peintre();
    if (!p || Pen()->Style() == psClear || depart == FPenPos) return;
    KT_GARDE_DESSIN
    p->setCompositionMode(ModeComposition(Pen()->Mode()));
    p->setPen(StyloGdi(*Pen()));
    p->drawLine(depart.X, depart.Y, X, Y);
}

// The pen position is neither used nor moved. In a path the points form a new figure that stays
// open.
void TCanevasQt::Polyline(std::span<const TPoint> APoints) {
    if (APoints.size() < 2) return;
    QPolygon poly;
    for (const TPoint& pt : APoints)
        poly << QPoint(pt.X, pt.Y);
    if (FEtat->EnChemin) {
        FEtat->Chemin.moveTo(poly[0]);
        for (qsizetype i = 1; i < poly.size(); ++i)
            FEtat->Chemin.lineTo(poly[i]);
        return;
    }
    QPainter* p = Peintre();
    if (!p || Pen()->Style() == psClear) return;
    KT_GARDE_DESSIN
    p->setCompositionMode(ModeComposition(Pen()->Mode()));
    p->setPen(StyloGdi(*Pen()));
    p->drawPolyline(poly);
}

void TCanevasQt::Polygon(std::span<const TPoint> APoints) {
    if (APoints.size() < 2) return;
    QPolygon poly;
    for (const TPoint& pt : APoints)
        poly << QPoint(pt.X, pt.Y);
    if (FEtat->EnChemin) {
        FEtat->Chemin.addPolygon(QPolygonF(poly));
        FEtat->Chemin.closeSubpath();
        return;
    }
    QPainter* p = Peintre();
    if (!p) return;
    KT_GARDE_DESSIN
    p->setCompositionMode(ModeComposition(Pen()->Mode()));
    p->setPen(StyloGdi(*Pen()));
    p->setBrush(PinceauGdi(*Brush()));
    // The odd-even rule is GDI's default polygon fill mode (ALTERNATE): where the outline crosses
    // itself, areas enclosed twice stay empty.
    p->drawPolygon(poly, Qt::OddEvenFill);
}

TColor TCanevasQt::Pixel(int32_t X, int32_t Y) const {
    const QImage* i = FEtat->Image;
    // The image is read in its own coordinates, while the clip below is kept in the canvas's, so
    // both points are needed.
    const QPoint dansImage = QPoint(X, Y) - FEtat->Origine;
    if (!i || !i->rect().contains(dansImage)) return static_cast<TColor>(0xFFFFFFFFu);
    if (FEtat->AvecClip && !FEtat->Clip.contains(QPoint(X, Y)))
        return static_cast<TColor>(0xFFFFFFFFu);
    const QRgb c = i->pixel(dansImage);
    return static_cast<TColor>(RGB(static_cast<uint8_t>(qRed(c)), static_cast<uint8_t>(qGreen(c)),
                                   static_cast<uint8_t>(qBlue(c))));
}

void TCanevasQt::SetPixel(int32_t X, int32_t Y, TColor AColor) {
    QPainter* p = Peintre();
    if (!p) return;
    KT_GARDE_DESSIN
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->fillRect(QRect(X, Y, 1, 1), CouleurQt(AColor));
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// The Qt font and the text unit's lines are made again only when the TFont changed more
// than its colour, or when a private font came or went.
void TCanevasQt::ActualiserPolice() {
    // Tries the cheapest answers first: same version, same key after a change such as the colour,
    // a font among the recent ones, and only then a full resolution.
    TEtat& e = *FEtat;
    const bool perimee = e.Texte && e.Texte->Perimee();
    if (e.VersionPolice == Font()->Version() && !perimee) return;
    // Noted before the other tests, so the next call stops at the version whichever way this one
    // ends.
    e.VersionPolice = Font()->Version();
    if (e.FormePolice.Egale(*Font()) && !perimee) return;
    for (TEtat::TPoliceRetenue& r : e.Recentes) {
        // A slot whose lines went out of date is passed over even when its key matches.
        if (r.Texte && r.Forme.Egale(*Font()) && !r.Texte->Perimee()) {
            e.Echanger(r);
            return;
        }
    }
    // The current font is put aside in the next slot, and what comes out is overwritten below. An
    // outdated font is not worth keeping, and on first use there is none to keep.
    if (e.Texte && !perimee) {
        e.Echanger(e.Recentes[e.ProchaineRecente]);
        e.ProchaineRecente = (e.ProchaineRecente + 1) % e.Recentes.size();
    }
    e.FormePolice.Prendre(*Font());
    // The Qt font from the measures just resolved, not looked up a second time.
    e.Texte = std::make_unique<TexteGdi::TPoliceResolue>(plateforme::PoliceGdi(*Font()));
    plateforme::PoliceQtMesuree(*Font(), e.Texte->Metriques(), e.Police);
    // The distance from the top of the line to its baseline; Qt places text by the baseline, the
    // canvas by the top.
    e.Ascendante = e.Texte->Metriques().Texte.tmAscent;
}

// The text's extent, its line placed once for the drawing that follows.
TSize TCanevasQt::PlacerTexte(const String& AText) {
    // The font must be current before the line is placed. The resolved font remembers that line
    // for DessinerTexte, so no other text may be measured in between.
    ActualiserPolice();
    return TSize{FEtat->Texte->Placer(AText), FEtat->Texte->Metriques().Texte.tmHeight};
}

TSize TCanevasQt::TextExtent(const String& AText) {
    return PlacerTexte(AText);
}

// The line PlacerTexte placed, in the font's colour; the painter's pen is set only when the
// colour changed or another primitive set its own.
void TCanevasQt::DessinerTexte(QPainter& APeintre, int32_t AX, int32_t AY, const String& AText) {
    TEtat& e = *FEtat;
    // Resolved at each call: a system colour follows the theme.
    const uint32_t couleur = plateforme::CouleurArgb(Font()->Color());
    if (e.CouleurTexte != couleur) {
        e.CouleurTexte = couleur;
        e.StyloTexte = QPen(QColor::fromRgba(couleur));
    }
    APeintre.setPen(e.StyloTexte);
    if (e.Texte) {
        e.Texte->Dessiner(APeintre, AX, AY);
        return;
    }
    APeintre.setFont(e.Police);
    APeintre.drawText(QPointF(AX, AY + e.Ascendante), VersQString(AText));
}

void TCanevasQt::TextOut(int32_t X, int32_t Y, const String& AText) {
    ActualiserPolice();
    // Orientation counts tenths of a degree, counter-clockwise: 450 is 45 degrees. Qt's rotate
    // turns clockwise, hence the minus sign at its calls.
    const double angle = Font()->Orientation() / 10.0;
    if (FEtat->EnChemin) {
        QPainterPath t;
        // The outline is made with its top left corner at 0, 0, then turned around that corner and
        // moved to X, Y.
        t.addText(0, FEtat->Ascendante, FEtat->Police, VersQString(AText));
        QTransform m;
        m.translate(X, Y);
        m.rotate(-angle);
        FEtat->Chemin.addPath(m.map(t));
        return;
    }
    QPainter* p = Peintre();
    if (!p) return;
    KT_GARDE_DESSIN
    const TSize taille = PlacerTexte(AText);
    // Turned text is drawn in its own frame; straight text where it stands, without one.
    const bool tourne = angle != 0;
    if (tourne) {
        p->save();
        p->translate(X, Y);
        p->rotate(-angle);
    }
    const int32_t x = tourne ? 0 : X;
    const int32_t y = tourne ? 0 : Y;
    if (FBkMode == OPAQUE)
        p->fillRect(QRect(x, y, taille.cx, taille.cy), CouleurQt(Brush()->Color()));
    DessinerTexte(*p, x, y, AText);
    if (tourne) p->restore();
    if (!tourne) {
        // The next text can follow on from the pen position, as after the bare canvas's TextOut.
        FPenPos = {X + taille.cx, Y};
        return;
    }
    // The position moves along the turned baseline, with y growing downwards: 50 pixels of text at
    // 90 degrees end at (X, Y - 50).
    const double rad = angle * std::numbers::pi / 180;
    FPenPos = {X + static_cast<int32_t>(std::lround(taille.cx * std::cos(rad))),
               Y - static_cast<int32_t>(std::lround(taille.cx * std::sin(rad)))};
}

// Fills the rectangle, then lets TextOut draw inside it under a temporary clip. TextOut raises its
// own OnChanging and OnChange within this call's pair.
void TCanevasQt::TextRect(const TRect& ARect, int32_t X, int32_t Y, const String& AText) {
    if (FEtat->EnChemin) return;
    QPainter* p = Peintre();
    if (!p) return;
    KT_GARDE_DESSIN
    if (Brush()->Style() != bsClear && !ARect.IsEmpty())
        p->fillRect(plateforme::RectQt(ARect), CouleurQt(Brush()->Color()));
    // ExtTextOut clipped to the rectangle, its background already filled.
    const TPoint pos = FPenPos;
    const int32_t bk = FBkMode;
    const bool avecClip = FEtat->AvecClip;
    const QRegion clip = FEtat->Clip;
    IntersectClipRect(ARect);
    // With OPAQUE, TextOut would paint the text's own background again.
    FBkMode = TRANSPARENT;
    TextOut(X, Y, AText);
    FBkMode = bk;
    FEtat->AvecClip = avecClip;
    FEtat->Clip = clip;
    // Clip was put back by hand, so the version must move or the painter would keep the narrower
    // one.
    ++FEtat->VersionClip;
    // TextOut moved the pen position; this call is meant to leave it where it was.
    FPenPos = pos;
}

namespace {

// The source image of a canvas, when it has one.
const QImage* ImageSource(TCanvas* ASource) {
    // Null for a null or bare canvas and for one on a lent painter. A non-null answer proves the
    // type, so the callers may use static_cast afterwards.
    auto* c = dynamic_cast<TCanevasQt*>(ASource);
    return c ? c->Image() : nullptr;
}

} // namespace

void TCanevasQt::DessinerImage(const TRect& ADest, const QImage& AImage, const TRect& ASource,
                               uint8_t AAlpha) {
    if (FEtat->EnChemin) return;
    QPainter* p = Peintre();
    if (!p || ADest.IsEmpty() || AImage.isNull()) return;
    KT_GARDE_DESSIN
    // StretchBlt's colour-on-colour stretch: nearest pixels.
    p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    p->setOpacity(AAlpha / 255.0);
    p->drawImage(plateforme::RectQt(ADest), AImage, plateforme::RectQt(ASource));
    // Peintre() does not reset the opacity, so a value left here would make later drawings
    // translucent. An AAlpha of 255 gives an opacity of 1, and 128 about one half.
    p->setOpacity(1);
}

void TCanevasQt::CopyRect(const TRect& ADest, TCanvas* ASource, const TRect& ASourceRect) {
    const QImage* i = ImageSource(ASource);
    if (!i) return;
    auto* source = static_cast<TCanevasQt*>(ASource);
    if (source == this) {
        // Copying within one image: through a copy of the source part.
        const QImage copie = i->copy(plateforme::RectQt(source->RectDansImage(ASourceRect)));
        // The copy holds the source part alone, so its rectangle starts at 0, 0.
        DessinerImage(ADest, copie, TRect{0, 0, ASourceRect.Width(), ASourceRect.Height()});
        return;
    }
    QPainter* p = Peintre();
    if (!p) return;
    p->setCompositionMode(QPainter::CompositionMode_Source);
    DessinerImage(ADest, *i, source->RectDansImage(ASourceRect));
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanevasQt::AlphaBlend(const TRect& ADest, TCanvas* ASource, const TRect& ASourceRect,
                            uint8_t AAlpha) {
    const QImage* i = ImageSource(ASource);
    if (!i) return;
    // No per-pixel alpha: the source counts as opaque.
    const TRect s = static_cast<TCanevasQt*>(ASource)->RectDansImage(ASourceRect);
    // RGB32 carries no alpha, so AAlpha alone sets the mix. Being a copy, it also allows the
    // source to be this very canvas.
    const QImage opaque = i->copy(plateforme::RectQt(s)).convertToFormat(QImage::Format_RGB32);
    DessinerImage(ADest, opaque, TRect{0, 0, ASourceRect.Width(), ASourceRect.Height()}, AAlpha);
}

int32_t TCanevasQt::SaveDC() {
    FEtat->Pile.push_back(
        {FEtat->AvecClip, FEtat->Clip, FPenPos, FBkMode, FEtat->CheminPret, FEtat->Chemin});
    // The new depth, starting at 1, which RestoreDC takes as a level.
    return static_cast<int32_t>(FEtat->Pile.size());
}

bool TCanevasQt::RestoreDC(int32_t ANiveau) {
    const auto n = static_cast<int32_t>(FEtat->Pile.size());
    // A negative level counts back from the top. With three states saved, -1 is level 3 and -2 is
    // level 2; a positive level is used as it stands, and 0 is refused.
    const int32_t cible = ANiveau < 0 ? n + ANiveau + 1 : ANiveau;
    if (cible < 1 || cible > n) return false;
    const TEtat::TSauvegarde s = FEtat->Pile[static_cast<size_t>(cible - 1)];
    // The restored level leaves the stack along with those above it, so it cannot be restored
    // twice.
    FEtat->Pile.resize(static_cast<size_t>(cible - 1));
    FEtat->AvecClip = s.AvecClip;
    FEtat->Clip = s.Clip;
    ++FEtat->VersionClip;
    FPenPos = s.PenPos;
    FBkMode = s.BkMode;
    FEtat->CheminPret = s.CheminPret;
    FEtat->Chemin = s.Chemin;
    // A path being recorded is abandoned; a finished one that was saved comes back, ready for use.
    FEtat->EnChemin = false;
    return true;
}

void TCanevasQt::IntersectClipRect(const TRect& ARect) {
    const QRegion r = ARect.IsEmpty() ? QRegion() : QRegion(plateforme::RectQt(ARect));
    // Having no clip means everything is allowed, so the first rectangle becomes the clip itself.
    // An empty rectangle gives an empty clip, not the lack of one.
    FEtat->Clip = FEtat->AvecClip ? FEtat->Clip.intersected(r) : r;
    FEtat->AvecClip = true;
    ++FEtat->VersionClip;
}

void TCanevasQt::ExcludeClipRect(const TRect& ARect) {
    // A rectangle can only be taken out of something, so without a clip the whole surface serves
    // as the start. On a 100 by 100 surface, excluding the left 50 columns leaves the right 50.
    const QRegion tout = FEtat->AvecClip ? FEtat->Clip : QRegion(FEtat->Surface());
    FEtat->Clip = ARect.IsEmpty() ? tout : tout.subtracted(QRegion(plateforme::RectQt(ARect)));
    FEtat->AvecClip = true;
    ++FEtat->VersionClip;
}

// A null region removes the clip, while an empty one shuts everything out. The region is copied,
// so the caller may change or destroy it afterwards.
void TCanevasQt::SelectClipRgn(const TRegion* ARegion) {
    FEtat->AvecClip = ARegion != nullptr;
    FEtat->Clip = ARegion ? ARegion->FDonnees->Region : QRegion();
    ++FEtat->VersionClip;
}

// Without a clip, returns false and leaves ARegion untouched, so that case is not mistaken for an
// empty clip.
bool TCanevasQt::GetClipRgn(TRegion& ARegion) const {
    if (!FEtat->AvecClip) return false;
    ARegion.FDonnees->Region = FEtat->Clip;
    return true;
}

// Drops an earlier path, finished or not. From here the outline methods record, until EndPath or
// RestoreDC.
void TCanevasQt::BeginPath() {
    FEtat->EnChemin = true;
    FEtat->CheminPret = false;
    FEtat->Chemin = QPainterPath();
}

void TCanevasQt::EndPath() {
    // Without a BeginPath there is nothing to finish, and a path that is already finished stays
    // ready.
    if (!FEtat->EnChemin) return;
    FEtat->EnChemin = false;
    FEtat->CheminPret = true;
}

void TCanevasQt::FillPath() {
    PeindreChemin(true, false);
}

void TCanevasQt::StrokePath() {
    PeindreChemin(false, true);
}

void TCanevasQt::StrokeAndFillPath() {
    PeindreChemin(true, true);
}

// The closed path filled with the brush and/or stroked with the pen, then forgotten.
void TCanevasQt::PeindreChemin(bool ARemplir, bool ATracer) {
    if (!FEtat->CheminPret) return;
    if (QPainter* p = Peintre()) {
        KT_GARDE_DESSIN
        if (ARemplir) p->fillPath(FEtat->Chemin, PinceauGdi(*Brush()));
        // After the fill, so the half of the outline that lies inside the figure is not covered.
        if (ATracer) p->strokePath(FEtat->Chemin, StyloGdi(*Pen()));
    }
    // The path is used up even when there was no painter to draw it.
    FEtat->CheminPret = false;
    FEtat->Chemin = QPainterPath();
}

// Replaces the curves by short straight lines. The path stays ready, so it can still be filled,
// stroked or read by GetPath.
void TCanevasQt::FlattenPath() {
    if (!FEtat->CheminPret) return;
    QPainterPath plat;
    for (const QPolygonF& poly : FEtat->Chemin.toSubpathPolygons()) {
        if (poly.isEmpty()) continue;
        plat.moveTo(poly[0]);
        for (qsizetype i = 1; i < poly.size(); ++i)
            plat.lineTo(poly[i]);
    }
    FEtat->Chemin = plat;
}

void TCanevasQt::SelectClipPath(TModeCombinaison AMode) {
    if (!FEtat->CheminPret) return;
    TRegion chemin;
    chemin.FDonnees->Region = QRegion(FEtat->Chemin.toFillPolygon().toPolygon());
    TRegion actuel;
    if (FEtat->AvecClip)
        actuel.FDonnees->Region = FEtat->Clip;
    else
        actuel.FDonnees->Region = QRegion(FEtat->Surface());
    // Combiner's RGN_COPY keeps its left operand, which would be the present clip, so the copy is
    // handled here. With RGN_DIFF the path is cut out of the present clip.
    const TRegion r = AMode == RGN_COPY ? chemin : actuel.Combiner(chemin, AMode);
    SelectClipRgn(&r);
    FEtat->CheminPret = false;
    FEtat->Chemin = QPainterPath();
}

// Gives the finished path as points rounded to pixels, with their GDI kinds, and leaves it ready.
// Returns the number of points, or -1 without a finished path, the vectors being emptied either
// way.
int32_t TCanevasQt::GetPath(std::vector<TPoint>& APoints, std::vector<uint8_t>& AKinds) const {
    APoints.clear();
    AKinds.clear();
    if (!FEtat->CheminPret) return -1;
    const QPainterPath& c = FEtat->Chemin;
    size_t debutFigure = 0;
    auto fermerSiBoucle = [&]() {
        // A figure whose last point comes back to its start is a closed one.
        if (APoints.size() > debutFigure + 2 && APoints.back() == APoints[debutFigure]) {
            // The repeated point goes, and the one before it takes the closing mark. Rectangle(0,
            // 0, 10, 10) recorded five points ending at (0, 0); four come out, the last being (0,
            // 9), marked as a line that closes the figure.
            APoints.pop_back();
            AKinds.pop_back();
            AKinds.back() |= PT_CLOSEFIGURE;
        }
    };
    for (int i = 0; i < c.elementCount(); ++i) {
        const QPainterPath::Element e = c.elementAt(i);
        const TPoint pt{static_cast<int32_t>(std::lround(e.x)),
                        static_cast<int32_t>(std::lround(e.y))};
        uint8_t genre = PT_LINETO;
        if (e.isMoveTo()) {
            // A new start ends the figure before it, which must be closed while debutFigure still
            // points at its first point. The last figure has no start after it, hence the call
            // after the loop.
            fermerSiBoucle();
            debutFigure = APoints.size();
            genre = PT_MOVETO;
        } else if (e.isCurveTo() || e.type == QPainterPath::CurveToDataElement) {
            // Qt stores a cubic curve as one CurveTo element and two data elements; each becomes a
            // point of kind PT_BEZIERTO, three to a curve as in GDI.
            genre = PT_BEZIERTO;
        }
        APoints.push_back(pt);
        AKinds.push_back(genre);
    }
    fermerSiBoucle();
    return static_cast<int32_t>(APoints.size());
}

void TCanevasQt::RemplirCheminLisse(const TCheminLisse& AChemin, const TPinceauLisse& APinceau,
                                    TDecalagePixels ADecalage) {
    QPainter* p = Peintre();
    if (!p || AChemin.Vide()) return;
    KT_GARDE_DESSIN
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    // Without an offset, GDI+ puts pixel centres on whole coordinates, while Qt puts them on
    // halves; moving by half a pixel makes the two agree.
    if (ADecalage == dpAucun) p->translate(0.5, 0.5);
    QBrush b;
    // A hatch number outside 0 to 52 is filled with the plain colour, like HachurePleine, and
    // CouleurFond is then not used.
    if (APinceau.Hachure == HachurePleine || APinceau.Hachure < 0 || APinceau.Hachure > 52)
        b = QBrush(CouleurQt(APinceau.Couleur, APinceau.Alpha));
    else
        b = QBrush(TextureMotif(MotifHachureGdiPlus(APinceau.Hachure),
                                CouleurQt(APinceau.Couleur, APinceau.Alpha),
                                CouleurQt(APinceau.CouleurFond, APinceau.AlphaFond)));
    // Hatches stay on the device's grid whatever the offset.
    if (ADecalage == dpAucun) b.setTransform(QTransform::fromTranslate(-0.5, -0.5));
    p->fillPath(CheminQt(AChemin), b);
    // Undoes the half-pixel move, which Peintre() would not put back.
    p->restore();
}

void TCanevasQt::TracerCheminLisse(const TCheminLisse& AChemin, const TStyloLisse& AStylo,
                                   TDecalagePixels ADecalage) {
    QPainter* p = Peintre();
    if (!p || AChemin.Vide() || AStylo.Style == psClear) return;
    KT_GARDE_DESSIN
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    if (ADecalage == dpAucun) p->translate(0.5, 0.5);
    QPen stylo(CouleurQt(AStylo.Couleur, AStylo.Alpha));
    // Qt takes width 0 as a one-pixel cosmetic pen; the tiny minimum keeps a zero width close to
    // nothing instead.
    stylo.setWidthF(std::max(AStylo.Largeur, 1e-3));
    // Flat caps add no length, so dashes and gaps keep the proportions of the pattern.
    stylo.setCapStyle(Qt::FlatCap);
    stylo.setJoinStyle(Qt::MiterJoin);
    const QList<qreal> motif = MotifGdiPlus(AStylo.Style);
    if (!motif.isEmpty()) stylo.setDashPattern(motif);
    p->strokePath(CheminQt(AChemin), stylo);
    p->restore();
}

namespace plateforme {

// Lends a painter to APeindre as a canvas whose 0, 0 is the zone's top left corner. The canvas is
// local, so APeindre must not keep it. The final restore puts the painter's transform, clip, pen
// and brush back for the caller.
void PeindreDansZone(QPainter& APeintre, const TRect& AZone,
                     const std::function<void(TCanvas&)>& APeindre) {
    APeintre.save();
    APeintre.translate(AZone.Left, AZone.Top);
    APeintre.setClipRect(0, 0, AZone.Width(), AZone.Height(), Qt::IntersectClip);
    TCanevasQt canevas;
    canevas.AttacherPeintre(&APeintre, AZone.Size());
    // The canvas needs a clip of its own: without one, its first drawing would switch the
    // painter's clipping off, and the zone's limit with it.
    canevas.IntersectClipRect({0, 0, AZone.Width(), AZone.Height()});
    APeindre(canevas);
    canevas.Detacher();
    APeintre.restore();
}

} // namespace plateforme
