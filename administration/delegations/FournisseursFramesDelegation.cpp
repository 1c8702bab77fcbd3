#include "administration/delegations/FournisseursFramesDelegation.h"

#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "administration/delegations/FournisseurInformationDelegation.h"
#include "administration/screens/FrameAS_ParametresClientCasHttpVellary.h"
#include "foundation/declarations/I_InformationApplication.h"

KT_DEFINIR_CLASSE(TFournisseurFrameDelegationAS, TObjetInterfacable,
                  IFournisseurFrameConfigurationDelegation)
KT_DEFINIR_CLASSE(TFournisseurFrameParametresDelegationCasVelHttp, TFournisseurFrameDelegationAS)
KT_DEFINIR_CLASSE(TFournisseurFrameParametresDelegationWsFedVelHttp, TFournisseurFrameDelegationAS)
KT_DEFINIR_CLASSE(TFournisseurFrameParametresDelegationEduConnect, TFournisseurFrameDelegationAS)
KT_DEFINIR_CLASSE(TFournisseurFrameParametresDelegationSamlHttp, TFournisseurFrameDelegationAS)
KT_DEFINIR_CLASSE(TFournisseurFrameConfigOidcVar, TFournisseurFrameDelegationAS)

TFournisseurFrameDelegationAS::TFournisseurFrameDelegationAS(IMonsieurFiche* AMonsieurFiche)
    : TObjetInterfacable(true), MonsieurFiche(AMonsieurFiche) {}

TFournisseurFrameDelegationAS::~TFournisseurFrameDelegationAS() = default;

std::unique_ptr<TKtSkinForm>
TFournisseurFrameDelegationAS::CreerFrameParametres(IFournisseurInformationDelegation*) {
    return nullptr;
}

std::unique_ptr<TKtSkinForm> TFournisseurFrameParametresDelegationCasVelHttp::CreerFrameParametres(
    IFournisseurInformationDelegation* AFournisseur) {
    Ref<IFournisseurInformationCas> cas;
    if (!Supports(AFournisseur, cas)) return nullptr;
    return std::unique_ptr<TKtSkinForm>(
        Creer<TFrameParametresClientCasVelHttp>(MonsieurFiche.Get(), cas.Get()));
}

TFournisseurFrameParametresDelegationWsFedVelHttp::
    TFournisseurFrameParametresDelegationWsFedVelHttp(TEntiteAdministrable* AEntite,
                                                      IMonsieurFiche* AMonsieurFiche)
    : TFournisseurFrameDelegationAS(AMonsieurFiche), Entite(AEntite) {}

TFournisseurFrameParametresDelegationEduConnect::TFournisseurFrameParametresDelegationEduConnect(
    TEntiteAdministrable* AEntite, IMonsieurFiche* AMonsieurFiche,
    IInformationApplication* AInformation)
    : TFournisseurFrameDelegationAS(AMonsieurFiche), Entite(AEntite),
      InformationApplication(AInformation) {}

TFournisseurFrameParametresDelegationEduConnect::
    ~TFournisseurFrameParametresDelegationEduConnect() = default;

TFournisseurFrameParametresDelegationSamlHttp::TFournisseurFrameParametresDelegationSamlHttp(
    TEntiteAdministrable* AEntite, IMonsieurFiche* AMonsieurFiche,
    const TypeFichesAide& AFichesAide)
    : TFournisseurFrameDelegationAS(AMonsieurFiche), Entite(AEntite), FichesAide(AFichesAide) {}

TFournisseurFrameConfigOidcVar::TFournisseurFrameConfigOidcVar(
    IMonsieurFiche* AMonsieurFiche, IInformationApplication* AInformation)
    : TFournisseurFrameDelegationAS(AMonsieurFiche), InformationApplication(AInformation) {}

TFournisseurFrameConfigOidcVar::~TFournisseurFrameConfigOidcVar() = default;
