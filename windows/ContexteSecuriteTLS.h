#pragma once
// TLS spoken by the system itself over its own connections: credentials (a client or a
// server, optionally with a certificate) and a security context that is a pure byte engine.
// The owner of the connection feeds it the received bytes, sends what it gives to send and
// takes the decrypted application data; the context never touches a socket.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/crypto/Sspi.h"
#include "platform/rtl/Exceptions.h"
#include "windows/Certificat.h"

#include <cstdint>
#include <vector>

using TBytes = std::vector<uint8_t>;

class IInfoIdentificationTLS : public virtual IInterface {
    KT_INTERFACE(IInfoIdentificationTLS, "{881813CB-1752-49AD-9869-CC61351C9A28}")
public:
    // One handshake call of the platform: the client initializes, the server accepts.
    virtual plateforme::SECURITY_STATUS Etape(plateforme::PCtxtHandle AContexte,
                                              plateforme::PCtxtHandle ANouveauContexte,
                                              plateforme::SecBufferDesc* AEntree,
                                              plateforme::SecBufferDesc* ASortie) = 0;
    // The credentials to go on with when the server asks for a client certificate.
    virtual Ref<IInfoIdentificationTLS>
    NouvellesInfosIdentification(plateforme::PCtxtHandle AContexte) = 0;
    virtual bool EstClient() = 0;
};

class TInfoIdentificationTLS : public TObjetInterfacable, public virtual IInfoIdentificationTLS {
    KT_CLASSE(TInfoIdentificationTLS, TObjetInterfacable)
public:
    // Raises ErreurTLS when the platform refuses the credentials.
    TInfoIdentificationTLS(const Ref<ICertificat>& ACertificat, uint32_t ARequetes,
                           uint32_t AProtocoles, bool AClient);
    ~TInfoIdentificationTLS() override;
    TInfoIdentificationTLS(const TInfoIdentificationTLS&) = delete;
    TInfoIdentificationTLS& operator=(const TInfoIdentificationTLS&) = delete;

protected:
    Ref<ICertificat> FCertificat;
    uint32_t FRequetes;
    uint32_t FProtocoles;
    plateforme::CredHandle FHandle{0, 0};
};

class TInfoIdentificationTLSClient : public TInfoIdentificationTLS {
    KT_CLASSE(TInfoIdentificationTLSClient, TInfoIdentificationTLS)
public:
    TInfoIdentificationTLSClient(const String& ANomCible, const Ref<ICertificat>& ACertificat,
                                 uint32_t ARequetes, uint32_t AProtocoles);

    plateforme::SECURITY_STATUS Etape(plateforme::PCtxtHandle AContexte,
                                      plateforme::PCtxtHandle ANouveauContexte,
                                      plateforme::SecBufferDesc* AEntree,
                                      plateforme::SecBufferDesc* ASortie) override;
    Ref<IInfoIdentificationTLS>
    NouvellesInfosIdentification(plateforme::PCtxtHandle AContexte) override;
    bool EstClient() override { return true; }

private:
    String FNomCible;
};

class TInfoIdentificationTLSServeur : public TInfoIdentificationTLS {
    KT_CLASSE(TInfoIdentificationTLSServeur, TInfoIdentificationTLS)
public:
    TInfoIdentificationTLSServeur(const Ref<ICertificat>& ACertificat, uint32_t ARequetes,
                                  uint32_t AProtocoles);

    plateforme::SECURITY_STATUS Etape(plateforme::PCtxtHandle AContexte,
                                      plateforme::PCtxtHandle ANouveauContexte,
                                      plateforme::SecBufferDesc* AEntree,
                                      plateforme::SecBufferDesc* ASortie) override;
    Ref<IInfoIdentificationTLS>
    NouvellesInfosIdentification(plateforme::PCtxtHandle AContexte) override;
    bool EstClient() override { return false; }
};

