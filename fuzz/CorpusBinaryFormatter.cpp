// Writes the seeds of the binary formatter's corpus into a folder: valid payloads written
// by the formatter itself, read back once so that a seed that does not read is noticed,
// objects nested as deep as the reader allows among them; and payloads beyond its limits
// (nested one level deeper, a count or a stream length larger than what follows), checked
// to be refused.

#include "fuzz/ChargeUtileBinaire.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage : %s DOSSIER\n", argv[0]);
        return 2;
    }
    fuzz::Initialiser();
    int numero = 0;
    for (int variante = 0; variante < fuzz::kNombreVariantes; ++variante)
        for (uint8_t choix : {uint8_t{0}, uint8_t{1}, uint8_t{2 | 1}, uint8_t{4 | 2}}) {
            const TBytes octets = fuzz::Graine(variante, choix);
            // Those beyond a limit must be refused, the others read whole.
            const bool attendue = variante < fuzz::kPremiereVarianteRefusee;
            if (fuzz::GraineLisible(octets) != attendue) {
                std::fprintf(stderr, "la graine %d %s\n", numero,
                             attendue ? "ne se relit pas" : "se relit malgré sa limite dépassée");
                return 1;
            }
            const std::string chemin = std::string(argv[1]) + "/graine-" + std::to_string(numero++);
            std::ofstream fichier(chemin, std::ios::binary | std::ios::trunc);
            fichier.write(reinterpret_cast<const char*>(octets.data()),
                          static_cast<std::streamsize>(octets.size()));
            if (!fichier) {
                std::fprintf(stderr, "écriture impossible : %s\n", chemin.c_str());
                return 1;
            }
        }
    return 0;
}
