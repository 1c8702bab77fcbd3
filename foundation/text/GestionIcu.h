#pragma once
// The ICU manager: loads ICU's common and internationalisation libraries at run time,
// takes over the process's locale-aware comparison through the platform's interceptor,
// and hands out string comparers for a locale and a strength.
//
// The libraries are loaded with dlopen by absolute path only, from the system's library
// folder (the folder of the libicuuc that the platform layer is linked with, else the
// multiarch folder), as "libicuuc.so.<major>" and "libicui18n.so.<major>" with entry
// points suffixed "_<major>". Unversioned names are not used on Linux (the distribution
// installs only versioned ones) and no folder beside the program is searched.

#include "foundation/objects/ObjetInterfacable.h"
#include "foundation/text/I_GestionIcu.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/InterfacedObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct UCollator;
class TGestionIcu;

extern const TChaineRessource
    RS_ExceptionIcu_DS; // "Erreur dans le composant ICU (%1:s, code %0:d)"

// An ICU call that returned a failure status.
class EExceptionIcu : public Exception {
    KT_EXCEPTION(EExceptionIcu, Exception)
public:
    int32_t Code = 0;
};

// The platform's own comparison, with the flags that match the strength: 0 ignores
// accents and case, 1 ignores case, any other strength ignores nothing. The platform
// comparison knows only the system's locale (fr-FR), so the locale name is kept for what
// it names but does not change the order.
class TComparateurChainesNatif : public TInterfacedObject, public virtual IComparateurChaines {
    KT_CLASSE(TComparateurChainesNatif, TInterfacedObject)
public:
    TComparateurChainesNatif(int32_t AForce, const String& ALocale);

    int32_t Comparer(std::u16string_view A, std::u16string_view B) override;
    int32_t ComparerZones(const Char* A, int32_t ALongueurA, const Char* B,
                          int32_t ALongueurB) override;

    const String& Locale() const { return FLocale; }
    uint32_t Options() const { return FOptions; }

private:
    String FLocale;
    uint32_t FOptions;
};

// An ICU collator of one strength and locale. Texts that ICU finds equal but whose
// lengths differ are then ordered by the platform's comparison (not at strength 15).
class TComparateurChainesIcu : public TInterfacedObject, public virtual IComparateurChaines {
    KT_CLASSE(TComparateurChainesIcu, TInterfacedObject)
public:
    // Raises EExceptionIcu when ICU refuses the collator.
    TComparateurChainesIcu(TGestionIcu* AGestionIcu, int32_t AForce, const String& ALocale);
    ~TComparateurChainesIcu() override;

    int32_t Comparer(std::u16string_view A, std::u16string_view B) override;
    int32_t ComparerZones(const Char* A, int32_t ALongueurA, const Char* B,
                          int32_t ALongueurB) override;

    bool AComparateurNatif() const { return static_cast<bool>(FComparateurNatif); }

private:
    TGestionIcu* FGestionIcu; // not counted: the manager outlives its comparers
    UCollator* FCollationneur = nullptr;
    Ref<TComparateurChainesNatif> FComparateurNatif;
};

// The three ICU comparers of one locale, chosen by the platform's comparison flags.
class TJeuComparateursChaines {
public:
    TJeuComparateursChaines(TGestionIcu* AGestionIcu, const String& ALocale);

    // Primary with NORM_IGNORENONSPACE, else secondary with NORM_IGNORECASE, else
    // identical; other flags are ignored.
    TComparateurChainesIcu* GetComparateur(uint32_t AOptions) const;

private:
    Ref<TComparateurChainesIcu> FComparateurPrimaire;
    Ref<TComparateurChainesIcu> FComparateurSecondaire;
    Ref<TComparateurChainesIcu> FComparateurIdentique;
};

