/*
 * Obtains the settings of one CAS, WS-Federation, SAML or OpenID Connect delegation from the
 * server and hands out copies of them. Each GetParametres takes the same path: answer from
 * FParametres when FParametresCharges is set, otherwise find the service, read, and raise the flag
 * only after a successful read, so a failed one is tried again at the next call. Certificate
 * checks take their address from GetParametres and can therefore trigger that first read. Metadata
 * and template calls are not cached and run inside AppelerEnMontrantLEchec. The factory base at
 * the end makes blank providers through the CreerFournisseur of its derived class.
 */
#include "administration/delegations/ImplFournisseursInformationProtocoleDelegation.h"

#include "administration/delegations/FournisseursFramesDelegation.h"
#include "administration/delegations/ParametresASDelegationAuthentification.h"
#include "administration/delegations/ServiceASGestionDelegationsAuthentifications.h"
#include "administration/delegations/ServiceASModelesDelegations.h"
#include "foundation/declarations/ServiceASIntegrationSaml.h"
#include "foundation/declarations/ServiceASIntegrationWsFed.h"
#include "windows/Certificat.h"
#include "windows/TestCertificatServeur.h"

// Each entry repeats the parent class given to KT_CLASSE in the header, so a change of base class
// has to be made in both places.
KT_DEFINIR_CLASSE(TFournisseurInformationsCas, TFournisseurInformationsDelegation,
                  IFournisseurInformationCas)
KT_DEFINIR_CLASSE(TFournisseurInformationsWsFed, TFournisseurInformationsDelegation,
                  IFournisseurInformationWsFed)
KT_DEFINIR_CLASSE(TFournisseurInformationsSaml, TFournisseurInformationsDelegation,
                  IFournisseurInformationSaml)
KT_DEFINIR_CLASSE(TFournisseurInformationsOidc, TFournisseurInformationsDelegation,
                  IFournisseurInformationOidc)
KT_DEFINIR_CLASSE(TCustomInstanciateurFournisseurInformationsProtocole, TObjetInterfacable,
                  IInstanciateurFournisseurInformationDelegation)

// --- CAS ------------------------------------------------------------------------------------

TFournisseurInformationsCas::TFournisseurInformationsCas(
    const TypeParametresASDelegation& AParametres, IDelegationAuthentificationAS* ADelegationAS,
    IFournisseurFrameConfigurationDelegation* AFournisseurFrame, TEntiteAdministrable* AEntite)
    : TFournisseurInformationsDelegation(AParametres, ADelegationAS, AFournisseurFrame, AEntite,
                                         daCAS) {}

// Before the first successful read, values given by SetParametres are returned as they are when
// the server does not answer, and the five fields assigned below are overwritten when it does.
// After that read the flag short-circuits the method, so later SetParametres values are what
// callers get.
TypeParametresCas TFournisseurInformationsCas::GetParametres() {
    if (FParametresCharges) return FParametres;
    Ref<IServiceASGestionDelegationsAuthentifications> service;
    if (!TryGetService(service)) return FParametres;
    TypeParamAuthCas parametres;
    TypePremiereReconnaissance reconnaissance;
    String url;
    // The answer lands in locals, so a refused read cannot leave FParametres half filled.
    if (!service->RecupererParametresCas(GetIdParametres(), parametres, reconnaissance, url))
        return FParametres;
    FParametres.PremierReconnaissance = reconnaissance;
    FParametres.ParamAuthCas = parametres;
    FParametres.IdParametres = GetIdParametres();
    FParametres.Nom = GetNom();
    // The virtual hook runs once per load and its result is stored: an override whose address
    // changes later is not consulted again.
    FParametres.UrlDeService = CalculerUrlDeService(url);
    // Raised last: if a call above throws, the flag is still false and the next call reads again.
    FParametresCharges = true;
    return FParametres;
}

// The address tested is the one in the settings, so this call may load them first and let a
// service failure through. If the read does not succeed, the test runs on whatever address
// FParametres already holds.
void TFournisseurInformationsCas::VerifierCertificat(const Ref<ICertificat>& ACertificat) {
    TestCertificatServeur::TesterCertificatPourUrl(GetParametres().UrlDeService, ACertificat);
}

TypeInfosModelesConfiguration TFournisseurInformationsCas::GetInfosModelesConfiguration() {
    return {};
}

TForm* TFournisseurInformationsCas::GetFicheConfigClient(TComponent*) {
    return nullptr;
}

