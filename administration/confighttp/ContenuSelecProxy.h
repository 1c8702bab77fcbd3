#pragma once
// The known proxies, to choose the custom HTTP or HTTPS proxy: direct access first (an empty
// proxy, shown as « (pas de serveur proxy) »), then the known ones; the row of the current proxy
// chosen. Proxies the system's settings use are locked.

#include "administration/confighttp/ContenuSelecConfigClientsHttp.h"

class IAttente;

class TContenuSelecProxy : public TContenuSelecConfigClientsHttp {
    KT_CLASSE(TContenuSelecProxy, TContenuSelecConfigClientsHttp)
public:
    TContenuSelecProxy(IConfigClientsHttp* AConfigHttp, IAttente* AAttente, bool AHttps);
    ~TContenuSelecProxy() override;

    // The chosen row's proxy becomes the custom one (empty for direct access).
    bool Valider(TListeSelec* AListe, const TypeLignesSelec& AChoix,
                 const TypeLignesSelec& ADecoches) override;
    String GetTexteCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;

    IAttente* Attente() const { return FAttente; }
    bool Https() const { return FHttps; }
    const String& ProxyCourant() const { return FProxyCourant; }

protected:
    std::vector<String> LireValeurs() override;
    void ChoixInitial(TypeLignesSelec& AChoix, TypeLignesSelec& ADecoches,
                      bool AConserver) override;
    void ApresSaisie(const String& AValeur) override;

private:
    IAttente* FAttente; // not owned
    bool FHttps;
    String FPasDeProxy;
    String FProxyCourant;
};
