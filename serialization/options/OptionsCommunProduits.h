/*
 * Declares the option record as a tree: small group structs come first because the top record
 * holds them by value, and each struct is followed by a KT_INFOS_RECORD that describes its fields,
 * in the same order, with the French label of each single value. The defaults are built by
 * DefautOptionsCommunProduits, copied by Initialiser into one global live record, read from there,
 * and emptied by Finaliser. A new option thus takes three edits: the field, its KT_CHAMP entry,
 * and a default in the function when false, 0 or empty will not do.
 */
#pragma once
// "Options CommunProduits": debug and test switches common to the products, most of them a
// switch that makes the code use a test address of a web service in place of the production
// one. Read directly by the console's code through OptionsCommunProduitsCourantes.

#include "foundation/declarations/OptionsDynamiques.h"
#include "foundation/declarations/Type_PaysDistribution.h"
#include "foundation/declarations/Type_ProduitKorvaTessaline.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/TypesBase.h"

#include <cstdint>

// How much a server traces.
enum typeNiveauTrace : uint8_t {
    // Ordinal 0, so a zeroed record asks for the fullest trace. Both fields of this type,
    // ApiMaileva.NiveauTrace and ApiEmargement, are therefore given ont_Mini explicitly in the
    // defaults.
    ont_Tout,
    ont_Mini,
    ont_Aucun,
};
// Repeats the enumerators in their declared order. A new value has to be added in both places at
// the same rank: the editing service receives the names counted from the lowest ordinal, so a swap
// would show one name and store another value.
KT_INFOS_ENUMERATION(typeNiveauTrace, ont_Tout, ont_Mini, ont_Aucun)

// The incident the cloud client is made to meet.
enum TypeAccidentCloud : uint8_t {
    // Kept first so that ordinal 0, which a zeroed or emptied record holds, simulates no incident.
    cAccidentCloudAucun,
    cAccidentCloudExceptionEchange,
    // By the label of Cloud.SimulerAccident, the two token incidents are met at the next occasion,
    // while the two exception incidents, the second and last values here, come back every time
    // until the option is changed.
    cAccidentCloudRefreshTokenNonTrouve,
    cAccidentCloudRefreshTokenForce,
    cAccidentCloudExceptionTraitementReponse,
};
KT_INFOS_ENUMERATION(TypeAccidentCloud, cAccidentCloudAucun, cAccidentCloudExceptionEchange,
                     cAccidentCloudRefreshTokenNonTrouve, cAccidentCloudRefreshTokenForce,
                     cAccidentCloudExceptionTraitementReponse)

enum TypeURLCpro : uint8_t {
    // Ordinal 0, so a zeroed record and the built default agree on the production server; the test
    // servers are reached by an explicit choice. Another value placed before this one would change
    // what an empty record selects.
    urlcpro_Production,
    urlcpro_Validation,
    urlcpro_Dev,
};
// Has to stay in step with the enumeration above, in content and order.
KT_INFOS_ENUMERATION(TypeURLCpro, urlcpro_Production, urlcpro_Validation, urlcpro_Dev)

// The groups that only pair a switch with a test address share these two shapes.
struct TypeOptionsCommunProduits_UrlTest {
    // The switch is held apart from the address, so turning it off keeps the address for next
    // time. The defaults fill the address and leave the switch false: setting this one flag is
    // then enough to go to the test service.
    Boolean urltestactive;
    String urltest;
};
// Each label belongs to the shape and not to the group that uses it. The six fields of this type
// in the top record therefore share the same two texts, and only the name of the group tells them
// apart.
KT_INFOS_RECORD(TypeOptionsCommunProduits_UrlTest, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(urltestactive,
                         KT_ATTRIBUT(DeclOption, u"Utiliser l'url de test du service web à la "
                                                 u"place de celle de production")),
                KT_CHAMP(urltest, KT_ATTRIBUT(DeclOption, u"Url de test du service web")))

struct TypeOptionsCommunProduits_UrlActive {
    // Same pairing as the shape above under other field names: the address is read as
    // EspaceClientTest.url here but as demandeexportsts.urltest there. Moving a group from one
    // shape to the other changes the names of its values for every reader.
    Boolean urlactive;
    String url;
};
KT_INFOS_RECORD(TypeOptionsCommunProduits_UrlActive, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(urlactive, KT_ATTRIBUT(DeclOption, u"Utiliser l'url de test à la place "
                                                            u"de celle de production")),
                KT_CHAMP(url, KT_ATTRIBUT(DeclOption, u"Url de test")))

// The download of the ENT configuration models; "Options .NET" holds the same group.
struct TypeOptionsFluxModelesConfigurationENT {
    // Expressed as a refusal: false, the value it has in the defaults, leaves the automatic
    // download at start-up in place, and true stops it.
    Boolean DesactiverTelechargementAuto;
    // Starts false although the defaults give Url a simulation address, so the address is ready
    // but not selected.
    Boolean UrlSimulationActive;
    String Url;
    // 0 means "use the built-in offset", by its label, so this field cannot ask for an offset of
    // zero. As the defaults leave it at 0, the offset is forced only once another number is
    // entered.
    Integer DecalageTacheAuto;
};
KT_INFOS_RECORD(TypeOptionsFluxModelesConfigurationENT, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(DesactiverTelechargementAuto,
                         KT_ATTRIBUT(DeclOption, u"Desactiver telechargement auto sur demarrage")),
                KT_CHAMP(UrlSimulationActive, KT_ATTRIBUT(DeclOption, u"Url simulation active")),
                KT_CHAMP(Url, KT_ATTRIBUT(DeclOption, u"Url téléchargement flux xml")),
                KT_CHAMP(DecalageTacheAuto,
                         KT_ATTRIBUT(DeclOption,
                                     u"Forcer décalage démarrage tâche actualisation flux modèles "
                                     u"ENT (0 pour utiliser la valeur par défaut)")))

