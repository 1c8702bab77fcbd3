/*
 * Defines the French texts that the header declares for the delegation screens. Each entry ties a
 * constant to a UTF-16 literal. Some texts are format patterns, so a change to their placeholders
 * must be matched wherever the pattern is filled in.
 */
#include "administration/delegations/Glossaire_CP_DelegationAuthentification.h"

KT_CHAINE_RESSOURCE(RS_GestionDelegations, u"Gestion des délégations");
KT_CHAINE_RESSOURCE(RS_GestionCertificat, u"Gestion du certificat");
KT_CHAINE_RESSOURCE(RS_ObjetCertificat, u"Objet du certificat");
KT_CHAINE_RESSOURCE(RS_ChoisirCertificat, u"Choisir un certificat");
KT_CHAINE_RESSOURCE(RS_ImporterCertificat, u"Importer un certificat");
KT_CHAINE_RESSOURCE(RS_Affectations, u"Choix de la délégation en fonction du mode de connexion");
// Takes one string argument: with "CAS" the text reads "Protocole CAS".
KT_CHAINE_RESSOURCE(RS_Protocole_S, u"Protocole %s");
KT_CHAINE_RESSOURCE(RS_HintConfig, u"Configurer le protocole");
KT_CHAINE_RESSOURCE(RS_ParametreActif, u"Actif");
KT_CHAINE_RESSOURCE(RS_NomParametres, u"Nom délégation");
// The placeholder names its argument by index: %0:s takes argument 0 wherever it stands in the
// sentence.
KT_CHAINE_RESSOURCE(RS_ActiverDelegation_S, u"Définir une délégation %0:s");
KT_CHAINE_RESSOURCE(RS_ConfirmationSuppressionParametres_S,
                    u"Confirmez-vous la suppression des paramètres de délégation \"%s\"?");
KT_CHAINE_RESSOURCE(RS_ObjetCertificatIncoherent_S,
                    u"Le certificat ne convient pas car il ne correspond pas à l'url de service : "
                    u"%0:s");
KT_CHAINE_RESSOURCE(RS_ImportCertificats, u"Import de certificats");
KT_CHAINE_RESSOURCE(RS_ModeDeConnexion, u"Mode de connexion");
KT_CHAINE_RESSOURCE(RS_ColonneAucune, u"Aucune");
KT_CHAINE_RESSOURCE(RS_GroupeDelegations, u"Délégation d'authentification");
// Adjacent literals join with nothing between them, so the space that ends the first piece is what
// separates "et" from "VELLARY.net".
KT_CHAINE_RESSOURCE(RS_ExplicationsDelegationVY,
                    u"Les paramètres de délégations sont partagés entre le serveur VELLARY et "
                    u"VELLARY.net.");
KT_CHAINE_RESSOURCE(RS_ExplicationActivationDelegationVYHttp,
                    u"Cochez celle(s) à activer sur VELLARY.net afin de définir la délégation de "
                    u"chaque espace.");
KT_CHAINE_RESSOURCE(RS_AffecterCASTousLesEspaces, u"Affecter la délégation CAS à tous les espaces");
