/*
 * Runs the service manager against real processes and real files. The tests install definitions,
 * start and stop them, and compare the returned codes, the last error message and the state read
 * back. What the manager knows of a service lies in two files of the machine's shared "services"
 * folder, a definition and a state, so tests also rewrite those files or change their owner to see
 * what is believed. The fixture sets the installation prefix before each test and removes the
 * usual service names after it. Checks that hand files to another account run only under root;
 * otherwise those tests return early.
 */
#include "platform/system/GestionnaireServices.h"

#include "platform/rtl/ErreursSysteme.h"
#include "platform/system/ObjetsNommes.h"
#include "platform/system/ProcessusMachine.h"
#include "platform/system/RacineMachine.h"
#include "tests/support/AutreCompteEssai.h"
#include "tests/support/Essais.h"
#include "tests/support/SecretMachineEssai.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace plateforme;

namespace {

// Programs root owns on every machine, in folders only root may change.
const String kDormir = u"/usr/bin/sleep";
// Serves the services whose reaction to a signal, or whose exit, has to be scripted.
const String kShell = u"/usr/bin/dash";

// The words of a running process, as the system has them.
std::vector<std::string> MotsDuProcessus(uint32_t APid) {
    // The system ends each argument with a zero byte, so the file is read as binary, to its end.
    // For a process that is gone the stream does not open and the result is an empty list.
    std::ifstream flux("/proc/" + std::to_string(APid) + "/cmdline", std::ios::binary);
    const std::string texte((std::istreambuf_iterator<char>(flux)),
                            std::istreambuf_iterator<char>());
    std::vector<std::string> mots;
    for (size_t debut = 0; debut < texte.size();) {
        // With "/usr/bin/sleep" and "1000" the text has 20 bytes: the first zero is at 14, the
        // next word starts at 15, its zero is at 19, and 20 ends the loop, so the closing zero
        // adds no empty word. When no zero is left, substr takes the rest and the start jumps to
        // the end.
        const size_t fin = texte.find('\0', debut);
        mots.push_back(texte.substr(debut, fin - debut));
        debut = fin == std::string::npos ? texte.size() : fin + 1;
    }
    return mots;
}

// The prefix /usr/bin is what lets kDormir and kShell pass the executable check. A test that moves
// the prefix needs no restoring step, as the next SetUp writes it again.
class GestionnaireServices : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test goes on with an unknown
    // prefix.
    void SetUp() override { ASSERT_TRUE(FPrefixe.Ecrire("/usr/bin")); }
    void TearDown() override {
        // The results are ignored because a test installs only some of these names. Removing a
        // running service stops it first, so a test that failed halfway leaves no long sleep
        // behind. A service installed under another name must be removed by its own test.
        for (const Char* nom : {u"Dormeur", u"Tetu", u"Bref", u"Ailleurs"})
            SupprimerService(nom);
    }
    // Only the name, program and arguments vary. The other fields hold fixed, non-empty values,
    // with an accent and apostrophes, so that the field by field comparison after LireService
    // would show any that was lost or altered.
    static TDefinitionService Definition(const String& ANom, const String& AExe,
                                         std::vector<String> AArguments) {
        TDefinitionService d;
        d.Nom = ANom;
        d.Libelle = u"Serveur d'essai é";
        d.Description = u"Un service d'essai";
        d.CheminExecutable = AExe;
        d.Arguments = std::move(AArguments);
        // This name does not decide who the process runs as: the life cycle test expects the
        // starter's own uid on it.
        d.Compte = u"vellary";
        d.Dependances = {u"HTTP"};
        return d;
    }
    // The machine setting read back by PrefixeInstallation(). Tests rewrite it midway to put an
    // unchanged executable outside the prefix.
    essais::TSecretMachineEssai FPrefixe{"PrefixeInstallation"};
};

