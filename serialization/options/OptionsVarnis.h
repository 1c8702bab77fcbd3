/*
 * Declares a tree of plain option records and, beside each one, a description that ties its fields
 * to French labels. TypeOptionsVarnis is the root: it holds simple switches, numbers and strings
 * directly and groups the others in nested records by subject. The descriptions follow the same
 * nesting, so code that walks them can reach an option and its label without knowing the structs.
 * The values themselves come from DefautOptionsVarnis, and Initialiser must run before the live
 * record holds them. A new option therefore needs a member, a description entry and, if it should
 * not start at zero, an assignment in the defaults.
 */
#pragma once
// "Options VARNIS": switches of a VARNIS (timetable) server: its evaluator, courses, dates of
// effect, imports and exports. Edited for a server, read by no code of the console.

#include "foundation/declarations/OptionsDynamiques.h"
#include "foundation/declarations/Type_ParametresCalculateur.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/TypesBase.h"

#include <cstdint>

// When the course-overlap verifier runs.
enum TypeActivationVerificateur : uint8_t {
    // Value 0, hence what a zeroed record selects: an emptied option means the verifier runs on
    // every check of the base, not that it is off.
    TAV_ActifSurTouteVerificationBase,
    // The default set by DefautOptionsVarnis.
    TAV_ActifEnVerificationManuelle,
    // Value 2, so switching the verifier off has to be asked for explicitly; clearing the field
    // does not do it.
    TAV_Inactif,
};
// Repeats the enumerators in declaration order. One added to the enumeration has to be added here
// as well, or the description will not know it.
KT_INFOS_ENUMERATION(TypeActivationVerificateur, TAV_ActifSurTouteVerificationBase,
                     TAV_ActifEnVerificationManuelle, TAV_Inactif)

// Which of the yearly changes and the locked weeks wins.
enum TypeModeVerrouSemaines : uint8_t {
    // Value 0, so a zeroed record lets the locked weeks win, the opposite of what the defaults
    // choose.
    cVerrousSemainesPrioritaires,
    // The default: the locks come second to the yearly changes.
    cVerrousSemainesSecondaires,
};
KT_INFOS_ENUMERATION(TypeModeVerrouSemaines, cVerrousSemainesPrioritaires,
                     cVerrousSemainesSecondaires)

enum TypeCachePartiesLiees : uint8_t {
    // The enumerators are members of a set, not exclusive choices: either, both or neither can be
    // present in TypeModeCachePartiesLiees.
    cCacheListePartiesLiees,
    cCacheArbre,
};
KT_INFOS_ENUMERATION(TypeCachePartiesLiees, cCacheListePartiesLiees, cCacheArbre)

// A set type of its own, so that the option shows its name.
struct TypeModeCachePartiesLiees : Ensemble<TypeCachePartiesLiees> {
    using Ensemble::Ensemble;
};
// Describes the derived set by its own name and its element type. The inherited constructors are
// what let the defaults assign a braced list of enumerators directly to this type.
KT_INFOS_ENSEMBLE(TypeModeCachePartiesLiees, TypeCachePartiesLiees)

struct TypeOptionsVarnis_STSSconetCommun {
    // No member initialiser here or in the other records of options, so a local variable declared
    // without braces holds indeterminate switches. Write {} to get false.
    Boolean ExportSTSCommun;
};
// The pattern used for the records below: the struct's name, attributes of the record as a whole,
// then one KT_CHAMP for each member. KT_CHAMP takes the member's own identifier, so a renamed
// member must be renamed here too.
KT_INFOS_RECORD(TypeOptionsVarnis_STSSconetCommun, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(ExportSTSCommun,
                         KT_ATTRIBUT(DeclOption, u"Export STS commun avec SCONET")))

struct TypeOptionsVarnis_exportxmlversent {
    // False by default: the comments of the domains are left out of the export unless this is set.
    Boolean aveccommentairedomaine;
};
KT_INFOS_RECORD(TypeOptionsVarnis_exportxmlversent, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(aveccommentairedomaine,
                         KT_ATTRIBUT(DeclOption,
                                     u"Exporter le commentaire des domaines vers l'ENT")))

struct TypeOptionsVarnis_GestionSemaines {
    // DefautOptionsVarnis sets this explicitly because its zero value is the other policy.
    TypeModeVerrouSemaines ModeVerrou;
    // A prohibition: true forbids pupils in common between sibling courses, and the default false
    // permits them.
    Boolean EmpecherElevesEnCommunCoursFreres;
};
KT_INFOS_RECORD(
    TypeOptionsVarnis_GestionSemaines, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(ModeVerrou,
             KT_ATTRIBUT(DeclOption,
                         u"Politique des modifs annuelles sur les semaines verrouillées")),
    KT_CHAMP(EmpecherElevesEnCommunCoursFreres,
             KT_ATTRIBUT(DeclOption, u"Empêcher les élèves en commun dans les cours frères")))

