/*
 * Runs the stored list of administered servers against real XML files and compares the file, byte
 * for byte, with what should remain after a read, a removal or a registration. A read may itself
 * rewrite the file: it drops entries whose executable is gone, keeps those it declines to return,
 * and leaves the file untouched when nothing vanished. The fixture provides the doubles, the list
 * and its file path, while text helpers build both the input and the expected result. Programs are
 * created on disk before reading, because their presence and rights decide what is returned. One
 * test outside the fixture replays the read from a child process under another account.
 */
#include "serialization/parameters/PersistanceInfosServeursAdministres.h"
#include "tests/serialization/xml/OutilsXml.h"

#include "platform/system/RacineMachine.h"
#include "platform/system/Sddl.h"
#include "serialization/parameters/PersistanceParametresApplicatif.h"
#include "tests/serialization/parameters/DoublesApplication.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// One "SERVEUR" entry in the form the system writes (two TABs of indentation).
std::string Serveur(const std::string& AExe, const std::string& AId, const std::string& ANom) {
    // Expected files are assembled from this same text, so its tabs and line breaks have to match
    // what a rewrite preserves. AId appears in the pipe name, the service identifier and the end
    // of the GUID, which ties these fields to one entry.
    return "\r\n\t\t<SERVEUR>"
           "\r\n\t\t\t<CHEMINCOMPLETEXE>" +
           AExe +
           "</CHEMINCOMPLETEXE>"
           "\r\n\t\t\t<NOMTUBENOMME>tube-" +
           AId +
           "</NOMTUBENOMME>"
           "\r\n\t\t\t<NOM>" +
           ANom +
           "</NOM>"
           "\r\n\t\t\t<DESCRIPTIF>Établissement " +
           ANom +
           "</DESCRIPTIF>"
           "\r\n\t\t\t<IDENTIFIANTSERVICEWINDOWS>" +
           AId +
           "</IDENTIFIANTSERVICEWINDOWS>"
           "\r\n\t\t\t<PLATEFORME>WIN64</PLATEFORME>"
           "\r\n\t\t\t<PAYSDISTRIBUTION>belgique</PAYSDISTRIBUTION>"
           "\r\n\t\t\t<GUID>{0D3F5E2A-1111-2222-3333-" +
           AId +
           "}</GUID>"
           "\r\n\t\t\t<TypeVersion>"
           "\r\n\t\t\t\t<Numero>2024</Numero>"
           "\r\n\t\t\t\t<Numero>513</Numero>"
           "\r\n\t\t\t</TypeVersion>"
           "\r\n\t\t</SERVEUR>";
}

// Starts with the UTF-8 byte order mark, uses CRLF and ends without a line break. AExecutables is
// inserted as it is, so an empty string leaves that element out altogether.
std::string Liste(const std::string& AVersion, const std::string& AServeurs,
                  const std::string& AExecutables) {
    return "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ROOT VERSION=\"" + AVersion +
           "\">\r\n\t<SERVEURS>" + AServeurs + "\r\n\t</SERVEURS>" + AExecutables + "\r\n</ROOT>";
}

class ListeServeurs : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder bears the name of the running test, so that tests do not see each other's
        // lists or programs.
        base = fs::path(essais::DossierEssai()) / "serveurs" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        info = Creer<TInformationEssai>();
        dossiers = Creer<TDossierEssai>(plateforme::DeUtf8(base.string()));
        liste = std::make_unique<TPersistanceInfosServeursAdministres>(info.Get(), dossiers.Get(),
                                                                       u"SERVEURHTTP");
        // The path is taken from the list itself, so the other tests follow it wherever it points;
        // only FichierEtMutexDuComposant spells it out.
        fichier = plateforme::EnUtf8(liste->NomFichier());
    }

    // Creates a small script and returns its path in the form an entry stores. The rights are set
    // explicitly after writing, so they do not depend on the process umask.
    std::string Programme(const std::string& ANom, fs::perms ADroits = fs::perms(0755)) {
        const fs::path chemin = base / "bin" / ANom;
        essais::EcrireFichier(chemin, "#!/bin/sh\n");
        fs::permissions(chemin, ADroits);
        return chemin.string();
    }

    fs::path base;
    // Both doubles are declared before liste, which receives plain pointers to them: members are
    // destroyed in reverse order, so the list goes first.
    Ref<TInformationEssai> info;
    Ref<TDossierEssai> dossiers;
    std::unique_ptr<TPersistanceInfosServeursAdministres> liste;
    fs::path fichier;
};

} // namespace

