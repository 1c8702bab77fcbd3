#pragma once
// The remote-server list screen: the servers of the remote-server list in a selection list
// (created through its creation row, edited in place, removed through the context menu) and
// the button that switches the console to the chosen server.

#include "CommunProduits/Affichage/base/KtSkinFrame.h"
#include "administration/screens/MoteurAffichageAS.h"
#include "lists/data/Type_ListeSelec.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
#include <vector>

class TContenuServeursADistance;
class TEntiteAdministrableListeServeursADistance;
class TKtButton;
class TKtPanelTitre;
class TKtSkinPanel;
class TListeSelec;
class TPopupMenu;

extern const TChaineRessource RS_TitreListe;  // "Liste des serveurs administrés à distance"
extern const TChaineRessource RS_Cliquez;     // "Administrer un nouveau serveur"
extern const TChaineRessource RS_Administrer; // "Administrer"
extern const TChaineRessource RS_SupprimerServeurAdministre;

class TFrameASListeServeursADistance : public TKtSkinFrame, public virtual IContainerListeSelec {
    KT_CLASSE(TFrameASListeServeursADistance, TKtSkinFrame)
public:
    // Empty list title or creation-row caption: the defaults.
    TFrameASListeServeursADistance(TComponent* AOwner,
                                   TEntiteAdministrableListeServeursADistance* AEntite,
                                   uint16_t APortDefaut, const String& ATitreListe,
                                   const String& ALibelleCreation);
    ~TFrameASListeServeursADistance() override;

    // The first time the form, the table and the content; each time the lines reloaded from
    // the list.
    void AfterConstruction() override;

    // --- published, as the form lays them out ---
    TKtSkinPanel* PanelPrincipal = nullptr;
    TKtPanelTitre* PanelTitreListe = nullptr;
    TKtSkinPanel* PanelBouton = nullptr;
    TKtButton* BtnAdministrer = nullptr;
    TKtSkinPanel* PanelListe = nullptr;

    void KtSkinFrameCreate();
    void PanelPrincipalResize(TObject* Sender);
    void BtnAdministrerClick(TObject* Sender);
    // The menu emptied; with exactly one chosen line whose article exists, "Administrer" and
    // the removal.
    void SurMenuContextuel(TPopupMenu* AMenu, TListeSelec* AListe,
                           const std::vector<int32_t>& ALignes);

    // --- IContainerListeSelec: the button follows the choice, the rest does nothing
    void SelectionModifiee(IListeSelec* AListe) override;
    void ValidationTerminee(IListeSelec*, TypeEtatValidation) override {}
    void RequeteTerminee(IListeSelec*, int32_t, int32_t) override {}
    void EditionEnCours(IListeSelec*, bool) override {}
    void TailleDemandee(IListeSelec*, int32_t, int32_t) override {}

    TListeSelec* Liste() const { return FListe; }
    TContenuServeursADistance* Contenu() const { return FContenu; }
    TEntiteAdministrableListeServeursADistance* Entite() const { return FEntite; }

private:
    TEntiteAdministrableListeServeursADistance* FEntite;
    TListeSelec* FListe = nullptr;                 // owned
    TContenuServeursADistance* FContenu = nullptr; // owned
    uint16_t FPortDefaut;
    String FLibelleCreation;
};

// "LISTESERVEURSADISTANCE": the list of the remote servers.
class TInstanciateurFrameASListeServeursADistance : public TInstanciateurFrameAS {
    KT_CLASSE(TInstanciateurFrameASListeServeursADistance, TInstanciateurFrameAS)
public:
    TInstanciateurFrameASListeServeursADistance(TEntiteAdministrableListeServeursADistance* AEntite,
                                                uint16_t APortDefaut, const String& ATitreListe,
                                                const String& ALibelleCreation);
    TControl* CreerFrame(TComponent* AOwner) override;

private:
    uint16_t FPortDefaut;
    String FTitreListe;
    String FLibelleCreation;
};
