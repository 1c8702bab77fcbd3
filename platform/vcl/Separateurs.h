#pragma once
// The class library's splitter: a thin control aligned beside another; dragging it with the
// left button resizes that neighbour (the nearest control aligned the same way on the
// splitter's far side), within MinSize and the room the parent leaves.

#include "platform/vcl/Controles.h"

#include <cstdint>
#include <functional>

enum TResizeStyle : uint8_t { rsNone, rsLine, rsUpdate, rsPattern };
KT_INFOS_ENUMERATION(TResizeStyle, rsNone, rsLine, rsUpdate, rsPattern)

// The new size of the neighbour, which the handler may change, or refuse with Accept false.
using TSplitterCanResizeEvent =
    std::function<void(TObject* Sender, int32_t& NewSize, bool& Accept)>;

class TSplitter : public TGraphicControl {
    KT_CLASSE(TSplitter, TGraphicControl)
public:
    // Aligned left, 3 pixels wide, MinSize 30, rsPattern, AutoSnap, crHSplit.
    explicit TSplitter(TComponent* AOwner);

    int32_t MinSize() const { return FMinSize; }
    void SetMinSize(int32_t AValue) { FMinSize = AValue < 1 ? 1 : AValue; }
    TResizeStyle ResizeStyle = rsPattern;
    // A size at or below MinSize snaps the neighbour to 0.
    bool AutoSnap = true;
    bool Beveled = false;
    // The control resized by the drag under way (null when none).
    TControl* ControleRedimensionne() const { return FControl; }
    // While dragging without rsUpdate: the size the neighbour gets at the release.
    int32_t NouvelleTaille() const { return FNewSize; }

    TSplitterCanResizeEvent OnCanResize;
    // After the neighbour's size changed (once per change).
    TNotifyEvent OnMoved;

    // The cursor follows the alignment: crVSplit for top and bottom, crHSplit otherwise,
    // while it is one of the two.
    void RequestAlign() override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) override;
    void MouseMove(TShiftState AShift, int32_t AX, int32_t AY) override;
    void MouseUp(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) override;
    using TGraphicControl::CanResize;
    virtual bool CanResize(int32_t& ANewSize);
    // OnCanResize, then the snap.
    virtual bool DoCanResize(int32_t& ANewSize);
    void StopSizing();

private:
    TControl* TrouverControle();
    void CalcSplitSize(int32_t AX, int32_t AY, int32_t& ANewSize, int32_t& ASplit);
    void UpdateSize(int32_t AX, int32_t AY);
    void UpdateControlSize();

    int32_t FMinSize = 30;
    int32_t FMaxSize = 0;
    int32_t FNewSize = 0;
    int32_t FOldSize = -1;
    int32_t FSplit = 0;
    TPoint FDownPos;
    TControl* FControl = nullptr;
};
