/*
 * Keeps a local picture of one server's delegations and sends changes to that server. A refresh
 * asks the delegation service for everything, rebuilds the list and makes an information provider
 * for each delegation it keeps; the queries answer from that picture. A change goes the other way:
 * the service is called first, then a refresh reads the list back instead of patching it, so
 * references into the list do not outlive a change. Creating a WS-Federation or SAML delegation
 * also polls the contact status for a while. Edits and creations show their failures, whereas the
 * direct setters let them through.
 */
#include "administration/delegations/GestionASDelegationsAuthentification.h"

#include "administration/delegations/FournisseurInformationDelegation.h"
#include "administration/delegations/ParametresASDelegationAuthentification.h"
#include "administration/delegations/ServiceASGestionDelegationsAuthentifications.h"
#include "administration/delegations/Type_ParametresDelegations.h"
#include "administration/delegations/UtilitaireAuthentification.h"
#include "administration/servers/GestionServeurAdministre.h"
#include "application/I_MessageSimple.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/services/AttenteBloquante.h"
#include "platform/crypto/Cng.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "windows/Certificat.h"
#include "windows/I_JournalEvenements.h"

#include <functional>
#include <utility>

KT_DEFINIR_CLASSE(TGestionASDelegationsAuthentification, TObjetInterfacable, IActualisable)

KT_CHAINE_RESSOURCE(RS_DelegationsEnCollision_SS, u"Délégations de même identifiant (%s) : %s");

TGestionASDelegationsAuthentification::TGestionASDelegationsAuthentification(
    TGestionServeurAdministre* AServeur, TypeInstanciateurs AInstanciateurs)
    : TObjetInterfacable(false), FServeur(AServeur), FInstanciateurs(std::move(AInstanciateurs)) {
    // Registering hands out this object, so it comes after the members are initialised. The server
    // is kept as a plain pointer and must stay valid as long as this object uses it.
    FServeur->EnregistrerObjet(ClassType(), this, true, true, true);
}

TGestionASDelegationsAuthentification::~TGestionASDelegationsAuthentification() = default;

const std::array<TypeDelegationAuthentification, 5>&
TGestionASDelegationsAuthentification::ProtocolesConfigurables() {
    // This order is also the order of the entries that AffecterModesDeLoginOuEspaces sends. The
    // array is built once, on the first call, so the returned reference stays valid.
    static const std::array<TypeDelegationAuthentification, 5> protocoles{
        daCAS, daWsFed, daEduConnect, daSAML, daOidc};
    return protocoles;
}

IInstanciateurFournisseurInformationDelegation*
TGestionASDelegationsAuthentification::Instanciateur(
    TypeDelegationAuthentification AProtocole) const {
    // The table starts at daCAS, so the ordinal is shifted: daCAS reads entry 0 and daOidc entry
    // 4, which relies on the five values being consecutive. A value outside the range gives null,
    // which callers treat like a protocol without instantiator.
    if (AProtocole < daCAS || AProtocole > daOidc) return nullptr;
    return FInstanciateurs[AProtocole - daCAS].Get();
}

IDelegationAuthentificationAS* TGestionASDelegationsAuthentification::DelegationAS(
    TypeDelegationAuthentification AProtocole) const {
    // This table is indexed by the plain ordinal, without the shift used for the instantiators. A
    // value below daCAS finds a slot that Actualiser leaves null. The returned pointer is
    // borrowed: a later refresh may replace the reference behind it.
    if (AProtocole > daOidc) return nullptr;
    return FDelegationsAS[AProtocole].Get();
}

// --- server -------------------------------------------------------------------------------

