/*
 * Runs a suggestion list in its own pop-up window and turns Enter or a double click into a call to
 * the descendant's ValiderSuggestion. WndProc posts WM_VALIDERSUGGESTION to the list's own handle,
 * then receives it on a later pass and makes the call. A cancel message hides the list.
 */
#include "CommunProduits/Affichage/controls/KtSuggestListBox.h"

#include "platform/vcl/ListesSurgissantes.h"
#include "platform/vcl/Messages.h"

KT_DEFINIR_CLASSE(TSuggestListBox, TCustomListBox)

namespace {
constexpr LRESULT MA_NOACTIVATE = 3;
constexpr uint16_t ToucheEntree = 13;
} // namespace

TSuggestListBox::TSuggestListBox(TComponent* AOwner) : TCustomListBox(AOwner) {
    StyleElements = {};
    SetVisible(false);
}

void TSuggestListBox::CreateParams(TCreateParams& AParams) {
    TCustomListBox::CreateParams(AParams);
    AParams.Style |= WS_POPUP | WS_BORDER;
    AParams.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
}

void TSuggestListBox::CreateWnd() {
    TCustomListBox::CreateWnd();
    plateforme::RendreListeSurgissante(*this);
}

void TSuggestListBox::WndProc(TMessage& AMessage) {
    // The inherited handling runs first; called after the switch, it could overwrite the
    // MA_NOACTIVATE result set below.
    TCustomListBox::WndProc(AMessage);
    switch (AMessage.Msg) {
    case WM_CANCELMODE:
        KtSuggestListBox::MasquerFenetre(this);
        break;
    case WM_KEYDOWN:
        if (AMessage.WParam == ToucheEntree)
            PostMessage(Handle(), KtSuggestListBox::WM_VALIDERSUGGESTION, 0, 0);
        break;
    case WM_LBUTTONDBLCLK:
        PostMessage(Handle(), KtSuggestListBox::WM_VALIDERSUGGESTION, 0, 0);
        break;
    case KtSuggestListBox::WM_VALIDERSUGGESTION:
        ValiderSuggestion();
        break;
    case CM_MOUSEACTIVATE:
        AMessage.Result = MA_NOACTIVATE;
        break;
    default:
        break;
    }
}

void KtSuggestListBox::MontrerSansActiver(TWinControl* AControle) {
    // Without a handle nothing is shown and Visible stays as it was, so a call made too early is
    // not remembered.
    if (AControle && AControle->HandleAllocated()) AControle->SetVisible(true);
}

void KtSuggestListBox::MasquerFenetre(TWinControl* AControle) {
    if (AControle && AControle->HandleAllocated() && AControle->Visible())
        AControle->SetVisible(false);
}
