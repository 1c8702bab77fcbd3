/*
 * Reads and writes zip archives on a stream, using Zip64 fields where 32 bits are too few. Open
 * loads the central directory into FFiles; Read and ExtractAs then find an entry's data through
 * its header there, while the Add methods write data and append a header. FStartFileData is where
 * the archive begins in the stream, and FEndFileData, counted from it, is where entry data ends
 * and the next entry goes, over the old directory. From the first Add on, the directory is
 * therefore complete only in FFiles until Close writes it back.
 */
#include "platform/rtl/Zip.h"

#include "platform/rtl/Condensats.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/Dossiers.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/FluxFichier.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/OrdreOctets.h"

#include <algorithm>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

KT_DEFINIR_CLASSE(EZipException, Exception)
KT_DEFINIR_CLASSE(TZipFile, TObject)

namespace plateforme {
KT_CHAINE_RESSOURCE(RS_ErreurLectureZip, u"Erreur de lecture du fichier zip");
KT_CHAINE_RESSOURCE(RS_ErreurEcritureZip, u"Erreur d'écriture du fichier zip");
KT_CHAINE_RESSOURCE(RS_ZipOuvertEcriture, u"Le fichier doit être ouvert en écriture");
KT_CHAINE_RESSOURCE(RS_ZipOuvertLecture, u"Le fichier doit être ouvert en lecture");
KT_CHAINE_RESSOURCE(RS_ZipNomVide, u"Le nom de fichier ne doit pas être vide");
KT_CHAINE_RESSOURCE(RS_ZipCheminHorsDossier,
                    u"Extraction refusée : le chemin \"%s\" sortirait du dossier de destination");
KT_CHAINE_RESSOURCE(RS_ZipMethodeNonSupportee,
                    u"Méthode de compression non prise en charge pour \"%s\"");
KT_CHAINE_RESSOURCE(RS_ZipEntreeChiffree, u"Entrée chiffrée non prise en charge : \"%s\"");
KT_CHAINE_RESSOURCE(RS_ZipSommeControle, u"Contenu altéré (somme de contrôle) pour \"%s\"");
KT_CHAINE_RESSOURCE(RS_ZipIndiceHorsLimites, u"Indice d'entrée du fichier zip hors limites");
} // namespace plateforme

using plateforme::AjouterLE16;
using plateforme::AjouterLE32;
using plateforme::AjouterLE64;
using plateforme::LireLE16;
using plateforme::LireLE32;
using plateforme::LireLE64;
using ZipEntete::AjouterOctets;
using ZipEntete::LeverErreurEcriture;
using ZipEntete::LeverErreurLecture;

namespace {

// Signatures are compared as little-endian integers: 0x06054B50 is the byte sequence 50 4B 05 06
// in the archive.
constexpr uint32_t kSignatureFin = 0x06054B50;
constexpr uint32_t kSignatureFin64 = 0x06064B50;
constexpr uint32_t kSignatureLocalisateur64 = 0x07064B50;
// A 32-bit size or offset holding this value means that the real one is in the Zip64 record. A
// real value equal to it must therefore be stored in 64 bits as well.
constexpr uint32_t kMarque32 = 0xFFFFFFFF;
// The upper limit, 1 MiB, of the input and output buffers used to compress and decompress.
constexpr int64_t kTailleMorceau = 1048576;

// Replaces the first "%s" by plain substitution, not by a formatting call, so percent signs inside
// an entry name are shown as they are.
[[noreturn]] void ErreurAvecNom(const String& AFormat, const String& ANom) {
    String texte(AFormat);
    const size_t p = texte.find(u"%s");
    if (p != String::npos) texte.replace(p, 2, ANom);
    throw EZipException(texte);
}

// Code page 437, bytes 0x80 to 0xFF (the format's default name encoding).
constexpr char16_t kCp437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// The three 64-bit values of a header, each taken from the Zip64 record when its 32-bit
// field holds the marker.
struct TValeurs64 {
    uint64_t Decompressee, Compressee, Position;
};
// The Zip64 record holds values only for the marked fields, in a fixed order: decompressed size,
// compressed size, offset. If only the offset is marked, its value is thus the first 8 bytes of
// the record, not the third group. A marked field with no record, or with a record too short for
// it, keeps 0xFFFFFFFF as its value.
TValeurs64 Valeurs64(const TZipHeader& h) {
    TValeurs64 v{h.UncompressedSize, h.CompressedSize, h.LocalHeaderOffset};
    TBytes d;
    if ((h.UncompressedSize != kMarque32 && h.CompressedSize != kMarque32 &&
         h.LocalHeaderOffset != kMarque32) ||
        !ZipEntete::TrouverExtra(h.ExtraField, kZipExtraZip64, d))
        return v;
    size_t p = 0;
    auto suivante = [&](uint64_t& champ) {
        if (champ != kMarque32) return;
        if (p + 8 > d.size()) return;
        champ = LireLE64(d.data() + p);
        p += 8;
    };
    suivante(v.Decompressee);
    suivante(v.Compressee);
    suivante(v.Position);
    return v;
}

} // namespace

