/*
 * Compares strings by locale through ICU libraries loaded at run time, with the platform's own
 * comparison as fallback. A TGestionIcu built with ICU requested loads two libraries, initialises
 * ICU and installs a process-wide interceptor; the platform's locale comparisons then pass through
 * ComparerParIntercepteur to one of six collators. Comparators call ICU through the manager's
 * entry points, so they must be gone before it unloads. Teardown reverses the loading:
 * interceptor, ICU cleanup, libraries. Where ICU cannot be loaded, GetComparateur gives native
 * comparators.
 */
#include "foundation/text/GestionIcu.h"

#include "foundation/system/ExceptionSysteme.h"
#include "platform/rtl/ComparaisonLocale.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Icu.h"
#include "platform/system/BibliothequesDynamiques.h"

#include <atomic>

// The placeholders are numbered because the text names the function first while the arguments come
// code first.
KT_CHAINE_RESSOURCE(RS_ExceptionIcu_DS, u"Erreur dans le composant ICU (%1:s, code %0:d)");

KT_DEFINIR_CLASSE(EExceptionIcu, Exception)
KT_DEFINIR_CLASSE(TComparateurChainesNatif, TInterfacedObject, IComparateurChaines)
KT_DEFINIR_CLASSE(TComparateurChainesIcu, TInterfacedObject, IComparateurChaines)
KT_DEFINIR_CLASSE(TIntercepteurCompareStringIcu, TInterfacedObject, IIntercepteurCompareString)
KT_DEFINIR_CLASSE(TGestionIcu, TObjetInterfacable, IGestionIcu)

using namespace I_GestionIcu;

