#pragma once
// The platform's access-control editor: the records and the callback interface it uses, and
// EditSecurity. The editor itself is a window of the user interface, which installs it for
// the process; with none installed EditSecurity refuses (ERROR_NOT_SUPPORTED).

#include "platform/rtl/Guid.h"
#include "platform/rtl/Interfaces.h"
#include "platform/system/Sddl.h"
#include "platform/vcl/Messages.h" // HWND

#include <cstdint>

using HINSTANCE = void*;

struct SI_ACCESS {
    const TGUID* pguid;
    plateforme::ACCESS_MASK mask;
    plateforme::LPCWSTR pszName;
    plateforme::DWORD dwFlags;
};

struct SI_OBJECT_INFO {
    plateforme::DWORD dwFlags;
    HINSTANCE hInstance;
    plateforme::LPWSTR pszServerName;
    plateforme::LPWSTR pszObjectName;
    plateforme::LPWSTR pszPageTitle;
    TGUID guidObjectType;
};

struct SI_INHERIT_TYPE {
    const TGUID* pguid;
    plateforme::ULONG dwFlags;
    plateforme::LPCWSTR pszName;
};

enum SI_PAGE_TYPE : int32_t { SI_PAGE_PERM = 0, SI_PAGE_ADVPERM = 1, SI_PAGE_AUDIT = 2 };

constexpr plateforme::DWORD SI_ACCESS_GENERAL = 0x00020000;
constexpr plateforme::DWORD SI_ACCESS_SPECIFIC = 0x00010000;

// What the editor calls back on the object whose security it shows.
class ISecurityInformation : public virtual IInterface {
    KT_INTERFACE(ISecurityInformation, "{965FC360-16FF-11D0-91CB-00AA00BBB723}")
public:
    virtual HRESULT GetObjectInformation(SI_OBJECT_INFO* pObjectInfo) = 0;
    // The descriptor is the caller's, freed with LocalFree.
    virtual HRESULT GetSecurity(plateforme::SECURITY_INFORMATION RequestedInformation,
                                plateforme::PSECURITY_DESCRIPTOR* ppSecurityDescriptor,
                                plateforme::BOOL fDefault) = 0;
    virtual HRESULT SetSecurity(plateforme::SECURITY_INFORMATION SecurityInformation,
                                plateforme::PSECURITY_DESCRIPTOR pSecurityDescriptor) = 0;
    virtual HRESULT GetAccessRights(const TGUID* pguidObjectType, plateforme::DWORD dwFlags,
                                    SI_ACCESS** ppAccess, plateforme::ULONG* pcAccesses,
                                    plateforme::ULONG* piDefaultAccess) = 0;
    virtual HRESULT MapGeneric(const TGUID* pguidObjectType, uint8_t* pAceFlags,
                               plateforme::ACCESS_MASK* pMask) = 0;
    virtual HRESULT GetInheritTypes(SI_INHERIT_TYPE** ppInheritTypes,
                                    plateforme::ULONG* pcInheritTypes) = 0;
    virtual HRESULT PropertySheetPageCallback(HWND hwnd, unsigned int uMsg, SI_PAGE_TYPE uPage) = 0;
};

// The editor window, as the user interface provides it.
class IEditeurSecurite {
public:
    virtual ~IEditeurSecurite() = default;
    // Shows the editor over the owner window until the user closes it; false (with the last
    // error set) when it cannot be shown. Cancelling is not a failure.
    virtual bool EditSecurity(HWND AFenetre, ISecurityInformation* AInformation) = 0;
};

namespace KtAclUI {

// Not owned; null removes it. Installed once at start-up, before the editor is used.
void InstallerEditeur(IEditeurSecurite* AEditeur);

} // namespace KtAclUI

// TRUE when the editor was shown; FALSE with the last error otherwise.
plateforme::BOOL EditSecurity(HWND hwndOwner, ISecurityInformation* psi);
