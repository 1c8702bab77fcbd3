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

Ref<IConnecteurServiceCommunication> TFabriqueConnecteursClientsTubesNommes::CreerConnecteur(
    IAttente* AAttente, IFabriqueInvocateursInterlocuteurs* AFabriqueInvocateurs) {
    return Ref<IConnecteurServiceCommunication>(Creer<TConnecteurClientTubeNomme>(
        AAttente, FNomTube, AFabriqueInvocateurs, VERSION_ECHANGES_ACTUELLE, ACCES_CLIENT_TUBE, 0));
}

TFabriqueConnecteursClientsSockets::TFabriqueConnecteursClientsSockets(
    const sockaddr_storage& AAdresse)
    : TObjetInterfacable(true), FAdresse(AAdresse) {}

Ref<IConnecteurServiceCommunication> TFabriqueConnecteursClientsSockets::CreerConnecteur(
    IAttente* AAttente, IFabriqueInvocateursInterlocuteurs* AFabriqueInvocateurs) {
    const sockaddr_storage copie = FAdresse;
    return Ref<IConnecteurServiceCommunication>(Creer<TConnecteurClientSocket>(
        AAttente, copie, AFabriqueInvocateurs, VERSION_ECHANGES_ACTUELLE));
}

void TFabriqueConnecteursClientsSockets::ActualiserConnecteur(
    IConnecteurServiceCommunication* AConnecteur) {
    Ref<IConnecteurSockets> sockets;
    if (!Supports(AConnecteur, sockets)) throw EIntfCastError(u"IConnecteurSockets");
    sockets->SetAdresse(FAdresse);
}
