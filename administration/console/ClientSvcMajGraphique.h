#pragma once
// Stand-ins of the console's clients of the update service (remote mode only), until the
// update subsystem comes: the low-level client keeps what it is created with, the secondary
// client over it answers both update-client interfaces, records its start and stop and the
// newest server version it is told of, proposes nothing, is never ready to serve and keeps
// the settings it is given.

#include "administration/maj/IntfClientSvcMaj.h"
#include "administration/servers/I_ClientSvcMajSecondaire.h"
#include "foundation/objects/ObjetInterfacable.h"

class IAttente;
class IInformationApplication;
class IPersistanceParametresApplicatif;
class ISessionsClientsHttp;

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
    // No journal.
    Ref<IDocumentXml> GetDocumentJournal(TypeCategoriesJournal, int32_t) override;
    Ref<IDocumentXml> GetDocumentExtraction(const TypeDescripteurArticle&) override;
    bool EstPretAServir() override { return false; }
    bool ServiceTelechargementAccessible() override { return false; }
    TypeParamClientSvcMaj GetParam() override { return FParam; }
    void SetParam(const TypeParamClientSvcMaj& AParam) override { FParam = AParam; }
    Ref<IInformationApplication> GetInformationApplication() override { return nullptr; }
    TypeVersion GetDerniereVersion() override { return {}; }
    void SetDerniereVersion(const TypeVersion&) override {}
    void AttendrePretAServir() override {}
    bool RechercherMaj() override { return false; }
    bool MajProgrammee(TypeProduitKorvaTessaline&, TypeGenreApplicationKorva&, TypeVersion&,
                       int32_t&, TypeNatureDelaiAvantMaj&) override {
        return false;
    }
    void Abonner(IAbonneClientSvcMaj*) override {}
    void Desabonner(IAbonneClientSvcMaj*) override {}
    Ref<IClientBasNiveauSvcMaj> GetClientBasNiveau() override { return nullptr; }

    TypeVersion GetVersionServeurLaPlusRecente() override { return FVersionServeur; }
    void SetVersionServeurLaPlusRecente(const TypeVersion& AVersion) override;
    void ProposerMiseAJour(const TypeVersion&, bool, bool) override {}

    bool Demarre() const { return FDemarre; }
    TClientBasNiveauSvcMajGraphique* ClientBasNiveau() const { return FClientBasNiveau.Get(); }

private:
    Ref<TClientBasNiveauSvcMajGraphique> FClientBasNiveau;
    TypeVersion FVersionServeur;
    TypeParamClientSvcMaj FParam;
    bool FDemarre = false;
};
