#pragma once
// An administered server that itself connects to a data server of its own (the HTTP server
// publishes a data server's base): its publish action, its user-session creation on log-in,
// and the last data-server connection state it knew. Its session instantiators are the
// administrative and the anonymous ones.

#include "administration/servers/GestionServeurAdministreSignale.h"

#include <functional>

class TGestionServeurAdministreServeurSecondaire : public TGestionServeurAdministreSignale {
    KT_CLASSE(TGestionServeurAdministreServeurSecondaire, TGestionServeurAdministreSignale)
public:
    // Makes the creator of the console's user session on a log-in (the log-in subscriber of
    // the session creation, owned by the entity, which frees it), given the entity; left
    // empty, the log-in's own TGestionCreationSessionUtilisateur is made.
    using TFabriqueCreationSession =
        std::function<TObject*(TGestionServeurAdministreServeurSecondaire* AServeur)>;

    TGestionServeurAdministreServeurSecondaire(
        IFabriqueConnecteursServicesCommunication* AFabrique, const String& ACleContexte,
        IVerrouillageAdministrationAuthentification* AVerrouillage,
        IGestionTraitementDiffere* AGestionTraitementDiffere,
        IInformationApplication* AInformationApplicationConsole,
        IClientSvcMajSecondaire* AClientMiseAJour, const String& ANomIcone,
        const String& ANomIcone64, TypeGenreApplicationKorva AGenreApplication, IAttente* AAttente,
        IRefJsonObject* AIdentite);
    // Frees the publish action and the session creation, then the base.
    ~TGestionServeurAdministreServeurSecondaire() override;

    void DeclarerInstanciateursSessions() override;

    // --- virtual operations added, in slot order: the publish action's events.
    virtual void ActualiserActionPublication(TObject* ASender) = 0;
    virtual void ExecuterActionPublication(TObject* ASender) = 0;

    TActionServeurAdministre* ActionPublication() const { return FActionPublication; }
    TObject* CreationSession() const { return FCreationSession; }
    uint8_t EtatConnexionServeurDonneesConnu() const { return FEtatConnexionServeurDonneesConnu; }

    static TFabriqueCreationSession& FabriqueCreationSession();

protected:
    TActionServeurAdministre* FActionPublication = nullptr; // owned
    TObject* FCreationSession = nullptr;                    // owned
    uint8_t FEtatConnexionServeurDonneesConnu = 0;
};
