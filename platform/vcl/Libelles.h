#pragma once
// The class library's label: a windowless control drawn with our DrawText on its parent's
// canvas (alignment, vertical layout, word wrap, ellipsis, the "&" accelerator shown or
// not), sized to its caption when AutoSize, transparent or filled with Color, and whose
// accelerator gives the focus to FocusControl.

#include "platform/vcl/AlignementTexte.h"
#include "platform/vcl/Controles.h"

#include <cstdint>

enum TEllipsisPosition : uint8_t { epNone, epPathEllipsis, epEndEllipsis, epWordEllipsis };
KT_INFOS_ENUMERATION(TEllipsisPosition, epNone, epPathEllipsis, epEndEllipsis, epWordEllipsis)

class TCustomLabel : public TGraphicControl {
    KT_CLASSE(TCustomLabel, TGraphicControl)
    KT_TABLE_MESSAGES(TCustomLabel)
public:
    explicit TCustomLabel(TComponent* AOwner);
    ~TCustomLabel() override;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment AValue);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout AValue);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool AValue);
    // Shown only when the label does not size itself.
    TEllipsisPosition EllipsisPosition() const { return FEllipsisPosition; }
    void SetEllipsisPosition(TEllipsisPosition AValue);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool AValue);
    // Not transparent: the label fills its rectangle with Color first (csOpaque).
    bool Transparent() const { return !ControlStyle.Contient(csOpaque); }
    void SetTransparent(bool AValue);
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* AValue);
    void SetAutoSize(bool AValue) override;

    // The text drawn: the caption.
    virtual String GetLabelText();

protected:
    void Paint() override;
    // DrawText of the label's text with its font (the disabled look when not enabled);
    // with DT_CALCRECT, ARect becomes the text's rectangle.
    virtual void DoDrawText(TRect& ARect, uint32_t AFlags);
    // AutoSize: the bounds of the text (a right-aligned label keeps its right edge).
    virtual void AdjustBounds();
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation AOperation) override;

    void CMTextChanged(TMessage& AMessage);
    void CMFontChanged(TMessage& AMessage);
    void CMDialogChar(TMessage& AMessage);

private:
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FWordWrap = false;
    TEllipsisPosition FEllipsisPosition = epNone;
    bool FShowAccelChar = true;
    TWinControl* FFocusControl = nullptr;
};

class TLabel : public TCustomLabel {
    KT_CLASSE(TLabel, TCustomLabel)
public:
    using TCustomLabel::TCustomLabel;
};