namespace ZipEntete {

void AjouterOctets(TBytes& b, const TBytes& o) {
    b.insert(b.end(), o.begin(), o.end());
}

namespace {
// The fields that both headers carry, in the same order: version needed to sizes.
void AjouterChampsCommuns(TBytes& b, const TZipHeader& AHeader) {
    AjouterLE16(b, AHeader.RequiredVersion);
    AjouterLE16(b, AHeader.Flag);
    AjouterLE16(b, AHeader.CompressionMethod);
    AjouterLE32(b, AHeader.ModifiedDateTime);
    AjouterLE32(b, AHeader.CRC32);
    AjouterLE32(b, AHeader.CompressedSize);
    AjouterLE32(b, AHeader.UncompressedSize);
}
} // namespace

// The extra field is a separate argument because the local one differs from AHeader.ExtraField,
// which goes to the central directory. The lengths are cut to 16 bits here, so the caller must
// have refused a name or extra field above 65535 bytes.
void AjouterEnteteLocale(TBytes& b, const TZipHeader& AHeader, const TBytes& AExtra) {
    AjouterLE32(b, kZipSignatureLocale);
    AjouterChampsCommuns(b, AHeader);
    AjouterLE16(b, static_cast<uint16_t>(AHeader.FileName.size()));
    AjouterLE16(b, static_cast<uint16_t>(AExtra.size()));
    AjouterOctets(b, AHeader.FileName);
    AjouterOctets(b, AExtra);
}

// Makes a 20-byte record: type, length 16, then the two sizes. AjouterDepuisFlux writes it with
// zeros and later fills in the sizes at the same place, so the decompressed size must stay first.
TBytes ExtraZip64Local(uint64_t ADecompressee, uint64_t ACompressee) {
    TBytes b;
    AjouterLE16(b, kZipExtraZip64);
    AjouterLE16(b, 16);
    AjouterLE64(b, ADecompressee);
    AjouterLE64(b, ACompressee);
    return b;
}

// Writes the 38 bytes between the signature and the header offset. With 4 bytes on each side this
// makes the 46-byte fixed part, and LireChampsCentraux must read the same order back. The
// signature and the offset are left to the caller.
void AjouterChampsCentraux(TBytes& b, const TZipHeader& AHeader) {
    AjouterLE16(b, AHeader.MadeByVersion);
    AjouterChampsCommuns(b, AHeader);
    AjouterLE16(b, static_cast<uint16_t>(AHeader.FileName.size()));
    AjouterLE16(b, static_cast<uint16_t>(AHeader.ExtraField.size()));
    AjouterLE16(b, static_cast<uint16_t>(AHeader.FileComment.size()));
    AjouterLE16(b, AHeader.DiskNumberStart);
    AjouterLE16(b, AHeader.InternalAttributes);
    AjouterLE32(b, AHeader.ExternalAttributes);
}

// Reads 38 bytes from p, which must point just after the signature; the bounds are the caller's to
// check. The name, extra field and comment are not read, only their lengths, which LireRepertoire
// uses to split what follows.
void LireChampsCentraux(const uint8_t* p, TZipHeader& AHeader) {
    AHeader.MadeByVersion = LireLE16(p);
    AHeader.RequiredVersion = LireLE16(p + 2);
    AHeader.Flag = LireLE16(p + 4);
    AHeader.CompressionMethod = LireLE16(p + 6);
    AHeader.ModifiedDateTime = LireLE32(p + 8);
    AHeader.CRC32 = LireLE32(p + 12);
    AHeader.CompressedSize = LireLE32(p + 16);
    AHeader.UncompressedSize = LireLE32(p + 20);
    AHeader.FileNameLength = LireLE16(p + 24);
    AHeader.ExtraFieldLength = LireLE16(p + 26);
    AHeader.FileCommentLength = LireLE16(p + 28);
    AHeader.DiskNumberStart = LireLE16(p + 30);
    AHeader.InternalAttributes = LireLE16(p + 32);
    AHeader.ExternalAttributes = LireLE32(p + 34);
}

void AjouterChampsVariables(TBytes& b, const TZipHeader& AHeader) {
    AjouterOctets(b, AHeader.FileName);
    AjouterOctets(b, AHeader.ExtraField);
    AjouterOctets(b, AHeader.FileComment);
}

void LeverErreurLecture() {
    throw EZipException(plateforme::RS_ErreurLectureZip);
}

void LeverErreurEcriture() {
    throw EZipException(plateforme::RS_ErreurEcritureZip);
}

uint64_t TailleCompressee(const TZipHeader& AHeader) {
    return Valeurs64(AHeader).Compressee;
}
uint64_t TailleDecompressee(const TZipHeader& AHeader) {
    return Valeurs64(AHeader).Decompressee;
}
uint64_t PositionEnTete(const TZipHeader& AHeader) {
    return Valeurs64(AHeader).Position;
}

// An extra field is a chain of records, each with a 2-byte type, a 2-byte length and that many
// bytes of data. The first record of the type wins. A record that claims more than what is left
// ends the search, and ADonnees keeps its former content whenever the result is false.
bool TrouverExtra(const TBytes& AExtra, uint16_t AType, TBytes& ADonnees) {
    size_t p = 0;
    while (p + 4 <= AExtra.size()) {
        const uint16_t type = LireLE16(AExtra.data() + p);
        const size_t taille = LireLE16(AExtra.data() + p + 2);
        if (p + 4 + taille > AExtra.size()) return false;
        if (type == AType) {
            ADonnees.assign(AExtra.begin() + p + 4, AExtra.begin() + p + 4 + taille);
            return true;
        }
        p += 4 + taille;
    }
    return false;
}

TBytes RetirerExtra(const TBytes& AExtra, uint16_t AType) {
    TBytes resultat;
    size_t p = 0;
    while (p + 4 <= AExtra.size()) {
        const uint16_t type = LireLE16(AExtra.data() + p);
        // A record longer than what remains is limited to the end of the field, so p always
        // advances by at least 4 and never passes the end.
        const size_t fin = std::min(AExtra.size(), p + 4 + LireLE16(AExtra.data() + p + 2));
        if (type != AType)
            resultat.insert(resultat.end(), AExtra.begin() + p, AExtra.begin() + fin);
        p = fin;
    }
    // A cut record at the end is kept as it was.
    if (p < AExtra.size()) resultat.insert(resultat.end(), AExtra.begin() + p, AExtra.end());
    return resultat;
}

// Sets the three header fields and rebuilds the extra field with a new Zip64 record in front,
// replacing any earlier one. For a compressed size of 5 000 000 000 with the other two small, only
// CompressedSize gets the marker and the record carries 8 bytes; with AForcer all three are marked
// and it carries 24. The values must be added in the order in which Valeurs64 reads them.
void FixerValeurs64(TZipHeader& AHeader, uint64_t ACompressee, uint64_t ADecompressee,
                    uint64_t APosition, bool AForcer) {
    TBytes valeurs;
    auto fixer = [&](uint32_t& champ, uint64_t v) {
        if (AForcer || v >= kMarque32) {
            champ = kMarque32;
            AjouterLE64(valeurs, v);
        } else {
            champ = static_cast<uint32_t>(v);
        }
    };
    fixer(AHeader.UncompressedSize, ADecompressee);
    fixer(AHeader.CompressedSize, ACompressee);
    fixer(AHeader.LocalHeaderOffset, APosition);
    TBytes extra;
    if (!valeurs.empty()) {
        AjouterLE16(extra, kZipExtraZip64);
        AjouterLE16(extra, static_cast<uint16_t>(valeurs.size()));
        AjouterOctets(extra, valeurs);
        AHeader.RequiredVersion = std::max<uint16_t>(AHeader.RequiredVersion, 45);
        // Only the low byte, the format version, is raised; the high byte names the host system,
        // which DecoderNom and EstLienSymbolique rely on. For example 0x0314 becomes 0x032D.
        AHeader.MadeByVersion =
            std::max<uint16_t>(AHeader.MadeByVersion & 0xFF, 45) | (AHeader.MadeByVersion & 0xFF00);
    }
    AjouterOctets(extra, RetirerExtra(AHeader.ExtraField, kZipExtraZip64));
    if (extra.size() > 0xFFFF) LeverErreurEcriture();
    AHeader.ExtraField = std::move(extra);
    AHeader.ExtraFieldLength = static_cast<uint16_t>(AHeader.ExtraField.size());
}

// Packs the date in the high word and the time in the low one. 15 March 2024, 14:30:20 gives 44 <<
// 9 | 3 << 5 | 15 = 0x586F and 14 << 11 | 30 << 5 | 10 = 0x73CA, so 0x586F73CA. Seconds are
// halved, so an odd second loses one. The year has 7 bits counted from 1980, hence the limits of
// 1980 and 2107.
uint32_t DateDos(double ADateTime) {
    plateforme::TElementsDateHeure e = plateforme::DecoderDateTime(ADateTime);
    if (e.Annee < 1980) e = {1980, 1, 1, 0, 0, 0, 0};
    if (e.Annee > 2107) e = {2107, 12, 31, 23, 59, 58, 0};
    const uint32_t date = (static_cast<uint32_t>(e.Annee - 1980) << 9) |
                          (static_cast<uint32_t>(e.Mois) << 5) | static_cast<uint32_t>(e.Jour);
    const uint32_t heure = (static_cast<uint32_t>(e.Heure) << 11) |
                           (static_cast<uint32_t>(e.Minute) << 5) |
                           static_cast<uint32_t>(e.Seconde / 2);
    return (date << 16) | heure;
}

double DateDepuisDos(uint32_t ADateDos) {
    const uint32_t date = ADateDos >> 16, heure = ADateDos & 0xFFFF;
    plateforme::TElementsDateHeure e;
    e.Annee = static_cast<int>(1980 + (date >> 9));
    e.Mois = static_cast<int>((date >> 5) & 0x0F);
    e.Jour = static_cast<int>(date & 0x1F);
    e.Heure = static_cast<int>(heure >> 11);
    e.Minute = static_cast<int>((heure >> 5) & 0x3F);
    e.Seconde = static_cast<int>((heure & 0x1F) * 2);
    // The bit fields can hold impossible dates, such as month 0 or 15, or second 62. What the
    // check refuses becomes 1 January 1980 at midnight instead of an error, so a bad date does not
    // prevent reading the entry.
    if (!plateforme::ElementsDateHeureValides(e))
        return plateforme::DateTimeDepuisElements(1980, 1, 1, 0, 0, 0, 0);
    return plateforme::DateTimeDepuisElements(e.Annee, e.Mois, e.Jour, e.Heure, e.Minute, e.Seconde,
                                              0);
}

} // namespace ZipEntete

