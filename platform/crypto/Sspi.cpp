/*
 * Offers the Schannel style of SSPI calls on top of OpenSSL. A credentials handle owns an SSL_CTX
 * set up for one role, and a context handle owns an SSL whose input and output are memory buffers,
 * so no socket is touched here: the caller carries the bytes. A caller acquires credentials,
 * repeats the initialize or accept call until it returns SEC_E_OK, then encrypts and decrypts one
 * record per call. Closing is a control token followed by one or more further handshake calls.
 * OpenSSL's error queue is cleared around the steps, because SSL_get_error and StatutEchec both
 * depend on what it holds.
 */
#include "platform/crypto/Sspi.h"

#include "platform/crypto/MagasinsCertificats.h"
#include "platform/rtl/OrdreOctets.h"
#include "platform/rtl/TableHandles.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace plateforme {

namespace {

constexpr uintptr_t kMagieIdentification = 0x4B544944; // the handle's second word
constexpr uintptr_t kMagieContexte = 0x4B544358;
// A TLS record header is a type byte, two version bytes and a two-byte big-endian length.
constexpr ULONG kTailleEnTete = 5;
// Largest record overhead after the header among the suites OpenSSL offers: explicit IV
// (16) + MAC (48, SHA-384) + padding (at most 16), rounded up.
constexpr ULONG kTailleQueue = 96;
// The TLS limit for the plaintext of one record; EncryptMessage refuses more, which would need
// several records.
constexpr ULONG kMessageMaximum = 16384;
// 5 + 16384 + 2048 = 18437 bytes. This bounds the records TailleEnregistrement accepts and sizes
// the plaintext buffer of DecryptMessage.
constexpr size_t kEnregistrementMaximum = kTailleEnTete + kMessageMaximum + 2048;
constexpr char16_t kNomPaquet[] = u"Microsoft Unified Security Protocol Provider";

// Safe form: a client trusts the system's trust store and the local machine's "ROOT" store,
// read afresh for every credentials handle so that a root added or removed counts at once.
void AjouterRacinesMachine(X509_STORE* AMagasin) {
    // The flag asks for an existing store, and a failure to open it is not an error for the
    // credentials.
    HCERTSTORE magasin =
        CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0,
                      CERT_SYSTEM_STORE_LOCAL_MACHINE | CERT_STORE_OPEN_EXISTING_FLAG, u"ROOT");
    if (magasin == nullptr) return; // the system's trust store alone
    PCCERT_CONTEXT c = nullptr;
    while ((c = CertEnumCertificatesInStore(magasin, c)) != nullptr)
        if (X509* x = X509DuContexte(c)) X509_STORE_add_cert(AMagasin, x); // copies are refused
    CertCloseStore(magasin, 0);
    // A refused duplicate leaves an error in the queue, which a later step could mistake for its
    // own.
    ERR_clear_error();
}

// What a credentials handle stands for. It owns one reference to each OpenSSL object, so an early
// return in AcquireCredentialsHandleW releases whatever was already set.
struct TIdentification {
    // True for a client. Contexts made from these credentials take their role from it, and the
    // initialize and accept calls refuse the other role.
    bool Sortant = false;
    SSL_CTX* Ctx = nullptr;
    // Certificate and key are set together or both stay null; null is possible for a client only.
    X509* Certificat = nullptr;
    EVP_PKEY* Cle = nullptr;
    DWORD Protocoles = 0;
    ~TIdentification() {
        SSL_CTX_free(Ctx);
        X509_free(Certificat);
        EVP_PKEY_free(Cle);
    }
};

// One TLS connection. SSL_free also releases the two buffers once SSL_set_bio has attached them,
// which is why the destructor does not name them.
struct TContexte {
    bool Client = false;
    SSL* Ssl = nullptr;
    BIO* Entree = nullptr; // owned by Ssl
    BIO* Sortie = nullptr; // owned by Ssl
    // The client certificate of the credentials of the latest call (the callback gives it).
    X509* Certificat = nullptr;
    EVP_PKEY* Cle = nullptr;
    // Request flags of the latest call, kept because RappelCertificatClient runs inside OpenSSL
    // and has no other way to see them.
    ULONG Requetes = 0;
    // Set by ApplyControlToken; from then on Avancer runs the closing exchange and no longer the
    // handshake.
    bool FermetureDemandee = false;
    // True when OpenSSL checks the server's chain and name, which makes the verify result
    // meaningful to StatutEchec.
    bool Verification = false;
    ~TContexte() {
        SSL_free(Ssl);
        X509_free(Certificat);
        EVP_PKEY_free(Cle);
    }
};

// The first word of a handle is a value of the platform's handle table.
using Identifications = THandlesDe<TIdentification, GenreHandle::IdentificationSspi, uintptr_t>;
using Contextes = THandlesDe<TContexte, GenreHandle::ContexteSspi, uintptr_t>;

// The second word is tested before the table lookup, so a context handle passed as credentials is
// refused. The shared pointer keeps the object alive for the whole call, even if the handle is
// withdrawn meanwhile.
std::shared_ptr<TIdentification> Identification(PCredHandle AHandle) {
    if (AHandle == nullptr || AHandle->dwUpper != kMagieIdentification) return nullptr;
    return Identifications::Trouver(AHandle->dwLower);
}

// The counterpart of Identification for contexts, with the same test and the same lifetime rule.
std::shared_ptr<TContexte> Contexte(PCtxtHandle AHandle) {
    if (AHandle == nullptr || AHandle->dwUpper != kMagieContexte) return nullptr;
    return Contextes::Trouver(AHandle->dwLower);
}

