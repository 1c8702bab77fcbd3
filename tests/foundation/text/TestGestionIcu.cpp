/*
 * Checks text comparison through ICU and the fallback used when ICU is not available. Creating a
 * manager loads the libraries and installs an interceptor, so that the program-wide comparison
 * functions follow ICU collation; freeing it removes the interceptor and brings the platform's own
 * comparison back. The manager also hands out comparers for a given strength and locale. The
 * installed interceptor is state shared by the whole process, so each manager must be freed before
 * a test that expects none. The last part builds folders of links to make loading succeed or fail
 * at a chosen step.
 */
#include "foundation/text/GestionIcu.h"

#include "platform/rtl/ComparaisonLocale.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "tests/support/Essais.h"
#include "tests/support/Locales.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace I_GestionIcu;
using essais::MessageDe;
using essais::SousChaqueLocale;
using plateforme::NORM_IGNORECASE;
using plateforme::NORM_IGNORENONSPACE;

namespace fs = std::filesystem;

namespace {

std::string Nom(std::u16string_view t) {
    return plateforme::EnUtf8(t);
}

// A manager that is freed at the end of the test, after the comparers it handed out.
class TGestionnaire {
public:
    template <class... A>
    explicit TGestionnaire(A&&... arguments)
        : gestion_(Creer<TGestionIcu>(std::forward<A>(arguments)...)) {}
    // Locals are destroyed in reverse order, so a comparer declared after the manager in a test is
    // released before it.
    ~TGestionnaire() { gestion_->Free(); }
    TGestionIcu* operator->() const { return gestion_; }
    TGestionIcu* Get() const { return gestion_; }

private:
    TGestionIcu* gestion_;
};

// Each text strictly before the next one, both ways round.
template <class F>
void VerifierOrdre(const std::vector<String>& ordre, F&& comparer, const std::string& contexte) {
    // Goes through all pairs, each text with itself included. The expected value is 1, 0 or -1 by
    // position, so the comparer must return exactly these values and not merely the right sign.
    for (size_t i = 0; i < ordre.size(); ++i)
        for (size_t j = 0; j < ordre.size(); ++j)
            EXPECT_EQ(comparer(ordre[i], ordre[j]), (i > j) - (i < j))
                << contexte << " \"" << Nom(ordre[i]) << "\" / \"" << Nom(ordre[j]) << "\"";
}

TEST(GestionIcu, FrenchOrderOfAccentedWords) {
    TGestionnaire gestion(true);
    // Without this stop, the manager would hand out platform comparers and the checks below would
    // fail for reasons unrelated to collation.
    ASSERT_TRUE(gestion->IcuDisponible());
    // fr-FR reads accents from the start of the word (only fr-CA reads them backwards).
    const std::vector<String> ordre = {u"cote", u"Cote",  u"coté",  u"côte",  u"Côte",
                                       u"côté", u"coter", u"école", u"élève", u"étude"};
    // The order depends on the first accent that differs: "coté" precedes "côte" because its o is
    // plain. Reading accents from the end would reverse these two.
    const Ref<IComparateurChaines> identique = gestion->GetComparateur(ForceIdentique, u"fr-FR");
    // The C locale of the process must not change the result, either through the comparer or
    // through the program-wide function.
    SousChaqueLocale([&](const std::string& locale) {
        VerifierOrdre(
            ordre, [&](const String& a, const String& b) { return identique->Comparer(a, b); },
            "comparateur " + locale);
        // The whole program's comparison goes to the same collation.
        VerifierOrdre(
            ordre,
            [](const String& a, const String& b) {
                return plateforme::ComparerChainesLocale(a, b);
            },
            "intercepteur " + locale);
    });
}

TEST(GestionIcu, AccentAndCaseLevels) {
    TGestionnaire gestion(true);
    ASSERT_TRUE(gestion->IcuDisponible());
    struct TCas {
        uint32_t Options;
        std::u16string_view A, B;
        // Result for A against B; the loop also swaps the two and expects the opposite sign, which
        // exposes a comparison that is not symmetrical.
        int Attendu;
    };
    const TCas cas[] = {
        {NORM_IGNORECASE, u"é", u"E", 1}, // secondary keeps accents
        {NORM_IGNORECASE | NORM_IGNORENONSPACE, u"é", u"E", 0},
        {NORM_IGNORENONSPACE, u"é", u"E", 0}, // primary: case goes with the accents
        {NORM_IGNORECASE, u"cote", u"COTE", 0},
        {NORM_IGNORECASE, u"cote", u"côte", -1},
        {0, u"cote", u"COTE", -1},
        {0, u"é", u"e\u0301", 0}, // canonically equivalent
        {0x10, u"a", u"A", -1},   // other flags ignored: identical
        {NORM_IGNORECASE, u"ω", u"Ω", 0},
    };
    const String comparateurDeForce[] = {u"primaire", u"secondaire", u"identique"};
    SousChaqueLocale([&](const std::string& locale) {
        for (const TCas& c : cas) {
            const std::string contexte =
                locale + " " + std::to_string(c.Options) + " " + Nom(c.A) + " / " + Nom(c.B);
            EXPECT_EQ(plateforme::ComparerChainesLocale(c.A, c.B, c.Options), c.Attendu)
                << contexte;
            EXPECT_EQ(plateforme::ComparerChainesLocale(c.B, c.A, c.Options), -c.Attendu)
                << contexte;
            // Accents are tested first, so ignoring them gives primary strength whether or not
            // case is ignored too. Flags other than these two, such as 0x10, fall through to
            // identical strength. The comparer obtained this way must agree with the interceptor
            // on every row.
            const int32_t force = (c.Options & NORM_IGNORENONSPACE) ? ForcePrimaire
                                  : (c.Options & NORM_IGNORECASE)   ? ForceSecondaire
                                                                    : ForceIdentique;
            EXPECT_EQ(gestion->GetComparateur(force, u"fr-FR")->Comparer(c.A, c.B), c.Attendu)
                << contexte;
        }
    });
}

TEST(GestionIcu, EmptyAndSameTextsNeedNoCollation) {
    TGestionnaire gestion(true);
    ASSERT_TRUE(gestion->IcuDisponible());
    const Ref<IComparateurChaines> c = gestion->GetComparateur(ForceIdentique, u"fr-FR");
    const Char* texte = u"abc";
    // A null pointer is accepted with a zero length, and an empty text sorts before any other.
    EXPECT_EQ(c->ComparerZones(nullptr, 0, u"a", 1), -1);
    EXPECT_EQ(c->ComparerZones(u"a", 1, nullptr, 0), 1);
    EXPECT_EQ(c->ComparerZones(nullptr, 0, nullptr, 0), 0);
    EXPECT_EQ(c->ComparerZones(texte, 3, texte, 3), 0);
    // The same address is not enough for equality: with lengths 2 and 3, the texts are "ab" and
    // "abc", and the shorter comes first.
    EXPECT_EQ(c->ComparerZones(texte, 2, texte, 3), -1);
    EXPECT_EQ(c->ComparerZones(u"b", -1, u"abc", -1), 1); // up to the terminating zero

    // The interceptor takes the arguments of the Windows functions and returns their constants, 1,
    // 2 and 3 for less, equal and greater, rather than -1, 0 and 1.
    TIntercepteurCompareStringIcu* i = gestion->Intercepteur();
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->IntercepterCompareString(LOCALE_USER_DEFAULT, 0, u"", -1, u"a", -1),
              CSTR_LESS_THAN);
    // One length is -1, which means up to the terminating zero, and the other is given as 3; both
    // denote the whole text, so they are equal.
    EXPECT_EQ(i->IntercepterCompareString(LOCALE_USER_DEFAULT, 0, texte, -1, texte, 3), CSTR_EQUAL);
    EXPECT_EQ(i->IntercepterCompareString(LOCALE_USER_DEFAULT, 0, texte, 3, texte, 1),
              CSTR_GREATER_THAN);
    // A null locale name stands for the user locale, here fr-FR, and ô against o decides before
    // the final é is considered.
    EXPECT_EQ(i->IntercepterCompareStringEx(nullptr, 0, u"côte", -1, u"coté", 4),
              CSTR_GREATER_THAN);
}

