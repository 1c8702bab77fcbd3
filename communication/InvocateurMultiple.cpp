/*
 * Turns one call on an invoker into a call on its subscribers, which are held either as interface
 * pointers or as method pointers. A call enters through the invoker's hub or its dynamic method
 * pointer, becomes deliveries in a batch, and DiffuserPile moves that batch to the queue and
 * drains it. An interface call first tries to reach the front subscriber in place, without a
 * delivery. Deliveries keep the address of the call's arguments and of a shared exception slot,
 * not copies, so both must last until the queue has been drained. The manager at the end caches
 * invokers by type information and by GUID.
 */
#include "communication/InvocateurMultiple.h"

#include "communication/SerialisationAuto.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/InterfacedObject.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TInvocationMultiple, TObjetEmpilable)
KT_DEFINIR_CLASSE(TInvocationMultipleInterface, TInvocationMultiple)
KT_DEFINIR_CLASSE(TInvocationMultiplePtrMethode, TInvocationMultiple)
KT_DEFINIR_CLASSE(TPileInvocationsMultiples, TPileObjetsEmpilables)
KT_DEFINIR_CLASSE(TObjInvocateurMultiple, TObjetInterfacable)
KT_DEFINIR_CLASSE(TObjInvocateurMultipleInterface, TObjInvocateurMultiple,
                  IAvecInfoServiceInvocable)
KT_DEFINIR_CLASSE(TConcentrateurInvocateurMultiple, TConcentrateurDInterface)
KT_DEFINIR_CLASSE(TObjInvocateurMultiplePtrMethode, TObjInvocateurMultiple)
KT_DEFINIR_CLASSE(TGestionnaireInvocateursMultiples, TObject)

// --- deliveries -----------------------------------------------------------------------------

void TInvocationMultiple::Traiter() {
    // With a slot shared by three deliveries, if the second one raises, the first has run, the
    // second fills the slot and the third returns here without calling its subscriber. With a null
    // slot there is nothing to test: a failure is dropped and the deliveries after it still run.
    if (FPtrException != nullptr && *FPtrException) return;
    try {
        Appeler();
    } catch (...) {
        // Later deliveries of the call are skipped, so the first one is the one kept.
        if (FPtrException != nullptr) *FPtrException = std::current_exception();
    }
}

// Delivery through the hub. Only the frame's address is kept, so the frame of the original call
// must still exist when Appeler runs.
TInvocationMultipleInterface::TInvocationMultipleInterface(TConcentrateurDInterface* AConcentrateur,
                                                           IInterface* AObjet, void* AAbonne,
                                                           int32_t AIndiceMethode,
                                                           uint8_t* APtrPile,
                                                           std::exception_ptr* AException)
    : TInvocationMultiple(AException), FConcentrateur(AConcentrateur), FObjetAbonne(AObjet),
      FAbonne(AAbonne), FIndiceMethode(AIndiceMethode), FPtrPile(APtrPile) {}

// Delivery through a typed call, which needs neither hub, method index nor frame. ADirect is kept
// by address and shared by the deliveries of the call, so it must outlive them.
TInvocationMultipleInterface::TInvocationMultipleInterface(IInterface* AObjet, void* AAbonne,
                                                           plateforme::TAppelDirect* ADirect,
                                                           std::exception_ptr* AException)
    : TInvocationMultiple(AException), FObjetAbonne(AObjet), FAbonne(AAbonne), FDirect(ADirect) {}

void TInvocationMultipleInterface::Appeler() {
    // FDirect tells which constructor was used; the hub, index and frame are only meaningful when
    // it is null.
    if (FDirect == nullptr) {
        FConcentrateur->TransmettreAppel(FAbonne, FIndiceMethode, FPtrPile);
        return;
    }
    // Raised inside Traiter's try block, so a null subscriber is recorded or dropped like an
    // exception coming from the subscriber itself.
    if (FAbonne == nullptr) throw EArgumentException(u"AInterface");
    FDirect->Appeler(FAbonne);
}

