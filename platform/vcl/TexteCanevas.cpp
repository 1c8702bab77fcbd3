/*
 * Lets the GDI text layout draw on a TCanvas: both DrawText functions wrap the canvas in a surface
 * for the call, and the layout calls back to read the font, measure a line, draw pieces and fill
 * mnemonic underlines.
 */
#include "platform/vcl/TexteCanevas.h"

#include "platform/vcl/ChainesQt.h"

#include "platform/rtl/Geometrie.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Polices.h"
#include "platform/vcl/TexteGdi.h"

#include <memory>

using plateforme::VersQString;

namespace {

// DrawText's pieces drawn as TextOut draws them, clipped to the rectangle when asked.
class TSurfaceCanevas final : public TSurfaceTexteGdi {
public:
    explicit TSurfaceCanevas(TCanvas& ACanvas) : FCanvas(ACanvas) {}

    TPoliceGdi PoliceTexte() const override { return plateforme::PoliceGdi(*FCanvas.Font()); }

    TSize EtendueLigne(std::u16string_view ATexte) override {
        return FCanvas.TextExtent(String(ATexte));
    }

    void DessinerMorceauTexte(int32_t AX, int32_t AY, std::u16string_view ATexte,
                              const TRect* ADecoupe) override {
        const TPoint stylo = FCanvas.PenPos();
        // The clip is narrowed between SaveDC and RestoreDC, so the next piece starts from the
        // canvas's own clipping.
        const int32_t niveau = ADecoupe ? FCanvas.SaveDC() : 0;
        if (ADecoupe) FCanvas.IntersectClipRect(*ADecoupe);
        FCanvas.TextOut(AX, AY, String(ATexte));
        if (ADecoupe) FCanvas.RestoreDC(niveau);
        // DrawText leaves the pen where it was.
        FCanvas.MoveTo(stylo.X, stylo.Y);
    }

    void RemplirSoulignement(const TRect& ARect, const TRect* ADecoupe) override {
        TRect r = ARect;
        // With ARect from x 10 to 50 and a clip ending at 30, r runs from 10 to 30; with no
        // overlap nothing is filled.
        if (ADecoupe && !IntersectRect(r, ARect, *ADecoupe)) return;
        TBrush* pinceau = FCanvas.Brush();
        const TColor couleur = pinceau->Color();
        const TBrushStyle style = pinceau->Style();
        const int32_t mode = FCanvas.BkMode();
        // FillRect paints with the brush, so the brush borrows the font's colour for the
        // underline.
        pinceau->SetColor(FCanvas.Font()->Color());
        pinceau->SetStyle(bsSolid);
        FCanvas.FillRect(r);
        pinceau->SetColor(couleur);
        pinceau->SetStyle(style);
        FCanvas.SetBkMode(mode);
    }

private:
    TCanvas& FCanvas;
};

} // namespace

int32_t DrawText(TCanvas& ACanvas, std::u16string_view ATexte, TRect& ARect, uint32_t AFormat) {
    TSurfaceCanevas surface(ACanvas);
    return TexteGdi::DrawText(surface, ATexte, ARect, AFormat);
}

// The text changes only when AFormat has DT_MODIFYSTRING with DT_END_ELLIPSIS or DT_WORD_ELLIPSIS;
// the lines shown then come back joined by CR LF.
int32_t DrawText(TCanvas& ACanvas, String& ATexte, TRect& ARect, uint32_t AFormat) {
    TSurfaceCanevas surface(ACanvas);
    return TexteGdi::DrawText(surface, ATexte, ARect, AFormat);
}