TEST(GestionIcu, EqualForIcuButOfDifferentLengths) {
    TGestionnaire gestion(true);
    ASSERT_TRUE(gestion->IcuDisponible());
    struct TCas {
        int32_t Force;
        std::u16string_view A, B;
        int Attendu;
    };
    // When ICU finds two texts equal but their lengths differ, a second comparison settles it. At
    // identical strength, the second units are 0x00AD and 0x0062, so the text with the soft hyphen
    // comes last, the reverse of the two rows above it. A difference in length alone does not make
    // texts unequal: "æ" and "AE" remain equal.
    const TCas cas[] = {
        // ICU ignores the soft hyphen; our own comparison sorts it before letters.
        {ForcePrimaire, u"a\u00ADb", u"ab", -1},
        {ForceSecondaire, u"a\u00ADb", u"ab", -1},
        // No platform comparer at strength 15: the code points decide.
        {ForceIdentique, u"a\u00ADb", u"ab", 1},
        // Equal for both.
        {ForcePrimaire, u"æ", u"AE", 0},
    };
    for (const TCas& c : cas) {
        const Ref<IComparateurChaines> comparateur = gestion->GetComparateur(c.Force, u"fr-FR");
        EXPECT_EQ(comparateur->Comparer(c.A, c.B), c.Attendu)
            << c.Force << " " << Nom(c.A) << " / " << Nom(c.B);
        EXPECT_EQ(comparateur->Comparer(c.B, c.A), -c.Attendu)
            << c.Force << " " << Nom(c.B) << " / " << Nom(c.A);
    }
}

