#include "foundation/values/InfosVersionExecutable.h"
#include "foundation/values/Version.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <elf.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

// Written by the build into every test executable's version note.
extern "C" const uint32_t kt_numeros_version_construite[4];

namespace {

using Octets = std::vector<unsigned char>;

// Offsets of the pieces of the small ELF file below, for the tests that damage them.
struct TElfEssai {
    Octets Contenu;
    size_t OffsetNote = 0;
    size_t OffsetSections = 0; // section headers: null, names, note
};

template <class T>
void Poser(Octets& o, size_t offset, const T& valeur) {
    std::memcpy(o.data() + offset, &valeur, sizeof valeur);
}

// A 64-bit ELF file holding only the section-name table and, when asked, the version note.
TElfEssai ConstruireElf(const std::vector<uint32_t>& numeros, bool avecNote = true,
                        const std::string& nomSection = ".note.vellary.version",
                        uint32_t typeNote = 1) {
    TElfEssai elf;
    Octets& o = elf.Contenu;
    o.resize(sizeof(Elf64_Ehdr));

    const std::string noms = std::string("\0.shstrtab\0", 11) + nomSection + '\0';
    const size_t offsetNoms = o.size();
    o.insert(o.end(), noms.begin(), noms.end());
    while (o.size() % 4)
        o.push_back(0);

    elf.OffsetNote = o.size();
    if (avecNote) {
        const uint32_t entete[3] = {8, static_cast<uint32_t>(4 * numeros.size()), typeNote};
        o.resize(o.size() + sizeof entete);
        std::memcpy(o.data() + elf.OffsetNote, entete, sizeof entete);
        const char nom[8] = "Vellary";
        o.insert(o.end(), nom, nom + 8);
        for (uint32_t n : numeros) {
            o.resize(o.size() + 4);
            Poser(o, o.size() - 4, n);
        }
    }
    const size_t tailleNote = o.size() - elf.OffsetNote;
    while (o.size() % 8)
        o.push_back(0);

    elf.OffsetSections = o.size();
    Elf64_Shdr sections[3] = {};
    sections[1].sh_name = 1;
    sections[1].sh_type = SHT_STRTAB;
    sections[1].sh_offset = offsetNoms;
    sections[1].sh_size = noms.size();
    sections[2].sh_name = 11;
    sections[2].sh_type = SHT_NOTE;
    sections[2].sh_offset = elf.OffsetNote;
    sections[2].sh_size = tailleNote;
    o.resize(o.size() + sizeof sections);
    std::memcpy(o.data() + elf.OffsetSections, sections, sizeof sections);

    Elf64_Ehdr en = {};
    std::memcpy(en.e_ident, ELFMAG, SELFMAG);
    en.e_ident[EI_CLASS] = ELFCLASS64;
    en.e_ident[EI_DATA] = ELFDATA2LSB;
    en.e_ident[EI_VERSION] = EV_CURRENT;
    en.e_type = ET_EXEC;
    en.e_machine = EM_X86_64;
    en.e_version = EV_CURRENT;
    en.e_ehsize = sizeof(Elf64_Ehdr);
    en.e_shoff = elf.OffsetSections;
    en.e_shentsize = sizeof(Elf64_Shdr);
    en.e_shnum = 3;
    en.e_shstrndx = 1;
    Poser(o, 0, en);
    return elf;
}

String Ecrire(const std::string& nom, const Octets& contenu) {
    const std::string chemin = essais::DossierEssai() + "/" + nom;
    essais::EcrireFichier(chemin, contenu);
    return plateforme::DeUtf8(chemin);
}

// The code of the failure, read back from the message; -1 when the reading succeeded.
int64_t CodeEchec(const String& fichier) {
    try {
        Version::VersionDuFichier(fichier);
        return -1;
    } catch (const Exception& e) {
        const size_t p = e.Message.rfind(u'(');
        EXPECT_NE(String::npos, p) << plateforme::EnUtf8(e.Message);
        return p == String::npos ? 0 : std::stoll(plateforme::EnUtf8(e.Message.substr(p + 1)));
    }
}

} // namespace

