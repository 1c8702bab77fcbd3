#include "administration/screens/GestionASPublicationDataServeurHttp.h"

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
    try {
        Ref<IServiceASPublicationDataServeurHttp> service =
            FServeur->GetService<IServiceASPublicationDataServeurHttp>();
        if (APublier)
            service->Publier();
        else
            service->Depublier();
    } catch (const EExceptionSerialisableAvecTitre& e) {
        I_MessageSimple::MessageAvecTitre(e.Message, e.GetTitre());
    } catch (const Exception& e) {
        I_MessageSimple::MessageSansTitre(e.Message);
    }
    try {
        Actualiser();
    } catch (const Exception&) {
        // The next refresh reads it again.
    }
    FServeur->ForcerActualisation(false, 0, 0);
}
