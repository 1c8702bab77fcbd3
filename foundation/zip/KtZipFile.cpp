/*
 * Extends the zip archive class with a hashed index of entry names, a record of whether anything
 * changed, and the transfer of entries without decompressing them. Headers enter through
 * SetFileHeader, which stores them and links them into bucket chains that IndexOf follows.
 * RecupererFluxCompresse packs an entry's header and compressed data into one stream, and
 * AjouterFluxCompresse reads that same layout to append the entry to another archive. Changes set
 * a flag that BeforeClose consults to decide whether an archive opened for reading and writing has
 * to be rewritten.
 */
#include "foundation/zip/KtZipFile.h"

#include "platform/rtl/Condensats.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/rtl/OrdreOctets.h"

#include <algorithm>
#include <memory>

KT_DEFINIR_CLASSE(TKtZipFile, TZipFile)

using plateforme::AjouterLE32;
using plateforme::LireLE16;
using plateforme::LireLE32;
using ZipEntete::LeverErreurEcriture;
using ZipEntete::LeverErreurLecture;

namespace {

constexpr int64_t kTailleMorceau = 1048576;
// Compressed-entry format: signature and the central fields.
constexpr size_t kTailleEnteteFlux = 4 + ZipEntete::kTailleChampsCentraux;

String AvecBarresObliques(String ANom) {
    std::replace(ANom.begin(), ANom.end(), u'\\', u'/');
    return ANom;
}

// Copies from the current position of each stream, through a buffer of at most 1 MiB: 2500000
// bytes go as 1048576, 1048576 and 402848. A short read or write raises, and what was already
// copied stays in the destination.
void CopierMorceaux(TStream* ASource, TStream* ADestination, uint64_t ATaille) {
    std::vector<uint8_t> tampon(
        static_cast<size_t>(std::min<uint64_t>(std::max<uint64_t>(ATaille, 1), kTailleMorceau)));
    while (ATaille > 0) {
        const int64_t n = static_cast<int64_t>(std::min<uint64_t>(ATaille, tampon.size()));
        if (ASource->Read(tampon.data(), n) != n) LeverErreurLecture();
        if (ADestination->Write(tampon.data(), n) != n) LeverErreurEcriture();
        ATaille -= static_cast<uint64_t>(n);
    }
}

} // namespace

TKtZipFile::TKtZipFile() {
    // -1 marks an empty bucket, because 0 is the index of a real entry.
    FHashTable.fill(-1);
}

TKtZipFile::~TKtZipFile() {
    // The base destructor would close without this class's before-close hook.
    try {
        Close();
    } catch (...) {
        // Destructor: nothing may leave it.
    }
}

// Names that IndexOf treats as equal must land in the same bucket, hence the folding of separators
// and case before hashing.
int TKtZipFile::Seau(const String& ANom) {
    uint32_t h = 0;
    for (Char c : ANom) {
        if (c == u'\\') c = u'/';
        // The platform's own case table, so the bucket never depends on the machine locale.
        h = (h << 4) + plateforme::MajusculeCaractere(c);
        // Folds the top four bits into the low ones and clears them, so the next shift by 4 loses
        // nothing: 0x12345678 becomes 0x02345679.
        const uint32_t haut = h & 0xF0000000u;
        if (haut) h ^= haut >> 28;
        h &= 0x0FFFFFFFu;
    }
    return static_cast<int>(h % kNombreSeaux);
}

void TKtZipFile::ClearFiles() {
    TZipFile::ClearFiles();
    // The buckets hold indexes into the list just emptied, so they must be reset with it.
    FHashTable.fill(-1);
    FIsDirty = false;
}

// Puts the entry at the head of its chain: if the bucket held 2, adding 5 links 5 to 2 and the
// bucket holds 5. Of two entries with the same name, the later one is therefore found first. The
// header must already be in FFiles.
void TKtZipFile::Indexer(int AIndex) {
    TZipHeader& h = FFiles[static_cast<size_t>(AIndex)];
    const int seau = Seau(DecoderNom(h));
    h.NextItemIndex = FHashTable[static_cast<size_t>(seau)];
    FHashTable[static_cast<size_t>(seau)] = AIndex;
}

void TKtZipFile::SetFileHeader(int AIndex, const TZipHeader& AHeader, bool AChange) {
    // Must be worked out before the base call, which can lengthen the list.
    const bool remplacement = AIndex < FileCount();
    TZipFile::SetFileHeader(AIndex, AHeader, AChange);
    if (remplacement) {
        // Relinking one index in place could loop a chain: the index is rebuilt.
        FHashTable.fill(-1);
        for (int i = 0; i < FileCount(); ++i)
            Indexer(i);
    } else {
        Indexer(AIndex);
    }
    // Once set, the flag survives later calls made without a change.
    FIsDirty = FIsDirty || AChange;
}