TEST_F(ListeServeurs, FichierEtMutexDuComposant) {
    EXPECT_EQ(base / "SERVEURHTTP/N4/BE/ListeServeursAdministrables.xml", fichier);
    // Nothing but SetUp has run, so building the list and asking for its file name is enough to
    // create the folder.
    EXPECT_TRUE(fs::is_directory(fichier.parent_path()));
    EXPECT_EQ(u"Global\\PRODUITSERVEURHTTP20242BE",
              TPersistanceInfosServeursAdministres::NomMutex(info.Get(), u"SERVEURHTTP"));
    // The component name becomes a folder in the path, so one that would climb out of its parent
    // is refused at construction.
    EXPECT_THROW(TPersistanceInfosServeursAdministres(info.Get(), dossiers.Get(), u"../x"),
                 EValeurCheminRefusee);
}

TEST_F(ListeServeurs, ListeAbsenteDonneDeuxListesVidesSansEcrire) {
    const TypeInfosServeurs infos = liste->GetInfosServeursAdministres();
    EXPECT_TRUE(infos.InfosServeursSignales.empty());
    EXPECT_TRUE(infos.InfosExecutables.empty());
    // Reading a list that does not exist must not leave an empty file behind.
    EXPECT_FALSE(fs::exists(fichier));
}

TEST_F(ListeServeurs, ExecutableDesinstalleOublieLesAutresIntacts) {
    const std::string a = Programme("serveurA"), b = Programme("serveurB");
    // The last digit of 0757 lets any account write to the program. Its entry is not returned, yet
    // it stays in the file.
    const std::string partage = Programme("serveurPartage", fs::perms(0757));
    // This path is never created, so it plays the uninstalled program in both the server list and
    // the executables list.
    const std::string absent = (base / "bin" / "desinstalle").string();
    const std::string executables = "\r\n\t<EXECUTABLES>"
                                    "\r\n\t\t<EXECUTABLE>"
                                    "\r\n\t\t\t<CHEMINCOMPLETEXE>" +
                                    b +
                                    "</CHEMINCOMPLETEXE>"
                                    "\r\n\t\t\t<PLATEFORME>osx64</PLATEFORME>"
                                    "\r\n\t\t</EXECUTABLE>"
                                    "\r\n\t\t<EXECUTABLE>"
                                    "\r\n\t\t\t<CHEMINCOMPLETEXE>" +
                                    absent +
                                    "</CHEMINCOMPLETEXE>"
                                    "\r\n\t\t</EXECUTABLE>"
                                    "\r\n\t</EXECUTABLES>";
    const std::string executablesRestants = "\r\n\t<EXECUTABLES>"
                                            "\r\n\t\t<EXECUTABLE>"
                                            "\r\n\t\t\t<CHEMINCOMPLETEXE>" +
                                            b +
                                            "</CHEMINCOMPLETEXE>"
                                            "\r\n\t\t\t<PLATEFORME>osx64</PLATEFORME>"
                                            "\r\n\t\t</EXECUTABLE>"
                                            "\r\n\t</EXECUTABLES>";
    // Five fates in one file: sa and sb are returned, sx is removed because its program is gone,
    // and sp (writable by others) and sr (relative path) are held back but kept in place.
    const std::string sa = Serveur(a, "SVC1", "Alpha"), sx = Serveur(absent, "SVC2", "Parti"),
                      sp = Serveur(partage, "SVC3", "Partagé"),
                      sr = Serveur("../bin/serveurA", "SVC4", "Relatif"),
                      sb = Serveur(b, "SVC5", "Beta");
    // The file starts at version 1.0; the rewrite caused by the vanished entries stamps it with
    // the information double's 2024.513.7.9.
    essais::EcrireFichier(fichier, Liste("1.0", sa + sx + sp + sr + sb, executables));

    const TypeInfosServeurs infos = liste->GetInfosServeursAdministres();
    ASSERT_EQ(2u, infos.InfosServeursSignales.size());
    const TypeInfosServeurAdministre& alpha = infos.InfosServeursSignales[0];
    EXPECT_EQ(plateforme::DeUtf8(a), alpha.CheminCompletExe);
    EXPECT_EQ(u"tube-SVC1", alpha.NomTubeNomme);
    EXPECT_EQ(u"Alpha", alpha.Nom);
    EXPECT_EQ(u"Établissement Alpha", alpha.Descriptif);
    EXPECT_EQ(u"SVC1", alpha.IdentifiantServiceWindows);
    EXPECT_EQ(TypeVersion::Create({2024, 513}), alpha.Version);
    EXPECT_EQ(win64, alpha.Plateforme);
    EXPECT_EQ(BELGIQUE, alpha.PaysDistribution);
    EXPECT_EQ(u"{0D3F5E2A-1111-2222-3333-SVC1}", alpha.GUID);
    EXPECT_EQ(u"Beta", infos.InfosServeursSignales[1].Nom);

    ASSERT_EQ(1u, infos.InfosExecutables.size());
    EXPECT_EQ(plateforme::DeUtf8(b), infos.InfosExecutables[0].CheminCompletExe);
    EXPECT_EQ(osx64, infos.InfosExecutables[0].Plateforme);
    // The executable entry has no country element, which reads as -1 and not as a real country; in
    // the same way its missing version gives an empty list of numbers.
    EXPECT_EQ(static_cast<TypePaysDistribution>(-1), infos.InfosExecutables[0].PaysDistribution);
    EXPECT_TRUE(infos.InfosExecutables[0].Version.Numeros.empty());

    // The vanished entries are gone from the file; the refused ones stay for their owner.
    EXPECT_EQ(Liste("2024.513.7.9", sa + sp + sr + sb, executablesRestants),
              essais::LireFichier(fichier));
    EXPECT_EQ("", essais::RefusXmllint(fichier.string()));
}

