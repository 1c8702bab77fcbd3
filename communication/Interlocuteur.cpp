/*
 * Routes requests, responses, channel keys and close notices between interlocutors named by GUID,
 * and executes those addressed to this object. What a node delivers enters through
 * TraiterMessageRecu, which sorts it by flag; the handlers then look the target up in the routing
 * table. A null next hop stands for this object, a hop that is itself an interlocutor is called
 * directly, and other hops get the message written out through Transmettre. Requests run on the
 * proxy list, the multiple invokers or the response manager, and their results go back through
 * TraiterReponse with source and target swapped. Being active means that the table has routes, so
 * activation starts with the own route and deactivation empties the table.
 */
#include "communication/Interlocuteur.h"
#include "communication/ChargementProxiesDistants.h"

#include "communication/GestionnaireReponsesServicesInvocables.h"
#include "communication/ImplServiceGestionProxies.h"
#include "communication/ImplServiceVerificationContraintesApplicatives.h"
#include "communication/InvocateurMultipleCS.h"
#include "communication/MessagesInterlocuteur.h"
#include "communication/ProxyGeneriqueServiceInvocable.h"
#include "communication/ServiceGestionProxies.h"
#include "communication/TableRoutageInterlocuteur.h"
#include "foundation/system/KtTickCount.h"
#include "platform/rtl/Aleatoire.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/OrdreOctets.h"
#include "serialization/formats/ContexteSerialisation.h"
#include "serialization/formats/ExceptionSerialisable.h"
#include "serialization/formatters/BinaryFormatter.h"

#include <limits>

KT_DEFINIR_CLASSE(TInterlocuteur, TObjetInterfacable, IInterface, IIntermediaire, IInterlocuteur,
                  IAvecGestionDonneesAnnexes)
KT_DEFINIR_CLASSE(TAbonneInterlocuteur, TObjetInterfacable, IInterface, IAbonneInterlocuteur)

KT_CHAINE_RESSOURCE(RS_RequeteUsurpeeIgnoree_S,
                    u"Requête ignorée : la source %s n'est pas routée par le nœud qui l'a "
                    u"transmise.");

// The application-constraints service reaches the interlocutor through this view, which it
// does not count (the interlocutor owns the list that holds the service).
class TVerificateurInterlocuteur final : public virtual IVerificateurContraintesAppelant {
public:
    explicit TVerificateurInterlocuteur(TInterlocuteur* AInterlocuteur)
        : FInterlocuteur(AInterlocuteur) {}
    // Answers for its own interface and for IInterface, and hands other GUIDs to the interlocutor.
    // What is obtained that way belongs to the interlocutor and follows its reference count, not
    // this view's.
    HRESULT QueryInterface(const TGUID& AIID, void** AObj) override {
        if (AIID == GuidDeTypeInterface<IVerificateurContraintesAppelant>() ||
            AIID == GuidDeTypeInterface<IInterface>()) {
            *AObj = static_cast<IVerificateurContraintesAppelant*>(this);
            // No _AddRef before returning: the count of this view is constant, so there is nothing
            // to raise.
            return S_OK;
        }
        return static_cast<IInterlocuteur*>(FInterlocuteur)->QueryInterface(AIID, AObj);
    }
    // Constant counts: taking or dropping references never frees the view. It lives exactly as
    // long as the unique_ptr that the interlocutor keeps in FVerificateur.
    int32_t _AddRef() override { return 1; }
    int32_t _Release() override { return 1; }
    void VerifierContraintesAppelant() override { FInterlocuteur->VerifierContraintesAppelant(); }

private:
    // A counted reference here would close a cycle, since the interlocutor owns this view, and
    // neither would be freed.
    TInterlocuteur* FInterlocuteur;
};

namespace {

// The three states of FEtatProxies. ChargerProxies goes from the first to the third through the
// second. While the state is not the third, TraiterRequete queues notifications instead of
// invoking them.
constexpr uint8_t kProxiesNonCharges = 0;
constexpr uint8_t kProxiesEnChargement = 1;
constexpr uint8_t kProxiesCharges = 2;

// Both exceptions can be caught as ERoutageImpossible, which is what TraiterRequeteRecue does;
// ASilencieux only chooses the more specific type.
[[noreturn]] void LeverRoutage(const String& AFormat, const TGUID& AId, bool ASilencieux) {
    const String message = ::Format(AFormat, {GUIDToString(AId)});
    if (ASilencieux) throw ERoutageImpossibleSilencieux(message);
    throw ERoutageImpossible(message);
}

// The next hop of the table towards the target (null: nowhere to send); no route raises.
Ref<IIntermediaire> IntermediaireVers(const TTableRoutageInterlocuteur& ATable,
                                      const TGUID& AIdCible, bool ASilencieux) {
    const TypeInfoRoutageInterlocuteur* trouvee = ATable.Chercher(AIdCible);
    if (trouvee == nullptr) LeverRoutage(RS_RoutageImpossibleVers_S, AIdCible, ASilencieux);
    // Returned as a counted reference, so the hop stays alive during the send even if the call
    // changes the table and the entry found goes away.
    return trouvee->Intermediaire;
}

// The caller context of a request, restored however the execution ends.
class TContexteAppelant {
public:
    // The old values are saved in the initialiser list, before the body overwrites the fields.
    // Nested requests therefore unwind in reverse order: if A's execution leads to one of B's, the
    // end of B brings A back, and the end of A what was there before.
    TContexteAppelant(TGUID& AId, int32_t& AEchange, const TGUID& ANouvelId, int32_t ANouvelEchange)
        : FId(AId), FEchange(AEchange), FAncienId(AId), FAncienEchange(AEchange) {
        FId = ANouvelId;
        FEchange = ANouvelEchange;
    }
    ~TContexteAppelant() {
        FId = FAncienId;
        FEchange = FAncienEchange;
    }

private:
    TGUID& FId;
    int32_t& FEchange;
    TGUID FAncienId;
    int32_t FAncienEchange;
};

// A null result is what tells the callers that the message has to be written out and sent, rather
// than passed on by a direct method call.
Ref<IInterlocuteur> InterlocuteurLocal(IIntermediaire* AIntermediaire) {
    return Ref<IInterlocuteur>(AIntermediaire->CommeInterlocuteur());
}

} // namespace

// --- records ---------------------------------------------------------------------------------

TypeBlocageInterlocuteur TypeBlocageInterlocuteur::Creer(const TGUID& AIdSource,
                                                         int32_t ADureeEnMinutes,
                                                         const String& ARaison) {
    TypeBlocageInterlocuteur b;
    b.IdSource = AIdSource;
    b.Raison = ARaison;
    // Zero minutes gives a block that never expires, stored as the largest int64. Otherwise, 5
    // minutes set at tick 1,000,000 end at 1,000,000 + 5 × 60,000 = 1,300,000. The cast comes
    // before the product because 40,000 minutes already make 2,400,000,000 ms, more than an int32
    // holds.
    b.TickcountMax = ADureeEnMinutes == 0 ? std::numeric_limits<int64_t>::max()
                                          : static_cast<int64_t>(KtTickCount::TickCount()) +
                                                static_cast<int64_t>(ADureeEnMinutes) * 60000;
    return b;
}

// --- creation and destruction ---------------------------------------------------------------