// The table runs from oldest to newest, so the first match is the lowest version and the last
// match the highest. With the bits of TLS 1.0 and TLS 1.2, the lowest is 1.0 and the highest 1.2.
// Client and server bits count alike, and no known bit gives 0.
int VersionDesBits(DWORD ABits, bool APlusBasse) {
    struct {
        DWORD Bits;
        int Version;
    } constexpr kVersions[] = {
        {SP_PROT_TLS1_0_CLIENT | SP_PROT_TLS1_0_SERVER, TLS1_VERSION},
        {SP_PROT_TLS1_1_CLIENT | SP_PROT_TLS1_1_SERVER, TLS1_1_VERSION},
        {SP_PROT_TLS1_2_CLIENT | SP_PROT_TLS1_2_SERVER, TLS1_2_VERSION},
        {SP_PROT_TLS1_3_CLIENT | SP_PROT_TLS1_3_SERVER, TLS1_3_VERSION},
    };
    int trouvee = 0;
    for (const auto& v : kVersions)
        if (ABits & v.Bits) {
            if (APlusBasse) return v.Version;
            trouvee = v.Version;
        }
    return trouvee;
}

// Size of the first whole record, 0 when more bytes are needed, -1 when it cannot be a
// record.
long TailleEnregistrement(const uint8_t* AOctets, size_t ATaille) {
    // Without the full header the length field cannot be read yet.
    if (ATaille < kTailleEnTete) return 0;
    // The first byte is the TLS content type, whose assigned values run from 20 to 24. Another
    // value means the bytes are not TLS or the stream is out of step.
    if (AOctets[0] < 20 || AOctets[0] > 24) return -1;
    // Length bytes 00 20 give 5 + 32 = 37: with 36 bytes in hand the result is 0, with 40 it is
    // 37.
    const size_t taille = kTailleEnTete + size_t{plateforme::LireBE16(AOctets + 3)};
    // Tested before the available size, so an impossible length is refused at once and the caller
    // does not wait for bytes in vain.
    if (taille > kEnregistrementMaximum) return -1;
    return taille <= ATaille ? static_cast<long>(taille) : 0;
}

// Folds OpenSSL's verification errors into four statuses: validity dates, wrong name or address, a
// chain that reaches no trusted root, and everything else.
SECURITY_STATUS StatutVerification(long AResultat) {
    switch (AResultat) {
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return SEC_E_CERT_EXPIRED;
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
        return SEC_E_WRONG_PRINCIPAL;
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
        return SEC_E_UNTRUSTED_ROOT;
    default:
        return SEC_E_CERT_UNKNOWN;
    }
}

// The status of a refused OpenSSL step; the error queue is emptied.
SECURITY_STATUS StatutEchec(TContexte* AContexte) {
    // The error has to be read before the queue is cleared.
    const unsigned long erreur = ERR_peek_last_error();
    ERR_clear_error();
    // The verification result goes first because the queue holds just a general failure for a
    // refused certificate, while this result tells why.
    if (AContexte->Verification) {
        const long resultat = SSL_get_verify_result(AContexte->Ssl);
        if (resultat != X509_V_OK) return StatutVerification(resultat);
    }
    // An empty queue, or an error raised outside the SSL library, says nothing about the peer's
    // message, so it is reported as internal.
    if (erreur == 0) return SEC_E_INTERNAL_ERROR;
    if (ERR_GET_LIB(erreur) != ERR_LIB_SSL) return SEC_E_INTERNAL_ERROR;
    // Failures to agree on a version, cipher or signature algorithm are set apart; other SSL
    // errors count as a bad message.
    switch (ERR_GET_REASON(erreur)) {
    case SSL_R_UNSUPPORTED_PROTOCOL:
    case SSL_R_NO_PROTOCOLS_AVAILABLE:
    case SSL_R_TLSV1_ALERT_PROTOCOL_VERSION:
    case SSL_R_VERSION_TOO_LOW:
    case SSL_R_VERSION_TOO_HIGH:
    case SSL_R_WRONG_SSL_VERSION:
    case SSL_R_NO_SHARED_CIPHER:
    case SSL_R_NO_CIPHERS_AVAILABLE:
    case SSL_R_NO_SUITABLE_SIGNATURE_ALGORITHM:
        return SEC_E_ALGORITHM_MISMATCH;
    default:
        return SEC_E_ILLEGAL_MESSAGE;
    }
}

// The client's answer to a certificate request: the credentials' certificate, or none when
// they ask to go on without one, else the handshake is suspended until the caller calls
// again with new credentials.
int RappelCertificatClient(SSL* ASsl, X509** ACertificat, EVP_PKEY** ACle) {
    // NouveauContexte stored this pointer in the SSL, which the context owns, so it stays valid
    // while the callback can run.
    auto* contexte = static_cast<TContexte*>(SSL_get_app_data(ASsl));
    if (contexte == nullptr) return 0;
    if (contexte->Certificat != nullptr && contexte->Cle != nullptr) {
        // OpenSSL takes over the two references handed to it, so the context needs to keep its
        // own.
        X509_up_ref(contexte->Certificat);
        EVP_PKEY_up_ref(contexte->Cle);
        *ACertificat = contexte->Certificat;
        *ACle = contexte->Cle;
        return 1;
    }
    if (contexte->Requetes & ISC_REQ_USE_SUPPLIED_CREDS) return 0;
    // A negative answer makes the handshake stop with SSL_ERROR_WANT_X509_LOOKUP, which Avancer
    // turns into 2 and Etape into SEC_I_INCOMPLETE_CREDENTIALS.
    return -1;
}

// A server that asks for a client certificate leaves its validation to the caller.
int AccepterCertificatClient(int, X509_STORE_CTX*) {
    return 1;
}

// Gives the first buffer of the wanted type, or null when there is none or the description is
// null, so callers need one test.
SecBuffer* Tampon(SecBufferDesc* ADescription, ULONG AType) {
    if (ADescription == nullptr || ADescription->pBuffers == nullptr) return nullptr;
    for (ULONG i = 0; i < ADescription->cBuffers; ++i)
        if (ADescription->pBuffers[i].BufferType == AType) return &ADescription->pBuffers[i];
    return nullptr;
}

// Takes all pending bytes and leaves the buffer empty; called for that effect alone, it discards
// them.
std::vector<uint8_t> Vider(BIO* ABio) {
    std::vector<uint8_t> octets(static_cast<size_t>(BIO_ctrl_pending(ABio)));
    if (!octets.empty()) BIO_read(ABio, octets.data(), static_cast<int>(octets.size()));
    return octets;
}