struct TypeOptionsCommunProduits_tracetacheauto {
    // A plain on/off trace, unlike the two tasks below, which have levels.
    Boolean compactagebase;
    // 1 is the normal trace and 2 the detailed one; the defaults set 1 here and for the backup
    // task. The type is a plain Integer, so nothing in this record holds the value to that range.
    Integer niveauarchivagebase;
    Integer niveausauvegardebase;
};
KT_INFOS_RECORD(
    TypeOptionsCommunProduits_tracetacheauto, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(compactagebase,
             KT_ATTRIBUT(DeclOption, u"Trace la tâche automatique de compactage de la base")),
    KT_CHAMP(niveauarchivagebase,
             KT_ATTRIBUT(DeclOption, u"Niveau des traces de la tache d'archivage (1 = normal, "
                                     u"2 = détaillé")),
    KT_CHAMP(niveausauvegardebase,
             KT_ATTRIBUT(DeclOption, u"Niveau des traces de la tache de sauvegarde (1 = normal, "
                                     u"2 = détaillé")))

struct TypeOptionsCommunProduits_SMS {
    // Starts true, like Envoyer below: an untouched record sends messages, and sends them through
    // the server.
    Boolean EnvoiServeur;
    // A tester clears this one to stop the sending. It is among the switches whose normal state is
    // true, so a zeroed record does not behave like the default one.
    Boolean Envoyer;
    Boolean TracerEnvoi;
    Boolean TracerReponse;
    // Chooses the test SMS server, whose address is spread over the next three fields: name, port
    // and root. The defaults give a name and a port but set no root.
    Boolean ModeTest;
    String NomServeurTest;
    Integer PortServeurTest;
    String RacineServeurTest;
    // Counted in messages. With the default of 100, sending 250 messages takes three packets, of
    // 100, 100 and 50. A zeroed record holds 0 here, which gives no usable packet size, so the
    // defaults must have been copied first.
    Integer NbSMSEnvoyesParPaquet;
    // Counted in message identifiers, for the update of messages already sent, and set apart from
    // the sending size: the default is 50 here against 100 above, so 120 identifiers make packets
    // of 50, 50 and 20.
    Integer NbSMSIDEnvoyesParPaquet;
    // True drops the date check on reminders; it starts false, so the check stays in force by
    // default.
    Boolean RappelsParSMSSansVerifDate;
};
KT_INFOS_RECORD(
    TypeOptionsCommunProduits_SMS, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(EnvoiServeur, KT_ATTRIBUT(DeclOption, u"Envoyer les SMS par le serveur")),
    KT_CHAMP(Envoyer, KT_ATTRIBUT(DeclOption, u"Désactiver cette option pour tests")),
    KT_CHAMP(TracerEnvoi, KT_ATTRIBUT(DeclOption, u"Tracer l'envoi des SMS")),
    KT_CHAMP(TracerReponse, KT_ATTRIBUT(DeclOption, u"Tracer les réponses du serveur SMS")),
    KT_CHAMP(ModeTest, KT_ATTRIBUT(DeclOption, u"Envoyer les SMS au serveur SMS de test")),
    KT_CHAMP(NomServeurTest, KT_ATTRIBUT(DeclOption, u"Nom du serveur SMS de test")),
    KT_CHAMP(PortServeurTest, KT_ATTRIBUT(DeclOption, u"Port du Serveur SMS de test")),
    KT_CHAMP(RacineServeurTest,
             KT_ATTRIBUT(DeclOption, u"Racine de l'adresse du serveur SMS de test")),
    KT_CHAMP(NbSMSEnvoyesParPaquet,
             KT_ATTRIBUT(DeclOption,
                         u"Taille des paquets (en nombre de SMS) pour l'envoi des SMS")),
    KT_CHAMP(NbSMSIDEnvoyesParPaquet,
             KT_ATTRIBUT(DeclOption,
                         u"Taille des paquets (en nombre de SMSID) pour la mise à jour des SMS")),
    KT_CHAMP(RappelsParSMSSansVerifDate,
             KT_ATTRIBUT(DeclOption, u"Envoyer les rappels par SMS sans vérifier la date")))

struct TypeOptionsCommunProduits_serveurhttp {
    // Concerns the trace alone, whereas the next field changes what the list of URL reservations
    // displays.
    Boolean TracesThreadEcoute;
    Boolean SddlListeReservationsUrl;
};
KT_INFOS_RECORD(
    TypeOptionsCommunProduits_serveurhttp, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(TracesThreadEcoute,
             KT_ATTRIBUT(DeclOption, u"Tracer le thread d'écoute du serveur http")),
    KT_CHAMP(SddlListeReservationsUrl,
             KT_ATTRIBUT(DeclOption,
                         u"Affiche le contenu SDDL dans la liste des réservations d'URL")))

struct TypeOptionsCommunProduits_sauvegardeserveur {
    // Applies to a backup of the database made from the client side; false by default, so the
    // normal mode has to be allowed on purpose.
    Boolean autorisermodenormalcontextesavbaseclient;
    // Changes the unit in which the backup period is read, not the period itself: with it on, a
    // period of 30 stands for 30 minutes. The same stored number therefore means another duration
    // once this flag is flipped.
    Boolean enminutes;
};
KT_INFOS_RECORD(
    TypeOptionsCommunProduits_sauvegardeserveur, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(autorisermodenormalcontextesavbaseclient,
             KT_ATTRIBUT(DeclOption, u"Autoriser le mode normal dans le contexte de sauvegarde de "
                                     u"la base côté client")),
    KT_CHAMP(enminutes,
             KT_ATTRIBUT(DeclOption, u"Exprimer la périodicité des sauvegardes en minutes")))

struct TypeOptionsCommunProduits_TestsCharge {
    // A percentage from 0 to 100 for load tests: 0 makes each exit from exclusive mode a FALSE,
    // 100 makes each one a TRUE, and 25 asks for about one exit in four to validate. The defaults
    // leave it at 0.
    Integer SeuilValidationME;
};
KT_INFOS_RECORD(TypeOptionsCommunProduits_TestsCharge, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(SeuilValidationME,
                         KT_ATTRIBUT(DeclOption, u"% de sorties de mode exclusif en validant (0 "
                                                 u"toujours FALSE, 100 toujours TRUE)")))

