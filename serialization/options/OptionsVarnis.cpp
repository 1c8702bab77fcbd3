/*
 * Holds the one live set of options and builds the defaults it starts from. DefautOptionsVarnis
 * fills a constant record once and hands out a reference to it; Initialiser copies that record
 * into OptionsVarnisCourantes, and Finaliser overwrites the live record with an empty one. Because
 * the live set is a copy, editing it leaves the defaults untouched. Before Initialiser runs, and
 * again after Finaliser, the live switches read false and the numbers 0, not the default values.
 */
#include "serialization/options/OptionsVarnis.h"

TypeOptionsVarnis OptionsVarnisCourantes;

const TypeOptionsVarnis& DefautOptionsVarnis() {
    // Built on first use so that no other unit's initialisation sees it half-made. Every
    // field not set here is false, 0, empty or the enumeration's first value.
    static const TypeOptionsVarnis defaut = [] {
        // The braces matter: without them the Boolean, number and enumeration fields left unset
        // below would hold indeterminate values.
        TypeOptionsVarnis d{};
        d.VerificateurSuperpositionCours = TAV_ActifEnVerificationManuelle;
        // Replaces value 0, cVerrousSemainesPrioritaires, which the braces above gave.
        d.GestionSemaines.ModeVerrou = cVerrousSemainesSecondaires;

        d.evaluateur.optimiser_cousins_peres_homogenes = true;
        d.evaluateur.max_agencements_pere_desancres = 240;
        d.evaluateur.max_combinatoire_pere_desancres = 300;
        d.evaluateur.max_fils_pere_desancres = 30;
        // Both members go into the set, so both kinds of cache start enabled; an empty set would
        // select neither.
        d.evaluateur.avec_cache_parties_liees = {cCacheListePartiesLiees, cCacheArbre};
        d.evaluateur.strategie_cliques = cCliquesParJour;
        d.evaluateur.coeff_place_unique = 234;
        d.evaluateur.nouvel_evaluateur_GSA = true;
        d.evaluateur.nouvel_evaluateur_pardefaut = true;
        d.evaluateur.new_maxima_dp_multiplicateur_saisie = 1;
        d.evaluateur.toujours_definir_gestionnaire_anciennes_violations = true;

        d.date_effet.AvecOubli = true;
        d.date_effet.SemainesPasseesAutorisees = true;
        d.date_effet.AutoriserModifAvantDebutAnnee = true;

        d.CoursComplexes.SimulerGenererGroupesDesOuvertureFiche = true;
        // By the option's label, a partition that lacks two parts may still be reused, but one
        // that lacks three may not.
        d.CoursComplexes.LimiteNbPartiesCompletantPartition = 2;
        d.CoursComplexes.RestreindreModeStdPermutable = true;
        d.CoursComplexes.AdapterUtilisationMatieresGeneriques = true;
        d.CoursComplexes.afficher_multi_nondesignes = true;

        d.CalculPeriodeParcoursAvecPresenceEleve = true;

        // A pattern, not a finished address: the %s has to be replaced before use. It ends without
        // a slash because the paths below start with one.
        d.NetSynchro.URL = u"https://%s.netsynchro.test.vellary.example";
        d.NetSynchro.CheminSupp = u"/netsync/api/flux";
        d.NetSynchro.CheminExport = u"/envoi/async";
        d.NetSynchro.CheminImport = u"/recup/async";
        d.NetSynchro.CheminTache = u"/tache/";
        d.NetSynchro.AvecCompression = true;
        d.NetSynchro.SupportAuthentificationOAuth2 = true;
        d.NetSynchro.ExportVieEtablissement = true;
        // Only fills in the address; UrlTestVieEtabActive stays false, so the test address is not
        // selected by default.
        d.NetSynchro.UrlTestVieEtab = u"https://test.vellary.example/vieetablissement/export";

        d.UtiliseTFileLogger = true;
        // In seconds according to the label: 200 is 3 min 20 s.
        d.LatenceImportAutomatique = 200;
        d.ActiverSynchroPersonnel = true;
        d.PourcentageMargeSupplXPlaceImpossible = 25;
        d.AvecMultiMarquesSurGrilleMonoCycleORMEL = true;
        d.ActiverVisualisationBulletinLSU = true;
        d.ActiverAlgoPermanence = true;
        d.affichageT.AvecAffichageOccRessourceLiberable = true;
        d.Occupations.AvecCalculPlaceLiberable = true;
        d.GrilleAccueilEditable = true;
        d.GestionEleveCoursParPartie = true;
        d.AdresseServiceWebInfosHebergement =
            u"https://hebergement.vellary.example/infoshebergement/vellary";
        d.AdresseServiceWebInfosHebergementOrmel =
            u"https://hebergement.vellary.example/infoshebergement/ormel";
        d.RemplacePrecisionsCiblesImport = true;
        d.ActiverTransfertDonneesElevesFormatVellary = true;
        d.ActiverGestionRDV = true;
        d.ParamHoraires.GrilleSansHoraire = true;
        d.ParamHoraires.DemiPensionIndependante = true;
        d.LimiterElevePartieExclueAuxSeulesGAEV = true;
        return d;
    }();
    return defaut;
}

namespace OptionsVarnis {

void Initialiser() {
    // A full copy, strings included, so a second call discards every edit made to the live values
    // since the first.
    OptionsVarnisCourantes = DefautOptionsVarnis();
}

void Finaliser() {
    // Assigns a value-initialised record instead of the defaults: LatenceImportAutomatique, for
    // example, goes from 200 to 0. Initialiser can fill the record again afterwards.
    OptionsVarnisCourantes = {};
}

} // namespace OptionsVarnis