// A pipe name shaped as a path (a '/', a part "." or "..") leaves its entry unread, and in the
// file for its owner; dots inside a part are no path.
TEST_F(ListeServeurs, NomDeTubeEnFormeDeCheminEcarte) {
    const std::string exe = Programme("serveurA");
    const struct {
        const char* Tube;
        bool Lu;
    } cas[] = {
        {R"(\\.\pipe\KorvaTessaline\VELLARY\Serveur\FR\1.0.0)", true},
        {R"(\\.\pipe\a..b\c.d)", true},
        {R"(\\.\pipe\..\..\tmp\x)", false},
        {R"(\\.\pipe\a\.\b)", false},
        {R"(\\.\pipe\a/b)", false},
        {R"(..\x)", false},
        {"../x", false},
    };
    std::string serveurs;
    int numero = 0;
    for (const auto& c : cas) {
        std::string s = Serveur(exe, "SVC" + std::to_string(++numero), "N");
        // Swaps the whole generated name for the case's own: for SVC3, the nine characters of
        // tube-SVC3 up to the closing tag.
        const size_t debut = s.find("tube-");
        s.replace(debut, s.find("</NOMTUBENOMME>") - debut, c.Tube);
        serveurs += s;
    }
    essais::EcrireFichier(fichier, Liste("1.0", serveurs, ""));
    const TypeInfosServeurs infos = liste->GetInfosServeursAdministres();
    std::vector<String> lus;
    for (const TypeInfosServeurAdministre& e : infos.InfosServeursSignales)
        lus.push_back(e.NomTubeNomme);
    // Built from the table in file order, so the comparison also checks that accepted entries keep
    // their order.
    std::vector<String> attendus;
    for (const auto& c : cas)
        if (c.Lu) attendus.push_back(plateforme::DeUtf8(c.Tube));
    EXPECT_EQ(attendus, lus);
    // An entry that is held back does not cause a rewrite: the version is still 1.0 and the text
    // is identical.
    EXPECT_EQ(Liste("1.0", serveurs, ""), essais::LireFichier(fichier));
}

TEST_F(ListeServeurs, ListeSansExecutablesNiDisparusNEstPasReecrite) {
    const std::string contenu = Liste("1.0", Serveur(Programme("serveurA"), "SVC1", "Alpha"), "");
    essais::EcrireFichier(fichier, contenu);
    const TypeInfosServeurs infos = liste->GetInfosServeursAdministres();
    EXPECT_EQ(1u, infos.InfosServeursSignales.size());
    EXPECT_TRUE(infos.InfosExecutables.empty());
    // A rewrite would have replaced 1.0 with the information double's version, so equality proves
    // that the file was left alone.
    EXPECT_EQ(contenu, essais::LireFichier(fichier));
}

TEST_F(ListeServeurs, NumeroDeVersionIncorrect) {
    std::string serveur = Serveur(Programme("serveurA"), "SVC1", "Alpha");
    // Replaces the first 513 in the entry, which is the second version number as long as the
    // program's path does not contain those digits.
    serveur.replace(serveur.find("513"), 3, "cinq");
    essais::EcrireFichier(fichier, Liste("1.0", serveur, ""));
    // One malformed number makes the whole read fail, instead of skipping its entry.
    EXPECT_THROW(liste->GetInfosServeursAdministres(), EConvertError);
    // The list's mutex was given back.
    EXPECT_FALSE(liste->SupprimerServeur(u"AUCUN"));
}

