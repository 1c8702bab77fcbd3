/*
 * Adapts the CAS information provider to the HTTP server and supplies the factory that creates it.
 * Template requests look up the templates' service on each call, then run under a wrapper that
 * shows failures, so callers get a default result rather than an exception of the Exception
 * family. The service address follows another path: it comes from the server's listening manager.
 */
#include "administration/delegations/ImplFournisseurInformationsCasHttpVellary.h"

#include "administration/delegations/ServiceASModelesDelegations.h"

KT_DEFINIR_CLASSE(ENotImplemented, Exception)
KT_DEFINIR_CLASSE(TFournisseurInformationsCasVelHttp, TFournisseurInformationsCas)
KT_DEFINIR_CLASSE(TInstanciateurFournisseurInformationsCasHttpVellary,
                  TCustomInstanciateurFournisseurInformationsProtocole)

TypeInfosModelesConfiguration TFournisseurInformationsCasVelHttp::GetInfosModelesConfiguration() {
    TypeInfosModelesConfiguration infos;
    Ref<IServiceASModelesDelegations> service;
    if (!TryGetService(service)) return infos;
    // If the service raises, the assignment does not take place and infos stays as constructed; an
    // empty answer can therefore mean no service, a failure or no templates.
    AppelerEnMontrantLEchec([&] { infos = service->GetTypeInfosModelesConfiguration(daCAS); });
    return infos;
}

// Returns nothing, so the caller cannot tell an update from a missing service, which is passed
// over without a message.
void TFournisseurInformationsCasVelHttp::MettreAJourModelesConfiguration(bool AAvecProgression) {
    Ref<IServiceASModelesDelegations> service;
    if (!TryGetService(service)) return;
    AppelerEnMontrantLEchec([&] { service->MettreAJourModelesConfiguration(AAvecProgression); });
}

bool TFournisseurInformationsCasVelHttp::EstUnModeleCasPersonnalise(
    const TypeParametresCas& AParametres, uint32_t ANumeroModele) {
    // False is also the answer without the service or after a failure, so it does not prove that
    // the template is unmodified.
    bool personnalise = false;
    Ref<IServiceASModelesDelegations> service;
    if (!TryGetService(service)) return personnalise;
    AppelerEnMontrantLEchec(
        [&] { personnalise = service->EstUnModeleCasPersonnalise(AParametres, ANumeroModele); });
    return personnalise;
}

TypeParametresCas
TFournisseurInformationsCasVelHttp::GetModeleConfigurationCas(uint32_t ANumeroModele) {
    TypeParametresCas modele;
    Ref<IServiceASModelesDelegations> service;
    if (!TryGetService(service)) return modele;
    AppelerEnMontrantLEchec([&] { modele = service->GetModeleConfigurationCas(ANumeroModele); });
    return modele;
}

TForm* TFournisseurInformationsCasVelHttp::GetFicheConfigClient(TComponent*) {
    // Raised directly, outside AppelerEnMontrantLEchec, so it reaches the caller.
    throw ENotImplemented(u"TFournisseurInformationsCasVelHttp.GetFicheConfigClient");
}

String TFournisseurInformationsCasVelHttp::CalculerUrlDeService(const String& AUrlRenvoyee) {
    const String publique = UrlPubliqueServeur();
    // With public address "A" and answered address "B" the result is "A"; with an empty public
    // address it is "B".
    return publique.empty() ? AUrlRenvoyee : publique;
}

TInstanciateurFournisseurInformationsCasHttpVellary::
    TInstanciateurFournisseurInformationsCasHttpVellary(
        TEntiteAdministrable* AEntite, IFournisseurFrameConfigurationDelegation* AFournisseurFrame)
    : TCustomInstanciateurFournisseurInformationsProtocole(AEntite, daCAS, AFournisseurFrame) {}

Ref<IFournisseurInformationDelegation>
TInstanciateurFournisseurInformationsCasHttpVellary::CreerFournisseur(
    IDelegationAuthentificationAS* ADelegationAS, const TypeParametresASDelegation& AParametres) {
    // The protocol is not passed here: the provider's inherited constructor takes only these four
    // arguments.
    return Ref<IFournisseurInformationDelegation>(Creer<TFournisseurInformationsCasVelHttp>(
        AParametres, ADelegationAS, FournisseurFrame(), Entite()));
}
