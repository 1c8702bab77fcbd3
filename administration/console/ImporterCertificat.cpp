// The elevated import helper of the delegation screen, started through pkexec by a user
// outside the administrators' group: it adds the certificate and key of one PEM file to the
// local machine's "MY" store, and does nothing else.
//
//   importer-certificat <fichier.pem>
//
// Exit codes: 0 imported, 1 refused or failed (the reason on the error output), 2 usage.

#include "administration/delegations/ImportCertificatMachine.h"
#include "platform/rtl/Exceptions.h"
#include "platform/system/ParametresProcessus.h"
#include "platform/system/ProcessusCourant.h"
#include "windows/Certificat.h"

int main() {
    if (plateforme::ParamCount() != 1) {
        plateforme::EcrireLigneSortieErreur(u"Usage : importer-certificat <fichier.pem>");
        return 2;
    }
    try {
        ImportCertificatMachine::ImporterFichierPem(plateforme::ParamStr(1));
    } catch (const Exception& e) {
        plateforme::EcrireLigneSortieErreur(e.Message);
        return 1;
    }
    return 0;
}
