// Writes the seeds of the zip reader's corpus into a folder: small archives written by the
// archive itself (stored, deflated, Zip64 records, UTF-8 names, a Unicode path record),
// read back once so that a seed that does not read is noticed; and archives at the reader's
// limits: the longest comment and the longest name the records can carry, many names in one
// bucket of the name index, a Zip64 end record followed by extensible data, and counts or
// sizes patched beyond what the bytes hold, each checked to be refused.

#include "foundation/zip/KtZipFile.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/OrdreOctets.h"

#include <cstddef>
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
    case 4:
        zip.Add(Octets("été"), u"répertoire/été.txt");
        zip.Comment = Octets("commentaire");
        break;
    case 5: // the longest comment: the end record starts its search window
        zip.Add(Octets("c"), u"c.txt", zcStored);
        zip.Comment = TBytes(65535, 'c');
        break;
    case 6: // the longest name
        zip.Add(Octets("n"), String(65535, u'n'), zcStored);
        break;
    default: { // a long chain in one bucket of the name index
        const int seau = TKtZipFile::Seau(u"f0");
        int ajoutees = 0;
        for (int i = 0; ajoutees < 300; ++i) {
            const String nom = u"f" + String(plateforme::DeUtf8(std::to_string(i)));
            if (TKtZipFile::Seau(nom) != seau) continue;
            zip.Add(TBytes{}, nom, zcStored);
            ++ajoutees;
        }
        break;
    }
    }
    zip.Close();
    return flux.Bytes();
}

constexpr int kNombreVariantes = 8;

void Ecrire16(TBytes& AOctets, size_t APosition, uint16_t AValeur) {
    for (int i = 0; i < 2; ++i)
        AOctets[APosition + i] = static_cast<uint8_t>(AValeur >> (8 * i));
}

void Ecrire64(TBytes& AOctets, size_t APosition, uint64_t AValeur) {
    for (int i = 0; i < 8; ++i)
        AOctets[APosition + i] = static_cast<uint8_t>(AValeur >> (8 * i));
}

// Where the Zip64 end record of an archive written with ForcerZip64 and no comment starts:
// before the locator (20 bytes) and the end record (22).
size_t PositionFin64(const TBytes& AOctets) {
    return AOctets.size() - 22 - 20 - 56;
}

// The first entry's central header (through the Zip64 end record).
size_t PositionCentrale(const TBytes& AOctets) {
    return static_cast<size_t>(plateforme::LireLE64(AOctets.data() + PositionFin64(AOctets) + 48));
}

struct TGraineModifiee {
    TBytes Octets;
    bool Lisible;
};

std::vector<TGraineModifiee> GrainesModifiees() {
    std::vector<TGraineModifiee> graines;
    // The 16-bit count at its largest, without a Zip64 record behind it.
    TBytes compte = Archive(0);
    Ecrire16(compte, compte.size() - 22 + 8, 0xFFFF);
    Ecrire16(compte, compte.size() - 22 + 10, 0xFFFF);
    graines.push_back({compte, false});
    // The 64-bit counts at their largest.
    TBytes compte64 = Archive(2);
    Ecrire64(compte64, PositionFin64(compte64) + 24, ~uint64_t{0});
    Ecrire64(compte64, PositionFin64(compte64) + 32, ~uint64_t{0});
    graines.push_back({compte64, false});
    // Extensible data after the Zip64 end record: found through the locator.
    TBytes extensible = Archive(2);
    const size_t fin64 = PositionFin64(extensible);
    extensible.insert(extensible.begin() + static_cast<ptrdiff_t>(fin64 + 56), 8, 0xEE);
    Ecrire64(extensible, fin64 + 4, 44 + 8);
    graines.push_back({extensible, true});
    // An uncompressed size in the Zip64 extra record far beyond the data.
    TBytes taille = Archive(2);
    const size_t centrale = PositionCentrale(taille);
    const size_t extra = centrale + 46 + plateforme::LireLE16(taille.data() + centrale + 28);
    if (plateforme::LireLE16(taille.data() + extra) == kZipExtraZip64)
        Ecrire64(taille, extra + 4, uint64_t{1} << 62);
    graines.push_back({taille, false});
    // A comment length that runs past the end of the bytes.
    TBytes commentaire = Archive(0);
    Ecrire16(commentaire, commentaire.size() - 2, 0xFFFF);
    graines.push_back({commentaire, false});
    return graines;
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
    std::vector<TGraineModifiee> graines;
    for (int variante = 0; variante < kNombreVariantes; ++variante)
        graines.push_back({Archive(variante), true});
    for (TGraineModifiee& g : GrainesModifiees())
        graines.push_back(std::move(g));
    int numero = 0;
    for (const TGraineModifiee& g : graines) {
        if (Lisible(g.Octets) != g.Lisible) {
            std::fprintf(stderr, "la graine %d %s\n", numero,
                         g.Lisible ? "ne se relit pas" : "se relit alors qu'elle est altérée");
            return 1;
        }
        const std::string chemin = std::string(argv[1]) + "/graine-" + std::to_string(numero++);
        std::ofstream fichier(chemin, std::ios::binary | std::ios::trunc);
        fichier.write(reinterpret_cast<const char*>(g.Octets.data()),
                      static_cast<std::streamsize>(g.Octets.size()));
        if (!fichier) {
            std::fprintf(stderr, "écriture impossible : %s\n", chemin.c_str());
            return 1;
        }
    }
    return 0;
}
