#pragma once
// Multicast invokers: one call made on the invoker's object of type T becomes one call per
// subscriber, with the same arguments. T is a notification interface (its methods are
// procedures; the invoker's object is an interface hub) or a method-pointer type declared
// with KT_TYPE_PTR_METHODE. Every delivery passes through a first-in first-out queue, which
// invokers may share: a notification fired from inside a subscriber is delivered after the
// pending ones, so every subscriber sees the notifications of one queue in firing order.
// Nothing here is synchronised: subscribe, fire and drain on one thread.
//
//   Ref<IInvocateurMultiple<IAbonneFoo>> i = TInvocateurMultiple::Creer<IAbonneFoo>(geiPoursuivre);
//   i->Abonner(abonne, false);
//   i->Invocateur()->SurFoo(3);             // every subscriber's SurFoo(3), in order

#include "communication/ConcentrateurDInterface.h"
#include "communication/InfoServiceInvocable.h"
#include "foundation/declarations/ObjetEmpilable.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/InterfacesGenerees.h"
#include "platform/rtl/PtrMethode.h"
#include "platform/rtl/StockageRecycle.h"

#include <cstdint>
#include <exception>
#include <type_traits>
#include <unordered_map>
#include <vector>

enum TypeGestionExceptionInvocationMultiple : uint8_t {
    // The first exception of a subscriber skips the deliveries of that call not run yet and
    // is raised to the caller, the very object, once the queue is drained.
    geiAbandonner = 0,
    // Every subscriber is called; their exceptions are dropped.
    geiPoursuivre = 1,
};

// What a subscriber of T is held as: Ref<I> for an interface I, T for a method-pointer type.
template <class T>
struct AbonneInvocateurMultiple {
    using Type = T;
};
template <class T>
requires std::is_base_of_v<IInterface, T>
struct AbonneInvocateurMultiple<T> {
    using Type = Ref<T>;
};
template <class T>
using TypeAbonneInvocateurMultiple = typename AbonneInvocateurMultiple<T>::Type;

template <class T>
class IInvocateurMultiple : public virtual IInterface {
    KT_INTERFACE_SANS_GUID(IInvocateurMultiple)
public:
    using TAbonne = TypeAbonneInvocateurMultiple<T>;

    // The object through which calls fan out: the interface, or the method pointer to call
    // or to give to an event.
    virtual TAbonne Invocateur() = 0;
    virtual int32_t NbAbonnes() = 0;
    // False, nothing changed, when already subscribed (the same interface; for method
    // pointers the same code and the same object) or null. AEnTete: first, else last.
    // Changes made during a call count from the next call.
    virtual bool Abonner(const TAbonne& AAbonne, bool AEnTete) = 0;
    // Whether it was subscribed.
    virtual bool Desabonner(const TAbonne& AAbonne) = 0;
    virtual void DesabonnerTous() = 0;
    // Paired; while suspended, calls are dropped, not delivered later.
    virtual void Suspendre() = 0;
    virtual void Reprendre() = 0;
};

// --- deliveries and their queue ------------------------------------------------------------

class TObjInvocateurMultipleInterface;
class TObjInvocateurMultiplePtrMethode;

// One pending delivery of one call to one subscriber.
class TInvocationMultiple : public TObjetEmpilable {
    KT_CLASSE(TInvocationMultiple, TObjetEmpilable)
public:
    // AException: the call's exception slot, or null under geiPoursuivre.
    explicit TInvocationMultiple(std::exception_ptr* AException) : FPtrException(AException) {}

    // Does nothing when the slot holds an exception; else calls the subscriber, keeping its
    // exception in the slot (or dropping it without slot). Never raises.
    void Traiter();

protected:
    virtual void Appeler() = 0;

    std::exception_ptr* FPtrException;
};

class TInvocationMultipleInterface : public TInvocationMultiple {
    KT_CLASSE(TInvocationMultipleInterface, TInvocationMultiple)
public:
    TInvocationMultipleInterface(TConcentrateurDInterface* AConcentrateur, IInterface* AObjet,
                                 void* AAbonne, int32_t AIndiceMethode, uint8_t* APtrPile,
                                 std::exception_ptr* AException);
    // The call made with the caller's arguments (ADirect, the caller's, outlives the
    // delivery), no frame.
    TInvocationMultipleInterface(IInterface* AObjet, void* AAbonne,
                                 plateforme::TAppelDirect* ADirect, std::exception_ptr* AException);
    // One per subscriber and call: their storage is reused on the thread.
    static void* operator new(size_t ATaille) {
        return TStockageRecycle<TInvocationMultipleInterface>::Prendre(ATaille);
    }
    static void operator delete(void* AStockage, size_t ATaille) noexcept {
        TStockageRecycle<TInvocationMultipleInterface>::Rendre(AStockage, ATaille);
    }

protected:
    void Appeler() override;

private:
    TConcentrateurDInterface* FConcentrateur = nullptr;
    Ref<IInterface> FObjetAbonne; // the delivery's own reference
    void* FAbonne;                // the subscriber as the interface
    int32_t FIndiceMethode = 0;
    uint8_t* FPtrPile = nullptr; // the caller's frame, shared by the subscribers
    plateforme::TAppelDirect* FDirect = nullptr;
};