struct TypeOptionsVarnis_evaluateur {
    // Off by default, as is forcer_mode_automatique below.
    Boolean activer_surdiagnostics;
    Boolean forcer_mode_automatique;
    Boolean optimiser_cousins_peres_homogenes;
    // The three limits for parent courses that have been unanchored work side by side:
    // arrangements (240 by default), combinations explored while seeking an arrangement (300) and
    // child courses (30). Each is a separate number, and nothing here derives one from another or
    // checks that they agree.
    Integer max_agencements_pere_desancres;
    Integer max_combinatoire_pere_desancres;
    Integer max_fils_pere_desancres;
    // A set, not a Boolean, although its name and label read like a switch. Empty means no cache
    // is selected; the defaults select both.
    TypeModeCachePartiesLiees avec_cache_parties_liees;
    // Takes cCliquesParJour by default. It is an enumeration, so a zeroed record selects the
    // enumerator of value 0 instead of having no strategy.
    TypeStrategieCliques strategie_cliques;
    // The name can be read either way; the label settles it: true makes the evaluation ignore
    // useless durations, and the default false keeps them in.
    Boolean duree_inutile;
    // Correction coefficient for a course whose only place falls on one day; 234 by default. It is
    // an integer, so a fractional coefficient cannot be stored.
    Integer coeff_place_unique;
    // The new evaluator has two switches, this one for GSA and the next for the default case. Both
    // start true, and turning one off leaves the other as it is.
    Boolean nouvel_evaluateur_GSA;
    Boolean nouvel_evaluateur_pardefaut;
    // Chooses the unit of the half-board maxima: headcounts when true. It is false by default, and
    // the multiplier below is described as applying only when it is true.
    Boolean new_maxima_dp_en_effectifs;
    // Factor that takes an entered maximum from classes to pupils. The default 1 leaves the number
    // as entered; with 30, an entry of 2 would stand for 60. A zeroed record holds 0 here, not the
    // neutral 1.
    Integer new_maxima_dp_multiplicateur_saisie;
    // A prohibition: true forbids the evaluator's short cuts, while the default false leaves them
    // allowed.
    Boolean court_circuit_interdit;
    // Independent of the next switch: by default violations are not kept with the new evaluator,
    // yet the handler of the old violations is still defined.
    Boolean conserver_violations_avec_nouvel_evaluateur;
    Boolean toujours_definir_gestionnaire_anciennes_violations;
};
// Entries stand in the same order as the members. Keep both lists in step when adding an option,
// since the struct compiles just as well with an entry left out.
KT_INFOS_RECORD(
    TypeOptionsVarnis_evaluateur, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(activer_surdiagnostics,
             KT_ATTRIBUT(DeclOption, u"Active les surdiagnostics de l'évaluateur")),
    KT_CHAMP(forcer_mode_automatique,
             KT_ATTRIBUT(DeclOption, u"Force le mode automatique de l'évaluateur")),
    KT_CHAMP(optimiser_cousins_peres_homogenes,
             KT_ATTRIBUT(DeclOption, u"Optimise les cousins des pères homogènes")),
    KT_CHAMP(max_agencements_pere_desancres,
             KT_ATTRIBUT(DeclOption, u"Limite pour les cours pères désancrés")),
    KT_CHAMP(max_combinatoire_pere_desancres,
             KT_ATTRIBUT(DeclOption, u"Limite combinatoire pour recherche agencement")),
    KT_CHAMP(max_fils_pere_desancres,
             KT_ATTRIBUT(DeclOption, u"Limite du nombre de cours fils des cours pères désancrés")),
    KT_CHAMP(avec_cache_parties_liees,
             KT_ATTRIBUT(DeclOption, u"Active le cache pour les parties liées")),
    KT_CHAMP(strategie_cliques, KT_ATTRIBUT(DeclOption, u"Gestion du pb classes-parties")),
    KT_CHAMP(duree_inutile,
             KT_ATTRIBUT(DeclOption, u"Ignore les durées inutiles dans l'évaluation")),
    KT_CHAMP(coeff_place_unique,
             KT_ATTRIBUT(DeclOption, u"Coefficient rectification place unique sur un jour")),
    KT_CHAMP(nouvel_evaluateur_GSA,
             KT_ATTRIBUT(DeclOption, u"Utilise le nouvel évaluateur pour GSA")),
    KT_CHAMP(nouvel_evaluateur_pardefaut,
             KT_ATTRIBUT(DeclOption, u"Utilise le nouvel évaluateur par défaut")),
    KT_CHAMP(new_maxima_dp_en_effectifs,
             KT_ATTRIBUT(DeclOption, u"Maxima de demi-pension en effectifs")),
    KT_CHAMP(new_maxima_dp_multiplicateur_saisie,
             KT_ATTRIBUT(DeclOption,
                         u"Si maxima DP en effectifs, passe de classes à élèves (débug)")),
    KT_CHAMP(court_circuit_interdit,
             KT_ATTRIBUT(DeclOption, u"Interdit les courts-circuits de l'évaluateur")),
    KT_CHAMP(conserver_violations_avec_nouvel_evaluateur,
             KT_ATTRIBUT(DeclOption, u"Conserve les violations avec le nouvel évaluateur")),
    KT_CHAMP(toujours_definir_gestionnaire_anciennes_violations,
             KT_ATTRIBUT(DeclOption, u"Définit toujours le gestionnaire des anciennes violations")))