// Returns -1 when no entry has the name. Different names can share a bucket, so each link is
// compared in full, ignoring ASCII case and the kind of slash.
int TKtZipFile::IndexOf(const String& AFileName) {
    const String cherche = AvecBarresObliques(AFileName);
    int i = FHashTable[static_cast<size_t>(Seau(cherche))];
    // A chain never holds more links than entries, even from a damaged header.
    for (int pas = 0; i >= 0 && i < FileCount() && pas <= FileCount(); ++pas) {
        const TZipHeader& h = FFiles[static_cast<size_t>(i)];
        if (plateforme::EgalSansCasseAscii(AvecBarresObliques(DecoderNom(h)), cherche)) return i;
        i = h.NextItemIndex;
    }
    return -1;
}

bool TKtZipFile::ContainsFile(const String& AFileName) {
    return IndexOf(AFileName) >= 0;
}

// Any method that alters the archive must set FIsDirty; otherwise, in zmReadWrite, its change is
// dropped at closing.
void TKtZipFile::BeforeClose() {
    // Untouched: nothing is written, so the archive keeps its bytes.
    if (!FIsDirty && Mode() == zmReadWrite) SetMode(zmRead);
}

void TKtZipFile::ChangerDateDerniereModification(int AIndex, uint32_t ADerniereModification) {
    VerifierEcriture();
    FileInfo(AIndex);
    // Written straight into the list: the name does not change, so the chains stay valid, but the
    // flag has to be set by hand.
    FFiles[static_cast<size_t>(AIndex)].ModifiedDateTime = ADerniereModification;
    FIsDirty = true;
}

void TKtZipFile::ChangerExternalAttributes(int AIndex, uint32_t AValeur) {
    VerifierEcriture();
    FileInfo(AIndex);
    FFiles[static_cast<size_t>(AIndex)].ExternalAttributes = AValeur;
    FIsDirty = true;
}

// The stream holds a signature, the central header fields, the name, extra field and comment, then
// the compressed data. It is handed over at position 0 and belongs to the caller; until then the
// unique_ptr frees it if a step raises.
TStream* TKtZipFile::RecupererFluxCompresse(int AIndex) {
    if (Mode() == zmClosed) throw EZipException(plateforme::RS_ZipOuvertLecture);
    const TZipHeader h = FileInfo(AIndex);
    auto flux = std::make_unique<TMemoryStream>();
    TBytes b;
    AjouterLE32(b, kZipSignatureLocale);
    ZipEntete::AjouterChampsCentraux(b, h);
    ZipEntete::AjouterChampsVariables(b, h);
    if (flux->Write(b.data(), static_cast<int64_t>(b.size())) != static_cast<int64_t>(b.size()))
        LeverErreurEcriture();
    const int64_t debut = DebutDonnees(h);
    const uint64_t taille = ZipEntete::TailleCompressee(h);
    // The recorded size is compared with what the archive holds before memory is reserved for it.
    if (taille > static_cast<uint64_t>(FStream->Size() - debut)) LeverErreurLecture();
    flux->AjusterCapacite(static_cast<int64_t>(b.size() + taille));
    FStream->SetPosition(debut);
    CopierMorceaux(FStream, flux.get(), taille);
    flux->SetPosition(0);
    return flux.release();
}

// Walks records made of a 2-byte type, a 2-byte size and that many bytes: a size of 9 moves p by
// 13. A record running past the end gives false, as do one to three bytes left over; an empty
// field gives true.
bool TKtZipFile::TesterExtraFields(const TZipHeader& AHeader) {
    const TBytes& e = AHeader.ExtraField;
    size_t p = 0;
    while (p + 4 <= e.size()) {
        const uint16_t type = LireLE16(e.data() + p);
        const size_t taille = LireLE16(e.data() + p + 2);
        if (p + 4 + taille > e.size()) return false;
        if (type == kZipExtraCheminUnicode) {
            const uint8_t* d = e.data() + p + 4;
            // A Unicode path record starts with a version byte of 1 and a 4-byte checksum, so its
            // text begins at the sixth byte.
            if (taille < 5 || d[0] != 1) return false;
            const std::string texte(reinterpret_cast<const char*>(d + 5), taille - 5);
            // Bytes that are not valid UTF-8 do not survive decoding and encoding again, which
            // exposes them.
            if (plateforme::EnUtf8(plateforme::DeUtf8(texte)) != texte) return false;
            if (plateforme::Crc32(0, d + 5, taille - 5) != LireLE32(d + 1)) return false;
        }
        p += 4 + taille;
    }
    return p == e.size();
}

