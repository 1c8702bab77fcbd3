#pragma once
// End points of communication channels: the platform side of a set of channels. An end point
// creates the handles (named-pipe instances or a TCP socket), binds them to the sequencer's
// completion port, starts their connection, describes an open channel in JSON and closes it;
// the sequencer does all reading and writing itself with ReadFile/WriteFile on the handle.
// A channel is known by its handle value; CANAL_INVALIDE (-1) stands for no channel.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/rtl/Interfaces.h"
#include "platform/system/PortCompletion.h"
#include "platform/system/Sockets.h"

#include <cstdint>

using THandleCanal = uint64_t;
inline constexpr THandleCanal CANAL_INVALIDE = ~THandleCanal{0};

// Size of the opening operation's buffer given to OuvrirCanal.
inline constexpr uint32_t TAILLE_TAMPON_OUVERTURE_CANAL = 16384;
// Milliseconds a TCP connection may take before its opening ends with WSAETIMEDOUT: an
// address that never answers would otherwise hold the client's activation for minutes.
inline constexpr uint32_t KDelaiConnexionTcpParDefaut = 20000;

class IPointDAttacheCanauxCommunication : public virtual IInterface {
    KT_INTERFACE(IPointDAttacheCanauxCommunication, "{6633BA11-4591-4C5F-B57F-59551E666192}")
public:
    // Guards against a second sequencer on the same end point (not atomic).
    virtual bool GetVerrouille() = 0;
    virtual void SetVerrouille(bool AValeur) = 0;
    // True when the channel crosses a network (idle wake-ups and inactivity checks).
    virtual bool AvecVerificationInactivite() = 0;
    // Once when the sequencer starts / ends; 0 = success.
    virtual int32_t Initialiser(plateforme::HANDLE APort) = 0;
    virtual int32_t Finaliser() = 0;
    // ACanal is preset to CANAL_INVALIDE by the caller and receives the handle as soon as one
    // exists. 0: connected at once (or nothing to open); 997: the connection completes later
    // through APort on APtrOverlapped; else the failure's code.
    virtual int32_t OuvrirCanal(plateforme::HANDLE APort, plateforme::OVERLAPPED* APtrOverlapped,
                                void* ATampon, THandleCanal& ACanal) = 0;
    // False when the channel cannot be described (the sequencer then drops it).
    virtual bool DecrireCanal(THandleCanal ACanal, String& ADescription) = 0;
    virtual int32_t FermerCanal(THandleCanal ACanal) = 0;
    // True when each read returns one whole message of the peer: no framing then.
    virtual bool EstEnModeMessage() = 0;
    virtual void CompleterMessageErreur(String& AMessage, int32_t ACode) = 0;
    // False for errors that merely mean that the peer went away.
    virtual bool EstErreurSignificative(int32_t ACode) = 0;
};

class IDroitsWindows;

// What the end points share: the lock flag, and the defaults of a local channel (no
// inactivity checks, nothing to start or end, no error to complete, every error counts).
class TPointDAttacheCanaux : public TInterfacedObject,
                             public virtual IPointDAttacheCanauxCommunication {
    KT_CLASSE(TPointDAttacheCanaux, TInterfacedObject)
public:
    bool GetVerrouille() override { return FVerrouille; }
    void SetVerrouille(bool AValeur) override { FVerrouille = AValeur; }
    bool AvecVerificationInactivite() override { return false; }
    int32_t Initialiser(plateforme::HANDLE) override { return 0; }
    int32_t Finaliser() override { return 0; }
    void CompleterMessageErreur(String&, int32_t) override {}
    bool EstErreurSignificative(int32_t) override { return true; }

private:
    bool FVerrouille = false;
};

// The server side of a named pipe: any number of instances.
class TPointDAttacheServeurTubesNommes : public TPointDAttacheCanaux {
    KT_CLASSE(TPointDAttacheServeurTubesNommes, TPointDAttacheCanaux)
public:
    // A non-empty ASddl becomes security attributes, not inheritable.
    TPointDAttacheServeurTubesNommes(const String& ANom, uint32_t AModeOuverture,
                                     uint32_t AModeDonnees, uint32_t ANbInstancesMax,
                                     uint32_t ATailleTamponSortie, uint32_t ATailleTamponEntree,
                                     uint32_t ATimeoutParDefaut, const String& ASddl);
    ~TPointDAttacheServeurTubesNommes() override;