namespace {

int32_t Signe(int32_t AValeur) {
    return (AValeur > 0) - (AValeur < 0);
}

// A length below 0 means up to the terminating zero.
int32_t LongueurReelle(const Char* ATexte, int32_t ALongueur) {
    if (ALongueur >= 0) return ALongueur;
    if (ATexte == nullptr) return 0;
    return static_cast<int32_t>(std::char_traits<Char>::length(ATexte));
}

// Callers close their collator before calling this, since nothing after the call runs.
[[noreturn]] void LeverErreurIcu(const char16_t* AFonction, UErrorCode AEtat) {
    EExceptionIcu e(Format(RS_ExceptionIcu_DS, {static_cast<int32_t>(AEtat), AFonction}));
    e.Code = AEtat;
    throw e;
}

// "/usr/lib/libicuuc.so" gives "/usr/lib"; a path without a slash, or with its only slash at the
// start, gives an empty string.
std::string DossierDe(const std::string& AChemin) {
    const size_t p = AChemin.rfind('/');
    return p == std::string::npos || p == 0 ? std::string() : AChemin.substr(0, p);
}

// --- the process-wide interceptor --------------------------------------------------------

std::atomic<IIntercepteurCompareString*> gIntercepteur{nullptr};

// The hook given to the platform. The interceptor answers in the CompareString convention, 1, 2 or
// 3 for less, equal or greater, so subtracting CSTR_EQUAL (2) gives the -1, 0 or 1 of an ordinary
// comparison. With no interceptor installed the native comparison answers.
int ComparerParIntercepteur(std::u16string_view a, std::u16string_view b, uint32_t AOptions) {
    IIntercepteurCompareString* i = gIntercepteur.load(std::memory_order_acquire);
    if (i == nullptr) return plateforme::ComparerChainesLocaleInterne(a, b, AOptions);
    return i->IntercepterCompareString(LOCALE_USER_DEFAULT, AOptions, a.data(),
                                       static_cast<int32_t>(a.size()), b.data(),
                                       static_cast<int32_t>(b.size())) -
           CSTR_EQUAL;
}

// --- locale names ------------------------------------------------------------------------

constexpr uint32_t kIdLocaleUtilisateur = 0x040C;
// Must name the same locale as kIdLocaleUtilisateur: the default identifiers resolve to this name
// directly, while 0x040C itself is resolved through the table below.
constexpr char16_t kLocaleUtilisateur[] = u"fr-FR";

struct TNomLocale {
    uint32_t Id;
    const char16_t* Nom;
};

// Searched from start to end by NomLocaleDepuisLcid. An identifier missing here raises an error
// there instead of falling back to a default, so a new locale needs its own row.
constexpr TNomLocale kNomsLocales[] = {
    {0x0007, u"de"},    {0x0009, u"en"},    {0x000A, u"es"},    {0x000C, u"fr"},
    {0x0010, u"it"},    {0x0013, u"nl"},    {0x0016, u"pt"},    {0x0401, u"ar-SA"},
    {0x0402, u"bg-BG"}, {0x0403, u"ca-ES"}, {0x0404, u"zh-TW"}, {0x0405, u"cs-CZ"},
    {0x0406, u"da-DK"}, {0x0407, u"de-DE"}, {0x0408, u"el-GR"}, {0x0409, u"en-US"},
    {0x040B, u"fi-FI"}, {0x040C, u"fr-FR"}, {0x040D, u"he-IL"}, {0x040E, u"hu-HU"},
    {0x0410, u"it-IT"}, {0x0411, u"ja-JP"}, {0x0412, u"ko-KR"}, {0x0413, u"nl-NL"},
    {0x0414, u"nb-NO"}, {0x0415, u"pl-PL"}, {0x0416, u"pt-BR"}, {0x0418, u"ro-RO"},
    {0x0419, u"ru-RU"}, {0x041B, u"sk-SK"}, {0x041D, u"sv-SE"}, {0x041F, u"tr-TR"},
    {0x0424, u"sl-SI"}, {0x0427, u"lt-LT"}, {0x0804, u"zh-CN"}, {0x0807, u"de-CH"},
    {0x0809, u"en-GB"}, {0x080A, u"es-MX"}, {0x080C, u"fr-BE"}, {0x0810, u"it-CH"},
    {0x0813, u"nl-BE"}, {0x0816, u"pt-PT"}, {0x0C07, u"de-AT"}, {0x0C09, u"en-AU"},
    {0x0C0A, u"es-ES"}, {0x0C0C, u"fr-CA"}, {0x1007, u"de-LU"}, {0x1009, u"en-CA"},
    {0x100C, u"fr-CH"}, {0x140C, u"fr-LU"}, {0x180C, u"fr-MC"},
};

// The multiarch folder of the platform, where the distribution installs its libraries.
constexpr const char* kDossiersCandidats[] = {
#if defined(__x86_64__)
    "/usr/lib/x86_64-linux-gnu",
#elif defined(__aarch64__)
    "/usr/lib/aarch64-linux-gnu",
#elif defined(__i386__)
    "/usr/lib/i386-linux-gnu",
#endif
    "/usr/lib64",
    "/usr/lib",
};

// The versioned file name, such as "libicuuc.so.72" for 72, so that the file found matches the
// symbol suffix built from the same number.
std::string NomBibliothequeCommune(int32_t AVersion) {
    return "libicuuc.so." + std::to_string(AVersion);
}

std::string NomBibliothequeInternationale(int32_t AVersion) {
    return "libicui18n.so." + std::to_string(AVersion);
}

} // namespace

// --- TComparateurChainesNatif -------------------------------------------------------------

TComparateurChainesNatif::TComparateurChainesNatif(int32_t AForce, const String& ALocale)
    : FLocale(ALocale), FOptions(AForce == ForcePrimaire
                                     ? plateforme::NORM_IGNORENONSPACE | plateforme::NORM_IGNORECASE
                                 : AForce == ForceSecondaire ? plateforme::NORM_IGNORECASE
                                                             : 0) {}

int32_t TComparateurChainesNatif::Comparer(std::u16string_view A, std::u16string_view B) {
    // The platform's comparison by locale name, which the interceptor never takes over.
    return plateforme::ComparerChainesLocaleInterne(A, B, FOptions);
}

int32_t TComparateurChainesNatif::ComparerZones(const Char* A, int32_t ALongueurA, const Char* B,
                                                int32_t ALongueurB) {
    // Negative lengths are resolved before the views are built; cast to size_t, -1 would become a
    // huge size.
    ALongueurA = LongueurReelle(A, ALongueurA);
    ALongueurB = LongueurReelle(B, ALongueurB);
    return Comparer(std::u16string_view(A, static_cast<size_t>(ALongueurA)),
                    std::u16string_view(B, static_cast<size_t>(ALongueurB)));
}

