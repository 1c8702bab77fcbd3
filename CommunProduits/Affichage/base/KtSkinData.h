#pragma once
// The skin data that skinned controls share by reference: a colour set and the look of the
// progress animations. The skin service owns one per skin kind; a change of their values is
// seen by every holder at its next paint (nothing is notified).

#include "foundation/declarations/KtProgressionTypes.h"
#include "foundation/declarations/TypeJeuCouleur.h"
#include "platform/vcl/Composants.h"

class TKtSkinData : public TComponent {
    KT_CLASSE(TKtSkinData, TComponent)
public:
    // Both sets "NEUTRE", the animation atComboPapillon.
    explicit TKtSkinData(TComponent* AOwner);

    void SetJeuxCouleurs(const TJeuxCouleurs& AJeuxCouleurs);

    TJeuxCouleurs JeuxCouleurs;
    TJeuxCouleurs JeuxCouleursAnimation;
    TProgressionAnimation TypeAnimation = atComboPapillon;
};
