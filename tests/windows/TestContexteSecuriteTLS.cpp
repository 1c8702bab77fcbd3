/*
 * Exercises TLS security contexts, first as a client and a server in one process that hand each
 * other byte buffers, then each against an openssl process over loopback TCP. A context does no
 * socket work itself: Demarrer, Chiffrer and Terminer queue outgoing bytes, the test carries them
 * across, and Recevoir consumes what the other side sent. Suite set-up has to come first, because
 * it creates the certificates in the test folder and adds the test CA to the machine's ROOT store,
 * which client validation relies on. Failures are checked through the exact exception message and
 * the numeric state left behind.
 */
#include "platform/crypto/Certificats.h"
#include "platform/crypto/Sspi.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/EcouteBoucle.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"
#include "windows/ContexteSecuriteTLS.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

using namespace plateforme;
using essais::Octets;

namespace {

// Base request flags for the two roles. Tests that need another behaviour OR one more flag onto
// these values instead of replacing them.
constexpr uint32_t kRequetesClient = 0x801C;
constexpr uint32_t kRequetesServeur = 0x1001C;

using essais::LireFichier;

// Turns a failed command into an exception, so certificate creation stops at the first error
// instead of going on with missing files.
void Executer(const std::string& ACommande) {
    const ::testing::AssertionResult r = essais::ExecuterDans(essais::DossierEssai(), ACommande);
    if (!r) throw std::runtime_error(r.message());
}

// A test CA and leaf certificates signed by it, made with the openssl command line.
void CreerCertificats() {
    // The -nodes option writes the private keys without a passphrase, so the commands run
    // unattended and the keys can be loaded without a password.
    const std::string cle = "-newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes";
    Executer("openssl req -x509 " + cle +
             " -keyout ca.key -out ca.pem -days 30 -subj '/CN=Autorite Essai TLS'");
    // This second CA is never added to the ROOT store, so a leaf it signs has a well-formed chain
    // that ends at an untrusted authority.
    Executer("openssl req -x509 " + cle +
             " -keyout autreca.key -out autreca.pem -days 30 -subj '/CN=Autre Autorite'");
    // Writes the extension file, makes a key and a signing request, then signs the request with
    // the chosen CA; the && chain stops at the first failure. For "serveur" this leaves
    // serveur.ext, serveur.key, serveur.csr and serveur.pem. Both key usages are granted because
    // the same recipe serves the client certificate.
    auto feuille = [&](const std::string& nom, const std::string& dns, const std::string& ca,
                       const std::string& jours) {
        Executer("printf 'subjectAltName=DNS:" + dns +
                 "\\nextendedKeyUsage=serverAuth,clientAuth\\n' > " + nom + ".ext && openssl req " +
                 cle + " -keyout " + nom + ".key -out " + nom + ".csr -subj '/CN=" + dns +
                 "' && openssl x509 -req -in " + nom + ".csr -CA " + ca + ".pem -CAkey " + ca +
                 ".key -CAcreateserial -out " + nom + ".pem -days " + jours + " -extfile " + nom +
                 ".ext");
    };
    feuille("serveur", "localhost", "ca", "30");
    // A lifetime of -1 day puts the end date in the past, so this certificate has expired as soon
    // as it is issued, while its name and issuer are right.
    feuille("expire", "localhost", "ca", "-1");
    // Trusted issuer and valid dates, but a DNS name other than localhost: only the name check can
    // refuse it.
    feuille("mauvaisnom", "autre.exemple", "ca", "30");
    feuille("inconnu", "localhost", "autreca", "30");
    feuille("client", "client.exemple", "ca", "30");
}

// Loads <name>.pem from the test folder and, on request, attaches the key from <name>.key. A null
// context or a key that cannot be attached becomes an exception naming the certificate, so a
// broken fixture is not mistaken for a TLS failure.
PCCERT_CONTEXT ChargerContexte(const std::string& ANom, bool AAvecCle) {
    const std::string dossier = essais::DossierEssai() + "/";
    PCCERT_CONTEXT c = ContexteDepuisPem(LireFichier(dossier + ANom + ".pem"));
    if (c == nullptr) throw std::runtime_error("certificat " + ANom);
    if (AAvecCle && !AssocierClePriveePem(c, LireFichier(dossier + ANom + ".key")))
        throw std::runtime_error("clé " + ANom);
    return c;
}

// The key is needed wherever the certificate has to prove an identity. The CA is loaded without
// it, since trusting a root takes only its certificate.
Ref<ICertificat> CertificatEssai(const std::string& ANom, bool AAvecCle = true) {
    return Certificat::CreerCertificat(ChargerContexte(ANom, AAvecCle), false);
}

std::string Texte(const TBytes& AOctets) {
    return std::string(AOctets.begin(), AOctets.end());
}

// Counts TLS records by hopping from header to header. A header is 5 bytes, the last two being the
// body length in big-endian order: 0x01 0x02 means 258, so p advances by 263. Fewer than 5
// trailing bytes are not counted, whereas a record with a whole header and a cut body is.
int NombreEnregistrements(const TBytes& AOctets) {
    int n = 0;
    for (size_t p = 0; p + 5 <= AOctets.size(); ++n)
        p += 5 + ((size_t(AOctets[p + 3]) << 8) | AOctets[p + 4]);
    return n;
}

// Base fixture for the in-memory tests. The numbers compared with Etat() are 0 before Demarrer, 1
// during the handshake, 2 once secured, 3 after Terminer until the peer's close notification
// arrives, 4 closed and 5 after an error.
class ContexteSecuriteTLSEssai : public ::testing::Test {
protected:
    // The test CA is trusted through the machine's "ROOT" store, for this suite only.
    static void SetUpTestSuite() {
        // The files must exist before the CA is loaded on the next statement.
        CreerCertificats();
        sRacine = Certificat::OuvrirMagasinSysteme(u"ROOT", true)
                      ->Ajouter(CertificatEssai("ca", false), u"");
    }
    static void TearDownTestSuite() {
        // The reference is null when set-up stopped before the CA was added; there is then nothing
        // to remove from the store.
        if (sRacine) Certificat::OuvrirMagasinSysteme(u"ROOT", true)->Supprimer(sRacine);
        sRacine = nullptr;
    }
    // Keeps what Ajouter returned so that tear-down removes that same entry. The derived fixture
    // inherits this member and both suite functions, so the root is added and removed again for
    // its suite.
    static inline Ref<ICertificat> sRacine;

