/*
 * Creates the editing window that suits a delegation provider. The CAS, EduConnect and SAML
 * factories follow one path: ask the provider for the protocol's own interface, give up with null
 * if it is not offered, otherwise build the window from that interface and the services kept since
 * construction. The window is returned in a unique_ptr, so it belongs to the caller. EduConnect
 * adds a step, looking up the server's notification source before the window is built.
 */
#include "administration/delegations/FournisseursFramesDelegation.h"

#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "administration/delegations/FournisseurInformationDelegation.h"
#include "administration/screens/FrameAS_ParametresClientCasHttpVellary.h"
#include "administration/screens/FrameParametresClientEduConnect.h"
#include "administration/screens/FrameParametresClientSaml.h"
#include "administration/servers/GestionServeurAdministreSignale.h"
#include "communication/InvocateurMultipleCS.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/NotifAS_IntegrationEduConnect.h"

KT_DEFINIR_CLASSE(TFournisseurFrameDelegationAS, TObjetInterfacable,
                  IFournisseurFrameConfigurationDelegation)
KT_DEFINIR_CLASSE(TFournisseurFrameParametresDelegationCasVelHttp, TFournisseurFrameDelegationAS)
KT_DEFINIR_CLASSE(TFournisseurFrameParametresDelegationEduConnect, TFournisseurFrameDelegationAS)
KT_DEFINIR_CLASSE(TFournisseurFrameParametresDelegationSamlHttp, TFournisseurFrameDelegationAS)

TFournisseurFrameDelegationAS::TFournisseurFrameDelegationAS(IMonsieurFiche* AMonsieurFiche)
    : TObjetInterfacable(true), MonsieurFiche(AMonsieurFiche) {}

TFournisseurFrameDelegationAS::~TFournisseurFrameDelegationAS() = default;

std::unique_ptr<TKtSkinForm>
TFournisseurFrameDelegationAS::CreerFrameParametres(IFournisseurInformationDelegation*) {
    // A neutral default: a derived factory that does not override this method offers no window,
    // and callers have to accept null.
    return nullptr;
}

std::unique_ptr<TKtSkinForm> TFournisseurFrameParametresDelegationCasVelHttp::CreerFrameParametres(
    IFournisseurInformationDelegation* AFournisseur) {
    Ref<IFournisseurInformationCas> cas;
    // Supports both tests and converts: when it succeeds, cas holds the provider's CAS interface
    // for the window. A SAML provider, for example, stops here.
    if (!Supports(AFournisseur, cas)) return nullptr;
    return std::unique_ptr<TKtSkinForm>(
        Creer<TFrameParametresClientCasVelHttp>(MonsieurFiche.Get(), cas.Get()));
}

// The server is accepted under its general type and narrowed only when a window is created, so a
// server of any administrable class can be given here.
TFournisseurFrameParametresDelegationEduConnect::TFournisseurFrameParametresDelegationEduConnect(
    TEntiteAdministrable* AEntite, IMonsieurFiche* AMonsieurFiche,
    IInformationApplication* AInformation)
    : TFournisseurFrameDelegationAS(AMonsieurFiche), Entite(AEntite),
      InformationApplication(AInformation) {}

TFournisseurFrameParametresDelegationEduConnect::
    ~TFournisseurFrameParametresDelegationEduConnect() = default;

std::unique_ptr<TKtSkinForm> TFournisseurFrameParametresDelegationEduConnect::CreerFrameParametres(
    IFournisseurInformationDelegation* AFournisseur) {
    Ref<IFournisseurInformationsEduConnect> fournisseur;
    if (!Supports(AFournisseur, fournisseur)) return nullptr;
    // Stays null unless the server is of the class tested below; the window is created all the
    // same, with a null first argument.
    Ref<IInvocateurMultiple<INotifASIntegrationEduConnect>> invocateur;
    // A dynamic_cast of a null pointer yields null, so a missing server takes the same path as one
    // of another class.
    if (auto* serveur = dynamic_cast<TGestionServeurAdministreSignale*>(Entite))
        invocateur =
            serveur->GetNotifieurMessagesServeur()->GetInvocateur<INotifASIntegrationEduConnect>();
    return std::unique_ptr<TKtSkinForm>(Creer<TFrameParametresClientEduConnect>(
        invocateur.Get(), MonsieurFiche.Get(), InformationApplication.Get(), fournisseur.Get()));
}

// DelegationsServeurHttpVellary passes a temporary help table, so FichesAide has to be a copy: a
// reference would dangle as soon as the factory had been built.
TFournisseurFrameParametresDelegationSamlHttp::TFournisseurFrameParametresDelegationSamlHttp(
    TEntiteAdministrable* AEntite, IMonsieurFiche* AMonsieurFiche,
    const TypeFichesAide& AFichesAide)
    : TFournisseurFrameDelegationAS(AMonsieurFiche), Entite(AEntite), FichesAide(AFichesAide) {}

std::unique_ptr<TKtSkinForm> TFournisseurFrameParametresDelegationSamlHttp::CreerFrameParametres(
    IFournisseurInformationDelegation* AFournisseur) {
    Ref<IFournisseurInformationSaml> saml;
    // The null test comes first, so Supports is not called without a provider; no provider and a
    // provider of another protocol both give null.
    if (!AFournisseur || !Supports(AFournisseur, saml)) return nullptr;
    return std::unique_ptr<TKtSkinForm>(Creer<TFrameParametresClientSaml>(
        Entite, MonsieurFiche.Get(), saml.Get(), true, FichesAide));
}
