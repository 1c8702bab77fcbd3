#pragma once
// Stand-ins of the console's clients of the update service (remote mode only), until the
// update subsystem comes: the low-level client keeps what it is created with, the secondary
// client over it answers both update-client interfaces, records its start and stop and the
// newest server version it is told of, and proposes nothing.

#include "administration/servers/I_ClientSvcMajSecondaire.h"
#include "foundation/objects/ObjetInterfacable.h"

class IAttente;
class IInformationApplication;
class IPersistanceParametresApplicatif;
class ISessionsClientsHttp;

class IClientSvcMaj : public virtual IInterface {
    KT_INTERFACE(IClientSvcMaj, "{58DA1C67-183D-4814-A268-A8C518F3A919}")
public:
    // Connects to the update service and adds the idle-time reconnection.
    virtual void Demarrer() = 0;
    // Disconnects and removes the reconnection.
    virtual void Arreter() = 0;
};

// The low-level client's built-in settings, passed through unchanged.
struct TypeParametresIntegresClientSvcMaj {
    String NomService;
};

class TClientBasNiveauSvcMajGraphique : public TObjetInterfacable {
    KT_CLASSE(TClientBasNiveauSvcMajGraphique, TObjetInterfacable)
public:
    TClientBasNiveauSvcMajGraphique(IInformationApplication* AInformationApplication,
                                    IAttente* AAttente, IPersistanceParametresApplicatif* AConfig,
                                    ISessionsClientsHttp* ASessions,
                                    const TypeParametresIntegresClientSvcMaj& AParametres);
    ~TClientBasNiveauSvcMajGraphique() override;

    IPersistanceParametresApplicatif* Config() const { return FConfig.Get(); }

private:
    Ref<IInformationApplication> FInformationApplication;
    Ref<IAttente> FAttente;
    Ref<IPersistanceParametresApplicatif> FConfig;
    Ref<ISessionsClientsHttp> FSessions;
    TypeParametresIntegresClientSvcMaj FParametres;
};

class TClientSvcMajGraphiqueSecondaire : public TObjetInterfacable,
                                         public virtual IClientSvcMaj,
                                         public virtual IClientSvcMajSecondaire {
    KT_CLASSE(TClientSvcMajGraphiqueSecondaire, TObjetInterfacable)
public:
    explicit TClientSvcMajGraphiqueSecondaire(TClientBasNiveauSvcMajGraphique* AClientBasNiveau);
    ~TClientSvcMajGraphiqueSecondaire() override;

    void Demarrer() override { FDemarre = true; }
    void Arreter() override { FDemarre = false; }

    TypeVersion GetVersionServeurLaPlusRecente() override { return FVersionServeur; }
    void SetVersionServeurLaPlusRecente(const TypeVersion& AVersion) override;
    void ProposerMiseAJour(const TypeVersion&, bool, bool) override {}

    bool Demarre() const { return FDemarre; }
    TClientBasNiveauSvcMajGraphique* ClientBasNiveau() const { return FClientBasNiveau.Get(); }

private:
    Ref<TClientBasNiveauSvcMajGraphique> FClientBasNiveau;
    TypeVersion FVersionServeur;
    bool FDemarre = false;
};
