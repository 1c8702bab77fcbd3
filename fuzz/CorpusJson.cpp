// Writes the seeds of the JSON helpers' corpus into a folder: a few JSON texts, each with
// paths to read and write, checked to parse first.

#include "serialization/json/JSONUtilitaire.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage : %s DOSSIER\n", argv[0]);
        return 2;
    }
    struct Graine {
        const char* Json;
        const char* Chemins;
    };
    const Graine graines[] = {
        {R"({"a":{"b":{"c":1}},"s":"x\r\ny","n":-1})", "a.b.c\na.b\ns\nn\nabsent.x"},
        {R"({"v":{"_T":3,"V":12},"w":{"_T":23,"V":"<b>"},"t":{"_T":28,"V":"x"}})", "v\nw\nt\nv.V"},
        {R"({"max":4294967295,"trop":4294967296,"i":-2147483648,"f":1.5e3,"z":[1,{"a":null}]})",
         "max\ntrop\ni\nf\nz\n.\n"},
        {R"({"é":{"ı":"İ😀"},"":{"":true}})", "é.ı\n.\n \t é \n"},
        {R"([1,2,3])", "a"},
        {R"({"a":)", "a.b.c.d"},
    };
    int numero = 0;
    for (const Graine& g : graines) {
        const std::string json = g.Json;
        const bool objet = TJSONUtilitaire::ParseOctets(json.data(), json.size()) != nullptr;
        if (numero < 4 && !objet) {
            std::fprintf(stderr, "la graine %d ne se lit pas\n", numero);
            return 1;
        }
        const std::string chemin = std::string(argv[1]) + "/graine-" + std::to_string(numero++);
        std::ofstream fichier(chemin, std::ios::binary | std::ios::trunc);
        fichier << json << '\0' << g.Chemins;
        if (!fichier) {
            std::fprintf(stderr, "écriture impossible : %s\n", chemin.c_str());
            return 1;
        }
    }
    return 0;
}
