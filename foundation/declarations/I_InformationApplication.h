#pragma once
// The description of the running application, as the rest of the program and its peers
// read it: the maker's product, the application kind, version and year, platform,
// distribution country and deployment environment, with the display texts derived from
// them.

#include "foundation/declarations/Type_PaysDistribution.h"
#include "foundation/declarations/Type_ProduitKorvaTessaline.h"
#include "foundation/values/InfosVersionExecutable.h"
#include "foundation/values/Version.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

// The application kinds. The ordinals travel between the console and its servers.
enum TypeGenreApplicationKorva : uint8_t {
    GAI_Monoposte,
    GAI_Client,
    GAI_ServeurDonnees,
    GAI_Relais,
    GAI_ServeurHttp,
    GAI_Controleur,
    GAI_ServiceWeb,
    GAI_DarudEreraduDonnees,
    GAI_AdminRelais,
    GAI_DarudEreraduHttp,
    GAI_AdminControleur,
    GAI_AdminServiceWeb,
    GAI_Tavisk,
    GAI_Indefini,
    GAI_Surveillant,
    GAI_AdminClientEchangeData,
    GAI_ClientEchangeData,
};
KT_INFOS_ENUMERATION(TypeGenreApplicationKorva, GAI_Monoposte, GAI_Client, GAI_ServeurDonnees,
                     GAI_Relais, GAI_ServeurHttp, GAI_Controleur, GAI_ServiceWeb,
                     GAI_DarudEreraduDonnees, GAI_AdminRelais, GAI_DarudEreraduHttp,
                     GAI_AdminControleur, GAI_AdminServiceWeb, GAI_Tavisk, GAI_Indefini,
                     GAI_Surveillant, GAI_AdminClientEchangeData, GAI_ClientEchangeData)

enum TypeEnvironnementDeploiement : uint8_t {
    ED_Production,
    ED_PreProduction,
    ED_Developpement,
};
KT_INFOS_ENUMERATION(TypeEnvironnementDeploiement, ED_Production, ED_PreProduction,
                     ED_Developpement)

// Where the deployment environment comes from (FModeEnvironnement).
constexpr uint8_t kModeEnvironnementAucun = 0;
constexpr uint8_t kModeEnvironnementRegistre = 1;
constexpr uint8_t kModeEnvironnementVariable = 2;

// Options of the version texts, a set of bits.
constexpr uint8_t kOptionLibelleSansNom = 1 << 0;        // no name part
constexpr uint8_t kOptionLibelleAvecGenre = 1 << 1;      // the kind's label, not the product
constexpr uint8_t kOptionLibelleAvecPlateforme = 1 << 4; // " (64bit)"

extern const TChaineRessource RS_Monoposte;                // "Monoposte"
extern const TChaineRessource RS_Client;                   // "Client"
extern const TChaineRessource RS_Serveur;                  // "Serveur"
extern const TChaineRessource RS_Relais;                   // "Relais"
extern const TChaineRessource RS_Controleur;               // "Contrôleur"
extern const TChaineRessource RS_ServiceWeb;               // "Service web"
extern const TChaineRessource RS_AdministrationServeur;    // "Administration Serveur"
extern const TChaineRessource RS_AdministrationRelais;     // "Administration Relais"
extern const TChaineRessource RS_AdministrationSS;         // "Administration %s%s"
extern const TChaineRessource RS_AdministrationControleur; // "Administration Contrôleur"
extern const TChaineRessource RS_AdministrationS_S;        // "Administration %s %s"
extern const TChaineRessource RS_Application;              // "Application"
extern const TChaineRessource RS_Surveillant;              // "Surveillant"
extern const TChaineRessource RS_EnvironnementDeploiementInconnu_S;

