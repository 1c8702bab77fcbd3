#pragma once
// Method pointers, the language's "procedure of object": a code pointer and the object it
// runs on, equal when both are. A std::function has no identity, so events that are
// subscribed and unsubscribed use these.
//
//   KT_TYPE_PTR_METHODE(TNotifChangement, void(int32_t AValeur))   // at global scope
//   TNotifChangement n = TNotifChangement::De<&TFiche::SurChangement>(fiche);
//   n(3);
//
// Each declared method-pointer type is a type of its own with its type information (kind
// tkMethod), which can make a method pointer of the type whose calls reach one handler
// with the addresses of their arguments, and replay such a block of addresses on any
// method pointer of the type: what the multicast invokers need.

#include "platform/rtl/InfosTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

namespace plateforme {

// A method pointer of any signature; its code has the form void(void* AData, A...).
// Objet: the object as its counted interface when it has one (set by De), so that whoever
// holds the pointer for a while can keep the object alive; not part of the identity.
struct TPtrMethodeBrute {
    void (*Code)() = nullptr;
    void* Data = nullptr;
    IInterface* Objet = nullptr;

    friend bool operator==(const TPtrMethodeBrute& A, const TPtrMethodeBrute& B) {
        return A.Code == B.Code && A.Data == B.Data;
    }
};

// What the calls of a dynamic method pointer reach: ABloc holds the address of each argument
// in order (a reference parameter's address is the caller's variable).
class TRelaisPtrMethode {
public:
    virtual void ExecuterPtrMethode(void* const* ABloc) = 0;

protected:
    ~TRelaisPtrMethode() = default;
};

struct TOperationsPtrMethode {
    uint32_t NombreParametres;
    // Bit k set when argument position k (1 to 3; 0 is the object) is a floating-point value.
    uint8_t MasqueSse;
    // A method pointer of the type whose calls go to the handler; it holds no reference.
    TPtrMethodeBrute (*CreerDynamique)(TRelaisPtrMethode* ARelais);
    // Calls a method pointer of the type with the arguments at the block's addresses: a
    // value parameter gets a copy, a reference parameter the variable itself.
    void (*Appeler)(const TPtrMethodeBrute& AMethode, void* const* ABloc);
};

} // namespace plateforme

template <class S>
class TPtrMethode;

template <class... A>
class TPtrMethode<void(A...)> {
    static_assert(!(std::is_rvalue_reference_v<A> || ...),
                  "un pointeur de méthode ne prend pas de référence temporaire");

public:
    using TCode = void (*)(void* AData, A... AArguments);

    TPtrMethode() = default;
    TPtrMethode(std::nullptr_t) {}
    TPtrMethode(TCode ACode, void* AData, IInterface* AObjet = nullptr)
        : Code(ACode), Data(AData), Objet(AObjet) {}

    // Method M of AObjet; the same method of the same object gives an equal pointer. An
    // object with an interface is known by it as well (Objet).
    template <auto M, class C>
    static TPtrMethode De(C* AObjet) {
        IInterface* objet = nullptr;
        if constexpr (requires { static_cast<IInterface*>(AObjet); })
            objet = static_cast<IInterface*>(AObjet);
        return TPtrMethode(&Entree<M, C>, static_cast<void*>(AObjet), objet);
    }

    explicit operator bool() const { return Code != nullptr; }
    void operator()(A... AArguments) const { Code(Data, std::forward<A>(AArguments)...); }

    friend bool operator==(const TPtrMethode& X, const TPtrMethode& Y) {
        return X.Code == Y.Code && X.Data == Y.Data;
    }

    plateforme::TPtrMethodeBrute Brute() const {
        return {reinterpret_cast<void (*)()>(Code), Data, Objet};
    }
    static TPtrMethode DepuisBrute(const plateforme::TPtrMethodeBrute& AMethode) {
        return TPtrMethode(reinterpret_cast<TCode>(AMethode.Code), AMethode.Data, AMethode.Objet);
    }

    TCode Code = nullptr;
    void* Data = nullptr;
    IInterface* Objet = nullptr; // not counted

private:
    template <auto M, class C>
    static void Entree(void* AData, A... AArguments) {
        (static_cast<C*>(AData)->*M)(std::forward<A>(AArguments)...);
    }
};

namespace plateforme::detail {

template <class S>
struct PtrMethodeDynamique;

template <class... A>
struct PtrMethodeDynamique<void(A...)> {
    static void Entree(void* AData, A... AArguments) {
        void* const bloc[sizeof...(A) + 1] = {
            const_cast<void*>(static_cast<const void*>(std::addressof(AArguments)))..., nullptr};
        static_cast<TRelaisPtrMethode*>(AData)->ExecuterPtrMethode(bloc);
    }
    static TPtrMethodeBrute Creer(TRelaisPtrMethode* ARelais) {
        return {reinterpret_cast<void (*)()>(&Entree), static_cast<void*>(ARelais)};
    }
    static void Appeler(const TPtrMethodeBrute& AMethode, void* const* ABloc) {
        const auto code = reinterpret_cast<void (*)(void*, A...)>(AMethode.Code);
        [&]<size_t... J>(std::index_sequence<J...>) {
            code(AMethode.Data, *static_cast<std::remove_reference_t<A>*>(ABloc[J])...);
        }
        (std::index_sequence_for<A...>{});
    }
    static constexpr uint8_t MasqueSse() {
        constexpr bool flottants[] = {std::is_floating_point_v<A>..., false};
        uint8_t masque = 0;
        for (size_t k = 0; k < sizeof...(A) && k < 3; ++k)
            if (flottants[k]) masque |= static_cast<uint8_t>(2u << k);
        return masque;
    }
    static constexpr TOperationsPtrMethode Operations{static_cast<uint32_t>(sizeof...(A)),
                                                      MasqueSse(), &Creer, &Appeler};
};

template <class T, class S>
constexpr TInfosType DecrirePtrMethode(std::u16string_view ANom) {
    TInfosType t;
    t.Kind = tkMethod;
    t.Nom = ANom;
    t.Taille = sizeof(T);
    t.OperationsPtrMethode = &PtrMethodeDynamique<S>::Operations;
    return t;
}

} // namespace plateforme::detail

// Declares a method-pointer type of its own (at global scope) and its type information.
#define KT_TYPE_PTR_METHODE(Nom, Signature)                                                        \
    struct Nom : TPtrMethode<Signature> {                                                          \
        using TPtrMethode<Signature>::TPtrMethode;                                                 \
        Nom() = default;                                                                           \
        Nom(const TPtrMethode<Signature>& AMethode) : TPtrMethode<Signature>(AMethode) {}          \
    };                                                                                             \
    template <>                                                                                    \
    inline constexpr plateforme::TInfosType plateforme::InfosDuType<Nom> =                         \
        plateforme::detail::DecrirePtrMethode<Nom, Signature>(u"" #Nom);
