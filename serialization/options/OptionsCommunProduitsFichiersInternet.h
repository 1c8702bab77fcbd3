#pragma once
// "Options CommunProduits Fichiers Internet": how a publication server serves its web files
// (grouping, resources, obfuscation, downloads). Edited for a server, read by no code of the
// console.

#include "foundation/declarations/OptionsDynamiques.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/TypesBase.h"

struct TypeOptionsCommunProduitsFichiersInternet_Offuscateur {
    Boolean ActiverOffuscateurJs;
    Boolean ActiverOffuscateurCss;
    Boolean SupprimerCommentaires;
    Boolean SupprimerCaracteresInutile;
    Boolean SupprimerAssert;
    Boolean SupprimerZonesDebug;
};
KT_INFOS_RECORD(
    TypeOptionsCommunProduitsFichiersInternet_Offuscateur, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(ActiverOffuscateurJs, KT_ATTRIBUT(DeclOption, u"Activer offuscateur Javascript")),
    KT_CHAMP(ActiverOffuscateurCss, KT_ATTRIBUT(DeclOption, u"Activer offuscateur Css")),
    KT_CHAMP(SupprimerCommentaires, KT_ATTRIBUT(DeclOption, u"Supprimer les commentaires")),
    KT_CHAMP(SupprimerCaracteresInutile,
             KT_ATTRIBUT(DeclOption, u"Supprimer les caracteres inutiles (fichiers Js)")),
    KT_CHAMP(SupprimerAssert, KT_ATTRIBUT(DeclOption, u"Supprimer les assert (fichiers Js)")),
    KT_CHAMP(SupprimerZonesDebug,
             KT_ATTRIBUT(DeclOption, u"Supprimer les zones DEBUG \"/*[IFDEBUG]*/\"")))

struct TypeOptionsCommunProduitsFichiersInternet_TelechargementRessources {
    Boolean ConfigurationTestLocal;
    String UrlTelechargementServeurLocal;
    String RepertoireImagesServeurLocal;
    Boolean FichierDeclaratifDev;
};
KT_INFOS_RECORD(
    TypeOptionsCommunProduitsFichiersInternet_TelechargementRessources, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(ConfigurationTestLocal, KT_ATTRIBUT(DeclOption, u"Configuration test local")),
    KT_CHAMP(UrlTelechargementServeurLocal,
             KT_ATTRIBUT(DeclOption,
                         u"Url locale de téléchargement fonds écran (.data et images)")),
    KT_CHAMP(RepertoireImagesServeurLocal,
             KT_ATTRIBUT(DeclOption, u"Répertoire images serveur local")),
    KT_CHAMP(FichierDeclaratifDev,
             KT_ATTRIBUT(DeclOption,
                         u"Utilisation Fichier déclaration de développement (C_NomFileDev)")))

struct TypeOptionsCommunProduitsFichiersInternet {
    Integer DureeVieMaxPolling;
    Boolean ActiverRegroupementJS;
    Boolean ActiverRegroupementCss;
    Boolean ActiverLectureRessource;
    Boolean InclureFichiersDebug;
    Boolean ActualisationProjetSurRechargement;
    Boolean GenererCodeProtege;
    Boolean CompilationTSDemarrage;
    Boolean AvecNumeroRepertoireUrlJS;
    Boolean DebugMappingTS;
    Boolean DesactiverDeconnexionSurFermetureNav;
    TypeOptionsCommunProduitsFichiersInternet_Offuscateur Offuscateur;
    TypeOptionsCommunProduitsFichiersInternet_TelechargementRessources TelechargementRessources;
    Boolean ChiffrementAESCompressionJSONEnHttps;
    Boolean ActiverDemoGraphique;
};
KT_INFOS_RECORD(
    TypeOptionsCommunProduitsFichiersInternet,
    KT_ATTRIBUTS(KT_ATTRIBUT(DeclNomOptions, u"Options CommunProduits Fichiers Internet")),
    KT_CHAMP(DureeVieMaxPolling,
             KT_ATTRIBUT(DeclOption, u"Duree de vie max du long polling en secondes (entre 10 et "
                                     u"240, 120 par defaut)")),
    KT_CHAMP(ActiverRegroupementJS,
             KT_ATTRIBUT(DeclOption, u"Activer le regroupement des fichiers internet")),
    KT_CHAMP(ActiverRegroupementCss,
             KT_ATTRIBUT(DeclOption, u"Activer le regroupement des fichiers css")),
    KT_CHAMP(ActiverLectureRessource,
             KT_ATTRIBUT(DeclOption,
                         u"Activer la lecture des fichiers internet dans un fichier ressource")),
    KT_CHAMP(InclureFichiersDebug, KT_ATTRIBUT(DeclOption, u"Inclure les fichiers de debug")),
    KT_CHAMP(ActualisationProjetSurRechargement,
             KT_ATTRIBUT(DeclOption, u"Actualisation du projet sur chaque rechargement (hors "
                                     u"lecture ressource)")),
    KT_CHAMP(GenererCodeProtege,
             KT_ATTRIBUT(DeclOption, u"Génération de code javascript protégé sur le démarrage de "
                                     u"l'application")),
    KT_CHAMP(CompilationTSDemarrage,
             KT_ATTRIBUT(DeclOption, u"Compilation TS des projets sur le démarrage de "
                                     u"l'application (hors lecture ressource)")),
    KT_CHAMP(AvecNumeroRepertoireUrlJS,
             KT_ATTRIBUT(DeclOption,
                         u"Ajouter numero repertoire dans l'url des js (pour debugger VsCode)")),
    KT_CHAMP(DebugMappingTS,
             KT_ATTRIBUT(DeclOption, u"Debug avec le mapping Typescript (uniquement en dev)")),
    KT_CHAMP(DesactiverDeconnexionSurFermetureNav,
             KT_ATTRIBUT(DeclOption, u"Desactiver la déconnexion sur fermeture du navigateur "
                                     u"(utile pour simuler bcp de sessions)")),
    KT_CHAMP(Offuscateur), KT_CHAMP(TelechargementRessources),
    KT_CHAMP(ChiffrementAESCompressionJSONEnHttps,
             KT_ATTRIBUT(DeclOption, u"Chiffrement AES + compression requetes JSON en Https")),
    KT_CHAMP(ActiverDemoGraphique,
             KT_ATTRIBUT(DeclOption, u"Activer les urls demo.graphique en prod")))

// The live values of the console's process.
extern TypeOptionsCommunProduitsFichiersInternet OptionsCommunProduitsFichiersInternetCourantes;
// The defaults, built on first use.
const TypeOptionsCommunProduitsFichiersInternet& DefautOptionsCommunProduitsFichiersInternet();

namespace OptionsCommunProduitsFichiersInternet {

// Copies the defaults into the live values.
void Initialiser();
// Empties the live values, releasing their strings.
void Finaliser();

} // namespace OptionsCommunProduitsFichiersInternet
