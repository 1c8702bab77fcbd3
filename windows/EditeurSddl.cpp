/*
 * Runs the system's access-control editor on an SDDL text held in memory. Editer fills the fields,
 * then EditSecurity calls back into this same object: GetSecurity turns FSddl into a descriptor to
 * show, and SetSecurity turns the edited descriptor back into FSddl. The fields serve one edit at
 * a time.
 */
#include "windows/EditeurSddl.h"

#include "foundation/system/ExceptionSysteme.h"
#include "platform/rtl/ErreursSysteme.h"

using namespace plateforme;

KT_DEFINIR_CLASSE(TEditeurSddl, TObjetInterfacable, ISecurityInformation)

TEditeurSddl::TEditeurSddl() : TObjetInterfacable(true) {}

TEditeurSddl::~TEditeurSddl() = default;

bool TEditeurSddl::Editer(HWND AFenetre, const String& ANomObjet, String& ASddl,
                          const std::vector<SI_ACCESS>& ADroits) {
    FDrapeaux = 0;
    FNomObjet = ANomObjet;
    FSddl = ASddl;
    FDroits = ADroits;
    // The callbacks read the fields during this call, so they must be filled before it.
    if (!::EditSecurity(AFenetre, static_cast<ISecurityInformation*>(this)))
        ExceptionSysteme::LeverExceptionDerniereErreur(RS_ErreurInterne_DSS, u"EditSecurity");
    // Compared before ASddl is overwritten; if SetSecurity never ran, FSddl is still the input and
    // the result is false.
    const bool change = FSddl != ASddl;
    ASddl = FSddl;
    return change;
}

HRESULT TEditeurSddl::GetObjectInformation(SI_OBJECT_INFO* pObjectInfo) {
    *pObjectInfo = SI_OBJECT_INFO{};
    pObjectInfo->dwFlags = FDrapeaux;
    // The editor gets a pointer into FNomObjet, which must stay unmodified while the editor is
    // open.
    pObjectInfo->pszObjectName = FNomObjet.data();
    return S_OK;
}

HRESULT TEditeurSddl::GetSecurity(SECURITY_INFORMATION, PSECURITY_DESCRIPTOR* ppSecurityDescriptor,
                                  BOOL) {
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(FSddl.c_str(), SDDL_REVISION_1,
                                                              ppSecurityDescriptor, nullptr))
        return static_cast<HRESULT>(GetLastError());
    return S_OK;
}

HRESULT TEditeurSddl::SetSecurity(SECURITY_INFORMATION SecurityInformation,
                                  PSECURITY_DESCRIPTOR pSecurityDescriptor) {
    LPWSTR texte = nullptr;
    if (!ConvertSecurityDescriptorToStringSecurityDescriptorW(pSecurityDescriptor, SDDL_REVISION_1,
                                                              SecurityInformation, &texte, nullptr))
        return static_cast<HRESULT>(GetLastError());
    // Copied before the system's buffer is freed; a later apply replaces the text again.
    FSddl = texte;
    LocalFree(texte);
    return S_OK;
}

// The editor borrows the array of FDroits, which stays owned here, and preselects the entry at
// index 0.
HRESULT TEditeurSddl::GetAccessRights(const TGUID*, DWORD, SI_ACCESS** ppAccess, ULONG* pcAccesses,
                                      ULONG* piDefaultAccess) {
    *ppAccess = FDroits.empty() ? nullptr : FDroits.data();
    *pcAccesses = static_cast<ULONG>(FDroits.size());
    *piDefaultAccess = 0;
    return S_OK;
}

// The mask is left untouched, so generic rights are not translated into specific ones.
HRESULT TEditeurSddl::MapGeneric(const TGUID*, uint8_t*, ACCESS_MASK*) {
    return S_OK;
}

HRESULT TEditeurSddl::GetInheritTypes(SI_INHERIT_TYPE** ppInheritTypes, ULONG* pcInheritTypes) {
    *ppInheritTypes = nullptr;
    *pcInheritTypes = 0;
    return S_OK;
}

HRESULT TEditeurSddl::PropertySheetPageCallback(HWND, unsigned int, SI_PAGE_TYPE) {
    return S_OK;
}
