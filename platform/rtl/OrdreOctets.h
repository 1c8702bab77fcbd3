#pragma once
// Integers laid out in bytes, little- or big-endian, the one place that packs and unpacks
// them for a file or wire layout. Shifts only: no alignment needed, the same on every host,
// usable in constant expressions.

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace plateforme {

// A byte of a buffer: char, signed char, unsigned char or std::byte.
template <class TOctet>
concept Octet = sizeof(TOctet) == 1 && (std::is_integral_v<TOctet> || std::is_enum_v<TOctet>);

namespace ordre_octets {

template <class TEntier, Octet TOctet>
constexpr TEntier Lire(const TOctet* AOctets, bool AGrandBoutiste) {
    TEntier v = 0;
    for (size_t i = 0; i < sizeof(TEntier); ++i) {
        const size_t rang = AGrandBoutiste ? i : sizeof(TEntier) - 1 - i;
        v = static_cast<TEntier>(v << 8 | static_cast<uint8_t>(AOctets[rang]));
    }
    return v;
}

template <class TEntier, Octet TOctet>
constexpr void Ecrire(TOctet* AOctets, TEntier AValeur, bool AGrandBoutiste) {
    for (size_t i = 0; i < sizeof(TEntier); ++i) {
        const size_t rang = AGrandBoutiste ? sizeof(TEntier) - 1 - i : i;
        AOctets[rang] = static_cast<TOctet>(static_cast<uint8_t>(AValeur >> (8 * i)));
    }
}

template <class TEntier, class TConteneur>
void Ajouter(TConteneur& AOctets, TEntier AValeur, bool AGrandBoutiste) {
    using TOctet = typename TConteneur::value_type;
    TOctet octets[sizeof(TEntier)];
    Ecrire(octets, AValeur, AGrandBoutiste);
    AOctets.insert(AOctets.end(), octets, octets + sizeof(TEntier));
}

} // namespace ordre_octets

template <Octet T>
constexpr uint16_t LireLE16(const T* p) {
    return ordre_octets::Lire<uint16_t>(p, false);
}
template <Octet T>
constexpr uint32_t LireLE32(const T* p) {
    return ordre_octets::Lire<uint32_t>(p, false);
}
template <Octet T>
constexpr uint64_t LireLE64(const T* p) {
    return ordre_octets::Lire<uint64_t>(p, false);
}
template <Octet T>
constexpr uint16_t LireBE16(const T* p) {
    return ordre_octets::Lire<uint16_t>(p, true);
}
template <Octet T>
constexpr uint32_t LireBE32(const T* p) {
    return ordre_octets::Lire<uint32_t>(p, true);
}
template <Octet T>
constexpr uint64_t LireBE64(const T* p) {
    return ordre_octets::Lire<uint64_t>(p, true);
}

template <Octet T>
constexpr void EcrireLE16(T* p, uint16_t v) {
    ordre_octets::Ecrire(p, v, false);
}
template <Octet T>
constexpr void EcrireLE32(T* p, uint32_t v) {
    ordre_octets::Ecrire(p, v, false);
}
template <Octet T>
constexpr void EcrireLE64(T* p, uint64_t v) {
    ordre_octets::Ecrire(p, v, false);
}
template <Octet T>
constexpr void EcrireBE16(T* p, uint16_t v) {
    ordre_octets::Ecrire(p, v, true);
}
template <Octet T>
constexpr void EcrireBE32(T* p, uint32_t v) {
    ordre_octets::Ecrire(p, v, true);
}
template <Octet T>
constexpr void EcrireBE64(T* p, uint64_t v) {
    ordre_octets::Ecrire(p, v, true);
}

// At the end of a byte container (std::string, std::vector<uint8_t>...).
template <class C>
void AjouterLE16(C& c, uint16_t v) {
    ordre_octets::Ajouter(c, v, false);
}
template <class C>
void AjouterLE32(C& c, uint32_t v) {
    ordre_octets::Ajouter(c, v, false);
}
template <class C>
void AjouterLE64(C& c, uint64_t v) {
    ordre_octets::Ajouter(c, v, false);
}
template <class C>
void AjouterBE16(C& c, uint16_t v) {
    ordre_octets::Ajouter(c, v, true);
}
template <class C>
void AjouterBE32(C& c, uint32_t v) {
    ordre_octets::Ajouter(c, v, true);
}
template <class C>
void AjouterBE64(C& c, uint64_t v) {
    ordre_octets::Ajouter(c, v, true);
}

} // namespace plateforme
