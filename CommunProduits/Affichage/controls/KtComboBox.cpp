/*
 * Runs a list-only combo box at a fixed, dpi-scaled height, with a placeholder painted over the
 * closed box while nothing is selected. Messages that add, insert or delete strings merely raise
 * FLargeurListePerimee; the costly measuring waits for AdjustDropDown, when the list is about to
 * open. Drawing leaves the last item's rectangle in FDernierRectElement, and the hint handler
 * later compares the text with it, so drawing decides what the hint repeats. The list and drawing
 * handlers let the inherited code act first, whereas the hint handler edits the hint data before
 * passing it on.
 */
#include "CommunProduits/Affichage/controls/KtComboBox.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bulles.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/FonctionsSysteme.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TKtCustomComboBox, TCustomComboBox)
KT_DEFINIR_CLASSE(TKtComboBox, TKtCustomComboBox)
KT_DEFINIR_CLASSE(TKtComboBoxStyleHook, TComboBoxStyleHook)

namespace {

// The monitor of the box's form, else of the main form, else the primary one.
TMonitor* MoniteurDe(TControl* AControl) {
    if (TWinControl* fiche = GetParentForm(AControl)) {
        if (auto* forme = dynamic_cast<TCustomForm*>(fiche)) return forme->Monitor();
        // A parent that is not a TCustomForm has no monitor of its own to ask, so its window
        // handle is used.
        if (Screen) return Screen->MonitorFromWindow(fiche->Handle());
    }
    if (Application && Application->MainForm()) return Application->MainForm()->Monitor();
    return Screen ? Screen->PrimaryMonitor() : nullptr;
}

void PreparerPoliceIndicatif(TCanvas& ACanvas, const TFont* APolice) {
    ACanvas.SetFont(const_cast<TFont*>(APolice));
    ACanvas.Font()->SetName(u"Arial");
    ACanvas.Font()->SetSize(8);
    ACanvas.Font()->SetStyle(TFontStyles{fsItalic});
    ACanvas.Font()->SetColor(KtJeuxCouleurs::CouleurTexte(false));
}

} // namespace

TKtCustomComboBox::TKtCustomComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {
    KtControlsUtils::PreparerControleTailleDefaut(this, TStyleElements{seFont, seClient, seBorder});
    SetStyle(csDropDownList);
    FHauteurReference = 20;
    // Raised from the start so that the first opening measures the list.
    FLargeurListePerimee = true;
    SetShowHint(true);
    SetDropDownCount(30);
}

TKtCustomComboBox::~TKtCustomComboBox() = default;

void TKtCustomComboBox::CreateWnd() {
    TCustomComboBox::CreateWnd();
    KtJeuxCouleurs::InitialiserPoliceGras(Font(), clWindowText);
    SetHeight(KtComCtrls::HauteurParDefaut(this));
}

int32_t TKtCustomComboBox::HauteurReference() const {
    // FHauteurReference is kept in 96 dpi units and scaled at each call: 20 gives 30 at 144 dpi.
    return KtControlsUtils::MulDiv96(FHauteurReference, CurrentPPI());
}

void TKtCustomComboBox::ChangeScale(int32_t AM, int32_t AD) {
    TCustomComboBox::ChangeScale(AM, AD);
    // Computed from the 96 dpi reference rather than from the height just scaled, so rounding does
    // not build up over successive dpi changes.
    SetHeight(HauteurReference());
}

bool TKtCustomComboBox::CanResize(int32_t& ANewWidth, int32_t& ANewHeight) {
    const bool r = TCustomComboBox::CanResize(ANewWidth, ANewHeight);
    // A proposed height of zero or less passes through unchanged; a positive one is replaced, so
    // callers cannot choose their own.
    if (ANewHeight > 0) ANewHeight = HauteurReference();
    return r;
}

bool TKtCustomComboBox::CanAutoSize(int32_t& ANewWidth, int32_t& ANewHeight) {
    const bool r = TCustomComboBox::CanAutoSize(ANewWidth, ANewHeight);
    if (ANewHeight > 0) ANewHeight = HauteurReference();
    return r;
}

void TKtCustomComboBox::SetDefaultText(const String& AValue) {
    FDefaultText = AValue;
    if (WidgetAllocated()) Invalidate();
}

int32_t TKtCustomComboBox::SelectionnerTexte(const String& AText) {
    const int32_t i = Items()->IndexOf(AText);
    // A text that is not in the list leaves the current selection as it was, and the caller
    // receives the negative index.
    if (i >= 0) SetItemIndex(i);
    return i;
}

