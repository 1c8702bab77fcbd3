#pragma once
// The « Tester » buttons of the proxy and script-address choices: the one selected row is
// tested under an infinite progress, then its results are shown. They leave the dialog and its
// selection as they are.

#include "lists/selection/KtSelec.h"
#include "platform/rtl/Interfaces.h"

class IAttente;
class IConfigClientsHttp;
class TContenuSelecProxy;
class TContenuSelecUrlConfig;

extern const TChaineRessource RS_BoutonTester;    // "Tester"
extern const TChaineRessource RS_TestProxy_S;     // "Test du serveur proxy %s"
extern const TChaineRessource RS_TestAccesDirect; // "Test sans passer par un serveur proxy"
extern const TChaineRessource RS_TestUrlConfig_S; // "Test de l'adresse de configuration ..."

class TTesteurProxy {
public:
    TTesteurProxy(IConfigClientsHttp* AConfigHttp, IAttente* AAttente, TKtSelec* ASelec,
                  TContenuSelecProxy* AContenuSelec);
    ~TTesteurProxy();
    // Nothing unless exactly one row is selected; cActionNeutre.
    TypeResultatActionCustom Tester(const TRect& ARect);

    Ref<IConfigClientsHttp> FConfigHttp;
    IAttente* FAttente;                // not owned
    TKtSelec* FSelec;                  // not owned
    TContenuSelecProxy* FContenuSelec; // not owned
};

class TTesteurUrlConfig {
public:
    TTesteurUrlConfig(IConfigClientsHttp* AConfigHttp, IAttente* AAttente, TKtSelec* ASelec,
                      TContenuSelecUrlConfig* AContenuSelec);
    ~TTesteurUrlConfig();
    // Nothing unless exactly one row is selected; cActionNeutre.
    TypeResultatActionCustom Tester(const TRect& ARect);

    Ref<IConfigClientsHttp> FConfigHttp;
    IAttente* FAttente;                    // not owned
    TKtSelec* FSelec;                      // not owned
    TContenuSelecUrlConfig* FContenuSelec; // not owned
};
