#pragma once
// The special folders of the maker's applications: one tree, the same for every
// application on the machine, below a base location. On Linux the common application data
// is the machine root, the documents folder the user's XDG documents folder and the
// temporary folder $TMPDIR (else /tmp); paths use "/" and end with it.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

enum TypeNiveauDossierSpecial : uint8_t {
    NDS_Societe,
    NDS_Produit,
    NDS_Application,
    NDS_ApplicationCommun,
    NDS_AppliVersionnee,
};
KT_INFOS_ENUMERATION(TypeNiveauDossierSpecial, NDS_Societe, NDS_Produit, NDS_Application,
                     NDS_ApplicationCommun, NDS_AppliVersionnee)

// Base locations.
constexpr int32_t kBaseDonneesCommunes = 0;
constexpr int32_t kBaseDocuments = 1;
constexpr int32_t kBaseTemporaire = 2;

// Options, a set of flags.
constexpr uint8_t kOptionCreerDossier = 1; // creates the folder and its missing parents
constexpr uint8_t kOptionDossierPays = 2;  // adds the distribution country's two-letter code

class IDossierSpecial : public virtual IInterface {
    KT_INTERFACE(IDossierSpecial, "{97D44588-E77B-4674-AF7C-41BC63C241CF}")
public:
    // The folder of that base and level for this application (its component identifier
    // names the level below the product).
    virtual String GetDossier(int32_t ABase, TypeNiveauDossierSpecial ANiveau, uint8_t AOptions,
                              const String& ASousDossier) = 0;
    // The same built for another component.
    virtual String GetDossierNomme(const String& ANom, int32_t ABase,
                                   TypeNiveauDossierSpecial ANiveau, uint8_t AOptions,
                                   const String& ASousDossier) = 0;
    // The folder of the running instance, computed on the first call and kept.
    virtual String GetDossierInstance() = 0;
    // Sets that folder and creates it; true when it exists afterwards.
    virtual bool SetDossierInstance(const String& ADossier) = 0;

    // The names the parameter files use for the same operations.
    String GetDossierComposant(const String& AIdComposant, int32_t ABase,
                               TypeNiveauDossierSpecial ANiveau, uint8_t AOptions,
                               const String& ASousDossier) {
        return GetDossierNomme(AIdComposant, ABase, ANiveau, AOptions, ASousDossier);
    }
    String GetDossierApplication() { return GetDossierInstance(); }
};
