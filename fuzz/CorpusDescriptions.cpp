// Writes the seeds of the descriptions' corpus into a folder: the local descriptions in both
// forms, each followed by a request of zeroed values, and a request and a reply of each of
// their methods; each seed is read once, so that one the target cannot take is noticed.

#include "fuzz/DescriptionsFuzz.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage : %s DOSSIER\n", argv[0]);
        return 2;
    }
    fuzz::InitialiserDescriptions();
    int numero = 0;
    for (const TBytes& graine : fuzz::GrainesDescriptions()) {
        try {
            fuzz::LireEntreeDescriptions(graine.data(), graine.size());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "la graine %d ne se relit pas : %s\n", numero, e.what());
            return 1;
        }
        const std::string chemin = std::string(argv[1]) + "/graine-" + std::to_string(numero++);
        std::ofstream fichier(chemin, std::ios::binary | std::ios::trunc);
        fichier.write(reinterpret_cast<const char*>(graine.data()),
                      static_cast<std::streamsize>(graine.size()));
        if (!fichier) {
            std::fprintf(stderr, "écriture impossible : %s\n", chemin.c_str());
            return 1;
        }
    }
    return 0;
}
