#pragma once
// The known automatic-configuration script addresses: the current one chosen; an address
// typed must be a well-formed URL; validating sets the chosen one. No row is locked.

#include "administration/confighttp/ContenuSelecConfigClientsHttp.h"

class IAttente;

class TContenuSelecUrlConfig : public TContenuSelecConfigClientsHttp {
    KT_CLASSE(TContenuSelecUrlConfig, TContenuSelecConfigClientsHttp)
public:
    TContenuSelecUrlConfig(IConfigClientsHttp* AConfigHttp, IAttente* AAttente);
    ~TContenuSelecUrlConfig() override;

    bool Valider(TListeSelec* AListe, const TypeLignesSelec& AChoix,
                 const TypeLignesSelec& ADecoches) override;

    IAttente* Attente() const { return FAttente; }
    const String& UrlCourante() const { return FUrlCourante; }

protected:
    void ChoixInitial(TypeLignesSelec& AChoix, TypeLignesSelec& ADecoches,
                      bool AConserver) override;
    void ApresSaisie(const String& AValeur) override;

private:
    IAttente* FAttente; // not owned
    String FUrlCourante;
};
