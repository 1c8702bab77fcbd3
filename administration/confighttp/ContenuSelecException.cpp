#include "administration/confighttp/ContenuSelecException.h"

#include "http/client/I_ConfigClientsHttp.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TContenuSelecException, TContenuSelecConfigClientsHttp)

using namespace ContenuSelecConfigClientsHttp;

TContenuSelecException::TContenuSelecException(IConfigClientsHttp* AConfigHttp)
    : TContenuSelecConfigClientsHttp(AConfigHttp),
      FExceptionsCourantes(AConfigHttp->GetTabExceptionsProxiesKorva()) {}

TContenuSelecException::~TContenuSelecException() = default;

std::vector<String> TContenuSelecException::LireValeurs() {
    return FConfigHttp->GetTabExceptionsProxiesConnues();
}

void TContenuSelecException::ChoixInitial(TypeLignesSelec& AChoix, TypeLignesSelec&,
                                          bool AConserver) {
    if (AConserver) return;
    AChoix.clear();
    for (size_t i = 0; i < FValeurs.size(); ++i)
        if (IndiceSansCasse(FExceptionsCourantes, FValeurs[i]) >= 0) AChoix.push_back(int32_t(i));
}

bool TContenuSelecException::EstModifiable(int32_t ALigne) {
    return FConfigHttp->ExceptionProxiesConnueModifiable(ValeurLigne(ALigne));
}

void TContenuSelecException::Ajouter(const String& AValeur) {
    FConfigHttp->AjouterExceptionProxiesConnue(AValeur);
}

void TContenuSelecException::Renommer(const String& AAvant, const String& AApres) {
    FConfigHttp->RenommerExceptionProxiesConnue(AAvant, AApres);
}

void TContenuSelecException::SupprimerValeurs(const std::vector<String>& AValeurs) {
    FConfigHttp->SupprimerTabExceptionsProxiesConnues(AValeurs);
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
