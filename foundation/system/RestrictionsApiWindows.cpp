/*
 * Works out which Windows features must be avoided and keeps the answer in one process-wide record
 * behind a mutex. Initialisation observes the system, derives the flags from the Wine branch or
 * the build thresholds, adds the platform's own gaps outside Wine, then stores the result whole.
 * Readers take a copy, so they hold no lock while they use it. Initialisation must come before a
 * spell-checker failure is reported, because it overwrites the whole record.
 */
#include "foundation/system/RestrictionsApiWindows.h"

#include "platform/system/InfosMachine.h"

#include <mutex>

namespace RestrictionsApiWindows {

namespace {

// Never destroyed: code run by the last finalisations may still consult the record.
std::mutex& Verrou() {
    static std::mutex& verrou = *new std::mutex;
    return verrou;
}

// The reference is to the shared record itself: hold Verrou() for as long as it is used.
TypeRestrictionsApiWindows& Enregistrement() {
    static TypeRestrictionsApiWindows& restrictions = *new TypeRestrictionsApiWindows;
    return restrictions;
}

} // namespace

TypeRestrictionsApiWindows CalculerRestrictions(const TypeSystemeObserve& ASysteme) {
    TypeRestrictionsApiWindows r;
    r.Definies = true;
    if (ASysteme.Wine) {
        r.SansPreferencesLinguistiquesSysteme = true;
        r.SansPreferencesLinguistiquesUtilisateur = true;
        r.SansPreferencesLinguistiquesProcessus = true;
        r.UtiliserVersionsTLSDuSysteme = true;
        r.VersionWine = ASysteme.VersionWine;
        r.SystemeHoteWine = ASysteme.SystemeHoteWine;
        r.VersionSystemeHoteWine = ASysteme.VersionSystemeHoteWine;
        r.SansThemeZoneNCFenetres = true;
        r.SansSupportITaskBarList234 = true;
        r.SansSupportHttpApi = true;
        // An exact, case-sensitive comparison; when the host query gave nothing the name is empty
        // and both flags stay clear.
        const bool darwin = ASysteme.SystemeHoteWine == u"Darwin";
        r.SansSupportDragImageList = darwin;
        r.ServicesSansConsole = darwin;
        r.BitmapScalerNonSupporte = true;
        r.SpellCheckerFactoryNonRecense = true;
        r.SansSupportPseudoHandlesBCrypt = true;
        r.SansSupportChaCha20 = true;
        r.SansSupportCngOuverturePfx = true;
        r.SansSupportPropEtenduesOuverturePfx = true;
        r.SansSupportCertificatEcc = true;
        r.SansSupportCertificatClientHttp = true;
        r.PeutCorrigerVersionWindows = true;
        r.SansGDIPlus = true;
        r.WpPDFInhiberFiltrageEncadre = true;
        r.OuvertureFichierAvecWineBrowser = true;
        r.SansMasterkeyDPAPI = true;
        // Returning here keeps the build thresholds out of the Wine case: SansSupportSni and
        // SansBCryptHash, for instance, stay clear whatever build is reported.
        return r;
    }
    // A failed version query (build 0) counts as the oldest system.
    const uint32_t build = ASysteme.Build;
    // Build 19045 is past 18362, so TLS 1.3 counts as supported, but below 20348, so ChaCha20 does
    // not; build 0 sets all seven threshold flags.
    r.WinhttpSansSupportTls1_3 = build < kBuildWindows10_1903;
    r.SansSupportSni = build < kBuildWindows8;
    r.TactilePartiel = build < kBuildWindows8;
    r.SansSupportPseudoHandlesBCrypt = build < kBuildWindows10;
    r.SansBCryptHash = build < kBuildWindows10;
    r.SansSupportChaCha20 = build < kBuildWindowsServer2022;
    r.SansSupportCngOuverturePfx = build < kBuildWindows10;
    r.SansPreferencesLinguistiquesSysteme = !ASysteme.AvecPreferencesLinguistiquesSysteme;
    r.SansPreferencesLinguistiquesUtilisateur = !ASysteme.AvecPreferencesLinguistiquesUtilisateur;
    r.SansPreferencesLinguistiquesProcessus = !ASysteme.AvecPreferencesLinguistiquesProcessus;
    return r;
}

TypeSystemeObserve ObserverSysteme() {
    TypeSystemeObserve s;
    s.Build = plateforme::BuildApiWindows();
    s.Wine = plateforme::VersionWine(s.VersionWine);
    String systeme, release;
    if (plateforme::VersionHoteWine(systeme, release)) {
        // Either query is enough to conclude that Wine is running, even if the first one answered
        // no.
        s.Wine = true;
        s.SystemeHoteWine = systeme;
        s.VersionSystemeHoteWine = release;
    }
    // Our layer has none of the preferred-language functions yet.
    s.AvecPreferencesLinguistiquesSysteme = false;
    s.AvecPreferencesLinguistiquesUtilisateur = false;
    s.AvecPreferencesLinguistiquesProcessus = false;
    return s;
}

// Sets flags without clearing any, so it has to run after the calculation; TactilePartiel thus
// ends up set even on a recent build.
void AppliquerManquesPlateforme(TypeRestrictionsApiWindows& ARestrictions) {
    TypeRestrictionsApiWindows& r = ARestrictions;
    r.SansThemeZoneNCFenetres = true;
    r.SansSupportITaskBarList234 = true;
    r.SansSupportDragImageList = true;
    r.TactilePartiel = true;
    r.BitmapScalerNonSupporte = true;
    r.SansSupportCertificatClientHttp = true;
    r.SansGDIPlus = true;
    r.SansMasterkeyDPAPI = true;
}

void InitialiserRestrictions() {
    // Held through the observation too, so that two threads cannot both compute. The mutex is not
    // recursive: nothing called below may come back to Restrictions().
    std::lock_guard verrou(Verrou());
    TypeRestrictionsApiWindows& r = Enregistrement();
    if (r.Definies) return;
    const TypeSystemeObserve systeme = ObserverSysteme();
    TypeRestrictionsApiWindows calcule = CalculerRestrictions(systeme);
    if (!systeme.Wine) AppliquerManquesPlateforme(calcule);
    r = std::move(calcule);
}

TypeRestrictionsApiWindows Restrictions() {
    std::lock_guard verrou(Verrou());
    return Enregistrement();
}

void DefinirRestrictions(const TypeRestrictionsApiWindows& ARestrictions) {
    std::lock_guard verrou(Verrou());
    // Definies is replaced as well: a record passed with it clear lets the next initialisation
    // compute everything again.
    Enregistrement() = ARestrictions;
}

void SignalerEchecFabriqueCorrecteur() {
    // One lock covers both writes, so a copy taken by another thread shows both flags or neither.
    std::lock_guard verrou(Verrou());
    Enregistrement().SpellCheckerFactoryNonRecense = true;
    Enregistrement().SpellCheckerFactoryErreurCOM = true;
}

} // namespace RestrictionsApiWindows
