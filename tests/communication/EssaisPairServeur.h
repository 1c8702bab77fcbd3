#pragma once
// The console's side of the tests that call the simulated administered server (tests/peers/)
// running as a child process, over a named pipe of the test's own or over TCP on the loopback.

#include "communication/ConnecteurServiceCommunication.h"
#include "communication/InterlocuteurServiceCommunication.h"
#include "communication/InvocateurInterlocuteur.h"
#include "communication/TimeoutInterlocuteur.h"
#include "foundation/declarations/ServiceASOptionsDynamiquesServeur.h"
#include "tests/communication/EssaisCommunication.h"
#include "tests/peers/ServiceRappelsPair.h"
#include "tests/support/ProcessusPair.h"

#include <gtest/gtest.h>

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

enum class TransportPair { Tube, Tcp };
// "Tube" or "Tcp": the transport's part of a test's name.
std::string NomTransport(TransportPair ATransport);
void PrintTo(TransportPair ATransport, std::ostream* AFlux);

// A channel key both ends may be given, in hexadecimal, and the bytes of such a text.
extern const std::string KCleCanalHexa;
TBytes OctetsDeHexa(const std::string& AHexa);

class EssaiPairServeur : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The console's side let go of, the peer left running.
    void LibererConsole();
    bool AttendreQue(const std::function<bool()>& AFonction);
    Ref<IInterlocuteur> ImageDuServeur();

    // Starts the peer on a pipe of the test's own, waits for it to listen and connects the
    // console's pipe connector.
    void ConnecterTube(bool ACompresse);
    // Starts the peer listening on TCP, its service's messages under the channel key when
    // ASousCleCanal (else the fixed one), then connects the console's TCP connector.
    void ConnecterTcp(bool ACompresse, bool ASousCleCanal = false);
    // The channel key set on both ends of the channel to the server, whose image is FDistant:
    // the console's through the remote-interlocutor utilities, the peer's by its command once
    // it knows the console.
    void InstallerCleCanal(const std::string& AHexa);
    // Connected through the transport, the server joined and its proxies loaded.
    void Demarrer(TransportPair ATransport, bool ACompresse);
    // The options this side declares for the peer's services, as the peer offers them when
    // started so (ConnecterTube and ConnecterTcp declare them); the earlier ones come back at
    // the end of the test.
    void DeclarerOptionsDuPair(bool ACompresse, bool ASousCleCanal);

    Ref<TAttenteTourInactif> FAttente{Creer<TAttenteTourInactif>()};
    Ref<TAbonneCanaux> FCanaux{Creer<TAbonneCanaux>()};
    std::unique_ptr<essais::TProcessusPair> FPair;
    Ref<TFabriqueInvocateursInterlocuteurs> FFabrique;
    Ref<IConnecteurServiceCommunication> FConnecteur;
    TInterlocuteurServiceCommunication* FObjet = nullptr;
    Ref<IInterlocuteur> FInterlocuteur;
    Ref<IInterlocuteur> FDistant;
    Ref<IServiceASOptionsDynamiquesServeur> FAppel;
    Ref<ITravauxPair> FTravaux;
    // Given to the console's invoker factory when set before connecting.
    Ref<TTimeoutInterlocuteur> FAttenteMax;
    std::vector<std::unique_ptr<essais::TOptionsDeclarees>> FOptionsDeclarees;
    // The bounded-wait manager of the console's calls: FAttenteMax unless a test gives another.
    virtual IGestionAttenteMaxInterlocuteur* GestionAttenteMax() { return FAttenteMax.Get(); }

private:
    // The console's interlocutor over FConnecteur, its channels kept by FCanaux.
    void ActiverInterlocuteur();
};
