#include "foundation/text/KtFile.h"

#include "foundation/text/KtFactoryGUID.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FluxFichier.h"
#include "windows/KtPath.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fnmatch.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace KtFile {

namespace {

const Char* const kNiFichierNiDossier = u"Le chemin n'est ni un fichier ni un dossier : ";

bool Correspond(const std::string& nom, const std::string& masque) {
    // The platform's "*.*" and "*" match every name, with or without a dot.
    if (masque == "*.*" || masque == "*") return true;
    return ::fnmatch(masque.c_str(), nom.c_str(), 0) == 0;
}

std::vector<std::string> Entrees(const std::string& dossier, const std::string& masque) {
    std::vector<std::string> noms;
    DIR* d = ::opendir(dossier.c_str());
    if (d == nullptr) return noms;
    while (const dirent* e = ::readdir(d)) {
        const std::string nom = e->d_name;
        if (nom == "." || nom == "..") continue;
        if (Correspond(nom, masque)) noms.push_back(nom);
    }
    ::closedir(d);
    return noms;
}

} // namespace

bool CreerRepertoire(const String& ARepertoire) {
    if (ARepertoire.empty()) return false;
    try {
        const std::filesystem::path chemin(plateforme::EnUtf8(ARepertoire));
        std::error_code erreur;
        std::filesystem::create_directories(chemin, erreur);
        return std::filesystem::is_directory(chemin, erreur);
    } catch (...) {
        return false;
    }
}

bool SupprimerRepertoire(const String& ARepertoire, bool AAvecContenu) {
    bool contenu = true;
    if (AAvecContenu) contenu = SupprimerContenuRepertoire(ARepertoire, u"*.*");
    const bool supprime = ::rmdir(plateforme::EnUtf8(ARepertoire).c_str()) == 0;
    return supprime && contenu;
}

bool SupprimerContenuRepertoire(const String& ARepertoire, const String& AMasque) {
    bool tout = true;
    for (const std::string& nom :
         Entrees(plateforme::EnUtf8(ARepertoire), plateforme::EnUtf8(AMasque))) {
        const String chemin = KtPath::CombinerChemin(ARepertoire, plateforme::DeUtf8(nom), true);
        const std::string c = plateforme::EnUtf8(chemin);
        struct stat s;
        if (::lstat(c.c_str(), &s) != 0) throw Exception(kNiFichierNiDossier + chemin);
        if (S_ISDIR(s.st_mode)) {
            // The owner's rights, so that a read-only folder can be listed and emptied.
            ::chmod(c.c_str(), (s.st_mode & 07777) | S_IRWXU);
            if (!SupprimerRepertoire(chemin, true)) tout = false;
        } else {
            // A link goes as a link: its target is never touched.
            if (!S_ISLNK(s.st_mode)) ::chmod(c.c_str(), (s.st_mode & 07777) | S_IWUSR);
            if (::unlink(c.c_str()) != 0) tout = false;
        }
    }
    return tout;
}

bool RepertoireAccessibleEnEcriture(const String& ARepertoire) {
    try {
        const String chemin = KtPath::CombinerChemin(ARepertoire, TKtFactoryGUID::CreateGUID());
        { TFileStream fichier(chemin, fmCreate | fmExclusive | fmShareDenyWrite); }
        return ::unlink(plateforme::EnUtf8(chemin).c_str()) == 0;
    } catch (...) {
        return false;
    }
}

} // namespace KtFile

namespace {

// A command line's words: blanks separate them, double quotes group, and a backslash
// before a double quote stands for the quote itself.
std::vector<std::string> Mots(const String& parametres) {
    std::vector<std::string> mots;
    String mot;
    bool dansMot = false, guillemets = false;
    for (size_t i = 0; i < parametres.size(); ++i) {
        const Char c = parametres[i];
        if (c == u'\\' && i + 1 < parametres.size() && parametres[i + 1] == u'"') {
            mot.push_back(u'"');
            dansMot = true;
            ++i;
        } else if (c == u'"') {
            guillemets = !guillemets;
            dansMot = true;
        } else if ((c == u' ' || c == u'\t') && !guillemets) {
            if (dansMot) mots.push_back(plateforme::EnUtf8(mot));
            mot.clear();
            dansMot = false;
        } else {
            mot.push_back(c);
            dansMot = true;
        }
    }
    if (dansMot) mots.push_back(plateforme::EnUtf8(mot));
    return mots;
}

bool Lancer(const std::string& programme, const std::vector<std::string>& arguments,
            const std::string& dossier, bool cache) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (cache) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    if (!dossier.empty()) posix_spawn_file_actions_addchdir_np(&actions, dossier.c_str());
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(programme.c_str()));
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int r = posix_spawnp(&pid, programme.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (r != 0) return false;
    // The shell does not wait for what it starts; the child is reaped when it ends.
    std::thread([pid] {
        int etat;
        while (::waitpid(pid, &etat, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool EstUrl(const String& s) {
    return s.find(u"://") != String::npos || s.rfind(u"mailto:", 0) == 0;
}

} // namespace

bool ExecuterShell(const String& AFichier, const String& AVerbe, const String& AParametres,
                   const String& ARepertoire, bool ACache) {
    try {
        const String verbe = plateforme::MajusculesAscii(AVerbe);
        if (!verbe.empty() && verbe != u"OPEN" && verbe != u"EXPLORE") return false;
        const std::string fichier = plateforme::EnUtf8(AFichier);
        const std::string dossier = plateforme::EnUtf8(ARepertoire);
        if (EstUrl(AFichier)) return Lancer("xdg-open", {fichier}, dossier, ACache);
        struct stat s;
        if (fichier.empty() || ::stat(fichier.c_str(), &s) != 0) return false;
        if (verbe == u"EXPLORE") {
            if (!S_ISDIR(s.st_mode)) return false;
            return Lancer("xdg-open", {fichier}, dossier, ACache);
        }
        if (S_ISREG(s.st_mode) && ::access(fichier.c_str(), X_OK) == 0) {
            // Absolute: the program is this file, neither one found in PATH nor one beside
            // the working folder.
            const std::string programme = std::filesystem::absolute(fichier).string();
            return Lancer(programme, Mots(AParametres), dossier, ACache);
        }
        return Lancer("xdg-open", {fichier}, dossier, ACache);
    } catch (...) {
        return false;
    }
}