TZipFile::TZipFile() = default;

TZipFile::~TZipFile() {
    try {
        Close();
    } catch (...) {
        // Closing from a destructor cannot report; Close() is the place to see errors.
    }
}

// The reference points into FFiles: adding an entry or closing the archive can leave it dangling.
const TZipHeader& TZipFile::FileInfo(int AIndex) const {
    if (AIndex < 0 || AIndex >= FileCount())
        throw EZipException(plateforme::RS_ZipIndiceHorsLimites);
    return FFiles[static_cast<size_t>(AIndex)];
}

String TZipFile::FileName(int AIndex) const {
    return DecoderNom(FileInfo(AIndex));
}
uint64_t TZipFile::CompressedSize64(int AIndex) const {
    return ZipEntete::TailleCompressee(FileInfo(AIndex));
}
uint64_t TZipFile::UncompressedSize64(int AIndex) const {
    return ZipEntete::TailleDecompressee(FileInfo(AIndex));
}
uint64_t TZipFile::LocalHeaderOffset64(int AIndex) const {
    return ZipEntete::PositionEnTete(FileInfo(AIndex));
}

// Either sign is enough: the directory bit 0x10 of the attributes, or a name that ends with a
// separator, for archives whose attributes do not say it.
bool TZipFile::EstRepertoire(const TZipHeader& AHeader) {
    return (AHeader.ExternalAttributes & 0x10) != 0 ||
           (!AHeader.FileName.empty() &&
            (AHeader.FileName.back() == '/' || AHeader.FileName.back() == '\\'));
}

// Tries the encodings from the surest to the most general: the UTF-8 flag, then the Unicode path
// record, then UTF-8 by host system, then code page 437. The last step gives a character for every
// byte, so decoding a name does not fail.
String TZipFile::DecoderNom(const TZipHeader& AHeader) const {
    const TBytes& n = AHeader.FileName;
    if (AHeader.Flag & kZipFlagUtf8)
        return plateforme::DeUtf8(
            std::string_view(reinterpret_cast<const char*>(n.data()), n.size()));
    // The Unicode path record stands for the name it was written for (its CRC).
    TBytes up;
    // The record is a version byte, which must be 1, the CRC of the raw name in 4 bytes, then the
    // UTF-8 path. The CRC no longer matches if a tool renamed the entry without updating the
    // record, and the stale path is then ignored.
    if (ZipEntete::TrouverExtra(AHeader.ExtraField, kZipExtraCheminUnicode, up) && up.size() >= 5 &&
        up[0] == 1 && LireLE32(up.data() + 1) == plateforme::Crc32(0, n.data(), n.size()))
        return plateforme::DeUtf8(
            std::string_view(reinterpret_cast<const char*>(up.data() + 5), up.size() - 5));
    // Unix-made archives carry the system's bytes, UTF-8 in practice; DOS-family hosts
    // (MS-DOS, OS/2, NTFS) use code page 437.
    const int hote = AHeader.MadeByVersion >> 8;
    if (hote != 0 && hote != 6 && hote != 11) {
        const std::string_view u(reinterpret_cast<const char*>(n.data()), n.size());
        String s = plateforme::DeUtf8(u);
        // Encoding the result again must give the same bytes. If it does not, the name was not
        // valid UTF-8 and is read as code page 437 below.
        if (plateforme::EnUtf8(s) == u) return s;
    }
    String s;
    s.reserve(n.size());
    for (uint8_t c : n)
        s.push_back(c < 0x80 ? static_cast<Char>(c) : kCp437[c - 0x80]);
    return s;
}

// May change the UTF-8 flag in AHeader, so it must run before the header is written. An ASCII name
// needs no flag, as both encodings agree on it.
TBytes TZipFile::EncoderNom(const String& ANom, TZipHeader& AHeader) const {
    const bool ascii = std::all_of(ANom.begin(), ANom.end(), [](Char c) { return c < 0x80; });
    if (ascii) return TBytes(ANom.begin(), ANom.end());
    if (UTF8Support) {
        AHeader.Flag |= kZipFlagUtf8;
        const std::string u = plateforme::EnUtf8(ANom);
        return TBytes(u.begin(), u.end());
    }
    AHeader.Flag &= static_cast<uint16_t>(~kZipFlagUtf8);
    TBytes b;
    for (Char c : ANom) {
        if (c < 0x80) {
            b.push_back(static_cast<uint8_t>(c));
            continue;
        }
        const auto* p = std::find(std::begin(kCp437), std::end(kCp437), c);
        // The table index gives the byte: é (0x00E9) is at index 2 and becomes 0x82. A character
        // that the code page lacks becomes '?', so two different names can end up the same.
        b.push_back(p == std::end(kCp437) ? '?' : static_cast<uint8_t>(0x80 + (p - kCp437)));
    }
    return b;
}

