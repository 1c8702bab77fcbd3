#pragma once
// The class library's flow panel: its children placed one after the other in the order they
// were put in it, along the lines of its flow style, wrapping at its edge with AutoWrap.

#include "platform/vcl/Panneaux.h"

#include <cstdint>
#include <vector>

enum TFlowStyle : uint8_t {
    fsLeftRightTopBottom,
    fsRightLeftTopBottom,
    fsLeftRightBottomTop,
    fsRightLeftBottomTop,
    fsTopBottomLeftRight,
    fsBottomTopLeftRight,
    fsTopBottomRightLeft,
    fsBottomTopRightLeft
};
KT_INFOS_ENUMERATION(TFlowStyle, fsLeftRightTopBottom, fsRightLeftTopBottom, fsLeftRightBottomTop,
                     fsRightLeftBottomTop, fsTopBottomLeftRight, fsBottomTopLeftRight,
                     fsTopBottomRightLeft, fsBottomTopRightLeft)

class TCustomFlowPanel : public TCustomPanel {
    KT_CLASSE(TCustomFlowPanel, TCustomPanel)
    KT_TABLE_MESSAGES(TCustomFlowPanel)
public:
    explicit TCustomFlowPanel(TComponent* AOwner);

    TFlowStyle FlowStyle() const { return FFlowStyle; }
    void SetFlowStyle(TFlowStyle AValue);
    bool AutoWrap() const { return FAutoWrap; }
    void SetAutoWrap(bool AValue);
    // The place of a child in the flow; setting it moves the child there.
    int32_t GetControlIndex(TControl* AControl) const;
    void SetControlIndex(TControl* AControl, int32_t AIndex);

    void AlignControls(TControl* AControl, TRect& ARect) override;

protected:
    void CMControlListChange(TMessage& AMessage);

private:
    std::vector<TControl*> FOrdre;
    TFlowStyle FFlowStyle = fsLeftRightTopBottom;
    bool FAutoWrap = true;
};

class TFlowPanel : public TCustomFlowPanel {
    KT_CLASSE(TFlowPanel, TCustomFlowPanel)
public:
    using TCustomFlowPanel::TCustomFlowPanel;
};
