/*
 * Gives a server entity its connector through one factory interface, with a pipe version that
 * holds a pipe name and a socket version that holds an address. CreerConnecteur builds a new
 * client at the protocol version VERSION_ECHANGES_ACTUELLE, from the wait object and invoker
 * factory the caller supplies. Only the socket version has something to refresh: after SetAdresse,
 * ActualiserConnecteur carries the new address to a connector that already exists.
 */
#include "administration/servers/FabriquesConnecteursServicesCommunication.h"

#include "communication/ConnecteurServiceCommunication.h"
#include "foundation/services/AttenteBloquante.h"
#include "platform/rtl/Exceptions.h"


KT_DEFINIR_CLASSE(TFabriqueConnecteursClientsTubesNommes, TObjetInterfacable,
                  IFabriqueConnecteursServicesCommunication)
KT_DEFINIR_CLASSE(TFabriqueConnecteursClientsSockets, TObjetInterfacable,
                  IFabriqueConnecteursServicesCommunication)

TFabriqueConnecteursClientsTubesNommes::TFabriqueConnecteursClientsTubesNommes(
    const String& ANomTube)
    : TObjetInterfacable(true), FNomTube(ANomTube) {}

namespace {

// The pipe connector to a server of this machine, which takes the server only when it runs
// under an account the console trusts.
Ref<IConnecteurServiceCommunication>
CreerConnecteurTube(IAttente* AAttente, const String& ANom,
                    IFabriqueInvocateursInterlocuteurs* AFabrique) {
    return Ref<IConnecteurServiceCommunication>(Creer<TConnecteurClientTubeNomme>(
        AAttente, ANom, AFabrique, VERSION_ECHANGES_ACTUELLE, ACCES_CLIENT_TUBE, 0u, true));
}

} // namespace

Ref<IConnecteurServiceCommunication> TFabriqueConnecteursClientsTubesNommes::CreerConnecteur(
    IAttente* AAttente, IFabriqueInvocateursInterlocuteurs* AFabriqueInvocateurs) {
    return CreerConnecteurTube(AAttente, FNomTube, AFabriqueInvocateurs);
}

TFabriqueConnecteursClientsSockets::TFabriqueConnecteursClientsSockets(
    const sockaddr_storage& AAdresse)
    : TObjetInterfacable(true), FAdresse(AAdresse) {}

Ref<IConnecteurServiceCommunication> TFabriqueConnecteursClientsSockets::CreerConnecteur(
    IAttente* AAttente, IFabriqueInvocateursInterlocuteurs* AFabriqueInvocateurs) {
    // The connector is built from the address as it stands now. A later SetAdresse changes
    // FAdresse alone, so a connector already handed out needs ActualiserConnecteur to follow.
    const sockaddr_storage copie = FAdresse;
    return Ref<IConnecteurServiceCommunication>(Creer<TConnecteurClientSocket>(
        AAttente, copie, AFabriqueInvocateurs, VERSION_ECHANGES_ACTUELLE));
}

void TFabriqueConnecteursClientsSockets::ActualiserConnecteur(
    IConnecteurServiceCommunication* AConnecteur) {
    Ref<IConnecteurSockets> sockets;
    // A connector without the socket interface, such as a pipe one, raises here before any address
    // is set.
    if (!Supports(AConnecteur, sockets)) throw EIntfCastError(u"IConnecteurSockets");
    sockets->SetAdresse(FAdresse);
}