    // The default target is the DNS name in the "serveur" certificate, so a plain Client() against
    // a plain Serveur() passes the name check.
    Ref<IContexteSecuriteTLS> Client(const String& ACible = u"localhost",
                                     uint32_t ARequetes = kRequetesClient) {
        return ContexteSecuriteTLS::CreerContexteSecuriteTLS(
            ContexteSecuriteTLS::CreerInfoIdentificationClient(ACible, false, nullptr, ARequetes));
    }
    Ref<IContexteSecuriteTLS> Serveur(const std::string& ACertificat = "serveur",
                                      uint32_t AProtocoles = 0x1400,
                                      uint32_t ARequetes = kRequetesServeur) {
        // Builds the server credentials directly so that the protocol mask can be chosen. With the
        // default 0x1400 these tests obtain TLS 1.3, and with 0x400 they obtain TLS 1.2.
        Ref<IInfoIdentificationTLS> info(Creer<TInfoIdentificationTLSServeur>(
            CertificatEssai(ACertificat), ARequetes, AProtocoles));
        return ContexteSecuriteTLS::CreerContexteSecuriteTLS(info);
    }

    // Carries the bytes each way until neither side has anything more to send.
    static void Echanger(IContexteSecuriteTLS* A, IContexteSecuriteTLS* B) {
        // The bound of 20 rounds keeps two contexts that answer each other endlessly from hanging
        // the test. The exchange ends only when both sides were silent in the same round: if only
        // B had something to say, A gets another turn to reply.
        for (int tour = 0; tour < 20; ++tour) {
            const TBytes ab = A->ExtraireDonneesAEnvoyer();
            if (!ab.empty()) B->Recevoir(ab);
            const TBytes ba = B->ExtraireDonneesAEnvoyer();
            if (!ba.empty()) A->Recevoir(ba);
            if (ab.empty() && ba.empty()) return;
        }
        FAIL() << "l'échange ne s'arrête pas";
    }

    // Both contexts must be started before bytes flow, or the receiver would not be in its
    // handshake state. A handshake error leaves as an exception, which MessageDe can catch; a
    // failed ASSERT only returns from this function and the calling test carries on.
    void Securiser(IContexteSecuriteTLS* AClient, IContexteSecuriteTLS* AServeur) {
        AServeur->Demarrer();
        AClient->Demarrer();
        Echanger(AClient, AServeur);
        ASSERT_EQ(AClient->Etat(), 2);
        ASSERT_EQ(AServeur->Etat(), 2);
    }