namespace {

// A reference on a method pointer's object, when it is counted: an object that nobody holds
// yet (a first reference taken and dropped here would free it) is left alone.
Ref<IInterface> ReferenceAbonne(IInterface* AObjet) {
    // A method pointer may have no object; the delivery then holds no reference and is still made.
    if (AObjet == nullptr) return nullptr;
    // A zero count alone is not enough to refuse here: an object that is not freed at zero
    // survives a reference taken and dropped, so it falls through and is counted normally.
    if (const auto* o = dynamic_cast<const TObjetInterfacable*>(AObjet))
        if (o->RefCount() == 0 && o->LibererAZero()) return nullptr;
    // This class has no such setting to ask about: going from 0 to 1 and back to 0 destroys the
    // object, so a zero count is enough to refuse.
    if (const auto* o = dynamic_cast<const TInterfacedObject*>(AObjet))
        if (o->RefCount() == 0) return nullptr;
    return Ref<IInterface>(AObjet);
}

} // namespace

// The reference in FObjetAbonne is taken when the delivery is created, so a counted subscriber
// released by an earlier delivery still exists when its own turn comes. FTaillePile counts one
// pointer-sized slot per parameter: three parameters give 24 bytes where pointers take 8.
TInvocationMultiplePtrMethode::TInvocationMultiplePtrMethode(
    const plateforme::TPtrMethodeBrute& AConcentrateur, const plateforme::TPtrMethodeBrute& AAbonne,
    const plateforme::TOperationsPtrMethode* AOperations, void* const* APtrParametres,
    std::exception_ptr* AException)
    : TInvocationMultiple(AException), FConcentrateur(AConcentrateur), FAbonne(AAbonne),
      FObjetAbonne(ReferenceAbonne(AAbonne.Objet)), FOperations(AOperations),
      FPtrParametres(APtrParametres),
      FTaillePile(static_cast<int32_t>(AOperations->NombreParametres * sizeof(void*))),
      FMasqueSse(AOperations->MasqueSse) {}

// The parameters are read from the caller's block at delivery time, and that block is common to
// the deliveries of the call.
void TInvocationMultiplePtrMethode::Appeler() {
    FOperations->Appeler(FAbonne, FPtrParametres);
}

// --- the queue ------------------------------------------------------------------------------

TPileInvocationsMultiples::~TPileInvocationsMultiples() {
    try {
        // Deliveries still queued at destruction are made, not discarded, so what they point to
        // must still be valid at that moment.
        Traiter();
    } catch (...) {
        // A destructor cannot raise; the deliveries left are freed by the base.
    }
}

// A delivery leaves the queue before it runs. If a subscriber makes another call on an invoker
// sharing this queue, the nested drain cannot run the same delivery twice, but it does go on to
// run the outer call's remaining deliveries, and the outer loop then finds the queue empty.
void TPileInvocationsMultiples::Traiter() {
    TObjetEmpilable* tete = nullptr;
    while (TryDepiler(tete)) {
        try {
            // The cast is unchecked: only TInvocationMultiple objects may be put in this queue.
            static_cast<TInvocationMultiple*>(tete)->Traiter();
        } catch (...) {
            // The popped delivery no longer belongs to the queue, so it has to be freed here
            // before the exception goes on. Those behind it stay queued for the next Traiter or
            // for the destructor.
            tete->Free();
            throw;
        }
        tete->Free();
    }
}

// --- invokers: what both kinds share --------------------------------------------------------

TObjInvocateurMultiple::TObjInvocateurMultiple(
    TypeGestionExceptionInvocationMultiple AGestionException, TPileInvocationsMultiples* APile,
    bool ALibererPile)
    : TObjetInterfacable(true), FGestionException(AGestionException),
      FPile(APile != nullptr ? APile : Creer<TPileInvocationsMultiples>()),
      FLibererPile(APile == nullptr || ALibererPile) {}

TObjInvocateurMultiple::~TObjInvocateurMultiple() {
    // Views are detached from their container before being released, since the container is the
    // object now being destroyed.
    for (auto& [cle, vue] : FVues) {
        vue->SetConteneur(nullptr, false);
        vue->Liberer();
    }
    FVues.clear();
    // The queue is owned when the constructor created it or when ALibererPile was true; otherwise
    // it stays with whoever supplied it. Deleting it also runs what it still holds, through its
    // destructor.
    if (FLibererPile) delete FPile;
}

// Gives the view registered under ACle, calling AFabrique only on the first request for that key.
// Keys are compared by address, so a caller must pass the same address to get the same view back.
// The map keeps the view until the invoker's destructor releases it.
TObjetInterfacable*
TObjInvocateurMultiple::Vue(const void* ACle,
                            TObjetInterfacable* (*AFabrique)(TObjetInterfacable*)) {
    auto it = FVues.find(ACle);
    if (it != FVues.end()) return it->second;
    TObjetInterfacable* vue = AFabrique(this);
    try {
        vue->SetConteneur(static_cast<IInterface*>(this), true);
        FVues.emplace(ACle, vue);
    } catch (...) {
        // Until the insertion succeeds the map does not know the view, so the destructor would not
        // release it.
        vue->Liberer();
        throw;
    }
    return vue;
}

