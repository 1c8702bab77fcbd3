/*
 * Builds the OpenID Connect settings dialog for a delegation's information provider. The provider
 * is first asked for its OpenID Connect interface, then the dialog receives it with the help
 * sheets of the subclass and a mode drawn from the application information.
 */
#include "administration/delegations/ImplFournisseurFrameConfigOidc.h"

#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "administration/delegations/FournisseurInformationDelegation.h"
#include "administration/screens/FicheAS_ParametresClientOidc.h"
#include "foundation/declarations/I_InformationApplication.h"

KT_DEFINIR_CLASSE(TFournisseurFrameConfigOidc, TFournisseurFrameDelegationAS)

TFournisseurFrameConfigOidc::TFournisseurFrameConfigOidc(IMonsieurFiche* AMonsieurFiche,
                                                         IInformationApplication* AInformation)
    : TFournisseurFrameDelegationAS(AMonsieurFiche), InformationApplication(AInformation) {}

TFournisseurFrameConfigOidc::~TFournisseurFrameConfigOidc() = default;

std::unique_ptr<TKtSkinForm>
TFournisseurFrameConfigOidc::CreerFrameParametres(IFournisseurInformationDelegation* AFournisseur) {
    Ref<IFournisseurInformationOidc> fournisseur;
    // A provider of another protocol gives no dialog, so callers must accept null.
    if (!Supports(AFournisseur, fournisseur)) return nullptr;
    // Without application information the mode is false; the pointer is tested before GetGenre is
    // called through it.
    const bool modeServeurHttp =
        InformationApplication && InformationApplication->GetGenre() == GAI_ServeurHttp;
    // The caller owns the dialog. GetContextesAide runs again for each dialog created.
    return std::unique_ptr<TKtSkinForm>(Creer<TFicheParametresClientOidc>(
        fournisseur.Get(), MonsieurFiche.Get(), GetContextesAide(), modeServeurHttp,
        InformationApplication.Get()));
}