namespace {

// The names of a relative entry path, at least one; EZipException when it is absolute, has a
// drive or climbs with "..".
std::vector<String> PartiesSures(const String& ANomRelatif) {
    // Backslashes count as separators, so a path written the Windows way is split and checked like
    // any other.
    String r = ANomRelatif;
    std::replace(r.begin(), r.end(), u'\\', u'/');
    const bool absolu = !r.empty() && r[0] == u'/';
    const bool lecteur = r.size() >= 2 && r[1] == u':';
    // A null character is refused because it would cut the path short when it is passed to the
    // system as a C string, which would then name something other than what was checked here.
    if (absolu || lecteur || r.find(u'\0') != String::npos)
        ErreurAvecNom(plateforme::RS_ZipCheminHorsDossier, ANomRelatif);
    std::vector<String> parties;
    size_t debut = 0;
    while (debut <= r.size()) {
        size_t fin = r.find(u'/', debut);
        if (fin == String::npos) fin = r.size();
        String partie = r.substr(debut, fin - debut);
        debut = fin + 1;
        // Empty names and "." are dropped: "a//./b/" gives a and b. A ".." is refused wherever it
        // stands, even in "a/../b", which would not leave the folder.
        if (partie.empty() || partie == u".") continue;
        if (partie == u"..") ErreurAvecNom(plateforme::RS_ZipCheminHorsDossier, ANomRelatif);
        parties.push_back(std::move(partie));
    }
    // A name such as "." or an empty one leaves nothing to create. Raising here lets ExtractAs
    // take the last part without testing for an empty list.
    if (parties.empty()) ErreurAvecNom(plateforme::RS_ZipCheminHorsDossier, ANomRelatif);
    return parties;
}

// An entry written by a Unix tool as a symbolic link (its mode in the high word of the
// external attributes).
bool EstLienSymbolique(const TZipHeader& AHeader) {
    const unsigned systeme = AHeader.MadeByVersion >> 8;
    const uint32_t mode = AHeader.ExternalAttributes >> 16;
    return (systeme == 3 || systeme == 19) && (mode & S_IFMT) == S_IFLNK;
}

// The open folder of an extraction, closed in every case.
struct TDossierOuvert {
    int Descripteur;
    ~TDossierOuvert() { ::close(Descripteur); }
};

} // namespace

// Works on the text alone, without looking at the disk: links in the folder are dealt with by
// ExtractAs when it opens it.
String TZipFile::CheminSur(const String& ADossier, const String& ANomRelatif) {
    String resultat = ADossier;
    for (const String& partie : PartiesSures(ANomRelatif)) {
        if (resultat.empty() || resultat.back() != u'/') resultat += u'/';
        resultat += partie;
    }
    return resultat;
}

void TZipFile::ClearFiles() {
    FFiles.clear();
}

// An index equal to FileCount() appends; an existing index replaces the header. Anything else,
// negative values included, raises std::out_of_range from at().
void TZipFile::SetFileHeader(int AIndex, const TZipHeader& AHeader, bool AChange) {
    (void)AChange;
    if (AIndex == FileCount())
        FFiles.push_back(AHeader);
    else
        FFiles.at(static_cast<size_t>(AIndex)) = AHeader;
}

bool TZipFile::ContainsFile(const String& AFileName) {
    (void)AFileName;
    return false;
}

// Compares decoded names exactly, case included, and gives the first match when two entries share
// a name. Each call decodes the names again up to the match, so avoid it inside a loop over a
// large archive.
int TZipFile::IndexOf(const String& AFileName) {
    for (int i = 0; i < FileCount(); ++i)
        if (FileName(i) == AFileName) return i;
    return -1;
}

void TZipFile::VerifierEcriture() const {
    if (FMode != zmWrite && FMode != zmReadWrite)
        throw EZipException(plateforme::RS_ZipOuvertEcriture);
}

// A short read is an error, so callers can use the whole buffer afterwards. A count of zero does
// nothing, which lets them pass the null pointer of an empty buffer.
void TZipFile::LireOctets(void* ABuffer, int64_t ACount) {
    if (ACount > 0 && FStream->Read(ABuffer, ACount) != ACount) LeverErreurLecture();
}

void TZipFile::EcrireOctets(const void* ABuffer, int64_t ACount) {
    if (ACount > 0 && FStream->Write(ABuffer, ACount) != ACount) LeverErreurEcriture();
}

void TZipFile::Open(const String& AFileName, TZipMode AMode) {
    // The previous archive is finished first, so that the same file can be opened again with its
    // directory in place.
    Close();
    uint16_t mode;
    switch (AMode) {
    case zmClosed:
        return;
    case zmRead:
        mode = fmOpenRead | fmShareDenyWrite;
        break;
    case zmReadWrite:
        mode = fmOpenReadWrite | fmShareDenyWrite;
        break;
    case zmWrite:
        mode = fmCreate;
        break;
    default:
        throw EZipException(plateforme::RS_ArgumentNonValide);
    }
    // The unique_ptr frees the stream if the inner Open raises. Ownership passes to the object
    // only after it succeeds, and FPossedeFlux is set last because the inner Open resets it to
    // false.
    auto flux = std::make_unique<TFileStream>(AFileName, mode);
    Open(flux.get(), AMode);
    flux.release();
    FPossedeFlux = true;
}

void TZipFile::Open(TStream* AStream, TZipMode AMode) {
    Close();
    // The comparison relies on zmWrite being the last valid mode of the enumeration. A stream
    // given here remains the caller's and must stay alive until Close.
    if (AMode > zmWrite || AStream == nullptr)
        throw EZipException(plateforme::RS_ArgumentNonValide);
    if (AMode == zmClosed) return;
    if (AMode == zmRead && AStream->Size() <= 0)
        throw EZipException(plateforme::RS_ErreurLectureFlux);
    FStream = AStream;
    FPossedeFlux = false;
    FMode = AMode;
    FStartFileData = 0;
    FEndFileData = 0;
    try {
        // Writing starts from an emptied stream. In read-write mode an empty stream is taken as a
        // new archive, while any content must be a readable one.
        if (AMode == zmWrite)
            FStream->SetSize(0);
        else if (AMode == zmRead || FStream->Size() > 0)
            LireRepertoire();
    } catch (...) {
        // The stream is dropped without going through Close, which in read-write mode would write
        // a directory over a stream that could not be read as an archive.
        ClearFiles();
        FStream = nullptr;
        FMode = zmClosed;
        throw;
    }
}

