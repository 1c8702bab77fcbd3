#pragma once
// The texts of the delegated authentication's screens.

#include "platform/rtl/ChainesRessource.h"

extern const TChaineRessource RS_GestionDelegations;  // "Gestion des délégations"
extern const TChaineRessource RS_GestionCertificat;   // "Gestion du certificat"
extern const TChaineRessource RS_ObjetCertificat;     // "Objet du certificat"
extern const TChaineRessource RS_ChoisirCertificat;   // "Choisir un certificat"
extern const TChaineRessource RS_ImporterCertificat;  // "Importer un certificat"
extern const TChaineRessource RS_Affectations;        // "Choix de la délégation en fonction ..."
extern const TChaineRessource RS_Protocole_S;         // "Protocole %s"
extern const TChaineRessource RS_HintConfig;          // "Configurer le protocole"
extern const TChaineRessource RS_ParametreActif;      // "Actif"
extern const TChaineRessource RS_NomParametres;       // "Nom délégation"
extern const TChaineRessource RS_ActiverDelegation_S; // "Définir une délégation %0:s"
extern const TChaineRessource RS_ConfirmationSuppressionParametres_S; // "Confirmez-vous ..."
extern const TChaineRessource RS_ObjetCertificatIncoherent_S; // "Le certificat ne convient ..."
extern const TChaineRessource RS_ImportCertificats;           // "Import de certificats"
extern const TChaineRessource RS_ModeDeConnexion;             // "Mode de connexion"
extern const TChaineRessource RS_ColonneAucune;               // "Aucune"
extern const TChaineRessource RS_GroupeDelegations;           // "Délégation d'authentification"
// The HTTP server's delegation screen.
extern const TChaineRessource RS_ExplicationsDelegationVY; // "Les paramètres de délégations ..."
extern const TChaineRessource RS_ExplicationActivationDelegationVYHttp; // "Cochez celle(s) ..."
extern const TChaineRessource RS_AffecterCASTousLesEspaces; // "Affecter la délégation CAS ..."