// Moves the call's batch to the queue, drains it, and only then looks at the slot. Rethrowing last
// means the batch has been run or skipped, and freed, before the caller sees the exception.
// AException must be the slot the deliveries of ALocale were given.
void TObjInvocateurMultiple::DiffuserPile(TPileObjetsEmpilables& ALocale,
                                          std::exception_ptr& AException) {
    FPile->TransfererDepuis(ALocale);
    FPile->Traiter();
    if (AException) std::rethrow_exception(AException);
}

// --- the interface invoker ------------------------------------------------------------------

TObjInvocateurMultipleInterface::TObjInvocateurMultipleInterface(
    IInfoServiceInvocable* AInfoService, const plateforme::TDeclarationInterface* ADeclaration,
    TypeGestionExceptionInvocationMultiple AGestionException, TPileInvocationsMultiples* APile,
    bool ALibererPile)
    : TObjInvocateurMultiple(AGestionException, APile, ALibererPile), FInfoService(AInfoService) {
    FConcentrateur = Creer<TConcentrateurInvocateurMultiple>(this);
    try {
        FConcentrateur->SetConteneur(static_cast<IInterface*>(this), false);
        FConcentrateur->Initialiser(AInfoService, ADeclaration);
    } catch (...) {
        // When a constructor raises, its own class's destructor does not run, so the hub has to be
        // detached and released here.
        FConcentrateur->SetConteneur(nullptr, false);
        FConcentrateur->Liberer();
        throw;
    }
}

TObjInvocateurMultipleInterface::~TObjInvocateurMultipleInterface() {
    // Dropping the subscribers' references may run their destructors, so it is done while the hub
    // still exists.
    FAbonnes.clear();
    FConcentrateur->SetConteneur(nullptr, false);
    FConcentrateur->Liberer();
}

Ref<IInfoServiceInvocable> TObjInvocateurMultipleInterface::GetInfoService() {
    return FInfoService;
}

Ref<IInterface> TObjInvocateurMultipleInterface::Invocateur() {
    return FConcentrateur->GetInterfaceGeneree();
}

void* TObjInvocateurMultipleInterface::InvocateurInterface() const {
    return FConcentrateur->InterfaceGeneree();
}

TConcentrateurDInterface* TObjInvocateurMultipleInterface::Concentrateur() const {
    return FConcentrateur;
}

const plateforme::TDeclarationInterface* TObjInvocateurMultipleInterface::Declaration() const {
    return FConcentrateur->Declaration();
}

// Gives the pointer that identifies a subscriber: AInterface when supplied, else the service's
// interface asked of AObjet by GUID. Abonner and Desabonner both go through it, so a subscription
// made with an explicit pointer can be removed without one if the query gives the same pointer.
// The result is not counted and is valid only while AObjet is held.
void* TObjInvocateurMultipleInterface::InterfaceDe(IInterface* AObjet, void* AInterface) const {
    if (AInterface != nullptr || AObjet == nullptr) return AInterface;
    void* interface = nullptr;
    if (!Supports(AObjet, FInfoService->GetGuidService(), &interface))
        throw EIntfCastError(u"L'abonné n'implémente pas " + FInfoService->GetNomService());
    // Only the pointer is wanted: the subscription holds its own reference. The count goes
    // back through the interface itself, since an implementation aggregated in AObjet (a
    // proxy's hub) counts on its own as well as on its container.
    const plateforme::TDeclarationInterface* declaration = Declaration();
    if (declaration != nullptr && declaration->Type->VersIInterface != nullptr) {
        // The pointer is what a reference variable of the interface holds.
        IInterface* commeIInterface = declaration->Type->VersIInterface(&interface);
        // Two releases for two counts: one was taken by Supports on the pointer it gave, the other
        // by the conversion to IInterface.
        commeIInterface->_Release();
        commeIInterface->_Release();
    } else {
        // Without a declaration able to convert the pointer, the count taken by Supports is given
        // back on AObjet.
        AObjet->_Release();
    }
    return interface;
}