struct TypeOptionsVarnis_dev1 {
    // DefautOptionsVarnis touches no member of this record, so these development switches are all
    // off until someone sets them.
    Boolean guiplus;
    Boolean trace;
    Boolean tmp;
    Boolean numeros_cours_blocs_impression;
    // True keeps the meetings accessible at all times, so it replaces a condition instead of
    // adding information to the display.
    Boolean rencontres_toujours_accessibles;
    Boolean colonnes_liste_cours_debug;
    // A negative switch: true removes a detection, so the overlap analyser reports less, not more.
    // The default false keeps compulsory groups detected.
    Boolean analyseur_superposition_ne_detecte_plus_collectifs_obligatoires;
    // Lets the optimisation solver run during evaluation; off by default.
    Boolean autorise_resoluteur_optimisation_en_eval;
};
// The long identifiers are described like the short ones; the label is what tells a reader that an
// option removes a behaviour, as for the overlap analyser.
KT_INFOS_RECORD(
    TypeOptionsVarnis_dev1, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(guiplus, KT_ATTRIBUT(DeclOption, u"Interface enrichie pour le développement")),
    KT_CHAMP(trace, KT_ATTRIBUT(DeclOption, u"Traces de développement")),
    KT_CHAMP(tmp, KT_ATTRIBUT(DeclOption, u"Option temporaire de développement")),
    KT_CHAMP(numeros_cours_blocs_impression,
             KT_ATTRIBUT(DeclOption, u"Imprime les numéros des cours et des blocs")),
    KT_CHAMP(rencontres_toujours_accessibles,
             KT_ATTRIBUT(DeclOption, u"Rencontres toujours accessibles")),
    KT_CHAMP(colonnes_liste_cours_debug,
             KT_ATTRIBUT(DeclOption, u"Colonnes de debug dans la liste des cours")),
    KT_CHAMP(
        analyseur_superposition_ne_detecte_plus_collectifs_obligatoires,
        KT_ATTRIBUT(DeclOption,
                    u"L'analyseur de superposition ne détecte plus les collectifs obligatoires")),
    KT_CHAMP(autorise_resoluteur_optimisation_en_eval,
             KT_ATTRIBUT(DeclOption, u"Autorise le résolveur d'optimisation en évaluation")))

struct TypeOptionsVarnis_date_effet {
    // True by default, together with SemainesPasseesAutorisees and AutoriserModifAvantDebutAnnee;
    // the other three members of this record start false.
    Boolean AvecOubli;
    // This bar shows the date of action and the next one the date of display. They are separate
    // switches, so either bar can appear without the other.
    Boolean AfficherBarreDateAction;
    Boolean AfficherBarreDateAff;
    // Concerns past weeks and is on by default. Bases of past years have their own switch below,
    // which is off, so permitting one does not permit the other.
    Boolean SemainesPasseesAutorisees;
    Boolean AutoriserDansBasesAnneesPassees;
    // On by default, so changes dated before the first day of the year are accepted without
    // editing the options.
    Boolean AutoriserModifAvantDebutAnnee;
};
KT_INFOS_RECORD(
    TypeOptionsVarnis_date_effet, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(AvecOubli, KT_ATTRIBUT(DeclOption, u"Dates d'effet avec oubli")),
    KT_CHAMP(AfficherBarreDateAction,
             KT_ATTRIBUT(DeclOption, u"Affiche la barre de date d'action")),
    KT_CHAMP(AfficherBarreDateAff,
             KT_ATTRIBUT(DeclOption, u"Affiche la barre de date d'affichage")),
    KT_CHAMP(SemainesPasseesAutorisees, KT_ATTRIBUT(DeclOption, u"Autorise les semaines passées")),
    KT_CHAMP(AutoriserDansBasesAnneesPassees,
             KT_ATTRIBUT(DeclOption,
                         u"Autorise les dates d'effet dans les bases des années passées")),
    KT_CHAMP(AutoriserModifAvantDebutAnnee,
             KT_ATTRIBUT(DeclOption, u"Autorise les modifications avant le début de l'année")))

struct TypeOptionsVarnis_defauts_personnalises {
    // True removes the welcome screen for new bases. Like enlever_message_base_annee_ecoulee
    // below, it is worded as a removal, so false means the screen is shown.
    Boolean enlever_ecran_accueil_nouvelles_bases;
    // True makes the first week number 1; false, the default, leaves the usual numbering.
    Boolean semaines_numerotees_depuis_1;
    // True drops the confirmation on closing complex courses; the default false keeps it.
    Boolean fermer_cours_complexes_sans_confirmation;
    Boolean enlever_message_base_annee_ecoulee;
    Boolean une_grille_par_defaut;
};
// None of these options is assigned in DefautOptionsVarnis, so each of them starts false despite
// the record's name.
KT_INFOS_RECORD(
    TypeOptionsVarnis_defauts_personnalises, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(enlever_ecran_accueil_nouvelles_bases,
             KT_ATTRIBUT(DeclOption, u"Enlève l'écran d'accueil des nouvelles bases")),
    KT_CHAMP(semaines_numerotees_depuis_1,
             KT_ATTRIBUT(DeclOption, u"Numérote les semaines depuis 1")),
    KT_CHAMP(fermer_cours_complexes_sans_confirmation,
             KT_ATTRIBUT(DeclOption, u"Ferme les cours complexes sans confirmation")),
    KT_CHAMP(enlever_message_base_annee_ecoulee,
             KT_ATTRIBUT(DeclOption, u"Enlève le message des bases d'une année écoulée")),
    KT_CHAMP(une_grille_par_defaut, KT_ATTRIBUT(DeclOption, u"Une seule grille par défaut")))

