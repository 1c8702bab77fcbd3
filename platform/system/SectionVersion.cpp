/*
 * Reads the four version numbers that an ELF note carries and presents them as the platform's
 * fixed file information, and finds the path of the executable or of a loaded module.
 * LireInfosVersionElf opens the file, has fstat give its size and hands it to LireNumeros, which
 * goes from the ELF header to the section headers, then to the table of section names, then to the
 * note section, whose bytes ChercherNote searches. File contents come in through TFichierLu::Lire,
 * which refuses a range outside the size set beforehand, so the size must be set before the first
 * read. Failures travel as Windows error codes, which TexteErreurVersion turns into text.
 */
#include "platform/system/SectionVersion.h"

#include "platform/rtl/ErreursSysteme.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace plateforme {

namespace {

// Limits far above what a real executable holds: a hostile file cannot make us allocate
// much.
constexpr uint64_t kMaxSections = 65535;
// With at most 65535 headers of 64 bytes, the header table stays under 4 MiB, and the names under
// 1 MiB.
constexpr uint64_t kMaxTailleNoms = 1u << 20;
constexpr uint64_t kMaxTailleNote = 4096;

// Owns the descriptor for its lifetime. Until DefinirTaille is called the size is 0, so Lire
// refuses any read of one byte or more.
class TFichierLu {
public:
    // A failed open leaves fd_ negative and the reason in errno, which the caller must read before
    // another call changes it.
    explicit TFichierLu(const std::string& chemin)
        : fd_(::open(chemin.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~TFichierLu() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice, the second time perhaps on a number already
    // given to another file.
    TFichierLu(const TFichierLu&) = delete;
    TFichierLu& operator=(const TFichierLu&) = delete;

    int Descripteur() const { return fd_; }
    uint64_t Taille() const { return taille_; }
    void DefinirTaille(uint64_t t) { taille_ = t; }

    // Reads exactly ANombre bytes at AOffset, when they lie inside the file.
    bool Lire(uint64_t AOffset, void* ATampon, uint64_t ANombre) const {
        // Subtracting after the first test avoids the overflow that AOffset + ANombre could have:
        // with a size of 100, offset 90 and 20 bytes, 20 > 10 is refused.
        if (AOffset > taille_ || ANombre > taille_ - AOffset) return false;
        auto* p = static_cast<char*>(ATampon);
        while (ANombre > 0) {
            // pread may return fewer bytes than asked, so the loop moves on by what came. A return
            // of 0 means that the file has shrunk since fstat, and counts as a failure.
            const ssize_t n = ::pread(fd_, p, ANombre, static_cast<off_t>(AOffset));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            p += n;
            AOffset += static_cast<uint64_t>(n);
            ANombre -= static_cast<uint64_t>(n);
        }
        return true;
    }

private:
    int fd_;
    uint64_t taille_ = 0;
};

// Rounds up to a multiple of 4, as note names and descriptors are padded: 5 gives 8, 8 stays 8.
// The sum is made in 32 bits, so the raw size must be bounded too: 0xFFFFFFFF would give 0.
uint32_t Arrondi4(uint32_t n) {
    return (n + 3u) & ~3u;
}

// The numbers of our note among the notes of the section; false when none is valid.
bool ChercherNote(const std::vector<unsigned char>& notes, uint32_t (&numeros)[4]) {
    // The size stored in a note counts the terminating zero of the name, hence the + 1; the
    // comparison below covers that zero too.
    const size_t longueurNom = std::strlen(kNomNoteVersion) + 1;
    uint64_t pos = 0;
    // Each note starts with three 32-bit words: name size, descriptor size and type. pos never
    // passes the end, because a note that does not fit ends the search, so the unsigned
    // subtraction cannot wrap.
    while (notes.size() - pos >= 12) {
        uint32_t entete[3];
        std::memcpy(entete, notes.data() + pos, sizeof entete);
        pos += 12;
        const uint64_t tailleNom = Arrondi4(entete[0]);
        const uint64_t tailleDesc = Arrondi4(entete[1]);
        // The sizes are rounded in 64 bits, so a size near 2^32 cannot wrap around.
        if (entete[0] > notes.size() || entete[1] > notes.size() ||
            tailleNom + tailleDesc > notes.size() - pos)
            return false;
        const unsigned char* nom = notes.data() + pos;
        const unsigned char* desc = nom + tailleNom;
        // The descriptor must be exactly four 32-bit numbers, 16 bytes. A note with another name,
        // type or size is stepped over, not taken as an error.
        if (entete[0] == longueurNom && entete[2] == kTypeNoteVersion && entete[1] == 16 &&
            std::memcmp(nom, kNomNoteVersion, longueurNom) == 0) {
            std::memcpy(numeros, desc, 16);
            return true;
        }
        pos += tailleNom + tailleDesc;
    }
    return false;
}

// The numbers of the version note of an ELF file; the code of the failure otherwise.
uint32_t LireNumeros(const TFichierLu& f, uint32_t (&numeros)[4]) {
    Elf64_Ehdr en;
    if (!f.Lire(0, &en, sizeof en)) return ERROR_BAD_FORMAT;
    // The structures are read as they lie in memory, so only 64-bit little-endian files with
    // section headers of the expected size can go on.
    if (std::memcmp(en.e_ident, ELFMAG, SELFMAG) != 0 || en.e_ident[EI_CLASS] != ELFCLASS64 ||
        en.e_ident[EI_DATA] != ELFDATA2LSB || en.e_shentsize != sizeof(Elf64_Shdr) ||
        en.e_shoff == 0)
        return ERROR_BAD_FORMAT;

    uint64_t nombre = en.e_shnum;
    uint64_t indexNoms = en.e_shstrndx;
    if (nombre == 0 || indexNoms == SHN_XINDEX) {
        // Many sections: the real count and index are in the first section header.
        Elf64_Shdr premiere;
        if (!f.Lire(en.e_shoff, &premiere, sizeof premiere)) return ERROR_BAD_FORMAT;
        if (nombre == 0) nombre = premiere.sh_size;
        if (indexNoms == SHN_XINDEX) indexNoms = premiere.sh_link;
    }
    // Must come after the extended values are resolved: they come from the file as well, and they
    // size the allocation and index the table below.
    if (nombre == 0 || nombre > kMaxSections || indexNoms >= nombre) return ERROR_BAD_FORMAT;

    std::vector<Elf64_Shdr> sections(nombre);
    if (!f.Lire(en.e_shoff, sections.data(), nombre * sizeof(Elf64_Shdr))) return ERROR_BAD_FORMAT;

    const Elf64_Shdr& tableNoms = sections[indexNoms];
    if (tableNoms.sh_type != SHT_STRTAB || tableNoms.sh_size > kMaxTailleNoms)
        return ERROR_BAD_FORMAT;
    std::vector<char> noms(tableNoms.sh_size);
    if (!f.Lire(tableNoms.sh_offset, noms.data(), noms.size())) return ERROR_BAD_FORMAT;

    const std::string_view recherche = kNomSectionVersion;
    // A section that does not fit is skipped rather than ending the search, so a later one of the
    // same name can still supply the note.
    for (const Elf64_Shdr& s : sections) {
        if (s.sh_name >= noms.size()) continue;
        // The name must end inside the table.
        const char* debut = noms.data() + s.sh_name;
        const void* fin = std::memchr(debut, 0, noms.size() - s.sh_name);
        if (fin == nullptr) continue;
        if (std::string_view(debut, static_cast<const char*>(fin) - debut) != recherche) continue;
        if (s.sh_type != SHT_NOTE || s.sh_size > kMaxTailleNote) continue;
        std::vector<unsigned char> notes(s.sh_size);
        if (!f.Lire(s.sh_offset, notes.data(), notes.size())) continue;
        if (ChercherNote(notes, numeros)) return ERROR_SUCCESS;
    }
    return ERROR_RESOURCE_TYPE_NOT_FOUND;
}

} // namespace

bool LireInfosVersionElf(const String& AFichier, TInfosFixesFichier& AInfos,
                         uint32_t& ACodeErreur) {
    TFichierLu f(EnUtf8(AFichier));
    if (f.Descripteur() < 0) {
        ACodeErreur = ErreurWindowsDepuisErrno(errno);
        return false;
    }
    struct stat etat;
    if (::fstat(f.Descripteur(), &etat) != 0) {
        ACodeErreur = ErreurWindowsDepuisErrno(errno);
        return false;
    }
    if (!S_ISREG(etat.st_mode)) {
        // Opening a directory for reading succeeds on Linux, so it is told apart here and reported
        // as access denied.
        ACodeErreur = S_ISDIR(etat.st_mode) ? ERROR_ACCESS_DENIED : ERROR_BAD_FORMAT;
        return false;
    }
    f.DefinirTaille(static_cast<uint64_t>(etat.st_size));

    // AInfos is written only once all the numbers are accepted; on failure it keeps what the
    // caller had in it.
    uint32_t numeros[4] = {};
    ACodeErreur = LireNumeros(f, numeros);
    // The platform's version words are 16-bit: larger numbers are not a valid note.
    for (uint32_t n : numeros)
        if (ACodeErreur == ERROR_SUCCESS && n > 0xFFFFu)
            ACodeErreur = ERROR_RESOURCE_TYPE_NOT_FOUND;
    if (ACodeErreur != ERROR_SUCCESS) return false;

    AInfos = TInfosFixesFichier{};
    AInfos.Signature = kSignatureInfosFixes;
    AInfos.VersionStructure = kVersionStructureInfosFixes;
    AInfos.VersionFichierMS = numeros[0] << 16 | numeros[1];
    AInfos.VersionFichierLS = numeros[2] << 16 | numeros[3];
    AInfos.VersionProduitMS = AInfos.VersionFichierMS;
    AInfos.VersionProduitLS = AInfos.VersionFichierLS;
    AInfos.TypeFichier = kTypeFichierApplication;
    return true;
}

String TexteErreurVersion(uint32_t ACode) {
    switch (ACode) {
    case ERROR_BAD_FORMAT:
        return u"Tentative de chargement d'un programme de format incorrect.";
    case ERROR_RESOURCE_TYPE_NOT_FOUND:
        return u"Le type de ressource spécifié est introuvable dans le fichier image.";
    default:
        return SysErrorMessage(ACode);
    }
}

String CheminExecutable() {
    std::string tampon(PATH_MAX, '\0');
    for (;;) {
        // readlink cuts a long path silently and adds no terminating zero. A result that fills the
        // buffer may therefore be cut, so the buffer is doubled and the link read again.
        const ssize_t n = ::readlink("/proc/self/exe", tampon.data(), tampon.size());
        if (n < 0) return String();
        if (static_cast<size_t>(n) < tampon.size()) {
            tampon.resize(static_cast<size_t>(n));
            return DeUtf8(tampon);
        }
        tampon.resize(tampon.size() * 2);
    }
}

String NomFichierModule(HMODULE AModule) {
    if (AModule != nullptr) {
        link_map* lien = nullptr;
        // A handle that dlinfo cannot resolve also falls through to the executable's path.
        if (::dlinfo(AModule, RTLD_DI_LINKMAP, &lien) == 0 && lien != nullptr && lien->l_name &&
            *lien->l_name)
            return DeUtf8(lien->l_name);
    }
    // The program's own entry has an empty name in the loader's list.
    return CheminExecutable();
}

} // namespace plateforme