// Only an executable that root alone can change, below the installation prefix, given as its
// canonical path.
TEST_F(GestionnaireServices, ExecutableAdmisOuRefuseAvecSaRaison) {
    // The link leads to a program that is admitted under its own path, so its refusal comes from
    // the link alone. A link left by an earlier run is removed first, since symlink fails on an
    // existing name.
    const String lien = DeUtf8(essais::DossierEssai()) + u"/lien-dormir";
    ::unlink(EnUtf8(lien).c_str());
    ASSERT_EQ(0, ::symlink("/usr/bin/sleep", EnUtf8(lien).c_str()));
    const String nonCanonique = u" » n'est pas le chemin complet et direct d'un fichier existant "
                                u"(sans lien symbolique, « . » ni « .. »).";
    struct TCas {
        String Chemin;
        String Raison; // empty: admitted
    };
    // A path that is empty, relative, indirect, missing or a link gets one and the same reason.
    // The last two paths are canonical and fail on the prefix instead; /usr/bin shows that the
    // prefix itself does not count as being below the prefix.
    const TCas cas[] = {
        {kDormir, u""},
        {u"", u"Le chemin « " + nonCanonique},
        {u"sleep", u"Le chemin « sleep" + nonCanonique},
        {u"/usr/bin/../bin/sleep", u"Le chemin « /usr/bin/../bin/sleep" + nonCanonique},
        {u"/usr//bin/sleep", u"Le chemin « /usr//bin/sleep" + nonCanonique},
        {u"/usr/bin/absent-ici", u"Le chemin « /usr/bin/absent-ici" + nonCanonique},
        {lien, u"Le chemin « " + lien + nonCanonique},
        {u"/usr/bin", u"Le fichier « /usr/bin » n'est pas sous le préfixe d'installation « "
                      u"/usr/bin »."},
        {u"/usr/sbin/nologin", u"Le fichier « /usr/sbin/nologin » n'est pas sous le préfixe "
                               u"d'installation « /usr/bin »."},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(EnUtf8(c.Chemin));
        // Starts non-empty so that the admitted case, which expects an empty reason, proves that
        // the check clears it.
        String raison = u"x";
        EXPECT_EQ(c.Raison.empty(), ExecutableDeServiceAdmis(c.Chemin, raison));
        EXPECT_EQ(c.Raison, raison);
    }
    // The prefix in the test's folder: the file's own rights, then each folder's.
    const std::string dossier = essais::DossierEssai() + "/prefixe";
    // The folder may remain from an earlier run with the 0775 set at the end of this test, and
    // mkdir's mode is cut by the umask, hence the explicit chmod that follows.
    ASSERT_TRUE(::mkdir(dossier.c_str(), 0755) == 0 || errno == EEXIST);
    ASSERT_EQ(0, ::chmod(dossier.c_str(), 0755));
    ASSERT_TRUE(FPrefixe.Ecrire(dossier));
    const std::string fichier = dossier + "/serveur";
    { std::ofstream(fichier) << "#!/bin/sh\n"; }
    const String nom = DeUtf8(fichier);
    String raison;
    // Without root the file belongs to the account running the test, so ownership is the only
    // refusal that can be reached. The folder has the same owner, yet the message names the file,
    // which is examined first.
    if (geteuid() != 0) {
        ASSERT_EQ(0, ::chmod(fichier.c_str(), 0755));
        EXPECT_FALSE(ExecutableDeServiceAdmis(nom, raison));
        EXPECT_EQ(u"Le fichier « " + nom + u" » n'appartient pas à root.", raison);
        return;
    }
    struct TDroits {
        mode_t Droits;
        String Raison;
    };
    // Each mode breaks one rule: 0775 lets the group write, 0757 lets everyone else write, and
    // 0644 gives no other account write access but lacks the execute bits.
    const TDroits droits[] = {
        {0775, u"Le fichier « " + nom + u" » est modifiable par d'autres comptes que root."},
        {0757, u"Le fichier « " + nom + u" » est modifiable par d'autres comptes que root."},
        {0644, u"Le fichier « " + nom + u" » n'est pas exécutable."},
    };
    for (const TDroits& d : droits) {
        ASSERT_EQ(0, ::chmod(fichier.c_str(), d.Droits));
        EXPECT_FALSE(ExecutableDeServiceAdmis(nom, raison));
        EXPECT_EQ(d.Raison, raison);
    }
    // Good rights are put back first, so that the owner is the only thing left to refuse. A group
    // of -1 leaves the group as it is.
    ASSERT_EQ(0, ::chmod(fichier.c_str(), 0755));
    ASSERT_EQ(0, ::chown(fichier.c_str(), 65534, static_cast<gid_t>(-1)));
    EXPECT_FALSE(ExecutableDeServiceAdmis(nom, raison));
    EXPECT_EQ(u"Le fichier « " + nom + u" » n'appartient pas à root.", raison);
    // The file must be fully acceptable again, or its own reason would hide the folder's.
    ASSERT_EQ(0, ::chown(fichier.c_str(), 0, static_cast<gid_t>(-1)));
    // A folder others may write into lets them put another file in its place.
    ASSERT_EQ(0, ::chmod(dossier.c_str(), 0775));
    EXPECT_FALSE(ExecutableDeServiceAdmis(nom, raison));
    EXPECT_EQ(u"Le dossier « " + DeUtf8(dossier) +
                  u" » est modifiable par d'autres comptes que "
                  u"root.",
              raison);
}

