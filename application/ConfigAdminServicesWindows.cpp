#include "application/ConfigAdminServicesWindows.h"

#include "application/ParametresServicesNTMultiServeur.h"
#include "foundation/tracing/EventLogger.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

KT_CHAINE_RESSOURCE(RS_TitreGestionServicesWindows, u"Gestion des services Windows");
KT_CHAINE_RESSOURCE(RS_CheminExecutableServiceNonRenseigne,
                    u"Chemin de l'exécutable du service Windows non renseigné");
KT_CHAINE_RESSOURCE(RS_EtapeInstallationService, u"Installation du service Windows « %s »");
KT_CHAINE_RESSOURCE(RS_EtapeDemarrageService, u"Démarrage du service Windows « %s »");
KT_CHAINE_RESSOURCE(RS_EtapeArretService, u"Arrêt du service Windows « %s »");
KT_CHAINE_RESSOURCE(RS_EtapeSuppressionService, u"Suppression du service Windows « %s »");
KT_CHAINE_RESSOURCE(RS_EchecOperationService, u"%s : échec. %s");
KT_CHAINE_RESSOURCE(RS_DroitsAdministrateurRequis,
                    u"%s : la gestion des services Windows demande les droits d'administrateur. "
                    u"Relancez la console sous root ou sous un compte du groupe « %s ».");

namespace ConfigAdminServicesWindows {

namespace {

// Tells the step, runs it, and raises with the step and the system's reason when it fails.
void Executer(const TChaineRessource& AEtape, const String& ANom,
              const TSuiviGestionServices& ASuivi, const std::function<uint32_t()>& AOperation) {
    const String etape = Format(AEtape, {ANom});
    // Where the platform would relaunch the console elevated, this one has no prompt to
    // hand over to: the user is told how to run it.
    if (!EstMembreGroupeAdministrateurs())
        throw Exception(Format(RS_DroitsAdministrateurRequis,
                               {etape, EventLogger::NomGroupeAdministrateurs()}));
    if (ASuivi) ASuivi(RS_TitreGestionServicesWindows, etape);
    if (AOperation() != plateforme::ERROR_SUCCESS)
        throw Exception(
            Format(RS_EchecOperationService, {etape, plateforme::MessageDerniereErreur()}));
}

} // namespace

plateforme::TDefinitionService
DefinitionService(const TParametresServicesNTMultiServeurInfosXFCG& AParametres,
                  const String& ACheminExecutable, const std::vector<String>& AArguments) {
    plateforme::TDefinitionService d;
    d.Nom = AParametres.NomService();
    d.Libelle = AParametres.LibelleComplet();
    d.Description = AParametres.RessourceDescription;
    d.CheminExecutable = ACheminExecutable;
    d.Arguments = AArguments;
    d.Compte = AParametres.Login.EnClair();
    d.Dependances = AParametres.Dependances;
    return d;
}

void InstallerService(const plateforme::TDefinitionService& ADefinition,
                      const TSuiviGestionServices& ASuivi) {
    if (ADefinition.CheminExecutable.empty())
        throw Exception(RS_CheminExecutableServiceNonRenseigne);
    Executer(RS_EtapeInstallationService, ADefinition.Nom, ASuivi,
             [&] { return plateforme::InstallerService(ADefinition); });
}

void DemarrerService(const String& ANom, const TSuiviGestionServices& ASuivi) {
    Executer(RS_EtapeDemarrageService, ANom, ASuivi,
             [&] { return plateforme::DemarrerService(ANom); });
}

void ArreterService(const String& ANom, const TSuiviGestionServices& ASuivi, uint32_t ADelai) {
    Executer(RS_EtapeArretService, ANom, ASuivi,
             [&] { return plateforme::ArreterService(ANom, ADelai); });
}

void SupprimerService(const String& ANom, const TSuiviGestionServices& ASuivi) {
    Executer(RS_EtapeSuppressionService, ANom, ASuivi,
             [&] { return plateforme::SupprimerService(ANom); });
}

} // namespace ConfigAdminServicesWindows
