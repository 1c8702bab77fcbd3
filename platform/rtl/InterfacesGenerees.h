#pragma once
// Generated implementations of described interfaces, standing in for code injected at run
// time: for an interface declared with KT_INFOS_INTERFACE, TImplementationInterface<I>
// implements I by packing each call's arguments into a call frame and handing the method's
// number and the frame to one handler (TRelaisAppels); TransmettreAppel does the reverse,
// calling a real implementation of I from a frame. A procedure without an out argument is
// offered to the handler as a typed call first (ExecuterDirect): a handler whose targets are
// implementations of I makes it on them with the caller's own arguments, no frame packed.
//
// The call frame, from its start: the result slot (8 bytes, where a result passed in a
// register goes), 16 bytes unused, the interface slot at 24, then the argument slots at the
// offsets that the handler's layout gives (8 bytes each, more for a larger value passed by
// value). A slot holds the image of its value (platform/rtl/ImagesValeurs.h), or for a
// parameter passed by reference the address of that image. The layout itself is the
// handler's (it computes it from the interface's description); the code here only follows
// it. Method numbers count IInterface's three operations: a method of I has the number
// PremierIndiceMethodes<I>() + its position.

#include "platform/rtl/ImagesValeurs.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace plateforme {

struct TDispositionParametre {
    int32_t Offset = 0; // from the frame's start
    bool ParReference = false;
    bool Entrant = false;
    bool Sortant = false;
};

// The layout of one method's frame; Parametres[0] is the result when AvecValeurRetour.
struct TDispositionMethode {
    int32_t TaillePile = 32; // the frame is TaillePile + 24 bytes
    bool AvecValeurRetour = false;
    bool ResultatDansRegistre = false;
    std::vector<TDispositionParametre> Parametres;

    size_t TailleTrame() const { return static_cast<size_t>(TaillePile) + 24; }
};

// Frame offsets that IInterface's operations use.
constexpr int32_t kOffsetInterface = 24;
constexpr int32_t kOffsetIidQueryInterface = 32;
constexpr int32_t kOffsetSortieQueryInterface = 40;

struct TDeclarationInterface;

// One call of a procedure of the interface, made with the caller's own C++ arguments, by
// reference: no frame, no image of any argument.
class TAppelDirect {
public:
    // AInterface: the I* of a real implementation (what QueryInterface gives for I's GUID).
    virtual void Appeler(void* AInterface) = 0;

protected:
    ~TAppelDirect() = default;
};

// What a generated implementation relays its calls to.
class TRelaisAppels {
public:
    // The layout of method AIndiceMethode (3 and on).
    virtual const TDispositionMethode& DispositionMethode(int32_t AIndiceMethode) = 0;
    // Runs method AIndiceMethode on the frame. Methods 0 to 2 are QueryInterface (the
    // GUID's address in slot 32, the output's in slot 40), _AddRef and _Release; their
    // result goes into the result slot.
    virtual int32_t Executer(int32_t AIndiceMethode, uint8_t* ATrame) = 0;
    // A procedure (method 3 and on) whose targets are real implementations of the interface
    // ADeclaration declares: the handler may run AAppel on each of them instead of Executer,
    // the arguments passed as the caller holds them (a large array is not copied into and
    // out of its image). False, nothing done: the call goes through the frame.
    virtual bool ExecuterDirect(int32_t AIndiceMethode, const TDeclarationInterface& ADeclaration,
                                TAppelDirect& AAppel) {
        (void)AIndiceMethode;
        (void)ADeclaration;
        (void)AAppel;
        return false;
    }
    // True when the handler is done with a frame's images once Executer returns, keeping
    // none: a caller's constant byte array is then lent to the frame rather than copied into
    // its image (a block still held at the return takes its copy then).
    virtual bool ImagesLibresAuRetour() { return false; }

protected:
    ~TRelaisAppels() = default;
};

class TImplementationGeneree {
public:
    explicit TImplementationGeneree(TRelaisAppels* ARelais) : FRelais(ARelais) {}
    virtual ~TImplementationGeneree() = default;
    TImplementationGeneree(const TImplementationGeneree&) = delete;
    TImplementationGeneree& operator=(const TImplementationGeneree&) = delete;

    // The implementation as its interface I (what QueryInterface gives for I) and as
    // IInterface; neither is counted.
    virtual void* Interface() = 0;
    virtual IInterface* CommeIInterface() = 0;

