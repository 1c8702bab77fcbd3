/*
 * Holds one process-wide set of option values and the defaults it starts from. Initialiser
 * overwrites the live set with the defaults and Finaliser zeroes it, so edits made in between are
 * lost at either call. The local wrapper binds the address of this same object, which is why both
 * functions assign in place.
 */
#include "serialization/options/VelOptionsApplication.h"

// Static storage leaves this all zero until Initialiser runs; read earlier, TestHebergement is
// false although its default is true.
TypeOptionsApplication OptionsApplicationCourantes;

const TypeOptionsApplication& DefautOptionsApplication() {
    // Built on first use; every Boolean not set here is false.
    static const TypeOptionsApplication defaut = [] {
        // The braces zero the nested record too; without them the fields not assigned below would
        // be indeterminate.
        TypeOptionsApplication d{};
        d.TestHebergement = true;
        d.AdmissionPostBac_3emeEtape = true;
        d.AutoriserSaisieAbsenceEleveSurJoursLibres = true;
        d.ActiverOptionPublicationAbsences = true;
        d.RecuperationFichierPASProfSurServeur = true;
        d.ExportCyclades = true;
        d.ExportLSUN = true;
        d.ExportLSUN_ActiverBilanFinCycle = true;
        d.ExportLSUN_ActiverSupportLSU_1D_3_0 = true;
        d.ExportLSUN_ActiverSupportLSU_2D_8_0 = true;
        d.ExportLSL_ActiverSupportLSL_v9_6_1 = true;
        d.ActiverKiosqueRenduTAF = true;
        d.ActiverKiosqueEnvoiNote = true;
        d.GestionEltProgrammeSousService = true;
        d.ActiveCommandeEnvoiIdHebergement = true;
        d.MasquerAdministrationsDesUtilisateursVellaryPrimaire = true;
        d.AfficherSortiePedagogiqueDansListeDesAppelsNonFaits = true;
        d.ActiverExportParcoursup2026 = true;
        d.GestionAccesDroitsCollectivite = true;
        d.ActiverCreationGroupesDsPrimaire = true;
        d.ActiverForum = true;
        // Not a Boolean: left out, it would take the enumerator whose value is zero.
        d.EnvironnementDavire = ED_Production;
        d.ImportCPRO = true;
        d.ActiverMobilite = true;
        d.ImportCPRO_CompetencesLSL = true;
        d.ActiverParcoursDifferencies = true;
        return d;
    }();
    return defaut;
}

namespace VelOptionsApplication {

void Initialiser() {
    OptionsApplicationCourantes = DefautOptionsApplication();
}

void Finaliser() {
    OptionsApplicationCourantes = {};
}

} // namespace VelOptionsApplication