// --- TComparateurChainesIcu ---------------------------------------------------------------

TComparateurChainesIcu::TComparateurChainesIcu(TGestionIcu* AGestionIcu, int32_t AForce,
                                               const String& ALocale)
    : FGestionIcu(AGestionIcu) {
    // The native comparator only breaks ties, and none is made for the identical strength: there,
    // a result of equal from ICU is final.
    if (AForce != ForceIdentique)
        FComparateurNatif = Creer<TComparateurChainesNatif>(AForce, ALocale);
    // Comes last in the constructor: if it raises, the destructor does not run, and
    // CreerCollationneur has already closed whatever it opened.
    FCollationneur = FGestionIcu->CreerCollationneur(AForce, ALocale);
}

// The close goes through the manager's entry points, so this must run before Decharger drops them.
TComparateurChainesIcu::~TComparateurChainesIcu() {
    if (FCollationneur != nullptr) FGestionIcu->FermerCollationneur(FCollationneur);
}

int32_t TComparateurChainesIcu::Comparer(std::u16string_view A, std::u16string_view B) {
    return ComparerZones(A.data(), static_cast<int32_t>(A.size()), B.data(),
                         static_cast<int32_t>(B.size()));
}

int32_t TComparateurChainesIcu::ComparerZones(const Char* A, int32_t ALongueurA, const Char* B,
                                              int32_t ALongueurB) {
    ALongueurA = LongueurReelle(A, ALongueurA);
    ALongueurB = LongueurReelle(B, ALongueurB);
    // ICU is not needed for an empty side or a shared start address. An empty text against "abc"
    // gives -1, and lengths 5 and 3 at the same address give 1, because the shorter text is a
    // prefix of the longer.
    if (ALongueurA == 0 || ALongueurB == 0 || A == B) return Signe(ALongueurA - ALongueurB);
    int32_t r = FGestionIcu->ComparerParCollationneur(FCollationneur, A, ALongueurA, B, ALongueurB);
    // Texts ICU cannot tell apart (ignorable characters, expansions) still get an order.
    if (r == 0 && ALongueurA != ALongueurB && FComparateurNatif)
        r = FComparateurNatif->ComparerZones(A, ALongueurA, B, ALongueurB);
    return r;
}

// --- TJeuComparateursChaines --------------------------------------------------------------

TJeuComparateursChaines::TJeuComparateursChaines(TGestionIcu* AGestionIcu, const String& ALocale)
    : FComparateurPrimaire(Creer<TComparateurChainesIcu>(AGestionIcu, ForcePrimaire, ALocale)),
      FComparateurSecondaire(Creer<TComparateurChainesIcu>(AGestionIcu, ForceSecondaire, ALocale)),
      FComparateurIdentique(Creer<TComparateurChainesIcu>(AGestionIcu, ForceIdentique, ALocale)) {}

// The accent flag is tested first because the primary strength ignores case as well as accents, so
// it also serves when both flags are set. The secondary strength ignores case but keeps accents
// apart. Other flags have no effect on the choice.
TComparateurChainesIcu* TJeuComparateursChaines::GetComparateur(uint32_t AOptions) const {
    if (AOptions & plateforme::NORM_IGNORENONSPACE) return FComparateurPrimaire.Get();
    if (AOptions & plateforme::NORM_IGNORECASE) return FComparateurSecondaire.Get();
    return FComparateurIdentique.Get();
}

// --- TIntercepteurCompareStringIcu --------------------------------------------------------

TIntercepteurCompareStringIcu::TIntercepteurCompareStringIcu(TGestionIcu* AGestionIcu,
                                                             uint32_t AIdLocaleUtilisateur,
                                                             const String& ALocaleUtilisateur)
    : FIdLocaleUtilisateur(AIdLocaleUtilisateur), FLocaleUtilisateur(ALocaleUtilisateur),
      FJeuComparateursUtilisateur(AGestionIcu, ALocaleUtilisateur),
      FJeuComparateursInvariant(AGestionIcu, String()) {}