// Builds a connection in the role of its credentials, ready for its first step. Returns null on
// failure with everything released; on success the caller owns the result.
TContexte* NouveauContexte(TIdentification* AIdentification, const Char* ACible, ULONG ARequetes) {
    auto* contexte = new TContexte();
    contexte->Client = AIdentification->Sortant;
    contexte->Ssl = SSL_new(AIdentification->Ctx);
    contexte->Entree = BIO_new(BIO_s_mem());
    contexte->Sortie = BIO_new(BIO_s_mem());
    // The buffers are not attached to the SSL yet, so they are freed by hand; deleting the context
    // frees the SSL.
    if (contexte->Ssl == nullptr || contexte->Entree == nullptr || contexte->Sortie == nullptr) {
        BIO_free(contexte->Entree);
        BIO_free(contexte->Sortie);
        delete contexte;
        return nullptr;
    }
    // An empty input must mean "try again later" and not end of file, so that OpenSSL answers
    // SSL_ERROR_WANT_READ and the caller is asked for more bytes.
    BIO_set_mem_eof_return(contexte->Entree, -1);
    // From here the SSL owns both buffers, and the context's pointers to them are borrowed.
    SSL_set_bio(contexte->Ssl, contexte->Entree, contexte->Sortie);
    SSL_set_app_data(contexte->Ssl, contexte);
    if (contexte->Client) {
        SSL_set_connect_state(contexte->Ssl);
        const std::string cible = ACible != nullptr ? EnUtf8(ACible) : std::string();
        X509_VERIFY_PARAM* parametres = SSL_get0_param(contexte->Ssl);
        const bool adresse =
            !cible.empty() && X509_VERIFY_PARAM_set1_ip_asc(parametres, cible.c_str()) == 1;
        if (!cible.empty() && !adresse) SSL_set_tlsext_host_name(contexte->Ssl, cible.c_str());
        // Safe form: the server's chain and its name are checked unless the caller asks to
        // validate them itself (an empty name, which would check none, is refused before).
        if (!(ARequetes & ISC_REQ_MANUAL_CRED_VALIDATION)) {
            contexte->Verification = true;
            // If the name cannot be set the context is abandoned, since going on would leave the
            // server's name unchecked.
            if (!adresse && SSL_set1_host(contexte->Ssl, cible.c_str()) != 1) {
                ERR_clear_error();
                delete contexte;
                return nullptr;
            }
            SSL_set_verify(contexte->Ssl, SSL_VERIFY_PEER, nullptr);
        }
    } else {
        SSL_set_accept_state(contexte->Ssl);
        // The peer's certificate is requested but not required: a client that sends none can still
        // complete the handshake.
        if (ARequetes & ASC_REQ_MUTUAL_AUTH)
            SSL_set_verify(contexte->Ssl, SSL_VERIFY_PEER, AccepterCertificatClient);
    }
    ERR_clear_error();
    return contexte;
}

// 1 finished, 0 more bytes needed, 2 credentials needed, -1 refused.
int Avancer(TContexte* AContexte) {
    // Moves the connection as far as the bytes already written to the input allow. What it has to
    // send is left in the output buffer for the caller to drain.
    SSL* ssl = AContexte->Ssl;
    if (AContexte->FermetureDemandee) {
        // The flag test keeps a repeated call from going through SSL_shutdown again once our close
        // notification has been produced.
        if (!(SSL_get_shutdown(ssl) & SSL_SENT_SHUTDOWN)) SSL_shutdown(ssl);
        uint8_t rebut[4096];
        // Reading is what makes OpenSSL process the peer's close notification. Until it arrives
        // the result is 0, so the caller sends our notification and comes back with more bytes.
        while (!(SSL_get_shutdown(ssl) & SSL_RECEIVED_SHUTDOWN)) {
            // Application data still in flight while closing are dropped.
            const int lus = SSL_read(ssl, rebut, sizeof rebut);
            if (lus > 0) continue;
            const int erreur = SSL_get_error(ssl, lus);
            if (erreur == SSL_ERROR_ZERO_RETURN) break;
            if (erreur == SSL_ERROR_WANT_READ) return 0;
            return -1;
        }
        return 1;
    }
    // During a renegotiation SSL_in_init is true again, so the call goes on to the handshake and
    // does not report it as finished.
    if (SSL_is_init_finished(ssl) && !SSL_in_init(ssl)) return 1;
    const int r = SSL_do_handshake(ssl);
    if (r == 1) return 1;
    switch (SSL_get_error(ssl, r)) {
    case SSL_ERROR_WANT_READ:
        return 0;
    case SSL_ERROR_WANT_X509_LOOKUP:
        return 2;
    default:
        return -1;
    }
}