class TInvocationMultiplePtrMethode : public TInvocationMultiple {
    KT_CLASSE(TInvocationMultiplePtrMethode, TInvocationMultiple)
public:
    TInvocationMultiplePtrMethode(const plateforme::TPtrMethodeBrute& AConcentrateur,
                                  const plateforme::TPtrMethodeBrute& AAbonne,
                                  const plateforme::TOperationsPtrMethode* AOperations,
                                  void* const* APtrParametres, std::exception_ptr* AException);

protected:
    void Appeler() override;

private:
    plateforme::TPtrMethodeBrute FConcentrateur;
    plateforme::TPtrMethodeBrute FAbonne;
    // The delivery's own reference on the subscriber's object, as an interface subscriber's
    // delivery has one; none when the object is not counted.
    Ref<IInterface> FObjetAbonne;
    const plateforme::TOperationsPtrMethode* FOperations;
    void* const* FPtrParametres; // the addresses of the caller's arguments
    [[maybe_unused]] int32_t FTaillePile;
    [[maybe_unused]] uint8_t FMasqueSse;
};

// First in, first out; Empiler appends, TryDepiler takes the head.
class TPileInvocationsMultiples : public TPileObjetsEmpilables {
    KT_CLASSE(TPileInvocationsMultiples, TPileObjetsEmpilables)
public:
    TPileInvocationsMultiples() = default;
    // Drains first: pending deliveries are delivered, not dropped.
    ~TPileInvocationsMultiples() override;

    // Runs and frees the head until the queue is empty, the deliveries queued meanwhile
    // included.
    void Traiter();
};

// --- invokers -------------------------------------------------------------------------------

// What both kinds share: policy, queue, suspension, the fan-out, the typed views.
class TObjInvocateurMultiple : public TObjetInterfacable {
    KT_CLASSE(TObjInvocateurMultiple, TObjetInterfacable)
public:
    // APile null: a queue of its own, freed with the invoker; else that queue, freed with
    // it only under ALibererPile.
    TObjInvocateurMultiple(TypeGestionExceptionInvocationMultiple AGestionException,
                           TPileInvocationsMultiples* APile, bool ALibererPile);
    ~TObjInvocateurMultiple() override;

    TypeGestionExceptionInvocationMultiple GestionException() const { return FGestionException; }
    TPileInvocationsMultiples* Pile() const { return FPile; }
    virtual int32_t NbAbonnes() const = 0;
    virtual void DesabonnerTous() = 0;
    void Suspendre() { ++FSuspension; }
    void Reprendre() { --FSuspension; }

    // The typed view under the key, made by the factory on first use; its counting is the
    // invoker's.
    TObjetInterfacable* Vue(const void* ACle,
                            TObjetInterfacable* (*AFabrique)(TObjetInterfacable*));

protected:
    // Queues one delivery per subscriber (AEmpiler(pile, slot) fills the given queue), then
    // drains the queue and raises the kept exception. Dropped while suspended.
    template <class F>
    void Diffuser(F&& AEmpiler);
    // Nothing queued: the first subscriber's delivery, which the queue would make at once, is
    // made without queuing it, the others' queued behind it first (AEmpilerReste(pile, slot))
    // so that what it fires comes after them: the same order, the same handling of the
    // exceptions. False, with nothing done, when deliveries are queued.
    template <class F, class G>
    bool DiffuserPremierSurPlace(F&& AAppeler, G&& AEmpilerReste);

private:
    void DiffuserPile(TPileObjetsEmpilables& ALocale, std::exception_ptr& AException);

    TypeGestionExceptionInvocationMultiple FGestionException;
    TPileInvocationsMultiples* FPile;
    bool FLibererPile;
    int32_t FSuspension = 0;
    std::unordered_map<const void*, TObjetInterfacable*> FVues;
};

