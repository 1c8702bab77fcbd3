#pragma once
// The information providers of the CAS, WS-Federation, SAML and OpenID Connect delegations,
// and the base of every protocol's provider factory. A provider reads its settings from the
// server's delegation service the first time it is asked and keeps them once read; what an
// editing window gives it with SetParametres stands until then. A server that is not
// connected answers nothing and is asked again next time.

#include "administration/delegations/ImplFournisseurInformationsDelegation.h"
#include "administration/delegations/Type_ParametresDelegations.h"

class TComponent;

class TFournisseurInformationsCas : public TFournisseurInformationsDelegation,
                                    public virtual IFournisseurInformationCas {
    KT_CLASSE(TFournisseurInformationsCas, TFournisseurInformationsDelegation)
public:
    TFournisseurInformationsCas(const TypeParametresASDelegation& AParametres,
                                IDelegationAuthentificationAS* ADelegationAS,
                                IFournisseurFrameConfigurationDelegation* AFournisseurFrame,
                                TEntiteAdministrable* AEntite);

    // A failure of the service reaches the caller.
    TypeParametresCas GetParametres() override;
    // Does not touch the loaded flag.
    void SetParametres(const TypeParametresCas& AParametres) override { FParametres = AParametres; }
    // The server's address must be https and the certificate must carry a TLS exchange for
    // its host.
    void VerifierCertificat(const Ref<ICertificat>& ACertificat) override;
    // Empty here: no template.
    TypeInfosModelesConfiguration GetInfosModelesConfiguration() override;
    // No identification dialog in this console: none.
    TForm* GetFicheConfigClient(TComponent* AOwner) override;

    bool ParametresCharges() const { return FParametresCharges; }

protected:
    // The service address that the server answered; the HTTP server's provider shows its
    // public address instead.
    virtual String CalculerUrlDeService(const String& AUrlRenvoyee) { return AUrlRenvoyee; }

private:
    TypeParametresCas FParametres;
    bool FParametresCharges = false;
};

class TFournisseurInformationsWsFed : public TFournisseurInformationsDelegation,
                                      public virtual IFournisseurInformationWsFed {
    KT_CLASSE(TFournisseurInformationsWsFed, TFournisseurInformationsDelegation)
public:
    TFournisseurInformationsWsFed(const TypeParametresASDelegation& AParametres,
                                  IDelegationAuthentificationAS* ADelegationAS,
                                  IFournisseurFrameConfigurationDelegation* AFournisseurFrame,
                                  TEntiteAdministrable* AEntite);

    TypeParametresWsFed GetParametres() override;
    void SetParametres(const TypeParametresWsFed& AParametres) override {
        FParametres = AParametres;
    }
    void VerifierCertificat(const Ref<ICertificat>& ACertificat) override;
    // The service-provider metadata that the server publishes; empty on a failure.
    String GetFederationMetadata() override;
    bool GetIndicateurComplementaire() override { return false; }
    void VerifierUrlMetadata(const TGUID& AIdAppel, const String& AUrl) override;

    bool ParametresCharges() const { return FParametresCharges; }

protected:
    virtual String CalculerUrlDeService(const String& AUrlRenvoyee) { return AUrlRenvoyee; }

private:
    TypeParametresWsFed FParametres;
    bool FParametresCharges = false;
};

class TFournisseurInformationsSaml : public TFournisseurInformationsDelegation,
                                     public virtual IFournisseurInformationSaml {
    KT_CLASSE(TFournisseurInformationsSaml, TFournisseurInformationsDelegation)
public:
    TFournisseurInformationsSaml(const TypeParametresASDelegation& AParametres,
                                 IDelegationAuthentificationAS* ADelegationAS,
                                 IFournisseurFrameConfigurationDelegation* AFournisseurFrame,
                                 TEntiteAdministrable* AEntite);

    // A delegation the server does not know yet gets the service address computed from
    // nothing (the HTTP server's public address) in the copy it answers.
    TypeParametresSaml GetParametres() override;
    void SetParametres(const TypeParametresSaml& AParametres) override {
        FParametres = AParametres;
    }
    void VerifierCertificat(const Ref<ICertificat>& ACertificat) override;
    String GetTexteComplementaire() override { return {}; }
    String GetFederationMetadata() override;
    bool GetIndicateurComplementaire() override { return false; }
    void VerifierUrlMetadata(const TGUID& AIdAppel, const String& AUrl) override;

    bool ParametresCharges() const { return FParametresCharges; }

protected:
    virtual String CalculerUrlDeService(const String& AUrlRenvoyee) { return AUrlRenvoyee; }

private:
    TypeParametresSaml FParametres;
    bool FParametresCharges = false;
};

class TFournisseurInformationsOidc : public TFournisseurInformationsDelegation,
                                     public virtual IFournisseurInformationOidc {
    KT_CLASSE(TFournisseurInformationsOidc, TFournisseurInformationsDelegation)
public:
    TFournisseurInformationsOidc(const TypeParametresASDelegation& AParametres,
                                 IDelegationAuthentificationAS* ADelegationAS,
                                 IFournisseurFrameConfigurationDelegation* AFournisseurFrame,
                                 TEntiteAdministrable* AEntite);

    TypeParametresOidc GetParametres() override;
    void SetParametres(const TypeParametresOidc& AParametres) override {
        FParametres = AParametres;
    }
    // Empty here.
    TypeInfosModelesConfiguration GetInfosModelesConfiguration() override;
    TypeParametresOidc GetModeleConfigurationOidc(uint32_t ANumeroModele) override;
    void MettreAJourModelesConfiguration(bool AAvecProgression) override;

    bool ParametresCharges() const { return FParametresCharges; }

private:
    TypeParametresOidc FParametres;
    bool FParametresCharges = false;
};

// The base of a protocol's provider factory: the entity and the protocol's window factory,
// given to every provider it makes.
class TCustomInstanciateurFournisseurInformationsProtocole
    : public TObjetInterfacable,
      public virtual IInstanciateurFournisseurInformationDelegation {
    KT_CLASSE(TCustomInstanciateurFournisseurInformationsProtocole, TObjetInterfacable)
public:
    TCustomInstanciateurFournisseurInformationsProtocole(
        TEntiteAdministrable* AEntite, TypeDelegationAuthentification AProtocole,
        IFournisseurFrameConfigurationDelegation* AFournisseurFrame);
    ~TCustomInstanciateurFournisseurInformationsProtocole() override;

    Ref<IFournisseurInformationDelegation>
    CreerFournisseur(IDelegationAuthentificationAS* ADelegationAS,
                     const TypeParametresASDelegation& AParametres) override = 0;
    Ref<IFournisseurInformationDelegation>
    CreerFournisseurVierge(IDelegationAuthentificationAS* ADelegationAS) override;

    TEntiteAdministrable* Entite() const { return FEntite; }
    TypeDelegationAuthentification Protocole() const { return FProtocole; }
    IFournisseurFrameConfigurationDelegation* FournisseurFrame() const {
        return FFournisseurFrame.Get();
    }

private:
    TEntiteAdministrable* FEntite;
    TypeDelegationAuthentification FProtocole;
    Ref<IFournisseurFrameConfigurationDelegation> FFournisseurFrame;
};
