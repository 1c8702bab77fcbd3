#pragma once
// X.509 certificates held by the platform, each wrapped in a reference-counted object that
// reads names, roles, key usages, validity, thumbprints and extensions, and signs, verifies,
// encrypts and decrypts with the certificate's keys; and the certificate stores.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/crypto/Certificats.h"
#include "platform/crypto/Cng.h"
#include "platform/crypto/CryptXml.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>
#include <vector>

using TBytes = std::vector<uint8_t>;

enum TypeRoleCertificat : uint8_t {
    rcAuthentificationClient,  // 1.3.6.1.5.5.7.3.2
    rcAuthentificationServeur, // 1.3.6.1.5.5.7.3.1
    rcConnexionCarteAPuce,     // 1.3.6.1.4.1.311.20.2.2
};
KT_INFOS_ENUMERATION(TypeRoleCertificat, rcAuthentificationClient, rcAuthentificationServeur,
                     rcConnexionCarteAPuce)
struct TypeRolesCertificat : Ensemble<TypeRoleCertificat> {
    using Ensemble::Ensemble;
};
KT_INFOS_ENSEMBLE(TypeRolesCertificat, TypeRoleCertificat)

// From the first byte of the platform's key-usage bits; stored on 16 bits.
enum TypeUsageCle : uint8_t {
    ucChiffrementSeul,       // 0x01
    ucSignatureCrlHorsLigne, // 0x02
    ucSignatureCrl,          // 0x02
    ucSignatureCertificat,   // 0x04
    ucAccordCle,             // 0x08
    ucChiffrementDonnees,    // 0x10
    ucChiffrementCle,        // 0x20
    ucNonRepudiation,        // 0x40
    ucSignatureNumerique,    // 0x80
};
KT_INFOS_ENUMERATION(TypeUsageCle, ucChiffrementSeul, ucSignatureCrlHorsLigne, ucSignatureCrl,
                     ucSignatureCertificat, ucAccordCle, ucChiffrementDonnees, ucChiffrementCle,
                     ucNonRepudiation, ucSignatureNumerique)
struct TypeUsagesCle : Ensemble<TypeUsageCle> {
    using Ensemble::Ensemble;
};
KT_INFOS_ENSEMBLE(TypeUsagesCle, TypeUsageCle)

class ICertificat : public virtual IInterface {
    KT_INTERFACE(ICertificat, "{4B874E05-3674-4486-A202-ED29CC1A5BA1}")
public:
    virtual String NomEmetteur(uint32_t ATypeChaine) = 0;
    virtual String NomSujet(uint32_t ATypeChaine) = 0;
    virtual TypeRolesCertificat Roles() = 0;
    virtual bool PossedeClePrivee() = 0;
    virtual TypeUsagesCle UsagesCle() = 0;
    // System times (milliseconds since 1601, UTC).
    virtual int64_t DebutValidite() = 0;
    virtual int64_t FinValidite() = 0;
    virtual TBytes Empreinte(plateforme::BCRYPT_ALG_HANDLE AAlgoHachage) = 0;
    virtual String NomConvivial() = 0;
    virtual std::vector<String> NomsDns() = 0;
    virtual TBytes IdentifiantCleSujet() = 0;
    virtual TBytes IdentifiantCleAutorite() = 0;
    virtual String UrlCertificatEmetteur() = 0;
    // Detached, the caller owns the context and the object has none any more.
    virtual plateforme::PCCERT_CONTEXT Contexte(bool ADetacher) = 0;
    virtual TBytes Propriete(uint32_t AIdPropriete) = 0;
    virtual void DefinirDroitsClePrivee(const String& ASddl) = 0;
    virtual TBytes Signer(const TBytes& ADonnees, plateforme::BCRYPT_ALG_HANDLE AAlgoHachage) = 0;
    virtual void SignerXml(plateforme::HCRYPTXML ASignature,
                           const plateforme::CRYPT_XML_ALGORITHM* AMethodeSignature,
                           const plateforme::CRYPT_XML_ALGORITHM* AMethodeCondensat) = 0;
    virtual void VerifierSignature(const TBytes& ADonnees, const TBytes& ASignature,
                                   plateforme::BCRYPT_ALG_HANDLE AAlgoHachage) = 0;
    virtual TBytes ChiffrerAvecClePublique(const void* ATampon, uint32_t ATaille,
                                           void* AInfosRemplissage, uint32_t AFlagsCng,
                                           uint32_t AFlagsCapi) = 0;
    virtual bool EssayerDechiffrerAvecClePrivee(const void* ATampon, uint32_t ATaille,
                                                void* AInfosRemplissage, uint32_t AFlagsNCrypt,
                                                uint32_t AFlagsCapi, TBytes& AResultat) = 0;
    virtual bool CorrespondA(const String& AEmetteur, const TBytes& ANumeroSerie) = 0;
    virtual Ref<ICertificat> Dupliquer() = 0;
    virtual bool EstValideA(int64_t AHeureSysteme) = 0;
    virtual bool VerifierValidite() = 0;
    virtual void VerifierClePrivee() = 0;
};