// Writes the directory when the archive was open for writing, then resets the object in every
// case. An error is held until the stream is released and the state cleared, then raised again, so
// after a failed Close the object is closed and can be opened again. Calling it twice is harmless.
void TZipFile::Close() {
    if (FStream == nullptr) {
        FMode = zmClosed;
        return;
    }
    std::exception_ptr erreur;
    try {
        if (FMode == zmWrite || FMode == zmReadWrite) BeforeClose();
        // The mode is tested again because BeforeClose has run in between.
        if (FMode == zmWrite || FMode == zmReadWrite) EcrireRepertoire();
    } catch (...) {
        erreur = std::current_exception();
    }
    if (FPossedeFlux) delete FStream;
    FStream = nullptr;
    FPossedeFlux = false;
    FMode = zmClosed;
    Comment.clear();
    ClearFiles();
    if (erreur) std::rethrow_exception(erreur);
}

void TZipFile::LireRepertoire() {
    const int64_t taille = FStream->Size();
    if (taille < 22) LeverErreurLecture();
    // The end record has 22 fixed bytes and a comment of at most 65535, so it must start within
    // this last stretch of the stream.
    const int64_t longueurFin = std::min<int64_t>(taille, 22 + 65535);
    TBytes fin(static_cast<size_t>(longueurFin));
    FStream->SetPosition(taille - longueurFin);
    LireOctets(fin.data(), longueurFin);
    int64_t p = longueurFin - 22;
    // Searches backwards, so the last matching record wins. The comment length must also fit in
    // what follows, which discards most chance matches of the signature inside a comment.
    for (; p >= 0; --p)
        if (LireLE32(fin.data() + p) == kSignatureFin &&
            p + 22 + LireLE16(fin.data() + p + 20) <= longueurFin)
            break;
    if (p < 0) LeverErreurLecture();
    const uint8_t* e = fin.data() + p;
    uint64_t nombre = LireLE16(e + 10);
    uint64_t tailleRep = LireLE32(e + 12);
    uint64_t positionRep = LireLE32(e + 16);
    Comment.assign(e + 22, e + 22 + LireLE16(e + 20));
    // Turns the position in the buffer into one in the stream. From here on it marks the end of
    // the central directory, and it moves back if a Zip64 record is found.
    int64_t finEnregistrements = taille - longueurFin + p;

    // Zip64 end record, found through its locator just before the end record.
    if (finEnregistrements >= 20 + 56) {
        uint8_t loc[20];
        FStream->SetPosition(finEnregistrements - 20);
        LireOctets(loc, 20);
        if (LireLE32(loc) == kSignatureLocalisateur64) {
            uint8_t r[56];
            // The record is first looked for right before the locator, not at the offset the
            // locator gives, because that offset is wrong when bytes were put before the archive.
            int64_t positionR = finEnregistrements - 20 - 56;
            FStream->SetPosition(positionR);
            LireOctets(r, 56);
            if (LireLE32(r) != kSignatureFin64) {
                // A record with extensible data: where the locator says (no prefix then).
                const uint64_t indiquee = LireLE64(loc + 8);
                if (indiquee > static_cast<uint64_t>(finEnregistrements - 20 - 56))
                    LeverErreurLecture();
                positionR = static_cast<int64_t>(indiquee);
                FStream->SetPosition(positionR);
                LireOctets(r, 56);
                if (LireLE32(r) != kSignatureFin64) LeverErreurLecture();
            }
            nombre = LireLE64(r + 32);
            tailleRep = LireLE64(r + 40);
            positionRep = LireLE64(r + 48);
            finEnregistrements = positionR;
        }
    }
    // Bytes before the archive (a prefixed program) move every offset.
    if (tailleRep > static_cast<uint64_t>(finEnregistrements) ||
        positionRep > static_cast<uint64_t>(finEnregistrements) - tailleRep)
        LeverErreurLecture();
    // The directory ends where the end records begin, so its real start is known, and the gap to
    // the stated offset is the prefix. With the end records at 10 000, a directory of 500 bytes
    // and a stated offset of 8 500, the archive starts at 1 000. The check above subtracts rather
    // than adds, so two huge values cannot wrap round and pass.
    FStartFileData = finEnregistrements - static_cast<int64_t>(tailleRep + positionRep);
    FEndFileData = static_cast<int64_t>(positionRep);
    // A central header takes 46 bytes at least: the count cannot ask for more than that.
    if (nombre > tailleRep / ZipEntete::kTailleEnteteCentrale) LeverErreurLecture();

    TBytes rep(static_cast<size_t>(tailleRep));
    FStream->SetPosition(FStartFileData + FEndFileData);
    LireOctets(rep.data(), static_cast<int64_t>(tailleRep));
    FFiles.reserve(static_cast<size_t>(nombre));
    size_t q = 0;
    for (uint64_t i = 0; i < nombre; ++i) {
        // Checked for each header because the variable parts move q by amounts taken from the
        // archive.
        if (q + ZipEntete::kTailleEnteteCentrale > rep.size() ||
            LireLE32(rep.data() + q) != kZipSignatureCentrale)
            LeverErreurLecture();
        const uint8_t* c = rep.data() + q;
        TZipHeader h;
        ZipEntete::LireChampsCentraux(c + 4, h);
        h.LocalHeaderOffset = LireLE32(c + 4 + ZipEntete::kTailleChampsCentraux);
        // Three 16-bit lengths summed as size_t cannot overflow, and the sum is checked against
        // the directory before any of the three parts is copied.
        const size_t variable = size_t{h.FileNameLength} + h.ExtraFieldLength + h.FileCommentLength;
        if (q + ZipEntete::kTailleEnteteCentrale + variable > rep.size()) LeverErreurLecture();
        const uint8_t* v = c + ZipEntete::kTailleEnteteCentrale;
        h.FileName.assign(v, v + h.FileNameLength);
        v += h.FileNameLength;
        h.ExtraField.assign(v, v + h.ExtraFieldLength);
        v += h.ExtraFieldLength;
        h.FileComment.assign(v, v + h.FileCommentLength);
        q += ZipEntete::kTailleEnteteCentrale + variable;
        SetFileHeader(FileCount(), h, false);
    }
}

