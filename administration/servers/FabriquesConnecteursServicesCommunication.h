#pragma once
// How a server entity makes its connector: a named-pipe client for a server on this
// machine, a TCP client for a remote one. Both carry the interlocutors' exchange format.
//
// TCP has no authentication of its own before the log-in: until the log-in gives the channel
// its key, the exchanges go under the fixed key of the installation, which every console and
// server of the suite shares. Remote administration is meant for the school's own network.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"
#include "platform/system/Sockets.h"

class IAttente;
class IConnecteurServiceCommunication;
class IFabriqueInvocateursInterlocuteurs;

class IFabriqueConnecteursServicesCommunication : public virtual IInterface {
    KT_INTERFACE(IFabriqueConnecteursServicesCommunication,
                 "{68C680FA-C504-40AF-B5DD-3844A22E9DF0}")
public:
    virtual Ref<IConnecteurServiceCommunication>
    CreerConnecteur(IAttente* AAttente,
                    IFabriqueInvocateursInterlocuteurs* AFabriqueInvocateurs) = 0;
    // Gives an existing connector the factory's current address.
    virtual void ActualiserConnecteur(IConnecteurServiceCommunication* AConnecteur) = 0;
    virtual bool EstConnexionLocale() = 0;
};

class TFabriqueConnecteursClientsTubesNommes
    : public TObjetInterfacable,
      public virtual IFabriqueConnecteursServicesCommunication {
    KT_CLASSE(TFabriqueConnecteursClientsTubesNommes, TObjetInterfacable)
public:
    explicit TFabriqueConnecteursClientsTubesNommes(const String& ANomTube);

    // A pipe client on the name, read and write, no options.
    Ref<IConnecteurServiceCommunication>
    CreerConnecteur(IAttente* AAttente,
                    IFabriqueInvocateursInterlocuteurs* AFabriqueInvocateurs) override;
    // A pipe's name does not move: nothing.
    void ActualiserConnecteur(IConnecteurServiceCommunication*) override {}
    bool EstConnexionLocale() override { return true; }

    const String& NomTube() const { return FNomTube; }

private:
    String FNomTube;
};

class TFabriqueConnecteursClientsSockets
    : public TObjetInterfacable,
      public virtual IFabriqueConnecteursServicesCommunication {
    KT_CLASSE(TFabriqueConnecteursClientsSockets, TObjetInterfacable)
public:
    explicit TFabriqueConnecteursClientsSockets(const sockaddr_storage& AAdresse);

    // A TCP client on a copy of the address.
    Ref<IConnecteurServiceCommunication>
    CreerConnecteur(IAttente* AAttente,
                    IFabriqueInvocateursInterlocuteurs* AFabriqueInvocateurs) override;
    // The connector (a socket one, else EIntfCastError) takes the factory's address.
    void ActualiserConnecteur(IConnecteurServiceCommunication* AConnecteur) override;
    bool EstConnexionLocale() override { return false; }

    const sockaddr_storage& Adresse() const { return FAdresse; }
    void SetAdresse(const sockaddr_storage& AAdresse) { FAdresse = AAdresse; }

private:
    sockaddr_storage FAdresse{};
};
