#include "administration/confighttp/ContenuSelecException.h"

#include "http/client/I_ConfigClientsHttp.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TContenuSelecException, TContenuSelecConfigClientsHttp)

using namespace ContenuSelecConfigClientsHttp;

namespace {

const TypeListeConfigClientsHttp KExceptionsConnues{
    &IConfigClientsHttp::GetTabExceptionsProxiesConnues,
    &IConfigClientsHttp::AjouterExceptionProxiesConnue,
    &IConfigClientsHttp::RenommerExceptionProxiesConnue,
    &IConfigClientsHttp::SupprimerTabExceptionsProxiesConnues,
    &IConfigClientsHttp::ExceptionProxiesConnueModifiable};

} // namespace

TContenuSelecException::TContenuSelecException(IConfigClientsHttp* AConfigHttp)
    : TContenuSelecConfigClientsHttp(AConfigHttp, KExceptionsConnues),
      FExceptionsCourantes(AConfigHttp->GetTabExceptionsProxiesKorva()) {}

TContenuSelecException::~TContenuSelecException() = default;

void TContenuSelecException::ChoixInitial(TypeLignesSelec& AChoix, TypeLignesSelec&,
                                          bool AConserver) {
    if (AConserver) return;
    AChoix.clear();
    for (size_t i = 0; i < FValeurs.size(); ++i)
        if (IndiceSansCasse(FExceptionsCourantes, FValeurs[i]) >= 0) AChoix.push_back(int32_t(i));
}

bool TContenuSelecException::Valider(TListeSelec*, const TypeLignesSelec& AChoix,
                                     const TypeLignesSelec&) {
    TypeLignesSelec lignes = AChoix;
    std::sort(lignes.begin(), lignes.end());
    std::vector<String> exceptions;
    for (int32_t l : lignes)
        if (l >= 0 && size_t(l) < FValeurs.size()) exceptions.push_back(FValeurs[size_t(l)]);
    FConfigHttp->SetTabExceptionsProxiesKorva(exceptions);
    return true;
}
