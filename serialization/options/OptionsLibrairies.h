#pragma once
// "Options Librairies": debug switches of the common libraries (Xi article store, debug
// assertions, network base, skins, list grid...), read directly by their code through
// OptionsLibrairiesCourantes.

#include "foundation/declarations/OptionsDynamiques.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/TypesBase.h"

#include <cstdint>

enum TypeOptionDecalage : uint8_t {
    cDecalageAucun,
    cDecalageAleatoire,
    cDecalageFixe,
};
KT_INFOS_ENUMERATION(TypeOptionDecalage, cDecalageAucun, cDecalageAleatoire, cDecalageFixe)

// What a false assertion does.
enum TypeOptionAssert : uint8_t {
    cAssertStd,
    cAssertAsmInt3,
    cAssertDialogue,
};
KT_INFOS_ENUMERATION(TypeOptionAssert, cAssertStd, cAssertAsmInt3, cAssertDialogue)

struct TypeOptionsLibrairies_trace {
    Boolean actif;
    Cardinal tracerblocs;
};
KT_INFOS_RECORD(
    TypeOptionsLibrairies_trace, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(actif, KT_ATTRIBUT(DeclOption, u"activation des traces")),
    KT_CHAMP(tracerblocs,
             KT_ATTRIBUT(DeclOption,
                         u"tracer la vie des info-cours/blocs de ce cours (grilles v2)")))

struct TypeOptionsLibrairies_xi {
    Boolean debugxi;
    TypeOptionDecalage decalagenumeros;
    Boolean verifximodifie;
    Boolean verifindexes;
    Boolean IgnoreCheckCurrent;
    Boolean autoriseZeroDansMasqueRecherche;
    Integer SeuilSuppressionMultiple;
    Boolean autoriseErreurGenreDansMasqueRecherche;
};
KT_INFOS_RECORD(
    TypeOptionsLibrairies_xi, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(debugxi, KT_ATTRIBUT(DeclOption, u"debug des xi")),
    KT_CHAMP(decalagenumeros,
             KT_ATTRIBUT(DeclOption,
                         u"décalage numéros articles des xi (désactivez pour cacher les bugs)")),
    KT_CHAMP(verifximodifie, KT_ATTRIBUT(DeclOption, u"vérification de non validation")),
    KT_CHAMP(verifindexes, KT_ATTRIBUT(DeclOption, u"vérification des indexes")),
    KT_CHAMP(IgnoreCheckCurrent,
             KT_ATTRIBUT(DeclOption, u"ignore interdiction usage article \"courant\"")),
    KT_CHAMP(autoriseZeroDansMasqueRecherche,
             KT_ATTRIBUT(DeclOption,
                         u"autorise toujours la valeur zéro dans les champs de recherche")),
    KT_CHAMP(SeuilSuppressionMultiple,
             KT_ATTRIBUT(DeclOption, u"seuil pour TListe_Transactionnelle.RemoveEnsemble pour "
                                     u"suppression 1 à 1 ou en lots")),
    KT_CHAMP(autoriseErreurGenreDansMasqueRecherche,
             KT_ATTRIBUT(DeclOption, u"autorise une erreur de genre dans les champs de recherche")))

struct TypeOptionsLibrairies_assertions {
    TypeOptionAssert OptionAssertThreadPrincipal;
    TypeOptionAssert OptionAssertAutreThread;
};
KT_INFOS_RECORD(
    TypeOptionsLibrairies_assertions, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(OptionAssertThreadPrincipal,
             KT_ATTRIBUT(DeclOption,
                         u"Point d'arrêt automatique sur assertion fausse (thread principal)")),
    KT_CHAMP(OptionAssertAutreThread,
             KT_ATTRIBUT(DeclOption,
                         u"Point d'arrêt automatique sur assertion fausse (autre thread)")))