    // Catches only the platform's Exception, so a std::runtime_error from the test helpers still
    // fails the test. The fallback text makes a missing exception show up as a readable mismatch.
    static String MessageDe(const std::function<void()>& AAction) {
        try {
            AAction();
        } catch (const Exception& e) {
            return e.Message;
        }
        return u"(pas d'exception)";
    }
};

TEST_F(ContexteSecuriteTLSEssai, EchangeDansLesDeuxSensPuisFermetureEtRedemarrage) {
    auto client = Client();
    auto serveur = Serveur();
    Securiser(client.Get(), serveur.Get());
    // Starts at the opposite of the expected value, so the check below proves that InfosConnexion
    // wrote it.
    bool ancien = true;
    const String infos = client->InfosConnexion(ancien);
    EXPECT_TRUE(infos.starts_with(u"TLS 1.3, TLS_")) << EnUtf8(infos);
    EXPECT_FALSE(ancien);

    // Chiffrer only queues the encrypted record; nothing reaches the server until the bytes are
    // extracted here and passed to Recevoir.
    client->Chiffrer(Octets("EHLO"));
    serveur->Recevoir(client->ExtraireDonneesAEnvoyer());
    EXPECT_EQ(Texte(serveur->ExtraireDonneesRecues()), "EHLO");
    serveur->Chiffrer(Octets("250 OK"));
    client->Recevoir(serveur->ExtraireDonneesAEnvoyer());
    EXPECT_EQ(Texte(client->ExtraireDonneesRecues()), "250 OK");

    // Both close at once: each waits in state 3 for the other's close notification.
    client->Terminer();
    serveur->Terminer();
    EXPECT_EQ(client->Etat(), 3);
    EXPECT_EQ(serveur->Etat(), 3);
    // Extracting by hand delivers one direction only: the server reaches state 4 while its own
    // notification still waits. The exchange that follows carries it to the client, which can then
    // leave state 3.
    const TBytes notification = client->ExtraireDonneesAEnvoyer();
    EXPECT_EQ(NombreEnregistrements(notification), 1);
    EXPECT_TRUE(serveur->Recevoir(notification));
    EXPECT_EQ(serveur->Etat(), 4);
    Echanger(client.Get(), serveur.Get());
    EXPECT_EQ(client->Etat(), 4);
    EXPECT_EQ(serveur->Etat(), 4);
    client->Terminer(); // state 4: nothing
    EXPECT_EQ(client->Etat(), 4);

    // A closed context can be started again: the same two objects go from state 4 through a new
    // handshake and carry data once more.
    Securiser(client.Get(), serveur.Get());
    client->Chiffrer(Octets("encore"));
    serveur->Recevoir(client->ExtraireDonneesAEnvoyer());
    EXPECT_EQ(Texte(serveur->ExtraireDonneesRecues()), "encore");
}

TEST_F(ContexteSecuriteTLSEssai, FermetureParLePairPendantLeSecurise) {
    auto client = Client();
    auto serveur = Serveur();
    Securiser(client.Get(), serveur.Get());
    // Only the client asks to close. The server, still in state 2, goes straight to 4 on the
    // notification without passing through 3.
    client->Terminer();
    EXPECT_EQ(client->Etat(), 3);
    const TBytes notification = client->ExtraireDonneesAEnvoyer();
    EXPECT_EQ(NombreEnregistrements(notification), 1);
    EXPECT_TRUE(serveur->Recevoir(notification));
    EXPECT_EQ(serveur->Etat(), 4);
}

TEST_F(ContexteSecuriteTLSEssai, Tls12AncienProtocoleFaux) {
    auto client = Client();
    // Limits the server to TLS 1.2, which the client must accept without reporting the connection
    // as old.
    auto serveur = Serveur("serveur", 0x400);
    Securiser(client.Get(), serveur.Get());
    bool ancien = true;
    const String infos = client->InfosConnexion(ancien);
    EXPECT_FALSE(ancien);
    EXPECT_TRUE(infos.starts_with(u"TLS 1.2, TLS_")) << EnUtf8(infos);
    EXPECT_TRUE(infos.ends_with(u")")) << EnUtf8(infos);
    // The text ends with a four-digit hexadecimal number in parentheses: "(0x", four digits and
    // ")" make 8 characters, so the last 8 must begin with "(0x".
    EXPECT_EQ(infos.substr(infos.size() - 8, 3), u"(0x") << EnUtf8(infos);
}

TEST_F(ContexteSecuriteTLSEssai, MessageDePoigneeDeMainCoupeEnDeux) {
    auto client = Client();
    auto serveur = Serveur();
    serveur->Demarrer();
    client->Demarrer();
    const TBytes hello = client->ExtraireDonneesAEnvoyer();
    // The split below takes iterators 7 bytes in, so a shorter message has to stop the test here.
    ASSERT_GT(hello.size(), 10u);
    const TBytes debut(hello.begin(), hello.begin() + 7);
    const TBytes fin(hello.begin() + 7, hello.end());
    // Seven bytes hold the 5-byte record header and just two bytes of its body. The server must
    // keep them, return false, answer nothing and stay in the handshake rather than treat the
    // fragment as an error.
    EXPECT_FALSE(serveur->Recevoir(debut));
    EXPECT_TRUE(serveur->ExtraireDonneesAEnvoyer().empty());
    EXPECT_EQ(serveur->Etat(), 1);
    // Only the missing bytes are passed, so a reply proves that the context joined them to the
    // seven it had kept.
    serveur->Recevoir(fin);
    const TBytes reponse = serveur->ExtraireDonneesAEnvoyer();
    EXPECT_FALSE(reponse.empty());
    client->Recevoir(reponse);
    Echanger(client.Get(), serveur.Get());
    EXPECT_EQ(client->Etat(), 2);
    EXPECT_EQ(serveur->Etat(), 2);
}

TEST_F(ContexteSecuriteTLSEssai, DeuxEnregistrementsEtGrandsMessages) {
    auto client = Client();
    auto serveur = Serveur();
    Securiser(client.Get(), serveur.Get());
    client->Chiffrer(Octets("un,"));
    client->Chiffrer(Octets("deux"));
    const TBytes deux = client->ExtraireDonneesAEnvoyer();
    // Two calls to Chiffrer give two records even though they are extracted together. Passed in
    // one buffer, both must be decrypted in a single Recevoir and their texts joined in order.
    EXPECT_EQ(NombreEnregistrements(deux), 2);
    EXPECT_TRUE(serveur->Recevoir(deux));
    EXPECT_EQ(Texte(serveur->ExtraireDonneesRecues()), "un,deux");

    // A TLS record carries at most 16384 bytes of plaintext, so 40000 bytes split into 16384 +
    // 16384 + 7232, which is the three records expected below.
    TBytes grand(40000);
    for (size_t i = 0; i < grand.size(); ++i)
        grand[i] = static_cast<uint8_t>(i * 7);
    client->Chiffrer(grand);
    // An empty message must not produce an empty record, which would raise the count below to 4.
    client->Chiffrer(TBytes{}); // nothing
    const TBytes enregistrements = client->ExtraireDonneesAEnvoyer();
    EXPECT_EQ(NombreEnregistrements(enregistrements), 3);
    // Delivered in uneven pieces: incomplete records wait for the rest.
    size_t p = 0;
    // The first piece is shorter than a record header. Cumulated, the pieces end at 3, 703, 16703
    // and 21703 bytes: the third completes the first record and starts the second, the fourth
    // stops inside the second, and the last is cut by std::min to whatever remains.
    for (size_t pas : {3u, 700u, 16000u, 5000u, 100000u}) {
        const size_t n = std::min(pas, enregistrements.size() - p);
        serveur->Recevoir(TBytes(enregistrements.begin() + p, enregistrements.begin() + p + n));
        p += n;
    }
    EXPECT_EQ(serveur->ExtraireDonneesRecues(), grand);
}

TEST_F(ContexteSecuriteTLSEssai, ErreursDEtat) {
    auto client = Client();
    auto serveur = Serveur();
    client->Terminer(); // state 0: nothing
    EXPECT_EQ(client->Etat(), 0);
    client->Demarrer();
    EXPECT_EQ(client->Etat(), 1);
    // Encrypting during the handshake is refused. The message quotes the state at the time of the
    // call, 1, and the context then moves to 5.
    EXPECT_EQ(MessageDe([&] { client->Chiffrer(Octets("x")); }),
              u"L'échange ne peut pas être sécurisé avec TLS car le contexte de sécurité "
              u"SChannel n'est pas dans l'état attendu (1).");
    EXPECT_EQ(client->Etat(), 5);
    // The hello queued by Demarrer is no longer handed out once the context has failed.
    EXPECT_TRUE(client->ExtraireDonneesAEnvoyer().empty());
    client->Terminer(); // state 5: nothing
    EXPECT_EQ(MessageDe([&] { client->Demarrer(); }),
              u"L'échange ne peut pas être sécurisé avec TLS car le contexte de sécurité "
              u"SChannel n'est pas dans l'état attendu (5).");
    // Terminer on a server that was never started must do nothing. If it threw, the message would
    // not carry the 5 that comes from the client's Recevoir.
    EXPECT_EQ(MessageDe([&] {
                  serveur->Terminer();
                  client->Recevoir(Octets("x"));
              }),
              u"L'échange ne peut pas être sécurisé avec TLS car le contexte de sécurité "
              u"SChannel n'est pas dans l'état attendu (5).");
}

TEST_F(ContexteSecuriteTLSEssai, ContexteLibereEnPleineNegociation) {
    auto client = Client();
    auto serveur = Serveur();
    serveur->Demarrer();
    client->Demarrer();
    // The server has now processed the client's hello and its reply has not been extracted, so
    // both sides are released with a handshake under way.
    serveur->Recevoir(client->ExtraireDonneesAEnvoyer());
    client = nullptr;
    serveur = nullptr; // the sanitizers report any platform context left behind
}

TEST_F(ContexteSecuriteTLSEssai, CertificatsDuServeurRefuses) {
    // Each row breaks one check while the rest of the certificate holds. The name mismatch appears
    // twice, once caused by the certificate and once by the target, and must give the same code.
    struct {
        const char* Certificat;
        const Char* Cible;
        const Char* Attendu;
    } const kCas[] = {
        {"mauvaisnom", u"localhost",
         u"Impossible de sécuriser l'échange avec TLS (0x80090322 - Le nom principal cible est "
         u"incorrect.)"},
        {"expire", u"localhost",
         u"Impossible de sécuriser l'échange avec TLS (0x80090328 - Le certificat reçu a "
         u"expiré.)"},
        {"inconnu", u"localhost",
         u"Impossible de sécuriser l'échange avec TLS (0x80090325 - La chaîne de certificats a "
         u"été émise par une autorité qui n'est pas approuvée.)"},
        {"serveur", u"autre.exemple",
         u"Impossible de sécuriser l'échange avec TLS (0x80090322 - Le nom principal cible est "
         u"incorrect.)"},
    };
    for (const auto& cas : kCas) {
        SCOPED_TRACE(cas.Certificat);
        auto client = Client(cas.Cible);
        auto serveur = Serveur(cas.Certificat);
        // The client refuses inside Recevoir, so the exception leaves Echanger and Securiser
        // before their state assertions run.
        EXPECT_EQ(MessageDe([&] { Securiser(client.Get(), serveur.Get()); }), cas.Attendu);
        EXPECT_EQ(client->Etat(), 5);
    }
    // The caller that validates the certificate itself gets through.
    auto client = Client(u"localhost", kRequetesClient | ISC_REQ_MANUAL_CRED_VALIDATION);
    auto serveur = Serveur("inconnu");
    Securiser(client.Get(), serveur.Get());
}

TEST_F(ContexteSecuriteTLSEssai, ServeurDemandantUnCertificatClient) {
    // The server asks; the client has none and goes on without one.
    auto client = Client();
    auto serveur = Serveur("serveur", 0x1400, kRequetesServeur | ASC_REQ_MUTUAL_AUTH);
    Securiser(client.Get(), serveur.Get());

    // Credentials that already go on without a certificate cannot answer another request.
    Ref<IInfoIdentificationTLS> sans = ContexteSecuriteTLS::CreerInfoIdentificationClient(
        u"localhost", false, nullptr, kRequetesClient | ISC_REQ_USE_SUPPLIED_CREDS);
    // The handshake is driven by hand through Etape because NouvellesInfosIdentification needs the
    // raw context handle. The first step receives no existing context and fills this one in.
    CtxtHandle contexte{0, 0};
    TBytes jeton(65536), alerte(65536);
    // cbBuffer goes in as the capacity and comes back as the number of bytes written, which is why
    // the token is cut to sortie[0].cbBuffer when it is passed to the server.
    SecBuffer sortie[2] = {{65536, SECBUFFER_TOKEN, jeton.data()},
                           {65536, SECBUFFER_ALERT, alerte.data()}};
    SecBufferDesc description{SECBUFFER_VERSION, 2, sortie};
    ASSERT_EQ(sans->Etape(nullptr, &contexte, nullptr, &description), SEC_I_CONTINUE_NEEDED);
    auto serveur2 = Serveur();
    serveur2->Demarrer();
    serveur2->Recevoir(TBytes(jeton.begin(), jeton.begin() + sortie[0].cbBuffer));
    const TBytes vol = serveur2->ExtraireDonneesAEnvoyer();
    // The second, empty buffer is where SChannel can report input it did not consume. The cast is
    // needed because SecBuffer has a non-const pointer even for input.
    SecBuffer entree[2] = {
        {static_cast<ULONG>(vol.size()), SECBUFFER_TOKEN, const_cast<uint8_t*>(vol.data())},
        {0, SECBUFFER_EMPTY, nullptr}};
    SecBufferDesc descriptionEntree{SECBUFFER_VERSION, 2, entree};
    // Restores the capacity: the first step left the length of the hello here, and the second
    // would otherwise be offered a buffer of only that size.
    sortie[0].cbBuffer = 65536;
    EXPECT_EQ(sans->Etape(&contexte, nullptr, &descriptionEntree, &description), SEC_E_OK);
    EXPECT_EQ(MessageDe([&] { sans->NouvellesInfosIdentification(&contexte); }),
              u"Impossible de trouver un certificat client pour poursuivre l'échange TLS - "
              u"Autorité de certification : CN=Autorite Essai TLS");
    // No context object owns this handle, so the test has to release it.
    DeleteSecurityContext(&contexte);

    Ref<IInfoIdentificationTLS> info = ContexteSecuriteTLS::CreerInfoIdentificationServeur(
        CertificatEssai("serveur"), false, kRequetesServeur);
    // The server side refuses before it needs a context, hence the null argument.
    EXPECT_EQ(MessageDe([&] { info->NouvellesInfosIdentification(nullptr); }),
              u"On ne gère pas encore côté serveur la présence d'un certificat client.");
}

TEST(ErreurTLS, TexteDuStatut) {
    // ErreurTLS returns an allocated exception instead of throwing it, and the caller has to
    // delete it.
    std::unique_ptr<Exception> e(ContexteSecuriteTLS::ErreurTLS(SEC_E_UNTRUSTED_ROOT));
    EXPECT_EQ(e->Message, u"Impossible de sécuriser l'échange avec TLS (0x80090325 - La chaîne "
                          u"de certificats a été émise par une autorité qui n'est pas "
                          u"approuvée.)");
    std::unique_ptr<Exception> i(ContexteSecuriteTLS::ErreurTLS(SEC_I_CONTINUE_NEEDED));
    // The code is padded to eight characters with spaces, not zeros: 0x00090312 has five
    // significant digits, so three spaces precede 90312.
    EXPECT_TRUE(
        i->Message.starts_with(u"Impossible de sécuriser l'échange avec TLS (0x   90312 - "))
        << EnUtf8(i->Message);
}

// ---- Against real peers: the openssl command line over loopback TCP.

using Horloge = std::chrono::steady_clock;
// Applies to each wait separately: Attendre and Pomper both compute a fresh deadline when called,
// so a test with several waits can last longer than this.
constexpr auto kDelai = std::chrono::seconds(20);

// Clamped at zero because poll takes a negative timeout as "wait forever": a deadline passed 50 ms
// ago must give 0, not -50.
int MillisecondesRestantes(Horloge::time_point AEcheance) {
    const auto reste =
        std::chrono::duration_cast<std::chrono::milliseconds>(AEcheance - Horloge::now()).count();
    return reste > 0 ? static_cast<int>(reste) : 0;
}

// Waits for bytes on a descriptor until the deadline; false when none came in time.
bool AttendreLisible(int AFd, Horloge::time_point AEcheance) {
    for (;;) {
        pollfd p{AFd, POLLIN, 0};
        // The remaining time is computed again on each pass, so an interrupting signal does not
        // extend the deadline.
        const int r = poll(&p, 1, MillisecondesRestantes(AEcheance));
        // A hang-up or an error also counts as readable; the read that follows tells it apart from
        // data.
        if (r > 0) return true;
        if (r == 0 || errno != EINTR) return false;
    }
}

void EnvoyerTout(int AFd, const uint8_t* AOctets, size_t ATaille) {
    while (ATaille > 0) {
        // send may accept only part of the data, so the loop advances by what was taken.
        // MSG_NOSIGNAL turns a connection closed by the peer into an error return instead of a
        // signal that would kill the test program.
        const ssize_t n = send(AFd, AOctets, ATaille, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("envoi refusé");
        AOctets += n;
        ATaille -= static_cast<size_t>(n);
    }
}

// An openssl process whose stdin is a socket (no SIGPIPE when it ends early) and whose
// stdout and stderr are one pipe; killed and reaped in every case.
class TPairOpenssl {
public:
    explicit TPairOpenssl(const std::vector<std::string>& AArguments) {
        int entree[2], sortie[2];
        // Close-on-exec keeps these descriptors out of the child, apart from the copies made by
        // dup2 below, which do not inherit the flag. A stray copy of a write end would hide the
        // end of the stream from its reader.
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, entree) != 0 ||
            pipe2(sortie, O_CLOEXEC) != 0)
            throw std::runtime_error("tubes");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, entree[1], 0);
        posix_spawn_file_actions_adddup2(&actions, sortie[1], 1);
        posix_spawn_file_actions_adddup2(&actions, sortie[1], 2);
        std::vector<std::string> arguments{"openssl"};
        arguments.insert(arguments.end(), AArguments.begin(), AArguments.end());
        // argv points into the strings themselves, so it is built only after the vector is
        // complete; a later insertion could move them and leave dangling pointers.
        std::vector<char*> argv;
        for (std::string& a : arguments)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const int r = posix_spawnp(&FPid, "openssl", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent drops its copies of the child's ends. If it kept the write end of the pipe,
        // reading the output would never reach end of file after openssl exits.
        close(entree[1]);
        close(sortie[1]);
        FEntree = entree[0];
        FSortie = sortie[0];
        // posix_spawnp returns the error number itself and does not report through errno.
        if (r != 0) {
            FPid = -1;
            throw std::runtime_error("openssl ne démarre pas");
        }
    }
    ~TPairOpenssl() {
        // The guard matters because kill with a pid of -1 would signal every process the user is
        // allowed to signal. Waiting after the kill, again if interrupted, keeps zombies from
        // piling up during the run.
        if (FPid > 0) {
            kill(FPid, SIGKILL);
            int statut;
            while (waitpid(FPid, &statut, 0) < 0 && errno == EINTR) {
            }
        }
        close(FEntree);
        close(FSortie);
    }
    TPairOpenssl(const TPairOpenssl&) = delete;
    TPairOpenssl& operator=(const TPairOpenssl&) = delete;

