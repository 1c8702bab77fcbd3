#pragma once
// The « Tester » buttons of the proxy and script-address choices: the one selected row is
// tested under an infinite progress, then its results are shown. They leave the dialog and its
// selection as they are.

#include "administration/confighttp/DialoguesConfigClientsHttp.h"
#include "lists/selection/KtSelec.h"
#include "platform/rtl/Interfaces.h"

class IAttente;
class IConfigClientsHttp;
class TContenuSelecConfigClientsHttp;
class TContenuSelecProxy;
class TContenuSelecUrlConfig;

extern const TChaineRessource RS_BoutonTester;    // "Tester"
extern const TChaineRessource RS_TestProxy_S;     // "Test du serveur proxy %s"
extern const TChaineRessource RS_TestAccesDirect; // "Test sans passer par un serveur proxy"
extern const TChaineRessource RS_TestUrlConfig_S; // "Test de l'adresse de configuration ..."

// What both share: the dialog, its provider and the configuration; a subclass tests one value
// and names its results' dialog.
class TTesteurConfigClientsHttp {
public:
    TTesteurConfigClientsHttp(IConfigClientsHttp* AConfigHttp, IAttente* AAttente, TKtSelec* ASelec,
                              TContenuSelecConfigClientsHttp* AContenuSelec);
    virtual ~TTesteurConfigClientsHttp();
    // Nothing unless exactly one row is selected; cActionNeutre.
    TypeResultatActionCustom Tester(const TRect& ARect);

    Ref<IConfigClientsHttp> FConfigHttp;
    IAttente* FAttente; // not owned
    TKtSelec* FSelec;   // not owned

protected:
    virtual void TesterValeur(TypeTabResultatsTestsConfigClientsHttp& AResultats,
                              const String& AValeur) = 0;
    virtual String Titre(const String& AValeur) = 0;
    virtual TypeOptionsAfficherResultats Options() { return {}; }

private:
    TContenuSelecConfigClientsHttp* FContenuSelec; // not owned
};

class TTesteurProxy : public TTesteurConfigClientsHttp {
public:
    TTesteurProxy(IConfigClientsHttp* AConfigHttp, IAttente* AAttente, TKtSelec* ASelec,
                  TContenuSelecProxy* AContenuSelec);

protected:
    void TesterValeur(TypeTabResultatsTestsConfigClientsHttp& AResultats,
                      const String& AValeur) override;
    String Titre(const String& AValeur) override;
};

class TTesteurUrlConfig : public TTesteurConfigClientsHttp {
public:
    TTesteurUrlConfig(IConfigClientsHttp* AConfigHttp, IAttente* AAttente, TKtSelec* ASelec,
                      TContenuSelecUrlConfig* AContenuSelec);

protected:
    void TesterValeur(TypeTabResultatsTestsConfigClientsHttp& AResultats,
                      const String& AValeur) override;
    String Titre(const String& AValeur) override;
    // The proxy each address used.
    TypeOptionsAfficherResultats Options() override;
};
