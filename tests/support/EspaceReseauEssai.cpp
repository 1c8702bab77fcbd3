/*
 * Runs the current test a second time inside a new user and network namespace, by way of unshare
 * and a shell. The parent first tries the interface script alone, which tells a machine that
 * cannot do this from a test that fails, then starts the test binary behind the same script with a
 * role in its environment. The child finds that role and goes on with the test body.
 */
#include "tests/support/EspaceReseauEssai.h"

#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <climits>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace essais {

namespace {

constexpr const char* kRole = "espace-reseau";

constexpr const char* kInterfaces =
    "ip link set lo up && ip link add ve0 type veth peer name ve1 && ip link set ve0 up && "
    "ip link set ve1 up && ip addr add 10.9.0.1/24 dev ve0 && ip addr add 10.9.0.2/24 dev ve1 "
    "&& ip -6 addr add fd09::1/64 dev ve0 nodad && ip -6 addr add fd09::2/64 dev ve1 nodad && "
    "ip route add 224.0.0.0/4 dev ve0 && ip route add 255.255.255.255/32 dev ve0 && "
    "ip -6 route add ff00::/8 dev ve0 table local";
constexpr const char* kBoucleSeule = "ip link set lo up";

// The argv and envp arrays borrow their pointers from the caller's strings, which must live until
// the return. Gives -1 when nothing could be started, else the exit code, or 128 plus the signal:
// SIGKILL (9) gives 137.
int Lancer(const std::vector<std::string>& AArguments, const std::vector<std::string>& AEnv) {
    std::vector<char*> argv;
    for (const std::string& a : AArguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : AEnv)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int statut = 0;
    while (waitpid(pid, &statut, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
}

} // namespace

bool DansUnEspaceReseauAPart(std::string& ARaison, bool ASansRoutes) {
    ARaison.clear();
    if (RoleEnfant() == kRole) return false;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("KT_ESSAI_ROLE=", 0) != 0) env.emplace_back(*e);
    const std::string script = ASansRoutes ? kBoucleSeule : kInterfaces;
    if (Lancer({"unshare", "-rn", "sh", "-c", script}, env) != 0) {
        ARaison = "pas d'espace de noms réseau (unshare -rn et ip link/veth impossibles ici)";
        return true;
    }
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    char exe[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) {
        ADD_FAILURE() << "readlink /proc/self/exe";
        return true;
    }
    exe[n] = '\0';
    env.push_back(std::string("KT_ESSAI_ROLE=") + kRole);
    // sh -c takes the word after the script as $0 and the rest as $@, so exec replaces the shell
    // by the test binary with its options, and its exit code comes back here.
    const int code =
        Lancer({"unshare", "-rn", "sh", "-c", script + " && exec \"$0\" \"$@\"", exe,
                std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name(),
                "--gtest_brief=1"},
               env);
    EXPECT_EQ(0, code) << "le test a échoué dans son espace réseau";
    return true;
}

} // namespace essais
