#pragma once
// The settings of a delegation of authentication to a SAML 2.0 identity provider: where its
// metadata is published, the claim naming a user, the direct-login choices, and what the
// metadata said. The console has no file-update manager, so the only metadata-derived value
// it carries is the login URL received in the typed stream.

#include "administration/delegations/ParametresDelegationAvecMetadata.h"
#include "foundation/declarations/Type_Claim.h"

#include <vector>

class ICertificat;

class IParametresDelegationAuthentificationSaml
    : public virtual IParametresDelegationAuthentification {
    KT_INTERFACE(IParametresDelegationAuthentificationSaml,
                 "{E41191BE-AC9F-4FDC-92BB-326E464729C6}")
public:
    virtual const std::vector<Ref<ICertificat>>& GetCertificatsSignature() = 0;
    virtual TypeStatutContactServeur GetServeurContacte() = 0;
    virtual String GetUrlLogin() = 0;
    virtual const std::vector<TypeClaim>& GetClaims() = 0;
    virtual bool GetLoginDirect() = 0;
    virtual void SetLoginDirect(bool AValeur) = 0;
    virtual bool GetDirectToutLeTemps() = 0;
    virtual void SetDirectToutLeTemps(bool AValeur) = 0;
    virtual bool GetDirectPasDeReponse() = 0;
    virtual void SetDirectPasDeReponse(bool AValeur) = 0;
    virtual String GetIdentifiantUnique() = 0;
    virtual void SetIdentifiantUnique(const String& AValeur) = 0;
    virtual String GetUrlMetadataServeur() = 0;
    virtual void SetUrlMetadataServeur(const String& AUrl) = 0;
};

class TParametresDelegationSaml : public TParametresDelegationAvecMetadata,
                                  public virtual IAlimentationMetadata,
                                  public virtual IParametresDelegationAuthentificationSaml {
    KT_CLASSE(TParametresDelegationSaml, TParametresDelegationAvecMetadata)
public:
    // Blank settings; every collaborator may be null.
    explicit TParametresDelegationSaml(IAccesseurEspacesModesDeLogin* AAccesseur = nullptr,
                                       IFournisseurUrlSecondaires* AUrlSecondaires = nullptr);
    // With their identity; subscribes to the manager and declares the metadata file to it
    // when a location provider is given too.
    TParametresDelegationSaml(IAccesseurEspacesModesDeLogin* AAccesseur, const TGUID& AId,
                              const String& ANom, const TGUID& AIdSourceIdentifiant,
                              IGestionnaireMiseAjourFichiers* AGestionnaire,
                              IFournisseurEmplacement* AEmplacement,
                              IFournisseurUrlSecondaires* AUrlSecondaires);
    ~TParametresDelegationSaml() override;

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    // Reads everything before changing anything: a cut short stream changes nothing.
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    bool GetAccesInvite() override { return FAccesInvite; }
    void SetAccesInvite(bool AAccesInvite) override { FAccesInvite = AAccesInvite; }
    void SerialiserDansXml(IElementXml* AElement, bool AComplet) override;
    bool DeserialiserDepuisXml(IElementXml* AElement, int32_t AVersion) override;
    void CopierDepuis(IParametresDelegationAuthentification* ASource) override;

    void AlimenterMetadata(const Ref<IElementXml>& AParent,
                           const Ref<ICertificat>& ACertificat) override;

    const std::vector<Ref<ICertificat>>& GetCertificatsSignature() override {
        return FCertificatsSignature;
    }
    TypeStatutContactServeur GetServeurContacte() override { return FServeurContacte; }
    String GetUrlLogin() override { return FUrlLogin; }
    const std::vector<TypeClaim>& GetClaims() override { return FClaims; }
    bool GetLoginDirect() override { return FLoginDirect; }
    void SetLoginDirect(bool AValeur) override { FLoginDirect = AValeur; }
    bool GetDirectToutLeTemps() override { return FDirectToutLeTemps; }
    void SetDirectToutLeTemps(bool AValeur) override { FDirectToutLeTemps = AValeur; }
    bool GetDirectPasDeReponse() override { return FDirectPasDeReponse; }
    void SetDirectPasDeReponse(bool AValeur) override { FDirectPasDeReponse = AValeur; }
    String GetIdentifiantUnique() override { return FIdentifiantUnique; }
    void SetIdentifiantUnique(const String& AValeur) override { FIdentifiantUnique = AValeur; }
    String GetUrlMetadataServeur() override { return FURLMetadataServeur; }
    void SetUrlMetadataServeur(const String& AUrl) override;

protected:
    void DeclarerInstanciateurs(IInterfaceExtensible* AMetaInfo) override;
    void Interpreter() override;

private:
    String FUrlLogin;
    String FIdentifiantUnique;
    String FURLMetadataServeur;
    std::vector<TypeClaim> FClaims;
    bool FLoginDirect = false;
    bool FDirectToutLeTemps = false;
    bool FDirectPasDeReponse = false;
    bool FAccesInvite = false;
};

// Creates SAML settings, blank or with their identity.
class TInstanciateurParametresDelegationSaml
    : public TCustomInstanciateur,
      public virtual IInstanciateurParametresDelegationAuthentification {
    KT_CLASSE(TInstanciateurParametresDelegationSaml, TCustomInstanciateur)
public:
    explicit TInstanciateurParametresDelegationSaml(
        IAccesseurEspacesModesDeLogin* AAccesseur = nullptr);
    ~TInstanciateurParametresDelegationSaml() override;

    TObject* Instancier() override;
    // The name is kept as given, even empty.
    Ref<IParametresDelegationAuthentification>
    Instancier(const TGUID& AId, const String& ANom, const TGUID& AIdSourceIdentifiant) override;

protected:
    // None for SAML.
    virtual Ref<IFournisseurUrlSecondaires> FournisseurUrlSecondaires() { return nullptr; }

private:
    Ref<IAccesseurEspacesModesDeLogin> FAccesseur;
};