class IContexteSecuriteTLS : public virtual IInterface {
    KT_INTERFACE(IContexteSecuriteTLS, "{72A36F29-B556-4376-A3E3-9ABFB50C8C1F}")
public:
    // 0 not started, 1 negotiating, 2 secured, 3 closing, 4 closed, 5 failed.
    virtual uint8_t Etat() = 0;
    virtual void Demarrer() = 0;
    virtual void Terminer() = 0;
    virtual void Abandonner() = 0;
    virtual void Chiffrer(const TBytes& ADonnees) = 0;
    virtual TBytes ExtraireDonneesRecues() = 0;
    // False when more bytes are needed from the peer before anything else can be sent.
    virtual bool Recevoir(const TBytes& AOctets) = 0;
    virtual TBytes ExtraireDonneesAEnvoyer() = 0;
    virtual String InfosConnexion(bool& AAncienProtocole) = 0;
};

class TContexteSecuriteTLS : public TObjetInterfacable, public virtual IContexteSecuriteTLS {
    KT_CLASSE(TContexteSecuriteTLS, TObjetInterfacable)
public:
    explicit TContexteSecuriteTLS(const Ref<IInfoIdentificationTLS>& AInfoIdentification);
    // A context released before closing or failing still frees its platform context.
    ~TContexteSecuriteTLS() override;
    TContexteSecuriteTLS(const TContexteSecuriteTLS&) = delete;
    TContexteSecuriteTLS& operator=(const TContexteSecuriteTLS&) = delete;

    uint8_t Etat() override { return FEtat; }
    void Demarrer() override;
    void Terminer() override;
    void Abandonner() override;
    void Chiffrer(const TBytes& ADonnees) override;
    TBytes ExtraireDonneesRecues() override;
    bool Recevoir(const TBytes& AOctets) override;
    TBytes ExtraireDonneesAEnvoyer() override;
    String InfosConnexion(bool& AAncienProtocole) override;

private:
    void VerifierEtat(std::initializer_list<uint8_t> AEtats);
    bool ContexteExiste() const { return FContexte.dwLower != 0 || FContexte.dwUpper != 0; }
    void SupprimerContexte();
    void AjouterJeton(const plateforme::SecBuffer& AJeton);
    void Securise();
    void Ferme();
    void PoigneeTerminee();
    bool Traiter();
    bool EtapePoigneeDeMain();
    bool EtapeDechiffrement();
    // An Etape with the current context, no input and the two output buffers.
    plateforme::SECURITY_STATUS EtapeSansEntree(TBytes& AJeton);

    Ref<IInfoIdentificationTLS> FInfoIdentification;
    uint8_t FEtat = 0;
    plateforme::CtxtHandle FContexte{0, 0};
    plateforme::SecPkgContext_StreamSizes FTailles{};
    TBytes FEntree;
    TBytes FSortie;
    TBytes FDonneesRecues;
};

namespace ContexteSecuriteTLS {

// The server's certificate and its name are checked against ANomCible unless ARequetes holds
// ISC_REQ_MANUAL_CRED_VALIDATION; without that flag an empty ANomCible makes Demarrer raise
// ErreurTLS (SEC_E_WRONG_PRINCIPAL) before anything is sent.
Ref<IInfoIdentificationTLS> CreerInfoIdentificationClient(const String& ANomCible,
                                                          bool AAnciennesVersions,
                                                          const Ref<ICertificat>& ACertificat,
                                                          uint32_t ARequetes);
Ref<IInfoIdentificationTLS> CreerInfoIdentificationServeur(const Ref<ICertificat>& ACertificat,
                                                           bool AAnciennesVersions,
                                                           uint32_t ARequetes);
Ref<IContexteSecuriteTLS>
CreerContexteSecuriteTLS(const Ref<IInfoIdentificationTLS>& AInfoIdentification);
// "Impossible de sécuriser l'échange avec TLS (0x%0:8x - %1:s)", owned by the caller.
Exception* ErreurTLS(plateforme::SECURITY_STATUS AStatut);

} // namespace ContexteSecuriteTLS
