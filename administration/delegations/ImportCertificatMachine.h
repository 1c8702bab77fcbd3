#pragma once
// The import of a server certificate into the local machine's "MY" store, and the rights of
// its private key there: the whole of what the elevated import helper does for a user
// outside the administrators' group, so that nothing else runs with its rights.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

class ICertificat;

// "Le fichier \"%s\" ne contient pas de certificat et de clé privée au format PEM."
extern const TChaineRessource RS_FichierPemInvalide_S;
// "Le fichier \"%s\" n'est pas un fichier ordinaire de moins de %d octets."
extern const TChaineRessource RS_FichierPemRefuse_SD;

namespace ImportCertificatMachine {

// The security descriptor of the private key of a delegation certificate: full access for the
// system and the administrators, read for the server's service group (the suite's group)
// only, never for every account.
String SddlClePrivee();

// The certificate of a PEM file (a certificate, then its private key) added to the local
// machine's "MY" store with its key under SddlClePrivee; raises an Exception that names the
// file when it is not a regular file of at most Certificat::KTailleMaxFichierImport bytes holding
// both.
Ref<ICertificat> ImporterFichierPem(const String& AChemin);

} // namespace ImportCertificatMachine
