/*
 * Runs TLS over Schannel without touching a socket: the caller feeds received bytes to Recevoir,
 * then collects the bytes to send and the clear text with the two Extraire methods. The
 * credentials objects hold the Schannel handle and make the client or server handshake call; the
 * context object owns the security context, the buffers and FEtat. That state is 0 before the
 * start, 1 during the handshake, 2 once secured, 3 while closing, 4 when closed and 5 when
 * abandoned. Demarrer comes first, on a server too, and Chiffrer works only in state 2.
 */
#include "windows/ContexteSecuriteTLS.h"

#include "platform/crypto/MagasinsCertificats.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

using namespace plateforme;

KT_DEFINIR_CLASSE(TInfoIdentificationTLS, TObjetInterfacable, IInfoIdentificationTLS)
KT_DEFINIR_CLASSE(TInfoIdentificationTLSClient, TInfoIdentificationTLS)
KT_DEFINIR_CLASSE(TInfoIdentificationTLSServeur, TInfoIdentificationTLS)
KT_DEFINIR_CLASSE(TContexteSecuriteTLS, TObjetInterfacable, IContexteSecuriteTLS)

namespace {

KT_CHAINE_RESSOURCE(RS_ErreurTLS, u"Impossible de sécuriser l'échange avec TLS (0x%0:8x - %1:s)");
KT_CHAINE_RESSOURCE(
    RS_EtatInattendu,
    u"L'échange ne peut pas être sécurisé avec TLS car le contexte de sécurité SChannel n'est "
    u"pas dans l'état attendu (%d).");
KT_CHAINE_RESSOURCE(
    RS_CertificatClientIntrouvable,
    u"Impossible de trouver un certificat client pour poursuivre l'échange TLS - Autorité de "
    u"certification :");
KT_CHAINE_RESSOURCE(RS_CertificatClientServeur,
                    u"On ne gère pas encore côté serveur la présence d'un certificat client.");
KT_CHAINE_RESSOURCE(RS_SuiteInaccessible,
                    u"Les informations sur la suite de chiffrement ne sont pas accessibles.");

constexpr Char kPaquet[] = u"Microsoft Unified Security Protocol Provider";
// 64 KiB for each output buffer, so a handshake step allocates twice that. EtapeSansEntree also
// uses it as the upper limit of what it copies.
constexpr ULONG kTailleJeton = 65536;
// Sums of protocol bits, where client and server have different ones: here 0x800 + 0x2000, and the
// older set adds 0x80 and 0x200. InfosConnexion tests the same bits one by one.
constexpr uint32_t kProtocolesClient = 0x2800;        // TLS 1.2 and 1.3
constexpr uint32_t kProtocolesClientAnciens = 0x2A80; // TLS 1.0 to 1.3
// The server's bits: 0x400 for TLS 1.2 and 0x1000 for TLS 1.3; the older set adds 0x40 and 0x100.
constexpr uint32_t kProtocolesServeur = 0x1400;
constexpr uint32_t kProtocolesServeurAnciens = 0x1540;

String TexteErreurTLS(SECURITY_STATUS AStatut) {
    // Statuses are signed and failures negative; the cast gives the usual form, so that
    // -2146893048 is shown as 80090308.
    const auto code = static_cast<uint32_t>(AStatut);
    return Format(RS_ErreurTLS, {code, SysErrorMessage(code)});
}

[[noreturn]] void LeverErreurTLS(SECURITY_STATUS AStatut) {
    throw Exception(TexteErreurTLS(AStatut));
}

// The two output buffers of a handshake call, allocated per call.
struct TSortiePoignee {
    TBytes Jeton = TBytes(kTailleJeton);
    TBytes Alerte = TBytes(kTailleJeton);
    SecBuffer Tampons[2];
    SecBufferDesc Description;
    // The platform writes into these buffers and replaces each cbBuffer with the size really used,
    // so the token's length is read from Tampons[0] after the call, not from Jeton.
    TSortiePoignee() {
        Tampons[0] = SecBuffer{kTailleJeton, SECBUFFER_TOKEN, Jeton.data()};
        Tampons[1] = SecBuffer{kTailleJeton, SECBUFFER_ALERT, Alerte.data()};
        Description = SecBufferDesc{SECBUFFER_VERSION, 2, Tampons};
    }
    // A copy would keep pointers to the Tampons and the arrays of the source object.
    TSortiePoignee(const TSortiePoignee&) = delete;
    TSortiePoignee& operator=(const TSortiePoignee&) = delete;
};

// A client certificate of the current user whose chain leads to one of the issuers the
// server accepts; null when none.
Ref<ICertificat> ChercherCertificatClient(const SecPkgContext_IssuerListInfoEx& AEmetteurs) {
    Ref<IMagasinCertificats> magasin = Certificat::OuvrirMagasinSysteme(u"MY", false);
    CERT_CHAIN_FIND_BY_ISSUER_PARA parametres{};
    parametres.cbSize = sizeof parametres;
    parametres.pszUsageIdentifier = "1.3.6.1.5.5.7.3.2"; // client authentication
    parametres.dwKeySpec = 0;
    parametres.cIssuer = AEmetteurs.cIssuers;
    parametres.rgIssuer = AEmetteurs.aIssuers;
    PCCERT_CHAIN_CONTEXT chaine = CertFindChainInStore(
        magasin->Handle(), X509_ASN_ENCODING, 0, CERT_CHAIN_FIND_BY_ISSUER, &parametres, nullptr);
    // No match is a normal result, not an error: the caller then goes on without a certificate.
    if (chaine == nullptr) return nullptr;
    // Element 0 of a chain is the end certificate, the one to present. It is taken before the
    // chain is freed because the chain holds the context. Only the first chain found is
    // considered.
    Ref<ICertificat> certificat =
        Certificat::CreerCertificat(chaine->rgpChain[0]->rgpElement[0]->pCertContext, true);
    CertFreeCertificateChain(chaine);
    return certificat;
}

} // namespace

