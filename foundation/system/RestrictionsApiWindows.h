#pragma once
// Restrictions of the platform's API that the system's code works around: which features
// are missing or must be avoided, computed once at start-up and consulted by each user of
// such a feature.
//
// On this platform the Windows API is provided by our own layer (platform/), so the
// "Windows" column describes that layer: a flag is set where the layer has no stand-in
// for the feature, and cleared where it has one. The comment of each field says what it
// holds here once initialised; before, every field is clear.

#include "platform/rtl/Chaines.h"

#include <cstdint>

struct TypeRestrictionsApiWindows {
    bool Definies = false;
    // No GetSystemPreferredUILanguages in our layer yet.
    bool SansPreferencesLinguistiquesSysteme = false;
    // No GetUserPreferredUILanguages in our layer yet.
    bool SansPreferencesLinguistiquesUtilisateur = false;
    // No SetProcessPreferredUILanguages in our layer yet: the languages fall back.
    bool SansPreferencesLinguistiquesProcessus = false;
    // Our TLS layer chooses its versions as Windows does: no override needed.
    bool UtiliserVersionsTLSDuSysteme = false;
    // Our TLS layer (OpenSSL 3) speaks TLS 1.3.
    bool WinhttpSansSupportTls1_3 = false;
    // Never Wine here: the three Wine strings stay empty.
    String VersionWine;
    String SystemeHoteWine;
    String VersionSystemeHoteWine;
    // No non-client window theming in our layer.
    bool SansThemeZoneNCFenetres = false;
    // No taskbar list in our layer.
    bool SansSupportITaskBarList234 = false;
    // Our layer keeps the HTTP server API's configuration store itself.
    bool SansSupportHttpApi = false;
    // Our TLS layer handles server name indication.
    bool SansSupportSni = false;
    // No drag image lists in our layer.
    bool SansSupportDragImageList = false;
    // A service keeps the process's standard streams: a console can be had.
    bool ServicesSansConsole = false;
    // No touch input in our layer at all.
    bool TactilePartiel = false;
    // No imaging bitmap scaler in our layer.
    bool BitmapScalerNonSupporte = false;
    // Our layer has a spell-checker factory: set only when the start probe cannot create it.
    bool SpellCheckerFactoryNonRecense = false;
    // Set with the flag above by a failed creation of the factory.
    bool SpellCheckerFactoryErreurCOM = false;
    // Our CNG layer has the algorithm pseudo-handles.
    bool SansSupportPseudoHandlesBCrypt = false;
    // Our CNG layer has the single-call BCryptHash.
    bool SansBCryptHash = false;
    // Our CNG layer has ChaCha20-Poly1305.
    bool SansSupportChaCha20 = false;
    // Our certificate layer imports PFX keys into CNG.
    bool SansSupportCngOuverturePfx = false;
    // Our certificate layer keeps the extended properties of an imported PFX.
    bool SansSupportPropEtenduesOuverturePfx = false;
    // Our certificate layer handles elliptic-curve certificates.
    bool SansSupportCertificatEcc = false;
    // No HTTP client stand-in yet, hence no client certificate for it.
    bool SansSupportCertificatClientHttp = false;
    // Our version query reports the real version: nothing to correct.
    bool PeutCorrigerVersionWindows = false;
    // No GDI+ in our layer.
    bool SansGDIPlus = false;
    // The framed-filter workaround of the PDF output is for Wine only.
    bool WpPDFInhiberFiltrageEncadre = false;
    // Files are opened through our own layer, never through a Wine browser.
    bool OuvertureFichierAvecWineBrowser = false;
    // No DPAPI master keys in our layer: the domain-controller checks are skipped.
    bool SansMasterkeyDPAPI = false;
};

// What the start-up sees of the running system: the facts the restrictions derive from.
struct TypeSystemeObserve {
    // The build number of the version query; 0 when the query failed.
    uint32_t Build = 0;
    // The ntdll exports of Wine ("wine_get_version", "wine_get_host_version").
    bool Wine = false;
    String VersionWine;
    String SystemeHoteWine;
    String VersionSystemeHoteWine;
    // The kernel32 exports of the preferred interface languages.
    bool AvecPreferencesLinguistiquesSysteme = false;
    bool AvecPreferencesLinguistiquesUtilisateur = false;
    bool AvecPreferencesLinguistiquesProcessus = false;
};

namespace RestrictionsApiWindows {

// Build thresholds of the version tests.
constexpr uint32_t kBuildWindows8 = 9200;
constexpr uint32_t kBuildWindows10 = 10240;
constexpr uint32_t kBuildWindows10_1903 = 18362;
constexpr uint32_t kBuildWindowsServer2022 = 20348;

// Fills the process-wide record once; later calls change nothing.
void InitialiserRestrictions();

// The restrictions in force (a copy: another thread may complete the spell-checker flags).
TypeRestrictionsApiWindows Restrictions();
// Replaces the whole record (fallback paths are exercised this way).
void DefinirRestrictions(const TypeRestrictionsApiWindows& ARestrictions);

// The record that a system gives, from the Windows or the Wine column. Definies is set.
TypeRestrictionsApiWindows CalculerRestrictions(const TypeSystemeObserve& ASysteme);
// What the version query and the export look-ups of our layer report.
TypeSystemeObserve ObserverSysteme();
// Sets the flags of the features our layer has no stand-in for (outside Wine only).
void AppliquerManquesPlateforme(TypeRestrictionsApiWindows& ARestrictions);

// Called by the spell-checking start-up when the factory cannot be created: sets both
// spell-checker flags.
void SignalerEchecFabriqueCorrecteur();

} // namespace RestrictionsApiWindows
