/*
 * Builds binary formatters over streams filled with chosen bytes, and converts bytes to and from
 * hexadecimal text. CreerFlux fills a stream and rewinds it, TEssaiBinaire hands it to the
 * formatter, and OctetsDe copies the whole content whatever the position.
 */
#include "tests/serialization/formatters/OutilsBinaire.h"

#include <algorithm>
#include <cstdio>

KT_DEFINIR_CLASSE(TFluxGeneral, TMemoryStream)

int64_t TFluxGeneral::Write(const void* ABuffer, int64_t ACount) {
    // Cuts the request to the room left, 2 bytes when the limit is 6 and 4 are held, so a refusal
    // appears as a short count. The max keeps a full stream from giving a negative count.
    if (Limite >= 0) ACount = std::min(ACount, std::max<int64_t>(0, Limite - Size()));
    return TMemoryStream::Write(ABuffer, ACount);
}

namespace essais {

TMemoryStream* CreerFlux(GenreFlux AGenre, const TBytes& AOctets) {
    TMemoryStream* flux =
        AGenre == GenreFlux::Memoire ? Creer<TMemoryStream>() : Creer<TFluxGeneral>();
    flux->WriteBuffer(AOctets.data(), static_cast<int64_t>(AOctets.size()));
    flux->SetPosition(0);
    return flux;
}

TBytes OctetsDe(TMemoryStream* AFlux) {
    return TBytes(AFlux->Memory(), AFlux->Memory() + AFlux->Size());
}

// The stream member is declared before the formatter, so it is initialised by the time the
// formatter receives it.
TEssaiBinaire::TEssaiBinaire(GenreFlux AGenre, const TBytes& AOctets, const TEncoding* AEncodage)
    : flux_(CreerFlux(AGenre, AOctets)),
      formateur_(Creer<TBinaryFormatter>(AEncodage, flux_, true)) {}

TBytes Hex(const std::string& ATexte) {
    TBytes octets;
    for (size_t i = 0; i < ATexte.size();) {
        if (ATexte[i] == ' ') {
            ++i;
            continue;
        }
        octets.push_back(static_cast<uint8_t>(std::stoi(ATexte.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return octets;
}

std::string EnHex(const TBytes& AOctets) {
    std::string texte;
    char paire[8];
    for (uint8_t o : AOctets) {
        std::snprintf(paire, sizeof paire, texte.empty() ? "%02X" : " %02X", o);
        texte += paire;
    }
    return texte;
}

} // namespace essais