// Shared end of both interception entry points. Adding CSTR_EQUAL moves a sign of -1, 0 or 1 to
// the 1, 2 or 3 that CompareString callers expect; ComparerParIntercepteur takes it off again.
int32_t TIntercepteurCompareStringIcu::Comparer(const TJeuComparateursChaines& AJeu,
                                                uint32_t AOptions, const Char* A,
                                                int32_t ALongueurA, const Char* B,
                                                int32_t ALongueurB) {
    ALongueurA = LongueurReelle(A, ALongueurA);
    ALongueurB = LongueurReelle(B, ALongueurB);
    if (ALongueurA == 0 || ALongueurB == 0 || A == B)
        return CSTR_EQUAL + Signe(ALongueurA - ALongueurB);
    return CSTR_EQUAL + AJeu.GetComparateur(AOptions)->ComparerZones(A, ALongueurA, B, ALongueurB);
}

int32_t TIntercepteurCompareStringIcu::IntercepterCompareString(uint32_t AIdLocale,
                                                                uint32_t AOptions, const Char* A,
                                                                int32_t ALongueurA, const Char* B,
                                                                int32_t ALongueurB) {
    // The user's default, the system's default and any named locale alike use the user's
    // collation: only the invariant locale differs.
    const TJeuComparateursChaines& jeu =
        AIdLocale == LOCALE_INVARIANT ? FJeuComparateursInvariant : FJeuComparateursUtilisateur;
    return Comparer(jeu, AOptions, A, ALongueurA, B, ALongueurB);
}

int32_t TIntercepteurCompareStringIcu::IntercepterCompareStringEx(const Char* ALocale,
                                                                  uint32_t AOptions, const Char* A,
                                                                  int32_t ALongueurA, const Char* B,
                                                                  int32_t ALongueurB) {
    // As in CompareStringEx, a null name means the user's default and an empty one the invariant
    // locale, so the pointer is tested before its first character is read.
    const bool invariant = ALocale != nullptr && ALocale[0] == u'\0';
    return Comparer(invariant ? FJeuComparateursInvariant : FJeuComparateursUtilisateur, AOptions,
                    A, ALongueurA, B, ALongueurB);
}

// --- TGestionIcu --------------------------------------------------------------------------

struct TGestionIcu::TPointsEntree {
    using TInit = void (*)(UErrorCode*);
    using TCleanup = void (*)();
    using TSetMemoryFunctions = void (*)(const void*, UMemAllocFn*, UMemReallocFn*, UMemFreeFn*,
                                         UErrorCode*);
    using TOpen = UCollator* (*)(const char*, UErrorCode*);
    using TClose = void (*)(UCollator*);
    using TStrcoll = UCollationResult (*)(const UCollator*, const UChar*, int32_t, const UChar*,
                                          int32_t);
    using TSetAttribute = void (*)(UCollator*, UColAttribute, UColAttributeValue, UErrorCode*);

    // The pointers stay null until EssayerCharger resolves them, and a failed attempt clears them
    // again, so none is left pointing into a library that was unloaded.
    TInit Init = nullptr;
    TCleanup Cleanup = nullptr;
    TSetMemoryFunctions SetMemoryFunctions = nullptr; // resolved, never called
    TOpen Open = nullptr;
    TClose Close = nullptr;
    TStrcoll Strcoll = nullptr;
    TSetAttribute SetAttribute = nullptr;
};

namespace {

// ICU builds normally add the major version to their exported C names, so "u_init" is looked up as
// "u_init_72" when the suffix is "_72". A missing symbol gives false and a null pointer.
template <class F>
bool Resoudre(void* ABibliotheque, const std::string& ANom, const std::string& ASuffixe,
              F& AFonction) {
    void* p = plateforme::AdresseProcedure(ABibliotheque, ANom + ASuffixe);
    AFonction = reinterpret_cast<F>(p);
    return p != nullptr;
}

} // namespace