// Routes the platform's comparisons to ICU: the invariant locale to ICU's root collation,
// every other locale to the user's.
class TIntercepteurCompareStringIcu : public TInterfacedObject,
                                      public virtual IIntercepteurCompareString {
    KT_CLASSE(TIntercepteurCompareStringIcu, TInterfacedObject)
public:
    // Creates the six collators at once; raises EExceptionIcu when ICU refuses one.
    TIntercepteurCompareStringIcu(TGestionIcu* AGestionIcu, uint32_t AIdLocaleUtilisateur,
                                  const String& ALocaleUtilisateur);

    int32_t IntercepterCompareString(uint32_t AIdLocale, uint32_t AOptions, const Char* A,
                                     int32_t ALongueurA, const Char* B,
                                     int32_t ALongueurB) override;
    int32_t IntercepterCompareStringEx(const Char* ALocale, uint32_t AOptions, const Char* A,
                                       int32_t ALongueurA, const Char* B,
                                       int32_t ALongueurB) override;

    uint32_t IdLocaleUtilisateur() const { return FIdLocaleUtilisateur; }
    const String& LocaleUtilisateur() const { return FLocaleUtilisateur; }

private:
    int32_t Comparer(const TJeuComparateursChaines& AJeu, uint32_t AOptions, const Char* A,
                     int32_t ALongueurA, const Char* B, int32_t ALongueurB);

    uint32_t FIdLocaleUtilisateur;
    String FLocaleUtilisateur;
    TJeuComparateursChaines FJeuComparateursUtilisateur;
    TJeuComparateursChaines FJeuComparateursInvariant;
};

class TGestionIcu : public TObjetInterfacable, public virtual IGestionIcu {
    KT_CLASSE(TGestionIcu, TObjetInterfacable)
public:
    // AComparaisonsParIcu is the library option ComparaisonsParIcu, which the start-up
    // code reads (the options live in a layer above this one). Off: nothing is loaded and
    // nothing intercepted. Raises EExceptionIcu when ICU, once loaded, fails to start or
    // to create the interceptor's collators; it is then unloaded again.
    explicit TGestionIcu(bool AComparaisonsParIcu);
    // Loads from the given absolute folder instead of the system's (tests).
    TGestionIcu(bool AComparaisonsParIcu, const std::string& ADossierBibliotheques);
    // Uninstalls the interceptor, cleans ICU up and unloads it. The comparers handed out
    // must have been released before.
    ~TGestionIcu() override;

    bool IcuDisponible() override;
    Ref<IComparateurChaines> GetComparateurLcid(int32_t AForce, uint32_t AIdLocale) override;
    Ref<IComparateurChaines> GetComparateur(int32_t AForce, const String& ALocale) override;

    // The interceptor this manager installed, null without ICU.
    TIntercepteurCompareStringIcu* Intercepteur() const { return FIntercepteur; }

    // The ICU calls of the comparers. An empty locale name gives the root collation.
    UCollator* CreerCollationneur(int32_t AForce, const String& ALocale);
    void FermerCollationneur(UCollator* ACollationneur) noexcept;
    // -1, 0 or 1.
    int32_t ComparerParCollationneur(const UCollator* ACollationneur, const Char* A,
                                     int32_t ALongueurA, const Char* B, int32_t ALongueurB) const;

private:
    struct TPointsEntree;

    void Charger(const std::string& ADossier);
    bool EssayerCharger(const std::string& ADossier, int32_t AVersion);
    void Decharger() noexcept;

    void* FBibliothequeCommune = nullptr;
    void* FBibliothequeInternationale = nullptr;
    std::unique_ptr<TPointsEntree> FPointsEntree;
    TIntercepteurCompareStringIcu* FIntercepteur = nullptr; // held by the installation
};

namespace GestionIcu {

// The user's default locale: the system runs in fr-FR (as FormatSettings does).
uint32_t IdLocaleUtilisateur() noexcept;
// The locale name of an identifier: "" for the invariant locale, the user's name for the
// default identifiers. An identifier without a name raises RS_ErreurInterne_DSS with
// "LCIDToLocaleName" and ERROR_INVALID_PARAMETER.
String NomLocaleDepuisLcid(uint32_t AIdLocale);

// The major version of the ICU libraries that are loaded ("_<major>" entry points).
int32_t VersionMajeureIcu() noexcept;
// The system's folder of the ICU libraries (absolute), "" when none is found.
std::string DossierSystemeBibliotheques();

// The process-wide interceptor: installing one routes every locale-aware comparison of
// the platform to its IntercepterCompareString in the user's default locale; null
// uninstalls it and restores the platform's own comparison. The variable holds a counted
// reference. Main thread only, while no other thread compares.
void InstallerIntercepteurCompareString(IIntercepteurCompareString* AIntercepteur);
IIntercepteurCompareString* IntercepteurCompareStringInstalle() noexcept;

} // namespace GestionIcu