// One step of the handshake or of the close, shared by client and server. A null AContexte starts
// a connection and returns its handle through ANouveau; otherwise ANouveau is not touched. ACible
// matters for a new connection only.
SECURITY_STATUS Etape(TIdentification* AIdentification, TContexte* AContexte, const Char* ACible,
                      ULONG ARequetes, SecBufferDesc* AEntree, PCtxtHandle ANouveau,
                      SecBufferDesc* ASortie) {
    // SSL_get_error consults the thread's error queue, so leftovers of earlier work would distort
    // its answer.
    ERR_clear_error();
    SecBuffer* jeton = Tampon(ASortie, SECBUFFER_TOKEN);
    if (jeton == nullptr) return SEC_E_INVALID_TOKEN;
    const uint8_t* octets = nullptr;
    size_t taille = 0;
    // The incoming token is looked for in the first buffer alone; another type there, or a null
    // pointer, counts as no input.
    if (AEntree != nullptr && AEntree->cBuffers > 0 && AEntree->pBuffers != nullptr &&
        AEntree->pBuffers[0].BufferType == SECBUFFER_TOKEN) {
        octets = static_cast<const uint8_t*>(AEntree->pBuffers[0].pvBuffer);
        taille = octets != nullptr ? AEntree->pBuffers[0].cbBuffer : 0;
    }
    // Checked before a context is made, so a first message cut short creates no handle and the
    // caller can repeat the same call with more bytes.
    if (taille > 0) {
        const long premier = TailleEnregistrement(octets, taille);
        if (premier < 0) return SEC_E_ILLEGAL_MESSAGE;
        if (premier == 0) return SEC_E_INCOMPLETE_MESSAGE;
    }
    TContexte* contexte = AContexte;
    std::shared_ptr<TContexte> nouveau; // the table holds it too once it has its handle
    if (contexte == nullptr) {
        if (ANouveau == nullptr) return SEC_E_INVALID_HANDLE;
        nouveau.reset(NouveauContexte(AIdentification, ACible, ARequetes));
        if (!nouveau) return SEC_E_INSUFFICIENT_MEMORY;
        // Registered before the first step runs, so the caller holds the handle when that step
        // asks for more. From here the table shares ownership with the local pointer.
        const uintptr_t handle = Contextes::Ajouter(nouveau);
        if (handle == 0) return SEC_E_INSUFFICIENT_MEMORY;
        contexte = nouveau.get();
        ANouveau->dwLower = handle;
        ANouveau->dwUpper = kMagieContexte;
    }
    // Stored before Avancer runs, because the certificate callback reads it during the handshake.
    contexte->Requetes = ARequetes;
    if (contexte->Client) {
        // The certificate is refreshed at each call, so a handshake suspended for credentials
        // resumes with those of the new handle. Releasing first is harmless when old and new are
        // the same object, since the credentials hold their own reference.
        X509_free(contexte->Certificat);
        EVP_PKEY_free(contexte->Cle);
        contexte->Certificat = AIdentification->Certificat;
        contexte->Cle = AIdentification->Cle;
        if (contexte->Certificat) X509_up_ref(contexte->Certificat);
        if (contexte->Cle) EVP_PKEY_up_ref(contexte->Cle);
    }

    // Whole records only, one at a time, so that what follows the end of a step stays with
    // the caller as extra bytes.
    int resultat = 0;
    size_t consommes = 0;
    // Without input there is still work to do: a client's first message, or our side of a close.
    if (taille == 0) resultat = Avancer(contexte);
    // With records of 100, 50 and 30 bytes and a handshake that finishes on the second, the loop
    // stops at 150 and the last 30 bytes go back to the caller. They may be application data,
    // which DecryptMessage must receive.
    while (consommes < taille) {
        const long enregistrement = TailleEnregistrement(octets + consommes, taille - consommes);
        if (enregistrement < 0) return SEC_E_ILLEGAL_MESSAGE;
        // A record cut short at the end is not fed to OpenSSL; it is returned as extra bytes, to
        // be presented again once complete.
        if (enregistrement == 0) break;
        BIO_write(contexte->Entree, octets + consommes, static_cast<int>(enregistrement));
        consommes += static_cast<size_t>(enregistrement);
        resultat = Avancer(contexte);
        if (resultat != 0) break;
    }
    if (resultat < 0) {
        Vider(contexte->Sortie); // the alert is not sent
        return StatutEchec(contexte);
    }
    const std::vector<uint8_t> sortie = Vider(contexte->Sortie);
    // On entry cbBuffer is the capacity of the caller's buffer; on return it is the number of
    // bytes to send, 0 when there are none.
    if (sortie.size() > jeton->cbBuffer || (!sortie.empty() && jeton->pvBuffer == nullptr))
        return SEC_E_BUFFER_TOO_SMALL;
    if (!sortie.empty()) std::memcpy(jeton->pvBuffer, sortie.data(), sortie.size());
    jeton->cbBuffer = static_cast<ULONG>(sortie.size());
    // The extra bytes are described in place: the pointer leads into the caller's own input, so
    // they must be moved or used before that memory is filled again.
    if (consommes < taille && AEntree->cBuffers >= 2) {
        AEntree->pBuffers[1].BufferType = SECBUFFER_EXTRA;
        AEntree->pBuffers[1].cbBuffer = static_cast<ULONG>(taille - consommes);
        AEntree->pBuffers[1].pvBuffer = const_cast<uint8_t*>(octets + consommes);
    }
    ERR_clear_error();
    switch (resultat) {
    case 1:
        return SEC_E_OK;
    case 2:
        return SEC_I_INCOMPLETE_CREDENTIALS;
    default:
        return SEC_I_CONTINUE_NEEDED;
    }
}

// Allocated with malloc because the caller releases the text through FreeContextBuffer, which
// calls free. Gives null when memory runs out.
Char* CopieTexte(const std::string& AUtf8) {
    const String texte = DeUtf8(AUtf8);
    auto* copie = static_cast<Char*>(std::malloc((texte.size() + 1) * sizeof(Char)));
    if (copie == nullptr) return nullptr;
    std::memcpy(copie, texte.data(), texte.size() * sizeof(Char));
    copie[texte.size()] = 0;
    return copie;
}

// A name too long is cut to SZ_ALG_MAX_SIZE - 1 units, which leaves room for the final zero. A
// null source, as OpenSSL gives for an unknown name, becomes an empty string.
void CopierNom(Char (&ADestination)[SZ_ALG_MAX_SIZE], const char* ASource) {
    const String texte = DeUtf8(ASource != nullptr ? ASource : "");
    const size_t n = std::min<size_t>(texte.size(), SZ_ALG_MAX_SIZE - 1);
    std::memcpy(ADestination, texte.data(), n * sizeof(Char));
    ADestination[n] = 0;
}

// The reverse of VersionDesBits: the negotiated version gives one bit, on the client or the server
// side according to the role. Any other version gives 0.
DWORD BitsProtocole(const TContexte* AContexte) {
    const bool client = AContexte->Client;
    switch (SSL_version(AContexte->Ssl)) {
    case TLS1_VERSION:
        return client ? SP_PROT_TLS1_0_CLIENT : SP_PROT_TLS1_0_SERVER;
    case TLS1_1_VERSION:
        return client ? SP_PROT_TLS1_1_CLIENT : SP_PROT_TLS1_1_SERVER;
    case TLS1_2_VERSION:
        return client ? SP_PROT_TLS1_2_CLIENT : SP_PROT_TLS1_2_SERVER;
    case TLS1_3_VERSION:
        return client ? SP_PROT_TLS1_3_CLIENT : SP_PROT_TLS1_3_SERVER;
    default:
        return 0;
    }
}

} // namespace