TEST(GestionIcu, InvariantLocaleUsesRootCollation) {
    TGestionnaire gestion(true);
    ASSERT_TRUE(gestion->IcuDisponible());
    // These tests expect fr-FR as the user locale, and 0x040C is its identifier.
    EXPECT_EQ(gestion->Intercepteur()->IdLocaleUtilisateur(), 0x040Cu);
    EXPECT_EQ(gestion->Intercepteur()->LocaleUtilisateur(), u"fr-FR");

    // A user locale whose order differs from the root one: Swedish sorts ö after z.
    Ref<TIntercepteurCompareStringIcu> i(
        Creer<TIntercepteurCompareStringIcu>(gestion.Get(), 0x041Du, String(u"sv-SE")));
    const Char* o = u"ö";
    const Char* z = u"z";
    EXPECT_EQ(i->IntercepterCompareString(LOCALE_INVARIANT, 0, o, 1, z, 1), CSTR_LESS_THAN);
    // Any identifier other than the invariant one is answered with the interceptor's own user
    // locale, even those of French and American English, so ö sorts after z each time.
    for (uint32_t id : {LOCALE_USER_DEFAULT, LOCALE_SYSTEM_DEFAULT, 0x041Du, 0x040Cu, 0x0409u})
        EXPECT_EQ(i->IntercepterCompareString(id, 0, o, 1, z, 1), CSTR_GREATER_THAN) << id;
    // Names follow the same rule: the empty name is the invariant locale and uses the root
    // collation, while null and "en-US" both lead to the user locale.
    EXPECT_EQ(i->IntercepterCompareStringEx(u"", NORM_IGNORECASE, o, 1, z, 1), CSTR_LESS_THAN);
    EXPECT_EQ(i->IntercepterCompareStringEx(nullptr, NORM_IGNORECASE, o, 1, z, 1),
              CSTR_GREATER_THAN);
    EXPECT_EQ(i->IntercepterCompareStringEx(u"en-US", NORM_IGNORECASE, o, 1, z, 1),
              CSTR_GREATER_THAN);

    // The same through the locale identifiers of the manager.
    EXPECT_EQ(gestion->GetComparateurLcid(ForceSecondaire, LOCALE_INVARIANT)->Comparer(o, z), -1);
    // Unlike the interceptor, the manager follows the locale it is asked for: Swedish here,
    // although the user locale is French. The empty name gives the root order again.
    EXPECT_EQ(gestion->GetComparateurLcid(ForceSecondaire, 0x041D)->Comparer(o, z), 1);
    EXPECT_EQ(gestion->GetComparateur(ForceSecondaire, u"")->Comparer(o, z), -1);
}

