#pragma once
// The run time's list of loaded modules and their resources. Linux has no resource
// sections: the program module serves the resources registered with FluxRessource (in any
// language) and its "DRC" text; a resource module is a data file, a zip archive whose
// entries are named "TYPE/NAME/LANGID" (LANGID in decimal), loaded whole into memory.

#include "platform/rtl/ChainesRessource.h"

#include <string>
#include <vector>

namespace plateforme {

struct TModuleCharge {
    THandleModule Instance;
    // 0 until first asked for; the module itself when no resource module is attached.
    THandleModule InstanceRessources;
    String NomFichier; // absolute path
};

// The loaded modules from the head: the program first, then the recorded ones.
std::vector<TModuleCharge> ModulesCharges();
// Puts a data module in the list (it then counts as a loaded module); removing it does
// not free it.
void RecenserModule(THandleModule AInstance);
void RetirerModule(THandleModule AInstance);

// The resource instance of a module. The first request calls the resource-module loader
// with the module's file name; a loader giving 0 (or none installed) makes the module its
// own resource instance.
THandleModule InstanceRessources(THandleModule AModule);
void DefinirInstanceRessources(THandleModule AModule, THandleModule AInstance);
using TChargeurModuleRessources = THandleModule (*)(const String& ANomFichier);
TChargeurModuleRessources DefinirChargeurModuleRessources(TChargeurModuleRessources AChargeur);

// The bounds of a module file, checked before any entry is read: the installed module holds
// 2 entries in 259 bytes, and a whole translation of the program's 600 texts would be some
// hundred kB per language; these leave a margin of a hundred times that.
constexpr uint64_t kTailleMaxModuleDonnees = 16ull << 20;   // bytes of the file
constexpr uint32_t kEntreesMaxModuleDonnees = 1024;         // entries of its archive
constexpr uint64_t kContenusMaxModuleDonnees = 64ull << 20; // bytes of its entries, read

// Loads a module file as data; loading the same file again gives the same handle and
// counts one more load. 0 when the path names no readable module file, or one beyond the
// bounds above.
THandleModule ChargerModuleDonnees(const String& AChemin);
// Drops one load; the module goes with its last load.
void LibererModuleDonnees(THandleModule AModule);
String NomFichierModule(THandleModule AModule);

// The bytes of a resource of that name, type and language (names and types compared
// without regard to ASCII case). False when the module has none.
bool LireRessource(THandleModule AModule, std::u16string_view ANom, std::u16string_view AType,
                   uint16_t ALangue, std::string& AOctets);
// Any language's resource of that name and type (the program's registered resources).
bool LireRessource(THandleModule AModule, std::u16string_view ANom, std::u16string_view AType,
                   std::string& AOctets);
// The languages of the resources of that name and type, in the module's order. False when
// the module is unknown or holds no such resource.
bool LanguesRessource(THandleModule AModule, std::u16string_view ANom, std::u16string_view AType,
                      std::vector<uint16_t>& ALangues);

// Writes a module file (build step, tests) through a temporary file renamed into place.
struct TRessourceModule {
    String Type;
    String Nom;
    uint16_t Langue;
    std::string Octets;
};
void EcrireModuleDonnees(const String& AChemin, const std::vector<TRessourceModule>& ARessources);

} // namespace plateforme
