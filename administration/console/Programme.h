#pragma once
// The program's entry and its command-line dispatch: the main routine reads the command line
// and creates exactly one application object, of one of the five modes, and the entry point
// initialises the units, runs that object's phases and ends the process with its exit code.

#include <cstdint>

class TApplicationKorva;

enum TypeModeProgramme : uint8_t {
    mpConfigAdminWindows,
    mpMiseAJour,
    mpFermetureApplicationsSoeurs,
    mpInstallation,
    mpConsole,
};

// The ports a remote server entry may not use, in this order.
inline constexpr uint16_t kPortsInterdits[] = {49300, 49400, 49500, 49600};

namespace Programme {

// The first test that matches the command line decides: word 1 "CONFIG_ADMIN_WINDOWS"
// (exact), the switch "maj" before any "--", word 1 "FERMETUREAPPSOEURS" (exact), word 1
// "install" or "uninstall" (any case); the console otherwise.
TypeModeProgramme ModeDeLaLigneDeCommande();

// The application object of the command line's mode, owned by the caller.
TApplicationKorva* ProgrammePrincipal();

// Initialises the units, sets the component-services holder, runs the main routine's object
// (the windowed modes over the class library's application) and finalises the units; the
// process's exit code. An exception that escapes is reported on the standard output and
// ends with a non-zero code. The switch "-offscreen" chooses Qt's offscreen platform; a
// windowed mode that has no display to open writes what to do on the error output and ends
// with the code of a failed start.
int32_t PointDEntree();

} // namespace Programme