TInterlocuteur::TInterlocuteur(int32_t ARoles, IInterface* AConnecteur, IRefJsonObject* AIdentite,
                               bool AAvecIsolation, const TGUID* AIdIsolation,
                               TypeClasseFormatSerialisation AFormat, bool APortable,
                               const TGUID* AIdOrigine, const TGUID* AIdDeclarant)
    : TObjetInterfacable(true), FRoles(ARoles), FPortable(APortable),
      FAvecIsolation(AAvecIsolation) {
    if (AConnecteur != nullptr) {
        // A null connector is accepted and leaves FConnecteur empty, whereas an object that does
        // not offer the interface fails the construction.
        FConnecteur = Interroger<IConnecteurInterlocuteur>(AConnecteur);
        if (!FConnecteur) throw EInvalidCast(String(RS_TranstypageIncorrect));
    }
    if (AIdIsolation != nullptr) FIdIsolation = *AIdIsolation;
    FFormat = AFormat != nullptr ? AFormat : TFSTout::Classe();
    FListeProxies.reset(Creer<TListeProxiesServicesInvocables>());
    FInvocateursCS.reset(Creer<TGestionnaireInvocateursMultiplesCS>());
    // Each instance gets an identifier of its own, portable or not. The interlocutor that a
    // portable one stands for is kept apart in FIdOrigine, which is where ChargerProxies sends its
    // calls; without an origin given, both are the same.
    FIdentifiant = plateforme::NouveauGuid();
    FIdOrigine = AIdOrigine != nullptr ? *AIdOrigine : FIdentifiant;
    if (AIdDeclarant != nullptr) FIdDeclarant = *AIdDeclarant;
    // The proxies of a non-portable interlocutor are its own services, with nothing to fetch:
    // ChargerProxies then returns at once and notifications are invoked without being queued.
    if (!FPortable) FEtatProxies = kProxiesCharges;
    FGestionnaireReponses = Creer<TGestionnaireReponsesServicesInvocables>();
    FVerificateur = std::make_unique<TVerificateurInterlocuteur>(this);

    // The table acts on this object through these callbacks, which capture this without counting
    // it. The table must therefore not be used after the object, and the destructor drops it
    // before the other members.
    TTableRoutageInterlocuteur::TypeHote hote;
    hote.Interlocuteur = this;
    hote.AvecIsolation = FAvecIsolation;
    hote.IdIsolation = FIdIsolation;
    hote.CreerPortable = [this](const TypeInfoInterlocuteurConnectePortable& AEntree,
                                const TGUID& AIdIsolationEntree, const TGUID& AIdDeclarantEntree) {
        return CreerPortable(AEntree, AIdIsolationEntree, AIdDeclarantEntree);
    };
    hote.Transmettre = [this](IIntermediaire* AIntermediaire, const TGUID& AIdSource,
                              const TGUID& AIdCible, uint32_t AIdEchange, uint32_t AAutorisations,
                              TTamponEnvoi ADonnees) {
        // The table counts exchanges as unsigned and this class as signed. The cast keeps the
        // bits, so 4294967295 becomes -1 here and goes back to the same number when converted
        // again.
        Transmettre(AIntermediaire, AIdSource, AIdCible, static_cast<int32_t>(AIdEchange),
                    AAutorisations, std::move(ADonnees));
    };
    hote.PurgerBlocages = [this] { PurgerBlocages(); };
    FTableRoutage = std::make_unique<TTableRoutageInterlocuteur>(std::move(hote));
    FAbonnes = TInvocateurMultiple::Creer<IAbonneInterlocuteur>(geiPoursuivre);

    if (FPortable) {
        // Shared and not copied: a change that the holder of AIdentite makes to it is seen here
        // too.
        FIdentite = AIdentite;
        if (!FIdentite) FIdentite = I_RefJsonObject::RefJsonObject(nullptr, true);
    } else {
        // A copy: the creator's object stays as it was.
        auto* copie = new TJSONValue(AIdentite != nullptr && AIdentite->GetJsonObject() != nullptr
                                         ? *AIdentite->GetJsonObject()
                                         : TJSONValue::object());
        FIdentite = I_RefJsonObject::RefJsonObject(copie, true);
        // Written last, so whatever the creator supplied under these three names gives way, and
        // the identity carries this instance's own identifier even when it was copied from another
        // interlocutor's. With no JSON object given, they are the only pairs.
        TJSONValue* objet = FIdentite->GetJsonObject();
        // Each replaces a pair of the same name, which goes to the end.
        TJSONUtilitaire::AddPair(objet, u"type", TJSONValue("endpoint"));
        TJSONUtilitaire::SetString(objet, u"id", GUIDToString(FIdentifiant));
        TJSONUtilitaire::AddPair(objet, u"roles", TJSONValue(static_cast<int32_t>(FRoles)));
    }
}

void TInterlocuteur::AfterConstruction() {
    // Activated before the construction is marked complete: the references taken and
    // dropped meanwhile must not free the object.
    SetActif(true);
    inherited::AfterConstruction();
}

TInterlocuteur::~TInterlocuteur() {
    // Skipped when the owner has already called Liberer, which sets FLibere before doing anything
    // that could lead here.
    if (!FLibere) {
        try {
            Liberer();
        } catch (...) {
            // Destructor: nothing may leave it.
        }
    }
    // First of the members to go, while those that its callbacks use still exist. From here on
    // EstActif answers false through its null test.
    FTableRoutage.reset();
    if (FInvocateursCS) FInvocateursCS->ViderListeProxies();
    FInvocateursCS.reset();
    FListeProxies.reset();
}

void TInterlocuteur::Liberer() {
    // Deactivation drops the references that the routes and the context hold on this
    // object: it must outlive the call.
    const bool vivant = RefCount() > 0 && !FLibere;
    // With a count of zero, as during destruction, no reference is taken: dropping it would bring
    // the count back to zero and start freeing the object a second time.
    if (vivant) _AddRef();
    // Set before the deactivation: if the guard's release turns out to be the last one, the
    // destructor that it starts must not run this method again.
    FLibere = true;
    // A local guard, so the release comes after the last statement of the method, or while an
    // exception leaves SetActif. Releasing by hand before the fields below are cleared could touch
    // a freed object.
    struct TGarde {
        TInterlocuteur* I;
        bool Vivant;
        ~TGarde() {
            if (Vivant) I->_Release();
        }
    } garde{this, vivant};
    SetActif(false);
    FConnecteur = nullptr;
    FGestionDonneesAnnexes = nullptr;
}

Ref<IInterlocuteur>
TInterlocuteur::CreerPortable(const TypeInfoInterlocuteurConnectePortable& AEntree,
                              const TGUID& AIdIsolation, const TGUID& AIdDeclarant) {
    // The new interlocutor shares this one's connector and format, takes the entry's protection
    // data as its identity, and has the entry's original identifier as its origin. Isolation
    // itself is off for it, but it is still told the isolation identifier.
    TInterlocuteur* portable = Creer<TInterlocuteur>(
        AEntree.Roles, static_cast<IInterface*>(FConnecteur.Get()), AEntree.InfoProtection.Get(),
        false, &AIdIsolation, FFormat, true, &AEntree.IdInterlocuteurOrig, &AIdDeclarant);
    return Ref<IInterlocuteur>(static_cast<IInterlocuteur*>(portable));
}

// --- state --------------------------------------------------------------------------------

bool TInterlocuteur::EstActif() {
    // No separate flag exists: the own route that Activer enters makes this true, and emptying the
    // table makes it false. A change in when routes are added or removed is thus also a change of
    // state.
    return FTableRoutage && !FTableRoutage->EstVide();
}

void TInterlocuteur::SetActif(bool AActif) {
    // Asking for the current state does nothing. Without this test a second activation would
    // create the two services again, and a nested deactivation would repeat the teardown on an
    // empty table.
    if (AActif == EstActif()) return;
    if (AActif)
        Activer();
    else
        Desactiver();
}

void TInterlocuteur::Activer() {
    // This makes EstActif true and creates the entry without a next hop by which the handlers
    // recognise what is addressed to this object. Without it, even a request to itself would raise
    // a routing error.
    FTableRoutage->EntrerRoutePropre();
    // A portable interlocutor gets neither service: its list is filled by ChargerProxies with what
    // the original interlocutor offers.
    if (!FPortable) {
        // Held by their proxies in the list from here on.
        Creer<TServiceGestionProxies>(FListeProxies.get(), FInvocateursCS.get(),
                                      static_cast<IAvecGestionDonneesAnnexes*>(this), FFormat);
        Creer<TServiceVerificationContraintesApplicatives>(FListeProxies.get(),
                                                           FVerificateur.get());
    }
}

void TInterlocuteur::ViderProxies() {
    FInvocateursCS->ViderListeProxies();
    FListeProxies->Vider();
}

