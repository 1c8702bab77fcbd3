#pragma once
// Ground of the binary formatter's tests: a formatter over a stream of either kind (a
// plain memory stream, read and written through its buffer, or a stream of a class of
// its own, reached only through the stream operations), and byte literals.

#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/Flux.h"
#include "serialization/formatters/BinaryFormatter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

// A memory stream of its own class, which may refuse bytes past a limit.
class TFluxGeneral : public TMemoryStream {
    KT_CLASSE(TFluxGeneral, TMemoryStream)
public:
    TFluxGeneral() = default;
    // Bytes it takes in all; negative: no limit.
    int64_t Limite = -1;
    int64_t Write(const void* ABuffer, int64_t ACount) override;
};

namespace essais {

enum class GenreFlux { Memoire, General };

inline std::ostream& operator<<(std::ostream& os, GenreFlux AGenre) {
    return os << (AGenre == GenreFlux::Memoire ? "Memoire" : "General");
}

// A new stream of the kind, holding the bytes, at position 0.
TMemoryStream* CreerFlux(GenreFlux AGenre, const TBytes& AOctets = {});
TBytes OctetsDe(TMemoryStream* AFlux);

// A binary formatter over a stream of the kind that it owns; by default UTF-8 over a memory
// stream, one end of a channel.
class TEssaiBinaire {
public:
    explicit TEssaiBinaire(GenreFlux AGenre, const TBytes& AOctets = {},
                           const TEncoding* AEncodage = TEncoding::UTF8());
    explicit TEssaiBinaire(const TBytes& AOctets = {})
        : TEssaiBinaire(GenreFlux::Memoire, AOctets) {}
    ~TEssaiBinaire() { formateur_->Free(); }
    TEssaiBinaire(const TEssaiBinaire&) = delete;
    TEssaiBinaire& operator=(const TEssaiBinaire&) = delete;

    // Through the interface, as the system's code uses a formatter.
    IBinaryFormatter* F() { return formateur_; }
    TMemoryStream* Flux() { return flux_; }
    TBytes Octets() { return OctetsDe(flux_); }
    int64_t Position() { return flux_->Position(); }
    bool ToutLu() { return flux_->Position() == flux_->Size(); }

private:
    TMemoryStream* flux_;
    TBinaryFormatter* formateur_;
};

// Bytes written in hexadecimal pairs, "02 00 00 00 C3 A9".
TBytes Hex(const std::string& ATexte);
std::string EnHex(const TBytes& AOctets);

inline const String kLecture = u"Erreur de lecture du flux";
inline const String kEcriture = u"Erreur d'écriture dans le flux";

} // namespace essais
