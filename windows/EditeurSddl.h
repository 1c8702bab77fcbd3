#pragma once
// Shows the platform's access-control editor on an SDDL text and gives back the edited text
// (the rights of HTTP URL reservations, among others).

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "windows/KtAclUI.h"

#include <vector>

class TEditeurSddl : public TObjetInterfacable, public virtual ISecurityInformation {
    KT_CLASSE(TEditeurSddl, TObjetInterfacable)
public:
    TEditeurSddl();
    ~TEditeurSddl() override;

    // True when the text was changed; ASddl gets the edited text in every case. Raises the
    // system-error exception naming "EditSecurity" when the editor cannot be shown.
    bool Editer(HWND AFenetre, const String& ANomObjet, String& ASddl,
                const std::vector<SI_ACCESS>& ADroits);

    HRESULT GetObjectInformation(SI_OBJECT_INFO* pObjectInfo) override;
    HRESULT GetSecurity(plateforme::SECURITY_INFORMATION RequestedInformation,
                        plateforme::PSECURITY_DESCRIPTOR* ppSecurityDescriptor,
                        plateforme::BOOL fDefault) override;
    HRESULT SetSecurity(plateforme::SECURITY_INFORMATION SecurityInformation,
                        plateforme::PSECURITY_DESCRIPTOR pSecurityDescriptor) override;
    HRESULT GetAccessRights(const TGUID* pguidObjectType, plateforme::DWORD dwFlags,
                            SI_ACCESS** ppAccess, plateforme::ULONG* pcAccesses,
                            plateforme::ULONG* piDefaultAccess) override;
    HRESULT MapGeneric(const TGUID* pguidObjectType, uint8_t* pAceFlags,
                       plateforme::ACCESS_MASK* pMask) override;
    HRESULT GetInheritTypes(SI_INHERIT_TYPE** ppInheritTypes,
                            plateforme::ULONG* pcInheritTypes) override;
    HRESULT PropertySheetPageCallback(HWND hwnd, unsigned int uMsg, SI_PAGE_TYPE uPage) override;

private:
    plateforme::DWORD FDrapeaux = 0; // the basic permissions page only
    String FNomObjet;
    String FSddl;
    std::vector<SI_ACCESS> FDroits;
};