// ---- Credentials

TInfoIdentificationTLS::TInfoIdentificationTLS(const Ref<ICertificat>& ACertificat,
                                               uint32_t ARequetes, uint32_t AProtocoles,
                                               bool AClient)
    : TObjetInterfacable(true), FCertificat(ACertificat), FRequetes(ARequetes),
      FProtocoles(AProtocoles) {
    SCHANNEL_CRED cred{};
    cred.dwVersion = SCHANNEL_CRED_VERSION;
    PCCERT_CONTEXT contexte = nullptr;
    if (FCertificat) {
        contexte = FCertificat->Contexte(false);
        cred.cCreds = 1;
        // paCred points to a local variable, which is enough because it is read during the
        // acquisition below.
        cred.paCred = &contexte;
    }
    cred.grbitEnabledProtocols = FProtocoles;
    // The platform never picks a client certificate by itself.
    cred.dwFlags = AClient ? SCH_CRED_NO_DEFAULT_CREDS : 0;
    const SECURITY_STATUS statut = AcquireCredentialsHandleW(
        nullptr, kPaquet, AClient ? SECPKG_CRED_OUTBOUND : SECPKG_CRED_INBOUND, nullptr, &cred,
        nullptr, nullptr, &FHandle, nullptr);
    if (statut != SEC_E_OK) {
        FHandle = CredHandle{0, 0};
        LeverErreurTLS(statut);
    }
}

TInfoIdentificationTLS::~TInfoIdentificationTLS() {
    // Two zero halves stand for a handle that was never acquired, with nothing to release.
    if (FHandle.dwLower != 0 || FHandle.dwUpper != 0) FreeCredentialsHandle(&FHandle);
}

TInfoIdentificationTLSClient::TInfoIdentificationTLSClient(const String& ANomCible,
                                                           const Ref<ICertificat>& ACertificat,
                                                           uint32_t ARequetes, uint32_t AProtocoles)
    : TInfoIdentificationTLS(ACertificat, ARequetes, AProtocoles, true), FNomCible(ANomCible) {}

// The first call passes a null AContexte and receives the handle in ANouveauContexte; later calls
// pass the existing handle as AContexte. The target name is the one the server's certificate is
// checked against.
SECURITY_STATUS TInfoIdentificationTLSClient::Etape(PCtxtHandle AContexte,
                                                    PCtxtHandle ANouveauContexte,
                                                    SecBufferDesc* AEntree,
                                                    SecBufferDesc* ASortie) {
    ULONG attributs = 0;
    return InitializeSecurityContextW(&FHandle, AContexte, FNomCible.c_str(), FRequetes, 0, 0,
                                      AEntree, 0, ANouveauContexte, ASortie, &attributs, nullptr);
}

