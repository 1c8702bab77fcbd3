/*
 * Lays out and paints a row of buttons that do no painting of their own. A button joins the bar
 * when it is parented to it and leaves on reparenting or destruction; between the two its FToolBar
 * points to the bar and the bar's FButtons holds it, in left-to-right order. Changes that affect
 * size end in ArrangerBoutons, which sets the bounds, while changes of look only invalidate the
 * bar. Paint then goes through the visible buttons, turning their flags into a draw state. Buttons
 * made from a menu are also listed in FBoutonsMenu, so that they can be compared with the menu and
 * replaced as a group.
 */
#include "platform/vcl/BarresOutils.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/ListesImages.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"
#include "platform/vcl/Themes.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TToolButton, TGraphicControl)
KT_DEFINIR_CLASSE(TToolBar, TCustomControl)

KT_DEFINIR_MESSAGES(TToolButton, KT_MESSAGE(CM_MOUSEENTER, CMMouseEnter),
                    KT_MESSAGE(CM_MOUSELEAVE, CMMouseLeave))

namespace {

// Replaces FButtonWidth for separators and dividers, with or without captions.
constexpr int32_t LargeurSeparateur = 8;
// The room around a caption, each side.
constexpr int32_t MargeLegende = 8;

} // namespace

// --- TToolButton --------------------------------------------------------------------------------

TToolButton::TToolButton(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 23, 22);
}

TToolButton::~TToolButton() {
    // The bar keeps plain pointers in both its lists, so the button must take itself out before it
    // goes.
    if (FToolBar) FToolBar->RetirerBouton(this);
}

void TToolButton::SetParent(TWinControl* AParent) {
    if (AParent == Parent()) return;
    // Leaving the old bar comes first and clears FToolBar, so nothing done during the inherited
    // call lays out a bar the button no longer belongs to. Joining comes last, once the new parent
    // is in place, because it sets the button's bounds. A parent that is not a TToolBar leaves
    // FToolBar null.
    if (FToolBar) FToolBar->RetirerBouton(this);
    TGraphicControl::SetParent(AParent);
    if (auto* barre = dynamic_cast<TToolBar*>(AParent)) barre->InsererBouton(this);
}

void TToolButton::SetText(const String& AValue) {
    TGraphicControl::SetText(AValue);
    if (FToolBar) FToolBar->ArrangerBoutons();
}

void TToolButton::SetStyle(TToolButtonStyle AValue) {
    if (FStyle == AValue) return;
    FStyle = AValue;
    if (FToolBar) FToolBar->ArrangerBoutons();
}

void TToolButton::SetDown(bool AValue) {
    if (FDown == AValue) return;
    FDown = AValue;
    Redessiner();
}

void TToolButton::SetImageIndex(int32_t AValue) {
    if (FImageIndex == AValue) return;
    FImageIndex = AValue;
    Redessiner();
}

void TToolButton::SetMenuItem(TMenuItem* AValue) {
    if (FMenuItem == AValue) return;
    // The notification is moved from the old item to the new one, so that Notification can clear
    // FMenuItem when the item is destroyed. The caption is copied only at this moment, and setting
    // null keeps the last one; later changes of the item's caption arrive through
    // SynchroniserMenu.
    if (FMenuItem) FMenuItem->RemoveFreeNotification(this);
    FMenuItem = AValue;
    if (AValue) {
        AValue->FreeNotification(this);
        SetCaption(AValue->Caption);
    }
}

void TToolButton::Notification(TComponent* AComponent, TOperation AOperation) {
    TGraphicControl::Notification(AComponent, AOperation);
    if (AOperation == opRemove && AComponent == FMenuItem) FMenuItem = nullptr;
}

int32_t TToolButton::Index() const {
    // While FToolBar is set the button is in FButtons, so the search below finds it.
    if (!FToolBar) return -1;
    const auto& boutons = FToolBar->FButtons;
    return static_cast<int32_t>(std::find(boutons.begin(), boutons.end(), this) - boutons.begin());
}

bool TToolButton::DeroulePourMenu() const {
    // Shared by MouseDown, which opens the sub-items, and Click, which must then not run the item
    // as well. An item without sub-items gives false and is run by Click.
    return FMenuItem && FMenuItem->Count() > 0 && FStyle != tbsSeparator && FStyle != tbsDivider;
}