TEST(GestionIcu, TakesOverAndReleasesTheInterceptor) {
    // Holds only if every manager created earlier in the process has been freed, since the
    // interceptor is global.
    EXPECT_EQ(plateforme::IntercepteurComparaisonLocale(), nullptr);
    EXPECT_EQ(GestionIcu::IntercepteurCompareStringInstalle(), nullptr);
    // Our own comparison sorts Greek by code unit, so case counts there; ICU ignores it.
    EXPECT_NE(plateforme::ComparerChainesLocaleSansCasse(u"ω", u"Ω"), 0);
    {
        // Creation alone installs the interceptor; no comparer has to be requested first. The end
        // of this block frees the manager and must clear both global pointers.
        TGestionnaire gestion(true);
        ASSERT_TRUE(gestion->IcuDisponible());
        EXPECT_NE(plateforme::IntercepteurComparaisonLocale(), nullptr);
        EXPECT_EQ(GestionIcu::IntercepteurCompareStringInstalle(),
                  static_cast<IIntercepteurCompareString*>(gestion->Intercepteur()));
        // The units of these letters differ, 0x03C9 and 0x03A9, so equality here shows that ICU
        // answered and not the platform comparison.
        EXPECT_EQ(plateforme::ComparerChainesLocaleSansCasse(u"ω", u"Ω"), 0);
        EXPECT_EQ(plateforme::ComparerChainesLocale(u"", u""), 0);
    }
    EXPECT_EQ(plateforme::IntercepteurComparaisonLocale(), nullptr);
    EXPECT_EQ(GestionIcu::IntercepteurCompareStringInstalle(), nullptr);
    EXPECT_NE(plateforme::ComparerChainesLocaleSansCasse(u"ω", u"Ω"), 0);

    // ICU cleaned up can be loaded again.
    TGestionnaire encore(true);
    EXPECT_TRUE(encore->IcuDisponible());
    EXPECT_EQ(plateforme::ComparerChainesLocaleSansCasse(u"ω", u"Ω"), 0);
}

TEST(GestionIcu, ComparisonsFromSeveralThreads) {
    TGestionnaire gestion(true);
    ASSERT_TRUE(gestion->IcuDisponible());
    const std::vector<String> mots = {u"côté",  u"cote",     u"Côte", u"coté", u"école", u"étude",
                                      u"élève", u"a\u00ADb", u"ab",   u"Ω",    u"ω",     u"z"};
    // Each call sorts its own copy. Ω and ω tie when case is ignored, but the sort starts from the
    // same order each time, so equal comparison results must give identical lists.
    auto trier = [&] {
        std::vector<String> v = mots;
        std::sort(v.begin(), v.end(), [](const String& a, const String& b) {
            return plateforme::ComparerChainesLocale(a, b, NORM_IGNORECASE) < 0;
        });
        return v;
    };
    // Computed before the threads start, so that they only read it.
    const std::vector<String> reference = trier();
    // Atomic because all four threads may increment it. It is read after they are joined, and the
    // joins also keep the manager alive until the last comparison is done.
    std::atomic<int> differents{0};
    std::vector<std::thread> fils;
    for (int f = 0; f < 4; ++f)
        fils.emplace_back([&] {
            for (int n = 0; n < 200; ++n)
                if (trier() != reference) ++differents;
        });
    for (std::thread& t : fils)
        t.join();
    EXPECT_EQ(differents.load(), 0);
}