// Validates the request, takes the certificate and builds the SSL_CTX that later contexts share.
// The caller's handle is written on success only.
SECURITY_STATUS AcquireCredentialsHandleW(const Char*, const Char* pszPackage, ULONG fCredentialUse,
                                          void*, void* pAuthData, void*, void*,
                                          PCredHandle phCredential, TimeStamp* ptsExpiry) {
    if (phCredential == nullptr) return SEC_E_INVALID_HANDLE;
    if (pszPackage == nullptr || String(pszPackage) != kNomPaquet) return SEC_E_SECPKG_NOT_FOUND;
    const auto* cred = static_cast<const SCHANNEL_CRED*>(pAuthData);
    if (cred == nullptr || cred->dwVersion != SCHANNEL_CRED_VERSION)
        return SEC_E_UNKNOWN_CREDENTIALS;
    if (fCredentialUse != SECPKG_CRED_INBOUND && fCredentialUse != SECPKG_CRED_OUTBOUND)
        return SEC_E_UNSUPPORTED_FUNCTION;
    ERR_clear_error();
    auto identification = std::make_unique<TIdentification>();
    identification->Sortant = fCredentialUse == SECPKG_CRED_OUTBOUND;
    identification->Protocoles = cred->grbitEnabledProtocols;
    // The first certificate of the list is the one used; any others are ignored.
    if (cred->cCreds > 0 && cred->paCred != nullptr && cred->paCred[0] != nullptr) {
        X509* certificat = X509DuContexte(cred->paCred[0]);
        EVP_PKEY* cle = ClePriveeDuContexte(cred->paCred[0]);
        if (certificat == nullptr || cle == nullptr) return SEC_E_NO_CREDENTIALS;
        // The credentials take their own references, released by the destructor, so they do not
        // depend on the caller's certificate context staying open.
        X509_up_ref(certificat);
        EVP_PKEY_up_ref(cle);
        identification->Certificat = certificat;
        identification->Cle = cle;
    }
    // A server needs a certificate and key to answer with; a client may go without.
    if (!identification->Sortant && identification->Certificat == nullptr)
        return SEC_E_NO_CREDENTIALS;

    SSL_CTX* ctx = SSL_CTX_new(identification->Sortant ? TLS_client_method() : TLS_server_method());
    if (ctx == nullptr) return SEC_E_INSUFFICIENT_MEMORY;
    // Stored at once so that the returns below free it.
    identification->Ctx = ctx;
    // Safe form: without protocol bits only TLS 1.2 and 1.3; older versions only when the
    // credentials name them, and then at the security level that still allows them.
    int minimum = TLS1_2_VERSION, maximum = TLS1_3_VERSION;
    if (cred->grbitEnabledProtocols != 0) {
        minimum = VersionDesBits(cred->grbitEnabledProtocols, true);
        maximum = VersionDesBits(cred->grbitEnabledProtocols, false);
        // Protocol bits were given but none is a known TLS version. Falling back to the default
        // versions would ignore what the caller asked for.
        if (minimum == 0) return SEC_E_ALGORITHM_MISMATCH;
    }
    SSL_CTX_set_min_proto_version(ctx, minimum);
    SSL_CTX_set_max_proto_version(ctx, maximum);
    if (minimum < TLS1_2_VERSION) SSL_CTX_set_security_level(ctx, 0);
    // One record per EncryptMessage call.
    SSL_CTX_set_options(ctx, SSL_OP_DONT_INSERT_EMPTY_FRAGMENTS);
    SSL_CTX_set_session_cache_mode(ctx, SSL_SESS_CACHE_OFF);
    if (identification->Sortant) {
        SSL_CTX_set_default_verify_paths(ctx);
        AjouterRacinesMachine(SSL_CTX_get_cert_store(ctx));
        // Called when a server asks for a certificate. The credentials' certificate is not loaded
        // into the SSL_CTX for a client, so that each call can bring another one.
        SSL_CTX_set_client_cert_cb(ctx, RappelCertificatClient);
    } else {
        SSL_CTX_set_options(ctx, SSL_OP_NO_RENEGOTIATION);
        // Without TLS 1.3 session tickets, no ticket records are added to the output at the end of
        // the handshake.
        SSL_CTX_set_num_tickets(ctx, 0);
        // The certificate goes first, because loading the key then checks it against the
        // certificate; a pair that does not match is reported as missing credentials.
        if (SSL_CTX_use_certificate(ctx, identification->Certificat) != 1 ||
            SSL_CTX_use_PrivateKey(ctx, identification->Cle) != 1) {
            ERR_clear_error();
            return SEC_E_NO_CREDENTIALS;
        }
    }
    ERR_clear_error();
    const uintptr_t handle = Identifications::Ajouter(std::move(identification));
    if (handle == 0) return SEC_E_INSUFFICIENT_MEMORY;
    phCredential->dwLower = handle;
    phCredential->dwUpper = kMagieIdentification;
    // A fixed, far-off time, whatever the validity dates of the certificate.
    if (ptsExpiry != nullptr) *ptsExpiry = TimeStamp{0xFFFFFFFFu, 0x7FFFFFFF};
    return SEC_E_OK;
}

SECURITY_STATUS FreeCredentialsHandle(PCredHandle phCredential) {
    // Contexts keep the OpenSSL context through their own reference.
    if (phCredential == nullptr || phCredential->dwUpper != kMagieIdentification ||
        !Identifications::Retirer(phCredential->dwLower))
        return SEC_E_INVALID_HANDLE;
    // Clearing both words makes a second release of the same handle fail at the test of the second
    // word.
    phCredential->dwLower = phCredential->dwUpper = 0;
    return SEC_E_OK;
}