template <class F>
void TObjInvocateurMultiple::Diffuser(F&& AEmpiler) {
    if (FSuspension != 0) return;
    std::exception_ptr exception;
    // Queued apart first: a failure while queuing leaves nothing behind that would point
    // at this call's slot.
    TPileObjetsEmpilables locale;
    AEmpiler(locale, FGestionException == geiAbandonner ? &exception : nullptr);
    DiffuserPile(locale, exception);
}

template <class F, class G>
bool TObjInvocateurMultiple::DiffuserPremierSurPlace(F&& AAppeler, G&& AEmpilerReste) {
    if (FSuspension != 0) return true;
    if (!FPile->EstVide()) return false;
    std::exception_ptr exception;
    std::exception_ptr* slot = FGestionException == geiAbandonner ? &exception : nullptr;
    {
        // Queued apart first, as Diffuser does.
        TPileObjetsEmpilables reste;
        AEmpilerReste(reste, slot);
        FPile->TransfererDepuis(reste);
    }
    try {
        AAppeler();
    } catch (...) {
        if (slot != nullptr) exception = std::current_exception();
    }
    // What the delivery queued and left, as the queue's drain would have run it.
    FPile->Traiter();
    if (exception) std::rethrow_exception(exception);
    return true;
}

class TConcentrateurInvocateurMultiple;

// The invoker of a notification interface, over its description.
class TObjInvocateurMultipleInterface : public TObjInvocateurMultiple,
                                        public virtual IAvecInfoServiceInvocable {
    KT_CLASSE(TObjInvocateurMultipleInterface, TObjInvocateurMultiple)
public:
    // ADeclaration: the local declaration of the interface (else found by the
    // description's GUID).
    TObjInvocateurMultipleInterface(IInfoServiceInvocable* AInfoService,
                                    const plateforme::TDeclarationInterface* ADeclaration,
                                    TypeGestionExceptionInvocationMultiple AGestionException,
                                    TPileInvocationsMultiples* APile, bool ALibererPile);
    ~TObjInvocateurMultipleInterface() override;

    Ref<IInfoServiceInvocable> GetInfoService() override;

    // The hub's interface, counted on the invoker.
    Ref<IInterface> Invocateur();
    // The same as the interface described (the I*), not counted.
    void* InvocateurInterface() const;
    int32_t NbAbonnes() const override { return static_cast<int32_t>(FAbonnes.size()); }
    // AInterface: the subscriber as the described interface (null: asked of AObjet by the
    // description's GUID; an object without it is refused).
    bool Abonner(IInterface* AObjet, void* AInterface, bool AEnTete);
    bool Desabonner(IInterface* AObjet, void* AInterface);
    void DesabonnerTous() override { FAbonnes.clear(); }

    TConcentrateurDInterface* Concentrateur() const;
    const plateforme::TDeclarationInterface* Declaration() const;

    // From the hub: the fan-out of method AIndiceMethode (3 and on) with the caller's frame.
    void Invoquer(int32_t AIndiceMethode, uint8_t* ATrame);
    // The same fan-out, each subscriber called with the caller's own arguments.
    void InvoquerDirect(plateforme::TAppelDirect& AAppel);

private:
    struct TAbonne {
        Ref<IInterface> Objet;
        void* Interface;
    };
    void* InterfaceDe(IInterface* AObjet, void* AInterface) const;

    Ref<IInfoServiceInvocable> FInfoService;
    std::vector<TAbonne> FAbonnes;
    TConcentrateurInvocateurMultiple* FConcentrateur = nullptr;
};

class TConcentrateurInvocateurMultiple : public TConcentrateurDInterface {
    KT_CLASSE(TConcentrateurInvocateurMultiple, TConcentrateurDInterface)
public:
    explicit TConcentrateurInvocateurMultiple(TObjInvocateurMultipleInterface* AInvocateur);

    // Methods 3 and on fan out; gives the method's TaillePile.
    int32_t Executer(int32_t AIndiceMethode, uint8_t* ATrame) override;
    // Procedures of the interface the hub implements fan out without a frame: the
    // subscribers are that interface's implementations.
    bool ExecuterDirect(int32_t AIndiceMethode,
                        const plateforme::TDeclarationInterface& ADeclaration,
                        plateforme::TAppelDirect& AAppel) override;

private:
    TObjInvocateurMultipleInterface* FInvocateur;
};