void TZipFile::EcrireRepertoire() {
    // Starts right after the last entry, where the old directory was when an existing archive was
    // opened. It must run after all the data is written.
    FStream->SetPosition(FStartFileData + FEndFileData);
    TBytes b;
    for (const TZipHeader& h : FFiles) {
        b.clear();
        AjouterLE32(b, kZipSignatureCentrale);
        ZipEntete::AjouterChampsCentraux(b, h);
        AjouterLE32(b, h.LocalHeaderOffset);
        ZipEntete::AjouterChampsVariables(b, h);
        EcrireOctets(b.data(), static_cast<int64_t>(b.size()));
    }
    const uint64_t nombre = FFiles.size();
    const uint64_t positionRep = static_cast<uint64_t>(FEndFileData);
    // Measured from what was written, relative to the archive's start, as the offsets stored in
    // the headers are.
    const uint64_t tailleRep =
        static_cast<uint64_t>(FStream->Position() - FStartFileData) - positionRep;
    // The limits stop one short of 65535 and 0xFFFFFFFF because those values are the markers that
    // send a reader to the Zip64 record.
    const bool zip64 =
        ForcerZip64 || nombre > 65534 || positionRep > 0xFFFFFFFE || tailleRep > 0xFFFFFFFE;
    b.clear();
    if (zip64) {
        const uint64_t positionR = positionRep + tailleRep;
        AjouterLE32(b, kSignatureFin64);
        // The length leaves out the signature and this field itself: 56 - 12 = 44.
        AjouterLE64(b, 44);
        AjouterLE16(b, 45);
        AjouterLE16(b, 45);
        AjouterLE32(b, 0);
        AjouterLE32(b, 0);
        AjouterLE64(b, nombre);
        AjouterLE64(b, nombre);
        AjouterLE64(b, tailleRep);
        AjouterLE64(b, positionRep);
        AjouterLE32(b, kSignatureLocalisateur64);
        AjouterLE32(b, 0);
        // Counted from the start of the archive, like the other offsets: the Zip64 record comes
        // right after the directory.
        AjouterLE64(b, positionR);
        AjouterLE32(b, 1);
    }
    const size_t longueurCommentaire = std::min<size_t>(Comment.size(), 0xFFFF);
    AjouterLE32(b, kSignatureFin);
    AjouterLE16(b, 0);
    AjouterLE16(b, 0);
    const uint16_t nombre16 = zip64 ? 0xFFFF : static_cast<uint16_t>(nombre);
    AjouterLE16(b, nombre16);
    AjouterLE16(b, nombre16);
    AjouterLE32(b, zip64 ? kMarque32 : static_cast<uint32_t>(tailleRep));
    AjouterLE32(b, zip64 ? kMarque32 : static_cast<uint32_t>(positionRep));
    AjouterLE16(b, static_cast<uint16_t>(longueurCommentaire));
    b.insert(b.end(), Comment.begin(),
             Comment.begin() + static_cast<ptrdiff_t>(longueurCommentaire));
    EcrireOctets(b.data(), static_cast<int64_t>(b.size()));
    // Cuts off what remains of a longer former ending, for example after the archive comment was
    // shortened. Left there, it would follow the end record, and a reader searching from the end
    // could find the old one.
    FStream->SetSize(FStream->Position());
}

void TZipFile::Add(const String& AFileName, const String& AArchiveFileName,
                   TZipCompression ACompression) {
    VerifierEcriture();
    String nom = AArchiveFileName;
    // Without an archive name the entry takes the last part of the path: "/tmp/a/b.txt" gives
    // "b.txt".
    if (nom.empty()) {
        const size_t p = AFileName.find_last_of(u"/\\");
        nom = p == String::npos ? AFileName : AFileName.substr(p + 1);
    }
    // A name reported as present is left out without an error, before the source is even opened.
    if (ContainsFile(nom)) return;
    struct stat etat {};
    const std::string chemin = plateforme::EnUtf8(AFileName);
    TFileStream flux(AFileName, fmOpenRead | fmShareDenyWrite);
    uint32_t attributs = 0x20;
    // The read-only attribute follows the owner's write permission. If stat fails, the file is
    // added as writable.
    if (::stat(chemin.c_str(), &etat) == 0 && (etat.st_mode & S_IWUSR) == 0) attributs |= 0x01;
    TDateTime date;
    if (!plateforme::DateDerniereEcriture(AFileName, date)) date = plateforme::MaintenantLocal();
    AjouterDepuisFlux(&flux, flux.Size(), nom, ACompression, ZipEntete::DateDos(date), attributs);
}

void TZipFile::Add(TStream* AData, const String& AArchiveFileName, TZipCompression ACompression) {
    VerifierEcriture();
    // The whole stream is added wherever it stood, and it is left at its end.
    AData->SetPosition(0);
    AjouterDepuisFlux(AData, AData->Size(), AArchiveFileName, ACompression,
                      ZipEntete::DateDos(plateforme::MaintenantLocal()), 0);
}

void TZipFile::Add(const TBytes& AData, const String& AArchiveFileName,
                   TZipCompression ACompression) {
    TBytesStream flux(AData);
    Add(&flux, AArchiveFileName, ACompression);
}