    void Ecrire(const std::string& ATexte) {
        EnvoyerTout(FEntree, reinterpret_cast<const uint8_t*>(ATexte.data()), ATexte.size());
    }
    // Reads the peer's output until it holds the text; false at the deadline or its end.
    bool Attendre(const std::string& ATexte, size_t ADepuis = 0) {
        // Searches the whole accumulated text rather than the last chunk, so a phrase split across
        // two reads is found, and one that has already arrived matches without waiting.
        const auto echeance = Horloge::now() + kDelai;
        while (FTexte.find(ATexte, ADepuis) == std::string::npos)
            if (!LireSortie(echeance)) return false;
        return true;
    }
    // The port of "ACCEPT 127.0.0.1:<port>" printed by s_server once it listens.
    uint16_t Port() {
        const std::string marque = "ACCEPT 127.0.0.1:";
        if (!Attendre(marque)) throw std::runtime_error("s_server: " + FTexte);
        const size_t debut = FTexte.find(marque) + marque.size();
        if (!Attendre("\n", debut)) throw std::runtime_error("s_server: " + FTexte);
        return static_cast<uint16_t>(std::stoi(FTexte.substr(debut)));
    }
    const std::string& Texte() const { return FTexte; }

private:
    // Adds one chunk to FTexte, which is never trimmed, so offsets stay valid and failure messages
    // can show the full output. The deadline, the end of the stream and a read error all give
    // false.
    bool LireSortie(Horloge::time_point AEcheance) {
        for (;;) {
            if (!AttendreLisible(FSortie, AEcheance)) return false;
            char tampon[4096];
            const ssize_t n = read(FSortie, tampon, sizeof tampon);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            FTexte.append(tampon, static_cast<size_t>(n));
            return true;
        }
    }

