#pragma once
// The scroll bar and the track bar over Qt's own sliders. Our properties hold the truth; the
// Qt widget shows them and reports what the user does, which comes back as the scroll codes
// and changes of the class library (CN_HSCROLL/CN_VSCROLL to the scroll bar itself).

#include "platform/vcl/Controles.h"
#include "platform/vcl/Fiches.h"

#include <cstdint>
#include <functional>

// The scroll codes, the SB_ values of WM_HSCROLL/WM_VSCROLL.
enum TScrollCode : uint8_t {
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scPosition,
    scTrack,
    scTop,
    scBottom,
    scEndScroll
};
KT_INFOS_ENUMERATION(TScrollCode, scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack,
                     scTop, scBottom, scEndScroll)

using TScrollEvent =
    std::function<void(TObject* Sender, TScrollCode ScrollCode, int32_t& ScrollPos)>;

// "Propriété de barre de défilement hors limites"
extern const Char* const RS_ScrollBarRange;

// --- TScrollBar ---------------------------------------------------------------------------------

class TScrollBar : public TWinControl {
    KT_CLASSE(TScrollBar, TWinControl)
    KT_TABLE_MESSAGES(TScrollBar)
public:
    // 121 x 17 (the system's bar thickness), horizontal, 0 to 100, steps of 1, a tab stop.
    explicit TScrollBar(TComponent* AOwner);
    ~TScrollBar() override;

    TScrollBarKind Kind() const { return FKind; }
    // A change of kind swaps the width and the height (outside loading).
    void SetKind(TScrollBarKind AValue);
    int32_t Min() const { return FMin; }
    int32_t Max() const { return FMax; }
    int32_t Position() const { return FPosition; }
    void SetMin(int32_t AValue) { SetParams(FPosition, AValue, FMax); }
    void SetMax(int32_t AValue) { SetParams(FPosition, FMin, AValue); }
    void SetPosition(int32_t AValue) { SetParams(AValue, FMin, FMax); }
    // Min, Max and Position at once: EInvalidOperation RS_ScrollBarRange when AMax < AMin or
    // AMax < PageSize; the position kept within Min .. Max; Change when it moved.
    void SetParams(int32_t APosition, int32_t AMin, int32_t AMax);
    int32_t SmallChange() const { return FSmallChange; }
    void SetSmallChange(int32_t AValue);
    int32_t LargeChange() const { return FLargeChange; }
    void SetLargeChange(int32_t AValue);
    // The thumb's share of the range (0: the system's minimum thumb); the user scrolls up to
    // Max - PageSize + 1. EInvalidOperation RS_ScrollBarRange outside 0 .. Max - Min + 1.
    int32_t PageSize() const { return FPageSize; }
    void SetPageSize(int32_t AValue);
    // The highest position the user can scroll to.
    int32_t PositionMaxAtteignable() const;

    TNotifyEvent OnChange;
    TScrollEvent OnScroll;

protected:
    // After the position changed: OnChange.
    virtual void Change();
    // Each scroll code the user gives, before the position moves: OnScroll, which may
    // change the position the bar goes to.
    virtual void Scroll(TScrollCode AScrollCode, int32_t& AScrollPos);
    void CreerWidget() override;
    void KeyDown(uint16_t& AKey, TShiftState AShift) override;
    void KeyUp(uint16_t& AKey, TShiftState AShift) override;
    // The class library's handling of a scroll code: the new position from the steps, the
    // thumb or the ends, kept in range, Scroll, then the position set.
    void DoScroll(TMessage& AMessage);
    void CNHScroll(TMessage& AMessage);
    void CNVScroll(TMessage& AMessage);
    // The system's bar wants the arrows.
    void WMGetDlgCode(TMessage& AMessage);

public:
    // The Qt bar's report: a scroll code with, for scTrack/scPosition, the thumb's position.
    // Platform use.
    void ActionUtilisateur(TScrollCode ACode, int32_t APositionPouce);

private:
    void Synchroniser();

    TScrollBarKind FKind = sbHorizontal;
    int32_t FMin = 0;
    int32_t FMax = 100;
    int32_t FPosition = 0;
    int32_t FSmallChange = 1;
    int32_t FLargeChange = 1;
    int32_t FPageSize = 0;
    // The full thumb position of the message being handled (the message has 16 bits).
    int32_t FPositionPouce = 0;
    bool FPouceConnu = false;
    bool FDefilementTouche = false;
    bool FSynchronisation = false;
};

// --- TTrackBar ----------------------------------------------------------------------------------

enum TTrackBarOrientation : uint8_t { trHorizontal, trVertical };
KT_INFOS_ENUMERATION(TTrackBarOrientation, trHorizontal, trVertical)
enum TTickMark : uint8_t { tmBottomRight, tmTopLeft, tmBoth };
KT_INFOS_ENUMERATION(TTickMark, tmBottomRight, tmTopLeft, tmBoth)
enum TTickStyle : uint8_t { tsNone, tsAuto, tsManual };
KT_INFOS_ENUMERATION(TTickStyle, tsNone, tsAuto, tsManual)

class TTrackBar : public TWinControl {
    KT_CLASSE(TTrackBar, TWinControl)
    KT_TABLE_MESSAGES(TTrackBar)
public:
    // 150 x 45, horizontal, 0 to 10, a tick at every value, line 1, page 2, a tab stop.
    explicit TTrackBar(TComponent* AOwner);
    ~TTrackBar() override;

    TTrackBarOrientation Orientation() const { return FOrientation; }
    // A change of orientation swaps the width and the height (outside loading).
    void SetOrientation(TTrackBarOrientation AValue);
    int32_t Min() const { return FMin; }
    int32_t Max() const { return FMax; }
    int32_t Position() const { return FPosition; }
    // Min above Max lowers Max to it and the reverse; the position follows into the range.
    void SetMin(int32_t AValue);
    void SetMax(int32_t AValue);
    // Kept within Min .. Max; OnChange when it moved (by the program or the user).
    void SetPosition(int32_t AValue);
    int32_t Frequency() const { return FFrequency; }
    void SetFrequency(int32_t AValue);
    int32_t LineSize() const { return FLineSize; }
    void SetLineSize(int32_t AValue) { FLineSize = AValue; }
    int32_t PageSize() const { return FPageSize; }
    void SetPageSize(int32_t AValue) { FPageSize = AValue; }
    TTickStyle TickStyle() const { return FTickStyle; }
    void SetTickStyle(TTickStyle AValue);
    TTickMark TickMarks() const { return FTickMarks; }
    void SetTickMarks(TTickMark AValue);

    TNotifyEvent OnChange;

protected:
    virtual void Changed();
    void CreerWidget() override;
    // The system's keys: Left/Up a line down, Right/Down a line up, PageUp/PageDown a page,
    // Home/End the ends.
    void KeyDown(uint16_t& AKey, TShiftState AShift) override;
    void WMGetDlgCode(TMessage& AMessage);

public:
    // The Qt slider moved by the mouse. Platform use.
    void ActionUtilisateur(int32_t APosition) { SetPosition(APosition); }

private:
    void Synchroniser();

    TTrackBarOrientation FOrientation = trHorizontal;
    int32_t FMin = 0;
    int32_t FMax = 10;
    int32_t FPosition = 0;
    int32_t FFrequency = 1;
    int32_t FLineSize = 1;
    int32_t FPageSize = 2;
    TTickStyle FTickStyle = tsAuto;
    TTickMark FTickMarks = tmBottomRight;
};