void TToolButton::Click() {
    if (FStyle == tbsSeparator || FStyle == tbsDivider) return;
    // The state flips before the item and the inherited click run, so their handlers already see
    // the new Down.
    if (FStyle == tbsCheck) SetDown(!FDown);
    // An item with sub-items was dropped down on the press; its own click ran then.
    if (FMenuItem && !DeroulePourMenu()) FMenuItem->Click();
    TGraphicControl::Click();
}

void TToolButton::MouseDown(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) {
    TGraphicControl::MouseDown(AButton, AShift, AX, AY);
    if (AButton != mbLeft || !Enabled()) return;
    // EtatBouton reports this as cdsSelected. For a button without sub-items it lasts until
    // MouseUp; the drop-down path below clears it itself.
    FEnfonce = true;
    Redessiner();
    if (!DeroulePourMenu() || !Parent()) return;
    // The sub-items drop down under the button, which stays pressed while they show; the
    // press is over once the menu closes, so no click follows its release.
    const TPoint coin = Parent()->ClientToScreen(TPoint{Left(), Top() + Height()});
    PopupMenuItem(FMenuItem, coin.X, coin.Y);
    ControlState.Exclure(csClicked);
    if (MouseCapture()) SetMouseCapture(false);
    FEnfonce = false;
    Redessiner();
}

void TToolButton::MouseUp(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) {
    if (AButton == mbLeft && FEnfonce) {
        // Cleared before the inherited call, so that code run from there sees the button as
        // released.
        FEnfonce = false;
        Redessiner();
    }
    TGraphicControl::MouseUp(AButton, AShift, AX, AY);
}

void TToolButton::CMMouseEnter(TMessage& AMessage) {
    DispatchHerite(ClassInfo(), AMessage);
    // Read by EtatBouton, which turns it into cdsHot only while the button is enabled.
    FSurvol = true;
    Redessiner();
}

void TToolButton::CMMouseLeave(TMessage& AMessage) {
    DispatchHerite(ClassInfo(), AMessage);
    FSurvol = false;
    Redessiner();
}

void TToolButton::Redessiner() {
    // The picture belongs to the bar, so the whole bar is invalidated; a button without a bar has
    // nothing to redraw.
    if (FToolBar) FToolBar->Invalidate();
}

// --- TToolBar -----------------------------------------------------------------------------------

TToolBar::TToolBar(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 150, 29);
    SetAlign(alTop);
    SetColor(clBtnFace);
}

TToolBar::~TToolBar() {
    // Detaches the buttons that still exist, so that one destroyed after this point does not call
    // RetirerBouton on a bar already being torn down.
    for (TToolButton* bouton : FButtons)
        bouton->FToolBar = nullptr;
    FButtons.clear();
    FBoutonsMenu.clear();
}

TToolButton* TToolBar::Buttons(int32_t AIndex) const {
    if (AIndex < 0 || AIndex >= ButtonCount())
        throw EListError(Format(u"Indice de liste hors limites (%d)", {AIndex}));
    return FButtons[static_cast<size_t>(AIndex)];
}

void TToolBar::SetButtonWidth(int32_t AValue) {
    FButtonWidth = std::max(AValue, 1);
    ArrangerBoutons();
}

void TToolBar::SetButtonHeight(int32_t AValue) {
    FButtonHeight = std::max(AValue, 1);
    ArrangerBoutons();
}

void TToolBar::SetShowCaptions(bool AValue) {
    if (FShowCaptions == AValue) return;
    FShowCaptions = AValue;
    ArrangerBoutons();
}

void TToolBar::SetImages(TCustomImageList* AValue) {
    if (FImages == AValue) return;
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = AValue;
    if (AValue) AValue->FreeNotification(this);
    ArrangerBoutons();
}

void TToolBar::SetTransparent(bool AValue) {
    FTransparent = AValue;
    Invalidate();
}

void TToolBar::Notification(TComponent* AComponent, TOperation AOperation) {
    TCustomControl::Notification(AComponent, AOperation);
    if (AOperation != opRemove) return;
    if (AComponent == FImages) FImages = nullptr;
    if (AComponent == FMenu) {
        // FMenu is cleared first, so a SynchroniserMenu reached from here on returns at once
        // instead of reading the menu being destroyed.
        FMenu = nullptr;
        ViderBoutonsMenu();
    }
}

