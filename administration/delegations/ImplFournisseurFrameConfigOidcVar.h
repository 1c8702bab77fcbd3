#pragma once
// The HTTP server's factory of the OpenID Connect dialog: its help sheets, the direct login's
// following the administered product.

#include "administration/delegations/ImplFournisseurFrameConfigOidc.h"
#include "foundation/declarations/Type_ProduitKorvaTessaline.h"

class TFournisseurFrameConfigOidcVar : public TFournisseurFrameConfigOidc {
    KT_CLASSE(TFournisseurFrameConfigOidcVar, TFournisseurFrameConfigOidc)
public:
    // Keeps the application's product (none without the information).
    TFournisseurFrameConfigOidcVar(IMonsieurFiche* AMonsieurFiche,
                                   IInformationApplication* AInformation);
    ~TFournisseurFrameConfigOidcVar() override;

    // The identity provider's address always; the direct login for the timetable product and
    // the two editions of the product only.
    TypeTableauContexteAide GetContextesAide() override;

    TypeProduitKorvaTessaline Produit = PKT_Aucun;
};
