#pragma once
// The settings of a delegation of authentication to EduConnect: a CAS delegation whose CAS
// server is the maker's hub of one deployment environment, held as inner CAS settings made by
// the delegation factory (absent where no CAS factory is registered, as in the console), plus
// the school's pilot flag and the service URLs declared to EduConnect.

#include "administration/delegations/ParametresDelegationAuthentification.h"
#include "foundation/declarations/I_InformationApplication.h"

#include <vector>

class IParametresDelegationAuthentificationCAS;

class IParametresDelegationAuthentificationEduConnect
    : public virtual IParametresDelegationAuthentification {
    KT_INTERFACE(IParametresDelegationAuthentificationEduConnect,
                 "{D229A0DA-B3E9-442A-A519-562734D9A81A}")
public:
    // Null when no CAS factory was registered.
    virtual Ref<IParametresDelegationAuthentificationCAS> GetParametresCas() = 0;
    virtual const std::vector<String>& GetUrlsDeServicesDeclarees() = 0;
    // Kept for its slot: answers false.
    virtual bool Reserve() = 0;
    virtual bool GetEstPilote() = 0;
    virtual void SetEstPilote(bool AEstPilote) = 0;
    // At the end, duplicates kept.
    virtual void AjouterUrlDeServiceDeclaree(const String& AUrl) = 0;
    virtual void SetUrlsDeServicesDeclarees(const std::vector<String>& AUrls) = 0;
};

class TParametresDelegationEduConnect
    : public TParametresDelegationAuthentification,
      public virtual IParametresDelegationAuthentificationEduConnect {
    KT_CLASSE(TParametresDelegationEduConnect, TParametresDelegationAuthentification)
public:
    // The inner CAS settings are asked of the delegation factory with the same identity,
    // then pointed at the hub.
    explicit TParametresDelegationEduConnect(
        IAccesseurEspacesModesDeLogin* AAccesseur = nullptr,
        TypeEnvironnementDeploiement AEnvironnement = ED_Production, const TGUID& AId = {},
        const String& ANom = String(), const TGUID& AIdSourceIdentifiant = {});
    ~TParametresDelegationEduConnect() override;

    // The base's fields, then the environment.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    // The base's fields and the environment; then the inner settings follow the source
    // identifier and the environment's hub.
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    // The base's element, then "Pilote" when set and one "UrlServiceDeclaree" per URL,
    // whatever the full flag. The environment is not written.
    void SerialiserDansXml(IElementXml* AElement, bool AComplet) override;
    bool DeserialiserDepuisXml(IElementXml* AElement, int32_t AVersion) override;
    // The base's, then the inner settings get the same source identifier.
    void Initialiser(const TGUID& AId, const String& ANom,
                     const TGUID& AIdSourceIdentifiant) override;

    Ref<IParametresDelegationAuthentificationCAS> GetParametresCas() override;
    const std::vector<String>& GetUrlsDeServicesDeclarees() override { return FUrls; }
    bool Reserve() override { return false; }
    bool GetEstPilote() override { return FEstPilote; }
    void SetEstPilote(bool AEstPilote) override { FEstPilote = AEstPilote; }
    void AjouterUrlDeServiceDeclaree(const String& AUrl) override { FUrls.push_back(AUrl); }
    void SetUrlsDeServicesDeclarees(const std::vector<String>& AUrls) override { FUrls = AUrls; }

    TypeEnvironnementDeploiement GetEnvironnement() const { return FEnvironnement; }

    // The hub's CAS address of an environment (https, path "/EduConnect/cas").
    static String UrlHub(TypeEnvironnementDeploiement AEnvironnement);

protected:
    void DeclarerInstanciateurs(IInterfaceExtensible* AMetaInfo) override;

private:
    // The test hub when the common-products option says so, else the environment's; the
    // inner settings log in directly there.
    void AppliquerHub();

    TypeEnvironnementDeploiement FEnvironnement;
    Ref<IParametresDelegationAuthentificationCAS> FParametresCas;
    bool FEstPilote = false;
    std::vector<String> FUrls;
};

// Creates EduConnect settings of its environment (ED_Production when registered by the
// class); the name is kept as given.
class TInstanciateurParametresDelegationEduConnect
    : public TCustomInstanciateur,
      public virtual IInstanciateurParametresDelegationAuthentification {
    KT_CLASSE(TInstanciateurParametresDelegationEduConnect, TCustomInstanciateur)
public:
    explicit TInstanciateurParametresDelegationEduConnect(
        IAccesseurEspacesModesDeLogin* AAccesseur = nullptr,
        TypeEnvironnementDeploiement AEnvironnement = ED_Production);
    ~TInstanciateurParametresDelegationEduConnect() override;

    // Blank settings of ED_Production.
    TObject* Instancier() override;
    Ref<IParametresDelegationAuthentification>
    Instancier(const TGUID& AId, const String& ANom, const TGUID& AIdSourceIdentifiant) override;

private:
    Ref<IAccesseurEspacesModesDeLogin> FAccesseur;
    TypeEnvironnementDeploiement FEnvironnement;
};
