#pragma once
// The toolkit's combo box: the toolkit height whatever the list does, a grey placeholder
// while nothing is chosen, a drop-down list as wide as its widest item (within two thirds of
// the monitor), a truncated choice shown in full in its hint, the items and the closed box
// drawn by the screen when it asks, and a notice when the user leaves it.

#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "platform/vcl/ListesDeroulantes.h"

#include <cstdint>
#include <functional>

class TCanvas;

using TKtDrawItem =
    std::function<void(TWinControl* AControl, TCanvas* ACnvs, int32_t AIndex, int32_t AItemWidth,
                       int32_t AItemHeight, const TRect& ATxtRect, TOwnerDrawState AState)>;
using TKtCalcItemWidth =
    std::function<int32_t(TWinControl* AControl, TCanvas* ACnvs, int32_t AIndex)>;

class TKtCustomComboBox : public TCustomComboBox {
    KT_CLASSE(TKtCustomComboBox, TCustomComboBox)
    KT_TABLE_MESSAGES(TKtCustomComboBox)
public:
    explicit TKtCustomComboBox(TComponent* AOwner);
    ~TKtCustomComboBox() override;

    const String& DefaultText() const { return FDefaultText; }
    // Stored; the box repainted when it has its window.
    void SetDefaultText(const String& AValue);
    // The first item equal to AText becomes the choice; its place, or -1.
    int32_t SelectionnerTexte(const String& AText);
    // The width the drop-down list needs.
    int32_t AjusterLargeurListe();
    // DonnerFocusSiPossible: whether the box has the focus afterwards.
    bool DonnerFocus();
    // The last item rectangle drawn (its left edge 1 in for the closed box, 2 for an item).
    TRect DernierRectElement() const { return FDernierRectElement; }
    // The list's width is to be measured again when it next opens.
    bool LargeurListePerimee() const { return FLargeurListePerimee; }
    // The height follows the new resolution.
    void ChangeScale(int32_t AM, int32_t AD) override;
    // OnExit, then OnValidate (its answer unused).
    void DoExit() override;

    TKtDrawItem OnComboBoxDrawItem;
    TKtDrawItem OnClosedBoxDrawItem;
    TKtCalcItemWidth OnCalcItemWidth;
    TValidateEvent OnValidate;

protected:
    void CreateWnd() override;
    void AdjustDropDown() override;
    void DrawItem(int32_t AIndex, const TRect& ARect, TOwnerDrawState AState) override;
    // Every ordinary move or size keeps the reference height at the current dpi (the
    // system's WM_WINDOWPOSCHANGING of the box, which the class library here does not send).
    bool CanResize(int32_t& ANewWidth, int32_t& ANewHeight) override;
    bool CanAutoSize(int32_t& ANewWidth, int32_t& ANewHeight) override;

    void WMDrawItem(TMessage& AMessage);
    void CBSetCurSel(TMessage& AMessage);
    void CBAddString(TMessage& AMessage);
    void CBInsertString(TMessage& AMessage);
    void CBDeleteString(TMessage& AMessage);
    void CMHintShow(TMessage& AMessage);

    // The placeholder is drawn: no choice, the list closed, not csSimple, no edit window of
    // its own and a DefaultText.
    bool IndicatifVisible();
    // Trunc(reference height x current dpi / 96).
    int32_t HauteurReference() const;

    int32_t FHauteurReference = 20;
    bool FLargeurListePerimee = true;
    String FDefaultText;
    TRect FDernierRectElement;
};

class TKtComboBox : public TKtCustomComboBox {
    KT_CLASSE(TKtComboBox, TKtCustomComboBox)
public:
    using TKtCustomComboBox::TKtCustomComboBox;
};

// Keeps the style from painting the drop-down list; the box keeps the styled painting.
class TKtComboBoxStyleHook : public TComboBoxStyleHook {
    KT_CLASSE(TKtComboBoxStyleHook, TComboBoxStyleHook)
public:
    using TComboBoxStyleHook::TComboBoxStyleHook;
    void ListBoxWndProc(TMessage& AMessage) override;
};

namespace KtComboBox {
// The hook of TKtComboBox registered and removed, each once.
void Initialiser();
void Finaliser();
} // namespace KtComboBox
