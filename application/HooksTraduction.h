#pragma once
// The hooks that route the run time's resource loads through the translation dictionary:
// the resource-module loader, the resource-string loader and the start-up check.

#include "platform/rtl/ChainesRessource.h"

namespace HooksTraduction {

// The run time's resource-module loader: loads the resource module (interface-language
// unit), then gives the resource instance of the loaded module of that file name. Never
// raises: 0 on any failure.
plateforme::THandleModule ChargerModuleRessources(const String& ANomFichier);
// The run time's resource-string loader.
String ChargerChaineRessource(plateforme::THandleModule AModule, uint32_t AId);
// The dictionary's text when it exists, else the module's string table.
String TraduireChaineRessource(uint64_t AModule, uint64_t AId);
// Start-up check: raises "Installation incorrecte : impossible de charger le module de
// ressources." when the dictionary could not be built.
void VerifierDictionnaireCharge();

// Initialises the unit's module, which installs the two loaders and takes the check as its
// start-up step; nothing when it is already initialised (the program's entry does it for
// every mode). Desinstaller finalises it: loaders and check gone, other steps untouched.
void Installer();
void Desinstaller();

} // namespace HooksTraduction