// Returns false for a null object or an interface pointer already in the list, so a second
// subscription changes nothing and one Desabonner is enough. With A and B subscribed, adding C
// with AEnTete gives C, A, B. Raises EIntfCastError when the interface has to be looked up and the
// object lacks it.
bool TObjInvocateurMultipleInterface::Abonner(IInterface* AObjet, void* AInterface, bool AEnTete) {
    if (AObjet == nullptr) return false;
    void* interface = InterfaceDe(AObjet, AInterface);
    for (const TAbonne& a : FAbonnes)
        if (a.Interface == interface) return false;
    TAbonne abonne{Ref<IInterface>(AObjet), interface};
    if (AEnTete)
        FAbonnes.insert(FAbonnes.begin(), std::move(abonne));
    else
        FAbonnes.push_back(std::move(abonne));
    return true;
}

// Needs the object as well as the pointer: a null AObjet gives false even if AInterface is in the
// list. Like Abonner, it can raise EIntfCastError from the lookup.
bool TObjInvocateurMultipleInterface::Desabonner(IInterface* AObjet, void* AInterface) {
    if (AObjet == nullptr) return false;
    void* interface = InterfaceDe(AObjet, AInterface);
    auto it = std::find_if(FAbonnes.begin(), FAbonnes.end(),
                           [&](const TAbonne& a) { return a.Interface == interface; });
    if (it == FAbonnes.end()) return false;
    // The subscriber may be freed with this reference: it leaves the list first.
    const TAbonne retire = std::move(*it);
    FAbonnes.erase(it);
    return true;
}

// Calls the method on the subscribers with the caller's own frame. The front subscriber is tried
// in place to spare a delivery; if that is declined, the whole list goes through the queue.
void TObjInvocateurMultipleInterface::Invoquer(int32_t AIndiceMethode, uint8_t* ATrame) {
    // A subscriber that drops the last outside reference does not free us mid-call.
    const Ref<IInterface> moi(static_cast<IInterface*>(this));
    if (!FAbonnes.empty()) {
        // Copied: the call may change the subscriptions.
        const TAbonne abonne = FAbonnes.front();
        // A false result has to mean that the front subscriber was not called, because the
        // fallback below queues it again with the others.
        if (DiffuserPremierSurPlace(
                [&] { FConcentrateur->TransmettreAppel(abonne.Interface, AIndiceMethode, ATrame); },
                [&](TPileObjetsEmpilables& APile, std::exception_ptr* AException) {
                    // Starts at 1 because subscriber 0 is the one called in place.
                    for (size_t i = 1; i < FAbonnes.size(); ++i)
                        APile.Empiler(Creer<TInvocationMultipleInterface>(
                            FConcentrateur, FAbonnes[i].Objet.Get(), FAbonnes[i].Interface,
                            AIndiceMethode, ATrame, AException));
                }))
            return;
    }
    // Also reached with no subscriber, in which case no delivery is created.
    Diffuser([&](TPileObjetsEmpilables& APile, std::exception_ptr* AException) {
        for (const TAbonne& a : FAbonnes)
            APile.Empiler(Creer<TInvocationMultipleInterface>(
                FConcentrateur, a.Objet.Get(), a.Interface, AIndiceMethode, ATrame, AException));
    });
}

void TObjInvocateurMultipleInterface::InvoquerDirect(plateforme::TAppelDirect& AAppel) {
    // As Invoquer, the frame's image of each argument aside.
    const Ref<IInterface> moi(static_cast<IInterface*>(this));
    if (!FAbonnes.empty()) {
        const TAbonne abonne = FAbonnes.front();
        if (DiffuserPremierSurPlace(
                [&] {
                    // The in-place call bypasses TInvocationMultipleInterface::Appeler, so it
                    // repeats that method's null check.
                    if (abonne.Interface == nullptr) throw EArgumentException(u"AInterface");
                    AAppel.Appeler(abonne.Interface);
                },
                [&](TPileObjetsEmpilables& APile, std::exception_ptr* AException) {
                    for (size_t i = 1; i < FAbonnes.size(); ++i)
                        APile.Empiler(Creer<TInvocationMultipleInterface>(
                            FAbonnes[i].Objet.Get(), FAbonnes[i].Interface, &AAppel, AException));
                }))
            return;
    }
    Diffuser([&](TPileObjetsEmpilables& APile, std::exception_ptr* AException) {
        for (const TAbonne& a : FAbonnes)
            APile.Empiler(Creer<TInvocationMultipleInterface>(a.Objet.Get(), a.Interface, &AAppel,
                                                              AException));
    });
}

