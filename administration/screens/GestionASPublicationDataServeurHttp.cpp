#include "administration/screens/GestionASPublicationDataServeurHttp.h"

#include "administration/screens/GestionASAdminEcouteHttp.h"
#include "administration/servers/GestionServeurAdministre.h"
#include "application/I_MessageSimple.h"
#include "serialization/formats/ExceptionSerialisable.h"

KT_DEFINIR_CLASSE(TGestionASPublicationDataServeurHttp, TObjetInterfacable, IActualisable)

TGestionASPublicationDataServeurHttp::TGestionASPublicationDataServeurHttp(
    TGestionServeurAdministre* AServeur)
    : TObjetInterfacable(false), FServeur(AServeur) {
    FServeur->EnregistrerObjet(ClassType(), this, true, true, true);
}

void TGestionASPublicationDataServeurHttp::Actualiser() {
    Ref<IServiceASPublicationDataServeurHttp> service;
    if (!FServeur->TryGetService(service)) return;
    FInfos = service->GetInfos();
    FInfosLues = true;
}

void TGestionASPublicationDataServeurHttp::Publier() {
    Appeler(true);
}

void TGestionASPublicationDataServeurHttp::Depublier() {
    Appeler(false);
}

void TGestionASPublicationDataServeurHttp::Appeler(bool APublier) {
    Ref<IServiceASPublicationDataServeurHttp> service;
    if (!FServeur->TryGetService(service)) {
        // A silent no-op would let the administrator believe the publication changed.
        I_MessageSimple::MessageSansTitre(RS_DemandeNonTransmiseServeurNonConnecte);
        return;
    }
    try {
        if (APublier)
            service->Publier();
        else
            service->Depublier();
    } catch (const EExceptionSerialisableAvecTitre& e) {
        I_MessageSimple::MessageAvecTitre(e.Message, e.GetTitre());
    } catch (const Exception& e) {
        I_MessageSimple::MessageInformation(e.Message, String());
    }
    try {
        Actualiser();
    } catch (const Exception&) {
        // The next refresh reads it again; the screens are refreshed all the same.
    }
    FServeur->ForcerActualisation(false, 0, 0);
}