struct TypeOptionsCommunProduits_ApiMaileva {
    // Plays the part that urltestactive has in the shared shape, under another name; it starts
    // false beside a filled urltest.
    Boolean serveurAPIMailevaTest;
    String urltest;
    Boolean Archivage;
    // Showing the feature and sending the letters are separate switches, both true by default.
    // Clearing only EnvoyerAMaileva leaves the feature visible while nothing is to be sent to the
    // provider.
    Boolean AfficherFonctionnalite;
    Boolean EnvoyerAMaileva;
    // Governs the server's trace for this service alone; ApiEmargement in the top record is its
    // counterpart for the other service.
    typeNiveauTrace NiveauTrace;
};
KT_INFOS_RECORD(
    TypeOptionsCommunProduits_ApiMaileva, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(serveurAPIMailevaTest,
             KT_ATTRIBUT(DeclOption, u"Utiliser le serveur de test de l'API Maileva")),
    KT_CHAMP(urltest, KT_ATTRIBUT(DeclOption, u"Url de test de l'API Maileva")),
    KT_CHAMP(Archivage, KT_ATTRIBUT(DeclOption, u"Activer l'archivage des plis Maileva")),
    KT_CHAMP(AfficherFonctionnalite, KT_ATTRIBUT(DeclOption, u"Afficher fonctionnalité Maileva")),
    KT_CHAMP(EnvoyerAMaileva,
             KT_ATTRIBUT(DeclOption, u"Envoyer les plis au serveur Docaposte Maileva")),
    KT_CHAMP(NiveauTrace, KT_ATTRIBUT(DeclOption, u"Niveau de détails dans les traces du serveur")))

struct TypeOptionsCommunProduits_Impression {
    // The first two flags only add traces of the print layout; the three that follow act on
    // exports and imports.
    Boolean TraceCadre;
    Boolean TraceRectCanvas;
    Boolean ExportMdPDebug;
    Boolean ImportONDECorrection;
    Boolean ImportExportTest;
    // Upper limit for one hand-over to the server, not for a whole mailing: with the default of
    // 50, 120 e-mails go in three batches, of 50, 50 and 20. A zeroed record would hold 0.
    Integer NbMaxEMails;
};
KT_INFOS_RECORD(
    TypeOptionsCommunProduits_Impression, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(TraceCadre, KT_ATTRIBUT(DeclOption, u"Tracer les cadres d'impression")),
    KT_CHAMP(TraceRectCanvas,
             KT_ATTRIBUT(DeclOption, u"Tracer les rectangles du canevas d'impression")),
    KT_CHAMP(ExportMdPDebug, KT_ATTRIBUT(DeclOption, u"Exporter les mots de passe en debug")),
    KT_CHAMP(ImportONDECorrection,
             KT_ATTRIBUT(DeclOption, u"Activer la correction de l'import ONDE")),
    KT_CHAMP(ImportExportTest, KT_ATTRIBUT(DeclOption, u"Activer l'import/export de test")),
    KT_CHAMP(NbMaxEMails,
             KT_ATTRIBUT(DeclOption, u"Nombre maximum d'e-mails envoyés au serveur en une fois.")))

struct TypeOptionsCommunProduits_SignatureElec {
    Boolean ModeOTP;
    Boolean FastActu;
    // Gate for the number below. While it is false, which is the default, the forced number of
    // days is ignored.
    Boolean ForcerDateExpiration;
    // In days, and read only when ForcerDateExpiration is true. The default of 1 therefore has no
    // effect on its own, but gives a one-day expiry as soon as the gate is opened.
    Integer NbJourDateExpirationForcee;
};
KT_INFOS_RECORD(
    TypeOptionsCommunProduits_SignatureElec, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(ModeOTP, KT_ATTRIBUT(DeclOption, u"Signature électronique en mode OTP")),
    KT_CHAMP(FastActu,
             KT_ATTRIBUT(DeclOption, u"Actualisation rapide des signatures électroniques")),
    KT_CHAMP(ForcerDateExpiration,
             KT_ATTRIBUT(DeclOption, u"Forcer la date d'expiration des signatures")),
    KT_CHAMP(NbJourDateExpirationForcee,
             KT_ATTRIBUT(DeclOption, u"Nombre de jour date expiration uniquement pris en compte "
                                     u"si ForcerDateExpiration")))

struct TypeOptionsCommunProduits_SiteWebStatistiquesHeberges {
    // No switch stands beside these two addresses, unlike most groups here. Within this record the
    // only way to point elsewhere is to replace the text, and going back means restoring the
    // default.
    String url;
    String urlServiceClientCAS;
};
KT_INFOS_RECORD(TypeOptionsCommunProduits_SiteWebStatistiquesHeberges, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(url, KT_ATTRIBUT(DeclOption, u"url site statistiques")),
                KT_CHAMP(urlServiceClientCAS, KT_ATTRIBUT(DeclOption, u"url service client CAS")))

struct TypeOptionsCommunProduits_KiosquesRessourcesNumeriques {
    // A folder for the debug copies of the client catalogues. The defaults do not set it.
    String RepertoirePersistanceXMLCatalogueClient;
};
KT_INFOS_RECORD(TypeOptionsCommunProduits_KiosquesRessourcesNumeriques, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(RepertoirePersistanceXMLCatalogueClient,
                         KT_ATTRIBUT(DeclOption,
                                     u"Répertoire Persistance debug xml catalogues client")))

struct TypeOptionsCommunProduits_Partenaires {
    // Independent of the next flag: one adds debugging of the partner widgets, the other makes
    // partners without a configuration appear by force.
    Boolean debugWidget;
    Boolean forcerSansConfig;
    // Expected to hold the folder structure of the partners with test files that are not
    // encrypted. The default is a Windows path, written with a doubled backslash in the source for
    // a single one in the value.
    String repertoireFichiers;
};
KT_INFOS_RECORD(TypeOptionsCommunProduits_Partenaires, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(debugWidget, KT_ATTRIBUT(DeclOption, u"Debug des widgets partenaires")),
                KT_CHAMP(forcerSansConfig,
                         KT_ATTRIBUT(DeclOption, u"Forcer les partenaires sans configuration")),
                KT_CHAMP(repertoireFichiers,
                         KT_ATTRIBUT(DeclOption,
                                     u"Répertoire avec le structure partenaire qui contient les "
                                     u"fichiers de test non chiffrés")))

