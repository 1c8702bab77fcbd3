#pragma once
// A canvas without device on which the grid paints a cell a second time to learn what it
// shows: the texts written (to copy a list as text), the extent drawn (to measure a
// column) or a cell record with its HTML and pictures. The grid starts each cell with
// PrepareNextCellExportCSV, paints it, and reads GetTexte, GetWidth, Graphic or InfoCell.

#include "lists/data/TypesListeKorva.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"
#include "platform/vcl/Canevas.h"

#include <cstdint>
#include <functional>
#include <memory>

enum TModeExport : uint8_t { meCSV, meCalcSize, meCalcInfoCell, meInfosCell };
KT_INFOS_ENUMERATION(TModeExport, meCSV, meCalcSize, meCalcInfoCell, meInfosCell)

class TCanvasExportCSV : public TCanvas {
    KT_CLASSE(TCanvasExportCSV, TCanvas)
public:
    // The reference canvas (not owned) measures the texts in a copy of its font taken now.
    TCanvasExportCSV(TCanvas* ACanvas, int32_t ACellPadding, int32_t APicPadding,
                     TModeExport AMode);
    ~TCanvasExportCSV() override;

    static std::unique_ptr<TCanvasExportCSV> CreateCanvas(TCanvas* ACanvas, int32_t ACellPadding,
                                                          int32_t APicPadding, TModeExport AMode);

    // The text, graphic, extent and font of the current cell emptied; the HTML flag and the
    // cell record stay.
    void ViderInfos();
    void PrepareNextCellExportCSV(const TRect& ARect);

    TSize TextExtent(const String& AText) override;
    void TextOut(int32_t X, int32_t Y, const String& AText) override;
    void TextRect(const TRect& ARect, int32_t X, int32_t Y, const String& AText) override;
    using TCanvas::Draw;
    void Draw(int32_t X, int32_t Y, TGraphic* AGraphic) override;
    void Draw(int32_t X, int32_t Y, TGraphic* AGraphic, uint8_t AOpacity);
    void StretchDraw(const TRect& ARect, TGraphic* AGraphic) override;

    TSize AjouterTexte(int32_t X, int32_t Y, const String& ATexte);
    void AjouterHtml(const String& AHtml);
    void UpdateRect(const TRect& ARect);

    // The width the content needs from the cell's left edge.
    int32_t GetWidth() const;
    String GetTexte() const;

    TGraphic* Graphic() const { return FGraphic; }
    const TypeInfosCell& InfoCell() const { return FInfoCell; }
    TModeExport ModeExport() const { return FModeExport; }

private:
    bool Mesure() const { return FModeExport == meCalcSize || FModeExport == meCalcInfoCell; }
    void AjouterImage(TGraphic* AGraphic);

    String FTextes;
    TGraphic* FGraphic = nullptr;
    std::unique_ptr<TFont> FFont;
    TRect FRect;
    int32_t FMinOffset = 0;
    TRect FCellRect;
    std::function<TSize(const String&)> FTextExtentProc;
    bool FEncodeHtml = false;
    int32_t FCellPadding = 0;
    int32_t FPicPadding = 0;
    TModeExport FModeExport = meCSV;
    TypeInfosCell FInfoCell;
};