TEST_F(ListeServeurs, SuppressionDuPremierServeurDeLIdentifiant) {
    const std::string a = Programme("serveurA");
    // Two entries share SVC1, which shows that a removal takes the first match only and leaves the
    // second.
    const std::string s1 = Serveur(a, "SVC1", "Premier"), s2 = Serveur(a, "SVC1", "Second"),
                      s3 = Serveur(a, "SVC3", "Autre");
    const std::string contenu = Liste("1.0", s1 + s2 + s3, "");
    essais::EcrireFichier(fichier, contenu);

    EXPECT_FALSE(liste->SupprimerServeur(u"svc1")); // compared exactly
    EXPECT_EQ(contenu, essais::LireFichier(fichier));

    EXPECT_TRUE(liste->SupprimerServeur(u"SVC1"));
    // The removal rewrites the file, so the version changes with it, while the remaining entries
    // keep their text and order.
    EXPECT_EQ(Liste("2024.513.7.9", s2 + s3, ""), essais::LireFichier(fichier));
    const TypeInfosServeurs infos = liste->GetInfosServeursAdministres();
    ASSERT_EQ(2u, infos.InfosServeursSignales.size());
    EXPECT_EQ(u"Second", infos.InfosServeursSignales[0].Nom);
}

// Only "not found" tells that a server was uninstalled: an executable that cannot be looked at
// for another reason (a loop of links, a folder that may not be searched) keeps its entry in
// the file for a later reading, though it is not handed on to be started.
TEST_F(ListeServeurs, SeulUnExecutableIntrouvableEstOublie) {
    const std::string present = Programme("serveurA");
    fs::create_directories(base / "boucle");
    // The link points to itself, so resolving a path through it fails with a loop and not with a
    // missing file.
    fs::create_directory_symlink(base / "boucle" / "lien", base / "boucle" / "lien");
    fs::create_directories(base / "ferme");
    Programme("dansFerme");
    // The program is moved in before the folder is closed, since the rename itself needs access to
    // that folder.
    fs::rename(base / "bin" / "dansFerme", base / "ferme" / "serveur");
    fs::permissions(base / "ferme", fs::perms::none);
    struct Cas {
        std::string exe;
        bool oublie;
    };
    // Each case makes the lookup fail with a different error; the flag tells whether that error
    // counts as proof of an uninstall.
    std::vector<Cas> cas = {
        {(base / "bin" / "absent").string(), true},               // ENOENT
        {present + "/sous-dossier", true},                        // ENOTDIR
        {(base / "boucle" / "lien" / "serveur").string(), false}, // ELOOP
    };
    // Root searches any folder; the closed one only counts for another account.
    if (::geteuid() != 0) cas.push_back({(base / "ferme" / "serveur").string(), false}); // EACCES
    std::string serveurs, restants;
    for (size_t i = 0; i < cas.size(); ++i) {
        const std::string entree = Serveur(cas[i].exe, "SVC" + std::to_string(i), "S");
        serveurs += entree;
        // Collects the entries that must survive, in their original order, to form the expected
        // file.
        if (!cas[i].oublie) restants += entree;
    }
    const std::string gardeA = Serveur(present, "SVCA", "Alpha");
    essais::EcrireFichier(fichier, Liste("1.0", serveurs + gardeA, ""));

    const TypeInfosServeurs infos = liste->GetInfosServeursAdministres();
    // Reopened before the first assertion: a fatal failure returns at once and would leave behind
    // a folder that cannot be emptied.
    fs::permissions(base / "ferme", fs::perms(0755));
    ASSERT_EQ(1u, infos.InfosServeursSignales.size());
    EXPECT_EQ(u"Alpha", infos.InfosServeursSignales[0].Nom);
    EXPECT_EQ(Liste("2024.513.7.9", restants + gardeA, ""), essais::LireFichier(fichier));
}