struct TypeOptionsCommunProduits_CourrierAssistance {
    // Covers the address only. The recipient below has no switch of its own, so it cannot be told
    // from this flag whether the recipient is in use.
    Boolean urltestactive;
    String urltest;
    String emaildestinataire;
};
KT_INFOS_RECORD(TypeOptionsCommunProduits_CourrierAssistance, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(urltestactive, KT_ATTRIBUT(DeclOption, u"activation de l'url de test ")),
                KT_CHAMP(urltest, KT_ATTRIBUT(DeclOption, u"url de test")),
                KT_CHAMP(emaildestinataire, KT_ATTRIBUT(DeclOption, u"email destinataire")))

struct TypeOptionsCommunProduits_DemandeAccesETS {
    // Two independent questions: this flag says whether the access is offered at all, urlactive
    // says which address it leads to. The defaults are true and false, hence an access that is
    // offered and goes to the production address.
    Boolean actif;
    Boolean urlactive;
    String url;
};
KT_INFOS_RECORD(
    TypeOptionsCommunProduits_DemandeAccesETS, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(actif, KT_ATTRIBUT(DeclOption, u"Rend accessible l'acces à l'espace de "
                                            u"téléchargement sécurisé")),
    KT_CHAMP(urlactive, KT_ATTRIBUT(DeclOption, u"Utiliser l'url de test de l'espace de "
                                                u"téléchargement sécurisé")),
    KT_CHAMP(url, KT_ATTRIBUT(DeclOption, u"Url de test de l'espace de téléchargement sécurisé")))

struct TypeOptionsCommunProduits_DemandeAccesForum {
    // Same two questions as in the group above, with the same defaults: offered, and not on the
    // test address.
    Boolean actif;
    Boolean urlactive;
    String url;
};
KT_INFOS_RECORD(TypeOptionsCommunProduits_DemandeAccesForum, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(actif, KT_ATTRIBUT(DeclOption,
                                            u"Rend accessible l'acces au forum de discussions")),
                KT_CHAMP(urlactive, KT_ATTRIBUT(DeclOption, u"Utiliser l'url de test du forum")),
                KT_CHAMP(url, KT_ATTRIBUT(DeclOption, u"Url de test du forum")))

struct TypeOptionsCommunProduits_ServeurCAS {
    // In seconds, 30 by default. A zeroed record would give tickets no lifetime at all, so this is
    // one of the numbers that need the defaults to be in place.
    Integer DureeVieTicketService;
};
KT_INFOS_RECORD(TypeOptionsCommunProduits_ServeurCAS, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(DureeVieTicketService,
                         KT_ATTRIBUT(DeclOption,
                                     u"Durée de vie d'un ticket de service en secondes")))

struct TypeOptionsCommunProduits_ClientCASTest {
    // The address and the partner name below are filled in by the defaults, yet the test client is
    // declared only once this flag, false by default, is set.
    Boolean declarationactive;
    String urlservice;
    String nompartenaire;
};
KT_INFOS_RECORD(
    TypeOptionsCommunProduits_ClientCASTest, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(declarationactive, KT_ATTRIBUT(DeclOption, u"Déclarer le client CAS de test")),
    KT_CHAMP(urlservice, KT_ATTRIBUT(DeclOption, u"url de service du client CAS de test")),
    KT_CHAMP(nompartenaire, KT_ATTRIBUT(DeclOption, u"Nom du partenaire associé au client CAS")))

struct TypeOptionsCommunProduits_GestionAppelAideEnLigne {
    // Selects the development address of the online help. AideEnLigneTest in the top record is a
    // separate switch for the test help, so the two should be looked at together when the wrong
    // help opens.
    Boolean urldevactive;
    String urldev;
};
KT_INFOS_RECORD(
    TypeOptionsCommunProduits_GestionAppelAideEnLigne, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(urldevactive,
             KT_ATTRIBUT(DeclOption, u"Utiliser l'url de développement de l'aide en ligne")),
    KT_CHAMP(urldev, KT_ATTRIBUT(DeclOption, u"Url de développement de l'aide en ligne")))

struct TypeOptionsCommunProduits_NotifAdressesServeursConstatees {
    // Turns the notification itself on or off, and is true by default; urltestactive only decides
    // where it goes. Clearing the second flag therefore does not stop the notification.
    Boolean active;
    Boolean urltestactive;
    // Holds a pattern, not a finished address: its default ends with %0:s, which has to be
    // replaced before the call. A replacement address entered by hand needs the same placeholder
    // to carry that value.
    String urltest;
};
KT_INFOS_RECORD(
    TypeOptionsCommunProduits_NotifAdressesServeursConstatees, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(active, KT_ATTRIBUT(DeclOption, u"Rend actif la notification vers Salvia des "
                                             u"adresses publiques constatées")),
    KT_CHAMP(urltestactive,
             KT_ATTRIBUT(DeclOption, u"Utiliser l'url de test de la notification des adresses")),
    KT_CHAMP(urltest, KT_ATTRIBUT(DeclOption, u"Url de test de la notification des adresses")))

struct TypeOptionsCommunProduits_RechercheAdressesServeurs {
    // As in the notification group, the feature is on by default and the address choice is
    // separate. The default address has no placeholder here, so the two test addresses are not
    // interchangeable.
    Boolean active;
    Boolean urltestactive;
    String urltest;
};
KT_INFOS_RECORD(
    TypeOptionsCommunProduits_RechercheAdressesServeurs, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(active, KT_ATTRIBUT(DeclOption, u"Rend actif la recherche des adresses publiques en "
                                             u"fonction de critère de localisation")),
    KT_CHAMP(urltestactive,
             KT_ATTRIBUT(DeclOption, u"Utiliser l'url de test de la recherche des adresses")),
    KT_CHAMP(urltest, KT_ATTRIBUT(DeclOption, u"Url de test de la recherche des adresses")))

struct TypeOptionsCommunProduits_ApiNotifMail {
    // Concerns the unsubscribe address alone, as the names of both fields say; the group holds no
    // other address.
    Boolean urlunsubtestactive;
    String urlunsubtest;
};
KT_INFOS_RECORD(
    TypeOptionsCommunProduits_ApiNotifMail, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(urlunsubtestactive,
             KT_ATTRIBUT(DeclOption, u"Utiliser l'url de test de désabonnement des e-mails")),
    KT_CHAMP(urlunsubtest, KT_ATTRIBUT(DeclOption, u"Url de test de désabonnement des e-mails")))

