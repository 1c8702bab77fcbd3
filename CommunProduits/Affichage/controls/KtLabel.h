#pragma once
// The toolkit's label: the class library's label in one of the toolkit's styles (fonts and
// colours), whose hint follows its caption and shows only when the caption does not fit,
// and which opens its address when clicked in a link style.

#include "platform/vcl/Libelles.h"

#include <cstdint>
#include <functional>

struct THintInfo;

enum TypeLblStyle : uint8_t {
    lDefault,
    lHyperText,
    lBaseConnaissance,
    LMainInformation,
    lDark,
    lWarning
};
KT_INFOS_ENUMERATION(TypeLblStyle, lDefault, lHyperText, lBaseConnaissance, LMainInformation, lDark,
                     lWarning)

using TOnHint = std::function<void(THintInfo& AMsg)>;

class TKtCustomLabel : public TCustomLabel {
    KT_CLASSE(TKtCustomLabel, TCustomLabel)
    KT_TABLE_MESSAGES(TKtCustomLabel)
public:
    explicit TKtCustomLabel(TComponent* AOwner);

    TypeLblStyle LblStyle() const { return FLblStyle; }
    void SetLblStyle(TypeLblStyle AValue);
    // True at creation: the hint follows the caption.
    bool HintAuto() const { return FHintAuto; }
    void SetHintAuto(bool AValue) { FHintAuto = AValue; }
    const String& Hint() const { return TCustomLabel::Hint(); }
    // An explicit hint: the caption no longer drives it.
    void SetHint(const String& AValue);
    // Opened by a click in the link styles (http, https and mailto only).
    const String& Lien() const { return FLien; }
    void SetLien(const String& AValue) { FLien = AValue; }
    // The bounds the label takes, sized to its caption, for a width (0: its own); with
    // AFixerAlign the alignment is lifted meanwhile. Align and AutoSize are restored.
    void CalculerTaille(TRect& AR, int32_t ALargeur, bool AFixerAlign);
    // The style's font and colours; ASurvol: the mouse is over the label.
    void AppliquerStyle(bool ASurvol);

    // After a change of scale the label fits its caption again.
    void ChangeScale(int32_t AM, int32_t AD) override;

    TOnHint OnHint;

protected:
    void Click() override;
    void CMTextChanged(TMessage& AMessage);
    void CMFontChanged(TMessage& AMessage);
    void CMMouseEnter(TMessage& AMessage);
    void CMMouseLeave(TMessage& AMessage);
    void CMHintShow(TMessage& AMessage);

private:
    bool StyleLien() const { return FLblStyle == lHyperText || FLblStyle == lBaseConnaissance; }
    bool CaptionTientDansLeLabel();

    TypeLblStyle FLblStyle = lDefault;
    bool FStyleEnCours = false;
    bool FHintAuto = true;
    String FLien;
};

class TKtLabel : public TKtCustomLabel {
    KT_CLASSE(TKtLabel, TKtCustomLabel)
public:
    using TKtCustomLabel::TKtCustomLabel;
};
