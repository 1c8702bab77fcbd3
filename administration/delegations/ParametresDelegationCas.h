#pragma once
// The settings of a delegation of authentication to a CAS server: the record the CAS dialogs
// edit, which builds every CAS address, and how a user not yet linked is recognised at the
// first connection.

#include "administration/delegations/ParametresDelegationAuthentification.h"
#include "administration/delegations/Type_ParamAuthCas.h"

class IReconnaissancePremiereConnexion;

// What the CAS servers put in front of the names of the attributes they release.
inline constexpr const Char* kNamespaceAttributsCas = u"http://www.ja-sig.org/products/cas/";

class IParametresDelegationAuthentificationCAS
    : public virtual IParametresDelegationAuthentification {
    KT_INTERFACE(IParametresDelegationAuthentificationCAS, "{4A32DC48-2D4B-4CAC-8C3D-81F7FF60BBDD}")
public:
    // Empty unless the login is taken from a CAS attribute.
    virtual String GetUrnAttributLogin() = 0;
    virtual TypeParamAuthCas GetParamAuthCas() = 0;
    virtual void SetParamAuthCas(const TypeParamAuthCas& AParamAuthCas) = 0;
    // The CAS attribute of that user attribute, by the first-connection object's names.
    virtual String GetUrnAttribut(TypeAttributUtilisateur AAttribut) = 0;
    virtual Ref<IReconnaissancePremiereConnexion> GetReconnaissancePremiereConnexion() = 0;
    virtual void
    SetReconnaissancePremiereConnexion(IReconnaissancePremiereConnexion* AReconnaissance) = 0;
};

class TParametresDelegationCas : public TParametresDelegationAuthentification,
                                 public virtual IParametresDelegationAuthentificationCAS {
    KT_CLASSE(TParametresDelegationCas, TParametresDelegationAuthentification)
public:
    // New settings: the record's initial values and a new first-connection object.
    explicit TParametresDelegationCas(IAccesseurEspacesModesDeLogin* AAccesseur = nullptr);
    ~TParametresDelegationCas() override;

    // The base's fields, the record as an XML text, then the first-connection object's
    // fields.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    // Reads everything before changing anything: a cut short stream changes nothing. The
    // first-connection object held is updated, not replaced.
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    bool GetAccesInvite() override { return FParamAuthCas.AccesInviteSansCAS; }
    void SetAccesInvite(bool AAccesInvite) override {
        FParamAuthCas.AccesInviteSansCAS = AAccesInvite;
    }
    bool EstLoginDirect() override { return FParamAuthCas.LoginDirect; }
    // Raises "Protocole incorrect :..." for settings of another protocol.
    bool EstEgal(IParametresDelegationAuthentification* AAutre) override;
    bool EstMemeServeur(IParametresDelegationAuthentification* AAutre) override;
    void SerialiserDansXml(IElementXml* AElement, bool AComplet) override;
    bool DeserialiserDepuisXml(IElementXml* AElement, int32_t AVersion) override;
    // Takes the source's first-connection object itself: both settings then share it.
    // A window that edits the copy gives it TReconnaissancePremiereConnexion::Cloner's.
    void CopierDepuis(IParametresDelegationAuthentification* ASource) override;

    String GetUrnAttributLogin() override;
    TypeParamAuthCas GetParamAuthCas() override { return FParamAuthCas; }
    void SetParamAuthCas(const TypeParamAuthCas& AParamAuthCas) override {
        FParamAuthCas = AParamAuthCas;
    }
    String GetUrnAttribut(TypeAttributUtilisateur AAttribut) override;
    Ref<IReconnaissancePremiereConnexion> GetReconnaissancePremiereConnexion() override;
    void
    SetReconnaissancePremiereConnexion(IReconnaissancePremiereConnexion* AReconnaissance) override;

protected:
    void DeclarerInstanciateurs(IInterfaceExtensible* AMetaInfo) override;

private:
    TypeParamAuthCas FParamAuthCas;
    Ref<IReconnaissancePremiereConnexion> FReconnaissancePremiereConnexion;
};

// Creates CAS settings, blank or with their identity; an empty name becomes "CAS".
class TInstanciateurParametresDelegationCas
    : public TCustomInstanciateur,
      public virtual IInstanciateurParametresDelegationAuthentification {
    KT_CLASSE(TInstanciateurParametresDelegationCas, TCustomInstanciateur)
public:
    explicit TInstanciateurParametresDelegationCas(
        IAccesseurEspacesModesDeLogin* AAccesseur = nullptr);
    ~TInstanciateurParametresDelegationCas() override;

    TObject* Instancier() override;
    Ref<IParametresDelegationAuthentification>
    Instancier(const TGUID& AId, const String& ANom, const TGUID& AIdSourceIdentifiant) override;

private:
    Ref<IAccesseurEspacesModesDeLogin> FAccesseur;
};
