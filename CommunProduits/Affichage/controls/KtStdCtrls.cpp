#include "CommunProduits/Affichage/controls/KtStdCtrls.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"
#include "platform/vcl/Themes.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The scroll bar's end-of-scroll timer.
constexpr uintptr_t kMinuterieFinDefilement = 1;
constexpr uint32_t kDelaiFinDefilementMs = 250;

// The toolkit's style elements of buttons, and of the other standard controls.
constexpr TStyleElements kStyleElementsBoutons = KtJeuxCouleurs::StyleElementsFondBordure;
constexpr TStyleElements kStyleElementsControles = KtJeuxCouleurs::StyleElementsAucun;

// The buttons of the parent of AButton in its group, left to right.
std::vector<TKtButton*> BoutonsDuGroupe(TKtButton* AButton) {
    std::vector<TKtButton*> groupe;
    TWinControl* parent = AButton->Parent();
    if (!parent) return {AButton};
    for (int32_t i = 0; i < parent->ControlCount(); ++i) {
        auto* bouton = dynamic_cast<TKtButton*>(parent->Controls(i));
        if (bouton && bouton->GroupeAlignementIndex() == AButton->GroupeAlignementIndex())
            groupe.push_back(bouton);
    }
    std::stable_sort(groupe.begin(), groupe.end(),
                     [](TKtButton* A, TKtButton* B) { return A->Left() < B->Left(); });
    return groupe;
}

int gInitialisations = 0;

} // namespace

// --- TKtButton ----------------------------------------------------------------------------------

KT_DEFINIR_CLASSE(TKtButton, TCustomButton)
KT_DEFINIR_MESSAGES(TKtButton, KT_MESSAGE(CM_TEXTCHANGED, CMTextChanged),
                    KT_MESSAGE(CM_FONTCHANGED, CMFontChanged))

TKtButton::TKtButton(TComponent* AOwner) : TCustomButton(AOwner) {
    KtControlsUtils::PreparerBouton(this);
    KtJeuxCouleurs::InitialiserPoliceDefaut(Font());
    SetParentFont(false);
    SetAutoSize(true);
}

void TKtButton::SetAutoSize(bool AValue) {
    if (FAutoSizeBouton == AValue) return;
    FAutoSizeBouton = AValue;
    if (AValue) AjusterTaille();
}

// The caption's extent as DrawText lays it out in the button's font at ADpi, in a
// rectangle as wide as the button's width at that resolution.
TSize TKtButton::MesurerCaption(int32_t ADpi) {
    auto canevas = plateforme::CanevasDeMesure();
    canevas->SetFont(Font());
    TRect r = Rect(0, 0, KtControlsUtils::MulDiv96(Width(), ADpi), Height());
    const uint32_t format = DT_CALCRECT | DT_NOPREFIX | (WordWrap() ? DT_WORDBREAK : 0);
    DrawText(*canevas, Caption(), r, format);
    return {r.Width(), r.Height()};
}

void TKtButton::AjusterTaille() {
    if (EnEtat(csReading) || EnEtat(csLoading)) return;
    if (FAutoSizeBouton) {
        const int32_t dpi = CurrentPPI();
        const TSize texte = MesurerCaption(dpi);
        const int32_t largeur = std::max(KtControlsUtils::MulDiv96(2 * 15, dpi) + texte.cx,
                                         KtControlsUtils::MulDiv96(69, dpi));
        const int32_t hauteur = std::max(KtControlsUtils::MulDiv96(8, dpi) + texte.cy,
                                         KtControlsUtils::MulDiv96(22, dpi));
        FTailleCalculee = {largeur, hauteur};
        const int32_t gauche =
            FGroupeAlignement == taRightJustify ? Left() + Width() - largeur : Left();
        SetBounds(gauche, Top(), largeur, hauteur);
    }
    if (FGroupeAlignementIndex != -1) AlignerGroupe();
}

void TKtButton::AlignerGroupe() {
    const std::vector<TKtButton*> groupe = BoutonsDuGroupe(this);
    const auto n = static_cast<int32_t>(groupe.size());
    const int32_t ecart = KtControlsUtils::MulDiv96(6, CurrentPPI());
    const auto moi =
        static_cast<int32_t>(std::find(groupe.begin(), groupe.end(), this) - groupe.begin());
    if (FGroupeAlignement == taRightJustify) {
        for (int32_t i = n - 2; i >= 0; --i)
            if (i <= moi) groupe[i]->SetLeft(groupe[i + 1]->Left() - ecart - groupe[i]->Width());
        return;
    }
    for (int32_t i = 1; i < n; ++i)
        if (i >= moi) groupe[i]->SetLeft(groupe[i - 1]->Left() + groupe[i - 1]->Width() + ecart);
}