void TToolBar::SetMenu(TMenu* AValue) {
    if (FMenu == AValue) return;
    if (FMenu) FMenu->RemoveFreeNotification(this);
    // The old menu's buttons go before the new menu is recorded; with null, the work ends there
    // and ShowCaptions keeps its value.
    ViderBoutonsMenu();
    FMenu = AValue;
    if (!AValue) return;
    AValue->FreeNotification(this);
    SetShowCaptions(true);
    SynchroniserMenu();
}

void TToolBar::SynchroniserMenu() {
    if (!FMenu) return;
    TMenuItem* racine = FMenu->Items();
    // The buttons match when there are as many as items and each points to the item at its own
    // index. Going from 3 items to 4, or swapping two of them, rebuilds them all. The count is
    // tested first, which keeps the indexing of FBoutonsMenu in range.
    bool memes = static_cast<int32_t>(FBoutonsMenu.size()) == racine->Count();
    for (int32_t i = 0; memes && i < racine->Count(); ++i)
        memes = FBoutonsMenu[static_cast<size_t>(i)]->MenuItem() == racine->Items(i);
    // The buttons are made again only when the items changed: a button pressed now stays.
    if (!memes) {
        ViderBoutonsMenu();
        for (int32_t i = 0; i < racine->Count(); ++i) {
            auto* bouton = new TToolButton(this);
            // The item is set while the button has no bar yet; SetParent then adds it to the end
            // of FButtons, after any buttons placed there by other means.
            bouton->SetMenuItem(racine->Items(i));
            bouton->SetParent(this);
            FBoutonsMenu.push_back(bouton);
        }
    }
    for (TToolButton* bouton : FBoutonsMenu) {
        TMenuItem* element = bouton->MenuItem();
        if (!element) continue;
        bouton->SetCaption(element->Caption);
        bouton->SetVisible(element->Visible);
    }
    // Needed even when no button was remade, since the visibility set above decides which buttons
    // take up room.
    ArrangerBoutons();
}

void TToolBar::ViderBoutonsMenu() {
    // The list is emptied before the loop because each destroyed button calls RetirerBouton, which
    // erases from FBoutonsMenu; iterating over the member itself would be invalidated.
    for (TToolButton* bouton : std::exchange(FBoutonsMenu, {}))
        bouton->Free();
}

void TToolBar::InsererBouton(TToolButton* AButton) {
    FButtons.push_back(AButton);
    AButton->FToolBar = this;
    ArrangerBoutons();
}

void TToolBar::RetirerBouton(TToolButton* AButton) {
    FButtons.erase(std::remove(FButtons.begin(), FButtons.end(), AButton), FButtons.end());
    FBoutonsMenu.erase(std::remove(FBoutonsMenu.begin(), FBoutonsMenu.end(), AButton),
                       FBoutonsMenu.end());
    AButton->FToolBar = nullptr;
    // The departing button is already out of FButtons, so the others close the gap and its own
    // bounds are left alone.
    ArrangerBoutons();
}

void TToolBar::ArrangerBoutons() {
    int32_t x = 0;
    for (TToolButton* bouton : FButtons) {
        // A hidden button takes no room and keeps its old bounds. With the default width, a
        // button, a separator and a button start at 0, 23 and 31.
        if (!bouton->Visible()) continue;
        int32_t largeur = FButtonWidth;
        if (bouton->FStyle == tbsSeparator || bouton->FStyle == tbsDivider)
            largeur = LargeurSeparateur;
        else if (FShowCaptions) {
            TCanvas* mesure = bouton->Canvas();
            mesure->SetFont(Font());
            String texte = bouton->Caption();
            TRect r{0, 0, 0, 0};
            DrawText(*mesure, texte, r, DT_CALCRECT | DT_SINGLELINE);
            // A 40-pixel caption gives 40 + 2 * 8 = 56; a 5-pixel one gives 21, so the default
            // minimum of 23 applies.
            largeur = std::max(FButtonWidth, r.Width() + 2 * MargeLegende);
        }
        // Bounds already right are not set again, which spares the work of a move when a layout
        // changes nothing.
        if (bouton->Left() != x || bouton->Top() != 0 || bouton->Width() != largeur ||
            bouton->Height() != FButtonHeight)
            bouton->SetBounds(x, 0, largeur, FButtonHeight);
        x += largeur;
    }
    Invalidate();
}