TConcentrateurInvocateurMultiple::TConcentrateurInvocateurMultiple(
    TObjInvocateurMultipleInterface* AInvocateur)
    : FInvocateur(AInvocateur) {
    FProprietaire = AInvocateur;
}

int32_t TConcentrateurInvocateurMultiple::Executer(int32_t AIndiceMethode, uint8_t* ATrame) {
    // Slots 0 to 2 are IInterface's QueryInterface, _AddRef and _Release. They concern the hub
    // itself and must not be sent to subscribers; slot 3 is the first method that is broadcast.
    if (AIndiceMethode < 3) return inherited::Executer(AIndiceMethode, ATrame);
    // Read first: the call may free the invoker, and this hub with it.
    const int32_t taille = DispositionMethode(AIndiceMethode).TaillePile;
    FInvocateur->Invoquer(AIndiceMethode, ATrame);
    return taille;
}

// Typed counterpart of Executer. False means that no subscriber has been called, so the call still
// has to be made another way.
bool TConcentrateurInvocateurMultiple::ExecuterDirect(
    int32_t AIndiceMethode, const plateforme::TDeclarationInterface& ADeclaration,
    plateforme::TAppelDirect& AAppel) {
    // The subscribers are held as the interface of the hub's declaration: another one's
    // typed call could not be made on them.
    if (AIndiceMethode < 3 || Declaration() != &ADeclaration) return false;
    // As in Executer, the hub may be gone when this returns, so no member is touched afterwards.
    FInvocateur->InvoquerDirect(AAppel);
    return true;
}

// --- the method-pointer invoker -------------------------------------------------------------

TObjInvocateurMultiplePtrMethode::TObjInvocateurMultiplePtrMethode(
    PTypeInfo ATypeInfo, TypeGestionExceptionInvocationMultiple AGestionException,
    TPileInvocationsMultiples* APile, bool ALibererPile)
    : TObjInvocateurMultiple(AGestionException, APile, ALibererPile), FTypeInfo(ATypeInfo),
      FOperations(ATypeInfo->OperationsPtrMethode), FInvocateur(FOperations->CreerDynamique(this)),
      FMasqueSse(FOperations->MasqueSse) {}

// Refuses a pointer without code, which could not be called, and one already in the list. The
// reference on the subscriber's object is taken by each delivery, not here.
bool TObjInvocateurMultiplePtrMethode::Abonner(const plateforme::TPtrMethodeBrute& AAbonne,
                                               bool AEnTete) {
    if (AAbonne.Code == nullptr) return false;
    if (std::find(FAbonnes.begin(), FAbonnes.end(), AAbonne) != FAbonnes.end()) return false;
    if (AEnTete)
        FAbonnes.insert(FAbonnes.begin(), AAbonne);
    else
        FAbonnes.push_back(AAbonne);
    return true;
}

// A pointer without code needs no test of its own: Abonner never stores one, so the search fails
// and gives false.
bool TObjInvocateurMultiplePtrMethode::Desabonner(const plateforme::TPtrMethodeBrute& AAbonne) {
    auto it = std::find(FAbonnes.begin(), FAbonnes.end(), AAbonne);
    if (it == FAbonnes.end()) return false;
    FAbonnes.erase(it);
    return true;
}

// Unlike the interface invoker, this one queues a delivery for the first subscriber too. ABloc is
// handed on by address, and the reference on itself keeps the invoker alive if a subscriber drops
// the last outside one.
void TObjInvocateurMultiplePtrMethode::ExecuterPtrMethode(void* const* ABloc) {
    const Ref<IInterface> moi(static_cast<IInterface*>(this));
    Diffuser([&](TPileObjetsEmpilables& APile, std::exception_ptr* AException) {
        for (const plateforme::TPtrMethodeBrute& a : FAbonnes)
            APile.Empiler(Creer<TInvocationMultiplePtrMethode>(FInvocateur, a, FOperations, ABloc,
                                                               AException));
    });
}

// --- creation ---------------------------------------------------------------------------------

void InvocateurMultiple::ErreurVue() {
    throw EIntfCastError(u"L'invocateur multiple n'est pas du type demandé");
}

