#pragma once
// Whether a certificate can serve a TLS server: its role, its private key, its validity, a
// trust chain that the machine knows, then a real TLS exchange between two in-memory
// contexts. Each test raises an Exception that tells the administrator what is wrong.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"

class ICertificat;
class IContexteSecuriteTLS;

extern const TChaineRessource RS_CertificatIntrouvable;
extern const TChaineRessource RS_CertificatSansRoleServeur;
extern const TChaineRessource RS_CertificatSansClePrivee;
extern const TChaineRessource RS_CertificatValiditeDuAu_SS;   // "... valide que du %0:s au %1:s."
extern const TChaineRessource RS_CertificatNeConvientPas_XSS; // "... (%2:s, 0x%0:.8x) : %1:s"
extern const TChaineRessource RS_CertificatChaineIncomplete;
extern const TChaineRessource RS_UrlNonHttps;
extern const TChaineRessource RS_EchangesNonSecurises;

namespace TestCertificatServeur {

// Role, private key, validity now, the chain; issuers missing from the local machine's
// "ROOT" and "CA" stores are added to "CA" when the process may act as an administrator.
void VerifierCertificatServeur(const Ref<ICertificat>& ACertificat);
// Raises when the URL is not an https URL, else TesterEchangeTLS for its host name.
void TesterCertificatPourUrl(const String& AUrl, const Ref<ICertificat>& ACertificat);
// A server context with the certificate and a client context for the host, both ways.
void TesterEchangeTLS(const String& ANomServeur, const Ref<ICertificat>& ACertificat);
// Moves the bytes each way until neither context has anything to send.
void EchangerJusquaStabilite(IContexteSecuriteTLS* AContexteA, IContexteSecuriteTLS* AContexteB);

} // namespace TestCertificatServeur