    TRelaisAppels* Relais() const { return FRelais; }
    // A handler that goes away gives its implementations one whose calls raise.
    void SetRelais(TRelaisAppels* ARelais) { FRelais = ARelais; }

protected:
    TRelaisAppels* FRelais;
};

// The local declaration of an invocable interface: its type information, how to make its
// generated implementation, and how to call a real implementation from a frame.
struct TDeclarationInterface {
    PTypeInfo Type;
    TImplementationGeneree* (*Creer)(TRelaisAppels* ARelais);
    // AInterface: the I* of a real implementation (what QueryInterface gives for I's GUID).
    // Arguments are read from their places; written parameters and the result are put back
    // there, the images they replace released first.
    void (*Transmettre)(void* AInterface, int32_t AIndiceMethode, uint8_t* ATrame,
                        const TDispositionMethode& ADisposition);
};

// The interfaces whose calls can be received, by GUID (a GUID declared twice keeps the
// first declaration) and by type information (which also finds interfaces without GUID).
void DeclarerInterface(const TDeclarationInterface& ADeclaration);
const TDeclarationInterface* TrouverDeclarationInterface(const TGUID& AGuid);
const TDeclarationInterface* TrouverDeclarationInterface(PTypeInfo AType);

template <class I>
const TDeclarationInterface& DeclarationInterface();

// Declares I (KT_INFOS_INTERFACE'd, with a GUID) in the registry.
template <class I>
void DeclarerInterfaceInvocable() {
    DeclarerInterface(DeclarationInterface<I>());
}

// The address a parameter's slot gives: the slot itself, or the address it holds.
inline uint8_t* PlaceParametre(uint8_t* ATrame, const TDispositionParametre& AParametre) {
    uint8_t* slot = ATrame + AParametre.Offset;
    if (!AParametre.ParReference) return slot;
    uint8_t* adresse;
    std::memcpy(&adresse, slot, sizeof adresse);
    return adresse;
}

// --- typed parameters ------------------------------------------------------------------

namespace detail {

template <class T>
struct EstSpanConstant : std::false_type {};
template <class T>
struct EstSpanConstant<std::span<const T>> : std::true_type {
    using Element = T;
};

template <class T>
constexpr bool EstPointeurInterface =
    std::is_pointer_v<T>&& std::is_base_of_v<IInterface, std::remove_pointer_t<T>> &&
    !std::is_base_of_v<TObject, std::remove_pointer_t<T>>;

// What a parameter of declared type A is, and the C++ variable that holds it in a stub.
template <class A>
struct ParametreType {
    using Nu = std::remove_cvref_t<A>;
    static constexpr bool Ouvert = EstSpanConstant<Nu>::value;
    // Written back to the caller's variable: a non-constant reference.
    static constexpr bool Ecrit =
        std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>;

    static PTypeInfo Type() {
        if constexpr (Ouvert)
            return TypeInfo<typename EstSpanConstant<Nu>::Element>();
        else
            return TypeInfo<typename TypeParametre<A>::Type>();
    }
};

// The image area a parameter needs besides its slot.
inline size_t TailleImage(PTypeInfo AType) {
    return (AType->TailleDeclaree + 7u) & ~size_t(7);
}

class TTampon {
public:
    explicit TTampon(size_t ATaille) {
        if (ATaille <= sizeof FLocal) {
            FOctets = FLocal;
            std::memset(FLocal, 0, ATaille);
        } else {
            FTas.assign(ATaille, 0);
            FOctets = FTas.data();
        }
    }
    uint8_t* Octets() { return FOctets; }

private:
    alignas(16) uint8_t FLocal[384];
    std::vector<uint8_t> FTas;
    uint8_t* FOctets;
};

[[noreturn]] void ErreurDisposition(size_t AAttendus, size_t ARecus);
[[noreturn]] void ErreurMethode(int32_t AIndice);

// The frame of one relayed call: N slots, the result's first when there is one.
template <size_t N>
struct TTrameRelais {
    PTypeInfo Types[N] = {};
    size_t Extra[N] = {};
    size_t Longueurs[N] = {};
    size_t Positions[N] = {};
    uint8_t* Places[N] = {};
    // What is read after the call: the handler may go away during it (a multicast invoker
    // whose last reference a subscriber drops), and its layout with it.
    bool ParReference[N] = {};
    bool Sortants[N] = {};
    bool Pretes[N] = {};
    uint8_t* Trame = nullptr;
    size_t Ecrits = 0;

