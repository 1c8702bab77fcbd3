#pragma once
// What the system knows of a file: its kind, its owner and its access bits, what tells one
// version of it from another; the user the process runs as; and the few operations on a
// folder's entries.

#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <vector>

namespace plateforme {

struct TInfosFichier {
    bool EstFichier = false; // a regular file
    bool EstDossier = false;
    bool EstLien = false; // only when the link itself was asked for
    uint32_t Proprietaire = 0;
    uint32_t Groupe = 0;
    uint32_t Droits = 0; // the permission bits (07777)
    int64_t Taille = 0;  // in bytes
    // The file's identity: a file replaced by a rename is another file.
    uint64_t Peripherique = 0;
    uint64_t Inode = 0;
    int64_t DateModification = 0; // nanoseconds since 1970-01-01 UTC
};

// False when nothing can be described there, with the last error set: ERROR_FILE_NOT_FOUND
// or ERROR_PATH_NOT_FOUND when nothing is there, another code when it cannot be looked at.
// ASuivreLien false describes a link itself.
bool LireInfosFichier(const String& AChemin, TInfosFichier& AInfos, bool ASuivreLien = true);
// The same version of a file: the same file (identity), time and size. A file changed in
// place within one tick of the file system's clock and to the same size is not told apart.
bool MemeVersionFichier(const TInfosFichier& A, const TInfosFichier& B);
// Something is there, a link followed.
bool EntreeExiste(const String& AChemin);
// Sets the permission bits; false when they cannot be set.
bool FixerDroitsFichier(const String& AChemin, uint32_t ADroits);
// The user the process runs as.
uint32_t UtilisateurCourant();
// A regular file the process may run.
bool EstExecutable(const String& AChemin);

// The names in a folder (without "." and "..") that match a mask of the shell's wildcards;
// "*" and "*.*" match every name. Empty when the folder cannot be read.
std::vector<String> NomsDansDossier(const String& ADossier, const String& AMasque);
// Removes a file or a link (never its target), or an empty folder; false when it stays.
bool SupprimerEntree(const String& AChemin);
// Gives the entry its new name, in place of what had that name; false with the last error
// set when it keeps its name.
bool RenommerEntree(const String& AAncien, const String& ANouveau);
// Gives the file a second name that must not exist yet: where the file system allows it, a
// link to the same file (atomic; a later replacement of either name leaves the other with the
// old content), else a copy. False when the name exists or nothing could be made.
bool CopierFichierSansEcraser(const String& ASource, const String& ADestination);

// Permission bits.
constexpr uint32_t kDroitsProprietaire = 0700;
constexpr uint32_t kEcritureProprietaire = 0200;
constexpr uint32_t kGroupeEtAutres = 0077;
constexpr uint32_t kEcritureAutres = 0002;

} // namespace plateforme