    // With FILE_FLAG_FIRST_PIPE_INSTANCE the first instance is made here, so that a name
    // served elsewhere fails the activation itself (ERROR_ACCESS_DENIED), not a later opening.
    int32_t Initialiser(plateforme::HANDLE APort) override;
    // Closes a first instance that no opening took.
    int32_t Finaliser() override;
    int32_t OuvrirCanal(plateforme::HANDLE APort, plateforme::OVERLAPPED* APtrOverlapped,
                        void* ATampon, THandleCanal& ACanal) override;
    bool DecrireCanal(THandleCanal ACanal, String& ADescription) override;
    int32_t FermerCanal(THandleCanal ACanal) override;
    bool EstEnModeMessage() override;

private:
    String FNom;
    uint32_t FModeOuverture;
    uint32_t FModeDonnees;
    uint32_t FNbInstancesMax;
    uint32_t FTailleTamponSortie;
    uint32_t FTailleTamponEntree;
    uint32_t FTimeoutParDefaut;
    Ref<IDroitsWindows> FDroits;
    plateforme::HANDLE FPremiereInstance = plateforme::INVALID_HANDLE_VALUE;
};

// The client side of a named pipe: one channel per activation.
class TPointDAttacheClientTubeNomme : public TPointDAttacheCanaux {
    KT_CLASSE(TPointDAttacheClientTubeNomme, TPointDAttacheCanaux)
public:
    // AVerifierServeurLocal: the server must run under an account this process may take for
    // one of the suite's servers (plateforme::ServeurLocalAdmis: root, the service account,
    // this account); another is refused with ERROR_ACCESS_DENIED and its reason, noted in
    // the event journal. The console's connector to a local server asks for it; a server
    // reaching the console's pipes does not (the console runs under its user's account).
    TPointDAttacheClientTubeNomme(const String& ANom, uint32_t AAccesDesire, uint32_t AMode,
                                  bool AVerifierServeurLocal = false);

    int32_t Initialiser(plateforme::HANDLE APort) override;
    int32_t OuvrirCanal(plateforme::HANDLE APort, plateforme::OVERLAPPED* APtrOverlapped,
                        void* ATampon, THandleCanal& ACanal) override;
    bool DecrireCanal(THandleCanal ACanal, String& ADescription) override;
    int32_t FermerCanal(THandleCanal ACanal) override;
    bool EstEnModeMessage() override;

private:
    String FNom;
    uint32_t FAccesDesire;
    uint32_t FMode;
    bool FVerifierServeurLocal;
    bool FCanalOuvert = false;
};

// A TCP client socket: one channel per activation.
class TPointDAttacheClientSocket : public TPointDAttacheCanaux {
    KT_CLASSE(TPointDAttacheClientSocket, TPointDAttacheCanaux)
public:
    // Starts Winsock when needed. ADelaiConnexion: milliseconds before a pending connection
    // fails with WSAETIMEDOUT (0: no deadline).
    explicit TPointDAttacheClientSocket(const sockaddr_storage& AAdresse,
                                        uint32_t ADelaiConnexion = KDelaiConnexionTcpParDefaut);
    uint32_t GetDelaiConnexion() const { return FDelaiConnexion; }

    bool AvecVerificationInactivite() override;
    int32_t Initialiser(plateforme::HANDLE APort) override;
    int32_t OuvrirCanal(plateforme::HANDLE APort, plateforme::OVERLAPPED* APtrOverlapped,
                        void* ATampon, THandleCanal& ACanal) override;
    bool DecrireCanal(THandleCanal ACanal, String& ADescription) override;
    int32_t FermerCanal(THandleCanal ACanal) override;
    bool EstEnModeMessage() override;
    bool EstErreurSignificative(int32_t ACode) override;

private:
    sockaddr_storage FAdresse{};
    // Only the family is set: the wildcard address of that family and an ephemeral port.
    sockaddr_storage FAdresseLocale{};
    uint32_t FDelaiConnexion;
    bool FCanalOuvert = false;
};
