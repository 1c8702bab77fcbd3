#pragma once
// The product's HTTP server banner and the instantiator the console's application object
// gives as its servers' banner instantiator.

#include "administration/screens/FrameBandeauServeurHttp.h"
#include "foundation/objects/ObjetInterfacable.h"

class TFrameBandeauServeurHttpVellary : public TFrameBandeauServeurHttp {
    KT_CLASSE(TFrameBandeauServeurHttpVellary, TFrameBandeauServeurHttp)
public:
    using TFrameBandeauServeurHttp::TFrameBandeauServeurHttp;
};

class TInstanciateurFrameBandeauServeurHttpVellary
    : public TObjetInterfacable,
      public virtual IInstanciateurFrameDarudEreradu {
    KT_CLASSE(TInstanciateurFrameBandeauServeurHttpVellary, TObjetInterfacable)
public:
    TInstanciateurFrameBandeauServeurHttpVellary() : TObjetInterfacable(true) {}

    // The banner attached to the server (null for an entity that is no HTTP server), its
    // menus, and its history entry in the Configuration menu; no assistance provider yet.
    TWinControl* CreerFrame(TForm* AOwner, TMainMenu* AMenu, TEntiteAdministrable* AEntite,
                            TKtSkinData* ASkin, TColor ACouleurFond,
                            const String& ALogoEnteteFicheAssistance,
                            TGestionMenuConfigurationDarudEreradu* AMenuConfiguration,
                            TypeTabInfosMenus& AMenus,
                            Ref<IFournisseurActionsAssistance>& AAssistance) override;
};