TGestionIcu::TGestionIcu(bool AComparaisonsParIcu)
    : TGestionIcu(AComparaisonsParIcu, std::string()) {}

TGestionIcu::TGestionIcu(bool AComparaisonsParIcu, const std::string& ADossierBibliotheques)
    : TObjetInterfacable(false) {
    // Without ICU nothing is loaded and no interceptor is installed; the object still works and
    // hands out native comparators.
    if (!AComparaisonsParIcu) return;
    Charger(ADossierBibliotheques.empty() ? GestionIcu::DossierSystemeBibliotheques()
                                          : ADossierBibliotheques);
}

TGestionIcu::~TGestionIcu() {
    Decharger();
}

// Two outcomes are kept apart. An unusable folder or libraries that do not load leave the object
// quietly without ICU, while a failure after loading, in u_init or in building the collators,
// unloads everything and reaches the creator as an exception.
void TGestionIcu::Charger(const std::string& ADossier) {
    // Absolute paths only: the loader must never search for these names itself.
    if (ADossier.empty() || ADossier[0] != '/') return;
    // Created before the attempt because EssayerCharger writes the resolved addresses into it.
    FPointsEntree = std::make_unique<TPointsEntree>();
    if (!EssayerCharger(ADossier, GestionIcu::VersionMajeureIcu())) {
        FPointsEntree.reset();
        return;
    }
    try {
        UErrorCode etat = U_ZERO_ERROR;
        FPointsEntree->Init(&etat);
        // ICU warnings are negative codes and do not count as failures; only positive codes raise.
        if (U_FAILURE(etat)) LeverErreurIcu(u"u_init", etat);
        // Building the interceptor opens its six collators, three strengths for the user's locale
        // and three for the invariant one, so the entry points and u_init must be ready by now.
        Ref<TIntercepteurCompareStringIcu> intercepteur(Creer<TIntercepteurCompareStringIcu>(
            this, GestionIcu::IdLocaleUtilisateur(),
            GestionIcu::NomLocaleDepuisLcid(GestionIcu::IdLocaleUtilisateur())));
        GestionIcu::InstallerIntercepteurCompareString(intercepteur.Get());
        // A plain pointer without a reference of its own: the installation holds the reference
        // that keeps the object alive once the local Ref is gone.
        FIntercepteur = intercepteur.Get();
    } catch (...) {
        // Charger runs inside the constructor, and a constructor that throws never gets its
        // destructor called, so the libraries have to be released here.
        Decharger();
        throw;
    }
}

// Either succeeds completely or leaves no trace: the library handles become members only at the
// end, and each failure after a load releases what was loaded and clears the entry points.
bool TGestionIcu::EssayerCharger(const std::string& ADossier, int32_t AVersion) {
    const std::string commune = ADossier + "/" + NomBibliothequeCommune(AVersion);
    const std::string internationale = ADossier + "/" + NomBibliothequeInternationale(AVersion);
    // Both files are required before either is loaded, so a folder holding only one of them is
    // refused without touching the loader.
    if (!plateforme::FichierRegulierExiste(commune) ||
        !plateforme::FichierRegulierExiste(internationale))
        return false;
    const std::string suffixe = "_" + std::to_string(AVersion);
    TPointsEntree& p = *FPointsEntree;

    // Its own dependency (the data library) is found by the loader as for any system
    // library: it sits in the same folder.
    void* bc = plateforme::ChargerBibliotheque(commune);
    if (bc == nullptr) return false;
    // u_setMemoryFunctions is required like the others although it is never called: a library
    // without it is refused.
    if (!Resoudre(bc, "u_init", suffixe, p.Init) ||
        !Resoudre(bc, "u_cleanup", suffixe, p.Cleanup) ||
        !Resoudre(bc, "u_setMemoryFunctions", suffixe, p.SetMemoryFunctions)) {
        plateforme::LibererBibliotheque(bc);
        p = {};
        return false;
    }
    // Loaded second because the internationalisation library depends on the common one.
    void* bi = plateforme::ChargerBibliotheque(internationale);
    if (bi == nullptr) {
        plateforme::LibererBibliotheque(bc);
        p = {};
        return false;
    }
    if (!Resoudre(bi, "ucol_open", suffixe, p.Open) ||
        !Resoudre(bi, "ucol_close", suffixe, p.Close) ||
        !Resoudre(bi, "ucol_strcoll", suffixe, p.Strcoll) ||
        !Resoudre(bi, "ucol_setAttribute", suffixe, p.SetAttribute)) {
        plateforme::LibererBibliotheque(bi);
        plateforme::LibererBibliotheque(bc);
        p = {};
        return false;
    }
    // Stored only once all seven functions are resolved. A non-null common handle therefore means
    // a complete set, which is what IcuDisponible and Decharger rely on.
    FBibliothequeCommune = bc;
    FBibliothequeInternationale = bi;
    return true;
}