    // The images passed by reference, and the elements of open arrays, after the frame of
    // ATailleTrame bytes; gives the whole size.
    size_t PlacerExtras(size_t ATailleTrame) {
        size_t total = ATailleTrame;
        for (size_t j = 0; j < N; ++j) {
            Positions[j] = total;
            total += Extra[j];
        }
        return total;
    }

    // Where each slot's image lies, once Trame is set.
    void Adresser(const TDispositionMethode& d, bool AAvecResultat) {
        for (size_t j = 0; j < d.Parametres.size(); ++j) {
            const TDispositionParametre& p = d.Parametres[j];
            ParReference[j] = p.ParReference;
            Sortants[j] = p.Sortant;
            if (AAvecResultat && j == 0 && d.ResultatDansRegistre) {
                Places[j] = Trame;
            } else if (p.ParReference || Extra[j] != 0) {
                Places[j] = Trame + Positions[j];
                if (p.ParReference) std::memcpy(Trame + p.Offset, &Places[j], sizeof(uint8_t*));
            } else {
                Places[j] = Trame + p.Offset;
            }
        }
    }

    // The images written so far.
    void Liberer() const {
        for (size_t j = 0; j < Ecrits; ++j) {
            if (Types[j] == nullptr) continue;
            if (Longueurs[j] != 0) {
                for (size_t e = 0; e < Longueurs[j]; ++e)
                    LibererImage(Types[j], Trame + Positions[j] + e * TailleImage(Types[j]));
            } else if (!(Extra[j] != 0 && !ParReference[j])) {
                if (Pretes[j]) FinirPret(*reinterpret_cast<TBlocTableau**>(Places[j]));
                LibererImage(Types[j], Places[j]);
            }
        }
    }
};

// AFaire on each argument with its declared type and its slot, from APremier on, in order.
template <auto M, class F, class... P>
void PourChaqueArgument(size_t APremier, F&& AFaire, P&... AArguments) {
    [&]<size_t... J>(std::index_sequence<J...>) {
        (AFaire(std::type_identity<typename SignatureMethode<M>::template Argument<J>>{},
                APremier + J, AArguments),
         ...);
    }
    (std::index_sequence_for<P...>{});
}

// The type of slot K, and the room its value needs after the frame.
template <class A, size_t N, class V>
void PreparerParametre(TTrameRelais<N>& F, const TDispositionMethode& d, size_t k,
                       const V& AValeur) {
    using T = ParametreType<A>;
    F.Types[k] = T::Type();
    if constexpr (T::Ouvert) {
        F.Longueurs[k] = AValeur.size();
        F.Extra[k] = F.Longueurs[k] * TailleImage(F.Types[k]);
    } else if (d.Parametres[k].ParReference) {
        F.Extra[k] = TailleImage(F.Types[k]);
    }
}

template <class V>
constexpr bool EstOctets = std::is_same_v<std::remove_cvref_t<V>, std::vector<uint8_t>>;

// The image of slot K's value; an open array's elements after the frame. APreter: a constant
// byte array may be lent to the frame.
template <class A, size_t N, class V>
void EcrireParametre(TTrameRelais<N>& F, const TDispositionMethode& d, size_t k, const V& AValeur,
                     bool APreter) {
    using T = ParametreType<A>;
    if constexpr (EstOctets<V> && !T::Ecrit && !T::Ouvert) {
        if (APreter && d.Parametres[k].Entrant && !d.Parametres[k].Sortant) {
            *reinterpret_cast<TBlocTableau**>(F.Places[k]) = PreterOctets(AValeur);
            F.Pretes[k] = true;
            F.Ecrits = k + 1;
            return;
        }
    }
    if constexpr (T::Ouvert) {
        const size_t pas = TailleImage(F.Types[k]);
        uint8_t* elements = F.Trame + F.Positions[k];
        for (size_t e = 0; e < AValeur.size(); ++e)
            EcrireImage(F.Types[k], &AValeur[e], elements + e * pas);
        TTableauOuvertImage image{AValeur.empty() ? nullptr : elements,
                                  static_cast<int64_t>(AValeur.size()) - 1};
        std::memcpy(F.Trame + d.Parametres[k].Offset, &image, sizeof image);
    } else if constexpr (EstPointeurInterface<typename T::Nu>) {
        const Ref<std::remove_pointer_t<typename T::Nu>> r(AValeur);
        EcrireImage(F.Types[k], &r, F.Places[k]);
    } else {
        if (d.Parametres[k].Entrant) EcrireImage(F.Types[k], &AValeur, F.Places[k]);
    }
    F.Ecrits = k + 1;
}

template <class A, size_t N, class V>
void RelireParametre(const TTrameRelais<N>& F, size_t k, V& AValeur) {
    using T = ParametreType<A>;
    if constexpr (T::Ecrit) {
        if (!F.Sortants[k]) return;
        // A byte array is taken from its image, which goes (see Liberer).
        if constexpr (EstOctets<V>)
            PrendreOctets(F.Places[k], AValeur);
        else
            LireImage(F.Types[k], F.Places[k], &AValeur);
    }
}

// A procedure M of I called on a real implementation with the caller's arguments.
template <auto M, class I, class... P>
class TAppelDirectDe final : public TAppelDirect {
public:
    explicit TAppelDirectDe(P&... AArguments) : FArguments(AArguments...) {}
    void Appeler(void* AInterface) override {
        I* cible = static_cast<I*>(AInterface);
        std::apply([&](P&... AArguments) { (cible->*M)(AArguments...); }, FArguments);
    }

private:
    std::tuple<P&...> FArguments;
};

// One generated entry: packs the C++ arguments, has the handler run method K, and gives the
// results back. I: the interface implemented (M is its method or an ancestor's).
template <auto M, class I, class... P>
auto Relayer(TRelaisAppels* ARelais, int32_t AIndice, void* AInterface, P&... AArguments) ->
    typename SignatureMethode<M>::Resultat {
    using R = typename SignatureMethode<M>::Resultat;
    constexpr size_t n = sizeof...(P);
    constexpr bool avecResultat = !std::is_void_v<R>;
    constexpr size_t premier = avecResultat ? 1 : 0;
    const TDispositionMethode& d = ARelais->DispositionMethode(AIndice);
    if (d.Parametres.size() != n + premier || d.AvecValeurRetour != avecResultat)
        ErreurDisposition(n + premier, d.Parametres.size());
    if constexpr (!avecResultat) {
        // Not a procedure with an out argument: the frame hands its callee a fresh value,
        // where the caller's own would carry what it held in.
        bool entrants = true;
        for (const TDispositionParametre& p : d.Parametres)
            entrants = entrants && p.Entrant;
        TAppelDirectDe<M, I, P...> direct(AArguments...);
        if (entrants && ARelais->ExecuterDirect(AIndice, DeclarationInterface<I>(), direct)) return;
    }

    TTrameRelais<n + 1> f;
    if constexpr (avecResultat) {
        f.Types[0] = TypeInfo<R>();
        if (!d.ResultatDansRegistre) f.Extra[0] = TailleImage(f.Types[0]);
    }
    PourChaqueArgument<M>(
        premier,
        [&]<class A>(std::type_identity<A>, size_t k, const auto& AValeur) {
            PreparerParametre<A>(f, d, k, AValeur);
        },
        AArguments...);
    TTampon tampon(f.PlacerExtras(d.TailleTrame()));
    const bool preter = ARelais->ImagesLibresAuRetour();
    f.Trame = tampon.Octets();
    std::memcpy(f.Trame + kOffsetInterface, &AInterface, sizeof AInterface);
    f.Adresser(d, avecResultat);
    try {
        f.Ecrits = premier;
        PourChaqueArgument<M>(
            premier,
            [&]<class A>(std::type_identity<A>, size_t k, const auto& AValeur) {
                EcrireParametre<A>(f, d, k, AValeur, preter);
            },
            AArguments...);
        ARelais->Executer(AIndice, f.Trame);
        PourChaqueArgument<M>(
            premier,
            [&]<class A>(std::type_identity<A>, size_t k, auto& AValeur) {
                RelireParametre<A>(f, k, AValeur);
            },
            AArguments...);
        if constexpr (avecResultat) {
            R resultat{};
            if constexpr (EstOctets<R>)
                PrendreOctets(f.Places[0], resultat);
            else
                LireImage(f.Types[0], f.Places[0], &resultat);
            f.Liberer();
            return resultat;
        } else {
            f.Liberer();
        }
    } catch (...) {
        f.Liberer();
        throw;
    }
}

// One stub: calls method M of a real implementation with the frame's arguments.
template <class Nu>
struct VariableStubNue {
    using Type = Nu;
};
template <class T>
struct VariableStubNue<std::span<const T>> {
    using Type = std::vector<T>;
};
template <class J>
requires(std::is_base_of_v<IInterface, J> &&
         !std::is_base_of_v<TObject, J>) struct VariableStubNue<J*> {
    using Type = Ref<J>;
};
// A constant byte array read where its adopted block holds it, else copied.
struct TOctetsStub {
    const std::vector<uint8_t>* Vue = nullptr;
    std::vector<uint8_t> Propres;
    const std::vector<uint8_t>& Valeur() const { return Vue != nullptr ? *Vue : Propres; }
};
template <class A>
struct VariableStub : VariableStubNue<std::remove_cvref_t<A>> {};
template <>
struct VariableStub<const std::vector<uint8_t>&> {
    using Type = TOctetsStub;
};

template <class A, class V>
decltype(auto) ArgumentStub(V& AVariable) {
    using Nu = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<V, TOctetsStub>)
        return AVariable.Valeur();
    else if constexpr (EstSpanConstant<Nu>::value)
        return Nu(AVariable);
    else if constexpr (EstPointeurInterface<Nu>)
        return AVariable.Get();
    else
        return static_cast<V&>(AVariable);
}

