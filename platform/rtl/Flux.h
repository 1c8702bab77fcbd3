#pragma once
// The run time's streams: the abstract stream with its buffer operations, and the memory
// and byte streams, with the system's addition AjusterCapacite and in-place access to the
// memory stream's buffer for codecs.

#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Objets.h"
#include "platform/rtl/StockageRecycle.h"

#include <cstdint>
#include <vector>

using TBytes = std::vector<uint8_t>;

enum TSeekOrigin : uint8_t { soBeginning, soCurrent, soEnd };

class EStreamError : public Exception {
    KT_EXCEPTION(EStreamError, Exception)
};
class EFilerError : public EStreamError {
    KT_EXCEPTION(EFilerError, EStreamError)
};
class EReadError : public EFilerError {
    KT_EXCEPTION(EReadError, EFilerError)
};
class EWriteError : public EFilerError {
    KT_EXCEPTION(EWriteError, EFilerError)
};

namespace plateforme {
extern const TChaineRessource RS_ErreurLectureFlux;  // "Erreur de lecture du flux"
extern const TChaineRessource RS_ErreurEcritureFlux; // "Erreur d'écriture dans le flux"
} // namespace plateforme

class TStream : public TObject {
    KT_CLASSE(TStream, TObject)
public:
    // Bytes actually read or written (fewer at the end or when the stream refuses).
    virtual int64_t Read(void* ABuffer, int64_t ACount) = 0;
    virtual int64_t Write(const void* ABuffer, int64_t ACount) = 0;
    virtual int64_t Seek(int64_t AOffset, TSeekOrigin AOrigin) = 0;

    int64_t Position() { return Seek(0, soCurrent); }
    void SetPosition(int64_t APosition) { Seek(APosition, soBeginning); }
    virtual int64_t Size();
    virtual void SetSize(int64_t ATaille);

    // Whole reads and writes: EReadError "Erreur de lecture du flux" or EWriteError
    // "Erreur d'écriture dans le flux" when the stream does not give or take every byte.
    void ReadBuffer(void* ABuffer, int64_t ACount);
    void WriteBuffer(const void* ABuffer, int64_t ACount);
    // Copies ACount bytes from the source's position (0: the whole source from its start).
    int64_t CopyFrom(TStream* ASource, int64_t ACount);

    // Reserves room for at least ATailleMinimale bytes: a memory stream grows its buffer,
    // other streams ignore it.
    virtual void AjusterCapacite(int64_t ATailleMinimale) { (void)ATailleMinimale; }
};

class TMemoryStream : public TStream {
    KT_CLASSE(TMemoryStream, TStream)
public:
    TMemoryStream() = default;

    int64_t Read(void* ABuffer, int64_t ACount) override;
    int64_t Write(const void* ABuffer, int64_t ACount) override;
    int64_t Seek(int64_t AOffset, TSeekOrigin AOrigin) override;
    int64_t Size() override { return static_cast<int64_t>(taille_); }
    void SetSize(int64_t ATaille) override;
    void AjusterCapacite(int64_t ATailleMinimale) override;

    // Writes of at least this many bytes past the buffer's end grow it by their own bytes,
    // without zero-filling the room first.
    static constexpr size_t KEcritureSansRemplissage = 4096;

    uint8_t* Memory() { return donnees_.data(); }
    const uint8_t* Memory() const { return donnees_.data(); }
    int64_t Capacity() const { return static_cast<int64_t>(donnees_.size()); }
    void Clear();

    // Writing in place: Reserver gives room for ATaille bytes at the position (growing the
    // buffer as Write does), valid until the next operation; Valider keeps the first ATaille
    // of them (at most what was reserved): the position moves past them, the size follows.
    uint8_t* Reserver(size_t ATaille);
    void Valider(size_t ATaille);
    // Reading in place: the ATaille bytes at the position, which moves past them; EReadError
    // "Erreur de lecture du flux", position kept, when fewer remain or it is past the end.
    const uint8_t* LireSurPlace(size_t ATaille);
    // The bytes between the position and the end (0 past the end), and the room the buffer
    // has past the position before a write must grow it.
    size_t OctetsRestants() const { return taille_ > position_ ? taille_ - position_ : 0; }
    size_t PlaceLibre() const {
        return donnees_.size() > position_ ? donnees_.size() - position_ : 0;
    }

protected:
    void FixerCapacite(size_t ACapacite);

    // The buffer's length is the capacity; taille_ the stream's size.
    std::vector<uint8_t> donnees_;
    size_t taille_ = 0;
    size_t position_ = 0;

private:
    // Out of line, so that the in-place operations stay small where they are inlined.
    void Agrandir(size_t AFin);
    [[noreturn]] static void RefuserLecture();
};

inline uint8_t* TMemoryStream::Reserver(size_t ATaille) {
    if (position_ > donnees_.size() || ATaille > donnees_.size() - position_) [[unlikely]]
        Agrandir(position_ + ATaille);
    return donnees_.data() + position_;
}

inline void TMemoryStream::Valider(size_t ATaille) {
    position_ += ATaille;
    if (position_ > taille_) taille_ = position_;
}

inline const uint8_t* TMemoryStream::LireSurPlace(size_t ATaille) {
    if (position_ > taille_ || ATaille > taille_ - position_) [[unlikely]]
        RefuserLecture();
    const uint8_t* octets = donnees_.data() + position_;
    position_ += ATaille;
    return octets;
}

// A memory stream over a byte array.
class TBytesStream : public TMemoryStream {
    KT_CLASSE(TBytesStream, TMemoryStream)
public:
    TBytesStream() = default;
    explicit TBytesStream(const TBytes& AOctets);
    explicit TBytesStream(TBytes&& AOctets);
    // Made and freed around every call's parameters: the storage is reused on the thread.
    static void* operator new(size_t ATaille) {
        return TStockageRecycle<TBytesStream>::Prendre(ATaille);
    }
    static void operator delete(void* AStockage, size_t ATaille) noexcept {
        TStockageRecycle<TBytesStream>::Rendre(AStockage, ATaille);
    }

    // The stream's bytes (exactly its size).
    TBytes Bytes() const;
    // The same bytes moved out, without a copy; the stream is left empty.
    TBytes ExtraireOctets();
    // The stream over AOctets instead (its buffer's spare capacity kept for the writes to
    // come), positioned at their end; the bytes it held are freed.
    void Remplacer(TBytes&& AOctets);
};
