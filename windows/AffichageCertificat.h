#pragma once
// The certificate dialogs (view, choose, import), as an interface the user interface
// installs for the process; with none installed they do nothing (choosing gives nil).

#include "windows/Certificat.h"

using HWND_AFFICHAGE = void*;

class IAffichageCertificats {
public:
    virtual ~IAffichageCertificats() = default;
    virtual void AfficherCertificat(const Ref<ICertificat>& ACertificat,
                                    HWND_AFFICHAGE AParent) = 0;
    // Nil when the user cancels.
    virtual Ref<ICertificat> ChoisirCertificat(const Ref<IMagasinCertificats>& AMagasin,
                                               HWND_AFFICHAGE AParent) = 0;
    virtual void ImporterCertificat(HWND_AFFICHAGE AParent, const String& ATitre,
                                    const Ref<IMagasinCertificats>& AMagasin,
                                    bool AMachineLocale) = 0;
};

namespace AffichageCertificat {

// Not owned; null removes it. Installed once at start-up, before the dialogs are used.
void InstallerAffichage(IAffichageCertificats* AAffichage);

void AfficherCertificat(const Ref<ICertificat>& ACertificat, HWND_AFFICHAGE AParent);
Ref<ICertificat> ChoisirCertificat(const Ref<IMagasinCertificats>& AMagasin,
                                   HWND_AFFICHAGE AParent);
void ImporterCertificat(HWND_AFFICHAGE AParent, const String& ATitre,
                        const Ref<IMagasinCertificats>& AMagasin, bool AMachineLocale);

} // namespace AffichageCertificat
