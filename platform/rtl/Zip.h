#pragma once
// The run time's zip archive: local headers, central directory and Zip64 records over a
// stream, entries stored or deflated through zlib. Derived archives hook into the
// directory through the five protected virtual operations (in this order).

#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Flux.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class EZipException : public Exception {
    KT_EXCEPTION(EZipException, Exception)
};

namespace plateforme {
extern const TChaineRessource RS_ErreurLectureZip;  // "Erreur de lecture du fichier zip"
extern const TChaineRessource RS_ErreurEcritureZip; // "Erreur d'écriture du fichier zip"
extern const TChaineRessource RS_ZipOuvertEcriture; // "Le fichier doit être ouvert en écriture"
extern const TChaineRessource RS_ZipOuvertLecture;  // "Le fichier doit être ouvert en lecture"
extern const TChaineRessource RS_ZipNomVide;        // "Le nom de fichier ne doit pas être vide"
extern const TChaineRessource RS_ZipCheminHorsDossier;   // the entry's path leaves the folder
extern const TChaineRessource RS_ZipMethodeNonSupportee; // compression method not supported
extern const TChaineRessource RS_ZipEntreeChiffree;      // encrypted entry
extern const TChaineRessource RS_ZipSommeControle;       // CRC mismatch
extern const TChaineRessource RS_ZipIndiceHorsLimites;   // index out of range
} // namespace plateforme

enum TZipMode : uint8_t { zmClosed, zmRead, zmReadWrite, zmWrite };
enum TZipCompression : uint16_t { zcStored = 0, zcDeflate = 8 };

constexpr uint16_t kZipFlagDescripteur = 0x0008; // sizes and CRC follow the data
constexpr uint16_t kZipFlagUtf8 = 0x0800;        // language encoding: UTF-8 name
constexpr uint16_t kZipExtraZip64 = 0x0001;
constexpr uint16_t kZipExtraCheminUnicode = 0x7075; // "up"
constexpr uint32_t kZipSignatureLocale = 0x04034B50;
constexpr uint32_t kZipSignatureCentrale = 0x02014B50;

// One entry as kept in the directory. 32-bit fields at 0xFFFFFFFF take their value from
// the Zip64 extra record (see the archive's 64-bit accessors).
struct TZipHeader {
    uint16_t MadeByVersion = 20;
    uint16_t RequiredVersion = 20;
    uint16_t Flag = 0;
    uint16_t CompressionMethod = 0;
    uint32_t ModifiedDateTime = 0;
    uint32_t CRC32 = 0;
    uint32_t CompressedSize = 0;
    uint32_t UncompressedSize = 0;
    uint16_t FileNameLength = 0;
    uint16_t ExtraFieldLength = 0;
    uint16_t FileCommentLength = 0;
    uint16_t DiskNumberStart = 0;
    uint16_t InternalAttributes = 0;
    uint32_t ExternalAttributes = 0;
    uint32_t LocalHeaderOffset = 0;
    TBytes FileName;
    TBytes ExtraField;
    TBytes FileComment;
    // Next entry of the same hash bucket of a derived archive's name index, -1 at the end.
    int32_t NextItemIndex = -1;
};

// The 64-bit values of a header and the Zip64 extra record that carries them.
namespace ZipEntete {
// The format's records are little-endian (platform/rtl/OrdreOctets.h).
void AjouterOctets(TBytes& b, const TBytes& o);

// The records' layouts. A local header: signature, version needed, flag, method, date, CRC,
// both sizes, name and extra field lengths (30 bytes), then the name and the extra field.
constexpr size_t kTailleEnteteLocale = 30;
constexpr size_t kPositionCrcLocale = 14; // CRC and both sizes follow one another there
// A central header: signature, the central fields, the local header's position (46 bytes),
// then name, extra field and comment. A derived archive's compressed-entry form is the same
// without the position, under the local signature.
constexpr size_t kTailleChampsCentraux = 38; // version made by to external attributes
constexpr size_t kTailleEnteteCentrale = 46;

// The local header of an entry: its version needed, flag, method, date, CRC and 32-bit
// sizes, its name, and the extra field given.
void AjouterEnteteLocale(TBytes& b, const TZipHeader& AHeader, const TBytes& AExtra);
// The Zip64 record of a local header, which carries both sizes.
TBytes ExtraZip64Local(uint64_t ADecompressee, uint64_t ACompressee);
// The central fields, lengths taken from the variable fields; read back from the byte after
// the signature, lengths included.
void AjouterChampsCentraux(TBytes& b, const TZipHeader& AHeader);
void LireChampsCentraux(const uint8_t* p, TZipHeader& AHeader);
// Name, extra field and comment, as they follow the central fields.
void AjouterChampsVariables(TBytes& b, const TZipHeader& AHeader);

[[noreturn]] void LeverErreurLecture();
[[noreturn]] void LeverErreurEcriture();

uint64_t TailleCompressee(const TZipHeader& AHeader);
uint64_t TailleDecompressee(const TZipHeader& AHeader);
uint64_t PositionEnTete(const TZipHeader& AHeader);
// Sets the three values, moving to the Zip64 record those that do not fit in 32 bits (all
// of them when AForcer). Lengths are updated.
void FixerValeurs64(TZipHeader& AHeader, uint64_t ACompressee, uint64_t ADecompressee,
                    uint64_t APosition, bool AForcer);
// The extra field without the records of that kind.
TBytes RetirerExtra(const TBytes& AExtra, uint16_t AType);
// The first record of that kind (its data), false when absent or cut.
bool TrouverExtra(const TBytes& AExtra, uint16_t AType, TBytes& ADonnees);
// MS-DOS date and time of a local date-time, and back.
uint32_t DateDos(double ADateTime);
double DateDepuisDos(uint32_t ADateDos);
} // namespace ZipEntete

