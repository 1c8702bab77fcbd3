#pragma once
// The class library's containers and frames: the panel (bevels, border, caption), the group
// box, the bevel, the shape and the scroll box, with the class library's defaults. They paint
// through our canvas in paint events; their bevels take room from the client area as the
// class library's do.

#include "platform/vcl/AlignementTexte.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/Fiches.h"

#include <cstdint>
#include <memory>

class TCanvas;
class TPen;
class TBrush;

enum TBevelCut : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
KT_INFOS_ENUMERATION(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace)
using TBevelWidth = int32_t;

// Draws a 3D frame of AWidth lines inside ARect (top and left in ATopColor, bottom and right
// in ABottomColor) and shrinks ARect by it, as the class library's Frame3D.
void Frame3D(TCanvas& ACanvas, TRect& ARect, TColor ATopColor, TColor ABottomColor, int32_t AWidth);

// --- panel ------------------------------------------------------------------------------------

class TCustomPanel : public TCustomControl {
    KT_CLASSE(TCustomPanel, TCustomControl)
    KT_TABLE_MESSAGES(TCustomPanel)
public:
    // 185 × 41, clBtnFace, the outer bevel raised, the caption centred and shown.
    explicit TCustomPanel(TComponent* AOwner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment AValue);
    TVerticalAlignment VerticalAlignment() const { return FVerticalAlignment; }
    void SetVerticalAlignment(TVerticalAlignment AValue);
    // Each bevel takes BevelWidth from every side of the client area.
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut AValue);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut AValue);
    TBevelWidth BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(TBevelWidth AValue);
    // bsSingle: a one-pixel frame in clWindowFrame, outside the bevels.
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle AValue);
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool AValue);
    // Kept for the forms that set them: every change repaints the whole panel here.
    bool FullRepaint = true;
    bool Locked = false;

    void AdjustClientRect(TRect& ARect) override;

protected:
    // The background in the style's colours when the control follows it.
    void EraseBackground(TCanvas& ACanvas) override;
    // The background, the border, the bevels, then the caption in the rectangle inside.
    void Paint() override;
    // The caption inside ARect with the panel's alignments, ellipsis at the end.
    virtual void DessinerCaption(TRect& ARect);
    void CMTextChanged(TMessage& AMessage);

private:
    void Changer();

    TAlignment FAlignment = taCenter;
    TVerticalAlignment FVerticalAlignment = taVerticalCenter;
    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    TBevelWidth FBevelWidth = 1;
    TBorderStyle FBorderStyle = bsNone;
    bool FShowCaption = true;
};

class TPanel : public TCustomPanel {
    KT_CLASSE(TPanel, TCustomPanel)
public:
    using TCustomPanel::TCustomPanel;
};

// --- group box ----------------------------------------------------------------------------------

// A frame with its caption on the top line; the children sit below the caption's height.
class TCustomGroupBox : public TCustomControl {
    KT_CLASSE(TCustomGroupBox, TCustomControl)
    KT_TABLE_MESSAGES(TCustomGroupBox)
public:
    // 185 × 105, clBtnFace.
    explicit TCustomGroupBox(TComponent* AOwner);
    // Less the caption's height at the top and one pixel on each side.
    void AdjustClientRect(TRect& ARect) override;
    // Where the caption is drawn (empty without a caption).
    TRect RectangleCaption();

protected:
    // The background in the style's colours when the control follows it.
    void EraseBackground(TCanvas& ACanvas) override;
    void Paint() override;
    void CMTextChanged(TMessage& AMessage);
    void CMFontChanged(TMessage& AMessage);
};

class TGroupBox : public TCustomGroupBox {
    KT_CLASSE(TGroupBox, TCustomGroupBox)
public:
    using TCustomGroupBox::TCustomGroupBox;
};

// --- bevel --------------------------------------------------------------------------------------

enum TBevelStyle : uint8_t { bsLowered, bsRaised };
KT_INFOS_ENUMERATION(TBevelStyle, bsLowered, bsRaised)
enum TBevelShape : uint8_t {
    bsBox,
    bsFrame,
    bsTopLine,
    bsBottomLine,
    bsLeftLine,
    bsRightLine,
    bsSpacer
};
KT_INFOS_ENUMERATION(TBevelShape, bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine,
                     bsSpacer)

class TBevel : public TGraphicControl {
    KT_CLASSE(TBevel, TGraphicControl)
public:
    // 50 × 50, a lowered box.
    explicit TBevel(TComponent* AOwner);
    TBevelShape Shape() const { return FShape; }
    void SetShape(TBevelShape AValue);
    TBevelStyle Style() const { return FStyle; }
    void SetStyle(TBevelStyle AValue);

protected:
    // Lines in clBtnShadow and clBtnHighlight (swapped when raised), as the class library.
    void Paint() override;

private:
    TBevelShape FShape = bsBox;
    TBevelStyle FStyle = bsLowered;
};

// --- shape --------------------------------------------------------------------------------------

enum TShapeType : uint8_t {
    stRectangle,
    stSquare,
    stRoundRect,
    stRoundSquare,
    stEllipse,
    stCircle
};
KT_INFOS_ENUMERATION(TShapeType, stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse,
                     stCircle)

class TShape : public TGraphicControl {
    KT_CLASSE(TShape, TGraphicControl)
public:
    // 65 × 65, a rectangle; a pen or brush change repaints.
    explicit TShape(TComponent* AOwner);
    ~TShape() override;
    TShapeType Shape() const { return FShape; }
    void SetShape(TShapeType AValue);
    TPen* Pen() const { return FPen.get(); }
    TBrush* Brush() const { return FBrush.get(); }
    void SetPen(TPen* AValue);
    void SetBrush(TBrush* AValue);
    // The rectangle the figure is drawn in: inside the pen, a square centred for the
    // square kinds.
    TRect RectangleFigure();

protected:
    void Paint() override;

private:
    void StyleChanged(TObject* Sender);

    TShapeType FShape = stRectangle;
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
};

// --- scroll box
// -----------------------------------------------------------------------------------

class TScrollBox : public TScrollingWinControl {
    KT_CLASSE(TScrollBox, TScrollingWinControl)
    KT_TABLE_MESSAGES(TScrollBox)
public:
    // 185 × 41, a sunken two-pixel border (bsSingle), AutoScroll.
    explicit TScrollBox(TComponent* AOwner);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle AValue);
    // The wheel scrolls the shown vertical bar (the horizontal one with Shift) by its
    // Increment a notch when nothing else took it.
    bool UseWheelForScrolling = false;

protected:
    bool DoMouseWheel(TShiftState AShift, int32_t AWheelDelta, TPoint AMousePos) override;
    // The non-client area as the base paints it, then the sunken border around it.
    void WMNCPaint(TMessage& AMessage);

private:
    void AppliquerBordure();

    TBorderStyle FBorderStyle = bsSingle;
};
