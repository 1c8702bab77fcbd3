/*
 * Chooses the help sheets of the OpenID Connect dialog from the administered product. The product
 * is read once, at construction, and the base class asks for the sheets each time it creates a
 * dialog.
 */
#include "administration/delegations/ImplFournisseurFrameConfigOidcVar.h"

#include "foundation/declarations/I_InformationApplication.h"

KT_DEFINIR_CLASSE(TFournisseurFrameConfigOidcVar, TFournisseurFrameConfigOidc)

TFournisseurFrameConfigOidcVar::TFournisseurFrameConfigOidcVar(
    IMonsieurFiche* AMonsieurFiche, IInformationApplication* AInformation)
    : TFournisseurFrameConfigOidc(AMonsieurFiche, AInformation),
      Produit(AInformation ? AInformation->GetProduit() : PKT_Aucun) {}

TFournisseurFrameConfigOidcVar::~TFournisseurFrameConfigOidcVar() = default;

TypeTableauContexteAide TFournisseurFrameConfigOidcVar::GetContextesAide() {
    TypeTableauContexteAide fiches;
    fiches[CA_UrlServeurIdp] = u"MFicheUrlServeurOidc";
    // PKT_Ormel gets its own direct login sheet, while PKT_Vellary and PKT_VellaryPrimaire share
    // one.
    switch (Produit) {
    case PKT_Ormel:
        fiches[CA_LoginDirect] = u"MFicheAuthentificationServeurOidcOrmel";
        break;
    case PKT_Vellary:
    case PKT_VellaryPrimaire:
        fiches[CA_LoginDirect] = u"MFicheAuthentificationServeurOidcVY";
        break;
    // Other products, including PKT_Aucun when there was no application information, set only the
    // CA_UrlServeurIdp sheet.
    default:
        break;
    }
    return fiches;
}
