#pragma once
// The reading of an OpenID Connect provider's local copies: its discovery document (issuer,
// addresses, claims) and its key set (the signature keys, as objects that verify a
// signature). The keys are tied to the issuer whose discovery document named their set, and
// only keys that came from an https origin and, for RSA, of 2048 bits or more are kept.

#include "foundation/declarations/Type_Claim.h"
#include "foundation/declarations/Type_StatutContactServeur.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/crypto/Cng.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Interfaces.h"

#include <vector>

class ICertificat;

struct TypeResultatInterpretationWellKnown {
    String Issuer;
    String JwksUri;
    String UrlLogout;
    String UserInfoEndPoint;
    std::vector<TypeClaim> Claims;
    TypeStatutContactServeur ServeurContacte = scs_Inconnu;
};

class IJwk : public virtual IInterface {
    KT_INTERFACE(IJwk, "{A97A32D1-9F50-48D7-B4D4-912796624381}")
public:
    // True for a key of use "sig", false for "enc".
    virtual bool EstSignature() = 0;
    // Empty when the key had none.
    virtual String GetKid() = 0;
    // Returns when the signature is the key's over the data hashed with that algorithm;
    // raises otherwise.
    virtual void VerifierSignature(const TBytes& ADonnees, const TBytes& ASignature,
                                   plateforme::BCRYPT_ALG_HANDLE AAlgoHachage) = 0;
    // The issuer whose key set held the key; empty when it was read without one.
    virtual String GetEmetteur() = 0;
};

// Use byte of the keys: 0 signature, 1 encryption.
inline constexpr uint8_t kUsageJwkSignature = 0;
inline constexpr uint8_t kUsageJwkChiffrement = 1;

class TJwkCertificat : public TObjetInterfacable, public virtual IJwk {
    KT_CLASSE(TJwkCertificat, TObjetInterfacable)
public:
    TJwkCertificat(const String& AKid, uint8_t AUsage, const Ref<ICertificat>& ACertificat,
                   const String& AEmetteur = String());
    ~TJwkCertificat() override;

    bool EstSignature() override { return FUsage == kUsageJwkSignature; }
    String GetKid() override { return FKid; }
    // The certificate's own verification.
    void VerifierSignature(const TBytes& ADonnees, const TBytes& ASignature,
                           plateforme::BCRYPT_ALG_HANDLE AAlgoHachage) override;
    String GetEmetteur() override { return FEmetteur; }

private:
    String FKid;
    uint8_t FUsage;
    Ref<ICertificat> FCertificat;
    String FEmetteur;
};

class TJwkKeyHandle : public TObjetInterfacable, public virtual IJwk {
    KT_CLASSE(TJwkKeyHandle, TObjetInterfacable)
public:
    // Takes the key handle over (destroyed with the object).
    TJwkKeyHandle(const String& AKid, uint8_t AUsage, plateforme::BCRYPT_KEY_HANDLE ACle,
                  const String& AEmetteur = String());
    ~TJwkKeyHandle() override;
    TJwkKeyHandle(const TJwkKeyHandle&) = delete;
    TJwkKeyHandle& operator=(const TJwkKeyHandle&) = delete;

    bool EstSignature() override { return FUsage == kUsageJwkSignature; }
    String GetKid() override { return FKid; }
    // PKCS #1 v1.5 over the hash; "La vérification de la signature a échoué (...)" otherwise.
    void VerifierSignature(const TBytes& ADonnees, const TBytes& ASignature,
                           plateforme::BCRYPT_ALG_HANDLE AAlgoHachage) override;
    String GetEmetteur() override { return FEmetteur; }

private:
    String FKid;
    uint8_t FUsage;
    plateforme::BCRYPT_KEY_HANDLE FCle;
    String FEmetteur;
};

class TInterpreteurOidc : public TClasseNonInstanciable {
public:
    // The smallest RSA modulus kept, in bits.
    static constexpr uint32_t TailleMinimaleCleRsa = 2048;

    // Never raises on a missing or unreadable file (scs_Erreur). With a discovery URL, the
    // document is only taken (scs_Contacte) when the URL is https, the issuer is https and is
    // the one the URL was derived from, and "jwks_uri" is https; otherwise scs_Erreur with
    // nothing filled in.
    static TypeResultatInterpretationWellKnown InterpreterWellKnown(const String& ANomFichier,
                                                                    const String& AUrlDecouverte);
    // The signature keys, in document order. A missing file gives none; one that cannot be
    // read, or an x5c certificate that does not load, raises. A key-set URL that is not https
    // gives none.
    static std::vector<Ref<IJwk>> InterpreterJwks(const String& ANomFichier,
                                                  const String& AUrlJwks);
    // The same, the keys tied to that issuer; none when the issuer is not https.
    static std::vector<Ref<IJwk>> InterpreterJwks(const String& ANomFichier, const String& AUrlJwks,
                                                  const String& AEmetteur);
    // The keys of a key-set text: the wanted kid (empty: none wanted) and use (0 or 1).
    static std::vector<Ref<IJwk>> ChercherCles(const String& ATexte, const String& AKidVoulu,
                                               uint8_t AUsageVoulu,
                                               const String& AEmetteur = String());
    // True when the discovery URL is the issuer's: the issuer, without a final "/", followed
    // by "/.well-known/openid-configuration", both https.
    static bool EmetteurDeDecouverte(const String& AEmetteur, const String& AUrlDecouverte);
};
