#pragma once
// The proxy-management service of an interlocutor: the peer fetches through it the proxies
// of the services this side offers to its client kind, the annex-data manager their calls
// carry data for, and the proxies of the notifications this side sends.

#include "communication/ServiceGestionProxies.h"
#include "communication/ServiceInvocable.h"

#include <cstdint>

class TGestionnaireInvocateursMultiplesCS;

// Client-kind mask of the proxy-management service's proxy.
constexpr uint32_t kTypeClientServiceGestionProxies = 0x80000000u;

class TServiceGestionProxies : public TServiceInvocable, public virtual IServiceGestionProxies {
    KT_CLASSE(TServiceGestionProxies, TServiceInvocable)
public:
    // AGestInvocateursCS may be null (no notification proxies); neither it nor the list is
    // owned. AFormat: the interlocutor's serialisation format (null: TFSTout).
    TServiceGestionProxies(TListeProxiesServicesInvocables* AListeProxies,
                           TGestionnaireInvocateursMultiplesCS* AGestInvocateursCS,
                           IAvecGestionDonneesAnnexes* AAvecGestion,
                           TypeClasseFormatSerialisation AFormat);

    void RecupererProxies(uint32_t ATypeDeClient, TypeTableauProxies& ATableauProxies,
                          Ref<IGestionDonneesAnnexes>& AGestion,
                          TypeTableauProxies& ATableauProxiesNotif) override;

protected:
    // Options 0x8100, client kind 0x80000000, not asynchronous, the interlocutor's format.
    void DeclarerProxies() override;

private:
    TGestionnaireInvocateursMultiplesCS* FGestInvocateursCS; // not owned
    // Not counted: the interlocutor owns the list that holds this service.
    IAvecGestionDonneesAnnexes* FAvecGestion;
    TypeClasseFormatSerialisation FFormat;
};
