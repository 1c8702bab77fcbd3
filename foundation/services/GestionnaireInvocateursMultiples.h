#pragma once
// Multicast invokers: for each event type, one invoker holding the subscribed handlers,
// created on first use by the manager and called in subscription order when the event is
// fired.
//
//   struct TNotifQuelqueChose : TTypeEvenement<void(int32_t)> {};
//   auto& invocateur = gestionnaire.GetInvocateur<TNotifQuelqueChose>();
//   const TAbonnementInvocateur a = invocateur.Abonner([](int32_t) { ... });
//   invocateur.Invoquer(3);
//   invocateur.Desabonner(a);

#include "platform/rtl/Objets.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

// What an invoker does when a handler raises.
enum TypeGestionExceptionsInvocateur : uint8_t {
    // The firing stops and the exception reaches the caller of Invoquer.
    geiAbandonner = 0,
    // The exception is dropped and the next handlers are still called.
    geiIgnorer = 1,
};

// An event type: a distinct type per event, its signature that of its handlers.
template <class S>
struct TTypeEvenement {
    using Signature = S;
};

// A subscription, 0 for none.
using TAbonnementInvocateur = uint64_t;

class TInvocateurMultipleBase {
public:
    explicit TInvocateurMultipleBase(TypeGestionExceptionsInvocateur AGestionExceptions)
        : FGestionExceptions(AGestionExceptions) {}
    virtual ~TInvocateurMultipleBase() = default;
    TInvocateurMultipleBase(const TInvocateurMultipleBase&) = delete;
    TInvocateurMultipleBase& operator=(const TInvocateurMultipleBase&) = delete;

    TypeGestionExceptionsInvocateur GestionExceptions() const { return FGestionExceptions; }

protected:
    // Called from a catch block: rethrows under geiAbandonner.
    void TraiterExceptionAbonne() const;

    mutable std::mutex FVerrou;
    TAbonnementInvocateur FDernierAbonnement = 0;

private:
    TypeGestionExceptionsInvocateur FGestionExceptions;
};

template <class S>
class TInvocateurMultiple;

template <class... A>
class TInvocateurMultiple<void(A...)> : public TInvocateurMultipleBase {
public:
    using TGestionnaire = std::function<void(A...)>;
    using TInvocateurMultipleBase::TInvocateurMultipleBase;

    // An empty handler is refused (0).
    TAbonnementInvocateur Abonner(TGestionnaire AGestionnaire) {
        if (!AGestionnaire) return 0;
        std::lock_guard verrou(FVerrou);
        FAbonnes.emplace_back(++FDernierAbonnement,
                              std::make_shared<TGestionnaire>(std::move(AGestionnaire)));
        return FDernierAbonnement;
    }
    // Nothing for an unknown subscription; a handler unsubscribed while the event is being
    // fired is not called anymore.
    void Desabonner(TAbonnementInvocateur AAbonnement) {
        std::lock_guard verrou(FVerrou);
        std::erase_if(FAbonnes, [&](const auto& e) { return e.first == AAbonnement; });
    }
    size_t NombreAbonnes() const {
        std::lock_guard verrou(FVerrou);
        return FAbonnes.size();
    }

    // Calls the handlers subscribed when the firing starts, in subscription order, on the
    // calling thread; a handler may subscribe or unsubscribe others meanwhile.
    void Invoquer(A... AArguments) {
        std::vector<std::pair<TAbonnementInvocateur, std::shared_ptr<TGestionnaire>>> abonnes;
        {
            std::lock_guard verrou(FVerrou);
            abonnes = FAbonnes;
        }
        for (const auto& [abonnement, gestionnaire] : abonnes) {
            if (!EstAbonne(abonnement)) continue;
            try {
                (*gestionnaire)(AArguments...);
            } catch (...) {
                TraiterExceptionAbonne();
            }
        }
    }

private:
    bool EstAbonne(TAbonnementInvocateur AAbonnement) const {
        std::lock_guard verrou(FVerrou);
        for (const auto& e : FAbonnes)
            if (e.first == AAbonnement) return true;
        return false;
    }

    std::vector<std::pair<TAbonnementInvocateur, std::shared_ptr<TGestionnaire>>> FAbonnes;
};

namespace plateforme {
// One address per event type: the key of its invoker, without run-time type information.
template <class E>
inline constexpr char kCleTypeEvenement = 0;
} // namespace plateforme

class TGestionnaireInvocateursMultiples : public TObject {
    KT_CLASSE(TGestionnaireInvocateursMultiples, TObject)
public:
    explicit TGestionnaireInvocateursMultiples(TypeGestionExceptionsInvocateur AGestionExceptions);
    ~TGestionnaireInvocateursMultiples() override;

    TypeGestionExceptionsInvocateur GestionExceptions() const { return FGestionExceptions; }

    // The invoker of the event type, created on first use; it lives as long as the manager.
    template <class E>
    TInvocateurMultiple<typename E::Signature>& GetInvocateur() {
        using TInvocateur = TInvocateurMultiple<typename E::Signature>;
        return static_cast<TInvocateur&>(GetInvocateurNonType(
            &plateforme::kCleTypeEvenement<E>, [](TypeGestionExceptionsInvocateur AGestion) {
                return std::unique_ptr<TInvocateurMultipleBase>(new TInvocateur(AGestion));
            }));
    }
    // The invoker of the event type when one was created, else null.
    template <class E>
    TInvocateurMultiple<typename E::Signature>* TrouverInvocateur() const {
        return static_cast<TInvocateurMultiple<typename E::Signature>*>(
            TrouverInvocateurNonType(&plateforme::kCleTypeEvenement<E>));
    }

private:
    using TFabriqueInvocateur =
        std::unique_ptr<TInvocateurMultipleBase> (*)(TypeGestionExceptionsInvocateur);
    TInvocateurMultipleBase& GetInvocateurNonType(const void* ACle, TFabriqueInvocateur AFabrique);
    TInvocateurMultipleBase* TrouverInvocateurNonType(const void* ACle) const;

    TypeGestionExceptionsInvocateur FGestionExceptions;
    mutable std::mutex FVerrou;
    std::unordered_map<const void*, std::unique_ptr<TInvocateurMultipleBase>> FInvocateurs;
};
