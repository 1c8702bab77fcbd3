#include "communication/ChargementProxiesDistants.h"

#include "communication/I_GestionDonneesAnnexes.h"
#include "communication/ImplServiceGestionProxies.h"
#include "communication/ImplServiceVerificationContraintesApplicatives.h"
#include "communication/InvocateurMultipleCS.h"
#include "communication/ProxyGeneriqueServiceInvocable.h"
#include "communication/ServiceGestionProxies.h"
#include "platform/rtl/Exceptions.h"

namespace {
// Why the peer's description of this proxy's service was refused; empty when accepted.
String RefusDe(IProxyServiceInvocable* AProxy) {
    const auto* generique = dynamic_cast<TProxyGeneriqueServiceInvocable*>(AProxy);
    return generique != nullptr ? generique->GetRefus() : String();
}
} // namespace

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
        if (const String refus = RefusDe(p.Get()); !refus.empty()) {
            AListeProxies->RefuserService(p->GetGuidService(), refus);
            continue;
        }
        p->SetInvocateur(AInvocateur);
        AListeProxies->AjouterProxy(p.Get());
    }
    // A notification proxy fires the local multicast invoker: it needs no invoker. One whose
    // description was refused would fire it with frames laid out wrong: it is left out.
    if (AGestInvocateursCS != nullptr)
        for (const Ref<IProxyServiceInvocable>& p : proxiesNotif)
            if (p && RefusDe(p.Get()).empty())
                AGestInvocateursCS->AjouterProxy(p.Get(), apiProxyDelencheInvocateur);

    Ref<IServiceVerificationContraintesApplicatives> contraintes;
    if (AListeProxies->TryGetService(contraintes) && contraintes)
        contraintes->VerifierContraintesApplicatives();
}
