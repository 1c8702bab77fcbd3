#include "tests/support/MandataireSquidEssai.h"

#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <atomic>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace essais {

namespace {

const char* const kSquid = "/usr/sbin/squid";
const char* const kAideBasique = "/usr/lib/squid/basic_ncsa_auth";
// Printed once the listening socket is open.
const char* const kPret = "Accepting HTTP Socket connections";

// Started as root, squid runs as an unprivileged user (it refuses root): that user must reach
// and write its folder, and read its credentials.
struct TUtilisateurSquid {
    bool Changer = false;
    std::string Nom;
    uid_t Uid = 0;
    gid_t Gid = 0;
};

TUtilisateurSquid UtilisateurSquid() {
    TUtilisateurSquid u;
    if (geteuid() != 0) return u;
    for (const char* nom : {"proxy", "nobody"}) {
        if (const passwd* p = getpwnam(nom)) {
            u.Changer = true;
            u.Nom = nom;
            u.Uid = p->pw_uid;
            u.Gid = p->pw_gid;
            return u;
        }
    }
    throw std::runtime_error("ni l'utilisateur proxy ni nobody pour squid");
}

void OuvrirAUtilisateur(const std::string& ADossier, const TUtilisateurSquid& AUtilisateur) {
    namespace fs = std::filesystem;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(ADossier))
        if (lchown(e.path().c_str(), AUtilisateur.Uid, AUtilisateur.Gid) != 0)
            throw std::runtime_error("chown " + e.path().string());
    if (chown(ADossier.c_str(), AUtilisateur.Uid, AUtilisateur.Gid) != 0)
        throw std::runtime_error("chown " + ADossier);
    // The test's folders above it (created 0700) only get the right to be passed through.
    const fs::path racine = fs::weakly_canonical(DossierEssai());
    for (fs::path p = fs::weakly_canonical(ADossier).parent_path();
         !p.empty() && p != p.root_path(); p = p.parent_path()) {
        const std::string texte = p.string();
        if (texte.compare(0, racine.string().size(), racine.string()) != 0) break;
        struct stat s {};
        if (stat(texte.c_str(), &s) == 0 && (s.st_mode & S_IXOTH) == 0)
            chmod(texte.c_str(), (s.st_mode & 07777) | S_IXOTH);
    }
}

std::string Configuration(const std::string& ADossier, uint16_t APort,
                          const TUtilisateurSquid& AUtilisateur) {
    std::string c;
    c += "http_port 127.0.0.1:" + std::to_string(APort) + "\n";
    c += "pid_filename " + ADossier + "/squid.pid\n";
    c += "cache_log " + ADossier + "/cache.log\n";
    c += "access_log stdio:" + ADossier + "/access.log\n";
    c += "coredump_dir " + ADossier + "\n";
    // No disk cache, a small memory one that nothing goes into.
    c += "cache_store_log none\n"
         "cache_mem 8 MB\n"
         "cache deny all\n"
         "netdb_filename none\n"
         "pinger_enable off\n"
         // Nothing leaves the machine: the tests' servers are addresses.
         "dns_nameservers 127.0.0.1\n"
         "visible_hostname localhost\n"
         "shutdown_lifetime 0 seconds\n";
    if (AUtilisateur.Changer) c += "cache_effective_user " + AUtilisateur.Nom + "\n";
    c += std::string("auth_param basic program ") + kAideBasique + " " + ADossier +
         "/utilisateurs\n";
    c += "auth_param basic children 2 startup=0 idle=1\n"
         "auth_param basic realm essai\n"
         "acl authentifies proxy_auth REQUIRED\n"
         "http_access allow authentifies\n"
         "http_access deny all\n";
    return c;
}

std::atomic<int> gNumeroService{0};

} // namespace

std::string TMandataireSquidEssai::Absence() {
    if (access(kSquid, X_OK) != 0)
        return std::string("squid absent (") + kSquid + ") : scripts/installer-paquets.sh";
    if (access(kAideBasique, X_OK) != 0)
        return std::string("assistant d'authentification de squid absent (") + kAideBasique + ")";
    return {};
}