namespace {

using TService = IServiceASGestionDelegationsAuthentifications;

// The number of passes, and the pause between two, while the server reaches the identity
// provider of a new SAML or WS-Federation delegation.
constexpr int KPassagesAttenteContact = 16;
constexpr int64_t KDelaiPassageContactMs = 1000;

// Shows a failure of the Exception family, without title; others pass.
template <class F>
bool AvecGarde(F AAction) {
    // A failure ends the action at the throwing statement, so whatever must be skipped after a
    // failure, such as a refresh, has to stand inside the action.
    try {
        AAction();
        return true;
    } catch (const Exception& e) {
        I_MessageSimple::MessageInformation(e.Message, String());
        return false;
    }
}

// Gets the protocol's own interface from a general provider. It throws instead of returning null,
// so callers can dereference the result directly.
template <class I>
Ref<I> Protocole(IFournisseurInformationDelegation* AFournisseur) {
    Ref<I> r;
    if (!Supports(AFournisseur, r)) throw EIntfCastError(u"Interface non supportée");
    return r;
}

} // namespace

void TGestionASDelegationsAuthentification::Actualiser() {
    Ref<TService> service;
    // TryGetService makes a missing service an ordinary case here, since periodic refreshes also
    // run while the server is not connected; the methods that change something use GetService
    // instead.
    if (!FServeur->TryGetService(service) || !service) return;
    TBytes empreinte;
    bool gereEntityIdForce = false;
    TArrayDelegationAuthentification delegations;
    // The answer goes into locals first: if this call throws, the members still hold the previous
    // refresh in full.
    service->GetInfos(empreinte, gereEntityIdForce, delegations);
    FEmpreinteCertificat = std::move(empreinte);
    FCertificat = THlpCertificat::CertificatParEmpreinte(FEmpreinteCertificat);
    FDelegations.clear();
    for (const Ref<IDelegationAuthentificationAS>& delegation : delegations) {
        if (!delegation) continue;
        const TypeDelegationAuthentification protocole = delegation->GetProtocole();
        IInstanciateurFournisseurInformationDelegation* instanciateur = Instanciateur(protocole);
        // Skipping here keeps a protocol without instantiator out of the per-protocol tables as
        // well as out of the list.
        if (!instanciateur) continue;
        FDelegationsAS[protocole] = delegation;
        FEspacesProtocole[protocole] = delegation->GetEspaces();
        FModesDeLoginProtocole[protocole] = delegation->GetModesDeLogin();
        const std::shared_ptr<const TypeTableauParametresASDelegation> liste =
            delegation->GetParametres();
        // The modes, spaces and server object are already stored at this point, so a protocol with
        // no list of settings can still be queried and given its first delegation.
        if (!liste) continue;
        FDelegations.reserve(FDelegations.size() + liste->size());
        for (const TypeParametresASDelegation& p : *liste)
            FDelegations.push_back({protocole, p.IdParametres, p.Nom, p.Actif, p.EstEntityIdForce,
                                    instanciateur->CreerFournisseur(delegation.Get(), p)});
    }
    // Runs last because it compares the identifiers of the complete list, across all protocols.
    SignalerCollisions();
}

void TGestionASDelegationsAuthentification::SignalerCollisions() {
    // The identifiers are copied in list order, one per delegation, so an index returned in a
    // collision group is valid both in ids and in FDelegations.
    std::vector<TGUID> ids;
    ids.reserve(FDelegations.size());
    for (const TypeGestionParametreDelegationAuth& d : FDelegations)
        ids.push_back(d.IdParametres);
    for (const std::vector<size_t>& groupe :
         UtilitaireAuthentification::IdentifiantsEnCollision(ids)) {
        // The members of a group share one identifier, so the first one stands for the group.
        const TGUID& id = ids[groupe.front()];
        // The insertion doubles as the test: second is false when the identifier was already in
        // the set, and the group is then passed over.
        if (!FCollisionsSignalees.insert(id).second) continue;
        std::vector<String> noms;
        for (size_t i : groupe)
            noms.push_back(u"« " + FDelegations[i].Nom + u" »");
        // Joins the quoted names with commas, the separator going before each name but the first:
        // delegations A and B give « A », « B ».
        String liste;
        for (size_t i = 0; i < noms.size(); ++i)
            liste += (i == 0 ? String() : String(u", ")) + noms[i];
        Ref<IJournalEvenements> journal;
        if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(journal) &&
            journal)
            journal->EcrireEvenement(
                u"Administration", RS_PrioriteWarning, FServeur->Nom(),
                Format(RS_DelegationsEnCollision_SS, {GUIDToString(id), liste}));
    }
}