// Answers a server that asks for a client certificate. The result is a new credentials object for
// the same target, requests and protocols, either with a certificate found for the accepted
// issuers or with the order to go on without one.
Ref<IInfoIdentificationTLS>
TInfoIdentificationTLSClient::NouvellesInfosIdentification(PCtxtHandle AContexte) {
    // Being asked again after a certificate was given, or after the choice to go on without one,
    // ends the exchange. This also keeps EtapePoigneeDeMain from retrying endlessly, since each
    // object returned below meets this condition.
    if (FCertificat || (FRequetes & ISC_REQ_USE_SUPPLIED_CREDS)) {
        SecPkgContext_Authority autorite{nullptr};
        const SECURITY_STATUS statut =
            QueryContextAttributesW(AContexte, SECPKG_ATTR_AUTHORITY, &autorite);
        if (statut != SEC_E_OK) LeverErreurTLS(statut);
        // The name is copied before its buffer is released, as the exception text needs it
        // afterwards.
        const String nom = autorite.sAuthorityName != nullptr ? autorite.sAuthorityName : u"";
        FreeContextBuffer(autorite.sAuthorityName);
        throw Exception(String(RS_CertificatClientIntrouvable) + u" " + nom);
    }
    SecPkgContext_IssuerListInfoEx emetteurs{nullptr, 0};
    const SECURITY_STATUS statut =
        QueryContextAttributesW(AContexte, SECPKG_ATTR_ISSUER_LIST_EX, &emetteurs);
    if (statut != SEC_E_OK) LeverErreurTLS(statut);
    Ref<ICertificat> certificat;
    // The issuer list was allocated by the platform and is released on both ways out, even when
    // the search raises.
    try {
        if (emetteurs.cIssuers > 0) certificat = ChercherCertificatClient(emetteurs);
    } catch (...) {
        FreeContextBuffer(emetteurs.aIssuers);
        throw;
    }
    FreeContextBuffer(emetteurs.aIssuers);
    if (certificat)
        return Ref<IInfoIdentificationTLS>(
            Creer<TInfoIdentificationTLSClient>(FNomCible, certificat, FRequetes, FProtocoles));
    // The added flag makes Schannel continue with the credentials as they are, and the server
    // decides whether it accepts a client without a certificate.
    return Ref<IInfoIdentificationTLS>(Creer<TInfoIdentificationTLSClient>(
        FNomCible, Ref<ICertificat>(), FRequetes | ISC_REQ_USE_SUPPLIED_CREDS, FProtocoles));
}

TInfoIdentificationTLSServeur::TInfoIdentificationTLSServeur(const Ref<ICertificat>& ACertificat,
                                                             uint32_t ARequetes,
                                                             uint32_t AProtocoles)
    : TInfoIdentificationTLS(ACertificat, ARequetes, AProtocoles, false) {}

// Same contract as the client's step, without a target name: a null AContexte opens a new context.
SECURITY_STATUS TInfoIdentificationTLSServeur::Etape(PCtxtHandle AContexte,
                                                     PCtxtHandle ANouveauContexte,
                                                     SecBufferDesc* AEntree,
                                                     SecBufferDesc* ASortie) {
    ULONG attributs = 0;
    return AcceptSecurityContext(&FHandle, AContexte, AEntree, FRequetes, 0, ANouveauContexte,
                                 ASortie, &attributs, nullptr);
}

Ref<IInfoIdentificationTLS>
TInfoIdentificationTLSServeur::NouvellesInfosIdentification(PCtxtHandle) {
    // The exception passes through Recevoir, which abandons the context.
    throw Exception(RS_CertificatClientServeur);
}

// ---- Context

TContexteSecuriteTLS::TContexteSecuriteTLS(const Ref<IInfoIdentificationTLS>& AInfoIdentification)
    : TObjetInterfacable(true), FInfoIdentification(AInfoIdentification) {}

TContexteSecuriteTLS::~TContexteSecuriteTLS() {
    SupprimerContexte();
}

// Raises with the number of the current state when it is not in the list. Called inside the try
// blocks of the public methods, it makes a call at the wrong moment fatal: Chiffrer during the
// handshake, for example, ends in state 5.
void TContexteSecuriteTLS::VerifierEtat(std::initializer_list<uint8_t> AEtats) {
    if (std::find(AEtats.begin(), AEtats.end(), FEtat) == AEtats.end())
        throw Exception(Format(RS_EtatInattendu, {static_cast<int32_t>(FEtat)}));
}