struct TypeOptionsVarnis_CoursComplexes {
    // On by default: the generation of groups is simulated as soon as the form opens, without
    // waiting for a later action.
    Boolean SimulerGenererGroupesDesOuvertureFiche;
    // A threshold that is exceeded, not reached. With the default 2, a partition needing two new
    // parts can be reused and one needing three cannot; with 0, only a partition that needs no new
    // part qualifies.
    Integer LimiteNbPartiesCompletantPartition;
    Boolean RestreindreModeStdPermutable;
    Boolean AdapterUtilisationMatieresGeneriques;
    // This and the next switch are the two of this record that start false.
    Boolean colorisation_speciale_pere_heterogenes;
    // A restriction: true stops partial parent courses from being split. The identifier is spelled
    // this way in the description and must match it exactly.
    Boolean peres_non_frationnables_si_partiels;
    Boolean afficher_multi_nondesignes;
};
KT_INFOS_RECORD(
    TypeOptionsVarnis_CoursComplexes, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(SimulerGenererGroupesDesOuvertureFiche,
             KT_ATTRIBUT(DeclOption,
                         u"Simule la génération des groupes dès l'ouverture de la fiche")),
    KT_CHAMP(LimiteNbPartiesCompletantPartition,
             KT_ATTRIBUT(
                 DeclOption,
                 u"Ne pas réutiliser une partition s'il faut y créer plus de N nouvelles parties")),
    KT_CHAMP(RestreindreModeStdPermutable,
             KT_ATTRIBUT(DeclOption, u"Restreint le mode standard permutable")),
    KT_CHAMP(AdapterUtilisationMatieresGeneriques,
             KT_ATTRIBUT(DeclOption, u"Adapte l'utilisation des matières génériques")),
    KT_CHAMP(colorisation_speciale_pere_heterogenes,
             KT_ATTRIBUT(DeclOption, u"Colorisation spéciale des pères hétérogènes")),
    KT_CHAMP(peres_non_frationnables_si_partiels,
             KT_ATTRIBUT(DeclOption, u"Pères non fractionnables s'ils sont partiels")),
    KT_CHAMP(afficher_multi_nondesignes,
             KT_ATTRIBUT(DeclOption, u"Affiche les multiples non désignés")))

struct TypeOptionsVarnis_NetSynchro {
    // Base address for both import and export. The default contains a %s to be substituted, so an
    // edited value should keep it if the host still varies.
    String URL;
    // The part shared by import and export, as opposed to CheminExport and CheminImport, which
    // each serve one direction. The default paths start with a slash and the default URL does not
    // end with one, so joining them gives single slashes.
    String CheminSupp;
    String CheminExport;
    String CheminImport;
    // Used to ask for the state of a task. Its default ends with a slash, unlike the other paths,
    // which leaves room for something to follow it.
    String CheminTache;
    Boolean AvecCompression;
    // True makes the validity date of the certificate be ignored; the default false leaves it
    // taken into account.
    Boolean IgnoreDateCertificat;
    Boolean SupportAuthentificationOAuth2;
    // Chooses the OAuth2 test server. It is separate from SupportAuthentificationOAuth2, which is
    // on by default while this one is off.
    Boolean ServeurTestOAuth2;
    Boolean ExportVieEtablissement;
    // Decides whether UrlTestVieEtab is used. The address has a default but this switch is false,
    // so turning it on is enough to select the test address.
    Boolean UrlTestVieEtabActive;
    String UrlTestVieEtab;
    // Sends the export to a file. It is off by default, whereas ExportVieEtablissement, which
    // enables the export, is on.
    Boolean ExportVersFichierVieEtab;
};
KT_INFOS_RECORD(
    TypeOptionsVarnis_NetSynchro, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(URL, KT_ATTRIBUT(DeclOption, u"URL d'import ou d'export NetSynchro")),
    KT_CHAMP(CheminSupp,
             KT_ATTRIBUT(DeclOption, u"Chemin supplémentaire du flux commun import et export")),
    KT_CHAMP(CheminExport, KT_ATTRIBUT(DeclOption, u"Chemin supplémentaire spécifique à l'export")),
    KT_CHAMP(CheminImport, KT_ATTRIBUT(DeclOption, u"Chemin supplémentaire spécifique à l'import")),
    KT_CHAMP(
        CheminTache,
        KT_ATTRIBUT(DeclOption,
                    u"Chemin supplémentaire spécifique à l'interrogation de l'etat d'une tâche")),
    KT_CHAMP(AvecCompression, KT_ATTRIBUT(DeclOption, u"Compresse les flux NetSynchro")),
    KT_CHAMP(IgnoreDateCertificat,
             KT_ATTRIBUT(DeclOption, u"Ignore la date de validité du certificat")),
    KT_CHAMP(SupportAuthentificationOAuth2,
             KT_ATTRIBUT(DeclOption, u"Support de l'authentification OAuth2")),
    KT_CHAMP(ServeurTestOAuth2, KT_ATTRIBUT(DeclOption, u"Utilise le serveur OAuth2 de test")),
    KT_CHAMP(ExportVieEtablissement, KT_ATTRIBUT(DeclOption, u"Active l'export Vie Etablissement")),
    KT_CHAMP(UrlTestVieEtabActive,
             KT_ATTRIBUT(DeclOption,
                         u"Utiliser l'url de test de demande d'export Vie Etablissement")),
    KT_CHAMP(UrlTestVieEtab,
             KT_ATTRIBUT(DeclOption, u"url de test de demande d'export Vie Etablissement")),
    KT_CHAMP(ExportVersFichierVieEtab,
             KT_ATTRIBUT(DeclOption, u"Exporte Vie Etablissement vers un fichier")))