void TKtButton::SetGroupeAlignement(TLeftRight AValue) {
    if (FGroupeAlignement == AValue) return;
    FGroupeAlignement = AValue;
    if (FGroupeAlignementIndex == -1) return;
    for (TKtButton* bouton : BoutonsDuGroupe(this))
        bouton->FGroupeAlignement = AValue;
}

void TKtButton::SetGroupeAlignementIndex(int32_t AValue) {
    if (FGroupeAlignementIndex == AValue) return;
    FGroupeAlignementIndex = AValue;
    if (AValue != -1) AlignerGroupe();
}

void TKtButton::Loaded() {
    TCustomButton::Loaded();
    AjusterTaille();
}

// The scaling has moved the button's resolution: its sizes are measured at the new one.
void TKtButton::ChangeScale(int32_t AM, int32_t AD) {
    TCustomButton::ChangeScale(AM, AD);
    if (AM != AD && FAutoSizeBouton) AjusterTaille();
}

void TKtButton::CMTextChanged(TMessage& AMessage) {
    DispatchHerite(TKtButton::ClassInfo(), AMessage);
    AjusterTaille();
}

void TKtButton::CMFontChanged(TMessage& AMessage) {
    DispatchHerite(TKtButton::ClassInfo(), AMessage);
    AjusterTaille();
}

// --- TKtScrollBar -------------------------------------------------------------------------------

KT_DEFINIR_CLASSE(TKtScrollBar, TScrollBar)
KT_DEFINIR_MESSAGES(TKtScrollBar, KT_MESSAGE(WM_TIMER, WMTimer))

TKtScrollBar::TKtScrollBar(TComponent* AOwner) : TScrollBar(AOwner) {
    KtControlsUtils::PreparerControleTailleDefaut(this, kStyleElementsControles);
}

TKtScrollBar::~TKtScrollBar() {
    ArreterMinuterie();
}

void TKtScrollBar::CreateWnd() {
    TScrollBar::CreateWnd();
    KtControlsUtils::PreparerControle(this, StyleElements);
}

void TKtScrollBar::SetPositionSansEvenement(int32_t AP) {
    TNotifyEvent change = std::move(OnChange);
    TScrollEvent defilement = std::move(OnScroll);
    OnChange = nullptr;
    OnScroll = nullptr;
    try {
        SetPosition(AP);
    } catch (...) {
        OnChange = std::move(change);
        OnScroll = std::move(defilement);
        throw;
    }
    OnChange = std::move(change);
    OnScroll = std::move(defilement);
}

void TKtScrollBar::SetParametres(int32_t AMin, int32_t AMax, int32_t APosition, int32_t APageSize) {
    const bool plageSeule =
        APosition == Position() && APageSize == PageSize() && (AMin != Min() || AMax != Max());
    if (AMax < PageSize()) SetPageSize(0);
    SetParams(APosition, AMin, AMax);
    if (AMax >= APageSize) SetPageSize(APageSize);
    if (plageSeule && WidgetAllocated() && TStyleManager::IsCustomStyleActive()) {
        Invalidate();
        Update();
    }
}

void TKtScrollBar::Scroll(TScrollCode AScrollCode, int32_t& AScrollPos) {
    switch (AScrollCode) {
    case scLineUp:
    case scLineDown:
    case scPageUp:
    case scPageDown:
        // The first step starts the timer too: a lone step that gets no end-scroll code
        // still ends.
        if (!FEnDefilement) DebutDefilement();
        RelancerMinuterie();
        break;
    case scTrack:
        if (FDernierCode != scTrack) DebutDefilement();
        break;
    default:
        if (FEnDefilement) FinDefilement();
        break;
    }
    FDernierCode = AScrollCode;
    if (OnScroll) OnScroll(this, AScrollCode, AScrollPos);
}

void TKtScrollBar::DebutDefilement() {
    FEnDefilement = true;
    if (OnBeginScroll) OnBeginScroll(this);
}

void TKtScrollBar::FinDefilement() {
    FEnDefilement = false;
    ArreterMinuterie();
    if (OnEndScroll) OnEndScroll(this);
}

void TKtScrollBar::Change() {
    bool accepter = true;
    if (OnBeforeChange) OnBeforeChange(this, accepter);
    if (accepter) TScrollBar::Change();
}

void TKtScrollBar::RelancerMinuterie() {
    FMinuterie = SetTimer(Handle(), kMinuterieFinDefilement, kDelaiFinDefilementMs);
}

void TKtScrollBar::ArreterMinuterie() {
    if (FMinuterie == 0) return;
    KillTimer(Handle(), kMinuterieFinDefilement);
    FMinuterie = 0;
}

void TKtScrollBar::WMTimer(TMessage& AMessage) {
    if (AMessage.WParam == kMinuterieFinDefilement)
        FinDefilement();
    else
        DispatchHerite(TKtScrollBar::ClassInfo(), AMessage);
}

