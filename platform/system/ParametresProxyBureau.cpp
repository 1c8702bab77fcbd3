/*
 * Collects the user's proxy settings from the desktop or, failing that, from environment
 * variables, in one common form. The desktop branch runs gsettings once per key through a pipe and
 * picks the quoted strings out of its output. Once the desktop's mode is read, its answer stands
 * and the environment is not consulted, even if no proxy results. Both branches append to the same
 * structure, which must therefore start empty.
 */
#include "platform/system/ParametresProxyBureau.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace plateforme {

namespace {

std::string Variable(const char* ANom) {
    const char* valeur = std::getenv(ANom);
    return valeur != nullptr ? valeur : "";
}

// The output of "gsettings get <schema> <key>", its final line break removed; false when
// the program cannot be run or fails.
bool LireCle(const std::string& ASchema, const std::string& ACle, std::string& AValeur) {
    int tube[2];
    // Close-on-exec keeps both ends out of the child; the copy made on its descriptor 1 does not
    // carry the flag and stays open.
    if (::pipe2(tube, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, tube[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> mots{"gsettings", "get", ASchema, ACle};
    std::vector<char*> argv;
    // argv points into the strings of mots, which must stay unchanged until the program is
    // started.
    for (std::string& mot : mots)
        argv.push_back(mot.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int r = ::posix_spawnp(&pid, "gsettings", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(tube[1]);
    if (r != 0) {
        ::close(tube[0]);
        return false;
    }
    AValeur.clear();
    char tampon[512];
    // The end of the stream comes only when no write end is left open, which is why the parent
    // closed its own before this loop.
    for (;;) {
        const ssize_t n = ::read(tube[0], tampon, sizeof tampon);
        if (n > 0) {
            AValeur.append(tampon, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(tube[0]);
    int etat = 0;
    // Also reaps the child, which would otherwise stay a zombie; a signal only restarts the wait.
    while (::waitpid(pid, &etat, 0) < 0 && errno == EINTR) {
    }
    while (!AValeur.empty() && (AValeur.back() == '\n' || AValeur.back() == '\r'))
        AValeur.pop_back();
    return WIFEXITED(etat) && WEXITSTATUS(etat) == 0;
}

// A GVariant text of a string ('x') or an array of strings (['a', 'b'] or @as []): the
// strings, in order.
std::vector<std::string> Chaines(const std::string& ATexte) {
    std::vector<std::string> chaines;
    for (size_t i = 0; i < ATexte.size(); ++i) {
        const char guillemet = ATexte[i];
        // Whatever lies outside quotes is skipped, so "@as []" gives no string. The quote that
        // opened a string must close it: "it's" in double quotes keeps its apostrophe.
        if (guillemet != '\'' && guillemet != '"') continue;
        std::string chaine;
        for (++i; i < ATexte.size() && ATexte[i] != guillemet; ++i) {
            // A backslash is dropped and the next character kept as it is, so an escaped quote
            // does not end the string.
            if (ATexte[i] == '\\' && i + 1 < ATexte.size()) ++i;
            chaine += ATexte[i];
        }
        chaines.push_back(chaine);
    }
    return chaines;
}

std::string Chaine(const std::string& ASchema, const std::string& ACle) {
    std::string texte;
    if (!LireCle(ASchema, ACle, texte)) return "";
    const std::vector<std::string> chaines = Chaines(texte);
    return chaines.empty() ? "" : chaines.front();
}

// "h:port" of one protocol's manual proxy, "" without host or port.
std::string ProxyManuel(const std::string& AProtocole) {
    const std::string schema = "org.gnome.system.proxy." + AProtocole;
    const std::string hote = Chaine(schema, "host");
    std::string port;
    // The port is a number, printed without quotes, so the raw output is used: host 'h' and port
    // 3128 give "h:3128". Port 0 counts as none.
    if (hote.empty() || !LireCle(schema, "port", port) || port.empty() || port == "0") return "";
    return hote + ":" + port;
}

bool LireBureau(TParametresProxyBureau& AParametres) {
    if (Variable("DBUS_SESSION_BUS_ADDRESS").empty()) return false;
    std::string texte;
    if (!LireCle("org.gnome.system.proxy", "mode", texte)) return false;
    const std::vector<std::string> mode = Chaines(texte);
    if (mode.empty()) return false;
    // Any other mode, such as "none", leaves the structure empty yet returns true: a desktop set
    // to use no proxy overrides the variables.
    if (mode.front() == "auto") {
        AParametres.UrlConfig = Chaine("org.gnome.system.proxy", "autoconfig-url");
    } else if (mode.front() == "manual") {
        for (const char* protocole : {"http", "https"}) {
            const std::string proxy = ProxyManuel(protocole);
            if (proxy.empty()) continue;
            if (!AParametres.Proxies.empty()) AParametres.Proxies += ";";
            AParametres.Proxies += std::string(protocole) + "=" + proxy;
        }
        if (LireCle("org.gnome.system.proxy", "ignore-hosts", texte))
            for (const std::string& hote : Chaines(texte)) {
                if (!AParametres.Exceptions.empty()) AParametres.Exceptions += ";";
                AParametres.Exceptions += hote;
            }
    }
    return true;
}

bool LireEnvironnement(TParametresProxyBureau& AParametres) {
    bool trouve = false;
    for (const char* protocole : {"http", "https"}) {
        std::string valeur = Variable((std::string(protocole) + "_proxy").c_str());
        if (valeur.empty()) continue;
        trouve = true;
        const std::string adresse = AdresseDepuisVariableProxy(valeur);
        if (adresse.empty()) continue;
        if (!AParametres.Proxies.empty()) AParametres.Proxies += ";";
        AParametres.Proxies += std::string(protocole) + "=" + adresse;
    }
    const std::string exceptions = Variable("no_proxy");
    if (!exceptions.empty()) {
        trouve = true;
        for (char c : exceptions)
            AParametres.Exceptions += c == ',' ? ';' : c;
    }
    return trouve;
}

} // namespace

std::string AdresseDepuisVariableProxy(const std::string& AValeur) {
    std::string adresse = AValeur;
    const size_t schema = adresse.find("://");
    if (schema != std::string::npos) adresse.erase(0, schema + 3);
    const size_t fin = adresse.find('/');
    if (fin != std::string::npos) adresse.erase(fin);
    const size_t arobase = adresse.rfind('@');
    if (arobase != std::string::npos) adresse.erase(0, arobase + 1);
    return adresse;
}

bool LireParametresProxyBureau(TParametresProxyBureau& AParametres) {
    // Clears what the caller's structure held, since the readers append to Proxies and Exceptions.
    AParametres = TParametresProxyBureau{};
    if (LireBureau(AParametres)) return true;
    AParametres = TParametresProxyBureau{};
    return LireEnvironnement(AParametres);
}

} // namespace plateforme