void TContexteSecuriteTLS::SupprimerContexte() {
    if (!ContexteExiste()) return;
    DeleteSecurityContext(&FContexte);
    // The zeroed handle marks the context as gone, so that the destructor does not delete it a
    // second time after a close.
    FContexte = CtxtHandle{0, 0};
}

void TContexteSecuriteTLS::AjouterJeton(const SecBuffer& AJeton) {
    const auto* octets = static_cast<const uint8_t*>(AJeton.pvBuffer);
    // A step may succeed without anything to send; FSortie then stays as it is.
    if (octets != nullptr && AJeton.cbBuffer > 0)
        FSortie.insert(FSortie.end(), octets, octets + AJeton.cbBuffer);
}

// Ends a handshake, the first one or a renegotiation. The sizes can be queried only now, and
// Chiffrer relies on them to lay out its records, so state 2 is set after they have been read.
void TContexteSecuriteTLS::Securise() {
    VerifierEtat({1});
    const SECURITY_STATUS statut =
        QueryContextAttributesW(&FContexte, SECPKG_ATTR_STREAM_SIZES, &FTailles);
    if (statut != SEC_E_OK) LeverErreurTLS(statut);
    FEtat = 2;
}

// Accepts state 3 only, which Terminer sets. The context is deleted but FSortie is kept, so the
// closing token can still be collected and sent.
void TContexteSecuriteTLS::Ferme() {
    VerifierEtat({3});
    FEtat = 4;
    SupprimerContexte();
}

// The platform reports success alike for a finished handshake and for a finished close; the state
// tells which one it was.
void TContexteSecuriteTLS::PoigneeTerminee() {
    VerifierEtat({1, 3});
    if (FEtat == 1)
        Securise();
    else
        Ferme();
}

// Runs a step on the existing context with no received bytes, to obtain the token of a close or of
// a renegotiation. The caller checks the status, then adds the token to FSortie.
SECURITY_STATUS TContexteSecuriteTLS::EtapeSansEntree(TBytes& AJeton) {
    TSortiePoignee sortie;
    const SECURITY_STATUS statut =
        FInfoIdentification->Etape(&FContexte, nullptr, nullptr, &sortie.Description);
    AJeton.assign(sortie.Jeton.begin(),
                  sortie.Jeton.begin() + std::min(sortie.Tampons[0].cbBuffer, kTailleJeton));
    return statut;
}

// Also restarts a closed context (state 4), but not an abandoned one. A client produces its first
// token here; a server only enters state 1, and its context is created by the first bytes
// received.
void TContexteSecuriteTLS::Demarrer() {
    try {
        VerifierEtat({0, 4});
        FEtat = 1;
        if (!FInfoIdentification->EstClient()) return; // the server waits for the client
        TSortiePoignee sortie;
        const SECURITY_STATUS statut =
            FInfoIdentification->Etape(nullptr, &FContexte, nullptr, &sortie.Description);
        if (statut != SEC_E_OK && statut != SEC_I_CONTINUE_NEEDED) LeverErreurTLS(statut);
        AjouterJeton(sortie.Tampons[0]);
        if (statut == SEC_E_OK) Securise();
    } catch (...) {
        Abandonner();
        throw;
    }
}

// Queues the close notification in FSortie, to be collected and sent afterwards. Calling it on a
// context not started, already closing, closed or abandoned does nothing.
void TContexteSecuriteTLS::Terminer() {
    try {
        if (FEtat != 1 && FEtat != 2) return;
        VerifierEtat({2});
        FEtat = 3;
        DWORD commande = SCHANNEL_SHUTDOWN;
        SecBuffer tampon{sizeof commande, SECBUFFER_TOKEN, &commande};
        SecBufferDesc description{SECBUFFER_VERSION, 1, &tampon};
        SECURITY_STATUS statut = ApplyControlToken(&FContexte, &description);
        // Ends in state 5 without raising, and Abandonner also drops the output not yet collected.
        if (statut == SEC_E_UNSUPPORTED_FUNCTION) {
            Abandonner(); // no close notification possible
            return;
        }
        if (statut != SEC_E_OK) LeverErreurTLS(statut);
        TBytes jeton;
        // ApplyControlToken only records the request to close; this step produces the bytes that
        // announce it.
        statut = EtapeSansEntree(jeton);
        if (statut != SEC_E_OK && statut != SEC_I_CONTINUE_NEEDED) LeverErreurTLS(statut);
        FSortie.insert(FSortie.end(), jeton.begin(), jeton.end());
        // Otherwise the state stays 3, and the next received bytes go to EtapePoigneeDeMain, which
        // completes the close.
        if (statut == SEC_E_OK) Ferme();
    } catch (...) {
        Abandonner();
        throw;
    }
}

