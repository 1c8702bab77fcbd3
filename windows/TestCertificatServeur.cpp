/*
 * Tests a certificate for TLS server use in two separate stages, neither of which calls the other.
 * VerifierCertificatServeur examines the certificate itself and the issuers in its chain, and may
 * add to a machine store. TesterCertificatPourUrl takes the host name from a URL and has
 * TesterEchangeTLS run a conversation between a client and a server context in memory, with
 * EchangerJusquaStabilite as the wire. Failures come out as exceptions whose text is meant for
 * display.
 */
#include "windows/TestCertificatServeur.h"

#include "foundation/system/KtTickCount.h"
#include "foundation/tracing/EventLogger.h"
#include "foundation/values/DateFormat.h"
#include "platform/crypto/Cng.h"
#include "platform/crypto/MagasinsCertificats.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/system/UrlsHttp.h"
#include "windows/Certificat.h"
#include "windows/ContexteSecuriteTLS.h"

#include <memory>

KT_CHAINE_RESSOURCE(RS_CertificatIntrouvable, u"Le certificat est introuvable.");
KT_CHAINE_RESSOURCE(
    RS_CertificatSansRoleServeur,
    u"Le certificat ne convient pas car il n'a pas pour rôle de garantir l'identité d'un "
    u"serveur distant.");
KT_CHAINE_RESSOURCE(RS_CertificatSansClePrivee,
                    u"Le certificat ne convient pas car il n'y a pas de clé privée associée.");
KT_CHAINE_RESSOURCE(RS_CertificatValiditeDuAu_SS,
                    u"Le certificat n'est valide que du %0:s au %1:s.");
KT_CHAINE_RESSOURCE(RS_CertificatNeConvientPas_XSS,
                    u"Le certificat ne convient pas (%2:s, 0x%0:.8x) : %1:s");
KT_CHAINE_RESSOURCE(
    RS_CertificatChaineIncomplete,
    u"Le certificat ne convient pas car le certificat racine ou un certificat intermédiaire est "
    u"manquant. Veuillez retenter l'opération en exécutant l'application en tant "
    u"qu'administrateur Windows.");
KT_CHAINE_RESSOURCE(RS_UrlNonHttps, u"L'URL doit commencer par https://");
KT_CHAINE_RESSOURCE(RS_EchangesNonSecurises,
                    u"Les échanges de données ne peuvent pas être sécurisés avec ce certificat");

namespace TestCertificatServeur {

namespace {

constexpr uint32_t kRequetesServeur = 0x1001C;
constexpr uint32_t kRequetesClient = 0x801C;

// Must be called straight after the failed function, because the error code is the thread's last
// error and another system call could replace it. The code is read once so that the number and the
// text agree; error 5 shows as 0x00000005.
[[noreturn]] void LeverErreurAppel(const Char* AFonction) {
    const uint32_t erreur = plateforme::GetLastError();
    throw Exception(Format(RS_CertificatNeConvientPas_XSS,
                           {erreur, plateforme::SysErrorMessage(erreur), AFonction}));
}

String DateCourte(int64_t AHeureSysteme) {
    return DateFormat::FormaterDateHeure(FormatSettings.ShortDateFormat,
                                         KtTickCount::HeureSystemeEnDateTime(AHeureSysteme, false),
                                         FormatSettings);
}

// Lets a unique_ptr own the chain context, so that it is freed on every way out of
// VerifierCertificatServeur, including the exceptions thrown inside its loop.
struct TLibererChaine {
    void operator()(const plateforme::CERT_CHAIN_CONTEXT* AChaine) const {
        plateforme::CertFreeCertificateChain(AChaine);
    }
};

TBytes Utf8(const String& ATexte) {
    const std::string texte = plateforme::EnUtf8(ATexte);
    return TBytes(texte.begin(), texte.end());
}

String DeUtf8(const TBytes& AOctets) {
    return plateforme::DeUtf8(std::string(AOctets.begin(), AOctets.end()));
}

} // namespace

// The tests on the certificate alone come first, so that a wrong role, a missing key or a bad date
// gets its own message before the chain is built and the stores are opened.
void VerifierCertificatServeur(const Ref<ICertificat>& ACertificat) {
    using namespace plateforme;
    if (!ACertificat) throw Exception(RS_CertificatIntrouvable);
    if (!ACertificat->Roles().Contient(rcAuthentificationServeur))
        throw Exception(RS_CertificatSansRoleServeur);
    if (!ACertificat->PossedeClePrivee()) throw Exception(RS_CertificatSansClePrivee);
    const int64_t maintenant = KtTickCount::HeureSysteme();
    // Both bounds are inclusive: the exact instants of start and end are still accepted.
    if (maintenant < ACertificat->DebutValidite() || maintenant > ACertificat->FinValidite())
        throw Exception(
            Format(RS_CertificatValiditeDuAu_SS, {DateCourte(ACertificat->DebutValidite()),
                                                  DateCourte(ACertificat->FinValidite())}));

    // Zeroed parameters ask for no particular usage in the chain; the server role was already
    // tested above.
    CERT_CHAIN_PARA parametres{};
    parametres.cbSize = sizeof(CERT_CHAIN_PARA);
    PCCERT_CHAIN_CONTEXT brute = nullptr;
    if (!CertGetCertificateChain(HCCE_LOCAL_MACHINE, ACertificat->Contexte(false), nullptr, nullptr,
                                 &parametres, 0, nullptr, &brute))
        LeverErreurAppel(u"CertGetCertificateChain");
    const std::unique_ptr<const CERT_CHAIN_CONTEXT, TLibererChaine> chaine(brute);
    CERT_CHAIN_POLICY_PARA politique{sizeof(CERT_CHAIN_POLICY_PARA), 0, nullptr};
    CERT_CHAIN_POLICY_STATUS statut{};
    statut.cbSize = sizeof(CERT_CHAIN_POLICY_STATUS);
    if (!CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_BASE, chaine.get(), &politique,
                                          &statut))
        LeverErreurAppel(u"CertVerifyCertificateChainPolicy");

