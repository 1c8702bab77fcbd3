#pragma once
// The settings of a delegation of authentication to a WS-Federation security token service:
// the record the dialogs edit, with what the provider's metadata said (signing certificates,
// contact state) and the writing of the delegation's own descriptor. The metadata file is
// followed through a file-update manager as for SAML; the console has none.

#include "administration/delegations/ParametresDelegationAvecMetadata.h"
#include "administration/delegations/Type_ParamAuthWsFed.h"

#include <vector>

class ICertificat;

class IParametresDelegationAuthentificationWsFed
    : public virtual IParametresDelegationAuthentification {
    KT_INTERFACE(IParametresDelegationAuthentificationWsFed,
                 "{67A64576-E12E-4A8C-80A4-8CEE5082A9E3}")
public:
    virtual TypeParamAuthWsFed GetParamAuthWsFed() = 0;
    // Follows a changed metadata URL through the manager, then takes the whole record.
    virtual void SetParamAuthWsFed(const TypeParamAuthWsFed& AParamAuthWsFed) = 0;
    virtual const std::vector<Ref<ICertificat>>& GetCertificatsSignature() = 0;
    virtual TypeStatutContactServeur GetServeurContacte() = 0;
    // The claim URI of the user's unique identifier.
    virtual String GetIdentifiantUnique() = 0;
    virtual void SetIdentifiantUnique(const String& AValeur) = 0;
    // Holds its slot and does nothing.
    virtual void Reserve() = 0;
};

class TParametresDelegationWsFed : public TParametresDelegationAvecMetadata,
                                   public virtual IAlimentationMetadata,
                                   public virtual IParametresDelegationAuthentificationWsFed {
    KT_CLASSE(TParametresDelegationWsFed, TParametresDelegationAvecMetadata)
public:
    // Blank settings; every collaborator may be null.
    explicit TParametresDelegationWsFed(IAccesseurEspacesModesDeLogin* AAccesseur = nullptr,
                                        IFournisseurUrlSecondaires* AUrlSecondaires = nullptr);
    // With their identity; subscribes to the manager and declares the metadata file to it
    // when a location provider is given too.
    TParametresDelegationWsFed(IAccesseurEspacesModesDeLogin* AAccesseur, const TGUID& AId,
                               const String& ANom, const TGUID& AIdSourceIdentifiant,
                               IGestionnaireMiseAjourFichiers* AGestionnaire,
                               IFournisseurEmplacement* AEmplacement,
                               IFournisseurUrlSecondaires* AUrlSecondaires);
    ~TParametresDelegationWsFed() override;

    // The base's fields, then the record (without what the metadata said) as an XML text.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    // Reads everything before changing anything: a cut short stream changes nothing.
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    bool GetAccesInvite() override { return FParamAuthWsFed.AccesInviteSansWsFed; }
    void SetAccesInvite(bool AAccesInvite) override {
        FParamAuthWsFed.AccesInviteSansWsFed = AAccesInvite;
    }
    bool EstLoginDirect() override;
    // Raises "Protocole incorrect :..." for settings of another protocol.
    bool EstEgal(IParametresDelegationAuthentification* AAutre) override;
    bool EstMemeServeur(IParametresDelegationAuthentification* AAutre) override;
    void SerialiserDansXml(IElementXml* AElement, bool AComplet) override;
    // Raises, changing nothing, for an attribute Type that is not one of the attributes.
    bool DeserialiserDepuisXml(IElementXml* AElement, int32_t AVersion) override;
    void CopierDepuis(IParametresDelegationAuthentification* ASource) override;
    // Also withdraws the Id from the manager and deletes the cached metadata file.
    void Supprimer() override;

    void AlimenterMetadata(const Ref<IElementXml>& AParent,
                           const Ref<ICertificat>& ACertificat) override;

    TypeParamAuthWsFed GetParamAuthWsFed() override { return FParamAuthWsFed; }
    void SetParamAuthWsFed(const TypeParamAuthWsFed& AParamAuthWsFed) override;
    const std::vector<Ref<ICertificat>>& GetCertificatsSignature() override {
        return FCertificatsSignature;
    }
    TypeStatutContactServeur GetServeurContacte() override { return FServeurContacte; }
    String GetIdentifiantUnique() override;
    void SetIdentifiantUnique(const String& AValeur) override;
    void Reserve() override {}

protected:
    void DeclarerInstanciateurs(IInterfaceExtensible* AMetaInfo) override;
    void Interpreter() override;

private:
    TypeParamAuthWsFed FParamAuthWsFed;
};

// Creates WS-Federation settings, blank or with their identity; an empty name becomes
// "ADFS".
class TInstanciateurParametresDelegationWsFed
    : public TCustomInstanciateur,
      public virtual IInstanciateurParametresDelegationAuthentification {
    KT_CLASSE(TInstanciateurParametresDelegationWsFed, TCustomInstanciateur)
public:
    explicit TInstanciateurParametresDelegationWsFed(
        IAccesseurEspacesModesDeLogin* AAccesseur = nullptr);
    ~TInstanciateurParametresDelegationWsFed() override;

    TObject* Instancier() override;
    Ref<IParametresDelegationAuthentification>
    Instancier(const TGUID& AId, const String& ANom, const TGUID& AIdSourceIdentifiant) override;

private:
    Ref<IAccesseurEspacesModesDeLogin> FAccesseur;
};