class TZipFile : public TObject {
    KT_CLASSE(TZipFile, TObject)
public:
    // (archive, entry, bytes produced so far) while an entry is extracted.
    using TProgression =
        std::function<void(TObject* ASender, const TZipHeader& AHeader, uint64_t APosition)>;

    TZipFile();
    ~TZipFile() override;
    TZipFile(const TZipFile&) = delete;
    TZipFile& operator=(const TZipFile&) = delete;

    // Opening closes the archive first. An archive opened on a stream never owns it.
    void Open(const String& AFileName, TZipMode AMode);
    void Open(TStream* AStream, TZipMode AMode);
    void Close();

    // Adding: a file from disk (its date and attributes; skipped when ContainsFile says
    // the name is there), a stream's whole content from its start, or bytes.
    void Add(const String& AFileName, const String& AArchiveFileName = String(),
             TZipCompression ACompression = zcDeflate);
    void Add(TStream* AData, const String& AArchiveFileName,
             TZipCompression ACompression = zcDeflate);
    void Add(const TBytes& AData, const String& AArchiveFileName,
             TZipCompression ACompression = zcDeflate);

    // The entry's uncompressed content written into the stream (CRC and size checked).
    void Read(int AIndex, TStream* AOutput);
    TBytes Read(int AIndex);
    // Extracts into the folder: the entry's path (ACreerSousDossiers) or its bare name, or
    // the imposed relative name. A path that would leave the folder is refused.
    String Extract(int AIndex, const String& APath, bool ACreerSousDossiers = true);
    String ExtractAs(int AIndex, const String& APath, const String& ANomRelatif);

    int FileCount() const { return static_cast<int>(FFiles.size()); }
    const TZipHeader& FileInfo(int AIndex) const;
    String FileName(int AIndex) const;
    TZipMode Mode() const { return FMode; }
    TStream* Stream() const { return FStream; }
    uint64_t CompressedSize64(int AIndex) const;
    uint64_t UncompressedSize64(int AIndex) const;
    uint64_t LocalHeaderOffset64(int AIndex) const;

    // Name encoding: UTF-8 with the language-encoding flag when the name is not ASCII
    // (UTF8Support), code page 437 otherwise.
    bool UTF8Support = true;
    // Writes Zip64 records for every entry and the end records even when small.
    bool ForcerZip64 = false;
    TBytes Comment;
    TProgression OnProgress;

    String DecoderNom(const TZipHeader& AHeader) const;
    TBytes EncoderNom(const String& ANom, TZipHeader& AHeader) const;
    static bool EstRepertoire(const TZipHeader& AHeader);
    // The folder joined with a relative entry path, or EZipException when the path is
    // absolute, has a drive or climbs with "..".
    static String CheminSur(const String& ADossier, const String& ANomRelatif);

protected:
    // Hooks, in slot order.
    virtual void ClearFiles();
    // AIndex == FileCount() appends.
    virtual void SetFileHeader(int AIndex, const TZipHeader& AHeader, bool AChange);
    virtual bool ContainsFile(const String& AFileName);
    virtual void BeforeClose() {}
    virtual int IndexOf(const String& AFileName);

    void SetMode(TZipMode AMode) { FMode = AMode; }
    void VerifierEcriture() const;
    void LireOctets(void* ABuffer, int64_t ACount);
    void EcrireOctets(const void* ABuffer, int64_t ACount);

    std::vector<TZipHeader> FFiles;
    TStream* FStream = nullptr;
    bool FPossedeFlux = false;
    TZipMode FMode = zmClosed;
    // Where the archive starts in the stream (data prefixed to it) and where the entries'
    // data ends (where the central directory goes).
    int64_t FStartFileData = 0;
    int64_t FEndFileData = 0;

    // Where the entry's data starts in the stream (past its local header).
    int64_t DebutDonnees(const TZipHeader& AHeader);

private:
    void LireRepertoire();
    void EcrireRepertoire();
    void AjouterDepuisFlux(TStream* AData, int64_t ATaille, const String& ANom,
                           TZipCompression ACompression, uint32_t ADate, uint32_t AAttributs);
};
