// Writes the seeds of the frame reader's corpus into a folder: a chunking byte, then a few
// streams of valid frames and of damaged headers, with the default multiplier.

#include "communication/TrameCommunication.h"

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
    TFormatTrame format;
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
    const std::vector<TBytes> graines = {
        Concatener({un}),
        Concatener({un, vide, grand, un}),
        Concatener({vide, vide}),
        Concatener({un, tag}),
        Concatener({un, ancienne}),
        Concatener({recente}),
        Concatener({un, longueur}),
        Concatener({negative}),
        TBytes(grand.begin(), grand.begin() + 100), // cut short
    };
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
