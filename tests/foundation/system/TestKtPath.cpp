/*
 * Checks path joining, common folders, expansion of environment references and the description of
 * the folder a program runs from. Most tests go through a table of inputs and expected results and
 * print the inputs when a case fails. The folder description depends on real files, so small trees
 * are created under the test folder. The last test compares the static functions with a
 * description built from the running executable.
 */
#include "foundation/system/KtPath.h"
#include "platform/system/EnvironnementProcessus.h"
#include "platform/system/SectionVersion.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// A module file made in the test folder; its full path.
String FichierModule(const std::string& ADossierRelatif) {
    const std::filesystem::path dossier =
        std::filesystem::path(essais::DossierEssai()) / "arbres" / ADossierRelatif;
    // Creates missing parents and accepts an existing folder, so the same tree can be asked for
    // more than once.
    std::filesystem::create_directories(dossier);
    const std::filesystem::path fichier = dossier / "programme";
    std::ofstream(fichier) << "x";
    return plateforme::DeUtf8(fichier.string());
}

} // namespace

TEST(KtPath, Jointures) {
    struct Cas {
        const char16_t* Dossier;
        const char16_t* Nom;
        const char16_t* Attendu;
    };
    // One delimiter joins the two parts whether or not the folder already ends with one. An empty
    // folder adds none, but an empty name after a folder leaves the delimiter: "A" and "" give
    // "A/".
    const Cas cas[] = {
        {u"/A", u"b.txt", u"/A/b.txt"},
        {u"/A/", u"b.txt", u"/A/b.txt"},
        {u"/A/", u"/D/b.txt", u"/D/b.txt"}, // an absolute name, as one with a drive
        {u"", u"b.txt", u"b.txt"},
        {u"", u"", u""},
        {u"A", u"", u"A/"},
        {u"A/B", u"c/d.txt", u"A/B/c/d.txt"},
        {u"/", u"x", u"/x"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.Attendu, KtPath::CombinerChemin(c.Dossier, c.Nom))
            << plateforme::EnUtf8(c.Dossier) << " + " << plateforme::EnUtf8(c.Nom);

    // Made absolute against the current folder.
    const String courant = plateforme::DossierCourant();
    EXPECT_EQ(courant + u"/A/b.txt", KtPath::CombinerChemin(u"A", u"b.txt", true));
    // Dot segments are resolved once the path is absolute: "A/.." cancels out and leaves the
    // current folder.
    EXPECT_EQ(courant + u"/b.txt", KtPath::CombinerChemin(u"", u"A/../b.txt", true));
    // An absolute name drops the folder and the current folder alike, but its "." segment is still
    // removed.
    EXPECT_EQ(u"/D/b.txt", KtPath::CombinerChemin(u"A", u"/D/./b.txt", true));
}

TEST(KtPath, DossierCourantDeLaPlateforme) {
    char tampon[4096];
    ASSERT_NE(nullptr, getcwd(tampon, sizeof tampon));
    EXPECT_EQ(plateforme::DeUtf8(tampon), plateforme::DossierCourant());
}

TEST(KtPath, DossierCommun) {
    struct Cas {
        const char16_t* Chemin1;
        const char16_t* Chemin2;
        const char16_t* Attendu;
    };
    // The result ends with a delimiter and stops at whole names: "/A/Bc/x" and "/A/Bd/y" share the
    // characters "/A/B", but only "/A/" is a folder. Equal paths give the path itself as a folder,
    // with or without a final delimiter in the input.
    const Cas cas[] = {
        {u"/A/Bc/x", u"/A/Bd/y", u"/A/"},
        {u"/A/B", u"/A/B", u"/A/B/"},
        {u"/A/B/", u"/A/B", u"/A/B/"},
        {u"/A", u"/A/B/c.txt", u"/A/"},
        {u"/A/B", u"/A/Bc", u"/A/"}, // a common beginning inside a name is no folder
        {u"/A", u"/B", u"/"},        // Linux paths share their root
        {u"/A/B", u"/a/b", u"/"},    // names are case-sensitive here
        {u"a/b/c", u"a/b/d", u"a/b/"},
        {u"abc", u"abd", u""}, // no delimiter in the common beginning
        {u"x/a", u"y/a", u""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.Attendu, KtPath::DossierCommun(c.Chemin1, c.Chemin2))
            << plateforme::EnUtf8(c.Chemin1) << " & " << plateforme::EnUtf8(c.Chemin2);
}

TEST(KtPath, DevelopperVariablesEnvironnement) {
    setenv("KT_ESSAI_CHEMIN", "/opt/Vallée", 1);
    // Set but empty, which differs from unknown: the reference disappears instead of staying in
    // the text.
    setenv("KT_ESSAI_VIDE", "", 1);
    unsetenv("KT_ESSAI_INCONNU");
    struct Cas {
        const char16_t* Texte;
        const char16_t* Attendu;
    };
    // Unknown names keep their percent signs, and a lone "%" or an empty "%%" passes through as it
    // is.
    const Cas cas[] = {
        {u"", u""},
        {u"sans variable", u"sans variable"},
        {u"%KT_ESSAI_CHEMIN%", u"/opt/Vallée"},
        {u"%KT_ESSAI_CHEMIN%/bin:%KT_ESSAI_CHEMIN%", u"/opt/Vallée/bin:/opt/Vallée"},
        {u"a%KT_ESSAI_VIDE%b", u"ab"},
        {u"%KT_ESSAI_INCONNU%", u"%KT_ESSAI_INCONNU%"},
        // The "%" of an unknown name may open the next reference.
        {u"%KT_ESSAI_INCONNU%KT_ESSAI_CHEMIN%", u"%KT_ESSAI_INCONNU/opt/Vallée"},
        {u"100%", u"100%"},
        {u"%%", u"%%"},
        {u"%kt_essai_chemin%", u"%kt_essai_chemin%"}, // the environment is case-sensitive
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.Attendu, KtPath::DevelopperVariablesEnvironnement(c.Texte))
            << plateforme::EnUtf8(c.Texte);

    // A result beyond the platform's limit cannot be expanded.
    setenv("KT_ESSAI_LONG", std::string(20000, 'x').c_str(), 1);
    EXPECT_EQ(20000u, KtPath::DevelopperVariablesEnvironnement(u"%KT_ESSAI_LONG%").size());
    // Twice 20000 characters is too long, and the result is then empty, neither cut short nor the
    // source text. The single reference above still fits.
    EXPECT_EQ(u"", KtPath::DevelopperVariablesEnvironnement(u"%KT_ESSAI_LONG%%KT_ESSAI_LONG%"));
    unsetenv("KT_ESSAI_LONG");
    unsetenv("KT_ESSAI_CHEMIN");
    unsetenv("KT_ESSAI_VIDE");
}

TEST(KtPath, ExpansionEnDeuxAppels) {
    setenv("KT_ESSAI_X", "valeur", 1);
    const Char* source = u"<%KT_ESSAI_X%>";
    // The usual two-call pattern: a first call with no buffer returns the size needed, in
    // characters and with the final NUL.
    const uint32_t requis = plateforme::ExpandEnvironmentStrings(source, nullptr, 0);
    // One for "<", six for "valeur", one for ">" and one for the NUL.
    EXPECT_EQ(9u, requis); // "<valeur>" and its NUL
    Char petit[4] = {u'z', u'z', u'z', u'z'};
    // Too small a buffer returns the size needed again, so the caller must compare the result with
    // its capacity before reading the buffer.
    EXPECT_EQ(requis, plateforme::ExpandEnvironmentStrings(source, petit, 4));
    EXPECT_EQ(u'z', petit[0]); // nothing written when it does not fit
    Char tampon[9];
    EXPECT_EQ(requis, plateforme::ExpandEnvironmentStrings(source, tampon, 9));
    EXPECT_EQ(String(u"<valeur>"), String(tampon));
    // Zero marks the failure; a success counts at least the NUL.
    EXPECT_EQ(0u, plateforme::ExpandEnvironmentStrings(nullptr, tampon, 9));
    unsetenv("KT_ESSAI_X");
}

TEST(KtPath, DossierBinaireDesArbres) {
    struct Cas {
        const char* Dossier; // below the test folder's "arbres"
        const char* Nom;
        const char16_t* Plateforme;
        const char16_t* Configuration;
    };
    // A development tree is recognised by its last three folders, "bin", a configuration and the
    // platform, whatever the case of "bin" and the platform. The name then stops at "bin", with
    // its case as found on disk, while the platform is reported in lower case. Any other layout
    // keeps its whole folder and leaves both fields empty.
    const Cas cas[] = {
        // A development tree: <root>/bin/<configuration>/win64/.
        {"dev/bin/Release/win64", "dev/bin/", u"win64", u"Release"},
        {"dev2/BIN/Debug/Win64", "dev2/BIN/", u"win64", u"Debug"},
        // Installed layouts stay as they are.
        {"Prog", "Prog/", u"", u""},
        {"Prog/win64", "Prog/win64/", u"", u""},
        // No configuration folder between: the folder above win64 is not "bin".
        {"X/bin/win64", "X/bin/win64/", u"", u""},
        {"Y/binaire/Release/win64", "Y/binaire/Release/win64/", u"", u""},
    };
    const String racine = plateforme::DeUtf8(essais::DossierEssai() + "/arbres/");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Dossier);
        TypeNomEtPlateformeDossierBin d;
        d.InitDepuisFichier(FichierModule(c.Dossier));
        EXPECT_EQ(racine + plateforme::DeUtf8(c.Nom), d.Nom);
        EXPECT_EQ(c.Plateforme, d.Plateforme);
        EXPECT_EQ(c.Configuration, d.Configuration);
    }

    TypeNomEtPlateformeDossierBin dev;
    dev.InitDepuisFichier(FichierModule("dev/bin/Release/win64"));
    // In a development tree the configuration comes after the annex name: "bin/" + "icu/" +
    // "Release/". An empty name just drops its segment.
    EXPECT_EQ(racine + u"dev/bin/icu/Release/", dev.DossierAnnexe(u"icu"));
    EXPECT_EQ(racine + u"dev/bin/Release/", dev.DossierAnnexe(u""));
    // Once filled, the description is kept.
    dev.InitDepuisFichier(FichierModule("Prog"));
    // Neither a second file nor Init replaces a description already filled, so a new object is
    // needed for another program.
    dev.Init(true);
    EXPECT_EQ(racine + u"dev/bin/", dev.Nom);

    TypeNomEtPlateformeDossierBin installe;
    installe.InitDepuisFichier(FichierModule("Prog"));
    // With no configuration, the annex lies directly below the program's folder.
    EXPECT_EQ(racine + u"Prog/icu/", installe.DossierAnnexe(u"icu"));
    EXPECT_EQ(racine + u"Prog/", installe.DossierAnnexe(u""));
}

TEST(KtPath, DossierBinaireDeCeProgramme) {
    const String exe = plateforme::CheminExecutable();
    // The + 1 keeps the final delimiter, as folder names here end with one.
    const String dossier = exe.substr(0, exe.rfind(u'/') + 1);
    TypeNomEtPlateformeDossierBin attendu;
    attendu.InitDepuisFichier(exe);
    EXPECT_EQ(attendu.Nom, KtPath::DossierBinaire());
    // Position 0 means a prefix, not equality: in a development tree the binary folder stops at
    // "bin", above the folder of the executable.
    EXPECT_EQ(0u, dossier.find(KtPath::DossierBinaire()));
    // The code lies in the executable itself.
    EXPECT_EQ(KtPath::DossierBinaire(true), KtPath::DossierBinaire(false));
    EXPECT_EQ(attendu.DossierAnnexe(u"icu"), KtPath::DossierAnnexeBinaire(u"icu"));
    // The static description must agree with the one built by hand, whichever tree layout the
    // tests run from.
    EXPECT_EQ(attendu.Configuration, KtPath::NomEtPlateformeDossierBin(false).Configuration);
}