void TContexteSecuriteTLS::Abandonner() {
    // State 5 is final: no method leaves it, and a new exchange needs a new object. FDonneesRecues
    // is not cleared, so clear text decrypted earlier can still be taken.
    FEtat = 5;
    SupprimerContexte();
    FEntree.clear();
    FSortie.clear();
}

// Cuts the data into records of at most cbMaximumMessage bytes, seals each one in place and adds
// them to FSortie only when all have succeeded.
void TContexteSecuriteTLS::Chiffrer(const TBytes& ADonnees) {
    try {
        VerifierEtat({2});
        if (ADonnees.empty()) return;
        const size_t maximum = FTailles.cbMaximumMessage;
        // Division rounded up: with a maximum of 16384, 40000 bytes give (40000 + 16383) / 16384 =
        // 3 records, of 16384, 16384 and 7232 bytes.
        const size_t morceaux = (ADonnees.size() + maximum - 1) / maximum;
        // Room for the largest header and trailer of each record, so the buffer never moves while
        // records are written into it.
        TBytes tampon((FTailles.cbHeader + FTailles.cbTrailer) * morceaux + ADonnees.size());
        size_t position = 0;
        for (size_t debut = 0; debut < ADonnees.size(); debut += maximum) {
            const ULONG taille = static_cast<ULONG>(std::min(maximum, ADonnees.size() - debut));
            uint8_t* p = tampon.data() + position;
            std::memcpy(p + FTailles.cbHeader, ADonnees.data() + debut, taille);
            SecBuffer tampons[4] = {
                {FTailles.cbHeader, SECBUFFER_STREAM_HEADER, p},
                {taille, SECBUFFER_DATA, p + FTailles.cbHeader},
                {FTailles.cbTrailer, SECBUFFER_STREAM_TRAILER, p + FTailles.cbHeader + taille},
                {0, SECBUFFER_EMPTY, nullptr},
            };
            SecBufferDesc description{SECBUFFER_VERSION, 4, tampons};
            const SECURITY_STATUS statut = EncryptMessage(&FContexte, 0, &description, 0);
            if (statut != SEC_E_OK) LeverErreurTLS(statut);
            // EncryptMessage may use less than cbTrailer and puts the real length in the buffer.
            // The next record must follow without a gap, and the unused end of tampon is left out
            // below.
            position += FTailles.cbHeader + taille + tampons[2].cbBuffer;
        }
        FSortie.insert(FSortie.end(), tampon.begin(), tampon.begin() + position);
    } catch (...) {
        Abandonner();
        throw;
    }
}

TBytes TContexteSecuriteTLS::ExtraireDonneesRecues() {
    // The exchange leaves an empty array behind, so each byte is handed out once.
    return std::exchange(FDonneesRecues, TBytes());
}

TBytes TContexteSecuriteTLS::ExtraireDonneesAEnvoyer() {
    return std::exchange(FSortie, TBytes());
}

// Input may be cut anywhere: bytes are added to those still waiting in FEntree, and an incomplete
// message stays there, with False returned, until a later call brings the rest.
bool TContexteSecuriteTLS::Recevoir(const TBytes& AOctets) {
    try {
        // Bytes make sense only once started: a server calls Demarrer first, and a failed
        // context must not begin a new handshake by itself.
        if (FEtat == 0 || FEtat == 5) VerifierEtat({1, 2, 3, 4});
        FEntree.insert(FEntree.end(), AOctets.begin(), AOctets.end());
        return Traiter();
    } catch (...) {
        Abandonner();
        throw;
    }
}

// Sends the waiting bytes to the step that suits the state. The steps call back here with what
// they have not used, so a single arrival can finish the handshake and then decrypt the records
// behind it.
bool TContexteSecuriteTLS::Traiter() {
    if (FEntree.empty()) return true;
    // What still arrives after the close is dropped: no context is left to read it.
    if (FEtat == 4) {
        FEntree.clear();
        return true;
    }
    if (FEtat == 2) return EtapeDechiffrement();
    // States 1 and 3 come here, as a close in progress uses the same platform call as the
    // handshake.
    return EtapePoigneeDeMain();
}