// The invoker of a method-pointer type.
class TObjInvocateurMultiplePtrMethode : public TObjInvocateurMultiple,
                                         public plateforme::TRelaisPtrMethode {
    KT_CLASSE(TObjInvocateurMultiplePtrMethode, TObjInvocateurMultiple)
public:
    // ATypeInfo: a method-pointer type (kind tkMethod).
    TObjInvocateurMultiplePtrMethode(PTypeInfo ATypeInfo,
                                     TypeGestionExceptionInvocationMultiple AGestionException,
                                     TPileInvocationsMultiples* APile, bool ALibererPile);

    PTypeInfo TypeInfoAbonnes() const { return FTypeInfo; }
    // The invoker's method pointer (it holds no reference on the invoker).
    plateforme::TPtrMethodeBrute Invocateur() const { return FInvocateur; }
    int32_t NbAbonnes() const override { return static_cast<int32_t>(FAbonnes.size()); }
    bool Abonner(const plateforme::TPtrMethodeBrute& AAbonne, bool AEnTete);
    bool Desabonner(const plateforme::TPtrMethodeBrute& AAbonne);
    void DesabonnerTous() override { FAbonnes.clear(); }

    void ExecuterPtrMethode(void* const* ABloc) override;

private:
    PTypeInfo FTypeInfo;
    const plateforme::TOperationsPtrMethode* FOperations;
    std::vector<plateforme::TPtrMethodeBrute> FAbonnes;
    plateforme::TPtrMethodeBrute FInvocateur;
    [[maybe_unused]] uint8_t FMasqueSse;
};

// --- typed views ------------------------------------------------------------------------------

namespace InvocateurMultiple {

template <class I>
class TVueInterface final : public TObjetInterfacable, public virtual IInvocateurMultiple<I> {
public:
    explicit TVueInterface(TObjInvocateurMultipleInterface* AInvocateur)
        : TObjetInterfacable(false), FInvocateur(AInvocateur) {}

    Ref<I> Invocateur() override {
        return Ref<I>(static_cast<I*>(FInvocateur->InvocateurInterface()));
    }
    int32_t NbAbonnes() override { return FInvocateur->NbAbonnes(); }
    bool Abonner(const Ref<I>& AAbonne, bool AEnTete) override {
        if (!AAbonne) return false;
        return FInvocateur->Abonner(static_cast<IInterface*>(AAbonne.Get()), AAbonne.Get(),
                                    AEnTete);
    }
    bool Desabonner(const Ref<I>& AAbonne) override {
        if (!AAbonne) return false;
        return FInvocateur->Desabonner(static_cast<IInterface*>(AAbonne.Get()), AAbonne.Get());
    }
    void DesabonnerTous() override { FInvocateur->DesabonnerTous(); }
    void Suspendre() override { FInvocateur->Suspendre(); }
    void Reprendre() override { FInvocateur->Reprendre(); }

private:
    TObjInvocateurMultipleInterface* FInvocateur; // our container
};

template <class T>
class TVuePtrMethode final : public TObjetInterfacable, public virtual IInvocateurMultiple<T> {
public:
    explicit TVuePtrMethode(TObjInvocateurMultiplePtrMethode* AInvocateur)
        : TObjetInterfacable(false), FInvocateur(AInvocateur) {}

    T Invocateur() override { return T::DepuisBrute(FInvocateur->Invocateur()); }
    int32_t NbAbonnes() override { return FInvocateur->NbAbonnes(); }
    bool Abonner(const T& AAbonne, bool AEnTete) override {
        return AAbonne && FInvocateur->Abonner(AAbonne.Brute(), AEnTete);
    }
    bool Desabonner(const T& AAbonne) override {
        return AAbonne && FInvocateur->Desabonner(AAbonne.Brute());
    }
    void DesabonnerTous() override { FInvocateur->DesabonnerTous(); }
    void Suspendre() override { FInvocateur->Suspendre(); }
    void Reprendre() override { FInvocateur->Reprendre(); }

private:
    TObjInvocateurMultiplePtrMethode* FInvocateur; // our container
};

// Raises EIntfCastError: the invoker is not one of that type.
[[noreturn]] void ErreurVue();

} // namespace InvocateurMultiple

class TInvocateurMultiple : public TClasseNonInstanciable {
public:
    // An invoker for the type: a method-pointer type gives a method-pointer invoker, an
    // interface type (declared, see DeclarerInterfaceInvocable) an interface invoker over
    // its description; any other kind gives null.
    static Ref<IInterface>
    CreerPourTypeInfo(PTypeInfo ATypeInfo, TypeGestionExceptionInvocationMultiple AGestionException,
                      TPileInvocationsMultiples* APile = nullptr, bool ALibererPile = false);
    // An interface invoker for a description.
    static Ref<IInterface>
    CreerPourInfoService(IInfoServiceInvocable* AInfoService,
                         TypeGestionExceptionInvocationMultiple AGestionException,
                         TPileInvocationsMultiples* APile = nullptr, bool ALibererPile = false);