void TGestionASDelegationsAuthentification::ModifierParametres(
    IFournisseurInformationDelegation* AFournisseur) {
    if (!AFournisseur) return;
    const TypeDelegationAuthentification protocole = AFournisseur->GetProtocole();
    // The range test also covers daAucune and unknown values, so the switch below meets just the
    // four protocols that can be edited here.
    if (protocole == daEduConnect || protocole < daCAS || protocole > daOidc) return;
    AvecGarde([&] {
        Ref<TService> service = FServeur->GetService<TService>();
        // CAS and WS-Federation settings are copied, then sent field by field; SAML and OpenID
        // Connect settings are passed as a whole. A new field therefore needs a change here only
        // for the first two.
        switch (protocole) {
        case daCAS: {
            const TypeParametresCas p =
                Protocole<IFournisseurInformationCas>(AFournisseur)->GetParametres();
            service->ModifierParametresCas(p.IdParametres, p.Nom, p.UrlDeService, p.ParamAuthCas,
                                           p.PremierReconnaissance);
            break;
        }
        case daWsFed: {
            const TypeParametresWsFed p =
                Protocole<IFournisseurInformationWsFed>(AFournisseur)->GetParametres();
            service->ModifierParametresWsFed(p.IdParametres, p.Nom, p.UrlDeService,
                                             p.ParamAuthWsFed, p.EstEntityIdForce);
            break;
        }
        case daSAML:
            service->ModifierParametresSaml(
                Protocole<IFournisseurInformationSaml>(AFournisseur)->GetParametres());
            break;
        case daOidc:
            service->ModifierParametresOidc(
                Protocole<IFournisseurInformationOidc>(AFournisseur)->GetParametres());
            break;
        default:
            return;
        }
        // Inside the guarded action, so it is reached only if the service accepted the change. It
        // replaces the list, and with it the list's reference to the edited provider.
        Actualiser();
    });
}

Ref<IFournisseurInformationDelegation> TGestionASDelegationsAuthentification::FournisseurCree(
    const TGUID& AIdCree, IFournisseurInformationDelegation* AFournisseur) const {
    // A provider that already has an identifier can ask for itself and is returned as is. For a
    // blank one the search needs protocol and identifier to match, since two protocols may share
    // an identifier. Without a match the blank provider comes back, and the next pass searches
    // again.
    if (AFournisseur->GetIdParametres() == TGUID{} && AIdCree != TGUID{})
        for (const TypeGestionParametreDelegationAuth& d : FDelegations)
            if (d.Protocole == AFournisseur->GetProtocole() && d.IdParametres == AIdCree &&
                d.FournisseurInformation)
                return d.FournisseurInformation;
    return Ref<IFournisseurInformationDelegation>(AFournisseur);
}

void TGestionASDelegationsAuthentification::AttendreContact(
    const TGUID& AIdCree, IFournisseurInformationDelegation* AFournisseur,
    const std::function<TypeStatutContactServeur(IFournisseurInformationDelegation*)>& AStatut) {
    bool fini = false;
    for (int passe = 0; passe < KPassagesAttenteContact && !fini; ++passe) {
        // Looked up again in each pass because refreshes replace the providers in the list. The
        // counted reference keeps this one alive while its status is read and the list is rebuilt.
        const Ref<IFournisseurInformationDelegation> fournisseur =
            FournisseurCree(AIdCree, AFournisseur);
        // Any status but scs_EnCours ends the wait, whether contact succeeded or not. The refresh
        // and pause below still run in that pass: a final status read in the third pass means
        // three refreshes and three pauses, about 3 seconds.
        fini = AStatut(fournisseur.Get()) != scs_EnCours;
        Actualiser();
        // The waiting service keeps the loop running: the screen and the refreshes go on.
        if (FServeur->Attente()) AttendreDelai(FServeur->Attente(), KDelaiPassageContactMs, 0);
    }
}

