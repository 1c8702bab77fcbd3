/*
 * Runs a child process as the server and drives the console's connection to it over a named pipe
 * or loopback TCP. Demarrer chains the steps: start the peer, wait for its ready line, activate
 * the connector, wait for the server's image, then load its proxies and fetch the two services.
 * The waits go through FAttente, whose turns run the idle services. TearDown undoes this from the
 * console's side first, then stops the peer and restores the declared options.
 */
#include "tests/communication/EssaisPairServeur.h"

#include "communication/UtilitaireInterlocuteursDistants.h"
#include "platform/rtl/Hexadecimal.h"
#include "tests/peers/ProtocolePairServeur.h"
#include "tests/support/Outils.h"

#include <ostream>
#include <vector>

#include <arpa/inet.h>

const std::string KCleCanalHexa =
    "8f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0";

TBytes OctetsDeHexa(const std::string& AHexa) {
    // Two digits make one byte, so the 64 digits of KCleCanalHexa give 32 bytes. A text that fails
    // to convert marks the test as failed, but the buffer is still returned.
    TBytes r(AHexa.size() / 2);
    EXPECT_TRUE(plateforme::HexaEnOctets(std::string_view(AHexa), r.data(), r.size())) << AHexa;
    return r;
}

std::string NomTransport(TransportPair ATransport) {
    return ATransport == TransportPair::Tube ? "Tube" : "Tcp";
}

// GoogleTest finds this overload by argument lookup and uses it to show a parameter by name in its
// messages.
void PrintTo(TransportPair ATransport, std::ostream* AFlux) {
    *AFlux << NomTransport(ATransport);
}

void EssaiPairServeur::SetUp() {
    pair_serveur::Declarer();
    pair_serveur::DeclarerRappels();
}

void EssaiPairServeur::TearDown() {
    // The console lets go while the peer is still running, so its references are dropped before
    // the process at the other end of the channel stops.
    LibererConsole();
    if (FPair) {
        // An EXPECT, not an ASSERT: a bad exit code must not skip the clean-up below. FPair is
        // null when the test never started a peer.
        EXPECT_EQ(0, FPair->Arreter());
    }
    FPair.reset();
    FOptionsDeclarees.clear();
    TServicesApplication::Finaliser();
}

void EssaiPairServeur::DeclarerOptionsDuPair(bool ACompresse, bool ASousCleCanal) {
    // Destroying the earlier objects first puts back what they had replaced. Otherwise the new
    // ones would record a test's options as the declaration to restore.
    FOptionsDeclarees.clear();
    for (const auto& [guid, options] : pair_serveur::OptionsServicesConsole(
             pair_serveur::AutorisationsServices(ACompresse, ASousCleCanal)))
        FOptionsDeclarees.push_back(std::make_unique<essais::TOptionsDeclarees>(guid, options));
}

void EssaiPairServeur::LibererConsole() {
    // The service and image references go first, then the interlocutor, then the connector and the
    // factory it was built with. Every step accepts a console that was only partly connected, as
    // after a failed ASSERT.
    FTravaux = nullptr;
    FAppel = nullptr;
    FDistant = nullptr;
    // FObjet is a plain pointer to the object FInterlocuteur refers to, so it is used before that
    // reference is dropped and cleared straight after.
    if (FObjet) FObjet->Liberer();
    FObjet = nullptr;
    FInterlocuteur = nullptr;
    FConnecteur = nullptr;
    FFabrique = nullptr;
}

bool EssaiPairServeur::AttendreQue(const std::function<bool()>& AFonction) {
    return essais::AttendrePar(FAttente.Get(), AFonction);
}

Ref<IInterlocuteur> EssaiPairServeur::ImageDuServeur() {
    const auto connectes = FInterlocuteur->GetInterlocuteursConnectes();
    return connectes.empty() ? nullptr : connectes.front();
}

void EssaiPairServeur::ConnecterTube(bool ACompresse) {
    const String tube = essais::NomTubeDuTest();
    std::vector<std::string> args{plateforme::EnUtf8(tube)};
    if (ACompresse) args.emplace_back(pair_serveur::KArgCompresse);
    DeclarerOptionsDuPair(ACompresse, false);
    FPair = std::make_unique<essais::TProcessusPair>(KT_CHEMIN_PAIR_SERVEUR, args);
    // The connector is created only after the peer has announced itself, so that it does not try a
    // pipe that is not there yet.
    ASSERT_EQ(pair_serveur::KPret, FPair->LireLigne());

    FFabrique = Creer<TFabriqueInvocateursInterlocuteurs>(128, FAttente.Get(), GestionAttenteMax());
    FConnecteur = Ref<IConnecteurServiceCommunication>(Creer<TConnecteurClientTubeNomme>(
        FAttente.Get(), tube, FFabrique.Get(), VERSION_ECHANGES_ACTUELLE, ACCES_CLIENT_TUBE, 0));
    ActiverInterlocuteur();
}

