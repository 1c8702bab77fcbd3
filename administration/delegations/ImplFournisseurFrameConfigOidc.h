#pragma once
// The factory of the OpenID Connect delegation dialog: the help sheets come from a product's
// subclass; the dialog runs in the HTTP server's mode when the administered application is an
// HTTP server.

#include "administration/delegations/FournisseursFramesDelegation.h"

class TFournisseurFrameConfigOidc : public TFournisseurFrameDelegationAS {
    KT_CLASSE(TFournisseurFrameConfigOidc, TFournisseurFrameDelegationAS)
public:
    // AInformation: the administered application's (may be null: not the HTTP server's mode).
    TFournisseurFrameConfigOidc(IMonsieurFiche* AMonsieurFiche,
                                IInformationApplication* AInformation);
    ~TFournisseurFrameConfigOidc() override;

    // The dialog for an OpenID Connect provider; null for another protocol's.
    std::unique_ptr<TKtSkinForm>
    CreerFrameParametres(IFournisseurInformationDelegation* AFournisseur) override;
    // The dialog's help sheets.
    virtual TypeTableauContexteAide GetContextesAide() = 0;

    Ref<IInformationApplication> InformationApplication;
};
