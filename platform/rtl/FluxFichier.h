#pragma once
// The run time's file streams: a stream over a file descriptor and the file stream opened
// by name with the usual modes, plus the atomic replacement of a file's whole content and
// the reading of a whole file.

#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Flux.h"

#include <cstdint>
#include <memory>

// Opening modes: one access mode, or fmCreate (with fmExclusive: fails when the file
// exists), combined with one share mode.
constexpr uint16_t fmCreate = 0xFF00;
constexpr uint16_t fmOpenRead = 0x0000;
constexpr uint16_t fmOpenWrite = 0x0001;
constexpr uint16_t fmOpenReadWrite = 0x0002;
constexpr uint16_t fmExclusive = 0x0004;
constexpr uint16_t fmShareCompat = 0x0000;
constexpr uint16_t fmShareExclusive = 0x0010;
constexpr uint16_t fmShareDenyWrite = 0x0020;
constexpr uint16_t fmShareDenyRead = 0x0030;
constexpr uint16_t fmShareDenyNone = 0x0040;

class EFCreateError : public EFilerError {
    KT_EXCEPTION(EFCreateError, EFilerError)
};
class EFOpenError : public EFilerError {
    KT_EXCEPTION(EFOpenError, EFilerError)
};

namespace plateforme {
extern const TChaineRessource
    RS_ErreurCreationFichier; // "Impossible de créer le fichier \"%s\". %s"
extern const TChaineRessource
    RS_ErreurOuvertureFichier; // "Impossible d'ouvrir le fichier \"%s\". %s"

// The whole content of a file, read without any share lock; false with the last error set
// (ERROR_FILE_NOT_FOUND when there is no such file) when it cannot be opened or read.
bool LireFichier(const String& ANomFichier, TBytes& AOctets);
} // namespace plateforme

class THandleStream : public TStream {
    KT_CLASSE(THandleStream, TStream)
public:
    // The stream does not own the descriptor.
    explicit THandleStream(int AHandle) : handle_(AHandle) {}

    int64_t Read(void* ABuffer, int64_t ACount) override;
    int64_t Write(const void* ABuffer, int64_t ACount) override;
    int64_t Seek(int64_t AOffset, TSeekOrigin AOrigin) override;
    void SetSize(int64_t ATaille) override;

    int Handle() const { return handle_; }

protected:
    THandleStream() = default;
    int handle_ = -1;
};

// Share modes are advisory locks (flock) between the processes that open the file through
// this class: exclusive and deny-read take an exclusive lock, deny-write a shared one when
// the file is only read (an exclusive one otherwise). A lock held elsewhere fails the open
// with a sharing violation.
class TFileStream : public THandleStream {
    KT_CLASSE(TFileStream, THandleStream)
public:
    // Raises EFCreateError (fmCreate) or EFOpenError with the system's text.
    TFileStream(const String& AFileName, uint16_t AMode, uint32_t ADroits = 0666);
    // The file ANom (a bare name) of the open folder ADossier, opened as the constructor does
    // but never through a link: null, nothing opened nor truncated, when ANom is a symbolic
    // link or a file with other names (a hard link may lead out of the folder). AFileName
    // names the file in errors and for RemplacerContenu.
    static std::unique_ptr<TFileStream> OuvrirDansDossier(int ADossier, const String& ANom,
                                                          const String& AFileName, uint16_t AMode,
                                                          uint32_t ADroits = 0666);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    const String& FileName() const { return nomFichier_; }

    // Replaces the whole file by these bytes so that a reader never sees a half-written
    // file: written beside it, flushed to disk, renamed over it (the file's permissions
    // kept). The stream then stands on the new file, positioned at its end. On failure the
    // old file is left intact and EWriteError carries the system's text.
    void RemplacerContenu(const void* AOctets, int64_t ATaille);

private:
    // AT_FDCWD and the whole name for the public constructor.
    TFileStream(int ADossier, const String& ANom, const String& AFileName, uint16_t AMode,
                uint32_t ADroits, bool ASansLien);

    String nomFichier_;
    bool ecriture_ = false;
    int verrou_ = 0; // flock operation held, 0 when none
};