// Writes a local header with blank sizes, then the data, then goes back to fill in the CRC and
// sizes, so the stream must allow seeking. ATaille only serves to choose Zip64 and the buffer
// sizes: the data is read to its end and the counts actually seen are recorded. If an error is
// raised on the way, FEndFileData has not moved, so the next entry or the directory is written
// over the partial data.
void TZipFile::AjouterDepuisFlux(TStream* AData, int64_t ATaille, const String& ANom,
                                 TZipCompression ACompression, uint32_t ADate,
                                 uint32_t AAttributs) {
    VerifierEcriture();
    if (ANom.empty()) throw EZipException(plateforme::RS_ZipNomVide);
    if (ACompression != zcStored && ACompression != zcDeflate)
        ErreurAvecNom(plateforme::RS_ZipMethodeNonSupportee, ANom);
    TZipHeader h;
    h.CompressionMethod = ACompression;
    h.ModifiedDateTime = ADate;
    h.ExternalAttributes = AAttributs;
    h.FileName = EncoderNom(ANom, h);
    if (h.FileName.size() > 0xFFFF) LeverErreurEcriture();
    h.FileNameLength = static_cast<uint16_t>(h.FileName.size());
    const uint64_t position = static_cast<uint64_t>(FEndFileData);
    const uint64_t taille = static_cast<uint64_t>(std::max<int64_t>(ATaille, 0));
    // Deflate may grow incompressible data a little: the local record is reserved early.
    const bool zip64Local = ForcerZip64 || taille + taille / 16 + 65536 >= kMarque32;

    // CRC and sizes are not known yet: the header is completed once the data is written.
    TZipHeader enteteLocale = h;
    enteteLocale.RequiredVersion = zip64Local ? 45 : 20;
    if (zip64Local) enteteLocale.CompressedSize = enteteLocale.UncompressedSize = kMarque32;
    TBytes local;
    ZipEntete::AjouterEnteteLocale(local, enteteLocale,
                                   zip64Local ? ZipEntete::ExtraZip64Local(0, 0) : TBytes());
    const int64_t debut = FStartFileData + FEndFileData;
    FStream->SetPosition(debut);
    EcrireOctets(local.data(), static_cast<int64_t>(local.size()));

    // Negative window bits give raw deflate data, without the zlib header and trailer, as the zip
    // format stores it.
    z_stream z{};
    if (ACompression == zcDeflate && deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS,
                                                  8, Z_DEFAULT_STRATEGY) != Z_OK)
        LeverErreurEcriture();
    // Frees zlib's state on every exit, exceptions included. For a stored entry the pointer is
    // null and deflateEnd is not called.
    std::unique_ptr<z_stream, int (*)(z_stream*)> garde(ACompression == zcDeflate ? &z : nullptr,
                                                        deflateEnd);
    // Small entries get small buffers: one chunk at most, sized by the data.
    const uint64_t morceau = std::min<uint64_t>(taille + 1, kTailleMorceau);
    std::vector<uint8_t> entree(static_cast<size_t>(morceau));
    std::vector<uint8_t> sortie(static_cast<size_t>(std::min<uint64_t>(
        ACompression == zcDeflate ? deflateBound(&z, static_cast<uLong>(morceau)) + 64 : 1,
        kTailleMorceau)));
    uint32_t crc = 0;
    uint64_t lu = 0, ecrit = 0;
    for (;;) {
        const int64_t n = AData->Read(entree.data(), static_cast<int64_t>(entree.size()));
        // The end is only known from a read that gives nothing. Deflate still needs one more pass
        // then, with no input and Z_FINISH, to write out what it holds back.
        const bool dernier = n <= 0;
        if (n > 0) {
            crc = plateforme::Crc32(crc, entree.data(), static_cast<size_t>(n));
            lu += static_cast<uint64_t>(n);
        }
        if (ACompression == zcStored) {
            if (dernier) break;
            EcrireOctets(entree.data(), n);
            ecrit += static_cast<uint64_t>(n);
            continue;
        }
        z.next_in = entree.data();
        z.avail_in = static_cast<uInt>(std::max<int64_t>(n, 0));
        int r;
        do {
            z.next_out = sortie.data();
            z.avail_out = static_cast<uInt>(sortie.size());
            r = deflate(&z, dernier ? Z_FINISH : Z_NO_FLUSH);
            if (r == Z_STREAM_ERROR) LeverErreurEcriture();
            const int64_t produit = static_cast<int64_t>(sortie.size() - z.avail_out);
            EcrireOctets(sortie.data(), produit);
            ecrit += static_cast<uint64_t>(produit);
        } while (z.avail_out == 0 || (dernier && r != Z_STREAM_END));
        if (dernier) break;
    }
    const int64_t finDonnees = FStream->Position();
    // Without a reserved Zip64 record the local header cannot hold such sizes. This happens when
    // the stream gave far more than ATaille announced.
    if (!zip64Local && (ecrit >= kMarque32 || lu >= kMarque32)) LeverErreurEcriture();

    // The local header learns the CRC and sizes now that the data is written.
    TBytes correctif;
    AjouterLE32(correctif, crc);
    AjouterLE32(correctif, zip64Local ? kMarque32 : static_cast<uint32_t>(ecrit));
    AjouterLE32(correctif, zip64Local ? kMarque32 : static_cast<uint32_t>(lu));
    FStream->SetPosition(debut + static_cast<int64_t>(ZipEntete::kPositionCrcLocale));
    EcrireOctets(correctif.data(), static_cast<int64_t>(correctif.size()));
    if (zip64Local) {
        correctif.clear();
        AjouterLE64(correctif, lu);
        AjouterLE64(correctif, ecrit);
        // Skips the fixed header, the name and the record's 4 bytes of type and length, to land on
        // the two zeros written by ExtraZip64Local.
        FStream->SetPosition(debut + static_cast<int64_t>(ZipEntete::kTailleEnteteLocale) +
                             h.FileNameLength + 4);
        EcrireOctets(correctif.data(), static_cast<int64_t>(correctif.size()));
    }
    FStream->SetPosition(finDonnees);
    // The entry counts from here on: until this line its bytes were free to be overwritten.
    FEndFileData = finDonnees - FStartFileData;

    h.CRC32 = crc;
    ZipEntete::FixerValeurs64(h, ecrit, lu, position, ForcerZip64);
    SetFileHeader(FileCount(), h, true);
}

// Returns the position in the stream of an entry's first data byte. The lengths come from the
// local header, because its extra field may differ in size from the central one. Moves the stream,
// so the caller sets its position again.
int64_t TZipFile::DebutDonnees(const TZipHeader& AHeader) {
    const uint64_t position = ZipEntete::PositionEnTete(AHeader);
    const int64_t taille = FStream->Size();
    constexpr int64_t kTaille = ZipEntete::kTailleEnteteLocale;
    // The first test bounds the offset by the stream's size, so the cast and the sum in the second
    // cannot overflow.
    if (position > static_cast<uint64_t>(taille) ||
        FStartFileData + static_cast<int64_t>(position) + kTaille > taille)
        LeverErreurLecture();
    uint8_t l[kTaille];
    FStream->SetPosition(FStartFileData + static_cast<int64_t>(position));
    LireOctets(l, kTaille);
    if (LireLE32(l) != kZipSignatureLocale) LeverErreurLecture();
    // The lengths of the name and of the extra field end the fixed part.
    const int64_t debut = FStartFileData + static_cast<int64_t>(position) + kTaille +
                          LireLE16(l + kTaille - 4) + LireLE16(l + kTaille - 2);
    // Callers measure the data from here: never past the stream's end.
    if (debut > taille) LeverErreurLecture();
    return debut;
}