    pid_t FPid = -1;
    int FEntree = -1;
    int FSortie = -1;
    std::string FTexte;
};

// One end of a loopback TCP connection driven through one of our contexts.
class TConnexion {
public:
    // Takes ownership of the socket, which the destructor closes.
    explicit TConnexion(int AFd) : FFd(AFd) {}
    ~TConnexion() {
        if (FFd >= 0) close(FFd);
    }
    TConnexion(const TConnexion&) = delete;
    TConnexion& operator=(const TConnexion&) = delete;

    static std::unique_ptr<TConnexion> Connecter(uint16_t APort) {
        const int fd = essais::ConnecterBoucle(APort);
        if (fd < 0) throw std::runtime_error("connexion refusée");
        return std::make_unique<TConnexion>(fd);
    }

    // Sends what the context has to send, then feeds it what arrives until the condition
    // holds; false at the deadline or when the peer closed first.
    bool Pomper(IContexteSecuriteTLS* AContexte, const std::function<bool()>& ACondition) {
        const auto echeance = Horloge::now() + kDelai;
        for (;;) {
            // Sending comes before the condition is tested. When the last handshake message makes
            // the client secured, its final flight is still queued; returning first would leave
            // the peer waiting. It also means a condition that is simply true turns Pomper into a
            // flush that reads nothing.
            const TBytes aEnvoyer = AContexte->ExtraireDonneesAEnvoyer();
            if (!aEnvoyer.empty()) EnvoyerTout(FFd, aEnvoyer.data(), aEnvoyer.size());
            if (ACondition()) return true;
            if (!AttendreLisible(FFd, echeance)) return false;
            uint8_t tampon[16384];
            const ssize_t n = recv(FFd, tampon, sizeof tampon, 0);
            if (n < 0 && errno == EINTR) continue;
            // When the peer has closed, the condition decides the result one last time.
            if (n <= 0) return ACondition();
            AContexte->Recevoir(TBytes(tampon, tampon + n));
        }
    }

