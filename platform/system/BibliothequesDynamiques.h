#pragma once
// Shared libraries loaded at run time, by absolute path only: never a bare name that the
// loader would search for, so no folder beside the program or current folder is ever used.

#include <string>

namespace plateforme {

using THandleBibliotheque = void*;

// Null when the path is not absolute, names no regular file, or the load fails.
THandleBibliotheque ChargerBibliotheque(const std::string& ACheminAbsolu);
// Null when the library has no such entry point.
void* AdresseProcedure(THandleBibliotheque ABibliotheque, const std::string& ANom);
void LibererBibliotheque(THandleBibliotheque ABibliotheque);
// The absolute path of the loaded file that holds this address; "" when unknown.
std::string FichierContenant(const void* AAdresse);
// The file (as the loader named it) and the load base of the module holding this address;
// false when no loaded module holds it.
bool ModuleContenant(const void* AAdresse, std::string& AFichier, const void*& ABase);
bool FichierRegulierExiste(const std::string& AChemin);

} // namespace plateforme