// Can be called again without effect: each step is guarded by a member that the first call sets to
// null. This matters because both Charger's failure path and the destructor use it.
void TGestionIcu::Decharger() noexcept {
    // The pointer is only compared with the installed one, never dereferenced, since another
    // installation may already have released the object. An interceptor installed by someone else
    // is left in place.
    if (FIntercepteur != nullptr) {
        // Releases the interceptor and its six collators while ICU is still there.
        if (GestionIcu::IntercepteurCompareStringInstalle() == FIntercepteur)
            GestionIcu::InstallerIntercepteurCompareString(nullptr);
        FIntercepteur = nullptr;
    }
    if (FBibliothequeCommune != nullptr) {
        // u_cleanup lives in the common library and expects every ICU object to be closed, so it
        // runs after the interceptor's collators are released and before the libraries go. They
        // are then freed in the reverse order of loading.
        FPointsEntree->Cleanup();
        plateforme::LibererBibliotheque(FBibliothequeInternationale);
        plateforme::LibererBibliotheque(FBibliothequeCommune);
        FBibliothequeInternationale = nullptr;
        FBibliothequeCommune = nullptr;
    }
    FPointsEntree.reset();
}

bool TGestionIcu::IcuDisponible() {
    return FBibliothequeCommune != nullptr;
}

// The identifier is turned into a name first, so an unknown one raises here even when native
// comparators would be used.
Ref<IComparateurChaines> TGestionIcu::GetComparateurLcid(int32_t AForce, uint32_t AIdLocale) {
    return GetComparateur(AForce, GestionIcu::NomLocaleDepuisLcid(AIdLocale));
}

Ref<IComparateurChaines> TGestionIcu::GetComparateur(int32_t AForce, const String& ALocale) {
    // Each call builds a new comparator with a collator of its own; nothing is cached, so callers
    // that compare often should keep the result.
    if (IcuDisponible())
        return Ref<IComparateurChaines>(Creer<TComparateurChainesIcu>(this, AForce, ALocale));
    return Ref<IComparateurChaines>(Creer<TComparateurChainesNatif>(AForce, ALocale));
}

UCollator* TGestionIcu::CreerCollationneur(int32_t AForce, const String& ALocale) {
    // An empty name, as used for the invariant set, opens ICU's root collation rather than that of
    // a particular language.
    const std::string nom = plateforme::EnUtf8(ALocale);
    UErrorCode etat = U_ZERO_ERROR;
    UCollator* c = FPointsEntree->Open(nom.c_str(), &etat);
    if (U_FAILURE(etat)) {
        if (c != nullptr) FPointsEntree->Close(c);
        LeverErreurIcu(u"ucol_open", etat);
    }
    // ucol_open can succeed with a warning, for instance when it falls back to a more general
    // locale. The reset makes the status describe the next call alone.
    etat = U_ZERO_ERROR;
    // The strength is cast without translation, so the AForce values must be ICU's own strength
    // values.
    FPointsEntree->SetAttribute(c, UCOL_STRENGTH, static_cast<UColAttributeValue>(AForce), &etat);
    if (U_FAILURE(etat)) {
        FPointsEntree->Close(c);
        LeverErreurIcu(u"ucol_setAttribute", etat);
    }
    return c;
}

void TGestionIcu::FermerCollationneur(UCollator* ACollationneur) noexcept {
    FPointsEntree->Close(ACollationneur);
}