struct TypeOptionsCommunProduits_NotifPushMobile {
    Boolean envoiRapide;
    // In minutes, 1 by default. It sits beside envoiRapide, which starts false, so the quick
    // sending is not what produces the default rhythm.
    Integer frequence;
};
KT_INFOS_RECORD(TypeOptionsCommunProduits_NotifPushMobile, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(envoiRapide,
                         KT_ATTRIBUT(DeclOption,
                                     u"Envoi rapide des notifications sur les mobiles")),
                KT_CHAMP(frequence, KT_ATTRIBUT(DeclOption, u"Fréquence d'envoi en minutes")))

struct TypeOptionsCommunProduits_RecuperationDonneesARD {
    // True by default: the retrieval is active, and with UtiliserPartenaireTest left false it does
    // not use the test partner. Setting that second flag changes the partner without touching this
    // one.
    Boolean Activer;
    Boolean UtiliserPartenaireTest;
};
KT_INFOS_RECORD(TypeOptionsCommunProduits_RecuperationDonneesARD, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(Activer,
                         KT_ATTRIBUT(DeclOption,
                                     u"Activation de la récupération des données externes ARD")),
                KT_CHAMP(UtiliserPartenaireTest,
                         KT_ATTRIBUT(DeclOption, u"Utiliser le partenaire ARD de test")))

struct TypeOptionsCommunProduits_ConsulationEmailEnvoye {
    Boolean UtiliseHtmlViewerPourVisuEmailEnvoye;
    // Shows invented statuses in place of the real ones, so what the screen displays says nothing
    // about delivery while it is on.
    Boolean UtiliseFauxStatutsPourVisuEmailEnvoye;
    // With it on, the default, the three-dot button is shown only when some recipients do not fit:
    // 5 recipients with 3 displayed give a button, 3 with 3 displayed give none. With it off the
    // button does not depend on that count.
    Boolean AfficheBoutonListeDestUniquementSiNecessaire;
    Boolean AfficheColonnePieceJointe;
};
KT_INFOS_RECORD(
    TypeOptionsCommunProduits_ConsulationEmailEnvoye, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(UtiliseHtmlViewerPourVisuEmailEnvoye,
             KT_ATTRIBUT(DeclOption,
                         u"Utiliser le visualiseur HTML pour consulter les e-mails envoyés")),
    KT_CHAMP(UtiliseFauxStatutsPourVisuEmailEnvoye,
             KT_ATTRIBUT(DeclOption, u"Afficher de faux statuts dans la consultation des e-mails "
                                     u"envoyés")),
    KT_CHAMP(AfficheBoutonListeDestUniquementSiNecessaire,
             KT_ATTRIBUT(DeclOption, u"Spécifie s'il faut afficher les boutons trois points "
                                     u"uniquement si il y a plus de destinataires présent que de "
                                     u"destinataires affichés")),
    KT_CHAMP(AfficheColonnePieceJointe,
             KT_ATTRIBUT(DeclOption, u"Spécifie si la colonne des piéces jointes doit être "
                                     u"affichée ou non dans la liste des emails envoyés")))

struct TypeOptionsCommunProduits_Cloud {
    Boolean TraceDetailleeApi;
    // One incident at a time, since the field holds a single value and not a set. An exception
    // incident goes on until the value is put back to cAccidentCloudAucun, whereas a token
    // incident concerns the next occasion.
    TypeAccidentCloud SimulerAccident;
};
KT_INFOS_RECORD(
    TypeOptionsCommunProduits_Cloud, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(TraceDetailleeApi,
             KT_ATTRIBUT(DeclOption, u"Trace détaillée des appels à l'API du cloud")),
    KT_CHAMP(SimulerAccident,
             KT_ATTRIBUT(DeclOption,
                         u"provoquer un incident (tokens: prochaine fois, exceptions: tjs)")))

struct TypeOptionsCommunProduits_PersonnalisationBasesExemples {
    // Folders or files in one text, separated by semicolons: "A;B" names two entries. A path that
    // itself contains a semicolon would be cut in two.
    String MesBasesExemples;
    // Separate from the list above: naming personal bases does not by itself hide the official
    // ones, this flag does.
    Boolean IgnorerBasesOfficielles;
    // Taken into account in the single-user product only, by its label; setting it elsewhere
    // changes nothing.
    String LRepertoireSaveAs;
};
KT_INFOS_RECORD(
    TypeOptionsCommunProduits_PersonnalisationBasesExemples, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(MesBasesExemples,
             KT_ATTRIBUT(DeclOption, u"Permet de redéfinir les bases exemples que l'on souhaite "
                                     u"ouvrir via le menu fichier (dossiers ou fichiers séparées "
                                     u"par des points virgules)")),
    KT_CHAMP(IgnorerBasesOfficielles,
             KT_ATTRIBUT(DeclOption, u"Ignorer les bases exemples officielles")),
    KT_CHAMP(LRepertoireSaveAs,
             KT_ATTRIBUT(DeclOption, u"Permet de redéfinir le répertoire d'enregistrement par "
                                     u"défaut (monoposte seulement)")))

struct TypeOptionsCommunProduits_HubDelegationAuthentification {
    // One switch for both addresses below, so they must be filled in together before it is set.
    // The defaults supply neither of them, in contrast with the other test addresses of this
    // record.
    Boolean urlTestsActives;
    String urlTestConfiance;
    String urlTestHub;
};
KT_INFOS_RECORD(TypeOptionsCommunProduits_HubDelegationAuthentification, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(urlTestsActives,
                         KT_ATTRIBUT(DeclOption, u"Utiliser les urls de test du hub de délégation "
                                                 u"d'authentification")),
                KT_CHAMP(urlTestConfiance,
                         KT_ATTRIBUT(DeclOption, u"Url de test de confiance du hub")),
                KT_CHAMP(urlTestHub, KT_ATTRIBUT(DeclOption, u"Url de test du hub")))

