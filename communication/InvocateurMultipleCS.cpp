/*
 * Joins a list of service proxies to the multicast invokers that the base class supplies per
 * service. Every binding goes through GetInvocateurPourProxy, which finds the invoker from the
 * description the proxy gives of its service; AssocierProxy then sets one of two directions, and
 * DissocierProxy works out from the proxy's target which one to undo. AbonnerProxies binds proxies
 * that another manager lists to this manager's invokers, so those bindings are undone with
 * DesabonnerProxies on this same manager: ViderListeProxies covers only the proxies in its own
 * list.
 */
#include "communication/InvocateurMultipleCS.h"

#include "platform/rtl/Exceptions.h"

KT_DEFINIR_CLASSE(TGestionnaireInvocateursMultiplesCS, TGestionnaireInvocateursMultiples)

TGestionnaireInvocateursMultiplesCS::TGestionnaireInvocateursMultiplesCS()
    : TGestionnaireInvocateursMultiples(geiAbandonner),
      FListeProxies(Creer<TListeProxiesServicesInvocables>()) {}

TGestionnaireInvocateursMultiplesCS::~TGestionnaireInvocateursMultiplesCS() {
    // Unbinding needs both the list and the base class's invokers, so it comes before the list is
    // freed and before the base destructor runs.
    ViderListeProxies();
    FreeAndNil(FListeProxies);
}

void TGestionnaireInvocateursMultiplesCS::AjouterProxy(IProxyServiceInvocable* AProxy,
                                                       TypeAssocProxyInvocateurMultiple AAssoc) {
    FListeProxies->AjouterProxy(AProxy);
    AssocierProxy(AProxy, AAssoc);
}

TypeTableauProxies
TGestionnaireInvocateursMultiplesCS::TableauProxies(uint32_t ATypeDeClient) const {
    return FListeProxies->TableauProxies(ATypeDeClient);
}

TBytes TGestionnaireInvocateursMultiplesCS::InvoquerService(
    const TGUID& AGuidService, int32_t AIndiceMethode, const TBytes& AParametres,
    const TBytes& ADonneesAnnexes, IGestionDonneesAnnexes* AGestionDonneesAnnexes,
    IContexteSerialisation* AContexteSerialisation, uint32_t AAutorisations) {
    return FListeProxies->InvoquerService(AGuidService, AIndiceMethode, AParametres,
                                          ADonneesAnnexes, AGestionDonneesAnnexes,
                                          AContexteSerialisation, AAutorisations);
}

void TGestionnaireInvocateursMultiplesCS::ViderListeProxies() {
    // The list's own table holds every proxy while they are unbound.
    for (const Ref<IProxyServiceInvocable>& proxy : FListeProxies->TousLesProxies())
        DissocierProxy(proxy.Get());
    FListeProxies->Vider();
}

void TGestionnaireInvocateursMultiplesCS::AbonnerProxies(
    TGestionnaireInvocateursMultiplesCS* AGestInvocateursCS,
    TypeAssocProxyInvocateurMultiple AAssoc) {
    // The proxies come from the other manager, but AssocierProxy looks up the invoker in this one.
    // The other manager's list is read and left as it is.
    for (const Ref<IProxyServiceInvocable>& proxy :
         AGestInvocateursCS->TableauProxies(TYPE_CLIENT_TOUS))
        AssocierProxy(proxy.Get(), AAssoc);
}

void TGestionnaireInvocateursMultiplesCS::DesabonnerProxies(
    TGestionnaireInvocateursMultiplesCS* AGestInvocateursCS) {
    for (const Ref<IProxyServiceInvocable>& proxy :
         AGestInvocateursCS->TableauProxies(TYPE_CLIENT_TOUS))
        DissocierProxy(proxy.Get());
}

TObjInvocateurMultipleInterface*
TGestionnaireInvocateursMultiplesCS::GetInvocateurPourProxy(IProxyServiceInvocable* AProxy) {
    const Ref<IAvecInfoServiceInvocable> avecInfo = Interroger<IAvecInfoServiceInvocable>(AProxy);
    if (!avecInfo) throw EIntfCastError(u"Le proxy ne donne pas la description de son service");
    const Ref<IInterface> invocateur =
        GetInvocateurPourInfoService(avecInfo->GetInfoService().Get());
    // Held by this manager's cache by GUID.
    auto* resultat = dynamic_cast<TObjInvocateurMultipleInterface*>(invocateur.Get());
    if (resultat == nullptr) throw EIntfCastError(u"Aucun invocateur pour le service");
    return resultat;
}

void TGestionnaireInvocateursMultiplesCS::AssocierProxy(IProxyServiceInvocable* AProxy,
                                                        TypeAssocProxyInvocateurMultiple AAssoc) {
    TObjInvocateurMultipleInterface* invocateur = GetInvocateurPourProxy(AProxy);
    switch (AAssoc) {
    case apiProxyDelencheInvocateur:
        AProxy->SetCible(invocateur->Invocateur().Get());
        break;
    case apiInvocateurDelencheProxy:
        // Taken by the description's GUID, which is the proxy's service GUID.
        invocateur->Abonner(static_cast<IInterface*>(AProxy), nullptr, false);
        break;
    // Any other value leaves the proxy unbound, although the invoker has already been looked up
    // and that lookup can throw.
    default:
        break;
    }
}

void TGestionnaireInvocateursMultiplesCS::DissocierProxy(IProxyServiceInvocable* AProxy) {
    // The target tells the two directions apart: in this class only apiProxyDelencheInvocateur
    // sets one, so a proxy without a target is taken to be subscribed. Desabonner is then given
    // the same interface pointer that Abonner received.
    if (AProxy->GetCible()) {
        AProxy->SetCible(nullptr);
        return;
    }
    GetInvocateurPourProxy(AProxy)->Desabonner(static_cast<IInterface*>(AProxy), nullptr);
}