struct TypeOptionsLibrairies_netbase {
    Boolean affichageTrace;
    Boolean verificationpostlecture;
    Boolean boitechecktransactionclient;
    Boolean NouvelleBaseCommeExemple;
    Boolean VerifierDechiffrementALaLecture;
};
KT_INFOS_RECORD(
    TypeOptionsLibrairies_netbase, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(affichageTrace,
             KT_ATTRIBUT(DeclOption, u"Affichage du compte rendu de la lecture et écriture")),
    KT_CHAMP(verificationpostlecture,
             KT_ATTRIBUT(DeclOption, u"Déclenche une vérification postlecture")),
    KT_CHAMP(boitechecktransactionclient,
             KT_ATTRIBUT(DeclOption,
                         u"Boite si création transaction pas en simulation côté client")),
    KT_CHAMP(NouvelleBaseCommeExemple,
             KT_ATTRIBUT(DeclOption, u"Nouvelle base considérée comme base exemple")),
    KT_CHAMP(VerifierDechiffrementALaLecture,
             KT_ATTRIBUT(DeclOption,
                         u"Vérifier déchiffrement des chaines chiffrées lors de la lecture")))

struct TypeOptionsLibrairies_database {
    Boolean coutVerificateurs;
};
KT_INFOS_RECORD(TypeOptionsLibrairies_database, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(coutVerificateurs,
                         KT_ATTRIBUT(DeclOption, u"Trace dans le journal d'événements du "
                                                 u"débogueur la durée des vérificateurs les "
                                                 u"plus coûteux")))

struct TypeOptionsLibrairies_resultatbase {
    Boolean tracer;
    Boolean tracerpileappel;
    Integer profondeurpileappels;
};
KT_INFOS_RECORD(
    TypeOptionsLibrairies_resultatbase, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(tracer, KT_ATTRIBUT(DeclOption, u"Trace dans le journal d'événements du débogueur "
                                             u"chaque levée d'un TResultatBase")),
    KT_CHAMP(tracerpileappel,
             KT_ATTRIBUT(DeclOption, u"Trace dans le journal d'événements du débogueur la pile "
                                     u"d'appels après chaque levée d'un TResultatBase")),
    KT_CHAMP(profondeurpileappels,
             KT_ATTRIBUT(DeclOption,
                         u"Profondeur pile d'appels (-1 pour tracer la pile complète)")))

struct TypeOptionsLibrairies_serveurhttp {
    Boolean ActiverKeepAlive;
};
KT_INFOS_RECORD(TypeOptionsLibrairies_serveurhttp, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(ActiverKeepAlive, KT_ATTRIBUT(DeclOption, u"Activer le keep-alive")))

struct TypeOptionsLibrairies_reseau {
    Cardinal TaillePaquetsFlux;
    Cardinal TraceChargementBase;
    Cardinal TraceFormatEchangeServeur;
    Cardinal TraceFormatEchangeClient;
};
KT_INFOS_RECORD(
    TypeOptionsLibrairies_reseau, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(TaillePaquetsFlux,
             KT_ATTRIBUT(DeclOption, u"Taille des \"paquets\" lors de l'envoi de flux (en Ko)")),
    KT_CHAMP(TraceChargementBase, KT_ATTRIBUT(DeclOption, u"Trace des temps de transfert de flux")),
    KT_CHAMP(TraceFormatEchangeServeur,
             KT_ATTRIBUT(DeclOption,
                         u"Niveau de trace du format des échanges du composant TKtServeur")),
    KT_CHAMP(TraceFormatEchangeClient,
             KT_ATTRIBUT(DeclOption,
                         u"Niveau de trace du format des échanges du composant TKtClient")))

struct TypeOptionsLibrairies_Interlocuteur {
    Integer DelaiAttenteMax;
};
KT_INFOS_RECORD(TypeOptionsLibrairies_Interlocuteur, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(DelaiAttenteMax,
                         KT_ATTRIBUT(DeclOption, u"Attente maximale par un TTimeoutInterlocuteur "
                                                 u"(milli-secondes). 0 pour une attente infinie")))