bool TContexteSecuriteTLS::EtapePoigneeDeMain() {
    SecBuffer entree[2] = {
        {static_cast<ULONG>(FEntree.size()), SECBUFFER_TOKEN, FEntree.data()},
        {0, SECBUFFER_EMPTY, nullptr},
    };
    SecBufferDesc descriptionEntree{SECBUFFER_VERSION, 2, entree};
    TSortiePoignee sortie;
    // Without a context yet, as on a server's first bytes, the call creates it in FContexte;
    // afterwards it continues the existing one.
    const SECURITY_STATUS statut =
        ContexteExiste() ? FInfoIdentification->Etape(&FContexte, nullptr, &descriptionEntree,
                                                      &sortie.Description)
                         : FInfoIdentification->Etape(nullptr, &FContexte, &descriptionEntree,
                                                      &sortie.Description);
    // Must come before FEntree is cut: the same bytes are presented again once more have arrived.
    if (statut == SEC_E_INCOMPLETE_MESSAGE) return false;
    // The platform turns the second buffer into SECBUFFER_EXTRA when bytes follow the message, and
    // cbBuffer counts them. With 700 bytes waiting and 200 extra, the first 500 are erased.
    if (entree[1].BufferType == SECBUFFER_EXTRA && entree[1].cbBuffer <= FEntree.size())
        FEntree.erase(FEntree.begin(), FEntree.end() - entree[1].cbBuffer);
    else
        FEntree.clear();
    bool resultat = true;
    switch (statut) {
    case SEC_E_OK:
        // The last token is queued before the state changes, so it leaves ahead of any data
        // Chiffrer adds later.
        AjouterJeton(sortie.Tampons[0]);
        PoigneeTerminee();
        break;
    case SEC_I_CONTINUE_NEEDED:
        resultat = !FSortie.empty() || !FEntree.empty();
        AjouterJeton(sortie.Tampons[0]);
        break;
    case SEC_I_CONTEXT_EXPIRED:
        Ferme();
        break;
    case SEC_I_INCOMPLETE_CREDENTIALS:
        // The handshake goes on in the same context, with the new credentials in place of the old.
        FInfoIdentification = FInfoIdentification->NouvellesInfosIdentification(&FContexte);
        return EtapePoigneeDeMain();
    default:
        LeverErreurTLS(statut);
    }
    return resultat ? Traiter() : false;
}

// Decrypts one record where it stands in FEntree. The platform rewrites the four buffers to
// describe the parts, so the clear text and any following bytes are pointers into FEntree, which
// must not change until both have been copied.
bool TContexteSecuriteTLS::EtapeDechiffrement() {
    SecBuffer tampons[4] = {
        {static_cast<ULONG>(FEntree.size()), SECBUFFER_DATA, FEntree.data()},
        {0, SECBUFFER_EMPTY, nullptr},
        {0, SECBUFFER_EMPTY, nullptr},
        {0, SECBUFFER_EMPTY, nullptr},
    };
    SecBufferDesc description{SECBUFFER_VERSION, 4, tampons};
    const SECURITY_STATUS statut = DecryptMessage(&FContexte, &description, 0, nullptr);
    switch (statut) {
    case SEC_E_OK:
        for (int i = 1; i < 4; ++i)
            if (tampons[i].BufferType == SECBUFFER_DATA) {
                const auto* octets = static_cast<const uint8_t*>(tampons[i].pvBuffer);
                if (octets != nullptr)
                    FDonneesRecues.insert(FDonneesRecues.end(), octets,
                                          octets + tampons[i].cbBuffer);
                break;
            }
        break;
    case SEC_I_CONTEXT_EXPIRED: // the peer closed
        // Goes straight from state 2 to 4, as Ferme accepts only state 3. Clear text already in
        // FDonneesRecues remains available.
        FEtat = 4;
        FEntree.clear();
        SupprimerContexte();
        return true;
    case SEC_E_INCOMPLETE_MESSAGE:
        return false;
    case SEC_I_RENEGOTIATE: {
        // Back in state 1, the bytes that follow go to the handshake step, and Chiffrer is refused
        // until Securise has read the sizes again.
        FEtat = 1;
        TBytes jeton;
        const SECURITY_STATUS renegociation = EtapeSansEntree(jeton);
        if (renegociation != SEC_E_OK && renegociation != SEC_I_CONTINUE_NEEDED)
            LeverErreurTLS(renegociation);
        FSortie.insert(FSortie.end(), jeton.begin(), jeton.end());
        if (renegociation == SEC_E_OK) Securise();
        break;
    }
    default:
        LeverErreurTLS(statut);
    }
    for (int i = 1; i < 4; ++i)
        if (tampons[i].BufferType == SECBUFFER_EXTRA && tampons[i].cbBuffer > 0) {
            const auto* octets = static_cast<const uint8_t*>(tampons[i].pvBuffer);
            // Copied first because the bytes lie inside FEntree, which the next line replaces.
            TBytes reste(octets, octets + tampons[i].cbBuffer);
            FEntree = std::move(reste);
            return Traiter();
        }
    FEntree.clear();
    return true;
}