class IInformationApplication : public virtual IInterface {
    KT_INTERFACE(IInformationApplication, "{BA438C2C-D1FB-4457-82B3-52BF1C57E4E1}")
public:
    virtual TypeVersion GetVersion() = 0;
    virtual String GetNomProduit() = 0;
    virtual String GetLibelleApplication() = 0;
    virtual String GetNomProduitEtAnnee() = 0;
    // The module (the product's code text): the level below the maker's folder.
    virtual String GetNomModule() = 0;
    // The application kind's identifier: the level below the module.
    virtual String GetIdentifiantGenre() = 0;
    virtual TypePaysDistribution GetPays() = 0;
    // The year of the first version number, as digits; empty without version.
    virtual String GetAnnee() = 0;
    virtual TypeProduitKorvaTessaline GetProduit() = 0;
    virtual TypePlateforme GetPlateforme() = 0;
    virtual TypeGenreApplicationKorva GetGenre() = 0;
    virtual bool GetEchecLecturePays() = 0;
    virtual TypeEnvironnementDeploiement GetEnvironnement() = 0;
    virtual void SetEnvironnement(TypeEnvironnementDeploiement AEnvironnement) = 0;
    // Version texts; ANombreNumeros 0 leaves the version out. See LibelleVersionComplet.
    virtual String LibelleVersion(Integer ANombreNumeros, uint8_t AOptions) = 0;
    virtual String LibelleVersionDe(const TypeVersion& AVersion, Integer ANombreNumeros,
                                    uint8_t AOptions) = 0;
    virtual String LibelleVersionComplet(const TypeVersion& AVersion, Integer ANombreNumeros,
                                         uint8_t AOptions, TypeProduitKorvaTessaline AProduit,
                                         TypeGenreApplicationKorva AGenre) = 0;
    virtual Integer AnneeVersionProduit(TypeProduitKorvaTessaline AProduit, Cardinal AMajeure,
                                        Integer ADecalage) = 0;
    virtual Integer AnneeDeVersion(Cardinal AMajeure) = 0;
    virtual String AnneeDeVersionEnChaine(Cardinal AMajeure) = 0;
    virtual bool EnvironnementModifiable() = 0;

    // The names the parameter files use for the same operations.
    String GetIdProduit() { return GetNomModule(); }
    String GetIdComposant() { return GetIdentifiantGenre(); }
    TypePaysDistribution GetPaysDistribution() { return GetPays(); }
};

namespace Type_GenreApplicationKorva {

// The kind's identifier ("DARUDERERADUHTTP"); empty for a byte outside the enumeration.
String GetIdentifiantGenre(TypeGenreApplicationKorva AGenre);
// The kind whose identifier is exactly AIdentifiant; false when none.
bool TryDepuisIdentifiant(const String& AIdentifiant, TypeGenreApplicationKorva& AGenre);
// The kind's display label for the product name ANomProduit ("Administration Vellary.net");
// the name alone for a byte above the enumeration.
String Libelle(TypeGenreApplicationKorva AGenre, const String& ANomProduit);

} // namespace Type_GenreApplicationKorva

namespace Type_EnvironnementDeploiement {

// "production", "staging", "development"; empty outside the enumeration.
String Identifiant(TypeEnvironnementDeploiement AEnvironnement);
// "Environnement Production", ...; empty outside the enumeration.
String Libelle(TypeEnvironnementDeploiement AEnvironnement);
// The environment whose identifier equals AIdentifiant without regard to case.
bool TryDepuisIdentifiant(const String& AIdentifiant, TypeEnvironnementDeploiement& AValeur);
// The same; raises Exception(RS_EnvironnementDeploiementInconnu_S) when none matches.
TypeEnvironnementDeploiement DepuisIdentifiant(const String& AIdentifiant);

} // namespace Type_EnvironnementDeploiement

namespace Type_Plateforme {

// "32bit", "64bit", "64bit"; empty outside the enumeration.
String Libelle(TypePlateforme APlateforme);

} // namespace Type_Plateforme

namespace InformationApplication {

// True when both describe the same module (exact text), product, kind and distribution
// country, and their versions agree on the first ANombreNumeros numbers (missing numbers
// count as zeros). A null description is compatible with nothing.
bool ApplicationsCompatibles(IInformationApplication* A, IInformationApplication* B,
                             Integer ANombreNumeros);

// The description registered in the process-wide extension registry; with AAutoriserNil
// false, raises "Extension non recensée %s" when none is.
Ref<IInformationApplication> Get(bool AAutoriserNil = false);
// False and null when none is registered.
bool TryGet(Ref<IInformationApplication>& AInformation);

// The documentation link of the page "comment-renforcer-securite" for this application.
String LienDocRenforcerSecurite(IInformationApplication* AInformation);
// The same page in a language, for a kind of client (LienDocumentation::LienDocumentationPage).
String LienDocRenforcerSecurite(IInformationApplication* AInformation, const String& ALangue,
                                const String& AFlag);

} // namespace InformationApplication