// --- TKtPanelEdit -------------------------------------------------------------------------------

KT_DEFINIR_CLASSE(TKtPanelEdit, TCustomPanel, IControleFacadeEdition)
KT_DEFINIR_MESSAGES(TKtPanelEdit, KT_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged))

TKtPanelEdit::TKtPanelEdit(TComponent* AOwner) : TCustomPanel(AOwner) {
    KtControlsUtils::PreparerControleTailleDefaut(this, kStyleElementsControles);
    SetBevelInner(bvNone);
    SetBevelOuter(bvNone);
    SetBorderStyle(bsNone);
    SetAlignment(taLeftJustify);
    SetColor(clWhite);
    KtJeuxCouleurs::InitialiserPoliceGras(Font(), clWindowText);
    SetParentFont(false);
}

void TKtPanelEdit::GetRectEdition(TRect& AR, int32_t) {
    TCanvas* canevas = Canvas();
    canevas->SetFont(Font());
    const int32_t h = canevas->TextHeight(u"0");
    const int32_t haut = (ClientHeight() - h) / 2;
    AR = Rect(3, haut, ClientWidth() - 3, haut + h);
}

bool TKtPanelEdit::CanAutoSize(int32_t&, int32_t& ANewHeight) {
    ANewHeight = KtControlsUtils::HauteurStandard();
    return true;
}

void TKtPanelEdit::ConstrainedResize(int32_t& AMinWidth, int32_t& AMinHeight, int32_t& AMaxWidth,
                                     int32_t& AMaxHeight) {
    TCustomPanel::ConstrainedResize(AMinWidth, AMinHeight, AMaxWidth, AMaxHeight);
    AMinHeight = KtControlsUtils::HauteurStandard();
    AMaxHeight = AMinHeight;
}

void TKtPanelEdit::Paint() {
    TCustomPanel::Paint();
    TCanvas* canevas = Canvas();
    TRect client = ClientRect();
    TRect fond = client;
    fond.Inflate(-1, -1);
    canevas->Brush()->SetStyle(bsSolid);
    canevas->Brush()->SetColor(KtJeuxCouleurs::CouleurFondSaisie(!Enabled()));
    canevas->FillRect(fond);
    if (!Caption().empty()) {
        canevas->SetFont(Font());
        if (!Enabled()) canevas->Font()->SetColor(clInactiveCaptionText);
        canevas->Brush()->SetStyle(bsClear);
        TRect texte = client;
        texte.Inflate(-2, -1);
        DrawText(*canevas, Caption(), texte,
                 DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | DT_NOPREFIX |
                     AlignementTexte::DrapeauDrawText(Alignment()));
    }
    canevas->Brush()->SetStyle(bsSolid);
    canevas->Brush()->SetColor(KtJeuxCouleurs::CouleurTexteSecondaire());
    canevas->FrameRect(client);
}

void TKtPanelEdit::CMEnabledChanged(TMessage& AMessage) {
    DispatchHerite(TKtPanelEdit::ClassInfo(), AMessage);
    Invalidate();
}

// --- TKtTrackBar --------------------------------------------------------------------------------

KT_DEFINIR_CLASSE(TKtTrackBar, TTrackBar)

TKtTrackBar::TKtTrackBar(TComponent* AOwner) : TTrackBar(AOwner) {
    KtControlsUtils::PreparerControleTailleDefaut(this, kStyleElementsBoutons);
    KtJeuxCouleurs::InitialiserPoliceDefaut(Font());
}

// --- style hooks --------------------------------------------------------------------------------

namespace KtStdCtrls {

void Initialiser() {
    if (gInitialisations++ > 0) return;
    TCustomStyleEngine::RegisterStyleHook(TKtScrollBar::ClassInfo(),
                                          ClasseCrochetStyle<TStyleHook>());
    TCustomStyleEngine::RegisterStyleHook(TKtButton::ClassInfo(),
                                          ClasseCrochetStyle<TButtonStyleHook>());
    TCustomStyleEngine::RegisterStyleHook(TKtTrackBar::ClassInfo(),
                                          ClasseCrochetStyle<TTrackBarStyleHook>());
}

void Finaliser() {
    if (gInitialisations == 0 || --gInitialisations > 0) return;
    TCustomStyleEngine::UnRegisterStyleHook(TKtScrollBar::ClassInfo(),
                                            ClasseCrochetStyle<TStyleHook>());
    TCustomStyleEngine::UnRegisterStyleHook(TKtButton::ClassInfo(),
                                            ClasseCrochetStyle<TButtonStyleHook>());
    TCustomStyleEngine::UnRegisterStyleHook(TKtTrackBar::ClassInfo(),
                                            ClasseCrochetStyle<TTrackBarStyleHook>());
}

} // namespace KtStdCtrls
