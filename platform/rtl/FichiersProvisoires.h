#pragma once
// The temporary files of the atomic replacements of a whole file, for every writer of the
// platform that replaces a file by renaming a new one over it.
//
// A temporary lies beside the file it replaces, hidden, and is named after that file, its
// writer's process and a marker: "." + file name + ".ktprov-" + pid + "-" + 8 random
// hexadecimal digits + ".tmp". Its writer holds a lock (flock) on it from its creation until
// it has been renamed over the file. A writer killed in between leaves it behind; the next
// writer of the same file removes it: a temporary is stale when nobody holds its lock and
// either its writer's process is gone, or it is older than the file (its pid was reused).

#include <cstdint>
#include <string>
#include <sys/types.h>

namespace plateforme {

// The marker that tells the temporaries of these writers from any other file.
inline constexpr const char* kMarqueProvisoire = ".ktprov-";

// The name (last component) of a temporary of the file named ANomCible.
std::string NomProvisoire(const std::string& ANomCible, pid_t APid, uint32_t AAlea);
// True when ANom is the name of a temporary of the file named ANomCible, with its writer.
bool EstNomProvisoire(const std::string& ANomCible, const std::string& ANom, pid_t& APid);

// Removes the stale temporaries of the file ACible (a path); gives how many went. A
// temporary whose lock is held always stays, and so does one whose writer lives unless it
// is older than the file and its lock could be tested; entries that are not regular files
// are left alone.
size_t SupprimerProvisoiresAbandonnes(const std::string& ACible);

// Flushes the folder of ACible, so that a rename in it reaches the disk.
void SynchroniserDossier(const std::string& ACible);

// One new temporary of a file, removed (closed and unlinked) with this object unless it
// was renamed over the file.
class TFichierProvisoire {
public:
    // Nothing is created yet. ACible is the path the temporary will be renamed to.
    explicit TFichierProvisoire(std::string ACible);
    ~TFichierProvisoire();
    TFichierProvisoire(const TFichierProvisoire&) = delete;
    TFichierProvisoire& operator=(const TFichierProvisoire&) = delete;

    // Removes the stale temporaries of the file, then creates a new one (never following
    // a link, never reusing a name) with the mode, the umask applying, and takes its lock.
    // False with errno set.
    bool Creer(mode_t AMode);
    // Renames the temporary over the file, then lets its lock go; the descriptor stays
    // open. False with errno set (the temporary is then still there, removed with this
    // object or by Abandonner).
    bool Remplacer();
    // Gives the temporary the file's name only when no file has it (link, then the
    // temporary's name removed), so a whole copy appears or none. False with errno set
    // (EEXIST when the file is there; the temporary then goes with this object).
    bool Publier();
    // Closes and removes the temporary (when not renamed); errno is kept.
    void Abandonner();
    // After Remplacer: gives the open descriptor to the caller, who closes it.
    int Detacher();

    int Descripteur() const { return fd_; }
    const std::string& Chemin() const { return chemin_; }
    const std::string& Cible() const { return cible_; }

private:
    // Gives the temporary the file's name, over an existing file or only where none is.
    bool Nommer(bool AEcraser);

    std::string cible_;
    std::string chemin_;
    int fd_ = -1;
    bool renomme_ = false;
};

} // namespace plateforme
