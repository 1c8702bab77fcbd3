#include "platform/vcl/PanneauxDisposition.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TCustomFlowPanel, TCustomPanel)
KT_DEFINIR_CLASSE(TFlowPanel, TCustomFlowPanel)

KT_DEFINIR_MESSAGES(TCustomFlowPanel, KT_MESSAGE(CM_CONTROLLISTCHANGE, CMControlListChange))

TCustomFlowPanel::TCustomFlowPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}

void TCustomFlowPanel::SetFlowStyle(TFlowStyle AValue) {
    if (AValue == FFlowStyle) return;
    FFlowStyle = AValue;
    Realign();
}

void TCustomFlowPanel::SetAutoWrap(bool AValue) {
    if (AValue == FAutoWrap) return;
    FAutoWrap = AValue;
    Realign();
}

int32_t TCustomFlowPanel::GetControlIndex(TControl* AControl) const {
    const auto it = std::find(FOrdre.begin(), FOrdre.end(), AControl);
    return it == FOrdre.end() ? -1 : int32_t(it - FOrdre.begin());
}

void TCustomFlowPanel::SetControlIndex(TControl* AControl, int32_t AIndex) {
    const int32_t actuel = GetControlIndex(AControl);
    if (actuel < 0) return;
    AIndex = std::clamp<int32_t>(AIndex, 0, int32_t(FOrdre.size()) - 1);
    if (AIndex == actuel) return;
    FOrdre.erase(FOrdre.begin() + actuel);
    FOrdre.insert(FOrdre.begin() + AIndex, AControl);
    Realign();
}

void TCustomFlowPanel::CMControlListChange(TMessage& AMessage) {
    auto* controle = reinterpret_cast<TControl*>(AMessage.WParam);
    if (AMessage.LParam != 0) {
        if (GetControlIndex(controle) < 0) FOrdre.push_back(controle);
    } else {
        std::erase(FOrdre, controle);
    }
    DispatchHerite(TCustomFlowPanel::ClassInfo(), AMessage);
}

void TCustomFlowPanel::AlignControls(TControl*, TRect& ARect) {
    if (FOrdre.empty()) return;
    AdjustClientRect(ARect);
    // Lines along the main axis (x for the first four styles), stacked along the other.
    const bool horizontal = FFlowStyle <= fsRightLeftBottomTop;
    const bool inverseLigne =
        FFlowStyle == fsRightLeftTopBottom || FFlowStyle == fsRightLeftBottomTop ||
        FFlowStyle == fsBottomTopLeftRight || FFlowStyle == fsBottomTopRightLeft;
    const bool inversePile =
        FFlowStyle == fsLeftRightBottomTop || FFlowStyle == fsRightLeftBottomTop ||
        FFlowStyle == fsTopBottomRightLeft || FFlowStyle == fsBottomTopRightLeft;
    const int32_t longueur = horizontal ? ARect.Width() : ARect.Height();
    int32_t position = 0, ligne = 0, epaisseurLigne = 0;
    for (TControl* c : FOrdre) {
        if (!c->Visible()) continue;
        TMargins* m = c->Margins();
        const bool marges = c->AlignWithMargins();
        const int32_t ml = marges ? m->Left() : 0, mt = marges ? m->Top() : 0;
        const int32_t mr = marges ? m->Right() : 0, mb = marges ? m->Bottom() : 0;
        const int32_t l = c->Width() + ml + mr, h = c->Height() + mt + mb;
        const int32_t avance = horizontal ? l : h, epaisseur = horizontal ? h : l;
        if (FAutoWrap && position > 0 && position + avance > longueur) {
            position = 0;
            ligne += epaisseurLigne;
            epaisseurLigne = 0;
        }
        epaisseurLigne = std::max(epaisseurLigne, epaisseur);
        int32_t x, y;
        if (horizontal) {
            x = inverseLigne ? ARect.Right - position - l : ARect.Left + position;
            y = inversePile ? ARect.Bottom - ligne - h : ARect.Top + ligne;
        } else {
            y = inverseLigne ? ARect.Bottom - position - h : ARect.Top + position;
            x = inversePile ? ARect.Right - ligne - l : ARect.Left + ligne;
        }
        c->SetBounds(x + ml, y + mt, c->Width(), c->Height());
        position += avance;
    }
}
