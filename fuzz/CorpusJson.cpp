// Writes the seeds of the JSON helpers' corpus into a folder: a few JSON texts, each with
// paths to read and write, checked to parse first; and texts at the helpers' limits (the
// deepest nesting allowed and one level more, brackets inside strings at that depth, a path
// as deep, strings longer than the default maximum length, numbers at the edges of the
// integer types and beyond a double), each checked to fall on its side of the limit.

#include "serialization/json/JSONUtilitaire.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr size_t kProfondeur = TJSONUtilitaire::ProfondeurMaximale;

std::string Repeter(const std::string& AMotif, size_t AFois) {
    std::string texte;
    for (size_t i = 0; i < AFois; ++i)
        texte += AMotif;
    return texte;
}

// An object whose member "a" holds arrays inside one another: AProfondeur levels in all.
std::string TableauxImbriques(size_t AProfondeur) {
    return "{\"a\":" + Repeter("[", AProfondeur - 1) + "1" + Repeter("]", AProfondeur - 1) + "}";
}

struct TGraine {
    std::string Json;
    std::string Chemins;
    bool Objet; // parses as an object
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage : %s DOSSIER\n", argv[0]);
        return 2;
    }
    const std::string objetsImbriques =
        Repeter("{\"a\":", kProfondeur - 1) + "{\"x\":1}" + Repeter("}", kProfondeur - 1);
    const std::string cheminProfond = Repeter("a.", kProfondeur - 1) + "x";
    const std::vector<TGraine> graines = {
        {R"({"a":{"b":{"c":1}},"s":"x\r\ny","n":-1})", "a.b.c\na.b\ns\nn\nabsent.x", true},
        {R"({"v":{"_T":3,"V":12},"w":{"_T":23,"V":"<b>"},"t":{"_T":28,"V":"x"}})", "v\nw\nt\nv.V",
         true},
        {R"({"max":4294967295,"trop":4294967296,"i":-2147483648,"f":1.5e3,"z":[1,{"a":null}]})",
         "max\ntrop\ni\nf\nz\n.\n", true},
        {R"({"é":{"ı":"İ😀"},"":{"":true}})", "é.ı\n.\n \t é \n", true},
        {R"([1,2,3])", "a", false},
        {R"({"a":)", "a.b.c.d", false},
        // The deepest nesting allowed, and one level more.
        {TableauxImbriques(kProfondeur), "a\na.b", true},
        {TableauxImbriques(kProfondeur + 1), "a", false},
        {objetsImbriques, cheminProfond + "\n" + cheminProfond + ".y\n" + Repeter("a.", 600), true},
        // Brackets and escaped quotes inside strings do not count.
        {"{\"s\":\"[[{{\\\"[{\\\\\"," + TableauxImbriques(kProfondeur).substr(1), "s\na", true},
        // Strings around the default maximum length.
        {"{\"s\":\"" + std::string(TJSONUtilitaire::TailleMaxDefaut + 1, 'x') + "\",\"t\":\"" +
             std::string(TJSONUtilitaire::TailleMaxDefaut, 'y') + "\"}",
         "s\nt", true},
        // Numbers at the edges of the integer types, and beyond a double.
        {R"({"i":9223372036854775807,"n":-9223372036854775808,"u":18446744073709551615,)"
         R"("d":18446744073709551616,"c":-2147483649,"k":2147483647})",
         "i\nn\nu\nd\nc\nk", true},
        {R"({"e":1e309})", "e", false},
    };
    int numero = 0;
    for (const TGraine& g : graines) {
        const bool objet = TJSONUtilitaire::ParseOctets(g.Json.data(), g.Json.size()) != nullptr;
        if (objet != g.Objet) {
            std::fprintf(stderr, "la graine %d %s\n", numero,
                         g.Objet ? "ne se lit pas" : "se lit alors qu'elle dépasse une limite");
            return 1;
        }
        const std::string chemin = std::string(argv[1]) + "/graine-" + std::to_string(numero++);
        std::ofstream fichier(chemin, std::ios::binary | std::ios::trunc);
        fichier << g.Json << '\0' << g.Chemins;
        if (!fichier) {
            std::fprintf(stderr, "écriture impossible : %s\n", chemin.c_str());
            return 1;
        }
    }
    return 0;
}