void EssaiPairServeur::ConnecterTcp(bool ACompresse, bool ASousCleCanal) {
    std::vector<std::string> args{plateforme::EnUtf8(essais::NomTubeDuTest())};
    if (ACompresse) args.emplace_back(pair_serveur::KArgCompresse);
    if (ASousCleCanal) args.emplace_back(pair_serveur::KArgCleCanal);
    args.emplace_back(pair_serveur::KArgTcp);
    DeclarerOptionsDuPair(ACompresse, ASousCleCanal);
    FPair = std::make_unique<essais::TProcessusPair>(KT_CHEMIN_PAIR_SERVEUR, args);
    const std::string port = FPair->LireLigne();
    // The space belongs to the prefix, so that only the digits remain for stoi. A line of KPort, a
    // space and 5000 gives 5000, which htons stores as the bytes 13 88.
    const std::string prefixe = std::string(pair_serveur::KPort) + " ";
    ASSERT_EQ(prefixe, port.substr(0, prefixe.size()));
    ASSERT_EQ(pair_serveur::KPret, FPair->LireLigne());

    sockaddr_storage adresse{};
    auto* ipv4 = reinterpret_cast<sockaddr_in*>(&adresse);
    ipv4->sin_family = AF_INET;
    ipv4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ipv4->sin_port = htons(static_cast<uint16_t>(std::stoi(port.substr(prefixe.size()))));
    FFabrique = Creer<TFabriqueInvocateursInterlocuteurs>(128, FAttente.Get(), GestionAttenteMax());
    FConnecteur = Ref<IConnecteurServiceCommunication>(Creer<TConnecteurClientSocket>(
        FAttente.Get(), adresse, FFabrique.Get(), VERSION_ECHANGES_ACTUELLE));
    ActiverInterlocuteur();
}

void EssaiPairServeur::ActiverInterlocuteur() {
    // Subscribed before the connector is activated, or the opening of the first channel could go
    // uncounted.
    FConnecteur->GetInvocateurAbonnes()->Abonner(FCanaux.Get(), false);
    FObjet = Creer<TInterlocuteurServiceCommunication>(1, FConnecteur.Get(), nullptr, false,
                                                       nullptr, nullptr);
    FInterlocuteur = Ref<IInterlocuteur>(static_cast<IInterlocuteur*>(FObjet));
    FInterlocuteur->ActiverConnecteur(true);
}

void EssaiPairServeur::InstallerCleCanal(const std::string& AHexa) {
    ASSERT_NE(nullptr, FDistant.Get());
    UtilitaireInterlocuteursDistants::ActiverChiffrementCanal(FDistant.Get(), OctetsDeHexa(AHexa));
    const std::string commande = std::string(pair_serveur::KCle) + " " + AHexa;
    // The command is sent again at each evaluation until the peer answers KOk, so it may be sent
    // several times. AttendrePar's default deadline of 20 seconds bounds the retries.
    ASSERT_TRUE(AttendreQue([&] { return FPair->Commander(commande) == pair_serveur::KOk; }));
}

void EssaiPairServeur::Demarrer(TransportPair ATransport, bool ACompresse) {
    if (ATransport == TransportPair::Tube) {
        // An ASSERT inside a helper returns from that helper alone; this wrapper stops Demarrer
        // too, before it uses a connection that was not made.
        ASSERT_NO_FATAL_FAILURE(ConnecterTube(ACompresse));
    } else {
        ASSERT_NO_FATAL_FAILURE(ConnecterTcp(ACompresse));
    }
    ASSERT_TRUE(AttendreQue([&] { return ImageDuServeur() != nullptr; }));
    // Kept from here on: InstallerCleCanal requires FDistant to be set, so it can only follow this
    // step.
    FDistant = ImageDuServeur();
    FDistant->ChargerProxies(nullptr);
    ASSERT_TRUE(FDistant->ProxiesCharges());
    ASSERT_TRUE(FDistant->GetListeProxies()->TryGetService(FAppel));
    ASSERT_TRUE(FDistant->GetListeProxies()->TryGetService(FTravaux));
}
