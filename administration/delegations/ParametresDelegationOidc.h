#pragma once
// The settings of a delegation of authentication to an OpenID Connect provider: the address of
// its discovery document, the configuration model, the direct-login choices, how a user not yet
// linked is recognised at the first connection, and what the discovery document and the key set
// said. Both documents are local files a file-update manager keeps; the console has no such
// manager, so there the settings carry only what their two forms bring.

#include "administration/delegations/GestionnaireMiseAjourFichiers.h"
#include "administration/delegations/ParametresDelegationAuthentification.h"
#include "foundation/declarations/Type_Claim.h"
#include "foundation/declarations/Type_StatutContactServeur.h"

#include <vector>

class IJwk;
class IReconnaissancePremiereConnexion;
struct TypeMotDePasseOffusque;

class IParametresDelegationAuthentificationOidc
    : public virtual IParametresDelegationAuthentification {
    KT_INTERFACE(IParametresDelegationAuthentificationOidc,
                 "{6C005EAD-928E-459C-A0AF-26AAB59995AB}")
public:
    virtual const std::vector<TypeClaim>& GetClaims() = 0;
    // The claim that identifies a user: always "sub".
    virtual String GetNomClaimIdentifiant() = 0;
    virtual String GetIssuer() = 0;
    virtual const std::vector<Ref<IJwk>>& GetJwks() = 0;
    virtual TypeStatutContactServeur GetServeurContacte() = 0;
    virtual String GetJwksUri() = 0;
    virtual String GetUrlLogout() = 0;
    virtual String GetUrlWellKnown() = 0;
    virtual void SetUrlWellKnown(const String& AUrl) = 0;
    virtual String GetUserInfoEndPoint() = 0;
    virtual uint32_t GetIDModeleConfig() = 0;
    virtual void SetIDModeleConfig(uint32_t AId) = 0;
    virtual Ref<IReconnaissancePremiereConnexion> GetReconnaissancePremiereConnexion() = 0;
    // Keeps the object itself, not a copy.
    virtual void
    SetReconnaissancePremiereConnexion(IReconnaissancePremiereConnexion* AReconnaissance) = 0;
    virtual bool GetLoginDirect() = 0;
    virtual void SetLoginDirect(bool AValeur) = 0;
    virtual bool GetDirectToutLeTemps() = 0;
    virtual void SetDirectToutLeTemps(bool AValeur) = 0;
    virtual bool GetDirectPasDeReponse() = 0;
    virtual void SetDirectPasDeReponse(bool AValeur) = 0;
};

// What a program that acts as the provider's client asks of the settings. The console only
// answers it; the answers beyond the issuer, the URLs and the source are fixed.
class IConfigurationServeurAutorisationsOIDC : public virtual IInterface {
    KT_INTERFACE(IConfigurationServeurAutorisationsOIDC, "{2EDAA129-149A-49B4-8E30-A3D9C9B7E61E}")
public:
    virtual String GetIssuer() = 0;
    virtual String GetUrlWellKnown() = 0;
    virtual bool GetParWellKnown() = 0;
    virtual String GetUrlAutorisation() = 0;
    virtual String GetUrlJeton() = 0;
    virtual TypeMotDePasseOffusque GetSecretClient() = 0;
    virtual String GetIdentifiantClient() = 0;
    virtual String GetJwksUri() = 0;
    virtual bool GetVerifierSignature() = 0;
    virtual String GetIdentifiantSource() = 0;
    virtual void SetIdentifiantClient(const String& AValeur) = 0;
    virtual void SetSecretClient(const TypeMotDePasseOffusque& AValeur) = 0;
};

