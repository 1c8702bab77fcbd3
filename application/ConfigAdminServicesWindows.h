#pragma once
// The Windows-services administration: installing a server's service from its description,
// starting and stopping a service by name, each step told under the title "Gestion des
// services Windows". The services are those of platform/system/GestionnaireServices.h,
// which says what may become one and how they run.
//
// The operations are an administrator's (EstMembreGroupeAdministrateurs: root, or a member
// of the group named by KT_GROUPE_ADMINISTRATEURS, "sudo" by default). The elevated relaunch
// ("runas" with "CONFIG_ADMIN_WINDOWS" and the quoted parameters) has no counterpart: this
// platform has no elevation prompt to hand over to, so another user is refused with a text
// that says how to run the console, and nothing is done.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/system/GestionnaireServices.h"

#include <functional>
#include <vector>

class TParametresServicesNTMultiServeurInfosXFCG;

extern const TChaineRessource RS_TitreGestionServicesWindows; // "Gestion des services Windows"
extern const TChaineRessource RS_CheminExecutableServiceNonRenseigne;

namespace ConfigAdminServicesWindows {

// How an operation shows its progress: the title, then the text of the step.
using TSuiviGestionServices = std::function<void(const String& ATitre, const String& AEtape)>;

// The description of a server's service from its service parameters (name, label with its
// suffix, description, dependencies, account), its executable and the words it is started
// with.
plateforme::TDefinitionService
DefinitionService(const TParametresServicesNTMultiServeurInfosXFCG& AParametres,
                  const String& ACheminExecutable, const std::vector<String>& AArguments);

// Each raises Exception with a French text on failure: an install without executable path
// "Chemin de l'exécutable du service Windows non renseigné"; a user who is no administrator
// the operation and how to run the console; otherwise the operation, the service's name and
// the system's reason (an executable refused says why).
void InstallerService(const plateforme::TDefinitionService& ADefinition,
                      const TSuiviGestionServices& ASuivi = {});
void DemarrerService(const String& ANom, const TSuiviGestionServices& ASuivi = {});
// Waits for the end of the service at most ADelai ms, then ends it.
void ArreterService(const String& ANom, const TSuiviGestionServices& ASuivi = {},
                    uint32_t ADelai = 30000);
void SupprimerService(const String& ANom, const TSuiviGestionServices& ASuivi = {});

} // namespace ConfigAdminServicesWindows