bool TKtCustomComboBox::DonnerFocus() {
    return DonnerFocusSiPossible(this);
}

// --- placeholder ---------------------------------------------------------------------------

bool TKtCustomComboBox::IndicatifVisible() {
    // The edit styles have an edit window of their own, which shows the text itself.
    return ItemIndex() == -1 && !DroppedDown() && Style() != csSimple && Style() != csDropDown &&
           !FDefaultText.empty();
}

void TKtCustomComboBox::WMDrawItem(TMessage& AMessage) {
    DispatchHerite(TKtCustomComboBox::ClassInfo(), AMessage);
    auto* ds = reinterpret_cast<TDrawItemStruct*>(AMessage.LParam);
    if (ds == nullptr || ds->hDC == nullptr) return;
    // A list-only box that is not owner-drawn never reaches DrawItem: its closed box is
    // remembered here, so that its hint too repeats only a choice that does not fit.
    if (!EstDessineParProprietaire()) {
        FDernierRectElement = ds->rcItem;
        FDernierRectElement.Left += 1;
    }
    // The inherited drawing has already run, so the placeholder has to cover the whole item
    // rectangle before writing its own text.
    if (!IndicatifVisible()) return;
    TCanvas& canevas = *ds->hDC;
    canevas.Brush()->SetStyle(bsSolid);
    canevas.Brush()->SetColor(Color());
    canevas.FillRect(ds->rcItem);
    canevas.Brush()->SetStyle(bsClear);
    PreparerPoliceIndicatif(canevas, Font());
    canevas.TextRect(ds->rcItem, ds->rcItem.Left + 2, ds->rcItem.Top + 1, FDefaultText);
}

// --- drop-down width -----------------------------------------------------------------------

int32_t TKtCustomComboBox::AjusterLargeurListe() {
    auto mesure = plateforme::CanevasDeMesure();
    TCanvas& canevas = *mesure;
    canevas.SetFont(Font());
    const TMonitor* moniteur = MoniteurDe(this);
    // Two thirds of the monitor's width, for example 1280 on a 1920-pixel screen. With no monitor
    // found, the limit is effectively absent.
    const int32_t w = moniteur ? moniteur->Width() * 2 / 3 : 0x7FFFFFFF;
    const int32_t barre =
        GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<uint32_t>(CurrentPPI())) + 10;
    const int32_t nombre = Items()->Count();
    // An empty list is sized on the box's current text.
    if (nombre == 0) return canevas.TextWidth(Text()) + barre;
    int32_t plusLarge = 0;
    for (int32_t i = 0; i < nombre; ++i) {
        if (OnCalcItemWidth) {
            // Widths supplied by the handler are taken as they come; the monitor limit applies
            // only to texts measured here.
            plusLarge = std::max(plusLarge, OnCalcItemWidth(this, &canevas, i));
            continue;
        }
        const int32_t largeur = canevas.TextWidth(Items()->Strings(i));
        // One text over the limit settles the result, so the remaining items need no measuring.
        // The scroll bar allowance is still added afterwards, so the returned width can exceed w
        // by that amount.
        if (largeur > w) {
            plusLarge = w;
            break;
        }
        plusLarge = std::max(plusLarge, largeur);
    }
    return plusLarge + barre;
}

void TKtCustomComboBox::CBAddString(TMessage& AMessage) {
    DispatchHerite(TKtCustomComboBox::ClassInfo(), AMessage);
    FLargeurListePerimee = true;
}

void TKtCustomComboBox::CBInsertString(TMessage& AMessage) {
    DispatchHerite(TKtCustomComboBox::ClassInfo(), AMessage);
    FLargeurListePerimee = true;
}

void TKtCustomComboBox::CBDeleteString(TMessage& AMessage) {
    DispatchHerite(TKtCustomComboBox::ClassInfo(), AMessage);
    FLargeurListePerimee = true;
}

void TKtCustomComboBox::AdjustDropDown() {
    if (FLargeurListePerimee) {
        FLargeurListePerimee = false;
        // The list is never set narrower than the box: a box of 150 with a longest item of 230 and
        // an allowance of 27 gets 257, while a longest item of 90 leaves it at 150.
        Perform(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(std::max(Width(), AjusterLargeurListe())),
                0);
    }
    TCustomComboBox::AdjustDropDown();
}

