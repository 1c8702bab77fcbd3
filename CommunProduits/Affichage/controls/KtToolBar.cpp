#include "CommunProduits/Affichage/controls/KtToolBar.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"
#include "platform/vcl/Themes.h"

KT_DEFINIR_CLASSE(TKtToolBar, TToolBar)

TKtToolBar::TKtToolBar(TComponent* AOwner) : TToolBar(AOwner) {
    KtControlsUtils::PreparerControle(this, {});
    SetTransparent(false);
    if (Screen != nullptr) Font()->Assign(Screen->MenuFont());
    JeuxCouleurs = KtJeuxCouleurs::JeuCouleursNeutre();
    FCouleurFond = KtJeuxCouleurs::CouleurFondPanneau();
    SetShowCaptions(true);
}

// The main window's dark bar sets its colour here: its buttons must take it too, or their
// light captions would stand on the light panel background.
void TKtToolBar::SetCouleurFond(TColor AValue) {
    SetColor(AValue);
    if (FCouleurFond == AValue) return;
    FCouleurFond = AValue;
    Invalidate();
}

void TKtToolBar::SetCouleurTexteBoutons(TColor AValue) {
    if (FCouleurTexteBoutons == AValue) return;
    FCouleurTexteBoutons = AValue;
    Invalidate();
}

bool TKtToolBar::IsCustomDrawn(TCustomDrawTarget, TCustomDrawStage) {
    return true;
}

bool TKtToolBar::CustomDraw(const TRect& ARect, TCustomDrawStage) {
    TCanvas* c = Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(ARect);
    return true;
}

bool TKtToolBar::CustomDrawButton(TToolButton* AButton, TCustomDrawState AState, TCustomDrawStage,
                                  TTBCustomDrawFlags& AFlags) {
    AFlags = TTBCustomDrawFlags{tbNoOffset};
    TRect r{AButton->Left(), 0, AButton->Left() + AButton->Width(), Height()};
    TColor fond = FCouleurFond;
    TColor texte = FCouleurTexteBoutons;
    if (AState.Contient(cdsSelected)) {
        fond = JeuxCouleurs.CouleurFoncee;
        texte = JeuxCouleurs.CouleurClaire;
    } else if (AState.Contient(cdsHot)) {
        fond = JeuxCouleurs.CouleurFoncee;
    } else if (!AButton->Enabled()) {
        texte = JeuxCouleurs.CouleurMoyen;
    }
    TCanvas* c = Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(fond);
    c->FillRect(r);
    c->Font()->Assign(Font());
    c->Font()->SetColor(texte);
    c->Brush()->SetStyle(bsClear);
    DrawText(*c, AButton->Caption(), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return true;
}

namespace KtToolBar {

namespace {
int32_t gInitialisations = 0;
}

void Initialiser() {
    if (gInitialisations++ > 0) return;
    TCustomStyleEngine::RegisterStyleHook(TKtToolBar::ClassInfo(),
                                          ClasseCrochetStyle<TToolBarStyleHook>());
}

void Finaliser() {
    if (gInitialisations == 0 || --gInitialisations > 0) return;
    TCustomStyleEngine::UnRegisterStyleHook(TKtToolBar::ClassInfo(),
                                            ClasseCrochetStyle<TToolBarStyleHook>());
}

} // namespace KtToolBar