struct TypeOptionsLibrairies_GestionTransfertFlux {
    Boolean CalculEmpreinteFluxComplet;
    Boolean OptimisationCacheActivee;
    Boolean TraceCalculFluxMinimal;
};
KT_INFOS_RECORD(
    TypeOptionsLibrairies_GestionTransfertFlux, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(CalculEmpreinteFluxComplet,
             KT_ATTRIBUT(DeclOption, u"Calcule une empreinte du flux complet côté serveur")),
    KT_CHAMP(OptimisationCacheActivee,
             KT_ATTRIBUT(DeclOption, u"Active l'optimisation du cache pour certaines tables")),
    KT_CHAMP(TraceCalculFluxMinimal,
             KT_ATTRIBUT(DeclOption, u"Activation trace de la fabrication du flux minimum")))

struct TypeOptionsLibrairies_GuiKorva {
    Cardinal DelaiEditabiliteDoubleClicMultilignes;
    Boolean CheckCtrlOngletsEtAffichagesActivate;
};
KT_INFOS_RECORD(
    TypeOptionsLibrairies_GuiKorva, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(DelaiEditabiliteDoubleClicMultilignes,
             KT_ATTRIBUT(DeclOption,
                         u"Pour que l'édition de cellule fonctionne avec élément multilignes")),
    KT_CHAMP(CheckCtrlOngletsEtAffichagesActivate,
             KT_ATTRIBUT(DeclOption, u"Déclencher l'assertion ds TKtControleOngletsEtAffichages "
                                     u"(plsrs appel à AffichageActivate consécutivement).")))

struct TypeOptionsLibrairies_ServiceWeb {
    Boolean ValiderRequetes;
    Boolean ValiderReponses;
};
KT_INFOS_RECORD(
    TypeOptionsLibrairies_ServiceWeb, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(ValiderRequetes,
             KT_ATTRIBUT(DeclOption,
                         u"Les requêtes du service web sont validées par rapport au schéma")),
    KT_CHAMP(ValiderReponses,
             KT_ATTRIBUT(DeclOption,
                         u"Les réponses du service web sont validées par rapport au schéma")))

struct TypeOptionsLibrairies_GestionThemesVCL {
    Boolean themeactif;
    Boolean chargementdepuisfichier;
    String fichier;
    Boolean ModeSombre;
};
KT_INFOS_RECORD(TypeOptionsLibrairies_GestionThemesVCL, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(themeactif, KT_ATTRIBUT(DeclOption, u"activer le thème")),
                KT_CHAMP(chargementdepuisfichier,
                         KT_ATTRIBUT(DeclOption, u"charger depuis un fichier")),
                KT_CHAMP(fichier, KT_ATTRIBUT(DeclOption, u"fichier theme à charger")),
                KT_CHAMP(ModeSombre, KT_ATTRIBUT(DeclOption, u"Thème sombre")))

struct TypeOptionsLibrairies_SuggestionSaisieFormatRNVP {
    Boolean Afficher;
};
KT_INFOS_RECORD(TypeOptionsLibrairies_SuggestionSaisieFormatRNVP, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(Afficher, KT_ATTRIBUT(DeclOption, u"Suggérer la saisie au format RNVP "
                                                           u"La Poste pour pays de distribution "
                                                           u"FRANCE")))

struct TypeOptionsLibrairies_GestionDeconnexions {
    Boolean ActiverTraces;
};
KT_INFOS_RECORD(TypeOptionsLibrairies_GestionDeconnexions, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(ActiverTraces,
                         KT_ATTRIBUT(DeclOption, u"activer les traces (option prise en compte au "
                                                 u"démarrage seulement)")))

