#include "CommunProduits/Affichage/controls/KtToolBar.h"

#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"

KT_DEFINIR_CLASSE(TKtToolBar, TToolBar)

TKtToolBar::TKtToolBar(TComponent* AOwner) : TToolBar(AOwner) {
    JeuxCouleurs = KtJeuxCouleurs::JeuCouleursNeutre();
    SetShowCaptions(true);
}

void TKtToolBar::SetCouleurFond(TColor AValue) {
    if (FCouleurFond == AValue) return;
    FCouleurFond = AValue;
    Invalidate();
}

void TKtToolBar::SetCouleurTexteBoutons(TColor AValue) {
    if (FCouleurTexteBoutons == AValue) return;
    FCouleurTexteBoutons = AValue;
    Invalidate();
}

bool TKtToolBar::IsCustomDrawn(TCustomDrawTarget ATarget, TCustomDrawStage AStage) {
    return AStage == cdPrePaint && (ATarget == dtControl || ATarget == dtItem);
}

bool TKtToolBar::CustomDraw(const TRect& ARect, TCustomDrawStage) {
    Canvas()->Brush()->SetColor(FCouleurFond);
    Canvas()->FillRect(ARect);
    return true;
}

bool TKtToolBar::CustomDrawButton(TToolButton* AButton, TCustomDrawState, TCustomDrawStage,
                                  TTBCustomDrawFlags&) {
    if (AButton->Style() == tbsSeparator || AButton->Style() == tbsDivider) return false;
    TCanvas* c = Canvas();
    c->Font()->Assign(Font());
    c->Font()->SetColor(FCouleurTexteBoutons);
    c->Brush()->SetStyle(bsClear);
    DessinerTexteDansRect(*c, AButton->BoundsRect(), AButton->Caption(), taCenter, otLigneUnique,
                          clNone);
    return false;
}
