// Writes the seeds of the frame reader's corpus into a folder: a chunking byte, then a few
// streams of valid frames and of damaged headers, with the format of the fuzz target; and
// streams at the reader's limits: a frame of the largest size allowed (read in growing
// reads), headers announcing one byte more or the largest 31-bit length, a length whose
// quotient needs 32 bits, the largest header with one byte of its payload, many empty
// frames in a row.

#include "fuzz/FormatTrameFuzz.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

TBytes Trame(const TFormatTrame& AFormat, const std::string& ACharge) {
    TBytes octets(ACharge.begin(), ACharge.end());
    AFormat.Encapsuler(octets);
    return octets;
}

// A bare header announcing ALongueur bytes (not necessarily a valid 31-bit length).
TBytes EnTete(const TFormatTrame& AFormat, uint64_t ALongueur) {
    TBytes octets(16);
    const uint64_t mots[2] = {KConstanteTagTrame | KVersionProtocoleTrame,
                              ALongueur * static_cast<uint64_t>(AFormat.Multiplicateur)};
    for (int m = 0; m < 2; ++m)
        for (int i = 0; i < 8; ++i)
            octets[8 * m + i] = static_cast<uint8_t>(mots[m] >> (8 * i));
    return octets;
}

TBytes Concatener(std::initializer_list<TBytes> AParties) {
    TBytes flux;
    for (const TBytes& p : AParties)
        flux.insert(flux.end(), p.begin(), p.end());
    return flux;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage : %s DOSSIER\n", argv[0]);
        return 2;
    }
    const TFormatTrame format = fuzz::FormatTrame();
    const TBytes un = Trame(format, "{\"Echange\":1}");
    const TBytes vide = Trame(format, "");
    const TBytes grand = Trame(format, std::string(40000, 'g'));
    TBytes tag = un, ancienne = un, recente = un, longueur = un, negative = un;
    tag[3] = 'X';
    ancienne[0] = 159;
    recente[0] = 161;
    longueur[8] ^= 1;
    for (size_t i = 8; i < 16; ++i)
        negative[i] = static_cast<uint8_t>(~negative[i]);
    std::vector<TBytes> graines = {
        Concatener({un}),
        Concatener({un, vide, grand, un}),
        Concatener({vide, vide}),
        Concatener({un, tag}),
        Concatener({un, ancienne}),
        Concatener({recente}),
        Concatener({un, longueur}),
        Concatener({negative}),
        TBytes(grand.begin(), grand.begin() + 100), // cut short
        Concatener({Trame(format, std::string(static_cast<size_t>(format.TailleMax), 'm')), un}),
        Concatener({un, EnTete(format, static_cast<uint64_t>(format.TailleMax) + 1)}),
        Concatener({EnTete(format, 0x7FFFFFFF)}),
        Concatener({EnTete(format, 0x80000000)}),
        Concatener({EnTete(format, static_cast<uint64_t>(format.TailleMax)), TBytes{'x'}}),
    };
    TBytes vides;
    for (int i = 0; i < 1000; ++i)
        vides.insert(vides.end(), vide.begin(), vide.end());
    graines.push_back(vides);
    int numero = 0;
    for (const TBytes& flux : graines) {
        const std::string chemin = std::string(argv[1]) + "/graine-" + std::to_string(numero);
        std::ofstream fichier(chemin, std::ios::binary | std::ios::trunc);
        // The chunking byte varies from seed to seed.
        fichier.put(static_cast<char>(37 * numero++ + 1));
        fichier.write(reinterpret_cast<const char*>(flux.data()),
                      static_cast<std::streamsize>(flux.size()));
        if (!fichier) {
            std::fprintf(stderr, "écriture impossible : %s\n", chemin.c_str());
            return 1;
        }
    }
    return 0;
}