// The client's step. A null phContext starts a connection, and a later call passes the handle it
// received. The target name is required and used at the start only; the checks set up then stay in
// force for the connection.
SECURITY_STATUS InitializeSecurityContextW(PCredHandle phCredential, PCtxtHandle phContext,
                                           const Char* pszTargetName, ULONG fContextReq, ULONG,
                                           ULONG, SecBufferDesc* pInput, ULONG,
                                           PCtxtHandle phNewContext, SecBufferDesc* pOutput,
                                           ULONG* pfContextAttr, TimeStamp* ptsExpiry) {
    const auto identification = Identification(phCredential);
    if (!identification || !identification->Sortant) return SEC_E_INVALID_HANDLE;
    std::shared_ptr<TContexte> contexte;
    if (phContext != nullptr) {
        contexte = Contexte(phContext);
        // A server's context would otherwise be driven with a client's credentials.
        if (!contexte || !contexte->Client) return SEC_E_INVALID_HANDLE;
    }
    // Safe form: without a target name any trusted certificate would pass for the server's,
    // so a new context needs one unless the caller validates the certificate itself.
    if (contexte == nullptr && !(fContextReq & ISC_REQ_MANUAL_CRED_VALIDATION) &&
        (pszTargetName == nullptr || pszTargetName[0] == 0))
        return SEC_E_WRONG_PRINCIPAL;
    // The requested flags are echoed as the attributes; they are not a report of what was
    // negotiated.
    if (pfContextAttr != nullptr) *pfContextAttr = fContextReq;
    if (ptsExpiry != nullptr) *ptsExpiry = TimeStamp{0xFFFFFFFFu, 0x7FFFFFFF};
    return Etape(identification.get(), contexte.get(), pszTargetName, fContextReq, pInput,
                 phNewContext, pOutput);
}

// The server's step, the mirror of InitializeSecurityContextW: it needs inbound credentials and a
// server context, and passes no target name since there is no server name to check.
SECURITY_STATUS AcceptSecurityContext(PCredHandle phCredential, PCtxtHandle phContext,
                                      SecBufferDesc* pInput, ULONG fContextReq, ULONG,
                                      PCtxtHandle phNewContext, SecBufferDesc* pOutput,
                                      ULONG* pfContextAttr, TimeStamp* ptsExpiry) {
    const auto identification = Identification(phCredential);
    if (!identification || identification->Sortant) return SEC_E_INVALID_HANDLE;
    std::shared_ptr<TContexte> contexte;
    if (phContext != nullptr) {
        contexte = Contexte(phContext);
        if (!contexte || contexte->Client) return SEC_E_INVALID_HANDLE;
    }
    if (pfContextAttr != nullptr) *pfContextAttr = fContextReq;
    if (ptsExpiry != nullptr) *ptsExpiry = TimeStamp{0xFFFFFFFFu, 0x7FFFFFFF};
    return Etape(identification.get(), contexte.get(), nullptr, fContextReq, pInput, phNewContext,
                 pOutput);
}

// Decrypts the first whole record of the data buffer in place and rewrites the four buffers to
// describe the result. When bytes are missing it returns SEC_E_INCOMPLETE_MESSAGE with the buffers
// unchanged, so the caller can append more and repeat the call.
SECURITY_STATUS DecryptMessage(PCtxtHandle phContext, SecBufferDesc* pMessage, ULONG,
                               ULONG* pfQOP) {
    const std::shared_ptr<TContexte> contexte = Contexte(phContext);
    if (!contexte) return SEC_E_INVALID_HANDLE;
    if (pfQOP != nullptr) *pfQOP = 0;
    // Four are needed because the result fills four: header, data, trailer and extra.
    if (pMessage == nullptr || pMessage->cBuffers < 4 || pMessage->pBuffers == nullptr)
        return SEC_E_INVALID_TOKEN;
    SecBuffer* donnees = Tampon(pMessage, SECBUFFER_DATA);
    if (donnees == nullptr || (donnees->pvBuffer == nullptr && donnees->cbBuffer > 0))
        return SEC_E_INVALID_TOKEN;
    // Pointer and size are saved now, because donnees points into the array whose first four
    // entries are overwritten below.
    auto* octets = static_cast<uint8_t*>(donnees->pvBuffer);
    const size_t taille = donnees->cbBuffer;
    const long enregistrement = TailleEnregistrement(octets, taille);
    if (enregistrement < 0) return SEC_E_ILLEGAL_MESSAGE;
    if (enregistrement == 0) return SEC_E_INCOMPLETE_MESSAGE;
    ERR_clear_error();
    // One record only, so that a close or renegotiation in it is reported before what follows is
    // consumed.
    BIO_write(contexte->Entree, octets, static_cast<int>(enregistrement));
    std::vector<uint8_t> clair(kEnregistrementMaximum);
    size_t lus = 0;
    bool fermeture = false;
    // Reads until OpenSSL has nothing more to give from this record. A record without application
    // data, such as a handshake message, ends here with lus at 0.
    for (;;) {
        const int r =
            SSL_read(contexte->Ssl, clair.data() + lus, static_cast<int>(clair.size() - lus));
        if (r > 0) {
            lus += static_cast<size_t>(r);
            // A full buffer is refused, and the next SSL_read is thereby not called with a length
            // of 0.
            if (lus == clair.size()) return SEC_E_ILLEGAL_MESSAGE;
            continue;
        }
        const int erreur = SSL_get_error(contexte->Ssl, r);
        if (erreur == SSL_ERROR_WANT_READ) break;
        if (erreur == SSL_ERROR_ZERO_RETURN) {
            fermeture = true;
            break;
        }
        return StatutEchec(contexte.get());
    }
    // In place: header, data, trailer, then what follows this record.
    SecBuffer* tampons = pMessage->pBuffers;
    // For a 39-byte record holding 10 bytes of text in a 60-byte buffer: header 5 at offset 0,
    // data 10 at 5, trailer 39 - 5 - 10 = 24 at 15, extra 21 at 39.
    if (lus > 0) std::memcpy(octets + kTailleEnTete, clair.data(), lus);
    tampons[0] = SecBuffer{kTailleEnTete, SECBUFFER_STREAM_HEADER, octets};
    tampons[1] = SecBuffer{static_cast<ULONG>(lus), SECBUFFER_DATA, octets + kTailleEnTete};
    tampons[2] = SecBuffer{static_cast<ULONG>(enregistrement - kTailleEnTete - lus),
                           SECBUFFER_STREAM_TRAILER, octets + kTailleEnTete + lus};
    if (static_cast<size_t>(enregistrement) < taille)
        tampons[3] = SecBuffer{static_cast<ULONG>(taille - enregistrement), SECBUFFER_EXTRA,
                               octets + enregistrement};
    else
        tampons[3] = SecBuffer{0, SECBUFFER_EMPTY, nullptr};
    ERR_clear_error();
    // Reported after the buffers are set, so the caller can still use any data and extra bytes
    // that came with the close.
    if (fermeture) return SEC_I_CONTEXT_EXPIRED;
    // A peer's renegotiation request: the new handshake's first message waits in the
    // output for the next InitializeSecurityContextW call.
    if (SSL_in_init(contexte->Ssl)) return SEC_I_RENEGOTIATE;
    return SEC_E_OK;
}

