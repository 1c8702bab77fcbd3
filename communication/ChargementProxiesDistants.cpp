#include "communication/ChargementProxiesDistants.h"

#include "communication/I_GestionDonneesAnnexes.h"
#include "communication/ImplServiceGestionProxies.h"
#include "communication/ImplServiceVerificationContraintesApplicatives.h"
#include "communication/InvocateurMultipleCS.h"
#include "communication/ProxyGeneriqueServiceInvocable.h"
#include "communication/ServiceGestionProxies.h"
#include "platform/rtl/Exceptions.h"

void ChargerProxiesDistants(TListeProxiesServicesInvocables* AListeProxies,
                            IInvocateurService* AInvocateur,
                            TGestionnaireInvocateursMultiplesCS* AGestInvocateursCS,
                            TypeClasseFormatSerialisation AFormat,
                            Ref<IGestionDonneesAnnexes>& AGestionDonneesAnnexes) {
    AGestionDonneesAnnexes = nullptr;
    if (AListeProxies == nullptr || AInvocateur == nullptr)
        throw EArgumentException(plateforme::RS_ArgumentNonValide);

    // Both ends know the proxy-management service: each describes it from its own copy.
    Ref<TProxyGeneriqueServiceInvocable> proxyGestion =
        ProxyGeneriqueServiceInvocable::CreerPourCible(
            TypeInfo<Ref<IServiceGestionProxies>>(), nullptr, kTypeClientServiceGestionProxies,
            kAutorisationsServiceGestionProxies, false, AFormat);
    proxyGestion->SetInvocateur(AInvocateur);
    const Ref<IServiceGestionProxies> gestion = Interroger<IServiceGestionProxies>(
        static_cast<IProxyServiceInvocable*>(proxyGestion.Get()));
    if (!gestion) throw EIntfCastError(plateforme::RS_InterfaceNonSupportee);

    TypeTableauProxies proxies, proxiesNotif;
    Ref<IGestionDonneesAnnexes> gestionDonnees;
    gestion->RecupererProxies(AInvocateur->GetTypeDeClient(), proxies, gestionDonnees,
                              proxiesNotif);
    AGestionDonneesAnnexes = gestionDonnees;

    for (const Ref<IProxyServiceInvocable>& p : proxies) {
        if (!p) continue;
        p->SetInvocateur(AInvocateur);
        AListeProxies->AjouterProxy(p.Get());
    }
    // A notification proxy fires the local multicast invoker: it needs no invoker.
    if (AGestInvocateursCS != nullptr)
        for (const Ref<IProxyServiceInvocable>& p : proxiesNotif)
            if (p) AGestInvocateursCS->AjouterProxy(p.Get(), apiProxyDelencheInvocateur);

    Ref<IServiceVerificationContraintesApplicatives> contraintes;
    if (AListeProxies->TryGetService(contraintes) && contraintes)
        contraintes->VerifierContraintesApplicatives();
}