    // Application data until the text is among them.
    std::string RecevoirTexte(IContexteSecuriteTLS* AContexte, const std::string& ATexte) {
        // Each extraction removes the data from the context, so the pieces are gathered here. The
        // result of Pomper is ignored: on a timeout the caller gets the partial text and has to
        // search it.
        std::string recu;
        Pomper(AContexte, [&] {
            recu += Texte(AContexte->ExtraireDonneesRecues());
            return recu.find(ATexte) != std::string::npos;
        });
        return recu;
    }

private:
    int FFd;
};

// Adds real peers to the base fixture, reusing its certificates, trusted root and factories.
class ContexteSecuriteTLSPairs : public ContexteSecuriteTLSEssai {
protected:
    static std::string Fichier(const std::string& ANom) {
        return essais::DossierEssai() + "/" + ANom;
    }
    // s_server with that certificate for one connection, and its options.
    static std::unique_ptr<TPairOpenssl> SServer(const std::string& ACertificat,
                                                 const std::vector<std::string>& AOptions) {
        // Port 0 lets the system choose a free port, which Port() then reads from the output. The
        // server exits after one connection, so each case needs a new one.
        std::vector<std::string> arguments{"s_server",
                                           "-accept",
                                           "127.0.0.1:0",
                                           "-naccept",
                                           "1",
                                           "-cert",
                                           Fichier(ACertificat + ".pem"),
                                           "-key",
                                           Fichier(ACertificat + ".key")};
        arguments.insert(arguments.end(), AOptions.begin(), AOptions.end());
        return std::make_unique<TPairOpenssl>(arguments);
    }
    static Ref<IContexteSecuriteTLS> ClientAnciens(bool AAnciennesVersions) {
        return ContexteSecuriteTLS::CreerContexteSecuriteTLS(
            ContexteSecuriteTLS::CreerInfoIdentificationClient(u"localhost", AAnciennesVersions,
                                                               nullptr, kRequetesClient));
    }
    // Our client connected to the peer and driven until secured (or until it throws).
    static bool Securiser(TConnexion& AConnexion, IContexteSecuriteTLS* AClient) {
        // Hides the inherited Securiser, which links two contexts in memory. This one returns
        // false at the deadline or when the peer closes early, while a refusal comes out as an
        // exception from Recevoir.
        AClient->Demarrer();
        return AConnexion.Pomper(AClient, [&] { return AClient->Etat() == 2; });
    }
};

