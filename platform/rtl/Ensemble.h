#pragma once
// The language's sets: `Ensemble<E>` over an enumeration or subrange E described by
// TypeInfo. Storage as the original's: bytes from the one holding the lowest value's bit
// (bit k of byte j stands for the element 8 * (min div 8) + 8j + k), as many bytes as the
// range needs (3 are stored in 4).

#include "platform/rtl/InfosTypes.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace plateforme {

constexpr uint32_t TailleStockageEnsemble(int64_t AMin, int64_t AMax) {
    const uint32_t n = static_cast<uint32_t>(AMax / 8 - AMin / 8 + 1);
    return n == 3 ? 4 : n;
}

template <class S>
constexpr TInfosType DecrireEnsemble(std::u16string_view ANom, PTypeInfo AElement) {
    TInfosType t;
    t.Kind = tkSet;
    t.Nom = ANom;
    t.Taille = sizeof(S);
    // A set is a raw block of its bytes, aligned on 1.
    t.TailleDeclaree =
        TailleStockage(static_cast<uint32_t>(AElement->MaxValue / 8 - AElement->MinValue / 8 + 1));
    t.AlignementDeclare = 1;
    t.TypeBase = AElement;
    return t;
}

} // namespace plateforme

template <class E>
class Ensemble {
public:
    static constexpr int64_t Min = TypeInfo<E>()->MinValue;
    static constexpr int64_t Max = TypeInfo<E>()->MaxValue;
    static constexpr int64_t Base = (Min / 8) * 8;
    static constexpr uint32_t Taille = plateforme::TailleStockageEnsemble(Min, Max);
    static_assert(Min >= 0 && Max < 256 && Taille <= 32, "un ensemble tient sur 32 octets");

    constexpr Ensemble() = default;
    constexpr Ensemble(std::initializer_list<E> AElements) {
        for (E e : AElements)
            Inclure(e);
    }

    constexpr bool Contient(E AElement) const {
        const int64_t i = static_cast<int64_t>(AElement) - Base;
        return (octets_[i / 8] >> (i % 8)) & 1;
    }
    constexpr Ensemble& Inclure(E AElement) {
        const int64_t i = static_cast<int64_t>(AElement) - Base;
        octets_[i / 8] = static_cast<uint8_t>(octets_[i / 8] | (1u << (i % 8)));
        return *this;
    }
    constexpr Ensemble& Exclure(E AElement) {
        const int64_t i = static_cast<int64_t>(AElement) - Base;
        octets_[i / 8] = static_cast<uint8_t>(octets_[i / 8] & ~(1u << (i % 8)));
        return *this;
    }
    constexpr bool EstVide() const {
        for (uint8_t o : octets_)
            if (o != 0) return false;
        return true;
    }

    friend constexpr Ensemble operator+(Ensemble a, const Ensemble& b) {
        for (uint32_t i = 0; i < Taille; ++i)
            a.octets_[i] |= b.octets_[i];
        return a;
    }
    friend constexpr Ensemble operator-(Ensemble a, const Ensemble& b) {
        for (uint32_t i = 0; i < Taille; ++i)
            a.octets_[i] &= static_cast<uint8_t>(~b.octets_[i]);
        return a;
    }
    friend constexpr Ensemble operator*(Ensemble a, const Ensemble& b) {
        for (uint32_t i = 0; i < Taille; ++i)
            a.octets_[i] &= b.octets_[i];
        return a;
    }
    friend constexpr bool operator==(const Ensemble& a, const Ensemble& b) {
        for (uint32_t i = 0; i < Taille; ++i)
            if (a.octets_[i] != b.octets_[i]) return false;
        return true;
    }

    const uint8_t* Octets() const { return octets_; }
    uint8_t* Octets() { return octets_; }

private:
    uint8_t octets_[Taille] = {};
};

template <class E>
inline constexpr plateforme::TInfosType plateforme::InfosDuType<Ensemble<E>> =
    plateforme::DecrireEnsemble<Ensemble<E>>(u"Ensemble", TypeInfo<E>());

// A set type with its own name.
#define KT_INFOS_ENSEMBLE(Type, Element)                                                           \
    template <>                                                                                    \
    inline constexpr plateforme::TInfosType plateforme::InfosDuType<Type> =                        \
        plateforme::DecrireEnsemble<Type>(u"" #Type, TypeInfo<Element>());