// Chooses the invoker from the kind of type. Gives null for null type information, for a method
// type without operations and for kinds other than method and interface. In those cases nothing
// takes APile over, so it stays with the caller even if ALibererPile is true.
Ref<IInterface>
TInvocateurMultiple::CreerPourTypeInfo(PTypeInfo ATypeInfo,
                                       TypeGestionExceptionInvocationMultiple AGestionException,
                                       TPileInvocationsMultiples* APile, bool ALibererPile) {
    if (ATypeInfo == nullptr) return nullptr;
    if (ATypeInfo->Kind == tkMethod && ATypeInfo->OperationsPtrMethode != nullptr)
        return Ref<IInterface>(static_cast<IInterface*>(::Creer<TObjInvocateurMultiplePtrMethode>(
            ATypeInfo, AGestionException, APile, ALibererPile)));
    if (ATypeInfo->Kind != tkInterface) return nullptr;
    const Ref<IInfoServiceInvocable> info(::Creer<TInfoServiceInvocableAuto>(ATypeInfo, 0));
    return Ref<IInterface>(static_cast<IInterface*>(::Creer<TObjInvocateurMultipleInterface>(
        info.Get(), plateforme::TrouverDeclarationInterface(ATypeInfo), AGestionException, APile,
        ALibererPile)));
}

// Builds an interface invoker from a service description alone, with no declaration passed to the
// hub. While the hub has none, ExecuterDirect refuses typed calls and they have to go through the
// frame. AInfoService must not be null, since InterfaceDe reads the GUID and name from it.
Ref<IInterface>
TInvocateurMultiple::CreerPourInfoService(IInfoServiceInvocable* AInfoService,
                                          TypeGestionExceptionInvocationMultiple AGestionException,
                                          TPileInvocationsMultiples* APile, bool ALibererPile) {
    return Ref<IInterface>(static_cast<IInterface*>(::Creer<TObjInvocateurMultipleInterface>(
        AInfoService, nullptr, AGestionException, APile, ALibererPile)));
}

// --- the manager ------------------------------------------------------------------------------

TGestionnaireInvocateursMultiples::TGestionnaireInvocateursMultiples(
    TypeGestionExceptionInvocationMultiple AGestionException)
    : FGestionException(AGestionException) {}

TGestionnaireInvocateursMultiples::~TGestionnaireInvocateursMultiples() = default;

// Looks up the type information first, then the GUID. If two type informations carry the same
// GUID, the first creates the invoker and stores it under both keys; the second finds it by GUID
// and is then stored under its own key, so both share one subscriber list.
Ref<IInterface> TGestionnaireInvocateursMultiples::GetInvocateurPourTypeInfo(PTypeInfo ATypeInfo) {
    if (auto it = FDictParTypeInfo.find(ATypeInfo); it != FDictParTypeInfo.end()) return it->second;
    Ref<IInterface> invocateur;
    if (ATypeInfo != nullptr && ATypeInfo->Kind == tkInterface) {
        if (auto it = FDictParGuid.find(ATypeInfo->Guid); it != FDictParGuid.end()) {
            invocateur = it->second;
        } else {
            invocateur = TInvocateurMultiple::CreerPourTypeInfo(ATypeInfo, FGestionException);
            // Parameterised interfaces have no GUID to share.
            if (ATypeInfo->Guid != TGUID{}) FDictParGuid.emplace(ATypeInfo->Guid, invocateur);
        }
    } else {
        // Types other than interfaces are cached by type information only.
        invocateur = TInvocateurMultiple::CreerPourTypeInfo(ATypeInfo, FGestionException);
    }
    // A null result is stored as well, so an unsupported type is not examined again on the next
    // request.
    FDictParTypeInfo.emplace(ATypeInfo, invocateur);
    return invocateur;
}

// Uses only the GUID dictionary, which it shares with GetInvocateurPourTypeInfo: whichever of the
// two is asked first for a GUID creates the invoker, and the other returns that same one.
Ref<IInterface> TGestionnaireInvocateursMultiples::GetInvocateurPourInfoService(
    IInfoServiceInvocable* AInfoService) {
    const TGUID guid = AInfoService->GetGuidService();
    if (auto it = FDictParGuid.find(guid); it != FDictParGuid.end()) return it->second;
    Ref<IInterface> invocateur =
        TInvocateurMultiple::CreerPourInfoService(AInfoService, FGestionException);
    FDictParGuid.emplace(guid, invocateur);
    return invocateur;
}