// Decompresses the entry into AOutput piece by piece, at its current position. The CRC can only be
// checked at the end, so AOutput may already hold data when an exception comes, and the caller
// must then discard it. It works in the writing modes too, as each Add sets its own position.
void TZipFile::Read(int AIndex, TStream* AOutput) {
    if (FMode == zmClosed || FStream == nullptr)
        throw EZipException(plateforme::RS_ZipOuvertLecture);
    const TZipHeader h = FileInfo(AIndex);
    const String nom = DecoderNom(h);
    if (h.Flag & 0x0001) ErreurAvecNom(plateforme::RS_ZipEntreeChiffree, nom);
    if (h.CompressionMethod != zcStored && h.CompressionMethod != zcDeflate)
        ErreurAvecNom(plateforme::RS_ZipMethodeNonSupportee, nom);
    const TValeurs64 v = Valeurs64(h);
    const int64_t debut = DebutDonnees(h);
    // DebutDonnees ensures that debut is within the stream, so the difference is not negative and
    // the conversion keeps its value.
    if (v.Compressee > static_cast<uint64_t>(FStream->Size() - debut)) LeverErreurLecture();
    FStream->SetPosition(debut);

    z_stream z{};
    const bool deflate = h.CompressionMethod == zcDeflate;
    if (deflate && inflateInit2(&z, -MAX_WBITS) != Z_OK) LeverErreurLecture();
    std::unique_ptr<z_stream, int (*)(z_stream*)> garde(deflate ? &z : nullptr, inflateEnd);
    // Buffers sized by what the archive really holds, never by a size it claims.
    const size_t morceau = static_cast<size_t>(
        std::min<uint64_t>(std::max<uint64_t>(v.Compressee, 1), kTailleMorceau));
    std::vector<uint8_t> entree(morceau);
    std::vector<uint8_t> sortie(
        deflate ? static_cast<size_t>(std::min<uint64_t>(v.Decompressee + 1, kTailleMorceau)) : 0);
    uint64_t restant = v.Compressee, produit = 0;
    uint32_t crc = 0;
    bool finFlux = !deflate;
    auto livrer = [&](const uint8_t* p, size_t n) {
        if (n == 0) return;
        // Checked before writing, so AOutput never receives more than the size the header
        // declares, even if the compressed data expands further.
        if (produit + n > v.Decompressee) ErreurAvecNom(plateforme::RS_ZipSommeControle, nom);
        crc = plateforme::Crc32(crc, p, n);
        produit += n;
        if (AOutput->Write(p, static_cast<int64_t>(n)) != static_cast<int64_t>(n))
            LeverErreurEcriture();
        if (OnProgress) OnProgress(this, h, produit);
    };
    // Stops at the end of the deflate stream even if compressed bytes remain: they are ignored.
    while (restant > 0 && !(deflate && finFlux)) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(restant, entree.size()));
        LireOctets(entree.data(), static_cast<int64_t>(n));
        restant -= n;
        if (!deflate) {
            livrer(entree.data(), n);
            continue;
        }
        z.next_in = entree.data();
        z.avail_in = static_cast<uInt>(n);
        do {
            z.next_out = sortie.data();
            z.avail_out = static_cast<uInt>(sortie.size());
            const int r = inflate(&z, Z_NO_FLUSH);
            if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR) LeverErreurLecture();
            livrer(sortie.data(), sortie.size() - z.avail_out);
            if (r == Z_STREAM_END) {
                finFlux = true;
                break;
            }
            // The input is used up and nothing more can come out, so the next piece must be read.
            // With input left, or a full output buffer, the loop goes round again with an emptied
            // buffer.
            if (r == Z_BUF_ERROR && z.avail_in == 0) break;
        } while (z.avail_in > 0 || z.avail_out == 0);
    }
    // The compressed bytes ran out before the end of the deflate stream. An entry with no
    // compressed bytes at all passes here, and the next test accepts it only if its size and CRC
    // are both 0.
    if (deflate && !finFlux && v.Compressee > 0) LeverErreurLecture();
    if (produit != v.Decompressee || crc != h.CRC32)
        ErreurAvecNom(plateforme::RS_ZipSommeControle, nom);
}

TBytes TZipFile::Read(int AIndex) {
    TBytesStream flux;
    Read(AIndex, &flux);
    return flux.Bytes();
}

// Writes one entry under APath by the relative name given, which need not be the entry's own, and
// returns the resulting path. The name and the entry's type are checked before anything is created
// on disk.
String TZipFile::ExtractAs(int AIndex, const String& APath, const String& ANomRelatif) {
    const String chemin = CheminSur(APath, ANomRelatif);
    const TZipHeader& h = FileInfo(AIndex);
    // Its target could lead anywhere, and later entries through it.
    if (EstLienSymbolique(h)) ErreurAvecNom(plateforme::RS_ZipCheminHorsDossier, ANomRelatif);
    std::vector<String> parties = PartiesSures(ANomRelatif);
    const bool repertoire = EstRepertoire(h);
    const String nom = repertoire ? String() : parties.back();
    // For a file, the last part is kept apart and the rest is the chain of folders to open,
    // possibly none, which means APath itself. For a directory entry the whole chain is the
    // result, so there is nothing to write afterwards.
    if (!repertoire) parties.pop_back();
    // Walked down from the folder without following a link, so that a link planted in it
    // never takes a write out of it.
    bool lien = false;
    const int dossier =
        plateforme::OuvrirDossierSansLien(APath.empty() ? u"." : APath, parties, true, lien);
    if (lien) ErreurAvecNom(plateforme::RS_ZipCheminHorsDossier, ANomRelatif);
    // A folder that cannot be made is reported by the creation of the file inside it.
    if (dossier < 0 && repertoire) return chemin;
    if (dossier < 0)
        throw EFCreateError(
            Format(plateforme::RS_ErreurCreationFichier,
                   {chemin, plateforme::SysErrorMessage(plateforme::GetLastError())}));
    const TDossierOuvert garde{dossier};
    if (repertoire) return chemin;
    std::unique_ptr<TFileStream> flux =
        TFileStream::OuvrirDansDossier(dossier, nom, chemin, fmCreate);
    if (!flux) ErreurAvecNom(plateforme::RS_ZipCheminHorsDossier, ANomRelatif);
    try {
        Read(AIndex, flux.get());
    } catch (...) {
        // A half-written file would pass for the entry.
        ::unlinkat(dossier, plateforme::EnUtf8(nom).c_str(), 0);
        throw;
    }
    return chemin;
}

String TZipFile::Extract(int AIndex, const String& APath, bool ACreerSousDossiers) {
    // Without subfolders only the last name is kept: "a/b.txt" gives "b.txt", and the trailing
    // separators are taken off first so that "a/b/" gives "b" and not an empty name. Two entries
    // with the same last name then go to the same path. The result is checked by ExtractAs like
    // any other name.
    String nom = FileName(AIndex);
    if (!ACreerSousDossiers) {
        String n = nom;
        while (!n.empty() && (n.back() == u'/' || n.back() == u'\\'))
            n.pop_back();
        const size_t p = n.find_last_of(u"/\\");
        if (p != String::npos) nom = n.substr(p + 1);
        // A bare name keeps no trace of a path, but ".." alone still climbs.
    }
    return ExtractAs(AIndex, APath, nom);
}
