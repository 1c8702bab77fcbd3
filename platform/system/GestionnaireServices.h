#pragma once
// The service control manager of this platform: a small store of services below the machine
// root, with the operations the system calls (install, remove, state, start, stop).
//
// A service is a file <machine root>/services/<name>.service (its name's letters folded to
// lower case, as service names are compared without case), written atomically, 0640, in
// the machine-wide folder of the suite's group (platform/system/ObjetsNommes.h). Starting a
// service spawns its executable with its arguments (no shell), from the executable's folder,
// with the starter's environment, its standard streams on /dev/null; the process and its
// start time (which tells it from a later process given the same number) go to
// <name>.etat. The service is running while that very process lives and runs the service's
// executable (the state file lies in the shared folder: a process it names that runs another
// program is not the service, and is never sent a stop); stopping it sends SIGTERM, then
// SIGKILL when it has not ended within the delay.
//
// Only an executable that no account but root can change may become a service: a regular
// file owned by root, with no write bit for group or others, in folders that are all owned
// by root and writable by root alone, lying below the installation prefix, the path given
// in its canonical form (no link, no "." or ".."). The check is made at installation and
// again at each start, since the store's folder is shared with the suite's group; for the
// same reason a service starts only from a file that root or the starting account wrote
// (and nobody else may change), and a state file of another account names no process.
//
// What this stand-in does not do: there is no manager process, so a service is a child of
// the process that starts it (it outlives it, and is watched by nobody: a service that
// ends is simply no longer running); the account named at installation is kept but the
// service runs under the account of the process that starts it; no dependency is started
// first; no start type (automatic start at boot) and no recovery action.

#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <vector>

namespace plateforme {

// The states, with the platform's values.
constexpr uint32_t SERVICE_STOPPED = 1;
constexpr uint32_t SERVICE_RUNNING = 4;

// The errors of the service control manager, with the platform's values and texts.
constexpr uint32_t ERROR_SERVICE_ALREADY_RUNNING = 1056;
constexpr uint32_t ERROR_SERVICE_DOES_NOT_EXIST = 1060;
constexpr uint32_t ERROR_SERVICE_NOT_ACTIVE = 1062;
constexpr uint32_t ERROR_SERVICE_EXISTS = 1073;

struct TDefinitionService {
    // 1 to 240 characters (its files' names within a file name's 255 bytes): letters, digits,
    // "_", "-", "." (not first).
    String Nom;
    String Libelle;
    String Description;
    // Absolute and canonical; refused when empty.
    String CheminExecutable;
    std::vector<String> Arguments;
    // Kept, not used (see above).
    String Compte;
    std::vector<String> Dependances;
};

// The folder below which every service executable lies: the first line of the machine
// setting <machine root>/parametres/PrefixeInstallation (platform/system/SecretsMachine.h:
// readable by its owner and the suite's group, writable by its owner alone, owned by root or
// this account), an absolute path; "/opt/vellary" without a usable setting, the reason noted
// once in the event journal. Without final delimiter.
String PrefixeInstallation();

// Whether the executable may be a service's (see above); when not, ARaison says in French
// why, naming the file or the folder.
bool ExecutableDeServiceAdmis(const String& AChemin, String& ARaison);

// Each operation gives a Win32 code, with a detailed text (MessageDerniereErreur) where it
// says more than the code's.
// ERROR_SERVICE_EXISTS when a service has the name; ERROR_INVALID_NAME for a name outside
// the rule; ERROR_INVALID_PARAMETER for an empty executable path or a text holding control
// characters (a line end would change the file); ERROR_ACCESS_DENIED for an executable
// refused (the text says why) or a store this process may not write.
uint32_t InstallerService(const TDefinitionService& ADefinition);
// A running service is stopped first. ERROR_SERVICE_DOES_NOT_EXIST when none has the name.
uint32_t SupprimerService(const String& ANom);
// False when no service has the name or its file cannot be read.
bool LireService(const String& ANom, TDefinitionService& ADefinition);
// 0 when no service has the name (or its file cannot be read), else SERVICE_RUNNING or
// SERVICE_STOPPED.
uint32_t EtatService(const String& ANom);
// The process of the running service, 0 when it is not running.
uint32_t ProcessusService(const String& ANom);
// ERROR_SERVICE_ALREADY_RUNNING, ERROR_SERVICE_DOES_NOT_EXIST, ERROR_ACCESS_DENIED (the
// service's file of another account, or its executable refused now; the text says which),
// or the code of the spawn (ERROR_FILE_NOT_FOUND...).
uint32_t DemarrerService(const String& ANom);
// Waits at most ADelai ms after SIGTERM. ERROR_SERVICE_NOT_ACTIVE when it is not running.
uint32_t ArreterService(const String& ANom, uint32_t ADelai);

} // namespace plateforme
