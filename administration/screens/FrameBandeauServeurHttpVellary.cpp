/*
 * Turns an administered entity into a ready banner: CreerFrame makes the frame, attaches it to the
 * server, hands its menus back to the caller and lets it complete the Configuration menu.
 */
#include "administration/screens/FrameBandeauServeurHttpVellary.h"

#include "administration/servers/GestionServeurAdministreServeurHttp.h"

KT_DEFINIR_CLASSE(TFrameBandeauServeurHttpVellary, TFrameBandeauServeurHttp)
KT_DEFINIR_CLASSE(TInstanciateurFrameBandeauServeurHttpVellary, TObjetInterfacable,
                  IInstanciateurFrameDarudEreradu)

TWinControl* TInstanciateurFrameBandeauServeurHttpVellary::CreerFrame(
    TForm* AOwner, TMainMenu*, TEntiteAdministrable* AEntite, TKtSkinData* ASkin,
    TColor ACouleurFond, const String&, TGestionMenuConfigurationDarudEreradu* AMenuConfiguration,
    TypeTabInfosMenus& AMenus, Ref<IFournisseurActionsAssistance>& AAssistance) {
    auto* serveur = dynamic_cast<TGestionServeurAdministreServeurHttp*>(AEntite);
    // An entity of another kind leaves here before AMenus and AAssistance are written, so the
    // caller's values stay as they were.
    if (!serveur) return nullptr;
    auto* frame = Creer<TFrameBandeauServeurHttpVellary>(AOwner, ASkin, ACouleurFond);
    frame->Attacher(serveur);
    AMenus = frame->GetInfosMenus();
    frame->CompleterMenuConfiguration(AMenuConfiguration);
    // The assistance window's actions come with the support subsystem.
    AAssistance = nullptr;
    return frame;
}
