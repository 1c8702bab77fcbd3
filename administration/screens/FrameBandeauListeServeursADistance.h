#pragma once
// The banner above the remote-server list screen, and the instantiator the console's
// application object gives the main window for that entity: the update action and the about
// action in the Configuration menu.

#include "CommunProduits/Affichage/base/KtSkinFrame.h"
#include "administration/mainwindow/UtilitairesAffichageDarudEreradu.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/ChainesRessource.h"

#include <functional>

class TEntiteAdministrable;
class TKtLabel;
class TKtSkinPanel;

// "Gestion des serveurs administrés à distance"
extern const TChaineRessource RS_GestionDeLaListeDesServeurs;

class TFrameBandeauListeServeursADistance : public TKtSkinFrame {
    KT_CLASSE(TFrameBandeauListeServeursADistance, TKtSkinFrame)
public:
    // Empty title: the default.
    TFrameBandeauListeServeursADistance(TComponent* AOwner, TKtSkinData* ASkin, TColor ACouleur,
                                        const String& ATitre);

    TKtSkinPanel* PanelEtat = nullptr;
    TKtLabel* LabelGestionDesPlannings = nullptr;

    void KtSkinFrameCreate();
    // No menu entries.
    TypeTabInfosMenus GetInfosMenus() { return {}; }

    void Attacher(TEntiteAdministrable* AEntite, TMainMenu* AValeur) {
        FEntite = AEntite;
        FValeur = AValeur;
    }
    TEntiteAdministrable* Entite() const { return FEntite; }
    TMainMenu* Valeur() const { return FValeur; }

private:
    TEntiteAdministrable* FEntite = nullptr;
    // The main window's; only kept.
    TMainMenu* FValeur = nullptr;
};

class TInstanciateurFrameBandeauListeServeursADistance
    : public TObjetInterfacable,
      public virtual IInstanciateurFrameDarudEreradu {
    KT_CLASSE(TInstanciateurFrameBandeauListeServeursADistance, TObjetInterfacable)
public:
    // AAPropos opens the about box (may be empty); an empty title gives the banner's default.
    TInstanciateurFrameBandeauListeServeursADistance(std::function<void()> AAPropos,
                                                     const String& ATitre);

    // The banner with the entity and the value, no menu entries, the update action second in
    // "SecteurAPropos", the about action running the kept procedure; no assistance provider
    // yet.
    TWinControl* CreerFrame(TForm* AOwner, TMainMenu* AMenu, TEntiteAdministrable* AEntite,
                            TKtSkinData* ASkin, TColor ACouleurFond,
                            const String& ALogoEnteteFicheAssistance,
                            TGestionMenuConfigurationDarudEreradu* AMenuConfiguration,
                            TypeTabInfosMenus& AMenus,
                            Ref<IFournisseurActionsAssistance>& AAssistance) override;

    const String& Titre() const { return FTitre; }

private:
    std::function<void()> FAPropos;
    String FTitre;
};
