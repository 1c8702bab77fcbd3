#include "foundation/system/RestrictionsApiWindows.h"

#include "tests/support/Essais.h"

#include <gtest/gtest.h>

namespace {

TypeSystemeObserve Windows(uint32_t ABuild) {
    TypeSystemeObserve s;
    s.Build = ABuild;
    s.AvecPreferencesLinguistiquesSysteme = true;
    s.AvecPreferencesLinguistiquesUtilisateur = true;
    s.AvecPreferencesLinguistiquesProcessus = true;
    return s;
}

TypeSystemeObserve Wine(const String& AHote) {
    TypeSystemeObserve s = Windows(20348);
    s.Wine = true;
    s.VersionWine = u"9.0";
    s.SystemeHoteWine = AHote;
    s.VersionSystemeHoteWine = u"23.1.0";
    return s;
}

} // namespace

TEST(RestrictionsApiWindows, SeuilsDeVersionDeWindows) {
    struct Cas {
        uint32_t Build;
        bool Tls1_3, Sni, Tactile, PseudoHandles, BCryptHash, ChaCha20, CngPfx;
    };
    const Cas cas[] = {
        // A failed version query counts as the oldest system.
        {0, true, true, true, true, true, true, true},
        {9199, true, true, true, true, true, true, true},
        {9200, true, false, false, true, true, true, true},
        {10239, true, false, false, true, true, true, true},
        {10240, true, false, false, false, false, true, false},
        {18361, true, false, false, false, false, true, false},
        {18362, false, false, false, false, false, true, false},
        {20347, false, false, false, false, false, true, false},
        {20348, false, false, false, false, false, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Build);
        const TypeRestrictionsApiWindows r =
            RestrictionsApiWindows::CalculerRestrictions(Windows(c.Build));
        EXPECT_TRUE(r.Definies);
        EXPECT_EQ(c.Tls1_3, r.WinhttpSansSupportTls1_3);
        EXPECT_EQ(c.Sni, r.SansSupportSni);
        EXPECT_EQ(c.Tactile, r.TactilePartiel);
        EXPECT_EQ(c.PseudoHandles, r.SansSupportPseudoHandlesBCrypt);
        EXPECT_EQ(c.BCryptHash, r.SansBCryptHash);
        EXPECT_EQ(c.ChaCha20, r.SansSupportChaCha20);
        EXPECT_EQ(c.CngPfx, r.SansSupportCngOuverturePfx);
        // The Windows column clears every flag that only Wine sets.
        EXPECT_FALSE(
            r.UtiliserVersionsTLSDuSysteme || r.SansThemeZoneNCFenetres ||
            r.SansSupportITaskBarList234 || r.SansSupportHttpApi || r.SansSupportDragImageList ||
            r.ServicesSansConsole || r.BitmapScalerNonSupporte || r.SpellCheckerFactoryNonRecense ||
            r.SpellCheckerFactoryErreurCOM || r.SansSupportPropEtenduesOuverturePfx ||
            r.SansSupportCertificatEcc || r.SansSupportCertificatClientHttp ||
            r.PeutCorrigerVersionWindows || r.SansGDIPlus || r.WpPDFInhiberFiltrageEncadre ||
            r.OuvertureFichierAvecWineBrowser || r.SansMasterkeyDPAPI);
        EXPECT_TRUE(r.VersionWine.empty() && r.SystemeHoteWine.empty() &&
                    r.VersionSystemeHoteWine.empty());
    }
}

TEST(RestrictionsApiWindows, ExportsDesLanguesPreferees) {
    TypeSystemeObserve s = Windows(20348);
    TypeRestrictionsApiWindows r = RestrictionsApiWindows::CalculerRestrictions(s);
    EXPECT_FALSE(r.SansPreferencesLinguistiquesSysteme);
    EXPECT_FALSE(r.SansPreferencesLinguistiquesUtilisateur);
    EXPECT_FALSE(r.SansPreferencesLinguistiquesProcessus);

    s.AvecPreferencesLinguistiquesUtilisateur = false;
    r = RestrictionsApiWindows::CalculerRestrictions(s);
    EXPECT_FALSE(r.SansPreferencesLinguistiquesSysteme);
    EXPECT_TRUE(r.SansPreferencesLinguistiquesUtilisateur);
    EXPECT_FALSE(r.SansPreferencesLinguistiquesProcessus);
}

