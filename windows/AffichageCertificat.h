#pragma once
// The certificate dialogs (view, choose, import), as an interface the user interface
// installs for the process (the toolkit's forms, at the graphical application's start); with
// none installed they do nothing (choosing gives nil).

#include "platform/vcl/Messages.h" // HWND
#include "windows/Certificat.h"

class IAffichageCertificats {
public:
    virtual ~IAffichageCertificats() = default;
    virtual void AfficherCertificat(const Ref<ICertificat>& ACertificat, HWND AParent) = 0;
    // Nil when the user cancels.
    virtual Ref<ICertificat> ChoisirCertificat(const Ref<IMagasinCertificats>& AMagasin,
                                               HWND AParent) = 0;
    virtual void ImporterCertificat(HWND AParent, const String& ATitre,
                                    const Ref<IMagasinCertificats>& AMagasin,
                                    bool AMachineLocale) = 0;
};

namespace AffichageCertificat {

// Not owned; null removes it. Installed once at start-up, before the dialogs are used.
void InstallerAffichage(IAffichageCertificats* AAffichage);

void AfficherCertificat(const Ref<ICertificat>& ACertificat, HWND AParent);
Ref<ICertificat> ChoisirCertificat(const Ref<IMagasinCertificats>& AMagasin, HWND AParent);
void ImporterCertificat(HWND AParent, const String& ATitre,
                        const Ref<IMagasinCertificats>& AMagasin, bool AMachineLocale);

} // namespace AffichageCertificat
