/*
 * Opens a fixed-style dialog with a panel along its bottom edge, then fills such a panel with a
 * validate and a cancel button. The two functions are separate calls: the panel returned by the
 * first can be passed as APanneau to the second.
 */
#include "administration/screens/BoutonsValidation.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/RessourcesFiches.h"

TKtSkinPanel* OuvrirDialogueAvecBoutons(TScrollingWinControl& AFiche, TSize AClient,
                                        int32_t APadding, std::optional<TSize> AMin) {
    // No bottom padding, so that the panel touches the lower edge of the form.
    OuvrirFiche(AFiche, {.BorderStyle = bsDialog,
                         .ClientSize = AClient,
                         .MinSize = AMin,
                         .Padding = TRect{APadding, APadding, APadding, 0},
                         .DefaultMonitor = dmMainForm,
                         .Position = poMainFormCenter,
                         .PopupMode = pmAuto});
    AFiche.SetColor(clBtnFace);
    auto* panneau =
        plateforme::EnfantFiche<TKtSkinPanel>(AFiche, &AFiche, u"PanelBoutons", alBottom);
    panneau->SetHeight(41);
    return panneau;
}

TypeBoutonsValidation CreerBoutonsValidation(TComponent& AFiche, TWinControl* APanneau,
                                             const Char* ANomValider, const Char* ANomAnnuler,
                                             int32_t AMargeDroite) {
    using plateforme::EnfantFiche;
    TypeBoutonsValidation r;
    // Right-aligned from the edge in this order, whatever the form's width.
    r.Annuler = EnfantFiche<TKtButton>(AFiche, APanneau, ANomAnnuler, alRight);
    r.Valider = EnfantFiche<TKtButton>(AFiche, APanneau, ANomValider, alRight);
    for (TKtButton* b : {r.Valider, r.Annuler}) {
        b->SetWidth(88);
        b->SetAlignWithMargins(true);
        // Each button takes 88 plus both side margins. With AMargeDroite 8, cancel starts 8 from
        // the edge and ends at 96; validate starts at 96 + 6 + 8 = 110.
        b->Margins()->SetBounds(6, 8, AMargeDroite, 8);
    }
    TControl* const boutons[] = {r.Annuler, r.Valider};
    OrdonnerControlesAlignes(boutons);
    r.Valider->SetDefault(true);
    // Cancel closes a modal form without a handler; validate gets no modal result here.
    r.Annuler->SetModalResult(mrCancel);
    r.Annuler->SetCancel(true);
    return r;
}