TCustomDrawState TToolBar::EtatBouton(const TToolButton* AButton) const {
    TCustomDrawState etat;
    if (!AButton->Enabled()) etat.Inclure(cdsDisabled);
    if (AButton->FSurvol && AButton->Enabled()) etat.Inclure(cdsHot);
    // A button that is down counts as selected too, so it carries both cdsSelected and cdsChecked,
    // pressed or not.
    if (AButton->FEnfonce || AButton->FDown) etat.Inclure(cdsSelected);
    if (AButton->FDown) etat.Inclure(cdsChecked);
    return etat;
}

bool TToolBar::IsCustomDrawn(TCustomDrawTarget, TCustomDrawStage) {
    // With this answer CustomDraw and CustomDrawButton are not called; a derived bar must override
    // it for its drawing to take part.
    return false;
}

bool TToolBar::CustomDraw(const TRect&, TCustomDrawStage) {
    return true;
}

bool TToolBar::CustomDrawButton(TToolButton*, TCustomDrawState, TCustomDrawStage,
                                TTBCustomDrawFlags&) {
    return true;
}

void TToolBar::EraseBackground(TCanvas& ACanvas) {
    // The object needs a name to live until the end of the function; an unnamed one would be gone
    // before the painting starts.
    const plateforme::TPeintureSelonStyle selonStyle(plateforme::SuitLeStyle(this));
    TCustomControl::EraseBackground(ACanvas);
}

void TToolBar::Paint() {
    const plateforme::TPeintureSelonStyle selonStyle(plateforme::SuitLeStyle(this));
    TCanvas* c = Canvas();
    const TRect r = ClientRect();
    bool suite = true;
    if (IsCustomDrawn(dtControl, cdPrePaint)) suite = CustomDraw(r, cdPrePaint);
    // A false from CustomDraw leaves out the buttons altogether.
    if (!suite) return;
    for (TToolButton* bouton : FButtons)
        if (bouton->Visible()) DessinerBouton(bouton);
    (void)c;
}

void TToolBar::DessinerBouton(TToolButton* AButton) {
    TCanvas* c = Canvas();
    const TRect r = AButton->BoundsRect();
    const TCustomDrawState etat = EtatBouton(AButton);
    if (IsCustomDrawn(dtItem, cdPrePaint)) {
        TTBCustomDrawFlags drapeaux;
        // False ends the button here, its picture included. This branch also receives separators
        // and dividers, which the derived bar must tell apart by Style.
        if (!CustomDrawButton(AButton, etat, cdPrePaint, drapeaux)) return;
    } else {
        if (AButton->FStyle == tbsSeparator || AButton->FStyle == tbsDivider) {
            if (AButton->FStyle == tbsDivider) {
                c->Pen()->SetColor(clBtnShadow);
                // With the separator width of 8 the line stands 4 pixels from the left edge, 2
                // pixels short of the top and bottom.
                const int32_t xm = r.Left + r.Width() / 2;
                c->MoveTo(xm, r.Top + 2);
                c->LineTo(xm, r.Bottom - 2);
            }
            return;
        }
        // The face: raised when hot, sunken when down, flat otherwise.
        if (etat.Contient(cdsSelected) || etat.Contient(cdsHot)) {
            // Selected wins over hot when both are set.
            c->Brush()->SetColor(etat.Contient(cdsSelected) ? clBtnShadow : clBtnHighlight);
            c->FillRect(r);
        }
        if (FShowCaptions && !AButton->Caption().empty()) {
            c->Font()->Assign(Font());
            c->Font()->SetColor(AButton->Enabled() ? clBtnText : clGrayText);
            c->Brush()->SetStyle(bsClear);
            String texte = AButton->Caption();
            TRect t = r;
            DrawText(*c, texte, t, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    }
    // Reached after default and custom drawing alike, but pictures show only while captions are
    // off. A 16 x 16 picture in a 23 x 22 button is placed 3 pixels in from the left and the top.
    if (FImages && AButton->FImageIndex >= 0 && !FShowCaptions) {
        const int32_t x = r.Left + (r.Width() - FImages->Width()) / 2;
        const int32_t y = r.Top + (r.Height() - FImages->Height()) / 2;
        FImages->Draw(c, x, y, AButton->FImageIndex, AButton->Enabled());
    }
}
