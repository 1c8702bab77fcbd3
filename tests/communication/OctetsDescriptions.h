#pragma once
// Helpers of the description and serialiser tests: expected bytes spelt out value by value
// as the binary formatter lays them (little-endian, texts after their UTF-8 byte count), and
// binary formatters over byte streams.

#include "platform/rtl/Guid.h"
#include "serialization/formatters/BinaryFormatter.h"
#include "tests/support/ObjetsEssai.h"

#include <cstdint>
#include <string_view>

namespace essais {

class TOctets {
public:
    TOctets& Octet(uint8_t AValeur);
    TOctets& Booleen(bool AValeur) { return Octet(AValeur ? 1 : 0); }
    TOctets& Mot(uint16_t AValeur);
    TOctets& Entier(int32_t AValeur);
    TOctets& Int64(int64_t AValeur);
    TOctets& Texte(std::u16string_view ATexte);
    TOctets& Guid(const TGUID& AGuid);
    TOctets& Ajouter(const TBytes& AOctets);
    // A serialiser written with its meta-information: its registered name (the class name
    // in capitals).
    TOctets& Classe(std::u16string_view ANomClasse);

    const TBytes& Octets() const { return octets_; }
    operator const TBytes&() const { return octets_; }

private:
    TBytes octets_;
};

// A formatter writing to an empty byte stream, or reading the bytes given (UTF-8, owning).
PObjet<TBinaryFormatter> NouveauFormateur(const TBytes& AOctets = {});
TBytes OctetsEcrits(TBinaryFormatter& AFormateur);
// The bytes as "05 00 ..." for failure messages.
std::string EnHexadecimal(const TBytes& AOctets);

} // namespace essais