// Encrypts the data buffer into one record and spreads it over the caller's header, data and
// trailer buffers. The plaintext is overwritten, and the three buffers have to be sent in that
// order.
SECURITY_STATUS EncryptMessage(PCtxtHandle phContext, ULONG, SecBufferDesc* pMessage, ULONG) {
    const std::shared_ptr<TContexte> contexte = Contexte(phContext);
    if (!contexte) return SEC_E_INVALID_HANDLE;
    SecBuffer* entete = Tampon(pMessage, SECBUFFER_STREAM_HEADER);
    SecBuffer* donnees = Tampon(pMessage, SECBUFFER_DATA);
    SecBuffer* queue = Tampon(pMessage, SECBUFFER_STREAM_TRAILER);
    if (entete == nullptr || donnees == nullptr || queue == nullptr ||
        entete->cbBuffer < kTailleEnTete || donnees->pvBuffer == nullptr)
        return SEC_E_INVALID_TOKEN;
    // An empty message would produce no record to lay out, and one above the limit would be split
    // into several.
    if (donnees->cbBuffer == 0 || donnees->cbBuffer > kMessageMaximum) return SEC_E_INVALID_TOKEN;
    // SSL_write on an unfinished connection would try to run the handshake itself.
    if (!SSL_is_init_finished(contexte->Ssl)) return SEC_E_INVALID_HANDLE;
    ERR_clear_error();
    const int r = SSL_write(contexte->Ssl, donnees->pvBuffer, static_cast<int>(donnees->cbBuffer));
    if (r <= 0) return StatutEchec(contexte.get());
    const std::vector<uint8_t> enregistrement = Vider(contexte->Sortie);
    // The ciphertext does not fit the data buffer exactly, and the surplus spills into the
    // trailer. With TLS 1.3, 100 bytes become 5 + 100 + 1 + 16 = 122 without padding, so the
    // trailer receives 17.
    if (enregistrement.size() < kTailleEnTete + donnees->cbBuffer ||
        enregistrement.size() > kTailleEnTete + donnees->cbBuffer + queue->cbBuffer)
        return SEC_E_BUFFER_TOO_SMALL;
    // The record, laid over header, data and trailer in turn.
    const uint8_t* p = enregistrement.data();
    std::memcpy(entete->pvBuffer, p, kTailleEnTete);
    entete->cbBuffer = kTailleEnTete;
    std::memcpy(donnees->pvBuffer, p + kTailleEnTete, donnees->cbBuffer);
    const size_t reste = enregistrement.size() - kTailleEnTete - donnees->cbBuffer;
    if (reste > 0) std::memcpy(queue->pvBuffer, p + kTailleEnTete + donnees->cbBuffer, reste);
    // The caller sizes the trailer for the worst case; it must send this many bytes and not the
    // original size.
    queue->cbBuffer = static_cast<ULONG>(reste);
    return SEC_E_OK;
}

// Only records the wish to close. The close notification itself is produced by the next
// InitializeSecurityContextW or AcceptSecurityContext call, which then takes the closing path of
// Avancer.
SECURITY_STATUS ApplyControlToken(PCtxtHandle phContext, SecBufferDesc* pInput) {
    const std::shared_ptr<TContexte> contexte = Contexte(phContext);
    if (!contexte) return SEC_E_INVALID_HANDLE;
    SecBuffer* jeton = Tampon(pInput, SECBUFFER_TOKEN);
    if (jeton == nullptr || jeton->cbBuffer < sizeof(DWORD) || jeton->pvBuffer == nullptr)
        return SEC_E_INVALID_TOKEN;
    DWORD commande;
    // Copied out because the caller's buffer need not be aligned for a DWORD.
    std::memcpy(&commande, jeton->pvBuffer, sizeof commande);
    if (commande != SCHANNEL_SHUTDOWN) return SEC_E_UNSUPPORTED_FUNCTION;
    contexte->FermetureDemandee = true;
    return SEC_E_OK;
}