TEST(VersionFichier, ExecutableEnCours) {
    TypeVersion construite =
        TypeVersion::Create({kt_numeros_version_construite[0], kt_numeros_version_construite[1],
                             kt_numeros_version_construite[2], kt_numeros_version_construite[3]});
    plateforme::TInfosFixesFichier infos;
    ASSERT_TRUE(Version::LireInfosVersionFichier(plateforme::CheminExecutable(), infos));
    EXPECT_EQ(0xFEEF04BDu, infos.Signature);
    EXPECT_EQ(construite.GetNumeroOuZero(0) << 16 | construite.GetNumeroOuZero(1),
              infos.VersionFichierMS);
    EXPECT_EQ(construite.GetNumeroOuZero(2) << 16 | construite.GetNumeroOuZero(3),
              infos.VersionFichierLS);

    construite.EnleverZerosALaFin();
    EXPECT_EQ(construite, Version::VersionDuFichier(plateforme::CheminExecutable()));
    EXPECT_EQ(construite, Version::VersionDuModule(nullptr));
    EXPECT_EQ(construite, InfosVersionExecutable::VersionExecutable());
    EXPECT_EQ(win64, InfosVersionExecutable::PlateformeApplication());
    EXPECT_EQ(win64, InfosVersionExecutable::PlateformeMiseAJour());
}

TEST(VersionFichier, FichierConstruit) {
    EXPECT_EQ(TypeVersion::Create({2024, 1, 0, 3}),
              Version::VersionDuFichier(Ecrire("a.elf", ConstruireElf({2024, 1, 0, 3}).Contenu)));
    EXPECT_EQ(TypeVersion::Create({2024, 1}),
              Version::VersionDuFichier(Ecrire("b.elf", ConstruireElf({2024, 1, 0, 0}).Contenu)));
    EXPECT_EQ(TypeVersion::Create({65535, 65535, 65535, 65535}),
              Version::VersionDuFichier(
                  Ecrire("c.elf", ConstruireElf({65535, 65535, 65535, 65535}).Contenu)));
}

TEST(VersionFichier, FichierSansVersion) {
    const String absent = plateforme::DeUtf8(essais::DossierEssai()) + u"/absent.elf";
    try {
        Version::VersionDuFichier(absent);
        FAIL() << "aucune exception";
    } catch (const Exception& e) {
        EXPECT_EQ(u"Impossible de lire les informations de version du fichier " + absent +
                      u"\r\nLe fichier spécifié est introuvable. (2)",
                  e.Message);
    }

    struct Cas {
        const char* Nom;
        Octets Contenu;
        int64_t Code;
    };
    const std::string texte = "ceci n'est pas un programme\n";
    const Cas cas[] = {
        {"sans-note.elf", ConstruireElf({1, 2, 3, 4}, false).Contenu, 1813},
        {"autre-section.elf", ConstruireElf({1, 2, 3, 4}, true, ".note.autre").Contenu, 1813},
        {"autre-type.elf", ConstruireElf({1, 2, 3, 4}, true, ".note.vellary.version", 2).Contenu,
         1813},
        {"trois-numeros.elf", ConstruireElf({1, 2, 3}).Contenu, 1813},
        {"numero-trop-grand.elf", ConstruireElf({1, 65536, 0, 0}).Contenu, 1813},
        {"texte.txt", Octets(texte.begin(), texte.end()), 11},
        {"vide", Octets{}, 11},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        EXPECT_EQ(c.Code, CodeEchec(Ecrire(c.Nom, c.Contenu)));
    }
    // A folder is not a file.
    EXPECT_EQ(5, CodeEchec(plateforme::DeUtf8(essais::DossierEssai())));
}

