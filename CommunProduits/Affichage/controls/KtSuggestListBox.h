#pragma once
// The suggestion list box: a list that lives as a borderless pop-up beside its owner, never
// takes the activation, and hands the chosen line to a descendant on Enter or a double click
// (after the click has been fully handled: a posted message).

#include "platform/vcl/ZonesListe.h"

#include <cstdint>

class TSuggestListBox : public TCustomListBox {
    KT_CLASSE(TSuggestListBox, TCustomListBox)
public:
    // The owner is the control the list stands beside.
    explicit TSuggestListBox(TComponent* AOwner);

protected:
    void CreateParams(TCreateParams& AParams) override;
    void CreateWnd() override;
    void WndProc(TMessage& AMessage) override;
    // What to do with the chosen line.
    virtual void ValiderSuggestion() = 0;
};

namespace KtSuggestListBox {

// Posted to the list on Enter and on a double click; runs ValiderSuggestion.
constexpr uint32_t WM_VALIDERSUGGESTION = 0x2400;

// Shows the control's window without activating it, when its handle exists.
void MontrerSansActiver(TWinControl* AControle);
// Hides the window when its handle exists and it is visible.
void MasquerFenetre(TWinControl* AControle);

} // namespace KtSuggestListBox
