/*
 * Forwards the certificate dialog requests to the implementation held in one process-wide atomic
 * pointer, or does nothing when it is null.
 */
#include "windows/AffichageCertificat.h"

#include <atomic>

namespace AffichageCertificat {

namespace {
std::atomic<IAffichageCertificats*> gAffichage{nullptr};
}

void InstallerAffichage(IAffichageCertificats* AAffichage) {
    gAffichage.store(AAffichage);
}

void AfficherCertificat(const Ref<ICertificat>& ACertificat, HWND AParent) {
    if (IAffichageCertificats* a = gAffichage.load()) a->AfficherCertificat(ACertificat, AParent);
}

Ref<ICertificat> ChoisirCertificat(const Ref<IMagasinCertificats>& AMagasin, HWND AParent) {
    // Loaded once into a local, so that the null test and the call use the same pointer even if
    // InstallerAffichage runs in between.
    IAffichageCertificats* a = gAffichage.load();
    return a != nullptr ? a->ChoisirCertificat(AMagasin, AParent) : Ref<ICertificat>();
}

void ImporterCertificat(HWND AParent, const String& ATitre,
                        const Ref<IMagasinCertificats>& AMagasin, bool AMachineLocale) {
    if (IAffichageCertificats* a = gAffichage.load())
        a->ImporterCertificat(AParent, ATitre, AMagasin, AMachineLocale);
}

} // namespace AffichageCertificat
