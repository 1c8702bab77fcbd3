/*
 * Builds a banner that carries one bold title on a coloured panel, and the factory that puts it in
 * place for an entity. The factory creates the frame, hands it the entity and menu through
 * Attacher, then returns its menu information, which is empty. When a configuration menu is
 * supplied, it also adds an update action owned by the banner and points the about action at the
 * procedure given to the factory. Title and colour are applied in the frame's OnCreate handler,
 * once the form resource has built the label.
 */
#include "administration/screens/FrameBandeauListeServeursADistance.h"

#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "administration/mainwindow/GestionMenuConfigurationDarudEreradu.h"
#include "administration/maj/ActionMiseAJour.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/RessourcesFiches.h"

KT_DEFINIR_CLASSE(TFrameBandeauListeServeursADistance, TKtSkinFrame)
KT_DEFINIR_CLASSE(TInstanciateurFrameBandeauListeServeursADistance, TObjetInterfacable,
                  IInstanciateurFrameDarudEreradu)

KT_CHAINE_RESSOURCE(RS_GestionDeLaListeDesServeurs, u"Gestion des serveurs administrés à distance");

namespace {

// Its design at 96 dpi.
void RessourceFrameBandeauListeServeursADistance(TFrameBandeauListeServeursADistance& F) {
    using plateforme::EnfantFiche;
    OuvrirFiche(F, {.Size = TSize{870, 64}});
    F.PanelEtat = EnfantFiche<TKtSkinPanel>(F, &F, u"PanelEtat", alClient);
    F.PanelEtat->SetBevelOuter(bvNone);
    F.LabelGestionDesPlannings =
        EnfantFiche<TKtLabel>(F, F.PanelEtat, u"LabelGestionDesPlannings", 8, 16, 600, 30);
    F.LabelGestionDesPlannings->SetAutoSize(true);
    // Design text only: the OnCreate handler replaces it with the given title, or with the default
    // when that title is empty.
    F.LabelGestionDesPlannings->SetCaption(u"Gestion de la liste des serveurs administrés");
}

} // namespace

KT_RESSOURCE_FICHE(TFrameBandeauListeServeursADistance, RessourceFrameBandeauListeServeursADistance)

TFrameBandeauListeServeursADistance::TFrameBandeauListeServeursADistance(TComponent* AOwner,
                                                                         TKtSkinData* ASkin,
                                                                         TColor ACouleur,
                                                                         const String& ATitre)
    : TKtSkinFrame(AOwner, ASkin) {
    // Colour and title are captured by value, so the handler does not depend on the constructor's
    // arguments still existing when it runs.
    OnCreate = [this, ACouleur, ATitre] {
        SetColor(ACouleur);
        LabelGestionDesPlannings->SetCaption(ATitre.empty() ? String(RS_GestionDeLaListeDesServeurs)
                                                            : ATitre);
        KtSkinFrameCreate();
    };
}

void TFrameBandeauListeServeursADistance::KtSkinFrameCreate() {
    LabelGestionDesPlannings->Font()->SetSize(18);
    LabelGestionDesPlannings->Font()->SetStyle({fsBold});
}

TInstanciateurFrameBandeauListeServeursADistance::TInstanciateurFrameBandeauListeServeursADistance(
    std::function<void()> AAPropos, const String& ATitre)
    : TObjetInterfacable(true), FAPropos(std::move(AAPropos)), FTitre(ATitre) {}

TWinControl* TInstanciateurFrameBandeauListeServeursADistance::CreerFrame(
    TForm* AOwner, TMainMenu* AMenu, TEntiteAdministrable* AEntite, TKtSkinData* ASkin,
    TColor ACouleurFond, const String&, TGestionMenuConfigurationDarudEreradu* AMenuConfiguration,
    TypeTabInfosMenus& AMenus, Ref<IFournisseurActionsAssistance>& AAssistance) {
    auto* frame = Creer<TFrameBandeauListeServeursADistance>(AOwner, ASkin, ACouleurFond, FTitre);
    frame->Attacher(AEntite, AMenu);
    AMenus = frame->GetInfosMenus();
    // Without a configuration menu, both the update action and the about handler are skipped; the
    // banner itself is still created and returned.
    if (AMenuConfiguration) {
        // Owned by the banner: the action leaves the menu when the entity stops being shown.
        AMenuConfiguration->AjouterActionMenu(KSecteurAPropos, Creer<TAction_MiseAJour>(frame),
                                              aLaSuite);
        // The handler holds its own copy of the procedure and not the factory's this, so it stays
        // callable if the factory goes first. An empty procedure makes the action do nothing.
        std::function<void()> aPropos = FAPropos;
        AMenuConfiguration->Action_APropos->OnExecute = [aPropos](TObject*) {
            if (aPropos) aPropos();
        };
    }
    // The assistance provider of this entity comes with the support subsystem.
    AAssistance = nullptr;
    return frame;
}
