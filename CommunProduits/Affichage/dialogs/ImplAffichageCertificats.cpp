/*
 * Routes the three certificate dialogs (view, choose, import) to the static entry points of their
 * forms through one object without state. Installer hands that object's address to
 * AffichageCertificat and Retirer hands it null, so the forms are reached through the facade
 * between those two calls.
 */
#include "CommunProduits/Affichage/dialogs/ImplAffichageCertificats.h"

#include "CommunProduits/Affichage/dialogs/FicheAffichageCertificat.h"
#include "CommunProduits/Affichage/dialogs/FicheChoixCertificat.h"
#include "CommunProduits/Affichage/dialogs/FicheImportCertificat.h"
#include "windows/AffichageCertificat.h"

namespace {

class TAffichageCertificatsSkin : public IAffichageCertificats {
public:
    void AfficherCertificat(const Ref<ICertificat>& ACertificat, HWND AParent) override {
        FicheAffichageCertificat::Afficher(ACertificat, AParent);
    }
    Ref<ICertificat> ChoisirCertificat(const Ref<IMagasinCertificats>& AMagasin,
                                       HWND AParent) override {
        return FicheChoixCertificat::Choisir(AMagasin, AParent);
    }
    // The store given is the one written to, whichever machine or user it belongs to.
    void ImporterCertificat(HWND AParent, const String& ATitre,
                            const Ref<IMagasinCertificats>& AMagasin,
                            bool /*AMachineLocale*/) override {
        FicheImportCertificat::Executer(AParent, ATitre, AMagasin);
    }
};

} // namespace

namespace ImplAffichageCertificats {

IAffichageCertificats& Affichage() {
    // Built at the first call and kept until the process ends, so the address given by Installer
    // does not dangle while the application runs.
    static TAffichageCertificatsSkin affichage;
    return affichage;
}

void Installer() {
    AffichageCertificat::InstallerAffichage(&Affichage());
}

void Retirer() {
    AffichageCertificat::InstallerAffichage(nullptr);
}

} // namespace ImplAffichageCertificats