void TGestionASDelegationsAuthentification::CreerParametres(
    TGUID& AIdParametres, IFournisseurInformationDelegation* AFournisseur) {
    // Cleared before anything can fail, so the caller still sees the zero identifier if the
    // creation itself fails. Once the service has returned an identifier, it stays set even if a
    // later step throws.
    AIdParametres = TGUID{};
    const TypeDelegationAuthentification protocole =
        AFournisseur ? AFournisseur->GetProtocole() : daAucune;
    switch (protocole) {
    case daCAS:
        AvecGarde([&] {
            Ref<TService> service = FServeur->GetService<TService>();
            const TypeParametresCas p =
                Protocole<IFournisseurInformationCas>(AFournisseur)->GetParametres();
            AIdParametres = service->CreerParametresCas(AFournisseur->GetNom(), p.UrlDeService,
                                                        p.ParamAuthCas, p.PremierReconnaissance);
            Actualiser();
        });
        break;
    case daWsFed:
        AvecGarde([&] {
            Ref<TService> service = FServeur->GetService<TService>();
            Ref<IFournisseurInformationWsFed> wsfed =
                Protocole<IFournisseurInformationWsFed>(AFournisseur);
            const TypeParametresWsFed p = wsfed->GetParametres();
            AIdParametres = service->CreerParametresWsFed(p.Nom, p.UrlDeService, p.ParamAuthWsFed);
            // This refresh must precede the wait: it puts the new delegation in the list, where
            // FournisseurCree looks for its provider. AFournisseur is used again afterwards, so
            // the caller must keep it alive for the whole call.
            Actualiser();
            AttendreContact(AIdParametres, AFournisseur, [](IFournisseurInformationDelegation* f) {
                return Protocole<IFournisseurInformationWsFed>(f)->GetParametres().ServeurContacte;
            });
        });
        break;
    case daSAML:
        AvecGarde([&] {
            Ref<TService> service = FServeur->GetService<TService>();
            Ref<IFournisseurInformationSaml> saml =
                Protocole<IFournisseurInformationSaml>(AFournisseur);
            AIdParametres = service->CreerParametresSaml(saml->GetParametres());
            Actualiser();
            AttendreContact(AIdParametres, AFournisseur, [](IFournisseurInformationDelegation* f) {
                return Protocole<IFournisseurInformationSaml>(f)->GetParametres().ServeurContacte;
            });
        });
        break;
    case daOidc:
        AvecGarde([&] {
            Ref<TService> service = FServeur->GetService<TService>();
            AIdParametres = service->CreerParametresOidc(
                Protocole<IFournisseurInformationOidc>(AFournisseur)->GetParametres());
            Actualiser();
        });
        break;
    default:
        break;
    }
    // Stands outside the guards, so it also runs after a displayed failure, for EduConnect and for
    // a null provider. An exception thrown here reaches the caller.
    Actualiser();
}

void TGestionASDelegationsAuthentification::AffecterCertificat(
    const Ref<ICertificat>& ACertificat) {
    Ref<TService> service = FServeur->GetService<TService>();
    // Only the SHA-1 thumbprint goes to the server, not the certificate. Actualiser later uses the
    // thumbprint the server returns to find the certificate on this machine.
    service->AffecterEmpreinteCertificat(
        THlpCertificat::EmpreinteDeCertificat(ACertificat, plateforme::BCRYPT_SHA1_ALG_HANDLE));
    // Holds until a refresh succeeds; the refresh below then replaces it with the result of the
    // thumbprint lookup, which is what the console shows from then on.
    FCertificat = ACertificat;
    Actualiser();
}

void TGestionASDelegationsAuthentification::AffecterModesDeLoginOuEspaces(
    const TypeModesParProtocole& AModes, const TypeEspacesParProtocole& AEspaces) {
    TArrayAffectationProtocole affectations;
    // The arguments are indexed by protocol ordinal, while the entries follow the configurable
    // order and carry their protocol with them. Slots outside the five protocols are not sent.
    for (TypeDelegationAuthentification protocole : ProtocolesConfigurables())
        affectations.push_back({protocole, AModes[protocole], AEspaces[protocole]});
    Ref<TService> service = FServeur->GetService<TService>();
    service->AffecterModesDeLoginOuEspaces(affectations);
    Actualiser();
}