TEST(GestionIcu, IcuFailuresRaise) {
    TGestionnaire gestion(true);
    ASSERT_TRUE(gestion->IcuDisponible());
    // 7 is not a strength that ICU accepts, so setting the attribute fails with code 1, its
    // illegal-argument error. The refusal comes when the comparer is requested, not at the first
    // comparison.
    EXPECT_EQ(MessageDe([&] { gestion->GetComparateur(7, u"fr-FR"); }),
              u"Erreur dans le composant ICU (ucol_setAttribute, code 1)");
    try {
        // The same request must fail a second time, so a failed creation may not leave a usable
        // comparer behind.
        gestion->GetComparateur(7, u"fr-FR");
        ADD_FAILURE() << "rien levé";
    } catch (const EExceptionIcu& e) {
        EXPECT_EQ(e.Code, 1);
    }
    // An unknown locale identifier fails during its conversion to a name, before ICU is involved,
    // with Windows error 0x57, an invalid parameter.
    EXPECT_EQ(MessageDe([&] { gestion->GetComparateurLcid(ForcePrimaire, 0x9999); }),
              Format(u"Erreur interne (LCIDToLocaleName, 0x00000057) : %s",
                     {plateforme::SysErrorMessage(plateforme::ERROR_INVALID_PARAMETER)}));
}

// --- without ICU -------------------------------------------------------------------------

const std::string& DossierSysteme() {
    // Looked up once, at the first call, then kept for the whole process.
    static const std::string dossier = GestionIcu::DossierSystemeBibliotheques();
    return dossier;
}

// Builds the versioned file name that the loader expects: with major version 70, "libicuuc"
// becomes "libicuuc.so.70".
std::string Fichier(const char* ABase) {
    return std::string(ABase) + ".so." + std::to_string(GestionIcu::VersionMajeureIcu());
}

// A folder holding links named as the two libraries; "" leaves a library out.
std::string DossierDeLiens(const std::string& ANom, const std::string& ACommune,
                           const std::string& AInternationale) {
    const fs::path dossier = fs::path(essais::DossierEssai()) / "icu" / ANom;
    // Links left by an earlier run must go first, because creating a link fails when its name is
    // already taken.
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    if (!ACommune.empty())
        fs::create_symlink(fs::path(DossierSysteme()) / ACommune, dossier / Fichier("libicuuc"));
    if (!AInternationale.empty())
        fs::create_symlink(fs::path(DossierSysteme()) / AInternationale,
                           dossier / Fichier("libicui18n"));
    return dossier.string();
}

TEST(GestionIcu, SystemFolderIsAbsoluteAndHoldsBothLibraries) {
    const std::string& dossier = DossierSysteme();
    ASSERT_FALSE(dossier.empty());
    // The path must be absolute: a relative one is refused, as the "dossier relatif" case below
    // shows.
    EXPECT_EQ(dossier[0], '/');
    EXPECT_TRUE(fs::exists(fs::path(dossier) / Fichier("libicuuc")));
    EXPECT_TRUE(fs::exists(fs::path(dossier) / Fichier("libicui18n")));
    // Loading from a folder of our own by absolute path works as from the system's.
    TGestionnaire gestion(true,
                          DossierDeLiens("liens", Fichier("libicuuc"), Fichier("libicui18n")));
    EXPECT_TRUE(gestion->IcuDisponible());
    EXPECT_NE(GestionIcu::IntercepteurCompareStringInstalle(), nullptr);
}

