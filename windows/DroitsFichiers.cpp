/*
 * Gives the built-in Users group full control of a file or folder and makes it the object's group.
 * The current DACL is read first; unless the call is forced, DejaDonne compares its explicit
 * entries with the wanted state, and a match ends the call without a write. Otherwise one Users
 * entry is merged into that DACL and the result is written back. A failure to read, merge or write
 * comes back as its Win32 code.
 */
#include "windows/DroitsFichiers.h"

#include "platform/rtl/ErreursSysteme.h"
#include "platform/system/InfosFichier.h"
#include "platform/system/Sddl.h"

#include <memory>

using namespace plateforme;

namespace DroitsFichiers {

namespace {

struct TLiberationLocale {
    void operator()(void* p) const { LocalFree(p); }
};
using TBlocLocal = std::unique_ptr<void, TLiberationLocale>;

// Exactly one explicit entry of Users, full control, inherited by sub-folders and files
// (files carry no inheritance on this platform); and, Users being the suite's group here,
// no grant to every account left to close.
bool DejaDonne(PACL ADacl, PSID AUtilisateurs, bool ADossier) {
    ULONG nombre = 0;
    EXPLICIT_ACCESS_W* entrees = nullptr;
    // A failure here answers false, so the caller writes the rights again instead of wrongly
    // taking them as given.
    if (GetExplicitEntriesFromAclW(ADacl, &nombre, &entrees) != ERROR_SUCCESS) return false;
    TBlocLocal garde(entrees);
    BYTE monde[SECURITY_MAX_SID_SIZE];
    DWORD tailleMonde = sizeof(monde);
    if (!CreateWellKnownSid(WinWorldSid, nullptr, monde, &tailleMonde)) return false;
    int trouvees = 0;
    bool complete = false;
    for (ULONG k = 0; k < nombre; ++k) {
        const EXPLICIT_ACCESS_W& e = entrees[k];
        if (e.Trustee.TrusteeForm != TRUSTEE_IS_SID) continue;
        // One grant to Everyone, whatever its rights, is enough for false, even beside a correct
        // Users entry.
        if (e.grfAccessMode == GRANT_ACCESS && EqualSid(e.Trustee.ptstrName, monde)) return false;
        if (!EqualSid(e.Trustee.ptstrName, AUtilisateurs)) continue;
        ++trouvees;
        complete = e.grfAccessMode == GRANT_ACCESS && e.grfAccessPermissions == FILE_ALL_ACCESS &&
                   (!ADossier || e.grfInheritance == SUB_CONTAINERS_AND_OBJECTS_INHERIT);
    }
    // Two Users entries make trouvees 2 and the answer false, even if both grant full control;
    // complete keeps only the last one seen, so it counts only when that one is alone.
    return trouvees == 1 && complete;
}

} // namespace

uint32_t DonnerControleTotalUtilisateurs(const String& AChemin, bool AForcer) {
    BYTE utilisateurs[SECURITY_MAX_SID_SIZE];
    DWORD tailleSid = sizeof(utilisateurs);
    if (!CreateWellKnownSid(WinBuiltinUsersSid, nullptr, utilisateurs, &tailleSid))
        return GetLastError();

    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descripteur = nullptr;
    // Users entries are read only where the file's group is the suite's group.
    DWORD code = GetNamedSecurityInfoW(AChemin.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                       nullptr, nullptr, &dacl, nullptr, &descripteur);
    if (code != ERROR_SUCCESS) return code;
    // dacl points inside this descriptor, so the guard must outlive DejaDonne and
    // SetEntriesInAclW, which both read it.
    TBlocLocal gardeDescripteur(descripteur);
    // Without DACL every account already has every right.
    if (dacl == nullptr) return ERROR_SUCCESS;

    TInfosFichier infos;
    const bool dossier = LireInfosFichier(AChemin, infos) && infos.EstDossier;
    if (!AForcer && DejaDonne(dacl, utilisateurs, dossier)) return ERROR_SUCCESS;

    EXPLICIT_ACCESS_W acces{};
    acces.grfAccessPermissions = FILE_ALL_ACCESS;
    // SET_ACCESS replaces what the DACL explicitly held for Users, where GRANT_ACCESS would
    // combine with it.
    acces.grfAccessMode = SET_ACCESS;
    acces.grfInheritance = SUB_CONTAINERS_AND_OBJECTS_INHERIT;
    acces.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    acces.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
    acces.Trustee.ptstrName = reinterpret_cast<LPWSTR>(utilisateurs);
    PACL nouvelle = nullptr;
    code = SetEntriesInAclW(1, &acces, dacl, &nouvelle);
    if (code != ERROR_SUCCESS) return code;
    TBlocLocal gardeNouvelle(nouvelle);
    // SetNamedSecurityInfoW takes a non-const name, hence the writable copy.
    std::u16string chemin = AChemin;
    return SetNamedSecurityInfoW(chemin.data(), SE_FILE_OBJECT,
                                 DACL_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION, nullptr,
                                 utilisateurs, nouvelle, nullptr);
}

} // namespace DroitsFichiers