// --- WS-Federation --------------------------------------------------------------------------

TFournisseurInformationsWsFed::TFournisseurInformationsWsFed(
    const TypeParametresASDelegation& AParametres, IDelegationAuthentificationAS* ADelegationAS,
    IFournisseurFrameConfigurationDelegation* AFournisseurFrame, TEntiteAdministrable* AEntite)
    : TFournisseurInformationsDelegation(AParametres, ADelegationAS, AFournisseurFrame, AEntite,
                                         daWsFed) {}

// Same path as the CAS provider, with the server's contact status kept alongside the settings.
TypeParametresWsFed TFournisseurInformationsWsFed::GetParametres() {
    if (FParametresCharges) return FParametres;
    Ref<IServiceASGestionDelegationsAuthentifications> service;
    if (!TryGetService(service)) return FParametres;
    TypeParamAuthWsFed parametres;
    String url;
    // Stays scs_Inconnu if the service succeeds without setting it.
    TypeStatutContactServeur statut = scs_Inconnu;
    if (!service->RecupererParametresWsFed(GetIdParametres(), parametres, url, statut))
        return FParametres;
    FParametres.ParamAuthWsFed = parametres;
    FParametres.IdParametres = GetIdParametres();
    FParametres.Nom = GetNom();
    FParametres.UrlDeService = CalculerUrlDeService(url);
    FParametres.ServeurContacte = statut;
    // This value comes from the delegation parameters given to the provider, not from the
    // service's answer, and is frozen with the rest once the flag is set.
    FParametres.EstEntityIdForce = ParametresAS().EstEntityIdForce;
    FParametresCharges = true;
    return FParametres;
}

void TFournisseurInformationsWsFed::VerifierCertificat(const Ref<ICertificat>& ACertificat) {
    TestCertificatServeur::TesterCertificatPourUrl(GetParametres().UrlDeService, ACertificat);
}

// Asks the server at each call. The string is declared outside the lambda and captured by
// reference, so it is still empty if the service is absent or fails before the assignment.
String TFournisseurInformationsWsFed::GetFederationMetadata() {
    String metadata;
    Ref<IServiceASGestionDelegationsAuthentifications> service;
    if (!TryGetService(service)) return metadata;
    AppelerEnMontrantLEchec([&] { metadata = service->GetFederationMetadata(); });
    return metadata;
}

// Returns no result itself: AIdAppel is passed on so that the service can tie the check to its
// call. Without the service nothing is sent, and the caller is not told.
void TFournisseurInformationsWsFed::VerifierUrlMetadata(const TGUID& AIdAppel, const String& AUrl) {
    Ref<IServiceASIntegrationWsFed> service;
    if (!TryGetService(service)) return;
    AppelerEnMontrantLEchec(
        [&] { service->VerifierUrlMetadata(AIdAppel, GetIdParametres(), GetNom(), AUrl); });
}

// --- SAML -----------------------------------------------------------------------------------

TFournisseurInformationsSaml::TFournisseurInformationsSaml(
    const TypeParametresASDelegation& AParametres, IDelegationAuthentificationAS* ADelegationAS,
    IFournisseurFrameConfigurationDelegation* AFournisseurFrame, TEntiteAdministrable* AEntite)
    : TFournisseurInformationsDelegation(AParametres, ADelegationAS, AFournisseurFrame, AEntite,
                                         daSAML) {}

// The service fills the whole structure here, so the id and name are the ones it answered, where
// the CAS and WS-Federation providers put in their own.
TypeParametresSaml TFournisseurInformationsSaml::GetParametres() {
    if (FParametresCharges) return FParametres;
    Ref<IServiceASGestionDelegationsAuthentifications> service;
    if (!TryGetService(service)) return FParametres;
    TypeParametresSaml lus;
    if (!service->RecupererParametresSaml(GetIdParametres(), lus)) {
        // A delegation being added shows the address it will have.
        TypeParametresSaml copie = FParametres;
        // The address goes into a copy and the flag stays false, so FParametres is unchanged and
        // the next call asks the server again. The default CalculerUrlDeService returns its
        // argument unchanged, so only an override yields an address here.
        copie.UrlDeService = CalculerUrlDeService(String());
        return copie;
    }
    // Has to come before the move, which gives up the contents of lus.
    lus.UrlDeService = CalculerUrlDeService(lus.UrlDeService);
    FParametres = std::move(lus);
    FParametresCharges = true;
    return FParametres;
}

