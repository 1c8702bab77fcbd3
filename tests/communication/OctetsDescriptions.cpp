/*
 * Builds expected byte sequences by hand, so that a test can compare them with what a binary
 * formatter writes. Each TOctets method appends and returns the same object, so calls chain in
 * stream order. The free functions open a formatter over given bytes, take back what it wrote and
 * print bytes for reading.
 */
#include "tests/communication/OctetsDescriptions.h"

#include "platform/rtl/Chaines.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Flux.h"

#include <cstdio>
#include <cstring>

namespace essais {

TOctets& TOctets::Octet(uint8_t AValeur) {
    octets_.push_back(AValeur);
    return *this;
}

TOctets& TOctets::Mot(uint16_t AValeur) {
    // Low byte first: 0x1234 is appended as 34 12.
    return Octet(static_cast<uint8_t>(AValeur)).Octet(static_cast<uint8_t>(AValeur >> 8));
}

TOctets& TOctets::Entier(int32_t AValeur) {
    // Shifting the unsigned form keeps the two's complement bits: -2 gives FE FF FF FF.
    const auto v = static_cast<uint32_t>(AValeur);
    for (int i = 0; i < 4; ++i)
        Octet(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
}

TOctets& TOctets::Int64(int64_t AValeur) {
    const auto v = static_cast<uint64_t>(AValeur);
    for (int i = 0; i < 8; ++i)
        Octet(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
}

TOctets& TOctets::Texte(std::u16string_view ATexte) {
    const std::string utf8 = plateforme::EnUtf8(ATexte);
    // The length counts UTF-8 bytes, not characters: "é" gives 02 00 00 00 C3 A9.
    Entier(static_cast<int32_t>(utf8.size()));
    for (char c : utf8)
        Octet(static_cast<uint8_t>(c));
    return *this;
}

TOctets& TOctets::Guid(const TGUID& AGuid) {
    uint8_t brut[16];
    static_assert(sizeof(TGUID) == 16);
    // Copies the GUID as it lies in memory, so its integer fields keep the machine's byte order.
    std::memcpy(brut, &AGuid, sizeof brut);
    for (uint8_t o : brut)
        Octet(o);
    return *this;
}

TOctets& TOctets::Ajouter(const TBytes& AOctets) {
    octets_.insert(octets_.end(), AOctets.begin(), AOctets.end());
    return *this;
}

TOctets& TOctets::Classe(std::u16string_view ANomClasse) {
    return Texte(plateforme::MajusculesAscii(ANomClasse));
}

PObjet<TBinaryFormatter> NouveauFormateur(const TBytes& AOctets) {
    return PObjet<TBinaryFormatter>(
        Creer<TBinaryFormatter>(TEncoding::UTF8(), Creer<TBytesStream>(AOctets), true));
}

TBytes OctetsEcrits(TBinaryFormatter& AFormateur) {
    // The cast is unchecked: the formatter must stand on a TBytesStream, as those from
    // NouveauFormateur do.
    return static_cast<TBytesStream*>(AFormateur.GetFlux())->Bytes();
}

std::string EnHexadecimal(const TBytes& AOctets) {
    std::string texte;
    // Two digits, a space and the closing null fill it exactly.
    char octet[4];
    for (uint8_t o : AOctets) {
        std::snprintf(octet, sizeof octet, "%02X ", o);
        texte += octet;
    }
    return texte;
}

} // namespace essais
