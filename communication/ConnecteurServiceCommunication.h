#pragma once
// Connectors: what an interlocutor holds to reach the other process. A connector owns the
// communication service of one end point (pipe server, pipe client or TCP client), registers
// it for the idle turns, and gives the interlocutor start/stop, the subscriptions to the
// channel events, sends, closes and deferred work. Main thread only.
//
// On the way down a connector adds nothing to the bytes: an intermediary's exchange, with its
// room in front, goes to the service as it is (EnvoyerDonnees).
//
//   Ref<IConnecteurServiceCommunication> c(Creer<TConnecteurClientTubeNomme>(
//       attente, nom, fabrique, VERSION_ECHANGES_ACTUELLE, ACCES_CLIENT_TUBE, 0));
//   c->GetInvocateurAbonnes()->Abonner(abonne, false);
//   c->Activer(true);   // started; the channel's opening or failure follows as events

#include "communication/I_Interlocuteur.h"
#include "communication/PointsDAttacheCanaux.h"
#include "communication/ServiceCommunication.h"
#include "communication/TypeGraviteErreurCommunication.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <memory>

class IAttente;

// The exchange-format versions a connector carries for its intermediaries.
inline constexpr int32_t VERSION_ECHANGES_ACTUELLE = 17;
inline constexpr int32_t VERSION_ECHANGES_ANCIENNE = 3; // the update service's pipe

// The values with which the system creates its pipe connectors.
inline constexpr uint32_t MODE_OUVERTURE_SERVEUR_TUBES = 0x40080003;
inline constexpr uint32_t ACCES_CLIENT_TUBE = 0xC0000000;
inline constexpr uint32_t MODE_LECTURE_CLIENT_TUBE_ANCIEN = 2; // the update service's pipe

class IConnecteurServiceCommunication : public virtual IConnecteurInterlocuteur {
    KT_INTERFACE(IConnecteurServiceCommunication, "{0E55A671-575B-4BA6-82D0-55FEBD9D580E}")
public:
    virtual int32_t GetVersionEchanges() = 0;
    virtual Ref<TypeInvocateurAbonnesCommunication> GetInvocateurAbonnes() = 0;
    virtual Ref<TypeInvocateurDemandesDifferees> GetInvocateurDemandesDifferees() = 0;
    // These go to the service unchanged; without a service they do nothing.
    virtual void Demarrer() = 0;
    virtual void DemanderEnvoiDonnees(THandleCanal ACanal, TBytes& ADonnees,
                                      int32_t AIdEchange) = 0;
    // Bytes written with room in front for the frame header (IServiceCommunication).
    virtual void EnvoyerDonnees(THandleCanal ACanal, TTamponEnvoi ADonnees, int32_t AIdEchange) = 0;
    virtual void DemanderExecutionDifferee(TypeOptionExecutionDemandeDiffereeService AOption) = 0;
    virtual void DemanderFermetureCanal(THandleCanal ACanal, const String& ARaison,
                                        TypeGraviteErreurCommunication AGravite) = 0;
    // Stops (with its waits), unregisters and detaches the service.
    virtual void Liberer() = 0;
};

class IConnecteurSockets : public virtual IConnecteurServiceCommunication {
    KT_INTERFACE(IConnecteurSockets, "{6E4D8409-EA81-4706-8AFD-424C8D1A40E8}")
public:
    virtual sockaddr_storage GetAdresse() = 0;
    // Replaces the end point and its service; family 0 leaves the connector without one.
    virtual void SetAdresse(const sockaddr_storage& AAdresse) = 0;
};