class IMagasinCertificats : public virtual IInterface {
    KT_INTERFACE(IMagasinCertificats, "{EFB255D9-8E5D-4655-94E5-687C46936CA1}")
public:
    virtual plateforme::HCERTSTORE Handle() = 0;
    virtual std::vector<Ref<ICertificat>> Certificats() = 0;
    virtual Ref<ICertificat> Ajouter(const Ref<ICertificat>& ACertificat, const String& ASddl) = 0;
    virtual void Supprimer(const Ref<ICertificat>& ACertificat) = 0;
    virtual Ref<ICertificat> ParEmpreinte(const TBytes& AEmpreinte) = 0;
    virtual Ref<ICertificat> ParSujet(const String& ASujet) = 0;
    virtual Ref<ICertificat> ParEmetteurEtNumeroSerie(const String& AEmetteur,
                                                      const TBytes& ANumeroSerie) = 0;
};

#include "platform/crypto/CryptoApi.h"
#include "platform/crypto/NCrypt.h"

class TCertificat : public TObjetInterfacable, public virtual ICertificat {
    KT_CLASSE(TCertificat, TObjetInterfacable)
public:
    // Takes the context over.
    explicit TCertificat(plateforme::PCCERT_CONTEXT AContexte);
    ~TCertificat() override;
    TCertificat(const TCertificat&) = delete;
    TCertificat& operator=(const TCertificat&) = delete;

    String NomEmetteur(uint32_t ATypeChaine) override;
    String NomSujet(uint32_t ATypeChaine) override;
    TypeRolesCertificat Roles() override;
    bool PossedeClePrivee() override;
    TypeUsagesCle UsagesCle() override;
    int64_t DebutValidite() override;
    int64_t FinValidite() override;
    TBytes Empreinte(plateforme::BCRYPT_ALG_HANDLE AAlgoHachage) override;
    String NomConvivial() override;
    std::vector<String> NomsDns() override;
    TBytes IdentifiantCleSujet() override;
    TBytes IdentifiantCleAutorite() override;
    String UrlCertificatEmetteur() override;
    plateforme::PCCERT_CONTEXT Contexte(bool ADetacher) override;
    TBytes Propriete(uint32_t AIdPropriete) override;
    void DefinirDroitsClePrivee(const String& ASddl) override;
    TBytes Signer(const TBytes& ADonnees, plateforme::BCRYPT_ALG_HANDLE AAlgoHachage) override;
    void SignerXml(plateforme::HCRYPTXML ASignature,
                   const plateforme::CRYPT_XML_ALGORITHM* AMethodeSignature,
                   const plateforme::CRYPT_XML_ALGORITHM* AMethodeCondensat) override;
    void VerifierSignature(const TBytes& ADonnees, const TBytes& ASignature,
                           plateforme::BCRYPT_ALG_HANDLE AAlgoHachage) override;
    TBytes ChiffrerAvecClePublique(const void* ATampon, uint32_t ATaille, void* AInfosRemplissage,
                                   uint32_t AFlagsCng, uint32_t AFlagsCapi) override;
    bool EssayerDechiffrerAvecClePrivee(const void* ATampon, uint32_t ATaille,
                                        void* AInfosRemplissage, uint32_t AFlagsNCrypt,
                                        uint32_t AFlagsCapi, TBytes& AResultat) override;
    bool CorrespondA(const String& AEmetteur, const TBytes& ANumeroSerie) override;
    Ref<ICertificat> Dupliquer() override;
    bool EstValideA(int64_t AHeureSysteme) override;
    bool VerifierValidite() override;
    void VerifierClePrivee() override;

private:
    plateforme::PCCERT_CONTEXT Ctx();
    void ImporterClePublique();
    void AcquerirClePrivee();
    plateforme::PCERT_EXTENSION Extension(const char* AOid);