class TParametresDelegationOidc : public TParametresDelegationAuthentification,
                                  public virtual IParametresDelegationAuthentificationOidc,
                                  public virtual IConfigurationServeurAutorisationsOIDC {
    KT_CLASSE(TParametresDelegationOidc, TParametresDelegationAuthentification)
public:
    // Blank settings, without collaborators.
    explicit TParametresDelegationOidc(IAccesseurEspacesModesDeLogin* AAccesseur = nullptr);
    // With their identity; subscribes to the manager, and declares both cache files to it when
    // a location provider is given too and the Id is not empty. Any collaborator may be null.
    TParametresDelegationOidc(IAccesseurEspacesModesDeLogin* AAccesseur, const TGUID& AId,
                              const String& ANom, const TGUID& AIdSourceIdentifiant,
                              IGestionnaireMiseAjourFichiers* AGestionnaire,
                              IFournisseurEmplacement* AEmplacement);
    // Leaves the manager.
    ~TParametresDelegationOidc() override;

    // The base's values, the discovery URL, the model, the three direct-login choices, then the
    // first-connection object in the all-fields format.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    // Reads everything before changing anything: a cut short stream changes nothing. The
    // first-connection object held is updated, not replaced.
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    void SerialiserDansXml(IElementXml* AElement, bool AComplet) override;
    bool DeserialiserDepuisXml(IElementXml* AElement, int32_t AVersion) override;
    // Only the configuration model is compared; raises for another protocol.
    bool EstEgal(IParametresDelegationAuthentification* AAutre) override;
    // Takes the source's first-connection object itself: both settings then share it.
    // A window that edits the copy gives it TReconnaissancePremiereConnexion::Cloner's.
    void CopierDepuis(IParametresDelegationAuthentification* ASource) override;

    const std::vector<TypeClaim>& GetClaims() override { return FClaims; }
    String GetNomClaimIdentifiant() override { return u"sub"; }
    String GetIssuer() override { return FIssuer; }
    const std::vector<Ref<IJwk>>& GetJwks() override { return FJwks; }
    TypeStatutContactServeur GetServeurContacte() override { return FServeurContacte; }
    String GetJwksUri() override { return FJwksUri; }
    String GetUrlLogout() override { return FUrlLogout; }
    String GetUrlWellKnown() override { return FURLWellKnown; }
    void SetUrlWellKnown(const String& AUrl) override;
    String GetUserInfoEndPoint() override { return FUserInfoEndPoint; }
    uint32_t GetIDModeleConfig() override { return FIDModeleConfig; }
    void SetIDModeleConfig(uint32_t AId) override { FIDModeleConfig = AId; }
    Ref<IReconnaissancePremiereConnexion> GetReconnaissancePremiereConnexion() override;
    void
    SetReconnaissancePremiereConnexion(IReconnaissancePremiereConnexion* AReconnaissance) override;
    bool GetLoginDirect() override { return FLoginDirect; }
    void SetLoginDirect(bool AValeur) override { FLoginDirect = AValeur; }
    bool GetDirectToutLeTemps() override { return FDirectToutLeTemps; }
    void SetDirectToutLeTemps(bool AValeur) override { FDirectToutLeTemps = AValeur; }
    bool GetDirectPasDeReponse() override { return FDirectPasDeReponse; }
    void SetDirectPasDeReponse(bool AValeur) override { FDirectPasDeReponse = AValeur; }

    bool GetParWellKnown() override { return true; }
    String GetUrlAutorisation() override { return String(); }
    String GetUrlJeton() override { return String(); }
    TypeMotDePasseOffusque GetSecretClient() override;
    String GetIdentifiantClient() override { return String(); }
    bool GetVerifierSignature() override { return true; }
    String GetIdentifiantSource() override;
    void SetIdentifiantClient(const String&) override {}
    void SetSecretClient(const TypeMotDePasseOffusque&) override {}

    const String& FichierWellKnown() const { return FFichierWellKnown; }
    const String& FichierJwks() const { return FFichierJwks; }
    const TGUID& IdFichierJwks() const { return FIdFichierJwks; }

    // The manager's notice that the file of AIdFichier was downloaded; false when it is
    // neither of this object's files.
    bool SurFichierMisAJour(const TGUID& AIdFichier, bool AModifie);

protected:
    void DeclarerInstanciateurs(IInterfaceExtensible* AMetaInfo) override;

private:
    void DeclarerFichiers();
    void InterpreterWellKnown();
    void InterpreterJwks();

    String FIssuer;
    String FJwksUri;
    String FUrlLogout;
    String FFichierWellKnown;
    String FURLWellKnown;
    String FFichierJwks;
    String FUserInfoEndPoint;
    Ref<IGestionnaireMiseAjourFichiers> FGestionnaireFichiers;
    TypeStatutContactServeur FServeurContacte = scs_Inconnu;
    std::vector<TypeClaim> FClaims;
    std::vector<Ref<IJwk>> FJwks;
    Ref<INotifMiseAJourFichier> FAbonne;
    Ref<IFournisseurEmplacement> FFournisseurEmplacement;
    TGUID FIdFichierJwks{};
    uint32_t FIDModeleConfig = 0;
    Ref<IReconnaissancePremiereConnexion> FReconnaissancePremiereConnexion;
    bool FLoginDirect = false;
    bool FDirectToutLeTemps = false;
    bool FDirectPasDeReponse = false;
};

// Creates OpenID Connect settings, blank or with their identity and the module's collaborators
// (none in the console).
class TInstanciateurParametresDelegationOidc
    : public TCustomInstanciateur,
      public virtual IInstanciateurParametresDelegationAuthentification {
    KT_CLASSE(TInstanciateurParametresDelegationOidc, TCustomInstanciateur)
public:
    explicit TInstanciateurParametresDelegationOidc(
        IAccesseurEspacesModesDeLogin* AAccesseur = nullptr);
    ~TInstanciateurParametresDelegationOidc() override;

    TObject* Instancier() override;
    // The name is kept as given, even empty.
    Ref<IParametresDelegationAuthentification>
    Instancier(const TGUID& AId, const String& ANom, const TGUID& AIdSourceIdentifiant) override;

private:
    Ref<IAccesseurEspacesModesDeLogin> FAccesseur;
};
