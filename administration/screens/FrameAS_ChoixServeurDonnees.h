#pragma once
// The HTTP server's choice of its data server (tab "CHOIXSERVEUR"): the data server's address
// and port, editable while the HTTP server is not connected to it, and the connection button.

#include "administration/screens/FrameAS_ChoixServeur.h"
#include "administration/screens/MoteurAffichageAS.h"
#include "platform/rtl/ChainesRessource.h"

#include <memory>

class IGestionConnexionServeur;
class TLiaisonBoutonAction;

// "Adresse IP ou nom de domaine", "Port TCP",
// "Recherche du serveur sur le réseau de l'établissement", "Choix du serveur",
// "Connexion directe au serveur"
extern const TChaineRessource RS_ChoixAdresseIpOuNomDeDomaine;
extern const TChaineRessource RS_ChoixPortTcp;
extern const TChaineRessource RS_ChoixRechercheServeurReseau;
extern const TChaineRessource RS_ChoixDuServeur;
extern const TChaineRessource RS_ChoixConnexionDirecte;

class TFrameASChoixServeurDonnees : public TFrameASChoixServeur {
    KT_CLASSE(TFrameASChoixServeurDonnees, TFrameASChoixServeur)
public:
    TFrameASChoixServeurDonnees(TComponent* AOwner, TEntiteAdministrable* AEntite, int32_t A1,
                                int32_t A2, int32_t A3);
    ~TFrameASChoixServeurDonnees() override;

    void InitialiserTextes() override;
    void SurChangementAdresse(const String& AAdresse) override;
    void SurChangementPort(uint16_t APort) override;
    // The data server's address and port, editable only while not connected to it (state 1).
    void Actualiser() override;

    IGestionConnexionServeur* GestionConnexion() const { return FGestionConnexion.Get(); }

private:
    Ref<IGestionConnexionServeur> FGestionConnexion;
    std::unique_ptr<TLiaisonBoutonAction> FLiaison;
};

// "CHOIXSERVEUR": the data-server choice, with the three values of its network search.
class TInstanciateurChoixServeurAS : public TInstanciateurFrameAS {
    KT_CLASSE(TInstanciateurChoixServeurAS, TInstanciateurFrameAS)
public:
    TInstanciateurChoixServeurAS(TEntiteAdministrable* AEntite, int32_t A1, int32_t A2, int32_t A3);
    TControl* CreerFrame(TComponent* AOwner) override;
    int32_t Valeurs[3];
};