    plateforme::PCCERT_CONTEXT FContexte;
    bool FClePubliqueImportee = false;
    plateforme::BCRYPT_KEY_HANDLE FClePubliqueCng = nullptr;
    bool FClePriveeAcquise = false;
    plateforme::NCRYPT_KEY_HANDLE FClePriveeNCrypt = 0;
    bool FLibererClePriveeNCrypt = false;
    bool FNomsDnsLus = false;
    std::vector<String> FNomsDns;
    bool FIdentifiantCleSujetLu = false;
    TBytes FIdentifiantCleSujet;
    bool FIdentifiantCleAutoriteLu = false;
    TBytes FIdentifiantCleAutorite;
    bool FUrlEmetteurLue = false;
    String FUrlEmetteur;
    uint32_t FSpecificationCle = 0;
    plateforme::HCRYPTPROV FContexteClePubliqueCapi = 0;
    plateforme::HCRYPTPROV FContexteClePriveeCapi = 0;
    bool FLibererContexteClePrivee = false;
    plateforme::HCRYPTKEY FClePubliqueCapi = 0;
    plateforme::HCRYPTKEY FClePriveeCapi = 0;
};

class TMagasinCertificats : public TObjetInterfacable, public virtual IMagasinCertificats {
    KT_CLASSE(TMagasinCertificats, TObjetInterfacable)
public:
    explicit TMagasinCertificats(plateforme::HCERTSTORE AHandle);
    ~TMagasinCertificats() override;
    TMagasinCertificats(const TMagasinCertificats&) = delete;
    TMagasinCertificats& operator=(const TMagasinCertificats&) = delete;

    plateforme::HCERTSTORE Handle() override { return FHandle; }
    std::vector<Ref<ICertificat>> Certificats() override;
    Ref<ICertificat> Ajouter(const Ref<ICertificat>& ACertificat, const String& ASddl) override;
    void Supprimer(const Ref<ICertificat>& ACertificat) override;
    Ref<ICertificat> ParEmpreinte(const TBytes& AEmpreinte) override;
    Ref<ICertificat> ParSujet(const String& ASujet) override;
    Ref<ICertificat> ParEmetteurEtNumeroSerie(const String& AEmetteur,
                                              const TBytes& ANumeroSerie) override;

private:
    Ref<ICertificat> ChercherParEmetteur(const TBytes& AEmetteur, const TBytes& ANumeroSerie);
    plateforme::HCERTSTORE FHandle;
};

class THlpCertificat : public TClasseNonInstanciable {
public:
    static TBytes EmpreinteDeCertificat(const Ref<ICertificat>& ACertificat,
                                        plateforme::BCRYPT_ALG_HANDLE AAlgoHachage);
    static String ObjetDeCertificat(const Ref<ICertificat>& ACertificat);
    // The local machine's "MY" certificate with that thumbprint; nil when empty or absent.
    static Ref<ICertificat> CertificatParEmpreinte(const TBytes& AEmpreinte);
};

namespace Certificat {

// "AlgorithmName" of a CNG handle, without its null.
String NomAlgorithme(plateforme::BCRYPT_HANDLE AAlgorithme);
TBytes EncoderNom(uint32_t AEncodage, const String& ATexte, uint32_t ATypeChaine);
String NomEnTexte(uint32_t AEncodage, const TBytes& ANom, uint32_t ATypeChaine);

// Over a duplicate of the context, or over the context itself (taken over).
Ref<ICertificat> CreerCertificat(plateforme::PCCERT_CONTEXT AContexte, bool ADupliquer);
// DER bytes; "Impossible de charger le certificat [0x%0:.8x] : %1:s" when they do not load.
Ref<ICertificat> ChargerCertificat(const TBytes& AEncode);
// "MY", "ROOT", "CA" of the local machine or of the current user.
Ref<IMagasinCertificats> OuvrirMagasinSysteme(const String& ANom, bool AMachineLocale);

// The largest certificate file an import reads: a chain of a few certificates and a key.
inline constexpr int64_t KTailleMaxFichierImport = 1024 * 1024;
// The bytes of a file to import; false when it is not a regular file of at most
// KTailleMaxFichierImport bytes, or cannot be read.
bool LireFichierImport(const String& AChemin, TBytes& AOctets);

} // namespace Certificat