template <auto M>
struct Stub;
template <class R, class I, class... A, R (I::*M)(A...)>
struct Stub<M> {
    static void Transmettre(void* AInterface, uint8_t* ATrame, const TDispositionMethode& d) {
        constexpr size_t n = sizeof...(A);
        constexpr size_t decalage = std::is_void_v<R> ? 0 : 1;
        if (d.Parametres.size() != n + decalage)
            ErreurDisposition(n + decalage, d.Parametres.size());
        std::tuple<typename VariableStub<A>::Type...> variables;
        [&]<size_t... J>(std::index_sequence<J...>) {
            (Lire<A>(ATrame, d.Parametres[J + decalage], std::get<J>(variables)), ...);
        }
        (std::index_sequence_for<A...>{});
        I* cible = static_cast<I*>(AInterface);
        auto ecrireRetour = [&] {
            [&]<size_t... J>(std::index_sequence<J...>) {
                (Ecrire<A>(ATrame, d.Parametres[J + decalage], std::get<J>(variables)), ...);
            }
            (std::index_sequence_for<A...>{});
        };
        if constexpr (std::is_void_v<R>) {
            [&]<size_t... J>(std::index_sequence<J...>) {
                (cible->*M)(ArgumentStub<A>(std::get<J>(variables))...);
            }
            (std::index_sequence_for<A...>{});
            ecrireRetour();
        } else {
            R resultat = [&]<size_t... J>(std::index_sequence<J...>) {
                return (cible->*M)(ArgumentStub<A>(std::get<J>(variables))...);
            }
            (std::index_sequence_for<A...>{});
            ecrireRetour();
            uint8_t* place =
                d.ResultatDansRegistre ? ATrame : PlaceParametre(ATrame, d.Parametres[0]);
            LibererImage(TypeInfo<R>(), place);
            if constexpr (EstOctets<R>)
                *reinterpret_cast<TBlocTableau**>(place) = AdopterOctets(std::move(resultat));
            else
                EcrireImage(TypeInfo<R>(), &resultat, place);
        }
    }