// Installed, started (a real process with its words), stopped, removed; the name compared
// without case; each step refused where it does not apply.
TEST_F(GestionnaireServices, CycleDeVieDUnService) {
    // The child started further down runs this same body with the role "lecteur". The branch comes
    // first, so the child only reads the store and never installs or stops anything.
    if (essais::RoleEnfant() == "lecteur") {
        const char* attendu = std::getenv("KT_ESSAI_PID_SERVICE");
        // Leaving through _Exit skips TearDown, which would remove the service the parent is still
        // testing. The exit code is the child's whole answer: 0 when both the state and the
        // process number match.
        std::_Exit(attendu != nullptr && EtatService(u"Dormeur") == SERVICE_RUNNING &&
                           std::to_string(ProcessusService(u"Dormeur")) == attendu
                       ? 0
                       : 1);
    }
    // 0 means that no such service is installed, which differs from SERVICE_STOPPED.
    EXPECT_EQ(0u, EtatService(u"Dormeur"));
    EXPECT_EQ(ERROR_SERVICE_DOES_NOT_EXIST, DemarrerService(u"Dormeur"));
    EXPECT_EQ(u"Le service spécifié n'existe pas en tant que service installé.",
              MessageDerniereErreur());
    const TDefinitionService definition = Definition(u"Dormeur", kDormir, {u"1000"});
    ASSERT_EQ(ERROR_SUCCESS, InstallerService(definition));
    // The refused definition has no arguments; the read-back that follows still finds "1000", so
    // the refusal replaced nothing.
    EXPECT_EQ(ERROR_SERVICE_EXISTS, InstallerService(Definition(u"DORMEUR", kDormir, {})));
    TDefinitionService lue;
    // Asked for in lower case, the service comes back with its name as it was installed,
    // "Dormeur".
    ASSERT_TRUE(LireService(u"dormeur", lue));
    EXPECT_EQ(definition.Nom, lue.Nom);
    EXPECT_EQ(definition.Libelle, lue.Libelle);
    EXPECT_EQ(definition.Description, lue.Description);
    EXPECT_EQ(definition.CheminExecutable, lue.CheminExecutable);
    EXPECT_EQ(definition.Arguments, lue.Arguments);
    EXPECT_EQ(definition.Compte, lue.Compte);
    EXPECT_EQ(definition.Dependances, lue.Dependances);
    EXPECT_EQ(SERVICE_STOPPED, EtatService(u"DoRmEuR"));
    EXPECT_EQ(0u, ProcessusService(u"Dormeur"));
    EXPECT_EQ(ERROR_SERVICE_NOT_ACTIVE, ArreterService(u"Dormeur", 1000));

    ASSERT_EQ(ERROR_SUCCESS, DemarrerService(u"Dormeur"));
    EXPECT_EQ(SERVICE_RUNNING, EtatService(u"Dormeur"));
    const uint32_t pid = ProcessusService(u"Dormeur");
    ASSERT_NE(0u, pid);
    // The executable's path comes first, as the program's own name, then the definition's
    // arguments in order.
    EXPECT_EQ((std::vector<std::string>{"/usr/bin/sleep", "1000"}), MotsDuProcessus(pid));
    // From its executable's folder, under the starter's account and with its environment (the
    // machine root among it).
    EXPECT_EQ("/usr/bin", std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/cwd"));
    // Starts at 1 so that, under root, a number left unwritten could not pass for uid 0.
    uint32_t compte = 1;
    ASSERT_TRUE(ProprietaireProcessus(pid, compte));
    EXPECT_EQ(geteuid(), compte);
    std::ifstream environnement("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
    const std::string variables((std::istreambuf_iterator<char>(environnement)),
                                std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos,
              variables.find("KT_RACINE_MACHINE=" + std::string(std::getenv("KT_RACINE_MACHINE"))));
    EXPECT_EQ(ERROR_SERVICE_ALREADY_RUNNING, DemarrerService(u"Dormeur"));
    // Another process of the machine reads the same state from the store.
    setenv("KT_ESSAI_PID_SERVICE", std::to_string(pid).c_str(), 1);
    // The expected number is put in the environment before the child is created, so that the child
    // inherits it.
    essais::TProcessusEnfant lecteur("lecteur");
    EXPECT_EQ(0, lecteur.Attendre());

    ASSERT_EQ(ERROR_SUCCESS, ArreterService(u"Dormeur", 5000));
    EXPECT_EQ(SERVICE_STOPPED, EtatService(u"Dormeur"));
    uint64_t debut = 0;
    // A start time that can no longer be read shows that the process is gone: ArreterService
    // returned only after its end, not just after asking for it.
    EXPECT_FALSE(DebutProcessus(pid, debut));
    EXPECT_EQ(ERROR_SERVICE_NOT_ACTIVE, ArreterService(u"Dormeur", 1000));

    // Started again, then removed while it runs: it is stopped first.
    ASSERT_EQ(ERROR_SUCCESS, DemarrerService(u"Dormeur"));
    const uint32_t second = ProcessusService(u"Dormeur");
    ASSERT_NE(0u, second);
    ASSERT_EQ(ERROR_SUCCESS, SupprimerService(u"dormeur"));
    EXPECT_FALSE(DebutProcessus(second, debut));
    EXPECT_EQ(0u, EtatService(u"Dormeur"));
    EXPECT_EQ(ERROR_SERVICE_DOES_NOT_EXIST, SupprimerService(u"Dormeur"));
}

// The recorded number names one process running the service's program: another that has it
// (here the test itself, with another start time, or running another program) is not the
// service, and is not stopped.
TEST_F(GestionnaireServices, UnAutreProcessusDuMemeNumeroNEstPasLeService) {
    ASSERT_EQ(ERROR_SUCCESS, InstallerService(Definition(u"Dormeur", kDormir, {u"1000"})));
    uint64_t debut = 0;
    ASSERT_TRUE(DebutProcessus(static_cast<uint32_t>(getpid()), debut));
    // The file name uses the lower case form of the service's name. Its content is one line, the
    // process number and then its start time.
    const std::string etat =
        EnUtf8(DossierObjetsNommes(TPorteeObjet::Machine, u"services")) + "/dormeur.etat";
    // The first round has the right number with a wrong start time; the second has both right, but
    // the program is this test and not sleep. If either were believed, ArreterService would be
    // aimed at the test itself.
    for (const uint64_t inscrit : {debut + 1, debut}) {
        SCOPED_TRACE(inscrit);
        { std::ofstream(etat) << getpid() << " " << inscrit << "\n"; }
        EXPECT_EQ(SERVICE_STOPPED, EtatService(u"Dormeur"));
        EXPECT_EQ(0u, ProcessusService(u"Dormeur"));
        EXPECT_EQ(ERROR_SERVICE_NOT_ACTIVE, ArreterService(u"Dormeur", 1000));
    }
    // The service's own process, recorded again, is the service.
    ASSERT_EQ(ERROR_SUCCESS, DemarrerService(u"Dormeur"));
    const uint32_t pid = ProcessusService(u"Dormeur");
    ASSERT_NE(0u, pid);
    // The same line written by hand with true values is accepted, so the refusals above came from
    // the values and not from who wrote the file.
    ASSERT_TRUE(DebutProcessus(pid, debut));
    { std::ofstream(etat) << pid << " " << debut << "\n"; }
    EXPECT_EQ(SERVICE_RUNNING, EtatService(u"Dormeur"));
    EXPECT_EQ(ERROR_SUCCESS, ArreterService(u"Dormeur", 5000));
}

// A service that does not end on the stop request is ended when the delay has passed; one
// that ends by itself is no longer running.
TEST_F(GestionnaireServices, ArretForceApresLeDelaiEtFinSpontanee) {
    // The shell tells that its trap is set by making the file.
    const std::string pret = essais::DossierEssai() + "/tetu-pret";
    // After -c and the script, the shell takes the next word as $0 and the one after as $1, so
    // "tetu" only fills the first place and the path of the ready file is $1. An empty trap makes
    // the shell ignore TERM, and the sleeps it starts inherit that.
    ASSERT_EQ(ERROR_SUCCESS, InstallerService(Definition(
                                 u"Tetu", kShell,
                                 {u"-c", u"trap '' TERM; : > \"$1\"; while :; do sleep 1; done",
                                  u"tetu", DeUtf8(pret)})));
    ASSERT_EQ(ERROR_SUCCESS, DemarrerService(u"Tetu"));
    const uint32_t pid = ProcessusService(u"Tetu");
    ASSERT_NE(0u, pid);
    // A stop request sent before the trap is set would end the shell at once, and the forced end
    // would never be exercised.
    ASSERT_TRUE(essais::AttendreQue([&] { return ::access(pret.c_str(), F_OK) == 0; }));
    // A forced end still counts as success; the short delay only has to run out.
    ASSERT_EQ(ERROR_SUCCESS, ArreterService(u"Tetu", 100));
    uint64_t debut = 0;
    EXPECT_FALSE(DebutProcessus(pid, debut));
    EXPECT_EQ(SERVICE_STOPPED, EtatService(u"Tetu"));

    ASSERT_EQ(ERROR_SUCCESS, InstallerService(Definition(u"Bref", kShell, {u"-c", u"exit 0"})));
    // The program may already have ended when DemarrerService looks at it, so both codes are
    // right. The state is then polled, as the end comes at its own time.
    const uint32_t code = DemarrerService(u"Bref");
    EXPECT_TRUE(code == ERROR_SUCCESS || code == ERROR_SERVICE_NOT_ACTIVE) << code;
    EXPECT_TRUE(essais::AttendreQue([] { return EtatService(u"Bref") == SERVICE_STOPPED; }));
}

// What may not become a service is refused with its code and reason, and nothing is stored;
// an executable that no longer passes the check is not started.
TEST_F(GestionnaireServices, InstallationEtDemarrageRefuses) {
    struct TCas {
        const char* Nom;
        TDefinitionService Definition;
        uint32_t Code;
        String Message;
    };
    // Starts from a valid definition and applies a single change, so each case is refused for that
    // change alone.
    auto avec = [](auto AModifier) {
        TDefinitionService d = Definition(u"Ailleurs", kDormir, {u"1"});
        AModifier(d);
        return d;
    };
    // The name of 241 characters is the first length refused; 240 is installed further down. The
    // argument with a line end carries text shaped like another entry, "Executable=/x".
    const TCas cas[] = {
        {"nom vide", avec([](auto& d) { d.Nom = u""; }), ERROR_INVALID_NAME,
         u"Le nom de service «  » n'est pas valide."},
        {"nom avec un séparateur", avec([](auto& d) { d.Nom = u"a/b"; }), ERROR_INVALID_NAME,
         u"Le nom de service « a/b » n'est pas valide."},
        {"nom caché", avec([](auto& d) { d.Nom = u".a"; }), ERROR_INVALID_NAME,
         u"Le nom de service « .a » n'est pas valide."},
        {"nom trop long", avec([](auto& d) { d.Nom = String(241, u'a'); }), ERROR_INVALID_NAME,
         u"Le nom de service « " + String(241, u'a') + u" » n'est pas valide."},
        {"sans exécutable", avec([](auto& d) { d.CheminExecutable.clear(); }),
         ERROR_INVALID_PARAMETER, u"Paramètre incorrect."},
        {"fin de ligne dans un argument",
         avec([](auto& d) { d.Arguments = {u"1\nExecutable=/x"}; }), ERROR_INVALID_PARAMETER,
         u"Paramètre incorrect."},
        {"exécutable hors du préfixe",
         avec([](auto& d) { d.CheminExecutable = u"/usr/sbin/nologin"; }), ERROR_ACCESS_DENIED,
         u"Le fichier « /usr/sbin/nologin » n'est pas sous le préfixe d'installation « /usr/bin "
         u"»."},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        EXPECT_EQ(c.Code, InstallerService(c.Definition));
        // The message belongs to the last error, so it is read before any other call could replace
        // it.
        EXPECT_EQ(c.Message, MessageDerniereErreur());
        EXPECT_EQ(0u, EtatService(c.Definition.Nom));
    }
    // The longest name still makes its files.
    const String long_ = String(239, u'a') + u"Z";
    ASSERT_EQ(ERROR_SUCCESS, InstallerService(Definition(long_, kDormir, {u"1000"})));
    EXPECT_EQ(SERVICE_STOPPED, EtatService(long_));
    ASSERT_EQ(ERROR_SUCCESS, DemarrerService(long_));
    EXPECT_EQ(SERVICE_RUNNING, EtatService(long_));
    // TearDown does not know this name, so the removal, which also ends the running process,
    // happens here.
    EXPECT_EQ(ERROR_SUCCESS, SupprimerService(long_));

    ASSERT_EQ(ERROR_SUCCESS, InstallerService(Definition(u"Ailleurs", kDormir, {u"1000"})));
    // The definition stays as it was when admitted and only the prefix moves, which shows that the
    // check is made again at each start.
    ASSERT_TRUE(FPrefixe.Ecrire("/usr/sbin"));
    EXPECT_EQ(ERROR_ACCESS_DENIED, DemarrerService(u"Ailleurs"));
    EXPECT_EQ(u"Le fichier « /usr/bin/sleep » n'est pas sous le préfixe d'installation « "
              u"/usr/sbin ».",
              MessageDerniereErreur());
    EXPECT_EQ(SERVICE_STOPPED, EtatService(u"Ailleurs"));

    // The store is shared with the suite's group: what a member of it wrote starts nothing,
    // names no process, and sets no prefix.
    if (geteuid() != 0) return;
    // With the prefix right again, the refusals that follow can only come from the definition
    // file's owner or rights.
    ASSERT_TRUE(FPrefixe.Ecrire("/usr/bin"));
    const std::string dossier = EnUtf8(DossierObjetsNommes(TPorteeObjet::Machine, u"services"));
    const std::string fichier = dossier + "/ailleurs.service";
    ASSERT_EQ(0, ::chown(fichier.c_str(), essais::kAutreCompte, static_cast<gid_t>(-1)));
    EXPECT_EQ(ERROR_ACCESS_DENIED, DemarrerService(u"Ailleurs"));
    EXPECT_EQ(u"Le fichier « " + DeUtf8(fichier) +
                  u" » a été écrit par un autre compte (uid 65534).",
              MessageDerniereErreur());
    ASSERT_EQ(0, ::chown(fichier.c_str(), 0, static_cast<gid_t>(-1)));
    // Ownership is restored first, so that group write access is the only thing wrong.
    ASSERT_EQ(0, ::chmod(fichier.c_str(), 0660));
    EXPECT_EQ(ERROR_ACCESS_DENIED, DemarrerService(u"Ailleurs"));
    EXPECT_EQ(u"Le fichier « " + DeUtf8(fichier) + u" » est modifiable par d'autres comptes.",
              MessageDerniereErreur());
    // Group read access is no obstacle to starting.
    ASSERT_EQ(0, ::chmod(fichier.c_str(), 0640));
    ASSERT_EQ(ERROR_SUCCESS, DemarrerService(u"Ailleurs"));
    const std::string etat = dossier + "/ailleurs.etat";
    // The process is still running, but a state file owned by another account is not believed, so
    // the service reads as stopped and cannot be stopped.
    ASSERT_EQ(0, ::chown(etat.c_str(), essais::kAutreCompte, static_cast<gid_t>(-1)));
    EXPECT_EQ(SERVICE_STOPPED, EtatService(u"Ailleurs"));
    EXPECT_EQ(ERROR_SERVICE_NOT_ACTIVE, ArreterService(u"Ailleurs", 1000));
    // Once root owns the file again, the same content is believed and the real process can be
    // ended.
    ASSERT_EQ(0, ::chown(etat.c_str(), 0, static_cast<gid_t>(-1)));
    EXPECT_EQ(ERROR_SUCCESS, ArreterService(u"Ailleurs", 5000));
    // The setting still says /usr/bin, but its owner makes it ignored, and PrefixeInstallation
    // gives a path of its own instead.
    const std::string reglage = EnUtf8(RacineMachine()) + "/parametres/PrefixeInstallation";
    ASSERT_EQ(0, ::chown(reglage.c_str(), essais::kAutreCompte, static_cast<gid_t>(-1)));
    EXPECT_EQ(u"/opt/vellary", PrefixeInstallation());
}

} // namespace