struct TypeOptionsVarnis_MiseEnServiceBase {
    // The two switches differ by the kind of client only; the server is a VELLARY one in both.
    // Both start false.
    Boolean DepuisClientORMELSurServeurVY;
    Boolean DepuisClientVYSurServeurVY;
};
KT_INFOS_RECORD(
    TypeOptionsVarnis_MiseEnServiceBase, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(
        DepuisClientORMELSurServeurVY,
        KT_ATTRIBUT(DeclOption,
                    u"Mise en service de la base depuis un client ORMEL sur un serveur VELLARY")),
    KT_CHAMP(
        DepuisClientVYSurServeurVY,
        KT_ATTRIBUT(DeclOption,
                    u"Mise en service de la base depuis un client VELLARY sur un serveur VELLARY")))

struct TypeOptionsVarnis_affichageT {
    // The only display of this record that is on by default. It shows the occupation of resources
    // that can be freed, whereas Occupations.AvecCalculPlaceLiberable governs the calculation;
    // nothing here ties the two, and the defaults set both.
    Boolean AvecAffichageOccRessourceLiberable;
    Boolean place_coursT;
    // Shows the value of the place, where place_coursT shows the place itself. They can be set
    // separately.
    Boolean valeur_place_coursT;
    Boolean violations_coursT;
    Boolean urgence_coursT;
};
KT_INFOS_RECORD(
    TypeOptionsVarnis_affichageT, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(AvecAffichageOccRessourceLiberable,
             KT_ATTRIBUT(DeclOption, u"Affiche l'occupation des ressources libérables")),
    KT_CHAMP(place_coursT, KT_ATTRIBUT(DeclOption, u"Affiche la place des cours")),
    KT_CHAMP(valeur_place_coursT,
             KT_ATTRIBUT(DeclOption, u"Affiche la valeur de la place des cours")),
    KT_CHAMP(violations_coursT, KT_ATTRIBUT(DeclOption, u"Affiche les violations des cours")),
    KT_CHAMP(urgence_coursT, KT_ATTRIBUT(DeclOption, u"Affiche l'urgence des cours")))

struct TypeOptionsVarnis_Grilles {
    // Neither option of this record is set by the defaults, so tabs start opaque and borders do
    // not uncouple the timetable hours.
    Boolean OngletsTransparents;
    Boolean FrontieresDecouplentHoraires;
};
KT_INFOS_RECORD(TypeOptionsVarnis_Grilles, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(OngletsTransparents,
                         KT_ATTRIBUT(DeclOption, u"Onglets transparents dans les grilles")),
                KT_CHAMP(FrontieresDecouplentHoraires,
                         KT_ATTRIBUT(DeclOption, u"Les frontières découplent les horaires")))

struct TypeOptionsVarnis_Occupations {
    // Governs a calculation, not a display: see AvecAffichageOccRessourceLiberable in the
    // affichageT record for the latter.
    Boolean AvecCalculPlaceLiberable;
};
KT_INFOS_RECORD(TypeOptionsVarnis_Occupations, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(AvecCalculPlaceLiberable,
                         KT_ATTRIBUT(DeclOption, u"Calcule la place libérable des occupations")))

struct TypeOptionsVarnis_ParamHoraires {
    // Both members of this record are true by default, so a zeroed record behaves differently from
    // the defaults on both counts.
    Boolean GrilleSansHoraire;
    Boolean DemiPensionIndependante;
};
KT_INFOS_RECORD(TypeOptionsVarnis_ParamHoraires, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(GrilleSansHoraire, KT_ATTRIBUT(DeclOption, u"Grille sans horaire")),
                KT_CHAMP(DemiPensionIndependante,
                         KT_ATTRIBUT(DeclOption, u"Demi-pension indépendante des horaires")))

