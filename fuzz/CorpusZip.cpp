// Writes the seeds of the zip reader's corpus into a folder: small archives written by the
// archive itself (stored, deflated, Zip64 records, UTF-8 names, a Unicode path record),
// read back once so that a seed that does not read is noticed.

#include "foundation/zip/KtZipFile.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

TBytes Octets(const std::string& texte) {
    return TBytes(texte.begin(), texte.end());
}

TBytes Archive(int AVariante) {
    TBytesStream flux;
    TKtZipFile zip;
    zip.ForcerZip64 = AVariante == 2;
    zip.UTF8Support = AVariante != 3;
    zip.Open(&flux, zmWrite);
    switch (AVariante) {
    case 0:
        zip.Add(Octets("contenu"), u"a.txt", zcStored);
        break;
    case 1:
        zip.Add(Octets(std::string(300, 'x') + "fin"), u"dossier/b.txt");
        zip.Add(TBytes{}, u"dossier/");
        break;
    case 2:
        zip.Add(Octets("zip64"), u"z.bin");
        zip.Add(Octets("deux"), u"y.bin", zcStored);
        break;
    case 3:
        zip.Add(Octets("cp437"), u"élève.txt");
        break;
    default: {
        zip.Add(Octets("été"), u"répertoire/été.txt");
        zip.Comment = Octets("commentaire");
        break;
    }
    }
    zip.Close();
    return flux.Bytes();
}

bool Lisible(const TBytes& AOctets) {
    try {
        TBytesStream flux(AOctets);
        TKtZipFile zip;
        zip.Open(&flux, zmRead);
        for (int i = 0; i < zip.FileCount(); ++i)
            zip.Read(i);
        return zip.FileCount() > 0;
    } catch (const Exception&) {
        return false;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage : %s DOSSIER\n", argv[0]);
        return 2;
    }
    for (int variante = 0; variante < 5; ++variante) {
        const TBytes octets = Archive(variante);
        if (!Lisible(octets)) {
            std::fprintf(stderr, "la graine %d ne se relit pas\n", variante);
            return 1;
        }
        const std::string chemin = std::string(argv[1]) + "/graine-" + std::to_string(variante);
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
