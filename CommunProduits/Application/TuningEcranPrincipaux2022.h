#pragma once
// The main windows' look of 2022: a dark band across the top made of the tool bar, thin
// border panels and title panels in the tool bar's dark colour, text-only rounded buttons on
// it, the band's colour carried over the frame beside the tool bar, the tool bar's texts
// dimmed while the window is inactive, and a top border panel that drags the window.

#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/Messages.h"

#include <vector>

class TCanvas;
class TCustomForm;
class TKtCustomPanelTitre;
class TKtToolBar;

// A flat text button without image, a white pill on the band.
class TBoutonSansImageEcranPrincipaux : public TKtFlatBoutonImage {
    KT_CLASSE(TBoutonSansImageEcranPrincipaux, TKtFlatBoutonImage)
public:
    static constexpr int32_t kCoinArrondi96 = 14;

    TBoutonSansImageEcranPrincipaux(TKtCustomPanelTitre* AOwner, const String& ACaption,
                                    TColor AFaceColor, TColor ACouleurTexteActif,
                                    TColor ACouleurTexte);

    void SetParent(TWinControl* AParent) override;
    // The caption's colour in the current state.
    TColor CouleurTexteCourante() const;

protected:
    void Paint() override;

    TColor FCouleurTexteActif;
    TColor FCouleurTexte;
    String FLibelle;
};

// A thin panel at the top of a form; dragging it with the left button drags the form.
class TBorderPanel : public TKtSkinPanel {
    KT_CLASSE(TBorderPanel, TKtSkinPanel)
public:
    static constexpr int32_t kHauteur = 24;

    explicit TBorderPanel(TCustomForm* AFiche);

protected:
    void MouseDown(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) override;

    TCustomForm* FFiche;
};

namespace TuningEcranPrincipaux2022 {

constexpr TColor kTexteActif = 0xFFFFFF;
constexpr TColor kTexteInactif = 0xC5C5C5;

// The tool bar takes the darkest shade of its colour set; the panels and buttons follow it.
void AppliquerCouleursEcranPrincipal(TKtToolBar* ABarre,
                                     const std::vector<TBorderPanel*>& APanneauxBordure,
                                     const std::vector<TKtCustomPanelTitre*>& APanneauxTitre,
                                     const std::vector<TKtFlatBoutonImage*>& ABoutons);
void AppliquerCouleurBouton(TKtToolBar* ABarre, TKtFlatBoutonImage* ABouton);
// For every message of the form's window procedure: the frame painted (WM_NCPAINT with its
// canvas) and the activation (WM_NCACTIVATE, and the platform's CM_ACTIVATE/CM_DEACTIVATE).
void TraiterMessageCadre(TCustomForm* AFiche, const TMessage& AMessage, TKtToolBar* ABarre);
// The two strips beside the tool bar, on the canvas of the whole window (frame included).
void DessinerCadre(TCustomForm* AFiche, TKtToolBar* ABarre, TCanvas* ACanevasFenetre);
// White texts while active, light grey otherwise; the bar repaints when they change.
void SetCouleurActivation(TKtToolBar* ABarre, bool AActif);

} // namespace TuningEcranPrincipaux2022