void TFournisseurInformationsSaml::VerifierCertificat(const Ref<ICertificat>& ACertificat) {
    TestCertificatServeur::TesterCertificatPourUrl(GetParametres().UrlDeService, ACertificat);
}

String TFournisseurInformationsSaml::GetFederationMetadata() {
    String metadata;
    Ref<IServiceASGestionDelegationsAuthentifications> service;
    if (!TryGetService(service)) return metadata;
    AppelerEnMontrantLEchec([&] { metadata = service->GetFederationMetadata(); });
    return metadata;
}

// Uses the SAML integration service, while GetFederationMetadata uses the delegation management
// service; the two are looked up separately, so one can answer without the other.
void TFournisseurInformationsSaml::VerifierUrlMetadata(const TGUID& AIdAppel, const String& AUrl) {
    Ref<IServiceASIntegrationSaml> service;
    if (!TryGetService(service)) return;
    AppelerEnMontrantLEchec(
        [&] { service->VerifierUrlMetadata(AIdAppel, GetIdParametres(), GetNom(), AUrl); });
}

// --- OpenID Connect -------------------------------------------------------------------------

TFournisseurInformationsOidc::TFournisseurInformationsOidc(
    const TypeParametresASDelegation& AParametres, IDelegationAuthentificationAS* ADelegationAS,
    IFournisseurFrameConfigurationDelegation* AFournisseurFrame, TEntiteAdministrable* AEntite)
    : TFournisseurInformationsDelegation(AParametres, ADelegationAS, AFournisseurFrame, AEntite,
                                         daOidc) {}

// Stores the answer as received: this provider has no CalculerUrlDeService step, and an override
// cannot adjust the address.
TypeParametresOidc TFournisseurInformationsOidc::GetParametres() {
    if (FParametresCharges) return FParametres;
    Ref<IServiceASGestionDelegationsAuthentifications> service;
    if (!TryGetService(service)) return FParametres;
    TypeParametresOidc lus;
    if (!service->RecupererParametresOidc(GetIdParametres(), lus)) return FParametres;
    FParametres = std::move(lus);
    FParametresCharges = true;
    return FParametres;
}

TypeInfosModelesConfiguration TFournisseurInformationsOidc::GetInfosModelesConfiguration() {
    return {};
}

// The template number is passed on without a range check. A default-built structure comes back
// when the service is absent or fails before answering, so the result alone does not tell a
// failure from a blank template.
TypeParametresOidc
TFournisseurInformationsOidc::GetModeleConfigurationOidc(uint32_t ANumeroModele) {
    TypeParametresOidc modele;
    Ref<IServiceASModelesDelegations> service;
    if (!TryGetService(service)) return modele;
    AppelerEnMontrantLEchec([&] { modele = service->GetModeleConfigurationOidc(ANumeroModele); });
    return modele;
}

// Acts on the server's templates only: FParametres and its flag are untouched, so settings already
// loaded are not read again.
void TFournisseurInformationsOidc::MettreAJourModelesConfiguration(bool AAvecProgression) {
    Ref<IServiceASModelesDelegations> service;
    if (!TryGetService(service)) return;
    AppelerEnMontrantLEchec([&] { service->MettreAJourModelesConfiguration(AAvecProgression); });
}

// --- factories ------------------------------------------------------------------------------

TCustomInstanciateurFournisseurInformationsProtocole::
    TCustomInstanciateurFournisseurInformationsProtocole(
        TEntiteAdministrable* AEntite, TypeDelegationAuthentification AProtocole,
        IFournisseurFrameConfigurationDelegation* AFournisseurFrame)
    : TObjetInterfacable(true), FEntite(AEntite), FProtocole(AProtocole),
      FFournisseurFrame(AFournisseurFrame) {}

TCustomInstanciateurFournisseurInformationsProtocole::
    ~TCustomInstanciateurFournisseurInformationsProtocole() = default;

// A blank provider is an ordinary one built from default parameters, so a derived factory has a
// single creation method to write. A null delegation gives an empty Ref without reaching that
// method.
Ref<IFournisseurInformationDelegation>
TCustomInstanciateurFournisseurInformationsProtocole::CreerFournisseurVierge(
    IDelegationAuthentificationAS* ADelegationAS) {
    if (!ADelegationAS) return {};
    return CreerFournisseur(ADelegationAS, TypeParametresASDelegation{});
}
