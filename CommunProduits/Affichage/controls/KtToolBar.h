#pragma once
// The toolkit's tool bar, as far as the main windows' look needs it: a colour set, a
// background colour the bar fills itself with, and the text colour of its buttons' captions.

#include "CommunProduits/Affichage/base/TypeJeuCouleur.h"
#include "platform/vcl/BarresOutils.h"

class TKtToolBar : public TToolBar {
    KT_CLASSE(TKtToolBar, TToolBar)
public:
    // The neutral colour set; background and button texts from the panels' defaults.
    explicit TKtToolBar(TComponent* AOwner);

    TJeuxCouleurs JeuxCouleurs;
    TColor CouleurFond() const { return FCouleurFond; }
    void SetCouleurFond(TColor AValue);
    TColor CouleurTexteBoutons() const { return FCouleurTexteBoutons; }
    void SetCouleurTexteBoutons(TColor AValue);

protected:
    bool IsCustomDrawn(TCustomDrawTarget ATarget, TCustomDrawStage AStage) override;
    bool CustomDraw(const TRect& ARect, TCustomDrawStage AStage) override;
    bool CustomDrawButton(TToolButton* AButton, TCustomDrawState AState, TCustomDrawStage AStage,
                          TTBCustomDrawFlags& AFlags) override;

private:
    TColor FCouleurFond = clBtnFace;
    TColor FCouleurTexteBoutons = clBtnText;
};