    template <class P, class V>
    static void Lire(uint8_t* ATrame, const TDispositionParametre& p, V& AVariable) {
        using T = ParametreType<P>;
        if constexpr (T::Ouvert) {
            TTableauOuvertImage image;
            std::memcpy(&image, ATrame + p.Offset, sizeof image);
            const size_t longueur = static_cast<size_t>(image.TailleMoinsUn + 1);
            AVariable.resize(longueur);
            PTypeInfo e = T::Type();
            for (size_t i = 0; i < longueur; ++i)
                LireImage(e, static_cast<uint8_t*>(image.PtrValeurs) + i * TailleImage(e),
                          &AVariable[i]);
        } else if constexpr (std::is_same_v<V, TOctetsStub>) {
            if (!p.Entrant) return;
            uint8_t* place = PlaceParametre(ATrame, p);
            AVariable.Vue = OctetsDuBloc(*reinterpret_cast<TBlocTableau**>(place));
            if (AVariable.Vue == nullptr) LireImage(T::Type(), place, &AVariable.Propres);
        } else {
            if (p.Entrant)
                LireImage(TypeInfo<typename TypeParametre<P>::Type>(), PlaceParametre(ATrame, p),
                          &AVariable);
        }
    }

    template <class P, class V>
    static void Ecrire(uint8_t* ATrame, const TDispositionParametre& p, V& AVariable) {
        using T = ParametreType<P>;
        if constexpr (T::Ecrit && !T::Ouvert) {
            if (!p.Sortant) return;
            uint8_t* place = PlaceParametre(ATrame, p);
            PTypeInfo type = T::Type();
            LibererImage(type, place);
            // The variable ends with the call: a byte array's vector moves into the image.
            if constexpr (EstOctets<V>)
                *reinterpret_cast<TBlocTableau**>(place) = AdopterOctets(std::move(AVariable));
            else
                EcrireImage(type, &AVariable, place);
        }
    }
};

