/*
 * Turns a PEM file into a certificate with its private key in the machine store. The steps are
 * read, parse, attach the key, hand over ownership, store; nothing reaches the store unless both
 * parts were found.
 */
#include "administration/delegations/ImportCertificatMachine.h"

#include "platform/crypto/Certificats.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/system/Sddl.h"
#include "windows/Certificat.h"

#include <string>

KT_CHAINE_RESSOURCE(RS_FichierPemInvalide_S,
                    u"Le fichier \"%s\" ne contient pas de certificat et de clé privée au format "
                    u"PEM.");
KT_CHAINE_RESSOURCE(RS_FichierPemRefuse_SD,
                    u"Le fichier \"%s\" n'est pas un fichier ordinaire de moins de %d octets.");

namespace ImportCertificatMachine {

// In SDDL, GA is full access, for SY (system) and BA (administrators), and GR is read, for the SID
// computed from the suite's Unix group at each call.
String SddlClePrivee() {
    return u"D:AI(A;;GA;;;SY)(A;;GA;;;BA)(A;;GR;;;" +
           plateforme::EcrireSidSddl(plateforme::SidGroupeUnix(plateforme::GroupeSuite())) + u")";
}

Ref<ICertificat> ImporterFichierPem(const String& AChemin) {
    TBytes octets;
    if (!Certificat::LireFichierImport(AChemin, octets))
        throw Exception(Format(RS_FichierPemRefuse_SD,
                               {AChemin, int32_t(Certificat::KTailleMaxFichierImport)}));
    const std::string pem(octets.begin(), octets.end());
    plateforme::PCCERT_CONTEXT contexte = plateforme::ContexteDepuisPem(pem);
    if (contexte == nullptr) throw Exception(Format(RS_FichierPemInvalide_S, {AChemin}));
    // The outcome is only tested after CreerCertificat: throwing here would leak the raw context,
    // which nothing owns yet.
    const bool avecCle = plateforme::AssocierClePriveePem(contexte, pem);
    // The object owns the context from here, key or not.
    const Ref<ICertificat> certificat = Certificat::CreerCertificat(contexte, false);
    if (!avecCle) throw Exception(Format(RS_FichierPemInvalide_S, {AChemin}));
    return Certificat::OuvrirMagasinSysteme(u"MY", true)->Ajouter(certificat, SddlClePrivee());
}

} // namespace ImportCertificatMachine