// Answers questions about a connection. The three attributes that describe the cipher are refused
// until one has been negotiated; text and lists are allocated for the caller, who returns them
// through FreeContextBuffer.
SECURITY_STATUS QueryContextAttributesW(PCtxtHandle phContext, ULONG ulAttribute, void* pBuffer) {
    const std::shared_ptr<TContexte> contexte = Contexte(phContext);
    if (!contexte) return SEC_E_INVALID_HANDLE;
    if (pBuffer == nullptr) return SEC_E_INVALID_TOKEN;
    SSL* ssl = contexte->Ssl;
    const SSL_CIPHER* suite = SSL_get_current_cipher(ssl);
    switch (ulAttribute) {
    case SECPKG_ATTR_STREAM_SIZES: {
        if (suite == nullptr) return SEC_E_INVALID_HANDLE;
        // The caller sizes its buffers from these values: they are the limits EncryptMessage
        // applies, and 4 is the count DecryptMessage demands. The block size is 1 for an AEAD
        // cipher and 16 otherwise.
        auto* tailles = static_cast<SecPkgContext_StreamSizes*>(pBuffer);
        *tailles = SecPkgContext_StreamSizes{kTailleEnTete, kTailleQueue, kMessageMaximum, 4,
                                             SSL_CIPHER_is_aead(suite) ? 1u : 16u};
        return SEC_E_OK;
    }
    case SECPKG_ATTR_CONNECTION_INFO: {
        if (suite == nullptr) return SEC_E_INVALID_HANDLE;
        auto* infos = static_cast<SecPkgContext_ConnectionInfo*>(pBuffer);
        *infos = SecPkgContext_ConnectionInfo{};
        infos->dwProtocol = BitsProtocole(contexte.get());
        infos->dwCipherStrength = static_cast<DWORD>(SSL_CIPHER_get_bits(suite, nullptr));
        return SEC_E_OK;
    }
    case SECPKG_ATTR_CIPHER_INFO: {
        if (suite == nullptr) return SEC_E_INVALID_HANDLE;
        auto* infos = static_cast<SecPkgContext_CipherInfo*>(pBuffer);
        *infos = SecPkgContext_CipherInfo{};
        infos->dwVersion = 1;
        infos->dwProtocol = BitsProtocole(contexte.get());
        infos->dwCipherSuite = SSL_CIPHER_get_protocol_id(suite);
        infos->dwBaseCipherSuite = infos->dwCipherSuite;
        CopierNom(infos->szCipherSuite, SSL_CIPHER_standard_name(suite));
        CopierNom(infos->szCipher, OBJ_nid2sn(SSL_CIPHER_get_cipher_nid(suite)));
        CopierNom(infos->szHash, OBJ_nid2sn(SSL_CIPHER_get_digest_nid(suite)));
        CopierNom(infos->szExchange, OBJ_nid2sn(SSL_CIPHER_get_kx_nid(suite)));
        infos->dwCipherLen = static_cast<DWORD>(SSL_CIPHER_get_bits(suite, nullptr));
        return SEC_E_OK;
    }
    case SECPKG_ATTR_AUTHORITY: {
        // Borrowed from the connection, so it is not freed here. It is null when the peer sent no
        // certificate.
        X509* pair = SSL_get0_peer_certificate(ssl);
        if (pair == nullptr) return SEC_E_NO_CREDENTIALS;
        BIO* bio = BIO_new(BIO_s_mem());
        if (bio == nullptr) return SEC_E_INSUFFICIENT_MEMORY;
        // Leaving out ASN1_STRFLGS_ESC_MSB keeps accented letters as UTF-8 instead of hexadecimal
        // escapes, and CopieTexte then converts them.
        X509_NAME_print_ex(bio, X509_get_issuer_name(pair), 0,
                           (XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB) | XN_FLAG_SEP_CPLUS_SPC);
        char* texte = nullptr;
        const long n = BIO_get_mem_data(bio, &texte);
        // The text lies inside the BIO and has no final zero, so its length is passed on and the
        // copy is made before BIO_free.
        Char* nom = CopieTexte(std::string(texte, static_cast<size_t>(n)));
        BIO_free(bio);
        if (nom == nullptr) return SEC_E_INSUFFICIENT_MEMORY;
        static_cast<SecPkgContext_Authority*>(pBuffer)->sAuthorityName = nom;
        return SEC_E_OK;
    }
    case SECPKG_ATTR_ISSUER_LIST_EX: {
        auto* liste = static_cast<SecPkgContext_IssuerListInfoEx*>(pBuffer);
        *liste = SecPkgContext_IssuerListInfoEx{nullptr, 0};
        // On a client these are the authorities the server named in its certificate request. An
        // absent or empty list is a success with a null pointer and a count of 0.
        const STACK_OF(X509_NAME)* noms = SSL_get_client_CA_list(ssl);
        const int nombre = noms != nullptr ? sk_X509_NAME_num(noms) : 0;
        if (nombre <= 0) return SEC_E_OK;
        // One block for FreeContextBuffer: the blobs, then the names' DER bytes.
        std::vector<std::vector<uint8_t>> der;
        // With 16-byte blobs and two names of 30 and 45 bytes, the total is 32 + 75 = 107; the
        // first name starts at offset 32 and the second at 62.
        size_t total = sizeof(CERT_NAME_BLOB) * static_cast<size_t>(nombre);
        for (int i = 0; i < nombre; ++i) {
            const X509_NAME* nom = sk_X509_NAME_value(noms, i);
            unsigned char* p = nullptr;
            // A null p makes OpenSSL allocate the encoding, which is freed after the copy. A
            // failure yields an empty entry, so the indexes still match the count.
            const int t = i2d_X509_NAME(nom, &p);
            der.emplace_back(p, p + (t > 0 ? t : 0));
            OPENSSL_free(p);
            total += der.back().size();
        }
        auto* bloc = static_cast<uint8_t*>(std::malloc(total));
        if (bloc == nullptr) return SEC_E_INSUFFICIENT_MEMORY;
        auto* blobs = reinterpret_cast<CERT_NAME_BLOB*>(bloc);
        uint8_t* suite_octets = bloc + sizeof(CERT_NAME_BLOB) * static_cast<size_t>(nombre);
        for (int i = 0; i < nombre; ++i) {
            blobs[i].cbData = static_cast<DWORD>(der[i].size());
            // Points into the same block, so one free releases the blobs and the names together;
            // no name may be used after that.
            blobs[i].pbData = suite_octets;
            if (!der[i].empty()) std::memcpy(suite_octets, der[i].data(), der[i].size());
            suite_octets += der[i].size();
        }
        liste->aIssuers = blobs;
        liste->cIssuers = static_cast<DWORD>(nombre);
        return SEC_E_OK;
    }
    default:
        return SEC_E_UNSUPPORTED_FUNCTION;
    }
}

// Withdraws the handle. The connection is freed when the last shared pointer goes, so a call still
// running on it can finish. Nothing is sent to the peer; a close has to be run beforehand.
SECURITY_STATUS DeleteSecurityContext(PCtxtHandle phContext) {
    if (phContext == nullptr || phContext->dwUpper != kMagieContexte ||
        !Contextes::Retirer(phContext->dwLower))
        return SEC_E_INVALID_HANDLE;
    return SEC_E_OK;
}

// Pairs with the malloc calls of QueryContextAttributesW. A null pointer is accepted, as free
// ignores it.
SECURITY_STATUS FreeContextBuffer(void* pvContextBuffer) {
    std::free(pvContextBuffer);
    return SEC_E_OK;
}

} // namespace plateforme