    template <class T>
    static Ref<IInvocateurMultiple<T>>
    Creer(TypeGestionExceptionInvocationMultiple AGestionException,
          TPileInvocationsMultiples* APile = nullptr, bool ALibererPile = false) {
        Preparer<T>();
        return Vue<T>(CreerPourTypeInfo(TypeInfo<TypeAbonneInvocateurMultiple<T>>(),
                                        AGestionException, APile, ALibererPile)
                          .Get());
    }

    // An invoker made untyped (CreerPourTypeInfo, a manager) seen as IInvocateurMultiple<T>:
    // the same view each time; null for null; EIntfCastError when it is not an invoker of T.
    template <class T>
    static Ref<IInvocateurMultiple<T>> Vue(IInterface* AInvocateur);

    // What typed creation needs first: an interface's declaration in the registry.
    template <class T>
    static void Preparer() {
        if constexpr (std::is_base_of_v<IInterface, T>) plateforme::DeclarerInterfaceInvocable<T>();
    }
};

template <class T>
Ref<IInvocateurMultiple<T>> TInvocateurMultiple::Vue(IInterface* AInvocateur) {
    if (AInvocateur == nullptr) return nullptr;
    using TAbonne = TypeAbonneInvocateurMultiple<T>;
    const void* cle = TypeInfo<TAbonne>();
    if constexpr (std::is_base_of_v<IInterface, T>) {
        auto* invocateur = dynamic_cast<TObjInvocateurMultipleInterface*>(AInvocateur);
        if (invocateur == nullptr) InvocateurMultiple::ErreurVue();
        const plateforme::TDeclarationInterface* d = invocateur->Declaration();
        if (d == nullptr || d->Type != TypeInfo<TAbonne>()) InvocateurMultiple::ErreurVue();
        TObjetInterfacable* vue = invocateur->Vue(cle, [](TObjetInterfacable* AInvocateur) {
            return static_cast<TObjetInterfacable*>(::Creer<InvocateurMultiple::TVueInterface<T>>(
                static_cast<TObjInvocateurMultipleInterface*>(AInvocateur)));
        });
        return Ref<IInvocateurMultiple<T>>(static_cast<InvocateurMultiple::TVueInterface<T>*>(vue));
    } else {
        auto* invocateur = dynamic_cast<TObjInvocateurMultiplePtrMethode*>(AInvocateur);
        if (invocateur == nullptr || invocateur->TypeInfoAbonnes() != TypeInfo<TAbonne>())
            InvocateurMultiple::ErreurVue();
        TObjetInterfacable* vue = invocateur->Vue(cle, [](TObjetInterfacable* AInvocateur) {
            return static_cast<TObjetInterfacable*>(::Creer<InvocateurMultiple::TVuePtrMethode<T>>(
                static_cast<TObjInvocateurMultiplePtrMethode*>(AInvocateur)));
        });
        return Ref<IInvocateurMultiple<T>>(
            static_cast<InvocateurMultiple::TVuePtrMethode<T>*>(vue));
    }
}

// One invoker per type, made on first use with the manager's policy and a queue of its own;
// two type informations of one interface share one invoker. Never pruned: each invoker
// lives as long as someone holds it.
class TGestionnaireInvocateursMultiples : public TObject {
    KT_CLASSE(TGestionnaireInvocateursMultiples, TObject)
public:
    explicit TGestionnaireInvocateursMultiples(
        TypeGestionExceptionInvocationMultiple AGestionException);
    ~TGestionnaireInvocateursMultiples() override;

    TypeGestionExceptionInvocationMultiple GestionException() const { return FGestionException; }

    // Null for a type that is neither an interface nor a method pointer.
    Ref<IInterface> GetInvocateurPourTypeInfo(PTypeInfo ATypeInfo);
    // The one interface invoker of the description's GUID.
    Ref<IInterface> GetInvocateurPourInfoService(IInfoServiceInvocable* AInfoService);

    template <class T>
    Ref<IInvocateurMultiple<T>> GetInvocateur() {
        TInvocateurMultiple::Preparer<T>();
        return TInvocateurMultiple::Vue<T>(
            GetInvocateurPourTypeInfo(TypeInfo<TypeAbonneInvocateurMultiple<T>>()).Get());
    }

private:
    TypeGestionExceptionInvocationMultiple FGestionException;
    std::unordered_map<PTypeInfo, Ref<IInterface>> FDictParTypeInfo;
    std::unordered_map<TGUID, Ref<IInterface>> FDictParGuid;
};
