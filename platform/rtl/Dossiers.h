#pragma once
// Folders made with their missing parents (the run time's ForceDirectories), and the names
// that make any text safe as a file name. Every part of the system that creates folders or
// names files after a text goes through these two. The folders of objects that other
// processes reach by name (pipes, lock files) are made with every folder of their path
// checked first, so that another account cannot put its own folder, or a link, in the way.

#include "platform/rtl/Chaines.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plateforme {

// The rights the system gives a new folder by default: 0777 less the process's umask.
constexpr uint32_t kDroitsDossierSelonMasque = 0xFFFFFFFF;
// A folder of one account only.
constexpr uint32_t kDroitsDossierProprietaire = 0700;
// A folder shared with the suite's group: setgid, so that what is made inside keeps its group;
// nothing for the other accounts.
constexpr uint32_t kDroitsDossierPartageSuite = 02770;

// Creates the folder and the missing folders above it; true when the folder exists
// afterwards. A folder made here gets exactly the rights asked, whatever the umask (a folder
// shared with the suite's group keeps the group's rights): ADroits for the folder itself,
// ADroitsParents for the parents made on the way. A folder already there, or a link to one,
// is kept as it is. False with the last error set otherwise: ERROR_PATH_NOT_FOUND when
// something other than a folder stands in the way (even when another process put it there
// meanwhile), or the system's reason; an empty path is ERROR_PATH_NOT_FOUND too.
bool CreerDossiers(const String& ADossier, uint32_t ADroits = kDroitsDossierSelonMasque,
                   uint32_t ADroitsParents = kDroitsDossierSelonMasque);

// The folder reached from ABase through AParties (bare names, one folder each), none of them
// followed when it is a symbolic link, so that nothing planted below ABase leads out of it
// (ABase itself is taken as it is). With ACreer, ABase is made as by CreerDossiers and the
// missing parts with ADroits. Gives an open descriptor of the folder, closed by the caller, or
// -1: ALien true when a part is a symbolic link, else the last error set (ERROR_INVALID_NAME
// for a part that is empty, ".", ".." or holds a "/").
int OuvrirDossierSansLien(const String& ABase, const std::vector<String>& AParties, bool ACreer,
                          bool& ALien, uint32_t ADroits = kDroitsDossierSelonMasque);

// Besides this process's account and root, whether an account may own a folder of a checked
// path (the accounts a machine-wide folder is shared with); none when null.
using TProprietaireAdmis = bool (*)(uint32_t AUid);

// CreerDossiers for the folders of shared objects: every folder of the absolute path, from
// "/" down, is checked with lstat before it is used or created into: a folder, not a
// symbolic link, owned by this process's account, root or an account AAdmis accepts, and
// not writable by others (a sticky folder such as /tmp is accepted only as an ancestor that
// the path does not create into). AAdmis applies down to ALimiteAdmis, a folder of the path
// (the whole path when empty): below it, only this account and root may own a folder. A
// folder made here is checked the same way once made. A refused folder gives
// ERROR_ACCESS_DENIED with a text naming it (MessageDerniereErreur); a relative path or ".."
// ERROR_BAD_PATHNAME; otherwise as CreerDossiers.
bool CreerDossiersVerifies(const String& ADossier, uint32_t ADroits, uint32_t ADroitsParents,
                           TProprietaireAdmis AAdmis = nullptr,
                           const String& ALimiteAdmis = String());
// The same checks on a path that must exist already; nothing is created (a missing folder
// gives ERROR_PATH_NOT_FOUND).
bool VerifierDossiers(const String& ADossier, TProprietaireAdmis AAdmis = nullptr,
                      const String& ALimiteAdmis = String());

// The one text of a refused folder: sets the last error ERROR_ACCESS_DENIED with "Accès
// refusé : le dossier « <folder> » " and the reason (MessageDerniereErreur); gives false.
bool RefuserDossier(const String& ADossier, const String& ARaison);

// The digest part of a cut name: "~" and 32 hexadecimal digits.
constexpr size_t kLongueurCondensatNom = 33;

// A file name for the text (UTF-8 bytes), distinct for distinct texts: the bytes outside
// [A-Za-z0-9_-] and outside AAutresGardes are written %XX, and "." or ".." alone get their
// first dot written %2E. A result longer than ALongueurMax is cut to its first half (less
// when the digest would not fit) and completed by "~" and the first 16 bytes of the text's
// SHA-256 in capital hexadecimal; "~" never stands in an uncut name, so a cut name never
// meets an uncut one. The result fits ALongueurMax from kLongueurCondensatNom on.
std::string NomFichierSur(std::string_view ATexte, size_t ALongueurMax,
                          std::string_view AAutresGardes = {});

} // namespace plateforme