// The steps go from the inside out: proxies and context, then the removal of the routes, the
// table, the callers still waiting, and the connector. The removal calls other objects, which may
// come back here, so the steps after it do not count on its success.
void TInterlocuteur::Desactiver() {
    ViderProxies();
    // Lets ChargerProxies fill the list again after a later activation, and tells one that is
    // still running that its result is no longer wanted. A non-portable interlocutor stays at the
    // loaded state, as Activer creates its services anew.
    if (FPortable) FEtatProxies = kProxiesNonCharges;
    FContexteSerialisation = nullptr;
    // A list of its own, made before the removal starts to change the table that it describes.
    const TypeTableauInterlocuteursConnectes routes =
        FTableRoutage->ListerInterlocuteursConnectes(nullptr, false);
    try {
        FTableRoutage->RetirerInterlocuteursConnectes(routes, nullptr);
    } catch (...) {
        // The table is emptied below whatever the others made of it.
    }
    FTableRoutage->Vider();
    // The subscribers told of the removals may have made one again while routes were left.
    FContexteSerialisation = nullptr;
    // No answer can arrive any more, since TraiterReponse raises once the table is empty. Callers
    // still waiting are therefore ended here with the closed-channel message.
    if (FGestionnaireReponses && !FGestionnaireReponses->EstVide())
        FGestionnaireReponses->TerminerEchange(0, true, String(RS_CanalCommunicationFerme));
    // With false, this only touches the connector and does not call SetActif, so there is no way
    // back into this method from here.
    ActiverConnecteur(false);
}

// A portable interlocutor hides the connector that it shares: ConnecteurActif then answers false
// and ActiverConnecteur leaves it alone. GetFabriqueInvocateurs reads the field itself, because a
// portable one still needs the connector to create invokers.
Ref<IConnecteurInterlocuteur> TInterlocuteur::GetConnecteur() {
    if (FPortable) return nullptr;
    return FConnecteur;
}

bool TInterlocuteur::ConnecteurActif() {
    const Ref<IConnecteurInterlocuteur> connecteur = GetConnecteur();
    return connecteur && connecteur->EstActif();
}

void TInterlocuteur::ActiverConnecteur(bool AActif) {
    // A portable interlocutor shares its creator's connector: it never drives it.
    const Ref<IConnecteurInterlocuteur> connecteur = GetConnecteur();
    if (connecteur) connecteur->Activer(AActif);
    // Activation goes on to this object even when there is no connector. Deactivation does not,
    // because Desactiver calls this method as its last step.
    if (AActif) SetActif(true);
}

Ref<IFabriqueInvocateursInterlocuteurs> TInterlocuteur::GetFabriqueInvocateurs() {
    // Null without a connector, which is also the case after Liberer; ChargerProxies turns it into
    // the closed-channel error.
    if (!FConnecteur) return nullptr;
    return FConnecteur->GetFabriqueInvocateurs();
}

TGestionnaireInvocateursMultiplesCS* TInterlocuteur::GetGestionnaireInvocateursMultiples() {
    return FInvocateursCS.get();
}

Ref<IGestionDonneesAnnexes> TInterlocuteur::GetGestionDonneesAnnexes() {
    return FGestionDonneesAnnexes;
}

void TInterlocuteur::SetGestionDonneesAnnexes(IGestionDonneesAnnexes* AGestion) {
    FGestionDonneesAnnexes = AGestion;
}

void TInterlocuteur::SetSourceContexteSerialisation(IInterface* ASource) {
    FSourceContexte = ASource;
    // The context kept was built with the former source as its parent. Dropping it makes the next
    // GetContexteSerialisation build one on the new source.
    FContexteSerialisation = nullptr;
}

Ref<IContexteSerialisation> TInterlocuteur::GetContexteSerialisation() {
    if (FContexteSerialisation) return FContexteSerialisation;
    const Ref<IContexteSerialisation> parent =
        FSourceContexte ? Interroger<IContexteSerialisation>(FSourceContexte.Get()) : nullptr;
    Ref<IContexteSerialisation> contexte(Creer<TContexteSerialisation>(parent.Get()));
    contexte->SetInterface(u"Interlocuteur", static_cast<IInterlocuteur*>(this));
    // Kept only while active: the context holds this object, and deactivation is what drops
    // it. One kept by a call made after the channel closed (a portable interlocutor is never
    // released by its owner) would keep both alive for good.
    if (EstActif()) FContexteSerialisation = contexte;
    return contexte;
}

Ref<IGestionnaireReponsesServicesInvocables> TInterlocuteur::GetGestionnaireReponses() {
    return FGestionnaireReponses;
}

// --- routing, forwarded to the table ---------------------------------------------------------

TypeTableauInterlocuteurs TInterlocuteur::GetInterlocuteursConnectes() {
    return FTableRoutage->GetInterlocuteursConnectes();
}

TypeTableauGuids TInterlocuteur::GetIdentifiantsImage() {
    return FTableRoutage->GetIdentifiantsImage();
}

TypeTableauInterlocuteursConnectes
TInterlocuteur::ListerInterlocuteursConnectes(IIntermediaire* AIntermediaire, bool AAjouterEtape) {
    return FTableRoutage->ListerInterlocuteursConnectes(AIntermediaire, AAjouterEtape);
}

void TInterlocuteur::AjouterInterlocuteursConnectes(
    const TypeTableauInterlocuteursConnectes& AConnectes, IIntermediaire* ASource,
    bool ARefuserDoublons) {
    FTableRoutage->AjouterInterlocuteursConnectes(AConnectes, ASource, ARefuserDoublons);
}

void TInterlocuteur::RetirerInterlocuteursConnectes(
    const TypeTableauInterlocuteursConnectes& AConnectes, IIntermediaire* ASource) {
    FTableRoutage->RetirerInterlocuteursConnectes(AConnectes, ASource);
}

TypeItineraire TInterlocuteur::GetItineraire(const TGUID& AId) {
    return FTableRoutage->GetItineraire(AId);
}

void TInterlocuteur::AnnoncerInterlocuteursConnectes(IIntermediaire* AIntermediaire) {
    FTableRoutage->AnnoncerInterlocuteursConnectes(AIntermediaire);
}

void TInterlocuteur::Transmettre(IIntermediaire* AIntermediaire, const TGUID& AIdSource,
                                 const TGUID& AIdCible, int32_t AIdEchange, uint32_t AAutorisations,
                                 TTamponEnvoi ADonnees) {
    // Checked here so that callers may pass on a hop straight from the table: an entry without a
    // next hop gives a routing error instead of a call on null.
    if (AIntermediaire == nullptr) LeverRoutage(RS_RoutageImpossibleVers_S, AIdCible, false);
    // The node is given this object as the sender of the hop, while AIdSource and AIdCible stay
    // the two ends. They differ as soon as a message is relayed for another interlocutor. ADonnees
    // is moved, so the buffer cannot be used again after this call.
    AIntermediaire->EnvoyerMessage(static_cast<IIntermediaire*>(this), AIdSource, AIdCible,
                                   AIdEchange, AAutorisations, std::move(ADonnees));
}

// --- blocks -------------------------------------------------------------------------------

int64_t TInterlocuteur::TickCountCourant() {
    return static_cast<int64_t>(KtTickCount::TickCount());
}

void TInterlocuteur::AjouterBlocage(const TGUID& AIdSource, int32_t ADureeEnMinutes,
                                    const String& ARaison) {
    TypeBlocageInterlocuteur b =
        TypeBlocageInterlocuteur::Creer(AIdSource, ADureeEnMinutes, ARaison);
    // The expiry is set again from TickCountCourant, the clock that AppliquerBlocages and
    // PurgerBlocages compare it with. A block of zero minutes keeps the maximum that Creer gave
    // it.
    if (ADureeEnMinutes != 0)
        b.TickcountMax = TickCountCourant() + static_cast<int64_t>(ADureeEnMinutes) * 60000;
    FBlocages.push_back(std::move(b));
}