struct TypeOptionsLibrairies {
    Boolean debug;
    TypeOptionsLibrairies_trace trace;
    TypeOptionsLibrairies_xi xi;
    TypeOptionsLibrairies_assertions assertions;
    TypeOptionsLibrairies_netbase netbase;
    TypeOptionsLibrairies_database database;
    TypeOptionsLibrairies_resultatbase resultatbase;
    TypeOptionsLibrairies_serveurhttp serveurhttp;
    TypeOptionsLibrairies_reseau reseau;
    TypeOptionsLibrairies_Interlocuteur Interlocuteur;
    TypeOptionsLibrairies_GestionTransfertFlux GestionTransfertFlux;
    TypeOptionsLibrairies_GuiKorva GuiKorva;
    TypeOptionsLibrairies_ServiceWeb ServiceWeb;
    Boolean ComparaisonsParIcu;
    Boolean TolererInenxistenceJetonLogin;
    Boolean AffichagesToujoursVisibles;
    Boolean EspionStructureKorva;
    Integer TempsRalentissementArretServiceWindows;
    TypeOptionsLibrairies_GestionThemesVCL GestionThemesVCL;
    TypeOptionsLibrairies_SuggestionSaisieFormatRNVP SuggestionSaisieFormatRNVP;
    Boolean AutoriserParseurListeAutomatique;
    Boolean ForcerParseurListeAutomatique;
    TypeOptionsLibrairies_GestionDeconnexions GestionDeconnexions;
    Boolean DemarrerSurPlusPetitEcran;
    Integer LimiteBlocsRangeurOnglets;
};
KT_INFOS_RECORD(
    TypeOptionsLibrairies, KT_ATTRIBUTS(KT_ATTRIBUT(DeclNomOptions, u"Options Librairies")),
    KT_CHAMP(debug, KT_ATTRIBUT(DeclOption,
                                u"active le mode de debug (accès aux menus + infos détaillées)")),
    KT_CHAMP(trace), KT_CHAMP(xi), KT_CHAMP(assertions), KT_CHAMP(netbase), KT_CHAMP(database),
    KT_CHAMP(resultatbase), KT_CHAMP(serveurhttp), KT_CHAMP(reseau), KT_CHAMP(Interlocuteur),
    KT_CHAMP(GestionTransfertFlux), KT_CHAMP(GuiKorva), KT_CHAMP(ServiceWeb),
    KT_CHAMP(ComparaisonsParIcu,
             KT_ATTRIBUT(DeclOption, u"Passe par la dll ICU pour les comparaisons de chaînes "
                                     u"(valeur prise en compte au démarrage uniquement)")),
    KT_CHAMP(TolererInenxistenceJetonLogin,
             KT_ATTRIBUT(DeclOption,
                         u"Tolérer l'inexistence du jeton login (pour tests unitaires C/S)")),
    KT_CHAMP(AffichagesToujoursVisibles,
             KT_ATTRIBUT(DeclOption, u"Force la visibilité des affichages")),
    KT_CHAMP(EspionStructureKorva, KT_ATTRIBUT(DeclOption, u"Active l'espion structure KORVA")),
    KT_CHAMP(TempsRalentissementArretServiceWindows,
             KT_ATTRIBUT(DeclOption, u"Ralentir temps arrêt du service Windows")),
    KT_CHAMP(GestionThemesVCL), KT_CHAMP(SuggestionSaisieFormatRNVP),
    KT_CHAMP(AutoriserParseurListeAutomatique,
             KT_ATTRIBUT(DeclOption, u"Autoriser parseurAutomatique dans les listes")),
    KT_CHAMP(ForcerParseurListeAutomatique,
             KT_ATTRIBUT(DeclOption, u"Forcer parseurAutomatique dans les listes")),
    KT_CHAMP(GestionDeconnexions),
    KT_CHAMP(DemarrerSurPlusPetitEcran,
             KT_ATTRIBUT(DeclOption,
                         u"Démarrer app sur écran plus petit que le principal si même DPI")),
    KT_CHAMP(LimiteBlocsRangeurOnglets,
             KT_ATTRIBUT(DeclOption,
                         u"Limite pour marquer \"trop de blocs\" dans un groupe d'onglets")))

// The live values, read directly by the libraries.
extern TypeOptionsLibrairies OptionsLibrairiesCourantes;
// The defaults, built on first use.
const TypeOptionsLibrairies& DefautOptionsLibrairies();

namespace OptionsLibrairies {

// Copies the defaults into the live values.
void Initialiser();
// Empties the live values, releasing their strings.
void Finaliser();

} // namespace OptionsLibrairies
