/*
 * Declares a record of functional switches together with the descriptor that gives each one its
 * French text. The struct holds the values, and KT_INFOS_RECORD describes the same fields in the
 * same order, so a wrapper can be given just a pointer to the record and the defaults, with no
 * code per option. A new option therefore needs a field and a KT_CHAMP entry, plus a line in
 * DefautOptionsApplication if it must start as true. Initialiser has to run before the live values
 * mean anything, since they are zero until then.
 */
#pragma once
// "Options VELLARY": functional switches of a VELLARY server, most of them features being
// brought in. Edited for a server, read by no code of the console.

// TypeEnvironnementDeploiement: which Davire environment the server talks to.
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/OptionsDynamiques.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/TypesBase.h"

#include <cstdint>

// A group with a single switch. Being a record of its own, it is listed in the outer descriptor
// without DeclOption, and the option text sits on actif.
struct TypeOptionsApplication_VerificationSynchroRequete {
    Boolean actif;
};
// No title attribute here: DeclNomOptions belongs to the outer record, which names the whole set.
KT_INFOS_RECORD(TypeOptionsApplication_VerificationSynchroRequete, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(actif, KT_ATTRIBUT(DeclOption, u"Active la vérification de la "
                                                        u"synchronisation des requêtes")))

struct TypeOptionsApplication {
    // Off by default. AfficheMenuDebugCours further down is a separate switch for the course menu,
    // and setting one does not set the other.
    Boolean debug;
    // Held by value, so copying or zeroing the outer record does the same to actif, which starts
    // false.
    TypeOptionsApplication_VerificationSynchroRequete VerificationSynchroRequete;
    Boolean AfficherCoutSMS;
    // On by default, unlike the SMS cost display above and the cahier de textes switch below.
    Boolean TestHebergement;
    Boolean ToujoursCahierTexte;
    // This field and the next both start false and are independent: one allows progression
    // elements to be assigned to courses, the other lets progressions be filled from the cahier de
    // textes.
    Boolean AutoriseAffectationElementsProgressionAuxCours;
    Boolean ActiverRemplissageProgressionsDepuisCahierDeTextes;
    Boolean ParametreCommentaireOrientation;
    Boolean ModifierModaliteDElection;
    Boolean VoirAnnulationSpeciales;
    // On by default, while the switches just before and after it start false, so a zeroed record
    // loses the third step of the post-bac admission.
    Boolean AdmissionPostBac_3emeEtape;
    Boolean ModeEtenduConvocationVieScolaire;
    // Off by default. It concerns editing progressions from the synthesis, whereas the next field
    // is about showing a subject filter for them.
    Boolean ModificationDesProgressionsDepuisSynthese;
    Boolean AfficherFiltreMatiereProgression;
    // Off by default, so cleaning up after a calendar change has to be allowed explicitly.
    Boolean AutoriserNettoyageSurChangementCalendrier;
    // Off by default; it governs the window that lists resource assignment failures, not the
    // SCONET import itself.
    Boolean AfficherFenetreEchecAffectationRessourcesImportSconet;
    Boolean AfficheIdentCoursDansGrille;
    Boolean AfficheMenuDebugCours;
    // Off by default. Its text limits it to duplicates against pupils of the history who have no
    // birth date.
    Boolean DoublonEleveEleveHistoriqueNaissanceZero;
    // Off by default. The descriptor tells what the name does not: the detached cahiers de textes
    // are assigned by drag and drop.
    Boolean AffectationCDTsDetachesDD;
    // On by default: it allows pupil absences to be entered on free days, so turning it off is a
    // restriction.
    Boolean AutoriserSaisieAbsenceEleveSurJoursLibres;
    // The two QCM result switches start false and do not exclude each other: the gauge is for the
    // results, the stars are for how they were felt.
    Boolean ResultatsQCMActiverGaugeBar;
    Boolean ResultatsQCMRessentiAvecEtoiles;
    Boolean ActiverCopierCollerDevoirs;
    Boolean ActiverGrapheLivretCompetence;
    Boolean ActiverNettoyerHTML;
    // This switch and the next start true, between neighbours that start false; a default changed
    // here belongs in DefautOptionsApplication, not in the struct.
    Boolean ActiverOptionPublicationAbsences;
    Boolean RecuperationFichierPASProfSurServeur;
    Boolean AfficherEtatDS;
    Boolean AfficherImageLienExterne;
    Boolean ExportCyclades;
    // On by default. The ExportLSUN_ fields below are plain Booleans of their own: setting this
    // one to false leaves them as they were, so they do not tell by themselves whether the export
    // is on. The printing options hold another switch, ActiverExportLSUN, which starts false.
    Boolean ExportLSUN;
    // The one ExportLSUN_ field that starts false, so traces of the export have to be asked for.
    Boolean ExportLSUN_ActiverTraces;
    Boolean ExportLSUN_ActiverBilanFinCycle;
    // The 1D 3.0 and 2D 8.0 formats have a switch each, both on by default, so one can be turned
    // off while the other stays on.
    Boolean ExportLSUN_ActiverSupportLSU_1D_3_0;
    Boolean ExportLSUN_ActiverSupportLSU_2D_8_0;
    // The format version is part of the field name, so supporting another one by the same pattern
    // takes a new field, a descriptor entry and a default. The general switch for this export,
    // ActiverExportLSL, is in the printing options.
    Boolean ExportLSL_ActiverSupportLSL_v9_6_1;
    // Starts false, unlike the Cyclades and LSUN exports.
    Boolean ExportSIDI;
    // Off by default, so progressions reach the parent and pupil spaces by an explicit choice.
    Boolean PublicationProgressionEspacesParentsEtEleves;
    // Both kiosk switches start true and are independent: this one is for handing in homework, the
    // next for sending marks.
    Boolean ActiverKiosqueRenduTAF;
    Boolean ActiverKiosqueEnvoiNote;
    Boolean ActiverServicePeriscolaireAuCollege;
    Boolean ActiverGestionInscription;
    Boolean GestionEltProgrammeSousService;
    // On by default. It concerns the command that sends the hosting identifier; the hosting tests
    // have their own switch, TestHebergement.
    Boolean ActiveCommandeEnvoiIdHebergement;
    Boolean GestionAVS;
    Boolean NouvelleFicheParamEMail;
    // A switch that hides: true, the default, masks the user administration of VELLARY Primaire.
    // Zeroing the record therefore turns the masking off instead of removing a feature.
    Boolean MasquerAdministrationsDesUtilisateursVellaryPrimaire;
    // Off by default; when true, shades of grey take the place of the codes in the gauges per
    // level.
    Boolean JaugeParNiveauEnNuanceDeGrisALaPlaceDesCodes;
    Boolean AfficherSortiePedagogiqueDansListeDesAppelsNonFaits;
    // The year is part of the name, so a change of year touches the field, its descriptor entry
    // and its default together.
    Boolean ActiverExportParcoursup2026;
    Boolean ActiverApplicam;
    // Access rights are split by audience: this switch for the IEN starts false, the next one for
    // the collectivités starts true.
    Boolean GestionAccesDroitsIEN;
    Boolean GestionAccesDroitsCollectivite;
    Boolean AutoriserBasculeGrilleGrpeAdmin;
    Boolean ActiverInterconnexionPlateFormeStage;
    Boolean ActiverCreationGroupesDsPrimaire;
    Boolean ActiverForum;
    // The one field that is not a Boolean. Its default is ED_Production, but a zeroed record, such
    // as a remote wrapper's copy at creation or the live values after Finaliser, holds the
    // enumerator whose value is zero.
    TypeEnvironnementDeploiement EnvironnementDavire;
    Boolean GestionElevesRsceAnneeScolaire;
    // On by default, like ImportCPRO_CompetencesLSL below. Turning this one off leaves the other
    // at true.
    Boolean ImportCPRO;
    // Parsing of course content has one switch per check: this one for attached documents, the
    // next for the content itself. Both start false, and setting one does not affect the other.
    Boolean ParseContenuDeCoursDansVerifDocJoint;
    Boolean ParseContenuDeCoursDansVerifContenu;
    Boolean ActiverQuestionQCMWordOrder;
    Boolean ActiverMobilite;
    Boolean ImportCPRO_CompetencesLSL;
    Boolean ActiverParcoursDifferencies;
    // Another switch that takes something away: true shows the service list without colour, and
    // the default false keeps the colours.
    Boolean ActiverListeServiceSansCouleur;
    Boolean ActiverParametragePPParClasse;
    Boolean DetectionEntreprisesParMots;
};
// Each field of the struct has one entry here, in declaration order, and the field name is the
// link between the two, so a renamed field must be renamed here and in DefautOptionsApplication.
// VerificationSynchroRequete carries no DeclOption because it is a group whose own descriptor
// describes actif.
KT_INFOS_RECORD(
    TypeOptionsApplication, KT_ATTRIBUTS(KT_ATTRIBUT(DeclNomOptions, u"Options VELLARY")),
    KT_CHAMP(debug, KT_ATTRIBUT(DeclOption,
                                u"active le mode de debug (accès aux menus + infos détaillées)")),
    KT_CHAMP(VerificationSynchroRequete),
    KT_CHAMP(AfficherCoutSMS, KT_ATTRIBUT(DeclOption, u"Afficher le coût des SMS")),
    KT_CHAMP(TestHebergement, KT_ATTRIBUT(DeclOption, u"Active les tests de l'hébergement")),
    KT_CHAMP(ToujoursCahierTexte,
             KT_ATTRIBUT(DeclOption, u"Toujours proposer le cahier de textes")),
    KT_CHAMP(AutoriseAffectationElementsProgressionAuxCours,
             KT_ATTRIBUT(DeclOption,
                         u"Autorise l'affectation des éléments de progression aux cours")),
    KT_CHAMP(ActiverRemplissageProgressionsDepuisCahierDeTextes,
             KT_ATTRIBUT(DeclOption,
                         u"Active le remplissage des progressions depuis le cahier de textes")),
    KT_CHAMP(ParametreCommentaireOrientation,
             KT_ATTRIBUT(DeclOption, u"Active le paramétrage des commentaires d'orientation")),
    KT_CHAMP(ModifierModaliteDElection,
             KT_ATTRIBUT(DeclOption, u"Permet de modifier la modalité d'élection")),
    KT_CHAMP(VoirAnnulationSpeciales,
             KT_ATTRIBUT(DeclOption, u"Affiche les annulations spéciales")),
    KT_CHAMP(AdmissionPostBac_3emeEtape,
             KT_ATTRIBUT(DeclOption, u"Active la troisième étape de l'admission post-bac")),
    KT_CHAMP(ModeEtenduConvocationVieScolaire,
             KT_ATTRIBUT(DeclOption, u"Mode étendu des convocations de vie scolaire")),
    KT_CHAMP(ModificationDesProgressionsDepuisSynthese,
             KT_ATTRIBUT(DeclOption, u"Permet de modifier les progressions depuis la synthèse")),
    KT_CHAMP(AfficherFiltreMatiereProgression,
             KT_ATTRIBUT(DeclOption, u"Affiche le filtre par matière des progressions")),
    KT_CHAMP(AutoriserNettoyageSurChangementCalendrier,
             KT_ATTRIBUT(DeclOption, u"Autorise le nettoyage sur changement de calendrier")),
    KT_CHAMP(AfficherFenetreEchecAffectationRessourcesImportSconet,
             KT_ATTRIBUT(
                 DeclOption,
                 u"Affiche la fenêtre des échecs d'affectation des ressources à l'import SCONET")),
    KT_CHAMP(AfficheIdentCoursDansGrille,
             KT_ATTRIBUT(DeclOption, u"Affiche l'identifiant des cours dans la grille")),
    KT_CHAMP(AfficheMenuDebugCours, KT_ATTRIBUT(DeclOption, u"Affiche le menu de debug des cours")),
    KT_CHAMP(DoublonEleveEleveHistoriqueNaissanceZero,
             KT_ATTRIBUT(
                 DeclOption,
                 u"Détecte les doublons avec les élèves de l'historique sans date de naissance")),
    KT_CHAMP(AffectationCDTsDetachesDD,
             KT_ATTRIBUT(DeclOption,
                         u"Affecte les cahiers de textes détachés par glisser-déposer")),
    KT_CHAMP(AutoriserSaisieAbsenceEleveSurJoursLibres,
             KT_ATTRIBUT(DeclOption,
                         u"Autorise la saisie des absences des élèves sur les jours libres")),
    KT_CHAMP(ResultatsQCMActiverGaugeBar,
             KT_ATTRIBUT(DeclOption, u"Affiche les résultats des QCM sous forme de jauge")),
    KT_CHAMP(ResultatsQCMRessentiAvecEtoiles,
             KT_ATTRIBUT(DeclOption,
                         u"Affiche le ressenti des résultats des QCM avec des étoiles")),
    KT_CHAMP(ActiverCopierCollerDevoirs,
             KT_ATTRIBUT(DeclOption, u"Active le copier-coller des devoirs")),
    KT_CHAMP(ActiverGrapheLivretCompetence,
             KT_ATTRIBUT(DeclOption, u"Active le graphe du livret de compétences")),
    KT_CHAMP(ActiverNettoyerHTML, KT_ATTRIBUT(DeclOption, u"Active le nettoyage du HTML")),
    KT_CHAMP(ActiverOptionPublicationAbsences,
             KT_ATTRIBUT(DeclOption, u"Active l'option de publication des absences")),
    KT_CHAMP(RecuperationFichierPASProfSurServeur,
             KT_ATTRIBUT(DeclOption, u"Récupère sur le serveur le fichier PAS des professeurs")),
    KT_CHAMP(AfficherEtatDS, KT_ATTRIBUT(DeclOption, u"Affiche l'état des devoirs surveillés")),
    KT_CHAMP(AfficherImageLienExterne,
             KT_ATTRIBUT(DeclOption, u"Affiche une image sur les liens externes")),
    KT_CHAMP(ExportCyclades, KT_ATTRIBUT(DeclOption, u"Active l'export vers Cyclades")),
    KT_CHAMP(ExportLSUN, KT_ATTRIBUT(DeclOption, u"Active l'export LSUN")),
    KT_CHAMP(ExportLSUN_ActiverTraces,
             KT_ATTRIBUT(DeclOption, u"Active les traces de l'export LSUN")),
    KT_CHAMP(ExportLSUN_ActiverBilanFinCycle,
             KT_ATTRIBUT(DeclOption, u"Active le bilan de fin de cycle dans l'export LSUN")),
    KT_CHAMP(ExportLSUN_ActiverSupportLSU_1D_3_0,
             KT_ATTRIBUT(DeclOption, u"Active le support du format LSU 1D 3.0")),
    KT_CHAMP(ExportLSUN_ActiverSupportLSU_2D_8_0,
             KT_ATTRIBUT(DeclOption, u"Active le support du format LSU 2D 8.0")),
    KT_CHAMP(ExportLSL_ActiverSupportLSL_v9_6_1,
             KT_ATTRIBUT(DeclOption, u"Active le support du format LSL 9.6.1")),
    KT_CHAMP(ExportSIDI, KT_ATTRIBUT(DeclOption, u"Active l'export SIDI")),
    KT_CHAMP(PublicationProgressionEspacesParentsEtEleves,
             KT_ATTRIBUT(DeclOption,
                         u"Publie les progressions dans les espaces parents et élèves")),
    KT_CHAMP(ActiverKiosqueRenduTAF,
             KT_ATTRIBUT(DeclOption, u"Active le rendu du travail à faire depuis le kiosque")),
    KT_CHAMP(ActiverKiosqueEnvoiNote,
             KT_ATTRIBUT(DeclOption, u"Active l'envoi des notes depuis le kiosque")),
    KT_CHAMP(ActiverServicePeriscolaireAuCollege,
             KT_ATTRIBUT(DeclOption, u"Active le service périscolaire au collège")),
    KT_CHAMP(ActiverGestionInscription,
             KT_ATTRIBUT(DeclOption, u"Active la gestion des inscriptions")),
    KT_CHAMP(GestionEltProgrammeSousService,
             KT_ATTRIBUT(DeclOption, u"Gère les éléments de programme par sous-service")),
    KT_CHAMP(ActiveCommandeEnvoiIdHebergement,
             KT_ATTRIBUT(DeclOption, u"Active la commande d'envoi de l'identifiant d'hébergement")),
    KT_CHAMP(GestionAVS, KT_ATTRIBUT(DeclOption, u"Active la gestion des AVS")),
    KT_CHAMP(NouvelleFicheParamEMail,
             KT_ATTRIBUT(DeclOption, u"Utilise la nouvelle fiche de paramétrage des e-mails")),
    KT_CHAMP(MasquerAdministrationsDesUtilisateursVellaryPrimaire,
             KT_ATTRIBUT(DeclOption,
                         u"Masque l'administration des utilisateurs de VELLARY Primaire")),
    KT_CHAMP(JaugeParNiveauEnNuanceDeGrisALaPlaceDesCodes,
             KT_ATTRIBUT(DeclOption,
                         u"Affiche les jauges par niveau en nuances de gris à la place des codes")),
    KT_CHAMP(AfficherSortiePedagogiqueDansListeDesAppelsNonFaits,
             KT_ATTRIBUT(DeclOption,
                         u"Affiche les sorties pédagogiques dans la liste des appels non faits")),
    KT_CHAMP(ActiverExportParcoursup2026,
             KT_ATTRIBUT(DeclOption, u"Active l'export Parcoursup 2026")),
    KT_CHAMP(ActiverApplicam, KT_ATTRIBUT(DeclOption, u"Active l'interface avec Applicam")),
    KT_CHAMP(GestionAccesDroitsIEN,
             KT_ATTRIBUT(DeclOption, u"Active la gestion des droits d'accès des IEN")),
    KT_CHAMP(GestionAccesDroitsCollectivite,
             KT_ATTRIBUT(DeclOption, u"Active la gestion des droits d'accès des collectivités")),
    KT_CHAMP(AutoriserBasculeGrilleGrpeAdmin,
             KT_ATTRIBUT(DeclOption,
                         u"Autorise la bascule de la grille des groupes administratifs")),
    KT_CHAMP(ActiverInterconnexionPlateFormeStage,
             KT_ATTRIBUT(DeclOption, u"Active l'interconnexion avec la plateforme des stages")),
    KT_CHAMP(ActiverCreationGroupesDsPrimaire,
             KT_ATTRIBUT(DeclOption, u"Active la création de groupes dans le primaire")),
    KT_CHAMP(ActiverForum, KT_ATTRIBUT(DeclOption, u"Active le forum")),
    KT_CHAMP(EnvironnementDavire,
             KT_ATTRIBUT(DeclOption, u"Environnement Davire (dev/preprod/prod")),
    KT_CHAMP(GestionElevesRsceAnneeScolaire,
             KT_ATTRIBUT(DeclOption, u"Gère les élèves ressources par année scolaire")),
    KT_CHAMP(ImportCPRO, KT_ATTRIBUT(DeclOption, u"Active l'import CPRO")),
    KT_CHAMP(
        ParseContenuDeCoursDansVerifDocJoint,
        KT_ATTRIBUT(DeclOption,
                    u"Analyse le contenu des cours lors de la vérification des documents joints")),
    KT_CHAMP(ParseContenuDeCoursDansVerifContenu,
             KT_ATTRIBUT(DeclOption,
                         u"Analyse le contenu des cours lors de la vérification du contenu")),
    KT_CHAMP(ActiverQuestionQCMWordOrder,
             KT_ATTRIBUT(DeclOption, u"Active les questions de QCM de remise en ordre de mots")),
    KT_CHAMP(ActiverMobilite, KT_ATTRIBUT(DeclOption, u"Active la mobilité")),
    KT_CHAMP(ImportCPRO_CompetencesLSL,
             KT_ATTRIBUT(DeclOption, u"Active l'import CPRO des compétences LSL")),
    KT_CHAMP(ActiverParcoursDifferencies,
             KT_ATTRIBUT(DeclOption, u"Active les parcours différenciés")),
    KT_CHAMP(ActiverListeServiceSansCouleur,
             KT_ATTRIBUT(DeclOption, u"Affiche la liste des services sans couleur")),
    KT_CHAMP(ActiverParametragePPParClasse,
             KT_ATTRIBUT(DeclOption,
                         u"Active le paramétrage des professeurs principaux par classe")),
    KT_CHAMP(DetectionEntreprisesParMots,
             KT_ATTRIBUT(DeclOption, u"Détecte les entreprises par mots-clés")))

// The live values of the console's process.
extern TypeOptionsApplication OptionsApplicationCourantes;
// The defaults, built on first use.
const TypeOptionsApplication& DefautOptionsApplication();

namespace VelOptionsApplication {

// Copies the defaults into the live values.
void Initialiser();
// Empties the live values.
void Finaliser();

} // namespace VelOptionsApplication