// Raises the reason of a live block on the source, and clears expired blocks of whatever source on
// the way. The search ends at the first match, so expired entries placed before it stay until a
// later call.
void TInterlocuteur::AppliquerBlocages(const TGUID& AIdSource) {
    const int64_t maintenant = TickCountCourant();
    // From the end to the start: an erase then only shifts entries already seen, and the indexes
    // still to come stay right. It also means that, of two live blocks on one source, the one
    // added last gives the reason.
    for (size_t i = FBlocages.size(); i-- > 0;) {
        // A strict comparison: a block that ends at 1,300,000 still applies at that very tick and
        // goes from 1,300,001 on.
        if (FBlocages[i].TickcountMax < maintenant) {
            FBlocages.erase(FBlocages.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Raised inside the try of TraiterRequete, so a caller that waits for an answer receives
        // the reason as the error of its request.
        if (FBlocages[i].IdSource == AIdSource) throw Exception(FBlocages[i].Raison);
    }
}

// Run when the table asks for it. A block goes once its source has no route, even one made never
// to expire, so a block does not carry over to a source that leaves the table and returns after a
// purge.
void TInterlocuteur::PurgerBlocages() {
    const int64_t maintenant = TickCountCourant();
    std::erase_if(FBlocages, [&](const TypeBlocageInterlocuteur& b) {
        return b.TickcountMax < maintenant || FTableRoutage->Chercher(b.IdSource) == nullptr;
    });
}

// --- proxies ------------------------------------------------------------------------------

void TInterlocuteur::ChargerProxies(TGestionnaireInvocateursMultiplesCS* AGestInvocateursCS) {
    // Only the first state goes through, so a call made while a load is running, or after it,
    // returns without fetching again.
    if (FEtatProxies != kProxiesNonCharges || !EstActif()) return;
    // Set before the remote calls: notifications that come in while they run go to the queue, and
    // a nested call to this method stops at the test above.
    FEtatProxies = kProxiesEnChargement;
    // The remote calls may lead to a deactivation that drops the last outside reference; this one
    // keeps the object until the method ends.
    const Ref<IInterlocuteur> garde(static_cast<IInterlocuteur*>(this));
    try {
        const Ref<IFabriqueInvocateursInterlocuteurs> fabrique = GetFabriqueInvocateurs();
        if (!fabrique) throw Exception(String(RS_CanalCommunicationFerme));
        // Addressed to the origin and not to FIdentifiant: the services to load are those of the
        // interlocutor that this one stands for.
        const Ref<IInvocateurService> invocateur =
            fabrique->CreerInvocateur(static_cast<IInterlocuteur*>(this), FIdOrigine, 0, 0);
        ChargerProxiesDistants(FListeProxies.get(), invocateur.Get(), FInvocateursCS.get(), FFormat,
                               FGestionDonneesAnnexes);

        // Desactiver or DechargerProxies may have run during the load and put the state back. The
        // proxies just fetched are then unwanted, and the other branch empties them instead of
        // declaring them loaded.
        if (FEtatProxies != kProxiesNonCharges) {
            FEtatProxies = kProxiesCharges;
            if (AGestInvocateursCS != nullptr)
                AGestInvocateursCS->AbonnerProxies(FInvocateursCS.get(),
                                                   apiProxyDelencheInvocateur);
            std::vector<TypeNotificationCSEnAttente> enAttente;
            // The queue is emptied in one move before it is replayed, in order of arrival. A
            // service invoked below may come back to this object, and the loop must not walk a
            // vector that changes meanwhile.
            enAttente.swap(FNotificationsEnAttente);
            for (const TypeNotificationCSEnAttente& n : enAttente)
                FInvocateursCS->InvoquerService(n.GuidService, n.IndiceMethode, n.Parametres,
                                                n.DonneesAnnexes, FGestionDonneesAnnexes.Get(),
                                                GetContexteSerialisation().Get(), n.Autorisations);
        } else {
            ViderProxies();
        }
    } catch (...) {
        // The state goes back so that a later call can try again, and a half-filled list is not
        // left behind. Notifications still in the queue are kept for that next load.
        FEtatProxies = kProxiesNonCharges;
        ViderProxies();
        throw;
    }
}

void TInterlocuteur::DechargerProxies(TGestionnaireInvocateursMultiplesCS* AGestInvocateursCS) {
    // The list of a non-portable interlocutor holds its own services, which no load could bring
    // back, so it is left alone.
    if (!FPortable) return;
    if (AGestInvocateursCS != nullptr) AGestInvocateursCS->DesabonnerProxies(FInvocateursCS.get());
    // Allows a new load, and makes one that is still waiting for its remote answer discard the
    // result. New notifications are queued from here on.
    FEtatProxies = kProxiesNonCharges;
    FListeProxies->Vider();
    FInvocateursCS->ViderListeProxies();
}

// --- the dispatcher -----------------------------------------------------------------------

void TInterlocuteur::TraiterMessageRecu(IIntermediaire* ASource, const TGUID& AIdSource,
                                        const TGUID& AIdCible, int32_t AIdEchange,
                                        uint32_t AAutorisations, const TBytes& ADonnees) {
    // The channel's own message, free to be taken (TraiterMessageRecuAPrendre); nothing that
    // this one leads to may take it again.
    TBytes* const aPrendre = FMessageAPrendre == &ADonnees ? FMessageAPrendre : nullptr;
    // The buffer is recognised by its address. If an override handed on a copy, the addresses
    // differ, aPrendre stays null, and the message is read without being taken.
    FMessageAPrendre = nullptr;
    // Only a node hands a message over: what comes from none has no route back either.
    if (ASource == nullptr) throw EExceptionSerialisable(String(RS_RequeteFormatIncorrect));
    // The flags are tested in turn and the first match decides: a message with both MSG_REQUETE
    // and MSG_REPONSE is handled as a request. Code that turns a request into a response has to
    // remove the first flag.
    if (AAutorisations & MSG_ANNONCE_CONNEXION) {
        FTableRoutage->TraiterAnnonceConnexion(ADonnees, ASource);
        return;
    }
    if (AAutorisations & MSG_ANNONCE_DECONNEXION) {
        FTableRoutage->TraiterAnnonceDeconnexion(ADonnees, ASource);
        return;
    }
    if (AAutorisations & MSG_SONDE_ROUTE) {
        FTableRoutage->TraiterSondeRoute(AIdSource, AIdCible, ASource);
        return;
    }
    if (AAutorisations & MSG_REQUETE) {
        TraiterRequeteRecue(ASource, AIdSource, AIdCible, AIdEchange, AAutorisations, ADonnees,
                            aPrendre);
        return;
    }
    // A node may speak only for the interlocutors that it routes: a response, key or close
    // from a source routed elsewhere (or not at all) is a spoofed one, dropped.
    const auto sourceDeLaRoute = [&] {
        // Compared by node and not only by presence: a route to the source through another node
        // counts as no route for this message.
        const TypeInfoRoutageInterlocuteur* route = FTableRoutage->Chercher(AIdSource);
        return route != nullptr && route->Intermediaire.Get() == ASource;
    };
    if ((AAutorisations & MSG_REPONSE) && aPrendre != nullptr) {
        // The answer read behind its header in the bytes taken, neither copied out of them
        // nor moved down over the header.
        const TypeReponseInterlocuteur reponse =
            MessagesInterlocuteur::LireReponseSansDonnees(ADonnees);
        if (!sourceDeLaRoute()) return;
        // Here ADonnees and *aPrendre are the same array, header included. The last argument says
        // where the answer begins in it, and the overload that receives it strips the header for
        // receivers that cannot use an offset.
        TraiterReponse(AIdSource, AIdCible, AIdEchange, AAutorisations & ~MSG_REPONSE,
                       reponse.Statut, *aPrendre, aPrendre, TAILLE_ENTETE_REPONSE);
        return;
    }
    if (AAutorisations & MSG_REPONSE) {
        TypeReponseInterlocuteur reponse = MessagesInterlocuteur::LireReponse(ADonnees);
        if (!sourceDeLaRoute()) return; // a response never raises
        // Ours: the answer's subscriber may take its bytes.
        TraiterReponse(AIdSource, AIdCible, AIdEchange, AAutorisations & ~MSG_REPONSE,
                       reponse.Statut, reponse.Donnees, &reponse.Donnees);
        return;
    }
    if (AAutorisations & MSG_CLE_CANAL) {
        const TypeCleInterlocuteur cle = MessagesInterlocuteur::LireCle(ADonnees);
        if (!sourceDeLaRoute()) return;
        TransmettreCle(AIdSource, AIdCible, cle.IdInterlocuteurCle, cle.Cle);
        return;
    }
    if (AAutorisations & MSG_FERMETURE_NEGOCIEE) {
        const TGUID id = MessagesInterlocuteur::LireFermeture(ADonnees);
        if (!sourceDeLaRoute()) return;
        TransmettreFermeture(AIdSource, AIdCible, id);
        return;
    }
    // None of the known kinds: the failure goes to whoever delivered the message, as no exchange
    // can be told from it.
    throw EExceptionSerialisable(String(RS_RequeteFormatIncorrect));
}

void TInterlocuteur::TraiterMessageRecuAPrendre(IIntermediaire* ASource, const TGUID& AIdSource,
                                                const TGUID& AIdCible, int32_t AIdEchange,
                                                uint32_t AAutorisations, TBytes& ADonnees) {
    // Through TraiterMessageRecu, which a derived class may watch: the bytes may be taken
    // there as long as they are handed on as they are.
    struct TRestauration {
        // TraiterMessageRecu clears the pointer itself, but an override may raise or never call
        // it. The guard covers those cases, so the pointer does not outlast the buffer and match a
        // later one at the same address.
        TBytes*& Pointeur;
        TBytes* Precedent;
        ~TRestauration() { Pointeur = Precedent; }
    } restauration{FMessageAPrendre, FMessageAPrendre};
    // After the guard is built, since the guard has to save the previous value first.
    FMessageAPrendre = &ADonnees;
    TraiterMessageRecu(ASource, AIdSource, AIdCible, AIdEchange, AAutorisations, ADonnees);
}

void TInterlocuteur::TraiterRequeteRecue(IIntermediaire* ASource, const TGUID& AIdSource,
                                         const TGUID& AIdCible, int32_t AIdEchange,
                                         uint32_t AAutorisations, const TBytes& ADonnees,
                                         TBytes* AAPrendre) {
    // A call served here by a proxy reads its parameters in the message itself; a request
    // routed on, a notification or a callback's gets them copied out.
    bool enPlace = false;
    if (AAPrendre != nullptr && AIdCible == FIdentifiant &&
        (AAutorisations & (MSG_NOTIFICATION_CS | MSG_REQUETE_RAPPEL)) == 0) {
        // The same test that TraiterRequete makes later through IntermediaireVers: an own route
        // without a next hop. The bytes are thus read in place only when the request is to be
        // executed by this object.
        const TypeInfoRoutageInterlocuteur* propre = FTableRoutage->Chercher(AIdCible);
        enPlace = propre != nullptr && !propre->Intermediaire;
    }
    TypeRequeteInterlocuteur requete =
        enPlace ? MessagesInterlocuteur::LireRequeteSansParametres(ADonnees)
                : MessagesInterlocuteur::LireRequete(ADonnees);
    // Exchange 0 or MSG_SANS_REPONSE means that nobody waits; a failure then has no answer to
    // travel in.
    const bool reponseVoulue = AIdEchange != 0 && !(AAutorisations & MSG_SANS_REPONSE);
    // A node may speak only for the interlocutors that it routes. The channel stays open
    // either way: a stale or foreign source is the peer's mistake, not a broken channel.
    const TypeInfoRoutageInterlocuteur* route = FTableRoutage->Chercher(AIdSource);
    if (route == nullptr || route->Intermediaire.Get() != ASource) {
        // The reply goes straight to ASource and not through the table, which has either no route
        // to AIdSource or one through another node.
        if (reponseVoulue) {
            RepondreRoutageImpossible(
                ASource, AIdSource, AIdCible, AIdEchange, AAutorisations,
                ERoutageImpossibleSilencieux(
                    ::Format(RS_RoutageImpossibleDepuis_S, {GUIDToString(AIdSource)})));
            return;
        }
        // Routed through another node: a spoof, not executed. Without any route, nothing
        // says it is one: executed, as a notification from an unknown source is.
        if (route != nullptr) {
            FAbonnes->Invocateur()->SurTrace(
                ::Format(RS_RequeteUsurpeeIgnoree_S, {GUIDToString(AIdSource)}));
            return;
        }
    }
    try {
        // Taken in place, the message is header, parameters, annex data. With 500 bytes of which
        // 40 are annex data, the array is cut to 460, and the parameters run from
        // TAILLE_ENTETE_REQUETE to its end.
        if (enPlace) {
            // The annex data, copied out, go: the parameters end the bytes taken.
            AAPrendre->resize(AAPrendre->size() - requete.DonneesAnnexes.size());
            // MSG_REQUETE is removed because TraiterRequete adds it again if it sends the request
            // on; MSG_ROUTAGE_SILENCIEUX makes a missing route raise the silent exception. The
            // parameters come from *AAPrendre, starting behind the header, and not from
            // requete.Parametres.
            TraiterRequete(AIdSource, AIdCible, AIdEchange,
                           (AAutorisations & ~MSG_REQUETE) | MSG_ROUTAGE_SILENCIEUX,
                           requete.GuidService, requete.IndiceMethode, requete.Parametres,
                           requete.DonneesAnnexes, AAPrendre, nullptr, TAILLE_ENTETE_REQUETE);
        } else
            TraiterRequete(AIdSource, AIdCible, AIdEchange,
                           (AAutorisations & ~MSG_REQUETE) | MSG_ROUTAGE_SILENCIEUX,
                           requete.GuidService, requete.IndiceMethode, requete.Parametres,
                           requete.DonneesAnnexes, &requete.Parametres);
    } catch (const ERoutageImpossible& e) {
        // Only routing errors end here. Others, such as the closed-channel one or one that
        // implements IArretCommunicationNecessaire, go on to the code that delivered the message.
        if (reponseVoulue)
            RepondreRoutageImpossible(ASource, AIdSource, AIdCible, AIdEchange, AAutorisations, e);
    }
}

// Source and target are swapped, and status 1 announces a serialised exception instead of a
// result. MSG_REQUETE has to go: TraiterMessageRecu tests it before MSG_REPONSE, so with both set
// the receiver would take this answer for a request.
void TInterlocuteur::RepondreRoutageImpossible(IIntermediaire* ASource, const TGUID& AIdSource,
                                               const TGUID& AIdCible, int32_t AIdEchange,
                                               uint32_t AAutorisations,
                                               const ERoutageImpossible& AErreur) {
    // Answered at once to the node it came from, with the request's own flags.
    Transmettre(ASource, AIdCible, AIdSource, AIdEchange,
                (AAutorisations & ~MSG_REQUETE) | MSG_REPONSE,
                MessagesInterlocuteur::EcrireReponse(1, SerialiserException(AErreur),
                                                     KReserveEnTetesEnvoi));
}

void TInterlocuteur::TraiterRequete(const TGUID& AIdSource, const TGUID& AIdCible,
                                    int32_t AIdEchange, uint32_t AAutorisations,
                                    const TGUID& AGuidService, int32_t AIndiceMethode,
                                    const TBytes& AParametres, const TBytes& ADonneesAnnexes) {
    TraiterRequete(AIdSource, AIdCible, AIdEchange, AAutorisations, AGuidService, AIndiceMethode,
                   AParametres, ADonneesAnnexes, nullptr);
}

void TInterlocuteur::TraiterRequeteAvecReserve(const TGUID& AIdSource, const TGUID& AIdCible,
                                               int32_t AIdEchange, uint32_t AAutorisations,
                                               const TGUID& AGuidService, int32_t AIndiceMethode,
                                               TBytes& ARequete, size_t AReserve,
                                               const TBytes& ADonneesAnnexes) {
    // A target routed through a node (a channel, or one of ours that leads to it) takes the
    // bytes with their room; ourselves, or no route, gets the parameters alone.
    const TypeInfoRoutageInterlocuteur* route =
        AReserve == KReserveRequete && ARequete.size() >= AReserve && EstActif()
            ? FTableRoutage->Chercher(AIdCible)
            : nullptr;
    // Both parts count: no entry found, or the own entry without a next hop, goes to the inherited
    // version, which is given the reserve size as well.
    if (route != nullptr && route->Intermediaire) {
        // Stands in for the parameters, which travel in ARequete behind their room. The call only
        // needs something to refer to.
        static const TBytes aucun;
        // ARequete may be moved away by this call, so the caller must not rely on its contents
        // afterwards.
        TraiterRequete(AIdSource, AIdCible, AIdEchange, AAutorisations, AGuidService,
                       AIndiceMethode, aucun, ADonneesAnnexes, nullptr, &ARequete);
        return;
    }
    IInterlocuteur::TraiterRequeteAvecReserve(AIdSource, AIdCible, AIdEchange, AAutorisations,
                                              AGuidService, AIndiceMethode, ARequete, AReserve,
                                              ADonneesAnnexes);
}

// The form that the others lead to. AParametresAPrendre replaces AParametres for a call served by
// a proxy here, read from ADebutParametres on. ARequeteEnPlace replaces it when the request is
// routed on, and holds the room for the headers followed by the parameters. With both null,
// AParametres is used and left untouched.
void TInterlocuteur::TraiterRequete(const TGUID& AIdSource, const TGUID& AIdCible,
                                    int32_t AIdEchange, uint32_t AAutorisations,
                                    const TGUID& AGuidService, int32_t AIndiceMethode,
                                    const TBytes& AParametres, const TBytes& ADonneesAnnexes,
                                    TBytes* AParametresAPrendre, TBytes* ARequeteEnPlace,
                                    size_t ADebutParametres) {
    // Outside the try, so it reaches the caller directly: with an empty table an error answer
    // could not be routed either.
    if (!EstActif()) throw Exception(String(RS_CanalCommunicationFerme));
    const bool reponseVoulue = AIdEchange != 0 && !(AAutorisations & MSG_SANS_REPONSE);
    const bool silencieux = (AAutorisations & MSG_ROUTAGE_SILENCIEUX) != 0;
    // Checked before the service runs, so that no work is done whose answer would have nowhere to
    // go. A request without an answer skips this, which lets an unknown source send notifications.
    if (reponseVoulue && FTableRoutage->Chercher(AIdSource) == nullptr)
        LeverRoutage(RS_RoutageImpossibleDepuis_S, AIdSource, silencieux);

    // Kept alive by the route while it runs; a nested deactivation may drop it.
    const Ref<IInterlocuteur> garde(static_cast<IInterlocuteur*>(this));
    uint8_t statut = 0;
    TBytes donnees;
    bool repondre = false;
    // A taken request's answer comes with the send path's room in front of it.
    constexpr size_t reserveReponse = KReserveEnTetesEnvoi + TAILLE_ENTETE_REPONSE;
    // Says whether donnees begins with reserveReponse bytes of room. It chooses the way back at
    // the end, where a wrong value would either send the room as data or cut off the start of the
    // answer.
    bool avecReserve = false;
    // Handing one of our own requests to a channel: without a response to carry the failure
    // (a callback, a notification), it goes to the invoker, which would be told nothing else.
    bool envoiPropre = false;
    {
        // The caller context is the request's during the execution only.
        try {
            // Looked up inside the try, so that a missing route to the target becomes an error
            // answer for a caller that waits, and not an exception here.
            const Ref<IIntermediaire> intermediaire =
                IntermediaireVers(*FTableRoutage, AIdCible, silencieux);
            if (intermediaire) {
                if (const Ref<IInterlocuteur> local = InterlocuteurLocal(intermediaire.Get())) {
                    if (ARequeteEnPlace != nullptr)
                        local->TraiterRequeteAvecReserve(
                            AIdSource, AIdCible, AIdEchange, AAutorisations, AGuidService,
                            AIndiceMethode, *ARequeteEnPlace, KReserveRequete, ADonneesAnnexes);
                    else
                        local->TraiterRequete(AIdSource, AIdCible, AIdEchange, AAutorisations,
                                              AGuidService, AIndiceMethode, AParametres,
                                              ADonneesAnnexes);
                } else {
                    // Set before the send, since it is the handler below that reads it when
                    // Transmettre fails.
                    envoiPropre = AIdSource == FIdentifiant;
                    Transmettre(intermediaire.Get(), AIdSource, AIdCible, AIdEchange,
                                AAutorisations | MSG_REQUETE,
                                ARequeteEnPlace != nullptr
                                    ? MessagesInterlocuteur::EcrireRequeteEnPlace(
                                          AGuidService, AIndiceMethode, std::move(*ARequeteEnPlace),
                                          ADonneesAnnexes)
                                    : MessagesInterlocuteur::EcrireRequete(
                                          AGuidService, AIndiceMethode, AParametres,
                                          ADonneesAnnexes, KReserveEnTetesEnvoi));
                }
                // Routed on, so nothing is answered here: the interlocutor that executes the
                // request sends the answer, which comes back on its own through TraiterReponse.
                return;
            }
            // An entry without a next hop is meant for this object alone; with any other
            // identifier it leads nowhere and is treated like a missing route.
            if (AIdCible != FIdentifiant)
                LeverRoutage(RS_RoutageImpossibleVers_S, AIdCible, silencieux);
            // Only requests executed here are subject to the blocks; those relayed above have
            // already returned.
            AppliquerBlocages(AIdSource);

            // Unwinding destroys it before the handler below starts, so an error answer, like a
            // normal one, is sent with the previous caller context back in place.
            // VerifierContraintesAppelant reads this identifier while the service runs.
            TContexteAppelant execution(FIdAppelant, FIdEchangeAppelant, AIdSource, AIdEchange);
            if (AAutorisations & MSG_NOTIFICATION_CS) {
                // Before the load has ended, the proxies that a notification is meant for may not
                // be there yet. It is then copied to the queue that ChargerProxies replays.
                if (FEtatProxies == kProxiesCharges)
                    FInvocateursCS->InvoquerService(AGuidService, AIndiceMethode, AParametres,
                                                    ADonneesAnnexes, FGestionDonneesAnnexes.Get(),
                                                    GetContexteSerialisation().Get(),
                                                    AAutorisations);
                else
                    FNotificationsEnAttente.push_back({AGuidService, AIndiceMethode, AParametres,
                                                       ADonneesAnnexes, AAutorisations});
            } else if (!(AAutorisations & MSG_REQUETE_RAPPEL)) {
                // The caller allows its array to be used up, and asks for a result with room in
                // front of it. The result can then be sent without a copy by RepondreAvecReserve.
                if (AParametresAPrendre != nullptr) {
                    donnees = FListeProxies->InvoquerServiceAPrendre(
                        AGuidService, AIndiceMethode, *AParametresAPrendre, reserveReponse,
                        ADonneesAnnexes, FGestionDonneesAnnexes.Get(),
                        GetContexteSerialisation().Get(), AAutorisations, ADebutParametres);
                    avecReserve = true;
                } else
                    donnees = FListeProxies->InvoquerService(
                        AGuidService, AIndiceMethode, AParametres, ADonneesAnnexes,
                        FGestionDonneesAnnexes.Get(), GetContexteSerialisation().Get(),
                        AAutorisations);
                // Only the service calls set this after a success. Notifications and callbacks
                // produce no result, so for them an answer leaves only when an error occurs and an
                // exchange waits for it.
                repondre = reponseVoulue;
            } else if (AIndiceMethode == INDICE_METHODE_REPONSE_FINALE) {
                // A callback with this index closes the exchange that it belongs to, without an
                // error; other indexes are methods delivered to the caller while the exchange
                // stays open.
                FGestionnaireReponses->TerminerEchange(AIdEchange, false, String());
            } else {
                FGestionnaireReponses->TransmettreReponse(AIdEchange, AIndiceMethode,
                                                          GetContexteSerialisation().Get(),
                                                          AParametres, AAutorisations);
            }
        } catch (const Exception& e) {
            // An exception that also implements this interface is not turned into an answer, even
            // if one is expected: it leaves for the caller.
            if (dynamic_cast<const IArretCommunicationNecessaire*>(&e) != nullptr) throw;
            if (!reponseVoulue) {
                if (envoiPropre) throw;
                // Nobody waits and the request is not one of ours being sent, so the error ends
                // here.
                return;
            }
            statut = 1;
            donnees = SerialiserException(e);
            // The serialised exception has no room in front of it, so it must go the ordinary way.
            avecReserve = false;
            repondre = true;
        }
    }
    if (!repondre) return;
    // The ends change places from here on: the answer goes from AIdCible to AIdSource, under the
    // same exchange number.
    if (avecReserve)
        RepondreAvecReserve(AIdCible, AIdSource, AIdEchange, AAutorisations, std::move(donnees),
                            reserveReponse);
    else
        TraiterReponse(AIdCible, AIdSource, AIdEchange, AAutorisations, statut, donnees);
}

void TInterlocuteur::RepondreAvecReserve(const TGUID& AIdSource, const TGUID& AIdCible,
                                         int32_t AIdEchange, uint32_t AAutorisations,
                                         TBytes AReponse, size_t AReserve) {
    // Without copying only if the room is really there and the answer alone is at most INT32_MAX
    // bytes. The other cases, and an inactive object, go to the ordinary path at the end.
    if (EstActif() && AReponse.size() >= AReserve &&
        AReponse.size() - AReserve <= static_cast<size_t>(INT32_MAX)) {
        const Ref<IInterlocuteur> garde(static_cast<IInterlocuteur*>(this));
        try {
            const Ref<IIntermediaire> intermediaire =
                IntermediaireVers(*FTableRoutage, AIdCible, true);
            // Writing the header in place only helps a real send. For a local interlocutor or for
            // this object, the answer is handed over without its room further down.
            if (intermediaire && !InterlocuteurLocal(intermediaire.Get())) {
                // The same bytes as EcrireReponse's, status 0, without copying the answer.
                TTamponEnvoi tampon(std::move(AReponse));
                tampon.Retirer(AReserve);
                // Read before the header is put in front, so it counts the answer alone.
                const auto longueur = static_cast<uint32_t>(tampon.Taille());
                uint8_t* entete = tampon.Prefixer(TAILLE_ENTETE_REPONSE);
                entete[0] = 0;
                // Little-endian, right after the status byte: an answer of 300 bytes is preceded
                // by 00, then 2C 01 00 00. What is left of the room in front serves the headers
                // added during the send.
                plateforme::EcrireLE32(entete + 1, longueur);
                Transmettre(intermediaire.Get(), AIdSource, AIdCible, AIdEchange,
                            AAutorisations | MSG_REPONSE, std::move(tampon));
                return;
            }
        } catch (...) {
            // The array may already have been moved into the buffer by now, so falling through to
            // the copying path is not possible.
            return; // a response never raises
        }
    }
    // The array is still whole here, as the branch that moves it does not come this far. The
    // minimum covers an array shorter than its room: with a reserve of 50 and 20 bytes, the start
    // is 20 and the answer is empty.
    const size_t debut = std::min(AReserve, AReponse.size());
    TraiterReponse(AIdSource, AIdCible, AIdEchange, AAutorisations, 0,
                   TBytes(AReponse.begin() + static_cast<std::ptrdiff_t>(debut), AReponse.end()));
}

void TInterlocuteur::TraiterReponse(const TGUID& AIdSource, const TGUID& AIdCible,
                                    int32_t AIdEchange, uint32_t AAutorisations, uint8_t AStatut,
                                    const TBytes& ADonnees) {
    TraiterReponse(AIdSource, AIdCible, AIdEchange, AAutorisations, AStatut, ADonnees, nullptr);
}

// Follows the same path as a request: next hop, local interlocutor or this object. APrendre, when
// not null, is an array whose bytes the final receiver may use up, and ADebut is where the answer
// begins in it.
void TInterlocuteur::TraiterReponse(const TGUID& AIdSource, const TGUID& AIdCible,
                                    int32_t AIdEchange, uint32_t AAutorisations, uint8_t AStatut,
                                    const TBytes& ADonnees, TBytes* APrendre, size_t ADebut) {
    // The one error that leaves this method, because it comes before the try; the later ones are
    // swallowed, missing routes included.
    if (!EstActif()) throw Exception(String(RS_CanalCommunicationFerme));
    const Ref<IInterlocuteur> garde(static_cast<IInterlocuteur*>(this));
    // ADonnees is *APrendre whenever ADebut is not 0.
    const auto sansEnTete = [&] {
        // Strips the header from the array itself, so ADonnees, which is the same array, then
        // begins with the answer. Setting the start to 0 makes a second call harmless.
        if (ADebut == 0 || APrendre == nullptr) return;
        IAbonneReponseServiceInvocable::RetirerEnTete(*APrendre, ADebut);
        ADebut = 0;
    };
    try {
        const Ref<IIntermediaire> intermediaire = IntermediaireVers(*FTableRoutage, AIdCible, true);
        if (intermediaire) {
            if (const Ref<IInterlocuteur> local = InterlocuteurLocal(intermediaire.Get())) {
                // One of ours goes on with the bytes to take.
                auto* notre = APrendre != nullptr ? local->InterlocuteurPropre() : nullptr;
                // Without InterlocuteurPropre, only the public form is at hand; it knows no start
                // offset, so the header has to go first.
                if (notre == nullptr) sansEnTete();
                if (notre != nullptr)
                    notre->TraiterReponse(AIdSource, AIdCible, AIdEchange, AAutorisations, AStatut,
                                          ADonnees, APrendre, ADebut);
                else
                    local->TraiterReponse(AIdSource, AIdCible, AIdEchange, AAutorisations, AStatut,
                                          ADonnees);
            } else {
                // EcrireReponse writes a header of its own in front of the whole of ADonnees; the
                // old one left in place would be sent as part of the answer.
                sansEnTete();
                Transmettre(
                    intermediaire.Get(), AIdSource, AIdCible, AIdEchange,
                    AAutorisations | MSG_REPONSE,
                    MessagesInterlocuteur::EcrireReponse(AStatut, ADonnees, KReserveEnTetesEnvoi));
            }
            return;
        }
        // Caught by the handler below: an answer for an interlocutor that leads nowhere is
        // dropped.
        if (AIdCible != FIdentifiant) LeverRoutage(RS_RoutageImpossibleVers_S, AIdCible, false);
        if (AAutorisations & MSG_REPONSE_RENVOYEE) {
            // The answer has reached the far end and turns round towards the one that waits. The
            // flag is removed, so it turns only once and the recursion ends.
            TraiterReponse(AIdCible, AIdSource, AIdEchange, AAutorisations & ~MSG_REPONSE_RENVOYEE,
                           AStatut, ADonnees, APrendre, ADebut);
            return;
        }
        // Any status but 0 means that the bytes are a serialised exception, read from the start of
        // ADonnees, hence without the header.
        if (AStatut != 0) {
            sansEnTete();
            FGestionnaireReponses->TransmettreException(AIdEchange,
                                                        DeserialiserException(ADonnees));
        } else if (APrendre != nullptr)
            FGestionnaireReponses->TransmettreReponseAPrendre(
                AIdEchange, GetContexteSerialisation().Get(), *APrendre, AAutorisations, ADebut);
        else
            FGestionnaireReponses->TransmettreReponse(AIdEchange, INDICE_METHODE_REPONSE_FINALE,
                                                      GetContexteSerialisation().Get(), ADonnees,
                                                      AAutorisations);
    } catch (...) {
        // A response never raises.
    }
}

// Passes the key along the route to AIdCible until it reaches the interlocutor
// AIdInterlocuteurCle, which sets it on its own channel towards that target. Only an inactive
// object raises.
void TInterlocuteur::TransmettreCle(const TGUID& AIdSource, const TGUID& AIdCible,
                                    const TGUID& AIdInterlocuteurCle, const TBytes& ACle) {
    if (!EstActif()) throw Exception(String(RS_CanalCommunicationFerme));
    const Ref<IInterlocuteur> garde(static_cast<IInterlocuteur*>(this));
    try {
        const Ref<IIntermediaire> intermediaire = IntermediaireVers(*FTableRoutage, AIdCible, true);
        // The target is this object itself, so no channel lies between the two and the key has no
        // use.
        if (!intermediaire) return;
        if (const Ref<IInterlocuteur> local = InterlocuteurLocal(intermediaire.Get())) {
            local->TransmettreCle(AIdSource, AIdCible, AIdInterlocuteurCle, ACle);
            return;
        }
        // This is the interlocutor named by the notice: the key is for the next hop's channel, and
        // the notice stops here instead of going on to the target.
        if (AIdInterlocuteurCle == FIdentifiant) {
            // A hop that does not offer this interface is no channel that could take a key; the
            // notice then ends without effect.
            if (const auto canal = Interroger<IIntermediaireCommunication>(
                    static_cast<IInterface*>(intermediaire.Get())))
                canal->DefinirCleChiffrement(ACle);
            return;
        }
        // Exchange 0, as no answer to the notice is expected.
        Transmettre(
            intermediaire.Get(), AIdSource, AIdCible, 0, MSG_CLE_CANAL,
            MessagesInterlocuteur::EcrireCle(AIdInterlocuteurCle, ACle, KReserveEnTetesEnvoi));
    } catch (...) {
        // A key notice has no answer: a hop that cannot take it leaves nothing to report to.
    }
}

// Travels like TransmettreCle, up to the interlocutor AIdInterlocuteurFermeture, which closes its
// channel towards AIdCible. The interlocutors before it only pass the notice on.
void TInterlocuteur::TransmettreFermeture(const TGUID& AIdSource, const TGUID& AIdCible,
                                          const TGUID& AIdInterlocuteurFermeture) {
    if (!EstActif()) throw Exception(String(RS_CanalCommunicationFerme));
    const Ref<IInterlocuteur> garde(static_cast<IInterlocuteur*>(this));
    try {
        const Ref<IIntermediaire> intermediaire = IntermediaireVers(*FTableRoutage, AIdCible, true);
        if (!intermediaire) return;
        if (const Ref<IInterlocuteur> local = InterlocuteurLocal(intermediaire.Get())) {
            local->TransmettreFermeture(AIdSource, AIdCible, AIdInterlocuteurFermeture);
            return;
        }
        // Tested after the local hop, so the close is done by the named interlocutor only when its
        // next hop is not itself an interlocutor.
        if (AIdInterlocuteurFermeture == FIdentifiant) {
            if (const auto canal = Interroger<IIntermediaireCommunication>(
                    static_cast<IInterface*>(intermediaire.Get())))
                canal->FermerCanal();
            return;
        }
        Transmettre(intermediaire.Get(), AIdSource, AIdCible, 0, MSG_FERMETURE_NEGOCIEE,
                    MessagesInterlocuteur::EcrireFermeture(AIdInterlocuteurFermeture,
                                                           KReserveEnTetesEnvoi));
    } catch (...) {
        // A close notice has no answer: a hop that cannot take it leaves nothing to report to.
    }
}

// --- exceptions ---------------------------------------------------------------------------

TBytes TInterlocuteur::SerialiserException(const Exception& AException) {
    auto* flux = Creer<TBytesStream>();
    auto* f = Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, true);
    // Frees the formatter on an exception as well, since writing the exception may itself raise.
    struct TLiberer {
        TBinaryFormatter* F;
        ~TLiberer() { F->Free(); }
    } liberer{f};
    // Takes the source's context directly: going through GetContexteSerialisation would create a
    // context that holds this object just to write an error.
    if (FSourceContexte)
        f->SetContexte(Interroger<IContexteSerialisation>(FSourceContexte.Get()).Get());
    ExceptionSerialisable::EcrireException(f, AException);
    // The result is made before the guard frees the formatter, and the stream is not used after
    // that.
    return flux->Bytes();
}

std::unique_ptr<Exception> TInterlocuteur::DeserialiserException(const TBytes& ADonnees) {
    try {
        auto* f = Creer<TBinaryFormatter>(TEncoding::UTF8(), Creer<TBytesStream>(ADonnees), true);
        struct TLiberer {
            TBinaryFormatter* F;
            ~TLiberer() { F->Free(); }
        } liberer{f};
        if (FSourceContexte)
            f->SetContexte(Interroger<IContexteSerialisation>(FSourceContexte.Get()).Get());
        // Only registered exception classes are rebuilt from a peer's bytes.
        return ExceptionSerialisable::LireException(f);
    } catch (const Exception& e) {
        // A failure to read becomes the exception that is handed over. Left to escape, it would be
        // swallowed by TraiterReponse, and the caller would go on waiting without learning that
        // its request had failed.
        return std::make_unique<Exception>(::Format(RS_ExceptionNonTransmise_S, {e.Message}));
    } catch (const std::exception& e) {
        // what() gives bytes, read here as UTF-8 to obtain the String that Exception takes.
        return std::make_unique<Exception>(
            ::Format(RS_ExceptionNonTransmise_S, {plateforme::DeUtf8(e.what())}));
    }
}

// Ends the wait of AIdSource with an error. The answer, of status 1, first goes to AIdCible; there
// MSG_REPONSE_RENVOYEE makes TraiterReponse swap the ends, and it returns to AIdSource, whose
// response manager receives the exception.
void TInterlocuteur::InterrompreAttente(const TGUID& AIdSource, const TGUID& AIdCible,
                                        int32_t AIdEchange, uint32_t AAutorisations,
                                        const String& AMessage) {
    const TBytes donnees = SerialiserException(EInterruptionAttenteReponse(AMessage));
    TraiterReponse(AIdSource, AIdCible, AIdEchange, AAutorisations | MSG_REPONSE_RENVOYEE, 1,
                   donnees);
}

// --- annex data, notifications, constraints -------------------------------------------------

TBytes TInterlocuteur::GetDonneesAnnexes(uint32_t AAutorisations) {
    TBytes resultat;
    // Without a manager the result is empty, and the recent exchanges are forgotten all the same.
    if (FGestionDonneesAnnexes) {
        try {
            auto* flux = Creer<TBytesStream>();
            auto* f = Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, true);
            struct TLiberer {
                TBinaryFormatter* F;
                ~TLiberer() { F->Free(); }
            } liberer{f};
            FGestionDonneesAnnexes->EcrireDonneesAnnexes(f, AAutorisations);
            // Taken while the formatter still exists, as the guard frees it at the end of this
            // block.
            resultat = flux->ExtraireOctets();
        } catch (const Exception& e) {
            // The recent exchanges are interrupted with the message of the failure before it goes
            // on to the caller. This way does not reach OublierEchangesRecents, which is for the
            // case without an error.
            FGestionnaireReponses->InterrompreEchangesRecents(e.Message);
            throw;
        }
    }
    FGestionnaireReponses->OublierEchangesRecents();
    return resultat;
}

