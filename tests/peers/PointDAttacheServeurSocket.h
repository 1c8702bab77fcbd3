#pragma once
// The listening side of TCP for the simulated server: an end point that accepts connections
// on an address and hands each one to the sequencer as a channel, and the connector that owns
// it. The communication layer only connects over TCP; this is the test peer's own server.
//
// Each opening gets a socket made at once and bound to the sequencer's port (the channel's
// handle from the start, so that a stop closes it); a thread of the end point accepts, puts
// the connection behind the oldest waiting socket and posts its completion.
//
//   Ref<IConnecteurSockets> c(Creer<TConnecteurServeurSocket>(attente, adresse, fabrique,
//                                                              VERSION_ECHANGES_ACTUELLE));
//   c->GetAdresse();  // the port chosen when the address gave 0

#include "communication/ConnecteurServiceCommunication.h"
#include "communication/PointsDAttacheCanaux.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/system/Sockets.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

class IAttente;

class TPointDAttacheServeurSocket : public TInterfacedObject,
                                    public virtual IPointDAttacheCanauxCommunication {
    KT_CLASSE(TPointDAttacheServeurSocket, TInterfacedObject)
public:
    // Binds and listens at once, so that the chosen port is known before the activation.
    explicit TPointDAttacheServeurSocket(const sockaddr_storage& AAdresse);
    ~TPointDAttacheServeurSocket() override;

    // The bound address; family 0 when it could not listen (Initialiser then fails).
    const sockaddr_storage& AdresseLiee() const { return FAdresseLiee; }

    bool GetVerrouille() override { return FVerrouille; }
    void SetVerrouille(bool AValeur) override { FVerrouille = AValeur; }
    bool AvecVerificationInactivite() override { return true; }
    // Starts the accepting thread; one activation per end point (Finaliser stops listening).
    int32_t Initialiser(plateforme::HANDLE APort) override;
    int32_t Finaliser() override;
    int32_t OuvrirCanal(plateforme::HANDLE APort, plateforme::OVERLAPPED* APtrOverlapped, void*,
                        THandleCanal& ACanal) override;
    bool DecrireCanal(THandleCanal ACanal, String& ADescription) override;
    int32_t FermerCanal(THandleCanal ACanal) override;
    bool EstEnModeMessage() override { return false; }
    void CompleterMessageErreur(String&, int32_t) override {}
    bool EstErreurSignificative(int32_t) override { return true; }

private:
    struct TAttenteConnexion {
        plateforme::SOCKET Place;
        plateforme::HANDLE Port;
        plateforme::OVERLAPPED* Overlapped;
    };
    void Accepter();

    bool FVerrouille = false;
    plateforme::SOCKET FEcoute = plateforme::INVALID_SOCKET;
    sockaddr_storage FAdresseLiee{};
    std::mutex FVerrou;
    std::condition_variable FSignal;
    std::deque<TAttenteConnexion> FAttentes;
    bool FArret = false;
    std::thread FThread;
};

// The server side of TCP.
class TConnecteurServeurSocket : public TConnecteurServiceCommunication,
                                 public virtual IConnecteurSockets {
    KT_CLASSE(TConnecteurServeurSocket, TConnecteurServiceCommunication)
public:
    TConnecteurServeurSocket(IAttente* AAttente, const sockaddr_storage& AAdresse,
                             IFabriqueInvocateursInterlocuteurs* AFabriqueInvocateurs,
                             int32_t AVersionEchanges);
    ~TConnecteurServeurSocket() override;

    // The listening address, with the port the system chose.
    sockaddr_storage GetAdresse() override;
    void SetAdresse(const sockaddr_storage& AAdresse) override;

private:
    Ref<IAttente> FAttente;
    Ref<TPointDAttacheServeurSocket> FPoint;
};