// Describes the negotiated version and cipher suite, and reports through AAncienProtocole whether
// the version is below TLS 1.2. Each version has two cases, the server's bit and then the
// client's.
String TContexteSecuriteTLS::InfosConnexion(bool& AAncienProtocole) {
    SecPkgContext_ConnectionInfo connexion{};
    const SECURITY_STATUS statut =
        QueryContextAttributesW(&FContexte, SECPKG_ATTR_CONNECTION_INFO, &connexion);
    if (statut != SEC_E_OK) LeverErreurTLS(statut);
    String texte;
    AAncienProtocole = false;
    switch (connexion.dwProtocol) {
    case 0x40:
    case 0x80:
        texte = u"TLS 1.0";
        AAncienProtocole = true;
        break;
    case 0x100:
    case 0x200:
        texte = u"TLS 1.1";
        AAncienProtocole = true;
        break;
    case 0x400:
    case 0x800:
        texte = u"TLS 1.2";
        break;
    case 0x1000:
    case 0x2000:
        texte = u"TLS 1.3";
        break;
    // A version not listed is shown by its number and counts as old, even if it is a newer one.
    default:
        texte = u"0x" + IntToHex(connexion.dwProtocol, 8);
        AAncienProtocole = true;
    }
    texte += u", ";
    SecPkgContext_CipherInfo suite{};
    // Unlike the version, the suite is optional: a failed query gives a replacement text, not an
    // exception.
    if (QueryContextAttributesW(&FContexte, SECPKG_ATTR_CIPHER_INFO, &suite) == SEC_E_OK)
        texte += String(suite.szCipherSuite) + u" (0x" + IntToHex(suite.dwCipherSuite, 4) + u")";
    else
        texte += RS_SuiteInaccessible;
    return texte;
}

// ---- Unit functions

namespace ContexteSecuriteTLS {

Ref<IInfoIdentificationTLS> CreerInfoIdentificationClient(const String& ANomCible,
                                                          bool AAnciennesVersions,
                                                          const Ref<ICertificat>& ACertificat,
                                                          uint32_t ARequetes) {
    return Ref<IInfoIdentificationTLS>(Creer<TInfoIdentificationTLSClient>(
        ANomCible, ACertificat, ARequetes,
        AAnciennesVersions ? kProtocolesClientAnciens : kProtocolesClient));
}

Ref<IInfoIdentificationTLS> CreerInfoIdentificationServeur(const Ref<ICertificat>& ACertificat,
                                                           bool AAnciennesVersions,
                                                           uint32_t ARequetes) {
    return Ref<IInfoIdentificationTLS>(Creer<TInfoIdentificationTLSServeur>(
        ACertificat, ARequetes,
        AAnciennesVersions ? kProtocolesServeurAnciens : kProtocolesServeur));
}

Ref<IContexteSecuriteTLS>
CreerContexteSecuriteTLS(const Ref<IInfoIdentificationTLS>& AInfoIdentification) {
    return Ref<IContexteSecuriteTLS>(Creer<TContexteSecuriteTLS>(AInfoIdentification));
}

Exception* ErreurTLS(SECURITY_STATUS AStatut) {
    // Returns the exception without raising it; the caller owns the object.
    return new Exception(TexteErreurTLS(AStatut));
}

} // namespace ContexteSecuriteTLS