TEST(GestionIcu, WithoutIcuNothingIsInterceptedAndComparersArePlatformOnes) {
    struct TCas {
        const char* Nom;
        bool Option;
        std::string Dossier;
    };
    // An empty path would make substr(1) throw while the table is being built. That call removes
    // the leading slash to obtain a relative folder.
    ASSERT_FALSE(DossierSysteme().empty());
    const std::string donnees = Fichier("libicudata"); // a library without the entry points
    // Each row stops the loading at a different step: the option, the folder, the form of its
    // path, a missing library, then entry points missing from one library or the other. In the
    // last two, the data library takes the expected file name.
    const TCas cas[] = {
        {"option inactive", false, ""},
        {"dossier absent", true, essais::DossierEssai() + "/pas-d-icu"},
        {"dossier relatif", true, DossierSysteme().substr(1)},
        {"bibliotheque absente", true, DossierDeLiens("sans-i18n", Fichier("libicuuc"), "")},
        {"points d'entree communs absents", true,
         DossierDeLiens("uc-faux", donnees, Fichier("libicui18n"))},
        {"points d'entree i18n absents", true,
         DossierDeLiens("i18n-faux", Fichier("libicuuc"), donnees)},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TGestionnaire gestion(c.Option, c.Dossier);
        EXPECT_FALSE(gestion->IcuDisponible());
        EXPECT_EQ(gestion->Intercepteur(), nullptr);
        EXPECT_EQ(GestionIcu::IntercepteurCompareStringInstalle(), nullptr);
        EXPECT_EQ(plateforme::IntercepteurComparaisonLocale(), nullptr);

        // Matched by index with the strengths that follow. Strength 2 is none of the named ones
        // and is treated like identical, with no flags, instead of raising an error.
        const uint32_t options[] = {NORM_IGNORENONSPACE | NORM_IGNORECASE, NORM_IGNORECASE, 0, 0};
        const int32_t forces[] = {ForcePrimaire, ForceSecondaire, ForceIdentique, 2};
        for (size_t f = 0; f < std::size(forces); ++f) {
            const Ref<IComparateurChaines> comparateur =
                gestion->GetComparateur(forces[f], u"sv-SE");
            // The concrete class shows that the comparer does not use ICU, and gives access to the
            // flags and locale it received.
            auto* natif = dynamic_cast<TComparateurChainesNatif*>(comparateur.Get());
            ASSERT_NE(natif, nullptr);
            EXPECT_EQ(natif->Options(), options[f]) << forces[f];
            EXPECT_EQ(natif->Locale(), u"sv-SE");
        }
        // Our own comparison, whatever the locale.
        const Ref<IComparateurChaines> primaire =
            gestion->GetComparateurLcid(ForcePrimaire, LOCALE_INVARIANT);
        // Primary strength ignores both case and accents, so é equals E; the secondary comparer at
        // the end of the loop keeps the accent and returns 1 for the same pair.
        EXPECT_EQ(primaire->Comparer(u"é", u"E"), 0);
        EXPECT_EQ(primaire->Comparer(u"ö", u"z"), -1);
        // 0x03C9 is greater than 0x03A9, hence 1 even at primary strength, where ICU finds the two
        // letters equal.
        EXPECT_EQ(primaire->ComparerZones(u"ω", -1, u"Ω", -1), 1); // by code unit
        EXPECT_EQ(gestion->GetComparateurLcid(ForceSecondaire, 0x040C)->Comparer(u"é", u"E"), 1);
    }
}

TEST(GestionIcu, LocaleNames) {
    EXPECT_EQ(GestionIcu::NomLocaleDepuisLcid(LOCALE_INVARIANT), u"");
    // The two default identifiers are resolved to a real locale name, while the invariant one
    // gives an empty name, which the manager accepts as the root locale.
    EXPECT_EQ(GestionIcu::NomLocaleDepuisLcid(LOCALE_USER_DEFAULT), u"fr-FR");
    EXPECT_EQ(GestionIcu::NomLocaleDepuisLcid(LOCALE_SYSTEM_DEFAULT), u"fr-FR");
    EXPECT_EQ(GestionIcu::NomLocaleDepuisLcid(0x040C), u"fr-FR");
    // The low ten bits hold the language and the bits above them the region: 0x0C0C and 0x040C
    // share language 0x0C, with regions 3 and 1, so the whole identifier is needed to tell Canada
    // from France.
    EXPECT_EQ(GestionIcu::NomLocaleDepuisLcid(0x0C0C), u"fr-CA");
    EXPECT_EQ(GestionIcu::NomLocaleDepuisLcid(0x0409), u"en-US");
    // An unknown identifier raises an error instead of returning an empty name, which would be
    // mistaken for the invariant locale.
    EXPECT_EQ(MessageDe([] { GestionIcu::NomLocaleDepuisLcid(0x12345); }),
              Format(u"Erreur interne (LCIDToLocaleName, 0x00000057) : %s",
                     {plateforme::SysErrorMessage(plateforme::ERROR_INVALID_PARAMETER)}));
}

} // namespace