TEST_F(ContexteSecuriteTLSPairs, NotreClientEtSServer) {
    struct {
        const char* Option;
        const Char* Debut;
    } const kVersions[] = {{"-tls1_2", u"TLS 1.2, TLS_"}, {"-tls1_3", u"TLS 1.3, TLS_"}};
    for (const auto& version : kVersions) {
        SCOPED_TRACE(version.Option);
        auto pair = SServer("serveur", {version.Option});
        auto connexion = TConnexion::Connecter(pair->Port());
        auto client = Client();
        ASSERT_TRUE(Securiser(*connexion, client.Get()));
        bool ancien = true;
        const String infos = client->InfosConnexion(ancien);
        EXPECT_TRUE(infos.starts_with(version.Debut)) << EnUtf8(infos);
        EXPECT_FALSE(ancien);

        client->Chiffrer(Octets("250 du client\n"));
        // Only flushes: the condition holds at once, so the queued record is sent and nothing is
        // read.
        ASSERT_TRUE(connexion->Pomper(client.Get(), [] { return true; }));
        EXPECT_TRUE(pair->Attendre("250 du client\n")) << pair->Texte();
        // s_server sends what it reads on stdin to the client. It takes lines starting with
        // certain letters, such as Q, as its own commands, so the test text starts with digits.
        pair->Ecrire("220 du serveur\n");
        EXPECT_NE(connexion->RecevoirTexte(client.Get(), "220 du serveur\n").find("220 du serveur"),
                  std::string::npos);

        // The close notification reaches the peer, whose own answer closes the context.
        client->Terminer();
        EXPECT_EQ(client->Etat(), 3);
        EXPECT_TRUE(connexion->Pomper(client.Get(), [&] { return client->Etat() == 4; }));
        EXPECT_TRUE(pair->Attendre("DONE")) << pair->Texte();
    }
}

TEST_F(ContexteSecuriteTLSPairs, SClientEtNotreServeur) {
    // Listening must begin before s_client starts, since it connects at once and needs the port on
    // its command line.
    essais::TEcouteBoucle ecoute;
    ASSERT_NE(INVALID_SOCKET, ecoute.Socket());
    // openssl knows nothing of the platform's ROOT store, so the CA is given by file. With
    // -verify_return_error a bad chain or host name aborts the handshake instead of only being
    // printed.
    TPairOpenssl pair({"s_client", "-connect", "127.0.0.1:" + std::to_string(ecoute.Port()),
                       "-verify_return_error", "-CAfile", Fichier("ca.pem"), "-servername",
                       "localhost", "-verify_hostname", "localhost"});
    const int accepte = ecoute.Accepter(kDelai);
    ASSERT_GE(accepte, 0);
    auto connexion = std::make_unique<TConnexion>(accepte);
    auto serveur = Serveur();
    serveur->Demarrer();
    ASSERT_TRUE(connexion->Pomper(serveur.Get(), [&] { return serveur->Etat() == 2; }));
    EXPECT_TRUE(pair.Attendre("Verify return code: 0 (ok)")) << pair.Texte();

    // s_client treats a line starting with Q or R as a command, so the text must begin with
    // something else.
    pair.Ecrire("250 du client\n");
    EXPECT_NE(connexion->RecevoirTexte(serveur.Get(), "250 du client\n").find("250 du client"),
              std::string::npos);
    serveur->Chiffrer(Octets("220 du serveur\n"));
    ASSERT_TRUE(connexion->Pomper(serveur.Get(), [] { return true; }));
    EXPECT_TRUE(pair.Attendre("220 du serveur\n")) << pair.Texte();
}

TEST_F(ContexteSecuriteTLSPairs, ServeurLimiteATls11) {
    // Recent openssl builds refuse TLS 1.1 above security level 0, so the cipher string lowers the
    // level for this server.
    const std::vector<std::string> options{"-tls1_1", "-cipher", "DEFAULT@SECLEVEL=0"};
    {
        auto pair = SServer("serveur", options);
        auto connexion = TConnexion::Connecter(pair->Port());
        auto client = ClientAnciens(false);
        EXPECT_EQ(MessageDe([&] { Securiser(*connexion, client.Get()); }),
                  u"Impossible de sécuriser l'échange avec TLS (0x80090331 - Le client et le "
                  u"serveur ne peuvent pas communiquer car ils ne possèdent pas d'algorithme "
                  u"commun.)");
        EXPECT_EQ(client->Etat(), 5);
    }
    // Old versions allowed: the exchange goes through and says it is old.
    auto pair = SServer("serveur", options);
    auto connexion = TConnexion::Connecter(pair->Port());
    auto client = ClientAnciens(true);
    ASSERT_TRUE(Securiser(*connexion, client.Get()));
    // Starts at false here, since this is the one test that expects the old-protocol flag to be
    // set.
    bool ancien = false;
    const String infos = client->InfosConnexion(ancien);
    EXPECT_TRUE(infos.starts_with(u"TLS 1.1, ")) << EnUtf8(infos);
    EXPECT_TRUE(ancien);
}

