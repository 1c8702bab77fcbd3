/*
 * Cancels each navigation before looking at its target; only an exact match with the configuration
 * link then records the request and closes with mrOk.
 */
#include "administration/confighttp/InformationProblemeInternet.h"

#include "CommunProduits/Affichage/html/KtHtmlContenu.h"

KT_DEFINIR_CLASSE(TKtInformationProblemeInternet, TKtInformation)

const char16_t* const KLienConfigHttp = u"ConfHtml";

void TKtInformationProblemeInternet::AvantNavigation(TObject*, THtmlContent* AHC, bool& AExecute) {
    AExecute = false;
    if (AHC == nullptr || AHC->URL() != KLienConfigHttp) return;
    FOuvrirConfigHttp = true;
    SetModalResult(mrOk);
}