TEST(RestrictionsApiWindows, ColonneDeWineSelonLHote) {
    for (const String hote : {u"Linux", u"Darwin"}) {
        SCOPED_TRACE(plateforme::EnUtf8(hote));
        const bool darwin = hote == u"Darwin";
        const TypeRestrictionsApiWindows r =
            RestrictionsApiWindows::CalculerRestrictions(Wine(hote));
        EXPECT_TRUE(r.Definies);
        EXPECT_EQ(u"9.0", r.VersionWine);
        EXPECT_EQ(hote, r.SystemeHoteWine);
        EXPECT_EQ(u"23.1.0", r.VersionSystemeHoteWine);
        EXPECT_EQ(darwin, r.SansSupportDragImageList);
        EXPECT_EQ(darwin, r.ServicesSansConsole);
        // Wine ignores the build and the exports.
        EXPECT_TRUE(r.SansPreferencesLinguistiquesProcessus);
        EXPECT_TRUE(r.UtiliserVersionsTLSDuSysteme);
        EXPECT_TRUE(r.SansSupportPseudoHandlesBCrypt);
        EXPECT_TRUE(r.SansSupportChaCha20);
        EXPECT_TRUE(r.SpellCheckerFactoryNonRecense);
        EXPECT_TRUE(r.SansMasterkeyDPAPI);
        EXPECT_TRUE(r.PeutCorrigerVersionWindows);
        EXPECT_FALSE(r.WinhttpSansSupportTls1_3);
        EXPECT_FALSE(r.SansSupportSni);
        EXPECT_FALSE(r.TactilePartiel);
        EXPECT_FALSE(r.SansBCryptHash);
        EXPECT_FALSE(r.SpellCheckerFactoryErreurCOM);
    }
}

TEST(RestrictionsApiWindows, InitialisationSurCettePlateforme) {
    // The record is process-wide and consulted by the cryptography: keep it out of the
    // other tests.
    if (essais::DansUnProcessusAPart()) return;
    ASSERT_FALSE(RestrictionsApiWindows::Restrictions().Definies);
    RestrictionsApiWindows::InitialiserRestrictions();
    const TypeRestrictionsApiWindows r = RestrictionsApiWindows::Restrictions();
    EXPECT_TRUE(r.Definies);
    // What our layer provides.
    EXPECT_FALSE(r.SansSupportPseudoHandlesBCrypt);
    EXPECT_FALSE(r.SansBCryptHash);
    EXPECT_FALSE(r.SansSupportChaCha20);
    EXPECT_FALSE(r.SansSupportSni);
    EXPECT_FALSE(r.WinhttpSansSupportTls1_3);
    EXPECT_FALSE(r.ServicesSansConsole);
    EXPECT_FALSE(r.SansSupportHttpApi);
    EXPECT_TRUE(r.VersionWine.empty() && r.SystemeHoteWine.empty() &&
                r.VersionSystemeHoteWine.empty());
    // What it lacks.
    EXPECT_TRUE(r.SansMasterkeyDPAPI);
    // The spell checkers: the factory is there until the start probe says otherwise.
    EXPECT_FALSE(r.SpellCheckerFactoryNonRecense);
    EXPECT_FALSE(r.SpellCheckerFactoryErreurCOM);

    // A second call changes nothing, not even a flag changed since.
    TypeRestrictionsApiWindows modifie = r;
    modifie.SansMasterkeyDPAPI = false;
    RestrictionsApiWindows::DefinirRestrictions(modifie);
    RestrictionsApiWindows::InitialiserRestrictions();
    EXPECT_FALSE(RestrictionsApiWindows::Restrictions().SansMasterkeyDPAPI);

    RestrictionsApiWindows::SignalerEchecFabriqueCorrecteur();
    EXPECT_TRUE(RestrictionsApiWindows::Restrictions().SpellCheckerFactoryNonRecense);
    EXPECT_TRUE(RestrictionsApiWindows::Restrictions().SpellCheckerFactoryErreurCOM);
}
