#pragma once
// The factories of the delegation editing windows of an HTTP server, one per protocol, with
// what each window is given; the base makes no window. The OpenID Connect ones are
// ImplFournisseurFrameConfigOidc and ImplFournisseurFrameConfigOidcVar, the HTTP server's
// WS-Federation one FournisseurFrameParametresDelegationWsFedVelHttp.

#include "administration/delegations/FrameASParametresDelegation.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

#include <memory>

class IFournisseurInformationDelegation;
class IInformationApplication;
class IMonsieurFiche;
class TEntiteAdministrable;
class TKtSkinForm;

// The factory of one protocol's editing window: the window for a delegation's information
// provider, a skinned form that answers IFrameASParametresDelegation, owned by the caller who
// frees it after Executer; null while the protocol's window does not exist.
class IFournisseurFrameConfigurationDelegation : public virtual IInterface {
    KT_INTERFACE(IFournisseurFrameConfigurationDelegation, "{45B7B186-EA5E-48DD-A5CC-6FE631CBA6F8}")
public:
    virtual std::unique_ptr<TKtSkinForm>
    CreerFrameParametres(IFournisseurInformationDelegation* AFournisseur) = 0;
};

// The base of the factories: the help sheets' service (may be null).
class TFournisseurFrameDelegationAS : public TObjetInterfacable,
                                      public virtual IFournisseurFrameConfigurationDelegation {
    KT_CLASSE(TFournisseurFrameDelegationAS, TObjetInterfacable)
public:
    explicit TFournisseurFrameDelegationAS(IMonsieurFiche* AMonsieurFiche);
    ~TFournisseurFrameDelegationAS() override;

    std::unique_ptr<TKtSkinForm>
    CreerFrameParametres(IFournisseurInformationDelegation* AFournisseur) override;

    Ref<IMonsieurFiche> MonsieurFiche;
};

class TFournisseurFrameParametresDelegationCasVelHttp : public TFournisseurFrameDelegationAS {
    KT_CLASSE(TFournisseurFrameParametresDelegationCasVelHttp, TFournisseurFrameDelegationAS)
public:
    using TFournisseurFrameDelegationAS::TFournisseurFrameDelegationAS;
    // The HTTP server's CAS window; null for a provider of another protocol.
    std::unique_ptr<TKtSkinForm>
    CreerFrameParametres(IFournisseurInformationDelegation* AFournisseur) override;
};

class TFournisseurFrameParametresDelegationEduConnect : public TFournisseurFrameDelegationAS {
    KT_CLASSE(TFournisseurFrameParametresDelegationEduConnect, TFournisseurFrameDelegationAS)
public:
    TFournisseurFrameParametresDelegationEduConnect(TEntiteAdministrable* AEntite,
                                                    IMonsieurFiche* AMonsieurFiche,
                                                    IInformationApplication* AInformation);
    ~TFournisseurFrameParametresDelegationEduConnect() override;
    // The EduConnect window, over the server's invoker of the declaration's answer; null for
    // a provider of another protocol.
    std::unique_ptr<TKtSkinForm>
    CreerFrameParametres(IFournisseurInformationDelegation* AFournisseur) override;
    TEntiteAdministrable* Entite;
    Ref<IInformationApplication> InformationApplication;
};

class TFournisseurFrameParametresDelegationSamlHttp : public TFournisseurFrameDelegationAS {
    KT_CLASSE(TFournisseurFrameParametresDelegationSamlHttp, TFournisseurFrameDelegationAS)
public:
    // The help sheets of the window's four help places.
    using TypeFichesAide = TypeTableauContexteAide;
    TFournisseurFrameParametresDelegationSamlHttp(TEntiteAdministrable* AEntite,
                                                  IMonsieurFiche* AMonsieurFiche,
                                                  const TypeFichesAide& AFichesAide);
    // The SAML window in the HTTP server's mode; null for another protocol's provider.
    std::unique_ptr<TKtSkinForm>
    CreerFrameParametres(IFournisseurInformationDelegation* AFournisseur) override;
    TEntiteAdministrable* Entite;
    TypeFichesAide FichesAide;
};
