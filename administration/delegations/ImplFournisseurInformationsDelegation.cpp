/*
 * Holds what the protocol providers have in common: a copy of the delegation's settings, the
 * window factory and access to the server through the administered entity. Subclasses obtain a
 * service with TryGetService, which relies on TryGetServiceDeGuid, and may wrap the call in
 * AppelerEnMontrantLEchec. The entity is kept as a plain pointer, so it must outlive the provider.
 */
#include "administration/delegations/ImplFournisseurInformationsDelegation.h"

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "administration/delegations/FournisseursFramesDelegation.h"
#include "administration/delegations/ParametresASDelegationAuthentification.h"
#include "administration/screens/GestionASAdminEcouteHttp.h"
#include "administration/servers/GestionServeurAdministre.h"
#include "application/I_MessageSimple.h"
#include "platform/rtl/Exceptions.h"

KT_DEFINIR_CLASSE(TFournisseurInformationsDelegation, TObjetInterfacable,
                  IFournisseurInformationDelegation)

TFournisseurInformationsDelegation::TFournisseurInformationsDelegation(
    const TypeParametresASDelegation& AParametres, IDelegationAuthentificationAS* ADelegationAS,
    IFournisseurFrameConfigurationDelegation* AFournisseurFrame, TEntiteAdministrable* AEntite,
    TypeDelegationAuthentification AProtocole)
    : TObjetInterfacable(true), FParametresAS(AParametres),
      FGereEntityIdForce(ADelegationAS && ADelegationAS->GereEntityIdForce()),
      FProtocole(AProtocole), FFournisseurFrame(AFournisseurFrame), FEntite(AEntite) {}

TFournisseurInformationsDelegation::~TFournisseurInformationsDelegation() = default;

// Accepts a certificate by returning without raising; a protocol with requirements overrides it.
void TFournisseurInformationsDelegation::VerifierCertificat(const Ref<ICertificat>&) {}

std::unique_ptr<TKtSkinForm> TFournisseurInformationsDelegation::CreerFrameConfiguration() {
    // Without a window factory there is no configuration window, and the caller receives null.
    if (!FFournisseurFrame) return nullptr;
    return FFournisseurFrame->CreerFrameParametres(this);
}

bool TFournisseurInformationsDelegation::TryGetServiceDeGuid(const TGUID& AGuid,
                                                             void*& AService) const {
    // Cleared first because TryGetService adopts this pointer even when the search fails.
    AService = nullptr;
    auto* serveur = dynamic_cast<TGestionServeurAdministre*>(FEntite);
    // A null entity or one of another type gives a null cast and so false. Success also needs a
    // non-null pointer, whatever the server answered.
    return serveur && serveur->TryGetServiceDeGuid(AGuid, AService) && AService;
}

String TFournisseurInformationsDelegation::UrlPubliqueServeur() const {
    if (!FEntite) return {};
    auto* ecoute = FEntite->GetObjet<TGestionASAdminEcouteHttp>();
    // Empty stands for "not known", which lets the HTTP server's providers fall back to the
    // answered address.
    return ecoute ? ecoute->GetUrlPubliqueServeur() : String();
}

bool TFournisseurInformationsDelegation::AppelerEnMontrantLEchec(
    const std::function<void()>& AAppel) {
    try {
        AAppel();
        return true;
    } catch (const Exception& e) {
        // Only the Exception family is caught here; anything else thrown by the call passes on to
        // the caller.
        I_MessageSimple::MessageInformation(e.Message, String());
        return false;
    }
}
