#pragma once
// How an administered HTTP server listens, and the service that reads and changes it.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <vector>

struct TypeParametresEcouteHttp {
    // The server machine's addresses it can listen on, one per network card.
    std::vector<String> ListeAdressesEcoutes;
    bool Securise = false; // HTTPS, else HTTP
    uint16_t PortEcoute = 0;
    String AdresseEcoute; // empty: every address
    String Racine;        // with or without a leading "/"
    String UrlPubliqueSaisie;
    String UrlPubliqueCalculee;
    String NomMachine;
    // The maker's support service may read the history.
    bool AutoriserLogADistance = false;

    // The address typed by the administrator when there is one, else the computed one.
    String GetUrlPublique() const;
};
KT_INFOS_RECORD(TypeParametresEcouteHttp, KT_AUCUN_ATTRIBUT, KT_CHAMP(ListeAdressesEcoutes),
                KT_CHAMP(Securise), KT_CHAMP(PortEcoute), KT_CHAMP(AdresseEcoute), KT_CHAMP(Racine),
                KT_CHAMP(UrlPubliqueSaisie), KT_CHAMP(UrlPubliqueCalculee), KT_CHAMP(NomMachine),
                KT_CHAMP(AutoriserLogADistance))

// The listening service of an administered HTTP server, invoked by position.
class IServiceASAdminEcouteHttp : public virtual IInterface {
    KT_INTERFACE(IServiceASAdminEcouteHttp, "{4C49B33C-2928-420F-9ACB-1A6D5BDAC317}")
public:
    // AErreurDemarrageEcoute: why the listening last failed to start; empty when it did not.
    virtual void GetInfos(TypeParametresEcouteHttp& AInfosEcoute,
                          String& AErreurDemarrageEcoute) = 0;
    virtual void SetSecurise(bool AValeur) = 0;
    virtual void SetPortEcoute(uint16_t AValeur) = 0;
    virtual void SetAdresseEcoute(String AValeur) = 0;
    virtual void SetRacine(String AValeur) = 0;
    virtual void SetUrlPubliqueSaisie(String AValeur) = 0;
    virtual void SetAutoriserLogADistance(bool AValeur) = 0;
};
KT_INFOS_INTERFACE(IServiceASAdminEcouteHttp, IInterface,
                   KT_METHODE(GetInfos, out AInfosEcoute, out AErreurDemarrageEcoute),
                   KT_METHODE(SetSecurise, AValeur), KT_METHODE(SetPortEcoute, AValeur),
                   KT_METHODE(SetAdresseEcoute, AValeur), KT_METHODE(SetRacine, AValeur),
                   KT_METHODE(SetUrlPubliqueSaisie, AValeur),
                   KT_METHODE(SetAutoriserLogADistance, AValeur))