template <class I, class B, class P = typename MethodesInterface<I>::Parent>
struct ChaineSurcharges {
    using Type = SurchargesInterface<I, typename ChaineSurcharges<P, B>::Type>;
};
template <class I, class B>
struct ChaineSurcharges<I, B, IInterface> {
    using Type = SurchargesInterface<I, B>;
};

template <class I>
class TRacineImplementation : public I, public TImplementationGeneree {
public:
    TRacineImplementation() : TImplementationGeneree(nullptr) {}

    template <auto M>
    using StubDe = Stub<M>;

    void* Interface() override { return static_cast<I*>(this); }
    IInterface* CommeIInterface() override { return static_cast<I*>(this); }

    HRESULT QueryInterface(const TGUID& AIID, void** AObj) override {
        TTampon tampon(kOffsetSortieQueryInterface + 8);
        uint8_t* trame = tampon.Octets();
        const TGUID* iid = &AIID;
        std::memcpy(trame + kOffsetIidQueryInterface, &iid, sizeof iid);
        std::memcpy(trame + kOffsetSortieQueryInterface, &AObj, sizeof AObj);
        FRelais->Executer(0, trame);
        HRESULT r;
        std::memcpy(&r, trame, sizeof r);
        return r;
    }
    int32_t _AddRef() override { return Compter(1); }
    int32_t _Release() override { return Compter(2); }

    template <auto M, int32_t K, class... P>
    auto Relayer(P&... AArguments) -> typename SignatureMethode<M>::Resultat {
        return detail::Relayer<M, I>(FRelais, K, static_cast<I*>(this), AArguments...);
    }

private:
    int32_t Compter(int32_t AIndice) {
        uint8_t trame[32] = {};
        FRelais->Executer(AIndice, trame);
        int32_t r;
        std::memcpy(&r, trame, sizeof r);
        return r;
    }
};

// Method AIndice of J or of its ancestors, on AInterface, the I* of a real implementation.
template <class I, class J>
void TransmettreDans(void* AInterface, int32_t AIndice, uint8_t* ATrame,
                     const TDispositionMethode& ADisposition) {
    constexpr int32_t premier = PremierIndiceMethodes<J>();
    if (AIndice >= premier) {
        using S = SurchargesInterface<J, TRacineImplementation<I>>;
        const size_t position = static_cast<size_t>(AIndice - premier);
        if (position >= std::size(S::Stubs)) ErreurMethode(AIndice);
        void* j = static_cast<J*>(static_cast<I*>(AInterface));
        S::Stubs[position](j, ATrame, ADisposition);
    } else if constexpr (!std::is_same_v<typename MethodesInterface<J>::Parent, IInterface>) {
        TransmettreDans<I, typename MethodesInterface<J>::Parent>(AInterface, AIndice, ATrame,
                                                                  ADisposition);
    } else {
        ErreurMethode(AIndice);
    }
}

} // namespace detail

template <class I>
class TImplementationInterface final
    : public detail::ChaineSurcharges<I, detail::TRacineImplementation<I>>::Type {
public:
    explicit TImplementationInterface(TRelaisAppels* ARelais) { this->FRelais = ARelais; }
};

template <class I>
const TDeclarationInterface& DeclarationInterface() {
    static const TDeclarationInterface declaration{
        TypeInfo<Ref<I>>(),
        [](TRelaisAppels* ARelais) -> TImplementationGeneree* {
            return new TImplementationInterface<I>(ARelais);
        },
        &detail::TransmettreDans<I, I>};
    return declaration;
}

} // namespace plateforme