void TGestionASDelegationsAuthentification::AffecterActif(TypeDelegationAuthentification AProtocole,
                                                          const TGUID& AIdParametres, bool AActif) {
    Ref<TService> service = FServeur->GetService<TService>();
    service->AffecterActif(AProtocole, AIdParametres, AActif);
    // The new state is not written locally: it appears in the list only as the server reports it
    // back.
    Actualiser();
}

void TGestionASDelegationsAuthentification::SupprimerConfiguration(
    TypeDelegationAuthentification AProtocole, const TGUID& AIdParametres) {
    Ref<TService> service = FServeur->GetService<TService>();
    service->SupprimerConfiguration(AProtocole, AIdParametres);
    Actualiser();
}

// --- queries ------------------------------------------------------------------------------

TypeModesDeLogin TGestionASDelegationsAuthentification::GetModesDeLoginProtocole(
    TypeDelegationAuthentification AProtocole) const {
    // Gives what the server reported for the protocol at a refresh, whether or not a delegation
    // exists; GetModesDeLoginDelegation asks the provider of a configured delegation instead.
    return AProtocole <= daOidc ? FModesDeLoginProtocole[AProtocole] : TypeModesDeLogin{};
}

TypeOrdinauxEspaces TGestionASDelegationsAuthentification::GetEspacesProtocole(
    TypeDelegationAuthentification AProtocole) const {
    return AProtocole <= daOidc ? FEspacesProtocole[AProtocole] : TypeOrdinauxEspaces{};
}

bool TGestionASDelegationsAuthentification::AccepteDelegationsMultiples(
    TypeDelegationAuthentification AProtocole) const {
    IDelegationAuthentificationAS* delegation = DelegationAS(AProtocole);
    // Also false when no refresh has yet supplied an object for the protocol.
    return delegation && delegation->AccepteDelegationsMultiples();
}

TypeModesDeLogin TGestionASDelegationsAuthentification::GetModesDeLoginDelegation(
    TypeDelegationAuthentification AProtocole) const {
    for (const TypeGestionParametreDelegationAuth& d : FDelegations) {
        // The first entry of the protocol settles the answer even when it has no provider: the
        // result is then empty and later entries are not tried. GetPremierFournisseur differs, as
        // it moves on to the next entry that has one.
        if (d.Protocole != AProtocole) continue;
        return d.FournisseurInformation ? d.FournisseurInformation->GetModesDeLogin()
                                        : TypeModesDeLogin{};
    }
    return {};
}

TypeOrdinauxEspaces TGestionASDelegationsAuthentification::GetEspacesDelegation(
    TypeDelegationAuthentification AProtocole) const {
    for (const TypeGestionParametreDelegationAuth& d : FDelegations) {
        if (d.Protocole != AProtocole) continue;
        return d.FournisseurInformation ? d.FournisseurInformation->GetEspaces()
                                        : TypeOrdinauxEspaces{};
    }
    return {};
}

bool TGestionASDelegationsAuthentification::ExisteDelegation(
    TypeDelegationAuthentification AProtocole) const {
    // Counts only delegations with a provider, so one listed without a provider does not make this
    // true.
    return static_cast<bool>(GetPremierFournisseur(AProtocole));
}

Ref<IFournisseurInformationDelegation> TGestionASDelegationsAuthentification::GetPremierFournisseur(
    TypeDelegationAuthentification AProtocole) const {
    for (const TypeGestionParametreDelegationAuth& d : FDelegations)
        if (d.Protocole == AProtocole && d.FournisseurInformation) return d.FournisseurInformation;
    return {};
}

Ref<IFournisseurInformationDelegation>
TGestionASDelegationsAuthentification::CreerNouveauFournisseur(
    TypeDelegationAuthentification AProtocole) const {
    IInstanciateurFournisseurInformationDelegation* instanciateur = Instanciateur(AProtocole);
    if (!instanciateur) return {};
    // The instantiator receives the server object of the last refresh that supplied one, or null
    // if there was none. The blank provider is not added to the list; the delegation gets there
    // through CreerParametres and its refresh.
    return instanciateur->CreerFournisseurVierge(DelegationAS(AProtocole));
}
