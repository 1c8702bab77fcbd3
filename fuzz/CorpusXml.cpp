// Writes the seeds of the XML target's corpus into a folder: documents naming objects, and
// texts with entities and tags; and inputs at the readers' limits: the deepest document the
// parser accepts (blanks at every level for the blank removal) and one level more, a
// declared entity, and, as UTF-16 units since that is how the target reads texts, entities
// at the edges of what the decoder finds (the largest numeric references, the longest name,
// one left open).

#include "fuzz/ChargeUtileBinaire.h"

#include "platform/rtl/DomXml.h"
#include "platform/rtl/Exceptions.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string Imbrique(int AProfondeur) {
    std::string texte = "<EVENT metainfo=\"Inconnue\">";
    for (int i = 1; i < AProfondeur; ++i)
        texte += "\n <e a=\"" + std::to_string(i) + "\">";
    texte += "fin";
    for (int i = 1; i < AProfondeur; ++i)
        texte += "</e>\n";
    return texte + "</EVENT>";
}

bool SeCharge(const std::string& ATexte) {
    try {
        Ref<IDocumentXml> document = plateforme::NouveauDocumentXml();
        document->ChargerOctets(TBytes(ATexte.begin(), ATexte.end()));
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// The text as the UTF-16 units the target decodes (little-endian pairs of bytes).
std::string EnUnitesUtf16(const std::string& AAscii) {
    std::string octets;
    for (char c : AAscii) {
        octets += c;
        octets += '\0';
    }
    return octets;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage : %s DOSSIER\n", argv[0]);
        return 2;
    }
    fuzz::Initialiser();
    std::vector<std::string> graines = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><EVENT metainfo=\"Inconnue\"><MESSAGE>m"
        "</MESSAGE></EVENT>",
        "<EVENT metainfo=\"\"/>",
        "<a>&amp;&lt;&eacute;&#233;&#x10FFFF;&#xD800;&#1114112;</a>",
        "<p class=\"x\">Un <b>texte</b>&nbsp;et&hellip; <br/>fin</p>",
        "&unknown; &amp &#; &#x;",
        "<!DOCTYPE EVENT [<!ENTITY x \"yyyy\">]><EVENT metainfo=\"Inconnue\">&x;</EVENT>",
        EnUnitesUtf16("&#4294967295;&#xFFFFFFFF;&#x10FFFF;&#1114112;&#xD800;&#0x41;&#$42; "
                      "&thetasym;&alefsym;&amp;&lt;<b class=\"c\">gras</b>  fin"),
        EnUnitesUtf16("&#4294967296;"),
        EnUnitesUtf16("&#x100000000;"),
        EnUnitesUtf16("&thetasym"),
        EnUnitesUtf16("&thetasymb;"),
    };
    // The parser's nesting limit, wherever it lies: the deepest document it takes, and the
    // next one, which it refuses.
    int profondeur = 1;
    while (profondeur < 5000 && SeCharge(Imbrique(profondeur + 1)))
        ++profondeur;
    if (profondeur >= 5000 || !SeCharge(Imbrique(profondeur))) {
        std::fprintf(stderr, "pas de limite d'imbrication trouvée\n");
        return 1;
    }
    graines.push_back(Imbrique(profondeur));
    graines.push_back(Imbrique(profondeur + 1));
    int numero = 0;
    for (const std::string& g : graines) {
        std::ofstream fichier(std::string(argv[1]) + "/graine" + std::to_string(numero++),
                              std::ios::binary);
        fichier << g;
        if (!fichier) {
            std::fprintf(stderr, "écriture impossible : graine %d\n", numero - 1);
            return 1;
        }
    }
    return 0;
}