TMandataireSquidEssai::TMandataireSquidEssai(const std::string& ADossier,
                                             const std::string& AIdentifiant,
                                             const std::string& AMotDePasse)
    : FDossier(ADossier) {
    std::filesystem::create_directories(FDossier);
    // The password file of squid's helper, "login:hash" with an Apache MD5 hash; the password
    // goes to openssl through a file, never on a command line.
    EcrireFichier(FDossier + "/mot-de-passe", AMotDePasse + "\n");
    if (!ExecuterDans(FDossier, "openssl passwd -apr1 -in mot-de-passe > empreinte")) {
        throw std::runtime_error("openssl passwd : " + LireFichier(FDossier + "/commandes.log"));
    }
    std::filesystem::remove(FDossier + "/mot-de-passe");
    std::string empreinte = LireFichier(FDossier + "/empreinte");
    while (!empreinte.empty() && (empreinte.back() == '\n' || empreinte.back() == '\r'))
        empreinte.pop_back();
    EcrireFichier(FDossier + "/utilisateurs", AIdentifiant + ":" + empreinte + "\n");
    FNomService = "essai" + std::to_string(getpid()) + "n" + std::to_string(++gNumeroService);
    for (int essai = 0; essai < 10; ++essai)
        if (Demarrer()) return;
    throw std::runtime_error("squid ne trouve pas de port libre");
}

TMandataireSquidEssai::~TMandataireSquidEssai() {
    Arreter();
}

bool TMandataireSquidEssai::Demarrer() {
    const TUtilisateurSquid utilisateur = UtilisateurSquid();
    FPort = TProgrammeJournalEssai::PortLibre();
    EcrireFichier(FDossier + "/squid.conf", Configuration(FDossier, FPort, utilisateur));
    if (utilisateur.Changer) OuvrirAUtilisateur(FDossier, utilisateur);

    const std::string configuration = FDossier + "/squid.conf";
    // In the foreground (-N), its log at level 1 copied to its error output (-d 1), with a
    // service name of its own for its shared memory segments (-n); in a process group of its
    // own, so that its password helpers go with it.
    FProgramme.Lancer("squid", {kSquid, "-N", "-d", "1", "-n", FNomService, "-f", configuration},
                      true);
    std::string sortieSquid;
    if (FProgramme.AttendreTexte(kPret, sortieSquid)) return true;
    Arreter();
    if (sortieSquid.find("Address already in use") != std::string::npos) return false;
    throw std::runtime_error("squid ne démarre pas :\n" + sortieSquid);
}

std::string TMandataireSquidEssai::Messages() const {
    return FProgramme.Sortie() + (FProgramme.Fini() ? "\n(squid s'est arrêté)\n" : "");
}

void TMandataireSquidEssai::Arreter() {
    FProgramme.Arreter();
    // Killed, squid leaves its shared memory segments behind.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/shm", ec))
        if (e.path().filename().string().rfind(FNomService + "-", 0) == 0)
            std::filesystem::remove(e.path(), ec);
}

std::string TMandataireSquidEssai::Adresse() const {
    return "127.0.0.1:" + std::to_string(FPort);
}

std::string TMandataireSquidEssai::JournalAcces() const {
    return LireFichier(FDossier + "/access.log");
}

std::string
TMandataireSquidEssai::AttendreLigneJournal(std::initializer_list<std::string> AFragments) const {
    std::string journal;
    AttendreQue([&] {
        journal = JournalAcces();
        std::istringstream lignes(journal);
        for (std::string ligne; std::getline(lignes, ligne);) {
            bool toutes = true;
            for (const std::string& f : AFragments)
                toutes = toutes && ligne.find(f) != std::string::npos;
            if (toutes) return true;
        }
        return false;
    });
    return journal;
}

} // namespace essais
