// Writes the seeds of the XML target's corpus into a folder: documents naming objects,
// and texts with entities and tags.

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage : %s DOSSIER\n", argv[0]);
        return 2;
    }
    const char* graines[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><EVENT metainfo=\"Inconnue\"><MESSAGE>m"
        "</MESSAGE></EVENT>",
        "<EVENT metainfo=\"\"/>",
        "<a>&amp;&lt;&eacute;&#233;&#x10FFFF;&#xD800;&#1114112;</a>",
        "<p class=\"x\">Un <b>texte</b>&nbsp;et&hellip; <br/>fin</p>",
        "&unknown; &amp &#; &#x;",
    };
    int numero = 0;
    for (const char* g : graines) {
        std::ofstream fichier(std::string(argv[1]) + "/graine" + std::to_string(numero++),
                              std::ios::binary);
        fichier << g;
    }
    return 0;
}
