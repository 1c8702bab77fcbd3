#pragma once
// The console's Configuration menu, made for the current administered server (or for none):
// no mail profiles, holidays file or network test here; the HTTP configuration, the Windows
// settings and the configuration files only for a server administered on this machine; a
// sector where the server's banner puts its own entry (its history).

#include "administration/mainwindow/GestionMenuConfiguration.h"

class TGestionServeurAdministre;

inline constexpr const Char* KSecteurConfigurationComplement = u"SecteurConfigurationComplement";

class TGestionMenuConfigurationDarudEreradu : public TGestionMenuConfiguration {
    KT_CLASSE(TGestionMenuConfigurationDarudEreradu, TGestionMenuConfiguration)
public:
    // AServeur null: no server is current. The server's folder provider and description
    // serve the configuration-files entry; the complement sector is added inside the first
    // sector; then AppliquerVisibilites.
    TGestionMenuConfigurationDarudEreradu(TForm* AFichePrincipale,
                                          TGestionServeurAdministre* AServeur,
                                          ISessionsClientsHttpAppGraphique* ASessions,
                                          IAttente* AAttente);
    ~TGestionMenuConfigurationDarudEreradu() override;

    // The visibilities as the console starts them, the complement sector emptied.
    void AppliquerVisibilites();

    TGestionServeurAdministre* Serveur() const { return FServeur; }

    void Action_GestionProfilMessagerieExecute(TObject* Sender) override;
    void Action_GestionProfilMessagerieUpdate(TObject* Sender) override;
    void Action_AdministrerParametresWindowsUpdate(TObject* Sender) override;
    void Action_AccederFichiersConfigurationUpdate(TObject* Sender) override;
    void Action_AProposUpdate(TObject* Sender) override;

private:
    // A server administered on this machine is current.
    bool ServeurLocal() const;

    TGestionServeurAdministre* FServeur = nullptr; // not owned
};
