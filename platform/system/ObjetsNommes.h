#pragma once
// Where the objects that processes reach by name live (pipes, the lock files of named
// mutexes), and which accounts they trust.
//
// A machine-wide object lies in <machine root>/<kind>/, a folder shared with the suite's
// accounts through the suite's group (platform/system/Sddl.h): mode 2770 in that group, so
// that what is made in it takes the group. When that group does not exist the folder keeps
// the group of the account that made it, still 2770, and the event journal says so once.
// A per-user object lies in $XDG_RUNTIME_DIR/vellary/<kind>/ (0700) or, without a runtime
// folder, in <home>/.cache/vellary/<kind>/ (0700), the home being the account's own by the
// accounts database (not $HOME, which a launcher may leave from another account): a place no
// other account can make first, never a shared folder. The home itself is never made here.
//
// Every folder of these paths is checked before use (CreerDossiersVerifies): a per-user
// folder belongs to this account or root; the folders of a machine-wide path may also belong
// to a member of the suite's group, who may create there anyway. A machine-wide folder that
// this process may not enter is refused with a text naming the folder and the group it is
// kept for. The same accounts are the peers an end of a pipe admits.

#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <vector>

namespace plateforme {

enum class TPorteeObjet : uint8_t { Utilisateur, Machine };

// The folder of the objects of a kind ("pipes", "verrous") in that scope; nothing is made.
// "" when the machine root is not an absolute path.
String DossierObjetsNommes(TPorteeObjet APortee, const String& ASorte);

// Makes that folder when it is missing (ACreer) and checks every folder of its path. False
// with the last error: ERROR_ACCESS_DENIED, with a text saying which folder and why
// (MessageDerniereErreur, also noted in the event journal), for a folder refused or a
// machine-wide folder this process may not enter (or, with ACreer, not write into);
// ERROR_PATH_NOT_FOUND for a missing folder not made (a missing home among them); else the
// system's reason.
bool PreparerDossierObjetsNommes(TPorteeObjet APortee, const String& ASorte, bool ACreer);

// The home folder of this process's account by the accounts database; "" when it has none
// that is an absolute path. RemplacerDossierPersonnel gives another for the whole process
// (tests: a folder of their own; "" goes back to the database).
String DossierPersonnel();
void RemplacerDossierPersonnel(const String& ADossier);

// Whether the account belongs to the suite's group by the accounts database (its primary
// group or a supplementary one).
bool CompteDuGroupeSuite(uint32_t AUid);

// Whether a peer running under AUid with the groups AGroupes (its effective group and its
// supplementary ones, as its credentials give them) may serve or use this process's objects
// of the scope: this process's account and root always, the suite's group's members for a
// machine-wide object. Without groups (a system that does not give them), the accounts
// database answers.
bool PairAdmis(TPorteeObjet APortee, uint32_t AUid, const std::vector<uint32_t>& AGroupes);

// The account the suite's servers run under as services: the first line of the machine
// setting <machine root>/parametres/CompteServiceServeurs (platform/system/SecretsMachine.h:
// readable by its owner and the suite's group, writable by its owner alone, owned by root or
// this account), "vellary" without a usable setting, the reason noted once in the journal.
String NomCompteServiceServeurs();

// Whether a server of this machine running under AUid may be taken for one of the suite's
// by this process, which reached it through its pipe: root, the service account (when an
// account has that name), or this process's own account (a server it started itself, a
// developer's or a test's: an account cannot be deceived by itself). Any other account,
// even one of the suite's group that the pipes admit, is not.
bool ServeurLocalAdmis(uint32_t AUid);

// Notes a text in the event journal once per process (the same refusal repeated by a client
// that retries is noted once).
void NoterUneFois(uint16_t AType, const String& ATexte);
// Notes a text in the event journal, under the suite's source, every time; the caller's last
// error is kept.
void NoterEvenement(uint16_t AType, const String& ATexte);

} // namespace plateforme
