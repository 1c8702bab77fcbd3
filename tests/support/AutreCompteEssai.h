#pragma once
// A second account for the tests that run as root: a child of the test becomes it, and the
// folders of the test process let it through.

#include <string>
#include <sys/types.h>
#include <vector>

namespace essais {

// The second account the tests that run as root play.
constexpr uid_t kAutreCompte = 65534;
constexpr gid_t kAutreGroupe = 65534;

// In a child started as root: becomes the other account, with these supplementary groups.
bool DevenirAutreCompte(const std::vector<gid_t>& AGroupes);

// The other account's own runtime folder, in this test process's folder.
std::string DossierExecutionAutre();

// Lets every account pass through the folders from this test process's folder down to
// ADossier (read and search for the group and others, nothing more: a member of the
// folder's group is judged by the group's bits).
void RendreAtteignable(const std::string& ADossier);

// Prepares the folders a second account uses; false (the test skips) when not root.
bool PreparerAutreCompte();

} // namespace essais