struct TypeOptionsVarnis_MediaCentre {
    // Worded as a deactivation: true hides the media centre, and false, the default, shows it.
    Boolean desactiverAffichage;
    Boolean donneesDebug;
};
KT_INFOS_RECORD(TypeOptionsVarnis_MediaCentre, KT_AUCUN_ATTRIBUT,
                KT_CHAMP(desactiverAffichage,
                         KT_ATTRIBUT(DeclOption, u"Désactive l'affichage du médiacentre")),
                KT_CHAMP(donneesDebug, KT_ATTRIBUT(DeclOption, u"Données de debug du médiacentre")))

struct TypeOptionsVarnis {
    // The general debug switch, which opens menus and detailed information. The dev1 record has
    // its own switches, and setting this one does not change them.
    Boolean debug;
    // True takes out of the absence count the half-days a pupil spends on a placement. With five
    // half-days of absence, two of them on placement, three would be counted instead of five.
    Boolean EnleveDJOuLEleveEstEnStageDansLeDecompteDesAbsences;
    TypeOptionsVarnis_STSSconetCommun STSSconetCommun;
    Boolean PasDAbsencesSurSemainesFeriees;
    // An enumeration among Booleans. By default it is TAV_ActifEnVerificationManuelle, while
    // clearing it gives the value that runs on every check of the base.
    TypeActivationVerificateur VerificateurSuperpositionCours;
    TypeOptionsVarnis_exportxmlversent exportxmlversent;
    TypeOptionsVarnis_GestionSemaines GestionSemaines;
    TypeOptionsVarnis_evaluateur evaluateur;
    TypeOptionsVarnis_dev1 dev1;
    TypeOptionsVarnis_date_effet date_effet;
    TypeOptionsVarnis_defauts_personnalises defauts_personnalises;
    Boolean remplacement_service_prev;
    TypeOptionsVarnis_CoursComplexes CoursComplexes;
    Boolean NotifDebugImportAffichee;
    Boolean EnregistreTempsImports;
    Boolean ConversionGrilleBaseSource;
    // True by default: a pupil's presence is taken into account when the period of a course of
    // study is calculated.
    Boolean CalculPeriodeParcoursAvecPresenceEleve;
    TypeOptionsVarnis_NetSynchro NetSynchro;
    // Reversed sense: true turns off the encryption of the quizzes, so the default false leaves it
    // on.
    Boolean InhiberChiffrementQCM;
    Boolean TraceRattachementsCDTsAuto;
    Boolean ForcerImportAUTOORMEL;
    // Sends the trace to a log file and starts true, unlike TraceRattachementsCDTsAuto above,
    // which asks for one particular trace and starts false.
    Boolean UtiliseTFileLogger;
    // A number of seconds, 200 by default. No range is enforced here, and a zeroed record holds 0,
    // which means no delay at all.
    Integer LatenceImportAutomatique;
    Boolean UtiliseFonctionDev2DomaineLien;
    TypeOptionsVarnis_MiseEnServiceBase MiseEnServiceBase;
    Boolean aff_numero_cours;
    Boolean ActiverSynchroPersonnel;
    Boolean ControleConcordanceProfCoFichierPAS;
    Boolean AutoriserCreationNouvelEtablissement;
    Boolean CalculRaisonSansCoursNonAttendu;
    // A percentage of the cell's width, described as running from 0 to 40; the default 25 lies
    // inside that range. The field is a plain Integer, so the bounds are stated in the label only
    // and not enforced by the type.
    Integer PourcentageMargeSupplXPlaceImpossible;
    Boolean AvecMultiMarquesSurGrilleMonoCycleORMEL;
    Boolean ActiverVisualisationBulletinLSU;
    Boolean ActiverAlgoPermanence;
    // Independent of ActiverAlgoPermanence above, which is on by default while these obsolete
    // parameters are off.
    Boolean ActiverParamsObsoletesPermanences;
    TypeOptionsVarnis_affichageT affichageT;
    TypeOptionsVarnis_Grilles Grilles;
    TypeOptionsVarnis_Occupations Occupations;
    // True exports the pupils' information in clear text. The defaults leave it false.
    Boolean ExportInfoEleveEnClaire;
    Boolean GrilleAccueilEditable;
    Boolean GestionEleveCoursParPartie;
    // One address for each of the two hosting services: this one for VELLARY, the next for ORMEL.
    // Changing one does not redirect the other.
    String AdresseServiceWebInfosHebergement;
    String AdresseServiceWebInfosHebergementOrmel;
    Boolean AvecGestionHNOTSurPrimaire;
    Boolean ActiverGenerationRecuperationFichierSondage;
    Boolean RemplacePrecisionsCiblesImport;
    Boolean ActiverTransfertDonneesElevesFormatVellary;
    Boolean DecalerRencontres;
    Boolean ActiverCollecteDepuisDocCasier;
    Boolean ExportsDCPEnseignants;
    Boolean ActiverRemplacementMatiere;
    Boolean ActiveCreationPedagogiqueDepuisPartagee;
    Boolean ActiverGestionRDV;
    TypeOptionsVarnis_ParamHoraires ParamHoraires;
    // Empty until an address is entered: DefautOptionsVarnis gives it no value, unlike the two
    // hosting addresses.
    String UrlApiDavire;
    // A time in seconds for tracing slow server replies; 0 by default, since DefautOptionsVarnis
    // does not set it.
    Integer TempsActivationTraceLenteurReponseServeur;
    TypeOptionsVarnis_MediaCentre MediaCentre;
    // True by default, like RemplacePrecisionsCiblesImport and ActiverGestionRDV above: it
    // restricts pupils of an excluded part to the GAEV alone.
    Boolean LimiterElevePartieExclueAuxSeulesGAEV;
    // True brings back the older displays for supervised periods; false by default.
    Boolean anciens_affichages_permanences;
    Boolean TracePageAccueil;
};
// The only description with an attribute on the record itself, the name given to the whole set of
// options. Members that are records have no label here because their own descriptions label what
// they contain; simple members carry theirs directly. The long labels of the two hosting addresses
// are adjacent literals joined into one string, so the space that ends the first half must stay.
KT_INFOS_RECORD(
    TypeOptionsVarnis, KT_ATTRIBUTS(KT_ATTRIBUT(DeclNomOptions, u"Options VARNIS")),
    KT_CHAMP(debug, KT_ATTRIBUT(DeclOption,
                                u"active le mode de debug (accès aux menus + infos détaillées)")),
    KT_CHAMP(
        EnleveDJOuLEleveEstEnStageDansLeDecompteDesAbsences,
        KT_ATTRIBUT(DeclOption,
                    u"Enlève du décompte des absences les demi-journées où l'élève est en stage")),
    KT_CHAMP(STSSconetCommun),
    KT_CHAMP(PasDAbsencesSurSemainesFeriees,
             KT_ATTRIBUT(DeclOption, u"Pas d'absences sur les semaines fériées")),
    KT_CHAMP(VerificateurSuperpositionCours,
             KT_ATTRIBUT(DeclOption, u"Vérification de la suprposition des cours")),
    KT_CHAMP(exportxmlversent), KT_CHAMP(GestionSemaines), KT_CHAMP(evaluateur), KT_CHAMP(dev1),
    KT_CHAMP(date_effet), KT_CHAMP(defauts_personnalises),
    KT_CHAMP(remplacement_service_prev,
             KT_ATTRIBUT(DeclOption, u"Remplacement dans le service prévisionnel")),
    KT_CHAMP(CoursComplexes),
    KT_CHAMP(NotifDebugImportAffichee,
             KT_ATTRIBUT(DeclOption, u"Affiche les notifications de debug de l'import")),
    KT_CHAMP(EnregistreTempsImports, KT_ATTRIBUT(DeclOption, u"Enregistre les temps des imports")),
    KT_CHAMP(ConversionGrilleBaseSource,
             KT_ATTRIBUT(DeclOption, u"Convertit la grille de la base source")),
    KT_CHAMP(CalculPeriodeParcoursAvecPresenceEleve,
             KT_ATTRIBUT(DeclOption,
                         u"Calcule la période des parcours avec la présence de l'élève")),
    KT_CHAMP(NetSynchro),
    KT_CHAMP(InhiberChiffrementQCM, KT_ATTRIBUT(DeclOption, u"Inhibe le chiffrement des QCM")),
    KT_CHAMP(TraceRattachementsCDTsAuto,
             KT_ATTRIBUT(DeclOption,
                         u"Trace les rattachements automatiques des cahiers de textes")),
    KT_CHAMP(ForcerImportAUTOORMEL, KT_ATTRIBUT(DeclOption, u"Force l'import automatique ORMEL")),
    KT_CHAMP(UtiliseTFileLogger, KT_ATTRIBUT(DeclOption, u"Trace dans un fichier journal")),
    KT_CHAMP(LatenceImportAutomatique,
             KT_ATTRIBUT(DeclOption, u"Latence import automatique ORMEL (en secondes)")),
    KT_CHAMP(UtiliseFonctionDev2DomaineLien,
             KT_ATTRIBUT(DeclOption,
                         u"Utilise la seconde fonction de développement des liens de domaine")),
    KT_CHAMP(MiseEnServiceBase),
    KT_CHAMP(aff_numero_cours, KT_ATTRIBUT(DeclOption, u"Affiche le numéro des cours")),
    KT_CHAMP(ActiverSynchroPersonnel,
             KT_ATTRIBUT(DeclOption, u"Active la synchronisation des personnels")),
    KT_CHAMP(ControleConcordanceProfCoFichierPAS,
             KT_ATTRIBUT(DeclOption,
                         u"Contrôle la concordance des professeurs avec le fichier PAS")),
    KT_CHAMP(AutoriserCreationNouvelEtablissement,
             KT_ATTRIBUT(DeclOption, u"Autorise la création d'un nouvel établissement")),
    KT_CHAMP(CalculRaisonSansCoursNonAttendu,
             KT_ATTRIBUT(DeclOption, u"Calcule la raison des absences de cours non attendues")),
    KT_CHAMP(
        PourcentageMargeSupplXPlaceImpossible,
        KT_ATTRIBUT(
            DeclOption,
            u"Marge cx supplémentaire grille place impossible en pourcentage cellule 0 à 40%")),
    KT_CHAMP(AvecMultiMarquesSurGrilleMonoCycleORMEL,
             KT_ATTRIBUT(DeclOption, u"Plusieurs marques sur une grille monocycle ORMEL")),
    KT_CHAMP(ActiverVisualisationBulletinLSU,
             KT_ATTRIBUT(DeclOption, u"Active la visualisation du bulletin LSU")),
    KT_CHAMP(ActiverAlgoPermanence,
             KT_ATTRIBUT(DeclOption, u"Active l'algorithme des permanences")),
    KT_CHAMP(ActiverParamsObsoletesPermanences,
             KT_ATTRIBUT(DeclOption, u"Active les paramètres obsolètes des permanences")),
    KT_CHAMP(affichageT), KT_CHAMP(Grilles), KT_CHAMP(Occupations),
    KT_CHAMP(ExportInfoEleveEnClaire,
             KT_ATTRIBUT(DeclOption, u"Exporte les informations des élèves en clair")),
    KT_CHAMP(GrilleAccueilEditable, KT_ATTRIBUT(DeclOption, u"Grille de l'accueil modifiable")),
    KT_CHAMP(GestionEleveCoursParPartie,
             KT_ATTRIBUT(DeclOption, u"Gère les élèves des cours par partie")),
    KT_CHAMP(AdresseServiceWebInfosHebergement,
             KT_ATTRIBUT(DeclOption,
                         u"Adresse du service web permettant d'obtenir les informations pour "
                         u"l'hébergement VELLARY (n° d'hébergement, n° de dernière facture, ...)")),
    KT_CHAMP(AdresseServiceWebInfosHebergementOrmel,
             KT_ATTRIBUT(DeclOption,
                         u"Adresse du service web permettant d'obtenir les informations pour "
                         u"l'hébergement ORMEL (n° d'hébergement, n° de dernière facture, ...)")),
    KT_CHAMP(AvecGestionHNOTSurPrimaire,
             KT_ATTRIBUT(DeclOption, u"Gestion des HNOT dans le primaire")),
    KT_CHAMP(ActiverGenerationRecuperationFichierSondage,
             KT_ATTRIBUT(DeclOption,
                         u"Active la génération et la récupération du fichier de sondage")),
    KT_CHAMP(RemplacePrecisionsCiblesImport,
             KT_ATTRIBUT(DeclOption, u"Remplace les précisions des cibles à l'import")),
    KT_CHAMP(ActiverTransfertDonneesElevesFormatVellary,
             KT_ATTRIBUT(DeclOption,
                         u"Active le transfert des données des élèves au format VELLARY")),
    KT_CHAMP(DecalerRencontres, KT_ATTRIBUT(DeclOption, u"Décale les rencontres")),
    KT_CHAMP(ActiverCollecteDepuisDocCasier,
             KT_ATTRIBUT(DeclOption, u"Active la collecte depuis les documents du casier")),
    KT_CHAMP(ExportsDCPEnseignants,
             KT_ATTRIBUT(DeclOption, u"Active les exports DCP des enseignants")),
    KT_CHAMP(ActiverRemplacementMatiere,
             KT_ATTRIBUT(DeclOption, u"Active le remplacement de matière")),
    KT_CHAMP(ActiveCreationPedagogiqueDepuisPartagee,
             KT_ATTRIBUT(DeclOption,
                         u"Active la création pédagogique depuis une ressource partagée")),
    KT_CHAMP(ActiverGestionRDV, KT_ATTRIBUT(DeclOption, u"Active la gestion des rendez-vous")),
    KT_CHAMP(ParamHoraires), KT_CHAMP(UrlApiDavire, KT_ATTRIBUT(DeclOption, u"Url api Davire")),
    KT_CHAMP(TempsActivationTraceLenteurReponseServeur,
             KT_ATTRIBUT(DeclOption,
                         u"Temps d'activation de la trace du temps de réponse du serveur (en s)")),
    KT_CHAMP(MediaCentre),
    KT_CHAMP(LimiterElevePartieExclueAuxSeulesGAEV,
             KT_ATTRIBUT(DeclOption, u"Limite les élèves de partie exclue aux seuls GAEV")),
    KT_CHAMP(anciens_affichages_permanences,
             KT_ATTRIBUT(DeclOption, u"Anciens affichages des permanences")),
    KT_CHAMP(TracePageAccueil, KT_ATTRIBUT(DeclOption, u"Trace la page d'accueil")))

// The live values of the console's process.
extern TypeOptionsVarnis OptionsVarnisCourantes;
// The defaults, built on first use.
const TypeOptionsVarnis& DefautOptionsVarnis();

namespace OptionsVarnis {

// Copies the defaults into the live values.
void Initialiser();
// Empties the live values, releasing their strings.
void Finaliser();

} // namespace OptionsVarnis
