#pragma once
// The list of the administrable servers installed on the machine
// ("ListeServeursAdministrables.xml", one per component and version): the servers that
// signalled themselves with their named pipes, and the server executables. The console
// only reads the list and removes entries from it; a server writes its own entry.

#include "foundation/declarations/Type_PaysDistribution.h"
#include "foundation/values/InfosVersionExecutable.h"
#include "foundation/values/Version.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Objets.h"

#include <memory>
#include <vector>

class IInformationApplication;
class IDossierSpecial;
namespace plateforme {
class TMutexNomme;
}

extern const TChaineRessource
    RS_NomListeServeursAdministrables; // "ListeServeursAdministrables.xml"

struct TypeInfosServeurAdministre {
    String NomTubeNomme;
    String Nom;
    String Descriptif;
    String IdentifiantServiceWindows;
    String CheminCompletExe;
    TypeVersion Version;
    // The ordinal -1 when the file names no known value.
    TypePlateforme Plateforme = static_cast<TypePlateforme>(-1);
    TypePaysDistribution PaysDistribution = static_cast<TypePaysDistribution>(-1);
    String GUID;
};

struct TypeInfosExecutable {
    String CheminCompletExe;
    TypeVersion Version;
    TypePlateforme Plateforme = static_cast<TypePlateforme>(-1);
    TypePaysDistribution PaysDistribution = static_cast<TypePaysDistribution>(-1);
};

struct TypeInfosServeurs {
    std::vector<TypeInfosExecutable> InfosExecutables;
    std::vector<TypeInfosServeurAdministre> InfosServeursSignales;
};

class TPersistanceInfosServeursAdministres : public TObject {
    KT_CLASSE(TPersistanceInfosServeursAdministres, TObject)
public:
    TPersistanceInfosServeursAdministres(IInformationApplication* AInformationApplication,
                                         IDossierSpecial* ADossierSpecial,
                                         const String& AIdComposant);
    ~TPersistanceInfosServeursAdministres() override;

    // The entries whose executable can be started. An entry whose executable is gone is
    // removed from the file; one whose path is not a clean absolute path, or whose program
    // belongs to neither root nor the current user (or may be written by anyone), is left
    // out of the result but kept in the file. A list that belongs to neither gives two
    // empty lists and is left as it is.
    TypeInfosServeurs GetInfosServeursAdministres();
    // True when the first server of that service identifier was removed and the file
    // written.
    bool SupprimerServeur(const String& AIdentifiantServiceWindows);
    // A server's own entry, in place of the one of the same service identifier (else added
    // last), written under the list's mutex.
    void EnregistrerServeur(const TypeInfosServeurAdministre& AInfos);

    const String& NomFichier() const { return FNomFichier; }
    static String NomMutex(IInformationApplication* AInformationApplication,
                           const String& AIdComposant);

private:
    class TVerrou;

    std::unique_ptr<plateforme::TMutexNomme> FMutex;
    String FNomFichier;
    Ref<IInformationApplication> FInformationApplication;
};