TEST(VersionFichier, FichierTronque) {
    const Octets complet = ConstruireElf({2024, 1, 0, 3}).Contenu;
    for (size_t taille = 0; taille < complet.size(); ++taille) {
        SCOPED_TRACE(taille);
        EXPECT_NE(-1, CodeEchec(Ecrire(
                          "tronque.elf",
                          Octets(complet.begin(), complet.begin() + static_cast<long>(taille)))));
    }
}

TEST(VersionFichier, EntetesHostiles) {
    const TElfEssai base = ConstruireElf({2024, 1, 0, 3});
    const size_t sections = base.OffsetSections;
    const size_t noms = sections + sizeof(Elf64_Shdr);
    const size_t note = sections + 2 * sizeof(Elf64_Shdr);
    struct Cas {
        const char* Nom;
        size_t Offset;
        uint64_t Valeur;
        size_t Taille;
    };
    const Cas cas[] = {
        {"e_shoff au-delà", offsetof(Elf64_Ehdr, e_shoff), 1u << 30, 8},
        {"e_shoff maximal", offsetof(Elf64_Ehdr, e_shoff), UINT64_MAX - 8, 8},
        {"e_shnum trop grand", offsetof(Elf64_Ehdr, e_shnum), 0xFFFE, 2},
        {"e_shnum étendu nul", offsetof(Elf64_Ehdr, e_shnum), 0, 2},
        {"e_shstrndx hors table", offsetof(Elf64_Ehdr, e_shstrndx), 7, 2},
        {"e_shentsize", offsetof(Elf64_Ehdr, e_shentsize), 40, 2},
        {"classe 32 bits", EI_CLASS, ELFCLASS32, 1},
        {"gros-boutiste", EI_DATA, ELFDATA2MSB, 1},
        {"table des noms au-delà", noms + offsetof(Elf64_Shdr, sh_offset), UINT64_MAX - 4, 8},
        {"table des noms énorme", noms + offsetof(Elf64_Shdr, sh_size), UINT64_MAX, 8},
        // The names table cut before the last name's end.
        {"nom sans fin", noms + offsetof(Elf64_Shdr, sh_size), 32, 8},
        {"nom hors table", note + offsetof(Elf64_Shdr, sh_name), 1000, 4},
        {"nom au bout du codage", note + offsetof(Elf64_Shdr, sh_name), 0xFFFFFFFF, 4},
        {"note au-delà", note + offsetof(Elf64_Shdr, sh_offset), UINT64_MAX - 2, 8},
        {"note énorme", note + offsetof(Elf64_Shdr, sh_size), 1u << 31, 8},
        {"nom de note énorme", base.OffsetNote, 0xFFFFFFFF, 4},
        {"description énorme", base.OffsetNote + 4, 0xFFFFFFFD, 4},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Octets o = base.Contenu;
        std::memcpy(o.data() + c.Offset, &c.Valeur, c.Taille);
        EXPECT_NE(-1, CodeEchec(Ecrire("hostile.elf", o)));
    }
}

TEST(VersionFichier, OctetsAlteres) {
    // Every byte flipped in turn, then random files: a version or an error, never a crash
    // nor a read outside the file.
    const Octets base = ConstruireElf({2024, 1, 0, 3}).Contenu;
    for (size_t i = 0; i < base.size(); ++i) {
        Octets o = base;
        o[i] ^= 0xFF;
        const int64_t code = CodeEchec(Ecrire("altere.elf", o));
        EXPECT_TRUE(code == -1 || code == 11 || code == 1813) << i << " : " << code;
    }
    std::mt19937 alea(42);
    for (int essai = 0; essai < 50; ++essai) {
        Octets o = base;
        for (int k = 0; k < 8; ++k)
            o[alea() % o.size()] = static_cast<unsigned char>(alea());
        CodeEchec(Ecrire("aleatoire.elf", o));
    }
}