void TKtZipFile::AjouterFluxCompresse(const String& ANomFichier, TStream* AStream) {
    VerifierEcriture();
    AStream->SetPosition(0);
    uint8_t f[kTailleEnteteFlux];
    if (AStream->Read(f, sizeof f) != static_cast<int64_t>(sizeof f)) LeverErreurLecture();
    if (LireLE32(f) != kZipSignatureLocale) LeverErreurLecture();
    TZipHeader h;
    ZipEntete::LireChampsCentraux(f + 4, h);
    auto lire = [&](TBytes& AOctets, size_t ATaille) {
        AOctets.resize(ATaille);
        if (ATaille && AStream->Read(AOctets.data(), static_cast<int64_t>(ATaille)) !=
                           static_cast<int64_t>(ATaille))
            LeverErreurLecture();
    };
    // Name, extra field and comment follow one another without separators, so they must be read in
    // this order.
    lire(h.FileName, h.FileNameLength);
    lire(h.ExtraField, h.ExtraFieldLength);
    lire(h.FileComment, h.FileCommentLength);
    // The 64-bit values are read before the Zip64 record is rebuilt for this archive.
    const uint64_t compressee = ZipEntete::TailleCompressee(h);
    const uint64_t decompressee = ZipEntete::TailleDecompressee(h);

    if (!ANomFichier.empty()) {
        // The flag described the bytes of the old name, so it is cleared before the new name is
        // encoded.
        h.Flag &= static_cast<uint16_t>(~kZipFlagUtf8);
        h.FileName = EncoderNom(ANomFichier, h);
        // A Unicode path record would still name the old name.
        h.ExtraField = ZipEntete::RetirerExtra(h.ExtraField, kZipExtraCheminUnicode);
    } else if (!h.FileName.empty() && UTF8Support && !(h.Flag & kZipFlagUtf8)) {
        // Setting the UTF-8 flag over code-page bytes would change the name: re-encode.
        const String nom = DecoderNom(h);
        h.FileName = EncoderNom(nom, h);
        // Set last, because DecoderNom must still see the flag that goes with the old bytes.
        h.Flag |= kZipFlagUtf8;
    }
    if (h.FileName.empty()) throw EZipException(plateforme::RS_ZipNomVide);
    // The header stores this length on 16 bits, so 65535 bytes is the limit.
    if (h.FileName.size() > 0xFFFF) LeverErreurEcriture();
    h.FileNameLength = static_cast<uint16_t>(h.FileName.size());
    if (!h.ExtraField.empty() && !TesterExtraFields(h))
        h.ExtraField = ZipEntete::RetirerExtra(h.ExtraField, kZipExtraCheminUnicode);
    // The data is copied without its descriptor: the headers carry CRC and sizes.
    h.Flag &= static_cast<uint16_t>(~kZipFlagDescripteur);
    // Offsets are relative to FStartFileData: with a start of 100 and an end of 400, 400 is
    // recorded and the header is written at 500.
    const uint64_t position = static_cast<uint64_t>(FEndFileData);
    ZipEntete::FixerValeurs64(h, compressee, decompressee, position, ForcerZip64);

    // The local header carries both sizes in its Zip64 record when either needs it.
    TBytes extraLocal = ZipEntete::RetirerExtra(h.ExtraField, kZipExtraZip64);
    // A separate copy, so that forcing both sizes to 0xFFFFFFFF below leaves the central header as
    // it is.
    TZipHeader enteteLocale = h;
    if (h.CompressedSize == 0xFFFFFFFF || h.UncompressedSize == 0xFFFFFFFF) {
        const TBytes z = ZipEntete::ExtraZip64Local(decompressee, compressee);
        extraLocal.insert(extraLocal.begin(), z.begin(), z.end());
        enteteLocale.CompressedSize = enteteLocale.UncompressedSize = 0xFFFFFFFF;
    }
    // Checked after the Zip64 record is inserted, since that can push the field past its 16-bit
    // length.
    if (extraLocal.size() > 0xFFFF) LeverErreurEcriture();
    TBytes l;
    ZipEntete::AjouterEnteteLocale(l, enteteLocale, extraLocal);
    FStream->SetPosition(FStartFileData + FEndFileData);
    EcrireOctets(l.data(), static_cast<int64_t>(l.size()));
    // AStream now stands just after the comment, where the compressed data begins.
    CopierMorceaux(AStream, FStream, compressee);
    // The end and the entry list are updated only after the copy, so an exception before this
    // point leaves both unchanged.
    FEndFileData = FStream->Position() - FStartFileData;
    SetFileHeader(FileCount(), h, true);
}

// Reserves room for the existing data plus the announced size; a negative size counts as 0, and
// without a stream nothing happens.
void TKtZipFile::GererPreAllocation(int64_t ATailleMajoreeProchainementAjoutee) {
    if (FStream)
        FStream->AjusterCapacite(FStartFileData + FEndFileData +
                                 std::max<int64_t>(ATailleMajoreeProchainementAjoutee, 0));
}