struct TypeOptionsCommunProduits_AideContextuelleDyn {
    // A set and not a flag: a product found in it uses the new help logic, any other the older
    // one. The defaults hold three products; an emptied record holds none and so sends all of them
    // back to the older logic.
    TypeProduitsKorvaTessaline ProduitsActifs;
    // Same rule by distribution country, with seven countries in the defaults. Product and country
    // are two separate conditions, so adding a product here does not bring in a country that is
    // missing from the set.
    TypePaysDistributions PaysDistributionActifs;
    Boolean urltestactive;
    String Url;
    // Secret value, marked by a second attribute in the description below. Its scope is
    // lsProprietaire, narrower than that of VisioBigBlueButton.Cle, because the same account saves
    // and uses it; a reader under another account would need the wider scope.
    String ApiKey;
};
KT_INFOS_RECORD(
    TypeOptionsCommunProduits_AideContextuelleDyn, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(ProduitsActifs,
             KT_ATTRIBUT(DeclOption, u"Active la nouvelle logique pour les produits actifs, sinon "
                                     u"ancienne méthode")),
    KT_CHAMP(PaysDistributionActifs,
             KT_ATTRIBUT(DeclOption, u"Active la nouvelle logique pour les pays de distribution "
                                     u"actifs, sinon ancienne méthode")),
    KT_CHAMP(urltestactive,
             KT_ATTRIBUT(DeclOption, u"Utiliser l'url de test de l'aide contextuelle")),
    KT_CHAMP(Url, KT_ATTRIBUT(DeclOption, u"Url de test de l'aide contextuelle")),
    // Sent by the program that shows the help, which runs under the account that saved it.
    KT_CHAMP(ApiKey, KT_ATTRIBUT(DeclOption, u"ApiKey test dev"),
             KT_ATTRIBUT(DeclOptionSecrete, lsProprietaire)))

struct TypeOptionsCommunProduits_VisioBigBlueButton {
    // Turns the use of the conference server on, not merely its test address; false by default
    // even though UrlAPI is filled in.
    Boolean Active;
    String UrlAPI;
    // Left unset by the defaults, so it has to be configured before signed calls can work. Its
    // scope must stay lsGroupeSuite as long as the account that saves it differs from the service
    // account that signs with it.
    String Cle;
    Boolean TraceBasNiveauActive;
};
KT_INFOS_RECORD(
    TypeOptionsCommunProduits_VisioBigBlueButton, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(Active,
             KT_ATTRIBUT(DeclOption, u"Active l'utilisation du serveur de visioconférence BBB")),
    KT_CHAMP(UrlAPI, KT_ATTRIBUT(DeclOption, u"Url api serveur BBB dev")),
    // The HTTP server signs its calls with it under its service account, which may read a file
    // that another account of the suite saved.
    KT_CHAMP(Cle, KT_ATTRIBUT(DeclOption, u"Cle identification serveur BBB dev"),
             KT_ATTRIBUT(DeclOptionSecrete, lsGroupeSuite)),
    KT_CHAMP(TraceBasNiveauActive,
             KT_ATTRIBUT(DeclOption, u"Active les traces bas niveau des échanges avec BBB")))

struct TypeOptionsCommunProduits_ApiCPRO {
    // A choice among three named servers in place of the usual switch and free address, so no text
    // can be mistyped, but a new server needs a new enumerator.
    TypeURLCpro urlApiCPRO;
    Boolean TracerEchangeCPROJournauxRest;
};
KT_INFOS_RECORD(TypeOptionsCommunProduits_ApiCPRO, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(urlApiCPRO, KT_ATTRIBUT(DeclOption, u"choix du serveur Restpost CPRO")),
                KT_CHAMP(TracerEchangeCPROJournauxRest,
                         KT_ATTRIBUT(DeclOption,
                                     u"Tracer les échanges CPRO dans les journaux REST")))

struct TypeOptionsCommunProduits_ApiDemandeAutorisationAssitanceTest {
    // More than a change of address: in this test mode every client is authorised except number
    // 999999. A client 12 is accepted and 999999 refused, which lets both answers be tried.
    Boolean Active;
    String UrlAPI;
};
KT_INFOS_RECORD(TypeOptionsCommunProduits_ApiDemandeAutorisationAssitanceTest, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(Active,
                         KT_ATTRIBUT(DeclOption, u"Test : tous les clients sont autorisés sauf le "
                                                 u"client n° 999999")),
                KT_CHAMP(UrlAPI,
                         KT_ATTRIBUT(DeclOption, u"Url de test de l'API de demande d'autorisation "
                                                 u"d'assistance")))