class TConnecteurServiceCommunication : public TObjetInterfacable,
                                        public virtual IConnecteurServiceCommunication {
    KT_CLASSE(TConnecteurServiceCommunication, TObjetInterfacable)
public:
    TConnecteurServiceCommunication(IFabriqueInvocateursInterlocuteurs* AFabriqueInvocateurs,
                                    int32_t AVersionEchanges);
    ~TConnecteurServiceCommunication() override;

    // --- IConnecteurInterlocuteur
    bool EstActif() override;
    void Activer(bool AActif) override;
    Ref<IFabriqueInvocateursInterlocuteurs> GetFabriqueInvocateurs() override {
        return FFabriqueInvocateurs;
    }

    // --- IConnecteurServiceCommunication
    int32_t GetVersionEchanges() override { return FVersionEchanges; }
    Ref<TypeInvocateurAbonnesCommunication> GetInvocateurAbonnes() override {
        return FInvocateurAbonnes;
    }
    Ref<TypeInvocateurDemandesDifferees> GetInvocateurDemandesDifferees() override {
        return FInvocateurDemandesDifferees;
    }
    void Demarrer() override;
    void DemanderEnvoiDonnees(THandleCanal ACanal, TBytes& ADonnees, int32_t AIdEchange) override;
    void EnvoyerDonnees(THandleCanal ACanal, TTamponEnvoi ADonnees, int32_t AIdEchange) override;
    void DemanderExecutionDifferee(TypeOptionExecutionDemandeDiffereeService AOption) override;
    void DemanderFermetureCanal(THandleCanal ACanal, const String& ARaison,
                                TypeGraviteErreurCommunication AGravite) override;
    void Liberer() override { AttacherService(nullptr); }

    // The service in use, null when none.
    Ref<IServiceCommunication> GetService() const { return FService; }
    TPileInvocationsMultiples* PileInvocations() const { return FPileInvocations.get(); }

protected:
    // Stops and unregisters the current service, then gives AService the connector's queue
    // and invokers and registers it for the idle turns. The current one again: nothing.
    void AttacherService(IServiceCommunication* AService);

private:
    Ref<IFabriqueInvocateursInterlocuteurs> FFabriqueInvocateurs;
    int32_t FVersionEchanges;
    std::unique_ptr<TPileInvocationsMultiples> FPileInvocations;
    Ref<TypeInvocateurAbonnesCommunication> FInvocateurAbonnes;
    Ref<TypeInvocateurDemandesDifferees> FInvocateurDemandesDifferees;
    Ref<IServiceCommunication> FService;
};

// The server side of a named pipe; an empty name leaves it without a service.
class TConnecteurServeurTubesNommes : public TConnecteurServiceCommunication {
    KT_CLASSE(TConnecteurServeurTubesNommes, TConnecteurServiceCommunication)
public:
    TConnecteurServeurTubesNommes(IAttente* AAttente, const String& ANom,
                                  IFabriqueInvocateursInterlocuteurs* AFabriqueInvocateurs,
                                  int32_t AVersionEchanges, uint32_t AModeOuverture,
                                  uint32_t AModeDonnees);
};

// The client side of a named pipe; an empty name leaves it without a service.
// AVerifierServeurLocal: the console's connector to a server of this machine, which must run
// under root, the service account or this account (TPointDAttacheClientTubeNomme).
class TConnecteurClientTubeNomme : public TConnecteurServiceCommunication {
    KT_CLASSE(TConnecteurClientTubeNomme, TConnecteurServiceCommunication)
public:
    TConnecteurClientTubeNomme(IAttente* AAttente, const String& ANom,
                               IFabriqueInvocateursInterlocuteurs* AFabriqueInvocateurs,
                               int32_t AVersionEchanges, uint32_t AAccesDesire, uint32_t AMode,
                               bool AVerifierServeurLocal = false);
};

// A TCP client; an address of family 0 leaves it without a service. ADelaiConnexion: the
// milliseconds its end points give a connection before ending it with an error (0: none).
class TConnecteurClientSocket : public TConnecteurServiceCommunication,
                                public virtual IConnecteurSockets {
    KT_CLASSE(TConnecteurClientSocket, TConnecteurServiceCommunication)
public:
    TConnecteurClientSocket(IAttente* AAttente, const sockaddr_storage& AAdresse,
                            IFabriqueInvocateursInterlocuteurs* AFabriqueInvocateurs,
                            int32_t AVersionEchanges,
                            uint32_t ADelaiConnexion = KDelaiConnexionTcpParDefaut);

    sockaddr_storage GetAdresse() override { return FAdresse; }
    void SetAdresse(const sockaddr_storage& AAdresse) override;
    uint32_t GetDelaiConnexion() const { return FDelaiConnexion; }

private:
    Ref<IAttente> FAttente;
    sockaddr_storage FAdresse{};
    uint32_t FDelaiConnexion;
};