void TKtCustomComboBox::CBSetCurSel(TMessage& AMessage) {
    DispatchHerite(TKtCustomComboBox::ClassInfo(), AMessage);
    // The closed box shows either the choice or the placeholder, so a selection set by message has
    // to be redrawn at once.
    Repaint();
}

// --- drawing items -------------------------------------------------------------------------

void TKtCustomComboBox::DrawItem(int32_t AIndex, const TRect& ARect, TOwnerDrawState AState) {
    FDernierRectElement = ARect;
    // The left edge moves in by 1 pixel for the closed box and 2 for a list row, which narrows the
    // width the hint compares against.
    FDernierRectElement.Left += AState.Contient(odComboBoxEdit) ? 1 : 2;
    // With no items the index becomes -1, which equals ItemIndex when nothing is selected, so the
    // closed-box handler can still draw an empty box. Handlers must therefore accept -1.
    const int32_t element = Items()->Count() == 0 ? -1 : AIndex;
    const TKtDrawItem* dessin = nullptr;
    if (element == ItemIndex() && !DroppedDown() && OnClosedBoxDrawItem)
        dessin = &OnClosedBoxDrawItem;
    else if (OnComboBoxDrawItem)
        dessin = &OnComboBoxDrawItem;
    // Without a suitable handler the inherited drawing receives the original AIndex, not the
    // adjusted one.
    if (dessin == nullptr) {
        TCustomComboBox::DrawItem(AIndex, ARect, AState);
        return;
    }
    TCanvas* canevas = Canvas();
    canevas->FillRect(ARect);
    (*dessin)(this, canevas, element, ARect.Width(), ARect.Height(), ARect, AState);
}

// --- hint ----------------------------------------------------------------------------------

void TKtCustomComboBox::CMHintShow(TMessage& AMessage) {
    auto* info = reinterpret_cast<THintInfo*>(AMessage.LParam);
    if (info && !ComponentState().Contient(csDesigning)) {
        const String texte = IndicatifVisible() ? FDefaultText : Text();
        auto mesure = plateforme::CanevasDeMesure();
        mesure->SetFont(Font());
        // A text of 180 pixels in a 150-pixel rectangle is put on a line above the existing hint,
        // or becomes the hint if there was none. A text that fits leaves HintStr untouched.
        if (mesure->TextWidth(texte) > FDernierRectElement.Width())
            info->HintStr = info->HintStr.empty() ? texte : texte + u"\r\n" + info->HintStr;
    }
    DispatchHerite(TKtCustomComboBox::ClassInfo(), AMessage);
}

void TKtCustomComboBox::DoExit() {
    TCustomComboBox::DoExit();
    if (!OnValidate) return;
    // Both values are dropped on return, so a refusal from the handler does not stop the exit.
    bool valide = true;
    String erreur;
    OnValidate(this, valide, erreur);
}

KT_DEFINIR_MESSAGES(TKtCustomComboBox, KT_MESSAGE(WM_DRAWITEM, WMDrawItem),
                    KT_MESSAGE(CB_SETCURSEL, CBSetCurSel), KT_MESSAGE(CB_ADDSTRING, CBAddString),
                    KT_MESSAGE(CB_INSERTSTRING, CBInsertString),
                    KT_MESSAGE(CB_DELETESTRING, CBDeleteString),
                    KT_MESSAGE(CM_HINTSHOW, CMHintShow))

// --- style hook ----------------------------------------------------------------------------

void TKtComboBoxStyleHook::ListBoxWndProc(TMessage&) {
    // The list's own procedure: the style never paints it.
    Handled = false;
}

namespace KtComboBox {

namespace {
int32_t gInscriptions = 0;
} // namespace

void Initialiser() {
    // Only the first call registers the hook; later ones just raise the count.
    if (gInscriptions++ > 0) return;
    TCustomStyleEngine::RegisterStyleHook(TKtComboBox::ClassInfo(),
                                          ClasseCrochetStyle<TKtComboBoxStyleHook>());
}

void Finaliser() {
    // The zero test keeps a surplus call from driving the count negative. After two Initialiser
    // calls, the first Finaliser leaves 1 and the second removes the hook.
    if (gInscriptions == 0 || --gInscriptions > 0) return;
    TCustomStyleEngine::UnRegisterStyleHook(TKtComboBox::ClassInfo(),
                                            ClasseCrochetStyle<TKtComboBoxStyleHook>());
}

} // namespace KtComboBox
