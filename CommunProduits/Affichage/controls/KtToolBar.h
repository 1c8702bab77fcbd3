#pragma once
// The toolkit's tool bar: its buttons drawn flat in a colour set, the caption alone on a
// face of the button background, darker when hot or pressed.

#include "foundation/declarations/TypeJeuCouleur.h"
#include "platform/vcl/BarresOutils.h"

class TKtToolBar : public TToolBar {
    KT_CLASSE(TKtToolBar, TToolBar)
public:
    // The neutral colour set, the panel background for the buttons, black captions.
    explicit TKtToolBar(TComponent* AOwner);

    TJeuxCouleurs JeuxCouleurs;
    // The background of the buttons that are neither hot nor pressed.
    TColor CouleurFond() const { return FCouleurFond; }
    // The bar's colour, and its buttons' background with it.
    void SetCouleurFond(TColor AValue);
    TColor CouleurTexteBoutons() const { return FCouleurTexteBoutons; }
    // Followed by a repaint.
    void SetCouleurTexteBoutons(TColor AValue);

protected:
    bool IsCustomDrawn(TCustomDrawTarget ATarget, TCustomDrawStage AStage) override;
    bool CustomDraw(const TRect& ARect, TCustomDrawStage AStage) override;
    bool CustomDrawButton(TToolButton* AButton, TCustomDrawState AState, TCustomDrawStage AStage,
                          TTBCustomDrawFlags& AFlags) override;

private:
    TColor FCouleurFond = clBtnFace;
    TColor FCouleurTexteBoutons = clBlack;
};

namespace KtToolBar {

// The style hook of the tool bar, registered once however often it is asked.
void Initialiser();
void Finaliser();

} // namespace KtToolBar