// Plays two roles with the same body: the parent prepares the folders and starts a child, which
// comes back here with the role etranger and tries the same read as an outsider.
TEST(ListeServeursAutreCompte, UnCompteHorsDuGroupeApprendQuelDossierLuiEstFerme) {
    const fs::path base = fs::path(essais::DossierEssai()) / "serveurs-hors-groupe";
    // Builds its own doubles and list on each call, so the child goes through construction and
    // reading under its own account.
    const auto lister = [&] {
        Ref<TInformationEssai> info = Creer<TInformationEssai>();
        Ref<TDossierEssai> dossiers = Creer<TDossierEssai>(plateforme::DeUtf8(base.string()));
        TPersistanceInfosServeursAdministres liste(info.Get(), dossiers.Get(), u"SERVEURHTTP");
        liste.GetInfosServeursAdministres();
    };
    const String racine = plateforme::RacineMachine();
    // Groups are given up before the user identity, because a process that has left root may no
    // longer change them. Any failed step fails the child, which would otherwise read with rights
    // it should not have.
    if (essais::RoleEnfant() == "etranger") {
        // An account in no group of the suite's.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
            ::setresuid(65534, 65534, 65534) != 0)
            FAIL() << "setresuid";
        EXPECT_EQ(u"Accès refusé : le dossier « " + racine +
                      u" » est réservé aux comptes du groupe « " + plateforme::NomGroupeSuite() +
                      u" » : ce compte n'en fait pas partie.",
                  essais::MessageDe<EOSError>(lister));
        // The child stops here, so it neither changes the folders nor starts a child of its own.
        return;
    }
    lister(); // the console made the folders and the lock
    if (::geteuid() != 0) GTEST_SKIP() << "jouer un second compte demande root";
    // The machine root as it is shared with the suite's group; every account passes through
    // the test's folder and reaches the list's.
    const std::string chemin = plateforme::EnUtf8(racine);
    // A user of -1 leaves the owner unchanged and sets only the group.
    ASSERT_EQ(0, ::chown(chemin.c_str(), static_cast<uid_t>(-1), plateforme::GroupeSuite()));
    // Comes after chown, which may clear the set-group-ID bit. Mode 02770 gives owner and group
    // full access and others none, and entries created inside inherit the group.
    ASSERT_EQ(0, ::chmod(chemin.c_str(), 02770));
    // Rights are added to the existing ones, so that the child is stopped at the machine root
    // named in the message and not earlier on the way.
    fs::permissions(essais::DossierEssai(),
                    fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec,
                    fs::perm_options::add);
    essais::TProcessusEnfant enfant("etranger");
    // The child's own checks reach the parent only through this exit code, with 0 for success.
    EXPECT_EQ(0, enfant.Attendre());
}

// A server's entry reads back as written, and a second one of the same service identifier
// takes its place; the others' entries stay as they were, in their order.
TEST_F(ListeServeurs, UnServeurEnregistreSonEntree) {
    const std::string a = Programme("serveurA"), b = Programme("serveurB");
    essais::EcrireFichier(fichier, Liste("1.0", Serveur(a, "SVC1", "Alpha"), ""));
    TypeInfosServeurAdministre entree;
    entree.CheminCompletExe = plateforme::DeUtf8(b);
    // Unescaped, the name is \\.\pipe\Essai\B: a pipe prefix followed by plain parts, so the read
    // accepts it.
    entree.NomTubeNomme = u"\\\\.\\pipe\\Essai\\B";
    entree.Nom = u"Beta";
    // Holds <, > and &, which XML text must escape; the comparison after reading shows that they
    // come back unchanged.
    entree.Descriptif = u"Salle <12> & annexe";
    entree.IdentifiantServiceWindows = u"SVC2";
    entree.Version = TypeVersion::Create({2024, 2, 0, 17});
    entree.Plateforme = win64;
    entree.PaysDistribution = BELGIQUE;
    entree.GUID = u"{0D3F5E2A-1111-2222-3333-444455556666}";
    liste->EnregistrerServeur(entree);
    // Only the name changes, and the identifier stays SVC2, so the second call has to replace the
    // first entry: two servers are expected, not three.
    entree.Nom = u"Beta bis";
    liste->EnregistrerServeur(entree);

    const TypeInfosServeurs infos = liste->GetInfosServeursAdministres();
    ASSERT_EQ(2u, infos.InfosServeursSignales.size());
    EXPECT_EQ(u"Alpha", infos.InfosServeursSignales[0].Nom);
    const TypeInfosServeurAdministre& lu = infos.InfosServeursSignales[1];
    EXPECT_EQ(entree.CheminCompletExe, lu.CheminCompletExe);
    EXPECT_EQ(entree.NomTubeNomme, lu.NomTubeNomme);
    EXPECT_EQ(u"Beta bis", lu.Nom);
    EXPECT_EQ(entree.Descriptif, lu.Descriptif);
    EXPECT_EQ(u"SVC2", lu.IdentifiantServiceWindows);
    // Four numbers with a zero among them: neither the zero nor the last number may be lost on the
    // way through the file.
    EXPECT_EQ(u"2024.2.0.17", lu.Version.EnChaine());
    EXPECT_EQ(win64, lu.Plateforme);
    EXPECT_EQ(BELGIQUE, lu.PaysDistribution);
    EXPECT_EQ(entree.GUID, lu.GUID);
}