TEST_F(ContexteSecuriteTLSPairs, CertificatsDeSServerRefuses) {
    // The name and date refusals again, this time with the chain sent by an independent TLS
    // implementation.
    struct {
        const char* Certificat;
        const Char* Attendu;
    } const kCas[] = {
        {"mauvaisnom", u"Impossible de sécuriser l'échange avec TLS (0x80090322 - Le nom principal "
                       u"cible est incorrect.)"},
        {"expire", u"Impossible de sécuriser l'échange avec TLS (0x80090328 - Le certificat reçu a "
                   u"expiré.)"},
    };
    for (const auto& cas : kCas) {
        SCOPED_TRACE(cas.Certificat);
        auto pair = SServer(cas.Certificat, {});
        auto connexion = TConnexion::Connecter(pair->Port());
        auto client = Client();
        EXPECT_EQ(MessageDe([&] { Securiser(*connexion, client.Get()); }), cas.Attendu);
        EXPECT_EQ(client->Etat(), 5);
    }
}

TEST_F(ContexteSecuriteTLSPairs, CibleVideRefuseeSaufValidationManuelle) {
    // A trusted certificate and no name to check it against: refused as a name mismatch,
    // before anything is sent.
    {
        auto pair = SServer("serveur", {});
        auto connexion = TConnexion::Connecter(pair->Port());
        auto client = Client(u"");
        EXPECT_EQ(MessageDe([&] { Securiser(*connexion, client.Get()); }),
                  u"Impossible de sécuriser l'échange avec TLS (0x80090322 - Le nom principal "
                  u"cible est incorrect.)");
        EXPECT_EQ(client->Etat(), 5);
        EXPECT_TRUE(client->ExtraireDonneesAEnvoyer().empty());
    }
    // The caller that validates the certificate itself needs no target.
    auto pair = SServer("inconnu", {});
    auto connexion = TConnexion::Connecter(pair->Port());
    auto client = Client(u"", kRequetesClient | ISC_REQ_MANUAL_CRED_VALIDATION);
    ASSERT_TRUE(Securiser(*connexion, client.Get()));
    // Data that comes out decrypted on the server shows that it finished the handshake too, which
    // the client's own state does not prove.
    client->Chiffrer(Octets("250 sans cible\n"));
    ASSERT_TRUE(connexion->Pomper(client.Get(), [] { return true; }));
    EXPECT_TRUE(pair->Attendre("250 sans cible\n")) << pair->Texte();
}

TEST_F(ContexteSecuriteTLSPairs, CertificatClientDemandeParSServer) {
    // Reaching state 2 is not enough here: in TLS 1.3 the client finishes before the server has
    // judged its certificate. Only text printed by the server proves that the client was accepted.
    auto echanger = [&](const std::unique_ptr<TPairOpenssl>& APair) {
        auto connexion = TConnexion::Connecter(APair->Port());
        auto client = Client();
        if (!Securiser(*connexion, client.Get())) return false;
        client->Chiffrer(Octets("250 du client\n"));
        connexion->Pomper(client.Get(), [] { return true; });
        return APair->Attendre("250 du client\n");
    };
    // Asked for, none in the user's store: the client goes on without one.
    {
        auto pair = SServer("serveur", {"-verify", "1", "-CAfile", Fichier("ca.pem")});
        EXPECT_TRUE(echanger(pair)) << pair->Texte();
    }
    // Insisted on, none: the server's alert ends the handshake.
    {
        // TLS 1.2 is forced so that the refusal arrives while the client is still in the
        // handshake. In TLS 1.3 it would come after the client considered itself secured.
        auto pair = SServer("serveur", {"-Verify", "1", "-CAfile", Fichier("ca.pem"), "-tls1_2"});
        const String message = MessageDe([&] { echanger(pair); });
        EXPECT_EQ(message, u"Impossible de sécuriser l'échange avec TLS (0x80090326 - Le message "
                           u"reçu était inattendu ou formaté de façon incorrecte.)");
    }
    // Insisted on, one issued by the accepted CA in the user's store: found and presented.
    struct TRetrait { // the store is the process's: leave it as found, even on failure
        Ref<IMagasinCertificats> Magasin = Certificat::OuvrirMagasinSysteme(u"MY", false);
        // Depends on Magasin, so it must stay declared after it: members are initialised in
        // declaration order. The certificate is added only now because the two cases above need a
        // store without a match.
        Ref<ICertificat> Ajoute = Magasin->Ajouter(CertificatEssai("client"), u"");
        // An exception leaving a destructor would end the program, so a failed removal is ignored.
        ~TRetrait() {
            try {
                Magasin->Supprimer(Ajoute);
            } catch (const Exception&) {
            }
        }
    } retrait;
    for (const char* version : {"-tls1_2", "-tls1_3"}) {
        SCOPED_TRACE(version);
        auto pair = SServer("serveur", {"-Verify", "1", "-CAfile", Fichier("ca.pem"), version});
        EXPECT_TRUE(echanger(pair)) << pair->Texte();
        // s_server prints the subject of the certificate it received, which shows that this one
        // was presented.
        EXPECT_NE(pair->Texte().find("client.exemple"), std::string::npos) << pair->Texte();
    }
}

} // namespace
