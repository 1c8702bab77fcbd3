#pragma once
// The entity the console's server bar shows, in remote-list mode, above the remote servers: the
// list of remotely administered servers itself, with one tab, the list screen. It is always
// reachable, has no lock of its own, and its log-in is the console's unlock.
//
// Made with Creer<>: the tab is made once the whole constructor chain has run.

#include "administration/servers/EntiteAdministrable.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>

class IListeServeursAdministresADistance;

extern const TChaineRessource RS_GestionServeurDistants;    // "Gestion des serveurs distants"
extern const TChaineRessource RS_AffListeServeursADistance; // "Liste des serveurs"
extern const TChaineRessource RS_AdministrationADistance;   // "Administration à distance"
// The tab's identifier.
inline constexpr const Char* KOngletListeServeursADistance = u"LISTESERVEURSADISTANCE";

class TEntiteAdministrableListeServeursADistance : public TEntiteAdministrable {
    KT_CLASSE(TEntiteAdministrableListeServeursADistance, TEntiteAdministrable)
public:
    // The application information and the special folders come from the registry. The tab
    // caption, list title and creation-row caption may be empty: the screens' defaults.
    TEntiteAdministrableListeServeursADistance(
        IVerrouillageAdministrationAuthentification* AVerrouillage,
        IGestionTraitementDiffere* AGestionTraitementDiffere, const String& ATitre,
        const String& ANomIcone, const String& ANomIcone64,
        IListeServeursAdministresADistance* AListe, uint16_t APortDefaut,
        const String& ALibelleOnglet, const String& ATitreListe, const String& ALibelleCreation);
    ~TEntiteAdministrableListeServeursADistance() override;

    void AfterConstruction() override;

    // One tab, "LISTESERVEURSADISTANCE", whose screen is the list.
    std::unique_ptr<TCollectionAffichage> CreerCollectionAffichage() override;
    void SetAuthentificationNecessaire(bool AValeur) override {
        FAuthentificationNecessaire = AValeur;
    }
    // 1: the remote-server list.
    uint8_t GetGenreEntite() override { return 1; }
    // The console's title, " - ", "Administration à distance".
    String GetTitre() override;
    bool EstEnCommunication() override { return true; }
    bool EstConnecte() override { return true; }
    void GetDescriptionErreurConnexion(String& ATexte) override { ATexte.clear(); }
    // The console unlocked and no log-in needed any more; always True.
    bool Authentifier() override;
    bool AvecVerrouillage() override { return false; }

    IListeServeursAdministresADistance* Liste() const { return FListe.Get(); }
    const String& Titre() const { return FTitre; }
    uint16_t PortDefaut() const { return FPortDefaut; }
    const String& LibelleOnglet() const { return FLibelleOnglet; }
    const String& TitreListe() const { return FTitreListe; }
    const String& LibelleCreation() const { return FLibelleCreation; }

private:
    Ref<IListeServeursAdministresADistance> FListe;
    String FTitre;
    uint16_t FPortDefaut;
    String FLibelleOnglet;
    String FTitreListe;
    String FLibelleCreation;
};