int32_t TGestionIcu::ComparerParCollationneur(const UCollator* ACollationneur, const Char* A,
                                              int32_t ALongueurA, const Char* B,
                                              int32_t ALongueurB) const {
    // Lengths are passed explicitly, so a zero character inside a text is compared like any other
    // instead of ending it.
    return FPointsEntree->Strcoll(ACollationneur, A, ALongueurA, B, ALongueurB);
}

// --- GestionIcu ---------------------------------------------------------------------------

namespace GestionIcu {

uint32_t IdLocaleUtilisateur() noexcept {
    return kIdLocaleUtilisateur;
}

// The invariant identifier gives an empty name, the neutral and default ones give the user's
// locale, and the rest go through the table: 0x080C gives "fr-BE", while an unlisted value such as
// 0x1234 raises.
String NomLocaleDepuisLcid(uint32_t AIdLocale) {
    switch (AIdLocale) {
    case LOCALE_INVARIANT:
        return String();
    case 0x0000: // neutral
    case LOCALE_USER_DEFAULT:
    case LOCALE_SYSTEM_DEFAULT:
    case 0x0C00: // custom default
        return kLocaleUtilisateur;
    default:
        break;
    }
    for (const TNomLocale& n : kNomsLocales)
        if (n.Id == AIdLocale) return n.Nom;
    // No system call has failed here, so the last error is set by hand for the exception raised
    // next to report.
    plateforme::SetLastError(plateforme::ERROR_INVALID_PARAMETER);
    ExceptionSysteme::LeverExceptionDerniereErreur(RS_ErreurInterne_DSS, u"LCIDToLocaleName");
}

int32_t VersionMajeureIcu() noexcept {
    // The version the platform layer is built against: the distribution's one.
    return plateforme::kVersionMajeureIcu;
}

// The result may be empty, in which case Charger loads nothing and native comparisons stay in use.
std::string DossierSystemeBibliotheques() {
    // The folder of the common library the platform layer is linked with.
    const std::string fichier = plateforme::FichierContenant(plateforme::AdresseDansIcuLiee());
    if (!fichier.empty()) {
        const std::string dossier = DossierDe(fichier);
        // For "/usr/lib/libicuuc.so.72" the folder has 8 characters, so the file name starts at 9
        // and its first 11 are compared, whatever version follows. If ICU is linked into another
        // file, the name differs and the usual folders are tried.
        if (fichier.compare(dossier.size() + 1, 11, "libicuuc.so") == 0) return dossier;
    }
    for (const char* d : kDossiersCandidats)
        if (plateforme::FichierRegulierExiste(std::string(d) + "/" +
                                              NomBibliothequeCommune(VersionMajeureIcu())))
            return d;
    return std::string();
}

// Takes a reference on the new interceptor and gives back the one held on the old. The new
// reference comes first, so installing the same object again cannot destroy it on the way.
void InstallerIntercepteurCompareString(IIntercepteurCompareString* AIntercepteur) {
    if (AIntercepteur != nullptr) AIntercepteur->_AddRef();
    // On removal the hook is withdrawn before the pointer is cleared; on installation the pointer
    // is published before the hook is set. A comparison that starts in between finds either the
    // native path or a usable interceptor.
    if (AIntercepteur == nullptr) plateforme::DefinirIntercepteurComparaisonLocale(nullptr);
    IIntercepteurCompareString* ancien =
        gIntercepteur.exchange(AIntercepteur, std::memory_order_acq_rel);
    if (AIntercepteur != nullptr)
        plateforme::DefinirIntercepteurComparaisonLocale(&ComparerParIntercepteur);
    // This may be the last reference, which destroys the old interceptor and closes its collators,
    // so ICU must still be loaded at this point.
    if (ancien != nullptr) ancien->_Release();
}

// Gives the pointer without adding a reference, so it is valid only while that interceptor stays
// installed or is otherwise held.
IIntercepteurCompareString* IntercepteurCompareStringInstalle() noexcept {
    return gIntercepteur.load(std::memory_order_acquire);
}

} // namespace GestionIcu