bool TInterlocuteur::PeutNotifier(const TGUID& AIdCible, uint32_t AAutorisations) {
    bool autoriser = true;
    // The restriction needs both the flag and a chosen recipient; with either missing, the
    // notification is allowed at this stage for whatever target.
    if ((AAutorisations & MSG_NOTIFICATION_RESTREINTE) && FIdDestinataireNotification != TGUID{})
        autoriser = AIdCible == FIdDestinataireNotification;
    // The subscribers are asked only about a notification still allowed. They can refuse it by
    // changing autoriser, but cannot allow one that the restriction has already refused.
    if (autoriser)
        FAbonnes->Invocateur()->SurEnvoiNotification(static_cast<IInterlocuteur*>(this), AIdCible,
                                                     AAutorisations, autoriser);
    return autoriser;
}

// Asks the subscribers about the caller of the request being executed, whose identifier
// TContexteAppelant has put in FIdAppelant. It has to be called during that execution, as the
// identifier is put back afterwards.
void TInterlocuteur::VerifierContraintesAppelant() {
    Exception* exception = nullptr;
    FAbonnes->Invocateur()->SurVerificationContraintesApplicatives(FIdAppelant, exception);
    if (exception != nullptr) {
        // The subscriber gives up the exception that it created; this pointer frees it while the
        // error raised from it leaves the method.
        const std::unique_ptr<Exception> possedee(exception);
        // Raised by the object itself: a throw of *possedee would copy it as a plain Exception and
        // lose its derived class, which the catch clauses and the serialisation of the answer may
        // depend on.
        possedee->Lever();
    }
}

namespace Interlocuteur {

String TexteGuid(const TGUID& AGuid) {
    return GUIDToString(AGuid);
}

} // namespace Interlocuteur