    const Ref<IMagasinCertificats> racines = Certificat::OuvrirMagasinSysteme(u"ROOT", true);
    const Ref<IMagasinCertificats> intermediaires = Certificat::OuvrirMagasinSysteme(u"CA", true);
    const bool administrateur = EstMembreGroupeAdministrateurs();
    for (DWORD i = 0; i < chaine->cChain; ++i) {
        const CERT_SIMPLE_CHAIN* simple = chaine->rgpChain[i];
        // Element 0 is the tested certificate itself, so the walk starts at its issuer: for
        // server, intermediate and root, j takes 1 and 2. A chain with a single element has
        // nothing to look up.
        for (DWORD j = 1; j < simple->cElement; ++j) {
            const Ref<ICertificat> maillon =
                Certificat::CreerCertificat(simple->rgpElement[j]->pCertContext, true);
            // The fingerprint serves as the lookup key in both stores; finding the link in either
            // one is enough.
            const TBytes empreinte = maillon->Empreinte(BCRYPT_SHA1_ALG_HANDLE);
            if (racines->ParEmpreinte(empreinte) || intermediaires->ParEmpreinte(empreinte))
                continue;
            // Without administrator rights the first link absent from both stores ends the test.
            // With them the link is added and the walk goes on, so a successful call can leave the
            // machine's "CA" store changed; "ROOT" is only consulted.
            if (!administrateur) throw Exception(RS_CertificatChaineIncomplete);
            intermediaires->Ajouter(maillon, u"");
        }
    }
}

void TesterCertificatPourUrl(const String& AUrl, const Ref<ICertificat>& ACertificat) {
    // The split of the http client's decomposed URL (which sits above this floor).
    plateforme::TypeUrlDecoupee url;
    // The order matters: url.Https is looked at only once the split has succeeded.
    if (!plateforme::DecouperUrlHttp(plateforme::EnUtf8(AUrl), url) || !url.Https)
        throw Exception(RS_UrlNonHttps);
    TesterEchangeTLS(plateforme::DeUtf8(url.NomServeur), ACertificat);
}

// Each step queues bytes in one context and then pumps until both are silent, so that a whole
// message has crossed before it is extracted. Certificate problems that surface only in a real
// handshake appear here.
void TesterEchangeTLS(const String& ANomServeur, const Ref<ICertificat>& ACertificat) {
    using namespace ContexteSecuriteTLS;
    const Ref<IContexteSecuriteTLS> serveur = CreerContexteSecuriteTLS(
        CreerInfoIdentificationServeur(ACertificat, false, kRequetesServeur));
    const Ref<IContexteSecuriteTLS> client = CreerContexteSecuriteTLS(
        CreerInfoIdentificationClient(ANomServeur, false, nullptr, kRequetesClient));
    client->Demarrer();
    serveur->Demarrer();
    // Carries the handshake, before any application data is encrypted.
    EchangerJusquaStabilite(client.Get(), serveur.Get());

    const String versServeur = u"Coucou serveur !";
    const String versClient = u"Coucou client !";
    client->Chiffrer(Utf8(versServeur));
    EchangerJusquaStabilite(client.Get(), serveur.Get());
    const String recuParServeur = DeUtf8(serveur->ExtraireDonneesRecues());
    serveur->Chiffrer(Utf8(versClient));
    EchangerJusquaStabilite(serveur.Get(), client.Get());
    const String recuParClient = DeUtf8(client->ExtraireDonneesRecues());
    // The two texts differ, so a context that merely handed back its own message would not pass;
    // both directions must match exactly.
    if (recuParServeur != versServeur || recuParClient != versClient)
        throw Exception(RS_EchangesNonSecurises);

    // The client closes first and its closing bytes are carried to the server. Nothing is pumped
    // after the server's own closing, since both contexts are dropped on return.
    client->Terminer();
    EchangerJusquaStabilite(client.Get(), serveur.Get());
    serveur->Terminer();
}

// One round takes A's output to B, then B's output to A, so B's answer to what it has just
// received travels in the same round. In a handshake, the client's first message and the server's
// reply make up round one.
void EchangerJusquaStabilite(IContexteSecuriteTLS* AContexteA, IContexteSecuriteTLS* AContexteB) {
    for (;;) {
        const TBytes versB = AContexteA->ExtraireDonneesAEnvoyer();
        if (!versB.empty()) AContexteB->Recevoir(versB);
        const TBytes versA = AContexteB->ExtraireDonneesAEnvoyer();
        if (!versA.empty()) AContexteA->Recevoir(versA);
        // Both directions must be empty in the same round: if only one were tested, a reply
        // produced by the last delivery could stay behind. The loop ends only if
        // ExtraireDonneesAEnvoyer hands each byte over once.
        if (versB.empty() && versA.empty()) return;
    }
}

} // namespace TestCertificatServeur