struct TypeOptionsCommunProduits {
    // Members of group types have no label of their own in the description below; only their inner
    // values do. The flags carry no initialiser, so a local variable of this type must be created
    // with braces or copied from the defaults.
    Boolean debug;
    // Lets the server start outside the Windows service; false by default, so the service remains
    // the normal way in.
    Boolean autoriserlancementserveursansservicent;
    TypeOptionsCommunProduits_tracetacheauto tracetacheauto;
    TypeOptionsCommunProduits_UrlTest demandeexportsts;
    TypeOptionsCommunProduits_UrlTest demandeexportent;
    TypeOptionsCommunProduits_UrlTest demandeAutorisationCommunication;
    TypeOptionsCommunProduits_UrlTest demandeactivationnotification;
    TypeOptionsCommunProduits_UrlTest infosdynserviceweb;
    TypeOptionsCommunProduits_UrlActive EspaceClientTest;
    TypeOptionsCommunProduits_UrlActive DemandeRappelTelephoniqueTest;
    TypeOptionsCommunProduits_UrlActive DemandeAccesSecurisePageProfil;
    TypeOptionsCommunProduits_UrlActive PropositionAmeliorationTest;
    TypeOptionsCommunProduits_UrlActive RapportErreurTest;
    TypeOptionsCommunProduits_SMS SMS;
    // True by default: the registry is consulted before the menu is shown. A zeroed record skips
    // that check.
    Boolean VerifRegistreMenuKorva;
    TypeOptionsCommunProduits_serveurhttp serveurhttp;
    TypeOptionsCommunProduits_sauvegardeserveur sauvegardeserveur;
    // Has no switch: by its label, leaving the text empty is what selects the production address,
    // and entering one redirects the automatic export.
    String UrlExportAutoHebergement;
    // Its label speaks of disabling, but the value states the active condition: true, the default,
    // keeps the automatic backup, and clearing the box stops it. ControlerPays below reads the
    // same way.
    Boolean BackupAutoActif;
    Boolean ControlerPays;
    Boolean MontrerErreurCalculMoyenne;
    TypeOptionsCommunProduits_TestsCharge TestsCharge;
    TypeOptionsCommunProduits_ApiMaileva ApiMaileva;
    TypeOptionsCommunProduits_Impression Impression;
    TypeOptionsCommunProduits_SignatureElec SignatureElec;
    TypeOptionsCommunProduits_SiteWebStatistiquesHeberges SiteWebStatistiquesHeberges;
    Boolean ActiverDelegationsAuthentificationItalien;
    TypeOptionsCommunProduits_KiosquesRessourcesNumeriques KiosquesRessourcesNumeriques;
    TypeOptionsCommunProduits_Partenaires Partenaires;
    Boolean CreerUneCopieDesParamsUsrAuFormatXML;
    TypeOptionsCommunProduits_CourrierAssistance CourrierAssistance;
    TypeOptionsCommunProduits_DemandeAccesETS DemandeAccesETS;
    TypeOptionsCommunProduits_DemandeAccesForum DemandeAccesForum;
    TypeOptionsCommunProduits_ServeurCAS ServeurCAS;
    TypeOptionsCommunProduits_ClientCASTest ClientCASTest;
    TypeOptionsCommunProduits_GestionAppelAideEnLigne GestionAppelAideEnLigne;
    TypeOptionsCommunProduits_NotifAdressesServeursConstatees NotifAdressesServeursConstatees;
    TypeOptionsCommunProduits_RechercheAdressesServeurs RechercheAdressesServeurs;
    TypeOptionsCommunProduits_ApiNotifMail ApiNotifMail;
    TypeOptionsCommunProduits_NotifPushMobile NotifPushMobile;
    // Uses the shared shape even though it stands far from the other fields of that type, so its
    // address is read as WebServiceRGPD.urltest.
    TypeOptionsCommunProduits_UrlTest WebServiceRGPD;
    Boolean PublicationPhotoNonAutorise_Forcer;
    TypeOptionsCommunProduits_RecuperationDonneesARD RecuperationDonneesARD;
    // The wait before a failed mail is tried again, 15 by default. Its label gives no unit, so
    // look at the code that consumes it before changing the number.
    Integer TemporisationCourrierSmtpARetenter;
    TypeOptionsCommunProduits_ConsulationEmailEnvoye ConsulationEmailEnvoye;
    Boolean SimulerMajDisponible;
    Boolean ActiverTraceBlacklistage;
    // Cardinal, the one unsigned number in this record: a negative identifier cannot be held, and
    // subtracting past 0 wraps to a very large value. It stays 0 in the defaults.
    Cardinal IdentUtilisateurSimuleConsoleHebergement;
    Boolean NotificationsTest;
    Boolean AideEnLigneTest;
    TypeOptionsCommunProduits_Cloud Cloud;
    TypeOptionsCommunProduits_PersonnalisationBasesExemples PersonnalisationBasesExemples;
    Boolean TracesSessionsUtilisateurs;
    Boolean TracesJetonWsFed;
    TypeOptionsCommunProduits_HubDelegationAuthentification HubDelegationAuthentification;
    String UrlPasserelleNavigateur;
    TypeOptionsCommunProduits_AideContextuelleDyn AideContextuelleDyn;
    TypeOptionsCommunProduits_VisioBigBlueButton VisioBigBlueButton;
    TypeOptionsCommunProduits_ApiCPRO ApiCPRO;
    Boolean ToujoursAutoriserSuppressionArchSauvPourVMFormation;
    TypeOptionsCommunProduits_ApiDemandeAutorisationAssitanceTest
        ApiDemandeAutorisationAssitanceTest;
    Boolean DesactiverCacheBase;
    // Errors are traced whatever the level, by its label, so even ont_Aucun does not silence them.
    // The level bears on the remaining details.
    typeNiveauTrace ApiEmargement;
    Boolean ActiverAffichagePourIframeENT;
    // In days after the password has expired, 30 by default: a password that expired 10 days ago
    // is still within the delay, one that expired 40 days ago is past it. An emptied record gives
    // no delay.
    Integer DelaiGraceMotDePasseExpire;
    Boolean AccueilENT;
    // True by default while AccueilENT is false, so switching that entrance on finds the
    // encryption of the page attribute already chosen. Clearing it is a separate, deliberate step.
    Boolean AccueilENT_ChiffrerAttributPage;
    TypeOptionsFluxModelesConfigurationENT FluxModelesConfigurationENT;
    Boolean MenuTransfererMail;
};
// The only description here that carries a record-level attribute: DeclNomOptions gives the set
// its name. A document of options finds its reader by exact comparison with the set name, so
// changing this text would leave elements written under the old one unread. Fields listed without
// an attribute are the groups, described further up.
KT_INFOS_RECORD(
    TypeOptionsCommunProduits, KT_ATTRIBUTS(KT_ATTRIBUT(DeclNomOptions, u"Options CommunProduits")),
    KT_CHAMP(debug, KT_ATTRIBUT(DeclOption, u"active le mode de debug")),
    KT_CHAMP(autoriserlancementserveursansservicent,
             KT_ATTRIBUT(DeclOption,
                         u"Autorise le lancement du serveur sans passer par le service Windows")),
    KT_CHAMP(tracetacheauto), KT_CHAMP(demandeexportsts), KT_CHAMP(demandeexportent),
    KT_CHAMP(demandeAutorisationCommunication), KT_CHAMP(demandeactivationnotification),
    KT_CHAMP(infosdynserviceweb), KT_CHAMP(EspaceClientTest),
    KT_CHAMP(DemandeRappelTelephoniqueTest), KT_CHAMP(DemandeAccesSecurisePageProfil),
    KT_CHAMP(PropositionAmeliorationTest), KT_CHAMP(RapportErreurTest), KT_CHAMP(SMS),
    KT_CHAMP(VerifRegistreMenuKorva,
             KT_ATTRIBUT(DeclOption, u"Spécifie s'il faut vérifier dans le registre Windows "
                                     u"qu'on peut afficher le menu korva")),
    KT_CHAMP(serveurhttp), KT_CHAMP(sauvegardeserveur),
    KT_CHAMP(UrlExportAutoHebergement,
             KT_ATTRIBUT(DeclOption, u"Url de test d'export automatique vers VELLARY hébergé "
                                     u"(vide pour utiliser celle de prod)")),
    KT_CHAMP(BackupAutoActif,
             KT_ATTRIBUT(DeclOption, u"Permet de désactiver le backup auto (celui qui va à côté "
                                     u"de la base)")),
    KT_CHAMP(ControlerPays,
             KT_ATTRIBUT(DeclOption, u"Permet de désactiver le contrôle de pays de distribution")),
    KT_CHAMP(MontrerErreurCalculMoyenne,
             KT_ATTRIBUT(DeclOption, u"Montrer les erreurs de calcul des moyennes")),
    KT_CHAMP(TestsCharge), KT_CHAMP(ApiMaileva), KT_CHAMP(Impression), KT_CHAMP(SignatureElec),
    KT_CHAMP(SiteWebStatistiquesHeberges),
    KT_CHAMP(ActiverDelegationsAuthentificationItalien,
             KT_ATTRIBUT(DeclOption, u"Activer les délégations d'authentification italiennes")),
    KT_CHAMP(KiosquesRessourcesNumeriques), KT_CHAMP(Partenaires),
    KT_CHAMP(CreerUneCopieDesParamsUsrAuFormatXML,
             KT_ATTRIBUT(DeclOption, u"Créer une copie des paramètres utilisateur au format XML")),
    KT_CHAMP(CourrierAssistance), KT_CHAMP(DemandeAccesETS), KT_CHAMP(DemandeAccesForum),
    KT_CHAMP(ServeurCAS), KT_CHAMP(ClientCASTest), KT_CHAMP(GestionAppelAideEnLigne),
    KT_CHAMP(NotifAdressesServeursConstatees), KT_CHAMP(RechercheAdressesServeurs),
    KT_CHAMP(ApiNotifMail), KT_CHAMP(NotifPushMobile), KT_CHAMP(WebServiceRGPD),
    KT_CHAMP(PublicationPhotoNonAutorise_Forcer,
             KT_ATTRIBUT(DeclOption, u"Forcer la publication des photos non autorisées")),
    KT_CHAMP(RecuperationDonneesARD),
    KT_CHAMP(TemporisationCourrierSmtpARetenter,
             KT_ATTRIBUT(DeclOption, u"Délai avant de retenter un envoi de courrier en échec sur "
                                     u"le serveur")),
    KT_CHAMP(ConsulationEmailEnvoye),
    KT_CHAMP(SimulerMajDisponible,
             KT_ATTRIBUT(DeclOption, u"Simule le fait que la meilleure version est disponible en "
                                     u"mise à jour.")),
    KT_CHAMP(ActiverTraceBlacklistage,
             KT_ATTRIBUT(DeclOption, u"Activer les traces du blacklistage")),
    KT_CHAMP(IdentUtilisateurSimuleConsoleHebergement,
             KT_ATTRIBUT(DeclOption, u"Ident utilisateur simulé pour la console d'hebergement.")),
    KT_CHAMP(NotificationsTest, KT_ATTRIBUT(DeclOption, u"Utiliser les notifications de test")),
    KT_CHAMP(AideEnLigneTest, KT_ATTRIBUT(DeclOption, u"Utiliser l'aide en ligne de test")),
    KT_CHAMP(Cloud), KT_CHAMP(PersonnalisationBasesExemples),
    KT_CHAMP(TracesSessionsUtilisateurs,
             KT_ATTRIBUT(DeclOption, u"Traces des sessions utilisateurs")),
    KT_CHAMP(TracesJetonWsFed, KT_ATTRIBUT(DeclOption, u"Traces des jetons WS-Federation")),
    KT_CHAMP(HubDelegationAuthentification),
    KT_CHAMP(UrlPasserelleNavigateur,
             KT_ATTRIBUT(DeclOption, u"Passerelle application native - navigateur web pour "
                                     u"obtenir des jetons OAuth")),
    KT_CHAMP(AideContextuelleDyn), KT_CHAMP(VisioBigBlueButton), KT_CHAMP(ApiCPRO),
    KT_CHAMP(ToujoursAutoriserSuppressionArchSauvPourVMFormation,
             KT_ATTRIBUT(DeclOption, u"Toujours autoriser la suppression des archives et "
                                     u"sauvegardes sur les machines virtuelles de formation")),
    KT_CHAMP(ApiDemandeAutorisationAssitanceTest),
    KT_CHAMP(DesactiverCacheBase, KT_ATTRIBUT(DeclOption, u"Désactiver le cache de la base")),
    KT_CHAMP(ApiEmargement,
             KT_ATTRIBUT(DeclOption, u"Api Emargement : Niveau de détails dans les traces du "
                                     u"serveur (les erreurs sont toujours tracées)")),
    KT_CHAMP(ActiverAffichagePourIframeENT,
             KT_ATTRIBUT(DeclOption, u"Activer l'affichage dans une iframe de l'ENT")),
    KT_CHAMP(DelaiGraceMotDePasseExpire,
             KT_ATTRIBUT(DeclOption, u"Délai de grace en nombre de jours après expiration du mot "
                                     u"de passe")),
    KT_CHAMP(AccueilENT, KT_ATTRIBUT(DeclOption, u"Activer l'accueil depuis l'ENT")),
    KT_CHAMP(AccueilENT_ChiffrerAttributPage, KT_ATTRIBUT(DeclOption, u"Chiffer l'attribut page")),
    KT_CHAMP(FluxModelesConfigurationENT),
    KT_CHAMP(MenuTransfererMail, KT_ATTRIBUT(DeclOption, u"Menu Transferer email")))

// The live values, read directly by the console's code.
extern TypeOptionsCommunProduits OptionsCommunProduitsCourantes;
// The defaults, built on first use.
const TypeOptionsCommunProduits& DefautOptionsCommunProduits();

namespace OptionsCommunProduits {

// Copies the defaults into the live values.
void Initialiser();
// Empties the live values, releasing their strings.
void Finaliser();

} // namespace OptionsCommunProduits
