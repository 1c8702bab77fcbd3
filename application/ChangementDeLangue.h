#pragma once
// The interface languages: the preferred UI languages of the thread and of the process, and
// the per-language resource module named by the ".lng" file beside the program, refreshed
// from an HTTP folder when one is configured, loaded as data and made the resource instance
// of every loaded module.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"

#include <cstdint>
#include <vector>

using TLangues = std::vector<uint16_t>;

extern const TChaineRessource RS_ModuleRessourceIntrouvable; // "Module de ressource introuvable"

// --- preferred UI languages ---

// The languages that lookups follow: the thread's, the process's and the user's, each
// followed by its neutral form.
TLangues GetLanguesPrefereesThread();
// The thread's own list with its neutral forms, without merging.
TLangues GetLanguesInterfaceThread();
// The merged list by language name ("fr-FR").
std::vector<String> GetNomsLanguesPrefereesThread();
// An empty list resets the thread's.
void DefinirLanguesPrefereesThread(const TLangues& ALangues);
void DefinirLanguesPrefereesProcessus(const TLangues& ALangues);

// The platform's multi-string form: four upper-case hexadecimal digits and a NUL per
// language, one more NUL at the end. ANombre entries are read; entries of neutral form 0
// are dropped from the end.
TLangues LanguesDepuisMultiChaine(std::u16string_view AMultiChaine, size_t ANombre);
String MultiChaineDepuisLangues(const TLangues& ALangues);

// --- languages offered to the user ---

struct TypeDefinitionLangue {
    uint16_t IdLangue = 0;
    uint16_t IdLangueNeutre = 0;
    bool SeuleLangueDeCetteLangueNeutre = false;
    String Description;
    bool Actif = false; // the start-up language

    static TypeDefinitionLangue Create(uint16_t AIdLangue, uint16_t AIdLangueDemarrage);
};
using TypeDefinitionsLangues = std::vector<TypeDefinitionLangue>;

// --- one resource module file ---

class TModuleDeRessources {
public:
    explicit TModuleDeRessources(const String& ANomFichier, void* ATraceur = nullptr);
    // Frees a handle still held.
    ~TModuleDeRessources();
    TModuleDeRessources(const TModuleDeRessources&) = delete;
    TModuleDeRessources& operator=(const TModuleDeRessources&) = delete;

    // Refreshes the file from the folder URL (ending with "/"): the ".md5" beside it decides
    // whether a download is needed; a download goes to a temporary file of the same folder,
    // is checked (complete, the announced digest, loadable) and only then renamed over the
    // file. Only https URLs are fetched, the server's certificate and host name verified;
    // another URL is noted in the event journal (once per process) and fetches nothing. True
    // when the file is up to date or was replaced. Raises on a URL that does not split and on
    // transport failures, a refused certificate included.
    bool MettreAJour(const String& ACheminMiseAJour);
    // Loads the file as data when no handle is held; with AAppelantProprietaire the caller
    // owns the load given. 0 when the file is missing or not loadable.
    plateforme::THandleModule Handle(bool AAppelantProprietaire);
    // Makes a load of the file the resource instance of every loaded module.
    void AttacherATousLesModules();

    const String& NomFichier() const { return FNomFichier; }

private:
    String FNomFichier;
    void* FTraceur;
    plateforme::THandleModule FDernierHandle = 0;
};

// The version text that a resource module carries: its resource "1" of type "VERSION"
// ("1.0.0.0"); a module without one has an empty version.
extern const Char* const kTypeRessourceVersion; // "VERSION"

// --- the process's language change ---

class TChangementDeLangue {
public:
    // Reads the ".lng" file of the program and fixes the start-up language. Raises "Module de
    // ressource introuvable" when no "Module_" section is usable, the conversion error on a
    // language that is not a decimal number.
    TChangementDeLangue();
    // The same from that ".lng" file, whose folder stands for the program's (tests).
    explicit TChangementDeLangue(const String& AFichierLng);

    // True when the module was loaded and attached.
    bool ChargerModuleDeRessources(void* ATraceur = nullptr);
    void ConstruireDefinitionsLangues(const TLangues& ALanguesChargees);

    const String& NomFichierDll() const { return FNomFichierDll; }
    const String& CheminMiseAJour() const { return FCheminMiseAJour; }
    const TLangues& LanguesLng() const { return FLanguesLng; }
    uint16_t LangueDemarrage() const { return FLangueDemarrage; }
    const TypeDefinitionsLangues& DefinitionsLangues() const { return FDefinitionsLangues; }

private:
    String FNomFichierDll;
    String FCheminMiseAJour;
    TLangues FLanguesLng;
    uint16_t FLangueDemarrage = 0;
    TypeDefinitionsLangues FDefinitionsLangues;
};

namespace ChangementDeLangue {

// The process-wide instance, created on first call (start-up, main thread: no lock).
TChangementDeLangue* Instance();
bool ChargerModuleDeRessources();
void ConstruireDefinitionsLangues(const TLangues& ALanguesChargees);
TypeDefinitionsLangues DefinitionsLangues();
void Liberer();

// The per-program language under "Software\Korva Tessaline\Locales" of HKEY_LOCAL_MACHINE
// (AMachine) or HKEY_CURRENT_USER: the value's name is the program's full path.
void EcrireLangueRegistre(bool AMachine, const String& AProgramme, uint16_t ALangue);
bool LireLangueRegistre(bool AMachine, const String& AProgramme, uint16_t& ALangue);
void EffacerLangueRegistre(bool AMachine, const String& AProgramme);
// Deletes the values naming no existing file, then the key when it is left empty.
void PurgerLanguesRegistre(bool AMachine);

// Adds ALangue to AListe when absent and when it, or else its neutral form, is loaded.
void AjouterLangueSiChargee(TLangues& AListe, uint16_t ALangue, const TLangues& AChargees);
// The language's own name, first letter upper-cased; with APays, with its country.
String NomLocale(uint16_t ALangue, bool APays);

// Gives the translation dictionary its links to this unit (the module table does it).
void InstallerLiens();

} // namespace ChangementDeLangue
